// Texts and moments shared by the analysis windows: phrases as QString, the
// decimal text of a Julian day and its reading back, dates in the system's
// short format (with the full year), local moments of universal ones, the
// sidereal note of titles, the placement of windows over the main window.
#pragma once

#include <QFont>
#include <QString>
#include <QWidget>

#include <functional>
#include <string>

#include "core/Konstanty.h"
#include "shell/Zone.h"
#include "ui/Language.h"
#include "ui/Phrases.h"

namespace analyses {

// A Julian day as decimal text: general format, up to 15 significant digits,
// the program's decimal separator.
QString JdText(double jd);
// Reads such a text back ("." or ","): false unless it is a Julian day of the
// years 2 to 3000.
bool ParseJd(const QString& text, double& jd);

// The date of a day count in the system's short date format with the full year (ui/Language.h).
using ::ShortDate;
// "hh:nn" of the time of day of a day count (with its fraction), the moment
// taken to the nearest second as every written time is (core/DateCodec.h).
QString TimeHM(double localMoment);
// The system's long time format of that time of day.
QString LongTime(double localMoment);
// The date of that moment so taken: the date that goes with TimeHM and LongTime
// (a moment a hair before midnight is the next day's 00:00).
QString DateOfMoment(double localMoment);

// The local zone and moment of a universal moment at a state (shell/Zone.h).
using ::LocalMomentOf;
using ::LocalZoneOf;
// The same zone and local moment as the whole day count and the time of day
// of a slot, the moment taken to the nearest millisecond: a moment a hair
// before a whole minute (as steps of minutes, hours or days leave it) shows
// that minute, and one at the instant of a clock change lies after it.
void LocalDateAndTime(int state, double jd, double& zone, double& date, double& time);
// The same taken to the nearest second, for the animation: hundreds of added
// steps leave its moment some milliseconds off the whole minute it stands for.
void LocalDateAndTimeToTheSecond(int state, double jd, double& zone, double& date, double& time);

// " (" + phrase 533 in lower case + ")" when the setting "Sider" is on, else "".
QString SiderealNote();
// The same for a zodiac that was (or was not) sidereal when a table was made.
QString SiderealNote(bool sidereal);

// The name of a chart, kept from the moment a table was made, in the language
// of now: the program's own name made again (as a language switch renames the
// slots), a person's, an event's or a typed name as it stands.
QString ChartNameNow(const Clovek& chart);

// The main window's section chooser (1 natal, 2 partner, 3 transit, 4 settings):
// TForm1::SelectSection of the main window by default; tests may replace it.
extern std::function<void(int section)> SelectSectionHook;
void SelectSection(int section);

// "Arial" of the analyses' pictures at a pixel size: Liberation Sans, which has its metrics.
QFont PictureFont(int pixels, bool bold = false);

// Moves a window to a whole-pixel place; nothing without a main window.
void PlaceAtTopLeftOfChart(QWidget* w);      // period windows: chart area, below the tool bar
void PlaceBesideRightPanel(QWidget* w);     // result windows: right edge at the right panel

}  // namespace analyses
