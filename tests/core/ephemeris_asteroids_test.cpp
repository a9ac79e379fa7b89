// Asteroids: loading the elements and their positions.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/DateCodec.h"
#include "core/vypocty/asteroids.h"
#include "db/Connection.h"

#include "core/fixtures/asteroid_reference.inc"

namespace {

AsteroidRow Fixture(const char* name = "Fixture") {
    AsteroidRow r;
    r.Nazev = name;
    r.JD = 2459000.5;
    r.Epoch = 2000;
    r.m = 77.37;
    r.w = 73.6;
    r.n = 80.3;
    r.i = 10.59;
    r.e = 0.0785;
    r.Den = 2.767;
    return r;
}

class EphemerisAsteroids : public ::testing::Test {
protected:
    void SetUp() override {
        ResetChartState();
        InitKonstanty();
        for (int s = 1; s <= 12; ++s) SignRulers[s] = ClassicRulers[s];
    }
};

TEST_F(EphemerisAsteroids, ExamplePositions) {
    ASSERT_EQ(LoadAsteroids({Fixture()}), 1);
    // In 2020 the node stays 80.3 (elements of the equinox J2000) and the
    // precession takes the orbit to the equinox of date.
    CalcAsteroid(1, 2, 2459000.5);
    const AstPozice& a = AsteroidPositions[2][1];
    EXPECT_NEAR(a.delka, 235.442, 5e-4);
    EXPECT_NEAR(a.sirka, 5.679, 5e-4);
    EXPECT_NEAR(a.deklinace, -13.601, 5e-4);
    EXPECT_NEAR(a.VzdalenostGeo, 1.74603, 2e-5);  // of the minute after
    EXPECT_NEAR(a.VzdlanostHelio, 2.73610, 5e-6);
    EXPECT_EQ(a.znameni, 8);
    EXPECT_EQ(a.Vladce, SignRulers[8]);
    CalcAsteroid(1, 2, 2451545.0);
    EXPECT_NEAR(AsteroidPositions[2][1].delka, 50.001, 5e-4);
    EXPECT_EQ(AsteroidPositions[2][1].znameni, 2);
}

// Ceres, Vesta and Chiron of the shipped table against an unperturbed Kepler
// orbit of the same elements computed independently (PyEphem's elliptical body,
// elements of the equinox J2000, place of date): the asteroid is of date like
// the Earth, so the two agree in every year, not only near 2000.
TEST_F(EphemerisAsteroids, OfDateLikeAnUnperturbedOrbitOfTheSameElements) {
    std::vector<AsteroidRow> rows;
    for (const AsteroidReferenceBody& b : kAsteroidReferenceBodies) {
        AsteroidRow r;
        r.Nazev = b.name;
        r.JD = b.JD;
        r.Epoch = 2000;
        r.m = b.m;
        r.w = b.w;
        r.n = b.n;
        r.i = b.i;
        r.e = b.e;
        r.Den = b.Den;
        rows.push_back(r);
    }
    ASSERT_EQ(LoadAsteroids(rows), 3);
    for (const AsteroidReferencePlace& p : kAsteroidReferencePlaces) {
        CalcAsteroid(p.body + 1, 2, p.jd);
        const double off = std::remainder(AsteroidPositions[2][p.body + 1].delka - p.longitude, 360.0);
        EXPECT_LT(std::fabs(off), 0.02) << kAsteroidReferenceBodies[p.body].name << " at JD " << p.jd;
    }
}

// Elements referred to another equinox: their node is brought to J2000, so the
// same orbit given for 1950 lands where it does given for 2000.
TEST_F(EphemerisAsteroids, ElementsOfAnotherEquinoxAreBroughtToJ2000) {
    AsteroidRow of1950 = Fixture("1950");
    of1950.Epoch = 1950;
    of1950.n = 80.3 - 50 * 0.013967;
    LoadAsteroids({Fixture(), of1950});
    for (double jd : {2436934.5, 2451545.0, 2461041.5, 2473094.5}) {
        CalcAsteroid(1, 2, jd);
        CalcAsteroid(2, 2, jd);
        EXPECT_NEAR(AsteroidPositions[2][2].delka, AsteroidPositions[2][1].delka, 1e-9) << jd;
        EXPECT_NEAR(AsteroidPositions[2][2].sirka, AsteroidPositions[2][1].sirka, 1e-9) << jd;
    }
}

TEST_F(EphemerisAsteroids, OrbitGeometry) {
    // Over two orbits: the distance from the Sun stays within perihelion and
    // aphelion, the distance from the Earth within r +- 1.02, and the latitude
    // never exceeds what the inclination allows from the Earth.
    LoadAsteroids({Fixture()});
    const double a = 2.767, e = 0.0785;
    for (double jd = 2451545.0; jd < 2451545.0 + 3700; jd += 37) {
        CalcAsteroid(1, 3, jd);
        const AstPozice& p = AsteroidPositions[3][1];
        EXPECT_GE(p.VzdlanostHelio, a * (1 - e) - 1e-9) << jd;
        EXPECT_LE(p.VzdlanostHelio, a * (1 + e) + 1e-9) << jd;
        EXPECT_LT(std::fabs(p.VzdalenostGeo - p.VzdlanostHelio), 1.02) << jd;
        EXPECT_LT(std::fabs(p.sirka), 10.59 * 3.0) << jd;
    }
}

TEST_F(EphemerisAsteroids, LoaderLimitsAndRefusals) {
    std::vector<AsteroidRow> rows;
    for (int k = 1; k <= 27; ++k) rows.push_back(Fixture(("A" + std::to_string(k)).c_str()));
    rows[4].Den = 0;        // asteroid 5: no orbit
    rows[5].e = 1.2;        // asteroid 6: not an ellipse
    rows[6].m = std::nan("");
    EXPECT_EQ(LoadAsteroids(rows), 23);
    EXPECT_EQ(AsteroidNames[1], "A1");
    EXPECT_EQ(AsteroidNames[26], "A26");
    EXPECT_TRUE(AsteroidNames[5].empty());
    for (int n : {5, 6, 7}) EXPECT_FALSE(IsAsteroidLoaded(n)) << n;
    EXPECT_TRUE(IsAsteroidLoaded(26));
    EXPECT_FALSE(IsAsteroidLoaded(0));
    EXPECT_FALSE(IsAsteroidLoaded(27));
    // A new load replaces the old one completely.
    EXPECT_EQ(LoadAsteroids({Fixture("Only")}), 1);
    EXPECT_EQ(AsteroidNames[1], "Only");
    EXPECT_TRUE(AsteroidNames[2].empty());
    EXPECT_FALSE(IsAsteroidLoaded(2));
}

TEST_F(EphemerisAsteroids, AnUnloadedAsteroidIsNeverComputed) {
    LoadAsteroids({Fixture()});
    AsteroidPositions[1][3].delka = 123.0;
    AsteroidPositions[1][3].znameni = 5;
    CalcAsteroid(3, 1, 2451545.0);
    EXPECT_DOUBLE_EQ(AsteroidPositions[1][3].delka, 123.0);
    EXPECT_EQ(AsteroidPositions[1][3].znameni, 5);
    // Out-of-range arguments are ignored.
    CalcAsteroid(0, 1, 2451545.0);
    CalcAsteroid(27, 1, 2451545.0);
    CalcAsteroid(1, 7, 2451545.0);
    CalcAsteroid(1, -1, 2451545.0);
}

TEST_F(EphemerisAsteroids, SignsAtTheEdges) {
    struct Case { double lon; Byte sign; } cases[] = {{30.0, 2}, {359.9999, 12}, {0.0, 1}, {360.0, 1}};
    for (const auto& c : cases) EXPECT_EQ(SignOf(c.lon), c.sign) << c.lon;
}

TEST_F(EphemerisAsteroids, CrossingZeroAriesIsNotRetrograde) {
    LoadAsteroids({Fixture()});
    // Find a day on which the direct asteroid passes 0 Aries, then close in on
    // the minute before the crossing.
    double lo = 0, hi = 0;
    double prev = -1;
    for (double jd = 2451545.0 - 1500; jd < 2451545.0; jd += 1) {
        CalcAsteroid(1, 5, jd);
        const double l = AsteroidPositions[5][1].delka;
        if (prev > 350 && l < 10) {
            lo = jd - 1;
            hi = jd;
            break;
        }
        prev = l;
    }
    ASSERT_GT(hi, 0);
    for (int k = 0; k < 60 && hi - lo > 0.2 / 1440; ++k) {
        const double mid = (lo + hi) / 2;
        CalcAsteroid(1, 5, mid);
        (AsteroidPositions[5][1].delka > 180 ? lo : hi) = mid;
    }
    CalcAsteroid(1, 5, lo);
    EXPECT_GT(AsteroidPositions[5][1].delka, 359.9);
    EXPECT_EQ(AsteroidPositions[5][1].znameni, 12);
    EXPECT_FALSE(AsteroidPositions[5][1].retr);
}

TEST_F(EphemerisAsteroids, SideEffectsOnTheSun) {
    LoadAsteroids({Fixture()});
    SunVector.z = 0.5;
    CalcAsteroid(1, 2, 2459000.5);
    // The x and y of its own Sun of date, z from CalcSun (0).
    EXPECT_DOUBLE_EQ(SunVector.z, 0);
    EXPECT_NEAR(std::hypot(SunVector.x, SunVector.y), 1.0, 0.02);
    EXPECT_NE(Planets[6][1].delka, 0);
}

TEST_F(EphemerisAsteroids, FiniteOverTheWholeYearRange) {
    LoadAsteroids({Fixture()});
    const double jdMin = JulianDayOfDate(EncodeDate(2, 1, 1));
    const double jdMax = JulianDayOfDate(EncodeDate(3000, 12, 31));
    for (int i = 0; i <= 300; ++i) {
        const double jd = jdMin + (jdMax - jdMin) * i / 300.0;
        CalcAsteroid(1, 5, jd);
        const AstPozice& a = AsteroidPositions[5][1];
        ASSERT_TRUE(a.delka >= 0 && a.delka <= 360) << jd;
        ASSERT_TRUE(std::isfinite(a.sirka) && std::isfinite(a.deklinace)) << jd;
        ASSERT_GE(a.znameni, 1);
        ASSERT_LE(a.znameni, 12);
    }
    CalcAsteroid(1, 5, std::nan(""));
    EXPECT_GE(AsteroidPositions[5][1].znameni, 1);
    EXPECT_LE(AsteroidPositions[5][1].znameni, 12);
}

TEST_F(EphemerisAsteroids, LoadFromTable) {
    db::Connection conn;
    ASSERT_TRUE(conn.openInMemory());
    // No table: nothing loaded, nothing crashes.
    EXPECT_EQ(LoadAsteroids(&conn), 0);
    EXPECT_EQ(LoadAsteroids(nullptr), 0);
    ASSERT_TRUE(conn.exec("CREATE TABLE Asteroid (ID INTEGER, Nazev TEXT, JD REAL, Epoch INTEGER, "
                          "m REAL, w REAL, n REAL, i REAL, e REAL, Den REAL)"));
    // Inserted out of order: the ID decides the position.
    ASSERT_TRUE(conn.exec("INSERT INTO Asteroid VALUES (2, 'Pallas', 2459000.5, 2000, 1, 2, 3, 4, 0.2, 2.77)"));
    ASSERT_TRUE(conn.exec("INSERT INTO Asteroid VALUES (1, 'Ceres', 2459000.5, 2000, 77.37, 73.6, 80.3, 10.59, 0.0785, 2.767)"));
    for (int k = 3; k <= 30; ++k)
        ASSERT_TRUE(conn.exec("INSERT INTO Asteroid VALUES (?1, 'X', 2459000.5, 2000, 1, 2, 3, 4, 0.1, 3.0)", {k}));
    EXPECT_EQ(LoadAsteroids(&conn), 26);
    EXPECT_EQ(AsteroidNames[1], "Ceres");
    EXPECT_EQ(AsteroidNames[2], "Pallas");
    CalcAsteroid(1, 0, 2459000.5);
    EXPECT_NEAR(AsteroidPositions[0][1].delka, 235.442, 5e-4);
    // A table without the expected columns loads nothing.
    db::Connection bad;
    ASSERT_TRUE(bad.openInMemory());
    ASSERT_TRUE(bad.exec("CREATE TABLE Asteroid (ID INTEGER, Nazev TEXT)"));
    ASSERT_TRUE(bad.exec("INSERT INTO Asteroid VALUES (1, 'Ceres')"));
    EXPECT_EQ(LoadAsteroids(&bad), 0);
    EXPECT_FALSE(IsAsteroidLoaded(1));
}

}  // namespace
