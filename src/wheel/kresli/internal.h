// Helpers shared by the wheel's implementation files.
#pragma once

#include <cmath>
#include <string>

#include "core/Konstanty.h"
#include "core/Settings.h"
#include "wheel/Kresli.h"

namespace kresli {

// Installed stand-ins for the fonts the drawing rules name.
inline const QString kArial = QStringLiteral("Liberation Sans");
inline const QString kSignFont = QStringLiteral("DejaVu Sans");

constexpr double kPi = 3.14159265358979323846;
constexpr double kDeg = kPi / 180.0;
constexpr double kSin45 = 0.70710678118654752440;

// A UTF-8 string of the core as a QString.
inline QString Q(const std::string& s) { return QString::fromStdString(s); }

// Round half to even.
inline double r(double v) { return RoundHalfEven(v); }

// The current canvas (never null during a redraw).
WheelCanvas& C();

// Glyph placed in this redraw (chart slot 0..4, body slot 1..30).
extern bool GlyphPlaced[kChartSlots][kBodySlots + 1];

// Logical size of the picture of the running redraw.
extern double PictureWidth, PictureHeight, PictureScale;

// Point of the (u, v) notation in a square of side s at (x, y): x + r(u s),
// with the fractions 0 and 1 taken exactly.
inline double Frac(double origin, double u, double s) {
    if (u == 0) return origin;
    if (u == 1) return origin + s;
    return origin + r(u * s);
}
inline QPointF UV(QPointF o, double u, double v, double s) {
    return QPointF(Frac(o.x(), u, s), Frac(o.y(), v, s));
}

// Point at radius rad and screen angle a (radians), relative to the centre.
inline QPointF Polar(double rad, double a) {
    return WheelToScreen(QPointF(rad * std::cos(a), rad * std::sin(a)));
}

// A colour or a switch of the settings, name and default from the keys table.
inline QColor Color(const TextKey& key) { return ReadColorSetting(key.name, key.def); }
inline bool Flag(const BoolKey& key) { return ReadBoolSetting(key); }

// Stroke settings of most drawings: solid, round joins and caps.
inline void SolidRound(double width) {
    WheelCanvas& c = C();
    c.setStrokeWidth(width);
    c.setDash(WheelDash::Solid);
    c.setJoin(WheelJoin::Round);
    c.setCap(WheelCap::Round);
}

// Text centred on a point in a box of its own size.
inline void TextCentredOn(QPointF p, const QString& text) {
    QSizeF sz = C().textSize(text);
    C().fillText(QRectF(p.x() - sz.width() / 2, p.y() - sz.height() / 2, sz.width(), sz.height()),
                 text);
}

}  // namespace kresli
