// The one-line request parser: keywords, "::", the database words, trn_to, the setting switch,
// failures on the generator road, and the two wrappers.
#include "dbrequest_test_util.hpp"

#include <zymbrel/groups/report.hpp>
#include <zymbrel/requests/change_setting.hpp>
#include <zymbrel/requests/spacegroup_request.hpp>

using namespace zyml;
using namespace dbreq;
using reqtest::op_set;

namespace {

const std::string mag = magnetic_dir();
const std::string ssg = superspace_dir();

// A group built from a request text by set_spacegroup_gen, optionally moved to a setting.
outcome gen(std::string_view text, std::optional<std::string_view> setting = std::nullopt) {
    outcome o;
    testing::internal::CaptureStdout();
    set_spacegroup_gen(text, o.g);
    if (setting && err_zyml.error_code == 0) change_setting_spaceg(*setting, *o.g);
    return finish(std::move(o));
}

void expect_same(const outcome& a, const outcome& b, const std::string& what) {
    EXPECT_EQ(a.code, b.code) << what;
    EXPECT_EQ(a.message, b.message) << what;
    ASSERT_EQ(a.g == nullptr, b.g == nullptr) << what;
    if (!a.g) return;
    EXPECT_EQ(a.g->multip, b.g->multip) << what;
    EXPECT_EQ(a.g->symb_op, b.g->symb_op) << what;
    EXPECT_EQ(op_set(*a.g), op_set(*b.g)) << what;
    EXPECT_EQ(a.g->setting_text, b.g->setting_text) << what;
}

}  // namespace

TEST(RequestLine, MagneticDatabaseRequests) {
    const outcome expected = magnetic("Pn'ma", {.setting = "-c,b,a;0,0,0"});
    ASSERT_EQ(expected.code, 0) << expected.message;
    for (const char* text : sample({"Shub   Pn'ma :: -c,b,a;0,0,0 shub", "Pn'ma  :: -c,b,a;0,0,0     shub",
                                    "SHUB Pn'ma  :: -c,b,a;0,0,0", "shub Pn'ma  :: -c,b,a;0,0,0"})) {
        const outcome o = line(text, true, mag);
        ASSERT_EQ(o.code, 0) << text << ": " << o.message;
        expect_same(o, expected, text);
        EXPECT_EQ(o.g->to_standard, expected.g->to_standard) << text;  // trn_to absent
        EXPECT_EQ(o.out, "");
    }
    // Without the setting switch the same lines give the group in its standard setting.
    const outcome standard = magnetic("Pn'ma");
    for (const char* text : sample({"SHUB Pn'ma  :: -c,b,a;0,0,0", "Pn'ma  :: -c,b,a;0,0,0     shub"})) {
        const outcome o = line(text, false, mag);
        ASSERT_EQ(o.code, 0) << o.message;
        expect_same(o, standard, text);
        EXPECT_TRUE(o.g->standard_setting);
    }
    // trn_to: the setting is the way back to the standard.
    const outcome back = line("Pn'ma  :: -c/2,b,a/2;0,0,0 shub trn_to", true, mag);
    ASSERT_EQ(back.code, 0) << back.message;
    EXPECT_EQ(back.g->to_standard, "-c/2,b,a/2;0,0,0");
    expect_same(back, magnetic("Pn'ma", {.setting = "-c/2,b,a/2;0,0,0", .trn_to = true}), "trn_to");
    EXPECT_EQ(back.g->multip, 32);
    // A number and a blank setting.
    const outcome number = line("1236   :: a,b,c;0,0,0      shub", true, mag);
    ASSERT_EQ(number.code, 0) << number.message;
    EXPECT_EQ(number.g->shub_number, 1236);
    const outcome blank = line("1236 ::    shub", true, mag);
    ASSERT_EQ(blank.code, 0) << blank.message;
    EXPECT_TRUE(blank.g->standard_setting);
    EXPECT_EQ(blank.g->setting_text, "a,b,c;0,0,0");
}

TEST(RequestLine, SuperspaceDatabaseRequests) {
    const outcome moved = superspace("3", {.setting = "a2,-a1,a3,a4;0,0,1/2,0"});
    ASSERT_EQ(moved.code, 0) << moved.message;
    for (const char* text : {"3    :: a2,-a1,a3,a4;0,0,1/2,0  sup", "SSG 3 :: a2,-a1,a3,a4;0,0,1/2,0",
                             "sspg 3 :: a2,-a1,a3,a4;0,0,1/2,0", "Super 3 :: a2,-a1,a3,a4;0,0,1/2,0 sup"}) {
        const outcome o = line(text, true, ssg);
        ASSERT_EQ(o.code, 0) << text << ": " << o.message;
        expect_same(o, moved, text);
        EXPECT_NE(dynamic_cast<superspacegroup_type*>(o.g.get()), nullptr);
    }
    // Neither "a1" nor "d" in the line: no setting is read, and one typed is refused, not ignored.
    const outcome standard = superspace("3");
    for (const char* text : {"3  :: sup", "Cmmm(00g)s00 :: sup"}) {
        const outcome o = line(text, true, ssg);
        ASSERT_EQ(o.code, 0) << text << ": " << o.message;
        expect_same(o, standard, text);
    }
    const std::pair<const char*, const char*> unread[] = {
        {"3 :: b,-c,a,e;0,0,0,0 sup", "b,-c,a,e;0,0,0,0"}, {"3 :: b,-a,c;0,0,0 sup", "b,-a,c;0,0,0"},
        {"3 :: b,a,c;1/2,0,0 sup", "b,a,c;1/2,0,0"},
        {"SSG 3 :: b,-a,c;0,0,0", "b,-a,c;0,0,0"},         {"3 :: b,-a,c;0,0,0 sup trn_to", "b,-a,c;0,0,0"},
        // a "d" or "a1" in the label does not make a setting of three axes read
        {"Fdd2(00g)0s0 :: b,-a,c;0,0,0 sup", "b,-a,c;0,0,0"}, {"Pa1 :: b,a,c;0,0,0 sup", "b,a,c;0,0,0"},
    };
    for (const auto& [text, setting] : unread) {
        SCOPED_TRACE(text);
        const outcome o = line(text, true, ssg);
        EXPECT_EQ(o.code, 1);
        EXPECT_EQ(o.g, nullptr);
        EXPECT_EQ(o.message, std::string("Set_SpaceGroup_DBase@GSPACEGROUPS: the setting \"") + setting +
                                 "\" is not applied to a superspace group: write its four axes, as in "
                                 "a2,-a1,a3,a4;0,0,1/2,0");
    }
    // Four axes are read in either form.
    for (const char* text : {"3 :: a2,-a1,a3,a4;0,0,0,0 sup", "3 :: b,-a,c,d;0,0,0,0 sup"}) {
        const outcome o = line(text, true, ssg);
        ASSERT_EQ(o.code, 0) << text << ": " << o.message;
        EXPECT_NE(dynamic_cast<superspacegroup_type*>(o.g.get()), nullptr);
    }
    // A "d" after the keyword is no setting: it would be lost, so the line is refused.
    const outcome d_after = line("3 :: sup d", true, ssg);
    EXPECT_EQ(d_after.code, 1);
    EXPECT_EQ(d_after.g, nullptr);
    // trn_to.
    const outcome back = line("3 :: a2,-a1,a3,a4;0,0,1/2,0 sup trn_to", true, ssg);
    ASSERT_EQ(back.code, 0) << back.message;
    expect_same(back, superspace("3", {.setting = "a2,-a1,a3,a4;0,0,1/2,0", .trn_to = true}), "trn_to");
    // Without the setting switch.
    expect_same(line("3 :: a2,-a1,a3,a4;0,0,1/2,0 sup", false, ssg), standard, "no switch");
}

TEST(RequestLine, GeneratorAndSymbolRoad) {
    // A keyword without "::" only adds its word: the generator road gets "1236  shub".
    expect_same(line("SHUB 1236", true), gen("1236  shub"), "SHUB 1236");
    // That group text names no space group; the message gives the way to request the entry.
    const outcome entry = line("SHUB 541", true);
    EXPECT_EQ(entry.code, 1);
    EXPECT_EQ(entry.message, "Set_SpaceGroup@GSPACEGROUPS: no space group has the number 541: space groups are "
                             "numbered 1 to 230; the magnetic group 541 of the database is requested as \"541 :: shub\"");
    // A setting after "::" moves the group; without the switch it is only cut off.
    const outcome moved = line("123    :: a,-c,b;1/2,0,0", true);
    ASSERT_EQ(moved.code, 0) << moved.message;
    expect_same(moved, gen("123", "a,-c,b;1/2,0,0"), "123 moved");
    expect_same(line("123    :: a,-c,b;1/2,0,0", false), gen("123"), "123 not moved");
    expect_same(line("123 ::", true), gen("123"), "empty setting");
    // trn_to: the inverse is applied, and the word is not part of the setting.
    const std::string inverse = inverse_setting("a,-c,b;1/2,0,0", 4);
    expect_same(line("123 :: a,-c,b;1/2,0,0 trn_to", true), gen("123", inverse), "trn_to");
    // No keyword: "UNI" and a line that begins with a blank.
    expect_same(line("UNI Pnna.1'_a[Pncm] :: -c,b,a;0,0,0", true), gen("UNI Pnna.1'_a[Pncm]", "-c,b,a;0,0,0"), "UNI");
    // Symbol keywords only remove themselves.
    for (const char* text : {"HALL -P 2ac 2n", "hall -P 2ac 2n", "SPGR -P 2ac 2n", "Gen -P 2ac 2n", "list -P 2ac 2n"})
        expect_same(line(text, true), gen("-P 2ac 2n"), text);
    expect_same(line("GENERATORS x,y,-z;-x,y,z", true), gen("x,y,-z;-x,y,z"), "GENERATORS");
    expect_same(line(" HALL -P 2ac 2n", true), gen(" HALL -P 2ac 2n"), "leading blank");
}

// The one-line request reads every word as the program's request line does: a tab is a blank
// wherever it stands, a leading keyword works with "trn_to" after the setting, and words that
// would be lost are refused with the program's message, before anything is built or printed.
TEST(RequestLine, EveryWordIsRead) {
    const std::pair<const char*, const char*> same[] = {
        {"Pn'ma\t::\t-c,b,a;0,0,0\tshub\t", "Pn'ma :: -c,b,a;0,0,0 shub"},
        {"SHUB\tPn'ma :: -c,b,a;0,0,0", "Pn'ma :: -c,b,a;0,0,0 shub"},
        {"SHUB Pn'ma :: -c/2,b,a/2;0,0,0 trn_to", "Pn'ma :: -c/2,b,a/2;0,0,0 shub trn_to"},
        {"shub Pn'ma :: -c/2,b,a/2;0,0,0   trn_to  ", "Pn'ma :: -c/2,b,a/2;0,0,0 shub trn_to"},
        {"123 :: a,-c,b;1/2,0,0\t", "123 :: a,-c,b;1/2,0,0"},
        {"123\t::\ta,-c,b;1/2,0,0\ttrn_to", "123 :: a,-c,b;1/2,0,0 trn_to"},
        {"1236\t::\tshub", "1236 :: shub"},
        {"\t1236 :: shub", "1236 :: shub"},
        {"HALL\t-P 2ac 2n", "-P 2ac 2n"},
        {"SSG\t3 :: a2,-a1,a3,a4;0,0,1/2,0 trn_to", "3 :: a2,-a1,a3,a4;0,0,1/2,0 sup trn_to"},
    };
    for (const auto& [tabs, blanks] : same) {
        const outcome a = line(tabs, true, std::string_view(tabs).find("SSG") == 0 ? ssg : mag);
        const outcome b = line(blanks, true, std::string_view(tabs).find("SSG") == 0 ? ssg : mag);
        ASSERT_EQ(b.code, 0) << blanks << ": " << b.message;
        expect_same(a, b, tabs);
        EXPECT_EQ(a.out, b.out) << tabs;
        EXPECT_EQ(a.g->to_standard, b.g->to_standard) << tabs;
    }
    const std::pair<const char*, const char*> refused[] = {
        {"541 :: shub -c,b,a;0,0,0", "\"-c,b,a;0,0,0\" after \"shub\" would be lost"},
        {"62 trn_to :: -c,b,a;0,0,0", "\":: -c,b,a;0,0,0\" after \"trn_to\" would be lost"},
        {"62 :: trn_to -c,b,a;0,0,0", "\"-c,b,a;0,0,0\" after \"trn_to\" would be lost"},
        {"541 :: a,b,c;0,0,0 shub :: -c,b,a;0,0,0", "\"-c,b,a;0,0,0\" after a second \"::\" would be lost"},
        {"2 :: sup a2,-a1,a3,a4;0,0,1/2,0", "\"a2,-a1,a3,a4;0,0,1/2...\" after \"sup\" would be lost"},
        {"SHUB 541 :: shub -c,b,a;0,0,0", "\"-c,b,a;0,0,0\" after \"shub\" would be lost"},
        {"SHUB 541 :: -c,b,a;0,0,0 trn_to foo", "\"foo\" after \"trn_to\" would be lost"},
        {"x,-y,z;-x,y,-z trn_to", nullptr},  // nothing lost: no setting to invert
        {"x,-y,z;-x,y,-z trn_to a,b,2c;0,0,0", "\"a,b,2c;0,0,0\" after \"trn_to\" would be lost"},
        {"Pnma\x1b :: a,b,c;0,0,0", "the control byte \\x1b stands in column 5"},
    };
    for (const auto& [text, message] : refused) {
        SCOPED_TRACE(text);
        const outcome o = line(text, true, std::string_view(text).find("sup") != std::string_view::npos ? ssg : mag);
        if (message == nullptr) {
            EXPECT_EQ(o.code, 0) << o.message;
            continue;
        }
        EXPECT_EQ(o.code, 1);
        EXPECT_EQ(o.g, nullptr);
        EXPECT_EQ(o.out, "");
        EXPECT_EQ(o.message.rfind(std::string("Request not read: ") + message, 0), 0u) << o.message;
    }
}

// The refusals of the one-line request speak of the line as the caller typed it: the column of a
// control byte counts the leading keyword too, a leading keyword is named as typed and kept in
// front of the suggestion (without the word it stands for), and two database keywords, or two
// settings, leave no suggestion at all.
TEST(RequestLine, RefusalsNameTheLineAsTyped) {
    const std::pair<const char*, const char*> cases[] = {
        {"SHUB Pn'ma :: -c,b,a;0,0,0\x1b", "the control byte \\x1b stands in column 27 of the request; only blanks and "
                                           "tabs may stand between its words"},
        {"HALL P 3 2 1\x1b", "the control byte \\x1b stands in column 13 of the request; only blanks and tabs may "
                             "stand between its words"},
        {"SHUB Pn'ma trn_to :: -c,b,a;0,0,0",
         "\":: -c,b,a;0,0,0\" after \"trn_to\" would be lost, as \"trn_to\" ends the request; write "
         "\"SHUB Pn'ma :: -c,b,a;0,0,0 trn_to\""},
        {"SHUB Pn'ma :: -c,b,a;0,0,0 sup",
         "\"SHUB\" asks for the magnetic database and \"sup\" for the superspace database, and a request reads one "
         "database"},
        {"ssg 3 :: a2,-a1,a3,a4;0,0,1/2,0 shub",
         "\"ssg\" asks for the superspace database and \"shub\" for the magnetic database, and a request reads one "
         "database"},
        {"SHUB 541 :: shub -c,b,a;0,0,0",
         "\"-c,b,a;0,0,0\" after \"shub\" would be lost, as only \"trn_to\" may follow it; write "
         "\"SHUB 541 :: -c,b,a;0,0,0 shub\""},
        {"Shub 541 trn_to ::", "\"::\" after \"trn_to\" would be lost, as \"trn_to\" ends the request; write "
                               "\"Shub 541 :: trn_to\""},
        {"SHUB 541 :: -c,b,a;0,0,0 trn_to foo", "\"foo\" after \"trn_to\" would be lost, as \"trn_to\" ends the request"},
        {"HALL trn_to -P 2ac 2n", "\"-P 2ac 2n\" after \"trn_to\" would be lost, as \"trn_to\" ends the request; write "
                                  "\"HALL -P 2ac 2n trn_to\""},
        {"SHUB Pn'ma sup :: -c,b,a;0,0,0",
         "the setting \"-c,b,a;0,0,0\" would be lost, as \"sup\" stands before \"::\""},
    };
    for (const auto& [text, message] : cases) {
        SCOPED_TRACE(text);
        const outcome o = line(text, true, mag);
        EXPECT_EQ(o.code, 1);
        EXPECT_EQ(o.g, nullptr);
        EXPECT_EQ(o.out, "");
        EXPECT_EQ(o.message, std::string("Request not read: ") + message);
    }
}

// A leading blank or tab is no part of a number or a symbol of a database: the database road
// takes the group text left-adjusted, on the one-line request after its keyword step. A line that
// begins with a blank still has no keyword. "UNI" before or after a unified symbol is read on the
// magnetic database road as on the road of request texts.
TEST(RequestLine, DatabaseRoadReadsTheSymbolAsTyped) {
    const std::pair<const char*, const char*> same[] = {
        {" Pn'ma :: -c,b,a;0,0,0 shub", "Pn'ma :: -c,b,a;0,0,0 shub"},
        {"\tPnma :: shub", "Pnma :: shub"},
        {" 541 :: shub", "541 :: shub"},
        {"SHUB \t Pn'ma :: -c/2,b,a/2;0,0,0 trn_to", "Pn'ma :: -c/2,b,a/2;0,0,0 shub trn_to"},
        {"UNI Pnna.1'_a[Pncm] :: shub", "Pnna.1'_a[Pncm] :: shub"},
        {" UNI  Pnna.1'_a[Pncm] :: -c,b,a;0,0,0 shub", "Pnna.1'_a[Pncm] :: -c,b,a;0,0,0 shub"},
        {"Pnna.1'_a[Pncm] UNI :: shub", "Pnna.1'_a[Pncm] :: shub"},
        {"\tCmmm(00g)s00 :: sup", "Cmmm(00g)s00 :: sup"},
        {"SSG  \t3 :: a2,-a1,a3,a4;0,0,1/2,0", "3 :: a2,-a1,a3,a4;0,0,1/2,0 sup"},
    };
    for (const auto& [typed, plain] : same) {
        SCOPED_TRACE(typed);
        const std::string_view dir = std::string_view(plain).find("sup") != std::string_view::npos ? ssg : mag;
        const outcome a = line(typed, true, dir);
        const outcome b = line(plain, true, dir);
        ASSERT_EQ(b.code, 0) << b.message;
        ASSERT_EQ(a.code, 0) << a.message;
        expect_same(a, b, typed);
        EXPECT_EQ(a.g->init_label, b.g->init_label);
        EXPECT_EQ(a.g->bns_symbol, b.g->bns_symbol);
    }
    // A text marked "UNI" that is no unified symbol is refused as such, not read as another label.
    const outcome not_unified = line("UNI Pnma.X :: shub", true, mag);
    EXPECT_EQ(not_unified.code, 1);
    EXPECT_EQ(not_unified.message,
              "Set_SpaceGroup_DBase@GSPACEGROUPS: no magnetic space group has the unified symbol \"Pnma.X\"");
    // Called directly, the database builder compares the label exactly.
    const outcome direct = magnetic(" Pn'ma");
    EXPECT_EQ(direct.code, 1);
    EXPECT_NE(direct.message.find("is illegal"), std::string::npos) << direct.message;
}

// A setting or operator whose blank would join two numbers (or a letter and a number) is refused
// on every road of the request line, never read as the joined number: the change of setting, its
// inverse with trn_to, the magnetic and the superspace database (the latter before any database
// is read), the generator road. Blanks elsewhere answer as the text without them.
TEST(RequestLine, BlanksThatWouldJoinNumbersAreRefused) {
    const std::string tag = "Get_Mat_From_Symb_Int@SPACEG: ";
    const std::string number = " into one number: remove it, or separate them with a comma";
    const std::string nowhere = "/nonexistent-zymbrel-database/";
    struct refused_line {
        const char* text;
        std::string path;
        std::string message;
    };
    const refused_line refused[] = {
        {"62 :: -c,b,a;1/4 0,0,0", mag, "the blank in column 11 of \"-c,b,a;1/4 0,0,0\" would join \"4\" and \"0\"" + number},
        {"2 :: a,b,c;1/2 0,0,0", mag, "the blank in column 10 of \"a,b,c;1/2 0,0,0\" would join \"2\" and \"0\"" + number},
        {"62 :: -c,b,a;0,0,0 1/4", mag, "the blank in column 13 of \"-c,b,a;0,0,0 1/4\" would join \"0\" and \"1\"" + number},
        {"62 :: -c,b,a;0,0,0 1/4 trn_to", mag,
         "the blank in column 13 of \"-c,b,a;0,0,0 1/4\" would join \"0\" and \"1\"" + number},
        {"Pn'ma :: a,b,c;0,0,0 1/4 shub", mag, "the blank in column 12 of \"a,b,c;0,0,0 1/4\" would join \"0\" and \"1\"" + number},
        {"Pn'ma :: a,b,c;0,0,0 1/4 shub trn_to", mag,
         "the blank in column 12 of \"a,b,c;0,0,0 1/4\" would join \"0\" and \"1\"" + number},
        {"UNI Pnna.1'_a[Pncm] :: 541 62 -c,b,a;0,0,0", mag,
         "the blank in column 4 of \"541 62 -c,b,a;0,0,0\" would join \"541\" and \"62\"" + number},
        {"x,-y,z,t;-x,y,z,t+1/2 :: a1,a2,a3,a 4;0,0,0,0", mag,
         "the blank in column 11 of \"a1,a2,a3,a 4;0,0,0,0\" would join \"a\" and \"4\" into \"a4\": remove it if "
         "\"a4\" is meant, or separate them with a comma"},
        {"3 :: a2,-a1,a3,a4;0,0,1/2 0 sup", ssg,
         "the blank in column 21 of \"a2,-a1,a3,a4;0,0,1/2 0\" would join \"2\" and \"0\"" + number},
        {"3 :: a2,-a1,a3,a4;0,0,1/2 0 sup", nowhere,
         "the blank in column 21 of \"a2,-a1,a3,a4;0,0,1/2 0\" would join \"2\" and \"0\"" + number},
        {"3 :: a,b,c,d;0,0,0 1/2,0 sup trn_to", nowhere,
         "the blank in column 14 of \"a,b,c,d;0,0,0 1/2,0\" would join \"0\" and \"1\"" + number},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.text);
        const outcome o = line(r.text, true, r.path);
        EXPECT_EQ(o.code, 1);
        EXPECT_EQ(o.message, tag + r.message);
        EXPECT_EQ(o.out, "");
    }
    // The generator road prints the failure of the build.
    const outcome glide = line("x+1/2 4,-y,z", true);
    EXPECT_EQ(glide.code, 1);
    const std::string glide_message = tag + "the blank in column 6 of \"x+1/2 4,-y,z\" would join \"2\" and \"4\"" + number;
    EXPECT_EQ(glide.message, glide_message);
    EXPECT_EQ(glide.out, " ERROR: " + glide_message + "\n");
    EXPECT_EQ(glide.g, nullptr);

    // Blanks next to a sign, a comma, a ";" or a "/" and between a number and its letter.
    const std::pair<const char*, const char*> same[] = {
        {"62 :: - c, b, a; 0, 0, 0", "62 :: -c,b,a;0,0,0"},
        {"-x,-y,z+1/ 2", "-x,-y,z+1/2"},
        {"-P 2ac 2n :: c,a,b;0,0,1 /4", "-P 2ac 2n :: c,a,b;0,0,1/4"},
        {"62 :: 2 a,-c,b;1/2,0,0", "62 :: 2a,-c,b;1/2,0,0"},
        {"x, -y, z", "x,-y,z"},
        {"62 :: - c, b, a; 1/ 2, 0, 0 trn_to", "62 :: -c,b,a;1/2,0,0 trn_to"},
        {"Pn'ma :: - c, b, a; 0, 0, 1 / 4 shub", "Pn'ma :: -c,b,a;0,0,1/4 shub"},
    };
    for (const auto& [spaced, packed] : same) {
        SCOPED_TRACE(spaced);
        const outcome a = line(spaced, true, mag);
        const outcome b = line(packed, true, mag);
        ASSERT_EQ(b.code, 0) << b.message;
        EXPECT_EQ(a.code, 0) << a.message;
        ASSERT_NE(a.g, nullptr);
        EXPECT_EQ(a.g->multip, b.g->multip);
        EXPECT_EQ(a.g->symb_op, b.g->symb_op);
        EXPECT_EQ(op_set(*a.g), op_set(*b.g));
        EXPECT_EQ(a.g->to_standard, b.g->to_standard);
        // The magnetic road records the setting as typed.
        std::string from_a = a.g->from_standard, from_b = b.g->from_standard;
        std::erase(from_a, ' ');
        std::erase(from_b, ' ');
        EXPECT_EQ(from_a, from_b);
    }
}

// A setting typed in the coordinate letters of an operator ("y,z,x" is the basis b,c,a to some
// and the matrix of the setting c,a,b to others) or with a time item is refused on every road of
// the request line, with a message that quotes it and says how a setting is written: the change
// of setting leaves the group built from the text as it was, and the database roads refuse it
// before their database is read. A text of basis letters without
// "b" is read as a setting, and refused as one.
TEST(RequestLine, TextsThatAreNoSettingAreRefused) {
    const std::string tag = "Get_Mat_From_Symb_Int@SPACEG: ";
    const std::string no_setting =
        " is no setting: a setting gives the new basis in the letters a, b, c (a1, a2, ... in superspace) and the "
        "origin after \";\"";
    const std::string nowhere = "/nonexistent-zymbrel-database/";
    struct refused_line {
        const char* text;
        const char* group;  // the group built from the text, left as it was; nullptr: a database road
        std::string path;
        std::string message;
    };
    const refused_line refused[] = {
        {"62 :: y,z,x", "62", mag, tag + "\"y,z,x\"" + no_setting},
        {"62 :: y,z,x trn_to", "62", mag, tag + "\"y,z,x\"" + no_setting},
        {"x,y,-z;x,-y,z :: y,z,x", "x,y,-z;x,-y,z", mag, tag + "\"y,z,x\"" + no_setting},
        {"Pn'ma :: y,z,x", "Pn'ma", mag, tag + "\"y,z,x\"" + no_setting},
        {"62 :: x,y,z,-1", "62", mag, tag + "\"x,y,z,-1\"" + no_setting},
        {"62 :: a,b,c,-1;0,0,0", "62", mag, tag + "\"a,b,c,-1;0,0,0\"" + no_setting},
        {"62 :: a,c,a", "62", mag, tag + "Error in a,b,c,..;0,0,... notation: a,c,a"},
        {"541 :: y,z,x shub", nullptr, mag, tag + "\"y,z,x\"" + no_setting},
        {"541 :: y,z,x,-1 shub", nullptr, mag, tag + "\"y,z,x,-1\"" + no_setting},
        {"SHUB Pn'ma :: y,z,x trn_to", nullptr, mag, tag + "\"y,z,x\"" + no_setting},
        {"3 :: y,z,x,t;0,0,0,0 sup", nullptr, ssg, tag + "\"y,z,x,t;0,0,0,0\"" + no_setting},
        {"3 :: y,z,x,t;0,0,0,0 sup", nullptr, nowhere, tag + "\"y,z,x,t;0,0,0,0\"" + no_setting},
        {"SSG 3 :: x1,x2,x3,x4,-1;0,0,0,0", nullptr, nowhere, tag + "\"x1,x2,x3,x4,-1;0,0,0,0\"" + no_setting},
        {"3 :: a1,a2,a3,a4,-1;0,0,0,0 sup trn_to", nullptr, nowhere, tag + "\"a1,a2,a3,a4,-1;0,0,0,0\"" + no_setting},
        // Without ";" the last basis item, a whole number, is the time item.
        {"221 :: a1,a2,a3,a4,-1 sup", nullptr, ssg, tag + "\"a1,a2,a3,a4,-1\"" + no_setting},
        {"221 :: b,-a,c,d,1 sup", nullptr, nowhere, tag + "\"b,-a,c,d,1\"" + no_setting},
        {"SSG 221 :: a1,a2,a3,a4,-1", nullptr, nowhere, tag + "\"a1,a2,a3,a4,-1\"" + no_setting},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.text);
        const outcome o = line(r.text, true, r.path);
        EXPECT_EQ(o.code, 1);
        EXPECT_EQ(reqtest::rtrim(o.message), r.message);
        EXPECT_EQ(o.out, "");
        if (r.group == nullptr) {
            // Nothing was read from the database: at most the record as initialised.
            if (o.g) {
                EXPECT_TRUE(o.g->op.empty());
                EXPECT_EQ(reqtest::rtrim(o.g->bns_symbol), "");
            }
            continue;
        }
        const outcome built = gen(r.group);
        ASSERT_NE(o.g, nullptr);
        ASSERT_EQ(built.code, 0) << built.message;
        EXPECT_EQ(o.g->symb_op, built.g->symb_op);
        EXPECT_EQ(o.g->setting_text, built.g->setting_text);
        EXPECT_EQ(o.g->from_standard, built.g->from_standard);
    }
}

// A line that ends in CR LF (a file saved on another system), or in a lone LF or CR, is read as
// the line without that end, on every road.
TEST(RequestLine, LineEndsAreNotPartOfTheRequest) {
    struct request {
        const char* text;
        bool database;
    };
    for (const request r : {request{"123    :: a,-c,b;1/2,0,0", false}, request{"Pnma", false},
                            request{"x,-y,z;-x,y,-z", false}, request{"123 :: a,-c,b;1/2,0,0 trn_to", false},
                            request{"Pn'ma  :: -c,b,a;0,0,0     shub", true}, request{"SHUB Pn'ma :: -c,b,a;0,0,0", true},
                            request{"123   ", false}}) {
        const outcome plain = line(r.text, true, mag);
        ASSERT_EQ(plain.code, 0) << r.text << ": " << plain.message;
        for (const char* end : {"\r\n", "\r", "\n"}) {
            const std::string text = std::string(r.text) + end;
            const outcome o = line(text, true, mag);
            expect_same(o, plain, r.text + std::string(" with its line end"));
            EXPECT_EQ(o.out, plain.out) << r.text;
            if (o.g && r.database) {
                EXPECT_EQ(o.g->bns_symbol, plain.g->bns_symbol) << r.text;
            }
        }
    }
}

TEST(RequestLine, FailedBuildIsPrintedAndNotMoved) {
    const outcome bad = line("Q 9 :: a,-c,b;1/2,0,0", true);
    EXPECT_EQ(bad.code, 1);
    const outcome alone = gen("Q 9");
    EXPECT_EQ(bad.message, alone.message);  // the build's failure, not the setting's outcome
    EXPECT_EQ(bad.out, " ERROR: " + reqtest::rtrim(alone.message) + "\n");
    EXPECT_EQ(bad.g, nullptr);
    const outcome blank = line(":: a,b,c;0,0,0", true);
    EXPECT_EQ(blank.code, 1);
    EXPECT_EQ(blank.out,
              " ERROR: Set_SpaceGroup@GSPACEGROUPS: Argument not valid to set Space Group!: len_trim(Str) <= 0 .and. n_gen <= 0\n");
    // A failure of the setting itself is not printed and stays in the record.
    const outcome wrong = line("123 :: -a,b,c;0,0,0", true);
    EXPECT_EQ(wrong.code, 1);
    EXPECT_EQ(wrong.message, "The determinant of the transformation matrix should be positive");
    EXPECT_EQ(wrong.out, "");
    // Database road: nothing printed.
    const outcome missing = line("1652 :: shub", true, mag);
    EXPECT_EQ(missing.code, 1);
    EXPECT_EQ(missing.out, "");
}

TEST(RequestLine, Wrappers) {
    std::unique_ptr<spg_type> g = std::make_unique<spg_type>();
    set_spacegroup_from_dbase(g, "Pn'ma", "SHUBN", "x1x2x3", "-c,b,a;0,0,0", false, std::nullopt, mag);
    ASSERT_EQ(err_zyml.error_code, 0) << err_zyml.message;
    const outcome direct = magnetic("Pn'ma", {.xyz_type = "x1x2x3", .setting = "-c,b,a;0,0,0"});
    EXPECT_EQ(g->symb_op, direct.g->symb_op);
    set_spacegroup_from_dbase(g, "2", "SUPER", std::nullopt, std::nullopt, true, std::nullopt, ssg);
    ASSERT_EQ(err_zyml.error_code, 0) << err_zyml.message;
    EXPECT_EQ(g->d, 5);
    EXPECT_TRUE(ssg_dbase_allocated);
    deallocate_ssg_dbase();

    set_spacegroup_from_generators(g, "123");
    ASSERT_EQ(err_zyml.error_code, 0) << err_zyml.message;
    EXPECT_EQ(g->spg_number, 123);
    EXPECT_FALSE(g->inv.has_value());
    set_spacegroup_from_generators(g, "123", true);
    ASSERT_TRUE(g->inv.has_value());
    EXPECT_EQ(*g->inv, get_inv_op(g->op));
    set_spacegroup_from_generators(g, "");
    EXPECT_EQ(err_zyml.error_code, 1);
    EXPECT_EQ(g, nullptr);
}
