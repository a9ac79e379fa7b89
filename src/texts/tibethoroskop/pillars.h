// The four pillars of a chart: year, month, day and hour, each an earthly
// branch (1 Rat .. 12 Pig) and a heavenly stem (1..10, element (x - 1) div 2:
// wood, fire, earth, metal, water; odd yang, even yin), the hidden stems of the
// branches, the ten relations of every stem to the day stem with their scores,
// and the relations between the four branches. No Qt here.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/DateCodec.h"
#include "core/Konstanty.h"

namespace pillars {

// The universal-time moment every pillar is taken from (the day changes at
// 00:00 UT, not at local midnight).
struct Moment {
    double dayCount = 0;  // days since 1899-12-30, universal time, with the time of day
    int Y = 1899, M = 12, D = 30;
    int h = 0, n = 0, s = 0;
};

// The slot's local date and time minus its zone, whole milliseconds.
Moment PillarMoment(const Clovek& slot);
// The same moment for a date and a clock time already in universal time.
Moment MomentOf(int year, int month, int day, int hour, int minute, int second = 0);

// Everything the window lays out, rebuilt for every chart.
struct Chart {
    // 1 year branch, 2 year stem, 3 month branch, 4 month stem, 5 day branch,
    // 6 day stem, 7 hour branch, 8 hour stem (odd: branch, even: stem); 0 unused.
    std::array<int, 9> Pillars{};
    // [group 1..4][column 1..4]; 0 empty.
    std::array<std::array<int, 5>, 5> HiddenStems{};
    // The relation 1..10 of each non-empty hidden stem to the day stem; 0 empty.
    std::array<std::array<int, 5>, 5> StemRelations{};
    // Scores of the relations 1..10 as counted, and after the shift that makes the lowest 0.
    std::array<std::int8_t, 11> RawScores{};
    std::array<std::int8_t, 11> RelationScores{};
};

// The date of the lunar new year of a Gregorian year: the universal date of the
// first new moon after 21 January 08:00 UT (the day scan gives up after 40
// days; when the exact minute cannot be found, the day the scan stopped on).
// Overwrites scratch slots 5 and 6.
CivilDate LunarNewYearDate(int year);

// Step 1: the year counts from 00:00 UT of its new moon's date.
void CalcYearPillar(const Moment& m, Chart& c);
// Step 2: the month branch by fixed days of the year, its stem from the year stem.
void CalcMonthPillar(const Moment& m, Chart& c);
// Step 3: the 60-day cycle counted from 25 July of the year 5.
void CalcDayPillar(const Moment& m, Chart& c);
// Step 4: two-hour branches (23:00 to 00:59 the first), the stem from the day stem.
void CalcHourPillar(const Moment& m, Chart& c);

// The pieces of the steps, for any branch, stem and date.
int YearBranch(int year);
int YearStem(int year);
int MonthBranch(int month, int day);
int MonthStem(int yearStem, int monthBranch);
int DayIndex(int year, int month, int day);  // 1..60: e of the cycle
int DayBranch(int year, int month, int day);
int DayStem(int year, int month, int day);
int HourBranch(double hours);
int HourStem(int hourBranch, int dayStem);

// The relation 1..10 of a stem to the day stem (the element it produces,
// controls, is controlled by, is produced by; same or other polarity).
int StemRelation(int dayStem, int stem);

// Step 5: group 1 the year, month and hour stems; groups 2..4 the first, second
// and third hidden stem of the year, month, day and hour branches.
void FillHiddenStems(Chart& c);
// Step 7: the relations of the hidden stems and their scores.
void ScoreRelations(Chart& c);

// Everything of steps 0 to 7 for a slot. Overwrites scratch slots 5 and 6.
Chart ComputePillars(const Clovek& slot);
// Steps 1 to 7 for a universal moment.
Chart ComputePillars(const Moment& m);

// Step 6, with the branch names 1..12 (index 0 unused).
using BranchNames = std::array<std::string, 13>;
// Branches four or eight apart: "Rat - Dragon - Monkey, Ox - Snake".
std::string ListTriangles(const Chart& c, const BranchNames& names);
// Branches six apart: "Rat - Horse".
std::string ListOppositions(const Chart& c, const BranchNames& names);
// Later branches a steps above ("↑") and below ("↓") each earlier one.
std::string ListBranchRelations(const Chart& c, int a, const BranchNames& names);

}  // namespace pillars
