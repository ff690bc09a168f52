// The description of a group that its operators decide by themselves, and the numbers and names
// that only an identification or a table can give.
//
// A group record starts with the values of init_spacegroup (space-group and Shubnikov numbers 1,
// point group "1", Laue class "-1", crystal system "Triclinic", magnetic point group "1.1"). These
// are placeholders: a report must show the point symmetry of the group's own operators, and no
// number or name that nothing determined.
#pragma once

#include <zymbrel/groups/records.hpp>

namespace zyml {

// Writes pg_symbol, laue_symbol and crystal_system of grp from the rotation blocks of its
// operators, without any database: for a group of dimension d above 4 (a superspace group) from
// the blocks of physical space, rows and columns 1 to 3. Clears err_zyml first. A block that is
// no crystallographic rotation (such as the rows 2,1,0 1,1,0 0,0,1) is passed over: the fields describe the other operators, and no failure is set. When the
// operators do not decide a field (an inconsistent record), the three fields are left blank,
// err_zyml holds the failing step's message and false is returned.
bool identify_point_symmetry(spg_type& grp);

// Marks the space-group and Shubnikov numbers (0) and the magnetic point group (blank) of grp as
// not determined, for a record just built from operators whose numbers are still the placeholders
// of init_spacegroup. The report omits every blank symbol, and in the three-dimensional layout
// a space-group or Shubnikov number 0; the superspace layout prints its numbers whatever they are
// ("SuperSpace Group number: 0" for a group that no database entry numbered).
void clear_undetermined_numbers(spg_type& grp);

}  // namespace zyml
