// Reading and writing operator symbols (x,-y,z+1/2,-1) and setting symbols (a,-c,b;1/2,0,0).
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include <zymbrel/groups/records.hpp>

namespace zyml {

// Fills the d x d matrix M (d = rows of M, allocated by the caller) from an
// operator or setting symbol; time_inv, when given, receives the time inversion.
// A text holding "b" or "a1", or holding ";" and none of x, y, z, is a setting; a
// setting whose basis is singular (also one that leaves out a letter) is refused
// with the singular-matrix message, and so is an operator whose rotation part (in superspace, or
// its 3 x 3 block) is singular: the reader then prints the matrix read on standard output, one
// row a line, before it returns. Blanks are dropped before the text is read, so a blank (or a
// run of blanks and tabs) between two digits, between a digit and a decimal point, or after a
// letter and before a digit ("1/4 0", "x+1/2 4", "a 2", "x 1") is refused with a message that
// names its column, never read as one number; blanks next to a sign (the sign of the time item
// too: "x,y,z,- 1" is "x,y,z,-1"), a comma, a ";" or a "/", at
// either end and between a number and the letter it multiplies ("2 a") keep their meaning. Clears
// err_zyml first; failures set it. The reader cannot know what its caller means by a text in
// coordinate letters ("y,z,x" reads as the operator matrix, by rows): the library's roads that
// read a setting (a change of setting, its inverse, the setting of a request) read it through
// their setting reader, which refuses coordinate letters and a time item and reads any other
// text as a setting.
void get_mat_from_symb_int(std::string_view symb, rational_matrix& m, int* time_inv = nullptr);
// Order of the augmented matrix implied by an operator symbol; 0 without a comma. The item after
// the last comma is a time item when it is a whole number, blanks or tabs allowed around it and
// after its sign ("x,y,z,- 1" is of order 4, as "x,y,z,-1" is).
int get_dimension_symmop(std::string_view symb);
// Operator record read from a symbol of any order.
symm_oper_type get_op_from_symb(std::string_view symb);
// Brings the translation column of M into [0,1).
void reduced_translation(rational_matrix& m);

// Symbol of an augmented matrix: strcode "xyz" (default), "x1x2x3" or "abc" (setting).
std::string get_symb_from_rational_mat(const rational_matrix& m, std::optional<std::string_view> strcode = std::nullopt,
                                       std::optional<int> time_inv = std::nullopt);
// Symbol of an operator, always with its time-inversion item (unless strcode is "abc").
std::string string_from_op(const symm_oper_type& op, std::optional<std::string_view> strcode = std::nullopt);
using int_mat3 = std::array<std::array<int, 3>, 3>;      // [row][column]
using real_mat3 = std::array<std::array<float, 3>, 3>;   // [row][column]
using real_vec3 = std::array<float, 3>;
std::string string_from_mat_tr_i(const int_mat3& rot, const real_vec3& tr);
std::string string_from_mat_tr_r(const real_mat3& rot, const real_vec3& tr);
// Setting-like symbol in parentheses; basis_first selects "(a,b,c; 1/2,0,0)" over "(1/2,0,0; a,b,c)".
std::string get_symb_from_mat_tr_i(const int_mat3& rot, const real_vec3& tr, bool basis_first = false);
std::string get_symb_from_mat_tr_r(const real_mat3& rot, const real_vec3& tr, bool basis_first = false);

}  // namespace zyml
