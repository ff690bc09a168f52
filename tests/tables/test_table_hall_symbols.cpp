// The Hall symbols of the settings table and of the Shubnikov table: every one reads, each word
// has its screw digit right after its order digit, and the settings rows are the symbols that the
// Hall reader's oracle test checks group by group (HallOracle.SettingsTableSymbolsGiveTheOracleGroups;
// the Shubnikov rows are checked against their generator lists by ShubnikovGroups).
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <zymbrel/foundation/globaldeps.hpp>
#include <zymbrel/groups/groups.hpp>
#include <zymbrel/hall/hall.hpp>
#include <zymbrel/tables/shubnikov.hpp>
#include <zymbrel/tables/spacegroups.hpp>

namespace {

std::string trimmed(std::string s) {
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

// The Hall symbols of the settings table, row by row.
std::vector<std::string> settings_symbols() {
    zyml::set_spgr_info();
    std::vector<std::string> out;
    for (const auto& row : zyml::spgr_info) out.push_back(row.hall);
    return out;
}

// The magnetic Hall symbols of the Shubnikov table, row by row.
std::vector<std::string> shubnikov_symbols() {
    std::vector<std::string> out;
    for (int k = 1; k <= zyml::shubnikov_group_count; ++k) out.push_back(trimmed(zyml::shubnikov_info_row(k).mhall));
    return out;
}

TEST(TableHallSymbols, SettingsRowsAreTheSymbolsOfTheOracleFixture) {
    std::ifstream in(std::string(ZYML_TEST_DIR) + "/hall/fixtures/hall_table_612.tsv");
    ASSERT_TRUE(in) << "fixture missing";
    std::vector<std::string> fixture;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        const auto a = line.find('\t');
        const auto b = line.find('\t', a + 1);
        ASSERT_NE(b, std::string::npos) << line;
        std::string hall = line.substr(a + 1, b - a - 1);
        // The oracle writes the face-diagonal axis "'"; the tables write "^".
        std::replace(hall.begin(), hall.end(), '\'', '^');
        fixture.push_back(hall);
    }
    EXPECT_EQ(fixture, settings_symbols());
}

// Whether every digit of every rotation word stands as its order digit or right after it.
bool screw_digits_in_place(const std::string& symbol) {
    const std::string words = symbol.substr(0, symbol.find('('));
    std::size_t i = words.find(' ');  // after the lattice letter
    while (i < words.size()) {
        while (i < words.size() && words[i] == ' ') ++i;
        std::size_t j = i;
        while (j < words.size() && words[j] != ' ') ++j;
        std::string word = words.substr(i, j - i);
        if (!word.empty() && word[0] == '-') word.erase(0, 1);
        for (std::size_t p = 2; p < word.size(); ++p)
            if (word[p] >= '0' && word[p] <= '9') return false;
        i = j;
    }
    return true;
}

TEST(TableHallSymbols, EverySymbolReadsWithItsScrewDigitsInPlace) {
    std::vector<std::string> all = settings_symbols();
    const std::vector<std::string> magnetic = shubnikov_symbols();
    all.insert(all.end(), magnetic.begin(), magnetic.end());
    std::set<std::string> distinct(all.begin(), all.end());
    // 553 symbols of the settings table and 1651 magnetic ones; the 230 groups without time
    // reversal (type 1) have the symbols of settings rows.
    EXPECT_EQ(std::set<std::string>(all.begin(), all.begin() + zyml::spgr_info_rows).size(), 553u);
    EXPECT_EQ(std::set<std::string>(magnetic.begin(), magnetic.end()).size(), 1651u);
    EXPECT_EQ(distinct.size(), 1974u);
    for (const std::string& symbol : distinct) {
        EXPECT_TRUE(screw_digits_in_place(symbol)) << symbol;
        zyml::clear_error();
        std::vector<std::string> gen;
        int ngen = 0;
        zyml::get_generators_from_hall(symbol, gen, ngen);
        ASSERT_EQ(zyml::err_zyml.error_code, 0) << symbol << ": " << zyml::err_zyml.message;
        ASSERT_GE(ngen, 1) << symbol;
        zyml::spg_type grp;
        zyml::spaceg_constructor_genv(gen, grp);
        EXPECT_EQ(zyml::err_zyml.error_code, 0) << symbol << ": " << zyml::err_zyml.message;
    }
}

}  // namespace
