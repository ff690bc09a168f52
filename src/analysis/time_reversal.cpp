// Time-reversal operator tests of magnetic groups.
#include <zymbrel/analysis/time_reversal.hpp>

#include <algorithm>

namespace zyml {

namespace {

// Order of the rotation block of an operator (0 for an unallocated matrix).
int block_order(const rational_matrix& m) { return m.rows() >= 1 && m.cols() == m.rows() ? m.rows() - 1 : 0; }

// The leading n x n block equals sign times the identity (exact, by value).
bool block_is_scaled_identity(const rational_matrix& m, int n, int sign) {
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            const rational& x = m.at0(i, j);
            const std::int64_t want = i == j ? sign : 0;
            // x == want by value: numerator == want * denominator.
            if (x.denominator == 0) return false;
            if (want == 0 ? x.numerator != 0 : x.numerator != want * x.denominator) return false;
        }
    return true;
}

bool translation_is_null(const rational_matrix& m, int n) {
    for (int i = 0; i < n; ++i)
        if (m.at0(i, n).numerator != 0) return false;
    return true;
}

}  // namespace

bool is_op_anti_lattice(const symm_oper_type& op) {
    const int n = block_order(op.mat);
    if (n < 1) return false;
    if (!block_is_scaled_identity(op.mat, n, 1)) return false;
    return op.time_inv == -1 && !translation_is_null(op.mat, n);
}

bool is_op_1_prime(const symm_oper_type& op) {
    const int n = block_order(op.mat);
    if (n < 1) return false;
    if (!translation_is_null(op.mat, n)) return false;
    return block_is_scaled_identity(op.mat, n, 1) && op.time_inv == -1;
}

bool is_op_minus_1_prime(const symm_oper_type& op) {
    const int n = block_order(op.mat);
    if (n < 1) return false;
    if (!translation_is_null(op.mat, n)) return false;
    return block_is_scaled_identity(op.mat, n, -1) && op.time_inv == -1;
}

int search_oneprime_operator(const group_type& g) {
    const int count = std::min<int>(g.multip, static_cast<int>(g.op.size()));
    for (int i = 0; i < count; ++i) {
        const symm_oper_type& o = g.op[static_cast<std::size_t>(i)];
        if (o.time_inv != -1) continue;
        // Three-dimensional operators only: the fixed 3 x 3 block and rows 1..3 of column 4.
        if (o.mat.rows() < 4 || o.mat.cols() < 4) continue;
        bool null = true;
        for (int r = 0; r < 3 && null; ++r) null = o.mat.at0(r, 3).numerator == 0;
        if (!null) continue;
        if (block_is_scaled_identity(o.mat, 3, 1)) return 1;
        if (block_is_scaled_identity(o.mat, 3, -1)) return -1;
    }
    return 0;
}

}  // namespace zyml
