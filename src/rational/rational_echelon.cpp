// Row echelon form, diagonal (Smith) form, rank and the exact inverse.
#include <zymbrel/rational/rational.hpp>

#include <utility>
#include <vector>

#include "frac.hpp"

namespace zyml {

namespace {

// Eliminates rational matrices row by row and builds rank, diagonal form and inverse on exact
// pivots. echelon reduces a matrix in place and repeats its row steps on an optional second
// matrix, which thereby collects the transformation; the Smith form runs it alternately on the
// matrix and its transpose, and the rank counts the zero rows it leaves. The inverse goes its own
// way through gauss_jordan on frac values, first in 64 and then in 128 bits. Errors are reported
// through rational_detail and the call returns normally.
void swap_rows(rational_matrix& m, int r1, int r2) {
    if (r1 == r2) return;
    for (int j = 1; j <= m.cols(); ++j) std::swap(m(r1, j), m(r2, j));
}

void negate_row(rational_matrix& m, int r) {
    for (int j = 1; j <= m.cols(); ++j) m(r, j) = rational_minus(m(r, j));
}

// row l = row l - f * row r
void subtract_row(rational_matrix& m, int l, int r, rational f) {
    for (int j = 1; j <= m.cols(); ++j) m(l, j) = rational_subtract(m(l, j), rational_multiply(f, m(r, j)));
}

bool is_zero(rational x) { return x.numerator == 0; }

// The elimination shared by both echelon forms; every step is repeated on t when given.
void echelon(rational_matrix& a, rational_matrix* t) {
    const int nr = a.rows(), nc = a.cols();
    int r = 1, c = 1;
    while (r <= nr && c <= nc) {
        int j = r;
        while (j <= nr && is_zero(a(j, c))) ++j;
        if (j > nr) {
            ++c;
            continue;
        }
        swap_rows(a, r, j);
        if (t) swap_rows(*t, r, j);
        // Rows r + 1 to j hold zero in column c after the swap, so the search for a smaller pivot
        // starts below j. It leaves the non-zero element of least magnitude in row r.
        for (int l = j + 1; l <= nr; ++l) {
            if (!is_zero(a(l, c)) && rational_lt(rational_abs(a(l, c)), rational_abs(a(r, c)))) {
                swap_rows(a, r, l);
                if (t) swap_rows(*t, r, l);
            }
        }
        if (rational_integer_lt(a(r, c), 0)) {
            negate_row(a, r);
            if (t) negate_row(*t, r);
        }
        // In the last row nothing is left to eliminate; its sign has already been settled above.
        if (r == nr) {
            ++r;
            break;
        }
        const rational pivot = a(r, c);
        for (int l = r + 1; l <= nr; ++l) {
            // The factor may be a fraction, so one subtraction clears the element: pivot 2 and
            // element 3 give f = 3/2 and 3 - 3/2 * 2 = 0.
            const rational f = rational_divide(a(l, c), pivot);
            if (is_zero(f)) continue;
            subtract_row(a, l, r, f);
            if (t) subtract_row(*t, l, r, f);
        }
        // Exact arithmetic leaves every element below the pivot zero.
        ++r;
        ++c;
    }
}

}  // namespace

void rational_rowechelonform_m(rational_matrix& a) { echelon(a, nullptr); }

void rational_rowechelonform_mt(rational_matrix& a, rational_matrix& t) {
    // t is not reset to the identity: the steps multiply whatever it holds from the left, so pass
    // the identity to get t times the old a equal to the new a.
    if (t.rows() != a.rows() || t.cols() != a.rows()) {
        rational_detail::report_fault(
            "Error in Rational_RowEchelonForm: the matrix of steps must be square with the rows of the matrix!");
        return;
    }
    echelon(a, &t);
}

int rational_rank(const rational_matrix& a) {
    rational_matrix w = a;
    rational_rowechelonform_m(w);
    int zero_rows = 0;
    for (int i = 1; i <= w.rows(); ++i) {
        bool zero = true;
        for (int j = 1; j <= w.cols(); ++j)
            if (!is_zero(w(i, j))) {
                zero = false;
                break;
            }
        if (zero) ++zero_rows;
    }
    return w.rows() - zero_rows;
}

void rational_smithnormalform(const rational_matrix& a, rational_matrix& d, rational_matrix& p,
                              rational_matrix& q) {
    const int nr = a.rows(), nc = a.cols();
    auto shape_ok = [](const rational_matrix& m, int r, int c) {
        return (m.rows() == r && m.cols() == c) || (m.rows() == 0 && m.cols() == 0);
    };
    if (!shape_ok(d, nr, nc) || !shape_ok(p, nr, nr) || !shape_ok(q, nc, nc)) {
        rational_detail::report_fault("Error in Rational_SmithNormalForm: D, P or Q has a wrong shape!");
        return;
    }
    // p and q are overwritten before a is copied, so a must be a different object from both.
    p = rational_matrix::identity(nr);
    q = rational_matrix::identity(nc);
    d = a;
    // Invariant after every pass: d = p a transpose(q), so d needs no recomputation.
    for (int pass = 1; pass <= 101; ++pass) {
        if (pass % 2 == 1) {
            echelon(d, &p);
        } else {
            // Row steps on the transpose are column steps on d. q collects them as rows, which is
            // why it is transposed at the end to give d = p a q.
            rational_matrix dt = rational_transpose(d);
            echelon(dt, &q);
            d = rational_transpose(dt);
        }
        if (rational_is_diagonalmatrix(d)) {
            q = rational_transpose(q);
            return;
        }
    }
    rational_detail::report_fault("Error in Rational_SmithNormalForm. Unable to diagonalize matrix.");
}

namespace {

// Gauss-Jordan elimination over reduced fractions of T. Returns 1 on success, 0 for a singular
// matrix, -1 on overflow.
template <class T>
int gauss_jordan(const rational_matrix& a, rational_matrix& result) {
    using rational_detail::frac;
    const int n = a.rows();
    const std::size_t w = 2 * static_cast<std::size_t>(n);
    // m holds [A | I] row by row, n rows of 2n; the fractions start as 0/1, so only the diagonal
    // of the right half needs setting. For A = (2 1; 1 1) the right half ends as (1 -1; -1 2), the
    // inverse.
    std::vector<frac<T>> m(static_cast<std::size_t>(n) * w);
    auto M = [&](int i, int j) -> frac<T>& { return m[static_cast<std::size_t>(i) * w + j]; };
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j)
            if (!rational_detail::frac_from<T>(a.at0(i, j), M(i, j))) return -1;
        M(i, n + i) = frac<T>{1, 1};
    }
    const int cols = 2 * n;
    for (int k = 0; k < n; ++k) {
        int p = k;
        while (p < n && M(p, k).n == 0) ++p;
        // The arithmetic is exact, so a column without a pivot proves the matrix singular and a
        // wider type would not help.
        if (p == n) return 0;
        if (p != k)
            for (int j = 0; j < cols; ++j) std::swap(M(k, j), M(p, j));
        // piv and f below are copies, because the loops overwrite M(k, k) and M(i, k) on their
        // first turn.
        const frac<T> piv = M(k, k);
        for (int j = k; j < cols; ++j)
            if (!rational_detail::frac_div<T>(M(k, j), piv, M(k, j))) return -1;
        for (int i = 0; i < n; ++i) {
            if (i == k || M(i, k).n == 0) continue;
            const frac<T> f = M(i, k);
            for (int j = k; j < cols; ++j) {
                if (M(k, j).n == 0) continue;
                frac<T> t;
                if (!rational_detail::frac_mul<T>(f, M(k, j), t) || !rational_detail::frac_sub<T>(M(i, j), t, M(i, j)))
                    return -1;
            }
        }
    }
    // A conversion that fails below leaves result partly filled; the caller then drops it or runs
    // again with i128, which sizes and fills it anew.
    result.assign_uninit(n, n);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            if (!rational_detail::frac_to_rational<T>(M(i, n + j), result.at0(i, j))) return -1;
    return 1;
}

}  // namespace

rational_matrix rational_inverse_matrix(const rational_matrix& a) {
    rational_matrix zero(a.rows(), a.cols());
    const int n = a.rows();
    if (a.rows() != a.cols()) {
        rational_detail::report_fault("Error: the provided matrix is not square!");
        return zero;
    }
    if (n < 2) {
        rational_detail::report_fault(
            "Inverse_Matrix@ZYML_Maths: The dimension of the integer arrary have to be > 1!");
        return zero;
    }
    // frac_make needs non-zero denominators, so zero ones are ruled out before the elimination.
    for (std::size_t k = 0; k < a.size(); ++k)
        if (a.data()[k].denominator == 0) {
            rational_detail::report_fault("Error: the provided matrix has an element with a zero denominator!");
            return zero;
        }
    rational_matrix inv;
    int status = gauss_jordan<std::int64_t>(a, inv);
    if (status < 0) status = gauss_jordan<rational_detail::i128>(a, inv);
    if (status == 1) return inv;
    if (status < 0) {
        rational_detail::report_overflow();
        return zero;
    }
    switch (n) {
        case 2: rational_detail::report_fault("MATINV2_R@MATHS: Determinant is zero, singular matrix!"); break;
        case 3: rational_detail::report_fault("MATINV3_R@MATHS: Determinant is zero, singular matrix!"); break;
        case 4: rational_detail::report_fault("MATINV4_R@MATHS: Determinant is zero, singular matrix!"); break;
        default: rational_detail::report_fault("Invert_Matrix@ZYML_Maths: Singular Matrix using LU_Decomp procedure");
    }
    return zero;
}

}  // namespace zyml
