// Small text and rational helpers shared by the group sources.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <zymbrel/foundation/strings.hpp>
#include <zymbrel/groups/records.hpp>
#include <zymbrel/groups/symbols.hpp>

#include <internal/foundation/int_item.hpp>
#include <internal/foundation/trim.hpp>

namespace zyml::detail {

// Calls f(p) for the 0-based position p of every separator outside double-quoted parts, in the
// reading of get_separator_pos (trailing blanks ignored, an unclosed quote ends the search).
template <class F>
inline void for_each_separator(std::string_view s, char sep, F&& f) {
    const std::size_t last = rtrim(s).size();
    for (std::size_t p = 0; p < last; ++p) {
        if (s[p] == '"') {
            const auto close = s.find('"', p + 1);
            if (close == std::string_view::npos || close >= last) break;
            p = close;
        }
        if (s[p] == sep) f(p);
    }
}

// The same positions into a list the caller keeps (no allocation once it has grown).
inline void separator_positions_into(std::string_view s, char sep, std::vector<std::size_t>& pos) {
    pos.clear();
    for_each_separator(s, sep, [&pos](std::size_t p) { pos.push_back(p); });
}

// 0-based positions of a separator outside double-quoted parts.
inline std::vector<std::size_t> separator_positions(std::string_view s, char sep) {
    std::vector<std::size_t> pos;
    separator_positions_into(s, sep, pos);
    return pos;
}

// Number of separators outside double-quoted parts; last receives the position of the last one.
inline int separator_count(std::string_view s, char sep, std::size_t& last) {
    int n = 0;
    for_each_separator(s, sep, [&](std::size_t p) {
        ++n;
        last = p;
    });
    return n;
}

// Free-form reading of one integer: leading blanks skipped, optional sign and
// digits; the value ends at a blank, a comma, a slash or the end of the text.
// The value must fit in 32 bits.
inline std::optional<std::int64_t> read_int(std::string_view s) {
    std::int64_t v = 0;
    if (!read_int_item(s, " ,/", v)) return std::nullopt;
    return v;
}

// The sign that begins the text with the blanks or tabs after it ("-", "+ ", "-\t"): its length,
// 0 when the text does not begin with a sign. An operator allows blanks next to any of its signs,
// the sign of its time item included ("x,y,z,- 1" is "x,y,z,-1").
inline std::size_t sign_length(std::string_view s) {
    if (s.empty() || (s[0] != '+' && s[0] != '-')) return 0;
    return std::min(s.find_first_not_of(" \t", 1), s.size());
}

// The time item of an operator (its item after the last comma) as a whole number in the 32-bit
// range, the one reading of every reader of operators: blanks or tabs around it and between its
// sign and its digits ("1", "+1", " - 1", "-\t1", "-01"), nothing else ("--1", "- -1", "1 1",
// "-1 2" and "" read nothing).
inline std::optional<std::int64_t> read_time_item(std::string_view item) {
    const std::string_view t = trim(item, " \t");
    const std::size_t sign = sign_length(t);
    // The digits alone (so that no second sign follows the first), then the sign.
    const std::string_view digits = t.substr(sign);
    std::int64_t magnitude = 0;
    if (digits.empty() || digits[0] < '0' || digits[0] > '9' || !read_whole_int(digits, magnitude))
        return std::nullopt;
    return sign > 0 && t[0] == '-' ? -magnitude : magnitude;
}

// The time item of an operator text: its item after the last comma outside quotes, when that one
// reads as a time item; nothing for a text without a comma or whose last item is no whole number.
inline std::optional<std::int64_t> time_item_of(std::string_view op) {
    std::size_t last = 0;
    if (separator_count(op, ',', last) == 0) return std::nullopt;
    return read_time_item(op.substr(last + 1));
}

// An integer right-aligned in w columns; asterisks when it does not fit.
inline std::string fmt_int(std::int64_t v, int w) {
    std::string s = std::to_string(v);
    if (static_cast<int>(s.size()) > w) return std::string(static_cast<std::size_t>(w), '*');
    return std::string(static_cast<std::size_t>(w) - s.size(), ' ') + s;
}

// A change of setting as its setting symbol ("a,-c,b;1/2,0,0"), without trailing blanks.
inline std::string setting_symbol(const rational_matrix& s) { return rtrimmed(get_symb_from_rational_mat(s, "abc")); }

// The largest order of an augmented matrix that a symbol can describe: the nine coordinates of a
// superspace group of dimension 3+6 and the constant (an operator symbol has at most ten items,
// the time item included).
inline constexpr int max_symbol_order = 10;
// False, with the symbol reader's dimension failure, when d is beyond max_symbol_order; callers
// test it before they allocate a matrix of the order a text implies.
bool symbol_order_fits(std::string_view symb, int d);

// The head of the symbol reader's messages.
inline constexpr std::string_view symbol_reader_tag = "Get_Mat_From_Symb_Int@SPACEG: ";

// How the symbol reader took a text: read, refused for a blank that would join two numbers or a
// letter and a number once its blanks are dropped ("1/2 0", "a 2"; see
// <internal/foundation/joined_numbers.hpp>), or refused for any other fault.
enum class symbol_reading { read, joined, failed };
// What the messages of the symbol reader call the text it reads, when that is not the text as
// typed: `shown`, the operator as typed (quoted instead, and searched for a joining blank, so it
// has the columns of the text read: an item of a list before its time item was added, or the
// bracketed operator "(x,y,-z)'"), and `place`, its 1-based place in a list whose columns do not
// count from the list's start, by which a joining-blank message names it where it has no room to
// quote it ("the second operator"; 0: not named).
struct typed_text {
    std::string_view shown;
    std::size_t place = 0;
};
// get_mat_from_symb_int, telling its caller how it took the text (the record as it leaves it). A
// tab in the text reads as a blank.
symbol_reading read_symbol(std::string_view symb, rational_matrix& m, int* time_inv = nullptr,
                           const typed_text& as = {});
// How a message names the operator in the given 1-based place of a list: "the second operator",
// "the 12th operator".
std::string operator_name(std::size_t place);

// Whether a generator list is written in the bracketed form, "(x,y,-z)' (-x,y,z)": it holds a
// bracket. Every road that reads generator lists tells the form by this rule.
bool is_bracketed_list(std::string_view text);
// The bracketed form as a plain generator list, "x,y,-z,-1;-x,y,z,+1": each pair of brackets holds
// one operator, read without its blanks once none of them would join two numbers or a letter and
// a number (the symbol reader's refusal, the column counted in the list), and a prime after its ")"
// (blanks may stand before it) makes it time-reversed. Operators may touch or be separated by
// blanks, tabs or ";". Anything else outside the brackets (a second prime, a comma, a word, text
// before the first "("), a bracket without its partner, a nested or an empty pair, a ";" inside a
// pair (which would split it into operators that the prime after it does not all reverse) and a
// time item inside the brackets ("(x,y,-z,-1)") are refused with their column in the list: false,
// the failure set (error_code 1) and `out` unspecified. `typed`, when given, receives each
// operator as typed, from its "(" to its ")" or its prime, one for each item of `out`.
bool jones_from_bracketed(std::string_view list, std::string& out, std::vector<std::string_view>* typed = nullptr);

// True, with the symbol reader's message, when a text given as a setting is written as an
// operator: the coordinate letters of an operator in its basis part, the text before ";" (any of
// "xyztuvwpqr", so also x1, x2, ...: "y,z,x", "x1,x2,x3,x4;0,0,0,0"), or a time item (one basis
// item more than the axes, and that one a whole number: "a,b,c,-1;0,0,0"); also when it holds a
// blank that would join two numbers (the symbol reader's refusal, whose message it then is, the
// text called "the setting" where it is too long to quote). The axes are the order's d - 1; where
// the order is not known yet (a superspace request, before its database is read) they are the
// items of the origin after ";", and a text without ";" has a time item when its last basis item
// is a whole number ("a1,a2,a3,a4,-1", "b,-a,c,d,1"): no setting has a bare number as an axis.
// The message quotes the text and says what a setting gives:
//     Get_Mat_From_Symb_Int@SPACEG: "y,z,x" is no setting: a setting gives the new basis in the
//     letters a, b, c (a1, a2, ... in superspace) and the origin after ";"
// (on one line). False, without a word, otherwise. An invertible setting in basis letters always
// names "b" or "a1", so no such setting is refused here.
bool refuse_operator_as_setting(std::string_view text, std::optional<int> order);

// The setting reader: get_mat_from_symb_int for a text given as a setting, which every road that
// reads a setting goes through. A text written as an operator (refuse_operator_as_setting) is
// refused before anything is read, M then zero; any other is read as a setting, also one without
// "b" or "a1" (whose basis is singular or, without ";", no setting symbol: "Error in a,b,c,..;
// 0,0,... notation"), never as an operator. A tab reads as a blank. Clears err_zyml first;
// failures set it.
void read_setting_symbol(std::string_view setting, rational_matrix& m);

// Exact floor of a translation into [0,1), reduced (n/0 stays as it is).
rational floor_unit(const rational& r);

// The d x d rational identity.
inline rational_matrix identity_of(int d) {
    rational_matrix m(d, d);
    rational_identity_matrix(m);
    return m;
}

// Matrices and time inversions of the generators kept by the generator check,
// as the symbol reader returned them, in the order of the kept texts.
struct parsed_generators {
    std::vector<rational_matrix> mats;
    std::vector<int> tinv;
};
// The generator check and the list reader, also handing back what they read
// (parsed may be null). A list is refused once its different operators and the identity fill
// the capacity maxnum_op: a closure of them could not stay below it.
// `typed`, when given, holds each operator of gen_in as typed, for the messages (see typed_text).
void check_gener_parsed(const std::vector<std::string>& gen_in, std::vector<std::string>& gen_out, int& ngen,
                        parsed_generators* parsed, const std::vector<std::string_view>* typed = nullptr);
void generators_from_str_parsed(std::string_view str, int& d, std::vector<std::string>& gen, int& ngen,
                                bool* time_given, parsed_generators* parsed);

}  // namespace zyml::detail
