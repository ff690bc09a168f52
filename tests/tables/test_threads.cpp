// Concurrent use: groups built and tables looked up from eight threads at once give what the
// same calls give one by one, and each thread sees only its own failures. Every test of this
// suite starts in a fresh process, so the threads also race on the first fill of the tables.
// tools/run_tests.sh runs this suite under ThreadSanitizer ("tsan" mode).
#include <gtest/gtest.h>

#include "sanitizer_builds.hpp"

#include <string>
#include <thread>
#include <vector>

#include <zymbrel/foundation/foundation.hpp>
#include <zymbrel/groups/groups.hpp>
#include <zymbrel/hall/hall.hpp>
#include <zymbrel/tables/shubnikov.hpp>
#include <zymbrel/tables/spacegroups.hpp>

namespace {

constexpr int thread_count = 8;

// What one task gives: the group's operators or the failure message, and the lookups.
struct outcome {
    int error_code = 0;
    std::string message;
    std::vector<std::string> symbols;
    int number = 0;
    std::string generators;
    std::string shubnikov;
};

bool operator==(const outcome& a, const outcome& b) {
    return a.error_code == b.error_code && a.message == b.message && a.symbols == b.symbols &&
           a.number == b.number && a.generators == b.generators && a.shubnikov == b.shubnikov;
}

// Task k: even k build the group of settings row k/2 + 1 from its Hall symbol (looked up in the
// table), odd k build from a generator list that fails (the orders differ) or from a bad Hall
// symbol, so that failures and successes interleave across the threads.
outcome run_task(int k) {
    outcome o;
    const int row = (k / 2) % zyml::spgr_info_rows + 1;
    zyml::clear_error();
    if (k % 2 == 0) {
        const zyml::spgr_info_type info = zyml::get_spgr_info(row);
        std::vector<std::string> gen;
        int ngen = 0;
        zyml::get_generators_from_hall(info.hall, gen, ngen);
        if (zyml::err_zyml.error_code == 0) {
            zyml::spg_type g;
            zyml::spaceg_constructor_genv(gen, g);
            o.symbols = g.symb_op;
        }
    } else if (k % 4 == 1) {
        zyml::spg_type g;
        zyml::spaceg_constructor_str("x,y,z,t;-x,-y,z", g);
        o.symbols = g.symb_op;
    } else {
        std::vector<std::string> gen;
        int ngen = 0;
        zyml::get_generators_from_hall("-Q 2ybc", gen, ngen);
        o.symbols = gen;
    }
    o.error_code = zyml::err_zyml.error_code;
    o.message = zyml::err_zyml.message;
    zyml::get_spacegroup_symbols("P 21/c", nullptr, nullptr, &o.number);
    o.generators = zyml::get_it_generators(std::to_string(row % 230 + 1));
    o.shubnikov = zyml::shubnikov_info_row(row).bns_symb;
    return o;
}

std::vector<outcome> run_all(int tasks, int threads) {
    std::vector<outcome> out(static_cast<std::size_t>(tasks));
    if (threads <= 1) {
        for (int k = 0; k < tasks; ++k) out[static_cast<std::size_t>(k)] = run_task(k);
        return out;
    }
    std::vector<std::thread> pool;
    for (int t = 0; t < threads; ++t)
        pool.emplace_back([&out, t, tasks, threads] {
            for (int k = t; k < tasks; k += threads) out[static_cast<std::size_t>(k)] = run_task(k);
        });
    for (auto& th : pool) th.join();
    return out;
}

#if ZYML_TEST_TSAN || ZYML_TEST_ASAN
constexpr int task_count = 2 * 160;  // the instrumented builds sample the settings
#else
constexpr int task_count = 2 * zyml::spgr_info_rows;
#endif

TEST(Threads, GroupsAndLookupsMatchTheSequentialResults) {
    const std::vector<outcome> together = run_all(task_count, thread_count);
    const std::vector<outcome> alone = run_all(task_count, 1);
    int failures = 0;
    for (int k = 0; k < task_count; ++k) {
        const outcome& a = together[static_cast<std::size_t>(k)];
        const outcome& b = alone[static_cast<std::size_t>(k)];
        EXPECT_TRUE(a == b) << "task " << k << ": " << a.message << " / " << b.message;
        EXPECT_EQ(a.number, 14);
        if (k % 2 == 0) {
            EXPECT_EQ(a.error_code, 0) << "task " << k << ": " << a.message;
            EXPECT_FALSE(a.symbols.empty());
        } else {
            EXPECT_EQ(a.error_code, 1) << "task " << k;
            ++failures;
        }
    }
    EXPECT_EQ(failures, task_count / 2);
}

// The error record and the shared identity of each thread are its own: a thread that clears
// its record or allocates operators of another order leaves the others' alone.
TEST(Threads, EachThreadHasItsOwnErrorRecordAndIdentity) {
    std::vector<int> seen(thread_count, -1);
    std::vector<int> identity_order(thread_count, -1);
    std::vector<std::thread> pool;
    for (int t = 0; t < thread_count; ++t)
        pool.emplace_back([&, t] {
            zyml::clear_error();
            if (t % 2 == 0) zyml::set_error(1, "thread " + std::to_string(t));
            zyml::symm_oper_type op;
            for (int k = 0; k < 200; ++k) zyml::allocate_op(4 + t % 3, op);
            seen[static_cast<std::size_t>(t)] = zyml::err_zyml.error_code;
            identity_order[static_cast<std::size_t>(t)] = zyml::identity_matrix ? zyml::identity_matrix->rows() : 0;
        });
    for (auto& th : pool) th.join();
    for (int t = 0; t < thread_count; ++t) {
        EXPECT_EQ(seen[static_cast<std::size_t>(t)], t % 2 == 0 ? 1 : 0) << "thread " << t;
        EXPECT_EQ(identity_order[static_cast<std::size_t>(t)], 4 + t % 3) << "thread " << t;
    }
}

}  // namespace
