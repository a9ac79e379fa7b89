// Wheel frame: sizes, guards, rotation, ring, decans, header, drawing order.
#include "support/wheel_fixture.h"

#include "core/DateCodec.h"

namespace {

// Each test starts from ResetWheelState, so settings, chart slots and the hover written by an
// earlier test never carry over into the next.
class Frame : public ::testing::Test {
protected:
    void SetUp() override { ResetWheelState(); }
};

// One row of the size table: a w by h picture drawn for chart slot `slot` with the zoom setting
// given as text, and the WheelRadius, ZodiacRingWidth and GlyphSize the render must then hold.
struct SizeCase {
    const char* name;
    double w, h;
    int slot;
    const char* zoom;
    int radius, ring;
    double glyph;
    bool noHeader = false;  // a header would make this wheel smaller (below)
};

// The rows follow one rule: the single wheel's radius is min(w, h) / 2 - 15 rounded half to even
// (600 gives 285, 601 gives 285.5 and so 286, 603 gives 286.5 and so 286 again). The ring is a
// fifth of it (57), and the glyph is that radius times the zoom over 120 (285 * 10 / 120 = 23.75,
// 35.625 at 15, 11.875 at 5). A bi-wheel gets a smaller radius (246) but keeps the single wheel's
// glyph size.
TEST_F(Frame, SizesFollowThePicture) {
    const SizeCase cases[] = {
        {"600x700 single", 600, 700, 2, "10", 285, 57, 23.75},
        {"600x700 bi-wheel", 600, 700, 4, "10", 246, 49, 23.75},
        {"zoom 15 bi-wheel", 600, 700, 4, "15", 234, 47, 35.625},
        {"m 601 rounds to even", 601, 700, 2, "10", 286, 57, 286.0 / 12},
        {"m 603 rounds to even", 603, 700, 2, "10", 286, 57, 286.0 / 12},
        {"small bi-wheel at the largest glyphs", 300, 300, 4, "15", 103, 21, 16.875, true},
        {"unreadable zoom reads 10", 600, 700, 2, "abc", 285, 57, 23.75},
        // Beyond the drawing panel's 5..15 the nearest end: never too small to see.
        {"zoom -5 reads 5", 600, 700, 2, "-5", 285, 57, 11.875},
        {"zoom 99 reads 15", 600, 700, 2, "99", 285, 57, 35.625},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CurrentChartSlot = static_cast<Byte>(c.slot);
        // The zoom is written as text so that unreadable and out-of-range values can be tried;
        // only the defaulted or clamped value shows in the sizes.
        WriteSetting("ZoomObjektu", c.zoom);
        // The header is switched off only for the row marked noHeader, since in a 300 by 300
        // bi-wheel it would change the expected radius.
        WriteBoolSetting("InfoText", !c.noHeader);
        Render(c.w, c.h);
        EXPECT_EQ(WheelRadius, c.radius);
        EXPECT_EQ(ZodiacRingWidth, c.ring);
        EXPECT_NEAR(GlyphSize, c.glyph, 1e-9);
        // Strokes and aspect symbols scale with the computed sizes: glyph lines are an eighteenth
        // of the glyph, aspect symbols a thirtieth of the radius and their lines a
        // three-hundredth.
        EXPECT_NEAR(GlyphLineWidth, c.glyph / 18, 1e-9);
        EXPECT_NEAR(AspectSymbolSize, c.radius / 30.0, 1e-9);
        EXPECT_NEAR(AspectSymbolLineWidth, c.radius / 300.0, 1e-9);
        EXPECT_FLOAT_EQ(WheelCenterX, c.w / 2);
        EXPECT_FLOAT_EQ(WheelCenterY, c.h / 2);
    }
}

TEST_F(Frame, GuardsDrawNothingOrTheNotice) {
    // With AppReady false a render must record no operation at all, not even the clear.
    AppReady = false;
    EXPECT_TRUE(Render().ops.empty());
    AppReady = true;

    // DrawChartWheel is called directly, so the picture's later fields can be set by hand: with 9
    // in the fourth field nothing is recorded, with 299 only the clear and the "Too small" notice
    // between Begin and End.
    RecordingCanvas c;
    WheelPicture pic{600, 700, 1, 9, 900};
    DrawChartWheel(c, pic);
    EXPECT_TRUE(c.ops.empty());

    pic = WheelPicture{285, 886, 1, 299, 900};
    DrawChartWheel(c, pic);
    // Mark operations are section labels, not drawing, so they are left out before counting.
    std::vector<WheelOp> drawn;
    for (const auto& op : c.ops)
        if (op.kind != WheelOp::Mark) drawn.push_back(op);
    ASSERT_EQ(drawn.size(), 4u);
    EXPECT_EQ(drawn[0].kind, WheelOp::Clear);
    EXPECT_EQ(drawn[0].pixels, QSize(285, 886));
    EXPECT_EQ(drawn[1].kind, WheelOp::Begin);
    ASSERT_EQ(drawn[2].kind, WheelOp::Text);
    EXPECT_EQ(drawn[2].text, QStringLiteral("Too small"));
    // The notice box runs from a 5 px margin at the top left to the picture's bottom-right corner.
    EXPECT_EQ(drawn[2].rect, QRectF(QPointF(5, 5), QPointF(285, 886)));
    EXPECT_EQ(drawn[2].state.fontFamily, QStringLiteral("Liberation Sans"));
    EXPECT_EQ(drawn[2].state.fontSize, 10);
    EXPECT_TRUE(drawn[2].state.bold);
    EXPECT_EQ(drawn[2].state.fill, QColor(Qt::black));
    EXPECT_EQ(drawn[3].kind, WheelOp::End);
}

// The canvas is cleared in device pixels, 600.5 by 700 at scale 2 giving 1201 by 1400. The colour
// setting reads as #AARRGGBB, so "#FF102030" is the opaque (0x10, 0x20, 0x30), and the same value
// is kept in ChartBackColor as rgba.
TEST_F(Frame, ClearUsesPixelSizeAndBackground) {
    WriteSetting("ColorP0_0", "#FF102030");
    RecordingCanvas c;
    WheelPicture pic{600.5, 700, 2};
    DrawChartWheel(c, pic);
    ASSERT_EQ(OfKind(c.ops, WheelOp::Clear).size(), 1u);
    const WheelOp clear = OfKind(c.ops, WheelOp::Clear)[0];
    EXPECT_EQ(clear.pixels, QSize(1201, 1400));
    EXPECT_EQ(clear.scale, 2);
    EXPECT_EQ(clear.color, QColor(0x10, 0x20, 0x30));
    EXPECT_EQ(ChartBackColor, QColor(0x10, 0x20, 0x30).rgba());
}

TEST_F(Frame, RotationFollowsTheAscendant) {
    PutBody(1, 13, 2, 123.4);
    Render();
    EXPECT_DOUBLE_EQ(WheelRotation, 123.4);
    // Rotating by the Ascendant's 123.4 puts that longitude at the left: 100 px from the centre
    // (300, 350) gives (200, 350).
    ExpectNear(AtLongitude(100, 123.4), QPointF(200, 350));

    // Orientation "1" turns rotation off. Longitude 0 then stays at the left, and the longitudes
    // run down from there.
    WriteSetting("Orientace", "1");
    Render();
    EXPECT_DOUBLE_EQ(WheelRotation, 0);
    ExpectNear(AtLongitude(100, 90), QPointF(300, 450));  // 90 degrees at the bottom

    // An orientation that cannot be read is the default: the Ascendant at the left.
    WriteSetting("Orientace", "abc");
    Render();
    EXPECT_DOUBLE_EQ(WheelRotation, 123.4);

    WriteSetting("Orientace", "0");
    // The Ascendant's entry in slot 2 is marked inactive, so rotation falls back to 0.
    BodyActive[2][1] = false;  // Ascendant not active: no rotation
    Render();
    EXPECT_DOUBLE_EQ(WheelRotation, 0);
}

// The default picture has its centre at (300, 350) and radius 285, so the outer circle's box
// starts at (15, 65). The inner circle is 57 px in, at radius 228.
TEST_F(Frame, RingCirclesAndTicks) {
    RecordingCanvas c = Render();
    const auto ring = Section(c, "ring");
    const auto circles = OfKind(ring, WheelOp::Ellipse);
    ASSERT_EQ(circles.size(), 2u);
    EXPECT_EQ(circles[0].rect, QRectF(15, 65, 570, 570));
    EXPECT_EQ(circles[1].rect, QRectF(72, 122, 456, 456));
    EXPECT_EQ(circles[0].state.strokeWidth, 2);
    EXPECT_EQ(circles[0].state.stroke, QColor(Qt::black));

    // One tick per degree, drawn outward from the inner circle at angle i from the right, with
    // screen y growing downward. A tick is 57 px every 30 degrees (the whole ring, with stroke 2),
    // 17 every 10, 11 every 5 and 6 elsewhere.
    const auto ticks = OfKind(ring, WheelOp::Line);
    ASSERT_EQ(ticks.size(), 360u);
    for (int i = 0; i < 360; ++i) {
        const int t = i % 30 == 0 ? 57 : i % 10 == 0 ? 17 : i % 5 == 0 ? 11 : 6;
        const double a = i * M_PI / 180;
        SCOPED_TRACE(i);
        ExpectNear(ticks[i].a, QPointF(300 + 228 * std::cos(a), 350 + 228 * std::sin(a)));
        ExpectNear(ticks[i].b, QPointF(300 + (228 + t) * std::cos(a), 350 + (228 + t) * std::sin(a)));
        EXPECT_EQ(ticks[i].state.strokeWidth, t == 57 ? 2 : 1);
    }
    // Degree 0 spans the ring to the right of the centre, from 300 + 228 to 300 + 285.
    ExpectNear(ticks[0].a, QPointF(528, 350));
    ExpectNear(ticks[0].b, QPointF(585, 350));
}

TEST_F(Frame, SignCellsAndColours) {
    WriteSetting("ColorP0_2", "DARKgreen");     // any case
    WriteSetting("ColorP0_3", "#FF123456");     // alpha, red, green, blue
    WriteSetting("ColorP0_1", "not a colour");  // falls back to the default
    WriteBoolSetting("ColorPoz0_4", false);     // water cells take the background
    RecordingCanvas c = Render();
    const auto ring = Section(c, "ring");
    const auto cells = OfKind(ring, WheelOp::FillEllipse);
    const auto glyphs = OfKind(ring, WheelOp::Text);
    ASSERT_EQ(cells.size(), 12u);
    ASSERT_EQ(glyphs.size(), 12u);
    // Cell k takes expected[k % 4]. The first is ColorP0_1, which is unreadable and so falls back
    // to its default red. Then come ColorP0_2 and ColorP0_3, and for the fourth the white
    // background, because ColorPoz0_4 is off.
    const QColor expected[4] = {QColor("red"), QColor("darkgreen"), QColor(0x12, 0x34, 0x56), QColor("white")};
    for (int k = 0; k < 12; ++k) {
        SCOPED_TRACE(k);
        // A cell sits at radius 228 + 0.6 * 57 = 262.2, at its sign's middle longitude 30k + 15,
        // on the screen angle 180 minus that longitude.
        const double a = (-30.0 * k - 15 + 180) * M_PI / 180;
        ExpectNear(cells[k].rect.center(), QPointF(300 + 262.2 * std::cos(a), 350 + 262.2 * std::sin(a)));
        EXPECT_EQ(cells[k].state.fill, expected[k % 4]);
        // The glyphs are consecutive code points from 0x2648, each drawn in the same rect as its
        // cell.
        EXPECT_EQ(glyphs[k].text, QString(QChar(char16_t(0x2648 + k))));
        EXPECT_EQ(glyphs[k].rect, cells[k].rect);
        EXPECT_EQ(glyphs[k].state.fill, QColor(Qt::white));
        EXPECT_EQ(glyphs[k].state.fontFamily, QStringLiteral("DejaVu Sans"));
        EXPECT_EQ(glyphs[k].state.fontSize, 17);
        EXPECT_TRUE(glyphs[k].state.bold);
    }
    // Sign 0 is at angle 165: 300 + 262.2 cos 165 = 46.73 and 350 + 262.2 sin 165 = 417.86, just
    // below the left of the ring.
    ExpectNear(cells[0].rect.center(), QPointF(46.73, 417.86), 0.01);
}

TEST_F(Frame, DecansMoveSignsAndRestoreGlyphSize) {
    // With decans on, the cells move out to radius 228 + 0.7 * 57 = 267.9. After the decans are
    // painted, GlyphSize and its line width must be back at 23.75 and 23.75 / 18.
    WriteBoolSetting("KreslitDekany", true);
    RecordingCanvas c = Render();
    const auto cells = OfKind(Section(c, "ring"), WheelOp::FillEllipse);
    ASSERT_EQ(cells.size(), 12u);
    const double a = 165 * M_PI / 180;
    ExpectNear(cells[0].rect.center(), QPointF(300 + 267.9 * std::cos(a), 350 + 267.9 * std::sin(a)));
    EXPECT_DOUBLE_EQ(GlyphSize, 23.75);
    EXPECT_DOUBLE_EQ(GlyphLineWidth, 23.75 / 18);

    // Decan 1 is ruled by Mars: its shaft ends at the top-right corner of a
    // square of side 57/5 centred at radius 285 - 0.7 * 57, longitude 5.
    const auto decans = Section(c, "decans");
    ASSERT_FALSE(decans.empty());
    EXPECT_TRUE(OfKind(decans, WheelOp::FillRoundRect).empty());  // no plates
    // The decan centre lies at radius 285 - 39.9 = 245.1. Half of the 11.4 side is 5.7, so the
    // shaft ends 5.7 to the right and 5.7 up.
    const QPointF centre = AtLongitude(285 - 0.7 * 57, 5);
    const auto lines = OfKind(decans, WheelOp::Line);
    ASSERT_FALSE(lines.empty());
    ExpectNear(lines[0].b, QPointF(centre.x() + 5.7, centre.y() - 5.7));
    EXPECT_EQ(lines[0].state.strokeWidth, 1);
    EXPECT_TRUE(OfKind(decans, WheelOp::Text).empty());  // no retrograde marks
}

TEST_F(Frame, HeaderLines) {
    Clovek& s = ChartSlots[2];
    s.Jmeno = "Eva";
    s.MistoNazev = "Brno";
    s.CasNeznamy = true;
    s.Datum = EncodeDate(1990, 6, 1);
    s.Cas = EncodeTime(8, 5);
    WriteBoolSetting("Sider", true);
    RecordingCanvas c = Render();
    auto texts = OfKind(Section(c, "header"), WheelOp::Text);
    ASSERT_EQ(texts.size(), 4u);  // line 3 is empty and keeps its row
    EXPECT_EQ(texts[0].text, QStringLiteral("Eva"));
    EXPECT_TRUE(texts[1].text.contains(QStringLiteral("08:05 (UT")));
    EXPECT_TRUE(texts[1].text.contains(QStringLiteral("1990")));
    EXPECT_TRUE(texts[2].text.startsWith(QStringLiteral("Brno (")));
    EXPECT_TRUE(texts[3].text.startsWith(QStringLiteral("Sidereal, Ayanamsa: ")));
    // Rows are 17 px apart from a 5 px margin. With the time unknown there is no houses text, so
    // the fourth text sits at 5 + 4 * 17 = 73 and 56 stays blank.
    const double tops[4] = {5, 22, 39, 73};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(texts[k].rect.top(), tops[k]);
        EXPECT_EQ(texts[k].rect.left(), 5);
        EXPECT_EQ(texts[k].state.fontSize, 12);
        EXPECT_TRUE(texts[k].state.bold);  // kept from the ring
        EXPECT_TRUE(texts[k].singleLine);  // never wrapped in its own width
    }

    // A known time and a house system add "Houses: " plus the system's name as the fourth text.
    s.CasNeznamy = false;
    s.Dum = 1;
    HouseSystemNames[1] = "Placidus";
    c = Render();
    texts = OfKind(Section(c, "header"), WheelOp::Text);
    ASSERT_EQ(texts.size(), 5u);
    EXPECT_EQ(texts[3].text, QStringLiteral("Houses: Placidus"));

    // Composite: one line.
    CurrentChartSlot = 1;
    // A composite chart in slot 1 reduces the header to its name with the zodiac mode in
    // parentheses.
    ChartSlots[1].Jmeno = "A + B";
    c = Render();
    texts = OfKind(Section(c, "header"), WheelOp::Text);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, QStringLiteral("A + B (Sidereal)"));

    // Bi-wheel: a second block ending 5 px from the right edge.
    CurrentChartSlot = 4;
    ChartSlots[4].Jmeno = "Transit";
    c = Render();
    texts = OfKind(Section(c, "header"), WheelOp::Text);
    // In a 600 px bi-wheel the second block's lines end at 600 - 5 = 595 and start right of the
    // centre. Its first line, texts[5], follows the five lines of slot 2's block.
    int right = 0;
    for (const auto& t : texts)
        if (std::fabs(t.rect.right() - 595) < 1e-9) {
            ++right;
            EXPECT_GT(t.rect.left(), 300);
        }
    EXPECT_EQ(right, 5);
    EXPECT_EQ(texts[5].text, QStringLiteral("Transit"));
}

// The header's lines never meet the wheel: the wheel is made smaller where
// they would, down to four fifths of its size, and a line too long for its room
// beside that wheel is elided.
TEST_F(Frame, TheHeaderKeepsClearOfTheWheel) {
    // A long house-system name and a place make every slot's header long enough to reach the
    // wheel. Both slots get them, so single and bi-wheel cases carry the same lines.
    HouseSystemNames[1] = "Placidus (solstitial poles)";
    for (Clovek* c : {&ChartSlots[2], &ChartSlots[4]}) {
        c->MistoNazev = "Brno";
        c->CasNeznamy = false;
        c->Dum = 1;
        c->Datum = EncodeDate(1990, 6, 1);
    }
    const std::string words = "Eva Nováková Eva Nováková Eva Nováková Eva Nováková Eva Nováková Eva Nováková";
    struct Case {
        const char* name;
        double w, h;
        int slot;
        std::string person;
        bool shrinks, elided;
    } cases[] = {
        {"wide picture, short name", 900, 600, 2, "Eva", false, false},
        {"square picture", 560, 600, 2, "Eva", true, false},
        {"square bi-wheel", 560, 600, 4, "Eva", true, false},
        {"long name", 816, 610, 2, words, true, true},
        {"long name without a space", 816, 610, 4, std::string(300, 'x'), true, true},
        {"small bi-wheel", 300, 300, 4, "Eva", true, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        CurrentChartSlot = static_cast<Byte>(k.slot);
        ChartSlots[2].Jmeno = ChartSlots[4].Jmeno = k.person;
        WriteBoolSetting("InfoText", false);
        Render(k.w, k.h);
        // The radius drawn without a header is the reference: a case shrinks when the radius with
        // the header is smaller.
        const int full = WheelRadius;
        WriteBoolSetting("InfoText", true);
        RecordingCanvas c = Render(k.w, k.h);
        // In a bi-wheel the outer slot's glyphs stand 15 + GlyphSize beyond the radius, so the
        // zone the text must avoid grows by that much.
        const double reach = WheelRadius + (k.slot > 2 ? 15 + GlyphSize : 0);
        EXPECT_EQ(WheelRadius < full, k.shrinks) << WheelRadius << " " << full;
        // The floor is four fifths of the header-less min / 2 - 15, less 2 for rounding; 300 by
        // 300 gives 0.8 * 135 - 2 = 106.
        EXPECT_GE(reach, 0.8 * (std::min(k.w, k.h) / 2 - 15) - 2);  // the sizes are rounded
        bool elided = false;
        const auto texts = OfKind(Section(c, "header"), WheelOp::Text);
        ASSERT_GE(texts.size(), 4u);
        for (const WheelOp& t : texts) {
            const QRectF& r = t.rect;
            // dx and dy are the gaps from the centre to the text rect along each axis, zero where
            // the rect spans the centre's coordinate. Their hypotenuse is therefore the rect's
            // nearest distance to the centre.
            const double dx = std::max({r.left() - k.w / 2, 0.0, k.w / 2 - r.right()});
            const double dy = std::max({r.top() - k.h / 2, 0.0, k.h / 2 - r.bottom()});
            EXPECT_GE(std::hypot(dx, dy), reach) << t.text.toStdString();
            EXPECT_GE(r.left(), 0);
            EXPECT_LE(r.right(), k.w);
            if (t.text.endsWith(QChar(0x2026))) elided = true;
        }
        EXPECT_EQ(elided, k.elided);
    }
}

TEST_F(Frame, DrawingOrder) {
    PutBody(1, 1, 2, 10);
    PutBody(2, 2, 2, 100);
    PutEqualHouses(2, 0);
    // Collects the section labels that the Mark operations carry, in the order they were recorded.
    auto order = [](const RecordingCanvas& c) {
        std::vector<std::string> names;
        for (const auto& op : c.ops)
            if (op.kind == WheelOp::Mark) names.push_back(op.text.toStdString());
        return names;
    };
    const std::vector<std::string> calm = {"clear", "ring", "header", "place", "place-inner", "aspects",
                                           "houses", "houses-slot", "glyphs", "glyphs-slot"};
    EXPECT_EQ(order(Render()), calm);

    // While an object is hovered, aspects move after the glyphs and so are drawn last, on top of
    // them.
    HoverObject = 1;
    const std::vector<std::string> hovered = {"clear", "ring", "header", "place", "place-inner", "houses",
                                              "houses-slot", "glyphs", "glyphs-slot", "aspects"};
    EXPECT_EQ(order(Render()), hovered);

    HoverObject = 0;
    // A bi-wheel adds place-outer and repeats houses-slot and glyphs-slot, once for each of its
    // two slots.
    CurrentChartSlot = 4;
    PutBody(1, 1, 4, 200);
    PutEqualHouses(4, 45);
    const std::vector<std::string> bi = {"clear", "ring", "header", "place", "place-inner", "place-outer",
                                         "aspects", "houses", "houses-slot", "houses-slot", "glyphs",
                                         "glyphs-slot", "glyphs-slot"};
    EXPECT_EQ(order(Render()), bi);
}

TEST_F(Frame, UncomputedSlotsDrawWithoutTrouble) {
    // Everything zero, every object chosen but nothing active, odd slot numbers.
    for (int i = 1; i <= kBodySlots; ++i) BodySlots[i].Cislo = i <= 20 ? i : 100 + i;
    for (int slot = 0; slot <= 4; ++slot) {
        CurrentChartSlot = static_cast<Byte>(slot);
        RecordingCanvas c = Render();
        EXPECT_FALSE(c.ops.empty());
    }
    CurrentChartSlot = 6;  // never shown: nothing drawn, nothing indexed
    EXPECT_TRUE(Render().ops.empty());
}

}  // namespace
