// The one-line request parser and the two request wrappers.
#include <zymbrel/requests/request_line.hpp>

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
#include <internal/foundation/trim.hpp>

#include <internal/foundation/quoted_text.hpp>
#include "request_parts.hpp"

namespace zyml {

namespace {

using detail::rtrim;

constexpr std::array<std::string_view, 10> symbol_keywords = {"HALL", "SPGR",    "SPACEG",     "MHALL", "GEN",
                                                              "GENR", "SYMM",    "GENLIST",    "GENERATORS", "LIST"};

bool holds(std::string_view s, std::string_view what) { return s.find(what) != std::string_view::npos; }

std::string left_adjusted(std::string_view s) {
    const auto first = s.find_first_not_of(' ');
    return first == std::string_view::npos ? std::string() : std::string(s.substr(first));
}

// The line without its leading keyword; a database keyword adds the word its request needs,
// after the setting and before "trn_to".
std::string without_keyword(const std::string& line) {
    const std::size_t blank = std::min(line.find(' '), line.size());
    const std::string word = u_case(std::string_view(line).substr(0, blank));
    const std::string rest = left_adjusted(std::string_view(line).substr(blank));
    const auto with_word = [&](std::string_view w) {
        if (holds(rest, w)) return rest;
        const std::string_view r = rtrim(rest);
        const std::size_t t = r.find("trn_to");
        if (t != std::string_view::npos)
            return std::string(rtrim(r.substr(0, t))) + "  " + std::string(w) + " " + std::string(r.substr(t));
        return std::string(r) + "  " + std::string(w);
    };
    if (word.empty()) return line;
    if (word == "SHUB") return with_word("shub");
    if (word == "SSG" || word == "SUPER" || word == "SSPG") return with_word("sup");
    for (std::string_view k : symbol_keywords)
        if (word == k) return rest;
    return line;
}

}  // namespace

void set_qolt_from_string(std::string_view str, std::unique_ptr<spg_type>& SpaceG, bool setting,
                          std::optional<std::string_view> database_path) {
    SpaceG.reset();
    const std::string line = without_keyword(detail::tabs_as_blanks(rtrim(detail::without_line_end(str), " \t")));
    detail::request_parts parts;
    if (!detail::read_request_parts(line, parts)) return;

    std::string mode;
    std::string setting_text;
    bool given = false;
    if (parts.keyword == "sup") {
        mode = "SUPER";
        if (setting) {
            given = superspace_setting_read(parts.setting);
            if (!given && !parts.setting.empty()) {
                refuse_superspace_setting(parts.setting);
                return;
            }
        }
    } else if (parts.keyword == "shub") {
        mode = "SHUBN";
    }
    if (setting) {
        setting_text = std::move(parts.setting);
        if (mode != "SUPER") given = !setting_text.empty();
    }
    const bool trn_to = parts.trn_to;
    const std::string& text = parts.group_text;

    if (!mode.empty()) {
        set_spacegroup_dbase(text, mode, SpaceG, std::nullopt,
                             given ? std::optional<std::string_view>(setting_text) : std::nullopt, false, std::nullopt,
                             database_path, given && trn_to);
        return;
    }

    set_spacegroup_gen(text, SpaceG, std::nullopt, nullptr, std::nullopt,
                       database_path ? std::optional<std::string>(std::string(*database_path)) : std::nullopt);
    if (err_zyml.error_code != 0) {
        std::cout << " ERROR: " << rtrim(err_zyml.message) << '\n';
        return;  // nothing to move: the group was not built
    }
    if (!given || !SpaceG) return;
    if (trn_to) setting_text = inverse_setting(setting_text, SpaceG->d);
    change_setting_spaceg(setting_text, *SpaceG);
}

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
