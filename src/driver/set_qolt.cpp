// The request dispatch of the program: the database road or the road of request texts, and the
// typed setting.
#include "kestrum.hpp"

#include <iostream>

#include <zymbrel/foundation/globaldeps.hpp>
#include <zymbrel/groups/report.hpp>
#include <zymbrel/requests/database_request.hpp>
#include <zymbrel/requests/spacegroup_request.hpp>

#include <internal/foundation/trim.hpp>

namespace zyml::kestrum {

bool to_std = false;

void set_qolt(std::string_view text, std::unique_ptr<spg_type>& grp, std::string_view mode,
              std::optional<std::string_view> setting) {
    grp.reset();
    const std::string_view m = detail::rtrim(mode);
    if (m == "SHUBN" || m == "SUPER") {
        // The database request applies the setting itself, inverted first with trn_to.
        set_spacegroup_dbase(text, m, grp, std::nullopt, setting, false, std::nullopt, std::nullopt,
                             setting.has_value() && to_std);
        return;
    }

    set_spacegroup_gen(text, grp);
    if (err_zyml.error_code != 0 || !setting) return;
    if (!grp) return;

    const std::string to_apply = to_std ? inverse_setting(*setting, grp->d) : std::string(*setting);
    change_set_spaceg(to_apply, *grp);
    if (err_zyml.error_code != 0) {
        std::cout << " => " << detail::rtrim(err_zyml.message) << '\n';
        std::cout << " => Provided setting not applied!" << '\n';
    }
}

}  // namespace zyml::kestrum
