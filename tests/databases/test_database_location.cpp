// Where the readers look for their files: the explicit path, the working directory, ZYMBREL_DB,
// the caller's variable and VORLANDE; the missing-variable message; over-long paths. The path
// tried shows in the message of a file that cannot be opened.
#include <gtest/gtest.h>

#include <zymbrel/databases/magnetic_database.hpp>
#include <zymbrel/databases/superspace_database.hpp>
#include <zymbrel/foundation/globaldeps.hpp>

#include "db_test_util.hpp"

#include <optional>
#include <string>

using namespace zyml;
using namespace dbtest;

namespace {

const std::string open_failure = "Read_Magnetic_Data@SPACEG: Problem opening the data base: ";
const std::string nowhere = "/nonexistent/zyml/db";

std::string missing_variable(const std::string& file) {
    return " => The VORLANDE environment variable is not defined! \n"
           "    This is needed for localizing the data base: " +
           file + "\n    that should be within the %VORLANDE% directory";
}

// The path that read_magnetic_data tried (from its open-failure message).
std::string magnetic_path_tried(std::optional<std::string_view> path = std::nullopt,
                                std::optional<std::string_view> var = std::nullopt) {
    read_magnetic_data(path, var);
    if (err_zyml.error_code == 0) return "(loaded)";
    if (err_zyml.message.rfind(open_failure, 0) != 0) return "(message) " + err_zyml.message;
    return err_zyml.message.substr(open_failure.size());
}

}  // namespace

TEST(DatabaseLocation, ExplicitPath) {
    clean_environment env;
    env.env.set("ZYMBREL_DB", "/elsewhere");
    EXPECT_EQ(magnetic_path_tried(nowhere), nowhere + "/magnetic_data.txt");
    EXPECT_EQ(magnetic_path_tried(nowhere + "/"), nowhere + "/magnetic_data.txt");
    EXPECT_EQ(magnetic_path_tried(nowhere + "   "), nowhere + "/magnetic_data.txt");
    // With both arguments the variable has no effect.
    env.env.set("MY_DB", "/my/db");
    EXPECT_EQ(magnetic_path_tried(nowhere, "MY_DB"), nowhere + "/magnetic_data.txt");
    // A blank path is the working directory, with no existence test and no variable.
    EXPECT_EQ(magnetic_path_tried("  "), "magnetic_data.txt");
    EXPECT_EQ(magnetic_path_tried(""), "magnetic_data.txt");
}

TEST(DatabaseLocation, Variables) {
    clean_environment env;
    env.env.set("ZYMBREL_DB", "/opt/db");
    EXPECT_EQ(magnetic_path_tried(), "/opt/db/magnetic_data.txt");
    env.env.set("ZYMBREL_DB", "/opt/db/");
    EXPECT_EQ(magnetic_path_tried(), "/opt/db/magnetic_data.txt");
    env.env.set("ZYMBREL_DB", "/opt/db   ");  // trailing blanks of a value do not count
    EXPECT_EQ(magnetic_path_tried(), "/opt/db/magnetic_data.txt");

    // ZYMBREL_DB empty or undefined: VORLANDE's Databases directory.
    env.env.set("VORLANDE", "/opt/x");
    env.env.set("ZYMBREL_DB", "");
    EXPECT_EQ(magnetic_path_tried(), "/opt/x/Databases/magnetic_data.txt");
    env.env.unset("ZYMBREL_DB");
    EXPECT_EQ(magnetic_path_tried(), "/opt/x/Databases/magnetic_data.txt");
    env.env.set("VORLANDE", "/opt/x/");
    EXPECT_EQ(magnetic_path_tried(), "/opt/x//Databases/magnetic_data.txt");

    // The caller's variable replaces ZYMBREL_DB; when it is not defined VORLANDE follows.
    env.env.set("ZYMBREL_DB", "/never/used");
    env.env.set("MY_DB", "/my/db");
    EXPECT_EQ(magnetic_path_tried(std::nullopt, "MY_DB  "), "/my/db/magnetic_data.txt");
    EXPECT_EQ(magnetic_path_tried(std::nullopt, "NOT_DEFINED_ZYML_VAR"), "/opt/x//Databases/magnetic_data.txt");
    // A blank variable name: the working directory for the magnetic readers.
    EXPECT_EQ(magnetic_path_tried(std::nullopt, "  "), "magnetic_data.txt");
}

TEST(DatabaseLocation, WorkingDirectoryFileWins) {
    clean_environment env;
    env.env.set("ZYMBREL_DB", nowhere);
    env.env.set("VORLANDE", nowhere);
    env.cwd_dir.write("magnetic_data.txt", shipped_magnetic_text());
    deallocate_magnetic_dbase();
    read_magnetic_data();
    ASSERT_EQ(err_zyml.error_code, 0) << err_zyml.message;
    EXPECT_EQ(magnetic_group_count(), 1651);
    deallocate_magnetic_dbase();
    // The stream reader looks for its own file there: without it, ZYMBREL_DB is consulted.
    read_magnetic_binary();
    EXPECT_EQ(err_zyml.message, "Read_Magnetic_Binary@SPACEG: Problem opening the data base: " + nowhere +
                                    "/magnetic_data.bin");
    EXPECT_FALSE(magnetic_dbase_allocated);
}

TEST(DatabaseLocation, MissingVariableMessage) {
    clean_environment env;
    deallocate_magnetic_dbase();
    read_magnetic_data();
    EXPECT_EQ(err_zyml.error_code, 1);
    EXPECT_EQ(err_zyml.message, missing_variable("magnetic_data.txt"));
    EXPECT_FALSE(magnetic_dbase_allocated);
    // The name given by the caller is never the one named.
    read_magnetic_data(std::nullopt, "NOT_DEFINED_ZYML_VAR");
    EXPECT_EQ(err_zyml.message, missing_variable("magnetic_data.txt"));
    read_magnetic_binary();
    EXPECT_EQ(err_zyml.message, missing_variable("magnetic_data.bin"));
    int num = -1;
    read_single_ssg("3", num);
    EXPECT_EQ(err_zyml.message, missing_variable("ssg_datafile.txt"));
    EXPECT_EQ(num, 0);
    EXPECT_FALSE(ssg_dbase_allocated);
    read_ssg_dbase();
    EXPECT_EQ(err_zyml.message, missing_variable("ssg_datafile.txt"));
    EXPECT_FALSE(ssg_dbase_allocated);
}

TEST(DatabaseLocation, SuperspaceReadersSkipTheWorkingDirectory) {
    clean_environment env;
    // Files in the working directory are not looked at; a blank variable name is looked up
    // like any other and falls to VORLANDE.
    env.cwd_dir.write("ssg_datafile.txt", "x\n");
    env.env.set("VORLANDE", nowhere);
    read_ssg_dbase(std::nullopt, " ");
    EXPECT_EQ(err_zyml.message, "Error opening the database file: " + nowhere + "/Databases/ssg_datafile.txt");
    env.env.set("ZYMBREL_DB", nowhere);
    read_ssg_dbase();
    EXPECT_EQ(err_zyml.message, "Error opening the database file: " + nowhere + "/ssg_datafile.txt");
    int num = 0;
    read_single_ssg("P1", num);
    EXPECT_EQ(err_zyml.message, "The database: " + nowhere + "/SSG_Labels.txt has not been found in " + nowhere + "/");
}

// Texts beyond the 512-character capacity are refused, never cut to name another directory.
TEST(DatabaseLocation, OverlongPathsAreRefused) {
    clean_environment env;
    const std::string long_dir = "/" + std::string(511, 'd');  // 512 characters
    // 512 characters fit, but the "/" that it needs does not.
    read_magnetic_data(long_dir);
    EXPECT_EQ(err_zyml.message, "Database location: the directory made of the database path is longer than 512 characters");
    // 512 with its "/" fits.
    const std::string fits = "/" + std::string(510, 'd') + "/";
    // The message that names the path is cut to its 180 characters.
    const std::string open_fits = (open_failure + fits + "magnetic_data.txt").substr(0, 180);
    read_magnetic_data(fits);
    EXPECT_EQ(err_zyml.message, open_fits);
    read_magnetic_data(fits + "x");
    EXPECT_EQ(err_zyml.message, "Database location: the database path is longer than 512 characters");

    env.env.set("ZYMBREL_DB", fits + "x");
    read_magnetic_data();
    EXPECT_EQ(err_zyml.message,
              "Database location: the value of the environment variable ZYMBREL_DB is longer than 512 characters");
    EXPECT_FALSE(magnetic_dbase_allocated);
    env.env.set("ZYMBREL_DB", fits);
    read_magnetic_data();
    EXPECT_EQ(err_zyml.message, open_fits);

    env.env.unset("ZYMBREL_DB");
    env.env.set("VORLANDE", "/" + std::string(505, 'v'));  // with "/Databases/" beyond 512
    read_magnetic_data();
    EXPECT_EQ(err_zyml.message,
              "Database location: the directory made of the environment variable VORLANDE is longer than 512 characters");
    env.env.set("VORLANDE", "/" + std::string(600, 'v'));
    read_magnetic_data();
    EXPECT_EQ(err_zyml.message,
              "Database location: the value of the environment variable VORLANDE is longer than 512 characters");

    read_magnetic_data(std::nullopt, std::string(41, 'V'));
    EXPECT_EQ(err_zyml.message, "Database location: the name of the environment variable is longer than 40 characters");

    // The superspace files' paths have the same capacity.
    int num = 0;
    read_single_ssg("1", num, fits);
    EXPECT_EQ(err_zyml.message, "Database location: the path of SSG_Labels.txt is longer than 512 characters");
    EXPECT_EQ(num, 0);
    read_ssg_dbase(fits);
    EXPECT_EQ(err_zyml.message, "Database location: the path of ssg_datafile.txt is longer than 512 characters");
}
