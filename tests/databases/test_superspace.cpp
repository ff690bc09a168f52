// The superspace readers on a small hand-made database (three Bravais classes, one of them
// 3+2 with centring columns, five groups) and one malformed file per failure path.
#include <gtest/gtest.h>

#include <zymbrel/databases/superspace_database.hpp>
#include <zymbrel/foundation/globaldeps.hpp>

#include "db_test_util.hpp"

#include <string>
#include <vector>

using namespace zyml;
using namespace dbtest;

namespace {

const char* const file_names[] = {"ssg_datafile.txt", "class+group_pos.txt", "SSG_Labels.txt"};

// A database directory holding the good files, with the files of the named malformed variant
// in their place.
struct ssg_dir {
    temp_dir dir;
    explicit ssg_dir(const std::string& variant = "", bool labels = true) {
        const std::string root = fixture_dir() + "superspace/";
        for (const char* name : file_names) {
            if (!labels && std::string(name) == "SSG_Labels.txt") continue;
            std::string from = root + "good/" + name;
            if (!variant.empty() && fs::exists(root + variant + "/" + name)) from = root + variant + "/" + name;
            dir.write(name, read_file(from));
        }
    }
    std::string path() const { return dir.path(); }
};

int single(const ssg_dir& d, std::string_view spg) {
    int num = -1;
    read_single_ssg(spg, num, d.path());
    return num;
}

std::vector<int> op_matrix(int g, int k) {
    const auto m = ssg_group_op(g, k);
    return std::vector<int>(m.begin(), m.end());
}

void expect_classes() {
    EXPECT_EQ(nclasses, 3);
    EXPECT_EQ(iclass_nmod(1), 1);
    EXPECT_EQ(iclass_number(1), 1);
    EXPECT_EQ(iclass_spacegroup(1), 2);
    EXPECT_EQ(iclass_nstars(1), 1);
    EXPECT_EQ(iclass_nmodstar(1, 1), 1);
    EXPECT_EQ(class_nlabel(1), "1.1");
    EXPECT_EQ(class_label(1), "P-1(abg)");
    EXPECT_EQ(iclass_qvec(1, 1, 1, 1), 1);
    EXPECT_EQ(iclass_qvec(1, 3, 3, 1), 1);
    EXPECT_EQ(iclass_qvec(1, 1, 3, 1), 0);
    EXPECT_EQ(iclass_ncentering(2), 2);
    EXPECT_EQ(std::vector<int>(ssg_class_centering(2, 2).begin(), ssg_class_centering(2, 2).end()),
              (std::vector<int>{1, 1, 0, 0, 2}));
    // The 3+2 class: two modulation vectors, centring vectors of n + 4 = 6 entries with
    // components along the internal axes.
    EXPECT_EQ(iclass_nmod(3), 2);
    EXPECT_EQ(iclass_spacegroup(3), 191);
    EXPECT_EQ(iclass_nmodstar(3, 1), 2);
    EXPECT_EQ(class_label(3), "P6/mmm(a00)");
    EXPECT_EQ(iclass_qvec(3, 1, 1, 1), 1);
    EXPECT_EQ(iclass_qvec(3, 2, 1, 2), 1);
    EXPECT_EQ(iclass_qvec(3, 1, 1, 2), 0);
    for (int i = 1; i <= 6; ++i) EXPECT_EQ(iclass_centering(3, i, 2), (std::vector<int>{1, 0, 0, 1, 1, 2})[i - 1]);
    EXPECT_EQ(iclass_centering(3, 7, 2), 0);
    EXPECT_EQ(iclass_centering(3, 1, 3), 0);
}

void expect_group(int g) {
    switch (g) {
    case 3:
        EXPECT_EQ(igroup_number(3), 3);
        EXPECT_EQ(igroup_class(3), 2);
        EXPECT_EQ(igroup_spacegroup(3), 65);
        EXPECT_EQ(group_nlabel(3), "65.1.1.10");
        EXPECT_EQ(group_label(3), "Cmmm(00g)000");
        EXPECT_EQ(igroup_nops(3), 4);
        EXPECT_EQ(op_matrix(3, 2), (std::vector<int>{-1, 0, 0, 0, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0,
                                                     0, 0, 0, 0, 1}));
        break;
    case 4:
        // A translation of 1/2 along the internal axis: numerator 1 over the element (5, 5).
        EXPECT_EQ(igroup_nops(4), 2);
        EXPECT_EQ(igroup_ops(4, 2, 1, 1), 2);
        EXPECT_EQ(igroup_ops(4, 2, 4, 4), -2);
        EXPECT_EQ(igroup_ops(4, 2, 4, 5), 1);
        EXPECT_EQ(igroup_ops(4, 2, 5, 5), 2);
        EXPECT_EQ(igroup_ops(4, 2, 5, 4), 0);
        EXPECT_EQ(igroup_ops(4, 2, 6, 6), 0);
        EXPECT_EQ(igroup_ops(4, 3, 1, 1), 0);
        break;
    case 5:
        EXPECT_EQ(igroup_class(5), 3);
        EXPECT_EQ(group_label(5), "P6/mmm(a00)000, 3+2");
        EXPECT_EQ(ssg_group(5).dim, 6);
        EXPECT_EQ(igroup_nops(5), 2);
        EXPECT_EQ(op_matrix(5, 2).size(), 36u);
        EXPECT_EQ(igroup_ops(5, 2, 5, 5), -1);
        EXPECT_EQ(igroup_ops(5, 2, 6, 6), 1);
        break;
    default: FAIL() << g;
    }
}

}  // namespace

TEST(SuperspaceDatabase, AllocationAndRelease) {
    deallocate_ssg_dbase();
    deallocate_ssg_dbase();
    EXPECT_FALSE(ssg_dbase_allocated);
    allocate_ssg_dbase();
    EXPECT_TRUE(ssg_dbase_allocated);
    EXPECT_EQ(nclasses, 0);
    EXPECT_EQ(iclass_nmod(1), 0);
    EXPECT_EQ(class_label(1), "");
    EXPECT_EQ(igroup_nops(1), 0);
    EXPECT_EQ(pos_group(1), 0);
    deallocate_ssg_dbase();
    EXPECT_FALSE(ssg_dbase_allocated);
}

TEST(SuperspaceDatabase, SingleGroupByNumber) {
    clean_environment env;
    ssg_dir d("", false);  // no label file: a number never opens it
    deallocate_ssg_dbase();
    for (const char* spg : {"3", "  3  ", "3 Cmmm(00g)000 more words", "3,x", "3/"}) {
        EXPECT_EQ(single(d, spg), 3) << spg << ": " << err_zyml.message;
        EXPECT_EQ(err_zyml.error_code, 0);
        EXPECT_TRUE(ssg_dbase_allocated);
    }
    expect_classes();
    expect_group(3);
    // Only that group is held; the positions are those of the index file.
    EXPECT_EQ(igroup_nops(1), 0);
    EXPECT_EQ(group_label(4), "");
    EXPECT_EQ(superspace_dbase().groups.size(), 1u);
    EXPECT_EQ(pos_class(2), 10);
    EXPECT_EQ(pos_class(322), 0);
    EXPECT_EQ(pos_group(5), 51);
    EXPECT_EQ(pos_group(16697), 0);
    EXPECT_EQ(ngroups, 0);
    EXPECT_EQ(igroup_nconditions(3), 0);  // conditions are not read

    // A second read without release keeps the first group beside the new one.
    EXPECT_EQ(single(d, "5"), 5);
    expect_group(3);
    expect_group(5);
    EXPECT_EQ(single(d, "4"), 4);
    expect_group(4);
    EXPECT_EQ(superspace_dbase().groups.size(), 3u);
    EXPECT_EQ(single(d, "4"), 4);
    expect_group(4);
    EXPECT_EQ(superspace_dbase().groups.size(), 3u);
    // The first group of the file: position 24, reached by skipping 23 lines.
    EXPECT_EQ(single(d, "1"), 1);
    EXPECT_EQ(group_label(1), "P1(abg)0");
    EXPECT_EQ(op_matrix(1, 1), (std::vector<int>{1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1}));
    deallocate_ssg_dbase();
    EXPECT_EQ(igroup_nops(1), 0);
}

TEST(SuperspaceDatabase, SingleGroupByLabel) {
    clean_environment env;
    ssg_dir d;
    deallocate_ssg_dbase();
    struct { const char* label; int num; } found[] = {
        {"65.1.1.1", 4},            // the prefix of "65.1.1.10" on an earlier line finds its own group
        {"65.1.1.10", 3},
        {"Cmmm(00g)000", 3},
        {"P-1(abg)0", 2},
        {"1.1.1.1   ", 1},          // trailing blanks do not count
        {"191.2.1.1", 5},           // a quoted field
        {"P6/mmm(a00)000, 3+2", 5},  // with a slash, a comma and a blank
    };
    for (const auto& f : found) {
        EXPECT_EQ(single(d, f.label), f.num) << f.label << ": " << err_zyml.message;
        EXPECT_EQ(err_zyml.error_code, 0);
    }
    expect_group(4);
    expect_group(5);
    // A field longer than 256 characters is compared whole.
    EXPECT_EQ(single(d, std::string(300, 'Q')), 5);
    EXPECT_EQ(single(d, std::string(299, 'Q')), 0);

    // Not found: another case, a leading blank, a part of a label, the group number field.
    for (const char* label : {"cmmm(00g)000", " 65.1.1.1", "65.1.1", "Cmmm", "1.1.1.1.", "Q"}) {
        allocate_ssg_dbase();
        EXPECT_EQ(single(d, label), 0) << label;
        EXPECT_EQ(err_zyml.message, "The space group label: " + std::string(label) + " has not been found in the database!");
        EXPECT_FALSE(ssg_dbase_allocated);
        EXPECT_EQ(nclasses, 0);
    }
}

TEST(SuperspaceDatabase, WholeDatabase) {
    clean_environment env;
    ssg_dir d;
    deallocate_ssg_dbase();
    read_ssg_dbase(d.path());
    ASSERT_EQ(err_zyml.error_code, 0) << err_zyml.message;
    EXPECT_TRUE(ssg_dbase_allocated);
    EXPECT_EQ(ngroups, 5);
    expect_classes();
    for (int g : {3, 4, 5}) expect_group(g);
    EXPECT_EQ(group_label(2), "P-1(abg)0");
    EXPECT_EQ(igroup_ops(2, 2, 4, 4), -1);
    // Conditions: none for groups 1, 2 and 4; group 3 one (4 x 4 and 5 integers); group 5 two.
    EXPECT_EQ(igroup_nconditions(1), 0);
    EXPECT_EQ(igroup_nconditions(4), 0);
    ASSERT_EQ(igroup_nconditions(3), 1);
    EXPECT_EQ(igroup_condition1(3, 1, 4, 4), 1);
    EXPECT_EQ(igroup_condition1(3, 1, 1, 2), 0);
    EXPECT_EQ(igroup_condition1(3, 1, 5, 5), 0);
    EXPECT_EQ(std::vector<int>(ssg_group_condition2(3, 1).begin(), ssg_group_condition2(3, 1).end()),
              (std::vector<int>{0, 0, 0, 1, 2}));
    ASSERT_EQ(igroup_nconditions(5), 2);
    EXPECT_EQ(ssg_group_condition1(5, 2).size(), 25u);
    EXPECT_EQ(igroup_condition1(5, 2, 5, 5), -1);
    EXPECT_EQ(igroup_condition2(5, 2, 4), 1);
    EXPECT_EQ(igroup_condition2(5, 2, 6), 2);
    EXPECT_EQ(igroup_condition2(5, 3, 1), 0);

    // The positions met while reading are those of the index file.
    const std::vector<int> classes = superspace_dbase().pos_class;
    const std::vector<int> groups = superspace_dbase().pos_group;
    EXPECT_EQ(classes, (std::vector<int>{5, 10, 16}));
    EXPECT_EQ(groups, (std::vector<int>{24, 29, 35, 45, 51}));
    int num = 0;
    read_single_ssg("2", num, d.path());
    ASSERT_EQ(err_zyml.error_code, 0) << err_zyml.message;
    for (int c = 1; c <= 3; ++c) EXPECT_EQ(pos_class(c), classes[c - 1]);
    for (int g = 1; g <= 5; ++g) EXPECT_EQ(pos_group(g), groups[g - 1]);
    // The single read wrote its group over the whole database's.
    expect_group(3);
    EXPECT_EQ(group_label(2), "P-1(abg)0");
    EXPECT_EQ(igroup_nconditions(3), 1);

    // A whole read over a held database leaves exactly the whole database.
    const superspace_dbase_type before_single = [&] {
        read_ssg_dbase(d.path());
        return superspace_dbase();
    }();
    read_single_ssg("4", num, d.path());
    read_ssg_dbase(d.path());
    ASSERT_EQ(err_zyml.error_code, 0);
    EXPECT_TRUE(superspace_dbase() == before_single);
}

// The free-format rules on a one-class, one-group file: commas, null items, repeat counts,
// delimited texts with doubled delimiters, a slash ending a read group, texts cut to their field,
// items after the last one of a read group ignored.
TEST(SuperspaceDatabase, FreeFormatRules) {
    clean_environment env;
    temp_dir d;
    d.write("ssg_datafile.txt",
            "line one\nline two\nline three\n"
            "1 this count ends its read group\n"
            "1,1 , 7,2,1,1\n"
            "'123456' \"it\"\"s a \"\"class\"\"\"\n"
            "1,,0 2*0 1 3*0 extra items\n"
            "2*\n"  // a null item: the count keeps the 0 of a fresh read
            "\n"    // the empty list of centring vectors still takes its line
            "1\n"
            "1 0 1 2\n"
            "'1' \"P1\"\n"
            "1\n"
            "1 5*0 1 / the rest of the operator stays 0\n"
            "0\n");
    deallocate_ssg_dbase();
    read_ssg_dbase(d.path());
    ASSERT_EQ(err_zyml.error_code, 0) << err_zyml.message;
    EXPECT_EQ(nclasses, 1);
    EXPECT_EQ(ngroups, 1);
    EXPECT_EQ(iclass_nmod(1), 1);
    EXPECT_EQ(iclass_number(1), 7);
    EXPECT_EQ(iclass_spacegroup(1), 2);
    EXPECT_EQ(class_nlabel(1), "12345");
    EXPECT_EQ(class_label(1), "it\"s a \"class\"");
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j) EXPECT_EQ(iclass_qvec(1, i, j, 1), (i == 1 && j == 1) || (i == 3 && j == 2) ? 1 : 0);
    EXPECT_EQ(iclass_ncentering(1), 0);
    EXPECT_EQ(group_label(1), "P1");
    EXPECT_EQ(igroup_ops(1, 1, 1, 1), 1);
    EXPECT_EQ(igroup_ops(1, 1, 2, 2), 1);
    EXPECT_EQ(igroup_ops(1, 1, 3, 3), 0);
    EXPECT_EQ(igroup_ops(1, 1, 5, 5), 0);
    EXPECT_EQ(igroup_nconditions(1), 0);
}
