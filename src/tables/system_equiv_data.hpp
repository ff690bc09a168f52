// Compiled constants behind the setting-equivalence table.
#pragma once

#include <array>
#include <string_view>

#include <zymbrel/tables/system_equiv.hpp>

namespace zyml::detail {

// Gives set_system_equiv its read-only source: an array of system_equiv_rows entries, each with
// five text views that own no characters themselves.
struct system_equiv_row_data {
    std::string_view schoenflies;
    std::string_view transf_1;
    std::string_view transf_2;
    std::string_view transf_3;
    std::string_view transf_4;
};

extern const std::array<system_equiv_row_data, system_equiv_rows> system_equiv_data;

}  // namespace zyml::detail
