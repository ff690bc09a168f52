// Oracles of the Hall-symbol writer: every row of the settings table (with gemmi reading the
// written symbols, tools/oracle_hall_writer.py), every row of the Shubnikov table, and random
// settings of the 230 standard groups. A symbol written must read back to its group; a blank one
// must come with a warning.
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sstream>

#include "analysis_test_util.hpp"
#include "identification_test_util.hpp"
#include "oracle_fixtures.hpp"
#include "sanitizer_builds.hpp"

#include <zymbrel/tables/shubnikov.hpp>
#include <zymbrel/tables/spgr_info.hpp>

using namespace zyml_test;

namespace {

std::string rtrim(std::string s) {
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

std::vector<std::string> hall_gens(const std::string& hall) {
    std::vector<std::string> gen;
    int ngen = 0;
    clear_error();
    get_generators_from_hall(hall, gen, ngen);
    EXPECT_EQ(err_zyml.error_code, 0) << hall << ": " << err_zyml.message;
    return gen;
}

struct outcome {
    std::string symbol;
    std::string warning;
    int error_code = 0;
};

outcome write(const std::vector<std::string>& gen) {
    outcome o;
    testing::internal::CaptureStdout();
    o.symbol = get_hall_from_generators(static_cast<int>(gen.size()), gen, std::nullopt, &o.warning);
    testing::internal::GetCapturedStdout();
    o.error_code = err_zyml.error_code;
    return o;
}

// Whether the symbol, read and closed independently of the writer, is the group of the generators.
bool reads_back(const std::string& symbol, const std::vector<std::string>& gen) {
    std::vector<std::string> hgen;
    int n = 0;
    clear_error();
    get_generators_from_hall(symbol, hgen, n);
    if (err_zyml.error_code != 0) return false;
    spg_type a, b;
    spaceg_constructor_genv(hgen, a);
    if (err_zyml.error_code != 0) return false;
    spaceg_constructor_genv(gen, b);
    return err_zyml.error_code == 0 && equal_group(a, b);
}

// The operator set of a group as texts, translations in [0,1).
std::set<std::string> op_texts(const spg_type& g) {
    std::set<std::string> s;
    for (int i = 0; i < g.multip; ++i) s.insert(string_from_op(g.op[i]));
    return s;
}

struct gemmi_row {
    std::string symbol;
    std::vector<std::string> sym_ops;
    std::vector<std::string> centrings;
};

std::map<int, gemmi_row> gemmi_fixture() {
    std::map<int, gemmi_row> rows;
    std::ifstream in(std::string(ZYML_TEST_DIR) + "/analysis/fixtures/hall_writer_gemmi.tsv");
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> c;
        std::istringstream ls(line);
        for (std::string f; std::getline(ls, f, '\t');) c.push_back(f);
        if (c.size() != 4) continue;
        gemmi_row r;
        r.symbol = c[1];
        auto items = [](const std::string& t) {
            std::vector<std::string> v;
            std::istringstream is(t);
            for (std::string f; std::getline(is, f, ';');) v.push_back(f);
            return v;
        };
        r.sym_ops = items(c[2]);
        r.centrings = items(c[3]);
        rows[std::stoi(c[0])] = r;
    }
    return rows;
}

// gemmi's operators: every symmetry operator combined with every centring translation.
std::set<std::string> gemmi_ops(const gemmi_row& r) {
    std::set<std::string> s;
    for (const std::string& c : r.centrings) {
        const symm_oper_type t = op(c);
        for (const std::string& so : r.sym_ops) s.insert(string_from_op(multiply_symm_oper(t, op(so))));
    }
    return s;
}

// A generating set drawn at random from the operators `ops` of a group (ops[0] the identity; the
// texts as `text` writes the operators of a group built here): an operator drawn is kept when it
// is not yet in the group of those kept, until they generate the whole group. Empty when the
// constructor fails on the operators kept.
template <class Text>
std::vector<std::string> random_generating_set(const std::vector<std::string>& ops, std::mt19937& rng, Text&& text) {
    std::vector<std::string> gen;
    std::set<std::string> reached{ops[0]};
    while (reached.size() < ops.size()) {
        const std::string& pick = ops[rng() % ops.size()];
        if (reached.count(pick)) continue;
        gen.push_back(pick);
        clear_error();
        spg_type g;
        spaceg_constructor_genv(gen, g);
        if (err_zyml.error_code != 0) return {};
        reached.clear();
        for (int i = 0; i < g.multip; ++i) reached.insert(text(g.op[static_cast<std::size_t>(i)]));
    }
    if (gen.empty()) gen.push_back(ops[0]);
    return gen;
}

std::string plain_text(const symm_oper_type& o) { return canonical_op(string_from_op(o)); }
std::string magnetic_text(const symm_oper_type& o) { return string_from_op(o); }

// The operator texts of a group, identity first.
std::vector<std::string> op_list(const spg_type& g, std::string (*text)(const symm_oper_type&)) {
    std::vector<std::string> v;
    for (int i = 0; i < g.multip; ++i) v.push_back(text(g.op[static_cast<std::size_t>(i)]));
    return v;
}

std::string set_key(std::vector<std::string> texts) {
    std::sort(texts.begin(), texts.end());
    return joined(texts);
}

// The symbol of the settings table for each group of its rows (the first row that holds it), by
// the sorted texts of its operators.
const std::map<std::string, std::string>& settings_table_symbols() {
    static const std::map<std::string, std::string> m = [] {
        set_spgr_info();
        std::map<std::string, std::string> out;
        for (const auto& row : spgr_info) {
            clear_error();
            spg_type g;
            spaceg_constructor_genv(hall_gens(row.hall), g);
            EXPECT_EQ(err_zyml.error_code, 0) << row.hall;
            out.emplace(set_key(op_list(g, plain_text)), row.hall);
        }
        return out;
    }();
    return m;
}

TEST(HallWriterOracle, SettingsTable) {
    set_spgr_info();
    const auto fixture = gemmi_fixture();
    EXPECT_EQ(fixture.size(), static_cast<std::size_t>(spgr_info_rows)) << "run tools/oracle_hall_writer.py";
    // tools/oracle_hall_writer.py asks for the written symbols through this variable.
    const char* dump_path = std::getenv("ZYML_HALL_WRITER_DUMP");
    std::ofstream dump;
    if (dump_path) dump.open(dump_path);
    int blanks = 0, same = 0;
    for (int r = 1; r <= spgr_info_rows; ++r) {
        const auto& row = spgr_info[static_cast<std::size_t>(r - 1)];
        const auto gen = hall_gens(row.hall);
        const outcome o = write(gen);
        if (dump) dump << r << '\t' << o.symbol << '\n';
        EXPECT_EQ(o.error_code, 0) << row.hall;
        if (rtrim(o.symbol).empty()) {
            ++blanks;
            ADD_FAILURE() << row.hall << ": no symbol; " << o.warning;
            continue;
        }
        if (rtrim(o.symbol) == row.hall) ++same;
        // The symbol of the first row that holds the same setting.
        clear_error();
        spg_type built;
        spaceg_constructor_genv(gen, built);
        EXPECT_EQ(o.symbol, settings_table_symbols().at(set_key(op_list(built, plain_text)))) << "row " << r;
        const auto f = fixture.find(r);
        if (f != fixture.end()) {
            EXPECT_EQ(f->second.symbol, o.symbol) << "row " << r << ": the fixture is out of date, run tools/oracle_hall_writer.py";
        }
        if (under_sanitizers && r % 2 == 0) continue;  // every other row is read back under the sanitizers
        EXPECT_TRUE(reads_back(o.symbol, gen)) << row.hall << " written " << o.symbol;
        if (f == fixture.end()) continue;
        clear_error();
        spg_type g;
        spaceg_constructor_genv(gen, g);
        EXPECT_EQ(gemmi_ops(f->second), op_texts(g)) << row.hall << " written " << o.symbol << " read by gemmi";
    }
    std::printf("settings table: %d rows, %d blank, %d written as the table writes them\n", spgr_info_rows, blanks,
                same);
    EXPECT_EQ(blanks, 0);
}

TEST(HallWriterOracle, ShubnikovTable) {
    set_shubnikov_info();
    const int stride = under_sanitizers ? 3 : 1;  // every third group under the sanitizers
    int blanks = 0, same = 0, count = 0;
    for (int r = 1; r <= shubnikov_group_count; r += stride) {
        ++count;
        const std::string mhall = rtrim(shubnikov_info[static_cast<std::size_t>(r - 1)].mhall);
        const auto gen = hall_gens(mhall);
        const outcome o = write(gen);
        EXPECT_EQ(o.error_code, 0) << mhall;
        if (rtrim(o.symbol).empty()) {
            ++blanks;
            ADD_FAILURE() << mhall << ": no symbol; " << o.warning;
            continue;
        }
        if (rtrim(o.symbol) == mhall) ++same;
        EXPECT_TRUE(reads_back(o.symbol, gen)) << mhall << " written " << o.symbol;
    }
    std::printf("Shubnikov table: %d groups, %d blank, %d written exactly as mhall\n", count, blanks, same);
    EXPECT_EQ(blanks, 0);
    EXPECT_EQ(same, count);
}

// ---- random generators of the Hall settings -----------------------------------------------------

// Every group in one of the 530 Hall settings has the symbol of the settings table whatever
// generators describe it: for each setting, three generating sets drawn at random from its
// operators.
TEST(HallWriterOracle, RandomGeneratorsOfTheHallSettings) {
    const auto& rows = settings_530();
    ASSERT_EQ(rows.size(), 530u);
    const auto& table = settings_table_symbols();
    std::mt19937 rng(20261226);
    int sets = 0, blanks = 0, reported = 0, other = 0;
    for (const setting_row& row : rows) {
        std::vector<std::string> ops;
        for (const std::string& s : row.ops) ops.push_back(canonical_op(s));
        clear_error();
        spg_type whole;
        spaceg_constructor_genv(ops, whole);
        ASSERT_EQ(err_zyml.error_code, 0) << row.hall_symbol;
        ASSERT_EQ(whole.multip, static_cast<int>(ops.size())) << row.hall_symbol;
        const auto expected = table.find(set_key(ops));
        ASSERT_NE(expected, table.end()) << row.hall_symbol;
        for (int set = 0; set < 3; ++set) {
            // Under the sanitizers one set of every fourth setting; all of them in Release.
            if (under_sanitizers && (set > 0 || row.hall % 4 != 0)) continue;
            const std::vector<std::string> gen = random_generating_set(ops, rng, plain_text);
            ASSERT_FALSE(gen.empty()) << row.hall_symbol;
            ++sets;
            const outcome o = write(gen);
            EXPECT_EQ(o.error_code, 0) << row.hall_symbol << ": " << err_zyml.message;
            if (rtrim(o.symbol).empty()) {
                ++blanks;
                if (++reported <= 40) ADD_FAILURE() << row.hall_symbol << ": no symbol; " << o.warning;
                continue;
            }
            if (o.symbol != expected->second) {
                ++other;
                if (++reported <= 40)
                    ADD_FAILURE() << joined(gen) << ": written " << o.symbol << ", the table has " << expected->second;
            }
            EXPECT_TRUE(reads_back(o.symbol, gen)) << row.hall_symbol << " written " << o.symbol;
        }
    }
    std::printf("random generators of the Hall settings: %d sets, %d blank, %d not the table's symbol\n", sets, blanks,
                other);
    EXPECT_EQ(blanks, 0);
    EXPECT_EQ(other, 0);
}

// The group of each row of the Shubnikov table, from a generating set drawn at random from its
// operators, has the row's magnetic Hall symbol.
TEST(HallWriterOracle, RandomGeneratorsOfTheShubnikovGroups) {
    set_shubnikov_info();
    std::mt19937 rng(20261227);
    int sets = 0, blanks = 0, other = 0, reported = 0;
    for (int r = 1; r <= shubnikov_group_count; ++r) {
        if (under_sanitizers && r % 5 != 0) continue;
        const std::string mhall = rtrim(shubnikov_info[static_cast<std::size_t>(r - 1)].mhall);
        clear_error();
        spg_type whole;
        spaceg_constructor_genv(hall_gens(mhall), whole);
        ASSERT_EQ(err_zyml.error_code, 0) << mhall;
        const std::vector<std::string> gen = random_generating_set(op_list(whole, magnetic_text), rng, magnetic_text);
        ASSERT_FALSE(gen.empty()) << mhall;
        ++sets;
        const outcome o = write(gen);
        EXPECT_EQ(o.error_code, 0) << mhall;
        if (rtrim(o.symbol).empty()) {
            ++blanks;
            if (++reported <= 40) ADD_FAILURE() << mhall << ": no symbol; " << o.warning;
        } else if (o.symbol != mhall) {
            ++other;
            if (++reported <= 40) ADD_FAILURE() << joined(gen) << ": written " << o.symbol << ", the table has " << mhall;
        }
    }
    std::printf("random generators of the Shubnikov groups: %d sets, %d blank, %d not the table's symbol\n", sets,
                blanks, other);
    EXPECT_EQ(blanks, 0);
    EXPECT_EQ(other, 0);
}

// The writer on generating sets drawn at random from the operators `ops` of a magnetic group:
// every set gets a symbol that reads back. Counts the sets, the blanks and the sets that the group
// constructor cannot close (no case of the writer).
struct sweep_counts {
    int sets = 0, blanks = 0, unbuilt = 0, reported = 0;
};
void write_random_sets(const std::string& name, const std::vector<std::string>& ops, int count, std::mt19937& rng,
                       sweep_counts& n) {
    for (int set = 0; set < count; ++set) {
        const std::vector<std::string> gen = random_generating_set(ops, rng, magnetic_text);
        if (gen.empty()) {
            ++n.unbuilt;
            continue;
        }
        ++n.sets;
        const outcome o = write(gen);
        if (rtrim(o.symbol).empty()) {
            ++n.blanks;
            if (++n.reported <= 40) ADD_FAILURE() << name << " " << joined(gen) << ": no symbol; " << o.warning;
            continue;
        }
        EXPECT_EQ(o.error_code, 0) << name;
        EXPECT_TRUE(reads_back(o.symbol, gen)) << name << " written " << o.symbol;
    }
}

// Every magnetic group in the BNS settings that spglib gives (which put the groups of the families
// with two origin choices at the first origin, where the Shubnikov table takes the second) and
// in those of the database has a symbol that reads back, from three and one generating sets drawn
// at random from its operators.
TEST(HallWriterOracle, RandomGeneratorsOfTheMagneticGroups) {
    std::mt19937 rng(20261228);
    sweep_counts bns;
    for (const magnetic_row& row : magnetic_groups()) {
        if (under_sanitizers && row.u % 7 != 0) continue;
        clear_error();
        spg_type whole;
        spaceg_constructor_genv(row.gens, whole);
        ASSERT_EQ(err_zyml.error_code, 0) << row.bns;
        ASSERT_EQ(whole.multip, row.order) << row.bns;
        write_random_sets(row.bns, op_list(whole, magnetic_text), under_sanitizers ? 1 : 3, rng, bns);
    }
    std::printf("random generators of the magnetic groups (spglib): %d sets, %d blank (%d sets the constructor "
                "could not close)\n",
                bns.sets, bns.blanks, bns.unbuilt);
    EXPECT_EQ(bns.blanks, 0);

    ASSERT_TRUE(load_shipped_database());
    sweep_counts db;
    for (int g = 1; g <= magnetic_group_count(); ++g) {
        if (under_sanitizers && g % 7 != 0) continue;
        std::vector<std::string> all;
        const auto cent = database_centrings(g);
        for (int k = 1; k <= ops_count(g); ++k) {
            const mag_operator_type& mo = ops_bns(g, k);
            const int_mat3& rot = mag_op_rotation(g, k);
            for (const auto& c : cent) {
                symm_oper_type o = op("x,y,z");
                for (int i = 0; i < 3; ++i) {
                    const auto u = static_cast<std::size_t>(i);
                    for (int j = 0; j < 3; ++j) o.mat.at0(i, j) = rational{rot[u][static_cast<std::size_t>(j)], 1};
                    o.mat.at0(i, 3) = rational_modulo_lat(rational_simplify(rational{mo.trans[u], mo.trans_denom} + c[u]));
                }
                o.time_inv = mo.timeinv;
                all.push_back(string_from_op(o));
            }
        }
        clear_error();
        spg_type whole;
        spaceg_constructor_genv(all, whole);
        ASSERT_EQ(err_zyml.error_code, 0) << nlabel_bns(g);
        write_random_sets(std::string(nlabel_bns(g)), op_list(whole, magnetic_text), 1, rng, db);
    }
    std::printf("random generators of the magnetic groups (database): %d sets, %d blank (%d sets the constructor "
                "could not close)\n",
                db.sets, db.blanks, db.unbuilt);
    EXPECT_EQ(db.blanks, 0);
}

// The operator o seen from the origin s (twelfths): (W, t + (I - W) s), translation in [0, 1).
std::string moved_op(const std::string& text, const std::array<int, 3>& s) {
    symm_oper_type o = op(text);
    for (int i = 0; i < 3; ++i) {
        rational t = o.mat.at0(i, 3) + r(s[static_cast<std::size_t>(i)], 12);
        for (int j = 0; j < 3; ++j) t = t - o.mat.at0(i, j) * r(s[static_cast<std::size_t>(j)], 12);
        o.mat.at0(i, 3) = rational_modulo_lat(rational_simplify(t));
    }
    return canonical_op(string_from_op(o));
}

// The origin shift as the symbols write it, each value in -2 to 9.
std::string shift_text(std::array<int, 3> k) {
    std::string s = "(";
    for (int i = 0; i < 3; ++i) {
        int x = ((k[static_cast<std::size_t>(i)] % 12) + 12) % 12;
        if (x > 9) x -= 12;
        if (i > 0) s += ' ';
        s += std::to_string(x);
    }
    return s + ")";
}

// The 530 Hall settings seen from origins moved by twelfths (three shifts each, three generating
// sets each): every symbol written reads back, and no set is left blank whose own row's symbol
// with the shift fits the 20 characters the reader takes (where the words of the operators do not
// write the group, that symbol is written).
TEST(HallWriterOracle, HallSettingsWithTheirOriginMovedByTwelfths) {
    const auto& rows = settings_530();
    const auto& table = settings_table_symbols();
    std::mt19937 rng(20261229);
    int sets = 0, blanks = 0, reported = 0, fitting = 0;
    for (const setting_row& row : rows) {
        std::vector<std::string> plain;
        for (const std::string& s : row.ops) plain.push_back(canonical_op(s));
        const std::string hall = table.at(set_key(plain));
        std::array<int, 3> own{0, 0, 0};
        if (const auto p = hall.find('('); p != std::string::npos) {
            std::istringstream in(hall.substr(p + 1));
            in >> own[0] >> own[1] >> own[2];
        }
        for (int shift = 0; shift < 3; ++shift) {
            std::array<int, 3> s{};
            do {
                for (int& x : s) x = static_cast<int>(rng() % 12);
            } while (s == std::array<int, 3>{0, 0, 0});
            std::vector<std::string> ops;
            for (const std::string& t : plain) ops.push_back(moved_op(t, s));
            const std::array<int, 3> k{own[0] + s[0], own[1] + s[1], own[2] + s[2]};
            const std::string own_symbol = rtrim(hall.substr(0, hall.find('('))) + " " + shift_text(k);
            const bool fits = own_symbol.size() <= hall_symbol_length;
            std::set<std::string> answers;  // one group, one symbol
            for (int set = 0; set < 3; ++set) {
                if (under_sanitizers && (set > 0 || (row.hall + shift) % 6 != 0)) continue;
                const std::vector<std::string> gen = random_generating_set(ops, rng, plain_text);
                ASSERT_FALSE(gen.empty()) << row.hall_symbol;
                ++sets;
                fitting += fits;
                const outcome o = write(gen);
                answers.insert(rtrim(o.symbol));
                if (rtrim(o.symbol).empty()) {
                    // Left blank (after a warning or a failure of the analysis) only where no
                    // symbol of the table with the shift fits.
                    ++blanks;
                    if (fits && ++reported <= 40)
                        ADD_FAILURE() << joined(gen) << ": no symbol, where " << own_symbol << " fits; " << o.warning;
                    continue;
                }
                EXPECT_EQ(o.error_code, 0) << row.hall_symbol;
                EXPECT_TRUE(reads_back(o.symbol, gen)) << own_symbol << " written " << o.symbol;
                EXPECT_EQ(o.symbol, rtrim(o.symbol)) << "a symbol that ends in a blank";
            }
            EXPECT_LE(answers.size(), 1u) << own_symbol << ": " << answers.size() << " symbols for one group, "
                                          << *answers.begin() << " and " << *answers.rbegin();
        }
    }
    std::printf("Hall settings with their origin moved: %d sets, %d where the own symbol with the shift fits, %d blank\n",
                sets, fitting, blanks);
}

// ---- random settings ------------------------------------------------------------------------

using imat = std::array<std::array<std::int64_t, 3>, 3>;

imat mul(const imat& a, const imat& b) {
    imat c{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            for (int k = 0; k < 3; ++k) c[i][j] += a[i][k] * b[k][j];
    return c;
}

// The inverse of a unimodular matrix (adjugate times the determinant, which is +1 or -1).
imat inverse(const imat& a) {
    imat r{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            const int r1 = (j + 1) % 3, r2 = (j + 2) % 3, c1 = (i + 1) % 3, c2 = (i + 2) % 3;
            r[i][j] = a[r1][c1] * a[r2][c2] - a[r1][c2] * a[r2][c1];
        }
    const std::int64_t det = a[0][0] * r[0][0] + a[0][1] * r[1][0] + a[0][2] * r[2][0];
    for (auto& row : r)
        for (auto& x : row) x *= det;
    return r;
}

// A random unimodular matrix with small entries: a product of elementary matrices.
imat random_unimodular(std::mt19937& rng) {
    for (;;) {
        imat p{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
        const int steps = 1 + static_cast<int>(rng() % 4);
        for (int s = 0; s < steps; ++s) {
            imat e{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
            const int i = static_cast<int>(rng() % 3), j = static_cast<int>((i + 1 + rng() % 2) % 3);
            switch (rng() % 3) {
                case 0: e[i][j] = (rng() % 2) ? 1 : -1; break;  // add a row
                case 1: std::swap(e[i], e[j]); break;            // exchange two axes
                default: e[i][i] = -1; break;                    // reverse one
            }
            p = mul(p, e);
        }
        std::int64_t big = 0;
        for (const auto& row : p)
            for (std::int64_t x : row) big = std::max(big, x < 0 ? -x : x);
        if (big <= 2) return p;
    }
}

// The operator (W, t) in the setting x = P x' + p: (P^-1 W P, P^-1 (W p + t - p)).
std::string transformed(const std::string& symbol, const imat& p, const imat& pinv, const std::array<rational, 3>& shift) {
    const symm_oper_type o = op(symbol);
    rational_matrix q = rational_matrix::identity(4), qinv = rational_matrix::identity(4);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            q.at0(i, j) = r(p[i][j]);
            qinv.at0(i, j) = r(pinv[i][j]);
        }
    for (int i = 0; i < 3; ++i) {
        q.at0(i, 3) = shift[i];
        rational s{0, 1};
        for (int j = 0; j < 3; ++j) s = s - r(pinv[i][j]) * shift[j];
        qinv.at0(i, 3) = s;
    }
    symm_oper_type t = o;
    t.mat = rational_matmul_matmat(rational_matmul_matmat(qinv, o.mat), q);
    for (int i = 0; i < 3; ++i) t.mat.at0(i, 3) = rational_modulo_lat(t.mat.at0(i, 3));
    return string_from_op(t);
}

TEST(HallWriterOracle, RandomSettingsOfTheStandardGroups) {
    set_spgr_info();
    const int per_group = under_sanitizers ? 2 : 8;
    std::mt19937 rng(20261216);
    int total = 0, blanks = 0, failures = 0, written_ok = 0;
    int shifted = 0, shifted_blanks = 0;  // the standard basis with an origin shift only
    int last = 0;
    for (const auto& row : spgr_info) {
        if (row.num_spg == last) continue;  // the first row of a number is its standard setting
        last = row.num_spg;
        const auto gen = hall_gens(row.hall);
#if ZYML_TEST_ASAN
        // Under the sanitizers every other type has its origin shift only.
        const int settings = row.num_spg % 2 == 0 ? 1 : per_group;
#else
        const int settings = per_group;
#endif
        for (int k = 0; k < settings; ++k) {
            const imat p = k == 0 ? imat{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}} : random_unimodular(rng);
            const imat pinv = inverse(p);
            std::array<rational, 3> shift{};
            for (auto& s : shift) s = (k % 2 == 1 || rng() % 3 == 0) ? r(0) : r(static_cast<std::int64_t>(rng() % 12), 12);
            std::vector<std::string> tgen;
            for (const std::string& g : gen) tgen.push_back(transformed(g, p, pinv, shift));
            const outcome o = write(tgen);
            ++total;
            if (k == 0) ++shifted;
            if (rtrim(o.symbol).empty()) {
                ++blanks;
                if (k == 0) ++shifted_blanks;
                // Either a failure of the analysis, or a symbol that did not read back, with the
                // warning that names the generators.
                if (o.error_code == 0)
                    EXPECT_NE(o.warning.find(tgen[0]), std::string::npos) << o.warning;
                else
                    ++failures;
                continue;
            }
            EXPECT_EQ(o.error_code, 0);
            const bool ok = reads_back(o.symbol, tgen);
            EXPECT_TRUE(ok) << row.hall << " in a new setting, written " << o.symbol;
            if (ok) ++written_ok;
        }
    }
    std::printf("random settings: %d settings, %d written and read back, %d blank (%d of them failures of the "
                "analysis, the others with the warning); of the %d settings with only an origin shift, %d blank\n",
                total, written_ok, blanks, failures, shifted, shifted_blanks);
    EXPECT_EQ(written_ok + blanks, total);
    if (per_group == 8) {
        // Groups without words at their origin are written from another origin: with an origin
        // shift alone only symbols longer than the reader takes (20 characters) are left blank.
        EXPECT_LE(shifted_blanks, 4);
        EXPECT_GE(written_ok, 818);
    }
}

}  // namespace
