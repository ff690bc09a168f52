// Printable form of file bytes for messages.
#include "quoted_bytes.hpp"

namespace zyml::detail {

// Doubles a backslash so that it can't be mistaken for the start of an escape.
std::string quoted_bytes(std::string_view bytes) {
    static constexpr char hex[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size());
    for (const char c : bytes) {
        // Unsigned, since a negative char would index outside hex below.
        const auto b = static_cast<unsigned char>(c);
        if (c == '\\') {
            out += "\\\\";
        } else if (b >= 0x20 && b <= 0x7e) {
            out.push_back(c);
        } else {
            out += "\\x";
            // High half first: byte 0x1f gives 1, then f.
            out.push_back(hex[b >> 4]);
            out.push_back(hex[b & 0xf]);
        }
    }
    return out;
}

}  // namespace zyml::detail
