// The module of the console program kestrum: the request dispatch, the program's change of
// setting, and its own subgroup search with the membership test it uses.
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
// records the setting in setting_text and from_standard and its inverse in to_standard and
// to_standard_ssg. Operator symbols in strcode ("xyz" when absent). The inverse index is left
// zeroed. Failures (unreadable or singular setting, negative determinant, a linear part that is
// not integral in the new basis, ...) leave the group unchanged and the message in err_zyml.
void change_set_spaceg(std::string_view setting, spg_type& grp,
                       std::optional<std::string_view> strcode = std::nullopt);

}  // namespace zyml::kestrum
