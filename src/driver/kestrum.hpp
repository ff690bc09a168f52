// The module of the console program kestrum: the request dispatch, the program's change of
// setting, and its own subgroup search with the membership test it uses (the dialogue itself
// runs the library's searches).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <zymbrel/groups/records.hpp>

namespace zyml::kestrum {

// True when the current request line holds "trn_to": the setting typed after "::" is then the
// inverse of the change to apply. The dialogue sets it for every request before set_qolt.
extern bool to_std;

// Builds the group of one request into grp (released on entry). mode "SHUBN" (magnetic
// database) or "SUPER" (superspace database), trailing blanks ignored, takes the database road;
// any other mode the road of request texts (set_spacegroup_gen), followed, when a setting is
// given, by change_set_spaceg (with the inverse setting when to_std is true). A failure of that
// change prints " => " with the message and " => Provided setting not applied!". Every failure
// stays in err_zyml for the caller.
void set_qolt(std::string_view text, std::unique_ptr<spg_type>& grp, std::string_view mode,
              std::optional<std::string_view> setting = std::nullopt);

// Moves the group to the setting ("a,-c,b;1/2,0,0"): the library's change of setting, which also
// records the setting in setting_text and its inverse in to_standard_ssg. For a
// three-dimensional group from_standard becomes the group's own change from the standard setting
// of its type (get_setting_from_standard, found before the move) followed by the setting, and
// to_standard its inverse; both are blank when the group's own change is not known. spg_symbol
// and hall_symbol then name the standard setting of the type (name_standard_setting). A
// superspace group records the setting itself in from_standard and its inverse in to_standard.
// Operator symbols in strcode ("xyz" when absent). The inverse index is left zeroed. Failures
// (unreadable or singular setting, negative determinant, a linear part that is not integral in
// the new basis, ...) leave the group unchanged and the message in err_zyml.
void change_set_spaceg(std::string_view setting, spg_type& grp,
                       std::optional<std::string_view> strcode = std::nullopt);

// The program's own subgroup search over the reduced set of spg: lists of one, two or three of
// its operators 2..numops (and, for a centric spg, numops+1..2 numops and the inversion once
// more), then these lists extended by one centring translation. The result is every distinct
// group the lists generate, in the order of its first list, in places 1..nsg of subg (every place
// reset first; subg's size is the number of places: groups beyond it are not stored and one
// warning line gives their number). With subgroup_index only the subgroups of that index are
// kept. membership (j, i) is 1 exactly when operator j of spg lies in subgroup i. With
// print_lists the progress is printed and the lists written to
// "generator_list_subgroup_full.txt" (a file that cannot be written is a warning line). A list
// whose group cannot be built prints " => Error in Group_Constructor " with the message and
// "    Continuing with the next list ", and the search goes on. A parent of one operator, or of
// two whose second is an inversion centre, is its own only subgroup.
void subgroups(const spg_type& spg, std::vector<spg_type>& subg, int& nsg,
               std::optional<int> subgroup_index = std::nullopt, array2<char>* membership = nullptr,
               bool print_lists = false);

// Whether every generator of the generator-list text lies in grp (same rotation, time inversion
// and translation modulo the lattice as one of its operators); true for a text without
// generators, false when a generator cannot be read.
bool is_in_group(std::string_view genstr, const spg_type& grp);

}  // namespace zyml::kestrum
