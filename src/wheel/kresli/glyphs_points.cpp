// Glyphs of the points (codes 11..20), the five asteroids with a glyph of
// their own, Arabic parts 209 and 238, and the three text glyphs.
#include "wheel/kresli/glyphs_common.h"

using namespace kresli;

namespace {

// Maps a fraction pair (u, v) of the glyph square at p to a point; 0 and 1 land exactly on the
// edges, and other fractions are rounded half to even, so with GlyphSize 24 the fraction 1/3 lands
// 8 units in.
inline QPointF At(QPointF p, double u, double v) { return UV(p, u, v, GlyphSize); }
inline void Ln(QPointF p, double u1, double v1, double u2, double v2) {
    C().drawLine(At(p, u1, v1), At(p, u2, v2));
}
inline QRectF Box(QPointF p, double u1, double v1, double u2, double v2) {
    return QRectF(At(p, u1, v1), At(p, u2, v2));
}

// Two filled circles fill the left and right thirds of the band from v1 to v2, with a bow above or
// below them; the caller picks the band and where the bow's 220 sweep starts.
void Node(QPointF p, int i, double v1, double v2, double bowStart) {
    BeginGlyph(p, i, Plate::Setting);
    FillAndOutline(Box(p, 0, v1, 1.0 / 3, v2), GlyphFill(i));
    FillAndOutline(Box(p, 2.0 / 3, v1, 1, v2), GlyphFill(i));
    // The horizontal radius S/3 from the centre column reaches u = 1/6 and 5/6, the centres of the
    // two circles, so the bow ends on them.
    C().drawArc(At(p, 0.5, 0.5), r(GlyphSize / 3), r(GlyphSize / 2), bowStart, 220);
}

// The small C after the first letter of the four angles.
void AngleC(QPointF p) {
    const double S = GlyphSize;
    // With S = 24 the centre is at x + r(1.6 + 18) = x + 20 and y + 18, with radius 6; the 260
    // sweep starting at 50 leaves the gap of the C.
    C().drawArc(QPointF(p.x() + r(S / 15 + 3 * S / 4), p.y() + r(3 * S / 4)), r(S / 4), r(S / 4), 50, 260);
}

void Crescent(QPointF p, int i) {
    const double S = GlyphSize;
    BeginGlyph(p, i, Plate::Setting);
    const QPointF centre = At(p, 0.25, 0.5);
    // The crescent's inside is painted with strokes, so the stroke colour becomes the fill colour
    // first; CrescentFill runs from r(S/5) to r(S/2), which is 5 to 12 when S is 24.
    C().setStrokeColor(GlyphFill(i));
    CrescentFill(centre, RoundHalfEvenInt(S / 5), RoundHalfEvenInt(S / 2), r(S / 2), 270);
    // The stroke colour that BeginGlyph set is put back, and the outlines come after the fill so
    // that they stay on top of it.
    C().setStrokeColor(Color(keys::ColorC2(i)));
    C().drawArc(centre, r(S / 2), r(S / 2), 270, 180);
    C().drawArc(centre, r(S / 5), r(S / 2), 270, 180);
}

void VertexShape(QPointF p, int i) {
    BeginGlyph(p, i, Plate::Setting);
    Ln(p, 0, 0, 0.25, 1);
    Ln(p, 0.5, 0, 0.25, 1);
    Ln(p, 0.5, 0.5, 1, 1);
    Ln(p, 0.5, 1, 1, 0.5);
}

}  // namespace

void PaintNorthNodeGlyph(QPointF p) { Node(p, 10, 2.0 / 3, 1, 160); }
void PaintSouthNodeGlyph(QPointF p) { Node(p, 11, 0, 1.0 / 3, -20); }

void PaintAscGlyph(QPointF p) {
    const double S = GlyphSize, x = p.x(), y = p.y();
    BeginGlyph(p, 12, Plate::Setting);
    Ln(p, 0, 1, 0.25, 0);
    Ln(p, 0.5, 1, 0.25, 0);
    // The crossbar sits two units below the middle and one unit right of the legs' quarter marks;
    // with S = 24 it runs from x + 4 to x + 10 at y + 14.
    C().drawLine(QPointF(x + r(S / 8 + 1), y + r(S / 2 + 2)), QPointF(x + r(3 * S / 8 + 1), y + r(S / 2 + 2)));
    AngleC(p);
}

void PaintDscGlyph(QPointF p) {
    const double S = GlyphSize;
    BeginGlyph(p, 13, Plate::Setting);
    Ln(p, 0, 0, 0, 1);
    // A half-ellipse on the stem at u = 0, with radius S/2 both ways, makes the bowl of the D.
    C().drawArc(At(p, 0, 0.5), r(S / 2), r(S / 2), 270, 180);
    AngleC(p);
}

void PaintMcGlyph(QPointF p) {
    BeginGlyph(p, 14, Plate::Setting);
    Ln(p, 0, 0, 0, 1);
    Ln(p, 0, 0, 0.25, 0.5);
    Ln(p, 0.5, 0, 0.25, 0.5);
    Ln(p, 0.5, 0, 0.5, 1);
    AngleC(p);
}

void PaintIcGlyph(QPointF p) {
    BeginGlyph(p, 15, Plate::Setting);
    Ln(p, 0.25, 0, 0.25, 1);
    Ln(p, 0, 0, 0.5, 0);
    Ln(p, 0, 1, 0.5, 1);
    AngleC(p);
}

void PaintPoint17Glyph(QPointF p) { Crescent(p, 16); }
void PaintPoint18Glyph(QPointF p) { Crescent(p, 17); }
void PaintPoint19Glyph(QPointF p) { VertexShape(p, 18); }
void PaintPoint20Glyph(QPointF p) { VertexShape(p, 19); }

void PaintCeresGlyph(QPointF p, bool retro) {
    BeginGlyph(p, 20, Plate::Setting);
    // The bottom of this arc is at v = 1/3 + 1/3 = 2/3, where the stem on the next line starts.
    C().drawArc(At(p, 0.5, 1.0 / 3), r(GlyphSize / 3), r(GlyphSize / 3), 180, 270);
    Ln(p, 0.5, 2.0 / 3, 0.5, 1);
    Ln(p, 1.0 / 3, 5.0 / 6, 2.0 / 3, 5.0 / 6);
    if (retro) RetrogradeMark(p, Corner::BottomRight);
}

void PaintPallasGlyph(QPointF p, bool retro) {
    BeginGlyph(p, 21, Plate::Setting);
    Ln(p, 0.5, 0, 1.0 / 6, 1.0 / 3);
    Ln(p, 0.5, 0, 5.0 / 6, 1.0 / 3);
    Ln(p, 0.5, 2.0 / 3, 1.0 / 6, 1.0 / 3);
    Ln(p, 0.5, 2.0 / 3, 5.0 / 6, 1.0 / 3);
    Ln(p, 0.5, 2.0 / 3, 0.5, 1);
    Ln(p, 1.0 / 3, 5.0 / 6, 2.0 / 3, 5.0 / 6);
    if (retro) RetrogradeMark(p, Corner::BottomRight);
}

void PaintJunoGlyph(QPointF p, bool retro) {
    const double S = GlyphSize;
    BeginGlyph(p, 22, Plate::Setting);
    const QPointF m = At(p, 0.5, 1.0 / 3);
    // The diagonal arms end on the circle of radius S/3 around m, the same reach as the horizontal
    // bar; with S = 24, k = r(5.66) = 6.
    const double k = r(kSin45 * S / 3);
    Ln(p, 1.0 / 6, 1.0 / 3, 5.0 / 6, 1.0 / 3);
    C().drawLine(QPointF(m.x() - k, m.y() - k), QPointF(m.x() + k, m.y() + k));
    C().drawLine(QPointF(m.x() + k, m.y() - k), QPointF(m.x() - k, m.y() + k));
    Ln(p, 0.5, 0, 0.5, 1);
    Ln(p, 1.0 / 3, 5.0 / 6, 2.0 / 3, 5.0 / 6);
    if (retro) RetrogradeMark(p, Corner::BottomRight);
}

void PaintVestaGlyph(QPointF p, bool retro) {
    BeginGlyph(p, 23, Plate::Setting);
    Ln(p, 0, 2.0 / 3, 0.25, 2.0 / 3);
    Ln(p, 0.25, 2.0 / 3, 0.5, 1);
    Ln(p, 0.5, 1, 0.75, 2.0 / 3);
    Ln(p, 1, 2.0 / 3, 0.75, 2.0 / 3);
    Ln(p, 1.0 / 8, 1.0 / 3, 0.25, 1.0 / 3);
    Ln(p, 0.25, 1.0 / 3, 0.5, 2.0 / 3);
    Ln(p, 0.5, 2.0 / 3, 0.75, 1.0 / 3);
    Ln(p, 7.0 / 8, 1.0 / 3, 0.75, 1.0 / 3);
    Ln(p, 0.5, 0, 0.5, 1.0 / 3);
    if (retro) RetrogradeMark(p, Corner::BottomRight);
}

void PaintChironGlyph(QPointF p, bool retro) {
    const double S = GlyphSize, x = p.x(), y = p.y();
    BeginGlyph(p, 24, Plate::Setting);
    C().drawEllipse(Box(p, 0, 2.0 / 3, 1, 1));
    Ln(p, 0.5, 0, 0.5, 2.0 / 3);
    const double k = r(S / 4);
    // The two arms from the stem at v = 1/4 go up and down by k = S/4 to the right, forming a K
    // above the ellipse.
    C().drawLine(At(p, 0.5, 0.25), QPointF(x + r(S / 2) + k, y + r(S / 4) - k));
    C().drawLine(At(p, 0.5, 0.25), QPointF(x + r(S / 2) + k, y + r(S / 4) + k));
    // The ellipse spans the full width of the bottom third, so the mark goes to the top-left
    // corner.
    if (retro) RetrogradeMark(p, Corner::TopLeft);
}

void PaintBody209Glyph(QPointF p) {
    const double S = GlyphSize, x = p.x(), y = p.y();
    BeginGlyph(p, 26, Plate::Setting);
    FillAndOutline(QRectF(x, y, S, S), GlyphFill(26));
    const QPointF m = At(p, 0.5, 0.5);
    // With k = r(S·sin 45° / 2), the ends of the cross lie on the circle that fills the square;
    // for S = 24, k = 8.
    const double k = r(kSin45 * S / 2);
    C().drawLine(QPointF(m.x() - k, m.y() - k), QPointF(m.x() + k, m.y() + k));
    C().drawLine(QPointF(m.x() + k, m.y() - k), QPointF(m.x() - k, m.y() + k));
}

void PaintBody238Glyph(QPointF p) {
    const double S = GlyphSize, x = p.x(), y = p.y();
    BeginGlyph(p, 27, Plate::Setting);
    // The crescent is filled with width-2 strokes, and the glyph width comes back before the stem
    // and bar are drawn.
    C().setStrokeWidth(2);
    CrescentFill(At(p, 0.5, 1.0 / 3), RoundHalfEvenInt(S / 6), RoundHalfEvenInt(S / 3), r(S / 3), 270);
    C().setStrokeWidth(GlyphLineWidth);
    C().drawLine(QPointF(x + r(S / 2), y + r(2 * S / 3) + 1), QPointF(x + r(S / 2), y + S));
    Ln(p, 1.0 / 3, 5.0 / 6, 2.0 / 3, 5.0 / 6);
}

void PaintAsteroidTextGlyph(QPointF p, const QString& name, bool retro) {
    // keepCap leaves the cap style alone for the lettered glyphs.
    BeginGlyph(p, 25, Plate::Setting, true);
    // The lettering box is the middle band, from 1/6 to 5/6 of the height.
    const QRectF box = Box(p, 0, 1.0 / 6, 1, 5.0 / 6);
    FillAndOutline(box, GlyphFill(25));
    Lettering(25, name, box);
    if (retro) RetrogradeMark(p, Corner::BottomRight);
}

void PaintPointTextGlyph(QPointF p, const QString& name) {
    BeginGlyph(p, 28, Plate::Setting, true);
    const QRectF box(p.x(), p.y(), GlyphSize, GlyphSize);
    FillAndOutline(box, GlyphFill(28));
    Lettering(28, name, box);
}

void PaintStarTextGlyph(QPointF p, const QString& name) {
    const double S = GlyphSize, x = p.x(), y = p.y();
    BeginGlyph(p, 29, Plate::Setting, true);
    // The box is inset by e = r(S/8) on every side, which is 3 when S is 24; the rays below fill
    // the margin.
    const double e = r(S / 8);
    const QRectF box(QPointF(x + e, y + e), QPointF(x + S - e, y + S - e));
    FillAndOutline(box, GlyphFill(29));
    Lettering(29, name, box);
    // The stroke width is set again so that the rays are drawn at GlyphLineWidth whatever
    // Lettering left in place.
    C().setStrokeWidth(GlyphLineWidth);
    Ln(p, 0, 0.5, 1.0 / 8, 0.5);
    Ln(p, 7.0 / 8, 0.5, 1, 0.5);
    Ln(p, 0.5, 7.0 / 8, 0.5, 1);
    Ln(p, 0.5, 0, 0.5, 1.0 / 8);
    // The inner ends (d, d) lie about 3S/8 from the centre along each diagonal, which is the
    // radius of the inset ellipse; with S = 24, d = 12 - r(6.36) = 6, so each diagonal ray runs
    // from the box corner at 3 to 6.
    const double d = r(S / 2) - r(kSin45 * 3 * S / 8);
    C().drawLine(QPointF(x + e, y + e), QPointF(x + d, y + d));
    C().drawLine(QPointF(x + S - e, y + e), QPointF(x + S - d, y + d));
    C().drawLine(QPointF(x + e, y + S - e), QPointF(x + d, y + S - d));
    C().drawLine(QPointF(x + S - e, y + S - e), QPointF(x + S - d, y + S - d));
}
