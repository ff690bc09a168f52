// Rotation types, rotation lists, axes, senses of rotation, right-handed bases and shortest
// integral vectors.
#include "analysis_test_util.hpp"

using namespace zyml_test;

namespace {

// Turns an entry of mod6 into the rational form that the tested functions take.
rational_matrix int_matrix(const int_matrix3& m) {
    rational_matrix a(3, 3);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) a.at0(i, j) = r(m[i][j]);
    return a;
}

// Every proper rotation of the two reference families and minus it.
std::vector<rational_matrix> all_rotations() {
    // Negating a 3x3 matrix flips the sign of its determinant, so each proper rotation is followed
    // by its improper partner. The identity belongs to both families and thus occurs twice, which
    // only repeats a check.
    std::vector<rational_matrix> v;
    for (const auto& m : mod6) {
        v.push_back(int_matrix(m));
        rational_matrix n = int_matrix(m);
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) n.at0(i, j) = -n.at0(i, j);
        v.push_back(n);
    }
    return v;
}

// W in the basis formed by the columns of m. Determinant and trace, and with them the rotation
// type, do not change; an axis v becomes M^-1 v.
rational_matrix conjugate(const rational_matrix& w, const rational_matrix& m) {
    return matmul(rational_inverse_matrix(m), matmul(w, m));
}

}  // namespace

// The type is the order of the rotation with the sign of the determinant. For -x+y,-x,-z the
// determinant is -1 and the trace -2; the proper part has trace 2, which is order 6, so the type
// is -6.
TEST(RotationOrder, TypesFromDeterminantAndTrace) {
    struct row {
        const char* symbol;
        int type;
    };
    // The type depends on determinant and trace alone: the shear x+y,y,z has 1 and 3 like the
    // identity and gets type 1. Determinant 2 gives 0, meaning no rotation.
    const row rows[] = {
        {"x,y,z", 1},    {"-x,-y,-z", -1}, {"x,y,-z", -2},   {"-y,x-y,z", 3},  {"x-y,x,z", 6},
        {"-x,-y,z", 2},  {"-y,x,z", 4},    {"y,-x,-z", -4},  {"y,-x+y,-z", -3}, {"-z,-x,-y", -3},
        {"2x,y,z", 0},   {"x+y,y,z", 1},   {"-x+y,-x,-z", -6},
    };
    for (const row& c : rows) EXPECT_EQ(get_rotation_order(mat(c.symbol)), c.type) << c.symbol;

    // A determinant or trace that is not a whole number is no rotation at all (not rounded).
    rational_matrix half = rational_matrix::identity(3);
    half(1, 1) = r(1, 2);  // determinant 1/2, trace 5/2
    EXPECT_EQ(get_rotation_order(half), 0);
    rational_matrix odd = rational_matrix::identity(3);
    odd(1, 1) = r(3, 2);
    odd(2, 2) = r(2, 3);  // determinant 1, trace 19/6
    EXPECT_EQ(get_rotation_order(odd), 0);
    EXPECT_EQ(get_rotation_order(rational_matrix(2, 2)), 0);

    // A pending failure survives.
    const rational_matrix four = mat("-y,x,z");
    // The function reports through its return value and must neither clear nor replace an error
    // that is already recorded.
    plant_error();
    EXPECT_EQ(get_rotation_order(four), 4);
    EXPECT_TRUE(planted_error_survives());
}

TEST(RotationList, OrdersDeterminantsAndFailures) {
    // The types in order are 1, -6, -1, 6, 2 and -2, so each of the orders 6, 1 and 2 finds one
    // proper and one improper operator.
    const auto ops = ops_of({"x,y,z", "-x+y,-x,-z", "-x,-y,-z", "x-y,x,z", "-x,-y,z", "x,y,-z"});
    array2<int> found;
    // A starting value that no count can have, so a call that failed to set n would be noticed.
    int n = -1;
    clear_error();
    EXPECT_TRUE(get_rotations(6, ops, 6, n, found));
    ASSERT_EQ(n, 2);
    // The list has one row per operator given, not per operator found. A row holds the operator's
    // number, counted from one, and its determinant; rows past n are zero.
    EXPECT_EQ(found.rows(), 6);
    EXPECT_EQ(found(1, 1), 2);
    EXPECT_EQ(found(1, 2), -1);
    EXPECT_EQ(found(2, 1), 4);
    EXPECT_EQ(found(2, 2), 1);
    EXPECT_EQ(found(3, 1), 0);

    EXPECT_TRUE(get_rotations(6, ops, 1, n, found));
    ASSERT_EQ(n, 2);
    EXPECT_EQ(found(1, 1), 1);
    EXPECT_EQ(found(2, 1), 3);
    EXPECT_EQ(found(2, 2), -1);

    EXPECT_TRUE(get_rotations(6, ops, 2, n, found));
    ASSERT_EQ(n, 2);
    EXPECT_EQ(found(1, 1), 5);
    EXPECT_EQ(found(1, 2), 1);
    EXPECT_EQ(found(2, 1), 6);
    EXPECT_EQ(found(2, 2), -1);

    EXPECT_TRUE(get_rotations(6, ops, 5, n, found));  // no such order: nothing listed
    EXPECT_EQ(n, 0);
    EXPECT_TRUE(get_rotations(0, ops, 1, n, found));
    EXPECT_EQ(n, 0);
    EXPECT_EQ(err_zyml.error_code, 0);

    // A pending failure survives a successful call.
    plant_error();
    EXPECT_TRUE(get_rotations(6, ops, 2, n, found));
    EXPECT_TRUE(planted_error_survives());

    // A determinant 1/2 stops the listing; the rows listed before stay.
    auto bad = ops_of({"x,y,z", "-x,-y,-z", "x,y,z"});
    // The third block has determinant 1/2. By then the identity and the inversion have been
    // listed, hence n = 2 after the failure.
    bad[2].mat(1, 1) = r(1, 2);
    clear_error();
    EXPECT_FALSE(get_rotations(3, bad, 1, n, found));
    EXPECT_EQ(err_zyml.message, "Get_Rotations@SPACEG: Determinant is not an integer.");
    EXPECT_EQ(n, 2);
    EXPECT_EQ(found(2, 1), 2);
    // Determinant 1 but trace 19/6.
    bad[2].mat(1, 1) = r(3, 2);
    bad[2].mat(2, 2) = r(2, 3);
    clear_error();
    EXPECT_FALSE(get_rotations(3, bad, 1, n, found));
    EXPECT_EQ(err_zyml.message, "Get_Rotations@SPACEG: Trace is not an integer.");
    // More operators asked for than given.
    clear_error();
    EXPECT_FALSE(get_rotations(4, bad, 1, n, found));
    EXPECT_EQ(err_zyml.error_code, 1);
}

// For an improper operator the axis is that of its proper part: x,y,-z is minus the twofold
// rotation -x,-y,z and so has the axis 0,0,1.
TEST(RotationAxis, AxesOfTheWorkedExamples) {
    struct row {
        const char* symbol;
        std::vector<std::int64_t> axis;
    };
    // The sign is fixed by making the last non-zero component positive. That is why -y,-x,-z gives
    // -1,1,0 and not 1,-1,0.
    const row rows[] = {
        {"z,x,y", {1, 1, 1}},   {"-x,-y,z", {0, 0, 1}}, {"x,y,-z", {0, 0, 1}},  {"y,x,-z", {1, 1, 0}},
        {"-y,-x,-z", {-1, 1, 0}}, {"-x+y,y,-z", {1, 2, 0}}, {"x,x-y,-z", {2, 1, 0}}, {"-x,z,y", {0, 1, 1}},
        {"-z,-x,-y", {1, 1, 1}}, {"x-y,x,z", {0, 0, 1}}, {"-x,y,z", {1, 0, 0}},
    };
    for (const row& c : rows) {
        clear_error();
        EXPECT_EQ(ints(get_rotation_axis(mat(c.symbol))), c.axis) << c.symbol;
        EXPECT_EQ(err_zyml.error_code, 0) << c.symbol;
    }
    // The identity and the inversion leave no single direction fixed: W - 1 of the proper part is
    // zero and has rank 0, not 2. The caller gets a zero vector and an error.
    for (const char* s : {"x,y,z", "-x,-y,-z"}) {
        clear_error();
        EXPECT_EQ(ints(get_rotation_axis(mat(s))), (std::vector<std::int64_t>{0, 0, 0}));
        EXPECT_EQ(err_zyml.message, "Get_Rotation_Axis@SPACEG: Rank of matrix U is not two");
    }
    clear_error();
    EXPECT_EQ(ints(get_rotation_axis(mat("2x,y,z"))), (std::vector<std::int64_t>{0, 0, 0}));
    EXPECT_EQ(err_zyml.message, "Get_Rotation_Axis@SPACEG:  Determinant is not +-1");
}

TEST(RotationAxis, RationalRouteAgreesWithTheIntegerRoute) {
    // Blocks with fractions, or with entries too large for the integer route, are conjugates of
    // the reference rotations: their axes are the transformed axes.
    const rational_matrix halve = rational_matrix::from_int_rows({{2, 0, 0}, {0, 1, 0}, {0, 0, 3}});
    const rational_matrix shear = rational_matrix::from_int_rows({{1, 40000, 0}, {0, 1, 0}, {3, 120001, 1}});
    for (const rational_matrix& w : all_rotations()) {
        const int type = get_rotation_order(w);
        for (const rational_matrix* m : {&halve, &shear}) {
            const rational_matrix c = conjugate(w, *m);
            EXPECT_EQ(get_rotation_order(c), type);
            clear_error();
            rational_vector got = get_rotation_axis(c);
            // A change of basis leaves the identity and the inversion as they are, so there is
            // still no axis to find.
            if (type == 1 || type == -1) {
                EXPECT_EQ(err_zyml.message, "Get_Rotation_Axis@SPACEG: Rank of matrix U is not two");
                continue;
            }
            ASSERT_EQ(err_zyml.error_code, 0) << err_zyml.message;
            // The expected axis is found without the function's handling of c: the axis 1,1,1
            // under the first matrix becomes 1/2,1,1/3, which reduces to 3,6,2.
            rational_vector want = matmul(rational_inverse_matrix(*m), get_rotation_axis(w));
            smallest_integral_vector(want);
            // The reduction keeps the sign it is given, so the rule of the last non-zero component
            // has to be applied again before the comparison.
            const rational last = want[2].numerator != 0 ? want[2] : (want[1].numerator != 0 ? want[1] : want[0]);
            if (last.numerator < 0)
                for (auto& x : want) x = -x;
            EXPECT_EQ(ints(got), ints(want));
            EXPECT_EQ(positive_senserot(c, got), positive_senserot(c, want));
        }
    }
}

TEST(RotationSense, PositiveAndNegativeTurns) {
    // z,x,y takes a to b, b to c and c to a, a positive turn about 1,1,1; y,z,x is its inverse.
    EXPECT_TRUE(positive_senserot(mat("z,x,y"), ivec({1, 1, 1})));
    EXPECT_FALSE(positive_senserot(mat("y,z,x"), ivec({1, 1, 1})));
    EXPECT_TRUE(positive_senserot(mat("-y,x,z"), ivec({0, 0, 1})));
    EXPECT_FALSE(positive_senserot(mat("y,-x,z"), ivec({0, 0, 1})));
    EXPECT_TRUE(positive_senserot(mat("x,-z,y"), ivec({1, 0, 0})));
    EXPECT_FALSE(positive_senserot(mat("x,z,-y"), ivec({1, 0, 0})));
    EXPECT_TRUE(positive_senserot(mat("y,-x,-z"), ivec({0, 0, 1})));  // -4: the sense of its proper part
    EXPECT_TRUE(positive_senserot(mat("x-y,x,z"), ivec({0, 0, 1})));
    // A half turn is the same both ways, so twofold axes and mirrors have no positive sense and
    // give false. A false result therefore does not by itself mean a negative turn.
    for (const char* s : {"-x,-y,z", "y,x,-z", "x,-y,-z", "-y,-x,-z", "x,y,-z"})
        EXPECT_FALSE(positive_senserot(mat(s), get_rotation_axis(mat(s)))) << s;
    EXPECT_FALSE(positive_senserot(mat("x,y,z"), ivec({0, 0, 1})));
    // Each proper rotation of order 3, 4 or 6 and its inverse turn opposite ways about its axis.
    for (const rational_matrix& w : all_rotations()) {
        const int t = get_rotation_order(w);
        // Improper rotations have negative types and drop out here along with orders 1 and 2.
        if (t != 3 && t != 4 && t != 6) continue;
        const rational_vector axis = get_rotation_axis(w);
        const rational_matrix wi = rational_inverse_matrix(w);
        // The inverse is measured about the axis of w itself, so exactly one of the two must be
        // positive.
        EXPECT_NE(positive_senserot(w, axis), positive_senserot(wi, axis));
    }
}

TEST(RightHandedness, ExchangesTheFirstTwoColumns) {
    // The determinant is -1, so the columns are exchanged. The second call meets a determinant of
    // +1 and must leave the matrix alone.
    rational_matrix a = rational_matrix::from_int_rows({{0, 1, 0}, {1, 0, 0}, {0, 0, 1}});
    set_right_handedness(a);
    EXPECT_TRUE(rational_equal_matrix(a, rational_matrix::identity(3)));
    set_right_handedness(a);
    EXPECT_TRUE(rational_equal_matrix(a, rational_matrix::identity(3)));
    // Determinant -1 again, but with columns that differ enough to show that the first two are
    // exchanged and that none is negated.
    rational_matrix b = rational_matrix::from_int_rows({{1, 2, 0}, {0, 0, 1}, {0, 1, 0}});
    set_right_handedness(b);
    EXPECT_TRUE(rational_equal_matrix(b, rational_matrix::from_int_rows({{2, 1, 0}, {0, 0, 1}, {1, 0, 0}})));
}

// The vector is scaled to coprime integers and keeps its direction. For -2/3, 4/9, 0 the common
// denominator 9 gives -6, 4, 0, and division by 2 gives -3, 2, 0.
TEST(SmallestIntegralVector, DividesByTheCommonFactor) {
    struct row {
        std::vector<rational> in;
        std::vector<std::int64_t> out;
    };
    const row rows[] = {
        {{r(1, 2), r(1, 3), r(0)}, {3, 2, 0}},
        {{r(4), r(-6), r(2)}, {2, -3, 1}},
        {{r(101), r(202), r(0)}, {1, 2, 0}},           // a factor above 97
        {{r(-2, 3), r(4, 9), r(0)}, {-3, 2, 0}},
        {{r(0), r(0), r(0)}, {0, 0, 0}},                // the zero vector stays
        {{r(2, -4), r(3, 6), r(7)}, {-1, 1, 14}},       // unreduced terms
        {{r(1009 * 1013), r(1009 * 2), r(0)}, {1013, 2, 0}},
    };
    for (const row& c : rows) {
        // The function changes its argument in place, hence the copy.
        std::vector<rational> v = c.in;
        smallest_integral_vector(v);
        EXPECT_EQ(ints(v), c.out);
    }
}
