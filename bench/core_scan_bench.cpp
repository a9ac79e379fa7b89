// The core of a period search: ten years day by day, nine transit bodies at
// noon in slot 5 tested against ten natal bodies with the major aspects.
#include <benchmark/benchmark.h>

#include "core/AstroCalcul.h"
#include "core/Settings.h"
#include "core/Vypocty.h"

namespace {

constexpr int kTransitBodies = 9;  // Sun..Neptune

void Prepare(double natalJd) {
    ResetChartState();
    InitKonstanty();
    ResetSettingsStore();
    for (int i = 1; i <= 10; ++i) {
        BodySlots[i].Cislo = i;
        BodyActive[2][i] = true;
        BodyActive[5][i] = i <= kTransitBodies;
    }
    for (int r = 1; r <= kOrbRows; ++r)
        for (int c = 1; c <= kOrbColumns; ++c) OrbTable[r][c] = 6;
    RefreshOrbSettings();
    for (int n = 1; n <= kAspectKinds; ++n) AspectShown[5][n] = n <= 5;
    // The natal chart in slot 2.
    CalcChartBodies(2, natalJd);
}

// The transit bodies of one day at noon, with aberration.
void ScanBodies(double jd) { CalcChartBodies(5, jd, kTransitBodies); }

// One day of the scan: the transit bodies at noon, then the aspect matrix.
int ScanDay(double jd) {
    ScanBodies(jd);
    CalcCrossAspects(5);
    int found = 0;
    for (int q = 1; q <= 10; ++q)
        for (int r = 1; r <= kTransitBodies; ++r) found += Aspects[5][q][r].Cislo != 0;
    return found;
}

void BM_TenYearScan(benchmark::State& state) {
    Prepare(2447893.0);  // 1990-01-01 noon
    const double first = 2460311.0;  // 2024-01-01 noon
    const int days = 3653;
    for (auto _ : state) {
        long total = 0;
        for (int d = 0; d < days; ++d) total += ScanDay(first + d);
        benchmark::DoNotOptimize(total);
    }
    state.SetLabel("3653 days");
}
BENCHMARK(BM_TenYearScan)->Unit(benchmark::kMillisecond);

// The body routines of the same scan alone, without the aspect matrix: the
// difference to BM_TenYearScan is the aspect work.
void BM_TenYearScanBodiesOnly(benchmark::State& state) {
    Prepare(2447893.0);
    const double first = 2460311.0;
    const int days = 3653;
    for (auto _ : state) {
        for (int d = 0; d < days; ++d) ScanBodies(first + d);
        benchmark::DoNotOptimize(Planets[5][9].delka);
    }
    state.SetLabel("3653 days");
}
BENCHMARK(BM_TenYearScanBodiesOnly)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
