// Older Hermann-Mauguin symbols of the settings written with the e-glide letter.
#pragma once

#include <string>

namespace zyml {

// Rewrites a Hermann-Mauguin symbol written with "e" (space groups 39, 41, 64, 67 and 68) as
// the symbol under which the settings table lists that setting ("Aea2" gives "A B A 2");
// blanks and case do not matter. A symbol without "e", or a combination the rewriting does not
// know, is left unchanged.
void transf_e_groups(std::string& str);

}  // namespace zyml
