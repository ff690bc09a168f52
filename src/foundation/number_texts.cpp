#include <zymbrel/foundation/format.hpp>
#include <zymbrel/foundation/globaldeps.hpp>
#include <zymbrel/foundation/maths.hpp>
#include <zymbrel/foundation/strings.hpp>

#include <cmath>
#include <cstdint>
#include <string>

#include "control_bytes.hpp"
#include "fraction_text.hpp"

namespace zyml {

namespace {

// Nearest whole number as a 64-bit integer; values beyond its range write as asterisks anyway.
long long nint64(float v) {
    if (v >= 9.0e18f) return 9000000000000000000LL;
    if (v <= -9.0e18f) return -9000000000000000000LL;
    return std::llround(v);
}

struct fraction_rules {
    int pos_int_w, neg_int_w, max_num, max_den;
    bool one_digit;
    int pos_w, pos_d, neg_w, neg_d;
};

// The integer test of zbelong_r and the fraction test of negligible_r, both within tol (epss for
// the writers of the interface).
std::string string_fraction(float v, const fraction_rules& r, float tol) {
    std::string field;
    if (std::isfinite(v) && std::fabs(std::round(v) - v) <= tol) {
        const long long n = nint64(v);
        field = v > 0.0f ? std::string(1, '+').append(fmt_i(n, r.pos_int_w)) : fmt_i(n, r.neg_int_w);
        return pack_string(field);
    }
    const float av = std::fabs(v);
    for (int i = 1; i <= r.max_num; ++i) {
        for (int j = 2; j <= r.max_den; ++j) {
            const float q = r.one_digit ? static_cast<float>(i) * (1.0f / static_cast<float>(j))
                                        : static_cast<float>(i) / static_cast<float>(j);
            if (std::fabs(q - av) <= tol) {
                field.assign(1, v > 0.0f ? '+' : '-');
                field.append(std::to_string(i)).append(1, '/').append(std::to_string(j));
                return pack_string(field);
            }
        }
    }
    field = v > 0.0f ? std::string(1, '+').append(fmt_f(v, r.pos_w, r.pos_d))
                     : fmt_f(v, r.neg_w, r.neg_d);
    return pack_string(field);
}

constexpr fraction_rules rules_2dig{3, 4, 24, 24, false, 9, 4, 10, 4};
constexpr fraction_rules rules_1dig{2, 3, 9, 9, true, 7, 3, 8, 4};

std::string frac_trans(const std::array<float, 3>& v, std::size_t place, bool one_digit) {
    std::string out = "(";
    for (int k = 0; k < 3; ++k) {
        std::string t = one_digit ? string_fraction_1dig(v[static_cast<std::size_t>(k)])
                                  : string_fraction_2dig(v[static_cast<std::size_t>(k)]);
        if (t.size() > place) t.resize(place);
        const auto plus = t.find('+');
        if (plus != std::string::npos) t[plus] = ' ';
        out += t;
        out += k < 2 ? "," : ")";
    }
    return pack_string(out);
}

// 10 to an integer power in single precision, by repeated squaring; a negative power is the
// reciprocal of the positive one.
float pow10i(int x) {
    const bool neg = x < 0;
    unsigned e = neg ? static_cast<unsigned>(-(x + 1)) + 1u : static_cast<unsigned>(x);
    float base = 10.0f, r = 1.0f;
    while (e) {
        if (e & 1u) r *= base;
        e >>= 1u;
        if (e) base *= base;
    }
    return neg ? 1.0f / r : r;
}

}  // namespace

std::string string_fraction_2dig(float v) { return string_fraction(v, rules_2dig, epss); }
std::string string_fraction_1dig(float v) { return string_fraction(v, rules_1dig, epss); }

std::string detail::string_fraction_2dig_within(float v, float tol) { return string_fraction(v, rules_2dig, tol); }

namespace {

// Appends the decimal digits of x, with a minus sign when negative and the fraction digits frac
// (4 decimals and their point, or none), when they fit in w characters; otherwise w asterisks.
void put_field(detail::number_text& out, bool negative, std::uint64_t x, const char* frac, int w) {
    char digits[24];
    int k = 0;
    do {
        digits[k++] = static_cast<char>('0' + static_cast<int>(x % 10));
        x /= 10;
    } while (x != 0);
    const int flen = frac ? 5 : 0;
    if ((negative ? 1 : 0) + k + flen > w) {
        for (int i = 0; i < w; ++i) out.c[out.n++] = '*';
        return;
    }
    if (negative) out.c[out.n++] = '-';
    while (k > 0) out.c[out.n++] = digits[--k];
    for (int i = 0; i < flen; ++i) out.c[out.n++] = frac[i];
}

}  // namespace

void detail::exact_fraction_2dig(std::int64_t num, std::int64_t den, number_text& out) noexcept {
    const fraction_rules& r = rules_2dig;
    out.n = 0;
    const bool positive = num > 0, negative = num < 0;
    const std::uint64_t a = negative ? 0u - static_cast<std::uint64_t>(num) : static_cast<std::uint64_t>(num);
    const auto d = static_cast<std::uint64_t>(den);
    if (positive) out.c[out.n++] = '+';
    if (den == 1) {
        // Blanks are packed away, so only the asterisks of a field that is too short remain.
        put_field(out, negative, a, nullptr, positive ? r.pos_int_w : r.neg_int_w);
        return;
    }
    if (a <= static_cast<std::uint64_t>(r.max_num) && d <= static_cast<std::uint64_t>(r.max_den)) {
        if (!positive) out.c[out.n++] = '-';
        put_field(out, false, a, nullptr, 2);
        out.c[out.n++] = '/';
        put_field(out, false, d, nullptr, 2);
        return;
    }
    // Rounded to 4 decimals, halves away from zero: (2 a 10^4 + d) div 2d.
    std::uint64_t q;
    if (a < (std::uint64_t{1} << 48) && d < (std::uint64_t{1} << 48)) {
        q = (2 * a * 10000 + d) / (2 * d);
    } else {
        // A value of 10^6 or more fills its field with asterisks whatever its digits.
        using u128 = unsigned __int128;
        const u128 q128 = (2 * static_cast<u128>(a) * 10000 + d) / (2 * static_cast<u128>(d));
        q = static_cast<std::uint64_t>(q128 < 10000000000u ? q128 : 10000000000u);
    }
    char frac[5] = {'.', '0', '0', '0', '0'};
    std::uint64_t f = q % 10000;
    for (int i = 4; i >= 1; --i) {
        frac[i] = static_cast<char>('0' + static_cast<int>(f % 10));
        f /= 10;
    }
    put_field(out, negative, q / 10000, frac, positive ? r.pos_w : r.neg_w);
}

std::string frac_trans_2dig(const std::array<float, 3>& v) { return frac_trans(v, 10, false); }

std::string frac_trans_1dig(const std::array<float, 3>& v) {
    std::string s = frac_trans(v, 8, true);
    if (s.size() < 28) s.resize(28, ' ');
    return s;
}

void get_num(std::string_view line, std::vector<float>& values, std::vector<int>& ivalues,
             int& count) {
    count = 0;
    values.clear();
    ivalues.clear();
    clear_error();
    static constexpr const char* limits = "Limits of digit variable exceeded in GET_NUM";
    std::string work = u_case(detail::tabs_as_blanks(line));  // a tab separates words as a blank does
    for (;;) {
        std::string word;
        int len = 0, rest = 0;
        cut_string(work, &rest, &word, &len);
        if (len < 1) break;
        if (word.find_first_not_of("0123456789.-E") != std::string::npos) {
            count = 0;
            values.clear();
            ivalues.clear();
            return;
        }
        const bool negative = word[0] == '-';
        const std::size_t mstart = negative ? 1 : 0;
        const auto e = word.find('E');
        const std::size_t mend = e == std::string::npos ? word.size() : e;  // one past the mantissa
        const std::string mant = word.substr(mstart, mend - mstart);
        // A mantissa holds digits and at most one point, and at least one digit.
        if (mant.find_first_not_of("0123456789.") != std::string::npos ||
            mant.find_first_of("0123456789") == std::string::npos ||
            mant.find('.') != mant.rfind('.')) {
            set_failure(limits);
            break;
        }
        const auto dot = mant.find('.');
        int k = static_cast<int>(dot == std::string::npos ? mant.size() : dot) - 1;
        float value = 0.0f;
        long long ipart = 0;
        bool too_long = false;
        for (char ch : mant) {
            if (ch == '.') continue;
            const int d = ch - '0';
            if (d != 0) value += static_cast<float>(d) * pow10i(k);
            if (k >= 0 && !too_long) {
                // Stops growing as soon as it leaves the 32-bit range: the number then fails.
                ipart = ipart * 10 + d;
                if (ipart > 2147483647LL) too_long = true;
            }
            --k;
        }
        int expo = 0;
        if (e != std::string::npos) {
            std::size_t ds = e + 1;
            bool eneg = false;
            if (ds < word.size() && word[ds] == '-') {
                eneg = true;
                ++ds;
            }
            const std::string digits = word.substr(ds);
            if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos) {
                set_failure(limits);
                break;
            }
            for (char ch : digits) {
                expo = expo * 10 + (ch - '0');
                if (expo > 1000) {
                    too_long = true;
                    break;
                }
            }
            if (eneg) expo = -expo;
        }
        if (too_long) {
            set_failure(limits);
            break;
        }
        float v = negative ? -value : value;
        if (e != std::string::npos) v *= pow10i(expo);
        if (!std::isfinite(v)) {
            set_failure(limits);
            break;
        }
        ++count;
        values.push_back(v);
        ivalues.push_back(static_cast<int>(negative ? -ipart : ipart));
        if (rest == 0) break;
    }
}

}  // namespace zyml
