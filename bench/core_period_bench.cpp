// Period searches of the core: a century of aspects over a period with the
// seed's orbs and the five major aspects, and a century of the Moon's daily
// ephemeris with its sign entries and main phases.
#include <benchmark/benchmark.h>

#include "core/AstroCalcul.h"
#include "core/Settings.h"
#include "core/Vypocty.h"
#include "db/Connection.h"

namespace {

// Natal Sun..Pluto of 1 May 1975 in slot 2; the transit Sun and Mercury..Pluto
// in slot 5; the given aspect kinds shown for slot 5.
void Prepare(int aspectKinds) {
    ResetChartState();
    InitKonstanty();
    ResetSettingsStore();
    db::Connection personal;
    if (!personal.open(std::string(ORBELUN_SEED_DIR) + "/personal.dbm", db::OpenMode::ReadOnly) ||
        !LoadOrbTable(&personal)) {
        for (int r = 1; r <= kOrbRows; ++r)
            for (int c = 1; c <= kOrbColumns; ++c) OrbTable[r][c] = 6;
    }
    RefreshOrbSettings();
    for (int i = 1; i <= 10; ++i) {
        BodySlots[i].Cislo = i;
        BodyActive[2][i] = true;
        BodyActive[5][i] = i != 2;
    }
    for (int n = 1; n <= kAspectKinds; ++n) AspectShown[5][n] = n <= aspectKinds;
    CalcChartBodies(2, 2442534.0);
}

const PeriodChoice kCentury{1, 1930, 12, 2029};

void BM_AspectsOverACentury(benchmark::State& state) {
    Prepare(static_cast<int>(state.range(0)));
    const double t0 = PeriodFirstStep(kCentury, 1.0);
    const int days = PeriodDayCount(kCentury);
    size_t rows = 0;
    for (auto _ : state) {
        std::vector<PeriodAspectRow> found;
        SearchAspectsOverPeriod(t0, days, found);
        rows = found.size();
        benchmark::DoNotOptimize(found.data());
    }
    state.counters["rows"] = static_cast<double>(rows);
    state.SetLabel(std::to_string(days) + " days, 9 x 10 objects");
}
BENCHMARK(BM_AspectsOverACentury)->Arg(5)->Arg(20)->Unit(benchmark::kMillisecond);

void BM_MoonEphemerisCentury(benchmark::State& state) {
    Prepare(5);
    const double t0 = PeriodFirstStep(kCentury, 1.0);
    const int days = PeriodDayCount(kCentury);
    auto zone = [](double) { return 1.0; };
    for (auto _ : state) {
        std::vector<EphemerisRow> rows;
        BuildEphemeris(2, t0, days, 1.0, zone, rows);
        benchmark::DoNotOptimize(rows.data());
    }
    state.SetLabel(std::to_string(days) + " rows");
}
BENCHMARK(BM_MoonEphemerisCentury)->Unit(benchmark::kMillisecond);

void BM_MoonSquareMoonCentury(benchmark::State& state) {
    Prepare(5);
    const double t0 = PeriodFirstStep(kCentury, 1.0);
    const int days = PeriodDayCount(kCentury);
    const double p = Planets[2][2].delka;
    for (auto _ : state) {
        std::vector<double> found;
        SearchLongitudeCrossings(2, To360(p + 90), To360(p - 90), t0, days, found);
        benchmark::DoNotOptimize(found.data());
    }
}
BENCHMARK(BM_MoonSquareMoonCentury)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
