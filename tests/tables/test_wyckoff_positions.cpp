// Every triplet of the Wyckoff-position table is a special position of its setting: for the
// group of the setting (settings table -> Hall symbol -> group constructor), the orbit of a
// generic point of the triplet is smaller than the general position, the site-symmetry group
// fixes exactly the line or plane the triplet spans, the multiplicities never decrease along
// the letters, and they agree with cctbx (tests/tables/fixtures/wyckoff_cctbx.tsv, written by
// tools/oracle_wyckoff.py), whose letters agree with the table's.
#include <gtest/gtest.h>

#include <zymbrel/foundation/foundation.hpp>
#include <zymbrel/groups/groups.hpp>
#include <zymbrel/hall/hall.hpp>
#include <zymbrel/tables/spacegroups.hpp>

#include "table_groups.hpp"
#include "triplet_text.hpp"

#include <algorithm>
#include <cstdlib>
#include <numeric>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

using namespace tabletest;
using zyml::rational;

namespace {

using point = std::array<rational, 3>;
using point_key = std::array<std::pair<std::int64_t, std::int64_t>, 3>;

// Keys of the Wyckoff table that the settings table spells otherwise.
const std::map<std::string, std::string> settings_key{{"R 3 C:R", "R 3 N:R"}, {"R -3 C:R", "R -3 N:R"}};

// Rows where cctbx gives the letters in another order: cctbx carries the letters of its own
// reference settings to origin choice 1 and to cell choices 2 and 3 with a change of basis of
// its choice; and in Pn-3m it has the letters i and j of the current International Tables
// exchanged.
const std::map<std::string, std::string> cctbx_letters{
    {"A 2/M", "abdcefghi"},     {"I 2/M", "abdcfeghi"},   {"P 2/N", "abcdfe"},
    {"P 21/N", "adcb"},         {"P 21/A", "adcb"},       {"A 2/N", "abdce"},
    {"I 2/A", "abdce"},         {"P 42/N N M:1", "abcdfeghijlkm"},
    {"P 42/N M C:1", "bacdefg"}, {"P 42/N C M:1", "abdcefhgi"}, {"I 41/A M D:1", "badcefgh"},
    {"P N -3:1", "acbdefg"},    {"P N -3 M:1", "abcdefghjik"}, {"P N -3 M", "abcdefghjik"}};

point_key key_of(const point& p) {
    point_key k;
    for (int i = 0; i < 3; ++i) k[i] = {p[i].numerator, p[i].denominator};
    return k;
}

point reduced(const point& p) {
    point q;
    for (int i = 0; i < 3; ++i) q[i] = zyml::rational_integer_modulo(p[i], 1);
    return q;
}

point image(const affine_op& op, const point& p) {
    point q;
    for (int i = 0; i < 3; ++i) {
        rational s = op.t[i];
        for (int j = 0; j < 3; ++j)
            if (op.w[i][j] != 0) s = s + p[j] * static_cast<std::int64_t>(op.w[i][j]);
        q[i] = s;
    }
    return reduced(q);
}

// Rank of a list of integer rows of three columns (exact elimination over the rationals).
int rank_of(std::vector<std::array<std::int64_t, 3>> rows) {
    int rank = 0;
    for (int col = 0; col < 3 && rank < static_cast<int>(rows.size()); ++col) {
        std::size_t pivot = rank;
        while (pivot < rows.size() && rows[pivot][col] == 0) ++pivot;
        if (pivot == rows.size()) continue;
        std::swap(rows[rank], rows[pivot]);
        for (std::size_t r = 0; r < rows.size(); ++r) {
            if (static_cast<int>(r) == rank || rows[r][col] == 0) continue;
            const std::int64_t a = rows[rank][col], b = rows[r][col];
            for (int j = 0; j < 3; ++j) rows[r][j] = rows[r][j] * a - rows[rank][j] * b;
            const std::int64_t g = std::gcd(std::gcd(std::abs(rows[r][0]), std::abs(rows[r][1])), std::abs(rows[r][2]));
            if (g > 1)
                for (auto& v : rows[r]) v /= g;
        }
        ++rank;
    }
    return rank;
}

struct position_result {
    int multiplicity = 0;
    int dimension = 0;
    std::set<point_key> orbit;
};

// Orbit and site symmetry of a generic point of the triplet.
position_result examine(const std::vector<affine_op>& group, const std::string& triplet) {
    position_result res;
    const auto a = read_triplet(triplet);
    EXPECT_TRUE(a.has_value()) << triplet;
    if (!a) return res;
    // Generic values of the parameters x, y, z.
    const point generic{rational{3, 37}, rational{5, 41}, rational{7, 43}};
    point p;
    for (int i = 0; i < 3; ++i) {
        rational s = a->t[i];
        for (int j = 0; j < 3; ++j)
            if (a->m[i][j] != 0) s = s + generic[j] * static_cast<std::int64_t>(a->m[i][j]);
        p[i] = s;
    }
    p = reduced(p);
    std::vector<std::array<std::int64_t, 3>> moved;  // rows of W - I over the site symmetry
    int site_order = 0;
    for (const affine_op& op : group) {
        const point q = image(op, p);
        res.orbit.insert(key_of(q));
        if (key_of(q) != key_of(p)) continue;
        ++site_order;
        for (int i = 0; i < 3; ++i) {
            std::array<std::int64_t, 3> row{};
            for (int j = 0; j < 3; ++j) row[j] = op.w[i][j] - (i == j ? 1 : 0);
            moved.push_back(row);
        }
        // The site symmetry fixes every direction the triplet runs along.
        for (int j = 0; j < 3; ++j) {
            const std::array<int, 3> col{a->m[0][j], a->m[1][j], a->m[2][j]};
            EXPECT_EQ(mul_vec(op.w, col), col) << triplet << " is moved along its free direction " << j;
        }
    }
    res.multiplicity = static_cast<int>(res.orbit.size());
    EXPECT_EQ(site_order * res.multiplicity, static_cast<int>(group.size())) << triplet;
    res.dimension = 3 - rank_of(moved);
    // The triplet spans the whole fixed space of its site symmetry: as many free parameters as
    // the fixed space has dimensions, and those parameters independent.
    std::set<char> letters;
    for (char c : triplet)
        if (c >= 'x' && c <= 'z') letters.insert(c);
    std::vector<std::array<std::int64_t, 3>> cols;
    for (int j = 0; j < 3; ++j) cols.push_back({a->m[0][j], a->m[1][j], a->m[2][j]});
    EXPECT_EQ(rank_of(cols), static_cast<int>(letters.size())) << triplet;
    EXPECT_EQ(res.dimension, static_cast<int>(letters.size())) << triplet;
    return res;
}

struct row_result {
    std::string key;
    int number = 0;      // International Tables number
    int general = 0;     // multiplicity of the general position
    std::vector<int> multiplicities;
};

const std::vector<row_result>& results() {
    static const std::vector<row_result> all = [] {
        std::vector<row_result> out;
        zyml::set_wyckoff_info();
        for (int r = 1; r <= zyml::wyckoff_info_rows; ++r) {
            const zyml::wyckoff_info_type& w = zyml::wyckoff_info[r - 1];
            row_result rr;
            rr.key = rtrim(w.hm);
            SCOPED_TRACE("row " + std::to_string(r) + " " + rr.key);
            const auto alias = settings_key.find(rr.key);
            const int s = settings_row(alias == settings_key.end() ? rr.key : alias->second);
            EXPECT_GT(s, 0) << "no setting " << rr.key;
            if (s == 0) {
                out.push_back(rr);
                continue;
            }
            rr.number = zyml::spgr_info[s - 1].num_spg;
            const std::vector<affine_op> group = group_of_hall(zyml::spgr_info[s - 1].hall);
            rr.general = static_cast<int>(group.size());
            std::vector<std::set<point_key>> point_orbits;
            for (int i = 0; i < w.num_special; ++i) {
                const std::string t = rtrim(w.special_pos[i]);
                const position_result p = examine(group, t);
                EXPECT_LT(p.multiplicity, rr.general) << t << " is a general position";
                if (!rr.multiplicities.empty()) {
                    EXPECT_LE(rr.multiplicities.back(), p.multiplicity) << t << ": multiplicities fall";
                }
                rr.multiplicities.push_back(p.multiplicity);
                // Two special points never lie on one orbit.
                if (p.dimension == 0) {
                    for (const auto& o : point_orbits) EXPECT_EQ(o.count(*p.orbit.begin()), 0u) << t;
                    point_orbits.push_back(p.orbit);
                }
            }
            out.push_back(rr);
        }
        return out;
    }();
    return all;
}

TEST(WyckoffPositions, EveryTripletIsASpecialPosition) {
    const auto& all = results();
    ASSERT_EQ(all.size(), 273u);
    int previous = 0;
    for (const row_result& r : all) {
        EXPECT_GE(r.number, previous) << r.key << ": numbers out of order";
        previous = r.number;
    }
}

// Partner settings list the same letters: origin choices 1 and 2 with the same multiplicities,
// rhombohedral axes with a third of those on hexagonal axes, cell choices 1 to 3 alike.
TEST(WyckoffPositions, PartnerSettingsShareTheirLetters) {
    const auto& all = results();
    int pairs = 0, cell_choices = 0;
    for (std::size_t i = 0; i + 1 < all.size(); ++i) {
        const row_result& a = all[i];
        const row_result& b = all[i + 1];
        if (a.number != b.number) continue;
        if (a.key.ends_with(":1") || (b.key.ends_with(":R"))) {
            ++pairs;
            const int factor = b.key.ends_with(":R") ? 3 : 1;
            EXPECT_EQ(a.general, factor * b.general) << a.key << " / " << b.key;
            ASSERT_EQ(a.multiplicities.size(), b.multiplicities.size()) << a.key;
            for (std::size_t k = 0; k < a.multiplicities.size(); ++k)
                EXPECT_EQ(a.multiplicities[k], factor * b.multiplicities[k]) << a.key << " letter " << char('a' + k);
        } else {
            ++cell_choices;
            EXPECT_TRUE(a.number >= 3 && a.number <= 15) << a.key << " / " << b.key;
            EXPECT_EQ(a.general, b.general) << a.key << " / " << b.key;
            EXPECT_EQ(a.multiplicities, b.multiplicities) << a.key << " / " << b.key;
        }
    }
    EXPECT_EQ(pairs, 31);
    EXPECT_EQ(cell_choices, 12);  // 1-2 and 2-3 of types 5, 8, 12, 13, 14, 15
}

// Second oracle: cctbx places each triplet on a Wyckoff position of its own tables.
TEST(WyckoffPositions, AgreeWithCctbx) {
    const auto& all = results();
    const auto lines = fixture_lines("tables/fixtures/wyckoff_cctbx.tsv");
    ASSERT_EQ(lines.size(), all.size());
    int same_letters = 0;
    for (std::size_t r = 0; r < lines.size(); ++r) {
        const auto& f = lines[r];
        ASSERT_EQ(f.size(), 6u);
        const row_result& rr = all[r];
        SCOPED_TRACE("row " + f[0] + " " + f[1]);
        EXPECT_EQ(std::stoul(f[0]), r + 1);
        EXPECT_EQ(f[1], rr.key);
        EXPECT_EQ(std::stoi(f[3]) - 1, static_cast<int>(rr.multiplicities.size())) << "number of positions";
        std::vector<int> mults;
        if (!f[5].empty())
            for (const std::string& m : split(f[5], ',')) mults.push_back(std::stoi(m));
        EXPECT_EQ(mults, rr.multiplicities);
        std::string letters;
        for (std::size_t k = 0; k < rr.multiplicities.size(); ++k) letters += static_cast<char>('a' + k);
        const auto known = cctbx_letters.find(rr.key);
        if (known == cctbx_letters.end()) {
            EXPECT_EQ(f[4], letters);
            ++same_letters;
        } else {
            EXPECT_EQ(f[4], known->second);
            std::string sorted = f[4];
            std::sort(sorted.begin(), sorted.end());
            EXPECT_EQ(sorted, letters);
        }
    }
    EXPECT_EQ(same_letters, 259);
}

}  // namespace
