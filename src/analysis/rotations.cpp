/*
 * Answers queries on rotation matrices: order, axis, sense of rotation and handedness, and
 * collects the operators of a given order. Work is done on the leading 3 x 3 block, and the axis
 * search takes the integer route when the entries allow it, otherwise solving the same null-space
 * problem in rationals. An unclassifiable order is reported quietly as 0, while a failed axis
 * search sets a failure message.
 */
#include <zymbrel/analysis/rotations.hpp>

#include <zymbrel/foundation/globaldeps.hpp>

#include "rotation_blocks.hpp"

namespace zyml {

using namespace analysis_detail;

int get_rotation_order(const rational_matrix& w) {
    rot_block b;
    if (!make_block(w, b)) return 0;
    std::int64_t d, t;
    if (!block_det(b, d) || !block_trace(b, t)) return 0;
    return rotation_type(d, t);
}

bool get_rotations(int nops, std::span<const symm_oper_type> ops, int order, int& nfound, array2<int>& found) {
    // One row per operator covers the case where all of them match; only the first nfound rows are
    // results. If the scan fails midway, the rows found before it remain.
    found.allocate(nops < 0 ? 0 : nops, 2, 0);
    nfound = 0;
    return scan_rotations(ops, nops, order, [&](int pos, int det) {
        ++nfound;
        found(nfound, 1) = pos;
        found(nfound, 2) = det;
    });
}

namespace {

// The rational route of the axis, for blocks that are not small integer matrices.
rational_vector rational_axis(const rational_matrix& w) {
    rational_vector x(3);
    const rational d = leading_determ(w);
    rational_matrix u = leading_block(w);
    if (d == rational{1, 1}) {
        // u is w
    } else if (d == rational{-1, 1}) {
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) u.at0(i, j) = -u.at0(i, j);
    } else {
        set_failure("Get_Rotation_Axis@SPACEG:  Determinant is not +-1");
        return x;
    }
    for (int i = 0; i < 3; ++i) u.at0(i, i) = u.at0(i, i) - rational{1, 1};
    rational_rowechelonform_m(u);
    if (rational_rank(u) != 2) {
        set_failure("Get_Rotation_Axis@SPACEG: Rank of matrix U is not two");
        return x;
    }
    // Rows ordered by their leading zeros, ascending.
    auto leading_zeros = [&](int i) {
        int n = 0;
        for (int j = 1; j <= 3 && u(i, j).numerator == 0; ++j) ++n;
        return n;
    };
    // Back substitution below reads pivots from the top down, so rows with fewer leading zeros
    // must come first and the zero row last.
    for (bool swapped = true; swapped;) {
        swapped = false;
        for (int i = 1; i < 3; ++i)
            if (leading_zeros(i) > leading_zeros(i + 1)) {
                for (int j = 1; j <= 3; ++j) std::swap(u(i, j), u(i + 1, j));
                swapped = true;
            }
    }
    auto nz = [](rational r) { return r.numerator != 0; };
    rational x1, x2, x3;
    // x3 is free and set to 1 unless a pivot sits in column 3, which forces it to 0.
    x3 = (nz(u(3, 3)) || (nz(u(2, 3)) && !nz(u(2, 2)))) ? rational{0, 1} : rational{1, 1};
    if (nz(u(2, 2))) {
        x2 = -(u(2, 3) * x3) / u(2, 2);
        x1 = !nz(u(1, 1)) ? rational{1, 1} : -(u(1, 2) * x2 + u(1, 3) * x3) / u(1, 1);
    } else if (!nz(u(1, 2))) {
        // Here the pivots are in columns 1 and 3, leaving x2 free: diag(-1, 1, -1) leads to (0, 1,
        // 0).
        x2 = rational{1, 1};
        x1 = -(u(1, 2) * x2 + u(1, 3) * x3) / u(1, 1);
    } else {
        // The second pivot is in column 3 and u(1, 2) is non-zero, so x1 can be chosen as 1 and
        // row 1 then fixes x2.
        x1 = rational{1, 1};
        x2 = -(u(1, 1) * x1 + u(1, 3) * x3) / u(1, 2);
    }
    x[0] = x1;
    x[1] = x2;
    x[2] = x3;
    smallest_integral_vector(x);
    const rational last = x[2].numerator != 0 ? x[2] : (x[1].numerator != 0 ? x[1] : x[0]);
    if (rational_integer_lt(last, 0))
        for (int i = 0; i < 3; ++i) x[i] = -x[i];
    return x;
}

}  // namespace

rational_vector get_rotation_axis(const rational_matrix& w) {
    if (w.rows() < 3 || w.cols() < 3) {
        set_failure("Get_Rotation_Axis@SPACEG:  Determinant is not +-1");
        return rational_vector(3);
    }
    imat3 iw;
    // A failure on the integer route is final: the arithmetic there is exact, so the rational
    // route is not tried afterwards.
    if (int_block(w, iw)) {
        ivec3 axis;
        switch (int_axis(iw, axis)) {
            case axis_status::ok: return to_rational(axis);
            case axis_status::bad_det: set_failure("Get_Rotation_Axis@SPACEG:  Determinant is not +-1"); break;
            case axis_status::bad_rank: set_failure("Get_Rotation_Axis@SPACEG: Rank of matrix U is not two"); break;
        }
        return rational_vector(3);
    }
    return rational_axis(w);
}

bool positive_senserot(const rational_matrix& w, std::span<const rational> axis) {
    if (w.rows() < 3 || w.cols() < 3 || axis.size() < 3) return false;
    const bool negate = rational_integer_lt(leading_determ(w), 0);
    auto u = [&](int i, int j) { return negate ? -w(i, j) : w(i, j); };
    // With the axis along x, the first basis vector does not move and cannot show the sense, so
    // the second one is used, through u(3, 2).
    if (axis[1].numerator == 0 && axis[2].numerator == 0 && rational_integer_gt(axis[0] * u(3, 2), 0)) return true;
    // This is the determinant of the first basis vector, its image and the axis. A fourfold turn
    // about (0, 0, 1) with u(2, 1) = 1 gives 1, so true; its inverse gives -1. Zero, as for a
    // twofold rotation, counts as not positive.
    return rational_integer_gt(u(2, 1) * axis[2] - u(3, 1) * axis[1], 0);
}

void set_right_handedness(rational_matrix& a) {
    if (a.rows() < 3 || a.cols() < 3) return;
    // Exchanging two columns flips the determinant's sign. The swap covers all rows, including
    // those below the block; a zero determinant changes nothing.
    if (rational_integer_lt(leading_determ(a), 0))
        for (int i = 1; i <= a.rows(); ++i) std::swap(a(i, 1), a(i, 2));
}

// Scales by a positive factor, so the direction is kept: (2/3, 4/3, 2) has l = 3, terms 2, 4, 6
// and g = 2, giving (1, 2, 3).
void smallest_integral_vector(std::span<rational> v) {
    using rational_detail::i128;
    using rational_detail::u128;
    // Common multiple l of the denominators; then every term n * (l / d) over the gcd g of them.
    i128 l = 1;
    for (const rational& r : v) {
        if (r.denominator == 0) return;  // not a number: left as it is
        const rational s = rational_simplify(r);
        u128 a = static_cast<u128>(l), b = static_cast<u128>(s.denominator);
        while (b != 0) {
            const u128 t = a % b;
            a = b;
            b = t;
        }
        // Both factors fit in 64 bits, so the product fits in 128 and can be tested against the
        // limit afterwards.
        l = l / static_cast<i128>(a) * s.denominator;
        if (l > INT64_MAX) {
            rational_detail::report_overflow();
            return;
        }
    }
    auto term = [&](const rational& r) {
        const rational s = rational_simplify(r);
        return static_cast<i128>(s.numerator) * (l / s.denominator);
    };
    u128 g = 0;
    for (const rational& r : v) {
        const i128 t = term(r);
        u128 a = static_cast<u128>(t < 0 ? -t : t), b = g;
        while (b != 0) {
            const u128 q = a % b;
            a = b;
            b = q;
        }
        g = a;
    }
    if (g == 0) return;  // the zero vector stays as it is
    // All quotients are checked before any is stored, so an overflow leaves v unchanged. The
    // lowest 64-bit value is refused too, which lets callers negate a component.
    for (const rational& r : v) {
        const i128 q = term(r) / static_cast<i128>(g);
        if (q > INT64_MAX || q < -static_cast<i128>(INT64_MAX)) {
            rational_detail::report_overflow();
            return;
        }
    }
    for (rational& r : v) r = rational{static_cast<std::int64_t>(term(r) / static_cast<i128>(g)), 1};
}

}  // namespace zyml
