// Internal fast form of an operator list: every operator of a list shares two
// scale factors, so that its linear part and its translation are integers.
// Products, comparisons and look-ups then run on plain integers; a hash of the
// scaled matrix and the time inversion finds an operator in constant time.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zyml::detail {

// Outcome of an exact step on the scaled integers.
enum class core_status { ok, rescale, overflow };

// A matrix entry as an exact fraction (terms as stored by the caller).
struct frac64 {
    std::int64_t n = 0;
    std::int64_t d = 1;
};

class op_list {
public:
    int m = 0;                 // space dimension (order of the augmented matrices minus 1)
    std::int64_t dl = 1;       // common denominator of the linear parts
    std::int64_t dt = 1;       // common denominator of the translations
    int count = 0;
    std::int64_t bound = 0;          // largest magnitude of a stored entry
    std::vector<std::int64_t> lin;   // count blocks of m*m, row by row
    std::vector<std::int64_t> tr;    // count blocks of m
    std::vector<std::int32_t> tinv;  // time inversion
    std::vector<std::int32_t> det;   // determinant code of the 3x3 block
    std::vector<std::int32_t> src;   // index of the matrix as given by the caller, -1 when computed

    void reset(int m_, std::int64_t dl_, std::int64_t dt_);
    void reserve(int n);
    // Appends a copy of operator k of another list with the same scales.
    void push_copy(const op_list& from, int k);
    // Appends an operator held in the scratch vectors.
    void push_raw(const std::int64_t* l, const std::int64_t* t, int ti, int dt_code, int source);
    const std::int64_t* lin_of(int k) const { return lin.data() + static_cast<std::size_t>(k) * m * m; }
    const std::int64_t* tr_of(int k) const { return tr.data() + static_cast<std::size_t>(k) * m; }
    std::int64_t* lin_of(int k) { return lin.data() + static_cast<std::size_t>(k) * m * m; }
    std::int64_t* tr_of(int k) { return tr.data() + static_cast<std::size_t>(k) * m; }
    // Multiplies every entry so that the linear denominator becomes dl*fl and the
    // translation denominator dt*ft.
    core_status rescale(std::int64_t fl, std::int64_t ft);
};

// Scratch operator for products.
struct op_scratch {
    std::vector<std::int64_t> lin, tr;
    int tinv = 1;
    int det = 1;
    void size_for(int m) {
        lin.assign(static_cast<std::size_t>(m) * m, 0);
        tr.assign(static_cast<std::size_t>(m), 0);
    }
};

// Exact product a(i) x b(j) (b may be the same list); translation brought into
// [0,1) exactly. Returns rescale when a division by the linear denominator is
// not exact, overflow when a term leaves the safe integer range.
core_status multiply(const op_list& a, int i, const op_list& b, int j, op_scratch& out);

// Hash index over an operator list; several entries may hold one value.
class op_index {
public:
    void build(const op_list& ops, int n);
    void clear();
    void insert(const op_list& ops, int k);
    // First inserted index with this value, or -1.
    int find(const op_list& ops, const std::int64_t* l, const std::int64_t* t, int ti) const;
    // Every index with this value, in insertion order.
    void find_all(const op_list& ops, const std::int64_t* l, const std::int64_t* t, int ti,
                  std::vector<int>& hits) const;
    int distinct() const { return distinct_; }

private:
    std::vector<std::int32_t> slots_;  // -1 empty, else index into ops
    std::vector<std::uint64_t> hashes_;
    std::vector<std::int32_t> next_;   // chain of equal values, by list index
    int used_ = 0;
    int distinct_ = 0;
    void grow(const op_list& ops);
};

std::uint64_t hash_op(int m, const std::int64_t* l, const std::int64_t* t, int ti);
bool same_op(int m, const std::int64_t* l1, const std::int64_t* t1, int ti1,
             const std::int64_t* l2, const std::int64_t* t2, int ti2);

// Builds an op_list from exact fractions; entries of each operator in row order,
// (m+1) x (m+1) augmented matrices given as their first m rows (m x (m+1)).
// Returns overflow when the common denominators do not fit.
core_status make_list(int m, const std::vector<std::vector<frac64>>& mats, const std::vector<int>& tinv,
                      op_list& out);

// Determinant code of the leading 3x3 block (nearest integer through single precision).
int det_code(const op_list& ops, int k);

// Closure by passes (the order of discovery of the pass structure): ops holds
// the identity and the generators (ngen entries); capacity is the largest
// number of operators allowed. Returns the status; on ok, *capacity_hit tells a
// list that reached the capacity.
struct closure_result {
    core_status status = core_status::ok;
    bool capacity_hit = false;
};
closure_result close_by_passes(op_list& ops, int ngen, int capacity);

// Results of the canonical order.
struct reorder_result {
    core_status status = core_status::ok;
    bool mismatch = false;
    int expected = 0;
    int centred = 1, anti_centred = 1, numops = 0, mag_type = 1;
    int num_centrings = 0, num_anti_translations = 0;
    // Centre positions as exact fractions with denominator 2*dt (numerators).
    std::vector<std::int64_t> centre, anti_centre;
    // Translations of the centrings and anti-translations (numerators over dt).
    std::vector<std::vector<std::int64_t>> centrings, anti_translations;
};
// Puts ops(0..n-1) into the canonical order.
reorder_result canonical_order(op_list& ops, int n);

// Stable sort of ops(0..n-1) into descending time inversion (by_time) or
// determinant; perm receives the former 0-based positions.
void stable_sort_ops(op_list& ops, int n, bool by_time, std::vector<int>* perm);

}  // namespace zyml::detail
