// The date codec: day counts, the stored form before 1899-12-30, Julian days.
#include <gtest/gtest.h>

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

}  // namespace
