/*
 * Classifies 3 x 3 rotation blocks and finds their axes. Conversion to integers comes first and
 * decides the route: bounded whole-number blocks are worked on in 64 bits, while the rest use
 * exact rational determinants, traces and comparisons. On either route the determinant and trace
 * must be whole numbers before rotation_type can look them up. Failures come back as false, 0 or a
 * status, which callers turn into messages.
 */
#include "rotation_blocks.hpp"

#include <cstdlib>

namespace zyml::analysis_detail {

bool int_block_general(const rational_matrix& m, imat3& out) noexcept {
    if (m.rows() < 3 || m.cols() < 3) return false;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            const rational r = m.at0(i, j);
            std::int64_t v;
            if (r.denominator == 1) {
                v = r.numerator;
            } else {
                // An unreduced 6/3 is accepted and stored as 2, while 1/2 is refused. The zero
                // test must stay first, because the remainder would divide by zero.
                if (r.denominator == 0 || r.numerator % r.denominator != 0) return false;
                v = r.numerator / r.denominator;
            }
            // With entries up to 2^15, each triple product in det3 stays within 2^45. On false,
            // out may be partly written.
            if (v > int_entry_bound || v < -int_entry_bound) return false;
            out.a[i][j] = v;
        }
    return true;
}

imat3 adj3(const imat3& w) noexcept {
    imat3 r;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            // Cofactor of element (j, i).
            const int r1 = (i + 1) % 3, r2 = (i + 2) % 3;
            const int c1 = (j + 1) % 3, c2 = (j + 2) % 3;
            // The cyclic indices already carry the cofactor's sign: i = 0, j = 1 gives w21 w02 -
            // w22 w01, the negated minor.
            r.a[i][j] = w.a[c1][r1] * w.a[c2][r2] - w.a[c1][r2] * w.a[c2][r1];
        }
    return r;
}

rational_matrix to_rational(const imat3& w) {
    rational_matrix m;
    m.assign_uninit(3, 3);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) m.at0(i, j) = rational{w.a[i][j], 1};
    return m;
}

rational_vector to_rational(const ivec3& v) {
    rational_vector r(3);
    for (int i = 0; i < 3; ++i) r[i] = rational{v.a[i], 1};
    return r;
}

int rotation_type(std::int64_t det, std::int64_t trace) noexcept {
    // A proper rotation by angle t has trace 1 + 2 cos t, so order 6 gives 2. For determinant -1
    // the type is that of -w with a minus sign: trace 1 means -w has trace -1, hence -2.
    if (det == 1) {
        switch (trace) {
            case 3: return 1;
            case 2: return 6;
            case 1: return 4;
            case 0: return 3;
            case -1: return 2;
            default: return 0;
        }
    }
    if (det == -1) {
        switch (trace) {
            case 1: return -2;
            case 0: return -3;
            case -1: return -4;
            case -2: return -6;
            case -3: return -1;
            default: return 0;
        }
    }
    return 0;
}

bool order_trace(int order, std::int64_t& trace) noexcept {
    switch (order) {
        case 1: trace = 3; return true;
        case 2: trace = -1; return true;
        case 3: trace = 0; return true;
        case 4: trace = 1; return true;
        case 6: trace = 2; return true;
        default: return false;
    }
}

rational_matrix leading_block(const rational_matrix& m) {
    rational_matrix b;
    b.assign_uninit(3, 3);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) b.at0(i, j) = m.at0(i, j);
    return b;
}

rational leading_determ(const rational_matrix& m) {
    // An integral block (the usual one) on the integer route: the same value, without elimination.
    if (imat3 w; int_block(m, w)) return rational{det3(w), 1};
    if (m.rows() == 3 && m.cols() == 3) return rational_determ(m);
    return rational_determ(leading_block(m));
}

rational leading_trace(const rational_matrix& m) {
    return rational_simplify(m.at0(0, 0) + m.at0(1, 1) + m.at0(2, 2));
}

bool rational_blocks_equal(const rot_block& x, const rot_block& y, bool negated) {
    using rational_detail::i128;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            const rational a = x.src->at0(i, j), b = y.src->at0(i, j);
            // Cross-multiplying compares unreduced fractions without dividing: 1/2 and 2/4 both
            // give 4. Products of two 64-bit values need the 128-bit type.
            const i128 lhs = static_cast<i128>(a.numerator) * b.denominator;
            const i128 rhs = static_cast<i128>(b.numerator) * a.denominator;
            if (negated ? lhs != -rhs : lhs != rhs) return false;
        }
    return true;
}

namespace {

bool whole(rational r, std::int64_t& v) {
    if (r.denominator == 0 || r.numerator % r.denominator != 0) return false;
    v = r.numerator / r.denominator;
    return true;
}

}  // namespace

// A fractional block can still pass: diag(1/2, 2, 1) has determinant 1, although its trace 7/2 is
// refused.
bool rational_block_det(const rot_block& b, std::int64_t& det) { return whole(leading_determ(*b.src), det); }

bool rational_block_trace(const rot_block& b, std::int64_t& trace) { return whole(leading_trace(*b.src), trace); }

std::int64_t gcd3(const ivec3& v) noexcept {
    std::uint64_t g = 0;
    for (int i = 0; i < 3; ++i) g = rational_detail::ugcd(g, rational_detail::uabs(v.a[i]));
    return static_cast<std::int64_t>(g);
}

axis_status int_axis(const imat3& w, ivec3& axis) noexcept {
    axis = ivec3{{0, 0, 0}};
    const std::int64_t d = det3(w);
    if (d != 1 && d != -1) return axis_status::bad_det;
    imat3 u;
    // Multiplying by d turns an improper w into its proper part. The axis is the vector that part
    // leaves fixed, so it lies in the null space of u.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) u.a[i][j] = d * w.a[i][j] - (i == j ? 1 : 0);
    if (det3(u) != 0) return axis_status::bad_rank;
    // With rank 2 the cross product of two independent rows spans the null space.
    const int pairs[3][2] = {{0, 1}, {0, 2}, {1, 2}};
    // For w = diag(-1, -1, 1), u is diag(-2, -2, 0); its first two rows give (0, 0, 4), reduced to
    // (0, 0, 1). A zero product means dependent rows, so the next pair is tried.
    for (const auto& p : pairs) {
        const auto& r = u.a[p[0]];
        const auto& s = u.a[p[1]];
        ivec3 c{{r[1] * s[2] - r[2] * s[1], r[2] * s[0] - r[0] * s[2], r[0] * s[1] - r[1] * s[0]}};
        const std::int64_t g = gcd3(c);
        if (g == 0) continue;
        for (int k = 0; k < 3; ++k) c.a[k] /= g;
        const std::int64_t last = c.a[2] != 0 ? c.a[2] : (c.a[1] != 0 ? c.a[1] : c.a[0]);
        if (last < 0)
            for (int k = 0; k < 3; ++k) c.a[k] = -c.a[k];
        axis = c;
        return axis_status::ok;
    }
    // Every pair was dependent, so the rank is below 2. The identity and the inversion end here,
    // having no unique axis.
    return axis_status::bad_rank;
}

}  // namespace zyml::analysis_detail
