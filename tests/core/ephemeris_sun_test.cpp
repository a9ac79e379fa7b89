// The Sun, aberration, sunrise and the Sun's altitude.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>

#include "core/DateCodec.h"
#include "core/vypocty/sun.h"

namespace {

class EphemerisSun : public ::testing::Test {
protected:
    void SetUp() override { ResetChartState(); }
};

TEST_F(EphemerisSun, ExamplePositions) {
    CalcSun(0, 2448908.5);  // 1992-10-13 0h UT
    EXPECT_NEAR(Planets[0][1].delka, 199.9076, 5e-5);
    EXPECT_NEAR(Planets[0][1].Vzdalenost_Geo, 0.99764, 5e-6);

    CalcSun(2, 2451545.0);
    const PL& s = Planets[2][1];
    EXPECT_NEAR(s.delka, 280.3797, 5e-5);
    EXPECT_NEAR(s.excentricita, 0.0167117, 5e-8);
    EXPECT_NEAR(s.delka_perihelia, 102.917, 5e-4);
    EXPECT_DOUBLE_EQ(s.sklon_drahy, 0);
    EXPECT_FALSE(s.retr);
    EXPECT_DOUBLE_EQ(s.sirka, 0);
    EXPECT_DOUBLE_EQ(s.sirka_helio, 0);
    EXPECT_DOUBLE_EQ(s.Vzdalenost_helio, 0);
    // Heliocentric longitude of the Earth: the Sun's, in radians, plus pi.
    EXPECT_NEAR(s.delka_helio, s.delka * kDegToRad + kPi, 1e-12);
    EXPECT_GE(s.delka_helio, kPi);
    EXPECT_LE(s.delka_helio, 3 * kPi);
    EXPECT_DOUBLE_EQ(SunLongitude, s.delka);
    // Known: the Sun's apparent longitude at 2000-01-01 12h is about 280.46 before
    // aberration's 20" and the lack of nutation: within 0.1 degrees.
    EXPECT_NEAR(s.delka, 280.46, 0.1);
    // Declination near -23.0 on 1 January.
    EXPECT_NEAR(s.deklinace, -23.03, 0.05);
    // Speed near the perihelion: about 1.019 degrees a day.
    EXPECT_NEAR(s.rychlost * MeanDailyMotion[1], 1.019, 0.003);
}

TEST_F(EphemerisSun, VectorComesFromTheMinuteAfter) {
    CalcSun(3, 2451545.0);
    const EclipticVector v = SunVector;
    const double r = Planets[3][1].Vzdalenost_Geo;
    EXPECT_NEAR(std::hypot(v.x, v.y), r, 1e-12);
    EXPECT_DOUBLE_EQ(v.z, 0);
    // J2000 longitude of the vector one minute later: the longitude of date
    // less the precession, plus one minute of motion.
    const double l2000 = std::atan2(v.y, v.x) * kRadToDeg + 360;
    const double expect = Planets[3][1].delka -
                          PrecessionSinceJ2000(2451545.0 + 1.0 / 1440) * kRadToDeg +
                          1.019 / 1440;
    EXPECT_NEAR(l2000, expect, 2e-5);
}

TEST_F(EphemerisSun, SpeedAcrossZeroAries) {
    // Around the March equinox of 2000 (March 20 07:35 UT) the longitude passes 360.
    for (double jd = 2451623.7; jd < 2451623.9; jd += 1.0 / 1440) {
        CalcSun(6, jd);
        ASSERT_GT(Planets[6][1].rychlost, 0.95) << jd;
        ASSERT_LT(Planets[6][1].rychlost, 1.05) << jd;
    }
}

TEST_F(EphemerisSun, Aberration) {
    struct Case { int body; double lon, dist, want; } cases[] = {
        {1, 100.0, 1.0, 100.0 - 36.49 / 3600},
        {5, 100.0, 2.0, 100.0 - 20.49 / 7200},
        {2, 10.0, 384400.0, 10.0 - 20.49 / 3600 / 384400},
        {3, 370.0, 0.0, 10.0},   // distance 0: only normalised
        {1, 0.001, 1.0, 360.001 - 36.49 / 3600},
    };
    for (const auto& c : cases) {
        Planets[4][c.body].delka = c.lon;
        Planets[4][c.body].Vzdalenost_Geo = c.dist;
        Planets[4][c.body].sirka = 1.5;
        ApplyAberration(4, c.body);
        EXPECT_NEAR(Planets[4][c.body].delka, c.want, 1e-9) << c.body;
        EXPECT_DOUBLE_EQ(Planets[4][c.body].sirka, 1.5);
    }
    // Out of range does nothing and never writes past the tables.
    ApplyAberration(7, 1);
    ApplyAberration(-1, 1);
    ApplyAberration(0, 11);
    ApplyAberration(0, 0);
}

TEST_F(EphemerisSun, SunRiseSetPolarDayAndNight) {
    SunRiseSet.Kulminace = 12.345;
    CalcSunRiseSet(EncodeDate(2024, 6, 24), 20.0, 70.0, 2.0, 0.0);
    EXPECT_DOUBLE_EQ(SunRiseSet.Vychod, -1);
    EXPECT_DOUBLE_EQ(SunRiseSet.Zapad, -1);
    EXPECT_DOUBLE_EQ(SunRiseSet.DelkaDne, 24);
    EXPECT_DOUBLE_EQ(SunRiseSet.Kulminace, 12.345);
    CalcSunRiseSet(EncodeDate(2024, 12, 24), 20.0, 70.0, 1.0, 0.0);
    EXPECT_DOUBLE_EQ(SunRiseSet.Vychod, -2);
    EXPECT_DOUBLE_EQ(SunRiseSet.Zapad, -2);
    EXPECT_DOUBLE_EQ(SunRiseSet.DelkaDne, 0);
    EXPECT_DOUBLE_EQ(SunRiseSet.Kulminace, 12.345);
}

TEST_F(EphemerisSun, SunRiseSetPrague) {
    // Prague, 2024-06-21, CEST: rise about 4:52, set about 21:15, noon about 13:03.
    CalcSunRiseSet(EncodeDate(2024, 6, 21), 14.42, 50.08, 2.0, -0.5);
    EXPECT_NEAR(SunRiseSet.Vychod, 4 + 52 / 60.0, 0.1);
    EXPECT_NEAR(SunRiseSet.Zapad, 21 + 15 / 60.0, 0.1);
    EXPECT_NEAR(SunRiseSet.Kulminace, 13 + 3 / 60.0, 0.05);
    EXPECT_NEAR(SunRiseSet.DelkaDne, SunRiseSet.Zapad - SunRiseSet.Vychod, 1e-12);
    // The routine works in slot 6.
    EXPECT_NE(Planets[6][1].delka, 0);
}

TEST_F(EphemerisSun, SunRiseSetFollowsTheEquationOfTime) {
    // On the zone's own meridian the Sun culminates at 12:00 minus the equation of
    // time (sundial minus clock). Its values, from the almanac: early November the
    // sundial is about 16 minutes ahead of the clock, mid-February 14 behind, mid-May
    // nearly 4 ahead, late July 6.5 behind.
    struct Case {
        int year, month, day;
        double minutes;  // equation of time
    };
    const Case cases[] = {{2024, 11, 3, 16.4}, {2023, 11, 3, 16.4}, {2024, 2, 11, -14.2},
                          {2024, 5, 14, 3.7},  {2024, 7, 26, -6.5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.year) + "-" + std::to_string(c.month) + "-" + std::to_string(c.day));
        for (const auto& [longitude, zone] : {std::pair{15.0, 1.0}, std::pair{0.0, 0.0}, std::pair{-75.0, -5.0}}) {
            CalcSunRiseSet(EncodeDate(c.year, c.month, c.day), longitude, 50.0, zone, -0.833);
            EXPECT_NEAR(SunRiseSet.Kulminace, 12.0 - c.minutes / 60.0, 1.0 / 60.0) << longitude;
            // Rise and set lie symmetric about the culmination.
            EXPECT_NEAR(SunRiseSet.Kulminace - SunRiseSet.Vychod, SunRiseSet.Zapad - SunRiseSet.Kulminace, 1e-9);
        }
    }
}

TEST_F(EphemerisSun, TransitWithoutRiseOrSetIsTheDaysOwn) {
    // On days with a rise the transit is the culmination of CalcSunRiseSet (as a time of day).
    struct Case {
        int year, month, day;
        double longitude, latitude, zone;
    };
    const Case cases[] = {{2024, 6, 21, 14.42, 50.08, 2.0}, {2024, 12, 21, -58.38, -34.6, -3.0},
                          {2024, 3, 20, 174.8, -41.3, 13.0}, {2024, 9, 22, -150.0, 61.2, -9.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.longitude);
        const double date = EncodeDate(c.year, c.month, c.day);
        CalcSunRiseSet(date, c.longitude, c.latitude, c.zone, -0.5);
        ASSERT_GE(SunRiseSet.Vychod, 0);
        const double transit = CalcSunTransit(date, c.longitude, c.zone);
        EXPECT_GE(transit, 0);
        EXPECT_LT(transit, 24);
        EXPECT_NEAR(transit, std::fmod(SunRiseSet.Kulminace, 24.0), 1e-9);
    }
    // A polar day and a polar night get a transit near noon; nothing else changes.
    SunRiseSet.Kulminace = 3.25;
    Planets[kScratchSlot][1].delka = 123.0;
    for (int month : {6, 12}) {
        const double date = EncodeDate(2024, month, 21);
        CalcSunRiseSet(date, 15.0, 80.0, 1.0, -0.5);
        ASSERT_LT(SunRiseSet.Vychod, 0);
        Planets[kScratchSlot][1].delka = 123.0;
        EXPECT_NEAR(CalcSunTransit(date, 15.0, 1.0), 12.0, 0.25) << month;
        EXPECT_EQ(SunRiseSet.Kulminace, 3.25);
        EXPECT_EQ(Planets[kScratchSlot][1].delka, 123.0);
    }
}

TEST_F(EphemerisSun, Refraction) {
    EXPECT_EQ(SunAltitudeRefraction(-0.8333333333333334), -0.8333333333333334);
    EXPECT_NEAR(SunAltitudeRefraction(-0.83333333), -0.8333333 + (1 + 0.8333333 / 90) * 34 / 60, 1e-6);
    EXPECT_NEAR(SunAltitudeRefraction(-0.83333333), -0.2614, 1e-4);
    EXPECT_NEAR(SunAltitudeRefraction(0.0), 0.5667, 1e-4);
    EXPECT_NEAR(SunAltitudeRefraction(90.0), 90.0, 1e-12);
    EXPECT_EQ(SunAltitudeRefraction(-10.0), -10.0);
}

TEST_F(EphemerisSun, AltitudeAtNoonAndMidnight) {
    // Greenwich, June solstice 2024 (June 20): noon altitude about 90 - 51.48 + 23.44.
    const double day = EncodeDate(2024, 6, 20);
    const double noon = SunAltitudeAtJulianDay(JulianDayOfLocal(day, 12.03 / 24, 0.0), 51.48, 0.0);
    EXPECT_NEAR(noon, 90 - 51.48 + 23.44 + 0.18, 0.1);  // refraction 0.18
    const double night = SunAltitudeAtJulianDay(JulianDayOfLocal(day, 0.03 / 24, 0.0), 51.48, 0.0);
    EXPECT_NEAR(night, -(90 - 51.48 - 23.44), 0.1);
    // The zone offset shifts the local clock only.
    const double noonLocal = SunAltitudeAtJulianDay(JulianDayOfLocal(day, 14.03 / 24, 2.0), 51.48, 0.0);
    EXPECT_NEAR(noonLocal, noon, 1e-9);
}

TEST_F(EphemerisSun, AltitudeIsContinuousAcrossTheMarchEquinox) {
    // Minute by minute around the equinoxes of 2000 (Mar 20 07:35 UT) and 2024
    // (Mar 20 03:06 UT), at two places: the altitude changes by at most
    // a quarter of a degree a minute, plus the 0.57 degree step of the
    // refraction at the horizon.
    struct Place { double lat, lon; } places[] = {{50.0, 14.4}, {-33.9, 151.2}, {40.7, -74.0}};
    for (double centre : {2451623.816, 2460389.629}) {
        for (const auto& pl : places) {
            double prev = SunAltitudeAtJulianDay(centre - 0.04, pl.lat, pl.lon);
            for (double jd = centre - 0.04 + 1.0 / 1440; jd < centre + 0.04; jd += 1.0 / 1440) {
                const double h = SunAltitudeAtJulianDay(jd, pl.lat, pl.lon);
                ASSERT_LT(std::fabs(h - prev), 1.0) << jd << " " << pl.lat;
                prev = h;
            }
        }
    }
}

TEST_F(EphemerisSun, FiniteOverTheWholeYearRange) {
    const double jdMin = JulianDayOfDate(EncodeDate(2, 1, 1));
    const double jdMax = JulianDayOfDate(EncodeDate(3000, 12, 31));
    for (int i = 0; i <= 300; ++i) {
        const double jd = jdMin + (jdMax - jdMin) * i / 300.0;
        CalcSun(5, jd);
        const PL& s = Planets[5][1];
        ASSERT_TRUE(std::isfinite(s.delka) && s.delka >= 0 && s.delka <= 360) << jd;
        ASSERT_TRUE(std::isfinite(s.deklinace) && std::fabs(s.deklinace) < 23.8) << jd;
        ASSERT_NEAR(s.Vzdalenost_Geo, 1.0, 0.02) << jd;
        ASSERT_NEAR(s.rychlost, 1.0, 0.05) << jd;
    }
    // Not a number in gives no crash and no hang.
    CalcSun(5, std::nan(""));
    CalcSun(5, 1e300);
    CalcSunRiseSet(std::nan(""), 0, 0, 0, 0);
    SunAltitudeAtJulianDay(std::nan(""), 50, 14);
    CalcSun(9, 2451545.0);  // no such slot: nothing happens
}

}  // namespace
