// The quasi-standard basis Mp along the symmetry axes of the Laue class, and its correction Mc.
#include <array>
#include <iostream>
#include <vector>

#include <zymbrel/analysis/lattice.hpp>
#include <zymbrel/analysis/rotations.hpp>
#include <zymbrel/analysis/standard_basis.hpp>
#include <zymbrel/foundation/format.hpp>
#include <zymbrel/foundation/globaldeps.hpp>
#include <zymbrel/groups/symbols.hpp>

#include <internal/foundation/trim.hpp>

#include "basis_change.hpp"
#include "rotation_blocks.hpp"

namespace zyml {

using namespace analysis_detail;

namespace {

// The operators of one rotation order in a group, with their positions and determinants.
struct rotation_list {
    // Positions count from 1, so users subtract 1 to index the operators.
    std::vector<rot_hit> hits;
    // Replaces whatever the list held, so one object can serve several orders in turn. False means
    // that the scan failed, while an order that does not occur is seen by an empty list.
    bool fill(const spg_type& g, int order) {
        hits.clear();
        hits.reserve(static_cast<std::size_t>(g.multip > 0 ? g.multip : 0));
        return scan_rotations(g.op, g.multip, order, [&](int pos, int det) { hits.push_back(rot_hit{pos, det}); });
    }
};

// Debug output only. Components that are not whole are rounded for display; the axis itself is not
// changed.
void axis_line(std::span<const rational> v) {
    std::cout << std::string(16, ' ') << "Axis direction in the primitive setting: [";
    for (int i = 0; i < 3; ++i) {
        if (i > 0) std::cout << ',';
        const rational x = v[static_cast<std::size_t>(i)];
        std::cout << fmt_i(x.denominator == 1 ? x.numerator : rational_nint(x), 2);
    }
    std::cout << "]\n";
}

// The vectors become columns, the layout that the basis matrices here share.
rational_matrix from_columns(std::span<const rational> a, std::span<const rational> b, std::span<const rational> c) {
    rational_matrix m(3, 3);
    for (int i = 0; i < 3; ++i) {
        m.at0(i, 0) = a[static_cast<std::size_t>(i)];
        m.at0(i, 1) = b[static_cast<std::size_t>(i)];
        m.at0(i, 2) = c[static_cast<std::size_t>(i)];
    }
    return m;
}

// Looks at numerators only; an empty span counts as zero too, so an axis without components is
// treated as missing.
bool is_zero(std::span<const rational> v) {
    for (const rational& x : v)
        if (x.numerator != 0) return false;
    return true;
}

// A null text keeps the failure that a called routine has already recorded. The matrix returned is
// only a placeholder and the error record is what tells failure.
rational_matrix failed(const char* text) {
    if (text) set_failure(text);
    return rational_matrix(3, 3);
}

// The axis of the conjugate of an operator; false (with the failure of the axis routine) when
// it has none.
bool conjugate_axis(const basis_change& change, const spg_type& g, int pos, rational_matrix& w, rational_vector& axis) {
    // The position counts from 1. The conjugate is handed back in w because the callers need the
    // matrix as well as its axis, to find perpendicular vectors or to rotate a second axis.
    rot_block b;
    make_block(g.op[static_cast<std::size_t>(pos - 1)].mat, b);
    w = change.conjugate(b);
    axis = get_rotation_axis(w);
    return !is_zero(axis);
}

// How the basis is built: left as it is, from one axis and lattice vectors perpendicular to it,
// from a main axis and a twofold, from three twofolds, or from the four threefolds of a cube.
enum class method { identity, one_axis, two_axes, three_axes, cubic, unknown };

// The match is exact, so the caller removes trailing blanks first. The order is that of the axis
// to search for, which need not be the highest of the class: 6/m and 6/mmm use 3, because the
// square of a sixfold rotation is a threefold about the same axis. An unknown class sets the order
// to 0.
method method_of(std::string_view laue, int& order) {
    struct row {
        std::string_view laue;
        method how;
        int order;
    };
    static constexpr row rows[] = {
        {"-1", method::identity, 0},  {"2/m", method::one_axis, 2},    {"4/m", method::one_axis, 4},
        {"-3", method::one_axis, 3},  {"-3 R", method::one_axis, 3},   {"6/m", method::one_axis, 3},
        {"4/mmm", method::two_axes, 4}, {"-3m", method::two_axes, 3},  {"-3m R", method::two_axes, 3},
        {"-3m1", method::two_axes, 3}, {"-31m", method::two_axes, 3},  {"6/mmm", method::two_axes, 3},
        {"mmm", method::three_axes, 2}, {"m3", method::cubic, 3},      {"m-3", method::cubic, 3},
        {"m3m", method::cubic, 3},    {"m-3m", method::cubic, 3},
    };
    for (const row& r : rows)
        if (r.laue == laue) {
            order = r.order;
            return r.how;
        }
    order = 0;
    return method::unknown;
}

// Orders other than 2 and 3 are all named fourfold, which fits the table above, where 4 is the
// only other order that leads to a search.
const char* axis_name(int order) { return order == 2 ? "twofold" : order == 3 ? "threefold" : "fourfold"; }

// Method D: a basis of the conventional cubic cell from the four threefold axes.
bool cubic_basis(const spg_type& g, const rational_matrix& p, const basis_change& change, const rotation_list& list3,
                 bool debug, rational_matrix& mp) {
    // The distinct blocks of the threefold list, up to sign (an axis and the integrality of a
    // conjugate do not depend on the sign of the block).
    std::vector<rot_block> blocks;
    // With centrings and a centre the same rotation appears many times, so the costly conjugations
    // below are done once for each distinct block.
    for (const rot_hit& h : list3.hits) {
        rot_block b;
        make_block(g.op[static_cast<std::size_t>(h.pos - 1)].mat, b);
        bool seen = false;
        for (const rot_block& e : blocks)
            if (blocks_equal(b, e) || blocks_equal_neg(b, e)) {
                seen = true;
                break;
            }
        if (!seen) blocks.push_back(b);
    }
    std::array<rational_vector, 4> axes;
    int naxes = 0;
    bool unit_axes = true;
    for (const rot_block& b : blocks) {
        const rational_matrix w = change.conjugate(b);
        const rational_vector axis = get_rotation_axis(w);
        // May return without a message of its own; get_mp_matrix then supplies one.
        if (is_zero(axis)) return false;
        bool seen = false;
        // A threefold rotation and its inverse share an axis, so the eight blocks of a cubic group
        // give four axes.
        for (int k = 0; k < naxes && !seen; ++k) seen = rational_co_linear(axis, axes[static_cast<std::size_t>(k)]);
        if (seen) continue;
        // A fifth direction cannot belong to a cube, which has four body diagonals.
        if (naxes == 4) {
            set_failure("Get_Mp_Matrix@SPACEG: Unable to find the four threefold axes");
            return false;
        }
        axes[static_cast<std::size_t>(naxes++)] = axis;
        // Axes with all components 1 or -1 are the body diagonals of the present cell. When this
        // holds for all four, the primitive cell is already the cube and the identity is returned.
        for (const rational& x : axis)
            if (!(x == rational{1, 1} || x == rational{-1, 1})) unit_axes = false;
        if (debug) axis_line(axis);
    }
    if (naxes != 4) {
        set_failure("Get_Mp_Matrix@SPACEG: Unable to find the four threefold axes");
        return false;
    }
    if (unit_axes) {
        mp = rational_matrix::identity(3);
        return true;
    }
    const rational half{1, 2};
    basis_change trial;
    // Half the sum or half the difference of two body diagonals is a cube edge; the other one is a
    // face diagonal. The signs of the axes are arbitrary, so the eight combinations for the second
    // to fourth axis against the first are tried in turn.
    for (int s2 : {1, -1})
        for (int s3 : {1, -1})
            for (int s4 : {1, -1}) {
                const int signs[3] = {s2, s3, s4};
                rational_matrix cand(3, 3);
                bool whole = true;
                for (int c = 0; c < 3; ++c)
                    for (int i = 0; i < 3; ++i) {
                        const rational x = half * (axes[0][static_cast<std::size_t>(i)] +
                                                   rational{signs[c], 1} * axes[static_cast<std::size_t>(c + 1)][static_cast<std::size_t>(i)]);
                        cand.at0(i, c) = x;
                        if (x.denominator != 1) whole = false;
                    }
                // The whole matrix is doubled if any entry is a fraction, which keeps the columns
                // in proportion. In a body-centred primitive cell with axes (1,1,1) and (1,0,0),
                // the sign -1 gives the column (0,1/2,1/2), doubled to (0,1,1), which is a cube
                // edge.
                if (!whole)
                    for (std::size_t k = 0; k < cand.size(); ++k) cand.data()[k] = cand.data()[k] * std::int64_t{2};
                clear_error();
                // The candidate is written in the primitive basis, so the product with p leads
                // from the original axes to the trial basis. A trial that cannot be set, for
                // example a singular one, is passed over.
                if (!trial.set(matmul(p, cand))) continue;
                bool accepted = true;
                // In the right basis the threefold axes are again the body diagonals, with
                // components 1 or -1 only. A block that is not integral in the trial basis is left
                // out of this test.
                for (const rot_block& b : blocks) {
                    if (!trial.keeps_integral(b)) continue;
                    const rational_vector axis = get_rotation_axis(trial.conjugate(b));
                    for (const rational& x : axis)
                        if (!(x == rational{1, 1} || x == rational{-1, 1})) accepted = false;
                    if (!accepted) break;
                }
                if (accepted) {
                    // Returned in terms of the primitive basis, without the factor p, like the
                    // result of the other methods.
                    mp = cand;
                    return true;
                }
            }
    set_failure("Get_Mp_Matrix@SPACEG: Unable to build a standard setting for the cubic crystal system...");
    return false;
}

}  // namespace

// Expects p to be the primitive basis and the Laue symbol of the record to be filled. The columns
// of the result are vectors along the symmetry axes, written in the primitive basis. On failure a
// placeholder comes back and the error record holds the reason.
rational_matrix get_mp_matrix(const spg_type& g, const rational_matrix& p) {
    const bool debug = zyml_debug;
    basis_change change;
    if (!change.set(p)) {
        // The general text is used only when the failed step has left no more exact one.
        if (err_zyml.error_code == 0) set_failure("Get_Mp_Matrix@SPACEG: The primitive basis is singular");
        return failed(nullptr);
    }
    if (debug) {
        std::cout << std::string(8, ' ') << " => Constructing (M',0) matrix...." << '\n';
        std::cout << std::string(12, ' ')
                  << "This matrix transforms the primitive basis in a basis with vectors along the symmetry axes of the "
                     "Laue class"
                  << '\n';
        std::cout << std::string(12, ' ') << "Laue Class: " << g.laue_symbol << '\n';
    }
    int order = 0;
    const method how = method_of(detail::rtrim(g.laue_symbol), order);
    rational_matrix mp;
    rotation_list list;
    switch (how) {
        case method::unknown: return failed("Get_Mp_Matrix@SPACEG: Unknown Laue class");
        case method::identity: mp = rational_matrix::identity(3); break;
        case method::one_axis: {
            if (debug) std::cout << std::string(12, ' ') << "Searching for the " << axis_name(order) << " axis..." << '\n';
            if (!list.fill(g, order)) return failed(nullptr);
            if (list.hits.empty()) return failed("Get_Mp_Matrix@SPACEG: Unable to find the rotation axis of the Laue class");
            rational_matrix w;
            rational_vector bz, bx, by;
            // The first operator found is enough: in these classes all operators of this order
            // turn about the same axis. An improper one serves as well, since R and -R have the
            // same axis.
            if (!conjugate_axis(change, g, list.hits.front().pos, w, bz)) return failed(nullptr);
            if (debug) {
                axis_line(bz);
                std::cout << std::string(12, ' ')
                          << "Searching for lattice vectors perpendicular to the rotation axis.Building the complete "
                             "basis..."
                          << '\n';
            }
            const rational_matrix vperp = get_vecperp_to_rotaxis(w);
            // The matrix returned does not show whether the search failed, so the error record is
            // read before it is used.
            if (err_zyml.error_code != 0) return failed(nullptr);
            if (!get_pseudo_standard_base(w, vperp, bz, bx, by)) {
                if (err_zyml.error_code == 0)
                    set_failure("Get_Mp_Matrix@SPACEG: Unable to complete the basis perpendicular to the rotation axis");
                return failed(nullptr);
            }
            mp = from_columns(bx, by, bz);
            break;
        }
        case method::two_axes: {
            if (debug) std::cout << std::string(12, ' ') << "Searching for the " << axis_name(order) << " axis..." << '\n';
            if (!list.fill(g, order)) return failed(nullptr);
            if (list.hits.empty()) return failed("Get_Mp_Matrix@SPACEG: Unable to find the rotation axis of the Laue class");
            rational_matrix w;
            rational_vector bz;
            if (!conjugate_axis(change, g, list.hits.front().pos, w, bz)) return failed(nullptr);
            // For a -3 operator w would carry the second axis to a direction 60 degrees away,
            // because -R adds a half turn to 120 degrees. Negating w restores the threefold
            // rotation and the angle of 120 degrees. A fourfold needs no such step, as both signs
            // give a perpendicular vector.
            if (order == 3 && list.hits.front().det == -1)
                for (std::size_t k = 0; k < w.size(); ++k) w.data()[k] = -w.data()[k];
            if (debug) {
                axis_line(bz);
                std::cout << std::string(12, ' ') << "Searching for the twofold axis..." << '\n';
            }
            // Refilling discards the hits of the main axis, so their determinant has to be read
            // before this line.
            if (!list.fill(g, 2)) return failed(nullptr);
            bool found = false;
            for (const rot_hit& h : list.hits) {
                rational_matrix u;
                rational_vector bx;
                if (!conjugate_axis(change, g, h.pos, u, bx)) return failed(nullptr);
                // In classes such as 4/mmm there is also a twofold along the main axis. It cannot
                // serve as a second basis vector, so the search goes on to the next operator.
                if (rational_co_linear(bx, bz)) continue;
                // The main rotation carries the twofold axis to an equivalent one, which makes the
                // third vector needed without another search.
                const rational_vector by = matmul(w, bx);
                mp = from_columns(bx, by, bz);
                if (debug) axis_line(bx);
                found = true;
                break;
            }
            if (!found)
                return failed(
                    "Get_Mp_Matrix@SPACEG: Unable to find a second rotation axis linearly independent from the first");
            break;
        }
        case method::three_axes: {
            if (debug) std::cout << std::string(12, ' ') << "Searching for the three twofold axis..." << '\n';
            if (!list.fill(g, 2)) return failed(nullptr);
            // Only the columns found so far are compared below, so the zero columns are never
            // taken for an axis.
            mp.assign_zero(3, 3);
            int found = 0;
            for (const rot_hit& h : list.hits) {
                rational_matrix u;
                rational_vector axis;
                if (!conjugate_axis(change, g, h.pos, u, axis)) return failed(nullptr);
                bool seen = false;
                // The same axis comes back through mirrors and centred copies of an operator; only
                // a new direction fills a column. Columns count from 1 in column_span but from 0
                // in at0.
                for (int c = 1; c <= found && !seen; ++c) seen = rational_co_linear(axis, mp.column_span(c));
                if (seen) continue;
                ++found;
                for (int i = 0; i < 3; ++i) mp.at0(i, found - 1) = axis[static_cast<std::size_t>(i)];
                if (debug) axis_line(axis);
                if (found == 3) break;
            }
            // Fewer than three directions would leave a zero column and thus a singular basis.
            if (found < 3) return failed("Get_Mp_Matrix@SPACEG: Unable to find the three twofold axes");
            break;
        }
        case method::cubic: {
            if (debug) std::cout << std::string(12, ' ') << "Searching for the four threefold axes..." << '\n';
            if (!list.fill(g, 3)) return failed(nullptr);
            if (!cubic_basis(g, change.p(), change, list, debug, mp)) {
                // Some failures inside cubic_basis, such as a missing axis, may carry no text, so
                // one is supplied here.
                if (err_zyml.error_code == 0)
                    set_failure("Get_Mp_Matrix@SPACEG: Unable to find the four threefold axes");
                return failed(nullptr);
            }
            break;
        }
    }
    // Axis directions carry no fixed sign, so the branches above may produce a left-handed basis.
    // The correction stands here once for all of them.
    set_right_handedness(mp);
    if (debug) {
        rational_matrix aug = rational_matrix::identity(4);
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) aug.at0(i, j) = mp.at0(j, i);  // the transpose, as it is shown
        std::string symb = get_symb_from_rational_mat(aug, "abc");
        if (symb.size() > 256) symb.resize(256);
        std::cout << std::string(12, ' ') << "Primitive setting --> Quasi-Standard setting transformation: "
                  << detail::rtrim(symb) << '\n';
    }
    return mp;
}

// Returns the identity unless the Laue class, in most cases together with the lattice letter of
// mp, asks for a change. The columns are the corrected basis vectors in terms of those of mp.
rational_matrix get_mc_matrix(std::string_view laue_text, const rational_matrix& mp) {
    const bool debug = zyml_debug;
    if (debug) {
        std::cout << std::string(8, ' ') << " => Constructing (Mc,0) matrix...." << '\n';
        std::cout << std::string(12, ' ')
                  << "This matrix corrects (M',0) if (M',0) does not bring the system to a standard setting" << '\n';
    }
    // Each inner list is one column, that is one new basis vector, and not a row as the layout of
    // the source may suggest.
    auto columns = [](std::initializer_list<std::array<rational, 3>> cols) {
        rational_matrix m(3, 3);
        int j = 0;
        for (const auto& c : cols) {
            for (int i = 0; i < 3; ++i) m.at0(i, j) = c[static_cast<std::size_t>(i)];
            ++j;
        }
        return m;
    };
    const rational o{0, 1}, one{1, 1}, mo{-1, 1}, h{1, 2}, mh{-1, 2}, t1{1, 3}, t2{2, 3}, mt1{-1, 3};
    const std::string_view laue = detail::rtrim(laue_text);
    rational_matrix mc = rational_matrix::identity(3);
    // Called only in the branches that depend on the letter, so the other classes cannot fail
    // here. False means that no letter could be determined.
    auto letter = [&](std::string& out) {
        out = get_lattice_type_from_mat(mp);
        return err_zyml.error_code == 0;
    };
    std::string l;
    if (laue == "2/m") {
        // The new vectors are the old second, third and first. The unique axis, which
        // get_mp_matrix puts third, thus becomes the second one, and the cyclic exchange keeps the
        // handedness.
        mc = columns({{o, one, o}, {o, o, one}, {one, o, o}});
    } else if (laue == "4/m" || laue == "4/mmm") {
        if (!letter(l)) return rational_matrix(3, 3);
        // The new cell is half as large: the upper block has determinant -1/2, and the reversed
        // third vector turns the total to 1/2. A C-centred tetragonal cell becomes a primitive one
        // in this way.
        if (l == "C") mc = columns({{h, h, o}, {h, mh, o}, {o, o, mo}});
        // Also half the volume, with determinant 1/4 + 1/4 = 1/2. A face-centred tetragonal cell
        // is described by the smaller body-centred one.
        if (l == "F") mc = columns({{h, h, o}, {mh, h, o}, {o, o, one}});
    } else if (laue == "-3" || laue == "-3 R") {
        if (!letter(l)) return rational_matrix(3, 3);
        // A half turn about the third axis: volume and handedness stay the same, since the
        // determinant is 1.
        if (l == "S") mc = columns({{mo, o, o}, {o, mo, o}, {o, o, one}});
    } else if (laue == "-3m" || laue == "-3m R" || laue == "-3m1" || laue == "-31m") {
        if (!letter(l)) return rational_matrix(3, 3);
        // The determinant is 2/9 + 1/9 = 1/3, so the new cell has a third of the volume, with its
        // base vectors turned by 30 degrees from the old ones.
        if (l == "H") mc = columns({{t2, t1, o}, {mt1, t1, o}, {o, o, one}});
        if (l == "S") mc = columns({{mo, o, o}, {o, mo, o}, {o, o, one}});
    } else if (laue == "6/mmm") {
        if (!letter(l)) return rational_matrix(3, 3);
        if (l == "H") mc = columns({{t2, t1, o}, {mt1, t1, o}, {o, o, one}});
    }
    if (debug) {
        set_identity_matrix(4);
        rational_matrix aug = rational_matrix::identity(4);
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) aug.at0(i, j) = mc.at0(i, j);
        std::string symb = get_symb_from_rational_mat(aug, "abc");
        if (symb.size() > 60) symb.resize(60);
        std::cout << std::string(12, ' ') << "Quasi-standard setting --> Standard setting transformation: "
                  << detail::rtrim(symb) << '\n';
    }
    return mc;
}

}  // namespace zyml
