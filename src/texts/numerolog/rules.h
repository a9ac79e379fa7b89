// The numerology of a birth date as pure functions: the psychomatrix, its line
// numbers, the life number, the weekday and the planetary hour of the birth.
// No widgets, no tables.
#pragma once

#include <string>

#include "core/Konstanty.h"

namespace numerology {

// Indexes of the eighteen numbers: 0 the life number, 1..9 the count of each
// digit, 10..17 the lines and diagonals.
constexpr int kLifeNumber = 0;
constexpr int kNumbers = 18;
using Numbers = Byte[kNumbers];

// Reduces a string of digits to one digit by summing its digits again and
// again (no master numbers: 11 and 22 reduce too). With `counts`, every digit
// of the string and of every intermediate sum of two or more digits is
// counted there (a 0 lands in index 0); the final digit is not. A character
// that is no digit adds nothing.
int ReduceDigits(std::string s, Numbers* counts);

// The eighteen numbers of a local birth date: all cleared, the digits of day,
// month and year (decimal, no leading zeros, joined) counted while they are
// reduced, the life number stored in 0 and counted once more, then the eight
// lines, each the reduction of three texts k * count(k) joined.
void NumerologyOfDate(int day, int month, int year, Numbers& out);

// The weekday of a date, 1 Sunday .. 7 Saturday.
int WeekdayOf(int year, int month, int day);

// Where the planetary hour of a birth stands. Times are local clock hours of
// the birth date: rise in [0, 24) or -1 (the Sun stays up) / -2 (it stays
// down), set (may exceed 24), the day length in hours.
struct PlanetaryHour {
    bool found = false;  // false: no rise and set that day
    int hour = 0;        // 1..12
    bool night = false;
    int ruler = 0;       // object code of the hour's ruler
    // Without a rise and set: 1 the Sun stays up, 2 it stays down, 0 neither.
    int polar = 0;
};
// The hour of a birth at `birthHours` (0..24) on a date of `weekday`: a day
// hour lasts a twelfth of the time from rise to set, a night hour two hours
// less that; a birth before sunrise counts in the night from that date's
// sunset, with that date's weekday; a birth at sunrise is day hour 1. The
// ruler follows the Chaldean order from the ruler of the weekday.
PlanetaryHour FindPlanetaryHour(int weekday, double rise, double set, double dayLength, double birthHours);

}  // namespace numerology
