// Texts of numbers: angles in degrees and minutes or decimal, positions in a
// sign, zone offsets, cusp numbers, and the decimal separator they use.
#pragma once

#include <string>

// Show degrees as decimal numbers (setting "StupneDecimal").
extern bool DegreesDecimal;
// Decimal separator of decimal texts; the shell sets the system's.
extern char DecimalSeparator;
// The text with its "." replaced by DecimalSeparator.
std::string WithDecimalSeparator(std::string text);

// "12° 30´" style text of a signed angle.
std::string FormatDegMin(double x);
// Decimal ("12.50°") or degrees-and-minutes by DegreesDecimal.
std::string FormatDegrees(double x);
// Degrees in the sign, sign name (phrases 894..905), minutes: "15 Taurus 30".
std::string FormatSignPosition(double longitude);
// Sign-relative, decimal or degrees-and-minutes text by the settings.
std::string FormatEclipticPosition(double longitude);
// "+5:30" style text of a zone offset in hours.
std::string FormatZoneOffset(double hours);
// "I".."XII"; empty for other numbers.
std::string RomanNumeral(int n);
