// Cost of the ephemeris: the ten bodies of one slot as the chart pipeline
// calls them, each body alone, and the 26 asteroids.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "core/Vypocty.h"
#include "core/astrocalcul/chart.h"

namespace {

// Every benchmark in this file starts from this moment.
constexpr double kJd = 2460310.75;

void BM_TenBodiesOneSlot(benchmark::State& state) {
    double jd = kJd;
    for (auto _ : state) {
        CalcChartBodies(0, jd);
        benchmark::DoNotOptimize(Planets[0][10].delka);
        // Moving on 0.37 days in each iteration gives every call a new moment rather than the same
        // input again.
        jd += 0.37;
    }
}
BENCHMARK(BM_TenBodiesOneSlot);

// The function pointer is a template argument, so each registration below times one body routine
// on its own.
template <void (*Fn)(int, double)>
void BM_Body(benchmark::State& state) {
    double jd = kJd;
    for (auto _ : state) {
        Fn(0, jd);
        benchmark::DoNotOptimize(Planets[0][1].delka);
        jd += 0.37;
    }
}
BENCHMARK_TEMPLATE(BM_Body, CalcSun);
BENCHMARK_TEMPLATE(BM_Body, CalcMoon);
BENCHMARK_TEMPLATE(BM_Body, CalcMercury);
BENCHMARK_TEMPLATE(BM_Body, CalcVenus);
BENCHMARK_TEMPLATE(BM_Body, CalcMars);
BENCHMARK_TEMPLATE(BM_Body, CalcJupiter);
BENCHMARK_TEMPLATE(BM_Body, CalcSaturn);
BENCHMARK_TEMPLATE(BM_Body, CalcUranus);
BENCHMARK_TEMPLATE(BM_Body, CalcNeptune);
BENCHMARK_TEMPLATE(BM_Body, CalcPluto);

void BM_TwentySixAsteroids(benchmark::State& state) {
    // Made-up elements vary with k; for k = 25 they give e = 0.27, i = 13.5 and Den = 4.7.
    std::vector<AsteroidRow> rows;
    for (int k = 0; k < kAsteroids; ++k) {
        AsteroidRow r;
        r.Nazev = "A" + std::to_string(k + 1);
        r.JD = 2459000.5;
        r.Epoch = 2000;
        r.m = 10.0 * k;
        r.w = 73.6 + 7 * k;
        r.n = 80.3 + 11 * k;
        r.i = 1 + 0.5 * k;
        r.e = 0.02 + 0.01 * k;
        r.Den = 2.2 + 0.1 * k;
        rows.push_back(r);
    }
    // The elements are loaded once, before the timed loop.
    LoadAsteroids(rows);
    double jd = kJd;
    for (auto _ : state) {
        // Slots 1 to kAsteroids are computed at each moment; slot 26 is then read.
        for (int n = 1; n <= kAsteroids; ++n) CalcAsteroid(n, 0, jd);
        benchmark::DoNotOptimize(AsteroidPositions[0][26].delka);
        jd += 0.37;
    }
}
BENCHMARK(BM_TwentySixAsteroids);

}  // namespace

BENCHMARK_MAIN();
