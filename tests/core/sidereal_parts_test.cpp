// Sidereal shift of longitudes and charts, and the Arabic parts.
#include <gtest/gtest.h>

#include <cmath>

#include "core/DateCodec.h"
#include "core/Konstanty.h"
#include "core/Settings.h"
#include "core/astrocalcul/sidereal.h"
#include "core/vypocty/time.h"

namespace {

constexpr double kJ2000Noon = 2451545.0;

double Reduce(double x) {
    double r = std::fmod(x, 360.0);
    return r < 0 ? r + 360.0 : r;
}

class Sidereal : public ::testing::Test {
protected:
    void SetUp() override {
        ResetChartState();
        ResetSettingsStore();
        for (auto& b : BodySlots) b = Objekt{};
        for (int k = 1; k <= 12; ++k) SignRulers[k] = static_cast<Byte>(k <= 10 ? k : k - 10);
    }
    void TearDown() override { for (auto& b : BodySlots) b = Objekt{}; }

    // Body slots holding the codes in order, all active in `slot` unless listed as inactive.
    static void Choose(std::initializer_list<int> codes, int slot, std::initializer_list<int> inactive = {}) {
        int i = 1;
        for (int c : codes) {
            BodySlots[i].Cislo = c;
            bool active = true;
            for (int x : inactive) active = active && x != c;
            BodyActive[slot][i] = active;
            ++i;
        }
    }
};

TEST_F(Sidereal, ShiftSinceTheVernalPointYear) {
    EXPECT_EQ(JulianDayNumber(221, 3, 20) - 0.5, 1801856.5);
    const double expected =
        (PrecessionSinceJ2000(kJ2000Noon) - PrecessionSinceJ2000(1801856.5)) * kRadToDeg;
    EXPECT_NEAR(expected, 24.6702, 1e-4);
    // Default, explicit 221, and values that cannot be a year fall back to 221.
    for (const char* text : {"", "221", "abc", "0", "-5", "100000"}) {
        if (*text) WriteSetting("JarniBod", text);
        EXPECT_NEAR(SiderealShift(kJ2000Noon), expected, 1e-9) << '"' << text << '"';
    }
    // Another year moves the zero point: read on every call.
    WriteSetting("JarniBod", "1000");
    const double later = SiderealShift(kJ2000Noon);
    EXPECT_LT(later, expected);
    EXPECT_NEAR(later,
                (PrecessionSinceJ2000(kJ2000Noon) - PrecessionSinceJ2000(JulianDayNumber(1000, 3, 20) - 0.5)) *
                    kRadToDeg,
                1e-9);
}

TEST_F(Sidereal, TropicalToSidereal) {
    const double shift = SiderealShift(kJ2000Noon);
    struct Case { double tropical, sidereal; } cases[] = {
        {10.0, 10.0 - shift + 360.0},   // about 345.33, sign 12
        {100.0, 100.0 - shift},
        {shift, 0.0},
        {0.0, 360.0 - shift},
    };
    for (const auto& c : cases) EXPECT_NEAR(TropicalToSidereal(c.tropical, kJ2000Noon), c.sidereal, 1e-9);
    EXPECT_NEAR(TropicalToSidereal(10.0, kJ2000Noon), 345.33, 0.01);
    EXPECT_EQ(SignOf(TropicalToSidereal(10.0, kJ2000Noon)), 12);
}

TEST_F(Sidereal, HouseOfLongitude) {
    Dom cusps[13];
    for (int k = 1; k <= 12; ++k) cusps[k].delka = Reduce(350.0 + 30.0 * (k - 1));
    struct Case { double lon; Byte house; } cases[] = {
        {355.0, 1}, {350.0, 12}, {20.0, 2}, {19.0, 1}, {349.0, 12}, {200.0, 8}, {199.0, 7}, {0.0, 1},
    };
    for (const auto& c : cases) EXPECT_EQ(HouseOfLongitude(cusps, c.lon, 0), c.house) << c.lon;
    // No arc holds it: the old value stays.
    Dom flat[13];
    EXPECT_EQ(HouseOfLongitude(flat, 100.0, 7), 7);
}

TEST_F(Sidereal, ChartToSiderealShiftsActiveObjectsAndCusps) {
    const int s = 2;
    ChartSlots[s].JD = kJ2000Noon;
    HousesValid[s] = true;
    Choose({1, 2, 3, 8, 11, 13, 18, 105, 201, 301}, s, {8});
    const double lon[] = {10.0, 100.0, 200.0, 300.0};
    for (int c = 1; c <= 10; ++c) {
        Planets[s][c].delka = lon[c % 4] + c;
        Planets[s][c].znameni = SignOf(Planets[s][c].delka);
        Planets[s][c].Dum = 5;
        Planets[s][c].sirka = 1.5;
    }
    Points[s][11].delka = 15.0;
    Points[s][13].delka = 120.0;
    Points[s][18].delka = 359.0;
    AsteroidPositions[s][5].delka = 24.0;
    AsteroidPositions[s][5].Vladce = 9;
    ArabicParts[s][1].delka = 50.0;
    StarPositions[s][1].delka = 2.3;
    for (int k = 1; k <= 12; ++k) Houses[s][k].delka = 30.0 * (k - 1) + 5.0;

    const double shift = SiderealShift(kJ2000Noon);
    ChartToSidereal(s);
    EXPECT_NEAR(Ayanamsa[s], -shift, 1e-12);
    EXPECT_NEAR(Ayanamsa[s], -24.67, 0.01);

    auto expectShifted = [&](double now, Byte sign, double tropical, const char* what) {
        EXPECT_NEAR(now, Reduce(tropical - shift), 1e-9) << what;
        EXPECT_EQ(sign, SignOf(Reduce(tropical - shift))) << what;
    };
    for (int c : {1, 2, 3}) {
        expectShifted(Planets[s][c].delka, Planets[s][c].znameni, lon[c % 4] + c, "planet");
        EXPECT_EQ(Planets[s][c].Vladce, SignRulers[Planets[s][c].znameni]);
        EXPECT_EQ(Planets[s][c].Dum, 5);      // house placements stay
        EXPECT_EQ(Planets[s][c].sirka, 1.5);  // latitudes stay
    }
    // Inactive, or not chosen: tropical longitude and sign kept.
    EXPECT_EQ(Planets[s][8].delka, lon[0] + 8);
    EXPECT_EQ(Planets[s][8].znameni, SignOf(lon[0] + 8));
    EXPECT_EQ(Planets[s][9].delka, lon[1] + 9);
    expectShifted(Points[s][11].delka, Points[s][11].znameni, 15.0, "node");
    expectShifted(Points[s][13].delka, Points[s][13].znameni, 120.0, "Asc");
    expectShifted(Points[s][18].delka, Points[s][18].znameni, 359.0, "seven-year point");
    expectShifted(AsteroidPositions[s][5].delka, AsteroidPositions[s][5].znameni, 24.0, "asteroid");
    EXPECT_EQ(AsteroidPositions[s][5].Vladce, 9);
    expectShifted(ArabicParts[s][1].delka, ArabicParts[s][1].znameni, 50.0, "part");
    expectShifted(StarPositions[s][1].delka, StarPositions[s][1].znameni, 2.3, "star");
    EXPECT_EQ(Points[s][14].delka, 0.0);  // not chosen

    for (int k = 1; k <= 12; ++k) {
        const double tropical = 30.0 * (k - 1) + 5.0;
        expectShifted(Houses[s][k].delka, Houses[s][k].znameni, tropical, "cusp");
        EXPECT_EQ(Houses[s][k].Vladce, SignRulers[Houses[s][k].znameni]);
        // The ruler's house among the shifted cusps.
        const Byte ruler = Houses[s][k].Vladce;
        EXPECT_EQ(Houses[s][k].VladceVdome, HouseOfLongitude(Houses[s], Planets[s][ruler].delka, 0)) << k;
    }
}

TEST_F(Sidereal, OuterChartTakesNatalHousesAfterTheShift) {
    // Natal cusps (already sidereal) every 30 degrees from 0.
    HousesValid[2] = true;
    for (int k = 1; k <= 12; ++k) Houses[2][k].delka = 30.0 * (k - 1);
    const int s = 4;
    ChartSlots[s].JD = kJ2000Noon;
    HousesValid[s] = true;
    Choose({1, 2, 13}, s);
    BodyActive[2][1] = BodyActive[2][2] = BodyActive[2][3] = true;
    Planets[s][1].delka = 40.0;    // tropical house 2, sidereal about 15.3: house 1
    Planets[s][1].DumNat = 2;
    Planets[s][2].delka = 70.0;    // sidereal about 45.3: house 2
    Points[s][13].delka = 10.0;    // sidereal about 345.3: house 12
    for (int k = 1; k <= 12; ++k) Houses[s][k].delka = Reduce(40.0 + 30.0 * (k - 1));
    ChartToSidereal(s);
    EXPECT_EQ(Planets[s][1].DumNat, 1);
    EXPECT_EQ(Planets[s][2].DumNat, 2);
    EXPECT_EQ(Points[s][13].DumNat, 12);
    for (int k = 1; k <= 12; ++k) EXPECT_EQ(Houses[s][k].VDome, HouseOfLongitude(Houses[2], Houses[s][k].delka, 0));
    EXPECT_EQ(Houses[s][1].VDome, 1);

    // Without natal houses nothing natal is touched.
    HousesValid[2] = false;
    Planets[s][1].delka = 40.0;
    Planets[s][1].DumNat = 9;
    Houses[s][1].VDome = 9;
    ChartToSidereal(s);
    EXPECT_EQ(Planets[s][1].DumNat, 9);
    EXPECT_EQ(Houses[s][1].VDome, 9);

    // Without own houses the cusps stay.
    HousesValid[s] = false;
    const double cusp = Houses[s][3].delka;
    ChartToSidereal(s);
    EXPECT_EQ(Houses[s][3].delka, cusp);
    ChartToSidereal(5);  // out of range: ignored
    ChartToSidereal(-1);
}

// Planets Sun..Neptune at distinct longitudes; Ascendant `asc`, Sun `sun`.
void SetChart(int s, double asc, double sun) {
    Points[s][13].delka = asc;
    for (int p = 1; p <= 10; ++p) Planets[s][p].delka = 7.0 + 37.0 * p;
    Planets[s][1].delka = sun;
}

TEST_F(Sidereal, ArabicPartsByDay) {
    SetChart(0, 100.0, 30.0);  // Sun above the horizon
    WriteSetting("DenNoc", "1");
    CalcArabicParts(0);
    const auto& P = Planets[0];
    EXPECT_NEAR(ArabicParts[0][1].delka, Reduce(100.0 + P[1].delka - P[2].delka), 1e-9);  // Asc + Sun - Moon
    EXPECT_NEAR(ArabicParts[0][9].delka, Reduce(100.0 + P[2].delka - P[1].delka), 1e-9);  // Asc + Moon - Sun
    EXPECT_NEAR(ArabicParts[0][72].delka, Reduce(100.0 + P[9].delka - P[8].delka), 1e-9); // Neptune - Uranus
    // The whole numbering: j = (i - 1) div 8 + 1, k the next number of 1..9 without j.
    for (int i = 1; i <= 72; ++i) {
        const int j = (i - 1) / 8 + 1;
        int k = (i - 1) % 8 + 1;
        if (k >= j) ++k;
        EXPECT_NEAR(ArabicParts[0][i].delka, Reduce(100.0 + P[j].delka - P[k].delka), 1e-9) << i;
        EXPECT_GE(ArabicParts[0][i].delka, 0.0);
        EXPECT_LE(ArabicParts[0][i].delka, 360.0);
    }
}

TEST_F(Sidereal, ArabicPartsReversedAtNightOnlyWhenAsked) {
    struct Case { double asc, sun; const char* denNoc; bool reversed; } cases[] = {
        {100.0, 150.0, "1", true},    // below the horizon
        {100.0, 100.0, "1", true},    // exactly on the Ascendant: night
        {100.0, 280.0, "1", false},   // exactly on the Descendant: day
        {100.0, 150.0, "0", false},   // never reversed
        {100.0, 150.0, "", false},    // default "0"
        {100.0, 150.0, "True", true}, // anything but "0" reverses
        {200.0, 300.0, "1", true},    // the night half runs through 0 degrees
        {200.0, 10.0, "1", true},
        {200.0, 100.0, "1", false},
    };
    for (const auto& c : cases) {
        ResetSettingsStore();
        if (*c.denNoc) WriteSetting("DenNoc", c.denNoc);
        SetChart(3, c.asc, c.sun);
        CalcArabicParts(3);
        const double sun = Planets[3][1].delka, moon = Planets[3][2].delka;
        const double part9 = c.reversed ? c.asc + sun - moon : c.asc + moon - sun;
        EXPECT_NEAR(ArabicParts[3][9].delka, Reduce(part9), 1e-9) << c.asc << " " << c.sun << " " << c.denNoc;
    }
    CalcArabicParts(5);  // out of range: ignored
}

}  // namespace
