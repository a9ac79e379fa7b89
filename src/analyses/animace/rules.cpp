// The animation's steps.
#include "analyses/animace/rules.h"

#include <cmath>

#include "core/DateCodec.h"
#include "core/Phrases.h"
#include "shell/Slots.h"

namespace animace {

// Slider maximum by unit: 24 for hours, 365 for days, 60 for minutes or any other unit.
int TrackMaximum(int unit) {
    switch (unit) {
    case kHours: return 24;
    case kDays: return 365;
    default: return 60;
    }
}

// Converts to days, for example 90 minutes give 90/1440 = 0.0625 and 6 hours give 0.25; days pass
// unchanged; backward negates.
double StepDays(int unit, int value, bool backward) {
    double step = value;
    if (unit == kMinutes) step = value * (1.0 / 1440.0);
    else if (unit == kHours) step = value * (1.0 / 24.0);
    return backward ? -step : step;
}

Limits LimitsAt(int state, int minYear, int maxYear) {
    Limits l;
    l.lower = MomentRule(state, EncodeDate(minYear, 1, 1), 0).jd;
    l.upper = MomentRule(state, EncodeDate(maxYear, 12, 31), EncodeTime(23, 59)).jd;
    return l;
}

Step StepMoment(double jd, double step, const Limits& limits) {
    Step r;
    r.jd = jd + step;
    // A non-finite sum keeps the previous moment.
    if (!std::isfinite(r.jd)) r.jd = jd;
    // Past either limit the moment is clamped to that limit and the side reported, which stops the
    // timer in Timer1Timer.
    if (r.jd > limits.upper) {
        r.limit = Limit::Above;
        r.jd = limits.upper;
    } else if (r.jd < limits.lower) {
        r.limit = Limit::Below;
        r.jd = limits.lower;
    }
    return r;
}

std::string LimitNotice(Limit limit, int minYear, int maxYear) {
    if (limit == Limit::None) return {};
    const bool above = limit == Limit::Above;
    // Above gives phrase 1212 with maxYear, below phrase 1214 with minYear, each followed by ". "
    // and phrase 1213.
    return GetPhrase(above ? 1212 : 1214) + " " + std::to_string(above ? maxYear : minYear) + ". " + GetPhrase(1213);
}

}  // namespace animace
