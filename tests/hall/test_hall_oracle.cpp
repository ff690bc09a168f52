// Hall symbols of ordinary space groups against an independent Hall parser: each symbol is read,
// its generators are closed into the group, and the operator set is compared, modulo lattice
// translations, with the set that the oracle wrote into a fixture.
#include <zymbrel/foundation/globaldeps.hpp>
#include <zymbrel/groups/groups.hpp>
#include <zymbrel/hall/hall.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <numeric>
#include <set>
#include <sstream>
#include <string>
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

}  // namespace
