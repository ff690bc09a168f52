// Internal: rotation blocks conjugated into a new basis, P^-1 R P, exactly.
//
// With P = Q / dq (Q integral, dq the common denominator) the conjugate is adj(Q) R Q / det(Q),
// so the integer route needs no fractions until the last division; a basis with large entries,
// or a block that is not a small integer matrix, takes the rational route.
#pragma once

#include <cstdint>

#include "rotation_blocks.hpp"

namespace zyml::analysis_detail {

class basis_change {
public:
    // False when p is smaller than 3 x 3 or singular (the rational inverse then leaves its failure
    // in err_zyml).
    bool set(const rational_matrix& p);
    // Whether P^-1 R P is integral, R the leading block of b.
    bool keeps_integral(const rot_block& b) const;
    // P^-1 R P as a 3 x 3 rational matrix.
    rational_matrix conjugate(const rot_block& b) const;
    const rational_matrix& p() const { return p_; }
    const rational_matrix& pinv() const { return pinv_; }

private:
    bool fast_ = false;
    imat3 q_{};
    imat3 adj_{};
    std::int64_t det_ = 1;
    rational_matrix p_;
    rational_matrix pinv_;
    // adj(Q) R Q for an integral block (fast route only).
    imat3 scaled(const imat3& r) const noexcept { return mul3(mul3(adj_, r), q_); }
};

}  // namespace zyml::analysis_detail
