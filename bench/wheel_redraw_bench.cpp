// One full redraw of a bi-wheel: 30 objects in each chart, every aspect kind,
// into an 800 x 800 picture.
#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <cstdlib>

#include "core/Settings.h"
#include "wheel/Kresli.h"
#include "wheel/tools/SampleCharts.h"

static void BM_BiwheelRedraw(benchmark::State& state) {
    ResetSettingsStore();
    FillSampleState();
    FillSampleAspects(4);  // all twenty kinds
    CurrentChartSlot = 4;
    HoverObject = static_cast<Byte>(state.range(0));
    AppReady = true;
    QImage image;
    const WheelPicture picture{800, 800};
    for (auto _ : state) {
        DrawChartWheel(image, picture);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_BiwheelRedraw)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}

// The same redraw into the recorder: the cost outside rasterisation.
static void BM_BiwheelRecorded(benchmark::State& state) {
    ResetSettingsStore();
    FillSampleState();
    FillSampleAspects(4);
    CurrentChartSlot = 4;
    HoverObject = 0;
    AppReady = true;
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
