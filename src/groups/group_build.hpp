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

// The centring translations of the lattice that the unit translations of dimension m and the
// given translations (each of m components, none integral, no two equal modulo the unit
// translations) generate, in the order in which the group constructor lists the centrings of the
// group of the operators x+t1,y+t2,...: the same closure and canonical order, without the texts
// and the records of the operators. The lattice may have up to max_points points in the unit cell
// (the null vector among them), max_points itself included. Clears err_zyml first; on failure
// sets it (the closure's messages) and leaves centrings as it was.
bool lattice_of_translations(const std::vector<rational_vector>& translations, int m, int max_points,
                             rational_matrix& centrings, int& num_centrings);

}  // namespace zyml::detail
