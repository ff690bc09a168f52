// The case in which the request builders write a symbol of the tables or a typed symbol.
#pragma once

#include <string>
#include <string_view>

#include <zymbrel/foundation/strings.hpp>

#include <internal/foundation/char_kinds.hpp>

namespace zyml::detail {

// The lattice letter as it stands, the rest in lower case ("P 4/M M M" gives "P 4/m m m"); the
// lattice letter is the first character, or the second after a "-" ("-P 2AC" gives "-P 2ac").
inline std::string symbol_case(std::string_view s) {
    std::string result = l_case(s);
    const std::size_t letter = !s.empty() && s[0] == '-' ? 1 : 0;
    if (letter < result.size()) result[letter] = s[letter];
    return result;
}

// The case of symbol_case, but the letters whose case names a translation of a magnetic symbol
// keep it: the letter after "_" in a BNS symbol, the lattice of its anti-translations ("C_Acc2"
// and "C_acc2" are two groups, "P_C4" is no "P_c4"), and the anti-translation letters of a word
// that begins with "1'" in a magnetic Hall symbol ("C 2 -2c 1'A" is no "C 2 -2c 1'a"). So the
// symbol printed reads back as the group requested.
inline std::string magnetic_symbol_case(std::string_view s) {
    std::string result = symbol_case(s);
    for (std::size_t i = 0; i + 1 < s.size(); ++i) {
        if (s[i] == '_' && is_letter(s[i + 1])) result[i + 1] = s[i + 1];
        if (s[i] == '1' && s[i + 1] == '\'' && (i == 0 || s[i - 1] == ' ')) {
            for (std::size_t j = i + 2; j < s.size() && s[j] != ' '; ++j) result[j] = s[j];
        }
    }
    return result;
}

}  // namespace zyml::detail
