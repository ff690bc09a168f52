// Cost of one geometric symbol, as the group report pays it for each operator: from the rotation
// and the exact translation of the operator to the symbol's text. The operators are those of the
// 612 settings of the settings table, and of the 230 types in each family of settings of the
// sweep of the symbols (tools/sweep/standard_setting_sweep --part symbols): every iteration writes
// the symbol of the next operator of the list, so the time per iteration is the time per symbol.
#include <benchmark/benchmark.h>

#include <array>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <zymbrel/foundation/foundation.hpp>
#include <zymbrel/groups/groups.hpp>
#include <zymbrel/requests/requests.hpp>
#include <zymbrel/tables/spgr_info.hpp>

#include "symbol_settings.hpp"
#include "quiet_stdout.hpp"

namespace {

using namespace zyml;

const std::string source_root = std::filesystem::path(__FILE__).parent_path().parent_path().string();
const std::string database_dir = source_root + "/data/";

struct operation {
    rotation_i3 w{};
    std::array<rational, 3> t{};
};

std::string symbol_of(const operation& o) { return symmetry_symbol(o.w, o.t); }

// The operators of every group that builds from the requests, in report order.
void collect(const std::string& text, std::vector<operation>& out) {
    std::unique_ptr<spg_type> g;
    clear_error();
    set_qolt_from_string(text, g, true, database_dir);
    if (!g || err_zyml.error_code != 0) {
        clear_error();
        return;
    }
    for (int i = 0; i < g->multip; ++i) {
        const rational_matrix& m = g->op[static_cast<std::size_t>(i)].mat;
        operation o;
        for (int r = 0; r < 3; ++r) {
            for (int c = 0; c < 3; ++c) o.w[r][c] = assign_int_rational(m.at0(r, c));
            o.t[static_cast<std::size_t>(r)] = m.at0(r, 3);
        }
        out.push_back(o);
    }
}

// The lists of operators by name: "table" (the 612 settings) and one per family of settings.
const std::map<std::string, std::vector<operation>>& operator_lists() {
    static const std::map<std::string, std::vector<operation>> lists = [] {
        std::map<std::string, std::vector<operation>> out;
        quiet_stdout quiet;
        set_spgr_info();
        for (const spgr_info_type& row : spgr_info) collect(row.hall, out["table"]);
        std::mt19937 rng(9696);  // the seed of the sweep, so that the random settings are the same
        for (int n = 1; n <= 230; ++n) {
            std::unique_ptr<spg_type> standard;
            set_qolt_from_string(std::to_string(n), standard, false, database_dir);
            if (!standard || err_zyml.error_code != 0) continue;
            for (const auto& [name, setting] : zyml_bench::symbol_settings(standard->lattice_type.at(0), rng))
                collect(setting.empty() ? std::to_string(n) : std::to_string(n) + " :: " + setting, out[name]);
        }
        return out;
    }();
    return lists;
}

void symbols(benchmark::State& state, const std::string& name) {
    const auto& lists = operator_lists();
    const auto it = lists.find(name);
    if (it == lists.end() || it->second.empty()) {
        state.SkipWithError(("no operators: " + name).c_str());
        return;
    }
    const std::vector<operation>& ops = it->second;
    std::size_t i = 0;
    for (auto _ : state) {
        std::string s = symbol_of(ops[i]);
        benchmark::DoNotOptimize(s.data());
        if (++i == ops.size()) i = 0;
    }
    state.counters["operators"] = static_cast<double>(ops.size());
}

const bool registered = [] {
    for (const char* name : {"table", "default", "a,b,a+c", "a,b,a+c 1/48", "-b,a-b,c 5/96", "primitive cell",
                             "primitive cell 2", "unimodular 48ths", "unimodular 96ths"})
        benchmark::RegisterBenchmark((std::string("GeometricSymbol/") + name).c_str(),
                                     [n = std::string(name)](benchmark::State& s) { symbols(s, n); });
    return true;
}();

}  // namespace

BENCHMARK_MAIN();
