// Lattice letters of the 530 Hall settings against the first letter of spglib's symbol of the
// setting (tools/oracle_analysis.py).
#include "oracle_fixtures.hpp"
#include "sanitizer_builds.hpp"

using namespace zyml_test;

TEST(OracleLattice, LettersOfTheHallSettings) {
    const auto& rows = settings_530();
    ASSERT_EQ(rows.size(), 530u);
    int compared = 0;
    int index = 0;
    for (const setting_row& row : rows) {
        if (sampled_out(index++, 3)) continue;
        const std::string label = std::to_string(row.hall) + " " + row.hall_symbol;
        spg_type g = group(joined(row.ops));
        const std::string letter = get_lattice_type_l(g.num_centrings, g.centrings);
        // On rhombohedral axes the cell is primitive: spglib's "R" is no centring there.
        const std::string want = row.choice == "R" ? std::string("P") : row.full_hm.substr(0, 1);
        EXPECT_EQ(letter, want) << label;
        if (row.choice != "R") ++compared;
        // The same letter from the operator list, and as the first character of the magnetic symbol.
        std::vector<std::string> gens;
        for (const auto& s : row.ops) gens.push_back(s);
        EXPECT_EQ(get_lattice_type_from_gener(static_cast<int>(gens.size()), gens), want) << label;
        ASSERT_TRUE(get_magnetic_lattice(g)) << label << ": " << err_zyml.message;
        EXPECT_EQ(g.mag_lattice_type, want + " ") << label;
    }
#if !ZYML_TEST_ASAN
    EXPECT_EQ(compared, 530 - 7);  // the seven settings on rhombohedral axes are primitive
#endif
}
