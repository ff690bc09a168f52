// Inverse of a change of setting given by its symbol.
#pragma once

#include <string>
#include <string_view>

namespace zyml {

// The setting symbol of the reverse change of setting ("a,-c,b;1/2,0,0" gives "a,c,-b;-1/2,0,0").
// d is the order of the augmented matrix: 4 for three-dimensional settings, 5 to 10 for superspace
// ones. When the setting cannot be read or inverted the text is returned as given and err_zyml
// holds the failure.
std::string inverse_setting(std::string_view setting, int d);

}  // namespace zyml
