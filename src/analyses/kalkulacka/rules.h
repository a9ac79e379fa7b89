// The date and time calculator as plain rules: moments as whole milliseconds
// on one continuous scale, the difference of two moments in years, days,
// hours, minutes and seconds, the sum of a moment and an amount, and the
// texts the window shows of them. No widgets here.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/DateCodec.h"

namespace kalkulacka {

// The calculator's year: 365.2421875 days (365 d 5 h 48 min 45 s), exactly.
constexpr float kDaysPerYear = 365.2421875f;
constexpr std::int64_t kMsPerSecond = 1000;
constexpr std::int64_t kMsPerMinute = 60 * kMsPerSecond;
constexpr std::int64_t kMsPerHour = 60 * kMsPerMinute;
constexpr std::int64_t kMsPerDay = 24 * kMsPerHour;
constexpr std::int64_t kMsPerYear = 31'556'925'000;
static_assert(static_cast<double>(kDaysPerYear) * kMsPerDay == static_cast<double>(kMsPerYear));

// A local moment: milliseconds since 30 December 1899 00:00 (negative before),
// the time of day always counting forward from midnight.
using Moment = std::int64_t;

Moment MomentOf(const CivilDate& date, const CivilTime& time);
// The date and time of a moment (proleptic Gregorian).
void CivilOf(Moment m, CivilDate& date, CivilTime& time);
// The moment of a slot's day count (whole days) and time of day (fraction),
// to the nearest millisecond.
Moment MomentOfDayCount(double date, double time);
// The whole day count and the time of day of a moment.
void DayCountOf(Moment m, double& date, double& time);
// The weekday of a moment: 1 Sunday .. 7 Saturday.
int Weekday(Moment m);
// The year of a moment.
int YearOf(Moment m);

// The time between two moments, whatever their order.
struct Difference {
    long double years = 0, days = 0, hours = 0, minutes = 0;
    std::int64_t seconds = 0;
};
Difference DateDifference(Moment a, Moment b);

// The amounts of the second page: years, days, hours, minutes, seconds.
enum AmountUnit { kYears, kDays, kHours, kMinutes, kSeconds, kAmountUnits };
// The largest amount of each box (about 8000 years each).
constexpr std::int64_t kAmountMax[kAmountUnits] = {8'000, 2'920'000, 70'000'000, 4'200'000'000, 252'200'000'000};
struct Amounts {
    std::int64_t value[kAmountUnits] = {};
};
// base + (or − when subtract) the amounts; none when the result leaves the
// years 1 to 9999.
std::optional<Moment> DateSum(Moment base, const Amounts& amounts, bool subtract);

// The whole number of a box's text (UTF-8; blanks around it left out): its
// digits, at most the box's maximum; none for a text that is no whole number
// (empty, a separator, a sign).
std::optional<std::int64_t> AmountOf(const std::string& text, int unit);
// The amount a sum takes from a box another control started it from: an
// empty box counts as 0, a box with other text keeps its last whole number.
std::int64_t AmountForSum(const std::string& text, int unit, std::int64_t last);

// The separators of the language's numbers, UTF-8.
struct NumberSeparators {
    std::string group = ",";
    std::string decimal = ".";
};
// A figure of the difference: group separators every three digits, 7 decimals,
// at most 14 significant digits (the rest written as zeros).
std::string FormatFigure(long double value, const NumberSeparators& separators);
// Whole seconds with group separators every three digits.
std::string FormatSeconds(std::int64_t seconds, const NumberSeparators& separators);

}  // namespace kalkulacka
