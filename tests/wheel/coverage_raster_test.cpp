// The wheel canvas's direct rasteriser: ink, bands, bad input.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <atomic>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "wheel/WheelCanvas.h"
#include "wheel/canvas/coverage_raster.h"

namespace {

using namespace wheelraster;

// Wraps the QImage's own pixels without copying. The stride is bytesPerLine in 32-bit words, and
// rows 0..height cover the whole image; the band test narrows rowBegin and rowEnd afterwards.
Target Of(QImage& img) {
    Target t;
    t.bits = reinterpret_cast<std::uint32_t*>(img.bits());
    t.width = img.width();
    t.height = img.height();
    t.stride = static_cast<int>(img.bytesPerLine() / 4);
    t.rowBegin = 0;
    t.rowEnd = img.height();
    return t;
}

// Premultiplied ARGB32, the 32-bit pixel layout the rasteriser writes and the one ComposeOver is
// compared on.
QImage White(int w = 200, int h = 200) {
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::white);
    return img;
}

// Ink of black drawn on white, in pixel units.
double Ink(const QImage& img) {
    // Each pixel adds 1 − red/255: white adds 0, full black 1 and a half-covered edge 0.5, so the
    // sum is the covered area in pixels.
    double sum = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) sum += (255 - qRed(img.pixel(x, y))) / 255.0;
    return sum;
}

TEST(CoverageRaster, LineInkMatchesItsArea) {
    // A line of any width carries length x width of ink, thin ones included.
    struct Case { double width; QPointF a, b; SegmentCap cap; double area; };
    // L = 130. StrokeSegment takes half the width. Round caps add two half-discs, π w²/4 in all:
    // 3.3 × 130 + 8.55 ≈ 437.5. The tolerance is 3% of the area plus one pixel.
    const double L = std::hypot(120.0, 50.0);
    const Case cases[] = {
        {0.4, {40, 70}, {160, 120}, SegmentCap::Flat, 0.4 * L},
        {1.0, {40, 70}, {160, 120}, SegmentCap::Flat, 1.0 * L},
        {3.3, {40, 70}, {160, 120}, SegmentCap::Flat, 3.3 * L},
        {3.3, {40, 70}, {160, 120}, SegmentCap::Round, 3.3 * L + M_PI * 3.3 * 3.3 / 4},
        {2.0, {100, 20}, {100, 180}, SegmentCap::Square, 2.0 * 164},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        QImage img = White();
        StrokeSegment(Of(img), c.a, c.b, c.width / 2, c.cap, 0xff000000u);
        EXPECT_NEAR(Ink(img), c.area, 0.03 * c.area + 1);
    }
}

TEST(CoverageRaster, ShapesMatchQtWithinAntialiasing) {
    // The same shapes through QPainter: only edge pixels may differ, slightly.
    QImage mine = White(), qt = White();
    const Target t = Of(mine);
    // Half-widths match the QPen widths below: 1.5 against pen 3, the circle's 1 against pen 2.
    // The round rect's radius 3 matches AbsoluteSize radii of 3.
    StrokeSegment(t, {20, 30}, {180, 60}, 1.5, SegmentCap::Round, 0xff000000u);
    StrokeCircle(t, {100, 110}, 40, 1, 0xff000000u);
    FillDisc(t, {50, 160}, 12, 0xff000000u);
    FillRoundRect(t, QRectF(120, 150, 50, 30), 3, 0xff000000u);
    {
        QPainter p(&qt);
        p.setRenderHint(QPainter::Antialiasing);
        QPen pen(Qt::black, 3, Qt::SolidLine, Qt::RoundCap);
        p.setPen(pen);
        p.drawLine(QPointF(20, 30), QPointF(180, 60));
        p.setPen(QPen(Qt::black, 2));
        p.drawEllipse(QPointF(100, 110), 40, 40);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::black);
        p.drawEllipse(QPointF(50, 160), 12, 12);
        p.drawRoundedRect(QRectF(120, 150, 50, 30), 3, 3, Qt::AbsoluteSize);
    }
    // Only pixels whose red differs by more than 100 of 255 count. At most 10 are allowed, and the
    // total ink must agree within 2%.
    int far = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x)
            if (std::abs(qRed(mine.pixel(x, y)) - qRed(qt.pixel(x, y))) > 100) ++far;
    EXPECT_LE(far, 10);
    EXPECT_NEAR(Ink(mine), Ink(qt), 0.02 * Ink(qt));
}

TEST(CoverageRaster, BandsGiveTheSamePixelsAsOnePass) {
    // Overlapping translucent and opaque shapes, drawn whole and in bands.
    auto draw = [](const Target& t) {
        StrokeSegment(t, {10, 10}, {190, 170}, 2.2, SegmentCap::Round, 0xff2040c0u);
        StrokeSegment(t, {190, 20}, {15, 150}, 0.6, SegmentCap::Flat, 0x80800000u);
        StrokeSegment(t, {5, 100}, {195, 101}, 1.7, SegmentCap::Square, 0xff008000u);
        const QPointF arc[] = {{60, 60}, {70, 55}, {80, 58}, {88, 66}, {90, 78}};
        StrokePolyline(t, arc, 5, false, 1.1, 0xffff0000u);
        StrokeCircle(t, {100, 100}, 63, 1, 0xb3000000u);
        FillDisc(t, {140, 60}, 9.5, 0xff00ffffu);
        FillRoundRect(t, QRectF(30, 120, 33, 33), 3, 0xb3b3b3b3u);
    };
    QImage whole = White();
    draw(Of(whole));
    QImage banded = White();
    // Bands start at 0, 37, …, 185, and the last has 15 rows. Every shape is drawn again into each
    // band, and the bytes must equal one pass exactly, so a pixel's coverage and blend cannot
    // depend on where its band begins.
    for (int top = 0; top < 200; top += 37) {
        Target t = Of(banded);
        t.rowBegin = top;
        t.rowEnd = std::min(200, top + 37);
        draw(t);
    }
    EXPECT_EQ(whole, banded);
}

TEST(CoverageRaster, ComposingEqualsQtSourceOver) {
    // Premultiplied layers of every alpha, laid over a picture: the same bytes
    // as QPainter's source-over, for widths that are and are not multiples of four.
    QImage layer(37, 29, QImage::Format_ARGB32_Premultiplied);
    unsigned seed = 12345;
    // A fixed-seed linear congruential step, taking the bits above 16, so each run makes the same
    // pixels.
    auto next = [&] { return (seed = seed * 1103515245u + 12345u) >> 16; };
    for (int y = 0; y < layer.height(); ++y)
        for (int x = 0; x < layer.width(); ++x) {
            // Kinds 0 and 1 give exactly transparent and exactly opaque pixels; kinds 2 and 3 give
            // a random alpha.
            const int kind = next() % 4;  // transparent, opaque or anything between
            const int a = kind == 0 ? 0 : kind == 1 ? 255 : static_cast<int>(next() % 256);
            layer.setPixel(x, y, qPremultiply(qRgba(next() % 256, next() % 256, next() % 256, a)));
        }
    QImage below(37, 29, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < below.height(); ++y)
        for (int x = 0; x < below.width(); ++x)
            below.setPixel(x, y, qPremultiply(qRgba(next() % 256, next() % 256, next() % 256, x % 3 ? 255 : next() % 256)));

    QImage qt = below.copy();
    {
        QPainter p(&qt);
        // QPainter draws with source-over by default; 37 columns is no multiple of four.
        p.drawImage(0, 0, layer);
    }
    QImage mine = below.copy();
    ComposeOver(reinterpret_cast<std::uint32_t*>(mine.bits()), static_cast<int>(mine.bytesPerLine() / 4),
                reinterpret_cast<const std::uint32_t*>(layer.constBits()), static_cast<int>(layer.bytesPerLine() / 4),
                layer.width(), layer.height());
    EXPECT_EQ(mine, qt);
}

TEST(CoverageRaster, BadInputDrawsNothingAndStaysInside) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    QImage img = White(50, 50);
    const Target t = Of(img);
    StrokeSegment(t, {nan, 3}, {10, 10}, 1, SegmentCap::Round, 0xff000000u);
    StrokeSegment(t, {0, 0}, {inf, 10}, 1, SegmentCap::Round, 0xff000000u);
    StrokeSegment(t, {0, 0}, {10, 10}, nan, SegmentCap::Round, 0xff000000u);
    StrokeCircle(t, {25, 25}, inf, 1, 0xff000000u);
    FillDisc(t, {nan, 25}, 5, 0xff000000u);
    FillRoundRect(t, QRectF(0, 0, nan, 5), 2, 0xff000000u);
    const QPointF bad[] = {{1, 1}, {nan, 4}};
    // True means the polyline was handled here (drawing nothing for the NaN point), not handed
    // back.
    EXPECT_TRUE(StrokePolyline(t, bad, 2, false, 1, 0xff000000u));
    EXPECT_EQ(Ink(img), 0);
    // Far outside the bitmap: clipped, no stray writes.
    StrokeSegment(t, {-1e9, -1e9}, {1e9, 1e9}, 2, SegmentCap::Round, 0xff000000u);
    FillDisc(t, {-1e7, 25}, 1e7 + 10, 0xff000000u);
    EXPECT_GT(Ink(img), 0);
    // A polyline too large for the scratch buffer is left to the caller.
    QImage big = White(1000, 1000);
    const QPointF wide[] = {{0, 0}, {999, 999}};
    EXPECT_FALSE(StrokePolyline(Of(big), wide, 2, false, 1, 0xff000000u));
}

TEST(CoverageRaster, CanvasQueuesUntilTheSceneEnds) {
    // A long run (drawn on several threads) and a text in between keep order.
    QImage img;
    QPainterCanvas canvas(img);
    // Draws between beginScene and endScene are queued; the picture is only complete after
    // endScene.
    canvas.clear(400, 400, 1, Qt::white);
    canvas.beginScene();
    canvas.setCap(WheelCap::Round);
    canvas.setStrokeWidth(3);
    canvas.setStrokeColor(Qt::red);
    for (int k = 0; k < 200; ++k) canvas.drawLine(QPointF(10, 2 * k), QPointF(390, 2 * k + 1));
    canvas.setFillColor(Qt::blue);
    canvas.fillEllipse(QRectF(150, 150, 100, 100));
    canvas.setStrokeColor(Qt::green);
    canvas.drawLine(QPointF(200, 100), QPointF(200, 300));
    canvas.endScene();
    EXPECT_EQ(img.pixelColor(300, 41), QColor(Qt::red));
    EXPECT_EQ(img.pixelColor(170, 200), QColor(Qt::blue));  // the disc over the lines
    EXPECT_EQ(img.pixelColor(200, 200), QColor(Qt::green));  // the last line over the disc
}

TEST(CoverageRaster, RowBandsVisitEveryRowOnce) {
    struct Case {
        int rows, band;
    };
    // The cases cover zero rows, fewer, equal and one more rows than the band, the uneven 920 by
    // 57 (16 bands, the last 8 rows), band 1, and band 0, which must still cover every row.
    for (Case c : {Case{0, 8}, Case{1, 8}, Case{7, 8}, Case{8, 8}, Case{9, 8}, Case{920, 57}, Case{1000, 1},
                   Case{33, 0}}) {
        SCOPED_TRACE(std::to_string(c.rows) + " rows by " + std::to_string(c.band));
        // Atomic counters because bands may run on several threads; each row must be counted
        // exactly once.
        std::vector<std::atomic<int>> seen(static_cast<size_t>(c.rows));
        // Each callback gets a non-empty half-open range [begin, end) inside the rows.
        wheelraster::ForRowBands(c.rows, c.band, [&](int begin, int end) {
            ASSERT_LE(0, begin);
            ASSERT_LT(begin, end);
            ASSERT_LE(end, c.rows);
            for (int y = begin; y < end; ++y) ++seen[static_cast<size_t>(y)];
        });
        for (int y = 0; y < c.rows; ++y) EXPECT_EQ(seen[static_cast<size_t>(y)].load(), 1) << "row " << y;
    }
    // A small picture, or one whose memory is in use, stays in one band; a
    // large new one is shared out.
    EXPECT_EQ(wheelraster::PictureBandRows(400 * 4, 300, true), 300);
    EXPECT_EQ(wheelraster::PictureBandRows(1136 * 4, 920, false), 920);
    const int band = wheelraster::PictureBandRows(1136 * 4, 920, true);
    EXPECT_GE(band, 1);
    EXPECT_LT(band, 920);
}

}  // namespace
