// Geometric symbols of symmetry operations (rotation type, symmetry element and its location) and
// the symmetry codes of operators with lattice translations.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

#include <zymbrel/rational/rational.hpp>

namespace zyml {

// Integer rotation W(row, column), 0-based storage of the 3 x 3 block.
using rotation_i3 = std::array<std::array<int, 3>, 3>;
using vector_r3 = std::array<float, 3>;
using vector_i3 = std::array<int, 3>;

// Rotation type from determinant and trace: 1, 2, 3, 4, 6 proper; -1, -2, -3, -4, -6 improper;
// 0 for a matrix that is no crystallographic rotation.
int axes_rotation(const rotation_i3& w);

// Coordinate text of the solution set s + c u(p) of a small linear system ("x,-x,1/4", "0,0,z",
// "1/4,1/4,1/4"): a point, a line or a plane. The text is written into text (cut at 80 characters).
// A number is written as an integer or a fraction only when it equals one up to the rounding of
// single-precision work (a few units in its last place), not whenever one lies within epss:
// 0.5 gives "1/2" and 1/3 computed in single precision gives "1/3", but 0.3333 gives "0.3333"
// and 0.4792 gives "0.4792". Other numbers are written with four decimals.
void get_string_resolv(const vector_r3& s, const vector_r3& c, const vector_i3& p, std::string& text);

// Geometric symbol of the operation (W, t) with the exact translation t: "1", "t (1/2,1/2,0)",
// "-1 0,0,0", "m x,y,0", "c x,0,z", "n (1/2,0,1/2) x,0,z", "4+ 0,0,z", "2 (0,0,1/2) 0,0,z",
// "-4+ 0,0,z; 0,0,0". Every number comes from the operation in exact arithmetic: the screw or
// glide vector, the location (the fixed points of the operation less its screw or glide part), the
// axis and the inversion point of a rotoinversion. A number is written as an integer, as a
// fraction when it is one with numerator and denominator up to 24, and otherwise rounded to four
// decimals, halves away from zero ("-3/5x+0.3917" for -3/5 x + 47/120). A line is written with its
// first varying coordinate as the free parameter, a plane from its equation.
// Empty for a matrix that is no crystallographic rotation. err_zyml is cleared on entry. It is
// set when the symmetry element has no location (a matrix that only looks like a crystallographic
// rotation by its determinant and trace), and the symbol then carries no location; and when a
// component of t is no number (a zero denominator) or the numbers leave the exact work (the
// common denominator of t beyond 64 bits, a result beyond 64-bit terms or 128-bit work), and the
// symbol is then empty.
std::string symmetry_symbol(const rotation_i3& w, std::span<const rational, 3> t);

// The same for a translation in single precision: each component is first read as a fraction
// (assign_rational_real_cp: continued fractions with denominators below 1000), so 1/3 in single
// precision is the operation's 1/3. A component that is not finite, or too large for 64-bit
// terms, gives the empty symbol and leaves the conversion's failure in err_zyml.
std::string symmetry_symbol(const rotation_i3& w, const vector_r3& t);

// Symmetry code of operator n (1 to 196) followed by the lattice translation tr: the short code
// ("2_556"), the symmetry code ("_2.556") and the numeric code (2.556); each output is optional.
// The identity without translation gives ".", a blank code and 1.555.
void write_symtrans_code(int n, const vector_r3& tr, std::string* short_code = nullptr,
                         std::string* symm_code = nullptr, float* num_code = nullptr);

// Reads a symmetry code ("_2.556") or a numeric code ("2.556") written by write_symtrans_code
// back into the operator number and the translation; the short code ("2_556") is not read back
// (it gives n = 556 and tr = 0). A blank code gives n = 1 and tr = 0. An unreadable code sets
// err_zyml and gives n = 1, tr = 0. The error record is not cleared first.
void read_symtrans_code(std::string_view code, int& n, vector_r3& tr);

}  // namespace zyml
