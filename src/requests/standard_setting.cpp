// The standard setting of a group's type: the change of setting that carries the standard group
// onto the group, found from the operators and checked exactly, and the names of that setting.
#include <zymbrel/requests/standard_setting.hpp>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <zymbrel/analysis/candidate_settings.hpp>
#include <zymbrel/analysis/identification.hpp>
#include <zymbrel/analysis/point_symmetry.hpp>
#include <zymbrel/analysis/standard_basis.hpp>
#include <zymbrel/foundation/globaldeps.hpp>
#include <zymbrel/groups/generators.hpp>
#include <zymbrel/groups/operators.hpp>
#include <zymbrel/hall/hall_generators.hpp>
#include <zymbrel/requests/change_setting.hpp>
#include <zymbrel/tables/it_generators.hpp>
#include <zymbrel/tables/shubnikov.hpp>
#include <zymbrel/tables/spgr_symbols.hpp>

#include <internal/foundation/trim.hpp>
#include <internal/groups/group_text.hpp>

#include "request_failure.hpp"
#include "symbol_case.hpp"

namespace zyml {

namespace {

using detail::failed;
using detail::setting_symbol;

// The augmented matrix of basis c (3 x 3) and origin o (in the old basis).
rational_matrix augmented(const rational_matrix& c, const rational_vector& o) {
    rational_matrix s = rational_matrix::identity(4);
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) s.at0(i, j) = c.at0(i, j);
        s.at0(i, 3) = o[static_cast<std::size_t>(i)];
    }
    return s;
}

bool same_rotation(const symm_oper_type& a, const symm_oper_type& b) {
    if (a.time_inv != b.time_inv) return false;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (!rational_eq(a.mat.at0(i, j), b.mat.at0(i, j))) return false;
    return true;
}

bool is_translation(const symm_oper_type& op) {
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (!rational_eq(op.mat.at0(i, j), rational{i == j ? 1 : 0, 1})) return false;
    return true;
}

// x modulo 1 into (-1/2, 1/2].
rational centred_mod1(const rational& x) {
    const rational r = rational_modulo_lat(x);
    return rational_integer_gt(r + rational{-1, 2}, 0) ? r + rational{-1, 1} : r;
}

rational sum_of_magnitudes(const rational_vector& v) {
    rational s{0, 1};
    for (const rational& x : v) s = s + rational_abs(x);
    return s;
}

// The origin of the change of setting s from the reference, moved by a translation m that leaves
// the reference as it is ((W - I) m a lattice vector, centrings included, for every rotation W of
// the reference: a lattice vector, a centring, or one of the further translations that map the
// group onto itself), to the nearest one: components in (-1/2, 1/2], and of the m in 24ths of
// the cell the one that makes the sum of their magnitudes least (the first such one, m = 0 first).
void nearest_origin(rational_matrix& s, const spg_type& reference) {
    constexpr int parts = 24;
    // The rotations of the reference, each once, and its lattice in 24ths modulo the cell.
    std::vector<std::array<std::array<std::int64_t, 3>, 3>> rotations;
    for (int k = 0; k < reference.multip; ++k) {
        const rational_matrix& a = reference.op[static_cast<std::size_t>(k)].mat;
        std::array<std::array<std::int64_t, 3>, 3> w{};
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) {
                const rational x = rational_simplify(a.at0(i, j));
                if (x.denominator != 1) return;
                w[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] = x.numerator - (i == j ? 1 : 0);
            }
        if (std::find(rotations.begin(), rotations.end(), w) == rotations.end()) rotations.push_back(w);
    }
    std::vector<std::array<std::int64_t, 3>> lattice{{0, 0, 0}};
    const int nc = std::min(std::max(reference.num_centrings, 0), reference.centrings.cols());
    for (int k = 0; k < nc && reference.centrings.rows() == 3; ++k) {
        std::array<std::int64_t, 3> c{};
        for (int i = 0; i < 3; ++i) {
            const rational x = rational_simplify(rational_modulo_lat(reference.centrings.at0(i, k)) * std::int64_t{parts});
            if (x.denominator != 1) return;
            c[static_cast<std::size_t>(i)] = x.numerator;
        }
        lattice.push_back(c);
    }
    const auto keeps_reference = [&](const std::array<std::int64_t, 3>& m) {
        for (const auto& w : rotations) {
            std::array<std::int64_t, 3> r{};
            for (int i = 0; i < 3; ++i) {
                std::int64_t v = 0;
                for (int j = 0; j < 3; ++j) v += w[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] * m[static_cast<std::size_t>(j)];
                v %= parts;
                r[static_cast<std::size_t>(i)] = v < 0 ? v + parts : v;
            }
            if (std::find(lattice.begin(), lattice.end(), r) == lattice.end()) return false;
        }
        return true;
    };
    rational_vector best(3);
    for (int i = 0; i < 3; ++i) best[static_cast<std::size_t>(i)] = centred_mod1(s.at0(i, 3));
    rational least = sum_of_magnitudes(best);
    for (std::int64_t m0 = 0; m0 < parts; ++m0)
        for (std::int64_t m1 = 0; m1 < parts; ++m1)
            for (std::int64_t m2 = 0; m2 < parts; ++m2) {
                const std::array<std::int64_t, 3> m{m0, m1, m2};
                if ((m0 | m1 | m2) == 0 || !keeps_reference(m)) continue;
                rational_vector v(3);
                for (int i = 0; i < 3; ++i)
                    v[static_cast<std::size_t>(i)] = centred_mod1(s.at0(i, 3) + rational{m[static_cast<std::size_t>(i)], parts});
                const rational sum = sum_of_magnitudes(v);
                if (rational_lt(sum, least)) {
                    best = v;
                    least = sum;
                }
            }
    for (int i = 0; i < 3; ++i) s.at0(i, 3) = best[static_cast<std::size_t>(i)];
}

// g moved into the setting s; empty when the setting does not suit g.
std::optional<spg_type> moved_into(const spg_type& g, const rational_matrix& s) {
    spg_type moved = g;
    change_setting_spaceg(setting_symbol(s), moved);
    if (failed()) {
        clear_error();
        return std::nullopt;
    }
    return moved;
}

// The origin x with which `moved` seen from (a,b,c;x) is the reference exactly: for one operator
// of each rotation and time inversion of the reference, the operator of `moved` with the same
// ones, and the shift that turns the translations of the one into those of the other modulo the
// lattice; then the whole group is compared. Empty when there is none.
std::optional<rational_vector> origin_onto(const spg_type& moved, const spg_type& reference) {
    if (moved.multip != reference.multip || moved.multip < 1) return std::nullopt;
    std::vector<symm_oper_type> gen, tab;
    for (int k = 0; k < reference.multip; ++k) {
        const symm_oper_type& r = reference.op[static_cast<std::size_t>(k)];
        if (is_translation(r)) continue;
        bool taken = false;
        for (const symm_oper_type& t : tab) taken = taken || same_rotation(t, r);
        if (taken) continue;
        const symm_oper_type* own = nullptr;
        for (int i = 0; i < moved.multip && !own; ++i)
            if (same_rotation(moved.op[static_cast<std::size_t>(i)], r)) own = &moved.op[static_cast<std::size_t>(i)];
        if (!own) return std::nullopt;
        gen.push_back(*own);
        tab.push_back(r);
    }
    rational_vector x(3);
    if (!gen.empty()) {
        const rational_matrix p = get_p_matrix(moved);
        if (failed()) {
            clear_error();
            return std::nullopt;
        }
        bool found = false;
        get_origin_shift(static_cast<int>(gen.size()), gen, tab, p, x, found);
        if (!found) return std::nullopt;
    }
    if (rational_is_nullvector(x)) {
        if (!equal_group(moved, reference)) return std::nullopt;
    } else {
        const std::optional<spg_type> shifted = moved_into(moved, augmented(rational_matrix::identity(3), x));
        if (!shifted || !equal_group(*shifted, reference)) return std::nullopt;
    }
    return x;
}

// The standard group of the type of g; empty when g names none.
std::optional<spg_type> standard_group_of(const spg_type& g) {
    spg_type reference;
    if (g.magnetic) {
        const int row = litvin2it_row(g.shub_number);
        if (row == 0) return std::nullopt;
        std::vector<std::string> gens;
        int n = 0;
        clear_error();
        get_generators_from_hall(detail::rtrim(shubnikov_info_row(row).mhall), gens, n);
        if (!failed()) spaceg_constructor_genv(gens, reference);
    } else {
        if (g.spg_number < 1 || g.spg_number > it_spg_gen_rows) return std::nullopt;
        clear_error();
        spaceg_constructor_str(get_it_generators(std::to_string(g.spg_number)), reference);
    }
    if (failed()) {
        clear_error();
        return std::nullopt;
    }
    return reference;
}

}  // namespace

std::optional<rational_matrix> find_setting_from(const spg_type& reference, const spg_type& g) {
    clear_error();
    if (g.d != 4 || reference.d != 4 || g.multip < 1 || reference.multip < 1) return std::nullopt;
    // The settings that bring g to the standard one, t = (c, c x): g's own axes first, then the
    // conventional cells of its Laue class.
    std::vector<rational_matrix> bases{rational_matrix::identity(3)};
    spg_type described = g;
    if (identify_point_symmetry(described)) {
        const rational_matrix p = get_p_matrix(described);
        const rational_matrix mp = failed() ? rational_matrix() : get_mp_matrix(described, p);
        const rational_matrix mc = failed() ? rational_matrix() : get_mc_matrix(described.laue_symbol, mp);
        if (!failed()) {
            const rational_matrix base = matmul(p, matmul(mp, mc));
            candidate_matrices a;
            int na = 0;
            get_a_matrix_shub(detail::rtrim(described.laue_symbol), a, na);
            for (int i = 0; i < na && !failed(); ++i) bases.push_back(matmul(base, a[static_cast<std::size_t>(i)]));
        }
    }
    clear_error();
    // g's own axes when they serve; otherwise, of the conventional cells that serve, the one
    // whose origin is nearest (the first such one).
    std::optional<rational_matrix> best;
    rational least{0, 1};
    for (std::size_t k = 0; k < bases.size(); ++k) {
        const rational_matrix& c = bases[k];
        std::optional<spg_type> moved;
        if (k == 0) {
            moved = g;
        } else {
            if (!rational_integer_gt(rational_determ(c), 0)) {
                clear_error();
                continue;
            }
            moved = moved_into(g, augmented(c, rational_vector(3)));
        }
        if (!moved) continue;
        const std::optional<rational_vector> x = origin_onto(*moved, reference);
        if (!x) continue;
        // From the standard: the inverse of t = (c, c x).
        const rational_matrix t = augmented(c, matmul(c, *x));
        rational_matrix s = rational_inverse_matrix(t);
        if (failed()) {
            clear_error();
            continue;
        }
        nearest_origin(s, reference);
        if (k == 0) return s;
        rational_vector origin(3);
        for (int i = 0; i < 3; ++i) origin[static_cast<std::size_t>(i)] = s.at0(i, 3);
        const rational distance = sum_of_magnitudes(origin);
        if (!best || rational_lt(distance, least)) {
            best = std::move(s);
            least = distance;
        }
    }
    clear_error();
    return best;
}

std::optional<rational_matrix> get_setting_from_standard(const spg_type& g) {
    clear_error();
    if (g.d != 4) return std::nullopt;
    if (!detail::is_blank(g.from_standard)) {
        rational_matrix s(4, 4);
        detail::read_setting_symbol(g.from_standard, s);
        if (failed()) {
            clear_error();
            return std::nullopt;
        }
        return s;
    }
    const std::optional<spg_type> reference = standard_group_of(g);
    if (!reference) return std::nullopt;
    // A group built in the standard setting is the standard group itself.
    if (equal_group(*reference, g)) return rational_matrix::identity(4);
    return find_setting_from(*reference, g);
}

void name_standard_setting(spg_type& g) {
    if (g.d != 4) return;
    std::string hm, hall;
    if (g.spg_number >= 1 && g.spg_number <= it_spg_gen_rows)
        get_spacegroup_symbols(std::to_string(g.spg_number), &hm, &hall);
    // A magnetic group is named by its row of the Shubnikov table: the magnetic Hall symbol and,
    // when time inversion enters its operators, the BNS symbol, as the group typed by that symbol
    // prints it; a colourless one keeps the Hermann-Mauguin symbol of its type.
    std::string bns;
    if (g.magnetic) {
        const int row = litvin2it_row(g.shub_number);
        hall = row == 0 ? std::string() : std::string(detail::rtrim(shubnikov_info_row(row).mhall));
        if (row != 0 && g.mag_type > 1) bns = std::string(detail::rtrim(shubnikov_info_row(row).bns_symb));
    }
    hm = std::string(detail::rtrim(hm));
    hall = std::string(detail::rtrim(hall));
    if (!bns.empty())
        g.spg_symbol = bns;
    else
        g.spg_symbol = hm.empty() ? std::string(" ") : detail::symbol_case(std::string_view(hm).substr(0, 20));
    g.hall_symbol = hall.empty() ? std::string(" ") : hall;
}

}  // namespace zyml
