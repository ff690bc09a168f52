// Notations of the point operations of the cubic and hexagonal holohedries, the names of the
// crystal systems and the lattice centrings. Constant from the start; nothing fills them.
//
// Every text is padded with blanks on the right to the width of its table and keeps its
// leading blanks. Row r (1-based) of a table is table[r - 1].
#pragma once

#include <array>
#include <string_view>

namespace zyml {

// "Triclinic", "Monoclinic", "Orthorhombic", "Tetragonal", "Trigonal", "Hexagonal", "Cubic"
// (12 characters).
extern const std::array<std::string_view, 7> sys_cry;
// The centrings P, A, B, C, I, R, F and Z as texts of 51 characters: "  I: { 000; 1/2 1/2 1/2 }+".
extern const std::array<std::string_view, 8> latt;

// Centring vectors (x, y, z in fractions of the cell edges) of the centred lattices; ltr_a[j]
// is vector j + 1, the first always the null vector. ltr_r is the obverse R lattice on
// hexagonal axes, with 2/3 and 1/3 as the nearest single-precision values.
extern const std::array<std::array<float, 3>, 2> ltr_a;
extern const std::array<std::array<float, 3>, 2> ltr_b;
extern const std::array<std::array<float, 3>, 2> ltr_c;
extern const std::array<std::array<float, 3>, 2> ltr_i;
extern const std::array<std::array<float, 3>, 3> ltr_r;
extern const std::array<std::array<float, 3>, 4> ltr_f;

// The 48 operations of m-3m in the order of the general position of Pm-3m: rows 1-24 the
// rotations, row 24 + i the inversion times row i. x_oh is the image of (x, y, z) as
// "(-x,-y, z)"; intsymoh the International Tables symbol with the location of the element
// ("  2 ( 0, 0, z)", " -1"); then the symbols of Zak ("    U(z)"), Kovalev (" h4"),
// Bradley and Cracknell (" C_2z") and the Miller-Love number (" 4").
extern const std::array<std::string_view, 48> x_oh;       // 10 characters
extern const std::array<std::string_view, 48> intsymoh;   // 14
extern const std::array<std::string_view, 48> zak_oh;     // 11
extern const std::array<std::string_view, 48> kov_oh;     // 3
extern const std::array<std::string_view, 48> bc_oh;      // 5
extern const std::array<std::string_view, 48> ml_oh;      // 2

// Litvin's labels ("3xyz-1") and triplets without parentheses or blanks ("y,z,x") of the same
// 48 operations in Litvin's order; row 24 + k is the inversion times row k.
extern const std::array<std::string_view, 48> litvin_point_op_label;  // 8 characters
extern const std::array<std::string_view, 48> litvin_point_op;        // 8

// The 24 operations of 6/mmm on hexagonal axes in the order of the general position of
// P6/mmm: rows 1-12 the rotations, row 12 + i the inversion times row i; the triplets in
// columns, "(-x+y,-x  , z)"; the other tables as for m-3m.
extern const std::array<std::string_view, 24> x_d6h;      // 14 characters
extern const std::array<std::string_view, 24> intsymd6h;  // 14
extern const std::array<std::string_view, 24> zak_d6h;    // 7
extern const std::array<std::string_view, 24> kov_d6h;    // 3
extern const std::array<std::string_view, 24> bc_d6h;     // 5
extern const std::array<std::string_view, 24> ml_d6h;     // 2

// Litvin's labels and triplets of the 24 operations in Litvin's order; row 12 + k is the
// inversion times row k.
extern const std::array<std::string_view, 24> litvin_point_op_hex_label;  // 5 characters
extern const std::array<std::string_view, 24> litvin_point_op_hex;        // 10

// Action of the operations on the components of a magnetic moment and of a displacement, 19
// characters: rows 1-48 the rows of x_oh, row 48 + i row i of x_d6h ("(-Mx+My,-Mx   , Mz)").
// A displacement is a polar vector and takes the signs of the triplet; a moment is an axial
// vector and turns with det(R) R, so that the inversion leaves it as it is: row 25 of magmat
// is "( Mx, My, Mz)", row 25 of depmat "(-Dx,-Dy,-Dz)".
extern const std::array<std::string_view, 72> magmat;
extern const std::array<std::string_view, 72> depmat;

}  // namespace zyml
