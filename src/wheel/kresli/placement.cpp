// Glyph placement inside and outside the ring, cusp points and houses.
#include <algorithm>
#include <cmath>

#include "core/NumberFormat.h"
#include "wheel/kresli/internal.h"

using namespace kresli;

namespace {

constexpr double kDone = 777;              // marker of a working angle: done or absent
constexpr double kHalfDegree = kPi / 360;  // outer spreading step
constexpr int kOuterTries = 720;           // one full turn in half-degree steps

void SetPosition(int slot, int n, QPointF centre) {
    GlyphPositions[slot][n].x = static_cast<float>(centre.x() - GlyphSize / 2);
    GlyphPositions[slot][n].y = static_cast<float>(centre.y() - GlyphSize / 2);
}

bool Overlap(const WheelPoint& a, const WheelPoint& b) {
    const double lim = GlyphSize + 2;
    return std::fabs(double(a.x) - b.x) < lim && std::fabs(double(a.y) - b.y) < lim;
}

QPointF TopLeft(int slot, int n) { return QPointF(GlyphPositions[slot][n].x, GlyphPositions[slot][n].y); }

}  // namespace

// Places the glyphs of the chart inside the ring: each body slot in order
// starts just inside the ring and moves inward one pixel at a time until its
// square is clear of every earlier one, never past the central house circle.
// Writes GlyphPositions[slot] and draws the pointers.
void PlaceInnerGlyphs(int slot) {
    if (slot < 0 || slot >= kChartSlots) return;
    C().mark("place-inner");
    for (int n = 1; n <= kBodySlots; ++n) {
        GlyphPositions[slot][n] = WheelPoint{};
        GlyphPlaced[slot][n] = false;
    }
    const double R = WheelRadius, w = ZodiacRingWidth, G = GlyphSize;
    // The innermost glyph centre: the edge of the central house circle (R/4)
    // plus half a glyph.
    const double innermost = R / 4 + G / 2;
    for (int n = 1; n <= kBodySlots; ++n) {
        const int code = BodySlots[n].Cislo;
        double L;
        if (!IsObjectInSlot(code, slot) || !ObjectLongitude(code, slot, L)) continue;
        const double theta = ScreenAngle(L);
        int e = RoundHalfEvenInt(G / 2 + 12);
        GlyphPlaced[slot][n] = true;
        for (int guard = 0; guard < 100000; ++guard) {
            SetPosition(slot, n, Polar(R - w - e, theta));
            if (InnerGlyphFree(n, slot)) break;
            if (R - w - (e + 1) < innermost) break;  // no free place: stays at the last one
            ++e;
        }
        DrawGlyphPointer(TopLeft(slot, n), true, theta);
    }
}

bool InnerGlyphFree(int n, int slot) {
    if (n <= 1) return true;
    if (slot < 0 || slot >= kChartSlots || n > kBodySlots) return true;
    for (int i = 1; i < n; ++i)
        if (GlyphPlaced[slot][i] && Overlap(GlyphPositions[slot][n], GlyphPositions[slot][i]))
            return false;
    return true;
}

int NextSmallestAngle(const double angles[kBodySlots + 1]) {
    double smallest = 1000;
    int index = 0;
    for (int i = 1; i <= kBodySlots; ++i)
        if (angles[i] < smallest) {
            smallest = angles[i];
            index = i;
        }
    if (smallest == kDone) return 0;
    return index;
}

// Places the glyphs of a bi-wheel's outer chart just outside the ring, in
// order of screen angle; each steps clockwise by half a degree until clear of
// the glyphs placed before it (at most one full turn). Writes
// GlyphPositions[slot] and draws the pointers to the true longitudes.
void PlaceOuterGlyphs(int slot) {
    if (slot < 0 || slot >= kChartSlots) return;
    C().mark("place-outer");
    double working[kBodySlots + 1], trueAngle[kBodySlots + 1];
    for (int n = 0; n <= kBodySlots; ++n) {
        working[n] = kDone;
        if (n > 0) {
            GlyphPositions[slot][n] = WheelPoint{};
            GlyphPlaced[slot][n] = false;
        }
    }
    for (int n = 1; n <= kBodySlots; ++n) {
        const int code = BodySlots[n].Cislo;
        double L;
        if (!IsObjectInSlot(code, slot) || !ObjectLongitude(code, slot, L)) continue;
        double a = ScreenAngle(L);
        if (a < 0) a += 2 * kPi * std::ceil(-a / (2 * kPi));
        if (a < 0) a += 2 * kPi;
        working[n] = a;
    }
    std::copy(working, working + kBodySlots + 1, trueAngle);

    const double radius = WheelRadius + 15 + GlyphSize / 2;
    for (int round = 0; round < kBodySlots; ++round) {
        const int n = NextSmallestAngle(working);
        if (n == 0) break;
        GlyphPlaced[slot][n] = true;
        for (int tries = 0; tries < kOuterTries; ++tries) {
            SetPosition(slot, n, Polar(radius, working[n]));
            working[n] += kHalfDegree;
            if (OuterGlyphFree(n, slot)) break;
        }
        working[n] = kDone;
        DrawGlyphPointer(TopLeft(slot, n), false, trueAngle[n]);
    }
}

bool OuterGlyphFree(int n, int slot) {
    if (slot < 0 || slot >= kChartSlots || n < 1 || n > kBodySlots) return true;
    for (int i = 1; i <= kBodySlots; ++i)
        if (i != n && GlyphPlaced[slot][i] && Overlap(GlyphPositions[slot][n], GlyphPositions[slot][i]))
            return false;
    return true;
}

void DrawGlyphPointer(QPointF topLeft, bool inner, double angle) {
    WheelCanvas& c = C();
    SolidRound(0.5);
    c.setStrokeColor(Color(keys::ColorC0(10)));
    const QPointF from(topLeft.x() + GlyphSize / 2, topLeft.y() + GlyphSize / 2);
    c.drawLine(from, Polar(inner ? WheelRadius - ZodiacRingWidth : WheelRadius, angle));
}

// ---- houses -------------------------------------------------------------------------

// Screen points of the cusps of a slot: on the inner circle of the ring for
// the chart inside it, on the outer circle for an outer chart; cusps 7..12
// opposite 1..6. Writes CuspPoints[slot] and CuspLabelSize.
void CalcCuspPoints(int slot) {
    if (slot < 0 || slot >= kChartSlots) return;
    CuspLabelSize = 20;
    const double rad = slot > kNatalSlot ? WheelRadius : WheelRadius - ZodiacRingWidth;
    for (int i = 1; i <= 6; ++i) {
        double L = Houses[slot][i].delka;
        if (!std::isfinite(L)) L = 0;
        const double theta = ScreenAngle(L);
        const QPointF a = Polar(rad, theta), b = Polar(rad, theta + kPi);
        CuspPoints[slot][i] = WheelPoint{float(a.x()), float(a.y())};
        CuspPoints[slot][i + 6] = WheelPoint{float(b.x()), float(b.y())};
    }
}

namespace {

void CuspDisc(int slot, int i) {
    WheelCanvas& c = C();
    const double half = CuspLabelSize / 2.0;
    const QRectF sq(CuspPoints[slot][i].x - half, CuspPoints[slot][i].y - half, CuspLabelSize,
                    CuspLabelSize);
    c.setFillColor(Color(keys::ColorP0(6)));
    c.fillEllipse(sq);
    c.setFillColor(Color(keys::ColorC0(6)));
    c.fillText(sq, Q(RomanNumeral(i)));
}

QPointF CuspPoint(int slot, int i) { return QPointF(CuspPoints[slot][i].x, CuspPoints[slot][i].y); }

}  // namespace

// The houses of a slot: axes across the wheel for the chart inside the ring,
// labelled discs on every cusp, and for an outer chart the small central
// house circle (setting "VnitrniKruh").
void DrawHouses(int slot) {
    if (slot < 0 || slot >= kChartSlots) return;
    WheelCanvas& c = C();
    c.mark("houses-slot");
    c.setFontFamily(kArial);
    c.setFontSize(12);
    c.setBold(true);
    c.setJoin(WheelJoin::Round);
    for (int i = 1; i <= 6; ++i) {
        if (slot <= kNatalSlot) {
            c.setStrokeColor(Color(keys::ColorC0(5)));
            const bool main = (i == 1 || i == 4);
            c.setStrokeWidth(main ? 3 : 1);
            c.setDash(main ? WheelDash::Solid : WheelDash::Dashed);
            c.drawLine(CuspPoint(slot, i), CuspPoint(slot, i + 6));
        }
        CuspDisc(slot, i);
        CuspDisc(slot, i + 6);
    }

    if (slot > kNatalSlot && Flag(keys::VnitrniKruh)) {
        double m = WheelRadius / 4.0;
        c.setStrokeColor(Color(keys::ColorC0(7)));
        c.setFillColor(Flag(keys::ColorPoz0(7)) ? Color(keys::ColorP0(7)) : Color(keys::ColorP0(0)));
        // The circle's outline is solid and one pixel wide; its axes follow the
        // inner chart's pattern (Ascendant and IC axes solid, the others dashed).
        c.setStrokeWidth(1);
        c.setDash(WheelDash::Solid);
        const QPointF centre(PictureWidth / 2, PictureHeight / 2);
        const QRectF circle(centre.x() - m, centre.y() - m, 2 * m, 2 * m);
        c.fillEllipse(circle);
        c.drawEllipse(circle);
        for (int i = 1; i <= 6; ++i) {
            const bool main = (i == 1 || i == 4);
            c.setStrokeWidth(main ? 2 : 1);
            c.setDash(main ? WheelDash::Solid : WheelDash::Dashed);
            double L = Houses[slot][i].delka;
            if (!std::isfinite(L)) L = 0;
            const double theta = ScreenAngle(L);
            c.drawLine(Polar(m, theta), Polar(m, theta + kPi));
        }
        m = 0.8 * m;
        c.setFillColor(Color(keys::ColorC0(7)));
        for (int i = 1; i <= 6; ++i) {
            const double a = Houses[slot][i].delka, b = Houses[slot][i + 1].delka;
            const double F = b > a ? std::fabs(a - b) / 2 : (360 - a + b) / 2;
            double phi = ScreenAngle(a + F);
            if (phi > 2 * kPi) phi -= 2 * kPi;
            TextCentredOn(Polar(m, phi), Q(RomanNumeral(i)));
            TextCentredOn(Polar(m, phi + kPi), Q(RomanNumeral(i + 6)));
        }
    }
}

// ---- body glyphs ----------------------------------------------------------------------

namespace {

bool Retrograde(int code, int slot) {
    const int i = ObjectIndexOf(code);
    switch (ObjectKindOf(code)) {
    case ObjectKind::Body: return Planets[slot][i].retr;
    case ObjectKind::Asteroid: return i != 0 && AsteroidPositions[slot][i].retr;
    default: return false;
    }
}

QString BodyName(int code) {
    const int i = ObjectIndexOf(code);
    if (i == 0) return QString();
    switch (ObjectKindOf(code)) {
    case ObjectKind::Asteroid: return Q(AsteroidNames[i]);
    case ObjectKind::Part: return Q(PartNames[i]);
    case ObjectKind::Star: return Q(FixedStars[i].Nazev);
    default: return QString();
    }
}

}  // namespace

// Paints the glyph of every body placed in the slot at its GlyphPositions.
void DrawBodyGlyphs(int slot) {
    if (slot < 0 || slot >= kChartSlots) return;
    C().mark("glyphs-slot");
    for (int n = 1; n <= kBodySlots; ++n) {
        const int code = BodySlots[n].Cislo;
        if (!GlyphPlaced[slot][n] || !IsObjectInSlot(code, slot)) continue;
        // The seven visible planets, Sun to Saturn, are drawn on a plate.
        PaintBodyGlyph(code, TopLeft(slot, n), code <= 7, Retrograde(code, slot), BodyName(code));
    }
}
