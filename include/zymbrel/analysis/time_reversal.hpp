// Operators of a magnetic group that carry time reversal without a proper rotation: the
// anti-translations, 1' and -1' at the origin, and the search of a group for 1' or -1'.
//
// The dimension of an operator is that of its augmented matrix: the rotation block is the leading
// (d-1) x (d-1) block and the translation is rows 1..d-1 of the last column. Comparisons are exact;
// translations are not reduced modulo lattice vectors, so an integral non-zero translation is not
// null. None of these routines touches err_zyml.
#pragma once

#include <zymbrel/groups/records.hpp>

namespace zyml {

// Identity rotation, time inversion -1 and a non-null translation.
bool is_op_anti_lattice(const symm_oper_type& op);

// Null translation, identity rotation and time inversion -1 (the operator 1').
bool is_op_1_prime(const symm_oper_type& op);

// Null translation, rotation minus the identity and time inversion -1 (-1' at the origin).
bool is_op_minus_1_prime(const symm_oper_type& op);

// Of the three-dimensional operators op(1..multip) of g, the first with time inversion -1, null
// translation and rotation +I or -I decides: 1 for 1', -1 for -1'. 0 when there is none (also for
// multip <= 0).
int search_oneprime_operator(const group_type& g);

}  // namespace zyml
