// The tile map: the projection, the accepted tile addresses, the mouse
// (click, double click, drags, wheel) and the tiles of a server the test
// starts on 127.0.0.1.
#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>

#include "support/loopback_server.h"
#include "ui/map/MapView.h"
#include "ui/map/Projection.h"
#include "ui/map/ServiceUrl.h"
#include "ui/map/TileStore.h"

namespace {

const QColor kBackground(228, 233, 236);

TEST(MapViewProjection, TilesOfPositions) {
    struct Case { double lat, lon; int zoom, x, y; } cases[] = {
        {50.08804, 14.42076, 10, 553, 346},    // Praha
        {-33.86785, 151.20732, 10, 942, 614},  // Sydney
        {85.0, 0.0, 1, 1, 0},      {-85.0, 0.0, 1, 1, 1},
        {89.9, 10.0, 5, 16, 0},    {-89.9, 10.0, 5, 16, 31},  // beyond the square's edge: its last row
        {0.0, 179.9, 1, 1, 1},     {0.0, -179.9, 1, 0, 1},
        {0.0, 179.9, 19, 524142, 262144},  {0.0, -179.9, 19, 145, 262144},
    };
    for (const Case& c : cases) {
        const QPoint t = mapgeo::TileOf(c.lat, c.lon, c.zoom);
        EXPECT_EQ(t.x(), c.x) << c.lat << " " << c.lon << " z" << c.zoom;
        EXPECT_EQ(t.y(), c.y) << c.lat << " " << c.lon << " z" << c.zoom;
    }
}

TEST(MapViewProjection, PositionsComeBackFromTheirPixels) {
    for (int z : {1, 10, 19})
        for (double lat : {-85.0, -33.86785, 0.0, 50.08804, 85.0})
            for (double lon : {-179.9, -0.5, 14.42076, 179.9}) {
                double la = 0, lo = 0;
                mapgeo::FromWorld(mapgeo::ToWorld(lat, lon, z), z, la, lo);
                EXPECT_NEAR(la, lat, 1e-9);
                EXPECT_NEAR(lo, lon, 1e-9);
            }
    EXPECT_EQ(mapgeo::ClampZoom(0), 1);
    EXPECT_EQ(mapgeo::ClampZoom(25), 19);
}

TEST(MapViewUrl, OnlyHttpsOrLoopbackTemplatesWithAllPlaceholders) {
    // The rules of the program itself, as if not kept to this machine as tests are.
    const QByteArray before = qgetenv("ORBELUN_LOOPBACK_ONLY");
    qputenv("ORBELUN_LOOPBACK_ONLY", "0");
    struct Case { const char* tmpl; bool accepted; } cases[] = {
        {"https://tile.example.org/{z}/{x}/{y}.png", true},
        {"https://tile.example.org/tiles?z={z}&x={x}&y={y}", true},
        {"http://127.0.0.1:8080/{z}/{x}/{y}.png", true},
        {"HTTPS://Tile.Example.org/{z}/{x}/{y}.png", true},
        {"", false},
        {"http://tile.example.org/{z}/{x}/{y}.png", false},   // plain http beyond this machine
        {"http://localhost:8080/{z}/{x}/{y}.png", false},
        {"http://127.0.0.2/{z}/{x}/{y}.png", false},
        {"ftp://tile.example.org/{z}/{x}/{y}.png", false},
        {"file:///tmp/{z}/{x}/{y}.png", false},
        {"javascript:alert({z}{x}{y})", false},
        {"https://tile.example.org/{z}/{x}.png", false},       // no {y}
        {"https://tile.example.org/{x}/{y}.png", false},       // no {z}
        {"https://{z}.example.org/{x}/{y}.png", false},        // a placeholder in the host
        {"https://user:secret@tile.example.org/{z}/{x}/{y}.png", false},
        {"/tiles/{z}/{x}/{y}.png", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsAcceptedTileTemplate(c.tmpl), c.accepted) << c.tmpl;
    EXPECT_EQ(ExpandTileTemplate("https://t.example.org/{z}/{x}/{y}.png", 10, 553, 346),
              "https://t.example.org/10/553/346.png");
    EXPECT_TRUE(ServiceUserAgent().startsWith("Orbelun/"));

    // Kept to this machine: no host but 127.0.0.1, whatever the scheme.
    for (const char* v : {"1", "0", ""}) {
        qputenv("ORBELUN_LOOPBACK_ONLY", v);
        const bool open = QByteArray(v) != "1";
        EXPECT_EQ(IsAcceptedServiceUrl(QUrl("https://tile.openstreetmap.org/1/2/3.png")), open) << v;
        EXPECT_EQ(IsAcceptedTileTemplate("https://tile.openstreetmap.org/{z}/{x}/{y}.png"), open) << v;
        EXPECT_TRUE(IsAcceptedServiceUrl(QUrl("http://127.0.0.1:8080/reverse"))) << v;
    }
    qputenv("ORBELUN_LOOPBACK_ONLY", before);
}

// ---- the mouse ------------------------------------------------------------------

void Send(QWidget* w, QEvent::Type type, QPoint pos, Qt::MouseButtons buttons) {
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(type, QPointF(pos), w->mapToGlobal(QPointF(pos)), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}
void Press(QWidget* w, QPoint p) { Send(w, QEvent::MouseButtonPress, p, Qt::LeftButton); }
void Move(QWidget* w, QPoint p) { Send(w, QEvent::MouseMove, p, Qt::LeftButton); }
void Release(QWidget* w, QPoint p) { Send(w, QEvent::MouseButtonRelease, p, Qt::NoButton); }
void DoubleClick(QWidget* w, QPoint p) {
    Press(w, p);
    Release(w, p);
    Send(w, QEvent::MouseButtonDblClick, p, Qt::LeftButton);
    Release(w, p);
}

class MapViewMouse : public ::testing::Test {
protected:
    void SetUp() override {
        view.resize(400, 300);
        view.setZoom(10);
        view.panTo(50.08804, 14.42076);
        view.show();
    }
    // Waits past the double-click interval.
    static void WaitPastInterval() { QTest::qWait(QApplication::doubleClickInterval() + 150); }
    MapView view;
};

TEST_F(MapViewMouse, AClickIsReportedOnceTheIntervalHasPassed) {
    QSignalSpy clicks(&view, &MapView::mapClick), doubles(&view, &MapView::mapDblClick);
    double lat = 0, lon = 0;
    view.positionAt(QPointF(100, 80), lat, lon);
    Press(&view, {100, 80});
    Release(&view, {100, 80});
    EXPECT_EQ(clicks.count(), 0);  // not before a second click could follow
    WaitPastInterval();
    ASSERT_EQ(clicks.count(), 1);
    EXPECT_NEAR(clicks[0][0].toDouble(), lat, 1e-9);
    EXPECT_NEAR(clicks[0][1].toDouble(), lon, 1e-9);
    EXPECT_EQ(doubles.count(), 0);
}

TEST_F(MapViewMouse, ADoubleClickIsNoClickAndDoesNotZoom) {
    QSignalSpy clicks(&view, &MapView::mapClick), doubles(&view, &MapView::mapDblClick);
    double lat = 0, lon = 0;
    view.positionAt(QPointF(250, 120), lat, lon);
    DoubleClick(&view, {250, 120});
    WaitPastInterval();
    EXPECT_EQ(clicks.count(), 0);
    ASSERT_EQ(doubles.count(), 1);
    EXPECT_NEAR(doubles[0][0].toDouble(), lat, 1e-9);
    EXPECT_NEAR(doubles[0][1].toDouble(), lon, 1e-9);
    EXPECT_EQ(view.zoom(), 10);
    // QTest's own double click gives the same.
    QTest::mouseDClick(&view, Qt::LeftButton, {}, QPoint(60, 60));
    WaitPastInterval();
    EXPECT_EQ(clicks.count(), 0);
    EXPECT_EQ(doubles.count(), 2);
}

TEST_F(MapViewMouse, ADragPansAndIsNoClick) {
    QSignalSpy clicks(&view, &MapView::mapClick), drops(&view, &MapView::markerDragEnd);
    view.setMarker0(50.08804, 14.42076);
    const double lon0 = view.centerLongitude(), lat0 = view.centerLatitude();
    Press(&view, {50, 250});
    Move(&view, {70, 240});
    Move(&view, {150, 200});
    Release(&view, {150, 200});
    WaitPastInterval();
    EXPECT_EQ(clicks.count(), 0);
    EXPECT_EQ(drops.count(), 0);
    // Dragged east and up: the map shows what lies west and south.
    EXPECT_LT(view.centerLongitude(), lon0);
    EXPECT_LT(view.centerLatitude(), lat0);
    // The marker stays at its position; only the map moved under it.
    EXPECT_DOUBLE_EQ(view.marker(0).latitude, 50.08804);
}

TEST_F(MapViewMouse, Marker0IsDraggedAndDropped) {
    QSignalSpy clicks(&view, &MapView::mapClick), drops(&view, &MapView::markerDragEnd);
    view.setMarker0(50.08804, 14.42076);
    const QPoint tip = view.pointOf(50.08804, 14.42076).toPoint();
    const QPoint grab = tip + QPoint(0, -20);
    const double lon0 = view.centerLongitude();
    Press(&view, grab);
    Move(&view, grab + QPoint(10, 0));
    Move(&view, grab + QPoint(80, 40));
    Release(&view, grab + QPoint(80, 40));
    WaitPastInterval();
    ASSERT_EQ(drops.count(), 1);
    double lat = 0, lon = 0;
    view.positionAt(QPointF(tip + QPoint(80, 40)), lat, lon);
    EXPECT_NEAR(drops[0][0].toDouble(), lat, 1e-6);
    EXPECT_NEAR(drops[0][1].toDouble(), lon, 1e-6);
    EXPECT_NEAR(view.marker(0).latitude, lat, 1e-6);
    EXPECT_DOUBLE_EQ(view.centerLongitude(), lon0);  // the map did not pan
    EXPECT_EQ(clicks.count(), 0);
    EXPECT_EQ(view.marker(0).title, "Marker0");
}

TEST_F(MapViewMouse, AMarkerOfTheDefaultsCannotBeDraggedAndItsClickIsNoMapClick) {
    QSignalSpy clicks(&view, &MapView::mapClick), drops(&view, &MapView::markerDragEnd);
    view.removeAllMarkers();
    view.addMarker(50.08804, 14.42076);
    ASSERT_EQ(view.markerCount(), 1);
    EXPECT_FALSE(view.marker(0).draggable);
    const QPoint grab = view.pointOf(50.08804, 14.42076).toPoint() + QPoint(0, -20);
    const double lon0 = view.centerLongitude();
    Press(&view, grab);
    Move(&view, grab + QPoint(10, 0));
    Move(&view, grab + QPoint(60, 0));
    Release(&view, grab + QPoint(60, 0));
    EXPECT_EQ(drops.count(), 0);
    EXPECT_DOUBLE_EQ(view.marker(0).longitude, 14.42076);
    EXPECT_LT(view.centerLongitude(), lon0);  // the press on it panned the map
    QTest::mouseClick(&view, Qt::LeftButton, {}, view.pointOf(50.08804, 14.42076).toPoint() + QPoint(0, -20));
    WaitPastInterval();
    EXPECT_EQ(clicks.count(), 0);
}

TEST_F(MapViewMouse, TheWheelZoomsAroundTheMouse) {
    const QPoint at(300, 100);
    double lat = 0, lon = 0;
    view.positionAt(QPointF(at), lat, lon);
    QWheelEvent up(QPointF(at), view.mapToGlobal(QPointF(at)), {}, QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                   Qt::NoScrollPhase, false);
    QApplication::sendEvent(&view, &up);
    EXPECT_EQ(view.zoom(), 11);
    double lat2 = 0, lon2 = 0;
    view.positionAt(QPointF(at), lat2, lon2);
    EXPECT_NEAR(lat2, lat, 1e-3);
    EXPECT_NEAR(lon2, lon, 1e-3);
    view.setZoom(19);
    QApplication::sendEvent(&view, &up);
    EXPECT_EQ(view.zoom(), 19);
    view.setZoom(1);
    QWheelEvent down(QPointF(at), view.mapToGlobal(QPointF(at)), {}, QPoint(0, -120), Qt::NoButton,
                     Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&view, &down);
    EXPECT_EQ(view.zoom(), 1);
}

// ---- tiles ----------------------------------------------------------------------

QByteArray Png(QColor color) {
    QImage img(256, 256, QImage::Format_RGB32);
    img.fill(color);
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    return bytes;
}

class MapViewTiles : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        cache = new QTemporaryDir();
        TileStore::instance().setCacheDirectory(cache->path());
    }
    static void TearDownTestSuite() {
        delete cache;
        cache = nullptr;
    }
    void SetUp() override {
        ASSERT_TRUE(server.listen());
        TileStore::instance().clearMemory();
        TileStore::instance().setTimeoutMs(TileStore::kDefaultTimeoutMs);
        tmpl = server.base() + "/{z}/{x}/{y}.png";
    }
    void TearDown() override { TileStore::instance().setTimeoutMs(TileStore::kDefaultTimeoutMs); }

    // A view over Praha at zoom 10, shown.
    static void Prepare(MapView& v, const QString& source, QSize size = {512, 384}) {
        v.resize(size);
        v.setZoom(10);
        v.panTo(50.08804, 14.42076);
        v.setTileUrlTemplate(source);
        v.show();
    }
    static QColor PixelAt(MapView& v, QPoint p) { return v.grab().toImage().pixelColor(p); }

    static QTemporaryDir* cache;
    LoopbackServer server;
    QString tmpl;
};
QTemporaryDir* MapViewTiles::cache = nullptr;

TEST_F(MapViewTiles, ATileArrivesAndIsDrawnAndASecondViewAsksForNothing) {
    server.handler = [](const LoopbackServer::Request&) {
        return LoopbackServer::Response{LoopbackServer::Mode::Answer, 200, "image/png", Png(QColor(30, 160, 60))};
    };
    // The program's language is the default locale.
    const QLocale before;
    QLocale::setDefault(QLocale(QStringLiteral("sk_SK")));
    MapView v;
    Prepare(v, tmpl);
    ASSERT_TRUE(QTest::qWaitFor([&] { return TileStore::instance().running() == 0 && TileStore::instance().waiting() == 0; }, 5000));
    QLocale::setDefault(before);
    const int asked = int(server.requests.size());
    EXPECT_GE(asked, 4);
    EXPECT_EQ(server.requests[0].headers.value("user-agent").left(8), "Orbelun/");
    for (const auto& r : server.requests) EXPECT_EQ(r.headers.value("accept-language"), "sk");
    EXPECT_EQ(PixelAt(v, {20, 20}), QColor(30, 160, 60));
    EXPECT_GE(v.tilesDrawnLastPaint(), 4);
    // The tile under Praha was asked for first.
    EXPECT_EQ(server.requests[0].path(), "/10/553/346.png");

    MapView second;
    Prepare(second, tmpl);
    QTest::qWait(100);
    EXPECT_EQ(PixelAt(second, {20, 20}), QColor(30, 160, 60));
    EXPECT_EQ(int(server.requests.size()), asked);
}

TEST_F(MapViewTiles, ANotFoundOrANonImageLeavesTheBackground) {
    server.handler = [](const LoopbackServer::Request& r) {
        if (r.path().startsWith("/10/553/"))
            return LoopbackServer::Response{LoopbackServer::Mode::Answer, 404, "image/png", Png(Qt::red)};
        return LoopbackServer::Response{LoopbackServer::Mode::Answer, 200, "image/png", "<html>not a tile</html>"};
    };
    MapView v;
    Prepare(v, tmpl);
    ASSERT_TRUE(QTest::qWaitFor([&] { return TileStore::instance().running() == 0 && TileStore::instance().waiting() == 0; }, 5000));
    EXPECT_GE(server.requests.size(), 4);
    EXPECT_TRUE(TileStore::instance().failed(TileKey{tmpl, 10, 553, 346}));
    EXPECT_EQ(v.tilesDrawnLastPaint(), 0);
    EXPECT_EQ(PixelAt(v, {20, 20}), kBackground);
}

TEST_F(MapViewTiles, AnAnswerPastTheTimeOutLeavesTheBackground) {
    server.handler = [](const LoopbackServer::Request&) {
        return LoopbackServer::Response{LoopbackServer::Mode::Hold, 200, "image/png", Png(Qt::blue)};
    };
    TileStore::instance().setTimeoutMs(300);
    MapView v;
    Prepare(v, tmpl, {256, 256});
    ASSERT_TRUE(QTest::qWaitFor([&] { return TileStore::instance().failed(TileKey{tmpl, 10, 553, 346}); }, 3000));
    // Every tile of the view has had its time-out (on a slow machine they are asked
    // for in turns, six at a time) before the held answers come.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return TileStore::instance().running() == 0 && TileStore::instance().waiting() == 0; }, 5000));
    server.releaseHeld();
    QTest::qWait(100);
    EXPECT_EQ(PixelAt(v, {20, 20}), kBackground);
}

TEST_F(MapViewTiles, AnOversizedAnswerIsRefused) {
    server.handler = [](const LoopbackServer::Request&) {
        QByteArray big = Png(Qt::blue);
        big.append(QByteArray(1100 * 1024, 'x'));
        return LoopbackServer::Response{LoopbackServer::Mode::Answer, 200, "image/png", big};
    };
    MapView v;
    Prepare(v, tmpl, {256, 256});
    ASSERT_TRUE(QTest::qWaitFor([&] { return TileStore::instance().failed(TileKey{tmpl, 10, 553, 346}); }, 5000));
    EXPECT_EQ(PixelAt(v, {20, 20}), kBackground);
}

TEST_F(MapViewTiles, NoTemplateOrARefusedOneSendsNothing) {
    server.handler = [](const LoopbackServer::Request&) {
        return LoopbackServer::Response{LoopbackServer::Mode::Answer, 200, "image/png", Png(Qt::blue)};
    };
    const int started = TileStore::instance().requestsStarted();
    for (QString source : {QString(), QString("http://localhost:%1/{z}/{x}/{y}.png").arg(server.port()),
                           server.base() + "/{z}/{x}.png"}) {
        MapView v;
        Prepare(v, source);
        QTest::qWait(150);
        EXPECT_EQ(PixelAt(v, {20, 20}), kBackground) << source.toStdString();
    }
    EXPECT_EQ(TileStore::instance().requestsStarted(), started);
    EXPECT_TRUE(server.requests.isEmpty());
}

TEST_F(MapViewTiles, AtMostSixRequestsAtOnceAndThoseThatLeftTheViewAreAborted) {
    server.handler = [](const LoopbackServer::Request&) {
        return LoopbackServer::Response{LoopbackServer::Mode::Hold, 200, "image/png", Png(Qt::blue)};
    };
    MapView v;
    Prepare(v, tmpl, {1200, 900});  // some 25 tiles
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.open() == 6; }, 5000));
    QTest::qWait(200);
    EXPECT_EQ(server.open(), 6);
    EXPECT_EQ(TileStore::instance().running(), 6);
    EXPECT_GT(TileStore::instance().waiting(), 10);

    // Across the world: none of the six is wanted any more.
    const int aborted = TileStore::instance().requestsAborted();
    v.panTo(-33.86785, 151.20732);
    EXPECT_EQ(TileStore::instance().requestsAborted(), aborted + 6);
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.closedByClient >= 6; }, 5000));
    for (const auto& r : server.requests.mid(0, 6)) EXPECT_TRUE(r.path().startsWith("/10/55")) << r.path().toStdString();

    // The new view's tiles come six at a time until all are there.
    server.handler = [](const LoopbackServer::Request&) {
        return LoopbackServer::Response{LoopbackServer::Mode::Answer, 200, "image/png", Png(Qt::blue)};
    };
    server.releaseHeld();
    ASSERT_TRUE(QTest::qWaitFor([&] { return TileStore::instance().running() == 0 && TileStore::instance().waiting() == 0; }, 10000));
    EXPECT_LE(server.maxOpen, 6);
    EXPECT_EQ(PixelAt(v, {20, 20}), QColor(Qt::blue));
}

}  // namespace
