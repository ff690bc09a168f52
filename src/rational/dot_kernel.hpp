// Exact sum of products, the inner loop of dot products and matrix products.
#pragma once

#include <cstddef>
#include <cstdint>

#include <zymbrel/rational/rational.hpp>

#include "frac.hpp"

namespace zyml::rational_detail {

// Fast path: 64-bit terms with overflow checks, one reduction per change of denominator.
// Returns false when a term overflows or an operand has a zero denominator; the caller then
// takes the exact step-by-step route.
inline bool dot_fast(const rational* a, std::ptrdiff_t sa, const rational* b, std::ptrdiff_t sb, int k,
                     rational& out) noexcept {
    std::int64_t sn = 0, sd = 1;
    for (int t = 0; t < k; ++t) {
        const rational x = a[t * sa];
        const rational y = b[t * sb];
        if (x.denominator == 0 || y.denominator == 0) return false;
        if (x.numerator == 0 || y.numerator == 0) continue;
        std::int64_t pn, pd;
        if (__builtin_mul_overflow(x.numerator, y.numerator, &pn) ||
            __builtin_mul_overflow(x.denominator, y.denominator, &pd))
            return false;
        if (pd == sd) {
            if (__builtin_add_overflow(sn, pn, &sn)) return false;
        } else if (sn == 0) {
            sn = pn;
            sd = pd;
        } else {
            std::int64_t t1, t2;
            if (__builtin_mul_overflow(sn, pd, &t1) || __builtin_mul_overflow(pn, sd, &t2) ||
                __builtin_add_overflow(t1, t2, &sn) || __builtin_mul_overflow(sd, pd, &sd))
                return false;
            if (uabs(sd) > (std::uint64_t{1} << 31)) {  // keep the terms small
                rational r;
                if (!try_reduce64(sn, sd, r)) return false;
                sn = r.numerator;
                sd = r.denominator;
            }
        }
    }
    return try_reduce64(sn, sd, out);
}

// Exact route: 0/1 plus each product in order, every product and partial sum reduced. The
// partial sums are kept in 128-bit terms, so only a result that does not fit is an overflow.
inline rational dot_exact(const rational* a, std::ptrdiff_t sa, const rational* b, std::ptrdiff_t sb, int k) {
    bool degenerate = false;
    for (int t = 0; t < k; ++t) degenerate |= a[t * sa].denominator == 0 || b[t * sb].denominator == 0;
    if (degenerate) {
        rational s{0, 1};
        for (int t = 0; t < k; ++t) s = rational_add(s, rational_multiply(a[t * sa], b[t * sb]));
        return rational_simplify(s);
    }
    frac<i128> s{0, 1};
    for (int t = 0; t < k; ++t) {
        frac<i128> x, y, p;
        if (!frac_from<i128>(a[t * sa], x) || !frac_from<i128>(b[t * sb], y) || !frac_mul<i128>(x, y, p) ||
            !frac_add<i128>(s, p, s)) {
            report_overflow();
            return rational{0, 1};
        }
    }
    rational r;
    if (!frac_to_rational<i128>(s, r)) {
        report_overflow();
        return rational{0, 1};
    }
    return r;
}

inline rational dot_strided(const rational* a, std::ptrdiff_t sa, const rational* b, std::ptrdiff_t sb, int k) {
    rational r;
    if (dot_fast(a, sa, b, sb, k, r)) return r;
    return dot_exact(a, sa, b, sb, k);
}

}  // namespace zyml::rational_detail
