// The tables the match reads of a magnetic database: the point-operator lookups by rotation, every
// group's operators of one cell as sorted keys (checked against the same operators worked out in
// rational arithmetic), and one set of tables per database object, also when threads ask for them
// at once while the database is read again.
#include "identification_test_util.hpp"
#include "sanitizer_builds.hpp"

#include <internal/analysis/match_tables.hpp>

#include <algorithm>
#include <atomic>
#include <latch>
#include <thread>
#include <vector>

using namespace zyml;
using namespace zyml_test;
using analysis_detail::imat3;
using analysis_detail::match_tables;
using analysis_detail::match_tables_of;

namespace {

imat3 to_imat3(const int_mat3& m) {
    imat3 w;
    for (std::size_t i = 0; i < 3; ++i)
        for (std::size_t j = 0; j < 3; ++j) w.a[i][j] = m[i][j];
    return w;
}

// The keys of group g worked out in rational arithmetic: each listed operator with each centring
// (the lattice vectors from the fourth on), its translation modulo 1 in 24ths.
std::vector<std::int32_t> rational_keys(int g) {
    std::vector<rational> centrings{rational{0, 1}, rational{0, 1}, rational{0, 1}};
    const auto vectors = mag_lattice_vectors(g);
    for (std::size_t j = 3; j < vectors.size(); ++j)
        for (std::size_t i = 0; i < 3; ++i) centrings.push_back(rational{vectors[j].num[i], vectors[j].denom});
    std::vector<std::int32_t> keys;
    for (const mag_operator_type& op : mag_ops(g))
        for (std::size_t c = 0; c < centrings.size(); c += 3) {
            std::array<std::int64_t, 3> t{};
            for (std::size_t i = 0; i < 3; ++i) {
                const rational x = rational_simplify(frac_part(rational{op.trans[i], op.trans_denom} + centrings[c + i]) *
                                                     std::int64_t{24});
                EXPECT_EQ(x.denominator, 1) << "group " << g;
                t[i] = x.numerator;
            }
            keys.push_back(analysis_detail::operator_key(op.point_op, op.timeinv, t));
        }
    std::sort(keys.begin(), keys.end());
    return keys;
}

}  // namespace

TEST(MatchTables, KeysAreEveryOperatorOfOneCell) {
    ASSERT_TRUE(load_shipped_database());
    const std::shared_ptr<const match_tables> tables = match_tables_of(magnetic_dbase_snapshot());
    ASSERT_TRUE(tables);
    for (int g = 1; g <= magnetic_group_total; ++g) {
        const std::span<const std::int32_t> keys = tables->keys(g);
        const std::vector<std::int32_t> want = rational_keys(g);
        // Every operator of a cell is listed once: the keys are distinct.
        EXPECT_TRUE(std::equal(keys.begin(), keys.end(), want.begin(), want.end())) << "group " << g;
        EXPECT_TRUE(std::adjacent_find(want.begin(), want.end()) == want.end()) << "group " << g;
        // The rotation part of the keys: each listed operator's point operator and time
        // inversion, once per centring.
        std::vector<std::int32_t> rotations, listed;
        for (const std::int32_t k : keys) rotations.push_back(analysis_detail::rotation_of_key(k));
        const std::size_t centrings = std::max<std::size_t>(mag_lattice_vectors(g).size(), 3) - 2;
        for (const mag_operator_type& op : mag_ops(g))
            listed.insert(listed.end(), centrings, 2 * op.point_op + (op.timeinv < 0 ? 1 : 0));
        std::sort(listed.begin(), listed.end());
        EXPECT_EQ(rotations, listed) << "group " << g;
    }
    EXPECT_TRUE(tables->keys(0).empty());
    EXPECT_TRUE(tables->keys(magnetic_group_total + 1).empty());
}

TEST(MatchTables, PointOperatorNumbersOfBothTables) {
    ASSERT_TRUE(load_shipped_database());
    const std::shared_ptr<const match_tables> tables = match_tables_of(magnetic_dbase_snapshot());
    ASSERT_TRUE(tables);
    for (int n = 1; n <= magnetic_point_op_total; ++n)
        EXPECT_EQ(tables->point_op_number(to_imat3(point_op_matrix(n)), false), n);
    for (int n = 1; n <= magnetic_point_op_hex_total; ++n)
        EXPECT_EQ(tables->point_op_number(to_imat3(point_op_hex_matrix(n)), true), n);
    // A hexagonal threefold rotation is in one table only; an entry beyond [-7, 7] packs in none.
    const imat3 three{{{0, -1, 0}, {1, -1, 0}, {0, 0, 1}}};
    EXPECT_EQ(tables->point_op_number(three, false), 0);
    EXPECT_GT(tables->point_op_number(three, true), 0);
    const imat3 wide{{{8, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
    EXPECT_EQ(tables->point_op_number(wide, false), 0);
    EXPECT_EQ(tables->point_op_number(imat3{{{2, 0, 0}, {0, 1, 0}, {0, 0, 1}}}, false), 0);
}

// The tables follow the database object: the same tables for the same database, new ones for a
// database read again, and the old ones stay whole while held after their database is gone.
TEST(MatchTables, OneSetOfTablesPerDatabaseObject) {
    ASSERT_TRUE(load_shipped_database());
    EXPECT_FALSE(match_tables_of(nullptr));
    magnetic_dbase_ptr first = magnetic_dbase_snapshot();
    const std::shared_ptr<const match_tables> a = match_tables_of(first);
    EXPECT_EQ(match_tables_of(first), a);
    const std::vector<std::int32_t> keys(a->keys(441).begin(), a->keys(441).end());

    read_magnetic_data(shipped_database_dir());
    ASSERT_EQ(err_zyml.error_code, 0) << err_zyml.message;
    const magnetic_dbase_ptr second = magnetic_dbase_snapshot();
    ASSERT_NE(second, first);
    first.reset();  // the first database is gone: nothing but `a` refers to its tables
    const std::shared_ptr<const match_tables> b = match_tables_of(second);
    EXPECT_NE(b, a);
    EXPECT_EQ(match_tables_of(second), b);
    EXPECT_TRUE(std::equal(keys.begin(), keys.end(), a->keys(441).begin(), a->keys(441).end()));
    EXPECT_TRUE(std::equal(keys.begin(), keys.end(), b->keys(441).begin(), b->keys(441).end()));
}

// Eight threads ask for the tables of the database they pin, over and over, while one of them
// reads the file again (each read publishes a new database object): each thread gets one set of
// tables per database object and the same keys from every set. tools/run_tests.sh runs this suite
// under ThreadSanitizer ("tsan" mode).
TEST(Threads, MatchTablesFromEightThreadsBesideRereads) {
    ASSERT_TRUE(load_shipped_database());
    const std::vector<std::int32_t> want = rational_keys(1651);
    constexpr int thread_count = 8;
    constexpr int rereads = ZYML_TEST_TSAN || ZYML_TEST_ASAN ? 2 : 6;
    std::atomic<bool> reading{true};
    std::atomic<int> mismatches{0};
    std::latch start(thread_count);
    std::vector<std::thread> threads;
    for (int t = 0; t < thread_count; ++t)
        threads.emplace_back([&, t] {
            start.arrive_and_wait();
            if (t == 0) {
                for (int k = 0; k < rereads; ++k) read_magnetic_data(shipped_database_dir());
                reading = false;
                return;
            }
            do {
                const magnetic_dbase_ptr db = acquire_magnetic_dbase(shipped_database_dir());
                const std::shared_ptr<const match_tables> tables = match_tables_of(db);
                const std::span<const std::int32_t> keys = tables ? tables->keys(1651) : std::span<const std::int32_t>();
                if (!std::equal(keys.begin(), keys.end(), want.begin(), want.end())) ++mismatches;
                if (match_tables_of(db) != tables) ++mismatches;
            } while (reading);
        });
    for (std::thread& th : threads) th.join();
    EXPECT_EQ(mismatches.load(), 0);
}
