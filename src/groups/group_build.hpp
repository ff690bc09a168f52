// The group build shared by the constructors and the group arithmetic of op_group.
#pragma once

#include <string>
#include <vector>

#include <zymbrel/groups/records.hpp>

namespace zyml::detail {

// Builds the record of the group of the generators given[1..] (given[0] the identity, all of one
// order; tinv their time inversions) as the constructors build it: closure, canonical order,
// operators and symbols; generators_list is stored as it is. Clears err_zyml first; on failure
// sets it and leaves grp as it was.
bool build_group_record(std::vector<rational_matrix>& given, std::vector<int>& tinv,
                        const std::string& generators_list, spg_type& grp);

// The capacity of every group the constructors build and of every generator list they check, the
// one clamp of maxnum_op that they all use: maxnum_op, 0 when it is negative (no room at all; a
// count compared with it never wraps). A closure that reaches it fails, so a group has fewer
// operators; a list whose different operators fill it together with the identity is refused. A
// capacity of 0 or 1 leaves room for no operator besides the identity: such a list is refused
// with its count, a closure with Max_Order.
int constructor_capacity();

// The centring translations of the lattice that the unit translations of dimension m and the
// given translations (each of m components) generate, as the group constructor lists the
// centrings of the group of the operators x+t1,y+t2,...: the same closure within the operator
// capacity (a lattice of maxnum_op points or more in the unit cell is refused with Max_Order, as
// that group is) and the same canonical order, without the texts and the records of the
// operators. Clears err_zyml first; on failure sets it (the closure's messages) and leaves
// centrings and num_centrings as they were.
bool lattice_centrings(const std::vector<rational_vector>& translations, int m, rational_matrix& centrings,
                       int& num_centrings);

}  // namespace zyml::detail
