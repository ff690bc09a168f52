// Change of setting of a bare list of generator symbols.
#include "requests_test_util.hpp"

#include <zymbrel/requests/change_setting.hpp>

using namespace zyml;
using namespace reqtest;

// The identity setting leaves the coordinates alone, so the sole difference is the time item: the
// generator written without one comes back with ",+1", while an explicit -1 or +1 is kept.
TEST(ChangeSettingGenerators, IdentityWritesEveryTimeItem) {
    std::vector<std::string> gen{"-x,-y,z", "x+1/2,y,-z+1/2,-1", "y,-x,z,+1"};
    change_setting_generators("a,b,c;0,0,0", 3, gen);
    ASSERT_EQ(err_zyml.error_code, 0) << err_zyml.message;
    EXPECT_EQ(gen, (std::vector<std::string>{"-x,-y,z,+1", "x+1/2,y,-z+1/2,-1", "y,-x,z,+1"}));
}

// Moving the origin by p changes the translation of a reversed coordinate by 2p and leaves that of
// an unreversed one alone, modulo whole cells. With p = 1/4 along a, -x becomes -x+1/2 and x stays
// x; with p = 1/2 the change is a full cell, so the list comes back as it was.
TEST(ChangeSettingGenerators, OriginShifts) {
    struct shift_case {
        const char* setting;
        std::vector<std::string> expected;
    };
    const std::vector<std::string> gen0{"-x,-y,-z,+1", "-x,y,z,+1", "-x,-y,z,+1", "x,-y,z,+1"};
    const shift_case cases[] = {
        {"a,b,c;1/4,0,0", {"-x+1/2,-y,-z,+1", "-x+1/2,y,z,+1", "-x+1/2,-y,z,+1", "x,-y,z,+1"}},
        {"a,b,c;1/2,0,0", gen0},
    };
    for (const shift_case& c : cases) {
        SCOPED_TRACE(c.setting);
        std::vector<std::string> gen = gen0;
        change_setting_generators(c.setting, 4, gen);
        ASSERT_EQ(err_zyml.error_code, 0) << err_zyml.message;
        EXPECT_EQ(gen, c.expected);
    }
}

TEST(ChangeSettingGenerators, CountsNotationAndSuperspace) {
    std::vector<std::string> gen{"-x,-y,z", "x,-y,-z"};
    // The count 1 limits the change to the first generator; the second does not even gain a time
    // item. The new axes c,a,b permute the signs (-,-,+) to (+,-,-), and the notation argument has
    // the result written with x1,x2,x3.
    change_setting_generators("c,a,b;0,0,0", 1, gen, std::string_view("x1x2x3"));
    ASSERT_EQ(err_zyml.error_code, 0);
    EXPECT_EQ(gen, (std::vector<std::string>{"x1,-x2,-x3,+1", "x,-y,-z"}));

    // ngen 0: the setting is still read and checked.
    std::vector<std::string> kept{"-x,-y,z"};
    change_setting_generators("a,b,c;0,0,0", 0, kept);
    EXPECT_EQ(err_zyml.error_code, 0);
    EXPECT_EQ(kept[0], "-x,-y,z");
    // Reversing one axis gives determinant -1, which is an error even with no generator to move.
    change_setting_generators("-a,b,c;0,0,0", 0, kept);
    EXPECT_EQ(err_zyml.error_code, 1);
    // ngen beyond the list stops at its end.
    change_setting_generators("a,b,c;0,0,0", 5, kept);
    // The call before ended in error 1, so this also shows that a successful call does not leave
    // an old error standing.
    EXPECT_EQ(err_zyml.error_code, 0);
    EXPECT_EQ(kept, std::vector<std::string>{"-x,-y,z,+1"});

    // Four coordinates need a setting of four axes and a four-part shift; the letters x,y,z,t are
    // kept in the result.
    std::vector<std::string> ss{"-x,-y,-z,-t,+1", "x+1/2,y+1/2,z,t+1/2,+1"};
    change_setting_generators("a,b,c,d;0,0,0,0", 2, ss);
    ASSERT_EQ(err_zyml.error_code, 0) << err_zyml.message;
    EXPECT_EQ(ss, (std::vector<std::string>{"-x,-y,-z,-t,+1", "x+1/2,y+1/2,z,t+1/2,+1"}));
}

TEST(ChangeSettingGenerators, FailuresLeaveTheListUnchanged) {
    struct failing {
        const char* setting;
        std::vector<std::string> gen;
        const char* message_start;
    };
    // The first two settings fail at different stages: -a,b,c is read and then refused for its
    // determinant of -1, whereas a,a,c, with determinant 0, is already refused by the reader. The
    // first generator fixes the number of coordinates, so a later one of another dimension is
    // reported by its position, counted from 1.
    const failing cases[] = {
        {"-a,b,c;0,0,0", {"-x,-y,z,+1"}, "The determinant of the transformation matrix should be positive"},
        {"a,a,c;0,0,0", {"-x,-y,z,+1"}, "Get_Mat_From_Symb_Int"},
        // A generator that cannot be read, after one that can: nothing is replaced.
        {"a,b,c;1/4,0,0", {"-x,-y,z,+1", "-x,-q,z,+1"}, ""},
        {"a,b,c;1/4,0,0", {"-x,-y,z,+1", "-x,-y,-z,-t,+1"}, "Change_Setting_Generators@SPACEG: the generator 2"},
        {"a,b,c;0,0,0", {"junk"}, "Change_Setting_Generators@SPACEG: the first generator"},
        // A first generator with more coordinates than any operator: refused before a setting of
        // its order is made (120000 commas once asked for a matrix of 14 billion entries).
        {"a,b,c;0,0,0", {std::string(120000, ',')},
         "Get_Mat_From_Symb_Int@SPACEG: Error in the dimension of the symbol operator: 120001 coordinates"},
        {"a,b,c,d,e,f,g,h,i,j;0,0,0,0,0,0,0,0,0,0", {"x,y,z,t,u,v,w,p,q,r"},
         "Get_Mat_From_Symb_Int@SPACEG: Error in the dimension of the symbol operator: 10 coordinates"},
        // Superspace: a new internal axis along a.
        {"a,b,c,d+a;0,0,0,0", {"-x,-y,z,-t,+1"},
         "Change_Setting_Generators@SPACEG: the setting a,b,c,d+a;0,0,0,0 gives an internal axis a component"},
        // A blank that would join two numbers, or a letter and a number, in the setting or in a
        // generator: never read as "1/20" or "a4".
        {"a,b,c;1/2 0,0,0", {"-x,-y,z,+1"}, "Get_Mat_From_Symb_Int@SPACEG: the blank in column 10 of \"a,b,c;1/2 0,0,0\""},
        {"a,b,c;1/4,0,0", {"-x,-y,z,+1", "-x,-y,z+1/2 0,+1"},
         "Get_Mat_From_Symb_Int@SPACEG: the blank in column 12 of \"-x,-y,z+1/2 0,+1\""},
        {"a1,a2,a3,a 4;0,0,0,0", {"-x1,-x2,x3,-x4,+1"},
         "Get_Mat_From_Symb_Int@SPACEG: the blank in column 11 of \"a1,a2,a3,a 4;0,0,0,0\" would join \"a\" and \"4\""},
    };
    for (const failing& c : cases) {
        SCOPED_TRACE(c.setting);
        std::vector<std::string> gen = c.gen;
        change_setting_generators(c.setting, static_cast<int>(gen.size()), gen);
        EXPECT_EQ(err_zyml.error_code, 1);
        // Only the start of the message is compared.
        EXPECT_EQ(err_zyml.message.rfind(c.message_start, 0), 0u) << err_zyml.message;
        // A partial write would show here: under a,b,c;1/4,0,0 the readable first generator
        // -x,-y,z would have become -x+1/2,-y,z.
        EXPECT_EQ(gen, c.gen);
    }
    // Unlike a count of 0 with a filled list, an empty list is an error: it has no first generator
    // to give the dimension.
    std::vector<std::string> none;
    change_setting_generators("a,b,c;0,0,0", 1, none);
    EXPECT_EQ(err_zyml.error_code, 1);
}

// Two routes must meet: the group built from the Hall symbol and then moved, and the symbol's
// generators moved first and then closed into a group.
TEST(ChangeSettingGenerators, AgreesWithTheChangeOfSettingOfTheGroup) {
    for (const char* hall : {"-P 2ac 2n", "C 2c 2", "-R 3", "P 61 2 (0 0 -1)", "-I 4bd 2c 3"}) {
        for (const char* setting : {"c,a,b;1/4,0,1/2", "a-b,a+b,c;0,0,1/8", "b,c,a;1/3,1/2,0"}) {
            SCOPED_TRACE(std::string(hall) + " :: " + setting);
            std::vector<std::string> gen;
            int n = 0;
            // A setting skipped in an earlier round leaves its error set, which the check after
            // reading the generators could otherwise mistake for its own.
            clear_error();
            get_generators_from_hall(hall, gen, n);
            ASSERT_EQ(err_zyml.error_code, 0);
            spg_type g = group_of_hall(hall);
            change_setting_spaceg(setting, g);
            if (err_zyml.error_code != 0) continue;  // a basis the group does not suit
            change_setting_generators(setting, n, gen);
            ASSERT_EQ(err_zyml.error_code, 0) << err_zyml.message;
            spg_type h;
            init_spacegroup(h);
            spaceg_constructor_genv(gen, h);
            ASSERT_EQ(err_zyml.error_code, 0) << err_zyml.message;
            // Operators are compared, not generator texts, since different lists can close to the
            // same group.
            EXPECT_EQ(op_set(h), op_set(g));
        }
    }
}
