// The build of a request read from a line, the same for the program's dialogue and for the
// library's one-line request: the road its keyword chooses, the setting it gives, and the
// inversion of that setting for "trn_to".
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <zymbrel/groups/records.hpp>

#include "request_parts.hpp"

namespace zyml::detail {

struct group_request {
    std::string group_text;
    std::string mode;                    // "SHUBN" (magnetic database), "SUPER" (superspace database), or empty
    std::optional<std::string> setting;  // the setting to apply, when one is given
    bool trn_to = false;                 // the setting is the way back to the standard
};

// The request of a line read into parts. "sup" chooses the superspace database, "shub" the
// magnetic one. A setting is given when it is not blank; on a superspace request only a setting
// of four axes (one that holds "a1" or "d") is read, and any other setting typed there is refused
// (false, the message in err_zyml): a text written as an operator or whose blank would join two
// numbers with the message of refuse_operator_as_setting, any other with
// refuse_superspace_setting's. With read_setting false no setting is given and none is refused:
// the text after "::" only chooses the road.
bool request_of(request_parts&& parts, group_request& request, bool read_setting = true);

// The group of a database request (mode "SHUBN" or "SUPER"), with set_spacegroup_dbase. The group
// text is left-adjusted first, as a leading blank is no part of a number or a label, and on the
// magnetic database a unified symbol marked "UNI" ("UNI Pnna.1'_a[Pncm]", or the mark after the
// symbol) is read without its mark; a text so marked that is no unified symbol is refused. The
// database builder applies the setting, inverted first with trn_to.
void build_database_request(std::string_view group_text, std::string_view mode, std::unique_ptr<spg_type>& group,
                            std::optional<std::string_view> setting, bool trn_to,
                            std::optional<std::string_view> database_path);

// The setting to apply to a group of dimension d: the one typed, or its inverse with trn_to.
std::string setting_to_apply(std::string_view setting, bool trn_to, int d);

}  // namespace zyml::detail
