// The sun path picture: the Sun's altitude over the local day, the sky
// coloured by its altitude at the chosen time, the twilight bands below the
// horizon, the two scales, the curve of the samples, the sun marker and the
// caption. Drawn into an image in layout units; Qt Gui only, no widgets.
#pragma once

#include <QColor>
#include <QImage>
#include <QSizeF>
#include <QString>
#include <array>

#include "analyses/slunce/rules.h"

namespace slunce {

// What the picture shows.
struct SunPathScene {
    QSizeF size;       // the control's width and height in layout units
    qreal pixelRatio = 1;  // device pixels per layout unit
    std::array<double, kSamples> samples{};
    double altitudeNow = 0;   // degrees
    double timeOfDay = 0;     // fraction of a day
    QString caption;
};

// Colours of the picture (opaque).
namespace sunpath {
inline const QColor kBackground{0xF0, 0xFF, 0xFF};  // azure
inline const QColor kDay{0x87, 0xCE, 0xFA};         // light sky blue
inline const QColor kCivil{0xD3, 0xD3, 0xD3};       // light grey
inline const QColor kNautical{0xA9, 0xA9, 0xA9};    // dark grey
inline const QColor kAstronomical{0x69, 0x69, 0x69};  // dim grey
inline const QColor kNight{0x00, 0x00, 0x00};
inline const QColor kScale{0x1E, 0x90, 0xFF};       // dodger blue
inline const QColor kSun{0xFF, 0xFF, 0x00};
// The least width and height that is drawn.
constexpr double kMinimumSize = 100;
}  // namespace sunpath

// The sky's colour above the horizon for the Sun's altitude at the chosen time.
QColor SkyColour(double altitudeNow);

// The plot's margins in layout units: the altitude scale on the left, the
// caption above, a strip right and below.
constexpr double kPlotLeft = 30, kPlotTop = 20, kPlotRight = 5, kPlotBottom = 5;

// The plot's geometry in layout units (y downwards): its width and height
// inside the margins and the horizon's y.
struct SunPathGeometry {
    double pw, ph, yh;
    explicit SunPathGeometry(QSizeF size);
    double Y(double altitude) const { return yh - ph * altitude / 180.0; }
    double X(double timeOfDay) const { return kPlotLeft + timeOfDay * pw; }
};

// The caption: the place's name, the date in the locale's short form, the
// chosen time as "hh:nn" and " UT" with the zone's offset:
// "Praha, 21.06.2024, 14:05 UT+2:00".
QString SunPathCaption(const QString& place, double date, double timeOfDay, double zone);

// Draws the scene into `image`, made anew at the size times the pixel ratio
// (rounded to whole pixels). A size under 100 units either way draws nothing
// and leaves the image as it was: false then.
bool DrawSunPath(QImage& image, const SunPathScene& scene);
// A new image of the size cleared to the background colour.
QImage ClearSunImage(QSizeF size, qreal pixelRatio);

}  // namespace slunce
