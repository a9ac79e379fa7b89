// The biorhythm picture.
#include "analyses/bio/picture.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPen>
#include <QPolygonF>
#include <cmath>

#include "analyses/Common.h"
#include "core/DateCodec.h"
#include "core/Konstanty.h"
#include "ui/Language.h"
#include "ui/Phrases.h"

namespace bio {

namespace {

using analyses::PictureFont;

// The room left free at each side of a title line.
constexpr double kTextMargin = 10;

// Every line of the picture is drawn with flat caps and round joins; the colour is read as ARGB,
// so the alpha byte of the picture.h constants is honoured.
QPen Pen(std::uint32_t argb, double width, Qt::PenStyle style = Qt::SolidLine) {
    QPen p(QColor::fromRgba(argb), width, style, Qt::FlatCap, Qt::RoundJoin);
    return p;
}

// The black axis runs from x = 10 to width - 10, the same span that DayX gives days 1 to N.
// HighlightBioDay calls this again to paint over an earlier day mark.
void DrawAxis(QPainter& g, double width, double height) {
    g.setPen(Pen(0xFF000000u, 2));
    const double y0 = AxisY(height);
    g.drawLine(QPointF(10, y0), QPointF(width - 10, y0));
}

}  // namespace

// The kept ending is used only when it is non-empty and a true suffix of the line. It must also
// leave room for more than one "…". Otherwise the last return cuts the whole line, ending
// included.
QString SubtitleLine(const QString& subtitle, const QString& kept, const QFontMetricsF& metrics, double width) {
    if (metrics.horizontalAdvance(subtitle) <= width) return subtitle;
    if (!kept.isEmpty() && subtitle.endsWith(kept) && subtitle.size() > kept.size()) {
        const double room = width - metrics.horizontalAdvance(kept);
        if (room > metrics.horizontalAdvance(QChar(0x2026)))
            return metrics.elidedText(subtitle.left(subtitle.size() - kept.size()), Qt::ElideRight, room) + kept;
    }
    return metrics.elidedText(subtitle, Qt::ElideRight, width);
}

// Example: width 700 and 31 days give (700 - 20) / 30 = 22.67 per day. Fewer than two days give 0,
// which Drawable then rejects.
double PixelsPerDay(double width, int dayCount) {
    return dayCount > 1 ? (width - 20) / (dayCount - 1) : 0;
}

// A spacing of 0, from zero or one day, always fails the first test, since kMinPixelsPerDay is 2.
bool Drawable(double pixelsPerDay, double height) {
    return pixelsPerDay >= kMinPixelsPerDay && height >= kMinPictureHeight;
}

// Day 1 sits at x = 10 and day N at width - 10, since (N - 1) times the spacing is width - 20.
double DayX(int c, double pixelsPerDay) { return 10 + (c - 1) * pixelsPerDay; }

// HighlightBioDay uses this same y, so its mark lies exactly on the axis that DrawAxis draws.
int AxisY(double height) { return RoundHalfEvenInt(height / 2); }

QString BioTitle(double startDate, int dayCount) {
    return P(1456) + QStringLiteral(" (") + P(283) + QStringLiteral(": ") + ShortDate(startDate) +
           QStringLiteral(" - ") + ShortDate(startDate + dayCount - 1) + QLatin1Char(')');
}

// The layers are drawn in order: title, axis, grid, curves, legend. Each later layer covers the
// earlier ones where they cross.
double DrawBiorhythms(QImage& image, const PictureInput& in) {
    const double W = in.width, H = in.height;
    // A scale of zero or below is taken as 1.
    const qreal scale = in.scale > 0 ? in.scale : 1;
    // The size is rounded and held at 0 or more, so a negative control size gives an empty image
    // instead of a negative QSize.
    const QSize pixels(static_cast<int>(std::max(0L, std::lround(W * scale))),
                       static_cast<int>(std::max(0L, std::lround(H * scale))));
    // The old bitmap is always replaced, so each call draws from scratch.
    image = QImage(pixels, QImage::Format_RGB32);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::white);
    const int N = in.data ? in.data->dayCount : 0;
    const double dx = PixelsPerDay(W, N);
    // The early return still hands back the spacing. A caller thus sees a spacing below 2 for a
    // picture that stayed white.
    if (!in.data || !Drawable(dx, H) || image.isNull()) return dx;

    QPainter g(&image);
    g.setRenderHint(QPainter::TextAntialiasing);

    // Title: the period above, the person below, in one box.
    const QRectF titleBox(0, 5, W, 35);
    // The 35-high box holds both lines: the title aligned to its top and the subtitle to its
    // bottom.
    g.setPen(QColor::fromRgba(0xFF000000u));
    g.setFont(PictureFont(16, true));
    g.drawText(titleBox, Qt::AlignTop | Qt::AlignHCenter, in.title);
    const QFont subtitleFont = PictureFont(14);
    g.setFont(subtitleFont);
    // Only the subtitle is narrowed by kTextMargin at each side and fitted by SubtitleLine; the
    // title is drawn whole.
    const QRectF subtitleBox = titleBox.adjusted(kTextMargin, 0, -kTextMargin, 0);
    g.drawText(subtitleBox, Qt::AlignBottom | Qt::AlignHCenter,
               SubtitleLine(in.subtitle, in.subtitleKept, QFontMetricsF(subtitleFont, &image), subtitleBox.width()));

    DrawAxis(g, W, H);

    // Day grid: dotted, solid on the first of a month, with the day of the
    // month below; where the days stand too close for their numbers, a number
    // that would run into the one before it is left out.
    const QFont dayFont = PictureFont(8);
    g.setFont(dayFont);
    const QFontMetricsF dayMetrics(dayFont, &image);
    // The start value lies far to the left, so day 1's label is always drawn.
    double lastRight = -1e9;
    for (int c = 1; c <= N; ++c) {
        const double x = DayX(c, dx);
        g.setPen(Pen(kGridColour, 1, Qt::DotLine));
        // The grid spans y = 50 to H - 50, the band that the curve amplitude fills.
        g.drawLine(QPointF(x, H - 50), QPointF(x, 50));
        // The start date is floored, so a fractional start does not shift the day numbers.
        const int day = DecodeDate(std::floor(in.startDate) + c - 1).day;
        const QString label = QString::number(day);
        const double half = dayMetrics.horizontalAdvance(label) / 2;
        // A label is drawn only when it starts at least 2 units right of the last drawn one.
        // Example: spacing 5 and a label half-width of 4. Day 1 at x = 10 is drawn, ending at 14.
        // Day 2 at 15 starts at 11, below 16, and is skipped. Day 3 at 20 starts at 16 and is
        // drawn.
        if (x - half >= lastRight + 2) {
            g.setPen(QColor::fromRgba(0xFF000000u));
            // TextDontClip lets a label wider than its 20-unit box spill out of it.
            g.drawText(QRectF(x - 10, H - 50, 20, 10), Qt::AlignTop | Qt::AlignHCenter | Qt::TextDontClip, label);
            lastRight = x + half;
        }
        // On the first of a month, a solid line is drawn over the dotted one.
        if (day == 1) {
            g.setPen(Pen(kGridColour, 1));
            g.drawLine(QPointF(x, H - 50), QPointF(x, 50));
        }
    }

    // Curves of the chosen cycles.
    const double A = (H - 100) / 2;
    // Antialiasing is switched on only now, so the grid lines drawn above stay crisp.
    g.setRenderHint(QPainter::Antialiasing);
    for (int i = 1; i <= kCycles; ++i) {
        // cycleShown is indexed 1 to 3 like the cycles; its index 0 is never read.
        if (!in.cycleShown[i]) continue;
        QPolygonF line;
        // y = H/2 - A·value, with A = (H - 100)/2, so +1 lands at y = 50 and -1 at H - 50.
        // Example: H = 300 gives A = 100, and a value of 0.5 lands at y = 100. Only days 1 to N
        // are plotted; day 0's value is not drawn.
        for (int c = 1; c <= N; ++c) line << QPointF(DayX(c, dx), RoundHalfEven(H / 2 - A * in.data->values[i][c]));
        g.setPen(Pen(kCycleColour[i], 3));
        g.drawPolyline(line);
    }

    // Legend of the chosen cycles, left to right.
    const QFont legend = PictureFont(12);
    g.setFont(legend);
    const QFontMetricsF metrics(legend, &image);
    double x0 = 10;
    for (int i = 1; i <= kCycles; ++i) {
        if (!in.cycleShown[i]) continue;
        // Phrases 1511 to 1513 name the cycles; the check boxes use the same ones.
        const QString name = P(1510 + i);
        const double w = metrics.horizontalAdvance(name);
        g.setPen(Pen(kCycleColour[i], 2));
        // Each entry has a 55-unit sample line in the cycle's colour, followed by its name.
        g.drawLine(QPointF(x0 + 10, H - 20), QPointF(x0 + 65, H - 20));
        g.drawText(QRectF(x0 + 65, H - 30, 10 + w, 20), Qt::AlignCenter | Qt::TextDontClip, name);
        // The next entry starts 75 + w further on: 10 lead, 55 line and 10 padding around the
        // text.
        x0 = RoundHalfEven(x0 + 75 + w);
    }
    return dx;
}

// Draws onto the existing bitmap without rebuilding it. Repainting the black axis first wipes out
// any earlier day mark before the new one is drawn.
void HighlightBioDay(QImage& image, double width, double height, double pixelsPerDay, int row) {
    if (image.isNull() || !Drawable(pixelsPerDay, height)) return;
    QPainter g(&image);
    DrawAxis(g, width, height);
    // A row of 0 or below only restores the axis.
    if (row <= 0) return;
    const double y0 = AxisY(height);
    g.setPen(Pen(kDayMarkColour, 2));
    g.drawLine(QPointF(10 + (row - 1) * pixelsPerDay, y0), QPointF(10 + row * pixelsPerDay, y0));
}

}  // namespace bio
