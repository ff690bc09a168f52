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

// The whole text (blanks around it aside) as one integer, nothing else.
inline std::optional<std::int64_t> read_whole_int(std::string_view s) {
    const std::string_view t = trim(s, " \t");
    if (t.empty()) return std::nullopt;
    std::size_t i = 0;
    if (t[0] == '+' || t[0] == '-') i = 1;
    if (i == t.size()) return std::nullopt;
    for (std::size_t k = i; k < t.size(); ++k)
        if (t[k] < '0' || t[k] > '9') return std::nullopt;
    return read_int(t);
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
// sign and its digits ("1", "+1", " - 1", "-\t1"), nothing else ("--1", "- -1", "1 1", "-1 2" and
// "" read nothing).
inline std::optional<std::int64_t> read_time_item(std::string_view item) {
    std::string_view t = trim(item, " \t");
    const std::size_t sign = sign_length(t);
    const bool negative = sign > 0 && t[0] == '-';
    t.remove_prefix(sign);
    if (t.empty()) return std::nullopt;
    std::int64_t magnitude = 0;
    for (const char c : t) {
        if (c < '0' || c > '9') return std::nullopt;
        magnitude = magnitude * 10 + (c - '0');
        if (magnitude > std::int64_t{2147483648}) return std::nullopt;
    }
    const std::int64_t v = negative ? -magnitude : magnitude;
    if (v > std::int64_t{2147483647}) return std::nullopt;
    return v;
}

// Whether the item is the time item of an operator, 1 or -1 in the reading above.
inline bool is_time_item(std::string_view item) {
    const std::optional<std::int64_t> v = read_time_item(item);
    return v && (*v == 1 || *v == -1);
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

// True, with the symbol reader's message, when the text holds a blank that would join two
// numbers, or a letter and a number, once its blanks are dropped ("1/2 0", "a 2"; see
// <internal/foundation/joined_numbers.hpp>); false, without a word, otherwise. The reader calls
// it first; roads that split a text at its blanks before it reaches the reader (the bracketed
// form of a generator list) call it on the text as typed.
bool refuse_joining_blank(std::string_view text);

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
void check_gener_parsed(const std::vector<std::string>& gen_in, std::vector<std::string>& gen_out, int& ngen,
                        parsed_generators* parsed);
void generators_from_str_parsed(std::string_view str, int& d, std::vector<std::string>& gen, int& ngen,
                                bool* time_given, parsed_generators* parsed);

}  // namespace zyml::detail
