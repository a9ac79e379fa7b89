// The tattva periods of a day as pure functions.
#include <gtest/gtest.h>

#include "core/DateCodec.h"
#include "texts/tattva/rules.h"

namespace {

using namespace tattvas;

// Times here are fractions of a day, as EncodeTime gives them, so a difference times 24 is in
// hours.
double Hours(double start) { return start * 24; }
double At(int h, int m) { return EncodeTime(h, m); }

TEST(Tattvas, SixtyPeriodsOfTwentyFourMinutesFromSunrise) {
    // Sunrise is at 6 and the periods are 24 minutes each, so period n starts 24 × (n − 1) minutes
    // after 06:00. Period 60 starts 1416 minutes later, at 05:36 the next morning, which is shown
    // as a time of day.
    const TattvaDay d = CalcTattvaPeriods(6, 18, 12, 0, At(12, 0));
    ASSERT_TRUE(d.sunrise);
    EXPECT_EQ(StartText(d.start[1]), "06:00");
    EXPECT_EQ(StartText(d.start[2]), "06:24");
    EXPECT_EQ(StartText(d.start[60]), "05:36");
    for (int i = 1; i <= kPeriods; ++i) EXPECT_TRUE(d.start[i] >= 0 && d.start[i] <= 1) << i;
    // 12:00 is six hours after sunrise: period 16 starts there.
    EXPECT_EQ(d.current, 16);
}

TEST(Tattvas, ThirtyPartsOfTheDayAndThirtyOfTheNight) {
    // A day of 16 hours: 32-minute parts from 05:00, 16-minute parts from 21:00.
    const TattvaDay d = CalcTattvaPeriods(5, 21, 16, 1, At(12, 0));
    ASSERT_TRUE(d.sunrise);
    // Under system 1, the 16-hour day is cut into 30 parts of 32 minutes, and the 8-hour night
    // into 30 parts of 16 minutes.
    EXPECT_NEAR(Hours(d.start[2] - d.start[1]) * 60, 32, 1e-9);
    EXPECT_NEAR(Hours(d.start[30] - d.start[29]) * 60, 32, 1e-9);
    EXPECT_EQ(StartText(d.start[31]), "21:00");
    EXPECT_NEAR(Hours(d.start[32] - d.start[31]) * 60, 16, 1e-9);
    // Period 60 starts 29 × 16 = 464 minutes after 21:00, which is 04:44.
    EXPECT_EQ(StartText(d.start[60]), "04:44");
}

TEST(Tattvas, ThePeriodOfTheBirth) {
    struct Case {
        const char* what;
        int system;
        double birth;
        int period;
    };
    // Worked case: 00:10 is 1090 minutes after the 06:00 sunrise, and 1090 / 24 ≈ 45.4, which
    // falls inside period 46. 05:50 comes after period 60's start at 05:36, so it still counts as
    // period 60.
    for (const Case& c : {Case{"at sunrise", 0, At(6, 0), 1}, Case{"a minute later", 0, At(6, 1), 1},
                          Case{"just after the start of period 2", 0, At(6, 25), 2},
                          Case{"between period 60 and the next sunrise", 0, At(5, 50), 60},
                          Case{"just after the start of period 60", 0, At(5, 37), 60},
                          Case{"just after midnight", 0, At(0, 10), 46},
                          Case{"at sunset, system 1", 1, At(18, 0), 31},
                          Case{"before sunrise, system 1", 1, At(5, 59), 60}}) {
        const TattvaDay d = CalcTattvaPeriods(6, 18, 12, c.system, c.birth);
        EXPECT_EQ(d.current, c.period) << c.what;
    }
    // The periods fill a grid of 5 rows by 12 columns, column by column. Period 7 is in column 2,
    // row 2, and period 60 is in column 12, row 5. Period 0 has no cell and gets column 0.
    EXPECT_EQ(CellOfPeriod(60).col, 12);
    EXPECT_EQ(CellOfPeriod(60).row, 5);
    EXPECT_EQ(CellOfPeriod(1).col, 1);
    EXPECT_EQ(CellOfPeriod(1).row, 1);
    EXPECT_EQ(CellOfPeriod(7).col, 2);
    EXPECT_EQ(CellOfPeriod(7).row, 2);
    EXPECT_EQ(CellOfPeriod(0).col, 0);
}

TEST(Tattvas, NoPeriodsWithoutSunrise) {
    // Negative sunrise and sunset values give a day with no sunrise, and the current period then
    // stays 0.
    EXPECT_FALSE(CalcTattvaPeriods(-1, -1, 24, 0, 0.5).sunrise);
    EXPECT_FALSE(CalcTattvaPeriods(-2, -2, 0, 1, 0.5).sunrise);
    EXPECT_EQ(CalcTattvaPeriods(-2, -2, 0, 1, 0.5).current, 0);
}

TEST(Tattvas, NamesRotateWithTheFirstTattva) {
    int rows[6];
    // With first tattva 4, rows 1 to 5 read 4, 5, 1, 2, 3, wrapping after 5.
    for (int r = 1; r <= 5; ++r) rows[r] = TattvaOfRow(r, 4);
    EXPECT_EQ(rows[1], 4);
    EXPECT_EQ(rows[2], 5);
    EXPECT_EQ(rows[3], 1);
    EXPECT_EQ(rows[5], 3);
    EXPECT_EQ(TattvaOfRow(1, 9), 1);  // an unreadable first tattva starts with 1
}

TEST(Tattvas, MidnightShowsAsZeroHours) {
    // A start of exactly one whole day wraps to 00:00 rather than 24:00.
    EXPECT_EQ(StartText(1.0), "00:00");
    EXPECT_EQ(StartText(0.0), "00:00");
    EXPECT_EQ(StartText(0.5), "12:00");
}

}  // namespace
