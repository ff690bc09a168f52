// The request line of the program.
#include "request_line.hpp"

#include <internal/requests/request_dispatch.hpp>
#include <internal/requests/request_parts.hpp>

namespace zyml::kestrum {

bool blank_line(std::string_view line) { return line.find_first_not_of(" \t") == std::string_view::npos; }

request_line parse_request_line(std::string_view line) {
    request_line r;
    detail::request_parts parts;
    detail::group_request request;
    if (!detail::read_request_parts(line, parts) || !detail::request_of(std::move(parts), request)) {
        r.refused = true;
        return r;
    }
    r.group_text = std::move(request.group_text);
    r.mode = std::move(request.mode);
    r.trn_to = request.trn_to;
    if (request.setting) {
        r.setting_present = true;
        r.setting = std::move(*request.setting);
    }
    return r;
}

}  // namespace zyml::kestrum
