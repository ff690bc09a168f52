// Cost of building groups from their generators: closure, canonical order and
// the filled record, beside the closure of the same generators by gemmi; and the check of
// generator lists of 20000 items, read in a time linear in their length.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include <zymbrel/foundation/foundation.hpp>
#include <zymbrel/groups/groups.hpp>

#ifdef ZYML_HAVE_GEMMI
#include <gemmi/symmetry.hpp>
#endif

namespace {

// Five point generators (48 operators together) and two centring translations: 48 x 4 = 192
// operators. The third centring vector (1/2,1/2,0) is left out on purpose, since it is the sum of
// the other two and the closure has to find it. The gemmi comparison parses this same text.
const char* const fm3m = "-x,-y,z;-x,y,-z;z,x,y;y,x,-z;-x,-y,-z;x,y+1/2,z+1/2;x+1/2,y,z+1/2";
// The added identity with time reversal -1 pairs each of the 192 operators with a reversed one,
// hence 384.
const char* const fm3m_grey = "-x,-y,z;-x,y,-z;z,x,y;y,x,-z;-x,-y,-z;x,y+1/2,z+1/2;x+1/2,y,z+1/2;x,y,z,-1";
// F_S m-3m: the face-centred group with the anti-translation (1/2,1/2,1/2), type 4, 384 operators.
const char* const fm3m_type4 =
    "-x,-y,z,+1;-x,y,-z,+1;z,x,y,+1;y,x,-z,+1;-x,-y,-z,+1;x,y+1/2,z+1/2,+1;x+1/2,y,z+1/2,+1;x+1/2,y+1/2,z+1/2,-1";
// A magnetic superspace group of dimension 3+3: cubic point operations acting alike on the
// internal coordinates, an internal face centring and the time reversal: 1536 operators.
const char* const ssg_1536 =
    "-x,-y,z,-t,-u,v;-x,y,-z,-t,u,-v;z,x,y,v,t,u;y,x,-z,u,t,-v;-x,-y,-z,-t,-u,-v;"
    "x,y+1/2,z+1/2,t,u,v;x+1/2,y,z+1/2,t,u,v;x,y,z,t,u+1/2,v+1/2;x,y,z,t+1/2,u,v+1/2;x,y,z,t,u,v,-1";

// Small groups of 2 to 8 operators.
const std::vector<std::string>& small_lists() {
    // Built on the first call and kept, so that making these strings is not repeated for each
    // group.
    static const std::vector<std::string> lists = {
        "-x,-y,-z",
        "-x,-y,z",
        "-x,-y,z;-x,y,-z",
        "-x,-y,z;-x,-y,-z",
        "-x,-y,z+1/2;-x,y,-z",
        "-x+1/2,-y,z+1/2;-x,y+1/2,-z+1/2",
        "-y,x,z",
        "-y,x-y,z",
        "-y,x-y,z;-x,-y,-z",
        "-x,-y,z;-x,y,-z;-x,-y,-z",
        "x,y,z,-1",
        "-x,-y,z,-1;-x,-y,-z",
        "x+1/2,y+1/2,z;-x,-y,z",
        "x+1/2,y+1/2,z+1/2;-x,-y,z;-x,y,-z",
        "-y,x,z+1/4",
        "-x,-y,z,t;x,y,z,t+1/2",
    };
    return lists;
}

// Called inside the timed loops, so it is kept to two integer comparisons unless a build fails.
// The superspace benchmark passes its own record type through the same reference.
void check(const zyml::spg_type& g, int multip, benchmark::State& state) {
    if (zyml::err_zyml.error_code != 0 || g.multip != multip) {
        state.SkipWithError(("build failed: " + zyml::err_zyml.message).c_str());
    }
}

// multip is the order that the closed group must have; any other order is reported as a failed
// build.
void build_one(benchmark::State& state, const char* gens, int multip) {
    zyml::set_conditions_numop_eps(4096);
    for (auto _ : state) {
        // A new record for each iteration: no build starts from a filled one, and its construction
        // and destruction are part of the time.
        zyml::spg_type g;
        zyml::spaceg_constructor_str(gens, g);
        benchmark::DoNotOptimize(g.multip);
        check(g, multip, state);
    }
}

void BM_Fm3m(benchmark::State& state) { build_one(state, fm3m, 192); }
void BM_Fm3m_grey(benchmark::State& state) { build_one(state, fm3m_grey, 384); }
void BM_Fm3m_type4(benchmark::State& state) { build_one(state, fm3m_type4, 384); }

// The order is 48 point operators x 4 external centrings x 4 internal centrings x 2 for time
// reversal = 1536.
void BM_Superspace_1536(benchmark::State& state) {
    zyml::set_conditions_numop_eps(4096);
    for (auto _ : state) {
        zyml::superspacegroup_type g;
        zyml::spaceg_constructor_str(ssg_1536, g);
        benchmark::DoNotOptimize(g.multip);
        check(g, 1536, state);
    }
}

// ru_maxrss is counted in KiB on Linux. It is a high-water mark of the whole process and does not
// fall when memory is released, so a reading also includes the peaks of benchmarks run earlier.
long peak_rss_kib() {
    struct rusage ru {};
    getrusage(RUSAGE_SELF, &ru);
    return ru.ru_maxrss;
}

// One iteration is 1000 builds, so the time shown in milliseconds is also the mean per group in
// microseconds.
void BM_1000_small_groups(benchmark::State& state) {
    zyml::set_conditions_numop_eps(4096);
    const auto& lists = small_lists();
    for (auto _ : state) {
        int total = 0;
        for (int k = 0; k < 1000; ++k) {
            zyml::spg_type g;
            // The 16 lists are taken in turn: 1000 = 62 x 16 + 8, so the first eight are built 63
            // times and the others 62 times.
            zyml::spaceg_constructor_str(lists[static_cast<std::size_t>(k) % lists.size()], g);
            total += g.multip;
        }
        benchmark::DoNotOptimize(total);
    }
    state.counters["peak_rss_MiB"] = static_cast<double>(peak_rss_kib()) / 1024.0;
}

// 20000 items "<unit>k/den" or "<unit>1/k", joined by ";".
std::string long_list(const char* unit, bool numerators) {
    std::string list;
    for (int k = 1; k <= 20000; ++k) {
        if (k > 1) list += ';';
        list += unit;
        // With numerators the item ends in the whole number k; otherwise the fractions run from
        // 1/2 to 1/20001. Starting at k + 1 avoids 1/1, a whole lattice translation that would be
        // the identity again.
        list += numerators ? std::to_string(k) : "1/" + std::to_string(k + 1);
    }
    return list;
}

// 20000 different translations: refused at the capacity of 4096 operators, as soon as one more
// different operator than it leaves room for is read.
void BM_long_list_refused_at_capacity(benchmark::State& state) {
    zyml::set_conditions_numop_eps(4096);
    const std::string list = long_list("x,y,z+", false);
    for (auto _ : state) {
        zyml::spg_type g;
        zyml::spaceg_constructor_str(list, g);
        benchmark::DoNotOptimize(g.multip);
    }
    // The refusal is the expected result here, so its message is looked for instead of calling
    // check. The identity takes one of the 4096 places, which leaves 4095 for different operators.
    if (zyml::err_zyml.message.find("more than 4095 different operators") == std::string::npos)
        state.SkipWithError(("not refused at the capacity: " + zyml::err_zyml.message).c_str());
}

// One operator written 20000 ways: one generator, a group of two operators.
void BM_long_list_of_one_operator(benchmark::State& state) {
    zyml::set_conditions_numop_eps(4096);
    const std::string list = long_list("-x,-y,z+", true);
    for (auto _ : state) {
        zyml::spg_type g;
        zyml::spaceg_constructor_str(list, g);
        benchmark::DoNotOptimize(g.multip);
        // The items differ by whole lattice translations along z only, so they reduce to one
        // twofold rotation; with the identity that makes 2.
        check(g, 2, state);
    }
}

BENCHMARK(BM_Fm3m)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Fm3m_grey)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Fm3m_type4)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Superspace_1536)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_1000_small_groups)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_long_list_refused_at_capacity)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_long_list_of_one_operator)->Unit(benchmark::kMillisecond);

#ifdef ZYML_HAVE_GEMMI
// gemmi closes the rotation generators (Dimino's algorithm) and expects every
// centring vector to be known: the centring translations are closed first.
void close_centrings(gemmi::GroupOps& ops) {
    // The size is read again on each pass, so vectors appended below are paired in their turn. For
    // Fm-3m, (0,1/2,1/2) + (1/2,0,1/2) appends (1/2,1/2,0), whose own sums add nothing, and the
    // loop ends with four vectors. Index 0 must hold the zero vector, which is why both loops
    // start at 1.
    for (std::size_t a = 1; a < ops.cen_ops.size(); ++a)
        for (std::size_t b = 1; b <= a; ++b) {
            gemmi::Op::Tran t;
            // Translations are integers in units of 1/DEN; the reduction modulo DEN keeps the set
            // finite, so that the loop ends.
            for (int k = 0; k < 3; ++k) t[k] = (ops.cen_ops[a][k] + ops.cen_ops[b][k]) % gemmi::Op::DEN;
            bool found = false;
            for (const auto& c : ops.cen_ops) found = found || c == t;
            if (!found) ops.cen_ops.push_back(t);
        }
}

gemmi::GroupOps gemmi_generators(const char* list) {
    gemmi::GroupOps ops;
    ops.sym_ops.push_back(gemmi::Op::identity());
    ops.cen_ops.push_back({0, 0, 0});
    std::string text(list);
    std::size_t start = 0;
    // The last item has no separator after it: end becomes the text's size, start goes one past
    // it, and the loop stops. A list must not end in ";", or an empty triplet would be parsed.
    while (start <= text.size()) {
        std::size_t end = text.find(';', start);
        if (end == std::string::npos) end = text.size();
        gemmi::Op op = gemmi::parse_triplet(text.substr(start, end - start));
        // A pure translation goes to the centrings, anything else to the symmetry operators; gemmi
        // keeps the two apart and its order is the product of their counts.
        if (op.rot == gemmi::Op::identity().rot)
            ops.cen_ops.push_back(op.tran);
        else
            ops.sym_ops.push_back(op);
        start = end + 1;
    }
    return ops;
}

void BM_gemmi_Fm3m(benchmark::State& state) {
    const gemmi::GroupOps gen = gemmi_generators(fm3m);
    for (auto _ : state) {
        // Both closing steps change ops in place, so each iteration works on a copy, and the copy
        // is timed too.
        gemmi::GroupOps ops = gen;
        close_centrings(ops);
        ops.add_missing_elements();
        benchmark::DoNotOptimize(ops.sym_ops.size());
        if (ops.order() != 192) state.SkipWithError("gemmi closure gave another order");
    }
}
BENCHMARK(BM_gemmi_Fm3m)->Unit(benchmark::kMicrosecond);
#endif

// Times both closures of Fm-3m once more and prints their ratio.
void print_ratio() {
#ifdef ZYML_HAVE_GEMMI
    using clock = std::chrono::steady_clock;
    zyml::set_conditions_numop_eps(4096);
    const int reps = 200;
    auto t0 = clock::now();
    for (int k = 0; k < reps; ++k) {
        zyml::spg_type g;
        zyml::spaceg_constructor_str(fm3m, g);
        benchmark::DoNotOptimize(g.multip);
    }
    auto t1 = clock::now();
    // Parsing for gemmi happens once, inside its interval, and is spread over the 200 repetitions;
    // the loop above hands over the text at every build.
    const gemmi::GroupOps gen = gemmi_generators(fm3m);
    for (int k = 0; k < reps; ++k) {
        gemmi::GroupOps ops = gen;
        close_centrings(ops);
        ops.add_missing_elements();
        benchmark::DoNotOptimize(ops.sym_ops.size());
    }
    auto t2 = clock::now();
    const double ours = std::chrono::duration<double, std::micro>(t1 - t0).count() / reps;
    const double theirs = std::chrono::duration<double, std::micro>(t2 - t1).count() / reps;
    // A ratio above 1 means that gemmi's closure took less time.
    std::printf("Fm-3m build: %.1f us, gemmi closure: %.1f us, ratio %.1f\n", ours, theirs, ours / theirs);
#else
    std::printf("gemmi headers not found: no ratio\n");
#endif
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Runs after the benchmarks whatever filter was given on the command line, so the peak printed
    // last includes these builds as well.
    print_ratio();
    std::printf("peak memory of the process: %.1f MiB\n", static_cast<double>(peak_rss_kib()) / 1024.0);
    return 0;
}
