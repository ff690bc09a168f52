// Operator algebra: products, equality, inverse index, multiplication table and
// the tests for inversion centres, centrings and lattice vectors; spin operators.
#pragma once

#include <array>
#include <span>
#include <optional>
#include <vector>

#include <zymbrel/groups/records.hpp>

namespace zyml {

// Product op1 x op2 with the translation brought into [0,1). Operands of
// different orders give the result of order 0 and set err_zyml.
symm_oper_type multiply_symm_oper(const symm_oper_type& op1, const symm_oper_type& op2);
bool equal_symm_oper(const symm_oper_type& op1, const symm_oper_type& op2);
bool equal_group(const group_type& g1, const group_type& g2);
// 1-based index of the inverse of each operator (0 when not found).
std::vector<int> get_inv_op(const std::vector<symm_oper_type>& ops);
// Multiplication table, entry (i, j) = k with ops(i) x ops(j) = ops(k), 0 outside the list.
void get_multip_op_table(const std::vector<symm_oper_type>& ops, array2<int>& table);
bool is_op_inversion_centre(const symm_oper_type& op);
bool is_op_lattice_centring(const symm_oper_type& op);
bool is_lattice_vec_rat(std::span<const rational> v, const rational_matrix& ltr);
bool is_lattice_vec_real(const std::vector<float>& v, const rational_matrix& ltr);
// only_integral true: the group's centrings are not consulted (false is the same as leaving it out).
bool is_vec_lattice_centring(const std::vector<float>& v, const spg_type* grp = nullptr, bool only_integral = false);
// mats(r, 3, m): rotation matrices; the first n are looked at.
bool is_hexa(int n, const array3<int>& mats);

// A spin operator: a real spin rotation beside the integer rotation and a real translation.
struct spin_oper_type {
    int time_inv = 1;
    int det = 1;
    std::array<std::array<float, 3>, 3> spin_rot{};  // [row][column]
    std::array<std::array<int, 3>, 3> rot{};         // [row][column]
    std::array<float, 3> tr{};
};

struct spin_group_type {
    int multip = 0;
    std::vector<spin_oper_type> op;
};

spin_oper_type multiply_spin_oper(const spin_oper_type& op1, const spin_oper_type& op2);
bool equal_spin_oper(const spin_oper_type& op1, const spin_oper_type& op2);
bool equal_spin_group(const spin_group_type& g1, const spin_group_type& g2);

}  // namespace zyml
