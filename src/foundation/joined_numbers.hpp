// Blanks that would join numbers in an operator or setting text (included as
// <internal/foundation/joined_numbers.hpp> from the folders above). The readers of these texts
// drop their blanks before they read them, so a blank between two digits ("1/2 0", "x+1/2 4"),
// between a digit and a decimal point ("1 .5", "1. 5") or after a letter and before a digit
// ("a 2", "x 1") would silently make one number, or another letter, of what was typed apart.
// Such a blank is refused. A run of blanks and tabs counts as one blank; a blank anywhere else
// (next to a sign, a comma, a semicolon or a "/", at either end, between a number and the letter
// it multiplies, as in "2 a") keeps the meaning it has.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "char_kinds.hpp"
#include "quoted_text.hpp"

namespace zyml::detail {

inline bool is_blank_or_tab(char c) { return c == ' ' || c == '\t'; }

// Whether a run of blanks between the characters before and after it would join them.
inline bool blank_joins(char before, char after) {
    if (is_digit(after)) return is_digit(before) || before == '.' || is_letter(before);
    return after == '.' && is_digit(before);
}

// The 0-based position of the first blank or tab of the first run that would join the characters
// around it, or npos. One scan of the text, nothing allocated.
inline std::size_t joining_blank(std::string_view s) {
    std::size_t i = 1;
    while (i < s.size()) {
        if (!is_blank_or_tab(s[i])) {
            ++i;
            continue;
        }
        const std::size_t first = i;
        while (i < s.size() && is_blank_or_tab(s[i])) ++i;
        if (i < s.size() && blank_joins(s[first - 1], s[i])) return first;
    }
    return std::string_view::npos;
}

// Why the run at `at` (a position joining_blank gave) is refused:
//
//     the blank in column 6 of "x+1/2 4,-y,z" would join "2" and "4" into one number: remove it,
//     or separate them with a comma
//
// The column is 1-based, the first of the run; a run of several says "blanks" (or "tabs", or
// "blanks and tabs") "from column 6". After a letter the join reads `would join "a" and "2" into
// "a2"`. The text is quoted, cut with "..." so that the reason keeps within `room` characters
// (yet quotes at least its first few), or not at all when `room` is 0, for a message that quotes
// the text already.
inline std::string joining_blank_reason(std::string_view s, std::size_t at, std::size_t room = 0) {
    std::size_t end = at;
    bool blanks = false, tabs = false;
    while (end < s.size() && is_blank_or_tab(s[end])) {
        (s[end] == '\t' ? tabs : blanks) = true;
        ++end;
    }
    const bool several = end - at > 1;
    std::string head = "the ";
    head += blanks && tabs ? "blanks and tabs" : tabs ? (several ? "tabs" : "tab") : (several ? "blanks" : "blank");
    head += several ? " from column " : " in column ";
    head += std::to_string(at + 1);
    // The number (digits and points) or the letter before the run, the digits and points after it.
    const auto number_char = [](char c) { return is_digit(c) || c == '.'; };
    std::size_t left = at - 1;
    const bool letter = is_letter(s[left]);
    if (!letter)
        while (left > 0 && number_char(s[left - 1])) --left;
    std::size_t right = end;
    while (right < s.size() && number_char(s[right])) ++right;
    const std::string_view before = s.substr(left, at - left), after = s.substr(end, right - end);
    std::string tail = " would join " + quoted(before, 12) + " and " + quoted(after, 12);
    if (letter) {
        const std::string joined = quoted(std::string(before) + std::string(after), 12);
        tail += " into " + joined + (several ? ": remove them if " : ": remove it if ") + joined +
                (several ? " is meant, or separate the letter and the number with a comma"
                         : " is meant, or separate them with a comma");
    } else {
        tail += several ? " into one number: remove them, or separate the numbers with a comma"
                        : " into one number: remove it, or separate them with a comma";
    }
    if (room == 0) return head + tail;
    // " of " and the quotes, and "..." where the text is cut.
    const std::size_t used = head.size() + tail.size() + 6;
    const std::size_t longest = used + s.size() <= room ? s.size() : room > used + 3 + 8 ? room - used - 3 : 8;
    return head + " of " + quoted(s, longest) + tail;
}

}  // namespace zyml::detail
