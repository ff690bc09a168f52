// A typed text quoted in a message (included as <internal/foundation/quoted_text.hpp> from the
// folders above).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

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

}  // namespace zyml::detail
