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
#include <string>

namespace zyml {

namespace {

constexpr float tol = 2.0e-4f;       // comparisons of coordinates and translations
constexpr float tol_ident = 6.0e-4f; // the identity test
constexpr std::size_t field_len = 80;

using mat3f = std::array<std::array<float, 3>, 3>;

// ---- thin bridges to the foundation ----------------------------------------------------------

// Exact determinant and trace: values that only wrap to crystallographic ones must not pass.
__int128 det3(const rotation_i3& w) {
    using i128 = __int128;
    auto e = [&](int i, int j) { return static_cast<std::int64_t>(w[i][j]); };
    return static_cast<i128>(e(0, 0)) * (e(1, 1) * e(2, 2) - e(1, 2) * e(2, 1)) -
           static_cast<i128>(e(0, 1)) * (e(1, 0) * e(2, 2) - e(1, 2) * e(2, 0)) +
           static_cast<i128>(e(0, 2)) * (e(1, 0) * e(2, 1) - e(1, 1) * e(2, 0));
}
float det3(const mat3f& a) { return deter3_r(a); }
std::int64_t trace3(const rotation_i3& w) {
    return static_cast<std::int64_t>(w[0][0]) + w[1][1] + w[2][2];
}

// Whether the integer work on w stays in 32 bits: w - I, its square and the square minus I, and
// the negation of every entry.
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

// Solves w u = t; returns false when the solver reports a failure.
bool solve3(const rotation_i3& w, const vector_r3& t, vector_r3& s, vector_r3& c, vector_i3& p) {
    err_zyml.error_code = 0;
    resolv_sist_3x3(w, t, s, c, p);
    return err_zyml.error_code == 0;
}

// The numbers of a symbol. The operation is exact, but its element is located in single
// precision, so a number reaches the writer off its exact value by the rounding of that work. It
// is written as an integer or a fraction only when it equals one up to that rounding, not
// whenever one lies within epss: the centre 23/48 of -x+23/24,-y,-z lies 0.0009 from 11/23 and
// is written in fixed point. The rounding grows with the magnitude of the number and with the
// entries of the rotation, which the solvers multiply (about as their square): eight units in
// the last place of a float over that. For the rotations of the table settings (entries up to 1)
// this is 1e-6 near 1, four times the largest error of their symbols, while a value with a
// denominator q lies at least 1/(24 q) from every other fraction with terms up to 24. The
// tolerance is never wider than epss.
class number_writer {
public:
    number_writer() = default;
    explicit number_writer(const rotation_i3& w) {
        float m = 1.0f;
        for (const auto& row : w)
            for (int x : row) m = std::max(m, std::fabs(static_cast<float>(x)));
        growth_ = m * m;
    }
    std::string operator()(float v) const {
        const float rounding = 8.0f * FLT_EPSILON * growth_ * std::max(1.0f, std::fabs(v));
        return detail::string_fraction_2dig_within(v, std::min(epss, rounding));
    }

private:
    float growth_ = 1.0f;
};

// ---- small vector helpers ----------------------------------------------------------------------

vector_r3 mul(const rotation_i3& w, const vector_r3& v) {
    vector_r3 r{};
    for (int i = 0; i < 3; ++i) {
        float acc = 0.0f;
        for (int j = 0; j < 3; ++j) acc += static_cast<float>(w[i][j]) * v[j];
        r[i] = acc;
    }
    return r;
}

rotation_i3 mul(const rotation_i3& a, const rotation_i3& b) {
    rotation_i3 r{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            // The terms may leave 32 bits even where the sum does not (fits_integer_work).
            std::int64_t acc = 0;
            for (int k = 0; k < 3; ++k) acc += static_cast<std::int64_t>(a[i][k]) * b[k][j];
            r[i][j] = static_cast<int>(acc);
        }
    return r;
}

rotation_i3 minus_identity(const rotation_i3& w) {
    rotation_i3 r = w;
    for (int i = 0; i < 3; ++i) r[i][i] -= 1;
    return r;
}

bool all_small(const vector_r3& v, float eps) {
    return std::fabs(v[0]) <= eps && std::fabs(v[1]) <= eps && std::fabs(v[2]) <= eps;
}

bool near(const vector_r3& a, float x, float y, float z) {
    return std::fabs(a[0] - x) <= tol && std::fabs(a[1] - y) <= tol && std::fabs(a[2] - z) <= tol;
}

vector_r3 cross(const vector_r3& a, const vector_r3& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

float norm1(const vector_r3& v) { return std::fabs(v[0]) + std::fabs(v[1]) + std::fabs(v[2]); }

// Point of the solution set for the given values of the free parameters.
vector_r3 evaluate(const vector_r3& s, const vector_r3& c, const vector_i3& p, const vector_r3& u) {
    vector_r3 x{};
    for (int i = 0; i < 3; ++i) {
        if (p[i] >= 1 && p[i] <= 3)
            x[i] = s[i] + c[i] * u[p[i] - 1];
        else
            x[i] = s[i];
    }
    return x;
}

int free_parameters(const vector_i3& p) {
    bool seen[3] = {false, false, false};
    int n = 0;
    for (int v : p)
        if (v >= 1 && v <= 3 && !seen[v - 1]) {
            seen[v - 1] = true;
            ++n;
        }
    return n;
}

// A location is accepted only when the solver succeeded, the set has the dimension that the
// element requires, and its points satisfy the equations.
bool locate(const rotation_i3& a, const vector_r3& rhs, int dimension, vector_r3& s, vector_r3& c,
            vector_i3& p) {
    if (!solve3(a, rhs, s, c, p)) return false;
    if (free_parameters(p) != dimension) return false;
    static constexpr vector_r3 probes[] = {
        {0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, {0.37f, -0.71f, 1.29f}, {-1.13f, 0.53f, -0.29f}};
    for (const vector_r3& u : probes) {
        vector_r3 x = evaluate(s, c, p, u);
        vector_r3 ax = mul(a, x);
        for (int i = 0; i < 3; ++i) {
            float r = std::fabs(ax[i] - rhs[i]);
            if (!(r <= 1.0e-3f)) return false;  // also refuses NaN and infinities
        }
    }
    // The free parameters must really span the set: each one moves the point.
    for (int k = 1; k <= 3; ++k) {
        bool used = false;
        for (int v : p) used = used || v == k;
        if (!used) continue;
        vector_r3 u0{0.0f, 0.0f, 0.0f}, u1{0.0f, 0.0f, 0.0f};
        u1[k - 1] = 1.0f;
        vector_r3 x0 = evaluate(s, c, p, u0), x1 = evaluate(s, c, p, u1);
        if (!(norm1({x1[0] - x0[0], x1[1] - x0[1], x1[2] - x0[2]}) > 1.0e-3f)) return false;
    }
    return true;
}

std::string strip_plus(std::string s) {
    if (!s.empty() && s[0] == '+') s.erase(0, 1);
    return s;
}

void resolv_text(const vector_r3& s, const vector_r3& c, const vector_i3& p, std::string& text,
                 const number_writer& frac) {
    float scale = 1.0f;
    for (int i = 0; i < 3; ++i)
        if (frac(c[i]).find("1/2") != std::string::npos) scale = 2.0f;

    static constexpr const char* letters[3] = {"x", "y", "z"};
    std::string out;
    for (int i = 0; i < 3; ++i) {
        float cw = scale * c[i];
        std::string piece;
        if (std::fabs(cw) <= tol) {
            piece = strip_plus(frac(s[i]));
        } else {
            std::string ct = frac(cw);
            if (std::fabs(std::fabs(cw) - 1.0f) <= tol) {
                if (ct.rfind("+1", 0) == 0) ct.erase(0, 2);
                if (ct.rfind("-1", 0) == 0) ct.erase(1, 1);
            } else {
                ct = strip_plus(ct);
            }
            piece = ct;
            if (p[i] >= 1 && p[i] <= 3) piece += letters[p[i] - 1];
            if (s[i] != 0.0f) piece += frac(s[i]);
        }
        out += piece;
        if (i < 2) out += ", ";
    }
    text = pack_string(out);
    if (text.size() > field_len) text.resize(field_len);
}

std::string point_text(const vector_r3& v, const number_writer& frac) {
    std::string text;
    resolv_text(v, {0.0f, 0.0f, 0.0f}, {0, 0, 0}, text, frac);
    return text;
}

// Direction of the rotation axis of a proper rotation r (the null space of r - I), from the
// cross product of two independent rows.
vector_r3 axis_direction(const rotation_i3& r) {
    rotation_i3 a = minus_identity(r);
    vector_r3 rows[3];
    for (int i = 0; i < 3; ++i)
        rows[i] = {static_cast<float>(a[i][0]), static_cast<float>(a[i][1]),
                   static_cast<float>(a[i][2])};
    for (int i = 0; i < 3; ++i)
        for (int j = i + 1; j < 3; ++j) {
            vector_r3 u = cross(rows[i], rows[j]);
            if (norm1(u) > 0.5f) return u;
        }
    return {0.0f, 0.0f, 1.0f};
}

// A vector perpendicular to u and not zero.
vector_r3 perpendicular(const vector_r3& u) {
    int k = 0;
    for (int i = 1; i < 3; ++i)
        if (std::fabs(u[i]) < std::fabs(u[k])) k = i;
    vector_r3 e{0.0f, 0.0f, 0.0f};
    e[k] = 1.0f;
    return cross(u, e);
}

// Sense of a rotation, screw rotation (improper = false) or rotoinversion (improper = true).
// The axis is the solution set (s, c, p); when it is not known (located = false) the direction
// is taken from the rotation part alone.
char rotation_sense(const rotation_i3& w, const vector_r3& t, const vector_r3& s, const vector_r3& c,
                    const vector_i3& p, bool located, bool improper) {
    vector_r3 p0{0.0f, 0.0f, 0.0f}, p1{1.0f, 1.0f, 1.0f}, p2{}, p3{};
    bool valid = false;
    if (located) {
        for (int i = 0; i < 3; ++i) {
            if (p[i] != 0) {
                int k = p[i] - 1;
                p0[i] = s[i] + c[i] * p0[k];
                p1[i] = s[i] + c[i] * p1[k];
            } else {
                p0[i] = s[i];
                p1[i] = s[i];
            }
        }
        // Test point perpendicular to P1 (as a vector), by its first positive coordinate.
        bool found = true;
        if (p1[0] > 0.0f) {
            p2 = {-(0.7f * p1[1] * p1[1] + 0.5f * p1[2] * p1[2]) / p1[0], 0.7f * p1[1], 0.5f * p1[2]};
        } else if (p1[1] > 0.0f) {
            p2 = {0.5f * p1[0], -(0.5f * p1[0] * p1[0] + 0.7f * p1[2] * p1[2]) / p1[1], 0.7f * p1[2]};
        } else if (p1[2] > 0.0f) {
            p2 = {0.5f * p1[0], 0.7f * p1[1], -(0.5f * p1[0] * p1[0] + 0.7f * p1[1] * p1[1]) / p1[2]};
        } else {
            found = false;
        }
        if (found) {
            static constexpr float push[3] = {0.5f, 1.0f, 1.5f};
            for (int i = 0; i < 3; ++i)
                if (std::fabs(p2[i] - p0[i]) <= tol) p2[i] = p2[i] * p2[i] + push[i];
            // The test point must lie off the axis.
            vector_r3 u{p1[0] - p0[0], p1[1] - p0[1], p1[2] - p0[2]};
            vector_r3 v{p2[0] - p0[0], p2[1] - p0[1], p2[2] - p0[2]};
            valid = norm1(u) > 1.0e-3f && norm1(cross(u, v)) > 1.0e-3f * norm1(u);
        }
    }
    if (!valid) {
        // Any point off the axis gives the same sense: keep the written axis (P0 and its direction
        // P1 - P0) and take a test point displaced perpendicular to it.
        vector_r3 u{p1[0] - p0[0], p1[1] - p0[1], p1[2] - p0[2]};
        if (!located || !(norm1(u) > 1.0e-3f)) {
            rotation_i3 r = w;
            if (improper)
                for (auto& row : r)
                    for (int& x : row) x = -x;
            u = axis_direction(r);
        }
        vector_r3 v = perpendicular(u);
        if (!located) {
            // Without a located axis the sense is that of the linear part about its own axis.
            vector_r3 wv = mul(w, v);
            mat3f m{};
            for (int j = 0; j < 3; ++j) {
                m[0][j] = u[j];
                m[1][j] = v[j];
                m[2][j] = wv[j];
            }
            float d = det3(m);
            if (improper) return d > 0.0f ? '-' : '+';
            return d > 0.0f ? '+' : '-';
        }
        p1 = {p0[0] + u[0], p0[1] + u[1], p0[2] + u[2]};
        p2 = {p0[0] + v[0], p0[1] + v[1], p0[2] + v[2]};
    }
    vector_r3 wp = mul(w, p2);
    for (int i = 0; i < 3; ++i) p3[i] = wp[i] + t[i];
    mat3f m{};
    for (int j = 0; j < 3; ++j) {
        m[0][j] = p1[j] - p0[j];
        m[1][j] = p2[j] - p0[j];
        m[2][j] = p3[j] - p0[j];
    }
    float d = det3(m);
    if (improper) return d > 0.0f ? '-' : '+';
    return d > 0.0f ? '+' : '-';
}

char glide_letter(const vector_r3& g) {
    char letter = 'g';
    if (near(g, 0.5f, 0.0f, 0.0f))
        letter = 'a';
    else if (near(g, 0.0f, 0.5f, 0.0f))
        letter = 'b';
    else if (near(g, 0.0f, 0.0f, 0.5f))
        letter = 'c';
    else if (near(g, 0.5f, 0.5f, 0.0f) || near(g, 0.5f, 0.0f, 0.5f) || near(g, 0.0f, 0.5f, 0.5f) ||
             near(g, 0.5f, 0.5f, 0.5f) || near(g, -0.5f, 0.5f, 0.5f) || near(g, 0.5f, -0.5f, 0.5f) ||
             near(g, 0.5f, 0.5f, -0.5f))
        letter = 'n';

    // Diamond glides, judged on the vector brought into (-1/2, 1/2].
    vector_r3 q{};
    for (int i = 0; i < 3; ++i) {
        q[i] = std::fmod(g[i] + 10.0f, 1.0f);
        if (q[i] > 0.5f) q[i] -= 1.0f;
    }
    const float a = 0.25f;
    static constexpr float pm[2] = {1.0f, -1.0f};
    bool diamond = false;
    for (float sgn : pm) {
        diamond = diamond || near(q, a, sgn * a, 0.0f) || near(q, 0.0f, a, sgn * a) ||
                  near(q, sgn * a, 0.0f, a) || near(q, a, a, sgn * a) || near(q, sgn * a, a, a) ||
                  near(q, a, sgn * a, a) || near(q, -a, a, sgn * a) || near(q, sgn * a, -a, a) ||
                  near(q, a, sgn * a, -a);
    }
    if (diamond) letter = 'd';
    return letter;
}

// The plane of fixed points of a x = rhs (a = W - I of a reflection) by exact elimination, for
// the planes that the small solvers cannot write (a coordinate depending on two others, as in
// x = y - z + 5/24): the first coordinate with a non-zero coefficient in terms of the other two.
// The coefficients are eliminated exactly and the constant carried in double precision, as the
// solvers do; a remaining equation must leave less than epss. False when the equations have no
// solution or their solutions are not a plane.
bool exact_plane(const rotation_i3& a, const vector_r3& rhs, const number_writer& frac, std::string& text) {
    rational r[3][3];
    double b[3];
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) r[i][j] = make_rational(a[i][j], 1);
        b[i] = rhs[i];
    }
    const std::uint64_t faults = rational_detail::fault_count;
    int pivot_row = -1, pivot_col = -1;
    // The row of the plane: the one with the first non-zero coefficient; the others must then
    // be multiples of it (rank 1).
    for (int j = 0; j < 3 && pivot_row < 0; ++j)
        for (int i = 0; i < 3; ++i)
            if (r[i][j].numerator != 0) {
                pivot_row = i;
                pivot_col = j;
                break;
            }
    if (pivot_row < 0) return false;
    const rational pv = r[pivot_row][pivot_col];
    for (int j = 0; j < 3; ++j) r[pivot_row][j] = r[pivot_row][j] / pv;
    b[pivot_row] /= static_cast<double>(pv.numerator) / static_cast<double>(pv.denominator);
    for (int i = 0; i < 3; ++i) {
        if (i == pivot_row) continue;
        const rational m = r[i][pivot_col];
        for (int j = 0; j < 3; ++j) r[i][j] = r[i][j] - m * r[pivot_row][j];
        b[i] -= static_cast<double>(m.numerator) / static_cast<double>(m.denominator) * b[pivot_row];
        for (int j = 0; j < 3; ++j)
            if (r[i][j].numerator != 0) return false;  // a second independent equation: no plane
        if (!(std::fabs(b[i]) < static_cast<double>(epss))) return false;  // no solution
    }
    if (rational_detail::fault_count != faults) return false;
    static constexpr char letters[3] = {'x', 'y', 'z'};
    std::string out;
    for (int i = 0; i < 3; ++i) {
        std::string piece;
        if (i != pivot_col) {
            piece = letters[i];
        } else {
            for (int j = 0; j < 3; ++j) {
                if (j == pivot_col || r[pivot_row][j].numerator == 0) continue;
                const rational q = -r[pivot_row][j];
                if (q == 1)
                    piece += "+";
                else if (q == -1)
                    piece += "-";
                else
                    piece += frac(static_cast<float>(q.numerator) / static_cast<float>(q.denominator));
                piece += letters[j];
            }
            const float s = static_cast<float>(b[pivot_row]);
            if (std::fabs(s) > tol || piece.empty()) piece += frac(s);
            piece = strip_plus(piece);
        }
        out += piece;
        if (i < 2) out += ", ";
    }
    text = pack_string(out);
    if (text.size() > field_len) text.resize(field_len);
    return true;
}

// The line of solutions of a x = rhs (a of rank 2: W - I of a rotation, W^2 - I of a
// rotoinversion) by exact elimination, for the lines that the small solvers cannot write (every
// equation with three non-zero coefficients, as the axes of a primitive cell of a centred group
// or of a cell with an inclined axis have). The direction is the cross product of two independent
// rows, in integers; the first coordinate that varies along it is the free parameter, as the
// solvers choose it, the others are written in terms of it, and the point of the line where the
// parameter is 0 is carried in double precision. Every equation must then leave less than epss.
// On success s, c and p hold the line in the solvers' form; false (s, c and p untouched) when the
// equations have no solution or their solutions are not a line.
bool exact_line(const rotation_i3& a, const vector_r3& rhs, vector_r3& s, vector_r3& c, vector_i3& p) {
    using i128 = __int128;
    auto e = [&](int i, int j) { return static_cast<i128>(a[i][j]); };
    static constexpr int pairs[3][3] = {{0, 1, 2}, {0, 2, 1}, {1, 2, 0}};  // two rows, then the third
    i128 d[3] = {0, 0, 0};
    int ra = -1, rb = -1;
    for (const auto& pr : pairs) {
        const int r0 = pr[0], r1 = pr[1], r2 = pr[2];
        d[0] = e(r0, 1) * e(r1, 2) - e(r0, 2) * e(r1, 1);
        d[1] = e(r0, 2) * e(r1, 0) - e(r0, 0) * e(r1, 2);
        d[2] = e(r0, 0) * e(r1, 1) - e(r0, 1) * e(r1, 0);
        if (d[0] != 0 || d[1] != 0 || d[2] != 0) {
            // The third row must lie in the plane of these two (rank 2), or the solutions are a
            // point at most.
            if (e(r2, 0) * d[0] + e(r2, 1) * d[1] + e(r2, 2) * d[2] != 0) return false;
            ra = r0;
            rb = r1;
            break;
        }
    }
    if (ra < 0) return false;  // rank below 2: no line
    int k = 0;
    while (d[k] == 0) ++k;
    if (d[k] < 0)
        for (i128& x : d) x = -x;
    // The two other coordinates at u(k) = 0, by Cramer's rule on the two rows; their determinant
    // is d(k) up to its sign.
    const int i = k == 0 ? 1 : 0, j = k == 2 ? 1 : 2;
    const i128 det = e(ra, i) * e(rb, j) - e(ra, j) * e(rb, i);
    const double ta = rhs[ra], tb = rhs[rb];
    double x[3] = {0.0, 0.0, 0.0};
    x[i] = (ta * static_cast<double>(e(rb, j)) - tb * static_cast<double>(e(ra, j))) / static_cast<double>(det);
    x[j] = (tb * static_cast<double>(e(ra, i)) - ta * static_cast<double>(e(rb, i))) / static_cast<double>(det);
    for (int r = 0; r < 3; ++r) {
        const double left = static_cast<double>(e(r, 0)) * x[0] + static_cast<double>(e(r, 1)) * x[1] +
                            static_cast<double>(e(r, 2)) * x[2];
        if (!(std::fabs(left - rhs[r]) < static_cast<double>(epss))) return false;
    }
    for (int m = 0; m < 3; ++m) {
        s[m] = static_cast<float>(x[m]);
        c[m] = d[m] == 0 ? 0.0f : static_cast<float>(static_cast<double>(d[m]) / static_cast<double>(d[k]));
        p[m] = d[m] == 0 ? 0 : k + 1;
    }
    return true;
}

// An axis, the line of solutions of a x = rhs: the solvers' line, or the exact one where they
// cannot write it; an axis located either way leaves no error of the solvers behind.
bool locate_axis(const rotation_i3& a, const vector_r3& rhs, vector_r3& s, vector_r3& c, vector_i3& p) {
    if (locate(a, rhs, 1, s, c, p)) return true;
    if (!exact_line(a, rhs, s, c, p)) return false;
    clear_error();
    return true;
}

void set_location_error(const rotation_i3& w, const vector_r3& t) {
    std::string op = string_from_mat_tr_i(w, t);
    set_error(1, "Symmetry_Symbol@SPACEG: the symmetry element of " + op + " cannot be located");
}

}  // namespace

int axes_rotation(const rotation_i3& w) {
    const __int128 d = det3(w);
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
    resolv_text(s, c, p, text, number_writer());
}

std::string symmetry_symbol(const rotation_i3& w, const vector_r3& t) {
    clear_error();
    const int n = axes_rotation(w);
    vector_r3 s{}, c{};
    vector_i3 p{};

    // Entries so large that the integer work would leave 32 bits: no crystallographic rotation.
    if (n == 0 || !fits_integer_work(w)) return {};
    const number_writer frac(w);

    if (n == 1) {
        if (std::fabs(t[0]) + std::fabs(t[1]) + std::fabs(t[2]) <= tol_ident) return "1";
        return "t (" + point_text(t, frac) + ")";
    }

    if (n == -1) return "-1 " + point_text({t[0] / 2.0f, t[1] / 2.0f, t[2] / 2.0f}, frac);

    const rotation_i3 wi = minus_identity(w);

    if (n == -2) {
        vector_r3 wt = mul(w, t);
        vector_r3 tt{t[0] + wt[0], t[1] + wt[1], t[2] + wt[2]};
        if (all_small(tt, tol)) {
            std::string plane;
            if (locate(wi, {-t[0], -t[1], -t[2]}, 2, s, c, p)) {
                resolv_text(s, c, p, plane, frac);
            } else if (exact_plane(wi, {-t[0], -t[1], -t[2]}, frac, plane)) {
                clear_error();  // located after all: the solver's failure does not stand
            } else {
                set_location_error(w, t);
                return "m";
            }
            return "m " + plane;
        }
        vector_r3 g{tt[0] / 2.0f, tt[1] / 2.0f, tt[2] / 2.0f};
        char letter = glide_letter(g);
        std::string head(1, letter);
        if (letter == 'd' || letter == 'g' || letter == 'n') head += " (" + point_text(g, frac) + ")";
        std::string plane;
        const vector_r3 rhs{-(t[0] - g[0]), -(t[1] - g[1]), -(t[2] - g[2])};
        if (locate(wi, rhs, 2, s, c, p)) {
            resolv_text(s, c, p, plane, frac);
        } else if (exact_plane(wi, rhs, frac, plane)) {
            clear_error();
        } else {
            set_location_error(w, t);
            return head;
        }
        return head + " " + plane;
    }

    const std::string order = std::to_string(n);

    if (n > 0) {
        // Sum of the n powers of W applied to t: n times the screw vector.
        vector_r3 tt{0.0f, 0.0f, 0.0f}, v = t;
        for (int k = 0; k < n; ++k) {
            for (int i = 0; i < 3; ++i) tt[i] += v[i];
            v = mul(w, v);
        }
        const bool screw = !all_small(tt, tol);
        vector_r3 sv{tt[0] / n, tt[1] / n, tt[2] / n};
        if (!screw) sv = {0.0f, 0.0f, 0.0f};
        const bool located = locate_axis(wi, {-(t[0] - sv[0]), -(t[1] - sv[1]), -(t[2] - sv[2])}, s, c, p);
        std::string head = order;
        if (n != 2) head += rotation_sense(w, t, s, c, p, located, false);
        if (screw) head += " (" + point_text(sv, frac) + ")";
        if (!located) {
            set_location_error(w, t);
            return head;
        }
        std::string axis;
        resolv_text(s, c, p, axis, frac);
        return head + " " + axis;
    }

    // Rotoinversions -3, -4, -6: the inversion point and the axis.
    vector_r3 s0{}, c0{};
    vector_i3 p0{};
    bool point_ok = locate(wi, {-t[0], -t[1], -t[2]}, 0, s0, c0, p0);
    const rotation_i3 w2i = minus_identity(mul(w, w));
    vector_r3 wt = mul(w, t);
    const bool axis_ok = locate_axis(w2i, {-(wt[0] + t[0]), -(wt[1] + t[1]), -(wt[2] + t[2])}, s, c, p);
    std::string head = order;
    head += rotation_sense(w, t, s, c, p, axis_ok, true);
    if (!point_ok || !axis_ok) {
        set_location_error(w, t);
        return head;
    }
    std::string axis, point;
    resolv_text(s, c, p, axis, frac);
    resolv_text(s0, c0, p0, point, frac);
    return head + " " + axis + "; " + point;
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
        const std::optional<std::int64_t> v = detail::read_whole_int(text);
        if (v) value = static_cast<long>(*v);
        return v.has_value();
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
