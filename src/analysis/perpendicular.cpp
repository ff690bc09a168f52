// Lattice vectors perpendicular to a rotation axis, and the basis they complete with the axis.
#include <zymbrel/analysis/rotations.hpp>
#include <zymbrel/analysis/standard_basis.hpp>
#include <zymbrel/foundation/globaldeps.hpp>

#include "rotation_blocks.hpp"

namespace zyml {

using namespace analysis_detail;

namespace {

// Finds two lattice vectors perpendicular to a rotation axis that complete a basis with the axis
// vector. get_vecperp_to_rotaxis takes the plane's normal from get_s_matrix and lists four
// candidates in the plane. get_pseudo_standard_base then picks among them the choice with the
// smallest cell, and reduced_plane_pair replaces it when the candidates miss part of the plane's
// lattice. Both of these negate an improper matrix first, which gives the proper rotation about
// the same axis.
rational_matrix negated(const rational_matrix& a) {
    rational_matrix b = a;
    for (std::size_t k = 0; k < b.size(); ++k) b.data()[k] = -b.data()[k];
    return b;
}

rational det_of_columns(std::span<const rational> x, std::span<const rational> y, std::span<const rational> z) {
    rational_matrix b(3, 3);
    for (int i = 0; i < 3; ++i) {
        b.at0(i, 0) = x[static_cast<std::size_t>(i)];
        b.at0(i, 1) = y[static_cast<std::size_t>(i)];
        b.at0(i, 2) = z[static_cast<std::size_t>(i)];
    }
    return rational_determ(b);
}

using rational_detail::i128;

i128 idet(const ivec3& x, const ivec3& y, const ivec3& z) {
    auto m = [&](int i, const ivec3& v) { return static_cast<i128>(v.a[i]); };
    return m(0, x) * (m(1, y) * m(2, z) - m(2, y) * m(1, z)) - m(0, y) * (m(1, x) * m(2, z) - m(2, x) * m(1, z)) +
           m(0, z) * (m(1, x) * m(2, y) - m(2, x) * m(1, y));
}

// x^T G y.
i128 form(const imat3& g, const ivec3& x, const ivec3& y) {
    i128 s = 0;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) s += static_cast<i128>(x.a[i]) * g.a[i][j] * y.a[j];
    return s;
}

// Nearest integer to p / q (q > 0), halves upward.
i128 nearest(i128 p, i128 q) {
    const i128 n = 2 * p + q, d = 2 * q;
    i128 f = n / d;
    // Integer division truncates toward zero, so a negative inexact quotient is stepped down to
    // the floor: p = -7, q = 4 gives -10 / 8, first -1 and then -2.
    if ((n % d != 0) && ((n < 0) != (d < 0))) --f;
    return f;
}

bool fits(const ivec3& v) {
    for (std::int64_t x : v.a)
        if (x > int_entry_bound * int_entry_bound || x < -int_entry_bound * int_entry_bound) return false;
    return true;
}

// A basis of the lattice plane {x integral : u . x = 0} (u integral, not zero), by column steps of
// Euclid's algorithm on u.
void plane_basis(ivec3 u, ivec3& e1, ivec3& e2) {
    // Each step acts on u and c alike, so the original u times column j of c equals the current
    // u.a[j]. Once entries 1 and 2 are zero, those columns lie in the plane, and c being
    // unimodular makes them a full basis. For u = (2, 1, 0) they are (1, -2, 0) and (0, 0, 1).
    imat3 c{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};  // columns: the unimodular change
    for (int j = 1; j <= 2; ++j) {
        while (u.a[j] != 0) {
            const std::int64_t qt = u.a[0] / u.a[j];
            u.a[0] -= qt * u.a[j];
            for (int i = 0; i < 3; ++i) c.a[i][0] -= qt * c.a[i][j];
            std::swap(u.a[0], u.a[j]);
            for (int i = 0; i < 3; ++i) std::swap(c.a[i][0], c.a[i][j]);
        }
    }
    for (int i = 0; i < 3; ++i) {
        e1.a[i] = c.a[i][1];
        e2.a[i] = c.a[i][2];
    }
}

// The pair for the basis of the lattice plane perpendicular to the axis of the proper rotation a
// (order n), when the candidates do not give one: the plane reduced under a metric that a keeps.
// False when a is not a small integer matrix.
bool reduced_plane_pair(const rational_matrix& a, int n, std::span<const rational> bz, rational min_det,
                        rational_vector& bx, rational_vector& by) {
    imat3 ia;
    if (!int_block(a, ia)) return false;
    ivec3 axis;
    for (int i = 0; i < 3; ++i) {
        const rational v = bz[static_cast<std::size_t>(i)];
        if (v.denominator != 1) return false;
        axis.a[i] = v.numerator;
    }
    // The plane is the kernel of S = a + a^2 + ... + a^n, whose rows are all multiples of one.
    imat3 s{}, power = ia;
    imat3 g{};
    for (int k = 0; k < n; ++k) {
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) {
                s.a[i][j] += power.a[i][j];
                // g sums power^T * power over a full cycle of powers. Multiplying each power by a
                // only permutes the terms, so the rotation keeps lengths measured with g; the
                // identity among them makes g positive definite.
                for (int l = 0; l < 3; ++l) g.a[i][j] += power.a[l][i] * power.a[l][j];
            }
        power = mul3(power, ia);
    }
    ivec3 u{{0, 0, 0}};
    for (int i = 0; i < 3; ++i) {
        const ivec3 row{{s.a[i][0], s.a[i][1], s.a[i][2]}};
        if (gcd3(row) != 0) {
            u = row;
            break;
        }
    }
    const std::int64_t gu = gcd3(u);
    if (gu == 0) return false;
    for (std::int64_t& x : u.a) x /= gu;
    ivec3 e1, e2;
    plane_basis(u, e1, e2);
    // With a full basis of the plane the determinant has the smallest nonzero size possible for
    // this axis, which need not be 1. For the threefold axis (1, 1, 1) it is 3, and the candidate
    // (1, 0, -1) with its image also gives 3, so that pair stays.
    const i128 index = idet(e1, e2, axis);
    const i128 found = min_det.numerator / min_det.denominator;
    if (min_det.denominator != 1 || (found == index || found == -index)) return false;  // the candidates were fine
    // Lagrange reduction: e1 becomes a shortest vector of the plane under g.
    for (int guard = 0; guard < 200; ++guard) {
        if (form(g, e2, e2) < form(g, e1, e1)) std::swap(e1, e2);
        // Rounding halves upward settles ties: a product of 1 against a squared length of 2 gives
        // mu = 1, the new product is -1, and that rounds to 0 and ends the loop.
        const i128 mu = nearest(form(g, e1, e2), form(g, e1, e1));
        if (mu == 0) break;
        for (int i = 0; i < 3; ++i) e2.a[i] -= static_cast<std::int64_t>(mu) * e1.a[i];
    }
    if (!fits(e1) || !fits(e2)) return false;
    // The plane of a twofold axis can hold any lattice, so both reduced vectors are needed. For
    // orders 3, 4 and 6 it is hexagonal or square under g, and a shortest vector with its image
    // generates it.
    if (n == 2) {
        bx = to_rational(e1);
        by = to_rational(e2);
    } else {
        bx = to_rational(e1);
        by = to_rational(mul3v(ia, e1));
    }
    return true;
}

}  // namespace

// Over a full turn of a proper rotation the parts across the axis cancel, so the sum of the powers
// maps every vector onto the axis and its rows are multiples of the plane's normal. The twofold
// diag(-1, -1, 1) gives diag(0, 0, 2).
rational_matrix get_s_matrix(const rational_matrix& w) {
    const int type = get_rotation_order(w);
    const int m = type < 0 ? -type : type;
    rational_matrix s = leading_block(w);
    if (m < 2) return s;
    const rational_matrix w3 = s;
    rational_matrix power = w3, next;
    for (int k = 1; k < m; ++k) {
        matmul(power, w3, next);
        power = next;
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) s.at0(i, j) = s.at0(i, j) + power.at0(i, j);
    }
    return s;
}

rational_matrix get_vecperp_to_rotaxis(const rational_matrix& w) {
    clear_error();
    rational_matrix vperp(3, 4);
    if (w.rows() < 3 || w.cols() < 3) {
        set_failure("Get_Vecperp_To_Rotaxis@SPACEG:  Determinant is not +-1");
        return vperp;
    }
    const rational d = leading_determ(w);
    rational_matrix a;
    if (d == rational{1, 1}) {
        a = leading_block(w);
    } else if (d == rational{-1, 1}) {
        a = negated(leading_block(w));
    } else {
        set_failure("Get_Vecperp_To_Rotaxis@SPACEG:  Determinant is not +-1");
        return vperp;
    }
    rational_matrix u = get_s_matrix(a);
    rational_rowechelonform_m(u);
    // The identity, whose sum has rank 3, stops here. Rank one also ensures that the search below
    // finds a nonzero row, keeping row within 1 to 3.
    if (rational_rank(u) != 1) {
        set_failure("Get_Vecperp_To_Rotaxis@SPACEG: Rank of matrix U is not one");
        return vperp;
    }
    int row = 1;
    for (; row <= 3; ++row)
        if (u(row, 1).numerator != 0 || u(row, 2).numerator != 0 || u(row, 3).numerator != 0) break;
    const rational u1 = u(row, 1), u2 = u(row, 2), u3 = u(row, 3);
    const bool z1 = u1.numerator == 0, z2 = u2.numerator == 0, z3 = u3.numerator == 0;
    // Counts the zero components of the normal, not the nonzero ones.
    const int nz = (z1 ? 1 : 0) + (z2 ? 1 : 0) + (z3 ? 1 : 0);
    const rational one{1, 1}, zero{0, 1}, mone{-1, 1};
    rational t[4][3];
    auto put = [&](int k, rational x, rational y, rational zz) {
        t[k][0] = x;
        t[k][1] = y;
        t[k][2] = zz;
    };
    // Two coordinates are chosen and the third follows from u . x = 0: u = (1, 1, 1) gives (1, 0,
    // -1), (0, 1, -1), (1, 1, -2) and (1, -1, 0).
    if (nz == 0) {
        put(0, one, zero, -(u1 / u3));
        put(1, zero, one, -(u2 / u3));
        put(2, one, one, -((u1 + u2) / u3));
        put(3, one, mone, -((u1 - u2) / u3));
    } else if (nz == 1) {
        // The axis of the zero component lies in the plane and comes first; the last two
        // candidates are the second plus and minus it.
        if (z1) {
            put(0, one, zero, zero);
            put(1, zero, one, -(u2 / u3));
            put(2, one, one, -(u2 / u3));
            put(3, mone, one, -(u2 / u3));
        } else if (z2) {
            put(0, zero, one, zero);
            put(1, one, zero, -(u1 / u3));
            put(2, one, one, -(u1 / u3));
            put(3, one, mone, -(u1 / u3));
        } else {
            put(0, zero, zero, one);
            put(1, one, -(u1 / u2), zero);
            put(2, one, -(u1 / u2), one);
            put(3, one, -(u1 / u2), mone);
        }
    } else {
        if (!z1) {
            put(0, zero, one, zero);
            put(1, zero, zero, one);
            put(2, zero, one, one);
            put(3, zero, one, mone);
        } else if (!z2) {
            put(0, one, zero, zero);
            put(1, zero, zero, one);
            put(2, one, zero, one);
            put(3, one, zero, mone);
        } else {
            put(0, one, zero, zero);
            put(1, zero, one, zero);
            put(2, one, one, zero);
            put(3, one, mone, zero);
        }
    }
    for (int k = 0; k < 4; ++k) {
        smallest_integral_vector(std::span<rational>(t[k], 3));
        for (int i = 0; i < 3; ++i) vperp.at0(i, k) = t[k][i];
    }
    return vperp;
}

// Expects vperp from get_vecperp_to_rotaxis for the same w and bz along its axis. Among equal
// determinants the earliest candidate wins, and a false return leaves bx and by untouched.
bool get_pseudo_standard_base(const rational_matrix& w, const rational_matrix& vperp, std::span<const rational> bz,
                              rational_vector& bx, rational_vector& by) {
    clear_error();
    if (w.rows() < 3 || w.cols() < 3 || vperp.rows() < 3 || vperp.cols() < 4 || bz.size() < 3) {
        set_failure("Get_Pseudo_Standard_Base@SPACEG: Determinant is not +-1");
        return false;
    }
    const rational detw = leading_determ(w);
    rational_matrix a;
    if (detw == rational{1, 1}) {
        a = leading_block(w);
    } else if (detw == rational{-1, 1}) {
        a = negated(leading_block(w));
    } else {
        set_failure("Get_Pseudo_Standard_Base@SPACEG: Determinant is not +-1");
        return false;
    }
    const int type = get_rotation_order(a);
    const int n = type < 0 ? -type : type;
    rational mindet;
    if (n == 3 || n == 4 || n == 6) {
        int k = 0;
        rational_vector images[4];
        for (int i = 0; i < 4; ++i) {
            images[i] = matmul(a, vperp.column_span(i + 1));
            const rational d = rational_abs(det_of_columns(vperp.column_span(i + 1), images[i], bz));
            if (i == 0 || rational_lt(d, mindet)) {
                mindet = d;
                k = i;
            }
        }
        bx = rational_vector(vperp.column_span(k + 1));
        by = images[k];
    } else if (n == 2) {
        // A twofold rotation only reverses vectors of the plane, so an image would be parallel to
        // its source; all pairs of columns are tried instead.
        static constexpr int pairs[6][2] = {{0, 1}, {0, 2}, {0, 3}, {1, 2}, {1, 3}, {2, 3}};
        int k = 0;
        for (int p = 0; p < 6; ++p) {
            const rational d = rational_abs(
                det_of_columns(vperp.column_span(pairs[p][0] + 1), vperp.column_span(pairs[p][1] + 1), bz));
            if (p == 0 || rational_lt(d, mindet)) {
                mindet = d;
                k = p;
            }
        }
        bx = rational_vector(vperp.column_span(pairs[k][0] + 1));
        by = rational_vector(vperp.column_span(pairs[k][1] + 1));
    } else {
        // Other orders, such as that of the identity, give false without a failure message.
        return false;
    }
    // The four candidates need not hold a basis of the lattice plane perpendicular to the axis
    // (they do not for axes in general position): then a reduced basis of the plane is taken.
    reduced_plane_pair(a, n, bz, rational_simplify(mindet), bx, by);
    return true;
}

}  // namespace zyml
