// Symbol conversions used by the group requests.
#pragma once

#include <string>
#include <string_view>

namespace zyml {

// Symbol of the magnetic point group of a BNS symbol and the magnetic type of its group
// (1 to 4): the lattice part is dropped (for type 4 also the "_" and the subscript letter of
// the magnetic lattice), glide letters become "m", screw subscripts are removed, blanks are
// removed, and a type-4 group gets "1'" appended. "Pn'ma" of type 3 gives "m'mm"; "P_a2_1/c"
// of type 4 gives "2/m1'". A blank symbol gives an empty text (types 1 to 3) or "1'" (type 4).
std::string get_magpg_from_bns(std::string_view bns_symbol, int mag_type);

}  // namespace zyml
