// Conversions between operator records and the fast integer lists.
#pragma once

#include <vector>

#include <zymbrel/groups/records.hpp>

#include "op_core.hpp"

namespace zyml::detail {

// Fast list of ops(0..n-1); false when the operators have different orders,
// a zero denominator or terms too large for the integer form.
bool bridge_ops(const std::vector<symm_oper_type>& ops, int n, op_list& out);
// Two lists with common scales.
bool bridge_pair(const std::vector<symm_oper_type>& a, int na, const std::vector<symm_oper_type>& b, int nb,
                 op_list& oa, op_list& ob);
// Operator k of a fast list as a record; an operator taken unchanged from the
// caller's list (src >= 0) keeps its matrix as stored there.
// Reduced values t/dt of the translations 0 <= t < dt, made once for a list.
class unit_fractions {
public:
    explicit unit_fractions(std::int64_t dt);
    rational of(std::int64_t t) const;

private:
    static constexpr std::int64_t inline_size = 48;  // the usual denominators, without a heap table
    std::int64_t dt_;
    std::int64_t count_ = 0;  // values made: dt, or 0 outside 1..4096
    rational small_[inline_size];
    std::vector<rational> table_;  // used beyond inline_size
    const rational* values() const { return count_ > inline_size ? table_.data() : small_; }
};
void to_symm_oper(const op_list& l, int k, const std::vector<const rational_matrix*>& originals, symm_oper_type& out,
                  const unit_fractions* fractions = nullptr);
// 1-based inverse index (entry 0 already 1); false when the fast form cannot be used.
bool inverse_index(const op_list& l, int n, std::vector<int>& inv);
// Multiplication table (rows and columns 1 already set); false when the fast form cannot be used.
bool product_table(const op_list& l, int n, array2<int>& table);
// Whether the linear parts of ops(0..n-1) are integral.
bool integral_linear_parts(const op_list& l, int n);
// Whether every product of two operators of ops(0..n-1) is in that list again. With a linear part
// that is not integral, translations modulo 1 do not make a group by themselves.
bool closed_under_products(const op_list& l, int n);

}  // namespace zyml::detail
