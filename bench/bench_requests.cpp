// Cost of one group request by each road, beside the closure of the same group's generators, of a
// change of setting of Fm-3m1' to a primitive basis, and of changes of setting to cells of
// thousands of lattice points, the largest the program's capacity of 4096 operators allows; and of
// the refusal of operator texts of many thousands of coordinates.
#include <benchmark/benchmark.h>

#include <cstdint>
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
#include "large_cells.hpp"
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

// Times the change of a copy of base to the setting (the copy not timed); the last group moved.
zyml::spg_type time_change_of_setting(benchmark::State& state, const zyml::spg_type& base, const char* setting) {
    zyml::spg_type g;
    for (auto _ : state) {
        state.PauseTiming();
        g = base;
        state.ResumeTiming();
        zyml::change_setting_spaceg(setting, g);
        benchmark::DoNotOptimize(g.multip);
    }
    return g;
}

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
    const zyml::spg_type g = time_change_of_setting(state, base, "b/2+c/2,a/2+c/2,a/2+b/2;0,0,0");
    if (zyml::err_zyml.error_code != 0 || g.multip != 96) state.SkipWithError("change of setting failed");
}

using zyml_bench::program_capacity;

// A change of setting to a cell of many primitive cells, under the program's capacity: the group
// of large cell k (large_cells.hpp) moved to its setting.
void BM_change_setting_large_cell(benchmark::State& state) {
    const zyml_bench::large_cell& c = zyml_bench::large_cells[state.range(0)];
    program_capacity capacity;
    const zyml::spg_type base = zyml_bench::hall_group(c.hall);
    if (zyml::err_zyml.error_code != 0) {
        state.SkipWithError(("group not built: " + zyml::err_zyml.message).c_str());
        return;
    }
    const zyml::spg_type g = time_change_of_setting(state, base, c.setting);
    if (zyml::err_zyml.error_code != 0 || g.multip != c.multip)
        state.SkipWithError(("change of setting failed: " + zyml::err_zyml.message).c_str());
    state.SetLabel(std::string(c.hall) + " :: " + c.setting + " (" + std::to_string(g.multip) + " operators)");
}

// The program's request line for the same: the group, its change of setting and its symbols.
void request_line(benchmark::State& state, const char* line, int multip) {
    zyml::set_spgr_info();
    zyml::set_shubnikov_info();
    program_capacity capacity;
    quiet_stdout quiet;
    std::unique_ptr<zyml::spg_type> g;
    for (auto _ : state) {
        zyml::set_qolt_from_string(line, g, true);
        benchmark::DoNotOptimize(g.get());
    }
    check(g, multip, state);
}
void BM_request_line_pnma_511a(benchmark::State& state) { request_line(state, "62 :: 511a,b,c;0,0,0", 4088); }
void BM_request_line_p1_4095_points(benchmark::State& state) { request_line(state, "1 :: 13a,15b,21c;0,0,0", 4095); }

// Operator texts of more coordinates than any group has, refused before a matrix of their order
// is made: as a request, and through the symbol reader, the list reader and the constructor.
// Argument: the number of commas (180000 is "x,y,z," 60000 times, about 360 kB).
std::string many_coordinates(std::int64_t commas) {
    std::string text;
    text.reserve(static_cast<std::size_t>(commas) * 2);
    for (std::int64_t k = 0; k < commas; ++k) text += "x,";
    return text;
}
void BM_request_many_coordinates_refused(benchmark::State& state) {
    const std::string text = many_coordinates(state.range(0));
    quiet_stdout quiet;
    std::unique_ptr<zyml::spg_type> g;
    for (auto _ : state) {
        zyml::set_spacegroup_gen(text, g);
        benchmark::DoNotOptimize(g.get());
    }
    if (zyml::err_zyml.error_code != 1 || g) state.SkipWithError("the text was not refused");
}
void BM_symbol_many_coordinates_refused(benchmark::State& state) {
    const std::string text = many_coordinates(state.range(0));
    for (auto _ : state) {
        zyml::symm_oper_type op = zyml::get_op_from_symb(text);
        int d = 0, ngen = 0;
        std::vector<std::string> gen;
        zyml::get_generators_from_str(text, d, gen, ngen);
        zyml::spg_type g;
        zyml::spaceg_constructor_str(text, g);
        benchmark::DoNotOptimize(op.mat.rows());
        benchmark::DoNotOptimize(g.multip);
    }
    if (zyml::err_zyml.error_code != 1) state.SkipWithError("the text was not refused");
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
BENCHMARK(BM_change_setting_large_cell)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_request_line_pnma_511a)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_request_line_p1_4095_points)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_request_many_coordinates_refused)->Arg(12)->Arg(20000)->Arg(180000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_symbol_many_coordinates_refused)->Arg(12)->Arg(20000)->Arg(100000)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
