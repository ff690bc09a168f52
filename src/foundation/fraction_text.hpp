// The short text of a number with a tolerance of the caller's (included as
// <internal/foundation/fraction_text.hpp> from the folders above).
#pragma once

#include <string>

namespace zyml::detail {

// The text of string_fraction_2dig, with tol in place of epss in its two tests: v is written as
// an integer or as a fraction with terms up to 24 only when it lies within tol of that value,
// otherwise in fixed point with 4 decimals. For numbers whose error is known to be far below
// epss, so that a nearby fraction is not taken for the value.
std::string string_fraction_2dig_within(float v, float tol);

}  // namespace zyml::detail
