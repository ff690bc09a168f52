// Internal: operators of the groups of Hall symbols in an exact compact form, for comparing whole
// groups cheaply (the read-back of a written symbol, the look-up of the table groups).
//
// An operator is its integral rotation (entries in [-8, 7]), its translation in twelfths brought
// into [0, 12) (operators are compared modulo lattice translations) and its time inversion. Every
// operator of a group of a Hall symbol has this form; its key, a 49-bit integer, orders and names
// it: the time inversion on top, then the nine rotation entries, then the three translations in
// the lowest 12 bits.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include <zymbrel/groups/records.hpp>
#include <zymbrel/rational/rational.hpp>

namespace zyml::analysis_detail {

struct compact_op {
    std::int8_t w[3][3];
    std::int8_t t[3];
    std::int8_t ti;
};

inline constexpr compact_op compact_identity{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {0, 0, 0}, 1};

// Bits of a key below its rotation part: the translation.
inline constexpr int compact_translation_bits = 12;

inline std::uint64_t key_of(const compact_op& o) {
    std::uint64_t k = o.ti < 0 ? 1 : 0;
    for (const auto& row : o.w)
        for (std::int8_t x : row) k = (k << 4) | static_cast<std::uint64_t>(x + 8);
    for (std::int8_t x : o.t) k = (k << 4) | static_cast<std::uint64_t>(x);
    return k;
}

// A rational as twelfths in [0, 12); false when it is not a whole number of twelfths.
inline bool twelfths_mod(const rational& t, int& k) {
    if (t.denominator > 0 && t.denominator <= 12 && 12 % t.denominator == 0 && t.numerator > -(std::int64_t{1} << 40) &&
        t.numerator < (std::int64_t{1} << 40)) {
        std::int64_t v = (t.numerator * (12 / t.denominator)) % 12;
        k = static_cast<int>(v < 0 ? v + 12 : v);
        return true;
    }
    if (t.denominator == 0) return false;
    using rational_detail::i128;
    const i128 num = static_cast<i128>(t.numerator) * 12;
    if (num % t.denominator != 0) return false;
    i128 v = (num / t.denominator) % 12;
    if (v < 0) v += 12;
    k = static_cast<int>(v);
    return true;
}

// The compact form of an augmented 4 x 4 matrix; false when its rotation is not integral with
// entries in [-8, 7] or its translation is not in twelfths.
inline bool compact_of(const rational_matrix& m, int time_inv, compact_op& o) {
    if (m.rows() != 4 || m.cols() != 4) return false;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            const rational& x = m.at0(i, j);
            std::int64_t v = x.numerator;
            if (x.denominator != 1) {
                if (x.denominator == 0 || x.numerator % x.denominator != 0) return false;
                v = x.numerator / x.denominator;
            }
            if (v < -8 || v > 7) return false;
            o.w[i][j] = static_cast<std::int8_t>(v);
        }
        int k = 0;
        if (!twelfths_mod(m.at0(i, 3), k)) return false;
        o.t[i] = static_cast<std::int8_t>(k);
    }
    o.ti = static_cast<std::int8_t>(time_inv < 0 ? -1 : 1);
    return true;
}

// a times b (b applied first), translation modulo lattice translations; false when a rotation
// entry leaves the compact range (such a product lies in no group of a Hall symbol).
inline bool compose_ops(const compact_op& a, const compact_op& b, compact_op& c) {
    for (int i = 0; i < 3; ++i) {
        int t = a.t[i];
        for (int j = 0; j < 3; ++j) {
            int w = 0;
            for (int k = 0; k < 3; ++k) w += a.w[i][k] * b.w[k][j];
            if (w < -8 || w > 7) return false;
            c.w[i][j] = static_cast<std::int8_t>(w);
            t += a.w[i][j] * b.t[j];
        }
        t %= 12;
        c.t[i] = static_cast<std::int8_t>(t < 0 ? t + 12 : t);
    }
    c.ti = static_cast<std::int8_t>(a.ti * b.ti);
    return true;
}

// The operator seen from the origin s (twelfths): its translation becomes t + (I - W) s.
inline compact_op moved_origin(const compact_op& o, const int (&s)[3]) {
    compact_op c = o;
    for (int i = 0; i < 3; ++i) {
        int t = o.t[i] + s[i];
        for (int j = 0; j < 3; ++j) t -= o.w[i][j] * s[j];
        t %= 12;
        c.t[i] = static_cast<std::int8_t>(t < 0 ? t + 12 : t);
    }
    return c;
}

// A key mixed into 64 well-spread bits (the finaliser of splitmix64): the sum of the mixed keys of
// a group's operators is an invariant of the set, whatever order the operators come in.
inline std::uint64_t mix_key(std::uint64_t x) {
    x += 0x9e3779b97f4a7c15ULL;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}

// The operators of a group, sorted by key, each once.
struct compact_group {
    std::vector<std::uint64_t> keys;
    std::vector<compact_op> ops;  // in the order of `keys`

    // False when an operator has no compact form: the group is then no group of a Hall symbol.
    bool assign(const spg_type& g) {
        const int count = std::min<int>(g.multip, static_cast<int>(g.op.size()));
        std::vector<std::pair<std::uint64_t, compact_op>> all;
        all.reserve(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) {
            const symm_oper_type& o = g.op[static_cast<std::size_t>(i)];
            compact_op c;
            if (!compact_of(o.mat, o.time_inv, c)) return false;
            all.emplace_back(key_of(c), c);
        }
        assign_sorted(all);
        return true;
    }

    // From operators with their keys, in any order and possibly repeated.
    void assign_sorted(std::vector<std::pair<std::uint64_t, compact_op>>& all) {
        std::sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        keys.clear();
        ops.clear();
        keys.reserve(all.size());
        ops.reserve(all.size());
        for (const auto& [k, c] : all)
            if (keys.empty() || keys.back() != k) {
                keys.push_back(k);
                ops.push_back(c);
            }
    }

    int find(std::uint64_t k) const {
        const auto it = std::lower_bound(keys.begin(), keys.end(), k);
        return it != keys.end() && *it == k ? static_cast<int>(it - keys.begin()) : -1;
    }
    int find(const compact_op& o) const { return find(key_of(o)); }
    std::size_t size() const { return keys.size(); }
};

// The generators that the Hall-symbol reader reads from `symbol`, in compact form, into `gens`;
// false when the reader fails or reads none, or a generator has no compact form or, when `within`
// is given, is not one of its operators (the reading stops there). The error record is cleared
// first; afterwards it holds the error of the reader that failed (of the symbol or of a
// generator's text), and stays clear when the symbol and its generators read: a false return for
// no generators, a generator without compact form or one outside `within` leaves error_code 0.
bool read_hall_generators(std::string_view symbol, std::vector<compact_op>& gens, const compact_group* within = nullptr);

// The group generated by `gens` (the identity added), each operator once; false when a product
// leaves the compact range or the group outgrows `limit` operators.
bool compact_closure(const std::vector<compact_op>& gens, compact_group& out, std::size_t limit = 1536);

}  // namespace zyml::analysis_detail
