// Aspect lines: which are drawn, their ends, widths and colours, and symbols.
#include "support/wheel_fixture.h"

namespace {

// Every test starts with ResetWheelState; the tests below freely write bodies, aspects, settings
// and HoverObject, and they count on starting clean.
class AspectLines : public ::testing::Test {
protected:
    void SetUp() override { ResetWheelState(); }
};

// Only the ops recorded under the "aspects" mark are kept, so strokes of glyphs, cusps and rings
// are never counted as aspect lines.
std::vector<WheelOp> AspectOps(const RecordingCanvas& c) { return Section(c, "aspects"); }

TEST_F(AspectLines, WidthFromOrb) {
    // With WheelRadius 285 the full width is 2.85 (285/100) and a hovered object's is 3.5625
    // (285/80). The width falls linearly with deviation over orb: dev 2.5 of orb 5 gives 2.85 ×
    // 0.5 = 1.425. At or past the orb, and for NaN, the floor 0.4 holds, while orb 0 with dev 0
    // still gives the full width.
    WheelRadius = 285;
    struct Case { double dev, orb; int hover; double width; } cases[] = {
        {0, 5, 0, 2.85}, {0, 5, 1, 3.5625}, {5, 5, 0, 0.4}, {2.5, 5, 0, 1.425},
        {0, 0, 0, 2.85},              // exact at orb 0: full width
        {7, 5, 0, 0.4},               // past the orb
        {std::nan(""), 5, 0, 0.4},    // nothing non-finite reaches the pen
    };
    for (const auto& c : cases) {
        HoverObject = static_cast<Byte>(c.hover);
        EXPECT_NEAR(AspectLineWidth(c.dev, c.orb), c.width, 1e-9) << c.dev << " " << c.orb;
    }
}

TEST_F(AspectLines, OppositionAcrossTheWheel) {
    // Bodies at 90 and 270 degrees stand opposite: the expected ends (300,146) and (300,554) lie
    // 204 either side of their midpoint (300,350), the radius that AtLongitude is given further
    // down.
    PutBody(1, 1, 2, 90);
    PutBody(2, 2, 2, 270);
    // The aspect is stored both ways, (2,1) and (1,2), yet one line is expected: a pair is drawn
    // once.
    PutAspect(2, 1, 2, 5, 0, 8);
    PutAspect(2, 2, 1, 5, 0, 8);
    RecordingCanvas c = Render();
    const auto lines = OfKind(AspectOps(c), WheelOp::Line);
    ASSERT_EQ(lines.size(), 1u);
    ExpectNear(lines[0].a, QPointF(300, 146));  // from the glyph of j to that of i
    ExpectNear(lines[0].b, QPointF(300, 554));
    // Deviation 0 gives the full width 2.85, as in WidthFromOrb with its radius of 285.
    EXPECT_NEAR(lines[0].state.strokeWidth, 2.85, 1e-9);
    EXPECT_EQ(lines[0].state.stroke, QColor(0xFF, 0x14, 0x93));
    EXPECT_EQ(lines[0].state.cap, WheelCap::Round);
    EXPECT_TRUE(OfKind(AspectOps(c), WheelOp::FillRoundRect).empty());  // symbols only on hover

    // Either switch alone sets the width to 1 whatever the deviation; the store is reset before
    // each, so the two never combine.
    struct Switch { const char* key; bool value; double width; } switches[] = {
        {"AspektyAccu", false, 1}, {"MysAspektOnly", true, 1}};
    for (const auto& s : switches) {
        ResetSettingsStore();
        WriteBoolSetting(s.key, s.value);
        const auto l = OfKind(AspectOps(Render()), WheelOp::Line);
        ASSERT_EQ(l.size(), 1u);
        EXPECT_EQ(l[0].state.strokeWidth, s.width) << s.key;
    }
}

TEST_F(AspectLines, HoveredObjectShowsOnlyItsOwnLinesOnTop) {
    // The bodies are 120 degrees apart. Every pair gets kind 4 with dev 1 of orb 6, and each body
    // with itself gets kind 1 with dev 0.
    PutBody(1, 1, 2, 0);
    PutBody(2, 2, 2, 120);
    PutBody(3, 3, 2, 240);
    for (int a = 1; a <= 3; ++a)
        for (int b = 1; b <= 3; ++b) PutAspect(2, a, b, a == b ? 1 : 4, a == b ? 0 : 1, 6);
    HoverObject = 1;
    RecordingCanvas c = Render();
    // In the recording the aspects section comes after the glyphs, so the hovered lines are
    // painted over them.
    EXPECT_GT(IndexOfMark(c, "aspects"), IndexOfMark(c, "glyphs"));
    const auto ops = AspectOps(c);
    const auto lines = OfKind(ops, WheelOp::Line);
    std::vector<WheelOp> aspectLines;
    // Symbol strokes share the aspects section; they are 1 or thinner and are dropped here.
    for (const auto& l : lines)
        if (l.state.strokeWidth > 1) aspectLines.push_back(l);  // symbol strokes are thinner
    ASSERT_EQ(aspectLines.size(), 2u);  // no line of body 1 with itself, none between 2 and 3
    for (const auto& l : aspectLines) {
        // Both kept lines start at body 1's glyph (radius 204, longitude 0): only the hovered
        // body's lines stay.
        ExpectNear(l.a, AtLongitude(204, 0));
        EXPECT_NE(l.a, l.b);
        // Dev 1 of orb 6 on the hovered width: 3.5625 × 5/6 ≈ 2.97.
        EXPECT_NEAR(l.state.strokeWidth, (1 - 1.0 / 6) * 285 / 80, 1e-9);
        EXPECT_EQ(l.state.stroke, QColor(Qt::blue));
    }
    const auto boxes = OfKind(ops, WheelOp::FillRoundRect);
    ASSERT_EQ(boxes.size(), 2u);
    // There is one box per line, at opacity 0.7 with corner radius 3, 9.5 square and centred on
    // the line's midpoint.
    EXPECT_EQ(boxes[0].state.opacity, 0.7);
    EXPECT_EQ(boxes[0].rx, 3);
    EXPECT_EQ(boxes[0].rect.size(), QSizeF(9.5, 9.5));
    ExpectNear(boxes[0].rect.center(), (aspectLines[0].a + aspectLines[0].b) / 2);
}

TEST_F(AspectLines, SettingsChooseWhatIsDrawn) {
    PutBody(1, 1, 2, 0);
    PutBody(2, 2, 2, 60);
    PutAspect(2, 1, 2, 2, 0, 6);
    PutAspect(2, 2, 1, 2, 0, 6);
    // The fields are KreslitAspekty2, MysAspekt, the hovered object and the number of lines. With
    // KreslitAspekty2 on, the one line shows whatever the hover. With it off, the line shows only
    // when MysAspekt is on and body 1 is hovered.
    struct Case { bool aspects, hover; int hovered; int lines; } cases[] = {
        {true, true, 0, 1}, {true, true, 2, 1}, {true, false, 0, 1}, {true, false, 2, 1},
        {false, true, 0, 0}, {false, true, 1, 1}, {false, false, 0, 0}, {false, false, 1, 0}};
    for (const auto& k : cases) {
        ResetSettingsStore();
        WriteBoolSetting("KreslitAspekty2", k.aspects);
        WriteBoolSetting("MysAspekt", k.hover);
        // AspektSymbol off keeps symbol strokes out of the Line count.
        WriteBoolSetting("AspektSymbol", false);
        HoverObject = static_cast<Byte>(k.hovered);
        const auto lines = OfKind(AspectOps(Render()), WheelOp::Line);
        EXPECT_EQ(int(lines.size()), k.lines) << k.aspects << k.hover << k.hovered;
        if (!lines.empty()) EXPECT_EQ(lines[0].state.stroke, QColor("royalblue"));
    }
}

TEST_F(AspectLines, CuspAspectsFollowHousesAndAspektDum) {
    PutBody(1, 1, 2, 10);
    PutEqualHouses(2, 0);
    // Cusps are numbered 30 + cusp; orb 0 with dev 0 still yields the full width 2.85.
    PutAspect(2, 1, 31, 1, 0, 0);  // body 1 conjunct cusp 1, orb 0
    PutAspect(2, 31, 1, 1, 0, 0);
    RecordingCanvas c = Render();
    auto lines = OfKind(AspectOps(c), WheelOp::Line);
    ASSERT_EQ(lines.size(), 1u);
    ExpectNear(lines[0].a, QPointF(CuspPoints[2][1].x, CuspPoints[2][1].y));
    EXPECT_NEAR(lines[0].state.strokeWidth, 2.85, 1e-9);
    EXPECT_EQ(lines[0].state.stroke, QColor("brown"));

    // AspektDum2 off drops slot 2's cusp lines, but a hovered cusp (31) gets its own line back.
    WriteBoolSetting("AspektDum2", false);
    EXPECT_TRUE(OfKind(AspectOps(Render()), WheelOp::Line).empty());
    HoverObject = 31;  // the hovered cusp still shows its aspects
    WriteBoolSetting("AspektSymbol", false);
    EXPECT_EQ(OfKind(AspectOps(Render()), WheelOp::Line).size(), 1u);
}

TEST_F(AspectLines, BiwheelReadsTheCrossEntries) {
    // Slot 4 holds the cross aspects between the chart in slot 2 and the one in slot 4, with cusps
    // as 30 + n on both sides.
    CurrentChartSlot = 4;
    PutBody(1, 1, 2, 0);
    PutBody(1, 1, 4, 90);
    PutEqualHouses(2, 0);
    PutEqualHouses(4, 45);
    PutAspect(4, 1, 1, 3, 0, 6);        // inner body x outer body
    PutAspect(4, 1, 30 + 3, 4, 0, 6);   // inner body x outer cusp 3
    PutAspect(4, 30 + 3, 30 + 5, 2, 0, 6);  // outer cusp 3 x inner cusp 5
    PutAspect(4, 30 + 5, 1, 5, 0, 6);   // inner cusp 5 x outer body
    WriteBoolSetting("AspektSymbol", false);

    // Hover 0 draws all four cross lines. Hovering 133 (cusp 3 of slot 4, as the ends below show),
    // 35, 1 or 101 keeps two, listed by colour in drawing order.
    struct Case { int hover; std::vector<QColor> colours; } cases[] = {
        {0, {QColor("red"), QColor("blue"), QColor("deeppink"), QColor("royalblue")}},
        {133, {QColor("blue"), QColor("royalblue")}},
        {35, {QColor("deeppink"), QColor("royalblue")}},
        {1, {QColor("red"), QColor("blue")}},
        {101, {QColor("red"), QColor("deeppink")}},
    };
    for (const auto& k : cases) {
        HoverObject = static_cast<Byte>(k.hover);
        const auto lines = OfKind(AspectOps(Render()), WheelOp::Line);
        ASSERT_EQ(lines.size(), k.colours.size()) << k.hover;
        for (size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i].state.stroke, k.colours[i]) << k.hover;
    }
    HoverObject = 133;
    const auto lines = OfKind(AspectOps(Render()), WheelOp::Line);
    // The lines start at the hovered cusp and end at a glyph's centre (top-left plus half of
    // GlyphSize) or at slot 2's cusp 5.
    ExpectNear(lines[0].a, QPointF(CuspPoints[4][3].x, CuspPoints[4][3].y));
    ExpectNear(lines[0].b, QPointF(GlyphPositions[2][1].x + GlyphSize / 2, GlyphPositions[2][1].y + GlyphSize / 2));
    ExpectNear(lines[1].b, QPointF(CuspPoints[2][5].x, CuspPoints[2][5].y));

    HoverObject = 0;
    // AspektDum4 off leaves only the body-to-body line; the three lines with a cusp go.
    WriteBoolSetting("AspektDum4", false);
    EXPECT_EQ(OfKind(AspectOps(Render()), WheelOp::Line).size(), 1u);
}

TEST_F(AspectLines, SymbolGeometry) {
    // Kind 1 is an ellipse in the lower-left of the 9.5 box, (0,3) to (6,9.5), and a stroke from
    // (5,4) to its top-right corner, black at AspectSymbolLineWidth.
    AspectSymbolSize = 9.5;
    AspectSymbolLineWidth = 0.95;
    RecordingCanvas c = Paint(23.75, [] { PaintAspectSymbol(1, QPointF(0, 0)); });
    ASSERT_EQ(c.ops.size(), 2u);
    EXPECT_EQ(c.ops[0].kind, WheelOp::Ellipse);
    EXPECT_EQ(c.ops[0].rect, QRectF(QPointF(0, 3), QPointF(6, 9.5)));
    EXPECT_EQ(c.ops[1].a, QPointF(5, 4));
    EXPECT_EQ(c.ops[1].b, QPointF(9.5, 0));
    EXPECT_EQ(c.ops[1].state.stroke, QColor(Qt::black));  // symbol default of kind 1
    EXPECT_EQ(c.ops[1].state.strokeWidth, 0.95);

    // Kind 2 at (10,20) makes four ops; the third runs from 1 inside the box's top-left to 1
    // inside its bottom-right (10 + 9.5 − 1 = 18.5).
    c = Paint(23.75, [] { PaintAspectSymbol(2, QPointF(10, 20)); });
    ASSERT_EQ(c.ops.size(), 4u);
    EXPECT_EQ(c.ops[2].a, QPointF(11, 21));  // k = 1
    EXPECT_EQ(c.ops[2].b, QPointF(18.5, 28.5));

    // Kind 7 includes one arc of radius 2 at (0,7), starting at 270 degrees and sweeping 180.
    c = Paint(23.75, [] { PaintAspectSymbol(7, QPointF(0, 0)); });
    const auto arcs = OfKind(c.ops, WheelOp::Arc);
    ASSERT_EQ(arcs.size(), 1u);
    EXPECT_EQ(arcs[0].a, QPointF(0, 7));
    EXPECT_EQ(arcs[0].rx, 2);
    EXPECT_EQ(arcs[0].start, 270);
    EXPECT_EQ(arcs[0].sweep, 180);

    // Every kind draws something; kinds out of range draw nothing.
    for (int k = 0; k <= 21; ++k) {
        c = Paint(23.75, [k] { PaintAspectSymbol(k, QPointF(0, 0)); });
        EXPECT_EQ(c.ops.empty(), k < 1 || k > 20) << k;
    }
}

TEST_F(AspectLines, ZeroOrbsAndCrowdsDrawFinitely) {
    // A crowd: every body slot at longitude 100.5, ids past 20 moved to 80 + n, and every matrix
    // entry an aspect with orb and dev 0 and kinds cycling through 1..20. Hovers include numbers
    // matching nothing, and every recorded width and end must stay finite.
    for (int n = 1; n <= kBodySlots; ++n) PutBody(n, n <= 20 ? n : 80 + n, 2, 100.5);
    for (int a = 1; a <= kMatrix; ++a)
        for (int b = 1; b <= kMatrix; ++b) PutAspect(2, a, b, 1 + (a + b) % 20, 0, 0);
    PutEqualHouses(2, 3);
    for (int hover : {0, 1, 17, 31, 42, 99, 131, 200}) {
        HoverObject = static_cast<Byte>(hover);
        for (const auto& op : Render().ops) {
            ASSERT_TRUE(std::isfinite(op.state.strokeWidth));
            ASSERT_TRUE(std::isfinite(op.a.x()) && std::isfinite(op.b.y()));
        }
    }
}

}  // namespace
