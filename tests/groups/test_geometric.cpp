// Geometric symbols of symmetry operations, their coordinate texts and the symmetry codes.
#include <gtest/gtest.h>

#include <zymbrel/foundation/foundation.hpp>
#include <zymbrel/groups/groups.hpp>
#include <zymbrel/groups/geometric_symbols.hpp>

#include <array>
#include <cmath>
#include <string>

namespace {

using namespace zyml;

// Rotation and exact translation of an operator symbol such as "x+1/2,-y,z".
void operation(const std::string& symbol, rotation_i3& w, std::array<rational, 3>& t) {
    rational_matrix m(4, 4);
    get_mat_from_symb_int(symbol, m);
    ASSERT_EQ(err_zyml.error_code, 0) << symbol;
    for (int i = 1; i <= 3; ++i) {
        for (int j = 1; j <= 3; ++j) w[i - 1][j - 1] = assign_int_rational(m(i, j));
        t[static_cast<std::size_t>(i - 1)] = m(i, 4);
    }
}

// The symbol of an operator as the report writes it, from the exact operation.
std::string symbol_of(const std::string& op) {
    rotation_i3 w{};
    std::array<rational, 3> t{};
    operation(op, w, t);
    return symmetry_symbol(w, t);
}

TEST(GeometricSymbols, AxesRotationByDeterminantAndTrace) {
    struct rot_case {
        const char* op;
        int type;
    };
    const rot_case cases[] = {
        {"x,y,z", 1},     {"-x,-y,z", 2},  {"-y,x-y,z", 3},   {"-y,x,z", 4},   {"x-y,x,z", 6},
        {"-x,-y,-z", -1}, {"x,y,-z", -2},  {"y,-x+y,-z", -3}, {"y,-x,-z", -4}, {"-x+y,-x,-z", -6},
        {"z,x,y", 3},     {"-z,-x,-y", -3},
    };
    for (const auto& k : cases) {
        rotation_i3 w{};
        std::array<rational, 3> t{};
        operation(k.op, w, t);
        EXPECT_EQ(axes_rotation(w), k.type) << k.op;
    }
    // Not crystallographic: a shear (trace 3, determinant 1) is still taken as the identity by
    // the table, but a determinant other than +-1 or a trace out of range gives 0.
    EXPECT_EQ(axes_rotation({{{2, 0, 0}, {0, 1, 0}, {0, 0, 1}}}), 0);
    EXPECT_EQ(axes_rotation({{{1, 0, 0}, {0, -1, 0}, {0, 0, -1}}}), 2);
    EXPECT_EQ(axes_rotation({{{0, 1, 0}, {1, 0, 0}, {0, 0, 1}}}), -2);
    EXPECT_EQ(axes_rotation({{{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}}), 0);
}

TEST(GeometricSymbols, WorkedExamples) {
    struct sym_case {
        const char* op;
        const char* symbol;
    };
    const sym_case cases[] = {
        {"x,y,z", "1"},
        {"x+1/2,y+1/2,z", "t (1/2,1/2,0)"},
        {"-x,-y,-z", "-1 0,0,0"},
        {"x,y,-z", "m x,y,0"},
        {"x,-y,z+1/2", "c x,0,z"},
        {"x+1/2,-y,z+1/2", "n (1/2,0,1/2) x,0,z"},
        {"x+1/4,-y+1/4,z+1/4", "d (1/4,0,1/4) x,1/8,z"},
        {"-y,x,z", "4+ 0,0,z"},
        {"-x,-y,z+1/2", "2 (0,0,1/2) 0,0,z"},
        {"y,-x,-z", "-4+ 0,0,z; 0,0,0"},
        // More elements, read from first principles.
        {"y,-x,z", "4- 0,0,z"},
        {"-y,x,z+1/4", "4+ (0,0,1/4) 0,0,z"},
        {"-y+1/2,x,z+3/4", "4+ (0,0,3/4) 1/4,1/4,z"},
        {"-x+1/2,-y+1/2,z", "2 1/4,1/4,z"},
        {"z,x,y", "3+ x,x,x"},
        {"y,z,x", "3- x,x,x"},
        {"-x,-y,-z+1/2", "-1 0,0,1/4"},
        {"-y,x-y,z+1/3", "3+ (0,0,1/3) 0,0,z"},
        {"x-y,x,z+1/6", "6+ (0,0,1/6) 0,0,z"},
        {"y,-x+y,z+5/6", "6- (0,0,5/6) 0,0,z"},
        {"y,x,-z", "2 x,x,0"},
        {"-y,-x,-z+1/2", "2 x,-x,1/4"},
        {"-x+y,y,-z", "2 x,2x,0"},
        {"y,x,z", "m x,x,z"},
        {"-x+y,y,z", "m x,2x,z"},
        {"x+1/2,y,-z", "a x,y,0"},
        {"x,y+1/2,-z+1/2", "b x,y,1/4"},
        {"-x+1/2,y+1/2,z", "b 1/4,y,z"},
        {"-x+1/2,y+1/2,z+1/2", "n (0,1/2,1/2) 1/4,y,z"},
        {"y,-x,-z+1/2", "-4+ 0,0,z; 0,0,1/4"},
        {"-y,x,-z", "-4- 0,0,z; 0,0,0"},
        {"y,-x+y,-z", "-3+ 0,0,z; 0,0,0"},
        {"-x+y,-x,-z", "-6+ 0,0,z; 0,0,0"},
        {"-z,-x,-y", "-3+ x,x,x; 0,0,0"},
        {"x+1/2,y,z+1/4", "t (1/2,0,1/4)"},
    };
    for (const auto& k : cases) {
        EXPECT_EQ(symbol_of(k.op), k.symbol) << k.op;
        EXPECT_EQ(err_zyml.error_code, 0) << k.op;
    }
}

TEST(GeometricSymbols, GlideLetters) {
    // The glide vector itself decides, not one reduced by lattice translations.
    rotation_i3 mirror_y{{{1, 0, 0}, {0, -1, 0}, {0, 0, 1}}};
    struct glide_case {
        vector_r3 t;
        const char* symbol;
    };
    const glide_case cases[] = {
        {{0.5f, 0.0f, 0.0f}, "a x,0,z"},
        {{0.0f, 0.0f, 0.5f}, "c x,0,z"},
        {{-0.5f, 0.0f, 0.0f}, "g (-1/2,0,0) x,0,z"},
        {{-0.5f, 0.0f, 0.5f}, "g (-1/2,0,1/2) x,0,z"},
        {{0.5f, 0.0f, -0.5f}, "g (1/2,0,-1/2) x,0,z"},  // not among the n patterns
        {{0.25f, 0.0f, 0.25f}, "d (1/4,0,1/4) x,0,z"},
        {{0.75f, 0.0f, 0.25f}, "d (3/4,0,1/4) x,0,z"},  // diamond judged on (-1/4, 0, 1/4)
        {{0.25f, 0.0f, 0.0f}, "g (1/4,0,0) x,0,z"},
        {{0.0f, 0.5f, 0.0f}, "m x,1/4,z"},
        {{1.0f, 0.0f, 0.0f}, "g (1,0,0) x,0,z"},
    };
    for (const auto& k : cases) {
        EXPECT_EQ(symmetry_symbol(mirror_y, k.t), k.symbol) << k.symbol;
        EXPECT_EQ(err_zyml.error_code, 0);
    }
    // Identity translations at the limit of the identity test.
    rotation_i3 one{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
    EXPECT_EQ(symmetry_symbol(one, {0.0002f, 0.0002f, 0.0001f}), "1");
    EXPECT_EQ(symmetry_symbol(one, {0.0f, 0.0f, 0.0123f}), "t (0,0,0.0123)");
    EXPECT_EQ(symmetry_symbol({{{2, 0, 0}, {0, 1, 0}, {0, 0, 1}}}, {0.0f, 0.0f, 0.0f}), "");
}

TEST(GeometricSymbols, CoordinateTexts) {
    struct resolv_case {
        vector_r3 s, c;
        vector_i3 p;
        const char* text;
    };
    const resolv_case cases[] = {
        {{0.25f, 0.25f, 0.25f}, {0, 0, 0}, {0, 0, 0}, "1/4,1/4,1/4"},
        {{0, 0, 0}, {0, 0, 1}, {0, 0, 3}, "0,0,z"},
        {{0, 0, 0.25f}, {1, -1, 0}, {1, 1, 0}, "x,-x,1/4"},
        {{0, 0, 0}, {1, 1, 0}, {1, 2, 0}, "x,y,0"},
        {{0, 0.125f, 0}, {1, 0, 1}, {1, 0, 3}, "x,1/8,z"},
        // A coefficient 1/2 doubles every coefficient of the line.
        {{0, 0, 0.25f}, {1, 0.5f, 0}, {1, 1, 0}, "2x,x,1/4"},
        {{0.25f, 0, 0}, {1, 1, 0}, {1, 1, 0}, "x+1/4,x,0"},
        {{0.5f, 0, 0}, {-1, 1, 0}, {2, 2, 0}, "-y+1/2,y,0"},
        {{0, 0, 0}, {1.0f / 3.0f, 1, 0}, {2, 2, 0}, "1/3y,y,0"},
        {{-0.0f, 0, 0}, {0, 0, 0}, {0, 0, 0}, "0,0,0"},
        // A fraction only where the value equals one up to single-precision rounding.
        {{0.3333f, 0.5f, 1.0f / 3.0f}, {0, 0, 0}, {0, 0, 0}, "0.3333,1/2,1/3"},
        {{0, 0, 0}, {1, 1, 1}, {1, 1, 4}, "x,x,"},  // no letter for a parameter beyond 3
    };
    for (const auto& k : cases) {
        std::string text = "old";
        get_string_resolv(k.s, k.c, k.p, text);
        EXPECT_EQ(text, k.text) << k.text;
    }
}

// Axes away from the origin, also where a translation lies outside [0,1).
TEST(GeometricSymbols, AxesAwayFromTheOrigin) {
    const rotation_i3 four{{{0, -1, 0}, {1, 0, 0}, {0, 0, 1}}};
    const rotation_i3 six{{{1, -1, 0}, {1, 0, 0}, {0, 0, 1}}};
    EXPECT_EQ(symmetry_symbol(four, {-1.0f, 0.0f, 0.0f}), "4+ -1/2,-1/2,z");
    EXPECT_EQ(symmetry_symbol(four, {1.0f, 0.0f, 0.0f}), "4+ 1/2,1/2,z");
    EXPECT_EQ(symmetry_symbol(six, {0.0f, -0.5f, 0.0f}), "6+ 1/2,0,z");
    EXPECT_EQ(err_zyml.error_code, 0);
}

// A translation in single precision is read as fractions first, so that tiny values are 0 and
// every element is located. Only a matrix that looks like a crystallographic rotation by its
// determinant and trace, without being one, has no location: an error, and no location printed.
TEST(GeometricSymbols, OnlyAFalseRotationIsUnlocated) {
    const rotation_i3 mirror_z{{{1, 0, 0}, {0, 1, 0}, {0, 0, -1}}};
    EXPECT_EQ(symmetry_symbol(mirror_z, {0.00009f, 0.0f, 0.0f}), "m x,y,0");
    EXPECT_EQ(err_zyml.error_code, 0);
    EXPECT_EQ(symmetry_symbol({{{0, -1, 0}, {1, 0, 0}, {0, 0, 1}}}, {0.0f, 0.0f, 0.00004f}), "4+ 0,0,z");
    EXPECT_EQ(symmetry_symbol({{{0, 1, 0}, {-1, 0, 0}, {0, 0, 1}}}, {0.0f, 0.0f, 0.25f}), "4- (0,0,1/4) 0,0,z");
    EXPECT_EQ(symmetry_symbol({{{0, 0, 1}, {1, 0, 0}, {0, 1, 0}}}, {1.0f / 3.0f, 0.0f, 0.0f}), "3+ (1/9,1/9,1/9) x,x-1/9,x-2/9");
    EXPECT_EQ(err_zyml.error_code, 0);
    // Determinant -1 and trace 1, as a reflection has, but a shear: its fixed points are a line.
    const rotation_i3 shear{{{1, 1, 0}, {0, 1, 0}, {0, 0, -1}}};
    EXPECT_EQ(symmetry_symbol(shear, {0.0f, 0.0f, 0.0f}), "m");
    EXPECT_EQ(err_zyml.error_code, 1);
    EXPECT_NE(err_zyml.message.find("cannot be located"), std::string::npos);
    // Determinant 1 and trace 0, as a three-fold rotation has, but of infinite order: no axis.
    const std::string three = symmetry_symbol({{{0, 0, 1}, {1, 0, 2}, {0, 1, 0}}}, {0.0f, 0.0f, 0.0f});
    EXPECT_TRUE(three == "3+" || three == "3-") << three;
    EXPECT_EQ(err_zyml.error_code, 1);
    // The next call starts clean.
    EXPECT_EQ(symmetry_symbol(mirror_z, {0.0f, 0.0f, 0.5f}), "m x,y,1/4");
    EXPECT_EQ(err_zyml.error_code, 0);
    // A two-fold rotation of an oblique basis is located all the same.
    const rotation_i3 w{{{1, 5, 0}, {0, -1, 0}, {0, 0, -1}}};
    EXPECT_EQ(symmetry_symbol(w, {0.5f, 0.0f, 0.0f}), "2 (1/2,0,0) x,0,0");
    EXPECT_EQ(err_zyml.error_code, 0);
    // A translation that is not finite gives no symbol.
    EXPECT_EQ(symmetry_symbol(mirror_z, {0.0f, 0.0f, std::nanf("")}), "");
    EXPECT_EQ(err_zyml.error_code, 1);
    EXPECT_EQ(symmetry_symbol(mirror_z, {0.0f, 1.0e30f, 0.0f}), "");
    EXPECT_EQ(err_zyml.error_code, 1);
    EXPECT_EQ(symmetry_symbol(mirror_z, {0.0f, 3.0e9f, 0.0f}), "g (0,***,0) x,y,0");
}

// Mirror and glide planes whose equation ties a coordinate to both others, which the small
// solvers cannot write: they are located exactly. An element without fixed points keeps the error.
TEST(GeometricSymbols, ObliquePlanesAreLocated) {
    struct plane_case {
        const char* op;
        const char* symbol;
    };
    const plane_case cases[] = {
        {"-x+2y-2z+5/12,y,z", "m y-z+5/24,y,z"},
        {"-x+2y-2z,y,z", "m y-z,y,z"},
        {"-x+2y+2z,y,z", "m y+z,y,z"},
        {"-x+2y-2z+1/2,y+1/2,z", "n (1/2,1/2,0) y-z,y,z"},
        {"-x+2y-2z+1/4,y,z+1/2", "g (-1/2,0,1/2) y-z+3/8,y,z"},
        {"x,y,-z+1/2", "m x,y,1/4"},
        {"y,x,z", "m x,x,z"},
    };
    for (const plane_case& c : cases) {
        EXPECT_EQ(symbol_of(c.op), c.symbol) << c.op;
        EXPECT_EQ(err_zyml.error_code, 0) << c.op << ": " << err_zyml.message;
    }
}

// Axes whose equations have no zero coefficient, as in cells with an inclined axis and in the
// primitive cells of centred lattices: each is located, its free parameter the first coordinate
// that varies along it, and the sense is taken about the written direction. (The operators are
// those of the groups requested in the settings named beside them.)
TEST(GeometricSymbols, AxesOfInclinedAndPrimitiveCellsAreLocated) {
    struct axis_case {
        const char* op;
        const char* symbol;
    };
    const axis_case cases[] = {
        // 82 (I-4) :: -a/2+b/2+c/2,a/2-b/2+c/2,a/2+b/2-c/2;0,0,0
        {"y-z,x-z,-z", "2 x,x,0"},
        {"-y,-y+z,x-y", "-4+ x,x,0; 0,0,0"},
        // 75 (P4) :: a,b,a+c;0,0,0
        {"-y-z,x+z,z", "4- x,0,-x"},
        // 147 (P-3) :: a,b,a+c;1/48,0,0
        {"y+z+47/48,-x+y-z+47/48,-z", "-3- x,0,-x+0.9792; 0.9792,0,0"},
        // 207 (P432) :: -b,a-b,c;5/96,0,0
        {"-y-z,y,x+y", "4+ x,-x,0"},
        // 230 (Ia-3d) :: -b,a-b,c;5/96,0,0
        {"-y+z+1/2,y+3/4,-x-y+1/4", "4- (-3/4,3/4,0) x,-x+3/4,-1/2"},
        // 208 (P4_232) :: -b,a-b,c;5/96,0,0
        {"-y-z,y+1/2,x+y+1/2", "4+ (-1/2,1/2,0) x,-x,1/2"},
        // a,b,a+c;0,0,0 of 76 (P4_1), 169 (P6_1), 174 (P-6), 166 (R-3m), 227 (Fd-3m)
        {"y-z+1/4,-x-z,z+3/4", "4+ (-3/4,0,3/4) x,-1/2,-x+1/2"},
        {"-y-z+2/3,x-y+z,z+1/3", "3- (-1/3,0,1/3) x,1/3,-x+2/3"},
        {"-y+z,x-y+z,-z", "-6+ x,0,-x; 0,0,0"},
        {"y+z,-x+y-z,-z", "-3- x,0,-x; 0,0,0"},
        {"y+z+1/4,x+z+1/4,-z+1/2", "2 (1/2,1/2,0) x,x,1/4"},
        // 221 (Pm-3m) :: a,b,a+c;1/48,0,0
        {"-y+z+47/48,x+z+1/48,y", "3+ (0,1/3,1/3) 0.6458,y,y-1/3"},
        // 88 (I4_1/a) and 230 :: -a/2+b/2+c/2,a/2-b/2+c/2,a/2+b/2-c/2;0,0,0
        {"-y+1/2,-y+z,x-y", "-4+ x,x-1/4,1/4; 3/8,1/8,1/4"},
        {"-y,-y+z+1/2,x-y", "-4+ x,x+1/4,-1/4; -1/8,1/8,-1/4"},
        {"y-z+1/2,x-z,-z+1/2", "2 x,x-1/4,1/4"},
        // 227 and 216 (F-43m) :: a/2+b/2,-a/2+b/2,a/2+c/2;0,0,0
        {"-y+z,y,-x+y-z+1/2", "3- x,-3x+1/2,-2x+1/2"},
        {"x,-x-z+1/2,-x+y-z+1/2", "3+ x,-1/3x+1/6,-2/3x+1/3"},
        {"x+z+1/2,-y,-x-y", "-3+ x,-3x+3/2,-2x+1/2; 1/2,0,-1/2"},
        {"-x-z,x,x+y", "-4- x,-x,0; 0,0,0"},
        // 148 :: a,b,2a/3+b/3+c/3;0,0,0
        {"-x+y-z,-x-z,z", "3+ 2x,x,-3x"},
        {"y+z,-x+y,-z", "-3- 2x,x,-3x; 0,0,0"},
        // 171 (P6_2) :: a-c,b,a-b;15/16,31/48,23/48 and 76 :: a,3a+b,-b+c;7/8,15/32,1/12
        {"x+1/3,-2x+2y-3z+7/16,-x+y-z+3/8", "6+ (1/3,-1/3,-1/3) x,-x-7/12,-x+1/16"},
        {"-3x-10y-2z+11/16,x+3y+z+21/32,z+1/4", "4- (-3/4,1/4,1/4) x,-1/3x+3/8,-1/3x-1.1563"},
    };
    for (const auto& k : cases) {
        EXPECT_EQ(symbol_of(k.op), k.symbol) << k.op;
        EXPECT_EQ(err_zyml.error_code, 0) << k.op << ": " << err_zyml.message;
    }
}

// A number of a symbol is written as a fraction only when it is that fraction; a value with no
// fraction of terms up to 24 is written in fixed point, however close such a fraction lies (23/48
// is 0.0009 from 11/23, inside the program's tolerance of 0.001). The locations are worked out
// exactly, and the fractions they meet, also for rotations with large entries, stay fractions.
// The same texts under both tolerances of the library.
TEST(GeometricSymbols, NumbersAreFractionsOnlyWhenExact) {
    struct exact_case {
        const char* op;
        const char* symbol;
    };
    const exact_case cases[] = {
        // Values with no fraction of terms up to 24.
        {"-x+23/24,-y,-z", "-1 0.4792,0,0"},                           // 23/48, not 11/23
        {"-x+23/24,y,-z", "2 0.4792,y,0"},                             // 23/48, not 11/23
        {"x+1/2,-y,-z+19/36", "2 (1/2,0,0) x,0,0.2639"},               // 19/72, not 5/19
        {"y+53/96,x+43/96,z+1/2", "n (1/2,1/2,1/2) x,x-0.0521,z"},     // -5/96, not -1/19
        {"-x+35/36,-y,-z", "-1 0.4861,0,0"},                           // 35/72
        {"z+1/8,x+5/24,y+1/3", "3+ (2/9,2/9,2/9) x,x-0.0139,x+0.0972"},  // -1/72, 7/72
        // Fractions through the solvers.
        {"-x+1/3,-y+2/3,-z+1/6", "-1 1/6,1/3,1/12"},
        {"-x+5/12,-y+1/4,-z+1/12", "-1 5/24,1/8,1/24"},
        {"-y+1/3,x-y+2/3,z+1/3", "3+ (0,0,1/3) 0,1/3,z"},
        {"x-y+1/3,x+1/6,z+5/6", "6+ (0,0,5/6) 1/6,1/3,z"},
        {"-x+y+1/3,y+1/6,-z+5/12", "2 (1/12,1/6,0) x,2x-1/4,5/24"},
        {"-x+1/12,-y+11/12,z+1/24", "2 (0,0,1/24) 1/24,11/24,z"},
        {"-y+1/4,x+3/4,z+1/4", "4+ (0,0,1/4) -1/4,1/2,z"},
        {"x+1/4,y+1/8,-z+5/12", "g (1/4,1/8,0) x,y,5/24"},
        {"y+1/12,-x+5/24,-z+1/24", "-4+ 0.1458,1/16,z; 0.1458,1/16,0.0208"},
        {"9x-13z+1/6,-6x+y+10z+1/3,7x-10z+7/12", "3- (0,1/6,0) -23/12,y,-7/6"},
    };
    const float saved = get_eps_math();
    for (float eps : {0.001f, 1.0e-5f}) {
        set_eps_math(eps);
        for (const auto& k : cases) {
            EXPECT_EQ(symbol_of(k.op), k.symbol) << k.op << " at " << eps;
            EXPECT_EQ(err_zyml.error_code, 0) << k.op;
        }
        std::string text;
        get_string_resolv({23.0f / 48.0f, 0.0f, 1.0f / 3.0f}, {0, 1, 0}, {0, 2, 0}, text);
        EXPECT_EQ(text, "0.4792,y,1/3") << eps;
    }
    set_eps_math(saved);
}

TEST(GeometricSymbols, SymmetryCodes) {
    struct code_case {
        int n;
        vector_r3 tr;
        const char* short_code;
        const char* symm_code;
        float num;
    };
    const code_case cases[] = {
        {1, {0, 0, 0}, ".", "", 1.555f},
        {1, {0.4f, -0.4f, 0.0f}, ".", "", 1.555f},
        {1, {0, 0, 1}, "1_556", "_1.556", 1.556f},
        {2, {0, 0, 1}, "2_556", "_2.556", 2.556f},
        {12, {-1, 2, -5}, "12_470", "_12.470", 12.470f},
        {196, {4, 4, 4}, "196_999", "_196.999", 196.999f},
        {3, {0.5f, -0.5f, 0}, "3_645", "_3.645", 3.645f},  // halves away from zero
    };
    for (const auto& k : cases) {
        std::string sc = "old", sym = "old";
        float num = -1.0f;
        clear_error();
        write_symtrans_code(k.n, k.tr, &sc, &sym, &num);
        EXPECT_EQ(sc, k.short_code) << k.n;
        EXPECT_EQ(sym, k.symm_code) << k.n;
        EXPECT_FLOAT_EQ(num, k.num) << k.n;
        EXPECT_EQ(err_zyml.error_code, 0);
        // Read back.
        int n = 0;
        vector_r3 tr{9, 9, 9};
        read_symtrans_code(sym.empty() ? sc : sym, n, tr);
        EXPECT_EQ(err_zyml.error_code, 0) << sym;
        EXPECT_EQ(n, k.n);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(tr[i], std::lround(k.tr[i])) << sym;
    }
    // Out of range numbers set nothing; only the requested results are written.
    std::string sc = "keep";
    write_symtrans_code(0, {0, 0, 0}, &sc);
    write_symtrans_code(197, {0, 0, 1}, &sc);
    EXPECT_EQ(sc, "keep");
    float num = 0;
    write_symtrans_code(4, {1, 0, 0}, nullptr, nullptr, &num);
    EXPECT_FLOAT_EQ(num, 4.655f);
    // A digit that does not fit is an asterisk and the numeric code is refused.
    clear_error();
    write_symtrans_code(2, {5, 0, 0}, &sc, nullptr, &num);
    EXPECT_EQ(sc, "2_*55");
    EXPECT_EQ(err_zyml.error_code, 1);
    EXPECT_EQ(num, 0.0f);
}

TEST(GeometricSymbols, ReadingSymmetryCodes) {
    struct read_case {
        const char* code;
        int n;
        vector_r3 tr;
        int error;
    };
    const read_case cases[] = {
        {"", 1, {0, 0, 0}, 0},
        {"   ", 1, {0, 0, 0}, 0},
        {"3", 3, {0, 0, 0}, 0},
        {"_2.556", 2, {0, 0, 1}, 0},
        {"  2_556", 556, {0, 0, 0}, 0},  // the number runs from "_" to the end; no translation
        {"14.455", 14, {-1, 0, 0}, 0},
        {"_x.556", 1, {0, 0, 0}, 1},
        {"_2.5a6", 1, {0, 0, 0}, 1},
        {"_.556", 1, {0, 0, 0}, 1},
    };
    for (const auto& k : cases) {
        clear_error();
        int n = -7;
        vector_r3 tr{9, 9, 9};
        read_symtrans_code(k.code, n, tr);
        EXPECT_EQ(n, k.n) << k.code;
        EXPECT_EQ(tr, k.tr) << k.code;
        EXPECT_EQ(err_zyml.error_code, k.error) << k.code;
    }
}

}  // namespace
