// Geometric symbols from the exact operation. The settings of the fixture
// tests/groups/fixtures/geometric_symbols_exact.tsv are ones whose symbols were once worked out in
// single precision and came out wrong: a location written as a nearby fraction (9/23 for 47/120),
// a decimal off by more than its rounding (-4.1251 for -33/8), a rotoinversion or a screw axis
// without its location, a reversed sense, a diamond glide taken for a general one, a screw part
// that is no screw. The expected symbols come from the exact operators, computed apart from the
// library by tools/oracle_exact_symbols.py with Python's fractions.
#include <gtest/gtest.h>

#include <zymbrel/foundation/foundation.hpp>
#include <zymbrel/groups/groups.hpp>
#include <zymbrel/groups/geometric_symbols.hpp>

#include <array>
#include <fstream>
#include <string>

namespace {

using namespace zyml;

std::string exact_symbol(const std::string& op) {
    rational_matrix m(4, 4);
    get_mat_from_symb_int(op, m);
    EXPECT_EQ(err_zyml.error_code, 0) << op;
    rotation_i3 w{};
    std::array<rational, 3> t{};
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) w[i][j] = assign_int_rational(m.at0(i, j));
        t[static_cast<std::size_t>(i)] = m.at0(i, 3);
    }
    return symmetry_symbol(w, t);
}

TEST(GeometricSymbolsExact, EveryOperatorOfSettingsOnceWrong) {
    std::ifstream in(std::string(ZYML_TEST_DIR) + "/groups/fixtures/geometric_symbols_exact.tsv");
    ASSERT_TRUE(in.good());
    std::string line;
    int count = 0;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        const auto a = line.find('\t'), b = line.rfind('\t');
        ASSERT_TRUE(a != std::string::npos && b > a) << line;
        const std::string op = line.substr(a + 1, b - a - 1), expected = line.substr(b + 1);
        EXPECT_EQ(exact_symbol(op), expected) << line.substr(0, a) << " | " << op;
        EXPECT_EQ(err_zyml.error_code, 0) << op << ": " << err_zyml.message;
        ++count;
    }
    EXPECT_EQ(count, 314);
}

// The operators named in the report of the fault, with the exact values beside the symbols.
TEST(GeometricSymbolsExact, NumbersAreTheExactValues) {
    struct exact_case {
        const char* op;
        const char* symbol;
    };
    const exact_case cases[] = {
        // 107 :: a-b-c,a-2b-2c,2a+b;-41/24,0,0: the line y = -3/5 x + 47/120, z = -1/5 x + 1/30
        // (47/120 is 0.3917, 9/23 is 0.3913).
        {"-11x-20y+1/3,6x+11y+7/12,2x+4y-z", "2 (-15/2,9/2,3/2) x,-3/5x+0.3917,-1/5x+0.0333"},
        // 22 :: a+3b+3c,a+3b/2+c/2,-a/2-3b-9c/2;0,0,-2/3: 23/51 (not 9/20) and 7/51 (not 3/22).
        {"33x+17y-34z+1/3,-24x-13y+24z+2/3,20x+10y-21z", "2 (11.3333,-8,20/3) x,-12/17x+0.4510,10/17x-0.0980"},
        {"33x+17y-34z+2/3,-24x-13y+24z+2/3,20x+10y-21z+2/3", "2 (17/3,-4,10/3) x,-12/17x+0.5686,10/17x+0.1373"},
        // 230 :: a/2+5b/2+5c/2,-a-2b,-2b-3c;7/8,1/3,9/11: the inversion point (-135/132, 15/132,
        // -241/264), not -21/23.
        {"43x-8y-48z+1/22,19x-4y-21z+73/88,36x-7y-40z+49/264", "-4+ 2x,x+5/8,5/3x-0.0606; -1.0227,0.1136,-0.9129"},
        // 96 :: a-2b,2a-2b-4c,2a+b-8c;-1/6,5/3,-18/13: the screw vector (-33/8, 55/16, -11/8).
        {"-12x-20y-11z+13/24,10x+17y+10z+5/48,-5x-8y-4z+7/24", "4- (-4.1250,3.4375,-11/8) x,-5/6x+5/12,1/3x-1/3"},
        // 168 :: 2a-2b+c,2a-b+2c,-a+2b+c;0,21/11,-2/3: -25/11 is -2.2727.
        {"29x+23y-19z+5/11,-22x-17y+15z+7/11,16x+13y-10z+3/11", "6- (6,-4,4) x,-2/3x-18/11,2/3x-2.2727"},
        // 203 :: a/2+b/2-c,-b-2c,a+3b/2-3c/2;0,-25/16,-5/24: the axis x, -3/22 x + 65/48,
        // -5/11 x - 1/3 and the inversion point (-44/3, 161/48, 19/3), which had no location.
        {"-24x-32y-41z+1/3,4x+5y+7z+11/12,11x+14y+19z+3/8", "-3+ x,-3/22x+1.3542,-5/11x-1/3; -14.6667,3.3542,19/3"},
    };
    for (const exact_case& c : cases) {
        EXPECT_EQ(exact_symbol(c.op), c.symbol) << c.op;
        EXPECT_EQ(err_zyml.error_code, 0) << c.op;
    }
}

// A translation whose terms are not reduced, or whose denominator is negative, is the same
// number; one that is no number, or whose terms are too large for the exact work, gives no symbol.
TEST(GeometricSymbolsExact, TranslationsAsGiven) {
    const rotation_i3 four{{{0, -1, 0}, {1, 0, 0}, {0, 0, 1}}};
    const std::array<rational, 3> unreduced{rational{2, 4}, rational{0, 7}, rational{-3, -12}};
    EXPECT_EQ(symmetry_symbol(four, unreduced), "4+ (0,0,1/4) 1/4,1/4,z");
    EXPECT_EQ(err_zyml.error_code, 0);
    const std::array<rational, 3> huge{rational{INT64_MAX, INT64_MAX - 2}, rational{1, INT64_MAX - 4},
                                       rational{1, INT64_MAX - 6}};
    EXPECT_EQ(symmetry_symbol(four, huge), "");
    EXPECT_EQ(err_zyml.error_code, 1);
    EXPECT_NE(err_zyml.message.find("cannot be located"), std::string::npos);
    const std::array<rational, 3> no_number{rational{1, 0}, rational{0, 1}, rational{0, 1}};
    EXPECT_EQ(symmetry_symbol(four, no_number), "");
    EXPECT_EQ(err_zyml.error_code, 1);
}

}  // namespace
