// The object choice window beside a started main window in a temporary home,
// driven by its controls' names: the kinds, adding and removing, the refusals,
// the save into the body slots with the show flags carried over, and the main
// window's command that recomputes the chart after a save.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include "core/Konstanty.h"
#include "core/Phrases.h"
#include "core/Settings.h"
#include "core/astrocalcul/aspect_kinds.h"
#include "core/astrocalcul/chart.h"
#include "shell/AppState.h"
#include "shell/Dotaz.h"
#include "shell/Hlavni.h"
#include "shell/Openers.h"
#include "shell/Slots.h"
#include "shell/StartupWindows.h"
#include "settings/Vyber.h"
#include "app/Windows.h"
#include "shell/hlavni/widgets.h"
#include "shell/support/main_window_suite.h"
#include "shell/support/shell_test_util.h"
#include "wheel/Kresli.h"

namespace {

// The values index Radio1Item in the order of the radio buttons. The tests below use these code
// ranges: planets 1 to 10, points 11 to 20, asteroids 101 to 126, parts 201 to 272, stars 301 to
// 365.
enum Kind { Planets, Points, Asteroids, Parts, Stars };

// Runs beside the suite's started main window, form. The window is made but not shown until Open.
class FrmVyberTest : public shelltest::MainWindowSuite {
protected:
    // Every chart slot is emptied and the now slot made current. The stored choice is reset to
    // codes 1 to 20 before each test.
    void SetUp() override {
        for (int s = 0; s < kChartSlots; ++s) ChartSlots[s].ID = -1;
        CurrentChartSlot = kNowSlot;
        Choose({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20});
        TFrmDotaz::QueuedAnswers.clear();
        TFrmDotaz::ShownTexts.clear();
        window = std::make_unique<TFrmVyber>();
    }
    // ModalSeam is cleared so a hook set by one test cannot run in the next.
    void TearDown() override {
        if (window->isVisible()) window->Button2Click();
        window.reset();
        TFrmVyber::ModalSeam = nullptr;
    }

    // A saved choice: the body slots, their keys and every object shown.
    static void Choose(const std::vector<int>& codes) {
        for (int q = 1; q <= kBodySlots; ++q) {
            BodySlots[q] = Objekt{};
            if (q <= int(codes.size())) BodySlots[q].Cislo = codes[q - 1];
            WriteSetting(keys::Objekt(q).name, std::to_string(BodySlots[q].Cislo));
            for (int s = 0; s < kChartSlots; ++s) {
                ObjectShown[s][q] = true;
                WriteBoolSetting(keys::UkazObjekt(s, q).name, true);
            }
        }
        FillBodySlotNames();
        CountBodies();
    }
    // Returns the non-zero codes in slot order, so a save's sorting shows up directly.
    static std::vector<int> Slots() {
        std::vector<int> out;
        for (int q = 1; q <= kBodySlots; ++q)
            if (BodySlots[q].Cislo != 0) out.push_back(BodySlots[q].Cislo);
        return out;
    }
    // Column 1 is the hidden column that holds each row's code. Column 0 holds the name.
    static std::vector<int> Codes(const QTableWidget* g) {
        std::vector<int> out;
        for (int r = 0; r < g->rowCount(); ++r) out.push_back(g->item(r, 1)->text().toInt());
        return out;
    }
    // Returns the row index, or -1 when the code is not in the grid.
    static int RowOf(const QTableWidget* g, int code) {
        for (int r = 0; r < g->rowCount(); ++r)
            if (g->item(r, 1)->text().toInt() == code) return r;
        return -1;
    }

    // Processing events lays the window out, so the item rectangles used for clicks are valid.
    void Open() {
        window->show();
        QApplication::processEvents();
    }
    void ShowKind(Kind k) { window->Radio1Item[k]->click(); }
    // Selects the object's row as the user does, by a click on its name.
    void Click(QTableWidget* g, int code) {
        const int r = RowOf(g, code);
        ASSERT_GE(r, 0) << code;
        g->scrollToItem(g->item(r, 0));
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualItemRect(g->item(r, 0)).center());
    }
    // Adding and removing always switch to the kind first, because each grid shows only one kind's
    // codes.
    void Add(Kind k, int code) {
        ShowKind(k);
        Click(window->Grid1, code);
        window->ButtonTam->click();
    }
    void Remove(Kind k, int code) {
        ShowKind(k);
        Click(window->Grid2, code);
        window->ButtonZpet->click();
    }
    // Returns a copy, so the comparisons see the texts as they are at that moment.
    static std::vector<std::string> Notices() { return TFrmDotaz::ShownTexts; }

    std::unique_ptr<TFrmVyber> window;
};

// The choice list keeps the stored order, and Label3 counts it. Both move buttons stay disabled
// until a row is selected. For each kind, the offer holds that kind's range minus the chosen
// codes, in order; for points, 11 to 20 minus 13 and 15 gives 11, 12, 14, 16 to 20.
TEST_F(FrmVyberTest, EachKindOffersItsCodesInOrderSplitByTheChoice) {
    Choose({1, 2, 3, 4, 5, 6, 7, 13, 15, 102, 205, 301, 365});
    Open();
    TFrmVyber& w = *window;
    EXPECT_EQ(w.objectName(), "FrmVyber");
    EXPECT_EQ(w.windowTitle().toStdString(), GetPhrase(1129));
    EXPECT_EQ(w.Radio1->title().toStdString(), GetPhrase(1421));
    EXPECT_EQ(w.Label1->text().toStdString(), GetPhrase(1423) + ":");
    EXPECT_EQ(w.Label2->text().toStdString(), GetPhrase(1424) + ":");
    EXPECT_EQ(w.Button1->text().toStdString(), GetPhrase(299));
    EXPECT_EQ(w.Button2->text().toStdString(), GetPhrase(1029));
    EXPECT_TRUE(w.Radio1Item[Planets]->isChecked());
    // ObjectChoiceList is joined in the stored order, not sorted by kind.
    EXPECT_EQ(w.ObjectChoiceList.join(","), "1,2,3,4,5,6,7,13,15,102,205,301,365");
    EXPECT_EQ(w.Label3->text().toStdString(), GetPhrase(1430) + ": 13");
    for (QTableWidget* g : {w.Grid1, w.Grid2}) {
        // Both grids hide the code column and give it no width.
        EXPECT_TRUE(g->isColumnHidden(1));
        EXPECT_EQ(g->columnWidth(1), 0);
    }
    EXPECT_FALSE(w.ButtonTam->isEnabled());
    EXPECT_FALSE(w.ButtonZpet->isEnabled());

    const struct {
        Kind kind;
        int phrase, first, last;
        std::vector<int> chosen;
    } kinds[] = {
        {Planets, 156, 1, 10, {1, 2, 3, 4, 5, 6, 7}},
        {Points, 1422, 11, 20, {13, 15}},
        {Asteroids, 409, 101, 126, {102}},
        {Parts, 415, 201, 272, {205}},
        {Stars, 416, 301, 365, {301, 365}},
    };
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.phrase);
        ShowKind(k.kind);
        EXPECT_EQ(w.Radio1Item[k.kind]->text().toStdString(), GetPhrase(k.phrase));
        std::vector<int> offered;
        for (int c = k.first; c <= k.last; ++c)
            if (std::find(k.chosen.begin(), k.chosen.end(), c) == k.chosen.end()) offered.push_back(c);
        EXPECT_EQ(Codes(w.Grid1), offered);
        EXPECT_EQ(Codes(w.Grid2), k.chosen);
        EXPECT_EQ(w.Grid1->item(0, 0)->text().toStdString(), GetObjectName(offered.front()));
        EXPECT_EQ(w.Grid2->item(0, 0)->text().toStdString(), GetObjectName(k.chosen.front()));
    }
    // Names are never edited in place.
    EXPECT_EQ(w.Grid1->editTriggers(), QAbstractItemView::NoEditTriggers);
}

// Adding appends to ObjectChoiceList in the order of clicks. The save sorts by code instead, so
// 126, 201 and 301 fill slots 15 to 17, and every slot past 17 is written as 0.
TEST_F(FrmVyberTest, SaveOrdersTheBodySlotsByCodeWhateverTheOrderOfChoosing) {
    // A choice without Mars, as an older choice may have been stored.
    Choose({1, 2, 3, 4, 6, 7, 8, 9, 10, 11, 13, 15});
    Open();
    Add(Points, 12);
    Add(Planets, 5);
    Add(Stars, 301);
    Add(Parts, 201);
    Add(Asteroids, 126);
    EXPECT_EQ(window->ObjectChoiceList.join(","), "1,2,3,4,6,7,8,9,10,11,13,15,12,5,301,201,126");
    window->Button1->click();
    EXPECT_TRUE(Notices().empty());
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->result(), QDialog::Accepted);
    const std::vector<int> expected{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 15, 126, 201, 301};
    EXPECT_EQ(Slots(), expected);
    for (int q = 1; q <= kBodySlots; ++q) {
        const int code = q <= int(expected.size()) ? expected[q - 1] : 0;
        EXPECT_EQ(ReadSetting("Objekt" + std::to_string(q), "?"), std::to_string(code)) << q;
        EXPECT_EQ(BodySlots[q].Nazev, GetObjectName(code)) << q;
    }
    // Slot 17 is the seventeenth code in sorted order, 301, and it reaches the personal file's
    // Sets table.
    EXPECT_EQ(shelltest::QueryValue(home->File("personal"), "SELECT Value FROM Sets WHERE Klic = 'Objekt17'").toText(),
              "301");
    // The main window's objects popup lists the new choice.
    ASSERT_EQ(form->CheckObjekty->Count(), int(expected.size()));
    EXPECT_EQ(form->CheckObjekty->Item(16)->text().toStdString(), GetObjectName(301));
}

// Twenty stored codes and ten asteroids make the limit of 30. The thirty-first is refused with
// phrase 1428. It stays first in the offer, because 101 to 110 have left it.
TEST_F(FrmVyberTest, TheThirtyFirstObjectIsRefusedWhileRemovingAndSavingStillWork) {
    Open();
    for (int c = 101; c <= 110; ++c) Add(Asteroids, c);
    ASSERT_EQ(window->ObjectChoiceList.size(), 30);
    EXPECT_TRUE(Notices().empty());
    Add(Asteroids, 111);
    EXPECT_EQ(Notices(), std::vector<std::string>{GetPhrase(1428)});
    EXPECT_EQ(window->ObjectChoiceList.size(), 30);
    EXPECT_FALSE(window->ObjectChoiceList.contains("111"));
    EXPECT_EQ(RowOf(window->Grid1, 111), 0);
    // A double click on the offer refuses the same way.
    Click(window->Grid1, 112);
    QTest::mouseDClick(window->Grid1->viewport(), Qt::LeftButton, {},
                       window->Grid1->visualItemRect(window->Grid1->item(RowOf(window->Grid1, 112), 0)).center());
    EXPECT_EQ(Notices().size(), 2u);
    EXPECT_EQ(window->ObjectChoiceList.size(), 30);

    // After one removal, 111 fits again. The saved order is 1 to 20, then 101 to 109, then 111, so
    // slot 30 holds 111.
    Remove(Asteroids, 110);
    EXPECT_EQ(window->ObjectChoiceList.size(), 29);
    Add(Asteroids, 111);
    EXPECT_EQ(window->Label3->text().toStdString(), GetPhrase(1430) + ": 30");
    window->Button1->click();
    EXPECT_EQ(Notices().size(), 2u);
    EXPECT_EQ(window->result(), QDialog::Accepted);
    EXPECT_EQ(BodySlots[29].Cislo, 109);
    EXPECT_EQ(BodySlots[30].Cislo, 111);
    EXPECT_EQ(ReadSetting("Objekt30", ""), "111");
}

// Each of codes 1 to 7 is refused with phrase 1429 and stays chosen. Other planets, points and
// asteroids go back to the offer without a notice.
TEST_F(FrmVyberTest, TheSunToSaturnCannotBeRemovedOtherObjectsCan) {
    Choose({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 13, 101});
    Open();
    for (int code = 1; code <= 7; ++code) {
        TFrmDotaz::ShownTexts.clear();
        Remove(Planets, code);
        EXPECT_EQ(Notices(), std::vector<std::string>{GetPhrase(1429)}) << code;
        EXPECT_TRUE(window->ObjectChoiceList.contains(QString::number(code))) << code;
        EXPECT_GE(RowOf(window->Grid2, code), 0) << code;
    }
    TFrmDotaz::ShownTexts.clear();
    for (const auto& [kind, code] : {std::pair{Planets, 8}, {Points, 13}, {Asteroids, 101}}) {
        Remove(kind, code);
        EXPECT_FALSE(window->ObjectChoiceList.contains(QString::number(code))) << code;
        EXPECT_GE(RowOf(window->Grid1, code), 0) << code;
        EXPECT_EQ(RowOf(window->Grid2, code), -1) << code;
    }
    EXPECT_TRUE(Notices().empty());
    // A double click on a chosen row removes it too.
    ShowKind(Planets);
    Click(window->Grid2, 9);
    QTest::mouseDClick(window->Grid2->viewport(), Qt::LeftButton, {},
                       window->Grid2->visualItemRect(window->Grid2->item(RowOf(window->Grid2, 9), 0)).center());
    EXPECT_FALSE(window->ObjectChoiceList.contains("9"));
    EXPECT_TRUE(Notices().empty());
}

// Delete and Backspace in either grid leave all 20 chosen. Grid2KeyDown still reports Delete as
// taken and Down as not.
TEST_F(FrmVyberTest, NeitherTheDeleteKeyNorADoubleClickAfterAKindChangeRemovesAnything) {
    Open();
    ShowKind(Planets);
    Click(window->Grid2, 10);
    ASSERT_EQ(window->SelectedChosenCode, "10");
    ASSERT_TRUE(window->ButtonZpet->isEnabled());
    for (QTableWidget* g : {window->Grid2, window->Grid1}) {
        g->setFocus();
        QTest::keyClick(g, Qt::Key_Delete);
        QTest::keyClick(g, Qt::Key_Backspace);
    }
    EXPECT_EQ(window->ObjectChoiceList.size(), 20);
    EXPECT_EQ(window->Grid2->rowCount(), 10);
    EXPECT_TRUE(window->Grid2KeyDown(Qt::Key_Delete));
    EXPECT_FALSE(window->Grid2KeyDown(Qt::Key_Down));

    // Pluto stays selected in the planets; the points show no selection, and a
    // double click on the empty area under their chosen rows removes nothing.
    ShowKind(Points);
    EXPECT_TRUE(window->SelectedChosenCode.isEmpty());
    EXPECT_FALSE(window->ButtonZpet->isEnabled());
    const QRect last = window->Grid2->visualItemRect(window->Grid2->item(window->Grid2->rowCount() - 1, 0));
    // The point lies one and a half row heights below the last row's bottom, in the empty area.
    // The assertion keeps it inside the viewport.
    const QPoint below(last.center().x(), last.bottom() + 3 * last.height() / 2);
    ASSERT_LT(below.y(), window->Grid2->viewport()->height());
    QTest::mouseDClick(window->Grid2->viewport(), Qt::LeftButton, {}, below);
    // All ten points are chosen, so the offer grid has no rows and the click lands on nothing.
    QTest::mouseDClick(window->Grid1->viewport(), Qt::LeftButton, {}, QPoint(5, window->Grid1->viewport()->height() - 3));
    EXPECT_EQ(window->ObjectChoiceList.size(), 20);
    EXPECT_TRUE(window->ObjectChoiceList.contains("10"));
    EXPECT_TRUE(Notices().empty());
}

// The save is refused while 19 is chosen without 15 (phrase 1425). The window switches to the
// points and nothing is written: slot 12 stays 0.
TEST_F(FrmVyberTest, VertexWithoutTheMcIsToldBeforePartsWithoutTheAscendant) {
    Choose({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 19});
    Open();
    Add(Parts, 201);
    Add(Stars, 330);
    const QString list = window->ObjectChoiceList.join(",");
    window->Button1->click();
    EXPECT_EQ(Notices(), std::vector<std::string>{GetPhrase(1425)});
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->Radio1Item[Points]->isChecked());
    EXPECT_EQ(Codes(window->Grid2), std::vector<int>{19});
    EXPECT_EQ(window->ObjectChoiceList.join(","), list);
    EXPECT_EQ(ReadSetting("Objekt12", ""), "0");
    EXPECT_EQ(BodySlots[11].Cislo, 19);

    // With 15 added, the part 201 without 13 is refused next (phrase 1426). Adding 13 lets the
    // save through.
    Add(Points, 15);
    window->Button1->click();
    EXPECT_EQ(Notices(), (std::vector<std::string>{GetPhrase(1425), GetPhrase(1426)}));
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->Radio1Item[Points]->isChecked());
    EXPECT_EQ(Slots().size(), 11u);

    Add(Points, 13);
    window->Button1->click();
    EXPECT_EQ(Notices().size(), 2u);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(Slots(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 13, 15, 19, 201, 330}));
}

// The hidden flags belong to codes, not slot numbers. Adding 12 moves 15 from slot 14 to slot 15,
// and adding 102 moves 101 from slot 20 to slot 21. Each flag moves with its code, in memory, in
// the settings and in the file.
TEST_F(FrmVyberTest, AnObjectHiddenInAChartSlotStaysHiddenAfterItsBodySlotMoves) {
    Choose({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 14, 15, 16, 17, 18, 19, 20, 101});
    // The MC (body slot 14) hidden in the partner chart, the asteroid (20) in the transit one.
    ObjectShown[3][14] = false;
    WriteBoolSetting("UkazObjekt3X14", false);
    ObjectShown[4][20] = false;
    WriteBoolSetting("UkazObjekt4X20", false);
    Open();
    Add(Points, 12);
    Add(Asteroids, 102);
    window->Button1->click();
    ASSERT_EQ(window->result(), QDialog::Accepted);
    ASSERT_EQ(BodySlots[15].Cislo, 15);
    ASSERT_EQ(BodySlots[12].Cislo, 12);
    ASSERT_EQ(BodySlots[21].Cislo, 101);
    ASSERT_EQ(BodySlots[22].Cislo, 102);
    for (int s = 0; s < kChartSlots; ++s)
        for (int q = 1; q <= 22; ++q) {
            const bool hidden = (s == 3 && q == 15) || (s == 4 && q == 21);
            EXPECT_EQ(ObjectShown[s][q], !hidden) << s << "/" << q;
            EXPECT_EQ(ReadSetting("UkazObjekt" + std::to_string(s) + "X" + std::to_string(q), "?"), hidden ? "0" : "1")
                << s << "/" << q;
        }
    EXPECT_EQ(shelltest::QueryValue(home->File("personal"), "SELECT Value FROM Sets WHERE Klic = 'UkazObjekt3X15'").toText(),
              "0");
}

// Button2 rejects the dialog and empties ObjectChoiceList, while the slots and the settings keep
// their values. The next showing rebuilds the list from the body slots, on the planets with
// nothing selected. Escape closes it the same way.
TEST_F(FrmVyberTest, ClosingWithoutASaveKeepsTheChoiceAndTheNextShowingStartsFromIt) {
    Open();
    Add(Asteroids, 101);
    Add(Stars, 365);
    Remove(Points, 20);
    window->Button2->click();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->result(), QDialog::Rejected);
    EXPECT_TRUE(window->ObjectChoiceList.isEmpty());
    EXPECT_EQ(Slots().size(), 20u);
    EXPECT_EQ(ReadSetting("Objekt21", "?"), "0");
    EXPECT_EQ(ReadSetting("Objekt20", "?"), "20");

    Open();
    EXPECT_EQ(window->ObjectChoiceList.size(), 20);
    EXPECT_TRUE(window->Radio1Item[Planets]->isChecked());
    EXPECT_TRUE(window->SelectedOfferCode.isEmpty());
    Add(Asteroids, 101);
    QTest::keyClick(window.get(), Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(Slots().size(), 20u);
}

// The creation-list entry makes the window with form as its parent. The corner button opens it
// modally through ModalSeam, which adds the first offered asteroid, 101, and saves. The main
// window redraws once: 21 bodies are counted, and slot 21 is either active or not computable.
TEST_F(FrmVyberTest, TheMainWindowsCommandRecomputesTheShownChartOnceAfterASave) {
    // Made in its place of the creation list, owned by the main window, and
    // opened by its command through the opener table.
    SetProgramWindowFactories();
    RegisterProgramWindows();
    const std::vector<StartupWindow>& list = StartupWindows();
    const auto entry = std::find_if(list.begin(), list.end(), [](const StartupWindow& w) { return w.className == "TFrmVyber"; });
    ASSERT_NE(entry, list.end());
    ASSERT_TRUE(entry->create);
    entry->create(form);
    ASSERT_NE(FrmVyber, nullptr);
    EXPECT_EQ(FrmVyber->parentWidget(), form);
    EXPECT_TRUE(IsWindowRegistered("FrmVyber"));
    QImage image;
    WheelPicture pic;
    pic.width = pic.height = 300;
    int draws = 0;
    SetWheelTarget(&image, pic, [&] { ++draws; });
    int shows = 0;
    TFrmVyber::ModalSeam = [&](TFrmVyber& w) {
        ++shows;
        w.Radio1Item[Asteroids]->click();
        w.Grid1->selectRow(0);
        w.ButtonTam->click();
        w.Button1->click();
    };
    form->CornerButton[7]->click();
    EXPECT_EQ(shows, 1);
    EXPECT_EQ(draws, 1);
    EXPECT_EQ(BodySlots[21].Cislo, 101);
    EXPECT_EQ(ChosenObjectCounts.celkem, 21);
    EXPECT_TRUE(BodyActive[kNowSlot][21] || !BodyComputable[kNowSlot][21]);
    EXPECT_EQ(form->CheckObjekty->Count(), 21);

    // Closed without a save: nothing is recomputed.
    TFrmVyber::ModalSeam = [&](TFrmVyber& w) {
        ++shows;
        w.Button2->click();
    };
    draws = 0;
    form->CornerButton7Click();
    EXPECT_EQ(shows, 2);
    EXPECT_EQ(draws, 0);
    form->SetWheelPicture();
    // Deleting the window clears the global pointer.
    delete FrmVyber;
    EXPECT_EQ(FrmVyber, nullptr);
}

// Pictures of each kind in Czech, Slovak and English for a look by eye:
// written only when ORBELUN_SCREENSHOT_DIR names a folder.
TEST_F(FrmVyberTest, Screenshots) {
    // Does nothing unless the variable names a folder.
    const char* dir = std::getenv("ORBELUN_SCREENSHOT_DIR");
    if (!dir || !*dir) GTEST_SKIP() << "ORBELUN_SCREENSHOT_DIR not set";
    Choose({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 15, 19, 101, 103, 105, 201, 202, 203, 301, 302});
    const char* lang[3] = {"cz", "sk", "en"};
    const char* kind[5] = {"planets", "points", "asteroids", "parts", "stars"};
    for (int l = 0; l < 3; ++l) {
        LanguageIndex = Byte(l);
        ApplyLanguage();
        // The body slot names are refilled for each language before the window shows them.
        FillBodySlotNames();
        Open();
        for (int k = 0; k < 5; ++k) {
            ShowKind(Kind(k));
            // Selects the second offered row, so each picture shows a selection.
            window->Grid1->selectRow(1);
            QApplication::processEvents();
            window->grab().save(QString("%1/FrmVyber-%2-%3.png").arg(dir, lang[l], kind[k]));
        }
        window->Button2Click();
    }
    // Ends on language 0 and refills the names in it.
    LanguageIndex = 0;
    ApplyLanguage();
    FillBodySlotNames();
}

}  // namespace
