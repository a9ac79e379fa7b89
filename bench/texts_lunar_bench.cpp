// One month of the lunar calendar at Praha: the Moon's days computed, then
// the Moon's column and the activities' column of every day built from the
// shipped activities. Stepping the months should feel instant (under 50 ms).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "core/Phrases.h"
#include "core/Settings.h"
#include "shell/Databases.h"
#include "shell/Zone.h"
#include "texts/lunar/cells.h"
#include "texts/lunar/month.h"

namespace {

void Prepare() {
    static bool done = false;
    if (done) return;
    done = true;
    const std::string seed = ORBELUN_SEED_DIR;
    ResetSettingsStore();
    DB.program.open(seed + "/program.dbm", db::OpenMode::ReadOnly);
    LoadPhrases(&DB.program);
    LanguageIndex = 0;
    ApplyLanguage();
    DB.personal.open(seed + "/personal.dbm", db::OpenMode::ReadOnly);
    LoadZoneTables(DB.personal);
    ChartSlots[kNowSlot].stat = 2;  // Czechia
    DB.lunar.open(seed + "/lunar.dbm", db::OpenMode::ReadOnly);
    DB.TableLuna = std::make_unique<db::Dataset>(DB.lunar, "Luna");
    DB.TableLuna->open();
}

void BM_LunarMonthComputation(benchmark::State& state) {
    Prepare();
    int month = 0;
    for (auto _ : state) {
        CalcLunarMonth(month % 12 + 1, 2025, 3);
        ++month;
        benchmark::DoNotOptimize(LunarDays[10].Sign);
    }
}
BENCHMARK(BM_LunarMonthComputation)->Unit(benchmark::kMillisecond);

// What a step of the month buttons computes: the month and both columns.
void BM_LunarMonthWithColumns(benchmark::State& state) {
    Prepare();
    const UnsuitableRules rules = ReadUnsuitableRules();
    int month = 0;
    for (auto _ : state) {
        const int m = month % 12 + 1;
        CalcLunarMonth(m, 2025, 3);
        size_t text = 0;
        for (int d = 1; d <= LunarMonthLength(m, 2025); ++d) {
            const LunarDay& day = LunarDays[LunarMargin + d];
            text += LunarMoonCell(day).size();
            text += LunarActivitiesCell(*DB.TableLuna, m, day, LunaTextField, rules).size();
        }
        ++month;
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_LunarMonthWithColumns)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
