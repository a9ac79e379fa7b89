// The animation's steps.
#include "analyses/animace/rules.h"

#include <cmath>

#include "core/DateCodec.h"
#include "core/Phrases.h"

namespace animace {

int TrackMaximum(int unit) {
    switch (unit) {
    case kHours: return 24;
    case kDays: return 365;
    default: return 60;
    }
}

double StepDays(int unit, int value, bool backward) {
    double step = value;
    if (unit == kMinutes) step = value * (1.0 / 1440.0);
    else if (unit == kHours) step = value * (1.0 / 24.0);
    return backward ? -step : step;
}

Step StepMoment(double jd, double step, int minYear, int maxYear) {
    Step r;
    r.jd = jd + step;
    if (!std::isfinite(r.jd)) r.jd = jd;
    const int year = DateFromJulianDayNumber(static_cast<long>(std::floor(r.jd + 0.5))).year;
    if (year > maxYear) {
        r.limit = Limit::Above;
        r.jd = static_cast<double>(JulianDayNumber(maxYear, 12, 31)) - 0.5 + 1439.0 / 1440.0;
    } else if (year < minYear) {
        r.limit = Limit::Below;
        r.jd = static_cast<double>(JulianDayNumber(minYear, 1, 1)) - 0.5;
    }
    return r;
}

std::string LimitNotice(Limit limit, int minYear, int maxYear) {
    if (limit == Limit::None) return {};
    const bool above = limit == Limit::Above;
    return GetPhrase(above ? 1212 : 1214) + " " + std::to_string(above ? maxYear : minYear) + ". " + GetPhrase(1213);
}

}  // namespace animace
