// one_group_sweep: how much the library's answers for one group depend on the generators that
// describe it. Every group is described by random generating sets drawn from its own operators,
// and the answers for the different sets are compared with each other and with the tables:
//   numops     the reduced-set size and the order of the group built from each set;
//   subgroups  the subgroups found by the full search on one set in two orders;
//   mhall      the magnetic Hall symbol written for the 1651 magnetic groups (BNS setting);
//   table      the Hall symbol written for the 530 Hall settings;
//   shift      the Hall symbol written for the 530 settings with their origin moved.
// Uses the public interface only. Run with --help for the options.
#include <zymbrel/zymbrel.hpp>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <unordered_set>
#include <vector>

#ifndef ZYML_SWEEP_FIXTURES
// Used when the build does not define the macro. The path is relative, so it resolves against the
// working directory; --fixtures replaces it at run time.
#define ZYML_SWEEP_FIXTURES "tests/groups/fixtures"
#endif

using namespace zyml;

namespace {

constexpr unsigned default_seed = 20260301;
// Sizes magnetic_group::sets and drives the loops over it. Several report labels spell out
// "three", so they have to change with this number.
constexpr int sets_per_group = 3;
constexpr int shifts_per_setting = 3;
// Room for the subgroups of one search. A search that reaches this number is reported as full, and
// the label in part_subgroups has 2048 written out.
constexpr std::size_t subgroup_places = 2048;

struct options {
    unsigned seed = default_seed;
    std::string part = "all";
    // Only values above 0 limit the run; 0 and negative numbers mean all groups and settings.
    int limit = -1;
    bool verbose = false;
    std::string fixtures = ZYML_SWEEP_FIXTURES;
};

std::string rtrim(std::string s) {
    // For a string of blanks find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole
    // string is erased.
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

std::string trim(const std::string& s) {
    const auto b = s.find_first_not_of(' ');
    // The early return is needed because substr(npos) would throw.
    if (b == std::string::npos) return {};
    return rtrim(s.substr(b));
}

std::string joined(const std::vector<std::string>& v, const char* sep = ";") {
    std::string s;
    for (const auto& x : v) {
        if (!s.empty()) s += sep;
        s += x;
    }
    return s;
}

// What the library prints on standard output while it works, kept out of this program's output.
class captured_cout {
public:
    // Redirects std::cout alone. This program writes with printf, so its own lines are not caught.
    captured_cout() : old_(std::cout.rdbuf(buf_.rdbuf())) {}
    // The old buffer goes back before buf_ is destroyed, so std::cout is never left pointing at a
    // dead buffer, not even when an exception leaves the scope. Nested objects have to end in
    // reverse order of creation.
    ~captured_cout() { std::cout.rdbuf(old_); }
    std::string text() const { return buf_.str(); }

private:
    // Has to stay declared before old_: members are initialised in this order, and the initialiser
    // of old_ uses buf_.
    std::ostringstream buf_;
    std::streambuf* old_;
};

// ---- operators and groups -------------------------------------------------------------------

// The canonical text of an operator: translations in [0,1), time item always written.
std::string canonical(const symm_oper_type& op) {
    // Works on a copy because reduced_translation changes the matrix in place. Once reduced,
    // operators that differ by whole cells give the same text, which lets plain string comparison
    // stand for equality of operators.
    symm_oper_type o = op;
    reduced_translation(o.mat);
    return string_from_op(o);
}

// The operator set of a group: canonical texts, sorted.
std::vector<std::string> op_set(const spg_type& g) {
    // Only the first multip entries of g.op belong to the group. Sorting removes the influence of
    // the order in which the group was built, so two groups hold the same operators exactly when
    // these vectors are equal.
    std::vector<std::string> s;
    s.reserve(static_cast<std::size_t>(g.multip));
    for (int i = 0; i < g.multip; ++i) s.push_back(canonical(g.op[static_cast<std::size_t>(i)]));
    std::sort(s.begin(), s.end());
    s.erase(std::unique(s.begin(), s.end()), s.end());
    return s;
}

// Builds the group of a generator list; false with the message on failure.
bool build(const std::vector<std::string>& gen, spg_type& g, std::string* why = nullptr) {
    // The library reports through the global err_zyml, so an error left by an earlier call would
    // be taken for a failure of this one.
    clear_error();
    // Starts from an empty group, so a caller may reuse its variable. After a failure the content
    // of g is not to be used.
    g = spg_type{};
    spaceg_constructor_genv(gen, g);
    if (err_zyml.error_code != 0) {
        if (why) *why = rtrim(err_zyml.message);
        // The message has to be copied before clear_error. On success why is left untouched.
        clear_error();
        return false;
    }
    return true;
}

// Goes from symbol to generators to group. A symbol that yields no generators counts as a failure
// even when no error was raised, so why can then be blank.
bool build_from_hall(const std::string& hall, spg_type& g, std::string* why = nullptr) {
    std::vector<std::string> gen;
    int ngen = 0;
    clear_error();
    get_generators_from_hall(hall, gen, ngen);
    if (err_zyml.error_code != 0 || ngen == 0) {
        if (why) *why = rtrim(err_zyml.message);
        clear_error();
        return false;
    }
    return build(gen, g, why);
}

// A group given by its operators: the texts handed to the library and their canonical forms.
struct described_group {
    std::string label;              // for the reports
    std::vector<std::string> text;  // operator texts as generators
    // key[i] and text[i] have to be the same operator: draw_generators tests membership with the
    // key and hands the text to the library.
    std::vector<std::string> key;   // canonical texts, same order
    std::vector<std::string> set;   // canonical texts, sorted
};

// Draws a generating set: operators drawn at random are kept while they are not yet in the group
// of those kept, until the whole group is reached; then the set is put in a random order.
// Uniform choices as rng() % n, so the sets are the same with every standard library.
std::vector<std::string> draw_generators(const described_group& g, std::mt19937& rng, bool& ok) {
    ok = true;
    const std::size_t n = g.text.size();
    // A group of one operator has nothing to draw, and the loop below would return an empty list,
    // so its single operator is the generating set.
    if (n == 1) return {g.text[0]};
    std::vector<std::string> gen;
    std::unordered_set<std::string> reached{g.key[0]};  // the identity comes first
    std::size_t covered = 1;
    // Each kept operator lies outside the group reached so far, so the group at least doubles each
    // time. An order of 48 therefore needs at most 5 generators: 2, 4, 8, 16, 48.
    while (covered < n) {
        std::size_t pick = 0;
        // Redraws until the operator is new. One exists because covered < n, provided the keys are
        // all different.
        do pick = rng() % n;
        while (reached.count(g.key[pick]));
        gen.push_back(g.text[pick]);
        // Built afresh from all generators kept so far, since the new one combines with each of
        // the others.
        spg_type h;
        if (!build(gen, h)) {
            ok = false;
            break;
        }
        reached.clear();
        for (int i = 0; i < h.multip; ++i) reached.insert(canonical(h.op[static_cast<std::size_t>(i)]));
        covered = 0;
        for (const std::string& k : g.key) covered += reached.count(k);
        // Without this stop a larger group containing all n operators would end the loop as a
        // success, and the set would describe the wrong group.
        if (covered != reached.size()) {  // operators outside the group
            ok = false;
            break;
        }
    }
    // A Fisher-Yates shuffle from the back: with three generators it swaps index 2 with one of 0
    // to 2, then index 1 with one of 0 to 1. The drawing order would otherwise always put the
    // generators in the order they were accepted. After a failure the partial list is returned and
    // callers go by ok.
    for (std::size_t i = gen.size(); i > 1; --i) std::swap(gen[i - 1], gen[rng() % i]);
    return gen;
}

// ---- the two families of groups --------------------------------------------------------------

struct magnetic_group {
    // The 1-based position in BNS order. The parts collect it in sets to count a group once
    // however many of its generating sets fail.
    int bns_order = 0;
    std::string bns_num, bns_symb, mhall;
    described_group g;
    spg_type whole;  // built from the whole operator list
    // Drawn once in magnetic_groups and only read afterwards, so numops, subgroups and mhall
    // report on the same sets. The subgroup search uses the first one.
    std::array<std::vector<std::string>, sets_per_group> sets;
};

struct hall_setting {
    int number = 0;
    std::string hall;  // the table's Hall symbol, trimmed
    // Texts as they stand in the fixture; describe_setting rewrites them in the library's own form
    // before they are used.
    std::vector<std::string> ops;
};

// Every text goes through the parser, so different spellings of one operator get the same key.
described_group describe(const std::string& label, const std::vector<std::string>& texts) {
    described_group d;
    d.label = label;
    d.text = texts;
    for (const std::string& t : texts) d.key.push_back(canonical(get_op_from_symb(t)));
    // Sorted but, unlike op_set, not freed of repeats. An operator listed twice therefore makes
    // the comparison with op_set fail, and the group is reported instead of being drawn from.
    d.set = d.key;
    std::sort(d.set.begin(), d.set.end());
    return d;
}

std::string magnetic_label(const magnetic_group& m) {
    return "BNS " + m.bns_num + " " + m.bns_symb + " [" + m.mhall + "]";
}

// Each group goes from its magnetic Hall symbol to operators, from these to a rebuilt group, and
// then to its generating sets. The groups are taken in order from one rng, so a run with --limit N
// draws the same sets for its first N groups as a full run. Groups that cannot be set up are
// printed, counted and left out.
std::vector<magnetic_group> magnetic_groups(const options& opt, std::mt19937& rng, int& failures) {
    set_shubnikov_info();
    std::vector<magnetic_group> out;
    failures = 0;
    const int count = opt.limit > 0 ? std::min(opt.limit, shubnikov_group_count) : shubnikov_group_count;
    for (int b = 1; b <= count; ++b) {
        const shubnikov_info_type& row = shubnikov_info_row(litvin2it_row(b));
        magnetic_group m;
        m.bns_order = b;
        m.bns_num = trim(row.bns_num);
        m.bns_symb = trim(row.bns_symb);
        m.mhall = trim(row.mhall);
        spg_type first;
        std::string why;
        if (!build_from_hall(m.mhall, first, &why)) {
            std::printf("  cannot build %s: %s\n", magnetic_label(m).c_str(), why.c_str());
            ++failures;
            continue;
        }
        std::vector<std::string> texts;
        for (int i = 0; i < first.multip; ++i) texts.push_back(string_from_op(first.op[static_cast<std::size_t>(i)]));
        m.g = describe(magnetic_label(m), texts);
        // Rebuilding from the complete operator list gives the reference whose numops and multip
        // part_numops compares against. The printed reason is blank when the build worked and only
        // the operator sets differ.
        if (!build(texts, m.whole, &why) || op_set(m.whole) != m.g.set) {
            std::printf("  cannot rebuild %s from its operators: %s\n", magnetic_label(m).c_str(), why.c_str());
            ++failures;
            continue;
        }
        bool ok = true;
        for (auto& s : m.sets) {
            bool drawn = false;
            s = draw_generators(m.g, rng, drawn);
            // The draw comes before this test, so one failed set does not stop the others from
            // being drawn.
            ok = ok && drawn;
        }
        if (!ok) {
            std::printf("  no generating set drawn for %s\n", magnetic_label(m).c_str());
            ++failures;
            continue;
        }
        out.push_back(std::move(m));
    }
    return out;
}

// Unlike a search for separators, std::getline gives no empty field at the end: "a;b;" yields two
// items and an empty string none. A fixture line whose fourth column is empty thus has three
// columns and is reported as bad.
std::vector<std::string> split(const std::string& s, char sep) {
    std::vector<std::string> out;
    std::string cur;
    std::istringstream in(s);
    while (std::getline(in, cur, sep)) out.push_back(cur);
    return out;
}

// ok turns false for an unreadable file and also for a single bad line; in the second case the
// remaining settings are still returned and used.
std::vector<hall_setting> hall_settings(const options& opt, bool& ok) {
    const std::string path = opt.fixtures + "/hall_settings_530.tsv";
    std::ifstream in(path);
    std::vector<hall_setting> out;
    // Has to be read before the loop, which always leaves the stream in a failed state at the end
    // of the file.
    ok = in.good();
    if (!ok) {
        std::printf("  cannot read %s (give the fixture directory with --fixtures DIR)\n", path.c_str());
        return out;
    }
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        const auto c = split(line, '\t');
        if (c.size() != 4) {
            std::printf("  bad fixture line: %s\n", line.c_str());
            ok = false;
            continue;
        }
        // The first column is the number, the second the Hall symbol and the fourth the operators,
        // separated by semicolons. The third is not needed here.
        hall_setting h;
        h.number = std::atoi(c[0].c_str());
        h.hall = trim(c[1]);
        h.ops = split(c[3], ';');
        out.push_back(std::move(h));
    }
    // Cut after reading, so every line of the fixture is checked even when only a few settings are
    // wanted.
    if (opt.limit > 0 && static_cast<int>(out.size()) > opt.limit) out.resize(static_cast<std::size_t>(opt.limit));
    return out;
}

// ---- figures ---------------------------------------------------------------------------------

struct figure {
    std::string name;
    long k = 0;
    long n = 0;
};

// Gathers the counts of all parts in the order they are added and prints them together at the end,
// apart from the case-by-case lines the parts print while they run.
class figures {
public:
    // k and n are printed as they are and never divided, so n may be 0, as when there are no
    // blanks to recover.
    void add(const std::string& name, long k, long n) { list_.push_back({name, k, n}); }
    void note(const std::string& text) { notes_.push_back(text); }
    void print_block(const std::string& title) const {
        std::printf("\n== %s ==\n", title.c_str());
        for (const figure& f : list_) std::printf("  %-68s %6ld of %ld\n", f.name.c_str(), f.k, f.n);
        for (const std::string& n : notes_) std::printf("  %s\n", n.c_str());
    }
    const std::vector<figure>& list() const { return list_; }
    const std::vector<std::string>& notes() const { return notes_; }

private:
    std::vector<figure> list_;
    std::vector<std::string> notes_;
};

// What one call of the symbol writer gave. Symbol, warning and error are kept apart because the
// parts count a blank symbol and an error code separately.
struct hall_outcome {
    std::string symbol;  // trimmed
    std::string warning;
    int error_code = 0;
    std::string message;
};

hall_outcome write_hall(const std::vector<std::string>& gen) {
    hall_outcome o;
    clear_error();
    {
        // Lives only in this block, so std::cout is back in place before the results are looked
        // at.
        captured_cout quiet;
        o.symbol = rtrim(get_hall_from_generators(static_cast<int>(gen.size()), gen, std::nullopt, &o.warning));
    }
    // Both error fields have to be read before clear_error wipes them.
    o.error_code = err_zyml.error_code;
    o.message = rtrim(err_zyml.message);
    clear_error();
    o.symbol = trim(o.symbol);
    // trim takes off blanks only, so line ends left at the end of the warning need the loop below.
    o.warning = trim(o.warning);
    while (!o.warning.empty() && o.warning.back() == '\n') o.warning.pop_back();
    return o;
}

std::string what_got(const hall_outcome& o) {
    std::string s = "\"" + o.symbol + "\"";
    if (o.error_code != 0) s += " error " + std::to_string(o.error_code) + ": " + o.message;
    if (!o.warning.empty()) s += " warning: " + o.warning;
    return s;
}

// 1. numops: the group of every set against the group of the whole operator list.
void part_numops(const std::vector<magnetic_group>& groups, const options& opt, figures& f) {
    // A set that cannot be built still counts in sets but in none of the three differences, since
    // there is no group to compare.
    long sets = 0, numops_differ = 0, multip_differ = 0, group_differ = 0, build_fail = 0;
    for (const magnetic_group& m : groups) {
        for (int s = 0; s < sets_per_group; ++s) {
            ++sets;
            const auto& gen = m.sets[static_cast<std::size_t>(s)];
            spg_type g;
            std::string why;
            if (!build(gen, g, &why)) {
                ++build_fail;
                if (opt.verbose) std::printf("  [numops] %s set %d {%s}: build failed: %s\n", m.g.label.c_str(), s + 1,
                                             joined(gen).c_str(), why.c_str());
                continue;
            }
            // This is the figure being measured: the size of the reduced set may depend on the
            // generators, while multip and the operator set have to stay the same.
            if (g.numops != m.whole.numops) {
                ++numops_differ;
                if (opt.verbose)
                    std::printf("  [numops] %s set %d {%s}: numops %d, whole list %d\n", m.g.label.c_str(), s + 1,
                                joined(gen).c_str(), g.numops, m.whole.numops);
            }
            if (g.multip != m.whole.multip) {
                ++multip_differ;
                if (opt.verbose)
                    std::printf("  [numops] %s set %d {%s}: multip %d, whole list %d\n", m.g.label.c_str(), s + 1,
                                joined(gen).c_str(), g.multip, m.whole.multip);
            }
            if (op_set(g) != m.g.set) ++group_differ;
        }
    }
    f.add("numops: sets whose numops differs from the whole list's", numops_differ, sets);
    f.add("numops: sets whose multip differs (sanity, must be 0)", multip_differ, sets);
    f.add("numops: sets whose operator set differs (sanity, must be 0)", group_differ, sets);
    f.add("numops: sets whose group could not be built (must be 0)", build_fail, sets);
}

using subgroup_key = std::vector<std::string>;

// nsg is the number the library reports and found the distinct operator sets among them, so a
// smaller found means that some subgroup was listed more than once, or that the places ran out.
struct subgroup_run {
    int nsg = 0;
    bool full = false;
    std::set<subgroup_key> found;
    std::string failure;
};

// places is the caller's buffer and is overwritten by the next search, so the subgroups are turned
// into operator sets before returning. If the group cannot be built, nsg stays 0 and failure holds
// the message.
subgroup_run search_subgroups(const std::vector<std::string>& gen, std::vector<spg_type>& places) {
    subgroup_run r;
    spg_type g;
    if (!build(gen, g, &r.failure)) return r;
    clear_error();
    {
        captured_cout quiet;
        get_subgroups_full(g, places, r.nsg, std::nullopt, nullptr, false);
        // Read while quiet is still alive, because the captured text goes with it.
        if (quiet.text().find("Maximum number of subgroups") != std::string::npos) r.full = true;
    }
    if (err_zyml.error_code != 0) r.failure = rtrim(err_zyml.message);
    clear_error();
    // A count equal to the number of places cannot be told from a search that was cut short, so it
    // is treated as full.
    if (r.nsg >= static_cast<int>(places.size())) r.full = true;
    for (int i = 0; i < r.nsg && i < static_cast<int>(places.size()); ++i)
        r.found.insert(op_set(places[static_cast<std::size_t>(i)]));
    return r;
}

// 2. subgroups: the full search on set 1 and on set 1 in another order.
void part_subgroups(const std::vector<magnetic_group>& groups, const options& opt, figures& f) {
    // Allocated once and reused for every search, as the buffer is large.
    std::vector<spg_type> places(subgroup_places);
    long n = 0, count_differ = 0, set_differ = 0, filled = 0, failed = 0, one_gen = 0, duplicates = 0;
    for (const magnetic_group& m : groups) {
        ++n;
        const auto& gen = m.sets[0];
        std::vector<std::string> other(gen.rbegin(), gen.rend());
        if (other == gen) {  // a single generator: no other order exists
            ++one_gen;
            continue;
        }
        const subgroup_run a = search_subgroups(gen, places);
        const subgroup_run b = search_subgroups(other, places);
        // Printed without --verbose as well, because a full buffer makes the comparisons below
        // unreliable: the two orders may have been cut off at different subgroups.
        if (a.full || b.full) {
            ++filled;
            std::printf("  [subgroups] %s: the search filled the %zu places\n", m.g.label.c_str(), subgroup_places);
        }
        if (!a.failure.empty() || !b.failure.empty()) {
            ++failed;
            if (opt.verbose)
                std::printf("  [subgroups] %s {%s}: failed: %s | %s\n", m.g.label.c_str(), joined(gen).c_str(),
                            a.failure.c_str(), b.failure.c_str());
        }
        // found keeps each operator set once, so 5 reported subgroups with 4 distinct sets count
        // here.
        if (static_cast<int>(a.found.size()) != a.nsg || static_cast<int>(b.found.size()) != b.nsg) ++duplicates;
        if (a.nsg != b.nsg) {
            ++count_differ;
            if (opt.verbose)
                std::printf("  [subgroups] %s {%s}: %d subgroups, reversed order %d\n", m.g.label.c_str(),
                            joined(gen).c_str(), a.nsg, b.nsg);
        }
        // Compared apart from the counts, since both orders can give the same number of subgroups
        // and still not the same ones.
        if (a.found != b.found) {
            ++set_differ;
            if (opt.verbose) {
                long only_given = 0, only_reversed = 0;
                for (const auto& k : a.found) only_given += b.found.count(k) ? 0 : 1;
                for (const auto& k : b.found) only_reversed += a.found.count(k) ? 0 : 1;
                std::printf("  [subgroups] %s {%s}: subgroup sets differ: %ld only in the given order, %ld only in "
                            "the reversed one\n",
                            m.g.label.c_str(), joined(gen).c_str(), only_given, only_reversed);
            }
        }
    }
    f.add("subgroups: groups whose number of subgroups differs", count_differ, n);
    f.add("subgroups: groups whose set of subgroups differs", set_differ, n);
    f.add("subgroups: groups whose search filled the 2048 places", filled, n);
    f.add("subgroups: groups whose build or search failed", failed, n);
    f.add("subgroups: groups with a repeated subgroup in a list", duplicates, n);
    f.add("subgroups: groups with a one-generator set (not searched)", one_gen, n);
}

// 3. mhall: the magnetic Hall symbol of every set.
void part_mhall(const std::vector<magnetic_group>& groups, const options& opt, figures& f) {
    long sets = 0, blanks = 0, errors = 0, differ = 0, differ_written = 0, several = 0;
    std::set<int> blank_groups;
    for (const magnetic_group& m : groups) {
        // A blank is an answer too: one blank beside two equal symbols makes two answers, and the
        // group counts in several.
        std::set<std::string> answers;
        for (int s = 0; s < sets_per_group; ++s) {
            ++sets;
            const auto& gen = m.sets[static_cast<std::size_t>(s)];
            const hall_outcome o = write_hall(gen);
            answers.insert(o.symbol);
            const bool blank = o.symbol.empty();
            if (blank) {
                ++blanks;
                blank_groups.insert(m.bns_order);
            }
            if (o.error_code != 0) ++errors;
            // A blank symbol also lands in differ, and differ_written leaves it out. With one
            // blank, one wrong and one right symbol, differ grows by 2 and differ_written by 1.
            if (o.symbol != m.mhall) {
                ++differ;
                if (!blank) ++differ_written;
            }
            if (opt.verbose && (blank || o.error_code != 0 || o.symbol != m.mhall))
                std::printf("  [mhall] %s set %d {%s}: %s\n", m.g.label.c_str(), s + 1, joined(gen).c_str(),
                            what_got(o).c_str());
        }
        if (answers.size() > 1) ++several;
    }
    f.add("mhall: sets with a blank symbol", blanks, sets);
    f.add("mhall: sets with error_code != 0", errors, sets);
    f.add("mhall: groups with a blank symbol for some set", static_cast<long>(blank_groups.size()),
          static_cast<long>(groups.size()));
    f.add("mhall: sets whose symbol differs from the table's mhall", differ, sets);
    f.add("mhall: sets written (not blank) but differing from mhall", differ_written, sets);
    f.add("mhall: groups whose three sets give more than one answer", several, static_cast<long>(groups.size()));
}

described_group describe_setting(const hall_setting& h) {
    std::vector<std::string> texts;
    // Passes on the matrix alone, so the generator texts carry no time item. canonical adds it to
    // the keys, and these agree with the keys of the built group.
    for (const std::string& s : h.ops) texts.push_back(get_symb_from_rational_mat(get_op_from_symb(s).mat, "xyz"));
    return describe("Hall #" + std::to_string(h.number) + " [" + h.hall + "]", texts);
}

// Draws `count` generating sets of d and writes the Hall symbol of each; `each` sees the set's
// index, its generators and what was written. Returns the distinct symbols; a set that cannot be
// drawn counts in `bad`, one written in `sets`.
template <class Each>
std::set<std::string> write_drawn_sets(const described_group& d, int count, std::mt19937& rng, long& sets, long& bad,
                                       Each&& each) {
    std::set<std::string> answers;
    for (int s = 0; s < count; ++s) {
        bool ok = false;
        const auto gen = draw_generators(d, rng, ok);
        if (!ok) {
            // A failed draw uses up its turn and is not repeated, so fewer than count sets may
            // reach each.
            ++bad;
            continue;
        }
        ++sets;
        const hall_outcome o = write_hall(gen);
        answers.insert(o.symbol);
        each(s, gen, o);
    }
    return answers;
}

// The Hall symbol of each group of the library's settings table (its 612 rows), by operator set:
// the symbol a group of the table is to get. A few of the fixture's symbols are other spellings
// of the same group ("-B 2b 2b" for the table's "-B 2b -2xb").
const std::map<std::vector<std::string>, std::string>& settings_table_symbols() {
    // Built on the first call and kept for the rest of the run, since it means constructing the
    // group of every table row.
    static const std::map<std::vector<std::string>, std::string> table = [] {
        std::map<std::vector<std::string>, std::string> m;
        set_spgr_info();
        for (const spgr_info_type& row : spgr_info) {
            const std::string hall = trim(row.hall);
            spg_type g;
            // emplace keeps the first symbol when two rows have the same operator set. Rows with a
            // blank symbol, or one that cannot be built, have no entry.
            if (!hall.empty() && build_from_hall(hall, g)) m.emplace(op_set(g), hall);
        }
        return m;
    }();
    return table;
}

// 4. table: the Hall symbol of every set of the 530 settings.
void part_table(const std::vector<hall_setting>& settings, std::mt19937& rng, const options& opt, figures& f) {
    long sets = 0, blanks = 0, errors = 0, differ = 0, differ_written = 0, bad = 0, several = 0, groups = 0;
    long differ_own = 0, spelled = 0;
    for (const hall_setting& h : settings) {
        const described_group d = describe_setting(h);
        spg_type whole;
        // Checks the fixture before anything is drawn: the group generated by the operators must
        // not contain more than the operators listed.
        if (!build(d.text, whole) || op_set(whole) != d.set) {
            ++bad;
            std::printf("  [table] %s: the fixture's operators are not a group\n", d.label.c_str());
            continue;
        }
        ++groups;
        const auto row = settings_table_symbols().find(d.set);
        // "?" cannot equal a written symbol, so a setting absent from the library's table counts
        // in spelled and all its sets count in differ_own.
        const std::string own = row == settings_table_symbols().end() ? std::string("?") : row->second;
        if (own != h.hall) ++spelled;
        const auto answers = write_drawn_sets(d, sets_per_group, rng, sets, bad, [&](int s, const auto& gen, const hall_outcome& o) {
            const bool blank = o.symbol.empty();
            if (blank) ++blanks;
            if (o.error_code != 0) ++errors;
            // Two references are kept apart. If the fixture has "-B 2b 2b" and the table "-B 2b
            // -2xb", an answer "-B 2b -2xb" counts here but not in differ_own, and --verbose does
            // not print it.
            if (o.symbol != h.hall) {
                ++differ;
                if (!blank) ++differ_written;
            }
            if (o.symbol != own) ++differ_own;
            if (opt.verbose && (blank || o.error_code != 0 || o.symbol != own))
                std::printf("  [table] %s set %d {%s}: %s\n", d.label.c_str(), s + 1, joined(gen).c_str(),
                            what_got(o).c_str());
        });
        if (answers.size() > 1) ++several;
    }
    f.add("table: sets whose symbol differs from the settings table's", differ_own, sets);
    f.add("table: settings whose fixture symbol is another spelling", spelled, groups);
    f.add("table: sets whose symbol differs from the fixture's", differ, sets);
    f.add("table: sets written (not blank) but differing from the fixture's", differ_written, sets);
    f.add("table: settings whose three sets give more than one answer", several, groups);
    f.add("table: sets with a blank symbol", blanks, sets);
    f.add("table: sets with error_code != 0", errors, sets);
    f.add("table: settings or sets that could not be set up (must be 0)", bad, sets);
}

// A Hall symbol's own origin shift "(a b c)" split off; false when it has none.
bool split_shift(const std::string& symbol, std::string& base, std::array<int, 3>& v) {
    const auto o = symbol.find('(');
    // Zeroed first, so shifted_symbol can add v without asking whether the symbol had a shift.
    v = {0, 0, 0};
    if (o == std::string::npos) {
        base = symbol;
        return false;
    }
    // "P 2 (0 0 3)" gives the base "P 2" and v = (0, 0, 3); the closing parenthesis is left
    // unread.
    base = rtrim(symbol.substr(0, o));
    std::istringstream in(symbol.substr(o + 1));
    in >> v[0] >> v[1] >> v[2];
    return true;
}

// The operator moved to the origin s: (R, t) becomes (R, t + s - R s), translation in [0,1).
// This is V (R, t) V^-1 with V the translation by s, what the Hall reader does with a trailing
// "(12 s)" (the vector in twelfths).
std::string shifted_op(const std::string& text, const std::array<int, 3>& twelfths) {
    const symm_oper_type op = get_op_from_symb(text);
    rational_matrix m = op.mat;
    for (int i = 0; i < 3; ++i) {
        // For -x,-y,-z and s = (3, 0, 0)/12 the first translation is 0 + 1/4 - (-1)(1/4) = 1/2.
        // For a pure translation s cancels and nothing changes. Rationals keep the result exact,
        // which the later text comparison needs.
        rational t = m.at0(i, 3) + make_rational(twelfths[static_cast<std::size_t>(i)], 12);
        for (int j = 0; j < 3; ++j) t = t - m.at0(i, j) * make_rational(twelfths[static_cast<std::size_t>(j)], 12);
        m.at0(i, 3) = rational_simplify(t);
    }
    reduced_translation(m);
    // The time item is written by hand because the matrix does not hold it; moving the origin
    // leaves it as it was.
    return get_symb_from_rational_mat(m, "xyz") + (op.time_inv < 0 ? ",-1" : ",+1");
}

// The table's symbol with its origin moved by sign * shift, in the reader's "(a b c)" form.
std::string shifted_symbol(const std::string& table_symbol, const std::array<int, 3>& shift, int sign) {
    std::string base;
    std::array<int, 3> v{};
    // The result is not needed, as a symbol without a shift gives a zero vector and the new shift
    // is then the whole vector.
    split_shift(table_symbol, base, v);
    std::string s = base + " (";
    for (int i = 0; i < 3; ++i) {
        // Adding 12 between the two remainders brings negative sums into 0 to 11: 1 - 3 = -2
        // becomes 10. A shift already in the symbol is added in, so "P 2 (0 0 3)" moved by (0 0
        // 10) ends in "(0 0 1)".
        const int k = ((v[static_cast<std::size_t>(i)] + sign * shift[static_cast<std::size_t>(i)]) % 12 + 12) % 12;
        s += std::to_string(k) + (i < 2 ? " " : ")");
    }
    return s;
}

bool reads_back(const std::string& symbol, const std::vector<std::string>& set) {
    // Longer symbols are refused without trying them, so a true result means that the symbol both
    // fits and describes exactly this operator set.
    if (symbol.size() > hall_symbol_length) return false;
    spg_type g;
    return build_from_hall(symbol, g) && op_set(g) == set;
}

// The group of the operators `texts` seen from an origin drawn at random (a non-zero shift whose
// components are multiples of `step` twelfths), labelled with the shift; `shift` receives it.
described_group shifted_group(const std::string& name, const std::vector<std::string>& texts, int step, std::mt19937& rng,
                              std::array<int, 3>& shift) {
    // step has to divide 12. With 1 the components run from 0 to 11, with 3 they are 0, 3, 6 or 9.
    // A zero shift is redrawn, since it would only repeat the unshifted group. The numbers come
    // from the same rng as the generating sets, so a change in how many are drawn alters all later
    // cases.
    do
        for (int& c : shift) c = step * static_cast<int>(rng() % static_cast<unsigned>(12 / step));
    while (shift == std::array<int, 3>{0, 0, 0});
    std::vector<std::string> ops;
    for (const std::string& t : texts) ops.push_back(shifted_op(t, shift));
    return describe(name + " shift (" + std::to_string(shift[0]) + " " + std::to_string(shift[1]) + " " +
                        std::to_string(shift[2]) + ")/12",
                    ops);
}

// 5. shift: the 530 settings with their origin moved by three random shifts each.
void part_shift(const std::vector<hall_setting>& settings, std::mt19937& rng, const options& opt, figures& f) {
    long sets = 0, blanks = 0, errors = 0, blank_recoverable = 0, blank_recoverable_minus = 0, blank_too_long = 0;
    long shifted = 0, plus_reads = 0, minus_reads = 0, too_long = 0, bad = 0, several = 0;
    for (const hall_setting& h : settings) {
        for (int k = 0; k < shifts_per_setting; ++k) {
            std::array<int, 3> shift{};
            const described_group d =
                shifted_group("Hall #" + std::to_string(h.number) + " [" + h.hall + "]", h.ops, 1, rng, shift);
            const std::string& label = d.label;
            spg_type whole;
            if (!build(d.text, whole) || op_set(whole) != d.set) {
                ++bad;
                std::printf("  [shift] %s: the shifted operators are not a group\n", label.c_str());
                continue;
            }
            ++shifted;
            // Both signs are tried to show which convention the reader follows; the notes printed
            // at the end state the one used.
            const std::string plus = shifted_symbol(h.hall, shift, +1);
            const std::string minus = shifted_symbol(h.hall, shift, -1);
            // Tested once per shifted group and reused for each blank set of that group, as every
            // test builds a group.
            const bool plus_ok = reads_back(plus, d.set);
            const bool minus_ok = reads_back(minus, d.set);
            plus_reads += plus_ok ? 1 : 0;
            minus_reads += minus_ok ? 1 : 0;
            too_long += plus.size() > hall_symbol_length ? 1 : 0;
            const auto answers = write_drawn_sets(d, sets_per_group, rng, sets, bad, [&](int s, const auto& gen, const hall_outcome& o) {
                if (o.error_code != 0) ++errors;
                // Everything below concerns blanks only. Errors are counted before this return, so
                // a symbol written together with an error is not missed.
                if (!o.symbol.empty()) return;
                ++blanks;
                // This and blank_recoverable never grow for the same blank, because reads_back
                // refuses a symbol that is too long.
                if (plus.size() > hall_symbol_length) ++blank_too_long;
                if (plus_ok) ++blank_recoverable;
                if (minus_ok) ++blank_recoverable_minus;
                if (opt.verbose)
                    std::printf("  [shift] %s set %d {%s}: %s; \"%s\" %s\n", label.c_str(), s + 1, joined(gen).c_str(),
                                what_got(o).c_str(), plus.c_str(),
                                plus_ok ? "reads back" : (plus.size() > hall_symbol_length ? "too long" : "does not read back"));
            });
            // answers includes the blank symbol, so a shifted group for which only some sets give
            // a symbol counts too.
            if (answers.size() > 1) {
                ++several;
                if (opt.verbose) {
                    std::string all;
                    for (const std::string& a : answers) all += " \"" + a + "\"";
                    std::printf("  [shift] %s: several answers:%s\n", label.c_str(), all.c_str());
                }
            }
        }
    }
    f.add("shift: sets with a blank symbol", blanks, sets);
    f.add("shift: sets with error_code != 0", errors, sets);
    f.add("shift: blanks whose table symbol + (12 s) fits and reads back", blank_recoverable, blanks);
    f.add("shift: blanks whose table symbol + (-12 s) fits and reads back", blank_recoverable_minus, blanks);
    f.add("shift: blanks whose table symbol + (12 s) is over 20 characters", blank_too_long, blanks);
    f.add("shift: shifted groups read back from table symbol + (12 s)", plus_reads, shifted);
    f.add("shift: shifted groups read back from table symbol + (-12 s)", minus_reads, shifted);
    f.add("shift: shifted groups whose table symbol + (12 s) is over 20 chars", too_long, shifted);
    f.add("shift: shifted groups whose three sets give more than one answer", several, shifted);
    f.add("shift: shifted groups or sets that could not be set up (must be 0)", bad, shifted);
}

// 6. mshift: the magnetic groups with their origin moved by two random shifts each, in quarters
// of the cell (where the second origin choice of a family lies, and where the time-reversed
// inversion of such a group then stands off the origin), one generating set each.
void part_mshift(const std::vector<magnetic_group>& groups, std::mt19937& rng, const options& opt, figures& f) {
    long sets = 0, blanks = 0, errors = 0, blank_recoverable = 0, blank_too_long = 0, bad = 0;
    std::set<int> blank_groups;
    for (const magnetic_group& m : groups) {
        for (int k = 0; k < 2; ++k) {
            std::array<int, 3> shift{};
            const described_group d = shifted_group(m.g.label, m.g.text, 3, rng, shift);
            // With a single set there is nothing to compare, so the returned symbols are dropped
            // and only the counts are kept.
            write_drawn_sets(d, 1, rng, sets, bad, [&](int, const auto& gen, const hall_outcome& o) {
                if (o.error_code != 0) ++errors;
                if (!o.symbol.empty()) return;
                ++blanks;
                blank_groups.insert(m.bns_order);
                // Built inside the callback and only for blanks, since this part reports no
                // read-back figure for the other groups.
                const std::string plus = shifted_symbol(m.mhall, shift, +1);
                const bool plus_ok = reads_back(plus, d.set);
                if (plus.size() > hall_symbol_length) ++blank_too_long;
                if (plus_ok) ++blank_recoverable;
                if (opt.verbose)
                    std::printf("  [mshift] %s {%s}: %s; \"%s\" %s\n", d.label.c_str(), joined(gen).c_str(),
                                what_got(o).c_str(), plus.c_str(),
                                plus_ok ? "reads back" : (plus.size() > hall_symbol_length ? "too long" : "does not read back"));
            });
        }
    }
    f.add("mshift: sets with a blank symbol", blanks, sets);
    f.add("mshift: sets with error_code != 0", errors, sets);
    f.add("mshift: groups with a blank symbol for some shift", static_cast<long>(blank_groups.size()),
          static_cast<long>(groups.size()));
    f.add("mshift: blanks whose mhall + (12 s) fits and reads back", blank_recoverable, blanks);
    f.add("mshift: blanks whose mhall + (12 s) is over 20 characters", blank_too_long, blanks);
    // sets holds only the sets that were written, so bad is added to give the number attempted.
    f.add("mshift: sets that could not be set up (must be 0)", bad, sets + bad);
}

void usage() {
    std::printf(
        "one_group_sweep [--seed N] [--part numops|subgroups|mhall|table|shift|mshift|all] [--limit N]\n"
        "                [--verbose] [--fixtures DIR]\n"
        "  --seed N        seed of the generating sets (default %u)\n"
        "  --part P        one part only (default all)\n"
        "  --limit N       only the first N magnetic groups (BNS order) and the first N Hall settings\n"
        "  --verbose       print every failing case: group, generator set, what was got\n"
        "  --fixtures DIR  directory of hall_settings_530.tsv (default %s)\n",
        default_seed, ZYML_SWEEP_FIXTURES);
}

bool parse(int argc, char** argv, options& opt) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Takes the next argument by moving i forward. It runs only after the option name has
        // matched, and at the end of the list it returns false, so an option without its value
        // falls through to the last branch and parse fails.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--seed" && value(v)) {
            opt.seed = static_cast<unsigned>(std::strtoul(v.c_str(), nullptr, 10));
        } else if (a == "--part" && value(v)) {
            static const std::set<std::string> parts{"numops", "subgroups", "mhall", "table", "shift", "mshift", "all"};
            // An unknown name has to be refused here: wants would be false for every part, and the
            // run would do nothing and still return 0.
            if (!parts.count(v)) return false;
            opt.part = v;
        } else if (a == "--limit" && value(v)) {
            // Text that is not a number gives 0, which means no limit.
            opt.limit = std::atoi(v.c_str());
        } else if (a == "--fixtures" && value(v)) {
            opt.fixtures = v;
        } else if (a == "--verbose") {
            opt.verbose = true;
        } else {
            return false;
        }
    }
    return true;
}

double seconds_since(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

}  // namespace

int main(int argc, char** argv) {
    options opt;
    // Help is recognised only as the single argument. Next to other options it reaches parse,
    // which does not know it, and the program ends with 2.
    if (argc == 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
        usage();
        return 0;
    }
    if (!parse(argc, argv, opt)) {
        usage();
        return 2;
    }
    const auto start = std::chrono::steady_clock::now();
    auto wants = [&](const char* p) { return opt.part == "all" || opt.part == p; };
    std::printf("one_group_sweep: seed %u, part %s%s\n", opt.seed, opt.part.c_str(),
                opt.limit > 0 ? (", limit " + std::to_string(opt.limit)).c_str() : "");

    figures f;
    std::vector<std::pair<std::string, double>> times;
    // Counts problems in setting up the data only. Differences found by the parts appear in the
    // summary and do not change the exit status.
    int failures = 0;

    // The magnetic groups and their sets come from one generator, drawn before any part runs, so
    // every part sees the same sets whichever parts are asked for; the settings have their own.
    std::mt19937 mag_rng(opt.seed);
    std::vector<magnetic_group> groups;
    // Setting up the magnetic groups is skipped when only table or shift is asked for, as neither
    // uses them.
    if (wants("numops") || wants("subgroups") || wants("mhall") || wants("mshift")) {
        const auto t0 = std::chrono::steady_clock::now();
        int bad = 0;
        groups = magnetic_groups(opt, mag_rng, bad);
        failures += bad;
        // The total includes the groups that were left out, so a smaller first number shows that
        // some failed.
        f.add("setup: magnetic groups with three generating sets", static_cast<long>(groups.size()),
              static_cast<long>(groups.size()) + bad);
        times.emplace_back("setup (magnetic groups and sets)", seconds_since(t0));
    }
    // Runs one part and records its time. The flush makes the progress line appear at once when
    // the output goes to a file or a pipe.
    auto timed = [&](const char* name, auto&& run) {
        const auto t0 = std::chrono::steady_clock::now();
        run();
        times.emplace_back(name, seconds_since(t0));
        std::printf("  part %s done (%.1f s)\n", name, times.back().second);
        std::fflush(stdout);
    };
    if (wants("numops")) timed("numops", [&] { part_numops(groups, opt, f); });
    if (wants("subgroups")) timed("subgroups", [&] { part_subgroups(groups, opt, f); });
    if (wants("mhall")) timed("mhall", [&] { part_mhall(groups, opt, f); });
    // Has its own seed offset, like the table and shift generators below, so a part run alone
    // draws the same cases as in a full run.
    std::mt19937 mshift_rng(opt.seed + 3);
    if (wants("mshift")) timed("mshift", [&] { part_mshift(groups, mshift_rng, opt, f); });
    if (wants("table") || wants("shift")) {
        bool ok = true;
        const auto settings = hall_settings(opt, ok);
        if (!ok) ++failures;
        // The total is the size of the complete fixture, so a run with --limit 10 shows 10 of 530.
        f.add("setup: Hall settings read from the fixture", static_cast<long>(settings.size()), 530);
        std::mt19937 table_rng(opt.seed + 1), shift_rng(opt.seed + 2);
        if (wants("table")) timed("table", [&] { part_table(settings, table_rng, opt, f); });
        if (wants("shift")) timed("shift", [&] { part_shift(settings, shift_rng, opt, f); });
    }

    f.note("shift convention: (R, t) -> (R, t + s - R s), i.e. V (R, t) V^-1 with V the translation by s;");
    f.note("  \"(a b c)\" after a Hall symbol is read as s = (a, b, c)/12 in this convention");
    f.print_block("summary (seed " + std::to_string(opt.seed) + ")");
    std::printf("\n== run times ==\n");
    for (const auto& [name, t] : times) std::printf("  %-40s %8.1f s\n", name.c_str(), t);
    std::printf("  %-40s %8.1f s\n", "total", seconds_since(start));
    // 0 means that all data could be set up, 1 that some could not, and 2 is returned earlier for
    // bad arguments.
    return failures == 0 ? 0 : 1;
}
