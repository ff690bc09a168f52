// Oracles of the Hall-symbol writer: every row of the settings table (with gemmi reading the
// written symbols, tools/oracle_hall_writer.py), every row of the Shubnikov table, and random
// settings of the 230 standard groups. A symbol written must read back to its group; a blank one
// must come with a warning.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sstream>

#include "analysis_test_util.hpp"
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
        const auto f = fixture.find(r);
        if (f != fixture.end()) {
            EXPECT_EQ(f->second.symbol, o.symbol) << "row " << r << ": the fixture is out of date, run tools/oracle_hall_writer.py";
        }
#if ZYML_TEST_ASAN
        if (r % 2 == 0) continue;  // every other row is read back under the sanitizers; all in Release
#endif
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
#if ZYML_TEST_ASAN
    const int stride = 3;  // every third group under the sanitizers; all of them in Release
#else
    const int stride = 1;
#endif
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
    if (stride == 1) {
        EXPECT_GE(same, 1600);
    }
}

// ---- random generators of the Hall settings -----------------------------------------------------

// Every group in one of the 530 Hall settings has its symbol whatever generators describe it: for
// each setting, three generating sets drawn at random from its operators (an operator drawn is
// kept when it is not yet in the group of those kept, until they generate the whole group).
TEST(HallWriterOracle, RandomGeneratorsOfTheHallSettings) {
    const auto& rows = settings_530();
    ASSERT_EQ(rows.size(), 530u);
    std::mt19937 rng(20261226);
    int sets = 0, blanks = 0, reported = 0;
    for (const setting_row& row : rows) {
        std::vector<std::string> ops;
        for (const std::string& s : row.ops) ops.push_back(canonical_op(s));
        clear_error();
        spg_type whole;
        spaceg_constructor_genv(ops, whole);
        ASSERT_EQ(err_zyml.error_code, 0) << row.hall_symbol;
        ASSERT_EQ(whole.multip, static_cast<int>(ops.size())) << row.hall_symbol;
        for (int set = 0; set < 3; ++set) {
            // Under the sanitizers one set of every fourth setting; all of them in Release.
#if ZYML_TEST_ASAN
            if (set > 0 || row.hall % 4 != 0) continue;
#endif
            std::vector<std::string> gen;
            std::set<std::string> reached{ops[0]};
            while (reached.size() < ops.size()) {
                const std::string& pick = ops[rng() % ops.size()];
                if (reached.count(pick)) continue;
                gen.push_back(pick);
                clear_error();
                spg_type g;
                spaceg_constructor_genv(gen, g);
                ASSERT_EQ(err_zyml.error_code, 0) << row.hall_symbol;
                reached.clear();
                for (int i = 0; i < g.multip; ++i) reached.insert(canonical_op(string_from_op(g.op[i])));
            }
            if (gen.empty()) gen.push_back(ops[0]);
            ++sets;
            const outcome o = write(gen);
            EXPECT_EQ(o.error_code, 0) << row.hall_symbol << ": " << err_zyml.message;
            if (rtrim(o.symbol).empty()) {
                ++blanks;
                if (++reported <= 40) ADD_FAILURE() << row.hall_symbol << ": no symbol; " << o.warning;
                continue;
            }
            EXPECT_TRUE(reads_back(o.symbol, gen)) << row.hall_symbol << " written " << o.symbol;
        }
    }
    std::printf("random generators of the Hall settings: %d sets, %d blank\n", sets, blanks);
    EXPECT_EQ(blanks, 0);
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
#if ZYML_TEST_ASAN
    const int per_group = 2;
#else
    const int per_group = 8;
#endif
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
