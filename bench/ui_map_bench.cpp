// One repaint of a 900 x 700 tile map whose tiles are all in memory, with
// marker 0 and the attribution.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <cmath>
#include <cstdlib>

#include "ui/map/MapView.h"
#include "ui/map/Projection.h"
#include "ui/map/TileStore.h"

static void BM_MapRepaintFromMemory(benchmark::State& state) {
    const QString source = QStringLiteral("https://tiles.invalid/{z}/{x}/{y}.png");
    MapView view;
    view.resize(900, 700);
    view.setZoom(10);
    view.panTo(50.08804, 14.42076);
    view.setMarker0(50.08804, 14.42076);
    view.setAttribution(QStringLiteral("© OpenStreetMap contributors"));
    // Every tile of the view (and around it) in memory, before the view asks.
    const QPoint mid = mapgeo::TileOf(50.08804, 14.42076, 10);
    for (int dy = -3; dy <= 3; ++dy)
        for (int dx = -4; dx <= 4; ++dx) {
            QImage tile(256, 256, QImage::Format_RGB32);
            tile.fill(QColor(120 + 10 * dx, 140 + 10 * dy, 150));
            TileStore::instance().put(TileKey{source, 10, mid.x() + dx, mid.y() + dy}, tile);
        }
    view.setTileUrlTemplate(source);
    QImage target(view.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        view.render(&target);
        benchmark::DoNotOptimize(target.constBits());
    }
    if (view.tilesDrawnLastPaint() < 12) state.SkipWithError("the tiles were not drawn");
}
BENCHMARK(BM_MapRepaintFromMemory)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("ORBELUN_LOOPBACK_ONLY", "1", 1);  // no service beyond this machine
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
