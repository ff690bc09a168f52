// Coset decomposition of a group by a subgroup.
#include <algorithm>
#include <map>

#include <internal/groups/op_group.hpp>
#include <zymbrel/analysis/subgroups.hpp>
#include <zymbrel/groups/operators.hpp>

#include "exact_ops.hpp"

namespace zyml {

namespace ad = analysis_detail;

namespace {

// Where the operators of g, and products of them with other operators, stand in g's list
// (0-based; the first operator equal modulo the lattice; -1 when none is).
class operator_finder {
public:
    explicit operator_finder(const group_type& g) : g_(g) {
        fast_ = og_.assign(g);
        if (!fast_)
            for (int k = static_cast<int>(std::min<std::size_t>(g.op.size(), static_cast<std::size_t>(std::max(g.multip, 0)))) - 1;
                 k >= 0; --k)
                keys_[ad::exact_op_key(g.op[static_cast<std::size_t>(k)])] = k;
    }
    int find(const symm_oper_type& op) const {
        if (fast_) return og_.find(op);
        const auto it = keys_.find(ad::exact_op_key(op));
        return it == keys_.end() ? -1 : it->second;
    }
    // Operator e of g times op (op's index in g, or -1).
    int product(int e, const symm_oper_type& op, int op_index) {
        if (fast_ && op_index >= 0) return og_.product(e, op_index);
        return find(multiply_symm_oper(g_.op[static_cast<std::size_t>(e)], op));
    }

private:
    const group_type& g_;
    detail::op_group og_;
    bool fast_ = false;
    std::map<ad::op_key, int> keys_;
};

}  // namespace

void get_cosets(const group_type& g, const group_type& h, std::vector<int>& cosets) {
    cosets.clear();
    const int n = std::min<int>(g.multip, static_cast<int>(g.op.size()));
    const int nh = std::min<int>(h.multip, static_cast<int>(h.op.size()));
    if (n < 2) return;
    operator_finder finder(g);
    // Positions in g of h's operators, and which of g's operators lie in h.
    std::vector<int> h_in_g(static_cast<std::size_t>(std::max(nh, 0)), -1);
    std::vector<char> in_h(static_cast<std::size_t>(n), 0);
    for (int q = 0; q < nh; ++q) {
        const int k = finder.find(h.op[static_cast<std::size_t>(q)]);
        h_in_g[static_cast<std::size_t>(q)] = k;
        if (k >= 0) in_h[static_cast<std::size_t>(k)] = 1;
    }
    std::vector<char> centre(static_cast<std::size_t>(n), 0);
    for (int k = 0; k < n; ++k) centre[static_cast<std::size_t>(k)] = ad::is_inversion_centre_exact(g.op[static_cast<std::size_t>(k)]);
    std::vector<char> covered(static_cast<std::size_t>(n), 0);
    for (int e = 1; e < n; ++e) {
        if (covered[static_cast<std::size_t>(e)]) continue;
        const int canon = finder.find(g.op[static_cast<std::size_t>(e)]);
        if (canon >= 0 && in_h[static_cast<std::size_t>(canon)]) continue;
        cosets.push_back(e + 1);
        bool centre_found = false;
        for (int q = 1; q < nh; ++q) {
            const int j = finder.product(e, h.op[static_cast<std::size_t>(q)], h_in_g[static_cast<std::size_t>(q)]);
            // Sought among g's operators 2..multip: the identity's place is no match.
            if (j < 1) continue;
            covered[static_cast<std::size_t>(j)] = 1;
            if (!centre_found && centre[static_cast<std::size_t>(j)]) {
                cosets.back() = j + 1;
                centre_found = true;
            }
        }
    }
}

}  // namespace zyml
