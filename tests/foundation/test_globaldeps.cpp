#include <gtest/gtest.h>

#include <zymbrel/foundation/foundation.hpp>

#include <filesystem>
#include <string>

using namespace zyml;

TEST(ErrorRecord, SetErrorAdjustsAndCutsTheMessage) {
    clear_error();
    set_error(1, "   bad input   ");
    EXPECT_EQ(err_zyml.error_code, 1);
    EXPECT_TRUE(err_zyml.error_flag);
    EXPECT_EQ(err_zyml.message, "bad input");

    set_error(1, std::string(200, 'x'));
    EXPECT_EQ(err_zyml.message, std::string(180, 'x'));

    err_zyml.extra_line_count = 2;
    set_error(1, "again");
    EXPECT_EQ(err_zyml.extra_line_count, 2);

    set_error(0, "ignored");
    EXPECT_EQ(err_zyml.error_code, 0);
    EXPECT_FALSE(err_zyml.error_flag);
    EXPECT_TRUE(err_zyml.message.empty());
    EXPECT_EQ(err_zyml.extra_line_count, 0);
}

TEST(ErrorRecord, DirectoryExists) {
    EXPECT_FALSE(directory_exists("   "));
    // The system's temporary directory, without a closing slash, and with blanks and one.
    std::string tmp = std::filesystem::temp_directory_path().string();
    while (tmp.size() > 1 && tmp.back() == '/') tmp.pop_back();
    EXPECT_TRUE(directory_exists(tmp));
    EXPECT_TRUE(directory_exists("  " + tmp + "/"));
    EXPECT_FALSE(directory_exists("/no/such/dir/here"));
}
