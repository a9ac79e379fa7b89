// Distribution counts, summary text, dignities and strength of a chart slot.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include <string>

#include "core/AstroCalcul.h"
#include "core/Phrases.h"
#include "core/Settings.h"

namespace {

// Each test starts from a reset chart state, constants and settings, with every distribution
// counter at 0, so counts and texts come only from what the test places.
class SummaryFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ResetChartState();
        InitKonstanty();
        ResetSettingsStore();
        for (auto& b : BodySlots) b = Objekt{};
        // Body slot i holds code i, so planet, point and activity indices in these tests are the
        // same numbers.
        for (int i = 1; i <= 20; ++i) BodySlots[i].Cislo = i;
        // Summary text n reads as Tn, so an expected summary such as "T7 T15 " lists the chosen
        // texts in order, each followed by a space.
        for (int n = 1; n <= 26; ++n) SumTexts[n] = "T" + std::to_string(n);
        for (auto& s : QualityCounts) for (auto& v : s) v = 0;
        for (auto& s : HouseModeCounts) for (auto& v : s) v = 0;
        for (auto& s : ElementCounts) for (auto& v : s) v = 0;
        for (auto& s : HouseElementCounts) for (auto& v : s) v = 0;
        for (auto& s : PolarityCounts) for (auto& v : s) v = 0;
        for (auto& s : HorizonCounts) for (auto& v : s) v = 0;
        for (auto& s : MeridianCounts) for (auto& v : s) v = 0;
        std::map<int, std::array<std::string, 3>> phrases;
        const char* en[] = {"Domicile", "Reception with", "Exaltation", "Fall", "Detriment",
                            "Element", "Decan", "Face", "Term", "Peregrine"};
        // Phrases 996 to 1005 carry the dignity words in the third column, which LanguageIndex 2
        // selects; the Sila strings below are built from these words.
        for (int i = 0; i < 10; ++i) phrases[996 + i] = {"", "", en[i]};
        SetPhrasesForTest(phrases);
        LanguageIndex = 2;
        ObjectNames[4] = "Venus";
        ObjectNames[10] = "Pluto";
    }

    static void Active(int slot, int code, bool on = true) { BodyActive[slot][code] = on; }
    // A planet at a longitude with its sign.
    static void Place(int slot, int p, double lon, bool active = true) {
        // The sign is derived from the longitude because the counters read znameni;
        // SignOutsideRangeCountsOnlyAsEven sets only the sign and still gets counts.
        Planets[slot][p].delka = lon;
        Planets[slot][p].znameni = SignOf(lon);
        Active(slot, p, active);
    }
    // The summary is built from the counters already stored for the slot, so the text cases set
    // the counters directly.
    static std::string Codes(int slot) {
        BuildSummaryCodes(slot);
        return SummaryCodes[slot];
    }
};

// ---- summary text ---------------------------------------------------------

TEST_F(SummaryFixture, QualityThresholds) {
    // A quality text (T14 to T16) appears when the largest count is at least 4 above each of the
    // others: 7 against 3 qualifies, 6 against 3 does not. A lacking text (T17 for cardinal, T18
    // for fixed) needs a single lowest count; in {2,2,7} both low counts are 2, so none appears,
    // and mutable has no lacking text. T7 comes from the balanced polarity of 0 against 0.
    struct Case { int q1, q2, q3; const char* text; } cases[] = {
        {7, 3, 3, "T7 T14 "},   // 7 - 3 = 4: cardinal stands out
        {6, 3, 3, "T7 "},       // only 3 ahead
        {3, 8, 4, "T7 T15 "},
        {2, 2, 7, "T7 T16 "},   // the maximum; the minimum is tied
        {1, 5, 5, "T7 T17 "},   // cardinal lacking
        {6, 2, 6, "T7 T18 "},   // fixed lacking
        {6, 6, 2, "T7 "},       // mutable lacking appends nothing
        {4, 4, 0, "T7 "},
    };
    for (const auto& c : cases) {
        QualityCounts[2][1] = c.q1;
        QualityCounts[2][2] = c.q2;
        QualityCounts[2][3] = c.q3;
        EXPECT_EQ(Codes(2), c.text) << c.q1 << c.q2 << c.q3;
    }
}

// House modes add to the sign qualities: fixed 3 + 4 = 7, cardinal 2 + 1 = 3, mutable 3, so fixed
// leads by 4 and T15 appears.
TEST_F(SummaryFixture, HouseModesAddToQualities) {
    QualityCounts[0][2] = 3;
    HouseModeCounts[0][2] = 4;
    QualityCounts[0][1] = 2;
    HouseModeCounts[0][1] = 1;
    QualityCounts[0][3] = 3;
    EXPECT_EQ(Codes(0), "T7 T15 ");
}

TEST_F(SummaryFixture, ElementThresholds) {
    // Elements run fire, earth, air, water. A leader text (T19 to T22) needs the top count at
    // least 2 above every other, so 4 against 3 in the second case gives none. A lacking text (T23
    // to T26) needs a single lowest count, so {4,2,2,2} gets none and {4,4,4,2} gets T26.
    struct Case { int e[4]; const char* text; } cases[] = {
        {{4, 2, 2, 2}, "T7 T19 "},
        {{4, 3, 1, 3}, "T7 T25 "},   // no maximum text; air lacking
        {{1, 5, 3, 3}, "T7 T20 T23 "},
        {{3, 3, 5, 3}, "T7 T21 "},
        {{2, 2, 2, 4}, "T7 T22 "},
        {{4, 4, 4, 2}, "T7 T26 "},
        {{2, 3, 2, 3}, "T7 "},
    };
    for (const auto& c : cases) {
        for (int k = 0; k < 4; ++k) ElementCounts[1][k + 1] = c.e[k];
        EXPECT_EQ(Codes(1), c.text) << c.e[0] << c.e[1] << c.e[2] << c.e[3];
    }
}

// The first text comes from A - B: a lead of 2 gives T7, 3 and 5 give T1, 6 and 9 give T2, and 10
// gives T3; B ahead by 3, 6 or 10 gives T4, T5 or T6. The last rows add the horizon counts: 2 + 3
// against 2 is 5 to 2, giving T1, and 6 against 6 + 6 is 6 to 12, giving T5.
TEST_F(SummaryFixture, PolarityAndHorizonBalance) {
    // A = odd signs + above, B = even signs + below.
    struct Case { int odd, even, above, below; const char* text; } cases[] = {
        {5, 2, 0, 0, "T1 "}, {6, 1, 0, 0, "T1 "},  {7, 1, 0, 0, "T2 "}, {9, 0, 0, 0, "T2 "},
        {10, 0, 0, 0, "T3 "}, {2, 5, 0, 0, "T4 "}, {1, 7, 0, 0, "T5 "}, {0, 10, 0, 0, "T6 "},
        {4, 2, 0, 0, "T7 "}, {2, 4, 0, 0, "T7 "},  {2, 2, 3, 0, "T1 "}, {6, 6, 0, 6, "T5 "},
    };
    for (const auto& c : cases) {
        PolarityCounts[2][1] = c.odd;
        PolarityCounts[2][2] = c.even;
        HorizonCounts[2][1] = c.above;
        HorizonCounts[2][2] = c.below;
        // Keep the hemisphere texts out of this table.
        EXPECT_EQ(Codes(2).substr(0, 3), c.text) << c.odd << " " << c.even << " " << c.above;
    }
}

TEST_F(SummaryFixture, HemisphereTexts) {
    // East 4 against 0 gives T8 and west 4 gives T9, while 3 gives nothing. When both axes lean
    // one way a quadrant text follows: below-east T10, below-west T11, above-west T12, above-east
    // T13. The first code here comes from the horizon counts alone, since polarity is 0.
    struct Case { int above, below, east, west; const char* text; } cases[] = {
        {0, 0, 4, 0, "T7 T8 "},
        {0, 0, 0, 4, "T7 T9 "},
        {0, 0, 3, 0, "T7 "},
        {2, 6, 6, 2, "T4 T8 T10 "},
        {2, 6, 2, 6, "T4 T9 T11 "},
        {6, 2, 2, 6, "T1 T9 T12 "},
        {6, 2, 6, 2, "T1 T8 T13 "},
    };
    for (const auto& c : cases) {
        HorizonCounts[3][1] = c.above;
        HorizonCounts[3][2] = c.below;
        MeridianCounts[3][1] = c.east;
        MeridianCounts[3][2] = c.west;
        EXPECT_EQ(Codes(3), c.text) << c.above << c.below << c.east << c.west;
    }
}

// ---- counters -------------------------------------------------------------

TEST_F(SummaryFixture, CountersWithoutBirthTime) {
    // Without valid houses only the sign counts fill. The Sun and Moon count twice, so cardinal is
    // Sun 2 + Venus in Cancer 1 = 3, and odd polarity is Sun 2 + Mercury 1 = 3. The house and
    // hemisphere counters stay 0 even though the Sun has house 1.
    Place(2, 1, 15);    // Aries: cardinal, fire, odd
    Place(2, 2, 45);    // Taurus: fixed, earth, even
    Place(2, 3, 75);    // Gemini
    Place(2, 4, 105);   // Cancer
    Place(2, 5, 200, false);  // inactive: not counted
    Planets[2][1].Dum = 1;
    HousesValid[2] = false;
    CalcChartSummary(2);
    EXPECT_EQ(QualityCounts[2][1], 2 + 1);  // Sun, Cancer; the Sun again
    EXPECT_EQ(QualityCounts[2][2], 1 + 1);  // Moon; the Moon again
    EXPECT_EQ(QualityCounts[2][3], 1);
    EXPECT_EQ(ElementCounts[2][1], 2);
    EXPECT_EQ(ElementCounts[2][2], 2);
    EXPECT_EQ(ElementCounts[2][3], 1);
    EXPECT_EQ(ElementCounts[2][4], 1);
    EXPECT_EQ(PolarityCounts[2][1], 3);
    EXPECT_EQ(PolarityCounts[2][2], 3);
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(HouseModeCounts[2][i], 0);
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(HouseElementCounts[2][i], 0);
    for (int i = 1; i <= 2; ++i) {
        EXPECT_EQ(HorizonCounts[2][i], 0);
        EXPECT_EQ(MeridianCounts[2][i], 0);
    }
    // A and B from the polarity alone: 3 against 3.
    EXPECT_EQ(SummaryCodes[2].substr(0, 3), "T7 ");
}

TEST_F(SummaryFixture, HiddenSunAndMoonStillCountOnce) {
    // An inactive Sun and Moon still count, but once rather than twice, in sign and house counters
    // alike: house 4 adds to cardinal and water, house 11 to fixed and air. The horizon count
    // ignores them.
    Place(0, 1, 15, false);
    Place(0, 2, 45, false);
    Planets[0][1].Dum = 4;
    Planets[0][2].Dum = 11;
    HousesValid[0] = true;
    Points[0][13].delka = 0;
    Points[0][14].delka = 180;
    Active(0, 13);
    Active(0, 14);
    CalcChartSummary(0);
    EXPECT_EQ(QualityCounts[0][1], 1);
    EXPECT_EQ(QualityCounts[0][2], 1);
    EXPECT_EQ(PolarityCounts[0][1], 1);
    EXPECT_EQ(PolarityCounts[0][2], 1);
    EXPECT_EQ(HouseModeCounts[0][1], 1);
    EXPECT_EQ(HouseModeCounts[0][2], 1);
    EXPECT_EQ(HouseElementCounts[0][4], 1);
    EXPECT_EQ(HouseElementCounts[0][3], 1);
    EXPECT_EQ(HorizonCounts[0][1] + HorizonCounts[0][2], 0);
}

TEST_F(SummaryFixture, SignOutsideRangeCountsOnlyAsEven) {
    // Sign 0 belongs to no quality or element but is counted as even. The Sun and Moon, not marked
    // active here, count once each in Aries, which gives the totals of 2.
    Planets[2][3].znameni = 0;
    Active(2, 3);
    Planets[2][1].znameni = 1;
    Planets[2][2].znameni = 1;
    CountQualities(2);
    CountElements(2);
    CountPolarity(2);
    EXPECT_EQ(QualityCounts[2][1] + QualityCounts[2][2] + QualityCounts[2][3], 2);
    EXPECT_EQ(ElementCounts[2][1], 2);
    EXPECT_EQ(PolarityCounts[2][2], 1);
    EXPECT_EQ(PolarityCounts[2][1], 2);
}

TEST_F(SummaryFixture, HemispheresByAngles) {
    // Going forward from Asc to Desc is half 2. The Ascendant itself falls in that half and the
    // Descendant in half 1. With Asc 300 the arc wraps through 0, so 350 and 100 lie in half 2.
    // The Sun's 2 plus Mercury's 1 gives 3.
    struct Case { double asc, desc, lon; int half; } horizon[] = {
        {100, 280, 150, 2}, {100, 280, 300, 1}, {100, 280, 100, 2}, {100, 280, 280, 1},
        {300, 120, 350, 2}, {300, 120, 100, 2}, {300, 120, 200, 1}, {300, 120, 120, 1},
    };
    for (const auto& c : horizon) {
        ResetChartState();
        Points[2][13].delka = c.asc;
        Points[2][14].delka = c.desc;
        Active(2, 13);
        Active(2, 14);
        Place(2, 3, c.lon);
        Place(2, 1, c.lon);  // the Sun weighs 2
        CountHemispheresAsc(2);
        EXPECT_EQ(HorizonCounts[2][c.half], 3) << c.asc << " " << c.lon;
        EXPECT_EQ(HorizonCounts[2][3 - c.half], 0);
    }
    struct MCase { double mc, ic, lon; int half; } meridian[] = {
        {10, 190, 200, 2}, {10, 190, 5, 2}, {10, 190, 100, 1}, {10, 190, 10, 1},
        {190, 10, 100, 2}, {190, 10, 300, 1}, {190, 10, 10, 2},
    };
    // Going forward from MC to IC is half 1, with the MC included: MC 10 puts 100 and 10 in half
    // 1, and MC 190 puts the IC at 10 in half 2.
    for (const auto& c : meridian) {
        ResetChartState();
        Points[2][15].delka = c.mc;
        Points[2][16].delka = c.ic;
        Active(2, 15);
        Active(2, 16);
        Place(2, 9, c.lon);
        CountHemispheresMC(2);
        EXPECT_EQ(MeridianCounts[2][c.half], 1) << c.mc << " " << c.lon;
        EXPECT_EQ(MeridianCounts[2][3 - c.half], 0);
    }
    // Without the Descendant the horizon is not counted.
    ResetChartState();
    // Only the Ascendant is active; with code 14 off, the horizon count stays at 0.
    Active(2, 13);
    Place(2, 3, 50);
    CountHemispheresAsc(2);
    EXPECT_EQ(HorizonCounts[2][1] + HorizonCounts[2][2], 0);
}

TEST_F(SummaryFixture, SunAndMoonWeighTwiceInBothHemisphereCounts) {
    // Ascendant 0, IC 90, Descendant 180, MC 270: 45 lies below the horizon, in the east.
    const int weight[11] = {0, 2, 2, 1, 1, 1, 1, 1, 1, 1, 1};
    for (int p = 1; p <= 10; ++p) {
        SCOPED_TRACE(p);
        ResetChartState();
        Points[2][13].delka = 0;
        Points[2][14].delka = 180;
        Points[2][15].delka = 270;
        Points[2][16].delka = 90;
        for (int code = 13; code <= 16; ++code) Active(2, code);
        Place(2, p, 45);
        CountHemispheresAsc(2);
        CountHemispheresMC(2);
        EXPECT_EQ(HorizonCounts[2][2], weight[p]);
        EXPECT_EQ(HorizonCounts[2][1], 0);
        EXPECT_EQ(MeridianCounts[2][1], weight[p]);
        EXPECT_EQ(MeridianCounts[2][2], 0);
        // An inactive planet weighs nothing.
        Active(2, p, false);
        // Each call recounts from 0: the earlier weights vanish once the planet is off.
        CountHemispheresAsc(2);
        CountHemispheresMC(2);
        EXPECT_EQ(HorizonCounts[2][1] + HorizonCounts[2][2] + MeridianCounts[2][1] + MeridianCounts[2][2], 0);
    }
}

// ---- dignities ------------------------------------------------------------

TEST_F(SummaryFixture, DomicileExaltationAndReception) {
    // Here Mars in Aries is domicile, and Mars in Capricorn or Sagittarius is exaltation. Mars in
    // Taurus with Venus in Aries is a mutual reception with partner code 4 and no detriment; with
    // Venus in Gemini instead, Mars in Taurus is in detriment.
    struct Case { double mars, venus; bool dom, exalt, rec, exil; } cases[] = {
        {5, 200, true, false, false, false},    // Aries
        {275, 200, false, true, false, false},  // Capricorn
        {245, 200, false, true, false, false},  // Sagittarius
        {35, 15, false, false, true, false},    // Taurus, Venus in Aries
        {35, 75, false, false, false, true},    // Taurus, Venus in Gemini
        {95, 75, false, false, false, false},   // Cancer: fall
    };
    for (const auto& c : cases) {
        Place(2, 5, c.mars);
        Place(2, 4, c.venus);
        CalcDignities(2);
        const sila_planet& f = DignityFlags[2][5];
        EXPECT_EQ(f.domicil, c.dom) << c.mars;
        EXPECT_EQ(f.povyseni, c.exalt) << c.mars;
        EXPECT_EQ(f.recepce, c.rec) << c.mars;
        EXPECT_EQ(f.exil, c.exil) << c.mars;
        EXPECT_EQ(f.recepce_pl, c.rec ? 4 : 0) << c.mars;
    }
    Place(2, 5, 95);
    CalcDignities(2);
    EXPECT_TRUE(DignityFlags[2][5].pad);
}

// Venus in Scorpio has two rulers that could receive her: Mars in Taurus and Pluto in Libra, both
// signs of Venus. The reception names Pluto, code 10, and, as in the Mars cases, the reception
// leaves the detriment flag off.
TEST_F(SummaryFixture, ModernRulerWinsTheReception) {
    Place(2, 4, 215);   // Venus in Scorpio
    Place(2, 5, 40);    // Mars (classic ruler) in Taurus
    Place(2, 10, 190);  // Pluto (modern ruler) in Libra
    CalcDignities(2);
    EXPECT_TRUE(DignityFlags[2][4].recepce);
    EXPECT_EQ(DignityFlags[2][4].recepce_pl, 10);
    EXPECT_FALSE(DignityFlags[2][4].exil);
    EXPECT_EQ(Planets[2][4].Sila, "Reception with Pluto");
}

// The parts are joined by a comma and a space, in the order domicile, element, decan, then face or
// term. The Sun in Gemini earns none and reads Peregrine. A reception text opens the string, so
// rfind from position 0 checks its start.
TEST_F(SummaryFixture, DignityTextInOrder) {
    Place(2, 5, 5);     // Mars 5 Aries: domicile, element, decan, face
    Place(2, 4, 35);    // Venus 5 Taurus: domicile, element, decan, term (Venus 0-8)
    Place(2, 1, 65);    // Sun 5 Gemini: nothing at all
    Place(2, 3, 45);    // Mercury 15 Taurus
    CalcDignities(2);
    EXPECT_EQ(Planets[2][5].Sila, "Domicile, Element, Decan, Face");
    EXPECT_EQ(Planets[2][4].Sila, "Domicile, Element, Decan, Term");
    EXPECT_TRUE(DignityFlags[2][1].peri);
    EXPECT_EQ(Planets[2][1].Sila, "Peregrine");
    // Reception text uses the partner's name.
    Place(2, 5, 35);
    Place(2, 4, 15);
    CalcDignities(2);
    EXPECT_EQ(Planets[2][5].Sila.rfind("Reception with Venus", 0), 0u) << Planets[2][5].Sila;
}

// Longitudes split into 36 decans of 10 degrees: 350 is decan 36 and 130 is decan 14. The term
// edges show at 12 degrees for Mercury, where 11.99 gives nothing, and 360 reads as 0 Aries.
TEST_F(SummaryFixture, DecanFaceAndTermTables) {
    struct Case { int p; double lon; bool dekan, face, term; } cases[] = {
        {5, 360.0, true, true, false},   // 360 counts as 0 Aries
        {5, 350.0, true, true, true},    // Mars decan 36, face 350, term Pisces 19-28
        {6, 60.0, false, true, false},   // Jupiter face 60
        {6, 130.0, true, true, false},   // decan 14 is Jupiter's
        {2, 40.0, false, true, false},   // Moon face 40
        {3, 12.0, false, false, true},   // Mercury 12 Aries
        {3, 11.99, false, false, false},
        {7, 29.99, false, false, true},
        {4, 330.0, false, false, true},  // Venus 0 Pisces
        {5, 357.0, true, true, true},    // Mars 27 Pisces, decan 36
        {7, 358.0, false, false, true},  // Saturn 28 Pisces
        {8, 85.0, true, false, false},
        {8, 305.0, true, false, false},
        {8, 310.0, false, false, false},
        {9, 115.0, true, false, false},
        {9, 335.0, true, false, false},
        {10, 0.0, false, false, false},   // Pluto takes the decans of Scorpio
        {10, 105.0, true, false, false},
        {10, 215.0, true, false, false},
        {10, 355.0, true, false, false},
        {10, 255.0, false, false, false},
        {1, 5.0, false, false, false},   // decan 1 is Mars's
        {1, 10.0, true, true, false},    // decan 2: the Sun; face 10
    };
    for (const auto& c : cases) {
        Place(2, c.p, c.lon);
        CalcDignities(2);
        const sila_planet& f = DignityFlags[2][c.p];
        EXPECT_EQ(f.dekan, c.dekan) << c.p << " " << c.lon;
        EXPECT_EQ(f.tvar, c.face) << c.p << " " << c.lon;
        EXPECT_EQ(f.hranice, c.term) << c.p << " " << c.lon;
    }
}

// The flags are rebuilt on each run: moving Venus to Gemini clears the reception and its partner
// and sets the detriment.
TEST_F(SummaryFixture, FlagsClearedBetweenRuns) {
    Place(2, 5, 35);
    Place(2, 4, 15);
    CalcDignities(2);
    ASSERT_TRUE(DignityFlags[2][5].recepce);
    Place(2, 4, 75);
    CalcDignities(2);
    EXPECT_FALSE(DignityFlags[2][5].recepce);
    EXPECT_EQ(DignityFlags[2][5].recepce_pl, 0);
    EXPECT_TRUE(DignityFlags[2][5].exil);
}

// ---- strength -------------------------------------------------------------

TEST_F(SummaryFixture, DistanceFromTheSun) {
    // Mercury is inactive, so only its distance from the Sun scores, measured either way around
    // the circle. Within 16 minutes it scores +5, then -5 up to at least 5 degrees, -4 from 7 to
    // 11.9, and +5 from 12. For example, 355 against 3 is 8 degrees, giving -4.
    struct Case { double sun, mercury; int score; } cases[] = {
        {100, 130, 5}, {100, 95, -5}, {100, 100.25, 5}, {0, 16.0 / 60.0, 5},
        {100, 100.27, -5}, {100, 107, -4}, {100, 111.9, -4}, {100, 112, 5},
        {355, 3, -4}, {2, 359, -5}, {0, 180, 5},
    };
    for (const auto& c : cases) {
        Place(2, 1, c.sun);
        Place(2, 3, c.mercury, false);  // inactive: only the distance scores
        CalcPlanetStrength(2);
        EXPECT_EQ(Planets[2][3].Body, c.score) << c.sun << " " << c.mercury;
    }
}

// The Moon 90 degrees from the Sun gives +5. Phase 1 adds 2 and phase 3 takes 2, even though the
// Moon is inactive.
TEST_F(SummaryFixture, MoonPhaseCountsActiveOrNot) {
    Place(2, 1, 0);
    Place(2, 2, 90, false);
    Planets[2][2].Faze = 1;
    CalcPlanetStrength(2);
    EXPECT_EQ(Planets[2][2].Body, 2 + 5);
    Planets[2][2].Faze = 3;
    CalcPlanetStrength(2);
    EXPECT_EQ(Planets[2][2].Body, -2 + 5);
}

TEST_F(SummaryFixture, FullScoreOfAnActivePlanet) {
    Place(2, 1, 95);
    Place(2, 5, 5);  // domicile 5, element 3, decan 3, face 1
    Planets[2][5].rychlost = 1.2;
    Planets[2][5].retr = false;
    Planets[2][5].Dum = 7;
    HousesValid[2] = true;
    CalcDignities(2);
    CalcPlanetStrength(2);
    // The dignity total is 12 (5 + 3 + 3 + 1); speed 1.2 gives 2, direct motion 4, house 7 gives
    // 4, and 95 degrees from the Sun gives 5.
    const int base = 12 + 2 + 4 + 4 + 5;
    EXPECT_EQ(Planets[2][5].Body, base);

    Aspects[2][5][7].Cislo = 3;   // square Saturn
    Aspects[2][5][4].Cislo = 1;   // conjunct Venus
    Aspects[2][5][11].Cislo = 5;  // opposite the north node
    Aspects[2][5][5].Cislo = 1;   // itself: ignored
    Aspects[2][5][6].Cislo = 4;   // trine Jupiter
    Active(2, 5);
    CalcPlanetStrength(2);
    // The aspect codes score as follows: conjunction 5, trine 4, square and opposition -3 each.
    // The row of Mars with itself is skipped.
    EXPECT_EQ(Planets[2][5].Body, base - 3 + 5 - 3 + 4);

    // Retrograde, slow and in the twelfth house.
    Planets[2][5].rychlost = 0.5;
    Planets[2][5].retr = true;
    Planets[2][5].Dum = 12;
    for (auto& row : Aspects[2]) for (auto& c : row) c = Aspekt{};
    CalcPlanetStrength(2);
    // Speed 0.5 gives -2, retrograde -5, and house 12 -5.
    EXPECT_EQ(Planets[2][5].Body, 12 - 2 - 5 - 5 + 5);
    // Without houses the placement does not score.
    HousesValid[2] = false;
    CalcPlanetStrength(2);
    EXPECT_EQ(Planets[2][5].Body, 12 - 2 - 5 + 5);
}

TEST_F(SummaryFixture, OuterChartReadsNatalRows) {
    Place(4, 1, 0);
    Place(4, 3, 40);
    Aspects[4][3][4].Cislo = 2;  // natal Mercury sextile the slot's Venus
    CalcDignities(4);
    CalcPlanetStrength(4);
    // Dignity scores: peregrine -5, element 3, term 2, decan 3, face 1, domicile 5, exaltation 4,
    // detriment -5, fall -4, reception 5. The remaining terms are -2 for the unset speed, 4 for
    // direct motion, 5 for 40 degrees from the Sun, and 3 for sextile code 2.
    const int dignity = DignityFlags[4][3].peri ? -5 : 0;
    const int rest = (DignityFlags[4][3].zivel ? 3 : 0) + (DignityFlags[4][3].hranice ? 2 : 0) +
                     (DignityFlags[4][3].dekan ? 3 : 0) + (DignityFlags[4][3].tvar ? 1 : 0) +
                     (DignityFlags[4][3].domicil ? 5 : 0) + (DignityFlags[4][3].povyseni ? 4 : 0) +
                     (DignityFlags[4][3].exil ? -5 : 0) + (DignityFlags[4][3].pad ? -4 : 0) +
                     (DignityFlags[4][3].recepce ? 5 : 0);
    EXPECT_EQ(Planets[4][3].Body, dignity + rest - 2 + 4 + 5 + 3);
}

// The test fills every valid slot, computes it, then changes its inputs so that a recomputation
// would differ. The calls with slot -1, kChartSlots, kUserSlots and 1000 must then leave the
// snapshot unchanged.
TEST_F(SummaryFixture, SlotsOutOfRangeAreIgnored) {
    // Every slot holds a computed chart: the planets spread over the signs and houses.
    for (int slot = 0; slot < kChartSlots; ++slot) {
        for (int p = kFirstBody; p <= kLastBody; ++p) {
            Place(slot, p, std::fmod(slot * 47.0 + p * 33.0, 360.0));
            Planets[slot][p].Dum = static_cast<Byte>((slot + p) % 12 + 1);
            Planets[slot][p].rychlost = p % 3 == 0 ? 0.5 : 1.5;
            Planets[slot][p].retr = p % 4 == 0;
        }
        HousesValid[slot] = true;
        CalcChartSummary(slot);
        CalcPlanetStrength(slot);
        // The planets move on: a computation of this slot would now give other results.
        for (int p = kFirstBody; p <= kLastBody; ++p) {
            Place(slot, p, std::fmod(Planets[slot][p].delka + 100.0, 360.0));
            Planets[slot][p].Dum = static_cast<Byte>(Planets[slot][p].Dum % 12 + 1);
            Planets[slot][p].rychlost = 2.0 - Planets[slot][p].rychlost;
            Planets[slot][p].retr = !Planets[slot][p].retr;
        }
    }
    // All that the three computations write, slot by slot.
    auto state = [] {
        std::ostringstream out;
        for (int slot = 0; slot < kChartSlots; ++slot) {
            out << slot << ':' << SummaryCodes[slot] << '|';
            for (const Byte* counts : {QualityCounts[slot], HouseModeCounts[slot]})
                for (int i = 0; i < 4; ++i) out << int(counts[i]) << ',';
            for (const Byte* counts : {ElementCounts[slot], HouseElementCounts[slot]})
                for (int i = 0; i < 5; ++i) out << int(counts[i]) << ',';
            for (const Byte* counts : {PolarityCounts[slot], HorizonCounts[slot], MeridianCounts[slot]})
                for (int i = 0; i < 3; ++i) out << int(counts[i]) << ',';
            for (int p = kFirstBody; p <= kLastBody; ++p) {
                const sila_planet& f = DignityFlags[slot][p];
                // The dignity flags are compared as raw bytes, so a change to any flag of any
                // planet alters the snapshot.
                out << '|' << Planets[slot][p].Body << ' ' << Planets[slot][p].Sila << ' '
                    << std::string(reinterpret_cast<const char*>(&f), sizeof f);
            }
            out << '\n';
        }
        return out.str();
    };
    const std::string before = state();
    // A non-empty summary in each slot shows the baseline was computed before the checks.
    for (int slot = 0; slot < kChartSlots; ++slot) ASSERT_FALSE(SummaryCodes[slot].empty()) << slot;
    for (int slot : {-1, kChartSlots, kUserSlots, 1000}) {
        SCOPED_TRACE(slot);
        CalcChartSummary(slot);
        CalcPlanetStrength(slot);
        CalcDignities(slot);
        EXPECT_EQ(state(), before);
    }
}

}  // namespace
