// The asymmetric-unit boxes of the settings table against the reference table
// data/settings_asu_612.tsv (the boxes of the International Tables' asymmetric units as cctbx
// bounds them, with the fixed values and the origin-choice rules; see data/README.md): every one
// of the 612 rows, so that a single changed bound shows.
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <zymbrel/tables/spacegroups.hpp>

namespace {

std::vector<std::string> split(const std::string& line, char sep) {
    std::vector<std::string> out;
    std::string field;
    std::istringstream in(line);
    while (std::getline(in, field, sep)) out.push_back(field);
    return out;
}

TEST(AsymmetricUnits, EveryBoxAgreesWithTheReferenceTable) {
    std::ifstream in(std::string(ZYML_SOURCE_DIR) + "/data/settings_asu_612.tsv");
    ASSERT_TRUE(in.good());
    int rows = 0;
    std::string header;
    ASSERT_TRUE(std::getline(in, header));
    // The columns are named after what they hold: the box the rules fix (blank where they leave
    // it open), cctbx's box, and the box of the table.
    const std::vector<std::string> names = split(header, '\t');
    ASSERT_EQ(names.size(), 8u) << header;
    EXPECT_EQ(names[5].substr(0, 10), "fixed_box ") << header;
    EXPECT_EQ(names[6], "cctbx_box") << header;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        const std::vector<std::string> f = split(line, '\t');
        ASSERT_EQ(f.size(), 8u) << line;
        const int row = std::stoi(f[0]);
        const zyml::spgr_info_type info = zyml::get_spgr_info(row);
        EXPECT_EQ(info.num_spg, std::stoi(f[1])) << row;
        EXPECT_EQ(info.hm, f[2]) << row;
        EXPECT_EQ(info.hall, f[3]) << row;
        std::array<int, 6> box{};
        const std::vector<std::string> bounds = split(f[7], ',');
        ASSERT_EQ(bounds.size(), 6u) << row;
        for (int k = 0; k < 6; ++k) box[static_cast<std::size_t>(k)] = std::stoi(bounds[static_cast<std::size_t>(k)]);
        EXPECT_EQ(info.asu, box) << "row " << row << " " << f[2];
        if (!f[5].empty()) {
            EXPECT_EQ(f[5], f[7]) << "row " << row << ": a fixed box is the table's box";
        }
        ++rows;
    }
    EXPECT_EQ(rows, zyml::spgr_info_rows);
}

}  // namespace
