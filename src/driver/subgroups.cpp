// The program's own subgroup search over the reduced set, and its membership test: both run on
// the library's search core.
#include "kestrum.hpp"

#include <zymbrel/analysis/subgroups.hpp>

#include <internal/analysis/subgroup_search.hpp>

namespace zyml::kestrum {

void subgroups(const spg_type& spg, std::vector<spg_type>& subg, int& nsg, std::optional<int> subgroup_index,
               array2<char>* membership, bool print_lists) {
    analysis_detail::console_subgroups(spg, subg, nsg, subgroup_index, membership, print_lists);
}

bool is_in_group(std::string_view genstr, const spg_type& grp) { return zyml::is_in_group(genstr, grp); }

}  // namespace zyml::kestrum
