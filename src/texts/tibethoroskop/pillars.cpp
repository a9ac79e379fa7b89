/*
 * Computes the four pillars (year, month, day and hour) for a moment, each as a branch 1..12 in
 * Pillars 1, 3, 5, 7 and a stem 1..10 in Pillars 2, 4, 6, 8. It then fills the hidden stems under
 * the branches and scores each stem's relation to the day stem. ComputePillars runs these steps in
 * a fixed order: the month stem needs the year stem, the hour stem needs the day stem, and the
 * scores need the hidden stems. The year turns at a lunar new year found by scanning the Moon's
 * elongation in the scratch chart slot. The list functions describe how the four branches stand to
 * one another as text.
 */
#include "texts/tibethoroskop/pillars.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "core/Konstanty.h"
#include "core/WholeNumber.h"
#include "core/astrocalcul/chart.h"
#include "core/astrocalcul/searches.h"
#include "core/vypocty/time.h"

namespace pillars {

namespace {

constexpr long long kMsPerDay = 86400000LL;
// The day scan for the new moon after 21 January: a lunation is under 30 days.
constexpr int kNewMoonScanDays = 40;

// A moment from a day count in universal time, rounded to the millisecond so
// that 00:00 never reads as 23:59:59.999 of the day before.
Moment FromDayCount(double dayCount) {
    Moment m;
    if (!std::isfinite(dayCount)) return m;
    const long long ms = WholeOr<long long>(std::round(dayCount * double(kMsPerDay)), 0);
    // FloorDiv keeps a moment just before day zero on the right day: ms = -1 gives day -1 and of =
    // 86399999, a time of 23:59:59.999, not a negative time.
    const long long day = FloorDiv(ms, kMsPerDay);
    const long long of = ms - day * kMsPerDay;
    m.dayCount = double(ms) / double(kMsPerDay);
    const CivilDate d = DecodeDate(double(day));
    m.Y = d.year;
    m.M = d.month;
    m.D = d.day;
    m.h = int(of / 3600000);
    m.n = int(of / 60000 % 60);
    m.s = int(of / 1000 % 60);
    return m;
}

// The UT date of a Julian day (rounded to the millisecond).
CivilDate DateOfJulianDay(double jd) {
    // Julian days begin at noon, so adding half a day makes the floor give the day number of the
    // civil date. jd 100.4 gives 100, and jd 100.6 gives 101.
    const long long ms = WholeOr<long long>(std::round((jd + 0.5) * double(kMsPerDay)), 0);
    return DateFromJulianDayNumber(long(FloorDiv(ms, kMsPerDay)));
}

// The Moon's elongation from the Sun at a Julian day, in scratch slot 6.
double Elongation(double jd) {
    CalcChartBodies(kScratchSlot, jd, 2);  // the Sun and the Moon with aberration
    return Planets[kScratchSlot][2].FazeStupne;
}

// Hidden stems of the branches 1..12, in order; 0 ends a list.
constexpr int kHidden[13][3] = {
    {0, 0, 0},  {10, 0, 0}, {6, 10, 8}, {1, 3, 5}, {2, 0, 0}, {5, 2, 10}, {3, 5, 7},
    {4, 6, 0},  {6, 4, 2},  {7, 9, 5},  {8, 0, 0}, {5, 8, 4},  {9, 1, 0},
};

// The changes each relation 1..10 makes to the ten scores (+k raises score k, -k lowers it).
const std::vector<int> kScoreChanges[11] = {
    {},
    {+1, +6, -9, +10},
    {+2, -5, -10},
    {+3, -7, -8},
    {+4, -5, -6, -7, -10},
    {+5, +2, +4, +6, +8, -9, -10},
    {+6, -1, +4, +5, +8, -9, -10},
    {+7, -3, -4, -6},
    {+8, -1, -2, -3, -4, +5, -6, -9, -10},
    {+9, -3, -4, +5, +6, +8},
    {+10, +1, -2, -3, -4, +5, +6, +8},
};

// The four branches: year, month, day, hour.
std::array<int, 4> Branches(const Chart& c) { return {c.Pillars[1], c.Pillars[3], c.Pillars[5], c.Pillars[7]}; }

// Any branch outside 1..12 gives an empty name.
std::string Name(const BranchNames& names, int b) { return b >= 1 && b <= 12 ? names[b] : std::string(); }

void Join(std::string& list, const std::string& item) {
    if (!list.empty()) list += ", ";
    list += item;
}

}  // namespace

// The zone is in hours and is subtracted as a fraction of a day. Zone 2 at 01:00 local gives 23:00
// UT of the day before.
Moment PillarMoment(const Clovek& slot) { return FromDayCount(slot.Datum + slot.Cas - slot.Zona / 24.0); }

Moment MomentOf(int year, int month, int day, int hour, int minute, int second) {
    return FromDayCount(EncodeDate(year, month, day) + EncodeTime(hour, minute, second));
}

CivilDate LunarNewYearDate(int year) {
    // j0 is eight hours past midnight of 21 January: the Julian day number less half a day is that
    // midnight. The scan goes a day at a time until the elongation passes 0 between two days, and
    // stops at kNewMoonScanDays if it never does.
    const double j0 = double(JulianDayNumber(year, 1, 21)) - 0.5 + 8.0 / 24.0;
    double prev = Elongation(j0);
    int d = 1;
    for (; d <= kNewMoonScanDays; ++d) {
        const double e = Elongation(j0 + d);
        if (IsAngleBetween(e, prev, 0.0)) break;
        prev = e;
    }
    if (d > kNewMoonScanDays) d = kNewMoonScanDays;
    const double nm = FindMoonPhaseTime(j0 + d, 0.0);
    // The exact new moon is searched from the found day. When the search finds nothing, the found
    // day's own date is used.
    return DateOfJulianDay(nm == kNotFound ? j0 + d : nm);
}

// FloorMod keeps years before the offset in range. Year 2000 gives 2056 % 12 + 1 = 5 and 2056 % 10
// + 1 = 7.
int YearBranch(int year) { return FloorMod(year + 56, 12) + 1; }
int YearStem(int year) { return FloorMod(year + 56, 10) + 1; }

void CalcYearPillar(const Moment& m, Chart& c) {
    const CivilDate nm = LunarNewYearDate(m.Y);
    // A moment on or after the new-year date counts in that year; an earlier one belongs to the
    // year before.
    const bool started = JulianDayNumber(nm.year, nm.month, nm.day) <= JulianDayNumber(m.Y, m.M, m.D);
    const int y = started ? m.Y : m.Y - 1;
    c.Pillars[1] = YearBranch(y);
    c.Pillars[2] = YearStem(y);
}

int MonthBranch(int month, int day) {
    struct Range {
        int from, to, branch;
    };
    static constexpr Range kRanges[] = {
        {204, 305, 3},  {306, 404, 4},   {405, 505, 5},   {506, 605, 6},  {606, 706, 7},  {707, 807, 8},
        {808, 907, 9},  {908, 1007, 10}, {1008, 1107, 11}, {1108, 1206, 12}, {105, 203, 2},
    };
    // Dates are compared as month*100+day, so 4 February is 204. Ranges are tried in order, and
    // the first one that holds gives the branch.
    const int key = month * 100 + day;
    for (const Range& r : kRanges)
        if (key >= r.from && key <= r.to) return r.branch;
    return 1;  // 7 December to 4 January
}

int MonthStem(int yearStem, int monthBranch) {
    // Stems 6..10 act as 1..5. Year stem 7 gives g 2, and month branch 3 then gives (4+0) % 10 + 1
    // = 5; month branch 1 with g 1 gives (2+10) % 10 + 1 = 3.
    const int g = yearStem > 5 ? yearStem - 5 : yearStem;
    return FloorMod(2 * g + FloorMod(monthBranch - 3, 12), 10) + 1;
}

void CalcMonthPillar(const Moment& m, Chart& c) {
    c.Pillars[3] = MonthBranch(m.M, m.D);
    c.Pillars[4] = MonthStem(c.Pillars[2], c.Pillars[3]);
}

int DayIndex(int year, int month, int day) {
    const long days = JulianDayNumber(year, month, day) - JulianDayNumber(5, 7, 25);
    // Counts days from 25 July of year 5 into a cycle 1..60; the second modulo keeps earlier dates
    // positive. That date itself has index 1, branch 2 and stem 2, and 59 days later index 60
    // gives branch 1 and stem 1.
    return int(((days % 60) + 60) % 60) + 1;
}
int DayBranch(int year, int month, int day) { return DayIndex(year, month, day) % 12 + 1; }
int DayStem(int year, int month, int day) { return DayIndex(year, month, day) % 10 + 1; }

void CalcDayPillar(const Moment& m, Chart& c) {
    c.Pillars[5] = DayBranch(m.Y, m.M, m.D);
    c.Pillars[6] = DayStem(m.Y, m.M, m.D);
}

int HourBranch(double x) {
    // Times from 23:00 to 00:59, and NaN, give 1. Otherwise each two hours from 01:00 is one step:
    // 01:00 and 02:59 give 2, 03:00 gives 3, and 22:59 gives 12.
    if (!(x >= 1.0 && x < 23.0)) return 1;
    return int(std::floor((x + 1.0) / 2.0)) + 1;
}

int HourStem(int hourBranch, int dayStem) {
    // Day stems n and n+5 give the same hour stems: branch 1 gives 1 with day stem 1 and also with
    // day stem 6. The loops bring the sum into 1..10.
    int s = hourBranch + 2 * dayStem - (dayStem <= 5 ? 2 : 12);
    while (s > 10) s -= 10;
    while (s < 1) s += 10;
    return s;
}

void CalcHourPillar(const Moment& m, Chart& c) {
    c.Pillars[7] = HourBranch(m.h + m.n / 60.0 + m.s / 3600.0);
    c.Pillars[8] = HourStem(c.Pillars[7], c.Pillars[6]);
}

int StemRelation(int dayStem, int stem) {
    // Stems pair up as (1,2), (3,4) and so on into five groups, and k is how many groups the stem
    // is ahead of the day stem, mod 5. Same parity gives 2k+1, otherwise 2k+2, so the result is
    // 1..10. Day stem 1 with stem 4 gives k = 1 and relation 4.
    const int k = FloorMod((stem - 1) / 2 - (dayStem - 1) / 2, 5);
    return (stem % 2 == dayStem % 2) ? 2 * k + 1 : 2 * k + 2;
}

void FillHiddenStems(Chart& c) {
    for (auto& g : c.HiddenStems) g.fill(0);
    // Row 1 holds the year, month and hour stems; column 4 of row 1 stays 0. Rows 2..4 hold up to
    // three hidden stems of each column's branch, and 0 where there are fewer. A branch out of
    // range leaves its column at 0.
    c.HiddenStems[1][1] = c.Pillars[2];
    c.HiddenStems[1][2] = c.Pillars[4];
    c.HiddenStems[1][3] = c.Pillars[8];
    const std::array<int, 4> b = Branches(c);
    for (int col = 1; col <= 4; ++col) {
        const int branch = b[col - 1];
        if (branch < 1 || branch > 12) continue;
        for (int k = 0; k < 3; ++k) c.HiddenStems[2 + k][col] = kHidden[branch][k];
    }
}

void ScoreRelations(Chart& c) {
    std::array<int, 11> score{};
    for (auto& g : c.StemRelations) g.fill(0);
    // Each stem 1..10 in rows 1..4 gets its relation to the day stem. Each change in that
    // relation's list moves one score up or down by one. Empty cells are skipped and keep relation
    // 0.
    for (int g = 1; g <= 4; ++g)
        for (int col = 1; col <= 4; ++col) {
            const int v = c.HiddenStems[g][col];
            if (v < 1 || v > 10) continue;
            const int r = StemRelation(c.Pillars[6], v);
            c.StemRelations[g][col] = r;
            for (int change : kScoreChanges[r]) score[std::abs(change)] += change > 0 ? 1 : -1;
        }
    // Raw scores are kept as they are. Relation scores are shifted so that the lowest becomes 0:
    // -2, 0, 3 become 0, 2, 5. Because lowest starts at 0, scores with no negative value stay
    // unshifted.
    int lowest = 0;
    for (int k = 1; k <= 10; ++k) lowest = std::min(lowest, score[k]);
    for (int k = 1; k <= 10; ++k) {
        c.RawScores[k] = std::int8_t(score[k]);
        c.RelationScores[k] = std::int8_t(score[k] - lowest);
    }
}

Chart ComputePillars(const Moment& m) {
    Chart c;
    CalcYearPillar(m, c);
    CalcMonthPillar(m, c);
    CalcDayPillar(m, c);
    CalcHourPillar(m, c);
    FillHiddenStems(c);
    ScoreRelations(c);
    return c;
}

Chart ComputePillars(const Clovek& slot) { return ComputePillars(PillarMoment(slot)); }

std::string ListTriangles(const Chart& c, const BranchNames& names) {
    const std::array<int, 4> b = Branches(c);
    std::string list;
    // Each of the first three branches collects the later ones 4 or 8 away and forms one group.
    // Branches 1, 5, 9 give "1 - 5 - 9", and then "5 - 9" as well, since the second branch starts
    // its own group. Groups are joined with commas.
    for (int p = 0; p < 3; ++p) {
        std::string group;
        for (int q = p + 1; q < 4; ++q) {
            const int diff = std::abs(b[p] - b[q]);
            if (diff == 4 || diff == 8) group += " - " + Name(names, b[q]);
        }
        if (!group.empty()) Join(list, Name(names, b[p]) + group);
    }
    return list;
}

std::string ListOppositions(const Chart& c, const BranchNames& names) {
    const std::array<int, 4> b = Branches(c);
    std::string list;
    // Each pair exactly 6 apart is listed once, in pillar order.
    for (int p = 0; p < 3; ++p)
        for (int q = p + 1; q < 4; ++q)
            if (std::abs(b[p] - b[q]) == 6) Join(list, Name(names, b[p]) + " - " + Name(names, b[q]));
    return list;
}

std::string ListBranchRelations(const Chart& c, int a, const BranchNames& names) {
    const std::array<int, 4> b = Branches(c);
    std::string list;
    for (int p = 0; p < 3; ++p) {
        // a steps up and down, wrapping at 12. A year branch of 12 with a month branch of 1 and a
        // = 1 gives "12 - 1↑". With a = 6, up and down are the same branch, so such a pair is
        // listed twice, once with each arrow.
        const int up = b[p] + a > 12 ? b[p] + a - 12 : b[p] + a;
        const int down = b[p] - a < 1 ? b[p] - a + 12 : b[p] - a;
        for (int q = p + 1; q < 4; ++q)
            if (b[q] == up) Join(list, Name(names, b[p]) + " - " + Name(names, b[q]) + "\u2191");
        for (int q = p + 1; q < 4; ++q)
            if (b[q] == down) Join(list, Name(names, b[p]) + " - " + Name(names, b[q]) + "\u2193");
    }
    return list;
}

}  // namespace pillars
