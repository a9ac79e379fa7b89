// The Moon, its mean nodes and mean apogee, phase and age.
#include <gtest/gtest.h>

#include <cmath>

#include "core/DateCodec.h"
#include "core/vypocty/moon.h"

namespace {

class EphemerisMoon : public ::testing::Test {
protected:
    void SetUp() override { ResetChartState(); }
};

TEST_F(EphemerisMoon, ExamplePosition) {
    CalcSun(1, 2448724.5);  // 1992-04-12 0h UT
    CalcMoon(1, 2448724.5);
    const PL& m = Planets[1][2];
    EXPECT_NEAR(m.delka, 133.1625, 5e-5);
    EXPECT_NEAR(m.sirka, -3.2270, 5e-5);
    EXPECT_NEAR(m.Vzdalenost_Geo, 368418, 0.5);
    EXPECT_NEAR(Points[1][11].delka, 274.4007, 5e-5);
    EXPECT_NEAR(Points[1][12].delka, 94.4007, 5e-5);
    EXPECT_NEAR(Points[1][17].delka, 309.1395, 5e-5);
    EXPECT_FALSE(m.retr);
    // Speed: a Moon near perigee moves about 14.6 degrees a day.
    EXPECT_GT(m.rychlost * MeanDailyMotion[2], 13.5);
    EXPECT_LT(m.rychlost * MeanDailyMotion[2], 15.5);
}

TEST_F(EphemerisMoon, KnownPositionAtJ2000) {
    // The Moon at 2000-01-01 12h (TT) is near 223.3 degrees, latitude +5.2.
    CalcSun(0, 2451545.0);
    CalcMoon(0, 2451545.0);
    EXPECT_NEAR(Planets[0][2].delka, 223.3, 0.3);
    EXPECT_NEAR(Planets[0][2].sirka, 5.2, 0.2);
    EXPECT_NEAR(Planets[0][2].Vzdalenost_Geo, 402450, 1000);
    // Waning crescent, 57 degrees before the Sun: (360 - 57.1) / 360 of 29.50305 days.
    EXPECT_EQ(Planets[0][2].Faze, 2);
    EXPECT_NEAR(Planets[0][2].Stari, 24.83, 0.05);
}

TEST_F(EphemerisMoon, NodesDeclinations) {
    for (double jd : {2448724.5, 2451545.0, 2460000.5, 1800000.0}) {
        CalcSun(3, jd);
        CalcMoon(3, jd);
        EXPECT_NEAR(NodeDeclination[0][3], -NodeDeclination[1][3], 1e-12);
        const double eps = MeanObliquity(jd);
        EXPECT_NEAR(NodeDeclination[0][3],
                    std::asin(std::sin(eps) * std::sin(Points[3][11].delka * kDegToRad)) * kRadToDeg,
                    1e-9);
        double diff = Points[3][12].delka - Points[3][11].delka;
        if (diff < 0) diff += 360;
        EXPECT_NEAR(diff, 180, 1e-9);
    }
    // At a node of 90 degrees its declination is +eps: the node passes 90
    // about every 18.6 years; find one moment by a coarse scan and check.
    double best = 2451545.0, bestDiff = 1e9;
    for (double jd = 2451545.0; jd < 2451545.0 + 6800; jd += 1) {
        CalcMoon(3, jd);
        const double d = std::fabs(Points[3][11].delka - 90);
        if (d < bestDiff) { bestDiff = d; best = jd; }
    }
    CalcMoon(3, best);
    EXPECT_NEAR(NodeDeclination[0][3], MeanObliquity(best) * kRadToDeg, 1e-4);
}

TEST_F(EphemerisMoon, PhaseClasses) {
    struct Case { double d; Byte want; } cases[] = {
        {180, 3}, {179, 3}, {181, 3}, {175, 1}, {185, 2}, {5, 1},  {355, 2}, {4.9, 4},
        {0, 4},   {85, 1},  {95, 1},  {90, 5},  {270, 6}, {265, 2}, {275, 2}, {100, 1}, {200, 2},
    };
    for (const auto& c : cases) EXPECT_EQ(MoonPhaseClass(c.d), c.want) << c.d;
}

TEST_F(EphemerisMoon, ElongationAndAge) {
    CalcSun(2, 2451545.0);
    CalcMoon(2, 2451545.0);
    const double lon = Planets[2][2].delka;
    // A Moon 10 degrees behind the Sun.
    SunLongitude = std::fmod(lon + 10, 360);
    CalcMoon(2, 2451545.0);
    EXPECT_NEAR(Planets[2][2].FazeStupne, 350, 1e-9);
    EXPECT_NEAR(Planets[2][2].Stari, 350 * 29.50305 / 360, 1e-9);
    EXPECT_NEAR(Planets[2][2].Stari, 28.684, 1e-3);
    EXPECT_EQ(Planets[2][2].Faze, 2);
    // 90.5 degrees ahead of the Sun: first quarter, age from whole minutes.
    SunLongitude = std::fmod(lon - 90.5 + 360, 360);
    CalcMoon(2, 2451545.0);
    EXPECT_NEAR(Planets[2][2].FazeStupne, 90.5, 1e-9);
    EXPECT_EQ(Planets[2][2].Faze, 5);
    EXPECT_NEAR(Planets[2][2].Stari, 90.5 * 29.50305 / 360, 1e-9);
    // 45.50833 degrees (45 deg 30.5 min): the age takes 45 deg 30 min.
    SunLongitude = std::fmod(lon - 45.50833333 + 360, 360);
    CalcMoon(2, 2451545.0);
    EXPECT_NEAR(Planets[2][2].Stari, 45.5 * 29.50305 / 360, 1e-9);
}

TEST_F(EphemerisMoon, FiniteOverTheWholeYearRange) {
    const double jdMin = JulianDayOfDate(EncodeDate(2, 1, 1));
    const double jdMax = JulianDayOfDate(EncodeDate(3000, 12, 31));
    for (int i = 0; i <= 300; ++i) {
        const double jd = jdMin + (jdMax - jdMin) * i / 300.0;
        CalcSun(5, jd);
        CalcMoon(5, jd);
        const PL& m = Planets[5][2];
        ASSERT_TRUE(m.delka >= 0 && m.delka <= 360) << jd;
        ASSERT_LT(std::fabs(m.sirka), 5.4) << jd;
        ASSERT_LT(std::fabs(m.deklinace), 29) << jd;
        ASSERT_GT(m.Vzdalenost_Geo, 355000) << jd;
        ASSERT_LT(m.Vzdalenost_Geo, 407000) << jd;
        ASSERT_GT(m.rychlost, 0.8) << jd;
        ASSERT_LT(m.rychlost, 1.25) << jd;
        ASSERT_TRUE(m.FazeStupne >= 0 && m.FazeStupne < 360) << jd;
        ASSERT_GE(m.Faze, 1);
        ASSERT_LE(m.Faze, 6);
        ASSERT_TRUE(Points[5][11].delka >= 0 && Points[5][11].delka <= 360);
        ASSERT_TRUE(Points[5][17].delka >= 0 && Points[5][17].delka <= 360);
    }
    SunLongitude = std::nan("");
    CalcMoon(5, std::nan(""));
    CalcMoon(7, 2451545.0);
    CalcMoon(-1, 2451545.0);
}

}  // namespace
