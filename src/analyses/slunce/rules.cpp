// The Sun of one local day and the texts of the sun window's grids.
#include "analyses/slunce/rules.h"

#include <cmath>
#include <cstdio>

#include "core/DateCodec.h"
#include "core/NumberFormat.h"
#include "core/Phrases.h"
#include "core/vypocty/sun.h"

namespace slunce {

double SunAltitudeAt(double date, double time, double latitude, double longitude, double zone) {
    // By the Julian day, so the last sample (time 1, the next midnight) needs
    // no stored date-time form, which has none for it before 1899.
    return SunAltitudeAtJulianDay(JulianDayOfLocal(date, time, zone), latitude, longitude);
}

SunDay ComputeSunDay(double date, double latitude, double longitude, double zone) {
    SunDay d;
    CalcSunRiseSet(date, longitude, latitude, zone, kRiseAltitude);
    d.riseSet = SunRiseSet;
    // Without rise or set the routine leaves the culmination of an earlier call.
    d.transit = d.riseSet.Vychod >= 0 ? std::fmod(d.riseSet.Kulminace, 24.0) : CalcSunTransit(date, longitude, zone);
    d.riseSet.Kulminace = d.transit;
    d.transitAltitude = SunAltitudeAt(date, d.transit / 24.0, latitude, longitude, zone);
    for (int i = 1; i <= kTwilights; ++i) {
        CalcSunRiseSet(date, longitude, latitude, zone, TwilightAltitude(i));
        d.twilight[i] = SunRiseSet;
    }
    for (int k = 0; k < kSamples; ++k)
        d.samples[k] = SunAltitudeAt(date, k / double(kSamples - 1), latitude, longitude, zone);
    return d;
}

std::string HoursText(double hours) {
    if (!std::isfinite(hours) || std::fabs(hours) > 1e9) return "--:--";
    // As a time of day by the rule of every written time: to the nearest
    // second, then the minute of it; hours past midnight wrap into the day.
    return HourMinuteText(ToTheSecond(0, hours / 24.0));
}

SunDayTexts TextsOf(const SunDay& day, double altitudeNow) {
    SunDayTexts t;
    const SlVychod& r = day.riseSet;
    if (r.Vychod >= 0) {
        t.vychod[kRise] = HoursText(r.Vychod);
        t.vychod[kSet] = HoursText(r.Zapad);
        t.vychod[kDayLength] = HoursText(r.DelkaDne);
    } else if (r.Vychod == -1) {
        t.vychod[kRise] = t.vychod[kSet] = GetPhrase(85);  // does not set
        t.vychod[kDayLength] = "24:00";
    } else {
        t.vychod[kRise] = t.vychod[kSet] = GetPhrase(86);  // does not rise
        t.vychod[kDayLength] = "00:00";
    }
    t.vychod[kTransit] = HoursText(day.transit);
    t.vychod[kTransitAltitude] = FormatDegMin(day.transitAltitude);
    t.vychod[kAltitudeNow] = FormatDegMin(altitudeNow);
    for (int i = 1; i <= kTwilights; ++i) {
        const SlVychod& w = day.twilight[i];
        t.begins[i] = w.Vychod >= 0 ? HoursText(w.Vychod) : "---";
        t.ends[i] = w.Vychod >= 0 ? HoursText(w.Zapad) : "---";
    }
    return t;
}

int CoordinateFault(double latitude, double longitude) {
    if (!std::isfinite(latitude) || std::fabs(latitude) > 90) return 29;
    if (!std::isfinite(longitude) || std::fabs(longitude) > 180) return 31;
    return 0;
}

}  // namespace slunce
