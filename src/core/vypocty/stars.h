// The seven-year point and the fixed stars.
#pragma once

#include "core/Konstanty.h"

// Julian day of 1900-01-01 0h, the epoch of the seven-year point.
constexpr double kSevenYearEpochJD = 2415020.5;
// Julian day of 1980-01-01 0h, the equinox of the star table.
constexpr double kStarTableEpochJD = 2444239.5;

// Computes the seven-year point of a slot (0..6) at a Julian day (UT) into
// Points[slot][18].delka: degrees in [0, 360], moving uniformly 0.1408225 degrees
// a day from 138.75 at 1900-01-01 0h; independent of the place.
void CalcSevenYearPoint(int slot, double jd);

// Computes fixed star n (1..65) of a slot (0..4) at a Julian day (UT) into
// StarPositions[slot][n].delka: its 1980 longitude (FixedStars[n].StartPoloha)
// precessed to the mean equinox of date, degrees in [0, 360]. No latitude, no
// proper motion. Does nothing for a star or slot out of range.
void CalcFixedStar(int star, int slot, double jd);

// Fills FixedStars[1..65].StartPoloha with the star table: ecliptic longitudes in
// degrees, mean equinox of 1980-01-01 0h, in increasing order. Names stay as they are.
void InitFixedStarPositions();
