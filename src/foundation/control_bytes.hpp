// Control bytes in typed text, the one copy every folder uses (included as
// <internal/foundation/control_bytes.hpp> from the folders above). A tab typed in a request is a
// blank; any other control byte (0x00 to 0x1f, and DEL) has no place in one, and a message writes
// it visibly, as "\x" and two hexadecimal digits, so that no byte of a typed text reaches the
// terminal raw.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zyml::detail {

inline bool is_control_byte(char c) {
    const auto u = static_cast<unsigned char>(c);
    return u < 0x20 || u == 0x7f;
}

// The text with every tab made one blank, so that it keeps its length.
inline std::string tabs_as_blanks(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c == '\t') c = ' ';
    return out;
}

// The position of the first control byte other than a tab, or npos.
inline std::size_t first_control_byte(std::string_view s) {
    for (std::size_t i = 0; i < s.size(); ++i)
        if (s[i] != '\t' && is_control_byte(s[i])) return i;
    return std::string_view::npos;
}

// "\x" and the two hexadecimal digits of the byte ("\x1b").
inline std::string visible_byte(char c) {
    constexpr char digits[] = "0123456789abcdef";
    const auto u = static_cast<unsigned char>(c);
    return {'\\', 'x', digits[u >> 4], digits[u & 0xf]};
}

// The text with every control byte written visibly; a byte listed in kept stays as it is. At
// most `longest` characters are written, and an escape is never cut.
inline std::string visible_control_bytes(std::string_view s, std::size_t longest = std::string::npos,
                                         std::string_view kept = {}) {
    std::string out;
    out.reserve(s.size() < longest ? s.size() : longest);
    for (const char c : s) {
        if (is_control_byte(c) && kept.find(c) == std::string_view::npos) {
            if (out.size() + 4 > longest) break;
            out += visible_byte(c);
        } else {
            if (out.size() + 1 > longest) break;
            out.push_back(c);
        }
    }
    return out;
}

}  // namespace zyml::detail
