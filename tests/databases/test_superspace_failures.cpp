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
        {"MoreLabelLinesThanGroups", "extra_labels", nullptr,
         "Superspace database: more group label lines than the 4 groups declared, line 52 of {dir}/ssg_datafile.txt"},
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
        {"too_many_conditions", "3", 3},  // nor conditions
        {"extra_labels", "5", 5},         // nor the group count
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
