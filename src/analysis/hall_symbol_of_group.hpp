// The Hall-symbol writer on a group already built, for the routines of the analysis that hold the
// group of the generators (the subgroup searches): get_hall_from_generators builds the group and
// goes on here.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include <zymbrel/groups/records.hpp>

namespace zyml::analysis_detail {

// The Hall symbol of grp, a three-dimensional group as the group constructors build it, whose
// generators are `gen` (their pure translations may be written as centring and anti-translation
// words; the warning names them). Results, failures and warnings as get_hall_from_generators. The
// record is read only: the texts the analysis writes into it on the way (laue_symbol, pg_symbol,
// crystal_system, lattice_type) are given back as they were.
std::string hall_symbol_of_group(spg_type& grp, std::span<const std::string> gen,
                                 std::optional<std::array<int, 3>> ish = std::nullopt, std::string* warning = nullptr);

// The letter of a Hall word for a rotation axis along the primitive integral vector v: x, y, z,
// "^" (a-b and the other face differences), "\"" (a+b, a+c, b+c), "*" (a+b+c); blank for an axis
// that no letter names.
char hall_axis_letter(const std::int64_t (&v)[3]);

}  // namespace zyml::analysis_detail
