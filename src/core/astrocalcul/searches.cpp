// Time searches: the minute at which a longitude or an elongation is reached.
#include "core/astrocalcul/searches.h"

#include "core/Settings.h"
#include "core/astrocalcul/chart.h"
#include "core/astrocalcul/sidereal.h"
#include "core/vypocty/asteroids.h"
#include "core/vypocty/moon.h"
#include "core/vypocty/stars.h"
#include "core/vypocty/sun.h"
#include "core/vypocty/time.h"

namespace {

constexpr int kGeometricSlot = kScratchSlot;

// Hours scanned from the start and the last hour whose crossing counts.
constexpr int kHours = 31;
constexpr int kLastHour = 29;
// Minutes scanned within the hour found and the last minute that counts.
constexpr int kMinutes = 70;
constexpr int kLastMinute = 68;

// Two-stage scan of a value over time from start: the first hour i whose step
// crosses the target, then the first minute within it. Moments are formed as
// start + minutes / 1440 so that the end of an hour and minute 60 of it are
// the same moment.
template <typename Value>
double ScanForTarget(double start, double target, Value value) {
    double prev = value(start);
    int hour = 0;
    for (int i = 1; i <= kHours; ++i) {
        const double v = value(start + i / 24.0);
        if (IsAngleBetween(v, prev, target)) {
            hour = i;
            break;
        }
        prev = v;
    }
    if (hour == 0 || hour > kLastHour) return kNotFound;

    const int base = 60 * (hour - 1);
    prev = value(start + base / 1440.0);
    for (int k = 1; k <= kMinutes; ++k) {
        const double t = start + (base + k) / 1440.0;
        const double w = value(t);
        if (IsAngleBetween(w, prev, target)) return k <= kLastMinute ? t : kNotFound;
        prev = w;
    }
    return kNotFound;
}

}  // namespace

double GetObjectLongitude(int code, double jd) {
    const int s = kSearchSlot;
    if (code != 18) {
        CalcSun(s, jd);
        ApplyAberration(s, 1);
    }
    switch (code) {
        case 1:
            return Planets[s][1].delka;
        case 2: case 11: case 12: case 17:
            CalcMoon(s, jd);
            ApplyAberration(s, 2);
            return code == 2 ? Planets[s][2].delka : Points[s][code].delka;
        case 18:
            CalcSevenYearPoint(s, jd);
            return Points[s][18].delka;
        default:
            if (ObjectKindOf(code) == ObjectKind::Body) {  // Mercury..Pluto
                kBodyRoutines[code](s, jd);
                ApplyAberration(s, code);
                return Planets[s][code].delka;
            }
            if (ObjectKindOf(code) == ObjectKind::Asteroid && ObjectIndexOf(code) != 0) {
                CalcAsteroid(ObjectIndexOf(code), s, jd);
                return AsteroidPositions[s][ObjectIndexOf(code)].delka;
            }
            return 0;
    }
}

double FindLongitudeTime(int code, double jd, double target) {
    const bool sidereal = ReadBoolSetting(keys::Sider);
    return ScanForTarget(jd - 1.0, target, [&](double t) {
        const double l = GetObjectLongitude(code, t);
        return sidereal ? TropicalToSidereal(l, t) : l;
    });
}

double FindTropicalLongitudeTime(int code, double jd, double target) {
    return ScanForTarget(jd - 1.0, target, [&](double t) { return GetObjectLongitude(code, t); });
}

double FindMoonPhaseTime(double jd, double target) {
    return ScanForTarget(jd - 1.0, target, [](double t) {
        CalcChartBodies(kSearchSlot, t, 2);
        return Planets[kSearchSlot][2].FazeStupne;
    });
}

double FindMoonPhaseTimeGeometric(double jd, double target) {
    return ScanForTarget(jd - 1.0, target, [](double t) {
        CalcSun(kGeometricSlot, t);
        CalcMoon(kGeometricSlot, t);
        return Planets[kGeometricSlot][2].FazeStupne;
    });
}
