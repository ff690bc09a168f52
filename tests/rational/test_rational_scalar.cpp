// Scalar rational arithmetic: reduction, constructors, conversions, operators and comparisons.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>

#include <zymbrel/rational/rational.hpp>

namespace zyml {
// GoogleTest finds this overload by argument-dependent lookup, so it has to live in the namespace
// of rational. Failed comparisons then print 3/4 instead of raw bytes.
void PrintTo(const rational& r, std::ostream* os) { *os << r.numerator << "/" << r.denominator; }
}  // namespace zyml

using namespace zyml;

namespace {

// Stores the terms as given, without reducing them or moving the sign, so that a test can feed in
// 6/-4 or 5/0.
rational R(std::int64_t n, std::int64_t d = 1) { return rational{n, d}; }

// Exact terms (not just the value).
::testing::AssertionResult Terms(const rational& got, std::int64_t n, std::int64_t d) {
    // The fields are compared directly because == works on values: it accepts 1/2 against 2/4, and
    // 0/0 against 5/7.
    if (got.numerator == n && got.denominator == d) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got " << got.numerator << "/" << got.denominator << ", want " << n
                                         << "/" << d;
}

}  // namespace

static_assert(std::is_trivially_copyable_v<rational>);
// Without an implicit conversion, a mixed expression such as R(4, 2) == 2 has to use an overload
// for integers, whose result differs from that of comparing two rationals.
static_assert(!std::is_convertible_v<int, rational>);
static_assert(!std::is_convertible_v<std::int64_t, rational>);

TEST(RationalBasics, SimplifyAndGcd) {
    struct Case {
        rational in;
        // Expected terms are reduced with the sign on the numerator: 6/-4 has the common factor 2
        // and becomes -3/2. Over a zero denominator a nonzero numerator becomes 1 whatever its
        // sign, and 0/0 stays.
        std::int64_t n, d;
    } cases[] = {{R(6, -4), -3, 2}, {R(-6, -4), 3, 2}, {R(0, -7), 0, 1},   {R(-5, 0), 1, 0},
                 {R(0, 0), 0, 0},   {R(5, 0), 1, 0},   {R(12, 18), 2, 3}, {R(INT64_MAX, INT64_MAX), 1, 1},
                 {R(INT64_MIN, 2), INT64_MIN / 2, 1}};
    for (const auto& c : cases) EXPECT_TRUE(Terms(rational_simplify(c.in), c.n, c.d));

    // In these cases a nonzero result takes the sign of the second argument.
    EXPECT_EQ(r_gcd(4, -6), -2);
    EXPECT_EQ(r_gcd(-4, 6), 2);
    EXPECT_EQ(r_gcd(0, 5), 5);
    EXPECT_EQ(r_gcd(0, 0), 0);
    // INT64_MIN % -1 is undefined in C++ because the quotient 2^63 does not fit, so this pair
    // cannot go through a plain remainder step.
    EXPECT_EQ(r_gcd(INT64_MIN, -1), -1);
}

TEST(RationalBasics, ConstructorsStoreTermsUnchanged) {
    EXPECT_TRUE(Terms(make_rational_int(-3, 6), -3, 6));
    EXPECT_TRUE(Terms(make_rational(4, -2), 4, -2));
    EXPECT_TRUE(Terms(rational{}, 0, 1));
    // The stored terms stay -3/6; only the text is reduced.
    EXPECT_EQ(rational_string(make_rational_int(-3, 6)), "-1/2");
    EXPECT_TRUE(Terms(rational_recip(R(0, 5)), 0, 1));
    // The terms are swapped as they are, so the minus sign ends up in the denominator.
    EXPECT_TRUE(Terms(rational_recip(R(-2, 3)), 3, -2));
}

TEST(RationalBasics, TextForm) {
    struct Case {
        // The text is reduced and leaves out a denominator of 1. With a zero denominator the
        // numerator is kept: 5/0 prints as such, although rational_simplify turns it into 1/0.
        rational in;
        const char* text;
    } cases[] = {{R(4, 2), "2"},   {R(7, 1), "7"},     {R(3, -6), "-1/2"}, {R(2, 3), "2/3"},
                 {R(5, 0), "5/0"}, {R(0, 0), "0/0"},   {R(0, 9), "0"},
                 {R(-9223372036854775807LL, 1), "-9223372036854775807"}};
    for (const auto& c : cases) EXPECT_EQ(rational_string(c.in), c.text);
}

TEST(RationalConversions, RealToRationalByContinuedFractions) {
    struct Case {
        float x;
        // The expansion stops at a tolerance, not at the exact value of the float: 0.999f gives
        // 1/1, 1.0e-4f gives 0/1, and 0.001f gives 1/999 rather than 1/1000. The last case has a
        // numerator beyond 32 bits.
        std::int64_t n, d;
    } cases[] = {{0.1f, 1, 10},    {0.999999f, 1, 1},      {1.0e-4f, 0, 1},  {0.999f, 1, 1},   {-2.5f, -5, 2},
                 {0.3333333f, 1, 3}, {0.5f, 1, 2},          {-0.75f, -3, 4},  {0.0f, 0, 1},     {0.8333333f, 5, 6},
                 {0.001f, 1, 999}, {3.14159265f, 355, 113}, {0.3333f, 1, 3}, {3.0e9f, 3000000000LL, 1}};
    for (const auto& c : cases) EXPECT_TRUE(Terms(assign_rational_real_cp(c.x), c.n, c.d)) << c.x;
    // Every k/12 computed in single precision comes back exactly.
    for (int k = -30; k <= 30; ++k) {
        // The factor is 1/12 rounded to single precision, so the products carry rounding errors
        // that the conversion has to absorb; k = 10 must give 5/6.
        const rational r = assign_rational_real_cp(static_cast<float>(k) * 0.083333336f);
        EXPECT_TRUE(rational_eq(r, R(k, 12))) << k;
        EXPECT_TRUE(Terms(r, rational_simplify(R(k, 12)).numerator, rational_simplify(R(k, 12)).denominator));
    }
}

TEST(RationalConversions, RationalToIntegerAndReal) {
    EXPECT_EQ(assign_int_rational(R(2, 3)), 1);
    // Halves round away from zero: -5/2 gives -3 and 1/2 gives 1.
    EXPECT_EQ(assign_int_rational(R(-5, 2)), -3);
    EXPECT_EQ(assign_int_rational(R(1, 2)), 1);
    // Exact where the single-precision quotient was not.
    EXPECT_EQ(assign_int_rational(R(16777217, 1)), 16777217);
    // 2^53 + 1 is the first positive integer that a double cannot hold, so a detour through double
    // would change the result.
    EXPECT_EQ(assign_int_li_rational(R(9007199254740993LL, 1)), 9007199254740993LL);
    EXPECT_EQ(assign_real_rational_cp(R(1, 3)), 0.33333334f);
    EXPECT_EQ(rational_real(R(1, 3)), 0.33333334f);

    clear_error();
    // 2^40 does not fit in an int; the answer is 0 with a fault, the same as for a zero
    // denominator below.
    EXPECT_EQ(assign_int_rational(R(1LL << 40, 1)), 0);
    EXPECT_EQ(err_zyml.error_code, 1);
    clear_error();
    EXPECT_EQ(assign_int_rational(R(3, 0)), 0);
    EXPECT_EQ(err_zyml.error_code, 1);
    clear_error();
}

TEST(RationalOperators, ArithmeticResultsAreReduced) {
    EXPECT_TRUE(Terms(R(1, 2) + R(1, 3), 5, 6));
    EXPECT_TRUE(Terms(R(1, 2) - R(1, 2), 0, 1));
    EXPECT_TRUE(Terms(R(2, 4) * 2, 1, 1));
    // The negation also normalises: 3/-6 is -1/2, so the result is 1/2 with a positive
    // denominator.
    EXPECT_TRUE(Terms(-R(3, -6), 1, 2));
    EXPECT_TRUE(Terms(R(3, 4) / R(3, 8), 2, 1));
    EXPECT_TRUE(Terms(R(3, 4) / 3, 1, 4));
    EXPECT_TRUE(Terms(3 / R(3, 4), 4, 1));
    EXPECT_TRUE(Terms(R(1, 2) / 2, 1, 4));
    EXPECT_TRUE(Terms(R(0, 1) / 2, 0, 1));
    EXPECT_TRUE(Terms(R(1, 2) + 1, 3, 2));
    EXPECT_TRUE(Terms(1 + R(1, -2), 1, 2));
    EXPECT_TRUE(Terms(R(1, 2) - 1, -1, 2));
    EXPECT_TRUE(Terms(1 - R(1, 3), 2, 3));
    EXPECT_TRUE(Terms(3 * R(1, 6), 1, 2));
    EXPECT_TRUE(Terms(R(2, 6) + R(4, 6), 1, 1));
    EXPECT_TRUE(Terms(R(1, -2) + R(1, -2), -1, 1));
    // Degenerate values follow the cross-term formulas.
    EXPECT_TRUE(Terms(R(1, 0) + R(1, 0), 0, 0));
    // The cross terms give 1*2 + 1*0 = 2 over 0*2 = 0, which reduces to 1/0. In the line above
    // both sums are 0, hence 0/0.
    EXPECT_TRUE(Terms(R(1, 0) + R(1, 2), 1, 0));
}

TEST(RationalOperators, DivisionByZeroGivesZeroAndFlags) {
    struct Case {
        const char* what;
        // The operation is held as a function so that it runs after clear_error in the loop; a
        // stored result would have set its fault while the table was being built. The last entry
        // shows that a zero denominator in the dividend is refused too.
        rational (*f)();
    } cases[] = {
        {"r/0r", [] { return R(3, 4) / R(0, 5); }},
        {"r/0", [] { return R(1, 2) / 0; }},
        {"i/0r", [] { return 3 / R(0, 1); }},
        {"n/0 / r", [] { return R(1, 0) / R(1, 2); }},
    };
    for (const auto& c : cases) {
        clear_error();
        EXPECT_TRUE(Terms(c.f(), 0, 1)) << c.what;
        EXPECT_EQ(err_zyml.error_code, 1) << c.what;
    }
    clear_error();
}

TEST(RationalOperators, IntermediateOverflowIsExact) {
    const std::int64_t big = INT64_MAX;   // 2^63 - 1 = 7^2 * 73 * 127 * 337 * 92737 * 649657
    const std::int64_t p = 3037000493LL;  // prime near sqrt(2^63)
    clear_error();
    // Cross products overflow 64 bits but the reduced result fits.
    EXPECT_TRUE(Terms(R(big, p) * R(p, big), 1, 1));
    // The unreduced denominator is big squared, about 2^126, yet the common factor big leaves
    // 2/big.
    EXPECT_TRUE(Terms(R(1, big) + R(1, big), 2, big));
    EXPECT_TRUE(Terms(R(big - 1, big) + R(1, big), 1, 1));
    EXPECT_TRUE(Terms(R(p, p - 2) - R(p, p - 2), 0, 1));
    EXPECT_TRUE(Terms(R(big, 2) / R(big, 4), 2, 1));
    EXPECT_TRUE(Terms(R(big, 3) * 3, big, 1));
    EXPECT_TRUE(Terms(R(INT64_MIN, 2) - R(INT64_MIN, 2), 0, 1));
    // Each operand equals 1, but the common factor has the magnitude 2^63, which a signed 64-bit
    // integer cannot hold.
    EXPECT_TRUE(Terms(R(INT64_MIN, INT64_MIN) + R(INT64_MIN, INT64_MIN), 2, 1));
    EXPECT_TRUE(Terms(R(INT64_MIN, 3) * 3, INT64_MIN, 1));
    // -2^62 twice is exactly -2^63, the lowest value that still fits.
    EXPECT_TRUE(Terms(R(INT64_MIN / 2, 1) + R(INT64_MIN / 2, 1), INT64_MIN, 1));
    // Partial sums beyond 64 bits cancel: only the result has to fit.
    const rational_vector u{R(INT64_MAX), R(INT64_MAX), R(-1)};
    const rational_vector v{R(1), R(1), R(INT64_MAX)};
    EXPECT_TRUE(Terms(dot_product(u, v), INT64_MAX, 1));
    // The first two terms reach 2^63, one too many for 64 bits; the third brings the sum back to
    // 1, and 1/2 makes it 3/2.
    EXPECT_TRUE(Terms(sum(rational_vector{R(INT64_MAX), R(1), R(-INT64_MAX), R(1, 2)}), 3, 2));

    EXPECT_EQ(err_zyml.error_code, 0);

    struct Case {
        const char* what;
        rational (*f)();
    } cases[] = {
        {"product", [] { return R(INT64_MAX, 1) * R(2, 1); }},
        {"sum", [] { return R(INT64_MAX, 1) + R(1, 1); }},
        {"denominators", [] { return R(1, INT64_MAX) + R(1, INT64_MAX - 1); }},
        {"negation", [] { return -R(INT64_MIN, 1); }},
        {"integer", [] { return R(INT64_MIN, 1) - 1; }},
        {"simplify", [] { return rational_simplify(R(INT64_MIN, -1)); }},
        {"dot product", [] {
             // The two denominators are neighbours and share no factor, so the difference is -1
             // over their product and cannot be reduced to 64 bits.
             return dot_product(rational_vector{R(1, INT64_MAX), R(1, INT64_MAX - 1)}, rational_vector{R(1), R(-1)});
         }},
    };
    for (const auto& c : cases) {
        clear_error();
        EXPECT_TRUE(Terms(c.f(), 0, 1)) << c.what;
        EXPECT_EQ(err_zyml.error_code, 1) << c.what;
    }
    clear_error();
}

// Every != is the negation of the matching ==, for reduced and unreduced terms alike.
TEST(RationalComparisons, NotEqualIsTheNegationOfEqual) {
    // Holds equal values in different terms, both sign placements, and 0/0, which compares equal
    // even to 5/7.
    const rational values[] = {R(4, 2), R(2, 1), R(0, 5), R(0, 1), R(-6, -3), R(3, 2), R(-2, 1), R(1, -2), R(0, 0)};
    const std::int64_t ints[] = {-2, 0, 1, 2, 3};
    for (const rational& a : values) {
        for (const rational& b : values) {
            // On two booleans EXPECT_NE passes just when exactly one of them is true.
            EXPECT_NE(a == b, a != b);
            EXPECT_NE(rational_eq(a, b), rational_ne(a, b));
        }
        for (std::int64_t i : ints) {
            EXPECT_NE(a == i, a != i) << a.numerator << "/" << a.denominator << " " << i;
            EXPECT_NE(i == a, i != a);
            EXPECT_NE(rational_integer_eq(a, i), rational_integer_ne(a, i));
            EXPECT_NE(integer_rational_eq(i, a), integer_rational_ne(i, a));
        }
    }
}

TEST(RationalComparisons, StoredTermsAndValues) {
    // Against an integer, == wants the numerator to match and the denominator to be 1, so 4/2 is
    // not equal to 2. Two rationals are compared by value, as 1/2 and 2/4 show below.
    EXPECT_FALSE(R(4, 2) == 2);
    EXPECT_TRUE(R(4, 2) != 2);  // != is the negation of ==, which compares the stored terms
    EXPECT_TRUE(R(2, 1) == 2);
    EXPECT_TRUE(2 == R(2, 1));
    EXPECT_FALSE(2 == R(4, 2));
    EXPECT_TRUE(R(1, 2) == R(2, 4));
    EXPECT_TRUE(R(1, 2) == R(-1, -2));
    // The cross products 0*7 and 5*0 are both 0, so the two count as equal.
    EXPECT_TRUE(R(0, 0) == R(5, 7));
    EXPECT_TRUE(R(1, 2) != R(1, 3));
    EXPECT_TRUE(R(3, 2) != 2);
    // A negative denominator must flip the order; comparing the numerator 1 with 0 alone would
    // give the wrong answer.
    EXPECT_TRUE(R(1, -2) < 0);
    EXPECT_TRUE(R(-1, 2) >= R(-2, 4));
    EXPECT_TRUE(R(1, -3) < R(1, 4));
    EXPECT_FALSE(R(1, -3) > R(1, 4));
    EXPECT_TRUE(R(7, 2) > 3);
    EXPECT_TRUE(4 > R(7, 2));
    EXPECT_TRUE(3 < R(7, 2));
    // Ordering goes by value even against an integer, so the unreduced 6/2 satisfies >= although
    // == with 3 would be false.
    EXPECT_TRUE(3 >= R(6, 2));
    EXPECT_TRUE(R(-6, -2) >= 3);
    EXPECT_FALSE(R(5, -2) >= -2);
    // Extreme terms compare without overflow.
    EXPECT_TRUE(R(INT64_MAX, 1) > R(INT64_MAX - 1, 1));
    EXPECT_TRUE(R(INT64_MIN, 1) < R(-INT64_MAX, 1));
    EXPECT_TRUE(R(1, INT64_MAX) < R(1, INT64_MAX - 1));
}

TEST(RationalFunctions, NumericOverloads) {
    // The denominator keeps its sign and the numerator takes the same one, so 3/-4 becomes -3/-4:
    // the value is positive, the terms are not normalised.
    EXPECT_TRUE(Terms(abs(R(3, -4)), -3, -4));
    EXPECT_TRUE(Terms(abs(R(-3, 4)), 3, 4));
    EXPECT_TRUE(Terms(abs(R(-3, -4)), -3, -4));
    // rational_int drops the fraction towards zero, while nint rounds to the nearest integer with
    // halves away from zero: -7/2 gives -3 and -4.
    EXPECT_EQ(rational_int(R(-7, 2)), -3);
    EXPECT_EQ(nint(R(-7, 2)), -4);
    EXPECT_EQ(nint(R(7, 2)), 4);
    EXPECT_EQ(nint(R(5, -2)), -3);
    EXPECT_EQ(nint(R(-5, 3)), -2);
    EXPECT_EQ(nint(R(16777217, 1)), 16777217);
    // With one argument the remainder is that of the numerator by the denominator: -7 by 2 leaves
    // -1 with mod and 1 with modulo, which follows the sign of the denominator.
    EXPECT_EQ(mod(R(-7, 2)), -1);
    EXPECT_EQ(modulo(R(-7, 2)), 1);
    EXPECT_EQ(modulo(R(7, -2)), -1);
    EXPECT_EQ(real(R(1, 3)), 0.33333334f);
    EXPECT_TRUE(is_integer(R(4, 1)));
    // Looks at the stored denominator, so 2/2 does not count although its value is 1.
    EXPECT_FALSE(is_integer(R(2, 2)));

    // Rational remainders by an integer, exact.
    struct Case {
        rational x;
        std::int64_t i;
        // For -7/2 by 2, modulo adds 4 and gives 1/2, while mod adds 2 and gives -3/2.
        std::int64_t mn, md;  // modulo (sign of i)
        std::int64_t rn, rd;  // mod (sign of x)
    } cases[] = {{R(7, 2), 2, 3, 2, 3, 2},     {R(-7, 2), 2, 1, 2, -3, 2},  {R(7, 2), -2, -1, 2, 3, 2},
                 {R(-1, 3), 1, 2, 3, -1, 3},   {R(5, 1), 5, 0, 1, 0, 1},    {R(1, 1001), 1, 1, 1001, 1, 1001},
                 {R(10, -4), 3, 1, 2, -5, 2}};
    for (const auto& c : cases) {
        EXPECT_TRUE(Terms(modulo(c.x, c.i), c.mn, c.md)) << rational_string(c.x) << " " << c.i;
        EXPECT_TRUE(Terms(mod(c.x, c.i), c.rn, c.rd)) << rational_string(c.x) << " " << c.i;
    }
    clear_error();
    EXPECT_TRUE(Terms(modulo(R(1, 2), 0), 0, 1));
    EXPECT_EQ(err_zyml.error_code, 1);
    clear_error();
    EXPECT_EQ(rational_int(R(1, 0)), 0);
    EXPECT_EQ(err_zyml.error_code, 1);
    clear_error();
}

TEST(RationalFunctions, ModuloLattice) {
    struct Case {
        // Values are brought into [0,1). Those already inside keep their terms, so 2/4, 0/2 and
        // -1/-2 come back unreduced, while shifted ones are reduced: -5/4 gives 3/4 and -4/2 gives
        // 0/1.
        rational in;
        std::int64_t n, d;
    } cases[] = {{R(-5, 4), 3, 4},  {R(1, 1), 0, 1},    {R(7, 2), 1, 2},   {R(2, 4), 2, 4},  {R(-1, 3), 2, 3},
                 {R(3, 2), 1, 2},   {R(-4, 2), 0, 1},   {R(2, -2), 0, 1},  {R(0, 2), 0, 2},  {R(-1, -2), -1, -2},
                 {R(1, -2), 1, 2},  {R(-1000000000000001LL, 4), 3, 4}, {R(INT64_MIN, 3), 1, 3}};
    for (std::size_t k = 0; k < std::size(cases); ++k) {
        clear_error();
        EXPECT_TRUE(Terms(rational_modulo_lat(cases[k].in), cases[k].n, cases[k].d)) << k;
        EXPECT_EQ(err_zyml.error_code, 0);
    }
    // -5/2^63 lies in [-1,0); 1 - 5/2^63 has the denominator 2^63, which does not fit.
    clear_error();
    EXPECT_TRUE(Terms(rational_modulo_lat(R(5, INT64_MIN)), 0, 1));
    EXPECT_EQ(err_zyml.error_code, 1);
    clear_error();
    EXPECT_TRUE(Terms(rational_modulo_lat(R(3, 0)), 0, 1));
    EXPECT_EQ(err_zyml.error_code, 1);
    clear_error();
}
