// Time-reversal operator tests: anti-translations, 1', -1' and the search of a group for them.
#include "analysis_test_util.hpp"

using namespace zyml_test;

namespace {

struct predicate_case {
    const char* symbol;
    bool anti, one_prime, minus_one_prime;
};

TEST(TimeReversal, PredicatesOfSingleOperators) {
    const predicate_case cases[] = {
        {"x,y,z,-1", false, true, false},
        {"x+1/2,y,z,-1", true, false, false},
        {"-x,-y,-z,-1", false, false, true},
        {"-x+1/2,-y,-z,-1", false, false, false},  // inversion at (1/4,0,0) with time reversal
        {"-x,-y,z,-1", false, false, false},
        {"x,y,z", false, false, false},
        {"x+1/2,y,z", false, false, false},
        {"-x,-y,-z", false, false, false},
    };
    for (const auto& c : cases) {
        const symm_oper_type o = op(c.symbol);
        plant_error();
        EXPECT_EQ(is_op_anti_lattice(o), c.anti) << c.symbol;
        EXPECT_EQ(is_op_1_prime(o), c.one_prime) << c.symbol;
        EXPECT_EQ(is_op_minus_1_prime(o), c.minus_one_prime) << c.symbol;
        EXPECT_TRUE(planted_error_survives()) << c.symbol;
    }
}

TEST(TimeReversal, IntegralTranslationIsNotNull) {
    // x+1,y,z with time reversal: the translation is not reduced, so the operator is no 1'.
    symm_oper_type o = op("x,y,z,-1");
    o.mat(1, 4) = r(1);
    EXPECT_TRUE(is_op_anti_lattice(o));
    EXPECT_FALSE(is_op_1_prime(o));
    // Unreduced terms compare by value.
    o.mat(1, 4) = r(0, 3);
    o.mat(2, 2) = r(2, 2);
    EXPECT_TRUE(is_op_1_prime(o));
    o.mat = mat("-x,-y,-z");
    o.mat(3, 3) = r(-4, 4);
    EXPECT_TRUE(is_op_minus_1_prime(o));
}

TEST(TimeReversal, OperatorsOfOtherDimensions) {
    // A two-dimensional operator (3 x 3 augmented matrix) and a superspace one (5 x 5).
    symm_oper_type o2;
    o2.time_inv = -1;
    o2.mat = rational_matrix::identity(3);
    EXPECT_TRUE(is_op_1_prime(o2));
    o2.mat(1, 3) = r(1, 2);
    EXPECT_TRUE(is_op_anti_lattice(o2));
    symm_oper_type o5;
    o5.time_inv = -1;
    o5.mat = rational_matrix::identity(5);
    for (int i = 1; i <= 4; ++i) o5.mat(i, i) = r(-1);
    EXPECT_TRUE(is_op_minus_1_prime(o5));
    EXPECT_FALSE(is_op_1_prime(o5));
    // An unallocated operator is none of them.
    symm_oper_type none;
    EXPECT_FALSE(is_op_anti_lattice(none));
    EXPECT_FALSE(is_op_1_prime(none));
    EXPECT_FALSE(is_op_minus_1_prime(none));
}

TEST(TimeReversal, SearchOfOnePrimeOperator) {
    EXPECT_EQ(search_oneprime_operator(group("-x,-y,z,-1")), 0);  // only a primed rotation
    EXPECT_EQ(search_oneprime_operator(group("-x,-y,z;x,y,z,-1")), 1);
    EXPECT_EQ(search_oneprime_operator(group("-x,-y,-z,-1")), -1);
    EXPECT_EQ(search_oneprime_operator(group("-x,-y,z")), 0);
    group_type empty;
    EXPECT_EQ(search_oneprime_operator(empty), 0);
    empty.multip = 3;  // more operators claimed than held
    EXPECT_EQ(search_oneprime_operator(empty), 0);

    // A grey centrosymmetric group holds both: the one met first in the list decides.
    EXPECT_EQ(search_oneprime_operator(raw_list(ops_of({"x,y,z", "-x,-y,z", "x,y,z,-1", "-x,-y,-z,-1"}))), 1);
    EXPECT_EQ(search_oneprime_operator(raw_list(ops_of({"x,y,z", "-x,-y,-z,-1", "-x,-y,z", "x,y,z,-1"}))), -1);
    const spg_type grey = group("-x,-y,-z;x,y,z,-1");
    int first = 0;
    for (int i = 0; i < grey.multip && first == 0; ++i) {
        if (is_op_1_prime(grey.op[i])) first = 1;
        if (is_op_minus_1_prime(grey.op[i])) first = -1;
    }
    EXPECT_NE(first, 0);
    EXPECT_EQ(search_oneprime_operator(grey), first);
    // Translations off the origin: neither.
    EXPECT_EQ(search_oneprime_operator(raw_list(ops_of({"x,y,z", "x+1/2,y,z,-1", "-x+1/2,-y,-z,-1"}))), 0);
}

}  // namespace
