// Time of one CalcHouses call for each quadrant system (the equal systems come with it).
#include <benchmark/benchmark.h>

#include "core/Konstanty.h"
#include "core/vypocty/houses.h"

namespace {

void BM_CalcHouses(benchmark::State& state) {
    const int system = static_cast<int>(state.range(0));
    for (auto _ : state) {
        CalcHouses(2, system, 14.42, 50.08, 2451545.25);
        benchmark::DoNotOptimize(SystemCusps[system][11]);
    }
}
BENCHMARK(BM_CalcHouses)->Arg(1)->Arg(2)->Arg(3)->Arg(4)->ArgName("system");

void BM_CalcVertex(benchmark::State& state) {
    CalcHouses(2, 5, 14.42, 50.08, 2451545.25);
    for (auto _ : state) {
        CalcVertex(2, 2451545.25, 50.08);
        benchmark::DoNotOptimize(Points[2][19].delka);
    }
}
BENCHMARK(BM_CalcVertex);

}  // namespace

BENCHMARK_MAIN();
