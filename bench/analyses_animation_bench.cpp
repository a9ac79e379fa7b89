// One tick of the animation as the window's timer runs it on a started main
// window, maximized on a screen of 1600 x 1000 as in the program: the step, the
// zone of the new moment, and the shown
// natal chart of thirty objects (planets, points, asteroids, Arabic parts and
// fixed stars) with houses and all twenty aspect kinds computed and drawn.
// The timer fires every 10 ms, so a tick must stay well below that.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QRadioButton>
#include <QSlider>

#include "analyses/Animace.h"
#include "analyses/animace/rules.h"
#include "core/Konstanty.h"
#include "core/astrocalcul/aspect_kinds.h"
#include "core/astrocalcul/chart.h"
#include "shell/Hlavni.h"
#include "shell/Pipeline.h"
#include "shell/Slots.h"
#include "support/program_main.h"
#include "wheel/Kresli.h"

namespace {

TForm1* g_form = nullptr;

// Ten planets, six points, five asteroids, five parts and four stars.
const int kCodes[kBodySlots] = {1,   2,   3,   4,   5,   6,   7,   8,   9,   10,  11,  12,  13,  15,  17,
                                18,  101, 102, 103, 104, 105, 201, 202, 203, 204, 205, 301, 302, 303, 304};

// The natal chart of the here-and-now place on 10 May 2024 with the thirty
// objects shown and every aspect kind on.
void PrepareNatalChart() {
    for (int n = 1; n <= kBodySlots; ++n) {
        BodySlots[n].Cislo = kCodes[n - 1];
        ObjectShown[kNatalSlot][n] = true;
    }
    for (int k = 1; k <= kAspectKinds; ++k) AspectShown[kNatalSlot][k] = true;
    FillBodySlotNames();
    CountBodies();
    CopyChartSlot(kNowSlot, kNatalSlot);
    Clovek& c = ChartSlots[kNatalSlot];
    c.ID = -1;
    c.Jmeno = "Animation";
    c.CasNeznamy = false;
    c.Dum = 1;
    c.JD = 2460441.0;  // 10 May 2024 12:00 UT
    CurrentChartSlot = kNatalSlot;
    ShowCurrentSlot();
}

void BM_AnimationTick(benchmark::State& state) {
    if (!benchsupport::StartMainWindowOnce(g_form)) {
        state.SkipWithError("cannot start the main window");
        return;
    }
    PrepareNatalChart();
    int bodies = 0, aspects = 0;
    for (int n = 1; n <= kBodySlots; ++n) bodies += BodyActive[kNatalSlot][n];
    if (bodies != kBodySlots || !HousesValid[kNatalSlot]) {
        state.SkipWithError("the natal chart does not hold its thirty objects and houses");
        return;
    }
    TFrmAnimace w(g_form);
    w.RadioItems[animace::kMinutes]->setChecked(true);
    w.TrackKrok->setValue(1);
    // Forwards and backwards in turn, so the chart stays within the asteroids' years.
    int i = 0;
    for (auto _ : state) {
        w.AnimationBackward = (i++ / 500) % 2 == 1;
        w.Timer1Timer();
    }
    for (int a = 1; a <= kBodySlots; ++a)
        for (int b = 1; b <= kBodySlots; ++b) aspects += Aspects[kNatalSlot][a][b].Cislo != 0;
    state.counters["objects"] = bodies;
    state.counters["aspect_cells"] = aspects;
    // The wheel's size, printed with the figure: the tick draws a wheel of this size.
    state.counters["wheel_width"] = g_form->Image1->width();
    state.counters["wheel_height"] = g_form->Image1->height();
}
BENCHMARK(BM_AnimationTick)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    return benchsupport::RunInTemporaryHome(argc, argv, [] {
        delete g_form;
        g_form = nullptr;
    });
}
