/*
 * Computes determinants of integer, single-precision and complex matrices, plus the triple product
 * of three vectors. A call through determinant checks the order n against the matrix, then takes a
 * closed formula for n = 2, 3 or 4 and elimination for larger n. Integer results are reduced
 * modulo 2^32 and read as a signed int, so a large value wraps without a failure. Failures go to
 * the shared error record through set_failure; a caller has to look there, because a returned 0
 * can also be a genuine determinant.
 */
#include <zymbrel/foundation/globaldeps.hpp>
#include <zymbrel/foundation/maths.hpp>

#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace zyml {

namespace {

constexpr float tiny = 1.1920929e-07f;  // 2^-23
using u32 = std::uint32_t;

// Unsigned arithmetic wraps modulo 2^32 where int overflow would be undefined, so integer sums and
// products are formed in u32 and converted once at the end: -1 goes in as 4294967295 and back
// gives -1 again.
u32 w(int x) { return static_cast<u32>(x); }
int back(u32 x) { return static_cast<int>(x); }

// Closed formulas over any element kind with the given multiply/add; integers go through u32.
template <class T, class A>
T det2(const A& a) {
    return a(1, 1) * a(2, 2) - a(2, 1) * a(1, 2);
}
// Rule of Sarrus: the three products along the falling diagonals less the three along the rising
// ones. The accessor is 1-based, so a matrix, a wrap_view or a lambda over a plain array all fit.
template <class T, class A>
T det3(const A& a) {
    const T pos = a(1, 1) * a(2, 2) * a(3, 3) + a(2, 1) * a(3, 2) * a(1, 3) + a(3, 1) * a(1, 2) * a(2, 3);
    const T neg = a(3, 1) * a(2, 2) * a(1, 3) + a(2, 1) * a(1, 2) * a(3, 3) + a(1, 1) * a(3, 2) * a(2, 3);
    return pos - neg;
}
// Laplace expansion along the first row: each a(1, j) multiplies the 3 x 3 minor of rows 2 to 4
// without column j, with signs + - + -.
template <class T, class A>
T det4(const A& a) {
    T sum = T(0);
    for (int j = 1; j <= 4; ++j) {
        // The columns that remain once j is struck out, in rising order; for j = 2 they are 1, 3,
        // 4. The order matters, since exchanging two of them would flip the sign of the minor.
        int c[3], k = 0;
        for (int m = 1; m <= 4; ++m)
            if (m != j) c[k++] = m;
        auto e = [&](int r, int col) { return a(r + 1, c[col - 1]); };
        const T minor = e(1, 1) * e(2, 2) * e(3, 3) + e(2, 1) * e(3, 2) * e(1, 3) + e(3, 1) * e(1, 2) * e(2, 3) -
                        (e(3, 1) * e(2, 2) * e(1, 3) + e(2, 1) * e(1, 2) * e(3, 3) + e(1, 1) * e(3, 2) * e(2, 3));
        const T term = a(1, j) * minor;
        sum = (j % 2 == 1) ? sum + term : sum - term;
    }
    return sum;
}

// Lets the closed formulas read an integer matrix as u32. It keeps only a reference, so the matrix
// must outlive the view.
struct wrap_view {
    const matrix_i& m;
    u32 operator()(int i, int j) const { return w(m(i, j)); }
};

// Determinant of the leading n x n block modulo 2^32 without any division (Berkowitz).
u32 berkowitz(const matrix_i& a, int n) {
    auto A = [&](int i, int j) { return w(a(i + 1, j + 1)); };  // 0-based
    // Coefficients of the characteristic polynomial det(xI - A) of the leading block, highest
    // power first; for the 1 x 1 block that is x - A(0, 0). Each pass of the loop extends it by
    // one row and column.
    std::vector<u32> c{1u, 0u - A(0, 0)};
    for (int r = 1; r < n; ++r) {
        // First column of a lower triangular Toeplitz matrix: 1, then -A(r, r), then -(R C), -(R M
        // C), -(R M M C) and so on, where M is the r x r block done so far, R the new row left of
        // the diagonal and C the new column above it.
        std::vector<u32> t(static_cast<std::size_t>(r) + 2);
        t[0] = 1u;
        t[1] = 0u - A(r, r);
        std::vector<u32> vec(static_cast<std::size_t>(r)), next(static_cast<std::size_t>(r));
        for (int i = 0; i < r; ++i) vec[static_cast<std::size_t>(i)] = A(i, r);
        for (int k = 2; k <= r + 1; ++k) {
            u32 dot = 0;
            for (int i = 0; i < r; ++i) dot += A(r, i) * vec[static_cast<std::size_t>(i)];
            t[static_cast<std::size_t>(k)] = 0u - dot;
            for (int i = 0; i < r; ++i) {
                u32 s = 0;
                for (int j = 0; j < r; ++j) s += A(i, j) * vec[static_cast<std::size_t>(j)];
                next[static_cast<std::size_t>(i)] = s;
            }
            // vec now holds M times its former value, ready for the next entry of t. The product
            // needs its own buffer because each element of it reads the whole old vec.
            vec.swap(next);
        }
        std::vector<u32> nc(static_cast<std::size_t>(r) + 2, 0u);
        // Multiplying the Toeplitz matrix by the old coefficients gives the new ones. For rows (1,
        // 2) and (3, 4), c = {1, -1} and t = {1, -4, -6} give {1, -5, -2}, that is x^2 - 5x - 2.
        for (int i = 0; i <= r + 1; ++i)
            for (int j = 0; j <= r && j <= i; ++j)
                nc[static_cast<std::size_t>(i)] += t[static_cast<std::size_t>(i - j)] * c[static_cast<std::size_t>(j)];
        c.swap(nc);
    }
    // The constant term is det(-A), which is (-1)^n det(A), so an odd order needs the sign turned.
    // In the example above n = 2 and the determinant is -2 as it stands.
    const u32 last = c[static_cast<std::size_t>(n)];
    return (n % 2 == 0) ? last : 0u - last;
}

// Exact determinant by fraction-free elimination; false when an intermediate leaves 128 bits.
bool bareiss(const matrix_i& a, int n, __int128& det) {
    // Works on a 128-bit copy, because the elimination overwrites its entries and the caller's
    // matrix is const.
    std::vector<__int128> m(static_cast<std::size_t>(n) * static_cast<std::size_t>(n));
    auto M = [&](int i, int j) -> __int128& { return m[static_cast<std::size_t>(i * n + j)]; };
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) M(i, j) = a(i + 1, j + 1);
    int sign = 1;
    __int128 prev = 1;
    for (int k = 0; k < n - 1; ++k) {
        // A zero pivot is replaced by exchanging its row with a lower one, which flips the sign of
        // the determinant. If the whole column below is zero too, the determinant is exactly 0 and
        // counts as a success, not as an overflow.
        if (M(k, k) == 0) {
            int r = k + 1;
            while (r < n && M(r, k) == 0) ++r;
            if (r == n) {
                det = 0;
                return true;
            }
            for (int j = 0; j < n; ++j) std::swap(M(k, j), M(r, j));
            sign = -sign;
        }
        for (int i = k + 1; i < n; ++i)
            for (int j = k + 1; j < n; ++j) {
                // Each product and the difference are checked before they are used, so a true
                // return means that no step of the elimination wrapped.
                __int128 p1, p2, d;
                if (__builtin_mul_overflow(M(i, j), M(k, k), &p1) ||
                    __builtin_mul_overflow(M(i, k), M(k, j), &p2) || __builtin_sub_overflow(p1, p2, &d))
                    return false;
                // The division by the previous pivot leaves no remainder, which keeps the entries
                // whole and slows their growth. For rows (2, 1, 1), (1, 3, 2), (1, 0, 0) the first
                // step leaves (5, 3) and (-1, -1); the second gives (-5 + 3) / 2 = -1, the
                // determinant.
                M(i, j) = d / prev;
            }
        prev = M(k, k);
    }
    det = sign * M(n - 1, n - 1);
    return true;
}

// sign * exp(sum of log|u(i,i)|) over the diagonal of an LU factor.
float log_product(const matrix_r& f, float parity) {
    // Summing logarithms keeps a long product from overflowing or underflowing half way when the
    // final value is in range. The sign is tracked apart because the logarithm takes only the
    // magnitude: diagonal 2, -3 with parity 1 gives -exp(log 6), about -6.
    float sign = parity, sum = 0.0f;
    for (int i = 1; i <= f.rows; ++i) {
        if (f(i, i) < 0.0f) sign = -sign;
        sum += std::log(std::fabs(f(i, i)));
    }
    return sign * std::exp(sum);
}

// Whether a holds at least n rows and n columns; otherwise the failure names the routine.
template <class M>
bool holds_order(const M& a, int n, const char* routine) {
    if (a.rows >= n && a.cols >= n) return true;
    set_failure(std::string("MATHS@") + routine + ": the order is larger than the matrix!");
    return false;
}

// Copies the leading block so that lu_decomp can overwrite it while the caller's matrix stays as
// it was.
matrix_r leading_r(const matrix_r& a, int n) {
    matrix_r m(n, n);
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j) m(i, j) = a(i, j);
    return m;
}

}  // namespace

complex_r deter2_c(const matrix_c& a) { return holds_order(a, 2, "DETER2_C") ? det2<complex_r>(a) : complex_r(0.0f, 0.0f); }
// The wrap shows in the result: for the diagonal 65536, 65536 the product is 2^32, so 0 comes back
// and no failure is set. In a matrix larger than the order only the leading block is read.
int deter2_i(const matrix_i& a) { return holds_order(a, 2, "DETER2_I") ? back(det2<u32>(wrap_view{a})) : 0; }
float deter2_r(const matrix_r& a) { return holds_order(a, 2, "DETER2_R") ? det2<float>(a) : 0.0f; }
complex_r deter3_c(const matrix_c& a) { return holds_order(a, 3, "DETER3_C") ? det3<complex_r>(a) : complex_r(0.0f, 0.0f); }
int deter3_i(const matrix_i& a) { return holds_order(a, 3, "DETER3_I") ? back(det3<u32>(wrap_view{a})) : 0; }
float deter3_r(const matrix_r& a) { return holds_order(a, 3, "DETER3_R") ? det3<float>(a) : 0.0f; }
complex_r deter4_c(const matrix_c& a) { return holds_order(a, 4, "DETER4_C") ? det4<complex_r>(a) : complex_r(0.0f, 0.0f); }
int deter4_i(const matrix_i& a) { return holds_order(a, 4, "DETER4_I") ? back(det4<u32>(wrap_view{a})) : 0; }
float deter4_r(const matrix_r& a) { return holds_order(a, 4, "DETER4_R") ? det4<float>(a) : 0.0f; }

// The array type fixes the size, so no order check is needed; the lambda only shifts the 1-based
// indices of det3 to 0-based ones.
int deter3_i(const std::array<std::array<int, 3>, 3>& a) {
    auto v = [&](int i, int j) { return w(a[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(j - 1)]); };
    return back(det3<u32>(v));
}
float deter3_r(const std::array<std::array<float, 3>, 3>& a) {
    auto v = [&](int i, int j) { return a[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(j - 1)]; };
    return det3<float>(v);
}

// An order below 1 gives 0 without a failure. Order 1 is accepted here, although determinant_r
// rejects it.
float detern_r(const matrix_r& a, int n) {
    if (n < 1) return 0.0f;
    if (!holds_order(a, n, "DETERN_R")) return 0.0f;
    matrix_r f = leading_r(a, n);
    float parity;
    bool singular;
    lu_decomp(f, parity, singular);
    if (singular) {
        set_failure("MATHS@DETERN_R:The array is singular!");
        return 0.0f;
    }
    return log_product(f, parity);
}

int detern_i(const matrix_i& a, int n) {
    if (n < 1) return 0;
    if (!holds_order(a, n, "DETERN_I")) return 0;
    __int128 det = 0;
    if (bareiss(a, n, det)) {
        // The test is made on the exact value, before the wrap. A determinant of 2^32 is therefore
        // not reported as singular, though its low 32 bits also return 0.
        if (det == 0) {
            set_failure("MATHS@DETERN_I:The array is singular!");
            return 0;
        }
        // Going through the unsigned type keeps the low 32 bits of a negative value in two's
        // complement: -5 becomes 4294967291 and is read back as -5.
        return back(static_cast<u32>(static_cast<unsigned __int128>(det)));
    }
    // Entries too large for exact elimination in 128 bits: the value modulo 2^32 comes from a
    // division-free expansion, the singularity from the single-precision factorisation.
    matrix_r f(n, n);
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j) f(i, j) = static_cast<float>(a(i, j));
    float parity;
    bool singular;
    lu_decomp(f, parity, singular);
    if (singular) {
        set_failure("MATHS@DETERN_I:The array is singular!");
        return 0;
    }
    return back(berkowitz(a, n));
}

// Gauss-Jordan elimination with full pivoting: the determinant is the product of the pivots, with
// one change of sign for each row or column exchange. An order below 1 gives the empty product, 1.
complex_r detern_c(const matrix_c& a, int n) {
    complex_r d(1.0f, 0.0f);
    if (n < 1) return d;
    if (!holds_order(a, n, "DETERN_C")) return complex_r(0.0f, 0.0f);
    matrix_c wm(n, n);
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j) wm(i, j) = a(i, j);
    std::vector<complex_r> t(static_cast<std::size_t>(n));
    auto mod = [](complex_r z) { return std::hypot(z.real(), z.imag()); };
    for (int k = 1; k <= n; ++k) {
        // The search covers the rows and columns not yet used as pivots, so p ends as the entry of
        // largest modulus there. When row and column both move, the two sign changes cancel.
        complex_r p = wm(k, k);
        float m = mod(p);
        int r = k, c = k;
        for (int i = k; i <= n; ++i)
            for (int j = k; j <= n; ++j)
                if (mod(wm(i, j)) > m) {
                    p = wm(i, j);
                    m = mod(p);
                    r = i;
                    c = j;
                }
        if (r != k) d = -d;
        if (c != k) d = -d;
        d = d * p;
        // The elimination runs to the end however small the running product becomes; only a
        // pivot that cannot be divided by ends it, with a failure.
        if (r != k)
            for (int j = 1; j <= n; ++j) std::swap(wm(k, j), wm(r, j));
        if (c != k)
            for (int i = 1; i <= n; ++i) std::swap(wm(i, k), wm(i, c));
        // Column k is saved as the multipliers and then replaced by a unit column. t(k) is set to
        // 0 so that the elimination below leaves the pivot row itself alone.
        for (int i = 1; i <= n; ++i) t[static_cast<std::size_t>(i - 1)] = wm(i, k);
        for (int i = 1; i <= n; ++i) wm(i, k) = complex_r(0.0f, 0.0f);
        t[static_cast<std::size_t>(k - 1)] = complex_r(0.0f, 0.0f);
        wm(k, k) = complex_r(1.0f, 0.0f);
        // Being the largest entry left, a pivot this small means that the whole remaining block is
        // small. The value returned is the product so far, this pivot included, so it need not be
        // 0 when the failure is set.
        if (mod(p) < tiny) {
            set_failure("MATHS@DETERN_C: Pivot too small for this complex array!");
            return d;
        }
        for (int j = 1; j <= n; ++j) wm(k, j) = wm(k, j) / p;
        for (int i = 1; i <= n; ++i) {
            const complex_r ti = t[static_cast<std::size_t>(i - 1)];
            if (ti == complex_r(0.0f, 0.0f)) continue;
            for (int j = 1; j <= n; ++j) wm(i, j) = wm(i, j) - ti * wm(k, j);
        }
    }
    return d;
}

// Replaces each element x + iy by the real 2 x 2 pattern (x, -y; y, x), spread over four n x n
// blocks. The determinant of that 2n x 2n matrix is the squared modulus of the complex one: for n
// = 1 and 3 + 4i it is 9 + 16 = 25.
float pseudodeterm_c(const matrix_c& a, int n) {
    if (n < 1) return 0.0f;
    if (!holds_order(a, n, "PSEUDODETERM")) return 0.0f;
    matrix_r m(2 * n, 2 * n);
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j) {
            const complex_r z = a(i, j);
            m(i, j) = z.real();
            m(i, j + n) = -z.imag();
            m(i + n, j) = z.imag();
            m(i + n, j + n) = z.real();
        }
    float parity;
    bool singular;
    lu_decomp(m, parity, singular);
    if (singular) {
        set_failure("MATHS@PSEUDODETERM: The array is singular!");
        return 0.0f;
    }
    return log_product(m, parity);
}

// The size test comes first but skips n <= 1, so that such orders reach their own message further
// down. Once it has passed, the order checks in the routines called from here hold as well.
complex_r determinant_c(const matrix_c& a, int n) {
    // The matrix must hold the order asked for (n x n); smaller orders fail below.
    if (n > 1 && (a.rows < n || a.cols < n)) {
        set_failure("MATHS@DETERMINANT_C: the order is larger than the matrix!");
        return complex_r(0.0f, 0.0f);
    }
    switch (n) {
        case 2: return deter2_c(a);
        case 3: return deter3_c(a);
        case 4: return deter4_c(a);
        default: break;
    }
    if (n <= 1) {
        set_failure("MATHS@DETERMINANT_C: Dimension <=1 for Determinant procedure!");
        return complex_r(0.0f, 0.0f);
    }
    return detern_c(a, n);
}

int determinant_i(const matrix_i& a, int n) {
    // The matrix must hold the order asked for (n x n); smaller orders fail below.
    if (n > 1 && (a.rows < n || a.cols < n)) {
        set_failure("MATHS@DETERMINANT_I: the order is larger than the matrix!");
        return 0;
    }
    switch (n) {
        case 2: return deter2_i(a);
        case 3: return deter3_i(a);
        case 4: return deter4_i(a);
        default: break;
    }
    if (n <= 1) {
        set_failure("MATHS@DETERMINANT_I: Dimension <=1 for Determinant procedure!");
        return 0;
    }
    return detern_i(a, n);
}

float determinant_r(const matrix_r& a, int n) {
    // The matrix must hold the order asked for (n x n); smaller orders fail below.
    if (n > 1 && (a.rows < n || a.cols < n)) {
        set_failure("MATHS@DETERMINANT_R: the order is larger than the matrix!");
        return 0.0f;
    }
    switch (n) {
        case 2: return deter2_r(a);
        case 3: return deter3_r(a);
        case 4: return deter4_r(a);
        default: break;
    }
    if (n <= 1) {
        set_failure("MATHS@DETERMINANT_R: Dimension <=1 for Determinant procedure!");
        return 0.0f;
    }
    return detern_r(a, n);
}

complex_r determinant(const matrix_c& a, int n) { return determinant_c(a, n); }
int determinant(const matrix_i& a, int n) { return determinant_i(a, n); }
float determinant(const matrix_r& a, int n) { return determinant_r(a, n); }

// The triple product a . (b x c), equal to the determinant with rows a, b, c. The three unit
// vectors in order give 1; exchanging two of them gives -1. It wraps as the other integer routines
// do.
int determ_v_i(const std::array<int, 3>& a, const std::array<int, 3>& b, const std::array<int, 3>& c) {
    const u32 r = w(a[0]) * (w(b[1]) * w(c[2]) - w(b[2]) * w(c[1])) +
                  w(a[1]) * (w(b[2]) * w(c[0]) - w(b[0]) * w(c[2])) +
                  w(a[2]) * (w(b[0]) * w(c[1]) - w(b[1]) * w(c[0]));
    return back(r);
}

float determ_v_r(const std::array<float, 3>& a, const std::array<float, 3>& b,
                 const std::array<float, 3>& c) {
    return a[0] * (b[1] * c[2] - b[2] * c[1]) + a[1] * (b[2] * c[0] - b[0] * c[2]) +
           a[2] * (b[0] * c[1] - b[1] * c[0]);
}

}  // namespace zyml
