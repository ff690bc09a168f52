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

// A message never carries a control byte to the terminal: a byte that a quoted text brings in, a
// line feed too, is written visibly, "\x" and two hexadecimal digits, and the cut at 180
// characters never splits an escape.
TEST(ErrorRecord, ControlBytesOfAMessageAreWrittenVisibly) {
    const std::pair<std::string, std::string> cases[] = {
        {"symbol \"P 3 2 1\x1b\" is illegal", "symbol \"P 3 2 1\\x1b\" is illegal"},
        {"a\tb\rc\x0b" "d\fe\x7f", "a\\x09b\\x0dc\\x0bd\\x0ce\\x7f"},
        {std::string("nul\0byte", 8), "nul\\x00byte"},
        {"two\n    lines", "two\\x0a    lines"},
        {"x+1/2\n4,-y,z\r\n", "x+1/2\\x0a4,-y,z\\x0d\\x0a"},
        {"back\\slash \\x1b", "back\\slash \\x1b"},
    };
    for (const auto& [text, kept] : cases) {
        set_failure(text);
        EXPECT_EQ(err_zyml.message, kept);
        set_error(1, text);
        EXPECT_EQ(err_zyml.message, kept);
    }
    set_failure(std::string(178, 'x') + "\x1b");
    EXPECT_EQ(err_zyml.message, std::string(178, 'x'));
    set_failure(std::string(176, 'x') + "\x1b\x1b");
    EXPECT_EQ(err_zyml.message, std::string(176, 'x') + "\\x1b");
}

// The line feeds of a message of several lines are the library's own: each line is written as a
// message of one line is, control bytes visible, and the whole is cut at 180 characters.
TEST(ErrorRecord, AMessageOfSeveralLinesKeepsItsOwnLineFeeds) {
    clear_error();
    set_failure_lines({" => first line! ", "    second \x1b line\n", "    third line   "});
    EXPECT_EQ(err_zyml.error_code, 1);
    EXPECT_FALSE(err_zyml.error_flag);
    EXPECT_EQ(err_zyml.message, " => first line! \n    second \\x1b line\\x0a\n    third line");
    set_failure_lines({std::string(170, 'x'), "0123456789", "gone"});
    EXPECT_EQ(err_zyml.message, std::string(170, 'x') + "\n012345678");
    set_failure_lines({std::string(180, 'x'), "gone"});
    EXPECT_EQ(err_zyml.message, std::string(180, 'x'));
    set_failure_lines({std::string(178, 'x'), "\x1b"});
    EXPECT_EQ(err_zyml.message, std::string(178, 'x'));
}

// Trailing blanks: set_failure drops those of its text, set_failure_lines keeps those of each line
// and drops only the blanks and line feeds that end the whole message.
TEST(ErrorRecord, TrailingBlanksOfALineStayInAMessageOfSeveralLines) {
    struct item {
        const char* first;
        const char* second;
        const char* as_lines;  // set_failure_lines({first, second})
        const char* alone;     // set_failure(first)
    };
    const item cases[] = {
        {" => first line! ", "second", " => first line! \nsecond", " => first line!"},
        {"a  ", "b  ", "a  \nb", "a"},
        {"a \t ", "b", "a \\x09 \nb", "a \\x09"},
        {"   ", "b", "   \nb", ""},
        {"a   ", "   ", "a", "a"},
        {"a ", "", "a", "a"},
    };
    for (const item& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.first + "\", \"" + c.second + "\"");
        clear_error();
        set_failure_lines({c.first, c.second});
        EXPECT_EQ(err_zyml.error_code, 1);
        EXPECT_EQ(err_zyml.message, c.as_lines);
        clear_error();
        set_failure(c.first);
        EXPECT_EQ(err_zyml.error_code, 1);
        EXPECT_EQ(err_zyml.message, c.alone);
    }
}

// Bytes from 0x80 on: a valid UTF-8 character stays as typed, but a byte of no valid character
// (Latin-1 text, a lone 0x9b that some terminals obey as CSI, a cut, overlong or surrogate
// sequence) and the two bytes of a C1 control are written visibly, one escape a byte.
TEST(ErrorRecord, BytesOfNoValidUtf8CharacterAreWrittenVisibly) {
    const std::pair<std::string, std::string> cases[] = {
        {"P \xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80 \xc2\xa0", "P \xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80 \xc2\xa0"},
        {"csi \x9b" "2J", "csi \\x9b2J"},
        {"latin \xe9t\xe9", "latin \\xe9t\\xe9"},
        {"c1 \xc2\x9b" "2J \xc2\x85", "c1 \\xc2\\x9b2J \\xc2\\x85"},
        {"cut \xe2\x82", "cut \\xe2\\x82"},
        {"overlong \xc0\xaf \xe0\x80\xaf", "overlong \\xc0\\xaf \\xe0\\x80\\xaf"},
        {"surrogate \xed\xa0\x80", "surrogate \\xed\\xa0\\x80"},
        {"beyond \xf4\x90\x80\x80 \xff\xfe", "beyond \\xf4\\x90\\x80\\x80 \\xff\\xfe"},
    };
    for (const auto& [text, kept] : cases) {
        set_failure(text);
        EXPECT_EQ(err_zyml.message, kept);
    }
    // The cut at 180 characters never splits a character of several bytes.
    set_failure(std::string(178, 'x') + "\xe2\x82\xac");
    EXPECT_EQ(err_zyml.message, std::string(178, 'x'));
    set_failure(std::string(177, 'x') + "\xe2\x82\xac");
    EXPECT_EQ(err_zyml.message, std::string(177, 'x') + "\xe2\x82\xac");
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
