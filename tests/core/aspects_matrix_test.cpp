// Aspect matrices of single and cross charts, the parallels and the composite.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/AstroCalcul.h"
#include "core/Settings.h"

namespace {

constexpr double kEps = 1e-9;

// A small chart state: codes 1..20 in body slots 1..20, nothing active, no
// aspect shown, every orb 0 unless a test sets it.
class ChartFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ResetChartState();
        InitKonstanty();
        ResetSettingsStore();
        for (auto& row : OrbTable)
            for (auto& v : row) v = 0;
        for (auto& row : AspectShown)
            for (auto& f : row) f = false;
        for (auto& b : BodySlots) b = Objekt{};
        for (int i = 1; i <= 20; ++i) BodySlots[i].Cislo = i;
        ChosenObjectCounts = PocetO{};
        ChosenObjectCounts.celkem = 20;
        for (auto& s : ShowHouses) s = true;
        RefreshOrbSettings();
    }

    static int SlotOf(int code) {
        for (int i = 1; i <= kBodySlots; ++i)
            if (BodySlots[i].Cislo == code) return i;
        return 0;
    }
    // Makes a code active in a slot at a longitude.
    static void Put(int slot, int code, double lon) {
        BodyActive[slot][SlotOf(code)] = true;
        if (code <= 10) Planets[slot][code].delka = lon;
        else if (code <= 20) Points[slot][code].delka = lon;
        else if (code <= 199) AsteroidPositions[slot][code - 100].delka = lon;
        else if (code <= 299) ArabicParts[slot][code - 200].delka = lon;
        else StarPositions[slot][code - 300].delka = lon;
    }
    static void ShowMajors(int slot) {
        for (int n = 1; n <= 5; ++n) AspectShown[slot][n] = true;
    }
    // Every orb of every class pair and group.
    static void AllOrbs(Byte v) {
        for (int r = 1; r <= kOrbRows; ++r)
            for (int c = 1; c <= kOrbColumns; ++c) OrbTable[r][c] = v;
    }
    static void SetCusps(int slot, double first) {
        HousesValid[slot] = true;
        for (int k = 1; k <= 12; ++k) Houses[slot][k].delka = std::fmod(first + 30.0 * (k - 1), 360.0);
    }
    static const Aspekt& Cell(int slot, int row, int col) { return Aspects[slot][row][col]; }
};

// ---- single chart ---------------------------------------------------------

TEST_F(ChartFixture, ExactConjunctionWithOrbZero) {
    ShowMajors(2);
    Put(2, 1, 100.0);
    Put(2, 3, 100.0);
    CalcChartAspects(2);
    const Aspekt& c = Cell(2, 1, 3);
    EXPECT_EQ(c.Cislo, 1);
    EXPECT_NEAR(c.Orbis, 0.0, kEps);
    EXPECT_NEAR(c.MaxOrbis, 0.0, kEps);
    EXPECT_EQ(Cell(2, 3, 1).Cislo, 1);
}

TEST_F(ChartFixture, OrbLimitIsInclusiveAndUsesNatalOrbs) {
    ShowMajors(2);
    OrbTable[1 + 18 * 2][2] = 6;  // Sun (row) and Moon (column), square
    Put(2, 1, 0.0);
    Put(2, 2, 96.0);  // 6 off the square: on the limit
    Put(2, 3, 96.5);  // Sun-Mercury: orb 0, no aspect
    CalcChartAspects(2);
    EXPECT_EQ(Cell(2, 1, 2).Cislo, 3);
    EXPECT_NEAR(Cell(2, 1, 2).Orbis, 6.0, kEps);
    EXPECT_NEAR(Cell(2, 1, 2).MaxOrbis, 6.0, kEps);
    EXPECT_NEAR(Cell(2, 2, 1).Uhel, 96.0, kEps);
    EXPECT_EQ(Cell(2, 2, 1).Cislo, 3);
    EXPECT_EQ(Cell(2, 1, 3).Cislo, 0);
    EXPECT_NEAR(Cell(2, 1, 3).Uhel, 96.5, kEps);  // stored also without aspect
}

TEST_F(ChartFixture, HalfwayDistanceTestsTheSextileOnly) {
    AspectShown[2][2] = true;
    AspectShown[2][8] = true;
    AllOrbs(10);
    Put(2, 1, 0.0);
    Put(2, 2, 52.5);
    CalcChartAspects(2);
    EXPECT_EQ(Cell(2, 1, 2).Cislo, 2);
    EXPECT_NEAR(Cell(2, 1, 2).Orbis, 7.5, kEps);
}

TEST_F(ChartFixture, SkippedPairsOfASingleChart) {
    ShowMajors(0);
    AllOrbs(10);
    for (int c = 11; c <= 20; ++c) Put(0, c, 0.0);
    Points[0][12].delka = 180.0;  // the nodes in exact opposition
    Points[0][20].delka = 180.0;
    CalcChartAspects(0);
    EXPECT_EQ(Cell(0, 11, 12).Cislo, 0);  // north and south node
    EXPECT_EQ(Cell(0, 19, 20).Cislo, 0);  // vertex and antivertex
    for (int a = 13; a <= 16; ++a)
        for (int b = 13; b <= 16; ++b) EXPECT_EQ(Cell(0, a, b).Cislo, 0) << a << " " << b;
    EXPECT_EQ(Cell(0, 11, 13).Cislo, 1);  // node and Ascendant do count
    EXPECT_EQ(Cell(0, 11, 20).Cislo, 5);
}

TEST_F(ChartFixture, DiagonalAndInactiveObjects) {
    ShowMajors(2);
    Put(2, 1, 10.0);
    Planets[2][2].delka = 10.0;  // Moon not active
    CalcChartAspects(2);
    EXPECT_EQ(Cell(2, 1, 1).Cislo, 1);  // an object with itself
    EXPECT_EQ(Cell(2, 1, 2).Cislo, 0);
    EXPECT_NEAR(Cell(2, 1, 2).Uhel, 0.0, kEps);
}

TEST_F(ChartFixture, NothingShownLeavesClearedMatrix) {
    Put(2, 1, 10.0);
    Put(2, 2, 10.0);
    Aspects[2][1][2].Cislo = 4;
    Aspects[2][1][2].Uhel = 33;
    CalcChartAspects(2);
    EXPECT_EQ(Cell(2, 1, 2).Cislo, 0);
    EXPECT_NEAR(Cell(2, 1, 2).Uhel, 0.0, kEps);
}

TEST_F(ChartFixture, CuspCellsOfASingleChart) {
    ShowMajors(2);
    AllOrbs(0);
    SetCusps(2, 15.0);       // cusp k at 15 + 30 (k - 1)
    Put(2, 1, 105.0);        // on cusp 4
    Put(2, 13, 15.0);        // the Ascendant takes no cusp cells
    CalcChartAspects(2);
    EXPECT_EQ(Cell(2, 1, 34).Cislo, 1);
    EXPECT_EQ(Cell(2, 34, 1).Cislo, 1);
    EXPECT_EQ(Cell(2, 1, 40).Cislo, 5);  // cusp 10 at 285
    EXPECT_NEAR(Cell(2, 1, 31).Uhel, 90.0, kEps);
    EXPECT_NEAR(Cell(2, 13, 31).Uhel, 0.0, kEps);
    EXPECT_EQ(Cell(2, 13, 31).Cislo, 0);
    // Hidden houses: no cusp cells.
    ShowHouses[2] = false;
    CalcChartAspects(2);
    EXPECT_EQ(Cell(2, 1, 34).Cislo, 0);
    EXPECT_NEAR(Cell(2, 1, 31).Uhel, 0.0, kEps);
}

TEST_F(ChartFixture, BodySlotsDifferFromCodes) {
    // Sun..Saturn, then an asteroid, a part and a star.
    for (int i = 8; i <= 20; ++i) BodySlots[i].Cislo = 0;
    BodySlots[8].Cislo = 103;
    BodySlots[9].Cislo = 205;
    BodySlots[10].Cislo = 310;
    ShowMajors(2);
    Put(2, 1, 0.0);
    Put(2, 103, 120.0);
    Put(2, 205, 180.0);
    Put(2, 310, 60.0);
    CalcChartAspects(2);
    EXPECT_EQ(Cell(2, 1, 8).Cislo, 4);
    EXPECT_EQ(Cell(2, 1, 9).Cislo, 5);
    EXPECT_EQ(Cell(2, 1, 10).Cislo, 2);
    EXPECT_EQ(Cell(2, 8, 9).Cislo, 2);
}

// ---- cross chart ----------------------------------------------------------

TEST_F(ChartFixture, CrossChartTestsTheNodesAndUsesTransitOrbs) {
    WriteSetting("orbis_tranzit", "50");
    WriteSetting("orbis_partner", "25");
    RefreshOrbSettings();
    ShowMajors(4);
    ShowMajors(3);
    OrbTable[1 + 18 * 2][2] = 8;  // Sun row, Moon column, square
    Put(2, 11, 40.0);
    Put(2, 1, 0.0);
    Put(4, 11, 40.0);
    Put(4, 12, 220.0);
    Put(4, 2, 93.9);
    CalcCrossAspects(4);
    EXPECT_EQ(Cell(4, 11, 11).Cislo, 1);  // natal node with transit node
    EXPECT_EQ(Cell(4, 11, 12).Cislo, 5);
    EXPECT_EQ(Cell(4, 1, 2).Cislo, 3);    // 3.9 within 8 x 50 %
    EXPECT_NEAR(Cell(4, 1, 2).MaxOrbis, 4.0, kEps);
    EXPECT_EQ(Cell(4, 2, 1).Cislo, 0);    // only the natal-row cell
    // The same positions as a partner chart: 8 x 25 % = 2.
    Put(3, 2, 93.9);
    CalcCrossAspects(3);
    EXPECT_EQ(Cell(3, 1, 2).Cislo, 0);
    EXPECT_NEAR(Cell(3, 1, 2).Uhel, 93.9, kEps);
}

TEST_F(ChartFixture, CrossChartSkipsTwoStarsAndKeepsStarToBody) {
    BodySlots[21].Cislo = 301;
    ShowMajors(4);
    Put(2, 301, 50.0);
    Put(4, 301, 50.0);
    Put(4, 1, 50.0);
    CalcCrossAspects(4);
    EXPECT_EQ(Cell(4, 21, 21).Cislo, 0);
    EXPECT_NEAR(Cell(4, 21, 21).Uhel, 0.0, kEps);
    EXPECT_EQ(Cell(4, 21, 1).Cislo, 1);
}

TEST_F(ChartFixture, CrossChartCuspBlocks) {
    ShowMajors(4);
    SetCusps(2, 0.0);
    SetCusps(4, 10.0);
    Put(2, 13, 0.0);   // natal angles take part in the cusp aspects
    Put(4, 1, 90.0);
    CalcCrossAspects(4);
    EXPECT_EQ(Cell(4, 13, 31).Cislo, 0);      // Asc 0 vs transit cusp 1 at 10
    EXPECT_NEAR(Cell(4, 13, 31).Uhel, 10.0, kEps);
    EXPECT_EQ(Cell(4, 13, 40).Cislo, 0);      // transit cusp 10 at 280: 80
    EXPECT_NEAR(Cell(4, 13, 40).Uhel, 80.0, kEps);
    EXPECT_EQ(Cell(4, 34, 1).Cislo, 1);       // natal cusp 4 (90) vs transit Sun
    EXPECT_NEAR(Cell(4, 31 + 1, 31).Uhel, 40.0, kEps);  // transit cusp 2 (40) vs natal cusp 1 (0)
    EXPECT_EQ(Cell(4, 31, 31 + 3).Cislo, 0);  // transit cusp 1 (10) vs natal cusp 4 (90): 80
    EXPECT_NEAR(Cell(4, 31, 31 + 3).Uhel, 80.0, kEps);
    AllOrbs(20);  // 10 degrees at the default transit percentage of 50
    CalcCrossAspects(4);
    EXPECT_EQ(Cell(4, 13, 31).Cislo, 1);
    EXPECT_EQ(Cell(4, 31, 34).Cislo, 3);
    // Without the slot's houses only the natal cusp rows remain.
    HousesValid[4] = false;
    CalcCrossAspects(4);
    EXPECT_EQ(Cell(4, 13, 31).Cislo, 0);
    EXPECT_EQ(Cell(4, 31, 34).Cislo, 0);
    EXPECT_EQ(Cell(4, 34, 1).Cislo, 1);
}

TEST_F(ChartFixture, ScratchSlotHasNoCuspsPartsOrStars) {
    BodySlots[21].Cislo = 201;
    ShowMajors(5);
    HousesValid[5] = true;  // even when flagged, slot 5 keeps no cusps
    Put(2, 1, 0.0);
    BodyActive[5][21] = true;
    BodyActive[5][1] = true;
    Planets[5][1].delka = 0.0;
    CalcCrossAspects(5);
    EXPECT_EQ(Cell(5, 1, 1).Cislo, 1);
    EXPECT_EQ(Cell(5, 1, 21).Cislo, 0);
    for (int k = 31; k <= 42; ++k) EXPECT_EQ(Cell(5, 1, k).Cislo, 0);
}

TEST_F(ChartFixture, CrossAspectsRejectSingleChartSlots) {
    ShowMajors(2);
    Put(2, 1, 0.0);
    Put(2, 2, 0.0);
    CalcChartAspects(2);
    CalcCrossAspects(2);  // not a cross slot: nothing changes
    EXPECT_EQ(Cell(2, 1, 2).Cislo, 1);
}

// ---- parallels ------------------------------------------------------------

TEST_F(ChartFixture, DeclinationContraparallelExample) {
    WriteSetting("DeklOrbis", "1");
    Put(2, 1, 0.0);
    Planets[2][1].deklinace = 20.0;
    Put(4, 5, 0.0);
    Planets[4][5].deklinace = -20.5;
    CalcDeclinationParallels(4);
    EXPECT_EQ(DeclinationParallels[4][1][5].Cislo, 2);
    EXPECT_NEAR(DeclinationParallels[4][1][5].Orbis, 0.5, kEps);
    EXPECT_EQ(DeclinationParallels[4][5][1].Cislo, 0);  // cross charts are not mirrored
}

TEST_F(ChartFixture, ParallelOrbIsStrictAndLatitudeHalf) {
    WriteSetting("DeklOrbis", "1");
    struct Case { double a, b; int decl, lat; } cases[] = {
        {10.0, 10.99, 1, 0},   // 0.99 < 1; latitude orb 0.5
        {10.0, 11.0, 0, 0},    // exactly the orb: no parallel
        {10.0, -10.4, 2, 4},   // contraparallel in both
        {-3.0, -3.2, 1, 3},    // both south: parallel
        {0.0, -0.3, 2, 4},     // 0 counts as north
    };
    for (const auto& c : cases) {
        Put(2, 1, 0);
        Put(2, 3, 0);
        Planets[2][1].deklinace = c.a;
        Planets[2][3].deklinace = c.b;
        Planets[2][1].sirka = c.a;
        Planets[2][3].sirka = c.b;
        CalcDeclinationParallels(2);
        CalcLatitudeParallels(2);
        EXPECT_EQ(DeclinationParallels[2][1][3].Cislo, c.decl) << c.a << " " << c.b;
        EXPECT_EQ(DeclinationParallels[2][3][1].Cislo, c.decl);
        EXPECT_EQ(LatitudeParallels[2][1][3].Cislo, c.lat) << c.a << " " << c.b;
    }
}

TEST_F(ChartFixture, ParallelsOnlyForPlanetsAndAsteroids) {
    BodySlots[21].Cislo = 102;
    Put(2, 1, 0);
    Put(2, 11, 0);
    Put(2, 102, 0);
    Planets[2][1].deklinace = 5.0;
    AsteroidPositions[2][2].deklinace = -5.2;
    CalcDeclinationParallels(2);
    EXPECT_EQ(DeclinationParallels[2][1][21].Cislo, 2);
    EXPECT_EQ(DeclinationParallels[2][21][1].Cislo, 2);
    EXPECT_EQ(DeclinationParallels[2][1][11].Cislo, 0);
    EXPECT_EQ(DeclinationParallels[2][1][1].Cislo, 0);  // not with itself in a single chart
}

TEST_F(ChartFixture, CrossParallelsCompareABodyWithItsNatalPlace) {
    Put(2, 4, 0);
    Put(3, 4, 0);
    Planets[2][4].deklinace = 12.0;
    Planets[3][4].deklinace = 12.3;
    CalcDeclinationParallels(3);
    EXPECT_EQ(DeclinationParallels[3][4][4].Cislo, 1);
}

TEST_F(ChartFixture, UnreadableParallelOrbFallsBackToDefault) {
    Put(2, 1, 0);
    Put(2, 3, 0);
    Planets[2][1].deklinace = 10.0;
    Planets[2][3].deklinace = 10.9;
    WriteSetting("DeklOrbis", "abc");
    CalcDeclinationParallels(2);
    EXPECT_EQ(DeclinationParallels[2][1][3].Cislo, 1);
    WriteSetting("DeklOrbis", "0");
    CalcDeclinationParallels(2);
    EXPECT_EQ(DeclinationParallels[2][1][3].Cislo, 0);
}

// ---- composite ------------------------------------------------------------

TEST_F(ChartFixture, CompositeCuspsAcrossZero) {
    SignRulers[1] = 5;
    SignRulers[7] = 4;
    SetCusps(2, 350.0);
    SetCusps(3, 10.0);
    ChartSlots[1].CasNeznamy = true;
    CalcComposite();
    ASSERT_TRUE(HousesValid[1]);
    EXPECT_FALSE(ChartSlots[1].CasNeznamy);
    EXPECT_NEAR(Houses[1][1].delka, 0.0, kEps);
    EXPECT_NEAR(Houses[1][7].delka, 180.0, kEps);
    EXPECT_EQ(Houses[1][1].znameni, 1);
    EXPECT_EQ(Houses[1][1].Vladce, 5);
    EXPECT_EQ(Houses[1][7].znameni, 7);
    EXPECT_EQ(Houses[1][7].Vladce, 4);
    for (int k = 1; k <= 12; ++k) {
        EXPECT_NEAR(Houses[1][k].delka, 30.0 * (k - 1), kEps) << k;
        EXPECT_GE(Houses[1][k].znameni, 1);
        EXPECT_LE(Houses[1][k].znameni, 12);
    }
}

TEST_F(ChartFixture, CompositeOppositeCuspOf360IsReduced) {
    HousesValid[2] = HousesValid[3] = true;
    for (int k = 1; k <= 12; ++k) Houses[2][k].delka = Houses[3][k].delka = 30.0 * (k - 1);
    Houses[2][1].delka = 170.0;
    Houses[3][1].delka = 190.0;  // midpoint 180: its opposite is 360
    CalcComposite();
    EXPECT_NEAR(Houses[1][1].delka, 180.0, kEps);
    EXPECT_NEAR(Houses[1][7].delka, 0.0, kEps);
    EXPECT_EQ(Houses[1][7].znameni, 1);
}

TEST_F(ChartFixture, CompositePositionsHousesAndCounts) {
    for (int s = 1; s <= 12; ++s) SignRulers[s] = ClassicRulers[s];
    SetCusps(2, 0.0);
    SetCusps(3, 0.0);
    Put(2, 1, 350.0);
    Put(3, 1, 20.0);
    Planets[2][1].deklinace = 10.0;
    Planets[3][1].deklinace = -4.0;
    Planets[2][1].sirka = 1.0;
    Planets[3][1].sirka = 2.0;
    Put(2, 5, 50.0);
    Put(3, 5, 70.0);      // Mars at 60: exactly on cusp 3, the higher house wins
    Put(2, 11, 100.0);
    Put(3, 11, 120.0);
    Put(2, 3, 10.0);      // Mercury only in slot 2: not in the composite
    Planets[1][1].rychlost = 0.7;
    CalcComposite();
    EXPECT_NEAR(Planets[1][1].delka, 5.0, kEps);
    EXPECT_NEAR(Planets[1][1].deklinace, 3.0, kEps);
    EXPECT_NEAR(Planets[1][1].sirka, 1.5, kEps);
    EXPECT_EQ(Planets[1][1].znameni, 1);
    EXPECT_EQ(Planets[1][1].Vladce, 5);
    EXPECT_EQ(Planets[1][1].Dum, 1);
    EXPECT_NEAR(Planets[1][1].rychlost, 0.7, kEps);  // speed left as it was
    EXPECT_NEAR(Planets[1][5].delka, 60.0, kEps);
    EXPECT_EQ(Planets[1][5].Dum, 3);
    EXPECT_NEAR(Points[1][11].delka, 110.0, kEps);
    EXPECT_EQ(Points[1][11].Dum, 4);
    EXPECT_TRUE(BodyActive[1][1]);
    EXPECT_TRUE(BodyActive[1][11]);
    EXPECT_FALSE(BodyActive[1][3]);
    EXPECT_EQ(ActiveBodyCounts[1].celkem, 3);
    EXPECT_EQ(ActiveBodyCounts[1].Planety, 2);
    EXPECT_EQ(ActiveBodyCounts[1].Nehmotne, 1);
    // Cusp 1 in Aries is ruled by Mars, which stands in house 3.
    EXPECT_EQ(Houses[1][1].VladceVdome, 3);
}

TEST_F(ChartFixture, CompositeWithoutBirthTimeHasNoHouses) {
    SetCusps(2, 0.0);
    HousesValid[3] = false;   // partner without a birth time
    Put(2, 1, 10.0);
    Put(3, 1, 30.0);
    Planets[1][1].Dum = 9;
    HousesValid[1] = true;
    CalcComposite();
    EXPECT_FALSE(HousesValid[1]);
    EXPECT_NEAR(Planets[1][1].delka, 20.0, kEps);
    EXPECT_EQ(Planets[1][1].Dum, 9);  // no house written
}

TEST_F(ChartFixture, CompositeAspectsUseNatalOrbs) {
    ShowMajors(1);
    Put(2, 1, 0.0);
    Put(3, 1, 10.0);
    Put(2, 2, 180.0);
    Put(3, 2, 190.0);
    CalcComposite();
    CalcChartAspects(1);
    EXPECT_EQ(Cell(1, 1, 2).Cislo, 5);
}

TEST_F(ChartFixture, CompositeAspectsAllowTheFullNatalOrbOfEachKind) {
    // Partner and transit charts take a share of the table's orbs; the composite takes it whole.
    WriteSetting("orbis_partner", "50");
    WriteSetting("orbis_tranzit", "25");
    ShowMajors(1);
    // Sun (class 1) with Moon (class 2): conjunction 8, sextile 3, square 5, trine 6, opposition 7.
    const double orbs[6] = {0, 8, 3, 5, 6, 7};
    for (int kind = 1; kind <= 5; ++kind) {
        OrbTable[1 + 18 * AspectOrbGroup(kind)][2] = static_cast<Byte>(orbs[kind]);
        OrbTable[2 + 18 * AspectOrbGroup(kind)][1] = static_cast<Byte>(orbs[kind]);
    }
    struct Case {
        int kind;
        double deviation;
        bool aspect;
    };
    const Case cases[] = {
        {1, 7.5, true},  {1, -8.0, true},  {1, 8.2, false},  {2, 2.9, true},  {2, -3.1, false},
        {3, 4.9, true},  {3, 5.05, false}, {4, -5.9, true},  {4, 6.1, false}, {5, 6.9, true},
        {5, -7.0, true}, {5, 7.2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + " " + std::to_string(c.deviation));
        // Midpoints: the Sun at 100, the Moon at the kind's angle plus the deviation from it;
        // each pair of natal and partner positions lies 20 degrees apart.
        const double moon = 100.0 + AspectList[c.kind].Uhel + c.deviation;
        Put(2, 1, 90.0);
        Put(3, 1, 110.0);
        Put(2, 2, moon - 10.0);
        Put(3, 2, moon + 10.0);
        ASSERT_TRUE(ComputeChartSlot(kCompositeSlot));
        ASSERT_NEAR(Planets[1][1].delka, 100.0, kEps);
        ASSERT_NEAR(Planets[1][2].delka, moon, kEps);
        const Aspekt& a = Cell(1, SlotOf(1), SlotOf(2));
        EXPECT_EQ(a.Cislo, c.aspect ? c.kind : 0);
        if (c.aspect) {
            EXPECT_NEAR(a.Orbis, std::fabs(c.deviation), 1e-9);
            EXPECT_DOUBLE_EQ(a.MaxOrbis, orbs[c.kind]);
        }
        EXPECT_EQ(Cell(1, SlotOf(2), SlotOf(1)).Cislo, a.Cislo);
    }
}

}  // namespace
