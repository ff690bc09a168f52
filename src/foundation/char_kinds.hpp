// Kinds of ASCII characters in typed texts, the one copy every folder uses (included as
// <internal/foundation/char_kinds.hpp> from the folders above). Unlike <cctype>, they do not
// depend on the locale, and a byte of a UTF-8 character is none of them.
#pragma once

namespace zyml::detail {

inline bool is_digit(char c) { return c >= '0' && c <= '9'; }

inline bool is_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

}  // namespace zyml::detail
