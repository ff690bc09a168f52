// Inverse of a change of setting given by its symbol.
#pragma once

#include <string>
#include <string_view>

namespace zyml {

// The setting symbol of the reverse change of setting ("a,-c,b;1/2,0,0" gives "a,c,-b;-1/2,0,0").
// d is the order of the augmented matrix: 4 for three-dimensional settings, 5 to 10 for superspace
// ones. A tab reads as a blank. When the setting cannot be read or inverted the text is returned
// as given and err_zyml holds the failure; a singular setting ("a,a,c;0,0,0") has its matrix
// printed on standard output first, one row a line, as get_mat_from_symb_int prints it. A text
// that is no setting is refused so, never inverted as the matrix of an operator: one in the
// coordinate letters of an operator ("y,z,x", "x1,x2,x3,x4;0,0,0,0") or with a time item
// ("a,b,c,-1;0,0,0"), with the message 'Get_Mat_From_Symb_Int@SPACEG: "y,z,x" is no setting: a
// setting gives the new basis in the letters a, b, c (a1, a2, ... in superspace) and the origin
// after ";"'.
// Threads: may be called from several threads at once.
std::string inverse_setting(std::string_view setting, int d);

}  // namespace zyml
