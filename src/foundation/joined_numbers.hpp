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

#include <zymbrel/foundation/globaldeps.hpp>

#include "char_kinds.hpp"
#include "control_bytes.hpp"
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
// "a2"`. With `quote_text` the text itself is quoted after the column, else not (for a message
// that quotes it already). The reason keeps within `room` characters as a message writes them
// (npos: no bound), and always ends with its whole sentence: the quote of the text is cut with
// "..." (yet shows at least its first few characters) or left out, then the numbers quoted are
// cut; where even that leaves too little room, the sentence names what would be joined without
// quoting it ("would join two numbers", "would join a letter and a number"). Where the quote is
// left out, `name` (when given) still says which text the column counts in: "the blanks from
// column 2 of the second operator would join ...".
inline std::string joining_blank_reason(std::string_view s, std::size_t at, std::size_t room = std::string_view::npos,
                                        bool quote_text = false, std::string_view name = {}) {
    constexpr std::size_t npos = std::string_view::npos;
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
    // The sentence with the numbers quoted to at most `longest` characters each.
    const auto tail = [&](std::size_t longest) {
        std::string t = " would join " + quoted(before, longest) + " and " + quoted(after, longest);
        if (letter) {
            std::string joined(before);
            joined += after;
            const std::string q = quoted(joined, longest);
            t += " into " + q + (several ? ": remove them if " : ": remove it if ") + q +
                 (several ? " is meant, or separate the letter and the number with a comma"
                          : " is meant, or separate them with a comma");
        } else {
            t += several ? " into one number: remove them, or separate the numbers with a comma"
                         : " into one number: remove it, or separate them with a comma";
        }
        return t;
    };
    const auto fits = [room](std::size_t width) { return room == npos || width <= room; };
    std::string full = tail(12);
    if (quote_text) {
        // The quote after " of ", in the room the sentence leaves.
        const std::size_t used = head.size() + full.size() + 4;
        const std::string q = quoted_within(s, room == npos ? npos : room > used ? room - used : 0);
        if (!q.empty()) return head + " of " + q + full;
    }
    if (!name.empty()) {
        head += " of ";
        head += name;
    }
    for (std::size_t longest = 12; longest > 0; --longest) {
        std::string t = longest == 12 ? std::move(full) : tail(longest);
        if (fits(head.size() + t.size())) return head + t;
    }
    if (letter)
        return head + (several ? " would join a letter and a number: remove them, or separate them with a comma"
                               : " would join a letter and a number: remove it, or separate them with a comma");
    return head + (several ? " would join two numbers: remove them, or separate them with a comma"
                           : " would join two numbers: remove it, or separate them with a comma");
}

// Where a refusal quotes the typed text: inside its reason, after the column ("Get_Mat_From_Symb_Int@SPACEG:
// the blank in column 6 of "x+1/2 4,-y,z" would join ..."), or bare after the caller's head and
// before the reason (" The provided symbol is illegal: 1/2 0: the blank in column 4 would join ...").
enum class joined_text_place { in_reason, after_head };

// The check of every reader of operator and setting texts, the one refusal of a joining blank:
// when `part`, a piece of `typed` (a view into it, or the whole), holds a blank that would join
// what stands around it, the failure is set (error_code 1; error_flag raised with `raise_flag`,
// as by the symbol reader, else left alone) to the caller's `head` and the reason, the column
// counted in the whole of `typed`, and true is returned; false, without a word, otherwise. The
// message keeps within the length of the error record and ends with its whole sentence: the text
// is cut with "...", or left out, where it is long; left out, it is called `name` when one is
// given ("the setting", "the second operator"), so that the column still points into a text the
// message names.
struct joining_refusal {
    joined_text_place place = joined_text_place::in_reason;
    std::string_view name = {};
    bool raise_flag = false;
};
inline bool refuse_joining_blank(std::string_view head, std::string_view typed, std::string_view part,
                                 const joining_refusal& how = {}) {
    const std::size_t found = joining_blank(part);
    if (found == std::string_view::npos) return false;
    const std::size_t at = static_cast<std::size_t>(part.data() - typed.data()) + found;
    const std::size_t head_width = visible_width(head);
    const std::size_t room = error_message_length > head_width ? error_message_length - head_width : 0;
    std::string message(head);
    if (how.place == joined_text_place::in_reason) {
        message += joining_blank_reason(typed, at, room, true, how.name);
    } else {
        // The text whole, or cut with "..." to leave the whole reason room (at least 8 of it
        // shown), or the reason alone in the room there is.
        const std::string reason = joining_blank_reason(typed, at);
        if (visible_width(typed) + 2 + reason.size() <= room) {
            message.append(typed).append(": ").append(reason);
        } else if (room >= reason.size() + 2 + 3 + 8) {
            const std::size_t shown = visible_prefix(typed, room - reason.size() - 2 - 3);
            message.append(typed.substr(0, shown)).append("...: ").append(reason);
        } else {
            message += joining_blank_reason(typed, at, room, false, how.name);
        }
    }
    set_failure(message);
    if (how.raise_flag) err_zyml.error_flag = true;
    return true;
}

}  // namespace zyml::detail
