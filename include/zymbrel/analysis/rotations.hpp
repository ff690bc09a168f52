// Rotation analysis of the 3 x 3 rotation block of a three-dimensional operator: rotation type,
// rotations of one order in an operator list, rotation axis, sense of rotation, right-handed
// bases and shortest integral vectors. Everything is exact rational arithmetic.
//
// The routines that take a block `w` read the leading 3 x 3 block of the matrix they are given, so
// an operator's 4 x 4 augmented matrix may be passed as it is.
//
// Rotation type: 1, 2, 3, 4, 6 for a proper rotation of that order, -1, -2, -3, -4, -6 for the
// inversion, a mirror and the rotoinversions, 0 for anything else:
//
//   determinant   trace  3   2   1   0  -1  -2  -3
//        +1              1   6   4   3   2   -   -
//        -1              -   -  -2  -3  -4  -6  -1
//
// None of these routines clears the error record: an error left by an earlier call survives them.
#pragma once

#include <span>
#include <vector>

#include <zymbrel/groups/records.hpp>
#include <zymbrel/rational/rational.hpp>

namespace zyml {

// Rotation type of w. A determinant or trace that is not a whole number, and a matrix smaller
// than 3 x 3, give 0. Reports nothing.
int get_rotation_order(const rational_matrix& w);

// Lists the operators among ops(1..nops) whose blocks are rotations of `order` (1, 2, 3, 4 or 6):
// the proper rotations of that order (determinant +1) and minus them (determinant -1), in list
// order. `found` becomes nops x 2: row k holds the 1-based position of the k-th listed operator and
// its determinant, the rest 0. An order other than 1, 2, 3, 4, 6 lists nothing. A determinant or
// trace that is not a whole number stops the listing with "Get_Rotations@SPACEG: Determinant is
// not an integer." or "Get_Rotations@SPACEG: Trace is not an integer." (the rows already listed
// stay); fewer than nops operators, or a block smaller than 3 x 3, fail likewise. Returns false
// after a failure.
bool get_rotations(int nops, std::span<const symm_oper_type> ops, int order, int& nfound, array2<int>& found);

// Shortest integral vector along the rotation axis of w (of -w when det w = -1; the normal of a
// mirror), its last non-zero component positive. On failure the zero vector is returned and
// err_zyml holds "Get_Rotation_Axis@SPACEG:  Determinant is not +-1" or "Get_Rotation_Axis@SPACEG:
// Rank of matrix U is not two" (the identity and the inversion).
rational_vector get_rotation_axis(const rational_matrix& w);

// Whether w (or -w for a negative determinant) turns in the positive sense about `axis` (three
// components). A twofold rotation and the identity give false.
bool positive_senserot(const rational_matrix& w, std::span<const rational> axis);

// When the determinant of the 3 x 3 matrix a is negative, exchanges its columns 1 and 2.
void set_right_handedness(rational_matrix& a);

// Brings v to the shortest integral vector of the same direction and sense: multiplies by the
// denominators, then divides by the greatest common divisor of the entries. The zero vector is
// returned unchanged.
void smallest_integral_vector(std::span<rational> v);

}  // namespace zyml
