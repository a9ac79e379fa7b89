// The chart pipeline without databases: which objects are computable and
// active, the house placement rules, the polar rule of the house selector,
// the missing birth time, and the silent end of a hidden slot 0.
#include <gtest/gtest.h>

#include "core/astrocalcul/sidereal.h"

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <cmath>

#include "core/DateCodec.h"
#include "core/Konstanty.h"
#include "core/Settings.h"
#include "core/vypocty/asteroids.h"
#include "db/SilentAbort.h"
#include "shell/FramePravyVyber.h"
#include "ui/DateTimeEdit.h"
#include "shell/Hlavni.h"
#include "shell/Panels.h"
#include "shell/Pipeline.h"
#include "shell/Slots.h"
#include "shell/Zone.h"
#include "shell/support/shell_test_util.h"
#include "wheel/Kresli.h"

namespace {

// Body slots used here, by code.
const int kCodes[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 101, 110, 201, 272};

// Scans body slots 1 to kBodySlots for the code and returns 0 when it is absent. Slot 0 is never
// searched, so 0 can mean "none". With kCodes filled in order, code 10 is slot 10, 101 is slot 21
// and 110 is slot 22.
int BodySlotOf(int code) {
    for (int i = 1; i <= kBodySlots; ++i)
        if (BodySlots[i].Cislo == code) return i;
    return 0;
}

// One TForm1 is built for the whole suite without databases. Each test starts from reset shell
// globals with the bodies in kCodes, all objects shown, and slots 0 to 4 at one moment and place.
class PipelineTest : public ::testing::Test {
protected:
    // The window's controls without its databases: the panels the pipeline writes.
    static void SetUpTestSuite() { form = new TForm1(nullptr, false); }
    // The pointer is nulled after deletion, so nothing can reach a freed form between suites.
    static void TearDownTestSuite() {
        delete form;
        form = nullptr;
    }
    void SetUp() override {
        shelltest::ResetShellState();
        // Slot 0 through kBodySlots are cleared. The loop below fills slots from 1 only, leaving
        // every slot past the last code at its default.
        for (int i = 0; i <= kBodySlots; ++i) BodySlots[i] = Objekt{};
        int n = 1;
        for (int code : kCodes) BodySlots[n++].Cislo = code;
        // Runs after the codes are set, so the body counts reflect this list.
        CountBodies();
        // Every object is shown in every slot, so a body's activity depends only on whether it can
        // be computed.
        for (auto& s : ObjectShown)
            for (bool& b : s) b = true;
        // Three asteroids with elements; code 110 (asteroid 10) has no row.
        AsteroidRow ceres{"Ceres", 2451545.0, 2000, 10.0, 73.0, 80.0, 10.6, 0.079, 2.77};
        // Three rows are loaded; per the comment above, code 110 is left without one.
        LoadAsteroids(std::vector<AsteroidRow>{ceres, ceres, ceres});
        LoadSignRulers();
        // Slots 0 to 4 get identical local date, time and place. The JD is derived from local time
        // with zone 2, and each slot takes house system 1 and ID 1.
        for (int s = 0; s <= 4; ++s) {
            Clovek& c = ChartSlots[s];
            c.Datum = EncodeDate(1990, 7, 1);
            c.Cas = EncodeTime(12, 0);
            c.JD = JulianDayOfLocal(c.Datum, c.Cas, 2);
            c.MistoSirka = 50.08804;
            c.MistoDelka = 14.42076;
            c.Dum = 1;
            c.ID = 1;
        }
        // Slot 2 is the slot most tests compute and show.
        CurrentChartSlot = 2;
        SetAnalysisButtonsEnabled(true);
        // Anything that asks for the present moment gets the same 1990 noon as the slots.
        LocalNow = [] { return EncodeDate(1990, 7, 1) + EncodeTime(12, 0); };
    }
    void TearDown() override {
        // The draw callback captures this, so the wheel target is cleared before the fixture goes
        // away.
        SetWheelTarget(nullptr, {});
        shelltest::ResetShellState();
    }
    // Draws count the redraws of the wheel picture.
    void CountDraws() {
        // A 400 by 400 picture. Every redraw of the wheel calls the lambda, which increments
        // draws, and AppReady is set once the target is in place.
        WheelPicture pic;
        pic.width = pic.height = 400;
        SetWheelTarget(&image, pic, [this] { ++draws; });
        AppReady = true;
    }
    QImage image;
    int draws = 0;
    // Shared by all tests and created once in SetUpTestSuite.
    static TForm1* form;
};
TForm1* PipelineTest::form = nullptr;

TEST_F(PipelineTest, PlutoAndAsteroidsByYear) {
    struct Case {
        int year;
        bool pluto, asteroid;
    };
    // Pluto is computable from 1800 to 2060 and the asteroid from 1930 to 2070, both bounds
    // inclusive. For 1930 both are active (10 planets, 1 asteroid); for 2061 Pluto drops to 9
    // planets while the asteroid stays.
    const Case cases[] = {{1799, false, false}, {1800, true, false}, {1929, true, false}, {1930, true, true},
                          {2060, true, true},   {2061, false, true}, {2070, false, true}, {2071, false, false}};
    // Slots looked up by code, so the checks do not depend on the order of kCodes.
    const int pluto = BodySlotOf(10), ast = BodySlotOf(101), unloaded = BodySlotOf(110), sun = BodySlotOf(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.year);
        // Late in the year: the year of the local date counts, both bounds inclusive.
        ChartSlots[2].Datum = EncodeDate(c.year, 12, 31);
        BuildBodyMasks();
        EXPECT_EQ(BodyComputable[2][pluto], c.pluto);
        EXPECT_EQ(BodyActive[2][pluto], c.pluto);
        EXPECT_EQ(BodyActive[2][ast], c.asteroid);
        EXPECT_FALSE(BodyActive[2][unloaded]);  // its row was never loaded
        EXPECT_TRUE(BodyActive[2][sun]);
        EXPECT_EQ(ActiveBodyCounts[2].Planety, c.pluto ? 10 : 9);
        EXPECT_EQ(ActiveBodyCounts[2].Planetky, c.asteroid ? 1 : 0);
    }
    // Shown off: computable but not active.
    ObjectShown[2][sun] = false;
    BuildBodyMasks();
    EXPECT_TRUE(BodyComputable[2][sun]);
    EXPECT_FALSE(BodyActive[2][sun]);
}

TEST_F(PipelineTest, NoBirthTimeLeavesAnglesPartsAndHousesOut) {
    CountDraws();
    for (bool unknown : {true, false}) {
        SCOPED_TRACE(unknown);
        ChartSlots[2].CasNeznamy = unknown;
        // 123 marks the cusps. If houses are not recomputed, the marker survives, which is how the
        // unknown-time case is detected below.
        for (int u = 1; u <= 12; ++u) Houses[2][u].delka = 123.0;  // a cusp nobody computed
        ShowCurrentSlot();
        EXPECT_EQ(HousesValid[2], !unknown);
        EXPECT_EQ(form->FramePravy1->ComboDomyNativita->isEnabled(), !unknown);
        EXPECT_EQ(form->FramePravy1->TimeNativita->isEnabled(), !unknown);
        // Without a birth time, codes 13 to 16, 19, 20, 201 and 272 drop out of the slot. The Body
        // count falls from 2 to 0, while the planets and the other codes stay.
        for (int code : {13, 14, 15, 16, 19, 20, 201, 272}) EXPECT_EQ(IsObjectInSlot(code, 2), !unknown) << code;
        for (int code : {1, 10, 11, 12, 17, 18}) EXPECT_TRUE(IsObjectInSlot(code, 2)) << code;
        EXPECT_EQ(ActiveBodyCounts[2].Body, unknown ? 0 : 2);
        if (unknown)
            EXPECT_EQ(Houses[2][1].delka, 123.0);
        else
            EXPECT_NE(Houses[2][1].delka, 123.0);
    }
}

TEST_F(PipelineTest, LongitudeOnACuspFallsIntoTheHouseItOpensButCuspOneIntoTwelve) {
    // Cusps every 30 degrees from 0. A longitude exactly on a cusp belongs to the house that cusp
    // opens (30 to house 2, 330 to house 12), except cusp 1 at 0, which goes to house 12.
    for (int u = 1; u <= 12; ++u) Houses[2][u].delka = 30.0 * (u - 1);
    const std::pair<double, int> cases[] = {{0.0, 12}, {30.0, 2}, {15.0, 1}, {359.999, 12},
                                            {330.0, 12}, {329.999, 11}, {180.0, 7}};
    for (const auto& [lon, house] : cases) EXPECT_EQ(HouseOfLongitude(Houses[2], lon, 0), house) << lon;
    // Cusps across 0 Aries.
    for (int u = 1; u <= 12; ++u) Houses[2][u].delka = std::fmod(350.0 + 30.0 * (u - 1), 360.0);
    EXPECT_EQ(HouseOfLongitude(Houses[2], 350.0, 0), 12);
    EXPECT_EQ(HouseOfLongitude(Houses[2], 0.0, 0), 1);
    EXPECT_EQ(HouseOfLongitude(Houses[2], 20.0, 0), 2);
}

TEST_F(PipelineTest, AnglesStandInTheirOwnHousesInTheInnerSlotsOnly) {
    CountDraws();
    // Houses are marked valid by hand for slots 2 and 3, so both compute cusps without going
    // through ShowCurrentSlot.
    HousesValid[2] = HousesValid[3] = true;
    BuildBodyMasks();
    ComputeChart(2);
    // Point 13 sits exactly on cusp 1 in slot 2, yet the inner-slot rule puts it in house 1 rather
    // than 12.
    ASSERT_EQ(Points[2][13].delka, Houses[2][1].delka);
    EXPECT_EQ(Points[2][13].Dum, 1);
    ASSERT_EQ(Points[2][15].delka, Houses[2][10].delka);  // the MC is cusp 10 of a quadrant system
    EXPECT_EQ(Points[2][15].Dum, 10);
    // An outer slot keeps the plain rule: exactly on cusp 1 is house 12.
    ChartSlots[3].JD = ChartSlots[2].JD + 3000.25;
    CurrentChartSlot = 3;
    ComputeChart(3);
    ASSERT_EQ(Points[3][13].delka, Houses[3][1].delka);
    EXPECT_EQ(Points[3][13].Dum, 12);
}

TEST_F(PipelineTest, PolarRuleOfTheHouseSelectorNorthAndSouth) {
    CountDraws();
    // With these settings, any latitude of magnitude 66 or more selects combo index 5 and sets the
    // slot's system to 6, the value written under PreferDumKruh. Below 66 (65.99, 50, 0) the index
    // is 2 and the slot keeps system 1, the same in both hemispheres.
    WriteSetting("PreferDum", "3");
    WriteSetting("PreferDumKruh", "6");
    const std::pair<double, int> cases[] = {{70.0, 5},  {-70.0, 5}, {66.0, 5},  {-66.0, 5},
                                            {65.99, 2}, {50.0, 2},  {-50.0, 2}, {0.0, 2}};
    for (const auto& [lat, index] : cases) {
        SCOPED_TRACE(lat);
        ChartSlots[2].MistoSirka = lat;
        ChartSlots[2].Dum = 1;
        ShowCurrentSlot();
        EXPECT_EQ(form->FramePravy1->ComboDomyNativita->currentIndex(), index);
        // The slot keeps its system where it can be computed, else takes the polar one.
        EXPECT_EQ(ChartSlots[2].Dum, index == 5 ? 6 : 1);
    }
}

TEST_F(PipelineTest, HiddenSlotZeroIsComputedButEndsSilentlyWithoutDrawing) {
    CountDraws();
    BuildBodyMasks();
    CurrentChartSlot = 2;
    // -1 marks the Sun's longitude as not yet computed; after the throw, a value of 0 or more
    // proves slot 0 was still computed.
    Planets[0][1].delka = -1;
    // While slot 2 is current, computing slot 0 ends in SilentAbort before any draw.
    EXPECT_THROW(ComputeChart(0), SilentAbort);
    EXPECT_EQ(draws, 0);
    EXPECT_GE(Planets[0][1].delka, 0.0);  // slot 0 stays computed
    ComputeChart(2);
    EXPECT_EQ(draws, 1);
    // Once slot 0 is current, the same call returns normally and draws, taking the count from 1 to
    // 2.
    CurrentChartSlot = 0;
    EXPECT_NO_THROW(ComputeChart(0));
    EXPECT_EQ(draws, 2);
}

TEST_F(PipelineTest, CompositeSlotShowsEmptyFieldsAndComputesNothing) {
    CountDraws();
    const TFramePravy& p = *form->FramePravy1;
    // Text set beforehand, so the empty check below proves that ShowCurrentSlot cleared the field.
    p.LabelJDNativita->setText("JD: 1");
    // Slot 1, the composite: showing it must draw nothing, empty the place and time fields, and
    // disable the analysis buttons and the panel's controls.
    CurrentChartSlot = 1;
    ShowCurrentSlot();
    EXPECT_EQ(draws, 0);
    EXPECT_TRUE(p.LabelJDNativita->text().isEmpty());
    EXPECT_TRUE(p.LabelZonaNativita->text().isEmpty());
    EXPECT_TRUE(p.LabelMistoNativita->text().isEmpty());
    EXPECT_TRUE(p.LabelSouradniceNativita->text().isEmpty());
    for (QPushButton* b : {form->CornerButton[24], form->CornerButton[30], form->CornerButton[35],
                           form->CornerButton[36], form->CornerButton[38], form->CornerButtonBio})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_FALSE(p.GridPanelLayout1->isEnabled());
    EXPECT_FALSE(p.CornerButton11->isEnabled());
}

TEST_F(PipelineTest, TheFirstCompositeDrawsItsHousesByTheSlotsKey) {
    // What the first redraw of the composite shows, for both values of the key.
    for (bool shown : {true, false}) {
        SCOPED_TRACE(shown);
        WriteSetting("UkazDomy1", shown ? "1" : "0");
        // ShowHouses[1] and the captured flag both start opposite to the setting. A first draw
        // that ignored the UkazDomy1 key would therefore be caught.
        ShowHouses[1] = !shown;  // the state an earlier chart left behind
        bool housesAtFirstDraw = !shown;
        int drawsSeen = 0;
        WheelPicture pic;
        pic.width = pic.height = 400;
        SetWheelTarget(&image, pic, [&] {
            if (drawsSeen++ == 0) {
                // A cusp point other than the origin means the first draw placed house cusps,
                // which only happens when houses are drawn.
                housesAtFirstDraw = CuspPoints[1][1].x != 0 || CuspPoints[1][1].y != 0;
            }
        });
        AppReady = true;
        for (auto& p : CuspPoints[1]) p = WheelPoint{};
        HousesValid[2] = HousesValid[3] = true;
        CurrentChartSlot = 2;
        BuildBodyMasks();
        ComputeChart(2);
        ChartSlots[3].JD = ChartSlots[2].JD + 3000.25;
        ComputeChart(3);
        // Cleared again after slots 2 and 3 are computed, and the draw count reset, so that only
        // MakeComposite's first draw is judged.
        for (auto& p : CuspPoints[1]) p = WheelPoint{};
        drawsSeen = 0;
        MakeComposite();
        ASSERT_GE(drawsSeen, 1);
        EXPECT_TRUE(HousesValid[1]);
        EXPECT_EQ(housesAtFirstDraw, shown);
        EXPECT_EQ(ShowHouses[1], shown);
    }
}

TEST_F(PipelineTest, MomentRuleOfABirthBefore1900) {
    ZoneTables t;
    // One zone with offset 1.0 for state 2. The slot below uses state 2, so its 1850 date takes
    // that zone.
    t.zones = {{2, 1.0}};
    SetZoneTables(t);
    Clovek& c = ChartSlots[2];
    c.stat = 2;
    c.Datum = EncodeDate(1850, 1, 1);
    c.Cas = EncodeTime(10, 0);
    // Local 10:00 with zone 1.0 gives 09:00 UT. That is the fraction 0.375 added to the day's JD
    // at midnight UT, 2396758.5, for the 2396758.875 checked below.
    ApplyMomentRule(ChartSlots[2]);
    EXPECT_DOUBLE_EQ(c.Zona, 1.0);
    EXPECT_NEAR(c.JD, 2396758.875, 1e-9);  // 1 January 1850, 09:00 UT
}

}  // namespace
