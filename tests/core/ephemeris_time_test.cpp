// Time, angle and precession primitives.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/DateCodec.h"
#include "core/vypocty/time.h"

namespace {

constexpr double kTol = 1e-9;

TEST(EphemerisTime, MeanObliquityAtJ2000) {
    // JD 2451545.0 is the J2000.0 epoch; 0.4090928042 rad and 23.4392911 degrees are the same
    // obliquity, checked once raw and once through kRadToDeg.
    EXPECT_NEAR(MeanObliquity(2451545.0), 0.4090928042, 1e-10);
    EXPECT_NEAR(MeanObliquity(2451545.0) * kRadToDeg, 23.4392911, 1e-7);
    // It decreases slowly (about 47" per century).
    EXPECT_LT(MeanObliquity(2451545.0 + 36525), MeanObliquity(2451545.0));
}

TEST(EphemerisTime, PrecessionSinceJ2000) {
    // The zero lies at JD 2451544.5, the midnight before the J2000 noon, so J2000 itself is
    // already half a day in: at about 50.3 arcseconds a year that is 3.34e-7 rad. Dates before
    // 2000 give negative values.
    struct Case { double jd, rad, tol; } cases[] = {
        {2451544.5, 0.0, 1e-15},
        {2451545.0, 3.339966e-7, 1e-12},
        {2451910.5, 2.444866e-4, 1e-9},   // 2001-01-01 0h: 366 days of 2000
        {2488069.5, 0.0244092, 1e-7},     // 2100-01-01 0h
        {2415020.5, -0.0243870, 1e-7},    // 1900-01-01 0h
    };
    for (const auto& c : cases) EXPECT_NEAR(PrecessionSinceJ2000(c.jd), c.rad, c.tol) << c.jd;
    // A century of precession, 0.0244092 rad, is 1.39855 degrees.
    EXPECT_NEAR(PrecessionSinceJ2000(2488069.5) * kRadToDeg, 1.39855, 1e-5);
}

TEST(EphemerisTime, LocalSiderealTime) {
    // At longitude 0 the result is the mean sidereal time at Greenwich, 280.460618375 degrees at
    // J2000; an east longitude of 1 adds 1 degree and a west one of 15.5 takes off 15.5, with no
    // conversion to hours.
    EXPECT_NEAR(LocalSiderealTime(2451545.0, 0), 280.460618375, 1e-9);
    EXPECT_NEAR(LocalSiderealTime(2451545.0, 1), 281.460618375, 1e-9);
    EXPECT_NEAR(LocalSiderealTime(2451545.0, -15.5), 264.960618375, 1e-9);
    // Two moments within one second of time: only T moves (about 1e-5 degrees at most).
    const double a = LocalSiderealTime(2451545.0 + 0.1 / 86400, 14.4);
    // In the 0.7 seconds between a and b sidereal time moves about 0.0029 degrees, far more than
    // the 2e-5 allowed, so this holds only if the time of day enters in whole seconds.
    const double b = LocalSiderealTime(2451545.0 + 0.8 / 86400, 14.4);
    EXPECT_NEAR(a, b, 2e-5);
    // One second later is about 15 arcseconds further.
    const double c = LocalSiderealTime(2451545.0 + 1.1 / 86400, 14.4);
    EXPECT_NEAR(c - a, 15.041 / 3600, 1e-4);
    // Julian days from far in the past to centuries ahead, with a longitude near 180 that pushes
    // the raw sum past 360, must still come back inside [0, 360].
    for (double jd : {1721424.5, 2000000.3, 2451545.0, 2816787.9}) {
        const double v = LocalSiderealTime(jd, 179.9);
        EXPECT_GE(v, 0);
        EXPECT_LE(v, 360);
    }
}

TEST(EphemerisTime, SiderealTimeBefore1900UsesTheTimeOfDayOfTheJulianDay) {
    // 1850-06-01 18:00 UT: the sidereal time must follow the hours of the Julian
    // day, not a decoding of a negative day count (which would read 06:00).
    const double jd18 = JulianDayOfDate(EncodeDate(1850, 6, 1)) + 0.75;
    const double jd06 = JulianDayOfDate(EncodeDate(1850, 6, 1)) + 0.25;
    // The expected value is the sidereal time at 0h in seconds of time, a cubic in Julian
    // centuries. The 18 hours are added, the sum is wrapped into one day and divided by 240, the
    // seconds of time in a degree.
    const double t = JulianCenturies(jd18);
    double s = 24110.54841 + 8640184.812866 * t + 0.093104 * t * t - 6.2e-6 * t * t * t;
    s += 18 * 3600;
    s = std::fmod(s, 86400.0);
    if (s < 0) s += 86400;
    EXPECT_NEAR(LocalSiderealTime(jd18, 0), s / 240.0, 1e-9);
    // Twelve hours apart: 180 degrees plus the sidereal gain of half a day.
    double diff = LocalSiderealTime(jd18, 0) - LocalSiderealTime(jd06, 0);
    // A negative difference means the wrap at 360 fell between the two values; 0.9856473 degrees
    // is the daily gain of sidereal over solar time.
    if (diff < 0) diff += 360;
    EXPECT_NEAR(diff, 180.0 + 0.9856473 / 2, 1e-4);
}

TEST(EphemerisTime, NormalizeAngle) {
    // The range is closed at both ends: 360 and 720 come back as 360, while 0 and -360 come back
    // as 0. For -1e6, adding 2778 turns of 360 (1000080) gives 80.
    struct Case { double x, lo, hi, period, want; } cases[] = {
        {360, 0, 360, 360, 360},
        {-0.5, 0, 360, 360, 359.5},
        {725, 0, 360, 360, 5},
        {720, 0, 360, 360, 360},
        {0, 0, 360, 360, 0},
        {-360, 0, 360, 360, 0},
        {-1e6, 0, 360, 360, 80},
        {7.0, 0, kTwoPi, kTwoPi, 7.0 - kTwoPi},
        {-1.0, 0, kPi, kPi, kPi - 1.0},
        {90000, 0, 86400, 86400, 3600},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(NormalizeAngle(c.x, c.lo, c.hi, c.period), c.want, kTol) << c.x;
    // Huge and non-finite values never hang.
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_TRUE(std::isnan(NormalizeAngle(inf, 0, 360, 360)));
    EXPECT_TRUE(std::isnan(NormalizeAngle(-inf, 0, 360, 360)));
    EXPECT_TRUE(std::isnan(NormalizeAngle(std::nan(""), 0, 360, 360)));
    // A zero period gives NaN as well.
    EXPECT_TRUE(std::isnan(NormalizeAngle(5, 0, 360, 0)));
    const double big = NormalizeAngle(1e300, 0, 360, 360);
    EXPECT_GE(big, 0);
    EXPECT_LE(big, 360);
}

TEST(EphemerisTime, IsAngleBetween) {
    // Both ends count as inside ({20,30,30} and {20,30,20}), and {30,20,25} is inside with the
    // ends given in reverse order. These cases also fix the answers for negative inputs and for
    // ends above 360.
    struct Case { double a, b, c; bool want; } cases[] = {
        {350, 10, 0, true},  {10, 350, 180, false}, {0, 180, 90, false},
        {0, 180, 270, true}, {20, 30, 30, true},    {20, 30, 20, true},
        {-1, 10, 5, false},  {10, -1, 5, false},    {10, 20, -1, false},
        {30, 20, 25, true},  {370, 380, 15, true},  {359, 1, 0, true},
        {359, 1, 2, false},  {0, 0, 0, true},       {-10, 10, 355, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsAngleBetween(c.a, c.b, c.c), c.want) << c.a << " " << c.b << " " << c.c;
    EXPECT_FALSE(IsAngleBetween(std::nan(""), 10, 5));
}

TEST(EphemerisTime, DmsToRad) {
    EXPECT_NEAR(DmsToRad(180, 0, 0), kPi, 1e-15);
    EXPECT_NEAR(DmsToRad(0, 60, 0), kPi / 180, 1e-15);
    EXPECT_NEAR(DmsToRad(0, 0, 3600), kPi / 180, 1e-15);
    // 218 degrees 18 minutes 59.956 seconds is 218 + 18/60 + 59.956/3600 = 218.316654444 degrees.
    EXPECT_NEAR(DmsToRad(218, 18, 59.956), 218.316654444 * kPi / 180, 1e-11);
}

TEST(EphemerisTime, JulianToGregorian) {
    // The calendars are 10 days apart up to the Julian 1700-02-28 and 11 days apart from
    // 1700-03-01, because the Julian 1700 has a 29 February and the Gregorian one has none. In
    // 1950 and 2000 they are 13 days apart.
    struct Case { int y, m, d, gy, gm, gd; } cases[] = {
        {1582, 10, 4, 1582, 10, 14}, {1950, 1, 1, 1950, 1, 14}, {1700, 2, 28, 1700, 3, 10},
        {1700, 3, 1, 1700, 3, 12},   {1701, 1, 1, 1701, 1, 12}, {2000, 6, 1, 2000, 6, 14},
    };
    for (const auto& c : cases) {
        const CivilDate g = DecodeDate(JulianToGregorian(EncodeDate(c.y, c.m, c.d)));
        EXPECT_EQ(g.year, c.gy) << c.y << "-" << c.m << "-" << c.d;
        EXPECT_EQ(g.month, c.gm) << c.y << "-" << c.m << "-" << c.d;
        EXPECT_EQ(g.day, c.gd) << c.y << "-" << c.m << "-" << c.d;
    }
    // The time of day stays, in the stored form before 1900 as after it.
    const double after = EncodeDate(1950, 1, 1) + 0.75;
    EXPECT_DOUBLE_EQ(JulianToGregorian(after), EncodeDate(1950, 1, 14) + 0.75);
    // Before 1900 the day count is negative, so the time of day is joined and split with the
    // stored-form helpers rather than by plain addition.
    const double before = CombineStoredDateTime(EncodeDate(1700, 3, 1), 0.25);
    double d = 0, t = 0;
    SplitStoredDateTime(JulianToGregorian(before), d, t);
    EXPECT_DOUBLE_EQ(d, EncodeDate(1700, 3, 12));
    EXPECT_DOUBLE_EQ(t, 0.25);
}

}  // namespace
