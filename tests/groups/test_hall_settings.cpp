// Cross-check of the constructors against the operator sets of the 530 Hall
// settings written by tools/oracle_hall_settings.py (spglib and gemmi).
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <zymbrel/foundation/foundation.hpp>
#include <zymbrel/groups/groups.hpp>

using namespace zyml;

namespace {

std::vector<std::string> split(const std::string& s, char sep) {
    std::vector<std::string> out;
    std::string cur;
    std::istringstream in(s);
    while (std::getline(in, cur, sep)) out.push_back(cur);
    return out;
}

// Canonical text of an operator read from an oracle triplet.
std::string canonical(const std::string& triplet) {
    symm_oper_type op = get_op_from_symb(triplet + ",+1");
    return string_from_op(op);
}

}  // namespace

TEST(HallSettings, GeneratorsCloseToTheOracleOperatorSets) {
    std::ifstream in(std::string(ZYML_TEST_DIR) + "/groups/fixtures/hall_settings_530.tsv");
    ASSERT_TRUE(in.good());
    std::string line;
    int rows = 0;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        auto cols = split(line, '\t');
        ASSERT_EQ(cols.size(), 4u) << line;
        ++rows;
        spg_type g;
        spaceg_constructor_str(cols[2], g, std::nullopt, true);
        ASSERT_EQ(err_zyml.error_code, 0) << cols[0] << " " << cols[1] << ": " << err_zyml.message;
        auto expected_ops = split(cols[3], ';');
        std::set<std::string> expected;
        for (const auto& t : expected_ops) expected.insert(canonical(t));
        ASSERT_EQ(g.multip, static_cast<int>(expected_ops.size())) << cols[0] << " " << cols[1];
        std::set<std::string> got(g.symb_op.begin(), g.symb_op.end());
        EXPECT_EQ(got, expected) << cols[0] << " " << cols[1];
        // The stored symbols are those of the stored operators.
        for (int i = 0; i < g.multip; ++i) ASSERT_EQ(g.symb_op[i], string_from_op(g.op[i])) << cols[1];
        // The magnetic variant with the last generator primed keeps its symbols consistent too.
        spg_type gm;
        spaceg_constructor_str(cols[2] + ",-1", gm);
        if (cols[2] != "x,y,z") {
            ASSERT_EQ(err_zyml.error_code, 0) << cols[1] << ": " << err_zyml.message;
            for (int i = 0; i < gm.multip; ++i) ASSERT_EQ(gm.symb_op[i], string_from_op(gm.op[i])) << cols[1];
        }
        // Identity first, every inverse found, and the counts agree with the multiplicity.
        EXPECT_EQ(g.symb_op[0], "x,y,z,+1");
        ASSERT_TRUE(g.inv.has_value());
        for (int i = 1; i < g.multip; ++i) EXPECT_GT((*g.inv)[i], 0);
        const int factor = (g.centred == 1) ? 1 : 2;
        EXPECT_EQ((g.num_centrings + 1) * g.numops * factor, g.multip) << cols[1];
        EXPECT_EQ(g.mag_type, 1);
        EXPECT_FALSE(g.magnetic);
    }
    EXPECT_EQ(rows, 530);
}
