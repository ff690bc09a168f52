// Multiplicity of a position.
#include "requests_test_util.hpp"

#include <zymbrel/requests/position_multiplicity.hpp>

using namespace zyml;
using namespace reqtest;

TEST(PositionMultiplicity, OrbitsInPrimitiveAndCentredGroups) {
    struct pos_case {
        const char* hall;
        std::vector<float> pos;
        int multip;
    };
    // A general position gives one point per operator, and a special one that number divided by
    // the order of its site symmetry: -F 4 2 3 has 48 x 4 = 192 operators, and x,0,0 is fixed by 8
    // of them, so 192 / 8 = 24.
    const pos_case cases[] = {
        {"P 1", {0.1f, 0.2f, 0.3f}, 1},
        {"C 1", {0.1f, 0.2f, 0.3f}, 2},
        {"-P 1", {0.1f, 0.2f, 0.3f}, 2},
        {"-P 1", {0.0f, 0.0f, 0.0f}, 1},
        {"-P 1", {0.5f, 0.5f, 0.5f}, 1},
        {"-P 1", {-0.25f, 1.25f, 0.0f}, 2},
        {"-P 1", {0.5f, 0.0f, 0.5f + 0.0005f}, 1},  // within epss of the centre
        {"-F 4 2 3", {0.11f, 0.23f, 0.37f}, 192},
        {"-F 4 2 3", {0.1f, 0.2f, 0.3f}, 96},  // on the twofold axis x,-z+1/2,-y+1/2
        {"-F 4 2 3", {0.0f, 0.0f, 0.0f}, 4},
        {"-F 4 2 3", {0.25f, 0.25f, 0.25f}, 8},
        {"-F 4 2 3", {0.1f, 0.0f, 0.0f}, 24},
        {"-P 4 2 3", {0.5f, 0.5f, 0.5f}, 1},
        {"-P 4 2 3", {0.1f, 0.1f, 0.1f}, 8},
        {"-I 4 2 3", {0.0f, 0.5f, 0.5f}, 6},
        {"P 2y 1'", {0.1f, 0.2f, 0.3f}, 2},    // time inversion plays no part
        {"P 1 1'a", {0.1f, 0.2f, 0.3f}, 2},    // images by an anti-translation count apart
    };
    // The row with z = 0.5005 depends on this tolerance: under a much finer one its inversion
    // image, 0.4995 modulo 1, would count as a second point.
    set_eps_math(0.001f);
    for (const pos_case& c : cases) {
        SCOPED_TRACE(c.hall);
        const spg_type g = group_of_hall(c.hall);
        ASSERT_EQ(err_zyml.error_code, 0) << err_zyml.message;
        EXPECT_EQ(get_multip_pos(c.pos, g), c.multip);
    }
}

TEST(PositionMultiplicity, SuperspaceAndWrongSizes) {
    superspacegroup_type g;
    init_spacegroup(g);
    spaceg_constructor_str("-x,-y,-z,-t,+1;x+1/2,y+1/2,z,t+1/2,+1", g);
    ASSERT_EQ(err_zyml.error_code, 0);
    EXPECT_EQ(get_multip_pos({0.1f, 0.2f, 0.3f, 0.4f}, g), 4);
    // The inversion fixes the origin, so only the centring adds a point, at 1/2,1/2,0,1/2.
    EXPECT_EQ(get_multip_pos({0.0f, 0.0f, 0.0f, 0.0f}, g), 2);
    EXPECT_EQ(get_multip_pos({0.1f, 0.2f, 0.3f}, g), 4);  // three components: the 3 x 3 block

    const spg_type p = group_of_hall("-P 1");
    // Cleared here so that the last check shows that unusable arguments are answered by 0 alone,
    // without raising the error flag.
    err_zyml.error_code = 0;
    EXPECT_EQ(get_multip_pos({}, p), 0);
    EXPECT_EQ(get_multip_pos({0.1f, 0.2f}, p), 0);
    EXPECT_EQ(get_multip_pos({0.1f, 0.2f, 0.3f, 0.4f, 0.5f}, p), 0);
    // The position is valid here; the default-constructed group is what makes the count 0.
    EXPECT_EQ(get_multip_pos({0.1f, 0.2f, 0.3f}, spg_type{}), 0);
    EXPECT_EQ(err_zyml.error_code, 0);
}
