// Chart captions and the status-bar texts of a hovered body or cusp.
#include <gtest/gtest.h>

#include "core/DateCodec.h"
#include "core/Konstanty.h"
#include "core/NumberFormat.h"
#include "core/Phrases.h"
#include "core/Settings.h"
#include "shell/Captions.h"
#include "shell/Panels.h"
#include "shell/support/shell_test_util.h"
#include "wheel/Kresli.h"

namespace {

// Turns a phrase number into a text that names it, so each expected string shows which phrase the
// captions looked up, e.g. P(533) is "P(533)".
std::string P(int n) { return "P(" + std::to_string(n) + ")"; }

class CaptionsTest : public ::testing::Test {
protected:
    // Every phrase the captions and status texts use gets the same text in all three languages, so
    // the LanguageIndex of 2 cannot change a result. Object names "Obj0" to "Obj21" make a ruler
    // index readable, e.g. ruler 5 shows as "Obj5".
    void SetUp() override {
        shelltest::ResetShellState();
        std::map<int, std::array<std::string, 3>> phrases;
        // Only these numbers are registered, so a caption that used any other phrase would not
        // match an expected string built with P().
        for (int n : {100, 162, 194, 196, 197, 198, 357, 533}) phrases[n] = {P(n), P(n), P(n)};
        SetPhrasesForTest(phrases);
        LanguageIndex = 2;
        DecimalSeparator = '.';
        DegreesDecimal = false;
        for (int i = 0; i <= 21; ++i) ObjectNames[i] = "Obj" + std::to_string(i);
        Clovek& natal = ChartSlots[2];
        natal.Jmeno = "Novak";
        natal.Datum = EncodeDate(1980, 3, 5);
        natal.Cas = EncodeTime(14, 7);
        natal.Zona = 1;
        natal.MistoNazev = "Praha";
        ChartSlots[3].Jmeno = "Partner";
        ChartSlots[1].Jmeno = "Composite name";
        // The here-and-now slot 0 takes all of the natal data and then gets its own name and an
        // empty place. This shows that an empty place still keeps its ", " separator.
        ChartSlots[0] = natal;
        ChartSlots[0].Jmeno = "Here";
        ChartSlots[0].MistoNazev.clear();
        for (int i = 0; i <= kBodySlots; ++i) BodySlots[i] = Objekt{};
        // The hovered index picks a body slot. Its Cislo of 1 makes the planet test read
        // Planets[slot][1], and the Cislo of 101 makes the asteroid test read
        // AsteroidPositions[slot][1].
        BodySlots[1].Cislo = 1;
        BodySlots[2].Cislo = 101;
        // Cleared so every test starts with empty labels and an empty check means the code under
        // test left that label empty.
        StatusBar = StatusTexts{};
    }
    void TearDown() override {
        // HoverObject is not restored by ResetShellState here, so it is zeroed before the reset.
        HoverObject = 0;
        shelltest::ResetShellState();
    }
};

TEST_F(CaptionsTest, CaptionOfEachKindOfSlot) {
    // The time part every dated caption shares: the natal date and time, then the zone offset of 1
    // and phrase 100 in parentheses.
    const std::string t = "05 Mar 1980 14:07 (UT" + FormatZoneOffset(1) + " " + P(100) + ")";
    struct Case {
        int slot;
        bool sider;
        std::string expected;
    };
    // Slot 2 gives name, time and place. Slot 0 gives the same but ends in ", " because its place
    // is empty. Slot 3 joins the natal and partner names with " - ". Slot 1 gives only its own
    // name. With "Sider" on, each caption gets ", " and phrase 533 appended.
    const Case cases[] = {
        {2, false, "Novak, " + t + ", Praha"},
        {0, false, "Here, " + t + ", "},
        {3, false, "Novak - Partner"},
        {1, false, "Composite name"},
        {2, true, "Novak, " + t + ", Praha, " + P(533)},
        {0, true, "Here, " + t + ", , " + P(533)},
        {3, true, "Novak - Partner, " + P(533)},
        {1, true, "Composite name, " + P(533)},
    };
    for (const Case& c : cases) {
        // ChartCaption reads the "Sider" setting on each call, so each case writes it before
        // asking for the caption.
        WriteBoolSetting("Sider", c.sider);
        CurrentChartSlot = static_cast<Byte>(c.slot);
        EXPECT_EQ(ChartCaption(), c.expected) << c.slot << " " << c.sider;
    }
}

// An empty name drops its ", " or " - ". Slot 3 with both names empty gives "", and slot 1 with
// "Sider" on gives phrase 533 with no leading comma.
TEST_F(CaptionsTest, ANameLeftEmptyLeavesOutItsSeparator) {
    const std::string t = "05 Mar 1980 14:07 (UT" + FormatZoneOffset(1) + " " + P(100) + ")";
    ChartSlots[2].Jmeno.clear();
    ChartSlots[3].Jmeno.clear();
    ChartSlots[1].Jmeno.clear();
    struct Case {
        int slot;
        bool sider;
        std::string expected;
    };
    const Case cases[] = {
        {2, false, t + ", Praha"},
        {2, true, t + ", Praha, " + P(533)},
        {3, false, ""},
        {1, true, P(533)},
    };
    for (const Case& c : cases) {
        WriteBoolSetting("Sider", c.sider);
        CurrentChartSlot = static_cast<Byte>(c.slot);
        EXPECT_EQ(ChartCaption(), c.expected) << c.slot << " " << c.sider;
    }
    // The natal name is still empty, so the partner caption has no " - " before "Partner".
    ChartSlots[3].Jmeno = "Partner";
    CurrentChartSlot = 3;
    WriteBoolSetting("Sider", false);
    EXPECT_EQ(ChartCaption(), "Partner");
}

TEST_F(CaptionsTest, PlanetStatusShowsSpeedExceptInTheComposite) {
    // Both the composite slot 1 and the natal slot 2 get the same sun, so only the chart slot can
    // change what is shown.
    for (int s : {1, 2}) {
        PL& sun = Planets[s][1];
        sun.delka = 15.5;
        sun.rychlost = 0.98765;
        sun.Vladce = 5;
        sun.Sila = "strong";
    }
    HoverObject = 1;
    CurrentChartSlot = 2;
    ShowBodyStatus();
    // The speed 0.98765 is rounded to three decimals, 0.988, and goes into StatusSmer under phrase
    // 198.
    EXPECT_EQ(StatusBar.StatusSmer, P(198) + ": 0.988");
    EXPECT_EQ(StatusBar.StatusRychlost, P(357) + ": Obj5");
    EXPECT_EQ(StatusBar.StatusSila, "strong");
    EXPECT_EQ(StatusBar.StatusDelka, P(194) + ": " + FormatEclipticPosition(15.5));

    // Cleared again, so the empty StatusSmer below comes from the composite call and not from the
    // first one.
    StatusBar = StatusTexts{};
    CurrentChartSlot = 1;
    ShowBodyStatus();
    EXPECT_TRUE(StatusBar.StatusSmer.empty());
    EXPECT_EQ(StatusBar.StatusRychlost, P(357) + ": Obj5");
}

// An asteroid puts its ruler in StatusSmer, where a planet shows its speed. It leaves the speed
// and strength labels empty and writes declination and latitude in degrees.
TEST_F(CaptionsTest, AsteroidStatusShowsItsRulerInTheFourthLabel) {
    AstPozice& a = AsteroidPositions[2][1];
    a.delka = 100;
    a.deklinace = 12;
    a.sirka = -3;
    a.Vladce = 6;
    HoverObject = 2;
    CurrentChartSlot = 2;
    ShowBodyStatus();
    EXPECT_EQ(StatusBar.StatusSmer, P(357) + ": Obj6");
    EXPECT_TRUE(StatusBar.StatusRychlost.empty());
    EXPECT_TRUE(StatusBar.StatusSila.empty());
    EXPECT_EQ(StatusBar.StatusDeklinace, P(197) + ": " + FormatDegrees(12));
    EXPECT_EQ(StatusBar.StatusSirka, P(196) + ": " + FormatDegrees(-3));
}

// With the biwheel in slot 4, hover 40 reads cusp 10 of the inner chart in slot 2 and hover 140
// reads cusp 10 of slot 4. The expected longitude and ruler differ, so they show which slot was
// read.
TEST_F(CaptionsTest, CuspStatusOfInnerAndOuterCuspsOfABiwheel) {
    Houses[2][10].delka = 100;
    Houses[2][10].Vladce = 3;
    Houses[4][10].delka = 200;
    Houses[4][10].Vladce = 4;
    CurrentChartSlot = 4;
    const std::pair<int, std::pair<double, int>> cases[] = {{40, {100, 3}}, {140, {200, 4}}};
    for (const auto& [hover, cusp] : cases) {
        StatusBar = StatusTexts{};
        // The "stale" text checks that ShowCuspStatus empties the labels a cusp does not use
        // instead of leaving them as they were.
        StatusBar.StatusSmer = "stale";
        HoverObject = static_cast<Byte>(hover);
        ShowCuspStatus();
        EXPECT_EQ(StatusBar.StatusObjekt1, "X " + P(162));
        EXPECT_EQ(StatusBar.StatusDelka, P(194) + ": " + FormatEclipticPosition(cusp.first));
        EXPECT_EQ(StatusBar.StatusDeklinace, P(357) + ": Obj" + std::to_string(cusp.second));
        EXPECT_TRUE(StatusBar.StatusSirka.empty());
        EXPECT_TRUE(StatusBar.StatusSmer.empty());
        EXPECT_TRUE(StatusBar.StatusRychlost.empty());
    }
}

}  // namespace
