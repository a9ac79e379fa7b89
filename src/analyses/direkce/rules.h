// The secondary directions as plain rules: the directed moment of an age in
// years or of a date, one day after birth for each year of life. No widgets.
#pragma once

namespace direkce {

// The tropical year in days.
constexpr long double kTropicalYear = 365.24219L;

// The directed Julian day of an age in whole years (taken to the nearest
// integer, halves to the even one): the natal Julian day + that many days.
double DirectedByAge(double natalJd, double age);
// The directed Julian day of a date, given as its Julian day at 00:00 read as
// universal time: the natal Julian day + the age at that date in tropical
// years (fractional; negative before birth).
double DirectedByDate(double natalJd, double dateJd);

// True when a Julian day lies within the years the program computes.
bool WithinYears(double jd, int minYear, int maxYear);

}  // namespace direkce
