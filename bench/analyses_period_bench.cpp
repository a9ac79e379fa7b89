// The period searches as the windows run them, rows and cells included: a
// century of aspects over a period into the result grid, the century Moon
// ephemeris, and the export of a 40,000-row result table.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdlib>

#include "analyses/PeriodTables.h"
#include "core/AstroCalcul.h"
#include "core/Phrases.h"
#include "core/Settings.h"
#include "core/Vypocty.h"
#include "db/Connection.h"
#include "ui/grid/GridExport.h"

namespace {

// Both searches in this file use this one period, so the aspect and Moon benchmarks cover the same
// days; PeriodFirstStep and PeriodDayCount turn it into a start moment and a day count.
const PeriodChoice kCentury{1, 1930, 12, 2029};

// Natal chart of 1 May 1975 in slot 2 with `natal` objects; the transit
// objects all of them but the Moon (at most `transit`); the first `kinds`
// aspect kinds shown in slot 5; the seed's orbs and asteroids.
void Prepare(int natal, int transit, int kinds) {
    // The chart state, constants and settings store are reset before anything is loaded, so each
    // call starts from the same globals whichever benchmark ran before it in this process.
    ResetChartState();
    InitKonstanty();
    ResetSettingsStore();
    db::Connection personal, program;
    const std::string seed = ORBELUN_SEED_DIR;
    // If the seed file does not open or its orb table does not load, every orb cell is set to 6,
    // so the search still runs with uniform orbs; RefreshOrbSettings then applies whichever table
    // is in place.
    if (!personal.open(seed + "/personal.dbm", db::OpenMode::ReadOnly) || !LoadOrbTable(&personal))
        for (int r = 1; r <= kOrbRows; ++r)
            for (int c = 1; c <= kOrbColumns; ++c) OrbTable[r][c] = 6;
    RefreshOrbSettings();
    // Asteroid elements come from the seed's program.dbm only when that file opens.
    if (program.open(seed + "/program.dbm", db::OpenMode::ReadOnly)) LoadAsteroids(&program);
    // Codes above 100 go to CalcAsteroid as code minus 100, so 116 becomes asteroid 16.
    static const int kCodes[30] = {1,   2,   3,   4,   5,   6,   7,   8,   9,   10,  11,  12,  17,  18,  101,
                                   102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 112, 113, 114, 115, 116};
    const double jd = 2442534.0;
    CalcChartBodies(2, jd);
    CalcSevenYearPoint(2, jd);
    int transitCount = 0;
    for (int i = 1; i <= 30; ++i) {
        const int code = kCodes[i - 1];
        BodySlots[i].Cislo = code;
        BodySlots[i].Nazev = "Object " + std::to_string(code);
        if (code > 100) CalcAsteroid(code - 100, 2, jd);
        BodyActive[2][i] = i <= natal;
        // A slot is a transit object only if it is natal, its code is not 2 and the transit quota
        // is not yet used up. With natal 10 and transit 9, slot 2 is skipped and slots 1 and 3 to
        // 10 give nine objects; with 30 and 29, every slot but slot 2 is used.
        const bool t = i <= natal && code != 2 && transitCount < transit;
        BodyActive[5][i] = t;
        transitCount += t;
    }
    for (int k = 1; k <= kAspectKinds; ++k) {
        AspectShown[5][k] = k <= kinds;
        // Each kind gets a name, so the rows written into the grid have text.
        AspectList[k].Nazev = "aspect " + std::to_string(k);
    }
}

void BM_AspectsOverACenturyIntoTheGrid(benchmark::State& state) {
    // The three range values are the natal object count, the transit quota and the number of
    // aspect kinds, in that order.
    Prepare(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), static_cast<int>(state.range(2)));
    const double t0 = PeriodFirstStep(kCentury, 1.0);
    const int days = PeriodDayCount(kCentury);
    int rows = 0;
    for (auto _ : state) {
        // The grids are made inside the loop, so each iteration fills empty grids. The BeginUpdate
        // and EndUpdate calls close in the reverse order of opening.
        ui::StringGrid g1, g2;
        g1.BeginUpdate();
        g2.BeginUpdate();
        analyses::SetUpAspectTables(g1, g2);
        analyses::RunAspectsOverPeriod(g1, g2, t0, days, 1.0, {});
        g2.EndUpdate();
        g1.EndUpdate();
        // One is taken off the row count for the header row. Only the last iteration's count is
        // reported.
        rows = g1.RowCount() - 1;
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BM_AspectsOverACenturyIntoTheGrid)
    ->Args({10, 9, 5})
    ->Args({10, 9, 20})
    ->Args({30, 29, 5})
    ->Unit(benchmark::kMillisecond);

void BM_MoonEphemerisCenturyIntoTheGrid(benchmark::State& state) {
    // This is the same setup as the first argument set of the aspect benchmark.
    Prepare(10, 9, 5);
    const double t0 = PeriodFirstStep(kCentury, 1.0);
    const int days = PeriodDayCount(kCentury);
    for (auto _ : state) {
        ui::StringGrid g;
        g.BeginUpdate();
        analyses::EphemerisOfMoon(g, t0, days, 1.0, 0);
        g.EndUpdate();
        benchmark::DoNotOptimize(g.RowCount());
    }
    state.SetLabel(std::to_string(days) + " rows");
}
BENCHMARK(BM_MoonEphemerisCenturyIntoTheGrid)->Unit(benchmark::kMillisecond);

// A source-1 table of 40,000 rows.
void FillResultTable(ui::StringGrid& g, int rows) {
    g.BeginUpdate();
    g.SetColCount(5);
    g.SetRowCount(rows + 1);
    g.SetDefaultColumnWidth(140);
    g.SetColumnWidth(0, 200);
    g.SetColumnWidth(3, 0);
    g.SetColumnWidth(4, 0);
    g.SetCell(0, 0, "Aspekt");
    g.SetCell(1, 0, "Začátek");
    g.SetCell(2, 0, "Konec");
    for (int r = 1; r <= rows; ++r) {
        // The row number makes each aspect text distinct.
        g.SetCell(0, r, QStringLiteral("Jupiter kvadratura Slunce %1").arg(r));
        g.SetCell(1, r, QStringLiteral("12.3.1987"));
        g.SetCell(2, r, QStringLiteral("2.4.1987"));
        g.SetCell(3, r, QStringLiteral("2446867.95833333"));
        g.SetCell(4, r, QStringLiteral("2446887.95833333"));
    }
    g.EndUpdate();
}

void BM_ExportXlsx40000(benchmark::State& state) {
    ui::StringGrid g;
    FillResultTable(g, 40000);
    // The same file path is overwritten in each iteration, and the directory is removed when it
    // goes out of scope.
    QTemporaryDir dir;
    for (auto _ : state) benchmark::DoNotOptimize(ui::WriteGridXlsx(g, dir.filePath("t.xlsx")));
}
BENCHMARK(BM_ExportXlsx40000)->Unit(benchmark::kMillisecond);

void BM_ExportPdf40000(benchmark::State& state) {
    ui::StringGrid g;
    FillResultTable(g, 40000);
    QTemporaryDir dir;
    for (auto _ : state) benchmark::DoNotOptimize(ui::WriteGridPdf(g, dir.filePath("t.pdf"), {}));
}
// A single iteration is run for the PDF export.
BENCHMARK(BM_ExportPdf40000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    // An overwrite flag of 0 keeps a platform the caller already set, while the loopback flag
    // below is always forced.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("ORBELUN_LOOPBACK_ONLY", "1", 1);  // no service beyond this machine
    // The application object is created before the benchmarks run, so the Qt grids and exports
    // have one.
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
