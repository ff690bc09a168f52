// Cost of the first half of the identification of a group given by its operators: point group,
// Laue class and the changes of basis P . Mp . Mc to the standard setting, for Fm-3m, P6/mmm and
// P2_1/c written in a skew setting; beside spglib's space-group type from the same operators. And
// the same for groups in cells of thousands of lattice points, the largest the program's capacity
// of 4096 operators allows, with their primitive basis P alone.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include <zymbrel/analysis/analysis.hpp>
#include <zymbrel/foundation/foundation.hpp>
#include <zymbrel/groups/groups.hpp>
#include <zymbrel/hall/hall.hpp>
#include <zymbrel/requests/change_setting.hpp>

#include "large_cells.hpp"

#ifdef ZYML_HAVE_SPGLIB
extern "C" {
#include <spglib.h>
}
#endif

namespace {

using namespace zyml;

// The group of a Hall symbol in the setting with basis vectors a+b... (columns of m, by rows here)
// and origin shift p.
spg_type skew_group(const char* hall, const std::array<std::int64_t, 9>& m, const std::array<rational, 3>& p) {
    std::vector<std::string> gen;
    int ngen = 0;
    clear_error();
    get_generators_from_hall(hall, gen, ngen);
    spg_type std_group;
    spaceg_constructor_genv(gen, std_group);
    rational_matrix c = rational_matrix::identity(4);
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) c.at0(i, j) = rational{m[static_cast<std::size_t>(3 * i + j)], 1};
        c.at0(i, 3) = p[static_cast<std::size_t>(i)];
    }
    const rational_matrix ci = rational_inverse_matrix(c);
    std::vector<std::string> ops;
    for (int k = 0; k < std_group.multip; ++k) {
        rational_matrix w = matmul(ci, matmul(std_group.op[static_cast<std::size_t>(k)].mat, c));
        reduced_translation(w);
        ops.push_back(get_symb_from_rational_mat(w, "xyz"));
    }
    spg_type g;
    spaceg_constructor_genv(ops, g);
    return g;
}

// A mild skew setting (spglib finds the type in it) and a harsher one.
const std::array<std::int64_t, 9> mild{1, 1, 0, 0, 1, 0, 0, 0, 1};
const std::array<std::int64_t, 9> harsh{0, 1, 1, 2, 0, 1, -3, -2, -4};
const std::array<rational, 3> shift{rational{1, 4}, rational{1, 3}, rational{1, 6}};

struct case_t {
    const char* name;
    const char* hall;
    int number;
};
const case_t cases[] = {{"Fm-3m", "-F 4 2 3", 225}, {"P6/mmm", "-P 6 2", 191}, {"P2_1/c", "-P 2ybc", 14}};

// The point group and Laue class of g, then its basis of the standard setting P Mp Mc.
rational_matrix standard_basis_of(spg_type& g) {
    identify_pointgroup(g);
    identify_laueclass(g);
    const rational_matrix p = get_p_matrix(g);
    const rational_matrix mp = get_mp_matrix(g, p);
    const rational_matrix mc = get_mc_matrix(g.laue_symbol, mp);
    return matmul(p, matmul(mp, mc));
}

void standard_basis(benchmark::State& state, const std::array<std::int64_t, 9>& m) {
    const case_t& c = cases[state.range(0)];
    spg_type g = skew_group(c.hall, m, shift);
    for (auto _ : state) benchmark::DoNotOptimize(standard_basis_of(g));
    if (err_zyml.error_code != 0) state.SkipWithError(err_zyml.message.c_str());
    state.SetLabel(std::string(c.name) + " (" + std::to_string(g.multip) + " operators, " + g.pg_symbol + ")");
}

void BM_StandardBasis_Mild(benchmark::State& state) { standard_basis(state, mild); }
void BM_StandardBasis_Harsh(benchmark::State& state) { standard_basis(state, harsh); }
BENCHMARK(BM_StandardBasis_Mild)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StandardBasis_Harsh)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

void BM_PointGroupOnly(benchmark::State& state) {
    const case_t& c = cases[state.range(0)];
    spg_type g = skew_group(c.hall, mild, shift);
    for (auto _ : state) {
        identify_pointgroup(g);
        identify_laueclass(g);
        benchmark::DoNotOptimize(g.laue_symbol);
    }
    state.SetLabel(c.name);
}
BENCHMARK(BM_PointGroupOnly)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

// Groups in cells of thousands of lattice points (large_cells.hpp).
using zyml_bench::large_cell_group;
using zyml_bench::large_cells;

// The group of large cell k, or a skipped benchmark.
bool large_cell_built(benchmark::State& state, spg_type& g) {
    const zyml_bench::large_cell& c = large_cells[state.range(0)];
    g = large_cell_group(c);
    if (err_zyml.error_code == 0 && g.multip == c.multip) return true;
    state.SkipWithError(("group not built: " + err_zyml.message).c_str());
    return false;
}

void BM_PrimitiveBasis_LargeCell(benchmark::State& state) {
    const zyml_bench::large_cell& c = large_cells[state.range(0)];
    spg_type g;
    if (!large_cell_built(state, g)) return;
    for (auto _ : state) {
        const rational_matrix p = get_p_matrix(g);
        benchmark::DoNotOptimize(p);
    }
    if (err_zyml.error_code != 0) state.SkipWithError(err_zyml.message.c_str());
    state.SetLabel(std::string(c.hall) + " :: " + c.setting + " (" + std::to_string(g.num_centrings + 1) +
                   " lattice points)");
}
BENCHMARK(BM_PrimitiveBasis_LargeCell)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

void BM_StandardBasis_LargeCell(benchmark::State& state) {
    const zyml_bench::large_cell& c = large_cells[state.range(0)];
    spg_type g;
    if (!large_cell_built(state, g)) return;
    for (auto _ : state) benchmark::DoNotOptimize(standard_basis_of(g));
    if (err_zyml.error_code != 0) state.SkipWithError(err_zyml.message.c_str());
    state.SetLabel(std::string(c.hall) + " :: " + c.setting + " (" + std::to_string(g.multip) + " operators, " +
                   g.pg_symbol + ")");
}
BENCHMARK(BM_StandardBasis_LargeCell)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

#ifdef ZYML_HAVE_SPGLIB
// spglib's space-group type from the operators of the mild setting, with a cell kept by them.
void BM_SpglibTypeFromOperators(benchmark::State& state) {
    const case_t& c = cases[state.range(0)];
    const spg_type g = skew_group(c.hall, mild, shift);
    const int n = g.multip;
    std::vector<int> rot(static_cast<std::size_t>(9 * n));
    std::vector<double> tr(static_cast<std::size_t>(3 * n));
    double metric[3][3] = {};
    for (int k = 0; k < n; ++k) {
        const rational_matrix& m = g.op[static_cast<std::size_t>(k)].mat;
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j) rot[static_cast<std::size_t>(9 * k + 3 * i + j)] = static_cast<int>(m.at0(i, j).numerator);
            tr[static_cast<std::size_t>(3 * k + i)] =
                static_cast<double>(m.at0(i, 3).numerator) / static_cast<double>(m.at0(i, 3).denominator);
        }
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                for (int l = 0; l < 3; ++l)
                    metric[i][j] += static_cast<double>(rot[static_cast<std::size_t>(9 * k + 3 * l + i)]) *
                                    rot[static_cast<std::size_t>(9 * k + 3 * l + j)];
    }
    // Cholesky G = L L^T; spglib takes the basis vectors as columns: A = L^T.
    double l[3][3] = {};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j <= i; ++j) {
            double s = metric[i][j];
            for (int k = 0; k < j; ++k) s -= l[i][k] * l[j][k];
            l[i][j] = (i == j) ? std::sqrt(s) : s / l[j][j];
        }
    double lattice[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) lattice[i][j] = l[j][i];
    int number = 0;
    for (auto _ : state) {
        const SpglibSpacegroupType t = spg_get_spacegroup_type_from_symmetry(
            reinterpret_cast<int(*)[3][3]>(rot.data()), reinterpret_cast<double(*)[3]>(tr.data()), n, lattice, 1e-5);
        number = t.number;
        benchmark::DoNotOptimize(number);
    }
    if (number != c.number) state.SkipWithError(("spglib found " + std::to_string(number) + " for " + std::to_string(c.number)).c_str());
    state.SetLabel(std::string(c.name) + " (" + std::to_string(n) + " operators)");
}
BENCHMARK(BM_SpglibTypeFromOperators)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);
#endif

}  // namespace

BENCHMARK_MAIN();
