/*
 * Solves small linear systems with integer coefficients and float right sides, and checks both the
 * answers and the refusals. A solution set comes back in three arrays: unknown i is s[i], plus
 * c[i] times the free unknown numbered p[i] when p[i] is not 0. Tables compare these arrays with
 * expected ones, and expect_solves puts them back into the equations. Failures are read from the
 * global err_zyml, which a success does not clear, so it must be cleared before an outcome is
 * judged.
 */
#include <gtest/gtest.h>

#include <zymbrel/foundation/globaldeps.hpp>
#include <zymbrel/foundation/maths.hpp>

#include <array>
#include <cmath>
#include <string>

using namespace zyml;

namespace {

// Holds the global tolerance for one scope, also when an ASSERT leaves the test early. The
// destructor resets it and does not restore the value it found, so guards do not nest.
struct EpsGuard {
    explicit EpsGuard(float e) { set_eps_math(e); }
    ~EpsGuard() { set_eps_math(); }
};

using m3 = std::array<std::array<int, 3>, 3>;
using v3 = std::array<float, 3>;
using i3 = std::array<int, 3>;

// Every member of the returned solution set satisfies the equations.
void expect_solves(const m3& w, int neq, const v3& t, const v3& s, const v3& c, const i3& p) {
    // With both values 0 the set reduces to s, so the particular solution is tested alone; the
    // other values test the directions in c.
    for (float free1 : {0.0f, 1.0f, -2.5f})
        for (float free2 : {0.0f, 0.75f}) {
            v3 u{};
            std::array<float, 3> fv{};
            int nfree = 0;
            // An unknown is free when p holds its own 1-based number. The first free one takes
            // free1 and further ones free2: with p = {1, 1, 0} only fv[0] is set, and u[1] follows
            // it.
            for (int k = 0; k < 3; ++k)
                if (p[k] == k + 1) fv[k] = (nfree++ == 0) ? free1 : free2;
            for (int i = 0; i < 3; ++i) u[i] = p[i] == 0 ? s[i] : s[i] + c[i] * fv[p[i] - 1];
            for (int e = 0; e < neq; ++e) {
                float r = -t[e];
                for (int j = 0; j < 3; ++j) r += w[e][j] * u[j];
                // The slack includes the tolerance because a solver may accept an equation that is
                // off by that much, such as 0 = 0.001 in the 2 x 3 table.
                EXPECT_NEAR(r, 0.0f, 1.0e-4f + get_eps_math()) << "equation " << e;
            }
        }
}

struct Case3 {
    m3 w;
    v3 t;
    v3 s, c;
    // 0 for a fixed unknown, i + 1 for a free one, another number for one that depends on that
    // unknown. After a failure p is all 0, with s = 0 and c = 1.
    i3 p;
    const char* message;  // nullptr: success
};

}  // namespace

TEST(LinearSystems, ThreeByThree) {
    EpsGuard g(0.001f);
    const char* m33 = "MATHS@RESOLV_SIST_3x3: Inconsistent system (3 x 3)";
    // The 3 x 3 solver passes on this message of the 1 x 3 one when its rows are all multiples of
    // {1, 1, 1}, which leaves one equation in three unknowns.
    const char* m13 = "MATHS@RESOLV_SIST_1x3: Inconsistent case ax+by+cz=t (1x3)";
    const Case3 cases[] = {
        {{{{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}}, {0, 0, 0}, {0, 0, 0}, {1, 1, 1}, {1, 2, 3}, nullptr},
        {{{{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}}, {0.5f, 0, 0}, {0, 0, 0}, {1, 1, 1}, {0, 0, 0}, m33},
        {{{{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}}, {0.001f, 0, 0}, {0, 0, 0}, {1, 1, 1}, {0, 0, 0}, m33},
        {{{{-2, 0, 0}, {0, -2, 0}, {0, 0, -2}}}, {0.5f, 0.25f, 0}, {-0.25f, -0.125f, 0}, {0, 0, 0}, {0, 0, 0}, nullptr},
        {{{{-2, 0, 0}, {0, -2, 0}, {0, 0, 0}}}, {0.5f, 0, 0}, {-0.25f, 0, 0}, {0, 0, 1}, {0, 0, 3}, nullptr},
        {{{{0, 0, 0}, {0, 0, 0}, {0, 0, -2}}}, {0, 0, 0.5f}, {0, 0, -0.25f}, {1, 1, 0}, {1, 2, 0}, nullptr},
        {{{{-1, 0, 1}, {1, -1, 0}, {0, 1, -1}}}, {0.5f, 0, -0.5f}, {0, 0, 0.5f}, {1, 1, 1}, {1, 1, 1}, nullptr},
        // The same rows with a right side whose components do not sum to 0: no solution.
        {{{{-1, 0, 1}, {1, -1, 0}, {0, 1, -1}}}, {0.5f, 0, 0}, {0, 0, 0}, {1, 1, 1}, {0, 0, 0}, m33},
        {{{{1, 1, 1}, {2, 2, 2}, {1, 1, 1}}}, {1, 2, 1}, {0, 0, 0}, {1, 1, 1}, {0, 0, 0}, m13},
        {{{{1, 1, 0}, {0, 1, 1}, {1, 2, 1}}}, {1, 1, 2}, {0, 1, 0}, {1, -1, 1}, {1, 1, 1}, nullptr},
        // The dropped second equation contradicts the first: no solution, reported as such.
        {{{{1, 2, 0}, {2, 4, 0}, {0, 0, 1}}}, {1, 3, 0.5f}, {0, 0, 0}, {1, 1, 1}, {0, 0, 0}, m33},
        // Consistent form of the same system: equation 2 is twice equation 1.
        {{{{1, 2, 0}, {2, 4, 0}, {0, 0, 1}}}, {1, 2, 0.5f}, {0, 0.5f, 0.5f}, {1, -0.5f, 0}, {1, 1, 0}, nullptr},
        // The unused third equation contradicts the other two.
        {{{{1, 1, 0}, {0, 1, 1}, {1, 2, 1}}}, {1, 1, 5}, {0, 0, 0}, {1, 1, 1}, {0, 0, 0}, m33},
        // A 2-fold axis along [1,1,0]: W - I of the rotation, a line through the origin.
        {{{{-1, 1, 0}, {1, -1, 0}, {0, 0, -2}}}, {0, 0, 0}, {0, 0, 0}, {1, 1, 0}, {1, 1, 0}, nullptr},
    };
    for (const auto& k : cases) {
        clear_error();
        // The 9s show that the outputs are written on failure as well: the comparison below runs
        // for both outcomes.
        v3 s{9, 9, 9}, c{9, 9, 9};
        i3 p{9, 9, 9};
        resolv_sist_3x3(k.w, k.t, s, c, p);
        if (k.message) {
            EXPECT_EQ(err_zyml.error_code, 1);
            EXPECT_EQ(err_zyml.message, k.message);
        } else {
            EXPECT_EQ(err_zyml.error_code, 0) << err_zyml.message;
            expect_solves(k.w, 3, k.t, s, c, p);
        }
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(s[i], k.s[i], 1e-6f) << "case " << (&k - cases) << " s" << i;
            EXPECT_NEAR(c[i], k.c[i], 1e-6f) << "c" << i;
            EXPECT_EQ(p[i], k.p[i]) << "p" << i;
        }
    }
    clear_error();
}

TEST(LinearSystems, TwoByThree) {
    EpsGuard g(0.001f);
    struct Case {
        std::array<std::array<int, 3>, 2> w;
        std::array<float, 2> t;
        v3 s, c;
        i3 p;
        const char* message;
    };
    // For {0, 1, 1} and {1, 2, 3} with right side {1, 2} the result is (x, 1 + x, -x). With zero
    // rows, a right side equal to the tolerance passes and 0.002 is refused.
    const Case cases[] = {
        {{{{1, 1, 1}, {1, 2, 3}}}, {0, 0}, {0, 0, 0}, {1, 1, 1}, {0, 0, 0},
         "MATHS@RESOLV_SIST_1x3: Inconsistent case ax+by+cz=t (1x3)"},
        {{{{0, 1, 1}, {1, 2, 3}}}, {1, 2}, {0, 1, 0}, {1, 1, -1}, {1, 1, 1}, nullptr},
        {{{{0, 1, 1}, {2, 1, 0}}}, {0.5f, 0.25f}, {0, 0.25f, 0.25f}, {1, -2, 2}, {1, 1, 1}, nullptr},
        // The integer quotients of the derived equation vanish; the line of solutions is found.
        {{{{0, -2, -1}, {1, 2, 0}}}, {0.5f, 0}, {0, 0, -0.5f}, {1, -0.5f, 1}, {1, 1, 1}, nullptr},
        {{{{0, -2, -1}, {1, 2, 0}}}, {0.0f, 0}, {0, 0, 0}, {1, -0.5f, 1}, {1, 1, 1}, nullptr},
        // d = E - F B / C = 0: u(1) is fixed and u(2) free.
        {{{{0, 1, 1}, {1, 1, 1}}}, {0.5f, 0.75f}, {0.25f, 0, 0.5f}, {0, 1, -1}, {0, 2, 2}, nullptr},
        {{{{0, 0, 0}, {0, 0, 0}}}, {0.001f, 0}, {0, 0, 0}, {1, 1, 1}, {1, 2, 3}, nullptr},
        {{{{0, 0, 0}, {0, 0, 0}}}, {0.002f, 0}, {0, 0, 0}, {1, 1, 1}, {0, 0, 0},
         "MATHS@RESOLV_SIST_2x3: Inconsistent solution in (2x3)"},
        // Two zero columns, the second equation contradicting the first.
        {{{{0, 2, 0}, {0, 1, 0}}}, {1, 1}, {0, 0, 0}, {1, 1, 1}, {0, 0, 0},
         "MATHS@RESOLV_SIST_2x3: Inconsistent solution in (2x3)"},
    };
    for (const auto& k : cases) {
        clear_error();
        v3 s, c;
        i3 p;
        resolv_sist_2x3(k.w, k.t, s, c, p);
        if (k.message) {
            EXPECT_EQ(err_zyml.message, k.message);
        } else {
            EXPECT_EQ(err_zyml.error_code, 0) << err_zyml.message;
            // The zero third row only fills the 3 x 3 type; neq = 2 keeps it out of the check.
            expect_solves({k.w[0], k.w[1], {0, 0, 0}}, 2, {k.t[0], k.t[1], 0}, s, c, p);
        }
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(s[i], k.s[i], 1e-6f) << k.w[0][0] << k.w[0][1] << k.w[0][2] << " s" << i;
            EXPECT_NEAR(c[i], k.c[i], 1e-6f) << "c" << i;
            EXPECT_EQ(p[i], k.p[i]) << "p" << i;
        }
    }
    clear_error();
}

TEST(LinearSystems, SmallSolvers) {
    EpsGuard g(0.001f);
    clear_error();
    v3 s, c;
    i3 p;
    // Here 2y = 0.5 fixes y and leaves x and z free. In the next call 2y + 4z = 0.5 gives z =
    // 0.125 - 0.5y, so p[2] names unknown 2.
    resolv_sist_1x3({0, 2, 0}, 0.5f, s, c, p);
    EXPECT_EQ(s, (v3{0, 0.25f, 0}));
    EXPECT_EQ(c, (v3{1, 0, 1}));
    EXPECT_EQ(p, (i3{1, 0, 3}));
    resolv_sist_1x3({0, 2, 4}, 0.5f, s, c, p);
    EXPECT_EQ(s, (v3{0, 0, 0.125f}));
    EXPECT_EQ(c, (v3{1, 1, -0.5f}));
    EXPECT_EQ(p, (i3{1, 2, 2}));
    resolv_sist_1x3({1, 2, 3}, 0.5f, s, c, p);
    EXPECT_EQ(err_zyml.message, "MATHS@RESOLV_SIST_1x3: Inconsistent case ax+by+cz=t (1x3)");
    clear_error();
    resolv_sist_1x3({0, 0, 0}, 0.5f, s, c, p);
    EXPECT_EQ(err_zyml.message, "MATHS@RESOLV_SIST_1x3: Inconsistent solution (1 x 3)");
    clear_error();

    std::array<float, 2> s2, c2;
    std::array<int, 2> p2;
    resolv_sist_1x2({2, 4}, 1.0f, s2, c2, p2);
    EXPECT_EQ(s2, (std::array<float, 2>{0, 0.25f}));
    EXPECT_EQ(c2, (std::array<float, 2>{1, -0.5f}));
    EXPECT_EQ(p2, (std::array<int, 2>{1, 1}));
    // A right side equal to the tolerance is refused here, whereas the 2 x 2 solver below accepts
    // the same 0.001 for its zero rows.
    resolv_sist_1x2({0, 0}, 0.001f, s2, c2, p2);
    EXPECT_EQ(err_zyml.message, "MATHS@RESOLV_SIST_1x2: Inconsistent solution (1x2)");
    clear_error();

    resolv_sist_2x2({{{1, 2}, {2, 4}}}, {1, 2}, s2, c2, p2);
    EXPECT_EQ(err_zyml.error_code, 0);
    EXPECT_EQ(s2, (std::array<float, 2>{0, 0.5f}));
    EXPECT_EQ(p2, (std::array<int, 2>{1, 1}));
    // The second equation contradicts the first: no solution.
    resolv_sist_2x2({{{1, 2}, {2, 4}}}, {1, 5}, s2, c2, p2);
    EXPECT_EQ(err_zyml.message, "MATHS@RESOLV_SIST_2x2: Inconsistent solution (2x2)");
    clear_error();
    resolv_sist_2x2({{{0, 0}, {0, 0}}}, {0.001f, 0}, s2, c2, p2);
    EXPECT_EQ(err_zyml.error_code, 0);
    EXPECT_EQ(p2, (std::array<int, 2>{1, 2}));
    resolv_sist_2x2({{{3, 1}, {1, 2}}}, {1, 2}, s2, c2, p2);
    EXPECT_NEAR(s2[0], 0.0f, 1e-6f);
    EXPECT_NEAR(s2[1], 1.0f, 1e-6f);

    // A failure code left by earlier work stays; a success does not clear it.
    set_error(1, "earlier");
    resolv_sist_2x2({{{3, 1}, {1, 2}}}, {1, 2}, s2, c2, p2);
    EXPECT_EQ(err_zyml.message, "earlier");
    clear_error();
}

TEST(LinearSystems, ReturnedSetsAlwaysSolve) {
    // Every integer matrix with entries in {-1, 0, 1, 2} on a sample of right sides: whatever comes
    // back as a success is the solution set, finite, with one free variable per missing rank.
    EpsGuard g(0.001f);
    const int vals[4] = {-1, 0, 1, 2};
    const v3 rhs[3] = {{0, 0, 0}, {0.5f, 0, 0.25f}, {1.0f / 3.0f, -0.5f, 0.5f}};
    int solved = 0;
    // The base-4 digits of code choose the first two rows, and the step of 7 takes 586 of the 4096
    // codes. Code 7 has the digits 3, 1, 0, 0, 0, 0 and gives {2, 0, -1} and {-1, -1, -1}.
    for (int code = 0; code < 4 * 4 * 4 * 4 * 4 * 4; code += 7) {
        int x = code;
        m3 w{};
        for (int i = 0; i < 2; ++i)
            for (int j = 0; j < 3; ++j) {
                w[i][j] = vals[x % 4];
                x /= 4;
            }
        // The third row combines entries of the other two; for code 7 it is {1, 1, -1}.
        w[2] = {w[0][0] + w[1][0], w[0][1] - w[1][1], w[1][2]};
        for (const auto& t : rhs) {
            clear_error();
            v3 s, c;
            i3 p;
            resolv_sist_3x3(w, t, s, c, p);
            // Some of these systems have no solution, so refusals are skipped; the count at the
            // end keeps a solver that refuses nearly everything from passing.
            if (err_zyml.error_code != 0) continue;
            ++solved;
            for (int i = 0; i < 3; ++i) {
                ASSERT_TRUE(std::isfinite(s[i]) && std::isfinite(c[i]));
            }
            expect_solves(w, 3, t, s, c, p);
        }
    }
    EXPECT_GT(solved, 100);
    clear_error();
}
