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

#include <zymbrel/databases/databases.hpp>
#include <zymbrel/foundation/globaldeps.hpp>
#include <zymbrel/requests/requests.hpp>
#include <zymbrel/tables/shubnikov.hpp>

#ifdef ZYML_HAVE_SPGLIB
#include <spglib.h>
#endif

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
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

long status_kb(const char* field) {
    std::ifstream in("/proc/self/status");
    std::string line;
    const std::string key = std::string(field) + ":";
    while (std::getline(in, line))
        if (line.rfind(key, 0) == 0) return std::strtol(line.c_str() + key.size(), nullptr, 10);
    return -1;
}

double cpu_now() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           1e-6 * static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec);
}

struct child_result {
    double seconds = 0;
    double cpu_seconds = 0;
    double added_kb = 0;
    int ok = 0;
};

child_result in_child(const std::function<bool()>& work) {
    int fd[2];
    child_result r;
    if (pipe(fd) != 0) return r;
    const pid_t pid = fork();
    if (pid == 0) {
        close(fd[0]);
        child_result c;
        {
            std::ofstream reset("/proc/self/clear_refs");
            reset << "5";
        }
        const long before = status_kb("VmRSS");
        const double cpu0 = cpu_now();
        const auto t0 = std::chrono::steady_clock::now();
        c.ok = work() ? 1 : 0;
        const auto t1 = std::chrono::steady_clock::now();
        c.cpu_seconds = cpu_now() - cpu0;
        c.seconds = std::chrono::duration<double>(t1 - t0).count();
        c.added_kb = static_cast<double>(status_kb("VmHWM") - before);
        const ssize_t n = write(fd[1], &c, sizeof c);
        _exit(n == static_cast<ssize_t>(sizeof c) ? 0 : 1);
    }
    close(fd[1]);
    if (pid > 0) {
        if (read(fd[0], &r, sizeof r) != static_cast<ssize_t>(sizeof r)) r.ok = 0;
        int status = 0;
        waitpid(pid, &status, 0);
    }
    close(fd[0]);
    return r;
}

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
