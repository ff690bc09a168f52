// Small text and rational helpers shared by the group sources.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <zymbrel/foundation/strings.hpp>
#include <zymbrel/groups/records.hpp>

namespace zyml::detail {

inline std::string trim_right(std::string_view s) {
    auto e = s.find_last_not_of(' ');
    return e == std::string_view::npos ? std::string() : std::string(s.substr(0, e + 1));
}

inline std::string trim_both(std::string_view s) {
    auto b = s.find_first_not_of(" \t");
    if (b == std::string_view::npos) return std::string();
    auto e = s.find_last_not_of(" \t");
    return std::string(s.substr(b, e - b + 1));
}

// 0-based positions of a separator outside double-quoted parts.
inline std::vector<std::size_t> separator_positions(std::string_view s, char sep) {
    std::vector<int> pos1;
    int count = 0;
    get_separator_pos(s, std::string_view(&sep, 1), pos1, count);
    std::vector<std::size_t> pos(pos1.size());
    for (std::size_t k = 0; k < pos1.size(); ++k) pos[k] = static_cast<std::size_t>(pos1[k] - 1);
    return pos;
}

// Free-form reading of one integer: leading blanks skipped, optional sign and
// digits; the value ends at a blank, a comma, a slash or the end of the text.
// The value must fit in 32 bits.
inline std::optional<std::int64_t> read_int(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size() && s[i] == ' ') ++i;
    bool neg = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        neg = s[i] == '-';
        ++i;
    }
    std::size_t start = i;
    std::int64_t v = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
        v = v * 10 + (s[i] - '0');
        if (v > 2147483648LL) return std::nullopt;
        ++i;
    }
    if (i == start) return std::nullopt;
    if (i < s.size() && s[i] != ' ' && s[i] != ',' && s[i] != '/') return std::nullopt;
    if (neg) v = -v;
    if (v > 2147483647LL || v < -2147483648LL) return std::nullopt;
    return v;
}

// The whole text (blanks around it aside) as one integer, nothing else.
inline std::optional<std::int64_t> read_whole_int(std::string_view s) {
    std::string t = trim_both(s);
    if (t.empty()) return std::nullopt;
    std::size_t i = 0;
    if (t[0] == '+' || t[0] == '-') i = 1;
    if (i == t.size()) return std::nullopt;
    for (std::size_t k = i; k < t.size(); ++k)
        if (t[k] < '0' || t[k] > '9') return std::nullopt;
    return read_int(t);
}

// An integer right-aligned in w columns; asterisks when it does not fit.
inline std::string fmt_int(std::int64_t v, int w) {
    std::string s = std::to_string(v);
    if (static_cast<int>(s.size()) > w) return std::string(static_cast<std::size_t>(w), '*');
    return std::string(static_cast<std::size_t>(w) - s.size(), ' ') + s;
}

// The largest order of an augmented matrix that a symbol can describe: ten coordinates and the
// constant.
inline constexpr int max_symbol_order = 11;
// False, with the symbol reader's dimension failure, when d is beyond max_symbol_order; callers
// test it before they allocate a matrix of the order a text implies.
bool symbol_order_fits(std::string_view symb, int d);

std::int64_t gcd_i64(std::int64_t a, std::int64_t b);

// A rational in lowest terms with a positive denominator (0/0 stays, n/0 gives 1/0).
rational reduce(std::int64_t n, std::int64_t d);
// Text of a rational: reduced, the numerator alone for a denominator 1.
std::string rat_text(const rational& r);
// Exact floor of a translation into [0,1), reduced.
rational floor_unit(const rational& r);

// A rational matrix of the given shape, every entry 0/1.
rational_matrix zero_matrix(int rows, int cols);
// The d x d rational identity.
rational_matrix identity_of(int d);

// Matrices and time inversions of the generators kept by the generator check,
// as the symbol reader returned them, in the order of the kept texts.
struct parsed_generators {
    std::vector<rational_matrix> mats;
    std::vector<int> tinv;
};
// The generator check and the list reader, also handing back what they read
// (parsed may be null).
void check_gener_parsed(const std::vector<std::string>& gen_in, std::vector<std::string>& gen_out, int& ngen,
                        parsed_generators* parsed);
void generators_from_str_parsed(std::string_view str, int& d, std::vector<std::string>& gen, int& ngen,
                                bool* time_given, parsed_generators* parsed);

}  // namespace zyml::detail
