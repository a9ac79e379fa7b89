// The object choice window's save with 30 objects chosen, up to the recomputed
// and redrawn chart of the main window: once the save alone with the main
// window's follow-up (counts, masks, one chart computed and drawn), once the
// whole command from the click to the drawn chart (the window shown and filled,
// the save, the follow-up). Each iteration swaps one chosen asteroid for a fixed
// star, so every save really moves objects between body slots.
// Runs in a home folder of its own.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>

#include "core/Konstanty.h"
#include "core/astrocalcul/chart.h"
#include "shell/Databases.h"
#include "shell/Dotaz.h"
#include "shell/Hlavni.h"
#include "shell/Pipeline.h"
#include "settings/Vyber.h"
#include "app/Windows.h"
#include "ui/Animation.h"
#include "wheel/Kresli.h"

#include "support/program_main.h"

namespace {

TForm1* g_form = nullptr;

bool Start() {
    if (g_form) return true;
    if (!benchsupport::StartMainWindowOnce(g_form)) return false;
    CreateObjectChoiceWindow(g_form);
    RegisterProgramWindows();
    return FrmVyber != nullptr;
}

// 30 objects: the twenty planets and points, nine asteroids, and either a
// tenth asteroid or a fixed star.
void ChooseThirty(TFrmVyber& w, int round) {
    w.ObjectChoiceList.clear();
    for (int c = 1; c <= 20; ++c) w.ObjectChoiceList << QString::number(c);
    for (int c = 101; c <= 109; ++c) w.ObjectChoiceList << QString::number(c);
    w.ObjectChoiceList << (round % 2 ? QStringLiteral("301") : QStringLiteral("110"));
}

void BM_ObjectChoiceSaveToRecomputedChart(benchmark::State& state) {
    if (!Start()) {
        state.SkipWithError("cannot start the main window");
        return;
    }
    TFrmVyber& w = *FrmVyber;
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        w.show();
        ChooseThirty(w, ++round);
        state.ResumeTiming();
        w.Button1Click();
        // The main window's follow-up of an accepted choice.
        CountBodies();
        BuildBodyMasks();
        ComputeChart(CurrentChartSlot);
    }
    if (BodySlots[30].Cislo == 0 || w.isVisible()) state.SkipWithError("the choice was not saved");
    state.counters["objects"] = ChosenObjectCounts.celkem;
}
BENCHMARK(BM_ObjectChoiceSaveToRecomputedChart)->Unit(benchmark::kMillisecond);

void BM_ObjectChoiceCommandToRecomputedChart(benchmark::State& state) {
    if (!Start()) {
        state.SkipWithError("cannot start the main window");
        return;
    }
    int round = 0;
    TFrmVyber::ModalSeam = [&](TFrmVyber& w) {
        ChooseThirty(w, ++round);
        w.Button1Click();
    };
    for (auto _ : state) g_form->CornerButton7Click();
    TFrmVyber::ModalSeam = nullptr;
    if (BodySlots[30].Cislo == 0) state.SkipWithError("the choice was not saved");
    state.counters["objects"] = ChosenObjectCounts.celkem;
}
BENCHMARK(BM_ObjectChoiceCommandToRecomputedChart)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return benchsupport::RunInTemporaryHome(argc, argv, [] {
        delete g_form;
        g_form = nullptr;
    });
}
