// Row echelon form, diagonal (Smith) form, rank and the exact inverse.
#include <zymbrel/rational/rational.hpp>

#include <utility>

namespace zyml {

namespace {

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
        if (r == nr) {
            ++r;
            break;
        }
        const rational pivot = a(r, c);
        for (int l = r + 1; l <= nr; ++l) {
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
    p = rational_matrix::identity(nr);
    q = rational_matrix::identity(nc);
    d = a;
    // Invariant after every pass: d = p a transpose(q), so d needs no recomputation.
    for (int pass = 1; pass <= 101; ++pass) {
        if (pass % 2 == 1) {
            echelon(d, &p);
        } else {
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
    for (std::size_t k = 0; k < a.size(); ++k)
        if (a.data()[k].denominator == 0) {
            rational_detail::report_fault("Error: the provided matrix has an element with a zero denominator!");
            return zero;
        }
    const std::uint64_t faults = rational_detail::fault_count;
    rational_matrix w = a;
    rational_matrix inv = rational_matrix::identity(n);
    for (int k = 1; k <= n; ++k) {
        int piv = k;
        while (piv <= n && is_zero(w(piv, k))) ++piv;
        if (piv > n) {
            switch (n) {
                case 2: rational_detail::report_fault("MATINV2_R@MATHS: Determinant is zero, singular matrix!"); break;
                case 3: rational_detail::report_fault("MATINV3_R@MATHS: Determinant is zero, singular matrix!"); break;
                case 4: rational_detail::report_fault("MATINV4_R@MATHS: Determinant is zero, singular matrix!"); break;
                default:
                    rational_detail::report_fault("Invert_Matrix@ZYML_Maths: Singular Matrix using LU_Decomp procedure");
            }
            return zero;
        }
        swap_rows(w, k, piv);
        swap_rows(inv, k, piv);
        const rational pivot = w(k, k);
        for (int j = 1; j <= n; ++j) {
            w(k, j) = rational_divide(w(k, j), pivot);
            inv(k, j) = rational_divide(inv(k, j), pivot);
        }
        for (int i = 1; i <= n; ++i) {
            if (i == k || is_zero(w(i, k))) continue;
            const rational f = w(i, k);
            subtract_row(w, i, k, f);
            subtract_row(inv, i, k, f);
        }
    }
    if (rational_detail::fault_count != faults) return zero;  // an entry overflowed 64-bit terms
    return inv;
}

}  // namespace zyml
