// Operator algebra on rational augmented matrices, and spin operators.
#include <zymbrel/groups/operators.hpp>

#include <cmath>
#include <cstdint>
#include <cstdlib>

#include <zymbrel/foundation/foundation.hpp>

#include "group_text.hpp"
#include "op_bridge.hpp"

namespace zyml {

namespace {

using i128 = __int128;

// Narrows a product of two ints, formed in 64 bits, by saturating instead of wrapping: 3000000000
// becomes 2147483647. The limits are symmetric, so negating the result cannot overflow.
int clamp_det(std::int64_t p) {
    if (p > 2147483647LL) return 2147483647;
    if (p < -2147483647LL) return -2147483647;
    return static_cast<int>(p);
}

bool integral_within(const std::vector<float>& v) { return zbelong_v(v); }

// Leading m x m block equal to s times the identity (s = 1 or -1).
bool block_is_scaled_identity(const rational_matrix& mat, int m, int s) {
    if (mat.rows() < m || mat.cols() < m) return false;
    for (int i = 1; i <= m; ++i)
        for (int j = 1; j <= m; ++j) {
            const rational& a = mat(i, j);
            const std::int64_t want = (i == j) ? s : 0;
            // Cross-multiplying avoids a division and accepts unreduced entries: 2/2 passes for 1
            // because 2 equals 1 x 2.
            if (static_cast<i128>(a.numerator) != static_cast<i128>(want) * a.denominator) return false;
            // Needed after the comparison, since 0/0 satisfies it for any wanted value.
            if (a.denominator == 0) return false;
        }
    return true;
}

}  // namespace

// Multiplies the augmented matrices in the order op1, op2 and combines the time inversions and
// determinants. Both must be square and of one order; otherwise an error is set and the result
// carries a 0 x 0 matrix, with time_inv and det still filled.
symm_oper_type multiply_symm_oper(const symm_oper_type& op1, const symm_oper_type& op2) {
    symm_oper_type r;
    const int d = op1.mat.rows();
    if (op1.mat.rows() != op2.mat.rows() || op1.mat.cols() != op2.mat.cols() || op1.mat.cols() != d) {
        set_error(1, "Multiply_Symm_Oper@SPACEG: the operators have different orders!");
        r.mat = rational_matrix(0, 0);
        r.time_inv = op1.time_inv * op2.time_inv;
        r.det = clamp_det(static_cast<std::int64_t>(op1.det) * op2.det);
        return r;
    }
    r.mat = rational_matmul_matmat(op1.mat, op2.mat);
    // Column d holds the translation. Without this reduction a sum such as 1/2 + 3/4 would stay
    // 5/4 and not match a listed operator with 1/4 in the searches below.
    for (int i = 1; i <= d - 1; ++i) r.mat(i, d) = detail::floor_unit(r.mat(i, d));
    r.time_inv = op1.time_inv * op2.time_inv;
    r.det = clamp_det(static_cast<std::int64_t>(op1.det) * op2.det);
    return r;
}

// Time inversion and matrix decide; the stored det is not compared.
bool equal_symm_oper(const symm_oper_type& op1, const symm_oper_type& op2) {
    if (op1.time_inv != op2.time_inv) return false;
    return rational_equal_matrix(op1.mat, op2.mat);
}

// The first operator of each list is taken to be the identity and never compared, so two groups
// with multip below 2 are equal at once. Otherwise each further operator of g1 must occur in g2,
// in any order.
bool equal_group(const group_type& g1, const group_type& g2) {
    if (g1.multip != g2.multip) return false;
    if (g1.multip < 2) return true;
    const int n1 = std::min<int>(g1.multip, static_cast<int>(g1.op.size()));
    const int n2 = std::min<int>(g2.multip, static_cast<int>(g2.op.size()));
    // A hash of the second list makes the search linear in the number of operators.
    detail::op_list b1, b2;
    if (detail::bridge_pair(g1.op, n1, g2.op, n2, b1, b2)) {
        detail::op_index idx;
        idx.build(b2, n2);
        std::vector<int> hits;
        for (int i = 1; i < n1; ++i) {
            // All matches are collected, not just one, because a match at position 0 does not
            // count; this keeps the result in step with the plain loop below, which starts at 1.
            idx.find_all(b2, b1.rid[i], b1.tr_of(i), b1.tinv[i], hits);
            bool found = false;
            for (int h : hits)
                if (h >= 1) found = true;
            if (!found) return false;
        }
        return true;
    }
    // Pairwise comparison for lists that could not be brought to a common integer form.
    for (int i = 1; i < n1; ++i) {
        bool found = false;
        for (int j = 1; j < n2 && !found; ++j) found = equal_symm_oper(g1.op[i], g2.op[j]);
        if (!found) return false;
    }
    return true;
}

// Positions in the result count from 1, and 0 means that no inverse was found. ops[0] must be the
// identity: it is set as its own inverse and is the target each product is compared with. An
// identity followed by a twofold rotation gives 1, 2.
std::vector<int> get_inv_op(const std::vector<symm_oper_type>& ops) {
    const int n = static_cast<int>(ops.size());
    std::vector<int> inv(static_cast<std::size_t>(n), 0);
    if (n == 0) return inv;
    inv[0] = 1;
    detail::op_list b;
    if (detail::bridge_ops(ops, n, b) && detail::inverse_index(b, n, inv)) return inv;
    for (int i = 1; i < n; ++i)
        for (int j = 1; j < n; ++j)
            if (equal_symm_oper(multiply_symm_oper(ops[i], ops[j]), ops[0])) {
                inv[i] = j + 1;
                break;
            }
    return inv;
}

// Entries count from 1, and 0 marks a product that is not in the list. The first row and column
// are written without multiplying, which holds only if ops[0] is the identity.
void get_multip_op_table(const std::vector<symm_oper_type>& ops, array2<int>& table) {
    const int n = static_cast<int>(ops.size());
    table.allocate(n, n, 0);
    for (int k = 1; k <= n; ++k) {
        table(1, k) = k;
        table(k, 1) = k;
    }
    detail::op_list b;
    if (detail::bridge_ops(ops, n, b) && detail::product_table(b, n, table)) return;
    // Fallback without the integer form: each product is compared with the operators in turn, so
    // the work grows with the cube of n.
    for (int i = 2; i <= n; ++i)
        for (int j = 2; j <= n; ++j) {
            symm_oper_type p = multiply_symm_oper(ops[i - 1], ops[j - 1]);
            for (int k = 1; k <= n; ++k)
                if (equal_symm_oper(p, ops[k - 1])) {
                    table(i, j) = k;
                    break;
                }
        }
}

// Tests only the linear part and the time inversion; the translation is not read, so a centre away
// from the origin counts too. The answer is false as long as identity_matrix has not been set, for
// example through allocate_op.
bool is_op_inversion_centre(const symm_oper_type& op) {
    if (!identity_matrix) return false;
    const int m = std::max(op.mat.rows() - 1, 0);
    return op.time_inv == 1 && block_is_scaled_identity(op.mat, m, -1);
}

bool is_op_lattice_centring(const symm_oper_type& op) {
    if (!identity_matrix) return false;
    const int m = std::max(op.mat.rows() - 1, 0);
    return op.time_inv == 1 && block_is_scaled_identity(op.mat, m, 1);
}

// A vector belongs to the lattice when it is integral or differs from one column of ltr by
// integers in every component. An empty vector counts as integral.
bool is_lattice_vec_rat(std::span<const rational> v, const rational_matrix& ltr) {
    // Integral also when a component is held unreduced (2/2).
    bool integral = true;
    for (const auto& x : v)
        if (x.denominator == 0 || x.numerator % x.denominator != 0) integral = false;
    if (integral) return true;
    const int n = static_cast<int>(v.size());
    if (ltr.rows() < n) return false;
    for (int c = 1; c <= ltr.cols(); ++c) {
        bool ok = true;
        for (int i = 1; i <= n && ok; ++i) {
            const rational& a = ltr(i, c);
            const rational& b = v[static_cast<std::size_t>(i - 1)];
            // The difference of both fractions over their common denominator, in 128 bits because
            // each product of two 64-bit values may need them. For 1/2 and 3/2 this is 2 - 6 = -4
            // over 4, which divides evenly, so the component matches.
            i128 num = static_cast<i128>(a.numerator) * b.denominator - static_cast<i128>(b.numerator) * a.denominator;
            i128 den = static_cast<i128>(a.denominator) * b.denominator;
            // A zero denominator rules out this column only, and keeps the remainder below from
            // dividing by zero.
            if (den == 0) {
                ok = false;
                break;
            }
            if (num % den != 0) ok = false;
        }
        if (ok) return true;
    }
    return false;
}

// The counterpart of is_lattice_vec_rat for float components: each column minus v is handed to the
// same integrality test as v itself.
bool is_lattice_vec_real(const std::vector<float>& v, const rational_matrix& ltr) {
    if (integral_within(v)) return true;
    const int n = static_cast<int>(v.size());
    if (ltr.rows() < n) return false;
    std::vector<float> w(static_cast<std::size_t>(n));
    for (int c = 1; c <= ltr.cols(); ++c) {
        for (int i = 1; i <= n; ++i) {
            const rational& a = ltr(i, c);
            float x = static_cast<float>(a.numerator) / static_cast<float>(a.denominator);
            w[static_cast<std::size_t>(i - 1)] = x - v[static_cast<std::size_t>(i - 1)];
        }
        if (integral_within(w)) return true;
    }
    return false;
}

// The integrality test comes before the pointer check, so an integral vector is accepted even with
// a null grp.
bool is_vec_lattice_centring(const std::vector<float>& v, const spg_type* grp, bool only_integral) {
    if (integral_within(v)) return true;
    if (only_integral) return false;
    if (!grp) return false;
    const int n = static_cast<int>(v.size());
    if (grp->centrings.rows() < n) return false;
    std::vector<float> w(static_cast<std::size_t>(n));
    // The count kept in the record is capped by the columns really held, so the loop cannot read
    // past the matrix.
    const int nc = std::min(grp->num_centrings, grp->centrings.cols());
    for (int c = 1; c <= nc; ++c) {
        for (int i = 1; i <= n; ++i) {
            const rational& a = grp->centrings(i, c);
            float x = static_cast<float>(a.numerator) / static_cast<float>(a.denominator);
            w[static_cast<std::size_t>(i - 1)] = v[static_cast<std::size_t>(i - 1)] - x;
        }
        if (integral_within(w)) return true;
    }
    return false;
}

// Looks for a matrix whose first or second column has absolute entries summing to more than 1. A
// column (0, 1, 0) gives 1 and passes by, while (-1, -1, 0) gives 2 and settles the answer. Matrix
// 1 is skipped, so at least two are needed.
bool is_hexa(int n, const array3<int>& mats) {
    if (n < 2) return false;
    const int r = mats.n1;
    if (r == 0) return false;
    n = std::min(n, mats.n3);
    for (int i = 2; i <= n; ++i) {
        for (int col = 1; col <= 2 && col <= mats.n2; ++col) {
            std::int64_t s = 0;  // entries may reach the 32-bit limits
            for (int k = 1; k <= r; ++k) s += std::abs(static_cast<std::int64_t>(mats(k, col, i)));
            if (s > 1) return true;
        }
    }
    return false;
}

spin_oper_type multiply_spin_oper(const spin_oper_type& a, const spin_oper_type& b) {
    spin_oper_type r;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            float s = 0.0f;
            int t = 0;
            for (int k = 0; k < 3; ++k) {
                s += a.spin_rot[i][k] * b.spin_rot[k][j];
                t += a.rot[i][k] * b.rot[k][j];
            }
            r.spin_rot[i][j] = s;
            r.rot[i][j] = t;
        }
    for (int i = 0; i < 3; ++i) {
        float s = a.tr[i];
        for (int k = 0; k < 3; ++k) s += static_cast<float>(a.rot[i][k]) * b.tr[k];
        r.tr[i] = s;
    }
    r.time_inv = a.time_inv * b.time_inv;
    r.det = clamp_det(static_cast<std::int64_t>(a.det) * b.det);
    return r;
}

// Float parts may differ by up to epss, integer parts must match exactly. Translations are
// compared as they stand, so 0 and 1 are different here.
bool equal_spin_oper(const spin_oper_type& a, const spin_oper_type& b) {
    if (a.time_inv != b.time_inv) return false;
    for (int i = 0; i < 3; ++i)
        if (std::fabs(a.tr[i] - b.tr[i]) > epss) return false;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (a.rot[i][j] != b.rot[i][j]) return false;
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i)
            if (std::fabs(a.spin_rot[i][j] - b.spin_rot[i][j]) > epss) return false;
    return true;
}

// Follows the rules of equal_group, with the first operators left out, but compares pair by pair:
// equality within a tolerance gives no exact key to hash.
bool equal_spin_group(const spin_group_type& g1, const spin_group_type& g2) {
    if (g1.multip != g2.multip) return false;
    if (g1.multip < 2) return true;
    const int n1 = std::min<int>(g1.multip, static_cast<int>(g1.op.size()));
    const int n2 = std::min<int>(g2.multip, static_cast<int>(g2.op.size()));
    for (int i = 1; i < n1; ++i) {
        bool found = false;
        for (int j = 1; j < n2 && !found; ++j) found = equal_spin_oper(g1.op[i], g2.op[j]);
        if (!found) return false;
    }
    return true;
}

}  // namespace zyml
