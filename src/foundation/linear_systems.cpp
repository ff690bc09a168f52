/*
 * Solves small linear systems, one to three equations in two or three unknowns, with integer
 * coefficients and real right sides. Each unknown i comes back as s[i] + c[i] * u, where u is the
 * unknown numbered p[i] (1-based); p[i] = 0 means a determined value and p[i] = i + 1 a free
 * unknown. The public functions widen their input to 3x3 and go through solve_checked, which runs
 * the raw_ case rules, tests their answer with verified, and otherwise turns to the fraction
 * arithmetic of exact_solve. Errors pass through the shared record err_zyml, which solve_checked
 * saves, clears and restores around the case rules.
 */
#include <zymbrel/foundation/globaldeps.hpp>
#include <zymbrel/foundation/maths.hpp>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <numeric>
#include <string>

namespace zyml {

namespace {

using i64 = std::int64_t;
using a2 = std::array<float, 2>;
using a3 = std::array<float, 3>;
using p2 = std::array<int, 2>;
using p3 = std::array<int, 3>;

constexpr const char* msg_1x2 = "MATHS@RESOLV_SIST_1x2: Inconsistent solution (1x2)";
// This text is also a signal: solve_checked compares the recorded message with it to recognise a
// refusal, so the raw_ functions must report that case with exactly this constant.
constexpr const char* msg_1x3_case = "MATHS@RESOLV_SIST_1x3: Inconsistent case ax+by+cz=t (1x3)";
constexpr const char* msg_1x3 = "MATHS@RESOLV_SIST_1x3: Inconsistent solution (1 x 3)";
constexpr const char* msg_2x2 = "MATHS@RESOLV_SIST_2x2: Inconsistent solution (2x2)";
constexpr const char* msg_2x3 = "MATHS@RESOLV_SIST_2x3: Inconsistent solution in (2x3)";
constexpr const char* msg_3x3 = "MATHS@RESOLV_SIST_3x3: Inconsistent system (3 x 3)";

// A float holds integers exactly only up to 2^24 in size; 16777217 becomes 16777216. Larger
// coefficients are therefore rounded here, while exact_solve works on the integers themselves.
float f(i64 x) { return static_cast<float>(x); }
// A quotient that is not whole loses its fraction, 3 / 2 giving 1, so a reduced equation built
// from it may be only approximate. The answer is tested against the original equations in
// verified, and exact_solve takes over when it does not hold.
i64 idiv(i64 a, i64 b) { return b == 0 ? 0 : a / b; }  // truncation toward zero

// ---- The elimination rules case by case (element k of an array is variable k+1) -------------

void raw_1x2(i64 w1, i64 w2, float t, a2& s, a2& c, p2& p) {
    // With s = 0 and c = 1 a free unknown already reads "itself", so the branches below need to
    // set only its p and the entries of the other unknown.
    s = {0.0f, 0.0f};
    c = {1.0f, 1.0f};
    p = {0, 0};
    // The first unknown stays free and the second follows it. For x + 2y = 4, r is 0.5, giving
    // s[1] = 2 and c[1] = -0.5, that is y = 2 - 0.5x.
    if (w1 != 0 && w2 != 0) {
        const float r = 1.0f / f(w2);
        s[1] = t * r;
        c[1] = -f(w1) * r;
        p = {1, 1};
    } else if (w1 != 0) {
        // Only the first unknown is constrained: its p stays 0 and its c is cleared, while the
        // second does not occur in the equation and is free.
        s[0] = t / f(w1);
        c[0] = 0.0f;
        p[1] = 2;
    } else if (w2 != 0) {
        p[0] = 1;
        s[1] = t / f(w2);
        c[1] = 0.0f;
    } else if (std::fabs(t) < epss) {
        // With both coefficients zero the equation reads 0 = t, which holds for any pair of values
        // when t is negligible, so both unknowns are free.
        p = {1, 2};
    } else {
        set_failure(msg_1x2);
    }
}

// Places the solution of two variables (a, b) (1-based) of a sub-system into the outputs.
void hand_over(int a, int b, const a2& ss, const a2& cc, const p2& pp, a3& s, a3& c, p3& p) {
    // The sub-solver numbers its unknowns 1 and 2, so a reference has to be renumbered: with a = 1
    // and b = 3, a local 2 becomes 3. Zero refers to no unknown and stays zero. The slot of the
    // third unknown is left to the caller.
    auto tr = [&](int k) { return k == 0 ? 0 : (k == 1 ? a : b); };
    s[static_cast<std::size_t>(a - 1)] = ss[0];
    s[static_cast<std::size_t>(b - 1)] = ss[1];
    c[static_cast<std::size_t>(a - 1)] = cc[0];
    c[static_cast<std::size_t>(b - 1)] = cc[1];
    p[static_cast<std::size_t>(a - 1)] = tr(pp[0]);
    p[static_cast<std::size_t>(b - 1)] = tr(pp[1]);
}

// Solves one equation in three unknowns by counting its zero coefficients. With none zero, one
// unknown would depend on two free ones, which a single p entry per unknown cannot express, so
// that case is refused.
void raw_1x3(const std::array<i64, 3>& w, float t, a3& s, a3& c, p3& p) {
    s = {0.0f, 0.0f, 0.0f};
    c = {1.0f, 1.0f, 1.0f};
    p = {0, 0, 0};
    int z = 0;
    for (i64 x : w) z += (x == 0);
    if (z == 0) {
        set_failure(msg_1x3_case);
    } else if (z == 1) {
        // The unknown with the zero coefficient is free and the other two form a 1x2 equation. For
        // 2x + 4z = 8, k is 1, a and b are 1 and 3, and the result is z = 2 - 0.5x with y free.
        int k = 0;
        while (w[static_cast<std::size_t>(k)] != 0) ++k;
        p[static_cast<std::size_t>(k)] = k + 1;
        const int a = k == 0 ? 2 : 1, b = k == 2 ? 2 : 3;
        a2 ss, cc;
        p2 pp;
        raw_1x2(w[static_cast<std::size_t>(a - 1)], w[static_cast<std::size_t>(b - 1)], t, ss, cc, pp);
        hand_over(a, b, ss, cc, pp, s, c, p);
    } else if (z == 2) {
        // One coefficient is left, so its unknown is determined and the other two are free.
        for (int j = 0; j < 3; ++j) {
            if (w[static_cast<std::size_t>(j)] != 0) {
                s[static_cast<std::size_t>(j)] = t / f(w[static_cast<std::size_t>(j)]);
                c[static_cast<std::size_t>(j)] = 0.0f;
            } else {
                p[static_cast<std::size_t>(j)] = j + 1;
            }
        }
    } else if (std::fabs(t) < epss) {
        p = {1, 2, 3};
    } else {
        set_failure(msg_1x3);
    }
}

using row2 = std::array<i64, 2>;
using row3 = std::array<i64, 3>;

// Solves two equations in two unknowns: by Cramer's rule when the determinant is non-zero, else by
// reducing to the one equation or column that still carries information. It does not compare the
// right sides of dependent rows; verified tests the answer against both equations.
void raw_2x2(const std::array<row2, 2>& w, const a2& t, a2& s, a2& c, p2& p) {
    s = {0.0f, 0.0f};
    c = {1.0f, 1.0f};
    p = {0, 0};
    // Coefficients come from 32-bit integers, so both products and their difference fit in 64 bits
    // and the test against zero is exact.
    const i64 d = w[0][0] * w[1][1] - w[1][0] * w[0][1];
    if (d != 0) {
        const float r = 1.0f / f(d);
        // For 2x + y = 3 and x + 3y = 4, d is 5, and the numerators 3*3 - 1*4 and 2*4 - 1*3 are
        // both 5, so x = y = 1.
        s[0] = (f(w[1][1]) * t[0] - f(w[0][1]) * t[1]) * r;
        s[1] = (f(w[0][0]) * t[1] - f(w[1][0]) * t[0]) * r;
        c = {0.0f, 0.0f};
        p = {0, 0};
        return;
    }
    const bool z1 = w[0][0] == 0 && w[0][1] == 0, z2 = w[1][0] == 0 && w[1][1] == 0;
    if (z1 && z2) {
        if (std::fabs(t[0]) <= epss && std::fabs(t[1]) <= epss) p = {1, 2};
        else set_failure(msg_2x2);
        return;
    }
    if (z1 || z2) {
        // The row that is not zero decides the solution; i is its index.
        const int i = z1 ? 1 : 0;
        raw_1x2(w[static_cast<std::size_t>(i)][0], w[static_cast<std::size_t>(i)][1], t[static_cast<std::size_t>(i)], s, c, p);
        return;
    }
    const bool zc1 = w[0][0] == 0 && w[1][0] == 0, zc2 = w[0][1] == 0 && w[1][1] == 0;
    if (!zc1 && !zc2) {
        // The determinant is zero and no row or column vanishes, so the rows are proportional and
        // the first one alone describes the solution set if the system is consistent.
        raw_1x2(w[0][0], w[0][1], t[0], s, c, p);
        return;
    }
    const int j = zc1 ? 1 : 0;  // the non-zero column, 0-based
    const int k = w[0][static_cast<std::size_t>(j)] != 0 ? 0 : 1;
    s[static_cast<std::size_t>(j)] = t[static_cast<std::size_t>(k)] / f(w[static_cast<std::size_t>(k)][static_cast<std::size_t>(j)]);
    c[static_cast<std::size_t>(j)] = 0.0f;
    // The other unknown has index 1 - j and so the 1-based number 2 - j; naming itself marks it
    // free. With j = 1 this sets p[0] = 1.
    p[static_cast<std::size_t>(1 - j)] = 2 - j;
}

// Solves two equations in three unknowns, first removing unknowns whose column is zero. The order
// of the tests matters: everything after the zero-column branches relies on each unknown occurring
// in at least one equation.
void raw_2x3(const std::array<row3, 2>& w, const a2& t, a3& s, a3& c, p3& p) {
    s = {0.0f, 0.0f, 0.0f};
    c = {1.0f, 1.0f, 1.0f};
    p = {0, 0, 0};
    int zc = 0;
    std::array<bool, 3> zcol{};
    for (int j = 0; j < 3; ++j) {
        zcol[static_cast<std::size_t>(j)] = w[0][static_cast<std::size_t>(j)] == 0 && w[1][static_cast<std::size_t>(j)] == 0;
        zc += zcol[static_cast<std::size_t>(j)];
    }
    if (zc == 3) {
        if (std::fabs(t[0]) <= epss && std::fabs(t[1]) <= epss) p = {1, 2, 3};
        else set_failure(msg_2x3);
        return;
    }
    if (zc == 2) {
        for (int j = 0; j < 3; ++j) {
            const auto uj = static_cast<std::size_t>(j);
            if (zcol[uj]) {
                p[uj] = j + 1;
            } else {
                // Either row may hold the non-zero entry of this column, and dividing by the other
                // would divide by zero.
                const std::size_t k = w[0][uj] != 0 ? 0 : 1;
                s[uj] = t[k] / f(w[k][uj]);
                c[uj] = 0.0f;
            }
        }
        return;
    }
    if (zc == 1) {
        int k = 0;
        while (!zcol[static_cast<std::size_t>(k)]) ++k;
        // An unknown that occurs in neither equation is free; the remaining two columns make a 2x2
        // system whose answer hand_over places back.
        p[static_cast<std::size_t>(k)] = k + 1;
        const int a = k == 0 ? 2 : 1, b = k == 2 ? 2 : 3;
        const auto ua = static_cast<std::size_t>(a - 1), ub = static_cast<std::size_t>(b - 1);
        std::array<row2, 2> sub{{{w[0][ua], w[0][ub]}, {w[1][ua], w[1][ub]}}};
        a2 ss, cc;
        p2 pp;
        raw_2x2(sub, t, ss, cc, pp);
        hand_over(a, b, ss, cc, pp, s, c, p);
        return;
    }
    for (std::size_t r = 0; r < 2; ++r) {
        if (w[r][0] == 0 && w[r][1] == 0 && w[r][2] == 0) {
            // No column is zero, so if one row is zero the other has three non-zero coefficients,
            // and raw_1x3 refuses it.
            raw_1x3(w[1 - r], t[1 - r], s, c, p);
            return;
        }
    }
    auto zeros = [](const row3& r) { return (r[0] == 0) + (r[1] == 0) + (r[2] == 0); };
    // e1 becomes the row with more zeros, the first row on a tie. The cases below then need to
    // look only at the zeros of e1 to know how far the system can be reduced.
    const std::size_t first = zeros(w[1]) > zeros(w[0]) ? 1 : 0;
    const row3& e1 = w[first];
    const row3& e2 = w[1 - first];
    const float P = t[first], Q = t[1 - first];
    const int z1 = zeros(e1);
    if (z1 == 0) {
        // e1 has the most zeros and still has none, so both rows are full; raw_1x3 reports the
        // refusal.
        raw_1x3(e1, P, s, c, p);
        return;
    }
    if (z1 == 2) {
        int j = 0;
        while (e1[static_cast<std::size_t>(j)] == 0) ++j;
        // e1 determines unknown j alone. Its value is moved to the right side of e2, and the two
        // unknowns that remain have non-zero coefficients there, because their columns are zero in
        // e1 and no column is zero in both rows.
        const auto uj = static_cast<std::size_t>(j);
        s[uj] = P / f(e1[uj]);
        c[uj] = 0.0f;
        const int a = j == 0 ? 2 : 1, b = j == 2 ? 2 : 3;
        a2 ss, cc;
        p2 pp;
        raw_1x2(e2[static_cast<std::size_t>(a - 1)], e2[static_cast<std::size_t>(b - 1)], Q - s[uj] * f(e2[uj]), ss, cc, pp);
        hand_over(a, b, ss, cc, pp, s, c, p);
        return;
    }
    // z1 = 1: nine cases by the zero of each equation.
    const i64 A = e1[0], B = e1[1], C = e1[2], D = e2[0], E = e2[1], F = e2[2];
    // z2 is 0 or 1 here, since e1 has the most zeros. When it is 1, the zeros lie in different
    // columns, so the tests below tell all the cases apart; the names give the coefficients that
    // are zero.
    const int z2 = zeros(e2);
    i64 w1 = 0, w2 = 0;
    float tp = 0.0f;
    int va = 1, vb = 2;
    enum { A0, B0, C0, A0E0, A0F0, B0D0, B0F0, C0D0, C0E0 } kase;
    if (z2 == 0) {
        kase = A == 0 ? A0 : (B == 0 ? B0 : C0);
    } else if (A == 0) {
        kase = E == 0 ? A0E0 : A0F0;
    } else if (B == 0) {
        kase = D == 0 ? B0D0 : B0F0;
    } else {
        kase = D == 0 ? C0D0 : C0E0;
    }
    // One unknown is eliminated, leaving w1 * u(va) + w2 * u(vb) = tp. In case A0, y + z = 2 and x
    // + y + 2z = 3 give w1 = 1, w2 = 1 - 2 = -1 and tp = 3 - 4 = -1, so y = 1 + x, and the second
    // switch adds z = 1 - x.
    switch (kase) {
        case A0: w1 = D; w2 = E - idiv(B * F, C); tp = Q - P * f(F) / f(C); va = 1; vb = 2; break;
        case B0: w1 = D - idiv(A * F, C); w2 = E; tp = Q - P * f(F) / f(C); va = 1; vb = 2; break;
        case C0: w1 = D - idiv(A * E, B); w2 = F; tp = Q - P * f(E) / f(B); va = 1; vb = 3; break;
        // With a zero in each row, both equations are solved for the unknown they share and set
        // equal. For 2y + z = 5 and x + z = 3 this gives -x + 2y = 5 - 3, so y = 1 + 0.5x and
        // later z = 3 - x.
        case A0E0: w1 = -idiv(D, F); w2 = idiv(B, C); tp = P / f(C) - Q / f(F); va = 1; vb = 2; break;
        case A0F0: w1 = -idiv(D, E); w2 = idiv(C, B); tp = P / f(B) - Q / f(E); va = 1; vb = 3; break;
        case B0D0: w1 = idiv(A, C); w2 = -idiv(E, F); tp = P / f(C) - Q / f(F); va = 1; vb = 2; break;
        case B0F0: w1 = -idiv(E, D); w2 = idiv(C, A); tp = P / f(A) - Q / f(D); va = 2; vb = 3; break;
        case C0D0: w1 = idiv(A, B); w2 = -idiv(F, E); tp = P / f(B) - Q / f(E); va = 1; vb = 3; break;
        case C0E0: w1 = idiv(B, A); w2 = -idiv(F, D); tp = P / f(A) - Q / f(D); va = 2; vb = 3; break;
    }
    a2 ss, cc;
    p2 pp;
    raw_1x2(w1, w2, tp, ss, cc, pp);
    hand_over(va, vb, ss, cc, pp, s, c, p);
    const float fw1 = f(w1), fw2 = f(w2);
    // The eliminated unknown is now found by putting the result back into an original equation.
    // Where a whole family of solutions remains, all three unknowns are written in terms of the
    // first, whose s = 0 and c = 1 still stand from the start.
    switch (kase) {
        case A0:
            if (p[1] != 0) {
                p = {1, 1, 1};
                // The divisor is worked out again in float because w2 came from a truncated
                // quotient: with E = F = B = 1 and C = 2, w2 is 1 but d is 0.5.
                const float d = f(E) - f(F * B) / f(C);
                s[1] = (Q - f(F) * P / f(C)) / d;
                c[1] = -f(D) / d;
                s[2] = (P - s[1] * f(B)) / f(C);
                c[2] = -(f(B) / f(C)) * c[1];
            } else {
                s[2] = (P - s[1] * f(B)) / f(C);
                c[2] = 0.0f;
            }
            break;
        case B0:
            if (p[0] != 0) {
                p = {1, 1, 1};
                s[1] = (Q - f(F) * P / f(C)) / f(E);
                c[1] = (f(F * A) / f(C) - f(D)) / f(E);
                s[2] = P / f(C);
                c[2] = -f(A) / f(C);
            } else {
                s[2] = (P - s[0] * f(A)) / f(C);
                c[2] = 0.0f;
            }
            break;
        case C0:
            if (p[0] != 0) {
                p = {1, 1, 1};
                s[1] = P / f(B);
                c[1] = -f(A) / f(B);
                s[2] = (Q - f(E) * P / f(B)) / f(F);
                c[2] = (f(E * A) / f(B) - f(D)) / f(F);
            } else {
                s[1] = (P - f(A) * s[0]) / f(B);
                c[1] = 0.0f;
            }
            break;
        case A0E0:
            // If x is determined, z comes from the equation without y; if y is determined, z comes
            // from the equation without x. Otherwise y and z both follow x.
            if (p[0] == 0) { s[2] = (Q - f(D) * s[0]) / f(F); c[2] = 0.0f; }
            else if (p[1] == 0) { s[2] = (P - f(B) * s[1]) / f(C); c[2] = 0.0f; }
            else { p = {1, 1, 1}; s[1] = tp / fw2; c[1] = -fw1 / fw2; s[2] = Q / f(F); c[2] = -f(D) / f(F); }
            break;
        case A0F0:
            if (p[0] == 0) { s[1] = (Q - f(D) * s[0]) / f(E); c[1] = 0.0f; }
            else if (p[2] == 0) { s[1] = (P - f(C) * s[2]) / f(B); c[1] = 0.0f; }
            else { p = {1, 1, 1}; s[1] = Q / f(E); c[1] = -f(D) / f(E); s[2] = tp / fw2; c[2] = -fw1 / fw2; }
            break;
        case B0D0:
            if (p[0] == 0) { s[2] = (P - f(A) * s[0]) / f(C); c[2] = 0.0f; }
            else if (p[1] == 0) { s[2] = (Q - f(E) * s[1]) / f(F); c[2] = 0.0f; }
            else { p = {1, 1, 1}; s[1] = tp / fw2; c[1] = -fw1 / fw2; s[2] = P / f(C); c[2] = -f(A) / f(C); }
            break;
        case B0F0:
            // Here the reduced equation is in y and z, so x is the unknown found last, from
            // whichever equation pairs it with the determined one. In the family case x is still
            // the free unknown, as in the other cases.
            if (p[1] == 0) { s[0] = (Q - f(E) * s[1]) / f(D); c[0] = 0.0f; }
            else if (p[2] == 0) { s[0] = (P - f(C) * s[2]) / f(A); c[0] = 0.0f; }
            else { p = {1, 1, 1}; s[1] = Q / f(E); c[1] = -f(D) / f(E); s[2] = P / f(C); c[2] = -f(A) / f(C); }
            break;
        case C0D0:
            if (p[0] == 0) { s[1] = (P - f(A) * s[0]) / f(B); c[1] = 0.0f; }
            else if (p[2] == 0) { s[1] = (Q - f(F) * s[2]) / f(E); c[1] = 0.0f; }
            else { p = {1, 1, 1}; s[1] = P / f(B); c[1] = -f(A) / f(B); s[2] = tp / fw2; c[2] = -fw1 / fw2; }
            break;
        case C0E0:
            if (p[1] == 0) { s[0] = (P - f(B) * s[1]) / f(A); c[0] = 0.0f; }
            else if (p[2] == 0) { s[0] = (Q - f(F) * s[2]) / f(D); c[0] = 0.0f; }
            else { p = {1, 1, 1}; s[1] = P / f(B); c[1] = -f(A) / f(B); s[2] = Q / f(F); c[2] = -f(D) / f(F); }
            break;
    }
}

// Solves three equations in three unknowns: by Cramer's rule when the determinant is non-zero,
// else by dropping zero rows and repeated multiples and passing what is left to the smaller
// solvers. The right sides of dropped rows are not compared here but in verified, which works on
// the full system.
void raw_3x3(const std::array<row3, 3>& w, const a3& t, a3& s, a3& c, p3& p) {
    s = {0.0f, 0.0f, 0.0f};
    c = {1.0f, 1.0f, 1.0f};
    p = {0, 0, 0};
    // Entries of 32 bits: the minors fit in 64 bits, the determinant needs 128.
    using i128 = __int128;
    // The first factor of each term is widened before the multiplication; widening the product
    // afterwards would come too late to prevent overflow.
    const i128 det = static_cast<i128>(w[0][0]) * (w[1][1] * w[2][2] - w[1][2] * w[2][1]) -
                     static_cast<i128>(w[0][1]) * (w[1][0] * w[2][2] - w[1][2] * w[2][0]) +
                     static_cast<i128>(w[0][2]) * (w[1][0] * w[2][1] - w[1][1] * w[2][0]);
    if (det != 0) {
        const float r = 1.0f / static_cast<float>(det);
        for (std::size_t i = 0; i < 3; ++i) {
            std::array<std::array<float, 3>, 3> wi{};
            // For unknown i, column i of the matrix is replaced by the right side; the determinant
            // of that matrix over det is the value of the unknown.
            for (std::size_t a = 0; a < 3; ++a)
                for (std::size_t b = 0; b < 3; ++b) wi[a][b] = b == i ? t[a] : f(w[a][b]);
            s[i] = deter3_r(wi) * r;
        }
        c = {0.0f, 0.0f, 0.0f};
        return;
    }
    auto zero_row = [](const row3& r) { return r[0] == 0 && r[1] == 0 && r[2] == 0; };
    int nz = 0;
    for (const auto& r : w) nz += zero_row(r);
    if (nz == 3) {
        if (std::fabs(t[0]) < epss && std::fabs(t[1]) < epss && std::fabs(t[2]) < epss) p = {1, 2, 3};
        else set_failure(msg_3x3);
        return;
    }
    if (nz == 2) {
        for (std::size_t i = 0; i < 3; ++i)
            if (!zero_row(w[i])) raw_1x3(w[i], t[i], s, c, p);
        return;
    }
    if (nz == 1) {
        std::array<row3, 2> sub{};
        a2 ts{};
        std::size_t k = 0;
        for (std::size_t i = 0; i < 3; ++i)
            if (!zero_row(w[i])) {
                sub[k] = w[i];
                ts[k] = t[i];
                ++k;
            }
        raw_2x3(sub, ts, s, c, p);
        return;
    }
    // The rows are reduced in copies, so the caller's system stays intact for the later check.
    std::array<row3, 3> wp = w;
    a3 tp = t;
    const std::size_t pairs[3][2] = {{0, 1}, {0, 2}, {1, 2}};
    for (const auto& pr : pairs) {
        const std::size_t a = pr[0], b = pr[1];
        // A column with a zero in either row yields no factor, so the columns are tried in turn
        // until one gives a factor that fits the whole row.
        for (std::size_t j = 0; j < 3; ++j) {
            const i64 x = wp[a][j], y = wp[b][j];
            bool done = false;
            if (std::llabs(x) > std::llabs(y)) {
                if (y != 0) {
                    // The division only proposes a factor and the comparison confirms it in every
                    // column. For {2,4,6} and {1,2,3}, k is 2 and the first row is replaced by the
                    // second, right side included. Rows like {2,4,6} and {3,6,9}, proportional
                    // without a whole factor, stay as they are.
                    const i64 k = x / y;
                    if (k != 0 && wp[a][0] == k * wp[b][0] && wp[a][1] == k * wp[b][1] && wp[a][2] == k * wp[b][2]) {
                        wp[a] = wp[b];
                        tp[a] = tp[b];
                        done = true;
                    }
                }
            } else if (x != 0) {
                const i64 k = y / x;
                if (k != 0 && wp[b][0] == k * wp[a][0] && wp[b][1] == k * wp[a][1] && wp[b][2] == k * wp[a][2]) {
                    wp[b] = wp[a];
                    tp[b] = tp[a];
                    done = true;
                }
            }
            if (done) break;
        }
    }
    if (wp[0] == wp[1] && wp[1] == wp[2]) {
        raw_1x3(wp[0], tp[0], s, c, p);
    } else if (wp[0] == wp[1]) {
        // Rows 0 and 1 are the same equation, so row 2 has to be the second one.
        raw_2x3({wp[1], wp[2]}, {tp[1], tp[2]}, s, c, p);
    } else {
        // This also covers row 2 equal to row 0 or row 1. If all rows differ, the zero determinant
        // makes them dependent, and two independent ones already imply the left side of the third.
        raw_2x3({wp[0], wp[1]}, {tp[0], tp[1]}, s, c, p);
    }
}

// ---- Exact elimination and the check of a solution ------------------------------------------

// A small exact fraction; ok turns false when a term leaves 64 bits.
struct fraction {
    i64 n = 0, d = 1;
};

// Fraction arithmetic with a sticky flag: once a result cannot be stored, ok stays false and later
// results mean nothing. Callers may run a whole computation and test ok once, before using any
// value.
struct exact_arith {
    bool ok = true;
    fraction make(__int128 n, __int128 d) {
        // The sign is kept in the numerator, so a test of n alone tells whether a fraction is
        // zero, and equal values have one form.
        if (d < 0) {
            n = -n;
            d = -d;
        }
        // Euclid's algorithm finds the common divisor. For 6/-4, already turned into -6/4, it
        // gives 2 and so -3/2; a zero numerator gives d itself, so zero becomes 0/1. Reducing at
        // each step keeps the terms small enough for 64 bits.
        __int128 a = n < 0 ? -n : n, b = d;
        while (b != 0) {
            const __int128 r = a % b;
            a = b;
            b = r;
        }
        if (a > 1) {
            n /= a;
            d /= a;
        }
        // The lower limit is -INT64_MAX, so the size of a stored term is at most 2^63 - 1. Cross
        // products in the operations below then stay under 2^126 and their difference under 2^127,
        // which fits in __int128.
        const __int128 lim = INT64_MAX;
        if (n > lim || n < -lim || d > lim || d == 0) {
            ok = false;
            return {0, 1};
        }
        return {static_cast<i64>(n), static_cast<i64>(d)};
    }
    fraction sub(fraction a, fraction b) {  // a - b
        return make(static_cast<__int128>(a.n) * b.d - static_cast<__int128>(b.n) * a.d,
                    static_cast<__int128>(a.d) * b.d);
    }
    fraction mul(fraction a, fraction b) {
        return make(static_cast<__int128>(a.n) * b.n, static_cast<__int128>(a.d) * b.d);
    }
    // A zero divisor gives a zero denominator, which make turns into ok = false.
    fraction div(fraction a, fraction b) {
        return make(static_cast<__int128>(a.n) * b.d, static_cast<__int128>(a.d) * b.n);
    }
};

// not_representable stands for a consistent system in which some unknown depends on two free ones;
// too_large means that a fraction left the 64-bit range.
enum class exact_status { solved, inconsistent, not_representable, too_large };

struct exact_result {
    // exact_solve returns this untouched default when the arithmetic fails, and rank means nothing
    // in that case.
    exact_status status = exact_status::too_large;
    int rank = 0;
    std::array<float, 3> s{}, c{};
    std::array<int, 3> p{};
};

// Reduced row echelon form of w (neq x nv) with pivots taken from the last column backwards, so
// that the free variables are the first ones; the right side goes through the same operations in
// double precision and a dependent equation must leave less than epss of it.
exact_result exact_solve(const std::array<row3, 3>& w, const a3& t, int neq, int nv) {
    exact_result res;
    exact_arith ar;
    fraction R[3][3], E[3][3];
    // E starts as the identity and receives the same row operations as R, so R = E * w holds
    // throughout. The right side can then be formed at the end from E and t, without rounding at
    // each elimination step.
    for (int i = 0; i < neq; ++i)
        for (int j = 0; j < 3; ++j) {
            R[i][j] = {j < nv ? w[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] : 0, 1};
            E[i][j] = {i == j ? 1 : 0, 1};
        }
    int pivcol[3] = {-1, -1, -1};
    int pr = 0;
    for (int col = nv - 1; col >= 0 && pr < neq; --col) {
        int r = pr;
        while (r < neq && R[r][col].n == 0) ++r;
        // No remaining row contains this unknown, so it gets no pivot and becomes free.
        if (r == neq) continue;
        for (int j = 0; j < 3; ++j) {
            std::swap(R[r][j], R[pr][j]);
            std::swap(E[r][j], E[pr][j]);
        }
        // The pivot is copied because the loop overwrites its own entry; dividing by R[pr][col]
        // directly would use 1 for the columns after it. The multiplier m below is copied for the
        // same reason.
        const fraction pv = R[pr][col];
        for (int j = 0; j < 3; ++j) {
            R[pr][j] = ar.div(R[pr][j], pv);
            E[pr][j] = ar.div(E[pr][j], pv);
        }
        // Rows above the pivot are cleared as well as those below, so each pivot unknown ends up
        // in one row, together with free unknowns only.
        for (int i = 0; i < neq; ++i) {
            if (i == pr || R[i][col].n == 0) continue;
            const fraction m = R[i][col];
            for (int j = 0; j < 3; ++j) {
                R[i][j] = ar.sub(R[i][j], ar.mul(m, R[pr][j]));
                E[i][j] = ar.sub(E[i][j], ar.mul(m, E[pr][j]));
            }
        }
        pivcol[pr] = col;
        ++pr;
    }
    if (!ar.ok) return res;
    res.rank = pr;
    // Right side of reduced row i: row i of E times t.
    auto et = [&](int i) {
        double v = 0.0;
        for (int k = 0; k < neq; ++k)
            v += static_cast<double>(E[i][k].n) / static_cast<double>(E[i][k].d) * static_cast<double>(t[static_cast<std::size_t>(k)]);
        return v;
    };
    for (int i = pr; i < neq; ++i) {
        double scale = 0.0;
        for (int k = 0; k < neq; ++k) scale += std::fabs(static_cast<double>(E[i][k].n) / static_cast<double>(E[i][k].d));
        // The bound grows with the sum of the factors that combined the right sides, since
        // rounding in t grows with them too. The negated comparison makes a NaN count as
        // inconsistent.
        if (!(std::fabs(et(i)) < static_cast<double>(epss) * (scale > 1.0 ? scale : 1.0))) {
            res.status = exact_status::inconsistent;
            return res;
        }
    }
    std::array<bool, 3> is_pivot{};
    for (int i = 0; i < pr; ++i) is_pivot[static_cast<std::size_t>(pivcol[i])] = true;
    for (int j = 0; j < nv; ++j) {
        const auto uj = static_cast<std::size_t>(j);
        if (!is_pivot[uj]) {
            res.p[uj] = j + 1;
            res.s[uj] = 0.0f;
            res.c[uj] = 1.0f;
        }
    }
    for (int i = 0; i < pr; ++i) {
        const auto pc = static_cast<std::size_t>(pivcol[i]);
        int dep = -1, ndep = 0;
        for (int j = 0; j < nv; ++j)
            if (!is_pivot[static_cast<std::size_t>(j)] && R[i][j].n != 0) {
                dep = j;
                ++ndep;
            }
        // p has room for one free unknown only. For x + y + z = 1, z depends on both x and y, so
        // the system ends here.
        if (ndep > 1) {
            res.status = exact_status::not_representable;
            return res;
        }
        res.s[pc] = static_cast<float>(et(i));
        if (ndep == 1) {
            res.p[pc] = dep + 1;
            // The free term moves to the right side and changes sign: for x + 2y = 4 the row is
            // {1/2, 1}, so c is -0.5 and s is 2, the same form as raw_1x2 gives.
            res.c[pc] = -static_cast<float>(static_cast<double>(R[i][dep].n) / static_cast<double>(R[i][dep].d));
        } else {
            res.p[pc] = 0;
            res.c[pc] = 0.0f;
        }
    }
    res.status = exact_status::solved;
    return res;
}

// Whether s, c, p describe a solution set of w u = t with as many free variables as the
// system has, every member of it satisfying the equations within epss.
bool verified(const std::array<row3, 3>& w, const a3& t, int neq, int nv, const a3& s, const a3& c,
              const p3& p, int rank) {
    int nfree = 0;
    for (int i = 0; i < nv; ++i) {
        const auto ui = static_cast<std::size_t>(i);
        // A division by zero in the case rules shows up as an infinity or NaN, and such an answer
        // is turned down before any comparison is made with it.
        if (!std::isfinite(s[ui]) || !std::isfinite(c[ui])) return false;
        const int k = p[ui];
        if (k < 0 || k > nv) return false;
        if (k == 0) continue;
        const auto uk = static_cast<std::size_t>(k - 1);
        // An unknown may refer only to one that is really free, that is, one that names itself
        // with s = 0 and c = 1. Chains of references are refused.
        if (p[uk] != k || s[uk] != 0.0f || c[uk] != 1.0f) return false;
        if (k == i + 1) ++nfree;
    }
    // An answer with too few free unknowns could satisfy every equation and still leave out
    // solutions, so the count is compared with the exact rank.
    if (nfree != nv - rank) return false;
    for (int e = 0; e < neq; ++e) {
        const auto ue = static_cast<std::size_t>(e);
        // Setting the free unknowns to zero leaves s itself as a solution, so s is put into each
        // equation. The tolerance grows with the size of the terms, as float rounding does.
        double r = -static_cast<double>(t[ue]), mag = std::fabs(static_cast<double>(t[ue]));
        for (int j = 0; j < nv; ++j) {
            const double term = static_cast<double>(w[ue][static_cast<std::size_t>(j)]) * s[static_cast<std::size_t>(j)];
            r += term;
            mag += std::fabs(term);
        }
        if (std::fabs(r) > static_cast<double>(epss) + 1.0e-6 * mag) return false;
        // Moving along free unknown k must not change any left side, so its coefficient plus those
        // of its dependents times their c must cancel. For x + 2y = 4 with y = 2 - 0.5x that is 1
        // - 2 * 0.5 = 0.
        for (int k = 1; k <= nv; ++k) {
            if (p[static_cast<std::size_t>(k - 1)] != k) continue;
            double d = 0.0, dm = 0.0;
            for (int j = 0; j < nv; ++j) {
                const auto uj = static_cast<std::size_t>(j);
                if (p[uj] != k) continue;
                const double term = static_cast<double>(w[ue][uj]) * (j == k - 1 ? 1.0 : c[uj]);
                d += term;
                dm += std::fabs(term);
            }
            if (std::fabs(d) > 1.0e-5 * dm) return false;
        }
    }
    return true;
}

// Runs the case rules, checks what they give, and falls back to exact elimination when the rules
// fail on a solvable system or return something that is not the solution set.
template <class Raw>
void solve_checked(const std::array<row3, 3>& w, const a3& t, int neq, int nv, a3& s, a3& c, p3& p,
                   const char* inconsistent_msg, Raw raw) {
    // The record is cleared so that an error found after raw is known to come from raw, and
    // restored so that a failure made good by exact_solve leaves no trace. On success the caller
    // finds the record as it was on entry. The message must be copied before the restore.
    const error_state_type saved = err_zyml;
    clear_error();
    raw(s, c, p);
    const bool raw_failed = err_zyml.error_code != 0;
    const std::string raw_message = err_zyml.message;
    err_zyml = saved;
    const exact_result ex = exact_solve(w, t, neq, nv);
    auto finite = [&] {
        for (int i = 0; i < nv; ++i)
            if (!std::isfinite(s[static_cast<std::size_t>(i)]) || !std::isfinite(c[static_cast<std::size_t>(i)])) return false;
        return true;
    };
    auto initial = [&] {
        s = {0.0f, 0.0f, 0.0f};
        c = {1.0f, 1.0f, 1.0f};
        p = {0, 0, 0};
    };
    // verified needs a valid rank, so it is asked only when the exact arithmetic stayed in range.
    // An accepted answer of the case rules is returned as it is, not replaced by the exact one.
    if (!raw_failed && ex.status != exact_status::too_large && verified(w, t, neq, nv, s, c, p, ex.rank)) return;
    // This test comes before the use of the exact solution, so the refusal stands even where
    // elimination found an answer, as it can for two full, independent rows.
    if (raw_failed && raw_message == msg_1x3_case) {
        // Equations with three non-zero coefficients are refused by design.
        set_failure(raw_message);
        if (!finite()) initial();
        return;
    }
    if (ex.status == exact_status::solved) {
        s = ex.s;
        c = ex.c;
        p = ex.p;
        return;
    }
    if (raw_failed) {
        // The message may come from a smaller solver that raw called, so a 2x3 system can report a
        // 1x2 text. Finite partial outputs are kept; otherwise they return to the starting values.
        set_failure(raw_message);
        if (!finite()) initial();
        return;
    }
    // The case rules reported no error but their answer did not hold, so it is discarded before
    // the failure is set.
    initial();
    set_failure(ex.status == exact_status::not_representable ? msg_1x3_case : inconsistent_msg);
}

// Copies rows of int into a 64-bit 3x3 array, at most three rows of three, with zeros in the
// unused places, so that one exact solver and one check serve every size.
std::array<row3, 3> widen(std::initializer_list<std::initializer_list<int>> rows) {
    std::array<row3, 3> r{};
    std::size_t i = 0;
    for (const auto& row : rows) {
        std::size_t j = 0;
        for (int x : row) r[i][j++] = x;
        ++i;
    }
    return r;
}

}  // namespace

// Solves w[0] x + w[1] y = t. solve_checked works on three slots, so local arrays take the result
// and the first two entries are copied back, after a failure as well; nv = 2 keeps the third slot
// out of the check.
void resolv_sist_1x2(const std::array<int, 2>& w, float t, std::array<float, 2>& s,
                     std::array<float, 2>& c, std::array<int, 2>& p) {
    const auto ww = widen({{w[0], w[1]}});
    a3 s3{}, c3{};
    p3 p3v{};
    solve_checked(ww, {t, 0.0f, 0.0f}, 1, 2, s3, c3, p3v, msg_1x2, [&](a3& so, a3& co, p3& po) {
        a2 ss, cc;
        p2 pp;
        raw_1x2(w[0], w[1], t, ss, cc, pp);
        so = {ss[0], ss[1], 0.0f};
        co = {cc[0], cc[1], 1.0f};
        po = {pp[0], pp[1], 0};
    });
    s = {s3[0], s3[1]};
    c = {c3[0], c3[1]};
    p = {p3v[0], p3v[1]};
}

// Solves one equation in three unknowns. The outputs already have three slots, so solve_checked
// writes straight into them.
void resolv_sist_1x3(const std::array<int, 3>& w, float t, std::array<float, 3>& s,
                     std::array<float, 3>& c, std::array<int, 3>& p) {
    const auto ww = widen({{w[0], w[1], w[2]}});
    solve_checked(ww, {t, 0.0f, 0.0f}, 1, 3, s, c, p, msg_1x3,
                  [&](a3& so, a3& co, p3& po) { raw_1x3(ww[0], t, so, co, po); });
}

// Solves two equations in two unknowns, using three-slot locals as the 1x2 solver does. The unused
// third slot is filled with the starting values 0, 1 and 0.
void resolv_sist_2x2(const std::array<std::array<int, 2>, 2>& w, const std::array<float, 2>& t,
                     std::array<float, 2>& s, std::array<float, 2>& c, std::array<int, 2>& p) {
    const auto ww = widen({{w[0][0], w[0][1]}, {w[1][0], w[1][1]}});
    a3 s3{}, c3{};
    p3 p3v{};
    solve_checked(ww, {t[0], t[1], 0.0f}, 2, 2, s3, c3, p3v, msg_2x2, [&](a3& so, a3& co, p3& po) {
        a2 ss, cc;
        p2 pp;
        raw_2x2({row2{w[0][0], w[0][1]}, row2{w[1][0], w[1][1]}}, t, ss, cc, pp);
        so = {ss[0], ss[1], 0.0f};
        co = {cc[0], cc[1], 1.0f};
        po = {pp[0], pp[1], 0};
    });
    s = {s3[0], s3[1]};
    c = {c3[0], c3[1]};
    p = {p3v[0], p3v[1]};
}

// Solves two equations in three unknowns; the padded third right side is not read, because neq is
// 2.
void resolv_sist_2x3(const std::array<std::array<int, 3>, 2>& w, const std::array<float, 2>& t,
                     std::array<float, 3>& s, std::array<float, 3>& c, std::array<int, 3>& p) {
    const auto ww = widen({{w[0][0], w[0][1], w[0][2]}, {w[1][0], w[1][1], w[1][2]}});
    solve_checked(ww, {t[0], t[1], 0.0f}, 2, 3, s, c, p, msg_2x3,
                  [&](a3& so, a3& co, p3& po) { raw_2x3({ww[0], ww[1]}, t, so, co, po); });
}

// Solves the full 3x3 system, which needs no padding: the same widened matrix serves the case
// rules, the exact elimination and the check.
void resolv_sist_3x3(const std::array<std::array<int, 3>, 3>& w, const std::array<float, 3>& t,
                     std::array<float, 3>& s, std::array<float, 3>& c, std::array<int, 3>& p) {
    const auto ww = widen({{w[0][0], w[0][1], w[0][2]}, {w[1][0], w[1][1], w[1][2]}, {w[2][0], w[2][1], w[2][2]}});
    solve_checked(ww, t, 3, 3, s, c, p, msg_3x3, [&](a3& so, a3& co, p3& po) { raw_3x3(ww, t, so, co, po); });
}

}  // namespace zyml
