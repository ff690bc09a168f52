// Generators of a group chosen by its Laue class, the same way for every group of the class: one
// or two rotations (proper or improper) along fixed directions of the conventional axes, then the
// inversion when the group has one.
#pragma once

#include <array>
#include <span>
#include <string_view>

#include <zymbrel/groups/records.hpp>

namespace zyml {

// Picks the generators of ops(1..nops), a three-dimensional group on the conventional axes of
// its Laue class laue_text (trailing blanks ignored), into gens[0..ngen-1]; each is a copy of an
// operator of the list. Clears err_zyml on entry. Fails (ngen 0, returns false) with
// "Get_Generators@SPACEG: Unknown Laue class", or with "Get_Generators@SPACEG: The operators do
// not hold the generators of the Laue class" when the list lacks the operator the class asks for
// first (for "mmm": either of the two twofold operators), or when nops exceeds the list.
//
//   "-1"                       the inversion, or else the identity (and nothing more)
//   "2/m"                      the first operator of order 2
//   "mmm"                      the first two operators of order 2 along [0,0,1] or [0,1,0]
//   "4/m", "4/mmm"             the positive fourfold operator along [0,0,1]; order 2 along [1,0,0]
//   trigonal classes           the positive threefold operator along [0,0,1]; order 2 along
//                              [1,1,0] or [-1,1,0]
//   "6/m", "6/mmm"             the positive sixfold operator along [0,0,1]; order 2 along [-1,1,0]
//   cubic classes              the positive fourfold along [0,0,1] (else order 2 along [0,0,1]);
//                              the positive threefold along [1,1,1]
// followed by the inversion when the group has one.
bool get_generators_l(std::string_view laue_text, int nops, std::span<const symm_oper_type> ops,
                      std::array<symm_oper_type, 3>& gens, int& ngen);

}  // namespace zyml
