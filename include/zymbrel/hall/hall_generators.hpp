// Generators of a group given by its Hall symbol.
//
// Notation read here (ordinary Hall symbols plus the magnetic extensions):
//   [-] L word [word ...] [1'xyz] [(i j k)]
//   - "-": an inversion centre at the origin of the symbol;
//   - L: lattice letter, one of P A B C I R S T F H X (any case), followed by a blank ("P 2"; after
//     "-" the blank may be left out: "-P2ybc" is "-P 2ybc", while "P21" is refused);
//   - rotation words (any case): [-] order [screw] [axis] [translations], with the orders 1 2 3 4 6,
//     a screw digit 1 to 5 smaller than the order right after the order digit ("21", "65", "31x"),
//     the axis symbols X Y Z, ^ and " (face diagonals, order 2 only) and * (body diagonal), and the
//     translation letters A B C N U V W D; a "'" after the order digit marks time reversal ("21'",
//     "2'x", "4bd'").  No digit stands after a translation letter, an axis symbol or a "'": "2n1'"
//     is refused, not read as a screw of "2n", and the message suggests "2n 1'"; words run
//     together ("-I4bd2c") are refused with the spelling that has the blanks ("4bd 2c") where
//     it reads.  The face-diagonal axis written "'" in standard Hall symbols is "^" here;
//   - magnetic part: a word "1'" (after the first rotation word) directly followed by one to three
//     anti-translation letters from abcnuvwdABCIS (case matters);
//   - origin shift: three whole numbers of twelfths of the cell edges in brackets, at the end of
//     the symbol; a change of basis in operator form ("(x+1/4,y,z)") is refused.
//   At most 20 characters from the first non-blank one; at most five rotation words.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zyml {

// Most rotation words one symbol may hold.
inline constexpr int hall_max_rotation_words = 5;
// Length of the working text of a Hall symbol (blanks before it are skipped, after it ignored).
inline constexpr std::size_t hall_symbol_length = 20;

// Reads the Hall symbol `hall` and returns its generators as operator symbols in the order: one per
// rotation word, then the inversion (for a symbol beginning with "-"), then the anti-translation of
// the magnetic part, then the centring translations of the lattice letter.  Each symbol is in the
// "xyz" notation followed by the time inversion, e.g. "-y,x-y,z+1/3,+1" or "x,y,z+1/2,-1".
// With `real_shift` present and true the numbers of the origin shift are fractions of the cell
// edges instead of twelfths.
// On failure err_zyml holds error code 1 and the reason, `gen` is empty and `ngen` is 0.  The error
// record is not cleared on entry: the caller clears it before the call.
void get_generators_from_hall(std::string_view hall, std::vector<std::string>& gen, int& ngen,
                              std::optional<bool> real_shift = std::nullopt);

}  // namespace zyml
