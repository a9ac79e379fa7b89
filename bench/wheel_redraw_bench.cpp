// One full redraw of a bi-wheel: 30 objects in each chart, every aspect kind,
// into an 800 x 800 picture.
#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <map>
#include <string>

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

// The hover redraw of the main window: the hovered object changes between two
// glyphs, the rest of the picture kept from the last full redraw.
static void BM_BiwheelHoverRedraw(benchmark::State& state) {
    ResetSettingsStore();
    FillSampleState();
    FillSampleAspects(4);
    CurrentChartSlot = 4;
    HoverObject = 0;
    AppReady = true;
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

// The painted redraw split by its named steps: mean milliseconds per step.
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
    ResetSettingsStore();
    FillSampleState();
    FillSampleAspects(4);
    CurrentChartSlot = 4;
    HoverObject = static_cast<Byte>(state.range(0));
    AppReady = true;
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
