// The Shubnikov group table: fill and access, telling rows, column invariants,
// BNS order, the text forms of the symbols, Hall symbols and generator lists, and the
// generators packed as integers.
#include <gtest/gtest.h>

#include <zymbrel/foundation/globaldeps.hpp>
#include <zymbrel/groups/symbols.hpp>
#include <zymbrel/rational/rational.hpp>
#include <zymbrel/tables/shubnikov.hpp>
#include <zymbrel/tables/spgr_info.hpp>

#include <internal/tables/number_label.hpp>
#include <internal/tables/shubnikov_data.hpp>

#include "test_shubnikov_common.hpp"

#include <algorithm>
#include <cctype>
#include <climits>
#include <map>
#include <set>
#include <string>
#include <vector>

using namespace zyml;
using namespace shubtest;

namespace {

// Compares all seven text fields with those of a default-constructed record. std::string equality
// also compares lengths, so a record whose fields were empty would not match a blank one that
// carries padding.
bool is_blank_record(const shubnikov_info_type& r) {
    const shubnikov_info_type blank{};
    return r.bns_num == blank.bns_num && r.bns_symb == blank.bns_symb && r.og_num == blank.og_num &&
           r.og_symb == blank.og_symb && r.uni_symb == blank.uni_symb && r.mhall == blank.mhall &&
           r.generators == blank.generators;
}

// Takes its argument by value and folds that copy, so the caller's text stays as it is. The cast
// to unsigned char is needed because std::tolower has undefined behaviour for negative values
// other than EOF, and plain char may be signed.
std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// First row, in row order, whose column equals text (trailing blanks ignored); 0 if none.
int find_row(std::string shubnikov_info_type::*column, const std::string& text) {
    // The fill has to come first, because the loop below runs to the fixed row count and would
    // index a table not yet filled. Only the table side goes through rtrim; the text is matched as
    // given, with exact case. Rows count from 1, which leaves 0 free to mean that nothing matched.
    set_shubnikov_info();
    for (int k = 1; k <= shubnikov_group_count; ++k)
        if (rtrim(shubnikov_info[k - 1].*column) == text) return k;
    return 0;
}

}  // namespace

// ---------------------------------------------------------------------------
// Fill and access

TEST(ShubnikovTable, OutOfRangeGivesBlankRecordAndLeavesTableAsItWas) {
    // The state is recorded rather than assumed, since the table is shared by all tests in the
    // process and an earlier one may already have filled it. The test then holds in any order:
    // whatever the state was before the out-of-range calls, it must be the same after them.
    const bool was_loaded = shubnikov_info_loaded;
    const std::size_t was_size = shubnikov_info.size();
    // 0 and 1652 are the neighbours of the valid range 1 to 1651. INT_MIN is here because
    // computing num - 1 before the range check would overflow for it, and INT_MAX and 100000 lie
    // far beyond the end.
    for (int num : {0, -1, 1652, 100000, INT_MIN, INT_MAX}) {
        SCOPED_TRACE(num);
        const shubnikov_info_type r = get_shubnikov_info(num);
        EXPECT_TRUE(is_blank_record(r));
        // 195 is the sum of the seven column widths: 7 + 12 + 11 + 14 + 27 + 20 + 104. A blank
        // record therefore still has full-width fields, not empty strings.
        EXPECT_EQ(r.bns_num.size() + r.bns_symb.size() + r.og_num.size() + r.og_symb.size() +
                      r.uni_symb.size() + r.mhall.size() + r.generators.size(),
                  195u);
        EXPECT_TRUE(is_blank_record(shubnikov_info_row(num)));
        EXPECT_EQ(litvin2it_row(num), 0);
    }
    EXPECT_EQ(shubnikov_info_loaded, was_loaded);
    EXPECT_EQ(shubnikov_info.size(), was_size);
}

// Pins both the fill on first access and the padding. Each expected text is filled up to the width
// of its column: "P1.1" with 23 blanks makes 27, "P 1" with 17 makes 20, and "x,y,z,1" with 97
// makes 104. Comparing without rtrim is deliberate here, as a lost or extra blank must show.
TEST(ShubnikovTable, FirstRowFillsTheTableWithPaddedFields) {
    const shubnikov_info_type r = get_shubnikov_info(1);
    EXPECT_TRUE(shubnikov_info_loaded);
    ASSERT_EQ(shubnikov_info.size(), 1651u);
    EXPECT_EQ(r.bns_num, "1.1    ");
    EXPECT_EQ(r.bns_symb, "P1          ");
    EXPECT_EQ(r.og_num, "1.1.1      ");
    EXPECT_EQ(r.og_symb, "P1            ");
    EXPECT_EQ(r.uni_symb, "P1.1" + std::string(23, ' '));
    EXPECT_EQ(r.mhall, "P 1" + std::string(17, ' '));
    EXPECT_EQ(r.generators, "x,y,z,1" + std::string(97, ' '));

    // The copy shares nothing with the table.
    shubnikov_info_type copy = get_shubnikov_info(2);
    // Overwrites a field of the returned record for row 2 and then reads the table entry itself,
    // at index 1. If the access function handed out something tied to the table, the changed text
    // would appear there.
    copy.bns_symb = "changed";
    EXPECT_EQ(rtrim(shubnikov_info[1].bns_symb), "P11'");
}

TEST(ShubnikovTable, LaterFillsChangeNothing) {
    set_shubnikov_info();
    // The marker is padded to 12 characters, so the field keeps its width while it holds the wrong
    // text. It must be put back before the test ends because the table is global.
    shubnikov_info[0].bns_symb = "marker      ";  // a refill would restore it
    // The address of the first element is kept to detect a rebuild of the storage; the marker
    // alone detects a rewrite in place. Together they show that a second fill returns without
    // touching anything.
    const shubnikov_info_type* data = shubnikov_info.data();
    set_shubnikov_info();
    EXPECT_TRUE(shubnikov_info_loaded);
    EXPECT_EQ(shubnikov_info.data(), data);
    EXPECT_EQ(shubnikov_info[0].bns_symb, "marker      ");
    // Restores row 1 for the tests that run later in the same process. The checks above use EXPECT
    // rather than ASSERT, so this line is reached even when one of them fails.
    shubnikov_info[0].bns_symb = "P1          ";
}

TEST(ShubnikovTable, RangeCheckedAccessAgreesWithTheTable) {
    set_shubnikov_info();
    for (int k : {1, 13, 830, 1651}) {
        SCOPED_TRACE(k);
        // Compares addresses, not contents: the checked accessor must return a reference to the
        // table's own element, so no record is copied. Row 13 is a useful case for the next check
        // too, since the BNS order map gives 23 there and not 13.
        EXPECT_EQ(&shubnikov_info_row(k), &shubnikov_info[k - 1]);
        EXPECT_EQ(litvin2it_row(k), litvin2it[k - 1]);
    }
}

// ---------------------------------------------------------------------------
// Telling rows

struct telling_row {
    // Row numbers count from 1 and equal the last part of the OG number, as in row 13 with
    // "3.6.13". The texts below are written without padding, so the test trims the stored fields
    // before comparing.
    int row;
    const char* bns_num;
    const char* bns_symb;
    const char* og_num;
    const char* og_symb;
    const char* uni_symb;
    const char* mhall;
    const char* generators;
};

TEST(ShubnikovTable, TellingRows) {
    // The rows are picked so that a shifted or swapped column shows up. Rows 13 and 23, for
    // instance, both contain "P_C2", once as an OG symbol and once as a BNS symbol. Row 139 has a
    // Hall symbol that departs from the general rule, row 235 has the longest generator list, and
    // row 1651 is the last of the table.
    const telling_row cases[] = {
        {1, "1.1", "P1", "1.1.1", "P1", "P1.1", "P 1", "x,y,z,1"},
        {2, "1.2", "P11'", "1.2.2", "P11'", "P1.1'", "P 1'", "x,y,z,-1"},
        {3, "1.3", "P_S1", "1.3.3", "P_2s1", "P1.1'_c[P1]", "P 1 1'c", "x,y,z+1/2,-1"},
        {6, "2.6", "P-1'", "2.3.6", "P-1'", "P-1'", "P -1'", "-x,-y,-z,-1"},
        {13, "5.17", "C_a2", "3.6.13", "P_C2", "C2.1'_a[P2]", "C 2y 1'a",
         "x+1/2,y+1/2,z,1;-x,y,-z,1;x+1/2,y,z,-1"},
        {23, "3.6", "P_C2", "5.5.23", "C_P2", "P2.1'_C[C2]", "P 2y 1'C", "-x,y,-z,1;x+1/2,y+1/2,z,-1"},
        {51, "10.44", "P2'/m", "10.3.51", "P2'/m", "P2'/m", "P 2y' -1'", "-x,y,-z,-1;x,-y,z,1"},
        {104, "22.48", "F_S222", "16.6.104", "P_I222", "F222.1'_I[P222]", "F 2 2 1'n",
         "x+1/2,y+1/2,z,1;x+1/2,y,z+1/2,1;x,-y,-z,1;-x,y,-z,1;-x,-y,z,1;x+1/2,y+1/2,z+1/2,-1"},
        {139, "24.56", "I_c2_12_12_1", "21.11.139", "C_I2'22'", "I2_12_12_1.1'_c[C222]", "I 2ac 2ab 1'c",
         "x+1/2,y+1/2,z+1/2,1;x,-y,-z+1/2,1;-x+1/2,y,-z,1;-x,-y+1/2,z,1;x,y,z+1/2,-1"},
        {153, "19.30", "P_I2_12_12_1", "24.4.153", "I_P2_12_12_1", "P2_12_12_1.1'_I[I2_12_12_1]",
         "P 2ac 2ab 1'I", "x+1/2,-y+1/2,-z,1;-x,y+1/2,-z+1/2,1;-x+1/2,-y,z+1/2,1;x+1/2,y+1/2,z+1/2,-1"},
        {235, "43.228", "F_Sdd2", "34.5.235", "P_Inn2", "Fdd2.1'_I[Pnn2]", "F 2 -2d 1'n",
         "x+1/2,y+1/2,z,1;x+1/2,y,z+1/2,1;-x+1/4,y+1/4,z+1/4,1;x+1/4,-y+1/4,z+1/4,1;-x,-y,z,1;"
         "x+1/2,y+1/2,z+1/2,-1"},
        {243, "36.177", "C_cmc2_1", "35.8.243", "C_2cm'm2'", "Cmc2_1.1'_c[Cmm2]", "C 2c -2 1'c",
         "x+1/2,y+1/2,z,1;-x,y,z,1;x,-y,z+1/2,1;-x,-y,z+1/2,1;x,y,z+1/2,-1"},
        {398, "63.467", "C_amcm", "51.12.398", "P_Amma", "Cmcm.1'_a[Pmcm]", "-C 2c 2 1'a",
         "x+1/2,y+1/2,z,1;-x,y,z,1;x,-y,z+1/2,1;x,y,-z+1/2,1;x+1/2,y,z,-1"},
        {427, "52.314", "P_anna", "53.13.427", "P_2bm'na'", "Pnna.1'_a[Pncm]", "-P 2a 2bc 1'a",
         "-x,y+1/2,z+1/2,1;x+1/2,-y+1/2,z+1/2,1;x+1/2,y,-z,1;x+1/2,y,z,-1"},
        {665, "75.5", "P_C4", "75.5.665", "P_P4", "P4.1'_C[rP4]", "P 4 1'C", "-y,x,z,1;x+1/2,y+1/2,z,-1"},
        {830, "107.232", "I_c4mm", "99.8.830", "P_I4mm", "I4mm.1'_c[rP4mm]", "I 4 -2 1'c",
         "x+1/2,y+1/2,z+1/2,1;-y,x,z,1;-x,y,z,1;y,x,z,1;x,y,z+1/2,-1"},
        {1177, "138.526", "P4_2'/n'cm'", "138.8.1177", "P4_2'/n'cm'", "P4_2'/n'cm'", "P 4ac' 2ac' -1'",
         "-y+1/2,x,z+1/2,-1;x+1/2,y+1/2,-z,-1;-x+1/2,y,z+1/2,1;y,x,z,-1"},
        {1242, "146.12", "R_I3", "146.3.1242", "R_R3", "R3.1'_c[R3]", "R 3 1'I",
         "x+2/3,y+1/3,z+1/3,1;-y,x-y,z,1;x,y,z+1/2,-1"},
        {1388, "178.157", "P6_1'2'2", "178.3.1388", "P6_1'2'2", "P6_1'2'2", "P 61' 2 (0 0 -1)",
         "x-y,x,z+1/6,-1;-x,-x+y,-z+2/3,-1;-y,-x,-z+5/6,1"},
        {1402, "181.178", "P_c6_422", "180.7.1402", "P_2c6_2'22'", "P6_422.1'_c[P6_222]", "P 64 2c 1'c (0 0 -1)",
         "x-y,x,z+2/3,1;-x,-x+y,-z+2/3,1;-y,-x,-z+1/3,1;x,y,z+1/2,-1"},
        {1599, "225.121", "F_Sm-3m", "221.6.1599", "P_Fm-3m", "Fm-3m.1'_I[Pm-3m]", "-F 4 2 3 1'n",
         "x+1/2,y+1/2,z,1;x,y,-z,1;-z,-x,-y,1;y,x,z,1;x+1/2,y+1/2,z+1/2,-1"},
        {1651, "230.149", "Ia'-3'd'", "230.5.1651", "Ia'-3'd'", "Ia'-3'd'", "I 4bd 2c 3 -1'",
         "x+1/2,y+1/2,z+1/2,1;x,y+1/2,-z,-1;-z,-x,-y,-1;y+1/4,x+1/4,z+1/4,-1"},
    };
    for (const telling_row& c : cases) {
        SCOPED_TRACE(c.row);
        const shubnikov_info_type r = get_shubnikov_info(c.row);
        EXPECT_EQ(rtrim(r.bns_num), c.bns_num);
        EXPECT_EQ(rtrim(r.bns_symb), c.bns_symb);
        EXPECT_EQ(rtrim(r.og_num), c.og_num);
        EXPECT_EQ(rtrim(r.og_symb), c.og_symb);
        EXPECT_EQ(rtrim(r.uni_symb), c.uni_symb);
        EXPECT_EQ(rtrim(r.mhall), c.mhall);
        EXPECT_EQ(rtrim(r.generators), c.generators);
    }
}

TEST(ShubnikovTable, FirstGroupOfEachCrystalFamilyAndStandardSymbols) {
    const struct {
        const char* bns_num;
        const char* bns_symb;
        const char* og_num;
    } cases[] = {{"3.1", "P2", "3.1.8"},         {"16.1", "P222", "16.1.99"},     {"75.1", "P4", "75.1.661"},
                 {"143.1", "P3", "143.1.1231"}, {"195.1", "P23", "195.1.1503"}, {"230.149", "Ia'-3'd'", "230.5.1651"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bns_num);
        const int k = find_row(&shubnikov_info_type::bns_num, c.bns_num);
        // An ASSERT, because find_row returns 0 for a missing number and row(k) below needs a row
        // counted from 1. The rows are looked up by BNS number, so this also ties each number to
        // its symbol and OG number.
        ASSERT_GT(k, 0);
        EXPECT_EQ(row(k).bns_symb, c.bns_symb);
        EXPECT_EQ(row(k).og_num, c.og_num);
    }
    // Five groups keep the older glide letters.
    EXPECT_EQ(standard_symbol(39), "Abm2");
    EXPECT_EQ(standard_symbol(41), "Aba2");
    EXPECT_EQ(standard_symbol(64), "Cmca");
    EXPECT_EQ(standard_symbol(67), "Cmma");
    EXPECT_EQ(standard_symbol(68), "Ccca");
}

TEST(ShubnikovTable, LookupsAreExactAndCaseSensitive) {
    // "P_cc" and "P_Cc" differ only in the case of the subscript and name different groups, at
    // rows 31 and 48. Folding the case in a lookup would return row 31 for both. The column
    // matters just as much: "P_C2" is row 23 as a BNS symbol but row 13 as an OG symbol.
    EXPECT_EQ(find_row(&shubnikov_info_type::bns_symb, "P_cc"), 31);
    EXPECT_EQ(find_row(&shubnikov_info_type::bns_symb, "P_Cc"), 48);
    EXPECT_EQ(row(31).bns_num, "7.28");
    EXPECT_EQ(row(48).bns_num, "7.30");
    EXPECT_EQ(find_row(&shubnikov_info_type::bns_symb, "P_C2"), 23);
    EXPECT_EQ(find_row(&shubnikov_info_type::og_symb, "P_C2"), 13);
    EXPECT_EQ(find_row(&shubnikov_info_type::uni_symb, "Pnna.1'_a[Pncm]"), 427);
    EXPECT_EQ(find_row(&shubnikov_info_type::bns_symb, "p_cc"), 0);
    EXPECT_EQ(find_row(&shubnikov_info_type::bns_symb, "P21"), 0);  // screw axis needs its "_"
    // A text that merely begins with a valid symbol must not match, so the comparison has to cover
    // the whole trimmed field.
    EXPECT_EQ(find_row(&shubnikov_info_type::uni_symb, "Pnna.1'_a[Pncm] x"), 0);
}

// ---------------------------------------------------------------------------
// Column invariants

TEST(ShubnikovTable, WidthsAreReachedByTheExpectedRowsOnly) {
    const struct {
        // A pointer to member lets one loop examine every column of row_view. The width is the
        // longest text the column may hold, and the rows that reach it are counted, so a width
        // that is larger than needed would fail as well as one that is too small.
        std::string row_view::*column;
        std::size_t width;
        std::vector<int> full_rows;  // empty: only the count is checked
        int full_count;
    } cases[] = {
        {&row_view::bns_num, 7, {}, 623},
        {&row_view::bns_symb, 12, {118, 120, 121, 127, 139, 151, 152, 153}, 8},
        {&row_view::og_num, 11, {}, 56},
        {&row_view::og_symb, 14, {154}, 1},
        {&row_view::uni_symb, 27, {153}, 1},
        {&row_view::mhall, 20, {1262, 1402}, 2},
        {&row_view::generators, 104, {235}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        std::vector<int> full;
        for (const row_view& r : rows()) {
            EXPECT_LE((r.*c.column).size(), c.width) << r.row;
            // Texts in row_view are measured without their padding; otherwise every row would
            // reach the width. Rows are visited in order, so the collected list is ascending and
            // can be compared directly with the literal list.
            if ((r.*c.column).size() == c.width) full.push_back(r.row);
        }
        EXPECT_EQ(static_cast<int>(full.size()), c.full_count);
        if (!c.full_rows.empty()) { EXPECT_EQ(full, c.full_rows); }
    }
    // The stored fields are padded to exactly their widths.
    for (int k = 1; k <= shubnikov_group_count; ++k) {
        const shubnikov_info_type& r = shubnikov_info_row(k);
        ASSERT_EQ(r.bns_num.size() + r.bns_symb.size() + r.og_num.size() + r.og_symb.size() + r.uni_symb.size() +
                      r.mhall.size() + r.generators.size(),
                  195u)
            << k;
    }
    // The first 7-character BNS number and 11-character OG number.
    for (const row_view& r : rows())
        if (r.bns_num.size() == 7) {
            // "107.232" is the first number with three digits on both sides of the point. It sits
            // at row 830 because rows follow the OG order, where this group is 99.8.830. The loop
            // breaks after the first hit, so later seven-character numbers are not looked at.
            EXPECT_EQ(r.row, 830);
            break;
        }
    for (const row_view& r : rows())
        if (r.og_num.size() == 11) {
            // Eleven characters is the most an OG number can need: three digits for the family,
            // two for the place within it, four for the row, and two points. The first row where
            // all three parts are that long is 1008.
            EXPECT_EQ(r.og_num, "123.10.1008");
            break;
        }
}

TEST(ShubnikovTable, ColumnsAreUniqueWithCasePairsOnlyInBnsAndHall) {
    const struct {
        std::string row_view::*column;
        const char* name;
        int case_pairs;
    } cases[] = {{&row_view::bns_num, "bns_num", 0},   {&row_view::bns_symb, "bns_symb", 130},
                 {&row_view::og_num, "og_num", 0},     {&row_view::og_symb, "og_symb", 0},
                 {&row_view::uni_symb, "uni_symb", 0}, {&row_view::mhall, "mhall", 130},
                 {&row_view::generators, "generators", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Two containers answer two questions. The set finds exact repeats, which no column may
        // have. The map counts texts after folding to lower case, so "P_cc" and "P_Cc" both land
        // on "p_cc" and give a count of 2, which is one case pair. A count of 3 would break the
        // rule that such texts come at most in twos.
        std::set<std::string> exact;
        std::map<std::string, int> folded;
        for (const row_view& r : rows()) {
            EXPECT_TRUE(exact.insert(r.*c.column).second) << "repeated in row " << r.row;
            ++folded[lower(r.*c.column)];
        }
        int pairs = 0;
        for (const auto& [text, count] : folded) {
            EXPECT_LE(count, 2) << text;
            if (count == 2) ++pairs;
        }
        EXPECT_EQ(pairs, c.case_pairs);
    }
}

TEST(ShubnikovTable, BlanksAndCharacters) {
    // The characters a Hall symbol may use, with the blank among them because its words are
    // separated by blanks. That is also why the Hall column is left out of the loop that forbids
    // blanks inside a text and is only required to have no doubled ones.
    const std::string hall_chars = " -'()\"0123456ABCFIPRabcdnuvwy";
    for (const row_view& r : rows()) {
        SCOPED_TRACE(r.row);
        for (const std::string* v :
             {&r.bns_num, &r.bns_symb, &r.og_num, &r.og_symb, &r.uni_symb, &r.mhall, &r.generators}) {
            // Has to stop the test on an empty text, since the next line looks at the first
            // character. A leading blank would mean that a field was shifted within its column.
            ASSERT_FALSE(v->empty());
            EXPECT_NE((*v)[0], ' ');
            for (char ch : *v) EXPECT_TRUE(ch >= ' ' && ch <= '~');
        }
        for (const std::string* v : {&r.bns_num, &r.bns_symb, &r.og_num, &r.og_symb, &r.uni_symb, &r.generators})
            EXPECT_EQ(v->find(' '), std::string::npos);
        EXPECT_EQ(r.mhall.find("  "), std::string::npos);
        EXPECT_EQ(r.mhall.find_first_not_of(hall_chars), std::string::npos) << r.mhall;
    }
}

// ---------------------------------------------------------------------------
// Order and numbers

TEST(ShubnikovTable, OgOrderFamiliesAndTypeCounts) {
    std::map<int, int> type_count;
    std::map<int, int> family_size;
    // Starting from family 0 sends row 1 into the else branch below, where the family must be
    // exactly one higher and its members must restart at 1. The same branch serves each later
    // change of family, so neither a gap nor a repeat can pass.
    int previous_n = 0, previous_m = 0;
    for (const row_view& r : rows()) {
        SCOPED_TRACE(r.row);
        // Rebuilds the text from the parsed numbers, which also rules out leading zeros and stray
        // characters. The third part is the row itself: row 427 has to read "53.13.427".
        EXPECT_EQ(r.og_num, std::to_string(r.og_n) + "." + std::to_string(r.og_m) + "." + std::to_string(r.row));
        EXPECT_EQ(r.og_k, r.row);
        if (r.og_n == previous_n) {
            EXPECT_EQ(r.og_m, previous_m + 1);
        } else {
            EXPECT_EQ(r.og_n, previous_n + 1);
            EXPECT_EQ(r.og_m, 1);
        }
        previous_n = r.og_n;
        previous_m = r.og_m;
        ++type_count[r.type];
        ++family_size[r.og_n];
        // m = 1 type 1, m = 2 type 2, then type 3, then type 4.
        if (r.og_m <= 2) { EXPECT_EQ(r.type, r.og_m); }
        else { EXPECT_GE(r.type, 3); }
        if (r.og_m > 1) {
            // The row before belongs to the same family whenever the member number is above 1,
            // given the numbering checked above; the comparison of families keeps the type check
            // meaningful even if that numbering has failed. Types may repeat or rise within a
            // family but not fall.
            const row_view& before = row(r.row - 1);
            if (before.og_n == r.og_n) { EXPECT_LE(before.type, r.type); }
        }
        // For types 1 to 3 the two notations agree in both symbol and family. They part only for
        // type 4, where row 830 is 107.232 in BNS but 99.8.830 in OG, and where the symbols differ
        // even if the family happens to be the same.
        if (r.type <= 3) {
            EXPECT_EQ(r.og_symb, r.bns_symb);
            EXPECT_EQ(r.og_n, r.bns_n);
        } else {
            EXPECT_NE(r.og_symb, r.bns_symb);
        }
    }
    EXPECT_EQ(previous_n, 230);
    // The four counts add up to the 1651 rows: 230 + 230 + 674 + 517. Every family has one group
    // of type 1 and one of type 2, hence the two equal numbers.
    EXPECT_EQ(type_count, (std::map<int, int>{{1, 230}, {2, 230}, {3, 674}, {4, 517}}));
    int largest = 0;
    std::vector<int> largest_at;
    for (const auto& [n, size] : family_size) {
        EXPECT_GE(size, 2) << n;
        EXPECT_LE(size, 19) << n;
        // A strictly larger family discards the earlier list, while an equal one is added to it.
        // The map is walked by ascending family number, so ties are collected in ascending order,
        // as the expected list needs.
        if (size > largest) largest_at.clear();
        largest = std::max(largest, size);
        if (size == largest) largest_at.push_back(n);
    }
    EXPECT_EQ(largest_at, (std::vector<int>{51, 65, 123}));
    int same_n = 0;
    for (const row_view& r : rows())
        if (r.type == 4 && r.og_n == r.bns_n) ++same_n;
    EXPECT_EQ(same_n, 100);
}

TEST(Litvin2it, IsTheRowOrderOfBnsNumbers) {
    // A permutation of the rows with 338 fixed points.
    std::vector<int> seen(shubnikov_group_count + 1, 0);
    int fixed = 0;
    for (int b = 1; b <= shubnikov_group_count; ++b) {
        const int k = litvin2it[b - 1];
        ASSERT_GE(k, 1);
        ASSERT_LE(k, shubnikov_group_count);
        // The post-increment yields the count before this visit, so it must be 0 each time. With
        // 1651 entries, all within 1 to 1651 and none repeated, every row must occur exactly once,
        // which makes the map a permutation.
        EXPECT_EQ(seen[k]++, 0) << k;
        if (k == b) ++fixed;
    }
    EXPECT_EQ(fixed, 338);

    // Walking b, the BNS numbers rise strictly by (n, m), and b = m + the offset of the
    // crystal family of n; m runs 1, 2, ... through each family and ends at the known values.
    const int offset[] = {0, 7, 98, 660, 1230, 1502};
    const int last_m[] = {7, 91, 562, 570, 272, 149};
    int previous_n = 0, previous_m = 0;
    for (int b = 1; b <= shubnikov_group_count; ++b) {
        const row_view& r = row(litvin2it[b - 1]);
        SCOPED_TRACE(r.bns_num);
        const int family = crystal_family(r.bns_n);
        EXPECT_EQ(r.bns_m + offset[family], b);
        EXPECT_EQ(r.bns_num, std::to_string(r.bns_n) + "." + std::to_string(r.bns_m));
        EXPECT_TRUE(r.bns_n > previous_n || (r.bns_n == previous_n && r.bns_m > previous_m));
        // The test for the last position must come first: there, litvin2it[b] would lie past the
        // end. Elsewhere index b is the next position, because the array counts from 0 while b
        // counts from 1. A change of crystal family there marks the end of the current one.
        if (b == shubnikov_group_count || crystal_family(row(litvin2it[b]).bns_n) != family) {
            EXPECT_EQ(r.bns_m, last_m[family]);
        }
        // Within one n: type 1, type 2, then type 3, then type 4.
        if (r.bns_n != previous_n) { EXPECT_EQ(r.type, 1); }
        else { EXPECT_GE(r.type, row(litvin2it[b - 2]).type); }
        if (r.type == 2) { EXPECT_EQ(row(litvin2it[b - 2]).type, 1); }
        previous_n = r.bns_n;
        previous_m = r.bns_m;
    }

    // Shows where the two orders part. Row 23 is 3.6 and comes at position 6 + 7 = 13, while row
    // 13 is 5.17 and moves to 17 + 7 = 24. The rows between them shift only within the gap left by
    // that exchange.
    const std::vector<int> first24 = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 23, 15, 16, 17, 18, 14, 24, 19, 20, 21, 22, 13};
    for (int b = 1; b <= 24; ++b) EXPECT_EQ(litvin2it[b - 1], first24[b - 1]) << b;
    EXPECT_EQ(litvin2it[24], 25);
    EXPECT_EQ(litvin2it[29], 42);
    for (int b = 1647; b <= 1651; ++b) EXPECT_EQ(litvin2it[b - 1], b);
}

// ---------------------------------------------------------------------------
// Symbols

namespace {

// std::remove only moves the kept characters to the front and returns the new end; the erase is
// what shortens the string. Both are needed, or leftover characters would stay at the tail.
std::string strip_primes(std::string s) {
    s.erase(std::remove(s.begin(), s.end(), '\''), s.end());
    return s;
}

struct type4_form {
    const char* bns_form;
    char uni_letter;
    const char* hall_word;
    // The last generator of each group with this form: a translation combined with time inversion,
    // which is why its fourth field is -1.
    const char* anti_item;
    int rows;
    // How many rows show each OG lattice form. The numbers add up to the row count of the form, as
    // 24 + 6 + 2 = 32 does for "P_a".
    std::map<std::string, int> og_forms;
};

const std::vector<type4_form>& type4_forms() {
    // Built once on the first call and constant afterwards, so the references that form_of returns
    // stay valid until the program ends. The row counts of all the forms add up to the 517 groups
    // of type 4.
    static const std::vector<type4_form> forms = {
        {"P_a", 'a', "1'a", "x+1/2,y,z,-1", 32, {{"P_2a", 24}, {"P_2b", 6}, {"P_2c", 2}}},
        {"P_b", 'b', "1'b", "x,y+1/2,z,-1", 25, {{"P_2a", 2}, {"P_2b", 20}, {"P_2c", 3}}},
        {"P_c", 'c', "1'c", "x,y,z+1/2,-1", 124, {{"P_2a", 2}, {"P_2b", 3}, {"P_2c", 119}}},
        {"P_A", 'A', "1'A", "x,y+1/2,z+1/2,-1", 23, {{"A_P", 10}, {"C_P", 13}}},
        {"P_B", 'B', "1'B", "x+1/2,y,z+1/2,-1", 18, {{"A_P", 6}, {"C_P", 12}}},
        {"P_C", 'C', "1'C", "x+1/2,y+1/2,z,-1", 87, {{"C_P", 38}, {"P_P", 49}}},
        {"P_I", 'I', "1'I", "x+1/2,y+1/2,z+1/2,-1", 94, {{"I_P", 94}}},
        {"P_S", 'c', "1'c", "x,y,z+1/2,-1", 2, {{"P_2s", 2}}},
        {"A_a", 'a', "1'a", "x+1/2,y,z,-1", 4, {{"A_2a", 4}}},
        {"A_b", 'b', "1'b", "x,y,z+1/2,-1", 4, {{"P_A", 4}}},
        {"A_B", 'B', "1'B", "x+1/2,y+1/2,z,-1", 4, {{"F_A", 4}}},
        {"C_a", 'a', "1'a", "x+1/2,y,z,-1", 16, {{"P_A", 2}, {"P_C", 14}}},
        {"C_c", 'c', "1'c", "x,y,z+1/2,-1", 16, {{"C_2c", 16}}},
        {"C_A", 'A', "1'A", "x,y+1/2,z+1/2,-1", 11, {{"F_C", 11}}},
        {"I_a", 'a', "1'a", "x+1/2,y,z,-1", 3, {{"A_I", 3}}},
        {"I_b", 'b', "1'b", "x,y+1/2,z,-1", 3, {{"A_I", 1}, {"C_I", 2}}},
        {"I_c", 'c', "1'c", "x,y,z+1/2,-1", 28, {{"C_I", 9}, {"P_I", 19}}},
        {"F_S", 'I', "1'n", "x+1/2,y+1/2,z+1/2,-1", 16, {{"P_I", 5}, {"P_F", 11}}},
        {"R_I", 'c', "1'I", "x,y,z+1/2,-1", 7, {{"R_R", 7}}},
    };
    return forms;
}

const type4_form& form_of(const row_view& r) {
    for (const type4_form& f : type4_forms())
        if (bns_form(r) == f.bns_form) return f;
    // ADD_FAILURE records the failure and carries on, which suits a function that returns a value;
    // the fatal assertions work only in functions returning void. The first form is returned
    // merely so that the reference is valid, and the checks that use it afterwards may then fail
    // as well.
    ADD_FAILURE() << "unknown type-4 form " << r.bns_symb;
    return type4_forms().front();
}

// "P_2c" or "C_P": the lattice letter, "_" and the OG subscript of a type-4 OG symbol.
std::string og_form(const std::string& og) {
    // A "2" right after the underscore means that a letter follows it in the subscript, so four
    // characters are taken: "P_2bm'na'" gives "P_2b". Otherwise the subscript is a single letter
    // and "C_I2'22'" gives "C_I". The length test guards the look at the third character.
    return og.substr(0, og.size() > 2 && og[2] == '2' ? 4 : 3);
}

// The OG symbol without primes and without its subscript.
std::string og_skeleton(const std::string& og) {
    // Keeps the lattice letter and whatever follows the subscript. For "P_2bm'na'" that is "P" and
    // "mna", giving "Pmna", the standard symbol of OG family 53.
    const std::string form = og_form(og);
    return form.substr(0, 1) + strip_primes(og.substr(form.size()));
}

// The BNS symbol without primes, the type-2 ending and the type-4 subscript.
std::string bns_skeleton(const row_view& r) {
    // Each type hides the standard symbol differently. Type 2 ends in "1'", so two characters go
    // and "P11'" becomes "P1". Type 3 only adds primes, so "P2'/m" becomes "P2/m". Type 4 has an
    // underscore and one letter after the lattice letter, so "F_S222" becomes "F222".
    switch (r.type) {
    case 1: return r.bns_symb;
    case 2: return r.bns_symb.substr(0, r.bns_symb.size() - 2);
    case 3: return strip_primes(r.bns_symb);
    default: return r.bns_symb.substr(0, 1) + r.bns_symb.substr(3);
    }
}

}  // namespace

TEST(ShubnikovSymbols, BnsAndUnifiedSymbolsFollowTheStandardSymbol) {
    for (const row_view& r : rows()) {
        SCOPED_TRACE(r.row);
        const std::string& standard = standard_symbol(r.bns_n);
        EXPECT_EQ(bns_skeleton(r), standard);
        switch (r.type) {
        case 1: EXPECT_EQ(r.uni_symb, standard + ".1"); break;
        case 2:
            EXPECT_EQ(r.bns_symb, standard + "1'");
            EXPECT_EQ(r.uni_symb, standard + ".1'");
            break;
        case 3:
            EXPECT_NE(r.bns_symb, standard);
            EXPECT_EQ(r.uni_symb, r.bns_symb);
            // A proper threefold rotation can't carry a prime, because its cube would be time
            // inversion alone and the group would then be of type 2. The text "3'" is still
            // allowed after "-", where it belongs to a rotoinversion as in "Ia'-3'd'", and after
            // "_", where the 3 is a screw subscript. The search resumes one character on to reach
            // every occurrence.
            for (std::size_t p = r.bns_symb.find("3'"); p != std::string::npos; p = r.bns_symb.find("3'", p + 1))
                EXPECT_TRUE(r.bns_symb[p - 1] == '-' || r.bns_symb[p - 1] == '_');  // no primed proper 3
            break;
        default:
            EXPECT_EQ(r.bns_symb[1], '_');
            EXPECT_EQ(r.bns_symb.find('\''), std::string::npos);
            // For row 1402 this builds "P6_422.1'_c[", which must open the unified symbol
            // "P6_422.1'_c[P6_222]". What stands between the brackets is checked in a separate
            // test.
            const std::string head = standard + ".1'_" + form_of(r).uni_letter + "[";
            EXPECT_EQ(r.uni_symb.substr(0, head.size()), head);
            EXPECT_EQ(r.uni_symb.back(), ']');
            // The one point belongs to the part before the bracket, so the bracketed group must be
            // written without a ".1" ending of its own.
            EXPECT_EQ(std::count(r.uni_symb.begin(), r.uni_symb.end(), '.'), 1);
        }
    }
}

TEST(ShubnikovSymbols, Type4FormsWithTheirOgForms) {
    std::map<std::string, int> count;
    std::map<std::string, std::map<std::string, int>> og_forms;
    for (const row_view& r : rows()) {
        if (r.type != 4) continue;
        SCOPED_TRACE(r.row);
        ++count[bns_form(r)];
        ++og_forms[bns_form(r)][og_form(r.og_symb)];
        // The OG symbol is the standard symbol of the OG family with primes and a subscript.
        EXPECT_EQ(og_skeleton(r.og_symb), standard_symbol(r.og_n));
        EXPECT_EQ(r.og_symb[1], '_');
    }
    for (const type4_form& f : type4_forms()) {
        SCOPED_TRACE(f.bns_form);
        EXPECT_EQ(count[f.bns_form], f.rows);
        EXPECT_EQ(og_forms[f.bns_form], f.og_forms);
    }
    // Catches forms that the list does not have. Looking up a listed form that never occurred
    // would add it to the map with a count of 0, but that already fails the check of its row
    // count, so equal sizes leave no room for an unlisted form.
    EXPECT_EQ(count.size(), type4_forms().size());
    // Tetragonal OG "P_P" and "P_I" groups.
    for (const row_view& r : rows())
        if (r.type == 4 && (og_form(r.og_symb) == "P_P" || (bns_form(r) == "I_c" && og_form(r.og_symb) == "P_I"))) {
            EXPECT_EQ(crystal_family(r.bns_n), 3) << r.row;
        }
}

TEST(ShubnikovSymbols, UnifiedBrackets) {
    // Non-standard settings of the bracketed group, with the standard symbol they stand for.
    const std::map<std::string, std::string> other_setting = {
        {"Am", "Cm"},         {"A2/m", "C2/m"},     {"P2_122", "P222_1"}, {"B22_12", "C222_1"}, {"B222", "C222"},
        {"Pcm2_1", "Pmc2_1"}, {"Pbm2", "Pma2"},     {"Pnm2_1", "Pmn2_1"}, {"Ccm2_1", "Cmc2_1"}, {"Bmm2", "Amm2"},
        {"Bma2", "Abm2"},     {"Bba2", "Aba2"},     {"Pmaa", "Pccm"},     {"Pbmb", "Pccm"},     {"Pcna", "Pban"},
        {"Pmcm", "Pmma"},     {"Pbmm", "Pmma"},     {"Pbmn", "Pmna"},     {"Pncm", "Pmna"},     {"Pbaa", "Pcca"},
        {"Pbcb", "Pcca"},     {"Pcma", "Pbam"},     {"Pbma", "Pbcm"},     {"Pmca", "Pbcm"},     {"Pnmm", "Pmmn"},
        {"Amma", "Cmcm"},     {"Bbmm", "Cmcm"},     {"Bmmb", "Cmcm"},     {"Abma", "Cmca"},     {"Acam", "Cmca"},
        {"Bbcm", "Cmca"},     {"Ccmb", "Cmca"},     {"Bmmm", "Cmmm"},     {"Amaa", "Cccm"},     {"Acmm", "Cmma"},
        {"Bmcm", "Cmma"},     {"Cmmb", "Cmma"},     {"Acaa", "Ccca"},     {"Bbcb", "Ccca"},     {"Cccb", "Ccca"},
        {"Icab", "Ibca"},     {"Immb", "Imma"}};
    int standard = 0, other = 0, rotated = 0;
    for (const row_view& r : rows()) {
        if (r.type != 4) continue;
        SCOPED_TRACE(r.row);
        const std::size_t open = r.uni_symb.find('[');
        ASSERT_NE(open, std::string::npos);
        // Takes the text between the brackets: two characters are left out of the length, the
        // opening and the closing one. In "Pnna.1'_a[Pncm]", with 15 characters and the bracket at
        // index 9, the length is 15 - 9 - 2 = 4 and the result is "Pncm".
        const std::string bracket = r.uni_symb.substr(open + 1, r.uni_symb.size() - open - 2);
        const std::string& og_standard = standard_symbol(r.og_n);
        if (bracket == og_standard) {
            ++standard;
        } else if (bracket == "r" + og_standard) {
            ++rotated;
            EXPECT_EQ(crystal_family(r.bns_n), 3);
            EXPECT_TRUE(bns_form(r) == "P_C" || bns_form(r) == "I_c");
        } else {
            ++other;
            auto it = other_setting.find(bracket);
            // Must stop the test before the iterator is dereferenced when the setting is unknown.
            // For row 427 the map turns "Pncm" into "Pmna", the standard symbol of OG family 53.
            ASSERT_NE(it, other_setting.end()) << bracket;
            EXPECT_EQ(it->second, og_standard);
            EXPECT_TRUE(crystal_family(r.bns_n) == 1 || crystal_family(r.bns_n) == 2);
        }
    }
    // The three cases cover all 517 type-4 rows: 383 + 66 + 68. A row that slipped from one case
    // into another would change two of the counts.
    EXPECT_EQ(standard, 383);
    EXPECT_EQ(other, 66);
    EXPECT_EQ(rotated, 68);
}

TEST(ShubnikovSymbols, TextsSharedBetweenBnsAndOgSymbols) {
    const std::set<std::string> expected = {
        "P_C2",   "P_Cm",    "P_Cc",     "P_C2/m",   "P_C2/c",   "P_C222_1", "P_C222", "P_I222",   "P_Cmm2",
        "P_Cmc2_1", "P_Ccc2", "P_Amm2",  "P_Ama2",   "P_Imm2",   "P_Inn2",   "P_Amma", "P_Cmmm",   "P_Cccm",
        "P_Immm", "P_Innn",  "P_I4",     "P_I4_2",   "P_I-4",    "P_I4/m",   "P_I4_2/n", "P_I422", "P_I4_222",
        "P_I4mm", "P_I4_2nm", "P_I-4m2", "P_I-4n2",  "P_I-42m",  "P_I4/mmm", "P_I4_2/nnm"};
    std::map<std::string, int> bns_row;
    std::set<std::string> uni;
    for (const row_view& r : rows()) {
        bns_row[r.bns_symb] = r.row;
        uni.insert(r.uni_symb);
    }
    std::set<std::string> shared;
    for (const row_view& r : rows()) {
        // In types 1 to 3 the OG symbol is found among the BNS symbols simply because the row has
        // both alike. Requiring another row keeps only the texts that mean two different groups,
        // such as "P_C2" at rows 13 and 23. For these a symbol without its notation is ambiguous.
        auto it = bns_row.find(r.og_symb);
        if (it != bns_row.end() && it->second != r.row) shared.insert(r.og_symb);
        if (r.type != 3) {  // a type-3 unified symbol is its own BNS and OG symbol
            EXPECT_EQ(bns_row.count(r.uni_symb), 0u) << r.row;
        }
        if (r.type == 4) { EXPECT_EQ(uni.count(r.og_symb), 0u) << r.row; }
    }
    EXPECT_EQ(shared, expected);
}

// ---------------------------------------------------------------------------
// Magnetic Hall symbols

namespace {

// Splits a Hall symbol into its words and its origin shift ("" when there is none).
void split_hall(const std::string& hall, std::string& base, std::string& shift) {
    // The origin shift starts at the blank before the parenthesis, so that blank belongs to
    // neither part. "P 61' 2 (0 0 -1)" gives the words "P 61' 2" and the shift "(0 0 -1)". Cutting
    // the shift off first matters because it contains blanks too and would otherwise be split into
    // words.
    const std::size_t open = hall.find(" (");
    base = open == std::string::npos ? hall : hall.substr(0, open);
    shift = open == std::string::npos ? "" : hall.substr(open + 1);
}

}  // namespace

TEST(ShubnikovSymbols, Type1HallSymbolsAreThoseOfTheStandardSettings) {
    // The Hall symbol of the type-1 group of n is that of the first setting of n in
    // the settings table, or of its origin choice 2 where n has two origins.
    set_spgr_info();
    int origin_2 = 0;
    for (int n = 1; n <= 230; ++n) {
        SCOPED_TRACE(n);
        std::string first, second_origin;
        for (const spgr_info_type& s : spgr_info) {
            if (s.num_spg != n) continue;
            // Both texts keep the first match in the order of the settings table, so the result
            // depends on that order. The second origin takes precedence below wherever a family
            // has one, which happens for 24 families.
            if (first.empty()) first = s.hall;
            if (s.setting_code == "2" && second_origin.empty()) second_origin = s.hall;
        }
        const std::string& hall = type1_row(n).mhall;
        if (!second_origin.empty()) {
            EXPECT_EQ(hall, second_origin);
            ++origin_2;
        } else {
            EXPECT_EQ(hall, first);
        }
    }
    EXPECT_EQ(origin_2, 24);
}

TEST(ShubnikovSymbols, MagneticHallSymbolsFollowTheType1Symbol) {
    // Built by a lambda called on the spot so that the set can be const. The three ranges are 4, 4
    // and 24 rows long, and the check below goes both ways: these 32 rows must have a shift and
    // the others must not.
    const std::set<int> shift_rows = [] {
        std::set<int> s;
        for (int k = 1259; k <= 1262; ++k) s.insert(k);
        for (int k = 1267; k <= 1270; ++k) s.insert(k);
        for (int k = 1386; k <= 1409; ++k) s.insert(k);
        return s;
    }();
    const std::map<int, std::string> shift_of_family = {{151, "(0 0 1)"}, {153, "(0 0 -1)"}, {178, "(0 0 -1)"},
                                                        {179, "(0 0 1)"}, {180, "(0 0 1)"},  {181, "(0 0 -1)"}};
    for (const row_view& r : rows()) {
        SCOPED_TRACE(r.row);
        std::string base, shift;
        split_hall(r.mhall, base, shift);
        EXPECT_EQ(!shift.empty(), shift_rows.count(r.row) == 1);
        // at() throws for a family without an entry, which fails the test, whereas operator[] is
        // not available on a const map. The shift depends only on the BNS family, and it is
        // compared again below with the shift of that family's type-1 symbol.
        if (!shift.empty()) { EXPECT_EQ(shift, shift_of_family.at(r.bns_n)); }
        const char lattice = base[0] == '-' ? base[1] : base[0];
        EXPECT_EQ(lattice, r.bns_symb[0]);

        std::string base1, shift1;
        split_hall(type1_row(r.bns_n).mhall, base1, shift1);
        EXPECT_EQ(shift, shift1);
        const std::vector<std::string> words = split(base, ' ');
        // Looks for "1'" as a complete word, not as part of one. Type 4 ends in words such as
        // "1'a" and type 3 may end in "-1'", so a plain text search would find those as well.
        const bool has_1p_word = std::find(words.begin(), words.end(), "1'") != words.end();
        EXPECT_EQ(has_1p_word, r.type == 2);
        switch (r.type) {
        case 2:
            // The first two families have no rotation word to keep, so the "1" itself takes the
            // prime. The general rule would turn "P 1" into "P 1 1'" for the first family, where
            // the table has "P 1'".
            if (r.bns_n == 1) { EXPECT_EQ(r.mhall, "P 1'"); }
            else if (r.bns_n == 2) { EXPECT_EQ(r.mhall, "-P 1'"); }
            else { EXPECT_EQ(base, base1 + " 1'"); }
            break;
        case 3: {
            // These symbols prime the rotoinversion itself, so they can't be rebuilt by the steps
            // below. For "P -1'" the final word would be taken for a primed inversion and moved to
            // the front, leaving "-P" with no rotation word.
            const std::map<std::string, std::string> rotoinversion_words = {
                {"P-1'", "P -1'"}, {"P-3'", "P -3'"}, {"R-3'", "R -3'"}};
            auto it = rotoinversion_words.find(r.bns_symb);
            if (it != rotoinversion_words.end()) {
                EXPECT_EQ(r.mhall, it->second);
                break;
            }
            // Without primes, and with a final "-1'" turned back into the leading "-",
            // the symbol is that of the type-1 group.
            std::vector<std::string> plain;
            for (const std::string& w : words) plain.push_back(strip_primes(w));
            std::string rebuilt;
            // Example from row 51: "P 2y' -1'" loses its primes and becomes "P", "2y", "-1". The
            // last word is dropped and a "-" is set before the lattice letter, which gives "-P
            // 2y". A symbol that already began with "-" would count the inversion twice, hence the
            // check on the first word.
            if (plain.back() == "-1") {
                EXPECT_EQ(words.back(), "-1'");
                EXPECT_NE(plain.front()[0], '-');
                plain.pop_back();
                plain.front() = "-" + plain.front();
            }
            for (const std::string& w : plain) rebuilt += (rebuilt.empty() ? "" : " ") + w;
            EXPECT_EQ(rebuilt, base1);
            EXPECT_NE(r.mhall.find('\''), std::string::npos);
            break;
        }
        case 4:
            if (r.row == 139) EXPECT_EQ(r.mhall, "I 2ac 2ab 1'c");  // the type-1 symbol is "I 2b 2c"
            else { EXPECT_EQ(base, base1 + " " + form_of(r).hall_word); }
            break;
        default: break;
        }
    }
}

// ---------------------------------------------------------------------------
// Generator lists

namespace {

// A coordinate field: a signed variable with an optional "+p/q", or "x-y" or "-x+y".
bool is_coordinate(const std::string& f) {
    if (f == "x-y" || f == "-x+y") return true;
    std::size_t i = f[0] == '-' ? 1 : 0;
    // The length test comes first because a lone "-" leaves nothing to read at index 1. An empty
    // field never gets here from is_plain_item, which rejects it earlier.
    if (i >= f.size() || (f[i] != 'x' && f[i] != 'y' && f[i] != 'z')) return false;
    // Only reduced, positive fractions below 1 are accepted, so each translation has one spelling:
    // a half is always "+1/2", not "-1/2" or "+2/4". The differences "x-y" and "-x+y" are handled
    // above and take no translation at all.
    const std::string rest = f.substr(i + 1);
    return rest.empty() || rest == "+1/2" || rest == "+1/3" || rest == "+2/3" || rest == "+1/4" || rest == "+3/4" ||
           rest == "+1/6" || rest == "+5/6";
}

// Three coordinate fields and a time inversion "1" or "-1".
bool is_plain_item(const std::string& item) {
    const std::vector<std::string> f = split(item, ',');
    return f.size() == 4 && !f[0].empty() && !f[1].empty() && !f[2].empty() && is_coordinate(f[0]) &&
           is_coordinate(f[1]) && is_coordinate(f[2]) && (f[3] == "1" || f[3] == "-1");
}

}  // namespace

TEST(ShubnikovGenerators, ItemsFollowTheirGrammar) {
    // Proves that the check can fail, without which the loop over the table would mean little.
    // Each text breaks one rule: no time inversion, a signed one, a leading plus, the translation
    // first, a negative translation, a factor, an unreduced fraction, a translation on a
    // difference, or an unknown letter.
    for (const char* bad : {"x,y,z", "x,y,z,+1", "+x,y,z,1", "x,y,1/2+z,1", "x,y,z-1/2,1", "2x,y,z,1", "x,y,z+2/4,1",
                            "x-y+1/2,y,z,1", "x,y,t,1"}) {
        EXPECT_FALSE(is_plain_item(bad)) << bad;
    }

    for (const row_view& r : rows()) {
        SCOPED_TRACE(r.row);
        EXPECT_GE(r.items.size(), 1u);
        // Six is reached by row 235: two centrings, three symmetry elements and the final item
        // with time inversion.
        EXPECT_LE(r.items.size(), 6u);
        for (const std::string& item : r.items) {
            EXPECT_TRUE(is_plain_item(item)) << item;
            if (item.find("x-y") != std::string::npos || item.find("-x+y") != std::string::npos) {
                EXPECT_EQ(crystal_family(r.bns_n), 4) << item;
            }
            // rfind with position 0 tests for a prefix only. An inversion at the origin is written
            // as an item of its own just in the triclinic family.
            if (item.rfind("-x,-y,-z,", 0) == 0) { EXPECT_EQ(crystal_family(r.bns_n), 0) << item; }
        }
        // The identity is written out only for row 1, which has nothing else to list. Row 2 begins
        // with "x,y,z,-1", and the "-" keeps it from matching this prefix.
        EXPECT_EQ(r.generators.find("x,y,z,1") == 0, r.row == 1);
        for (std::size_t i = 1; i < r.items.size(); ++i) EXPECT_NE(r.items[i], "x,y,z,1");
    }
}

TEST(ShubnikovGenerators, ListsDeriveFromTheType1List) {
    const std::map<char, std::vector<std::string>> centrings = {
        {'P', {}},
        {'A', {"x,y+1/2,z+1/2,1"}},
        {'C', {"x+1/2,y+1/2,z,1"}},
        {'I', {"x+1/2,y+1/2,z+1/2,1"}},
        {'R', {"x+2/3,y+1/3,z+1/3,1"}},
        {'F', {"x+1/2,y+1/2,z,1", "x+1/2,y,z+1/2,1"}}};
    for (const row_view& r : rows()) {
        SCOPED_TRACE(r.row);
        // Centring items of the BNS lattice letter come first.
        std::vector<std::string> expected_centrings = centrings.at(r.bns_symb[0]);
        // Cubic F groups list one centring instead of two, as row 1599 shows beside row 104. The
        // threefold generator permutes the axes and so produces the other face centrings from the
        // first.
        if (r.bns_symb[0] == 'F' && crystal_family(r.bns_n) == 5) expected_centrings.resize(1);
        ASSERT_GE(r.items.size(), expected_centrings.size());
        for (std::size_t i = 0; i < expected_centrings.size(); ++i) EXPECT_EQ(r.items[i], expected_centrings[i]);

        const std::vector<std::string>& type1 = type1_row(r.bns_n).items;
        std::vector<std::string> expected;
        switch (r.type) {
        case 1: continue;
        case 2:
            // The identity in the type-1 list of family 1 is left out once there is another
            // generator, so row 2 has the single item "x,y,z,-1". In the other families the whole
            // type-1 list stays in front.
            expected = r.bns_n == 1 ? std::vector<std::string>{} : type1;
            expected.push_back("x,y,z,-1");
            EXPECT_EQ(r.items, expected);
            break;
        case 3: {
            ASSERT_EQ(r.items.size(), type1.size());
            int primed = 0;
            for (std::size_t i = 0; i < type1.size(); ++i) {
                // Drops the final "1" but keeps the comma, so that adding "-1" gives the primed
                // spelling of the same operation. "-x,y,-z,1" becomes "-x,y,-z," and then
                // "-x,y,-z,-1". Positions and translations may not change between type 1 and type
                // 3.
                const std::string rotation = type1[i].substr(0, type1[i].size() - 1);
                ASSERT_EQ(type1[i].back(), '1');
                EXPECT_TRUE(r.items[i] == type1[i] || r.items[i] == rotation + "-1") << r.items[i];
                if (r.items[i] != type1[i]) {
                    ++primed;
                    // A centring translation may not carry time inversion in type 3, so a primed
                    // item has to come after them. At least one item must be primed, or the list
                    // would be that of the type-1 group.
                    EXPECT_GE(i, expected_centrings.size());
                }
            }
            EXPECT_GE(primed, 1);
            break;
        }
        default:
            // Row 665 shows the result: the type-1 list "-y,x,z,1" followed by "x+1/2,y+1/2,z,-1",
            // the item that belongs to "P_C".
            expected = r.bns_n == 1 ? std::vector<std::string>{} : type1;
            expected.push_back(form_of(r).anti_item);
            EXPECT_EQ(r.items, expected);
        }
    }
    // The twelve tetragonal P groups whose third position uses a diagonal item with a centring-like shift.
    for (const char* symbol : {"P4bm", "P4nc", "P4_2bc", "P-42_1m", "P-42_1c", "P4/nbm", "P4/nnc", "P4/mbm", "P4/mnc",
                               "P4_2/nbc", "P4_2/nnm", "P4_2/mbc"}) {
        const int k = find_row(&shubnikov_info_type::bns_symb, symbol);
        ASSERT_GT(k, 0) << symbol;
        const std::string& last = row(k).items.back();
        EXPECT_TRUE(last == "y+1/2,x+1/2,z,1" || last == "y+1/2,x+1/2,z+1/2,1") << symbol << " " << last;
    }
}

namespace {

// The symmetry elements of a BNS symbol's positions, in order, with their primes:
// a position "A/B" gives A then B, a position "1" gives nothing. The lattice
// letter and any type-4 subscript are skipped, and so is a type-2 ending "1'".
std::vector<std::pair<std::string, bool>> symbol_elements(const row_view& r) {
    // Type 4 skips three characters, such as "P_I", and the other types only the lattice letter.
    // For type 2 the ending "1'" goes as well, since it would otherwise be read as an element.
    std::string s = r.bns_symb.substr(r.type == 4 ? 3 : 1);
    if (r.type == 2) s.resize(s.size() - 2);
    std::vector<std::pair<std::string, bool>> out;
    std::size_t p = 0;
    while (p < s.size()) {
        std::string element;
        if (s[p] == '/') ++p;
        if (s[p] == '-') element += s[p++];
        if (std::isdigit(static_cast<unsigned char>(s[p]))) {
            element += s[p++];
            // A digit followed by "_" is a screw axis and takes the subscript digit along. In
            // "P4_2'/n'cm'" the elements are 4_2 primed, n primed, c plain and m primed, which
            // matches the -1, -1, 1, -1 at the ends of the four items of row 1177.
            if (p + 1 < s.size() && s[p] == '_') {
                element += s.substr(p, 2);
                p += 2;
            }
        } else {
            element += s[p++];  // a plane
        }
        const bool primed = p < s.size() && s[p] == '\'';
        if (primed) ++p;
        // A "1" merely holds a place in the symbol. It is compared with the whole element, so "-1"
        // is kept as the inversion it stands for.
        if (element != "1") out.emplace_back(element, primed);
    }
    return out;
}

}  // namespace

TEST(ShubnikovGenerators, OneItemPerSymmetryElementPrimedAsTheSymbolSays) {
    for (const row_view& r : rows()) {
        SCOPED_TRACE(r.row);
        const auto elements = symbol_elements(r);
        std::size_t centrings = 0;
        switch (r.bns_symb[0]) {
        case 'P': centrings = 0; break;
        case 'F': centrings = crystal_family(r.bns_n) == 5 ? 1 : 2; break;
        default: centrings = 1;
        }
        // Types 2 and 4 end with one more item that no position of the symbol shows, the one with
        // time inversion. It is counted here but not compared with a prime.
        const std::size_t last = r.type == 2 || r.type == 4 ? 1 : 0;
        if (r.bns_n == 1) {  // P1 lists the identity, the other groups of P1 only their last item
            EXPECT_EQ(r.items.size(), r.type == 1 ? 1u : last);
            continue;
        }
        // An ASSERT because the loop below indexes the items by centrings plus position. For row
        // 153 the sum is 0 + 3 + 1 = 4: no centring item, three screw axes and the final item.
        ASSERT_EQ(r.items.size(), centrings + elements.size() + last) << r.bns_symb;
        for (std::size_t i = 0; i < elements.size(); ++i) {
            const std::string& item = r.items[centrings + i];
            const bool item_primed = item.size() > 3 && item.substr(item.size() - 3) == ",-1";
            EXPECT_EQ(item_primed, elements[i].second) << r.bns_symb << " position " << elements[i].first << ": " << item;
        }
    }
}

// ---------------------------------------------------------------------------
// The number before the point of a BNS or OG number label

TEST(NumberBeforePoint, ReadsTheUnsignedNumberBeforeTheFirstPointAndNothingElse) {
    // The result 0 serves for everything that is not a plain number, and also for a real 0 as in
    // "0.1". Blanks around the digits are accepted but not between them, and a sign, a letter or
    // another separator spoils the label. Without a point the whole label has to be the number.
    // 2147483647 still fits a 32-bit int, while 4294967296 does not and gives 0.
    const struct {
        const char* label;
        int number;
    } cases[] = {
        {"62.441", 62},      {"62.8.509", 62},  {"230.149", 230}, {"  7.5  ", 7}, {" 62 .441", 62},
        {"62", 62},          {"1", 1},          {"0.1", 0},       {"", 0},        {"   ", 0},
        {".5", 0},           {"  .5", 0},       {"+62.1", 0},     {"-6.1", 0},    {"6 2.1", 0},
        {"6,2.1", 0},        {"6/2.1", 0},      {"62a.1", 0},     {"P62.1", 0},   {"62 x", 0},
        {"4294967296.1", 0}, {"2147483647", 2147483647},
    };
    for (const auto& c : cases) EXPECT_EQ(detail::number_before_point(c.label), c.number) << '"' << c.label << '"';
}

// Every row of the table: taken in BNS order, the BNS numbers give the families 1 to 230 in turn,
// each at least once; the OG numbers give families 1 to 230 as well.
TEST(NumberBeforePoint, GivesTheFamiliesOfTheTableInBnsOrder) {
    std::set<int> bns_families, og_families;
    int last = 1;
    for (int b = 1; b <= shubnikov_group_count; ++b) {
        // The fields read here still have their trailing padding. The local name hides the row()
        // helper inside this loop. Going through litvin2it_row puts the rows in BNS order, which
        // the check of consecutive families relies on; the OG families come in mixed order on this
        // path and are only collected.
        const shubnikov_info_type& row = shubnikov_info_row(litvin2it_row(b));
        const int family = detail::number_before_point(row.bns_num);
        // Allows the family to stay or to rise by one, so none can be skipped or come back. The
        // start value of 1 would also let the first label be 2, which the check of the smallest
        // family afterwards rules out.
        EXPECT_TRUE(family == last || family == last + 1) << row.bns_num << " after family " << last;
        last = family;
        bns_families.insert(family);
        og_families.insert(detail::number_before_point(row.og_num));
    }
    EXPECT_EQ(bns_families.size(), 230u);
    EXPECT_EQ(*bns_families.begin(), 1);
    EXPECT_EQ(*bns_families.rbegin(), 230);
    EXPECT_EQ(og_families.size(), 230u);
    EXPECT_EQ(*og_families.begin(), 1);
}

// The packed generators: for every row, one word per generator of its list, in order, each
// decoding to the rotation, the translation (in twelfths, in [0, 1)) and the time inversion that
// the generator's text writes.
TEST(ShubnikovGenerators, PackedWordsAreTheGeneratorLists) {
    set_shubnikov_info();
    int total = 0;
    for (int k = 1; k <= shubnikov_group_count; ++k) {
        SCOPED_TRACE(k);
        const std::string list = rtrim(shubnikov_info[k - 1].generators);
        std::vector<std::string> texts;
        // Each pass takes the text up to the next semicolon, and the pass that finds none takes
        // the rest and ends the loop. A list with a single generator therefore gives one text, and
        // no empty text is added at the end.
        for (std::size_t at = 0;;) {
            const std::size_t semi = list.find(';', at);
            texts.push_back(list.substr(at, semi == std::string::npos ? std::string::npos : semi - at));
            if (semi == std::string::npos) break;
            at = semi + 1;
        }
        // The start array has one element more than there are rows: the words of row k run from
        // its own start up to, but not including, the start of the next row. For the last row the
        // end comes from that extra element.
        const int first = detail::shubnikov_generator_start[static_cast<std::size_t>(k - 1)];
        const int end = detail::shubnikov_generator_start[static_cast<std::size_t>(k)];
        // Stops here on a mismatch, as the words and texts are paired by position below and would
        // no longer belong together.
        ASSERT_EQ(end - first, static_cast<int>(texts.size())) << list;
        for (std::size_t i = 0; i < texts.size(); ++i) {
            SCOPED_TRACE(texts[i]);
            rational_matrix m(4, 4);
            int time_inv = 0;
            get_mat_from_symb_int(texts[i], m, &time_inv);
            ASSERT_EQ(err_zyml.error_code, 0) << err_zyml.message;
            std::array<std::array<long long, 3>, 3> rotation{};
            // The matrix counts from 1, the array from 0. The numerator alone is enough because
            // the coefficients in these texts are whole numbers, and column 4, which holds the
            // translation, is left to the second loop.
            for (int r = 0; r < 3; ++r)
                for (int c = 0; c < 3; ++c) rotation[r][c] = m(r + 1, c + 1).numerator;
            const detail::shubnikov_generator_op op =
                detail::decode_shubnikov_generator(detail::shubnikov_generator_words[first + static_cast<int>(i)]);
            EXPECT_EQ(op.rotation_code, detail::rotation_trit_code(rotation));
            // rotation_trit_code returns -1 for a matrix it can't encode, so equality alone would
            // also accept a refusal on both sides.
            EXPECT_GE(op.rotation_code, 0);
            for (int r = 0; r < 3; ++r) {
                const rational& t = m(r + 1, 4);
                // Reduces the translation to [0, 1) while staying in integers, scaled by 12 times
                // the denominator. For 2/3 it gives 24 % 36 = 24, and 24 / 3 = 8 twelfths. The
                // second addition and remainder are for negative values, since % keeps the sign in
                // C++: -1/4 gives -12, then 36, and 36 / 4 = 9 twelfths.
                const long long twelfths = ((t.numerator * 12) % (t.denominator * 12) + t.denominator * 12) % (t.denominator * 12);
                // Checks that the division on the next line leaves no remainder. A denominator
                // that does not divide 12, such as 8 with 1/8, would otherwise be rounded down and
                // compared as if it were exact.
                EXPECT_EQ(twelfths % t.denominator, 0) << t.numerator << "/" << t.denominator;
                EXPECT_EQ(op.twelfths[r], twelfths / t.denominator) << r;
            }
            EXPECT_EQ(op.time_inv, time_inv);
            ++total;
        }
    }
    // The number of generators in all rows together, which shows that the loops really went
    // through every list.
    EXPECT_EQ(total, 5970);
    // The trit code tells the matrices of -1, 0 and 1 apart and refuses any other.
    const int identity[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    const int minus[3][3] = {{-1, 0, 0}, {0, -1, 0}, {0, 0, -1}};
    const int doubled[3][3] = {{2, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    // Each entry plus 1 is a base-3 digit, weighted by rising powers of 3 along the rows. In the
    // identity the diagonal gives digits 2 at weights 1, 81 and 6561, and the zeros give 1
    // elsewhere. For the negated matrix the diagonal digits are 0, so only the six other weights
    // remain, 3198 in sum.
    EXPECT_EQ(detail::rotation_trit_code(identity), 1 * 2 + 3 * 1 + 9 * 1 + 27 * 1 + 81 * 2 + 243 * 1 + 729 * 1 + 2187 * 1 + 6561 * 2);
    EXPECT_EQ(detail::rotation_trit_code(minus), 3 + 9 + 27 + 243 + 729 + 2187);
    // An entry of 2 would need the digit 3, which spills into the next place and could collide
    // with the code of another matrix.
    EXPECT_EQ(detail::rotation_trit_code(doubled), -1);
}
