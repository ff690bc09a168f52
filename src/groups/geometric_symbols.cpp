// Geometric symbols of three-dimensional symmetry operations and the compact symmetry codes of
// an operator followed by a lattice translation.
#include <zymbrel/groups/geometric_symbols.hpp>

#include <zymbrel/foundation/foundation.hpp>
#include <zymbrel/groups/symbols.hpp>
#include <zymbrel/rational/rational.hpp>

#include "group_text.hpp"

#include <internal/foundation/fraction_text.hpp>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace zyml {

namespace {

using i128 = __int128;

constexpr float tol = 2.0e-4f;          // coefficients of a real solution set taken as 0 or 1
constexpr std::size_t field_len = 80;   // a coordinate text is cut at this length

// ---- rotation type -----------------------------------------------------------------------------

// Exact determinant and trace: values that only wrap to crystallographic ones must not pass.
i128 det3(const rotation_i3& w) {
    auto e = [&](int i, int j) { return static_cast<std::int64_t>(w[i][j]); };
    return static_cast<i128>(e(0, 0)) * (e(1, 1) * e(2, 2) - e(1, 2) * e(2, 1)) -
           static_cast<i128>(e(0, 1)) * (e(1, 0) * e(2, 2) - e(1, 2) * e(2, 0)) +
           static_cast<i128>(e(0, 2)) * (e(1, 0) * e(2, 1) - e(1, 1) * e(2, 0));
}
std::int64_t trace3(const rotation_i3& w) {
    return static_cast<std::int64_t>(w[0][0]) + w[1][1] + w[2][2];
}

// Whether w and its square stay within 32 bits; larger entries are no crystallographic rotation.
bool fits_integer_work(const rotation_i3& w) {
    constexpr std::int64_t lo = INT32_MIN + 1, hi = INT32_MAX - 1;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            if (w[i][j] < lo || w[i][j] > hi) return false;
            std::int64_t acc = 0;
            for (int k = 0; k < 3; ++k) acc += static_cast<std::int64_t>(w[i][k]) * w[k][j];
            if (acc < lo || acc > hi) return false;
        }
    return true;
}

// ---- coordinate texts of real solution sets ------------------------------------------------------

// A real number of a solution set: an integer or a fraction only when it equals one up to the
// rounding of single-precision work (eight units in its last place), never merely within epss.
std::string real_number(float v) {
    const float rounding = 8.0f * FLT_EPSILON * std::max(1.0f, std::fabs(v));
    return detail::string_fraction_2dig_within(v, std::min(epss, rounding));
}

std::string strip_plus(std::string s) {
    if (!s.empty() && s[0] == '+') s.erase(0, 1);
    return s;
}

void resolv_text(const vector_r3& s, const vector_r3& c, const vector_i3& p, std::string& text) {
    float scale = 1.0f;
    for (int i = 0; i < 3; ++i)
        if (real_number(c[i]).find("1/2") != std::string::npos) scale = 2.0f;

    static constexpr const char* letters[3] = {"x", "y", "z"};
    std::string out;
    for (int i = 0; i < 3; ++i) {
        float cw = scale * c[i];
        std::string piece;
        if (std::fabs(cw) <= tol) {
            piece = strip_plus(real_number(s[i]));
        } else {
            std::string ct = real_number(cw);
            if (std::fabs(std::fabs(cw) - 1.0f) <= tol) {
                if (ct.rfind("+1", 0) == 0) ct.erase(0, 2);
                if (ct.rfind("-1", 0) == 0) ct.erase(1, 1);
            } else {
                ct = strip_plus(ct);
            }
            piece = ct;
            if (p[i] >= 1 && p[i] <= 3) piece += letters[p[i] - 1];
            if (s[i] != 0.0f) piece += real_number(s[i]);
        }
        out += piece;
        if (i < 2) out += ", ";
    }
    text = pack_string(out);
    if (text.size() > field_len) text.resize(field_len);
}

// ---- exact work ----------------------------------------------------------------------------------
//
// The symbol of an operation (W, t) is worked out in integers: t is brought over a common
// denominator, and every system that locates an element is a x = r / e with integer a and r and
// a positive integer e. Its solution comes out as exact fractions.

// 128-bit integer arithmetic that notes an overflow instead of wrapping; every result after an
// overflow is 0 and ok stays false.
struct checked {
    bool ok = true;
    i128 mul(i128 a, i128 b) noexcept {
        i128 r;
        if (__builtin_mul_overflow(a, b, &r)) return fail();
        return r;
    }
    i128 add(i128 a, i128 b) noexcept {
        i128 r;
        if (__builtin_add_overflow(a, b, &r)) return fail();
        return r;
    }
    i128 sub(i128 a, i128 b) noexcept {
        i128 r;
        if (__builtin_sub_overflow(a, b, &r)) return fail();
        return r;
    }
    // n/d in lowest terms with 64-bit terms (d != 0), through the 64-bit reduction where the
    // terms allow it.
    rational frac(i128 n, i128 d) noexcept {
        constexpr i128 lo = INT64_MIN + 1, hi = INT64_MAX;
        rational q{0, 1};
        const bool fits = n >= lo && n <= hi && d >= lo && d <= hi;
        if (d == 0 || !(fits ? rational_detail::try_reduce64(static_cast<std::int64_t>(n), static_cast<std::int64_t>(d), q)
                             : rational_detail::try_reduce128(n, d, q))) {
            ok = false;
            return rational{0, 1};
        }
        return q;
    }

private:
    i128 fail() noexcept {
        ok = false;
        return 0;
    }
};

using ivec = std::array<i128, 3>;
using imat = std::array<ivec, 3>;  // rows

imat widen(const rotation_i3& w) {
    imat a{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) a[i][j] = w[i][j];
    return a;
}

imat minus_identity(imat a) {
    for (int i = 0; i < 3; ++i) a[i][i] -= 1;
    return a;
}

i128 dot(const ivec& a, const ivec& b, checked& ck) {
    return ck.add(ck.add(ck.mul(a[0], b[0]), ck.mul(a[1], b[1])), ck.mul(a[2], b[2]));
}

ivec apply(const imat& a, const ivec& v, checked& ck) { return {dot(a[0], v, ck), dot(a[1], v, ck), dot(a[2], v, ck)}; }

imat product(const imat& a, const imat& b, checked& ck) {
    imat r{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) r[i][j] = dot(a[i], {b[0][j], b[1][j], b[2][j]}, ck);
    return r;
}

ivec cross(const ivec& a, const ivec& b, checked& ck) {
    return {ck.sub(ck.mul(a[1], b[2]), ck.mul(a[2], b[1])), ck.sub(ck.mul(a[2], b[0]), ck.mul(a[0], b[2])),
            ck.sub(ck.mul(a[0], b[1]), ck.mul(a[1], b[0]))};
}

i128 det(const imat& m, checked& ck) { return dot(m[0], cross(m[1], m[2], ck), ck); }

bool is_zero(const ivec& v) { return v[0] == 0 && v[1] == 0 && v[2] == 0; }

ivec combine(i128 fa, const ivec& a, i128 fb, const ivec& b, checked& ck) {  // fa a + fb b
    ivec r{};
    for (int i = 0; i < 3; ++i) r[i] = ck.add(ck.mul(fa, a[i]), ck.mul(fb, b[i]));
    return r;
}

// The direction of the common solutions of the rows of a (its first two independent rows), turned
// so that its first non-zero coordinate is positive; pair receives the two rows and the third.
// False when no two rows are independent.
bool row_direction(const imat& a, checked& ck, ivec& d, const int** pair) {
    static constexpr int pairs[3][3] = {{0, 1, 2}, {0, 2, 1}, {1, 2, 0}};
    for (const auto& pr : pairs) {
        d = cross(a[pr[0]], a[pr[1]], ck);
        if (is_zero(d)) continue;
        int k = 0;
        while (d[k] == 0) ++k;
        if (d[k] < 0)
            for (i128& x : d) x = ck.sub(0, x);
        if (pair) *pair = pr;
        return true;
    }
    return false;
}

// A system a x = r / e.
struct linear_system {
    imat a;
    ivec r;
    i128 e;
};

// The point of a system of rank 3, by Cramer's rule.
bool solve_point(const linear_system& sys, checked& ck, std::array<rational, 3>& x) {
    const i128 dt = det(sys.a, ck);
    if (dt == 0) return false;
    const i128 den = ck.mul(dt, sys.e);
    for (int i = 0; i < 3; ++i) {
        imat m = sys.a;
        for (int r = 0; r < 3; ++r) m[r][i] = sys.r[r];
        x[i] = ck.frac(det(m, ck), den);
    }
    return ck.ok;
}

// A solution set written as u(i) = s(i) + c(i) u(p(i)): p(i) = 0 fixes u(i) at s(i); a free
// coordinate k has p(k) = k + 1 (1 to 3 for x, y, z), s(k) = 0 and c(k) = 1.
struct param_set {
    std::array<rational, 3> s{}, c{};
    std::array<int, 3> p{};
};

// The line of solutions of a system of rank 2: the first coordinate that varies along it is the
// free parameter, the others are written in terms of it. False when the system is not of rank 2
// or has no solution.
bool solve_line(const linear_system& sys, checked& ck, param_set& out) {
    const imat& a = sys.a;
    ivec d;
    const int* pr = nullptr;
    if (!row_direction(a, ck, d, &pr) || dot(a[pr[2]], d, ck) != 0) return false;
    const int ra = pr[0], rb = pr[1];
    int k = 0;
    while (d[k] == 0) ++k;
    // The point where u(k) = 0, from the two independent rows: num / (det2 e).
    const int i = k == 0 ? 1 : 0, j = k == 2 ? 1 : 2;
    const i128 det2 = ck.sub(ck.mul(a[ra][i], a[rb][j]), ck.mul(a[ra][j], a[rb][i]));
    ivec num{0, 0, 0};
    num[i] = ck.sub(ck.mul(sys.r[ra], a[rb][j]), ck.mul(sys.r[rb], a[ra][j]));
    num[j] = ck.sub(ck.mul(a[ra][i], sys.r[rb]), ck.mul(a[rb][i], sys.r[ra]));
    // Every equation holds there: a num = r det2.
    for (int row = 0; row < 3; ++row)
        if (dot(a[row], num, ck) != ck.mul(sys.r[row], det2)) return false;
    const i128 den = ck.mul(det2, sys.e);
    for (int m = 0; m < 3; ++m) {
        out.s[m] = ck.frac(num[m], den);
        out.c[m] = d[m] == 0 ? rational{0, 1} : ck.frac(d[m], d[k]);
        out.p[m] = d[m] == 0 ? 0 : k + 1;
    }
    return ck.ok;
}

// ---- the symbol's text ---------------------------------------------------------------------------

// The symbol under construction, in place; what goes beyond its room is cut.
class symbol_text {
public:
    void put(std::string_view s) noexcept {
        const std::size_t k = std::min(s.size(), room - n_);
        std::memcpy(c_ + n_, s.data(), k);
        n_ += k;
    }
    void put(char ch) noexcept {
        if (n_ < room) c_[n_++] = ch;
    }
    std::size_t size() const noexcept { return n_; }
    void cut(std::size_t n) noexcept { n_ = std::min(n_, n); }
    std::string str() const { return std::string(c_, n_); }

private:
    static constexpr std::size_t room = 400;
    char c_[room];
    std::size_t n_ = 0;
};

detail::number_text number(rational v) {
    detail::number_text t;
    detail::exact_fraction_2dig(v.numerator, v.denominator, t);
    return t;
}

// A number with its sign ("+1/4", "-0.1230"), or without a leading "+".
void put_number(symbol_text& out, rational v, bool sign) {
    const detail::number_text t = number(v);
    std::string_view s = t.view();
    if (!sign && !s.empty() && s[0] == '+') s.remove_prefix(1);
    out.put(s);
}

void put_point(symbol_text& out, const std::array<rational, 3>& v) {
    const std::size_t start = out.size();
    for (int i = 0; i < 3; ++i) {
        put_number(out, v[i], false);
        if (i < 2) out.put(',');
    }
    out.cut(start + field_len);
}

// The coordinate text of a parametrised set ("x,-x,1/4", "0,0,z", "x,2x-1/4,5/24"). When one of
// the coefficients is written with "1/2", all of them are doubled (x/2 is written as the
// parameter of 2x).
void put_param_set(symbol_text& out, const param_set& ps, checked& ck) {
    const std::size_t start = out.size();
    bool half = false;
    for (const rational& c : ps.c) half = half || number(c).view().find("1/2") != std::string_view::npos;
    for (int i = 0; i < 3; ++i) {
        const rational cw = half ? ck.frac(2 * static_cast<i128>(ps.c[i].numerator), ps.c[i].denominator) : ps.c[i];
        if (cw.numerator == 0) {
            put_number(out, ps.s[i], false);
        } else {
            if (cw.denominator == 1 && cw.numerator == -1)
                out.put('-');
            else if (cw.denominator != 1 || cw.numerator != 1)
                put_number(out, cw, false);
            if (ps.p[i] >= 1 && ps.p[i] <= 3) out.put("xyz"[ps.p[i] - 1]);
            if (ps.s[i].numerator != 0) put_number(out, ps.s[i], true);
        }
        if (i < 2) out.put(',');
    }
    out.cut(start + field_len);
}

// The plane of solutions of a system of rank 1, written from its equation n x = r / e: with one
// non-zero coefficient as a fixed coordinate ("x,y,1/4"); with two, the later coordinate in terms
// of the earlier ("x,2x,z"); with three, the first in terms of the other two ("y-z+5/24,y,z").
// False when the system is not of rank 1 or has no solution.
bool put_plane(symbol_text& out, const linear_system& sys, checked& ck) {
    const imat& a = sys.a;
    int r0 = 0;
    while (r0 < 3 && is_zero(a[r0])) ++r0;
    if (r0 == 3) return false;
    const ivec& n = a[r0];
    int first = 0;
    while (n[first] == 0) ++first;
    for (int r = 0; r < 3; ++r) {
        if (r == r0) continue;
        if (!is_zero(cross(a[r], n, ck))) return false;  // a second independent equation
        // Row r is a multiple of row r0, and so must its right side be.
        if (ck.mul(sys.r[r], n[first]) != ck.mul(sys.r[r0], a[r][first])) return false;
    }
    int nonzero = 0, last = 2;
    for (const i128 x : n) nonzero += x != 0;
    while (n[last] == 0) --last;
    if (nonzero <= 2) {
        param_set ps;
        for (int i = 0; i < 3; ++i) {
            ps.c[i] = rational{1, 1};
            ps.p[i] = i + 1;
        }
        ps.s[last] = ck.frac(sys.r[r0], ck.mul(n[last], sys.e));
        ps.c[last] = nonzero == 1 ? rational{0, 1} : ck.frac(-n[first], n[last]);
        ps.p[last] = nonzero == 1 ? 0 : first + 1;
        if (!ck.ok) return false;
        put_param_set(out, ps, ck);
        return ck.ok;
    }
    const std::size_t start = out.size();
    for (int i = 0; i < 3; ++i) {
        if (i != first) {
            out.put("xyz"[i]);
        } else {
            // The leading "+" of the whole expression is dropped.
            bool lead = true;
            auto put_term = [&](std::string_view s) {
                if (lead && !s.empty() && s[0] == '+') s.remove_prefix(1);
                lead = false;
                out.put(s);
            };
            for (int j = 0; j < 3; ++j) {
                if (j == first) continue;
                const rational q = ck.frac(-n[j], n[first]);
                if (q.denominator == 1 && q.numerator == 1)
                    put_term("+");
                else if (q.denominator == 1 && q.numerator == -1)
                    put_term("-");
                else
                    put_term(number(q).view());
                out.put("xyz"[j]);
            }
            const rational s = ck.frac(sys.r[r0], ck.mul(n[first], sys.e));
            if (s.numerator != 0) put_term(number(s).view());
        }
        if (i < 2) out.put(',');
    }
    out.cut(start + field_len);
    return ck.ok;
}

// Sense of a rotation or screw rotation (improper = false) or of a rotoinversion (improper =
// true) about its axis, in the direction in which the axis's free parameter grows: the sign of
// det(u, v, W v) for the direction u and any v off the axis. A rotoinversion W = -R takes the
// sense of its rotation R, so the sign counts the other way round.
char rotation_sense(const imat& w, bool improper, checked& ck) {
    imat r = w;
    if (improper)
        for (ivec& row : r)
            for (i128& x : row) x = -x;
    ivec u;
    if (!row_direction(minus_identity(r), ck, u, nullptr)) u = {0, 0, 1};
    int m = 0;
    for (int i = 1; i < 3; ++i)
        if ((u[i] < 0 ? -u[i] : u[i]) < (u[m] < 0 ? -u[m] : u[m])) m = i;
    ivec e{0, 0, 0};
    e[m] = 1;
    const ivec v = cross(u, e, ck);
    const i128 d = det(imat{{u, v, apply(w, v, ck)}}, ck);
    if (improper) return d > 0 ? '-' : '+';
    return d > 0 ? '+' : '-';
}

// Glide letter of the glide vector g (not reduced by lattice translations), then the diamond
// test on g brought into (-1/2, 1/2].
char glide_letter(const std::array<rational, 3>& g) {
    auto is = [](rational q, std::int64_t n, std::int64_t d) { return q.numerator == n && q.denominator == d; };
    auto match = [&](const std::array<rational, 3>& v, std::int64_t a, std::int64_t b, std::int64_t c, std::int64_t d) {
        return is(v[0], a, a == 0 ? 1 : d) && is(v[1], b, b == 0 ? 1 : d) && is(v[2], c, c == 0 ? 1 : d);
    };
    char letter = 'g';
    if (match(g, 1, 0, 0, 2))
        letter = 'a';
    else if (match(g, 0, 1, 0, 2))
        letter = 'b';
    else if (match(g, 0, 0, 1, 2))
        letter = 'c';
    else if (match(g, 1, 1, 0, 2) || match(g, 1, 0, 1, 2) || match(g, 0, 1, 1, 2) || match(g, 1, 1, 1, 2) ||
             match(g, -1, 1, 1, 2) || match(g, 1, -1, 1, 2) || match(g, 1, 1, -1, 2))
        letter = 'n';

    std::array<rational, 3> q{};
    for (int i = 0; i < 3; ++i) {
        // g - floor(g), less 1 above 1/2 (the terms are small: g is a reduced fraction).
        const std::int64_t n = g[i].numerator, d = g[i].denominator;
        std::int64_t r = n % d;
        if (r < 0) r += d;
        if (2 * static_cast<i128>(r) > d) r -= d;
        q[i] = rational_simplify(rational{r, d});
    }
    bool diamond = false;
    for (const std::int64_t s : {1, -1})
        diamond = diamond || match(q, 1, s, 0, 4) || match(q, 0, 1, s, 4) || match(q, s, 0, 1, 4) ||
                  match(q, 1, 1, s, 4) || match(q, s, 1, 1, 4) || match(q, 1, s, 1, 4) || match(q, -1, 1, s, 4) ||
                  match(q, s, -1, 1, 4) || match(q, 1, s, -1, 4);
    if (diamond) letter = 'd';
    return letter;
}

void set_location_error(const rotation_i3& w, std::span<const rational, 3> t) {
    const vector_r3 tf{assign_real_rational_cp(t[0]), assign_real_rational_cp(t[1]), assign_real_rational_cp(t[2])};
    set_error(1, "Symmetry_Symbol@SPACEG: the symmetry element of " + string_from_mat_tr_i(w, tf) +
                     " cannot be located");
}

}  // namespace

int axes_rotation(const rotation_i3& w) {
    const i128 d = det3(w);
    const std::int64_t r = trace3(w);
    if (d == 1) {
        switch (r) {
            case 3: return 1;
            case 2: return 6;
            case 1: return 4;
            case 0: return 3;
            case -1: return 2;
            default: return 0;
        }
    }
    if (d == -1) {
        switch (r) {
            case 1: return -2;
            case 0: return -3;
            case -1: return -4;
            case -2: return -6;
            case -3: return -1;
            default: return 0;
        }
    }
    return 0;
}

void get_string_resolv(const vector_r3& s, const vector_r3& c, const vector_i3& p, std::string& text) {
    resolv_text(s, c, p, text);
}

std::string symmetry_symbol(const rotation_i3& w, std::span<const rational, 3> t) {
    clear_error();
    const int n = axes_rotation(w);
    // Entries so large that the integer work would leave 32 bits: no crystallographic rotation.
    if (n == 0 || !fits_integer_work(w)) return {};

    checked ck;
    // The translation as tn / den over the common denominator of its components.
    i128 den = 1;
    for (const rational& q : t) {
        if (q.denominator == 0) {
            set_location_error(w, t);
            return {};
        }
        // den = lcm(den, |d|); den stays within 64 bits or the work is given up.
        const std::uint64_t d = rational_detail::uabs(q.denominator);
        const std::uint64_t g = rational_detail::ugcd(static_cast<std::uint64_t>(den), d);
        den = ck.mul(den / static_cast<i128>(g), static_cast<i128>(d));
        if (den > INT64_MAX) ck.ok = false;
        if (!ck.ok) break;
    }
    ivec tn{};
    for (int i = 0; i < 3 && ck.ok; ++i)  // the sign of the denominator goes with the quotient
        tn[i] = ck.mul(t[i].numerator, static_cast<std::int64_t>(den) / t[i].denominator);
    if (!ck.ok) {
        set_location_error(w, t);
        return {};
    }
    auto point_of = [&](const ivec& v, i128 e) {
        std::array<rational, 3> x{};
        for (int i = 0; i < 3; ++i) x[i] = ck.frac(v[i], e);
        return x;
    };
    auto negated = [&ck](ivec v) {
        for (i128& x : v) x = ck.sub(0, x);
        return v;
    };

    symbol_text out;
    if (n == 1) {
        if (is_zero(tn)) return "1";
        out.put("t (");
        put_point(out, point_of(tn, den));
        out.put(')');
        if (!ck.ok) {
            set_location_error(w, t);
            return {};
        }
        return out.str();
    }
    if (n == -1) {
        out.put("-1 ");
        put_point(out, point_of(tn, ck.mul(2, den)));
        if (!ck.ok) {
            set_location_error(w, t);
            return {};
        }
        return out.str();
    }

    const imat wm = widen(w);
    const imat wi = minus_identity(wm);
    bool located = false;
    std::size_t head = 0;

    if (n == -2) {
        // Twice the glide vector: t + W t.
        const ivec g2 = combine(1, tn, 1, apply(wm, tn, ck), ck);
        if (is_zero(g2)) {
            out.put('m');
            head = out.size();
            out.put(' ');
            located = put_plane(out, {wi, negated(tn), den}, ck);
        } else {
            const std::array<rational, 3> g = point_of(g2, ck.mul(2, den));
            const char letter = glide_letter(g);
            out.put(letter);
            if (letter == 'd' || letter == 'g' || letter == 'n') {
                out.put(" (");
                put_point(out, g);
                out.put(')');
            }
            head = out.size();
            out.put(' ');
            // The plane of (W - I) x = -(t - g).
            located = put_plane(out, {wi, combine(-2, tn, 1, g2, ck), ck.mul(2, den)}, ck);
        }
    } else if (n > 0) {
        // n times the screw vector: the sum of W^k t over the n powers from the identity up.
        ivec sum = tn, v = tn;
        for (int k = 1; k < n; ++k) {
            v = apply(wm, v, ck);
            sum = combine(1, sum, 1, v, ck);
        }
        out.put(static_cast<char>('0' + n));
        if (n != 2) out.put(rotation_sense(wm, false, ck));
        if (!is_zero(sum)) {
            out.put(" (");
            put_point(out, point_of(sum, ck.mul(n, den)));
            out.put(')');
        }
        head = out.size();
        out.put(' ');
        // The axis: (W - I) x = -(t - sum / n).
        param_set axis;
        located = solve_line({wi, combine(-n, tn, 1, sum, ck), ck.mul(n, den)}, ck, axis);
        if (located) put_param_set(out, axis, ck);
    } else {
        // Rotoinversion: the axis, the line of (W^2 - I) x = -(W t + t), and the inversion point,
        // the point of (W - I) x = -t.
        out.put('-');
        out.put(static_cast<char>('0' - n));
        out.put(rotation_sense(wm, true, ck));
        head = out.size();
        out.put(' ');
        param_set axis;
        std::array<rational, 3> centre{};
        const ivec rhs = negated(combine(1, apply(wm, tn, ck), 1, tn, ck));
        located = solve_line({minus_identity(product(wm, wm, ck)), rhs, den}, ck, axis) &&
                  solve_point({wi, negated(tn), den}, ck, centre);
        if (located) {
            put_param_set(out, axis, ck);
            out.put("; ");
            put_point(out, centre);
        }
    }
    if (!ck.ok) {
        // Numbers beyond the exact work: nothing of the symbol can be trusted.
        set_location_error(w, t);
        return {};
    }
    if (!located) {
        out.cut(head);
        set_location_error(w, t);
    }
    return out.str();
}

std::string symmetry_symbol(const rotation_i3& w, const vector_r3& t) {
    clear_error();
    std::array<rational, 3> q{};
    for (int i = 0; i < 3; ++i) q[static_cast<std::size_t>(i)] = assign_rational_real_cp(t[i]);
    // A component that is not finite or beyond 64-bit terms has no fraction: err_zyml tells.
    if (err_zyml.error_code != 0) return {};
    return symmetry_symbol(w, std::span<const rational, 3>(q));
}

void write_symtrans_code(int n, const vector_r3& tr, std::string* short_code, std::string* symm_code,
                         float* num_code) {
    if (n < 1 || n > 196) return;
    long r[3];
    for (int i = 0; i < 3; ++i) r[i] = std::lround(tr[i]);
    const std::string num = std::to_string(n);
    if (r[0] == 0 && r[1] == 0 && r[2] == 0 && n == 1) {
        if (short_code) short_code->assign(1, '.');
        if (num_code) *num_code = 1.555f;
        if (symm_code) symm_code->clear();
        return;
    }
    std::string abc;
    bool coded = true;
    for (long v : r) {
        long digit = v + 5;
        if (digit >= 0 && digit <= 9) {
            abc += static_cast<char>('0' + digit);
        } else {
            abc += '*';
            coded = false;
        }
    }
    const std::string dotted = num + "." + abc;
    if (short_code) *short_code = num + "_" + abc;
    if (symm_code) *symm_code = "_" + dotted;
    if (num_code) {
        if (coded) {
            *num_code = std::strtof(dotted.c_str(), nullptr);
        } else {
            *num_code = 0.0f;
            set_error(1, "Write_SymTrans_Code@SPACEG: a lattice translation outside -5 to 4 cannot be coded: " +
                             dotted);
        }
    }
}

void read_symtrans_code(std::string_view code, int& n, vector_r3& tr) {
    n = 1;
    tr = {0.0f, 0.0f, 0.0f};
    if (detail::is_blank(code)) return;
    std::string field(detail::ltrim(code).substr(0, 20));
    field.resize(detail::rtrim(field).size());
    // "." is the short code of the identity without translation.
    if (field == ".") return;

    auto read_int = [](std::string_view text, long& value) {
        std::int64_t v = 0;
        if (!detail::read_whole_int(detail::trim(text, " \t"), v)) return false;
        value = static_cast<long>(v);
        return true;
    };

    std::size_t under = field.find('_');
    std::size_t dot = field.find('.');
    std::size_t i0 = (under == std::string::npos) ? 0 : under + 1;
    std::size_t j0 = (dot == std::string::npos) ? field.size() : dot;
    long number = 0, k = 0;
    bool ok = j0 >= i0 && read_int(field.substr(i0, j0 - i0), number);
    if (ok && dot != std::string::npos) ok = read_int(field.substr(dot + 1), k);
    if (!ok || number < -2147483647L || number > 2147483647L) {
        set_error(1, "Read_SymTrans_Code@SPACEG: unreadable symmetry code: " + field);
        return;
    }
    n = static_cast<int>(number);
    if (dot != std::string::npos) {
        tr = {static_cast<float>(k / 100 - 5), static_cast<float>((k % 100) / 10 - 5),
              static_cast<float>(k % 10 - 5)};
    }
}

}  // namespace zyml
