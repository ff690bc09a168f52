// Internal: reading the BNS and OG number labels of the magnetic groups ("62.441", "62.8.509"),
// for the folders that look up a group's family (included as <internal/tables/number_label.hpp>).
#pragma once

#include <string_view>

namespace zyml {

namespace detail {

// The number before the point of a BNS or OG number label, the number of the group's family
// space group: "62.441" and "62.8.509" give 62. The text before the first "." (the whole text
// when it has none), without blanks at either end, must be an unsigned decimal number within 32
// bits; anything else (nothing, a sign, two items, a letter) gives 0.
int number_before_point(std::string_view label);

}  // namespace detail

}  // namespace zyml
