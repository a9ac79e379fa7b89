// The period of whole months and its checks.
#include "core/astrocalcul/periods.h"

#include "core/DateCodec.h"
#include "core/vypocty/time.h"

namespace {

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int y, int m) {
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // A month outside 1..12 gives 30 days; the callers in this file clamp the month before
    // calling.
    if (m < 1 || m > 12) return 30;
    // February takes 29 days in a Gregorian leap year: 2000 (divisible by 400) is one, 1900 is
    // not.
    return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

int ClampMonth(int m) { return m < 1 ? 1 : (m > 12 ? 12 : m); }

}  // namespace

double PeriodFirstDay(const PeriodChoice& p) {
    return EncodeDate(p.fromYear, ClampMonth(p.fromMonth), 1);
}

double PeriodLastDay(const PeriodChoice& p) {
    // Clamping before the day count makes a to month of 13 end on 31 December.
    const int m = ClampMonth(p.toMonth);
    return EncodeDate(p.toYear, m, DaysInMonth(p.toYear, m));
}

int PeriodDayCount(const PeriodChoice& p) {
    // Both ends count: January to December 2000 gives 366 days; a reversed period yields a
    // negative value, reported as 0.
    const double n = PeriodLastDay(p) - PeriodFirstDay(p) + 1;
    return n > 0 ? static_cast<int>(n) : 0;
}

double PeriodFirstStep(const PeriodChoice& p, double zoneHours) {
    // Day fraction 0.5 puts the step at local noon of the first day.
    return JulianDayOfLocal(PeriodFirstDay(p), 0.5, zoneHours);
}

PeriodCheck CheckPeriod(const PeriodChoice& p, const std::vector<int>& codes,
                        const std::function<bool()>& windowCheck) {
    bool asteroid = false, pluto = false;
    for (int c : codes) {
        if (c > kAsteroidBase) asteroid = true;
        if (c == 10) pluto = true;
    }
    if (asteroid && (p.fromYear < AsteroidMinYear || p.toYear > AsteroidMaxYear))
        return PeriodCheck::AsteroidYears;
    if (pluto && (p.fromYear < 1800 || p.toYear > 2100)) return PeriodCheck::PlutoYears;
    // The window's check runs only when the year limits pass.
    if (windowCheck && !windowCheck()) return PeriodCheck::WindowCheck;
    if (PeriodFirstDay(p) > PeriodLastDay(p)) return PeriodCheck::Order;
    if (p.toYear - p.fromYear > 100) return PeriodCheck::Span;
    return PeriodCheck::Passed;
}
