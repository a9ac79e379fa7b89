// Body glyph painters: exact strokes at S = 23.75 and the shared frame.
#include "support/wheel_fixture.h"

namespace {

// Each test starts from ResetWheelState, so colour settings written by an earlier test never
// change a later glyph.
class Glyphs : public ::testing::Test {
protected:
    void SetUp() override { ResetWheelState(); }
};

// Every glyph is painted with its box's top-left at the origin, so all coordinates below are
// offsets inside the S by S box.
const QPointF O(0, 0);

// Paint records one glyph at the given size. At 23.75 the Sun is a plate with corner radius 3, a
// yellow disk, a black outline S / 18 wide and a black dot from (10, 10) to (15, 15).
TEST_F(Glyphs, SunFrameAndDot) {
    RecordingCanvas c = Paint(23.75, [] { PaintSunGlyph(O, true); });
    ASSERT_EQ(c.ops.size(), 4u);
    EXPECT_EQ(c.ops[0].kind, WheelOp::FillRoundRect);  // plate in the chart background
    EXPECT_EQ(c.ops[0].rect, QRectF(0, 0, 23.75, 23.75));
    EXPECT_EQ(c.ops[0].rx, 3);
    EXPECT_EQ(c.ops[1].kind, WheelOp::FillEllipse);
    EXPECT_EQ(c.ops[1].state.fill, QColor(Qt::yellow));
    EXPECT_EQ(c.ops[2].kind, WheelOp::Ellipse);
    EXPECT_EQ(c.ops[2].state.stroke, QColor(Qt::black));
    EXPECT_NEAR(c.ops[2].state.strokeWidth, 23.75 / 18, 1e-12);
    EXPECT_EQ(c.ops[3].rect, QRectF(QPointF(10, 10), QPointF(15, 15)));
    EXPECT_EQ(c.ops[3].state.fill, QColor(Qt::black));

    c = Paint(23.75, [] { PaintSunGlyph(O, false); });
    EXPECT_EQ(c.ops[0].kind, WheelOp::FillEllipse);  // no plate

    // With ColorPoz2_0 off, the disk takes the colour of ColorP0_0 instead of yellow.
    WriteBoolSetting("ColorPoz2_0", false);
    WriteSetting("ColorP0_0", "#FF010203");
    c = Paint(23.75, [] { PaintSunGlyph(O, false); });
    EXPECT_EQ(c.ops[0].state.fill, QColor(1, 2, 3));

    // Half to even: S = 12 gives offset 5 and side 2; S = 10 offset 4.
    c = Paint(12, [] { PaintSunGlyph(O, false); });
    EXPECT_EQ(c.ops.back().rect, QRectF(5, 5, 2, 2));
    c = Paint(10, [] { PaintSunGlyph(O, false); });
    EXPECT_EQ(c.ops.back().rect.topLeft(), QPointF(4, 4));
}

// Eight yellow half-ellipses with widths 5 to 12 around (18, 12) fill the crescent, starting at 90
// and sweeping 180. Its outer edge at 12 and its inner edge at 5, the latter in black, are stroked
// again last.
TEST_F(Glyphs, MoonCrescent) {
    RecordingCanvas c = Paint(23.75, [] { PaintMoonGlyph(O, false); });
    const auto arcs = OfKind(c.ops, WheelOp::Arc);
    ASSERT_EQ(arcs.size(), 10u);
    for (int k = 5; k <= 12; ++k) {
        const auto& a = arcs[k - 5];
        EXPECT_EQ(a.a, QPointF(18, 12));
        EXPECT_EQ(a.rx, k);
        EXPECT_EQ(a.ry, 12);
        EXPECT_EQ(a.start, 90);
        EXPECT_EQ(a.sweep, 180);
        EXPECT_EQ(a.state.stroke, QColor(Qt::yellow));
    }
    EXPECT_EQ(arcs[8].rx, 12);
    EXPECT_EQ(arcs[9].rx, 5);
    EXPECT_EQ(arcs[9].state.stroke, QColor(Qt::black));
}

TEST_F(Glyphs, PlanetGeometry) {
    RecordingCanvas c = Paint(23.75, [] { PaintMercuryGlyph(O, false, false); });
    auto arcs = OfKind(c.ops, WheelOp::Arc);
    ASSERT_EQ(arcs.size(), 1u);
    EXPECT_EQ(arcs[0].a, QPointF(12, 0));
    EXPECT_EQ(arcs[0].rx, 6);
    EXPECT_EQ(OfKind(c.ops, WheelOp::FillEllipse)[0].state.fill, QColor("violet"));

    c = Paint(23.75, [] { PaintVenusGlyph(O, false, false); });
    EXPECT_EQ(OfKind(c.ops, WheelOp::Ellipse)[0].rect, QRectF(QPointF(4, 0), QPointF(20, 16)));

    c = Paint(23.75, [] { PaintMarsGlyph(O, false, false); });
    auto lines = OfKind(c.ops, WheelOp::Line);
    ASSERT_EQ(lines.size(), 3u);
    // The Mars shaft starts at 0.375 * 23.75 + 6 = 14.90625, 8 down, and runs to the box's
    // top-right corner.
    EXPECT_NEAR(lines[0].a.x(), 8.90625 + 6, 1e-9);
    EXPECT_EQ(lines[0].a.y(), 8);
    EXPECT_EQ(lines[0].b, QPointF(23.75, 0));

    c = Paint(23.75, [] { PaintJupiterGlyph(O, false, false); });
    lines = OfKind(c.ops, WheelOp::Line);
    ASSERT_EQ(lines.size(), 2u);
    // Jupiter's bar crosses at y 17 from 4 to 20, and its navy stem runs the full height at x 15.
    EXPECT_EQ(lines[0].a, QPointF(4, 17));
    EXPECT_EQ(lines[0].b, QPointF(20, 17));
    EXPECT_EQ(lines[1].a, QPointF(15, 0));
    EXPECT_EQ(lines[1].b, QPointF(15, 23.75));
    EXPECT_EQ(lines[1].state.stroke, QColor("navy"));

    c = Paint(23.75, [] { PaintSaturnGlyph(O, false, false); });
    arcs = OfKind(c.ops, WheelOp::Arc);
    ASSERT_EQ(arcs.size(), 1u);
    EXPECT_EQ(arcs[0].a, QPointF(12, 18));
    EXPECT_EQ(arcs[0].rx, 8);
    EXPECT_EQ(arcs[0].ry, 6);
    EXPECT_EQ(arcs[0].sweep, 200);

    c = Paint(23.75, [] { PaintPlutoGlyph(O, false); });
    arcs = OfKind(c.ops, WheelOp::Arc);
    EXPECT_EQ(arcs[0].a, QPointF(12, 6));
    EXPECT_EQ(arcs[0].rx, 10);
    EXPECT_EQ(c.ops[0].kind, WheelOp::FillRoundRect);  // Pluto always has its plate

    c = Paint(10, [] { PaintMercuryGlyph(O, false, false); });
    // At S = 10 Mercury's arc radius is 2.5, which rounds half to even to 2.
    EXPECT_EQ(OfKind(c.ops, WheelOp::Arc)[0].rx, 2);  // r(2.5) = 2
}

// Neptune gets its barbs only somewhere between S = 29 and 35.625. At 35.625 there are six extra
// lines, each 4 wide and 7 tall.
TEST_F(Glyphs, NeptuneBarbsOnlyOnLargeGlyphs) {
    RecordingCanvas c = Paint(29, [] { PaintNeptuneGlyph(O, false); });
    EXPECT_EQ(OfKind(c.ops, WheelOp::Line).size(), 2u);
    c = Paint(35.625, [] { PaintNeptuneGlyph(O, false); });
    const auto lines = OfKind(c.ops, WheelOp::Line);
    ASSERT_EQ(lines.size(), 8u);
    for (int i = 2; i < 8; ++i) {
        EXPECT_EQ(std::fabs(lines[i].b.x() - lines[i].a.x()), 4);
        EXPECT_EQ(lines[i].b.y() - lines[i].a.y(), 7);
    }
}

// Each row gives a painter with the retrograde flag set and the box corner its red "R" must fill.
TEST_F(Glyphs, RetrogradeMarkCorners) {
    struct Case { const char* name; std::function<void()> paint; int corner; } cases[] = {
        {"Mercury", [] { PaintMercuryGlyph(O, true, true); }, 0},
        {"Saturn", [] { PaintSaturnGlyph(O, true, true); }, 1},
        {"Chiron", [] { PaintChironGlyph(O, true); }, 2},
        {"asteroid", [] { PaintAsteroidTextGlyph(O, QString(), true); }, 0},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        RecordingCanvas c = Paint(23.75, k.paint);
        const auto texts = OfKind(c.ops, WheelOp::Text);
        ASSERT_EQ(texts.size(), 1u);
        const auto& t = texts[0];
        EXPECT_EQ(t.text, QStringLiteral("R"));
        EXPECT_EQ(t.state.fill, QColor(Qt::red));
        EXPECT_NEAR(t.state.fontSize, 23.75 / 3.5, 1e-12);
        EXPECT_EQ(t.state.fontFamily, QStringLiteral("Liberation Sans"));
        // Corner 0 is the bottom-right, 1 the bottom-left and 2 the top-left. The mark's font is S
        // / 3.5.
        switch (k.corner) {
        case 0: EXPECT_NEAR(t.rect.right(), 23.75, 1e-9); EXPECT_NEAR(t.rect.bottom(), 23.75, 1e-9); break;
        case 1: EXPECT_EQ(t.rect.left(), 0); EXPECT_NEAR(t.rect.bottom(), 23.75, 1e-9); break;
        case 2: EXPECT_EQ(t.rect.topLeft(), QPointF(0, 0)); break;
        }
    }
    // The Sun and the Moon have no mark; planets without the flag neither.
    EXPECT_TRUE(OfKind(Paint(23.75, [] { PaintJupiterGlyph(O, true, false); }).ops, WheelOp::Text).empty());
}

TEST_F(Glyphs, PointGlyphs) {
    // Ascendant, Descendant, MC and IC all end with the same arc, of radius 6 around (19, 18),
    // starting at 50 and sweeping 260.
    for (auto painter : {PaintAscGlyph, PaintDscGlyph, PaintMcGlyph, PaintIcGlyph}) {
        const auto arcs = OfKind(Paint(23.75, [painter] { painter(O); }).ops, WheelOp::Arc);
        ASSERT_FALSE(arcs.empty());
        EXPECT_EQ(arcs.back().a, QPointF(19, 18));
        EXPECT_EQ(arcs.back().rx, 6);
        EXPECT_EQ(arcs.back().start, 50);
        EXPECT_EQ(arcs.back().sweep, 260);
    }
    auto lines = OfKind(Paint(23.75, [] { PaintAscGlyph(O); }).ops, WheelOp::Line);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[2].a, QPointF(4, 14));
    EXPECT_EQ(lines[2].b, QPointF(10, 14));
    EXPECT_EQ(lines[2].state.stroke, QColor(Qt::red));

    // Points 17 and 18 build the Moon's crescent mirrored, around (6, 12) and starting at 270,
    // stroked in black for 17 and white for 18.
    struct Crescent { void (*paint)(QPointF); QColor fill; } crescents[] = {
        {PaintPoint17Glyph, QColor(Qt::black)}, {PaintPoint18Glyph, QColor(Qt::white)}};
    for (const auto& k : crescents) {
        const auto arcs = OfKind(Paint(23.75, [&] { k.paint(O); }).ops, WheelOp::Arc);
        ASSERT_EQ(arcs.size(), 10u);
        EXPECT_EQ(arcs[0].a, QPointF(6, 12));
        EXPECT_EQ(arcs[0].rx, 5);
        EXPECT_EQ(arcs[7].rx, 12);
        EXPECT_EQ(arcs[0].start, 270);
        EXPECT_EQ(arcs[0].state.stroke, k.fill);
    }

    // The North Node's arc around (12, 12) starts at 160. The South Node's starts at -20 and
    // sweeps 220.
    auto arcs = OfKind(Paint(23.75, [] { PaintNorthNodeGlyph(O); }).ops, WheelOp::Arc);
    EXPECT_EQ(arcs[0].a, QPointF(12, 12));
    EXPECT_EQ(arcs[0].rx, 8);
    EXPECT_EQ(arcs[0].ry, 12);
    EXPECT_EQ(arcs[0].start, 160);
    arcs = OfKind(Paint(23.75, [] { PaintSouthNodeGlyph(O); }).ops, WheelOp::Arc);
    EXPECT_EQ(arcs[0].start, -20);
    EXPECT_EQ(arcs[0].sweep, 220);

    // Points 19 and 20 draw lines from the same four start points; 20 strokes them in dimgray.
    const auto v = OfKind(Paint(23.75, [] { PaintPoint19Glyph(O); }).ops, WheelOp::Line);
    const auto av = OfKind(Paint(23.75, [] { PaintPoint20Glyph(O); }).ops, WheelOp::Line);
    ASSERT_EQ(v.size(), 4u);
    ASSERT_EQ(av.size(), 4u);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(v[i].a, av[i].a);
    EXPECT_EQ(av[0].state.stroke, QColor("dimgray"));
}

TEST_F(Glyphs, PartAndStarGlyphs) {
    // Body 209 is a cross of the two diagonals, 4 px in from the box's corners.
    auto lines = OfKind(Paint(23.75, [] { PaintBody209Glyph(O); }).ops, WheelOp::Line);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].a, QPointF(4, 4));
    EXPECT_EQ(lines[0].b, QPointF(20, 20));
    EXPECT_EQ(lines[1].a, QPointF(20, 4));

    // Body 238 draws five arcs with widths 4 to 8 around (12, 8) at stroke 2. Its following line
    // is back at S / 18.
    RecordingCanvas c = Paint(23.75, [] { PaintBody238Glyph(O); });
    const auto arcs = OfKind(c.ops, WheelOp::Arc);
    ASSERT_EQ(arcs.size(), 5u);
    for (int k = 4; k <= 8; ++k) {
        EXPECT_EQ(arcs[k - 4].rx, k);
        EXPECT_EQ(arcs[k - 4].a, QPointF(12, 8));
        EXPECT_EQ(arcs[k - 4].state.strokeWidth, 2);
    }
    EXPECT_NEAR(OfKind(c.ops, WheelOp::Line)[0].state.strokeWidth, 23.75 / 18, 1e-12);

    // With no name the star draws no text: a circle inset 3 from each side (23.75 - 3 = 20.75) and
    // eight 3 px rays. Ray 0 is horizontal from the left edge; rays 4 to 7 are diagonal, the last
    // ending at (S - 6, S - 6).
    c = Paint(23.75, [] { PaintStarTextGlyph(O, QString()); });
    EXPECT_EQ(OfKind(c.ops, WheelOp::Ellipse)[0].rect, QRectF(QPointF(3, 3), QPointF(20.75, 20.75)));
    EXPECT_TRUE(OfKind(c.ops, WheelOp::Text).empty());
    lines = OfKind(c.ops, WheelOp::Line);
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[0].a, QPointF(0, 12));
    EXPECT_EQ(lines[0].b, QPointF(3, 12));
    EXPECT_EQ(lines[4].a, QPointF(3, 3));
    EXPECT_EQ(lines[4].b, QPointF(6, 6));
    EXPECT_EQ(lines[7].b, QPointF(23.75 - 6, 23.75 - 6));
}

TEST_F(Glyphs, Lettering) {
    WriteSetting("ColorC2_25", "navy");
    // A name is shown upper-cased and cut to three characters, "éris" becoming "ÉRI". An empty
    // name draws no text.
    struct Case { QString name, shown; } cases[] = {
        {QStringLiteral("éris"), QStringLiteral("ÉRI")},
        {QStringLiteral("io"), QStringLiteral("IO")},
        {QString(), QString()}};
    for (const auto& k : cases) {
        const auto texts = OfKind(Paint(23.75, [&] { PaintAsteroidTextGlyph(O, k.name, false); }).ops, WheelOp::Text);
        if (k.shown.isEmpty()) {
            EXPECT_TRUE(texts.empty());
            continue;
        }
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].text, k.shown);
        // Letters use size 8 and the ColorC2_25 colour, in a band from y 4 to 20 across the box.
        EXPECT_EQ(texts[0].state.fontSize, 8);
        EXPECT_EQ(texts[0].state.fill, QColor("navy"));
        EXPECT_EQ(texts[0].rect, QRectF(QPointF(0, 4), QPointF(23.75, 20)));
    }
}

TEST_F(Glyphs, DispatchCoversEveryCode) {
    // Every listed code, with plate, mark and name "x", must record something. Codes 0, 21 and 50
    // must record nothing.
    const int codes[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20,
                         101, 102, 103, 104, 117, 110, 209, 238, 250, 301, 365};
    for (int code : codes)
        EXPECT_FALSE(Paint(23.75, [code] { PaintBodyGlyph(code, O, true, true, QStringLiteral("x")); }).ops.empty())
            << code;
    for (int code : {0, 21, 50})
        EXPECT_TRUE(Paint(23.75, [code] { PaintBodyGlyph(code, O, true, true, QString()); }).ops.empty()) << code;
}

}  // namespace
