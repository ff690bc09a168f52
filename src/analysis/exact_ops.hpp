// Operators compared exactly modulo the integer lattice, whatever form their terms are stored in:
// the key of an operator is its rotation block and translation in lowest terms, the translation
// brought into [0, 1), and its time inversion. Two operators have equal keys exactly when they
// are equal modulo lattice translations. For the routines of the analysis that must decide
// "this operator lies in that group" on records that the fast integer form of the groups
// folder cannot take.
#pragma once

#include <cstdint>
#include <vector>

#include <zymbrel/groups/records.hpp>

namespace zyml::analysis_detail {

using op_key = std::vector<std::int64_t>;

// Key of op (rows 1..d-1 of its d x d matrix, then the time inversion); empty for an operator
// without a matrix.
op_key exact_op_key(const symm_oper_type& op);

// Keys of the operators 1..n of a group, sorted: equal for two groups exactly when they hold the
// same operators modulo the lattice.
std::vector<op_key> sorted_op_keys(const group_type& g);

// Whether the rotation block is minus the identity and the time inversion +1 (an inversion
// centre, whatever its translation).
bool is_inversion_centre_exact(const symm_oper_type& op);

}  // namespace zyml::analysis_detail
