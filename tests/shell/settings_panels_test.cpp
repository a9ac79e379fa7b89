// The settings panels and the choice popups of a started main window in a
// temporary home: keys written only on a change of the user, one redraw or
// recompute per change, the dependent boxes and the followed objects.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <optional>
#include <vector>

#include "core/DateCodec.h"
#include "core/Konstanty.h"
#include "core/Phrases.h"
#include "core/Settings.h"
#include "core/astrocalcul/aspect_kinds.h"
#include "shell/AppState.h"
#include "shell/Databases.h"
#include "shell/Dotaz.h"
#include "shell/FramePravyVyber.h"
#include "shell/Hlavni.h"
#include "shell/Panels.h"
#include "shell/Pipeline.h"
#include "shell/SettingsPanels.h"
#include "shell/Slots.h"
#include "shell/hlavni/widgets.h"
#include "core/astrocalcul/summary.h"
#include "shell/Panels.h"
#include "shell/Pipeline.h"
#include "shell/support/main_window_suite.h"
#include "shell/support/shell_test_util.h"
#include "ui/Animation.h"
#include "wheel/Kresli.h"

namespace {

// Fixture for the settings panel tests. Every test starts with all chart slots marked empty except
// the freshly filled now slot, which is also the current one. The wheel is drawn into a 400 by 400
// image, and its callback counts the draws.
class SettingsPanels : public shelltest::MainWindowSuite {
protected:
    // Setting ID to -1 on every slot comes before SetSlotToNow, so only the now slot holds a
    // chart. Tests that need other slots must copy it into them, as the sidereal test does.
    void SetUp() override {
        for (int s = 0; s < kChartSlots; ++s) ChartSlots[s].ID = -1;
        CurrentChartSlot = kNowSlot;
        SetSlotToNow(true);
        WheelPicture pic;
        pic.width = pic.height = 400;
        SetWheelTarget(&image, pic, [this] { ++draws; });
        // Zeroed after SetSlotToNow and SetWheelTarget, so any drawing done during set-up is not
        // counted by the checks that expect 0 or 1 draw.
        draws = 0;
        // Emptied so a test can end by checking that no notice text was shown during its changes.
        TFrmDotaz::ShownTexts.clear();
    }
    // Runs after each test and pairs with the SetWheelTarget call in SetUp, which pointed the form
    // at this fixture's image.
    void TearDown() override { form->SetWheelPicture(); }

    // The fixture owns the drawing target, so it lives as long as the test that draws into it.
    QImage image;
    // Raised by the wheel callback. Each check sets it to 0 just before the change it measures,
    // then compares it with the expected number of redraws or recomputes.
    int draws = 0;
};

// Plays the user picking an item of a combo box.
void Pick(QComboBox* c, int index) {
    {
        // While the blocker lives, setCurrentIndex emits nothing from the combo box. So handlers
        // tied to an index change do not run, and the change is not counted twice.
        QSignalBlocker block(c);
        c->setCurrentIndex(index);
    }
    // Emitted once the blocker is gone. activated is the signal Qt gives for a user's choice, and
    // it fires even when the index is unchanged. So Pick reruns the handler for a repeated pick.
    emit c->activated(index);
}

// click toggles a checkable button and emits its signals as a user's click would. The returned
// text is what the key should hold afterwards: "1" when the button ends checked and "0" otherwise.
std::string Flipped(QAbstractButton* b) {
    b->click();
    return b->isChecked() ? "1" : "0";
}

// Table-driven test. For each control, the key is deleted and the panel opened, which proves the
// fill writes nothing. One user change must then write the expected text, cause exactly the listed
// number of draws and leave the now slot's house value unchanged. Opening the panel again must
// leave the key alone. Every key a case touches is restored before the next case.
TEST_F(SettingsPanels, EachControlWritesItsKeyOnlyOnAChangeOfTheUserAndActsOnce) {
    TForm1& f = *form;
    enum Opens { Program, Astrology, Drawing, Objects, Aspects };
    // Program, Astrology and Drawing open through the form or settingspanels, while Objects and
    // Aspects open through FramePravy1.
    auto open = [&](Opens o) {
        switch (o) {
        case Program: f.CornerButton1Click(); break;
        case Astrology: settingspanels::CornerButton20Click(f); break;
        case Drawing: settingspanels::CornerButton22Click(f); break;
        case Objects: f.FramePravy1->CornerButton11Click(); break;
        case Aspects: f.FramePravy1->CornerButton12Click(); break;
        }
    };
    // Picks the next item and returns the key's text for it.
    auto next = [](QComboBox* c, int offset) {
        // The index wraps to 0 past the last item, so with two or more items the pick always
        // changes the index. Offset is added because some keys are not stored as the raw index.
        // For example, PreferDumKruh at index 0 with offset 5 picks index 1 and expects "6".
        const int i = (c->currentIndex() + 1) % c->count();
        Pick(c, i);
        return std::to_string(i + offset);
    };
    // One row per key: the panel holding its control, keys to preset, the user's change and the
    // number of draws it must cause.
    struct Case {
        const char* key;
        Opens opens;
        std::vector<std::pair<const char*, const char*>> before;  // keys stored before opening
        std::function<std::string()> change;                       // the user's change; the text due
        int draws;                                                 // each recompute draws once
    };
    // A draws column of 0 marks changes whose effect waits for a later load or hover. It also
    // marks the vzhled pick, which only changes the style.
    const Case cases[] = {
        {"EkliptikDelka", Astrology, {}, [&] { return Flipped(f.CheckBox1); }, 0},
        {"StupneDecimal", Astrology, {}, [&] { return Flipped(f.CheckBox2); }, 0},
        {"DenNoc", Astrology, {}, [&] { return Flipped(f.CheckDenNoc); }, 0},  // no Arabic part shown
        {"PreferDum", Astrology, {}, [&] { return next(f.ComboNastavDomy, 1); }, 0},
        {"PreferDumKruh", Astrology, {}, [&] { return next(f.ComboNastavDomyKruh, 5); }, 0},
        {"Vladce1", Astrology, {}, [&] { return next(f.ComboVladce, 1); }, 0},
        {"Orientace", Astrology, {},
         [&] {
             // Chooses whichever of the first two orientation items is not checked, so the click
             // always moves the selection. The expected text is "1" only when item 1 becomes
             // chosen.
             QRadioButton* other = f.RadioOrientace1Item[f.RadioOrientace1Item[0]->isChecked() ? 1 : 0];
             other->click();
             return std::string(other == f.RadioOrientace1Item[1] ? "1" : "0");
         },
         1},
        {"Sider", Astrology, {}, [&] { return Flipped(f.CheckSider); }, 1},
        {"JarniBod", Astrology, {{"Sider", "1"}},
         [&] {
             // Alternates between 400 and 401. QSpinBox::setValue with the current value emits
             // nothing, so both the write and the draw would be missed. Sider is preset to "1" for
             // this case because the sidereal test shows SpinBoxJaro is enabled only while
             // CheckSider is checked.
             f.SpinBoxJaro->setValue(f.SpinBoxJaro->value() == 400 ? 401 : 400);
             return std::to_string(f.SpinBoxJaro->value());
         },
         1},
        {"ZoomObjektu", Drawing, {},
         [&] {
             // The slider is compared in tenths of the key here: 120 must store "12" and 130 must
             // store "13". Both values are multiples of ten, so no rounding is involved.
             f.TrackBar1->setValue(f.TrackBar1->value() == 120 ? 130 : 120);
             return std::to_string(f.TrackBar1->value() / 10);
         },
         1},
        {"AspektyAccu", Drawing, {}, [&] { return Flipped(f.CheckBox4); }, 1},
        // The mouse rules only change the next hover unless a dependent box is cleared.
        {"MysAspekt", Drawing, {{"MysAspektOnly", "0"}, {"AspektSymbolMys", "0"}},
         [&] { return Flipped(f.CheckBox5); }, 0},
        {"MysAspektOnly", Drawing, {{"AspektyAccu", "1"}, {"MysAspekt", "1"}}, [&] { return Flipped(f.CheckBox6); },
         1},
        {"AspektSymbol", Drawing, {}, [&] { return Flipped(f.CheckAspektSymbol); }, 1},
        {"AspektSymbolMys", Drawing, {{"AspektSymbol", "1"}, {"MysAspekt", "1"}},
         [&] { return Flipped(f.CheckAspektSymbolMys); }, 1},
        {"KreslitDekany", Drawing, {}, [&] { return Flipped(f.CheckDekany); }, 1},
        {"InfoText", Drawing, {}, [&] { return Flipped(f.CheckBox7); }, 1},
        {"VnitrniKruh", Drawing, {}, [&] { return Flipped(f.CheckBox8); }, 1},
        {"jazyk", Program, {}, [&] { return next(f.ComboStat, 0); }, 1},
        {"vzhled", Program, {{"vzhled", "0"}}, [&] { Pick(f.ComboVzhled, 4); return std::string("4"); }, 0},
        {"UkazAspekt0X7", Aspects, {}, [&] { return Flipped(f.CheckAspekty->Item(6)); }, 1},
        {"UkazObjekt0X10", Objects, {}, [&] { return Flipped(f.CheckObjekty->Item(9)); }, 1},
    };
    // SCOPED_TRACE below puts the key into any failure message, which tells the rows apart.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // The original value of the main key and of every preset key is kept as an optional.
        // nullopt means the key was absent and must be deleted again, not written empty.
        std::vector<std::pair<std::string, std::optional<std::string>>> stored{{c.key, FindSetting(c.key)}};
        for (auto [k, v] : c.before) {
            stored.emplace_back(k, FindSetting(k));
            WriteSetting(k, v);
        }
        // Deleted after the presets. If anything writes the key while the panel loads its
        // controls, the FindSetting check right after catches it.
        DeleteSetting(c.key);
        open(c.opens);
        EXPECT_FALSE(FindSetting(c.key)) << "written by the fill";
        // Taken before the change. No case may alter the now slot's house value, since the
        // preferred systems only apply to charts loaded afterwards.
        const Byte houses = ChartSlots[kNowSlot].Dum;
        draws = 0;
        // The change runs first and yields the expected text. The setting is read only after it
        // has run.
        const std::string due = c.change();
        EXPECT_EQ(FindSetting(c.key).value_or("none"), due);
        EXPECT_EQ(draws, c.draws);
        EXPECT_EQ(ChartSlots[kNowSlot].Dum, houses);  // the preferred systems are for charts loaded later
        // Opening again reads the key and writes nothing back.
        open(c.opens);
        // The second opening fills the control from the key just written, and that key must keep
        // the same text.
        EXPECT_EQ(FindSetting(c.key).value_or("none"), due);
        // Rewrites kept values and deletes keys that were absent, so the next case starts from the
        // original settings.
        for (const auto& [k, v] : stored) {
            if (v) WriteSetting(k, *v);
            else DeleteSetting(k);
        }
    }
    // Back to the state before: Czech, the built-in look, the shown slot's flags.
    Pick(f.ComboStat, 0);
    // The loop changed sign rulers and the aspect and object flags in memory through the controls.
    // They are reloaded from the now restored settings, and the body masks rebuilt from them.
    // Pick(f.ComboStat, 0) above has already returned to language 0.
    LoadSignRulers();
    LoadAspectShowFlags();
    LoadObjectShowFlags();
    BuildBodyMasks();
    EXPECT_EQ(LanguageIndex, 0);
    // No change in the table may have shown a notice, including the pick of style 4.
    EXPECT_TRUE(TFrmDotaz::ShownTexts.empty());
    // Closes whatever panel the last case left open.
    f.HidePopupPanels();
}

// The slider works in hundredths and the key in tenths, with halves rounded to even: 125 stores
// "12", 135 stores "14", and 150 and 50 store "15" and "5". Each step differs from the one before,
// so each setValue emits and must cause exactly one redraw.
TEST_F(SettingsPanels, GlyphSizeIsStoredInTenthsWithHalvesToEvenOneRedrawEach) {
    TForm1& f = *form;
    settingspanels::CornerButton22Click(f);
    // On opening, the slider shows the stored tenths times ten. A stored 12 appears as 120.
    EXPECT_EQ(f.TrackBar1->value(), ReadIntSetting(keys::ZoomObjektu) * 10);
    struct Case {
        int hundredths;
        const char* stored;
    } cases[] = {{125, "12"}, {135, "14"}, {150, "15"}, {50, "5"}, {100, "10"}};
    for (const Case& c : cases) {
        draws = 0;
        f.TrackBar1->setValue(c.hundredths);
        EXPECT_EQ(ReadSetting("ZoomObjektu", ""), c.stored) << c.hundredths;
        EXPECT_EQ(draws, 1) << c.hundredths;
    }
    f.HidePopupPanels();
}

TEST_F(SettingsPanels, MouseRulesFollowTheirBoxesAndAreWrittenWhenCleared) {
    TForm1& f = *form;
    // The width rule for the hovered object alone is off until it is chosen.
    for (const char* k : {"AspektyAccu", "MysAspekt", "AspektSymbol", "AspektSymbolMys"}) WriteSetting(k, "1");
    DeleteSetting("MysAspektOnly");
    settingspanels::CornerButton22Click(f);
    EXPECT_TRUE(f.CheckBox6->isEnabled());
    EXPECT_FALSE(f.CheckBox6->isChecked());
    EXPECT_FALSE(FindSetting("MysAspektOnly"));
    WriteSetting("MysAspektOnly", "1");
    settingspanels::CornerButton22Click(f);
    EXPECT_TRUE(f.CheckBox6->isEnabled());
    EXPECT_TRUE(f.CheckAspektSymbolMys->isEnabled());
    draws = 0;
    // A programmatic setChecked still emits toggled, so the handler runs. Clearing MysAspekt must
    // write "0" into both dependent keys as well, disable and uncheck their boxes, and draw only
    // once for all three writes.
    f.CheckBox5->setChecked(false);
    EXPECT_EQ(ReadSetting("MysAspekt", ""), "0");
    EXPECT_EQ(ReadSetting("MysAspektOnly", ""), "0");
    EXPECT_EQ(ReadSetting("AspektSymbolMys", ""), "0");
    EXPECT_FALSE(f.CheckBox6->isEnabled() || f.CheckBox6->isChecked());
    EXPECT_FALSE(f.CheckAspektSymbolMys->isEnabled() || f.CheckAspektSymbolMys->isChecked());
    EXPECT_EQ(draws, 1);
    // Checking MysAspekt again enables CheckBox6 but leaves it unchecked, because its key now
    // holds "0".
    f.CheckBox5->setChecked(true);
    EXPECT_TRUE(f.CheckBox6->isEnabled());
    EXPECT_FALSE(f.CheckBox6->isChecked());

    // On opening the rules hold as well, and nothing is written.
    struct Opening {
        const char *accu, *mouse, *symbols;
        bool only, symbolsOnly;  // CheckBox6, CheckAspektSymbolMys enabled
    } openings[] = {{"1", "1", "1", true, true},   {"0", "1", "1", false, true}, {"1", "0", "1", false, false},
                    {"0", "0", "0", false, false}, {"1", "1", "0", true, false}};
    for (const Opening& o : openings) {
        SCOPED_TRACE(std::string(o.accu) + o.mouse + o.symbols);
        WriteSetting("AspektyAccu", o.accu);
        WriteSetting("MysAspekt", o.mouse);
        WriteSetting("AspektSymbol", o.symbols);
        // Both dependent keys are "1" before every opening. If the fill wrote them while disabling
        // their boxes, the reads below would see the change.
        WriteSetting("MysAspektOnly", "1");
        WriteSetting("AspektSymbolMys", "1");
        draws = 0;
        settingspanels::CornerButton22Click(f);
        EXPECT_EQ(f.CheckBox6->isEnabled(), o.only);
        EXPECT_EQ(f.CheckAspektSymbolMys->isEnabled(), o.symbolsOnly);
        EXPECT_EQ(ReadSetting("MysAspektOnly", ""), "1");
        EXPECT_EQ(ReadSetting("AspektSymbolMys", ""), "1");
        // Enabling and disabling on opening must not redraw.
        EXPECT_EQ(draws, 0);
    }
    // Leaves the four mouse-related keys at "1". MysAspektOnly keeps the "1" written in the last
    // row.
    for (const char* k : {"AspektyAccu", "MysAspekt", "AspektSymbol", "AspektSymbolMys"}) WriteSetting(k, "1");
    f.HidePopupPanels();
}

// The drawing panel's aspect boxes must follow CurrentChartSlot. The now slot has aspects off and
// AspektDum on, and the natal slot the reverse.
TEST_F(SettingsPanels, DrawingPanelShowsTheAspectBoxesOfTheShownSlot) {
    TForm1& f = *form;
    for (int slot : {kNowSlot, kNatalSlot}) {
        SCOPED_TRACE(slot);
        CurrentChartSlot = static_cast<Byte>(slot);
        const bool aspects = slot == kNatalSlot;
        WriteSetting("KreslitAspekty" + std::to_string(slot), aspects ? "1" : "0");
        WriteSetting("AspektDum" + std::to_string(slot), aspects ? "0" : "1");
        // The other slot's key gets the opposite value, so a panel that read the wrong slot would
        // fail. kNatalSlot - slot names the other slot only when kNowSlot is 0, as the keys reset
        // below assume.
        WriteSetting("KreslitAspekty" + std::to_string(kNatalSlot - slot), aspects ? "0" : "1");
        draws = 0;
        settingspanels::CornerButton22Click(f);
        EXPECT_EQ(f.FramePravy1->CheckKresliAspekty->isChecked(), aspects);
        EXPECT_EQ(f.FramePravy1->CheckBox1->isChecked(), !aspects);
        EXPECT_EQ(ReadSetting("KreslitAspekty" + std::to_string(slot), ""), aspects ? "1" : "0");
        EXPECT_EQ(ReadSetting("AspektDum" + std::to_string(slot), ""), aspects ? "0" : "1");
        // Filling the boxes from the slot's keys neither writes them back nor draws.
        EXPECT_EQ(draws, 0);
    }
    CurrentChartSlot = kNowSlot;
    for (const char* k : {"KreslitAspekty0", "AspektDum0", "KreslitAspekty2", "AspektDum2"}) WriteSetting(k, "1");
    f.HidePopupPanels();
}

// Natal, partner and transit become copies of the now chart with their own IDs. The table then
// lists which slots a sidereal flip recomputes for each shown slot. Composite recomputes none and
// draws nothing. Partner and transit also recompute the natal slot.
TEST_F(SettingsPanels, SiderealChangeComputesTheShownChartOnceButTheComposite) {
    TForm1& f = *form;
    for (int s : {kNatalSlot, kPartnerSlot, kTransitSlot}) {
        ChartSlots[s] = ChartSlots[kNowSlot];
        ChartSlots[s].ID = s;
    }
    settingspanels::CornerButton20Click(f);
    // The spring point year box is enabled exactly while the sidereal box is checked.
    EXPECT_EQ(f.SpinBoxJaro->isEnabled(), f.CheckSider->isChecked());
    struct Case {
        int shown;
        std::vector<int> computed;  // slots computed again
    } cases[] = {{kNowSlot, {kNowSlot}},
                 {kCompositeSlot, {}},
                 {kNatalSlot, {kNatalSlot}},
                 {kPartnerSlot, {kNatalSlot, kPartnerSlot}},
                 {kTransitSlot, {kNatalSlot, kTransitSlot}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        CurrentChartSlot = static_cast<Byte>(c.shown);
        // 99 acts as a marker. A slot still holding it after the click was not computed, and the
        // loop below compares that with the case's list.
        for (int s = 0; s < kChartSlots; ++s) Aspects[s][kMatrix][kMatrix].Cislo = 99;  // cleared by a computation
        const bool was = f.CheckSider->isChecked();
        draws = 0;
        // Each case flips the box again from where the previous case left it. So the expected
        // value is always the opposite of what was checked before.
        f.CheckSider->click();
        EXPECT_EQ(ReadBoolSetting(keys::Sider), !was);
        EXPECT_EQ(f.SpinBoxJaro->isEnabled(), !was);
        EXPECT_EQ(draws, c.computed.empty() ? 0 : 1);
        for (int s = 0; s < kChartSlots; ++s)
            EXPECT_EQ(Aspects[s][kMatrix][kMatrix].Cislo == 99,
                      std::find(c.computed.begin(), c.computed.end(), s) == c.computed.end())
                << "slot " << s;
    }
    CurrentChartSlot = kNowSlot;
    // Before the window is ready the box does nothing.
    AppReady = false;
    const bool was = f.CheckSider->isChecked();
    draws = 0;
    f.CheckSider->click();
    EXPECT_EQ(ReadBoolSetting(keys::Sider), was);
    EXPECT_EQ(draws, 0);
    AppReady = true;
    // This second click returns the box to the state matching the stored value. The key therefore
    // still equals `was` whether or not the handler writes.
    f.CheckSider->click();
    EXPECT_EQ(ReadBoolSetting(keys::Sider), was);
    // The year is written only from its own box.
    const std::string year = ReadSetting("JarniBod", "none");
    if (!f.CheckSider->isChecked()) f.CheckSider->click();
    EXPECT_EQ(ReadSetting("JarniBod", "none"), year);
    draws = 0;
    // 500 lies inside the box's range of 1 to 1000, checked just below, so it is stored as given
    // and redraws once.
    f.SpinBoxJaro->setValue(500);
    EXPECT_EQ(ReadSetting("JarniBod", ""), "500");
    EXPECT_EQ(draws, 1);
    EXPECT_EQ(f.SpinBoxJaro->minimum(), 1);
    EXPECT_EQ(f.SpinBoxJaro->maximum(), 1000);
    f.CheckSider->click();
    EXPECT_FALSE(ReadBoolSetting(keys::Sider));
    f.HidePopupPanels();
}

// The clock is fixed at 00:30 on 2024-05-10, and body slot 21 becomes an Arabic part that is
// shown. Names, counts, masks and the now chart are rebuilt in that order, so exactly one part is
// active.
TEST_F(SettingsPanels, DayNightRuleComputesTheShownChartOnceWhenItHasArabicParts) {
    TForm1& f = *form;
    WriteSetting("DenNoc", "0");
    const auto noon = LocalNow;
    LocalNow = [] { return EncodeDate(2024, 5, 10) + EncodeTime(0, 30); };  // the Sun below the horizon
    BodySlots[21].Cislo = 201;  // Sun and Moon: Ascendant + Sun - Moon by day
    ObjectShown[kNowSlot][21] = true;
    FillBodySlotNames();
    CountBodies();
    BuildBodyMasks();
    SetSlotToNow(true);
    ASSERT_EQ(ActiveBodyCounts[kNowSlot].Body, 1);
    settingspanels::CornerButton20Click(f);
    // With DenNoc "0" the part is asc + sun - moon, and switching DenNoc on gives asc + moon -
    // sun. For example, asc 100, Sun 50 and Moon 80 give 70 before the click and 130 after it.
    const double asc = Points[kNowSlot][13].delka, sun = Planets[kNowSlot][1].delka, moon = Planets[kNowSlot][2].delka;
    EXPECT_NEAR(ArabicParts[kNowSlot][1].delka, To360(asc + sun - moon), 1e-9);
    draws = 0;
    f.CheckDenNoc->click();
    EXPECT_EQ(ReadSetting("DenNoc", ""), "1");
    EXPECT_EQ(draws, 1);
    EXPECT_NEAR(ArabicParts[kNowSlot][1].delka, To360(asc + moon - sun), 1e-9);
    f.CheckDenNoc->click();
    // The draw counter is not reset between the two clicks. 2 therefore means one recompute for
    // each click.
    EXPECT_EQ(draws, 2);
    EXPECT_NEAR(ArabicParts[kNowSlot][1].delka, To360(asc + sun - moon), 1e-9);

    // Without a part shown nothing is computed.
    ObjectShown[kNowSlot][21] = false;
    BuildBodyMasks();
    draws = 0;
    f.CheckDenNoc->click();
    EXPECT_EQ(ReadSetting("DenNoc", ""), "1");
    EXPECT_EQ(draws, 0);
    // Restores the key, slot 21, the clock and the object flags, then recomputes the now slot as
    // SetUp left it.
    WriteSetting("DenNoc", "0");
    BodySlots[21].Cislo = 0;
    FillBodySlotNames();
    CountBodies();
    LocalNow = noon;
    LoadObjectShowFlags();
    BuildBodyMasks();
    SetSlotToNow(true);
    f.HidePopupPanels();
}

TEST_F(SettingsPanels, RulerChoiceShowsTheSignsRulerAndWritesOnlyTheUsersPick) {
    TForm1& f = *form;
    settingspanels::CornerButton20Click(f);
    const auto before = FindSetting("Vladce8");
    // Combo index 7 corresponds to key Vladce8 and SignRulers[8], so sign numbers are the index
    // plus 1.
    f.ComboZnameniVladce->setCurrentIndex(7);  // Scorpio
    // Choosing a sign only shows its ruler, whose 1-based number is held in a 0-based combo.
    // Nothing is written.
    settingspanels::ComboZnameniVladceChange(f);
    EXPECT_EQ(f.ComboVladce->currentIndex(), SignRulers[8] - 1);
    EXPECT_EQ(FindSetting("Vladce8"), before);
    f.ComboVladce->setCurrentIndex(9);  // Pluto
    // Called with true as for a user's pick. This writes "10", the index plus 1, and updates the
    // in-memory ruler table.
    settingspanels::ComboVladceChange(f, true);
    EXPECT_EQ(ReadSetting("Vladce8", ""), "10");
    EXPECT_EQ(SignRulers[8], 10);
    f.HidePopupPanels();
}

TEST_F(SettingsPanels, AscendantTakesTheArabicPartsAlongWithOneComputation) {
    TForm1& f = *form;
    const int asc = 13, mc = 15;
    // Thirty objects: the twenty points, then ten parts, every one shown.
    for (int n = 21; n <= kBodySlots; ++n) BodySlots[n].Cislo = 180 + n;  // 201 .. 210
    FillBodySlotNames();
    CountBodies();
    for (int n = 1; n <= kBodySlots; ++n) ObjectShown[kNowSlot][n] = true;
    BuildBodyMasks();
    FillObjectCheckList();
    // Opening the objects panel must list every body slot, each checked, with ten parts counted as
    // active.
    f.FramePravy1->CornerButton11Click();
    ASSERT_EQ(f.CheckObjekty->Count(), kBodySlots);
    for (int n = 1; n <= kBodySlots; ++n) ASSERT_TRUE(f.CheckObjekty->Item(n - 1)->isChecked()) << n;
    ASSERT_EQ(ActiveBodyCounts[kNowSlot].Body, 10);
    draws = 0;
    // Unchecking the Ascendant also unchecks, hides and writes "0" for every part. It recomputes
    // the chart once, leaving no active part.
    f.CheckObjekty->Item(asc - 1)->click();
    EXPECT_EQ(draws, 1);  // one computation of the chart
    for (int n = 21; n <= kBodySlots; ++n) {
        EXPECT_FALSE(f.CheckObjekty->Item(n - 1)->isChecked()) << n;
        EXPECT_FALSE(ObjectShown[kNowSlot][n]) << n;
        EXPECT_EQ(ReadSetting("UkazObjekt0X" + std::to_string(n), ""), "0") << n;
    }
    EXPECT_EQ(ReadSetting("UkazObjekt0X13", ""), "0");
    EXPECT_EQ(ActiveBodyCounts[kNowSlot].Body, 0);
    // A part brings the Ascendant back, alone.
    draws = 0;
    // Item 21 is object 22, a part. Checking it brings back the Ascendant but no other part, so
    // object 21 stays hidden and one part is active.
    f.CheckObjekty->Item(21)->click();
    EXPECT_EQ(draws, 1);
    EXPECT_TRUE(f.CheckObjekty->Item(asc - 1)->isChecked());
    EXPECT_TRUE(ObjectShown[kNowSlot][asc]);
    EXPECT_EQ(ReadSetting("UkazObjekt0X13", ""), "1");
    EXPECT_FALSE(ObjectShown[kNowSlot][21]);
    EXPECT_TRUE(ObjectShown[kNowSlot][22]);
    EXPECT_EQ(ActiveBodyCounts[kNowSlot].Body, 1);
    // The MC takes vertex and antivertex; either brings it back.
    draws = 0;
    // Hiding MC also hides and writes "0" for objects 19 and 20.
    f.CheckObjekty->Item(mc - 1)->click();
    EXPECT_EQ(draws, 1);
    EXPECT_FALSE(ObjectShown[kNowSlot][19] || ObjectShown[kNowSlot][20]);
    EXPECT_FALSE(f.CheckObjekty->Item(18)->isChecked() || f.CheckObjekty->Item(19)->isChecked());
    EXPECT_EQ(ReadSetting("UkazObjekt0X19", ""), "0");
    EXPECT_EQ(ReadSetting("UkazObjekt0X20", ""), "0");
    // Item 19 is object 20. Checking it shows MC again and writes its key, while object 19 stays
    // off. The draw counter was not reset, so 2 counts the MC click and this one.
    f.CheckObjekty->Item(19)->click();
    EXPECT_TRUE(ObjectShown[kNowSlot][mc]);
    EXPECT_TRUE(f.CheckObjekty->Item(mc - 1)->isChecked());
    EXPECT_EQ(ReadSetting("UkazObjekt0X15", ""), "1");
    EXPECT_FALSE(ObjectShown[kNowSlot][19]);
    EXPECT_EQ(draws, 2);
    // Deletes the object keys written above, turns slots 21 on back into empty slots, and rebuilds
    // names, counts, flags, masks and the check list in that order.
    for (int n = 13; n <= kBodySlots; ++n) DeleteSetting("UkazObjekt0X" + std::to_string(n));
    for (int n = 21; n <= kBodySlots; ++n) BodySlots[n].Cislo = 0;
    FillBodySlotNames();
    CountBodies();
    LoadObjectShowFlags();
    BuildBodyMasks();
    FillObjectCheckList();
    f.HidePopupPanels();
}

TEST_F(SettingsPanels, AspectChoiceWritesTheShownSlotsKeyAndComputesOnce) {
    TForm1& f = *form;
    draws = 0;
    // The checked state is set both through the list and on the item, and then itemChanged is
    // emitted by hand. That emission is what the handler reacts to, playing a user's tick of item
    // 6, which is aspect 7.
    f.CheckAspekty->SetChecked(6, true);
    f.CheckAspekty->Item(6)->setChecked(true);
    emit f.CheckAspekty->itemChanged(6, true);
    EXPECT_TRUE(AspectShown[kNowSlot][7]);
    // The key carries the slot number 0 and the 1-based aspect number, as the object keys do.
    EXPECT_EQ(ReadSetting("UkazAspekt0X7", ""), "1");
    EXPECT_EQ(draws, 1);
}

// Every row stores a text the panel cannot take as it stands. The matching control must show the
// given value, while the key keeps its text and nothing is drawn.
TEST_F(SettingsPanels, StoredTextsThatAreNoNumberShowTheDefaultAndStayAsTheyAre) {
    TForm1& f = *form;
    enum Opens { Program, Astrology, Drawing };
    struct Case {
        const char* key;
        const char* stored;
        Opens opens;
        std::function<int()> shown;
        int due;
    };
    auto slider = [&] { return f.TrackBar1->value(); };
    auto year = [&] { return f.SpinBoxJaro->value(); };
    auto houses = [&] { return f.ComboNastavDomy->currentIndex(); };
    auto polar = [&] { return f.ComboNastavDomyKruh->currentIndex(); };
    // Expected values as the rows give them: "12,0" shows 120, "1e9" clamps to 150, and "nan"
    // falls back to 100. JarniBod falls back to 221 and clamps "0" to 1 and "5000" to 1000.
    // PreferDum "4,0" shows index 3, and "17" shows 0. PreferDumKruh "7" shows index 2, and "3"
    // shows 0.
    const Case cases[] = {
        {"ZoomObjektu", "abc", Drawing, slider, 100},  {"ZoomObjektu", "", Drawing, slider, 100},
        {"ZoomObjektu", "12,0", Drawing, slider, 120}, {"ZoomObjektu", "1e9", Drawing, slider, 150},
        {"ZoomObjektu", "nan", Drawing, slider, 100},  {"JarniBod", "abc", Astrology, year, 221},
        {"JarniBod", "", Astrology, year, 221},        {"JarniBod", "300,0", Astrology, year, 300},
        {"JarniBod", "0", Astrology, year, 1},         {"JarniBod", "5000", Astrology, year, 1000},
        {"PreferDum", "abc", Astrology, houses, 0},    {"PreferDum", "4,0", Astrology, houses, 3},
        {"PreferDum", "17", Astrology, houses, 0},     {"PreferDumKruh", "x", Astrology, polar, 0},
        {"PreferDumKruh", "7", Astrology, polar, 2},   {"PreferDumKruh", "3", Astrology, polar, 0},
        {"Vladce1", "abc", Astrology, [&] { return f.ComboVladce->currentIndex(); }, ClassicRulers[1] - 1},
        {"vzhled", "abc", Program, [&] { return f.ComboVzhled->currentIndex(); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = \"" + c.stored + "\"");
        const std::optional<std::string> before = FindSetting(c.key);
        WriteSetting(c.key, c.stored);
        // The ruler table is reloaded after each write, so an unreadable Vladce1 has already
        // turned into the classic ruler when the panel fills.
        LoadSignRulers();
        draws = 0;
        if (c.opens == Program) f.CornerButton1Click();
        else if (c.opens == Astrology) settingspanels::CornerButton20Click(f);
        else settingspanels::CornerButton22Click(f);
        EXPECT_EQ(c.shown(), c.due);
        // The unreadable text must survive the opening exactly. The fill must not replace it with
        // the default it shows.
        EXPECT_EQ(ReadSetting(c.key, "none"), c.stored);
        EXPECT_EQ(draws, 0);
        if (before) WriteSetting(c.key, *before);
        else DeleteSetting(c.key);
    }
    LoadSignRulers();
    EXPECT_TRUE(TFrmDotaz::ShownTexts.empty());
    f.HidePopupPanels();
}

TEST_F(SettingsPanels, AMissingOrUnreadableRulerIsTheClassicOne) {
    // A missing key, a non-number, "0", "11" and "250" all give the classic ruler. The check after
    // the loop shows "10" is taken as it stands.
    for (const char* stored : {"", "abc", "0", "11", "250"}) {
        if (*stored) WriteSetting("Vladce8", stored);
        else DeleteSetting("Vladce8");
        LoadSignRulers();
        EXPECT_EQ(SignRulers[8], ClassicRulers[8]) << stored;  // Mars rules Scorpio
    }
    // Ends with Vladce8 at "10" and the table reloaded from it.
    WriteSetting("Vladce8", "10");
    LoadSignRulers();
    EXPECT_EQ(SignRulers[8], 10);
}

TEST_F(SettingsPanels, ALanguageTakesItsInterpretationSetOnlyWhenTheTextsHoldIt) {
    TForm1& f = *form;
    f.CornerButton1Click();
    struct Case {
        int language;
        bool withTable;  // the texts database holds the language's table
        const char* set;  // "Sada" and the open set afterwards
    } cases[] = {{1, true, "AstroSK"}, {2, false, "AstroSK"}, {0, true, "AstroCZ"},
                 {2, false, "AstroCZ"}, {2, true, "AstroEN"}, {0, true, "AstroCZ"}};
    // Table names of the texts database, indexed by language: 0, 1 and 2.
    const char* tables[3] = {"AstroCZ", "AstroSK", "AstroEN"};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.language) + (c.withTable ? " with" : " without") + " its table");
        if (!c.withTable)
            ASSERT_TRUE(DB.texty.exec(std::string("ALTER TABLE ") + tables[c.language] + " RENAME TO Hidden"));
        draws = 0;
        // Language 2 is picked twice in a row (rows 4 and 5). That still runs the handler, because
        // Pick emits activated even when the index does not change.
        Pick(f.ComboStat, c.language);
        if (!c.withTable) ASSERT_TRUE(DB.texty.exec(std::string("ALTER TABLE Hidden RENAME TO ") + tables[c.language]));
        EXPECT_EQ(LanguageIndex, c.language);
        EXPECT_EQ(ReadSetting("jazyk", ""), std::to_string(c.language));
        EXPECT_EQ(f.windowTitle().toStdString(), GetPhrase(105));  // the captions in the new language
        // Sada switches to the picked language's set only when its table exists. Otherwise the
        // previous set stays, as in rows 2 and 4.
        EXPECT_EQ(ReadSetting("Sada", ""), c.set);
        ASSERT_TRUE(DB.Astro());
        EXPECT_EQ(DB.Astro()->tableName(), c.set);
        EXPECT_EQ(draws, 1);
    }
    // Before the start-up is done the pick does nothing.
    StartupDone = false;
    Pick(f.ComboStat, 2);
    EXPECT_EQ(LanguageIndex, 0);
    EXPECT_EQ(ReadSetting("jazyk", ""), "0");
    StartupDone = true;
    {
        // The combo box shows index 2 after the ignored pick. It is set back to 0 silently, so no
        // handler runs.
        QSignalBlocker block(f.ComboStat);
        f.ComboStat->setCurrentIndex(0);
    }
    f.HidePopupPanels();
}

TEST_F(SettingsPanels, ALanguagePickRenamesTheShownPlaceAndTheStrengthTexts) {
    TForm1& f = *form;
    f.CornerButton1Click();
    ASSERT_EQ(CurrentChartSlot, kNowSlot);
    // The now slot must have a place, so that its name can be looked up again in the new language.
    ASSERT_GT(ChartSlots[kNowSlot].MistoID, 0);
    ComputeChart(kNowSlot);
    // The strength texts as an English computation writes them.
    const Byte before = LanguageIndex;
    // A one-off computation in English records the expected strength texts. The language is then
    // restored and the texts computed again in the current language.
    LanguageIndex = 2;
    CalcDignities(kNowSlot);
    std::vector<std::string> english;
    for (int p = kFirstBody; p <= kLastBody; ++p) english.push_back(Planets[kNowSlot][p].Sila);
    LanguageIndex = before;
    CalcDignities(kNowSlot);
    // A marker text. After the language pick the status label must be empty, so this stale text
    // cannot survive.
    StatusBar.StatusSila = "stale";
    Pick(f.ComboStat, 2);
    EXPECT_EQ(ChartSlots[kNowSlot].MistoNazev, "Prague");
    for (int p = kFirstBody; p <= kLastBody; ++p) EXPECT_EQ(Planets[kNowSlot][p].Sila, english[p - kFirstBody]) << p;
    EXPECT_TRUE(f.StatusSila->text().isEmpty());
    Pick(f.ComboStat, 0);
    EXPECT_EQ(ChartSlots[kNowSlot].MistoNazev, "Praha");
    f.HidePopupPanels();
}

TEST_F(SettingsPanels, LanguageAndStyleAreWrittenOnlyByThePick) {
    TForm1& f = *form;
    const std::string before = ReadSetting("jazyk", "none");
    // Opening the program panel fills the language combo box without writing jazyk.
    form->CornerButton1Click();
    EXPECT_EQ(ReadSetting("jazyk", "none"), before);
    f.ComboStat->setCurrentIndex(2);
    // Calling the handler directly after setCurrentIndex writes the key and sets both
    // LanguageIndex and LastAppliedLanguage.
    settingspanels::ComboStatChange(f);
    EXPECT_EQ(ReadSetting("jazyk", ""), "2");
    EXPECT_EQ(LanguageIndex, 2);
    EXPECT_EQ(LastAppliedLanguage, 2);
    f.ComboStat->setCurrentIndex(0);
    settingspanels::ComboStatChange(f);
    EXPECT_EQ(ReadSetting("jazyk", ""), "0");
    // The built-in style needs no file: no notice.
    f.ComboVzhled->setCurrentIndex(4);
    // Style 4 is the built-in one, so choosing it must write "4" and show no notice.
    settingspanels::ComboVzhledChange(f);
    EXPECT_EQ(ReadSetting("vzhled", ""), "4");
    EXPECT_TRUE(TFrmDotaz::ShownTexts.empty());
    // The style is kept by its number: its items change their captions with the language, not the style.
    Pick(f.ComboVzhled, 3);
    const QString sheet = qApp->styleSheet();
    EXPECT_FALSE(sheet.isEmpty());
    for (int language : {2, 1, 0}) {
        Pick(f.ComboStat, language);
        f.CornerButton1Click();
        EXPECT_EQ(ReadSetting("vzhled", ""), "3");
        EXPECT_EQ(f.ComboVzhled->currentIndex(), 3);
        EXPECT_EQ(f.ComboVzhled->itemText(3).toStdString(), GetPhrase(1167));
        EXPECT_EQ(qApp->styleSheet(), sheet);
    }
    // Choosing style 0 clears the sheet again.
    Pick(f.ComboVzhled, 0);
    EXPECT_TRUE(qApp->styleSheet().isEmpty());
    EXPECT_TRUE(TFrmDotaz::ShownTexts.empty());
    settingspanels::ButtonZavriNastaveniClick(f);
    EXPECT_FALSE(f.PanelProgram->isVisible());
}

TEST_F(SettingsPanels, EachCloseButtonHidesItsPanelAndWritesNothing) {
    TForm1& f = *form;
    struct Case {
        QWidget* panel;
        QPushButton* close;
        std::function<void()> open;
    } cases[] = {
        {f.PanelProgram, f.ButtonZavriNastaveni, [&] { f.CornerButton1Click(); }},
        {f.PanelAstrologie, f.Button3, [&] { settingspanels::CornerButton20Click(f); }},
        {f.PanelKresli, f.Button5, [&] { settingspanels::CornerButton22Click(f); }},
        {f.PanelAspekty, f.Button2, [&] { f.FramePravy1->CornerButton12Click(); }},
        {f.PanelObjekty, f.ButtonObjekty, [&] { f.FramePravy1->CornerButton11Click(); }},
    };
    // A child widget's isVisible is false while its window is hidden. The form is shown so the
    // panels' visibility can be checked.
    f.show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.panel->objectName().toStdString());
        c.open();
        ASSERT_TRUE(c.panel->isVisible());
        // A snapshot of every stored setting. After the close button, the settings must compare
        // equal, so closing writes, changes and deletes nothing.
        const auto settings = AllSettings();
        draws = 0;
        c.close->click();
        EXPECT_FALSE(c.panel->isVisible());
        EXPECT_EQ(AllSettings(), settings);
        EXPECT_EQ(draws, 0);
    }
    f.hide();
}

TEST_F(SettingsPanels, EveryTextOfThePanelsIsShownWholeInEachLanguage) {
    TForm1& f = *form;
    f.show();
    // A fixed 1600 by 1000 window, so the panels are laid out at a known size.
    f.setGeometry(QRect(0, 0, 1600, 1000));
    // Czech comes last as well as first, so the test ends with the language it started in.
    for (int language : {0, 1, 2, 0}) {
        f.CornerButton1Click();
        Pick(f.ComboStat, language);
        struct Panel {
            QWidget* panel;
            std::function<void()> open;
        } panels[] = {{f.PanelProgram, [&] { f.CornerButton1Click(); }},
                      {f.PanelAstrologie, [&] { settingspanels::CornerButton20Click(f); }},
                      {f.PanelKresli, [&] { settingspanels::CornerButton22Click(f); }}};
        for (const Panel& p : panels) {
            p.open();
            SCOPED_TRACE(std::to_string(language) + " " + p.panel->objectName().toStdString());
            // Only combo boxes, buttons and labels are checked. Each must be at least as wide as
            // its size hint and as tall as its minimum size hint, so no text is cut off.
            for (QWidget* w : p.panel->findChildren<QWidget*>()) {
                if (!qobject_cast<QComboBox*>(w) && !qobject_cast<QAbstractButton*>(w) && !qobject_cast<QLabel*>(w))
                    continue;
                EXPECT_GE(w->width(), w->sizeHint().width()) << w->objectName().toStdString();
                EXPECT_GE(w->height(), w->minimumSizeHint().height()) << w->objectName().toStdString();
            }
        }
    }
    f.HidePopupPanels();
    f.hide();
}

// Pictures of the three panels and both choice popups with thirty objects,
// in each language, for looking at (set ORBELUN_SCREENSHOT_DIR; under a real
// display the window takes 1600 x 1000).
TEST_F(SettingsPanels, Screenshots) {
    // Skipped unless the variable is set and non-empty, since it names the folder the images are
    // written to.
    const char* dir = std::getenv("ORBELUN_SCREENSHOT_DIR");
    if (!dir || !*dir) GTEST_SKIP() << "ORBELUN_SCREENSHOT_DIR not set";
    TForm1& f = *form;
    f.show();  // the first showing starts the window (and reads the chosen objects)
    f.setGeometry(QRect(0, 0, 1600, 1000));
    // Slots 21 to kBodySlots become parts and every object is shown, so the objects popup lists
    // all thirty.
    for (int n = 21; n <= kBodySlots; ++n) BodySlots[n].Cislo = 180 + n;
    for (int n = 1; n <= kBodySlots; ++n) ObjectShown[kNowSlot][n] = true;
    const char* lang[3] = {"cz", "sk", "en"};
    for (int l = 0; l < 3; ++l) {
        f.CornerButton1Click();
        // After each language pick, names, counts, masks, the object list and the now chart are
        // rebuilt, so they use that language.
        Pick(f.ComboStat, l);
        FillBodySlotNames();
        CountBodies();
        BuildBodyMasks();
        FillObjectCheckList();
        SetSlotToNow(true);
        // processEvents lets pending layout and paint work finish before grabbing. Each call saves
        // the whole window and the panel alone as Settings-<language>-<what>.png and
        // Settings-<language>-<what>-alone.png.
        auto save = [&](QWidget* panel, const char* what) {
            QApplication::processEvents();
            f.grab().save(QString("%1/Settings-%2-%3.png").arg(dir, lang[l], what));
            panel->grab().save(QString("%1/Settings-%2-%3-alone.png").arg(dir, lang[l], what));
        };
        // SelectSection(4) comes before the three settings panels, and SelectSection(1) before the
        // object and aspect popups.
        f.SelectSection(4);
        f.CornerButton1Click();
        save(f.PanelProgram, "program");
        settingspanels::CornerButton20Click(f);
        save(f.PanelAstrologie, "astrology");
        settingspanels::CornerButton22Click(f);
        save(f.PanelKresli, "drawing");
        f.SelectSection(1);
        f.FramePravy1->CornerButton11Click();
        save(f.PanelObjekty, "objects30");
        f.FramePravy1->CornerButton12Click();
        save(f.PanelAspekty, "aspects");
        f.HidePopupPanels();
    }
    f.hide();
    // Undoes the changes as the Ascendant test does: Czech, no parts, object flags reloaded from
    // the settings and the now chart recomputed.
    Pick(f.ComboStat, 0);
    for (int n = 21; n <= kBodySlots; ++n) BodySlots[n].Cislo = 0;
    FillBodySlotNames();
    CountBodies();
    LoadObjectShowFlags();
    BuildBodyMasks();
    FillObjectCheckList();
    SetSlotToNow(true);
}

}  // namespace
