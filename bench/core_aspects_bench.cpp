// Speed of the aspect matrix of a full chart and of the longitude searches.
#include <benchmark/benchmark.h>

#include "core/AstroCalcul.h"
#include "core/Settings.h"

namespace {

// 30 chosen objects active in slot 2: planets, points, asteroids, parts, stars.
void FullChart() {
    // The same resets as in the period benchmarks, so this chart starts from clean globals.
    ResetChartState();
    InitKonstanty();
    ResetSettingsStore();
    // The array holds thirty codes, one per body slot, and every slot is made active in slot 2.
    const int codes[kBodySlots] = {1,   2,   3,   4,   5,   6,   7,   8,   9,   10,
                                   11,  12,  13,  14,  15,  16,  17,  18,  19,  20,
                                   101, 102, 103, 104, 201, 202, 203, 301, 302, 303};
    for (int i = 1; i <= kBodySlots; ++i) {
        BodySlots[i].Cislo = codes[i - 1];
        BodyActive[2][i] = true;
    }
    for (int r = 1; r <= kOrbRows; ++r)
        for (int c = 1; c <= kOrbColumns; ++c) OrbTable[r][c] = 6;
    // Only the first ten aspect kinds are shown.
    for (int n = 1; n <= kAspectKinds; ++n) AspectShown[2][n] = n <= 10;
    double l = 3.0;
    // Each call adds 37.3 degrees and wraps past 360: from 3 it gives 40.3, 77.6 and so on, until
    // 338.7 + 37.3 = 376 becomes 16. The thirty objects are thus spread around the wheel.
    auto next = [&l] { l += 37.3; if (l >= 360) l -= 360; return l; };
    for (int c = 1; c <= 10; ++c) Planets[2][c].delka = next();
    for (int c = 11; c <= 20; ++c) Points[2][c].delka = next();
    for (int n = 1; n <= 4; ++n) AsteroidPositions[2][n].delka = next();
    for (int n = 1; n <= 3; ++n) ArabicParts[2][n].delka = next();
    for (int n = 1; n <= 3; ++n) StarPositions[2][n].delka = next();
    HousesValid[2] = true;
    ShowHouses[2] = true;
    // The cusps are 7, 37, 67 and so on, up to 337.
    for (int k = 1; k <= 12; ++k) Houses[2][k].delka = 30.0 * (k - 1) + 7.0;
}

void BM_CalcChartAspects30(benchmark::State& state) {
    FullChart();
    for (auto _ : state) {
        CalcChartAspects(2);
        benchmark::DoNotOptimize(Aspects[2][1][2].Cislo);
    }
}
BENCHMARK(BM_CalcChartAspects30);

void BM_FindLongitudeTime(benchmark::State& state) {
    ResetChartState();
    InitKonstanty();
    ResetSettingsStore();
    const int code = static_cast<int>(state.range(0));
    const double jd = 2460100.5;
    // The target is the object's own longitude at jd - 1 + 10.5/24, which is 13.5 hours before jd,
    // so the searched longitude is one the object does reach.
    const double target = GetObjectLongitude(code, jd - 1.0 + 10.5 / 24.0);
    for (auto _ : state) benchmark::DoNotOptimize(FindLongitudeTime(code, jd, target));
}
// The search is timed for codes 2 and 5.
BENCHMARK(BM_FindLongitudeTime)->Arg(2)->Arg(5)->ArgNames({"code"});

}  // namespace

BENCHMARK_MAIN();
