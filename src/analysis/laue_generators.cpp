/*
 * Chooses up to three generators of a Laue class from a list of symmetry operators. The class text
 * is first reduced to a crystal system; then the inversion is located and the determinant and
 * trace of the operators are read once. Searches by rotation order, axis direction and turning
 * sense use those values to find the main and second rotations. Results are stored in the order
 * main rotation, second rotation, inversion, and nothing is stored until the required searches
 * have succeeded.
 */
#include <zymbrel/analysis/laue_generators.hpp>

#include <algorithm>
#include <array>
#include <vector>

#include <zymbrel/analysis/rotations.hpp>
#include <zymbrel/foundation/globaldeps.hpp>

#include <internal/foundation/trim.hpp>

#include "rotation_blocks.hpp"

namespace zyml {

using namespace analysis_detail;

namespace {

// A plain triple, so that search directions can be written as braced lists.
struct axis3 {
    std::int64_t x, y, z;
};

// The axis of a block and whether it turns positively; false when it has no axis.
bool axis_of(const rational_matrix& m, ivec3& axis, bool& positive) {
    imat3 w;
    // The integer route is tried first; blocks that int_block refuses go through the rational axis
    // routine instead.
    if (int_block(m, w)) {
        if (int_axis(w, axis) != axis_status::ok) return false;
    } else {
        // The caller keeps the error record; a block without an axis gives the zero vector.
        const rational_vector a = get_rotation_axis(m);
        for (int i = 0; i < 3; ++i) {
            // The axis is held as integers, so a fractional component counts as having no usable
            // axis.
            if (a[static_cast<std::size_t>(i)].denominator != 1) return false;
            axis.a[i] = a[static_cast<std::size_t>(i)].numerator;
        }
        if (axis.a[0] == 0 && axis.a[1] == 0 && axis.a[2] == 0) return false;
    }
    positive = positive_senserot(m, to_rational(axis));
    return true;
}

// Compares components exactly, with no allowance for the opposite direction or a multiple: neither
// (0, 0, -1) nor (0, 0, 2) is along (0, 0, 1).
bool is_along(const ivec3& a, std::initializer_list<axis3> dirs) {
    for (const axis3& d : dirs)
        if (a.a[0] == d.x && a.a[1] == d.y && a.a[2] == d.z) return true;
    return false;
}

}  // namespace

bool get_generators_l(std::string_view laue_text, int nops, std::span<const symm_oper_type> ops,
                      std::array<symm_oper_type, 3>& gens, int& ngen) {
    // All three slots start as the identity, so those beyond ngen, and all of them after a
    // failure, still hold a valid operator.
    for (symm_oper_type& g : gens) {
        g.time_inv = 1;
        g.det = 1;
        g.mat = rational_matrix::identity(4);
    }
    clear_error();
    ngen = 0;
    // Trailing blanks are dropped, so padded text still compares equal to the names below.
    const std::string_view laue = detail::rtrim(laue_text);
    enum class kind { triclinic, monoclinic, orthorhombic, tetragonal, trigonal, hexagonal, cubic, unknown };
    kind k = kind::unknown;
    if (laue == "-1") k = kind::triclinic;
    if (laue == "2/m") k = kind::monoclinic;
    if (laue == "mmm") k = kind::orthorhombic;
    if (laue == "4/m" || laue == "4/mmm") k = kind::tetragonal;
    if (laue == "-3" || laue == "-3 R" || laue == "-3m" || laue == "-3m R" || laue == "-3m1" || laue == "-31m")
        k = kind::trigonal;
    if (laue == "6/m" || laue == "6/mmm") k = kind::hexagonal;
    if (laue == "m3" || laue == "m-3" || laue == "m3m" || laue == "m-3m") k = kind::cubic;
    if (k == kind::unknown) {
        set_failure("Get_Generators@SPACEG: Unknown Laue class");
        return false;
    }
    auto missing = [&] {
        ngen = 0;
        set_failure("Get_Generators@SPACEG: The operators do not hold the generators of the Laue class");
        return false;
    };
    // Checked before any indexing: a negative count or one beyond the span is refused.
    if (nops < 0 || static_cast<std::size_t>(nops) > ops.size()) return missing();

    // The inversion: the first operator whose block is -1.
    int inversion = 0;
    for (int i = 0; i < nops && inversion == 0; ++i) {
        rot_block b;
        // A refused block met before the inversion is found fails the whole call. One that comes
        // later merely ends the table of determinants and traces built below.
        if (!make_block(ops[static_cast<std::size_t>(i)].mat, b)) return missing();
        bool minus = true;
        for (int r = 0; r < 3 && minus; ++r)
            for (int c = 0; c < 3 && minus; ++c) {
                const rational x = ops[static_cast<std::size_t>(i)].mat.at0(r, c);
                // Compares by numerator and denominator, so -2/2 also counts as -1.
                minus = r == c ? (x.denominator != 0 && x.numerator == -x.denominator) : x.numerator == 0;
            }
        if (minus) inversion = i + 1;
    }

    // The determinant and trace of every operator, read once for all the searches below: as
    // scan_rotations reads them, up to the first operator whose block it refuses (the searches
    // see none from there on).
    std::vector<std::array<std::int64_t, 2>> blocks;
    // An entry keeps the index of its operator, because the loop stops at the first refusal
    // instead of skipping it. The searches rely on this when they go from blocks[i] to ops[i].
    blocks.reserve(static_cast<std::size_t>(nops));
    for (int i = 0; i < nops; ++i) {
        rot_block b;
        std::int64_t d = 0, tr = 0;
        if (!make_block(ops[static_cast<std::size_t>(i)].mat, b) || !block_det(b, d) || !block_trace(b, tr)) break;
        blocks.push_back({d, tr});
    }

    // The first operator of an order along one of the directions (and turning positively when
    // asked), after position `after`; 0 when there is none.
    auto find = [&](int order, std::initializer_list<axis3> dirs, bool sense, int after = 0) {
        std::int64_t t = 0;
        if (!order_trace(order, t)) return 0;
        // Working out the axis of a rejected candidate may leave an error behind, so the record is
        // put back after the search.
        const error_state_type saved = err_zyml;
        int hit = 0;
        for (std::size_t i = static_cast<std::size_t>(std::max(after, 0)); i < blocks.size() && hit == 0; ++i) {
            if (!has_order_trace(blocks[i][0], blocks[i][1], t)) continue;
            // The axis is worked out just when a direction or sense is asked for; otherwise
            // determinant and trace settle the match.
            if (dirs.size() != 0 || sense) {
                const rational_matrix& m = ops[i].mat;
                ivec3 axis;
                bool positive = false;
                if (!axis_of(m, axis, positive)) continue;
                if (dirs.size() != 0 && !is_along(axis, dirs)) continue;
                if (sense && !positive) continue;
            }
            // Positions count from 1, leaving 0 for "none". A position is thus also the index of
            // the next operator: a hit at index 2 returns 3, and a search with after = 3 resumes
            // at index 3.
            hit = static_cast<int>(i) + 1;
        }
        err_zyml = saved;
        return hit;
    };
    // Takes a position counted from 1. It runs at most three times per call, which is the size of
    // gens.
    auto take = [&](int pos) {
        gens[static_cast<std::size_t>(ngen)] = ops[static_cast<std::size_t>(pos - 1)];
        ++ngen;
    };

    if (k == kind::triclinic) {
        // The inversion alone generates -1; without it the identity, the operator of order 1,
        // stands in.
        if (inversion != 0) {
            take(inversion);
        } else {
            const int id = find(1, {}, false);
            if (id == 0) return missing();
            take(id);
        }
        return true;
    }
    int first = 0, second = 0;
    switch (k) {
        case kind::monoclinic:
            first = find(2, {}, false);
            if (first == 0) return missing();
            break;
        case kind::orthorhombic:
            first = find(2, {{0, 0, 1}, {0, 1, 0}}, false);
            // Resumes after the first hit so that one operator is not taken twice. Both directions
            // are open to both searches, so the order of the list decides which axis comes first.
            second = first == 0 ? 0 : find(2, {{0, 0, 1}, {0, 1, 0}}, false, first);
            if (first == 0 || second == 0) return missing();
            break;
        case kind::tetragonal:
            first = find(4, {{0, 0, 1}}, true);
            if (first == 0) return missing();
            // May find nothing without failing: 4/m has no twofold axis along a, while 4/mmm has
            // one.
            second = find(2, {{1, 0, 0}}, false);
            break;
        case kind::trigonal:
            first = find(3, {{0, 0, 1}}, true);
            if (first == 0) return missing();
            // In hexagonal axes [1 1 0] serves -3m1 and [-1 1 0] serves -31m. The class -3 has
            // neither, so a zero is accepted.
            second = find(2, {{1, 1, 0}, {-1, 1, 0}}, false);
            break;
        case kind::hexagonal:
            first = find(6, {{0, 0, 1}}, true);
            if (first == 0) return missing();
            second = find(2, {{-1, 1, 0}}, false);
            break;
        case kind::cubic:
            first = find(4, {{0, 0, 1}}, true);
            // m-3 has no fourfold axis, so the twofold one along c takes its place.
            if (first == 0) first = find(2, {{0, 0, 1}}, false);
            if (first == 0) return missing();
            second = find(3, {{1, 1, 1}}, true);
            break;
        default: break;
    }
    take(first);
    if (second != 0) take(second);
    if (inversion != 0) take(inversion);
    return true;
}

}  // namespace zyml
