// The geometric symbols of every operator of the 530 Hall settings against an independent
// analysis (fixture written by tools/oracle_geometric_symbols.py with cctbx.sgtbx).
#include <gtest/gtest.h>

#include <zymbrel/foundation/foundation.hpp>
#include <zymbrel/groups/groups.hpp>
#include <zymbrel/groups/geometric_symbols.hpp>

#include "groups/symbol_location.hpp"

#include <array>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace zyml;

using symbol_location::affine_set;
using symbol_location::parse_set;
using symbol_location::parse_symbol;
using symbol_location::parsed_symbol;
using symbol_location::split;
using vec = symbol_location::vec;

// An unreadable text is reported but does not stop the caller, which goes on with whatever vector
// the parser returned.
vec vector_of(const std::string& text) {
    bool ok = false;
    const vec v = symbol_location::vector_of(text, &ok);
    EXPECT_TRUE(ok) << text;
    return v;
}

// The tolerance is absolute, for each component. It must absorb the rounding of symbols printed to
// four decimals: 47/120 written as 0.3917 is off by about 3.3e-5, and a multiplication by w can
// enlarge that.
bool near(const vec& a, const vec& b, double eps = 2e-4) {
    return std::fabs(a[0] - b[0]) <= eps && std::fabs(a[1] - b[1]) <= eps && std::fabs(a[2] - b[2]) <= eps;
}

using symbol_location::apply;

rotation_i3 square(const rotation_i3& w) { return symbol_location::product(w, w); }

// A vanishing cross product also accepts opposite directions, so this says nothing about the
// sense. A zero a is refused, because its cross product vanishes with every b.
bool parallel(const vec& a, const vec& b) {
    vec c{a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
    return near(c, {0, 0, 0}, 1e-4) && !near(a, {0, 0, 0}, 1e-6);
}

// Every point of the set is fixed by x -> w x + t, and the set has the given dimension; a line
// runs along ev.
void check_fixed_set(const std::string& where, const affine_set& set, const rotation_i3& w, const vec& t,
                     int dimension, const vec* ev) {
    // A failed ASSERT returns from this helper only; the calling test continues with its next
    // check.
    ASSERT_TRUE(set.ok) << where;
    EXPECT_EQ(set.dimension(), dimension) << where;
    // The deviation w x + t - x is affine in the parameters, so if it vanishes at the origin and
    // the three unit points it vanishes everywhere. The last probe is a general point on top of
    // these.
    const vec probes[] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0.3, -0.7, 1.9}};
    for (const vec& u : probes) {
        vec x = set.at(u);
        EXPECT_TRUE(near(apply(w, x, t), x)) << where;
    }
    if (ev && dimension == 1) {
        for (int k = 0; k < 3; ++k)
            if (set.used[k]) {
                EXPECT_TRUE(parallel(set.direction[k], *ev)) << where;
            }
    }
}

TEST(GeometricSymbolsOracle, AllOperatorsOfTheHallSettings) {
    std::ifstream in(std::string(ZYML_TEST_DIR) + "/groups/fixtures/geometric_cctbx.txt");
    ASSERT_TRUE(in.good());
    std::string line, setting;
    int settings = 0, operators = 0;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> f = split(line, '\t');
        if (f[0] == "S") {
            setting = f[2];
            ++settings;
            continue;
        }
        // The fields after the tag are the operator, its type, sense, axis direction ev, intrinsic
        // translation and a point of the element.
        ASSERT_EQ(f.size(), 7u) << line;
        ++operators;
        const std::string where = setting + " | " + f[1];
        const int type = std::stoi(f[2]);
        const int sense = std::stoi(f[3]);
        const vec ev = vector_of(f[4]);
        const vec intrinsic = vector_of(f[5]);
        const vec point = vector_of(f[6]);

        rational_matrix m(4, 4);
        get_mat_from_symb_int(f[1], m);
        ASSERT_EQ(err_zyml.error_code, 0) << where;
        rotation_i3 w{};
        std::array<rational, 3> tf{};
        vec t{};
        // The matrix counts from 1 and w, tf and t from 0; column 4 is the translation. The symbol
        // is made from the exact tf, while t serves the numerical checks.
        for (int i = 1; i <= 3; ++i) {
            for (int j = 1; j <= 3; ++j) w[i - 1][j - 1] = assign_int_rational(m(i, j));
            tf[static_cast<std::size_t>(i - 1)] = m(i, 4);
            t[i - 1] = assign_real_rational_cp(m(i, 4));
        }

        std::string symbol = symmetry_symbol(w, tf);
        ASSERT_EQ(err_zyml.error_code, 0) << where << " -> " << symbol << ": " << err_zyml.message;
        parsed_symbol p = parse_symbol(symbol);
        const std::string info = where + " -> " + symbol;
        EXPECT_TRUE(p.ok) << info;
        EXPECT_EQ(p.type, type) << info;
        if (std::abs(type) >= 3) {
            // The sense holds for the direction in which the free parameter of the written axis
            // grows; the oracle gives it for its own direction ev.
            std::string axis_text = p.location.substr(0, p.location.find(';'));
            // Without a ';' the find gives npos and substr keeps the whole location, so rotations
            // and rotoinversions share this line.
            affine_set axis = parse_set(axis_text);
            double along = 0.0;
            // Only the sign of the scalar product matters. For an axis written x,0,-x and ev =
            // (-1,0,1) it is -2, so a sense of 1 in the fixture must appear as '-'.
            for (int k = 0; k < 3; ++k)
                if (axis.used[k])
                    along = axis.direction[k][0] * ev[0] + axis.direction[k][1] * ev[1] + axis.direction[k][2] * ev[2];
            ASSERT_NE(along, 0.0) << info;
            EXPECT_EQ(p.sense, sense * along > 0 ? '+' : '-') << info;
        } else {
            EXPECT_EQ(p.sense, ' ') << info;
        }
        EXPECT_TRUE(near(p.intrinsic, intrinsic)) << info;

        const vec reduced{t[0] - intrinsic[0], t[1] - intrinsic[1], t[2] - intrinsic[2]};
        switch (type) {
            case 1:
                EXPECT_TRUE(p.location.empty()) << info;
                break;
            // An inversion fixes a single point, so the written location can be compared with the
            // fixture's directly.
            case -1: {
                affine_set set = parse_set(p.location);
                EXPECT_EQ(set.dimension(), 0) << info;
                EXPECT_TRUE(near(set.constant, point)) << info;
                break;
            }
            case -2:
                check_fixed_set(info, parse_set(p.location), w, reduced, 2, nullptr);
                // A plane or line can be written from different starting points, so the fixture's
                // point is tested against the operator and not against the written constant.
                EXPECT_TRUE(near(apply(w, point, reduced), point)) << info;
                break;
            case 2: case 3: case 4: case 6:
                check_fixed_set(info, parse_set(p.location), w, reduced, 1, &ev);
                EXPECT_TRUE(near(apply(w, point, reduced), point)) << info;
                break;
            default: {  // -3, -4, -6: "axis; inversion point"
                std::size_t semi = p.location.find("; ");
                ASSERT_NE(semi, std::string::npos) << info;
                affine_set axis = parse_set(p.location.substr(0, semi));
                affine_set centre = parse_set(p.location.substr(semi + 2));
                EXPECT_EQ(centre.dimension(), 0) << info;
                EXPECT_TRUE(near(centre.constant, point)) << info;
                // A rotoinversion fixes only its inversion point and reverses the axis about it.
                // Its square (w w, w t + t) is a pure rotation about the same axis, which
                // therefore must be fixed point by point.
                const rotation_i3 w2 = square(w);
                const vec wt = apply(w, t, {0, 0, 0});
                check_fixed_set(info, axis, w2, {wt[0] + t[0], wt[1] + t[1], wt[2] + t[2]}, 1, &ev);
                break;
            }
        }
    }
    // The totals guard against a truncated fixture, with which the loop would pass after checking
    // little or nothing.
    EXPECT_EQ(settings, 530);
    EXPECT_GT(operators, 7000);
}

}  // namespace
