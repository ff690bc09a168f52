// Cost of the identification of a group against the magnetic database, beside spglib's magnetic
// space-group type of the same operators (spg_get_magnetic_spacegroup_type_from_symmetry).
//
//   BM_IdentifyWarm      every one of the 1651 magnetic groups, built from the database's
//                        operators in a random non-standard setting (an integral basis of
//                        determinant 1 and an origin in 24ths), identified with the database in
//                        memory. Counters: median and mean microseconds per group over the groups
//                        (each group's time the best of three runs), the same for spglib on the
//                        full operator list of the same group in the same setting (with a lattice
//                        of the group's metric), and their ratio ours / spglib.
//   BM_IdentifyStandard  the same, every group typed in its standard setting (reported on its
//                        own axes, a,b,c;0,0,0).
//   BM_IdentifyOrigin    the same, every group on the axes of its standard setting with a random
//                        origin in 24ths (reported on its own axes with the origin shift).
//   BM_IdentifyCold      one group (Pnma in a skew setting), the database read included.
//   BM_IdentifyLargeCell one group in a cell of thousands of lattice points (Pnma in a cell of
//                        511 cells, 4088 operators; P1 in one of 13 x 15 x 21 cells, 4095), the
//                        largest the program's capacity of 4096 operators allows, the database in
//                        memory.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <zymbrel/analysis/analysis.hpp>
#include <zymbrel/databases/databases.hpp>
#include <zymbrel/foundation/foundation.hpp>
#include <zymbrel/groups/groups.hpp>
#include <zymbrel/hall/hall.hpp>
#include <zymbrel/requests/change_setting.hpp>

#include "identification_settings.hpp"
#include "large_cells.hpp"
#include "quiet_stdout.hpp"

#ifdef ZYML_HAVE_SPGLIB
extern "C" {
#include <spglib.h>
}
#endif

namespace {

using namespace zyml;
using clock_type = std::chrono::steady_clock;

const std::string source_root = std::filesystem::path(__FILE__).parent_path().parent_path().string();
const std::string database_dir = source_root + "/data/";

// The standard cell of a family as columns (a, b, c) in Cartesian coordinates.
std::array<std::array<double, 3>, 3> standard_cell(int family) {
    const double pi = 3.14159265358979323846;
    double a = 1, b = 1.21, c = 1.43, alpha = 82, beta = 97, gamma = 103;
    if (family >= 3) alpha = gamma = 90;
    if (family >= 16) beta = 90;
    if (family >= 75) b = a;
    if (family >= 143 && family <= 194) gamma = 120;
    if (family >= 195) c = a;
    alpha *= pi / 180;
    beta *= pi / 180;
    gamma *= pi / 180;
    const double cx = c * std::cos(beta);
    const double cy = c * (std::cos(alpha) - std::cos(beta) * std::cos(gamma)) / std::sin(gamma);
    const double cz = std::sqrt(c * c - cx * cx - cy * cy);
    // rows: x, y, z components; columns: a, b, c
    return {{{a, b * std::cos(gamma), cx}, {0, b * std::sin(gamma), cy}, {0, 0, cz}}};
}

struct sample {
    int db = 0;
    spg_type group;
    // spglib's form of the same operators and lattice
    std::vector<std::array<std::array<int, 3>, 3>> rot;
    std::vector<std::array<double, 3>> tr;
    std::vector<int> tinv;
    double lattice[3][3]{};
};

// The settings the groups are carried into.
enum class setting_kind { random, standard, origin };

// Every database group in a setting of the kind (built once per run by samples).
std::vector<sample> build_samples(setting_kind kind) {
    std::vector<sample> out;
    clear_error();
    if (!magnetic_dbase_allocated) read_magnetic_data(database_dir);
    if (err_zyml.error_code != 0) return out;
    std::mt19937 rng(kind == setting_kind::origin ? 24 : 1651);
    for (int db = 1; db <= magnetic_group_count(); ++db) {
        const rational_matrix s =
            kind == setting_kind::random     ? zyml_bench::random_setting(rng)
            : kind == setting_kind::standard ? rational_matrix::identity(4)
                                             : zyml_bench::with_random_origin(rational_matrix::identity(4), rng);
        std::vector<int> tinv;
        const std::vector<std::string> gens =
            zyml_bench::in_setting(zyml_bench::database_operators(db, tinv), tinv, s);
        sample x;
        x.db = db;
        spaceg_constructor_genv(gens, x.group);
        if (err_zyml.error_code != 0) continue;
        for (int k = 0; k < x.group.multip; ++k) {
            const symm_oper_type& op = x.group.op[static_cast<std::size_t>(k)];
            std::array<std::array<int, 3>, 3> r{};
            std::array<double, 3> t{};
            for (int i = 0; i < 3; ++i) {
                for (int j = 0; j < 3; ++j) r[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] = static_cast<int>(op.mat.at0(i, j).numerator);
                t[static_cast<std::size_t>(i)] = static_cast<double>(op.mat.at0(i, 3).numerator) / static_cast<double>(op.mat.at0(i, 3).denominator);
            }
            x.rot.push_back(r);
            x.tr.push_back(t);
            x.tinv.push_back(op.time_inv < 0 ? 1 : 0);
        }
        const auto cell = standard_cell(nlabelparts_bns(db)[0]);
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) {
                double v = 0;
                for (int k = 0; k < 3; ++k)
                    v += cell[static_cast<std::size_t>(i)][static_cast<std::size_t>(k)] * static_cast<double>(s.at0(k, j).numerator);
                x.lattice[i][j] = v;
            }
        out.push_back(std::move(x));
    }
    return out;
}

const std::vector<sample>& samples(setting_kind kind) {
    switch (kind) {
    case setting_kind::standard: {
        static const std::vector<sample> standard = build_samples(kind);
        return standard;
    }
    case setting_kind::origin: {
        static const std::vector<sample> origin = build_samples(kind);
        return origin;
    }
    case setting_kind::random: break;
    }
    static const std::vector<sample> random = build_samples(setting_kind::random);
    return random;
}

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]);
}
double mean(const std::vector<double>& v) {
    double s = 0;
    for (double x : v) s += x;
    return v.empty() ? 0 : s / static_cast<double>(v.size());
}

// Every group of the kind identified, the database in memory; with spglib beside it.
void identify_all(benchmark::State& state, setting_kind kind) {
    quiet_stdout quiet;
    std::vector<sample> groups = samples(kind);
    if (groups.size() != 1651) {
        state.SkipWithError("database not read or a group not built");
        return;
    }
    std::vector<double> ours(groups.size(), 1e300);
    int identified = 0;
#ifdef ZYML_HAVE_SPGLIB
    std::vector<double> theirs(groups.size(), 1e300);
    int spglib_identified = 0;
#endif
    for (auto _ : state) {
        identified = 0;
#ifdef ZYML_HAVE_SPGLIB
        spglib_identified = 0;
#endif
        for (std::size_t k = 0; k < groups.size(); ++k) {
            sample& x = groups[k];
            const auto t0 = clock_type::now();
            identify_group(x.group, database_dir);
            const auto t1 = clock_type::now();
            if (err_zyml.error_code == 0 && x.group.shub_number == x.db) ++identified;
            ours[k] = std::min(ours[k], std::chrono::duration<double, std::micro>(t1 - t0).count());
#ifdef ZYML_HAVE_SPGLIB
            const auto s0 = clock_type::now();
            const SpglibMagneticSpacegroupType t = spg_get_magnetic_spacegroup_type_from_symmetry(
                reinterpret_cast<int(*)[3][3]>(x.rot.data()), reinterpret_cast<double(*)[3]>(x.tr.data()),
                x.tinv.data(), static_cast<int>(x.rot.size()), x.lattice, 1e-5);
            const auto s1 = clock_type::now();
            if (t.uni_number == x.db) ++spglib_identified;
            theirs[k] = std::min(theirs[k], std::chrono::duration<double, std::micro>(s1 - s0).count());
#endif
        }
    }
    state.counters["groups"] = static_cast<double>(groups.size());
    state.counters["identified"] = identified;
    state.counters["median_us"] = median(ours);
    state.counters["mean_us"] = mean(ours);
#ifdef ZYML_HAVE_SPGLIB
    state.counters["spglib_identified"] = spglib_identified;
    state.counters["spglib_median_us"] = median(theirs);
    state.counters["spglib_mean_us"] = mean(theirs);
    state.counters["ratio_median"] = median(ours) / median(theirs);
    state.counters["ratio_mean"] = mean(ours) / mean(theirs);
#endif
}

void BM_IdentifyWarm(benchmark::State& state) { identify_all(state, setting_kind::random); }
void BM_IdentifyStandard(benchmark::State& state) { identify_all(state, setting_kind::standard); }
void BM_IdentifyOrigin(benchmark::State& state) { identify_all(state, setting_kind::origin); }

void BM_IdentifyCold(benchmark::State& state) {
    quiet_stdout quiet;
    spg_type base;
    spaceg_constructor_str("-x+1/2,-y,z+1/2;-x,y+1/2,-z;-x,-y,-z", base);
    const rational_matrix s = rational_matrix::from_rows({{rational{1, 1}, rational{1, 1}, rational{0, 1}, rational{1, 4}},
                                                          {rational{0, 1}, rational{1, 1}, rational{1, 1}, rational{1, 3}},
                                                          {rational{1, 1}, rational{0, 1}, rational{1, 1}, rational{0, 1}},
                                                          {rational{0, 1}, rational{0, 1}, rational{0, 1}, rational{1, 1}}});
    const rational_matrix si = rational_inverse_matrix(s);
    std::vector<std::string> gens;
    for (int k = 0; k < base.multip; ++k) {
        rational_matrix n = matmul(si, matmul(base.op[static_cast<std::size_t>(k)].mat, s));
        reduced_translation(n);
        gens.push_back(get_symb_from_rational_mat(n, "xyz"));
    }
    spg_type g;
    spaceg_constructor_genv(gens, g);
    for (auto _ : state) {
        state.PauseTiming();
        deallocate_magnetic_dbase();
        state.ResumeTiming();
        identify_group(g, database_dir);
    }
    if (err_zyml.error_code != 0 || g.bns_label != "62.441") state.SkipWithError("Pnma not identified");
}

void BM_IdentifyLargeCell(benchmark::State& state) {
    const zyml_bench::large_cell& c = zyml_bench::large_cells[state.range(0)];
    quiet_stdout quiet;
    zyml_bench::program_capacity capacity;
    spg_type g = zyml_bench::large_cell_group(c);
    if (err_zyml.error_code != 0 || g.multip != c.multip) {
        state.SkipWithError(("group not built: " + err_zyml.message).c_str());
        return;
    }
    identify_group(g, database_dir);  // the database read before the timing
    for (auto _ : state) identify_group(g, database_dir);
    if (err_zyml.error_code != 0 || g.bns_label != c.bns_label)
        state.SkipWithError(("not identified: " + err_zyml.message + " " + g.bns_label).c_str());
    state.SetLabel(std::string(c.hall) + " :: " + c.setting + " (" + std::to_string(g.multip) + " operators)");
}

}  // namespace

BENCHMARK(BM_IdentifyWarm)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IdentifyStandard)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IdentifyOrigin)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IdentifyCold)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IdentifyLargeCell)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
