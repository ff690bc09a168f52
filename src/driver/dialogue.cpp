// The console dialogue of the program.
#include "dialogue.hpp"

#include <array>
#include <ctime>
#include <iostream>
#include <memory>
#include <optional>

#include <zymbrel/analysis/identification.hpp>
#include <zymbrel/analysis/point_symmetry.hpp>
#include <zymbrel/analysis/subgroups.hpp>
#include <zymbrel/foundation/format.hpp>
#include <zymbrel/foundation/globaldeps.hpp>
#include <zymbrel/groups/operators.hpp>
#include <zymbrel/groups/records.hpp>
#include <zymbrel/groups/report.hpp>
#include <zymbrel/tables/spgr_symbols.hpp>

#include <internal/foundation/control_bytes.hpp>
#include <internal/foundation/trim.hpp>

#include "kestrum.hpp"
#include "request_line.hpp"

namespace zyml::kestrum {

namespace {

using detail::rtrim;

constexpr std::array<std::string_view, 13> examples = {
    "1236   :: a,b,c;0,0,0      shub        <-- Shubnikov group type 1236 in standard setting",
    "123    :: a,-c,b;1/2,0,0               <-- Space group type 123 in non-standard setting",
    "Pn'ma                                  <-- Shubnikov group type Pn'ma in standard setting",
    "UNI Pnna.1'_a[Pncm]                    <-- Shubnikov group given in unified notation",
    "UNI Pnna.1'_a[Pncm] :: -c,b,a;0,0,0    <-- Shubnikov group given in unified notation in non-stardard setting",
    "Pn'ma  :: -c,b,a;0,0,0     shub        <-- Shubnikov group type Pn'ma in the non-standard setting Pcmn'",
    "Pn'ma  :: -c/2,b,a/2;0,0,0 shub trn_to <-- Shubnikov group type Pn'ma in a non-standard giving the inverse tranformation",
    "B 2 C B                                <-- space #41 of standard symbol Aba2",
    "13232  :: sup                          <-- SuperSpace group 13232 in standard setting",
    "221    :: a2,-a1,a3,a4;0,0,1/2,0  sup  <-- SuperSpace group #221 in non-standard setting",
    "Pnma(0,0,g)0s0  :: sup                 <-- SuperSpace group of standard symbol",
    "x,-y,z,t,1;x,y,z,t+1/2,-1              <-- The generators of a Magnetic SuperSpace group",
    "x1,-x2,x3,x4,1;x1,x2,x3,x4+1/2,-1      <-- The generators of a Magnetic SuperSpace group",
};

constexpr std::string_view request_prompt =
    " => Introduce generators, HM or Hall symbol, or the number of a standard group as indicated above: ";
constexpr std::string_view index_prompt =
    "Introduce the index of subgroups (if = 0, no restriction, if < 0 no calculation): ";

// Only this many characters of an answer to the index prompt are read.
constexpr std::size_t index_answer_length = 25;
// The longest request line or index answer that is read, not counting its line end (as for the
// lines of the database files); a longer one is refused and passed over without being kept.
constexpr std::size_t max_input_line = std::size_t{1} << 20;
// Places of the subgroup list.
constexpr std::size_t subgroup_places = 512;

float cpu_seconds() { return static_cast<float>(std::clock()) / static_cast<float>(CLOCKS_PER_SEC); }

// A failure as the dialogue prints it: after a line end and four blanks, on a line of its own.
void print_failure(std::string_view message) { std::cout << '\n' << "    " << rtrim(message) << '\n'; }

// The failure of a build or of a search.
void print_failure() { print_failure(err_zyml.message); }

int end_of_input(std::string_view where) {
    std::cout.flush();
    std::cerr << "kestrum: end of input at the " << where << " prompt" << std::endl;
    return exit_end_of_input;
}

enum class line_read { whole, too_long, end_of_input };

// Reads one line of the dialogue without its line end (LF or CR LF) into line. A line longer than
// max_input_line is passed over to its end and nothing of it is kept (too_long); its length as
// typed is counted meanwhile. end_of_input: the input ended before the line began; a last line
// without a line end is a line.
line_read read_line(std::istream& in, std::string& line, unsigned long long& length) {
    using traits = std::istream::traits_type;
    line.clear();
    length = 0;
    // As std::getline: the prompt written to a tied stream is flushed first, and nothing is read
    // once the input has ended.
    const std::istream::sentry ready(in, true);
    std::streambuf* const buf = in.rdbuf();
    if (!ready || buf == nullptr) {
        in.setstate(std::ios::failbit);
        return line_read::end_of_input;
    }
    bool any = false;
    char last = '\0';  // the last character before the line feed
    for (;;) {
        const traits::int_type c = buf->sbumpc();
        if (traits::eq_int_type(c, traits::eof())) {
            in.setstate(any ? std::ios::eofbit : std::ios::eofbit | std::ios::failbit);
            if (!any) return line_read::end_of_input;
            break;
        }
        any = true;
        if (traits::to_char_type(c) == '\n') break;
        last = traits::to_char_type(c);
        ++length;
        // One character beyond the bound is kept: it may be the carriage return of the line end.
        if (line.size() <= max_input_line) line.push_back(last);
    }
    if (length > 0 && last == '\r') --length;
    if (length > max_input_line) {
        line.clear();
        return line_read::too_long;
    }
    line.resize(static_cast<std::size_t>(length));
    return line_read::whole;
}

// The message for a line passed over by read_line: what it was and its length.
std::string too_long_message(std::string_view what, unsigned long long length) {
    return "the " + std::string(what) + " is " + fmt_i(static_cast<long long>(length), 0) + " bytes long, longer than " +
           fmt_i(static_cast<long long>(max_input_line), 0) + " bytes: it is not read";
}

// Reads the answer to the index prompt until it begins with an integer; full is set when an
// answer holds "full". An answer longer than max_input_line is refused with a message and asked
// again. Returns false at the end of the input.
bool read_index(std::istream& in, int& index, bool& full) {
    std::string answer;
    unsigned long long length = 0;
    for (;;) {
        std::cout << '\n' << index_prompt << std::flush;
        const line_read got = read_line(in, answer, length);
        if (got == line_read::end_of_input) return false;
        if (got == line_read::too_long) {
            print_failure(too_long_message("answer", length));
            continue;
        }
        if (answer.size() > index_answer_length) answer.resize(index_answer_length);
        answer = detail::tabs_as_blanks(answer);  // a tab is a blank, as in the request line
        if (answer.find("full") != std::string::npos) full = true;
        if (read_free_int(answer, index)) return true;
    }
}

// The subgroup search of a request and what it prints for each subgroup: its identification
// failure if any, its report and its cosets in grp. Returns false after a failed search.
bool report_subgroups(const spg_type& grp, int index, bool full, std::vector<spg_type>& sgrp) {
    int nsg = 0;
    if (index > 0)
        get_subgroups_full(grp, sgrp, nsg, index, nullptr, true);
    else if (full)
        get_subgroups_full(grp, sgrp, nsg, std::nullopt, nullptr, true);
    else
        get_subgroups_gen(grp, sgrp, nsg, nullptr, true);
    if (err_zyml.error_code != 0) return false;

    std::vector<int> cosets;
    std::vector<std::string_view> symbols;
    for (int i = 0; i < nsg && i < static_cast<int>(sgrp.size()); ++i) {
        spg_type& sub = sgrp[static_cast<std::size_t>(i)];
        // A subgroup is built with placeholder numbers; only its identification names it.
        clear_undetermined_numbers(sub);
        identify_group(sub);
        if (err_zyml.error_code != 0)
            std::cout << '\n' << "    => Error in the identification of the group: " << rtrim(err_zyml.message) << '\n';
        write_spacegroup_info(sub);
        get_cosets(grp, sub, cosets);
        if (cosets.empty()) continue;
        symbols.clear();
        for (int c : cosets) symbols.push_back(grp.symb_op[static_cast<std::size_t>(c - 1)]);
        std::cout << coset_line(grp.bns_symbol, sub.bns_symbol, symbols);
    }
    return true;
}

}  // namespace

std::string example_block() {
    std::string s = "\n => Examples of input to the next question:\n\n";
    for (std::string_view e : examples) {
        s += e;
        s += '\n';
    }
    return s;
}

std::string coset_line(std::string_view g, std::string_view h, const std::vector<std::string_view>& symbols) {
    std::string s = "\n  Coset decomposition of  G: ";
    s += rtrim(g);
    s += '(';
    s += fmt_i(static_cast<long long>(symbols.size()) + 1, 3);
    s += ") =  H(";
    s += rtrim(h);
    s += ")  + ";
    for (std::size_t j = 0; j < symbols.size(); ++j) {
        s += '{';
        s += rtrim(symbols[j]);
        s += j + 1 < symbols.size() ? "} H + " : "} H";
    }
    s += "\n\n";
    return s;
}

std::string request_time_line(float seconds) {
    return "CPU_TIME for this calculation: " + fmt_f(seconds, 12, 3) + " seconds\n";
}

std::string total_time_line(float seconds) {
    const int minutes = static_cast<int>(seconds * 0.016666668f);
    const float rest = seconds - 60.0f * static_cast<float>(minutes);
    return "\nTotal CPU_TIME for this calculation: " + fmt_i(minutes, 6) + " minutes and " + fmt_f(rest, 12, 3) +
           " seconds\n";
}

int run_dialogue(std::istream& in) {
    const float run_start = cpu_seconds();
    set_conditions_numop_eps(4096);

    std::unique_ptr<spg_type> grp;
    std::vector<spg_type> sgrp(subgroup_places);
    std::string line;
    unsigned long long length = 0;
    for (;;) {
        std::cout << example_block();
        std::cout << '\n' << request_prompt << std::flush;
        const line_read got = read_line(in, line, length);
        if (got == line_read::end_of_input) return end_of_input("request");
        if (got == line_read::too_long) {
            print_failure(too_long_message("request line", length));
            continue;
        }
        if (blank_line(line)) break;

        const std::optional<detail::group_request> req = parse_request_line(line);
        to_std = req && req->trn_to;
        const float request_start = cpu_seconds();

        if (!req) {
            // Words that would be lost, a control byte, or a setting a superspace request would
            // not apply: the line is not read.
            grp.reset();
            print_failure();
            continue;
        }
        set_qolt(req->group_text, grp, req->mode, req->setting);
        if (err_zyml.error_code != 0 || !grp) {
            print_failure();
            continue;
        }

        grp->inv = get_inv_op(grp->op);
        write_spacegroup_info(*grp);

        int index = 0;
        bool full = false;
        if (!read_index(in, index, full)) return end_of_input("subgroup index");
        if (index < 0) continue;

        if (!report_subgroups(*grp, index, full, sgrp)) {
            print_failure();
            continue;
        }
        std::cout << request_time_line(cpu_seconds() - request_start);
    }

    std::cout << total_time_line(cpu_seconds() - run_start) << std::flush;
    return 0;
}

}  // namespace zyml::kestrum
