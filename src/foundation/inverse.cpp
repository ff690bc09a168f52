/*
 * Inverts square matrices: orders 2 to 4 through cofactors, larger real ones through an LU
 * factorisation, larger complex ones through Gauss-Jordan elimination with full pivoting. The
 * inverse_matrix routines check the shape, then choose by order; integer input is first converted
 * to float. A failure is only recorded with set_failure and a matrix is returned all the same, so
 * a caller must look at the error record before using the result.
 */
#include <zymbrel/foundation/globaldeps.hpp>
#include <zymbrel/foundation/maths.hpp>

#include <cmath>
#include <utility>
#include <vector>

namespace zyml {

namespace {

constexpr float tiny = 1.1920929e-07f;        // 2^-23
constexpr float smallest_normal = 1.1754944e-38f;

float modulus(float x) { return std::fabs(x); }
float modulus(complex_r z) { return std::hypot(z.real(), z.imag()); }

// Exchanges the diagonal, negates the rest and divides by the determinant. For rows (1, 2) and (3,
// 4), d = -2 and r = -0.5 give (-2, 1) and (1.5, -0.5).
template <class T>
matrix<T> closed2(const matrix<T>& a) {
    const T d = a(1, 1) * a(2, 2) - a(1, 2) * a(2, 1);
    const T r = T(1) / d;
    matrix<T> b(2, 2);
    b(1, 1) = a(2, 2) * r;
    b(1, 2) = -a(1, 2) * r;
    b(2, 1) = -a(2, 1) * r;
    b(2, 2) = a(1, 1) * r;
    return b;
}

// Cofactor of element (i, j) of a k x k matrix (k = 3 or 4).
template <class T>
T cofactor(const matrix<T>& a, int i, int j) {
    // The order comes from the matrix itself and must be 3 or 4, since the index lists below have
    // room for three entries.
    const int k = a.rows;
    // Rows and columns left after striking out row i and column j, in rising order; with k = 4 and
    // i = 2 the rows are 1, 3, 4.
    int rr[3], cc[3], nr = 0, nc = 0;
    for (int m = 1; m <= k; ++m) {
        if (m != i) rr[nr++] = m;
        if (m != j) cc[nc++] = m;
    }
    T minor;
    if (k == 3) {
        minor = a(rr[0], cc[0]) * a(rr[1], cc[1]) - a(rr[1], cc[0]) * a(rr[0], cc[1]);
    } else {
        auto e = [&](int r, int c) { return a(rr[r - 1], cc[c - 1]); };
        minor = e(1, 1) * e(2, 2) * e(3, 3) + e(2, 1) * e(3, 2) * e(1, 3) + e(3, 1) * e(1, 2) * e(2, 3) -
                (e(3, 1) * e(2, 2) * e(1, 3) + e(2, 1) * e(1, 2) * e(3, 3) + e(1, 1) * e(3, 2) * e(2, 3));
    }
    return ((i + j) % 2 == 0) ? minor : -minor;
}

// Inverse as the transposed cofactor matrix over the determinant. The determinant is the expansion
// along the first row and reuses cofactors already at hand.
template <class T>
matrix<T> closed_adjugate(const matrix<T>& a) {
    const int k = a.rows;
    matrix<T> cof(k, k);
    for (int i = 1; i <= k; ++i)
        for (int j = 1; j <= k; ++j) cof(i, j) = cofactor(a, i, j);
    T d = T(0);
    for (int j = 1; j <= k; ++j) d = d + a(1, j) * cof(1, j);
    matrix<T> b(k, k);
    // The indices of cof are exchanged on purpose: element (i, j) of the inverse comes from the
    // cofactor of (j, i).
    for (int i = 1; i <= k; ++i)
        for (int j = 1; j <= k; ++j) b(i, j) = cof(j, i) / d;
    return b;
}

template <class T>
matrix<T> closed_form(const matrix<T>& a, int k, const char* msg) {
    const T d0 = determinant(a, k);
    // The failure does not end the routine. The inverse is still computed and divided by the
    // determinant, so with an exact zero its elements come out infinite or NaN.
    if (modulus(d0) <= epss) set_failure(msg);
    return k == 2 ? closed2(a) : closed_adjugate(a);
}

}  // namespace

matrix_r matinv2_r(const matrix_r& a) {
    return closed_form(a, 2, "MATINV2_R@MATHS: Determinant is zero, singular matrix!");
}
matrix_r matinv3_r(const matrix_r& a) {
    return closed_form(a, 3, "MATINV3_R@MATHS: Determinant is zero, singular matrix!");
}
matrix_r matinv4_r(const matrix_r& a) {
    return closed_form(a, 4, "MATINV4_R@MATHS: Determinant is zero, singular matrix!");
}
matrix_c matinv2_c(const matrix_c& a) {
    return closed_form(a, 2, "MATINV2_C@MATHS: Determinant is zero, singular matrix!");
}
matrix_c matinv3_c(const matrix_c& a) {
    return closed_form(a, 3, "MATINV3_C@MATHS: Determinant is zero, singular matrix!");
}
matrix_c matinv4_c(const matrix_c& a) {
    return closed_form(a, 4, "MATINV4_C@MATHS: Determinant is zero, singular matrix!");
}

// Factorises a copy of a once, then solves for one column of the inverse at a time. Since a is not
// read after the copy, b may be the same matrix. pivots may be null; otherwise it receives the row
// order even when the matrix proves singular.
void invert_matrix_r(const matrix_r& a, matrix_r& b, std::vector<int>* pivots) {
    const int n = a.rows;
    matrix_r wm(n, n);
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n && j <= a.cols; ++j) wm(i, j) = a(i, j);
    std::vector<int> p;
    float parity;
    bool singular;
    lu_decomp(wm, parity, singular, &p);
    if (pivots) *pivots = p;
    static constexpr const char* msg = "Invert_Matrix@ZYML_Maths: Singular Matrix using LU_Decomp procedure";
    if (singular) {
        set_failure(msg);
        // On failure b receives the working matrix as lu_decomp left it, not an inverse.
        b = wm;
        return;
    }
    float sum = 0.0f;
    for (int i = 1; i <= n; ++i) sum += std::log(std::fabs(wm(i, i)));
    // Tests the magnitude of the determinant, the product of the diagonal, so many modest pivots
    // can fail together: five of 1e-8 give 1e-40. The negated comparison also turns a NaN into a
    // failure.
    if (!(std::exp(sum) > smallest_normal)) {
        set_failure(msg);
        b = wm;
        return;
    }
    b = matrix_r(n, n);
    std::vector<float> col(static_cast<std::size_t>(n));
    for (int i = 1; i <= n; ++i) {
        // Solving with the i-th unit vector as right-hand side yields column i of the inverse.
        // lu_backsub leaves the solution in col, so the vector is built afresh for each column.
        std::fill(col.begin(), col.end(), 0.0f);
        col[static_cast<std::size_t>(i - 1)] = 1.0f;
        lu_backsub(wm, p, col);
        for (int r = 1; r <= n; ++r) b(r, i) = col[static_cast<std::size_t>(r - 1)];
    }
}

matrix_c matinvn_c(const matrix_c& a, int n) {
    // Handed back as it was created when a pivot test fails, so half-eliminated values do not
    // reach the caller.
    matrix_c result(n, n);
    if (n < 1) return result;
    matrix_c wm(n, n);
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j) wm(i, j) = a(i, j);
    // Row and column exchanged at each step; the two loops at the end need them to restore the
    // order.
    std::vector<int> r(static_cast<std::size_t>(n)), c(static_cast<std::size_t>(n));
    std::vector<complex_r> t(static_cast<std::size_t>(n));
    complex_r d(1.0f, 0.0f);
    for (int k = 1; k <= n; ++k) {
        complex_r p = wm(k, k);
        float m = modulus(p);
        int pi = k, pj = k;
        for (int i = k; i <= n; ++i)
            for (int j = k; j <= n; ++j)
                if (modulus(wm(i, j)) > m) {
                    p = wm(i, j);
                    m = modulus(p);
                    pi = i;
                    pj = j;
                }
        r[static_cast<std::size_t>(k - 1)] = pi;
        c[static_cast<std::size_t>(k - 1)] = pj;
        if (pi != k) d = -d;
        if (pj != k) d = -d;
        d = d * p;
        // This test is on the running product, so it depends on the scale of the matrix: with
        // every pivot 1e-3 the product is 1e-9 at the third step and the routine stops, although
        // the pivot itself would pass the test below.
        if (modulus(d) < tiny) {
            set_failure("MatInv@ZYML_Maths: Singular matrix!");
            return result;
        }
        if (pi != k)
            for (int j = 1; j <= n; ++j) std::swap(wm(pi, j), wm(k, j));
        if (pj != k)
            for (int i = 1; i <= n; ++i) std::swap(wm(i, pj), wm(i, k));
        // The inverse is built in place. Column k is saved in t and overwritten with a unit
        // column, whose place then collects column k of the result; t(k) = 0 keeps the pivot row
        // from being subtracted from itself.
        for (int i = 1; i <= n; ++i) t[static_cast<std::size_t>(i - 1)] = wm(i, k);
        for (int i = 1; i <= n; ++i) wm(i, k) = complex_r(0.0f, 0.0f);
        t[static_cast<std::size_t>(k - 1)] = complex_r(0.0f, 0.0f);
        wm(k, k) = complex_r(1.0f, 0.0f);
        if (modulus(p) < tiny) {
            set_failure("MatInv@ZYML_Maths: Pivot to small to work fine!");
            return result;
        }
        for (int j = 1; j <= n; ++j) wm(k, j) = wm(k, j) / p;
        for (int i = 1; i <= n; ++i) {
            const complex_r ti = t[static_cast<std::size_t>(i - 1)];
            for (int j = 1; j <= n; ++j) wm(i, j) = wm(i, j) - ti * wm(k, j);
        }
    }
    // The elimination inverted the matrix with its rows and columns exchanged. Inversion swaps the
    // two roles, so column exchanges are undone on the rows here and row exchanges on the columns
    // below, both from the last step to the first.
    for (int k = n; k >= 1; --k) {
        const int ck = c[static_cast<std::size_t>(k - 1)];
        if (ck != k)
            for (int j = 1; j <= n; ++j) std::swap(wm(k, j), wm(ck, j));
    }
    for (int k = n; k >= 1; --k) {
        const int rk = r[static_cast<std::size_t>(k - 1)];
        if (rk != k)
            for (int i = 1; i <= n; ++i) std::swap(wm(i, k), wm(i, rk));
    }
    return wm;
}

namespace {

// Both dimensions must be at least 2 and equal. The size is tested first, so a 1 x 3 matrix gets
// the dimension message and not the one about squareness.
template <class T>
bool check_shape(const matrix<T>& a, const char* dim_msg, const char* square_msg) {
    if (a.rows < 2 || a.cols < 2) {
        set_failure(dim_msg);
        return false;
    }
    if (a.rows != a.cols) {
        set_failure(square_msg);
        return false;
    }
    return true;
}

// Shared by the integer and the real routine, so a failure on a real matrix also speaks of an
// integer one.
constexpr const char* dim_int = "Inverse_Matrix@ZYML_Maths: The dimension of the integer arrary have to be > 1!";
constexpr const char* sq_int = "Inverse_Matrix@ZYML_Maths: The integer arrary have to be square NxN!";

}  // namespace

matrix_r inverse_matrix_r(const matrix_r& a) {
    const int n = a.rows;
    if (!check_shape(a, dim_int, sq_int)) return matrix_r(n, n);
    switch (n) {
        case 2: return matinv2_r(a);
        case 3: return matinv3_r(a);
        case 4: return matinv4_r(a);
        default: break;
    }
    matrix_r b;
    invert_matrix_r(a, b);
    return b;
}

// Floats hold whole numbers exactly only up to 2^24, so larger entries may be rounded before the
// inversion: 16777217 becomes 16777216.
matrix_r inverse_matrix_i(const matrix_i& a) {
    const int n = a.rows;
    if (!check_shape(a, dim_int, sq_int)) return matrix_r(n, n);
    matrix_r f(n, n);
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j) f(i, j) = static_cast<float>(a(i, j));
    return inverse_matrix_r(f);
}

matrix_c inverse_matrix_c(const matrix_c& a) {
    const int n = a.rows;
    if (!check_shape(a, "Inverse_Matrix@ZYML_Maths: The dimension of the complex arrary have to be > 1!",
                     "Inverse_Matrix@ZYML_Maths: The complex arrary have to be square NxN!"))
        return matrix_c(n, n);
    switch (n) {
        case 2: return matinv2_c(a);
        case 3: return matinv3_c(a);
        case 4: return matinv4_c(a);
        default: break;
    }
    return matinvn_c(a, n);
}

matrix_r inverse_matrix(const matrix_r& a) { return inverse_matrix_r(a); }
matrix_r inverse_matrix(const matrix_i& a) { return inverse_matrix_i(a); }
matrix_c inverse_matrix(const matrix_c& a) { return matrix_c(inverse_matrix_c(a)); }

}  // namespace zyml
