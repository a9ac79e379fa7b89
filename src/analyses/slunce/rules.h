// The sun window as plain rules: the Sun of one local day at a place (rise,
// transit, set, day length, the three twilights, the altitude over the day)
// and the texts its two grids show of them. No widgets here.
#pragma once

#include <array>
#include <string>

#include "core/Konstanty.h"

namespace slunce {

// Altitude samples over the day: sample k at local time k / 95 of the day.
constexpr int kSamples = 96;
// The Sun's centre at rise and set, and at the ends of the civil, nautical and
// astronomical twilight (-6, -12, -18 degrees).
constexpr double kRiseAltitude = -0.5;
constexpr int kTwilights = 3;
constexpr double TwilightAltitude(int i) { return -6.0 * i; }  // i = 1..3

// Rows of GridVychod and GridSvitani.
enum VychodRow { kRise, kTransit, kSet, kTransitAltitude, kDayLength, kAltitudeNow, kVychodRows };

// The Sun of one local day at a place, local clock hours of the zone.
struct SunDay {
    // Rise, set and day length at -0.5 degrees; Vychod and Zapad -1 when the
    // Sun stays above all day, -2 when it stays below.
    SlVychod riseSet;
    // The day's transit: the culmination of the rise when there is one, else
    // the transit of the same formula; a time of day of the date.
    double transit = 0;
    double transitAltitude = 0;
    // Index 1..3: civil, nautical, astronomical (index 0 unused).
    SlVychod twilight[kTwilights + 1];
    std::array<double, kSamples> samples{};
};

// The Sun's apparent altitude (degrees, refraction included) at a local date
// (whole day count) plus a time of day (fraction, 0 to 1 inclusive) in a zone
// (hours east of UT), for a latitude (north positive) and an east longitude.
// Overwrites the Sun of the scratch slot.
double SunAltitudeAt(double date, double time, double latitude, double longitude, double zone);

// Everything of the local date at the place; the zone is the one of the whole day.
SunDay ComputeSunDay(double date, double latitude, double longitude, double zone);

// "hh:nn" of local hours: the time of day (24 and more wrap past midnight),
// the seconds cut off, never rounded.
std::string HoursText(double hours);

// The values column of GridVychod and the begin and end columns of
// GridSvitani (index 1..3) as the window shows them; row 5 of GridVychod is
// the altitude at the chosen time, FormatDegMin of it.
struct SunDayTexts {
    std::string vychod[kVychodRows];
    std::string begins[kTwilights + 1], ends[kTwilights + 1];
};
SunDayTexts TextsOf(const SunDay& day, double altitudeNow);

// The phrase that refuses a place's stored coordinates (29 the latitude, 31
// the longitude, either not a number or outside -90..90 and -180..180), or 0.
int CoordinateFault(double latitude, double longitude);

}  // namespace slunce
