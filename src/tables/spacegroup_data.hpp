// Compiled constants behind the settings table and the generator table.
#pragma once

#include <array>
#include <string_view>

#include <zymbrel/tables/it_generators.hpp>
#include <zymbrel/tables/spgr_info.hpp>

namespace zyml::detail {

struct spgr_row_data {
    int num_spg;
    std::string_view hm;
    std::string_view hall;
    int laue;
    int pg;
    std::array<int, 6> asu;
    std::string_view setting_code;
};

struct it_gen_data {
    std::string_view symbol;
    std::string_view generators;
};

extern const std::array<spgr_row_data, spgr_info_rows> spgr_info_data;
extern const std::array<it_gen_data, it_spg_gen_rows> it_spg_gen_data;

}  // namespace zyml::detail
