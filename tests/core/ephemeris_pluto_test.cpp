// Pluto.
#include <gtest/gtest.h>

#include <cmath>

#include "core/DateCodec.h"
#include "core/vypocty/pluto.h"

namespace {

class EphemerisPluto : public ::testing::Test {
protected:
    // Each test starts from a freshly reset chart state, so values left in the shared Planets
    // tables by earlier tests cannot leak in.
    void SetUp() override { ResetChartState(); }
};

TEST_F(EphemerisPluto, ExampleAtJ2000) {
    // Slot 2 is used here; Pluto's results land at index 10 of that slot.
    CalcPluto(2, 2451545.0);
    const PL& p = Planets[2][10];
    // The heliocentric fields are in radians, the geocentric ones in degrees; each heliocentric
    // value is checked both ways.
    EXPECT_NEAR(p.delka_helio, 4.37284, 5e-6);
    EXPECT_NEAR(p.delka_helio * kRadToDeg, 250.545, 5e-4);
    EXPECT_NEAR(p.sirka_helio, 0.19480, 5e-6);
    EXPECT_NEAR(p.sirka_helio * kRadToDeg, 11.161, 5e-4);
    EXPECT_NEAR(p.Vzdalenost_helio, 30.2236, 5e-5);
    EXPECT_NEAR(p.delka, 251.464, 5e-4);
    EXPECT_NEAR(p.sirka, 10.856, 5e-4);
    EXPECT_NEAR(p.deklinace, -11.397, 5e-4);
    EXPECT_NEAR(p.Vzdalenost_Geo, 31.0648, 5e-5);
    // Known: Pluto at J2000 is near 251.5 geocentric; it moves forward in January.
    EXPECT_NEAR(p.delka, 251.5, 0.5);
    EXPECT_FALSE(p.retr);
    EXPECT_GT(p.rychlost, 0);
}

TEST_F(EphemerisPluto, ExamplesAt1800And2060) {
    CalcPluto(3, 2378496.5);  // 1800-01-01 0h
    // The expected heliocentric longitude here is negative, so this field is not reduced into
    // 0..2π.
    EXPECT_NEAR(Planets[3][10].delka_helio, -0.47941, 5e-6);
    EXPECT_NEAR(Planets[3][10].delka, 331.481, 5e-4);
    CalcPluto(3, JulianDayOfDate(EncodeDate(2060, 1, 1)));
    EXPECT_NEAR(Planets[3][10].delka, 349.756, 5e-4);
    EXPECT_NEAR(Planets[3][10].sirka, -14.908, 5e-4);
}

TEST_F(EphemerisPluto, RetrogradeSeason) {
    // Pluto was retrograde 2024-05-02 .. 2024-10-12; speeds near 0.5' a day at most.
    CalcPluto(0, JulianDayOfDate(EncodeDate(2024, 7, 15)));
    EXPECT_TRUE(Planets[0][10].retr);
    EXPECT_LT(Planets[0][10].rychlost, 0);
    CalcPluto(0, JulianDayOfDate(EncodeDate(2024, 12, 15)));
    EXPECT_FALSE(Planets[0][10].retr);
    // Multiplying by MeanDailyMotion[10] turns the speed into degrees a day, so 0.05 means a few
    // arcminutes.
    EXPECT_LT(std::fabs(Planets[0][10].rychlost * MeanDailyMotion[10]), 0.05);
    // Slot 6 carries the Sun of the last evaluation.
    EXPECT_NE(Planets[6][1].delka, 0);
}

TEST_F(EphemerisPluto, FiniteOverTheWholeYearRange) {
    const double jdMin = JulianDayOfDate(EncodeDate(2, 1, 1));
    const double jdMax = JulianDayOfDate(EncodeDate(3000, 12, 31));
    // Samples 301 evenly spaced dates from year 2 to year 3000, both ends included.
    for (int i = 0; i <= 300; ++i) {
        const double jd = jdMin + (jdMax - jdMin) * i / 300.0;
        CalcPluto(5, jd);
        const PL& p = Planets[5][10];
        // Unlike the Moon and planet tests, the longitude must stay strictly below 360 here.
        ASSERT_TRUE(p.delka >= 0 && p.delka < 360) << jd;
        ASSERT_TRUE(std::isfinite(p.sirka) && std::isfinite(p.deklinace)) << jd;
        ASSERT_TRUE(std::isfinite(p.rychlost)) << jd;
        ASSERT_TRUE(std::isfinite(p.Vzdalenost_Geo)) << jd;
    }
    // These calls carry no expectations: the test only requires that a NaN date and slot 7 return
    // without crashing.
    CalcPluto(5, std::nan(""));
    CalcPluto(7, 2451545.0);
}

}  // namespace
