// Drawing of the sun path picture.
#include "analyses/slunce/picture.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <cmath>

#include "analyses/Common.h"
#include "ui/Language.h"
#include "core/NumberFormat.h"
#include "ui/Phrases.h"

namespace slunce {

using namespace sunpath;

// The bands of the civil, nautical and astronomical twilight, TwilightAltitude(1..3).
const QColor kTwilightColours[kTwilights + 1] = {kDay, kCivil, kNautical, kAstronomical};

// Any altitude of 0 or more is day. Below that, the bands are checked from 1 upward and the first
// whose limit the altitude reaches gives the colour; below all of them it is night.
QColor SkyColour(double a) {
    if (a >= 0) return kDay;
    for (int i = 1; i <= kTwilights; ++i)
        if (a >= TwilightAltitude(i)) return kTwilightColours[i];
    return kNight;
}

// The plot spans -90 to 90 degrees, so the horizon sits at its middle: a 400 by 300 control gives
// pw 365, ph 275 and yh 157.5.
SunPathGeometry::SunPathGeometry(QSizeF size)
    : pw(size.width() - kPlotLeft - kPlotRight),
      ph(size.height() - kPlotTop - kPlotBottom),
      yh(ph / 2 + kPlotTop) {}

QString SunPathCaption(const QString& place, double date, double timeOfDay, double zone) {
    // The time of day is turned into hours before HoursText: 0.5 gives 12.
    return place + QStringLiteral(", ") + ShortDate(date) + QStringLiteral(", ") +
           Q(HoursText(timeOfDay * 24.0)) + QStringLiteral(" UT") + Q(FormatZoneOffset(zone));
}

QImage ClearSunImage(QSizeF size, qreal pixelRatio) {
    // Device pixels are rounded and never below 1: a width of 200.4 at ratio 1.5 gives 301.
    const int w = std::max(1, static_cast<int>(std::lround(size.width() * pixelRatio)));
    const int h = std::max(1, static_cast<int>(std::lround(size.height() * pixelRatio)));
    QImage image(w, h, QImage::Format_RGB32);
    image.setDevicePixelRatio(pixelRatio);
    image.fill(kBackground);
    return image;
}

namespace {

using analyses::PictureFont;

void Label(QPainter& p, const QRectF& box, const QString& text) {
    p.drawText(box, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, text);
}

}  // namespace

bool DrawSunPath(QImage& image, const SunPathScene& s) {
    const double W = s.size.width(), H = s.size.height();
    // Written as a negation so that a NaN size is refused too.
    if (!(W >= kMinimumSize && H >= kMinimumSize)) return false;
    // Drawn on a new image, and the caller's image is replaced only at the end, so a refused size
    // leaves it unchanged.
    QImage picture = ClearSunImage(s.size, s.pixelRatio);
    const SunPathGeometry g(s.size);
    QPainter p(&picture);
    // Fills and axes are drawn without antialiasing; it is switched on only for the curve and the
    // marker.
    p.setRenderHint(QPainter::Antialiasing, false);

    // Sky above the horizon, night below with the three twilight bands over it.
    const double left = kPlotLeft, right = kPlotLeft + g.pw, top = kPlotTop, bottom = kPlotTop + g.ph;
    // The upper half is filled with the sky colour for the altitude at the chosen time.
    p.fillRect(QRectF(QPointF(left, top), QPointF(right, g.yh)), SkyColour(s.altitudeNow));
    p.fillRect(QRectF(QPointF(left, g.yh), QPointF(right, bottom)), kNight);
    // Each band is as tall as the first twilight limit lies below the horizon: with ph 180, one
    // unit per degree. The three bands are stacked down from the horizon.
    const double band = g.ph * -TwilightAltitude(1) / 180;
    for (int i = 1; i <= kTwilights; ++i) p.fillRect(QRectF(left, g.yh + (i - 1) * band, g.pw, band), kTwilightColours[i]);

    // Axes and ticks.
    QPen axis(kScale, 1, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
    p.setPen(axis);
    p.drawLine(QPointF(left, g.yh), QPointF(right, g.yh));
    p.drawLine(QPointF(left, top), QPointF(left, bottom));
    p.setFont(PictureFont(10, false));
    p.setRenderHint(QPainter::TextAntialiasing, true);
    // Altitude ticks every 10 degrees from -90 to 90, labelled in the left margin between x 2 and
    // 23.
    for (int n = -9; n <= 9; ++n) {
        const double y = g.yh - n * 10 * g.ph / 180;
        p.drawLine(QPointF(left - 5, y), QPointF(left, y));
        Label(p, QRectF(QPointF(2, y - 5), QPointF(23, y + 5)), QString::number(n * 10));
    }
    // Hour ticks 1 to 23 on the horizon; hours 0 and 24 fall on the plot's edges.
    for (int h = 1; h <= 23; ++h) {
        const double x = left + h * g.pw / 24;
        p.drawLine(QPointF(x, g.yh - 3), QPointF(x, g.yh + 3));
        Label(p, QRectF(QPointF(x - 10, g.yh + 4), QPointF(x + 10, g.yh + 14)), QString::number(h));
    }

    // The curve: each sample at its own time of day.
    p.setRenderHint(QPainter::Antialiasing, true);
    QPolygonF curve;
    // The samples are spread evenly over the plot, the first at the left edge and the last at the
    // right, hence kSamples - 1.
    for (int k = 0; k < kSamples; ++k) curve << QPointF(left + k * g.pw / (kSamples - 1), g.Y(s.samples[k]));
    p.setPen(QPen(kSun, 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.drawPolyline(curve);

    // The Sun at the chosen time.
    const QPointF centre(g.X(s.timeOfDay), g.Y(s.altitudeNow));
    p.setPen(QPen(kNight, 1));
    p.setBrush(kSun);
    // A yellow disc of radius 12.5 with a black outline, and a black dot of radius 2.5 at its
    // centre.
    p.drawEllipse(centre, 12.5, 12.5);
    p.setPen(Qt::NoPen);
    p.setBrush(kNight);
    p.drawEllipse(centre, 2.5, 2.5);

    // The caption over the plot.
    p.setPen(kScale);
    p.setFont(PictureFont(16, true));
    // The caption is centred in the strip of the top margin.
    p.drawText(QRectF(0, 0, W, kPlotTop), Qt::AlignHCenter | Qt::AlignTop, s.caption);
    // The painter is ended before the image is copied out.
    p.end();
    image = picture;
    return true;
}

}  // namespace slunce
