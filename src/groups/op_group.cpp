// Group arithmetic over operator indices on the exact integer form.
#include "op_group.hpp"

#include <zymbrel/groups/generators.hpp>
#include <zymbrel/groups/symbols.hpp>

#include "group_build.hpp"
#include "group_text.hpp"
#include "op_bridge.hpp"

namespace zyml::detail {

// ---------------------------------------------------------------- op_bits

int op_bits::count() const {
    int c = 0;
    for (std::uint64_t w : w_) c += __builtin_popcountll(w);
    return c;
}

// Gives the lowest set bit above i, or -1 when none is left, so a full scan starts with next(-1)
// and feeds each result back in. i must not be below -1, because k would then turn into a huge
// word index.
int op_bits::next(int i) const {
    int k = i + 1;
    if (k >= n_) return -1;
    std::size_t wi = static_cast<std::size_t>(k) >> 6;
    // Masks off the bits below k in the first word only; later words are taken whole. For i = 69,
    // k is 70, the word is 1 and the shift is 6, so bits 64 to 69 drop out.
    std::uint64_t w = w_[wi] & (~std::uint64_t{0} << (k & 63));
    for (;;) {
        if (w != 0) {
            const int r = static_cast<int>(wi * 64) + __builtin_ctzll(w);
            // A bit at or past n_ in the last word counts as no bit at all.
            return r < n_ ? r : -1;
        }
        if (++wi >= w_.size()) return -1;
        w = w_[wi];
    }
}

// Sets over different operator counts never contain one another, whatever their bits. With equal
// counts, an empty o is contained in every set.
bool op_bits::contains(const op_bits& o) const {
    if (o.n_ != n_) return false;
    for (std::size_t k = 0; k < w_.size(); ++k)
        if ((o.w_[k] & ~w_[k]) != 0) return false;
    return true;
}

// ---------------------------------------------------------------- op_group

bool op_group::assign(const group_type& grp) {
    // A multip larger than the stored list is cut to the operators really present; zero or a
    // negative value makes the assignment fail.
    return assign(grp.op, std::min<int>(grp.multip, static_cast<int>(grp.op.size())));
}

// Everything is cleared before the first check, so a failed call leaves an empty group with n_ at
// 0, on which product, find and inverse return -1. The cached table and inverses must go too,
// since they belong to the previous operators.
bool op_group::assign(const std::vector<symm_oper_type>& ops, int n) {
    n_ = 0;
    list_ = op_list{};
    index_.clear();
    given_.clear();
    table_.clear();
    inverse_.clear();
    table_closed_ = false;
    if (n < 1 || n > static_cast<int>(ops.size())) return false;
    op_list raw;
    if (!bridge_ops(ops, n, raw)) return false;
    // A registry of its own (the object may outlive the build and move between threads), and
    // translations reduced into [0, 1).
    list_.reset(raw.m, raw.dl, raw.dt, true);
    list_.reserve(n);
    std::vector<std::int64_t> t(static_cast<std::size_t>(raw.m));
    for (int k = 0; k < n; ++k) {
        for (int r = 0; r < raw.m; ++r) t[static_cast<std::size_t>(r)] = floor_mod(raw.tr_of(k)[r], raw.dt);
        list_.push_raw(raw.lin_of(k), t.data(), raw.tinv[k], raw.det[k], k);
    }
    index_.build(list_, n);
    scratch_.size_for(list_.m);
    // The rational operators are kept beside the integer form because to_symm_oper and make_group
    // hand them out as given, with their translations not reduced.
    given_.assign(ops.begin(), ops.begin() + n);
    n_ = n;
    return true;
}

// The return value and k say different things. True with k at -1 means the product was formed but
// is not in the list; false means it could not be formed exactly within the allowed attempts.
bool op_group::direct_product(int i, int j, int& k) {
    k = -1;
    for (int attempt = 0; attempt < 12; ++attempt) {
        const core_status st = multiply(list_, i, list_, j, scratch_);
        if (st == core_status::ok) {
            k = index_.find(list_, scratch_.rid, scratch_.tr.data(), scratch_.tinv);
            return true;
        }
        // A division by the linear denominator that is not exact: finer scales, and again.
        if (st != core_status::rescale || list_.rescale(list_.dl, list_.dl) != core_status::ok) return false;
        // The index was built from the integers on the previous scales, so it has to be rebuilt
        // before the next look-up.
        index_.build(list_, n_);
    }
    return false;
}

// Reads the table once it exists and otherwise forms the single product without building one. The
// answer -1 covers an index out of range, a product outside the list and one that could not be
// formed.
int op_group::product(int i, int j) {
    if (i < 0 || j < 0 || i >= n_ || j >= n_) return -1;
    if (!table_.empty()) return table_[static_cast<std::size_t>(i) * n_ + j];
    int k = -1;
    direct_product(i, j, k);
    return k;
}

// Compares the reduced integer keys, not the operators as given, so two different indices are
// equal when their translations differ by whole lattice steps.
bool op_group::equal(int i, int j) const {
    if (i < 0 || j < 0 || i >= n_ || j >= n_) return false;
    return same_key(list_.m, list_.rid[i], list_.tr_of(i), list_.tinv[i], list_.rid[j], list_.tr_of(j),
                    list_.tinv[j]);
}

// Brings op onto the integer scales of the list and looks it up there. With dt = 4 a translation
// of 1/2 becomes 2 and -1/4 becomes -1, then 3 after reduction; 1/3 leaves a remainder (4 % 3), so
// the operator cannot be in the list and the answer is -1.
int op_group::find(const symm_oper_type& op) const {
    const int m = list_.m;
    if (n_ < 1 || op.mat.rows() != m + 1 || op.mat.cols() != m + 1) return -1;
    std::vector<std::int64_t> l(static_cast<std::size_t>(m) * m), t(static_cast<std::size_t>(m));
    using i128 = __int128;
    for (int r = 0; r < m; ++r)
        for (int c = 0; c <= m; ++c) {
            const rational& q = op.mat(r + 1, c + 1);
            if (q.denominator == 0) return -1;
            const std::int64_t scale = c < m ? list_.dl : list_.dt;
            // Numerator times scale can exceed 64 bits, so the product is formed in 128 bits and
            // narrowed only after the range check below.
            const i128 v = static_cast<i128>(q.numerator) * scale;
            if (v % q.denominator != 0) return -1;  // not on the scale of the list: not one of its operators
            const i128 x = v / q.denominator;
            if (x > (i128{1} << 62) || x < -(i128{1} << 62)) return -1;
            if (c < m)
                l[static_cast<std::size_t>(r) * m + c] = static_cast<std::int64_t>(x);
            else
                t[static_cast<std::size_t>(r)] = floor_mod(static_cast<std::int64_t>(x), list_.dt);
        }
    // The index is keyed on the registry id of the linear part, so the matrix is exchanged for its
    // id before the search.
    const int r = list_.rots->find_or_add(l.data());
    return index_.find(list_, r, t.data(), op.time_inv);
}

// Fills table_ so that entry i * n + j is the index of operator i times operator j, or -1, and
// sets table_closed_. The inverses are dropped because they are read off this table.
void op_group::build_table() {
    const int n = n_;
    table_.assign(static_cast<std::size_t>(n) * n, -1);
    table_closed_ = false;
    inverse_.clear();
    if (n < 1) return;
    // The identity, and no operator twice: then the table follows from the products by a few
    // generators (op(y) = op(parent(y)) x generator, so row a at y is the row at parent(y) times
    // that generator), at n products per generator instead of n^2.
    symm_oper_type e;
    allocate_op(order(), e);
    const int id = find(e);
    // (Only for integral linear parts: with others, products of translations modulo 1 depend on
    // the representatives, and the table takes the products one by one.)
    bool by_generators = id >= 0 && index_.distinct() == n && list_.dl == 1;
    std::vector<int> order_found, parent(static_cast<std::size_t>(n), -1), via(static_cast<std::size_t>(n), -1);
    std::vector<int> gens;
    std::vector<std::vector<std::int32_t>> right;  // right[g][x] = x times generator g
    if (by_generators) {
        std::vector<char> in(static_cast<std::size_t>(n), 0);
        // done[g] counts the elements of order_found already multiplied by generator g. A new
        // generator starts at 0 and so also meets the elements found before it, while the older
        // ones resume where they stopped.
        std::vector<std::size_t> done;
        order_found.push_back(id);
        in[static_cast<std::size_t>(id)] = 1;
        // The first index not yet reached becomes the next generator, so a loop that runs to its
        // end has reached all n operators.
        for (int cand = 0; cand < n && by_generators; ++cand) {
            if (in[static_cast<std::size_t>(cand)]) continue;
            gens.push_back(cand);
            right.emplace_back(static_cast<std::size_t>(n), -1);
            done.push_back(0);
            bool moved = true;
            while (moved && by_generators) {
                moved = false;
                for (std::size_t g = 0; g < gens.size() && by_generators; ++g) {
                    while (done[g] < order_found.size()) {
                        const int x = order_found[done[g]++];
                        moved = true;
                        int y = -1;
                        // One product outside the list shows that it is not closed, so the short
                        // way is given up and the plain double loop below fills the table.
                        if (!direct_product(x, gens[g], y) || y < 0) {
                            by_generators = false;
                            break;
                        }
                        right[g][static_cast<std::size_t>(x)] = y;
                        if (!in[static_cast<std::size_t>(y)]) {
                            in[static_cast<std::size_t>(y)] = 1;
                            order_found.push_back(y);
                            // x was already in order_found when y was appended, so a parent always
                            // stands before its children. The row filling below relies on that
                            // order.
                            parent[static_cast<std::size_t>(y)] = x;
                            via[static_cast<std::size_t>(y)] = static_cast<int>(g);
                        }
                    }
                }
            }
        }
    }
    if (by_generators && static_cast<int>(order_found.size()) == n) {
        for (int a = 0; a < n; ++a) {
            std::int32_t* row = table_.data() + static_cast<std::size_t>(a) * n;
            row[id] = a;
            for (std::size_t q = 1; q < order_found.size(); ++q) {
                const int y = order_found[q];
                // Takes a cyclic group of four with identity 0 and generator 1: right[0] is 1, 2,
                // 3, 0. For a = 2 the row starts with row[0] = 2, then row[1] = right[0][2] = 3,
                // row[2] = right[0][3] = 0 and row[3] = right[0][0] = 1.
                row[y] = right[static_cast<std::size_t>(via[static_cast<std::size_t>(y)])]
                              [static_cast<std::size_t>(row[parent[static_cast<std::size_t>(y)]])];
            }
        }
        table_closed_ = true;
        return;
    }
    // Not a group (or a list with repeated operators): every product on its own.
    table_closed_ = true;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            int k = -1;
            direct_product(i, j, k);
            table_[static_cast<std::size_t>(i) * n + j] = k;
            // One missing product clears the flag, but the loop goes on so that the remaining
            // entries can still be used.
            if (k < 0) table_closed_ = false;
        }
}

// Builds the table on first use. The pointer refers to storage that assign empties, so it must not
// be kept across a new assignment.
const std::int32_t* op_group::table() {
    if (table_.empty() && n_ > 0) build_table();
    return table_.data();
}

// The table call comes first because table_closed_ means nothing until the table has been built.
// An empty group is not closed.
bool op_group::closed() {
    table();
    return n_ > 0 && table_closed_;
}

// The first call scans the table for all inverses and caches them. The inverse of a is the first b
// with a times b equal to the identity; it stays -1 when there is no such b or no identity in the
// list.
int op_group::inverse(int i) {
    if (i < 0 || i >= n_) return -1;
    if (inverse_.empty()) {
        const std::int32_t* t = table();
        symm_oper_type e;
        allocate_op(order(), e);
        const int id = find(e);
        inverse_.assign(static_cast<std::size_t>(n_), -1);
        if (id >= 0)
            for (int a = 0; a < n_; ++a)
                for (int b = 0; b < n_; ++b)
                    if (t[static_cast<std::size_t>(a) * n_ + b] == id) {
                        inverse_[static_cast<std::size_t>(a)] = b;
                        break;
                    }
    }
    return inverse_[static_cast<std::size_t>(i)];
}

// Grows the set by multiplying each member with each generator through the table until nothing new
// appears; products outside the list are dropped. In a cyclic group of four with identity 0, the
// generator 2 gives 0 x 2 = 2 and 2 x 2 = 0, so the result is {0, 2}.
op_bits op_group::closure(const op_bits& gens) {
    op_bits h(n_);
    if (n_ < 1) return h;
    const std::int32_t* t = table();
    symm_oper_type e;
    allocate_op(order(), e);
    const int id = find(e);
    std::vector<int> members;
    if (id >= 0) {
        h.set(id);
        members.push_back(id);
    }
    std::vector<int> gl;
    std::vector<std::size_t> done;
    for (int s = gens.next(-1); s >= 0 && s < n_; s = gens.next(s)) {
        // A generator already reached by the earlier ones adds nothing and is skipped.
        if (h.test(s)) continue;
        gl.push_back(s);
        done.push_back(0);
        if (members.empty()) {
            // No identity in the list: the generators themselves start the orbit.
            h.set(s);
            members.push_back(s);
        }
        bool moved = true;
        while (moved) {
            moved = false;
            for (std::size_t g = 0; g < gl.size(); ++g) {
                while (done[g] < members.size()) {
                    const int x = members[done[g]++];
                    moved = true;
                    const int y = t[static_cast<std::size_t>(x) * n_ + gl[g]];
                    if (y >= 0 && !h.test(y)) {
                        h.set(y);
                        members.push_back(y);
                    }
                }
            }
        }
    }
    return h;
}

// An index out of range leaves out untouched.
void op_group::to_symm_oper(int i, symm_oper_type& out) const {
    if (i < 0 || i >= n_) return;
    out = given_[static_cast<std::size_t>(i)];
}

// The identity goes first into mats and tinv but has no entry in texts, so those two hold one
// element more than the text list. Errors are cleared at the start because the trivial case reads
// its result from the error state.
bool op_group::make_group(const op_bits& h, spg_type& out) const {
    clear_error();
    std::vector<std::string> texts;
    std::vector<rational_matrix> mats;
    std::vector<int> tinv;
    symm_oper_type e;
    allocate_op(order(), e);
    const int id = find(e);
    mats.push_back(e.mat);
    tinv.push_back(1);
    for (int i = h.next(-1); i >= 0 && i < n_; i = h.next(i)) {
        // The identity is already at the front of mats; the equal test also drops repeats of it
        // under other indices.
        if (i == id || (id >= 0 && equal(i, id))) continue;
        // An operator met before (equal modulo the lattice) is one generator, as in the check.
        if (index_.find(list_, list_.rid[i], list_.tr_of(i), list_.tinv[i]) != i) continue;
        texts.push_back(string_from_op(given_[static_cast<std::size_t>(i)]));
        mats.push_back(given_[static_cast<std::size_t>(i)].mat);
        tinv.push_back(given_[static_cast<std::size_t>(i)].time_inv);
    }
    if (texts.empty()) {
        // The trivial group, as the constructor gives it for the identity alone.
        texts.push_back(string_from_op(e));
        spaceg_constructor_genv(texts, out);
        return err_zyml.error_code == 0;
    }
    std::string list;
    for (std::size_t k = 0; k < texts.size(); ++k) {
        if (k > 0) list += ';';
        list += texts[k];
    }
    return build_group_record(mats, tinv, list, out);
}

}  // namespace zyml::detail
