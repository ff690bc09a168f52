// Laue-class and point-group symbols by position and back; standard Hermann-Mauguin symbols.
#include "analysis_test_util.hpp"

using namespace zyml_test;

TEST(SymbolLookups, LaueAndPointGroupStrings) {
    EXPECT_EQ(get_laue_str(5), "4/mmm");
    EXPECT_EQ(get_laue_str(6), "-3 R");
    EXPECT_EQ(get_laue_str(16), "m3m");
    EXPECT_EQ(get_laue_str(1), "-1");
    // Valid positions run from 1 to 16; 0 and 17, just past either end, give two blanks.
    EXPECT_EQ(get_laue_str(0), "  ");
    EXPECT_EQ(get_laue_str(17), "  ");
    EXPECT_EQ(get_pointgroup_str(1), "1    ");
    EXPECT_EQ(get_pointgroup_str(18), "4/mmm");
    EXPECT_EQ(get_pointgroup_str(42), "-3m1 ");
    // The out-of-range answer is two blanks here too, not padded to the five characters of the
    // valid symbols.
    EXPECT_EQ(get_pointgroup_str(43), "  ");
    EXPECT_EQ(get_pointgroup_str(-1), "  ");
}

TEST(SymbolLookups, LaueAndPointGroupNumbers) {
    struct row {
        const char* text;
        int n;
    };
    // Case and leading or trailing blanks don't matter, but inner blanks do: "-3 r" finds 6 while
    // "-3  R" finds nothing and gives 0.
    for (const row& c : {row{"M-3M", 14}, row{"  m-3m", 14}, row{"m3m", 14}, row{"m3", 13}, row{"-3 r", 6},
                         row{"-62m", 0}, row{"-1", 1}, row{"-3m1  ", 9}, row{"", 0}, row{"-3  R", 0}})
        EXPECT_EQ(get_laue_num(c.text), c.n) << c.text;
    // Unlike the Laue lookup, case counts here ("4MM" gives 0), and text after a full
    // five-character symbol is ignored, so "4/mmmxyz" still gives 18.
    for (const row& c : {row{"-3m1", 23}, row{"m3m", 39}, row{"m3", 36}, row{"312", 24}, row{" 4/mmm", 18},
                         row{"4MM", 0}, row{"4/mmmxyz", 18}, row{"mm2", 7}, row{"-3m", 23}, row{"", 0}})
        EXPECT_EQ(get_pointgroup_num(c.text), c.n) << c.text;
    // Every stored symbol finds its own position or the one it stands for.
    for (int n = 1; n <= 16; ++n) {
        const int back = get_laue_num(get_laue_str(n));
        // Positions 15 and 16 are alternative spellings: 16 holds "m3m", which resolves to 14, the
        // same number as "m-3m".
        EXPECT_EQ(back, n == 15 ? 13 : (n == 16 ? 14 : n));
    }
    for (int n = 1; n <= 42; ++n) {
        const int back = get_pointgroup_num(get_pointgroup_str(n));
        // Position 42 holds "-3m1 ", which is found first at 23; 40 and 41 likewise resolve to 36
        // and 39.
        EXPECT_EQ(back, n == 40 ? 36 : (n == 41 ? 39 : (n == 42 ? 23 : n)));
    }
}

TEST(SymbolLookups, StandardHermannMauguinSymbols) {
    EXPECT_EQ(get_hm_standard(62), "P N M A     ");
    EXPECT_EQ(get_hm_standard(1), "P 1         ");
    EXPECT_EQ(get_hm_standard(48), "P N N N     ");     // origin choice 2
    EXPECT_EQ(get_hm_standard(227), "F D -3 M    ");
    EXPECT_EQ(get_hm_standard(146), "R 3         ");     // hexagonal axes
    EXPECT_EQ(get_hm_standard(167), "R -3 C      ");
    EXPECT_EQ(get_hm_standard(15), "C 1 2/C 1   ");
    for (int n : {0, -5, 231}) EXPECT_EQ(get_hm_standard(n), " ");
    for (int n = 1; n <= 230; ++n) {
        const std::string hm = get_hm_standard(n);
        EXPECT_EQ(hm.size(), 12u) << n;
        EXPECT_EQ(hm.find(':'), std::string::npos) << n;
    }
    // The error is planted before the call, so its survival shows that a successful lookup leaves
    // the error state untouched.
    plant_error();
    get_hm_standard(10);
    EXPECT_TRUE(planted_error_survives());
}
