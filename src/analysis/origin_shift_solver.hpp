// Internal: the congruences of an origin shift, (W_k - I) x = d_k modulo a lattice, solved in
// integers.
//
// In a primitive basis P of the lattice every lattice vector has integral coordinates and every
// W_k - I becomes an integral matrix S_k = P^-1 W_k P - I. The stacked S (3n x 3) is brought to
// its Smith normal form D = U S V with unimodular U and V once per set of rotations; then each
// right-hand side costs one product U b and a divisibility test per row: rows with a non-zero
// diagonal entry give the shift, every other row must be a whole number. Nothing is rounded and
// nothing is guessed: a shift is returned only when it exists, and verify() substitutes it back.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include <zymbrel/rational/rational.hpp>

#include "rotation_blocks.hpp"

namespace zyml::analysis_detail {

class origin_shift_solver {
public:
    // Takes the rotations w[0..n-1] (integral, in the working basis) and the primitive basis p of
    // the lattice (3 x 3, columns in the working basis). False when n < 1, when p is singular,
    // when some S_k is not integral (the rotation does not keep the lattice), or when a term
    // outgrows the bounds of the integer route.
    bool set(std::span<const imat3> w, const rational_matrix& p);
    int count() const { return n_; }

    // d[0..3n-1]: the numerators, over den > 0, of the differences of translations d_k in the
    // working basis. Writes a shift x (working basis, three entries) and returns true when one
    // exists; returns false otherwise (x untouched).
    bool solve(const std::int64_t* d, std::int64_t den, rational_vector& x) const;

    // Whether (W_k - I) x - d_k / den is a lattice vector for every k, in exact rational
    // arithmetic.
    bool verify(const std::int64_t* d, std::int64_t den, std::span<const rational> x) const;

private:
    int n_ = 0;
    int m_ = 0;                   // 3n
    std::vector<imat3> w_;
    rational_matrix p_;           // 3 x 3
    imat3 q_{};                   // P^-1 = q_ / qden_
    std::int64_t qden_ = 1;
    std::vector<std::int64_t> u_;  // m x m, row-major: U times blockdiag(q_)
    std::int64_t diag_[3]{};
    imat3 v_{};
};

// The common denominator den of a 3 x 3 rational block and its integral numerators r; false when
// a denominator is not positive or den or a numerator outgrows `bound`.
bool scaled_block(const rational_matrix& p, imat3& r, std::int64_t& den, std::int64_t bound);

// Smith normal form of an m x 3 integer matrix a (row-major, m >= 1): a becomes diagonal with
// non-negative entries, each dividing the next; u (m x m, row-major) and v receive the unimodular
// factors with D = U A V. False when an entry outgrows `bound` on the way.
bool smith_form_m3(std::vector<std::int64_t>& a, int m, std::vector<std::int64_t>& u, imat3& v,
                   std::int64_t bound = std::int64_t{1} << 40);

}  // namespace zyml::analysis_detail
