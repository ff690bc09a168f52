// Cost of one group request by each road, beside the closure of the same group's generators, and
// of a change of setting of Fm-3m1' to a primitive basis.
#include <benchmark/benchmark.h>

#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <zymbrel/foundation/foundation.hpp>
#include <zymbrel/groups/groups.hpp>
#include <zymbrel/hall/hall.hpp>
#include <zymbrel/requests/requests.hpp>
#include <zymbrel/tables/shubnikov.hpp>
#include <zymbrel/tables/spacegroups.hpp>
#include "quiet_stdout.hpp"

namespace {

void check(const std::unique_ptr<zyml::spg_type>& g, int multip, benchmark::State& state) {
    if (zyml::err_zyml.error_code != 0 || !g || g->multip != multip)
        state.SkipWithError(("request failed: " + zyml::err_zyml.message).c_str());
}

void request(benchmark::State& state, const char* text, int multip) {
    zyml::set_spgr_info();
    zyml::set_shubnikov_info();
    quiet_stdout quiet;
    std::unique_ptr<zyml::spg_type> g;
    for (auto _ : state) {
        zyml::set_spacegroup_gen(text, g);
        benchmark::DoNotOptimize(g.get());
    }
    check(g, multip, state);
}

// The closure of a generator list alone, for comparison with the requests that build it.
void closure(benchmark::State& state, const char* generators, int multip) {
    zyml::spg_type g;
    for (auto _ : state) {
        zyml::init_spacegroup(g);
        zyml::spaceg_constructor_str(generators, g);
        benchmark::DoNotOptimize(g.multip);
    }
    if (zyml::err_zyml.error_code != 0 || g.multip != multip) state.SkipWithError("closure failed");
}

void BM_closure_pnma(benchmark::State& state) { closure(state, zyml::get_it_generators("62").c_str(), 8); }
void BM_request_number(benchmark::State& state) { request(state, "62", 8); }
void BM_request_hm(benchmark::State& state) { request(state, "P n m a", 8); }
void BM_request_hall(benchmark::State& state) { request(state, "-P 2ac 2n", 8); }
void BM_request_compact(benchmark::State& state) { request(state, "Pnma", 8); }
void BM_request_bns(benchmark::State& state) { request(state, "Pn'ma", 8); }
void BM_request_uni(benchmark::State& state) { request(state, "UNI Pnna.1'_a[Pncm]", 16); }
void BM_request_generators(benchmark::State& state) {
    request(state, "-x+1/2,-y,z+1/2,1;-x,y+1/2,-z,-1;-x,-y,-z,1", 8);
}
void BM_closure_fm3m(benchmark::State& state) { closure(state, zyml::get_it_generators("225").c_str(), 192); }
void BM_request_number_fm3m(benchmark::State& state) { request(state, "225", 192); }
void BM_request_hm_fm3m(benchmark::State& state) { request(state, "F m -3 m", 192); }

// Fm-3m1' (384 operators) moved to the primitive rhombohedral basis of its lattice (96).
void BM_change_setting_fm3m_grey_primitive(benchmark::State& state) {
    zyml::spg_type base;
    zyml::init_spacegroup(base);
    zyml::spaceg_constructor_str(
        "-x,-y,z;-x,y,-z;z,x,y;y,x,-z;-x,-y,-z;x,y+1/2,z+1/2;x+1/2,y,z+1/2;x,y,z,-1", base);
    if (zyml::err_zyml.error_code != 0 || base.multip != 384) {
        state.SkipWithError("Fm-3m1' not built");
        return;
    }
    zyml::spg_type g;
    for (auto _ : state) {
        state.PauseTiming();
        g = base;
        state.ResumeTiming();
        zyml::change_setting_spaceg("b/2+c/2,a/2+c/2,a/2+b/2;0,0,0", g);
        benchmark::DoNotOptimize(g.multip);
    }
    if (zyml::err_zyml.error_code != 0 || g.multip != 96) state.SkipWithError("change of setting failed");
}

}  // namespace

BENCHMARK(BM_closure_pnma);
BENCHMARK(BM_request_number);
BENCHMARK(BM_request_hm);
BENCHMARK(BM_request_hall);
BENCHMARK(BM_request_compact);
BENCHMARK(BM_request_bns);
BENCHMARK(BM_request_uni);
BENCHMARK(BM_request_generators);
BENCHMARK(BM_closure_fm3m);
BENCHMARK(BM_request_number_fm3m);
BENCHMARK(BM_request_hm_fm3m);
BENCHMARK(BM_change_setting_fm3m_grey_primitive);

BENCHMARK_MAIN();
