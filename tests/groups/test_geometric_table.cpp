// The geometric symbols of every operator of the 612 table settings and of the 230 types
// requested by their numbers, byte for byte as the report has always printed them (fixture
// tests/groups/fixtures/geometric_symbols_table.tsv, written by tools/sweep/symbol_dump table).
#include <gtest/gtest.h>

#include <zymbrel/foundation/foundation.hpp>
#include <zymbrel/groups/groups.hpp>
#include <zymbrel/groups/geometric_symbols.hpp>

#include <array>
#include <fstream>
#include <string>

namespace {

using namespace zyml;

TEST(GeometricSymbolsTable, SymbolsOfTheTableSettingsStayAsTheyAre) {
    std::ifstream in(std::string(ZYML_TEST_DIR) + "/groups/fixtures/geometric_symbols_table.tsv");
    ASSERT_TRUE(in.good());
    std::string line;
    int count = 0;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        const auto tab = line.find('\t');
        ASSERT_NE(tab, std::string::npos) << line;
        const std::string op = line.substr(0, tab), expected = line.substr(tab + 1);
        rational_matrix m(4, 4);
        get_mat_from_symb_int(op, m);
        ASSERT_EQ(err_zyml.error_code, 0) << op;
        rotation_i3 w{};
        std::array<rational, 3> t{};
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j) w[i][j] = assign_int_rational(m.at0(i, j));
            t[static_cast<std::size_t>(i)] = m.at0(i, 3);
        }
        EXPECT_EQ(symmetry_symbol(w, t), expected) << op;
        EXPECT_EQ(err_zyml.error_code, 0) << op;
        ++count;
    }
    EXPECT_EQ(count, 889);
}

}  // namespace
