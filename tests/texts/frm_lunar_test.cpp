// The lunar calendar, its activity editor and its settings dialog on a
// started main window and the shipped activities, driven by their controls.
#include <gtest/gtest.h>

#include <QApplication>
#include <QScreen>
#include <QScrollBar>
#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include <cmath>
#include <cstdlib>

#include "core/DateCodec.h"
#include "core/Phrases.h"
#include "core/Settings.h"
#include "db/Dataset.h"
#include "db/Text.h"
#include "shell/AppState.h"
#include "shell/Databases.h"
#include "shell/Dotaz.h"
#include "shell/FrameTabulkuUlozit.h"
#include "shell/Hlavni.h"
#include "shell/Tables.h"
#include "shell/support/main_window_suite.h"
#include "support/file_seams.h"
#include "texts/Lunar.h"
#include "texts/LunarEdit.h"
#include "texts/LunarNastav.h"
#include "texts/lunar/cells.h"
#include "texts/lunar/month.h"
#include "ui/Glow.h"
#include "ui/Language.h"

namespace {

// Wraps GetPhrase as a QString so expectations compare phrases directly with the texts of Qt
// widgets.
QString P(int n) { return QString::fromStdString(GetPhrase(n)); }

// All tests share one started main window and the lunar windows made once for the suite. Each test
// resets the language and the shared dialog queues, and closes what it left open.
class FrmLunarTest : public shelltest::MainWindowSuite {
protected:
    // Runs once for the whole suite. If StartMainWindow fails fatally, ASSERT_NO_FATAL_FAILURE
    // returns early, so CreateLunarWindows is not reached.
    static void SetUpTestSuite() {
        ASSERT_NO_FATAL_FAILURE(StartMainWindow());
        CreateLunarWindows(form);
    }
    // Language index 0 is set and applied so P(n) gives the texts the windows show. The queued
    // answers and the recorded texts of TFrmDotaz are cleared so one test's answers and notices
    // never reach the next.
    void SetUp() override {
        LanguageIndex = 0;
        ApplyLanguage();
        TFrmDotaz::QueuedAnswers.clear();
        TFrmDotaz::ShownTexts.clear();
    }
    // Closes whichever of the three windows is still visible. It then clears every modal seam,
    // because a seam lambda captures the locals of the test that set it and must not run in a
    // later test.
    void TearDown() override {
        for (QWidget* w : {static_cast<QWidget*>(FrmLunarNastav), static_cast<QWidget*>(FrmLunarEdit),
                           static_cast<QWidget*>(FrmLunar)})
            if (w && w->isVisible()) w->close();
        TFrmLunar::ModalSeam = nullptr;
        TFrmLunarEdit::ModalSeam = nullptr;
        TFrmLunarNastav::ModalSeam = nullptr;
    }
    // processEvents lets the show and layout events run before a test reads the controls.
    static void OpenCalendar() {
        FrmLunar->show();
        QApplication::processEvents();
    }
    // Button3Click is called directly after both spins are set, so the grid is rebuilt for exactly
    // that month and year before any cell is read.
    static void Month(int m, int y) {
        FrmLunar->SpinMesic->setValue(m);
        FrmLunar->SpinRok->setValue(y);
        FrmLunar->Button3Click();
    }
    static void OpenEditor() {
        FrmLunarEdit->show();
        QApplication::processEvents();
    }
    static db::Dataset& Luna() { return *DB.TableLuna; }
    // Rows of "Luna" in the file (what a fresh read finds).
    static int RowsInFile() {
        // Counts with SQL on DB.lunar rather than on the dataset, so the number reflects committed
        // rows and not the dataset's current filter or pending edits. It returns -1 when the query
        // fails or yields no row, which never equals a real count.
        const db::QueryResult r = DB.lunar.query("SELECT count(*) FROM Luna");
        return r.ok && !r.rows.empty() ? static_cast<int>(r.rows[0][0].toInt()) : -1;
    }
    // Moves the dataset's current record to the first row whose TextCZ matches
    // db::StartsWithFolded against start. It returns whether such a row was found.
    static bool SelectActivity(const std::string& start) {
        return Luna().locateIf([&](const db::Record& r) { return db::StartsWithFolded(r.asText("TextCZ"), start); });
    }
    // Returns the indices of the checked boxes among the first n, in ascending order; for example,
    // with boxes 2, 3 and 4 ticked it returns {2, 3, 4}.
    static std::vector<int> Ticked(QCheckBox* const* boxes, int n) {
        std::vector<int> out;
        for (int i = 0; i < n; ++i)
            if (boxes[i]->isChecked()) out.push_back(i);
        return out;
    }
};

// ---- the calendar ----------------------------------------------------------------

TEST_F(FrmLunarTest, ShowingOpensTheMonthOfTheClockWithOneRowADay) {
    // Counts the calls of the seam, so the test proves ShowLunarCalendar ran the calendar modally
    // exactly once.
    int seen = 0;
    // The seam takes the place of the modal run. The lambda checks the window while it is up and
    // then presses Button2, which closes it so ShowLunarCalendar can return.
    TFrmLunar::ModalSeam = [&](TFrmLunar& w) {
        ++seen;
        EXPECT_EQ(w.windowTitle(), P(1299));
        EXPECT_EQ(w.SpinMesic->value(), 5);  // the suite's clock: 10 May 2024
        EXPECT_EQ(w.SpinRok->value(), 2024);
        // The year spin is limited to the range 2 through 3000.
        EXPECT_EQ(w.SpinRok->minimum(), 2);
        EXPECT_EQ(w.SpinRok->maximum(), 3000);
        EXPECT_EQ(w.FrameTabUloz1->LabelJmeno->text(), P(1134) + ": 5/2024");
        // There is one row per day plus row 0, so May gives 31 + 1 = 32. The cell of day d is in
        // row d, and the first argument of Cell is the column.
        EXPECT_EQ(w.Cells.RowCount(), 32);
        // 1 May 2024 was a Wednesday.
        EXPECT_EQ(w.Cells.Cell(0, 1), "<b>" + ShortDate(EncodeDate(2024, 5, 1)) + "</b><br>" + P(1110));
        // Masking with AlignHCenter ignores the vertical alignment bits and checks only that the
        // date column is centred.
        EXPECT_EQ(w.Cells.LayoutOf(0, 1).alignment & Qt::AlignHCenter, Qt::AlignHCenter);
        EXPECT_EQ(w.Grid1->editTriggers(), QAbstractItemView::NoEditTriggers);
        // Rows must be at least 100 pixels tall so that several lines of activities fit.
        EXPECT_GE(w.Grid1->rowHeight(3), 100);
        // The three columns fit, or the window is as wide as the screen allows.
        QApplication::processEvents();
        // The width rule applies only when the horizontal scroll bar has a range, meaning the
        // columns did not fit.
        if (w.Grid1->horizontalScrollBar()->maximum() > 0)
            EXPECT_GE(w.frameGeometry().width(), w.screen()->availableGeometry().width());
        // Pressing Button2 ends the seam, as a user closing the calendar would.
        w.Button2->click();
    };
    ShowLunarCalendar();
    EXPECT_EQ(seen, 1);
    EXPECT_FALSE(FrmLunar->isVisible());
}

// Traced cases: December 2024 forward gives January 2025 with 31 days. January 2025 back gives
// December 2024. January 2024 forward gives February 2024 with 29 days, a leap year. March 2023
// back gives February 2023 with 28 days.
TEST_F(FrmLunarTest, TheMonthButtonsStepOverTheTurnOfTheYear) {
    OpenCalendar();
    struct Case {
        int month, year;
        // A pointer to a member lets one table drive either Button4, which moves forward, or
        // Button5, which moves back.
        QPushButton* TFrmLunar::*button;
        int toMonth, toYear, days;
    };
    const Case cases[] = {{12, 2024, &TFrmLunar::Button4, 1, 2025, 31},
                          {1, 2025, &TFrmLunar::Button5, 12, 2024, 31},
                          {1, 2024, &TFrmLunar::Button4, 2, 2024, 29},
                          {3, 2023, &TFrmLunar::Button5, 2, 2023, 28}};
    for (const Case& c : cases) {
        Month(c.month, c.year);
        (FrmLunar->*c.button)->click();
        EXPECT_EQ(FrmLunar->SpinMesic->value(), c.toMonth);
        EXPECT_EQ(FrmLunar->SpinRok->value(), c.toYear);
        // The row count is the number of days plus row 0.
        EXPECT_EQ(FrmLunar->Cells.RowCount(), c.days + 1);
        // The label takes the form "<phrase>: month/year", with no zero padding.
        EXPECT_EQ(FrmLunar->FrameTabUloz1->LabelJmeno->text(), P(1134) + QString(": %1/%2").arg(c.toMonth).arg(c.toYear));
    }
}

TEST_F(FrmLunarTest, TheCellsOfKnownDaysShowTheMoonAndTheGardenWork) {
    OpenCalendar();
    Month(5, 2024);
    // New moon 8 May 2024 at 05:22 CEST, full moon 23 May at 15:53.
    EXPECT_TRUE(FrmLunar->Cells.Cell(1, 8).contains(QRegularExpression("<b>05:2\\d " + P(90) + " \u263B </b>")))
        << FrmLunar->Cells.Cell(1, 8).toStdString();
    // The regular expressions allow a few minutes of tolerance: 05:20 to 05:29 for the new moon
    // and 15:40 to 15:59 for the full moon.
    EXPECT_TRUE(FrmLunar->Cells.Cell(1, 23).contains(QRegularExpression("<b>15:[45]\\d " + P(89) + " \u263A </b>")))
        << FrmLunar->Cells.Cell(1, 23).toStdString();
    // Every day of the month lists garden work or rests, as the settings say.
    const UnsuitableRules rules = ReadUnsuitableRules();
    for (int d = 1; d <= 31; ++d) {
        // LunarDays is offset by the margin, so day d of the month sits at LunarMargin + d.
        const LunarDay& day = LunarDays[LunarMargin + d];
        const QString cell = FrmLunar->Cells.Cell(2, d);
        // On an unsuitable day the cell holds only the bold phrase and nothing else.
        if (IsUnsuitableDay(day, rules)) {
            EXPECT_EQ(cell, "<b>" + P(1123) + "</b>") << d;
        } else {
            EXPECT_FALSE(cell.contains(P(1123))) << d;
        }
    }
    // With all four rules off no day rests and the shipped activities fill the month.
    for (int i = 0; i < 4; ++i) WriteBoolSetting(keys::NeGarden(i), false);
    FrmLunar->Button3Click();
    int listed = 0;
    for (int d = 1; d <= 31; ++d) {
        EXPECT_FALSE(FrmLunar->Cells.Cell(2, d).contains(P(1123))) << d;
        // Counts the days whose activity cell is not empty.
        listed += !FrmLunar->Cells.Cell(2, d).isEmpty();
    }
    // At least 20 of the 31 days must list an activity. After the rebuild the dataset must also
    // show all its rows again, with no filter left behind.
    EXPECT_GE(listed, 20);
    // The table is back on its resting filter.
    EXPECT_EQ(Luna().recordCount(), Luna().totalCount());
}

TEST_F(FrmLunarTest, WithoutAMarginTheQuarterOnTheMorningOfTheFirstShowsAndTheDayRests) {
    OpenCalendar();
    // The PredNov setting 0 gives a margin of zero, so day 1 sits at index 0 of LunarDays.
    WriteSetting(keys::PredNov.name, "0");
    for (int i = 0; i < 4; ++i) WriteBoolSetting(keys::NeGarden(i), true);
    // First quarter on 1 December 2026 at 07:11 CET.
    Month(12, 2026);
    ASSERT_EQ(LunarMargin, 0);
    // The pattern accepts 07:00 to 07:19 for the quarter on the morning of day 1.
    EXPECT_TRUE(FrmLunar->Cells.Cell(1, 1).contains(QRegularExpression("07:[01]\\d " + P(lunarphrase::Quarter))))
        << FrmLunar->Cells.Cell(1, 1).toStdString();
    EXPECT_EQ(FrmLunar->Cells.Cell(2, 1), "<b>" + P(1123) + "</b>");
}

TEST_F(FrmLunarTest, AStoredMarginOutsideItsRangeIsClampedOrTakenAsTheDefault) {
    OpenCalendar();
    // Traced cases: "9" is clamped to 6. "-1" is clamped to 0. "x" is not a number and falls back
    // to 3. "2" is kept. Whatever the margin, February 2025 still has 28 + 1 = 29 rows.
    for (auto [stored, used] : {std::pair{"9", 6}, {"-1", 0}, {"x", 3}, {"2", 2}}) {
        WriteSetting(keys::PredNov.name, stored);
        Month(2, 2025);
        EXPECT_EQ(LunarMargin, used) << stored;
        EXPECT_EQ(FrmLunar->Cells.RowCount(), 29);
    }
}

TEST_F(FrmLunarTest, TheMonthIsSavedAsAPdfPageWithItsMarksDrawn) {
    OpenCalendar();
    Month(5, 2024);
    const QString path = QString::fromStdString(DataFolder) + "lunar-may.pdf";
    // The queued file name answers the save dialog. OpenWithSystem is replaced by a recorder, so
    // no viewer starts.
    TFrameTabUloz::QueuedFileNames = {path};
    std::vector<QString> opened;
    const testsupport::KeepFileSeams keep;
    OpenWithSystem = [&](const QString& p) {
        opened.push_back(p);
        return true;
    };
    FrmLunar->FrameTabUloz1->Button2->click();
    ASSERT_TRUE(QFile::exists(path));
    QProcess p;
    // With "-" as the output, pdftotext writes the page text to standard output. The test needs
    // the tool on the path.
    p.start("pdftotext", {path, "-"});
    p.waitForFinished(60000);
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(text.contains(P(90))) << text.left(400).toStdString();
    // The HTML marks used in the cells must be drawn, not printed as literal text.
    EXPECT_FALSE(text.contains("<b>"));
    EXPECT_FALSE(text.contains("<br>"));
    // The spreadsheet holds the texts without their marks, a line for each break.
    const QString xlsx = QString::fromStdString(DataFolder) + "lunar-may.xlsx";
    TFrameTabUloz::QueuedFileNames = {xlsx};
    OpenWithSystem = [](const QString&) { return true; };
    FrmLunar->FrameTabUloz1->Button3->click();
    ASSERT_TRUE(QFile::exists(xlsx));
    QProcess x;
    // Python with openpyxl prints max_row and the repr of row 9, column 2. Row 1 is the header
    // row, so row 9 holds 8 May. Column 2 is the moon column, which is column 1 of the grid
    // counted from 0.
    x.start("/usr/bin/python3", {"-c",
                                 "import sys, openpyxl\n"
                                 "ws = openpyxl.load_workbook(sys.argv[1]).active\n"
                                 "print(ws.max_row)\n"
                                 "print(repr(ws.cell(row=9, column=2).value))\n",
                                 xlsx});
    x.waitForFinished(60000);
    const QStringList out = QString::fromUtf8(x.readAllStandardOutput()).split('\n');
    // With fewer than two lines, standard error is printed to show why the script failed.
    ASSERT_GE(out.size(), 2) << x.readAllStandardError().toStdString();
    // 32 rows: the header row plus 31 days.
    EXPECT_EQ(out[0], "32");
    EXPECT_TRUE(out[1].contains(P(90))) << out[1].toStdString();  // 8 May: the new moon
    EXPECT_FALSE(out[1].contains("<b>")) << out[1].toStdString();
}

// ---- the activity editor -----------------------------------------------------------

TEST_F(FrmLunarTest, WaxingAndWaningTickTheirNeighboursAndUntickingTicksNothing) {
    OpenEditor();
    struct Case {
        int box;
        std::vector<int> ticked;
    };
    // Traced cases: clicking box 3 ticks 2, 3 and 4. Clicking box 7 ticks 0, 6 and 7, since the
    // neighbours wrap around the eight boxes. Clicking box 1 ticks only box 1.
    for (const Case& c : {Case{3, {2, 3, 4}}, Case{7, {0, 6, 7}}, Case{1, {1}}}) {
        for (QCheckBox* b : FrmLunarEdit->FazeBoxes) {
            // The signal blocker stops the clearing from setting off the neighbour ticking itself.
            QSignalBlocker block(b);
            b->setChecked(false);
        }
        FrmLunarEdit->FazeBoxes[c.box]->click();
        EXPECT_EQ(Ticked(FrmLunarEdit->FazeBoxes, 8), c.ticked) << c.box;
        // The second click unticks only the box that was clicked, so exactly one box fewer stays
        // checked.
        FrmLunarEdit->FazeBoxes[c.box]->click();
        // Unticking leaves the neighbours as they are.
        EXPECT_EQ(Ticked(FrmLunarEdit->FazeBoxes, 8).size(), c.ticked.size() - 1) << c.box;
        // ButtZrus discards the edit, so each case starts from the stored record.
        FrmLunarEdit->ButtZrus->click();
    }
}

TEST_F(FrmLunarTest, AGroupButtonLeavesItsThreeSignsAndTheChangeCanBeSaved) {
    OpenEditor();
    // Save stays disabled until something changes.
    ASSERT_FALSE(FrmLunarEdit->ButtUloz->isEnabled());
    struct Case {
        QPushButton* TFrmLunarEdit::*button;
        std::vector<int> signs;
    };
    // Each button leaves exactly three signs, four apart: Button6 leaves 0, 4 and 8, and Button8
    // leaves 3, 7 and 11. Any earlier group is cleared.
    const Case cases[] = {{&TFrmLunarEdit::Button6, {0, 4, 8}},
                          {&TFrmLunarEdit::Button9, {1, 5, 9}},
                          {&TFrmLunarEdit::Button7, {2, 6, 10}},
                          {&TFrmLunarEdit::Button8, {3, 7, 11}}};
    for (const Case& c : cases) {
        (FrmLunarEdit->*c.button)->click();
        EXPECT_EQ(Ticked(FrmLunarEdit->ZnameniBoxes, 12), c.signs);
        EXPECT_TRUE(FrmLunarEdit->ButtUloz->isEnabled());
    }
    // Water signs saved on the first activity, in the file at once.
    const int64_t row = Luna().rowid();
    FrmLunarEdit->ButtUloz->click();
    EXPECT_FALSE(FrmLunarEdit->ButtUloz->isEnabled());
    // Z4, Z8 and Z12 are boxes 3, 7 and 11 from the last group button, so their sum is 3 while Z1
    // is 0.
    const db::QueryResult r = DB.lunar.query("SELECT Z4, Z8, Z12, Z1, Tema FROM Luna WHERE rowid = ?", {db::Value(row)});
    ASSERT_TRUE(r.ok && r.rows.size() == 1);
    EXPECT_EQ(r.rows[0][0].toInt() + r.rows[0][1].toInt() + r.rows[0][2].toInt(), 3);
    EXPECT_EQ(r.rows[0][3].toInt(), 0);
    EXPECT_EQ(r.rows[0][4].toInt(), 1);
}

TEST_F(FrmLunarTest, SavingRefusesAnActivityWithoutTextPhaseOrMonthAtItsControl) {
    OpenEditor();
    const int before = RowsInFile();
    FrmLunarEdit->ButtNova->click();
    // Having no focus widget is tolerated, because an inactive window holds no focus.
    EXPECT_TRUE(FrmLunarEdit->Edit1->hasFocus() || !QApplication::focusWidget());
    // A new activity starts with all twelve months and all twelve signs ticked.
    EXPECT_EQ(Ticked(FrmLunarEdit->MesicBoxes, 12).size(), 12u);
    EXPECT_EQ(Ticked(FrmLunarEdit->ZnameniBoxes, 12).size(), 12u);
    FrmLunarEdit->ButtUloz->click();
    // With no text, the first refusal is the only notice shown.
    ASSERT_EQ(TFrmDotaz::ShownTexts.size(), 1u);
    EXPECT_EQ(TFrmDotaz::ShownTexts.back(), GetPhrase(1324));
    QTest::keyClicks(FrmLunarEdit->Edit1, "Asparagus");
    FrmLunarEdit->ButtUloz->click();
    EXPECT_EQ(TFrmDotaz::ShownTexts.back(), GetPhrase(1325));
    // The refused control is marked with a red glow. Ticking a phase turns the glow off.
    EXPECT_TRUE(GlowIsRed(FrmLunarEdit->CheckFaze));
    // Clicking box 7 ticks boxes 0, 6 and 7, which are stored as Faze1, Faze7 and Faze8.
    FrmLunarEdit->FazeBoxes[7]->click();
    EXPECT_FALSE(GlowIsOn(FrmLunarEdit->CheckFaze));
    // Button5 unticks every month, so the next save is refused for the months.
    FrmLunarEdit->Button5->click();
    FrmLunarEdit->ButtUloz->click();
    EXPECT_EQ(TFrmDotaz::ShownTexts.back(), GetPhrase(1326));
    EXPECT_TRUE(GlowIsRed(FrmLunarEdit->CheckMesic));
    // None of the refused saves added a row to the file.
    EXPECT_EQ(RowsInFile(), before);
    // With a month the new activity is saved; a sign is not needed.
    FrmLunarEdit->MesicBoxes[3]->click();
    FrmLunarEdit->Button3->click();
    // StoupaItems[2] is stored as Sestup 2.
    FrmLunarEdit->StoupaItems[2]->click();
    FrmLunarEdit->ButtUloz->click();
    EXPECT_EQ(RowsInFile(), before + 1);
    const db::QueryResult r = DB.lunar.query(
        "SELECT Sestup, Faze1, Faze7, Faze8, M4, M5, Z1 FROM Luna WHERE TextCZ = 'Asparagus'");
    ASSERT_EQ(r.rows.size(), 1u);
    std::vector<int64_t> got;
    for (const db::Value& v : r.rows[0]) got.push_back(v.toInt());
    // M4 comes from MesicBoxes[3]. M5 is 0 after Button5, and Z1 reads 0 after Button3 although
    // the new activity began with all signs ticked.
    EXPECT_EQ(got, (std::vector<int64_t>{2, 1, 1, 1, 1, 0, 0}));
}

TEST_F(FrmLunarTest, APastedActivityIsStoredWithoutItsControlCharacters) {
    OpenEditor();
    const int before = RowsInFile();
    FrmLunarEdit->ButtNova->click();
    FrmLunarEdit->Edit1->setFocus();
    // The pasted text holds CR LF and ESC. It is stored as "Sázení  brambor", so CR and LF each
    // became a space and ESC was dropped.
    FrmLunarEdit->Edit1->insert(QString::fromUtf8("Sázení\r\nbrambor\x1b"));
    FrmLunarEdit->FazeBoxes[7]->click();
    FrmLunarEdit->MesicBoxes[3]->click();
    FrmLunarEdit->ButtUloz->click();
    EXPECT_EQ(RowsInFile(), before + 1);
    // An exact match on the cleaned text shows the control characters were removed before storing.
    const db::QueryResult r = DB.lunar.query("SELECT count(*) FROM Luna WHERE TextCZ = ?", {db::Value("Sázení  brambor")});
    ASSERT_TRUE(r.ok && !r.rows.empty());
    EXPECT_EQ(r.rows[0][0].toInt(), 1);
}

TEST_F(FrmLunarTest, CancellingANewActivityRemovesItsRow) {
    OpenEditor();
    const int rows = Luna().recordCount();
    FrmLunarEdit->ButtNova->click();
    // While a new row is being entered the list is disabled, so no other row can be chosen
    // mid-insert.
    EXPECT_FALSE(FrmLunarEdit->Grid1->isEnabled());
    FrmLunarEdit->ButtZrus->click();
    // Cancelling removes the inserted row, returns the dataset to Browse and disables Save.
    EXPECT_EQ(Luna().recordCount(), rows);
    EXPECT_EQ(Luna().state(), db::DatasetState::Browse);
    EXPECT_TRUE(FrmLunarEdit->Grid1->isEnabled());
    EXPECT_FALSE(FrmLunarEdit->ButtUloz->isEnabled());
}

TEST_F(FrmLunarTest, ClosingTheEditorSavesAValidChangeAndDropsAnInvalidOne) {
    OpenCalendar();
    OpenEditor();
    // The editor works on the dataset's current record, so SelectActivity must come before
    // ShowCurrentActivity.
    ASSERT_TRUE(SelectActivity("Pletí"));
    const int64_t row = Luna().rowid();
    FrmLunarEdit->ShowCurrentActivity();
    FrmLunarEdit->MesicBoxes[0]->click();  // January as well
    // Button1 closes the editor and stores a valid change, so M1 reads 1 in the file.
    FrmLunarEdit->Button1->click();
    EXPECT_FALSE(FrmLunarEdit->isVisible());
    const db::QueryResult r = DB.lunar.query("SELECT M1 FROM Luna WHERE rowid = ?", {db::Value(row)});
    ASSERT_EQ(r.rows.size(), 1u);
    EXPECT_EQ(r.rows[0][0].toInt(), 1);
    // Without any month the change is dropped.
    OpenEditor();
    ASSERT_TRUE(SelectActivity("Pletí"));
    FrmLunarEdit->ShowCurrentActivity();
    // Button5 unticks every month. Closing then drops the change without a notice.
    FrmLunarEdit->Button5->click();
    FrmLunarEdit->close();
    const db::QueryResult s = DB.lunar.query("SELECT M1 + M5 FROM Luna WHERE rowid = ?", {db::Value(row)});
    // M1 + M5 = 2 shows that both flags are still set, so nothing of the dropped change was
    // written.
    EXPECT_EQ(s.rows[0][0].toInt(), 2);
    EXPECT_TRUE(TFrmDotaz::ShownTexts.empty());
    EXPECT_EQ(Luna().state(), db::DatasetState::Browse);
}

TEST_F(FrmLunarTest, ASaveTheFileRefusesKeepsTheChangeForTheNextSave) {
    OpenEditor();
    ASSERT_TRUE(SelectActivity("Pletí"));
    const int64_t row = Luna().rowid();
    FrmLunarEdit->ShowCurrentActivity();
    auto januaryInFile = [&] {
        const db::QueryResult r = DB.lunar.query("SELECT M1 FROM Luna WHERE rowid = ?", {db::Value(row)});
        return r.ok && r.rows.size() == 1 ? r.rows[0][0].toInt() : -1;
    };
    ASSERT_EQ(januaryInFile(), 0);
    // The trigger aborts every update of Luna with the message "refused", so the save fails inside
    // the database.
    ASSERT_TRUE(DB.lunar.exec("CREATE TRIGGER refuse BEFORE UPDATE ON Luna BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    FrmLunarEdit->MesicBoxes[0]->click();  // January as well
    FrmLunarEdit->ButtUloz->click();
    // The refusal is said; the change stays on the screen, still to be saved.
    ASSERT_EQ(TFrmDotaz::ShownTexts.size(), 1u);
    // The notice carries the database's message.
    EXPECT_NE(TFrmDotaz::ShownTexts[0].find("refused"), std::string::npos) << TFrmDotaz::ShownTexts[0];
    EXPECT_EQ(januaryInFile(), 0);
    // The change stays on screen: Save stays enabled, January stays ticked, and the same row stays
    // current.
    EXPECT_TRUE(FrmLunarEdit->ButtUloz->isEnabled());
    EXPECT_TRUE(FrmLunarEdit->MesicBoxes[0]->isChecked());
    EXPECT_EQ(Luna().rowid(), row);
    // With the file writable again the next save writes it.
    ASSERT_TRUE(DB.lunar.exec("DROP TRIGGER refuse"));
    FrmLunarEdit->ButtUloz->click();
    EXPECT_EQ(januaryInFile(), 1);
    EXPECT_FALSE(FrmLunarEdit->ButtUloz->isEnabled());
    // No update is left pending in the dataset after the save succeeds.
    EXPECT_FALSE(Luna().UpdatesPending());
    EXPECT_EQ(TFrmDotaz::ShownTexts.size(), 1u);
}

TEST_F(FrmLunarTest, TheSearchIsLiteralAndCaseFoldedAndTheDownKeyGoesToTheList) {
    OpenEditor();
    struct Case {
        const char* typed;
        // Only -1 matters. A value of 0 marks a case that must narrow the list without emptying
        // it.
        int rows;  // -1: every activity
    };
    const int all = Luna().recordCount();
    // "řez" and "ŘEZ" must both narrow the list to rows containing "řez", so case does not matter.
    // "%", "_" and the empty text must all leave every activity.
    for (const Case& c : {Case{"řez", 0}, Case{"ŘEZ", 0}, Case{"%", -1}, Case{"_", -1}, Case{"", -1}}) {
        FrmLunarEdit->SearchEdit->setText(QString::fromUtf8(c.typed));
        if (c.rows == -1) {
            EXPECT_EQ(Luna().recordCount(), all) << c.typed;
            continue;
        }
        EXPECT_GT(Luna().recordCount(), 0) << c.typed;
        EXPECT_LT(Luna().recordCount(), all) << c.typed;
        for (int i = 0; i < Luna().recordCount(); ++i)
            EXPECT_TRUE(db::ContainsFolded(Luna().recordAt(i).asText("TextCZ"), "řez")) << c.typed;
        // The edit field shows the current activity, which must contain the searched text.
        EXPECT_TRUE(FrmLunarEdit->Edit1->text().contains(QString::fromUtf8("řez"), Qt::CaseInsensitive));
    }
    FrmLunarEdit->SearchEdit->setText(QString::fromUtf8("Řez květin"));
    // The full name narrows the list to exactly one activity.
    EXPECT_EQ(Luna().recordCount(), 1);
    FrmLunarEdit->activateWindow();
    FrmLunarEdit->SearchEdit->setFocus();
    QTest::keyClick(FrmLunarEdit->SearchEdit, Qt::Key_Down);
    // The Down key moves focus from the search field to the list. This is not checked when the
    // window could not become active, as on some platforms.
    EXPECT_TRUE(FrmLunarEdit->Grid1->hasFocus() || !FrmLunarEdit->isActiveWindow());
}

TEST_F(FrmLunarTest, ADeleteTheFileRefusesIsReportedAndTheRowStays) {
    OpenEditor();
    const int rows = Luna().recordCount();
    const std::string first = Luna().asText("TextCZ");
    // The TEMP trigger aborts each delete with the message "kept".
    ASSERT_TRUE(DB.lunar.exec("CREATE TEMP TRIGGER keep BEFORE DELETE ON Luna BEGIN SELECT RAISE(ABORT, 'kept'); END"));
    std::vector<std::string> told;
    auto keep = WriteFailureNotice;
    // WriteFailureNotice is replaced to count its calls and is restored right after the click. The
    // queued answer lets the delete confirmation pass.
    WriteFailureNotice = [&](const std::string& t) { told.push_back(t); };
    TFrmDotaz::QueuedAnswers = {6};
    FrmLunarEdit->ButtSmaz->click();
    WriteFailureNotice = keep;
    DB.lunar.exec("DROP TRIGGER keep");
    EXPECT_EQ(told.size(), 1u);
    EXPECT_EQ(Luna().recordCount(), rows);
    EXPECT_FALSE(Luna().UpdatesPending());
    EXPECT_EQ(RowsInFile(), rows);
    // After the refusal the count, the file and the current row are all unchanged.
    EXPECT_EQ(Luna().asText("TextCZ"), first);
    // Without the refusal the delete reaches the file.
    TFrmDotaz::QueuedAnswers = {6};
    FrmLunarEdit->ButtSmaz->click();
    // With the same answer and no trigger, exactly one row leaves the file.
    EXPECT_EQ(RowsInFile(), rows - 1);
}

// ---- the settings dialog -------------------------------------------------------------

TEST_F(FrmLunarTest, TheSettingsAreStoredAtEveryChangeAndUsedWhenTheDialogCloses) {
    OpenCalendar();
    Month(5, 2024);
    FrmLunarNastav->show();
    QApplication::processEvents();
    // The margin spin allows values up to 6.
    EXPECT_EQ(FrmLunarNastav->SpinBox1->maximum(), 6);
    FrmLunarNastav->SpinBox1->setValue(5);
    // Each change is written to the setting immediately, before the dialog closes.
    EXPECT_EQ(ReadSetting("PredNov", ""), "5");
    FrmLunarNastav->SpinBox1->setValue(1);
    EXPECT_EQ(ReadSetting("PredNov", ""), "1");
    for (int i = 0; i < 4; ++i) {
        FrmLunarNastav->NevhodneBoxes[i]->click();
        // Each click writes "0" to its NeGarden setting at once.
        EXPECT_EQ(ReadSetting("NeGarden" + std::to_string(i), ""), "0");
    }
    EXPECT_EQ(LunarMargin, 3);  // not yet used
    // Button1 closes the dialog and only then applies the margin, giving 1. It rebuilds the month,
    // so with all four rules off no day rests.
    FrmLunarNastav->Button1->click();
    EXPECT_EQ(LunarMargin, 1);
    for (int d = 1; d <= 31; ++d) EXPECT_FALSE(FrmLunar->Cells.Cell(2, d).contains(P(1123))) << d;
    // Shown again, the dialog shows what is stored.
    FrmLunarNastav->show();
    QApplication::processEvents();
    // Shown again, the dialog reads the stored values back.
    EXPECT_EQ(FrmLunarNastav->SpinBox1->value(), 1);
    EXPECT_FALSE(FrmLunarNastav->NevhodneBoxes[2]->isChecked());
}

// ---- screenshots -------------------------------------------------------------------

TEST_F(FrmLunarTest, Screenshots) {
    const char* dir = std::getenv("ORBELUN_SCREENSHOT_DIR");
    // The test is skipped unless a folder for the screenshots is given.
    if (!dir || !*dir) GTEST_SKIP() << "ORBELUN_SCREENSHOT_DIR not set";
    const char* lang[3] = {"cz", "sk", "en"};
    for (int l = 0; l < 3; ++l) {
        LanguageIndex = Byte(l);
        ApplyLanguage();
        // The toolkit's own texts follow the language as well.
        ApplyToolkitLanguage(l);
        OpenCalendar();
        Month(5, 2024);
        FrmLunar->grab().save(QString("%1/FrmLunar-%2.png").arg(dir, lang[l]));
        OpenEditor();
        // The editor is grabbed on the activity found by SelectActivity.
        SelectActivity("Řez květin");
        FrmLunarEdit->grab().save(QString("%1/FrmLunarEdit-%2.png").arg(dir, lang[l]));
        FrmLunarEdit->close();
        FrmLunarNastav->show();
        QApplication::processEvents();
        FrmLunarNastav->grab().save(QString("%1/FrmLunarNastav-%2.png").arg(dir, lang[l]));
        FrmLunarNastav->close();
        const QString pdf = QString("%1/FrmLunar-%2.pdf").arg(dir, lang[l]);
        // Any old PDF is removed first so the save writes a new one.
        QFile::remove(pdf);
        TFrameTabUloz::QueuedFileNames = {pdf};
        const testsupport::KeepFileSeams keep;
        OpenWithSystem = [](const QString&) { return true; };
        FrmLunar->FrameTabUloz1->Button2->click();
        FrmLunar->close();
    }
    // Language 0 is restored, for the program and the toolkit, so later tests read texts in the
    // first language.
    LanguageIndex = 0;
    ApplyLanguage();
    ApplyToolkitLanguage(0);
}

}  // namespace
