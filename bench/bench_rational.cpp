// Hot paths of the exact arithmetic: the product of two augmented 4x4 operators with the
// translation brought into [0,1) (the inner step of a group closure), and the exact
// determinant of a 10x10 rational matrix (every operator of a 3+6 superspace group).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include <zymbrel/rational/rational.hpp>

using namespace zyml;

namespace {

rational R(std::int64_t n, std::int64_t d = 1) { return rational{n, d}; }

// Augmented operator from an integer rotation and a translation t/12.
rational_matrix op(std::initializer_list<std::int64_t> rot, std::int64_t t1, std::int64_t t2, std::int64_t t3) {
    rational_matrix m(4, 4);
    auto it = rot.begin();
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j) m(i, j) = R(*it++);
    m(1, 4) = rational_simplify(R(t1, 12));
    m(2, 4) = rational_simplify(R(t2, 12));
    m(3, 4) = rational_simplify(R(t3, 12));
    m(4, 4) = R(1);
    return m;
}

std::vector<rational_matrix> operators() {
    return {
        op({1, 0, 0, 0, 1, 0, 0, 0, 1}, 0, 0, 0),
        op({0, -1, 0, 1, 0, 0, 0, 0, 1}, 3, 9, 3),      // 4-fold screw, 1/4 and 3/4
        op({-1, 0, 0, 0, -1, 0, 0, 0, -1}, 6, 6, 6),    // inversion at 1/4,1/4,1/4
        op({0, 0, 1, 1, 0, 0, 0, 1, 0}, 0, 6, 6),       // 3-fold with a centring
        op({0, -1, 0, 1, -1, 0, 0, 0, 1}, 0, 0, 4),     // hexagonal 3-fold screw, 1/3
        op({1, -1, 0, 1, 0, 0, 0, 0, 1}, 0, 0, 2),      // 6-fold screw, 1/6
        op({-1, 0, 0, 0, 1, 0, 0, 0, -1}, 9, 3, 0),
        op({0, 1, 0, 1, 0, 0, 0, 0, -1}, 6, 0, 9),
    };
}

void BM_AugmentedProduct4x4(benchmark::State& state) {
    const std::vector<rational_matrix> ops = operators();
    const std::size_t n = ops.size();
    rational_matrix out(4, 4);
    std::size_t k = 0;
    for (auto _ : state) {
        const rational_matrix& a = ops[k % n];
        const rational_matrix& b = ops[(k / n + 3 * k) % n];
        ++k;
        rational_matmul_matmat(a, b, out);
        for (int i = 1; i <= 3; ++i) out(i, 4) = rational_modulo_lat(out(i, 4));
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AugmentedProduct4x4);

void BM_Determinant10x10(benchmark::State& state) {
    // Small rationals as in superspace settings and operators; deterministic pseudo-random.
    std::uint64_t s = 0x9e3779b97f4a7c15ULL;
    auto next = [&] {
        s ^= s << 13;
        s ^= s >> 7;
        s ^= s << 17;
        return s;
    };
    const std::int64_t dens[] = {1, 1, 1, 2, 3, 4, 6};
    rational_matrix m(10, 10);
    for (int i = 1; i <= 10; ++i)
        for (int j = 1; j <= 10; ++j)
            m(i, j) = rational_simplify(R(static_cast<std::int64_t>(next() % 7) - 3, dens[next() % 7]));
    for (auto _ : state) {
        rational d = rational_determ(m);
        benchmark::DoNotOptimize(d);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Determinant10x10);

}  // namespace

BENCHMARK_MAIN();
