// Hall symbol to complete group, side by side with gemmi in one run: ours reads
// the generators of the symbol and builds the group record (closure, canonical
// order, symbols, centring analysis); gemmi's route is symops_from_hall followed
// by all_ops_sorted.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <cstdio>
#include <string>
#include <vector>

#include <zymbrel/foundation/foundation.hpp>
#include <zymbrel/groups/groups.hpp>
#include <zymbrel/hall/hall.hpp>

#ifdef ZYML_HAVE_GEMMI
#include <gemmi/symmetry.hpp>
#endif

namespace {

struct case_t {
    const char* name;
    const char* hall;
    int order;
};
const case_t cases[] = {
    {"Fm-3m", "-F 4 2 3", 192},
    {"Pnma", "-P 2ac 2n", 8},
    {"P2_1/c", "-P 2ybc", 4},
};

// Our full build; false on failure.
bool build_ours(const char* hall, zyml::spg_type& g) {
    zyml::clear_error();
    std::vector<std::string> gen;
    int ngen = 0;
    zyml::get_generators_from_hall(hall, gen, ngen);
    if (zyml::err_zyml.error_code != 0) return false;
    zyml::spaceg_constructor_genv(gen, g);
    return zyml::err_zyml.error_code == 0;
}

void BM_ours(benchmark::State& state, const case_t c) {
    for (auto _ : state) {
        zyml::spg_type g;
        if (!build_ours(c.hall, g) || g.multip != c.order) state.SkipWithError("build failed");
        benchmark::DoNotOptimize(g.multip);
    }
}

#ifdef ZYML_HAVE_GEMMI
std::size_t build_gemmi(const char* hall) {
    const gemmi::GroupOps ops = gemmi::symops_from_hall(hall);
    const std::vector<gemmi::Op> all = ops.all_ops_sorted();
    return all.size();
}

void BM_gemmi(benchmark::State& state, const case_t c) {
    for (auto _ : state) {
        const std::size_t n = build_gemmi(c.hall);
        if (static_cast<int>(n) != c.order) state.SkipWithError("gemmi gave another order");
        benchmark::DoNotOptimize(n);
    }
}
#endif

// Processor time of the calling thread, in seconds: unlike the wall clock it is not stretched by
// other programs sharing the machine.
double thread_seconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + 1e-9 * static_cast<double>(ts.tv_nsec);
}

// Average processor time of one call over a round of at least `seconds`, in microseconds.
template <class F>
double round_us(F&& f, double seconds) {
    int reps = 0;
    const double t0 = thread_seconds();
    double t1 = t0;
    do {
        for (int k = 0; k < 20; ++k) f();
        reps += 20;
        t1 = thread_seconds();
    } while (t1 - t0 < seconds);
    return 1e6 * (t1 - t0) / reps;
}

void print_table() {
#ifdef ZYML_HAVE_GEMMI
    // The two builds take turns, round after round, so that both meet the same conditions of a
    // shared machine; the best round of each is kept.
    constexpr int rounds = 15;
    std::printf("\nprocessor time of one build, best of %d alternating rounds\n%-8s %12s %12s %8s\n", rounds, "group",
                "ours (us)", "gemmi (us)", "ratio");
    for (const case_t& c : cases) {
        double ours = 1e300, theirs = 1e300;
        for (int round = 0; round < rounds; ++round) {
            ours = std::min(ours, round_us(
                                      [&] {
                                          zyml::spg_type g;
                                          build_ours(c.hall, g);
                                          benchmark::DoNotOptimize(g.multip);
                                      },
                                      0.03));
            theirs = std::min(theirs, round_us([&] { benchmark::DoNotOptimize(build_gemmi(c.hall)); }, 0.03));
        }
        std::printf("%-8s %12.2f %12.2f %8.1f\n", c.name, ours, theirs, ours / theirs);
    }
#else
    std::printf("gemmi headers not found: no comparison\n");
#endif
}

}  // namespace

int main(int argc, char** argv) {
    for (const case_t& c : cases) {
        benchmark::RegisterBenchmark((std::string("ours/") + c.name).c_str(), BM_ours, c)
            ->Unit(benchmark::kMicrosecond);
#ifdef ZYML_HAVE_GEMMI
        benchmark::RegisterBenchmark((std::string("gemmi/") + c.name).c_str(), BM_gemmi, c)
            ->Unit(benchmark::kMicrosecond);
#endif
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    print_table();
    return 0;
}
