// Mercury to Neptune: mean elements with periodic terms (Venus from simple
// daily elements of date) turned into geocentric positions.
#pragma once

#include <cmath>

#include "core/Konstanty.h"
#include "core/vypocty/series.h"
#include "core/vypocty/sun.h"

// Each routine computes its planet for a slot (0..6) at a Julian day (UT) and
// writes Planets[slot][code]: delka, sirka, deklinace (degrees, mean equinox of
// date, before aberration) of the moment; rychlost and retr from the minute(s)
// after; distances, delka_helio (radians) and the orbit fields from the last
// evaluation. All but Venus recompute the Sun in kScratchSlot at every evaluation
// (SunLongitude and SunVector change). A slot out of range does nothing.
void CalcMercury(int slot, double jd);
void CalcMars(int slot, double jd);
void CalcJupiter(int slot, double jd);
void CalcSaturn(int slot, double jd);
void CalcUranus(int slot, double jd);
void CalcNeptune(int slot, double jd);
// Venus works in the equinox of date and does not call CalcSun; it overwrites
// SunVector.x and .y with its own Sun of date.
void CalcVenus(int slot, double jd);

// Geocentric result of one evaluation, degrees.
struct GeocentricResult {
    double longitude = 0;    // 0..360, mean equinox of date
    double latitude = 0;
    double declination = 0;
};

// Heliocentric J2000 elements a (AU), lambda (radians), k, h, q, p of planet
// code 3 or 5..9 to a geocentric position: adds SunVector (J2000), then the
// precession P (radians); eps is the obliquity (radians). Writes excentricita,
// delka_perihelia (degrees), sklon_drahy (degrees), delka_uzlu (radians),
// delka_helio (radians, J2000), Vzdalenost_helio and Vzdalenost_Geo of
// Planets[slot][code].
GeocentricResult ElementsToGeocentric(int code, int slot, double a, double lambda, double k,
                                      double h, double q, double p, double P, double eps);

namespace vypocty_detail {

// Outcome of the evaluations one minute apart: the first result, and the
// longitude step (degrees, brought across 0) after `minutes` minutes; minutes 0
// when the longitude never changed within the bound.
struct FrameResult {
    GeocentricResult first;
    double step = 0;
    int minutes = 0;
};

// Evaluations beyond the first before the speed is given up as 0.
constexpr int kMaxFrameMinutes = 60;

// Evaluates at jd, then minute by minute until the longitude differs from the
// first (at most kMaxFrameMinutes more).
template <class Eval>
FrameResult RunEvaluationFrame(double jd, Eval&& eval) {
    FrameResult f;
    f.first = eval(jd);
    if (PositionsOnly) return f;
    double t = jd;
    for (int n = 1; n <= kMaxFrameMinutes; ++n) {
        t += 1.0 / 1440.0;
        const GeocentricResult g = eval(t);
        if (g.longitude == f.first.longitude) continue;
        f.step = WrapStep(g.longitude - f.first.longitude);
        f.minutes = n;
        break;
    }
    return f;
}

// Stores a frame into a planet record: delka, sirka (and deklinace when asked)
// of the moment; retr and rychlost (per MeanDailyMotion) from the step.
void StoreFrame(PL& p, const FrameResult& f, double meanDailyMotion, bool declinationOfMoment);

// Longitude (radians, [0, 2pi)) of a direction from its cosine part cx and sine
// part sy: arccos cx when the arcsine of sy is positive, 2pi - arccos cx when
// negative; degenerate or unformable cases by the two-argument arctangent.
double LongitudeFromDirection(double cx, double sy);

// The geocentric conversions that the body routines share. Angles in radians.

// A geocentric direction: distance (AU), ecliptic latitude and longitude.
struct GeocentricDirection {
    double delta = 0, beta = 0, lambda = 0;
};

// A heliocentric position (radius r in AU, longitude l, latitude b) plus
// SunVector: the distance, the latitude by the arcsine of z over it (pi/2
// where that cannot be formed) and the longitude by LongitudeFromDirection, in
// the frame of the vector and of l.
inline GeocentricDirection HeliocentricToGeocentric(double r, double l, double b) {
    const double x = r * std::cos(b) * std::cos(l) + SunVector.x;
    const double y = r * std::cos(b) * std::sin(l) + SunVector.y;
    const double z = r * std::sin(b) + SunVector.z;
    GeocentricDirection g;
    g.delta = std::sqrt(x * x + y * y + z * z);
    g.beta = SafeAsin(z / g.delta);
    const double cb = g.delta * std::cos(g.beta);
    g.lambda = LongitudeFromDirection(x / cb, y / cb);
    return g;
}

// Declination of an ecliptic longitude and latitude at an obliquity given by
// its sine se and cosine ce; pi/2 where the arcsine cannot be formed.
inline double EclipticDeclination(double lambda, double beta, double se, double ce) {
    return SafeAsin(std::sin(beta) * ce + std::cos(beta) * se * std::sin(lambda));
}

// A rectangular geocentric ecliptic vector of date turned equatorial (right
// ascension alpha, declination dec) at an obliquity given by its sine se and
// cosine ce, and from those back to the ecliptic latitude beta (pi/2 where the
// arcsine cannot be formed) and longitude lambda.
struct EquatorialEcliptic {
    double alpha = 0, dec = 0, beta = 0, lambda = 0;
};
inline EquatorialEcliptic RectangularToEcliptic(double x, double y, double z, double se, double ce) {
    const double xe = x, ye = y * ce - z * se, ze = y * se + z * ce;
    EquatorialEcliptic q;
    q.alpha = std::atan2(ye, xe);
    q.dec = std::atan2(ze, std::sqrt(xe * xe + ye * ye));
    q.beta = SafeAsin(std::sin(q.dec) * ce - std::cos(q.dec) * se * std::sin(q.alpha));
    const double cb = std::cos(q.beta);
    q.lambda = LongitudeFromDirection(
        std::cos(q.dec) * std::cos(q.alpha) / cb,
        (std::sin(q.dec) * se + std::cos(q.dec) * ce * std::sin(q.alpha)) / cb);
    return q;
}

}  // namespace vypocty_detail
