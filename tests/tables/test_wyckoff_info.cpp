// The Wyckoff-position table: keys, counts and order of its 273 rows, the rows printed in full
// in the International Tables form, the form of every triplet, and the filler.
#include <gtest/gtest.h>

#include <zymbrel/tables/spacegroups.hpp>

#include "triplet_text.hpp"

#include <map>
#include <numeric>
#include <set>
#include <string>
#include <vector>

using namespace tabletest;

namespace {

// Keys and numbers of special positions of all rows, one crystal family at a time, as the
// International Tables list the settings.
struct family {
    const char* name;
    // Row numbers are 1-based and inclusive, and the families follow one another without a gap:
    // Triclinic ends at row 2, so Monoclinic begins at row 3.
    int first_row, last_row, first_number, last_number;
    // listed_rows parses this text, so a key has to stand in double quotes with its count after
    // the closing quote. The compiler joins adjacent raw literals, which is why every piece but
    // the last of a family ends in "; ".
    const char* rows;  // "KEY" count; "KEY" count; ...
};

// Position carries meaning here: KeysAndCountsOfAllRows counts the items from the first family to
// the last and compares item n with table row n. An entry put in or left out shifts all entries
// after it.
const family families[] = {
    {"Triclinic", 1, 2, 1, 2,
     R"("P 1" 0; "P -1" 8)"},
    {"Monoclinic", 3, 27, 3, 15,
     R"("P 2" 4; "P 21" 0; "C 2" 2; "A 2" 2; "I 2" 2; "P M" 2; "P C" 0; "C M" 1; "A M" 1; "I M" 1; )"
     R"("C C" 0; "P 2/M" 14; "P 21/M" 5; "C 2/M" 9; "A 2/M" 9; "I 2/M" 9; "P 2/C" 6; "P 2/N" 6; )"
     R"("P 2/A" 6; "P 21/C" 4; "P 21/N" 4; "P 21/A" 4; "C 2/C" 5; "A 2/N" 5; "I 2/A" 5)"},
    {"Orthorhombic", 28, 91, 16, 74,
     R"("P 2 2 2" 20; "P 2 2 21" 4; "P 21 21 2" 2; "P 21 21 21" 0; "C 2 2 21" 2; "C 2 2 2" 11; )"
     R"("F 2 2 2" 10; "I 2 2 2" 10; "I 21 21 21" 3; "P M M 2" 8; "P M C 21" 2; "P C C 2" 4; )"
     R"("P M A 2" 3; "P C A 21" 0; "P N C 2" 2; "P M N 21" 1; "P B A 2" 2; "P N A 21" 0; )"
     R"("P N N 2" 2; "C M M 2" 5; "C M C 21" 1; "C C C 2" 3; "A M M 2" 5; "A B M 2" 3; "A M A 2" 2; )"
     R"("A B A 2" 1; "F M M 2" 4; "F D D 2" 1; "I M M 2" 4; "I B A 2" 2; "I M A 2" 2; "P M M M" 26; )"
     R"("P N N N:1" 12; "P N N N" 12; "P C C M" 17; "P B A N:1" 12; "P B A N" 12; "P M M A" 11; )"
     R"("P N N A" 4; "P M N A" 8; "P C C A" 5; "P B A M" 8; "P C C N" 4; "P B C M" 4; "P N N M" 7; )"
     R"("P M M N:1" 6; "P M M N" 6; "P B C N" 3; "P B C A" 2; "P N M A" 3; "C M C M" 7; )"
     R"("C M C A" 6; "C M M M" 17; "C C C M" 12; "C M M A" 14; "C C C A:1" 8; "C C C A" 8; )"
     R"("F M M M" 15; "F D D D:1" 7; "F D D D" 7; "I M M M" 14; "I B A M" 10; "I B C A" 5; )"
     R"("I M M A" 9)"},
    {"Tetragonal", 92, 172, 75, 142,
     R"("P 4" 3; "P 41" 0; "P 42" 3; "P 43" 0; "I 4" 2; "I 41" 1; "P -4" 7; "I -4" 6; "P 4/M" 11; )"
     R"("P 42/M" 10; "P 4/N:1" 6; "P 4/N" 6; "P 42/N:1" 6; "P 42/N" 6; "I 4/M" 8; "I 41/A:1" 5; )"
     R"("I 41/A" 5; "P 4 2 2" 15; "P 4 21 2" 6; "P 41 2 2" 3; "P 41 21 2" 1; "P 42 2 2" 15; )"
     R"("P 42 21 2" 6; "P 43 2 2" 3; "P 43 21 2" 1; "I 4 2 2" 10; "I 41 2 2" 6; "P 4 M M" 6; )"
     R"("P 4 B M" 3; "P 42 C M" 4; "P 42 N M" 3; "P 4 C C" 3; "P 4 N C" 2; "P 42 M C" 5; )"
     R"("P 42 B C" 2; "I 4 M M" 4; "I 4 C M" 3; "I 41 M D" 2; "I 41 C D" 1; "P -4 2 M" 14; )"
     R"("P -4 2 C" 13; "P -4 21 M" 5; "P -4 21 C" 4; "P -4 M 2" 11; "P -4 C 2" 9; "P -4 B 2" 8; )"
     R"("P -4 N 2" 8; "I -4 M 2" 9; "I -4 C 2" 8; "I -4 2 M" 9; "I -4 2 D" 4; "P 4/M M M" 20; )"
     R"("P 4/M C C" 13; "P 4/N B M:1" 13; "P 4/N B M" 13; "P 4/N N C:1" 10; "P 4/N N C" 10; )"
     R"("P 4/M B M" 11; "P 4/M N C" 8; "P 4/N M M:1" 10; "P 4/N M M" 10; "P 4/N C C:1" 6; )"
     R"("P 4/N C C" 6; "P 42/M M C" 17; "P 42/M C M" 15; "P 42/N B C:1" 10; "P 42/N B C" 10; )"
     R"("P 42/N N M:1" 13; "P 42/N N M" 13; "P 42/M B C" 8; "P 42/M N M" 10; "P 42/N M C:1" 7; )"
     R"("P 42/N M C" 7; "P 42/N C M:1" 9; "P 42/N C M" 9; "I 4/M M M" 14; "I 4/M C M" 12; )"
     R"("I 41/A M D:1" 8; "I 41/A M D" 8; "I 41/A C D:1" 6; "I 41/A C D" 6)"},
    {"Trigonal", 173, 204, 143, 167,
     R"("P 3" 3; "P 31" 0; "P 32" 0; "R 3" 1; "R 3:R" 1; "P -3" 6; "R -3" 5; "R -3:R" 5; )"
     R"("P 3 1 2" 11; "P 3 2 1" 6; "P 31 1 2" 2; "P 31 2 1" 2; "P 32 1 2" 2; "P 32 2 1" 2; )"
     R"("R 3 2" 5; "R 3 2:R" 5; "P 3 M 1" 4; "P 3 1 M" 3; "P 3 C 1" 3; "P 3 1 C" 2; "R 3 M" 2; )"
     R"("R 3 M:R" 2; "R 3 C" 1; "R 3 C:R" 1; "P -3 1 M" 11; "P -3 1 C" 8; "P -3 M 1" 9; )"
     R"("P -3 C 1" 6; "R -3 M" 8; "R -3 M:R" 8; "R -3 C" 5; "R -3 C:R" 5)"},
    {"Hexagonal", 205, 231, 168, 194,
     R"("P 6" 3; "P 61" 0; "P 65" 0; "P 62" 2; "P 64" 2; "P 63" 2; "P -6" 11; "P 6/M" 11; )"
     R"("P 63/M" 8; "P 6 2 2" 13; "P 61 2 2" 2; "P 65 2 2" 2; "P 62 2 2" 10; "P 64 2 2" 10; )"
     R"("P 63 2 2" 8; "P 6 M M" 5; "P 6 C C" 3; "P 63 C M" 3; "P 63 M C" 3; "P -6 M 2" 14; )"
     R"("P -6 C 2" 11; "P -6 2 M" 11; "P -6 2 C" 8; "P 6/M M M" 17; "P 6/M C C" 12; )"
     R"("P 63/M C M" 11; "P 63/M M C" 11)"},
    {"Cubic", 232, 273, 195, 230,
     R"("P 2 3" 9; "F 2 3" 7; "I 2 3" 5; "P 21 3" 1; "I 21 3" 2; "P M -3" 11; "P N -3:1" 7; )"
     R"("P N -3" 7; "F M -3" 8; "F D -3:1" 6; "F D -3" 6; "I M -3" 7; "P A -3" 3; "I A -3" 4; )"
     R"("P 4 3 2" 10; "P 42 3 2" 12; "F 4 3 2" 9; "F 41 3 2" 7; "I 4 3 2" 9; "P 43 3 2" 4; )"
     R"("P 41 3 2" 4; "I 41 3 2" 8; "P -4 3 M" 9; "F -4 3 M" 8; "I -4 3 M" 7; "P -4 3 N" 8; )"
     R"("F -4 3 C" 7; "I -4 3 D" 4; "P M -3 M" 13; "P N -3 N:1" 8; "P N -3 N" 8; "P M -3 N" 11; )"
     R"("P N -3 M:1" 11; "P N -3 M" 11; "F M -3 M" 11; "F M -3 C" 9; "F D -3 M:1" 8; "F D -3 M" 8; )"
     R"("F D -3 C:1" 7; "F D -3 C" 7; "I M -3 M" 11; "I A -3 D" 7)"},
};

// One item of family::rows after parsing. The key has lost its quotes, so it compares directly
// with a right-trimmed hm.
struct key_count {
    std::string key;
    int count;
};

// Cuts the text at semicolons and each item at its closing quote. For "P -1" 8 that quote is at
// index 5, so the key is the 4 characters from index 1 and the count is read from " 8", whose
// blank std::stoi skips.
std::vector<key_count> listed_rows(const family& f) {
    std::vector<key_count> out;
    for (const std::string& item : split(f.rows, ';')) {
        const std::string t = trim(item);
        // The search starts at 1 because index 0 holds the opening quote. That is true only after
        // trim, since every item but the first begins with the blank that follows the semicolon.
        const std::size_t close = t.find('"', 1);
        out.push_back({t.substr(1, close - 1), std::stoi(t.substr(close + 1))});
    }
    return out;
}

// A fraction in lowest terms strictly between 0 and 1 with denominator 2, 3, 4, 6 or 8.
bool fraction_ok(const std::string& f) {
    // The length test refuses two-digit parts such as "1/12" before any digit is read. A last
    // character that is no digit gives a den outside the list below and fails there.
    if (f.size() != 3 || f[1] != '/' || f[0] < '1' || f[0] > '9') return false;
    const int num = f[0] - '0', den = f[2] - '0';
    // "2/4" fails because its gcd is 2, "4/3" because it is not below 1; "3/8" passes.
    return (den == 2 || den == 3 || den == 4 || den == 6 || den == 8) && num < den && std::gcd(num, den) == 1;
}

bool is_parameter(char c) { return c == 'x' || c == 'y' || c == 'z'; }

// One item of a triplet: "0", a fraction, a parameter alone, negated or doubled ("x", "-y",
// "2x"), or a parameter, possibly negated, plus a fraction ("x+1/2", "-y+1/4").
bool component_ok(const std::string& c) {
    if (c == "0" || fraction_ok(c)) return true;
    // The doubled form stands alone: "-2x" and "2x+1/2" reach the code below and fail there,
    // because the character looked at is '2' and not a parameter.
    if (c.size() == 2 && c[0] == '2' && is_parameter(c[1])) return true;
    // p is the index of the parameter letter. The size test on the next line keeps an empty item
    // and a lone "-" from being read past their end.
    std::size_t p = c.size() > 0 && c[0] == '-' ? 1 : 0;
    if (p >= c.size() || !is_parameter(c[p])) return false;
    ++p;
    // In "-y+1/4" the letter is at 1, p is now 2 and the fraction starts at 3. An offset is
    // accepted only with a plus sign, so "x-1/2" fails.
    return p == c.size() || (c[p] == '+' && fraction_ok(c.substr(p + 1)));
}

// Row r (1-based) with its texts trimmed.
struct row_view {
    std::string hm;
    // The count as stored, not clipped, so it can exceed entries.size() when the table holds a
    // number above wyckoff_max_special.
    int num_special;
    std::vector<std::string> entries;  // the first num_special entries
};

// r has to lie in 1 to 273, as it is turned into an index without a check; the loops over rows
// guard this themselves. Both texts are trimmed on the right only, so a leading blank still shows
// up as a mismatch.
row_view view(int r) {
    // Filling here lets a test run alone or in any order. Later calls leave the table as it is,
    // which SecondFillChangesNothing checks.
    zyml::set_wyckoff_info();
    const zyml::wyckoff_info_type& w = zyml::wyckoff_info[r - 1];
    row_view v{rtrim(w.hm), w.num_special, {}};
    // The second bound keeps the reads inside special_pos even when the stored count is wrong.
    for (int i = 0; i < w.num_special && i < zyml::wyckoff_max_special; ++i) v.entries.push_back(rtrim(w.special_pos[i]));
    return v;
}

TEST(WyckoffInfo, KeysAndCountsOfAllRows) {
    zyml::set_wyckoff_info();
    ASSERT_TRUE(zyml::wyckoff_info_loaded);
    // Fatal on purpose: view would index past the end of a shorter table.
    ASSERT_EQ(zyml::wyckoff_info.size(), 273u);
    int row = 0;
    for (const family& f : families) {
        EXPECT_EQ(row + 1, f.first_row) << f.name;
        for (const key_count& kc : listed_rows(f)) {
            ++row;
            // Stops before view(274) could read outside the table when the families list too many
            // items.
            ASSERT_LE(row, 273);
            EXPECT_EQ(view(row).hm, kc.key) << "row " << row;
            EXPECT_EQ(view(row).num_special, kc.count) << "row " << row << " " << kc.key;
        }
        // Together with the check of first_row this places a missing or extra item in its own
        // family: the two Triclinic items have to leave row at 2.
        EXPECT_EQ(row, f.last_row) << f.name;
    }
    EXPECT_EQ(row, 273);
}

TEST(WyckoffInfo, RowsPrintedInFull) {
    // Keyed by 1-based row. The triplets stand in letter order, position a first.
    const std::map<int, std::pair<std::string, std::vector<std::string>>> printed{
        {1, {"P 1", {}}},
        {2, {"P -1", {"0,0,0", "0,0,1/2", "0,1/2,0", "1/2,0,0", "1/2,1/2,0", "1/2,0,1/2", "0,1/2,1/2", "1/2,1/2,1/2"}}},
        {22, {"P 21/C", {"0,0,0", "1/2,0,0", "0,0,1/2", "1/2,0,1/2"}}},
        {23, {"P 21/N", {"0,0,0", "0,0,1/2", "1/2,0,1/2", "1/2,0,0"}}},
        {24, {"P 21/A", {"0,0,0", "1/2,0,1/2", "1/2,0,0", "0,0,1/2"}}},
        {59, {"P M M M", {"0,0,0", "1/2,0,0", "0,0,1/2", "1/2,0,1/2", "0,1/2,0", "1/2,1/2,0", "0,1/2,1/2",
                          "1/2,1/2,1/2", "x,0,0", "x,0,1/2", "x,1/2,0", "x,1/2,1/2", "0,y,0", "0,y,1/2",
                          "1/2,y,0", "1/2,y,1/2", "0,0,z", "0,1/2,z", "1/2,0,z", "1/2,1/2,z", "0,y,z",
                          "1/2,y,z", "x,0,z", "x,1/2,z", "x,y,0", "x,y,1/2"}}},
        {60, {"P N N N:1", {"0,0,0", "1/2,0,0", "0,0,1/2", "0,1/2,0", "1/4,1/4,1/4", "3/4,3/4,3/4", "x,0,0",
                            "x,0,1/2", "0,y,0", "1/2,y,0", "0,0,z", "0,1/2,z"}}},
        {61, {"P N N N", {"1/4,1/4,1/4", "3/4,1/4,1/4", "1/4,1/4,3/4", "1/4,3/4,1/4", "1/2,1/2,1/2", "0,0,0",
                          "x,1/4,1/4", "x,1/4,3/4", "1/4,y,1/4", "3/4,y,1/4", "1/4,1/4,z", "1/4,3/4,z"}}},
        {187, {"R 3 2", {"0,0,0", "0,0,1/2", "0,0,z", "x,0,0", "x,0,1/2"}}},
        {188, {"R 3 2:R", {"0,0,0", "1/2,1/2,1/2", "x,x,x", "0,y,-y", "1/2,y,-y"}}},
        {215, {"P 61 2 2", {"x,0,0", "x,2x,1/4"}}},
        {273, {"I A -3 D", {"0,0,0", "1/8,1/8,1/8", "1/8,0,1/4", "3/8,0,1/4", "x,x,x", "x,0,1/4", "1/8,y,-y+1/4"}}},
    };
    for (const auto& [r, expected] : printed) {
        const row_view v = view(r);
        EXPECT_EQ(v.hm, expected.first) << "row " << r;
        EXPECT_EQ(v.num_special, static_cast<int>(expected.second.size())) << "row " << r;
        // Vector equality checks the order too, which the counts cannot: rows 22 and 23 hold the
        // same four triplets and differ only in their sequence.
        EXPECT_EQ(v.entries, expected.second) << "row " << r;
    }
}

// Widths, blanks and the form of keys and triplets in every row.
TEST(WyckoffInfo, FormOfEveryRow) {
    zyml::set_wyckoff_info();
    std::set<std::string> keys;
    int zero_rows = 0, above_twenty = 0, twenty = 0;
    for (int r = 1; r <= 273; ++r) {
        const zyml::wyckoff_info_type& w = zyml::wyckoff_info[r - 1];
        SCOPED_TRACE("row " + std::to_string(r) + " " + w.hm);
        // Checked on the raw text, since trimming would hide a key with too little padding.
        EXPECT_EQ(w.hm.size(), 12u);
        EXPECT_TRUE(keys.insert(rtrim(w.hm)).second) << "repeated key";
        // Keys are trimmed on the right only when they are compared, so they have to start in the
        // first column.
        EXPECT_NE(w.hm[0], ' ');
        ASSERT_GE(w.num_special, 0);
        ASSERT_LE(w.num_special, 26);
        zero_rows += w.num_special == 0;
        above_twenty += w.num_special > 20;
        twenty += w.num_special == 20;
        // Runs over all 26 slots and not just the used ones, so that the slots behind num_special
        // are also shown to be blank and of full width.
        for (int i = 0; i < 26; ++i) {
            const std::string& e = w.special_pos[i];
            EXPECT_EQ(e.size(), 15u);
            if (i >= w.num_special) {
                EXPECT_EQ(trim(e), "");
                continue;
            }
            const std::string t = rtrim(e);
            // The slot is wider than any triplet needs: the longest form, such as "1/8,y,-y+1/4",
            // takes 12 of the 15 characters.
            EXPECT_LE(t.size(), 12u) << t;
            EXPECT_EQ(t.find(' '), std::string::npos) << t;
            const auto items = split(t, ',');
            ASSERT_EQ(items.size(), 3u) << t;
            for (const std::string& c : items) {
                EXPECT_TRUE(component_ok(c)) << t;
            }
        }
    }
    // These are the rows with count 0 in families: P 1, P 21, P C, C C, P 21 21 21, P C A 21, P N
    // A 21, P 41, P 43, P 31, P 32, P 61 and P 65.
    EXPECT_EQ(zero_rows, 13);
    EXPECT_EQ(above_twenty, 1);
    EXPECT_EQ(view(59).num_special, 26);
    EXPECT_EQ(twenty, 2);
    EXPECT_EQ(view(28).num_special, 20);
    EXPECT_EQ(view(28).hm, "P 2 2 2");
    // Makes sure the loop below meets its key; without a match it would check nothing and still
    // pass.
    EXPECT_EQ(keys.count("P 4/M M M"), 1u);
    for (int r = 1; r <= 273; ++r)
        if (view(r).hm == "P 4/M M M") {
            EXPECT_EQ(view(r).num_special, 20);
        }
}

// Origin choice 1 comes right before origin choice 2 of the same type, rhombohedral axes right
// after hexagonal axes, each pair with the same number of special positions.
TEST(WyckoffInfo, PartnerRowsStandTogether) {
    int origin_one = 0, rhombohedral = 0;
    for (int r = 1; r <= 273; ++r) {
        const row_view v = view(r);
        // The length guard matters because size() - 2 would wrap round for a key shorter than two
        // characters.
        const std::string suffix = v.hm.size() > 2 ? v.hm.substr(v.hm.size() - 2) : "";
        if (suffix == ":1") {
            ++origin_one;
            ASSERT_LT(r, 273);
            // Row 60, "P N N N:1", loses its last two characters and has to equal row 61, "P N N
            // N".
            EXPECT_EQ(view(r + 1).hm, v.hm.substr(0, v.hm.size() - 2)) << v.hm;
            EXPECT_EQ(view(r + 1).num_special, v.num_special) << v.hm;
        } else if (suffix == ":R") {
            ++rhombohedral;
            ASSERT_GT(r, 1);
            // Here the partner is the row before: "R 3 2:R" is row 188 and "R 3 2" row 187.
            EXPECT_EQ(view(r - 1).hm, v.hm.substr(0, v.hm.size() - 2)) << v.hm;
            EXPECT_EQ(view(r - 1).num_special, v.num_special) << v.hm;
        } else {
            EXPECT_EQ(v.hm.find(':'), std::string::npos) << v.hm;
        }
    }
    EXPECT_EQ(origin_one, 24);
    EXPECT_EQ(rhombohedral, 7);
}

// The filler runs once: a row changed after the first call keeps the change.
TEST(WyckoffInfo, SecondFillChangesNothing) {
    // The table is shared by the whole process, so it is empty here only if no earlier test has
    // filled it.
    if (!zyml::wyckoff_info_loaded) {
        EXPECT_TRUE(zyml::wyckoff_info.empty());
    }
    zyml::set_wyckoff_info();
    const zyml::wyckoff_info_type saved = zyml::wyckoff_info[1];
    // Index 1 is row 2, "P -1", whose true count is 8, so a second fill would show at once by
    // putting 8 back.
    zyml::wyckoff_info[1].num_special = 3;
    zyml::wyckoff_info[1].special_pos[0] = "changed        ";
    zyml::set_wyckoff_info();
    EXPECT_EQ(zyml::wyckoff_info[1].num_special, 3);
    EXPECT_EQ(zyml::wyckoff_info[1].special_pos[0], "changed        ");
    EXPECT_EQ(zyml::wyckoff_info.size(), 273u);
    // The row has to be restored, because the other tests read the same global table and would
    // fail on row 2.
    zyml::wyckoff_info[1] = saved;
    EXPECT_EQ(view(2).entries.front(), "0,0,0");
}

// A default record is the empty row.
TEST(WyckoffInfo, DefaultRecord) {
    const zyml::wyckoff_info_type w;
    // The defaults have the same widths as filled rows, 12 and 15 blanks, so slots that are never
    // assigned already have the form FormOfEveryRow asks for.
    EXPECT_EQ(w.hm, std::string(12, ' '));
    EXPECT_EQ(w.num_special, 0);
    for (const std::string& e : w.special_pos) EXPECT_EQ(e, std::string(15, ' '));
}

}  // namespace
