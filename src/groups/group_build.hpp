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

}  // namespace zyml::detail
