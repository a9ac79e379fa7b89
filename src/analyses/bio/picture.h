// The biorhythm picture: the curves of the chosen cycles over the days of the
// table, with a title, a day grid and a legend, drawn into a bitmap of the
// control's size times the display scale; and the mark of one day on its axis.
// Qt Gui only: the window hands in its sizes and texts.
#pragma once

#include <QFontMetricsF>
#include <QImage>
#include <QString>

#include "analyses/bio/rules.h"

namespace bio {

// Below these the picture stays white and cannot be dragged.
constexpr double kMinPixelsPerDay = 2;
constexpr double kMinPictureHeight = 200;

// Colours of the picture (ARGB).
constexpr std::uint32_t kCycleColour[kCycles + 1] = {0, 0xFFFF0000u, 0xFF008000u, 0xFF0000FFu};
constexpr std::uint32_t kGridColour = 0xFFC0C0C0u;
constexpr std::uint32_t kDayMarkColour = 0xFFADD8E6u;

struct PictureInput {
    double width = 0, height = 0;  // the control's size in layout units
    qreal scale = 1;               // the display's pixel ratio
    const Biorhythms* data = nullptr;
    bool cycleShown[kCycles + 1] = {false, true, true, true};
    double startDate = 0;          // day count of day 1
    QString title;                 // first line: BioTitle
    QString subtitle;              // second line: the export frame's caption
    QString subtitleKept;          // its ending that is never cut short (the birth date)
};

// The second title line as it is drawn in `width`: whole where it fits; else,
// when it ends with `kept`, its start (the name) cut short with "…" and the
// ending whole; else the whole line cut short at its end.
QString SubtitleLine(const QString& subtitle, const QString& kept, const QFontMetricsF& metrics, double width);

// The day spacing of a picture of that width for N days: (W - 20) / (N - 1).
double PixelsPerDay(double width, int dayCount);
// True when a picture with that spacing and height gets more than white.
bool Drawable(double pixelsPerDay, double height);
// x of day c (1 to N) and the axis line.
double DayX(int c, double pixelsPerDay);
int AxisY(double height);

// The first title line: phrase 1456 (phrase 283: first day - last day).
QString BioTitle(double startDate, int dayCount);

// Draws the picture into `image` (given the control's size times the scale
// and cleared to white first); returns the day spacing, also when the
// picture is too small to draw anything on it.
double DrawBiorhythms(QImage& image, const PictureInput& in);
// Draws the axis again over the present picture and, for a row r > 0, marks
// that day's piece of it in light blue; r = 0 only restores the axis.
void HighlightBioDay(QImage& image, double width, double height, double pixelsPerDay, int row);

}  // namespace bio
