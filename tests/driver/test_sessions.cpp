// Sessions of the program as a user runs it: scripted input piped into the built program in an
// empty directory, with and without the shipped database.
#include "driver_test_util.hpp"
#include "sanitizer_builds.hpp"

#include "databases/db_test_util.hpp"

#include <zymbrel/analysis/identification.hpp>
#include <zymbrel/analysis/subgroups.hpp>

#include <sys/stat.h>

#include <cstring>
#include <initializer_list>
#include <set>
#include <string_view>

namespace {

using namespace drvtest;

// The length of the well-formed UTF-8 sequence that begins at s[i], as the Unicode standard lists
// them (Table 3-7: each lead byte with the range of its second byte, further bytes 80 to BF),
// leaving out the C1 controls C2 80 to C2 9F; 0 when none begins there. Written here from the
// table, apart from the program's own decoding.
std::size_t well_formed_length(std::string_view s, std::size_t i) {
    struct form {
        unsigned char lead_first, lead_last, second_first, second_last;
        std::size_t length;
    };
    static constexpr form forms[] = {
        {0xc2, 0xc2, 0xa0, 0xbf, 2}, {0xc3, 0xdf, 0x80, 0xbf, 2}, {0xe0, 0xe0, 0xa0, 0xbf, 3},
        {0xe1, 0xec, 0x80, 0xbf, 3}, {0xed, 0xed, 0x80, 0x9f, 3}, {0xee, 0xef, 0x80, 0xbf, 3},
        {0xf0, 0xf0, 0x90, 0xbf, 4}, {0xf1, 0xf3, 0x80, 0xbf, 4}, {0xf4, 0xf4, 0x80, 0x8f, 4},
    };
    const auto at = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    for (const form& f : forms) {
        if (at(i) < f.lead_first || at(i) > f.lead_last) continue;
        if (i + f.length > s.size() || at(i + 1) < f.second_first || at(i + 1) > f.second_last) return 0;
        for (std::size_t k = 2; k < f.length; ++k)
            if (at(i + k) < 0x80 || at(i + k) > 0xbf) return 0;
        return f.length;
    }
    return 0;
}

struct text_request {
    const char* line;
    bool needs_db;  // the report names what only the database's identification gives
};

// Requests of the road of request texts, each answered with a negative index: the program prints
// exactly the group's report and the index prompt.
TEST(Sessions, TextRequestsPrintTheReport) {
    const text_request requests[] = {
        {"62", false},
        {"P n m a", false},
        {"Pnma", false},
        {"P2_1/c", false},
        {"Aea2", false},
        {"B 2 C B", false},
        {"-P 2ac 2n", false},
        {"123    :: a,-c,b;1/2,0,0", false},
        {"2 :: a,b,c;1/4,1/4,1/4", false},
        {"Pnma :: a,b,c;1/4,0,0 trn_to", false},
        {"x,-y,z;-x,y+1/2,-z", true},
        {"-x,-y,-z", true},
        {"-y,x-y,z", true},
        {"x,-y,z,-1;-x,y+1/2,-z,+1", true},
        {"x,-y,z,t,1;x,y,z,t+1/2,-1", true},
        {"x1,-x2,x3,x4,1;x1,x2,x3,x4+1/2,-1", true},
        {"Pn'ma", true},
        {"UNI Pnna.1'_a[Pncm]", true},
        {"UNI Pnna.1'_a[Pncm] :: -c,b,a;0,0,0", true},
        {"P 31 2c (0 0 1)", false},
        {"P 32 2c 1'c (0 0 -1)", true},
        {"1/2-x,-y,-z", true},
    };
    for (bool with_db : {true, false}) {
        std::string input;
        for (const auto& q : requests) input += std::string(q.line) + "\n-1\n";
        input += "\n";
        const run_result r = run_kestrum(input, with_db);
        SCOPED_TRACE(with_db ? "with the database" : "without the database");
        expect_orderly_end(r);
        const auto pieces = requests_of(r.out);
        ASSERT_EQ(pieces.size(), std::size(requests) + 2);
        for (std::size_t i = 0; i < std::size(requests); ++i) {
            SCOPED_TRACE(requests[i].line);
            const std::string& got = pieces[i + 1];
            if (with_db || !requests[i].needs_db) {
                EXPECT_EQ(got, report_of(requests[i].line) + index_prompt);
            } else {
                EXPECT_TRUE(got.size() > index_prompt.size() &&
                            got.compare(got.size() - index_prompt.size(), index_prompt.size(), index_prompt) == 0)
                    << got;
            }
        }
    }
}

// What the program prints reads back: Hall symbols with an origin shift are symbols, and an
// operator written with its constant first is that operator, not a space-group number.
TEST(Sessions, PrintedSymbolsAndOperatorsReadBack) {
    const run_result r = run_kestrum("P 31 2c (0 0 1)\n-1\n-P 2ac 2n (3 0 0)\n-1\n3/4-x,y,-z\n-1\n\n", true);
    expect_orderly_end(r);
    const auto pieces = requests_of(r.out);
    ASSERT_EQ(pieces.size(), 5u);
    EXPECT_NE(pieces[1].find("Space Group number:  151\n"), std::string::npos) << pieces[1];
    EXPECT_NE(pieces[1].find("Hall symbol: P 31 2c (0 0 1)\n"), std::string::npos) << pieces[1];
    // Pnma with its origin at (1/4,0,0): the centre of symmetry there.
    EXPECT_NE(pieces[2].find("Space Group number:   62\n"), std::string::npos) << pieces[2];
    EXPECT_NE(pieces[2].find("-x+1/2,-y,-z"), std::string::npos) << pieces[2];
    // The twofold axis at x = 3/8.
    EXPECT_NE(pieces[3].find("Multiplicity:    2\n"), std::string::npos) << pieces[3];
    EXPECT_NE(pieces[3].find("-x+3/4,y,-z"), std::string::npos) << pieces[3];
}

// The lines of a report that begin (after blanks) with one of the labels, without the blanks
// around them.
std::vector<std::string> lines_labelled(const std::string& report, std::initializer_list<std::string_view> labels) {
    std::vector<std::string> out;
    std::istringstream in(report);
    for (std::string line; std::getline(in, line);) {
        const std::size_t first = std::min(line.find_first_not_of(' '), line.size());
        line.erase(line.find_last_not_of(' ') + 1);
        for (std::string_view label : labels)
            if (line.compare(first, label.size(), label) == 0) out.push_back(line.substr(first));
    }
    return out;
}

// The operators of a report's list as a set, each without the time item +1, which a group
// without time reversal does not print.
std::set<std::string> operators_printed(const std::string& report) {
    std::set<std::string> ops;
    for (std::string line : lines_labelled(report, {"SymmOp"})) {
        const std::size_t from = line.find(": ") + 2;
        line = line.substr(from, line.find(" Symbol:") - from);
        line.erase(line.find_last_not_of(' ') + 1);
        if (line.ends_with(",+1")) line.resize(line.size() - 3);
        ops.insert(line);
    }
    return ops;
}

// A group typed by its unified symbol prints the "Space Group symbol" and "Hall symbol" lines of
// the request by its BNS symbol, with and without the database, and each printed text typed back
// gives the same operators. After a change of setting the lines name the standard setting, as
// they do after the BNS symbol.
TEST(Sessions, UnifiedSymbolsPrintTheSymbolLinesOfTheirBnsSymbols) {
    struct named {
        const char* unified;
        const char* bns;
        std::vector<std::string> lines;  // the symbol and Hall symbol lines, trimmed
        bool reads_back;                 // the names typed back give the operators printed
    };
    const named cases[] = {
        {"UNI Pnna.1'_a[Pncm]", "P_anna", {"Space Group symbol: P_anna", "Hall symbol: -P 2a 2bc 1'a"}, true},
        {"UNI P1.1", "P1", {"Space Group symbol: P 1"}, true},
        {"UNI P2_1.1", "P2_1", {"Space Group symbol: P 21", "Hall symbol: P 2yb"}, true},
        {"UNI Pnna.1'_a[Pncm] :: -c,b,a;0,0,0", "P_anna :: -c,b,a;0,0,0",
         {"Space Group symbol: P_anna", "Hall symbol: -P 2a 2bc 1'a"}, false},
    };
    const auto names_of = [](const named& c) {
        std::vector<std::string> names;
        if (c.reads_back)
            for (const std::string& line : c.lines) names.push_back(line.substr(line.find(": ") + 2));
        return names;
    };
    std::string input;
    std::size_t count = 0;
    for (const named& c : cases) {
        input += std::string(c.unified) + "\n-1\n" + c.bns + "\n-1\n";
        for (const std::string& name : names_of(c)) input += name + "\n-1\n";
        count += 2 + names_of(c).size();
    }
    input += "\n";
    for (bool with_db : {true, false}) {
        SCOPED_TRACE(with_db ? "with the database" : "without the database");
        const run_result r = run_kestrum(input, with_db);
        expect_orderly_end(r);
        const auto pieces = requests_of(r.out);
        ASSERT_EQ(pieces.size(), count + 2);
        std::size_t at = 1;
        for (const named& c : cases) {
            SCOPED_TRACE(c.unified);
            const std::string& unified = pieces[at++];
            const std::string& bns = pieces[at++];
            EXPECT_EQ(lines_labelled(unified, {"Space Group symbol:", "Hall symbol:"}), c.lines) << unified;
            EXPECT_EQ(lines_labelled(bns, {"Space Group symbol:", "Hall symbol:"}), c.lines) << bns;
            EXPECT_FALSE(operators_printed(unified).empty()) << unified;
            for (const std::string& name : names_of(c)) {
                const std::string& back = pieces[at++];
                EXPECT_EQ(operators_printed(back), operators_printed(unified)) << name << " typed back:\n" << back;
            }
        }
    }
}

// A change of setting starts from the group's own setting: the identity setting prints the change
// from the standard that the request alone prints, on the roads that identify the group, and a
// table symbol of another setting is moved from its own setting, as the standard setting moved by
// the same change.
TEST(Sessions, ChangeOfSettingStartsFromTheGroupsOwnSetting) {
    struct own_change {
        const char* request;
        const char* to_line;
        const char* from_line;
    };
    const own_change cases[] = {
        {"P 4 2 (0 0 1) 1'c", "To Standard Shubnikov Group: a,b,c;0,0,1/12\n",
         "From Standard Shubnikov Group: a,b,c;0,0,-1/12\n"},
        {"-P 2ac 2n (3 0 0)", "To Standard Group: a,b,c;-1/4,0,0\n", "From Standard Group: a,b,c;1/4,0,0\n"},
        {"-x+1/2,-y,z+1/2;-x,-y,-z", "To Standard Group: b,c,a;0,0,0\n", "From Standard Group: c,a,b;0,0,0\n"},
    };
    std::string input;
    for (const own_change& c : cases) input += std::string(c.request) + "\n-1\n" + c.request + " :: a,b,c;0,0,0\n-1\n";
    input += "P 1 1 21/a :: a,b,c;0,0,0\n-1\nP 21/c :: c,a,b;0,0,0\n-1\nF d -3 m:1 :: a,b,c;1/8,0,0\n-1\n\n";
    const run_result r = run_kestrum(input, true);
    expect_orderly_end(r);
    const auto pieces = requests_of(r.out);
    ASSERT_EQ(pieces.size(), 2 * std::size(cases) + 5);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].request);
        for (const std::string& piece : {pieces[2 * i + 1], pieces[2 * i + 2]}) {
            EXPECT_NE(piece.find(cases[i].to_line), std::string::npos) << piece;
            EXPECT_NE(piece.find(cases[i].from_line), std::string::npos) << piece;
        }
    }
    // P 1 1 21/a in its own setting is P 21/c moved by c,a,b: the same report but for the label
    // and the setting typed.
    const auto from_label_on = [](const std::string& piece) {
        const std::size_t label = piece.find("Space Group Init Label:");
        const std::size_t setting = piece.find("Setting w.r.t. or. gener.:");
        const std::size_t after = piece.find('\n', setting);
        if (label == std::string::npos || setting == std::string::npos || after == std::string::npos) return piece;
        return piece.substr(0, label) + piece.substr(piece.find('\n', label), setting - piece.find('\n', label)) +
               piece.substr(after);
    };
    const std::string& own = pieces[2 * std::size(cases) + 1];
    const std::string& typed = pieces[2 * std::size(cases) + 2];
    EXPECT_NE(own.find("To Standard Group: b,c,a;0,0,0\n"), std::string::npos) << own;
    EXPECT_NE(own.find("Hall symbol: -P 2ybc\n"), std::string::npos) << own;
    EXPECT_EQ(from_label_on(own), from_label_on(typed));
    EXPECT_NE(pieces[2 * std::size(cases) + 3].find("From Standard Group: a,b,c;0,-1/8,-1/8\n"), std::string::npos)
        << pieces[2 * std::size(cases) + 3];
}

// The symmetry elements of groups in cells with an inclined axis, in rotated cells and in the
// primitive cell of a centred group are printed with their location, as in the default settings.
TEST(Sessions, SymbolsLocateTheElementsOfOtherSettings) {
    struct printed_symbol {
        const char* request;
        const char* op;
        const char* symbol;
    };
    const printed_symbol cases[] = {
        {"82 :: -a/2+b/2+c/2,a/2-b/2+c/2,a/2+b/2-c/2;0,0,0", "y-z,x-z,-z", "2 x,x,0"},
        {"82 :: -a/2+b/2+c/2,a/2-b/2+c/2,a/2+b/2-c/2;0,0,0", "-y,-y+z,x-y", "-4+ x,x,0; 0,0,0"},
        {"75 :: a,b,a+c;0,0,0", "-y-z,x+z,z", "4- x,0,-x"},
        {"147 :: a,b,a+c;1/48,0,0", "y+z+47/48,-x+y-z+47/48,-z", "-3- x,0,-x+0.9792; 0.9792,0,0"},
        {"207 :: -b,a-b,c;5/96,0,0", "-y-z,y,x+y", "4+ x,-x,0"},
        {"230 :: -b,a-b,c;5/96,0,0", "-y+z+1/2,y+3/4,-x-y+1/4", "4- (-3/4,3/4,0) x,-x+3/4,-1/2"},
    };
    std::string input;
    for (const printed_symbol& c : cases) input += std::string(c.request) + "\n-1\n";
    const run_result r = run_kestrum(input + "\n", false);
    expect_orderly_end(r);
    const auto pieces = requests_of(r.out);
    ASSERT_EQ(pieces.size(), std::size(cases) + 2);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].request);
        const std::string& report = pieces[i + 1];
        const std::size_t at = report.find(": " + std::string(cases[i].op) + ",+1 ");
        ASSERT_NE(at, std::string::npos) << report;
        const std::string line = report.substr(at, report.find('\n', at) - at);
        EXPECT_NE(line.find(" Symbol: " + std::string(cases[i].symbol) + "  "), std::string::npos) << line;
    }
}

// Requests that name no group are refused with a message about what was typed.
TEST(Sessions, RequestsThatNameNothingAreRefused) {
    const char* const refusals[] = {
        "Set_SpaceGroup@GSPACEGROUPS: no space group has the number 231: space groups are numbered 1 to 230; "
        "the magnetic group 231 of the database is requested as \"231 :: shub\"",
        "Set_SpaceGroup@GSPACEGROUPS: no space group has the number -3: space groups are numbered 1 to 230",
        "Set_SpaceGroup@GSPACEGROUPS: no space group has the number 1236: space groups are numbered 1 to 230; "
        "the magnetic group 1236 of the database is requested as \"1236 :: shub\"",
        "Set_SpaceGroup@GSPACEGROUPS: no magnetic space group has the unified symbol \"Pxyz\"",
        "Get_Generators_from_Hall@GSPACEGROUPS: Hall symbol format is wrong, please check it!; \"P212121\" matched "
        "no table symbol and was read as a Hall symbol",
    };
    const run_result r = run_kestrum("231\n-3\n1236 shub\nUNI Pxyz\nP212121\n\n", true);
    expect_orderly_end(r);
    const auto pieces = requests_of(r.out);
    ASSERT_EQ(pieces.size(), std::size(refusals) + 2);
    for (std::size_t i = 0; i < std::size(refusals); ++i)
        EXPECT_EQ(pieces[i + 1], std::string("\n    ") + refusals[i] + "\n");
}

// Only a symbol builds a group: words, typos, numbers with a tail, shifts that are not last or not
// in twelfths, and settings a superspace request would not apply are each refused with a message
// that names them, and the next request is read as usual.
TEST(Sessions, TextsThatAreNoSymbolAreRefusedByName) {
    const char* const hall_note = "\" matched no table symbol and was read as a Hall symbol";
    const std::string format = "Get_Generators_from_Hall@GSPACEGROUPS: Hall symbol format is wrong, please check it!; \"";
    const std::string refusals[] = {
        format + "help" + hall_note,
        format + "Cmme:zz" + hall_note,
        "Set_SpaceGroup@GSPACEGROUPS: \"6 2 2\" names no group: a space-group number is typed alone",
        "Set_SpaceGroup@GSPACEGROUPS: \"62/m\" names no group: a space-group number is typed alone",
        format + "P 2 (0 0 1) 2" + hall_note,
        std::string("Get_Generators_from_Hall@GSPACEGROUPS: the origin shift is read only as three numbers in "
                    "twelfths, (0 0 1); \"-P 1 (x+1/4,y,z)") + hall_note,
        "Set_SpaceGroup_DBase@GSPACEGROUPS: the setting \"b,-a,c;0,0,0\" is not applied to a superspace group: "
        "write its four axes, as in a2,-a1,a3,a4;0,0,1/2,0",
    };
    for (bool with_db : {true, false}) {
        SCOPED_TRACE(with_db ? "with the database" : "without the database");
        const run_result r = run_kestrum(
            "help\nCmme:zz\n6 2 2\n62/m\nP 2 (0 0 1) 2\n-P 1 (x+1/4,y,z)\n3 :: b,-a,c;0,0,0 sup\n-P2\n-1\n\n", with_db);
        expect_orderly_end(r);
        const auto pieces = requests_of(r.out);
        ASSERT_EQ(pieces.size(), std::size(refusals) + 3);
        for (std::size_t i = 0; i < std::size(refusals); ++i)
            EXPECT_EQ(pieces[i + 1], "\n    " + refusals[i] + "\n");
        // "-P2" is the Hall symbol "-P 2" of the table.
        const std::string& minus_p2 = pieces[std::size(refusals) + 1];
        EXPECT_NE(minus_p2.find("Space Group number:   10\n"), std::string::npos) << minus_p2;
        EXPECT_NE(minus_p2.find("Hall symbol: -P 2\n"), std::string::npos) << minus_p2;
    }
}

// A screw digit stands right after the order digit: "1'" typed without its blank after a word is
// refused with the word and the spelling with the blank, which then gives the paramagnetic group,
// and a digit after an axis symbol is refused too, while the screw digit before the axis letter
// reads.
TEST(Sessions, DigitsOutOfTheirPlaceAreRefusedByTheirWord) {
    const char* const hall_note = "\" matched no table symbol and was read as a Hall symbol";
    const run_result r = run_kestrum("-P 2ac 2n1'\n-P 2ac 2n 1'\n-1\nP 2x1\nP 31x\n-1\n\n", true);
    expect_orderly_end(r);
    const auto pieces = requests_of(r.out);
    ASSERT_EQ(pieces.size(), 6u);
    EXPECT_EQ(pieces[1], std::string("\n    Get_Generators_from_Hall@GSPACEGROUPS: digit 1 after a translation letter in "
                                     "\"2n1'\"; for 1' write \"2n 1'\"; \"-P 2ac 2n1'") +
                             hall_note + "\n");
    EXPECT_NE(pieces[2].find("Multiplicity:   16\n"), std::string::npos) << pieces[2];
    EXPECT_NE(pieces[2].find("Shubnikov Group BNS-symbol: Pnma1'\n"), std::string::npos) << pieces[2];
    EXPECT_EQ(pieces[3], std::string("\n    Get_Generators_from_Hall@GSPACEGROUPS: digit 1 after an axis symbol in "
                                     "\"2x1\"; \"P 2x1") +
                             hall_note + "\n");
    EXPECT_NE(pieces[4].find("Space Group number:  144\n"), std::string::npos) << pieces[4];
    EXPECT_NE(pieces[4].find("Hall symbol: P 31x\n"), std::string::npos) << pieces[4];
    EXPECT_NE(pieces[4].find("SymmOp   2: x+1/3,-z,y-z "), std::string::npos) << pieces[4];
}

// Rotation words typed without the blanks between them are refused for the digit that begins
// the second word, with the spelling that has the blanks, which reads as the table symbol; the
// line names the text typed where the room of a message allows.
TEST(Sessions, WordsRunTogetherAreRefusedWithTheirSpelling) {
    const std::string refusal = "\n    Get_Generators_from_Hall@GSPACEGROUPS: digit 2 after a translation letter in ";
    const std::string hall_note = "\" matched no table symbol and was read as a Hall symbol\n";
    const run_result r =
        run_kestrum("-I4bd2c\n-I 4bd 2c\n-1\n-P4a2a\n-P 4a 2a\n-1\n-F4vw2vw3\n-F 4vw 2vw 3\n-1\n\n", false);
    expect_orderly_end(r);
    const auto pieces = requests_of(r.out);
    ASSERT_EQ(pieces.size(), 8u);
    EXPECT_EQ(pieces[1], refusal + "\"4bd2c\"; for two words write \"4bd 2c\"; \"-I4bd2c" + hall_note);
    EXPECT_NE(pieces[2].find("Space Group number:  142\n"), std::string::npos) << pieces[2];
    EXPECT_NE(pieces[2].find("Hall symbol: -I 4bd 2c\n"), std::string::npos) << pieces[2];
    EXPECT_EQ(pieces[3], refusal + "\"4a2a\"; for two words write \"4a 2a\"; \"-P4a2a" + hall_note);
    EXPECT_NE(pieces[4].find("Space Group number:  129\n"), std::string::npos) << pieces[4];
    EXPECT_NE(pieces[4].find("Hall symbol: -P 4a 2a\n"), std::string::npos) << pieces[4];
    // The note finds no room after this spelling.
    EXPECT_EQ(pieces[5], refusal + "\"4vw2vw3\"; for three words write \"4vw 2vw 3\"\n");
    EXPECT_NE(pieces[6].find("Space Group number:  227\n"), std::string::npos) << pieces[6];
    EXPECT_NE(pieces[6].find("Hall symbol: -F 4vw 2vw 3\n"), std::string::npos) << pieces[6];
}

// A session of spellings that read as the symbols they spell: the magnetic part after the shift,
// blanks around and between the parts of a table symbol, a Hall symbol of twenty characters; a
// number too large for any integer gets the range of the numbers, a label holding "d" does not
// make a setting of three axes read, and P1 reports no anti-centre.
TEST(Sessions, SpellingsReadAsTheSymbolsTheySpell) {
    const run_result r = run_kestrum(
        "P 4 2 (0 0 1) 1'c\n-1\nP 4 2 1'c (0 0 1)\n-1\nP  21/c\n-1\n P 21/c\n-1\n-I4bd 2c 3 (1 -1 -1)\n-1\n"
        "99999999999\nFdd2(00g)0s0 :: b,-a,c;0,0,0 sup\nP 1\n-1\n\n",
        true);
    expect_orderly_end(r);
    const auto pieces = requests_of(r.out);
    ASSERT_EQ(pieces.size(), 10u);
    // The two spellings of the magnetic part print one report but for the label typed.
    const auto without_label = [](std::string piece) {
        const auto at = piece.find("Space Group Init Label: ");
        if (at != std::string::npos) piece.erase(at, piece.find('\n', at) - at);
        const auto symbol = piece.find("Space Group symbol: ");
        if (symbol != std::string::npos) piece.erase(symbol, piece.find('\n', symbol) - symbol);
        const auto hall = piece.find("Hall symbol: ");
        if (hall != std::string::npos) piece.erase(hall, piece.find('\n', hall) - hall);
        return piece;
    };
    EXPECT_NE(pieces[1].find("Shubnikov Group BNS-symbol: P_c422\n"), std::string::npos) << pieces[1];
    EXPECT_NE(pieces[1].find("SymmOp   2: -y,x,z,+1"), std::string::npos) << pieces[1];
    EXPECT_EQ(without_label(pieces[1]), without_label(pieces[2]));
    // Blanks do not change the table symbol.
    EXPECT_NE(pieces[3].find("Space Group Init Label: P  21/c\n"), std::string::npos) << pieces[3];
    EXPECT_NE(pieces[3].find("Hall symbol: -P 2ybc\n"), std::string::npos) << pieces[3];
    EXPECT_EQ(without_label(pieces[3]), without_label(pieces[4]));
    EXPECT_NE(pieces[5].find("Hall symbol: -I4bd 2c 3 (1 -1 -1)\n"), std::string::npos) << pieces[5];
    EXPECT_NE(pieces[5].find("Multiplicity:   96\n"), std::string::npos) << pieces[5];
    EXPECT_EQ(pieces[6],
              "\n    Set_SpaceGroup@GSPACEGROUPS: no space group has the number 99999999999: space groups are "
              "numbered 1 to 230\n");
    EXPECT_EQ(pieces[7],
              "\n    Set_SpaceGroup_DBase@GSPACEGROUPS: the setting \"b,-a,c;0,0,0\" is not applied to a superspace "
              "group: write its four axes, as in a2,-a1,a3,a4;0,0,1/2,0\n");
    EXPECT_NE(pieces[8].find("Space Group number:    1\n"), std::string::npos) << pieces[8];
    EXPECT_EQ(pieces[8].find("Anti-Centre"), std::string::npos) << pieces[8];
}

TEST(Sessions, FailedRequestGoesBackToTheExamples) {
    for (bool with_db : {true, false}) {
        const run_result r = run_kestrum("Q 9 9\nPnma :: -a,b,c;0,0,0\ntrn_to\n\n", with_db);
        expect_orderly_end(r);
        const auto pieces = requests_of(r.out);
        ASSERT_EQ(pieces.size(), 5u);
        // No index prompt after a failure: the message, then the next example block.
        EXPECT_EQ(pieces[1].find(index_prompt), std::string::npos);
        EXPECT_EQ(pieces[1].rfind("\n    ", 0), 0u) << pieces[1];
        EXPECT_EQ(pieces[2],
                  " => The determinant of the transformation matrix should be positive\n"
                  " => Provided setting not applied!\n"
                  "\n    The determinant of the transformation matrix should be positive\n");
        // A line that is blank only after the cut at "trn_to" is a request, and fails.
        EXPECT_EQ(pieces[3].rfind("\n    ", 0), 0u) << pieces[3];
    }
}

// A setting whose axes are no lattice translations of the group is refused: on the road of
// request texts the two lines of the refused setting, then the message; on the database road the
// message alone. The run goes on with the next request, whose setting is on the lattice.
TEST(Sessions, SettingOffTheLatticeIsRefused) {
    struct refused_case {
        const char* line;
        const char* applied;
        bool database_road;
    };
    const refused_case cases[] = {
        {"14 :: a,b/2,c;0,0,0", "a,b/2,c;0,0,0", false},
        {"-x,y+1/2,-z;-x,-y,-z :: a,b/2,c;0,0,0", "a,b/2,c;0,0,0", false},
        {"14 :: a,2b,c;0,0,0 trn_to", "a,b/2,c;0,0,0", false},
        {"Pn'ma :: a/2,b,c;0,0,0 shub", "a/2,b,c;0,0,0", true},
    };
    std::string input;
    for (const auto& c : cases) input += std::string(c.line) + "\n";
    input += "62 :: 2a,b,c;0,0,0\n-1\n\n";
    const run_result r = run_kestrum(input, true);
    expect_orderly_end(r);
    const auto pieces = requests_of(r.out);
    ASSERT_EQ(pieces.size(), std::size(cases) + 3);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].line);
        const std::string message = std::string("Change_Setting_SpaceG@SPACEG: the axes of the setting ") +
                                    cases[i].applied + " are not all lattice translations of the group";
        const std::string refused = cases[i].database_road ? "" : " => " + message + "\n => Provided setting not applied!\n";
        EXPECT_EQ(pieces[i + 1], refused + "\n    " + message + "\n");
    }
    EXPECT_EQ(pieces[std::size(cases) + 1], report_of("62 :: 2a,b,c;0,0,0") + index_prompt);
}

TEST(Sessions, IndexPromptRepeatsUntilAnInteger) {
    const run_result r = run_kestrum("Pnma\n\nabc\nfull -1\n-1\n\n", false);
    expect_orderly_end(r);
    const auto pieces = requests_of(r.out);
    ASSERT_EQ(pieces.size(), 3u);
    EXPECT_EQ(pieces[1], report_of("Pnma") + index_prompt + index_prompt + index_prompt + index_prompt);
}

TEST(Sessions, EndOfInputEndsTheRun) {
    struct eof_case {
        const char* input;
        const char* message;
        std::size_t pieces;
    };
    const eof_case cases[] = {
        {"", "kestrum: end of input at the request prompt\n", 2},
        {"Pnma\n-1\n", "kestrum: end of input at the request prompt\n", 3},
        {"Pnma\n-1", "kestrum: end of input at the request prompt\n", 3},
        {"Pnma\n", "kestrum: end of input at the subgroup index prompt\n", 2},
        {"Pnma\nabc\n", "kestrum: end of input at the subgroup index prompt\n", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        const run_result r = run_kestrum(c.input, false);
        EXPECT_EQ(r.status, zyml::kestrum::exit_end_of_input);
        EXPECT_EQ(r.err, c.message);
        EXPECT_EQ(r.out.find("Total CPU_TIME"), std::string::npos);
        const auto pieces = requests_of(r.out);
        ASSERT_EQ(pieces.size(), c.pieces);
        // The output stops at the prompt where the input ended.
        EXPECT_TRUE(pieces.back().empty() || pieces.back() == report_of("Pnma") + index_prompt ||
                    pieces.back() == report_of("Pnma") + index_prompt + index_prompt)
            << pieces.back();
    }
}

TEST(Sessions, EmptyAndBlankLinesEndTheRun) {
    for (const char* input : {"\n", "     \n", "\nPnma\n", "\t\n", " \t \t\n", "\t\r\n"}) {
        const run_result r = run_kestrum(input, false);
        expect_orderly_end(r);
        EXPECT_EQ(requests_of(r.out).size(), 2u);
    }
}

// The output with its CPU-time lines left out, as they differ from run to run; with trim, the
// trailing blanks of every line too.
std::string without_times(const std::string& out, bool trim = false) {
    std::string kept;
    std::size_t start = 0;
    while (start < out.size()) {
        const std::size_t end = std::min(out.find('\n', start), out.size());
        std::string_view line(out.data() + start, end - start);
        if (trim) line = line.substr(0, line.find_last_not_of(' ') + 1);
        if (line.find("CPU_TIME for this calculation:") == std::string_view::npos) {
            kept.append(line);
            kept += '\n';
        }
        start = end + 1;
    }
    return kept;
}

// A tab is a blank wherever it stands on a request line (around "::", in and after the setting,
// around the keywords, at both ends) and in an index answer: each session with tabs prints what
// the same session with blanks prints, the label of the group included.
TEST(Sessions, TabsAreBlanksOnTheWholeLine) {
    const std::vector<std::string> lines = {
        "123 :: a,-c,b;1/2,0,0\t",  "-1", "Pnma\t::\t-c,b,a;0,0,0", "-1", "1236\t::\tshub", "-1", "1236 ::\tshub",
        "-1", "\t541\t::\t-c/2,b,a/2;0,0,0\tshub\ttrn_to\t", "-1", "62 :: -c,b,a;0,0,0\ttrn_to", "-1",
        "P 3 2 1\t", "-1", "Pnma", "2\t", "P 2 1 1", "0\tfull", "x,-y,z;\t-x,y,-z\t::\ta,b,2c;0,0,0", "-1", "\t \t"};
    std::string tabs, blanks;
    for (const std::string& l : lines) {
        tabs += l + "\n";
        std::string b = l;
        std::replace(b.begin(), b.end(), '\t', ' ');
        blanks += b + "\n";
    }
    const run_result a = run_kestrum(tabs, true);
    const run_result b = run_kestrum(blanks, true);
    expect_orderly_end(a);
    EXPECT_EQ(requests_of(a.out).size(), 12u);
    EXPECT_EQ(without_times(a.out), without_times(b.out));
    EXPECT_EQ(a.contents, b.contents);  // the list files
    EXPECT_EQ(a.out.find('\t'), std::string::npos);
    EXPECT_EQ(count_of(a.out, "Space Group Init Label: P 3 2 1\n"), 1u);
    EXPECT_EQ(count_of(a.out, "Shubnikov Group number: 1236\n"), 2u);
    // "2<tab>" is the index 2: the seven subgroups of index 2 of Pnma, the first of them P2_12_12_1.
    EXPECT_EQ(count_of(a.out, "Coset decomposition of  G: (  2) =  H(P2_12_12_1)  + {-x,-y,-z} H"), 1u);
    EXPECT_EQ(count_of(a.out, "Coset decomposition of  G: (  2)"), 7u);
}

// A blank that would join two numbers (or a letter and a number) in a setting or an operator is
// refused, never read as the joined number ("1/4 0" as 1/40): on the road of request texts with
// the two lines of a refused setting, on the database roads and for an operator with the message
// alone (the superspace one without a superspace database). Blanks that join nothing answer
// exactly as the request written without them, but for the line that echoes the typed text.
TEST(Sessions, BlanksThatWouldJoinNumbersAreRefused) {
    struct refused_case {
        const char* line;
        std::string reason;
        bool text_road_setting;  // a setting applied on the road of request texts
    };
    const std::string number = " into one number: remove it, or separate them with a comma";
    const refused_case refused[] = {
        {"62 :: -c,b,a;1/4 0,0,0", "the blank in column 11 of \"-c,b,a;1/4 0,0,0\" would join \"4\" and \"0\"" + number, true},
        {"2 :: a,b,c;1/2 0,0,0", "the blank in column 10 of \"a,b,c;1/2 0,0,0\" would join \"2\" and \"0\"" + number, true},
        {"62 :: -c,b,a;0,0,0 1/4", "the blank in column 13 of \"-c,b,a;0,0,0 1/4\" would join \"0\" and \"1\"" + number, true},
        {"Pn'ma :: a,b,c;0,0,0 1/4 shub",
         "the blank in column 12 of \"a,b,c;0,0,0 1/4\" would join \"0\" and \"1\"" + number, false},
        {"x+1/2 4,-y,z", "the blank in column 6 of \"x+1/2 4,-y,z\" would join \"2\" and \"4\"" + number, false},
        {"UNI Pnna.1'_a[Pncm] :: 541 62 -c,b,a;0,0,0",
         "the blank in column 4 of \"541 62 -c,b,a;0,0,0\" would join \"541\" and \"62\"" + number, true},
        {"62 :: -c,b,a;0,0,0\t1/4 trn_to",
         "the blank in column 13 of \"-c,b,a;0,0,0 1/4\" would join \"0\" and \"1\"" + number, true},
        {"3 :: a,b,c,d;0,0,0 1/2,0 sup",
         "the blank in column 14 of \"a,b,c,d;0,0,0 1/2,0\" would join \"0\" and \"1\"" + number, false},
        // Where the message has no room to quote the text, it names the text its column counts in.
        {"x1,-x2,x3,x4,1;x \t  \t1,x2,x3,x4+1/2,-1",
         "the blanks from column 2 of the second operator would join a letter and a number: remove them, or separate "
         "them with a comma",
         false},
        {"62 :: -c,b,a  2;0,0,0",
         "the blanks from column 7 of the setting would join a letter and a number: remove them, or separate them "
         "with a comma",
         true},
    };
    struct same_case {
        const char* spaced;
        const char* packed;
        const char* echoed;  // the typed text the report echoes, and the same without the blanks
        const char* echoed_packed;
    };
    const same_case same[] = {
        {"62 :: - c, b, a; 0, 0, 0", "62 :: -c,b,a;0,0,0", "- c, b, a; 0, 0, 0", "-c,b,a;0,0,0"},
        {"-x,-y,z+1/ 2", "-x,-y,z+1/2", "-x,-y,z+1/ 2", "-x,-y,z+1/2"},
        {"-P 2ac 2n :: c,a,b;0,0,1 /4", "-P 2ac 2n :: c,a,b;0,0,1/4", "c,a,b;0,0,1 /4", "c,a,b;0,0,1/4"},
        {"62 :: 2 a,-c,b;1/2,0,0", "62 :: 2a,-c,b;1/2,0,0", "2 a,-c,b;1/2,0,0", "2a,-c,b;1/2,0,0"},
        {"x, -y, z", "x,-y,z", "x, -y, z", "x,-y,z"},
    };
    std::string input, packed_input;
    for (const auto& c : refused) input += std::string(c.line) + "\n";
    for (const auto& c : same) {
        input += std::string(c.spaced) + "\n-1\n";
        packed_input += std::string(c.packed) + "\n-1\n";
    }
    const run_result r = run_kestrum(input + "\n", true);
    const run_result p = run_kestrum(packed_input + "\n", true);
    expect_orderly_end(r);
    expect_orderly_end(p);
    const auto pieces = requests_of(r.out);
    const auto packed_pieces = requests_of(p.out);
    ASSERT_EQ(pieces.size(), std::size(refused) + std::size(same) + 2);
    ASSERT_EQ(packed_pieces.size(), std::size(same) + 2);
    for (std::size_t i = 0; i < std::size(refused); ++i) {
        SCOPED_TRACE(refused[i].line);
        const std::string message = "Get_Mat_From_Symb_Int@SPACEG: " + refused[i].reason;
        const std::string lines =
            refused[i].text_road_setting ? " => " + message + "\n => Provided setting not applied!\n" : "";
        EXPECT_EQ(pieces[i + 1], lines + "\n    " + message + "\n");
    }
    for (std::size_t i = 0; i < std::size(same); ++i) {
        SCOPED_TRACE(same[i].spaced);
        std::string got = without_times(pieces[std::size(refused) + i + 1]);
        const std::size_t echo = got.find(std::string(": ") + same[i].echoed + "\n");
        ASSERT_NE(echo, std::string::npos) << got;
        got.replace(echo + 2, std::strlen(same[i].echoed), same[i].echoed_packed);
        EXPECT_EQ(got, without_times(packed_pieces[i + 1]));
        EXPECT_NE(got.find("SymmOp   2: "), std::string::npos) << got;
    }
}

// A generator list in the bracketed form reads every item, touching or not: the report of touching
// items is the report of the same items with blanks between them, whose report is what the list
// reader makes of the plain list. What stands outside the brackets is refused, named with its
// column, and the next line is read as a new request.
TEST(Sessions, BracketedListsReadEveryItem) {
    const char* const built[][2] = {
        {"(x,y,-z)'(-x,y,z)", "(x,y,-z)' (-x,y,z)"},
        {"(x,y,-z)(-x,y,z)", "(x,y,-z) (-x,y,z)"},
        {"(-x,y,-z)(x,y,-z)'(-x,-y,-z)", "(-x,y,-z) (x,y,-z)' (-x,-y,-z)"},
        {"(x, y,-z) '(-x,y,z)", "(x,y,-z)' (-x,y,z)"},
    };
    const std::string iso = "Iso_To_Jones_Notation@SPACEG: ";
    const std::pair<const char*, std::string> refused[] = {
        {"(x,y,-z)'';(-x,y,z)", iso + "the second prime in column 10 of \"(x,y,-z)'';(-x,y,z)\": an operator in brackets "
                                      "takes one prime, for time reversal"},
        {"(x,y,-z)',(-x,y,z)", iso + "\",\" in column 10 of \"(x,y,-z)',(-x,y,z)\" stands outside the brackets: only "
                                     "blanks, tabs or \";\" stand between the operators in brackets"},
        {"(x,y,-z,-1);(-x,y,z)", iso + "the time item \"-1\" in column 9 of \"(x,y,-z,-1);(-x,y,z)\": in brackets time "
                                       "reversal is written as a prime after the \")\", as in \"(x,y,-z)'\""},
        {"x1,x2,x  3,x4;-x1,-x2,-x3,-x4",
         "Get_Mat_From_Symb_Int@SPACEG: the blanks from column 8 would join \"x\" and \"3\" into \"x3\": remove them "
         "if \"x3\" is meant, or separate the letter and the number with a comma"},
        {"(x,y,-z;-x,y,z)'", iso + "the \";\" in column 8 of \"(x,y,-z;-x,y,z)'\" stands inside the brackets opened in "
                                   "column 1: each operator in brackets stands in a pair of its own"},
        {"(x,y,-z)'(x,y,q)", "Get_Mat_From_Symb_Int_Op@SPACEG: Error in the symbol of the operator: Missing ( z ) => "
                             "Symbol:(x,y,q)"},
    };
    std::string input, apart;
    for (const auto& b : built) {
        input += std::string(b[0]) + "\n-1\n";
        apart += std::string(b[1]) + "\n-1\n";
    }
    for (const auto& [line, message] : refused) input += std::string(line) + "\n";
    const run_result r = run_kestrum(input + "\n", true);
    const run_result a = run_kestrum(apart + "\n", true);
    expect_orderly_end(r);
    expect_orderly_end(a);
    const auto pieces = requests_of(r.out);
    const auto apart_pieces = requests_of(a.out);
    ASSERT_EQ(pieces.size(), std::size(built) + std::size(refused) + 2);
    ASSERT_EQ(apart_pieces.size(), std::size(built) + 2);
    for (std::size_t i = 0; i < std::size(built); ++i) {
        SCOPED_TRACE(built[i][0]);
        EXPECT_EQ(without_times(pieces[i + 1]), without_times(apart_pieces[i + 1]));
        EXPECT_EQ(apart_pieces[i + 1], report_of(built[i][1]) + index_prompt);
    }
    EXPECT_EQ(count_of(pieces[1], "Shubnikov Group number:  157\n"), 1u) << pieces[1];
    EXPECT_EQ(count_of(pieces[1], "Multiplicity:    4\n"), 1u) << pieces[1];
    EXPECT_EQ(count_of(pieces[1], "Generators List: x,y,-z,-1;-x,y,z,+1\n"), 1u) << pieces[1];
    EXPECT_EQ(count_of(pieces[2], "Generators List: x,y,-z,+1;-x,y,z,+1\n"), 1u) << pieces[2];
    for (std::size_t i = 0; i < std::size(refused); ++i) {
        SCOPED_TRACE(refused[i].first);
        EXPECT_EQ(pieces[std::size(built) + i + 1], "\n    " + refused[i].second + "\n");
    }
}

// A setting typed in the coordinate letters of an operator, or with a time item, is refused on
// every road as the failure of the request, with a message that quotes it: on the road of request
// texts the two lines of a refused setting, then the message; on the database roads the message
// alone, the superspace one without a superspace database. A superspace setting whose blank
// would join a letter and a number is named for that blank, not for its axes. The run goes on
// with the next request.
TEST(Sessions, TextsThatAreNoSettingAreRefused) {
    struct refused_case {
        const char* line;
        std::string message;
        bool text_road_setting;  // a setting applied on the road of request texts
    };
    const std::string tag = "Get_Mat_From_Symb_Int@SPACEG: ";
    const std::string no_setting =
        " is no setting: a setting gives the new basis in the letters a, b, c (a1, a2, ... in superspace) and the "
        "origin after \";\"";
    const refused_case refused[] = {
        {"62 :: y,z,x", tag + "\"y,z,x\"" + no_setting, true},
        {"Pn'ma :: y,z,x", tag + "\"y,z,x\"" + no_setting, true},
        {"541 :: y,z,x shub", tag + "\"y,z,x\"" + no_setting, false},
        {"x,y,-z;x,-y,z :: y,z,x", tag + "\"y,z,x\"" + no_setting, true},
        {"62 :: y,z,x trn_to", tag + "\"y,z,x\"" + no_setting, true},
        {"62 :: x,y,z,-1", tag + "\"x,y,z,-1\"" + no_setting, true},
        {"541 :: y,z,x,-1 shub", tag + "\"y,z,x,-1\"" + no_setting, false},
        {"62 :: a,b,c,-1;0,0,0", tag + "\"a,b,c,-1;0,0,0\"" + no_setting, true},
        {"3 :: y,z,x,t;0,0,0,0 sup", tag + "\"y,z,x,t;0,0,0,0\"" + no_setting, false},
        {"3 :: a2,-a 1,a3,a4;0,0,1/2,0 sup",
         tag + "the blank in column 6 of \"a2,-a 1,a3,a4;0,0,1/2,0\" would join \"a\" and \"1\" into \"a1\": remove it "
               "if \"a1\" is meant, or separate them with a comma",
         false},
        {"62 :: a,c,a", tag + "Error in a,b,c,..;0,0,... notation: a,c,a", true},
        // Without ";" a superspace setting whose last item is a whole number has a time item.
        {"221 :: a1,a2,a3,a4,-1 sup", tag + "\"a1,a2,a3,a4,-1\"" + no_setting, false},
        {"221 :: b,-a,c,d,1 sup", tag + "\"b,-a,c,d,1\"" + no_setting, false},
    };
    std::string input;
    for (const auto& c : refused) input += std::string(c.line) + "\n";
    input += "62 :: b,c,a;0,0,0\n-1\n\n";
    const run_result r = run_kestrum(input, true);
    expect_orderly_end(r);
    const auto pieces = requests_of(r.out);
    ASSERT_EQ(pieces.size(), std::size(refused) + 3);
    for (std::size_t i = 0; i < std::size(refused); ++i) {
        SCOPED_TRACE(refused[i].line);
        const std::string& message = refused[i].message;
        const std::string lines =
            refused[i].text_road_setting ? " => " + message + "\n => Provided setting not applied!\n" : "";
        EXPECT_EQ(pieces[i + 1], lines + "\n    " + message + "\n");
    }
    EXPECT_EQ(pieces[std::size(refused) + 1], report_of("62 :: b,c,a;0,0,0") + index_prompt);
}

// A blank, or a run of blanks and tabs, after the sign of a time item keeps its meaning, as after
// any other sign: each request answers exactly as its form without the blank, the Generators List
// line included. A second sign or a blank between digits is still refused.
TEST(Sessions, ABlankAfterTheSignOfATimeItemKeepsItsMeaning) {
    const std::pair<const char*, const char*> same[] = {
        {"x,y,z,- 1", "x,y,z,-1"},
        {"-x,y,-z,+ 1;x,y,z,-1", "-x,y,-z,+1;x,y,z,-1"},
        {"x1,-x2,x3,x4+1/2,- 1;-x1,-x2,-x3,-x4,1", "x1,-x2,x3,x4+1/2,-1;-x1,-x2,-x3,-x4,1"},
        {"-x,-y,z,+\t 1;x,y,z+1/2,-  1", "-x,-y,z,+1;x,y,z+1/2,-1"},
    };
    std::string spaced, packed;
    for (const auto& [s, p] : same) {
        spaced += std::string(s) + "\n-1\n";
        packed += std::string(p) + "\n-1\n";
    }
    const run_result a = run_kestrum(spaced + "x,y,z,--1\nx,y,z,- 1 1\n\n", true);
    const run_result b = run_kestrum(packed + "\n", true);
    expect_orderly_end(a);
    expect_orderly_end(b);
    const auto pieces = requests_of(a.out);
    const auto packed_pieces = requests_of(b.out);
    ASSERT_EQ(pieces.size(), std::size(same) + 4);
    ASSERT_EQ(packed_pieces.size(), std::size(same) + 2);
    for (std::size_t i = 0; i < std::size(same); ++i) {
        SCOPED_TRACE(same[i].first);
        EXPECT_EQ(without_times(pieces[i + 1]), without_times(packed_pieces[i + 1]));
        EXPECT_NE(pieces[i + 1].find("Generators List: "), std::string::npos) << pieces[i + 1];
    }
    EXPECT_NE(pieces[1].find("Generators List: x,y,z,-1\n"), std::string::npos) << pieces[1];
    EXPECT_NE(pieces[2].find("Generators List: -x,y,-z,+1;x,y,z,-1\n"), std::string::npos) << pieces[2];
    EXPECT_EQ(pieces[std::size(same) + 1],
              "\n    Get_Generators_from_Hall@GSPACEGROUPS: Hall symbol format is wrong, please check it!; "
              "\"x,y,z,--1\" matched no table symbol and was read as a Hall symbol\n");
    EXPECT_EQ(pieces[std::size(same) + 2],
              "\n    Get_Mat_From_Symb_Int@SPACEG: the blank in column 10 of \"x,y,z,- 1 1\" would join \"1\" and "
              "\"1\" into one number: remove it, or separate them with a comma\n");
}

// Words typed where they would be lost are refused with a message that quotes them and shows the
// request in the order it is read, and the next line is read as a new request. The forms that
// are read answer as before.
TEST(Sessions, WordsThatWouldBeLostAreRefused) {
    const auto& refused = refused_request_lines;
    std::string input;
    for (const auto& [line, message] : refused) input += std::string(line) + "\n";
    input += "541 :: shub   \n-1\n\n";
    const run_result r = run_kestrum(input, true);
    expect_orderly_end(r);
    const auto pieces = requests_of(r.out);
    ASSERT_EQ(pieces.size(), std::size(refused) + 3);
    for (std::size_t i = 0; i < std::size(refused); ++i)
        EXPECT_EQ(pieces[i + 1], std::string("\n    Request not read: ") + refused[i].second + "\n");
    EXPECT_EQ(pieces[std::size(refused) + 1], report_of("541 :: shub") + index_prompt);
}

// No line the program prints holds a control byte: a request with one is refused by a message
// that writes the byte visibly, and a tab prints as a blank.
TEST(Sessions, ControlBytesArePrintedVisibly) {
    const std::string input = std::string("P 3 2 1\x1b\n62\x0b\nx,y,z\r;-x,-y,-z\n1236 :: a,b,c\x1b;0,0,0 shub\n") +
                              "Pn'ma\x7f :: shub\nUNI P1.1\x0c\n" + std::string("\0Pnma\n", 6) + "P 3 2 1\t\n-1\n\n";
    const run_result r = run_kestrum(input, true);
    expect_orderly_end(r);
    const auto pieces = requests_of(r.out);
    ASSERT_EQ(pieces.size(), 10u);
    const char* const shown[] = {"\\x1b stands in column 8", "\\x0b stands in column 3", "\\x0d stands in column 6",
                                 "\\x1b stands in column 14", "\\x7f stands in column 6", "\\x0c stands in column 9",
                                 "\\x00 stands in column 1"};
    for (std::size_t i = 0; i < std::size(shown); ++i)
        EXPECT_EQ(pieces[i + 1], std::string("\n    Request not read: the control byte ") + shown[i] +
                                     " of the request; only blanks and tabs may stand between its words\n");
    for (const char c : r.out) EXPECT_FALSE(c != '\n' && (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)) << int(c);
}

// Nor does any message carry a byte from 0x80 on raw when it is no part of a valid UTF-8
// character or belongs to a C1 control (a lone 0x9b is CSI on some terminals): it is written
// visibly. Valid UTF-8 text stays as typed.
TEST(Sessions, BytesOfNoValidCharacterArePrintedVisibly) {
    const std::string input = "\x9bP 1\nP 3 2 1\xc2\x9b\nPnma\xe9\nP\xc3\xa9 :: shub\n\n";
    const run_result r = run_kestrum(input, true);
    expect_orderly_end(r);
    const auto pieces = requests_of(r.out);
    ASSERT_EQ(pieces.size(), 6u);
    EXPECT_NE(pieces[1].find("\"\\x9bP 1\""), std::string::npos) << pieces[1];
    EXPECT_NE(pieces[2].find("P 3 2 1\\xc2\\x9b"), std::string::npos) << pieces[2];
    EXPECT_NE(pieces[3].find("Pnma\\xe9"), std::string::npos) << pieces[3];
    EXPECT_NE(pieces[4].find("P\xc3\xa9"), std::string::npos) << pieces[4];
    // The check itself: a character of each length, and a C1 control, a surrogate, an overlong
    // form, a cut sequence and a byte beyond U+10FFFF that are none.
    const std::pair<std::string_view, std::size_t> forms[] = {
        {"\xc3\xa9", 2}, {"\xc2\xa0", 2}, {"\xe2\x82\xac", 3}, {"\xf0\x9f\x98\x80", 4}, {"\xc2\x9b", 0},
        {"\xed\xa0\x80", 0}, {"\xe0\x80\xaf", 0}, {"\xe2\x82", 0}, {"\xf4\x90\x80\x80", 0}, {"\xe9", 0},
    };
    for (const auto& [text, length] : forms) EXPECT_EQ(well_formed_length(text, 0), length) << text;
    for (std::size_t i = 0; i < r.out.size(); ++i) {
        if (static_cast<unsigned char>(r.out[i]) < 0x80) continue;
        const std::size_t n = well_formed_length(r.out, i);
        ASSERT_GT(n, 0u) << "a raw byte at " << i;
        i += n - 1;
    }
}

// A leading blank or tab is no part of a number or symbol of a database, and "UNI" before a
// unified symbol is read on the database road too: each line prints what it prints without them.
TEST(Sessions, DatabaseSymbolsAreReadLeftAdjusted) {
    const std::pair<const char*, const char*> same[] = {
        {" Pn'ma :: -c,b,a;0,0,0 shub", "Pn'ma :: -c,b,a;0,0,0 shub"},
        {"\tPnma :: shub", "Pnma :: shub"},
        {" \t541 :: shub", "541 :: shub"},
        {"UNI Pnna.1'_a[Pncm] :: shub", "Pnna.1'_a[Pncm] :: shub"},
    };
    std::string input;
    for (const auto& [typed, plain] : same) input += std::string(typed) + "\n-1\n";
    input += "\n";
    const run_result r = run_kestrum(input, true);
    expect_orderly_end(r);
    const auto pieces = requests_of(r.out);
    ASSERT_EQ(pieces.size(), std::size(same) + 2);
    for (std::size_t i = 0; i < std::size(same); ++i) {
        const std::string plain = report_of(same[i].second);
        EXPECT_NE(plain.find("Space Group Init Label"), std::string::npos) << plain;
        EXPECT_EQ(pieces[i + 1], plain + index_prompt) << same[i].first;
    }
}

// A session typed into a file saved with CR LF line ends runs as the same session with LF: every
// request line, every index answer (also one asked again) and the empty line that ends the run.
TEST(Sessions, CarriageReturnLineEnds) {
    const std::vector<std::string> lines = {"123    :: a,-c,b;1/2,0,0", "-1", "Pn'ma  :: -c,b,a;0,0,0     shub", "full",
                                            "2", "x,-y,z;-x,y,-z", "0 full", "Pnma :: a,a,c;0,0,0", "Pnma", "-1", ""};
    std::string lf, crlf;
    for (const std::string& l : lines) {
        lf += l + "\n";
        crlf += l + "\r\n";
    }
    const run_result a = run_kestrum(lf, true);
    const run_result b = run_kestrum(crlf, true);
    expect_orderly_end(b);
    EXPECT_EQ(requests_of(b.out).size(), 7u);
    EXPECT_EQ(count_of(b.out, "CPU_TIME for this calculation: "), 3u);
    EXPECT_EQ(without_times(b.out), without_times(a.out));
    EXPECT_EQ(b.contents, a.contents);  // the list files
}

}  // namespace

namespace {

using namespace drvtest;

// The coset lines of a request's output, each checked for its layout (an empty line before and
// after it, the index in three columns, the representatives in braces); a line that does not
// have it fails the test. Returns the number of representatives of each.
std::vector<std::size_t> coset_lines(const std::string& body) {
    std::vector<std::size_t> reps;
    const std::string head = "\n  Coset decomposition of  G: ";
    for (std::size_t at = body.find(head); at != std::string::npos; at = body.find(head, at + 1)) {
        const std::size_t end = body.find('\n', at + 1);
        EXPECT_NE(end, std::string::npos);
        if (end == std::string::npos) break;
        EXPECT_EQ(body.compare(end, 2, "\n\n"), 0);
        const std::string line = body.substr(at + head.size(), end - at - head.size());
        const std::size_t open = line.find('(');
        EXPECT_NE(open, std::string::npos) << line;
        if (open == std::string::npos) continue;
        EXPECT_TRUE(number_field(std::string_view(line).substr(open + 1, 3), 3, 0)) << line;
        const std::size_t h = line.find(") =  H(", open);
        const std::size_t plus = line.find(")  + {", h);
        EXPECT_EQ(h, open + 4) << line;
        EXPECT_NE(plus, std::string::npos) << line;
        if (plus == std::string::npos) continue;
        std::string rest = line.substr(plus + 5);
        std::size_t n = 0;
        for (;;) {
            ++n;
            const std::size_t close = rest.find("} H");
            EXPECT_TRUE(rest.front() == '{' && close != std::string::npos && close > 1) << line;
            if (close == std::string::npos) break;
            if (close + 3 == rest.size()) break;
            EXPECT_EQ(rest.compare(close, 6, "} H + "), 0) << line;
            rest = rest.substr(close + 6);
        }
        EXPECT_EQ(std::stoul(line.substr(open + 1, 3)), n + 1) << line;
        reps.push_back(n);
    }
    return reps;
}

// The part of a request's output after its index prompt(s) and before the time line, and the
// time line itself.
struct search_output {
    std::string body;
    std::string time_line;
};
search_output after_prompt(const std::string& piece) {
    search_output s;
    const std::size_t at = piece.rfind(index_prompt);
    EXPECT_NE(at, std::string::npos);
    if (at == std::string::npos) return s;
    s.body = piece.substr(at + index_prompt.size());
    const std::size_t t = s.body.rfind("CPU_TIME for this calculation: ");
    if (t != std::string::npos) {
        s.time_line = s.body.substr(t);
        s.body.resize(t);
    }
    return s;
}

// How many subgroups of index 2 of the group of a request the identification (with the shipped
// database) cannot identify.
std::size_t unidentified_of_index_two(const char* request) {
    std::unique_ptr<zyml::spg_type> g;
    std::vector<zyml::spg_type> sub(512);
    int nsg = 0;
    std::size_t failed = 0;
    captured([&] {
        zyml::kestrum::set_qolt(request, g, " ");
        zyml::get_subgroups_full(*g, sub, nsg, 2);
        for (int i = 0; i < nsg; ++i) {
            zyml::identify_group(sub[static_cast<std::size_t>(i)]);
            failed += zyml::err_zyml.error_code != 0;
        }
    });
    return failed;
}

TEST(Sessions, IndexTwoOfPnma) {
    for (bool with_db : {true, false}) {
        SCOPED_TRACE(with_db ? "with the database" : "without the database");
        const run_result r = run_kestrum("Pnma\n2\nPnma\n-1\n\n", with_db);
        expect_orderly_end(r);
        const auto pieces = requests_of(r.out);
        ASSERT_EQ(pieces.size(), 4u);
        ASSERT_EQ(pieces[1].rfind(report_of("Pnma") + index_prompt, 0), 0u);
        const search_output s = after_prompt(pieces[1]);
        EXPECT_TRUE(is_request_time_line(s.time_line)) << s.time_line;
        // Seven subgroups of index 2, each with one coset line of one representative, the time
        // line right after the last.
        EXPECT_EQ(count_of(s.body, "     General Space Group\n"), 7u);
        EXPECT_EQ(count_of(s.body, "  Coset decomposition of  G: (  2) =  H("), 7u);
        EXPECT_EQ(count_of(s.body, "Coset decomposition"), 7u);
        EXPECT_EQ(coset_lines(s.body), std::vector<std::size_t>(7, 1));
        EXPECT_EQ(s.body.size() - s.body.rfind("} H\n\n"), 5u);
        // Without the database no subgroup can be identified: one line for each, and the run goes
        // on; the next request is not touched by that failure.
        EXPECT_EQ(count_of(s.body, "\n    => Error in the identification of the group: "),
                  with_db ? unidentified_of_index_two("Pnma") : 7u);
        EXPECT_EQ(pieces[2], report_of("Pnma") + index_prompt);
        // A positive index runs the search over the reduced set, and writes its list file.
        EXPECT_EQ(r.files, std::vector<std::string>{"generator_list_subgroup_full.txt"});
    }
}

// The number of subgroups a search of the library finds for the group of a request, and how
// many of them are proper.
std::pair<int, int> subgroup_counts(const char* request, bool full) {
    std::unique_ptr<zyml::spg_type> g;
    std::vector<zyml::spg_type> sub(512);
    int nsg = 0;
    captured([&] {
        zyml::kestrum::set_qolt(request, g, " ");
        if (full)
            zyml::get_subgroups_full(*g, sub, nsg);
        else
            zyml::get_subgroups_gen(*g, sub, nsg);
    });
    int proper = 0;
    for (int i = 0; i < nsg; ++i) proper += sub[static_cast<std::size_t>(i)].multip < g->multip;
    return {nsg, proper};
}

TEST(Sessions, IndexZeroAndFull) {
    struct index_case {
        const char* answers;
        bool full;
        int prompts;
    };
    const index_case cases[] = {
        {"0\n", false, 1},
        {"0 full\n", true, 1},
        // "full" alone is asked again; it still counts when 0 follows.
        {"full\n0\n", true, 2},
        {"full 0\n0\n", true, 2},
    };
#if ZYML_TEST_ASAN
    const char* const groups[] = {"P2/m", "Pnma"};
#else
    const char* const groups[] = {"P2/m", "Pnma", "Fd-3m"};
#endif
    for (const char* group : groups) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(group) + " " + c.answers);
            const run_result r = run_kestrum(std::string(group) + "\n" + c.answers + "\n", true);
            expect_orderly_end(r);
            const auto pieces = requests_of(r.out);
            ASSERT_EQ(pieces.size(), 3u);
            EXPECT_EQ(count_of(pieces[1], index_prompt), static_cast<std::size_t>(c.prompts));
            EXPECT_EQ(r.files, std::vector<std::string>{c.full ? "generator_list_subgroup_full.txt"
                                                                : "generator_list_subgroup.txt"});
            const search_output s = after_prompt(pieces[1]);
            EXPECT_TRUE(is_request_time_line(s.time_line)) << s.time_line;
            // One report per subgroup, one coset line per proper subgroup.
            const auto [nsg, proper] = subgroup_counts(group, c.full);
            EXPECT_GT(proper, 0);
            EXPECT_EQ(count_of(s.body, "     General Space Group\n"), static_cast<std::size_t>(nsg));
            EXPECT_EQ(count_of(s.body, "  Coset decomposition of  G: "), static_cast<std::size_t>(proper));
            EXPECT_EQ(coset_lines(s.body).size(), static_cast<std::size_t>(proper));
        }
    }
}

// The number of generator lists of face-centred groups (three centrings: the second lattice pass
// runs), with the subgroups they give.
TEST(Sessions, GeneratorListsOfFaceCentredGroups) {
    struct list_case {
        const char* request;
        const char* count;  // the number of lists in the 8 columns of the last line (7 in the first)
        const char* file;
        std::size_t lists, subgroups;
    };
    std::vector<list_case> cases = {
        {"F222\n0\n", "      20\n", "generator_list_subgroup.txt", 20, 15},
        {"F222\n0 full\n", "      44\n", "generator_list_subgroup_full.txt", 44, 20},
    };
#if !ZYML_TEST_ASAN
    cases.push_back({"Fm-3m\n0 full\n", "  110552\n", "generator_list_subgroup_full.txt", 110552, 296});
#endif
    for (const list_case& c : cases) {
        SCOPED_TRACE(c.request);
        const run_result r = run_kestrum(std::string(c.request) + "\n", true);
        expect_orderly_end(r);
        const search_output s = after_prompt(requests_of(r.out).at(1));
        EXPECT_NE(s.body.find(" Number of generator lists: " + std::string(c.count).substr(1)), std::string::npos);
        EXPECT_NE(s.body.find(" Number of generator lists: " + std::string(c.count)), std::string::npos);
        EXPECT_EQ(count_of(r.contents.count(c.file) ? r.contents.at(c.file) : "", " Generator list #"), c.lists);
        EXPECT_EQ(count_of(s.body, "     General Space Group\n"), c.subgroups);
    }
}

// The shub requests without a setting go to the magnetic database, as those with one do.
TEST(Sessions, MagneticDatabaseRequests) {
    const char* requests[] = {
        "1236 :: shub",
        "Pnma :: shub",
        "1236   :: a,b,c;0,0,0      shub",
        "Pn'ma  :: -c,b,a;0,0,0     shub",
        "Pn'ma  :: -c/2,b,a/2;0,0,0 shub trn_to",
    };
    for (bool with_db : {true, false}) {
        SCOPED_TRACE(with_db ? "with the database" : "without the database");
        std::string input;
        // Without the database no index prompt follows a request.
        for (const char* q : requests) input += std::string(q) + (with_db ? "\n-1\n" : "\n");
        input += "62\n-1\n\n";
        const run_result r = run_kestrum(input, with_db);
        const auto pieces = requests_of(r.out);
        if (with_db) {
            expect_orderly_end(r);
            ASSERT_EQ(pieces.size(), std::size(requests) + 3);
            for (std::size_t i = 0; i < std::size(requests); ++i) {
                SCOPED_TRACE(requests[i]);
                EXPECT_EQ(pieces[i + 1], report_of(requests[i]) + index_prompt);
                EXPECT_NE(pieces[i + 1].find("     General Space Group\n"), std::string::npos);
            }
            EXPECT_NE(pieces[1].find("Shubnikov Group BNS-symbol: P_c3_1\n"), std::string::npos) << pieces[1];
            EXPECT_NE(pieces[2].find("62.441"), std::string::npos) << pieces[2];
        } else {
            // Without it every one fails with one message, without an index prompt; the next
            // request is built.
            EXPECT_EQ(r.status, 0);
            ASSERT_EQ(pieces.size(), std::size(requests) + 3);
            for (std::size_t i = 0; i < std::size(requests); ++i) {
                SCOPED_TRACE(requests[i]);
                EXPECT_EQ(pieces[i + 1].rfind("\n    ", 0), 0u) << pieces[i + 1];
                EXPECT_EQ(pieces[i + 1].find(index_prompt), std::string::npos);
            }
        }
        EXPECT_EQ(pieces[std::size(requests) + 1], report_of("62") + index_prompt);
    }
}

// A database entry that is no group is refused with a message that names it, its file and what
// is wrong, and so is a number beyond the integer range, with the range of the entries; the run
// goes on, and the other entries of the same files build.
TEST(Sessions, DatabaseEntriesThatAreNoGroupAreRefused) {
    // Pn'ma with its twofold axis x+1/2,-y+1/2,-z+1/2 primed in both of its lists, in the run's
    // directory, where the program looks for the magnetic database first.
    const std::string magnetic_text = dbtest::magnetic_text_with_pnma_twofold_primed();
    ASSERT_FALSE(magnetic_text.empty());
    const auto with_magnetic = [&](const std::filesystem::path& dir) {
        dbtest::write_file((dir / "magnetic_data.txt").string(), magnetic_text);
    };
    const std::string pnma = "Set_SpaceGroup_DBase@GSPACEGROUPS: entry 541 (Pn'ma) of magnetic_data.txt is no group: "
                             "the product of operators 2 and 3, -x+1/2,-y,z+1/2,+1, is not in the list";
    const std::string r3 = "Set_SpaceGroup_DBase@GSPACEGROUPS: entry 6 (R-1(abg)(abg)(abg)0) of ssg_datafile.txt is no group: ";
    // The hand-made superspace database of the request tests with one line of its data file edited.
    struct superspace_case {
        std::size_t line;  // from 1
        const char* to;
        std::string message;
    };
    const superspace_case superspace_cases[] = {
        // The last centring of the 3+3 class off the lattice of the others.
        {24, "0 0 0 0 0 0 1  1 2 2 0 0 0 3  2 1 1 0 0 -1 3", r3 + "operator 3, x+1/3,y+2/3,z+2/3,t,u,v, has no inverse in the list"},
        // The inversion of its group given the entry (5,2) 1.
        {59, "-1 0 0 0 0 0 0  0 -1 0 0 1 0 0  0 0 -1 0 0 0 0  0 0 0 -1 0 0 0  0 0 0 0 -1 0 0  0 0 0 0 0 -1 0  0 0 0 0 0 0 1",
         r3 + "operator 2, -x,-y,-z,-t,y-u,-v, has no inverse in the list"},
    };
    const std::string fixture = std::string(ZYML_TEST_DIR) + "/requests/fixtures/superspace/";
    for (const superspace_case& c : superspace_cases) {
        SCOPED_TRACE(c.line);
        dbtest::temp_dir superspace;
        ASSERT_TRUE(dbtest::write_superspace_with_line(superspace, fixture, c.line, c.to));
        const std::string refusals[] = {
            pnma,
            pnma,
            pnma,
            c.message,
            " => The number of the Shubnikov group: 99999999999999999999 is illegal! The entries are numbered 1 to 1651",
            "Superspace database: the group number is 99999999999999999999, outside 1..16697",
        };
        const run_result r = run_kestrum(
            "Pn'ma :: shub\n541 :: shub\nPn'ma :: -c,b,a;0,0,0 shub\n6 :: sup\n99999999999999999999 :: shub\n"
            "99999999999999999999 :: sup\n1236 :: shub\n-1\n5 :: sup\n-1\n\n",
            true, with_magnetic, superspace.slash());
        expect_orderly_end(r);
        const auto pieces = requests_of(r.out);
        ASSERT_EQ(pieces.size(), std::size(refusals) + 4);
        for (std::size_t i = 0; i < std::size(refusals); ++i) EXPECT_EQ(pieces[i + 1], "\n    " + refusals[i] + "\n");
        // Another entry of each file builds.
        EXPECT_EQ(pieces[std::size(refusals) + 1], report_of("1236 :: shub") + index_prompt);
        const std::string& other = pieces[std::size(refusals) + 2];
        EXPECT_NE(other.find("SuperSpace Group symbol: P6/mmm(a00)000\n"), std::string::npos) << other;
        EXPECT_NE(other.find(index_prompt), std::string::npos) << other;
    }
}

// A database number outside the entries is refused with the number as typed (a wide one once
// showed as ****) and the range of the entries; a superspace number beyond the groups of a sound
// file says that the group is not in the file, with the file's range.
TEST(Sessions, DatabaseNumbersOutsideTheEntriesKeepTheNumber) {
    const std::string range = " is illegal! The entries are numbered 1 to 1651";
    const run_result shub = run_kestrum("99999 :: shub\n2147483647 :: shub\n1652 :: shub\n0 :: shub\n1651 :: shub\n-1\n\n", true);
    expect_orderly_end(shub);
    const auto magnetic = requests_of(shub.out);
    ASSERT_EQ(magnetic.size(), 7u);
    const char* written[] = {"99999", "2147483647", "1652", "   0"};
    for (std::size_t i = 0; i < std::size(written); ++i)
        EXPECT_EQ(magnetic[i + 1], "\n     => The number of the Shubnikov group: " + std::string(written[i]) + range + "\n");
    EXPECT_EQ(magnetic[5], report_of("1651 :: shub") + index_prompt);

    const std::string fixture = std::string(ZYML_TEST_DIR) + "/requests/fixtures/superspace/";
    const run_result sup = run_kestrum("7 :: sup\n221 :: a2,-a1,a3,a4;0,0,1/2,0 sup\n6 :: sup\n-1\n\n", true, {}, fixture);
    expect_orderly_end(sup);
    const auto superspace = requests_of(sup.out);
    ASSERT_EQ(superspace.size(), 5u);
    for (const char* number : {"7", "221"})
        EXPECT_EQ(superspace[number[0] == '7' ? 1 : 2], "\n    Superspace database: group " + std::string(number) + " is not in " +
                                                            fixture + "ssg_datafile.txt, which holds the groups 1 to 6\n");
    EXPECT_NE(superspace[3].find("SuperSpace Group symbol: R-1(abg)(abg)(abg)0\n"), std::string::npos) << superspace[3];
}

// The superspace files hold no second copy of their operators; what they hold twice is checked,
// so a damaged copy of the request fixture gives a message where it gave another group, or the
// group without a word.
TEST(Sessions, SuperspaceFilesAgreeWhereTheyHoldDataTwice) {
    const std::string fixture = std::string(ZYML_TEST_DIR) + "/requests/fixtures/superspace/";
    struct damage_case {
        const char* file;
        std::size_t line;  // from 1; one past the last adds a line
        const char* to;
        const char* request;
        std::string message;  // "{dir}" for the directory of the files
        bool others_build;    // group 5 still builds: the damage lies in another group's block
    };
    const std::string data = "{dir}ssg_datafile.txt";
    const damage_case cases[] = {
        // Built group 4 under the label of group 3.
        {"SSG_Labels.txt", 4, "4 65.1.1.1 Cmmm(00g)s00", "Cmmm(00g)s00 :: sup",
         "Superspace database: the label line of group 3 holds the number 4, line 4 of {dir}SSG_Labels.txt", true},
        // Built P-1(abg)0 with its identity alone.
        {"ssg_datafile.txt", 33, "1", "2 :: sup",
         "Superspace database: the number of conditions of group 2 is -1, outside 0..50, line 35 of " + data, true},
        {"ssg_datafile.txt", 25, "5", "6 :: sup",
         "Superspace database: " + data + " declares 5 groups, and class+group_pos.txt gives the positions of 6", false},
        {"ssg_datafile.txt", 61, "7 7 1 1", "6 :: sup", "Superspace database: more groups than the 6 declared, line 61 of " + data,
         true},
    };
    for (const damage_case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " line " + std::to_string(c.line));
        dbtest::temp_dir dir;
        for (const char* name : {"ssg_datafile.txt", "class+group_pos.txt", "SSG_Labels.txt"}) {
            std::string text = dbtest::read_file(fixture + name);
            if (std::string(name) == c.file) {
                dbtest::edited_text t(text);
                if (c.line - 1 < t.size())
                    t.set(c.line - 1, c.to);
                text = t.str();
                if (c.line - 1 >= t.size()) text += std::string(c.to) + "\n";
            }
            dir.write(name, text);
        }
        std::string message = c.message;
        for (std::size_t at; (at = message.find("{dir}")) != std::string::npos;) message.replace(at, 5, dir.slash());
        const run_result r = run_kestrum(std::string(c.request) + "\n5 :: sup\n" + (c.others_build ? "-1\n" : "") + "\n", true,
                                         {}, dir.slash());
        expect_orderly_end(r);
        const auto pieces = requests_of(r.out);
        ASSERT_EQ(pieces.size(), 4u);
        EXPECT_EQ(pieces[1], "\n    " + message + "\n");
        if (c.others_build)
            EXPECT_NE(pieces[2].find("SuperSpace Group symbol: P6/mmm(a00)000\n"), std::string::npos) << pieces[2];
        else
            EXPECT_EQ(pieces[2].rfind("\n    Superspace database: ", 0), 0u) << pieces[2];
    }
}

// Two lines of a general position swapped in the file: the identity of Pn'ma (entry 541), of
// P_c3_1 (1236) and of P-1 (4) listed second. The reports and the subgroups are those of the
// shipped file, byte for byte: the identity first, the inverse pointers right, and the subgroups
// of P_c3_1 of index 6 at most (the full search found one of index 5 in the group of order 6).
TEST(Sessions, SwappedLinesOfAGeneralPositionPrintAsShipped) {
    const std::string input = "Pn'ma :: shub\n-1\n1236 :: shub\n0 full\n4 :: shub\n0\n\n";
    const std::string swapped = dbtest::magnetic_text_with_lines_swapped({37539, 111892, 118});
    const run_result shipped = run_kestrum(input, true);
    const run_result edited = run_kestrum(input, false, [&](const std::filesystem::path& dir) {
        dbtest::write_file((dir / "magnetic_data.txt").string(), swapped);
    });
    expect_orderly_end(shipped);
    expect_orderly_end(edited);
    EXPECT_EQ(without_times(edited.out), without_times(shipped.out));
    // Every report, of a group or a subgroup, lists the identity first.
    EXPECT_EQ(count_of(edited.out, "  SymmOp   1: x,y,z,+1   "), count_of(edited.out, "     General Space Group\n"));
    EXPECT_EQ(count_of(edited.out, "Coset decomposition of  G: P_c3_1(  5)"), 0u);
    EXPECT_EQ(count_of(edited.out, "Coset decomposition of  G: P_c3_1(  2) =  H(P3_1)"), 1u);
    EXPECT_EQ(count_of(edited.out, "Coset decomposition of  G: P_c3_1(  3) =  H(P_S1)"), 1u);
}

// A magnetic database that fails its check when read counts as none: a shub request gets the
// check's message, and a group that needs identifying, and each of its subgroups, is printed as
// without a database, after that message instead of the one of the missing database.
TEST(Sessions, ARefusedMagneticDatabaseCountsAsNone) {
    const std::string input = "x,-y,z;-x,y,-z\n-1\nPnma\n2\n4 :: shub\n\n";
    const std::string refused = dbtest::magnetic_text_with_p_1_centre_primed();
    ASSERT_FALSE(refused.empty());
    const std::string check = "entry 4 (P-1) of magnetic_data.txt: the general position holds -x,-y,-z,-1 (line 119), "
                              "the operator list -x,-y,-z,+1 (line 113)";
    const std::string missing = " => The VORLANDE environment variable is not defined! \n"
                                "    This is needed for localizing the data base: magnetic_data.txt\n"
                                "    that should be within the %VORLANDE% directory";
    const run_result with = run_kestrum(input, false, [&](const std::filesystem::path& dir) {
        dbtest::write_file((dir / "magnetic_data.txt").string(), refused);
    });
    const run_result without = run_kestrum(input, false);
    expect_orderly_end(with);
    expect_orderly_end(without);
    const auto normalised = [](const std::string& out, const std::string& message) {
        std::string lines = without_times(out, true);
        const std::string m = without_times(message, true).substr(0, without_times(message, true).size() - 1);
        for (std::size_t at = lines.find(m); at != std::string::npos; at = lines.find(m, at))
            lines.replace(at, m.size(), "<no database>");
        return lines;
    };
    const std::string a = normalised(with.out, check), b = normalised(without.out, missing);
    EXPECT_EQ(a, b);
    EXPECT_EQ(count_of(a, "<no database>"), 1u + 7u + 1u);  // the group, the 7 subgroups of index 2 of Pnma, the shub request
    EXPECT_NE(a.find("  WARNING: <no database>\n"), std::string::npos);
    EXPECT_NE(a.find("\n    <no database>\n"), std::string::npos);
}

TEST(Sessions, SuperspaceDatabaseIsNotShipped) {
    for (bool with_db : {true, false}) {
        const run_result r = run_kestrum("13232  :: sup\n221    :: a2,-a1,a3,a4;0,0,1/2,0  sup\n\n", with_db);
        expect_orderly_end(r);
        const auto pieces = requests_of(r.out);
        ASSERT_EQ(pieces.size(), 4u);
        for (int i : {1, 2}) {
            EXPECT_EQ(pieces[i].rfind("\n    ", 0), 0u) << pieces[i];
            EXPECT_EQ(pieces[i].find(index_prompt), std::string::npos);
            EXPECT_EQ(pieces[i].back(), '\n');
        }
    }
}

TEST(Sessions, SubgroupPlacesAreNeverExceeded) {
    // A doubled cell of Pm-3m has more subgroups than the 512 places of the list.
    const run_result r = run_kestrum("Pm-3m :: 2a,2b,2c;0,0,0\n0 full\n\n", true);
    expect_orderly_end(r);
    const auto pieces = requests_of(r.out);
    ASSERT_EQ(pieces.size(), 3u);
    const search_output s = after_prompt(pieces[1]);
    EXPECT_EQ(count_of(s.body, "     General Space Group\n"), 512u);
    EXPECT_EQ(count_of(s.body, "Warning: Maximum number of subgroups reached (512 places): "), 1u);
    EXPECT_TRUE(is_request_time_line(s.time_line)) << s.time_line;
}

TEST(Sessions, ListFileThatCannotBeWritten) {
    // A symbolic link in place of the list file is not followed: a warning, and the search goes on.
    const run_result r = run_kestrum("P2/m\n0\n\n", true, [](const std::filesystem::path& dir) {
        std::ofstream(dir / "target.txt") << "kept\n";
        std::filesystem::create_symlink(dir / "target.txt", dir / "generator_list_subgroup.txt");
    });
    expect_orderly_end(r);
    const auto pieces = requests_of(r.out);
    ASSERT_EQ(pieces.size(), 3u);
    EXPECT_NE(pieces[1].find("Warning: The file generator_list_subgroup.txt was not written"), std::string::npos);
    EXPECT_EQ(count_of(pieces[1], "Coset decomposition"), static_cast<std::size_t>(subgroup_counts("P2/m", false).second));
    EXPECT_EQ(r.contents.at("target.txt"), "kept\n");
    EXPECT_EQ(r.files, (std::vector<std::string>{"generator_list_subgroup.txt", "target.txt"}));
}

// The longest request line or index answer that the program reads, not counting its line end.
constexpr std::size_t input_line_limit = std::size_t{1} << 20;

// What the program prints for a line that it passes over: `what` and its length.
std::string too_long_line(const std::string& what, unsigned long long length) {
    return "\n    the " + what + " is " + std::to_string(length) + " bytes long, longer than 1048576 bytes: it is not read\n";
}

// The text followed by blanks up to `length` characters.
std::string padded(std::string text, std::size_t length) {
    text.resize(length, ' ');
    return text;
}

// Request lines up to the bound are read whole (blanks after the request; a carriage return before
// the line feed does not count); a longer one is refused with its length, nothing of it is read,
// and the dialogue goes on with the next line.
TEST(Sessions, RequestLinesBeyondTheBoundAreRefused) {
    struct line_case {
        const char* name;
        std::size_t length;
        const char* end;
        bool read;
    };
    const line_case cases[] = {
        {"just under the bound", input_line_limit - 1, "\n", true},
        {"at the bound", input_line_limit, "\n", true},
        {"at the bound, CR LF", input_line_limit, "\r\n", true},
        {"just over the bound", input_line_limit + 1, "\n", false},
        {"just over the bound, CR LF", input_line_limit + 1, "\r\n", false},
        {"five times the bound", 5 * input_line_limit, "\n", false},
    };
    for (const line_case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string input = padded("Pnma", c.length) + c.end + (c.read ? "-1\n" : "") + "P2/m\n-1\n\n";
        const run_result r = run_kestrum(input, false);
        expect_orderly_end(r);
        const auto pieces = requests_of(r.out);
        ASSERT_EQ(pieces.size(), 4u);
        EXPECT_EQ(pieces[1], c.read ? report_of("Pnma") + index_prompt : too_long_line("request line", c.length));
        EXPECT_EQ(pieces[2], report_of("P2/m") + index_prompt);
    }
}

// The answer to the index prompt has the same bound: a longer answer is refused with its length,
// none of it counts ("full" neither), and the prompt is asked again.
TEST(Sessions, IndexAnswersBeyondTheBoundAreRefused) {
    struct answer_case {
        std::string answer;
        bool read;
    };
    const answer_case cases[] = {
        {padded("-1", input_line_limit), true},
        {padded("-1", input_line_limit) + "\r", true},
        {padded("0 full", input_line_limit + 1), false},
        {padded("-1", 3 * input_line_limit), false},
    };
    for (const answer_case& c : cases) {
        SCOPED_TRACE(c.answer.size());
        const run_result r = run_kestrum("Pnma\n" + c.answer + "\n" + (c.read ? "" : "-1\n") + "\n", false);
        expect_orderly_end(r);
        const auto pieces = requests_of(r.out);
        ASSERT_EQ(pieces.size(), 3u);
        EXPECT_EQ(pieces[1], report_of("Pnma") + index_prompt +
                                 (c.read ? "" : too_long_line("answer", c.answer.size()) + index_prompt));
        EXPECT_TRUE(r.files.empty());  // no search ran
    }
}

// A line beyond the bound that the input ends in, without a line end: refused as any other, then
// the end of the input ends the run at the prompt that follows.
TEST(Sessions, LineBeyondTheBoundAtTheEndOfInput) {
    const std::string line(input_line_limit + 1, 'a');
    struct end_case {
        std::string input;
        const char* prompt;
        std::vector<std::string> pieces;
    };
    const end_case cases[] = {
        {"Pnma\n-1\n" + line, "request",
         {"", report_of("Pnma") + index_prompt, too_long_line("request line", line.size()), ""}},
        {"Pnma\n" + line, "subgroup index",
         {"", report_of("Pnma") + index_prompt + too_long_line("answer", line.size()) + index_prompt}},
    };
    for (const end_case& c : cases) {
        SCOPED_TRACE(c.prompt);
        const run_result r = run_kestrum(c.input, false);
        EXPECT_EQ(r.status, zyml::kestrum::exit_end_of_input);
        EXPECT_EQ(r.err, "kestrum: end of input at the " + std::string(c.prompt) + " prompt\n");
        EXPECT_EQ(requests_of(r.out), c.pieces);
    }
}

// Lines far beyond the bound, piped in as they are made and never stored: each is passed over in
// memory that stays small (bench/kestrum_sessions.sh times them). 200 MiB without a line end, and
// 16 MiB of operators followed by a request that is then read.
TEST(Sessions, LinesFarBeyondTheBoundTakeLittleMemory) {
    struct stream_case {
        const char* name;
        std::vector<input_part> input;
        unsigned long long length;
        bool orderly;  // the input goes on to an empty line
    };
    const stream_case cases[] = {
        {"200 MiB without a line end", {{"a", 200ull << 20}}, 200ull << 20, false},
        {"16 MiB of operators", {{"x,y,z;", (16ull << 20) / 6}, {"\nPnma\n-1\n\n"}}, (16ull << 20) / 6 * 6, true},
    };
    // The program's own memory is a few MiB (about 50 under AddressSanitizer); reading such a line
    // whole took hundreds of MiB.
    constexpr long peak_limit_kib = (ZYML_TEST_ASAN ? 160 : 64) * 1024;
    for (const stream_case& c : cases) {
        SCOPED_TRACE(c.name);
        const streamed_result r = run_kestrum_streamed(c.input, false, 120);
        ASSERT_FALSE(r.timed_out);
        EXPECT_GT(r.peak_kib, 0);  // measured while it ran
        EXPECT_LT(r.peak_kib, peak_limit_kib);
        const auto pieces = requests_of(r.out);
        ASSERT_GE(pieces.size(), 3u);
        EXPECT_EQ(pieces[1], too_long_line("request line", c.length));
        if (c.orderly) {
            expect_orderly_end(r);
            ASSERT_EQ(pieces.size(), 4u);
            EXPECT_EQ(pieces[2], report_of("Pnma") + index_prompt);
        } else {
            EXPECT_EQ(r.status, zyml::kestrum::exit_end_of_input);
            EXPECT_EQ(r.err, "kestrum: end of input at the request prompt\n");
            EXPECT_EQ(pieces.size(), 3u);
            EXPECT_EQ(pieces[2], "");
        }
    }
}

// Request lines within the bound whose texts size what they read: operators of many coordinates,
// long generator lists, settings of many axes. Each is refused with its message in little memory,
// and the dialogue goes on ("x,y,z," 60000 times once ended the program with std::bad_alloc, 3000
// times took 1.2 GB; bench/kestrum_sessions.sh times such lines).
TEST(Sessions, LongRequestLinesWithinTheBoundTakeLittleMemory) {
    std::string distinct;  // about 1 MiB of different generators
    for (int k = 2; distinct.size() < input_line_limit - 20; ++k) {
        if (!distinct.empty()) distinct += ';';
        distinct += "x,y,z+1/" + std::to_string(k);
    }
    struct line_case {
        std::vector<input_part> parts;  // the line without its line end
        std::string message;            // the start of its message
    };
    const std::string dimension = "Get_Mat_From_Symb_Int@SPACEG: Error in the dimension of the symbol operator: ";
    const line_case cases[] = {
        {{{"x,y,z,", 60000}}, dimension + "180001 coordinates, more than the 9"},
        {{{",", 40000}}, dimension + "40001 coordinates, more than the 9"},
        {{{"x,y,z,", (input_line_limit - 1) / 6}}, dimension + std::to_string((input_line_limit - 1) / 6 * 3 + 1) +
                                                       " coordinates"},
        {{{",", input_line_limit}}, dimension + std::to_string(input_line_limit + 1) + " coordinates"},
        {{{distinct}}, "Check_Gener@SPACEG: the list holds more than 4095 different operators besides the identity"},
        {{{"x,y,z;", (input_line_limit - 1) / 6 - 2}, {"-x,-y,z"}}, ""},
        {{{"P1 :: "}, {"a,", 500000}, {";0,0,0"}}, dimension},
        {{{"-x,-y,z;-x,y,-z :: "}, {"a,", 500000}, {";0,0,0"}}, dimension},
        {{{"62 :: a,b,c;"}, {"0,", 500000}}, "Get_Mat_From_Symb_Int@SPACEG: Error transformation symbol: a,b,c;0,0,0,"},
    };
    std::vector<input_part> input;
    for (const line_case& c : cases) {
        input.insert(input.end(), c.parts.begin(), c.parts.end());
        input.push_back({"\n-1\n"});
    }
    input.push_back({"Pnma\n-1\n\n"});
    const streamed_result r = run_kestrum_streamed(input, false, 120);
    ASSERT_FALSE(r.timed_out);
    expect_orderly_end(r);
    EXPECT_GT(r.peak_kib, 0);
    // About 30 MiB in a Release build; AddressSanitizer keeps up to 256 MiB of freed memory in its
    // quarantine before it reuses any. The texts asked for gigabytes.
    EXPECT_LT(r.peak_kib, (ZYML_TEST_ASAN ? 384 : 64) * 1024);
    const auto pieces = requests_of(r.out);
    // Each refused line is followed by its "-1", read as a request and refused too; after the line
    // that is read, "-1" is the index answer.
    ASSERT_EQ(pieces.size(), 2 * std::size(cases) + 2) << r.out.substr(0, 4000);
    std::size_t p = 1;
    for (const line_case& c : cases) {
        SCOPED_TRACE(c.message);
        const std::string& piece = pieces[p];
        if (c.message.empty()) {
            // The long list of one generator is read: its group is printed.
            EXPECT_NE(piece.find("Multiplicity:    2"), std::string::npos) << piece.substr(0, 2000);
            ++p;
            continue;
        }
        EXPECT_NE(piece.find("\n    " + c.message), std::string::npos) << piece.substr(0, 400);
        p += 2;
    }
    EXPECT_EQ(pieces[pieces.size() - 2], report_of("Pnma") + index_prompt);
}

// A database file that is a named pipe is refused by name, without waiting for a writer, in the
// database directory and in the working directory alike: a request of the database fails with the
// message, a group that is identified against it is printed after the message as a warning, and
// the requests that need no database go on. Each run has a time limit, so that a program that
// waits fails the test.
TEST(Sessions, DatabaseFileThatIsANamedPipeIsRefused) {
    struct pipe_case {
        const char* file;
        bool in_working_directory;
        const char* request;
        std::string message;
    };
    const std::string not_regular = "The database file is not a regular file: db/";
    const pipe_case cases[] = {
        {"magnetic_data.txt", false, "1236 :: shub",
         "Read_Magnetic_Data@SPACEG: The data base is not a regular file: db/magnetic_data.txt"},
        {"magnetic_data.txt", true, "1236 :: shub",
         "Read_Magnetic_Data@SPACEG: The data base is not a regular file: magnetic_data.txt"},
        {"ssg_datafile.txt", false, "2 :: sup", not_regular + "ssg_datafile.txt"},
        {"class+group_pos.txt", false, "2 :: sup", not_regular + "class+group_pos.txt"},
        {"SSG_Labels.txt", false, "P-1(abg)0 :: sup", not_regular + "SSG_Labels.txt"},
    };
    const std::string superspace = std::string(ZYML_TEST_DIR) + "/databases/fixtures/superspace/good/";
    for (const pipe_case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + (c.in_working_directory ? " in the working directory" : " in db/"));
        run_options options;
        options.database_dir = "db";
        options.time_limit = 60;
        options.prepare = [&](const std::filesystem::path& dir) {
            std::filesystem::create_directory(dir / "db");
            for (const char* name : {"ssg_datafile.txt", "class+group_pos.txt", "SSG_Labels.txt"})
                std::filesystem::copy_file(superspace + name, dir / "db" / name);
            std::filesystem::copy_file(data_dir + "magnetic_data.txt", dir / "db" / "magnetic_data.txt");
            const std::filesystem::path fifo = (c.in_working_directory ? dir : dir / "db") / c.file;
            std::filesystem::remove(fifo);
            ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
        };
        const run_result r = run_kestrum(std::string(c.request) + "\nx,-y,z;-x,y,-z\n-1\nPnma\n-1\n\n", options);
        ASSERT_FALSE(r.timed_out) << "the program waited on the named pipe";
        expect_orderly_end(r);
        const auto pieces = requests_of(r.out);
        ASSERT_EQ(pieces.size(), 5u);
        EXPECT_EQ(pieces[1], "\n    " + c.message + "\n");
        // The identification of a group of generators reads the magnetic database.
        const bool magnetic = std::string(c.file) == "magnetic_data.txt";
        EXPECT_EQ(pieces[2].find("WARNING: " + c.message) != std::string::npos, magnetic) << pieces[2];
        EXPECT_NE(pieces[2].find("     General Space Group\n"), std::string::npos);
        EXPECT_EQ(pieces[3], report_of("Pnma") + index_prompt);
    }
}

}  // namespace
