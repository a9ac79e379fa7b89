// The animation's steps as plain rules: the step of a tick in days, the track
// bar's range of each unit, the moments a tick may reach, and a moment moved
// by one step and kept within them. No widgets here.
#pragma once

#include <string>

namespace animace {

// The units of the step (items of RadioKrok).
enum StepUnit { kMinutes = 0, kHours = 1, kDays = 2 };

// The track bar's maximum for a unit: 60 minutes, 24 hours, 365 days.
int TrackMaximum(int unit);

// The step of one tick in days: value minutes, hours or days, negative backwards.
double StepDays(int unit, int value, bool backward);

// Which limit a step ran into.
enum class Limit { None, Above, Below };

// The first and the last moment a tick may reach, as Julian days (UT).
struct Limits {
    double lower = 0, upper = 0;
};

// The limits of a chart at a state: 1 January of minYear 00:00 and
// 31 December of maxYear 23:59 on the state's local clock, each with the
// state's zone at that moment, so the shown local date never leaves the
// program's years.
Limits LimitsAt(int state, int minYear, int maxYear);

struct Step {
    double jd = 0;  // the slot's new Julian day (UT)
    Limit limit = Limit::None;
};

// The Julian day jd moved by step days; a moment past a limit becomes that
// limit.
Step StepMoment(double jd, double step, const Limits& limits);

// The notice of a limit: phrase 1212 (above) or 1214 (below), the year, ". ",
// phrase 1213.
std::string LimitNotice(Limit limit, int minYear, int maxYear);

}  // namespace animace
