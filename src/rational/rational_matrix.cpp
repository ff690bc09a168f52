// Rational vectors and matrices: construction, products, tests, trace and determinant.
#include <zymbrel/rational/rational.hpp>

#include <vector>

#include "dot_kernel.hpp"
#include "frac.hpp"

namespace zyml {

using rational_detail::i128;

// Builds rational matrices and computes products, tests and determinants on them. Elements lie
// column by column in one block, so several tests and searches treat the storage as one vector, a
// column is contiguous and a row is read with a stride of the row count. A product first tries the
// path for augmented operators and falls back to dot products when an operand has another form or
// a 64-bit term overflows. A determinant tries integer elimination, then fractions over 64 and
// over 128 bits, and rational_determ reports an overflow only when all three fail.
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
    // Only the diagonal is written, which relies on the constructor filling the matrix with zeros.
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
    // assign_uninit leaves the elements unset, so the loops have to write each one.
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
    // k is a position counted from 1 down the columns, 0 for nothing found. With 3 rows, k = 5
    // gives row 4 % 3 + 1 = 2 and column 4 / 3 + 1 = 2.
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
    // The result has the length of v, not the row count of m. jmax keeps the row index within both
    // m and the result, and entries past it keep the constructor's value.
    rational_vector r(v.size());
    const int k = m.cols() < static_cast<int>(v.size()) ? m.cols() : static_cast<int>(v.size());
    const int jmax = k < m.rows() ? k : m.rows();
    for (int j = 1; j <= jmax; ++j) r(j) = rational_detail::dot_strided(&m(j, 1), m.rows(), v.data(), 1, k);
    return r;
}

namespace {

// An augmented operator: integer linear part, translations with non-zero denominators and a
// last row (0, ..., 0, 1) in value with non-zero denominators. Checked without early exits.
// Returns 0 when the matrix is not one, 1 when its linear entries are below 2^28 in magnitude
// (no sum of products can then overflow), 2 otherwise.
template <int N>
int augmented_kind(const rational* p, int order) {
    const int n = N > 0 ? N : order;
    std::uint64_t bad = 0, large = 0;
    for (int j = 0; j < n - 1; ++j) {
        for (int i = 0; i < n - 1; ++i) {
            const rational x = p[j * n + i];
            // The XOR is zero only for a denominator of exactly 1.
            bad |= static_cast<std::uint64_t>(x.denominator ^ 1);
            // Adding 2^28 moves the range -2^28 to 2^28 - 1 onto 0 to 2^29 - 1, which the shift
            // turns into zero. Anything else, including negatives that wrap round, leaves a bit
            // set.
            large |= (static_cast<std::uint64_t>(x.numerator) + (std::uint64_t{1} << 28)) >> 29;
        }
        const rational x = p[j * n + n - 1];
        bad |= static_cast<std::uint64_t>(x.numerator) | static_cast<std::uint64_t>(x.denominator == 0);
        bad |= static_cast<std::uint64_t>(p[(n - 1) * n + j].denominator == 0);
    }
    const rational x = p[n * n - 1];
    // Equal and non-zero terms mean 1 in value, so 2/2 passes as well as 1/1.
    bad |= static_cast<std::uint64_t>(x.denominator == 0) | static_cast<std::uint64_t>(x.numerator ^ x.denominator);
    if (bad != 0) return 0;
    return large == 0 ? 1 : 2;
}

// Product of two augmented operators, the inner step of every group closure. Gives exactly the
// reduced entries of the general product; false when a 64-bit term would overflow.
template <int N, bool Small>
bool matmul_augmented(const rational* pm, const rational* pn, rational* po, int order) {
    // N > 0 fixes the order at compile time, N = 0 takes it from the argument. po must not overlap
    // pm or pn, as elements are written while the factors are still being read.
    const int n = N > 0 ? N : order;
    const int l = n - 1;
    // Linear part: integer sums (entries below 2^28 and at most 9 terms cannot overflow).
    for (int j = 0; j < l; ++j) {
        for (int i = 0; i < l; ++i) {
            std::int64_t s = 0;
            if constexpr (Small) {
                for (int k = 0; k < l; ++k) s += pm[k * n + i].numerator * pn[j * n + k].numerator;
            } else {
                bool ovf = false;
                for (int k = 0; k < l; ++k) {
                    std::int64_t p;
                    ovf |= __builtin_mul_overflow(pm[k * n + i].numerator, pn[j * n + k].numerator, &p);
                    ovf |= __builtin_add_overflow(s, p, &s);
                }
                if (ovf) return false;
            }
            po[j * n + i] = rational{s, 1};
        }
        po[j * n + l] = rational{0, 1};
    }
    // Translation: linear part of m times translation of n, plus translation of m.
    const rational* tn = pn + l * n;
    const rational* tm = pm + l * n;
    for (int i = 0; i < l; ++i) {
        // sn/sd is the running sum, starting at the translation of m and left unreduced for as
        // long as its denominator stays small.
        std::int64_t sn = tm[i].numerator, sd = tm[i].denominator;
        for (int k = 0; k < l; ++k) {
            const std::int64_t c = pm[k * n + i].numerator;
            if (c == 0 || tn[k].numerator == 0) continue;
            std::int64_t pnum;
            if (__builtin_mul_overflow(c, tn[k].numerator, &pnum)) return false;
            const std::int64_t pd = tn[k].denominator;
            if (pd == sd) {
                if (__builtin_add_overflow(sn, pnum, &sn)) return false;
            } else if (sn == 0) {
                sn = pnum;
                sd = pd;
            } else {
                std::int64_t t1, t2;
                // The order matters: t2 needs the old sd, so sd is multiplied last. Adding 1/3 to
                // 1/2 gives t1 = 3, t2 = 2, sn = 5 and sd = 6.
                if (__builtin_mul_overflow(sn, pd, &t1) || __builtin_mul_overflow(pnum, sd, &t2) ||
                    __builtin_add_overflow(t1, t2, &sn) || __builtin_mul_overflow(sd, pd, &sd))
                    return false;
                // Reducing once the denominator passes 2^31 gives the next products more room when
                // the terms share a factor.
                if (rational_detail::uabs(sd) > (std::uint64_t{1} << 31)) {
                    rational r;
                    if (!rational_detail::try_reduce64(sn, sd, r)) return false;
                    sn = r.numerator;
                    sd = r.denominator;
                }
            }
        }
        rational r;
        if (!rational_detail::try_reduce64(sn, sd, r)) return false;
        po[l * n + i] = r;
    }
    po[n * n - 1] = rational{1, 1};
    return true;
}

template <int N>
bool try_augmented(const rational_matrix& m, const rational_matrix& n, rational_matrix& out, int order) {
    const int km = augmented_kind<N>(m.data(), order);
    if (km == 0) return false;
    const int kn = augmented_kind<N>(n.data(), order);
    if (kn == 0) return false;
    // From here on out is overwritten even if the product then fails; the general path sizes and
    // fills it again.
    out.assign_uninit(order, order);
    // Order 10 means 9 terms per sum, each at most 2^56 in magnitude, so the unchecked sums stay
    // below 2^60.
    if (km == 1 && kn == 1 && order <= 10) return matmul_augmented<N, true>(m.data(), n.data(), out.data(), order);
    return matmul_augmented<N, false>(m.data(), n.data(), out.data(), order);
}

bool matmul_augmented(const rational_matrix& m, const rational_matrix& n, rational_matrix& out) {
    const int order = m.rows();
    if (order < 2 || m.cols() != order || n.rows() != order || n.cols() != order) return false;
    switch (order) {
        case 4: return try_augmented<4>(m, n, out, 4);
        case 3: return try_augmented<3>(m, n, out, 3);
        default: return try_augmented<0>(m, n, out, order);
    }
}

}  // namespace

void rational_matmul_matmat(const rational_matrix& m, const rational_matrix& n, rational_matrix& out) {
    // A false here does not mean that the product fails; the code below computes it from the
    // start. out must be a separate object from m and n, whose elements are read after out is
    // resized.
    if (matmul_augmented(m, n, out)) return;
    const int nr = m.rows(), nc = n.cols();
    const int k = m.cols() < n.rows() ? m.cols() : n.rows();
    out.assign_uninit(nr, nc);
    // With no common length each element is an empty sum, and it has to be written because
    // assign_uninit left it unset.
    if (k == 0) {
        for (std::size_t t = 0; t < out.size(); ++t) out.data()[t] = rational{0, 1};
        return;
    }
    const rational* pm = m.data();
    const rational* pn = n.data();
    rational* po = out.data();
    // pm + i with step sm walks along row i of m; pn + j * ldn with step 1 runs down column j of
    // n.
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
    // p equals pb here, so the divisor b[p] is not zero. For a = (0, 2, 4) and b = (0, 1, 2), c is
    // 2 and each difference is zero, so the vectors are co-linear.
    const rational c = rational_divide(a[p], b[p]);
    for (int j = 0; j < k; ++j)
        if (rational_subtract(a[j], rational_multiply(c, b[j])).numerator != 0) return false;
    return true;
}

// True for an empty vector; 0/5 counts as zero, since only numerators are tested.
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

// Determinant by Gaussian elimination over reduced fractions of T; false on overflow.
template <class T>
bool determ_fractions(const rational_matrix& a, int n, rational& out) {
    using rational_detail::frac;
    std::vector<frac<T>> w(static_cast<std::size_t>(n) * static_cast<std::size_t>(n));
    auto W = [&](int i, int j) -> frac<T>& { return w[static_cast<std::size_t>(i) * n + j]; };
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            if (!rational_detail::frac_from<T>(a.at0(i, j), W(i, j))) return false;
    // det gathers the pivots; each row swap flips its sign, and the negation is possible because a
    // frac never holds the lowest value.
    frac<T> det{1, 1};
    for (int k = 0; k < n; ++k) {
        int p = k;
        while (p < n && W(p, k).n == 0) ++p;
        if (p == n) {
            // No pivot in the column means a determinant of exactly zero, which is a result and
            // not a failure.
            out = rational{0, 1};
            return true;
        }
        if (p != k) {
            // Columns left of k are no longer read, so the swap starts at k; for the same reason
            // the update below leaves W(i, k) as it is.
            for (int j = k; j < n; ++j) std::swap(W(k, j), W(p, j));
            det.n = -det.n;
        }
        const frac<T> piv = W(k, k);
        if (!rational_detail::frac_mul<T>(det, piv, det)) return false;
        for (int i = k + 1; i < n; ++i) {
            if (W(i, k).n == 0) continue;
            frac<T> f;
            if (!rational_detail::frac_div<T>(W(i, k), piv, f)) return false;
            for (int j = k + 1; j < n; ++j) {
                frac<T> t;
                if (!rational_detail::frac_mul<T>(f, W(k, j), t) || !rational_detail::frac_sub<T>(W(i, j), t, W(i, j)))
                    return false;
            }
        }
    }
    return rational_detail::frac_to_rational<T>(det, out);
}

// Exact quotient t / d (d != 0) when it fits in 64 bits.
inline bool exact_quotient64(i128 t, std::int64_t d, std::int64_t& q) noexcept {
    using rational_detail::u128;
    const u128 ut = t < 0 ? u128(0) - static_cast<u128>(t) : static_cast<u128>(t);
    const std::uint64_t ud = rational_detail::uabs(d);
    // This is the same as ut >= ud * 2^63. It also protects divq, which raises a processor
    // exception when the quotient exceeds 64 bits, and turns away ud = 0.
    if ((ut >> 63) >= ud) return false;  // |t / d| could reach 2^63
    std::uint64_t quo;
#if defined(__x86_64__)
    std::uint64_t rem;
    // divq divides the 128-bit value in rdx:rax; the remainder output tells the compiler that rdx
    // is overwritten.
    __asm__("divq %4"
            : "=a"(quo), "=d"(rem)
            : "a"(static_cast<std::uint64_t>(ut)), "d"(static_cast<std::uint64_t>(ut >> 64)), "rm"(ud));
#else
    quo = static_cast<std::uint64_t>(ut / ud);
#endif
    const bool neg = (t < 0) != (d < 0);
    q = static_cast<std::int64_t>(neg ? 0u - quo : quo);
    return true;
}

// Fraction-free (Bareiss) elimination on the rows scaled to integers: every intermediate is a
// minor of the scaled matrix, held in 64 bits with 128-bit products. False when a minor or the
// scale does not fit; the caller then eliminates in rational arithmetic.
bool determ_bareiss(const rational_matrix& a, int n, rational& out) {
    std::int64_t small[100] = {};
    std::vector<std::int64_t> large;
    std::int64_t* b = small;
    if (n > 10) {
        large.resize(static_cast<std::size_t>(n) * static_cast<std::size_t>(n));
        b = large.data();
    }
    auto B = [&](int i, int j) -> std::int64_t& { return b[static_cast<std::size_t>(i) * n + j]; };
    i128 scale = 1;  // product of the row factors
    for (int i = 0; i < n; ++i) {
        std::uint64_t l = 1;  // lcm of the row's denominators
        for (int j = 0; j < n; ++j) {
            const std::uint64_t d = rational_detail::uabs(a.at0(i, j).denominator);
            if (d == 1 || d == l) continue;
            const std::uint64_t g = rational_detail::ugcd(l, d);
            std::uint64_t nl;
            // Dividing before multiplying keeps the step small: denominators 4 and 6 give g = 2
            // and 4 / 2 * 6 = 12.
            if (__builtin_mul_overflow(l / g, d, &nl)) return false;
            l = nl;
        }
        if (l > static_cast<std::uint64_t>(INT64_MAX)) return false;
        const auto li = static_cast<std::int64_t>(l);
        if (__builtin_mul_overflow(scale, static_cast<i128>(li), &scale)) return false;
        for (int j = 0; j < n; ++j) {
            const rational x = a.at0(i, j);
            // x * l is an integer: numerator * (l / denominator), sign from the denominator.
            const std::int64_t f = x.denominator == 1 ? li : li / x.denominator;
            if (__builtin_mul_overflow(x.numerator, f, &B(i, j))) return false;
        }
    }
    std::int64_t prev = 1;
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
        const std::int64_t pk = B(k, k);
        for (int i = k + 1; i < n; ++i) {
            const std::int64_t ik = B(i, k);
            for (int j = k + 1; j < n; ++j) {
                // For the rows (2 1 0), (1 2 1), (0 1 2) the first pass has pivot 2 and leaves (3
                // 2), (2 4); the second computes 4*3 - 2*2 = 8, and dividing by prev = 2 gives the
                // determinant 4.
                const i128 t = static_cast<i128>(B(i, j)) * pk - static_cast<i128>(ik) * B(k, j);
                if (prev == 1) {
                    if (t < INT64_MIN || t > INT64_MAX) return false;
                    B(i, j) = static_cast<std::int64_t>(t);
                } else if (!exact_quotient64(t, prev, B(i, j))) {
                    return false;
                }
            }
            B(i, k) = 0;
        }
        // The next pass divides by this pivot. That division leaves no remainder only because prev
        // is the pivot of the pass just finished, so it must not change inside the loops above.
        prev = pk;
    }
    // Negating in 128 bits also works for -2^63. Dividing by scale then undoes the row factors:
    // rows scaled by 2 and 3 make the determinant 6 times too large.
    i128 det = B(n - 1, n - 1);
    if (negate) det = -det;
    rational r;
    if (!rational_detail::try_reduce128(det, scale, r)) return false;
    out = r;
    return true;
}

}  // namespace

bool rational_determ_checked(const rational_matrix& a, int n, rational& det) {
    // Failure is silent here and leaves det untouched; reporting is left to the caller.
    if (n < 0 || a.rows() < n || a.cols() < n) return false;
    if (n == 0) {
        det = rational{0, 1};
        return true;
    }
    for (int j = 1; j <= n; ++j)
        for (int i = 1; i <= n; ++i)
            if (a(i, j).denominator == 0) return false;
    if (n == 1) {
        det = a(1, 1);
        return true;
    }
    rational r;
    // Each method is exact, so the first that succeeds settles the result, and a later one runs
    // only after the ones before it ran out of range.
    if (determ_bareiss(a, n, r) || determ_fractions<std::int64_t>(a, n, r) || determ_fractions<i128>(a, n, r)) {
        det = r;
        return true;
    }
    return false;
}

rational rational_determ(const rational_matrix& a) {
    const int n = a.rows();
    if (a.cols() < n) {
        rational_detail::report_fault("Error in Rational_Determ: the matrix has fewer columns than rows!");
        return rational{0, 1};
    }
    if (n == 0) return rational{0, 1};
    if (n == 1) return a(1, 1);
    // Tested here as well as in rational_determ_checked, so that this case gets its own message
    // instead of being reported as an overflow.
    for (int j = 1; j <= n; ++j)
        for (int i = 1; i <= n; ++i)
            if (a(i, j).denominator == 0) {
                rational_detail::report_fault("Error in Rational_Determ: an element has a zero denominator!");
                return rational{0, 1};
            }
    rational r;
    if (rational_determ_checked(a, n, r)) return r;
    // Shape and denominators have been checked above, so a false can only mean overflow.
    rational_detail::report_overflow();
    return rational{0, 1};
}

}  // namespace zyml
