// The case in which the request builders write a symbol of the tables or a typed symbol.
#pragma once

#include <string>
#include <string_view>

#include <zymbrel/foundation/strings.hpp>

namespace zyml::detail {

// The lattice letter as it stands, the rest in lower case ("P 4/M M M" gives "P 4/m m m"); the
// lattice letter is the first character, or the second after a "-" ("-P 2AC" gives "-P 2ac").
inline std::string symbol_case(std::string_view s) {
    std::string result = l_case(s);
    const std::size_t letter = !s.empty() && s[0] == '-' ? 1 : 0;
    if (letter < result.size()) result[letter] = s[letter];
    return result;
}

}  // namespace zyml::detail
