// The tile map of a 900 x 700 view at zoom 10 over Praha, with marker 0 and the
// attribution, its tiles served as PNG files by a server on 127.0.0.1:
//  - loading: from the template set to every tile of the view in memory (the
//    requests, their answers and the decoding; a new template each time, so no
//    tile comes from memory or the disk cache);
//  - repaint: one paint of the view whose tiles are all in memory.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QHash>
#include <QImage>
#include <QTemporaryDir>
#include <cstdlib>
#include <memory>

#include "support/loopback_server.h"
#include "ui/map/MapView.h"
#include "ui/map/TileStore.h"

namespace {

// The server of the tiles and the map view, made once for every run.
struct MapSetup {
    QTemporaryDir cache;  // the disk cache of this run, gone with it
    LoopbackServer server;
    QHash<QString, QByteArray> pngs;  // encoded once per tile path
    MapView view;
    int round = 0;

    bool start() {
        if (!cache.isValid() || !server.listen()) return false;
        TileStore::instance().setCacheDirectory(cache.path());
        server.handler = [this](const LoopbackServer::Request& r) {
            const QString path = r.path();
            QByteArray& png = pngs[path];
            if (png.isEmpty()) {
                // A tile with a pattern, so that it encodes and decodes like a real one.
                QImage tile(256, 256, QImage::Format_RGB32);
                const uint seed = qHash(path);
                for (int y = 0; y < 256; ++y)
                    for (int x = 0; x < 256; ++x)
                        tile.setPixel(x, y, qRgb((x * 3 + seed) & 0xFF, (y * 5 + (seed >> 8)) & 0xFF, ((x ^ y) + (seed >> 16)) & 0xFF));
                QBuffer buffer(&png);
                buffer.open(QIODevice::WriteOnly);
                tile.save(&buffer, "PNG");
            }
            return LoopbackServer::Response{LoopbackServer::Mode::Answer, 200, "image/png", png};
        };
        view.resize(900, 700);
        view.setZoom(10);
        view.panTo(50.08804, 14.42076);
        view.setMarker0(50.08804, 14.42076);
        view.setAttribution(QStringLiteral("© OpenStreetMap contributors"));
        view.show();  // a hidden view asks for no tiles
        QApplication::processEvents();
        return true;
    }

    // Sets a template no request has used yet and waits for every tile of the view;
    // false when they did not come within 10 s.
    bool loadFreshTiles() {
        view.setTileUrlTemplate(server.base() + QStringLiteral("/{z}/{x}/{y}.png?round=%1").arg(++round));
        const TileStore& store = TileStore::instance();
        QElapsedTimer waited;
        waited.start();
        while (store.running() > 0 || store.waiting() > 0) {
            if (waited.elapsed() > 10000) return false;
            QApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
        }
        return true;
    }
};

std::unique_ptr<MapSetup> setup;

bool ReadySetup(benchmark::State& state) {
    if (!setup) {
        setup = std::make_unique<MapSetup>();
        if (!setup->start()) {
            state.SkipWithError("no server on 127.0.0.1");
            return false;
        }
    }
    return true;
}

void BM_MapTilesFromLoopback(benchmark::State& state) {
    if (!ReadySetup(state)) return;
    QImage target(setup->view.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        if (!setup->loadFreshTiles()) {
            state.SkipWithError("the tiles did not come");
            return;
        }
        setup->view.render(&target);
    }
    state.counters["tiles"] = setup->view.tilesDrawnLastPaint();
    if (setup->view.tilesDrawnLastPaint() < 12) state.SkipWithError("the tiles were not drawn");
}
BENCHMARK(BM_MapTilesFromLoopback)->Unit(benchmark::kMillisecond);

void BM_MapRepaintFromMemory(benchmark::State& state) {
    if (!ReadySetup(state)) return;
    if (!setup->loadFreshTiles()) {
        state.SkipWithError("the tiles did not come");
        return;
    }
    QImage target(setup->view.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        setup->view.render(&target);
        benchmark::DoNotOptimize(target.constBits());
    }
    state.counters["tiles"] = setup->view.tilesDrawnLastPaint();
    if (setup->view.tilesDrawnLastPaint() < 12) state.SkipWithError("the tiles were not drawn");
}
BENCHMARK(BM_MapRepaintFromMemory)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("ORBELUN_LOOPBACK_ONLY", "1", 1);  // no service beyond this machine: the tiles come from 127.0.0.1
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    setup.reset();
    return 0;
}
