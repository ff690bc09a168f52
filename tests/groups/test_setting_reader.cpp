// The setting reader: a text given as a setting is read as one, and a text in the coordinate
// letters of an operator, or with a time item, is refused as no setting.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <zymbrel/foundation/foundation.hpp>
#include <zymbrel/groups/groups.hpp>

#include <internal/groups/group_text.hpp>

using namespace zyml;

namespace {

const std::string tag = "Get_Mat_From_Symb_Int@SPACEG: ";
const std::string no_setting =
    " is no setting: a setting gives the new basis in the letters a, b, c (a1, a2, ... in superspace) and the "
    "origin after \";\"";

std::string message() { return std::string(detail::rtrim(err_zyml.message)); }

bool all_zero(const rational_matrix& m) {
    for (int i = 1; i <= m.rows(); ++i)
        for (int j = 1; j <= m.cols(); ++j)
            if (m(i, j).numerator != 0) return false;
    return true;
}

struct reader_case {
    const char* text;
    int d;
    std::string message;  // the whole message; empty: the text reads
};

}  // namespace

// Texts of the coordinate letters, of three and more dimensions, and texts with a time item are
// refused before anything is read, whatever else they hold; a blank that would join two numbers
// or a letter and a number is named first. Settings in basis letters read as the plain reader
// reads them.
TEST(SettingReader, RefusesWhatIsNoSettingAndReadsSettings) {
    const std::string joins = "the blank in column 6 of \"a2,-a 1,a3,a4;0,0,1/2,0\" would join \"a\" and \"1\" into "
                              "\"a1\": remove it if \"a1\" is meant, or separate them with a comma";
    const std::vector<reader_case> cases = {
        {"y,z,x", 4, tag + "\"y,z,x\"" + no_setting},
        {"  y,z,x  ", 4, tag + "\"y,z,x\"" + no_setting},
        {"x,y,z", 4, tag + "\"x,y,z\"" + no_setting},
        {"x,y,z,-1", 4, tag + "\"x,y,z,-1\"" + no_setting},
        {"y,z,x,-1", 4, tag + "\"y,z,x,-1\"" + no_setting},
        {"-y,x,z;1/2,0,0", 4, tag + "\"-y,x,z;1/2,0,0\"" + no_setting},
        {"a,b,z;0,0,0", 4, tag + "\"a,b,z;0,0,0\"" + no_setting},
        {"x,y", 3, tag + "\"x,y\"" + no_setting},
        {"x1,x2,x3,x4", 5, tag + "\"x1,x2,x3,x4\"" + no_setting},
        {"x1,x2,x3,x4;0,0,0,0", 5, tag + "\"x1,x2,x3,x4;0,0,0,0\"" + no_setting},
        {"y,z,x,t;0,0,0,0", 5, tag + "\"y,z,x,t;0,0,0,0\"" + no_setting},
        {"x,y,z,t,u;0,0,0,0,0", 6, tag + "\"x,y,z,t,u;0,0,0,0,0\"" + no_setting},
        // A time item: one basis item more than the axes, and that a whole number.
        {"a,b,c,-1;0,0,0", 4, tag + "\"a,b,c,-1;0,0,0\"" + no_setting},
        {"b,c,a,1;0,0,0", 4, tag + "\"b,c,a,1;0,0,0\"" + no_setting},
        {"a,b,c, - 1;0,0,0", 4, tag + "\"a,b,c, - 1;0,0,0\"" + no_setting},
        {"a,b,c,1", 4, tag + "\"a,b,c,1\"" + no_setting},
        {"a1,a2,a3,a4,-1;0,0,0,0", 5, tag + "\"a1,a2,a3,a4,-1;0,0,0,0\"" + no_setting},
        // A long text is cut in the quotes, so that the message keeps its length.
        {"x1,x2,x3,x4,x5,x6;0,0,0,0,0,0", 7, tag + "\"x1,x2,x3,x4,x5,x6;0,0,0,...\"" + no_setting},
        // The blank first.
        {"a2,-a 1,a3,a4;0,0,1/2,0", 5, tag + joins},
        {"y,z,x 1", 4,
         tag + "the blank in column 6 of \"y,z,x 1\" would join \"x\" and \"1\" into \"x1\": remove it if \"x1\" is "
               "meant, or separate them with a comma"},
        // Settings.
        {"b,c,a;0,0,0", 4, ""},
        {"a,-c,b;1/2,0,0", 4, ""},
        {"a2,-a1,a3,a4;0,0,1/2,0", 5, ""},
        {"b,-a,c,d;0,0,0,0", 5, ""},
        {"a,b,c,d-a;0,0,0,0", 5, ""},
        {"a,b;1/3,0", 3, ""},
        // A basis whose last item is a number, but no item more than the axes: singular.
        {"a,b,1;0,0,0", 4, tag + "The matrix of the operator is singular! -> det=0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        rational_matrix m(c.d, c.d);
        m(1, 1) = make_rational(7, 1);
        testing::internal::CaptureStdout();  // a singular setting prints its matrix
        detail::read_setting_symbol(c.text, m);
        testing::internal::GetCapturedStdout();
        if (c.message.empty()) {
            ASSERT_EQ(err_zyml.error_code, 0) << err_zyml.message;
            rational_matrix plain(c.d, c.d);
            get_mat_from_symb_int(c.text, plain);
            ASSERT_EQ(err_zyml.error_code, 0) << err_zyml.message;
            EXPECT_TRUE(rational_equal_matrix(m, plain));
            continue;
        }
        EXPECT_EQ(err_zyml.error_code, 1);
        EXPECT_EQ(message(), c.message);
        EXPECT_LE(err_zyml.message.size(), error_message_length);
        if (c.message.find(no_setting) != std::string::npos) {
            EXPECT_TRUE(all_zero(m));
        }
    }
}

// A text in basis letters without "b" or "a1" keeps the answer of the plain reader where that is
// a setting's (a basis that leaves out a letter is singular); without ";" it is read as a setting
// all the same, and so refused for the missing ";", not as an operator without "x".
TEST(SettingReader, BasisLettersWithoutBReadAsSettings) {
    const std::string singular = tag + "The matrix of the operator is singular! -> det=0";
    const std::vector<reader_case> kept = {
        {"a,c,e;0,0,0", 4,
         tag + "Error in the symbol of the operator: unreadable term in item 'e' => Symbol:a,c,e;0,0,0"},
        {"a,c,a;0,0,0", 4, singular},
        {"c,a,c;1/2,0,0", 4, singular},
        {"a2,a3,a4,a2;0,0,0,0", 5, singular},
        {"a,b,c", 4, tag + "Error in a,b,c,..;0,0,... notation: a,b,c"},
        {"a,b,c;0,0", 4, tag + "Error transformation symbol: a,b,c;0,0"},
    };
    for (const auto& c : kept) {
        SCOPED_TRACE(c.text);
        rational_matrix m(c.d, c.d), plain(c.d, c.d);
        testing::internal::CaptureStdout();
        get_mat_from_symb_int(c.text, plain);
        const std::string plain_message = message();
        const std::string plain_printed = testing::internal::GetCapturedStdout();
        testing::internal::CaptureStdout();
        detail::read_setting_symbol(c.text, m);
        const std::string printed = testing::internal::GetCapturedStdout();
        EXPECT_EQ(message(), c.message);
        EXPECT_EQ(plain_message, c.message);
        EXPECT_EQ(printed, plain_printed);
    }
    const std::vector<reader_case> without_semicolon = {
        {"a,c,a", 4, tag + "Error in a,b,c,..;0,0,... notation: a,c,a"},
        {"c,a,e", 4, tag + "Error in a,b,c,..;0,0,... notation: c,a,e"},
        {"a2,a3,a4,a5", 5, tag + "Error in a,b,c,..;0,0,... notation: a2,a3,a4,a5"},
        {"1,2,3", 4, tag + "Error in a,b,c,..;0,0,... notation: 1,2,3"},
    };
    for (const auto& c : without_semicolon) {
        SCOPED_TRACE(c.text);
        rational_matrix m(c.d, c.d);
        detail::read_setting_symbol(c.text, m);
        EXPECT_EQ(err_zyml.error_code, 1);
        EXPECT_EQ(message(), c.message);
    }
}

// Before the order of a setting is known the items of its origin count its axes; a text without
// ";" has a time item when its last basis item is a whole number, which no axis is. The plain
// reader still reads "y,z,x" as an operator.
TEST(SettingReader, CheckBeforeTheOrderIsKnown) {
    struct check_case {
        const char* text;
        bool refused;
    };
    const check_case cases[] = {
        {"a1,a2,a3,a4,-1;0,0,0,0", true}, {"a,b,c,d,1;0,0,0,0", true}, {"y,z,x,t;0,0,0,0", true},
        {"x2,-x1,x3,x4", true},          {"a2,-a 1,a3,a4;0,0,1/2,0", true},
        {"a1,a2,a3,a4,-1", true},         {"b,-a,c,d,1", true},      {"a,b,c,-1", true},
        {"a2,-a1,a3,a4;0,0,1/2,0", false}, {"b,-a,c;0,0,0", false}, {"a,b,c,d;0,0,0", false},
        {"a,b,c,d,1;0,0,0", false},        {"a1,a2,a3,a4", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        clear_error();
        EXPECT_EQ(detail::refuse_operator_as_setting(c.text, std::nullopt), c.refused);
        EXPECT_EQ(err_zyml.error_code, c.refused ? 1 : 0);
    }
    rational_matrix m(4, 4);
    get_mat_from_symb_int("y,z,x", m);
    ASSERT_EQ(err_zyml.error_code, 0) << err_zyml.message;
    EXPECT_EQ(get_symb_from_rational_mat(m), "y,z,x");
}
