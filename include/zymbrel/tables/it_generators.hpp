// Generator lists of the standard settings of the 230 space-group numbers.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace zyml {

inline constexpr int it_spg_gen_rows = 230;
inline constexpr std::size_t it_spg_gen_length = 120;

// Row n (1-based) is it_spg_gen[n - 1], 120 characters once filled: characters 1-10 the
// short HM symbol of the number's default setting with its letters after the lattice
// letter in lower case, 11 ":", 12 a blank, then the generators separated by ";".
// Empty until the first call of get_it_generators, which fills it exactly once even when
// threads call it at the same time.
extern std::array<std::string, it_spg_gen_rows> it_spg_gen;

// Writes all 230 rows; may run again with the same result (not while another thread reads them).
void set_it_gen();

// Characters 12 to 120 of the row of the number that `spg` names (a number 1 to 230 or
// any symbol that get_spacegroup_symbols resolves): 109 characters, a blank, the
// generators and blanks. Anything else gives a single blank.
std::string get_it_generators(std::string_view spg);

}  // namespace zyml
