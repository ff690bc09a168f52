// The build of a request read from a line.
#include "request_dispatch.hpp"

#include <zymbrel/foundation/globaldeps.hpp>
#include <zymbrel/groups/inverse_setting.hpp>
#include <zymbrel/requests/database_request.hpp>
#include <zymbrel/requests/request_line.hpp>
#include <zymbrel/tables/shubnikov.hpp>

#include <internal/foundation/quoted_text.hpp>
#include <internal/foundation/trim.hpp>
#include <internal/groups/group_text.hpp>

namespace zyml::detail {

namespace {

// The symbol of a text marked as a unified symbol by a word "UNI" before or after it; nullopt
// for a text without that mark.
std::optional<std::string_view> unified_mark_removed(std::string_view text) {
    constexpr std::string_view mark = "UNI";
    if (text == mark) return std::string_view();
    if (text.starts_with(mark) && text[mark.size()] == ' ') return trim(text.substr(mark.size()));
    if (text.ends_with(mark) && text[text.size() - mark.size() - 1] == ' ')
        return trim(text.substr(0, text.size() - mark.size()));
    return std::nullopt;
}

bool is_unified_symbol(std::string_view symbol) {
    if (symbol.empty()) return false;
    for (int k = 1; k <= shubnikov_group_count; ++k)
        if (rtrim(shubnikov_info_row(k).uni_symb) == symbol) return true;
    return false;
}

}  // namespace

bool request_of(request_parts&& parts, group_request& request, bool read_setting) {
    request = group_request{};
    request.group_text = std::move(parts.group_text);
    request.trn_to = parts.trn_to;
    if (parts.keyword == "sup")
        request.mode = "SUPER";
    else if (parts.keyword == "shub")
        request.mode = "SHUBN";
    if (!read_setting || parts.setting.empty()) return true;
    if (request.mode == "SUPER") {
        // A text that is no setting, or whose blank would join two numbers, is named as such
        // before the axes are counted.
        if (refuse_operator_as_setting(parts.setting, std::nullopt)) return false;
        if (!superspace_setting_read(parts.setting)) {
            refuse_superspace_setting(parts.setting);
            return false;
        }
    }
    request.setting = std::move(parts.setting);
    return true;
}

void build_database_request(std::string_view group_text, std::string_view mode, std::unique_ptr<spg_type>& group,
                            std::optional<std::string_view> setting, bool trn_to,
                            std::optional<std::string_view> database_path) {
    group.reset();
    std::string_view text = trim(group_text, " \t");
    if (rtrim(mode) == "SHUBN") {
        if (const std::optional<std::string_view> symbol = unified_mark_removed(text)) {
            if (!is_unified_symbol(*symbol)) {
                clear_error();
                set_failure("Set_SpaceGroup_DBase@GSPACEGROUPS: no magnetic space group has the unified symbol " +
                            quoted(*symbol));
                return;
            }
            text = *symbol;
        }
    }
    set_spacegroup_dbase(text, mode, group, std::nullopt, setting, false, std::nullopt, database_path,
                         setting.has_value() && trn_to);
}

std::string setting_to_apply(std::string_view setting, bool trn_to, int d) {
    return trn_to ? inverse_setting(setting, d) : std::string(setting);
}

}  // namespace zyml::detail
