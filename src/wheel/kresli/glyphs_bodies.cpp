// The frame shared by the body glyph painters, the ten planet glyphs and the
// painter dispatch by object code.
#include <QLocale>

#include "wheel/kresli/glyphs_common.h"

namespace kresli {

// Sets the pen every glyph starts from. With keepCap the cap already in force is kept; otherwise
// caps are round. A plate is a rounded square of side GlyphSize at p, drawn under the strokes.
// Plate::Background fills it with ChartBackColor, which DrawZodiacRing caches at each redraw.
// Other plates read the ColorP0(0) setting afresh. Plate::None draws no plate.
void BeginGlyph(QPointF p, int i, Plate plate, bool keepCap) {
    WheelCanvas& c = C();
    c.setDash(WheelDash::Solid);
    c.setJoin(WheelJoin::Round);
    if (!keepCap) c.setCap(WheelCap::Round);
    c.setOpacity(1);
    c.setStrokeColor(Color(keys::ColorC2(i)));
    if (plate != Plate::None) {
        c.setFillColor(plate == Plate::Background ? QColor::fromRgba(ChartBackColor)
                                                  : Color(keys::ColorP0(0)));
        c.fillRoundRect(QRectF(p.x(), p.y(), GlyphSize, GlyphSize), 3, 3);
    }
    c.setStrokeWidth(GlyphLineWidth);
}

// A glyph's inner fill: its own ColorP2 colour when its ColorPoz2 flag is set, otherwise the chart
// background, so the shape reads as hollow.
QColor GlyphFill(int i) {
    return Flag(keys::ColorPoz2(i)) ? Color(keys::ColorP2(i)) : Color(keys::ColorP0(0));
}

// The fill goes first so the outline stays on top of it; both use the pen and fill colour already
// set.
void FillAndOutline(const QRectF& r, const QColor& fill) {
    C().setFillColor(fill);
    C().fillEllipse(r);
    C().drawEllipse(r);
}

// S / 3.5 makes the "R" small: a 35 px glyph gets a 10 px mark. The mark sits inside the glyph's
// square, flush with the chosen corner.
void RetrogradeMark(QPointF p, Corner corner) {
    WheelCanvas& c = C();
    const double S = GlyphSize;
    c.setFontSize(S / 3.5);
    c.setFillColor(Color(keys::ColorC0(9)));
    c.setFontFamily(kArial);
    const QString R = QStringLiteral("R");
    const QSizeF t = c.textSize(R);
    QRectF box;
    switch (corner) {
    case Corner::BottomRight: box = QRectF(p.x() + S - t.width(), p.y() + S - t.height(), t.width(), t.height()); break;
    case Corner::BottomLeft: box = QRectF(p.x(), p.y() + S - t.height(), t.width(), t.height()); break;
    case Corner::TopLeft: box = QRectF(p.x(), p.y(), t.width(), t.height()); break;
    }
    c.fillText(box, R);
}

// The fill colour and font are set before the empty-name check, so they stay in force even when
// nothing is written. Only the first three characters are shown, upper-cased by the current
// locale.
void Lettering(int i, const QString& name, const QRectF& box) {
    WheelCanvas& c = C();
    c.setFillColor(Color(keys::ColorC2(i)));
    c.setFontSize(r(GlyphSize / 3));
    c.setFontFamily(kArial);
    if (name.isEmpty()) return;
    c.fillText(box, QLocale().toUpper(name.left(3)));
}

// Half-ellipses of growing width that fill a crescent, from kFrom to kTo.
void CrescentFill(QPointF centre, int kFrom, int kTo, double ry, double start) {
    // Each step strokes one half-ellipse one unit wider, filling the crescent with strokes rather
    // than a path. n caps the loop at 1000 arcs whatever the range.
    for (int k = kFrom, n = 0; k <= kTo && n < 1000; ++k, ++n) C().drawArc(centre, k, ry, start, 180);
}

}  // namespace kresli

using namespace kresli;

namespace {
// Glyph-relative coordinates: u and v are passed to UV together with GlyphSize, so shapes scale
// with the glyph.
inline QPointF At(QPointF p, double u, double v) { return UV(p, u, v, GlyphSize); }
inline void Ln(QPointF p, double u1, double v1, double u2, double v2) {
    C().drawLine(At(p, u1, v1), At(p, u2, v2));
}
}  // namespace

// The only painter that keeps the current cap (keepCap true). It fills the whole square as a disc,
// then adds a centre dot in the outline colour.
void PaintSunGlyph(QPointF p, bool plate) {
    const double S = GlyphSize, x = p.x(), y = p.y();
    BeginGlyph(p, 0, plate ? Plate::Background : Plate::None, true);
    FillAndOutline(QRectF(x, y, S, S), GlyphFill(0));
    C().setFillColor(Color(keys::ColorC2(0)));
    const double off = r(S / 2) - r(S / 10), side = r(S / 5);
    C().fillEllipse(QRectF(x + off, y + off, side, side));
}

// The crescent is filled by stroking in the fill colour, then the outline colour is restored for
// the two bounding arcs drawn over it. For a 30 px glyph the fill runs over widths 6 to 15, ten
// arcs.
void PaintMoonGlyph(QPointF p, bool plate) {
    const double S = GlyphSize, x = p.x(), y = p.y();
    BeginGlyph(p, 1, plate ? Plate::Background : Plate::None);
    const QPointF centre(x + 3 * r(S / 4), y + r(S / 2));
    C().setStrokeColor(GlyphFill(1));
    CrescentFill(centre, RoundHalfEvenInt(S / 5), RoundHalfEvenInt(S / 2), r(S / 2), 90);
    C().setStrokeColor(Color(keys::ColorC2(1)));
    C().drawArc(centre, r(S / 2), r(S / 2), 90, 180);
    C().drawArc(centre, r(S / 5), r(S / 2), 90, 180);
}

// Horns arc, filled circle on the middle half, stem and crossbar, in that order, so the circle
// covers the horns' ends.
void PaintMercuryGlyph(QPointF p, bool plate, bool retro) {
    const double S = GlyphSize;
    BeginGlyph(p, 2, plate ? Plate::Background : Plate::None);
    C().drawArc(At(p, 0.5, 0), r(S / 4), r(S / 4), 0, 180);
    FillAndOutline(QRectF(At(p, 0.25, 0.25), At(p, 0.75, 0.75)), GlyphFill(2));
    Ln(p, 0.5, 0.75, 0.5, 1);
    Ln(p, 1.0 / 3, 7.0 / 8, 2.0 / 3, 7.0 / 8);
    if (retro) RetrogradeMark(p, Corner::BottomRight);
}

// A filled circle over the upper two thirds, then a stem and crossbar below it.
void PaintVenusGlyph(QPointF p, bool plate, bool retro) {
    const double S = GlyphSize, x = p.x(), y = p.y();
    BeginGlyph(p, 3, plate ? Plate::Background : Plate::None);
    FillAndOutline(QRectF(QPointF(r(x + S / 6), y), QPointF(x + r(5 * S / 6), y + r(2 * S / 3))),
                   GlyphFill(3));
    Ln(p, 0.5, 2.0 / 3, 0.5, 1);
    Ln(p, 1.0 / 3, 5.0 / 6, 2.0 / 3, 5.0 / 6);
    if (retro) RetrogradeMark(p, Corner::BottomRight);
}

// The arrow shaft runs from a point on the circle's upper right out to the square's top-right
// corner. Two short strokes then form the arrowhead there.
void PaintMarsGlyph(QPointF p, bool plate, bool retro) {
    const double S = GlyphSize, x = p.x(), y = p.y();
    BeginGlyph(p, 4, plate ? Plate::Background : Plate::None);
    FillAndOutline(QRectF(QPointF(x, r(y + S / 4)), QPointF(x + r(3 * S / 4), y + S)), GlyphFill(4));
    C().drawLine(QPointF(x + 3 * S / 8 + r(kSin45 * 3 * S / 8), y + r(S / 4) + r(3 * S / 32)),
                 QPointF(x + S, y));
    Ln(p, 2.0 / 3, 0, 1, 0);
    Ln(p, 1, 0, 1, 1.0 / 3);
    if (retro) RetrogradeMark(p, Corner::BottomRight);
}

// The retrograde mark shares the bottom-right corner with the foot of the vertical stroke.
void PaintJupiterGlyph(QPointF p, bool plate, bool retro) {
    const double S = GlyphSize, x = p.x(), y = p.y();
    BeginGlyph(p, 5, plate ? Plate::Background : Plate::None);
    C().drawArc(At(p, 1.0 / 6, 1.0 / 3), r(S / 3), r(S / 3), 270, 180);
    C().drawLine(QPointF(x + r(S / 6), y + r(2 * S / 3) + 1), QPointF(x + r(5 * S / 6), y + r(2 * S / 3) + 1));
    C().drawLine(QPointF(x + r(S / 1.6), y), QPointF(x + r(S / 1.6), y + S));
    if (retro) RetrogradeMark(p, Corner::BottomRight);
}

// Its retrograde mark goes bottom-left, since the tail arc fills the lower right.
void PaintSaturnGlyph(QPointF p, bool plate, bool retro) {
    const double S = GlyphSize;
    BeginGlyph(p, 6, plate ? Plate::Background : Plate::None);
    Ln(p, 0.5, 0, 0.5, 0.5);
    Ln(p, 0.25, 0.25, 0.75, 0.25);
    C().drawArc(At(p, 0.5, 0.75), r(S / 3), r(S / 4), 270, 200);
    if (retro) RetrogradeMark(p, Corner::BottomLeft);
}

// Uranus, Neptune and Pluto take no plate argument: the first two always draw on the cached
// background colour.
void PaintUranusGlyph(QPointF p, bool retro) {
    const double S = GlyphSize, x = p.x(), y = p.y();
    BeginGlyph(p, 7, Plate::Background);
    Ln(p, 0.2, 0, 0.2, 2.0 / 3);
    Ln(p, 0.8, 0, 0.8, 2.0 / 3);
    Ln(p, 0.5, 0, 0.5, 2.0 / 3);
    FillAndOutline(QRectF(QPointF(r(x + S / 3), r(y + 2 * S / 3)), QPointF(x + r(2 * S / 3), y + S)),
                   GlyphFill(7));
    Ln(p, 0.2, 1.0 / 3, 0.8, 1.0 / 3);
    if (retro) RetrogradeMark(p, Corner::BottomRight);
}

void PaintNeptuneGlyph(QPointF p, bool retro) {
    const double S = GlyphSize, x = p.x(), y = p.y();
    BeginGlyph(p, 8, Plate::Background);
    // The trident's bowl is a half-ellipse twice as tall as it is wide, crossed by a full-height
    // stem.
    C().drawArc(At(p, 0.5, 0), r(S / 3), r(2 * S / 3), 0, 180);
    Ln(p, 0.5, 0, 0.5, 1);
    Ln(p, 1.0 / 3, 7.0 / 8, 2.0 / 3, 7.0 / 8);
    // Prongs are drawn only on glyphs wider than 29 px. Each prong is a pair of short diagonals
    // meeting at the top edge.
    if (S > 29) {
        const double prongs[3] = {x + r(S / 6), x + r(S / 2), x + r(5 * S / 6)};
        for (double px : prongs) {
            C().drawLine(QPointF(px, y), QPointF(px - r(S / 10), y + r(S / 5)));
            C().drawLine(QPointF(px, y), QPointF(px + r(S / 10), y + r(S / 5)));
        }
    }
    if (retro) RetrogradeMark(p, Corner::BottomRight);
}

void PaintPlutoGlyph(QPointF p, bool retro) {
    const double S = GlyphSize, x = p.x(), y = p.y();
    // Plate::Setting here fills from the colour setting rather than the colour cached by the ring.
    BeginGlyph(p, 9, Plate::Setting);
    FillAndOutline(QRectF(QPointF(r(x + S / 4), r(y)), QPointF(x + r(3 * S / 4), y + r(S / 2))),
                   GlyphFill(9));
    C().drawArc(At(p, 0.5, 0.25), r(2 * S / 5), r(2 * S / 5), 0, 180);
    Ln(p, 0.5, 13.0 / 20, 0.5, 1);
    Ln(p, 1.0 / 3, 17.0 / 20, 2.0 / 3, 17.0 / 20);
    if (retro) RetrogradeMark(p, Corner::BottomRight);
}

// The painter of an object code, with the arguments its table gives.
void PaintBodyGlyph(int code, QPointF p, bool plate, bool retro, const QString& name) {
    // Codes with a painter of their own are handled first. Only codes 1 to 7 honour plate. Sun,
    // Moon, nodes, angles and points ignore retro. Decan glyphs come through here with plate and
    // retro both false.
    switch (code) {
    case 1: PaintSunGlyph(p, plate); return;
    case 2: PaintMoonGlyph(p, plate); return;
    case 3: PaintMercuryGlyph(p, plate, retro); return;
    case 4: PaintVenusGlyph(p, plate, retro); return;
    case 5: PaintMarsGlyph(p, plate, retro); return;
    case 6: PaintJupiterGlyph(p, plate, retro); return;
    case 7: PaintSaturnGlyph(p, plate, retro); return;
    case 8: PaintUranusGlyph(p, retro); return;
    case 9: PaintNeptuneGlyph(p, retro); return;
    case 10: PaintPlutoGlyph(p, retro); return;
    case 11: PaintNorthNodeGlyph(p); return;
    case 12: PaintSouthNodeGlyph(p); return;
    case 13: PaintAscGlyph(p); return;
    case 14: PaintDscGlyph(p); return;
    case 15: PaintMcGlyph(p); return;
    case 16: PaintIcGlyph(p); return;
    case 17: PaintPoint17Glyph(p); return;
    case 18: PaintPoint18Glyph(p); return;
    case 19: PaintPoint19Glyph(p); return;
    case 20: PaintPoint20Glyph(p); return;
    case 101: PaintCeresGlyph(p, retro); return;
    case 102: PaintPallasGlyph(p, retro); return;
    case 103: PaintJunoGlyph(p, retro); return;
    case 104: PaintVestaGlyph(p, retro); return;
    case 117: PaintChironGlyph(p, retro); return;
    case 209: PaintBody209Glyph(p); return;
    case 238: PaintBody238Glyph(p); return;
    default: break;
    }
    // Any other code is drawn as text from name by its kind. A code of any other kind draws
    // nothing.
    switch (ObjectKindOf(code)) {
    case ObjectKind::Asteroid: PaintAsteroidTextGlyph(p, name, retro); return;
    case ObjectKind::Part: PaintPointTextGlyph(p, name); return;
    case ObjectKind::Star: PaintStarTextGlyph(p, name); return;
    default: return;
    }
}
