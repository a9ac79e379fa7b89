// The secondary directions.
#include "analyses/direkce/rules.h"

#include <cmath>

#include "core/DateCodec.h"
#include "core/Konstanty.h"
#include "core/WholeNumber.h"

namespace direkce {

// The age is first rounded to a whole number, halves to the even one, so an age of 2.5 directs by
// 2 days and 3.5 by 4 days.
double DirectedByAge(double natalJd, double age) { return natalJd + RoundHalfEven(age); }

double DirectedByDate(double natalJd, double dateJd) {
    // The elapsed days are divided by the tropical year and then added back as days. A date
    // 365.24219 days after birth gives age 1 and the natal Julian day + 1.
    const long double age = (static_cast<long double>(dateJd) - natalJd) / kTropicalYear;
    return static_cast<double>(natalJd + age);
}

bool WithinYears(double jd, int minYear, int maxYear) {
    // Non-finite or huge Julian days are rejected before the floor, so the conversion to a day
    // number stays defined. The + 0.5 moves from the Julian day's noon start to the calendar day.
    if (!std::isfinite(jd) || std::fabs(jd) > 1e9) return false;
    const int year = DateFromJulianDayNumber(FloorOr<long>(jd + 0.5, 0)).year;
    return year >= minYear && year <= maxYear;
}

}  // namespace direkce
