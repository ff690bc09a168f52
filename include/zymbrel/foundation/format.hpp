// Fixed-width number and text fields in the style of formatted output: right-aligned numbers,
// a field filled with asterisks when the value does not fit, rounding half away from zero.
#pragma once

#include <string>
#include <string_view>

namespace zyml {

// Integer in w columns, right-aligned (Iw). w = 0 gives the minimal width.
std::string fmt_i(long long v, int w);

// Fixed point in w columns with d decimals (Fw.d). The value is rounded to d decimals from its
// exact binary value, halves away from zero; the 0 before the decimal point of a magnitude below 1
// is dropped only when the field has no room for it. NaN and infinities are written as "NaN",
// "Inf"/"Infinity" with their sign, right-aligned. w = 0 gives the minimal width.
std::string fmt_f(float v, int w, int d);

// Exponent form in w columns with d significant digits (Ew.d): sign when negative, 0 (dropped
// when there is no room), the decimal point, d digits, "E", the exponent's sign and two digits.
std::string fmt_e(float v, int w, int d);

// Text left-aligned in w columns: cut at w characters or padded with blanks (Aw).
std::string fmt_a(std::string_view s, int w);

// Text right-aligned in w columns (blank padded on the left, cut to its first w characters).
std::string fmt_ar(std::string_view s, int w);

// Free form of a single-precision real: seven significant digits, in fixed point for zero and for
// magnitudes from 0.1 up to below 1.0e7 and in exponent form otherwise; no leading or trailing
// blanks.
std::string fmt_free(float v);

// Free form of an integer: its digits with the sign of a negative value.
std::string fmt_free(long long v);

}  // namespace zyml
