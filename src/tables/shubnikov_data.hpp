// Constant texts of the Shubnikov group table, generated into shubnikov_data.cpp.
#pragma once

#include <zymbrel/tables/shubnikov.hpp>

#include <array>
#include <cstdint>
#include <string_view>

namespace zyml::detail {

inline constexpr int shubnikov_field_count = 7 * shubnikov_group_count;

// The texts of all rows, without padding, concatenated in row order and, within a
// row, in the order bns_num, bns_symb, og_num, og_symb, uni_symb, mhall, generators.
extern const char shubnikov_text[];
// Field f (0..6) of row k (1-based) spans shubnikov_field_start[7 * (k - 1) + f]
// up to the next start.
extern const std::array<std::uint32_t, shubnikov_field_count + 1> shubnikov_field_start;

inline std::string_view shubnikov_field(int k, int f) {
    const std::size_t i = static_cast<std::size_t>(7 * (k - 1) + f);
    return {shubnikov_text + shubnikov_field_start[i], shubnikov_field_start[i + 1] - shubnikov_field_start[i]};
}

}  // namespace zyml::detail
