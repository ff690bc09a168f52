// symbol_dump: the geometric symbols that the group report prints, for comparing two builds.
//   table     every operator of the 612 settings of the settings table (each requested by its
//             Hall symbol) and of the 230 types requested by their numbers: one line
//             "operator<TAB>symbol" per distinct operator, in the order met (the fixture
//             tests/groups/fixtures/geometric_symbols_table.tsv is this output);
//   random    the 230 types in random settings: random integral bases (supercells among them),
//             primitive cells of the centred lattices carried by random integral bases, and
//             origins in sevenths, elevenths, thirteenths, 16ths, 24ths and 96ths, also outside
//             the cell: one line "request<TAB>operator<TAB>symbol" per operator of every setting
//             that builds;
//   requests  the requests read from a file, one a line: "request<TAB>operator<TAB>symbol" per
//             operator of every request that builds.
// The symbols are read from the printed report, so the dump shows what a user sees whatever the
// library's interface. Uses the public interface only. Run with --help for the options.
#include <zymbrel/zymbrel.hpp>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#ifndef ZYML_SWEEP_DATA
#define ZYML_SWEEP_DATA "data/"
#endif

using namespace zyml;

namespace {

struct options {
    std::string part;
    std::string data = ZYML_SWEEP_DATA;
    std::string file;
    int count = 20000;
    unsigned seed = 4911;
};

std::string rtrim(std::string s) {
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

// What the library prints while it works stays out of the dump.
class quiet_cout {
public:
    quiet_cout() : old_(std::cout.rdbuf(sink_.rdbuf())) {}
    ~quiet_cout() { std::cout.rdbuf(old_); }

private:
    std::ostringstream sink_;
    std::streambuf* old_;
};

// The operators and their symbols as the report prints them; the operators in the writer's
// form of their matrices (without time inversion), the index of the inverse left out.
std::vector<std::pair<std::string, std::string>> report_symbols(spg_type& g) {
    std::ostringstream out;
    g.inv.reset();
    write_spacegroup_info(g, out);
    std::vector<std::pair<std::string, std::string>> r;
    std::istringstream in(out.str());
    std::string line;
    int i = 0;
    while (std::getline(in, line)) {
        const auto at = line.find(" Symbol: ");
        if (line.rfind("  SymmOp", 0) != 0 || at == std::string::npos) continue;
        const rational_matrix& m = g.op[static_cast<std::size_t>(i++)].mat;
        r.emplace_back(get_symb_from_rational_mat(m), rtrim(line.substr(at + 9)));
    }
    return r;
}

std::unique_ptr<spg_type> build(const std::string& text, const options& opt) {
    std::unique_ptr<spg_type> g;
    clear_error();
    {
        quiet_cout quiet;
        set_qolt_from_string(text, g, true, opt.data);
    }
    if (!g || err_zyml.error_code != 0) g.reset();
    clear_error();
    return g;
}

void part_table(const options& opt) {
    set_spgr_info();
    std::vector<std::string> requests;
    for (int r = 0; r < spgr_info_rows; ++r) requests.push_back(spgr_info[static_cast<std::size_t>(r)].hall);
    for (int n = 1; n <= 230; ++n) requests.push_back(std::to_string(n));
    std::set<std::string> seen;
    for (const std::string& text : requests) {
        const auto g = build(text, opt);
        if (!g) {
            std::fprintf(stderr, "not built: %s\n", text.c_str());
            continue;
        }
        for (const auto& [op, symbol] : report_symbols(*g))
            if (seen.insert(op).second) std::printf("%s\t%s\n", op.c_str(), symbol.c_str());
    }
}

// A random setting text of a group with the given lattice letter.
std::string random_setting(char lattice, std::mt19937& rng) {
    static const char* primitive[][2] = {
        {"A", "a,b/2-c/2,b/2+c/2"}, {"B", "a/2+c/2,b,-a/2+c/2"}, {"C", "a/2-b/2,a/2+b/2,c"},
        {"I", "-a/2+b/2+c/2,a/2-b/2+c/2,a/2+b/2-c/2"}, {"F", "b/2+c/2,a/2+c/2,a/2+b/2"},
        {"R", "2a/3+b/3+c/3,-a/3+b/3+c/3,-a/3-2b/3+c/3"}};
    rational_matrix base = rational_matrix::identity(4);
    std::uniform_int_distribution<int> coin(0, 1);
    for (const auto& p : primitive)
        if (p[0][0] == lattice && coin(rng)) {
            get_mat_from_symb_int(std::string(p[1]) + ";0,0,0", base);
            break;
        }
    // A random integral basis of determinant 1 to 4, entries from -2 to 2.
    std::uniform_int_distribution<int> entry(-2, 2);
    std::int64_t m[3][3];
    for (;;) {
        for (auto& row : m)
            for (auto& x : row) x = entry(rng);
        const std::int64_t d = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
                               m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                               m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
        if (d >= 1 && d <= 4) break;
    }
    rational_matrix u = rational_matrix::identity(4);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) u.at0(i, j) = rational{m[i][j], 1};
    rational_matrix s = matmul(base, u);
    static constexpr int denominators[] = {7, 11, 13, 16, 24, 96, 1, 2, 3, 8, 12, 48};
    std::uniform_int_distribution<int> pick(0, static_cast<int>(std::size(denominators)) - 1);
    for (int i = 0; i < 3; ++i) {
        const int q = denominators[pick(rng)];
        std::uniform_int_distribution<int> num(-2 * q, 2 * q);
        s.at0(i, 3) = rational_simplify(rational{num(rng), q});
    }
    return get_symb_from_rational_mat(s, "abc");
}

void part_random(const options& opt) {
    std::mt19937 rng(opt.seed);
    std::vector<char> lattice(231, 'P');
    for (int n = 1; n <= 230; ++n) {
        const auto g = build(std::to_string(n), opt);
        if (g) lattice[static_cast<std::size_t>(n)] = g->lattice_type.at(0);
    }
    std::uniform_int_distribution<int> type(1, 230);
    int built = 0, tried = 0;
    while (built < opt.count) {
        const int n = type(rng);
        const std::string text = std::to_string(n) + " :: " + random_setting(lattice[static_cast<std::size_t>(n)], rng);
        ++tried;
        const auto g = build(text, opt);
        if (!g) continue;
        ++built;
        for (const auto& [op, symbol] : report_symbols(*g)) std::printf("%s\t%s\t%s\n", text.c_str(), op.c_str(), symbol.c_str());
    }
    std::fprintf(stderr, "%d settings built of %d tried\n", built, tried);
}

void part_requests(const options& opt) {
    std::ifstream in(opt.file);
    if (!in) {
        std::fprintf(stderr, "cannot read %s\n", opt.file.c_str());
        return;
    }
    std::string text;
    while (std::getline(in, text)) {
        if (text.empty() || text[0] == '#') continue;
        const auto g = build(text, opt);
        if (!g) {
            std::fprintf(stderr, "not built: %s\n", text.c_str());
            continue;
        }
        for (const auto& [op, symbol] : report_symbols(*g)) std::printf("%s\t%s\t%s\n", text.c_str(), op.c_str(), symbol.c_str());
    }
}

void usage() {
    std::printf(
        "symbol_dump table|random|requests FILE [--count N] [--seed S] [--data DIR]\n"
        "  table          the symbols of the 612 table settings and the 230 types by number\n"
        "  random         the symbols of N random settings (default 20000, seed 4911)\n"
        "  requests FILE  the symbols of the requests in FILE, one a line\n"
        "  --data DIR   directory of magnetic_data.txt (default %s)\n",
        ZYML_SWEEP_DATA);
}

}  // namespace

int main(int argc, char** argv) {
    options opt;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--count" && i + 1 < argc) {
            opt.count = std::atoi(argv[++i]);
        } else if (a == "--seed" && i + 1 < argc) {
            opt.seed = static_cast<unsigned>(std::strtoul(argv[++i], nullptr, 10));
        } else if (a == "--data" && i + 1 < argc) {
            opt.data = argv[++i];
        } else if ((a == "table" || a == "random") && opt.part.empty()) {
            opt.part = a;
        } else if (a == "requests" && opt.part.empty() && i + 1 < argc) {
            opt.part = a;
            opt.file = argv[++i];
        } else {
            usage();
            return a == "--help" || a == "-h" ? 0 : 2;
        }
    }
    if (opt.part.empty()) {
        usage();
        return 2;
    }
    if (opt.part == "table") part_table(opt);
    if (opt.part == "random") part_random(opt);
    if (opt.part == "requests") part_requests(opt);
    return 0;
}
