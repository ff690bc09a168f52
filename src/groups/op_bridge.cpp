// Conversions between operator records and the fast integer lists.
#include "op_bridge.hpp"

#include "group_text.hpp"

namespace zyml::detail {

namespace {

using i128 = __int128;

// Copies the top m rows of each matrix, linear part and translation, into row-major lists of w = m
// + 1 columns; the 1-based element (r + 1, c + 1) goes to r * w + c, so with m = 3 the translation
// of the second row lands at 1 * 4 + 3 = 7. The bottom row is not read. On false, mats and tinv
// may be partly filled.
bool gather(const std::vector<const symm_oper_type*>& ops, int m, std::vector<std::vector<frac64>>& mats,
            std::vector<int>& tinv) {
    const int w = m + 1;
    mats.assign(ops.size(), std::vector<frac64>(static_cast<std::size_t>(m) * w));
    tinv.assign(ops.size(), 1);
    for (std::size_t k = 0; k < ops.size(); ++k) {
        const rational_matrix& a = ops[k]->mat;
        if (a.rows() != m + 1 || a.cols() != m + 1) return false;
        for (int r = 0; r < m; ++r)
            for (int c = 0; c <= m; ++c) {
                const rational& q = a(r + 1, c + 1);
                // A fraction n/0 has no integer form over a common scale, so one such element
                // refuses the whole list.
                if (q.denominator == 0) return false;
                mats[k][static_cast<std::size_t>(r) * w + c] = frac64{q.numerator, q.denominator};
            }
        tinv[k] = ops[k]->time_inv;
    }
    return true;
}

}  // namespace

// Takes the dimension from the first record; gather then refuses any record of another order. Only
// the first n operators are converted.
bool bridge_ops(const std::vector<symm_oper_type>& ops, int n, op_list& out) {
    if (n < 1 || n > static_cast<int>(ops.size())) return false;
    const int m = ops[0].mat.rows() - 1;
    if (m < 1) return false;
    std::vector<const symm_oper_type*> ptr;
    ptr.reserve(static_cast<std::size_t>(n));
    for (int k = 0; k < n; ++k) ptr.push_back(&ops[static_cast<std::size_t>(k)]);
    std::vector<std::vector<frac64>> mats;
    std::vector<int> tinv;
    if (!gather(ptr, m, mats, tinv)) return false;
    if (make_list(m, mats, tinv, out) != core_status::ok) return false;
    // The determinants kept are those of the records, in place of what make_list stored.
    for (int k = 0; k < n; ++k) out.det[k] = ops[static_cast<std::size_t>(k)].det;
    return true;
}

// Both lists pass through a single make_list call, so that oa and ob share their scales and their
// integers can be compared directly. Operator k of b sits at na + k in the joint list. Every
// failure returns before oa and ob are touched.
bool bridge_pair(const std::vector<symm_oper_type>& a, int na, const std::vector<symm_oper_type>& b, int nb,
                 op_list& oa, op_list& ob) {
    if (na < 1 || nb < 1 || na > static_cast<int>(a.size()) || nb > static_cast<int>(b.size())) return false;
    const int m = a[0].mat.rows() - 1;
    if (m < 1) return false;
    std::vector<const symm_oper_type*> ptr;
    for (int k = 0; k < na; ++k) ptr.push_back(&a[static_cast<std::size_t>(k)]);
    for (int k = 0; k < nb; ++k) ptr.push_back(&b[static_cast<std::size_t>(k)]);
    std::vector<std::vector<frac64>> mats;
    std::vector<int> tinv;
    if (!gather(ptr, m, mats, tinv)) return false;
    op_list all;
    if (make_list(m, mats, tinv, all) != core_status::ok) return false;
    oa.reset_like(all);
    ob.reset_like(all);
    for (int k = 0; k < na; ++k) oa.push_copy(all, k);
    for (int k = 0; k < nb; ++k) ob.push_copy(all, na + k);
    return true;
}

// Tabulates t/dt for t = 0 .. dt - 1, in the inline array when it is large enough and otherwise on
// the heap. A dt outside 1..4096 gets no table.
unit_fractions::unit_fractions(std::int64_t dt) : dt_(dt) {
    if (dt < 1 || dt > 4096) return;
    if (dt > inline_size) table_.resize(static_cast<std::size_t>(dt));
    count_ = dt;
    rational* v = count_ > inline_size ? table_.data() : small_;
    for (std::int64_t t = 0; t < dt; ++t) v[t] = rational_detail::reduce64(t, dt);
}

// A numerator outside the table is reduced on the spot, so callers need not check the range.
rational unit_fractions::of(std::int64_t t) const {
    if (t >= 0 && t < count_) return values()[t];
    return rational_detail::reduce64(t, dt_);
}

// When the operator's src names a non-null original, that matrix is copied whole and the scaled
// integers are not used; otherwise the matrix is rebuilt from them. A fractions table, when given,
// must have been built for l.dt, because its own denominator is the one applied.
void to_symm_oper(const op_list& l, int k, const std::vector<const rational_matrix*>& originals, symm_oper_type& out,
                  const unit_fractions* fractions) {
    const int m = l.m;
    out.time_inv = l.tinv[k];
    out.det = l.det[k];
    const int s = l.src[k];
    if (s >= 0 && s < static_cast<int>(originals.size()) && originals[static_cast<std::size_t>(s)]) {
        out.mat = *originals[static_cast<std::size_t>(s)];
        return;
    }
    if (out.mat.rows() != m + 1 || out.mat.cols() != m + 1) out.mat.assign_uninit(m + 1, m + 1);  // every entry written below
    const std::int64_t* a = l.lin_of(k);
    const std::int64_t* t = l.tr_of(k);
    // Column-major storage: entry (r, c), 0-based, at c * (m + 1) + r.
    rational* e = out.mat.data();
    const int n = m + 1;
    if (l.dl == 1) {
        for (int r = 0; r < m; ++r)
            for (int c = 0; c < m; ++c) e[c * n + r] = make_rational(a[r * m + c], 1);
    } else {
        for (int r = 0; r < m; ++r)
            for (int c = 0; c < m; ++c) e[c * n + r] = rational_detail::reduce64(a[r * m + c], l.dl);
    }
    for (int r = 0; r < m; ++r) e[m * n + r] = fractions ? fractions->of(t[r]) : rational_detail::reduce64(t[r], l.dt);
    for (int c = 0; c < m; ++c) e[c * n + m] = make_rational(0, 1);
    e[m * n + m] = make_rational(1, 1);
}

// Gives 1-based positions: inv[i] = j + 1 when ops(i) x ops(j) equals ops(0), and 0 when none is
// found. ops(0) must be the identity and n at least 1. inv is assigned only on success.
bool inverse_index(const op_list& l, int n, std::vector<int>& inv) {
    op_scratch s;
    s.size_for(l.m);
    // Exact products against the first operator as stored.
    op_list first;
    first.reset_like(l);
    first.push_copy(l, 0);
    op_index idx;
    idx.build(l, n);
    std::vector<int> res(static_cast<std::size_t>(n), 0);
    res[0] = 1;
    std::vector<int> hits;
    op_list pw;
    pw.reset_like(l);
    // One translation outside [0, dt) among the first n operators turns the power walk off, and
    // every operator then takes the plain search.
    bool in_cell = true;
    for (std::size_t q = 0; q < static_cast<std::size_t>(n) * l.m; ++q)
        if (l.tr[q] < 0 || l.tr[q] >= l.dt) in_cell = false;
    for (int i = 1; i < n; ++i) {
        // Candidate: the power g^(k-1) of g = ops(i), whose product with g is the identity.
        bool done = false;
        pw.reset_like(l);
        pw.push_copy(l, i);
        // For g of order 4 the products tested are g^2, g^3 and g^4; the last matches ops(0) while
        // pw(0) holds g^3, the inverse. The walk gives up after 64 steps.
        for (int step = 0; in_cell && step < 64 && !done; ++step) {
            // pw(0) holds g^(step+1); test g x pw(0) against ops(0).
            if (multiply(l, i, pw, 0, s) != core_status::ok) return false;
            if (same_key(l.m, s.rid, s.tr.data(), s.tinv, first.rid[0], first.tr_of(0), first.tinv[0])) {
                idx.find_all(l, pw.rid[0], pw.tr_of(0), pw.tinv[0], hits);
                for (int h : hits)
                    if (h >= 1) {
                        res[static_cast<std::size_t>(i)] = h + 1;
                        break;
                    }
                done = res[static_cast<std::size_t>(i)] != 0;
                break;
            }
            // The list is emptied first so that the new power becomes pw(0) again, the entry that
            // the next step multiplies.
            pw.reset_like(l);
            pw.push_rid(s.rid, s.tr.data(), s.tinv, s.det, -1);
        }
        if (done) continue;
        // Plain search in list order.
        for (int j = 1; j < n; ++j) {
            if (multiply(l, i, l, j, s) != core_status::ok) return false;
            if (same_key(l.m, s.rid, s.tr.data(), s.tinv, first.rid[0], first.tr_of(0), first.tinv[0])) {
                res[static_cast<std::size_t>(i)] = j + 1;
                break;
            }
        }
    }
    inv = res;
    return true;
}

// Entry (i + 1, j + 1) receives the 1-based position of ops(i) x ops(j). Row 1 and column 1 keep
// what the caller put there, and the table must already hold n x n entries. The work is done on a
// copy, so a failed product leaves the table as it was.
bool product_table(const op_list& l, int n, array2<int>& table) {
    op_scratch s;
    s.size_for(l.m);
    op_index idx;
    idx.build(l, n);
    array2<int> t = table;
    for (int i = 1; i < n; ++i)
        for (int j = 1; j < n; ++j) {
            if (multiply(l, i, l, j, s) != core_status::ok) return false;
            int k = idx.find(l, s.rid, s.tr.data(), s.tinv);
            t(i + 1, j + 1) = k + 1;
        }
    table = t;
    return true;
}

// Entries are stored as multiples of 1/dl: with dl = 2, a stored 4 is the integer 2, while a
// stored 3 is 3/2 and gives false.
bool integral_linear_parts(const op_list& l, int n) {
    if (l.dl == 1) return true;
    const int mm = l.m * l.m;
    for (int k = 0; k < n; ++k) {
        const std::int64_t* a = l.lin_of(k);
        for (int q = 0; q < mm; ++q)
            if (a[q] % l.dl != 0) return false;
    }
    return true;
}

// Tests all n * n ordered pairs, those with ops(0) included, and stops at the first product that
// is not found.
bool closed_under_products(const op_list& l, int n) {
    op_scratch s;
    s.size_for(l.m);
    op_index idx;
    idx.build(l, n);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            // A product that needs finer scales than the list's is not in the list.
            if (multiply(l, i, l, j, s) != core_status::ok) return false;
            if (idx.find(l, s.rid, s.tr.data(), s.tinv) < 0) return false;
        }
    return true;
}

}  // namespace zyml::detail
