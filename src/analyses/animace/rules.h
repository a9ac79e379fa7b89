// The animation's steps as plain rules: the step of a tick in days, the track
// bar's range of each unit, and a moment moved by one step and kept within
// the program's years. No widgets here.
#pragma once

#include <string>

namespace animace {

// The units of the step (items of RadioKrok).
enum StepUnit { kMinutes = 0, kHours = 1, kDays = 2 };

// The track bar's maximum for a unit: 60 minutes, 24 hours, 365 days.
int TrackMaximum(int unit);

// The step of one tick in days: value minutes, hours or days, negative backwards.
double StepDays(int unit, int value, bool backward);

// Which year limit a step ran into.
enum class Limit { None, Above, Below };

struct Step {
    double jd = 0;  // the slot's new Julian day (UT)
    Limit limit = Limit::None;
};

// The Julian day jd moved by step days. A moment whose UT year lies above
// maxYear becomes 31 December of maxYear 23:59:00 UT, one below minYear
// 1 January of minYear 00:00:00 UT, so the chart never leaves the years the
// program computes.
Step StepMoment(double jd, double step, int minYear, int maxYear);

// The notice of a limit: phrase 1212 (above) or 1214 (below), the year, ". ",
// phrase 1213.
std::string LimitNotice(Limit limit, int minYear, int maxYear);

}  // namespace animace
