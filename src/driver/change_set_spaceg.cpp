// The program's change of setting: the library's change of a group record, recording the setting
// and its inverse as the setting from and to the standard one.
#include "kestrum.hpp"

#include <zymbrel/requests/change_setting.hpp>

namespace zyml::kestrum {

void change_set_spaceg(std::string_view setting, spg_type& grp, std::optional<std::string_view> strcode) {
    change_setting_options options;
    if (strcode) options.strcode = std::string(*strcode);
    options.write_standard_texts = true;
    change_setting_spaceg(setting, grp, options);
}

}  // namespace zyml::kestrum
