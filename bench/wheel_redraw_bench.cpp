// Redraws of a bi-wheel: 30 objects in each chart, every aspect kind, into an
// 800 x 800 picture: drawn afresh, and as the main window's picture, whose
// layers are kept, after a hover, a transit step, a colour pick and a new
// glyph size.
#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <chrono>
#include <cstdlib>
#include <map>
#include <string>

#include "core/Settings.h"
#include "wheel/Kresli.h"
#include "wheel/tools/SampleCharts.h"

namespace {

// The bi-wheel of the samples, shown in slot 4.
void SampleBiwheel(Byte hover) {
    ResetSettingsStore();
    FillSampleState();
    FillSampleAspects(4);  // all twenty kinds
    CurrentChartSlot = 4;
    HoverObject = hover;
    AppReady = true;
}

}  // namespace

// Every layer drawn anew.
static void BM_BiwheelRedraw(benchmark::State& state) {
    SampleBiwheel(static_cast<Byte>(state.range(0)));
    QImage image;
    const WheelPicture picture{800, 800};
    for (auto _ : state) {
        DrawChartWheel(image, picture);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_BiwheelRedraw)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The hover redraw of the main window: the hovered object changes between two
// glyphs and nothing; only the hovered object's aspects are drawn anew.
static void BM_BiwheelHoverRedraw(benchmark::State& state) {
    SampleBiwheel(0);
    QImage image;
    SetWheelTarget(&image, WheelPicture{800, 800});
    DrawChartWheel();
    const Byte hovers[] = {1, static_cast<Byte>(kHoverOuter + 2), 0};
    int i = 0;
    for (auto _ : state) {
        HoverObject = hovers[i++ % 3];
        DrawChartWheelHover();
        benchmark::DoNotOptimize(image.constBits());
    }
    SetWheelTarget(nullptr, {});
}
BENCHMARK(BM_BiwheelHoverRedraw)->Unit(benchmark::kMillisecond);

// The main window's redraw with nothing changed (a switch that the picture
// does not show): every layer kept.
static void BM_BiwheelKeptRedraw(benchmark::State& state) {
    SampleBiwheel(0);
    QImage image;
    SetWheelTarget(&image, WheelPicture{800, 800});
    DrawChartWheel();
    for (auto _ : state) {
        DrawChartWheel();
        benchmark::DoNotOptimize(image.constBits());
    }
    SetWheelTarget(nullptr, {});
}
BENCHMARK(BM_BiwheelKeptRedraw)->Unit(benchmark::kMillisecond);

// One step of a transit animation: the outer chart moves by a quarter of a
// degree (its aspects computed outside the timing); the ring, the inner
// chart's pointers, houses and glyphs are kept.
static void BM_BiwheelTransitStep(benchmark::State& state) {
    SampleBiwheel(0);
    QImage image;
    SetWheelTarget(&image, WheelPicture{800, 800});
    DrawChartWheel();
    int step = 0;
    for (auto _ : state) {
        state.PauseTiming();
        FillSampleChart(kTransitSlot, 213.9 + 0.25 * (++step % 40), "Transit");
        ChartSlots[kTransitSlot].ID = -3;
        FillSampleAspects(kTransitSlot);
        state.ResumeTiming();
        DrawChartWheel();
        benchmark::DoNotOptimize(image.constBits());
    }
    SetWheelTarget(nullptr, {});
}
BENCHMARK(BM_BiwheelTransitStep)->Unit(benchmark::kMillisecond);

// The main window's redraw after a new chart in both slots: every layer is
// drawn anew and kept (the charts are filled outside the timing).
static void BM_BiwheelNewChart(benchmark::State& state) {
    SampleBiwheel(0);
    QImage image;
    SetWheelTarget(&image, WheelPicture{800, 800});
    DrawChartWheel();
    int i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const bool second = ++i % 2;
        FillSampleChart(kNatalSlot, second ? 131.2 : 84.7, second ? "Petr Dvořák" : "Jana Nováková");
        FillSampleChart(kTransitSlot, second ? 20.4 : 213.9, "Transit");
        ChartSlots[kTransitSlot].ID = -3;
        FillSampleAspects(kTransitSlot);
        state.ResumeTiming();
        DrawChartWheel();
        benchmark::DoNotOptimize(image.constBits());
    }
    SetWheelTarget(nullptr, {});
}
BENCHMARK(BM_BiwheelNewChart)->Unit(benchmark::kMillisecond);

// A colour pick of the colour window, written to the settings and redrawn:
// 0 the fire signs' cells (the ring), 1 the squares' lines (every aspect),
// 2 the Sun's glyph (both charts' glyphs).
static void BM_BiwheelColourPick(benchmark::State& state) {
    SampleBiwheel(0);
    QImage image;
    SetWheelTarget(&image, WheelPicture{800, 800});
    DrawChartWheel();
    const char* const keys[] = {"ColorP0_1", "ColorC1_2", "ColorC2_0"};
    const char* const key = keys[state.range(0)];
    int i = 0;
    for (auto _ : state) {
        WriteSetting(key, ++i % 2 ? "#FF2E8B57" : "#FFB22222");
        DrawChartWheel();
        benchmark::DoNotOptimize(image.constBits());
    }
    SetWheelTarget(nullptr, {});
}
BENCHMARK(BM_BiwheelColourPick)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// The first chart of the main window as at start: a new target picture of
// 1136 x 920 (the wheel panel on a 1600 x 1000 screen) and its first draw,
// every layer drawn and kept. Large blocks come straight from the system
// here, so each picture starts in fresh memory as it does at start.
static void BM_FirstDraw(benchmark::State& state) {
    SampleBiwheel(0);
    CurrentChartSlot = static_cast<Byte>(state.range(0));
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    for (auto _ : state) {
        QImage image;
        SetWheelTarget(&image, WheelPicture{1136, 920});
        DrawChartWheel();
        benchmark::DoNotOptimize(image.constBits());
        state.PauseTiming();
        SetWheelTarget(nullptr, {});
        image = QImage();
        state.ResumeTiming();
    }
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
}
BENCHMARK(BM_FirstDraw)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond);

// A new glyph size (the zoom of the drawing panel): in a bi-wheel the ring's
// radius follows the glyphs, so every layer is drawn anew.
static void BM_BiwheelGlyphSize(benchmark::State& state) {
    SampleBiwheel(0);
    QImage image;
    SetWheelTarget(&image, WheelPicture{800, 800});
    DrawChartWheel();
    int i = 0;
    for (auto _ : state) {
        WriteSetting("ZoomObjektu", ++i % 2 ? "11" : "10");
        DrawChartWheel();
        benchmark::DoNotOptimize(image.constBits());
    }
    SetWheelTarget(nullptr, {});
}
BENCHMARK(BM_BiwheelGlyphSize)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("ORBELUN_LOOPBACK_ONLY", "1", 1);  // no service beyond this machine
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}

// The same redraw into the recorder: the cost outside rasterisation.
static void BM_BiwheelRecorded(benchmark::State& state) {
    SampleBiwheel(0);
    size_t lines = 0;
    for (auto _ : state) {
        RecordingCanvas canvas;
        DrawChartWheel(canvas, WheelPicture{800, 800});
        lines = 0;
        for (const auto& op : canvas.ops) lines += op.kind == WheelOp::Line;
    }
    state.counters["lines"] = static_cast<double>(lines);
}
BENCHMARK(BM_BiwheelRecorded)->Unit(benchmark::kMillisecond);

// The redraw painted straight onto one canvas, call by call, split by its
// named steps: mean milliseconds per step.
namespace {
class PhaseCanvas : public QPainterCanvas {
public:
    using QPainterCanvas::QPainterCanvas;
    void mark(const char* name) override {
        stamp();
        current_ = name;
    }
    void endScene() override {
        QPainterCanvas::endScene();
        stamp();
        current_.clear();
    }
    std::map<std::string, double> ms;

private:
    void stamp() {
        const auto now = std::chrono::steady_clock::now();
        if (!current_.empty())
            ms[current_] += std::chrono::duration<double, std::milli>(now - last_).count();
        last_ = now;
    }
    std::string current_;
    std::chrono::steady_clock::time_point last_ = std::chrono::steady_clock::now();
};
}  // namespace

static void BM_BiwheelPhases(benchmark::State& state) {
    SampleBiwheel(static_cast<Byte>(state.range(0)));
    QImage image;
    std::map<std::string, double> total;
    for (auto _ : state) {
        PhaseCanvas canvas(image);
        DrawChartWheel(canvas, WheelPicture{800, 800});
        for (const auto& [k, v] : canvas.ms) total[k] += v;
    }
    for (const auto& [k, v] : total)
        state.counters[k] = v / static_cast<double>(state.iterations());
}
BENCHMARK(BM_BiwheelPhases)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
