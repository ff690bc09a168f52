// A group record from an entry of a group database: the common frame of the request and the
// magnetic branch.
#include <zymbrel/requests/database_request.hpp>

#include <algorithm>
#include <array>
#include <iostream>

#include <zymbrel/analysis/point_symmetry.hpp>
#include <zymbrel/databases/magnetic_database.hpp>
#include <zymbrel/foundation/format.hpp>
#include <zymbrel/foundation/globaldeps.hpp>
#include <zymbrel/foundation/strings.hpp>
#include <zymbrel/groups/operators.hpp>
#include <zymbrel/groups/report.hpp>
#include <zymbrel/groups/symbols.hpp>
#include <zymbrel/rational/rational.hpp>
#include <zymbrel/requests/change_setting.hpp>
#include <zymbrel/requests/symbol_conversions.hpp>
#include <zymbrel/tables/shubnikov.hpp>
#include <zymbrel/tables/spgr_symbols.hpp>

#include <internal/databases/position_time_inversion.hpp>
#include <internal/foundation/int_item.hpp>
#include <internal/foundation/trim.hpp>
#include <internal/groups/group_text.hpp>
#include <internal/groups/op_group.hpp>
#include <internal/tables/number_label.hpp>

#include "control_byte_refusal.hpp"
#include <internal/foundation/quoted_text.hpp>

#include "database_request_frame.hpp"
#include "request_failure.hpp"

namespace zyml {

namespace detail {

namespace {

constexpr const char* no_setting = "a,b,c;0,0,0";

using detail::failed;

std::string left_adjusted(std::string_view s) {
    const auto first = s.find_first_not_of(' ');
    return first == std::string_view::npos ? std::string() : std::string(s.substr(first));
}

bool rotation_is(const int_mat3& r, int s) {
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (r[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] != (i == j ? s : 0)) return false;
    return true;
}

// Rotation block of an augmented matrix equal to s times the identity (s = 1 or -1).
bool block_is(const rational_matrix& a, int s) {
    for (int j = 1; j <= 3; ++j)
        for (int i = 1; i <= 3; ++i) {
            const rational& x = a(i, j);
            if (x.numerator != (i == j ? s : 0) * x.denominator) return false;
        }
    return true;
}

bool translation_is_zero(const rational_matrix& a) {
    for (int i = 1; i <= 3; ++i)
        if (a(i, 4).numerator != 0) return false;
    return true;
}

// "[ 1/4 1/4 0 ]": each coordinate followed by one blank, then "]".
std::string bracketed(const rational_vector& v) {
    std::string s = "[ ";
    for (std::size_t k = 0; k < v.size(); ++k) {
        s += rtrim(rational_string(v[k]));
        s += ' ';
    }
    return s + "]";
}

// The parent group, from the caller's text "symbol number transformation".
void parent_from_text(std::string_view parent, spg_type& g) {
    std::string line = left_adjusted(parent);
    const std::size_t i = std::min(line.find(' '), line.size());
    g.parent_spg = std::string(rtrim(parent.substr(0, std::min(i, parent.size()))));
    line = left_adjusted(std::string_view(line).substr(i));
    const std::size_t j = std::min(line.find(' '), line.size());
    int number = 0;
    if (read_free_int(std::string_view(line).substr(0, j), number)) {
        g.parent_number = number;
        line = left_adjusted(std::string_view(line).substr(j));
        g.transform_from_parent = line.substr(0, std::min(line.find(' '), line.size()));
    } else {
        g.parent_number = 0;
        g.transform_from_parent = line.substr(0, j);
    }
}

// The parent group from the labels of entry n: the unprimed family symbol.
void parent_from_labels(int n, spg_type& g) {
    std::string symbol;
    g.parent_number = number_before_point(g.bns_label);
    if (g.mag_type == 4) {
        g.parent_number = number_before_point(g.og_label);
        symbol = g.og_symbol;
        if (symbol.size() > 1) symbol[1] = ' ';
        if (symbol.size() > 2) {
            const bool two = symbol[2] == '2';
            symbol[2] = ' ';
            if (two && symbol.size() > 3) symbol[3] = ' ';
        }
    } else {
        symbol = g.bns_symbol;
        if (g.mag_type == 2) symbol.resize(symbol.size() >= 2 ? symbol.size() - 2 : 0);
    }
    for (char& c : symbol)
        if (c == '\'') c = ' ';
    g.parent_spg = pack_string(symbol);
    (void)n;
}

// The entry's counts agree with each other: every Wyckoff multiplicity is its listed positions
// times the lattice's centrings plus one, the general position lists operators, and the lattice
// holds the three cell edges.
bool entry_consistent(int n) {
    const int vectors = lattice_bns_vectors_count(n);
    const int sites = wyckoff_site_count(n);
    if (vectors < 3 || sites < 1 || wyckoff_pos_count(n, 1) < 1) return false;
    const int nc = vectors - 3;
    for (int s = 1; s <= sites; ++s) {
        const int listed = wyckoff_pos_count(n, s);
        if (static_cast<int>(mag_wyckoff_positions(n, s).size()) != listed) return false;
        if (wyckoff_mult(n, s) != listed * (nc + 1)) return false;
    }
    for (const mag_lattice_vector_type& v : mag_lattice_vectors(n))
        if (v.denom == 0) return false;
    for (const mag_wyckoff_position_type& p : mag_wyckoff_positions(n, 1))
        if (p.fract_denom == 0) return false;
    return true;
}

void inconsistent_entry(int n, std::string_view what) {
    set_failure(" => The entry " + fmt_i(n, 0) + " (" + std::string(spacegroup_label_bns(n)) +
                ") of the magnetic database is inconsistent: " + std::string(what));
}

// A number outside the entries, written as the message shows it, with the range of the entries.
void illegal_number(std::string_view written) {
    set_failure(" => The number of the Shubnikov group: " + std::string(written) + " is illegal! The entries are numbered 1 to " +
                std::to_string(magnetic_group_count()));
}

// The entry number of the request, or 0 with the failure recorded.
int entry_number(std::string_view text) {
    int n = 0;
    if (read_free_int(text, n)) {
        if (n < 1 || n > magnetic_group_total || n > magnetic_group_count()) {
            // Right-aligned in four columns; a wider number as typed, never as the stars of a
            // full field.
            const std::string columns = fmt_i(n, 4);
            illegal_number(columns.find('*') == std::string::npos ? std::string_view(columns) : detail::trim(text));
            return 0;
        }
        return n;
    }
    // A number beyond the integer range is no label: it is out of range, written as typed.
    if (is_whole_number_text(text)) {
        illegal_number(detail::trim(text));
        return 0;
    }
    const std::string_view label = rtrim(text);
    const int count = magnetic_group_count();
    for (int k = 1; k <= count; ++k)
        if (spacegroup_label_bns(k) == label || spacegroup_label_og(k) == label || spacegroup_label_unified(k) == label)
            return k;
    set_failure(" => The BNS/UNI/OG symbol: " + std::string(label) + " is illegal! ");
    return 0;
}

// Why the operators op(1..n) cannot be taken into the exact integer form of the group code: no
// operator, operators that are not augmented matrices of one order, a zero denominator, or else
// numbers too large for it.
std::string unbuildable(const spg_type& g, int n) {
    const auto number = [](int k) { return fmt_i(k + 1, 0); };
    if (n < 1) return "it lists no operator";
    for (int k = 0; k < n; ++k) {
        const rational_matrix& a = g.op[static_cast<std::size_t>(k)].mat;
        if (a.rows() != a.cols() || a.rows() < 2)
            return "operator " + number(k) + " is a " + fmt_i(a.rows(), 0) + " x " + fmt_i(a.cols(), 0) +
                   " matrix, not an augmented one";
    }
    const int order = g.op[0].mat.rows();
    for (int k = 1; k < n; ++k)
        if (const int other = g.op[static_cast<std::size_t>(k)].mat.rows(); other != order)
            return "operators 1 and " + number(k) + " are of different orders, " + fmt_i(order, 0) + " and " + fmt_i(other, 0);
    for (int k = 0; k < n; ++k) {
        const rational_matrix& a = g.op[static_cast<std::size_t>(k)].mat;
        for (int i = 1; i <= order; ++i)
            for (int j = 1; j <= order; ++j)
                if (a(i, j).denominator == 0) return "operator " + number(k) + " has a zero denominator";
    }
    return "its operators hold numbers too large to be multiplied exactly";
}

}  // namespace

std::string group_fault(const spg_type& g, std::string_view xyz_typ, bool time_items) {
    const int n = std::min(g.multip, static_cast<int>(g.op.size()));
    const auto symbol = [&](const symm_oper_type& op) {
        return time_items ? get_symb_from_rational_mat(op.mat, xyz_typ, op.time_inv) : get_symb_from_rational_mat(op.mat, xyz_typ);
    };
    const auto number = [](int k) { return fmt_i(k + 1, 0); };
    op_group og;
    if (!og.assign(g.op, n)) return unbuildable(g, n);
    symm_oper_type e;
    allocate_op(g.d, e);
    const int id = og.find(e);
    if (id < 0) return "the identity is not in the list";
    // The products, on the integer form of the operators: a group's table comes from a few
    // generators, only a list that is no group takes every product on its own.
    const std::int32_t* table = og.table();
    for (int k = 0; k < n; ++k)
        if (og.inverse(k) < 0)
            return "operator " + number(k) + ", " + symbol(g.op[static_cast<std::size_t>(k)]) + ", has no inverse in the list";
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            if (table[static_cast<std::size_t>(i) * n + j] < 0)
                return "the product of operators " + number(i) + " and " + number(j) + ", " +
                       symbol(multiply_symm_oper(g.op[static_cast<std::size_t>(i)], g.op[static_cast<std::size_t>(j)])) +
                       ", is not in the list";
    // The identity times an operator finds the first one equal to it.
    for (int j = 0; j < n; ++j)
        if (const int first = table[static_cast<std::size_t>(id) * n + j]; first != j)
            return "operators " + number(first) + " and " + number(j) + " are the same, " +
                   symbol(g.op[static_cast<std::size_t>(j)]);
    return {};
}

void refuse_entry(int n, std::string_view label, std::string_view file, std::string_view fault) {
    set_failure("Set_SpaceGroup_DBase@GSPACEGROUPS: entry " + fmt_i(n, 0) + " (" + std::string(rtrim(label)) + ") of " +
                std::string(file) + " is no group: " + std::string(fault));
}

bool apply_dbase_setting(const dbase_request& q, spg_type& g, bool superspace) {
    std::string working = q.setting;
    change_setting_options options;
    if (q.trn_to) {
        if (superspace)
            g.to_standard_ssg = q.setting;
        else
            g.to_standard = q.setting;
        working = inverse_setting(q.setting, g.d);
        g.from_standard = working;
    } else if (!superspace) {
        // The setting from the standard, and its inverse as the way back.
        options.write_standard_texts = true;
    }
    g.setting_text = working;
    change_setting_spaceg(working, g, options);
    g.standard_setting = false;
    return !failed();
}

void magnetic_dbase_group(const dbase_request& q, spg_type& g) {
    // A text that is no setting, or one with a blank that would join two numbers, is refused
    // before the database is read.
    if (q.has_setting && detail::refuse_operator_as_setting(q.setting, 4)) return;
    // The file is read for every request; the request reads what it read, to its end.
    const magnetic_dbase_pin pin(load_magnetic_dbase(q.database_path));
    if (failed()) return;
    // Without keepdb the request unpublishes, when it ends, the database it read (when no other
    // thread has published another one since); its pin keeps it readable to the end.
    const at_scope_end release([&] {
        if (!q.keepdb) release_magnetic_dbase(pin.get());
    });

    const int n = entry_number(q.entry);
    if (n == 0) return;
    if (!entry_consistent(n)) {
        inconsistent_entry(n, "its Wyckoff multiplicities, positions and lattice vectors do not agree");
        return;
    }

    // Header.
    g.d = 4;
    g.spg_number = 0;
    g.shub_number = n;
    g.bns_label = std::string(nlabel_bns(n));
    g.og_label = std::string(nlabel_og(n));
    g.bns_symbol = std::string(spacegroup_label_bns(n));
    g.og_symbol = std::string(spacegroup_label_og(n));
    g.mag_type = magtype(n);
    g.init_label = std::string(q.str);
    g.mag_pg_symbol = get_magpg_from_bns(g.bns_symbol, g.mag_type);
    g.magnetic = true;

    if (q.parent)
        parent_from_text(*q.parent, g);
    else
        parent_from_labels(n, g);

    // Lattice letters: the centring letter of the BNS symbol, and for a type-4 group the letter of
    // its anti-translation after "_".
    g.standard_setting = true;
    const char first = g.bns_symbol.empty() ? 'P' : g.bns_symbol[0];
    const char second = g.mag_type == 4 && g.bns_symbol.size() > 2 ? g.bns_symbol[2] : first;
    g.mag_lattice_type = std::string{first, second};
    g.lattice_type = std::string(1, first);

    // Sizes and centrings.
    const int listed = wyckoff_pos_count(n, 1);
    g.numops = listed;
    int multip = wyckoff_mult(n, 1);
    g.num_centrings = lattice_bns_vectors_count(n) - 3;
    const int nc = g.num_centrings;
    if (nc > 0) {
        g.centrings.assign_zero(3, nc);
        for (int l = 4; l <= lattice_bns_vectors_count(n); ++l) {
            const mag_lattice_vector_type& v = lattice_bns_vector(n, l);
            for (int i = 1; i <= 3; ++i) g.centrings(i, l - 3) = make_rational(v.num[static_cast<std::size_t>(i - 1)], v.denom);
        }
    }
    if (g.mag_type == 2) multip *= 2;
    allocate_spacegroup(4, multip, g);
    g.anti_centred = 1;

    // The listed operators; the time inversion follows from how the moment turns. The identity
    // comes first wherever the file lists it, the others keep their order: the report, the inverse
    // index and the subgroup searches take the first operator for the identity. (Without one the
    // check below refuses the list.)
    int anti_count = 0;
    int anti_centre_op = 0;
    const auto positions = mag_wyckoff_positions(n, 1);
    int identity_at = 0;
    for (int k = 0; k < listed; ++k) {
        const mag_wyckoff_position_type& p = positions[static_cast<std::size_t>(k)];
        if (rotation_is(p.xyz, 1) && std::all_of(p.fract.begin(), p.fract.end(), [&](int t) { return t % p.fract_denom == 0; })) {
            identity_at = k;
            break;
        }
    }
    for (int k = 1; k <= listed; ++k) {
        const int from = k == 1 ? identity_at : k - 2 < identity_at ? k - 2 : k - 1;
        const mag_wyckoff_position_type& p = positions[static_cast<std::size_t>(from)];
        symm_oper_type& op = g.op[static_cast<std::size_t>(k - 1)];
        rational_matrix& mat = op.mat;
        for (int i = 1; i <= 3; ++i) {
            for (int j = 1; j <= 3; ++j)
                mat(i, j) = assign_rational_int(p.xyz[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(j - 1)]);
            mat(i, 4) = make_rational(p.fract[static_cast<std::size_t>(i - 1)], p.fract_denom);
        }
        const int_mat3& r = p.xyz;
        op.det = deter3_i(r);
        op.time_inv = detail::position_time_inversion(p);
        if (g.mag_type != 2 && op.time_inv == -1) {
            if (rotation_is(r, 1)) ++anti_count;
            if (rotation_is(r, -1)) {
                g.anti_centred = 0;
                anti_centre_op = k;
            }
        }
    }
    if (g.anti_centred == 0) {
        const rational_matrix& a = g.op[static_cast<std::size_t>(anti_centre_op - 1)].mat;
        for (int i = 1; i <= 3; ++i) g.anti_centre_coord(i) = rational_multiply(make_rational(1, 2), a(i, 4));
        if (rational_is_nullvector(g.anti_centre_coord)) g.anti_centred = 2;
    }
    g.num_anti_translations = anti_count * (nc + 1);

    // One copy of the listed operators per centring translation.
    for (int l = 1; l <= nc; ++l)
        for (int k = 1; k <= listed; ++k) {
            symm_oper_type& op = g.op[static_cast<std::size_t>(l * listed + k - 1)];
            op = g.op[static_cast<std::size_t>(k - 1)];
            for (int i = 1; i <= 3; ++i) op.mat(i, 4) = rational_modulo_lat(op.mat(i, 4) + g.centrings(i, l));
        }

    // Anti-translations: the pure translations with time inversion, in list order.
    g.anti_translations.assign_zero(3, g.num_anti_translations);
    if (g.mag_type != 2) {
        int column = 0;
        for (int k = 0; k < multip; ++k) {
            const symm_oper_type& op = g.op[static_cast<std::size_t>(k)];
            if (op.time_inv != -1 || !block_is(op.mat, 1)) continue;
            if (++column > g.num_anti_translations) break;
            for (int i = 1; i <= 3; ++i) g.anti_translations(i, column) = op.mat(i, 4);
        }
        if (column != g.num_anti_translations) {
            inconsistent_entry(n, "its anti-translations do not agree with its listed operators");
            return;
        }
    }

    // Inversion centre: the first -1 of the listed operators, at the origin if there is one. The
    // listed operators of a grey group all read as time-reversed here (their moments vanish) and
    // become the time-even half below, so there any -1 counts.
    g.centred = 1;
    g.centre_coord.assign_zero(3);
    int centre_op = 0;
    for (int k = 1; k <= listed; ++k) {
        const symm_oper_type& op = g.op[static_cast<std::size_t>(k - 1)];
        if ((op.time_inv != 1 && g.mag_type != 2) || !block_is(op.mat, -1)) continue;
        centre_op = k;
        g.centred = 0;
        if (translation_is_zero(op.mat)) {
            g.centred = 2;
            break;
        }
    }
    g.centre_of_symmetry = std::string("Non-Centrosymmetric");
    if (g.centred == 2) {
        g.centre_of_symmetry = std::string("Centrosymmetric with centre at origin");
    } else if (g.centred == 0) {
        const rational_matrix& a = g.op[static_cast<std::size_t>(centre_op - 1)].mat;
        for (int i = 1; i <= 3; ++i) g.centre_coord(i) = rational_multiply(make_rational(1, 2), a(i, 4));
        g.centre_of_symmetry = "Centrosymmetric (-1 not @the origin), centre at: " + bracketed(g.centre_coord);
    }
    if (g.centred != 1) {
        g.numops /= 2;
    } else if (g.anti_centred == 2) {
        g.centre_of_symmetry = std::string("Non-centrosymmetric, Anti-centric with -1' at origin ");
        g.anti_centre_coord.assign_zero(3);
    } else if (g.anti_centred == 0) {
        g.centre_of_symmetry = "Non-centrosymmetric, Anti-centric with -1' @ : " + bracketed(g.anti_centre_coord);
    }

    // A grey group: the listed operators without and the copies with time inversion.
    if (g.mag_type == 2) {
        const int h = multip / 2;
        for (int k = 0; k < h; ++k) {
            g.op[static_cast<std::size_t>(h + k)] = g.op[static_cast<std::size_t>(k)];
            g.op[static_cast<std::size_t>(k)].time_inv = -g.op[static_cast<std::size_t>(k)].time_inv;
        }
        const symm_oper_type& first_op = g.op[0];
        if (first_op.time_inv != 1 || !block_is(first_op.mat, 1) || !translation_is_zero(first_op.mat)) {
            inconsistent_entry(n, "the first operator of the grey group is not the identity without time inversion");
            return;
        }
    } else if (g.mag_type == 4) {
        g.anti_centred = 1;
    }

    // The group as listed, with its centred and time-reversed copies, before anything is read
    // from it.
    if (const std::string fault = group_fault(g, q.xyz_typ, true); !fault.empty()) {
        refuse_entry(n, spacegroup_label_bns(n), "magnetic_data.txt", fault);
        return;
    }

    // Point group, Laue class and crystal system from the operators of the entry.
    if (!identify_point_symmetry(g)) {
        inconsistent_entry(n, "its operators have no crystallographic point group");
        return;
    }

    // Names from the Shubnikov table.
    set_shubnikov_info();
    const int row = litvin2it_row(n);
    const shubnikov_info_type& info = shubnikov_info_row(row);
    g.hall_symbol = left_adjusted(rtrim(info.mhall));
    g.uni_symbol = left_adjusted(rtrim(info.uni_symb));
    if (rtrim(g.uni_symbol) != rtrim(spacegroup_label_unified(n)))
        std::cout << " Warning! two different values of UNI symbol: " << rtrim(g.uni_symbol) << "  <=>  "
                  << rtrim(spacegroup_label_unified(n)) << '\n';
    g.uni_number = fmt_i(row, 4) + "   ";

    if (q.has_setting) {
        if (!apply_dbase_setting(q, g, false)) return;
    } else {
        g.to_standard = no_setting;
        g.from_standard = no_setting;
        g.setting_text = no_setting;
    }

    for (int k = 0; k < g.multip; ++k) {
        const symm_oper_type& op = g.op[static_cast<std::size_t>(k)];
        g.symb_op[static_cast<std::size_t>(k)] = get_symb_from_rational_mat(op.mat, q.xyz_typ, op.time_inv);
    }
}

}  // namespace detail

void set_spacegroup_dbase(std::string_view str, std::string_view mode, std::unique_ptr<spg_type>& SpaceG,
                          std::optional<std::string_view> xyz_type, std::optional<std::string_view> setting, bool keepdb,
                          std::optional<std::string_view> parent, std::optional<std::string_view> database_path,
                          bool trn_to) {
    SpaceG.reset();
    clear_error();
    if (detail::refuse_control_byte(str, "Set_SpaceGroup_DBase@GSPACEGROUPS: ")) return;
    if (setting && detail::refuse_control_byte(*setting, "Set_SpaceGroup_DBase@GSPACEGROUPS: ")) return;
    // A tab is a blank, in the entry and in the setting.
    const std::string untabbed = detail::tabs_as_blanks(str);
    str = untabbed;
    std::string untabbed_setting;
    if (setting) {
        untabbed_setting = detail::tabs_as_blanks(*setting);
        setting = untabbed_setting;
    }
    if (detail::rtrim(str).empty()) {
        set_failure("Set_SpaceGroup_DBase@GSPACEGROUPS: Argument not valid to set Space Group!");
        return;
    }
    std::string data_typ = u_case(mode.substr(0, std::min<std::size_t>(5, mode.size())));
    const bool magnetic = data_typ == "SHUBN";
    if (!magnetic && data_typ != "SUPER") {
        set_failure("Set_SpaceGroup_DBase@GSPACEGROUPS: Unknown database mode: \"" + std::string(detail::rtrim(mode)) +
                    "\" (use SHUBN for magnetic or SUPER for superspace groups)");
        return;
    }
    if (magnetic)
        SpaceG = std::make_unique<spg_type>();
    else
        SpaceG = std::make_unique<superspacegroup_type>();
    init_spacegroup(*SpaceG);

    detail::dbase_request q;
    q.str = str;
    q.entry = std::string(str);
    if (setting && !detail::rtrim(*setting).empty()) {
        q.setting = std::string(detail::rtrim(*setting));
        q.has_setting = true;
    }
    if (const auto i = str.find("::"); i != std::string_view::npos) {
        q.entry = std::string(str.substr(0, i));
        q.setting = detail::left_adjusted(detail::rtrim(str.substr(i + 2)));
        q.has_setting = true;
    }
    // A number is typed alone: "1236 foo", "62,abc" or "3/m" would be read as their first number.
    int first_number = 0;
    std::int64_t whole = 0;
    if (read_free_int(q.entry, first_number) && !detail::read_whole_int(q.entry, whole)) {
        SpaceG.reset();
        set_failure("Set_SpaceGroup_DBase@GSPACEGROUPS: " + detail::quoted(detail::trim(q.entry)) +
                    " names no group: a database number is typed alone");
        return;
    }
    if (xyz_type) {
        std::string_view t = detail::rtrim(*xyz_type);
        q.xyz_typ = std::string(t.substr(0, std::min<std::size_t>(6, t.size())));
    }
    q.keepdb = keepdb;
    q.trn_to = trn_to;
    q.parent = parent;
    q.database_path = database_path;

    if (magnetic)
        detail::magnetic_dbase_group(q, *SpaceG);
    else
        detail::superspace_dbase_group(q, static_cast<superspacegroup_type&>(*SpaceG));
}

}  // namespace zyml
