// The grammar of a request line of the program.
#include "request_line.hpp"

#include <zymbrel/requests/request_line.hpp>

#include <internal/requests/request_parts.hpp>

namespace zyml::kestrum {

namespace {

bool holds(std::string_view s, std::string_view what) { return s.find(what) != std::string_view::npos; }

// The mode of a line without a database keyword and without a setting.
std::string text_mode(std::string_view group_text) { return holds(group_text, "x") ? "GEN" : " "; }

}  // namespace

bool blank_line(std::string_view line) { return line.find_first_not_of(" \t") == std::string_view::npos; }

request_line parse_request_line(std::string_view line) {
    request_line r;
    detail::request_parts parts;
    if (!detail::read_request_parts(line, parts)) {
        r.refused = true;
        return r;
    }
    r.trn_to = parts.trn_to;
    r.group_text = std::move(parts.group_text);
    if (!parts.colons) {
        r.mode = text_mode(r.group_text);
        return r;
    }
    if (parts.keyword == "sup") {
        r.superspace = true;
        if (superspace_setting_read(parts.setting)) {
            r.setting = std::move(parts.setting);
            r.setting_present = true;
        } else {
            r.unread_setting = std::move(parts.setting);
        }
        r.mode = "SUPER";
        return r;
    }
    r.setting = std::move(parts.setting);
    r.setting_present = !r.setting.empty();
    if (parts.keyword == "shub") {
        r.magnetic = true;
        r.mode = "SHUBN";
    } else {
        r.mode = r.setting_present ? "GEN" : text_mode(r.group_text);
    }
    return r;
}

}  // namespace zyml::kestrum
