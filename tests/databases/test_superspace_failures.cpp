// Every failure of the superspace readers on the malformed fixtures: its message, num 0, and
// no database left in memory; and the malformations that a reader does not look at.
#include <gtest/gtest.h>

#include <zymbrel/databases/superspace_database.hpp>
#include <zymbrel/foundation/globaldeps.hpp>

#include "db_test_util.hpp"

#include <string>
#include <vector>

using namespace zyml;
using namespace dbtest;

namespace {

struct ssg_case {
    const char* name;
    const char* variant;  // fixture directory whose files replace the good ones
    const char* spg;      // the single-group reader with this request; nullptr: the whole reader
    std::string message;  // the whole message, or with `part` a piece of it
    bool part = false;
    const char* missing = nullptr;  // a file left out of the directory
    friend void PrintTo(const ssg_case& c, std::ostream* os) { *os << c.name; }
};

// The directory of the case: the good files with the variant's in their place; the message
// texts use "{dir}" for the directory.
struct case_dir {
    temp_dir dir;
    explicit case_dir(const ssg_case& c) {
        const std::string root = fixture_dir() + "superspace/";
        for (const char* name : {"ssg_datafile.txt", "class+group_pos.txt", "SSG_Labels.txt"}) {
            if (c.missing && std::string(name) == c.missing) continue;
            std::string from = root + "good/" + name;
            if (*c.variant && fs::exists(root + c.variant + "/" + name)) from = root + c.variant + "/" + name;
            dir.write(name, read_file(from));
        }
    }
    std::string expand(std::string text) const {
        const std::string mark = "{dir}";
        for (auto at = text.find(mark); at != std::string::npos; at = text.find(mark, at + dir.path().size()))
            text.replace(at, mark.size(), dir.path());
        return text;
    }
};

std::vector<ssg_case> failure_cases() {
    return {
        {"ClassOutOfOrder", "bad_class_order", nullptr, "Error in ssg_datafile @reading Bravais class #:   2"},
        {"GroupOutOfOrderWhole", "bad_group_order", nullptr, "Error in ssg_datafile @reading group#:     4"},
        {"GroupOutOfOrderSingle", "bad_group_order", "4", "Error in ssg_datafile @reading group#:     4    5"},
        {"PositionOfAnotherGroup", "bad_position", "4", "Error in ssg_datafile @reading group#:     4    3"},
        {"ShortPositionFile", "short_positions", "1", "Superspace database: the file ends early, line 4 of {dir}/class+group_pos.txt"},
        {"TruncatedWhole", "truncated", nullptr, "Superspace database: the file ends early, line 54 of {dir}/ssg_datafile.txt"},
        {"TruncatedSingle", "truncated", "5", "Superspace database: the file ends early, line 54 of {dir}/ssg_datafile.txt"},
        {"ModulationVectorsWhole", "bad_nmod", nullptr,
         "Superspace database: the number of modulation vectors of class 3 is 4, outside 0..3, line 16 of {dir}/ssg_datafile.txt"},
        {"ModulationVectorsSingle", "bad_nmod", "1", "the number of modulation vectors of class 3 is 4, outside 0..3", true},
        {"Stars", "bad_stars", "1", "the number of stars of class 2 is 4, outside 0..3, line 10", true},
        {"CentringVectors", "too_many_centrings", nullptr, "the number of centring vectors of class 2 is 17, outside 0..16", true},
        {"Classes", "too_many_classes", "2", "the number of Bravais classes is 20000, outside 0..322, line 4", true},
        {"ClassOfGroupSingle", "bad_class_ref", "2", "the class of group 2 is 7, outside 1..3, line 29", true},
        {"ClassOfGroupWhole", "bad_class_ref", nullptr, "the class of group 2 is 7, outside 1..3", true},
        {"Operators", "too_many_ops", "1", "the number of operators of group 1 is 49, outside 0..48, line 26", true},
        {"Conditions", "too_many_conditions", nullptr, "the number of conditions of group 3 is 51, outside 0..50", true},
        {"UnreadableWhole", "unreadable", nullptr, "Superspace database: unreadable item, line 32 of {dir}/ssg_datafile.txt"},
        {"UnreadableSingle", "unreadable", "2", "Superspace database: unreadable item, line 32 of {dir}/ssg_datafile.txt"},
        {"MoreGroupsThanDeclaredWhole", "extra_labels", nullptr,
         "Superspace database: more groups than the 4 declared, line 51 of {dir}/ssg_datafile.txt"},
        // The single reader compares the group count with the positions of the index.
        {"MoreGroupsThanDeclaredSingle", "extra_labels", "5",
         "Superspace database: {dir}/ssg_datafile.txt declares 4 groups, and class+group_pos.txt gives the positions of 5"},
        // It reads the conditions of its group, to find where the group's block ends.
        {"ConditionsSingle", "too_many_conditions", "3",
         "Superspace database: the number of conditions of group 3 is 51, outside 0..50, line 42 of {dir}/ssg_datafile.txt"},
        {"TypedNumberBeyondTheFile", "", "6",
         "Superspace database: group 6 is not in {dir}/ssg_datafile.txt, which holds the groups 1 to 5"},
        {"LabelLineNumberUnreadable", "bad_label_number", "2.1.1.1",
         "Superspace database: unreadable group number, line 3 of {dir}/SSG_Labels.txt"},
        {"LabelLineNumberOutOfRange", "label_number_range", "2.1.1.1",
         "Superspace database: the group number in line 3 of {dir}/SSG_Labels.txt is 20000, outside 1..16697"},
        {"TypedNumberZero", "", "0", "Superspace database: the group number is 0, outside 1..16697"},
        {"TypedNumberAboveCapacity", "", "16698", "Superspace database: the group number is 16698, outside 1..16697"},
        {"TypedNumberNegative", "", "-3", "Superspace database: the group number is -3, outside 1..16697"},
        {"NoDataFileSingle", "", "1", "Error opening the database file: {dir}/ssg_datafile.txt", false, "ssg_datafile.txt"},
        {"NoDataFileWhole", "", nullptr, "Error opening the database file: {dir}/ssg_datafile.txt", false, "ssg_datafile.txt"},
        {"NoPositionFile", "", "1", "Error opening the database file: {dir}/class+group_pos.txt", false, "class+group_pos.txt"},
        {"NoLabelFile", "", "P1(abg)0", "The database: {dir}/SSG_Labels.txt has not been found in {dir}/", false, "SSG_Labels.txt"},
    };
}

class SuperspaceReadFailure : public ::testing::TestWithParam<ssg_case> {};

}  // namespace

TEST_P(SuperspaceReadFailure, GivesItsMessageAndLeavesNoDatabase) {
    const ssg_case& c = GetParam();
    clean_environment env;
    case_dir d(c);
    // A database held before the call goes as well.
    read_ssg_dbase(fixture_dir() + "superspace/good");
    ASSERT_EQ(err_zyml.error_code, 0) << err_zyml.message;
    int num = -1;
    if (c.spg)
        read_single_ssg(c.spg, num, d.dir.path());
    else
        read_ssg_dbase(d.dir.path());
    EXPECT_EQ(err_zyml.error_code, 1);
    const std::string expected = d.expand(c.message);
    if (c.part)
        EXPECT_NE(err_zyml.message.find(expected), std::string::npos) << err_zyml.message << "\n  wanted: " << expected;
    else
        EXPECT_EQ(err_zyml.message, expected);
    if (c.spg) {
        EXPECT_EQ(num, 0);
    }
    EXPECT_FALSE(ssg_dbase_allocated);
    EXPECT_EQ(nclasses, 0);
    EXPECT_EQ(ngroups, 0);
    EXPECT_TRUE(superspace_dbase().classes.empty());
    EXPECT_TRUE(superspace_dbase().groups.empty());
    EXPECT_EQ(igroup_nops(1), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, SuperspaceReadFailure, ::testing::ValuesIn(failure_cases()),
                         [](const ::testing::TestParamInfo<ssg_case>& info) { return std::string(info.param.name); });

// What a reader does not look at does not make it fail.
TEST(SuperspaceReadFailure, MalformationsOutsideWhatIsRead) {
    clean_environment env;
    struct { const char* variant; const char* spg; int num; } ok[] = {
        {"bad_class_order", "3", 3},      // the single reader does not compare class numbers
        {"truncated", "1", 1},            // nor read other groups
        {"too_many_conditions", "2", 2},  // nor other groups' conditions
        {"bad_position", "3", 3},         // nor other groups' positions
    };
    for (const auto& c : ok) {
        case_dir d(ssg_case{c.variant, c.variant, c.spg, ""});
        deallocate_ssg_dbase();
        int num = 0;
        read_single_ssg(c.spg, num, d.dir.path());
        EXPECT_EQ(err_zyml.error_code, 0) << c.variant << ": " << err_zyml.message;
        EXPECT_EQ(num, c.num) << c.variant;
        EXPECT_TRUE(ssg_dbase_allocated);
    }
    deallocate_ssg_dbase();
}

namespace {

// The text with its line n (from 1) padded with blanks to `length` characters and `end` after
// them; one past the last line adds such a line.
std::string with_padded_line(const std::string& text, int n, std::size_t length, const std::string& end = "") {
    edited_text e(text);
    const auto i = static_cast<std::size_t>(n - 1);
    if (i >= e.size()) return e.str() + padded_line("", length) + end + "\n";
    e.set(i, padded_line(e.line(i), length) + end);
    return e.str();
}

// One file of the good set with a line longer than the limit, or a sparse file of 1 GiB without a
// line end in its place, and the read that meets it.
struct long_line_case {
    const char* name;
    const char* file;
    int line;         // the line (from 1) made too long; 0: the file is 1 GiB of zero bytes
    const char* spg;  // the single-group reader with this request; nullptr: the whole reader
    friend void PrintTo(const long_line_case& c, std::ostream* os) { *os << c.name; }
};

std::vector<long_line_case> long_line_cases() {
    return {
        {"ClassLabelLineWhole", "ssg_datafile.txt", 6, nullptr},
        {"ClassLabelLineSingle", "ssg_datafile.txt", 6, "1"},
        // Passed over through the position index on the way to the line of group 5 (line 51).
        {"LinePassedOverToTheGroup", "ssg_datafile.txt", 40, "5"},
        {"GroupOperatorLineWhole", "ssg_datafile.txt", 40, nullptr},
        // After the last group, where the whole reader looks for further label lines.
        {"LineAfterTheLastGroup", "ssg_datafile.txt", 61, nullptr},
        {"PositionFileLine", "class+group_pos.txt", 3, "1"},
        {"LabelLineBeforeTheLabel", "SSG_Labels.txt", 4, "Cmmm(00g)s00"},
        {"LabelFileFirstLine", "SSG_Labels.txt", 1, "P1(abg)0"},
        {"SparseDataFileWhole", "ssg_datafile.txt", 0, nullptr},
        {"SparseDataFileSingle", "ssg_datafile.txt", 0, "2"},
        {"SparsePositionFile", "class+group_pos.txt", 0, "2"},
        {"SparseLabelFile", "SSG_Labels.txt", 0, "P-1(abg)0"},
    };
}

class SuperspaceLongLine : public ::testing::TestWithParam<long_line_case> {};

}  // namespace

// A line longer than the limit fails the read there, as a malformed file does: the message names
// the file and the line, the memory stays far below the size of the line (bench_databases times
// the read), and no database is left in memory.
TEST_P(SuperspaceLongLine, FailsTheReadAtThatLine) {
    const long_line_case& c = GetParam();
    clean_environment env;
    case_dir d(ssg_case{c.name, "", c.spg, ""});
    const std::string path = d.dir.file(c.file);
    fs::remove(path);
    if (c.line == 0) {
        write_file(path, "");
        fs::resize_file(path, std::uintmax_t{1} << 30);
    } else
        write_file(path, with_padded_line(read_file(fixture_dir() + "superspace/good/" + c.file), c.line, line_limit + 1));
    read_ssg_dbase(fixture_dir() + "superspace/good");
    ASSERT_EQ(err_zyml.error_code, 0) << err_zyml.message;

    int num = -1;
    const call_cost cost = cost_of([&] {
        if (c.spg)
            read_single_ssg(c.spg, num, d.dir.path());
        else
            read_ssg_dbase(d.dir.path());
    });
    EXPECT_EQ(err_zyml.message, "Superspace database: line longer than 1048576 bytes, line " +
                                    std::to_string(c.line == 0 ? 1 : c.line) + " of " + path);
    EXPECT_LT(cost.peak_growth_kib, 64 * 1024);
    if (c.spg) {
        EXPECT_EQ(num, 0);
    }
    EXPECT_FALSE(ssg_dbase_allocated);
    EXPECT_TRUE(superspace_dbase().classes.empty());
    EXPECT_TRUE(superspace_dbase().groups.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, SuperspaceLongLine, ::testing::ValuesIn(long_line_cases()),
                         [](const ::testing::TestParamInfo<long_line_case>& info) { return std::string(info.param.name); });

// Lines up to the limit read as before, in each of the three files: padded with blanks to the
// limit, one of them with a carriage return before its line feed.
TEST(SuperspaceLongLine, LinesUpToTheLimitRead) {
    clean_environment env;
    const std::string good = fixture_dir() + "superspace/good/";
    const auto read_all = [](const std::string& dir, const char* spg) {
        deallocate_ssg_dbase();
        int num = 0;
        if (spg)
            read_single_ssg(spg, num, dir);
        else
            read_ssg_dbase(dir);
        EXPECT_EQ(err_zyml.error_code, 0) << (spg ? spg : "whole") << ": " << err_zyml.message;
        return std::pair(num, superspace_dbase());
    };
    case_dir d(ssg_case{"padded", "", nullptr, ""});
    std::string data = read_file(good + "ssg_datafile.txt");
    data = with_padded_line(data, 6, line_limit);
    data = with_padded_line(data, 40, line_limit, "\r");
    d.dir.write("ssg_datafile.txt", data);
    d.dir.write("class+group_pos.txt", with_padded_line(read_file(good + "class+group_pos.txt"), 3, line_limit));
    d.dir.write("SSG_Labels.txt", with_padded_line(read_file(good + "SSG_Labels.txt"), 4, line_limit));
    for (const char* spg : {static_cast<const char*>(nullptr), "5", "Cmmm(00g)s00"}) {
        const auto expected = read_all(good, spg);
        const auto padded = read_all(d.dir.path(), spg);
        EXPECT_EQ(padded.first, expected.first);
        EXPECT_TRUE(padded.second == expected.second) << (spg ? spg : "whole");
    }
    deallocate_ssg_dbase();
}

namespace {

// One line of a file of the good set edited (or, with `to` null, the file cut after line
// `line`), and the read that meets it.
struct held_twice_case {
    const char* name;
    const char* file;
    int line;         // from 1; one past the last line adds a line
    const char* to;   // null: the file keeps its first `line` lines
    const char* spg;  // the single-group reader with this request; nullptr: the whole reader
    std::string message;
    friend void PrintTo(const held_twice_case& c, std::ostream* os) { *os << c.name; }
};

std::vector<held_twice_case> held_twice_cases() {
    const std::string data = "{dir}/ssg_datafile.txt";
    const std::string declares = "Superspace database: " + data + " declares ";
    return {
        // The counts of the data file against the positions of the index.
        {"GroupCountAboveThePositions", "ssg_datafile.txt", 23, "6", "1",
         declares + "6 groups, and class+group_pos.txt gives the positions of 5"},
        {"ClassCountBelowThePositions", "ssg_datafile.txt", 4, "2", "1",
         declares + "2 Bravais classes, and class+group_pos.txt gives the positions of 3"},
        {"GroupWithoutPosition", "class+group_pos.txt", 4, "24 29 0 45 51 16692*0", "1",
         declares + "5 groups, and class+group_pos.txt gives the positions of 4"},
        {"PositionOfAGroupNotDeclared", "class+group_pos.txt", 4, "24 29 0 45 51 52 16691*0", "1",
         declares + "5 groups, and class+group_pos.txt gives group 3 no position"},
        // A label line's number against its place.
        {"LabelLineOutOfPlace", "SSG_Labels.txt", 4, "4 65.1.1.10 Cmmm(00g)000", "Cmmm(00g)000",
         "Superspace database: the label line of group 3 holds the number 4, line 4 of {dir}/SSG_Labels.txt"},
        // A count of a group short of what its block lists: the block does not end where the next
        // group begins, or data follows the last group.
        {"ConditionCountShortSingle", "ssg_datafile.txt", 42, "0", "3",
         "Superspace database: the counts of group 3 disagree with its block: group 4 does not follow it, line 43 of " + data},
        {"LastConditionCountShortSingle", "ssg_datafile.txt", 56, "1", "5",
         "Superspace database: data after the last of the 5 groups declared, line 59 of " + data},
        {"LastConditionCountShortWhole", "ssg_datafile.txt", 56, "1", nullptr,
         "Superspace database: data after the last of the 5 groups declared, line 59 of " + data},
        {"DataAfterTheLastGroupSingle", "ssg_datafile.txt", 61, "0", "5",
         "Superspace database: data after the last of the 5 groups declared, line 61 of " + data},
        {"DataAfterTheLastGroupWhole", "ssg_datafile.txt", 61, "0", nullptr,
         "Superspace database: data after the last of the 5 groups declared, line 61 of " + data},
        {"FileEndsAfterTheGroup", "ssg_datafile.txt", 34, nullptr, "2",
         "Superspace database: the file ends before group 3, line 34 of " + data},
    };
}

class SuperspaceHeldTwice : public ::testing::TestWithParam<held_twice_case> {};

}  // namespace

// The superspace files hold no second copy of their operators; what they hold twice is checked:
// the counts of classes and groups against the positions of the index, the number of a label line
// against its place, and the counts of a group against the lines of its block.
TEST_P(SuperspaceHeldTwice, DisagreementsAreRefused) {
    const held_twice_case& c = GetParam();
    clean_environment env;
    case_dir d(ssg_case{c.name, "", c.spg, ""});
    const std::string good = read_file(fixture_dir() + "superspace/good/" + c.file);
    edited_text t(good);
    const auto i = static_cast<std::size_t>(c.line - 1);
    if (!c.to)
        t.keep_lines(static_cast<std::size_t>(c.line));
    else if (i < t.size())
        t.set(i, c.to);
    std::string text = t.str();
    if (c.to && i >= t.size()) text += std::string(c.to) + "\n";
    d.dir.write(c.file, text);

    int num = -1;
    if (c.spg)
        read_single_ssg(c.spg, num, d.dir.path());
    else
        read_ssg_dbase(d.dir.path());
    EXPECT_EQ(err_zyml.error_code, 1);
    EXPECT_EQ(err_zyml.message, d.expand(c.message));
    if (c.spg) {
        EXPECT_EQ(num, 0);
    }
    EXPECT_FALSE(ssg_dbase_allocated);
}

INSTANTIATE_TEST_SUITE_P(Cases, SuperspaceHeldTwice, ::testing::ValuesIn(held_twice_cases()),
                         [](const ::testing::TestParamInfo<held_twice_case>& info) { return std::string(info.param.name); });
