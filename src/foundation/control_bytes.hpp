// Control bytes in typed text, the one copy every folder uses (included as
// <internal/foundation/control_bytes.hpp> from the folders above). A tab typed in a request is a
// blank; any other control byte (0x00 to 0x1f, and DEL) has no place in one, and a message writes
// it visibly, as "\x" and two hexadecimal digits, so that no byte of a typed text reaches the
// terminal raw; so does a byte from 0x80 on that is no part of a valid UTF-8 character, or that
// belongs to a C1 control.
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

// The length of the character that begins at s[i] when it is a valid UTF-8 character of two to
// four bytes and no C1 control (U+0080 to U+009F, which some terminals obey as ESC sequences);
// 0 for any other byte from 0x80 on (a byte of no valid character, or the first byte of a C1
// control), which a message writes visibly.
inline std::size_t utf8_character_length(std::string_view s, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = byte(i);
    std::size_t n = 0;
    unsigned long cp = 0;
    if (c >= 0xc2 && c <= 0xdf) {
        n = 2;
        cp = c & 0x1fu;
    } else if (c >= 0xe0 && c <= 0xef) {
        n = 3;
        cp = c & 0x0fu;
    } else if (c >= 0xf0 && c <= 0xf4) {
        n = 4;
        cp = c & 0x07u;
    } else {
        return 0;
    }
    if (i + n > s.size()) return 0;
    for (std::size_t k = 1; k < n; ++k) {
        if ((byte(i + k) & 0xc0u) != 0x80u) return 0;
        cp = (cp << 6) | (byte(i + k) & 0x3fu);
    }
    const bool overlong = (n == 3 && cp < 0x800) || (n == 4 && cp < 0x10000);
    if (overlong || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff) || cp <= 0x9f) return 0;
    return n;
}

// The text with every control byte written visibly (0x00 to 0x1f, DEL, and from 0x80 on every
// byte that is not part of a valid UTF-8 character other than a C1 control); a byte listed in
// kept stays as it is. At most `longest` characters are written, and neither an escape nor a
// character of several bytes is ever cut.
inline std::string visible_control_bytes(std::string_view s, std::size_t longest = std::string::npos,
                                         std::string_view kept = {}) {
    std::string out;
    out.reserve(s.size() < longest ? s.size() : longest);
    for (std::size_t i = 0; i < s.size();) {
        const char c = s[i];
        const bool ascii = static_cast<unsigned char>(c) < 0x80;
        const std::size_t n = ascii ? 1 : utf8_character_length(s, i);
        if ((ascii && is_control_byte(c) && kept.find(c) == std::string_view::npos) || n == 0) {
            if (out.size() + 4 > longest) break;
            out += visible_byte(c);
            ++i;
        } else {
            if (out.size() + n > longest) break;
            out.append(s.substr(i, n));
            i += n;
        }
    }
    return out;
}

// The longest beginning of the text, in bytes, that visible_control_bytes writes in at most
// `width` characters (never cut inside an escape or a character); with `width` npos, the whole
// text, and `written` receives the characters it takes.
inline std::size_t visible_prefix(std::string_view s, std::size_t width, std::size_t* written = nullptr) {
    std::size_t i = 0, out = 0;
    while (i < s.size()) {
        const char c = s[i];
        const bool ascii = static_cast<unsigned char>(c) < 0x80;
        const std::size_t n = ascii ? 1 : utf8_character_length(s, i);
        const bool escaped = (ascii && is_control_byte(c)) || n == 0;
        const std::size_t taken = escaped ? 4 : n;
        if (width != std::string_view::npos && out + taken > width) break;
        out += taken;
        i += escaped ? 1 : n;
    }
    if (written) *written = out;
    return i;
}

// The characters the text takes in a message, its control bytes written visibly.
inline std::size_t visible_width(std::string_view s) {
    std::size_t written = 0;
    visible_prefix(s, std::string_view::npos, &written);
    return written;
}

}  // namespace zyml::detail
