// The request dispatch and the program's change of setting.
#include "driver_test_util.hpp"

#include <set>

#include <zymbrel/groups/generators.hpp>
#include <zymbrel/groups/symbols.hpp>
#include <zymbrel/requests/spacegroup_request.hpp>

namespace {

using zyml::spg_type;
using namespace zyml::kestrum;
using drvtest::captured;

std::unique_ptr<spg_type> built(std::string_view text, std::optional<std::string_view> setting = std::nullopt,
                                bool inverse = false, std::string* printed = nullptr) {
    std::unique_ptr<spg_type> g;
    to_std = inverse;
    const std::string out = captured([&] { set_qolt(text, g, "GEN", setting); });
    to_std = false;
    if (printed) *printed = out;
    return g;
}

// The operators of a group as a set of symbols in the "xyz" notation with their time items.
std::set<std::string> ops_of(const spg_type& g) {
    std::set<std::string> s;
    for (const auto& op : g.op) s.insert(zyml::get_symb_from_rational_mat(op.mat, "xyz", op.time_inv));
    return s;
}

TEST(SetQolt, TextRoadWithSetting) {
    std::string printed;
    auto g = built("123", "a,-c,b;1/2,0,0", false, &printed);
    ASSERT_EQ(zyml::err_zyml.error_code, 0) << zyml::err_zyml.message;
    ASSERT_TRUE(g);
    EXPECT_EQ(g->multip, 16);
    EXPECT_EQ(g->setting_text, "a,-c,b;1/2,0,0");
    EXPECT_EQ(g->from_standard, "a,-c,b;1/2,0,0");
    EXPECT_EQ(g->to_standard, "a,c,-b;-1/2,0,0");
    EXPECT_EQ(g->to_standard_ssg, g->to_standard);
    EXPECT_EQ(g->symb_op[1], "-x,y,-z,+1");
    EXPECT_EQ(printed, "");
}

TEST(SetQolt, TrnToInvertsTheSetting) {
    // A pure origin shift typed with trn_to is applied as the opposite shift.
    auto shifted = built("Pnma", "a,b,c;1/4,0,0", true);
    auto direct = built("Pnma", "a,b,c;-1/4,0,0", false);
    ASSERT_TRUE(shifted && direct);
    EXPECT_EQ(ops_of(*shifted), ops_of(*direct));
    EXPECT_EQ(shifted->setting_text, "a,b,c;-1/4,0,0");
    // Without a setting trn_to changes nothing.
    auto plain = built("Pnma", std::nullopt, true);
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->setting_text.find_first_not_of(' '), std::string::npos);
}

TEST(SetQolt, FailedSettingPrintsTwoLines) {
    std::string printed;
    auto g = built("Pnma", "-a,b,c;0,0,0", false, &printed);
    EXPECT_EQ(zyml::err_zyml.error_code, 1);
    EXPECT_EQ(zyml::err_zyml.message, "The determinant of the transformation matrix should be positive");
    EXPECT_EQ(printed,
              " => The determinant of the transformation matrix should be positive\n => Provided setting not applied!\n");
    built("Pnma", "a+b,a+b,c;0,0,0", false, &printed);
    EXPECT_EQ(zyml::err_zyml.error_code, 1);
    EXPECT_NE(printed.find(" => Provided setting not applied!\n"), std::string::npos);
    // A singular basis that leaves out a letter gets the same message as any singular basis, typed
    // or inverted with trn_to.
    const std::string singular = "Get_Mat_From_Symb_Int@SPACEG: The matrix of the operator is singular! -> det=0";
    for (const bool inverse : {false, true})
        for (const char* setting : {"0a,b,c;0,0,0", "a,a,c;0,0,0", "c,b,b;0,0,0"}) {
            SCOPED_TRACE(setting);
            built("123", setting, inverse, &printed);
            EXPECT_EQ(zyml::err_zyml.error_code, 1);
            EXPECT_EQ(zyml::err_zyml.message.rfind(singular, 0), 0u) << zyml::err_zyml.message;
            EXPECT_NE(printed.find(" => " + singular), std::string::npos) << printed;
        }
}

// A setting whose axes are no lattice translations of the group, typed or inverted with trn_to:
// the two lines, the message naming the setting applied, and the group as it was built.
TEST(SetQolt, SettingOffTheLatticeLeavesTheGroup) {
    struct refused_case {
        const char* text;
        const char* setting;
        bool inverse;
        const char* applied;
    };
    const refused_case cases[] = {
        {"14", "a,b/2,c;0,0,0", false, "a,b/2,c;0,0,0"},
        {"167", "a/3,b/3,c/3;0,0,0", false, "a/3,b/3,c/3;0,0,0"},
        {"-x,y+1/2,-z;-x,-y,-z", "a,b/2,c;0,0,0", false, "a,b/2,c;0,0,0"},
        {"62", "2a,b,c;0,0,0", true, "a/2,b,c;0,0,0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " :: " + c.setting);
        const auto plain = built(c.text);
        ASSERT_TRUE(plain);
        std::string printed;
        const auto g = built(c.text, c.setting, c.inverse, &printed);
        const std::string message = std::string("Change_Setting_SpaceG@SPACEG: the axes of the setting ") + c.applied +
                                    " are not all lattice translations of the group";
        EXPECT_EQ(zyml::err_zyml.error_code, 1);
        EXPECT_EQ(zyml::err_zyml.message, message);
        EXPECT_EQ(printed, " => " + message + "\n => Provided setting not applied!\n");
        ASSERT_TRUE(g);
        EXPECT_EQ(g->symb_op, plain->symb_op);
        EXPECT_EQ(ops_of(*g), ops_of(*plain));
    }
}

TEST(SetQolt, FailedBuildSkipsTheSetting) {
    std::string printed;
    auto g = built("Q 9 9", "a,b,c;1/2,0,0", false, &printed);
    EXPECT_EQ(zyml::err_zyml.error_code, 1);
    EXPECT_EQ(printed.find("Provided setting not applied"), std::string::npos);
    built("", "a,b,c;1/2,0,0", false, &printed);
    EXPECT_EQ(zyml::err_zyml.error_code, 1);
    EXPECT_EQ(printed.find("Provided setting not applied"), std::string::npos);
}

TEST(SetQolt, AnyOtherModeTakesTheTextRoad) {
    for (std::string_view mode : {"GEN", " ", "shubn", "SHUB", ""}) {
        std::unique_ptr<spg_type> g;
        captured([&] { set_qolt("62", g, mode); });
        EXPECT_EQ(zyml::err_zyml.error_code, 0) << mode;
        ASSERT_TRUE(g) << mode;
        EXPECT_EQ(g->multip, 8);
    }
}

TEST(ChangeSetSpaceg, OriginShiftRecomputesCentreAndGenerators) {
    // P-1 moved by 1/4,1/4,1/4: the centre is no longer at the origin, and the generators are
    // those of the group in its new setting.
    auto g = built("2", "a,b,c;1/4,1/4,1/4");
    ASSERT_EQ(zyml::err_zyml.error_code, 0) << zyml::err_zyml.message;
    ASSERT_TRUE(g);
    EXPECT_EQ(g->multip, 2);
    EXPECT_EQ(g->symb_op[1], "-x+1/2,-y+1/2,-z+1/2,+1");
    EXPECT_EQ(g->centred, 0);
    ASSERT_EQ(g->centre_coord.size(), 3u);
    for (const auto& c : g->centre_coord) EXPECT_TRUE(c == zyml::make_rational(1, 4)) << zyml::rational_string(c);
    EXPECT_EQ(g->centre_of_symmetry.find("origin"), std::string::npos) << g->centre_of_symmetry;
    EXPECT_NE(g->generators_list.find("-x+1/2,-y+1/2,-z+1/2"), std::string::npos) << g->generators_list;
    // The generator list builds the same group.
    spg_type again;
    zyml::spaceg_constructor_str(g->generators_list, again);
    ASSERT_EQ(zyml::err_zyml.error_code, 0) << zyml::err_zyml.message;
    EXPECT_EQ(ops_of(again), ops_of(*g));
}

TEST(ChangeSetSpaceg, CellsLargerAndSmaller) {
    // Doubled cell of a primitive group: one centring (1/2,0,0), twice the operators.
    auto doubled = built("Pnma", "2a,b,c;0,0,0");
    ASSERT_TRUE(doubled);
    EXPECT_EQ(doubled->multip, 16);
    EXPECT_EQ(doubled->num_centrings, 1);
    // The primitive cell of an F-centred group: a quarter of the operators, no centring.
    auto prim = built("225", "b/2+c/2,a/2+c/2,a/2+b/2;0,0,0");
    ASSERT_EQ(zyml::err_zyml.error_code, 0) << zyml::err_zyml.message;
    ASSERT_TRUE(prim);
    EXPECT_EQ(prim->multip, 48);
    EXPECT_EQ(prim->num_centrings, 0);
}

TEST(ChangeSetSpaceg, NonIntegralRotationsAreRefused) {
    // The fourfold axis of P4 does not keep a cell doubled along a only.
    std::string printed;
    auto g = built("75", "2a,b,c;0,0,0", false, &printed);
    EXPECT_EQ(zyml::err_zyml.error_code, 1);
    EXPECT_FALSE(zyml::err_zyml.message.empty());
    EXPECT_NE(printed.find(" => Provided setting not applied!"), std::string::npos);
    // The group left as it was built.
    ASSERT_TRUE(g);
    EXPECT_EQ(g->multip, 4);
}

TEST(ChangeSetSpaceg, GreyGroupKeepsItsTimeReversedHalf) {
    auto g = built("x,y,z,-1;-x,-y,z,+1", "a,b,2c;0,0,0");
    ASSERT_EQ(zyml::err_zyml.error_code, 0) << zyml::err_zyml.message;
    ASSERT_TRUE(g);
    EXPECT_EQ(g->mag_type, 2);
    EXPECT_EQ(g->multip, 8);
    int reversed = 0;
    for (const auto& op : g->op) reversed += op.time_inv == -1;
    EXPECT_EQ(reversed, 4);
}

TEST(ChangeSetSpaceg, NotationArgument) {
    auto g = built("Pnma");
    ASSERT_TRUE(g);
    change_set_spaceg("a,b,c;0,0,1/2", *g, "abc");
    ASSERT_EQ(zyml::err_zyml.error_code, 0) << zyml::err_zyml.message;
    EXPECT_EQ(g->from_standard, "a,b,c;0,0,1/2");
    EXPECT_EQ(g->to_standard, "a,b,c;0,0,-1/2");
}

}  // namespace
