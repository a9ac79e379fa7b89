// Glyph placement inside and outside the ring, cusp points and houses.
#include "support/wheel_fixture.h"

namespace {

class Placement : public ::testing::Test {
protected:
    void SetUp() override { ResetWheelState(); }
};

// The stored position is offset from the glyph's centre by half of GlyphSize on each axis, so
// adding it back gives the point every expectation here compares.
QPointF Centre(int slot, int n) {
    return QPointF(GlyphPositions[slot][n].x + GlyphSize / 2, GlyphPositions[slot][n].y + GlyphSize / 2);
}

double RadiusOf(QPointF p) { return std::hypot(p.x() - WheelCenterX, p.y() - WheelCenterY); }

TEST_F(Placement, InnerGlyphsSitInsideTheRing) {
    // Each case puts one body on the circle of radius 204 around (300, 350): longitude 0 lies
    // left, 90 below, 180 right and 270 above, so longitudes grow counterclockwise on screen.
    struct Case { double L; QPointF centre; } cases[] = {
        {0, {96, 350}}, {90, {300, 554}}, {270, {300, 146}}, {180, {504, 350}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.L);
        ResetWheelState();
        PutBody(1, 1, 2, c.L);
        RecordingCanvas rec = Render();
        ExpectNear(Centre(2, 1), c.centre);
        // The inner placement section holds exactly one pointer, running from the glyph centre to
        // the point on radius 228 at the body's true longitude.
        const auto pointers = OfKind(Section(rec, "place-inner"), WheelOp::Line);
        ASSERT_EQ(pointers.size(), 1u);
        ExpectNear(pointers[0].a, c.centre);
        ExpectNear(pointers[0].b, AtLongitude(228, c.L));
        EXPECT_EQ(pointers[0].state.strokeWidth, 0.5);
        EXPECT_EQ(pointers[0].state.stroke, QColor("black"));
        EXPECT_EQ(pointers[0].state.cap, WheelCap::Round);
    }
    // After the loop the last case, longitude 180, is in place: its centre x 504 minus half a
    // glyph, 11.875, gives the stored corner.
    EXPECT_FLOAT_EQ(GlyphPositions[2][1].x, 504 - 11.875);
}

TEST_F(Placement, SecondInnerGlyphMovesInwardUntilFree) {
    PutBody(1, 1, 2, 0);
    PutBody(2, 2, 2, 0);
    PutBody(3, 3, 2, 120);  // elsewhere: not pushed
    Render();
    // Bodies 1 and 2 share longitude 0: the first keeps radius 204 and the second lands at x 122,
    // 26 pixels nearer the centre (radius 178).
    ExpectNear(Centre(2, 1), QPointF(96, 350));
    ExpectNear(Centre(2, 2), QPointF(122, 350));  // e = 50, the first with a gap of G + 2
    EXPECT_NEAR(RadiusOf(Centre(2, 3)), 204, 1e-3);
    // Inactive body slots stay unplaced.
    EXPECT_EQ(GlyphPositions[2][4].x, 0);
    EXPECT_EQ(GlyphPositions[2][4].y, 0);
}

TEST_F(Placement, OuterGlyphsSpreadClockwise) {
    CurrentChartSlot = 4;
    PutBody(1, 1, 4, 0);
    PutBody(2, 2, 4, 0);
    RecordingCanvas rec = Render();
    ASSERT_EQ(WheelRadius, 246);
    // In the bi-wheel outer glyphs sit at 246 + 15 + 11.875 = 272.875, so longitude 0 puts the
    // first centre at x 300 - 272.875 = 27.125; the second, 5.5 degrees on, is at 300 - 272.875
    // cos 5.5° ≈ 28.38 and 350 - 272.875 sin 5.5° ≈ 323.85.
    ExpectNear(Centre(4, 1), QPointF(27.125, 350));
    ExpectNear(Centre(4, 2), QPointF(28.38, 323.85), 0.01);  // 11 half-degree steps
    const auto pointers = OfKind(Section(rec, "place-outer"), WheelOp::Line);
    ASSERT_EQ(pointers.size(), 2u);
    ExpectNear(pointers[0].b, QPointF(54, 350));
    ExpectNear(pointers[1].b, QPointF(54, 350));  // true longitude, outer circle
    ExpectNear(pointers[1].a, Centre(4, 2));
}

// Placement goes by screen angle and the larger longitude 0.7 has the smaller one, so body 3 is
// placed first on radius 272.875 and bodies 1 and 2 at 0.2 are stepped away; body 2, placed after
// body 1, ends higher, that is further clockwise.
TEST_F(Placement, OuterOrderIsByScreenAngleThenBodySlot) {
    CurrentChartSlot = 4;
    PutBody(1, 1, 4, 0.2);   // smaller screen angle than 0 ... placed after slot 3
    PutBody(2, 2, 4, 0.2);
    PutBody(3, 3, 4, 0.7);   // largest longitude: smallest screen angle, placed first
    Render();
    // Slot 3 keeps its true place; slots 1 and 2 step away from it.
    ExpectNear(Centre(4, 3), AtLongitude(246 + 15 + 11.875, 0.7));
    EXPECT_TRUE(OuterGlyphFree(1, 4));
    EXPECT_TRUE(OuterGlyphFree(2, 4));
    EXPECT_LT(Centre(4, 2).y(), Centre(4, 1).y());  // moved further clockwise (up at 9 o'clock)
}

// Every body slot goes to longitude 42.3 in slot 2 and in the slot drawn, under two glyph zooms
// and two picture sizes; in the single-wheel cases both calls fill slot 2.
TEST_F(Placement, CrowdedChartsEndAndStayOnTheWheel) {
    struct Case { int slot, zoom; double w, h; } cases[] = {
        {2, 10, 600, 700}, {2, 15, 600, 700}, {4, 10, 600, 700}, {4, 15, 600, 700},
        {4, 15, 300, 300}, {2, 15, 300, 300}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.slot) + " zoom " + std::to_string(c.zoom));
        ResetWheelState();
        WriteIntSetting(keys::ZoomObjektu, c.zoom);
        CurrentChartSlot = static_cast<Byte>(c.slot);
        for (int n = 1; n <= kBodySlots; ++n) {
            const int code = n <= 20 ? n : 80 + n;  // asteroids 101..110
            PutBody(n, code, 2, 42.3);
            PutBody(n, code, c.slot, 42.3);
        }
        Render(c.w, c.h);
        const double R = WheelRadius, w = ZodiacRingWidth;
        for (int n = 1; n <= kBodySlots; ++n) {
            const QPointF p = Centre(2, n);
            ASSERT_TRUE(std::isfinite(p.x()) && std::isfinite(p.y()));
            const double rad = RadiusOf(p);
            // Never past the central circle, unless the first place already is.
            const double first = R - w - RoundHalfEvenInt(GlyphSize / 2 + 12);
            EXPECT_GE(rad, std::min(first, R / 4 + GlyphSize / 2 - 1) - 1e-3);
            EXPECT_LE(rad, R - w);
            if (c.slot == 4) {
                const QPointF q = Centre(4, n);
                // Outer glyphs are pushed along their circle, not off it: each centre stays at R +
                // 15 + half a glyph.
                EXPECT_NEAR(RadiusOf(q), R + 15 + GlyphSize / 2, 1e-3);
            }
        }
        if (c.slot == 4 && c.w != 300)  // the small bi-wheel leaves no room for every glyph
            for (int n = 1; n <= kBodySlots; ++n) EXPECT_TRUE(OuterGlyphFree(n, 4)) << n;
    }
}

// A value of 777 counts as no candidate and then 0 is returned; equal angles go to the lower index
// (3 before 5), values past 2 pi such as 7.5 still compete, and NaN is passed over.
TEST_F(Placement, NextSmallestAngle) {
    double a[kBodySlots + 1];
    for (double& v : a) v = 777;
    EXPECT_EQ(NextSmallestAngle(a), 0);
    a[5] = 2.0;
    a[3] = 2.0;
    a[9] = 7.5;  // at or above 2 pi stays as it is
    EXPECT_EQ(NextSmallestAngle(a), 3);
    a[3] = 777;
    EXPECT_EQ(NextSmallestAngle(a), 5);
    a[5] = std::nan("");
    EXPECT_EQ(NextSmallestAngle(a), 9);
}

// Equal houses from 0: cusp i lies at longitude 30(i - 1) on radius 228, so cusp I's disc is
// centred at x 300 - 228 = 72.
TEST_F(Placement, CuspPointsAndHouses) {
    PutEqualHouses(2, 0);
    RecordingCanvas rec = Render();
    for (int i = 1; i <= 12; ++i) {
        SCOPED_TRACE(i);
        ExpectNear(QPointF(CuspPoints[2][i].x, CuspPoints[2][i].y), AtLongitude(228, 30.0 * (i - 1)));
    }
    EXPECT_EQ(CuspLabelSize, 20);
    const auto houses = Section(rec, "houses-slot");
    const auto axes = OfKind(houses, WheelOp::Line);
    ASSERT_EQ(axes.size(), 6u);
    // Only axes 1 and 4, the I–VII and IV–X pairs in the order the discs show, are solid and 3
    // wide; the other four are dashed and 1 wide.
    for (int i = 1; i <= 6; ++i) {
        const bool main = i == 1 || i == 4;
        EXPECT_EQ(axes[i - 1].state.strokeWidth, main ? 3 : 1);
        EXPECT_EQ(axes[i - 1].state.dash, main ? WheelDash::Solid : WheelDash::Dashed);
        EXPECT_EQ(axes[i - 1].state.stroke, QColor(0x00, 0x64, 0x00));
    }
    const auto discs = OfKind(houses, WheelOp::FillEllipse);
    const auto numerals = OfKind(houses, WheelOp::Text);
    ASSERT_EQ(discs.size(), 12u);
    ASSERT_EQ(numerals.size(), 12u);
    const char* order[12] = {"I", "VII", "II", "VIII", "III", "IX", "IV", "X", "V", "XI", "VI", "XII"};
    for (int k = 0; k < 12; ++k) {
        EXPECT_EQ(discs[k].rect.size(), QSizeF(20, 20));
        EXPECT_EQ(discs[k].state.fill, QColor(0x80, 0x00, 0x80));
        EXPECT_EQ(numerals[k].text, QString::fromLatin1(order[k]));
        EXPECT_EQ(numerals[k].state.fill, QColor(0xFF, 0xFF, 0xE0));
        EXPECT_EQ(numerals[k].rect, discs[k].rect);
    }
    ExpectNear(discs[0].rect.center(), QPointF(72, 350));
}

// With ShowHouses off the houses section and its mark are absent and the preset cusp point
// survives, so cusp points are not recomputed for hidden houses.
TEST_F(Placement, HiddenHousesGiveNoCuspsOrHouses) {
    PutEqualHouses(2, 0);
    ShowHouses[2] = false;
    CuspPoints[2][1] = WheelPoint{1, 2};
    RecordingCanvas rec = Render();
    EXPECT_TRUE(Section(rec, "houses-slot").empty());
    EXPECT_EQ(IndexOfMark(rec, "houses-slot"), -1);
    EXPECT_EQ(CuspPoints[2][1].x, 1);  // untouched
}

TEST_F(Placement, OuterHousesAndTheCentralCircle) {
    CurrentChartSlot = 4;
    PutEqualHouses(2, 0);
    for (int i = 1; i <= 12; ++i) Houses[4][i].delka = std::fmod(200 + 30.0 * (i - 1), 360.0);
    Houses[4][6].delka = 350;
    Houses[4][7].delka = 20;  // house 6 runs across 0 Aries
    HousesValid[4] = ShowHouses[4] = true;
    RecordingCanvas rec = Render();
    ASSERT_EQ(WheelRadius, 246);
    ExpectNear(QPointF(CuspPoints[4][1].x, CuspPoints[4][1].y), AtLongitude(246, 200));
    ExpectNear(QPointF(CuspPoints[4][7].x, CuspPoints[4][7].y), AtLongitude(246, 20));

    const int second = IndexOfMark(rec, "houses-slot", 1);
    ASSERT_GT(second, 0);
    std::vector<WheelOp> outer(rec.ops.begin() + second + 1, rec.ops.end());
    const auto circles = OfKind(outer, WheelOp::Ellipse);
    ASSERT_EQ(circles.size(), 1u);
    // The central circle has radius 246 / 4 = 61.5, so its square is 123 wide around (300, 350).
    EXPECT_EQ(circles[0].rect, QRectF(300 - 61.5, 350 - 61.5, 123, 123));
    bool filled = false;
    for (const auto& op : OfKind(outer, WheelOp::FillEllipse))
        if (op.rect == circles[0].rect) {
            filled = true;
            EXPECT_EQ(op.state.fill, QColor(0x98, 0xFB, 0x98));
        }
    EXPECT_TRUE(filled);
    // No axes across the wheel for the outer chart: only the six in the circle.
    int axes = 0;
    for (const auto& op : OfKind(outer, WheelOp::Line)) {
        ++axes;
        EXPECT_NEAR(RadiusOf(op.a), 61.5, 1e-3);
    }
    EXPECT_EQ(axes, 6);
    bool six = false;
    for (const auto& op : OfKind(outer, WheelOp::Text))
        if (op.text == QLatin1String("VI") && RadiusOf(op.rect.center()) < 61.5) {
            six = true;
            // House VI spans 350 to 20, so its numeral sits at the middle longitude 5, on radius
            // 49.2 = 0.8 × 61.5 inside the circle.
            ExpectNear(op.rect.center(), AtLongitude(49.2, 5));
            EXPECT_EQ(op.state.fill, QColor(0x00, 0x64, 0x00));
        }
    EXPECT_TRUE(six);

    WriteBoolSetting(keys::VnitrniKruh, false);
    rec = Render();
    std::vector<WheelOp> off(rec.ops.begin() + IndexOfMark(rec, "houses-slot", 1) + 1, rec.ops.end());
    EXPECT_TRUE(OfKind(Section(rec, "houses-slot"), WheelOp::Ellipse).empty());
    for (const auto& op : OfKind(off, WheelOp::Ellipse)) EXPECT_NE(op.rect.width(), 123);
}

// Code 105 takes AsteroidNames[5] and code 301 takes FixedStars[1], each name cut to three
// capitals; codes 150 and 21 draw nothing and leave their positions at 0.
TEST_F(Placement, BodyGlyphDispatchAndNames) {
    PutBody(1, 105, 2, 10, true);  // lettered asteroid
    PutBody(2, 150, 2, 100);       // an asteroid code without a position row: not drawn
    PutBody(3, 301, 2, 200);
    PutBody(4, 21, 2, 300);        // a house cusp has no glyph
    AsteroidNames[5] = "éris";
    FixedStars[1].Nazev = "Sirius";
    RecordingCanvas rec = Render();
    const auto texts = OfKind(Section(rec, "glyphs-slot"), WheelOp::Text);
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0].text, QStringLiteral("ÉRI"));
    EXPECT_EQ(texts[1].text, QStringLiteral("R"));
    EXPECT_EQ(texts[2].text, QStringLiteral("SIR"));
    EXPECT_EQ(GlyphPositions[2][2].x, 0);
    EXPECT_EQ(GlyphPositions[2][4].x, 0);
}

}  // namespace
