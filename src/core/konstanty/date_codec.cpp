// Calendar dates, stored day counts and Julian days.
#include "core/DateCodec.h"

#include <cmath>
#include <cstdio>

#include "core/Phrases.h"
#include "core/WholeNumber.h"

namespace {
// Julian day number of 1899-12-30, day count 0.
constexpr long kDayZeroJdn = 2415019;
// Day numbers the integer formulas take without overflow (about ±2.7 million
// years); a stored day count beyond them (1e20) decodes as day count 0.
constexpr long kJdnLimit = 1000000000;
}  // namespace

// Integer Gregorian formula that relies on division truncating toward zero. (M - 14) / 12 is -1
// for January and February and 0 otherwise, which counts those months at the end of the previous
// year. 1899-12-30 gives 2415019. The inputs are not checked.
long JulianDayNumber(int y, int m, int d) {
    long Y = y, M = m, D = d;
    return (1461 * (Y + 4800 + (M - 14) / 12)) / 4 + (367 * (M - 2 - 12 * ((M - 14) / 12))) / 12 -
           (3 * ((Y + 4900 + (M - 14) / 12) / 100)) / 4 + D - 32075;
}

// Inverse of JulianDayNumber; any number outside ±kJdnLimit decodes as 1899-12-30.
CivilDate DateFromJulianDayNumber(long jdn) {
    if (jdn < -kJdnLimit || jdn > kJdnLimit) jdn = kDayZeroJdn;
    long l = jdn + 68569;
    long n = (4 * l) / 146097;
    l = l - (146097 * n + 3) / 4;
    long i = (4000 * (l + 1)) / 1461001;
    l = l - (1461 * i) / 4 + 31;
    long j = (80 * l) / 2447;
    CivilDate c;
    c.day = static_cast<int>(l - (2447 * j) / 80);
    l = j / 11;
    c.month = static_cast<int>(j + 2 - 12 * l);
    c.year = static_cast<int>(100 * (n - 49) + i + l);
    return c;
}

// For example, 1900-01-01 has JDN 2415021, so its day count is 2.
double EncodeDate(int year, int month, int day) {
    return static_cast<double>(JulianDayNumber(year, month, day) - kDayZeroJdn);
}

// The count is truncated toward zero, and TruncOr gives 0 when it cannot convert the value. A
// count beyond the limit returns a default CivilDate rather than day 0.
CivilDate DecodeDate(double dayCount) {
    const long days = TruncOr<long>(dayCount, 0);
    if (days < -kJdnLimit || days > kJdnLimit) return {};
    return DateFromJulianDayNumber(days + kDayZeroJdn);
}

// Gives the fraction of a day; 12:00:00.000 gives 0.5.
double EncodeTime(int hour, int minute, int second, int msec) {
    return (hour * 3600000.0 + minute * 60000.0 + second * 1000.0 + msec) / 86400000.0;
}

CivilTime DecodeTime(double fraction) {
    CivilTime t;
    if (!std::isfinite(fraction)) return t;
    // Only the fractional part is used, taken absolute, so the negative times that go with
    // negative dates decode the same way.
    double f = std::fabs(fraction - std::trunc(fraction));
    long long ms = std::llround(f * 86400000.0);
    // Rounding just below a full day can reach 86400000 ms; clamping keeps the result at
    // 23:59:59.999 instead of hour 24.
    if (ms >= 86400000LL) ms = 86400000LL - 1;
    t.hour = static_cast<int>(ms / 3600000);
    t.minute = static_cast<int>(ms / 60000 % 60);
    t.second = static_cast<int>(ms / 1000 % 60);
    t.msec = static_cast<int>(ms % 1000);
    return t;
}

// For a negative date the time is subtracted, so date -1 with time 0.25 gives -1.25;
// SplitStoredDateTime turns that back into -1 and 0.25.
double CombineStoredDateTime(double date, double time) {
    double d = std::trunc(date);
    double t = std::fabs(time);
    return d >= 0 ? d + t : d - t;
}

void SplitStoredDateTime(double stored, double& date, double& time) {
    if (!std::isfinite(stored)) {
        date = 0;
        time = 0;
        return;
    }
    date = std::trunc(stored);
    time = std::fabs(stored - date);
}

// The Julian day of midnight starting that day; day 0 gives 2415018.5.
double JulianDayOfDate(double date) {
    // In doubles: day counts are whole numbers far inside a double's exact range.
    return std::trunc(date) + static_cast<double>(kDayZeroJdn) - 0.5;
}

// Subtracting the zone turns local time into universal time; with zone +2, local noon on day 0
// gives 2415018.5 + 0.5 - 2/24.
double JulianDayOfLocal(double date, double time, double zoneHours) {
    return JulianDayOfDate(date) + time - zoneHours / 24.0;
}

void LocalFromJulianDay(double jd, double zoneHours, double& date, double& time) {
    // The +0.5 moves the Julian day's noon start to midnight, and floor keeps time in [0, 1) for
    // moments before day 0 as well.
    double local = jd + zoneHours / 24.0 + 0.5;
    double whole = std::floor(local);
    time = local - whole;
    date = whole - kDayZeroJdn;
}

SecondMoment ToTheSecond(double date, double time) {
    SecondMoment m;
    // A non-finite input, or a time beyond 1e9 days, returns a default SecondMoment.
    if (!std::isfinite(date) || !std::isfinite(time) || std::fabs(time) > 1e9) return m;
    // Whole seconds first, so that a moment a hair below a whole second (as a
    // Julian day leaves every whole minute) is that second; then whole days of
    // them carry into the date.
    long long s = std::llround(time * 86400.0);
    // Floor division: s = -1 gives days = -1 and s = 86399, so 23:59:59 on the day before.
    long long days = s >= 0 ? s / 86400 : -((-s + 86399) / 86400);
    s -= days * 86400;
    m.date = date + static_cast<double>(days);
    m.hour = static_cast<int>(s / 3600);
    m.minute = static_cast<int>(s / 60 % 60);
    m.second = static_cast<int>(s % 60);
    return m;
}

SecondMoment ToTheSecond(double localMoment) {
    if (!std::isfinite(localMoment)) return {};
    const double day = std::floor(localMoment);
    return ToTheSecond(day, localMoment - day);
}

// The seconds are dropped, not rounded into the minute.
std::string HourMinuteText(const SecondMoment& m) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d:%02d", m.hour, m.minute);
    return buf;
}

// For example, 0.99999 of a day rounds to 86399 s and shows as "23:59".
std::string FormatTimeShort(double time) { return HourMinuteText(ToTheSecond(0, std::fabs(time))); }

const char* EnglishMonthAbbreviation(int month) {
    static const char* const kMonths[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    return month >= 1 && month <= 12 ? kMonths[month - 1] : "";
}

std::string FormatCivilDate(const CivilDate& d, int languageIndex) {
    char buf[48];
    // Language indices 0 and 1 use dd.mm.yyyy, and every other index uses "dd Mon yyyy".
    if (languageIndex == 0 || languageIndex == 1)
        std::snprintf(buf, sizeof buf, "%02d.%02d.%04d", d.day, d.month, d.year);
    else
        std::snprintf(buf, sizeof buf, "%02d %s %04d", d.day, EnglishMonthAbbreviation(d.month), d.year);
    return buf;
}

std::string FormatDateShort(double date) { return FormatCivilDate(DecodeDate(date), LanguageIndex); }

std::string FormatDateTimeShort(double date, double time) {
    const SecondMoment m = ToTheSecond(date, std::fabs(time));
    return FormatDateShort(m.date) + " " + HourMinuteText(m);
}

// Accepts years 1..9999 under the Gregorian leap rule, so 1900-02-29 is refused and 2000-02-29 is
// accepted.
bool IsValidDate(int y, int m, int d) {
    if (y < 1 || y > 9999 || m < 1 || m > 12 || d < 1) return false;
    static const int days[13] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return d <= (m == 2 && leap ? 29 : days[m]);
}
