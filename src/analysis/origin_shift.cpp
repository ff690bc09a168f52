// The origin shift between two descriptions of a group in one basis, solved in integers.
#include <algorithm>
#include <cstdlib>
#include <numeric>

#include <zymbrel/analysis/identification.hpp>

#include "origin_shift_solver.hpp"

namespace zyml {

namespace analysis_detail {

namespace {

using i128 = __int128;

// Finds the translation that carries one list of symmetry operators onto another with the same
// rotation parts, modulo a lattice. get_origin_shift pairs the operators, writes their translation
// differences as integers over one denominator and drives an origin_shift_solver. Its set must
// succeed first: it moves the rotations into the lattice basis and factors the stacked system with
// smith_form_m3; solve and verify read what it stored. One prepared solver can serve several
// right-hand sides.
bool within(std::int64_t x, std::int64_t bound) { return x <= bound && x >= -bound; }

}  // namespace

bool scaled_block(const rational_matrix& p, imat3& r, std::int64_t& den, std::int64_t bound) {
    den = 1;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            const rational x = rational_simplify(p.at0(i, j));
            if (x.denominator <= 0) return false;
            // Entries 1/2 and 2/3 give den = 6, and the second pass then writes the numerators 3
            // and 4.
            den = std::lcm(den, x.denominator);
            if (!within(den, bound)) return false;
        }
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            const rational x = rational_simplify(p.at0(i, j));
            const i128 v = static_cast<i128>(x.numerator) * (den / x.denominator);
            if (v > bound || v < -bound) return false;
            r.a[i][j] = static_cast<std::int64_t>(v);
        }
    return true;
}

// Euclid's algorithm on rows and columns at once: the smallest entry of the remaining block
// becomes the pivot, and any remainder it leaves supplies a smaller pivot for the next round. Row
// steps are repeated on u and column steps on v, so u * (original a) * v stays equal to the
// current a.
bool smith_form_m3(std::vector<std::int64_t>& a, int m, std::vector<std::int64_t>& u, imat3& v, std::int64_t bound) {
    if (m < 1 || a.size() < static_cast<std::size_t>(3 * m)) return false;
    u.assign(static_cast<std::size_t>(m) * m, 0);
    for (int i = 0; i < m; ++i) u[static_cast<std::size_t>(i * m + i)] = 1;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) v.a[i][j] = i == j ? 1 : 0;
    auto A = [&](int i, int j) -> std::int64_t& { return a[static_cast<std::size_t>(3 * i + j)]; };
    auto U = [&](int i, int j) -> std::int64_t& { return u[static_cast<std::size_t>(m * i + j)]; };
    bool ok = true;
    // row i -= q row t (in a and u)
    auto row_sub = [&](int i, int t, std::int64_t q) {
        for (int j = 0; j < 3; ++j) {
            A(i, j) -= q * A(t, j);
            ok = ok && within(A(i, j), bound);
        }
        for (int j = 0; j < m; ++j) {
            U(i, j) -= q * U(t, j);
            ok = ok && within(U(i, j), bound);
        }
    };
    auto col_sub = [&](int j, int t, std::int64_t q) {
        for (int i = 0; i < m; ++i) {
            A(i, j) -= q * A(i, t);
            ok = ok && within(A(i, j), bound);
        }
        for (int i = 0; i < 3; ++i) {
            v.a[i][j] -= q * v.a[i][t];
            ok = ok && within(v.a[i][j], bound);
        }
    };
    const int steps = std::min(m, 3);
    for (int t = 0; t < steps && ok; ++t) {
        for (;;) {
            int bi = -1, bj = -1;
            std::int64_t best = 0;
            for (int i = t; i < m; ++i)
                for (int j = t; j < 3; ++j) {
                    const std::int64_t x = std::llabs(A(i, j));
                    if (x != 0 && (best == 0 || x < best)) {
                        best = x;
                        bi = i;
                        bj = j;
                    }
                }
            // The remaining diagonal entries are zero too; solve treats them as directions the
            // equations leave free.
            if (bi < 0) return ok;  // the rest is zero
            if (bi != t) {
                for (int j = 0; j < 3; ++j) std::swap(A(t, j), A(bi, j));
                for (int j = 0; j < m; ++j) std::swap(U(t, j), U(bi, j));
            }
            if (bj != t) {
                for (int i = 0; i < m; ++i) std::swap(A(i, t), A(i, bj));
                for (int i = 0; i < 3; ++i) std::swap(v.a[i][t], v.a[i][bj]);
            }
            bool clean = true;
            for (int i = t + 1; i < m && ok; ++i)
                if (A(i, t) != 0) {
                    // Division truncates toward zero, so a remainder is smaller in size than the
                    // pivot (7 under a pivot 3 leaves 1). The pivots therefore shrink and the
                    // rounds end.
                    row_sub(i, t, A(i, t) / A(t, t));
                    if (A(i, t) != 0) clean = false;
                }
            for (int j = t + 1; j < 3 && ok; ++j)
                if (A(t, j) != 0) {
                    col_sub(j, t, A(t, j) / A(t, t));
                    if (A(t, j) != 0) clean = false;
                }
            if (!ok) return false;
            if (!clean) continue;
            // Each diagonal entry divides the rest: otherwise fold the offending row in and go on.
            bool divides = true;
            for (int i = t + 1; i < m && divides; ++i)
                for (int j = t + 1; j < 3 && divides; ++j)
                    if (A(i, j) % A(t, t) != 0) {
                        // The factor -1 adds row i to row t. A(i, t) is already zero, so the pivot
                        // stays while the entry it does not divide enters its row. With pivot 2
                        // and an entry 3, row t becomes 2, 3 and the next round leaves the
                        // remainder 1.
                        row_sub(t, i, -1);
                        divides = false;
                    }
            if (!ok) return false;
            if (divides) break;
        }
        if (A(t, t) < 0) {
            for (int j = 0; j < 3; ++j) A(t, j) = -A(t, j);
            for (int j = 0; j < m; ++j) U(t, j) = -U(t, j);
        }
    }
    return ok;
}

bool origin_shift_solver::set(std::span<const imat3> w, const rational_matrix& p) {
    constexpr std::int64_t entry_bound = std::int64_t{1} << 12;
    // A count of zero marks the solver as unset. The real count is stored last, so after a failed
    // call solve and verify refuse to mix old and new data.
    n_ = 0;
    m_ = 0;
    if (w.empty() || p.rows() < 3 || p.cols() < 3) return false;
    imat3 r;
    std::int64_t rden = 1;
    if (!scaled_block(p, r, rden, entry_bound)) return false;
    std::int64_t det = det3(r);
    if (det == 0) return false;
    // P^-1 = rden adj(R) / det(R).
    imat3 adj = adj3(r);
    std::int64_t sign = det < 0 ? -1 : 1;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) q_.a[i][j] = sign * rden * adj.a[i][j];
    qden_ = sign * det;
    std::int64_t g = qden_;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) g = std::gcd(g, q_.a[i][j]);
    if (g > 1) {
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) q_.a[i][j] /= g;
        qden_ /= g;
    }
    const int n = static_cast<int>(w.size());
    const int m = 3 * n;
    std::vector<std::int64_t> a(static_cast<std::size_t>(3 * m));
    for (int k = 0; k < n; ++k) {
        // S_k = adj(R) W R / det(R) - I.
        const imat3 num = mul3(mul3(adj, w[static_cast<std::size_t>(k)]), r);
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) {
                // The denominator of P cancels against that of its inverse, so only det is left to
                // divide out. A remainder means that W moves some lattice vector off the lattice.
                if (num.a[i][j] % det != 0) return false;
                a[static_cast<std::size_t>(3 * (3 * k + i) + j)] = num.a[i][j] / det - (i == j ? 1 : 0);
            }
    }
    std::vector<std::int64_t> u;
    if (!smith_form_m3(a, m, u, v_)) return false;
    u_.assign(static_cast<std::size_t>(m) * m, 0);
    for (int i = 0; i < m; ++i)
        for (int k = 0; k < n; ++k)
            for (int c = 0; c < 3; ++c) {
                // With q_ folded into U, solve can multiply by the raw numerators in d; the
                // divisor qden_ comes back there as part of e.
                i128 s = 0;
                for (int rr = 0; rr < 3; ++rr)
                    s += static_cast<i128>(u[static_cast<std::size_t>(m * i + 3 * k + rr)]) * q_.a[rr][c];
                if (s > (i128{1} << 50) || s < -(i128{1} << 50)) return false;
                u_[static_cast<std::size_t>(m * i + 3 * k + c)] = static_cast<std::int64_t>(s);
            }
    for (int i = 0; i < 3; ++i) diag_[i] = i < m ? a[static_cast<std::size_t>(3 * i + i)] : 0;
    w_.assign(w.begin(), w.end());
    p_ = rational_matrix(3, 3);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) p_.at0(i, j) = p.at0(i, j);
    n_ = n;
    m_ = m;
    return true;
}

// Solves D y = U b with b = P^-1 d / den, then returns x = P V y. For the inversion, P the unit
// matrix and d = (1, 0, 0) over 2, the diagonal is 2, 2, 2 and U is minus the unit matrix, so acc
// = -1, e = 2 and y[0] = -1/4. The shift (-1/4, 0, 0) gives -2 x = 1/2 as asked.
bool origin_shift_solver::solve(const std::int64_t* d, std::int64_t den, rational_vector& x) const {
    if (n_ < 1 || den <= 0) return false;
    const i128 e = static_cast<i128>(den) * qden_;
    // A component with a zero diagonal entry keeps this 0, one choice among the many that would
    // do.
    rational y[3] = {{0, 1}, {0, 1}, {0, 1}};
    for (int i = 0; i < m_; ++i) {
        // Entries of u_ may reach 2^50 and get_origin_shift admits numerators up to 2^60, so one
        // term can need 110 bits.
        i128 acc = 0;
        const std::int64_t* row = u_.data() + static_cast<std::size_t>(m_) * i;
        for (int j = 0; j < m_; ++j) acc += static_cast<i128>(row[j]) * d[j];
        if (i < 3 && diag_[i] != 0) {
            y[i] = rational_detail::reduce128(acc, e * diag_[i]);
        } else if (acc % e != 0) {
            return false;
        }
    }
    rational pp[3];
    for (int i = 0; i < 3; ++i) {
        pp[i] = rational{0, 1};
        for (int j = 0; j < 3; ++j)
            if (v_.a[i][j] != 0) pp[i] = pp[i] + y[j] * v_.a[i][j];
    }
    x.assign_zero(3);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) x[static_cast<std::size_t>(i)] = x[static_cast<std::size_t>(i)] + p_.at0(i, j) * pp[j];
    return true;
}

bool origin_shift_solver::verify(const std::int64_t* d, std::int64_t den, std::span<const rational> x) const {
    if (n_ < 1 || den <= 0 || x.size() < 3) return false;
    for (int k = 0; k < n_; ++k) {
        const imat3& w = w_[static_cast<std::size_t>(k)];
        rational r[3];
        for (int i = 0; i < 3; ++i) {
            rational s = rational{-d[3 * k + i], den};
            for (int j = 0; j < 3; ++j) {
                const std::int64_t c = w.a[i][j] - (i == j ? 1 : 0);
                if (c != 0) s = s + x[static_cast<std::size_t>(j)] * c;
            }
            r[i] = s;
        }
        for (int i = 0; i < 3; ++i) {
            rational z{0, 1};
            for (int j = 0; j < 3; ++j)
                if (q_.a[i][j] != 0) z = z + r[j] * q_.a[i][j];
            // Up to here z lacks the divisor qden_. The residual is a lattice vector exactly when
            // every coordinate reduces to denominator 1.
            z = rational_simplify(rational_divide(z, rational{qden_, 1}));
            if (z.denominator != 1) return false;
        }
    }
    return true;
}

}  // namespace analysis_detail

// Looks for x with (W - I) x = t_tab - t_gen modulo the lattice of p, over the first n pairs. An
// inversion with translation (1/2, 0, 0) in gen and none in tab asks for -2 x = -1/2, so x = (1/4,
// 0, 0). shift is written only when found becomes true.
void get_origin_shift(int n, std::span<const symm_oper_type> gen, std::span<const symm_oper_type> tab,
                      const rational_matrix& p, rational_vector& shift, bool& found) {
    using namespace analysis_detail;
    found = false;
    if (n < 1 || gen.size() < static_cast<std::size_t>(n) || tab.size() < static_cast<std::size_t>(n)) return;
    std::vector<imat3> w(static_cast<std::size_t>(n));
    std::vector<rational> diff(static_cast<std::size_t>(3 * n));
    std::int64_t den = 1;
    for (int k = 0; k < n; ++k) {
        const rational_matrix& g = gen[static_cast<std::size_t>(k)].mat;
        const rational_matrix& t = tab[static_cast<std::size_t>(k)].mat;
        if (g.rows() < 4 || g.cols() < 4 || t.rows() < 4 || t.cols() < 4) return;
        imat3 wg, wt;
        // Operators are paired by position, so both lists need the same order. Moving the origin
        // changes translations only, hence differing rotation parts end the search.
        if (!int_block(g, wg) || !int_block(t, wt) || !eq3(wg, wt)) return;
        w[static_cast<std::size_t>(k)] = wt;
        for (int i = 0; i < 3; ++i) {
            const rational x = t.at0(i, 3) - g.at0(i, 3);
            if (x.denominator <= 0) return;
            diff[static_cast<std::size_t>(3 * k + i)] = x;
            den = std::lcm(den, x.denominator);
            if (den > (std::int64_t{1} << 40)) return;
        }
    }
    std::vector<std::int64_t> d(static_cast<std::size_t>(3 * n));
    for (int k = 0; k < 3 * n; ++k) {
        const rational x = diff[static_cast<std::size_t>(k)];
        const __int128 v = static_cast<__int128>(x.numerator) * (den / x.denominator);
        if (v > (__int128{1} << 60) || v < -(__int128{1} << 60)) return;
        d[static_cast<std::size_t>(k)] = static_cast<std::int64_t>(v);
    }
    origin_shift_solver solver;
    if (!solver.set(w, p)) return;
    rational_vector x;
    if (!solver.solve(d.data(), den, x) || !solver.verify(d.data(), den, x)) return;
    shift = x;
    found = true;
}

}  // namespace zyml
