/*
 * Writes numbers and text into fields of a given width: fixed point, exponent form, integers and
 * padded text. The float routines take the decimal digits from snprintf, round them by hand as a
 * string and hand the result to right, which pads on the left or fills the field with asterisks
 * when the text is too long. For numbers a width of 0 or less means as wide as needed; for text it
 * gives an empty string.
 */
#include <zymbrel/foundation/format.hpp>

#include <cmath>
#include <cstdio>
#include <string>

namespace zyml {

namespace {

// A float has at most 149 decimals in its exact expansion.
constexpr int exact_decimals = 160;

std::string stars(int w) { return std::string(static_cast<std::size_t>(w > 0 ? w : 1), '*'); }

std::string right(std::string s, int w) {
    if (w <= 0) return s;
    if (static_cast<int>(s.size()) > w) return stars(w);
    return std::string(static_cast<std::size_t>(w) - s.size(), ' ') + s;
}

// Takes the longest form that fits. -Infinity needs 9 places, -Inf serves widths 4 to 8, and width
// 3 gives asterisks rather than losing the sign; Infinity needs 8 and Inf serves 3 to 7.
std::string non_finite(float v, int w) {
    if (std::isnan(v)) return (w > 0 && w < 3) ? stars(w) : right("NaN", w);
    const bool neg = v < 0.0f;
    std::string s = neg ? "-Infinity" : "Infinity";
    if (w > 0 && static_cast<int>(s.size()) > w) s = neg ? "-Inf" : "Inf";
    if (w > 0 && static_cast<int>(s.size()) > w && !neg) s = "Inf";
    return right(s, w);
}

// Adds one unit in the last place of a string of decimal digits; returns true on carry out.
bool increment(std::string& digits) {
    // Works from the right while nines turn to zeros: 199 becomes 200 and returns false, 99
    // becomes 00 and returns true, and the caller then puts the 1 in front.
    for (std::size_t i = digits.size(); i-- > 0;) {
        if (digits[i] == '9') {
            digits[i] = '0';
        } else {
            ++digits[i];
            return false;
        }
    }
    return true;
}

}  // namespace

std::string fmt_i(long long v, int w) {
    std::string s = std::to_string(v);
    return right(std::move(s), w);
}

std::string fmt_f(float v, int w, int d) {
    if (!std::isfinite(v)) return non_finite(v, w);
    if (d < 0) d = 0;
    if (d > exact_decimals) {
        // Every decimal beyond the exact expansion of a float is 0: the field is written with
        // the exact digits and the zeros appended, in one pass over the width.
        std::string s = fmt_f(v, 0, exact_decimals);
        const std::size_t zeros = static_cast<std::size_t>(d - exact_decimals);
        if (w > 0 && s.size() + zeros > static_cast<std::size_t>(w)) {
            // Without room the 0 before the point goes first.
            const std::size_t z = s[0] == '-' ? 1 : 0;
            if (s.size() > z + 1 && s[z] == '0' && s[z + 1] == '.') s.erase(z, 1);
            if (s.size() + zeros > static_cast<std::size_t>(w)) return stars(w);
        }
        std::string out;
        const std::size_t total = s.size() + zeros;
        // The width test above guarantees total <= w, so this unsigned subtraction cannot wrap.
        const std::size_t pad = w > 0 ? static_cast<std::size_t>(w) - total : 0;
        out.reserve(pad + total);
        out.append(pad, ' ');
        out += s;
        out.append(zeros, '0');
        return out;
    }
    // The exact decimal expansion of the binary value: 200 decimals cover every float.
    char buf[400];
    // The largest float has 39 digits before the point, so with 200 decimals the text fits the
    // buffer.
    std::snprintf(buf, sizeof buf, "%.200f", static_cast<double>(std::fabs(v)));
    std::string all(buf);
    const auto dot = all.find('.');
    std::string ip = all.substr(0, dot);
    std::string fp = all.substr(dot + 1);
    if (fp.size() <= static_cast<std::size_t>(d)) fp.resize(static_cast<std::size_t>(d) + 1, '0');
    std::string kept = ip + fp.substr(0, static_cast<std::size_t>(d));
    // The next digit alone decides, so exact halves go away from zero: 0.125 with d = 2 becomes
    // 0.13.
    if (fp[static_cast<std::size_t>(d)] >= '5') {
        if (increment(kept)) kept.insert(kept.begin(), '1');
    }
    // Splitting from the right keeps the point in place after a carry: 9.96 with d = 1 has kept
    // 99, which becomes 100 and then 10.0.
    std::string intpart = kept.substr(0, kept.size() - static_cast<std::size_t>(d));
    const std::string frac = kept.substr(kept.size() - static_cast<std::size_t>(d));
    const auto nz = intpart.find_first_not_of('0');
    intpart = (nz == std::string::npos) ? std::string() : intpart.substr(nz);
    const bool neg = v < 0.0f;
    std::string body = intpart + "." + frac;
    std::string s = (neg ? "-" : "") + body;
    // Below 1 the leading 0 is optional and gives way to the width: 0.5 with d = 1 is 0.5 at width
    // 3, .5 at width 2 and an asterisk at width 1.
    if (intpart.empty()) {
        const std::string with_zero = (neg ? "-0" : "0") + body;
        if (w <= 0 || static_cast<int>(with_zero.size()) <= w) s = with_zero;
    }
    return right(std::move(s), w);
}

std::string fmt_e(float v, int w, int d) {
    if (!std::isfinite(v)) return non_finite(v, w);
    if (d < 1) d = 1;
    std::string digits;
    int expo = 0;
    // Zero has its own branch so that its exponent stays 00; the path below would add one to it.
    if (v == 0.0f) {
        digits.assign(static_cast<std::size_t>(d), '0');
    } else {
        char buf[400];
        std::snprintf(buf, sizeof buf, "%.150e", static_cast<double>(std::fabs(v)));
        std::string all(buf);
        const auto epos = all.find('e');
        // snprintf puts one digit before the point and this form puts none, hence the added one:
        // 1234.5 with d = 3 is 1.2345e+03 there and 0.123E+04 here.
        expo = std::stoi(all.substr(epos + 1)) + 1;
        std::string mant = all.substr(0, 1) + all.substr(2, epos - 2);
        if (mant.size() <= static_cast<std::size_t>(d)) mant.resize(static_cast<std::size_t>(d) + 1, '0');
        digits = mant.substr(0, static_cast<std::size_t>(d));
        if (mant[static_cast<std::size_t>(d)] >= '5') {
            // A carry out keeps d digits and raises the exponent: 9996 with d = 3 goes from 999 to
            // 100 and from E+04 to E+05.
            if (increment(digits)) {
                digits.insert(digits.begin(), '1');
                digits.pop_back();
                ++expo;
            }
        }
    }
    const bool neg = v < 0.0f;
    char ebuf[16];
    std::snprintf(ebuf, sizeof ebuf, "E%c%02d", expo < 0 ? '-' : '+', expo < 0 ? -expo : expo);
    std::string body = "." + digits + ebuf;
    std::string s = (neg ? "-0" : "0") + body;
    if (w > 0 && static_cast<int>(s.size()) > w) s = (neg ? "-" : "") + body;
    return right(std::move(s), w);
}

std::string fmt_a(std::string_view s, int w) {
    if (w <= 0) return std::string();
    std::string r(s.substr(0, static_cast<std::size_t>(w)));
    r.resize(static_cast<std::size_t>(w), ' ');
    return r;
}

std::string fmt_ar(std::string_view s, int w) {
    if (w <= 0) return std::string();
    std::string r(s.substr(0, static_cast<std::size_t>(w)));
    return std::string(static_cast<std::size_t>(w) - r.size(), ' ') + r;
}

std::string fmt_free(float v) {
    if (!std::isfinite(v)) return non_finite(v, 0);
    if (v == 0.0f) return "0.000000";
    // Rounded to seven significant digits first: the exponent decides the form.
    const std::string e = fmt_e(v, 0, 7);
    const auto epos = e.find('E');
    const int expo = std::stoi(e.substr(epos + 1));
    // The decimals make up seven significant digits: 1234.5 has exponent 4 and prints as 1234.500,
    // while 0.05 has exponent -1 and keeps the E form. Taking the exponent after rounding lets
    // 999999.97 count as 1000000.
    if (expo >= 0 && expo <= 7) return fmt_f(v, 0, 7 - expo);
    return e;
}

std::string fmt_free(long long v) { return std::to_string(v); }

}  // namespace zyml
