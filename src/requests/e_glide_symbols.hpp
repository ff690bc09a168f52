// Older Hermann-Mauguin symbols of the settings written with the e-glide letter.
#pragma once

#include <string>

namespace zyml {

// Rewrites an e-glide symbol of the International Tables (space groups 39, 41, 64, 67 and 68:
// "Aem2", "Cmce", "Ccce", ...) as the older symbol under which the settings table lists that
// setting ("Aea2" gives "A B A 2"); blanks and case do not matter, and a suffix after ":" is kept
// ("Ccce:1" gives "C C C A:1"). Every other text (a word, a full symbol, a magnetic symbol with a
// prime) is left unchanged.
void transf_e_groups(std::string& str);

}  // namespace zyml
