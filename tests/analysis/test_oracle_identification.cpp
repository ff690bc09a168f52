// The identification against spglib: every magnetic space group (fixture written by
// tools/oracle_identification.py) in its BNS setting and in five random settings, and the 530 Hall
// settings of the space groups with their random settings (tools/oracle_analysis.py). Each must
// give the group's numbers and labels, and a to_standard that carries its operators onto those of
// the database group, time inversion included.
#include "analysis_test_util.hpp"
#include "identification_test_util.hpp"
#include "oracle_fixtures.hpp"
#include "sanitizer_builds.hpp"

#include <random>

#include <zymbrel/foundation/format.hpp>

using namespace zyml;
using namespace zyml_test;

namespace {

// A random change of setting that keeps the lattice: an integral basis of determinant +1 (a
// product of shears and signed permutations; for the cubic groups a quarter turn about c is put
// in front when asked) and an origin in 24ths.
rational_matrix random_setting(std::mt19937& rng, bool quarter_turn) {
    std::uniform_int_distribution<int> pick(0, 5), sign(0, 1), shift(0, 23);
    std::int64_t m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    if (quarter_turn) {
        m[0][0] = 0;
        m[0][1] = -1;
        m[1][0] = 1;
        m[1][1] = 0;
    }
    for (int step = 0; step < 4; ++step) {
        const int i = pick(rng) % 3;
        int j = pick(rng) % 3;
        if (j == i) j = (i + 1) % 3;
        const std::int64_t f = sign(rng) ? 1 : -1;
        // column j += f column i (a shear, determinant 1)
        for (int r = 0; r < 3; ++r) m[r][j] += f * m[r][i];
    }
    if (sign(rng)) {  // a half turn about a random axis keeps the determinant
        const int k = pick(rng) % 3;
        for (int c = 0; c < 3; ++c)
            if (c != k)
                for (int r = 0; r < 3; ++r) m[r][c] = -m[r][c];
    }
    rational_matrix s = rational_matrix::identity(4);
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) s.at0(i, j) = rational{m[i][j], 1};
        s.at0(i, 3) = rational_simplify(rational{shift(rng), 24});
    }
    return s;
}

std::string transformed(const std::vector<std::string>& gens, const rational_matrix& s) {
    const rational_matrix si = rational_inverse_matrix(s);
    std::string out;
    for (const std::string& g : gens) {
        int tinv = 1;
        rational_matrix w(4, 4);
        get_mat_from_symb_int(g, w, &tinv);
        rational_matrix n = matmul(si, matmul(w, s));
        reduced_translation(n);
        if (!out.empty()) out += ";";
        out += get_symb_from_rational_mat(n, "xyz", tinv);
    }
    return out;
}

// Two entries of spglib's database whose operators are not the group their label names: spglib's
// own type finder (spg_get_magnetic_spacegroup_type_from_symmetry) names them 36.177 and 36.179,
// and the database's operators of 37.184 and 37.186 (the ISO-MAG tables) differ from them in
// their primes. Their operators are checked against what they are.
const std::map<int, int> spglib_misnamed = {{282, 275}, {284, 277}};

// The operators of database group db as a generator list: its coset representatives and its
// centrings.
std::vector<std::string> database_generators(int db) {
    std::vector<std::string> out;
    const auto cent = database_centrings(db);
    for (std::size_t j = 1; j < cent.size(); ++j) {
        rational_matrix m = rational_matrix::identity(4);
        for (int i = 0; i < 3; ++i) m.at0(i, 3) = cent[j][static_cast<std::size_t>(i)];
        out.push_back(get_symb_from_rational_mat(m, "xyz", 1));
    }
    for (int k = 1; k <= ops_count(db); ++k) {
        const mag_operator_type& op = ops_bns(db, k);
        const int_mat3& r = mag_op_rotation(db, k);
        rational_matrix m = rational_matrix::identity(4);
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j) m.at0(i, j) = rational{r[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)], 1};
            m.at0(i, 3) = rational{op.trans[static_cast<std::size_t>(i)], op.trans_denom};
        }
        out.push_back(get_symb_from_rational_mat(m, "xyz", op.timeinv));
    }
    return out;
}

// What the change to the standard setting must be besides carrying the group over: anything,
// a,b,c;0,0,0 (a group typed in the standard setting), or on the group's own axes (a group whose
// setting differs from the standard one by its origin alone).
enum class change_wanted { any, identity, own_axes };

// Identifies the group of the generators; an empty text when everything agrees, else the reason.
std::string identify_and_check(const std::string& gens, int u, const magnetic_row* expect, int family,
                               change_wanted change = change_wanted::any) {
    spg_type g;
    clear_error();
    spaceg_constructor_str(gens, g);
    if (err_zyml.error_code != 0) return "not built: " + err_zyml.message;
    testing::internal::CaptureStdout();
    identify_group(g, shipped_database_dir());
    const std::string out = testing::internal::GetCapturedStdout();
    if (err_zyml.error_code != 0) return "failed: " + err_zyml.message;
    if (!out.empty()) return "printed: " + out;
    if (g.spg_number != family) return "family " + std::to_string(g.spg_number);
    if (expect) {
        if (g.shub_number != u) return "matched " + std::string(nlabel_bns(g.shub_number));
        if (g.bns_label != expect->bns || g.og_label != expect->og) return "labels " + g.bns_label + " " + g.og_label;
        if (g.mag_type != expect->type) return "magnetic type " + std::to_string(g.mag_type);
        if (g.uni_number != fmt_i(expect->litvin, 4)) return "unified number '" + g.uni_number + "'";
        if (g.multip != expect->order) return "order " + std::to_string(g.multip);
    } else if (magtype(g.shub_number) != 1 || g.mag_type != 1) {
        return "not colourless: " + g.bns_label;
    }
    if (!maps_onto_database(g)) return "to_standard " + g.to_standard + " does not carry the operators";
    if (!inverse_undoes(g)) return "from_standard " + g.from_standard;
    if (change == change_wanted::identity && (g.to_standard != "a,b,c;0,0,0" || g.from_standard != "a,b,c;0,0,0"))
        return "not reported as standard: " + g.to_standard + " / " + g.from_standard;
    if (change == change_wanted::own_axes && (!g.to_standard.starts_with("a,b,c;") || !g.from_standard.starts_with("a,b,c;")))
        return "not on its own axes: " + g.to_standard + " / " + g.from_standard;
    return "";
}

}  // namespace

TEST(OracleIdentification, EveryMagneticGroupInSixSettings) {
    ASSERT_TRUE(load_shipped_database()) << err_zyml.message;
    const auto& rows = magnetic_groups();
    ASSERT_EQ(rows.size(), 1651u);
    std::mt19937 rng(20261216);
    int checked = 0, passed = 0;
    std::vector<int> settings_passed(6, 0);
    for (const magnetic_row& row : rows) {
        // Every setting draws its numbers, sampled out or not, so that a group always gets the same settings.
        std::vector<rational_matrix> settings = {rational_matrix::identity(4)};
        for (int k = 1; k <= 5; ++k) settings.push_back(random_setting(rng, row.number >= 195 && k <= 2));
        if (sampled_out(row.u, 23)) continue;
        bool all = true;
        const auto misnamed = spglib_misnamed.find(row.u);
        magnetic_row expect = row;
        if (misnamed != spglib_misnamed.end()) {
            const magnetic_row& named = rows[static_cast<std::size_t>(misnamed->second - 1)];
            expect = named;
            expect.order = row.order;
        }
        for (int k = 0; k < 6; ++k) {
            const std::string why = identify_and_check(transformed(row.gens, settings[static_cast<std::size_t>(k)]),
                                                       expect.u, &expect, expect.number);
            EXPECT_EQ(why, "") << "group " << row.u << " (" << row.bns << ") setting " << k;
            if (why.empty()) ++settings_passed[static_cast<std::size_t>(k)];
            all = all && why.empty();
        }
        ++checked;
        if (all) ++passed;
    }
    EXPECT_EQ(passed, checked);
#if !ZYML_TEST_ASAN
    EXPECT_EQ(checked, 1651);
#endif
    std::cout << "[ identified ] " << passed << " of " << checked << " magnetic groups in all six settings\n";
}

// Every database group in its standard setting (reported as a,b,c;0,0,0), in five random settings,
// and on its own axes with the origin moved by 24ths (reported on those axes).
TEST(OracleIdentification, EveryDatabaseGroupInSevenSettings) {
    ASSERT_TRUE(load_shipped_database()) << err_zyml.message;
    const auto& rows = magnetic_groups();
    ASSERT_EQ(rows.size(), 1651u);
    std::mt19937 rng(1651), origin_rng(20261217);
    std::uniform_int_distribution<int> twenty_fourths(0, 23);
    int checked = 0, passed = 0;
    for (const magnetic_row& row : rows) {
        std::vector<rational_matrix> settings = {rational_matrix::identity(4)};
        for (int k = 1; k <= 5; ++k) settings.push_back(random_setting(rng, row.number >= 195 && k <= 2));
        rational_matrix moved = rational_matrix::identity(4);
        for (int i = 0; i < 3; ++i) moved.at0(i, 3) = rational_simplify(rational{twenty_fourths(origin_rng), 24});
        settings.push_back(moved);
        if (sampled_out(row.u, 31)) continue;
        const std::vector<std::string> gens = database_generators(row.u);
        bool all = true;
        for (int k = 0; k < 7; ++k) {
            const change_wanted change = k == 0 ? change_wanted::identity : k == 6 ? change_wanted::own_axes : change_wanted::any;
            const std::string why = identify_and_check(transformed(gens, settings[static_cast<std::size_t>(k)]), row.u,
                                                       &row, row.number, change);
            EXPECT_EQ(why, "") << "group " << row.u << " (" << row.bns << ") setting " << k;
            all = all && why.empty();
        }
        ++checked;
        if (all) ++passed;
    }
    EXPECT_EQ(passed, checked);
#if !ZYML_TEST_ASAN
    EXPECT_EQ(checked, 1651);
#endif
    std::cout << "[ identified ] " << passed << " of " << checked << " database groups in all seven settings\n";
}

TEST(OracleIdentification, TheHallSettingsAndTheirRandomSettings) {
    ASSERT_TRUE(load_shipped_database()) << err_zyml.message;
    std::map<int, const setting_row*> by_hall;
    int index = 0, passed = 0, checked = 0;
    for (const setting_row& row : settings_530()) {
        by_hall[row.hall] = &row;
        if (sampled_out(index++, 5)) continue;
        const std::string why = identify_and_check(joined(row.ops), 0, nullptr, row.number);
        EXPECT_EQ(why, "") << row.hall << " " << row.hall_symbol;
        ++checked;
        if (why.empty()) ++passed;
    }
    index = 0;
    for (const random_row& rnd : random_settings()) {
        if (sampled_out(index++, 29)) continue;
        const setting_row& row = *by_hall.at(rnd.hall);
        const std::string why = identify_and_check(joined(transformed_ops(row.ops, rnd)), 0, nullptr, row.number);
        EXPECT_EQ(why, "") << row.hall << " " << row.hall_symbol << " setting " << rnd.k;
        ++checked;
        if (why.empty()) ++passed;
    }
    EXPECT_EQ(passed, checked);
#if !ZYML_TEST_ASAN
    EXPECT_EQ(checked, 530 + 2650);
#endif
    std::cout << "[ identified ] " << passed << " of " << checked << " space-group settings\n";
}
