// The places window on the shipped tables: opening to its first paint, and one
// keystroke of the place search. Runs in a home folder of its own.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDate>
#include <QLineEdit>
#include <QTemporaryDir>
#include <cstdlib>
#include <string>

#include "core/Konstanty.h"
#include "core/Phrases.h"
#include "db/Dataset.h"
#include "people/Mista.h"
#include "shell/AppState.h"
#include "shell/Databases.h"
#include "shell/Zone.h"
#include "wheel/Kresli.h"

namespace {

// This points at the temporary directory owned by main, which lives until main returns.
QTemporaryDir* g_home = nullptr;

bool OpenShippedTables() {
    // The flag is set only after success, so a failed open is tried again by the next benchmark.
    static bool opened = false;
    if (opened) return true;
    DataFolder = g_home->path().toStdString() + "/OB4/";
    std::string err;
    if (!CreateDataFolderFromSeeds(DataFolder, &err)) return false;
    bool restored = false;
    if (OpenDatabases(restored) != StartupOutcome::Ready) return false;
    // Unlike the persons benchmark, the year comes from the clock.
    CurrentYear = QDate::currentDate().year();
    LanguageIndex = 0;
    ApplyLanguage();
    FollowMainWindowZoneTables();
    AppReady = true;
    opened = true;
    return true;
}

void BM_OpenToFirstPaint(benchmark::State& state) {
    if (!OpenShippedTables()) {
        state.SkipWithError("cannot open the shipped tables");
        return;
    }
    // The table's row count is reported with the timing.
    state.counters["places"] = DB.TableMista->totalCount();
    for (auto _ : state) {
        // The place is set again before each window, so every opening starts on place 479.
        PersonWindowState.PlaceId = 479;
        TFrmMista w;
        w.show();
        // Rendering into an image forces a full paint without a visible screen.
        QImage img(w.size(), QImage::Format_ARGB32_Premultiplied);
        w.render(&img);
        benchmark::DoNotOptimize(img.constBits());
        // Closing is left out of the timing.
        state.PauseTiming();
        w.close();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenToFirstPaint)->Unit(benchmark::kMillisecond);

void BM_SearchKeystroke(benchmark::State& state) {
    if (!OpenShippedTables()) {
        state.SkipWithError("cannot open the shipped tables");
        return;
    }
    TFrmMista w;
    w.show();
    // The texts grow letter by letter in three runs and are cycled by std::size.
    const QString texts[] = {"o", "os", "ost", "ostr", "v", "vr", "z", "zl"};
    size_t i = 0;
    for (auto _ : state) {
        w.SearchEdit1->setText(texts[i++ % std::size(texts)]);
        w.SearchEdit1ChangeTracking();
    }
    w.close();
}
BENCHMARK(BM_SearchKeystroke)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("ORBELUN_LOOPBACK_ONLY", "1", 1);  // no service beyond this machine
    // HOME is pointed at the temporary directory before the application starts, so all data lands
    // there; the directory is removed when main returns.
    QTemporaryDir home;
    g_home = &home;
    setenv("HOME", home.path().toUtf8().constData(), 1);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    // The databases are closed while the application and the directory still exist.
    DB.CloseAll();
    return 0;
}
