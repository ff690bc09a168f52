// The spglib/cctbx fixtures of the analysis tests (tools/oracle_analysis.py): the 530 Hall settings
// and five random changes of setting of each.
#pragma once

#include <array>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "analysis_test_util.hpp"
#include "sanitizer_builds.hpp"

namespace zyml_test {

// Loads tab-separated reference files into rows and carries operator texts from one setting to
// another. Each loader sends its file through fixture_lines and split on the first call, then
// hands out the same static vector. A random_row becomes a matrix in setting_matrix, which
// transformed_ops applies to a list of operator texts. Its results and those of canonical_op come
// from the same symbol writer, so they can be compared as strings.
struct setting_row {
    int hall = 0;
    std::string hall_symbol;
    int number = 0;
    std::string full_hm, choice, point_group, setting_point_group, crystal_system;
    std::vector<std::string> ops;
};

struct random_row {
    int hall = 0;
    int k = 0;
    std::array<std::int64_t, 9> m{};  // by rows
    std::array<rational, 3> p{};
    std::string last_op;
};

// Empty pieces in the middle are kept, but one after a final separator is not: "a;;b" gives three
// pieces, "a;" gives one and an empty text gives none. A line whose last column is empty therefore
// comes out one column short.
inline std::vector<std::string> split(const std::string& s, char sep) {
    std::vector<std::string> out;
    std::string cur;
    std::istringstream in(s);
    while (std::getline(in, cur, sep)) out.push_back(cur);
    return out;
}

// A file that cannot be opened records a test failure and yields an empty list, so a loop over the
// rows then runs zero times.
inline std::vector<std::string> fixture_lines(const char* name) {
    std::ifstream in(std::string(ZYML_TEST_DIR) + "/analysis/fixtures/" + name);
    EXPECT_TRUE(in.good()) << name;
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line))
        if (!line.empty() && line[0] != '#') lines.push_back(line);
    return lines;
}

// The rows are parsed once, so a malformed line is reported only in the test that makes the first
// call. The returned reference stays valid until the program ends.
inline const std::vector<setting_row>& settings_530() {
    static const std::vector<setting_row> rows = [] {
        std::vector<setting_row> v;
        for (const std::string& line : fixture_lines("settings_530.tsv")) {
            const auto c = split(line, '\t');
            EXPECT_EQ(c.size(), 9u) << line;
            // EXPECT_EQ records the failure but does not stop, so the line has to be skipped
            // before its columns are indexed.
            if (c.size() != 9) continue;
            setting_row r;
            r.hall = std::stoi(c[0]);
            r.hall_symbol = c[1];
            r.number = std::stoi(c[2]);
            r.full_hm = c[3];
            r.choice = c[4];
            r.point_group = c[5];
            r.setting_point_group = c[6];
            r.crystal_system = c[7];
            r.ops = split(c[8], ';');
            v.push_back(r);
        }
        return v;
    }();
    return rows;
}

// The 1651 magnetic groups as spglib gives them in its BNS settings (tools/oracle_identification.py),
// with generators that carry their time inversion.
struct magnetic_row {
    int u = 0, litvin = 0, type = 0, number = 0, order = 0;
    std::string bns, og;
    std::vector<std::string> gens;
};

// Columns are taken by position, which differs from the member order: type is the fifth column,
// after both symbols.
inline const std::vector<magnetic_row>& magnetic_groups() {
    static const std::vector<magnetic_row> rows = [] {
        std::vector<magnetic_row> v;
        for (const std::string& line : fixture_lines("magnetic_groups_spglib.tsv")) {
            const auto c = split(line, '\t');
            EXPECT_EQ(c.size(), 8u) << line;
            if (c.size() != 8) continue;
            magnetic_row r;
            r.u = std::stoi(c[0]);
            r.litvin = std::stoi(c[1]);
            r.bns = c[2];
            r.og = c[3];
            r.type = std::stoi(c[4]);
            r.number = std::stoi(c[5]);
            r.order = std::stoi(c[6]);
            r.gens = split(c[7], ';');
            v.push_back(r);
        }
        return v;
    }();
    return rows;
}

// "2/4" is cut at the slash into 2 and 4 and reduced to 1/2; a text without a slash, such as "-1",
// gets denominator 1. Text that does not start with a number makes std::stoll throw.
inline rational parse_fraction(const std::string& s) {
    const auto slash = s.find('/');
    if (slash == std::string::npos) return rational{std::stoll(s), 1};
    return rational_simplify(rational{std::stoll(s.substr(0, slash)), std::stoll(s.substr(slash + 1))});
}

inline const std::vector<random_row>& random_settings() {
    static const std::vector<random_row> rows = [] {
        std::vector<random_row> v;
        for (const std::string& line : fixture_lines("random_settings.tsv")) {
            const auto c = split(line, '\t');
            EXPECT_EQ(c.size(), 5u) << line;
            if (c.size() != 5) continue;
            random_row r;
            r.hall = std::stoi(c[0]);
            r.k = std::stoi(c[1]);
            const auto m = split(c[2], ',');
            // Entries beyond the ninth are ignored, and a shorter list leaves the remaining ones
            // at zero.
            for (std::size_t i = 0; i < 9 && i < m.size(); ++i) r.m[i] = std::stoll(m[i]);
            const auto p = split(c[3], ',');
            for (std::size_t i = 0; i < 3 && i < p.size(); ++i) r.p[i] = parse_fraction(p[i]);
            r.last_op = c[4];
            v.push_back(r);
        }
        return v;
    }();
    return rows;
}

// The change of setting as a 4 x 4 augmented matrix: basis M, origin p.
inline rational_matrix setting_matrix(const random_row& r) {
    // The identity supplies the last row 0 0 0 1, which the loop leaves alone.
    rational_matrix c = rational_matrix::identity(4);
    for (int i = 0; i < 3; ++i) {
        // The nine numbers are stored by rows, so entry (1, 2) comes from index 5.
        for (int j = 0; j < 3; ++j) c.at0(i, j) = rational{r.m[static_cast<std::size_t>(3 * i + j)], 1};
        c.at0(i, 3) = r.p[static_cast<std::size_t>(i)];
    }
    return c;
}

// Operator texts in the new setting: C^-1 (W, t) C.
inline std::vector<std::string> transformed_ops(const std::vector<std::string>& ops, const random_row& r) {
    const rational_matrix c = setting_matrix(r);
    // Depends only on the change of setting, so one inverse serves the whole list.
    const rational_matrix ci = rational_inverse_matrix(c);
    std::vector<std::string> out;
    for (const std::string& s : ops) {
        // With M the identity and p = (1/4, 0, 0), "-x,-y,-z" first gets the x translation -1/4
        // from C and then another -1/4 from its inverse, -1/2 in total. The next step reduces w in
        // place before it is written.
        rational_matrix w = matmul(ci, matmul(get_op_from_symb(s).mat, c));
        reduced_translation(w);
        out.push_back(get_symb_from_rational_mat(w, "xyz"));
    }
    return out;
}

// An operator text as the symbol writer writes it.
inline std::string canonical_op(const std::string& s) {
    // Parsing and writing again removes differences in spelling; unlike transformed_ops, it makes
    // no call to reduced_translation.
    return get_symb_from_rational_mat(get_op_from_symb(s).mat, "xyz");
}

// Joins with the separator that split is given for operator lists. It is added only once s has
// text, so empty entries at the front leave no trace: "" and "x" give "x".
inline std::string joined(const std::vector<std::string>& v) {
    std::string s;
    for (const auto& x : v) {
        if (!s.empty()) s += ";";
        s += x;
    }
    return s;
}

// Whether the tests run under AddressSanitizer, where the oracle sweeps take a sample.
inline constexpr bool under_sanitizers = ZYML_TEST_ASAN != 0;

// Whether an entry of an oracle sweep is left out: the sanitizer build takes every `every`-th.
inline bool sampled_out(int index, int every = 7) { return under_sanitizers && index % every != 0; }

}  // namespace zyml_test
