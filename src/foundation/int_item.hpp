// Free-form reading of one whole number, the one copy every folder uses (included as
// <internal/foundation/int_item.hpp> from the folders above).
#pragma once

#include <cstdint>
#include <string_view>

namespace zyml::detail {

// The first item of the text as a whole number in the 32-bit range: leading blanks skipped, an
// optional sign and digits, up to the first of the end characters (or the end of the text).
// False, with out untouched, when the item is empty, holds anything else or leaves the range.
inline bool read_int_item(std::string_view text, std::string_view ends, std::int64_t& out) {
    std::size_t i = text.find_first_not_of(' ');
    if (i == std::string_view::npos) return false;
    std::size_t end = text.find_first_of(ends, i);
    if (end == std::string_view::npos) end = text.size();
    std::string_view item = text.substr(i, end - i);
    bool negative = false;
    if (!item.empty() && (item.front() == '+' || item.front() == '-')) {
        negative = item.front() == '-';
        item.remove_prefix(1);
    }
    if (item.empty()) return false;
    std::int64_t magnitude = 0;
    for (const char c : item) {
        if (c < '0' || c > '9') return false;
        magnitude = magnitude * 10 + (c - '0');
        if (magnitude > std::int64_t{2147483648}) return false;
    }
    const std::int64_t v = negative ? -magnitude : magnitude;
    if (v > std::int64_t{2147483647}) return false;
    out = v;
    return true;
}

// The whole text as one whole number in the 32-bit range, with nothing but blanks around it
// ("  62  "): "62 abc", "62/m" and "6 2 2" are no numbers.
inline bool read_whole_int(std::string_view text, std::int64_t& out) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return false;
    const std::size_t last = text.find_last_not_of(' ');
    return read_int_item(text.substr(first, last - first + 1), {}, out);
}

// Whether the text, blanks around it aside, is a whole number of any size: an optional sign and
// digits. read_whole_int reads those of them that lie in the 32-bit range; "99999999999" is one
// it does not.
inline bool is_number_text(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return false;
    std::string_view item = text.substr(first, text.find_last_not_of(' ') - first + 1);
    if (item.front() == '+' || item.front() == '-') item.remove_prefix(1);
    if (item.empty()) return false;
    for (const char c : item)
        if (c < '0' || c > '9') return false;
    return true;
}

// Whether the text, from its first non-blank character, begins as a number does: a digit, or a
// sign and a digit.
inline bool begins_with_number(std::string_view text) {
    std::size_t i = text.find_first_not_of(' ');
    if (i == std::string_view::npos) return false;
    if (text[i] == '+' || text[i] == '-') ++i;
    return i < text.size() && text[i] >= '0' && text[i] <= '9';
}

}  // namespace zyml::detail
