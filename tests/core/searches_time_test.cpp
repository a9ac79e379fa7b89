// Time searches around their hour and minute limits, and the Celtic tree sign.
#include <gtest/gtest.h>

#include <cmath>

#include "core/AstroCalcul.h"
#include "core/DateCodec.h"
#include "core/Settings.h"
#include "core/Vypocty.h"

namespace {

// One minute as a fraction of a day, the unit the searches step in.
constexpr double kMinute = 1.0 / 1440.0;

class SearchFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ResetChartState();
        InitKonstanty();
        ResetSettingsStore();
    }
    // The moment a whole number of minutes after a start, in days.
    static double At(double start, int minutes) { return start + minutes / 1440.0; }
};

// ---- GetObjectLongitude ---------------------------------------------------

TEST_F(SearchFixture, CodesWithoutMotionGiveZero) {
    const double jd = 2451545.0;
    // Every code here returns 0, yet slot 5's Sun is recomputed each time. The Sun's longitude is
    // reset to -7 before each call to show this.
    for (int code : {13, 14, 15, 16, 19, 20, 21, 205, 310, 0, 500}) {
        Planets[5][1].delka = -7.0;
        EXPECT_EQ(GetObjectLongitude(code, jd), 0.0) << code;
        EXPECT_NE(Planets[5][1].delka, -7.0) << code;  // the Sun was computed
    }
}

// Code 18 is a closed formula in the date, so it leaves slot 5 untouched.
TEST_F(SearchFixture, SevenYearPointComputesNoSun) {
    const double jd = 2451545.0;
    Planets[5][1].delka = -7.0;
    const double l = GetObjectLongitude(18, jd);
    EXPECT_EQ(Planets[5][1].delka, -7.0);
    // The position grows linearly from 138.75° by about 0.1408° a day, taken modulo 360. At that
    // rate it needs about 2556 days for a full circle.
    const double expected = std::fmod(138.75 + 0.14082250009082366702 * (jd - 2415020.5), 360.0);
    EXPECT_NEAR(l, expected, 1e-6);
}

// Bodies are computed into slot 5 and the returned value is the one stored there. Planets hold the
// bodies, Points hold code 11.
TEST_F(SearchFixture, BodiesAreComputedInSlotFive) {
    const double jd = 2460000.5;
    for (int code : {1, 2, 3, 5, 10}) {
        const double l = GetObjectLongitude(code, jd);
        EXPECT_GE(l, 0.0) << code;
        EXPECT_LE(l, 360.0) << code;
        EXPECT_EQ(l, Planets[5][code].delka) << code;
    }
    const double node = GetObjectLongitude(11, jd);
    EXPECT_EQ(node, Points[5][11].delka);
}

// ---- FindLongitudeTime ----------------------------------------------------

// The seven-year point moves uniformly, so every crossing time is known.
TEST_F(SearchFixture, HourAndMinuteLimits) {
    // The scan starts at jd - 1 and accepts a crossing only in minutes 1 to 1740, that is 29
    // hours, ending at jd + 5 h. A target equal to the start value is reported at the end of
    // minute 1, because the result is the end of the minute containing the crossing.
    const double jd = 2460100.5;
    const double start = jd - 1.0;
    struct Case { int targetMinute; int resultMinute; } cases[] = {
        {0, 1},           // the start value itself: the end of the first minute
        {1, 1},
        {59, 59},
        {180, 180},       // exactly at the end of hour 3: minute 60 of hour 3
        {181, 181},
        {1710, 1710},     // inside hour 29
        {1740, 1740},     // the end of hour 29, the last hour that counts
        {1741, -1},       // hour 30
        {1770, -1},
        {1860, -1},       // hour 31
        {3000, -1},       // beyond the scan
    };
    for (const auto& c : cases) {
        // The target is the point's own value at that minute, so the expected answer is exact to
        // the minute.
        const double target = GetObjectLongitude(18, At(start, c.targetMinute));
        const double e = FindLongitudeTime(18, jd, target);
        if (c.resultMinute < 0)
            EXPECT_EQ(e, -1.0) << c.targetMinute;
        else
            EXPECT_NEAR(e, At(start, c.resultMinute), 1e-9) << c.targetMinute;
    }
}

TEST_F(SearchFixture, TargetBehindIsNotFound) {
    const double jd = 2460100.5;
    const double before = GetObjectLongitude(18, jd - 1.5);
    EXPECT_EQ(FindLongitudeTime(18, jd, before), -1.0);
    // The point covers only about 0.1408 × 29 / 24 ≈ 0.17° during the scan. A target half a circle
    // ahead, or one already passed before the start, is never crossed.
    const double far = std::fmod(GetObjectLongitude(18, jd) + 180.0, 360.0);
    EXPECT_EQ(FindLongitudeTime(18, jd, far), -1.0);
}

TEST_F(SearchFixture, CrossingZeroAries) {
    // The seven-year point passes 0 at t0.
    const double rate = 0.14082250009082366702;
    // t0 is the moment the linear formula reaches 18 × 360°, where the longitude wraps to 0.
    const double t0 = 2415020.5 + (18 * 360.0 - 138.75) / rate;
    // The day is t0 rounded down to the hour. The asserts check that t0 then falls between the
    // scan's start and its end at jd + 5 h.
    const double jd = std::floor(t0 * 24.0) / 24.0;
    ASSERT_GT(t0, jd - 1.0);
    ASSERT_LT(t0, jd + 5.0 / 24.0);
    EXPECT_GT(GetObjectLongitude(18, t0 - 0.01), 359.0);
    EXPECT_LT(GetObjectLongitude(18, t0 + 0.01), 1.0);
    // 360 is treated like 0. Both targets are found within the minute that begins at t0, though
    // the value jumps from about 359.9 to 0.
    for (double target : {0.0, 360.0}) {
        const double e = FindLongitudeTime(18, jd, target);
        ASSERT_NE(e, -1.0) << target;
        EXPECT_GE(e, t0 - 1e-9);
        EXPECT_LT(e, t0 + kMinute + 1e-9);
    }
}

TEST_F(SearchFixture, SiderealSearchUsesTheShiftedLongitude) {
    const double jd = 2460100.5;
    const double t = At(jd - 1.0, 300);
    const double tropical = GetObjectLongitude(18, t);
    // With Sider on, targets are compared with the shifted longitude. The tropical value is then
    // missed, because the shift exceeds the 0.17° the point covers in the scan.
    const double sidereal = TropicalToSidereal(tropical, t);
    WriteBoolSetting("Sider", true);
    EXPECT_NEAR(FindLongitudeTime(18, jd, sidereal), t, 1e-9);
    EXPECT_EQ(FindLongitudeTime(18, jd, tropical), -1.0);
    WriteBoolSetting("Sider", false);
    EXPECT_NEAR(FindLongitudeTime(18, jd, tropical), t, 1e-9);
}

TEST_F(SearchFixture, MoonAndMarsToTheMinute) {
    const double jd = 2459914.5;  // 2022-12-01: Mars retrograde
    const double start = jd - 1.0;
    // Codes 2 and 5 are found to the minute. The check below shows that code 5 is moving backwards
    // over these days, so the search does not assume increasing longitude.
    for (int code : {2, 5}) {
        const double target = GetObjectLongitude(code, At(start, 630));
        EXPECT_NEAR(FindLongitudeTime(code, jd, target), At(start, 630), 1e-9) << code;
    }
    // Mars really moves backwards here.
    EXPECT_LT(GetObjectLongitude(5, jd + 1.0), GetObjectLongitude(5, jd));
}

TEST_F(SearchFixture, UncomputableObjectEndsWithoutResult) {
    // No asteroid elements are loaded; a code without motion never moves either.
    EXPECT_EQ(FindLongitudeTime(101, 2460100.5, 10.0), -1.0);
    EXPECT_EQ(FindLongitudeTime(13, 2460100.5, 10.0), -1.0);
    // A NaN target never compares as crossed, so the scan ends without a result.
    EXPECT_EQ(FindLongitudeTime(18, 2460100.5, std::nan("")), -1.0);
}

// ---- Moon phases ----------------------------------------------------------

TEST_F(SearchFixture, MoonPhaseWithAberrationInSlotFive) {
    const double jd = 2460321.3;
    const double start = jd - 1.0;
    // Computing the Sun and Moon into slot 5 at minute 400 gives the phase value that the search
    // itself computes, so the expected answer is exact.
    CalcSun(5, At(start, 400));
    CalcMoon(5, At(start, 400));
    const double target = Planets[5][2].FazeStupne;
    EXPECT_NEAR(FindMoonPhaseTime(jd, target), At(start, 400), 1e-9);
}

TEST_F(SearchFixture, NewMoonOfJanuary2024) {
    // New moon 2024-01-11 11:57 UT.
    const double newMoon = 2460321.0 - 3.0 / 1440.0;
    const double e = FindMoonPhaseTime(2460321.3, 0.0);
    ASSERT_NE(e, -1.0);
    EXPECT_NEAR(e, newMoon, 15.0 * kMinute);
    // The geometric search differs from the aberration one by at most a minute and a half here.
    const double g = FindMoonPhaseTimeGeometric(2460321.3, 0.0);
    ASSERT_NE(g, -1.0);
    EXPECT_NEAR(g, e, 1.5 * kMinute);
    // A full moon is not in reach on that day.
    EXPECT_EQ(FindMoonPhaseTime(2460321.3, 180.0), -1.0);
}

TEST_F(SearchFixture, GeometricPhaseLeavesSlotFive) {
    // Slot 5 is filled with marker values. The geometric search must compute in slot 6 and leave
    // these as they are.
    Planets[5][2].delka = 77.0;
    Planets[5][1].delka = 66.0;
    const double g = FindMoonPhaseTimeGeometric(2460321.3, 0.0);
    ASSERT_NE(g, -1.0);
    EXPECT_EQ(Planets[5][2].delka, 77.0);
    EXPECT_EQ(Planets[5][1].delka, 66.0);
    // Slot 6 holds the minute found.
    const double f = Planets[6][2].FazeStupne;
    EXPECT_TRUE(f < 1.0 || f > 359.0) << f;
}

// ---- Celtic tree sign -----------------------------------------------------

TEST(CelticTreeSign, NamedDays) {
    // Signs 1, 2, 12 and 13 cover single days, at the equinoxes and solstices. Sign 19 holds both
    // 28 and 29 February, and sign 7 recurs on 4 February and 13 August, since the calendar
    // repeats signs in two ranges.
    struct Case { int y, m, d, sign; } cases[] = {
        {2024, 2, 29, 19}, {2023, 2, 28, 19}, {2024, 3, 1, 20}, {2023, 3, 1, 20},
        {2024, 3, 21, 1},  {2024, 3, 22, 3},  {2024, 1, 1, 14}, {2024, 12, 31, 14},
        {2024, 9, 23, 2},  {2024, 6, 24, 12}, {2024, 12, 22, 13}, {2024, 2, 3, 17},
        {2024, 2, 4, 7},   {2024, 8, 13, 7},  {2024, 8, 14, 18}, {2024, 11, 11, 6},
        {2024, 7, 25, 16}, {2024, 3, 20, 21}, {2024, 9, 22, 21}, {1, 1, 1, 14},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CelticTreeSign(c.y, c.m, c.d), c.sign) << c.y << "-" << c.m << "-" << c.d;
}

TEST(CelticTreeSign, EveryDayOfTheYearHasOneSign) {
    // Days per sign in a common year; sign 19 gains 29 February.
    const int expected[22] = {0, 1, 1, 20, 20, 20, 29, 28, 20, 20, 20, 20,
                              1, 1, 20, 20, 24, 20, 20, 20, 20, 20};
    for (int year : {2023, 2024}) {
        int counts[22] = {};
        const double first = EncodeDate(year, 1, 1);
        const double last = EncodeDate(year, 12, 31);
        for (double d = first; d <= last; d += 1.0) {
            // The double overload takes an encoded date. Adding 0.75 shows that the fraction of a
            // day is ignored.
            const int sign = CelticTreeSign(d + 0.75);  // the time of day plays no part
            ASSERT_GE(sign, 1) << d;
            ASSERT_LE(sign, 21) << d;
            ++counts[sign];
        }
        for (int s = 1; s <= 21; ++s)
            EXPECT_EQ(counts[s], expected[s] + (year == 2024 && s == 19 ? 1 : 0)) << year << " " << s;
    }
}

TEST(CelticTreeSign, NoDateGivesZero) {
    // Dates that do not exist, NaN and out-of-range values give 0, outside the valid range of 1 to
    // 21.
    EXPECT_EQ(CelticTreeSign(2023, 2, 29), 0);
    EXPECT_EQ(CelticTreeSign(2024, 13, 1), 0);
    EXPECT_EQ(CelticTreeSign(2024, 4, 31), 0);
    EXPECT_EQ(CelticTreeSign(std::nan("")), 0);
    EXPECT_EQ(CelticTreeSign(1e300), 0);
    // The sign depends only on month and day, so 1850-12-31 gives 14 just as 2024-12-31 does.
    EXPECT_EQ(CelticTreeSign(EncodeDate(1850, 12, 31)), 14);  // before 1899-12-30
}

}  // namespace
