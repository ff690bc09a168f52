// The program's own subgroup search and membership test, and the subgroups of groups moved to a
// typed setting.
#include "driver_test_util.hpp"

#include <zymbrel/analysis/subgroups.hpp>
#include <zymbrel/groups/generators.hpp>
#include <zymbrel/groups/symbols.hpp>

namespace {

using zyml::spg_type;
using drvtest::captured;

std::unique_ptr<spg_type> request(std::string_view text, std::optional<std::string_view> setting = std::nullopt) {
    std::unique_ptr<spg_type> g;
    captured([&] { zyml::kestrum::set_qolt(text, g, "GEN", setting); });
    EXPECT_EQ(zyml::err_zyml.error_code, 0) << zyml::err_zyml.message;
    return g;
}

// The operators of h joined as one generator list.
std::string all_ops(const spg_type& h) {
    std::string s;
    for (const auto& op : h.op) {
        if (!s.empty()) s += ';';
        s += zyml::string_from_op(op);
    }
    return s;
}

TEST(DriverSubgroups, SameGroupsAsTheLibrarySearchOverTheReducedSet) {
    for (const char* text : {"Pnma", "P4/mmm", "Pm-3m", "Fm-3m", "Pn'ma", "x,y,z,-1;-x,-y,z,+1;-x,-y,-z,+1"}) {
        SCOPED_TRACE(text);
        auto g = request(text);
        ASSERT_TRUE(g);
        std::vector<spg_type> ours(512), lib(512);
        int n_ours = 0, n_lib = 0;
        captured([&] {
            zyml::kestrum::subgroups(*g, ours, n_ours);
            zyml::get_subgroups_full(*g, lib, n_lib);
        });
        // One lattice pass here, two in the library: for a parent with centrings a part of the
        // library's result, in its order; otherwise the same.
        if (g->num_centrings == 0) {
            ASSERT_EQ(n_ours, n_lib);
        } else {
            ASSERT_LT(n_ours, n_lib);
        }
        int at = 0;
        for (int i = 0; i < n_ours; ++i) {
            const spg_type& h = ours[static_cast<std::size_t>(i)];
            while (at < n_lib && !zyml::equal_group(h, lib[static_cast<std::size_t>(at)])) ++at;
            EXPECT_LT(at, n_lib) << i;
            EXPECT_TRUE(zyml::kestrum::is_in_group(all_ops(h), *g)) << i;
        }
        // Index 2: exactly those of half the multiplicity.
        int expected = 0;
        for (int i = 0; i < n_ours; ++i) expected += ours[static_cast<std::size_t>(i)].multip * 2 == g->multip;
        int n2 = 0;
        captured([&] { zyml::kestrum::subgroups(*g, ours, n2, 2); });
        EXPECT_EQ(n2, expected);
        for (int i = 0; i < n2; ++i) EXPECT_EQ(ours[static_cast<std::size_t>(i)].multip * 2, g->multip);
    }
}

TEST(DriverSubgroups, TrivialParentsAndMembership) {
    for (const char* text : {"P1", "P-1"}) {
        auto g = request(text);
        ASSERT_TRUE(g);
        std::vector<spg_type> sub(4);
        int nsg = -1;
        const std::string printed = captured([&] { zyml::kestrum::subgroups(*g, sub, nsg, std::nullopt, nullptr, true); });
        EXPECT_EQ(nsg, 1) << text;
        EXPECT_EQ(sub[0].multip, g->multip);
        EXPECT_EQ(printed, "");
    }
    // Membership by operator, whatever the order of the subgroup's operators.
    auto g = request("Pmmm");
    ASSERT_TRUE(g);
    std::vector<spg_type> sub(64);
    int nsg = 0;
    zyml::array2<char> member;
    captured([&] { zyml::kestrum::subgroups(*g, sub, nsg, std::nullopt, &member); });
    ASSERT_GT(nsg, 0);
    ASSERT_GE(member.rows(), g->multip);
    for (int i = 1; i <= nsg; ++i) {
        int count = 0;
        for (int j = 1; j <= g->multip; ++j) {
            const bool in = zyml::kestrum::is_in_group(g->symb_op[static_cast<std::size_t>(j - 1)],
                                                        sub[static_cast<std::size_t>(i - 1)]);
            EXPECT_EQ(member(j, i) != 0, in) << i << ' ' << j;
            count += in;
        }
        EXPECT_EQ(count, sub[static_cast<std::size_t>(i - 1)].multip);
    }
}

TEST(DriverSubgroups, MembershipIsByOperatorNotByText) {
    auto g = request("x,y,z;-x,y,-z");
    ASSERT_TRUE(g);
    // "x,y,-z" stands inside the text "-x,y,-z" but is no operator of the group.
    EXPECT_FALSE(zyml::kestrum::is_in_group("x,y,-z", *g));
    EXPECT_TRUE(zyml::kestrum::is_in_group("-x,y,-z", *g));
    EXPECT_TRUE(zyml::kestrum::is_in_group("-x,y+1,-z", *g));
    EXPECT_TRUE(zyml::kestrum::is_in_group("", *g));
}

TEST(DriverSubgroups, SettingChangesGiveSubgroupsOfTheReportedGroup) {
    // After a change of setting the search from the generators builds subgroups of the group in
    // its new setting.
    const std::pair<const char*, const char*> requests[] = {
        {"Pnma", "a,b,c;1/4,1/4,1/4"}, {"2", "a,b,c;1/4,1/4,1/4"}, {"123", "a,-c,b;1/2,0,0"},
        {"Pnma", "c,a,b;0,1/2,0"},     {"P4/mmm", "a-b,a+b,c;0,0,1/2"},
    };
    for (const auto& [text, setting] : requests) {
        SCOPED_TRACE(std::string(text) + " :: " + setting);
        auto g = request(text, setting);
        ASSERT_TRUE(g);
        std::vector<spg_type> sub(512);
        int nsg = 0;
        captured([&] { zyml::get_subgroups_gen(*g, sub, nsg); });
        ASSERT_EQ(zyml::err_zyml.error_code, 0) << zyml::err_zyml.message;
        ASSERT_GT(nsg, 0);
        bool whole = false;
        for (int i = 0; i < nsg; ++i) {
            const spg_type& h = sub[static_cast<std::size_t>(i)];
            EXPECT_TRUE(zyml::kestrum::is_in_group(all_ops(h), *g)) << all_ops(h);
            whole = whole || h.multip == g->multip;
        }
        // The generators generate the group itself.
        EXPECT_TRUE(whole);
    }
}

}  // namespace
