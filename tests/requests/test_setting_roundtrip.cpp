// Round trips of the change of setting: every row of the settings table moved onto its number's
// default row (settings from cctbx, tools/oracle_setting_roundtrip.py), and random settings
// followed by their inverse giving the group back exactly.
#include "requests_test_util.hpp"
#include "sanitizer_builds.hpp"

#include <zymbrel/requests/change_setting.hpp>

#include <random>

using namespace zyml;
using namespace reqtest;

namespace {

// The operator set of a group in block 0 order, as the list it is (for exact comparisons).
std::vector<op_key> block_keys(const spg_type& g, int n) {
    std::vector<op_key> v;
    for (int i = 0; i < n && i < g.multip; ++i) v.push_back(key_of(g.op[static_cast<std::size_t>(i)]));
    return v;
}

std::vector<frac> snapshot_centre(const spg_type& g) {
    std::vector<frac> v;
    for (const rational& x : g.centre_coord) v.push_back(reduced(x));
    return v;
}


}  // namespace

TEST(SettingRoundTrip, EveryTableRowMovesOntoItsDefaultRow) {
    const auto rows = read_tsv(fixture("setting_roundtrip_612.tsv"));
    ASSERT_EQ(rows.size(), 612u);
    set_spgr_info();
    int compared = 0;
    for (const auto& r : rows) {
        ASSERT_EQ(r.size(), 5u);
        const std::string& hall = r[2];
        const std::string& default_hall = r[3];
        const std::string& setting = r[4];
        SCOPED_TRACE("row " + r[0] + ": " + hall + " :: " + setting);
        // The fixture's default row is the row a bare number selects.
        std::string lookup_hall;
        get_spacegroup_symbols(r[1], nullptr, &lookup_hall);
        EXPECT_EQ(rtrim(lookup_hall), default_hall);

        spg_type g = group_of_hall(hall);
        ASSERT_EQ(err_zyml.error_code, 0) << err_zyml.message;
        const spg_type target = group_of_hall(default_hall);
        ASSERT_EQ(err_zyml.error_code, 0) << err_zyml.message;
        change_setting_spaceg(setting, g);
        ASSERT_EQ(err_zyml.error_code, 0) << err_zyml.message;
        EXPECT_EQ(g.multip, target.multip);
        EXPECT_EQ(op_set(g), op_set(target));
        EXPECT_EQ(g.num_centrings, target.num_centrings);
        EXPECT_EQ(centring_set(g), centring_set(target));
        EXPECT_EQ(g.centred == 1, target.centred == 1);
        EXPECT_EQ(g.setting_text, setting);
        expect_generators_generate(g);
        ++compared;
    }
    EXPECT_EQ(compared, 612);
}

TEST(SettingRoundTrip, RandomSettingsAndTheirInverses) {
    const auto rows = read_tsv(fixture("setting_roundtrip_612.tsv"));
    ASSERT_EQ(rows.size(), 612u);
    std::mt19937 rng(20261216);
    // Unimodular bases from products of shears and permutations, optionally doubled, and
    // origin shifts in twelfths and eighths.
    auto random_setting = [&]() {
        int p[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
        for (int k = 0; k < 3; ++k) {
            const int i = static_cast<int>(rng() % 3), j = static_cast<int>((i + 1 + rng() % 2) % 3);
            const int f = static_cast<int>(rng() % 3) - 1;
            for (int r = 0; r < 3; ++r) p[r][j] += f * p[r][i];  // column j += f column i
        }
        if (rng() % 2) {  // an even permutation of the columns keeps the determinant
            for (int r = 0; r < 3; ++r) {
                const int t = p[r][0];
                p[r][0] = p[r][1];
                p[r][1] = p[r][2];
                p[r][2] = t;
            }
        }
        const int scale = rng() % 4 == 0 ? 2 : 1;
        std::string s;
        for (int j = 0; j < 3; ++j) {
            std::string item;
            for (int i = 0; i < 3; ++i) {
                const int c = scale * p[i][j];
                if (c == 0) continue;
                if (c > 0 && !item.empty()) item += '+';
                if (c == -1)
                    item += '-';
                else if (c != 1)
                    item += std::to_string(c);
                item += "abc"[i];
            }
            s += (j ? "," : "") + item;
        }
        const char* shifts[] = {"0", "1/2", "1/4", "-1/3", "1/12", "3/8", "-5/6"};
        s += ";";
        for (int i = 0; i < 3; ++i) s += std::string(i ? "," : "") + shifts[rng() % 7];
        return s;
    };
#if ZYML_TEST_ASAN
    const std::size_t step = 5;  // a sample in the sanitizer build
#else
    const std::size_t step = 1;
#endif
    int done = 0;
    for (std::size_t k = 0; k < rows.size(); k += step) {
        const std::string& hall = rows[k][2];
        for (int trial = 0; trial < 3; ++trial) {
            const std::string setting = random_setting();
            SCOPED_TRACE(hall + " :: " + setting);
            const spg_type original = group_of_hall(hall);
            spg_type g = original;
            change_setting_spaceg(setting, g);
            if (err_zyml.error_code != 0) {
                // Only a doubled cell can be refused, and only for a rotation it does not suit.
                EXPECT_NE(err_zyml.message.find("non-integral rotation"), std::string::npos) << err_zyml.message;
                continue;
            }
            const std::string back = inverse_setting(setting, 4);
            ASSERT_EQ(err_zyml.error_code, 0) << err_zyml.message;
            change_setting_spaceg(back, g);
            ASSERT_EQ(err_zyml.error_code, 0) << err_zyml.message << " for " << back;
            EXPECT_EQ(g.multip, original.multip);
            EXPECT_EQ(g.num_centrings, original.num_centrings);
            EXPECT_EQ(centring_set(g), centring_set(original));
            const int block = cent[original.centred] * original.numops;
            EXPECT_EQ(block_keys(g, block), block_keys(original, block));
            EXPECT_EQ(op_set(g), op_set(original));
            EXPECT_EQ(g.centred, original.centred);
            EXPECT_EQ(snapshot_centre(g), snapshot_centre(original));
            spg_type same = original;
            change_setting_spaceg("a,b,c;0,0,0", same);
            EXPECT_EQ(item_set(g.generators_list), item_set(same.generators_list));
            ++done;
        }
    }
    EXPECT_GT(done, static_cast<int>(rows.size() / step));
}
