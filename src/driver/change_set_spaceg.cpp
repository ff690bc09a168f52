// The program's change of setting: the library's change of a group record, recording the group's
// change from the standard setting of its type (its own one followed by the setting) and its
// inverse, and naming that standard setting.
#include "kestrum.hpp"

#include <zymbrel/foundation/globaldeps.hpp>
#include <zymbrel/requests/change_setting.hpp>
#include <zymbrel/requests/standard_setting.hpp>

#include <internal/groups/group_text.hpp>

namespace zyml::kestrum {

void change_set_spaceg(std::string_view setting, spg_type& grp, std::optional<std::string_view> strcode) {
    // The group's own change from the standard setting, before it moves; a superspace group has
    // none, and its texts record the setting alone.
    const bool three_dimensional = grp.d == 4;
    const std::optional<rational_matrix> own =
        three_dimensional ? get_setting_from_standard(grp) : std::optional<rational_matrix>();
    change_setting_options options;
    if (strcode) options.strcode = std::string(*strcode);
    options.write_standard_texts = !three_dimensional;
    change_setting_spaceg(setting, grp, options);
    if (err_zyml.error_code != 0 || !three_dimensional) return;

    // From the standard: the group's own change, then the setting (S_own . S); to the standard
    // its inverse. A group whose own change is not known gets neither.
    grp.from_standard = std::string(" ");
    grp.to_standard = std::string(" ");
    if (own) {
        rational_matrix s(4, 4);
        detail::read_setting_symbol(setting, s);
        const rational_matrix from = matmul(*own, s);
        const rational_matrix to = err_zyml.error_code == 0 ? rational_inverse_matrix(from) : rational_matrix();
        if (err_zyml.error_code == 0) {
            grp.from_standard = detail::setting_symbol(from);
            grp.to_standard = detail::setting_symbol(to);
        }
        clear_error();
    }
    name_standard_setting(grp);
}

}  // namespace zyml::kestrum
