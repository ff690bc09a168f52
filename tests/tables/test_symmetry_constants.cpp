// Laue-class and point-group symbols and the reference rotations.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include <zymbrel/tables/spacegroups.hpp>

namespace {

using zyml::int_matrix3;
using zyml::mod6;

// Row-by-column product a*b; the braces zero c first, because each entry is built up with +=.
// Integer entries keep the comparison in the group test exact.
int_matrix3 product(const int_matrix3& a, const int_matrix3& b) {
    int_matrix3 c{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            for (int k = 0; k < 3; ++k) c[i][j] += a[i][k] * b[k][j];
    return c;
}

TEST(SymmetryConstants, LaueAndPointGroupSymbols) {
    EXPECT_EQ(zyml::laue_class[0], "-1");
    EXPECT_EQ(zyml::laue_class[5], "-3 R");
    EXPECT_EQ(zyml::laue_class[6], "-3m R");
    EXPECT_EQ(zyml::laue_class[8], "-3m1");
    EXPECT_EQ(zyml::laue_class[13], "m-3m");
    EXPECT_EQ(zyml::laue_class[15], "m3m");
    EXPECT_EQ(zyml::point_group[2], "2");
    EXPECT_EQ(zyml::point_group[7], "m2m");
    EXPECT_EQ(zyml::point_group[16], "-4m2");
    EXPECT_EQ(zyml::point_group[38], "m-3m");
    EXPECT_EQ(zyml::point_group[41], "-3m1");
    for (auto table : {std::vector<std::string_view>(zyml::laue_class.begin(), zyml::laue_class.end()),
                       std::vector<std::string_view>(zyml::point_group.begin(), zyml::point_group.end())}) {
        // A set drops repeats, so equal sizes mean that no symbol stands twice in its table.
        EXPECT_EQ(std::set<std::string_view>(table.begin(), table.end()).size(), table.size());
        for (std::string_view s : table) {
            // Five characters is the longest symbol, as in "-3m R", where the blank counts.
            EXPECT_LE(s.size(), 5u);
            EXPECT_FALSE(s.empty());
        }
    }
}

// The proper rotations of each holohedry form a group: 24 cubic and 12 hexagonal.
TEST(SymmetryConstants, ReferenceRotationsFormGroups) {
    const int_matrix3 identity{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
    EXPECT_EQ(mod6[0], identity);
    EXPECT_EQ(mod6[24], identity);
    // The cubic and hexagonal blocks share some matrices, so distinctness is tested inside each
    // block, not over all 36 entries.
    EXPECT_EQ(mod6[1], mod6[27]);
    // Half-open index ranges: 0 to 23 are the cubic rotations, 24 to 35 the hexagonal ones.
    for (auto [lo, hi] : {std::pair{0, 24}, {24, 36}}) {
        std::set<int_matrix3> members(mod6.begin() + lo, mod6.begin() + hi);
        EXPECT_EQ(static_cast<int>(members.size()), hi - lo);
        // Closure is enough to prove a group here: in a finite set of invertible matrices closed
        // under products, the powers of a member supply its inverse and the identity.
        for (int a = lo; a < hi; ++a)
            for (int b = lo; b < hi; ++b) EXPECT_TRUE(members.count(product(mod6[a], mod6[b]))) << a << ' ' << b;
    }
    // Positions the group analysis relies on.
    EXPECT_EQ(mod6[2], (int_matrix3{{{-1, 0, 0}, {0, 1, 0}, {0, 0, -1}}}));
    EXPECT_EQ(mod6[3], (int_matrix3{{{1, 0, 0}, {0, -1, 0}, {0, 0, -1}}}));
    EXPECT_EQ(mod6[30], (int_matrix3{{{0, 1, 0}, {1, 0, 0}, {0, 0, -1}}}));
    EXPECT_EQ(mod6[33], (int_matrix3{{{0, -1, 0}, {-1, 0, 0}, {0, 0, -1}}}));
    EXPECT_EQ(mod6[25], (int_matrix3{{{0, -1, 0}, {1, -1, 0}, {0, 0, 1}}}));
}

}  // namespace
