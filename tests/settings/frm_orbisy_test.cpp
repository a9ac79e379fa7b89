// The orb window on the shipped "personal.dbm" in a temporary home, driven by
// its controls' names.
#include <gtest/gtest.h>

#include <QApplication>
#include <QScreen>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTableWidget>
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "core/Konstanty.h"
#include "core/Phrases.h"
#include "core/Settings.h"
#include "core/astrocalcul/aspect_kinds.h"
#include "shell/AppState.h"
#include "shell/Databases.h"
#include "shell/Dotaz.h"
#include "shell/Openers.h"
#include "app/Windows.h"
#include "settings/Orbisy.h"
#include "shell/support/seeded_suite.h"
#include "shell/support/shell_test_util.h"
#include "support/screen_runs.h"
#include "wheel/Kresli.h"

namespace {

// Rows of OrbTable for group g run from 18*g+1 to 18*g+18, so the trine's Sun row is 18*3+1 = 55.
// The tests build their row numbers from this.
constexpr int kTrine = 3;  // group index of the trine in the window's selector

// Every test gets a fresh TFrmOrbisy, shown over the orb table that was just loaded from the
// temporary home's personal file. The tests compare three things against each other: the grid
// cells, the in-memory OrbTable and the file's Orbis rows.
class FrmOrbisyTest : public shelltest::SeededSuite {
protected:
    // Runs once for the suite. The language is set to index 2, which Screenshots saves under "en",
    // so every expected phrase is read in that language.
    static void SetUpTestSuite() {
        // If seeding the temporary home fails, the suite stops here rather than running the tests
        // on no database.
        ASSERT_NO_FATAL_FAILURE(SeededSuite::SetUpTestSuite());
        LanguageIndex = 2;
        ApplyLanguage();
    }
    // The orb table is loaded before the window is made, so the window shows the file's values.
    // The dialog queues are emptied and AutoAnswer is set, so a question asked by the window never
    // blocks a test.
    void SetUp() override {
        ASSERT_TRUE(DB.TableOrbis);
        ASSERT_TRUE(LoadOrbTable(&DB.personal));
        TFrmDotaz::QueuedAnswers.clear();
        TFrmDotaz::ShownTexts.clear();
        TFrmDotaz::AutoAnswer = true;
        // Slot 0 is left untouched. Slots 1 and up are emptied with ID -1, so the aspect test
        // starts with only its own charts held.
        for (int s = 1; s < kUserSlots; ++s) ChartSlots[s].ID = -1;
        window = std::make_unique<TFrmOrbisy>();
        window->show();
    }
    // Closing through Button2Click runs the window's own close path, which may write edits made
    // after a save, before the window is destroyed.
    void TearDown() override {
        if (window->isVisible()) window->Button2Click();
        window.reset();
    }
    // Reads column o<column> of a 1-based row, counted in rowid order. For example, row 55 and
    // column 2 run "SELECT o2 ... OFFSET 54".
    static int FileOrb(int row, int column) {
        return int(shelltest::QueryValue(home->File("personal"),
                                         "SELECT o" + std::to_string(column) + " FROM Orbis ORDER BY rowid LIMIT 1 OFFSET ?",
                                         {db::Value(row - 1)})
                       .toInt());
    }
    // Plays the user typing a text into the cell of classes (column c, row r).
    void Type(int c, int r, const QString& text) { window->GridOrbis->item(r - 1, c - 1)->setText(text); }
    // Uses the same 1-based (column, row) order as Type; the grid's items are 0-based.
    QString Cell(int c, int r) const { return window->GridOrbis->item(r - 1, c - 1)->text(); }

    std::unique_ptr<TFrmOrbisy> window;
};

// The first group is on show, both bars are at 50 %, and the grid mirrors rows 1 to 18 of
// OrbTable. Only the cell where the last row meets the last column is read-only.
TEST_F(FrmOrbisyTest, ShowFillsGroupHeadersBarsAndLocksTheStarCell) {
    EXPECT_EQ(window->objectName(), "FrmOrbisy");
    EXPECT_FALSE(window->OrbsSaved);
    EXPECT_EQ(window->ComboBox1->currentIndex(), 0);
    EXPECT_EQ(window->ComboBox1->count(), 6);
    EXPECT_EQ(window->ComboBox1->itemText(0).toStdString(), AspectList[1].Nazev);
    EXPECT_EQ(window->ComboBox1->itemText(5).toStdString(), GetPhrase(1366));
    EXPECT_EQ(window->Label4->text(), "(50 %)");
    EXPECT_EQ(window->Label6->text(), "(50 %)");
    // The note under the declination orb is a sentence of its own, not a field's label.
    EXPECT_TRUE(window->Label8->text().endsWith(QLatin1Char('.'))) << window->Label8->text().toStdString();
    EXPECT_EQ(window->Label7->text().right(1), QStringLiteral(":"));
    EXPECT_EQ(window->SpinBox1->value(), 1);
    EXPECT_EQ(window->SpinBox1->maximum(), 5);
    // The twelfth header joins objects 13 to 16. The row header separates them with ", " and the
    // column header with ",\n", one name per line.
    EXPECT_EQ(window->GridOrbis->verticalHeaderItem(11)->text().toStdString(),
              GetObjectName(13) + ", " + GetObjectName(14) + ", " + GetObjectName(15) + ", " + GetObjectName(16));
    EXPECT_EQ(window->GridOrbis->horizontalHeaderItem(11)->text().toStdString(),
              GetObjectName(13) + ",\n" + GetObjectName(14) + ",\n" + GetObjectName(15) + ",\n" + GetObjectName(16));
    // The last row (index 17) is headed by phrase 416, the same phrase the choice window gives its
    // stars kind.
    EXPECT_EQ(window->GridOrbis->verticalHeaderItem(17)->text().toStdString(), GetPhrase(416));
    for (int r = 1; r <= 18; ++r)
        for (int c = 1; c <= 18; ++c) ASSERT_EQ(Cell(c, r), QString::number(OrbTable[r][c])) << r << "," << c;
    // Item (17,17) is the cell at row 18, column 18. Its neighbour (16,17) stays editable.
    EXPECT_FALSE(window->GridOrbis->item(17, 17)->flags() & Qt::ItemIsEditable);
    EXPECT_TRUE(window->GridOrbis->item(16, 17)->flags() & Qt::ItemIsEditable);

    // Choosing another group refills the grid from that group's rows. The bar moves the label in
    // step with it.
    window->ComboBox1->setCurrentIndex(kTrine);
    EXPECT_EQ(Cell(2, 1), QString::number(OrbTable[18 * kTrine + 1][2]));
    window->TrackBar1->setValue(70);
    EXPECT_EQ(window->Label4->text(), "(70 %)");
}

// A typed text is stored as a number clamped to 0 to 12. "15" and an overflowing text give 12;
// empty, "-" and "-3" give 0. The mirrored cell and both symmetric OrbTable entries follow each
// edit.
TEST_F(FrmOrbisyTest, EditedCellsAreClampedAndMirrored) {
    window->ComboBox1->setCurrentIndex(kTrine);
    struct Case {
        const char* typed;
        int stored;
    } cases[] = {{"15", 12}, {"", 0}, {"-", 0}, {"-3", 0}, {"7", 7}, {"99999999999999999999", 12}};
    for (const Case& k : cases) {
        Type(2, 1, k.typed);  // Moon column, Sun row
        EXPECT_EQ(Cell(2, 1), QString::number(k.stored)) << k.typed;
        EXPECT_EQ(Cell(1, 2), QString::number(k.stored)) << k.typed;
        EXPECT_EQ(OrbTable[18 * kTrine + 1][2], k.stored) << k.typed;
        EXPECT_EQ(OrbTable[18 * kTrine + 2][1], k.stored) << k.typed;
    }
    // The other groups are untouched.
    const int conj = FileOrb(1, 2);
    EXPECT_EQ(OrbTable[1][2], conj);
}

// Button3 reloads OrbTable from the file and refills the grid, staying on the trine. Button2
// without a save hides the window and also puts the file's values back into OrbTable.
TEST_F(FrmOrbisyTest, RevertAndCloseWithoutSaveRestoreTheFile) {
    const int stored = FileOrb(18 * kTrine + 1, 2);
    window->ComboBox1->setCurrentIndex(kTrine);
    Type(2, 1, "11");
    ASSERT_EQ(OrbTable[18 * kTrine + 1][2], 11);
    window->Button3Click();
    EXPECT_EQ(OrbTable[18 * kTrine + 1][2], stored);
    EXPECT_EQ(Cell(2, 1), QString::number(stored));
    EXPECT_EQ(window->ComboBox1->currentIndex(), kTrine);

    Type(2, 1, "11");
    window->Button2Click();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(OrbTable[18 * kTrine + 1][2], stored);
    EXPECT_EQ(FileOrb(18 * kTrine + 1, 2), stored);
}

// Button1 writes the two bar values and the declination orb into the settings, and every Orbis row
// into the file. It sets OrbsSaved and asks nothing of the user.
TEST_F(FrmOrbisyTest, SaveWritesSettingsAndEveryRowByRowidAndLaterEditsAtTheClose) {
    window->ComboBox1->setCurrentIndex(kTrine);
    Type(2, 1, "9");
    window->TrackBar1->setValue(70);
    window->TrackBar2->setValue(30);
    window->SpinBox1->setValue(3);
    window->Button1Click();
    EXPECT_TRUE(TFrmDotaz::ShownTexts.empty());
    EXPECT_TRUE(window->OrbsSaved);
    EXPECT_EQ(ReadSetting("orbis_partner", ""), "70");
    EXPECT_EQ(ReadSetting("orbis_tranzit", ""), "30");
    EXPECT_EQ(ReadSetting("DeklOrbis", ""), "3");
    // DeklOrbis is checked in the Sets table of the personal file as well, not only through
    // ReadSetting.
    EXPECT_EQ(shelltest::QueryValue(home->File("personal"), "SELECT Value FROM Sets WHERE Klic = 'DeklOrbis'").toText(),
              "3");
    // Every cell of all kOrbRows rows is compared, not just the edited one. This checks that rows
    // are matched by rowid order.
    for (int row = 1; row <= kOrbRows; ++row)
        for (int c = 1; c <= kOrbColumns; ++c) ASSERT_EQ(FileOrb(row, c), OrbTable[row][c]) << row << "," << c;
    // The mirrored entry (row 56, column 1) reached the file as well as the edited one.
    EXPECT_EQ(FileOrb(18 * kTrine + 2, 1), 9);
    // No buffered writes remain on the table after the save.
    EXPECT_FALSE(DB.TableOrbis->UpdatesPending());

    // Edits after a save stay in use when the window closes, and so they go to the file too.
    Type(2, 1, "4");
    // OrbsSaved is still set, so the close writes the edit of 4 into both symmetric file entries
    // without a notice.
    window->Button2Click();
    EXPECT_EQ(OrbTable[18 * kTrine + 1][2], 4);
    EXPECT_EQ(FileOrb(18 * kTrine + 1, 2), 4);
    EXPECT_EQ(FileOrb(18 * kTrine + 2, 1), 4);
    EXPECT_FALSE(DB.TableOrbis->UpdatesPending());
    EXPECT_TRUE(TFrmDotaz::ShownTexts.empty());
    // The next showing starts unsaved again: an edit is dropped at its close.
    window->show();
    window->ComboBox1->setCurrentIndex(kTrine);
    Type(2, 1, "6");
    window->Button2Click();
    EXPECT_EQ(OrbTable[18 * kTrine + 1][2], 4);
    EXPECT_EQ(FileOrb(18 * kTrine + 1, 2), 4);
}

// Aspects[s][kMatrix][kMatrix] and the two parallel tables are primed with 99. Any value other
// than 99 afterwards shows that slot was computed. Each save redraws the wheel once through the
// counter hook.
TEST_F(FrmOrbisyTest, SaveComputesTheAspectsOfTheChartsHeldAndTheParallelsAfterANewDeclinationOrb) {
    // Slots 2 and 4 hold charts, 1 and 3 do not; slot 0 always does.
    ChartSlots[kNatalSlot].ID = 7;
    // An ID of 0 counts as held; only -1 marks an empty slot.
    ChartSlots[kTransitSlot].ID = 0;
    CurrentChartSlot = kNowSlot;
    const std::vector<int> held = {kNowSlot, kNatalSlot, kTransitSlot};
    auto mark = [] {
        for (int s = 0; s < kChartSlots; ++s) {
            Aspects[s][kMatrix][kMatrix].Cislo = 99;  // cleared by a computation
            DeclinationParallels[s][kBodySlots][kBodySlots].Cislo = 99;
            LatitudeParallels[s][kBodySlots][kBodySlots].Cislo = 99;
        }
    };
    auto isHeld = [&](int s) { return std::find(held.begin(), held.end(), s) != held.end(); };
    int draws = 0;
    QImage image;
    WheelPicture pic;
    pic.width = pic.height = 200;
    SetWheelTarget(&image, pic, [&] { ++draws; });

    // The same declination orb: the aspects only.
    window->SpinBox1->setValue(ReadIntSetting("DeklOrbis", 1));
    mark();
    window->Button1Click();
    EXPECT_EQ(draws, 1);
    for (int s = 0; s < kChartSlots; ++s) {
        SCOPED_TRACE(s);
        EXPECT_EQ(Aspects[s][kMatrix][kMatrix].Cislo != 99, isHeld(s));
        EXPECT_EQ(DeclinationParallels[s][kBodySlots][kBodySlots].Cislo, 99);
        EXPECT_EQ(LatitudeParallels[s][kBodySlots][kBodySlots].Cislo, 99);
    }
    // A new one: the parallels as well.
    window->SpinBox1->setValue(window->SpinBox1->value() == 4 ? 2 : 4);
    mark();
    draws = 0;
    window->Button1Click();
    EXPECT_EQ(draws, 1);
    for (int s = 0; s < kChartSlots; ++s) {
        SCOPED_TRACE(s);
        EXPECT_EQ(Aspects[s][kMatrix][kMatrix].Cislo != 99, isHeld(s));
        EXPECT_EQ(DeclinationParallels[s][kBodySlots][kBodySlots].Cislo != 99, isHeld(s));
        EXPECT_EQ(LatitudeParallels[s][kBodySlots][kBodySlots].Cislo != 99, isHeld(s));
    }
    // The shown chart is held whatever its ID: the composite.
    CurrentChartSlot = kCompositeSlot;
    mark();
    window->Button1Click();
    EXPECT_NE(Aspects[kCompositeSlot][kMatrix][kMatrix].Cislo, 99);
    EXPECT_EQ(Aspects[kPartnerSlot][kMatrix][kMatrix].Cislo, 99);
    CurrentChartSlot = kNowSlot;
    // The wheel target and DeklOrbis are put back, so later tests start from a declination orb of
    // 1.
    SetWheelTarget(nullptr, {});
    WriteSetting("DeklOrbis", "1");
}

// Each case is written as raw setting text, then the window is closed and shown again. Texts that
// are not numbers give the defaults 50, 50 and 1. "70,0", "30.4" and "2,0" are cut to whole
// numbers. Out-of-range values are clamped: "250" gives 100, "-5" gives 0, "9" gives 5 (the spin
// box maximum), and "-1" gives 0.
TEST_F(FrmOrbisyTest, StoredTextsThatAreNoNumberShowTheDefaults) {
    struct Case {
        const char *partner, *transit, *declination;
        int bar1, bar2, spin;
    } cases[] = {{"abc", "", "x", 50, 50, 1},    {"70,0", "30.4", "2,0", 70, 30, 2},
                 {"250", "-5", "9", 100, 0, 5}, {"nan", "1e999", "-1", 50, 50, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.partner) + " " + c.transit + " " + c.declination);
        WriteSetting("orbis_partner", c.partner);
        WriteSetting("orbis_tranzit", c.transit);
        WriteSetting("DeklOrbis", c.declination);
        // Showing the window again is what rereads the three settings.
        window->Button2Click();
        window->show();
        EXPECT_EQ(window->TrackBar1->value(), c.bar1);
        EXPECT_EQ(window->TrackBar2->value(), c.bar2);
        EXPECT_EQ(window->SpinBox1->value(), c.spin);
        EXPECT_EQ(window->Label4->text(), QString("(%1 %)").arg(c.bar1));
        EXPECT_EQ(ReadSetting("orbis_partner", ""), c.partner);  // nothing written by the showing
    }
    for (const char* k : {"orbis_partner", "orbis_tranzit"}) WriteSetting(k, "50");
    WriteSetting("DeklOrbis", "1");
    EXPECT_TRUE(TFrmDotaz::ShownTexts.empty());
}

// A file with 107 rows fails the exact-count check. The save shows phrase 1961 and leaves the file
// as it was, but OrbsSaved is still set and OrbTable keeps the edit.
TEST_F(FrmOrbisyTest, AFileWithoutExactly108RowsIsLeftAsItWas) {
    ASSERT_TRUE(shelltest::Exec(home->File("personal"), "DELETE FROM Orbis WHERE rowid = (SELECT max(rowid) FROM Orbis)"));
    ASSERT_TRUE(DB.TableOrbis->Refresh());
    ASSERT_EQ(DB.TableOrbis->totalCount(), 107);
    const int before = FileOrb(1, 1);
    // Types a value that surely differs from the file's, so the later comparisons can tell the
    // file and OrbTable apart.
    Type(1, 1, before == 5 ? "6" : "5");
    window->Button1Click();
    ASSERT_EQ(TFrmDotaz::ShownTexts.size(), 1u);
    EXPECT_EQ(TFrmDotaz::ShownTexts[0], GetPhrase(1961));
    EXPECT_EQ(FileOrb(1, 1), before);
    EXPECT_EQ(shelltest::QueryValue(home->File("personal"), "SELECT count(*) FROM Orbis").toInt(), 107);
    EXPECT_TRUE(window->OrbsSaved);
    EXPECT_NE(OrbTable[1][1], before);
    // A later edit cannot reach the file at the close either, and the user is told again.
    Type(2, 1, "3");
    window->Button2Click();
    ASSERT_EQ(TFrmDotaz::ShownTexts.size(), 2u);
    EXPECT_EQ(TFrmDotaz::ShownTexts[1], GetPhrase(1961));
    EXPECT_EQ(OrbTable[2][1], 3);
    EXPECT_EQ(FileOrb(1, 1), before);
    EXPECT_EQ(shelltest::QueryValue(home->File("personal"), "SELECT count(*) FROM Orbis").toInt(), 107);
}

// The fixture's window is dropped first, so the global FrmOrbisy made by CreateOrbWindow is the
// only one. ModalSeam runs in place of the modal wait and closes the window itself.
TEST_F(FrmOrbisyTest, TheOrbCommandOpensTheWindowModally) {
    window.reset();
    CreateOrbWindow(nullptr);
    RegisterProgramWindows();
    ASSERT_NE(FrmOrbisy, nullptr);
    bool seen = false;
    TFrmOrbisy::ModalSeam = [&](TFrmOrbisy& w) {
        seen = w.isVisible() && w.windowTitle().toStdString() == GetPhrase(1130);
        w.Button2Click();
    };
    ASSERT_TRUE(OpenWindow("FrmOrbisy", OpenMode::Modal).has_value());
    TFrmOrbisy::ModalSeam = nullptr;
    EXPECT_TRUE(seen);
    EXPECT_FALSE(FrmOrbisy->isVisible());
    // Deleting the window clears the global pointer. A new fixture window is then made for
    // TearDown.
    delete FrmOrbisy;
    EXPECT_EQ(FrmOrbisy, nullptr);
    window = std::make_unique<TFrmOrbisy>();
}

// The window, grown to its matrix, stands within the available area of its
// screen with its buttons in view, opened over a main window that fills the
// screen. Run by OpensWithinEveryScreen in a program of its own on each screen.
TEST_F(FrmOrbisyTest, OpensWithinItsScreen) {
    // Runs only inside the child programs started by OpensWithinEveryScreen, one per fake screen.
    if (!testsupport::InScreenRun()) GTEST_SKIP() << "run by OpensWithinEveryScreen";
    window->Button2Click();
    window.reset();
    // The three languages give different header and label widths, so each one is checked for fit.
    for (int l : {0, 1, 2}) {
        SCOPED_TRACE(l);
        LanguageIndex = static_cast<Byte>(l);
        ApplyLanguage();
        QWidget main;
        const QRect area = main.screen()->availableGeometry();
        main.setGeometry(area);
        main.show();
        TFrmOrbisy w(&main);
        w.show();
        // Lets the window lay itself out and grow to its matrix before its frame geometry is read.
        QApplication::processEvents();
        EXPECT_TRUE(area.contains(w.frameGeometry())) << "window " << w.frameGeometry().x() << ","
                                                       << w.frameGeometry().y() << " " << w.frameGeometry().width()
                                                       << "x" << w.frameGeometry().height() << " on "
                                                       << area.width() << "x" << area.height();
        // Each button's global rectangle must fit the area too, not just the frame.
        for (QPushButton* b : {w.Button1, w.Button2, w.Button3})
            EXPECT_TRUE(area.contains(QRect(b->mapToGlobal(QPoint(0, 0)), b->size()))) << b->objectName().toStdString();
        w.Button2Click();
    }
    // Puts back the suite's language and a fixture window for TearDown.
    LanguageIndex = 2;
    ApplyLanguage();
    window = std::make_unique<TFrmOrbisy>();
}

// Skips itself inside a child run, so the screens are not started again recursively. Each entry
// gives a width and a height, and a third field that is passed on as it stands.
TEST(FrmOrbisyScreens, OpensWithinEveryScreen) {
    if (testsupport::InScreenRun()) GTEST_SKIP();
    const testsupport::FakeScreen screens[] = {
        {1600, 1000, "1"}, {1024, 700, "1"}, {1600, 1000, "2"}, {1280, 720, "2"}};
    testsupport::RunOnScreens("FrmOrbisyTest.OpensWithinItsScreen", screens);
}

// Pictures of the window in each language, on the first group and on the trine
// (set ORBELUN_SCREENSHOT_DIR; best under a real display of 1600 x 1000).
TEST_F(FrmOrbisyTest, Screenshots) {
    // Does nothing unless the variable names a folder.
    const char* dir = std::getenv("ORBELUN_SCREENSHOT_DIR");
    if (!dir || !*dir) GTEST_SKIP() << "ORBELUN_SCREENSHOT_DIR not set";
    const char* lang[3] = {"cz", "sk", "en"};
    for (int l = 0; l < 3; ++l) {
        LanguageIndex = static_cast<Byte>(l);
        ApplyLanguage();
        // Closing and showing again makes the window take up the new language's texts.
        window->Button2Click();
        window->show();
        QApplication::processEvents();
        window->grab().save(QString("%1/FrmOrbisy-%2-conjunction.png").arg(dir, lang[l]));
        window->ComboBox1->setCurrentIndex(kTrine);
        window->TrackBar1->setValue(70);
        QApplication::processEvents();
        window->grab().save(QString("%1/FrmOrbisy-%2-trine.png").arg(dir, lang[l]));
    }
    // Restores the suite's English for any test that runs after this one.
    LanguageIndex = 2;
    ApplyLanguage();
}

}  // namespace
