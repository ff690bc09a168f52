// The one-line request parser and the two request wrappers.
#include <zymbrel/requests/request_line.hpp>

#include <algorithm>
#include <array>
#include <iostream>
#include <string>

#include <zymbrel/foundation/globaldeps.hpp>
#include <zymbrel/foundation/strings.hpp>
#include <zymbrel/groups/report.hpp>
#include <zymbrel/requests/change_setting.hpp>
#include <zymbrel/requests/database_request.hpp>
#include <zymbrel/requests/spacegroup_request.hpp>

#include <internal/foundation/control_bytes.hpp>
#include <internal/foundation/quoted_text.hpp>
#include <internal/foundation/trim.hpp>

#include "request_dispatch.hpp"
#include "request_parts.hpp"

namespace zyml {

namespace {

using detail::rtrim;

// Turns a one-line request into a space group. The leading keyword is taken off, the rest is cut
// into parts, and the resulting mode sends the request either to the database builder or to the
// generator builder, which is followed by the change of setting. Failures on the way are left in
// the shared error record. The two wrappers at the end skip the parsing and call one builder
// directly. The words listed here are dropped from the line without choosing a database.
constexpr std::array<std::string_view, 10> symbol_keywords = {"HALL", "SPGR",    "SPACEG",     "MHALL", "GEN",
                                                              "GENR", "SYMM",    "GENLIST",    "GENERATORS", "LIST"};

bool holds(std::string_view s, std::string_view what) { return s.find(what) != std::string_view::npos; }

// The leading keyword of the line (its first word, any case) and the rest of the line after it,
// left-adjusted; a line without one, or that begins with a blank, is its own rest.
std::string_view keyword_removed(std::string_view line, detail::request_lead& lead) {
    lead = {};
    // Without a blank, find gives npos and the minimum makes the whole line the first word; an
    // empty line gives 0 and is returned as it is.
    const std::size_t blank = std::min(line.find(' '), line.size());
    if (blank == 0) return line;
    const std::string_view typed = line.substr(0, blank);
    const std::string word = u_case(typed);
    if (word == "SHUB")
        lead.keyword = "shub";
    else if (word == "SSG" || word == "SUPER" || word == "SSPG")
        lead.keyword = "sup";
    else if (std::find(symbol_keywords.begin(), symbol_keywords.end(), word) == symbol_keywords.end())
        return line;
    // Kept as typed so that a refusal can repeat it; this is a view into the caller's line, which
    // must outlive lead.
    lead.typed = typed;
    return detail::ltrim(line.substr(blank));
}

}  // namespace

void set_qolt_from_string(std::string_view str, std::unique_ptr<spg_type>& SpaceG, bool setting,
                          std::optional<std::string_view> database_path) {
    // Reset before anything is read, so a refused line leaves a null group, not the previous one.
    SpaceG.reset();
    const std::string_view typed = detail::without_line_end(str);
    // Columns are counted on the line as given, before its keyword is taken off.
    if (detail::request_control_byte_refused(typed)) return;
    // Owns the text that rest and lead.typed point into. Tabs must be blanks by now, as the
    // keyword search looks for ' ' alone.
    const std::string line = detail::tabs_as_blanks(rtrim(typed, " \t"));
    detail::request_lead lead;
    const std::string_view rest = keyword_removed(line, lead);
    detail::request_parts parts;
    if (!detail::read_request_parts(rest, parts, lead)) return;
    detail::group_request request;
    if (!detail::request_of(std::move(parts), request, setting)) return;

    // The database builder receives the setting and trn_to and applies them itself, so returning
    // here keeps the setting from being applied twice.
    if (!request.mode.empty()) {
        detail::build_database_request(request.group_text, request.mode, SpaceG, request.setting, request.trn_to,
                                       database_path);
        return;
    }

    set_spacegroup_gen(request.group_text, SpaceG, std::nullopt, nullptr, std::nullopt,
                       database_path ? std::optional<std::string>(std::string(*database_path)) : std::nullopt);
    if (err_zyml.error_code != 0) {
        std::cout << " ERROR: " << rtrim(err_zyml.message) << '\n';
        return;  // nothing to move: the group was not built
    }
    if (!request.setting || !SpaceG) return;
    // The inverse needs the group's dimension, so trn_to can be resolved only after the build.
    change_setting_spaceg(detail::setting_to_apply(*request.setting, request.trn_to, SpaceG->d), *SpaceG);
}

// A search for substrings, not a parse: "a2,-a1,a3,a4;0,0,1/2,0" passes by its "a1", while
// "a,b,c;0,0,0" holds neither mark.
bool superspace_setting_read(std::string_view setting) { return holds(setting, "a1") || holds(setting, "d"); }

void refuse_superspace_setting(std::string_view setting) {
    set_failure("Set_SpaceGroup_DBase@GSPACEGROUPS: the setting " + detail::quoted(rtrim(setting), 32) +
                " is not applied to a superspace group: write its four axes, as in a2,-a1,a3,a4;0,0,1/2,0");
}

void set_spacegroup_from_dbase(std::unique_ptr<spg_type>& SpaceG, std::string_view str, std::string_view mode,
                               std::optional<std::string_view> xyz_type, std::optional<std::string_view> setting,
                               bool keepdb, std::optional<std::string_view> parent,
                               std::optional<std::string_view> database_path, bool trn_to) {
    SpaceG.reset();
    set_spacegroup_dbase(str, mode, SpaceG, xyz_type, setting, keepdb, parent, database_path, trn_to);
}

void set_spacegroup_from_generators(std::unique_ptr<spg_type>& SpaceG, std::string_view str,
                                    std::optional<bool> set_inv, std::optional<std::string_view> database_path) {
    SpaceG.reset();
    set_spacegroup_gen(str, SpaceG, std::nullopt, nullptr, set_inv,
                       database_path ? std::optional<std::string>(std::string(*database_path)) : std::nullopt);
}

}  // namespace zyml
