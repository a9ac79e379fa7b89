// The date and time calculator's arithmetic and texts.
#include "analyses/kalkulacka/rules.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/Konstanty.h"
#include "core/WholeNumber.h"

namespace kalkulacka {

namespace {

// Moments count milliseconds from midnight at the start of 30 December 1899, which is moment 0.
const long kDayZeroJdn = JulianDayNumber(1899, 12, 30);

}  // namespace

Moment MomentOf(const CivilDate& date, const CivilTime& time) {
    // Example: 1 January 1900 at 12:00 is day 2, so 2·86,400,000 + 12·3,600,000 = 216,000,000 ms.
    const std::int64_t days = JulianDayNumber(date.year, date.month, date.day) - kDayZeroJdn;
    return days * kMsPerDay + time.hour * kMsPerHour + time.minute * kMsPerMinute + time.second * kMsPerSecond +
           time.msec;
}

void CivilOf(Moment m, CivilDate& date, CivilTime& time) {
    // Floor division keeps the time of day between 0 and one day even before day zero. For m = -1:
    // day -1 and 86,399,999 ms, so 29 December 1899 at 23:59:59.999.
    const std::int64_t days = FloorDiv(m, kMsPerDay);
    std::int64_t ms = m - days * kMsPerDay;
    date = DateFromJulianDayNumber(static_cast<long>(days + kDayZeroJdn));
    time.hour = static_cast<int>(ms / kMsPerHour);
    ms %= kMsPerHour;
    time.minute = static_cast<int>(ms / kMsPerMinute);
    ms %= kMsPerMinute;
    time.second = static_cast<int>(ms / kMsPerSecond);
    time.msec = static_cast<int>(ms % kMsPerSecond);
}

Moment MomentOfDayCount(double date, double time) {
    // A day count beyond any calendar (a stored 1e20) counts as day 0.
    std::int64_t day = FloorOr<std::int64_t>(date, 0);
    // Days beyond a hundred million either way also become day 0.
    if (day < -100000000 || day > 100000000) day = 0;
    // The time's absolute value is used when it is under 2 days, otherwise 0. A time of 0.5 adds
    // 43,200,000 ms.
    const double t = std::isfinite(time) && std::fabs(time) < 2 ? std::fabs(time) : 0.0;
    return day * kMsPerDay + std::llround(t * kMsPerDay);
}

void DayCountOf(Moment m, double& date, double& time) {
    const std::int64_t days = FloorDiv(m, kMsPerDay);
    date = static_cast<double>(days);
    // The time comes out as a fraction of a day from 0 up to but excluding 1.
    time = static_cast<double>(m - days * kMsPerDay) / kMsPerDay;
}

int Weekday(Moment m) {
    const std::int64_t jdn = FloorDiv(m, kMsPerDay) + kDayZeroJdn;
    // The Julian day number modulo 7 is 0 on a Monday, so this maps Sunday to 1 and Saturday to 7.
    // Day zero, a Saturday, has day number 2415019, so (5 + 1) % 7 + 1 = 7.
    return static_cast<int>((jdn + 1) % 7) + 1;
}

int YearOf(Moment m) {
    CivilDate d;
    CivilTime t;
    CivilOf(m, d, t);
    return d.year;
}

Difference DateDifference(Moment a, Moment b) {
    const std::int64_t delta = a > b ? a - b : b - a;
    const long double d = static_cast<long double>(delta);
    Difference r;
    // Every field except the seconds is the whole span as a fraction of its unit.
    r.years = d / (static_cast<long double>(kDaysPerYear) * kMsPerDay);
    r.days = d / kMsPerDay;
    r.hours = d / kMsPerHour;
    r.minutes = d / kMsPerMinute;
    // Whole seconds, truncated: 90,500 ms gives 90.
    r.seconds = delta / kMsPerSecond;
    return r;
}

std::optional<Moment> DateSum(Moment base, const Amounts& amounts, bool subtract) {
    static const std::int64_t kUnitMs[kAmountUnits] = {kMsPerYear, kMsPerDay, kMsPerHour, kMsPerMinute, kMsPerSecond};
    // Each amount is at most its maximum, so every product and the sum stay far inside 64 bits.
    std::int64_t shift = 0;
    for (int u = 0; u < kAmountUnits; ++u) {
        std::int64_t v = amounts.value[u];
        // A negative amount counts as 0, and one past its maximum counts as the maximum.
        if (v < 0) v = 0;
        if (v > kAmountMax[u]) v = kAmountMax[u];
        shift += v * kUnitMs[u];
    }
    const Moment r = subtract ? base - shift : base + shift;
    const int year = YearOf(r);
    // A result outside the years 1 to 9999 gives no moment.
    if (year < 1 || year > 9999) return std::nullopt;
    return r;
}

namespace {

bool Blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// The digits of a whole part with a separator before every group of three from the right.
std::string Grouped(const std::string& digits, const std::string& group) {
    std::string out;
    const int n = static_cast<int>(digits.size());
    for (int i = 0; i < n; ++i) {
        // A separator goes before every position that leaves a multiple of three digits. For
        // "1234567" that happens at i = 1 and i = 4, giving "1,234,567".
        if (i > 0 && (n - i) % 3 == 0) out += group;
        out += digits[size_t(i)];
    }
    return out;
}

}  // namespace

std::optional<std::int64_t> AmountOf(const std::string& text, int unit) {
    size_t b = 0, e = text.size();
    while (b < e && Blank(text[b])) ++b;
    while (e > b && Blank(text[e - 1])) --e;
    const std::string t = text.substr(b, e - b);
    // Only plain digits are accepted: no sign and no separator. At most 15 digits always fit
    // std::stoll.
    if (t.empty() || t.size() > 15) return std::nullopt;
    for (char c : t)
        if (c < '0' || c > '9') return std::nullopt;
    const std::int64_t v = std::stoll(t);
    return v > kAmountMax[unit] ? kAmountMax[unit] : v;
}

std::int64_t AmountForSum(const std::string& text, int unit, std::int64_t last) {
    // A blank text counts as 0. Text that is not a number keeps the last valid amount.
    if (text.find_first_not_of(" \t\n\r\f\v") == std::string::npos) return 0;
    if (std::optional<std::int64_t> v = AmountOf(text, unit)) return *v;
    return last;
}

std::string FormatFigure(long double value, const NumberSeparators& separators) {
    // Non-finite and negative values are shown as 0.
    if (!std::isfinite(static_cast<double>(value)) || value < 0) value = 0;
    // Digits before the point, then as many decimals as 14 significant digits
    // leave (at most 7), rounded there; the rest of the 7 decimals are zeros.
    char buf[80];
    std::snprintf(buf, sizeof buf, "%.13Le", value);
    const int exponent = std::atoi(std::strchr(buf, 'e') + 1);
    // Example: 12345.678 prints as 1.2345678000000e+04, so the exponent is 4 and there are 5 whole
    // digits. 14 - 5 = 9 decimals are clamped to 7, giving "12345.6780000".
    const int wholeDigits = value >= 1 ? exponent + 1 : 1;
    const int decimals = std::clamp(14 - wholeDigits, 0, 7);
    std::snprintf(buf, sizeof buf, "%.*Lf", decimals, value);
    std::string text = buf;
    // The C library may write the system's decimal separator.
    const size_t point = text.find_first_not_of("0123456789");
    std::string whole = text.substr(0, point);
    std::string fraction = point == std::string::npos ? std::string() : text.substr(point + 1);
    // The fraction is padded with zeros to 7 decimals. For 1e12 there are 13 whole digits, so it
    // is printed with one decimal, "0", and then padded to "0000000".
    fraction.resize(7, '0');
    return Grouped(whole, separators.group) + separators.decimal + fraction;
}

std::string FormatSeconds(std::int64_t seconds, const NumberSeparators& separators) {
    // The sign is kept apart, so the grouping sees only digits.
    const std::string digits = std::to_string(seconds < 0 ? -seconds : seconds);
    return (seconds < 0 ? "-" : "") + Grouped(digits, separators.group);
}

}  // namespace kalkulacka
