// Mercury to Neptune.
#include <gtest/gtest.h>

#include <cmath>

#include "core/DateCodec.h"
#include "core/vypocty/planets.h"

namespace {

class EphemerisPlanets : public ::testing::Test {
protected:
    void SetUp() override { ResetChartState(); }
};

using CalcFn = void (*)(int, double);

struct Body {
    int code;
    CalcFn calc;
    const char* name;
};

const Body kBodies[] = {
    {3, CalcMercury, "Mercury"}, {4, CalcVenus, "Venus"},     {5, CalcMars, "Mars"},
    {6, CalcJupiter, "Jupiter"}, {7, CalcSaturn, "Saturn"},   {8, CalcUranus, "Uranus"},
    {9, CalcNeptune, "Neptune"},
};

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST_F(EphemerisPlanets, ExamplesAtJ2000) {
    // Values printed to three decimals of a degree (or the digits shown): the
    // tolerance is half a unit of the last digit. NaN: not given.
    struct Case {
        int code;
        double lon, lat, decl, geo, helioDeg, r, e, peri;
    } cases[] = {
        {3, 271.906, -0.992, -24.417, 1.4155, 253.783, 0.46647, kNaN, kNaN},
        {4, 241.579, 2.066, -18.453, 1.13769, kNaN, kNaN, kNaN, kNaN},
        {5, 327.977, kNaN, kNaN, kNaN, 359.449, 1.39121, 0.09332, 336.100},
        {6, 25.247, kNaN, kNaN, kNaN, 36.284, 4.96543, kNaN, kNaN},
        {7, 40.396, kNaN, kNaN, kNaN, kNaN, 9.18358, kNaN, kNaN},
        {8, 314.823, kNaN, kNaN, kNaN, kNaN, 19.92374, kNaN, kNaN},
        {9, 303.224, kNaN, kNaN, kNaN, kNaN, 30.12033, kNaN, kNaN},
    };
    for (const auto& c : cases) {
        for (const auto& b : kBodies)
            if (b.code == c.code) b.calc(2, 2451545.0);
        const PL& p = Planets[2][c.code];
        SCOPED_TRACE(c.code);
        EXPECT_NEAR(p.delka, c.lon, 5e-4);
        if (!std::isnan(c.lat)) EXPECT_NEAR(p.sirka, c.lat, 5e-4);
        if (!std::isnan(c.decl)) EXPECT_NEAR(p.deklinace, c.decl, 5e-4);
        if (!std::isnan(c.geo)) EXPECT_NEAR(p.Vzdalenost_Geo, c.geo, c.code == 3 ? 5e-5 : 5e-6);
        // The heliocentric fields hold the last evaluation (a minute on); the
        // Mercury example is the moment itself, checked below.
        if (!std::isnan(c.helioDeg) && c.code != 3)
            EXPECT_NEAR(p.delka_helio * kRadToDeg, c.helioDeg, 5e-4);
        if (!std::isnan(c.r)) EXPECT_NEAR(p.Vzdalenost_helio, c.r, 5e-6);
        if (!std::isnan(c.e)) EXPECT_NEAR(p.excentricita, c.e, 5e-6);
        if (!std::isnan(c.peri)) EXPECT_NEAR(p.delka_perihelia, c.peri, 5e-4);
    }
    // Started one minute earlier, the last evaluation falls on J2000 itself.
    CalcMercury(2, 2451545.0 - 1.0 / 1440);
    EXPECT_NEAR(Planets[2][3].delka_helio * kRadToDeg, 253.783, 5e-4);
    EXPECT_NEAR(Planets[2][3].delka_helio, 4.42935, 5e-6);
    // A minute later it has moved by Mercury's heliocentric minute (about 0.002 degrees).
    const double atMoment = Planets[2][3].delka_helio;
    CalcMercury(2, 2451545.0);
    EXPECT_NEAR((Planets[2][3].delka_helio - atMoment) * kRadToDeg, 0.0019, 0.0005);
}

TEST_F(EphemerisPlanets, KnownPositionsAtJ2000) {
    // Geocentric longitudes at 2000-01-01 12h from published almanac values:
    // Mercury 271.9, Venus 241.6, Mars 327.8 (apparent ~327.96), Jupiter 25.2,
    // Saturn 40.4, Uranus 314.8, Neptune 303.2. Within a degree catches any
    // badly transcribed large term.
    const double want[10] = {0, 0, 0, 271.9, 241.6, 327.9, 25.2, 40.4, 314.8, 303.2};
    for (const auto& b : kBodies) {
        b.calc(0, 2451545.0);
        EXPECT_NEAR(Planets[0][b.code].delka, want[b.code], 1.0) << b.name;
    }
    // Mars at its opposition of 2003-08-28 (geocentric about 335.1, closest ~0.373 AU).
    CalcMars(0, 2452879.5);
    EXPECT_NEAR(Planets[0][5].delka, 335.1, 1.0);
    EXPECT_NEAR(Planets[0][5].Vzdalenost_Geo, 0.373, 0.01);
    EXPECT_TRUE(Planets[0][5].retr);
    // Jupiter at the opposition of 2023-11-03: about 41.0 degrees.
    CalcJupiter(0, 2460251.5);
    EXPECT_NEAR(Planets[0][6].delka, 41.0, 1.0);
    EXPECT_TRUE(Planets[0][6].retr);
    // The great conjunction of 2020-12-21: Jupiter and Saturn near 300.3.
    CalcJupiter(0, 2459204.75);
    CalcSaturn(1, 2459204.75);
    EXPECT_NEAR(Planets[0][6].delka, 300.3, 0.5);
    EXPECT_NEAR(Planets[1][7].delka, 300.3, 0.5);
}

TEST_F(EphemerisPlanets, OrbitFields) {
    for (const auto& b : kBodies) b.calc(3, 2451545.0);
    for (int code : {3, 6, 7, 8, 9}) {
        EXPECT_GE(Planets[3][code].delka_perihelia, 0) << code;
        EXPECT_LE(Planets[3][code].delka_perihelia, 180) << code;
    }
    EXPECT_GT(Planets[3][5].delka_perihelia, 180);
    EXPECT_LT(Planets[3][5].delka_perihelia, 360);
    EXPECT_NEAR(Planets[3][6].delka_uzlu, 1.7534, 5e-5);
    EXPECT_NEAR(Planets[3][7].delka_uzlu, 1.9838, 5e-5);
    EXPECT_NEAR(Planets[3][9].delka_uzlu, 2.3000, 5e-5);
    for (int code : {3, 5, 6, 7, 8, 9}) {
        const PL& p = Planets[3][code];
        EXPECT_GE(p.delka_uzlu, 0) << code;
        EXPECT_LE(p.delka_uzlu, kPi) << code;
        EXPECT_GE(p.delka_helio, 0) << code;
        EXPECT_LE(p.delka_helio, kTwoPi) << code;
        EXPECT_GT(p.sklon_drahy, 0) << code;
        EXPECT_LT(p.sklon_drahy, 8) << code;
    }
    // Venus's node is its N in radians, not reduced.
    EXPECT_NEAR(Planets[3][4].delka_uzlu, (76.6799 + 2.4658e-5 * 1.5) * kDegToRad, 1e-6);
}

TEST_F(EphemerisPlanets, DeclinationRule) {
    // sin d = sin b cos e + cos b sin e sin l for each planet's own values.
    for (const auto& b : kBodies) {
        b.calc(1, 2455000.5);
        const PL& p = Planets[1][b.code];
        const double eps = MeanObliquity(2455000.5);
        const double s = std::sin(p.sirka * kDegToRad) * std::cos(eps) +
                         std::cos(p.sirka * kDegToRad) * std::sin(eps) * std::sin(p.delka * kDegToRad);
        EXPECT_NEAR(p.deklinace, std::asin(s) * kRadToDeg, 1e-9) << b.name;
    }
}

TEST_F(EphemerisPlanets, SunVectorSideEffects) {
    CalcMars(2, 2451545.0);
    // After a table planet the vector is CalcSun's of the minute after its last evaluation.
    const EclipticVector afterMars = SunVector;
    CalcSun(5, 2451545.0 + 1.0 / 1440);
    EXPECT_DOUBLE_EQ(afterMars.x, SunVector.x);
    EXPECT_DOUBLE_EQ(afterMars.y, SunVector.y);
    EXPECT_DOUBLE_EQ(Planets[6][1].delka, Planets[5][1].delka);  // slot 6 got the Sun
    // Venus puts its own Sun of date into x and y and keeps z.
    SunVector.z = 0.125;
    CalcVenus(2, 2451545.0);
    const double d = 2451545.0 + 1.0 / 1440 - 2451543.5;
    const double w = (282.9404 + 4.70935e-5 * d) * kDegToRad;
    const double e = 0.016709 - 1.151e-9 * d;
    const double M = (356.047 + 0.9856002585 * d) * kDegToRad;
    const double E = M + e * std::sin(M) * (1 + e * std::cos(M));
    const double xv = std::cos(E) - e, yv = std::sqrt(1 - e * e) * std::sin(E);
    const double r = std::hypot(xv, yv), L = std::atan2(yv, xv) + w;
    EXPECT_NEAR(SunVector.x, r * std::cos(L), 1e-15);
    EXPECT_NEAR(SunVector.y, r * std::sin(L), 1e-15);
    EXPECT_DOUBLE_EQ(SunVector.z, 0.125);
}

TEST_F(EphemerisPlanets, RetrogradeAndStations) {
    // Mercury retrograde 2024-04-01 .. 04-25; station on 2024-04-01 22:14 UT.
    CalcMercury(0, 2460410.5);  // 2024-04-10
    EXPECT_TRUE(Planets[0][3].retr);
    EXPECT_LT(Planets[0][3].rychlost, 0);
    CalcMercury(0, 2460450.5);  // 2024-05-20
    EXPECT_FALSE(Planets[0][3].retr);
    EXPECT_GT(Planets[0][3].rychlost, 0);
    // Through a station the speed goes smoothly through 0 and stays small.
    double prev = 0;
    for (int i = 0; i <= 48; ++i) {
        CalcMercury(0, 2460401.5 + i / 24.0);
        const double v = Planets[0][3].rychlost * MeanDailyMotion[3];
        EXPECT_LT(std::fabs(v), 0.15) << i;
        if (i > 0) EXPECT_LT(std::fabs(v - prev), 0.01) << i;
        prev = v;
    }
}

TEST_F(EphemerisPlanets, UranusHasNoJumpAfter2576) {
    // The perihelion must not flip by 180 degrees where h changes sign.
    double prevLon = 0, prevPeri = 0;
    const double start = JulianDayOfDate(EncodeDate(2575, 1, 1));
    const double end = JulianDayOfDate(EncodeDate(2579, 1, 1));
    bool first = true;
    for (double jd = start; jd < end; jd += 10) {
        CalcUranus(4, jd);
        const double lon = Planets[4][8].delka_helio * kRadToDeg;
        const double peri = Planets[4][8].delka_perihelia;
        if (!first) {
            double d = lon - prevLon;
            if (d < -180) d += 360;
            EXPECT_GT(d, 0) << jd;
            EXPECT_LT(d, 0.2) << jd;  // about 0.12 degrees in ten days
            double dp = std::fabs(peri - prevPeri);
            if (dp > 180) dp = 360 - dp;
            EXPECT_LT(dp, 5) << jd;
        }
        prevLon = lon;
        prevPeri = peri;
        first = false;
    }
}

TEST_F(EphemerisPlanets, NeptuneHIsNeverNegative) {
    // h >= 0 keeps the perihelion in the upper half-plane (0..180 degrees).
    for (int y = 10; y < 3000; y += 7) {
        CalcNeptune(5, JulianDayOfDate(EncodeDate(y, 6, 1)));
        ASSERT_GE(Planets[5][9].delka_perihelia, 0) << y;
        ASSERT_LE(Planets[5][9].delka_perihelia, 180) << y;
    }
}

TEST_F(EphemerisPlanets, FiniteOverTheWholeYearRange) {
    const double jdMin = JulianDayOfDate(EncodeDate(2, 1, 1));
    const double jdMax = JulianDayOfDate(EncodeDate(3000, 12, 31));
    for (int i = 0; i <= 300; ++i) {
        const double jd = jdMin + (jdMax - jdMin) * i / 300.0;
        for (const auto& b : kBodies) {
            b.calc(5, jd);
            const PL& p = Planets[5][b.code];
            ASSERT_TRUE(p.delka >= 0 && p.delka <= 360) << b.name << " " << jd;
            ASSERT_LT(std::fabs(p.sirka), 10) << b.name << " " << jd;
            ASSERT_LT(std::fabs(p.deklinace), 32) << b.name << " " << jd;
            ASSERT_TRUE(std::isfinite(p.rychlost) && std::fabs(p.rychlost) < 3) << b.name << " " << jd;
            ASSERT_TRUE(p.Vzdalenost_Geo > 0.2 && p.Vzdalenost_Geo < 32) << b.name << " " << jd;
            ASSERT_TRUE(p.delka_helio >= 0 && p.delka_helio <= kTwoPi) << b.name << " " << jd;
        }
    }
    // Not a number or slots out of range never hang or write out of bounds.
    for (const auto& b : kBodies) {
        b.calc(5, std::nan(""));
        b.calc(7, 2451545.0);
        b.calc(-1, 2451545.0);
    }
    ElementsToGeocentric(3, 9, 1, 1, 0, 0, 0, 0, 0, 0.4);
    ElementsToGeocentric(11, 0, 1, 1, 0, 0, 0, 0, 0, 0.4);
}

}  // namespace
