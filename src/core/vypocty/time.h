// Time, angle and precession primitives of unit Vypocty. Pure functions: none
// of them reads or writes the chart state.
//
// Every Julian day here is universal time and is used unchanged (no delta-T).
#pragma once

#include "core/Konstanty.h"

// Julian day of J2000.0 (2000-01-01 12h) and of 2000-01-01 0h.
constexpr double kJ2000 = 2451545.0;
constexpr double kJ2000Midnight = 2451544.5;
// Julian day of day count 0 (1899-12-30 0h).
constexpr double kDayCountZeroJD = 2415018.5;

constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;
constexpr double kDegToRad = kPi / 180.0;
constexpr double kRadToDeg = 180.0 / kPi;

// Julian centuries from J2000.0 of a Julian day (UT).
double JulianCenturies(double jd);

// Mean obliquity of the ecliptic (IAU 1980 polynomial) at a Julian day (UT);
// radians. No nutation.
double MeanObliquity(double jd);

// General precession in longitude accumulated since 2000-01-01 0h at a Julian
// day (UT): the rate at the moment times the elapsed years of 365 days;
// radians, negative before that moment.
double PrecessionSinceJ2000(double jd);

// Local sidereal time of a Julian day (UT) at an east longitude (degrees);
// degrees in [0, 360]. The time of day enters in whole seconds, taken from the
// fraction of JD + 0.5 (so dates before 1900 are treated like any other).
double LocalSiderealTime(double jd, double longitude);

// x moved by whole periods into [lo, hi]; both bounds inclusive (360 stays 360
// in [0, 360]). A value that is not finite, or a period that is not positive,
// gives NaN; the result never hangs.
double NormalizeAngle(double x, double lo, double hi, double period);

// True when longitude c (degrees) lies on the shorter arc between a and b,
// both ends included; an arc of exactly 180 degrees is the one through 0.
// -1 in any argument stands for "no value" and gives false, as does NaN.
bool IsAngleBetween(double a, double b, double c);

// Radians of an angle given in degrees, minutes and seconds.
double DmsToRad(double d, double m, double s);

// Days that a date of the Julian calendar (year, month) is behind the
// Gregorian calendar: C - C div 4 - 2, C the century (Jan and Feb count to the
// year before).
int JulianCalendarShift(int year, int month);

// The same day as a Gregorian date, for a date (day count since 1899-12-30,
// fraction the time of day, in the codec's stored form) read as a date of the
// Julian calendar; the time of day is unchanged. Not finite gives it back.
double JulianToGregorian(double date);
