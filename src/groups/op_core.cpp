// Fast exact operator lists: closure by passes and canonical order on scaled integers.
#include "op_core.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numeric>

#include <zymbrel/rational/rational.hpp>

namespace zyml::detail {

namespace {

using i128 = __int128;

// Entries stay below this bound, so that sums of ten products fit in 128 bits.
constexpr std::int64_t entry_limit = std::int64_t{1} << 60;
// Below this bound every product and sum fits in 64 bits.
constexpr std::int64_t small_limit = small_term_limit;
// Largest registry with a product memo (memo_cap^2 entries of 4 bytes).
constexpr int memo_limit = 256;

inline bool fits(i128 v) { return v <= entry_limit && v >= -entry_limit; }

using zyml::rational_detail::gcd64;

// Least common multiple; 0 on overflow.
std::int64_t lcm64(std::int64_t a, std::int64_t b) {
    std::int64_t g = gcd64(a, b);
    if (g == 0) return 0;
    i128 v = static_cast<i128>(a / g) * b;
    if (v > entry_limit) return 0;
    return static_cast<std::int64_t>(v);
}

inline std::uint64_t final_mix(std::uint64_t h) {
    h ^= h >> 31;
    h *= 0x7fb5d329728ea185ULL;
    h ^= h >> 27;
    h *= 0x81dadef4bc2dd44dULL;
    h ^= h >> 33;
    return h;
}

constexpr std::uint64_t mult[11] = {0x9e3779b97f4a7c15ULL, 0xc2b2ae3d27d4eb4fULL, 0x165667b19e3779f9ULL,
                                    0xd6e8feb86659fd93ULL, 0xff51afd7ed558ccdULL, 0xc4ceb9fe1a85ec53ULL,
                                    0x87c37b91114253d5ULL, 0x4cf5ad432745937fULL, 0x94d049bb133111ebULL,
                                    0xbf58476d1ce4e5b9ULL, 0x2545f4914f6cdd1dULL};

std::uint64_t hash_mat(int n, const std::int64_t* l) {
    std::uint64_t h = 0x8cb92ba72f3d8dd7ULL;
    std::uint64_t c = 0x9e3779b97f4a7c15ULL;
    for (int k = 0; k < n; ++k) {
        h += static_cast<std::uint64_t>(l[k]) * c;
        c = c * 0x2545f4914f6cdd1dULL + 0x632be59bd9b4e019ULL;
    }
    return final_mix(h);
}

// Product of two determinant codes, held within 32 bits (only generators of
// infinite order can leave the range, and they end at the capacity).
inline int det_product(int a, int b) {
    const std::int64_t p = static_cast<std::int64_t>(a) * b;
    if (p > 2147483647LL) return 2147483647;
    if (p < -2147483647LL) return -2147483647;
    return static_cast<int>(p);
}

// Id of dl times the identity (s = 1) or its negative (s = -1).
int scaled_identity_id(op_list& ops, int s) {
    const std::size_t mm = static_cast<std::size_t>(ops.m) * ops.m;
    std::int64_t small[100];
    std::vector<std::int64_t> large;
    std::int64_t* l = small;
    if (mm > 100) {
        large.resize(mm);
        l = large.data();
    }
    std::fill(l, l + mm, 0);
    for (int k = 0; k < ops.m; ++k) l[static_cast<std::size_t>(k) * ops.m + k] = s * ops.dl;
    return ops.rots->find_or_add(l);
}

bool is_zero_translation(const op_list& ops, int k) {
    const std::int64_t* t = ops.tr_of(k);
    for (int r = 0; r < ops.m; ++r)
        if (t[r] != 0) return false;
    return true;
}

// The exact sum of the absolute values of the translation of operator k, over dt.
i128 translation_abs_sum(const op_list& ops, int k) {
    const std::int64_t* t = ops.tr_of(k);
    i128 s = 0;
    for (int r = 0; r < ops.m; ++r) s += t[r] < 0 ? -static_cast<i128>(t[r]) : static_cast<i128>(t[r]);
    return s;
}

// Single-precision norm of a translation: the exact sum of the absolute values,
// reduced, then numerator over denominator.
float translation_norm(const op_list& ops, int k) {
    std::int64_t num = static_cast<std::int64_t>(translation_abs_sum(ops, k));
    // Terms below 2^24 convert exactly, and a correctly rounded quotient of the
    // same value does not depend on the reduction.
    if (num < (std::int64_t{1} << 24) && ops.dt < (std::int64_t{1} << 24))
        return static_cast<float>(num) / static_cast<float>(ops.dt);
    std::int64_t g = gcd64(num, ops.dt);
    std::int64_t den = ops.dt;
    if (g > 1) {
        num /= g;
        den /= g;
    }
    return static_cast<float>(num) / static_cast<float>(den);
}

}  // namespace

// ---------------------------------------------------------------- registry of linear parts

bool rot_registry::pack(int m, const std::int64_t* l, std::uint64_t& key) {
    if (m > 4) return false;
    // Entries stay within the safe integer range, so l + 8 does not overflow;
    // it lies in [0, 16) exactly for the entries in [-8, 7].
    std::uint64_t k = 0, outside = 0;
    if (m == 3) {
        // The common order, with a fixed trip count.
        for (int q = 0; q < 9; ++q) {
            outside |= static_cast<std::uint64_t>(l[q] + 8) >> 4;
            k |= static_cast<std::uint64_t>(l[q] & 15) << (4 * q);
        }
        key = k;
        return outside == 0;
    }
    for (int q = 0; q < m * m; ++q) {
        outside |= static_cast<std::uint64_t>(l[q] + 8) >> 4;
        k |= static_cast<std::uint64_t>(l[q] & 15) << (4 * q);
    }
    key = k;
    return outside == 0;
}

int rot_registry::find(const std::int64_t* l, std::uint64_t h, bool packed, std::uint64_t key) const {
    if (slots_.empty()) return -1;
    const std::size_t mask = slots_.size() - 1;
    const int mm = m_ * m_;
    for (std::size_t p = h & mask; slots_[p] >= 0; p = (p + 1) & mask) {
        const int r = slots_[p];
        if (hashes_[r] != h) continue;
        if (packed && packed_[static_cast<std::size_t>(r)] != ~std::uint64_t{0}) {
            if (packed_[static_cast<std::size_t>(r)] == key) return r;
            continue;
        }
        const std::int64_t* a = mat(r);
        bool same = true;
        for (int k = 0; k < mm && same; ++k) same = a[k] == l[k];
        if (same) return r;
    }
    return -1;
}

void rot_registry::grow_slots() {
    std::size_t cap = slots_.empty() ? 64 : slots_.size() * 2;
    slots_.assign(cap, -1);
    const std::size_t mask = cap - 1;
    for (int r = 0; r < count(); ++r) {
        std::size_t p = hashes_[r] & mask;
        while (slots_[p] >= 0) p = (p + 1) & mask;
        slots_[p] = r;
    }
}

int rot_registry::find_or_add(const std::int64_t* l) {
    const int mm = m_ * m_;
    std::uint64_t key = 0;
    const bool packed = pack(m_, l, key);
    const std::uint64_t h = packed ? final_mix(key + 0x9e3779b97f4a7c15ULL) : hash_mat(mm, l);
    int r = find(l, h, packed, key);
    if (r >= 0) return r;
    r = count();
    mats_.insert(mats_.end(), l, l + mm);
    hashes_.push_back(h);
    packed_.push_back(packed ? key : ~std::uint64_t{0});
    for (int k = 0; k < mm; ++k) bound_ = std::max(bound_, l[k] < 0 ? -l[k] : l[k]);
    if (static_cast<std::size_t>(count()) * 2 > slots_.size()) {
        grow_slots();
    } else {
        const std::size_t mask = slots_.size() - 1;
        std::size_t p = h & mask;
        while (slots_[p] >= 0) p = (p + 1) & mask;
        slots_[p] = r;
    }
    if (count() > memo_cap_ && memo_cap_ < memo_limit) {
        int cap = std::max(16, memo_cap_ * 2);
        while (cap < count() && cap < memo_limit) cap *= 2;
        cap = std::min(cap, memo_limit);
        std::vector<std::int32_t> memo(static_cast<std::size_t>(cap) * cap, -1);
        for (int a = 0; a < memo_cap_; ++a)
            for (int b = 0; b < memo_cap_; ++b)
                memo[static_cast<std::size_t>(a) * cap + b] = memo_[static_cast<std::size_t>(a) * memo_cap_ + b];
        memo_.swap(memo);
        memo_cap_ = cap;
    }
    return r;
}

core_status rot_registry::compute_product(int r1, int r2, int& out) {
    const int m = m_;
    work_.resize(static_cast<std::size_t>(m) * m);
    const std::int64_t* a = mat(r1);
    const std::int64_t* b = mat(r2);
    if (m == 3 && bound_ < small_limit && dl_ == 1) {
        std::int64_t* w = work_.data();
        for (int r = 0; r < 3; ++r) {
            const std::int64_t a0 = a[r * 3], a1 = a[r * 3 + 1], a2 = a[r * 3 + 2];
            w[r * 3] = a0 * b[0] + a1 * b[3] + a2 * b[6];
            w[r * 3 + 1] = a0 * b[1] + a1 * b[4] + a2 * b[7];
            w[r * 3 + 2] = a0 * b[2] + a1 * b[5] + a2 * b[8];
        }
        out = find_or_add(w);
        if (r1 < memo_cap_ && r2 < memo_cap_) memo_[static_cast<std::size_t>(r1) * memo_cap_ + r2] = out;
        return core_status::ok;
    }
    if (bound_ < small_limit) {
        for (int r = 0; r < m; ++r)
            for (int c = 0; c < m; ++c) {
                std::int64_t s = 0;
                for (int k = 0; k < m; ++k) s += a[r * m + k] * b[k * m + c];
                if (dl_ != 1) {
                    if (s % dl_ != 0) return core_status::rescale;
                    s /= dl_;
                }
                work_[static_cast<std::size_t>(r) * m + c] = s;
            }
        out = find_or_add(work_.data());
        if (r1 < memo_cap_ && r2 < memo_cap_) memo_[static_cast<std::size_t>(r1) * memo_cap_ + r2] = out;
        return core_status::ok;
    }
    for (int r = 0; r < m; ++r)
        for (int c = 0; c < m; ++c) {
            i128 s = 0;
            for (int k = 0; k < m; ++k) s += static_cast<i128>(a[r * m + k]) * b[k * m + c];
            if (dl_ != 1) {
                if (s % dl_ != 0) return core_status::rescale;
                s /= dl_;
            }
            if (!fits(s)) return core_status::overflow;
            work_[static_cast<std::size_t>(r) * m + c] = static_cast<std::int64_t>(s);
        }
    out = find_or_add(work_.data());
    if (r1 < memo_cap_ && r2 < memo_cap_) memo_[static_cast<std::size_t>(r1) * memo_cap_ + r2] = out;
    return core_status::ok;
}

// ---------------------------------------------------------------- op_list

namespace {

// Largest registry a thread keeps from one build to the next.
constexpr int kept_registry_limit = 192;

// The registry of integral three-dimensional linear parts of this thread, kept from one build
// to the next so that the linear parts of the common groups, and their products, are found in
// the memo at once. A fresh one replaces it when it has grown too large or holds large terms
// (while a list still holds the old one, the old one lives on with that list).
std::shared_ptr<rot_registry> kept_registry(int m, std::int64_t dl) {
    if (m != 3 || dl != 1) return std::make_shared<rot_registry>(m, dl);
    thread_local std::shared_ptr<rot_registry> kept;
    if (!kept || kept->count() > kept_registry_limit || kept->bound() >= small_limit)
        kept = std::make_shared<rot_registry>(m, dl);
    return kept;
}

}  // namespace

void op_list::reset(int m_, std::int64_t dl_, std::int64_t dt_, bool own_registry) {
    m = m_;
    dl = dl_;
    dt = dt_;
    rots = own_registry ? std::make_shared<rot_registry>(m_, dl_) : kept_registry(m_, dl_);
    count = 0;
    tbound = 0;
    rid.clear();
    tr.clear();
    tinv.clear();
    det.clear();
    src.clear();
}

void op_list::reset_like(const op_list& o) {
    m = o.m;
    dl = o.dl;
    dt = o.dt;
    rots = o.rots;
    count = 0;
    tbound = 0;
    rid.clear();
    tr.clear();
    tinv.clear();
    det.clear();
    src.clear();
}

void op_list::reserve(int n) {
    rid.reserve(n);
    tr.reserve(static_cast<std::size_t>(n) * m);
    tinv.reserve(n);
    det.reserve(n);
    src.reserve(n);
}

void op_list::truncate(int n) {
    if (n >= count) return;
    n = std::max(n, 0);
    rid.resize(static_cast<std::size_t>(n));
    tr.resize(static_cast<std::size_t>(n) * m);
    tinv.resize(static_cast<std::size_t>(n));
    det.resize(static_cast<std::size_t>(n));
    src.resize(static_cast<std::size_t>(n));
    count = n;
}

void op_list::push_copy(const op_list& from, int k) {
    if (from.rots == rots)
        push_rid(from.rid[k], from.tr_of(k), from.tinv[k], from.det[k], from.src[k]);
    else
        push_raw(from.lin_of(k), from.tr_of(k), from.tinv[k], from.det[k], from.src[k]);
}

void op_list::push_raw(const std::int64_t* l, const std::int64_t* t, int ti, int det_code, int source) {
    push_rid(rots->find_or_add(l), t, ti, det_code, source);
}

core_status op_list::rescale(std::int64_t fl, std::int64_t ft) {
    i128 ndl = static_cast<i128>(dl) * fl;
    i128 ndt = static_cast<i128>(dt) * ft;
    if (!fits(ndl) || !fits(ndt)) return core_status::overflow;
    auto fresh = std::make_shared<rot_registry>(m, static_cast<std::int64_t>(ndl));
    std::vector<std::int64_t> l(static_cast<std::size_t>(m) * m);
    std::vector<std::int32_t> map(static_cast<std::size_t>(rots->count()), -1);
    for (int k = 0; k < count; ++k) {
        int& target = map[static_cast<std::size_t>(rid[k])];
        if (target < 0) {
            const std::int64_t* a = rots->mat(rid[k]);
            for (int q = 0; q < m * m; ++q) {
                i128 x = static_cast<i128>(a[q]) * fl;
                if (!fits(x)) return core_status::overflow;
                l[static_cast<std::size_t>(q)] = static_cast<std::int64_t>(x);
            }
            target = fresh->find_or_add(l.data());
        }
        rid[k] = target;
    }
    tbound = 0;
    for (auto& v : tr) {
        i128 x = static_cast<i128>(v) * ft;
        if (!fits(x)) return core_status::overflow;
        v = static_cast<std::int64_t>(x);
        tbound = std::max(tbound, v < 0 ? -v : v);
    }
    rots = fresh;
    dl = static_cast<std::int64_t>(ndl);
    dt = static_cast<std::int64_t>(ndt);
    return core_status::ok;
}

// ---------------------------------------------------------------- products

namespace {

template <int M>
core_status translation_small(const std::int64_t* l1, const std::int64_t* t1, const std::int64_t* t2, int m_rt,
                              std::int64_t dl, std::int64_t dt, std::int64_t* to) {
    const int m = M > 0 ? M : m_rt;
    for (int r = 0; r < m; ++r) {
        std::int64_t s = 0;
        for (int k = 0; k < m; ++k) s += l1[r * m + k] * t2[k];
        if (dl != 1) {
            if (s % dl != 0) return core_status::rescale;
            s /= dl;
        }
        std::int64_t v = s + t1[r];
        if (v >= dt) {
            v -= dt;
            if (v >= dt) v %= dt;
        } else if (v < 0) {
            v += dt;
            if (v < 0) {
                v %= dt;
                if (v < 0) v += dt;
            }
        }
        to[r] = v;
    }
    return core_status::ok;
}

core_status translation_wide(const std::int64_t* l1, const std::int64_t* t1, const std::int64_t* t2, int m,
                             std::int64_t dl, std::int64_t dt, std::int64_t* to) {
    for (int r = 0; r < m; ++r) {
        i128 s = 0;
        for (int k = 0; k < m; ++k) s += static_cast<i128>(l1[r * m + k]) * t2[k];
        if (dl != 1) {
            if (s % dl != 0) return core_status::rescale;
            s /= dl;
        }
        s += t1[r];
        i128 rr = s % dt;
        if (rr < 0) rr += dt;
        to[r] = static_cast<std::int64_t>(rr);
    }
    return core_status::ok;
}

}  // namespace

core_status multiply_general(const op_list& a, int i, const op_list& b, int j, op_scratch& out) {
    core_status st = a.rots->product(a.rid[i], b.rid[j], out.rid);
    if (st != core_status::ok) return st;
    const std::int64_t* l1 = a.lin_of(i);
    const std::int64_t* t1 = a.tr_of(i);
    const std::int64_t* t2 = b.tr_of(j);
    if (a.rots->bound() < small_limit && b.tbound < small_limit && a.tbound < small_limit && a.dt < small_limit) {
        st = (a.m == 3) ? translation_small<3>(l1, t1, t2, 3, a.dl, a.dt, out.tr.data())
                        : translation_small<0>(l1, t1, t2, a.m, a.dl, a.dt, out.tr.data());
    } else {
        st = translation_wide(l1, t1, t2, a.m, a.dl, a.dt, out.tr.data());
    }
    if (st != core_status::ok) return st;
    out.tinv = a.tinv[i] * b.tinv[j];
    out.det = det_product(a.det[i], b.det[j]);
    return core_status::ok;
}

// ---------------------------------------------------------------- hashing

namespace {

inline std::uint64_t hash_key_inline(int m, int r, const std::int64_t* t, int ti) {
    std::uint64_t h = static_cast<std::uint64_t>(r) * 0x9ddfea08eb382d69ULL + static_cast<std::uint64_t>(ti + 3);
    if (m == 3) {
        h += static_cast<std::uint64_t>(t[0]) * mult[0] + static_cast<std::uint64_t>(t[1]) * mult[1] +
             static_cast<std::uint64_t>(t[2]) * mult[2];
        return final_mix(h);
    }
    for (int k = 0; k < m && k < 11; ++k) h += static_cast<std::uint64_t>(t[k]) * mult[k];
    for (int k = 11; k < m; ++k) h += static_cast<std::uint64_t>(t[k]) * mult[k - 11] * 0x9ddfea08eb382d69ULL;
    return final_mix(h);
}

}  // namespace

std::uint64_t hash_key(int m, int r, const std::int64_t* t, int ti) { return hash_key_inline(m, r, t, ti); }

bool same_key(int m, int r1, const std::int64_t* t1, int ti1, int r2, const std::int64_t* t2, int ti2) {
    if (r1 != r2 || ti1 != ti2) return false;
    for (int k = 0; k < m; ++k)
        if (t1[k] != t2[k]) return false;
    return true;
}

namespace {

// Key of an operator value: exact (top bit clear) for a three-dimensional operator with a
// linear-part id below 2^21 and translations in [0, 2^13), packed into 61 bits; otherwise a
// hash with the top bit set, whose equal keys still need the values compared.
inline std::uint64_t op_key(int m, int r, const std::int64_t* t, int ti) {
    if (m == 3 && (ti == 1 || ti == -1)) {
        const auto a = static_cast<std::uint64_t>(t[0]), b = static_cast<std::uint64_t>(t[1]),
                   c = static_cast<std::uint64_t>(t[2]), rr = static_cast<std::uint64_t>(static_cast<std::uint32_t>(r));
        if (((a | b | c) >> 13) == 0 && (rr >> 21) == 0)
            return rr | (static_cast<std::uint64_t>(ti < 0) << 21) | (a << 22) | (b << 35) | (c << 48);
    }
    return hash_key_inline(m, r, t, ti) | (std::uint64_t{1} << 63);
}

inline bool key_is_exact(std::uint64_t key) { return (key >> 63) == 0; }

inline std::size_t slot_of(std::uint64_t key, int shift) {
    return static_cast<std::size_t>((key * 0x9e3779b97f4a7c15ULL) >> shift);
}

}  // namespace

void op_index::clear() {
    slots_.clear();
    next_.clear();
    shift_ = 64;
    distinct_ = 0;
}

void op_index::build(const op_list& ops, int n, int expected) {
    clear();
    const std::size_t want = static_cast<std::size_t>(std::max(n, expected));
    std::size_t cap = 16;
    int bits = 4;
    while (cap < want * 2 + 2) {
        cap <<= 1;
        ++bits;
    }
    slots_.assign(cap, slot{});
    shift_ = 64 - bits;
    next_.reserve(want);
    for (int k = 0; k < n; ++k) insert(ops, k);
}

void op_index::grow() {
    const std::size_t cap = slots_.empty() ? 16 : slots_.size() * 2;
    int bits = 0;
    while ((std::size_t{1} << bits) < cap) ++bits;
    std::vector<slot> old;
    old.swap(slots_);
    slots_.assign(cap, slot{});
    shift_ = 64 - bits;
    const std::size_t mask = cap - 1;
    for (const slot& o : old) {
        if (o.head < 0) continue;
        std::size_t p = slot_of(o.key, shift_);
        while (slots_[p].head >= 0) p = (p + 1) & mask;
        slots_[p] = o;
    }
}

void op_index::insert(const op_list& ops, int k) {
    if (static_cast<std::size_t>(k) >= next_.size())
        next_.resize(std::max(static_cast<std::size_t>(k) + 1, next_.size() * 2), -1);
    next_[static_cast<std::size_t>(k)] = -1;
    if (slots_.empty() || static_cast<std::size_t>(distinct_ + 1) * 2 > slots_.size()) grow();
    const std::int64_t* t = ops.tr_of(k);
    const int r = ops.rid[k], ti = ops.tinv[k];
    const std::uint64_t key = op_key(ops.m, r, t, ti);
    const std::size_t mask = slots_.size() - 1;
    std::size_t p = slot_of(key, shift_);
    while (slots_[p].head >= 0) {
        slot& sl = slots_[p];
        if (sl.key == key &&
            (key_is_exact(key) || same_key(ops.m, ops.rid[sl.head], ops.tr_of(sl.head), ops.tinv[sl.head], r, t, ti))) {
            next_[static_cast<std::size_t>(sl.tail)] = k;
            sl.tail = k;
            return;
        }
        p = (p + 1) & mask;
    }
    slots_[p] = slot{key, k, k};
    ++distinct_;
}

int op_index::lookup(const op_list& ops, std::uint64_t key, int r, const std::int64_t* t, int ti) const {
    if (slots_.empty()) return -1;
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t p = slot_of(key, shift_); slots_[p].head >= 0; p = (p + 1) & mask) {
        const slot& sl = slots_[p];
        if (sl.key == key &&
            (key_is_exact(key) || same_key(ops.m, ops.rid[sl.head], ops.tr_of(sl.head), ops.tinv[sl.head], r, t, ti)))
            return sl.head;
    }
    return -1;
}

int op_index::find(const op_list& ops, int r, const std::int64_t* t, int ti) const {
    return lookup(ops, op_key(ops.m, r, t, ti), r, t, ti);
}

void op_index::find_all(const op_list& ops, int r, const std::int64_t* t, int ti, std::vector<int>& hits) const {
    hits.clear();
    for (int k = find(ops, r, t, ti); k >= 0; k = next_[static_cast<std::size_t>(k)]) hits.push_back(k);
}

// ---------------------------------------------------------------- building a list

core_status make_list(int m, const std::vector<std::vector<frac64>>& mats, const std::vector<int>& tinv,
                      op_list& out) {
    const std::size_t w = static_cast<std::size_t>(m) * (m + 1);
    std::vector<frac64> flat;
    flat.reserve(mats.size() * w);
    for (const auto& mat : mats) {
        if (mat.size() < w) return core_status::overflow;
        flat.insert(flat.end(), mat.begin(), mat.begin() + static_cast<std::ptrdiff_t>(w));
    }
    return make_list(m, flat.data(), static_cast<int>(mats.size()), tinv.data(), out);
}

core_status make_list(int m, const frac64* mats, int count, const int* tinv, op_list& out) {
    std::int64_t dl = 1, dt = 1;
    const int w = m + 1;
    const std::size_t stride = static_cast<std::size_t>(m) * w;
    for (int k = 0; k < count; ++k) {
        const frac64* mat = mats + static_cast<std::size_t>(k) * stride;
        for (int r = 0; r < m; ++r)
            for (int c = 0; c <= m; ++c) {
                const frac64& f = mat[static_cast<std::size_t>(r) * w + c];
                if (f.d == 0) return core_status::overflow;
                if (f.d == 1 || f.n == 0) continue;  // no denominator to take in
                std::int64_t g = gcd64(f.n, f.d);
                std::int64_t den = f.d / (g == 0 ? 1 : g);
                if (den < 0) den = -den;
                std::int64_t& target = (c < m) ? dl : dt;
                target = lcm64(target, den);
                if (target == 0) return core_status::overflow;
            }
    }
    dt = lcm64(dt, dl);
    if (dt == 0) return core_status::overflow;
    out.reset(m, dl, dt);
    out.reserve(count);
    thread_local std::vector<std::int64_t> l, t;
    l.resize(static_cast<std::size_t>(m) * m);
    t.resize(static_cast<std::size_t>(m));
    for (int k = 0; k < count; ++k) {
        const frac64* mat = mats + static_cast<std::size_t>(k) * stride;
        for (int r = 0; r < m; ++r)
            for (int c = 0; c <= m; ++c) {
                const frac64& f = mat[static_cast<std::size_t>(r) * w + c];
                std::int64_t scale = (c < m) ? dl : dt;
                std::int64_t x;
                constexpr std::int64_t lim = std::int64_t{1} << 30;
                if (f.d == 1 && f.n < lim && f.n > -lim && scale < lim) {
                    x = f.n * scale;
                } else if (f.n < lim && f.n > -lim && scale < lim && f.d < lim && f.d > -lim) {
                    // The usual small terms: the same steps in 64 bits.
                    const std::int64_t v = f.n * scale;
                    if (v % f.d != 0) return core_status::overflow;  // cannot happen: scale is a multiple
                    x = v / f.d;
                } else {
                    i128 v = static_cast<i128>(f.n) * scale;
                    if (v % f.d != 0) return core_status::overflow;  // cannot happen: scale is a multiple
                    v /= f.d;
                    if (!fits(v)) return core_status::overflow;
                    x = static_cast<std::int64_t>(v);
                }
                if (c < m)
                    l[static_cast<std::size_t>(r) * m + c] = x;
                else
                    t[static_cast<std::size_t>(r)] = x;
            }
        out.push_raw(l.data(), t.data(), tinv[k], 1, k);
    }
    return core_status::ok;
}

int det_code(const op_list& ops, int k) {
    const int n = std::min(3, ops.m);
    const std::int64_t* l = ops.lin_of(k);
    const int m = ops.m;
    if (n == 0) return 1;
    if (n == 3 && ops.dl == 1) {
        // Integral entries below 128: the determinant is below 2^24 and needs no rounding.
        bool tiny = true;
        for (int r = 0; r < 3 && tiny; ++r)
            for (int c = 0; c < 3 && tiny; ++c) tiny = l[r * m + c] < 128 && l[r * m + c] > -128;
        if (tiny) return static_cast<int>(rational_detail::small_det3(l, m));
    }
    auto a = [&](int r, int c) -> long double { return static_cast<long double>(l[r * m + c]); };
    long double det;
    if (n == 1)
        det = a(0, 0);
    else if (n == 2)
        det = a(0, 0) * a(1, 1) - a(0, 1) * a(1, 0);
    else
        det = a(0, 0) * (a(1, 1) * a(2, 2) - a(1, 2) * a(2, 1)) - a(0, 1) * (a(1, 0) * a(2, 2) - a(1, 2) * a(2, 0)) +
              a(0, 2) * (a(1, 0) * a(2, 1) - a(1, 1) * a(2, 0));
    bool small = ops.dl < (std::int64_t{1} << 20);
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c)
            if (std::llabs(l[r * m + c]) > (std::int64_t{1} << 20)) small = false;
    if (small) {
        // Exact: the entries are below 2^20, so the determinant is an exact integer.
        std::int64_t num = static_cast<std::int64_t>(det);
        std::int64_t den = 1;
        for (int q = 0; q < n; ++q) den *= ops.dl;
        std::int64_t g = gcd64(num, den);
        if (g > 1) {
            num /= g;
            den /= g;
        }
        const float q = static_cast<float>(num) / static_cast<float>(den);
        return static_cast<int>(std::lround(q));
    }
    long double s = 1;
    for (int q = 0; q < n; ++q) s *= static_cast<long double>(ops.dl);
    const float q = static_cast<float>(det / s);
    if (!(std::fabs(q) < 2.0e9f)) return q > 0 ? 2147483647 : -2147483647;
    return static_cast<int>(std::lround(q));
}

// ---------------------------------------------------------------- closure

namespace {

// Scratch of the closure, kept by each thread from one build to the next so that a build
// allocates nothing once the lists have reached their size.
struct closure_workspace {
    op_list given, all, reps;
    op_index idx_all, idx_ops, seen;
    op_scratch s;
    std::vector<int> gens;
    std::vector<std::int32_t> missing;
    std::vector<char> found;
};

closure_workspace& closure_scratch() {
    thread_local closure_workspace ws;
    return ws;
}

// Order of the group generated by ops(1..ngen-1) (Dimino's coset construction:
// every element is formed once, only coset representatives are looked up);
// -1 when it exceeds the capacity. Requires ops(0) = identity. all receives the
// elements, ws.idx_all indexes them.
core_status group_order(const op_list& ops, int ngen, int capacity, int& order, closure_workspace& ws) {
    op_list& all = ws.all;
    op_list& reps = ws.reps;
    op_index& idx = ws.idx_all;
    op_scratch& s = ws.s;
    all.reset_like(ops);
    all.reserve(std::min(capacity, 256));
    // Room for 2^(number of generators - 1) operators to start with (the order of a group of
    // commuting generators of order two); the index grows beyond it when needed.
    idx.build(all, 0, std::min(capacity, 1 << std::min(std::max(ngen - 1, 2), 8)));
    all.push_copy(ops, 0);
    idx.insert(all, 0);
    std::vector<int>& gens = ws.gens;  // generators taken so far (positions in ops)
    gens.clear();
    for (int g = 1; g < ngen; ++g) {
        if (idx.find(all, ops.rid[g], ops.tr_of(g), ops.tinv[g]) >= 0) continue;
        gens.push_back(g);
        const int h = all.count;  // the subgroup generated so far is all(0..h-1)
        reps.reset_like(ops);
        reps.push_copy(all, 0);
        // Adds the coset H x (rep q) when its representative is new.
        auto add_coset = [&](int q) -> core_status {
            for (int e = 0; e < h; ++e) {
                core_status st = multiply(all, e, reps, q, s);
                if (st != core_status::ok) return st;
                if (all.count >= capacity) return core_status::overflow;
                all.push_rid(s.rid, s.tr.data(), s.tinv, s.det, -1);
                idx.insert(all, all.count - 1);
            }
            return core_status::ok;
        };
        reps.push_copy(ops, g);
        core_status st = add_coset(1);
        if (st == core_status::overflow && all.count >= capacity) {
            order = -1;
            return core_status::ok;
        }
        if (st != core_status::ok) return st;
        for (int q = 1; q < reps.count; ++q) {
            for (int gg : gens) {
                st = multiply(reps, q, ops, gg, s);
                if (st != core_status::ok) return st;
                if (idx.find(all, s.rid, s.tr.data(), s.tinv) >= 0) continue;
                reps.push_rid(s.rid, s.tr.data(), s.tinv, s.det, -1);
                st = add_coset(reps.count - 1);
                if (st == core_status::overflow && all.count >= capacity) {
                    order = -1;
                    return core_status::ok;
                }
                if (st != core_status::ok) return st;
            }
        }
    }
    order = all.count;
    return core_status::ok;
}

// How the pass structure tells a new product from one found before: an index of the growing
// list itself, ...
class list_membership {
public:
    explicit list_membership(op_index& idx) : idx_(idx) {}
    void start(const op_list& ops, int expected) { idx_.build(ops, 0, expected); }
    // 1 when the given entry k is a value not met before (add records it), 0 otherwise.
    int note_given(const op_list& ops, int k) { return idx_.find(ops, ops.rid[k], ops.tr_of(k), ops.tinv[k]) < 0 ? 1 : 0; }
    // 1 when the product was found before, 0 when it is new.
    int seen(const op_list& ops, const op_scratch& s) { return idx_.find(ops, s.rid, s.tr.data(), s.tinv) >= 0 ? 1 : 0; }
    void add(const op_list& ops, int k) { idx_.insert(ops, k); }
    int distinct() const { return idx_.distinct(); }

private:
    op_index& idx_;
};

// ... or, with the group known (its operators indexed already), a flag for each place in the
// group, so that the growing list needs no index. A given operator stored otherwise than the
// group's operators (a translation outside [0, 1)) cannot be placed: -1.
class group_membership {
public:
    group_membership(const op_list& group, const op_index& idx, std::vector<char>& found)
        : group_(group), idx_(idx), found_(found) {}
    void start(const op_list&, int) { found_.assign(static_cast<std::size_t>(group_.count), 0); }
    int note_given(const op_list& ops, int k) { return place(ops.rid[k], ops.tr_of(k), ops.tinv[k]); }
    int seen(const op_list&, const op_scratch& s) {
        const int fresh = place(s.rid, s.tr.data(), s.tinv);
        return fresh < 0 ? -1 : 1 - fresh;
    }
    void add(const op_list&, int) {
        found_[static_cast<std::size_t>(last_)] = 1;
        ++distinct_;
    }
    int distinct() const { return distinct_; }

private:
    const op_list& group_;
    const op_index& idx_;
    std::vector<char>& found_;
    int last_ = -1;
    int distinct_ = 0;
    // 1 when the value is a place not found yet (remembered for add), 0 when found, -1 unplaced.
    int place(int r, const std::int64_t* t, int ti) {
        last_ = idx_.find(group_, r, t, ti);
        if (last_ < 0) return -1;
        return found_[static_cast<std::size_t>(last_)] ? 0 : 1;
    }
};

// The closure in the order of the pass structure: each pass multiplies every pair of operators
// with at least one found in the pass before, in row order, and appends the new products. With
// the group known, the operators not found yet are counted per linear part and time inversion:
// a product whose class has none left is not new. unplaced is set (and the list left with the
// given entries and what was appended) when the membership cannot place an operator.
template <class Membership>
core_status passes(op_list& ops, int ngen, int capacity, const op_list* group, bool& capacity_hit, bool& unplaced,
                   Membership& mem, closure_workspace& ws) {
    op_scratch& s = ws.s;
    capacity_hit = false;
    unplaced = false;
    if (ngen < 1) return core_status::ok;
    const int known_order = group ? group->count : -1;
    mem.start(ops, group ? group->count : 0);
    std::vector<std::int32_t>& missing = ws.missing;
    missing.clear();
    if (group) {
        ops.reserve(known_order);
        missing.assign(static_cast<std::size_t>(ops.rots->count()) * 2, 0);
        for (int k = 0; k < group->count; ++k) ++missing[static_cast<std::size_t>(group->rid[k]) * 2 + (group->tinv[k] < 0)];
    }
    const std::size_t nb = missing.size();
    for (int k = 0; k < ngen; ++k) {
        const int fresh = mem.note_given(ops, k);
        if (fresh < 0) {
            unplaced = true;
            return core_status::ok;
        }
        if (fresh) {
            mem.add(ops, k);
            const std::size_t b = static_cast<std::size_t>(ops.rid[k]) * 2 + (ops.tinv[k] < 0);
            if (b < nb && missing[b] > 0) --missing[b];
        }
    }
    int multip = ngen;
    int nt_prev = 1;
    rot_registry& reg = *ops.rots;
    for (;;) {
        if (known_order > 0 && mem.distinct() >= known_order) break;
        const int nt = multip;
        for (int i = 1; i < nt; ++i) {
            const int jstart = (i < nt_prev) ? nt_prev : 1;
            const int ti = ops.tinv[i];
            const int ri = ops.rid[i];
            // The memo row of the left factor gives the class of a product at once.
            const std::int32_t* row = nb != 0 ? reg.memo_row(ri) : nullptr;
            const int memo_cap = reg.memo_cap();
            for (int j = jstart; j < nt; ++j) {
                if (nb != 0) {
                    const int rj = ops.rid[j];
                    int r = (row && rj < memo_cap) ? row[rj] : -1;
                    if (r < 0) {
                        core_status st = reg.product(ri, rj, r);
                        if (st != core_status::ok) return st;
                        row = reg.memo_row(ri);  // the memo may have grown
                    }
                    const std::size_t b = static_cast<std::size_t>(r) * 2 + (ti * ops.tinv[j] < 0);
                    if (b < nb && missing[b] == 0) continue;
                }
                core_status st = multiply(ops, i, ops, j, s);
                if (st != core_status::ok) return st;
                const int before = mem.seen(ops, s);
                if (before < 0) {
                    unplaced = true;
                    return core_status::ok;
                }
                if (before) continue;
                if (multip >= capacity) {
                    capacity_hit = true;
                    return core_status::ok;
                }
                ops.push_rid(s.rid, s.tr.data(), s.tinv, s.det, -1);
                ++multip;
                mem.add(ops, multip - 1);
                if (nb != 0) {
                    const std::size_t b = static_cast<std::size_t>(s.rid) * 2 + (s.tinv < 0);
                    if (b < nb && missing[b] > 0) --missing[b];
                }
                if (known_order > 0 && mem.distinct() >= known_order) goto closed;
            }
        }
        nt_prev = nt;
        if (multip <= nt) break;
    }
closed:
    if (multip >= capacity) capacity_hit = true;
    return core_status::ok;
}

}  // namespace

closure_result close_by_passes(op_list& ops, int ngen, int capacity) {
    closure_result res;
    closure_workspace& ws = closure_scratch();
    ws.s.size_for(ops.m);
    ngen = std::min(ngen, ops.count);
    for (int k = 0; k < ngen; ++k) ops.det[k] = det_code(ops, k);
    if (ngen < 1) return res;
    // The given entries stay at the head of the list (the closure only appends), from where a
    // change of scale starts again.
    op_list& given = ws.given;
    for (int attempt = 0; attempt < 12; ++attempt) {
        const bool first_is_identity =
            ops.rid[0] == scaled_identity_id(ops, 1) && is_zero_translation(ops, 0) && ops.tinv[0] == 1;
        int order = -1;
        core_status st = core_status::ok;
        if (first_is_identity) st = group_order(ops, ngen, capacity, order, ws);
        if (first_is_identity && st == core_status::ok && order < 0) {
            // More operators than the capacity. No pass structure to follow (its cost grows with
            // the square of the capacity): the list keeps the given operators, then those the
            // coset enumeration found, up to the capacity.
            const op_list& group = ws.all;
            op_index& seen = ws.seen;
            seen.build(ops, ngen, capacity);
            for (int k = 0; k < group.count && ops.count < capacity; ++k) {
                if (seen.find(ops, group.rid[k], group.tr_of(k), group.tinv[k]) >= 0) continue;
                ops.push_copy(group, k);
                seen.insert(ops, ops.count - 1);
            }
            res.capacity_hit = true;
            return res;
        }
        const op_list* group = order > 0 ? &ws.all : nullptr;
        bool unplaced = group == nullptr;
        if (st == core_status::ok && group) {
            group_membership mem(*group, ws.idx_all, ws.found);
            st = passes(ops, ngen, capacity, group, res.capacity_hit, unplaced, mem, ws);
        }
        if (st == core_status::ok && unplaced) {
            // The list itself indexed: without the group, or with a given operator stored otherwise.
            ops.truncate(ngen);
            list_membership mem(ws.idx_ops);
            st = passes(ops, ngen, capacity, group, res.capacity_hit, unplaced, mem, ws);
        }
        if (st != core_status::rescale) {
            res.status = st;
            return res;
        }
        // Inexact division by the linear denominator: refine both scales and start again.
        given.reset_like(ops);
        given.reserve(ngen);
        for (int k = 0; k < ngen; ++k) given.push_copy(ops, k);
        const std::int64_t f = given.dl;
        if (given.rescale(f, f) != core_status::ok) {
            res.status = core_status::overflow;
            return res;
        }
        ops.reset_like(given);
        ops.reserve(ngen);
        for (int k = 0; k < ngen; ++k) ops.push_copy(given, k);
    }
    res.status = core_status::overflow;
    return res;
}

// ---------------------------------------------------------------- canonical order

void stable_sort_ops(op_list& ops, int n, bool by_time, std::vector<int>* perm) {
    n = std::max(0, std::min(n, ops.count));
    const std::vector<std::int32_t>& key = by_time ? ops.tinv : ops.det;
    bool sorted = true;
    for (int k = 1; k < n && sorted; ++k) sorted = key[k - 1] >= key[k];
    if (sorted) {
        if (perm) {
            perm->resize(static_cast<std::size_t>(n));
            std::iota(perm->begin(), perm->end(), 0);
        }
        return;
    }
    thread_local std::vector<int> order;
    order.resize(static_cast<std::size_t>(n));
    // The keys are signs or determinant codes: a few distinct values, placed bucket by bucket in
    // descending order, each bucket in list order (a stable sort without a merge buffer).
    int distinct[4];
    int nd = 0;
    bool few = true;
    for (int k = 0; k < n && few; ++k) {
        if (std::find(distinct, distinct + nd, key[k]) != distinct + nd) continue;
        few = nd < 4;
        if (few) distinct[nd++] = key[k];
    }
    if (few) {
        for (int a = 1; a < nd; ++a)  // descending, by insertion
            for (int b = a; b > 0 && distinct[b - 1] < distinct[b]; --b) std::swap(distinct[b - 1], distinct[b]);
        int p = 0;
        for (int q = 0; q < nd; ++q)
            for (int k = 0; k < n; ++k)
                if (key[k] == distinct[q]) order[static_cast<std::size_t>(p++)] = k;
    } else {
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(), [&key](int a, int b) { return key[a] > key[b]; });
    }
    if (perm) *perm = order;
    thread_local std::vector<std::int32_t> buf32;
    thread_local std::vector<std::int64_t> buf64;
    auto permute = [n](auto& v, auto& buf, std::size_t width) {
        buf.assign(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(n * width));
        // Element by element for the usual widths: the blocks are a few terms long.
        if (width == 1) {
            for (int k = 0; k < n; ++k) v[static_cast<std::size_t>(k)] = buf[static_cast<std::size_t>(order[k])];
        } else if (width == 3) {
            for (int k = 0; k < n; ++k) {
                const auto* from = buf.data() + static_cast<std::size_t>(order[k]) * 3;
                auto* to = v.data() + static_cast<std::size_t>(k) * 3;
                to[0] = from[0];
                to[1] = from[1];
                to[2] = from[2];
            }
        } else {
            for (int k = 0; k < n; ++k)
                std::copy(buf.begin() + static_cast<std::ptrdiff_t>(order[k] * width),
                          buf.begin() + static_cast<std::ptrdiff_t>((order[k] + 1) * width),
                          v.begin() + static_cast<std::ptrdiff_t>(k * width));
        }
    };
    permute(ops.rid, buf32, 1);
    permute(ops.tr, buf64, static_cast<std::size_t>(ops.m));
    permute(ops.tinv, buf32, 1);
    permute(ops.det, buf32, 1);
    permute(ops.src, buf32, 1);
}

namespace {

// Scratch of the canonical order, kept by each thread from one build to the next.
struct canonical_workspace {
    std::vector<char> mark;
    std::vector<int> centring_ops, hits;
    op_index idx;
    op_list tmp, reduced, left_factors, out;
    op_scratch s;
};

canonical_workspace& canonical_scratch() {
    thread_local canonical_workspace ws;
    return ws;
}

// Attempts the canonical order once with the present scales.
core_status canonical_once(op_list& ops, int n, bool closed, reorder_result& res) {
    const int m = ops.m;
    canonical_workspace& ws = canonical_scratch();
    op_scratch& s = ws.s;
    s.size_for(m);
    const int id_plus = scaled_identity_id(ops, 1);
    const int id_minus = scaled_identity_id(ops, -1);
    auto is_identity_block = [&](const op_list& l, int k) { return l.rid[k] == id_plus; };
    auto is_minus_identity_block = [&](const op_list& l, int k) { return l.rid[k] == id_minus; };
    res = reorder_result{};
    res.centre.assign(m, 0);
    res.anti_centre.assign(m, 0);

    // Determinant order.
    bool any_neg = false;
    for (int k = 0; k < n; ++k)
        if (ops.det[k] < 0) any_neg = true;
    if (any_neg) stable_sort_ops(ops, n, false, nullptr);

    std::vector<char>& mark = ws.mark;
    mark.assign(static_cast<std::size_t>(std::max(n, 0)), 0);
    std::vector<int>& centring_ops = ws.centring_ops;  // positions of the centring operators (no moves below)
    centring_ops.clear();
    int inversion = -1;
    bool grey = false;
    op_index& idx = ws.idx;
    std::vector<int>& hits = ws.hits;

    if (n > 1) {
        // Grey test.
        for (int i = 1; i < n; ++i) {
            if (ops.tinv[i] == -1 && is_identity_block(ops, i) && is_zero_translation(ops, i)) {
                grey = true;
                break;
            }
        }
        if (grey) {
            res.mag_type = 2;
            for (int i = 1; i < n; ++i)
                if (ops.tinv[i] < 0) mark[i] = 1;
        }
        // Classification.
        float least = 1.0e8f;
        for (int k = 1; k < n; ++k) {
            if (mark[k]) continue;
            if (ops.tinv[k] == 1 && is_identity_block(ops, k)) {
                ++res.num_centrings;
                res.centrings.emplace_back(ops.tr_of(k), ops.tr_of(k) + m);
                centring_ops.push_back(k);
                mark[k] = 1;
            } else if (ops.tinv[k] == 1 && is_minus_identity_block(ops, k)) {
                mark[k] = 1;
                const float nk = translation_norm(ops, k);
                if (nk < least) inversion = k;
                least = std::min(least, nk);
            }
        }
        if (inversion >= 0) {
            for (int j = 0; j < m; ++j) res.centre[j] = ops.tr_of(inversion)[j];  // over 2*dt
            res.centred = (translation_norm(ops, inversion) < 0.001f) ? 2 : 0;
        }
        // Partners.
        if (n >= 3) {
            // A short list is searched directly; a longer one through an index.
            const bool scan = n <= 16;
            if (!scan) idx.build(ops, n);
            auto mark_later = [&](int k) {
                if (scan) {
                    for (int h = k + 1; h < n; ++h)
                        if (!mark[h] && same_key(m, ops.rid[h], ops.tr_of(h), ops.tinv[h], s.rid, s.tr.data(), s.tinv))
                            mark[h] = 1;
                    return;
                }
                idx.find_all(ops, s.rid, s.tr.data(), s.tinv, hits);
                for (int h : hits)
                    if (h > k && !mark[h]) mark[h] = 1;
            };
            op_list& tmp = ws.tmp;
            tmp.reset_like(ops);
            for (int k = 1; k < n - 1; ++k) {
                if (mark[k]) continue;
                if (!centring_ops.empty() && inversion >= 0) {
                    for (int L : centring_ops) {
                        core_status st = multiply(ops, inversion, ops, k, s);  // P1
                        if (st != core_status::ok) return st;
                        mark_later(k);
                        st = multiply(ops, L, ops, k, s);  // P2
                        if (st != core_status::ok) return st;
                        tmp.reset_like(ops);
                        tmp.push_rid(s.rid, s.tr.data(), s.tinv, s.det, -1);
                        mark_later(k);
                        st = multiply(ops, inversion, tmp, 0, s);  // P3
                        if (st != core_status::ok) return st;
                        mark_later(k);
                    }
                } else {
                    for (int L : centring_ops) {
                        core_status st = multiply(ops, L, ops, k, s);
                        if (st != core_status::ok) return st;
                        mark_later(k);
                    }
                    if (inversion >= 0) {
                        core_status st = multiply(ops, inversion, ops, k, s);
                        if (st != core_status::ok) return st;
                        mark_later(k);
                    }
                }
            }
        }
        // Anti-translations.
        for (int k = 1; k < n; ++k) {
            if (!grey && ops.tinv[k] == -1 && is_identity_block(ops, k)) {
                ++res.num_anti_translations;
                res.anti_translations.emplace_back(ops.tr_of(k), ops.tr_of(k) + m);
            }
        }
    }
    // Magnetic type. A group with anti-translations has the half without time inversion, itself a
    // group, in the order of a group without them, followed by its product with one
    // anti-translation; a list that does not split so keeps the time order.
    const bool anti = res.num_anti_translations > 0;
    if (anti) {
        res.mag_type = 4;
    } else if (res.mag_type != 2) {
        for (int k = 0; k < n; ++k)
            if (ops.tinv[k] < 0) {
                res.mag_type = 3;
                break;
            }
    }
    // Reduced set (with anti-translations, of the half without time inversion).
    op_list& reduced = ws.reduced;
    reduced.reset_like(ops);
    reduced.reserve(n);
    int half = 0;  // operators without time inversion
    for (int k = 0; k < n; ++k) {
        if (anti && ops.tinv[k] != 1) continue;
        ++half;
        if (!mark[k]) reduced.push_copy(ops, k);
    }
    const int N = reduced.count;
    res.numops = N;
    // Keep a copy of the chosen inversion, the centring operators and the anti-translation
    // before the list is rewritten.
    op_list& left_factors = ws.left_factors;
    left_factors.reset_like(ops);
    int inv_pos = -1;
    if (inversion >= 0) {
        left_factors.push_copy(ops, inversion);
        inv_pos = 0;
    }
    const int first_centring = left_factors.count;
    for (int L : centring_ops) left_factors.push_copy(ops, L);

    const int cent_factor = (res.centred == 1) ? 1 : 2;
    long long expected = static_cast<long long>(res.num_centrings + 1) * N * cent_factor;
    if (res.mag_type == 2) expected *= 2;
    res.expected = static_cast<int>(std::min<long long>(expected, 2147483647LL));

    // The time order of a list with anti-translations that does not split into the two halves.
    auto time_order = [&]() {
        stable_sort_ops(ops, n, true, nullptr);
        res.numops = n;
        for (int k = 1; k < n; ++k) {
            if (is_identity_block(ops, k) || is_minus_identity_block(ops, k)) {
                res.numops = k;  // position (1-based k+1) minus 1
                break;
            }
        }
        res.expected = 0;
        return core_status::ok;
    };
    int anti_pos = -1;
    if (anti) {
        if (2LL * half != n || expected != half) return time_order();
        // The anti-translation of least norm; among equal norms the one named first in the
        // order of the lattice letters a, b, c, A, B, C, I (so that C_a lists (1/2,0,0) before
        // (0,1/2,0), as its symbol names it), else the larger translation: a choice that depends
        // on the group only.
        auto letter_rank = [&](const std::int64_t* t) {
            if (m != 3 || ops.dt % 2 != 0) return 7;
            int bits = 0;
            for (int j = 0; j < 3; ++j) {
                if (t[j] == 0) continue;
                if (t[j] != ops.dt / 2) return 7;
                bits |= 1 << j;
            }
            static constexpr int rank_of_bits[8] = {7, 0, 1, 5, 2, 4, 3, 6};  // -, a, b, C, c, B, A, I
            return rank_of_bits[bits];
        };
        i128 least = -1;
        for (int k = 1; k < n; ++k) {
            if (ops.tinv[k] != -1 || !is_identity_block(ops, k)) continue;
            const std::int64_t* t = ops.tr_of(k);
            const i128 norm = translation_abs_sum(ops, k);
            bool better = least < 0 || norm < least;
            if (!better && norm == least) {
                const std::int64_t* b = ops.tr_of(anti_pos);
                const int rt = letter_rank(t), rb = letter_rank(b);
                better = rt != rb ? rt < rb : std::lexicographical_compare(b, b + m, t, t + m);
            }
            if (better) {
                least = norm;
                anti_pos = k;
            }
        }
    } else if (expected != n) {
        // The reduced set replaces the head of the list; the rest stays as it was.
        for (int k = 0; k < N; ++k) {
            ops.rid[k] = reduced.rid[k];
            std::copy(reduced.tr_of(k), reduced.tr_of(k) + m, ops.tr_of(k));
            ops.tinv[k] = reduced.tinv[k];
            ops.det[k] = reduced.det[k];
            ops.src[k] = reduced.src[k];
        }
        res.mismatch = true;
        res.anti_centred = 1;
        return core_status::ok;
    }
    const int anti_factor = left_factors.count;
    if (anti_pos >= 0) left_factors.push_copy(ops, anti_pos);

    // Rebuilding.
    op_list& out = ws.out;
    out.reset_like(ops);
    out.reserve(n);
    for (int k = 0; k < N; ++k) out.push_copy(reduced, k);
    if (inv_pos >= 0) {
        for (int k = 0; k < N; ++k) {
            core_status st = multiply(left_factors, inv_pos, out, k, s);
            if (st != core_status::ok) return st;
            out.push_rid(s.rid, s.tr.data(), s.tinv, s.det, -1);
        }
    }
    // One block per centring, L x out(k) for the operators k before the first block; with an
    // anti-translation a (never in a grey group) one more block, a x out(k) for the whole half.
    const int m0 = out.count;
    const int blocks = res.num_centrings + (anti_pos >= 0 ? 1 : 0);
    for (int c = 0; c < blocks; ++c) {
        const int L = c < res.num_centrings ? first_centring + c : anti_factor;
        const int count = c < res.num_centrings ? m0 : half;
        // A pure translation only moves the translation of its product with an operator, which is
        // added directly while the terms are small.
        const bool direct = left_factors.rid[L] == id_plus && left_factors.tbound < small_term_limit &&
                            out.tbound < small_term_limit;
        const std::int64_t* ct = left_factors.tr_of(L);
        for (int k = 0; k < count; ++k) {
            if (direct) {
                const std::int64_t* t = out.tr_of(k);
                for (int j = 0; j < m; ++j) s.tr[j] = floor_mod(ct[j] + t[j], out.dt);
                s.rid = out.rid[k];
                s.tinv = left_factors.tinv[L] * out.tinv[k];
                s.det = det_product(left_factors.det[L], out.det[k]);
            } else {
                core_status st = multiply(left_factors, L, out, k, s);
                if (st != core_status::ok) return st;
            }
            out.push_rid(s.rid, s.tr.data(), s.tinv, s.det, -1);
        }
    }
    if (res.mag_type == 2) {
        const int mm = out.count;
        for (int k = 0; k < mm; ++k) {
            // 1' x op: the same matrix with the time inversion reversed.
            for (int j = 0; j < m; ++j) s.tr[j] = floor_mod(out.tr_of(k)[j], out.dt);
            out.push_rid(out.rid[k], s.tr.data(), -out.tinv[k], out.det[k], -1);
        }
    }
    if (anti_pos >= 0) {
        // The rebuilt list must be the given one rearranged, as it is for a closed list: otherwise
        // the list keeps its time order.
        if (!closed) {
            mark.assign(static_cast<std::size_t>(n), 0);  // the places of the list met
            for (int k = 0; k < n; ++k) {
                int at = -1;
                if (n <= 16) {
                    for (int h = 0; h < n && at < 0; ++h)
                        if (same_key(m, ops.rid[h], ops.tr_of(h), ops.tinv[h], out.rid[k], out.tr_of(k), out.tinv[k]))
                            at = h;
                } else {
                    at = idx.find(ops, out.rid[k], out.tr_of(k), out.tinv[k]);
                }
                if (at < 0 || mark[static_cast<std::size_t>(at)]) return time_order();
                mark[static_cast<std::size_t>(at)] = 1;
            }
        }
        // The anti-translations in the order of the rebuilt list.
        int count = 0;
        for (int k = half; k < n; ++k) count += is_identity_block(out, k) ? 1 : 0;
        if (count != res.num_anti_translations) return time_order();
        int c = 0;
        for (int k = half; k < n; ++k)
            if (is_identity_block(out, k))
                std::copy(out.tr_of(k), out.tr_of(k) + m, res.anti_translations[static_cast<std::size_t>(c++)].begin());
    }
    std::swap(ops, out);  // the former list's storage stays with the scratch
    // Time-reversed inversion (not looked for in a group with anti-translations).
    for (int k = 0; k < n && !anti; ++k) {
        if (ops.tinv[k] == -1 && is_minus_identity_block(ops, k)) {
            for (int j = 0; j < m; ++j) res.anti_centre[j] = ops.tr_of(k)[j];
            res.anti_centred = (translation_norm(ops, k) < 0.001f) ? 2 : 0;
            break;
        }
    }
    return core_status::ok;
}

}  // namespace

reorder_result canonical_order(op_list& ops, int n, list_closure closure) {
    const bool closed = closure == list_closure::closed;
    reorder_result res;
    n = std::min(n, ops.count);
    if (ops.dl == 1) {
        // Every division by the linear denominator is exact: no change of scale.
        res.status = canonical_once(ops, n, closed, res);
        return res;
    }
    op_list given = ops;
    for (int attempt = 0; attempt < 12; ++attempt) {
        core_status st = canonical_once(ops, n, closed, res);
        res.status = st;
        if (st != core_status::rescale) return res;
        const std::int64_t f = given.dl;
        if (given.rescale(f, f) != core_status::ok) {
            res.status = core_status::overflow;
            return res;
        }
        ops = given;
    }
    res.status = core_status::overflow;
    return res;
}

}  // namespace zyml::detail
