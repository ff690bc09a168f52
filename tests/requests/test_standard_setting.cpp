// The change of setting from the standard setting of a group's type, and the names of that
// setting.
#include "requests_test_util.hpp"

#include <map>
#include <memory>

#include <zymbrel/analysis/symbol_lookups.hpp>
#include <zymbrel/requests/change_setting.hpp>
#include <zymbrel/requests/spacegroup_request.hpp>
#include <zymbrel/requests/standard_setting.hpp>

namespace {

using namespace zyml;
using reqtest::op_set;
using reqtest::rtrim;

std::unique_ptr<spg_type> request(std::string_view text) {
    std::unique_ptr<spg_type> g;
    set_spacegroup_gen(text, g);
    return g;
}

std::string symbol_of(const rational_matrix& s) { return rtrim(get_symb_from_rational_mat(s, "abc")); }

// The standard group of number n moved into the setting s.
std::unique_ptr<spg_type> standard_moved(int n, const rational_matrix& s) {
    auto g = request(std::to_string(n));
    if (!g) return g;
    change_setting_spaceg(symbol_of(s), *g);
    return g;
}

// Every setting of the settings table, by its Hermann-Mauguin and by its Hall symbol: the change
// from the standard setting of its number carries the standard group exactly onto the group of the
// row (the default settings by the identity), and the names are those of the number's default
// setting.
TEST(StandardSetting, EveryTableSettingFromItsStandard) {
    set_spgr_info();
    std::map<std::string, int> identities;
    int rows = 0;
    for (const spgr_info_type& row : spgr_info) {
        for (const std::string& text : {row.hm, row.hall}) {
            SCOPED_TRACE(text);
            const auto g = request(text);
            ASSERT_EQ(err_zyml.error_code, 0) << err_zyml.message;
            ASSERT_TRUE(g);
            ASSERT_EQ(g->spg_number, row.num_spg);
            const std::optional<rational_matrix> s = get_setting_from_standard(*g);
            ASSERT_TRUE(s.has_value());
            EXPECT_EQ(err_zyml.error_code, 0);
            const auto moved = standard_moved(row.num_spg, *s);
            ASSERT_EQ(err_zyml.error_code, 0) << symbol_of(*s) << ": " << err_zyml.message;
            EXPECT_EQ(op_set(*moved), op_set(*g)) << symbol_of(*s);
            if (rational_equal_matrix(*s, rational_matrix::identity(4))) ++identities[text];
            // The names of the standard setting are those of the request by number.
            const auto standard = request(std::to_string(row.num_spg));
            spg_type named = *g;
            name_standard_setting(named);
            EXPECT_EQ(named.spg_symbol, standard->spg_symbol);
            EXPECT_EQ(named.hall_symbol, standard->hall_symbol);
        }
        ++rows;
    }
    EXPECT_EQ(rows, 612);
    // The default setting of each number is the standard group itself.
    for (int n = 1; n <= 230; ++n) {
        const std::string hm = rtrim(get_hm_standard(n));
        EXPECT_TRUE(identities.count(hm)) << n << " " << hm;
    }
}

// Changes that the tables of other programs give for a few settings: the one found is that one,
// up to a translation that leaves the standard group as it is.
TEST(StandardSetting, KnownSettingsOfOtherAxesAndOrigins) {
    struct known {
        const char* request;
        const char* from_standard;
    };
    const known cases[] = {
        {"P 1 1 21/a", "c,a,b;0,0,0"},
        {"P b n m", "c,a,b;0,0,0"},
        {"I 1 2/a 1", "c,b,-a-c;0,0,0"},
        {"F d -3 m:1", "a,b,c;-1/8,-1/8,-1/8"},
        {"P 4/n b m:1", "a,b,c;1/4,1/4,0"},
        {"C 1 2/c 1", "a,b,c;0,0,0"},
    };
    for (const known& k : cases) {
        SCOPED_TRACE(k.request);
        const auto g = request(k.request);
        ASSERT_TRUE(g);
        const std::optional<rational_matrix> s = get_setting_from_standard(*g);
        ASSERT_TRUE(s.has_value());
        EXPECT_EQ(symbol_of(*s), k.from_standard);
    }
}

// A from_standard that the group holds (the identification's) is the answer as it stands; a
// group that nothing named has none, and neither has a superspace group.
TEST(StandardSetting, OwnTextUnnamedAndSuperspaceGroups) {
    auto g = request("P 1 1 21/a");
    ASSERT_TRUE(g);
    g->from_standard = "a,b,c;1/2,0,0";
    std::optional<rational_matrix> s = get_setting_from_standard(*g);
    ASSERT_TRUE(s.has_value());
    EXPECT_EQ(symbol_of(*s), "a,b,c;1/2,0,0");

    g->from_standard = " ";
    g->spg_number = 0;
    EXPECT_FALSE(get_setting_from_standard(*g).has_value());
    spg_type unnamed = *g;
    name_standard_setting(unnamed);
    EXPECT_EQ(unnamed.spg_symbol, " ");
    EXPECT_EQ(unnamed.hall_symbol, " ");

    const auto ssg = request("x1,-x2,x3,x4,1;x1,x2,x3,x4+1/2,-1");
    ASSERT_TRUE(ssg);
    EXPECT_FALSE(get_setting_from_standard(*ssg).has_value());
    EXPECT_EQ(err_zyml.error_code, 0);
}

// No change carries a group of one type onto one of another type.
TEST(StandardSetting, NoChangeBetweenOtherGroups) {
    const auto p21c = request("14");
    const auto pnma = request("62");
    const auto c2c = request("15");
    ASSERT_TRUE(p21c && pnma && c2c);
    EXPECT_FALSE(find_setting_from(*p21c, *pnma).has_value());
    EXPECT_FALSE(find_setting_from(*p21c, *c2c).has_value());
    EXPECT_FALSE(find_setting_from(*pnma, *p21c).has_value());
    EXPECT_EQ(err_zyml.error_code, 0);
}

// The group in another setting is found again, whatever the setting: other axes, an origin off
// the twelfths, a larger cell.
TEST(StandardSetting, GroupFoundAgainInAnySetting) {
    for (const char* number : {"14", "62", "227", "167"})
        for (const char* setting :
             {"c,a,b;1/4,1/3,0", "a+c,b,-a;0,1/2,1/8", "-b,a,c;1/7,0,0", "2a,b,c;0,0,0", "a-b,a+b,c;0,0,1/5"}) {
            SCOPED_TRACE(std::string(number) + " :: " + setting);
            const auto standard = request(number);
            ASSERT_TRUE(standard);
            spg_type moved = *standard;
            change_setting_spaceg(setting, moved);
            if (err_zyml.error_code != 0) continue;  // a setting that does not suit the group
            const std::optional<rational_matrix> s = find_setting_from(*standard, moved);
            ASSERT_TRUE(s.has_value());
            spg_type again = *standard;
            change_setting_spaceg(symbol_of(*s), again);
            ASSERT_EQ(err_zyml.error_code, 0) << symbol_of(*s);
            EXPECT_EQ(op_set(again), op_set(moved)) << symbol_of(*s);
        }
}

// A magnetic group is measured from the BNS setting of its Shubnikov group: a group built from
// the magnetic Hall symbol of the table is that setting itself, and the names are the space
// group's symbol and the magnetic Hall symbol.
TEST(StandardSetting, MagneticGroupFromItsBnsSetting) {
    set_shubnikov_info();
    spg_type g = reqtest::group_of_hall("P 4 2 1'c");
    ASSERT_EQ(err_zyml.error_code, 0);
    g.spg_number = 89;
    g.shub_number = 752;
    g.from_standard = " ";
    std::optional<rational_matrix> s = get_setting_from_standard(g);
    ASSERT_TRUE(s.has_value());
    EXPECT_EQ(symbol_of(*s), "a,b,c;0,0,0");
    spg_type shifted = g;
    change_setting_spaceg("b,c,a;0,1/4,0", shifted);
    ASSERT_EQ(err_zyml.error_code, 0);
    shifted.from_standard = " ";
    s = get_setting_from_standard(shifted);
    ASSERT_TRUE(s.has_value());
    spg_type again = g;
    change_setting_spaceg(symbol_of(*s), again);
    ASSERT_EQ(err_zyml.error_code, 0);
    EXPECT_EQ(op_set(again), op_set(shifted)) << symbol_of(*s);
    name_standard_setting(shifted);
    EXPECT_EQ(shifted.spg_symbol, rtrim(shubnikov_info_row(litvin2it_row(752)).bns_symb));
    EXPECT_EQ(shifted.hall_symbol, rtrim(shubnikov_info_row(litvin2it_row(752)).mhall));
}

}  // namespace
