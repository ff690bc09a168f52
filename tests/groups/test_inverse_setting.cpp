// Inverse of a setting symbol.
#include <gtest/gtest.h>

#include <zymbrel/foundation/foundation.hpp>
#include <zymbrel/groups/groups.hpp>
#include <zymbrel/groups/inverse_setting.hpp>

#include <algorithm>
#include <string>
#include <string_view>

namespace {

using namespace zyml;

struct inverse_case {
    const char* setting;
    int d;
    const char* inverse;
};

// A setting that is refused, and the message of the refusal (after the reader's tag).
struct refused_case {
    const char* setting;
    int d;
    const char* message;
};

TEST(InverseSetting, WorkedExamples) {
    const inverse_case cases[] = {
        {"a,-c,b;1/2,0,0", 4, "a,c,-b;-1/2,0,0"},
        {"a,c,-b;-1/2,0,0", 4, "a,-c,b;1/2,0,0"},
        {"a,b,c;0,0,0", 4, "a,b,c;0,0,0"},
        {"a,b,c;1/4,1/4,1/4", 4, "a,b,c;-1/4,-1/4,-1/4"},  // the origin is not reduced
        {"-a+b,-a,c;0,0,0", 4, "-b,a-b,c;0,0,0"},
        {"a,b,c,d;0,0,0,0", 5, "a,b,c,d;0,0,0,0"},
        {"a-b,a+b,2c;1/2,0,0", 4, "a/2+b/2,-a/2+b/2,c/2;-1/4,-1/4,0"},
        {"a1,a2,-a3,a4;0,0,1/2,0", 5, "a,b,-c,d;0,0,1/2,0"},
    };
    for (const auto& k : cases) {
        clear_error();
        EXPECT_EQ(inverse_setting(k.setting, k.d), k.inverse) << k.setting;
        EXPECT_EQ(err_zyml.error_code, 0) << k.setting;
    }
    // The inverse of the inverse gives the setting back.
    EXPECT_EQ(inverse_setting(inverse_setting("a,-c,b;1/2,0,0", 4), 4), "a,-c,b;1/2,0,0");
}

TEST(InverseSetting, UnreadableSettingReturnsTheTextWithTheError) {
    const char* bad[] = {"a,b,c", "a,b,c;0,0", "a,b;0,0,0", "a=b,b,c;0,0,0", "a,a,c;0,0,0  "};
    for (const char* s : bad) {
        clear_error();
        testing::internal::CaptureStdout();
        std::string inv = inverse_setting(s, 4);
        const std::string printed = testing::internal::GetCapturedStdout();
        // Only the singular setting prints its matrix, one row a line.
        const bool singular = std::string_view(s).starts_with("a,a,c");
        EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), singular ? 4 : 0) << s << printed;
        if (singular) {
            // Column k is the new axis k: a, a, c.
            EXPECT_EQ(printed.substr(0, printed.find('\n')), "      1       1       0       0 ") << printed;
        }
        EXPECT_EQ(inv, s);
        EXPECT_EQ(err_zyml.error_code, 1) << s;
    }
    clear_error();
    EXPECT_EQ(inverse_setting("a,b,c", 4), "a,b,c");
    EXPECT_NE(err_zyml.message.find("Error in a,b,c,..;0,0,... notation: a,b,c"), std::string::npos);
}

// A setting whose blank would join two numbers is refused, not inverted as the setting of the
// joined number ("1/2 0" is no 1/20), and comes back as given.
TEST(InverseSetting, BlanksThatWouldJoinNumbersAreRefused) {
    const refused_case cases[] = {
        {"a,b,c;1/2 0,0,0", 4, "the blank in column 10 of \"a,b,c;1/2 0,0,0\" would join \"2\" and \"0\""},
        {"a1,a2,a3,a4;0,0,0 1/2,0", 5,
         "the blank in column 18 of \"a1,a2,a3,a4;0,0,0 1/2,0\" would join \"0\" and \"1\""},
    };
    for (const auto& k : cases) {
        EXPECT_EQ(inverse_setting(k.setting, k.d), k.setting);
        EXPECT_EQ(err_zyml.message.rfind(std::string("Get_Mat_From_Symb_Int@SPACEG: ") + k.message, 0), 0u)
            << err_zyml.message;
    }
    // Blanks elsewhere keep their meaning.
    EXPECT_EQ(inverse_setting("a, -c, b; 1/ 2, 0, 0", 4), "a,c,-b;-1/2,0,0");
    EXPECT_EQ(err_zyml.error_code, 0);
}

// A text in the coordinate letters of an operator, or with a time item, is no setting: it is
// refused and comes back as given, never inverted as the matrix of an operator ("y,z,x" read by
// rows is the setting c,a,b; others read it as the basis b,c,a).
TEST(InverseSetting, TextsThatAreNoSettingAreRefused) {
    const std::string no_setting =
        " is no setting: a setting gives the new basis in the letters a, b, c (a1, a2, ... in superspace) and the "
        "origin after \";\"";
    const refused_case cases[] = {
        {"x,y,z", 4, "\"x,y,z\""},
        {"y,z,x", 4, "\"y,z,x\""},
        {"x,y,z,-1", 4, "\"x,y,z,-1\""},
        {"-y,x,z;1/2,0,0", 4, "\"-y,x,z;1/2,0,0\""},
        {"a,b,c,-1;0,0,0", 4, "\"a,b,c,-1;0,0,0\""},
        {"x1,x2,x3,x4;0,0,0,0", 5, "\"x1,x2,x3,x4;0,0,0,0\""},
        {"y,z,x,t", 5, "\"y,z,x,t\""},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.setting);
        EXPECT_EQ(inverse_setting(k.setting, k.d), k.setting);
        EXPECT_EQ(err_zyml.error_code, 1);
        EXPECT_EQ(err_zyml.message, std::string("Get_Mat_From_Symb_Int@SPACEG: ") + k.message + no_setting);
    }
}

// A regular setting whose inverse cannot be formed (its terms leave the 64-bit range) comes back
// unchanged with the failure, never as the symbol of a zero matrix.
TEST(InverseSetting, FailedInversionKeepsTheText) {
    const std::string hard[] = {
        "2147467746a+2147475512b+2147386760c,2147406755a+2147476552b+2147424191c,"
        "2147461994a+2147419099b+2147438076c;0,0,0",
        "2147483647a+2147483646b+2147483645c,2147483643a+2147483641b+2147483629c,"
        "2147483587a+2147483579b+2147483563c;0,0,0",
    };
    for (const std::string& s : hard) {
        clear_error();
        std::string inv = inverse_setting(s, 4);
        EXPECT_EQ(inv.find(",,"), std::string::npos) << inv;
        if (err_zyml.error_code != 0) {
            EXPECT_EQ(inv, s);
        } else {
            EXPECT_NE(inv, s);
        }
    }
    clear_error();
    EXPECT_EQ(inverse_setting("a;0", 1), "a;0");
    EXPECT_EQ(err_zyml.error_code, 1);
}

}  // namespace
