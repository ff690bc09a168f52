// Inverse of a setting, geometric symbols of symmetry operations, symmetry codes and the
// printed report of a group.
#pragma once

#include <array>
#include <iostream>
#include <ostream>
#include <string>
#include <string_view>

#include <zymbrel/groups/records.hpp>

namespace zyml {

// ---- Inverse of a setting ---------------------------------------------------------------------

// The setting symbol of the reverse change of setting ("a,-c,b;1/2,0,0" gives "a,c,-b;-1/2,0,0").
// d is the order of the augmented matrix: 4 for three-dimensional settings, 5 to 10 for superspace
// ones. When the setting cannot be read or inverted the text is returned as given and err_zyml
// holds the failure.
std::string inverse_setting(std::string_view setting, int d);

// ---- Geometric symbols of symmetry operations ------------------------------------------------

// Integer rotation W(row, column), 0-based storage of the 3 x 3 block.
using rotation_i3 = std::array<std::array<int, 3>, 3>;
using vector_r3 = std::array<float, 3>;
using vector_i3 = std::array<int, 3>;

// Rotation type from determinant and trace: 1, 2, 3, 4, 6 proper; -1, -2, -3, -4, -6 improper;
// 0 for a matrix that is no crystallographic rotation.
int axes_rotation(const rotation_i3& w);

// Coordinate text of the solution set s + c u(p) of a small linear system ("x,-x,1/4", "0,0,z",
// "1/4,1/4,1/4"): a point, a line or a plane. The text is written into text (cut at 80 characters).
void get_string_resolv(const vector_r3& s, const vector_r3& c, const vector_i3& p, std::string& text);

// Geometric symbol of the operation (W, t): "1", "t (1/2,1/2,0)", "-1 0,0,0", "m x,y,0",
// "c x,0,z", "n (1/2,0,1/2) x,0,z", "4+ 0,0,z", "2 (0,0,1/2) 0,0,z", "-4+ 0,0,z; 0,0,0".
// Empty for a matrix that is no crystallographic rotation. err_zyml is cleared on entry; when the
// symmetry element cannot be located it is set and the symbol carries no location.
std::string symmetry_symbol(const rotation_i3& w, const vector_r3& t);

// Symmetry code of operator n (1 to 196) followed by the lattice translation tr: the short code
// ("2_556"), the symmetry code ("_2.556") and the numeric code (2.556); each output is optional.
// The identity without translation gives ".", a blank code and 1.555.
void write_symtrans_code(int n, const vector_r3& tr, std::string* short_code = nullptr,
                         std::string* symm_code = nullptr, float* num_code = nullptr);

// Reads a code written by write_symtrans_code back into the operator number and the translation.
// A blank code gives n = 1 and tr = 0. An unreadable code sets err_zyml and gives n = 1, tr = 0.
void read_symtrans_code(std::string_view code, int& n, vector_r3& tr);

// ---- Group report -----------------------------------------------------------------------------

// Prints the full description of the group: the three-dimensional layout for d below 5, the
// superspace layout (with the modulation block for a superspacegroup_type) otherwise, then the
// generators, centre, centrings, anti-translations and the numbered operator list. A record whose
// counts do not fit the arrays it holds (d outside 0 to 11, more modulation vectors or
// Q-coefficients than stored) is not printed: err_zyml receives the failure.
void write_spacegroup_info(const spg_type& grp, std::ostream& out = std::cout);

// Writes the items of the group as records of an unformatted sequential file: every record is
// framed by its length in bytes as a little-endian 32-bit integer, before and after it. An
// inconsistent record (as for the report, or Q-coefficients counted but not allocated) writes
// nothing and sets err_zyml.
void write_spacegroup_bin(const spg_type& grp, std::ostream& out);

}  // namespace zyml
