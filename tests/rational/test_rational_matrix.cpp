// Rational vectors and matrices, echelon and diagonal forms, determinant and inverse.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include <zymbrel/rational/rational.hpp>

using namespace zyml;

namespace {

// The fraction is stored as given, so R(4, 2) stays 4/2; tests that feed unreduced input or
// compare fields depend on this.
rational R(std::int64_t n, std::int64_t d = 1) { return rational{n, d}; }

using M = rational_matrix;

// Indices start at 1, and a 2x2 matrix prints as ((1, 2), (3, 4)).
std::string show(const M& m) {
    std::string s = "(";
    for (int i = 1; i <= m.rows(); ++i) {
        s += i > 1 ? ", (" : "(";
        for (int j = 1; j <= m.cols(); ++j) s += (j > 1 ? ", " : "") + rational_string(m(i, j));
        s += ")";
    }
    return s + ")";
}

// Same shape and equal values.
::testing::AssertionResult Same(const M& got, const M& want) {
    // Values are compared, not fields, so an unreduced entry can pass here; tests that care about
    // the stored form call all_reduced as well.
    if (rational_equal_matrix(got, want)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got " << show(got) << ", want " << show(want);
}

// Every entry in reduced form.
bool all_reduced(const M& m) {
    // The storage is walked flat because position does not matter. Numerator and denominator are
    // compared separately, since 2/4 and 1/2 are equal as values.
    for (std::size_t k = 0; k < m.size(); ++k) {
        const rational r = m.data()[k];
        const rational s = rational_simplify(r);
        if (r.numerator != s.numerator || r.denominator != s.denominator) return false;
    }
    return true;
}

}  // namespace

TEST(RationalMatrixType, StorageAndCopies) {
    M a = M::from_int_rows({{1, 2, 3}, {4, 5, 6}});
    EXPECT_EQ(a.rows(), 2);
    EXPECT_EQ(a.cols(), 3);
    // Storage element 1 is row 2, column 1, hence 4; row by row it would be 2.
    EXPECT_EQ(a.data()[1].numerator, 4);  // column-major
    EXPECT_EQ(a(2, 3).numerator, 6);
    // at0 counts from 0, so (1, 2) names the same entry as (2, 3) above.
    EXPECT_EQ(a.at0(1, 2).numerator, 6);
    EXPECT_EQ(a.column(2)(2).numerator, 5);
    EXPECT_EQ(a.row(2)(3).numerator, 6);
    // Heap-backed copies and moves keep their contents.
    M big(7, 7);
    for (int i = 1; i <= 7; ++i) big(i, i) = R(i, 7);
    M copy = big;
    M moved = std::move(copy);
    EXPECT_TRUE(Same(moved, big));
    // Assignment has to replace the shape as well as the entries: here 7x7 becomes 2x3, and below
    // a 2x3 matrix grows to 7x7.
    moved = a;
    EXPECT_TRUE(Same(moved, a));
    M small = a;
    small = big;
    EXPECT_TRUE(Same(small, big));
}

TEST(RationalMatrixProducts, MatmulAndReductions) {
    const M a = M::from_rows({{R(1), R(1, 2)}, {R(0), R(1)}});
    const rational_vector v = rational_vector::from_ints({2, 2});
    const rational_vector r = matmul(a, v);
    ASSERT_EQ(r.size(), 2u);
    // First entry: 1*2 + 1/2*2 = 3.
    EXPECT_TRUE(r(1) == 3 && r(2) == 2);

    // Augmented 4x4 product: (x+1/2, -y, z+1/3) twice.
    const M op = M::from_rows({{R(1), R(0), R(0), R(1, 2)},
                               {R(0), R(-1), R(0), R(0)},
                               {R(0), R(0), R(1), R(1, 3)},
                               {R(0), R(0), R(0), R(1)}});
    // The translation is not brought back into the cell: 1/2 + 1/2 stays 1, while 1/3 + 1/3 gives
    // 2/3 and the two sign changes of y cancel.
    const M sq = matmul(op, op);
    EXPECT_TRUE(Same(sq, M::from_rows({{R(1), R(0), R(0), R(1)},
                                       {R(0), R(1), R(0), R(0)},
                                       {R(0), R(0), R(1), R(2, 3)},
                                       {R(0), R(0), R(0), R(1)}})));
    EXPECT_TRUE(all_reduced(sq));
    // Unreduced inputs, mismatched inner sizes (inner count = min).
    const M u = M::from_rows({{R(2, 4), R(3, 6), R(9, 9)}});
    const M w = M::from_rows({{R(2, 2)}, {R(4, 2)}});
    // u has three columns and w two rows, so two terms are summed: 2/4*2/2 + 3/6*4/2 = 1/2 + 1 =
    // 3/2. The 9/9 is not used.
    const M uw = matmul(u, w);
    EXPECT_TRUE(Same(uw, M::from_rows({{R(3, 2)}})));
    EXPECT_TRUE(all_reduced(uw));
    // Into an existing matrix.
    M out(1, 1);
    // The 1x1 target must take the 4x4 shape of the product.
    matmul(op, op, out);
    EXPECT_TRUE(Same(out, sq));

    const rational_vector x{R(1, 2), R(1, 3)};
    const rational_vector y = rational_vector::from_ints({2, 3, 5});
    // The shorter length decides: 1/2*2 + 1/3*3 = 2, and the 5 is left out. An empty vector
    // therefore gives 0 below.
    EXPECT_TRUE(dot_product(x, y) == 2);
    EXPECT_TRUE(sum(rational_vector{R(1, 2), R(1, 3), R(1, 6)}) == 1);
    EXPECT_TRUE(dot_product(rational_vector{}, y) == 0);

    const rational_vector e{R(1, 2), R(3, 4), R(6, 8)};
    EXPECT_EQ(maxval(e).numerator, 3);
    // 3/4 and 6/8 tie, and the first of the equal maxima is reported.
    EXPECT_EQ(maxloc(e), 2);
    EXPECT_EQ(minloc(e), 1);
    // With no entries the extremes are the limits INT64_MAX and -INT64_MAX, and the location is 0,
    // which cannot be mistaken for a position counted from 1.
    EXPECT_TRUE(minval(rational_vector{}) == INT64_MAX);
    EXPECT_EQ(minloc(rational_vector{}), 0);
    EXPECT_TRUE(maxval(rational_vector{}) == -INT64_MAX);
    // Comparing these two by cross-multiplying in 64 bits would overflow. The first also lies
    // below -INT64_MAX, the value an empty maximum gives. The second is just under zero, so it
    // wins.
    EXPECT_EQ(maxloc(rational_vector{R(INT64_MIN, 1), R(-1, INT64_MAX)}), 2);

    const M g = M::from_rows({{R(1), R(5, 2)}, {R(7, 3), R(-1)}});
    // The pair is row then column, from 1. 5/2 beats 7/3, so the maximum is at (1, 2).
    EXPECT_EQ(maxloc(g), (std::array<int, 2>{1, 2}));
    EXPECT_EQ(minloc(g), (std::array<int, 2>{2, 2}));
    EXPECT_TRUE(is_integer(M::from_int_rows({{1, 2}})));
    EXPECT_FALSE(is_integer(g));
    EXPECT_TRUE(is_integer(M{}));
}

TEST(RationalMatrixTests, IdentityEqualityAndShapes) {
    M a(2, 3);
    a(1, 1) = R(5);
    // A matrix that is not square gets all zeros, not ones along its short diagonal; the 5 set
    // beforehand shows that old contents are cleared.
    rational_identity_matrix(a);
    EXPECT_TRUE(Same(a, M(2, 3)));
    M b(3, 3);
    rational_identity_matrix(b);
    EXPECT_TRUE(Same(b, M::identity(3)));

    EXPECT_TRUE(rational_equal_vector(rational_vector{R(1, 2), R(1)}, rational_vector{R(2, 4), R(2, 2)}));
    EXPECT_FALSE(rational_equal_vector(rational_vector(2), rational_vector(3)));
    EXPECT_TRUE(rational_equal_vector(rational_vector{}, rational_vector{}));
    // Both have six entries, so shape must be compared before contents.
    EXPECT_FALSE(rational_equal_matrix(M(2, 3), M(3, 2)));

    // Zero is judged by value, so 0/5 counts.
    EXPECT_TRUE(rational_is_nullvector(rational_vector{R(0, 5), R(0)}));
    EXPECT_FALSE(rational_is_nullvector(rational_vector{R(0), R(1, 5)}));
    EXPECT_TRUE(rational_is_nullvector(rational_vector{}));
    // The matrix need not be square: only entries with unequal row and column must be zero, and
    // the 1 at (2, 3) breaks that in the next check.
    EXPECT_TRUE(rational_is_diagonalmatrix(M::from_int_rows({{1, 0, 0}, {0, 2, 0}})));
    EXPECT_FALSE(rational_is_diagonalmatrix(M::from_int_rows({{1, 0, 0}, {0, 2, 1}})));
    EXPECT_TRUE(rational_is_diagonalmatrix(M{}));
}

TEST(RationalMatrixTests, CoLinear) {
    // The table pins the zero cases too: a zero first vector is accepted against (0, 3), a zero
    // second vector is refused against (1, 2), and a zero facing a nonzero entry fails when the
    // other entries are in proportion, as in (0, 1, 2) and (1, 2, 4).
    struct Case {
        rational_vector a, b;
        bool want;
    } cases[] = {
        {{R(1, 2), R(1), R(0)}, rational_vector::from_ints({1, 2, 0}), true},
        {rational_vector::from_ints({0, 1, 2}), rational_vector::from_ints({1, 2, 4}), false},
        {rational_vector::from_ints({1, 2}), rational_vector::from_ints({0, 0}), false},
        {rational_vector::from_ints({0, 0}), rational_vector::from_ints({0, 0}), true},
        {rational_vector::from_ints({2, 4, 6}), rational_vector::from_ints({1, 2, 3}), true},
        {rational_vector::from_ints({2, 4, 7}), rational_vector::from_ints({1, 2, 3}), false},
        {rational_vector::from_ints({0, 0}), rational_vector::from_ints({0, 3}), true},
        {rational_vector::from_ints({1, 2}), rational_vector::from_ints({1, 2, 3}), false},  // lengths differ
        {{}, {}, true},
    };
    for (std::size_t k = 0; k < std::size(cases); ++k)
        EXPECT_EQ(rational_co_linear(cases[k].a, cases[k].b), cases[k].want) << k;
    // The third argument limits how many entries are compared, so the differing lengths no longer
    // matter; a count beyond the lengths gives false.
    EXPECT_TRUE(rational_co_linear(rational_vector::from_ints({1, 2}), rational_vector::from_ints({1, 2, 3}), 2));
    EXPECT_FALSE(rational_co_linear(rational_vector::from_ints({1, 2}), rational_vector::from_ints({1, 2}), 3));
}

TEST(RationalMatrixTests, TraceAndDeterminant) {
    clear_error();
    EXPECT_TRUE(rational_trace(M::from_rows({{R(1, 2), R(7)}, {R(3), R(1, 3)}})) == R(5, 6));
    EXPECT_EQ(err_zyml.error_code, 0);
    // Zero is also a valid trace, so only the error code tells this refusal from a real result.
    EXPECT_TRUE(rational_trace(M(2, 3)) == 0);
    EXPECT_EQ(err_zyml.error_code, 1);
    EXPECT_EQ(err_zyml.message, "Error in Rational_Trace: matrix is not a square matrix!");
    clear_error();

    // 1/2*1/5 - 1/3*1/4 = 1/10 - 1/12 = 1/60.
    EXPECT_TRUE(rational_determ(M::from_rows({{R(1, 2), R(1, 3)}, {R(1, 4), R(1, 5)}})) == R(1, 60));
    // One row exchange turns this into the identity, so the sign must flip, and it is carried by
    // the numerator.
    const rational d = rational_determ(M::from_int_rows({{0, 1}, {1, 0}}));
    EXPECT_TRUE(d.numerator == -1 && d.denominator == 1);
    // The empty determinant is 0 here, not the usual 1, and it raises no error.
    EXPECT_TRUE(rational_determ(M{}) == 0);
    // A single entry comes back as stored, so 4/2 is not reduced to 2.
    const rational one = rational_determ(M::from_rows({{R(4, 2)}}));
    EXPECT_TRUE(one.numerator == 4 && one.denominator == 2);
    EXPECT_TRUE(rational_determ(M::from_int_rows({{1, 2, 3}, {4, 5, 6}, {7, 8, 9}})) == 0);
    EXPECT_TRUE(rational_determ(M::from_int_rows({{0, 0, 1}, {0, 1, 0}, {1, 0, 0}})) == -1);
    // Leading square block when there are more columns than rows.
    EXPECT_TRUE(rational_determ(M::from_int_rows({{1, 2, 9}, {3, 4, 9}})) == -2);
    EXPECT_EQ(err_zyml.error_code, 0);
    EXPECT_TRUE(rational_determ(M(3, 2)) == 0);
    EXPECT_EQ(err_zyml.error_code, 1);
    clear_error();
    // Hilbert matrix of order 10: det = 1 / 46206893947914691316295628839036278082560000000000 does
    // not fit; order 6: 1/186313420339200000.
    M h(6, 6);
    for (int i = 1; i <= 6; ++i)
        for (int j = 1; j <= 6; ++j) h(i, j) = R(1, i + j - 1);
    // The fields are checked rather than the value, so the result must be both exact and reduced.
    const rational dh = rational_determ(h);
    EXPECT_TRUE(dh.numerator == 1 && dh.denominator == 186313420339200000LL);
    EXPECT_EQ(err_zyml.error_code, 0);
}

TEST(RationalEchelon, RowEchelonForms) {
    struct Case {
        // Pivots are not scaled to 1, as the 3 in the first case shows. In the second, the row
        // (-1, 5) leads as (1, -5), (2, 0) becomes (0, 10), and (4, 1) becomes (0, 21), which
        // 21/10 of the second row clears.
        M in, want;
    } cases[] = {
        {M::from_int_rows({{0, 2}, {3, 1}}), M::from_int_rows({{3, 1}, {0, 2}})},
        {M::from_int_rows({{4, 1}, {2, 0}, {-1, 5}}), M::from_int_rows({{1, -5}, {0, 10}, {0, 0}})},
        {M::from_int_rows({{1, 2}, {2, 4}}), M::from_int_rows({{1, 2}, {0, 0}})},
        {M(2, 3), M(2, 3)},
        {M{}, M{}},
    };
    for (auto& c : cases) {
        M a = c.in;
        rational_rowechelonform_m(a);
        EXPECT_TRUE(Same(a, c.want));
    }
    // The second row is twice the first, so one nonzero row remains.
    EXPECT_EQ(rational_rank(M::from_int_rows({{1, 2}, {2, 4}})), 1);
    EXPECT_EQ(rational_rank(M::identity(3)), 3);
    EXPECT_EQ(rational_rank(M(2, 3)), 0);

    M a = M::from_int_rows({{0, 1}, {1, 0}});
    // The matrix t must start as the identity, because the row operations done on a are
    // accumulated in it.
    M t = M::identity(2);
    rational_rowechelonform_mt(a, t);
    EXPECT_TRUE(Same(a, M::identity(2)));
    EXPECT_TRUE(Same(t, M::from_int_rows({{0, 1}, {1, 0}})));

    a = M::from_int_rows({{4, 1}, {2, 0}, {-1, 5}});
    t = M::identity(3);
    rational_rowechelonform_mt(a, t);
    // Each row of t gives the mix of original rows: the second is (2, 0) + 2*(-1, 5) = (0, 10),
    // and the third is (4, 1) - 21/10*(2, 0) - 1/5*(-1, 5) = (0, 0).
    EXPECT_TRUE(Same(t, M::from_rows({{R(0), R(0), R(-1)}, {R(0), R(1), R(2)}, {R(1), R(-21, 10), R(-1, 5)}})));

    // t times a before equals a after.
    const M a0 = M::from_rows({{R(2, 3), R(1), R(-4)}, {R(1, 2), R(5), R(0)}, {R(-7), R(1, 5), R(3)}});
    // The reduction overwrites its argument, so a0 is kept for the product check.
    a = a0;
    t = M::identity(3);
    rational_rowechelonform_mt(a, t);
    EXPECT_TRUE(Same(matmul(t, a0), a));
    EXPECT_TRUE(all_reduced(a));

    clear_error();
    // Operations on three rows need a 3x3 accumulator; a 2x3 one is refused before a is touched.
    M bad(2, 3);
    a = a0;
    rational_rowechelonform_mt(a, bad);
    EXPECT_EQ(err_zyml.error_code, 1);
    EXPECT_TRUE(Same(a, a0));
    clear_error();
}

TEST(RationalEchelon, SmithNormalForm) {
    // The outputs may start empty and are shaped by the call; later calls reuse them at the same
    // size.
    M d, p, q;
    clear_error();
    rational_smithnormalform(M::from_int_rows({{2, 4}, {1, 3}}), d, p, q);
    EXPECT_EQ(err_zyml.error_code, 0);
    // Here p swaps the rows and clears the first column, giving (1, 3) and (0, 2); q then
    // subtracts three times the first column from the second.
    EXPECT_TRUE(Same(d, M::from_int_rows({{1, 0}, {0, 2}})));
    EXPECT_TRUE(Same(p, M::from_int_rows({{0, 1}, {-1, 2}})));
    EXPECT_TRUE(Same(q, M::from_int_rows({{1, -3}, {0, 1}})));

    const M diag = M::from_int_rows({{3, 0}, {0, 5}});
    rational_smithnormalform(diag, d, p, q);
    // A diagonal input keeps its entries: 3 does not divide 5, and no divisibility between them is
    // imposed. A negative entry, as in the next call, does turn positive.
    EXPECT_TRUE(Same(d, diag));
    EXPECT_TRUE(Same(p, M::identity(2)));
    EXPECT_TRUE(Same(q, M::identity(2)));
    rational_smithnormalform(M::from_int_rows({{3, 0}, {0, -5}}), d, p, q);
    EXPECT_TRUE(Same(d, diag));

    // Three passes; d stays equal to p a q throughout (it is not recomputed from an
    // untransposed q between passes).
    rational_smithnormalform(M::from_int_rows({{2, 1}, {0, 3}}), d, p, q);
    EXPECT_EQ(err_zyml.error_code, 0);
    // p a is (2, 1), (-6, 0), and multiplying by q gives (1, 0), (0, 6).
    EXPECT_TRUE(Same(d, M::from_int_rows({{1, 0}, {0, 6}})));
    EXPECT_TRUE(Same(p, M::from_int_rows({{1, 0}, {-3, 1}})));
    EXPECT_TRUE(Same(q, M::from_int_rows({{0, -1}, {1, 2}})));

    // Shapes that take three or more passes, and non-square ones: d = p a q, diagonal.
    const M several[] = {
        M::from_int_rows({{2, 1}, {0, 3}}),
        M::from_int_rows({{6, 4, 2}, {3, 5, 7}, {1, 8, 2}}),
        M::from_int_rows({{2, 3, 5}, {7, 11, 13}}),
        M::from_rows({{R(1, 2), R(2, 3)}, {R(3, 4), R(4, 5)}, {R(5, 6), R(6, 7)}}),
        M::from_int_rows({{0, 0}, {0, 0}}),
    };
    for (const M& a : several) {
        // Fresh outputs are needed on each turn because the shapes in the list differ and a filled
        // output of another shape is refused.
        M dd, pp, qq;
        rational_smithnormalform(a, dd, pp, qq);
        EXPECT_EQ(err_zyml.error_code, 0);
        EXPECT_TRUE(rational_is_diagonalmatrix(dd)) << show(dd);
        // The factors are not unique, so the product is checked instead of fixed matrices; the
        // nonzero determinants below make sure both can be inverted.
        EXPECT_TRUE(Same(matmul(matmul(pp, a), qq), dd)) << show(a);
        EXPECT_NE(rational_determ(pp).numerator, 0);
        EXPECT_NE(rational_determ(qq).numerator, 0);
    }

    // Wrong output shapes are refused.
    M wrong_d(1, 1), pp, qq;
    rational_smithnormalform(M::identity(2), wrong_d, pp, qq);
    EXPECT_EQ(err_zyml.error_code, 1);
    EXPECT_EQ(wrong_d.rows(), 1);
    clear_error();
}

TEST(RationalInverse, ExactGaussJordan) {
    clear_error();
    EXPECT_TRUE(Same(rational_inverse_matrix(M::from_int_rows({{2, 0}, {0, 4}})),
                     M::from_rows({{R(1, 2), R(0)}, {R(0), R(1, 4)}})));
    const M t = M::from_rows({{R(1), R(0), R(0), R(1, 2)},
                              {R(0), R(1), R(0), R(0)},
                              {R(0), R(0), R(1), R(0)},
                              {R(0), R(0), R(0), R(1)}});
    const M ti = rational_inverse_matrix(t);
    // The inverse of a shift by 1/2 is a shift by -1/2, left negative.
    EXPECT_TRUE(ti(1, 4) == R(-1, 2));
    EXPECT_TRUE(all_reduced(ti));
    // Denominators of 1000 and more, and a small determinant (the setting a/20, b/20, c/20).
    const M s = M::from_rows({{R(1, 20), R(0), R(0), R(0)},
                              {R(0), R(1, 20), R(0), R(0)},
                              {R(0), R(0), R(1, 20), R(0)},
                              {R(0), R(0), R(0), R(1)}});
    // The determinant is 1/8000, so a test for singularity must compare with exact zero and not
    // with a tolerance.
    EXPECT_TRUE(Same(rational_inverse_matrix(s), M::from_int_rows({{20, 0, 0, 0}, {0, 20, 0, 0}, {0, 0, 20, 0}, {0, 0, 0, 1}})));
    const M k = M::from_int_rows({{1000, 1}, {0, 3}});
    EXPECT_TRUE(Same(rational_inverse_matrix(k), M::from_rows({{R(1, 1000), R(-1, 3000)}, {R(0), R(1, 3)}})));
    EXPECT_EQ(err_zyml.error_code, 0);
    // Order 10 (superspace 3+6 settings).
    M big(10, 10);
    // Each row has 3 on the diagonal and at most a single 1 or -1 elsewhere, over a common
    // denominator of 1 to 3; row 1 starts 3/2, 1/2. The diagonal dominates, so the matrix cannot
    // be singular.
    for (int i = 1; i <= 10; ++i)
        for (int j = 1; j <= 10; ++j) big(i, j) = R((i == j ? 3 : 0) + (j == i + 1 ? 1 : 0) - (i == 10 && j == 1), 1 + (i % 3));
    const M bi = rational_inverse_matrix(big);
    EXPECT_EQ(err_zyml.error_code, 0);
    EXPECT_TRUE(Same(matmul(big, bi), M::identity(10)));

    // The message depends on the order: 2, 3 and 4 have their own texts and 5 gets another. Order
    // 1 is refused even for the invertible (2). Texts are compared whole, so any rewording fails
    // here.
    struct Fail {
        M in;
        const char* msg;
    } fails[] = {
        {M::from_int_rows({{1, 2}, {2, 4}}), "MATINV2_R@MATHS: Determinant is zero, singular matrix!"},
        {M(3, 3), "MATINV3_R@MATHS: Determinant is zero, singular matrix!"},
        {M(4, 4), "MATINV4_R@MATHS: Determinant is zero, singular matrix!"},
        {M(5, 5), "Invert_Matrix@ZYML_Maths: Singular Matrix using LU_Decomp procedure"},
        {M(2, 3), "Error: the provided matrix is not square!"},
        {M::from_int_rows({{2}}), "Inverse_Matrix@ZYML_Maths: The dimension of the integer arrary have to be > 1!"},
    };
    for (const auto& f : fails) {
        // The error state is global, so it is cleared on each turn to tie the code and message to
        // this call.
        clear_error();
        const M r = rational_inverse_matrix(f.in);
        EXPECT_EQ(err_zyml.error_code, 1);
        EXPECT_EQ(err_zyml.message, f.msg);
        // A failed inverse returns zeros in the shape of the input.
        EXPECT_TRUE(Same(r, M(f.in.rows(), f.in.cols())));
    }
    clear_error();
}
