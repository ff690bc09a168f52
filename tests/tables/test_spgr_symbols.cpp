// Lookup of space groups by number and symbol, and the compact symbol conversions.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <tuple>

#include <zymbrel/tables/spacegroups.hpp>

namespace {

using zyml::spgr_info_type;

// Expected values below are read from the table through this helper instead of being typed again.
// References returned here stay in use while lookup() runs, so the lookup must not rebuild a
// filled table.
const spgr_info_type& row(int r) {
    zyml::set_spgr_info();
    return zyml::spgr_info.at(static_cast<std::size_t>(r - 1));
}

// The number starts at -1 because a failed lookup writes 0; a value of -1 afterwards would mean
// that the output was not written at all.
struct lookup_result {
    std::string hm, hall, compact;
    int it = -1;
};

// Asks for all four outputs and leaves the field length at its default. The outputs are passed as
// HM, Hall, number, compact, which is not the order of the struct's fields.
lookup_result lookup(std::string_view text) {
    lookup_result r;
    zyml::get_spacegroup_symbols(text, &r.hm, &r.hall, &r.it, &r.compact);
    return r;
}

// Leading blanks and a sign are accepted, and the number must end at the end of the text, a blank,
// a comma or a slash. So "14/" reads as 14, while "14abc" and "1.5" are refused whole instead of
// being read up to the odd character.
TEST(FreeInt, Reading) {
    struct item { const char* text; bool ok; int value; };
    // Both ends of the int range are read and 2147483648, one above it, is refused. The lowest
    // value is written as -2147483647 - 1 because 2147483648 does not fit an int before the minus
    // is applied.
    const item cases[] = {
        {"14", true, 14},           {"  14", true, 14},       {"14 junk", true, 14},
        {"14,2", true, 14},         {"14/", true, 14},        {"+7", true, 7},
        {"-14", true, -14},         {"0", true, 0},           {"2147483647", true, 2147483647},
        {"-2147483648", true, -2147483647 - 1},
        {"2147483648", false, 0},   {"99999999999999999999", false, 0},
        {"14abc", false, 0},        {"P", false, 0},          {"", false, 0},
        {"   ", false, 0},          {",14", false, 0},        {" /14", false, 0},
        {"-", false, 0},            {"1.5", false, 0},        {"1e3", false, 0},
    };
    for (const item& c : cases) {
        // A value that no case contains, so the check below can show that a refused text leaves
        // the variable as it was.
        int v = 12345;
        EXPECT_EQ(zyml::read_free_int(c.text, v), c.ok) << '"' << c.text << '"';
        EXPECT_EQ(v, c.ok ? c.value : 12345) << '"' << c.text << '"';
    }
}

// Blanks disappear and an underscore goes between digits that stood together in one word. "P 4 21
// 2" becomes "P42_12": 4 and 21 were separate words, so only 2 and 1 are joined by the underscore.
// Letter case is kept.
TEST(CompactHm, SpacedToCompact) {
    const std::pair<const char*, const char*> cases[] = {
        {"P 21/C", "P2_1/C"},          {"P 21/c", "P2_1/c"},        {"P 21 21 21", "P2_12_12_1"},
        {"P 41 21 2", "P4_12_12"},     {"P 1 21/C 1", "P12_1/C1"},  {"P 43 3 2", "P4_332"},
        {"P 63/M M C", "P6_3/MMC"},    {"P 6 2 2", "P622"},         {"F D -3 M:1", "FD-3M:1"},
        {"R 3:R", "R3:R"},             {"P 4 21 2", "P42_12"},      {"  P 21/C  ", "P2_1/C"},
        {"", ""},                       {"    ", ""},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(zyml::get_compact_hm(in), out) << '"' << in << '"';
    // The working text holds 40 characters: a longer symbol keeps its first 40.
    EXPECT_EQ(zyml::get_compact_hm(std::string(50, 'M')), std::string(40, 'M'));
}

// The reverse direction: an underscore keeps two digits in one word, and digits without one are
// split. "P2_1/c" gives "P 21/C" but "P21/c" gives "P 2 1/C". A minus stays with the digit after
// it, a slash ties both sides together, and letters become upper case.
TEST(CompactHm, CompactToSpaced) {
    const std::pair<const char*, const char*> cases[] = {
        {"P2_1/c", "P 21/C"},         {"Pnma", "P N M A"},         {"PNMA", "P N M A"},
        {"pnma", "P N M A"},          {"P2_12_12_1", "P 21 21 21"}, {"P12_1/c1", "P 1 21/C 1"},
        {"P4_2/mnm", "P 42/M N M"},   {"P-42_1m", "P -4 21 M"},    {"P6_522", "P 65 2 2"},
        {"Fd-3m", "F D -3 M"},        {"p4/nmm", "P 4/N M M"},     {"P21/c", "P 2 1/C"},
        {"P65", "P 6 5"},             {"R3:R", "R 3 :R"},          {"PNNN:1", "P N N N :1"},
        {"  p21/c", "P 2 1/C"},       {" P 21/c", "P  2 1/C"},     {"P", "P "},
        {"P2_", "P 2"},               {"", "Not defined"},         {"   ", "Not defined"},
        // Twenty characters are converted whole; longer texts are refused, not cut.
        {"P2_12_12_1          ", "P 21 21 21"},
        {"PMMMMMMMMMMMMMMMMMMM", "P M M M M M M M M M M M M M M M M M M M"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(zyml::get_hm_compact_hm(in), out) << '"' << in << '"';
    // The two leading blanks do not count towards the limit: 4 letters, 16 blanks and the X make
    // 21 characters, one too many.
    const std::string tail_beyond_20 = "  Pnma" + std::string(16, ' ') + "X";  // 21 characters of content
    EXPECT_EQ(zyml::get_hm_compact_hm(tail_beyond_20), "Not defined");
    // Dropping the X and one blank, then adding the X again, leaves exactly 20 characters, which
    // are accepted. The 15 inner blanks come back as 16 because the X also gets a separating
    // blank.
    EXPECT_EQ(zyml::get_hm_compact_hm(tail_beyond_20.substr(0, tail_beyond_20.size() - 2) + "X"),
              "P N M A" + std::string(16, ' ') + "X");
}

// Compact lookup converts the text to the spaced form before comparing it with the table, so each
// symbol without a colon has to survive both conversions unchanged.
TEST(CompactHm, TableSymbolsComeBack) {
    int colon_rows = 0;
    for (int r = 1; r <= 612; ++r) {
        const std::string& hm = row(r).hm;
        // For "P 21/C" the path is "P2_1/C" and back to "P 21/C".
        const std::string back = zyml::get_hm_compact_hm(zyml::get_compact_hm(hm));
        if (hm.find(':') == std::string::npos) {
            EXPECT_EQ(back, hm) << "row " << r;
        } else {
            ++colon_rows;
            // The colon gains a blank before it, so these never convert back.
            EXPECT_NE(back, hm) << "row " << r;
            EXPECT_NE(back.find(" :"), std::string::npos) << "row " << r;
        }
    }
    // The sum of the 39 ":1" and 7 ":R" symbols in the table.
    EXPECT_EQ(colon_rows, 46);
}

// A text may be a number, an HM symbol, a Hall symbol or a compact symbol. HM and compact forms
// match in either case, but Hall symbols need their exact case, so "-P 2YBC" finds nothing. A miss
// gives number 0, the text run through the compact conversion as HM, the text itself as Hall and a
// blank compact symbol.
TEST(SpacegroupSymbols, LookupCases) {
    struct item { const char* text; int it; const char* hm; const char* hall; const char* compact; };
    // Which row is reported depends on the form used: "14" and "P 21/c" select the short symbol,
    // while "-P 2ybc" selects "P 1 21/C 1", the first row with that Hall symbol. For a compact
    // text the compact output follows the input, so the leading blank of " P2_1/c" survives in it.
    const item cases[] = {
        {"14", 14, "P 21/C", "-P 2ybc", "P2_1/C"},
        {" 14", 14, "P 21/C", "-P 2ybc", "P2_1/C"},
        {"14 junk", 14, "P 21/C", "-P 2ybc", "P2_1/C"},
        {"P 21/c", 14, "P 21/C", "-P 2ybc", "P2_1/C"},
        {"p 21/c  ", 14, "P 21/C", "-P 2ybc", "P2_1/C"},
        {"-P 2ybc", 14, "P 1 21/C 1", "-P 2ybc", "P12_1/C1"},
        {"-P 2YBC", 0, "- P 2 YB C", "-P 2YBC", ""},
        {"P2_1/c", 14, "P 21/C", "-P 2ybc", "P2_1/C"},
        {"Pnma", 62, "P N M A", "-P 2ac 2n", "PNMA"},
        {"Fd-3m", 227, "F D -3 M", "-F 4vw 2vw 3", "FD-3M"},
        {"P21/c", 0, "P 2 1/C", "P21/c", ""},
        {"0", 0, "0", "0", ""},
        {"231", 0, "2 3 1", "231", ""},
        {"-14", 0, "- 1 4", "-14", ""},
        {"14abc", 0, "1 4 A B C", "14abc", ""},
        {"", 0, "Not defined", "", ""},
        {"    ", 0, "Not defined", "", ""},
        {" P 21/c", 0, "P  2 1/C", " P 21/c", ""},
        {" P2_1/c", 14, "P 21/C", "-P 2ybc", " P2_1/C"},
        {"P 2", 3, "P 2", "P 2y", "P2"},
        {"P 1 2/C 1", 13, "P 1 2/C 1", "-P 2yc", "P12/C1"},
        {"-P 2yc", 13, "P 1 2/C 1", "-P 2yc", "P12/C1"},
        {"146", 146, "R 3", "R 3", "R3"},
        {"R 3:R", 146, "R 3:R", "P 3*", "R3:R"},
        {"r 3:r", 146, "R 3:R", "P 3*", "R3:R"},
        {"R3:R", 0, "R 3 :R", "R3:R", ""},
        {"p 3*", 0, "P  3 *", "p 3*", ""},
        {"R 3 N:R", 161, "R 3 N:R", "P 3* -2n", "R3N:R"},
        {"r 3 n:r", 161, "R 3 N:R", "P 3* -2n", "R3N:R"},
        {"R 3 C:R", 0, "R  3  C :R", "R 3 C:R", ""},
        {"227", 227, "F D -3 M", "-F 4vw 2vw 3", "FD-3M"},
        {"F D -3 M:1", 227, "F D -3 M:1", "F 4d 2 3 -1d", "FD-3M:1"},
        {"Fd-3m:1", 0, "F D -3 M :1", "Fd-3m:1", ""},
        {"P N N N:1", 48, "P N N N:1", "P 2 2 -1n", "PNNN:1"},
        {"P N N N", 48, "P N N N", "-P 2ab 2bc", "PNNN"},
        {"C 2 2 -1bc", 68, "C C C A:1", "C 2 2 -1bc", "CCCA:1"},
        {"C C C B:1", 68, "C C C B:1", "C 2 2 -1bc", "CCCB:1"},
        {"-B 2b -2xb", 66, "B B M B", "-B 2b -2xb", "BBMB"},
        {"I C M A", 72, "I C M A", "-I 2b 2b", "ICMA"},
        {"I C M A:1", 72, "I C M A:1", "I 2 2 -1b", "ICMA:1"},
        {"P 4/N:2", 0, "P  4/N :2", "P 4/N:2", ""},
        {"C 4 2 21", 90, "C 4 2 21", "C 4b 2", "C422_1"},
        {"C 4b 2", 90, "C 4 2 21", "C 4b 2", "C422_1"},
        {"P M 3", 200, "P M 3", "-P 2 2 3", "PM3"},
        {"-P 2 2 3", 200, "P M -3", "-P 2 2 3", "PM-3"},
        {"I A 3 D", 230, "I A 3 D", "-I 4bd 2c 3", "IA3D"},
        {"P 32 2c (0 0 -1)", 153, "P 32 1 2", "P 32 2c (0 0 -1)", "P3_212"},
        // A longer text is refused by the compact conversion, never matched by a prefix.
        {"Pnma                X", 0, "Not defined", "Pnma                X", ""},
    };
    for (const item& c : cases) {
        // The quotes make leading and trailing blanks visible in a failure message.
        SCOPED_TRACE(std::string("\"") + c.text + "\"");
        const lookup_result r = lookup(c.text);
        EXPECT_EQ(r.it, c.it);
        EXPECT_EQ(r.hm, c.hm);
        EXPECT_EQ(r.hall, c.hall);
        EXPECT_EQ(r.compact, c.compact);
    }
}

// A tab is read as a blank: a text of blanks and tabs is a blank text, and a tab anywhere else
// gives what a blank in its place gives.
TEST(SpacegroupSymbols, TabsAreBlanks) {
    struct item { const char* text; int it; const char* hm; const char* hall; const char* compact; };
    // The expected texts hold blanks even where the input had tabs: a missed "P\t21/q" comes back
    // as the Hall text "P 21/q". Two tabs count as two blanks, so "P\t\t21/c" misses just as a
    // doubled blank would.
    const item cases[] = {
        {"", 0, "Not defined", "", ""},
        {"   ", 0, "Not defined", "", ""},
        {"\t", 0, "Not defined", "", ""},
        {"\t\t", 0, "Not defined", "", ""},
        {" \t \t ", 0, "Not defined", "", ""},
        {"P\t21/c", 14, "P 21/C", "-P 2ybc", "P2_1/C"},
        {"P 21/c\t", 14, "P 21/C", "-P 2ybc", "P2_1/C"},
        {"14\t", 14, "P 21/C", "-P 2ybc", "P2_1/C"},
        {"\t14", 14, "P 21/C", "-P 2ybc", "P2_1/C"},
        {"-P\t2ybc", 14, "P 1 21/C 1", "-P 2ybc", "P12_1/C1"},
        {"\tP2_1/c", 14, "P 21/C", "-P 2ybc", " P2_1/C"},
        {"Pnma\t\t", 62, "P N M A", "-P 2ac 2n", "PNMA"},
        {"P\t21/q", 0, "P  2 1/Q", "P 21/q", ""},
        {"P\t\t21/c", 0, "P   2 1/C", "P  21/c", ""},
    };
    for (const item& c : cases) {
        // Serves twice: as the readable trace text and as the input of the second lookup.
        std::string blanks = c.text;
        std::replace(blanks.begin(), blanks.end(), '\t', ' ');
        SCOPED_TRACE("\"" + blanks + "\" with its tabs");
        const lookup_result r = lookup(c.text);
        EXPECT_EQ(r.it, c.it);
        EXPECT_EQ(r.hm, c.hm);
        EXPECT_EQ(r.hall, c.hall);
        EXPECT_EQ(r.compact, c.compact);
        const lookup_result b = lookup(blanks);
        // std::tie compares all four outputs at once, so the tab and blank versions must agree
        // even if the expected values above are edited.
        EXPECT_EQ(std::tie(r.it, r.hm, r.hall, r.compact), std::tie(b.it, b.hm, b.hall, b.compact));
    }
}

// Each output is optional, either passed as null or left off the end of the call. Each call asks
// for a different one, to show that none depends on another being present.
TEST(SpacegroupSymbols, AbsentOutputsAreLeftAlone) {
    std::string hm = "untouched", compact = "untouched";
    int it = -1;
    zyml::get_spacegroup_symbols("P 21/c", nullptr, nullptr, &it);
    EXPECT_EQ(it, 14);
    zyml::get_spacegroup_symbols("P 21/c", &hm);
    EXPECT_EQ(hm, "P 21/C");
    // A miss still writes to an output that was asked for: the old text is replaced by an empty
    // one.
    zyml::get_spacegroup_symbols("nothing", nullptr, nullptr, nullptr, &compact);
    EXPECT_EQ(compact, "");
    zyml::get_spacegroup_symbols("14");  // fills the table, nothing else to see
    EXPECT_TRUE(zyml::spgr_info_loaded);
}

// The limit of 10 applies to the results, not to the search, so the 12-character symbol is still
// found as number 133. HM loses its ":1", but the compact form is built from the full symbol and
// its 10 characters just fit with ":1" kept.
TEST(SpacegroupSymbols, FieldLengthCutsTexts) {
    std::string hm, hall, compact;
    int it = 0;
    zyml::get_spacegroup_symbols("P 42/N B C:1", &hm, &hall, &it, &compact, 10);
    EXPECT_EQ(it, 133);
    EXPECT_EQ(hm, "P 42/N B C");
    EXPECT_EQ(hall.size(), 10u);
    EXPECT_EQ(compact, "P4_2/NBC:1");
}

// The row that each number selects, listed for the numbers that need one named; every other number has
// a single row and selects it.
TEST(SpacegroupSymbols, DefaultRowOfEveryNumber) {
    // The default is often not the first row of a number. Number 3 selects row 16, the short
    // symbol after the full one in row 15; number 48 selects row 284, its second origin choice;
    // number 146 selects row 498, the hexagonal form and not the ":R" row.
    const std::map<int, int> named = {
        {1, 1},     {2, 8},     {3, 16},    {4, 20},    {5, 24},    {6, 36},    {7, 40},    {8, 52},
        {9, 64},    {10, 88},   {11, 92},   {12, 98},   {13, 112},  {14, 126},  {15, 140},  {16, 163},
        {17, 164},  {18, 167},  {19, 170},  {20, 171},  {21, 174},  {22, 177},  {23, 178},  {24, 179},
        {25, 180},  {26, 183},  {27, 189},  {28, 192},  {29, 198},  {30, 204},  {31, 210},  {32, 216},
        {33, 219},  {34, 225},  {35, 228},  {36, 231},  {37, 237},  {38, 240},  {39, 246},  {40, 252},
        {41, 258},  {42, 264},  {43, 267},  {44, 270},  {45, 273},  {46, 276},  {47, 282},  {48, 284},
        {49, 285},  {50, 289},  {51, 294},  {52, 300},  {53, 306},  {54, 312},  {55, 318},  {56, 321},
        {57, 324},  {58, 330},  {59, 334},  {60, 339},  {61, 345},  {62, 347},  {63, 356},  {64, 363},
        {65, 370},  {66, 373},  {67, 376},  {68, 383},  {70, 396},  {72, 398},  {73, 402},  {74, 404},
        {85, 421},  {86, 423},  {88, 426},  {90, 428},  {117, 456}, {122, 462}, {125, 467}, {126, 469},
        {129, 473}, {130, 475}, {133, 479}, {134, 481}, {137, 485}, {138, 487}, {139, 488}, {141, 492},
        {142, 494}, {146, 498}, {148, 501}, {155, 509}, {160, 515}, {161, 517}, {166, 523}, {167, 525},
        {200, 559}, {201, 562}, {202, 564}, {203, 567}, {204, 569}, {205, 571}, {206, 573}, {221, 589},
        {222, 592}, {223, 594}, {224, 597}, {225, 599}, {226, 601}, {227, 604}, {228, 607}, {229, 609},
        {230, 611}};
    std::map<int, std::vector<int>> rows_of;
    for (int r = 1; r <= 612; ++r) rows_of[row(r).num_spg].push_back(r);
    for (int n = 1; n <= 230; ++n) {
        SCOPED_TRACE("number " + std::to_string(n));
        int expected = 0;
        if (auto f = named.find(n); f != named.end()) {
            expected = f->second;
        } else {
            // A number with several rows must be named in the map, so a row added to the table
            // cannot pass with an unstated default. The check is fatal because front() needs a row
            // to exist.
            ASSERT_EQ(rows_of[n].size(), 1u);
            expected = rows_of[n].front();
        }
        const lookup_result r = lookup(std::to_string(n));
        EXPECT_EQ(r.it, n);
        EXPECT_EQ(r.hm, row(expected).hm);
        EXPECT_EQ(r.hall, row(expected).hall);
        // The compact output must come from the HM symbol of the selected row, since the input is
        // only a number.
        EXPECT_EQ(r.compact, zyml::get_compact_hm(row(expected).hm));
    }
}

// Every row is found again through its own symbols: the first row holding the symbol wins.
TEST(SpacegroupSymbols, EveryRowRoundTrips) {
    // Both maps are filled from the last row down, so the lowest row with a symbol is the one that
    // remains, matching the order in which the lookup searches.
    std::map<std::string, int> first_hm, first_hall;
    for (int r = 612; r >= 1; --r) {
        first_hm[row(r).hm] = r;
        first_hall[row(r).hall] = r;
    }
    int compact_found = 0;
    for (int r = 1; r <= 612; ++r) {
        SCOPED_TRACE("row " + std::to_string(r));
        const spgr_info_type& x = row(r);

        lookup_result by_hm = lookup(x.hm);
        EXPECT_EQ(by_hm.it, x.num_spg);
        EXPECT_EQ(by_hm.hm, x.hm);
        // The Hall symbol is taken from the first row with this HM symbol and not from x, because
        // row 113 is answered by row 111.
        EXPECT_EQ(by_hm.hall, row(first_hm[x.hm]).hall);

        // Lower case finds the same row.
        std::string lower = x.hm;
        // Going through unsigned char matters because tolower is undefined for negative values
        // other than EOF, and plain char may be signed.
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        EXPECT_EQ(lookup(lower).it, x.num_spg);

        // A Hall symbol that reads, upper-cased, as an HM symbol ("P 2") is taken by the
        // HM test, which comes first; that row has the same number.
        lookup_result by_hall = lookup(x.hall);
        EXPECT_EQ(by_hall.it, x.num_spg);
        std::string upper_hall = x.hall;
        for (char& c : upper_hall) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        // Upper-casing imitates the HM comparison. For "P 2" it hits the HM symbol of number 3, so
        // the answer carries that row's Hall symbol "P 2y" and not the text that was looked up.
        if (auto hm_hit = first_hm.find(upper_hall); hm_hit != first_hm.end()) {
            EXPECT_EQ(by_hall.hm, upper_hall);
            EXPECT_EQ(by_hall.hall, row(hm_hit->second).hall);
        } else {
            EXPECT_EQ(by_hall.hall, x.hall);
            // Several rows may share a Hall symbol, so the HM symbol expected is that of the first
            // of them, which can differ from x.hm.
            EXPECT_EQ(by_hall.hm, row(first_hall[x.hall]).hm);
        }

        const std::string compact = zyml::get_compact_hm(x.hm);
        lookup_result by_compact = lookup(compact);
        if (x.hm.find(':') == std::string::npos) {
            ++compact_found;
            EXPECT_EQ(by_compact.it, x.num_spg);
            EXPECT_EQ(by_compact.hm, x.hm);
            EXPECT_EQ(by_compact.compact, compact);
        } else {
            // "R3:R" turns into "R 3 :R", which is no table symbol, so a setting marked with a
            // colon can be reached only through its spaced or Hall form.
            EXPECT_EQ(by_compact.it, 0);
        }
    }
    // 612 rows less the 46 with a colon.
    EXPECT_EQ(compact_found, 566);
}

}  // namespace
