// A colour pick in the colour window to the redrawn wheel of a started main
// window (1600 x 1000): the setting written through to the file, then the full
// redraw. Once with the chart of the present moment, once with a bi-wheel of
// thirty objects in each chart and every aspect kind; the file write alone; and
// a shipped scheme applied.
// Runs in a home folder of its own.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <optional>

#include "core/Konstanty.h"
#include "core/Settings.h"
#include "settings/Color.h"
#include "shell/Hlavni.h"
#include "settings/color/picker.h"
#include "settings/color/schemes.h"
#include "ui/Animation.h"
#include "wheel/Kresli.h"
#include "wheel/tools/SampleCharts.h"

#include "support/program_main.h"

namespace {

TForm1* g_form = nullptr;

bool Start() { return benchsupport::StartMainWindowOnce(g_form); }

// Picks two colours in turn for the house lines (group 0, item 5).
void BM_ColourPickToRedrawnWheel(benchmark::State& state) {
    if (!Start()) {
        state.SkipWithError("cannot start the main window");
        return;
    }
    if (state.range(0) == 1) {
        FillSampleState();
        FillSampleAspects(4);
        CurrentChartSlot = 4;
    }
    auto* w = new TFrmColor(g_form);
    w->show();
    w->RadioTypItem[0]->click();
    w->ListBox1->setCurrentRow(5);
    const QColor colours[] = {QColor(0x12, 0x34, 0x56), QColor(0xFF, 0, 0)};
    int i = 0;
    color::ColorPicker::ChooseSeam = [&](const QColor&) { return std::optional<QColor>(colours[i % 2]); };
    for (auto _ : state) {
        w->ColorCary->click();
        ++i;
    }
    color::ColorPicker::ChooseSeam = nullptr;
    if (ReadSetting("ColorC0_5", "") != (i % 2 ? "#FF123456" : "Red")) state.SkipWithError("the pick was not written");
    state.counters["wheel_radius"] = double(WheelRadius);
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
BENCHMARK(BM_ColourPickToRedrawnWheel)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The part of a pick that is the setting written through to "personal.dbm".
void BM_ColourSettingWrittenThrough(benchmark::State& state) {
    if (!Start()) {
        state.SkipWithError("cannot start the main window");
        return;
    }
    int i = 0;
    for (auto _ : state) WriteSetting("ColorC0_5", i++ % 2 ? "Red" : "#FF123456");
    if (SettingsWriteFailed()) state.SkipWithError("the setting was not written");
}
BENCHMARK(BM_ColourSettingWrittenThrough)->Unit(benchmark::kMillisecond);

// Applying a shipped scheme (about a hundred colour keys) to the redrawn wheel,
// the two shipped schemes in turn.
void BM_ApplyShippedScheme(benchmark::State& state) {
    if (!Start()) {
        state.SkipWithError("cannot start the main window");
        return;
    }
    auto* w = new TFrmColor(g_form);
    w->show();
    if (!w->SchemesOpen() || w->Schemes()->schemes().totalCount() < 2) {
        state.SkipWithError("no shipped schemes");
        return;
    }
    int i = 0;
    for (auto _ : state) {
        w->Schemes()->schemes().moveTo(i++ % 2);
        w->Button3->click();
    }
    state.counters["keys"] = double(w->Schemes()->rowsOf(w->Schemes()->schemes().asInt("ID"), nullptr).size());
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
BENCHMARK(BM_ApplyShippedScheme)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return benchsupport::RunInTemporaryHome(argc, argv, [] {
        delete g_form;
        g_form = nullptr;
    });
}
