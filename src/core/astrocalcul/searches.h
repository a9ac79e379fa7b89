// Time searches (the minute at which a body reaches a longitude or the Moon an
// elongation) and the Celtic tree sign of a date.
//
// The searches recompute positions in the scratch slots (5, or 6 for the
// geometric Moon phase); whatever those slots held is overwritten. Results are
// Julian days in universal time; -1 means nothing was found.
#pragma once

#include "core/Konstanty.h"

// Result of a search that found nothing.
constexpr double kNotFound = -1.0;

// Tropical longitude (degrees, of date; bodies 1..10 with aberration) of an
// object code at a Julian day (UT), computed in slot 5. The Sun of slot 5 is
// computed first except for the seven-year point (18). Codes without a moving
// position (13..16, 19, 20, parts, stars, unknown) give 0.
double GetObjectLongitude(int code, double jd);

// The Julian day (UT) at the end of the minute in which the object's
// longitude (sidereal when setting "Sider" is on) passes the target, searched
// hour by hour from jd - 1 and then minute by minute; only crossings before
// jd + 5 h count. -1 when none is found. Overwrites slot 5.
double FindLongitudeTime(int code, double jd, double target);
// The same on tropical longitudes, whatever "Sider" says.
double FindTropicalLongitudeTime(int code, double jd, double target);

// The same for the Moon's elongation from the Sun (FazeStupne, degrees) with
// the Sun and the Moon computed in slot 5 with aberration.
double FindMoonPhaseTime(double jd, double target);

// The same in slot 6 without aberration; slot 5 is left untouched and slot 6
// holds the Sun and the Moon of the last minute evaluated.
double FindMoonPhaseTimeGeometric(double jd, double target);

// Celtic tree sign 1..21 (row ID of table "Kelt") of a calendar date;
// 0 for a day that is not a real date.
int CelticTreeSign(int year, int month, int day);
// The same for a local date given as a day count since 1899-12-30 (the time
// of day is ignored).
int CelticTreeSign(double date);
