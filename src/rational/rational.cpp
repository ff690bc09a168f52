// Rational numbers: reduction, slow exact paths, conversions, scalar functions and vector
// reductions.
#include <zymbrel/rational/rational.hpp>

#include <cmath>
#include <string>

#include "dot_kernel.hpp"
#include "frac.hpp"

namespace zyml {

namespace rational_detail {

// Does exact arithmetic, searches and conversions on fractions with 64-bit terms. An operation
// forms its result in 64 or 128 bits and reduces it; the 128-bit path decides whether the reduced
// value fits 64-bit terms again. Failures are not thrown: they go through report_fault, which sets
// err_zyml and raises this per-thread counter, and the caller gets 0 or 0/1 instead. That value
// looks like a genuine zero, so only the error state or the counter tells the two apart.
thread_local constinit std::uint64_t fault_count = 0;

void report_fault(const char* text) {
    ++fault_count;
    err_zyml.error_code = 1;
    err_zyml.message = text;
    if (err_zyml.message.size() > error_message_length) err_zyml.message.resize(error_message_length);
}

void report_overflow() { report_fault("Rational arithmetic overflow: a result does not fit in 64-bit terms"); }

void report_division_by_zero() { report_fault("Rational division by zero: the result is set to 0/1"); }

namespace {

u128 uabs128(i128 x) noexcept { return x < 0 ? u128(0) - static_cast<u128>(x) : static_cast<u128>(x); }

}  // namespace

bool try_reduce128(i128 n, i128 d, rational& out) {
    if (d == 0) {
        // A zero denominator is no fault at this level: it passes through as 0/0 or 1/0, the
        // latter for a negative n too, and counts as success.
        out = rational{n == 0 ? 0 : 1, 0};
        return true;
    }
    if (n == 0) {
        out = rational{0, 1};
        return true;
    }
    u128 un = uabs128(n);
    u128 ud = uabs128(d);
    const u128 g = gcd_u<u128>(un, ud);
    un /= g;
    ud /= g;
    constexpr u128 lim = static_cast<u128>(INT64_MAX);
    const bool neg = (n < 0) != (d < 0);
    if (un > lim + (neg ? 1u : 0u) || ud > lim) return false;  // -2^63 fits as a numerator
    const auto mag = static_cast<std::uint64_t>(un);
    // Subtracting in uint64 wraps as needed: a magnitude of 2^63 becomes the bit pattern of -2^63
    // without a signed negation.
    out = rational{static_cast<std::int64_t>(neg ? 0u - mag : mag), static_cast<std::int64_t>(ud)};
    return true;
}

rational reduce128(i128 n, i128 d) {
    rational r;
    if (try_reduce128(n, d, r)) return r;
    report_overflow();
    return rational{0, 1};
}

rational add_slow(rational x, rational y) {
    const std::int64_t b = x.denominator, d = y.denominator;
    if (b == 0 || d == 0) {
        // Degenerate operands: the plain cross terms cannot overflow 128 bits here.
        return reduce128(static_cast<i128>(x.numerator) * d + static_cast<i128>(y.numerator) * b,
                         static_cast<i128>(b) * d);
    }
    // Dividing out the common factor of the denominators keeps the numerator below 2^127.
    const std::uint64_t g = ugcd(uabs(b), uabs(d));
    // For 1/6 + 1/4, g is 2, b1 is 3 and d1 is 2, so the sum is (1*2 + 1*3) / (3*4) = 5/12.
    // Negative denominators keep their sign here, and try_reduce128 moves it to the numerator.
    const i128 b1 = static_cast<i128>(b) / static_cast<i128>(g);
    const i128 d1 = static_cast<i128>(d) / static_cast<i128>(g);
    return reduce128(static_cast<i128>(x.numerator) * d1 + static_cast<i128>(y.numerator) * b1, b1 * d);
}

namespace {

// Floor division and remainder for d > 0.
void floor_divmod(i128 n, i128 d, i128& q, i128& r) noexcept {
    q = n / d;
    r = n % d;
    // C++ division truncates towards zero, so a negative remainder means the quotient is one too
    // high: -7/2 gives -3 and -1, corrected to -4 and 1.
    if (r < 0) {
        r += d;
        q -= 1;
    }
}

}  // namespace

// Nearest integer to n/d (d > 0), halves away from zero.
static i128 nearest(i128 n, i128 d) noexcept {
    i128 q, r;
    floor_divmod(n, d, q, r);
    const i128 twice = 2 * r;
    // The quotient is already the floor, so a half goes up only for n >= 0: 5/2 has floor 2 and
    // becomes 3, while -5/2 has floor -3 and stays there.
    if (twice > d || (twice == d && n >= 0)) q += 1;
    return q;
}

}  // namespace rational_detail

using rational_detail::i128;

// Euclid's algorithm with floor remainders, which take the sign of the divisor. For b != 0 the
// result has the sign of b: (4, -6) gives -2 and (-4, 6) gives 2. With b = 0 it is a, sign
// included.
std::int64_t r_gcd(std::int64_t a, std::int64_t b) {
    while (b != 0) {
        std::int64_t m;
        // Remainders by 1 and -1 are zero anyway; the shortcut avoids -2^63 % -1, whose quotient
        // 2^63 overflows.
        if (b == -1 || b == 1) {
            m = 0;
        } else {
            m = a % b;
            if (m != 0 && ((m < 0) != (b < 0))) m += b;
        }
        a = b;
        b = m;
    }
    return a;
}

std::string rational_string(rational r) {
    if (r.denominator != 0) r = rational_simplify(r);
    std::string s = std::to_string(r.numerator);
    if (r.denominator != 1) {
        s += '/';
        s += std::to_string(r.denominator);
    }
    return s;
}

rational assign_rational_real_cp(float x) {
    if (!std::isfinite(x)) {
        rational_detail::report_fault("Rational conversion of a real that is not finite");
        return rational{0, 1};
    }
    float b = std::fabs(x);
    const std::int64_t sign = x < 0.0f ? -1 : 1;
    // This test has to come before the cast to int32 below, which is undefined for values of 2^31
    // or more.
    if (b >= 2147483648.0f) {
        // Such a real is a whole number; the expansion would stop at its first term.
        if (b >= 9223372036854775808.0f) {
            rational_detail::report_overflow();
            return rational{0, 1};
        }
        return rational{sign * static_cast<std::int64_t>(b), 1};
    }
    std::int64_t a = static_cast<std::int32_t>(b);
    // h/k is the current convergent of the continued fraction and hp/kp the one before. For 2.5 it
    // starts at 2/1; the remainder 0.5 gives the next term 2, then k = 2*1 + 0 and h = 2*2 + 1, so
    // the result is 5/2.
    std::int64_t h = a, k = 1, hp = 1, kp = 0;
    while (true) {
        const float rem = b - static_cast<float>(a);
        if (std::fabs(rem) < 1.0e-6f) break;
        b = 1.0f / rem;
        // rem >= 1.0e-6, so b stays far below the 32-bit limit.
        a = static_cast<std::int32_t>(b);
        const std::int64_t kn = a * k + kp;
        // The test precedes the update, so the last convergent with a denominator below 1000 is
        // kept. For 0.0005 the next term is about 2000, and the result stays 0/1.
        if (kn >= 1000) break;
        const std::int64_t hn = a * h + hp;
        hp = h;
        kp = k;
        h = hn;
        k = kn;
    }
    return rational{sign * h, k};
}

std::int32_t assign_int_rational(rational r) {
    const std::int64_t v = rational_nint(r);
    if (v < INT32_MIN || v > INT32_MAX) {
        rational_detail::report_fault("Rational value out of the range of a 32-bit integer");
        return 0;
    }
    return static_cast<std::int32_t>(v);
}

std::int64_t assign_int_li_rational(rational r) { return rational_nint(r); }

rational rational_divide(rational x, rational y) {
    if (x.denominator == 0 || y.numerator == 0) {
        rational_detail::report_division_by_zero();
        return rational{0, 1};
    }
    std::int64_t n, d;
    rational r;
    // If a 64-bit product or the reduced result does not fit, the work is redone in 128 bits,
    // where a product of two 64-bit terms cannot overflow. An overflow is thus reported only when
    // the reduced quotient itself does not fit.
    if (!__builtin_mul_overflow(x.numerator, y.denominator, &n) &&
        !__builtin_mul_overflow(x.denominator, y.numerator, &d) && rational_detail::try_reduce64(n, d, r))
        return r;
    return rational_detail::reduce128(static_cast<i128>(x.numerator) * y.denominator,
                                      static_cast<i128>(x.denominator) * y.numerator);
}

rational rational_integer_add(rational x, std::int64_t i) {
    std::int64_t p, n;
    rational r;
    if (!__builtin_mul_overflow(i, x.denominator, &p) && !__builtin_add_overflow(x.numerator, p, &n) &&
        rational_detail::try_reduce64(n, x.denominator, r))
        return r;
    return rational_detail::reduce128(static_cast<i128>(x.numerator) + static_cast<i128>(i) * x.denominator,
                                      x.denominator);
}

rational integer_rational_add(std::int64_t i, rational x) { return rational_integer_add(x, i); }

rational rational_integer_subtract(rational x, std::int64_t i) {
    // Adding -i through rational_integer_add would fail for i = -2^63, whose negation has no
    // 64-bit form.
    return rational_detail::reduce128(static_cast<i128>(x.numerator) - static_cast<i128>(i) * x.denominator,
                                      x.denominator);
}

rational integer_rational_subtract(std::int64_t i, rational x) {
    return rational_detail::reduce128(static_cast<i128>(i) * x.denominator - static_cast<i128>(x.numerator),
                                      x.denominator);
}

rational rational_integer_multiply(rational x, std::int64_t i) {
    std::int64_t n;
    rational r;
    // For (2^62 + 1)/4 times 4 the product 2^64 + 4 leaves 64 bits, yet the 128-bit path reduces
    // it to 2^62 + 1 and nothing is reported.
    if (!__builtin_mul_overflow(i, x.numerator, &n) && rational_detail::try_reduce64(n, x.denominator, r))
        return r;
    return rational_detail::reduce128(static_cast<i128>(i) * x.numerator, x.denominator);
}

rational integer_rational_multiply(std::int64_t i, rational x) { return rational_integer_multiply(x, i); }

rational rational_integer_divide(rational x, std::int64_t i) {
    if (i == 0) {
        rational_detail::report_division_by_zero();
        return rational{0, 1};
    }
    return rational_detail::reduce128(x.numerator, static_cast<i128>(i) * x.denominator);
}

rational integer_rational_divide(std::int64_t i, rational x) {
    if (x.numerator == 0) {
        rational_detail::report_division_by_zero();
        return rational{0, 1};
    }
    return rational_detail::reduce128(static_cast<i128>(i) * x.denominator, x.numerator);
}

rational rational_abs(rational r) {
    const std::uint64_t m = rational_detail::uabs(r.numerator);
    if (r.denominator >= 0) {
        if (m > static_cast<std::uint64_t>(INT64_MAX)) {
            // |-2^63| / d: only the reduced form may fit.
            return rational_detail::reduce128(static_cast<i128>(m), r.denominator);
        }
        return rational{static_cast<std::int64_t>(m), r.denominator};
    }
    // With a negative denominator the numerator is made non-positive instead: 3/-4 becomes -3/-4,
    // whose value is 3/4. This direction never has to negate -2^63.
    return rational{r.numerator < 0 ? r.numerator : -r.numerator, r.denominator};
}

namespace {

bool zero_denominator(rational r) {
    if (r.denominator != 0) return false;
    rational_detail::report_fault("Rational value with a zero denominator has no integer form");
    return true;
}

std::int64_t fit64(i128 v) {
    if (v < INT64_MIN || v > INT64_MAX) {
        rational_detail::report_overflow();
        return 0;
    }
    return static_cast<std::int64_t>(v);
}

}  // namespace

std::int64_t rational_int(rational r) {
    if (zero_denominator(r)) return 0;
    // Truncates towards zero, so -7/2 gives -3. The division runs in 128 bits because -2^63 / -1
    // is 2^63, which fit64 then reports.
    return fit64(static_cast<i128>(r.numerator) / r.denominator);
}

std::int64_t rational_nint(rational r) {
    if (zero_denominator(r)) return 0;
    i128 n, d;
    rational_detail::normalise(r, n, d);
    return fit64(rational_detail::nearest(n, d));
}

std::int32_t rational_modulo(rational r) {
    if (zero_denominator(r)) return 0;
    // Floor remainder of the stored numerator by the stored denominator: -7/3 gives -1, then 2.
    // The terms are not reduced first, so 2/3 gives 2 but 4/6 gives 4.
    const i128 b = r.denominator;
    i128 m = static_cast<i128>(r.numerator) % b;
    if (m != 0 && ((m < 0) != (b < 0))) m += b;
    if (m < INT32_MIN || m > INT32_MAX) {
        rational_detail::report_fault("Rational value out of the range of a 32-bit integer");
        return 0;
    }
    return static_cast<std::int32_t>(m);
}

std::int64_t rational_mod(rational r) {
    if (zero_denominator(r)) return 0;
    return static_cast<std::int64_t>(static_cast<i128>(r.numerator) % r.denominator);
}

rational rational_integer_modulo(rational r, std::int64_t i) {
    if (i == 0) {
        rational_detail::report_division_by_zero();
        return rational{0, 1};
    }
    if (zero_denominator(r)) return rational{0, 1};
    i128 n, d;
    rational_detail::normalise(r, n, d);
    const i128 m = d * i;  // r / i = n / m
    // Since r / i = n / m, this remainder over d is r modulo i, with the sign of i after the
    // correction. For 7/2 and 3, m is 6 and 7 % 6 = 1, giving 1/2; for -7/2 the -1 becomes 5,
    // giving 5/2.
    i128 rem = n % m;
    if (rem != 0 && ((rem < 0) != (m < 0))) rem += m;
    return rational_detail::reduce128(rem, d);
}

rational rational_integer_mod(rational r, std::int64_t i) {
    if (i == 0) {
        rational_detail::report_division_by_zero();
        return rational{0, 1};
    }
    if (zero_denominator(r)) return rational{0, 1};
    i128 n, d;
    rational_detail::normalise(r, n, d);
    return rational_detail::reduce128(n % (d * i), d);
}

rational rational_dot_product(std::span<const rational> u, std::span<const rational> v) {
    const std::size_t k = u.size() < v.size() ? u.size() : v.size();
    return rational_detail::dot_strided(u.data(), 1, v.data(), 1, static_cast<int>(k));
}

namespace {

template <class T>
bool sum_fractions(std::span<const rational> v, rational& out) {
    // s can be both operand and target of frac_add because the operands are passed by value. out
    // is written only once the whole sum has succeeded.
    rational_detail::frac<T> s{0, 1}, x;
    for (const rational& r : v)
        if (!rational_detail::frac_from<T>(r, x) || !rational_detail::frac_add<T>(s, x, s)) return false;
    return rational_detail::frac_to_rational<T>(s, out);
}

}  // namespace

rational rational_sum_vector(std::span<const rational> v) {
    bool degenerate = false;
    // frac_make requires non-zero denominators, so a single zero denominator sends the whole
    // vector to rational_add.
    for (const rational& x : v) degenerate |= x.denominator == 0;
    if (degenerate) {
        rational s{0, 1};
        for (const rational& x : v) s = rational_add(s, x);
        return s;
    }
    // Partial sums in 64 and then 128 bits: only a result that does not fit is an overflow.
    rational r;
    // The second attempt starts again from the first element. For 2^62, 2^62, -2^62 the partial
    // sum 2^63 fails in 64 bits, while 128 bits bring it back to 2^62.
    if (sum_fractions<std::int64_t>(v, r) || sum_fractions<i128>(v, r)) return r;
    rational_detail::report_overflow();
    return rational{0, 1};
}

namespace {

// Start values of the searches below. The comparisons are strict, so an empty vector, or one with
// no element beyond the bound, returns the bound itself, and its location is 0.
constexpr rational lowest_bound{-INT64_MAX, 1};
constexpr rational highest_bound{INT64_MAX, 1};

}  // namespace

rational rational_maxval_vector(std::span<const rational> v) {
    rational m = lowest_bound;
    for (const rational& x : v)
        if (rational_gt(x, m)) m = x;
    return m;
}

rational rational_minval_vector(std::span<const rational> v) {
    rational m = highest_bound;
    for (const rational& x : v)
        if (rational_lt(x, m)) m = x;
    return m;
}

int rational_maxloc_vector(std::span<const rational> v) {
    rational m = lowest_bound;
    int loc = 0;
    for (std::size_t k = 0; k < v.size(); ++k)
        if (rational_gt(v[k], m)) {
            m = v[k];
            loc = static_cast<int>(k) + 1;
        }
    return loc;
}

int rational_minloc_vector(std::span<const rational> v) {
    rational m = highest_bound;
    int loc = 0;
    for (std::size_t k = 0; k < v.size(); ++k)
        if (rational_lt(v[k], m)) {
            m = v[k];
            loc = static_cast<int>(k) + 1;
        }
    return loc;
}

bool is_integer_rational_scalar(rational r) noexcept { return r.denominator == 1; }

bool is_integer_rational_vector(std::span<const rational> v) noexcept {
    for (const rational& x : v)
        if (x.denominator != 1) return false;
    return true;
}

rational rational_modulo_lat(rational t) {
    if (t.denominator == 0) {
        rational_detail::report_fault("Rational_Modulo_Lat: the value has a zero denominator");
        return rational{0, 1};
    }
    std::int64_t n = t.numerator, d = t.denominator;
    if (d < 0) {
        // -2^63 cannot be negated in 64 bits, so these cases take the floor remainder in 128 bits.
        if (n == INT64_MIN || d == INT64_MIN) {
            i128 nn, dd;
            rational_detail::normalise(t, nn, dd);
            if (nn >= 0 && nn < dd) return t;
            i128 rem = nn % dd;
            if (rem < 0) rem += dd;
            return rational_detail::reduce128(rem, dd);
        }
        n = -n;
        d = -d;
    }
    if (n >= 0 && n < d) return t;  // already in [0,1): unchanged, unreduced
    // Floor remainder of n by d > 0, through unsigned magnitudes.
    const std::uint64_t ud = static_cast<std::uint64_t>(d);
    std::uint64_t rem = rational_detail::uabs(n);
    // Below four cells, at most three subtractions replace a division. 4 * ud may wrap for a large
    // ud, but the second condition then rejects the branch.
    if (rem < 4 * ud && ud < (std::uint64_t{1} << 60)) {
        while (rem >= ud) rem -= ud;  // translations lie within a few cells
    } else {
        rem = rem - rational_detail::udiv(rem, ud) * ud;
    }
    // A negative value counts back from the next whole number: -9/4 leaves rem 1, which becomes 3,
    // hence 3/4. A zero remainder must stay zero, as d/d would be 1, outside [0,1).
    if (n < 0 && rem != 0) rem = ud - rem;
    return rational_detail::reduce64(static_cast<std::int64_t>(rem), d);
}

}  // namespace zyml
