// Reduced fractions over int64 or __int128 with overflow-checked operations, the working
// numbers of the eliminations (determinant, inverse) and of exact sums whose partial results
// may outgrow 64-bit terms. Every operation returns false instead of overflowing.
#pragma once

#include <cstdint>
#include <type_traits>

#include <zymbrel/rational/rational.hpp>

namespace zyml::rational_detail {

template <class T>
using unsigned_of = std::conditional_t<std::is_same_v<T, i128>, u128, std::uint64_t>;

template <class U>
inline int ctz_u(U x) noexcept {
    if constexpr (sizeof(U) == 8) {
        return __builtin_ctzll(x);
    } else {
        const auto lo = static_cast<std::uint64_t>(x);
        if (lo != 0) return __builtin_ctzll(lo);
        return 64 + __builtin_ctzll(static_cast<std::uint64_t>(x >> 64));
    }
}

// The 64-bit gcd is rational_detail::ugcd; this adds the 128-bit one.
template <class U>
inline U gcd_u(U u, U v) noexcept {
    if constexpr (sizeof(U) == 8) return ugcd(u, v);
    if (u == 0) return v;
    if (v == 0) return u;
    const int shift = ctz_u(u | v);
    u >>= ctz_u(u);
    do {
        v >>= ctz_u(v);
        if (u > v) {
            const U t = v;
            v = u;
            u = t;
        }
        v -= u;
    } while (v != 0);
    return u << shift;
}

// True for the most negative value of T, which a fraction never holds (so that every
// numerator can be negated).
template <class T>
inline bool is_lowest(T x) noexcept {
    using U = unsigned_of<T>;
    return x < 0 && static_cast<U>(x) == (U(1) << (sizeof(T) * 8 - 1));
}

template <class T>
struct frac {
    T n = 0;
    T d = 1;  // > 0; n and d without common factor
};

template <class T>
inline unsigned_of<T> mag(T x) noexcept {
    using U = unsigned_of<T>;
    return x < 0 ? U(0) - static_cast<U>(x) : static_cast<U>(x);
}

// n/d (d != 0) in reduced form; false when a reduced term is the most negative value.
template <class T>
inline bool frac_make(T n, T d, frac<T>& out) noexcept {
    using U = unsigned_of<T>;
    if (n == 0) {
        out = frac<T>{0, 1};
        return true;
    }
    U un = mag(n), ud = mag(d);
    const U g = gcd_u(un, ud);
    un /= g;
    ud /= g;
    const U lim = static_cast<U>(~U(0) >> 1);
    if (un > lim || ud > lim) return false;
    const bool neg = (n < 0) != (d < 0);
    out = frac<T>{neg ? -static_cast<T>(un) : static_cast<T>(un), static_cast<T>(ud)};
    return true;
}

template <class T>
inline bool frac_from(rational r, frac<T>& out) noexcept {
    return frac_make<T>(static_cast<T>(r.numerator), static_cast<T>(r.denominator), out);
}

template <class T>
inline bool frac_mul(frac<T> a, frac<T> b, frac<T>& out) noexcept {
    using U = unsigned_of<T>;
    if (a.n == 0 || b.n == 0) {
        out = frac<T>{0, 1};
        return true;
    }
    const T g1 = static_cast<T>(gcd_u<U>(mag(a.n), static_cast<U>(b.d)));
    const T g2 = static_cast<T>(gcd_u<U>(mag(b.n), static_cast<U>(a.d)));
    T n, d;
    if (__builtin_mul_overflow(a.n / g1, b.n / g2, &n) || __builtin_mul_overflow(a.d / g2, b.d / g1, &d) ||
        is_lowest(n))
        return false;
    out = frac<T>{n, d};
    return true;
}

template <class T>
inline bool frac_add(frac<T> a, frac<T> b, frac<T>& out) noexcept {
    using U = unsigned_of<T>;
    if (a.d == b.d) {
        T n;
        if (__builtin_add_overflow(a.n, b.n, &n)) return false;
        return frac_make<T>(n, a.d, out);
    }
    const T g = static_cast<T>(gcd_u<U>(static_cast<U>(a.d), static_cast<U>(b.d)));
    const T da = a.d / g, db = b.d / g;
    T t1, t2, n, d;
    if (__builtin_mul_overflow(a.n, db, &t1) || __builtin_mul_overflow(b.n, da, &t2) ||
        __builtin_add_overflow(t1, t2, &n) || __builtin_mul_overflow(a.d, db, &d))
        return false;
    return frac_make<T>(n, d, out);
}

template <class T>
inline bool frac_sub(frac<T> a, frac<T> b, frac<T>& out) noexcept {
    return frac_add<T>(a, frac<T>{-b.n, b.d}, out);  // b.n is never the most negative value
}

// a / b with b != 0.
template <class T>
inline bool frac_div(frac<T> a, frac<T> b, frac<T>& out) noexcept {
    const frac<T> r = b.n < 0 ? frac<T>{-b.d, -b.n} : frac<T>{b.d, b.n};
    return frac_mul<T>(a, r, out);
}

template <class T>
inline bool frac_to_rational(frac<T> f, rational& out) noexcept {
    if constexpr (std::is_same_v<T, std::int64_t>) {
        out = rational{f.n, f.d};
        return true;
    } else {
        const T n = f.n, d = f.d;
        if (n < T(INT64_MIN) || n > T(INT64_MAX) || d > T(INT64_MAX)) return false;
        out = rational{static_cast<std::int64_t>(n), static_cast<std::int64_t>(d)};
        return true;
    }
}

}  // namespace zyml::rational_detail
