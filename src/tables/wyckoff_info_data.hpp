// Compiled constants behind the Wyckoff-position table.
#pragma once

#include <array>
#include <string_view>

#include <zymbrel/tables/wyckoff_info.hpp>

namespace zyml::detail {

struct wyckoff_row_data {
    std::string_view hm;
    int num_special;
    std::string_view special_pos;  // the triplets joined by ';'
};

extern const std::array<wyckoff_row_data, wyckoff_info_rows> wyckoff_info_data;

}  // namespace zyml::detail
