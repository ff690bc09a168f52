// Exact singularity test of a rational matrix whatever the size of its terms.
//
// The exact determinant decides it whenever its elimination fits in 64/128-bit terms. Beyond
// that, the rows scaled to integers form a matrix B with det A = det B / (product of the row
// scales). For a prime p that divides no denominator, det A vanishes modulo p exactly when p
// divides det B; once the product of the primes tried exceeds the Hadamard bound of B, a
// determinant that vanishes modulo all of them is 0.
#include <zymbrel/rational/rational.hpp>

#include <cmath>
#include <cstdint>
#include <vector>

namespace zyml {

namespace {

using u64 = std::uint64_t;
using u128 = unsigned __int128;

u64 mul_mod(u64 a, u64 b, u64 p) { return static_cast<u64>(static_cast<u128>(a) * b % p); }

u64 pow_mod(u64 a, u64 e, u64 p) {
    u64 r = 1;
    a %= p;
    while (e != 0) {
        if (e & 1u) r = mul_mod(r, a, p);
        a = mul_mod(a, a, p);
        e >>= 1;
    }
    return r;
}

// Deterministic Miller-Rabin for 64-bit numbers.
bool is_prime(u64 n) {
    if (n < 2) return false;
    static constexpr u64 small[] = {2, 3, 5, 7, 11, 13, 17, 19, 23, 29, 31, 37};
    for (u64 q : small)
        if (n % q == 0) return n == q;
    u64 d = n - 1;
    int s = 0;
    while ((d & 1u) == 0) {
        d >>= 1;
        ++s;
    }
    for (u64 a : small) {
        u64 x = pow_mod(a, d, n);
        if (x == 1 || x == n - 1) continue;
        bool composite = true;
        for (int r = 1; r < s && composite; ++r) {
            x = mul_mod(x, x, n);
            if (x == n - 1) composite = false;
        }
        if (composite) return false;
    }
    return true;
}

// A value of 64-bit terms reduced modulo p.
u64 residue(std::int64_t x, u64 p) {
    const u64 m = x < 0 ? 0u - static_cast<u64>(x) : static_cast<u64>(x);
    const u64 r = m % p;
    return (x < 0 && r != 0) ? p - r : r;
}

// Whether the leading n x n block vanishes modulo p; false with usable = false when p divides a
// denominator.
bool singular_mod(const rational_matrix& a, int n, u64 p, std::vector<u64>& w, bool& usable) {
    usable = true;
    w.assign(static_cast<std::size_t>(n) * static_cast<std::size_t>(n), 0);
    auto W = [&](int i, int j) -> u64& { return w[static_cast<std::size_t>(i) * n + j]; };
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            const rational x = a.at0(i, j);
            const u64 den = residue(x.denominator, p);
            if (den == 0) {
                usable = false;
                return false;
            }
            W(i, j) = mul_mod(residue(x.numerator, p), pow_mod(den, p - 2, p), p);
        }
    for (int k = 0; k < n; ++k) {
        int r = k;
        while (r < n && W(r, k) == 0) ++r;
        if (r == n) return true;
        if (r != k)
            for (int j = k; j < n; ++j) std::swap(W(k, j), W(r, j));
        const u64 inv = pow_mod(W(k, k), p - 2, p);
        for (int i = k + 1; i < n; ++i) {
            if (W(i, k) == 0) continue;
            const u64 f = mul_mod(W(i, k), inv, p);
            for (int j = k + 1; j < n; ++j) W(i, j) = (W(i, j) + p - mul_mod(f, W(k, j), p)) % p;
        }
    }
    return false;
}

// log2 of the Hadamard bound of the rows scaled to integers, with room to spare: every row of B
// is at most (product of its denominators) x (sum of its numerators) in Euclidean length.
long double hadamard_bits(const rational_matrix& a, int n) {
    long double bits = 0.0L;
    for (int i = 0; i < n; ++i) {
        long double row_sum = 0.0L;
        for (int j = 0; j < n; ++j) {
            const rational x = a.at0(i, j);
            bits += std::log2(std::fabs(static_cast<long double>(x.denominator)));
            row_sum += std::fabs(static_cast<long double>(x.numerator));
        }
        bits += std::log2(row_sum + 1.0L) + 1.0L;
    }
    return bits + 8.0L;
}

}  // namespace

bool rational_is_singular(const rational_matrix& a, int n) {
    if (n <= 0 || a.rows() < n || a.cols() < n) return n <= 0 ? false : true;
    for (int j = 1; j <= n; ++j)
        for (int i = 1; i <= n; ++i)
            if (a(i, j).denominator == 0) return true;
    if (n == 3) {
        // The usual operator block: small integers, whose determinant fits easily in 64 bits.
        std::int64_t e[9];
        bool small = true;
        for (int i = 0; i < 3 && small; ++i)
            for (int j = 0; j < 3 && small; ++j) {
                const rational& x = a.at0(i, j);
                small = x.denominator == 1 && x.numerator < (std::int64_t{1} << 20) && x.numerator > -(std::int64_t{1} << 20);
                e[3 * i + j] = x.numerator;
            }
        if (small) return rational_detail::small_det3(e, 3) == 0;
    }
    rational det;
    if (rational_determ_checked(a, n, det)) return det.numerator == 0;
    // Primes just below 2^62, each worth 61 bits of the bound at least.
    const long double needed = hadamard_bits(a, n);
    long double covered = 0.0L;
    std::vector<u64> work;
    for (u64 p = (u64{1} << 62) - 1; covered <= needed && p > (u64{1} << 61); p -= 2) {
        if (!is_prime(p)) continue;
        bool usable = true;
        const bool zero = singular_mod(a, n, p, work, usable);
        if (!usable) continue;
        if (!zero) return false;
        covered += 61.0L;
    }
    return true;
}

}  // namespace zyml
