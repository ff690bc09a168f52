/*
 * Checks the reduction of numbers to [0, 1), the LU factorisations, and the determinants and
 * inverses of real, integer and complex matrices. Small sizes go through closed formulas and the 5
 * x 5 and 6 x 6 ones through elimination, so the two routes are tested apart, each with its own
 * messages and its own result on failure. Matrix elements, pivots and row orders are numbered from
 * 1, while the vectors that hold them are indexed from 0. Errors collect in the global err_zyml,
 * and a success does not clear it, hence the clear_error calls between checks.
 */
#include <gtest/gtest.h>

#include <zymbrel/foundation/globaldeps.hpp>
#include <zymbrel/foundation/maths.hpp>

#include <cmath>
#include <limits>
#include <vector>

using namespace zyml;

namespace {
// 2^-23, the distance from 1 to the next float: the value lu_decomp is expected to leave in place
// of a vanishing pivot.
constexpr float tiny = 1.1920929e-07f;
// Sets the global tolerance until the end of the scope, then resets it, so that one block can run
// under a coarser limit than the next.
struct EpsGuard {
    explicit EpsGuard(float e) { set_eps_math(e); }
    ~EpsGuard() { set_eps_math(); }
};
}  // namespace

TEST(MatrixUtils, ModuloLat) {
    struct Case { float in, out; };
    // -1.0e-7 and 0.9999999 must give 0, not a value just under 1, so that points differing by a
    // whole cell and rounding come out equal. 3.0e9 is beyond a 32-bit int, so its whole part
    // cannot be taken through one.
    const Case cases[] = {{0.25f, 0.25f}, {-0.25f, 0.75f}, {1.5f, 0.5f}, {-3.75f, 0.25f}, {-10.0f, 0.0f},
                          {1.0e-7f, 0.0f}, {-1.0e-7f, 0.0f}, {0.9999999f, 0.0f},
                          // below -10 the result still lands in [0, 1)
                          {-10.5f, 0.5f}, {-123.25f, 0.75f}, {-20.25f, 0.75f}, {3.0e9f, 0.0f}};
    for (const auto& c : cases) {
        const float r = modulo_lat({c.in})[0];
        EXPECT_NEAR(r, c.out, 2e-6f) << c.in;
        EXPECT_GE(r, 0.0f) << c.in;
        EXPECT_LT(r, 1.0f) << c.in;
        // -0.0f would pass the range check above, since it compares equal to 0; only the sign bit
        // tells it apart.
        EXPECT_FALSE(std::signbit(r)) << c.in;
    }
    EXPECT_NEAR(modulo_lat({-9.9999f})[0], 0.0001f, 1e-5f);
    EXPECT_TRUE(modulo_lat({}).empty());
    std::vector<float> v;
    std::vector<int> lat;
    // Each input is the sum of its two outputs: -0.25 = -1 + 0.75. A value that snaps to 0 from
    // below moves to the next whole number, so 0.9999999 gives 0 and 1.
    lat_modulo({-0.25f, 2.3f, 5.0f, 0.9999999f}, v, lat);
    EXPECT_EQ(lat, (std::vector<int>{-1, 2, 5, 1}));
    EXPECT_FLOAT_EQ(v[0], 0.75f);
    EXPECT_NEAR(v[1], 0.3f, 1e-6f);
    EXPECT_EQ(v[3], 0.0f);
}

TEST(MatrixUtils, OuterProductSwapTrace) {
    const matrix_r m = outerprod({1, 2}, {3, 4, 5});
    EXPECT_EQ(m, (matrix_r{{3, 4, 5}, {6, 8, 10}}));
    EXPECT_EQ(outerprod({}, {1, 2}).rows, 0);
    float a = 1, b = 2;
    swap(a, b, false);
    EXPECT_EQ(a, 1.0f);
    swap(a, b, true);
    EXPECT_EQ(a, 2.0f);
    int i = 3, j = 4;
    swap(i, j);
    EXPECT_EQ(i, 4);
    EXPECT_EQ(trace(identity<int>(3)), 3);
    EXPECT_EQ(trace(matrix_i{{1, 9, 9}, {9, 2, 9}}), 3);
    EXPECT_EQ(trace(matrix_i()), 0);
    EXPECT_EQ(trace(matrix_c{{{1, 2}, {0, 0}}, {{0, 0}, {3, -1}}}), complex_r(4, 1));
    // 32-bit sums wrap instead of overflowing.
    EXPECT_EQ(trace(matrix_i{{2147483647, 0}, {0, 1}}), -2147483647 - 1);
}

TEST(LuDecomposition, Factors) {
    matrix_r a = identity<float>(3);
    float parity;
    bool singular;
    std::vector<int> piv;
    // piv[j - 1] is the row exchanged with row j at step j, not a permutation: one exchange of two
    // rows gives {2, 2}, because step 2 leaves row 2 in place. parity is -1 after an odd number of
    // exchanges.
    lu_decomp(a, parity, singular, &piv);
    EXPECT_EQ(a, identity<float>(3));
    EXPECT_FALSE(singular);
    EXPECT_EQ(piv, (std::vector<int>{1, 2, 3}));

    a = matrix_r{{0, 1}, {1, 0}};
    lu_decomp(a, parity, singular, &piv);
    EXPECT_EQ(parity, -1.0f);
    EXPECT_EQ(piv, (std::vector<int>{2, 2}));
    std::vector<float> b{3, 5};
    // Needs the factors and pivots of the same lu_decomp call, and overwrites b with the solution:
    // y = 3 and x = 5 give {5, 3}.
    lu_backsub(a, piv, b);
    EXPECT_EQ(b, (std::vector<float>{5, 3}));

    // Pivots are weighed against the largest entry of their row: 2/1000 loses to 1/1, so row 2 is
    // chosen although 2 is the larger number. In the next matrix both weights are 1, and a tie
    // keeps the current row.
    a = matrix_r{{2, 1000}, {1, 1}};
    lu_decomp(a, parity, singular, &piv);
    EXPECT_EQ(piv[0], 2);
    a = matrix_r{{1, 1}, {1, -1}};
    lu_decomp(a, parity, singular, &piv);
    EXPECT_EQ(parity, 1.0f);

    a = matrix_r{{1, 2}, {0, 0}};
    lu_decomp(a, parity, singular, &piv);
    EXPECT_TRUE(singular);
    // A zero row has no scale to divide by, so the matrix is left as given; elimination would have
    // put tiny at (2, 2).
    EXPECT_EQ(a, (matrix_r{{1, 2}, {0, 0}}));

    a = matrix_r{{1, 1}, {1, 1}};
    lu_decomp(a, parity, singular, &piv);
    EXPECT_TRUE(singular);
    EXPECT_EQ(a, (matrix_r{{1, 1}, {1, tiny}}));

    // The second pivot is 0.5 - 2^-25 - 0.5 * 1 = -2^-25, not 0 but smaller in size than tiny. It
    // is replaced all the same, and its sign is lost. The pivot vector is optional.
    a = matrix_r{{2, 1}, {1, 0.5f - 2.9802322e-08f}};
    lu_decomp(a, parity, singular);
    EXPECT_TRUE(singular);
    EXPECT_EQ(a(2, 2), tiny);

    // Comparisons with NaN are false, so a plain "smaller than the limit" test would let this
    // pivot through.
    a = matrix_r{{1, 0}, {0, std::numeric_limits<float>::quiet_NaN()}};
    lu_decomp(a, parity, singular);
    EXPECT_TRUE(singular);
}

TEST(LuDecomposition, RowOrderFactorisation) {
    // Unlike lu_decomp, this one compares the entries unscaled and keeps row 1. The factors share
    // the array: the multiplier 1/2 is below the diagonal, and 1 - 0.5 * 1000 = -499 is on it.
    matrix_r a{{2, 1000}, {1, 1}};
    std::vector<int> order;
    bool singular = true;
    lu_descomposition(a, order, singular);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_FALSE(singular);
    EXPECT_FLOAT_EQ(a(2, 1), 0.5f);
    EXPECT_FLOAT_EQ(a(2, 2), -499.0f);

    // A zero pivot column is reported, and nothing becomes infinite.
    a = matrix_r{{0, 1, 2}, {0, 3, 4}, {0, 5, 7}};
    lu_descomposition(a, order, singular);
    EXPECT_TRUE(singular);
    for (float x : a.data) EXPECT_TRUE(std::isfinite(x));
    a = matrix_r{{1, 2}, {2, 4}};
    lu_descomposition(a, order, singular);
    EXPECT_TRUE(singular);
}

TEST(Determinants, ClosedFormsAndDispatch) {
    clear_error();
    EXPECT_EQ(determinant(identity<int>(3), 3), 1);
    EXPECT_EQ(determinant(matrix_i{{0, 1, 0}, {1, 0, 0}, {0, 0, 1}}, 3), -1);
    EXPECT_EQ(determinant(matrix_i{{0, -1, 0}, {1, -1, 0}, {0, 0, 1}}, 3), 1);
    EXPECT_EQ(determinant(matrix_i{{1, 2, 3, 4}, {0, 1, 5, 6}, {2, 0, 1, 7}, {1, 1, 1, 2}}, 4), -9);
    EXPECT_FLOAT_EQ(determinant(matrix_r{{1, 2, 3, 4}, {0, 1, 5, 6}, {2, 0, 1, 7}, {1, 1, 1, 2}}, 4), -9.0f);
    EXPECT_EQ(determinant(matrix_c{{{0, 1}, {0, 0}}, {{0, 0}, {0, 1}}}, 2), complex_r(-1, 0));
    EXPECT_EQ(deter3_r(std::array<std::array<float, 3>, 3>{{{1, 2, 3}, {1, 2, 3}, {4, 5, 7}}}), 0.0f);
    EXPECT_EQ(deter3_i(std::array<std::array<int, 3>, 3>{{{2, 0, 0}, {0, 3, 0}, {0, 0, 4}}}), 24);
    // Closed formulas wrap modulo 2^32 instead of overflowing.
    EXPECT_EQ(deter2_i(matrix_i{{65536, 0}, {0, 65536}}), 0);
    EXPECT_EQ(err_zyml.error_code, 0);
    // The dimension argument decides, not the shape of the matrix: 1 is refused like 0 and
    // negative values, even for a 1 x 1 matrix, and the result is 0.
    for (int n : {1, 0, -3}) {
        clear_error();
        EXPECT_EQ(determinant(matrix_r(1, 1, 5.0f), n), 0.0f);
        EXPECT_EQ(err_zyml.message, "MATHS@DETERMINANT_R: Dimension <=1 for Determinant procedure!");
    }
    EXPECT_EQ(determinant(matrix_i(1, 1), 1), 0);
    EXPECT_EQ(err_zyml.message, "MATHS@DETERMINANT_I: Dimension <=1 for Determinant procedure!");
    clear_error();
    EXPECT_EQ(determ_v_i({1, 0, 0}, {0, 1, 0}, {0, 0, 1}), 1);
    EXPECT_EQ(determ_v_i({1, 0, 0}, {0, 0, 1}, {0, 1, 0}), -1);
    EXPECT_FLOAT_EQ(determ_v_r({1, 2, 3}, {0, 1, 4}, {5, 6, 0}), 1.0f);
}

TEST(Determinants, Elimination) {
    clear_error();
    EXPECT_FLOAT_EQ(determinant(identity<float>(5), 5), 1.0f);
    matrix_r d = identity<float>(5);
    for (int i = 1; i <= 4; ++i) d(i, i) = 2.0f;
    d(5, 5) = -2.0f;
    EXPECT_NEAR(determinant(d, 5), -32.0f, 1e-4f);
    EXPECT_EQ(err_zyml.error_code, 0);
    matrix_r z = identity<float>(5);
    z(3, 3) = 0.0f;
    EXPECT_EQ(determinant(z, 5), 0.0f);
    EXPECT_EQ(err_zyml.message, "MATHS@DETERN_R:The array is singular!");
    clear_error();

    matrix_i di(5, 5);
    for (int i = 1; i <= 5; ++i) di(i, i) = i;
    EXPECT_EQ(determinant(di, 5), 120);
    // Exact where single precision would lose the last digits (the value needs 30 bits).
    matrix_i big(5, 5);
    // The product is 1087388483. Floats of that size are 128 apart, so an odd value like this
    // shows that the elimination did not go through them. The two entries added above the diagonal
    // do not change the determinant.
    const int diag[5] = {1021, 1031, 1033, 1, 1};
    for (int i = 1; i <= 5; ++i) big(i, i) = diag[i - 1];
    big(1, 2) = 7;
    big(4, 5) = 3;
    EXPECT_EQ(determinant(big, 5), 1021 * 1031 * 1033);
    // Beyond 32 bits the result wraps as the closed formulas do.
    matrix_i huge(5, 5);
    for (int i = 1; i <= 5; ++i) huge(i, i) = 1000;
    // 1000^5 = 10^15 leaves 2764472320 modulo 2^32, which is -1530494976 as an int.
    EXPECT_EQ(detern_i(huge, 5), static_cast<int>(static_cast<std::uint32_t>(1000000000000000ULL)));
    // Entries too large for 128-bit elimination: the value still comes out modulo 2^32.
    matrix_i vast(5, 5);
    for (int i = 1; i <= 5; ++i)
        for (int j = 1; j <= 5; ++j) vast(i, j) = (i == j) ? 2000000000 : (i + j) * 99991;
    (void)detern_i(vast, 5);
    EXPECT_EQ(err_zyml.error_code, 0);
    matrix_i sing(5, 5);
    for (int j = 1; j <= 5; ++j) sing(1, j) = sing(2, j) = j;
    for (int i = 3; i <= 5; ++i) sing(i, i) = 1;
    EXPECT_EQ(determinant(sing, 5), 0);
    EXPECT_EQ(err_zyml.message, "MATHS@DETERN_I:The array is singular!");
    clear_error();
}

TEST(Determinants, ComplexElimination) {
    clear_error();
    matrix_c small = identity<complex_r>(5);
    for (auto& x : small.data) x *= 0.001f;
    // The elimination runs to the end: the product of all five pivots.
    const complex_r d = determinant(small, 5);
    EXPECT_NEAR(d.real(), 1.0e-15f, 1.0e-20f);
    EXPECT_EQ(err_zyml.error_code, 0);

    matrix_c m = identity<complex_r>(5);
    for (int i = 1; i <= 4; ++i) m(i, i) = 1000.0f;
    // This pivot is small enough to be reported, unlike the 0.001 ones above, but the product
    // 1000^4 * 1.0e-8 = 1.0e4 is still returned: callers have to look at the error code.
    m(5, 5) = 1.0e-8f;
    const complex_r r = detern_c(m, 5);
    EXPECT_EQ(err_zyml.message, "MATHS@DETERN_C: Pivot too small for this complex array!");
    EXPECT_NEAR(r.real(), 1.0e4f, 1.0f);
    clear_error();

    matrix_c perm(5, 5);
    const int to[5] = {2, 3, 1, 5, 4};  // an odd permutation: a 3-cycle and a swap
    for (int i = 1; i <= 5; ++i) perm(i, to[i - 1]) = complex_r(0, 1);
    const complex_r pd = determinant(perm, 5);  // -(i^5) = -i
    EXPECT_NEAR(pd.real(), 0.0f, 1e-6f);
    EXPECT_NEAR(pd.imag(), -1.0f, 1e-6f);

    // The result is the squared modulus of the determinant: |-1|^2 = 1 here, and 2^2 = 4 in the
    // next line.
    EXPECT_NEAR(pseudodeterm_c(matrix_c{{{0, 1}, {0, 0}}, {{0, 0}, {0, 1}}}, 2), 1.0f, 1e-6f);
    EXPECT_NEAR(pseudodeterm_c(matrix_c{{{1, 0}, {0, 0}}, {{0, 0}, {0, 2}}}, 2), 4.0f, 1e-5f);
    EXPECT_EQ(pseudodeterm_c(matrix_c(2, 2), 2), 0.0f);
    EXPECT_EQ(err_zyml.message, "MATHS@PSEUDODETERM: The array is singular!");
    clear_error();
}

TEST(Inverse, ClosedForms) {
    clear_error();
    const matrix_r inv = inverse_matrix(matrix_r{{4, 7}, {2, 6}});
    EXPECT_TRUE(equal_matrix(inv, matrix_r{{0.6f, -0.7f}, {-0.2f, 0.4f}}));
    EXPECT_EQ(err_zyml.error_code, 0);
    EXPECT_EQ(inverse_matrix(matrix_i{{2, 1}, {1, 1}}), (matrix_r{{1, -1}, {-1, 2}}));
    const matrix_r m4{{1, 2, 3, 4}, {0, 1, 5, 6}, {2, 0, 1, 7}, {1, 1, 1, 2}};
    const matrix_r i4 = inverse_matrix(m4);
    for (int i = 1; i <= 4; ++i)
        for (int j = 1; j <= 4; ++j) {
            float s = 0;
            for (int k = 1; k <= 4; ++k) s += m4(i, k) * i4(k, j);
            EXPECT_NEAR(s, i == j ? 1.0f : 0.0f, 1e-5f);
        }
    const matrix_c ic = inverse_matrix(matrix_c{{{0, 1}, {0, 0}}, {{0, 0}, {2, 0}}});
    EXPECT_EQ(ic(1, 1), complex_r(0, -1));
    EXPECT_EQ(ic(2, 2), complex_r(0.5f, 0));

    {
        // The determinant is 0.05^3 = 1.25e-4, below the 0.001 set here, so an error is set, yet
        // the inverse with 1/0.05 = 20 is still returned. The next block repeats the call after
        // the reset and succeeds.
        EpsGuard g(0.001f);
        matrix_r s = identity<float>(3);
        for (auto& x : s.data) x *= 0.05f;
        const matrix_r r = inverse_matrix(s);
        EXPECT_EQ(err_zyml.message, "MATINV3_R@MATHS: Determinant is zero, singular matrix!");
        EXPECT_NEAR(r(2, 2), 20.0f, 1e-4f);
        clear_error();
    }
    {
        matrix_r s = identity<float>(3);
        for (auto& x : s.data) x *= 0.05f;
        (void)inverse_matrix(s);
        EXPECT_EQ(err_zyml.error_code, 0);
    }
    const matrix_r sing = inverse_matrix(matrix_r{{1, 2}, {2, 4}});
    EXPECT_EQ(err_zyml.message, "MATINV2_R@MATHS: Determinant is zero, singular matrix!");
    // The closed formula divides by the zero determinant after reporting it, so the entries are
    // not finite.
    EXPECT_FALSE(std::isfinite(sing(1, 1)));
    clear_error();
}

TEST(Inverse, ShapesAndElimination) {
    clear_error();
    // The test for a dimension of 1 comes before the one for a square shape, so 1 x 3 gets the
    // first message. A refused shape returns zeros in a square matrix with as many rows as the
    // input.
    matrix_r r = inverse_matrix(matrix_r(1, 3));
    EXPECT_EQ(r, matrix_r(1, 1));
    EXPECT_EQ(err_zyml.message, "Inverse_Matrix@ZYML_Maths: The dimension of the integer arrary have to be > 1!");
    r = inverse_matrix(matrix_r(3, 1));
    EXPECT_EQ(r, matrix_r(3, 3));
    r = inverse_matrix(matrix_r(2, 3));
    EXPECT_EQ(r, matrix_r(2, 2));
    EXPECT_EQ(err_zyml.message, "Inverse_Matrix@ZYML_Maths: The integer arrary have to be square NxN!");
    (void)inverse_matrix(matrix_c(2, 3));
    EXPECT_EQ(err_zyml.message, "Inverse_Matrix@ZYML_Maths: The complex arrary have to be square NxN!");
    clear_error();

    EXPECT_EQ(inverse_matrix(identity<float>(5)), identity<float>(5));
    // With 2 on the diagonal and 1 above it, element (i, j) of the inverse for j >= i is
    // (-1)^(j-i) / 2^(j-i+1): -1/4 at (1, 2) and -1/64 at (1, 6).
    matrix_r a(6, 6);
    for (int i = 1; i <= 6; ++i) {
        a(i, i) = 2.0f;
        if (i < 6) a(i, i + 1) = 1.0f;
    }
    const matrix_r ai = inverse_matrix(a);
    EXPECT_EQ(err_zyml.error_code, 0);
    EXPECT_FLOAT_EQ(ai(1, 2), -0.25f);
    EXPECT_FLOAT_EQ(ai(1, 6), -1.0f / 64.0f);

    matrix_r z = identity<float>(5);
    z(4, 1) = 0;
    z(4, 4) = 0;
    const matrix_r zi = inverse_matrix(z);
    EXPECT_EQ(err_zyml.message, "Invert_Matrix@ZYML_Maths: Singular Matrix using LU_Decomp procedure");
    // A real matrix refused by the elimination comes back unchanged, so the result alone does not
    // show the failure.
    EXPECT_EQ(zi, z);
    clear_error();
    matrix_r t = identity<float>(6);
    for (auto& x : t.data) x *= 2.0e-7f;
    EXPECT_EQ(inverse_matrix(t), t);
    EXPECT_EQ(err_zyml.message, "Invert_Matrix@ZYML_Maths: Singular Matrix using LU_Decomp procedure");
    clear_error();

    matrix_c c = identity<complex_r>(5);
    for (auto& x : c.data) x *= 0.001f;
    // The complex elimination returns zeros on failure, not its input. It refuses this matrix,
    // although the determinant of the same one is computed without an error.
    EXPECT_EQ(inverse_matrix(c), matrix_c(5, 5));
    EXPECT_EQ(err_zyml.message, "MatInv@ZYML_Maths: Singular matrix!");
    clear_error();
    matrix_c dc(5, 5);
    const float dv[5] = {1.0e4f, 1.0e4f, 1.0e-8f, 1, 1};
    for (int i = 1; i <= 5; ++i) dc(i, i) = dv[i - 1];
    EXPECT_EQ(inverse_matrix(dc), matrix_c(5, 5));
    EXPECT_EQ(err_zyml.message, "MatInv@ZYML_Maths: Pivot to small to work fine!");
    clear_error();
    matrix_c perm(5, 5);
    // No 1 falls on the diagonal, so the elimination cannot start without choosing pivots
    // elsewhere. The inverse of a permutation is its transpose, hence perm(j, i) below.
    const int to[5] = {3, 1, 5, 2, 4};
    for (int i = 1; i <= 5; ++i) perm(i, to[i - 1]) = 1.0f;
    const matrix_c pi = inverse_matrix(perm);
    for (int i = 1; i <= 5; ++i)
        for (int j = 1; j <= 5; ++j) EXPECT_EQ(pi(i, j), perm(j, i));
    EXPECT_EQ(err_zyml.error_code, 0);

    set_error(1, "earlier");
    (void)inverse_matrix(identity<float>(2));
    EXPECT_EQ(err_zyml.error_code, 1);
    clear_error();
}
