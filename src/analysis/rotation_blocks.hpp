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
bool int_block(const rational_matrix& m, imat3& out) noexcept;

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
    // Entries within [-7, 7] packed four bits each, for the block and for minus the block
    // (0 when the block does not pack); equal keys mean equal blocks.
    std::uint64_t key = 0;
    std::uint64_t neg_key = 0;
    imat3 w{};
    const rational_matrix* src = nullptr;
};
// Sets key and neg_key from w (both 0 when an entry is outside [-7, 7]).
void pack_block(rot_block& b) noexcept;
// False when m is smaller than 3 x 3.
bool make_block(const rational_matrix& m, rot_block& b);
bool blocks_equal(const rot_block& x, const rot_block& y);
bool blocks_equal_neg(const rot_block& x, const rot_block& y);
// Exact determinant and trace of a block; false when the value is not a whole number.
bool block_det(const rot_block& b, std::int64_t& det);
bool block_trace(const rot_block& b, std::int64_t& trace);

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
        if (known && ((d == 1 && tr == t) || (d == -1 && tr == -t))) sink(i + 1, static_cast<int>(d));
    }
    return true;
}

}  // namespace zyml::analysis_detail
