// Blank trimming shared by the text routines of this folder.
#pragma once

#include <string_view>

namespace zyml::detail {

inline std::string_view rtrim(std::string_view s) {
    const auto last = s.find_last_not_of(' ');
    return last == std::string_view::npos ? std::string_view() : s.substr(0, last + 1);
}

inline std::string_view trim(std::string_view s) {
    s = rtrim(s);
    const auto first = s.find_first_not_of(' ');
    return first == std::string_view::npos ? std::string_view() : s.substr(first);
}

}  // namespace zyml::detail
