// Pixel checks on a real offscreen render (thick fills, away from edges).
#include "support/wheel_fixture.h"

namespace {

class Render_ : public ::testing::Test {
protected:
    void SetUp() override { ResetWheelState(); }
};

// Maps the logical point to a device pixel through devicePixelRatio and checks each channel within
// tol; tol 0 demands the exact colour.
void ExpectColour(const QImage& img, QPointF logical, QColor want, int tol = 40) {
    const double dpr = img.devicePixelRatio();
    const QColor got = img.pixelColor(int(logical.x() * dpr), int(logical.y() * dpr));
    EXPECT_LE(std::abs(got.red() - want.red()), tol) << logical.x() << "," << logical.y() << " " << got.name().toStdString();
    EXPECT_LE(std::abs(got.green() - want.green()), tol) << logical.x() << "," << logical.y();
    EXPECT_LE(std::abs(got.blue() - want.blue()), tol) << logical.x() << "," << logical.y();
}

TEST_F(Render_, RingCellsHousesAndBackground) {
    PutEqualHouses(2, 0);
    WheelPicture pic{600, 700};
    // Drawn at scale 1 and 2: the image grows to 1200 by 1400 at scale 2 while every sample point
    // stays in logical units.
    for (double scale : {1.0, 2.0}) {
        SCOPED_TRACE(scale);
        pic.scale = scale;
        RecordingCanvas rec;
        DrawChartWheel(rec, pic);
        QImage img;
        DrawChartWheel(img, pic);
        ASSERT_EQ(img.size(), QSize(int(600 * scale), int(700 * scale)));
        EXPECT_EQ(img.devicePixelRatio(), scale);

        const auto cells = OfKind(Section(rec, "ring"), WheelOp::FillEllipse);
        ASSERT_EQ(cells.size(), 12u);
        const QColor elements[4] = {QColor("red"), QColor("green"), QColor("dimgray"), QColor("blue")};
        // The twelve cells cycle through the element colours red, green, dimgray, blue; each is
        // sampled at its vertical centre, a fourteenth of its width in from the left edge.
        for (int k = 0; k < 12; ++k) {
            const QRectF r = cells[k].rect;
            ExpectColour(img, QPointF(r.left() + r.width() / 14, r.center().y()), elements[k % 4]);
        }
        // The corner outside the wheel must be exactly white.
        ExpectColour(img, QPointF(595, 695), QColor("white"), 0);
        ExpectColour(img, QPointF(585, 350), QColor("black"), 60);
        // Cusp I's disc, beside its numeral.
        ExpectColour(img, QPointF(CuspPoints[2][1].x + 6, CuspPoints[2][1].y + 6), QColor("purple"));
    }
}

TEST_F(Render_, ArcsRunClockwiseOnScreen) {
    // The Moon's crescent has its outer edge on the left.
    QImage img;
    QPainterCanvas canvas(img);
    // An 80 by 80 white canvas and a 60-pixel glyph: the glyph draws through the active canvas, so
    // that is set after beginScene and cleared before endScene.
    canvas.clear(80, 80, 1, Qt::white);
    canvas.beginScene();
    SetActiveWheelCanvas(&canvas);
    GlyphSize = 60;
    GlyphLineWidth = 60 / 18.0;
    PaintMoonGlyph(QPointF(0, 0), false);
    SetActiveWheelCanvas(nullptr);
    canvas.endScene();
    ExpectColour(img, QPointF(24, 30), QColor("yellow"));
    ExpectColour(img, QPointF(66, 30), QColor("white"), 0);
}

TEST_F(Render_, AspectLineColour) {
    // Bodies at 90 and 270 lie straight below and above the centre, so the aspect line runs along
    // x 300 and crosses (300, 300).
    PutBody(1, 1, 2, 90);
    PutBody(2, 2, 2, 270);
    PutAspect(2, 1, 2, 5, 0, 8);
    QImage img;
    DrawChartWheel(img, WheelPicture{600, 700});
    ExpectColour(img, QPointF(300, 300), QColor("deeppink"));
}

// Logical rectangle of the device pixels where two pictures differ (empty when alike).
QRectF Difference(const QImage& a, const QImage& b) {
    QRect r;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (std::abs(qGray(a.pixel(x, y)) - qGray(b.pixel(x, y))) > 60) r |= QRect(x, y, 1, 1);
    const double dpr = a.devicePixelRatio();
    return r.isEmpty() ? QRectF() : QRectF(r.left() / dpr, r.top() / dpr, r.width() / dpr, r.height() / dpr);
}

TEST_F(Render_, HeaderLinesKeepTheirLastWord) {
    // Names whose last letter reaches past its advance, in the left block and
    // (as the transit line) in the right one.
    const char* const names[] = {"Karel Testovací", "Petr Krejčí", "Jan Novotný", "Olga Graf", "Ivo Kej"};
    for (double scale : {1.0, 2.0}) {
        for (const char* name : names) {
            for (int slot : {2, 4}) {
                SCOPED_TRACE(std::string(name) + " slot " + std::to_string(slot) + " scale " + std::to_string(scale));
                // Reset per case so the previous name does not stay in the picture drawn without
                // one.
                ResetWheelState();
                CurrentChartSlot = static_cast<Byte>(slot);
                WheelPicture pic{900, 700};
                pic.scale = scale;
                QImage without;
                DrawChartWheel(without, pic);
                ChartSlots[slot].Jmeno = name;
                RecordingCanvas rec;
                DrawChartWheel(rec, pic);
                QRectF box;
                for (const WheelOp& t : OfKind(Section(rec, "header"), WheelOp::Text))
                    if (t.text == QString::fromUtf8(name)) box = t.rect;
                ASSERT_FALSE(box.isEmpty());
                QImage with;
                DrawChartWheel(with, pic);
                // The name's ink stays on its own row and reaches the right third of its box.
                const QRectF ink = Difference(without, with);
                ASSERT_FALSE(ink.isEmpty());
                EXPECT_GE(ink.top(), box.top() - 1);
                EXPECT_LE(ink.bottom(), box.bottom() + 1);
                EXPECT_GT(ink.right(), box.left() + box.width() * 2 / 3);
                EXPECT_GE(ink.left(), box.left() - 2);
                EXPECT_LE(ink.right(), box.right() + 3);
            }
        }
    }
}

}  // namespace
