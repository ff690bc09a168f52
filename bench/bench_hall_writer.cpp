// Cost of writing the Hall symbol of a group from its generators, the read-back of the written
// symbol included, over the 612 rows of the settings table and the 1651 magnetic groups of the
// Shubnikov table; beside it the cost of building the same group from the same generators, which
// a subgroup search pays for every subgroup before it asks for the symbol.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include <zymbrel/analysis/analysis.hpp>
#include <zymbrel/foundation/foundation.hpp>
#include <zymbrel/groups/groups.hpp>
#include <zymbrel/hall/hall.hpp>
#include <zymbrel/tables/shubnikov.hpp>
#include <zymbrel/tables/spgr_info.hpp>

#include <internal/analysis/hall_symbol_of_group.hpp>

namespace {

using gen_list = std::vector<std::string>;

std::string rtrim(std::string s) {
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

gen_list hall_gens(const std::string& hall) {
    gen_list gen;
    int ngen = 0;
    zyml::clear_error();
    zyml::get_generators_from_hall(hall, gen, ngen);
    return gen;
}

const std::vector<gen_list>& settings_gens() {
    static const std::vector<gen_list> v = [] {
        zyml::set_spgr_info();
        std::vector<gen_list> out;
        for (const auto& row : zyml::spgr_info) out.push_back(hall_gens(row.hall));
        return out;
    }();
    return v;
}

const std::vector<gen_list>& magnetic_gens() {
    static const std::vector<gen_list> v = [] {
        zyml::set_shubnikov_info();
        std::vector<gen_list> out;
        for (const auto& row : zyml::shubnikov_info) out.push_back(hall_gens(rtrim(row.mhall)));
        return out;
    }();
    return v;
}

std::string write(const gen_list& g) {
    return zyml::get_hall_from_generators(static_cast<int>(g.size()), g);
}

void build(const gen_list& g) {
    zyml::spg_type grp;
    zyml::spaceg_constructor_genv(g, grp);
    benchmark::DoNotOptimize(grp.multip);
}

// Median over the list of the best of `repeats` timings of one call, in microseconds.
template <class F>
double median_us(const std::vector<gen_list>& lists, F&& f, int repeats = 5) {
    std::vector<double> t;
    t.reserve(lists.size());
    for (const gen_list& g : lists) {
        double best = 1e30;
        for (int k = 0; k < repeats; ++k) {
            const auto a = std::chrono::steady_clock::now();
            f(g);
            const auto b = std::chrono::steady_clock::now();
            best = std::min(best, std::chrono::duration<double, std::micro>(b - a).count());
        }
        t.push_back(best);
    }
    std::nth_element(t.begin(), t.begin() + static_cast<std::ptrdiff_t>(t.size() / 2), t.end());
    return t[t.size() / 2];
}

void run_set(benchmark::State& state, const std::vector<gen_list>& lists) {
    std::size_t i = 0;
    std::size_t blanks = 0;
    for (auto _ : state) {
        const std::string s = write(lists[i]);
        if (s == "  ") ++blanks;
        benchmark::DoNotOptimize(s.data());
        if (++i == lists.size()) i = 0;
    }
    if (blanks != 0) state.SkipWithError("a symbol was not written");
    const double writer = median_us(lists, [](const gen_list& g) { benchmark::DoNotOptimize(write(g)); });
    const double builder = median_us(lists, [](const gen_list& g) { build(g); });
    // The writer on the group already built, as a subgroup search holds it.
    std::vector<zyml::spg_type> groups(lists.size());
    for (std::size_t k = 0; k < lists.size(); ++k) zyml::spaceg_constructor_genv(lists[k], groups[k]);
    std::vector<double> t;
    for (std::size_t k = 0; k < lists.size(); ++k) {
        double best = 1e30;
        for (int r = 0; r < 5; ++r) {
            const auto a = std::chrono::steady_clock::now();
            benchmark::DoNotOptimize(zyml::analysis_detail::hall_symbol_of_group(groups[k], lists[k]));
            const auto b = std::chrono::steady_clock::now();
            best = std::min(best, std::chrono::duration<double, std::micro>(b - a).count());
        }
        t.push_back(best);
    }
    std::nth_element(t.begin(), t.begin() + static_cast<std::ptrdiff_t>(t.size() / 2), t.end());
    const double from_group = t[t.size() / 2];
    state.counters["median_write_us"] = writer;
    state.counters["median_build_us"] = builder;
    state.counters["write_per_build"] = writer / builder;
    state.counters["median_of_built_group_us"] = from_group;
    state.counters["of_built_group_per_build"] = from_group / builder;
}

void BM_HallWriter_Settings612(benchmark::State& state) { run_set(state, settings_gens()); }
void BM_HallWriter_Magnetic1651(benchmark::State& state) { run_set(state, magnetic_gens()); }

BENCHMARK(BM_HallWriter_Settings612)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HallWriter_Magnetic1651)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
