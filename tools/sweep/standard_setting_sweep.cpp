// standard_setting_sweep: the change of setting to the standard group that the identification
// reports ("To Standard Group", "To Standard Shubnikov Group"), as a user meets it.
//   types     each of the 230 space-group types requested by its number, then its operator list
//             and its generator list typed back as requests: how many of the reports built from
//             them give a change other than a,b,c;0,0,0;
//   bns       each of the 1651 magnetic groups requested by its BNS symbol: how many of the
//             magnetic reports give a change other than a,b,c;0,0,0;
//   settings  each database group in three other settings (a random integral basis of
//             determinant 1, the standard axes, a signed permutation of them; each with an origin
//             in 24ths; the first is the setting of the identification benchmark's random groups)
//             and in its standard setting itself: whether the reported change carries the group
//             onto the database group, and how many keep the group's own axes. With --dump FILE,
//             one line per case ("group kind change") for comparing two builds.
//   symbols   the geometric symbol of every operator of the 230 types requested in families of
//             settings (the default; a,b,a+c with the origin at 0 and at 1/48,0,0; -b,a-b,c with
//             an origin in 96ths; two primitive cells of a centred group; random unimodular bases
//             with origins in 48ths and 96ths):
//             how many symbols print no location, and whether each printed location is right
//             (read back and checked against the exact operator).
// Uses the public interface only. Run with --help for the options.
#include <zymbrel/zymbrel.hpp>

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "groups/symbol_location.hpp"
#include "identification_settings.hpp"
#include "symbol_settings.hpp"

#ifndef ZYML_SWEEP_DATA
#define ZYML_SWEEP_DATA "data/"
#endif

using namespace zyml;

namespace {

constexpr const char* standard_change = "a,b,c;0,0,0";

struct options {
    std::string part = "all";
    std::string data = ZYML_SWEEP_DATA;
    std::string dump;
    bool verbose = false;
};

std::string trim(const std::string& s) {
    const auto b = s.find_first_not_of(' ');
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

// What the library prints while it works (warnings of failed identifications) stays out of the
// figures.
class quiet_cout {
public:
    quiet_cout() : old_(std::cout.rdbuf(sink_.rdbuf())) {}
    ~quiet_cout() { std::cout.rdbuf(old_); }

private:
    std::ostringstream sink_;
    std::streambuf* old_;
};

// A request as the program builds it; null when it fails.
std::unique_ptr<spg_type> request(const std::string& text, const options& opt) {
    std::unique_ptr<spg_type> g;
    clear_error();
    {
        quiet_cout quiet;
        set_spacegroup_gen(text, g, std::nullopt, nullptr, std::nullopt, opt.data);
    }
    if (err_zyml.error_code != 0) g.reset();
    clear_error();
    return g;
}

std::string operator_list(const spg_type& g) {
    std::string s;
    for (int i = 0; i < g.multip; ++i) {
        if (i) s += ";";
        s += trim(g.symb_op[static_cast<std::size_t>(i)]);
    }
    return s;
}

// A report names a standard group when the identification matched one.
bool identified(const spg_type& g) { return g.shub_number >= 1 && !trim(g.to_standard).empty(); }

void part_types(const options& opt) {
    int built[2] = {0, 0}, other[2] = {0, 0};
    const char* what[2] = {"operator list", "generator list"};
    for (int n = 1; n <= 230; ++n) {
        const auto g = request(std::to_string(n), opt);
        if (!g) {
            std::printf("  type %d: not built\n", n);
            continue;
        }
        const std::string texts[2] = {operator_list(*g), trim(g->generators_list)};
        for (int k = 0; k < 2; ++k) {
            const auto h = request(texts[k], opt);
            if (!h || !identified(*h)) {
                if (opt.verbose) std::printf("  type %d, %s \"%s\": no report\n", n, what[k], texts[k].c_str());
                continue;
            }
            ++built[k];
            if (h->to_standard != standard_change) {
                ++other[k];
                if (opt.verbose)
                    std::printf("  type %d, %s: %s\n", n, what[k], h->to_standard.c_str());
            }
        }
    }
    for (int k = 0; k < 2; ++k)
        std::printf("  types, %-15s typed back: %3d of %3d reports not %s (230 types)\n", what[k], other[k],
                    built[k], standard_change);
}

void part_bns(const options& opt) {
    set_shubnikov_info();
    int magnetic = 0, other = 0, unnamed = 0;
    for (int b = 1; b <= shubnikov_group_count; ++b) {
        const std::string bns = trim(shubnikov_info_row(litvin2it_row(b)).bns_symb);
        const auto g = request(bns, opt);
        if (!g || !identified(*g)) {
            ++unnamed;
            if (opt.verbose) std::printf("  %s: no report\n", bns.c_str());
            continue;
        }
        if (!g->magnetic) continue;
        ++magnetic;
        if (g->to_standard != standard_change) {
            ++other;
            if (opt.verbose) std::printf("  %s: %s\n", bns.c_str(), g->to_standard.c_str());
        }
    }
    std::printf("  bns: %d of %d magnetic reports not %s (%d requests not identified)\n", other, magnetic,
                standard_change, unnamed);
}

// ---- groups in other settings ----------------------------------------------------------------

// A signed permutation of the axes, of determinant +1.
rational_matrix permuted_axes(std::mt19937& rng) {
    int p[3] = {0, 1, 2};
    std::shuffle(p, p + 3, rng);
    std::uniform_int_distribution<int> sign(0, 1);
    int sg[3] = {sign(rng) ? 1 : -1, sign(rng) ? 1 : -1, 1};
    rational_matrix s = rational_matrix::identity(4);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) s.at0(i, j) = rational{p[j] == i ? sg[j] : 0, 1};
    if (rational_determ(s) < std::int64_t{0})
        for (int i = 0; i < 3; ++i) s.at0(i, 2) = rational{0, 1} - s.at0(i, 2);
    return s;
}

// The operator set of a group, translations modulo whole cells, as sorted texts.
std::vector<std::string> op_set(const spg_type& g) {
    std::vector<std::string> s;
    for (int i = 0; i < g.multip; ++i) {
        symm_oper_type o = g.op[static_cast<std::size_t>(i)];
        reduced_translation(o.mat);
        s.push_back(string_from_op(o));
    }
    std::sort(s.begin(), s.end());
    s.erase(std::unique(s.begin(), s.end()), s.end());
    return s;
}

// Whether the change to_standard carries g onto the group `standard`: the operators of g carried
// over, closed, are exactly those of the standard group.
bool carries_onto(const spg_type& g, const spg_type& standard) {
    clear_error();
    rational_matrix t(4, 4);
    get_mat_from_symb_int(g.to_standard, t);
    if (err_zyml.error_code != 0) return false;
    std::vector<rational_matrix> ops;
    std::vector<int> tinv;
    for (int i = 0; i < g.multip; ++i) {
        ops.push_back(g.op[static_cast<std::size_t>(i)].mat);
        tinv.push_back(g.op[static_cast<std::size_t>(i)].time_inv);
    }
    spg_type h;
    spaceg_constructor_genv(zyml_bench::in_setting(ops, tinv, t), h);
    const bool ok = err_zyml.error_code == 0 && h.multip == standard.multip && op_set(h) == op_set(standard);
    clear_error();
    return ok;
}

void part_settings(const options& opt) {
    clear_error();
    read_magnetic_data(opt.data);
    if (err_zyml.error_code != 0) {
        std::printf("  settings: no database: %s\n", trim(err_zyml.message).c_str());
        return;
    }
    std::ofstream dump;
    if (!opt.dump.empty()) dump.open(opt.dump);
    const char* kinds[4] = {"random", "origin", "axes", "standard"};
    int cases[4] = {}, wrong[4] = {}, carried[4] = {}, own_axes[4] = {};
    std::mt19937 bench_rng(1651), other_rng(20261217);
    for (int db = 1; db <= magnetic_group_count(); ++db) {
        std::vector<int> tinv;
        const std::vector<rational_matrix> ops = zyml_bench::database_operators(db, tinv);
        spg_type standard;
        spaceg_constructor_genv(zyml_bench::in_setting(ops, tinv, rational_matrix::identity(4)), standard);
        const rational_matrix settings[4] = {zyml_bench::random_setting(bench_rng),
                                             zyml_bench::with_random_origin(rational_matrix::identity(4), other_rng),
                                             zyml_bench::with_random_origin(permuted_axes(other_rng), other_rng),
                                             rational_matrix::identity(4)};
        for (int k = 0; k < 4; ++k) {
            spg_type g;
            clear_error();
            spaceg_constructor_genv(zyml_bench::in_setting(ops, tinv, settings[k]), g);
            {
                quiet_cout quiet;
                identify_group(g, opt.data);
            }
            ++cases[k];
            const bool named = err_zyml.error_code == 0 && g.shub_number == db;
            clear_error();
            const bool ok = named && carries_onto(g, standard);
            if (!named) ++wrong[k];
            if (ok) ++carried[k];
            if (g.to_standard.rfind("a,b,c;", 0) == 0) ++own_axes[k];
            if (dump) dump << db << ' ' << kinds[k] << ' ' << (named ? g.to_standard : std::string("-")) << '\n';
            if (opt.verbose && !ok)
                std::printf("  %d %s %s: %s\n", db, std::string(nlabel_bns(db)).c_str(), kinds[k],
                            named ? g.to_standard.c_str() : "not identified");
        }
    }
    for (int k = 0; k < 4; ++k)
        std::printf("  settings %-8s: %4d cases, %d not identified, %4d carried onto the database group, %4d "
                    "reported on the group's own axes\n",
                    kinds[k], cases[k], wrong[k], carried[k], own_axes[k]);
}

// ---- geometric symbols in other settings ----------------------------------------------------

void part_symbols(const options& opt) {
    struct family {
        std::string name;
        int settings = 0, symbols = 0, unlocated = 0, wrong = 0, errors = 0;
    };
    std::vector<family> families;
    std::mt19937 rng(9696);
    for (int n = 1; n <= 230; ++n) {
        const auto standard = request(std::to_string(n), opt);
        if (!standard) {
            std::printf("  type %d: not built\n", n);
            continue;
        }
        for (const auto& [name, setting] : zyml_bench::symbol_settings(standard->lattice_type.at(0), rng)) {
            const std::string text = setting.empty() ? std::to_string(n) : std::to_string(n) + " :: " + setting;
            std::unique_ptr<spg_type> g;
            clear_error();
            {
                quiet_cout quiet;
                set_qolt_from_string(text, g, true, opt.data);
            }
            auto f = std::find_if(families.begin(), families.end(), [&](const family& x) { return x.name == name; });
            if (f == families.end()) f = families.insert(families.end(), family{name});
            if (!g || err_zyml.error_code != 0) {
                std::printf("  %s: not built\n", text.c_str());
                clear_error();
                continue;
            }
            ++f->settings;
            for (int i = 0; i < g->multip; ++i) {
                const rational_matrix& m = g->op[static_cast<std::size_t>(i)].mat;
                rotation_i3 w{};
                std::array<rational, 3> t{};
                symbol_location::vec exact{};
                for (int r = 0; r < 3; ++r) {
                    for (int c = 0; c < 3; ++c) w[r][c] = assign_int_rational(m.at0(r, c));
                    t[static_cast<std::size_t>(r)] = m.at0(r, 3);
                    exact[r] = static_cast<double>(m.at0(r, 3).numerator) / static_cast<double>(m.at0(r, 3).denominator);
                }
                const std::string symbol = symmetry_symbol(w, t);
                const bool error = err_zyml.error_code != 0;
                const std::string fault = symbol_location::location_fault(w, exact, symbol);
                ++f->symbols;
                if (fault == "no location")
                    ++f->unlocated;
                else if (!fault.empty())
                    ++f->wrong;
                // The error record is set exactly when the element is not located.
                if (error != (fault == "no location")) ++f->errors;
                if (opt.verbose && (!fault.empty() || error))
                    std::printf("  %s | %s -> %s: %s%s\n", text.c_str(), trim(g->symb_op[static_cast<std::size_t>(i)]).c_str(),
                                symbol.c_str(), fault.empty() ? "right" : fault.c_str(), error ? " (error set)" : "");
            }
        }
    }
    for (const family& f : families)
        std::printf("  symbols %-16s: %3d settings, %5d symbols, %4d without a location, %d wrong, %d error records astray\n",
                    f.name.c_str(), f.settings, f.symbols, f.unlocated, f.wrong, f.errors);
}

void usage() {
    std::printf(
        "standard_setting_sweep [--part types|bns|settings|symbols|all] [--data DIR] [--dump FILE] [--verbose]\n"
        "  --part P     one part only (default all)\n"
        "  --data DIR   directory of magnetic_data.txt (default %s)\n"
        "  --dump FILE  the settings part writes one line per case to FILE\n"
        "  --verbose    print every case that counts\n",
        ZYML_SWEEP_DATA);
}

}  // namespace

int main(int argc, char** argv) {
    options opt;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--part" && i + 1 < argc) {
            opt.part = argv[++i];
        } else if (a == "--data" && i + 1 < argc) {
            opt.data = argv[++i];
        } else if (a == "--dump" && i + 1 < argc) {
            opt.dump = argv[++i];
        } else if (a == "--verbose") {
            opt.verbose = true;
        } else {
            usage();
            return a == "--help" || a == "-h" ? 0 : 2;
        }
    }
    if (opt.part != "all" && opt.part != "types" && opt.part != "bns" && opt.part != "settings" &&
        opt.part != "symbols") {
        usage();
        return 2;
    }
    if (opt.part == "all" || opt.part == "types") part_types(opt);
    if (opt.part == "all" || opt.part == "bns") part_bns(opt);
    if (opt.part == "all" || opt.part == "settings") part_settings(opt);
    if (opt.part == "all" || opt.part == "symbols") part_symbols(opt);
    return 0;
}
