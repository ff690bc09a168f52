// Internal fast form of the 3 x 3 rotation blocks read by the group analysis.
//
// The blocks of crystallographic operators are small integer matrices. The analysis reads them
// once as 64-bit integers and does its determinants, traces, comparisons and axes on those; a
// block that is not integral (or has an entry beyond the bound) keeps its exact rational form and
// takes the rational route. Both routes give the same answers; nothing here allocates.
#pragma once

#include <cstdint>
#include <span>

#include <zymbrel/foundation/globaldeps.hpp>
#include <zymbrel/groups/records.hpp>
#include <zymbrel/rational/rational.hpp>

namespace zyml::analysis_detail {

// Largest magnitude of an entry that the integer route takes: products of three entries and sums
// of a few of them stay far inside 64 bits.
inline constexpr std::int64_t int_entry_bound = std::int64_t{1} << 15;

struct imat3 {
    std::int64_t a[3][3];  // [row][column]
};
struct ivec3 {
    std::int64_t a[3];
};

// The leading 3 x 3 block of m as integers: false when m is smaller than 3 x 3, or an entry is not
// a whole number, or is beyond the bound.
bool int_block_general(const rational_matrix& m, imat3& out) noexcept;
inline bool int_block(const rational_matrix& m, imat3& out) noexcept {
    if (m.rows() < 3 || m.cols() < 3) return false;
    const std::size_t rows = static_cast<std::size_t>(m.rows());
    const rational* d = m.data();
    for (std::size_t j = 0; j < 3; ++j)
        for (std::size_t i = 0; i < 3; ++i) {
            const rational x = d[j * rows + i];
            if (x.denominator != 1 || x.numerator > int_entry_bound || x.numerator < -int_entry_bound)
                return int_block_general(m, out);
            out.a[i][j] = x.numerator;
        }
    return true;
}

inline std::int64_t det3(const imat3& w) noexcept {
    return w.a[0][0] * (w.a[1][1] * w.a[2][2] - w.a[1][2] * w.a[2][1]) -
           w.a[0][1] * (w.a[1][0] * w.a[2][2] - w.a[1][2] * w.a[2][0]) +
           w.a[0][2] * (w.a[1][0] * w.a[2][1] - w.a[1][1] * w.a[2][0]);
}
inline std::int64_t trace3(const imat3& w) noexcept { return w.a[0][0] + w.a[1][1] + w.a[2][2]; }
inline imat3 mul3(const imat3& x, const imat3& y) noexcept {
    imat3 r;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) r.a[i][j] = x.a[i][0] * y.a[0][j] + x.a[i][1] * y.a[1][j] + x.a[i][2] * y.a[2][j];
    return r;
}
inline ivec3 mul3v(const imat3& x, const ivec3& v) noexcept {
    ivec3 r;
    for (int i = 0; i < 3; ++i) r.a[i] = x.a[i][0] * v.a[0] + x.a[i][1] * v.a[1] + x.a[i][2] * v.a[2];
    return r;
}
inline imat3 neg3(const imat3& w) noexcept {
    imat3 r;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) r.a[i][j] = -w.a[i][j];
    return r;
}
inline bool eq3(const imat3& x, const imat3& y) noexcept {
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (x.a[i][j] != y.a[i][j]) return false;
    return true;
}
inline bool eq3neg(const imat3& x, const imat3& y) noexcept {
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (x.a[i][j] != -y.a[i][j]) return false;
    return true;
}
inline bool is_identity3(const imat3& w) noexcept {
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (w.a[i][j] != (i == j ? 1 : 0)) return false;
    return true;
}
// Adjugate (transposed cofactors): adj(w) w = det(w) I.
imat3 adj3(const imat3& w) noexcept;

rational_matrix to_rational(const imat3& w);
rational_vector to_rational(const ivec3& v);

// Rotation type of a block from its determinant and trace (0 when the pair is not in the table).
int rotation_type(std::int64_t det, std::int64_t trace) noexcept;
// Trace of the proper rotation of an order (1, 2, 3, 4, 6); false for any other order.
bool order_trace(int order, std::int64_t& trace) noexcept;

// Exact determinant and trace of the leading 3 x 3 block (m at least 3 x 3).
rational leading_determ(const rational_matrix& m);
rational leading_trace(const rational_matrix& m);
// A 3 x 3 copy of the leading block (m at least 3 x 3).
rational_matrix leading_block(const rational_matrix& m);

// The block of an operator: integers when possible, otherwise its rational source.
struct rot_block {
    bool integral = false;
    // For an integral block, a key of the block and one of minus the block: with entries within
    // [-7, 7] the entries packed four bits each (equal keys mean equal blocks), otherwise a hash
    // with the top bit set (equal keys must still be checked). 0 for a block that is not integral.
    std::uint64_t key = 0;
    std::uint64_t neg_key = 0;
    imat3 w{};
    const rational_matrix* src = nullptr;
};

inline constexpr std::uint64_t hashed_key_bit = std::uint64_t{1} << 63;
inline bool exact_key(std::uint64_t key) noexcept { return (key & hashed_key_bit) == 0; }

inline std::uint64_t hash_entries(const imat3& w, std::int64_t sign) noexcept {
    std::uint64_t h = 0xcbf29ce484222325ull;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            h ^= static_cast<std::uint64_t>(sign * w.a[i][j]);
            h *= 0x100000001b3ull;
            h ^= h >> 29;
        }
    return h | hashed_key_bit;
}

// Sets key and neg_key from w.
inline void pack_block(rot_block& b) noexcept {
    std::uint64_t k = 0, nk = 0;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            const std::int64_t v = b.w.a[i][j];
            if (v > 7 || v < -7) {
                b.key = hash_entries(b.w, 1);
                b.neg_key = hash_entries(b.w, -1);
                return;
            }
            const int shift = 4 * (3 * i + j);
            k |= static_cast<std::uint64_t>(v + 8) << shift;
            nk |= static_cast<std::uint64_t>(8 - v) << shift;
        }
    b.key = k;
    b.neg_key = nk;
}

// False when m is smaller than 3 x 3.
inline bool make_block(const rational_matrix& m, rot_block& b) {
    if (m.rows() < 3 || m.cols() < 3) return false;
    b.src = &m;
    b.integral = int_block(m, b.w);
    if (b.integral) {
        pack_block(b);
    } else {
        b.key = b.neg_key = 0;
    }
    return true;
}
bool rational_blocks_equal(const rot_block& x, const rot_block& y, bool negated);
inline bool blocks_equal(const rot_block& x, const rot_block& y) {
    if (x.integral && y.integral) return x.key == y.key && (exact_key(x.key) || eq3(x.w, y.w));
    if (x.integral != y.integral) return false;  // a fraction or a large entry is no small whole number
    return rational_blocks_equal(x, y, false);
}
inline bool blocks_equal_neg(const rot_block& x, const rot_block& y) {
    if (x.integral && y.integral) return x.key == y.neg_key && (exact_key(x.key) || eq3neg(x.w, y.w));
    if (x.integral != y.integral) return false;
    return rational_blocks_equal(x, y, true);
}
// Exact determinant and trace of a block; false when the value is not a whole number.
bool rational_block_det(const rot_block& b, std::int64_t& det);
bool rational_block_trace(const rot_block& b, std::int64_t& trace);
inline bool block_det(const rot_block& b, std::int64_t& det) {
    if (!b.integral) return rational_block_det(b, det);
    det = det3(b.w);
    return true;
}
inline bool block_trace(const rot_block& b, std::int64_t& trace) {
    if (!b.integral) return rational_block_trace(b, trace);
    trace = trace3(b.w);
    return true;
}

// Primitive integral vector along the axis of the proper part of w (w or -w), its last non-zero
// component positive.
enum class axis_status { ok, bad_det, bad_rank };
axis_status int_axis(const imat3& w, ivec3& axis) noexcept;

// Greatest common divisor of the magnitudes (0 for all zero).
std::int64_t gcd3(const ivec3& v) noexcept;

// One listed operator of a rotation list: its 1-based position and determinant.
struct rot_hit {
    int pos;
    int det;
};

// Whether a block of determinant det and trace `trace` is a rotation (proper, or improper with
// the inversion) of the order whose proper trace order_trace gives.
inline bool has_order_trace(std::int64_t det, std::int64_t trace, std::int64_t proper_trace) noexcept {
    return (det == 1 && trace == proper_trace) || (det == -1 && trace == -proper_trace);
}

// Scans ops(1..nops) as get_rotations does and hands every operator of the given order to
// sink(position, determinant), in list order. Sets get_rotations' messages and returns false on a
// failure (the operators handed over before it stay handed over).
template <class Sink>
bool scan_rotations(std::span<const symm_oper_type> ops, int nops, int order, Sink&& sink) {
    if (nops < 1) return true;
    if (static_cast<std::size_t>(nops) > ops.size()) {
        set_failure("Get_Rotations@SPACEG: Fewer operators than requested.");
        return false;
    }
    std::int64_t t = 0;
    const bool known = order_trace(order, t);
    for (int i = 0; i < nops; ++i) {
        rot_block b;
        if (!make_block(ops[static_cast<std::size_t>(i)].mat, b)) {
            set_failure("Get_Rotations@SPACEG: The operator is not three-dimensional.");
            return false;
        }
        std::int64_t d, tr;
        if (!block_det(b, d)) {
            set_failure("Get_Rotations@SPACEG: Determinant is not an integer.");
            return false;
        }
        if (!block_trace(b, tr)) {
            set_failure("Get_Rotations@SPACEG: Trace is not an integer.");
            return false;
        }
        if (known && has_order_trace(d, tr, t)) sink(i + 1, static_cast<int>(d));
    }
    return true;
}

}  // namespace zyml::analysis_detail
