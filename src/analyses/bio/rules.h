// The biorhythms without widgets: the three cycles of a run of days, the mark
// of each day, the remarks for a woman, the cell colours of the marks, which
// chart has a birth date to count from, and how far a drag moves the start.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

struct Clovek;

namespace bio {

constexpr int kCycles = 3;
// Cycle lengths in days, indexed 1 to 3: physical, emotional, intellectual.
constexpr int kBioPeriods[kCycles + 1] = {0, 23, 28, 33};
// The number of days shown: the spin box's range.
constexpr int kMinDays = 10;
constexpr int kMaxDays = 100;
// Values and marks are kept for days 0 to 101: day 1 is the start date, day 0
// the day before it.
constexpr int kKeptDays = 102;

// Phrases of the remark column for a woman, in place of "?".
constexpr int kRemarkBoy = 4423;
constexpr int kRemarkGirl = 4424;

enum Mark : std::uint8_t {
    kNoMark = 0,
    kPlus = 1,          // "+": the cycle's upper half
    kMinus = 2,         // "-": its lower half
    kCritical = 3,      // "!!!": the curve crosses zero that day
    kNextToCritical = 4 // "!": the day before or after a critical day
};

struct Biorhythms {
    int dayCount = 0;   // N, the rows of the table
    int daysLived = 0;  // from the birth date to the start date
    double values[kCycles + 1][kKeptDays] = {};        // sine of each cycle on day q
    std::uint8_t marks[kCycles + 1][kKeptDays] = {};   // Mark of each cycle on day q
    // Days lived on day q of the run (day 1 the start date).
    int DaysLivedOn(int q) const { return daysLived + q - 1; }
};

// The mark of a cycle (1 to 3) on a day with t days lived; the count goes on
// below zero, so the day before the birth is next to a critical day.
Mark MarkOf(int cycle, int t);
// "+", "-", "!!!", "!" (empty for kNoMark).
const char* MarkText(Mark m);
// The background of a mark cell, ARGB, from the text the cell holds; nothing
// for any other text.
std::optional<std::uint32_t> MarkColour(std::string_view text);

// Values and marks of all three cycles for `dayCount` days (held within 10 to
// 100) from a start date `daysLived` days after the birth date.
Biorhythms ComputeBiorhythms(int daysLived, int dayCount);

// The whole days from the birth date to the start date (day counts).
int DaysBetween(double birthDate, double startDate);
// The start date never lies before the birth date.
double StartNotBeforeBirth(double birthDate, double startDate);

// The remark phrase for a woman on a day with t days lived (kRemarkBoy,
// kRemarkGirl), or 0 where the column keeps "?".
int WomanRemark(int t);

// True when the chart in slot `slot` is a person's or an event's with a date
// the program can count from: not the here-and-now or composite chart, not a
// combined chart, not a transit moment, a date within the program's years.
bool HasBirthDate(int slot, const Clovek& c);

// The whole days a drag from x0 to x1 moves the start date (later to the
// right), halves to even; nothing without a drag under way (x0 < 0), while the
// picture is too small to draw (dx below 2) or for a move under half a day.
std::optional<int> DragDays(double x0, double x1, double dx);

}  // namespace bio
