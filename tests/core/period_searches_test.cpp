// Period searches: the period and its checks, aspects over a period, exact
// aspects and returns, house and sign stays, lunar-phase returns and the daily
// ephemeris, against moments computed independently with PyEphem.
#include <gtest/gtest.h>

#include <cmath>

#include "core/AstroCalcul.h"
#include "core/DateCodec.h"
#include "core/Settings.h"
#include "core/Vypocty.h"

namespace {

struct PhaseReference {
    double jd;
    int angle;
};
struct SeasonReference {
    double jd;
    int sign;
};
struct StationReference {
    double jd;
    int retrograde;
};
#include "core/fixtures/period_reference.inc"

constexpr double kMinute = 1.0 / 1440.0;

double Jd(int y, int m, int d, double hour = 12) {
    return JulianDayOfLocal(EncodeDate(y, m, d), hour / 24.0, 0);
}

class PeriodFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ResetChartState();
        InitKonstanty();
        ResetSettingsStore();
        for (int i = 1; i <= 20; ++i) BodySlots[i].Cislo = i;
        ChosenObjectCounts.celkem = 20;
        AllOrbs(2);  // 1 degree at the transit percentage of 50
        RefreshOrbSettings();
    }
    static void AllOrbs(Byte v) {
        for (int r = 1; r <= kOrbRows; ++r)
            for (int c = 1; c <= kOrbColumns; ++c) OrbTable[r][c] = v;
    }
    static void ShowOnly(int slot, std::initializer_list<int> kinds) {
        for (auto& f : AspectShown[slot]) f = false;
        for (int k : kinds) AspectShown[slot][k] = true;
    }
    // The steps T0 .. of a whole-month period at zone 0.
    static double FirstStep(const PeriodChoice& p) { return PeriodFirstStep(p, 0); }
};

// ---- the period ------------------------------------------------------------------

TEST_F(PeriodFixture, DayCountsAndFirstStep) {
    struct Case { PeriodChoice p; int days; } cases[] = {
        {{2, 2023, 2, 2023}, 28},  {{2, 2024, 2, 2024}, 29}, {{1, 2024, 12, 2024}, 366},
        {{1, 2023, 12, 2023}, 365}, {{12, 1899, 1, 1900}, 62}, {{5, 2024, 5, 2024}, 31},
        {{3, 2024, 2, 2024}, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PeriodDayCount(c.p), c.days) << c.p.fromMonth << "/" << c.p.fromYear;
    // Zone +1: local noon of 1 January 2024 is 11:00 UT.
    EXPECT_NEAR(PeriodFirstStep({1, 2024, 12, 2024}, 1.0), 2460310.958333333, 1e-8);
    EXPECT_NEAR(PeriodFirstStep({1, 2024, 12, 2024}, 0.0), Jd(2024, 1, 1), 1e-9);
}

TEST_F(PeriodFixture, ChecksInTheirOrder) {
    const bool own = true;
    struct Case {
        PeriodChoice p;
        std::vector<int> codes;
        bool windowPasses;
        PeriodCheck expected;
    } cases[] = {
        {{3, 2024, 2, 2024}, {1}, own, PeriodCheck::Order},
        {{5, 2024, 5, 2024}, {1}, own, PeriodCheck::Passed},
        {{1, 1900, 12, 2000}, {1}, own, PeriodCheck::Passed},
        {{1, 1900, 1, 2001}, {1}, own, PeriodCheck::Span},
        {{1, 1800, 12, 1801}, {10}, own, PeriodCheck::Passed},
        {{1, 1799, 12, 1801}, {10}, own, PeriodCheck::PlutoYears},
        {{1, 2099, 12, 2100}, {10}, own, PeriodCheck::Passed},
        {{1, 2099, 1, 2101}, {10}, own, PeriodCheck::PlutoYears},
        {{1, 1929, 12, 1931}, {1, 103}, own, PeriodCheck::AsteroidYears},
        {{1, 1929, 12, 1931}, {1, 3}, own, PeriodCheck::Passed},
        {{1, 2070, 1, 2071}, {101}, own, PeriodCheck::AsteroidYears},
        // Both the asteroid and the Pluto condition: the asteroid notice only.
        {{1, 1700, 12, 1701}, {10, 101}, own, PeriodCheck::AsteroidYears},
        // The window's own check comes after the year checks and before the order.
        {{3, 2024, 2, 2024}, {1}, false, PeriodCheck::WindowCheck},
        {{1, 1799, 12, 1800}, {10}, false, PeriodCheck::PlutoYears},
    };
    for (const auto& c : cases) {
        const bool pass = c.windowPasses;
        EXPECT_EQ(CheckPeriod(c.p, c.codes, [pass] { return pass; }), c.expected)
            << c.p.fromMonth << "/" << c.p.fromYear << " - " << c.p.toMonth << "/" << c.p.toYear;
    }
}

// ---- aspects over a period ----------------------------------------------------------

// The seven-year point moves uniformly, so the days of every aspect are known:
// the natal objects stand at chosen distances from its place on day 1.
TEST_F(PeriodFixture, AspectRowsOpenAndCloseOnTheirDays) {
    const PeriodChoice p{1, 2024, 1, 2024};
    const int n = PeriodDayCount(p);
    const double t0 = FirstStep(p);
    const double r = 0.14082250009082366702;  // degrees a day
    const double l1 = GetObjectLongitude(18, t0);
    auto step = [&](int day) { return t0 + (day - 1); };

    BodyActive[5][18] = true;
    ShowOnly(5, {1, 13, 20});
    for (int code = 1; code <= 5; ++code) BodyActive[2][code] = true;
    Planets[2][1].delka = l1 + 0.3;                  // in orb on day 1, out from day 11
    Planets[2][2].delka = To360(l1 - 28.0);          // 30 degrees from day 9, 32 from day 23
    Planets[2][3].delka = l1 + 30 * r - 0.5;         // in orb from day 21 to the last day
    Planets[2][4].delka = GetObjectLongitude(18, step(15));  // exactly on day 15 only
    OrbTable[4][13] = 0;                             // Venus to the point: orb 0
    Planets[2][5].delka = l1 + 10;                   // never
    RefreshOrbSettings();

    std::vector<PeriodAspectRow> rows;
    int lastDay = 0, yields = 0;
    PeriodProgress progress{[&](int d) { lastDay = d; }, [&] { ++yields; return true; }};
    ASSERT_TRUE(SearchAspectsOverPeriod(t0, n, rows, progress));
    EXPECT_EQ(lastDay, n);
    EXPECT_EQ(yields, n / 20);

    struct Expected { int natal, kind; double begin, end; } expected[] = {
        {1, 1, kNotFound, step(10)},
        {2, 13, step(9), step(22)},
        {4, 1, step(15), step(15)},
        {3, 1, step(21), kNotFound},
        {2, 20, step(23), kNotFound},
    };
    ASSERT_EQ(rows.size(), std::size(expected));
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].natalSlot, expected[i].natal) << i;
        EXPECT_EQ(rows[i].transitSlot, 18) << i;
        EXPECT_EQ(rows[i].aspect, expected[i].kind) << i;
        EXPECT_DOUBLE_EQ(rows[i].begin, expected[i].begin) << i;
        EXPECT_DOUBLE_EQ(rows[i].end, expected[i].end) << i;
    }
}

// Mercury's loop of spring 2024 passes 23 Aries three times: three rows of one
// pair, each bounded by days in orb with days out of orb around it.
TEST_F(PeriodFixture, ReturningAspectGivesARowEachTime) {
    const PeriodChoice p{3, 2024, 5, 2024};
    const double t0 = FirstStep(p);
    BodyActive[5][3] = true;
    BodyActive[2][1] = true;
    Planets[2][1].delka = 23.0;
    ShowOnly(5, {1});
    std::vector<PeriodAspectRow> rows;
    ASSERT_TRUE(SearchAspectsOverPeriod(t0, PeriodDayCount(p), rows));
    ASSERT_EQ(rows.size(), 3u);
    auto inOrb = [](double t) { return AngularDistance(GetObjectLongitude(3, t), 23.0) <= 1.0; };
    for (const auto& row : rows) {
        ASSERT_NE(row.begin, kNotFound);
        ASSERT_NE(row.end, kNotFound);
        EXPECT_LE(row.begin, row.end);
        EXPECT_TRUE(inOrb(row.begin));
        EXPECT_TRUE(inOrb(row.end));
        EXPECT_FALSE(inOrb(row.begin - 1));
        EXPECT_FALSE(inOrb(row.end + 1));
    }
    EXPECT_LT(rows[0].end, rows[1].begin);
    EXPECT_LT(rows[1].end, rows[2].begin);
}

// The search's own pair scan finds what CalcCrossAspects enters in slot 5,
// day by day, with every aspect kind and orbs that differ by object class.
TEST_F(PeriodFixture, RowsFollowTheCrossAspectMatrix) {
    for (int r = 1; r <= kOrbRows; ++r)
        for (int c = 1; c <= kOrbColumns; ++c) OrbTable[r][c] = static_cast<Byte>(1 + (r * 7 + c * 3) % 9);
    RefreshOrbSettings();
    ShowOnly(5, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20});
    CalcChartBodies(2, Jd(1980, 3, 3));
    Points[2][13].delka = 123.4;
    for (int code : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 13}) BodyActive[2][code] = true;
    for (int code : {1, 3, 5, 6, 10, 11, 18}) BodyActive[5][code] = true;

    const double t0 = Jd(2024, 1, 1);
    const int days = 120;
    std::vector<PeriodAspectRow> rows;
    ASSERT_TRUE(SearchAspectsOverPeriod(t0, days, rows));

    std::vector<PeriodAspectRow> expected;
    int open[31][31] = {};
    for (int l = 1; l <= days; ++l) {
        const double t = t0 + (l - 1);
        ComputeScratchChartAt(t, false);
        for (int a = 1; a <= 30; ++a)
            for (int b = 1; b <= 30; ++b) {
                const int k = Aspects[5][a][b].Cislo;
                int& q = open[a][b];
                if (q && expected[q - 1].aspect != k) {
                    expected[q - 1].end = t - 1;
                    q = 0;
                }
                if (k && !q) {
                    expected.push_back({b, k, a, l == 1 ? kNotFound : t, kNotFound});
                    q = static_cast<int>(expected.size());
                }
            }
    }
    ASSERT_GT(expected.size(), 50u);
    ASSERT_EQ(rows.size(), expected.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].transitSlot, expected[i].transitSlot) << i;
        EXPECT_EQ(rows[i].natalSlot, expected[i].natalSlot) << i;
        EXPECT_EQ(rows[i].aspect, expected[i].aspect) << i;
        EXPECT_EQ(rows[i].begin, expected[i].begin) << i;
        EXPECT_EQ(rows[i].end, expected[i].end) << i;
    }
}

TEST_F(PeriodFixture, YieldStopsTheSearch) {
    BodyActive[5][1] = true;
    BodyActive[2][1] = true;
    ShowOnly(5, {1});
    std::vector<PeriodAspectRow> rows;
    int days = 0;
    PeriodProgress stop{[&](int d) { days = d; }, [] { return false; }};
    EXPECT_FALSE(SearchAspectsOverPeriod(Jd(2024, 1, 1), 100, rows, stop));
    EXPECT_EQ(days, 20);
}

TEST_F(PeriodFixture, SiderealScratchChartIsShifted) {
    BodyActive[5][1] = BodyActive[5][11] = BodyActive[5][18] = true;
    const double t = Jd(2024, 6, 1);
    ComputeScratchChartAt(t, false);
    const double sun = Planets[5][1].delka, node = Points[5][11].delka, seven = Points[5][18].delka;
    ComputeScratchChartAt(t, true);
    const double shift = SiderealShift(t);
    EXPECT_NEAR(Planets[5][1].delka, To360(sun - shift), 1e-9);
    EXPECT_NEAR(Points[5][11].delka, To360(node - shift), 1e-9);
    EXPECT_NEAR(Points[5][18].delka, To360(seven - shift), 1e-9);
    EXPECT_FALSE(HousesValid[5]);
}

// ---- exact moments ---------------------------------------------------------------------

TEST_F(PeriodFixture, SolarReturnsMatchPyEphem) {
    const PeriodChoice p{1, 2000, 12, 2030};
    std::vector<double> found;
    ASSERT_TRUE(SearchLongitudeCrossings(1, kNatalSunLongitude, -1, FirstStep(p), PeriodDayCount(p), found));
    ASSERT_EQ(found.size(), std::size(kSolarReturns));
    for (size_t i = 0; i < found.size(); ++i)
        EXPECT_NEAR(found[i], kSolarReturns[i], 30 * kMinute) << 2000 + i;
}

TEST_F(PeriodFixture, MoonSquareMoonHasTwoTargets) {
    const double natal = 100.0;
    const PeriodChoice p{1, 2024, 12, 2024};
    std::vector<double> found;
    ASSERT_TRUE(SearchLongitudeCrossings(2, natal + 90, natal - 90, FirstStep(p), PeriodDayCount(p), found));
    EXPECT_GE(found.size(), 24u);
    EXPECT_LE(found.size(), 28u);
    int up = 0, down = 0;
    for (size_t i = 0; i < found.size(); ++i) {
        const double l = GetObjectLongitude(2, found[i]);
        const bool a = AngularDistance(l, 190.0) < 0.02, b = AngularDistance(l, 10.0) < 0.02;
        EXPECT_TRUE(a || b) << i << " " << l;
        up += a;
        down += b;
        if (i > 0) EXPECT_GT(found[i], found[i - 1]);
    }
    EXPECT_GE(up, 12);
    EXPECT_GE(down, 12);
}

TEST_F(PeriodFixture, PhaseReturnsOfANewMoonMatchPyEphem) {
    const PeriodChoice p{1, 2024, 12, 2024};
    std::vector<PhaseReturn> found;
    ASSERT_TRUE(SearchPhaseReturns(0.0, FirstStep(p), PeriodDayCount(p), found));
    std::vector<double> newMoons;
    for (const auto& ph : kPhases2024)
        if (ph.angle == 0) newMoons.push_back(ph.jd);
    ASSERT_EQ(found.size(), newMoons.size());
    for (size_t i = 0; i < found.size(); ++i) {
        EXPECT_NEAR(found[i].jd, newMoons[i], 15 * kMinute) << i;
        EXPECT_GE(found[i].moonSign, 1);
        EXPECT_LE(found[i].moonSign, 12);
    }
}

// ---- house and sign stays ------------------------------------------------------------

TEST_F(PeriodFixture, SignStaysOfTheSunAgainstTheSeasons) {
    auto season = [](int year, int sign) {
        for (const auto& s : kSeasons)
            if (s.sign == sign && DecodeDate(s.jd - kDayCountZeroJD).year == year) return s.jd;
        return -1.0;
    };
    struct Case {
        PeriodChoice p;
        int sign;
        SpanMoment::Kind entry, exit;
        double exitAt;
    } cases[] = {
        // Inside Pisces from February; it ends at the March equinox.
        {{2, 2024, 4, 2024}, 12, SpanMoment::Exact, SpanMoment::Exact, season(2024, 1)},
        // Already in Capricorn on the first day, leaves in January.
        {{1, 2024, 1, 2024}, 10, SpanMoment::AtStart, SpanMoment::Exact, -1},
        // Into Cancer at the June solstice and still there at the end.
        {{6, 2024, 6, 2024}, 4, SpanMoment::Exact, SpanMoment::StillOpen, -1},
    };
    for (const auto& c : cases) {
        double lower, upper;
        SignArc(c.sign, lower, upper);
        std::vector<ArcStay> stays;
        ASSERT_TRUE(SearchArcStays(1, lower, upper, FirstStep(c.p), PeriodDayCount(c.p), stays));
        ASSERT_EQ(stays.size(), 1u) << c.sign;
        EXPECT_EQ(stays[0].entry.kind, c.entry) << c.sign;
        EXPECT_EQ(stays[0].exit.kind, c.exit) << c.sign;
        if (c.exitAt > 0) EXPECT_NEAR(stays[0].exit.jd, c.exitAt, 30 * kMinute);
        if (c.sign == 4) EXPECT_NEAR(stays[0].entry.jd, season(2024, 4), 30 * kMinute);
        if (stays[0].entry.kind == SpanMoment::Exact)
            EXPECT_NEAR(AngularDistance(GetObjectLongitude(1, stays[0].entry.jd), lower), 0, 0.001);
    }
}

// Mercury entered Virgo in July 2024, went back into Leo in August and came
// again in September: the retrograde exit is found against the lower bound.
TEST_F(PeriodFixture, RetrogradeExitThroughTheLowerBound) {
    const PeriodChoice p{7, 2024, 9, 2024};
    double lower, upper;
    SignArc(6, lower, upper);
    std::vector<ArcStay> stays;
    ASSERT_TRUE(SearchArcStays(3, lower, upper, FirstStep(p), PeriodDayCount(p), stays));
    ASSERT_EQ(stays.size(), 2u);
    for (const auto& s : stays) {
        ASSERT_EQ(s.entry.kind, SpanMoment::Exact);
        ASSERT_EQ(s.exit.kind, SpanMoment::Exact);
    }
    auto at = [](double jd) { return GetObjectLongitude(3, jd); };
    EXPECT_NEAR(AngularDistance(at(stays[0].entry.jd), 150), 0, 0.01);
    EXPECT_NEAR(AngularDistance(at(stays[0].exit.jd), 150), 0, 0.01);  // backwards into Leo
    EXPECT_NEAR(AngularDistance(at(stays[1].entry.jd), 150), 0, 0.01);
    EXPECT_NEAR(AngularDistance(at(stays[1].exit.jd), 180), 0, 0.01);  // on into Libra
}

TEST_F(PeriodFixture, HouseTwelveRunsFromCuspTwelveToCuspOne) {
    // Cusps 30 degrees apart from 20: house XII is 350 .. 20, across 0 Aries.
    HousesValid[2] = true;
    for (int k = 1; k <= 12; ++k) Houses[2][k].delka = To360(20.0 + 30.0 * (k - 1));
    double lower, upper;
    NatalHouseArc(12, lower, upper);
    EXPECT_DOUBLE_EQ(lower, 350.0);
    EXPECT_DOUBLE_EQ(upper, 20.0);
    // A wide house: the forward arc, not the shorter one.
    Houses[2][3].delka = 40.0;
    Houses[2][4].delka = 270.0;
    NatalHouseArc(3, lower, upper);
    const PeriodChoice p{1, 2024, 12, 2024};
    std::vector<ArcStay> stays;
    ASSERT_TRUE(SearchArcStays(1, lower, upper, FirstStep(p), PeriodDayCount(p), stays));
    ASSERT_EQ(stays.size(), 1u);  // the Sun from 40 (April) to 270 (December)
    EXPECT_NEAR(GetObjectLongitude(1, stays[0].entry.jd), 40.0, 0.01);
    EXPECT_NEAR(GetObjectLongitude(1, stays[0].exit.jd), 270.0, 0.01);
}

// The Moon entered Gemini at 13:13 UT on 31 December 2025, after the last noon
// step of 1/2024 - 12/2025: the sign search and the ephemeris still find it.
TEST_F(PeriodFixture, EventsOfTheLastAfternoonAreFound) {
    const PeriodChoice p{1, 2024, 12, 2025};
    const double entry = Jd(2025, 12, 31, 13 + 13.0 / 60);
    double lower, upper;
    SignArc(3, lower, upper);
    std::vector<ArcStay> stays;
    ASSERT_TRUE(SearchArcStays(2, lower, upper, FirstStep(p), PeriodDayCount(p), stays));
    ASSERT_FALSE(stays.empty());
    EXPECT_EQ(stays.back().entry.kind, SpanMoment::Exact);
    EXPECT_NEAR(stays.back().entry.jd, entry, 5 * kMinute);
    EXPECT_EQ(stays.back().exit.kind, SpanMoment::StillOpen);
    // Taurus, left at the same moment, gets its exit.
    SignArc(2, lower, upper);
    stays.clear();
    ASSERT_TRUE(SearchArcStays(2, lower, upper, FirstStep(p), PeriodDayCount(p), stays));
    ASSERT_FALSE(stays.empty());
    EXPECT_EQ(stays.back().exit.kind, SpanMoment::Exact);
    EXPECT_NEAR(stays.back().exit.jd, entry, 5 * kMinute);

    for (double zone : {0.0, 1.0}) {
        std::vector<EphemerisRow> rows;
        ASSERT_TRUE(BuildEphemeris(2, PeriodFirstStep(p, zone), PeriodDayCount(p), zone,
                                   [zone](double) { return zone; }, rows));
        ASSERT_EQ(rows.size(), static_cast<size_t>(PeriodDayCount(p))) << zone;
        EXPECT_DOUBLE_EQ(rows.back().date, EncodeDate(2025, 12, 31)) << zone;
        EXPECT_EQ(rows.back().entry.value, 3) << zone;
        EXPECT_NEAR(rows.back().entry.jd, entry, 5 * kMinute) << zone;
    }
    // At +11 the entry is in the first hour of 1 January 2026: no row holds it.
    std::vector<EphemerisRow> rows;
    ASSERT_TRUE(BuildEphemeris(2, PeriodFirstStep(p, 11), PeriodDayCount(p), 11,
                               [](double) { return 11.0; }, rows));
    ASSERT_EQ(rows.size(), static_cast<size_t>(PeriodDayCount(p)));
    EXPECT_FALSE(rows.back().entry.present());
}

// ---- ephemerides ---------------------------------------------------------------------------

TEST_F(PeriodFixture, MoonPhasesOfAYearMatchPyEphem) {
    for (double zone : {0.0, 13.0}) {
        const PeriodChoice p{1, 2024, 12, 2024};
        std::vector<EphemerisRow> rows;
        ASSERT_TRUE(BuildEphemeris(2, PeriodFirstStep(p, zone), PeriodDayCount(p), zone,
                                   [zone](double) { return zone; }, rows));
        ASSERT_EQ(rows.size(), 366u);
        std::vector<std::pair<double, int>> phases;
        bool morning = false;
        for (size_t i = 0; i < rows.size(); ++i) {
            // Rows by local date at the period's zone.
            EXPECT_DOUBLE_EQ(rows[i].date, EncodeDate(2024, 1, 1) + static_cast<double>(i));
            const EphemerisEvent& ph = rows[i].phase;
            if (!ph.present()) continue;
            phases.emplace_back(ph.jd, ph.value);
            EXPECT_EQ(std::floor(ph.local), rows[i].date) << i;
            EXPECT_NEAR(ph.local, ph.jd + zone / 24 - kDayCountZeroJD, 1e-9);
            if (ph.jd < rows[i].step) morning = true;
        }
        EXPECT_TRUE(morning);
        EXPECT_FALSE(rows[0].phase.present());
        EXPECT_FALSE(rows[0].entry.present());
        // The last quarter of 4 January 03:30 UT is found; earlier ones are outside.
        size_t k = 0;
        for (const auto& ref : kPhases2024) {
            if (ref.jd < rows[0].step) continue;  // before row 1's step: row 1 gets none
            // Up to the end of the last local day: its afternoon counts too.
            if (std::floor(ref.jd + zone / 24 - kDayCountZeroJD) > rows.back().date) break;
            ASSERT_LT(k, phases.size());
            EXPECT_NEAR(phases[k].first, ref.jd, 15 * kMinute) << k;
            EXPECT_EQ(phases[k].second, ref.angle) << k;
            ++k;
        }
        EXPECT_EQ(k, phases.size());
    }
}

TEST_F(PeriodFixture, SunSeasonEntriesMatchPyEphem) {
    const PeriodChoice p{1, 2000, 12, 2030};
    std::vector<EphemerisRow> rows;
    ASSERT_TRUE(BuildEphemeris(1, FirstStep(p), PeriodDayCount(p), 0, {}, rows));
    std::vector<std::pair<double, int>> entries;
    for (const auto& r : rows)
        if (r.entry.present() && (r.entry.value - 1) % 3 == 0) entries.emplace_back(r.entry.jd, r.entry.value);
    ASSERT_EQ(entries.size(), std::size(kSeasons));
    for (size_t i = 0; i < entries.size(); ++i) {
        EXPECT_NEAR(entries[i].first, kSeasons[i].jd, 30 * kMinute) << i;
        EXPECT_EQ(entries[i].second, kSeasons[i].sign) << i;
    }
    // The Sun's speed and distance come along: about one mean daily motion, about 1 AU.
    EXPECT_NEAR(rows[100].speed, 1.0, 0.05);
    EXPECT_NEAR(rows[100].distanceGeo, 1.0, 0.02);
}

TEST_F(PeriodFixture, MercuryStationsTurnTheDirection) {
    const PeriodChoice p{1, 2020, 12, 2025};
    const double t0 = FirstStep(p);
    std::vector<EphemerisRow> rows;
    ASSERT_TRUE(BuildEphemeris(3, t0, PeriodDayCount(p), 0, {}, rows));
    int checked = 0;
    for (const auto& s : kMercuryStations) {
        const double k = std::floor(s.jd - t0);  // the step before the station
        if (s.jd - (t0 + k) < 0.25 || (t0 + k + 1) - s.jd < 0.25) continue;  // too near a noon
        const EphemerisRow& before = rows[static_cast<size_t>(k)];
        const EphemerisRow& after = rows[static_cast<size_t>(k) + 1];
        EXPECT_EQ(before.retrograde, s.retrograde == 0) << s.jd;
        EXPECT_EQ(after.retrograde, s.retrograde == 1) << s.jd;
        ++checked;
    }
    EXPECT_GE(checked, 15);
}

// A retrograde planet that goes back into the previous sign: the entry names
// that sign, found against its upper bound; the nodes always enter from above.
TEST_F(PeriodFixture, EntriesFromAbove) {
    const PeriodChoice p{7, 2024, 9, 2024};
    std::vector<EphemerisRow> rows;
    ASSERT_TRUE(BuildEphemeris(3, FirstStep(p), PeriodDayCount(p), 0, {}, rows));
    std::vector<EphemerisEvent> entries;
    for (const auto& r : rows)
        if (r.entry.present()) entries.push_back(r.entry);
    ASSERT_EQ(entries.size(), 5u);  // Leo, Virgo, Leo (retrograde), Virgo, Libra
    const int signs[] = {5, 6, 5, 6, 7};
    for (size_t i = 0; i < entries.size(); ++i) EXPECT_EQ(entries[i].value, signs[i]) << i;
    EXPECT_NEAR(GetObjectLongitude(3, entries[2].jd), 150.0, 0.01);
    EXPECT_NEAR(GetObjectLongitude(3, entries[3].jd), 150.0, 0.01);

    rows.clear();
    const PeriodChoice years{1, 2020, 12, 2030};
    ASSERT_TRUE(BuildEphemeris(11, FirstStep(years), PeriodDayCount(years), 0, {}, rows));
    int n = 0;
    for (const auto& r : rows) {
        if (!r.entry.present()) continue;
        ++n;
        EXPECT_NEAR(GetObjectLongitude(11, r.entry.jd), 30.0 * r.entry.value, 0.01) << r.entry.value;
    }
    EXPECT_GE(n, 6);  // a sign about every eighteen months
}

}  // namespace
