// Internal fast form of an operator list. Every operator of a list shares two
// scale factors, so that its linear part and its translation are integers. The
// distinct linear parts of a build are kept once in a registry with a memo of
// their products; an operator is then its linear-part id, its translation and
// its time inversion, and a hash of these finds it in constant time.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace zyml::detail {

// a modulo n in [0, n) (n > 0).
inline std::int64_t floor_mod(std::int64_t a, std::int64_t n) {
    const std::int64_t r = a % n;
    return r < 0 ? r + n : r;
}

// Outcome of an exact step on the scaled integers.
enum class core_status { ok, rescale, overflow };

// A matrix entry as an exact fraction (terms as stored by the caller).
struct frac64 {
    std::int64_t n = 0;
    std::int64_t d = 1;
};

// Distinct linear parts (m x m, scaled by dl) of one build, with a product memo.
class rot_registry {
public:
    rot_registry(int m, std::int64_t dl) : m_(m), dl_(dl) {}
    int m() const { return m_; }
    std::int64_t dl() const { return dl_; }
    int count() const { return static_cast<int>(hashes_.size()); }
    const std::int64_t* mat(int r) const { return mats_.data() + static_cast<std::size_t>(r) * m_ * m_; }
    std::int64_t bound() const { return bound_; }
    // Id of the linear part, registered when new.
    int find_or_add(const std::int64_t* l);
    // Id of the product r1 x r2 (memoised while the registry is small).
    // Memo row of r (entries -1 while unknown), or null when r is beyond the memo.
    const std::int32_t* memo_row(int r) const {
        return r < memo_cap_ ? memo_.data() + static_cast<std::size_t>(r) * memo_cap_ : nullptr;
    }
    int memo_cap() const { return memo_cap_; }
    core_status product(int r1, int r2, int& out) {
        if (r1 < memo_cap_ && r2 < memo_cap_) {
            const int v = memo_[static_cast<std::size_t>(r1) * memo_cap_ + r2];
            if (v >= 0) {
                out = v;
                return core_status::ok;
            }
        }
        return compute_product(r1, r2, out);
    }

private:
    int m_;
    std::int64_t dl_;
    std::int64_t bound_ = 0;
    std::vector<std::int64_t> mats_;
    std::vector<std::uint64_t> hashes_;
    std::vector<std::int32_t> slots_;
    std::vector<std::int32_t> memo_;  // memo_cap_ x memo_cap_, -1 unknown
    int memo_cap_ = 0;
    std::vector<std::int64_t> work_;
    // Linear parts of order up to 4 with entries in [-8, 7] are also kept packed
    // in one word, four bits an entry: their look-up compares single words.
    std::vector<std::uint64_t> packed_;
    static bool pack(int m, const std::int64_t* l, std::uint64_t& key);
    int find(const std::int64_t* l, std::uint64_t h, bool packed, std::uint64_t key) const;
    core_status compute_product(int r1, int r2, int& out);
    void grow_slots();
};

class op_list {
public:
    int m = 0;                 // space dimension (order of the augmented matrices minus 1)
    std::int64_t dl = 1;       // common denominator of the linear parts
    std::int64_t dt = 1;       // common denominator of the translations
    int count = 0;
    std::shared_ptr<rot_registry> rots;
    std::vector<std::int32_t> rid;   // linear part of each operator
    std::vector<std::int64_t> tr;    // count blocks of m
    std::vector<std::int32_t> tinv;  // time inversion
    std::vector<std::int32_t> det;   // determinant code of the 3x3 block
    std::vector<std::int32_t> src;   // index of the matrix as given by the caller, -1 when computed
    std::int64_t tbound = 0;         // largest magnitude of a stored translation

    // An empty list with a registry of linear parts: the one this thread keeps from build to
    // build for integral three-dimensional parts, a fresh one otherwise or when own_registry
    // is set (for a list that may outlive the build or move to another thread).
    void reset(int m_, std::int64_t dl_, std::int64_t dt_, bool own_registry = false);
    // An empty list sharing the scales and registry of another list.
    void reset_like(const op_list& o);
    void reserve(int n);
    void push_copy(const op_list& from, int k);
    // Keeps the first n operators.
    void truncate(int n);
    void push_raw(const std::int64_t* l, const std::int64_t* t, int ti, int det_code, int source);
    void push_rid(int r, const std::int64_t* t, int ti, int det_code, int source) {
        rid.push_back(r);
        if (m == 3) {
            for (int k = 0; k < 3; ++k) {
                tr.push_back(t[k]);
                tbound = std::max(tbound, t[k] < 0 ? -t[k] : t[k]);
            }
        } else {
            tr.insert(tr.end(), t, t + m);
            for (int k = 0; k < m; ++k) tbound = std::max(tbound, t[k] < 0 ? -t[k] : t[k]);
        }
        tinv.push_back(ti);
        det.push_back(det_code);
        src.push_back(source);
        ++count;
    }
    const std::int64_t* lin_of(int k) const { return rots->mat(rid[k]); }
    const std::int64_t* tr_of(int k) const { return tr.data() + static_cast<std::size_t>(k) * m; }
    std::int64_t* tr_of(int k) { return tr.data() + static_cast<std::size_t>(k) * m; }
    // Multiplies the linear denominator by fl and the translation one by ft
    // (a new registry; the list keeps its operators).
    core_status rescale(std::int64_t fl, std::int64_t ft);
};

// Scratch operator for products.
struct op_scratch {
    int rid = 0;
    std::vector<std::int64_t> tr;
    int tinv = 1;
    int det = 1;
    void size_for(int m) { tr.assign(static_cast<std::size_t>(m), 0); }
};

// Exact product a(i) x b(j) (lists sharing one registry); translation brought
// into [0,1) exactly. Returns rescale when a division by the linear denominator
// is not exact, overflow when a term leaves the safe integer range.
core_status multiply_general(const op_list& a, int i, const op_list& b, int j, op_scratch& out);

// Terms below this bound keep every product and sum of the integral three-dimensional
// product within 64 bits.
inline constexpr std::int64_t small_term_limit = std::int64_t{1} << 26;

// Always inlined: the loops of the closure spend most of their time here.
[[gnu::always_inline]] inline core_status multiply(const op_list& a, int i, const op_list& b, int j, op_scratch& out) {
    rot_registry& reg = *a.rots;
    // The common case: integral three-dimensional parts with small terms, the product of the
    // linear parts already in the memo.
    if (a.m == 3 && a.dl == 1 && reg.bound() < small_term_limit && a.tbound < small_term_limit &&
        b.tbound < small_term_limit && a.dt < small_term_limit) {
        const int ra = a.rid[i], rb = b.rid[j];
        const std::int32_t* row = reg.memo_row(ra);
        const int r = (row && rb < reg.memo_cap()) ? row[rb] : -1;
        if (r >= 0) {
            const std::int64_t* l = reg.mat(ra);
            const std::int64_t* t1 = a.tr_of(i);
            const std::int64_t* t2 = b.tr_of(j);
            const std::int64_t dt = a.dt;
            std::int64_t* to = out.tr.data();
            for (int q = 0; q < 3; ++q) {
                std::int64_t v = l[3 * q] * t2[0] + l[3 * q + 1] * t2[1] + l[3 * q + 2] * t2[2] + t1[q];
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
                to[q] = v;
            }
            out.rid = r;
            out.tinv = a.tinv[i] * b.tinv[j];
            const std::int64_t d = static_cast<std::int64_t>(a.det[i]) * b.det[j];
            out.det = d > 2147483647LL ? 2147483647 : (d < -2147483647LL ? -2147483647 : static_cast<int>(d));
            return core_status::ok;
        }
    }
    return multiply_general(a, i, b, j, out);
}

// Hash index over an operator list; several entries may hold one value.
class op_index {
public:
    void build(const op_list& ops, int n, int expected = 0);
    void clear();
    void insert(const op_list& ops, int k);
    // First inserted index with this value, or -1.
    int find(const op_list& ops, int r, const std::int64_t* t, int ti) const;
    // Every index with this value, in insertion order.
    void find_all(const op_list& ops, int r, const std::int64_t* t, int ti, std::vector<int>& hits) const;
    int distinct() const { return distinct_; }

private:
    struct slot {
        std::uint64_t key = 0;
        std::int32_t head = -1;  // -1 empty, else the first index with this value
        std::int32_t tail = -1;  // the last index with this value
    };
    std::vector<slot> slots_;
    std::vector<std::int32_t> next_;  // chain of equal values, by list index
    int shift_ = 64;
    int distinct_ = 0;
    void grow();
    int lookup(const op_list& ops, std::uint64_t key, int r, const std::int64_t* t, int ti) const;
};

std::uint64_t hash_key(int m, int r, const std::int64_t* t, int ti);
bool same_key(int m, int r1, const std::int64_t* t1, int ti1, int r2, const std::int64_t* t2, int ti2);

// Builds an op_list from exact fractions; each operator as the first m rows of
// its augmented matrix, m x (m+1), row by row. Returns overflow when the common
// denominators do not fit.
core_status make_list(int m, const std::vector<std::vector<frac64>>& mats, const std::vector<int>& tinv,
                      op_list& out);
// The same from count matrices stored one after the other (m x (m+1) entries each).
core_status make_list(int m, const frac64* mats, int count, const int* tinv, op_list& out);

// Determinant code of the leading 3x3 block (nearest integer through single precision).
int det_code(const op_list& ops, int k);

struct closure_result {
    core_status status = core_status::ok;
    bool capacity_hit = false;
};
// Closure by passes (the order of discovery of the pass structure): ops holds
// the identity and the generators (ngen entries); capacity is the largest
// number of operators allowed.
closure_result close_by_passes(op_list& ops, int ngen, int capacity);

// Results of the canonical order.
struct reorder_result {
    core_status status = core_status::ok;
    bool mismatch = false;
    int expected = 0;
    int centred = 1, anti_centred = 1, numops = 0, mag_type = 1;
    int num_centrings = 0, num_anti_translations = 0;
    // Centre positions: numerators over 2*dt.
    std::vector<std::int64_t> centre, anti_centre;
    // Translations of the centrings and anti-translations: numerators over dt.
    std::vector<std::vector<std::int64_t>> centrings, anti_translations;
};
// What the caller of the canonical order knows of its list: nothing, or that it is closed under
// products (a closure's result), which spares the check that a rebuilt list rearranges it.
enum class list_closure : bool { unknown, closed };
// Puts ops(0..n-1) into the canonical order.
reorder_result canonical_order(op_list& ops, int n, list_closure closure = list_closure::unknown);

// Stable sort of ops(0..n-1) into descending time inversion (by_time) or
// determinant; perm receives the former 0-based positions.
void stable_sort_ops(op_list& ops, int n, bool by_time, std::vector<int>* perm);

}  // namespace zyml::detail
