// Hall symbols of ordinary space groups against an independent Hall parser: each symbol is read,
// its generators are closed into the group, and the operator set is compared, modulo lattice
// translations, with the set that the oracle wrote into a fixture.  The same symbols typed with
// their rotation words run together get their words back from the message that refuses them.
#include <zymbrel/foundation/globaldeps.hpp>
#include <zymbrel/groups/groups.hpp>
#include <zymbrel/hall/hall.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <fstream>
#include <numeric>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

struct oracle_row {
    std::string id;
    std::string hall;
    std::set<std::string> ops;
};

std::vector<std::string> split(const std::string& s, char sep) {
    std::vector<std::string> out;
    std::string item;
    std::istringstream in(s);
    while (std::getline(in, item, sep)) out.push_back(item);
    return out;
}

// Canonical key of an operator: the nine rotation entries, then the translation brought into
// [0,1) as reduced fractions.
std::string op_key(const std::int64_t rot[3][3], const std::int64_t tn[3], const std::int64_t td[3]) {
    std::string key;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            key += std::to_string(rot[i][j]);
            key += ' ';
        }
    for (int i = 0; i < 3; ++i) {
        std::int64_t n = tn[i];
        std::int64_t d = td[i];
        if (d < 0) {
            n = -n;
            d = -d;
        }
        n %= d;
        if (n < 0) n += d;
        const std::int64_t g = std::gcd(n, d);
        key += '|';
        key += std::to_string(n / g);
        key += '/';
        key += std::to_string(d / g);
    }
    return key;
}

// A triplet such as "-y+1/2,x-y,z+1/3" read independently of the library.
std::string triplet_key(const std::string& triplet) {
    const auto items = split(triplet, ',');
    if (items.size() != 3) return "bad triplet " + triplet;
    std::int64_t rot[3][3] = {};
    std::int64_t tn[3] = {0, 0, 0};
    std::int64_t td[3] = {1, 1, 1};
    for (int i = 0; i < 3; ++i) {
        const std::string& s = items[i];
        std::size_t p = 0;
        while (p < s.size()) {
            int sign = 1;
            if (s[p] == '+' || s[p] == '-') {
                sign = s[p] == '-' ? -1 : 1;
                ++p;
            }
            if (p < s.size() && s[p] >= 'x' && s[p] <= 'z') {
                rot[i][s[p] - 'x'] += sign;
                ++p;
                continue;
            }
            std::int64_t num = 0;
            while (p < s.size() && std::isdigit(static_cast<unsigned char>(s[p])))
                num = num * 10 + (s[p++] - '0');
            std::int64_t den = 1;
            if (p < s.size() && s[p] == '/') {
                ++p;
                den = 0;
                while (p < s.size() && std::isdigit(static_cast<unsigned char>(s[p])))
                    den = den * 10 + (s[p++] - '0');
            }
            if (den == 0) return "bad triplet " + triplet;
            tn[i] = tn[i] * den + sign * num * td[i];
            td[i] *= den;
        }
    }
    return op_key(rot, tn, td);
}

std::vector<oracle_row> read_fixture(const std::string& path, int hall_column, int ops_column) {
    std::vector<oracle_row> rows;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        const auto f = split(line, '\t');
        if (static_cast<int>(f.size()) <= std::max(hall_column, ops_column)) continue;
        oracle_row r;
        r.id = f[0];
        r.hall = f[hall_column];
        // Standard Hall symbols write the face-diagonal axis "'"; ours writes "^".
        std::replace(r.hall.begin(), r.hall.end(), '\'', '^');
        for (const auto& t : split(f[ops_column], ';')) r.ops.insert(triplet_key(t));
        rows.push_back(std::move(r));
    }
    return rows;
}

std::set<std::string> group_keys(const zyml::spg_type& grp, int& primed) {
    std::set<std::string> keys;
    primed = 0;
    for (int k = 0; k < grp.multip; ++k) {
        const auto& m = grp.op[k].mat;
        std::int64_t rot[3][3];
        std::int64_t tn[3];
        std::int64_t td[3];
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j) {
                const auto e = zyml::rational_simplify(m.at0(i, j));
                rot[i][j] = e.denominator == 1 ? e.numerator : 999;
            }
            const auto t = zyml::rational_simplify(m.at0(i, 3));
            tn[i] = t.numerator;
            td[i] = t.denominator;
        }
        keys.insert(op_key(rot, tn, td));
        if (grp.op[k].time_inv != 1) ++primed;
    }
    return keys;
}

void check_rows(const std::vector<oracle_row>& rows) {
    for (const auto& r : rows) {
        zyml::clear_error();
        std::vector<std::string> gen;
        int ngen = 0;
        zyml::get_generators_from_hall(r.hall, gen, ngen);
        ASSERT_EQ(zyml::err_zyml.error_code, 0) << r.id << " " << r.hall << ": " << zyml::err_zyml.message;
        ASSERT_EQ(ngen, static_cast<int>(gen.size()));
        zyml::spg_type grp;
        zyml::spaceg_constructor_genv(gen, grp);
        ASSERT_EQ(zyml::err_zyml.error_code, 0) << r.id << " " << r.hall << ": " << zyml::err_zyml.message;
        int primed = 0;
        const auto keys = group_keys(grp, primed);
        EXPECT_EQ(primed, 0) << r.id << " " << r.hall;
        EXPECT_EQ(static_cast<std::size_t>(grp.multip), r.ops.size()) << r.id << " " << r.hall;
        EXPECT_EQ(keys, r.ops) << r.id << " " << r.hall;
    }
}

TEST(HallOracle, SettingsTableSymbolsGiveTheOracleGroups) {
    const auto rows = read_fixture(std::string(ZYML_TEST_DIR) + "/hall/fixtures/hall_table_612.tsv", 1, 2);
    ASSERT_EQ(rows.size(), 612u);
    check_rows(rows);
}

TEST(HallOracle, SpglibHallSymbolsGiveTheOracleGroups) {
    const auto rows =
        read_fixture(std::string(ZYML_TEST_DIR) + "/groups/fixtures/hall_settings_530.tsv", 1, 3);
    ASSERT_EQ(rows.size(), 530u);
    check_rows(rows);
}

// A table symbol typed with its rotation words run together ("-I 4bd 2c" as "-I4bd2c", "P 2c 2
// -1c" as "P 2c2-1c") is refused for the first digit that stands after a translation letter or an
// axis symbol.  Where that is where the second word begins and every later word begins at a "-"
// or at a 2, 3, 4 or 6 after a letter or an axis symbol, the message spells the table's words; a
// spelling given anywhere else reads.
TEST(HallOracle, TableSymbolsTypedWithoutBlanksAreSpelledWithTheirWords) {
    const std::string prefix = "Get_Generators_from_Hall@GSPACEGROUPS: ";
    const char* const counts[] = {"two", "three", "four", "five"};
    const std::pair<const char*, int> fixtures[] = {{"/hall/fixtures/hall_table_612.tsv", 2},
                                                    {"/groups/fixtures/hall_settings_530.tsv", 3}};
    int spelled = 0;
    for (const auto& [file, ops_column] : fixtures) {
        for (const auto& r : read_fixture(std::string(ZYML_TEST_DIR) + file, 1, ops_column)) {
            const auto bracket = r.hall.find('(');
            std::vector<std::string> words;
            std::istringstream in(r.hall.substr(0, bracket));
            for (std::string w; in >> w;) words.push_back(w);
            if (words.size() < 3) continue;  // the lattice part and one word
            const std::string lattice = words.front();
            words.erase(words.begin());
            std::string run_together;
            std::string spaced;
            bool word_starts_read = true;
            for (std::size_t k = 0; k < words.size(); ++k) {
                run_together += words[k];
                if (k > 0) spaced += ' ';
                spaced += words[k];
                if (k == 0) continue;
                const char first = words[k][0];
                const char last = words[k - 1].back();
                const bool after_letter = std::isalpha(static_cast<unsigned char>(last)) || last == '^' ||
                                          last == '"' || last == '*';
                const bool digit_start = std::string_view("2346").find(first) != std::string_view::npos;
                if (k == 1 ? !(after_letter && digit_start) : !(first == '-' || (after_letter && digit_start)))
                    word_starts_read = false;
            }
            std::string typed = lattice[0] == '-' ? lattice : lattice + " ";
            typed += run_together;
            if (bracket != std::string::npos) typed.append(" ").append(r.hall, bracket);
            zyml::clear_error();
            std::vector<std::string> gen;
            int ngen = 0;
            zyml::get_generators_from_hall(typed, gen, ngen);
            const std::string message = zyml::err_zyml.message;
            if (word_starts_read) {
                const bool axis = std::string_view("xyzXYZ^\"*").find(words[0].back()) != std::string_view::npos;
                ASSERT_LE(words.size(), 5u) << r.hall;
                EXPECT_EQ(message, prefix + "digit " + words[1][0] + " after " +
                                       (axis ? "an axis symbol" : "a translation letter") + " in \"" + run_together +
                                       "\"; for " + counts[words.size() - 2] + " words write \"" + spaced + "\"")
                    << r.id << " " << r.hall << " typed " << typed;
                ++spelled;
            } else if (const auto w = message.find(" words write \""); w != std::string::npos) {
                const std::string spelling = message.substr(w + 14, message.size() - w - 15);
                std::string respelled = typed;
                respelled.replace(respelled.find(run_together), run_together.size(), spelling);
                zyml::clear_error();
                zyml::get_generators_from_hall(respelled, gen, ngen);
                EXPECT_EQ(zyml::err_zyml.error_code, 0) << r.hall << " typed " << typed << ": " << message;
            }
        }
    }
    // 358 of the 811 symbols of two words or more: the others join two digits ("4n 2 3") or begin
    // their second word otherwise than with a digit after a letter ("P 4 2c", "P 2c -2c").
    EXPECT_EQ(spelled, 358);
}

}  // namespace
