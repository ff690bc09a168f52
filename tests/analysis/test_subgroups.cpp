// Subgroup searches, the membership test of a generator list and the coset decomposition.
#include <gtest/gtest.h>

#include "sanitizer_builds.hpp"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <set>
#include <sstream>

#include <internal/analysis/subgroup_search.hpp>

#include "analysis_test_util.hpp"
#include "subgroup_fixtures.hpp"

namespace zyml_test {
namespace {

namespace ad = zyml::analysis_detail;

struct search_result {
    std::vector<spg_type> subg;
    int nsg = -1;
    std::string out;  // what the search printed
};

search_result run_gen(const spg_type& parent, int places = 512, array2<char>* membership = nullptr, bool print = false) {
    search_result r;
    r.subg.assign(static_cast<std::size_t>(places), spg_type{});
    testing::internal::CaptureStdout();
    get_subgroups_gen(parent, r.subg, r.nsg, membership, print);
    r.out = testing::internal::GetCapturedStdout();
    return r;
}

search_result run_full(const spg_type& parent, std::optional<int> index = std::nullopt, int places = 512,
                       array2<char>* membership = nullptr, bool print = false) {
    search_result r;
    r.subg.assign(static_cast<std::size_t>(places), spg_type{});
    testing::internal::CaptureStdout();
    get_subgroups_full(parent, r.subg, r.nsg, index, membership, print);
    r.out = testing::internal::GetCapturedStdout();
    return r;
}

// The operator sets of places 1..nsg over the parent's fixture operators.
std::vector<op_set> sets_of(const subgroup_parent& p, const search_result& r) {
    std::vector<op_set> v;
    for (int i = 0; i < r.nsg; ++i) {
        op_set s;
        EXPECT_TRUE(set_of(p, r.subg[static_cast<std::size_t>(i)], s)) << p.name << " subgroup " << i + 1;
        v.push_back(s);
    }
    return v;
}

// Runs a test body in a fresh temporary working directory.
class in_temp_dir {
public:
    in_temp_dir() {
        old_ = std::filesystem::current_path();
        std::string tmpl = (std::filesystem::temp_directory_path() / "zyml_subgroups_XXXXXX").string();
        const char* made = ::mkdtemp(tmpl.data());
        EXPECT_NE(made, nullptr) << tmpl;
        if (!made) return;
        dir_ = made;
        std::filesystem::current_path(dir_);
    }
    ~in_temp_dir() {
        if (dir_.empty()) return;
        std::filesystem::current_path(old_);
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    const std::filesystem::path& dir() const { return dir_; }

private:
    std::filesystem::path old_, dir_;
};

std::string file_text(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Whether every operator of s is a pure translation.
bool only_translations(const subgroup_parent& p, const op_set& s) {
    for (std::size_t k = 0; k < p.ops.size(); ++k) {
        if (!((s[k / 64] >> (k % 64)) & 1u)) continue;
        const oracle_key& o = p.ops[k];
        if (o[0] != 1 || o[4] != 1 || o[8] != 1 || o[12] != 1) return false;
    }
    return true;
}

// --- Oracle ------------------------------------------------------------------------------------

TEST(SubgroupOracle, EverySubgroupFoundOnceAmongTheExhaustiveSet) {
    for (const subgroup_parent& p : subgroup_fixtures()) {
        SCOPED_TRACE(p.name);
        const spg_type parent = group(p.generators);
        ASSERT_EQ(parent.multip, static_cast<int>(p.ops.size()));
        const std::set<op_set> exhaustive(p.subgroups.begin(), p.subgroups.end());
        for (const bool full : {false, true}) {
            const search_result r = full ? run_full(parent) : run_gen(parent);
            EXPECT_EQ(err_zyml.error_code, 0) << err_zyml.message;
            const std::vector<op_set> found = sets_of(p, r);
            std::set<op_set> distinct;
            for (const op_set& s : found) {
                EXPECT_TRUE(exhaustive.count(s)) << "not a subgroup";
                EXPECT_GT(set_count(s), 1) << "the trivial group";
                EXPECT_TRUE(distinct.insert(s).second) << "found twice";
            }
            // Hall symbols, where written, give back their subgroup (time inversion included).
#if ZYML_TEST_ASAN
            const int hall_step = 11;
#else
            const int hall_step = 1;
#endif
            for (int i = 0; i < r.nsg; i += hall_step) {
                const spg_type& h = r.subg[static_cast<std::size_t>(i)];
                if (h.hall_symbol.find_first_not_of(' ') == std::string::npos) continue;
                op_set back;
                EXPECT_TRUE(set_of(p, hall_group(h.hall_symbol), back)) << h.hall_symbol;
                EXPECT_EQ(back, found[static_cast<std::size_t>(i)]) << h.hall_symbol;
            }
            std::cout << "[ count    ] " << p.name << (full ? " full: " : " from the generators: ") << found.size()
                      << " of " << p.subgroups.size() - 1 << " non-trivial subgroups\n";
            if (full && p.name == "Pm-3m") {
                EXPECT_EQ(found.size(), p.subgroups.size() - 1) << "Pm-3m full is complete";
            }
            if (full) {
                // cctbx's subgroups (a partial list) are all among ours, except the group of the
                // lattice translations alone (P1 of the primitive cell: the identity and the
                // centrings), which no list generates, as the identity alone for a primitive parent.
                for (const op_set& s : p.cctbx) {
                    if (only_translations(p, s)) continue;
                    EXPECT_TRUE(distinct.count(s)) << "cctbx subgroup of order " << set_count(s) << " missing";
                }
            }
        }
    }
}

TEST(SubgroupOracle, IndexTwoOfPnmaIsTheExhaustiveSet) {
    for (const subgroup_parent& p : subgroup_fixtures()) {
        if (p.name != "Pnma") continue;
        const search_result r = run_full(group(p.generators), 2);
        const std::vector<op_set> found = sets_of(p, r);
        std::set<op_set> want;
        for (const op_set& s : p.subgroups)
            if (set_count(s) == 4) want.insert(s);
        EXPECT_EQ(std::set<op_set>(found.begin(), found.end()), want);
        EXPECT_EQ(found.size(), want.size());
        EXPECT_EQ(found.size(), 7u);
    }
}

std::set<oracle_key> key_set(const group_type& g) {
    std::set<oracle_key> k;
    for (int i = 0; i < g.multip; ++i) k.insert(oracle_key_of(g.op[static_cast<std::size_t>(i)]));
    return k;
}

// Both searches over the standard setting of every space-group type: every subgroup found is a
// subgroup of the parent, found once, and its Hall symbol, when one is written, gives back its
// group exactly; a symbol that cannot be written is blank and never fails the search.
TEST(SubgroupOracle, SweepOfTheSpaceGroupTypes) {
    set_spgr_info();
#if ZYML_TEST_ASAN
    const int step = 23;
#else
    const int step = 1;
#endif
    int last = 0, parents = 0, subgroups = 0, blank = 0, refused = 0;
    for (const spgr_info_type& row : spgr_info) {
        if (row.num_spg == last) continue;
        last = row.num_spg;
        if (row.num_spg % step != 0) continue;
        SCOPED_TRACE(row.hall);
        const spg_type parent = hall_group(row.hall);
        const std::set<oracle_key> pk = key_set(parent);
        ++parents;
        for (const bool full : {false, true}) {
            clear_error();
            const search_result r = full ? run_full(parent) : run_gen(parent);
            EXPECT_EQ(err_zyml.error_code, 0) << err_zyml.message;
            // A subgroup whose symbol the writer refuses has its own warning line and a blank symbol.
            const std::string tag = "Warning: No Hall symbol for subgroup #";
            for (std::size_t p = r.out.find(tag); p != std::string::npos; p = r.out.find(tag, p + 1)) {
                const int i = std::stoi(r.out.substr(p + tag.size(), 4));
                ASSERT_TRUE(i >= 1 && i <= r.nsg);
                EXPECT_EQ(r.subg[static_cast<std::size_t>(i - 1)].hall_symbol.find_first_not_of(' '), std::string::npos);
                ++refused;
            }
            std::set<std::set<oracle_key>> seen;
            for (int i = 0; i < r.nsg; ++i) {
                const spg_type& h = r.subg[static_cast<std::size_t>(i)];
                const std::set<oracle_key> hk = key_set(h);
                EXPECT_EQ(static_cast<int>(hk.size()), h.multip);
                EXPECT_TRUE(std::includes(pk.begin(), pk.end(), hk.begin(), hk.end())) << h.generators_list;
                EXPECT_TRUE(seen.insert(hk).second) << "found twice: " << h.generators_list;
                ++subgroups;
                if (h.hall_symbol.find_first_not_of(' ') == std::string::npos) {
                    ++blank;
                    continue;
                }
                EXPECT_EQ(key_set(hall_group(h.hall_symbol)), hk) << h.hall_symbol << " of " << h.generators_list;
            }
        }
    }
    std::cout << "[ count    ] " << parents << " parents, " << subgroups << " subgroups, " << blank
              << " without a Hall symbol (" << refused << " refused with a message)\n";
    // The subgroups left blank are those whose axes no Hall word names (a twofold along a face
    // diagonal or along a of a hexagonal cell alone, a threefold off a+b+c, a centre off twelfths).
    if (step == 1) {
        EXPECT_LE(blank, 1615);
    }
}

// The index selection keeps the subgroups of that index in the order of the whole search.
TEST(SubgroupSearch, IndexSelectsInTheOrderFound) {
    const spg_type parent = group("-x,-y,z;-y,x,z;-x,y,-z;-x,-y,-z");
    const search_result all = run_full(parent);
    int total = 0;
    for (const int index : {0, 1, 2, 3, 4, 8, 16}) {
        SCOPED_TRACE(index);
        const search_result r = run_full(parent, index);
        std::vector<std::string> want;
        for (int i = 0; i < all.nsg; ++i)
            if (parent.multip / all.subg[static_cast<std::size_t>(i)].multip == index)
                want.push_back(all.subg[static_cast<std::size_t>(i)].generators_list);
        std::vector<std::string> got;
        for (int i = 0; i < r.nsg; ++i) got.push_back(r.subg[static_cast<std::size_t>(i)].generators_list);
        EXPECT_EQ(got, want);
        total += r.nsg;
    }
    EXPECT_EQ(total, all.nsg);
}

// The operator capacity at the largest int: the parent's generators are read and its subgroups
// built under it without overflow, the same subgroups as under the program's capacity.
TEST(SubgroupSearch, CapacityAtTheLargestInt) {
    const int saved = maxnum_op;
    const spg_type parent = group("-x+1/2,-y,z+1/2;-x,y+1/2,-z;-x,-y,-z;x,y,z,-1");  // Pnma1'
    maxnum_op = 4096;
    const search_result program = run_gen(parent);
    maxnum_op = std::numeric_limits<int>::max();
    const search_result largest = run_gen(parent);
    maxnum_op = saved;
    ASSERT_GT(program.nsg, 10);
    ASSERT_EQ(largest.nsg, program.nsg);
    for (int i = 0; i < program.nsg; ++i)
        EXPECT_EQ(largest.subg[static_cast<std::size_t>(i)].generators_list,
                  program.subg[static_cast<std::size_t>(i)].generators_list);
    EXPECT_EQ(largest.out, program.out);
}

// Subgroups whose generators all lie in an earlier subgroup, or whose text lies inside a longer
// symbol, are still found: Pm (the mirror x,y,-z) from Pm-3m, and the monoclinic subgroups.
TEST(SubgroupSearch, MirrorOfPm3mAndTheFirstListOrder) {
    const spg_type parent = group("-x,-y,z;-x,y,-z;z,x,y;y,x,-z;-x,-y,-z");
    for (const bool full : {false, true}) {
        SCOPED_TRACE(full);
        const search_result r = full ? run_full(parent) : run_gen(parent);
        const spg_type pm = group("x,y,-z");
        int hits = 0;
        for (int i = 0; i < r.nsg; ++i) hits += equal_group(r.subg[static_cast<std::size_t>(i)], pm);
        EXPECT_EQ(hits, 1);
    }
    // A centring whose text lies inside a longer symbol still extends the list: Cm from the
    // glide -x+1/2,y+1/2,z and the centring x+1/2,y+1/2,z.
    const spg_type cm = group("-x+1/2,y+1/2,z;x+1/2,y+1/2,z");
    const search_result c = run_gen(cm);
    ASSERT_EQ(c.nsg, 2);
    EXPECT_EQ(c.subg[0].multip, 2);
    EXPECT_TRUE(equal_group(c.subg[1], cm));
    // P2/m from its generators: 2, m (the product with the inversion), then 2/m.
    const search_result r = run_gen(group("-x,y,-z;-x,-y,-z"));
    ASSERT_EQ(r.nsg, 3);
    EXPECT_TRUE(equal_group(r.subg[0], group("-x,y,-z")));
    EXPECT_TRUE(equal_group(r.subg[1], group("x,-y,z")));
    EXPECT_TRUE(equal_group(r.subg[2], group("-x,y,-z;-x,-y,-z")));
}

// A parent with anti-translations gives the same subgroups whatever the order of its generators:
// the candidates come from its reduced set, whose size and blocks no longer follow that order.
// The representatives of a centred parent's reduced set may differ by a centring with the order of
// discovery (as for any group), and so may the translations of a subgroup's operators; the
// subgroups are the same up to these, and exactly the same when the reduced sets are.
TEST(SubgroupSearch, ParentsWithAntiTranslationsWhateverTheGenerators) {
    in_temp_dir tmp;
    const std::vector<std::vector<const char*>> parents = {
        {"x,y,z;-x,y,-z;x+1/2,y,z,-1", "-x,y,-z,1;-x+1/2,y,-z,-1", "x+1/2,y,z,-1;-x,y,-z"},
        {"-x,y,-z;x+1/2,y+1/2,z;x,y,z+1/2,-1", "-x,y,-z+1/2,-1;x+1/2,y+1/2,z;x+1/2,y+1/2,z+1/2,-1"},
        {"-x,-y,z;-x,y,-z;-x,-y,-z;x+1/2,y+1/2,z,-1", "-x+1/2,-y+1/2,-z,-1;-x,y,-z;x,y,-z;-x,-y,-z"},
        {"-x,-y,z;-x,y,-z;x+1/2,y+1/2,z;x+1/2,y,z+1/2,-1", "x,y+1/2,z+1/2,-1;x+1/2,y+1/2,z;-x,-y,z;-x,y,-z"},
    };
    // A subgroup as the sorted symbols of its operators, with or without their translations.
    auto subgroup_sets = [](const search_result& r, bool translations) {
        std::set<std::vector<std::string>> out;
        for (int i = 0; i < r.nsg; ++i) {
            const spg_type& g = r.subg[static_cast<std::size_t>(i)];
            std::vector<std::string> ops;
            for (int k = 0; k < g.multip; ++k) {
                symm_oper_type o = g.op[static_cast<std::size_t>(k)];
                if (!translations)
                    for (int j = 1; j <= 3; ++j) o.mat(j, 4) = rational{0, 1};
                ops.push_back(string_from_op(o));
            }
            std::sort(ops.begin(), ops.end());
            out.insert(ops);
        }
        return out;
    };
    auto reduced_set = [](const spg_type& g) {
        std::set<std::string> s;
        for (int k = 0; k < g.numops; ++k) s.insert(string_from_op(g.op[static_cast<std::size_t>(k)]));
        return s;
    };
    for (const auto& spellings : parents) {
        SCOPED_TRACE(spellings[0]);
        const spg_type first = group(spellings[0]);
        const search_result r0 = run_full(first);
        ASSERT_GT(r0.nsg, 0);
        for (const char* s : spellings) {
            const spg_type parent = group(s);
            ASSERT_EQ(parent.mag_type, 4) << s;
            EXPECT_EQ(parent.numops, first.numops) << s;
            const search_result r = run_full(parent);
            // Every candidate is an operator of the half without time inversion.
            for (int i = 0; i < r.nsg; ++i)
                for (int k = 0; k < r.subg[static_cast<std::size_t>(i)].multip; ++k)
                    EXPECT_EQ(r.subg[static_cast<std::size_t>(i)].op[static_cast<std::size_t>(k)].time_inv, 1) << s;
            EXPECT_EQ(r.nsg, r0.nsg) << s;
            EXPECT_EQ(subgroup_sets(r, false), subgroup_sets(r0, false)) << s;
            if (reduced_set(parent) == reduced_set(first)) {
                EXPECT_EQ(subgroup_sets(r, true), subgroup_sets(r0, true)) << s;
            }
        }
    }
}

// --- Trivial parents, failures, edges -----------------------------------------------------------

TEST(SubgroupSearch, TrivialParentsAndParentsWithoutCandidates) {
    // One operator; two whose second is an inversion centre (any translation); a centred
    // triclinic group without an inversion centre (no candidate in either search).
    for (const char* gens : {"x,y,z", "-x+1/2,-y,-z+1/4", "x+1/2,y+1/2,z+1/2"}) {
        SCOPED_TRACE(gens);
        const spg_type parent = group(gens);
        const bool trivial = parent.multip == 1 || parent.op[1].mat.at0(0, 0).numerator == -1;
        for (const bool full : {false, true}) {
            array2<char> membership(4, 4, 7);
            plant_error();
            const search_result r = full ? run_full(parent, 5, 512, &membership, true) : run_gen(parent, 512, &membership, true);
            if (trivial) {
                EXPECT_TRUE(planted_error_survives());
            }
            EXPECT_EQ(membership.data, std::vector<char>(16, 7));
            ASSERT_EQ(r.nsg, 1);
            EXPECT_TRUE(equal_group(r.subg[0], parent));
            EXPECT_EQ(r.subg[0].generators_list, parent.generators_list);
            EXPECT_EQ(r.out, "");
        }
    }
}

TEST(SubgroupSearch, ParentWithoutGeneratorList) {
    spg_type parent = group("-x,-y,z;-x,y,-z");
    parent.generators_list = "   ";
    search_result r;
    r.subg.assign(4, group("-x,-y,z"));
    r.nsg = 99;
    clear_error();
    get_subgroups_gen(parent, r.subg, r.nsg);
    EXPECT_EQ(err_zyml.error_code, 1);
    EXPECT_EQ(err_zyml.message, "Get_Subgroups@SPACEG: A list of generators of the parent group is needed!");
    EXPECT_EQ(r.nsg, 99);
    for (const spg_type& g : r.subg) EXPECT_EQ(g.multip, 0);
    // The search over all operators needs no generator list.
    clear_error();
    const search_result f = run_full(parent);
    EXPECT_EQ(err_zyml.error_code, 0);
    EXPECT_EQ(f.nsg, 4);
}

// A list whose group cannot be built prints its two lines, never counts (list 1 included) and
// leaves the record clear; the search goes on.
TEST(SubgroupSearch, FailedListsAreReportedAndPassedOver) {
    // Not a group: the searches close every list themselves.
    spg_type parent = raw_list(ops_of({"x,y,z", "x+1/4096,y,z", "-x,-y,z"}));
    parent.numops = 3;
    const std::string failed_lines = " => Error in Group_Constructor ";
    const search_result r = run_full(parent);
    EXPECT_EQ(err_zyml.error_code, 0);
    ASSERT_EQ(r.nsg, 1);
    EXPECT_TRUE(equal_group(r.subg[0], group("-x,-y,z")));
    std::size_t count = 0;
    for (std::size_t p = r.out.find(failed_lines); p != std::string::npos; p = r.out.find(failed_lines, p + 1)) ++count;
    EXPECT_EQ(count, 2u) << r.out;  // the translation alone, and with the rotation
    EXPECT_NE(r.out.find("    Continuing with the next list \n"), std::string::npos);
}

// Nothing is stored beyond the caller's places; one line counts what was left out.
TEST(SubgroupSearch, CapacityOfTheSubgroupList) {
    const spg_type parent = group("-x,-y,z;-x,y,-z;z,x,y;y,x,-z;-x,-y,-z");
    const search_result all = run_full(parent);
    ASSERT_EQ(all.nsg, 97);
    const search_result r = run_full(parent, std::nullopt, 3);
    ASSERT_EQ(r.nsg, 3);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(equal_group(r.subg[static_cast<std::size_t>(i)], all.subg[static_cast<std::size_t>(i)]));
    EXPECT_EQ(r.out, "Warning: Maximum number of subgroups reached (3 places): 94 subgroups not stored\n");
    const search_result none = run_gen(parent, 0);
    EXPECT_EQ(none.nsg, 0);
    EXPECT_NE(none.out.find("(0 places)"), std::string::npos);
}

// --- Printed lines and the list file -----------------------------------------------------------

TEST(SubgroupSearch, ProgressLinesAndListFile) {
    in_temp_dir tmp;
    const spg_type parent = group("-x,y,-z;-x,-y,-z");
    const search_result g = run_gen(parent, 512, nullptr, true);
    EXPECT_EQ(g.out,
              " Number of allocated lists:      18\n"
              " Number of generator lists:       3\n"
              " => Generating subgroup #   1 with list of generators:    1  -x,y,-z\n"
              " => Generating subgroup #   2 with list of generators:    2  x,-y,z,+1\n"
              " => Generating subgroup #   3 with list of generators:    3  -x,y,-z;x,-y,z,+1\n"
              " Number of generator lists:        3\n");
    EXPECT_EQ(file_text("generator_list_subgroup.txt"),
              " Generator list #     1  -x,y,-z\n"
              " Generator list #     2  x,-y,z,+1\n"
              " Generator list #     3  -x,y,-z;x,-y,z,+1\n");
    // The full search: candidates 2, -1, m, -1 again; repeats print their line.
    const search_result f = run_full(parent, std::nullopt, 512, nullptr, true);
    EXPECT_NE(f.out.find(" Number of allocated lists:     258\n Number of generator lists:      11\n"), std::string::npos) << f.out;
    EXPECT_NE(f.out.find("     Repeated group, new 'n'    4\n"), std::string::npos) << f.out;
    EXPECT_NE(f.out.find(" => Generating subgroup #       2 with list of generators:        2  "), std::string::npos) << f.out;
    EXPECT_TRUE(std::filesystem::is_regular_file("generator_list_subgroup_full.txt"));
    // Without print_lists, nothing is printed or written.
    std::filesystem::remove("generator_list_subgroup.txt");
    EXPECT_EQ(run_gen(parent).out, "");
    EXPECT_FALSE(std::filesystem::exists("generator_list_subgroup.txt"));
}

// The console program's search over the reduced set: its own lines, one lattice pass.
TEST(SubgroupSearch, ConsoleSearch) {
    in_temp_dir tmp;
    const spg_type parent = group("-x,y,-z;-x,-y,-z");
    search_result r;
    r.subg.assign(512, spg_type{});
    testing::internal::CaptureStdout();
    ad::console_subgroups(parent, r.subg, r.nsg, std::nullopt, nullptr, true);
    r.out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(r.nsg, 4);
    EXPECT_EQ(r.out.rfind(" Number of generator lists:     11\n => Generating subgroup #   1 with list", 0), 0u) << r.out;
    EXPECT_NE(r.out.find("\n Repeated group, new 'n'    4\n"), std::string::npos) << r.out;
    EXPECT_EQ(r.subg[3].hall_symbol.find_first_not_of(' '), std::string::npos);  // no Hall symbols
    // Two centrings (F): the console forms one lattice pass, the full search two.
    const spg_type f222 = group("-x,-y,z;-x,y,-z;x,y+1/2,z+1/2;x+1/2,y,z+1/2");
    r.subg.assign(512, spg_type{});
    testing::internal::CaptureStdout();
    ad::console_subgroups(f222, r.subg, r.nsg, std::nullopt, nullptr, true);
    const std::string console = testing::internal::GetCapturedStdout();
    const search_result full = run_full(f222, std::nullopt, 512, nullptr, true);
    // 3 candidates: 7 lists; these extended by each centring (21); the second pass extends the
    // 7 lists of the first centring by the two others (14) and list 15, the first list with the
    // second centring, by the first and the third (2).
    EXPECT_EQ(console.rfind(" Number of generator lists:     28\n", 0), 0u) << console;
    EXPECT_NE(full.out.find(" Number of generator lists:      44\n"), std::string::npos) << full.out;
}

// The second lattice pass runs over the lists n0+1..2 n0+1 (n0 lists before the lattice passes):
// after the lists of the first centring it also extends the next one, the first list with the
// second centring. The two lists it adds give no new subgroup.
TEST(SubgroupSearch, SecondLatticePassReachesTheFirstListOfTheSecondCentring) {
    in_temp_dir tmp;
    const spg_type f222 = group("-x,-y,z;-x,y,-z;x,y+1/2,z+1/2;x+1/2,y,z+1/2");
    const std::string c1 = "x,y+1/2,z+1/2,+1", c2 = "x+1/2,y,z+1/2,+1", c3 = "x+1/2,y+1/2,z,+1";
    struct expected {
        bool full;
        const char* count;  // the line of the number of lists
        std::size_t n0;
        std::string first;  // the first candidate as written in the lists
        const char* file;
        std::vector<int> orders;  // of the subgroups, in the order found
    };
    const std::vector<expected> cases = {
        // Candidates -x,-y,z and -x,y,-z: 3 lists, 9 in the first lattice pass, 1 + 3 + 4 in the
        // second (one per centring).
        {false, " Number of generator lists:      20\n", 3, "-x,-y,z", "generator_list_subgroup.txt",
         {2, 2, 4, 4, 4, 8, 4, 4, 8, 4, 4, 8, 8, 8, 16}},
        // Candidates the three twofold axes: 7 lists, 21 in the first pass, 1 + 7 + 8 in the second.
        {true, " Number of generator lists:      44\n", 7, "-x,-y,z,+1", "generator_list_subgroup_full.txt",
         {2, 2, 2, 4, 4, 4, 4, 8, 4, 4, 4, 8, 4, 4, 4, 8, 8, 8, 8, 16}},
    };
    for (const expected& c : cases) {
        SCOPED_TRACE(c.full ? "full" : "from the generators");
        const search_result r = c.full ? run_full(f222, std::nullopt, 512, nullptr, true) : run_gen(f222, 512, nullptr, true);
        EXPECT_NE(r.out.find(c.count), std::string::npos) << r.out;
        // The subgroups are those found without the two further lists, in the same order.
        std::vector<int> orders;
        for (int i = 0; i < r.nsg; ++i) orders.push_back(r.subg[static_cast<std::size_t>(i)].multip);
        EXPECT_EQ(orders, c.orders);
        std::set<std::set<oracle_key>> distinct;
        for (int i = 0; i < r.nsg; ++i) EXPECT_TRUE(distinct.insert(key_set(r.subg[static_cast<std::size_t>(i)])).second);
        std::vector<std::string> lists;  // the lists of the file, in order
        {
            std::istringstream in(file_text(c.file));
            for (std::string line; std::getline(in, line);) lists.push_back(line.size() > 25 ? line.substr(25) : "");
        }
        ASSERT_EQ(lists.size(), 6 * c.n0 + 2);
        // List 2 n0 + 1 is the first candidate with the second centring. The lists n0+1..2 n0 hold
        // the first centring, so the second pass begins with list 2 n0 + 1 extended by it, and it
        // ends with list 2 n0 + 1 extended by the third centring.
        const std::string base = c.first + ";" + c2;
        EXPECT_EQ(lists[2 * c.n0], base);
        EXPECT_EQ(lists[4 * c.n0], base + ";" + c1);
        EXPECT_EQ(lists.back(), base + ";" + c3);
    }
}

TEST(SubgroupSearch, ListFileNeverFollowsALinkAndAFailureIsAWarning) {
    in_temp_dir tmp;
    const spg_type parent = group("-x,y,-z;-x,-y,-z");
    { std::ofstream("target.txt") << "keep\n"; }
    std::filesystem::create_symlink("target.txt", "generator_list_subgroup.txt");
    const search_result r = run_gen(parent, 512, nullptr, true);
    EXPECT_EQ(file_text("target.txt"), "keep\n");
    EXPECT_NE(r.out.find("Warning: The file generator_list_subgroup.txt was not written"), std::string::npos) << r.out;
    EXPECT_EQ(r.nsg, 3);
    // A directory of that name.
    std::filesystem::create_directory("generator_list_subgroup_full.txt");
    const search_result f = run_full(parent, std::nullopt, 512, nullptr, true);
    EXPECT_NE(f.out.find("Warning: The file generator_list_subgroup_full.txt was not written"), std::string::npos);
    EXPECT_EQ(f.nsg, 4);
}

// Lists are never cut, whatever the length of their symbols.
TEST(SubgroupSearch, LongListsAreKeptWhole) {
    in_temp_dir tmp;
    ad::subgroup_candidates c;
    for (const char* s : {"x", "y", "z"}) {
        std::string text = std::string(s) + "+1/2";
        while (text.size() < 120) text = text + "+0";
        c.texts.push_back(text);
        c.ops.push_back(op("x,y,z"));
        c.readable.push_back(true);
    }
    ad::list_store lists;
    ad::form_generator_lists(c, ad::list_capacity(3, 0, 1800000), true, lists);
    ASSERT_EQ(lists.size(), 7u);
    const std::string last = ad::list_text(c, lists, 6);
    EXPECT_EQ(last, c.texts[0] + ";" + c.texts[1] + ";" + c.texts[2]);
    EXPECT_GT(last.size(), 256u);
    ASSERT_TRUE(ad::write_list_file("lists.txt", c, lists));
    EXPECT_NE(file_text("lists.txt").find(" Generator list #     7  " + last + "\n"), std::string::npos);
}

TEST(SubgroupSearch, ListCapacity) {
    EXPECT_EQ(ad::list_capacity(0, 3, 180000), 2);
    EXPECT_EQ(ad::list_capacity(2, 0, 180000), 18);
    EXPECT_EQ(ad::list_capacity(4, 3, 180000), 2306);
    EXPECT_EQ(ad::list_capacity(100, 1, 180000), 180002);
    EXPECT_EQ(ad::list_capacity(100000, 100000, 1800000), 1800002);
}

// --- Membership -------------------------------------------------------------------------------

TEST(SubgroupSearch, MembershipIsByOperator) {
    for (const subgroup_parent& p : subgroup_fixtures()) {
        if (p.name != "Pm-3m" && p.name != "P_C4'/mmm'") continue;
        SCOPED_TRACE(p.name);
        const spg_type parent = group(p.generators);
        array2<char> membership(2, 2, 1);  // too small, and not clear
        const search_result r = run_full(parent, std::nullopt, 512, &membership);
        ASSERT_GE(membership.rows(), parent.multip);
        ASSERT_GE(membership.cols(), 512);
        const std::vector<op_set> sets = sets_of(p, r);
        for (int i = 1; i <= membership.cols(); ++i)
            for (int j = 1; j <= parent.multip; ++j) {
                bool want = false;
                if (i <= r.nsg) {
                    const int k = p.index.at(oracle_key_of(parent.op[static_cast<std::size_t>(j - 1)]));
                    want = (sets[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(k / 64)] >> (k % 64)) & 1u;
                }
                ASSERT_EQ(membership(j, i) != 0, want) << "operator " << j << ", subgroup " << i;
            }
    }
    // Independent of the order of a subgroup's operators.
    const spg_type parent = group("-x,-y,z;-x,y,-z;-x,-y,-z");
    std::vector<spg_type> subg(1, group("x,-y,z;-x,-y,-z"));
    std::reverse(subg[0].op.begin() + 1, subg[0].op.end());
    std::reverse(subg[0].symb_op.begin() + 1, subg[0].symb_op.end());
    array2<char> membership(parent.multip, 1, 0);
    ad::fill_membership(parent, subg, 1, 1, membership);
    int n = 0;
    for (int j = 1; j <= parent.multip; ++j) n += membership(j, 1);
    EXPECT_EQ(n, 4);
}

TEST(SubgroupSearch, IsInGroupByOperator) {
    const spg_type c2y = group("-x,y,-z");
    const spg_type p21 = group("-x,y+1/2,-z");
    const spg_type magnetic = group("-x,-y,z,-1");
    struct row {
        const char* list;
        const spg_type* g;
        bool in;
    };
    const row rows[] = {
        {"x,y,-z", &c2y, false},             // inside the text "-x,y,-z", not in the group
        {"-x,y,-z", &c2y, true},
        {"-x+1,y,-z-2", &c2y, true},         // modulo the lattice
        {"-x,y+1/2,-z", &c2y, false},
        {"-x,y+3/2,-z", &p21, true},
        {"-x,y,-z;x,y,z", &c2y, true},
        {"-x,y,-z;x,-y,z", &c2y, false},
        {"", &c2y, true},
        {"-x,-y,z,-1", &magnetic, true},
        {"-x,-y,z", &magnetic, false},       // time inversion differs
        {"-x,-y,z,+1", &magnetic, false},
    };
    for (const row& t : rows) {
        clear_error();
        EXPECT_EQ(is_in_group(t.list, *t.g), t.in) << t.list;
    }
}

// --- Cosets ------------------------------------------------------------------------------------

// Checks that the representatives split g into the left cosets of h: index - 1 of them, none in
// h, and the sets r h disjoint and covering g with h.
void expect_partition(const group_type& g, const group_type& h, const std::vector<int>& reps) {
    ASSERT_GT(h.multip, 0);
    ASSERT_EQ(g.multip % h.multip, 0);
    ASSERT_EQ(static_cast<int>(reps.size()), g.multip / h.multip - 1);
    std::set<oracle_key> seen;
    for (int k = 0; k < h.multip; ++k) ASSERT_TRUE(seen.insert(oracle_key_of(h.op[static_cast<std::size_t>(k)])).second);
    for (const int rep : reps) {
        ASSERT_GE(rep, 2);
        ASSERT_LE(rep, g.multip);
        for (int k = 0; k < h.multip; ++k) {
            const symm_oper_type p = multiply_symm_oper(g.op[static_cast<std::size_t>(rep - 1)], h.op[static_cast<std::size_t>(k)]);
            ASSERT_TRUE(seen.insert(oracle_key_of(p)).second) << "cosets overlap";
        }
    }
    std::set<oracle_key> all;
    for (int k = 0; k < g.multip; ++k) all.insert(oracle_key_of(g.op[static_cast<std::size_t>(k)]));
    EXPECT_EQ(seen, all);
}

TEST(Cosets, EdgesOfTheDecomposition) {
    const spg_type g = group("-x,-y,z;-x,y,-z;-x,-y,-z");
    std::vector<int> cosets{5, 6};
    get_cosets(g, g, cosets);
    EXPECT_TRUE(cosets.empty());
    get_cosets(g, group("x,y,z"), cosets);
    EXPECT_EQ(cosets, (std::vector<int>{2, 3, 4, 5, 6, 7, 8}));
    // The coset of the inversion through the origin, with a centring in h: its representative is
    // the inversion through another point.
    const spg_type i1bar = group("-x,-y,-z;x+1/2,y+1/2,z+1/2");
    const spg_type i1 = group("x+1/2,y+1/2,z+1/2");
    get_cosets(i1bar, i1, cosets);
    ASSERT_EQ(cosets.size(), 1u);
    const symm_oper_type& rep = i1bar.op[static_cast<std::size_t>(cosets[0] - 1)];
    EXPECT_EQ(oracle_key_of(rep), oracle_key_of(op("-x+1/2,-y+1/2,-z+1/2")));
    // Without an inversion centre among the products: the first operator not covered nor in h.
    get_cosets(g, group("-x,-y,z"), cosets);
    expect_partition(g, group("-x,-y,z"), cosets);
    ASSERT_EQ(cosets.size(), 3u);
    EXPECT_EQ(cosets[0], 3);
}

TEST(Cosets, PartitionsForEverySubgroupFound) {
    for (const subgroup_parent& p : subgroup_fixtures()) {
        SCOPED_TRACE(p.name);
        const spg_type parent = group(p.generators);
        const search_result r = run_full(parent);
        std::vector<int> cosets;
#if ZYML_TEST_ASAN
        const int step = 23;
#else
        const int step = 1;
#endif
        for (int i = 0; i < r.nsg; i += step) {
            const spg_type& h = r.subg[static_cast<std::size_t>(i)];
            get_cosets(parent, h, cosets);
            expect_partition(parent, h, cosets);
            // A subgroup whose operators stand in another order gives the same cosets.
            spg_type shuffled = h;
            std::reverse(shuffled.op.begin() + 1, shuffled.op.end());
            std::reverse(shuffled.symb_op.begin() + 1, shuffled.symb_op.end());
            std::vector<int> again;
            get_cosets(parent, shuffled, again);
            expect_partition(parent, shuffled, again);
        }
    }
}

}  // namespace
}  // namespace zyml_test
