// The standard setting of a group's type: the change of setting that carries the standard group
// onto the group, and the names of the standard setting.
//
// A change of setting is the augmented matrix S (4 x 4): columns 1 to 3 the new basis vectors in
// the old basis, column 4 the new origin in old coordinates, as a setting symbol such as
// "a,-c,b;1/2,0,0" is read. The group G seen in the setting S is S^-1 . G . S.
#pragma once

#include <optional>

#include <zymbrel/groups/records.hpp>
#include <zymbrel/rational/rational.hpp>

namespace zyml {

// A change of setting S with S^-1 . reference . S = g: the same operators, time inversion
// included, with their translations modulo the lattice of g. Both groups three-dimensional
// (d = 4). The reference seen from g is tried on g's own axes first, then on the conventional
// cells of g's Laue class that the identification tries (its primitive basis, quasi-standard
// basis and their correction, with each candidate setting of the class), each with the origin
// shift that the congruences of the operators give; the first that gives the reference exactly
// is the answer, so the result is exact whenever there is one. Empty when none of these carries
// g onto the reference (another type, or a group of another setting that no candidate reaches).
// err_zyml is clear on return.
std::optional<rational_matrix> find_setting_from(const spg_type& reference, const spg_type& g);

// The group's own change of setting from the standard setting of its type, for a
// three-dimensional group: the one its from_standard holds (the identification's, or that of a
// change of setting already applied); when that is blank, the one that carries the standard group
// onto g (find_setting_from): for a group without time reversal the standard setting of its
// space-group number (the number's generator list of the tables), for a magnetic group the BNS
// setting of its Shubnikov group number (the magnetic Hall symbol of the Shubnikov table). Empty
// when the group has no such number (a group that no table and no identification named, a
// superspace group) or no change is found. err_zyml is clear on return.
std::optional<rational_matrix> get_setting_from_standard(const spg_type& g);

// Names the standard setting of the type of a three-dimensional group: spg_symbol the
// Hermann-Mauguin symbol of the default setting of its space-group number (the lattice letter
// followed by the rest in lower case, as a request by number prints it), hall_symbol that
// setting's Hall symbol; for a magnetic group the magnetic Hall symbol of its Shubnikov group in
// the BNS setting and, when time inversion enters its operators (magnetic type 2 to 4), the BNS
// symbol of that group as spg_symbol. A number that names no group (0, as left by a failed identification)
// leaves the symbol blank (" "). A superspace group is left as it is.
void name_standard_setting(spg_type& g);

}  // namespace zyml
