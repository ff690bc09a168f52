/*
 * Expresses a rotation block R in a new basis P, as P^-1 R P, and tests whether the result is
 * integral. set() must come first: it stores P and its inverse and picks the integer or the
 * rational route. The other two methods follow that choice block by block, so a non-integral block
 * goes the rational way even when P allows integers.
 */
#include "basis_change.hpp"

namespace zyml::analysis_detail {

namespace {

// Largest entry of Q for the integer route: adj(Q) R Q then stays far inside 64 bits for blocks
// within int_entry_bound.
constexpr std::int64_t basis_entry_bound = std::int64_t{1} << 12;

}  // namespace

bool basis_change::set(const rational_matrix& p) {
    // Cleared first, so that a failure or the rational route cannot leave q_, adj_ and det_ of an
    // earlier basis in use.
    fast_ = false;
    if (p.rows() < 3 || p.cols() < 3) return false;
    p_ = leading_block(p);
    // Common denominator of the entries.
    std::uint64_t dq = 1;
    bool small = true;
    for (int i = 0; i < 3 && small; ++i)
        for (int j = 0; j < 3 && small; ++j) {
            const rational x = rational_simplify(p_.at0(i, j));
            if (x.denominator <= 0) {
                small = false;
                break;
            }
            const std::uint64_t d = static_cast<std::uint64_t>(x.denominator);
            dq = dq / rational_detail::ugcd(dq, d) * d;
            if (dq > static_cast<std::uint64_t>(basis_entry_bound)) small = false;
        }
    if (small) {
        for (int i = 0; i < 3 && small; ++i)
            for (int j = 0; j < 3 && small; ++j) {
                const rational x = rational_simplify(p_.at0(i, j));
                // The division is exact, as dq is a multiple of each denominator: 1/2 with dq = 6
                // becomes 3.
                const std::int64_t v = x.numerator * static_cast<std::int64_t>(dq / static_cast<std::uint64_t>(x.denominator));
                if (v > basis_entry_bound || v < -basis_entry_bound) small = false;
                q_.a[i][j] = v;
            }
    }
    if (small) {
        det_ = det3(q_);
        if (det_ == 0) {
            pinv_ = rational_inverse_matrix(p_);  // reports the singular matrix
            return false;
        }
        adj_ = adj3(q_);
        fast_ = true;
        // P^-1 = dq adj(Q) / det(Q).
        pinv_.assign_uninit(3, 3);
        // P = diag(1/2, 1, 1) has dq = 2, Q = diag(1, 2, 2), det 4 and adj diag(4, 2, 2), which
        // gives diag(2, 1, 1).
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                pinv_.at0(i, j) = rational_simplify(rational{adj_.a[i][j] * static_cast<std::int64_t>(dq), det_});
        return true;
    }
    // Comparing the counter catches a failure of this inversion alone, not an error left from
    // before.
    const std::uint64_t faults = rational_detail::fault_count;
    pinv_ = rational_inverse_matrix(p_);
    return rational_detail::fault_count == faults;
}

bool basis_change::keeps_integral(const rot_block& b) const {
    if (fast_ && b.integral) {
        const imat3 x = scaled(b.w);
        // A zero remainder means divisible whatever the sign of det_, so left-handed bases need no
        // special case.
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                if (x.a[i][j] % det_ != 0) return false;
        return true;
    }
    return is_integer_rational_matrix(conjugate(b));
}

rational_matrix basis_change::conjugate(const rot_block& b) const {
    rational_matrix out;
    if (fast_ && b.integral) {
        const imat3 x = scaled(b.w);
        out.assign_uninit(3, 3);
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) out.at0(i, j) = rational_simplify(rational{x.a[i][j], det_});
        return out;
    }
    rational_matrix r = leading_block(*b.src);
    rational_matrix pr;
    matmul(pinv_, r, pr);
    matmul(pr, p_, out);
    return out;
}

}  // namespace zyml::analysis_detail
