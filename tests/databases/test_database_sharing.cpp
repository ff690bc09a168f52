// The databases as shared objects: a pinned database stays whole and unchanged through a release
// or a new load, the accessors of the pinning thread read it, a release by reference unpublishes
// only its own database, and an acquire loads only when none is published.
#include <gtest/gtest.h>

#include <zymbrel/databases/databases.hpp>
#include <zymbrel/foundation/globaldeps.hpp>

#include "db_test_util.hpp"

#include <memory>
#include <string>
#include <thread>

using namespace zyml;
using namespace dbtest;

TEST(DatabaseSharing, APinnedMagneticDatabaseOutlivesItsReleaseAndReplacement) {
    deallocate_magnetic_dbase();
    const magnetic_dbase_ptr first = load_magnetic_dbase(shipped_data_dir());
    ASSERT_TRUE(first) << err_zyml.message;
    EXPECT_TRUE(magnetic_dbase_allocated);
    EXPECT_EQ(magnetic_dbase_snapshot(), first);
    const std::string label = std::string(spacegroup_label_bns(441));
    {
        const magnetic_dbase_pin pin(first);
        deallocate_magnetic_dbase();
        EXPECT_FALSE(magnetic_dbase_allocated);
        // Released, but this thread still reads the pinned one.
        EXPECT_EQ(magnetic_group_count(), magnetic_group_total);
        EXPECT_EQ(spacegroup_label_bns(441), label);
        EXPECT_EQ(&magnetic_dbase(), first.get());
        // A new load is published beside it; the pin still reads the first one.
        const magnetic_dbase_ptr second = load_magnetic_dbase(shipped_data_dir());
        ASSERT_TRUE(second);
        EXPECT_NE(second, first);
        EXPECT_EQ(&magnetic_dbase(), first.get());
        EXPECT_EQ(acquire_magnetic_dbase(), first);  // the pin comes first
        {
            const magnetic_dbase_pin none(nullptr);  // an empty database, whatever is published
            EXPECT_EQ(magnetic_group_count(), 0);
            EXPECT_EQ(acquire_magnetic_dbase(), second);
        }
        EXPECT_EQ(&magnetic_dbase(), first.get());
    }
    // Unpinned: the published one.
    EXPECT_NE(&magnetic_dbase(), first.get());
    EXPECT_EQ(&magnetic_dbase(), magnetic_dbase_snapshot().get());
    // A release by reference unpublishes only the database it names.
    release_magnetic_dbase(first);
    EXPECT_TRUE(magnetic_dbase_allocated);
    release_magnetic_dbase(magnetic_dbase_snapshot());
    EXPECT_FALSE(magnetic_dbase_allocated);
    EXPECT_EQ(magnetic_group_count(), 0);
    EXPECT_EQ(magnetic_dbase_snapshot(), nullptr);
}

TEST(DatabaseSharing, AcquireLoadsOnlyWhenNoneIsPublished) {
    deallocate_magnetic_dbase();
    const magnetic_dbase_ptr loaded = acquire_magnetic_dbase(shipped_data_dir());
    ASSERT_TRUE(loaded) << err_zyml.message;
    EXPECT_EQ(magnetic_dbase_snapshot(), loaded);
    // Published: no read, whatever path is given.
    EXPECT_EQ(acquire_magnetic_dbase(std::string(ZYML_TEST_DIR) + "/no_such_directory/"), loaded);
    deallocate_magnetic_dbase();
    // None published and no file: null with the reader's failure, nothing published.
    const clean_environment env;
    EXPECT_EQ(acquire_magnetic_dbase(std::string(ZYML_TEST_DIR) + "/no_such_directory/"), nullptr);
    EXPECT_EQ(err_zyml.error_code, 1);
    EXPECT_FALSE(magnetic_dbase_allocated);
    // An allocated empty database counts as published.
    allocate_magnetic_dbase();
    const magnetic_dbase_ptr empty = acquire_magnetic_dbase(std::string(ZYML_TEST_DIR) + "/no_such_directory/");
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->groups.empty());
    deallocate_magnetic_dbase();
}

TEST(DatabaseSharing, APinnedSuperspaceDatabaseOutlivesItsReleaseAndGrowth) {
    const std::string dir = fixture_dir() + "superspace/good/";
    deallocate_ssg_dbase();
    int num = 0;
    const superspace_dbase_ptr first = load_single_ssg("2", num, dir);
    ASSERT_TRUE(first) << err_zyml.message;
    EXPECT_EQ(num, 2);
    EXPECT_EQ(superspace_dbase_snapshot(), first);
    {
        const superspace_dbase_pin pin(first);
        // A second group is read into a new database that holds both; the pin keeps the old one.
        const superspace_dbase_ptr second = load_single_ssg("3", num, dir);
        ASSERT_TRUE(second);
        EXPECT_EQ(second->groups.size(), 2u);
        EXPECT_EQ(first->groups.size(), 1u);
        EXPECT_EQ(superspace_dbase().groups.size(), 1u);
        EXPECT_EQ(igroup_nops(3), 0);  // not in the pinned one
        deallocate_ssg_dbase();
        EXPECT_FALSE(ssg_dbase_allocated);
        EXPECT_NE(igroup_nops(2), 0);
        EXPECT_EQ(&superspace_dbase(), first.get());
    }
    EXPECT_TRUE(superspace_dbase().groups.empty());
    // A release by reference unpublishes only the database it names.
    const superspace_dbase_ptr third = load_single_ssg("2", num, dir);
    ASSERT_TRUE(third);
    release_ssg_dbase(first);
    EXPECT_TRUE(ssg_dbase_allocated);
    release_ssg_dbase(third);
    EXPECT_FALSE(ssg_dbase_allocated);
    // A failed read publishes nothing.
    EXPECT_EQ(load_single_ssg("99999", num, dir), nullptr);
    EXPECT_EQ(num, 0);
    EXPECT_FALSE(ssg_dbase_allocated);
}

// Pins end in the reverse order of their start. A pin that ends while one started after it on the
// same thread is still in force (here one held by a unique_ptr and reset too early) stops the
// program with a message naming the rule, for either database.
TEST(DatabasePinsDeathTest, APinEndingBeforeALaterOneStops) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            auto outer = std::make_unique<magnetic_dbase_pin>(nullptr);
            const magnetic_dbase_pin inner(nullptr);
            outer.reset();
        },
        "magnetic_dbase_pin.*pins must end in the reverse order of their start");
    EXPECT_DEATH(
        {
            auto outer = std::make_unique<superspace_dbase_pin>(nullptr);
            const superspace_dbase_pin inner(nullptr);
            outer.reset();
        },
        "superspace_dbase_pin.*pins must end in the reverse order of their start");
}

// The counts that go with the accessors: a thread that pins a superspace database reads that
// database's counts (ssg_class_count, ssg_group_count), whatever other threads release or read
// meanwhile; nclasses and ngroups are the counts of the database published now. (A suite of
// threads: tools/run_tests.sh runs it under ThreadSanitizer too.)
TEST(DatabaseSharingThreads, SuperspaceCountsAreThoseOfTheDatabaseTheAccessorsRead) {
    const std::string dir = fixture_dir() + "superspace/good/";
    deallocate_ssg_dbase();
    read_ssg_dbase(dir);
    ASSERT_EQ(err_zyml.error_code, 0) << err_zyml.message;
    EXPECT_EQ(ssg_class_count(), 3);
    EXPECT_EQ(ssg_group_count(), 5);
    {
        const superspace_dbase_pin pin(superspace_dbase_snapshot());
        std::thread([] { deallocate_ssg_dbase(); }).join();
        EXPECT_EQ(nclasses, 0);
        EXPECT_EQ(ngroups, 0);
        EXPECT_EQ(ssg_class_count(), 3);
        EXPECT_EQ(ssg_group_count(), 5);
        // A loop over the pinned database's groups meets all five.
        int listed = 0;
        for (int g = 1; g <= ssg_group_count(); ++g) listed += igroup_nops(g) > 0 ? 1 : 0;
        EXPECT_EQ(listed, 5);
    }
    {
        const superspace_dbase_pin pin(nullptr);  // an empty database
        std::thread([&] {
            int num = 0;
            read_single_ssg("2", num, dir);
        }).join();
        EXPECT_EQ(nclasses, 3);
        EXPECT_EQ(ssg_class_count(), 0);
        EXPECT_EQ(ssg_group_count(), 0);
    }
    // Unpinned: the published database, whose single-group read declares no group count.
    EXPECT_EQ(ssg_class_count(), 3);
    EXPECT_EQ(ssg_group_count(), 0);
    EXPECT_EQ(ngroups, 0);
    deallocate_ssg_dbase();
}
