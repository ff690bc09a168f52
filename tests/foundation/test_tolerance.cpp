/*
 * Checks comparisons of numbers, vectors and matrices that allow for the global tolerance, and the
 * rounding to integers. set_eps_math changes that tolerance for the whole program, so tests that
 * need another value hold an EpsGuard. Shape and size mismatches leave a message in err_zyml,
 * which the tests clear to tell a plain "not equal" from a refused comparison.
 */
#include <gtest/gtest.h>

#include <zymbrel/foundation/globaldeps.hpp>
#include <zymbrel/foundation/maths.hpp>

#include <limits>
#include <vector>

using namespace zyml;

namespace {
// The unnamed namespace keeps this type apart from one of the same name elsewhere in the program.
// Destruction sets the default tolerance, not the earlier one.
struct EpsGuard {
    explicit EpsGuard(float e) { set_eps_math(e); }
    ~EpsGuard() { set_eps_math(); }
};
}  // namespace

TEST(Tolerance, EpsAndPrimes) {
    set_eps_math(0.001f);
    EXPECT_FLOAT_EQ(get_eps_math(), 0.001f);
    set_eps_math();
    EXPECT_FLOAT_EQ(get_eps_math(), 1.0e-5f);
    EXPECT_EQ(primes.front(), 2);
    EXPECT_EQ(primes[999], 7919);
}

TEST(Tolerance, MatrixEquality) {
    EpsGuard g(0.001f);
    clear_error();
    // b is off by 0.0009 at most, inside the tolerance of 0.001, and c by 0.0011, just outside it.
    matrix_r a{{1, 2}, {3, 4}}, b{{1.0009f, 2}, {3, 3.9991f}}, c{{1.0011f, 2}, {3, 4}};
    EXPECT_TRUE(equal_matrix(a, b));
    EXPECT_FALSE(equal_matrix(a, c));
    EXPECT_EQ(err_zyml.error_code, 0);

    EXPECT_FALSE(equal_matrix_r(identity<float>(3), identity<float>(4)));
    EXPECT_EQ(err_zyml.message, "EQUAL_MATRIX_R@MATHS: The shape of A and B Matrix are different");
    EXPECT_FALSE(equal_matrix_r(matrix_r(2, 3), identity<float>(2)));
    EXPECT_EQ(err_zyml.message, "EQUAL_MATRIX_R@MATHS: The A Matrix is not a square matrix NxN");
    EXPECT_FALSE(equal_matrix_i(identity<int>(2), matrix_i(3, 2)));
    EXPECT_EQ(err_zyml.message, "EQUAL_MATRIX_I@MATHS: The B Matrix is not a square matrix NxN");
    // A shape mismatch leaves a message but does not raise error_flag.
    EXPECT_FALSE(err_zyml.error_flag);
    clear_error();

    matrix_i x = identity<int>(3), y = identity<int>(3);
    y(3, 3) = 7;
    // Only the leading 2 by 2 block is compared, and the change sits at 3,3. A count of 4 exceeds
    // the matrix and still finds the change, without an error.
    EXPECT_TRUE(equal_matrix(x, y, 2));
    EXPECT_FALSE(equal_matrix(x, y, 4));
    EXPECT_TRUE(equal_matrix(x, y, 0));
    EXPECT_EQ(err_zyml.error_code, 0);

    matrix_c p = identity<complex_r>(2), q = p;
    // The modulus of this difference is 0.0011, above the tolerance, yet the matrices are equal:
    // real and imaginary parts are compared separately.
    q(1, 2) = complex_r(0.0008f, 0.0008f);
    EXPECT_TRUE(equal_matrix(p, q));
}

TEST(Tolerance, VectorEquality) {
    EpsGuard g(0.001f);
    clear_error();
    // Sizes are checked before the count applies, so agreement of the first two elements does not
    // help.
    EXPECT_FALSE(equal_vector(std::vector<float>{1, 2, 3}, std::vector<float>{1, 2, 3, 4}, 2));
    EXPECT_EQ(err_zyml.message, "MATHS@EQUAL_VECTOR_R: The size of A and B vector are different!");
    clear_error();
    EXPECT_TRUE(equal_vector(std::vector<int>{1, 2}, std::vector<int>{1, 3}, 1));
    EXPECT_FALSE(equal_vector(std::vector<int>{1, 2}, std::vector<int>{1, 3}));
    EXPECT_TRUE(equal_vector(std::vector<float>{1, 2}, std::vector<float>{5, 3}, 0));
    EXPECT_FALSE(equal_vector(std::vector<complex_r>{{1, 1}}, std::vector<complex_r>{{1, 1.1f}}));
}

TEST(Tolerance, IntegersAndNegligible) {
    EpsGuard g(0.001f);
    EXPECT_TRUE(zbelong(2.0004f));
    EXPECT_FALSE(zbelong(2.4f));
    EXPECT_FALSE(zbelong(-2.5f));
    EXPECT_TRUE(zbelong(3.0e12f));  // beyond the 32-bit range, still a whole number
    EXPECT_FALSE(zbelong(std::numeric_limits<float>::quiet_NaN()));
    EXPECT_FALSE(zbelong(std::numeric_limits<float>::infinity()));
    EXPECT_TRUE(zbelong(std::vector<float>{}));
    EXPECT_FALSE(zbelong(std::vector<float>{1.0f, 1.5f}));
    EXPECT_TRUE(zbelong(matrix_r{{1, -2}, {0, 3.0002f}}));
    EXPECT_TRUE(negligible(complex_r(0.0003f, 0.0004f)));
    // Both parts are below 0.001 but their modulus is 0.00108, so here they are judged together,
    // unlike in equal_matrix.
    EXPECT_FALSE(negligible(complex_r(0.0006f, 0.0009f)));
    EXPECT_TRUE(negligible(-0.0009f));
    EXPECT_EQ(nint(2.5f), 3);
    EXPECT_EQ(nint(-2.5f), -3);
    EXPECT_EQ(nint(1.0e20f), 2147483647);
    // The lowest int is written as a difference because 2147483648 does not fit an int.
    EXPECT_EQ(nint(-1.0e20f), -2147483647 - 1);
}

TEST(Tolerance, NegativeCountComparesNothing) {
    clear_error();
    matrix_i x = identity<int>(2), y(2, 2);
    EXPECT_TRUE(equal_matrix(x, y, -1));
    EXPECT_FALSE(equal_matrix(x, y));
    EXPECT_TRUE(equal_vector(std::vector<int>{1}, std::vector<int>{2}, -4));
    EXPECT_EQ(err_zyml.error_code, 0);
}
