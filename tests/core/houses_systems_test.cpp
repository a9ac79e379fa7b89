// House systems, angles and vertex.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/Konstanty.h"
#include "core/vypocty/houses.h"
#include "core/vypocty/time.h"

namespace {

constexpr double kJd = 2451545.0;  // any moment will do: RAMC is set through the longitude
constexpr double kTol = 1e-6;

// fmod keeps the sign of x, so a negative remainder is lifted by 360: -30 becomes 330. The result
// lies in [0, 360).
double Reduce(double x) {
    double r = std::fmod(x, 360.0);
    return r < 0 ? r + 360.0 : r;
}

// Signed difference a - b in (-180, 180].
double AngDiff(double a, double b) {
    // For a = 5 and b = 355, Reduce(-350) is 10. For a = 355 and b = 5, Reduce(350) is 350, which
    // is above 180, so the result is -10.
    double d = Reduce(a - b);
    return d > 180.0 ? d - 360.0 : d;
}

// The obliquity at kJd in radians, used for every conversion of an ecliptic longitude below.
double Eps() { return MeanObliquity(kJd); }

// Geographic longitude that gives the wanted RAMC at kJd.
double LongitudeForRamc(double ramc) { return ramc - LocalSiderealTime(kJd, 0.0); }

// Right ascension (degrees) of an ecliptic longitude.
double RightAscension(double lambda) {
    // For a point on the ecliptic, tan RA = sin λ cos ε / cos λ, and atan2 picks the quadrant, so
    // λ = 90 gives RA = 90.
    const double l = lambda * kDegToRad, e = Eps();
    return Reduce(std::atan2(std::sin(l) * std::cos(e), std::cos(l)) * kRadToDeg);
}

struct Vec { double x, y, z; };
double Dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec Cross(Vec a, Vec b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// Unit vector of an ecliptic longitude in an equatorial frame turned with the sky:
// x towards the meridian's point of the equator (RA = RAMC), y towards RA = RAMC + 90
// (the east point), z towards the north pole.
Vec SkyPoint(double lambda, double ramc) {
    // x, y and z are the point's equatorial coordinates. The turn by -RAMC about the pole then
    // brings RA = RAMC onto the x axis.
    const double l = lambda * kDegToRad, e = Eps();
    const double x = std::cos(l), y = std::sin(l) * std::cos(e), z = std::sin(l) * std::sin(e);
    const double r = ramc * kDegToRad;
    return {x * std::cos(r) + y * std::sin(r), -x * std::sin(r) + y * std::cos(r), z};
}
// In this frame the zenith lies on the meridian at declination phi. The north point of the horizon
// is the unit vector in the meridian plane at right angles to it: -cos φ sin φ + sin φ cos φ = 0.
Vec Zenith(double phi) { return {std::cos(phi * kDegToRad), 0, std::sin(phi * kDegToRad)}; }
Vec NorthPoint(double phi) { return {-std::sin(phi * kDegToRad), 0, std::cos(phi * kDegToRad)}; }

void Compute(int system, double ramc, double phi) {
    // Uses slot 0 of the chart. The longitude is chosen so that the local sidereal time at kJd,
    // and with it the RAMC, equals ramc.
    CalcHouses(0, system, LongitudeForRamc(ramc), phi, kJd);
}

class Houses : public ::testing::Test {
protected:
    // The tests read and set the global arrays Points, Planets and SystemCusps. Resetting the
    // chart state before each test keeps it from seeing another test's values.
    void SetUp() override { ResetChartState(); }
};

TEST_F(Houses, MeridianAtRamcZeroAndNinety) {
    for (double phi : {0.0, 30.0, -45.0, 60.0, 80.0, -90.0}) {
        // In row 0 of Points, code 13 is the Ascendant, 14 the Descendant, 15 the MC and 16 the
        // IC. At RAMC 0 the MC is 0 at every latitude, up to the pole, and AngDiff accepts a
        // result just under 360.
        Compute(5, 0.0, phi);
        EXPECT_NEAR(AngDiff(Points[0][15].delka, 0.0), 0.0, kTol) << phi;
        EXPECT_NEAR(AngDiff(Points[0][16].delka, 180.0), 0.0, kTol) << phi;
        Compute(5, 90.0, phi);
        EXPECT_NEAR(Points[0][15].delka, 90.0, kTol) << phi;
        EXPECT_NEAR(Points[0][16].delka, 270.0, kTol) << phi;
    }
}

TEST_F(Houses, AscendantRisesOnTheEasternHorizon) {
    for (double phi : {-65.0, -40.0, -10.0, 0.0, 15.0, 50.0, 65.0})
        for (double ramc = 0; ramc < 360; ramc += 15) {
            Compute(5, ramc, phi);
            const double asc = Points[0][13].delka;
            const Vec p = SkyPoint(asc, ramc);
            // On the horizon means at right angles to the zenith. East means a positive y, since y
            // points to RA = RAMC + 90.
            EXPECT_NEAR(Dot(p, Zenith(phi)), 0.0, 1e-9) << phi << " " << ramc;  // on the horizon
            EXPECT_GT(p.y, 0.0) << phi << " " << ramc;                          // east
            EXPECT_NEAR(AngDiff(Points[0][14].delka, asc + 180.0), 0.0, 1e-12);
            // The MC's right ascension is the RAMC, in the same quadrant.
            EXPECT_NEAR(AngDiff(RightAscension(Points[0][15].delka), ramc), 0.0, 1e-9);
            // Rows 1..4 and 7 carry the angles.
            for (int k : {1, 2, 3, 4, 7}) {
                // EXPECT_EQ rather than NEAR: each row must hold the very same doubles as the
                // angle points.
                EXPECT_EQ(SystemCusps[k][10], Points[0][15].delka);
                EXPECT_EQ(SystemCusps[k][4], Points[0][16].delka);
                EXPECT_EQ(SystemCusps[k][1], asc);
                EXPECT_EQ(SystemCusps[k][7], Points[0][14].delka);
            }
            // The equal row from the Ascendant (system 5) must keep every cusp in [0, 360).
            for (int n = 1; n <= 12; ++n) {
                EXPECT_GE(SystemCusps[5][n], 0.0);
                EXPECT_LT(SystemCusps[5][n], 360.0);
            }
        }
}

// At the equator the Ascendant's right ascension is RAMC + 90: this RAMC puts it at `asc`.
double RamcForEquatorAscendant(double asc) { return RightAscension(asc) - 90.0; }

TEST_F(Houses, EqualSystemsFromTheAscendant) {
    // With the Ascendant at 350, system 5 steps by 30 from it, so cusp 2 is 20 and cusp 12 is 320.
    // System 6 starts 15 degrees earlier, at 335, then 5. System 12 puts the Ascendant on cusp 11,
    // so cusp 1 is 350 + 60 = 50 after reduction.
    Compute(5, RamcForEquatorAscendant(350.0), 0.0);
    ASSERT_NEAR(Points[0][13].delka, 350.0, 1e-9);
    EXPECT_NEAR(SystemCusps[5][1], 350.0, 1e-9);
    EXPECT_NEAR(SystemCusps[5][2], 20.0, 1e-9);
    EXPECT_NEAR(SystemCusps[5][12], 320.0, 1e-9);
    EXPECT_NEAR(SystemCusps[6][1], 335.0, 1e-9);
    EXPECT_NEAR(SystemCusps[6][2], 5.0, 1e-9);
    EXPECT_NEAR(SystemCusps[12][11], 350.0, 1e-9);
    EXPECT_NEAR(SystemCusps[12][12], 20.0, 1e-9);
    EXPECT_NEAR(SystemCusps[12][1], 50.0, 1e-9);

    // Whole signs from the Ascendant's sign.
    struct Case { double asc; double cusp1; } cases[] = {{17.5, 0.0}, {359.9, 330.0}, {45.0, 30.0}};
    // Cusp 1 is the start of the Ascendant's 30-degree sign: 17.5 gives 0, 359.9 gives 330, and
    // 45, inside the sign that starts at 30, gives 30.
    for (const auto& c : cases) {
        Compute(8, RamcForEquatorAscendant(c.asc), 0.0);
        ASSERT_NEAR(Points[0][13].delka, c.asc, 1e-9);
        for (int n = 1; n <= 12; ++n)
            EXPECT_DOUBLE_EQ(SystemCusps[8][n], Reduce(c.cusp1 + 30.0 * (n - 1))) << c.asc << " " << n;
    }
}

TEST_F(Houses, FixedEqualSystemsAndThoseOfSunMoonAndNode) {
    // The Sun, Moon and node are set by hand because systems 10, 14, 15 and 16 build their cusps
    // from them. System 11 counts from 0, and system 13 puts 180 on cusp 1. System 15 places the
    // Sun on cusp 4, so its cusp 1 is 100 - 90 = 10. System 14 counts from the Moon, so cusp 2 is
    // 355 + 30 - 360 = 25.
    Planets[0][1].delka = 100.0;   // Sun
    Planets[0][2].delka = 355.0;   // Moon
    Points[0][11].delka = 200.5;   // north node
    Compute(5, 123.0, 48.0);
    for (int n = 1; n <= 12; ++n) {
        EXPECT_EQ(SystemCusps[11][n], 30.0 * (n - 1)) << n;
        EXPECT_DOUBLE_EQ(SystemCusps[10][n], Reduce(100.0 + 30.0 * (n - 1)));
        EXPECT_DOUBLE_EQ(SystemCusps[14][n], Reduce(355.0 + 30.0 * (n - 1)));
        EXPECT_DOUBLE_EQ(SystemCusps[15][n], Reduce(100.0 + 30.0 * (n - 4)));
        EXPECT_DOUBLE_EQ(SystemCusps[16][n], Reduce(200.5 + 30.0 * (n - 1)));
    }
    EXPECT_EQ(SystemCusps[13][1], 180.0);
    EXPECT_EQ(SystemCusps[13][7], 0.0);
    EXPECT_EQ(SystemCusps[15][4], 100.0);
    EXPECT_EQ(SystemCusps[14][2], 25.0);
    // Equal houses from the MC.
    const double mc = Points[0][15].delka;
    // System 9 counts equal houses from the MC on cusp 10, so its cusp 1 is MC + 90 and its cusp 4
    // is MC + 180.
    EXPECT_DOUBLE_EQ(SystemCusps[9][10], mc);
    EXPECT_NEAR(AngDiff(SystemCusps[9][11], mc + 30.0), 0.0, 1e-9);
    EXPECT_NEAR(AngDiff(SystemCusps[9][1], mc + 90.0), 0.0, 1e-9);
    EXPECT_NEAR(AngDiff(SystemCusps[9][4], mc + 180.0), 0.0, 1e-9);
}

TEST_F(Houses, PorphyryTrisectsTheQuadrants) {
    for (double phi : {-50.0, 20.0, 60.0})
        for (double ramc : {0.0, 100.0, 200.0, 350.0}) {
            // Porphyry, system 7, divides the ecliptic arc from MC to Asc into three equal parts,
            // and the arc from Asc to IC likewise. The lower six cusps are the upper six turned by
            // 180.
            Compute(7, ramc, phi);
            const double* c = SystemCusps[7];
            const double upper = Reduce(c[1] - c[10]) / 3.0;  // MC to Asc
            const double lower = Reduce(c[4] - c[1]) / 3.0;   // Asc to IC
            EXPECT_NEAR(Reduce(c[11] - c[10]), upper, 1e-9);
            EXPECT_NEAR(Reduce(c[12] - c[10]), 2 * upper, 1e-9);
            EXPECT_NEAR(Reduce(c[2] - c[1]), lower, 1e-9);
            EXPECT_NEAR(Reduce(c[3] - c[1]), 2 * lower, 1e-9);
            for (int n = 1; n <= 6; ++n) EXPECT_NEAR(AngDiff(c[n + 6], c[n] + 180.0), 0.0, 1e-9);
        }
}

TEST_F(Houses, QuadrantSystemsAtTheEquatorDivideTheRightAscension) {
    // At the equator each of systems 1 to 4 puts cusps 11, 12, 1, 2 and 3 at RAMC + 30, 60, 90,
    // 120 and 150 in right ascension. Cusp 1 at +90 agrees with RamcForEquatorAscendant.
    const int cusps[] = {11, 12, 1, 2, 3};
    const double offsets[] = {30, 60, 90, 120, 150};
    for (int system = 1; system <= 4; ++system)
        for (double ramc : {0.0, 47.0, 133.0, 275.0}) {
            Compute(system, ramc, 0.0);
            for (int i = 0; i < 5; ++i)
                EXPECT_NEAR(AngDiff(RightAscension(SystemCusps[system][cusps[i]]), ramc + offsets[i]),
                            0.0, kTol)
                    << "system " << system << " ramc " << ramc << " cusp " << cusps[i];
        }
}

TEST_F(Houses, RegiomontanusAndCampanusCuspsLieOnTheirHouseCircles) {
    // Regiomontanus: the circle through the north and south points of the horizon and
    // the equator at RA offsets 30, 60, 120, 150; Campanus: the same through the prime
    // vertical at 30, 60, 120, 150 degrees from the zenith.
    const int cusps[] = {11, 12, 2, 3};
    const double steps[] = {30, 60, 120, 150};
    for (double phi : {-60.0, -35.0, 25.0, 52.0, 65.0})
        for (double ramc = 0; ramc < 360; ramc += 30) {
            // Both rows are computed before the checks, so the test relies on row 2 surviving the
            // call for system 3.
            Compute(2, ramc, phi);
            Compute(3, ramc, phi);
            for (int i = 0; i < 4; ++i) {
                const double s = steps[i] * kDegToRad;
                // equator is the point of the equator s degrees east of the meridian. vertical is
                // the point of the prime vertical s degrees from the zenith towards the east, that
                // is, z cos s plus east sin s.
                const Vec equator{std::cos(s), std::sin(s), 0};
                const Vec z = Zenith(phi);
                const Vec vertical{z.x * std::cos(s), std::sin(s), z.z * std::cos(s)};
                // A house circle passes through the north point and that point, so its normal is
                // their cross product. A cusp lies on the circle exactly when its dot product with
                // that normal is zero.
                const Vec nRegio = Cross(NorthPoint(phi), equator);
                const Vec nCamp = Cross(NorthPoint(phi), vertical);
                EXPECT_NEAR(Dot(nRegio, SkyPoint(SystemCusps[2][cusps[i]], ramc)), 0.0, 1e-9)
                    << "Regiomontanus " << phi << " " << ramc << " " << cusps[i];
                EXPECT_NEAR(Dot(nCamp, SkyPoint(SystemCusps[3][cusps[i]], ramc)), 0.0, 1e-9)
                    << "Campanus " << phi << " " << ramc << " " << cusps[i];
            }
        }
}

// Cusps 10, 11, 12, 1, 2, 3, 4 increase (mod 360 from cusp 10) and 4..9 mirror 10..3.
void ExpectOrderedRow(int system, const std::string& what) {
    // Distances are measured eastwards from cusp 10. Each must exceed the one before and stay
    // under 360, so no cusp overtakes another. With the MC at 350 and cusp 11 at 20, the distance
    // is 30.
    const int order[] = {10, 11, 12, 1, 2, 3, 4};
    const double* c = SystemCusps[system];
    double last = 0.0;
    for (int i = 1; i < 7; ++i) {
        const double d = Reduce(c[order[i]] - c[10]);
        EXPECT_GT(d, last) << what << " cusp " << order[i];
        last = d;
    }
    EXPECT_LT(last, 360.0) << what;
    for (int n = 1; n <= 6; ++n)
        EXPECT_NEAR(AngDiff(c[n + 6], c[n] + 180.0), 0.0, 1e-9) << what << " cusp " << n;
    for (int n = 1; n <= 12; ++n) {
        EXPECT_GE(c[n], 0.0) << what;
        EXPECT_LT(c[n], 360.0) << what;
    }
}

TEST_F(Houses, EverySystemKeepsItsCuspsInOrderAtMidLatitudes) {
    Planets[0][1].delka = 280.0;
    Planets[0][2].delka = 5.0;
    Points[0][11].delka = 125.0;
    // Covers all 16 systems over 8 latitudes and 24 RAMCs. The Sun, Moon and node set above feed
    // the systems that use them.
    for (int system = 1; system <= 16; ++system)
        for (double phi : {-60.0, -45.0, -20.0, 0.0, 10.0, 35.0, 50.0, 60.0})
            for (double ramc = 0; ramc < 360; ramc += 15) {
                Compute(system, ramc, phi);
                ExpectOrderedRow(system, "system " + std::to_string(system) + " lat " +
                                             std::to_string(phi) + " ramc " + std::to_string(ramc));
            }
}

TEST_F(Houses, PoleSystemsStillWorkJustInsideTheLatitudeLimit) {
    // 65.9 is just inside the latitude limit of systems 1 to 4; 66 is already beyond it in the
    // next test. System 4 is held only to the intervals, not to the full order.
    for (int system = 1; system <= 4; ++system)
        for (double phi : {65.9, -65.9})
            for (double ramc = 0; ramc < 360; ramc += 10) {
                Compute(system, ramc, phi);
                const double* c = SystemCusps[system];
                const double mc = c[10], asc = c[1];
                const std::string what = "system " + std::to_string(system) + " lat " +
                                         std::to_string(phi) + " ramc " + std::to_string(ramc);
                // Cusps 11, 12 inside (MC, Asc); cusps 2, 3 inside (Asc, Desc).
                for (int k : {11, 12}) {
                    EXPECT_GT(Reduce(c[k] - mc), 0.0) << what;
                    EXPECT_LT(Reduce(c[k] - mc), Reduce(asc - mc)) << what;
                }
                for (int k : {2, 3}) {
                    EXPECT_GT(Reduce(c[k] - asc), 0.0) << what;
                    EXPECT_LT(Reduce(c[k] - asc), 180.0) << what;
                }
                if (system < 4) ExpectOrderedRow(system, what);
            }
}

TEST_F(Houses, NoQuadrantSystemAtOrBeyondTheLimit) {
    constexpr double kOld = 123.0;
    for (int system = 1; system <= 4; ++system)
        for (double phi : {66.0, -66.0, 70.0, -89.0}) {
            // Rows 1 to 4 are filled with 123 so that any cusp written beyond the limit shows.
            for (int k = 1; k <= 4; ++k)
                for (int n = 1; n <= 12; ++n) SystemCusps[k][n] = kOld;
            Compute(system, 77.0, phi);
            // Beyond the limit only the angles are written: these intermediate cusps keep 123, and
            // so does cusp 2 except in system 1, where cusp 2 is the marker. Cusps 10 and 1 take
            // the MC and the Ascendant.
            for (int n : {3, 5, 6, 8, 9, 11, 12}) EXPECT_EQ(SystemCusps[system][n], kOld) << system;
            if (system != 1) EXPECT_EQ(SystemCusps[system][2], kOld);
            EXPECT_EQ(SystemCusps[system][10], Points[0][15].delka);
            EXPECT_EQ(SystemCusps[system][1], Points[0][13].delka);
            // The systems 5..16 are there all the same.
            ExpectOrderedRow(7, "Porphyry beyond the limit");
        }
}

TEST_F(Houses, PlacidusPoleMarker) {
    // SystemCusps[1][2] doubles as a marker: it is 999 at 70 and -70, even when only the equal
    // system 5 is computed, and 0 in the other cases. At 66.3 it is still 0, though 66 is already
    // past the quadrant limit. Seeding 55 before each call shows that every call writes it.
    struct Case { int system; double phi; double marker; } cases[] = {
        {1, 70.0, 999.0}, {1, -70.0, 999.0}, {1, 66.3, 0.0}, {5, 70.0, 999.0}, {5, 66.3, 0.0},
        {2, 45.0, 0.0},
    };
    for (const auto& c : cases) {
        SystemCusps[1][2] = 55.0;
        Compute(c.system, 10.0, c.phi);
        EXPECT_EQ(SystemCusps[1][2], c.marker) << c.system << " " << c.phi;
    }
    // Computing Placidus writes its cusp 2 over the marker.
    Compute(1, 10.0, 45.0);
    // Once Placidus is computed, a real cusp 2 replaces the marker value.
    EXPECT_GT(SystemCusps[1][2], 0.0);
    EXPECT_NE(SystemCusps[1][2], 999.0);
}

TEST_F(Houses, PolesAndBadInputGiveDefinedResults) {
    // Poles, NaN and infinity in longitude, latitude or time must still leave every cusp and angle
    // in [0, 360). The check is written with >= and < so that a NaN, which fails every comparison,
    // fails it.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case { double lon, lat, jd; } cases[] = {
        {10, 90, kJd}, {10, -90, kJd}, {nan, 45, kJd}, {10, nan, kJd}, {10, 45, inf},
        {inf, -inf, nan},
    };
    for (const auto& c : cases)
        for (int system = 1; system <= 16; ++system) {
            CalcHouses(0, system, c.lon, c.lat, c.jd);
            // The Vertex at codes 19 and 20 is held to the same range.
            CalcVertex(0, c.jd, c.lat);
            for (int k = 1; k <= 16; ++k)
                for (int n = 1; n <= 12; ++n) {
                    if (k == 1 && n == 2) continue;  // the marker
                    EXPECT_TRUE(SystemCusps[k][n] >= 0.0 && SystemCusps[k][n] < 360.0)
                        << c.lon << " " << c.lat << " system " << k << " cusp " << n;
                }
            for (int code : {13, 14, 15, 16, 19, 20})
                EXPECT_TRUE(Points[0][code].delka >= 0.0 && Points[0][code].delka < 360.0);
        }
    // A slot out of range is ignored.
    CalcHouses(7, 1, 0, 45, kJd);
    CalcHouses(-1, 1, 0, 45, kJd);
    CalcVertex(9, kJd, 45);
}

TEST_F(Houses, VertexIsTheWesternPointOfThePrimeVertical) {
    for (double phi : {-60.0, -30.0, -5.0, 5.0, 40.0, 65.0})
        for (double ramc = 0; ramc < 360; ramc += 15) {
            Compute(5, ramc, phi);
            CalcVertex(0, kJd, phi);
            // Codes 19 and 20 hold the Vertex and its opposite point.
            const double vertex = Points[0][19].delka;
            // Inside the half-turn that starts at the IC (the western half of the chart).
            const double d = Reduce(vertex - Points[0][16].delka);
            EXPECT_GT(d, 0.0) << phi << " " << ramc;
            EXPECT_LT(d, 180.0) << phi << " " << ramc;
            EXPECT_NEAR(AngDiff(Points[0][20].delka, vertex + 180.0), 0.0, 1e-12);
            // On the prime vertical, west of the meridian.
            const Vec p = SkyPoint(vertex, ramc);
            EXPECT_NEAR(Dot(p, NorthPoint(phi)), 0.0, 1e-9) << phi << " " << ramc;
            EXPECT_LT(p.y, 0.0) << phi << " " << ramc;
        }
}

}  // namespace
