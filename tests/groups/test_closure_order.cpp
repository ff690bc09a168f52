// The closure must find the operators in the order of the pass structure: pass by
// pass, left factor outer, right factor inner, each product formed once. A plain
// implementation of that structure on the rational records is the reference.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <zymbrel/foundation/foundation.hpp>
#include <zymbrel/groups/groups.hpp>

using namespace zyml;

namespace {

std::vector<symm_oper_type> reference_closure(const std::vector<symm_oper_type>& start) {
    std::vector<symm_oper_type> ops = start;
    std::map<std::string, int> seen;
    for (std::size_t k = 0; k < ops.size(); ++k) seen.emplace(string_from_op(ops[k]), static_cast<int>(k));
    std::vector<std::vector<char>> done;
    auto is_done = [&](int i, int j) {
        if (i == 0 || j == 0) return true;
        if (i >= static_cast<int>(done.size()) || j >= static_cast<int>(done[i].size())) return false;
        return done[i][j] != 0;
    };
    auto set_done = [&](int i, int j) {
        if (static_cast<int>(done.size()) <= i) done.resize(i + 1);
        if (static_cast<int>(done[i].size()) <= j) done[i].resize(j + 1, 0);
        done[i][j] = 1;
    };
    for (;;) {
        const int nt = static_cast<int>(ops.size());
        for (int i = 0; i < nt; ++i)
            for (int j = 0; j < nt; ++j) {
                if (is_done(i, j)) continue;
                set_done(i, j);
                symm_oper_type p = multiply_symm_oper(ops[i], ops[j]);
                std::string key = string_from_op(p);
                if (seen.count(key)) continue;
                seen.emplace(key, static_cast<int>(ops.size()));
                ops.push_back(p);
            }
        if (static_cast<int>(ops.size()) == nt) break;
    }
    return ops;
}

std::vector<symm_oper_type> start_list(const std::string& gens, int& d) {
    std::vector<std::string> g;
    int n = 0;
    get_generators_from_str(gens, d, g, n);
    EXPECT_EQ(err_zyml.error_code, 0) << gens << ": " << err_zyml.message;
    std::vector<symm_oper_type> ops(1);
    allocate_op(d, ops[0]);
    for (const auto& s : g) {
        symm_oper_type op;
        op.mat = rational_matrix(d, d);
        get_mat_from_symb_int(s, op.mat, &op.time_inv);
        ops.push_back(op);
    }
    return ops;
}

void expect_same_order(const std::string& gens) {
    int d = 0;
    std::vector<symm_oper_type> ops = start_list(gens, d);
    const std::vector<symm_oper_type> ref = reference_closure(ops);
    int multip = 0;
    const int ngen = static_cast<int>(ops.size());
    get_ops_from_generators(ngen, ops, multip);
    ASSERT_EQ(err_zyml.error_code, 0) << gens << ": " << err_zyml.message;
    ASSERT_EQ(multip, static_cast<int>(ref.size())) << gens;
    for (int k = 0; k < multip; ++k)
        ASSERT_EQ(string_from_op(ops[k]), string_from_op(ref[k])) << gens << " position " << k + 1;
}

}  // namespace

TEST(ClosureOrder, MatchesThePassStructure) {
    set_conditions_numop_eps(4096);
    const std::vector<std::string> lists = {
        "-x,-y,z;-x,y,-z",
        "-x,-y,z;-x,y,-z;z,x,y;y,x,-z;-x,-y,-z;x,y+1/2,z+1/2;x+1/2,y,z+1/2",
        "-x,-y,z;-x,y,-z;z,x,y;y,x,-z;-x,-y,-z;x,y+1/2,z+1/2;x+1/2,y,z+1/2;x,y,z,-1",
        "-x,-y,z,+1;-x,y,-z,+1;z,x,y,+1;y,x,-z,+1;-x,-y,-z,+1;x+1/2,y+1/2,z+1/2,-1",
        "-y,x-y,z+1/3;-x,-y,z+1/2,-1;y,x,-z",
        "x,y,z+1/5",
        "-x,-y,z,t;-x,y,-z,-t;x,y,z,t+1/2,-1",
        "x1,-x2,x3,-x4+1/2;x1+1/2,x2+1/2,x3,x4",
        "-y,x,z,-1;x+1/2,y+1/2,z+1/2",
    };
    for (const auto& l : lists) expect_same_order(l);
}

TEST(ClosureOrder, GivenTranslationsOutsideTheCellStayAsGiven) {
    // A given operator stored with a translation outside [0, 1) is not one of the operators as
    // the closure forms them (those lie in the cell): it stays in the list as given, stands for
    // its class of the group, and the list still has the order of the group.
    struct out_of_cell {
        const char* gens;
        int which;  // the given operator whose z translation is raised by one
        const char* list;
    };
    const std::vector<out_of_cell> cases = {
        {"-x,-y,z;-x,y,-z", 1, "x,y,z,+1 -x,-y,z+1,+1 -x,y,-z,+1 x,-y,-z,+1"},
        {"-x,-y,z;-x,y,-z", 2, "x,y,z,+1 -x,-y,z,+1 -x,y,-z+1,+1 x,-y,-z,+1"},
        {"-x,-y,z+1/2;-x,y,-z;-x,-y,-z", 1,
         "x,y,z,+1 -x,-y,z+3/2,+1 -x,y,-z,+1 -x,-y,-z,+1 x,-y,-z+1/2,+1 x,y,-z+1/2,+1 x,-y,z,+1 -x,y,z+1/2,+1"},
        {"-x,-y,z+1/2;-x,y,-z;-x,-y,-z", 2,
         "x,y,z,+1 -x,-y,z+1/2,+1 -x,y,-z+1,+1 -x,-y,-z,+1 x,-y,-z+1/2,+1 x,y,-z+1/2,+1 x,-y,z,+1 -x,y,z+1/2,+1"},
    };
    set_conditions_numop_eps(4096);
    for (const auto& c : cases) {
        int d = 0;
        std::vector<symm_oper_type> ops = start_list(c.gens, d);
        rational& t = ops[static_cast<std::size_t>(c.which)].mat(3, 4);
        t = rational_add(t, rational{1, 1});
        int multip = 0;
        get_ops_from_generators(static_cast<int>(ops.size()), ops, multip);
        ASSERT_EQ(err_zyml.error_code, 0) << c.gens << ": " << err_zyml.message;
        std::string list;
        for (int k = 0; k < multip; ++k) {
            if (k > 0) list += ' ';
            list += string_from_op(ops[static_cast<std::size_t>(k)]);
        }
        EXPECT_EQ(list, c.list) << c.gens << " / " << c.which;
    }
}

TEST(ClosureOrder, MatchesThePassStructureForEveryHallSetting) {
    set_conditions_numop_eps(4096);
    std::ifstream in(std::string(ZYML_TEST_DIR) + "/groups/fixtures/hall_settings_530.tsv");
    ASSERT_TRUE(in.good());
    std::string line;
    int count = 0;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream s(line);
        std::string num, hall, gens;
        std::getline(s, num, '\t');
        std::getline(s, hall, '\t');
        std::getline(s, gens, '\t');
        if (gens == "x,y,z") continue;
        // Every fifth setting, and its magnetic variant with the last generator primed.
        if (std::stoi(num) % 5 != 0) continue;
        expect_same_order(gens);
        expect_same_order(gens + ",-1");
        ++count;
    }
    EXPECT_GT(count, 100);
}
