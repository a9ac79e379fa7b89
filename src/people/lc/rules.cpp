// EU dates, period bounds and the save checks of a yearly rule.
#include "people/lc/rules.h"

#include <cmath>

#include "core/DateCodec.h"
#include "core/WholeNumber.h"
#include "people/offsets/codec.h"

namespace {

// The last Sunday of a month of 31 days, from the weekday of its last day (day count 1,
// 31 December 1899, was a Sunday). The short formula 31 - ((5Y/4 + c) mod 7) holds only
// from 1900 to 2099 and misses 2100, which is no leap year.
int LastSundayOf31DayMonth(int year, int month) {
    const long long last = static_cast<long long>(EncodeDate(year, month, 31));
    return 31 - static_cast<int>((((last - 1) % 7) + 7) % 7);
}

}  // namespace

int EuMarchSunday(int year) { return LastSundayOf31DayMonth(year, 3); }
int EuOctoberSunday(int year) { return LastSundayOf31DayMonth(year, 10); }

namespace {

// The stored moment of a day at a local clock reading given in whole seconds (may leave the day).
// A reading before midnight or after the next one falls on the day before or after.
double AtSeconds(int year, int month, int day, long long seconds) {
    long long days = seconds / 86400, rest = seconds % 86400;
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    return (EncodeDate(year, month, day) + static_cast<double>(days)) + static_cast<double>(rest) / 86400.0;
}

long long SecondsOfHours(double hours) { return WholeOr<long long>(std::round(hours * 3600.0), 0); }

}  // namespace

RulePeriod EuSummerPeriod(int year, double zona) {
    RulePeriod p;
    p.start = AtSeconds(year, 3, EuMarchSunday(year), SecondsOfHours(1.0 + zona));
    p.stop = AtSeconds(year, 10, EuOctoberSunday(year), SecondsOfHours(1.0 + zona + 1.0));
    p.offset = zona + 1.0;
    return p;
}

double YearStart(int year) { return EncodeDate(year, 1, 1); }
double YearEnd(int year) { return EncodeDate(year, 12, 31) + EncodeTime(23, 59, 59, 999); }

int YearOf(double moment) {
    if (!std::isfinite(moment) || std::fabs(moment) > 4e6) return 0;
    double date, time;
    SplitStoredDateTime(moment, date, time);
    return DecodeDate(date).year;
}

double MoveIntoYear(double moment, int year) {
    if (!std::isfinite(moment) || std::fabs(moment) > 4e6) moment = 0;
    double date, time;
    SplitStoredDateTime(moment, date, time);
    const CivilDate d = DecodeDate(date);
    const CivilTime t = DecodeTime(time);
    int day = d.day;
    if (d.month == 2 && day == 29 && !IsValidDate(year, 2, 29)) day = 28;
    return CombineStoredDateTime(EncodeDate(year, d.month, day), EncodeTime(t.hour, t.minute));
}

RuleFault CheckRule(const RuleDraft& r, double zona) {
    if (r.kind == 1) return SameOffset(r.wholeYear, zona) ? RuleFault::WholeYearIsZone : RuleFault::None;
    if (!(r.first.start < r.first.stop)) return RuleFault::Period1Order;
    if (SameOffset(r.first.offset, zona)) return RuleFault::Period1IsZone;
    if (r.kind != 3) return RuleFault::None;
    if (!(r.second.start < r.second.stop)) return RuleFault::Period2Order;
    if (SameOffset(r.second.offset, zona)) return RuleFault::Period2IsZone;
    auto inside = [&](double m) { return r.first.start < m && m < r.first.stop; };
    if (inside(r.second.start) || inside(r.second.stop)) return RuleFault::Period2Inside;
    return RuleFault::None;
}

int FaultPhrase(RuleFault fault) {
    switch (fault) {
    case RuleFault::None: return 0;
    case RuleFault::WholeYearIsZone:
    case RuleFault::Period1IsZone:
    case RuleFault::Period2IsZone: return 1297;
    case RuleFault::Period1Order:
    case RuleFault::Period2Order: return 39;
    case RuleFault::Period2Inside: return 1298;
    }
    return 0;
}
