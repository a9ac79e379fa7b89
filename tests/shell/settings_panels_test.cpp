// The settings panels and the choice popups of a started main window in a
// temporary home: keys written only on a change of the user, one redraw or
// recompute per change, the dependent boxes and the followed objects.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>

#include "core/DateCodec.h"
#include "core/Konstanty.h"
#include "core/Phrases.h"
#include "core/Settings.h"
#include "core/astrocalcul/aspect_kinds.h"
#include "shell/AppState.h"
#include "shell/Databases.h"
#include "shell/Dotaz.h"
#include "shell/Hlavni.h"
#include "shell/Panels.h"
#include "shell/Pipeline.h"
#include "shell/SettingsPanels.h"
#include "shell/Slots.h"
#include "shell/hlavni/widgets.h"
#include "shell/support/main_window_suite.h"
#include "shell/support/shell_test_util.h"
#include "ui/Animation.h"
#include "wheel/Kresli.h"

namespace {

class SettingsPanels : public shelltest::MainWindowSuite {
protected:
    void SetUp() override {
        for (int s = 0; s < kChartSlots; ++s) ChartSlots[s].ID = -1;
        CurrentChartSlot = kNowSlot;
        SetSlotToNow(true);
        WheelPicture pic;
        pic.width = pic.height = 400;
        SetWheelTarget(&image, pic, [this] { ++draws; });
        draws = 0;
        TFrmDotaz::ShownTexts.clear();
    }
    void TearDown() override { form->SetWheelPicture(); }

    QImage image;
    int draws = 0;
};

TEST_F(SettingsPanels, EachBoxWritesItsKeyOnlyOnAChangeOfTheUser) {
    TForm1& f = *form;
    struct Case {
        QCheckBox* box;
        const char* key;
        bool opensDrawing;
    } cases[] = {
        {f.CheckBox1, "EkliptikDelka", false}, {f.CheckBox2, "StupneDecimal", false},
        {f.CheckDenNoc, "DenNoc", false},      {f.CheckDekany, "KreslitDekany", true},
        {f.CheckBox7, "InfoText", true},       {f.CheckBox8, "VnitrniKruh", true},
        {f.CheckBox4, "AspektyAccu", true},    {f.CheckAspektSymbol, "AspektSymbol", true},
    };
    for (const Case& c : cases) {
        DeleteSetting(c.key);
        if (c.opensDrawing) settingspanels::CornerButton22Click(f);
        else settingspanels::CornerButton20Click(f);
        EXPECT_FALSE(FindSetting(c.key)) << c.key << " written by the fill";
        const bool was = c.box->isChecked();
        draws = 0;
        c.box->setChecked(!was);
        ASSERT_TRUE(FindSetting(c.key)) << c.key;
        EXPECT_EQ(*FindSetting(c.key), was ? "0" : "1") << c.key;
        EXPECT_EQ(draws, c.opensDrawing ? 1 : 0) << c.key;
        c.box->setChecked(was);
    }
    EXPECT_TRUE(TFrmDotaz::ShownTexts.empty());
    f.HidePopupPanels();
}

TEST_F(SettingsPanels, GlyphSizeIsStoredInTenthsWithHalvesToEvenOneRedrawEach) {
    TForm1& f = *form;
    settingspanels::CornerButton22Click(f);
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
    for (const char* k : {"AspektyAccu", "MysAspekt", "AspektSymbol", "AspektSymbolMys"}) WriteSetting(k, "1");
    WriteSetting("MysAspektOnly", "1");
    settingspanels::CornerButton22Click(f);
    EXPECT_TRUE(f.CheckBox6->isEnabled());
    EXPECT_TRUE(f.CheckAspektSymbolMys->isEnabled());
    draws = 0;
    f.CheckBox5->setChecked(false);
    EXPECT_EQ(ReadSetting("MysAspekt", ""), "0");
    EXPECT_EQ(ReadSetting("MysAspektOnly", ""), "0");
    EXPECT_EQ(ReadSetting("AspektSymbolMys", ""), "0");
    EXPECT_FALSE(f.CheckBox6->isEnabled() || f.CheckBox6->isChecked());
    EXPECT_FALSE(f.CheckAspektSymbolMys->isEnabled() || f.CheckAspektSymbolMys->isChecked());
    EXPECT_EQ(draws, 1);
    f.CheckBox5->setChecked(true);
    EXPECT_TRUE(f.CheckBox6->isEnabled());
    EXPECT_FALSE(f.CheckBox6->isChecked());

    // On opening, the rule holds with either box off, and nothing is written.
    WriteSetting("AspektyAccu", "0");
    WriteSetting("MysAspektOnly", "1");
    settingspanels::CornerButton22Click(f);
    EXPECT_FALSE(f.CheckBox6->isEnabled());
    EXPECT_EQ(ReadSetting("MysAspektOnly", ""), "1");
    WriteSetting("AspektyAccu", "1");
    f.HidePopupPanels();
}

TEST_F(SettingsPanels, SiderealChangeOfTheCompositeWritesTheKeyAndDrawsNothing) {
    TForm1& f = *form;
    settingspanels::CornerButton20Click(f);
    EXPECT_EQ(f.SpinBoxJaro->isEnabled(), f.CheckSider->isChecked());
    const bool was = f.CheckSider->isChecked();
    CurrentChartSlot = kCompositeSlot;
    draws = 0;
    f.CheckSider->setChecked(!was);
    EXPECT_EQ(ReadBoolSetting(keys::Sider), !was);
    EXPECT_EQ(f.SpinBoxJaro->isEnabled(), !was);
    EXPECT_EQ(draws, 0);
    CurrentChartSlot = kNowSlot;
    f.CheckSider->setChecked(was);
    EXPECT_EQ(draws, 1);
    // The year is written only from its own box.
    const std::string year = ReadSetting("JarniBod", "none");
    f.CheckSider->setChecked(true);
    EXPECT_EQ(ReadSetting("JarniBod", "none"), year);
    f.SpinBoxJaro->setValue(500);
    EXPECT_EQ(ReadSetting("JarniBod", ""), "500");
    f.CheckSider->setChecked(false);
    f.HidePopupPanels();
}

TEST_F(SettingsPanels, RulerChoiceShowsTheSignsRulerAndWritesOnlyTheUsersPick) {
    TForm1& f = *form;
    settingspanels::CornerButton20Click(f);
    const auto before = FindSetting("Vladce8");
    f.ComboZnameniVladce->setCurrentIndex(7);  // Scorpio
    settingspanels::ComboZnameniVladceChange(f);
    EXPECT_EQ(f.ComboVladce->currentIndex(), SignRulers[8] - 1);
    EXPECT_EQ(FindSetting("Vladce8"), before);
    f.ComboVladce->setCurrentIndex(9);  // Pluto
    settingspanels::ComboVladceChange(f, true);
    EXPECT_EQ(ReadSetting("Vladce8", ""), "10");
    EXPECT_EQ(SignRulers[8], 10);
    f.HidePopupPanels();
}

TEST_F(SettingsPanels, AscendantTakesTheArabicPartsAlongWithOneComputation) {
    TForm1& f = *form;
    const int asc = 13;
    // Three parts after the twenty points.
    for (int n = 21; n <= 23; ++n) BodySlots[n].Cislo = 180 + n;  // 201, 202, 203
    FillBodySlotNames();
    FillObjectCheckList();
    ASSERT_EQ(f.CheckObjekty->Count(), 23);
    for (int n = 1; n <= 23; ++n) f.CheckObjekty->SetChecked(n - 1, true), ObjectShown[kNowSlot][n] = true;
    draws = 0;
    f.CheckObjekty->Item(asc - 1)->setChecked(false);
    emit f.CheckObjekty->itemChanged(asc - 1, false);
    EXPECT_EQ(draws, 1);
    for (int n = 21; n <= 23; ++n) {
        EXPECT_FALSE(f.CheckObjekty->Item(n - 1)->isChecked()) << n;
        EXPECT_FALSE(ObjectShown[kNowSlot][n]) << n;
        EXPECT_EQ(ReadSetting("UkazObjekt0X" + std::to_string(n), ""), "0") << n;
    }
    EXPECT_EQ(ReadSetting("UkazObjekt0X13", ""), "0");
    // A part brings the Ascendant back.
    f.CheckObjekty->Item(21)->setChecked(true);
    emit f.CheckObjekty->itemChanged(21, true);
    EXPECT_TRUE(f.CheckObjekty->Item(asc - 1)->isChecked());
    EXPECT_TRUE(ObjectShown[kNowSlot][asc]);
    EXPECT_EQ(ReadSetting("UkazObjekt0X13", ""), "1");
    // The MC takes vertex and antivertex.
    f.CheckObjekty->Item(14)->setChecked(false);
    emit f.CheckObjekty->itemChanged(14, false);
    EXPECT_FALSE(ObjectShown[kNowSlot][19]);
    EXPECT_FALSE(ObjectShown[kNowSlot][20]);
    f.CheckObjekty->Item(19)->setChecked(true);
    emit f.CheckObjekty->itemChanged(19, true);
    EXPECT_TRUE(ObjectShown[kNowSlot][15]);
    for (int n = 21; n <= 23; ++n) BodySlots[n].Cislo = 0;
    FillBodySlotNames();
    FillObjectCheckList();
}

TEST_F(SettingsPanels, AspectChoiceWritesTheShownSlotsKeyAndComputesOnce) {
    TForm1& f = *form;
    draws = 0;
    f.CheckAspekty->SetChecked(6, true);
    f.CheckAspekty->Item(6)->setChecked(true);
    emit f.CheckAspekty->itemChanged(6, true);
    EXPECT_TRUE(AspectShown[kNowSlot][7]);
    EXPECT_EQ(ReadSetting("UkazAspekt0X7", ""), "1");
    EXPECT_EQ(draws, 1);
}

TEST_F(SettingsPanels, AMissingOrUnreadableRulerIsTheClassicOne) {
    for (const char* stored : {"", "abc", "0", "11", "250"}) {
        if (*stored) WriteSetting("Vladce8", stored);
        else DeleteSetting("Vladce8");
        LoadSignRulers();
        EXPECT_EQ(SignRulers[8], ClassicRulers[8]) << stored;  // Mars rules Scorpio
    }
    WriteSetting("Vladce8", "10");
    LoadSignRulers();
    EXPECT_EQ(SignRulers[8], 10);
}

TEST_F(SettingsPanels, LanguageAndStyleAreWrittenOnlyByThePick) {
    TForm1& f = *form;
    const std::string before = ReadSetting("jazyk", "none");
    form->CornerButton1Click();
    EXPECT_EQ(ReadSetting("jazyk", "none"), before);
    f.ComboStat->setCurrentIndex(2);
    settingspanels::ComboStatChange(f);
    EXPECT_EQ(ReadSetting("jazyk", ""), "2");
    EXPECT_EQ(LanguageIndex, 2);
    EXPECT_EQ(LastAppliedLanguage, 2);
    f.ComboStat->setCurrentIndex(0);
    settingspanels::ComboStatChange(f);
    EXPECT_EQ(ReadSetting("jazyk", ""), "0");
    // The built-in style needs no file: no notice.
    f.ComboVzhled->setCurrentIndex(4);
    settingspanels::ComboVzhledChange(f);
    EXPECT_EQ(ReadSetting("vzhled", ""), "4");
    EXPECT_TRUE(TFrmDotaz::ShownTexts.empty());
    settingspanels::ButtonZavriNastaveniClick(f);
    EXPECT_FALSE(f.PanelProgram->isVisible());
}

}  // namespace
