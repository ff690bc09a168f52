// Change of setting of a group record and of a list of generator symbols.
#include <zymbrel/requests/change_setting.hpp>

#include <algorithm>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include <zymbrel/foundation/globaldeps.hpp>
#include <zymbrel/groups/generators.hpp>
#include <zymbrel/groups/operators.hpp>
#include <zymbrel/groups/symbols.hpp>
#include <zymbrel/rational/rational.hpp>

#include <internal/foundation/trim.hpp>
#include <internal/groups/group_build.hpp>
#include <internal/groups/group_text.hpp>
#include <internal/rational/rational_hash.hpp>

#include "internal_axes.hpp"
#include "request_failure.hpp"

namespace zyml {

namespace {

constexpr const char* negative_determinant = "The determinant of the transformation matrix should be positive";

using detail::failed;

// The notation of the new symbols: "xyz", or the caller's text without trailing blanks, cut to
// six characters.
std::string notation_of(std::optional<std::string_view> strcode) {
    if (!strcode) return "xyz";
    std::string s(detail::rtrim(*strcode));
    if (s.size() > 6) s.resize(6);
    return s;
}

// Whether a new internal axis of a superspace setting (column 4 onwards of the basis block of S)
// has a component along a, b or c ("a,b,c,d+a;0,0,0,0"). The coordinates of physical space
// would then depend on the internal ones, which no superspace group allows. A new axis of
// physical space may have internal components ("a+d,b,c,d" changes the modulation vector).
bool internal_axes_leave_internal_space(const rational_matrix& s) {
    const int m = s.rows() - 1;
    for (int j = 4; j <= m; ++j)
        for (int i = 1; i <= 3; ++i)
            if (s(i, j).numerator != 0) return true;
    return false;
}

void internal_axes_failure(std::string_view routine, std::string_view setting) {
    set_failure(std::string(routine) + ": the setting " + std::string(detail::rtrim(setting)) +
                " gives an internal axis a component along a, b or c, which no superspace group allows");
}

// Reads the setting into the d x d matrix S and checks its basis; on success also gives S^-1.
// routine names the caller in the messages of the checks made here.
// p_inv and basis_det receive the inverse and the determinant of the basis block when given.
bool read_setting(std::string_view routine, std::string_view setting, int d, rational_matrix& s, rational_matrix& s_inv,
                  rational_matrix* p_inv = nullptr, rational* basis_det = nullptr) {
    s.assign_zero(d, d);
    detail::read_setting_symbol(setting, s);
    if (failed()) return false;
    if (d > 4 && internal_axes_leave_internal_space(s)) {
        internal_axes_failure(routine, setting);
        return false;
    }
    const int m = d - 1;
    rational_matrix p(m, m);
    for (int j = 1; j <= m; ++j)
        for (int i = 1; i <= m; ++i) p(i, j) = s(i, j);
    const rational det = rational_determ(p);
    if (failed()) return false;
    if (rational_integer_lt(det, 0)) {
        set_failure(negative_determinant);
        return false;
    }
    s_inv = rational_inverse_matrix(s);
    if (failed()) return false;
    if (basis_det != nullptr) *basis_det = det;
    if (p_inv != nullptr) {
        *p_inv = rational_inverse_matrix(p);
        if (failed()) return false;
    }
    return true;
}

// The centrings of a group record: the first num_centrings columns of its table (a table left
// from an earlier setting may hold more than the count).
rational_matrix centrings_of(const spg_type& g) {
    const int m = g.d - 1;
    const int nc = std::max(g.num_centrings, 0);
    if (nc == 0) return rational_matrix(m, 0);
    if (g.centrings.rows() == m && g.centrings.cols() == nc) return g.centrings;
    rational_matrix c(m, nc);
    for (int k = 1; k <= nc && k <= g.centrings.cols(); ++k)
        for (int r = 1; r <= m && r <= g.centrings.rows(); ++r) c(r, k) = g.centrings(r, k);
    return c;
}

// Whether every new basis vector (column j of the basis block of S) is a lattice translation of
// a group whose centrings are given: an integral vector, or a centring plus an integral vector.
// A basis vector outside the lattice would make the new cell count as a translation what is no
// operator of the group, and the group in the new setting would be another group.
bool axes_are_lattice_translations(const rational_matrix& s, const rational_matrix& centrings) {
    const int m = s.rows() - 1;
    for (int j = 1; j <= m; ++j)
        if (!is_lattice_vec_rat(s.column_span(j).first(static_cast<std::size_t>(m)), centrings)) return false;
    return true;
}

std::string axes_failure(std::string_view routine, std::string_view setting, std::string_view whose) {
    std::string text(routine);
    text += ": the axes of the setting ";
    text += detail::rtrim(setting);
    text += " are not all lattice translations of ";
    text += whose;
    return text;
}

// S^-1 . M . S with the translation brought into [0,1).
void transform(const rational_matrix& s_inv, const rational_matrix& mat, const rational_matrix& s,
               rational_matrix& work, rational_matrix& out) {
    rational_matmul_matmat(s_inv, mat, work);
    rational_matmul_matmat(work, s, out);
    const int d = out.rows();
    for (int r = 1; r < d; ++r) out(r, d) = rational_modulo_lat(out(r, d));
}

bool linear_part_integral(const rational_matrix& a) {
    const int m = a.rows() - 1;
    for (int j = 1; j <= m; ++j)
        for (int i = 1; i <= m; ++i)
            if (!is_integer_rational_scalar(a(i, j))) return false;
    return true;
}

// Rotation block equal to s times the identity (s = 1 or -1).
bool linear_part_is(const rational_matrix& a, int s) {
    const int m = a.rows() - 1;
    for (int j = 1; j <= m; ++j)
        for (int i = 1; i <= m; ++i) {
            const rational& x = a(i, j);
            const std::int64_t want = i == j ? s : 0;
            if (x.numerator != want * x.denominator) return false;
        }
    return true;
}

// Hash of the linear part and time inversion, equal for equal values however stored.
std::uint64_t class_hash(const symm_oper_type& op, int m) {
    std::uint64_t h = static_cast<std::uint64_t>(op.time_inv + 2);
    for (int j = 1; j <= m; ++j)
        for (int i = 1; i <= m; ++i) h = detail::hash_mix_value(h, op.mat(i, j));
    return h;
}

// Hash of a vector, equal for equal values however stored.
std::uint64_t vector_hash(const rational_vector& v) {
    std::uint64_t h = 0;
    for (const rational& x : v) h = detail::hash_mix_value(h, x);
    return h;
}

// The decimal digits of a count too large for any integer of the library.
std::string count_text(unsigned __int128 n) {
    char digits[40];
    int k = 0;
    do {
        digits[k++] = static_cast<char>('0' + static_cast<int>(n % 10));
        n /= 10;
    } while (n != 0);
    std::string s;
    while (k > 0) s += digits[--k];
    return s;
}

void capacity_failure(unsigned __int128 n, int capacity) {
    set_failure("Change_Setting_SpaceG@SPACEG: the group in the new setting has " + count_text(n) +
                " operators: a group has fewer operators than the capacity (" + std::to_string(capacity) + ")");
}

bool same_class(const symm_oper_type& a, const symm_oper_type& b, int m) {
    if (a.time_inv != b.time_inv) return false;
    for (int j = 1; j <= m; ++j)
        for (int i = 1; i <= m; ++i)
            if (!rational_eq(a.mat(i, j), b.mat(i, j))) return false;
    return true;
}

// "[ 1/4 1/4 0 ]": each coordinate followed by one blank, then "]".
std::string coordinates_text(const rational_vector& v) {
    std::string s = "[ ";
    for (std::size_t k = 0; k < v.size(); ++k) {
        s += detail::rtrim(rational_string(v[k]));
        s += ' ';
    }
    return s + "]";
}

bool positive_norm(const rational_vector& v) {
    for (const rational& x : v)
        if (x.numerator != 0) return true;
    return false;
}

}  // namespace

void change_setting_spaceg(std::string_view setting, spg_type& g, std::optional<std::string_view> strcode) {
    change_setting_options options;
    if (strcode) options.strcode = std::string(*strcode);
    change_setting_spaceg(setting, g, options);
}

void change_setting_spaceg(std::string_view setting, spg_type& g, const change_setting_options& options) {
    const int d = g.d;
    const int m = d - 1;
    if (d < 3 || g.multip < 1 || static_cast<int>(g.op.size()) < g.multip) {
        clear_error();
        set_failure("Change_Setting_SpaceG@SPACEG: the group holds no complete list of operators");
        return;
    }
    for (int i = 0; i < g.multip; ++i) {
        const rational_matrix& a = g.op[static_cast<std::size_t>(i)].mat;
        if (a.rows() != d || a.cols() != d) {
            clear_error();
            set_failure("Change_Setting_SpaceG@SPACEG: the operators of the group are not all of its dimension");
            return;
        }
    }
    const int old_nc = std::max(g.num_centrings, 0);
    if (old_nc > 0 && (g.centrings.rows() != m || g.centrings.cols() < old_nc)) {
        clear_error();
        set_failure("Change_Setting_SpaceG@SPACEG: the group does not hold its centring translations");
        return;
    }

    // The setting, its inverse, the inverse of its basis and its determinant.
    rational_matrix s, s_inv, p_inv;
    rational basis_det;
    if (!read_setting("Change_Setting_SpaceG@SPACEG", setting, d, s, s_inv, &p_inv, &basis_det)) return;
    if (!axes_are_lattice_translations(s, centrings_of(g))) {
        set_failure(axes_failure("Change_Setting_SpaceG@SPACEG", setting, "the group"));
        return;
    }

    // One operator per class of equal linear part and time inversion, in list order; a grey
    // group's time-reversed half is rebuilt at the end instead.
    const bool grey = g.mag_type == 2;
    std::vector<int> reps;
    std::vector<std::uint64_t> rep_hash;
    for (int i = 0; i < g.multip; ++i) {
        const symm_oper_type& op = g.op[static_cast<std::size_t>(i)];
        if (grey && op.time_inv < 0) continue;
        const std::uint64_t h = class_hash(op, m);
        bool seen = false;
        for (std::size_t k = 0; k < reps.size() && !seen; ++k)
            seen = rep_hash[k] == h && same_class(g.op[static_cast<std::size_t>(reps[k])], op, m);
        if (!seen) {
            reps.push_back(i);
            rep_hash.push_back(h);
        }
    }
    const long long nrep = static_cast<long long>(reps.size());
    if (nrep * (old_nc + 1) * (grey ? 2 : 1) != g.multip) {
        set_failure("Change_Setting_SpaceG@SPACEG: the list of operators does not agree with the centrings of the group");
        return;
    }
    const long long block = nrep;
    const long long per_point = block * (grey ? 2 : 1);  // operators per lattice point of the new cell
    // The constructor's rule: a group has fewer operators than the capacity.
    const int capacity = detail::constructor_capacity();

    // The number of operators in the new setting is known before its centrings are: with its axes
    // lattice translations, the new cell holds |det P| times as many lattice points as the old one
    // (P the new basis). A group of the capacity or more is refused with that number, before any
    // closure; every other one has fewer lattice points than the capacity to close.
    {
        using u128 = unsigned __int128;
        const u128 num = static_cast<u128>(basis_det.numerator < 0 ? -static_cast<__int128>(basis_det.numerator)
                                                                   : static_cast<__int128>(basis_det.numerator));
        const u128 den = static_cast<u128>(basis_det.denominator);
        const u128 scaled = num * static_cast<u128>(old_nc + 1);
        if (den != 0 && scaled % den == 0) {
            const u128 operators = scaled / den * static_cast<u128>(per_point);
            if (operators >= static_cast<u128>(capacity)) {
                capacity_failure(operators, capacity);
                return;
            }
        }
    }

    // Candidate translations of the new cell: the old centrings and the old unit translations
    // in the new basis, each brought into [0,1), without the null vector and repetitions (found
    // through their hashes: a group may have thousands of centrings).
    std::vector<rational_vector> candidates;
    candidates.reserve(static_cast<std::size_t>(old_nc + m));
    std::unordered_multimap<std::uint64_t, std::size_t> candidate_at;
    candidate_at.reserve(static_cast<std::size_t>(old_nc + m));
    auto consider = [&](rational_vector v) {
        for (rational& x : v) x = rational_modulo_lat(x);
        if (rational_is_nullvector(v)) return;
        const std::uint64_t h = vector_hash(v);
        const auto [first, last] = candidate_at.equal_range(h);
        for (auto it = first; it != last; ++it)
            if (rational_equal_vector(candidates[it->second], v)) return;
        candidate_at.emplace(h, candidates.size());
        candidates.push_back(std::move(v));
    };
    for (int i = 1; i <= old_nc; ++i) consider(rational_matmul_matvec(p_inv, g.centrings.column_span(i)));
    for (int j = 1; j <= m; ++j) consider(p_inv.column(j));
    if (failed()) return;

    // The centrings of the new cell: the lattice those candidates generate, closed as the
    // constructor closes the group of those translations, within its capacity.
    int nc = 0;
    rational_matrix new_centrings;
    if (!candidates.empty() && !detail::lattice_centrings(candidates, m, new_centrings, nc)) return;

    // Already known for a record whose centrings are those of its lattice.
    const long long new_multip = block * (nc + 1) * (grey ? 2 : 1);
    if (new_multip >= capacity) {
        capacity_failure(static_cast<unsigned __int128>(new_multip), capacity);
        return;
    }

    // Block 0: the class representatives in the new setting.
    std::vector<symm_oper_type> ops(static_cast<std::size_t>(new_multip));
    rational_matrix work;
    for (long long i = 0; i < block; ++i) {
        const symm_oper_type& old_op = g.op[static_cast<std::size_t>(reps[static_cast<std::size_t>(i)])];
        symm_oper_type& op = ops[static_cast<std::size_t>(i)];
        transform(s_inv, old_op.mat, s, work, op.mat);
        if (failed()) return;
        if (!linear_part_integral(op.mat)) {
            set_failure("Change_Setting_SpaceG@SPACEG: the operator " + std::to_string(reps[static_cast<std::size_t>(i)] + 1) +
                        " of the group has a non-integral rotation part in the new setting: the setting does not suit the group");
            return;
        }
        op.time_inv = old_op.time_inv;
        op.det = old_op.det;
    }
    // One block per centring of the new cell.
    for (int k = 1; k <= nc; ++k) {
        for (long long i = 0; i < block; ++i) {
            symm_oper_type& op = ops[static_cast<std::size_t>(k * block + i)];
            const symm_oper_type& base = ops[static_cast<std::size_t>(i)];
            op = base;
            for (int r = 1; r <= m; ++r) op.mat(r, d) = rational_modulo_lat(base.mat(r, d) + new_centrings(r, k));
        }
    }
    // The time-reversed copy of everything for a grey group.
    const long long unprimed = block * (nc + 1);
    if (grey) {
        for (long long i = 0; i < unprimed; ++i) {
            ops[static_cast<std::size_t>(unprimed + i)] = ops[static_cast<std::size_t>(i)];
            ops[static_cast<std::size_t>(unprimed + i)].time_inv = -ops[static_cast<std::size_t>(i)].time_inv;
        }
    }
    if (failed()) return;

    const std::string notation = notation_of(options.strcode);
    std::vector<std::string> symbols(ops.size());
    for (std::size_t i = 0; i < ops.size(); ++i) {
        symbols[i] = get_symb_from_rational_mat(ops[i].mat, notation, ops[i].time_inv);
        if (failed()) return;
    }
    std::string to_standard = get_symb_from_rational_mat(s_inv, "abc");
    if (failed()) return;

    // Generators: in the canonical order the operators 2..numops of the reduced set, the
    // inversion of a centrosymmetric group, the pure centring translations, 1' for a grey group
    // and the anti-translation that heads the time-reversed half of a group with anti-translations
    // (its class representatives are those of the half without time inversion, then their
    // products with that anti-translation); for any other list every class representative but
    // the identity, the centrings and 1'.
    std::vector<long long> generators;
    const bool anti = g.mag_type == 4;
    const long long half_block =
        (g.centred >= 0 && g.centred <= 2) ? static_cast<long long>(cent[static_cast<std::size_t>(g.centred)]) * g.numops : 0;
    bool canonical = g.numops >= 1 && half_block > 0 && block == (anti ? 2 : 1) * half_block;
    if (canonical && anti) {
        for (long long i = 0; i < block && canonical; ++i)
            canonical = ops[static_cast<std::size_t>(i)].time_inv == (i < half_block ? 1 : -1);
        const symm_oper_type& a = ops[static_cast<std::size_t>(std::min(half_block, block - 1))];
        canonical = canonical && linear_part_is(a.mat, 1);
    }
    if (canonical) {
        for (long long i = 1; i < g.numops; ++i) generators.push_back(i);
        if (g.centred != 1) generators.push_back(g.numops);
    } else {
        for (long long i = 1; i < block; ++i) generators.push_back(i);
    }
    for (int k = 1; k <= nc; ++k) generators.push_back(k * block);
    if (grey) generators.push_back(unprimed);
    if (canonical && anti) generators.push_back(half_block);
    std::string generators_list;
    for (long long i : generators) {
        if (!generators_list.empty()) generators_list += ';';
        generators_list += symbols[static_cast<std::size_t>(i)];
    }
    if (generators_list.empty()) generators_list = " ";

    // Inversion centre: the first operator -1.
    int centred = 1;
    rational_vector centre_coord(static_cast<std::size_t>(m));
    std::string centre_text = g.centre_of_symmetry;
    for (const symm_oper_type& op : ops) {
        if (op.time_inv != 1 || !linear_part_is(op.mat, -1)) continue;
        for (int r = 1; r <= m; ++r) centre_coord(r) = rational_multiply(make_rational(1, 2), op.mat(r, d));
        if (positive_norm(centre_coord)) {
            centred = 0;
            centre_text = "Centrosymmetric with centre at: " + coordinates_text(centre_coord);
        } else {
            centred = 2;
            centre_coord.assign_zero(static_cast<std::size_t>(m));
            centre_text = "Centrosymmetric with centre at origin";
        }
        break;
    }
    // The operator -1': its text describes a group without inversion centre.
    int anti_centred = 1;
    rational_vector anti_centre_coord(static_cast<std::size_t>(m));
    for (const symm_oper_type& op : ops) {
        if (op.time_inv != -1 || !linear_part_is(op.mat, -1)) continue;
        for (int r = 1; r <= m; ++r) anti_centre_coord(r) = rational_multiply(make_rational(1, 2), op.mat(r, d));
        if (positive_norm(anti_centre_coord)) {
            anti_centred = 0;
            if (centred == 1)
                centre_text = "Non-centrosymmetric, Anti-centric with -1' @ : " + coordinates_text(anti_centre_coord);
        } else {
            anti_centred = 2;
            anti_centre_coord.assign_zero(static_cast<std::size_t>(m));
            if (centred == 1) centre_text = "Non-centrosymmetric, Anti-centric with -1' @ origin";
        }
        break;
    }
    if (failed()) return;

    // Anti-translations: the pure translations with time inversion of the new list.
    const long long anti_count = static_cast<long long>(nc + 1) * std::max(g.num_anti_translations, 0);
    int num_anti = 0;
    rational_matrix anti_translations;
    if (anti_count > 0 && !grey) {
        std::vector<std::size_t> found;
        for (std::size_t i = 0; i < ops.size(); ++i)
            if (ops[i].time_inv == -1 && linear_part_is(ops[i].mat, 1)) found.push_back(i);
        num_anti = static_cast<int>(found.size());
        anti_translations.assign_zero(m, num_anti);
        for (int c = 1; c <= num_anti; ++c) {
            const rational_matrix& a = ops[found[static_cast<std::size_t>(c - 1)]].mat;
            for (int r = 1; r <= m; ++r) anti_translations(r, c) = a(r, d);
        }
    }

    // Commit: nothing below can fail.
    set_identity_matrix(d);
    g.multip = static_cast<int>(new_multip);
    g.op = std::move(ops);
    g.symb_op = std::move(symbols);
    g.inv = std::vector<int>(static_cast<std::size_t>(new_multip), 0);
    g.num_centrings = nc;
    if (nc > 0) g.centrings = std::move(new_centrings);
    g.num_anti_translations = num_anti;
    if (anti_count > 0) g.anti_translations = std::move(anti_translations);
    g.centred = centred;
    g.centre_coord = std::move(centre_coord);
    g.anti_centred = anti_centred;
    g.anti_centre_coord = std::move(anti_centre_coord);
    g.centre_of_symmetry = std::move(centre_text);
    g.setting_text = std::string(detail::rtrim(setting));
    g.to_standard_ssg = to_standard;
    if (options.write_standard_texts) {
        g.from_standard = g.setting_text;
        g.to_standard = std::move(to_standard);
    }
    g.generators_list = std::move(generators_list);
}

void change_setting_generators(std::string_view setting, int ngen, std::vector<std::string>& gen,
                               std::optional<std::string_view> strcode) {
    clear_error();
    if (gen.empty()) {
        set_failure("Change_Setting_Generators@SPACEG: the list of generators is empty");
        return;
    }
    const int d = get_dimension_symmop(gen[0]);
    if (!detail::symbol_order_fits(gen[0], d)) return;
    if (d < 3) {
        set_failure("Change_Setting_Generators@SPACEG: the first generator is not an operator symbol: " +
                    std::string(detail::rtrim(gen[0])));
        return;
    }
    rational_matrix s, s_inv;
    if (!read_setting("Change_Setting_Generators@SPACEG", setting, d, s, s_inv)) return;
    const std::string notation = notation_of(strcode);
    const int n = std::min<int>(std::max(ngen, 0), static_cast<int>(gen.size()));
    std::vector<std::string> out(static_cast<std::size_t>(n));
    rational_matrix work, mat;
    for (int i = 0; i < n; ++i) {
        const symm_oper_type op = get_op_from_symb(gen[static_cast<std::size_t>(i)]);
        if (failed()) return;
        if (op.mat.rows() != d || op.mat.cols() != d) {
            set_failure("Change_Setting_Generators@SPACEG: the generator " + std::to_string(i + 1) + " (" +
                        std::string(detail::rtrim(gen[static_cast<std::size_t>(i)])) +
                        ") has another dimension than the first one");
            return;
        }
        transform(s_inv, op.mat, s, work, mat);
        if (failed()) return;
        out[static_cast<std::size_t>(i)] = get_symb_from_rational_mat(mat, notation, op.time_inv);
        if (failed()) return;
    }
    // The lattice of the generators' group, from their closure; a list that closes to no group
    // (beyond the operator capacity, or no finite group modulo the lattice) is moved untested.
    if (n > 0) {
        const std::vector<std::string> moved(gen.begin(), gen.begin() + n);
        spg_type closure;
        spaceg_constructor_genv(moved, closure);
        if (failed()) {
            clear_error();
        } else if (!axes_are_lattice_translations(s, centrings_of(closure))) {
            set_failure(axes_failure("Change_Setting_Generators@SPACEG", setting, "the group of the generators"));
            return;
        }
    }
    for (int i = 0; i < n; ++i) gen[static_cast<std::size_t>(i)] = std::move(out[static_cast<std::size_t>(i)]);
}

bool detail::refuse_internal_axes_off_internal_space(std::string_view setting) {
    // The order of the setting's own matrix: its axes, the items before ";", and the origin.
    const std::string_view axes = setting.substr(0, std::min(setting.find(';'), setting.size()));
    const int d = static_cast<int>(std::count(axes.begin(), axes.end(), ',')) + 2;
    if (d <= 4 || d > 10) return false;
    rational_matrix s(d, d);
    detail::read_setting_symbol(setting, s);
    if (failed()) {
        clear_error();  // left to the change of setting, which names it
        return false;
    }
    if (!internal_axes_leave_internal_space(s)) return false;
    internal_axes_failure("Change_Setting_SpaceG@SPACEG", setting);
    return true;
}

}  // namespace zyml
