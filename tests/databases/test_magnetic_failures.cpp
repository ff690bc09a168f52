// Every failure of the magnetic text reader: the message names the file and the group or point
// operator, and no database is left in memory.
#include <gtest/gtest.h>

#include <zymbrel/databases/magnetic_database.hpp>
#include <zymbrel/foundation/globaldeps.hpp>

#include "db_test_util.hpp"

#include <cstdint>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

using namespace zyml;
using namespace dbtest;

namespace {

using lines_type = edited_text;

// Index of the names line of the group with this BNS number label ("a.b").
std::size_t names_line(const lines_type& lines, const std::string& bns) {
    const auto dot = bns.find('.');
    const std::size_t i =
        lines.find_line(bns.substr(0, dot) + " " + bns.substr(dot + 1) + " \"" + bns + "\" ", 72);
    if (i == std::string::npos) ADD_FAILURE() << "no group " << bns;
    return i;
}

// Replaces item k (0-based, blank-separated) of line i.
void set_item(lines_type& lines, std::size_t i, std::size_t k, const std::string& value) {
    std::vector<std::string> items;
    std::istringstream in(lines.line(i));
    std::string item;
    while (in >> item) items.push_back(item);
    ASSERT_LT(k, items.size()) << lines.line(i);
    items[k] = value;
    std::string line;
    for (const auto& s : items) line += (line.empty() ? "" : " ") + s;
    lines.set(i, line);
}

struct failure_case {
    const char* name;
    std::function<void(lines_type&)> edit;
    std::vector<std::string> message_parts;
    bool exact = false;  // the message is the first part, word for word
    friend void PrintTo(const failure_case& c, std::ostream* os) { *os << c.name; }
};

// Group 5 is 2.5 (type 2, four operators, three lattice vectors, nine sites); group 3 is 1.3
// (type 4, with its transformation and OG block).
std::vector<failure_case> cases() {
    auto g5 = [](lines_type& l, std::size_t offset, std::size_t item, const std::string& v) {
        set_item(l, names_line(l, "2.5") + offset, item, v);
    };
    auto g3 = [](lines_type& l, std::size_t offset, std::size_t item, const std::string& v) {
        set_item(l, names_line(l, "1.3") + offset, item, v);
    };
    const lines_type shipped(shipped_magnetic_text());
    const std::size_t ops5 = names_line(shipped, "2.5") + 3;  // the operator line of group 5
    return {
        {"NonhexagonalNumbering", [](lines_type& l) { set_item(l, 4, 0, "6"); },
         {"Read_Magnetic_Data@SPACEG: Error in numbering of nonhexagonal point operators"}, true},
        {"HexagonalNumbering", [](lines_type& l) { set_item(l, 50, 0, "4"); },
         {"Read_Mag_Data@SPACEG: Error in numbering of hexagonal point operators"}, true},
        {"MatrixNotItsText",
         [](lines_type& l) { l.set(4, "5 \"3xyz-1\" \"y,z,x\" 1 0 0 0 1 0 0 0 1"); },
         {"the matrix is not the rotation \"y,z,x\" (in neither orientation) in non-hexagonal point operator 5"}},
        {"HexagonalMatrixNotItsText",
         [](lines_type& l) { l.set(69, "22 \"m2\" \"x-y,-y,z\" 1 0 0 1 -1 0 0 0 1"); },
         {"in hexagonal point operator 22"}},
        {"TextNotARotation", [](lines_type& l) { set_item(l, 0, 2, "\"x+1/2,y,z\""); },
         {"neither orientation) in non-hexagonal point operator 1"}},
        {"EndsInsideLastGroup", [](lines_type& l) { l.keep_lines(l.size() - 3); },
         {"the file ends early in group 1651 (BNS 230.149)"}},
        {"EndsInsideAnItemList",
         [](lines_type& l) {
             const std::size_t n = names_line(l, "230.149");
             l.keep_lines(n + 4);
             l.set(n + 3, l.line(n + 3).substr(0, 20));
         },
         {"the file ends early in group 1651"}},
        {"OperatorCountAboveCapacity", [g5](lines_type& l) { g5(l, 2, 0, "97"); },
         {"BNS operator count 97 is outside 0..96 in group 5 (BNS 2.5)"}},
        {"NegativeOperatorCount", [g5](lines_type& l) { g5(l, 2, 0, "-1"); },
         {"BNS operator count -1 is outside 0..96 in group 5"}},
        {"LatticeVectorCount", [g5](lines_type& l) { g5(l, 4, 0, "7"); },
         {"BNS lattice-vector count 7 is outside 0..6 in group 5"}},
        {"SiteCount", [g5](lines_type& l) { g5(l, 6, 0, "28"); },
         {"BNS Wyckoff site count 28 is outside 0..27 in group 5"}},
        {"PositionCount", [g5](lines_type& l) { g5(l, 7, 0, "97"); },
         {"position count 97 of BNS Wyckoff site 1 is outside 0..96 in group 5"}},
        {"OperatorDenominator", [g5](lines_type& l) { g5(l, 3, 4, "0"); },
         {"denominator 0 of BNS operator 1 is not positive in group 5"}},
        {"TimeInversion", [g5](lines_type& l) { g5(l, 3, 11, "2"); },
         {"time inversion 2 of BNS operator 2 is not 1 or -1 in group 5"}},
        {"PointOperatorAbove48", [g5](lines_type& l) { g5(l, 3, 0, "49"); },
         {"point-operator number 49 of BNS operator 1 is outside 1..48 in group 5"}},
        {"PointOperatorZero", [g5](lines_type& l) { g5(l, 3, 6, "0"); },
         {"point-operator number 0 of BNS operator 2 is outside 1..48"}},
        {"HexagonalPointOperatorAbove24",
         [](lines_type& l) { set_item(l, names_line(l, "143.1") + 3, 6, "25"); },
         {"point-operator number 25 of BNS operator 2 is outside 1..24 in group ", "(BNS 143.1)"}},
        {"MagneticType", [g5](lines_type& l) { g5(l, 1, 0, "5"); },
         {"magnetic type 5 is outside 1..4 in group 5"}},
        {"LatticeDenominator", [g5](lines_type& l) { g5(l, 5, 7, "0"); },
         {"denominator 0 of BNS lattice vector 2 is not positive in group 5"}},
        {"PositionDenominator", [g5](lines_type& l) { g5(l, 8, 3, "-2"); },
         {"denominator -2 of position 1 of BNS Wyckoff site 1 is not positive in group 5"}},
        {"OriginShiftDenominator", [g3](lines_type& l) { g3(l, 2, 12, "0"); },
         {"denominator 0 of the BNS-to-OG origin shift is not positive in group 3 (BNS 1.3)"}},
        {"OgTimeInversion", [g3](lines_type& l) { g3(l, 12, 11, "0"); },
         {"time inversion 0 of OG operator 2 is not 1 or -1 in group 3"}},
        {"OgOperatorCount", [g3](lines_type& l) { g3(l, 11, 0, "200"); },
         {"OG operator count 200 is outside 0..96 in group 3"}},
        {"WordForAnInteger", [g5](lines_type& l) { g5(l, 3, 1, "x"); },
         {"unreadable item in group 5 (BNS 2.5)"}},
        {"IntegerBeyond32Bits", [g5](lines_type& l) { g5(l, 3, 1, "4294967296"); },
         {"unreadable item in group 5"}},
        {"FamilyNumber", [g5](lines_type& l) { g5(l, 0, 0, "231"); },
         {"BNS space-group number 231 is outside 1..230 in group 5"}},
        // A line longer than the limit is refused where it stands, whatever it holds; the carriage
        // return before a line feed is no part of the line, and makes no room for one more byte.
        {"LineOverTheLimit", [](lines_type& l) { l.set(4, padded_line(l.line(4), line_limit + 1)); },
         {"line longer than 1048576 bytes in non-hexagonal point operator 5, line 5 of "}},
        {"LineOverTheLimitBeforeACarriageReturn",
         [](lines_type& l) { l.set(4, padded_line(l.line(4), line_limit + 1) + "\r"); },
         {"line longer than 1048576 bytes in non-hexagonal point operator 5, line 5 of "}},
        {"LineOverTheLimitInAGroup", [ops5](lines_type& l) { l.set(ops5, padded_line(l.line(ops5), line_limit + 1)); },
         {"line longer than 1048576 bytes in group 5 (BNS 2.5), line " + std::to_string(ops5 + 1) + " of "}},
        // Texts of the file quoted in a message: bytes that are not printable ASCII as escapes.
        {"UnprintableBytesInSymbol",
         [](lines_type& l) { l.set(4, "5 \"3xyz-1\" \"\x01y\" 0 0 1 1 0 0 0 1 0"); },
         {"the matrix is not the rotation \"\\x01y\" (in neither orientation) in non-hexagonal point operator 5"}},
        {"UnprintableBytesInLabel",
         [](lines_type& l) {
             const std::size_t n = names_line(l, "2.5");
             set_item(l, n + 1, 0, "5");
             set_item(l, n, 2, "\"2.5\x1b[2J\"");
         },
         {"magnetic type 5 is outside 1..4 in group 5 (BNS 2.5\\x1b[2J)"}},
        // A backslash of the file is escaped too, so that the four characters \x07 and the byte
        // 0x07 read differently in a message.
        {"BackslashInLabel",
         [](lines_type& l) {
             const std::size_t n = names_line(l, "2.5");
             set_item(l, n + 1, 0, "5");
             set_item(l, n, 2, "\"2.5\\x07\x07\"");
         },
         {"magnetic type 5 is outside 1..4 in group 5 (BNS 2.5\\\\x07\\x07)"}},
    };
}

class MagneticReadFailure : public ::testing::TestWithParam<failure_case> {};

}  // namespace

TEST_P(MagneticReadFailure, GivesItsMessageAndLeavesNoDatabase) {
    const failure_case& c = GetParam();
    lines_type lines(shipped_magnetic_text());
    c.edit(lines);
    temp_dir dir;
    dir.write("magnetic_data.txt", lines.str());
    allocate_magnetic_dbase();  // even an allocated database is released by a failed read
    read_magnetic_data(dir.path());
    EXPECT_EQ(err_zyml.error_code, 1);
    if (c.exact) {
        EXPECT_EQ(err_zyml.message, c.message_parts[0]);
    } else {
        for (const auto& part : c.message_parts)
            EXPECT_NE(err_zyml.message.find(part), std::string::npos) << err_zyml.message << "\n  wanted: " << part;
        EXPECT_NE(err_zyml.message.find(dir.file("magnetic_data.txt")), std::string::npos) << err_zyml.message;
        EXPECT_EQ(err_zyml.message.rfind("Read_Magnetic_Data@SPACEG: ", 0), 0u) << err_zyml.message;
    }
    for (const char ch : err_zyml.message)
        EXPECT_TRUE(ch >= 0x20 && ch <= 0x7e) << "raw byte " << static_cast<int>(static_cast<unsigned char>(ch))
                                              << " in the message " << err_zyml.message;
    EXPECT_FALSE(magnetic_dbase_allocated);
    EXPECT_EQ(magnetic_group_count(), 0);
    EXPECT_TRUE(magnetic_dbase().ops.empty());
    EXPECT_EQ(nlabel_bns(1), "");
}

INSTANTIATE_TEST_SUITE_P(Cases, MagneticReadFailure, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<failure_case>& info) { return std::string(info.param.name); });

// A loaded database is released by a read that fails after the file was opened, and kept by
// one that fails before it.
TEST(MagneticReadFailure, LoadedDatabaseKeptOnlyWhenTheFileIsNotOpened) {
    clean_environment env;
    deallocate_magnetic_dbase();
    read_magnetic_data(shipped_data_dir());
    ASSERT_EQ(err_zyml.error_code, 0) << err_zyml.message;

    read_magnetic_data();  // no variable, no file here
    EXPECT_EQ(err_zyml.error_code, 1);
    EXPECT_TRUE(magnetic_dbase_allocated);
    EXPECT_EQ(magnetic_group_count(), 1651);

    temp_dir empty;
    read_magnetic_data(empty.path());  // the file is not there
    EXPECT_EQ(err_zyml.message, "Read_Magnetic_Data@SPACEG: Problem opening the data base: " + empty.file("magnetic_data.txt"));
    EXPECT_TRUE(magnetic_dbase_allocated);
    EXPECT_EQ(magnetic_group_count(), 1651);

    empty.write("magnetic_data.txt", "1 \"1\" \"x,y,z\" 1 0 0 0 1 0 0 0 1\n");
    read_magnetic_data(empty.path());
    EXPECT_EQ(err_zyml.error_code, 1);
    EXPECT_NE(err_zyml.message.find("the file ends early in non-hexagonal point operator 2"), std::string::npos)
        << err_zyml.message;
    EXPECT_FALSE(magnetic_dbase_allocated);
    EXPECT_EQ(magnetic_group_count(), 0);
}

// Lines up to the limit read as before: a point-operator line and a group's operator line padded
// with blanks to the limit, the second with a carriage return before its line feed, and the last
// line of the file padded to the limit with no line end after it.
TEST(MagneticReadFailure, LinesUpToTheLimitRead) {
    deallocate_magnetic_dbase();
    read_magnetic_data(shipped_data_dir());
    ASSERT_EQ(err_zyml.error_code, 0) << err_zyml.message;
    const magnetic_dbase_type reference = magnetic_dbase();

    lines_type lines(shipped_magnetic_text());
    lines.set(4, padded_line(lines.line(4), line_limit));
    const std::size_t ops5 = names_line(lines, "2.5") + 3;
    lines.set(ops5, padded_line(lines.line(ops5), line_limit) + "\r");
    const std::size_t last = lines.size() - 1;
    lines.set(last, padded_line(lines.line(last), line_limit));
    std::string text = lines.str();
    text.pop_back();
    temp_dir dir;
    dir.write("magnetic_data.txt", text);
    read_magnetic_data(dir.path());
    ASSERT_EQ(err_zyml.error_code, 0) << err_zyml.message;
    EXPECT_TRUE(magnetic_dbase() == reference);
}

// A file without line ends is refused at its first line as soon as the limit is passed, without
// reading on: a line of a gigabyte (a sparse file). Its memory stays far below the size of the line
// (bench_databases times the read), and the database loaded before is released, as by every failed
// read. (The memory bound leaves room for the sanitizers' bookkeeping of the storage that the
// loader reserves for a file that large: about 100 MB under AddressSanitizer, a few MB without.)
TEST(MagneticReadFailure, LineWithoutEndIsRefusedAtTheLimit) {
    deallocate_magnetic_dbase();
    read_magnetic_data(shipped_data_dir());
    ASSERT_EQ(err_zyml.error_code, 0) << err_zyml.message;
    temp_dir dir;
    const std::string path = dir.file("magnetic_data.txt");
    write_file(path, "");
    fs::resize_file(path, std::uintmax_t{1} << 30);
    const call_cost cost = cost_of([&] { read_magnetic_data(dir.path()); });
    EXPECT_EQ(err_zyml.message,
              "Read_Magnetic_Data@SPACEG: line longer than 1048576 bytes in non-hexagonal point operator 1, line 1 of " +
                  path);
    EXPECT_LT(cost.peak_growth_kib, 256 * 1024);
    EXPECT_FALSE(magnetic_dbase_allocated);
    EXPECT_EQ(magnetic_group_count(), 0);
}
