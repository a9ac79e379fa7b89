// Pictures of the places window in Czech, Slovak and English: without a tile
// host, with tiles of a server the test starts on 127.0.0.1, and with the
// message panel of a failed reverse geocoding; written only when
// ORBELUN_SCREENSHOT_DIR names a folder.
#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QPainter>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTest>
#include <cstdlib>

#include "core/Settings.h"
#include "db/Dataset.h"
#include "people/Mista.h"
#include "people/support/people_fixture.h"
#include "shell/Databases.h"
#include "support/loopback_server.h"
#include "ui/map/Geocoder.h"
#include "ui/map/MapView.h"
#include "ui/map/TileStore.h"

namespace {

using peopletest::ShippedTables;

// A tile of our own: land, a few roads and its numbers.
QByteArray Tile(const QString& path) {
    // 256 by 256 pixels is the usual map tile size. The request path is drawn in the lower right
    // corner, so each tile in a picture shows its own z/x/y.
    QImage img(256, 256, QImage::Format_RGB32);
    img.fill(QColor(242, 239, 233));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(255, 255, 255), 6));
    p.drawLine(0, 90, 256, 140);
    p.drawLine(120, 0, 160, 256);
    p.setPen(QPen(QColor(250, 210, 120), 4));
    p.drawLine(0, 200, 256, 30);
    p.fillRect(QRect(30, 20, 50, 40), QColor(200, 225, 190));
    p.setPen(QColor(170, 170, 170));
    p.drawRect(0, 0, 255, 255);
    p.drawText(QRect(0, 230, 250, 20), Qt::AlignRight, path);
    p.end();
    // The image is encoded to PNG in memory because the server's response carries bytes.
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    return bytes;
}

class PlacesLook : public ShippedTables {};

TEST_F(PlacesLook, Screenshots) {
    const char* dir = std::getenv("ORBELUN_SCREENSHOT_DIR");
    if (!dir || !*dir) GTEST_SKIP() << "ORBELUN_SCREENSHOT_DIR not set";
    // A fresh cache folder, so every tile comes from the local server and none from earlier runs.
    // It is removed when cache goes out of scope.
    QTemporaryDir cache;
    TileStore::instance().setCacheDirectory(cache.path());
    LoopbackServer server;
    ASSERT_TRUE(server.listen());
    // One handler serves both services. Paths ending in .png get a drawn tile; anything else,
    // including the geocode URL, gets JSON with status REQUEST_DENIED, so every geocoding request
    // is refused.
    server.handler = [](const LoopbackServer::Request& r) {
        if (r.path().endsWith(".png"))
            return LoopbackServer::Response{LoopbackServer::Mode::Answer, 200, "image/png", Tile(r.path())};
        return LoopbackServer::Response{LoopbackServer::Mode::Answer, 200, "application/json",
                                        R"({"status":"REQUEST_DENIED"})"};
    };
    // Lifts the wait between geocoder requests for the test; the last line restores
    // kMinIntervalMs, because the value is static and stays set for later tests.
    Geocoder::MinIntervalMs = 0;
    // A fixed window size keeps the pictures of all three languages the same size.
    WriteSetting("MistaWidth", "1180");
    WriteSetting("MistaHeight", "720");
    const char* lang[3] = {"cz", "sk", "en"};
    for (int l = 0; l < 3; ++l) {
        UseLanguage(l);
        for (int tiles = 0; tiles < 2; ++tiles) {
            // With tiles at 0, the tile URL and attribution are empty and the picture is named
            // "plain". With tiles at 1, both point at the local server.
            WriteSetting("MapTileUrl", tiles ? (server.base() + "/{z}/{x}/{y}.png").toStdString() : "");
            WriteSetting("MapTileAttribution", tiles ? "© tiles of the test" : "");
            // The geocoder points at the local server in both passes, so nothing leaves 127.0.0.1.
            WriteSetting("GeocodeUrl", (server.base() + "/maps/api/geocode/json").toStdString());
            // Set before the window is built so that it opens on place 479.
            PersonWindowState.PlaceId = 479;
            TFrmMista w;
            w.show();
            // A short wait lets the view start its tile requests. With tiles, the test then waits
            // up to 5 seconds until the store has none running and none waiting, so the picture
            // shows loaded tiles.
            QTest::qWait(50);
            if (tiles)
                QTest::qWaitFor([] { return TileStore::instance().running() == 0 && TileStore::instance().waiting() == 0; },
                                5000);
            QApplication::processEvents();
            const QString name = QString("%1/FrmMista-%2-%3.png").arg(dir, lang[l], tiles ? "tiles" : "plain");
            w.grab().save(name);
            if (tiles) {
                // A double click at 50.1, 14.5 comes before Button9Click, which asks the refusing
                // geocoder and shows the message panel.
                w.GMapMapDblClick(50.1, 14.5);
                w.Button9Click();  // the service refuses: the message panel
                QApplication::processEvents();
                w.grab().save(QString("%1/FrmMista-%2-message.png").arg(dir, lang[l]));
                // ButtOKClick is called after each panel picture before the next step. The same
                // happens after the refusal picture, so the window is closed without an open
                // panel.
                w.ButtOKClick();
                w.Button1Click();
                w.Button4Click();  // Praha is the home place: a refusal
                QApplication::processEvents();
                w.grab().save(QString("%1/FrmMista-%2-refusal.png").arg(dir, lang[l]));
                w.ButtOKClick();
            }
            w.close();
        }
    }
    Geocoder::MinIntervalMs = Geocoder::kMinIntervalMs;
}

}  // namespace
