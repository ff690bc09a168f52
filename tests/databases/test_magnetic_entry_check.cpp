// The check of every entry of the magnetic text file as it is read: an entry that disagrees with
// itself or with the Shubnikov table at its position, or data after the last entry, refuses the
// whole file with a message that names the entry, the file, the lines and what disagrees; no
// database is left in memory. Line numbers are those of the shipped file.
#include <gtest/gtest.h>

#include <zymbrel/databases/magnetic_database.hpp>
#include <zymbrel/foundation/globaldeps.hpp>

#include "db_test_util.hpp"

#include <functional>
#include <string>
#include <vector>

using namespace zyml;
using namespace dbtest;

namespace {

// The shipped text with lines first..last (from 1) replaced by `lines` (each without its line
// end; none to take them out).
std::string with_lines(const std::string& text, std::size_t first, std::size_t last, const std::vector<std::string>& lines) {
    const auto start_of = [&](std::size_t line) {  // offset of the line (from 1)
        std::size_t at = 0;
        for (std::size_t k = 1; k < line; ++k) at = text.find('\n', at) + 1;
        return at;
    };
    const std::size_t from = start_of(first), to = start_of(last + 1);
    std::string replacement;
    for (const std::string& l : lines) replacement += l + "\n";
    return text.substr(0, from) + replacement + text.substr(to);
}

// Lines first..last (from 1) of the shipped text.
std::vector<std::string> shipped_lines(std::size_t first, std::size_t last) {
    const edited_text t(shipped_magnetic_text());
    std::vector<std::string> out;
    for (std::size_t k = first; k <= last; ++k) out.push_back(t.line(k - 1));
    return out;
}

// The shipped text with line `line` (from 1) replaced, after checking what it held.
std::string with_line(std::size_t line, const std::string& from, const std::string& to) {
    edited_text t(shipped_magnetic_text());
    EXPECT_EQ(t.line(line - 1), from) << "line " << line;
    t.set(line - 1, to);
    return t.str();
}

struct check_case {
    const char* name;
    std::function<std::string()> text;
    std::string message;  // the whole message
    friend void PrintTo(const check_case& c, std::ostream* os) { *os << c.name; }
};

const std::string p_1 = "entry 4 (P-1) of magnetic_data.txt: ";
const std::string pnma = "entry 541 (Pn'ma) of magnetic_data.txt: ";
const std::string pnma_names = "62 443 \"62.443\" \"Pn'ma\" \"Pn'ma\" 62 3 504 \"62.3.504\" \"Pn'ma\"";
// Entry 4 (P-1): names on line 110, type 111, operator count 112, operator list 113, general
// position (site i) 117 to 119. Entry 541 (Pn'ma): names on line 37530, general position from
// 37539, entry 542 (Pnm'a) from 37562. Entry 1236 (P_c3_1): names on 111882, its body 111883 to
// 111910; entry 1237 (P3_2) from 111911 to 111921. Entry 20 (C2): its lattice on line 582.
std::vector<check_case> cases() {
    return {
        // The general position against the operator list.
        {"GeneralPositionTimeInversion",
         [] {
             return with_line(119, "0 0 0 1 -1 0 0 0 -1 0 0 0 -1 1 0 0 0 1 0 0 0 1",
                              "0 0 0 1 -1 0 0 0 -1 0 0 0 -1 -1 0 0 0 -1 0 0 0 -1");
         },
         p_1 + "the general position holds -x,-y,-z,-1 (line 119), the operator list -x,-y,-z,+1 (line 113)"},
        {"OperatorListOtherRotation", [] { return with_line(113, "1 0 0 0 1 1  25 0 0 0 1 1", "1 0 0 0 1 1  26 0 0 0 1 1"); },
         p_1 + "the general position holds -x,-y,-z,+1 (line 119), the operator list -x,y,z,+1 (line 113)"},
        {"OperatorListedTwice", [] { return with_line(113, "1 0 0 0 1 1  25 0 0 0 1 1", "1 0 0 0 1 1  1 0 0 0 1 1"); },
         p_1 + "the operator list holds x,y,z,+1 twice (line 113)"},
        {"PositionListedTwice",
         [] {
             return with_line(119, "0 0 0 1 -1 0 0 0 -1 0 0 0 -1 1 0 0 0 1 0 0 0 1",
                              "0 0 0 1 1 0 0 0 1 0 0 0 1 1 0 0 0 1 0 0 0 1");
         },
         p_1 + "the general position holds x,y,z,+1 twice (lines 118 and 119)"},
        {"RotationWithAnEntryTwo",
         [] {
             return with_line(119, "0 0 0 1 -1 0 0 0 -1 0 0 0 -1 1 0 0 0 1 0 0 0 1",
                              "0 0 0 1 -2 0 0 0 -1 0 0 0 -1 1 0 0 0 1 0 0 0 1");
         },
         p_1 + "the general position holds -2x,-y,-z,-1 (line 119), whose rotation has an entry other than -1, 0 and 1"},
        // Operator lists that the identification reads: of I4_1/a' (entry 744) and P6_3/mm'c' (1500).
        {"OperatorListOfI41a",
         [] {
             return with_line(54981, "25 0 0 0 1 -1  28 0 1 0 2 -1  38 1 3 3 4 -1  39 3 3 3 4 -1",
                              "25 0 0 0 1 -1  28 0 1 0 2 -1  38 1 3 1 4 -1  39 3 3 3 4 -1");
         },
         "entry 744 (I4_1/a') of magnetic_data.txt: the general position holds y+1/4,-x+3/4,-z+3/4,-1 (line 54991), the "
         "operator list y+1/4,-x+3/4,-z+1/4,-1 (line 54981)"},
        {"OperatorListOfP63mmc",
         [] {
             return with_line(133113, "15 0 0 0 1 1  16 0 0 1 2 1  17 0 0 0 1 1  18 0 0 1 2 1",
                              "15 0 0 1 2 1  16 0 0 1 2 1  17 0 0 0 1 1  18 0 0 1 2 1");
         },
         "entry 1500 (P6_3/mm'c') of magnetic_data.txt: the general position holds y,-x+y,-z,+1 (line 133135), the "
         "operator list y,-x+y,-z+1/2,+1 (line 133113)"},
        // The counts.
        {"OperatorCountWithMinusOneTwice",
         [] {
             return with_lines(shipped_magnetic_text(), 112, 113, {"3", "1 0 0 0 1 1  25 0 0 0 1 1  25 0 0 0 1 1"});
         },
         p_1 + "the operator count is 3 (line 112), the general position lists 2 operators"},
        {"Multiplicity", [] { return with_line(117, "2 2 \"i\"", "2 3 \"i\""); },
         p_1 + "the Wyckoff site 1 (i) has the multiplicity 3 (line 117), but its 2 positions and 0 centrings make 2"},
        {"OgMultiplicity", [] { return with_line(107, "2 2 \"a\"", "2 4 \"a\""); },
         "entry 3 (P_S1) of magnetic_data.txt: the OG Wyckoff site 1 (a) has the multiplicity 4 (line 107), but its 2 "
         "positions and 0 centrings make 2"},
        {"GreyOperatorCount",
         [] { return with_lines(shipped_magnetic_text(), 84, 85, {"3", "1 0 0 0 1 1  1 0 0 0 1 -1  1 0 0 1 2 1"}); },
         "entry 2 (P11') of magnetic_data.txt: the operator count is 3 (line 84), the general position lists 1 position, 2 "
         "operators with their time-reversed copies"},
        // The header against the table.
        {"BnsNumberLabel",
         [] {
             return with_line(110, "2 4 \"2.4\" \"P-1.1\" \"P-1\" 2 1 4 \"2.1.4\" \"P-1\"",
                              "2 4 \"x.4\" \"P-1.1\" \"P-1\" 2 1 4 \"2.1.4\" \"P-1\"");
         },
         p_1 + "the BNS number label is \"x.4\" (line 110), the table's 2.4"},
        {"BnsNumber",
         [] { return with_line(37530, pnma_names, "62 444 \"62.444\" \"Pn'ma\" \"Pn'ma\" 62 3 504 \"62.3.504\" \"Pn'ma\""); },
         pnma + "the BNS number is 62.444 (line 37530), the table's 62.443"},
        {"UnifiedSymbol",
         [] { return with_line(37530, pnma_names, "62 443 \"62.443\" \"Pnm'a\" \"Pn'ma\" 62 3 504 \"62.3.504\" \"Pn'ma\""); },
         pnma + "the unified symbol is \"Pnm'a\" (line 37530), the table's Pn'ma"},
        {"BnsSymbol",
         [] { return with_line(37530, pnma_names, "62 443 \"62.443\" \"Pn'ma\" \"Pn'mb\" 62 3 504 \"62.3.504\" \"Pn'ma\""); },
         pnma + "the BNS symbol is \"Pn'mb\" (line 37530), the table's Pn'ma"},
        {"OgNumber",
         [] { return with_line(37530, pnma_names, "62 443 \"62.443\" \"Pn'ma\" \"Pn'ma\" 62 3 505 \"62.3.504\" \"Pn'ma\""); },
         pnma + "the OG number is 62.3.505 (line 37530), the table's 62.3.504"},
        {"OgNumberLabel",
         [] { return with_line(37530, pnma_names, "62 443 \"62.443\" \"Pn'ma\" \"Pn'ma\" 62 3 504 \"62.3.54\" \"Pn'ma\""); },
         pnma + "the OG number label is \"62.3.54\" (line 37530), the table's 62.3.504"},
        {"OgSymbolWithAZeroByte",
         [] {
             return with_line(37530, pnma_names, pnma_names.substr(0, pnma_names.size() - 1) + '\0' + "\"");
         },
         pnma + "the OG symbol is \"Pn'ma\\x00\" (line 37530), the table's Pn'ma"},
        {"MagneticType", [] { return with_line(111, "1", "3"); },
         p_1 + "the magnetic type is 3 (line 111), the table's P-1.1 is of type 1"},
        // An entry in another's place.
        {"BodyOfAnotherEntry",
         [] { return with_lines(shipped_magnetic_text(), 111883, 111910, shipped_lines(111912, 111921)); },
         "entry 1236 (P_c3_1) of magnetic_data.txt: the magnetic type is 1 (line 111883), the table's P3_1.1'_c[P3_2] is of "
         "type 4"},
        {"BodyOfAnotherEntryOfTheSameType",
         [] { return with_lines(shipped_magnetic_text(), 37531, 37561, shipped_lines(37563, 37593)); },
         pnma + "the operator list (line 37533) lacks the table's generator -x+1/2,y+1/2,z+1/2,-1"},
        {"EntryRepeated",
         [] {
             std::vector<std::string> twice = shipped_lines(37530, 37561);
             const std::vector<std::string> again = shipped_lines(37530, 37561);
             twice.insert(twice.end(), again.begin(), again.end());
             return with_lines(shipped_magnetic_text(), 37530, 37561, twice);
         },
         "entry 542 (Pnm'a) of magnetic_data.txt: the BNS number is 62.443 (line 37562), the table's 62.444"},
        // The lattice against the table's lattice letter.
        {"CentringOffTheLattice",
         [] { return with_line(582, "1 0 0 1  0 1 0 1  0 0 1 1  1 1 0 2", "1 0 0 1  0 1 0 1  0 0 1 1  1 1 0 3"); },
         "entry 20 (C2) of magnetic_data.txt: the centring translations of the lattice (line 582) are not those of the "
         "lattice C of the table's C2"},
        {"CentringOfAnotherLattice",
         [] { return with_line(582, "1 0 0 1  0 1 0 1  0 0 1 1  1 1 0 2", "1 0 0 1  0 1 0 1  0 0 1 1  1 1 1 2"); },
         "entry 20 (C2) of magnetic_data.txt: the centring translations of the lattice (line 582) are not those of the "
         "lattice C of the table's C2"},
        {"CellEdges", [] { return with_line(115, "1 0 0 1  0 1 0 1  0 0 1 1", "1 0 0 1  0 1 0 1  0 0 2 1"); },
         p_1 + "the lattice vectors 1 to 3 (line 115) are not the cell edges (1,0,0), (0,1,0) and (0,0,1)"},
    };
}

class MagneticEntryCheck : public ::testing::TestWithParam<check_case> {};

}  // namespace

TEST_P(MagneticEntryCheck, RefusesTheFile) {
    const check_case& c = GetParam();
    const std::string text = c.text();
    temp_dir dir;
    dir.write("magnetic_data.txt", text);
    allocate_magnetic_dbase();  // a failed read releases what is published
    read_magnetic_data(dir.path());
    EXPECT_EQ(err_zyml.error_code, 1);
    EXPECT_EQ(err_zyml.message, c.message);
    EXPECT_FALSE(magnetic_dbase_allocated);
    EXPECT_EQ(magnetic_group_count(), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, MagneticEntryCheck, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<check_case>& info) { return std::string(info.param.name); });

// After the last entry only blank lines (blanks, tabs, carriage returns) may follow: another
// entry, or a word after blank lines, refuses the file with the line where the data begin.
TEST(MagneticEntryCheck, NothingButBlankLinesAfterTheLastEntry) {
    const std::string& shipped = shipped_magnetic_text();
    ASSERT_EQ(shipped.back(), '\n');
    const std::vector<std::string> entry = shipped_lines(37530, 37561);
    std::string another = shipped;
    for (const std::string& l : entry) another += l + "\n";
    temp_dir dir;
    const std::string prefix = "Read_Magnetic_Data@SPACEG: the file holds more than 1651 entries, or other data after the last: ";
    for (const auto& [text, line] : {std::pair{another, 162295}, std::pair{shipped + "\n  \t\n\r\n  end\n", 162298},
                                     std::pair{shipped + std::string(1, '\0'), 162295}}) {
        dir.write("magnetic_data.txt", text);
        read_magnetic_data(dir.path());
        EXPECT_EQ(err_zyml.message, prefix + "line " + std::to_string(line) + " of " + dir.file("magnetic_data.txt"));
        EXPECT_FALSE(magnetic_dbase_allocated);
    }

    read_magnetic_data(shipped_data_dir());
    ASSERT_EQ(err_zyml.error_code, 0) << err_zyml.message;
    const magnetic_dbase_type reference = magnetic_dbase();
    dir.write("magnetic_data.txt", shipped + "\n  \t\n\r\n\t");
    read_magnetic_data(dir.path());
    ASSERT_EQ(err_zyml.error_code, 0) << err_zyml.message;
    EXPECT_TRUE(magnetic_dbase() == reference);
}
