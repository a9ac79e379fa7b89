// Time, angle and precession primitives.
#include "core/vypocty/time.h"

#include <cmath>
#include <cstdlib>

#include "core/DateCodec.h"

double JulianCenturies(double jd) { return (jd - kJ2000) / 36525.0; }

double MeanObliquity(double jd) {
    const double t = JulianCenturies(jd);
    const double eps = 23.43929111111111 - 0.013004166666666667 * t -
                       1.6388888888888888e-7 * t * t + 5.036111111111111e-7 * t * t * t;
    return eps * kDegToRad;
}

double PrecessionSinceJ2000(double jd) {
    // Days since 2000-01-01 0h; the rate is taken at the moment itself.
    const double d = jd - kJ2000Midnight;
    const double t = JulianCenturies(jd);
    return (2.438175029e-4 + 1.077256e-7 * t) * d / 365.0;
}

double LocalSiderealTime(double jd, double longitude) {
    const double t = JulianCenturies(jd);
    double s = 24110.54841 + 8640184.812866 * t + 0.093104 * t * t - 6.2e-6 * t * t * t;
    // Universal time of day in whole seconds: milliseconds rounded, then dropped.
    if (std::isfinite(jd)) {
        const double f = jd + 0.5 - std::floor(jd + 0.5);
        const long long ms = std::llround(f * 86400000.0);
        s += static_cast<double>(ms / 1000);
    }
    s += longitude * 3600.0 / 15.0;
    s = NormalizeAngle(s, 0.0, 86400.0, 86400.0);
    return s * 360.0 / 86400.0;
}

double NormalizeAngle(double x, double lo, double hi, double period) {
    if (!std::isfinite(x) || !std::isfinite(lo) || !std::isfinite(hi) || !(period > 0) ||
        !std::isfinite(period))
        return std::nan("");
    // Whole periods at once instead of one by one, with the same end rule.
    if (x < lo) {
        x += std::ceil((lo - x) / period) * period;
        if (x < lo) x += period;
    }
    if (x > hi) {
        x -= std::ceil((x - hi) / period) * period;
        if (x > hi) x -= period;
    }
    // Values so large that whole periods lose precision: fall back on fmod.
    if (x < lo || x > hi) {
        x = lo + std::fmod(x - lo, period);
        if (x < lo) x += period;
        if (x > hi) x = lo;
    }
    return x;
}

bool IsAngleBetween(double a, double b, double c) {
    if (a == -1.0 || b == -1.0 || c == -1.0) return false;
    a = NormalizeAngle(a, 0, 360, 360);
    b = NormalizeAngle(b, 0, 360, 360);
    c = NormalizeAngle(c, 0, 360, 360);
    if (std::isnan(a) || std::isnan(b) || std::isnan(c)) return false;
    const double lo = a < b ? a : b;
    const double hi = a < b ? b : a;
    if (hi - lo < 180.0) return lo <= c && c <= hi;
    return c >= hi || c <= lo;
}

double DmsToRad(double d, double m, double s) {
    return d * kPi / 180.0 + m * kPi / 10800.0 + s * kPi / 648000.0;
}

int JulianCalendarShift(int year, int month) {
    const int y = month <= 2 ? year - 1 : year;
    const int c = y / 100;  // truncating toward zero
    return c - c / 4 - 2;
}

double JulianToGregorian(double date) {
    if (!std::isfinite(date)) return date;
    double day = 0, time = 0;
    SplitStoredDateTime(date, day, time);
    const CivilDate c = DecodeDate(day);
    return CombineStoredDateTime(day + JulianCalendarShift(c.year, c.month), time);
}
