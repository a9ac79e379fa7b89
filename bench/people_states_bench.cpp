// The states window's heavy steps on the shipped tables: the EU group save of
// one year (every state of the group, one transaction, the file write and the
// zone lookup built again) and the showing of a year's rule after a state change.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDate>
#include <QDir>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/DateCodec.h"
#include "core/Konstanty.h"
#include "core/Phrases.h"
#include "people/LC.h"
#include "people/lc/store.h"
#include "shell/AppState.h"
#include "shell/Databases.h"
#include "shell/Dotaz.h"
#include "shell/Zone.h"

#include "support/program_main.h"

namespace fs = std::filesystem;

namespace {

bool OpenShippedTables() {
    DataFolder = QDir::homePath().toStdString() + "/OB4/";
    std::string err;
    if (!fs::exists(DataFolder) && !CreateDataFolderFromSeeds(DataFolder, &err)) return false;
    bool restored = false;
    if (OpenDatabases(restored) != StartupOutcome::Ready) return false;
    CurrentYear = QDate::currentDate().year();
    LanguageIndex = 0;
    ApplyLanguage();
    DB.TableStat->setOrder({StateNameField});
    FollowMainWindowZoneTables();
    return true;
}

void BM_EuGroupSave(benchmark::State& state) {
    if (!OpenShippedTables()) {
        state.SkipWithError("cannot open the shipped tables");
        return;
    }
    const double moment = EncodeDate(2027, 7, 1) + 0.5;
    for (auto _ : state) {
        std::string err;
        if (!SaveEuGroupYear(*DB.TableStat, *DB.LC(), 2027, &err)) {
            state.SkipWithError(err.c_str());
            break;
        }
        // The lookup is built again from the tables for the next moment asked.
        benchmark::DoNotOptimize(ZoneOffsetAt(2, moment));
    }
}
BENCHMARK(BM_EuGroupSave)->Unit(benchmark::kMillisecond);

// A state change in the list: the other state's rule of the shown year.
void BM_ShowYearRulesAfterStateChange(benchmark::State& state) {
    if (!OpenShippedTables()) {
        state.SkipWithError("cannot open the shipped tables");
        return;
    }
    TFrmLC window;
    window.show();
    const int states[2] = {2, 208};  // one period, two periods
    int k = 0;
    for (auto _ : state) {
        DB.TableStat->locate("ID", db::Value(states[k ^= 1]));
        window.ShowYearRules();
    }
    window.close();
}
BENCHMARK(BM_ShowYearRulesAfterStateChange)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return benchsupport::RunInTemporaryHome(argc, argv); }
