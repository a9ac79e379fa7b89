// Texts of angles, sign positions, zone offsets and cusp numbers.
#include "core/NumberFormat.h"

#include <cmath>
#include <cstdio>

#include "core/Konstanty.h"
#include "core/Phrases.h"
#include "core/Settings.h"
#include "core/WholeNumber.h"

bool DegreesDecimal = false;
char DecimalSeparator = '.';

std::string WithDecimalSeparator(std::string text) {
    if (DecimalSeparator != '.')
        for (char& c : text)
            if (c == '.') c = DecimalSeparator;
    return text;
}

namespace {

std::string TwoDigits(int m) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d", m);
    return buf;
}

std::string Fixed2(double x) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.2f", x);
    return WithDecimalSeparator(buf);
}

// An angle too large for whole degrees and minutes (a stored 1e20) shows as 0.
constexpr double kLargestAngle = 1e15;

// Whole degrees and minutes of an angle in degrees, the minutes rounded half to
// even; 60 minutes carry into the degrees and 360 degrees count as 0.
struct DegreesMinutes {
    long long d;
    int m;
};

DegreesMinutes RoundToMinute(double x) {
    if (!std::isfinite(x) || std::fabs(x) >= kLargestAngle) x = 0;
    DegreesMinutes r{TruncOr<long long>(x, 0), RoundHalfEvenInt((x - std::trunc(x)) * 60.0)};
    if (r.m == 60) {
        r.d += 1;
        r.m = 0;
    }
    if (r.d == 360) r.d = 0;
    return r;
}

}  // namespace

std::string FormatDegMin(double x) {
    if (!std::isfinite(x) || std::fabs(x) >= kLargestAngle) x = 0;
    const auto [d, m] = RoundToMinute(std::fabs(x));
    std::string text = std::to_string(d) + "\u00B0 " + TwoDigits(m) + "\u00B4";
    return x < 0 ? "-" + text : text;
}

std::string FormatDegrees(double x) {
    if (DegreesDecimal) return Fixed2(x) + "\u00B0";
    return FormatDegMin(x);
}

std::string FormatSignPosition(double longitude) {
    const auto [d, m] = RoundToMinute(std::isfinite(longitude) ? longitude : 0);
    // The longitude rounded to the minute decides the sign.
    double r = static_cast<double>(d) + m / 60.0;
    int k = static_cast<int>(FloorOr<long long>(r / 30.0, 0) % 12);
    if (k < 0) k += 12;
    long long inSign = TruncOr<long long>(r - 30.0 * k, 0);
    if (inSign < 0) inSign = 0;
    return std::to_string(inSign) + " " + GetPhrase(894 + k) + " " + TwoDigits(m);  // "Ari".."Pis"
}

std::string FormatEclipticPosition(double longitude) {
    if (ReadSettingText(keys::EkliptikDelka) != "1") return FormatSignPosition(longitude);
    if (ReadSettingText(keys::StupneDecimal) != "0") return Fixed2(longitude) + "\u00B0";
    return FormatDegMin(longitude);
}

std::string FormatZoneOffset(double hours) {
    // A value too large for a whole number of hours (a stored 1e20) shows as +0:00.
    if (!std::isfinite(hours) || std::fabs(hours) >= 1e9) hours = 0;
    double a = std::fabs(hours);
    double whole = std::trunc(a);
    std::string text = (hours >= 0 ? "+" : "-") + std::to_string(TruncOr<int>(whole, 0));
    double frac = a - whole;
    if (frac > 0)
        // A hair below a whole minute (5.75 stored inexactly) still counts as that minute.
        text += ":" + std::to_string(TruncOr<int>(frac * 60.0 + 1e-9, 0));
    else
        text += ":00";
    return text;
}

std::string RomanNumeral(int n) {
    static const char* const r[13] = {"", "I", "II", "III", "IV", "V", "VI",
                                      "VII", "VIII", "IX", "X", "XI", "XII"};
    return (n >= 1 && n <= 12) ? r[n] : "";
}
