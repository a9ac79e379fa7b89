// The EU summer time of a year, period bounds and the save checks of a rule.
#include <gtest/gtest.h>

#include <QDate>
#include <QTimeZone>

#include <cstdio>

#include "core/DateCodec.h"
#include "people/lc/rules.h"

namespace {

// Builds a stored moment from a calendar date and a clock time with the codec, to the minute only:
// seconds are always zero here.
double At(int y, int mo, int d, int h = 0, int mi = 0) { return CombineStoredDateTime(EncodeDate(y, mo, d), EncodeTime(h, mi)); }

// A bound as the window's date edits show it: its date and the hour and minute
// it holds (31 December 23:59:59.999 is 23:59 of that day, not the next year).
std::string Text(double moment) {
    // Splits the stored moment into its date and time parts and decodes each one. Seconds and
    // milliseconds are dropped, so the text matches what the window's edits show.
    double date, time;
    SplitStoredDateTime(moment, date, time);
    const CivilDate d = DecodeDate(date);
    const CivilTime t = DecodeTime(time);
    char buf[48];
    std::snprintf(buf, sizeof buf, "%02d.%02d.%04d %02d:%02d", d.day, d.month, d.year, t.hour, t.minute);
    return buf;
}

// Both changes fall at 01:00 universal time. The start is read in standard time and the stop in
// summer time, and the offset is the zone plus one. For zona -2 the start is 01:00 - 2 = 23:00 on
// the Saturday before, and the stop is 01:00 - 1 = 00:00 on the Sunday itself.
TEST(EuSummerPeriod, ExamplesOfTheWindow) {
    struct Case {
        int year;
        double zona;
        const char *start, *stop;
        double offset;
    };
    const Case cases[] = {
        {2024, 1, "31.03.2024 02:00", "27.10.2024 03:00", 2},
        {2025, 1, "30.03.2025 02:00", "26.10.2025 03:00", 2},
        {2024, 5.5, "31.03.2024 06:30", "27.10.2024 07:30", 6.5},
        {2024, 2, "31.03.2024 03:00", "27.10.2024 04:00", 3},
        {2024, -1, "31.03.2024 00:00", "27.10.2024 01:00", 0},
        {2024, -2, "30.03.2024 23:00", "27.10.2024 00:00", -1},
    };
    for (const Case& c : cases) {
        const RulePeriod p = EuSummerPeriod(c.year, c.zona);
        // Streams the year and zone into any failure message, so a failing case can be told apart
        // from the others.
        EXPECT_EQ(Text(p.start), c.start) << c.year << " " << c.zona;
        EXPECT_EQ(Text(p.stop), c.stop) << c.year << " " << c.zona;
        EXPECT_DOUBLE_EQ(p.offset, c.offset);
    }
}

// For each year, the Sunday must be the month's last: March and October both have 31 days, so a
// Sunday a week later would pass day 31. For example, 31 March 2024 + 7 = 38.
TEST(EuSummerPeriod, LastSundaysFrom1900To2106) {
    for (int y = 1900; y <= 2106; ++y) {
        const QDate march(y, 3, EuMarchSunday(y)), october(y, 10, EuOctoberSunday(y));
        EXPECT_EQ(march.dayOfWeek(), Qt::Sunday) << y;
        EXPECT_EQ(october.dayOfWeek(), Qt::Sunday) << y;
        EXPECT_GT(march.day() + 7, 31) << y;
        EXPECT_GT(october.day() + 7, 31) << y;
    }
}

// The local clock readings at Prague's two changes of each year: the standard
// reading before the spring change and the summer reading before the autumn one.
TEST(EuSummerPeriod, MatchesPragueChangesOfTheTimeZoneDatabase) {
    const QTimeZone prague("Europe/Prague");
    // Needs the system time zone database, so the test fails at once where Europe/Prague is
    // unknown.
    ASSERT_TRUE(prague.isValid());
    const int last = QDate::currentDate().year() + 5;
    for (int y = 1996; y <= last; ++y) {
        // Scans one calendar year in universal time, and expects exactly the spring and autumn
        // changes in every year since 1996.
        const auto changes = prague.transitions(QDateTime(QDate(y, 1, 1), QTime(0, 0), QTimeZone::utc()),
                                                QDateTime(QDate(y, 12, 31), QTime(23, 59), QTimeZone::utc()));
        ASSERT_EQ(changes.size(), 2) << y;
        auto reading = [&](const QTimeZone::OffsetData& t) {
            // The transition instant plus the offset in force one second before it gives the clock
            // reading just before the change. For 2024 that is 01:00 UTC + 1 h = 02:00 in spring
            // and 01:00 UTC + 2 h = 03:00 in autumn.
            const QDateTime local = t.atUtc.toUTC().addSecs(prague.offsetFromUtc(t.atUtc.addSecs(-1)));
            return At(local.date().year(), local.date().month(), local.date().day(), local.time().hour(),
                      local.time().minute());
        };
        const RulePeriod p = EuSummerPeriod(y, 1.0);
        EXPECT_DOUBLE_EQ(p.start, reading(changes[0])) << y;
        EXPECT_DOUBLE_EQ(p.stop, reading(changes[1])) << y;
        // The summer offset in hours times 3600 must equal the spring transition's offset in
        // seconds (7200).
        EXPECT_EQ(p.offset * 3600, changes[0].offsetFromUtc) << y;
    }
}

TEST(MoveIntoYear, KeepsMonthDayHourMinute) {
    // The added 17 seconds must vanish: the result is the whole minute in the target year.
    EXPECT_EQ(Text(MoveIntoYear(At(2019, 3, 28, 2, 0) + EncodeTime(0, 0, 17), 1999)), "28.03.1999 02:00");
    EXPECT_DOUBLE_EQ(MoveIntoYear(At(2019, 3, 28, 2, 0) + EncodeTime(0, 0, 17), 1999), At(1999, 3, 28, 2, 0));
    // 29 February moved into a year with no leap day becomes 28 February; into a leap year such as
    // 2028 it stays on the 29th.
    EXPECT_DOUBLE_EQ(MoveIntoYear(At(2024, 2, 29, 12, 30), 2023), At(2023, 2, 28, 12, 30));
    EXPECT_DOUBLE_EQ(MoveIntoYear(At(2024, 2, 29, 12, 30), 2028), At(2028, 2, 29, 12, 30));
    EXPECT_EQ(YearOf(At(1999, 12, 31, 23, 59)), 1999);
    EXPECT_EQ(Text(YearEnd(2024)), "31.12.2024 23:59");
    // A leap year spans 366 days less one millisecond (0.001/86400 of a day), so YearEnd is 31.12
    // 23:59:59.999.
    EXPECT_NEAR(YearEnd(2024) - YearStart(2024), 366 - 0.001 / 86400, 1e-9);
}

// The first draft field picks which checks run: 1 checks the whole-year value, 2 the first period,
// and 3 the second period against the first. A swapped period that also equals the zone reports
// the order fault, so order is checked before the zone. A start equal to its stop counts as out of
// order.
TEST(CheckRule, SaveChecksInOrder) {
    const double zona = 1;
    auto period = [](double a, double b, double off) { return RulePeriod{a, b, off}; };
    struct Case {
        const char* what;
        RuleDraft draft;
        RuleFault fault;
    };
    const RulePeriod summer = period(At(1999, 3, 28, 2), At(1999, 10, 31, 3), 2);
    const RulePeriod april = period(At(1999, 4, 1), At(1999, 10, 31), 2);
    const Case cases[] = {
        {"whole year equal to the zone", {1, 1.0, {}, {}}, RuleFault::WholeYearIsZone},
        {"whole year of another offset", {1, 2.0, {}, {}}, RuleFault::None},
        {"one period equal to the zone", {2, 0, period(summer.start, summer.stop, 1), {}}, RuleFault::Period1IsZone},
        {"one period swapped", {2, 0, period(summer.stop, summer.start, 2), {}}, RuleFault::Period1Order},
        {"one period swapped and equal to the zone", {2, 0, period(summer.stop, summer.start, 1), {}},
         RuleFault::Period1Order},
        {"one period without start before end", {2, 0, period(summer.start, summer.start, 2), {}},
         RuleFault::Period1Order},
        {"one period", {2, 0, summer, {}}, RuleFault::None},
        {"second inside the first", {3, 0, april, period(At(1999, 6, 1), At(1999, 9, 30), 3)},
         RuleFault::Period2Inside},
        {"second after the first", {3, 0, april, period(At(1999, 11, 1), At(1999, 12, 31), 3)}, RuleFault::None},
        {"second starting inside the first", {3, 0, april, period(At(1999, 10, 1), At(1999, 12, 31), 3)},
         RuleFault::Period2Inside},
        {"second touching the first", {3, 0, april, period(At(1999, 10, 31), At(1999, 12, 31), 3)}, RuleFault::None},
        {"second enclosing the first", {3, 0, april, period(At(1999, 1, 1), At(1999, 12, 31), 3)}, RuleFault::None},
        {"second swapped", {3, 0, april, period(At(1999, 12, 31), At(1999, 11, 1), 3)}, RuleFault::Period2Order},
        {"second equal to the zone", {3, 0, april, period(At(1999, 11, 1), At(1999, 12, 31), 1)},
         RuleFault::Period2IsZone},
    };
    for (const Case& c : cases) EXPECT_EQ(CheckRule(c.draft, zona), c.fault) << c.what;
    // Pins the phrase number each fault shows to the user.
    EXPECT_EQ(FaultPhrase(RuleFault::Period1IsZone), 1297);
    EXPECT_EQ(FaultPhrase(RuleFault::Period2Order), 39);
    EXPECT_EQ(FaultPhrase(RuleFault::Period2Inside), 1298);
}

}  // namespace
