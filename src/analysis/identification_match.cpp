// The magnetic space group of the database that a three-dimensional group is, and the change of
// setting to that group's standard setting.
//
// The group is looked at in a few candidate settings C(i) = P M A(i): the conventional cell of
// its Laue class in each setting the class allows. A candidate is never rebuilt as a whole group:
// what the scan needs of it is computed from the group's distinct rotations and its lattice
// translations alone, in exact integer and rational arithmetic:
//   - the point-operator number of every rotation C^-1 W C;
//   - its centring translations and anti-translations (the images of the group's lattice and
//     anti-translations, modulo the new cell) and from them its magnetic lattice symbol;
//   - its generators by Laue class, with the translation of one operator of each;
//   - a primitive basis of its lattice and the Smith normal form of the origin-shift system of
//     its generators, so that every database group costs a product and a divisibility test.
// Once a database group and a candidate match, the group's own axes (basis a,b,c) are tried for
// that database group, and the change of setting uses them instead of the candidate's basis when
// they serve: first with the origin where it is, then with the origin shift that the candidate of
// basis a,b,c gives, each checked operator by operator against the database group (whose
// operators, as sorted keys, are built once per database: match_tables.hpp). So a group typed
// on the axes of its standard setting is reported with the basis a,b,c and the origin shift it
// needs.
#include <algorithm>
#include <array>
#include <iostream>
#include <limits>
#include <memory>
#include <numeric>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <zymbrel/analysis/candidate_settings.hpp>
#include <zymbrel/analysis/identification.hpp>
#include <zymbrel/analysis/lattice.hpp>
#include <zymbrel/analysis/laue_generators.hpp>
#include <zymbrel/analysis/standard_basis.hpp>
#include <zymbrel/databases/magnetic_database.hpp>
#include <zymbrel/foundation/format.hpp>
#include <zymbrel/foundation/globaldeps.hpp>
#include <zymbrel/groups/symbols.hpp>
#include <zymbrel/tables/shubnikov.hpp>

#include <internal/foundation/trim.hpp>

#include "identification_dbase.hpp"
#include "match_tables.hpp"
#include "origin_shift_solver.hpp"
#include "rotation_blocks.hpp"

namespace zyml {

using namespace analysis_detail;

namespace {

constexpr const char* unable_text = "Match_Shubnikov_Group@SPACEG: Unable to indentify the magnetic group";
constexpr const char* unmatched_op_text =
    "Match_Shubnikov_Group@SPACEG: A symmetry operation of the group cannot be matched against tabulated "
    "symmetry operations";

// The database groups, point-operator table and crystal-system word of a Laue class.
struct laue_row {
    int first = 0;
    int last = 0;
    bool hexagonal = false;
    const char* word = "";
};

bool laue_row_of(std::string_view laue, laue_row& row) {
    if (laue == "-1") row = {1, 7, false, "triclinic"};
    else if (laue == "2/m") row = {8, 98, false, "monoclinic"};
    else if (laue == "mmm") row = {99, 660, false, "orthorhombic"};
    else if (laue == "4/m" || laue == "4/mmm") row = {661, 1230, false, "tetragonal"};
    else if (laue == "-3" || laue == "-3 R" || laue == "-3m" || laue == "-3m R" || laue == "-3m1" || laue == "-31m")
        row = {1231, 1338, true, "trigonal"};
    else if (laue == "6/m" || laue == "6/mmm") row = {1339, 1502, true, "hexagonal"};
    else if (laue == "m3" || laue == "m-3" || laue == "m3m" || laue == "m-3m") row = {1503, 1651, false, "cubic"};
    else return false;
    return true;
}

// The point-operator table of a Laue class (the hexagonal one or the other) of the pinned
// database.
struct point_op_table {
    const match_tables& tables;
    bool hexagonal = false;
};

// The number (1-based) of the rotation w in the table; 0 when w is not in it.
int point_op_number(const imat3& w, const point_op_table& table) {
    return table.tables.point_op_number(w, table.hexagonal);
}

// x modulo 1, into [0, 1).
rational mod1(rational x) {
    x = rational_simplify(x);
    std::int64_t q = x.numerator / x.denominator;
    if (x.numerator % x.denominator < 0) --q;
    return rational{x.numerator - q * x.denominator, x.denominator};
}

using vec3 = std::array<rational, 3>;

vec3 mod1(const vec3& v) { return {mod1(v[0]), mod1(v[1]), mod1(v[2])}; }
bool same(const vec3& a, const vec3& b) {
    return rational_eq(a[0], b[0]) && rational_eq(a[1], b[1]) && rational_eq(a[2], b[2]);
}
bool is_null(const vec3& v) { return v[0].numerator == 0 && v[1].numerator == 0 && v[2].numerator == 0; }
vec3 add(const vec3& a, const vec3& b) { return mod1(vec3{a[0] + b[0], a[1] + b[1], a[2] + b[2]}); }
vec3 image_of(const rational_matrix& m, const vec3& v) {
    vec3 r;
    for (int i = 0; i < 3; ++i) r[static_cast<std::size_t>(i)] = m.at0(i, 0) * v[0] + m.at0(i, 1) * v[1] + m.at0(i, 2) * v[2];
    return r;
}
bool holds(const std::vector<vec3>& set, const vec3& v) {
    for (const vec3& s : set)
        if (same(s, v)) return true;
    return false;
}

// Numerators and common denominators of the candidate settings stay below this bound on the
// integer route.
constexpr std::int64_t integer_route_bound = std::int64_t{1} << 20;

// One rotation of the group: its block, the time inversion of the operator that stands for it
// (+1 when the rotation occurs without time reversal) and that operator's translation.
struct group_rotation {
    imat3 w{};
    int det = 1;
    int tinv = 1;
    vec3 t{};
};

// The operators of the group reduced to what the match reads.
struct group_digest {
    std::vector<group_rotation> rotations;  // proper rotations first, each in order of first occurrence
    std::vector<vec3> centrings;            // pure translations, the null one excluded
    std::vector<vec3> anti_translations;    // pure translations with time reversal
};

// False when an operator is not a 4 x 4 matrix with an integral rotation block.
bool digest_group(const spg_type& g, group_digest& out) {
    const int n = std::min<int>(g.multip, static_cast<int>(g.op.size()));
    std::vector<group_rotation> found;
    std::vector<std::uint64_t> keys;
    found.reserve(48);
    keys.reserve(48);
    for (int k = 0; k < n; ++k) {
        const symm_oper_type& op = g.op[static_cast<std::size_t>(k)];
        if (op.mat.rows() != 4 || op.mat.cols() != 4) return false;
        rot_block b;
        if (!make_block(op.mat, b) || !b.integral) return false;
        const vec3 t{op.mat.at0(0, 3), op.mat.at0(1, 3), op.mat.at0(2, 3)};
        if (is_identity3(b.w)) {
            const vec3 r = mod1(t);
            if (!is_null(r)) {
                std::vector<vec3>& set = op.time_inv < 0 ? out.anti_translations : out.centrings;
                if (!holds(set, r)) set.push_back(r);
            } else if (op.time_inv < 0 && !holds(out.anti_translations, r)) {
                out.anti_translations.push_back(r);
            }
        }
        std::size_t at = 0;
        while (at < found.size() && !(keys[at] == b.key && eq3(found[at].w, b.w))) ++at;
        if (at == found.size()) {
            group_rotation r;
            r.w = b.w;
            r.det = static_cast<int>(det3(b.w));
            r.tinv = op.time_inv < 0 ? -1 : 1;
            r.t = t;
            found.push_back(r);
            keys.push_back(b.key);
        } else if (found[at].tinv < 0 && op.time_inv > 0) {
            found[at].tinv = 1;
            found[at].t = t;
        }
    }
    // A grey group (time reversal alone among its operators) has no anti-translations.
    for (const vec3& v : out.anti_translations)
        if (is_null(v)) {
            out.anti_translations.clear();
            break;
        }
    out.rotations.clear();
    for (int pass = 0; pass < 2; ++pass)
        for (const group_rotation& r : found)
            if ((r.det > 0) == (pass == 0)) out.rotations.push_back(r);
    return true;
}

// The closure under addition, modulo the cell, of a set of vectors (the null vector included);
// false when it grows beyond `cap` points.
bool close_translations(const std::vector<vec3>& gens, std::vector<vec3>& set, std::size_t cap) {
    set.assign(1, vec3{rational{0, 1}, rational{0, 1}, rational{0, 1}});
    for (std::size_t k = 0; k < set.size(); ++k)
        for (const vec3& g : gens) {
            const vec3 s = add(set[k], g);
            if (holds(set, s)) continue;
            if (set.size() >= cap) return false;
            set.push_back(s);
        }
    return true;
}

// A triclinic group with anti-translations (P_S1, P_S-1) has one anti-translation per cell, a
// half lattice vector; its standard setting has it at (0, 0, 1/2). Returns the basis change of
// determinant +1 whose third vector is twice that anti-translation (written in the basis c), or
// the identity when there is none to move.
rational_matrix anti_translation_basis(const rational_matrix& c, const group_digest& dg) {
    rational_matrix e = rational_matrix::identity(3);
    if (dg.anti_translations.empty()) return e;
    const rational_matrix cinv = rational_inverse_matrix(c);
    if (err_zyml.error_code != 0) {
        clear_error();
        return e;
    }
    vec3 a = mod1(image_of(cinv, dg.anti_translations.front()));
    std::int64_t v[3];
    for (int i = 0; i < 3; ++i) {
        const rational x = rational_simplify(a[static_cast<std::size_t>(i)] * std::int64_t{2});
        if (x.denominator != 1) return e;
        v[i] = x.numerator % 2;
    }
    int k = 2;
    while (k >= 0 && v[k] == 0) --k;
    if (k < 0) return e;
    // Columns: the two unit vectors other than e_k, then v; det = +-v_k = +-1.
    int i = (k + 1) % 3, j = (k + 2) % 3;
    rational_matrix m(3, 3);
    for (int r = 0; r < 3; ++r) {
        m.at0(r, 0) = rational{r == i ? 1 : 0, 1};
        m.at0(r, 1) = rational{r == j ? 1 : 0, 1};
        m.at0(r, 2) = rational{v[r], 1};
    }
    if (rational_determ(m) < std::int64_t{0})
        for (int r = 0; r < 3; ++r) std::swap(m.at0(r, 0), m.at0(r, 1));
    return m;
}

struct candidate {
    bool valid = false;
    rational_matrix c;  // 3 x 3: the new basis in the group's basis
    bool identity_basis = false;  // c is the basis a,b,c itself
    std::string maglat = "  ";
    int ngen = 0;
    std::array<int, 3> pop{};   // point-operator numbers of the generators
    std::array<int, 3> tinv{};  // their time inversions
    std::array<imat3, 3> w{};   // their rotations
    std::array<std::array<std::int64_t, 3>, 3> tnum{};  // their translations over tden
    std::int64_t tden = 1;
    origin_shift_solver solver;
};

// Builds candidate `cand` from the digest. Returns false (with the message set) only for a
// rotation outside the point-operator table; an unusable candidate is left invalid.
bool build_candidate(const group_digest& dg, std::string_view laue, const point_op_table& table,
                     candidate& cand) {
    cand.valid = false;
    imat3 cn, qn;
    std::int64_t cd = 1, qd = 1;
    if (!scaled_block(cand.c, cn, cd, integer_route_bound)) return true;
    cand.identity_basis = cd == 1 && is_identity3(cn);
    const std::int64_t det = det3(cn);
    if (det == 0) return true;
    // C^-1 = cd adj(Cn) / det(Cn).
    rational_matrix cinv(3, 3);
    const imat3 adj = adj3(cn);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) cinv.at0(i, j) = rational_simplify(rational{cd * adj.a[i][j], det});
    if (!scaled_block(cinv, qn, qd, integer_route_bound)) return true;

    // Rotations in the candidate's basis and their numbers in the table.
    std::vector<imat3> rot(dg.rotations.size());
    std::vector<int> pop(dg.rotations.size());
    for (std::size_t k = 0; k < dg.rotations.size(); ++k) {
        const imat3 num = mul3(mul3(qn, dg.rotations[k].w), cn);
        const std::int64_t den = qd * cd;
        imat3 w = num;
        bool integral = true;
        if (den != 1)  // (an integral basis of determinant 1, the usual one, divides nothing)
            for (int i = 0; i < 3 && integral; ++i)
                for (int j = 0; j < 3 && integral; ++j) {
                    integral = num.a[i][j] % den == 0;
                    w.a[i][j] = num.a[i][j] / den;
                }
        const int number = integral ? point_op_number(w, table) : 0;
        if (number == 0) {
            set_failure(unmatched_op_text);
            return false;
        }
        rot[k] = w;
        pop[k] = number;
    }

    // The new basis vectors must be lattice vectors of the group.
    for (int j = 0; j < 3; ++j) {
        const vec3 col = mod1(vec3{cand.c.at0(0, j), cand.c.at0(1, j), cand.c.at0(2, j)});
        if (!is_null(col) && !holds(dg.centrings, col)) return true;
    }
    // A vector of the group's basis in the candidate's (itself in the basis a,b,c).
    const auto image = [&](const vec3& v) { return cand.identity_basis ? v : image_of(cinv, v); };
    // Centrings and anti-translations of the candidate.
    constexpr std::size_t cap = 24;
    std::vector<vec3> gens;
    for (int j = 0; j < 3; ++j) gens.push_back(mod1(vec3{cinv.at0(0, j), cinv.at0(1, j), cinv.at0(2, j)}));
    for (const vec3& v : dg.centrings) gens.push_back(mod1(image(v)));
    std::vector<vec3> lattice;
    if (!close_translations(gens, lattice, cap)) return true;
    std::vector<vec3> anti;
    for (const vec3& a : dg.anti_translations) {
        const vec3 v = mod1(image(a));
        for (const vec3& l : lattice) {
            const vec3 s = add(v, l);
            if (holds(anti, s)) continue;
            if (anti.size() >= cap) return true;
            anti.push_back(s);
        }
    }
    spg_type light;
    light.d = 4;
    light.num_centrings = static_cast<int>(lattice.size()) - 1;
    light.num_anti_translations = static_cast<int>(anti.size());
    light.centrings = rational_matrix(3, std::max(light.num_centrings, 1));
    for (int k = 1; k <= light.num_centrings; ++k)
        for (int i = 0; i < 3; ++i) light.centrings.at0(i, k - 1) = lattice[static_cast<std::size_t>(k)][static_cast<std::size_t>(i)];
    light.anti_translations = rational_matrix(3, std::max(light.num_anti_translations, 1));
    for (int k = 0; k < light.num_anti_translations; ++k)
        for (int i = 0; i < 3; ++i) light.anti_translations.at0(i, k) = anti[static_cast<std::size_t>(k)][static_cast<std::size_t>(i)];
    get_magnetic_lattice(light);
    cand.maglat = light.mag_lattice_type;
    cand.maglat.resize(2, ' ');
    if (laue == "-1" && cand.maglat[1] != ' ') cand.maglat[1] = 'S';

    // One operator per rotation, for the choice of generators and the primitive basis.
    light.multip = static_cast<int>(rot.size());
    light.op.resize(rot.size());
    for (std::size_t k = 0; k < rot.size(); ++k) {
        symm_oper_type& op = light.op[k];
        op.time_inv = dg.rotations[k].tinv;
        op.det = dg.rotations[k].det;
        // (W 0; 0 1), every element written once.
        op.mat.assign_uninit(4, 4);
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j)
                op.mat.at0(i, j) = rational{i < 3 && j < 3 ? rot[k].a[i][j] : (i == j ? 1 : 0), 1};
    }
    std::array<symm_oper_type, 3> chosen;
    int ngen = 0;
    if (!get_generators_l(laue, light.multip, light.op, chosen, ngen) || ngen < 1) return true;
    std::array<vec3, 3> t{};
    for (int k = 0; k < ngen; ++k) {
        imat3 w;
        if (!int_block(chosen[static_cast<std::size_t>(k)].mat, w)) return true;
        std::size_t at = 0;
        while (at < rot.size() && !eq3(rot[at], w)) ++at;
        if (at == rot.size()) return true;
        cand.w[static_cast<std::size_t>(k)] = w;
        cand.pop[static_cast<std::size_t>(k)] = pop[at];
        cand.tinv[static_cast<std::size_t>(k)] = dg.rotations[at].tinv;
        t[static_cast<std::size_t>(k)] = mod1(image(dg.rotations[at].t));
    }
    const rational_matrix prim = get_p_matrix(light);
    if (err_zyml.error_code != 0) {
        clear_error();
        return true;
    }
    if (!cand.solver.set(std::span<const imat3>(cand.w.data(), static_cast<std::size_t>(ngen)), prim)) return true;
    std::int64_t den = 1;
    for (int k = 0; k < ngen; ++k)
        for (int i = 0; i < 3; ++i) den = std::lcm(den, t[static_cast<std::size_t>(k)][static_cast<std::size_t>(i)].denominator);
    if (den > (std::int64_t{1} << 30)) return true;
    for (int k = 0; k < ngen; ++k)
        for (int i = 0; i < 3; ++i) {
            const rational x = t[static_cast<std::size_t>(k)][static_cast<std::size_t>(i)];
            cand.tnum[static_cast<std::size_t>(k)][static_cast<std::size_t>(i)] = x.numerator * (den / x.denominator);
        }
    cand.tden = den;
    cand.ngen = ngen;
    cand.valid = true;
    return true;
}

// The database operators that stand for the generators of `cand`: for each, the first of `ops`
// with the same rotation and time inversion. False when a generator has none.
using counterpart_list = std::array<const mag_operator_type*, 3>;
bool find_counterparts(const candidate& cand, std::span<const mag_operator_type> ops, counterpart_list& tab) {
    for (int k = 0; k < cand.ngen; ++k) {
        const mag_operator_type* hit = nullptr;
        for (const mag_operator_type& op : ops)
            if (op.point_op == cand.pop[static_cast<std::size_t>(k)] && op.timeinv == cand.tinv[static_cast<std::size_t>(k)]) {
                hit = &op;
                break;
            }
        if (!hit) return false;
        tab[static_cast<std::size_t>(k)] = hit;
    }
    return true;
}

// The translations of the counterparts against the generators' own, solved for an origin shift
// (in the candidate's basis); false when none exists.
bool solve_shift(const candidate& cand, const counterpart_list& tab, rational_vector& shift) {
    // Differences of translations, tabulated minus given, over one denominator.
    std::int64_t den = cand.tden;
    for (int k = 0; k < cand.ngen; ++k)
        den = std::lcm(den, static_cast<std::int64_t>(std::max(tab[static_cast<std::size_t>(k)]->trans_denom, 1)));
    std::array<std::int64_t, 9> d{};
    for (int k = 0; k < cand.ngen; ++k) {
        const mag_operator_type& op = *tab[static_cast<std::size_t>(k)];
        for (int c = 0; c < 3; ++c)
            d[static_cast<std::size_t>(3 * k + c)] =
                static_cast<std::int64_t>(op.trans[static_cast<std::size_t>(c)]) * (den / std::max(op.trans_denom, 1)) -
                cand.tnum[static_cast<std::size_t>(k)][static_cast<std::size_t>(c)] * (den / cand.tden);
    }
    return cand.solver.solve(d.data(), den, shift) && cand.solver.verify(d.data(), den, shift);
}

// The largest number of operators in one cell of a database group: every listed operator with
// every centring (the null one and at most three more).
constexpr std::size_t max_cell_operators =
    static_cast<std::size_t>(magnetic_max_ops) * static_cast<std::size_t>(magnetic_max_lattice_vectors - 2);

// An origin in exact integer form: x[i] = num[i] / den, each num[i] in 0..den - 1, den a multiple
// of cell_parts.
struct origin_parts {
    std::array<std::int64_t, 3> num{};
    std::int64_t den = cell_parts;
};

// The origin p in that form (modulo the cell, which changes no key); false when the common
// denominator outgrows 2^62.
bool to_parts(const vec3& p, origin_parts& out) {
    using i128 = __int128;
    i128 den = cell_parts;
    for (const rational& x : p) {
        const i128 d = x.denominator < 0 ? -static_cast<i128>(x.denominator) : static_cast<i128>(x.denominator);
        if (d == 0 || d > (i128{1} << 62)) return false;
        den = den / std::gcd(static_cast<std::int64_t>(den), static_cast<std::int64_t>(d)) * d;
        if (den > (i128{1} << 62)) return false;
    }
    out.den = static_cast<std::int64_t>(den);
    for (std::size_t i = 0; i < 3; ++i) {
        i128 v = static_cast<i128>(p[i].numerator) * (den / p[i].denominator) % den;
        if (v < 0) v += den;
        out.num[i] = static_cast<std::int64_t>(v);
    }
    return true;
}

// t modulo 1 as a whole number of 1 / den (0..den - 1); -1 when it is not one. In I, a signed
// type in which every product below stays exact.
template <class I>
I parts_of(const rational& t, I den) {
    I a = t.numerator, b = t.denominator;
    if (b == 1) return 0;
    if (b == 0) return -1;
    if (b < 0) a = -a, b = -b;
    a %= b;
    if (a < 0) a += b;
    const I scaled = a * den;
    return scaled % b == 0 ? scaled / b : -1;
}

// t modulo 1 in 24ths (0..23); -1 when it is not a whole number of them.
std::int64_t in_24ths(const rational& t) {
    constexpr std::int64_t least = std::numeric_limits<std::int64_t>::min();
    if (t.denominator == 0 || (t.denominator < 0 && (t.numerator == least || t.denominator == least))) return -1;
    return t.denominator > 0 ? fraction_in_24ths(t.numerator, t.denominator)
                             : fraction_in_24ths(-t.numerator, -t.denominator);
}

// An operator of the group as the comparison reads it: its rotation and time inversion (as
// rotation_of_key gives them), the entries of its rotation and its translation in 24ths (t24[0]
// is -1 when a component is not a whole number of them).
// (Left uninitialised until own_operators fills it: arrays of them live on the stack.)
struct own_operator {
    std::int32_t rotation;
    std::array<std::int8_t, 9> w;
    std::array<std::int8_t, 3> t24;
};

// The first n operators of g in that form. False when a rotation is not integral or not in the
// table.
bool own_operators(const spg_type& g, int n, const point_op_table& table, own_operator* out) {
    for (int k = 0; k < n; ++k) {
        const symm_oper_type& op = g.op[static_cast<std::size_t>(k)];
        own_operator& o = out[k];
        imat3 w;
        if (!int_block(op.mat, w)) return false;
        const int pop = point_op_number(w, table);
        if (pop == 0) return false;
        // In the table, so every entry lies within [-7, 7].
        o.rotation = rotation_of_key(operator_key(pop, op.time_inv, {0, 0, 0}));
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) o.w[static_cast<std::size_t>(3 * i + j)] = static_cast<std::int8_t>(w.a[i][j]);
        o.t24 = {0, 0, 0};
        for (int i = 0; i < 3 && o.t24[0] >= 0; ++i) {
            const std::int64_t v = in_24ths(op.mat.at0(i, 3));
            if (v < 0) o.t24[0] = -1;
            else o.t24[static_cast<std::size_t>(i)] = static_cast<std::int8_t>(v);
        }
    }
    return true;
}

// The translation of `o` (operator `op` of the group) with the origin moved to p (x' = x - p):
// t + W p - p, each component as a whole number of 24ths; false when one is not. In I, a signed
// type in which every product below stays exact.
template <class I>
bool moved_translation(const own_operator& o, const symm_oper_type& op, const origin_parts& p,
                       std::array<std::int64_t, 3>& parts) {
    const I den = p.den, step = p.den / cell_parts;
    for (int i = 0; i < 3; ++i) {
        // A translation that is not a whole number of 1 / den stays so once moved (W p - p is one).
        I v = parts_of<I>(op.mat.at0(i, 3), den);
        if (v < 0) return false;
        for (int j = 0; j < 3; ++j)
            v += I{o.w[static_cast<std::size_t>(3 * i + j)] - (i == j ? 1 : 0)} * p.num[static_cast<std::size_t>(j)];
        v %= den;
        if (v < 0) v += den;
        if (v % step != 0) return false;
        parts[static_cast<std::size_t>(i)] = static_cast<std::int64_t>(v / step);
    }
    return true;
}

// The same for an origin in 24ths (p.den == cell_parts), from the translation in 24ths.
bool moved_in_24ths(const own_operator& o, const origin_parts& p, std::array<std::int64_t, 3>& parts) {
    if (o.t24[0] < 0) return false;
    for (int i = 0; i < 3; ++i) {
        std::int64_t v = o.t24[static_cast<std::size_t>(i)];
        for (int j = 0; j < 3; ++j)
            v += (o.w[static_cast<std::size_t>(3 * i + j)] - (i == j ? 1 : 0)) * p.num[static_cast<std::size_t>(j)];
        v %= cell_parts;
        parts[static_cast<std::size_t>(i)] = v < 0 ? v + cell_parts : v;
    }
    return true;
}

// Whether the operators (the first ops.size() of g), with the origin moved to p, are exactly the
// database group of `keys` (sorted, each once, as many as the operators): each moved operator's
// key is one of them, and no two operators have the same one.
bool same_group_at(const spg_type& g, std::span<const own_operator> ops, std::span<const std::int32_t> keys,
                   const origin_parts& p) {
    std::array<std::uint64_t, (max_cell_operators + 63) / 64> seen{};
    for (std::size_t k = 0; k < ops.size(); ++k) {
        std::array<std::int64_t, 3> t{};
        bool ok = false;
        if (p.den == cell_parts) {
            ok = moved_in_24ths(ops[k], p, t);
        } else {
            // 64 bits hold every product while den and the translation's denominators are small.
            bool narrow = p.den <= (std::int64_t{1} << 32);
            for (int i = 0; i < 3 && narrow; ++i) {
                const std::int64_t d = g.op[k].mat.at0(i, 3).denominator;
                narrow = d >= -(std::int64_t{1} << 24) && d <= (std::int64_t{1} << 24);
            }
            ok = narrow ? moved_translation<std::int64_t>(ops[k], g.op[k], p, t)
                        : moved_translation<__int128>(ops[k], g.op[k], p, t);
        }
        if (!ok) return false;
        const auto key =
            static_cast<std::int32_t>(ops[k].rotation * translation_keys + (t[0] * cell_parts + t[1]) * cell_parts + t[2]);
        const auto at = std::lower_bound(keys.begin(), keys.end(), key);
        if (at == keys.end() || *at != key) return false;
        const auto slot = static_cast<std::size_t>(at - keys.begin());
        const std::uint64_t bit = std::uint64_t{1} << (slot % 64);
        if (seen[slot / 64] & bit) return false;
        seen[slot / 64] |= bit;
    }
    return true;
}

// The candidate of basis a,b,c among the candidates; null when none has it.
const candidate* identity_candidate(std::span<const candidate> cands) {
    for (const candidate& cand : cands)
        if (cand.identity_basis) return &cand;
    return nullptr;
}

// The origin of the standard setting on the group's own axes, when the group seen from it is the
// database group of `keys` itself: (0,0,0) when no shift is needed, else the shift that the
// congruences of the generators of the candidate of basis a,b,c give (`cands` holds it when one
// of the candidate settings is a,b,c; else it is built here). Empty when the group's own axes do
// not serve.
std::optional<vec3> own_axes_origin(const spg_type& g, const group_digest& dg, std::string_view laue,
                                    const point_op_table& table, std::span<const candidate> cands,
                                    std::span<const std::int32_t> keys, std::span<const mag_operator_type> entry_ops) {
    // As many operators per cell as the database group, each with a rotation of the table.
    const int n = std::min<int>(g.multip, static_cast<int>(g.op.size()));
    if (keys.empty() || n < 1 || static_cast<std::size_t>(n) != keys.size() ||
        static_cast<std::size_t>(n) > max_cell_operators)
        return std::nullopt;
    std::array<own_operator, max_cell_operators> operators;
    if (!own_operators(g, n, table, operators.data())) return std::nullopt;
    const std::span<const own_operator> own(operators.data(), static_cast<std::size_t>(n));
    // An origin shift keeps every rotation and time inversion: the two lists must have the same
    // ones, as many times each, before any origin is tried.
    std::array<std::int32_t, max_cell_operators> sorted;
    for (int k = 0; k < n; ++k) sorted[static_cast<std::size_t>(k)] = own[static_cast<std::size_t>(k)].rotation;
    std::sort(sorted.begin(), sorted.begin() + n);
    for (std::size_t k = 0; k < keys.size(); ++k)
        if (sorted[k] != rotation_of_key(keys[k])) return std::nullopt;

    const vec3 zero{rational{0, 1}, rational{0, 1}, rational{0, 1}};
    if (same_group_at(g, own, keys, origin_parts{})) return zero;
    std::optional<candidate> built;
    const candidate* base = identity_candidate(cands);
    if (!base) {
        built.emplace();
        built->c = rational_matrix::identity(3);
        const bool ok = build_candidate(dg, laue, table, *built);
        clear_error();
        if (!ok) return std::nullopt;
        base = &*built;
    }
    counterpart_list tab{};
    rational_vector shift;
    if (!base->valid || !find_counterparts(*base, entry_ops, tab) || !solve_shift(*base, tab, shift))
        return std::nullopt;
    const vec3 p{shift[0], shift[1], shift[2]};
    origin_parts parts;
    if (!to_parts(p, parts) || !same_group_at(g, own, keys, parts)) return std::nullopt;
    return p;
}

std::string trimmed(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

}  // namespace

void match_shubnikov_group(spg_type& g, const rational_matrix& p, const rational_matrix& m,
                           const std::optional<std::string>& database_path) {
    if (g.d != 4) {
        set_failure("Match_Shubnikov_Group@SPACEG: Group dimension different from 4.");
        return;
    }
    const bool debug = zyml_debug;
    const magnetic_dbase_pin pin(detail::identification_dbase(database_path));
    if (!pin.get()) return;
    const std::string_view laue = detail::rtrim(g.laue_symbol);
    laue_row row;
    if (!laue_row_of(laue, row)) {
        set_failure("Match_Shubnikov_Group@SPACEG: Unknown Laue class");
        return;
    }
    if (debug)
        std::cout << std::string(8, ' ') << " => Matching representation against standard " << row.word
                  << " magnetic groups..." << '\n';
    // The point-operator table of the class, and the database groups' operators as keys.
    const std::shared_ptr<const match_tables> tables = match_tables_of(pin.get());
    const point_op_table table{*tables, row.hexagonal};

    candidate_matrices a;
    int na = 0;
    get_a_matrix_shub(laue, a, na);
    if (p.rows() < 3 || p.cols() < 3 || m.rows() < 3 || m.cols() < 3) {
        set_failure(unable_text);
        return;
    }
    group_digest dg;
    if (!digest_group(g, dg)) {
        set_failure(unmatched_op_text);
        return;
    }
    const rational_matrix caux = matmul(p, m);
    std::vector<candidate> cands(static_cast<std::size_t>(na));
    for (int i = 0; i < na; ++i) {
        candidate& cand = cands[static_cast<std::size_t>(i)];
        cand.c = matmul(caux, a[static_cast<std::size_t>(i)]);
        if (laue == "-1") cand.c = matmul(cand.c, anti_translation_basis(cand.c, dg));
        if (!build_candidate(dg, laue, table, cand)) return;
    }
    clear_error();

    const int ops_wanted = g.multip / (g.num_centrings + 1);
    // The pinned database, read directly in the scan.
    const magnetic_dbase_type& mdb = *pin.get();
    const std::span<const mag_operator_type> all_ops(mdb.ops);
    const int last = std::min(row.last, static_cast<int>(mdb.groups.size()));
    for (int db = row.first; db <= last; ++db) {
        const mag_group_type& entry = mdb.groups[static_cast<std::size_t>(db - 1)];
        if (entry.magtype != g.mag_type || static_cast<int>(entry.bns.op_count) != ops_wanted) continue;
        const std::string_view label = entry.spacegroup_label_bns;
        char lat[2] = {label.empty() ? ' ' : label[0], label.size() > 2 && label[1] == '_' ? label[2] : ' '};
        const std::span<const mag_operator_type> ops = all_ops.subspan(entry.bns.first_op, entry.bns.op_count);
        for (int i = 0; i < na; ++i) {
            const candidate& cand = cands[static_cast<std::size_t>(i)];
            if (!cand.valid || cand.maglat[0] != lat[0] || cand.maglat[1] != lat[1]) continue;
            // Counterparts of every generator first: only then is the attempt shown.
            counterpart_list tab{};
            if (!find_counterparts(cand, ops, tab)) continue;
            if (debug)
                std::cout << std::string(12, ' ') << "Trying to match magnetic space group " << detail::rtrim(label)
                          << ", setting " << i + 1;
            rational_vector shift;
            const bool found = solve_shift(cand, tab, shift);
            if (debug) std::cout << std::string(8, ' ') << (found ? "Done!" : "Failed") << '\n';
            if (!found) continue;

            // The change of setting: basis C, origin C x in the group's basis; the group's own
            // axes when they serve.
            rational_matrix basis = cand.c;
            vec3 origin{rational{0, 1}, rational{0, 1}, rational{0, 1}};
            for (int r = 0; r < 3; ++r)
                for (int c = 0; c < 3; ++c)
                    origin[static_cast<std::size_t>(r)] =
                        origin[static_cast<std::size_t>(r)] + cand.c.at0(r, c) * shift[static_cast<std::size_t>(c)];
            if (const std::optional<vec3> own = own_axes_origin(g, dg, laue, table, cands, tables->keys(db), ops)) {
                basis = rational_matrix::identity(3);
                origin = *own;
            }
            rational_matrix setting = rational_matrix::identity(4);
            rational_matrix back = rational_matrix::identity(4);
            const rational_matrix binv = rational_inverse_matrix(basis);
            for (int r = 0; r < 3; ++r) {
                for (int c = 0; c < 3; ++c) {
                    setting.at0(r, c) = basis.at0(r, c);
                    back.at0(r, c) = binv.at0(r, c);
                }
                setting.at0(r, 3) = origin[static_cast<std::size_t>(r)];
            }
            for (int r = 0; r < 3; ++r) {
                rational o{0, 1};
                for (int c = 0; c < 3; ++c) o = o - binv.at0(r, c) * setting.at0(c, 3);
                back.at0(r, 3) = o;
            }
            const std::string symb = trimmed(get_symb_from_rational_mat(setting, "abc"));
            const std::string inverse = trimmed(get_symb_from_rational_mat(back, "abc"));
            if (debug) std::cout << std::string(12, ' ') << "Original setting --> Standard magnetic setting: " << symb << '\n';
            g.bns_symbol = std::string(label);
            g.og_symbol = std::string(spacegroup_label_og(db));
            g.bns_label = std::string(nlabel_bns(db));
            g.og_label = std::string(nlabel_og(db));
            g.shub_number = db;
            g.to_standard = symb;
            g.from_standard = inverse;
            set_shubnikov_info();
            const int r = litvin2it_row(db);
            g.uni_symbol = shubnikov_info_row(r).uni_symb;
            g.uni_number = r >= 1 ? fmt_i(r, 4) : std::string(" ");
            clear_error();
            return;
        }
    }
    set_failure(unable_text);
}

}  // namespace zyml
