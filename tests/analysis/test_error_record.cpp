// The routines that do not clear the error record on entry: a failure pending from an earlier call
// is still there after a call of theirs that succeeds.
#include <gtest/gtest.h>

#include <array>

#include "analysis_test_util.hpp"

using namespace zyml_test;

TEST(ErrorRecord, PendingFailuresSurviveTheRoutinesThatDoNotClearIt) {
    // The Hall parser.
    std::vector<std::string> gen;
    int ngen = 0;
    plant_error();
    get_generators_from_hall("-P 2ac 2n", gen, ngen);
    EXPECT_EQ(ngen, 3);
    EXPECT_TRUE(planted_error_survives());

    // The rotation analysis.
    spg_type pnma = hall_group("-P 2ac 2n");
    const rational_matrix four = mat("-y,x,z");
    plant_error();
    int nfound = 0;
    array2<int> found;
    EXPECT_TRUE(get_rotations(pnma.multip, pnma.op, 2, nfound, found));
    EXPECT_EQ(nfound, 6);
    EXPECT_EQ(ints(get_rotation_axis(four)), (std::vector<std::int64_t>{0, 0, 1}));
    const std::array<rational, 3> c{r(0), r(0), r(1)};
    EXPECT_TRUE(positive_senserot(four, c));
    rational_matrix left = rational_matrix::from_int_rows({{0, 1, 0}, {1, 0, 0}, {0, 0, 1}});
    set_right_handedness(left);
    std::array<rational, 3> v{r(1, 2), r(1, 3), r(0)};
    smallest_integral_vector(v);
    EXPECT_EQ(ints(v), (std::vector<std::int64_t>{3, 2, 0}));
    EXPECT_TRUE(planted_error_survives());

    // The standard basis: Mp and Mc of Pnma are the identity.
    clear_error();
    ASSERT_TRUE(identify_point_symmetry(pnma));
    const rational_matrix p = get_p_matrix(pnma);
    ASSERT_EQ(err_zyml.error_code, 0);
    plant_error();
    const rational_matrix mp = get_mp_matrix(pnma, p);
    const rational_matrix mc = get_mc_matrix(pnma.laue_symbol, mp);
    EXPECT_FALSE(rational_is_singular(matmul(mp, mc), 3));
    EXPECT_TRUE(planted_error_survives());
}
