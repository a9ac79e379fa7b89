// The date codec: day counts, the stored form before 1899-12-30, Julian days.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "core/DateCodec.h"
#include "core/Phrases.h"

namespace {

TEST(DateCodec, DayCountsRoundTrip) {
    EXPECT_DOUBLE_EQ(EncodeDate(1899, 12, 30), 0);
    EXPECT_DOUBLE_EQ(EncodeDate(1900, 1, 1), 2);
    EXPECT_DOUBLE_EQ(EncodeDate(1899, 12, 29), -1);
    EXPECT_DOUBLE_EQ(EncodeDate(2000, 1, 1), 36526);
    for (int y : {2, 100, 1582, 1850, 1899, 1900, 2000, 2024, 3000}) {
        for (int m : {1, 2, 12}) {
            CivilDate c = DecodeDate(EncodeDate(y, m, 28));
            EXPECT_EQ(c.year, y);
            EXPECT_EQ(c.month, m);
            EXPECT_EQ(c.day, 28);
        }
    }
}

TEST(DateCodec, StoredFormBefore1900KeepsTimeAsFraction) {
    // 1899-12-29 06:00 is stored as -1.25: whole days minus the time.
    double stored = CombineStoredDateTime(EncodeDate(1899, 12, 29), EncodeTime(6, 0));
    EXPECT_DOUBLE_EQ(stored, -1.25);
    double d, t;
    SplitStoredDateTime(stored, d, t);
    EXPECT_DOUBLE_EQ(d, -1);
    EXPECT_DOUBLE_EQ(t, 0.25);
    SplitStoredDateTime(CombineStoredDateTime(EncodeDate(1990, 7, 1), 0.5), d, t);
    EXPECT_DOUBLE_EQ(d, EncodeDate(1990, 7, 1));
    EXPECT_DOUBLE_EQ(t, 0.5);
}

TEST(DateCodec, JulianDayOfLocalMoment) {
    // J2000.0: 2000-01-01 12:00 UT.
    EXPECT_DOUBLE_EQ(JulianDayOfLocal(EncodeDate(2000, 1, 1), 0.5, 0), 2451545.0);
    // 1 January 1850, 10:00 at +1 h is 09:00 UT.
    double jd = JulianDayOfLocal(EncodeDate(1850, 1, 1), EncodeTime(10, 0), 1);
    EXPECT_NEAR(jd, 2396758.5 + 9.0 / 24, 1e-9);
    double d, t;
    LocalFromJulianDay(jd, 1, d, t);
    EXPECT_DOUBLE_EQ(d, EncodeDate(1850, 1, 1));
    EXPECT_NEAR(t, 10.0 / 24, 1e-9);
}

TEST(DateCodec, ShortTextAndValidity) {
    const Byte language = LanguageIndex;
    LanguageIndex = 0;
    EXPECT_EQ(FormatDateTimeShort(EncodeDate(2026, 3, 5), EncodeTime(7, 4)), "05.03.2026 07:04");
    // Early years keep four digits, as the date edits show them.
    EXPECT_EQ(FormatDateTimeShort(EncodeDate(1, 12, 31), EncodeTime(19, 0)), "31.12.0001 19:00");
    EXPECT_EQ(FormatDateTimeShort(EncodeDate(2, 1, 1), 0), "01.01.0002 00:00");
    EXPECT_EQ(FormatDateTimeShort(EncodeDate(999, 7, 9), EncodeTime(23, 59)), "09.07.0999 23:59");
    EXPECT_EQ(FormatDateShort(EncodeDate(2, 3, 15)), "15.03.0002");
    EXPECT_EQ(FormatDateShort(EncodeDate(2026, 12, 17) + 0.75), "17.12.2026");
    // Slovak writes as Czech does; English names the month.
    LanguageIndex = 1;
    EXPECT_EQ(FormatDateShort(EncodeDate(2026, 12, 17)), "17.12.2026");
    LanguageIndex = 2;
    EXPECT_EQ(FormatDateTimeShort(EncodeDate(2026, 3, 5), EncodeTime(7, 4)), "05 Mar 2026 07:04");
    EXPECT_EQ(FormatDateShort(EncodeDate(2, 12, 17)), "17 Dec 0002");
    LanguageIndex = language;
    EXPECT_TRUE(IsValidDate(2024, 2, 29));
    EXPECT_FALSE(IsValidDate(2023, 2, 29));
    EXPECT_FALSE(IsValidDate(1900, 2, 29));
    EXPECT_FALSE(IsValidDate(2000, 13, 1));
}

// "dd.mm.yyyy hh:nn" (the Czech form) of a date and a minute of the day counted
// in whole numbers.
std::string Expected(long long day, long long minute) {
    const CivilDate d = DateFromJulianDayNumber(static_cast<long>(day));
    char buf[48];
    std::snprintf(buf, sizeof buf, "%02d.%02d.%04d %02lld:%02lld", d.day, d.month, d.year, minute / 60, minute % 60);
    return buf;
}

// Every whole minute of a day in universal time, in eras from the year 2 to 3000
// and in zones east and west, on half hours too: through its Julian day and the
// local date and time of that day, each is written as itself, never as the
// minute before, and the local midnight as 00:00 of its own date.
TEST(DateCodec, EveryWholeMinuteThroughAJulianDayIsWrittenAsItself) {
    const struct {
        int y, m, d;
    } days[] = {{2, 3, 1}, {1900, 1, 1}, {2000, 1, 1}, {2026, 3, 29}, {2100, 12, 31}, {3000, 6, 15}};
    const double zones[] = {1, -5, 5.5, 0};
    for (const auto& day : days) {
        const long jdn = JulianDayNumber(day.y, day.m, day.d);
        for (double zone : zones) {
            const long long zoneMinutes = static_cast<long long>(zone * 60);
            int wrong = 0;
            for (long long k = 0; k < 1440; ++k) {
                const double jd = static_cast<double>(jdn) - 0.5 + static_cast<double>(k) / 1440.0;
                double date = 0, time = 0;
                LocalFromJulianDay(jd, zone, date, time);
                // The local minute in whole numbers: minutes since 0h of the UT day's Julian day number.
                const long long local = k + zoneMinutes;
                const long long dayShift = local >= 0 ? local / 1440 : -((-local + 1439) / 1440);
                const long long minute = local - dayShift * 1440;
                const std::string want = Expected(jdn + dayShift, minute);
                const std::string got = FormatDateTimeShort(date, time);
                if (got != want && ++wrong <= 3)
                    ADD_FAILURE() << day.y << " UT" << zone << " minute " << k << ": " << got << " for " << want;
                EXPECT_EQ(FormatTimeShort(time), want.substr(want.size() - 5)) << day.y << " " << zone << " " << k;
                const SecondMoment s = ToTheSecond(date, time);
                EXPECT_EQ(s.second, 0);
                EXPECT_EQ(s.date, static_cast<double>(jdn + dayShift - 2415019)) << day.y << " " << zone << " " << k;
            }
            EXPECT_EQ(wrong, 0) << day.y << " UT" << zone;
        }
    }
}

// A moment is taken to the nearest second and then written as the minute that
// second falls in: just below a minute it is that minute, half a second short
// of it still the minute before; a time rounding to midnight moves the date.
TEST(DateCodec, TimesAreTakenToTheNearestSecondBeforeTheMinute) {
    const double day = EncodeDate(2026, 3, 5);
    struct Case {
        double time;
        const char* text;
    };
    const Case cases[] = {
        {EncodeTime(8, 43) - 1e-11, "05.03.2026 08:43"},
        {EncodeTime(8, 43) - 0.4 / 86400, "05.03.2026 08:43"},
        {EncodeTime(8, 42, 59) + 0.6 / 86400, "05.03.2026 08:43"},
        {EncodeTime(8, 42, 59) + 0.4 / 86400, "05.03.2026 08:42"},
        {EncodeTime(8, 42, 59), "05.03.2026 08:42"},
        {EncodeTime(8, 43, 0, 499), "05.03.2026 08:43"},
        {0, "05.03.2026 00:00"},
        {1 - 1e-10, "06.03.2026 00:00"},
        {EncodeTime(23, 59, 59, 400), "05.03.2026 23:59"},
        {EncodeTime(23, 59, 59, 600), "06.03.2026 00:00"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatDateTimeShort(day, c.time), c.text) << c.time;
        EXPECT_EQ(FormatTimeShort(c.time), std::string(c.text).substr(11)) << c.time;
    }
    // The end of 31 December moves into the next year; before 1900 too.
    EXPECT_EQ(FormatDateTimeShort(EncodeDate(1850, 12, 31), 1 - 1e-9), "01.01.1851 00:00");
    // A continuous local moment and a time past the day's end or before its start.
    const SecondMoment m = ToTheSecond(day + EncodeTime(17, 5) - 1e-10);
    EXPECT_EQ(m.date, day);
    EXPECT_EQ(HourMinuteText(m), "17:05");
    const SecondMoment late = ToTheSecond(day, 1.25);
    EXPECT_EQ(late.date, day + 1);
    EXPECT_EQ(HourMinuteText(late), "06:00");
    const SecondMoment early = ToTheSecond(day, -0.25);
    EXPECT_EQ(early.date, day - 1);
    EXPECT_EQ(HourMinuteText(early), "18:00");
    EXPECT_EQ(ToTheSecond(std::nan("")).hour, 0);
}

}  // namespace
