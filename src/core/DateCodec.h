// The one codec between calendar dates, the stored day counts and Julian days.
//
// Day counts are days since 1899-12-30 (proleptic Gregorian); the fraction is
// the time of day. Stored date-time columns before 1899-12-30 keep the whole
// days minus the time fraction (-1.25 is 1899-12-29 06:00), so the time is
// always the absolute value of the fraction. The time of day of a Julian day
// is taken from the fraction of JD + 0.5, never by decoding a day count.
#pragma once

#include <string>

struct CivilDate {
    int year = 1899, month = 12, day = 30;
};

struct CivilTime {
    int hour = 0, minute = 0, second = 0, msec = 0;
};

// Julian day number (noon) of a Gregorian date, by Fliegel and Van Flandern.
long JulianDayNumber(int year, int month, int day);
// Gregorian date of a Julian day number.
CivilDate DateFromJulianDayNumber(long jdn);

// Whole day count of a date.
double EncodeDate(int year, int month, int day);
CivilDate DecodeDate(double dayCount);
// Fraction of a day of a clock time; CivilTime of a fraction (0 <= t < 1).
double EncodeTime(int hour, int minute, int second = 0, int msec = 0);
CivilTime DecodeTime(double fraction);

// Stored date-time value of a local date (whole day count) and time of day.
double CombineStoredDateTime(double date, double time);
// Splits a stored date-time value into its whole-day date and time of day.
void SplitStoredDateTime(double stored, double& date, double& time);

// Julian day (UT) of a local date, time of day and zone offset (hours east).
double JulianDayOfLocal(double date, double time, double zoneHours);
// Julian day at 0h of a day count's date.
double JulianDayOfDate(double date);
// The local date (whole day count) and time of day of a Julian day shifted by a zone.
void LocalFromJulianDay(double jd, double zoneHours, double& date, double& time);

// The one rule of every time the program writes: the moment is taken to the
// nearest second, and the text shows the minute (or second) that one falls in.
// So a whole minute that comes a hair short through a Julian day (08:43 as
// 0.36319444... minus a rounding error) is written as itself, and a moment a
// hair before midnight as 00:00 of the next day.
struct SecondMoment {
    double date = 0;  // whole day count
    int hour = 0, minute = 0, second = 0;
};
// A whole day count and a time of day (any real number of days: a time past
// the day's end or before its start moves the date).
SecondMoment ToTheSecond(double date, double time);
// A local moment as one day count with its time of day as the fraction.
SecondMoment ToTheSecond(double localMoment);
// "hh:nn" of such a moment.
std::string HourMinuteText(const SecondMoment& m);

// "hh:nn" text of a time of day by that rule; a time that rounds to the
// midnight ending the day shows "00:00".
std::string FormatTimeShort(double time);
// The one form in which the program shows a date, that of the language
// (0 Czech, 1 Slovak, anything else English): "dd.mm.yyyy" in Czech and Slovak
// ("05.03.1980"), "dd Mmm yyyy" in English ("05 Mar 1980"); the year always
// with at least four digits. Every date a window, picture, table or date edit
// shows is written here, so no window mixes two forms.
std::string FormatCivilDate(const CivilDate& d, int languageIndex);
// The English abbreviation of a month 1..12 ("Jan" .. "Dec"), "" for another number.
const char* EnglishMonthAbbreviation(int month);
// The date of a day count in the form of the chosen language (LanguageIndex).
std::string FormatDateShort(double date);
// That date, a blank and "hh:nn": a local date and time as the windows show it,
// by the rule of the minute: a time that rounds to midnight writes the next date.
std::string FormatDateTimeShort(double date, double time);
// True for a real calendar date in years 1..9999.
bool IsValidDate(int year, int month, int day);
