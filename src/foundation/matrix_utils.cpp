/*
 * Reduces numbers to the unit interval with their whole part split off, and offers small matrix
 * work: outer product, trace and two in-place LU factorisations. Matrix indices run from 1 while
 * the vectors beside them run from 0, hence the i - 1 in the subscripts. lu_decomp moves rows and
 * records the interchanges, which lu_backsub replays on a right-hand side before it solves.
 * lu_descomposition leaves the rows in place and reaches them through an order vector, so its
 * result does not fit lu_backsub.
 */
#include <zymbrel/foundation/maths.hpp>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

namespace zyml {

namespace {

// Reduction into [0, 1): the remainder after adding 10 in single precision, brought up by 1 when
// negative (inputs below -10); a remainder that rounds to 1 is 0.
float reduce_unit(float u) {
    if (!std::isfinite(u)) return std::numeric_limits<float>::quiet_NaN();
    // The sum absorbs tiny negative inputs: -1e-9 + 10 rounds to 10 and gives 0, not a value just
    // below 1.
    const float s = u + 10.0f;
    float r = std::fmod(s, 1.0f);
    if (r < 0.0f) {
        r += 1.0f;
        if (r >= 1.0f) r = 0.0f;
    }
    return r + 0.0f;  // no negative zero
}

// Compared with absolute values, whatever the scale of the matrix: a row whose largest entry is
// 1e-8 already counts as singular in lu_decomp.
constexpr float tiny = 1.1920929e-07f;  // 2^-23

}  // namespace

std::vector<float> modulo_lat(const std::vector<float>& u) {
    std::vector<float> v(u.size());
    for (std::size_t i = 0; i < u.size(); ++i) v[i] = reduce_unit(u[i]);
    return v;
}

void lat_modulo(const std::vector<float>& u, std::vector<float>& v, std::vector<int>& lat) {
    v.resize(u.size());
    lat.resize(u.size());
    for (std::size_t i = 0; i < u.size(); ++i) {
        // v[i] is written before u[i] is read again, so u and v must be two different vectors. For
        // u = -0.25 the sum 9.75 leaves v = 0.75, and the difference of -1 goes to lat.
        v[i] = reduce_unit(u[i]);
        lat[i] = nint(u[i] - v[i]);
    }
}

matrix_r outerprod(const std::vector<float>& a, const std::vector<float>& b) {
    matrix_r m(static_cast<int>(a.size()), static_cast<int>(b.size()));
    for (int i = 1; i <= m.rows; ++i)
        for (int j = 1; j <= m.cols; ++j)
            m(i, j) = a[static_cast<std::size_t>(i - 1)] * b[static_cast<std::size_t>(j - 1)];
    return m;
}

void swap_c(complex_r& a, complex_r& b) { std::swap(a, b); }
void swap_i(int& a, int& b) { std::swap(a, b); }
void swap_r(float& a, float& b) { std::swap(a, b); }
void swap_masked_c(complex_r& a, complex_r& b, bool mask) { if (mask) std::swap(a, b); }
void swap_masked_i(int& a, int& b, bool mask) { if (mask) std::swap(a, b); }
void swap_masked_r(float& a, float& b, bool mask) { if (mask) std::swap(a, b); }
void swap(complex_r& a, complex_r& b) { swap_c(a, b); }
void swap(int& a, int& b) { swap_i(a, b); }
void swap(float& a, float& b) { swap_r(a, b); }
void swap(complex_r& a, complex_r& b, bool mask) { swap_masked_c(a, b, mask); }
void swap(int& a, int& b, bool mask) { swap_masked_i(a, b, mask); }
void swap(float& a, float& b, bool mask) { swap_masked_r(a, b, mask); }

complex_r trace_c(const matrix_c& a) {
    complex_r t(0.0f, 0.0f);
    // The shorter side bounds the diagonal, so a rectangular matrix is not read outside its
    // entries.
    for (int i = 1; i <= std::min(a.rows, a.cols); ++i) t += a(i, i);
    return t;
}
int trace_i(const matrix_i& a) {
    std::uint32_t t = 0;  // wraps modulo 2^32
    for (int i = 1; i <= std::min(a.rows, a.cols); ++i) t += static_cast<std::uint32_t>(a(i, i));
    return static_cast<int>(t);
}
float trace_r(const matrix_r& a) {
    float t = 0.0f;
    for (int i = 1; i <= std::min(a.rows, a.cols); ++i) t += a(i, i);
    return t;
}
complex_r trace(const matrix_c& a) { return trace_c(a); }
int trace(const matrix_i& a) { return trace_i(a); }
float trace(const matrix_r& a) { return trace_r(a); }

// Eliminates column by column in place: U ends up on and above the diagonal and the multipliers of
// L below it, L's unit diagonal not being stored. Unless singular is set, parity times the product
// of the diagonal is the determinant, since each interchange flips its sign.
void lu_decomp(matrix_r& a, float& parity, bool& singular, std::vector<int>* pivots) {
    const int n = a.rows;
    singular = false;
    parity = 1.0f;
    if (pivots) {
        pivots->resize(static_cast<std::size_t>(n));
        for (int i = 1; i <= n; ++i) (*pivots)[static_cast<std::size_t>(i - 1)] = i;
    }
    std::vector<float> s(static_cast<std::size_t>(n));
    for (int i = 1; i <= n; ++i) {
        float m = 0.0f;
        for (int j = 1; j <= a.cols; ++j) {
            const float x = std::fabs(a(i, j));
            if (std::isnan(x) || x > m) m = x;  // a NaN makes the row unusable
            if (std::isnan(x)) break;
        }
        // Returns before any elimination: a is untouched and pivots holds 1 to n, so a caller must
        // look at singular before using a as factors.
        if (!(m > tiny)) {
            singular = true;
            return;
        }
        s[static_cast<std::size_t>(i - 1)] = m;
    }
    for (float& x : s) x = 1.0f / x;
    for (int j = 1; j <= n; ++j) {
        int r = j;
        float best = -std::numeric_limits<float>::infinity();
        for (int i = j; i <= n; ++i) {
            // Candidates are weighed against the largest entry of their row. For rows (1, 100) and
            // (1, 1) they are 0.01 and 1, so row 2 is taken although the entries are equal.
            const float val = s[static_cast<std::size_t>(i - 1)] * std::fabs(a(i, j));
            if (val > best) {
                best = val;
                r = i;
            }
        }
        if (r != j) {
            for (int k = 1; k <= n; ++k) swap_r(a(r, k), a(j, k));
            parity = -parity;
            // Row r now holds the old row j and needs its scale. The scale of the pivot row is not
            // read again, so one copy is enough.
            s[static_cast<std::size_t>(r - 1)] = s[static_cast<std::size_t>(j - 1)];
        }
        // Records the row swapped in at step j, not a permutation, so the entries must be replayed
        // in order.
        if (pivots) (*pivots)[static_cast<std::size_t>(j - 1)] = r;
        if (!(std::fabs(a(j, j)) > tiny)) {  // a zero, tiny or NaN pivot
            a(j, j) = tiny;
            singular = true;
        }
        for (int i = j + 1; i <= n; ++i) a(i, j) = a(i, j) / a(j, j);
        for (int i = j + 1; i <= n; ++i)
            for (int k = j + 1; k <= n; ++k) a(i, k) = a(i, k) - a(i, j) * a(j, k);
    }
}

void lu_backsub(const matrix_r& a, const std::vector<int>& pivots, std::vector<float>& b) {
    const int n = a.rows;
    int m = 0;
    for (int i = 1; i <= n; ++i) {
        const int l = pivots[static_cast<std::size_t>(i - 1)];
        float t = b[static_cast<std::size_t>(l - 1)];
        // Undoes the interchange for this step: the entry at i moves to l, and t takes its place
        // at i once it is reduced.
        b[static_cast<std::size_t>(l - 1)] = b[static_cast<std::size_t>(i - 1)];
        if (m != 0) {
            for (int j = m; j <= i - 1; ++j) t -= a(i, j) * b[static_cast<std::size_t>(j - 1)];
        } else if (t != 0.0f) {
            // m is the first row with a nonzero value. Until then the products would be zero, so a
            // right-hand side with leading zeros skips them.
            m = i;
        }
        b[static_cast<std::size_t>(i - 1)] = t;
    }
    for (int i = n; i >= 1; --i) {
        float t = b[static_cast<std::size_t>(i - 1)];
        for (int j = i + 1; j <= n; ++j) t -= a(i, j) * b[static_cast<std::size_t>(j - 1)];
        b[static_cast<std::size_t>(i - 1)] = t / a(i, i);
    }
}

// Picks the largest entry of the column without row scaling and swaps entries of row_order only.
// Logical row i of both factors is row row_order[i - 1] of a. Swapping places 1 and 3, then 2 and
// 3, gives the order 3, 1, 2, where lu_decomp would record 3, 3, 3.
void lu_descomposition(matrix_r& a, std::vector<int>& row_order, bool& singular) {
    const int n = a.rows;
    singular = false;
    row_order.resize(static_cast<std::size_t>(n));
    for (int i = 1; i <= n; ++i) row_order[static_cast<std::size_t>(i - 1)] = i;
    auto ro = [&](int i) { return row_order[static_cast<std::size_t>(i - 1)]; };
    for (int k = 1; k <= n - 1; ++k) {
        int r = k;
        float best = -std::numeric_limits<float>::infinity();
        for (int i = k; i <= n; ++i) {
            const float v = std::fabs(a(ro(i), k));
            if (v > best) {
                best = v;
                r = i;
            }
        }
        if (r != k) std::swap(row_order[static_cast<std::size_t>(k - 1)], row_order[static_cast<std::size_t>(r - 1)]);
        const float piv = a(ro(k), k);
        if (!(std::fabs(piv) > tiny)) {
            // No usable pivot in this column: the matrix is singular; leave the column as it is.
            singular = true;
            continue;
        }
        for (int i = k + 1; i <= n; ++i) a(ro(i), k) = a(ro(i), k) / piv;
        for (int j = k + 1; j <= n; ++j)
            for (int i = k + 1; i <= n; ++i) a(ro(i), j) = a(ro(i), j) - a(ro(i), k) * a(ro(k), j);
    }
    // The loop stops at column n - 1, so the last pivot is tested here; this also covers a 1 by 1
    // matrix.
    if (n >= 1 && !(std::fabs(a(ro(n), n)) > tiny)) singular = true;
}

}  // namespace zyml
