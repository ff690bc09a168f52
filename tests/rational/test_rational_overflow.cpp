// Overflow reports of the exact determinant and inverse: a result whose reduced terms leave 64
// bits is refused with the error record, never returned wrong. (The random oracle fixture leaves
// these cases out; here they are fixed matrices whose exact values were computed with Python's
// fractions module.)
#include <gtest/gtest.h>

#include <zymbrel/rational/rational.hpp>

namespace {

using namespace zyml;

// Element (i, j), 1-based, of the test matrices of order n: mixed denominators up to 10^6.
rational_matrix mixed(int n) {
    static const std::int64_t dens[] = {2, 3, 5, 7, 11, 13, 1000, 999983, 1000003, 997};
    rational_matrix m(n, n);
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j)
            m(i, j) = make_rational(((i * 7 + j * 3) % 11) - 5 + (i == j ? 17 : 0), dens[(i * 3 + j) % 10]);
    return m;
}

TEST(RationalOverflow, DeterminantAndInverse) {
    const char* const message = "Rational arithmetic overflow: a result does not fit in 64-bit terms";
    // Order 3: the exact value fits.
    clear_error();
    rational d = rational_determ(mixed(3));
    EXPECT_EQ(err_zyml.error_code, 0);
    EXPECT_EQ(d.numerator, -15810372979806);
    EXPECT_EQ(d.denominator, 12960818545338989);
    rational_matrix inv = rational_inverse_matrix(mixed(3));
    EXPECT_EQ(err_zyml.error_code, 0);
    rational_matrix one = rational_matmul_matmat(mixed(3), inv);
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j) EXPECT_TRUE(rational_eq(one(i, j), make_rational(i == j, 1)));
    // Order 4: the determinant is -13688696990888313567402685048/11351863958430749210996163625,
    // and the inverse holds terms beyond 64 bits as well.
    clear_error();
    d = rational_determ(mixed(4));
    EXPECT_EQ(err_zyml.error_code, 1);
    EXPECT_EQ(err_zyml.message, message);
    EXPECT_EQ(d.numerator, 0);
    EXPECT_EQ(d.denominator, 1);
    clear_error();
    inv = rational_inverse_matrix(mixed(4));
    EXPECT_EQ(err_zyml.error_code, 1);
    EXPECT_EQ(err_zyml.message, message);
    // A determinant of whole numbers beyond 64 bits.
    rational_matrix big(2, 2);
    big(1, 1) = make_rational(std::int64_t{1} << 40, 1);
    big(2, 2) = make_rational(std::int64_t{1} << 40, 1);
    clear_error();
    d = rational_determ(big);
    EXPECT_EQ(err_zyml.error_code, 1);
    EXPECT_EQ(err_zyml.message, message);
    clear_error();
}

}  // namespace
