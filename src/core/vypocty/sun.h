// The Sun: geocentric position from the orbit of the Earth-Moon barycentre,
// annual aberration, sunrise and sunset, and the Sun's altitude.
#pragma once

#include "core/Konstanty.h"
#include "core/vypocty/time.h"

// Rectangular ecliptic coordinates, astronomical units.
struct EclipticVector {
    double x = 0, y = 0, z = 0;
};

// Longitude of the Sun (degrees, mean equinox of date, before aberration) of
// the first evaluation of the last CalcSun call, any slot.
extern double SunLongitude;
// The Sun's geocentric vector (AU, ecliptic and equinox J2000) of the second
// evaluation (one minute later) of the last CalcSun call. CalcVenus and
// CalcAsteroid overwrite x and y with their own Sun of date.
extern EclipticVector SunVector;

// While set, the body routines (the Sun, Mercury to Pluto, the asteroids)
// evaluate each body once, at the moment itself: positions and distances of
// that moment, speed 0 and no retrograde flag. For scans that read longitudes
// only; the longitudes are those of the full routines, and aberration differs
// from theirs by the distance's change over one minute (below 1e-9 degrees).
// Main thread only; set it through PositionsOnlyScope.
extern bool PositionsOnly;
struct PositionsOnlyScope {
    bool saved;
    PositionsOnlyScope() : saved(PositionsOnly) { PositionsOnly = true; }
    ~PositionsOnlyScope() { PositionsOnly = saved; }
    PositionsOnlyScope(const PositionsOnlyScope&) = delete;
    PositionsOnlyScope& operator=(const PositionsOnlyScope&) = delete;
};

// Geocentric Sun for a slot (0..6) at a Julian day (UT): writes Planets[slot][1]
// (delka in degrees of date, delka_helio in radians, distance in AU, declination,
// orbit elements of the Earth, speed), SunLongitude and SunVector. Evaluates at
// JD and one minute later. A slot out of range does nothing.
void CalcSun(int slot, double jd);

// Annual aberration of body 1..10 in a slot: lowers Planets[slot][body].delka by
// 20.49" over the stored distance (the Sun a further 16"), then brings it into
// [0, 360]. A body with distance 0 is only normalised. Nothing else changes.
void ApplyAberration(int slot, int body);

// Sunrise, sunset, culmination and day length (hours of local clock time) for
// the local date of a day count (its day is used), an east longitude and a
// latitude in degrees, a zone offset (hours east of UT) and the altitude of the
// Sun's centre at rise and set (degrees). Writes SunRiseSet: -1, -1, 24 when the
// Sun stays above h0, -2, -2, 0 when it stays below (Kulminace then unchanged).
// Overwrites the Sun of kScratchSlot.
void CalcSunRiseSet(double date, double longitude, double latitude, double zone, double h0);

// The Sun's transit (hours of local clock time, 0 <= t < 24) on the local date
// of a day count, by the same equation of time as CalcSunRiseSet, for an east
// longitude (degrees) and a zone offset (hours east of UT): the transit of a day
// on which the Sun neither rises nor sets too. Changes no chart state.
double CalcSunTransit(double date, double longitude, double zone);

// Altitude of the Sun in degrees, refraction included, at a Julian day in
// universal time for a latitude and an east longitude (degrees). Overwrites the
// Sun of kScratchSlot.
double SunAltitudeAtJulianDay(double jd, double latitude, double longitude);

// Refraction of the altitude routine: a geometric altitude (degrees) above
// -50' gains (1 - h/90) x 34', at or below it none.
double SunAltitudeRefraction(double geometricAltitude);
