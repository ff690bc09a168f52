// Internal: the distinct rotation blocks of an operator list, in order of first occurrence.
#pragma once

#include <array>
#include <span>
#include <vector>

#include "rotation_blocks.hpp"

namespace zyml::analysis_detail {

class distinct_blocks {
public:
    // Collects the distinct blocks of ops(1..n); false when n exceeds the list or a matrix is
    // smaller than 3 x 3.
    bool collect(std::span<const symm_oper_type> ops, int n);
    std::size_t size() const { return blocks_.size(); }
    const rot_block& operator[](std::size_t k) const { return blocks_[k]; }
    // 1-based position in the list of the first operator with each block.
    int position(std::size_t k) const { return positions_[k]; }

private:
    std::vector<rot_block> blocks_;
    std::vector<int> positions_;
};

}  // namespace zyml::analysis_detail
