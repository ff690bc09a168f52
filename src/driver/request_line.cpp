// The request line of the program.
#include "request_line.hpp"

#include <internal/requests/request_parts.hpp>

namespace zyml::kestrum {

bool blank_line(std::string_view line) { return line.find_first_not_of(" \t") == std::string_view::npos; }

std::optional<detail::group_request> parse_request_line(std::string_view line) {
    detail::request_parts parts;
    detail::group_request request;
    // The line is split first, and request_of runs only if that succeeded; parts is given up to it
    // and must not be read afterwards. Failure of either discards request.
    if (!detail::read_request_parts(line, parts) || !detail::request_of(std::move(parts), request)) return std::nullopt;
    return request;
}

}  // namespace zyml::kestrum
