// Blank trimming, the one copy every folder uses (included as <internal/foundation/trim.hpp>
// from the folders above). Blanks are spaces unless a set of blank characters is given.
#pragma once

#include <string>
#include <string_view>

namespace zyml::detail {

inline std::string_view rtrim(std::string_view s, std::string_view blanks = " ") {
    const auto last = s.find_last_not_of(blanks);
    return last == std::string_view::npos ? std::string_view() : s.substr(0, last + 1);
}

inline std::string_view ltrim(std::string_view s, std::string_view blanks = " ") {
    const auto first = s.find_first_not_of(blanks);
    return first == std::string_view::npos ? std::string_view() : s.substr(first);
}

inline std::string_view trim(std::string_view s, std::string_view blanks = " ") {
    return ltrim(rtrim(s, blanks), blanks);
}

// A copy without the trailing blanks, for texts built with std::string's operator+.
inline std::string rtrimmed(std::string_view s) { return std::string(rtrim(s)); }

// The text without its line end: a final "\n", "\r\n" or "\r", so that a line saved with CR LF
// ends reads as the same line saved with LF.
inline std::string_view without_line_end(std::string_view s) {
    if (!s.empty() && s.back() == '\n') s.remove_suffix(1);
    if (!s.empty() && s.back() == '\r') s.remove_suffix(1);
    return s;
}

// The text without blanks at either end and with every run of blanks inside it made one blank:
// "  P  21/c " gives "P 21/c".
inline std::string single_blanks(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (const char c : trim(s)) {
        if (c == ' ' && !out.empty() && out.back() == ' ') continue;
        out.push_back(c);
    }
    return out;
}

// Whether the text holds nothing but blanks (or nothing).
inline bool is_blank(std::string_view s, std::string_view blanks = " ") {
    return s.find_first_not_of(blanks) == std::string_view::npos;
}

}  // namespace zyml::detail
