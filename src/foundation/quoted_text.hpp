// A typed text quoted in a message (included as <internal/foundation/quoted_text.hpp> from the
// folders above).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "control_bytes.hpp"

namespace zyml::detail {

// The text in double quotes; one longer than `longest` characters gives its first `longest`
// followed by "...", so that a message keeps within its length. The cut never falls inside the
// bytes of one UTF-8 character.
inline std::string quoted(std::string_view text, std::size_t longest = 24) {
    std::string q = "\"";
    if (text.size() <= longest) return q.append(text) + "\"";
    std::size_t cut = longest;
    // Back to the first byte of the character the cut would split (at most three bytes back).
    for (int k = 0; k < 3 && cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xc0) == 0x80; ++k) --cut;
    q.append(text.substr(0, cut));
    return q + "...\"";
}

// The text quoted in at most `room` characters as a message writes them (its control bytes
// visibly; npos: no bound): whole where it fits, else its beginning followed by "..." where that
// still shows 8 characters of it, else nothing (an empty text: the message leaves the quote out).
inline std::string quoted_within(std::string_view text, std::size_t room) {
    constexpr std::size_t least = 8;
    if (room == std::string_view::npos || visible_width(text) + 2 <= room) return quoted(text, text.size());
    if (room < least + 5) return std::string();
    return quoted(text, visible_prefix(text, room - 5));
}

}  // namespace zyml::detail
