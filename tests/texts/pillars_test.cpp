// The four pillars: the pillars of a moment, hidden stems, relations, scores
// and branch relations; the two tables; the lunar new year against PyEphem.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>

#include "core/Konstanty.h"
#include "core/Phrases.h"
#include "texts/tibethoroskop/pillars.h"
#include "texts/tibethoroskop/tables.h"
#include "texts/support/texts_fixture.h"

namespace {

using namespace pillars;

BranchNames EnglishBranches() {
    return {"", "Rat", "Ox", "Tiger", "Rabbit", "Dragon", "Snake", "Horse", "Goat", "Monkey", "Rooster", "Dog", "Pig"};
}

// A chart with only its four branches set (year, month, day, hour).
Chart WithBranches(int y, int m, int d, int h) {
    Chart c;
    c.Pillars[1] = y;
    c.Pillars[3] = m;
    c.Pillars[5] = d;
    c.Pillars[7] = h;
    return c;
}

TEST(FourPillars, FullExampleOfNoonUtOnTheFirstDayOf2000) {
    const Chart c = ComputePillars(MomentOf(2000, 1, 1, 12, 0));
    const std::array<int, 9> pillars = {0, 4, 6, 1, 3, 7, 5, 7, 5};
    EXPECT_EQ(c.Pillars, pillars);
    const int hidden[5][5] = {{}, {0, 6, 3, 5, 0}, {0, 2, 10, 4, 4}, {0, 0, 0, 6, 6}, {0, 0, 0, 0, 0}};
    const int relations[5][5] = {{}, {0, 2, 9, 1, 0}, {0, 8, 6, 10, 10}, {0, 0, 0, 2, 2}, {0, 0, 0, 0, 0}};
    for (int g = 1; g <= 4; ++g)
        for (int k = 1; k <= 4; ++k) {
            EXPECT_EQ(c.HiddenStems[g][k], hidden[g][k]) << g << "/" << k;
            EXPECT_EQ(c.StemRelations[g][k], relations[g][k]) << g << "/" << k;
        }
    const int raw[11] = {0, 1, 0, -4, -3, 2, 4, 0, 5, -2, -2};
    const int shifted[11] = {0, 5, 4, 0, 1, 6, 8, 4, 9, 2, 2};
    for (int k = 1; k <= 10; ++k) {
        EXPECT_EQ(c.RawScores[k], raw[k]) << k;
        EXPECT_EQ(c.RelationScores[k], shifted[k]) << k;
    }
    const BranchNames n = EnglishBranches();
    EXPECT_EQ(ListTriangles(c, n), "");
    EXPECT_EQ(ListOppositions(c, n), "Rat - Horse, Rat - Horse");
    EXPECT_EQ(ListBranchRelations(c, 3, n), "Rabbit - Horse\u2191, Rabbit - Horse\u2191, Rabbit - Rat\u2193");
    for (int a : {5, 2, 1}) EXPECT_EQ(ListBranchRelations(c, a, n), "") << a;
}

TEST(FourPillars, YearBranchAndStemCountFrom1984) {
    EXPECT_EQ(YearBranch(1984), 1);
    EXPECT_EQ(YearStem(1984), 1);
    EXPECT_EQ(YearBranch(1985), 2);
    EXPECT_EQ(YearStem(1993), 10);
    EXPECT_EQ(YearBranch(1995), 12);
    EXPECT_EQ(YearBranch(2), YearBranch(2 + 12 * 100));
}

// The new moon of 2000 fell on 5 February at about 13:03 UT.
TEST(FourPillars, TheYearStartsAtMidnightOfItsNewMoonsDate) {
    const CivilDate nm = LunarNewYearDate(2000);
    EXPECT_EQ(nm.year * 10000 + nm.month * 100 + nm.day, 20000205);
    struct Case {
        int month, day, hour, minute, year;
    };
    const Case cases[] = {
        {1, 15, 12, 0, 1999},  // before the scan even starts
        {2, 4, 23, 59, 1999},  // the last minute of the old year
        {2, 5, 0, 0, 2000},    // the new moon's date, hours before the new moon itself
        {2, 5, 13, 30, 2000},
        {12, 31, 23, 0, 2000},
    };
    for (const Case& k : cases) {
        Chart c;
        CalcYearPillar(MomentOf(2000, k.month, k.day, k.hour, k.minute), c);
        EXPECT_EQ(c.Pillars[1], YearBranch(k.year)) << k.month << "/" << k.day;
        EXPECT_EQ(c.Pillars[2], YearStem(k.year)) << k.month << "/" << k.day;
    }
}

TEST(FourPillars, MonthBranchByDaysOfTheYear) {
    struct Case {
        int month, day, branch;
    };
    const Case cases[] = {
        {2, 4, 3},   {3, 1, 3},   {2, 29, 3},  {3, 5, 3},   {3, 6, 4},  {4, 4, 4},  {4, 5, 5},   {5, 5, 5},
        {5, 6, 6},   {6, 5, 6},   {6, 6, 7},   {7, 6, 7},   {7, 7, 8},  {8, 7, 8},  {8, 8, 9},   {9, 7, 9},
        {9, 8, 10},  {10, 7, 10}, {10, 8, 11}, {11, 7, 11}, {11, 8, 12}, {12, 6, 12}, {12, 7, 1}, {12, 31, 1},
        {1, 1, 1},   {1, 4, 1},   {1, 5, 2},   {2, 3, 2},
    };
    for (const Case& k : cases) EXPECT_EQ(MonthBranch(k.month, k.day), k.branch) << k.month << "/" << k.day;
}

TEST(FourPillars, MonthStemTableAndParity) {
    // Rows by month branch 3..12, 1, 2; columns by year stem group 1..5.
    const int table[13][6] = {
        {},
        {0, 3, 5, 7, 9, 1},  {0, 4, 6, 8, 10, 2}, {0, 3, 5, 7, 9, 1},  {0, 4, 6, 8, 10, 2}, {0, 5, 7, 9, 1, 3},
        {0, 6, 8, 10, 2, 4}, {0, 7, 9, 1, 3, 5},  {0, 8, 10, 2, 4, 6}, {0, 9, 1, 3, 5, 7},  {0, 10, 2, 4, 6, 8},
        {0, 1, 3, 5, 7, 9},  {0, 2, 4, 6, 8, 10},
    };
    for (int b = 1; b <= 12; ++b)
        for (int g = 1; g <= 5; ++g) {
            EXPECT_EQ(MonthStem(g, b), table[b][g]) << b << "/" << g;
            EXPECT_EQ(MonthStem(g + 5, b), table[b][g]) << b << "/" << g + 5;
            EXPECT_EQ(MonthStem(g, b) % 2, b % 2);
        }
}

TEST(FourPillars, DayPillarOfTheSixtyDayCycle) {
    struct Case {
        int y, m, d, stem, branch;
    };
    const Case cases[] = {
        {2000, 1, 1, 5, 7},
        {1949, 10, 1, 1, 1},
        {5, 7, 25, 2, 2},  // e = 1 on the day the count starts
        {5, 7, 24, 1, 1},  // the day before: e = 60
        {2, 1, 1, 0, 0},   // far before: still inside 1..60
    };
    for (const Case& k : cases) {
        const int e = DayIndex(k.y, k.m, k.d);
        EXPECT_GE(e, 1);
        EXPECT_LE(e, 60);
        if (k.stem == 0) continue;
        EXPECT_EQ(DayStem(k.y, k.m, k.d), k.stem) << k.y;
        EXPECT_EQ(DayBranch(k.y, k.m, k.d), k.branch) << k.y;
    }
    EXPECT_EQ(DayIndex(2000, 3, 1), DayIndex(2000, 2, 29) % 60 + 1);
    EXPECT_EQ(DayIndex(3000, 12, 31), DayIndex(3000, 11, 1));  // sixty days apart
}

TEST(FourPillars, HourBranchAndStem) {
    struct Case {
        int h, n, branch;
    };
    const Case cases[] = {{0, 0, 1},   {0, 59, 1},  {1, 0, 2},   {2, 59, 2},  {3, 0, 3},
                          {12, 0, 7},  {21, 0, 12}, {22, 59, 12}, {23, 0, 1}, {23, 30, 1}};
    for (const Case& k : cases) EXPECT_EQ(HourBranch(k.h + k.n / 60.0), k.branch) << k.h << ":" << k.n;
    EXPECT_EQ(HourStem(1, 1), 1);
    EXPECT_EQ(HourStem(1, 6), 1);
    EXPECT_EQ(HourStem(1, 5), 9);
    EXPECT_EQ(HourStem(1, 10), 9);
    EXPECT_EQ(HourStem(12, 5), 10);
    // 23:30 UT: the first branch, its stem from the day stem of that same date.
    Chart c;
    const Moment m = MomentOf(2000, 1, 1, 23, 30);
    CalcDayPillar(m, c);
    CalcHourPillar(m, c);
    EXPECT_EQ(c.Pillars[7], 1);
    EXPECT_EQ(c.Pillars[8], HourStem(1, DayStem(2000, 1, 1)));
}

TEST(FourPillars, TheMomentIsUniversalTime) {
    Clovek prague;
    prague.Datum = EncodeDate(2000, 1, 2);
    prague.Cas = EncodeTime(0, 30);
    prague.Zona = 1;
    const Moment m = PillarMoment(prague);
    EXPECT_EQ(m.Y * 10000 + m.M * 100 + m.D, 20000101);
    EXPECT_EQ(m.h * 100 + m.n, 2330);
    // A zone that cancels the time exactly gives midnight of the same date, never 23:59:59 the day before.
    Clovek east;
    east.Datum = EncodeDate(1980, 6, 10);
    east.Cas = EncodeTime(5, 30);
    east.Zona = 5.5;
    const Moment e = PillarMoment(east);
    EXPECT_EQ(e.Y * 10000 + e.M * 100 + e.D, 19800610);
    EXPECT_EQ(e.h + e.n + e.s, 0);
    Clovek old;  // a day count before 1899-12-30
    old.Datum = EncodeDate(1850, 3, 4);
    old.Cas = EncodeTime(18, 15);
    old.Zona = -3;
    const Moment o = PillarMoment(old);
    EXPECT_EQ(o.Y * 10000 + o.M * 100 + o.D, 18500304);
    EXPECT_EQ(o.h * 100 + o.n, 2115);
}

TEST(FourPillars, StemRelationRows) {
    for (int s = 1; s <= 10; ++s) EXPECT_EQ(StemRelation(1, s), s);
    const int row2[11] = {0, 2, 1, 4, 3, 6, 5, 8, 7, 10, 9};
    for (int s = 1; s <= 10; ++s) EXPECT_EQ(StemRelation(2, s), row2[s]);
    // Water day stem: wood is what it produces, fire what it controls.
    EXPECT_EQ(StemRelation(9, 1), 3);
    EXPECT_EQ(StemRelation(9, 3), 5);
    EXPECT_EQ(StemRelation(9, 5), 7);
    EXPECT_EQ(StemRelation(9, 8), 10);
}

TEST(FourPillars, ScoresAreRaisedSoTheLowestIsZero) {
    Chart c;
    c.Pillars[6] = 1;
    c.HiddenStems[1][1] = 1;  // relation 1: +1 +6 -9 +10
    c.HiddenStems[1][2] = 9;  // relation 9: +9 -3 -4 +5 +6 +8
    ScoreRelations(c);
    const int raw[11] = {0, 1, 0, -1, -1, 1, 2, 0, 1, 0, 1};
    for (int k = 1; k <= 10; ++k) EXPECT_EQ(c.RawScores[k], raw[k]) << k;
    for (int k = 1; k <= 10; ++k) EXPECT_EQ(c.RelationScores[k], raw[k] + 1) << k;
    Chart only;
    only.Pillars[6] = 3;
    only.HiddenStems[2][1] = 3;  // relation 1: +1 +6 -9 +10
    only.HiddenStems[3][1] = 9;  // relation 7: +7 -3 -4 -6
    ScoreRelations(only);
    EXPECT_EQ(only.RelationScores[9], 0);
    EXPECT_EQ(only.RelationScores[7], 2);
    Chart none;  // nothing negative: the scores stay as counted
    none.Pillars[6] = 1;
    ScoreRelations(none);
    for (int k = 1; k <= 10; ++k) EXPECT_EQ(none.RelationScores[k], 0);
}

TEST(FourPillars, BranchRelationLists) {
    const BranchNames n = EnglishBranches();
    // Rat, Dragon, Monkey, Horse: one triangle group from the year, one opposition.
    const Chart a = WithBranches(1, 5, 9, 7);
    EXPECT_EQ(ListTriangles(a, n), "Rat - Dragon - Monkey, Dragon - Monkey");
    EXPECT_EQ(ListOppositions(a, n), "Rat - Horse");
    EXPECT_EQ(ListBranchRelations(a, 2, n), "Dragon - Horse\u2191, Monkey - Horse\u2193");
    // Repeated branches make no triangle and no opposition.
    const Chart same = WithBranches(1, 1, 1, 1);
    EXPECT_EQ(ListTriangles(same, n), "");
    EXPECT_EQ(ListOppositions(same, n), "");
    EXPECT_EQ(ListBranchRelations(same, 1, n), "");
    // Wrapping past the Pig and below the Rat.
    const Chart wrap = WithBranches(12, 1, 11, 2);
    EXPECT_EQ(ListBranchRelations(wrap, 1, n), "Pig - Rat\u2191, Pig - Dog\u2193, Rat - Ox\u2191");
    EXPECT_EQ(ListBranchRelations(wrap, 3, n), "Dog - Ox\u2191");
}

// The tables of the window, with the Czech phrases of the seed.
class PillarTables : public textstest::TextsTest {};

TEST_F(PillarTables, PillarTableSpansColoursAndTexts) {
    const Chart c = ComputePillars(MomentOf(2000, 1, 1, 12, 0));
    const Names names = NamesFromPhrases();
    const Table t = PillarTable(c, names);
    ASSERT_EQ(t.cols, 8);
    ASSERT_EQ(t.rows, 11);
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(t.At(2 * k, 0).text, GetPhrase(721 + k));
        EXPECT_EQ(t.At(2 * k, 0).span, 2);
        EXPECT_TRUE(t.At(2 * k, 1).fixed);
        EXPECT_EQ(t.At(2 * k, 1).text, GetPhrase(725));
        EXPECT_EQ(t.At(2 * k + 1, 1).text, GetPhrase(726));
    }
    EXPECT_EQ(t.At(0, 2).text, GetPhrase(707));  // Rabbit
    EXPECT_EQ(t.At(1, 2).text, GetPhrase(718));  // stem 6 by its element, earth
    EXPECT_EQ(t.At(0, 2).argb, kYinColour);
    EXPECT_EQ(t.At(2, 2).argb, kYangColour);
    EXPECT_EQ(t.At(0, 3).text, GetPhrase(727) + ": 2");
    EXPECT_EQ(t.At(0, 3).span, 4);
    EXPECT_EQ(t.At(0, 3).argb, kYinColour);
    EXPECT_EQ(t.At(4, 3).text, GetPhrase(728) + ": 6");
    EXPECT_EQ(t.At(4, 3).argb, kYangColour);
    EXPECT_EQ(t.At(0, 4).span, 8);
    EXPECT_TRUE(t.At(0, 4).fixed);
    for (int r = 5; r <= 10; ++r) {
        EXPECT_EQ(t.At(0, r).text, GetPhrase(725 + r));
        EXPECT_EQ(t.At(0, r).span, 3);
        EXPECT_EQ(t.At(0, r).align, Align::Leading);
        EXPECT_EQ(t.At(3, r).span, 5);
        EXPECT_EQ(t.At(3, r).align, Align::Trailing);
    }
    EXPECT_EQ(t.At(3, 7).text, names.branches[1] + " - " + names.branches[7] + ", " + names.branches[1] + " - " +
                                   names.branches[7]);
    EXPECT_EQ(t.At(3, 9).text.find(names.branches[4] + " - " + names.branches[7] + "\u2191"), 0u);
}

TEST_F(PillarTables, StemTableHasARowPerStemAndNoneForAnEmptyGroup) {
    const Chart c = ComputePillars(MomentOf(2000, 1, 1, 12, 0));
    const Names names = NamesFromPhrases();
    const Table t = StemTable(c, names);
    ASSERT_EQ(t.cols, 3);
    ASSERT_EQ(t.rows, 3 + 4 + 2);  // group 4 is empty
    EXPECT_EQ(t.At(0, 0).text, GetPhrase(752) + ":");
    EXPECT_EQ(t.At(0, 1).text, "");
    EXPECT_EQ(t.At(0, 3).text, GetPhrase(753) + ":");
    EXPECT_EQ(t.At(0, 7).text, GetPhrase(754) + ":");
    EXPECT_EQ(t.At(0, 0).align, Align::Trailing);
    EXPECT_EQ(t.At(1, 0).text, names.stems[6]);
    EXPECT_EQ(t.At(1, 0).argb, kYinColour);
    EXPECT_EQ(t.At(1, 2).argb, kYangColour);  // hour stem 5
    EXPECT_EQ(t.At(2, 0).text, names.relations[2] + " (4)");
    EXPECT_EQ(t.At(2, 8).text, names.relations[2] + " (4)");
    EXPECT_EQ(t.At(2, 3).text, names.relations[8] + " (9)");
    for (int k = 1; k <= 10; ++k) {
        EXPECT_FALSE(names.relations[k].empty()) << k;
        EXPECT_FALSE(names.stems[k].empty()) << k;
    }
}

// The year's start against PyEphem's new moons (Debian's python3-ephem):
// the UT date of the first new moon after 21 January 08:00 UT. A new moon
// within a few minutes of midnight may fall on either date between two
// ephemerides and is left out.
TEST(FourPillarsAgainstPyEphem, YearStartIsTheDateOfTheNewMoon1900To2100) {
    const std::string script = std::string(ORBELUN_SOURCE_DIR) + "/tests/texts/new_moons.py";
    const std::string command = "/usr/bin/python3 " + script + " 1900 2100 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string out;
    char buffer[512];
    while (fgets(buffer, sizeof buffer, pipe)) out += buffer;
    const int status = pclose(pipe);
    ASSERT_EQ(status, 0) << "python3-ephem is needed (scripts/deps.sh installs it)";
    std::istringstream lines(out);
    int year, y, m, d, hh, mm, ss, compared = 0, skipped = 0;
    while (lines >> year >> y >> m >> d >> hh >> mm >> ss) {
        const int minutes = hh * 60 + mm;
        if (minutes < 10 || minutes > 24 * 60 - 10) {
            ++skipped;
            continue;
        }
        const CivilDate nm = LunarNewYearDate(year);
        EXPECT_EQ(nm.year * 10000 + nm.month * 100 + nm.day, y * 10000 + m * 100 + d)
            << year << ": PyEphem " << hh << ":" << mm;
        ++compared;
    }
    EXPECT_EQ(compared + skipped, 201);
    EXPECT_LT(skipped, 10);
}

}  // namespace
