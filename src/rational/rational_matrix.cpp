// Rational vectors and matrices: construction, products, tests, trace and determinant.
#include <zymbrel/rational/rational.hpp>

#include <vector>

#include "dot_kernel.hpp"

namespace zyml {

using rational_detail::i128;

rational_matrix rational_matrix::from_rows(std::initializer_list<std::initializer_list<rational>> rows) {
    int nc = 0;
    for (const auto& r : rows)
        if (static_cast<int>(r.size()) > nc) nc = static_cast<int>(r.size());
    rational_matrix m(static_cast<int>(rows.size()), nc);
    int i = 1;
    for (const auto& r : rows) {
        int j = 1;
        for (const rational& x : r) m(i, j++) = x;
        ++i;
    }
    return m;
}

rational_matrix rational_matrix::from_int_rows(std::initializer_list<std::initializer_list<std::int64_t>> rows) {
    int nc = 0;
    for (const auto& r : rows)
        if (static_cast<int>(r.size()) > nc) nc = static_cast<int>(r.size());
    rational_matrix m(static_cast<int>(rows.size()), nc);
    int i = 1;
    for (const auto& r : rows) {
        int j = 1;
        for (std::int64_t x : r) m(i, j++) = rational{x, 1};
        ++i;
    }
    return m;
}

rational_matrix rational_matrix::identity(int n) {
    rational_matrix m(n, n);
    for (int i = 1; i <= n; ++i) m(i, i) = rational{1, 1};
    return m;
}

rational_vector rational_matrix::row(int i) const {
    rational_vector v(static_cast<std::size_t>(cols_));
    for (int j = 1; j <= cols_; ++j) v(j) = (*this)(i, j);
    return v;
}

rational_vector rational_matrix::column(int j) const { return rational_vector(column_span(j)); }

rational_matrix rational_transpose(const rational_matrix& a) {
    rational_matrix t;
    t.assign_uninit(a.cols(), a.rows());
    for (int j = 1; j <= a.cols(); ++j)
        for (int i = 1; i <= a.rows(); ++i) t(j, i) = a(i, j);
    return t;
}

bool is_integer_rational_matrix(const rational_matrix& a) noexcept {
    return is_integer_rational_vector(std::span<const rational>(a.data(), a.size()));
}

rational rational_maxval_matrix(const rational_matrix& a) {
    return rational_maxval_vector(std::span<const rational>(a.data(), a.size()));
}

rational rational_minval_matrix(const rational_matrix& a) {
    return rational_minval_vector(std::span<const rational>(a.data(), a.size()));
}

namespace {

std::array<int, 2> location(const rational_matrix& a, int k) {
    if (k == 0 || a.rows() == 0) return {0, 0};
    return {(k - 1) % a.rows() + 1, (k - 1) / a.rows() + 1};
}

}  // namespace

std::array<int, 2> rational_maxloc_matrix(const rational_matrix& a) {
    return location(a, rational_maxloc_vector(std::span<const rational>(a.data(), a.size())));
}

std::array<int, 2> rational_minloc_matrix(const rational_matrix& a) {
    return location(a, rational_minloc_vector(std::span<const rational>(a.data(), a.size())));
}

rational_vector rational_matmul_matvec(const rational_matrix& m, std::span<const rational> v) {
    rational_vector r(v.size());
    const int k = m.cols() < static_cast<int>(v.size()) ? m.cols() : static_cast<int>(v.size());
    const int jmax = k < m.rows() ? k : m.rows();
    for (int j = 1; j <= jmax; ++j) r(j) = rational_detail::dot_strided(&m(j, 1), m.rows(), v.data(), 1, k);
    return r;
}

void rational_matmul_matmat(const rational_matrix& m, const rational_matrix& n, rational_matrix& out) {
    const int nr = m.rows(), nc = n.cols();
    const int k = m.cols() < n.rows() ? m.cols() : n.rows();
    out.assign_uninit(nr, nc);
    if (k == 0) {
        for (std::size_t t = 0; t < out.size(); ++t) out.data()[t] = rational{0, 1};
        return;
    }
    const rational* pm = m.data();
    const rational* pn = n.data();
    rational* po = out.data();
    const std::ptrdiff_t sm = m.rows();
    const std::ptrdiff_t ldn = n.rows();
    for (int j = 0; j < nc; ++j)
        for (int i = 0; i < nr; ++i)
            po[j * nr + i] = rational_detail::dot_strided(pm + i, sm, pn + j * ldn, 1, k);
}

rational_matrix rational_matmul_matmat(const rational_matrix& m, const rational_matrix& n) {
    rational_matrix out;
    rational_matmul_matmat(m, n, out);
    return out;
}

void rational_identity_matrix(rational_matrix& a) {
    for (std::size_t t = 0; t < a.size(); ++t) a.data()[t] = rational{0, 1};
    if (a.is_square())
        for (int i = 1; i <= a.rows(); ++i) a(i, i) = rational{1, 1};
}

bool rational_equal_vector(std::span<const rational> a, std::span<const rational> b) noexcept {
    if (a.size() != b.size()) return false;
    for (std::size_t k = 0; k < a.size(); ++k)
        if (rational_ne(a[k], b[k])) return false;
    return true;
}

bool rational_equal_matrix(const rational_matrix& a, const rational_matrix& b) noexcept {
    if (!a.same_shape(b)) return false;
    return rational_equal_vector(std::span<const rational>(a.data(), a.size()),
                                 std::span<const rational>(b.data(), b.size()));
}

bool rational_co_linear(std::span<const rational> a, std::span<const rational> b, std::optional<int> n) {
    int k;
    if (n) {
        k = *n;
        if (k > static_cast<int>(a.size()) || k > static_cast<int>(b.size())) return false;
    } else {
        if (a.size() != b.size()) return false;
        k = static_cast<int>(a.size());
    }
    if (k < 1) return true;
    int p = k - 1;
    for (int j = 0; j < k; ++j)
        if (a[j].numerator != 0) {
            p = j;
            break;
        }
    int pb = -1;
    for (int j = 0; j < k; ++j)
        if (b[j].numerator != 0) {
            pb = j;
            break;
        }
    if (pb < 0) {
        for (int j = 0; j < k; ++j)
            if (a[j].numerator != 0) return false;
        return true;
    }
    if (pb != p) return false;
    const rational c = rational_divide(a[p], b[p]);
    for (int j = 0; j < k; ++j)
        if (rational_subtract(a[j], rational_multiply(c, b[j])).numerator != 0) return false;
    return true;
}

bool rational_is_nullvector(std::span<const rational> v) noexcept {
    for (const rational& x : v)
        if (x.numerator != 0) return false;
    return true;
}

bool rational_is_diagonalmatrix(const rational_matrix& a) noexcept {
    for (int l = 1; l <= a.cols(); ++l)
        for (int j = 1; j <= a.rows(); ++j)
            if (j != l && a(j, l).numerator != 0) return false;
    return true;
}

rational rational_trace(const rational_matrix& a) {
    rational s{0, 1};
    if (!a.is_square()) {
        rational_detail::report_fault("Error in Rational_Trace: matrix is not a square matrix!");
        return s;
    }
    for (int i = 1; i <= a.rows(); ++i) s = rational_add(s, a(i, i));
    return s;
}

namespace {

bool mul_ok(i128 a, i128 b, i128& r) { return !__builtin_mul_overflow(a, b, &r); }

// Determinant by Gaussian elimination in reduced rational arithmetic; faults go to err_zyml.
rational determ_rational(const rational_matrix& a, int n) {
    rational_matrix w(n, n);
    for (int j = 1; j <= n; ++j)
        for (int i = 1; i <= n; ++i) w(i, j) = a(i, j);
    rational det{1, 1};
    for (int k = 1; k <= n; ++k) {
        int p = k;
        while (p <= n && w(p, k).numerator == 0) ++p;
        if (p > n) return rational{0, 1};
        if (p != k) {
            for (int j = k; j <= n; ++j) std::swap(w(k, j), w(p, j));
            det = rational_minus(det);
        }
        const rational piv = w(k, k);
        det = rational_multiply(det, piv);
        for (int i = k + 1; i <= n; ++i) {
            if (w(i, k).numerator == 0) continue;
            const rational f = rational_divide(w(i, k), piv);
            for (int j = k + 1; j <= n; ++j) w(i, j) = rational_subtract(w(i, j), rational_multiply(f, w(k, j)));
        }
    }
    return det;
}

// Fraction-free (Bareiss) elimination on the rows scaled to integers. False when a 128-bit
// intermediate would overflow.
bool determ_bareiss(const rational_matrix& a, int n, rational& out) {
    std::vector<i128> b(static_cast<std::size_t>(n) * static_cast<std::size_t>(n));
    auto B = [&](int i, int j) -> i128& { return b[static_cast<std::size_t>(i) * n + j]; };
    i128 scale = 1;  // product of the row factors
    for (int i = 0; i < n; ++i) {
        std::uint64_t l = 1;  // lcm of the row's denominators
        for (int j = 0; j < n; ++j) {
            const std::uint64_t d = rational_detail::uabs(a.at0(i, j).denominator);
            const std::uint64_t g = rational_detail::ugcd(l, d);
            std::uint64_t nl;
            if (__builtin_mul_overflow(l / g, d, &nl)) return false;
            l = nl;
        }
        if (l > static_cast<std::uint64_t>(INT64_MAX)) return false;
        const auto li = static_cast<i128>(l);
        if (!mul_ok(scale, li, scale)) return false;
        for (int j = 0; j < n; ++j) {
            const rational x = a.at0(i, j);
            // x * l is an integer: numerator * (l / denominator), sign from the denominator.
            const i128 f = li / static_cast<i128>(x.denominator);
            if (!mul_ok(static_cast<i128>(x.numerator), f, B(i, j))) return false;
        }
    }
    i128 prev = 1;
    bool negate = false;
    for (int k = 0; k < n - 1; ++k) {
        if (B(k, k) == 0) {
            int p = k + 1;
            while (p < n && B(p, k) == 0) ++p;
            if (p == n) {
                out = rational{0, 1};
                return true;
            }
            for (int j = k; j < n; ++j) std::swap(B(k, j), B(p, j));
            negate = !negate;
        }
        const i128 pk = B(k, k);
        for (int i = k + 1; i < n; ++i) {
            const i128 ik = B(i, k);
            for (int j = k + 1; j < n; ++j) {
                i128 t1, t2, t;
                if (!mul_ok(B(i, j), pk, t1) || !mul_ok(ik, B(k, j), t2) || __builtin_sub_overflow(t1, t2, &t))
                    return false;
                B(i, j) = t / prev;  // exact division
            }
            B(i, k) = 0;
        }
        prev = pk;
    }
    i128 det = B(n - 1, n - 1);
    if (negate) det = -det;
    rational r;
    if (!rational_detail::try_reduce128(det, scale, r)) return false;
    out = r;
    return true;
}

}  // namespace

rational rational_determ(const rational_matrix& a) {
    const int n = a.rows();
    if (a.cols() < n) {
        rational_detail::report_fault("Error in Rational_Determ: the matrix has fewer columns than rows!");
        return rational{0, 1};
    }
    if (n == 0) return rational{0, 1};
    if (n == 1) return a(1, 1);
    for (int j = 1; j <= n; ++j)
        for (int i = 1; i <= n; ++i)
            if (a(i, j).denominator == 0) {
                rational_detail::report_fault("Error in Rational_Determ: an element has a zero denominator!");
                return rational{0, 1};
            }
    rational r;
    if (determ_bareiss(a, n, r)) return r;
    return determ_rational(a, n);
}

}  // namespace zyml
