// The Moon of one calendar month for the lunar calendar: for every day its
// tropical sign with the ingress time, new, full and quarter moons, the phase
// classes of the days around them, whether the Moon's latitude rises or falls
// with the turns and node crossings, and the days of apogee and perigee. The
// Moon is geocentric (with aberration); only the clock comes from the home
// place: found moments are local times of the state of chart slot 0.
//
// Moments in the day records are continuous local day counts (days since
// 1899-12-30 plus the time of day, floor = the day, also before 1900); 0 means
// "none". No widgets here.
#pragma once

#include <array>

// The phase classes of a day, the indexes of LunarDay::PhaseFlags and of the
// columns "Faze1".."Faze8".
enum LunarPhase {
    kBeforeNewMoon = 1, kNewMoon, kAfterNewMoon, kWaxing,
    kBeforeFullMoon, kFullMoon, kAfterFullMoon, kWaning,
};
constexpr int kLunarPhases = 8;

struct LunarDay {
    unsigned char Sign = 0;    // 1 Aries .. 12 Pisces; 0 while unknown
    double IngressTime = 0;    // the Moon enters Sign that day
    double NewFullTime = 0;    // new or full moon that day
    // By LunarPhase (index 0 unused).
    std::array<bool, kLunarPhases + 1> PhaseFlags{};
    bool Rising = false;       // the latitude increases at local noon
    double TurnTime = 0;       // the latitude turns (rising <-> falling) that day
    double NodeTime = 0;       // the latitude changes sign that day
    bool Apogee = false, Perigee = false;
    double QuarterTime = 0;    // first or last quarter that day
};

// Records 1..45: record i is the local day i - 1 days after the first day of
// the window, which starts LunarMargin days before the 1st of the month, so
// day d of the month is record LunarMargin + d. Record 0 serves only as the
// day before the month when the margin is 0.
constexpr int kLunarRecords = 45;
extern LunarDay LunarDays[kLunarRecords + 1];
// The margin P of the last build (0..6).
extern int LunarMargin;

// Margins that fit the records.
constexpr int kLunarMarginMin = 0, kLunarMarginMax = 6;
// A distance extremum whose noon distance is above this is an apogee; at it or
// below, a perigee.
constexpr double kApogeeAboveKm = 390000.0;
constexpr bool IsApogeeDistance(double km) { return km > kApogeeAboveKm; }

// Days of month m (1..12) of year y (Gregorian).
int LunarMonthLength(int month, int year);

// Fills LunarDays for month m of year y with a margin of p days (clamped to
// 0..6). Overwrites chart slots 5 and 6.
void CalcLunarMonth(int month, int year, int margin);

// The minute searches of one day: x is the Julian day (UT) of the day's noon;
// the state of the Moon is scanned hour by hour from x - 1 and then minute by
// minute (to the full hour) within the hour where it changed; the result is
// the first minute of the new state as a local day count, or -1.
//   FindApsisMinute:        whether the distance is growing
//   FindLatitudeTurnMinute: whether the latitude is growing
//   FindNodeCrossingMinute: the sign of the latitude (strictly opposite signs)
double FindApsisMinute(double x);
double FindLatitudeTurnMinute(double x);
double FindNodeCrossingMinute(double x);

// Local day count of a universal Julian day at the state of chart slot 0.
double LunarLocalTime(double jd);
