// The request dispatch of the program: the database road or the road of request texts, and the
// typed setting.
#include "kestrum.hpp"

#include <iostream>

#include <zymbrel/foundation/globaldeps.hpp>
#include <zymbrel/groups/report.hpp>
#include <zymbrel/requests/spacegroup_request.hpp>

#include <internal/foundation/trim.hpp>
#include <internal/requests/request_dispatch.hpp>

namespace zyml::kestrum {

bool to_std = false;

void set_qolt(std::string_view text, std::unique_ptr<spg_type>& grp, std::string_view mode,
              std::optional<std::string_view> setting) {
    grp.reset();
    const std::string_view m = detail::rtrim(mode);
    if (m == "SHUBN" || m == "SUPER") {
        // The database request applies the setting itself, inverted first with trn_to.
        detail::build_database_request(text, m, grp, setting, to_std, std::nullopt);
        return;
    }

    set_spacegroup_gen(text, grp);
    if (err_zyml.error_code != 0 || !setting) return;
    if (!grp) return;

    change_set_spaceg(detail::setting_to_apply(*setting, to_std, grp->d), *grp);
    if (err_zyml.error_code != 0) {
        std::cout << " => " << detail::rtrim(err_zyml.message) << '\n';
        std::cout << " => Provided setting not applied!" << '\n';
    }
}

}  // namespace zyml::kestrum
