// Cost of group requests from the databases: wall time and the peak resident memory they add.
//
// Each repetition runs in a child process of its own (a process that has never held a database):
// the child resets its peak-memory mark, records its resident size, runs the requests, and
// reports the wall time, its processor time (cpu_ms) and the rise of the peak.
//
//   BM_TwentyShubRequests       twenty magnetic requests in a row ("n :: a,b,c;0,0,0 shub" for
//                               twenty entries across the table), each of which reads the whole
//                               magnetic database and releases it again
//   BM_TwentyShubRequestsSpglib the peer: the same twenty groups from spglib's compiled-in
//                               magnetic tables (spg_get_magnetic_symmetry_from_database by their
//                               unified number), which read no file
//   BM_SuperspaceRequest        one superspace request with a setting on the hand-made database
//                               of the tests ("3 :: a2,-a1,a3,a4;0,0,1/2,0 sup")
#include <benchmark/benchmark.h>

#include "child_process.hpp"

#include <zymbrel/databases/databases.hpp>
#include <zymbrel/foundation/globaldeps.hpp>
#include <zymbrel/requests/requests.hpp>
#include <zymbrel/tables/shubnikov.hpp>

#ifdef ZYML_HAVE_SPGLIB
#include <spglib.h>
#endif


#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::string source_root = std::filesystem::path(__FILE__).parent_path().parent_path().string();

// Twenty entries spread over the table (BNS order), from triclinic to cubic.
const std::vector<int>& entries() {
    static const std::vector<int> e = [] {
        std::vector<int> v;
        for (int k = 0; k < 20; ++k) v.push_back(1 + k * 86);
        return v;
    }();
    return e;
}

using bench_child::child_result;
using bench_child::in_child;

void run(benchmark::State& state, const std::function<bool()>& work) {
    // The tables that every process fills once (not part of a request) are filled before the fork.
    zyml::set_shubnikov_info();
    for (auto _ : state) {
        const child_result r = in_child(work);
        if (!r.ok) {
            state.SkipWithError("request failed");
            break;
        }
        state.SetIterationTime(r.seconds);
        state.counters["peak_rss_added_MB"] = r.added_kb / 1024.0;
        state.counters["cpu_ms"] = r.cpu_seconds * 1e3;
    }
}

void BM_TwentyShubRequests(benchmark::State& state) {
    run(state, [] {
        const std::string dir = source_root + "/data/";
        std::unique_ptr<zyml::spg_type> g;
        for (int n : entries()) {
            zyml::set_qolt_from_string(std::to_string(n) + " :: a,b,c;0,0,0 shub", g, true, dir);
            if (zyml::err_zyml.error_code != 0 || !g || g->shub_number != n) return false;
        }
        return !zyml::magnetic_dbase_allocated;
    });
}

#ifdef ZYML_HAVE_SPGLIB
void BM_TwentyShubRequestsSpglib(benchmark::State& state) {
    run(state, [] {
        static int rotations[384][3][3];
        static double translations[384][3];
        static int time_reversals[384];
        for (int n : entries()) {
            const int uni = zyml::litvin2it_row(n);
            const int size = spg_get_magnetic_symmetry_from_database(rotations, translations, time_reversals, uni, 0);
            if (size <= 0) return false;
            benchmark::DoNotOptimize(size);
        }
        return true;
    });
}
#endif

void BM_SuperspaceRequest(benchmark::State& state) {
    run(state, [] {
        std::unique_ptr<zyml::spg_type> g;
        zyml::set_qolt_from_string("3 :: a2,-a1,a3,a4;0,0,1/2,0 sup", g, true,
                                   source_root + "/tests/requests/fixtures/superspace/");
        return zyml::err_zyml.error_code == 0 && g && g->multip == 4 && !zyml::ssg_dbase_allocated;
    });
}

}  // namespace

BENCHMARK(BM_TwentyShubRequests)->UseManualTime()->Unit(benchmark::kMillisecond)->Repetitions(5)->Iterations(1);
#ifdef ZYML_HAVE_SPGLIB
BENCHMARK(BM_TwentyShubRequestsSpglib)->UseManualTime()->Unit(benchmark::kMillisecond)->Repetitions(5)->Iterations(1);
#endif
BENCHMARK(BM_SuperspaceRequest)->UseManualTime()->Unit(benchmark::kMillisecond)->Repetitions(5)->Iterations(1);

BENCHMARK_MAIN();
