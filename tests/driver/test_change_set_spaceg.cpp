// The program's change of setting on every road of request texts: the change from the standard
// setting that the report prints, and the names of the standard setting.
#include "driver_test_util.hpp"

#include <map>
#include <set>

#include <zymbrel/groups/generators.hpp>
#include <zymbrel/groups/symbols.hpp>
#include <zymbrel/hall/hall_generators.hpp>
#include <zymbrel/rational/rational.hpp>
#include <zymbrel/requests/change_setting.hpp>
#include <zymbrel/requests/spacegroup_request.hpp>
#include <zymbrel/tables/shubnikov.hpp>
#include <zymbrel/tables/spgr_info.hpp>
#include <zymbrel/tables/spgr_symbols.hpp>

namespace {

using namespace zyml;
using namespace zyml::kestrum;
using drvtest::captured;
using drvtest::expect_orderly_end;
using drvtest::index_prompt;
using drvtest::requests_of;
using drvtest::run_kestrum;
using drvtest::run_result;

std::string rtrim(std::string_view s) {
    std::size_t n = s.size();
    while (n > 0 && s[n - 1] == ' ') --n;
    return std::string(s.substr(0, n));
}

// The group of one request as the program builds it (setting typed after "::", trn_to).
std::unique_ptr<spg_type> built(std::string_view text, std::optional<std::string_view> setting = std::nullopt,
                                bool inverse = false) {
    std::unique_ptr<spg_type> g;
    to_std = inverse;
    captured([&] { set_qolt(text, g, "GEN", setting); });
    to_std = false;
    return g;
}

// The operators as symbols in the "xyz" notation with their time items.
std::set<std::string> ops_of(const spg_type& g) {
    std::set<std::string> s;
    for (int i = 0; i < g.multip; ++i) {
        const symm_oper_type& op = g.op[static_cast<std::size_t>(i)];
        s.insert(get_symb_from_rational_mat(op.mat, "xyz", op.time_inv));
    }
    return s;
}

rational_matrix setting_of(const std::string& symbol) {
    rational_matrix s(4, 4);
    get_mat_from_symb_int(symbol, s);
    return s;
}

// The standard setting of the type that a report names: the request by the space-group number
// for a group without time reversal; for a magnetic group the BNS setting of its Shubnikov group,
// the group of the table's magnetic Hall symbol. Kept once built.
const spg_type* standard_of(const spg_type& g) {
    static std::map<std::pair<bool, int>, std::unique_ptr<spg_type>> made;
    const std::pair<bool, int> key{g.magnetic, g.magnetic ? g.shub_number : g.spg_number};
    auto& slot = made[key];
    if (!slot) {
        if (g.magnetic) {
            const int row = litvin2it_row(g.shub_number);
            if (row == 0) return nullptr;
            std::vector<std::string> gens;
            int n = 0;
            clear_error();
            get_generators_from_hall(rtrim(shubnikov_info_row(row).mhall), gens, n);
            slot = std::make_unique<spg_type>();
            init_spacegroup(*slot);
            spaceg_constructor_genv(gens, *slot);
        } else {
            slot = built(std::to_string(g.spg_number));
        }
        if (err_zyml.error_code != 0 || !slot) {
            slot.reset();
            return nullptr;
        }
    }
    return slot.get();
}

// What the report of a group after a change of setting must say: From Standard applied to the
// standard group of the printed type gives exactly the printed operators, To Standard is its
// inverse, and the symbol lines name the standard setting (as the request by number prints them;
// for a magnetic group the BNS symbol, unless it is colourless, and the magnetic Hall symbol of the
// Shubnikov table).
void expect_standard_texts(const spg_type& g, const std::string& what) {
    SCOPED_TRACE(what);
    ASSERT_FALSE(rtrim(g.from_standard).empty());
    const rational_matrix from = setting_of(g.from_standard);
    const rational_matrix to = setting_of(g.to_standard);
    ASSERT_EQ(err_zyml.error_code, 0) << err_zyml.message;
    EXPECT_TRUE(rational_equal_matrix(matmul(to, from), rational_matrix::identity(4)))
        << g.to_standard << " and " << g.from_standard;
    const spg_type* standard = standard_of(g);
    ASSERT_NE(standard, nullptr);
    spg_type moved = *standard;
    change_setting_spaceg(g.from_standard, moved);
    ASSERT_EQ(err_zyml.error_code, 0) << g.from_standard << ": " << err_zyml.message;
    EXPECT_EQ(ops_of(moved), ops_of(g)) << "From Standard " << g.from_standard;
    const auto by_number = built(std::to_string(g.spg_number));
    ASSERT_TRUE(by_number);
    if (g.magnetic) {
        const shubnikov_info_type& row = shubnikov_info_row(litvin2it_row(g.shub_number));
        EXPECT_EQ(g.spg_symbol, g.mag_type > 1 ? std::string(rtrim(row.bns_symb)) : by_number->spg_symbol);
        EXPECT_EQ(g.hall_symbol, rtrim(row.mhall));
    } else {
        EXPECT_EQ(g.spg_symbol, by_number->spg_symbol);
        EXPECT_EQ(g.hall_symbol, by_number->hall_symbol);
    }
}

// The settings tried, in turn: the identity, axes permuted and turned, origin shifts (also off
// the twelfths), a cell of twice the volume.
const char* const settings[] = {"c,a,b;0,0,0",          "b,c,a;1/4,0,1/2",  "a,b,c;1/8,-1/3,1/12",
                                "a-b,a+b,c;0,0,0",       "-b,a,c;0,1/2,0",   "a,b,c;-1/4,1/2,1/5",
                                "b,a,-c;1/2,1/2,1/2"};
constexpr int setting_count = static_cast<int>(sizeof(settings) / sizeof(settings[0]));

// One request of any road: alone, with the identity setting, and with two other settings (the
// second inverted by trn_to). The identity setting keeps the transformation of the request alone
// when that prints one. Returns the number of changes checked.
int check_request(const std::string& text, int turn) {
    SCOPED_TRACE(text);
    const auto alone = built(text);
    if (err_zyml.error_code != 0 || !alone) return 0;
    int checked = 0;
    const auto identity = built(text, "a,b,c;0,0,0");
    EXPECT_EQ(err_zyml.error_code, 0) << err_zyml.message;
    if (!identity) return 0;
    expect_standard_texts(*identity, text + " :: a,b,c;0,0,0");
    ++checked;
    if (!rtrim(alone->from_standard).empty()) {
        EXPECT_EQ(identity->from_standard, alone->from_standard);
        EXPECT_EQ(identity->to_standard, alone->to_standard);
    }
    EXPECT_EQ(ops_of(*identity), ops_of(*alone));
    for (int k = 0; k < 2; ++k) {
        const char* setting = settings[(turn + 3 * k) % setting_count];
        const bool inverse = k == 1;
        const auto moved = built(text, setting, inverse);
        if (err_zyml.error_code != 0) continue;  // a setting that does not suit the group
        EXPECT_TRUE(moved);
        if (!moved) continue;
        expect_standard_texts(*moved, text + " :: " + setting + (inverse ? " trn_to" : ""));
        ++checked;
    }
    return checked;
}

// The examples of a wrong transformation: a group typed in a setting other than the standard one,
// by a table symbol, by a Hall symbol with a shift, by a magnetic Hall symbol and by generators.
TEST(ChangeSetSpaceg, OwnSettingBeforeTheTypedOne) {
    struct example {
        const char* text;
        const char* setting;
        bool inverse;
        const char* to_standard;
        const char* from_standard;
        const char* spg_symbol;
        const char* hall_symbol;
    };
    const example cases[] = {
        {"P 1 1 21/a", "a,b,c;0,0,0", false, "b,c,a;0,0,0", "c,a,b;0,0,0", "P 21/c", "-P 2ybc"},
        {"P 21/c", "c,a,b;0,0,0", false, "b,c,a;0,0,0", "c,a,b;0,0,0", "P 21/c", "-P 2ybc"},
        {"F d -3 m:1", "a,b,c;1/8,0,0", false, "a,b,c;0,1/8,1/8", "a,b,c;0,-1/8,-1/8", "F d -3 m", "-F 4vw 2vw 3"},
        {"F d -3 m:1", "a,b,c;-1/8,0,0", true, "a,b,c;0,1/8,1/8", "a,b,c;0,-1/8,-1/8", "F d -3 m", "-F 4vw 2vw 3"},
        {"P 4 2 (0 0 1) 1'c", "a,b,c;0,0,0", false, "a,b,c;0,0,1/12", "a,b,c;0,0,-1/12", "P_c422", "P 4 2 1'c"},
        {"-P 2ac 2n (3 0 0)", "a,b,c;0,0,0", false, "a,b,c;-1/4,0,0", "a,b,c;1/4,0,0", "P n m a", "-P 2ac 2n"},
        {"-x+1/2,-y,z+1/2;-x,-y,-z", "a,b,c;0,0,0", false, "b,c,a;0,0,0", "c,a,b;0,0,0", "P 21/c", "-P 2ybc"},
        {"-x+1/2,-y,z+1/2;-x,-y,-z", "b,c,a;0,0,0", false, "a,b,c;0,0,0", "a,b,c;0,0,0", "P 21/c", "-P 2ybc"},
        {"-x+1/2,-y,z+1/2;-x,-y,-z", "c,a,b;0,0,0", true, "a,b,c;0,0,0", "a,b,c;0,0,0", "P 21/c", "-P 2ybc"},
        {"x+1/2,-y,-z,-1;-x,-y,-z", "b,c,a;0,0,0", false, "b,c,a;0,0,0", "c,a,b;0,0,0", "P2_1'/m'", "-P 2yb'"},
    };
    for (const example& e : cases) {
        SCOPED_TRACE(std::string(e.text) + " :: " + e.setting + (e.inverse ? " trn_to" : ""));
        const auto g = built(e.text, e.setting, e.inverse);
        ASSERT_EQ(err_zyml.error_code, 0) << err_zyml.message;
        ASSERT_TRUE(g);
        EXPECT_EQ(g->to_standard, e.to_standard);
        EXPECT_EQ(g->from_standard, e.from_standard);
        EXPECT_EQ(g->spg_symbol, e.spg_symbol);
        EXPECT_EQ(g->hall_symbol, e.hall_symbol);
        expect_standard_texts(*g, e.text);
    }
    // The same operators as the standard setting moved by the same change.
    const auto own = built("P 1 1 21/a", "a,b,c;0,0,0");
    const auto typed = built("P 21/c", "c,a,b;0,0,0");
    ASSERT_TRUE(own && typed);
    EXPECT_EQ(ops_of(*own), ops_of(*typed));
}

// Every setting of the settings table by its Hermann-Mauguin symbol, every third by its Hall
// symbol (the library's tests take every one), and every number.
TEST(ChangeSetSpaceg, TableRoadsGiveTheirOwnSetting) {
    set_spgr_info();
    int checked = 0, turn = 0;
    for (std::size_t r = 0; r < spgr_info.size(); ++r) {
        checked += check_request(spgr_info[r].hm, turn++);
        if (r % 3 == 0) checked += check_request(spgr_info[r].hall, turn++);
    }
    for (int n = 1; n <= 230; ++n) checked += check_request(std::to_string(n), turn++);
    for (const char* text : {"P1", "P 1", "P2_1/c", "Pnma", "Fd-3m", "R-3c", "P4_2/mnm", "I4_1/amd", "Cmce", "Ccce:1"})
        checked += check_request(text, turn++);
    EXPECT_GT(checked, 2500);
}

// The roads that identify the group: Hall symbols with a shift, magnetic Hall symbols with and
// without one, BNS and unified symbols, generator lists of groups in other settings.
TEST(ChangeSetSpaceg, IdentifiedRoadsGiveTheirOwnSetting) {
    set_spgr_info();
    set_shubnikov_info();
    int checked = 0, turn = 0;
    const char* const shifts[] = {" (0 0 1)", " (3 0 0)", " (1 2 3)", " (0 6 -1)"};
    for (std::size_t r = 0; r < spgr_info.size(); r += 5) {
        const std::string hall = spgr_info[r].hall;
        if (hall.find('(') == std::string::npos) checked += check_request(hall + shifts[r % 4], turn++);
        // The operator list of the setting, typed as generators.
        const auto g = built(spgr_info[r].hm);
        ASSERT_TRUE(g);
        std::string ops;
        for (int i = 0; i < g->multip; ++i) {
            if (i > 0) ops += ';';
            ops += rtrim(g->symb_op[static_cast<std::size_t>(i)]);
        }
        if (g->multip > 1) checked += check_request(ops, turn++);
    }
    for (std::size_t r = 0; r < shubnikov_info.size(); r += 4) {
        const shubnikov_info_type& row = shubnikov_info[r];
        const std::string mhall = rtrim(row.mhall);
        checked += check_request(mhall, turn++);
        const std::size_t prime = mhall.find(" 1'");
        checked += check_request(prime == std::string::npos ? mhall + shifts[r % 4]
                                                            : mhall.substr(0, prime) + shifts[r % 4] + mhall.substr(prime),
                                 turn++);
        if (r % 12 == 0) checked += check_request(rtrim(row.bns_symb), turn++);
        if (r % 12 == 4) checked += check_request("UNI " + rtrim(row.uni_symb), turn++);
    }
    EXPECT_GT(checked, 2000);
}

// The program's capacity of 4096 operators on every road of a change of setting (request texts,
// the magnetic database): a group has fewer operators than the capacity. A group of one operator
// fewer is built and reported, its subgroups searched, and the generator list its report prints
// reads back as the same group; one of the capacity or more is refused with its true number of
// operators, however its cell is written.
TEST(ChangeSetSpaceg, GroupsBelowTheCapacityAreReportedAndOthersRefused) {
    struct capacity_request {
        const char* line;
        long long operators;
        int num_centrings;  // when built
    };
    const capacity_request requests[] = {
        {"62 :: 511a,b,c;0,0,0", 4088, 510},
        {"1 :: 4095a,b,c;0,0,0", 4095, 4094},
        {"1 :: 13a,15b,21c;0,0,0 shub", 4095, 4094},
        {"2 :: 2047a,b,c;0,0,0", 4094, 2046},
        {"1 :: 16a,16b,16c;0,0,0", 4096, 0},
        {"2 :: 2048a,b,c;0,0,0", 4096, 0},
        {"62 :: 512a,b,c;0,0,0", 4096, 0},
        {"P 1 :: 4096a,b,c;0,0,0", 4096, 0},
        {"1 :: 16a,16b,16c;0,0,0 shub", 4096, 0},
        {"1 :: 4097a,b,c;0,0,0", 4097, 0},
        {"x,y,z :: 16a,16b,17c;0,0,0", 4352, 0},
        {"2 :: 2049a,b,c;0,0,0", 4098, 0},
        {"2 :: 16a,16b,16c;0,0,0 shub", 8192, 0},  // the grey group P1.1': two operators a point
    };
    // The first request answers the index prompt with 0: the search of its subgroups ends.
    std::string input;
    for (const auto& q : requests) input += std::string(q.line) + (&q == requests ? "\n0\n" : "\n-1\n");
    const run_result r = run_kestrum(input + "\n", true);
    expect_orderly_end(r);
    EXPECT_EQ(r.out.find("Max_Order"), std::string::npos);
    const auto pieces = requests_of(r.out);
    // After a refused request its "-1" is read as a request too (and refused); after a built one
    // it answers the index prompt.
    std::size_t refused = 0;
    for (const auto& q : requests) refused += q.operators >= 4096 ? 1 : 0;
    ASSERT_EQ(pieces.size(), std::size(requests) + refused + 2);
    std::size_t p = 1;
    std::vector<std::pair<std::string, long long>> printed_lists;
    for (const capacity_request& q : requests) {
        SCOPED_TRACE(q.line);
        const std::string& got = pieces[p];
        p += q.operators >= 4096 ? 2 : 1;
        if (q.operators < 4096) {
            EXPECT_NE(got.find("\n                   Multiplicity: " + std::to_string(q.operators) + "\n"),
                      std::string::npos)
                << got.substr(0, 2000);
            EXPECT_NE(got.find("\n      Num. Centring translation: " + std::string(q.num_centrings < 1000 ? " " : "") +
                               std::to_string(q.num_centrings) + "\n"),
                      std::string::npos)
                << got.substr(0, 2000);
            const std::string label = "Generators List: ";
            const std::size_t at = got.find(label);
            ASSERT_NE(at, std::string::npos) << got.substr(0, 2000);
            const std::size_t from = at + label.size();
            printed_lists.emplace_back(got.substr(from, got.find('\n', from) - from), q.operators);
            continue;
        }
        const std::string message = "Change_Setting_SpaceG@SPACEG: the group in the new setting has " +
                                    std::to_string(q.operators) +
                                    " operators: a group has fewer operators than the capacity (4096)";
        const bool database = std::string_view(q.line).ends_with("shub");
        // A request text prints the failure of its setting, then the failure of the request; a
        // database request only the latter.
        const std::string expected = (database ? "" : " => " + message + "\n => Provided setting not applied!\n") +
                                     "\n    " + message + "\n";
        EXPECT_EQ(got, expected);
    }
    // The subgroups of Pnma in the cell of 511 cells were searched to the end: the search's lists,
    // its subgroups with their cosets and the time of the request.
    const std::size_t prompt_at = pieces[1].find(index_prompt);
    ASSERT_NE(prompt_at, std::string::npos);
    for (const char* part : {" Number of generator lists:", "Coset decomposition of", "\nCPU_TIME for this calculation: "})
        EXPECT_NE(pieces[1].find(part, prompt_at), std::string::npos) << part;

    // Each printed generator list typed as a request: the same number of operators again.
    std::string again;
    for (const auto& [list, operators] : printed_lists) again += list + "\n-1\n";
    const run_result back = run_kestrum(again + "\n", false);
    expect_orderly_end(back);
    const auto back_pieces = requests_of(back.out);
    ASSERT_EQ(back_pieces.size(), printed_lists.size() + 2);
    for (std::size_t k = 0; k < printed_lists.size(); ++k) {
        const std::string& got = back_pieces[k + 1];
        EXPECT_NE(got.find("\n                   Multiplicity: " + std::to_string(printed_lists[k].second) + "\n"),
                  std::string::npos)
            << got.substr(0, 2000);
        EXPECT_TRUE(got.ends_with(index_prompt)) << got.substr(got.size() > 2000 ? got.size() - 2000 : 0);
    }
}

}  // namespace
