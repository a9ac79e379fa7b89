// The yearly rules of table "LC" as the states window edits them: the EU
// summer time of a year, the default period bounds, moving a date into the
// edited year, and the checks of a rule before it is saved. No widgets here.
#pragma once

#include <string>

// Day of the last Sunday of March and of October of a year (1900 and later):
// 31 - ((5Y div 4 + 4) mod 7) and 31 - ((5Y div 4 + 1) mod 7).
int EuMarchSunday(int year);
int EuOctoberSunday(int year);

// One period of a year with its offset; moments are stored local day counts.
struct RulePeriod {
    double start = 0, stop = 0;
    double offset = 0;
};

// The EU summer time of a year for a state of standard offset `zona`: from the
// last Sunday of March at the standard-time reading of 01:00 UT to the last
// Sunday of October at the summer-time reading of 01:00 UT, offset zona + 1.
RulePeriod EuSummerPeriod(int year, double zona);

// The default bounds of a period of a year: 1 January 00:00 and 31 December 23:59:59.999.
double YearStart(int year);
double YearEnd(int year);

// A stored moment moved into another year: month, day, hour and minute kept,
// seconds 0; 29 February becomes 28 February in a year without it.
double MoveIntoYear(double moment, int year);

// The year of a stored moment (0 for a value that is not a finite number).
int YearOf(double moment);

// What the save checks find wrong with a rule, in the order they run.
enum class RuleFault {
    None,
    WholeYearIsZone,   // 1297 on the whole-year offset
    Period1Order,      // 39 on the first period
    Period1IsZone,     // 1297 on the first period's offset
    Period2Order,      // 39 on the second period
    Period2IsZone,     // 1297 on the second period's offset
    Period2Inside,     // 1298: the second period starts or ends inside the first
};

// The rule of one year as the controls hold it (kind = radio item 1..3).
struct RuleDraft {
    int kind = 0;
    double wholeYear = 0;  // item 1
    RulePeriod first, second;
};

// The first failing check of a rule of kind 1 to 3 against the state's zone.
RuleFault CheckRule(const RuleDraft& draft, double zona);
// The phrase of a fault (0 for none).
int FaultPhrase(RuleFault fault);
