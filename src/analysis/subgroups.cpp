// The two subgroup searches of the library and the membership test of a generator list.
#include <zymbrel/analysis/subgroups.hpp>

#include <algorithm>

#include <internal/foundation/trim.hpp>
#include <zymbrel/foundation/globaldeps.hpp>
#include <zymbrel/groups/generators.hpp>
#include <zymbrel/groups/symbols.hpp>

#include "exact_ops.hpp"
#include "subgroup_search.hpp"

namespace zyml {

namespace ad = analysis_detail;

namespace {

// Empties the places but keeps their count, which run_subgroup_search takes as its capacity. The
// parent handed to a search must not be an element of subg, since it would be erased here before
// it is read.
void reset_places(std::vector<spg_type>& subg) {
    for (auto& g : subg) g = spg_type{};
}

}  // namespace

void get_subgroups_gen(const spg_type& spg, std::vector<spg_type>& subg, int& nsg, array2<char>* membership,
                       bool print_lists) {
    reset_places(subg);
    if (ad::is_trivial_parent(spg)) {
        ad::trivial_result(spg, subg, nsg);
        return;
    }
    // generator_candidates relies on this check. Both failure returns leave nsg as the caller
    // passed it, with the places already reset.
    if (detail::trim(spg.generators_list).empty()) {
        set_failure("Get_Subgroups@SPACEG: A list of generators of the parent group is needed!");
        return;
    }
    ad::subgroup_candidates c;
    if (!ad::generator_candidates(spg, c)) return;
    ad::run_subgroup_search(spg, c, ad::generators_search_style(), std::nullopt, subg, nsg, membership, print_lists);
}

void get_subgroups_full(const spg_type& spg, std::vector<spg_type>& subg, int& nsg, std::optional<int> subgroup_index,
                        array2<char>* membership, bool print_lists) {
    reset_places(subg);
    if (ad::is_trivial_parent(spg)) {
        ad::trivial_result(spg, subg, nsg);
        return;
    }
    ad::subgroup_candidates c;
    // The candidates come from the operator symbols, so a blank generators_list does not stop this
    // search.
    ad::reduced_set_candidates(spg, c);
    ad::run_subgroup_search(spg, c, ad::full_search_style(), subgroup_index, subg, nsg, membership, print_lists);
}

namespace analysis_detail {

void console_subgroups(const spg_type& spg, std::vector<spg_type>& subg, int& nsg, std::optional<int> subgroup_index,
                       array2<char>* membership, bool print_lists) {
    reset_places(subg);
    if (is_trivial_parent(spg)) {
        trivial_result(spg, subg, nsg);
        return;
    }
    subgroup_candidates c;
    reduced_set_candidates(spg, c);
    // The steps match get_subgroups_full; only the style differs.
    run_subgroup_search(spg, c, console_search_style(), subgroup_index, subg, nsg, membership, print_lists);
}

}  // namespace analysis_detail

// Testing the generators alone is enough, because a group that holds them also holds their
// products. False also covers a text that cannot be read; err_zyml.error_code tells the two cases
// apart.
bool is_in_group(std::string_view genstr, const group_type& g) {
    int d = 0, ngen = 0;
    std::vector<std::string> gen;
    get_generators_from_str(genstr, d, gen, ngen);
    if (err_zyml.error_code != 0) return false;
    // An empty list counts as contained. The error check stands first so that a failed read cannot
    // pass as one.
    if (ngen == 0) return true;
    // The keys are made once for all generators, and binary_search depends on their sorted order.
    const std::vector<ad::op_key> keys = ad::sorted_op_keys(g);
    for (int k = 0; k < ngen && k < static_cast<int>(gen.size()); ++k) {
        const symm_oper_type op = get_op_from_symb(gen[static_cast<std::size_t>(k)]);
        if (err_zyml.error_code != 0) return false;
        if (!std::binary_search(keys.begin(), keys.end(), ad::exact_op_key(op))) return false;
    }
    return true;
}

}  // namespace zyml
