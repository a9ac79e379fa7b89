// The common frame of the body glyph painters.
#pragma once

#include "wheel/kresli/internal.h"

namespace kresli {

enum class Plate { None, Background, Setting };
enum class Corner { BottomRight, BottomLeft, TopLeft };

// Steps 1 to 4 of every painter: stroke style (no cap change when keepCap),
// stroke colour "ColorC2_" + i, the plate, stroke width GlyphLineWidth.
void BeginGlyph(QPointF p, int i, Plate plate, bool keepCap = false);
// The fill colour of glyph i: "ColorP2_" + i when "ColorPoz2_" + i is on,
// else the chart background.
QColor GlyphFill(int i);
// Fills an ellipse in the fill colour, then outlines it in the stroke colour.
void FillAndOutline(const QRectF& r, const QColor& fill);
// The red "R" in one corner of the glyph square.
void RetrogradeMark(QPointF p, Corner corner);
// The first three letters of a name, upper-cased, centred in a box.
void Lettering(int i, const QString& name, const QRectF& box);
// Half-ellipses of growing horizontal radius kFrom..kTo that fill a crescent.
void CrescentFill(QPointF centre, int kFrom, int kTo, double ry, double start);

}  // namespace kresli
