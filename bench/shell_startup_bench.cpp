// Time from the showing of the main window to its first drawn chart.
//
// The data folder is created once in a temporary home; every iteration builds
// a fresh main window over it (creation half, not timed) and times its showing,
// which lays the window out and runs FormShow: the shared state is loaded and
// the here-and-now chart computed and drawn.
// A second benchmark times only the here-and-now chart and its redraw.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <memory>
#include <string>

#include "core/Konstanty.h"
#include "core/Settings.h"
#include "shell/AppState.h"
#include "shell/Databases.h"
#include "shell/Dotaz.h"
#include "shell/Hlavni.h"
#include "shell/Slots.h"
#include "wheel/Kresli.h"

#include "support/program_main.h"

namespace {

std::unique_ptr<TForm1> NewForm() {
    DB.CloseAll();
    ResetSettingsStore();
    AppReady = false;
    auto form = std::make_unique<TForm1>();
    form->resize(1200, 800);
    return form;
}

void BM_FormShowToFirstChart(benchmark::State& state) {
    int draws = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto form = NewForm();
        if (!form->Created()) {
            state.SkipWithError("start-up failed");
            break;
        }
        WheelRadius = 0;
        state.ResumeTiming();
        // Showing the window lays it out and runs FormShow, which draws the first chart.
        form->show();
        state.PauseTiming();
        if (WheelRadius > 0) ++draws;
        state.counters["radius"] = WheelRadius;
        form.reset();
        state.ResumeTiming();
    }
    state.counters["drawn"] = draws;
}
BENCHMARK(BM_FormShowToFirstChart)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_HereAndNowChart(benchmark::State& state) {
    auto form = NewForm();
    if (!form->Created()) {
        state.SkipWithError("start-up failed");
        return;
    }
    form->show();
    for (auto _ : state) {
        WheelRadius = 0;
        SetSlotToNow(true);
        benchmark::DoNotOptimize(form->Image1->image.constBits());
    }
    state.counters["radius"] = WheelRadius;
}
BENCHMARK(BM_HereAndNowChart)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return benchsupport::RunInTemporaryHome(argc, argv); }
