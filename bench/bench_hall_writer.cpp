// Cost of writing the Hall symbol of a group from its generators, the read-back of the written
// symbol included, over the 612 rows of the settings table and the 1651 magnetic groups of the
// Shubnikov table; beside it the cost of building the same group from the same generators, which
// a subgroup search pays for every subgroup before it asks for the symbol. The peer, for the
// settings table: gemmi closes the same generators and finds the Hall symbol of the setting in its
// table of settings (gemmi has no magnetic groups and writes no symbol of its own).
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

#ifdef ZYML_HAVE_GEMMI
#include <gemmi/symmetry.hpp>
#endif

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

// The standard setting of each of the 230 types seen from the origin (1/12, 1/6, 5/12): most
// have no words at that origin and are written from another one.
const std::vector<gen_list>& shifted_gens() {
    static const std::vector<gen_list> v = [] {
        zyml::set_spgr_info();
        std::vector<gen_list> out;
        int last = 0;
        const zyml::rational p[3] = {zyml::make_rational(1, 12), zyml::make_rational(2, 12), zyml::make_rational(5, 12)};
        for (const auto& row : zyml::spgr_info) {
            if (row.num_spg == last) continue;
            last = row.num_spg;
            gen_list g;
            for (const std::string& s : hall_gens(row.hall)) {
                zyml::symm_oper_type o = zyml::get_op_from_symb(s);
                for (int i = 0; i < 3; ++i) {
                    zyml::rational t = o.mat.at0(i, 3);
                    for (int j = 0; j < 3; ++j) t = t + (o.mat.at0(i, j) - (i == j ? 1 : 0)) * p[j];
                    o.mat.at0(i, 3) = zyml::rational_modulo_lat(t);
                }
                g.push_back(zyml::string_from_op(o));
            }
            out.push_back(g);
        }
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

#ifdef ZYML_HAVE_GEMMI
// The generators ("-y,x-y,z+1/3,+1") as gemmi operators: the pure translations are gemmi's
// centring vectors, closed under addition before the rotations are closed.
gemmi::GroupOps gemmi_generators(const gen_list& g) {
    gemmi::GroupOps ops;
    ops.sym_ops.push_back(gemmi::Op::identity());
    ops.cen_ops.push_back({0, 0, 0});
    for (const std::string& s : g) {
        const std::size_t last = s.rfind(',');
        gemmi::Op op = gemmi::parse_triplet(s.substr(0, last));
        op.wrap();
        if (op.rot == gemmi::Op::identity().rot) {
            if (std::find(ops.cen_ops.begin(), ops.cen_ops.end(), op.tran) == ops.cen_ops.end()) ops.cen_ops.push_back(op.tran);
        } else {
            ops.sym_ops.push_back(op);
        }
    }
    for (std::size_t a = 1; a < ops.cen_ops.size(); ++a)
        for (std::size_t b = 1; b <= a; ++b) {
            gemmi::Op::Tran t;
            for (int k = 0; k < 3; ++k) t[k] = (ops.cen_ops[a][k] + ops.cen_ops[b][k]) % gemmi::Op::DEN;
            if (std::find(ops.cen_ops.begin(), ops.cen_ops.end(), t) == ops.cen_ops.end()) ops.cen_ops.push_back(t);
        }
    return ops;
}

const char* gemmi_hall(const gen_list& g) {
    gemmi::GroupOps ops = gemmi_generators(g);
    ops.add_missing_elements();
    const gemmi::SpaceGroup* sg = gemmi::find_spacegroup_by_ops(ops);
    return sg ? sg->hall : nullptr;
}

// gemmi on the same generators, beside this library's writer in the same run.
void BM_gemmi_Settings612(benchmark::State& state) {
    const auto& lists = settings_gens();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(gemmi_hall(lists[i]));
        if (++i == lists.size()) i = 0;
    }
    int found = 0;
    for (const gen_list& g : lists) found += gemmi_hall(g) != nullptr;
    const double peer = median_us(lists, [](const gen_list& g) { benchmark::DoNotOptimize(gemmi_hall(g)); });
    const double writer = median_us(lists, [](const gen_list& g) { benchmark::DoNotOptimize(write(g)); });
    state.counters["settings_found"] = found;
    state.counters["median_gemmi_us"] = peer;
    state.counters["median_write_us"] = writer;
    state.counters["write_per_gemmi"] = writer / peer;
}
BENCHMARK(BM_gemmi_Settings612)->Unit(benchmark::kMicrosecond);
#endif

void BM_HallWriter_Settings612(benchmark::State& state) { run_set(state, settings_gens()); }
void BM_HallWriter_Magnetic1651(benchmark::State& state) { run_set(state, magnetic_gens()); }

// Groups written from another origin: the cost of finding it, over the 230 shifted types.
void BM_HallWriter_Shifted230(benchmark::State& state) {
    const auto& lists = shifted_gens();
    std::size_t i = 0;
    std::cout.setstate(std::ios::failbit);  // the warnings of the blank ones
    for (auto _ : state) {
        benchmark::DoNotOptimize(write(lists[i]));
        if (++i == lists.size()) i = 0;
    }
    int written = 0;
    for (const gen_list& g : lists) written += write(g) != "  ";
    const double writer = median_us(lists, [](const gen_list& g) { benchmark::DoNotOptimize(write(g)); });
    const double builder = median_us(lists, [](const gen_list& g) { build(g); });
    std::cout.clear();
    state.counters["written"] = written;
    state.counters["median_write_us"] = writer;
    state.counters["median_build_us"] = builder;
    state.counters["write_per_build"] = writer / builder;
}

BENCHMARK(BM_HallWriter_Settings612)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HallWriter_Shifted230)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HallWriter_Magnetic1651)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
