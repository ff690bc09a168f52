// The grammar of a request line of the program.
#include "request_line.hpp"

#include <zymbrel/requests/request_line.hpp>

#include <internal/foundation/trim.hpp>

namespace zyml::kestrum {

namespace {

bool holds(std::string_view s, std::string_view what) { return s.find(what) != std::string_view::npos; }

// The text between from and to (positions of the line), left-adjusted; empty when to <= from.
std::string between(std::string_view line, std::size_t from, std::size_t to) {
    if (to == std::string_view::npos) to = line.size();
    if (to <= from) return {};
    std::string_view part = line.substr(from, to - from);
    const auto first = part.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return std::string(detail::rtrim(part.substr(first)));
}

}  // namespace

bool blank_line(std::string_view line) { return line.find_first_not_of(' ') == std::string_view::npos; }

request_line parse_request_line(std::string_view line) {
    request_line r;
    if (const auto cut = line.find("trn_to"); cut != std::string_view::npos) {
        line = line.substr(0, cut);
        r.trn_to = true;
    }

    const auto m = line.find("::");
    if (m == std::string_view::npos) {
        r.group_text = std::string(detail::rtrim(line));
        r.mode = holds(r.group_text, "x") ? "GEN" : " ";
        return r;
    }

    const std::size_t after = m + 2;
    if (const auto sup = line.find("sup"); sup != std::string_view::npos) {
        r.superspace = true;
        std::string setting = between(line, after, sup);
        if (superspace_setting_read(setting)) {
            r.setting = std::move(setting);
            r.setting_present = true;
        } else {
            r.unread_setting = std::move(setting);
        }
        r.mode = "SUPER";
    } else if (const auto shub = line.find("shub"); shub != std::string_view::npos) {
        r.magnetic = true;
        r.setting = between(line, after, shub);
        r.setting_present = !r.setting.empty();
        r.mode = "SHUBN";
    } else {
        r.setting = between(line, after, std::string_view::npos);
        r.setting_present = !r.setting.empty();
        r.mode = "GEN";
    }
    r.group_text = std::string(detail::rtrim(line.substr(0, m)));
    if (!r.superspace && !r.magnetic && !r.setting_present) r.mode = holds(r.group_text, "x") ? "GEN" : " ";
    return r;
}

}  // namespace zyml::kestrum
