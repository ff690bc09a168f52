// The settings table: filling, reading by position and the properties of its rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <zymbrel/tables/spacegroups.hpp>

namespace {

using zyml::spgr_info;
using zyml::spgr_info_type;

using box = std::array<int, 6>;

// Row numbers here count from 1, as in get_spgr_info, while the vector counts from 0, so row 612
// is element 611. The table is filled before each read, which frees callers from running in a set
// order. A row outside 1 to 612 makes at() throw. The result refers into the shared vector, so
// tests that hold one row while reading another rely on repeated fills leaving the storage in
// place.
const spgr_info_type& row(int r) {
    zyml::set_spgr_info();
    return spgr_info.at(static_cast<std::size_t>(r - 1));
}

// Runs first in a fresh process (ctest runs each test on its own).
TEST(SpgrInfo, PositionOutOfRangeGivesEmptyRecordWithoutFilling) {
    // The flag is compared with its value on entry rather than with false, so the test also holds
    // when an earlier test in the same process has filled the table.
    const bool was_loaded = zyml::spgr_info_loaded;
    // 0 and 613 lie just outside the valid positions 1 to 612, and -1 covers a negative argument.
    for (int num : {0, 613, -1}) {
        const spgr_info_type r = zyml::get_spgr_info(num);
        EXPECT_EQ(r.num_spg, 0);
        EXPECT_TRUE(r.hm.empty());
        EXPECT_TRUE(r.hall.empty());
        EXPECT_TRUE(r.setting_code.empty());
        EXPECT_EQ(r.laue, 0);
        EXPECT_EQ(r.pg, 0);
        // box{} is value-initialised, so the expected box is six zeros.
        EXPECT_EQ(r.asu, box{});
    }
    EXPECT_EQ(zyml::spgr_info_loaded, was_loaded);
}

// The read must come before any call to row() or set_spgr_info(), because the point is that
// get_spgr_info fills the table by itself. The second half then calls the fill directly and
// expects neither added rows nor changed ones.
TEST(SpgrInfo, FirstReadFillsTheTableOnce) {
    const spgr_info_type r1 = zyml::get_spgr_info(1);
    EXPECT_TRUE(zyml::spgr_info_loaded);
    ASSERT_EQ(spgr_info.size(), 612u);
    EXPECT_EQ(r1.num_spg, 1);
    EXPECT_EQ(r1.hm, "P 1");
    EXPECT_EQ(r1.hall, "P 1");
    EXPECT_EQ(r1.laue, 1);
    EXPECT_EQ(r1.pg, 1);
    // The extra parentheses keep the preprocessor from splitting the braced list into separate
    // macro arguments at its commas.
    EXPECT_EQ(r1.asu, (box{0, 0, 0, 24, 24, 24}));
    EXPECT_EQ(r1.setting_code, "");

    // This has to be a copy: a reference would compare the table with itself after the second fill
    // and could not show a change.
    const std::vector<spgr_info_type> before = spgr_info;
    zyml::set_spgr_info();
    // A fatal check, because the loop below indexes the live table with the old size and would run
    // past its end if the table had shrunk.
    ASSERT_EQ(spgr_info.size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(spgr_info[i].hm, before[i].hm);
        EXPECT_EQ(spgr_info[i].hall, before[i].hall);
        EXPECT_EQ(spgr_info[i].asu, before[i].asu);
    }
    EXPECT_TRUE(zyml::spgr_info_loaded);
}

// Rows 111 and 113 both hold "P 1 2/C 1", the one HM symbol that SymbolsAndDuplicates allows
// twice. Comparing field by field shows that the later row agrees in its numbers and box too, not
// just in its text.
TEST(SpgrInfo, RepeatedRowIsCopiedWhole) {
    const spgr_info_type a = zyml::get_spgr_info(111);
    const spgr_info_type b = zyml::get_spgr_info(113);
    EXPECT_EQ(a.num_spg, b.num_spg);
    EXPECT_EQ(a.hm, b.hm);
    EXPECT_EQ(a.hall, b.hall);
    EXPECT_EQ(a.laue, b.laue);
    EXPECT_EQ(a.pg, b.pg);
    EXPECT_EQ(a.asu, b.asu);
    EXPECT_EQ(a.setting_code, b.setting_code);
}

// Expected values for one row. The cases are brace-initialised by position, so the order of these
// fields must match the order of the values in NamedRows.
struct row_case {
    int row;
    int num;
    const char* hm;
    const char* hall;
    const char* code;
    int laue;
    int pg;
    // Three low limits come first, then the three high limits in the same axis order. Row 284 with
    // {0, -6, 0, 6, 6, 24} runs from -6 to 6 on its second axis.
    box asu;
};

TEST(SpgrInfo, NamedRows) {
    // The samples include both origin choices of one number (283 and 284, 603 and 604), both axis
    // choices (498 and 499) and permuted settings. Row 400 shows that a ":1" in the symbol does
    // not imply a "1" in the code, and row 284 that code "2" adds no suffix to the symbol.
    const row_case cases[] = {
        {1, 1, "P 1", "P 1", "", 1, 1, {0, 0, 0, 24, 24, 24}},
        {13, 2, "R -1", "-R 1", "", 1, 2, {0, 0, 0, 12, 24, 24}},
        {86, 9, "I B 1 1", "I -2xb", "-a3", 2, 4, {0, 0, 0, 6, 24, 24}},
        {87, 10, "P 1 2/M 1", "-P 2y", "b", 2, 5, {0, 0, 0, 12, 12, 24}},
        {89, 10, "P 1 1 2/M", "-P 2", "c", 2, 5, {0, 0, 0, 24, 12, 12}},
        {90, 10, "P 2/M 1 1", "-P 2x", "a", 2, 5, {0, 0, 0, 12, 24, 12}},
        {118, 13, "P 1 1 2/A", "-P 2a", "c1", 2, 5, {0, 0, 0, 12, 12, 24}},
        {159, 15, "I 2/C 1 1", "-I 2xc", "a3", 2, 5, {0, 0, 0, 24, 6, 12}},
        {162, 15, "I 2/B 1 1", "-I 2xb", "-a3", 2, 5, {0, 0, 0, 24, 12, 6}},
        {163, 16, "P 2 2 2", "P 2 2", "", 3, 6, {0, 0, 0, 12, 12, 24}},
        {165, 17, "P 21 2 2", "P 2a 2a", "cab", 3, 6, {0, 0, 0, 24, 12, 12}},
        {180, 25, "P M M 2", "P 2 -2", "", 3, 7, {0, 0, 0, 12, 12, 24}},
        {181, 25, "P 2 M M", "P -2 2", "cab", 3, 9, {0, 0, 0, 24, 12, 12}},
        {182, 25, "P M 2 M", "P -2 -2", "bca", 3, 8, {0, 0, 0, 12, 24, 12}},
        {230, 35, "B M 2 M", "B -2 -2", "bca", 3, 8, {0, 0, 0, 12, 24, 6}},
        {281, 46, "I M 2 A", "I -2a -2a", "a-cb", 3, 8, {0, 0, 0, 6, 12, 12}},
        {283, 48, "P N N N:1", "P 2 2 -1n", "1", 3, 10, {0, 0, 0, 6, 12, 24}},
        {284, 48, "P N N N", "-P 2ab 2bc", "2", 3, 10, {0, -6, 0, 6, 6, 24}},
        {338, 59, "P M N M", "-P 2c 2a", "2bca", 3, 10, {-6, 0, 0, 6, 24, 6}},
        {356, 63, "C M C M", "-C 2c 2", "", 3, 10, {0, 0, 0, 12, 12, 24}},
        {375, 66, "B B M B", "-B 2b -2xb", "bca", 3, 10, {0, 0, 0, 12, 12, 6}},
        {396, 70, "F D D D", "-F 2uv 2vw", "2", 3, 10, {0, -3, 0, 3, 3, 24}},
        {400, 72, "I C M A:1", "I 2 2 -1b", "", 3, 10, {0, 0, 0, 12, 12, 6}},
        {421, 85, "P 4/N", "-P 4a", "2", 4, 13, {-6, -6, 0, 6, 6, 12}},
        {463, 122, "F -4 D 2", "F -4 -2cd", "", 5, 16, {0, 0, 0, 12, 24, 3}},
        {489, 139, "F 4/M M M", "-F 4 2", "", 5, 18, {0, 0, 0, 12, 12, 6}},
        {493, 142, "I 41/A C D:1", "I 4bw 2aw -1bw", "1", 5, 18, {0, 0, 0, 12, 12, 3}},
        {494, 142, "I 41/A C D", "-I 4bd 2c", "2", 5, 18, {0, -6, 0, 12, 6, 3}},
        {498, 146, "R 3", "R 3", "H", 8, 19, {0, 0, 0, 16, 16, 8}},
        {499, 146, "R 3:R", "P 3*", "R", 6, 19, {0, 0, 0, 24, 24, 24}},
        {507, 153, "P 32 1 2", "P 32 2c (0 0 -1)", "", 10, 24, {0, 0, 0, 24, 24, 4}},
        {526, 167, "R -3 N:R", "-P 3* 2n", "R", 7, 23, {6, 6, 6, 30, 30, 18}},
        {560, 200, "P M 3", "-P 2 2 3", "", 13, 36, {0, 0, 0, 12, 12, 12}},
        {603, 227, "F D -3 M:1", "F 4d 2 3 -1d", "1", 14, 39, {0, 0, -3, 12, 3, 3}},
        {604, 227, "F D -3 M", "-F 4vw 2vw 3", "2", 14, 39, {-3, -3, -6, 9, 0, 0}},
        {612, 230, "I A 3 D", "-I 4bd 2c 3", "", 14, 39, {-3, -3, 0, 3, 3, 6}},
    };
    for (const row_case& c : cases) {
        // The loop shares its checks between all cases, so the trace is what tells which row a
        // failure belongs to.
        SCOPED_TRACE("row " + std::to_string(c.row));
        const spgr_info_type r = zyml::get_spgr_info(c.row);
        EXPECT_EQ(r.num_spg, c.num);
        EXPECT_EQ(r.hm, c.hm);
        EXPECT_EQ(r.hall, c.hall);
        EXPECT_EQ(r.setting_code, c.code);
        EXPECT_EQ(r.laue, c.laue);
        EXPECT_EQ(r.pg, c.pg);
        EXPECT_EQ(r.asu, c.asu);
    }
}

// Symbols that fill the widest field exactly are listed in full, so one that lost its last
// character would drop out of the list. Rows are visited in ascending order, which makes the
// expected vectors depend on table order as well as on content.
TEST(SpgrInfo, FullWidthFields) {
    std::vector<std::string> hm12, hall16;
    for (int r = 1; r <= 612; ++r) {
        if (row(r).hm.size() == 12) hm12.push_back(row(r).hm);
        if (row(r).hall.size() == 16) hall16.push_back(row(r).hall);
        EXPECT_LE(row(r).hm.size(), 12u);
        EXPECT_LE(row(r).hall.size(), 16u);
        // Five characters are needed by codes such as "2-cba" and "1ba-c".
        EXPECT_LE(row(r).setting_code.size(), 5u);
    }
    EXPECT_EQ(hm12, (std::vector<std::string>{"P 42/N B C:1", "P 42/N N M:1", "P 42/N M C:1",
                                              "P 42/N C M:1", "I 41/A M D:1", "I 41/A C D:1"}));
    EXPECT_EQ(hall16, (std::vector<std::string>{"P 32 2c (0 0 -1)", "P 64 2c (0 0 -1)"}));
}

// Each family must own one unbroken block of rows. The inclusive ranges join without gaps, 14 to
// 15 and 162 to 163 for example, and together span rows 1 to 612 and numbers 1 to 230.
TEST(SpgrInfo, FamiliesRowsAndCounts) {
    struct family { int first_num, last_num, first_row, last_row; };
    const family families[] = {{1, 2, 1, 14},       {3, 15, 15, 162},    {16, 74, 163, 409},
                               {75, 142, 410, 494}, {143, 167, 495, 526}, {168, 194, 527, 553},
                               {195, 230, 554, 612}};
    for (const family& f : families)
        for (int r = 1; r <= 612; ++r) {
            const bool in_rows = r >= f.first_row && r <= f.last_row;
            const bool in_nums = row(r).num_spg >= f.first_num && row(r).num_spg <= f.last_num;
            // Comparing the two flags tests both directions: a row inside the block with a foreign
            // number fails, and so does a row of the family placed outside its block.
            EXPECT_EQ(in_rows, in_nums) << "row " << r;
        }
    std::map<int, int> per_number;
    for (int r = 1; r <= 612; ++r) {
        ++per_number[row(r).num_spg];
        // Row 1 has no predecessor; row(0) would throw.
        if (r > 1) {
            EXPECT_LE(row(r - 1).num_spg, row(r).num_spg) << "row " << r;
        }
    }
    // The keys are distinct integers in sorted order, so 230 of them with 1 at the front and 230
    // at the back leave no number out. The check is fatal because operator[] below would quietly
    // add a zero entry for a missing number.
    ASSERT_EQ(per_number.size(), 230u);
    EXPECT_EQ(per_number.begin()->first, 1);
    EXPECT_EQ(per_number.rbegin()->first, 230);
    EXPECT_EQ(std::count_if(per_number.begin(), per_number.end(), [](auto& p) { return p.second == 1; }), 123);
    EXPECT_EQ(per_number[9], 24);
    EXPECT_EQ(per_number[15], 24);
    EXPECT_EQ(per_number[13], 14);
    EXPECT_EQ(per_number[68], 12);
}

// The expected counts add up to 612, so a row whose code changes disturbs two entries. Comparing
// whole maps also catches a code that is not listed at all.
TEST(SpgrInfo, SettingCodeCounts) {
    std::map<std::string, int> codes;
    for (int r = 1; r <= 612; ++r) ++codes[row(r).setting_code];
    const std::map<std::string, int> expected = {
        {"", 219},    {"b", 12},     {"c", 5},      {"a", 5},      {"b1", 21},    {"b2", 16},
        {"b3", 16},   {"c1", 9},     {"c2", 8},     {"c3", 8},     {"a1", 8},     {"a2", 8},
        {"a3", 8},    {"-b1", 4},    {"-b2", 4},    {"-b3", 4},    {"-c1", 2},    {"-c2", 2},
        {"-c3", 2},   {"-a1", 2},    {"-a2", 2},    {"-a3", 2},    {"ba-c", 25},  {"cab", 44},
        {"-cba", 23}, {"bca", 44},   {"a-cb", 23},  {"1", 24},     {"2", 30},     {"1cab", 3},
        {"2cab", 3},  {"1bca", 3},   {"2bca", 3},   {"1ba-c", 1},  {"2ba-c", 1},  {"1-cba", 1},
        {"2-cba", 1}, {"1a-cb", 1},  {"2a-cb", 1},  {"H", 7},      {"R", 7}};
    EXPECT_EQ(codes, expected);
}

// Checks the alphabet and spacing of the symbols, then groups rows by symbol to pin down which
// repeats are allowed. The lookup by symbol depends on this: it can return only one row for a
// text.
TEST(SpgrInfo, SymbolsAndDuplicates) {
    std::map<std::string, std::vector<int>> by_hm, by_hall;
    int colon1 = 0, colonR = 0;
    for (int r = 1; r <= 612; ++r) {
        const spgr_info_type& x = row(r);
        by_hm[x.hm].push_back(r);
        by_hall[x.hall].push_back(r);
        // HM symbols are stored in upper case, so a single lower-case letter fails here. Hall
        // symbols on the next line use both cases, since their case carries meaning.
        EXPECT_EQ(x.hm.find_first_not_of("PABCIRFDMN123456-/: "), std::string::npos) << r;
        EXPECT_EQ(x.hall.find_first_not_of("ABCFIPRabcdnuvwxy0123456-*\"() "), std::string::npos) << r;
        EXPECT_EQ(x.hm.find("  "), std::string::npos) << r;
        // The length test comes first because size() is unsigned: on a shorter text the
        // subtraction would wrap and compare() would throw.
        if (x.hm.size() > 2 && x.hm.compare(x.hm.size() - 2, 2, ":1") == 0) ++colon1;
        if (x.hm.size() > 2 && x.hm.compare(x.hm.size() - 2, 2, ":R") == 0) ++colonR;
        EXPECT_EQ(std::count(x.hm.begin(), x.hm.end(), ':'), x.hm.find(':') == std::string::npos ? 0 : 1);
        // A leading minus in a Hall symbol pushes the lattice letter to second place: "-P 2ybc"
        // gives P from index 1, "P 2y" from index 0.
        const char hall_lattice = x.hall[x.hall[0] == '-' ? 1 : 0];
        // Rows with code "R" are the exception: the HM symbol "R 3:R" keeps its R while its Hall
        // symbol "P 3*" is written on a primitive lattice.
        EXPECT_EQ(hall_lattice, x.setting_code == "R" ? 'P' : x.hm[0]) << r;
    }
    EXPECT_EQ(colon1, 39);
    EXPECT_EQ(colonR, 7);
    for (const auto& [hm, rows] : by_hm) {
        if (hm == "P 1 2/C 1") {
            EXPECT_EQ(rows, (std::vector<int>{111, 113}));
        } else {
            EXPECT_EQ(rows.size(), 1u) << hm;
        }
    }
    // Repeated Hall symbols: monoclinic full/short pairs, older cubic notation, three
    // origin-choice-1 pairs of number 68.
    for (const auto& [hall, rows] : by_hall) {
        if (rows.size() == 1) continue;
        // Rows were appended in ascending order, so front() and back() are the lowest and highest
        // row of the group and bound all of it.
        const bool monoclinic = rows.front() >= 15 && rows.back() <= 162 && rows.size() <= 3;
        // Such a pair must be adjacent, as rows 559 and 560 are, both with "-P 2 2 3".
        const bool cubic = rows.front() >= 554 && rows.size() == 2 && rows[1] == rows[0] + 1;
        const bool pair68 = rows == std::vector<int>{382, 384} || rows == std::vector<int>{386, 388} ||
                            rows == std::vector<int>{390, 392};
        EXPECT_TRUE(monoclinic || cubic || pair68) << hall;
    }
    // No symbol under two numbers.
    for (const auto* index : {&by_hm, &by_hall}) {
        for (const auto& [text, rows] : *index) {
            // A repeated symbol may leave the setting open but never the number, so a lookup that
            // takes the first match still reports the right space group.
            for (int r : rows) EXPECT_EQ(row(r).num_spg, row(rows.front()).num_spg) << text;
        }
    }
}

// Fixes what the first row of each number looks like and, where it matters, the row right after
// it.
TEST(SpgrInfo, FirstRowsOfNumbers) {
    std::map<int, int> first;
    // Walking backwards lets lower rows overwrite higher ones, so the lowest row of each number
    // remains.
    for (int r = 612; r >= 1; --r) first[row(r).num_spg] = r;
    const std::set<int> two_origins = {48,  50,  59,  68,  70,  85,  86,  88,  125, 126, 129, 130,
                                       133, 134, 137, 138, 141, 142, 201, 203, 222, 224, 227, 228};
    const std::set<int> rhombohedral = {146, 148, 155, 160, 161, 166, 167};
    for (const auto& [n, r] : first) {
        SCOPED_TRACE("number " + std::to_string(n));
        const spgr_info_type& a = row(r);
        // The last row stands in for its own successor, since row(613) would throw.
        const spgr_info_type& b = row(r + (r < 612 ? 1 : 0));
        // The colon appears on the first row exactly when the number has two origin choices.
        // Rhombohedral numbers do not count, because their first row is the plain "R 3" form and
        // ":R" comes second.
        EXPECT_EQ(a.hm.find(':') != std::string::npos, two_origins.count(n) == 1);
        if (n <= 2) {
            EXPECT_EQ(a.hm[0], 'P');
        } else if (n <= 15) {
            EXPECT_TRUE(a.setting_code == "b" || a.setting_code == "b1");
            // The short symbol follows: the full symbol without its "1" words.
            std::string shortened;
            // Splits at blanks. For "P 1 21/C 1" the words are P, 1, 21/C and 1, and the result is
            // "P 21/C". At the last word find() returns npos, min() turns that into the text
            // length 10, and p becomes 11, which ends the loop.
            for (std::size_t p = 0; p < a.hm.size();) {
                const std::size_t q = std::min(a.hm.find(' ', p), a.hm.size());
                const std::string word = a.hm.substr(p, q - p);
                // Whole words are compared, so the 1 inside "21/C" stays.
                if (word != "1") shortened += (shortened.empty() ? "" : " ") + word;
                p = q + 1;
            }
            EXPECT_EQ(b.hm, shortened);
            EXPECT_EQ(b.hall, a.hall);
            EXPECT_EQ(b.setting_code, a.setting_code);
        } else if (two_origins.count(n)) {
            EXPECT_EQ(a.setting_code, "1");
            EXPECT_EQ(b.setting_code, "2");
            EXPECT_EQ(a.hm, b.hm + ":1");
        } else if (rhombohedral.count(n)) {
            EXPECT_EQ(a.setting_code, "H");
            EXPECT_EQ(b.setting_code, "R");
            EXPECT_EQ(b.hm.substr(b.hm.size() - 2), ":R");
        } else {
            EXPECT_EQ(a.setting_code, "");
        }
    }
}

TEST(SpgrInfo, LaueAndPointGroupIndices) {
    std::set<int> laue_used, pg_used;
    for (int r = 1; r <= 612; ++r) {
        const spgr_info_type& x = row(r);
        laue_used.insert(x.laue);
        pg_used.insert(x.pg);
        // The bounds matter again at the end: within 1 to 14 and 1 to 39, finding 14 and 39
        // distinct values means that no index is unused.
        ASSERT_GE(x.laue, 1);
        ASSERT_LE(x.laue, 14);
        ASSERT_GE(x.pg, 1);
        ASSERT_LE(x.pg, 39);
        // In point group mm2 the index follows the position of the twofold axis.
        const int n = x.num_spg;
        if (n >= 25 && n <= 46) {
            std::vector<std::string> words;
            std::string w;
            // substr(2) drops the lattice letter and its blank, and the blank added at the end
            // flushes the last word. "I M 2 A" gives M, 2, A.
            for (char c : x.hm.substr(2) + " ")
                if (c == ' ') { words.push_back(w); w.clear(); } else w += c;
            const auto two = std::find_if(words.begin(), words.end(),
                                          [](const std::string& s) { return s == "2" || s == "21"; });
            const int pos = static_cast<int>(two - words.begin());
            // The twofold axis in third place gives 7 ("P M M 2"), in second place 8 ("P M 2 M")
            // and in first place 9 ("P 2 M M").
            EXPECT_EQ(x.pg, pos == 2 ? 7 : pos == 1 ? 8 : 9) << r;
        }
        // The same number has another index on hexagonal axes: row 498 with code "H" has 8, while
        // its "R" partner, row 499, has 6.
        if (x.setting_code == "R") {
            EXPECT_TRUE(x.laue == 6 || x.laue == 7) << r;
        }
    }
    EXPECT_EQ(laue_used.size(), 14u);
    EXPECT_EQ(pg_used.size(), 39u);
}

TEST(SpgrInfo, AsymmetricUnitBoxes) {
    std::map<box, int> boxes;
    int zero_corner = 0, negative = 0, positive = 0;
    for (int r = 1; r <= 612; ++r) {
        const box& b = row(r).asu;
        ++boxes[b];
        // Strictly less, so no box is flat along an axis.
        for (int k = 0; k < 3; ++k) EXPECT_LT(b[k], b[k + 3]) << r;
        // The smallest low limit sorts the boxes that do not start at the origin: one negative
        // limit is enough to count as negative, as in row 284, while row 526 starting at {6, 6, 6}
        // is positive.
        const int low = std::min({b[0], b[1], b[2]});
        if (b[0] == 0 && b[1] == 0 && b[2] == 0) ++zero_corner;
        else if (low < 0) ++negative;
        else ++positive;
    }
    EXPECT_EQ(boxes.size(), 67u);
    // The three classes exclude each other and 565 + 41 + 6 gives the 612 rows.
    EXPECT_EQ(zero_corner, 565);
    EXPECT_EQ(negative, 41);
    EXPECT_EQ(positive, 6);
    // Older cubic notation and the ":1" rows with a blank code repeat their partner's box.
    for (auto [r, partner] : {std::pair{560, 559}, {612, 611}, {605, 604}, {349, 348}, {400, 401}, {365, 364}})
        EXPECT_EQ(row(r).asu, row(partner).asu) << r;
}

}  // namespace
