// A typed text quoted in a message of the request builders.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zyml::detail {

// The text in double quotes; one longer than `longest` characters gives its first `longest`
// followed by "...", so that a message keeps within its length.
inline std::string quoted(std::string_view text, std::size_t longest = 24) {
    std::string q = "\"";
    q.append(text.substr(0, longest));
    if (text.size() > longest) q += "...";
    return q + "\"";
}

}  // namespace zyml::detail
