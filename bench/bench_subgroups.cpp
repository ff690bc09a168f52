// Subgroup searches as the console program runs them for a space-group number (library calls,
// nothing printed): Pm-3m and Fm-3m over all operators of the reduced set, Fm-3m from its
// generators, and the index-2 subgroups of Pnma; Hall symbols of the subgroups included. Each
// case also reports the subgroups found and the peak resident memory of the process so far
// (run one case per process, --benchmark_filter, for the peak of that case alone).
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <optional>
#include <string>
#include <vector>

#include <zymbrel/analysis/analysis.hpp>
#include <zymbrel/foundation/foundation.hpp>
#include <zymbrel/groups/groups.hpp>
#include <zymbrel/hall/hall.hpp>

namespace {

using namespace zyml;

spg_type hall_group(const char* hall) {
    std::vector<std::string> gen;
    int ngen = 0;
    clear_error();
    get_generators_from_hall(hall, gen, ngen);
    spg_type g;
    spaceg_constructor_genv(gen, g);
    return g;
}

double peak_mb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_maxrss) / 1024.0;
}

void run(benchmark::State& state, const char* hall, bool full, std::optional<int> index) {
    const spg_type parent = hall_group(hall);
    std::vector<spg_type> subg;
    int nsg = 0;
    for (auto _ : state) {
        subg.assign(512, spg_type{});
        if (full)
            get_subgroups_full(parent, subg, nsg, index);
        else
            get_subgroups_gen(parent, subg, nsg);
        benchmark::DoNotOptimize(nsg);
    }
    state.counters["subgroups"] = nsg;
    state.counters["peak_MB"] = peak_mb();
}

void BM_Pm3m_full(benchmark::State& s) { run(s, "-P 4 2 3", true, std::nullopt); }
void BM_Fm3m_full(benchmark::State& s) { run(s, "-F 4 2 3", true, std::nullopt); }
void BM_Fm3m_gen(benchmark::State& s) { run(s, "-F 4 2 3", false, std::nullopt); }
void BM_Pnma_index2(benchmark::State& s) { run(s, "-P 2ac 2n", true, 2); }

BENCHMARK(BM_Pm3m_full)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Fm3m_full)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Fm3m_gen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Pnma_index2)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
