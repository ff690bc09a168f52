// A change of setting whose new axes are not lattice translations of the group would count as a
// translation what is no operator of the group, and build another group: it is refused on every
// road, the group (or generator list) left as it was. Settings whose axes are lattice
// translations (whole cell vectors, or a cell vector plus a centring) move the group faithfully.
#include "dbrequest_test_util.hpp"

#include <zymbrel/requests/change_setting.hpp>
#include <zymbrel/requests/spacegroup_request.hpp>

using namespace zyml;
using reqtest::op_key;
using reqtest::op_set;
using reqtest::rtrim;

namespace {

std::string refusal(std::string_view setting) {
    return "Change_Setting_SpaceG@SPACEG: the axes of the setting " + std::string(setting) +
           " are not all lattice translations of the group";
}

// The group of a request text on the road of table numbers, symbols and generator lists.
std::unique_ptr<spg_type> requested(std::string_view text) {
    std::unique_ptr<spg_type> g;
    set_spacegroup_gen(text, g, std::nullopt, nullptr, std::nullopt, dbreq::magnetic_dir());
    return g;
}

// What a refused change must leave as it was.
struct record_view {
    std::vector<op_key> ops;
    std::vector<std::string> symbols;
    int multip, num_centrings, num_anti_translations, centred;
    std::string setting_text, to_standard_ssg, generators_list;
    bool operator==(const record_view&) const = default;
};

record_view view_of(const spg_type& g) {
    return {op_set(g), g.symb_op, g.multip, g.num_centrings, g.num_anti_translations,
            g.centred, g.setting_text, g.to_standard_ssg, g.generators_list};
}

// The operators of `moved` carried back by the setting S (S . M . S^-1) and combined with the
// centrings of `old`, modulo the old lattice.
std::set<op_key> carried_back(const spg_type& moved, const spg_type& old, std::string_view setting) {
    const int d = moved.d;
    const rational_matrix s = dbreq::setting_matrix(setting, d);
    const rational_matrix s_inv = rational_inverse_matrix(s);
    std::set<op_key> back;
    for (int k = 0; k < moved.multip; ++k) {
        symm_oper_type op = moved.op[static_cast<std::size_t>(k)];
        op.mat = rational_matmul_matmat(rational_matmul_matmat(s, op.mat), s_inv);
        back.insert(reqtest::key_of(op));
        for (int c = 1; c <= old.num_centrings; ++c) {
            symm_oper_type shifted = op;
            for (int r = 1; r < d; ++r) shifted.mat(r, d) = op.mat(r, d) + old.centrings(r, c);
            back.insert(reqtest::key_of(shifted));
        }
    }
    return back;
}

// `moved` is `old` in the setting: no operator repeated, as many operators as the volume of the
// new cell asks for, and carried back (with the old centrings) exactly the operators of `old`.
void expect_same_group(const spg_type& old, const spg_type& moved, std::string_view setting) {
    const auto moved_ops = op_set(moved);
    EXPECT_EQ(std::set<op_key>(moved_ops.begin(), moved_ops.end()).size(), static_cast<std::size_t>(moved.multip));
    const auto old_ops = op_set(old);
    EXPECT_TRUE(carried_back(moved, old, setting) == std::set<op_key>(old_ops.begin(), old_ops.end()));
    const rational_matrix s = dbreq::setting_matrix(setting, old.d);
    rational_matrix p(old.d - 1, old.d - 1);
    for (int i = 1; i < old.d; ++i)
        for (int j = 1; j < old.d; ++j) p(i, j) = s(i, j);
    EXPECT_TRUE(rational_eq(rational_multiply(rational_determ(p), assign_rational_int(old.multip)),
                            assign_rational_int(moved.multip)))
        << moved.multip << " operators from " << old.multip;
}

struct setting_case {
    const char* group;
    const char* setting;
};

}  // namespace

// Refused by the library's change of a group record: half or third cell vectors of primitive
// groups, vectors that are no centring of a centred group (a half edge of a C, R or F group, the
// body centre of an F group), an anti-translation of a magnetic group taken as an axis, and a
// superspace cell halved along its internal axis.
TEST(ChangeSettingLattice, AxesOffTheLatticeAreRefused) {
    const setting_case cases[] = {
        {"14", "a,b/2,c;0,0,0"},
        {"62", "a/2,b,c;0,0,0"},
        {"12", "a/2,b/2,c;0,0,0"},
        {"19", "a,b,c/2;0,0,0"},
        {"167", "a/3,b/3,c/3;0,0,0"},
        {"225", "-a/2+b/2+c/2,a/2-b/2+c/2,a/2+b/2-c/2;0,0,0"},
        {"15", "a/2,b,c;0,0,0"},
        {"148", "a/2,b,c;0,0,0"},
        {"1", "a/4,3b/2,c;0,0,0"},
        {"14", "a,b/2,c;1/4,0,0"},
        {"62", "b,a/2+c/2,-c;0,0,0"},
        {"-x,y+1/2,-z;-x,-y,-z", "a,b/2,c;0,0,0"},
        {"P_a2", "a/2,b,c;0,0,0"},
        {"x,y,z,+1;x+1/2,y,z,-1;-x,-y,z,+1", "a/2,b,c;0,0,0"},
        {"x,y,z,+1;x+1/2,y+1/2,z,-1;-x,-y,z,+1", "a/2+b/2,-a/2+b/2,c;0,0,0"},
        {"-x,-y,-z,-t,+1;x+1/2,y+1/2,z,t+1/2,+1", "a,b,c,d/2;0,0,0,0"},
        {"-x,-y,-z,-t,+1;x+1/2,y+1/2,z,t+1/2,+1", "a/2+b/2,b,c,d;0,0,0,0"},
    };
    for (const setting_case& c : cases) {
        SCOPED_TRACE(std::string(c.group) + " :: " + c.setting);
        const auto g = requested(c.group);
        ASSERT_EQ(err_zyml.error_code, 0) << err_zyml.message;
        ASSERT_TRUE(g);
        const record_view before = view_of(*g);
        change_setting_spaceg(c.setting, *g);
        EXPECT_EQ(err_zyml.error_code, 1);
        EXPECT_EQ(err_zyml.message, refusal(c.setting));
        EXPECT_TRUE(view_of(*g) == before);
    }
}

// Kept: centring vectors and whole cell vectors as axes, primitive cells of centred groups, the
// rhombohedral cell of an R group, larger cells, integral settings with origin shifts, black-and-
// white groups whose axes are translations, and superspace cells whose axes are centrings.
TEST(ChangeSettingLattice, AxesOnTheLatticeMoveTheSameGroup) {
    const setting_case cases[] = {
        {"15", "a/2+b/2,-a/2+b/2,c;0,0,0"},
        {"15", "a/2+b/2,b,c;0,0,1/4"},
        {"166", "2a/3+b/3+c/3,-a/3+b/3+c/3,-a/3-2b/3+c/3;0,0,0"},
        {"225", "b/2+c/2,a/2+c/2,a/2+b/2;0,0,0"},
        {"229", "-a/2+b/2+c/2,a/2-b/2+c/2,a/2+b/2-c/2;0,0,0"},
        {"62", "2a,b,c;0,0,0"},
        {"62", "2a/2,b,c;0,0,0"},
        {"62", "c,a,b;1/4,0,1/2"},
        {"123", "a-b,a+b,c;0,0,1/2"},
        {"14", "a,2b,c;0,1/4,0"},
        {"167", "3a,3b,3c;0,0,0"},
        {"-x,y+1/2,-z;-x,-y,-z", "-a,-b,c;1/2,0,0"},
        {"P_a2", "2a,b,c;0,0,0"},
        {"x,y,z,+1;x+1/2,y+1/2,z,+1;-x,-y,z,+1;x,y,z+1/2,-1", "a/2+b/2,-a/2+b/2,c;0,0,0"},
        {"-x,-y,-z,-t,+1;x+1/2,y+1/2,z,t+1/2,+1", "a/2+b/2+d/2,b,c,d;0,0,0,0"},
        {"-x,-y,-z,-t,+1;x+1/2,y+1/2,z,t+1/2,+1", "a,b,c,2d;0,0,0,1/4"},
    };
    for (const setting_case& c : cases) {
        SCOPED_TRACE(std::string(c.group) + " :: " + c.setting);
        const auto old = requested(c.group);
        ASSERT_EQ(err_zyml.error_code, 0) << err_zyml.message;
        auto moved = requested(c.group);
        change_setting_spaceg(c.setting, *moved);
        ASSERT_EQ(err_zyml.error_code, 0) << err_zyml.message;
        expect_same_group(*old, *moved, c.setting);
        EXPECT_EQ(moved->num_anti_translations == 0, old->num_anti_translations == 0);
    }
}

// A group record whose centring table holds more columns than its count (a table left from an
// earlier setting) is tested against its counted centrings only.
TEST(ChangeSettingLattice, OnlyTheCountedCentringsAreLatticeTranslations) {
    const auto g = requested("12");
    ASSERT_TRUE(g);
    change_setting_spaceg("a/2+b/2,-a/2+b/2,c;0,0,0", *g);  // C to P: the count drops to 0
    ASSERT_EQ(err_zyml.error_code, 0) << err_zyml.message;
    ASSERT_EQ(g->num_centrings, 0);
    ASSERT_GE(g->centrings.cols(), 1);
    // The stale column (1/2,1/2,0) would let the axis a/2+b/2 pass; in the primitive cell it is no
    // lattice translation.
    const record_view before = view_of(*g);
    change_setting_spaceg("a/2+b/2,b,c;0,0,0", *g);
    EXPECT_EQ(err_zyml.error_code, 1);
    EXPECT_EQ(err_zyml.message, refusal("a/2+b/2,b,c;0,0,0"));
    EXPECT_TRUE(view_of(*g) == before);
}

// The roads of requests: a typed setting, one inverted with trn_to (the message names the setting
// applied), a generator list, a magnetic and a superspace database request. Each fails with the
// message and leaves the operators of the request as they were built (a database request writes
// its symbols only after the setting).
TEST(ChangeSettingLattice, EveryRoadRefusesWithTheGroupAsBuilt) {
    struct road_case {
        const char* line;
        const char* plain;  // the same request without the setting
        const char* applied;
        bool superspace;
    };
    const road_case cases[] = {
        {"14 :: a,b/2,c;0,0,0", "14", "a,b/2,c;0,0,0", false},
        {"14 :: a,2b,c;0,0,0 trn_to", "14", "a,b/2,c;0,0,0", false},
        {"-x,y+1/2,-z;-x,-y,-z :: a,b/2,c;0,0,0", "-x,y+1/2,-z;-x,-y,-z", "a,b/2,c;0,0,0", false},
        {"P_a2 :: a/2,b,c;0,0,0", "P_a2", "a/2,b,c;0,0,0", false},
        {"Pn'ma :: a/2,b,c;0,0,0 shub", "Pn'ma :: shub", "a/2,b,c;0,0,0", false},
        {"Pn'ma :: -c,2b,a;0,0,0 shub trn_to", "Pn'ma :: shub", "c,b/2,-a;0,0,0", false},
        {"3 :: a1,a2,a3,a4/2;0,0,0,0 sup", "3 :: sup", "a1,a2,a3,a4/2;0,0,0,0", true},
    };
    for (const road_case& c : cases) {
        SCOPED_TRACE(c.line);
        const std::string path = c.superspace ? dbreq::superspace_dir() : dbreq::magnetic_dir();
        const dbreq::outcome plain = dbreq::line(c.plain, true, path);
        ASSERT_EQ(plain.code, 0) << plain.message;
        const dbreq::outcome o = dbreq::line(c.line, true, path);
        EXPECT_EQ(o.code, 1);
        EXPECT_EQ(o.message, refusal(c.applied));
        ASSERT_TRUE(o.g);
        EXPECT_EQ(op_set(*o.g), op_set(*plain.g));
        EXPECT_EQ(o.g->multip, plain.g->multip);
        EXPECT_EQ(o.g->num_centrings, plain.g->num_centrings);
    }
}

// The example settings of the program still apply.
TEST(ChangeSettingLattice, ExampleSettingsStillApply) {
    for (const char* line : {"Pn'ma :: -c/2,b,a/2;0,0,0 shub trn_to", "Pn'ma  :: -c,b,a;0,0,0     shub",
                             "1236   :: a,b,c;0,0,0      shub", "123    :: a,-c,b;1/2,0,0",
                             "UNI Pnna.1'_a[Pncm] :: -c,b,a;0,0,0"}) {
        SCOPED_TRACE(line);
        const dbreq::outcome o = dbreq::line(line, true, dbreq::magnetic_dir());
        EXPECT_EQ(o.code, 0) << o.message;
    }
    const dbreq::outcome ss = dbreq::line("3 :: a2,-a1,a3,a4;0,0,1/2,0 sup", true, dbreq::superspace_dir());
    EXPECT_EQ(ss.code, 0) << ss.message;
}

// The change of a bare generator list tests the setting against the lattice of the group its
// generators close to; a list that closes to no group is moved untested.
TEST(ChangeSettingLattice, GeneratorListsAgainstTheirClosure) {
    struct gen_case {
        const char* setting;
        std::vector<std::string> gen;
        int ngen;
        bool refused;
    };
    const gen_case cases[] = {
        {"a,b/2,c;0,0,0", {"-x,y+1/2,-z", "-x,-y,-z"}, 2, true},
        {"a/2,b,c;0,0,0", {"x+1/2,y,z,-1", "-x,y,-z"}, 2, true},                 // an anti-translation
        {"a,b,c,d/2;0,0,0,0", {"-x,-y,-z,-t,+1", "x+1/2,y+1/2,z,t+1/2,+1"}, 2, true},
        {"a/2+b/2,-a/2+b/2,c;0,0,0", {"-x,y,-z", "x+1/2,y+1/2,z"}, 2, false},   // the centring
        {"a/2,b,c;0,0,0", {"-x,y,-z", "x+1/2,y,z"}, 2, false},                 // a half translation
        {"a/2+b/2+d/2,b,c,d;0,0,0,0", {"-x,-y,-z,-t,+1", "x+1/2,y+1/2,z,t+1/2,+1"}, 2, false},
        // The centring is not among the generators moved: only the moved ones count.
        {"a/2+b/2,-a/2+b/2,c;0,0,0", {"-x,y,-z", "x+1/2,y+1/2,z"}, 1, true},
    };
    for (const gen_case& c : cases) {
        SCOPED_TRACE(c.setting);
        std::vector<std::string> gen = c.gen;
        change_setting_generators(c.setting, c.ngen, gen);
        if (c.refused) {
            EXPECT_EQ(err_zyml.error_code, 1);
            EXPECT_EQ(err_zyml.message, "Change_Setting_Generators@SPACEG: the axes of the setting " + std::string(c.setting) +
                                            " are not all lattice translations of the group of the generators");
            EXPECT_EQ(gen, c.gen);
        } else {
            EXPECT_EQ(err_zyml.error_code, 0) << err_zyml.message;
            EXPECT_NE(gen, c.gen);
        }
    }
    // A list that closes to no group (here beyond the operator capacity) is moved untested.
    std::vector<std::string> gen{"-x,y+1/2,-z", "-x,-y,-z"};
    const int saved = maxnum_op;
    maxnum_op = 2;
    change_setting_generators("a,b/2,c;0,0,0", 2, gen);
    maxnum_op = saved;
    EXPECT_EQ(err_zyml.error_code, 0) << err_zyml.message;
    EXPECT_EQ(gen, (std::vector<std::string>{"-x,y,-z,+1", "-x,-y,-z,+1"}));
}
