// The main window on a started program in a temporary home: its sections and
// side panels, the here-and-now and partner switches, the hover over the
// wheel, the birth-data panel's handlers and the captions in three languages.
#include <gtest/gtest.h>

#include <QDialog>
#include <QLabel>
#include <QLayout>

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>
#include <QApplication>
#include <QCoreApplication>
#include <cstdlib>
#include <cstdio>
#include <fstream>
#include <cmath>
#include <functional>
#include <set>

#include "core/DateCodec.h"
#include "core/NumberFormat.h"
#include "core/Phrases.h"
#include "core/Settings.h"
#include "shell/AppState.h"
#include "shell/Databases.h"
#include "shell/Dotaz.h"
#include "shell/FrameOsobyUloz.h"
#include "shell/FramePravyVyber.h"
#include "shell/Hlavni.h"
#include "shell/Panels.h"
#include "shell/Pipeline.h"
#include "shell/PlaceLists.h"
#include "shell/Slots.h"
#include "shell/StartupWindows.h"
#include "shell/hlavni/captions.h"
#include "shell/hlavni/widgets.h"
#include "shell/support/main_window_suite.h"
#include "shell/support/shell_test_util.h"
#include "ui/Animation.h"
#include "ui/DateTimeEdit.h"
#include "ui/FadingNotice.h"
#include "wheel/Kresli.h"

using shelltest::QueryValue;

namespace {

// One started main window per suite, animations immediate.
class MainWindowTest : public shelltest::MainWindowSuite {
protected:
    void SetUp() override {
        // Every test needs the suite's started main window; ShownTexts is emptied so a test sees
        // only the dialog texts it caused.
        ASSERT_NE(form, nullptr);
        TFrmDotaz::ShownTexts.clear();
    }
    // A person in the persons table, written through; its ID.
    static int AddPerson(const char* name, double datum, double cas) {
        db::Dataset& osoby = *DB.TableOsoby;
        // Filtering is switched off so the new row is not hidden by a filter left from an earlier
        // test.
        osoby.setFiltered(false);
        osoby.insert();
        osoby.setValue("Jmeno", name);
        osoby.setValue("Datum", CombineStoredDateTime(datum, cas));
        osoby.setValue("Misto", 479);
        // post, then ApplyUpdates, then CommitUpdates take the row through to the personal file,
        // so Rows counts it; asInt then reads the ID of the current, new row.
        EXPECT_TRUE(osoby.post());
        EXPECT_TRUE(osoby.ApplyUpdates().ok);
        osoby.CommitUpdates();
        return static_cast<int>(osoby.asInt("ID"));
    }
    // A chart slot shown as a saved person (not a row of the table), with its section.
    static void ShowSlotAsPerson(int slot, int id) {
        // The slot becomes a copy of the here-and-now chart with an ID, so it counts as a saved
        // person; the section follows the slot: transit 3, partner 2, any other 1.
        ChartSlots[slot] = ChartSlots[kNowSlot];
        ChartSlots[slot].ID = id;
        CurrentChartSlot = static_cast<Byte>(slot);
        // The here-and-now box is cleared before the section and panels are shown, so the slot is
        // not taken back to slot zero.
        SetCheckTadyTed(false);
        form->SelectSection(slot == kTransitSlot ? 3 : slot == kPartnerSlot ? 2 : 1);
        ShowCurrentSlot();
    }
    static int Rows(const char* table) {
        // Counted straight from the personal file with SQL, so only rows written through to it
        // count.
        return static_cast<int>(
            QueryValue(home->File("personal"), std::string("SELECT COUNT(*) FROM ") + table).toInt());
    }
};

// Three names for one fixture, which group the tests by the part of the window they cover.
class Form1Layout : public MainWindowTest {};
class FramePravy : public MainWindowTest {};
class TranslateMainForm : public MainWindowTest {};

// A collapsible section, the widget it opens and the disc whose colour shows its state.
struct SectionState {
    TSection* section;
    QWidget* content;
    TDisc* disc;
};

void ExpectSection(const SectionState& s, int height, bool open) {
    SCOPED_TRACE(s.section->objectName().toStdString());
    // isVisibleTo is measured against the section, so the check holds whether or not the window is
    // on the screen.
    EXPECT_EQ(s.section->height(), height);
    EXPECT_EQ(s.content->isVisibleTo(s.section), open);
    EXPECT_EQ(s.disc->fillColor(), open ? TDisc::kOpen : TDisc::kClosed);
}

// ---- layout, sections, side panels --------------------------------------------------

TEST_F(Form1Layout, StartUpOpensTheNatalSectionsWithEveryPopupHidden) {
    TForm1& f = *form;
    // At start the natal sections are open, left at 320 and right at 640; every closed section is
    // 40 high.
    ExpectSection({f.PanelLevyNativita, f.Panel6, f.Circle4}, 320, true);
    ExpectSection({f.PanelLevyPartner, f.Panel7, f.Circle5}, 40, false);
    ExpectSection({f.PanelLevyTranzit, f.Panel8, f.Circle6}, 40, false);
    ExpectSection({f.PanelLevyNastav, f.Panel5, f.Circle7}, 40, false);
    ExpectSection({f.PanelPravyNativita, f.PanelPravyNat, f.Circle1}, 640, true);
    ExpectSection({f.PanelPravyPartner, f.PanelPravyPar, f.Circle2}, 40, false);
    ExpectSection({f.PanelPravyTranzit, f.PanelPravyTran, f.Circle3}, 40, false);
    // isVisibleTo(Panel1) checks the popups hidden within the window even while the window itself
    // is not shown.
    for (QWidget* p : std::initializer_list<QWidget*>{f.PanelOsoby, f.PanelMista, f.PanelEvent, f.PanelAspekty,
                                                      f.PanelObjekty, f.PanelProgram, f.PanelAstrologie,
                                                      f.PanelKresli, f.PanelUlozeno})
        EXPECT_FALSE(p->isVisibleTo(f.Panel1)) << p->objectName().toStdString();
    EXPECT_TRUE(f.CheckTadyTed->isChecked());
    // The here-and-now box is checked but disabled while slot zero is shown.
    EXPECT_FALSE(f.CheckTadyTed->isEnabled());
    EXPECT_EQ(CurrentChartSlot, kNowSlot);
    // The transit panel has neither the time-not-given box nor the sex row.
    EXPECT_FALSE(f.FramePravy3->CheckCasNeznamyNativita->isVisibleTo(f.FramePravy3));
    EXPECT_FALSE(f.FramePravy3->GridPanelLayout2->isVisibleTo(f.FramePravy3));
    EXPECT_TRUE(f.FramePravy1->GridPanelLayout2->isVisibleTo(f.FramePravy1));
    // No here-and-now timer runs after start-up in this suite.
    EXPECT_FALSE(f.TimerTadyTed->isActive());
}

TEST_F(Form1Layout, TheSettingsSectionLeavesTheRightPanelAsItIs) {
    TForm1& f = *form;
    const SectionState right[] = {{f.PanelPravyNativita, f.PanelPravyNat, f.Circle1},
                                  {f.PanelPravyPartner, f.PanelPravyPar, f.Circle2},
                                  {f.PanelPravyTranzit, f.PanelPravyTran, f.Circle3}};
    struct Step {
        int section;
        int leftOpen;         // left section open afterwards, 1..4
        int rightOpen;        // right section open afterwards, 1..3
        int heights[3];
    };
    // Sections 1 to 3 open the same section on both sides; section 4 opens only the left settings
    // section, so after 2 then 4 the right panel stays on 2, and after 3 then 4 stays on 3.
    const Step steps[] = {{2, 2, 2, {40, 600, 40}}, {4, 4, 2, {40, 600, 40}}, {3, 3, 3, {40, 40, 520}},
                          {4, 4, 3, {40, 40, 520}}, {1, 1, 1, {640, 40, 40}}};
    const SectionState left[] = {{f.PanelLevyNativita, f.Panel6, f.Circle4},
                                 {f.PanelLevyPartner, f.Panel7, f.Circle5},
                                 {f.PanelLevyTranzit, f.Panel8, f.Circle6},
                                 {f.PanelLevyNastav, f.Panel5, f.Circle7}};
    // Open heights of the four left sections; a closed one is always 40.
    const int leftHeights[] = {320, 205, 205, 310};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.section);
        f.SelectSection(s.section);
        EXPECT_EQ(f.CurrentSection, s.section);
        // k + 1 turns the array index into the section number 1..4.
        for (int k = 0; k < 4; ++k) ExpectSection(left[k], k + 1 == s.leftOpen ? leftHeights[k] : 40, k + 1 == s.leftOpen);
        for (int k = 0; k < 3; ++k) ExpectSection(right[k], s.heights[k], k + 1 == s.rightOpen);
    }
}

TEST_F(Form1Layout, CollapsedSidePanelsReopenAtTheirStoredWidth) {
    TForm1& f = *form;
    // At 1200 px a third of the window is 400, so widths of 220 and 300 are taken as they are.
    f.resize(1200, 800);
    for (QWidget* panel : {f.PanelLevy, f.PanelPravy}) f.SetSidePanelWidth(panel, 220);
    struct Case {
        const char* stored;  // nullptr: collapse from 300 first
        int reopened;
    };
    // Collapsing from 300 stores "300" and reopens at 300; stored "5", "10" and "abc" reopen at
    // 230, while "11" is taken, so only numbers above 10 count as a stored width.
    const Case cases[] = {{nullptr, 300}, {"5", 230}, {"abc", 230}, {"10", 230}, {"11", 11}};
    for (QWidget* panel : {f.PanelLevy, f.PanelPravy}) {
        const char* key = panel == f.PanelLevy ? "PanelLevy" : "PanelPravy";
        // The same button collapses an open panel and reopens a collapsed one.
        auto click = [&] { panel == f.PanelLevy ? f.ButtLevyClick() : f.ButtPravyClick(); };
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(key) + " " + (c.stored ? c.stored : "300"));
            if (!c.stored) f.SetSidePanelWidth(panel, 300);
            // The collapse writes the current width under the panel's key; for a given stored
            // value the test overwrites that key before reopening.
            click();  // collapsing stores the width
            if (!c.stored)
                EXPECT_EQ(ReadSetting(key, ""), "300");
            else
                WriteSetting(key, c.stored);
            EXPECT_EQ(panel->width(), 0);
            click();
            EXPECT_EQ(panel->width(), c.reopened);
        }
        // Back to 220 so the next panel and the later checks start from the same widths.
        f.SetSidePanelWidth(panel, 220);
    }
    // Never wider than a third of the window.
    f.SetSidePanelWidth(f.PanelLevy, 900);
    EXPECT_EQ(f.PanelLevy->width(), 400);
    f.resize(900, 800);
    // At 900 px wide a third is 300.
    f.PanelLevyResize();  // what the resize event runs once the window is on the screen
    EXPECT_EQ(f.PanelLevy->width(), 300);
    // The wheel area keeps its 300 px: 700 - 300 - splitters - 220 leaves 170 (the
    // window may hold a larger minimum width from an earlier layout: the same rule).
    f.resize(700, 800);
    f.PanelLevyResize();
    // At 700 px a third is 233, but 700 - 300 wheel - 10 splitters - 220 right panel leaves 170;
    // the ASSERT proves the wheel rule, not the third, decides here.
    const int room = f.width() - 300 - 10 - f.PanelPravy->width();
    ASSERT_LT(room, f.width() / 3);
    EXPECT_EQ(f.PanelLevy->width(), room);
    f.SetSidePanelWidth(f.PanelLevy, 220);
}

TEST_F(Form1Layout, StoredWidthsOutOfRangeAreHeldToTheScreen) {
    TForm1& f = *form;
    const QRect screen = f.screen()->availableGeometry();
    // "99999" is only checked against the bounds (-1 means no exact width), "-40" ends at 0, "abc"
    // falls back to 220 and "180" is taken.
    const std::pair<const char*, int> cases[] = {{"99999", -1}, {"-40", 0}, {"abc", 220}, {"180", 180}};
    for (const auto& [stored, expected] : cases) {
        SCOPED_TRACE(stored);
        // The window covers the whole available screen before each FormShow, so the bounds come
        // from the screen's width.
        f.setGeometry(screen);
        WriteSetting("PanelPravy", stored);
        WriteSetting("PanelLevy", stored);
        // FormShow reads both stored widths and applies them.
        f.FormShow();
        EXPECT_LE(f.width(), screen.width());
        for (QWidget* panel : {f.PanelLevy, f.PanelPravy}) {
            if (expected >= 0) EXPECT_EQ(panel->width(), expected);
            EXPECT_LE(panel->width(), f.width() / 3);
        }
        // The window fits on its screen, the wheel area keeps its minimum width.
        EXPECT_LE(f.minimumSizeHint().width(), screen.width());
        // Both panels and the 300 px wheel area still fit in the window.
        EXPECT_LE(f.PanelLevy->width() + f.PanelPravy->width() + 300, f.width());
    }
    // The normal widths are stored and applied again, and the slots reset, for the tests that
    // follow.
    WriteSetting("PanelPravy", "220");
    WriteSetting("PanelLevy", "220");
    f.FormShow();
    HereAndNowWithoutPerson();
}

TEST_F(Form1Layout, ShowingTheWindowTakesTheStoredSwitches) {
    TForm1& f = *form;
    // The presence of this tips file alone decides whether ButtRady is shown.
    const std::string tips = DataFolder + "rady.rtf";
    struct Case {
        bool tips, jpgOpen, aspects, withHouses;
        int language, style;
    };
    // The two cases flip every stored switch, so each expectation would fail if FormShow kept the
    // value of the case before.
    const Case cases[] = {{true, false, false, false, 2, 4}, {false, true, true, true, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        if (c.tips)
            std::ofstream(tips) << "{\\rtf1 tips}";
        else
            std::remove(tips.c_str());
        WriteBoolSetting("JPGOpen", c.jpgOpen);
        WriteBoolSetting("KreslitAspekty0", c.aspects);
        WriteBoolSetting("AspektDum0", c.withHouses);
        WriteSetting("jazyk", std::to_string(c.language));
        WriteSetting("vzhled", std::to_string(c.style));
        // Both panels are shown first so the test proves FormShow hides them.
        f.PanelKresli->show();
        f.PanelUlozeno->show();
        f.FormShow();
        EXPECT_EQ(LanguageIndex, c.language);
        EXPECT_EQ(f.CheckJPGOpen->isChecked(), c.jpgOpen);
        EXPECT_EQ(f.FramePravy1->CheckKresliAspekty->isChecked(), c.aspects);
        EXPECT_EQ(f.FramePravy1->CheckBox1->isChecked(), c.withHouses);
        // Visibility is measured inside Panel12, so the window need not be on the screen.
        EXPECT_EQ(f.ButtRady->isVisibleTo(f.Panel12), c.tips);
        // The program settings panel was run for its selectors and hidden again.
        EXPECT_EQ(f.ComboStat->currentIndex(), c.language);
        EXPECT_EQ(f.ComboVzhled->currentIndex(), c.style);
        for (QWidget* p : std::initializer_list<QWidget*>{f.PanelProgram, f.PanelKresli, f.PanelUlozeno})
            EXPECT_FALSE(p->isVisibleTo(f.Panel1)) << p->objectName().toStdString();
        // Captions and lists in the stored language.
        EXPECT_EQ(f.windowTitle().toStdString(), GetPhrase(105));
        // House system names start at index 1 while the combo starts at 0, so item 0 shows
        // HouseSystemNames[1].
        EXPECT_EQ(f.FramePravy1->ComboDomyNativita->itemText(0).toStdString(), HouseSystemNames[1]);
        // An aspect item reads its name, " - ", its angle and a degree sign.
        EXPECT_EQ(f.CheckAspekty->Item(0)->text().toStdString(),
                  AspectList[1].Nazev + " - " + std::to_string(AspectList[1].Uhel) + "\u00B0");
        EXPECT_EQ(CurrentChartSlot, kNowSlot);
        EXPECT_EQ(f.CurrentSection, 1);
        // No slot holds a person after FormShow: every ID is -1.
        for (int slot = 0; slot < kChartSlots; ++slot) EXPECT_EQ(ChartSlots[slot].ID, -1) << slot;
    }
    // The tips file is removed and the slots reset for the tests that follow.
    std::remove(tips.c_str());
    HereAndNowWithoutPerson();
}

TEST_F(Form1Layout, PartnerFromTheHereAndNowChartKeepsOneTemporaryPerson) {
    TForm1& f = *form;
    HereAndNowWithoutPerson();
    const int persons = Rows("Osoby");
    int notices = 0;
    // Counts the saved notices the fading panel shows; creating the temporary person must show
    // none.
    QObject::connect(f.PanelUlozeno, &FadingNotice::noticeShown, [&] { ++notices; });
    // With no person behind the here-and-now chart, the partner title writes one temporary person,
    // puts its ID in the natal slot and shows the partner slot in section 2.
    f.Label4Click();
    EXPECT_EQ(Rows("Osoby"), persons + 1);
    EXPECT_EQ(notices, 0);
    EXPECT_EQ(CurrentChartSlot, kPartnerSlot);
    EXPECT_EQ(f.CurrentSection, 2);
    ASSERT_GT(TempPersonId, 0);
    EXPECT_EQ(ChartSlots[kNatalSlot].ID, TempPersonId);
    // The temporary row exists in the file under exactly that ID.
    EXPECT_EQ(QueryValue(home->File("personal"), "SELECT COUNT(*) FROM Osoby WHERE ID = ?1", {TempPersonId}).toInt(), 1);
    // The partner starts as the natal chart under no person row.
    const Clovek& natal = ChartSlots[kNatalSlot];
    const Clovek& partner = ChartSlots[kPartnerSlot];
    EXPECT_EQ(partner.ID, -1);
    EXPECT_EQ(partner.Jmeno, natal.Jmeno);
    EXPECT_DOUBLE_EQ(partner.JD, natal.JD);
    EXPECT_EQ(partner.MistoID, natal.MistoID);
    // Creating the temporary person leaves saved notices switched on.
    EXPECT_TRUE(SaveNoticeEnabled);
    // A second click changes nothing.
    const int temp = TempPersonId;
    // A second click finds the temporary person already there and writes no new row.
    f.Label4Click();
    EXPECT_EQ(Rows("Osoby"), persons + 1);
    EXPECT_EQ(TempPersonId, temp);
    EXPECT_EQ(CurrentChartSlot, kPartnerSlot);
    // After the settings section it re-opens the partner section.
    f.Label6Click();
    EXPECT_EQ(f.CurrentSection, 4);
    f.Label4Click();
    EXPECT_EQ(f.CurrentSection, 2);
    EXPECT_EQ(Rows("Osoby"), persons + 1);
    // The natal title goes back to slot 2.
    f.Label3Click();
    EXPECT_EQ(CurrentChartSlot, kNatalSlot);
    EXPECT_EQ(f.CurrentSection, 1);
    EXPECT_FALSE(f.CheckTadyTed->isChecked());
    // Every test in this suite leaves the here-and-now chart without a person for the next one.
    HereAndNowWithoutPerson();
}

TEST_F(Form1Layout, ARefusedTemporaryPersonLeavesTheChartAsItWas) {
    TForm1& f = *form;
    HereAndNowWithoutPerson();
    // A person of the here-and-now chart's name exists; the question about a second one is answered no.
    const int existing = AddPerson(ChartSlots[kNowSlot].Jmeno.c_str(), EncodeDate(1970, 1, 1), 0.5);
    const int persons = Rows("Osoby");
    // Both the partner title (Label4) and the transit title (Label5) go through the same question.
    for (TTitleLabel* title : {f.Label4, f.Label5}) {
        SCOPED_TRACE(title->objectName().toStdString());
        TFrmDotaz::ShownTexts.clear();
        // The queued 7 answers the question no.
        TFrmDotaz::QueuedAnswers = {7};
        // Emitting clicked runs the title's handler as a user's click would.
        emit title->clicked();
        ASSERT_EQ(TFrmDotaz::ShownTexts.size(), 1u);
        // Exactly one question is shown, phrase 1250.
        EXPECT_EQ(TFrmDotaz::ShownTexts[0], GetPhrase(1250));
        EXPECT_EQ(Rows("Osoby"), persons);
        // The persons table may stand on the namesake: it is not taken for the temporary person.
        EXPECT_EQ(TempPersonId, 0);
        EXPECT_EQ(ChartSlots[kNatalSlot].ID, -1);
        EXPECT_EQ(CurrentChartSlot, kNowSlot);
        EXPECT_EQ(f.CurrentSection, 1);
        EXPECT_TRUE(SaveNoticeEnabled);
        // The name is put into editing for another one.
        TLabelEdit* name = f.FramePravy1->LabelJmenoNativita;
        EXPECT_TRUE(name->isEditing());
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        // Escape ends the editing, so the next title starts from a closed editor.
        QCoreApplication::sendEvent(name->Editor(), &escape);
        EXPECT_FALSE(name->isEditing());
    }
    // Any answer left unused must not reach a later test.
    TFrmDotaz::QueuedAnswers.clear();
    // The namesake row itself is left in the file.
    EXPECT_EQ(QueryValue(home->File("personal"), "SELECT COUNT(*) FROM Osoby WHERE ID = ?1", {existing}).toInt(), 1);
    HereAndNowWithoutPerson();
}

TEST_F(Form1Layout, TheNatalTitleBringsTheNatalPersonBack) {
    TForm1& f = *form;
    // Without a natal person it opens the persons list, in the natal section even from the settings.
    HereAndNowWithoutPerson();
    // From the settings section, with no natal person, the natal title returns to section 1, stays
    // on slot zero and opens the persons list.
    f.Label6Click();
    f.Label3Click();
    EXPECT_EQ(f.CurrentSection, 1);
    EXPECT_EQ(CurrentChartSlot, kNowSlot);
    EXPECT_TRUE(f.CheckTadyTed->isChecked());
    EXPECT_TRUE(f.PanelOsoby->isVisibleTo(f.Panel1));
    // The persons popup is closed before the next part.
    f.HidePopupPanels();
    // With a natal person behind the here-and-now chart it only re-opens the natal section.
    ChartSlots[kNatalSlot] = ChartSlots[kNowSlot];
    ChartSlots[kNatalSlot].ID = 5;
    f.Label6Click();
    f.Label3Click();
    EXPECT_EQ(f.CurrentSection, 1);
    EXPECT_EQ(CurrentChartSlot, kNowSlot);
    EXPECT_TRUE(f.CheckTadyTed->isChecked());
    // With a natal person the title opens no persons list.
    EXPECT_FALSE(f.PanelOsoby->isVisibleTo(f.Panel1));
    f.CornerButton6Click();  // and the here-and-now button still goes to the natal person
    EXPECT_EQ(CurrentChartSlot, kNatalSlot);
    EXPECT_FALSE(f.CheckTadyTed->isChecked());
    // The combined chart in slot 2 gives way to the natal person, into slot 2, from the natal
    // section and from the partner section alike.
    const int natalId = AddPerson("Natal Person", EncodeDate(1975, 4, 2), EncodeTime(8, 15));
    for (int from : {1, 2}) {
        SCOPED_TRACE(from);
        HereAndNowWithoutPerson();
        // The persons table's cursor is put on the row, so ShowPersonInChart loads it into the
        // current slot, the natal one.
        ASSERT_TRUE(DB.TableOsoby->locate("ID", db::Value(natalId)));
        CurrentChartSlot = kNatalSlot;
        ASSERT_TRUE(ShowPersonInChart());
        ChartSlots[kNatalSlot].ID = natalId;
        // A partner slot with ID 8 that must survive the natal person's return.
        ChartSlots[kPartnerSlot] = ChartSlots[kNowSlot];
        ChartSlots[kPartnerSlot].ID = 8;
        ChartSlots[kPartnerSlot].Jmeno = "Partner";
        // CornerButton13 makes slot 2 the combined chart: its ID becomes -2 and the natal person's
        // ID is kept in SavedNatalId.
        f.CornerButton13Click();
        ASSERT_EQ(ChartSlots[kNatalSlot].ID, -2);
        ASSERT_EQ(SavedNatalId, natalId);
        // The second round first moves to the partner section, so the natal title is used from
        // there.
        if (from == 2) {
            f.Label4Click();
            ASSERT_EQ(CurrentChartSlot, kPartnerSlot);
        }
        // The natal title loads the saved natal person back into slot 2, leaves the partner slot
        // untouched and reopens the natal section at 640.
        f.Label3Click();
        EXPECT_EQ(CurrentChartSlot, kNatalSlot);
        EXPECT_EQ(f.CurrentSection, 1);
        EXPECT_EQ(ChartSlots[kNatalSlot].ID, natalId);
        EXPECT_EQ(ChartSlots[kNatalSlot].Jmeno, "Natal Person");
        EXPECT_EQ(ChartSlots[kPartnerSlot].ID, 8);
        EXPECT_EQ(ChartSlots[kPartnerSlot].Jmeno, "Partner");
        EXPECT_EQ(f.PanelPravyNativita->height(), 640);
    }
    HereAndNowWithoutPerson();
}

TEST_F(Form1Layout, HereAndNowButtonTogglesBetweenSlotZeroAndTheNatalPerson) {
    TForm1& f = *form;
    HereAndNowWithoutPerson();
    // Without a natal person it stays on the here-and-now chart.
    TFrmDotaz::ShownTexts.clear();
    // With no natal person the here-and-now button leaves slot zero shown and the box checked.
    f.CornerButton6Click();
    EXPECT_TRUE(f.CheckTadyTed->isChecked());
    EXPECT_EQ(CurrentChartSlot, kNowSlot);
    // With one it switches to the natal chart and back.
    ChartSlots[kNatalSlot] = ChartSlots[kNowSlot];
    // Any ID above zero in the natal slot makes the button switch to it.
    ChartSlots[kNatalSlot].ID = 77;
    f.CornerButton6Click();
    EXPECT_FALSE(f.CheckTadyTed->isChecked());
    EXPECT_EQ(CurrentChartSlot, kNatalSlot);
    // On the natal chart CornerButton13 is enabled.
    EXPECT_TRUE(f.FrameUlozOsoby1->CornerButton13->isEnabled());
    f.CornerButton6Click();
    EXPECT_TRUE(f.CheckTadyTed->isChecked());
    EXPECT_EQ(CurrentChartSlot, kNowSlot);
    // Back on slot zero the time-not-given box and the person buttons 13 and 15 to 18 are
    // disabled; only 14 stays enabled.
    EXPECT_FALSE(f.FramePravy1->CheckCasNeznamyNativita->isEnabled());
    for (QPushButton* b : {f.FrameUlozOsoby1->CornerButton13, f.FrameUlozOsoby1->CornerButton15,
                           f.FrameUlozOsoby1->CornerButton16, f.FrameUlozOsoby1->CornerButton17,
                           f.FrameUlozOsoby1->CornerButton18})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_TRUE(f.FrameUlozOsoby1->CornerButton14->isEnabled());
    HereAndNowWithoutPerson();
}

TEST_F(Form1Layout, PopupsStandAtTheRightEdgeBesideTheirButtons) {
    TForm1& f = *form;
    // The window is shown and events processed so the popups are placed by real geometry.
    f.resize(1200, 900);
    f.show();
    QCoreApplication::processEvents();
    HereAndNowWithoutPerson();
    // Aspect kinds are numbered from 1 and list items from 0, so item 0 follows
    // AspectShown[..][1].
    AspectShown[kNowSlot][1] = true;
    AspectShown[kNowSlot][2] = false;
    f.FramePravy1->CornerButton12Click();
    EXPECT_TRUE(f.PanelAspekty->isVisible());
    ASSERT_EQ(f.CheckAspekty->Count(), kAspectKinds);
    EXPECT_TRUE(f.CheckAspekty->Item(0)->isChecked());
    EXPECT_FALSE(f.CheckAspekty->Item(1)->isChecked());
    // The popup's right edge meets the right edge of the wheel area.
    EXPECT_EQ(f.PanelAspekty->x() + f.PanelAspekty->width(), f.Panel1->width());
    // The button's top is mapped through global coordinates into Panel1's.
    const int buttonTop = f.Panel1->mapFromGlobal(f.FramePravy1->CornerButton12->mapToGlobal(QPoint(0, 0))).y();
    // The popup is level with its button only when it fits below it; it always ends inside Panel1.
    if (buttonTop + f.PanelAspekty->height() <= f.Panel1->height()) EXPECT_EQ(f.PanelAspekty->y(), buttonTop);
    EXPECT_LE(f.PanelAspekty->y() + f.PanelAspekty->height(), f.Panel1->height());
    // Another command hides it.
    f.FramePravy1->CornerButton11Click();
    EXPECT_FALSE(f.PanelAspekty->isVisible());
    EXPECT_TRUE(f.PanelObjekty->isVisible());
    int n = 0;
    // Only body slots with a Cislo above zero are listed.
    for (int b = 1; b <= kBodySlots; ++b) n += BodySlots[b].Cislo > 0;
    EXPECT_EQ(f.CheckObjekty->Count(), n);
    // Up to ten items per column: 23 objects give 3 columns.
    EXPECT_EQ(f.CheckObjekty->Columns(), (n + 9) / 10);
    // Each column gets at least 100 px, and the popup is never narrower than its size hint.
    EXPECT_GE(f.PanelObjekty->width(), 100 * ((n + 9) / 10));
    EXPECT_GE(f.PanelObjekty->width(), f.PanelObjekty->sizeHint().width());
    for (int i = 0; i < f.CheckObjekty->Count(); ++i)
        EXPECT_EQ(f.CheckObjekty->Item(i)->isEnabled(), i >= 7 && BodyComputable[kNowSlot][i + 1]) << i;
    f.PanelObjekty->hide();
    // Settings panels stand at the left edge.
    f.CornerButton1Click();
    EXPECT_TRUE(f.PanelProgram->isVisible());
    EXPECT_EQ(f.PanelProgram->x(), 0);
    f.HidePopupPanels();
    f.hide();
}

TEST_F(Form1Layout, EveryPopupStandsBesideTheButtonThatOpensIt) {
    TForm1& f = *form;
    f.show();
    struct Case {
        const char* what;
        int slot;  // shown slot; -1: the settings section over the here-and-now chart
        QWidget* popup;
        std::function<void()> open;
        QWidget* anchor;
    };
    // The transit persons popup and the events popup have no button to click here, so they are
    // shown and placed directly.
    const Case cases[] = {
        {"persons, natal", kNowSlot, f.PanelOsoby, [&] { f.CornerButton[8]->click(); }, f.CornerButton[8]},
        {"persons, partner", kPartnerSlot, f.PanelOsoby, [&] { f.CornerButton[9]->click(); }, f.CornerButton[9]},
        {"persons, transit", kTransitSlot, f.PanelOsoby, [&] { f.PanelOsoby->show(); f.PlacePersonsPopup(); }, f.CornerButton[9]},
        {"places, natal", kNatalSlot, f.PanelMista, [&] { f.FramePravy1->CornerButton9->click(); }, f.FramePravy1->CornerButton9},
        {"places, partner", kPartnerSlot, f.PanelMista, [&] { f.FramePravy2->CornerButton9->click(); }, f.FramePravy2->CornerButton9},
        {"places, transit", kTransitSlot, f.PanelMista, [&] { f.FramePravy3->CornerButton9->click(); }, f.FramePravy3->CornerButton9},
        {"objects, partner", kPartnerSlot, f.PanelObjekty, [&] { f.FramePravy2->CornerButton11->click(); }, f.FramePravy2->CornerButton11},
        {"aspects, natal", kNowSlot, f.PanelAspekty, [&] { f.FramePravy1->CornerButton12->click(); }, f.FramePravy1->CornerButton12},
        {"aspects, transit", kTransitSlot, f.PanelAspekty, [&] { f.FramePravy3->CornerButton12->click(); }, f.FramePravy3->CornerButton12},
        {"events", kTransitSlot, f.PanelEvent, [&] { f.PanelEvent->show(); f.PlaceEventsPopup(); }, f.ButtEventOpen},
        {"program", -1, f.PanelProgram, [&] { f.CornerButton[1]->click(); }, f.CornerButton[1]},
        {"astrology", -1, f.PanelAstrologie, [&] { f.CornerButton[20]->click(); }, f.CornerButton[20]},
        {"drawing", -1, f.PanelKresli, [&] { f.CornerButton[22]->click(); }, f.CornerButton[22]},
    };
    // Records that at least one case took the clamped branch, so both branches are proven.
    bool clamped = false;
    // At 1000 px the popups fit beside their buttons; at 640 some must be pushed up.
    for (int height : {1000, 640}) {
        f.setGeometry(QRect(0, 0, 1600, height));
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + " " + std::to_string(height));
            HereAndNowWithoutPerson();
            // Slots beyond slot zero are shown as a saved person with ID 5; -1 opens the settings
            // section instead.
            if (c.slot > kNowSlot) ShowSlotAsPerson(c.slot, 5);
            if (c.slot < 0) f.Label6Click();
            // Layout settles before the popup opens and again before its position is read.
            QCoreApplication::processEvents();
            c.open();
            QCoreApplication::processEvents();
            ASSERT_TRUE(c.popup->isVisible());
            const bool settings = c.slot < 0;
            // Settings popups stand at the left edge, the rest against the right edge.
            EXPECT_EQ(c.popup->x(), settings ? 0 : f.Panel1->width() - c.popup->width());
            const int top = f.Panel1->mapFromGlobal(c.anchor->mapToGlobal(QPoint(0, 0))).y();
            const int h = c.popup->height();
            if (top + h <= f.Panel1->height()) {
                EXPECT_EQ(c.popup->y(), top);
            } else {
                // Kept above the bottom of the wheel area, clear of the status bar's height.
                EXPECT_EQ(c.popup->y(), std::max(0, f.Panel1->height() - h - f.PanelStatus->height()));
                clamped = true;
            }
            // Any command hides it.
            f.Label6Click();
            EXPECT_FALSE(c.popup->isVisible());
        }
    }
    // Without a clamped case the else branch above would be untested.
    EXPECT_TRUE(clamped);
    // Left as tall as the sections' own heights need (as a window never shown
    // behaves), laid out while shown: the other tests expect those heights.
    f.setGeometry(QRect(0, 0, 1600, 1000));
    QCoreApplication::processEvents();
    HereAndNowWithoutPerson();
    f.hide();
}

TEST_F(Form1Layout, ThePlacesPopupHasThePlacesTableToItself) {
    TForm1& f = *form;
    HereAndNowWithoutPerson();
    std::vector<bool> switched;
    // The callback is told each time the place list is switched off or on; the calls are recorded
    // in order.
    const int list = AddPlaceList([&](bool on) { switched.push_back(on); });
    f.FramePravy1->CornerButton9->click();
    // Opening the popup switches the list off once.
    EXPECT_EQ(switched, std::vector<bool>{false});
    EXPECT_TRUE(f.PanelMista->isVisibleTo(f.Panel1));
    // The places table stands on the shown slot's place.
    EXPECT_EQ(DB.TableMista->asInt("ID"), ChartSlots[kNowSlot].MistoID);
    f.ButtonMistaClose->click();
    // Closing the popup switches the list back on.
    EXPECT_EQ(switched, (std::vector<bool>{false, true}));
    // The list is removed, since its callback refers to a vector that ends with this test.
    RemovePlaceList(list);
}

// ---- the wheel ----------------------------------------------------------------------

class Form1LayoutHover : public Form1Layout {
protected:
    void SetUp() override {
        Form1Layout::SetUp();
        HereAndNowWithoutPerson();
        // The here-and-now chart is drawn into a 600x600 image; each later redraw counts in draws.
        WheelPicture pic;
        pic.width = pic.height = 600;
        SetWheelTarget(&image, pic, [this] { ++draws; });
        DrawChartWheel();
        // The first draw is not counted, so draws holds only what hovering causes.
        draws = 0;
    }
    void TearDown() override {
        // The form gets its own wheel picture back and MysAspekt its normal "1", since the tests
        // change both.
        form->SetWheelPicture();
        WriteSetting("MysAspekt", "1");
    }
    // Centre of the glyph of a body slot shown in slot 0.
    QPointF GlyphCentre(int b) const {
        // GlyphPositions hold the top-left corner, so half a glyph size is added for the centre.
        const WheelPoint& g = GlyphPositions[kNowSlot][b];
        return {g.x + GlyphSize / 2, g.y + GlyphSize / 2};
    }
    QImage image;
    int draws = 0;
};

TEST_F(Form1LayoutHover, TheStrengthTextTakesTheRoomTheValuesLeave) {
    TForm1& f = *form;
    // The last text is long, so the strength label and the value labels compete for room.
    StatusBar = StatusTexts{"Slunce", "Délka: 20 Bý 14", "Deklinace: 17° 48´", "Šířka: 0° 00´",
                            "Rychlost: 0,983", "Vládce: Venuše",
                            "Vzájemná recepce: Jupiter, Ve svém znamení, Ve vlastním domě"};
    StatusNotice.clear();
    // Tells the form that the status texts changed, where a hook is installed.
    if (StatusChangedHook) StatusChangedHook();
    // The status panel is laid out at 1280x30 directly, without showing the window.
    f.PanelStatus->layout()->setGeometry(QRect(0, 0, 1280, 30));
    // The strength text gets at least its size hint, and none of the value labels is squeezed
    // below theirs.
    EXPECT_GE(f.StatusSila->width(), f.StatusSila->sizeHint().width());
    for (QLabel* l : {f.StatusObjekt1, f.StatusDelka, f.StatusDeklinace, f.StatusSirka, f.StatusSmer, f.StatusRychlost})
        EXPECT_GE(l->width(), l->sizeHint().width()) << l->objectName().toStdString();
    // Empty status texts again for the tests that follow.
    StatusBar = StatusTexts{};
    if (StatusChangedHook) StatusChangedHook();
}

TEST_F(Form1LayoutHover, RedrawsOncePerChangeOfTheHoveredObjectOnlyWithMysAspekt) {
    TForm1& f = *form;
    const int sun = 1, moon = 2;
    ASSERT_TRUE(IsObjectInSlot(BodySlots[sun].Cislo, kNowSlot));
    const QPointF s = GlyphCentre(sun), m = GlyphCentre(moon);
    // All twelve cusp labels move off the wheel, since a cusp label wins over a glyph under it.
    for (int c = 1; c <= 12; ++c) CuspPoints[kNowSlot][c] = WheelPoint{-100, -100};  // no label in the way
    // With MysAspekt "0" hovering fills the status bar but draws nothing.
    WriteSetting("MysAspekt", "0");
    f.Image1MouseMove(s.x(), s.y());
    EXPECT_EQ(HoverObject, sun);
    EXPECT_EQ(f.StatusObjekt1->text().toStdString(), BodySlots[sun].Nazev);
    EXPECT_FALSE(f.StatusDelka->text().isEmpty());
    EXPECT_EQ(draws, 0);
    WriteSetting("MysAspekt", "1");
    struct Move {
        QPointF at;
        Byte hover;
        int draws;
    };
    // Onto the moon draws once; moving 1 px on the moon draws nothing; empty wheel area draws
    // again and another empty spot does not; the sun draws a third time, so one redraw per change
    // of the hovered object.
    const Move moves[] = {{m, Byte(moon), 1}, {m + QPointF(1, 1), Byte(moon), 1}, {QPointF(2, 2), 0, 2},
                          {QPointF(3, 2), 0, 2}, {s, Byte(sun), 3}};
    for (const Move& mv : moves) {
        f.Image1MouseMove(mv.at.x(), mv.at.y());
        EXPECT_EQ(HoverObject, mv.hover);
        EXPECT_EQ(draws, mv.draws);
    }
    // Over empty wheel area the status bar is empty.
    f.Image1MouseMove(2, 2);
    // The object label is empty unless a status notice is being shown.
    EXPECT_TRUE(f.StatusObjekt1->text().isEmpty() || !StatusNotice.empty());
    EXPECT_TRUE(f.StatusDelka->text().isEmpty());
}

TEST_F(Form1LayoutHover, ACuspLabelWinsOverAGlyphAndRightClickOpensOnlyAnObject) {
    TForm1& f = *form;
    // Cusp hovering needs the houses shown and valid for slot zero.
    ASSERT_TRUE(ShowHouses[kNowSlot] && HousesValid[kNowSlot]);
    const QPointF s = GlyphCentre(1);
    // Cusp 10's label is put right on the sun glyph.
    CuspPoints[kNowSlot][10] = WheelPoint{float(s.x()), float(s.y())};
    f.Image1MouseMove(s.x(), s.y());
    // Cusps are hovered as kCuspBase plus their number, here kCuspBase + 10.
    EXPECT_EQ(HoverObject, kCuspBase + 10);
    EXPECT_EQ(f.StatusObjekt1->text().toStdString(), RomanNumeral(10) + " " + GetPhrase(162));
    int details = 0;
    // ShowObjectDetail is replaced by a counter of detail requests.
    f.ShowObjectDetail = [&] { ++details; };
    f.Image1MouseUp(Qt::RightButton);
    EXPECT_EQ(details, 1);
    // A left click opens nothing.
    f.Image1MouseUp(Qt::LeftButton);
    EXPECT_EQ(details, 1);
    f.Image1MouseMove(2, 2);
    ASSERT_EQ(HoverObject, 0);
    // A right click over empty wheel area opens nothing either.
    f.Image1MouseUp(Qt::RightButton);
    EXPECT_EQ(details, 1);
    // Cleared so the form never calls a lambda that refers to this test's local counter.
    f.ShowObjectDetail = nullptr;
}

TEST_F(Form1LayoutHover, TheOuterChartOfABiwheelAnswersAfterTheInnerOne) {
    TForm1& f = *form;
    WriteSetting("MysAspekt", "0");  // the positions stay those set here
    // The natal person, ID 5, becomes the inner chart.
    ShowSlotAsPerson(kNatalSlot, 5);
    ChartSlots[kPartnerSlot] = ChartSlots[kNatalSlot];
    // The partner, ID 6, is the same chart 4000 days later and becomes the outer chart once
    // section 2 is shown.
    ChartSlots[kPartnerSlot].JD += 4000;
    ChartSlots[kPartnerSlot].ID = 6;
    CurrentChartSlot = kPartnerSlot;
    form->SelectSection(2);
    ShowCurrentSlot();
    // Showing the bi-wheel is not counted.
    draws = 0;
    const int sun = 1, moon = 2;
    ASSERT_TRUE(IsObjectInSlot(BodySlots[moon].Cislo, kNatalSlot));
    ASSERT_TRUE(IsObjectInSlot(BodySlots[moon].Cislo, kPartnerSlot));
    const WheelPoint at{300, 300}, away{-500, -500};
    enum What { kInnerGlyph, kOuterGlyph, kInnerCusp, kOuterCusp };
    struct Case {
        const char* what;
        std::vector<What> under;  // what lies under the mouse
        bool outerHouses;
        int hover;
    };
    // The cases give the order: an inner cusp, then an outer cusp (only while the outer houses are
    // shown), then an inner glyph, then an outer glyph; outer hovers are offset by kHoverOuter.
    const Case cases[] = {
        {"outer glyph", {kOuterGlyph}, true, kHoverOuter + moon},
        {"inner glyph over an outer one", {kOuterGlyph, kInnerGlyph}, true, sun},
        {"outer cusp over both glyphs", {kOuterGlyph, kInnerGlyph, kOuterCusp}, true, kHoverOuter + kCuspBase + 4},
        {"inner cusp over an outer cusp", {kOuterCusp, kInnerCusp}, true, kCuspBase + 7},
        {"outer cusp without the outer houses", {kOuterCusp, kOuterGlyph}, false, kHoverOuter + moon},
        {"nothing", {}, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (int slot : {kNatalSlot, kPartnerSlot}) {
            // Everything is moved off the wheel first, so only the case's own items lie under the
            // mouse.
            for (int b = 1; b <= kBodySlots; ++b) GlyphPositions[slot][b] = away;
            for (int k = 1; k <= 12; ++k) CuspPoints[slot][k] = away;
        }
        // A glyph corner half a glyph size up and left puts its centre on the mouse.
        const WheelPoint corner{at.x - GlyphSize / 2, at.y - GlyphSize / 2};
        for (What w : c.under) {
            if (w == kInnerGlyph) GlyphPositions[kNatalSlot][sun] = corner;
            if (w == kOuterGlyph) GlyphPositions[kPartnerSlot][moon] = corner;
            if (w == kInnerCusp) CuspPoints[kNatalSlot][7] = at;
            if (w == kOuterCusp) CuspPoints[kPartnerSlot][4] = at;
        }
        ShowHouses[kPartnerSlot] = c.outerHouses;
        f.Image1MouseMove(at.x, at.y);
        EXPECT_EQ(HoverObject, c.hover);
        if (c.hover == kHoverOuter + moon) EXPECT_EQ(f.StatusObjekt1->text().toStdString(), BodySlots[moon].Nazev);
        if (c.hover == sun) EXPECT_EQ(f.StatusObjekt1->text().toStdString(), BodySlots[sun].Nazev);
        // Only the outer cusp case has a hover above kHoverOuter + kCuspBase, and it shows cusp
        // 4's numeral.
        if (c.hover > kHoverOuter + kCuspBase)
            EXPECT_EQ(f.StatusObjekt1->text().toStdString(), RomanNumeral(4) + " " + GetPhrase(162));
    }
    // Outer houses shown again for later tests; MysAspekt "0" kept draws at zero throughout.
    ShowHouses[kPartnerSlot] = true;
    EXPECT_EQ(draws, 0);
    HereAndNowWithoutPerson();
}

// ---- the birth-data panel -----------------------------------------------------------

TEST_F(FramePravy, YearsOutsideTwoToThreeThousandAreHeldToTheBounds) {
    TForm1& f = *form;
    struct Case {
        int slot, year;
        CivilDate kept;
    };
    // Year 1 is held to 2-01-01 and 3001 to 3000-12-31, so the whole date moves to the bound, not
    // just the year; 1990-06-15 is kept.
    const Case cases[] = {{kNowSlot, 1, {2, 1, 1}},       {kNatalSlot, 1, {2, 1, 1}},
                          {kNatalSlot, 3001, {3000, 12, 31}}, {kPartnerSlot, 3001, {3000, 12, 31}},
                          {kNatalSlot, 1990, {1990, 6, 15}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.slot) + " " + std::to_string(c.year));
        HereAndNowWithoutPerson();
        // Slots other than slot zero are shown as a saved person with ID 5.
        if (c.slot != kNowSlot) {
            ChartSlots[c.slot] = ChartSlots[kNowSlot];
            ChartSlots[c.slot].ID = 5;
            CurrentChartSlot = static_cast<Byte>(c.slot);
            SetCheckTadyTed(false);
            ShowCurrentSlot();
        }
        // PanelOfSlot gives the birth-data panel that shows the slot.
        TFramePravy* p = PanelOfSlot(c.slot);
        // The edit itself takes years outside the bounds; the handler does the holding.
        ASSERT_TRUE(p->DateNativita->setCivilDate(c.year, 6, 15));
        // true marks the change as the user's own.
        p->DateNativitaChange(true);
        const Clovek& s = ChartSlots[c.slot];
        EXPECT_EQ(s.Datum, EncodeDate(c.kept.year, c.kept.month, c.kept.day));
        EXPECT_EQ(p->DateNativita->civilDate().year, c.kept.year);
        // The JD is worked out again from the kept date, time and zone.
        EXPECT_NEAR(s.JD, JulianDayOfLocal(s.Datum, s.Cas, s.Zona), 1e-9);
    }
    // The program's own write into the edits changes nothing in the slot.
    ChartSlots[kNatalSlot].Datum = EncodeDate(1980, 3, 3);
    const Clovek before = ChartSlots[kNatalSlot];
    // ShowMoment writes 1700-01-01 into the edits, and the handler is run as for a change the
    // program made (false).
    f.FramePravy1->ShowMoment(EncodeDate(1700, 1, 1), 0.25);
    f.FramePravy1->DateNativitaChange(false);
    EXPECT_EQ(ChartSlots[kNatalSlot].Datum, before.Datum);
    EXPECT_EQ(ChartSlots[kNatalSlot].Cas, before.Cas);
    HereAndNowWithoutPerson();
}

TEST_F(FramePravy, QuadrantSystemsGiveWayToThePolarSystemNorthAndSouth) {
    TForm1& f = *form;
    struct Case {
        double latitude;
        const char* stored;  // "PreferDumKruh"; nullptr unset
        bool notice;
        int dum;
    };
    // At latitude 66 and beyond, north or south, the notice comes and house system 5 is chosen;
    // 65.9 keeps system 1 with no notice. A stored "7" or "16" is taken instead of 5, while "3",
    // "x", "17" and "6.5" still give 5.
    const Case cases[] = {{70, nullptr, true, 5},  {66.0, nullptr, true, 5}, {65.9, nullptr, false, 1},
                          {-70, nullptr, true, 5}, {-66.0, "7", true, 7},    {70, "3", true, 5},
                          {70, "x", true, 5},      {70, "16", true, 16},     {70, "17", true, 5},
                          {70, "6.5", true, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.latitude) + " " + (c.stored ? c.stored : "unset"));
        // Each case stores its preference or removes the key.
        if (c.stored)
            WriteSetting("PreferDumKruh", c.stored);
        else
            DeleteSetting("PreferDumKruh");
        HereAndNowWithoutPerson();
        ChartSlots[kNatalSlot] = ChartSlots[kNowSlot];
        ChartSlots[kNatalSlot].ID = 5;
        // Only the latitude differs from the here-and-now chart.
        ChartSlots[kNatalSlot].MistoSirka = c.latitude;
        CurrentChartSlot = kNatalSlot;
        SetCheckTadyTed(false);
        TFrmDotaz::ShownTexts.clear();
        {
            // The blocker keeps setting index 0 from firing the change handler; the handler is
            // then run once directly.
            QSignalBlocker block(f.FramePravy1->ComboDomyNativita);
            f.FramePravy1->ComboDomyNativita->setCurrentIndex(0);
        }
        f.FramePravy1->ComboDomyNativitaChange();
        EXPECT_EQ(ChartSlots[kNatalSlot].Dum, c.dum);
        // The combo's index is the house system number minus 1.
        EXPECT_EQ(f.FramePravy1->ComboDomyNativita->currentIndex(), c.dum - 1);
        ASSERT_EQ(TFrmDotaz::ShownTexts.size(), c.notice ? 1u : 0u);
        // The notice is phrase 1254.
        if (c.notice) EXPECT_EQ(TFrmDotaz::ShownTexts[0], GetPhrase(1254));
    }
    // The preference key is removed for later tests.
    DeleteSetting("PreferDumKruh");
    HereAndNowWithoutPerson();
}

TEST_F(FramePravy, TimeNotGivenSetsNoonAndBringsTheTimeBack) {
    TForm1& f = *form;
    db::Dataset& osoby = *DB.TableOsoby;
    osoby.setFiltered(false);
    osoby.insert();
    osoby.setValue("Jmeno", "Known Time");
    // A person with a known time, 10:30, that unchecking the box must bring back.
    osoby.setValue("Datum", CombineStoredDateTime(EncodeDate(1985, 7, 1), EncodeTime(10, 30)));
    osoby.setValue("Misto", 479);
    ASSERT_TRUE(osoby.post());
    ASSERT_TRUE(osoby.ApplyUpdates().ok);
    osoby.CommitUpdates();
    const int id = static_cast<int>(osoby.asInt("ID"));
    // The cursor is moved to the first row, so the handler cannot rely on it standing on this
    // person.
    osoby.first();
    struct Case {
        const char* what;
        int slot, id, state;
        double restored;  // time of day after the box is cleared
    };
    // A slot backed by the person row gets 10:30 back whatever its state; a slot whose ID has no
    // row, and a transit slot even with a person's ID, get 0.5.
    const Case cases[] = {
        {"a person with a state", kNatalSlot, id, 2, EncodeTime(10, 30)},
        {"a person without a state", kNatalSlot, id, -1, EncodeTime(10, 30)},
        {"a slot without a person row", kNatalSlot, 999999, 2, 0.5},
        {"an event with a person's ID", kTransitSlot, id, 2, 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HereAndNowWithoutPerson();
        Clovek& s = ChartSlots[c.slot];
        s = ChartSlots[kNowSlot];
        s.ID = c.id;
        s.stat = c.state;
        s.Datum = EncodeDate(1985, 7, 1);
        s.Cas = EncodeTime(10, 30);
        // The transit case also gives the natal slot an ID; the other cases keep it as set above.
        ChartSlots[kNatalSlot].ID = c.slot == kTransitSlot ? 3 : ChartSlots[kNatalSlot].ID;
        CurrentChartSlot = static_cast<Byte>(c.slot);
        SetCheckTadyTed(false);
        ShowCurrentSlot();
        TFramePravy* p = PanelOfSlot(c.slot);
        // Checking the box sets the time to 0.5, makes the houses invalid and disables the time
        // edit and the houses box.
        p->CheckCasNeznamyNativita->setChecked(true);
        EXPECT_TRUE(s.CasNeznamy);
        EXPECT_DOUBLE_EQ(s.Cas, 0.5);
        EXPECT_NEAR(p->TimeValue(), 0.5, 1e-9);
        EXPECT_FALSE(HousesValid[c.slot]);
        EXPECT_FALSE(p->TimeNativita->isEnabled());
        EXPECT_FALSE(p->CheckDomyNativita->isEnabled());
        // Unchecking restores the time, the houses and the time edit.
        p->CheckCasNeznamyNativita->setChecked(false);
        EXPECT_FALSE(s.CasNeznamy);
        EXPECT_NEAR(s.Cas, c.restored, 1e-6);
        EXPECT_TRUE(HousesValid[c.slot]);
        EXPECT_TRUE(p->TimeNativita->isEnabled());
        const double zone = c.state < 0 ? 0.0 : 2.0;  // Praha in July: summer time
        EXPECT_DOUBLE_EQ(s.Zona, zone);
        // The JD is worked out again with the zone that applies.
        EXPECT_NEAR(s.JD, JulianDayOfLocal(s.Datum, s.Cas, zone), 1e-9);
    }
    HereAndNowWithoutPerson();
}

TEST_F(FramePravy, TheAspectSwitchesChainAndKeepTheKeysOfTheShownSlot) {
    TForm1& f = *form;
    for (int slot : {kNowSlot, kNatalSlot, kPartnerSlot, kTransitSlot}) {
        SCOPED_TRACE(slot);
        HereAndNowWithoutPerson();
        if (slot != kNowSlot) {
            ChartSlots[slot] = ChartSlots[kNowSlot];
            ChartSlots[slot].ID = 5;
            CurrentChartSlot = static_cast<Byte>(slot);
            SetCheckTadyTed(false);
            ShowCurrentSlot();
        }
        TFramePravy* p = PanelOfSlot(slot);
        const std::string n = std::to_string(slot);
        // Aspects drawn and aspects with houses both on; switching off drawing also clears the
        // houses box and writes "0" to both keys of the slot.
        p->CheckKresliAspekty->setChecked(true);
        p->CheckBox1->setChecked(true);
        p->CheckKresliAspekty->setChecked(false);
        EXPECT_FALSE(p->CheckBox1->isChecked());
        EXPECT_EQ(ReadSetting("KreslitAspekty" + n, ""), "0");
        EXPECT_EQ(ReadSetting("AspektDum" + n, ""), "0");
        // Switching on aspects with houses switches drawing on too, and both keys become "1".
        p->CheckBox1->setChecked(true);
        EXPECT_TRUE(p->CheckKresliAspekty->isChecked());
        EXPECT_EQ(ReadSetting("KreslitAspekty" + n, ""), "1");
        EXPECT_EQ(ReadSetting("AspektDum" + n, ""), "1");
        // The houses box writes UkazDomy with the slot's number and follows ShowHouses.
        p->CheckDomyNativita->setChecked(false);
        EXPECT_EQ(ReadSetting("UkazDomy" + n, ""), "0");
        EXPECT_FALSE(ShowHouses[slot]);
        p->CheckDomyNativita->setChecked(true);
        EXPECT_TRUE(ShowHouses[slot]);
    }
    // Without a birth time the natal houses box changes neither its key nor the chart.
    HereAndNowWithoutPerson();
    ChartSlots[kNatalSlot] = ChartSlots[kNowSlot];
    ChartSlots[kNatalSlot].ID = 5;
    // A natal slot without a birth time.
    ChartSlots[kNatalSlot].CasNeznamy = true;
    CurrentChartSlot = kNatalSlot;
    SetCheckTadyTed(false);
    ShowCurrentSlot();
    // "unset" as the default tells whether the key is missing as well as its value.
    const std::string before = ReadSetting("UkazDomy2", "unset");
    const bool shown = ShowHouses[kNatalSlot];
    // The box is flipped from whatever it showed, and neither the key nor ShowHouses follows.
    f.FramePravy1->CheckDomyNativita->setChecked(!f.FramePravy1->CheckDomyNativita->isChecked());
    EXPECT_EQ(ReadSetting("UkazDomy2", "unset"), before);
    EXPECT_EQ(ShowHouses[kNatalSlot], shown);
    HereAndNowWithoutPerson();
}

TEST_F(FramePravy, NameAndSexGoIntoTheShownSlotOnly) {
    TForm1& f = *form;
    HereAndNowWithoutPerson();
    ChartSlots[kPartnerSlot] = ChartSlots[kNowSlot];
    ChartSlots[kPartnerSlot].ID = 6;
    CurrentChartSlot = kPartnerSlot;
    ShowCurrentSlot();
    const std::string natalName = ChartSlots[kNatalSlot].Jmeno;
    // Ends the name editing on the partner panel with this text, as when the editor closes.
    f.FramePravy2->LabelJmenoNativitaEditStop("Partner Name");
    f.FramePravy2->ComboSex->setCurrentIndex(1);
    // The sex handler is run directly after the index is set.
    f.FramePravy2->ComboSexChange();
    EXPECT_EQ(ChartSlots[kPartnerSlot].Jmeno, "Partner Name");
    EXPECT_EQ(ChartSlots[kPartnerSlot].Sex, 1);
    // The natal slot keeps its name.
    EXPECT_EQ(ChartSlots[kNatalSlot].Jmeno, natalName);
    // The name icon of any panel starts editing the shown slot's name; Enter ends it.
    f.FramePravy1->ImageControl1Click();
    TLabelEdit* name = f.FramePravy2->LabelJmenoNativita;
    ASSERT_TRUE(name->isEditing());
    EXPECT_FALSE(f.FramePravy1->LabelJmenoNativita->isEditing());
    name->Editor()->setText("Typed Name");
    // editingFinished is what Enter emits; it closes the editor and stores the typed name.
    emit name->Editor()->editingFinished();
    EXPECT_FALSE(name->isEditing());
    EXPECT_EQ(name->text(), "Typed Name");
    EXPECT_EQ(ChartSlots[kPartnerSlot].Jmeno, "Typed Name");
    // An empty name shows the prompt.
    name->setText("");
    EXPECT_EQ(name->placeholderText().toStdString(), GetPhrase(1139));
    HereAndNowWithoutPerson();
}

TEST_F(FramePravy, APastedChartNameLosesItsControlCharacters) {
    TForm1& f = *form;
    HereAndNowWithoutPerson();
    // The line break comes out as two spaces, one for each of CR and LF; the other control
    // characters and the trailing space are gone.
    f.FramePravy1->LabelJmenoNativitaEditStop(QString::fromUtf8("\xe2\x80\xae" "Pasted\r\nName\x1b "));
    EXPECT_EQ(ChartSlots[CurrentChartSlot].Jmeno, "Pasted  Name");
    HereAndNowWithoutPerson();
}

// ---- captions -----------------------------------------------------------------------

TEST_F(TranslateMainForm, EveryCaptionIsItsPhraseAndSuffixInEachLanguage) {
    TForm1& f = *form;
    HereAndNowWithoutPerson();
    std::set<int> numbers;
    // The phrase numbers of the caption table, checked in every language at the end.
    for (const CaptionEntry& e : MainWindowCaptions()) numbers.insert(e.phrase);
    for (Byte lang : {Byte(0), Byte(1), Byte(2)}) {
        SCOPED_TRACE(lang);
        LanguageIndex = lang;
        // The language is applied before the captions are set again.
        ApplyLanguage();
        f.TranslateMainForm();
        for (const CaptionEntry& e : MainWindowCaptions()) {
            SCOPED_TRACE(e.path + " " + std::to_string(e.phrase));
            bool found = false;
            // CaptionText finds the control by its path and reports in found whether it exists.
            const std::string shown = CaptionText(&f, e, &found).toStdString();
            ASSERT_TRUE(found);
            const std::string want = GetPhrase(e.phrase) + e.suffix;
            EXPECT_FALSE(GetPhrase(e.phrase).empty());
            // rfind(want, 0) == 0 tests that the shown text starts with the phrase.
            if (e.path == "FramePravy1/LabelZonaNativita")
                EXPECT_EQ(shown.rfind(want, 0), 0u);  // followed by the shown slot's zone
            else
                EXPECT_EQ(shown, want);
        }
        // Item 0 of the orientation keeps its fixed text; the list items keep their number.
        EXPECT_EQ(f.RadioOrientace1Item[0]->text().toStdString(), "ASC - DSC");
        // Retranslating keeps the number of items in the lists.
        EXPECT_EQ(f.ComboVzhled->count(), 5);
        EXPECT_EQ(f.FramePravy1->ComboSex->count(), 3);
    }
    // Every phrase of the table is shipped in the three languages.
    for (int n : numbers)
        for (Byte lang : {Byte(0), Byte(1), Byte(2)}) {
            LanguageIndex = lang;
            // GetPhrase reads the column of LanguageIndex, so each language is set before its
            // check.
            EXPECT_FALSE(GetPhrase(n).empty()) << n << " in language " << int(lang);
        }
    // The first language is applied again for later tests.
    LanguageIndex = 0;
    ApplyLanguage();
    f.TranslateMainForm();
}

TEST_F(TranslateMainForm, TheSectionTitlesAreTheMainWindowsOwnNotThoseOfItsWindows) {
    TForm1& f = *form;
    // A window the main window owns, with controls of the same names as the main window's titles.
    auto* owned = new QDialog(&f);
    std::vector<QLabel*> theirs;
    for (const char* name : {"Label3", "Label4", "Label5", "Label6", "Label7", "Label8", "Label9", "Label10"}) {
        auto* l = new QLabel(QStringLiteral("theirs"), owned);
        l->setObjectName(QString::fromLatin1(name));
        theirs.push_back(l);
    }
    for (Byte lang : {Byte(1), Byte(2)}) {
        SCOPED_TRACE(lang);
        LanguageIndex = lang;
        ApplyLanguage();
        f.TranslateMainForm();
        EXPECT_EQ(f.Label3->text().toStdString(), GetPhrase(523));
        EXPECT_EQ(f.Label4->text().toStdString(), GetPhrase(525));
        EXPECT_EQ(f.Label5->text().toStdString(), GetPhrase(331));
        EXPECT_EQ(f.Label6->text().toStdString(), GetPhrase(674));
        // Label7 adds " (F5)" to its phrase and Label10 a colon.
        EXPECT_EQ(f.Label7->text().toStdString(), GetPhrase(523) + " (F5)");
        EXPECT_EQ(f.Label10->text().toStdString(), GetPhrase(661) + ":");
        // Captions are resolved in the main window only, so the owned window's labels keep their
        // text.
        for (QLabel* l : theirs) EXPECT_EQ(l->text(), QStringLiteral("theirs"));
    }
    // The owned window is deleted before the language is restored.
    delete owned;
    LanguageIndex = 0;
    ApplyLanguage();
    f.TranslateMainForm();
}

TEST_F(TranslateMainForm, AMissingPhraseLeavesItsSuffixAlone) {
    TForm1& f = *form;
    std::map<int, std::array<std::string, 3>> fixture;
    // Each caption phrase becomes its language code and number, e.g. "en105", so every caption
    // shows where it came from.
    for (const CaptionEntry& e : MainWindowCaptions())
        fixture[e.phrase] = {"cz" + std::to_string(e.phrase), "sk" + std::to_string(e.phrase),
                             "en" + std::to_string(e.phrase)};
    fixture[1455] = {"v", "v", "v"};
    // Phrase 523 is missing, so its captions show only their suffixes: Label7 " (F5)", Label3
    // nothing.
    fixture.erase(523);
    SetPhrasesForTest(fixture);
    // LanguageIndex 2 reads the "en" column.
    LanguageIndex = 2;
    f.TranslateMainForm();
    EXPECT_EQ(f.Label7->text(), " (F5)");
    EXPECT_EQ(f.Label3->text(), "");
    EXPECT_EQ(f.Label8->text(), "en525 (F6)");
    EXPECT_EQ(f.CornerButton[8]->text(), "en1138 (CTRL-O)");
    EXPECT_EQ(f.windowTitle(), "en105");
    EXPECT_EQ(f.FramePravy3->Label10->text(), "en1434:");
    EXPECT_EQ(f.FramePravy1->Label10->text(), "en460:");
    EXPECT_EQ(f.Label10->text(), "en661:");
    EXPECT_EQ(f.FrameUlozOsoby2->CornerButton13->text(), "en299");
    EXPECT_EQ(f.CornerButton[9]->text(), "en1138 (CTRL-O)");
    EXPECT_EQ(f.FramePravy2->CornerButton9->text(), "en1141");
    EXPECT_EQ(f.CheckBox1->text(), "en1180");
    EXPECT_EQ(f.FramePravy1->CheckBox1->text(), "en1436");
    EXPECT_EQ(f.Label11->text(), "en1185");
    EXPECT_EQ(f.FramePravy2->Label11->text(), "en458:");
    EXPECT_EQ(f.RadioOrientace1Item[1]->text(), "en1182");
    EXPECT_EQ(f.ComboVzhled->itemText(4), "en1168");
    EXPECT_EQ(f.CornerButton[25]->text(), "en1246");
    std::string err;
    // The program's real phrases are loaded back for the tests that follow.
    ASSERT_TRUE(LoadPhrases(&DB.program, &err)) << err;
    LanguageIndex = 0;
    f.TranslateMainForm();
}

TEST_F(TranslateMainForm, TheShownSlotKeepsItsSexAcrossALanguageSwitch) {
    TForm1& f = *form;
    HereAndNowWithoutPerson();
    for (int slot : {kNatalSlot, kPartnerSlot}) {
        SCOPED_TRACE(slot);
        ChartSlots[slot] = ChartSlots[kNowSlot];
        ChartSlots[slot].ID = 5;
        // Sex 1 in the shown slot must outlive each retranslation of the combo's items.
        ChartSlots[slot].Sex = 1;
        CurrentChartSlot = static_cast<Byte>(slot);
        SetCheckTadyTed(false);
        ShowCurrentSlot();
        TFramePravy* p = PanelOfSlot(slot);
        ASSERT_EQ(p->ComboSex->currentIndex(), 1);
        // The languages run backwards from the one set, so each switch really changes the texts.
        for (Byte lang : {Byte(2), Byte(1), Byte(0)}) {
            LanguageIndex = lang;
            ApplyLanguage();
            f.TranslateMainForm();
            // The index and the slot's Sex stay 1 while item 1 takes phrase 456 of the new
            // language.
            EXPECT_EQ(p->ComboSex->currentIndex(), 1);
            EXPECT_EQ(p->ComboSex->itemText(1).toStdString(), GetPhrase(456));
            EXPECT_EQ(ChartSlots[slot].Sex, 1);
            // The house system combo keeps its 16 items.
            EXPECT_EQ(p->ComboDomyNativita->count(), 16);
            EXPECT_EQ(f.CheckAspekty->Count(), kAspectKinds);
            EXPECT_EQ(f.CheckAspekty->Item(0)->text().toStdString(),
                      AspectList[1].Nazev + " - " + std::to_string(AspectList[1].Uhel) + "\u00B0");
        }
    }
    HereAndNowWithoutPerson();
}

// Pictures of the window for a look by eye: ORBELUN_SCREENSHOT_DIR names the folder.
class Form1Look : public MainWindowTest {};

TEST_F(Form1Look, Screenshots) {
    const char* dir = std::getenv("ORBELUN_SCREENSHOT_DIR");
    // Without the folder the test is skipped.
    if (!dir || !*dir) GTEST_SKIP() << "ORBELUN_SCREENSHOT_DIR not set";
    TForm1& f = *form;
    const char* lang[3] = {"cz", "sk", "en"};
    const QSize sizes[] = {{1024, 700}, {1280, 720}, {1280, 800}, {1600, 1000}, {1920, 1080}};
    f.show();
    for (const QSize& size : sizes) {
        f.setGeometry(QRect(QPoint(0, 0), size));
        for (int l = 0; l < 3; ++l) {
            LanguageIndex = static_cast<Byte>(l);
            ApplyLanguage();
            HereAndNowWithoutPerson();
            f.TranslateMainForm();
            QApplication::processEvents();
            // Each picture is saved as Form1-<width>x<height>-<language>-<what>.png in the folder.
            auto save = [&](const QString& what) {
                QApplication::processEvents();
                f.grab().save(QString("%1/Form1-%2x%3-%4-%5.png")
                                  .arg(dir)
                                  .arg(size.width())
                                  .arg(size.height())
                                  .arg(lang[l], what));
            };
            save("natal");
            // Centre of the sun glyph of slot zero, hovered for the picture.
            const QPointF sun(GlyphPositions[kNowSlot][1].x + GlyphSize / 2, GlyphPositions[kNowSlot][1].y + GlyphSize / 2);
            f.Image1MouseMove(sun.x(), sun.y());
            save("hover");
            f.Label6Click();
            save("settings");
            f.CornerButton1Click();
            save("program");
            f.CornerButton[20]->click();  // filled from the store by its own opener
            save("astrology");
            f.CornerButton[22]->click();
            save("drawing");
            f.Label3Click();
            f.HidePopupPanels();
            f.PanelOsoby->show();
            f.PlacePersonsPopup();
            save("persons");
            f.FramePravy1->CornerButton9Click();
            save("places");
            f.FramePravy1->CornerButton11Click();
            save("objects");
            f.FramePravy1->CornerButton12Click();
            save("aspects");
            TFrmDotaz::QueuedAnswers = {6};  // a second person of the temporary name
            f.Label4Click();
            TFrmDotaz::QueuedAnswers.clear();
            save("partner");
            // A bi-wheel: the partner born elsewhere in time, a glyph of the outer chart hovered.
            f.FramePravy2->DateNativita->setCivilDate(1991, 11, 23);
            f.FramePravy2->DateNativitaChange(true);
            // The outer chart's glyph 2 is hovered by its centre.
            const WheelPoint& outer = GlyphPositions[kPartnerSlot][2];
            f.Image1MouseMove(outer.x + GlyphSize / 2, outer.y + GlyphSize / 2);
            save("biwheel-hover");
            f.Label5Click();
            save("transit");
            f.HidePopupPanels();
            f.PanelEvent->show();
            f.PlaceEventsPopup();
            save("events");
            f.HidePopupPanels();
            AnimationsImmediate = false;  // the notice stays for its pause
            // A long pause keeps the notice on screen while it is grabbed.
            f.PanelUlozeno->setTiming(60000, 1000);
            f.PanelUlozeno->move(f.Panel1->width() - f.PanelUlozeno->width(), 100);
            f.PanelUlozeno->showNotice(QString::fromStdString(GetPhrase(1192)));
            save("saved");
            // The fade is stopped and the panel hidden before animations are immediate again.
            StopFade(f.PanelUlozeno);
            f.PanelUlozeno->hide();
            AnimationsImmediate = true;
            f.Label3Click();
        }
    }
    // The window is hidden, the first language applied and the slots reset for later tests.
    f.hide();
    LanguageIndex = 0;
    ApplyLanguage();
    f.TranslateMainForm();
    HereAndNowWithoutPerson();
}

TEST(StartupWindows, TheWindowsAfterTheMainWindowAreCreatedInTheirOrder) {
    const std::vector<StartupWindow>& list = StartupWindows();
    // 36 windows follow the main window: TFrmNewStat first, TFrmDotaz second, TFrmNarozky last.
    ASSERT_EQ(list.size(), 36u);
    EXPECT_EQ(list.front().className, "TFrmNewStat");
    EXPECT_EQ(list[1].className, "TFrmDotaz");
    EXPECT_EQ(list.back().className, "TFrmNarozky");
    std::vector<std::string> created;
    for (const char* name : {"TFrmNarozky", "TFrmNewStat", "TFrmLC"})
        EXPECT_TRUE(SetStartupWindowFactory(name, [&created, name](QWidget*) { created.push_back(name); }));
    // An unknown window name is refused.
    EXPECT_FALSE(SetStartupWindowFactory("TFrmNoSuchWindow", [](QWidget*) {}));
    TFrmDotaz* before = FrmDotaz;
    // The global dialog is saved and cleared so CreateStartupWindows makes a new one.
    FrmDotaz = nullptr;
    QWidget owner;
    CreateStartupWindows(&owner);
    // Creation follows the list's order, not the order the factories were set.
    EXPECT_EQ(created, (std::vector<std::string>{"TFrmNewStat", "TFrmLC", "TFrmNarozky"}));
    ASSERT_NE(FrmDotaz, nullptr);
    // The new dialog is a child of the given owner.
    EXPECT_EQ(FrmDotaz->parentWidget(), &owner);
    // The recording factories are replaced by nullptr, so no later creation calls lambdas that
    // refer to this test's local vector.
    for (const char* name : {"TFrmNarozky", "TFrmNewStat", "TFrmLC"}) SetStartupWindowFactory(name, nullptr);
    delete FrmDotaz;
    // The created dialog is deleted and the earlier one restored.
    FrmDotaz = before;
}

}  // namespace
