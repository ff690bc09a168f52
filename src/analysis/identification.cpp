// The identification chain of a three-dimensional group: point group, Laue class, crystal
// system, the changes of basis to the conventional cell, its lattice letter and the match
// against the magnetic database; then the number of the family space group.
#include <zymbrel/analysis/identification.hpp>

#include <iostream>
#include <string>

#include <zymbrel/analysis/lattice.hpp>
#include <zymbrel/analysis/point_symmetry.hpp>
#include <zymbrel/analysis/standard_basis.hpp>
#include <zymbrel/databases/magnetic_database.hpp>
#include <zymbrel/foundation/globaldeps.hpp>

#include <internal/foundation/trim.hpp>
#include <internal/tables/number_label.hpp>

#include "identification_dbase.hpp"

namespace zyml {

namespace {

// The family number of a matched group: the number before the point of its BNS label, read in
// the label's first five characters after its leading blanks, which must hold the point.
int family_number(std::string_view label) {
    const std::string_view head = detail::ltrim(label).substr(0, 5);
    return head.find('.') == std::string_view::npos ? 0 : detail::number_before_point(head);
}

// The match of a group whose point group, Laue class and crystal system are known, against the
// database pinned by the caller.
void match_known_point_symmetry(spg_type& g, const std::optional<std::string>& database_path) {
    const rational_matrix p = get_p_matrix(g);
    if (err_zyml.error_code != 0) return;
    const rational_matrix mp = get_mp_matrix(g, p);
    if (err_zyml.error_code != 0) return;
    const rational_matrix mc = get_mc_matrix(g.laue_symbol, mp);
    if (err_zyml.error_code != 0) return;
    const rational_matrix m = matmul(mp, mc);
    if (err_zyml.error_code != 0) return;
    g.lattice_type = get_lattice_type_from_mat(m);
    if (err_zyml.error_code != 0) return;
    match_shubnikov_group(g, p, m, database_path);
    if (err_zyml.error_code != 0) std::cout << " => " << detail::rtrim(err_zyml.message) << '\n';
}

}  // namespace

void identify_shubnikov_group(spg_type& g, const std::optional<std::string>& database_path) {
    const magnetic_dbase_pin pin(detail::identification_dbase(database_path));
    if (!pin.get()) return;
    if (!identify_point_symmetry(g)) return;
    match_known_point_symmetry(g, database_path);
}

void identify_group(spg_type& g, std::optional<std::string> database_path) {
    clear_error();
    if (g.d < 4) {
        set_failure("Identify_Group@SPACEG: Group dimension < 4.");
        return;
    }
    // The point symmetry comes from the operators alone, whether or not the group can be named.
    if (!identify_point_symmetry(g)) return;
    if (g.d > 4) {
        set_failure("Identify_Group@SPACEG: Superspace groups not implemented yet");
        return;
    }
    // One database for the whole identification, whatever other threads load or release.
    const magnetic_dbase_pin pin(detail::identification_dbase(database_path));
    if (!pin.get()) return;
    match_known_point_symmetry(g, database_path);
    // The family number: after every successful match, and for a group that has none yet from an
    // earlier match; read only while the database names that group.
    const bool matched = err_zyml.error_code == 0;
    if ((matched || g.spg_number == 0) && g.shub_number >= 1 && g.shub_number <= magnetic_group_count())
        g.spg_number = family_number(nlabel_bns(g.shub_number));
}

}  // namespace zyml
