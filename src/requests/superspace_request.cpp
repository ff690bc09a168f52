// A superspace group record from an entry of the superspace group database, with the
// per-operator blocks of the record.
#include <algorithm>

#include <zymbrel/analysis/point_symmetry.hpp>
#include <zymbrel/databases/superspace_database.hpp>
#include <zymbrel/foundation/format.hpp>
#include <zymbrel/foundation/globaldeps.hpp>
#include <zymbrel/groups/operators.hpp>
#include <zymbrel/groups/symbols.hpp>
#include <zymbrel/rational/rational.hpp>

#include <internal/foundation/int_item.hpp>
#include <internal/foundation/trim.hpp>
#include <internal/groups/group_text.hpp>

#include "database_request_frame.hpp"
#include "internal_axes.hpp"
#include "request_failure.hpp"

namespace zyml::detail {

namespace {

using detail::failed;

// The setting text of the standard setting for m modulation vectors; blank for another m.
const char* standard_ssg_setting(int m) {
    switch (m) {
        case 1: return "a,b,c,d;0,0,0,0";
        case 2: return "a,b,c,d,e;0,0,0,0,0";
        case 3: return "a,b,c,d,e,f;0,0,0,0,0,0";
        default: return nullptr;
    }
}

// The linear part of an augmented d x d matrix equal to minus the identity.
bool is_inversion(const rational_matrix& a) {
    const int m = a.rows() - 1;
    for (int j = 1; j <= m; ++j)
        for (int i = 1; i <= m; ++i) {
            const rational& x = a(i, j);
            if (x.numerator != (i == j ? -1 : 0) * x.denominator) return false;
        }
    return true;
}

void inconsistent_group(int n, std::string_view what) {
    set_failure("Set_SpaceGroup_DBase@GSPACEGROUPS: the superspace group " + fmt_i(n, 0) + " of the database is inconsistent: " +
                std::string(what));
}

void allocate_blocks(superspacegroup_type& g, int m, int multip) {
    g.rot.allocate(3, 3, multip, 0);
    g.m_block.allocate(m, 3, multip, 0);
    g.eps_block.allocate(m, m, multip, 0);
    g.ext_trans.allocate(3, multip, 0.0f);
    g.int_trans.allocate(m, multip, 0.0f);
}

// Fills the blocks of operator k (1-based) from its matrix.
void fill_blocks(superspacegroup_type& g, int k) {
    const int d = g.d;
    const int m = d - 4;
    const rational_matrix& a = g.op[static_cast<std::size_t>(k - 1)].mat;
    for (int i = 1; i <= 3; ++i) {
        for (int j = 1; j <= 3; ++j) g.rot(i, j, k) = assign_int_rational(a(i, j));
        g.ext_trans(i, k) = assign_real_rational_cp(a(i, d));
    }
    for (int i = 1; i <= m; ++i) {
        g.int_trans(i, k) = assign_real_rational_cp(a(3 + i, d));
        for (int j = 1; j <= 3; ++j) g.m_block(i, j, k) = assign_int_rational(a(3 + i, j));
        for (int j = 1; j <= m; ++j) g.eps_block(i, j, k) = assign_int_rational(a(3 + i, 3 + j));
    }
}

}  // namespace

void superspace_dbase_group(const dbase_request& q, superspacegroup_type& g) {
    // A number beyond the integer range is out of the range of the group numbers, as the reader
    // says of the numbers it reads.
    if (std::int64_t whole = 0; is_whole_number_text(q.entry) && !read_whole_int(q.entry, whole)) {
        set_failure("Superspace database: the group number is " + std::string(trim(q.entry)) + ", outside 1.." +
                    fmt_i(ssg_max_groups, 0));
        return;
    }
    // A setting that no superspace group allows, a text that is no setting or one with a blank
    // that would join two numbers is refused whatever the database holds, before it is read.
    if (q.has_setting &&
        (detail::refuse_operator_as_setting(q.setting, std::nullopt) ||
         detail::refuse_internal_axes_off_internal_space(q.setting)))
        return;
    // The request reads the database that its own read published, to its end; without keepdb it
    // unpublishes that one (not one that another thread published since).
    int n = 0;
    const superspace_dbase_pin pin(load_single_ssg(q.entry, n, q.database_path));
    if (failed()) return;
    const at_scope_end release([&] {
        if (!q.keepdb) release_ssg_dbase(pin.get());
    });

    const int c = igroup_class(n);
    const int m = iclass_nmod(c);
    const int d = m + 4;
    const int listed = igroup_nops(n);
    // A class without a centring table has no centrings: never a negative count.
    const int cells = std::max(iclass_ncentering(c), 1);
    if (listed < 1) {
        inconsistent_group(n, "it lists no operator");
        return;
    }
    if (ssg_group(n).dim != d) {
        inconsistent_group(n, "its operators are of order " + fmt_i(ssg_group(n).dim, 0) + ", those of its class of order " +
                                  fmt_i(d, 0));
        return;
    }
    const int multip = cells * listed;
    allocate_spacegroup(d, multip, g);

    // Texts and numbers straight from the entry.
    g.standard_setting = true;
    g.transform_from_parent = std::string("a,b,c;0,0,0");
    if (const char* s = standard_ssg_setting(m)) g.to_standard_ssg = s;
    g.magnetic = false;
    g.centre_of_symmetry = std::string("Acentric");
    g.parent_number = igroup_spacegroup(n);
    g.num_centrings = cells - 1;
    g.crystal_system = std::string(" ");
    g.pg_symbol = std::string(" ");
    g.mag_pg_symbol = std::string(" ");
    g.laue_symbol = std::string(" ");
    g.generators_list = std::string(" ");
    g.setting_text = std::string(" ");
    g.init_label = std::string(q.str);
    g.anti_centred = 1;
    g.spg_symbol = std::string(group_label(n));
    g.mag_type = 1;
    g.num_anti_translations = 0;
    g.centred = 1;
    g.spg_number = n;
    g.numops = listed;

    g.ssg_symbol = std::string(group_label(n));
    g.bravais_class = std::string(class_label(c));
    g.parent_spg = g.ssg_symbol.substr(0, std::min(g.ssg_symbol.find('('), g.ssg_symbol.size()));
    g.bravais_number = c;
    g.ssg_label = std::string(group_nlabel(n));
    g.lattice_type = g.ssg_symbol.empty() ? std::string("P") : g.ssg_symbol.substr(0, 1);
    if (g.lattice_type == "P" && g.num_centrings > 0) g.lattice_type = std::string("X");
    g.num_mod_vectors = m;
    g.mod_vectors.allocate(3, m, 0.0f);
    g.max_sintl.assign(static_cast<std::size_t>(m), 0.0f);
    allocate_blocks(g, m, multip);

    // Centring translations: columns 2 onwards of the class's table (the first is the null one).
    if (g.num_centrings > 0) {
        g.centrings.assign_zero(d - 1, g.num_centrings);
        for (int j = 1; j <= g.num_centrings; ++j) {
            const int denom = iclass_centering(c, d, j + 1);
            if (denom == 0) {
                inconsistent_group(n, "a centring translation of its class has the denominator 0");
                return;
            }
            for (int i = 1; i < d; ++i) g.centrings(i, j) = rational_simplify(make_rational_int(iclass_centering(c, i, j + 1), denom));
        }
    }

    // The listed operators.
    for (int k = 1; k <= listed; ++k) {
        const int denom = igroup_ops(n, k, d, d);
        if (denom == 0) {
            inconsistent_group(n, "an operator has the denominator 0");
            return;
        }
        symm_oper_type& op = g.op[static_cast<std::size_t>(k - 1)];
        for (int j = 1; j <= d; ++j)
            for (int i = 1; i <= d; ++i) op.mat(i, j) = rational_simplify(make_rational_int(igroup_ops(n, k, i, j), denom));
        // The determinant of the rotation of physical space, as the magnetic groups record it.
        rational_matrix r(3, 3);
        for (int j = 1; j <= 3; ++j)
            for (int i = 1; i <= 3; ++i) r(i, j) = op.mat(i, j);
        op.det = assign_int_rational(rational_determ(r));
        g.symb_op[static_cast<std::size_t>(k - 1)] = get_symb_from_rational_mat(op.mat, q.xyz_typ);
    }
    if (failed()) return;

    // Inversion centre: the first listed operator with the linear part -1.
    for (int k = 1; k <= listed; ++k) {
        const rational_matrix& a = g.op[static_cast<std::size_t>(k - 1)].mat;
        if (!is_inversion(a)) continue;
        bool at_origin = true;
        for (int i = 1; i < d; ++i) at_origin = at_origin && a(i, d).numerator == 0;
        if (at_origin) {
            g.centred = 2;
            g.centre_coord.assign_zero(static_cast<std::size_t>(d - 1));
            g.centre_of_symmetry = std::string("Centrosymmetric with centre at origin");
        } else {
            g.centred = 0;
            g.centre_coord.assign_zero(static_cast<std::size_t>(d - 1));
            std::string text = "Centrosymmetric with centre at : [ ";
            for (int i = 1; i < d; ++i) {
                g.centre_coord(i) = rational_integer_divide(a(i, d), 2);
                text += rtrim(rational_string(g.centre_coord(i)));
                text += ' ';
            }
            g.centre_of_symmetry = text + "]";
        }
        break;
    }

    // One copy of the listed operators per centring translation.
    int counter = listed;
    for (int j = 1; j <= g.num_centrings; ++j) {
        symm_oper_type t;
        allocate_op(d, t);
        for (int i = 1; i < d; ++i) t.mat(i, d) = g.centrings(i, j);
        for (int k = 1; k <= listed; ++k) g.op[static_cast<std::size_t>(counter++)] = multiply_symm_oper(g.op[static_cast<std::size_t>(k - 1)], t);
    }
    if (g.centred != 1) g.numops /= 2;

    // The group as listed, with its centred copies, before anything is read from it.
    if (const std::string fault = group_fault(g, q.xyz_typ, false); !fault.empty()) {
        refuse_entry(n, group_label(n), "ssg_datafile.txt", fault);
        return;
    }

    // Point group, Laue class and crystal system from the blocks of physical space of the
    // operators.
    if (!identify_point_symmetry(g)) {
        inconsistent_group(n, "its operators have no crystallographic point group");
        return;
    }

    if (q.has_setting) {
        if (!apply_dbase_setting(q, g, true)) return;
    } else if (const char* s = standard_ssg_setting(m)) {
        g.setting_text = s;
    }

    // The change of setting may have changed the number of operators.
    if (g.multip != multip) allocate_blocks(g, m, g.multip);
    for (int k = 1; k <= g.multip; ++k) {
        g.symb_op[static_cast<std::size_t>(k - 1)] = get_symb_from_rational_mat(g.op[static_cast<std::size_t>(k - 1)].mat, q.xyz_typ);
        fill_blocks(g, k);
    }
}

}  // namespace zyml::detail
