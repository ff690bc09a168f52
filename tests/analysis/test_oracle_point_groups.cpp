// Point groups, Laue classes and crystal systems of the 530 Hall settings and of five random
// settings of each, against spglib (tools/oracle_analysis.py).
#include "oracle_fixtures.hpp"

using namespace zyml_test;

namespace {

// The symbol the point-group identification writes for spglib's symbol (settings merged).
std::string merged(const std::string& pg) {
    if (pg == "-42m") return "-4m2";
    if (pg == "-62m") return "-6m2";
    if (pg == "312") return "32";
    if (pg == "31m") return "3m";
    if (pg == "-31m") return "-3m";
    if (pg == "2mm" || pg == "m2m") return "mm2";
    return pg;
}

std::string laue_of(const std::string& pg) {
    static const std::map<std::string, std::string> table{
        {"1", "-1"},       {"-1", "-1"},     {"2", "2/m"},      {"m", "2/m"},      {"2/m", "2/m"},   {"222", "mmm"},
        {"mm2", "mmm"},    {"mmm", "mmm"},   {"4", "4/m"},      {"-4", "4/m"},     {"4/m", "4/m"},   {"422", "4/mmm"},
        {"4mm", "4/mmm"},  {"-4m2", "4/mmm"}, {"4/mmm", "4/mmm"}, {"3", "-3"},     {"-3", "-3"},     {"32", "-3m"},
        {"3m", "-3m"},     {"-3m", "-3m"},   {"6", "6/m"},      {"-6", "6/m"},     {"6/m", "6/m"},   {"622", "6/mmm"},
        {"6mm", "6/mmm"},  {"-6m2", "6/mmm"}, {"6/mmm", "6/mmm"}, {"23", "m-3"},   {"m-3", "m-3"},   {"432", "m-3m"},
        {"-43m", "m-3m"},  {"m-3m", "m-3m"}};
    const auto it = table.find(pg);
    return it == table.end() ? "?" : it->second;
}

std::string trimmed(const std::string& s) {
    const auto e = s.find_last_not_of(' ');
    return e == std::string::npos ? std::string() : s.substr(0, e + 1);
}

// Identifies g and compares with the oracle row; returns the point group found.
void check(spg_type g, const setting_row& row, const std::string& label) {
    ASSERT_TRUE(identify_pointgroup(g)) << label << ": " << err_zyml.message;
    ASSERT_TRUE(identify_laueclass(g)) << label << ": " << err_zyml.message;
    ASSERT_TRUE(identify_crystal_system(g)) << label << ": " << err_zyml.message;
    const std::string want = merged(row.point_group);
    EXPECT_EQ(g.pg_symbol, want) << label;
    EXPECT_EQ(g.laue_symbol, laue_of(want)) << label;
    EXPECT_EQ(trimmed(g.crystal_system), row.crystal_system) << label;

    // The reduced set tells the settings apart; merged, it is the same point group.
    std::string laue, pg;
    clear_error();
    get_laue_pg(g.op, g.numops, g.centred != 1, laue, pg);
    EXPECT_EQ(merged(pg), want) << label;
    EXPECT_EQ(merged(laue == "-31m" ? "-3m" : laue), laue_of(want)) << label;
}

}  // namespace

TEST(OraclePointGroups, TheHallSettings) {
    const auto& rows = settings_530();
    ASSERT_EQ(rows.size(), 530u);
    int index = 0;
    for (const setting_row& row : rows) {
        if (sampled_out(index++, 3)) continue;
        const std::string label = std::to_string(row.hall) + " " + row.hall_symbol;
        const spg_type g = group(joined(row.ops));
        ASSERT_EQ(g.multip, static_cast<int>(row.ops.size())) << label;
        check(g, row, label);
        // In the setting of the table, the reduced set names the setting's own point group.
        std::string laue, pg;
        clear_error();
        get_laue_pg(g.op, g.numops, g.centred != 1, laue, pg);
        EXPECT_EQ(pg, row.setting_point_group) << label;
        EXPECT_EQ(err_zyml.error_code, 0) << label << ": " << err_zyml.message;
    }
}

TEST(OraclePointGroups, RandomSettingsKeepTheirPointGroup) {
    const auto& rows = settings_530();
    std::map<int, const setting_row*> by_hall;
    for (const auto& r : rows) by_hall[r.hall] = &r;
    const auto& randoms = random_settings();
    ASSERT_EQ(randoms.size(), 5 * 530u);
    int index = 0;
    for (const random_row& rnd : randoms) {
        if (sampled_out(index++, 11)) continue;
        const setting_row& row = *by_hall.at(rnd.hall);
        const std::string label = std::to_string(row.hall) + " " + row.hall_symbol + " setting " + std::to_string(rnd.k);
        const auto ops = transformed_ops(row.ops, rnd);
        EXPECT_EQ(ops.back(), canonical_op(rnd.last_op)) << label;
        const spg_type g = group(joined(ops));
        ASSERT_EQ(g.multip, static_cast<int>(row.ops.size())) << label;
        check(g, row, label);
    }
}
