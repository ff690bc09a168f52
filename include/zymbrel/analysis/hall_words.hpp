// Hall words of the operators of a three-dimensional space or magnetic group.
//
// A Hall word is the written form of one operator: its rotation order (with "-" for a
// rotoinversion), a letter for the direction of its axis, letters for its translation and a prime
// for time reversal ("2", "-2x", "6c", "4bd", "2ab'", "-1n"). The axis letters are x, y, z, "^"
// (the face diagonals a-b, a-c, b-c and their opposites), "\"" (a+b, a+c, b+c) and "*" (a+b+c);
// the translation letters a, b, c, n, u, v, w, d and the screw digits follow the grammar of the
// Hall-symbol reader (get_generators_from_hall).
#pragma once

#include <array>
#include <optional>
#include <string>

#include <zymbrel/groups/records.hpp>

namespace zyml {

// Writes into `str` the Hall words of up to four operators of g in the roles a Hall symbol needs:
// the principal rotation (normally along z), the second rotation, the third rotation (the
// threefold along the body diagonal of cubic groups) and an inversion centre off the origin, in
// this order, two blanks before every word after the first; a word of positive order begins with a
// blank of its own. Reads g.multip, g.op and g.lattice_type. `ish`, when given, is an origin shift
// in twelfths of the cell edges applied to the operators before they are written.
// Each word is chosen, where g has one, among the operators that the Hall-symbol reader builds
// exactly from the word in its place: a rotation of positive sense (-y,x,z+1/4 rather than
// y,-x,z+3/4), a twofold along the direction its axis letter names after the word before it (the
// twofold along a+b of a hexagonal cell rather than x-y,-y,-z, which no word names), a principal
// the first word can hold (along a, b, c or a+b+c), so that the words give back operators of g.
// Only where g has none of these is the first operator of the kind taken as it is.
// The words depend on the operator set only: the operators are looked at in a fixed order (proper
// rotations first, then those without time reversal, then the smaller translation), so that of the
// operators that differ by a centring the one of smallest translation gives the word ("-C 2yc",
// "I 4bw"), as in the symbols of the settings table. An inversion off the origin with time
// reversal is written like the one without ("-1n'").
// Operators that cannot be written are passed over. When no operator of g can be written, `str`
// is " 0", which is no word: a caller must not place it in a symbol. Sets no error; the error
// record is left as it was found.
void search_hall_operators(std::string& str, const spg_type& g,
                           std::optional<std::array<int, 3>> ish = std::nullopt);

}  // namespace zyml
