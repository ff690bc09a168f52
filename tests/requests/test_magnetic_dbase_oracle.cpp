// Every entry of the shipped magnetic database, requested by number and by each of its names,
// against the group of its magnetic Hall symbol in the Shubnikov table; the type-4 entries also
// in their OG setting, against the OG block of the database or refused when an OG axis is no
// lattice translation of the group; and random settings against an
// independent change of basis. The entries are split into shards that run as separate tests.
// The sanitizer build takes a sample of each shard.
#include "dbrequest_test_util.hpp"
#include "sanitizer_builds.hpp"

#include <map>
#include <random>

#include <zymbrel/groups/report.hpp>

using namespace zyml;
using namespace dbreq;
using reqtest::op_key;
using reqtest::op_set;

namespace {

#if ZYML_TEST_ASAN
constexpr int entry_step = 50;
constexpr int setting_step = 200;
#else
constexpr int entry_step = 1;
constexpr int setting_step = 7;
#endif
constexpr int shard_size = 50;
constexpr int shard_count = (magnetic_group_total + shard_size - 1) / shard_size;

const std::string path = magnetic_dir();

using vec_set = std::set<std::vector<reqtest::frac>>;

vec_set columns_mod_1(const rational_matrix& m, int count) {
    vec_set s;
    for (int c = 1; c <= count && c <= m.cols(); ++c) {
        std::vector<reqtest::frac> v;
        for (int r = 1; r <= m.rows(); ++r) v.push_back(reqtest::reduced(rational_modulo_lat(m(r, c))));
        s.insert(v);
    }
    return s;
}

// What the tests need of an entry, read once per shard.
struct entry_data {
    int n = 0;
    int type = 0;
    std::vector<std::string> names;  // BNS, OG and unified symbols, without repetitions
    std::vector<int> owners;         // for each name the first entry that has it in any column
    std::string mhall;
    std::string og_setting;          // type 4: the BNS-to-OG transformation as a setting
    std::set<op_key> og_ops;         // type 4: the OG block, modulo integral translations
};

// The BNS-to-OG transformation x' = P x + o as a setting: basis P^-1, origin -P^-1 o.
std::string og_setting_of(int n) {
    const int_mat3& p = bnsog_point_op(n);
    rational_matrix pm(3, 3);
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j) pm(i, j) = assign_rational_int(p[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(j - 1)]);
    const rational_matrix pi = rational_inverse_matrix(pm);
    rational_vector o(3);
    for (int i = 0; i < 3; ++i) o[static_cast<std::size_t>(i)] = make_rational(bnsog_origin(n)[static_cast<std::size_t>(i)], bnsog_origin_denom(n));
    const rational_vector shift = rational_matmul_matvec(pi, o);
    rational_matrix s(4, 4);
    for (int i = 1; i <= 3; ++i) {
        for (int j = 1; j <= 3; ++j) s(i, j) = pi(i, j);
        s(i, 4) = rational_minus(shift(i));
    }
    s(4, 4) = assign_rational_int(1);
    return get_symb_from_rational_mat(s, "abc");
}

// Whether every basis vector of the setting is a lattice translation of g: an integral vector, or
// one of g's centrings plus an integral vector.
bool axes_are_translations(const std::string& setting, const spg_type& g) {
    vec_set lattice = columns_mod_1(g.centrings, g.num_centrings);
    lattice.insert(std::vector<reqtest::frac>(3, reqtest::frac{0, 1}));
    const rational_matrix s = setting_matrix(setting, 4);
    rational_matrix axes(3, 3);
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j) axes(i, j) = s(i, j);
    const vec_set columns = columns_mod_1(axes, 3);
    return std::includes(lattice.begin(), lattice.end(), columns.begin(), columns.end());
}

std::set<op_key> og_block(int n) {
    std::vector<std::array<rational, 3>> shifts{{assign_rational_int(0), assign_rational_int(0), assign_rational_int(0)}};
    const auto vectors = mag_lattice_vectors(n, mag_setting::og);
    for (std::size_t l = 3; l < vectors.size(); ++l) {
        std::array<rational, 3> v;
        for (int i = 0; i < 3; ++i) v[static_cast<std::size_t>(i)] = make_rational(vectors[l].num[static_cast<std::size_t>(i)], vectors[l].denom);
        shifts.push_back(v);
    }
    std::set<op_key> s;
    for (const auto& c : shifts)
        for (int k = 1; k <= ops_og_count(n); ++k) {
            const mag_operator_type& op = ops_og(n, k);
            const int_mat3& r = mag_op_rotation(n, k, mag_setting::og);
            symm_oper_type o;
            allocate_op(4, o);
            for (int i = 1; i <= 3; ++i) {
                for (int j = 1; j <= 3; ++j) o.mat(i, j) = assign_rational_int(r[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(j - 1)]);
                o.mat(i, 4) = make_rational(op.trans[static_cast<std::size_t>(i - 1)], op.trans_denom) + c[static_cast<std::size_t>(i - 1)];
            }
            o.time_inv = op.timeinv;
            s.insert(reqtest::key_of(o));
        }
    return s;
}

std::vector<entry_data> shard_entries(int shard) {
    std::vector<entry_data> out;
    read_magnetic_data(path);
    EXPECT_EQ(err_zyml.error_code, 0) << err_zyml.message;
    set_shubnikov_info();
    // The entry a name leads to: the first one holding it as its BNS, OG or unified symbol.
    std::map<std::string_view, int> owner;
    for (int n = magnetic_group_count(); n >= 1; --n)
        for (std::string_view name : {spacegroup_label_bns(n), spacegroup_label_og(n), spacegroup_label_unified(n)})
            owner[name] = n;
    const int first = shard * shard_size + 1;
    const int last = std::min(first + shard_size - 1, magnetic_group_count());
    for (int n = first; n <= last; n += entry_step) {
        entry_data e;
        e.n = n;
        e.type = magtype(n);
        for (std::string_view name : {spacegroup_label_bns(n), spacegroup_label_og(n), spacegroup_label_unified(n)})
            if (std::find(e.names.begin(), e.names.end(), name) == e.names.end()) {
                e.names.emplace_back(name);
                e.owners.push_back(owner[name]);
            }
        e.mhall = shubnikov_info_row(litvin2it_row(n)).mhall;
        if (e.type == 4) {
            e.og_setting = og_setting_of(n);
            e.og_ops = og_block(n);
        }
        out.push_back(std::move(e));
    }
    deallocate_magnetic_dbase();
    return out;
}

// A random setting of determinant 1 with a rational origin.
std::string random_setting(std::mt19937& rng) {
    rational_matrix s(4, 4);
    for (int i = 1; i <= 4; ++i) s(i, i) = assign_rational_int(1);
    std::uniform_int_distribution<int> pick(0, 5), coin(0, 1), eighth(0, 7);
    for (int step = 0; step < 3; ++step) {
        const int kind = pick(rng);
        const int a = 1 + kind % 3, b = 1 + (kind + 1 + coin(rng)) % 3;
        if (a == b) continue;
        const int sign = coin(rng) ? 1 : -1;
        // column a += sign * column b (a shear), or a cyclic turn of the axes
        if (kind < 4) {
            for (int i = 1; i <= 3; ++i) s(i, a) = s(i, a) + rational_multiply(assign_rational_int(sign), s(i, b));
        } else {
            for (int i = 1; i <= 3; ++i) {
                const rational t = s(i, 1);
                s(i, 1) = s(i, 2);
                s(i, 2) = s(i, 3);
                s(i, 3) = t;
            }
        }
    }
    for (int i = 1; i <= 3; ++i) s(i, 4) = make_rational(eighth(rng), 8);
    return get_symb_from_rational_mat(s, "abc");
}

}  // namespace

class MagneticDbaseOracle : public testing::TestWithParam<int> {};

TEST_P(MagneticDbaseOracle, EntriesAgreeWithTheShubnikovTable) {
    int shared_names = 0;
    for (const entry_data& e : shard_entries(GetParam())) {
        const std::string what = "entry " + std::to_string(e.n);
        const outcome o = magnetic(std::to_string(e.n));
        ASSERT_EQ(o.code, 0) << what << ": " << o.message;
        const spg_type& g = *o.g;
        const spg_type h = reqtest::group_of_hall(e.mhall);
        ASSERT_EQ(err_zyml.error_code, 0) << what << " " << e.mhall << ": " << err_zyml.message;
        EXPECT_EQ(g.multip, h.multip) << what;
        EXPECT_EQ(op_set(g), op_set(h)) << what << " " << e.mhall;
        EXPECT_EQ(g.mag_type, e.type) << what;
        EXPECT_EQ(g.mag_type, h.mag_type) << what;
        EXPECT_EQ(g.num_centrings, h.num_centrings) << what;
        EXPECT_EQ(columns_mod_1(g.centrings, g.num_centrings), columns_mod_1(h.centrings, h.num_centrings)) << what;
        EXPECT_EQ(g.num_anti_translations, h.num_anti_translations) << what;
        EXPECT_EQ(columns_mod_1(g.anti_translations, g.num_anti_translations),
                  columns_mod_1(h.anti_translations, h.num_anti_translations))
            << what;
        EXPECT_EQ(g.numops * (g.centred == 1 ? 1 : 2) * (g.num_centrings + 1) * (g.mag_type == 2 ? 2 : 1), g.multip) << what;

        // The same entry by each of its names. The OG symbols of some type-4 entries are the BNS
        // symbols of other entries: such a name leads to the first entry that has it.
        for (std::size_t i = 0; i < e.names.size(); ++i) {
            const std::string& name = e.names[i];
            const outcome by_name = magnetic(name);
            ASSERT_EQ(by_name.code, 0) << what << " as " << name << ": " << by_name.message;
            EXPECT_EQ(by_name.g->shub_number, e.owners[i]) << what << " as " << name;
            if (e.owners[i] != e.n) {
                ++shared_names;
                continue;
            }
            EXPECT_EQ(by_name.g->symb_op, g.symb_op) << what << " as " << name;
            EXPECT_EQ(by_name.g->hall_symbol, g.hall_symbol) << what << " as " << name;
        }

        // A type-4 entry in its OG setting is the OG block of the database when the OG axes are
        // lattice translations of the group; an OG axis that is an anti-translation (it carries time
        // inversion) is none, and the setting is refused.
        if (e.type == 4) {
            const outcome og = magnetic(std::to_string(e.n), {.setting = e.og_setting});
            if (!axes_are_translations(e.og_setting, h)) {
                EXPECT_EQ(og.code, 1) << what << " in " << e.og_setting;
                EXPECT_EQ(og.message, "Change_Setting_SpaceG@SPACEG: the axes of the setting " + reqtest::rtrim(e.og_setting) +
                                          " are not all lattice translations of the group")
                    << what;
                continue;
            }
            ASSERT_EQ(og.code, 0) << what << " in " << e.og_setting << ": " << og.message;
            const auto ops = op_set(*og.g);
            EXPECT_EQ(std::set<op_key>(ops.begin(), ops.end()), e.og_ops) << what << " in " << e.og_setting;
            EXPECT_EQ(static_cast<std::size_t>(og.g->multip), e.og_ops.size()) << what;
        }
    }
    EXPECT_LE(shared_names, 34);
}

// The names that more than one entry carries: each is the OG symbol of a type-4 entry and the BNS
// symbol of an earlier entry, so a request by it always gets the BNS group.
TEST(MagneticDbaseNames, SharedNamesAreBnsSymbolsOfEarlierEntries) {
    read_magnetic_data(path);
    std::map<std::string_view, std::vector<std::pair<int, char>>> holders;
    for (int n = 1; n <= magnetic_group_count(); ++n) {
        holders[spacegroup_label_bns(n)].emplace_back(n, 'B');
        holders[spacegroup_label_og(n)].emplace_back(n, 'O');
        holders[spacegroup_label_unified(n)].emplace_back(n, 'U');
    }
    int shared = 0;
    for (const auto& [name, list] : holders) {
        std::set<int> entries;
        for (const auto& h : list) entries.insert(h.first);
        if (entries.size() < 2) continue;
        ++shared;
        EXPECT_EQ(entries.size(), 2u) << name;
        EXPECT_EQ(list.front().second, 'B') << name;  // the first entry holds it as its BNS symbol
        EXPECT_EQ(list.back().second, 'O') << name;
        EXPECT_EQ(magtype(list.back().first), 4) << name;
    }
    EXPECT_EQ(shared, 34);
    deallocate_magnetic_dbase();
}

TEST_P(MagneticDbaseOracle, RandomSettings) {
    const int first = GetParam() * shard_size + 1;
    const int last = std::min(first + shard_size - 1, magnetic_group_total);
    for (int n = first + GetParam() % setting_step; n <= last; n += setting_step) {
        std::mt19937 rng(static_cast<unsigned>(n));
        const std::string s = random_setting(rng);
        const std::string inverse = inverse_setting(s, 4);
        const std::string what = "entry " + std::to_string(n) + " in " + s;
        const outcome standard = magnetic(std::to_string(n));
        const outcome moved = magnetic(std::to_string(n) + " :: " + s);
        ASSERT_EQ(moved.code, 0) << what << ": " << moved.message;
        expect_moved(*standard.g, *moved.g, s);
        const outcome back = magnetic(std::to_string(n), {.setting = s, .trn_to = true});
        ASSERT_EQ(back.code, 0) << what << " (trn_to): " << back.message;
        expect_moved(*standard.g, *back.g, inverse);
        // to_standard and from_standard undo each other, with and without trn_to.
        for (const spg_type* g : {moved.g.get(), back.g.get()}) {
            const rational_matrix to = setting_matrix(g->to_standard, 4);
            const rational_matrix from = setting_matrix(g->from_standard, 4);
            EXPECT_TRUE(rational_equal_matrix(rational_matmul_matmat(from, to), rational_matrix::identity(4)))
                << what << ": " << g->from_standard << " and " << g->to_standard;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Shards, MagneticDbaseOracle, testing::Range(0, shard_count));
