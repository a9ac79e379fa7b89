// Aspect lines between glyphs and cusps, and the twenty aspect symbols.
#include <algorithm>
#include <cmath>

#include "wheel/kresli/internal.h"

using namespace kresli;

namespace {

// Cusps count only when houses are both computed and shown for the slot.
bool HousesDrawn(int slot) { return HousesValid[slot] && ShowHouses[slot]; }

// Glyph positions are top-left corners; DrawAspectLine adds half a glyph unless the point is
// flagged as a centre. Cusp points are always passed as centres.
QPointF Glyph(int slot, int n) { return QPointF(GlyphPositions[slot][n].x, GlyphPositions[slot][n].y); }
QPointF Cusp(int slot, int k) { return QPointF(CuspPoints[slot][k].x, CuspPoints[slot][k].y); }

// One aspect entry drawn as a line when it holds a valid kind.
void Line(const Aspekt& a, QPointF p1, bool c1, QPointF p2, bool c2, int kind = -1) {
    // By default the kind is the entry's own. A kind outside 1..kAspectKinds, including 0 (no
    // aspect), draws nothing.
    if (kind < 0) kind = a.Cislo;
    if (kind < 1 || kind > kAspectKinds) return;
    DrawAspectLine(p1, p2, kind, c1, c2, AspectLineWidth(a.Orbis, a.MaxOrbis));
}

// Which of the two drawings runs, by the settings and the hovered object.
template <typename Draw>
void ChooseAspects(Draw draw) {
    // Both settings on: the hovered object's lines, or all of them when HoverObject is 0. Aspects
    // only: all lines. Hover only: lines only while something is hovered. Neither: nothing.
    const bool aspects = Flag(keys::KreslitAspekty(CurrentChartSlot));
    const bool hover = Flag(keys::MysAspekt);
    if (aspects && hover) draw(HoverObject);
    else if (aspects) draw(0);
    else if (hover && HoverObject != 0) draw(HoverObject);
}

}  // namespace

void DrawHoverAspects() { ChooseAspects([](int h) { DrawChartAspects(h); }); }
void DrawHoverBiwheelAspects() { ChooseAspects([](int h) { DrawBiwheelAspects(h); }); }

// Aspect lines of a single chart (the current slot): all of them for h = 0,
// else those of body slot h (1..30) or of cusp h - kCuspBase (31..42). An object is
// never drawn against itself.
void DrawChartAspects(int h) {
    const int c = CurrentChartSlot;
    // A slot past the chart slots draws nothing.
    if (c >= kChartSlots) return;
    auto placed = [&](int n) { return GlyphPlaced[c][n]; };
    const bool houses = HousesDrawn(c);
    if (h == 0) {
        // Each pair of bodies is visited once (i < j), reading the upper triangle; both bodies
        // must be placed.
        for (int i = 1; i < kBodySlots; ++i)
            for (int j = i + 1; j <= kBodySlots; ++j)
                if (Aspects[c][i][j].Cislo != 0 && placed(i) && placed(j))
                    Line(Aspects[c][i][j], Glyph(c, j), false, Glyph(c, i), false);
        // All-cusp lines need the slot's AspektDum flag, not just drawn houses. Cusp k's entry
        // sits at column kCuspBase + k.
        if (houses && Flag(keys::AspektDum(c)))
            for (int i = 1; i <= kBodySlots; ++i)
                for (int k = 1; k <= 12; ++k)
                    if (Aspects[c][i][kCuspBase + k].Cislo != 0 && placed(i))
                        Line(Aspects[c][i][kCuspBase + k], Cusp(c, k), true, Glyph(c, i), false);
    } else if (h <= kBodySlots) {
        // An unplaced hovered body draws nothing. Its cusp lines need drawn houses but not the
        // AspektDum flag.
        if (!placed(h)) return;
        for (int j = 1; j <= kBodySlots; ++j)
            if (j != h && Aspects[c][h][j].Cislo != 0 && placed(j))
                Line(Aspects[c][h][j], Glyph(c, h), false, Glyph(c, j), false);
        if (houses)
            for (int k = 1; k <= 12; ++k)
                if (Aspects[c][h][kCuspBase + k].Cislo != 0)
                    Line(Aspects[c][h][kCuspBase + k], Cusp(c, k), true, Glyph(c, h), false);
    } else if (h <= kMatrix) {
        // For h = kCuspBase + k this draws the lines of cusp k.
        if (!houses) return;
        const int k = h - kCuspBase;
        for (int j = 1; j <= kBodySlots; ++j)
            if (Aspects[c][h][j].Cislo != 0 && placed(j)) {
                // The kind is read from the mirror entry, filled the same.
                int kind = Aspects[c][j][h].Cislo;
                // When the mirror entry holds 0, the row's own kind is used.
                if (kind == 0) kind = Aspects[c][h][j].Cislo;
                Line(Aspects[c][h][j], Cusp(c, k), true, Glyph(c, j), false, kind);
            }
    }
}

// Aspect lines of a bi-wheel between the natal chart (slot 2, rows) and the
// current outer chart (columns); h as HoverObject (0 all).
void DrawBiwheelAspects(int h) {
    const int c = CurrentChartSlot;
    // Only outer slots above the natal slot are bi-wheels.
    if (c <= kNatalSlot || c >= kChartSlots) return;
    const auto& A = Aspects[c];
    const bool inner = HousesDrawn(kNatalSlot), outer = HousesDrawn(c);
    auto in = [&](int n) { return GlyphPlaced[kNatalSlot][n]; };
    auto out = [&](int n) { return GlyphPlaced[c][n]; };
    if (h == 0) {
        const bool cusps = Flag(keys::AspektDum(c));
        // The rows and columns belong to different charts, so every (j, r) pair is visited, not a
        // triangle.
        for (int j = 1; j <= kBodySlots; ++j)
            for (int r = 1; r <= kBodySlots; ++r)
                if (A[j][r].Cislo != 0 && in(j) && out(r))
                    Line(A[j][r], Glyph(kNatalSlot, j), false, Glyph(c, r), false);
        // Outer cusps need outer houses drawn, inner cusps need inner houses, and cusp-to-cusp
        // lines need both. All of them also need the AspektDum flag.
        if (outer && cusps)
            for (int j = 1; j <= kBodySlots; ++j)
                for (int r = 1; r <= 12; ++r)
                    if (A[j][kCuspBase + r].Cislo != 0 && in(j))
                        Line(A[j][kCuspBase + r], Cusp(c, r), true, Glyph(kNatalSlot, j), false);
        if (inner && cusps)
            for (int j = 1; j <= 12; ++j)
                for (int r = 1; r <= kBodySlots; ++r)
                    if (A[kCuspBase + j][r].Cislo != 0 && out(r))
                        Line(A[kCuspBase + j][r], Cusp(kNatalSlot, j), true, Glyph(c, r), false);
        if (inner && outer && cusps)
            for (int j = 1; j <= 12; ++j)
                for (int r = 1; r <= 12; ++r)
                    if (A[kCuspBase + j][kCuspBase + r].Cislo != 0)
                        Line(A[kCuspBase + j][kCuspBase + r], Cusp(kNatalSlot, r), true, Cusp(c, j), true);
    } else if (h <= kBodySlots) {
        // Hovered natal body h: its row against every placed outer body, and against outer cusps
        // when drawn.
        if (!in(h)) return;
        for (int r = 1; r <= kBodySlots; ++r)
            if (A[h][r].Cislo != 0 && out(r)) Line(A[h][r], Glyph(kNatalSlot, h), false, Glyph(c, r), false);
        if (outer)
            for (int r = 1; r <= 12; ++r)
                if (A[h][kCuspBase + r].Cislo != 0) Line(A[h][kCuspBase + r], Cusp(c, r), true, Glyph(kNatalSlot, h), false);
    } else if (h <= kMatrix) {
        // Hovered natal cusp: needs natal houses drawn.
        if (!inner) return;
        const int k = h - kCuspBase;
        for (int r = 1; r <= kBodySlots; ++r)
            if (A[h][r].Cislo != 0 && out(r)) Line(A[h][r], Cusp(kNatalSlot, k), true, Glyph(c, r), false);
        if (outer)
            for (int r = 1; r <= 12; ++r)
                if (A[kCuspBase + r][h].Cislo != 0) Line(A[kCuspBase + r][h], Cusp(kNatalSlot, k), true, Cusp(c, r), true);
    } else if (h > kHoverOuter && h <= kHoverOuter + kBodySlots) {
        // Hover numbers above kHoverOuter name outer objects. Body b is read as a column against
        // natal rows.
        const int b = h - kHoverOuter;
        if (!out(b)) return;
        for (int r = 1; r <= kBodySlots; ++r)
            if (A[r][b].Cislo != 0 && in(r)) Line(A[r][b], Glyph(c, b), false, Glyph(kNatalSlot, r), false);
        if (inner)
            for (int r = 1; r <= 12; ++r)
                if (A[kCuspBase + r][b].Cislo != 0) Line(A[kCuspBase + r][b], Cusp(kNatalSlot, r), true, Glyph(c, b), false);
    } else if (h > kHoverOuter + kCuspBase && h <= kHoverOuter + kMatrix) {
        // Hovered outer cusp k is read as column kCuspBase + k against natal rows.
        const int k = h - kHoverOuter - kCuspBase;
        if (outer)
            for (int r = 1; r <= kBodySlots; ++r)
                if (A[r][kCuspBase + k].Cislo != 0 && in(r))
                    Line(A[r][kCuspBase + k], Cusp(c, k), true, Glyph(kNatalSlot, r), false);
        if (inner)
            for (int r = 1; r <= 12; ++r)
                if (A[kCuspBase + k][kCuspBase + r].Cislo != 0)
                    Line(A[kCuspBase + k][kCuspBase + r], Cusp(c, k), true, Cusp(kNatalSlot, r), true);
    }
}

double AspectLineWidth(double deviation, double allowedOrb) {
    // An allowed orb of 0 means only exact aspects: full width.
    double ratio = allowedOrb > 0 ? deviation / allowedOrb : 0;
    if (!std::isfinite(ratio)) ratio = 1;
    ratio = std::clamp(ratio, 0.0, 1.0);
    // Width falls linearly from WheelRadius/100 (WheelRadius/80 while hovering) at an exact aspect
    // to 0 at the full orb. Example: radius 300, deviation 2 of an orb of 8 gives ratio 0.25 and
    // width 0.75 × 3 = 2.25. An infinite or NaN ratio counts as 1, and a negative deviation as 0.
    const double w = (1 - ratio) * WheelRadius / (HoverObject != 0 ? 80.0 : 100.0);
    // Floor of 0.4, so even a wide-orb line stays visible.
    return w < 0.4 ? 0.4 : w;
}

void DrawAspectLine(QPointF p1, QPointF p2, int kind, bool centre1, bool centre2, double width) {
    if (kind < 1 || kind > kAspectKinds) return;
    WheelCanvas& c = C();
    const bool hovered = HoverObject != 0;
    if (!centre1) p1 += QPointF(GlyphSize / 2, GlyphSize / 2);
    if (!centre2) p2 += QPointF(GlyphSize / 2, GlyphSize / 2);
    // Orb-scaled widths apply only with AspektyAccu on, and, when MysAspektOnly is set, only while
    // hovering; otherwise the width is 1.
    const bool widths = Flag(keys::AspektyAccu) && (!Flag(keys::MysAspektOnly) || hovered);
    SolidRound(widths ? width : 1);
    c.setStrokeColor(Color(keys::AspectLineColor(kind)));
    c.drawLine(p1, p2);

    const double S = AspectSymbolSize;
    // The symbol box is centred on the midpoint of the shifted endpoints.
    const QPointF box((p1.x() + p2.x()) / 2 - S / 2, (p1.y() + p2.y()) / 2 - S / 2);
    // No symbol when the endpoints coincide.
    if (Flag(keys::AspektSymbol) && (!Flag(keys::AspektSymbolMys) || hovered) && p1 != p2) {
        c.setStrokeWidth(1);
        c.setFillColor(Color(keys::ColorP0(0)));
        c.setOpacity(0.7);
        // The backdrop is drawn at 0.7 opacity in the first background colour, then opacity is
        // reset to 1 before the symbol.
        c.fillRoundRect(QRectF(box.x(), box.y(), S, S), 3, 3);
        c.setOpacity(1);
        PaintAspectSymbol(kind, box);
    }
}

// ---- aspect symbols ---------------------------------------------------------------

void PaintAspectSymbol(int kind, QPointF o) {
    // Kinds outside 1..kAspectKinds draw nothing.
    if (kind < 1 || kind > kAspectKinds) return;
    WheelCanvas& c = C();
    const double S = AspectSymbolSize, x = o.x(), y = o.y();
    c.setStrokeWidth(AspectSymbolLineWidth);
    c.setDash(WheelDash::Solid);
    c.setJoin(WheelJoin::Round);
    c.setStrokeColor(Color(keys::AspectSymbolColor(kind)));
    c.setOpacity(1);
    // P hands fractions of the box to UV with its origin and size S; L and E take two such points
    // each.
    auto P = [&](double u, double v) { return UV(o, u, v, S); };
    auto L = [&](double u1, double v1, double u2, double v2) { c.drawLine(P(u1, v1), P(u2, v2)); };
    auto E = [&](double u1, double v1, double u2, double v2) { c.drawEllipse(QRectF(P(u1, v1), P(u2, v2))); };
    switch (kind) {
    case 1: {
        // A circle of diameter 2S/3 in the lower left, centred near (x + S/3, y + 2S/3), plus a
        // line from its rim at 45° (offset q along each axis) to the top-right corner.
        c.drawEllipse(QRectF(QPointF(x, y + r(S / 3)), QPointF(x + r(2 * S / 3), y + S)));
        const double q = r(kSin45 * S / 3);
        c.drawLine(QPointF(x + r(S / 3) + q, y + r(2 * S / 3) - q), QPointF(x + S, y));
        break;
    }
    case 2: {
        L(0.5, 0, 0.5, 1);
        L(0, 0.5, 1, 0.5);
        // k = S/2 − S·sin45°/2 puts the diagonals' ends on the circle of radius S/2 about the
        // centre, matching the cross arms' length. Example: S = 20 gives k ≈ 2.93.
        const double k = r(S / 2 - kSin45 * S / 2);
        c.drawLine(QPointF(x + k, y + k), QPointF(x + S - k, y + S - k));
        c.drawLine(QPointF(x + S - k, y + k), QPointF(x + k, y + S - k));
        break;
    }
    case 3: c.drawRect(QRectF(x, y, S, S)); break;
    case 4: L(0.5, 0, 0, 1); L(0.5, 0, 1, 1); L(0, 1, 1, 1); break;
    case 5: {
        E(0, 2.0 / 3, 1.0 / 3, 1);
        E(2.0 / 3, 0, 1, 1.0 / 3);
        // K is the 45° offset on the small circles of radius S/6, so the joining line runs between
        // their rims.
        const double K = r(kSin45 * S / 6);
        c.drawLine(QPointF(x + r(S / 6) + K, y + r(5 * S / 6) - K),
                   QPointF(x + r(5 * S / 6) - K, y + r(S / 6) + K));
        break;
    }
    case 6: E(1.0 / 8, 0, 7.0 / 8, 1); L(0.5, 5.0 / 8, 7.0 / 8, 1); break;
    case 7:
        E(1.0 / 3, 0, 1, 1);
        L(2.0 / 3, 2.0 / 3, 1, 1);
        L(0, 0, 0, 1);
        // Arc centred at P(0, 0.75) with radius S/4, in this canvas's own angle convention (start
        // 270, sweep 180).
        c.drawArc(P(0, 0.75), r(S / 4), r(S / 4), 270, 180);
        break;
    case 8: L(1, 0, 0, 1); L(0, 1, 1, 1); break;
    case 9:
        c.drawRect(QRectF(P(1.0 / 8, 0), P(7.0 / 8, 0.75)));
        L(0.5, 0.5, 0.5, 0.75);
        L(0.5, 0.75, 0.75, 1);
        break;
    case 10: L(0.25, 1, 0.25, 0); L(0.25, 0, 0.75, 1); L(0.75, 1, 0.75, 0); L(0, 0, 1, 0); L(0, 1, 1, 1); break;
    case 11: L(0.5, 0, 0, 0.5); L(0, 0.5, 0.5, 1); L(0.5, 1, 1, 0.5); L(1, 0.5, 0.5, 0); L(0.5, 0, 0.5, 1); break;
    case 12: L(0, 0, 0.5, 1); L(0.5, 1, 1, 0); L(0, 1, 0.5, 0); L(0.5, 0, 1, 1); break;
    case 13: L(0, 1, 1, 1); L(0.5, 1, 0, 0); L(0.5, 1, 1, 0); break;
    case 14: L(0, 0, 1, 0); L(0.5, 0, 0, 1); L(0.5, 0, 1, 1); break;
    case 15: L(0, 1, 1, 1); L(0.5, 1, 0.5, 0); break;
    case 16: L(0, 1, 1, 1); L(0.25, 1, 0.25, 0); L(0.5, 1, 0.5, 0); L(0.75, 1, 0.75, 0); break;
    case 17: E(0, 0, 1, 1); L(1.0 / 3, 0.25, 2.0 / 3, 0.25); L(2.0 / 3, 0.25, 0.5, 0.75); break;
    case 18: E(0, 0, 1, 1); L(0, 0.5, 1, 0.5); break;
    case 19: E(0.25, 0, 0.75, 0.5); E(0, 0.5, 0.5, 1); E(0.5, 0.5, 1, 1); break;
    case 20: E(0, 0, 1, 1); L(3.0 / 8, 0.25, 3.0 / 8, 0.75); L(5.0 / 8, 0.25, 5.0 / 8, 0.75); break;
    }
}
