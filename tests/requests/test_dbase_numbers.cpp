// Numbers on the database road: a number that the integer read cannot hold is out of the range of
// the entries, and is refused as every other number outside it.
#include "dbrequest_test_util.hpp"

using namespace zyml;
using namespace dbreq;

namespace {

TEST(DbaseRequestNumbers, NumbersOutsideTheRangeOfTheEntries) {
    struct case_t {
        const char* text;
        const char* mode;
        const char* refusal;  // what follows the mode's words in the message; null: the entry is built
    };
    const std::string shub = " => The number of the Shubnikov group: ";
    const std::string sup = "Superspace database: the group number is ";
    const case_t cases[] = {
        {"1651", "SHUBN", nullptr},
        {"0", "SHUBN", "   0 is illegal! The entries are numbered 1 to 1651"},
        {"1652", "SHUBN", "1652 is illegal! The entries are numbered 1 to 1651"},
        {"99999", "SHUBN", "99999 is illegal! The entries are numbered 1 to 1651"},
        {"2147483647", "SHUBN", "2147483647 is illegal! The entries are numbered 1 to 1651"},
        {"2147483648", "SHUBN", "2147483648 is illegal! The entries are numbered 1 to 1651"},
        {"99999999999", "SHUBN", "99999999999 is illegal! The entries are numbered 1 to 1651"},
        {"99999999999999999999", "SHUBN", "99999999999999999999 is illegal! The entries are numbered 1 to 1651"},
        {"-99999999999999999999", "SHUBN", "-99999999999999999999 is illegal! The entries are numbered 1 to 1651"},
        {"6", "SUPER", nullptr},
        {"0", "SUPER", "0, outside 1..16697"},
        {"16698", "SUPER", "16698, outside 1..16697"},
        {"2147483648", "SUPER", "2147483648, outside 1..16697"},
        {"99999999999", "SUPER", "99999999999, outside 1..16697"},
        {"99999999999999999999", "SUPER", "99999999999999999999, outside 1..16697"},
        {"-99999999999999999999", "SUPER", "-99999999999999999999, outside 1..16697"},
    };
    for (const case_t& c : cases) {
        const bool magnetic_mode = std::string_view(c.mode) == "SHUBN";
        for (const std::string& text : {std::string(c.text), "  " + std::string(c.text) + "  "}) {
            SCOPED_TRACE(std::string(c.mode) + " \"" + text + "\"");
            const outcome o = magnetic_mode ? magnetic(text) : superspace(text);
            ASSERT_NE(o.g, nullptr);
            if (c.refusal) {
                EXPECT_EQ(o.code, 1);
                EXPECT_EQ(o.message, (magnetic_mode ? shub : sup) + c.refusal);
                EXPECT_EQ(o.g->multip, 1);  // initialised only
            } else {
                EXPECT_EQ(o.code, 0) << o.message;
            }
            EXPECT_FALSE(magnetic_dbase_allocated);
            EXPECT_FALSE(ssg_dbase_allocated);
        }
    }
    // The same on the request line, after "::".
    const outcome line_shub = magnetic("99999999999999999999 :: a,b,c;0,0,0");
    EXPECT_EQ(line_shub.message, shub + "99999999999999999999 is illegal! The entries are numbered 1 to 1651");
    const outcome line_sup = superspace("99999999999999999999 :: a1,a2,a3,a4;0,0,0,0");
    EXPECT_EQ(line_sup.message, sup + "99999999999999999999, outside 1..16697");
}

// A superspace number within the capacity but beyond the groups of a sound file: the group is not
// in the file, whose range the message gives.
TEST(DbaseRequestNumbers, SuperspaceNumbersBeyondTheFile) {
    struct case_t {
        const char* text;
        const char* number;
    };
    const std::string holds = " is not in " + superspace_dir() + "ssg_datafile.txt, which holds the groups 1 to 6";
    for (const case_t& c : {case_t{"7", "7"}, case_t{"221", "221"}, case_t{"16697", "16697"},
                            case_t{"221 :: a2,-a1,a3,a4;0,0,1/2,0", "221"}}) {
        SCOPED_TRACE(c.text);
        const outcome o = superspace(c.text);
        ASSERT_NE(o.g, nullptr);
        EXPECT_EQ(o.code, 1);
        EXPECT_EQ(o.message, "Superspace database: group " + std::string(c.number) + holds);
        EXPECT_FALSE(ssg_dbase_allocated);
    }
    EXPECT_EQ(superspace("6").code, 0);
}

}  // namespace
