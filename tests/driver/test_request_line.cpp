// The grammar of the request line: group text, setting, keywords and build mode.
#include "driver_test_util.hpp"

namespace {

using zyml::kestrum::parse_request_line;

struct line_case {
    const char* line;
    const char* group_text;
    const char* mode;
    bool setting_present;
    const char* setting;
    bool trn_to;
};

TEST(RequestLine, GroupTextSettingAndMode) {
    const line_case cases[] = {
        {"123    :: a,-c,b;1/2,0,0", "123", "", true, "a,-c,b;1/2,0,0", false},
        {"1236   :: a,b,c;0,0,0      shub", "1236", "SHUBN", true, "a,b,c;0,0,0", false},
        {"Pn'ma  :: -c/2,b,a/2;0,0,0 shub trn_to", "Pn'ma", "SHUBN", true, "-c/2,b,a/2;0,0,0", true},
        {"13232  :: sup", "13232", "SUPER", false, "", false},
        {"221    :: a2,-a1,a3,a4;0,0,1/2,0  sup", "221", "SUPER", true, "a2,-a1,a3,a4;0,0,1/2,0", false},
        // Only the setting itself decides: a "d" in the label gives none.
        {"Pnmd  :: sup", "Pnmd", "SUPER", false, "", false},
        {"Fdd2(00g)0s0 :: b,-a,c,d;0,0,0,0 sup", "Fdd2(00g)0s0", "SUPER", true, "b,-a,c,d;0,0,0,0", false},
        // "shub" without "::" is part of the group text.
        {"1236 shub", "1236 shub", "", false, "", false},
        {"x,-y,z,t,1;x,y,z,t+1/2,-1", "x,-y,z,t,1;x,y,z,t+1/2,-1", "", false, "", false},
        {"B 2 C B", "B 2 C B", "", false, "", false},
        // "trn_to" ends the request; with nothing before it the group text is blank.
        {"trn_to", "", "", false, "", true},
        {"Pnma trn_to", "Pnma", "", false, "", true},
        {"Pn'ma :: -c/2,b,a/2;0,0,0 shub trn_to   ", "Pn'ma", "SHUBN", true, "-c/2,b,a/2;0,0,0", true},
        {"62 :: -c,b,a;0,0,0 trn_to", "62", "", true, "-c,b,a;0,0,0", true},
        {"541 :: shub   ", "541", "SHUBN", false, "", false},
        {"1236 :: a,b,c;0,0,0 shub  ", "1236", "SHUBN", true, "a,b,c;0,0,0", false},
        // A tab is a blank wherever it stands.
        {"123 :: a,-c,b;1/2,0,0\t", "123", "", true, "a,-c,b;1/2,0,0", false},
        {"Pnma\t::\t-c,b,a;0,0,0", "Pnma", "", true, "-c,b,a;0,0,0", false},
        {"1236\t::\tshub", "1236", "SHUBN", false, "", false},
        {"1236 ::\tshub", "1236", "SHUBN", false, "", false},
        {"\tPn'ma\t::\t-c/2,b,a/2;0,0,0\tshub\ttrn_to\t", " Pn'ma", "SHUBN", true, "-c/2,b,a/2;0,0,0", true},
        {"221\t::\ta2,-a1,a3,a4;0,0,1/2,0\tsup\t", "221", "SUPER", true, "a2,-a1,a3,a4;0,0,1/2,0", false},
        {"P 3 2 1\t", "P 3 2 1", "", false, "", false},
        // "::" with nothing after it: no setting, the line still cut.
        {"Pnma ::", "Pnma", "", false, "", false},
        {"Pnma ::    ", "Pnma", "", false, "", false},
        // The mended shub requests without a setting: to the magnetic database.
        {"1236 :: shub", "1236", "SHUBN", false, "", false},
        {"Pnma :: shub", "Pnma", "SHUBN", false, "", false},
        {"Pn'ma :: shub", "Pn'ma", "SHUBN", false, "", false},
        {"UNI Pnna.1'_a[Pncm] :: -c,b,a;0,0,0", "UNI Pnna.1'_a[Pncm]", "", true, "-c,b,a;0,0,0", false},
        // Settings keep their inner blanks and lose those at both ends.
        {"P 1 :: a, b, c ; 0,0,0  ", "P 1", "", true, "a, b, c ; 0,0,0", false},
    };
    for (const line_case& c : cases) {
        SCOPED_TRACE(c.line);
        const auto r = parse_request_line(c.line);
        ASSERT_TRUE(r.has_value()) << zyml::err_zyml.message;
        EXPECT_EQ(r->group_text, c.group_text);
        EXPECT_EQ(r->mode, c.mode);
        EXPECT_EQ(r->setting.has_value(), c.setting_present);
        if (c.setting_present) {
            EXPECT_EQ(r->setting, c.setting);
        }
        EXPECT_EQ(r->trn_to, c.trn_to);
    }
}

// Words typed where they would be lost are refused, and the message quotes them and shows the
// request in the order it is read. So is a control byte, written visibly.
TEST(RequestLine, WordsThatWouldBeLostAreRefused) {
    for (const auto& [line, message] : drvtest::refused_request_lines) {
        SCOPED_TRACE(line);
        const auto r = parse_request_line(line);
        EXPECT_FALSE(r.has_value());
        EXPECT_EQ(zyml::err_zyml.error_code, 1);
        EXPECT_EQ(zyml::err_zyml.message, std::string("Request not read: ") + message);
    }
}

// A setting typed on a superspace request without "a1" or "d" in it is not read: the line is
// refused with a message that names it, instead of dropping it. A label that holds them does not
// count.
TEST(RequestLine, SuperspaceSettingsThatAreNotReadAreRefused) {
    const std::pair<const char*, const char*> cases[] = {
        {"3 :: b,-a,c;0,0,0 sup", "b,-a,c;0,0,0"},
        {"3 :: b,a,c;1/2,0,0 sup", "b,a,c;1/2,0,0"},
        {"3 :: b,-a,c;0,0,0 sup trn_to", "b,-a,c;0,0,0"},
        {"Fdd2(00g)0s0 :: b,-a,c;0,0,0 sup", "b,-a,c;0,0,0"},
        {"Pmad(00g)000 :: b,a,c;1/2,0,0 sup", "b,a,c;1/2,0,0"},
        // nothing typed, or a setting that is read
        {"13232  :: sup", ""},
        {"221    :: a2,-a1,a3,a4;0,0,1/2,0  sup", ""},
        {"3 :: b,-a,c,d;0,0,0,0 sup", ""},
        {"Pnmd  :: sup", ""},
        {"123    :: a,-c,b;1/2,0,0", ""},
    };
    for (const auto& [line, unread] : cases) {
        SCOPED_TRACE(line);
        zyml::clear_error();
        const auto r = parse_request_line(line);
        EXPECT_EQ(!r.has_value(), *unread != '\0');
        if (*unread != '\0') {
            EXPECT_EQ(zyml::err_zyml.message, std::string("Set_SpaceGroup_DBase@GSPACEGROUPS: the setting \"") + unread +
                                                  "\" is not applied to a superspace group: write its four axes, as in "
                                                  "a2,-a1,a3,a4;0,0,1/2,0");
        }
    }
}

// A superspace setting that is no setting at all (coordinate letters, a time item) or whose blank
// would join a letter and a number is refused with the setting reader's message, before its axes
// are counted: the message names what is wrong with it, not the missing fourth axis.
TEST(RequestLine, SuperspaceTextsThatAreNoSettingAreNamedFirst) {
    const std::string tag = "Get_Mat_From_Symb_Int@SPACEG: ";
    const std::string no_setting =
        " is no setting: a setting gives the new basis in the letters a, b, c (a1, a2, ... in superspace) and the "
        "origin after \";\"";
    const std::pair<const char*, std::string> cases[] = {
        {"3 :: x2,-x1,x3,x4 sup", tag + "\"x2,-x1,x3,x4\"" + no_setting},
        {"3 :: y,z,x,t;0,0,0,0 sup", tag + "\"y,z,x,t;0,0,0,0\"" + no_setting},
        {"3 :: a1,a2,a3,a4,-1;0,0,0,0 sup", tag + "\"a1,a2,a3,a4,-1;0,0,0,0\"" + no_setting},
        {"3 :: a2,-a 1,a3,a4;0,0,1/2,0 sup",
         tag + "the blank in column 6 of \"a2,-a 1,a3,a4;0,0,1/2,0\" would join \"a\" and \"1\" into \"a1\": remove it "
               "if \"a1\" is meant, or separate them with a comma"},
    };
    for (const auto& [line, message] : cases) {
        SCOPED_TRACE(line);
        zyml::clear_error();
        EXPECT_FALSE(parse_request_line(line).has_value());
        EXPECT_EQ(zyml::err_zyml.message, message);
    }
}

TEST(RequestLine, LongLinesAreReadWhole) {
    std::string gen = "x,y,z";
    for (int i = 0; i < 600; ++i) gen += ";x,y,z";
    const std::string line = gen + " :: a,b,c;0,0,1/2";
    const auto r = parse_request_line(line);
    ASSERT_TRUE(r.has_value()) << zyml::err_zyml.message;
    EXPECT_EQ(r->group_text, gen);
    EXPECT_EQ(r->setting, "a,b,c;0,0,1/2");
    EXPECT_EQ(r->mode, "");
}

TEST(RequestLine, BlankLines) {
    EXPECT_TRUE(zyml::kestrum::blank_line(""));
    EXPECT_TRUE(zyml::kestrum::blank_line("    "));
    EXPECT_FALSE(zyml::kestrum::blank_line("  1"));
    EXPECT_FALSE(zyml::kestrum::blank_line("trn_to"));
    EXPECT_TRUE(zyml::kestrum::blank_line("\t"));
    EXPECT_TRUE(zyml::kestrum::blank_line(" \t \t"));
    EXPECT_FALSE(zyml::kestrum::blank_line("\t1"));
}

}  // namespace
