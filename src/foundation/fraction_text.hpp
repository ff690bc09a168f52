// The short text of a number with a tolerance of the caller's, and of an exact fraction
// (included as <internal/foundation/fraction_text.hpp> from the folders above).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace zyml::detail {

// The text of string_fraction_2dig, with tol in place of epss in its two tests: v is written as
// an integer or as a fraction with terms up to 24 only when it lies within tol of that value,
// otherwise in fixed point with 4 decimals. For numbers whose error is known to be far below
// epss, so that a nearby fraction is not taken for the value.
std::string string_fraction_2dig_within(float v, float tol);

// A short number text held in place, without a terminator.
struct number_text {
    char c[24];
    std::size_t n = 0;
    std::string_view view() const noexcept { return {c, n}; }
};

// The text of string_fraction_2dig for the exact value num/den (den > 0, in lowest terms): an
// integer, a fraction when num/den is one with terms up to 24, otherwise the value rounded to 4
// decimals, halves away from zero, in the same fixed-point fields (asterisks when it does not
// fit). Nothing is judged within a tolerance: 47/120 is 0.3917, never 9/23.
void exact_fraction_2dig(std::int64_t num, std::int64_t den, number_text& out) noexcept;

}  // namespace zyml::detail
