// The birthdays list on the persons that the main window has written to the
// file: who is listed on a day, the age, the progress, the buttons, the detail
// and the mail, an unreadable file, the place of the window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "core/DateCodec.h"
#include "core/Konstanty.h"
#include "core/Phrases.h"
#include "core/Settings.h"
#include "db/Dataset.h"
#include "people/Narozky.h"
#include "people/Osoby.h"
#include "people/support/persons_fixture.h"
#include "shell/AppState.h"
#include "shell/Databases.h"
#include "shell/Dotaz.h"
#include "shell/Openers.h"
#include "ui/DateTimeEdit.h"
#include "ui/grid/StringGrid.h"

namespace {

using peopletest::MainWindowTables;
using peopletest::Stored;

// The birthdays window as the main window's menu command opens it.
void OpenBirthdays() { RunCommandOpener("MenuItem12Click"); }

class FrmNarozkyTest : public MainWindowTables {
protected:
    // The window is made active and waited on for up to 1000 ms so that focus checks such as
    // DateEdit1->hasFocus can hold; the result of the wait is ignored.
    void SetUp() override {
        MainWindowTables::SetUp();
        OpenBirthdays();
        QApplication::setActiveWindow(FrmNarozky);
        (void)QTest::qWaitForWindowActive(FrmNarozky, 1000);
    }
    void TearDown() override {
        // Both seams are cleared before the close, so a lambda that captures a finished test's
        // locals is not called by the close or by a later test.
        TFrmNarozky::ProgressSeam = nullptr;
        TFrmOsoby::ModalSeam = nullptr;
        if (FrmNarozky->isVisible()) FrmNarozky->close();
        MainWindowTables::TearDown();
    }
    TFrmNarozky& W() { return *FrmNarozky; }
    // Searches the birthdays of a day.
    void Search(int y, int m, int d) {
        // The search runs inside the click, so the tests read Listed right after Search returns.
        W().DateEdit1->setCivilDate(y, m, d);
        W().Button1->click();
    }
    // The listed names with their ages, "name age".
    std::vector<std::string> Listed() {
        std::vector<std::string> out;
        // Row 0 is the header, so reading starts at row 1. Column 0 holds the name and column 1
        // the age.
        for (int r = 1; r < W().Grid1->RowCount(); ++r)
            out.push_back((W().Grid1->Cell(0, r) + " " + W().Grid1->Cell(1, r)).toStdString());
        return out;
    }
    // Rows are counted as in the grid, so row 1 is the first listed person and row 2 the second.
    void Select(int row) { W().Grid1View->selectionModel()->setCurrentIndex(W().Grid1->index(row, 0), QItemSelectionModel::ClearAndSelect); }
};

// First in the suite: exactly 25 persons in the file.
TEST_F(FrmNarozkyTest, TheProgressMovesEveryTenPersonsAndEndsAtTheMaximum) {
    // The file must start empty so that the 25 persons added next are the whole count that the
    // progress is measured against.
    ASSERT_EQ(DB.TableOsoby->totalCount(), 0);
    for (int i = 0; i < 25; ++i) AddPerson("Person " + std::to_string(i), Stored(1990, 6, 1 + i));
    std::vector<int> seen;
    // The seam receives the counter at each report. With 25 persons it fires at 10 and 20 but not
    // at 25, while the bar itself ends at the total.
    TFrmNarozky::ProgressSeam = [&](int counter) { seen.push_back(counter); };
    Search(2024, 6, 5);
    EXPECT_EQ(seen, (std::vector<int>{10, 20}));
    EXPECT_EQ(W().ProgressBar1->maximum(), 25);
    EXPECT_EQ(W().ProgressBar1->value(), 25);
    // Only person 4 has 5 June as a birthday (1 + 4), and 2024 - 1990 gives 34.
    EXPECT_EQ(Listed(), (std::vector<std::string>{"Person 4 34"}));
}

TEST_F(FrmNarozkyTest, WhoIsListedOnADayAndTheirAge) {
    AddPerson("Leap Day", Stored(1980, 2, 29, 23, 0));
    AddPerson("Born That Year", Stored(2024, 5, 10, 8, 0));
    AddPerson("Born Later", Stored(2030, 5, 10, 8, 0));
    AddPerson("Čapek Karel", Stored(1950, 5, 10, 8, 0));
    AddPerson("Adam Old", Stored(1800, 5, 10, 6, 0));
    AddPerson("New Year 1800", -36522.25);  // 1 January 1800 06:00
    Search(2024, 2, 29);
    // The 29 February birth is listed only on 29 February. Neither 28 February nor 1 March of a
    // non-leap year lists it.
    EXPECT_EQ(Listed(), (std::vector<std::string>{"Leap Day 44"}));
    Search(2023, 2, 28);
    EXPECT_TRUE(Listed().empty());
    Search(2023, 3, 1);
    EXPECT_TRUE(Listed().empty());
    // In name order, Czech letters in their place; the plain difference of the years.
    Search(2024, 5, 10);
    // The age is the searched year minus the birth year. A 2030 birth therefore gives -6 and a
    // 2024 birth gives 0. "Čapek" sorts after "Born ..." instead of after all plain letters.
    EXPECT_EQ(Listed(), (std::vector<std::string>{"Adam Old 224", "Born Later -6", "Born That Year 0", "Čapek Karel 74"}));
    // Truncated toward zero: the 1800 birth is on 1 January, not on 31 December.
    Search(2024, 1, 1);
    const std::vector<std::string> jan = Listed();
    // Only membership is checked here, so other rows listed on 1 January do not matter.
    EXPECT_NE(std::find(jan.begin(), jan.end(), "New Year 1800 224"), jan.end());
    Search(2023, 12, 31);
    for (const std::string& s : Listed()) EXPECT_EQ(s.find("New Year 1800"), std::string::npos);
}

TEST_F(FrmNarozkyTest, NoMatchTellsSoAndLeavesBothButtonsOff) {
    Search(2024, 7, 30);
    ASSERT_TRUE(Listed().empty());
    // An empty result shows phrase 1492 through the query window, as the last shown text.
    EXPECT_EQ(TFrmDotaz::ShownTexts.back(), GetPhrase(1492));
    EXPECT_FALSE(W().Button2->isEnabled());
    EXPECT_FALSE(W().Button3->isEnabled());
    // After the notice, the focus is back in the date editor.
    EXPECT_TRUE(W().DateEdit1->hasFocus());
}

TEST_F(FrmNarozkyTest, TheMailButtonFollowsTheSelectedRowAndGoesThroughTheCheck) {
    // The address carries a "?cc=" part. The check below expects the whole text to end up in the
    // opened path and none of it in a query.
    AddPerson("Mail Alpha", Stored(1970, 8, 8), 479, "alpha@x.cz?cc=b@y.cz");
    AddPerson("Mail Beta", Stored(1971, 8, 8));
    Search(2024, 8, 8);
    ASSERT_EQ(Listed().size(), 2u);
    EXPECT_TRUE(W().Button2->isEnabled());
    EXPECT_TRUE(W().Button3->isEnabled());  // the first row has a mail address
    Select(2);
    // Button3 follows the current row: Mail Beta has no address, so the button turns off.
    EXPECT_FALSE(W().Button3->isEnabled());
    Select(1);
    EXPECT_TRUE(W().Button3->isEnabled());
    W().Button3->click();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_FALSE(opened[0].hasQuery());
    EXPECT_EQ(opened[0].path().toStdString(), "alpha@x.cz?cc=b@y.cz");
}

TEST_F(FrmNarozkyTest, TheDetailOpensThePersonAndTheListIsMadeAgain) {
    const int id = AddPerson("Detail Before", Stored(1975, 9, 9));
    Search(2024, 9, 9);
    ASSERT_EQ(Listed(), (std::vector<std::string>{"Detail Before 49"}));
    int shown = 0;
    bool closeAfterSave = false;
    // The seam stands in for showing the person window modally. At that point TableOsoby sits on
    // the chosen person and CloseAfterSave is already set. The edit is made with BtnOprav, a new
    // name and BtnUlozit. textEdited is emitted by hand because setText does not emit it.
    TFrmOsoby::ModalSeam = [&](TFrmOsoby& w) {
        shown = static_cast<int>(DB.TableOsoby->asInt("ID"));
        closeAfterSave = PersonWindowState.CloseAfterSave;
        w.BtnOprav->click();
        w.EditJmeno->setText("Detail After");
        emit w.EditJmeno->textEdited(w.EditJmeno->text());
        w.BtnUlozit->click();
    };
    W().Button2->click();
    EXPECT_EQ(shown, id);
    EXPECT_TRUE(closeAfterSave);
    // Once the person window returns, the list is built again: the new name, with the same age.
    EXPECT_EQ(Listed(), (std::vector<std::string>{"Detail After 49"}));

    // A person deleted meanwhile is not opened: the list is made again without them.
    shown = 0;
    // The row is deleted by SQL and the dataset refreshed so that it sees the deletion. Button2
    // then opens nothing, and the rebuilt list is empty.
    ASSERT_TRUE(shelltest::Exec(Personal(), "DELETE FROM Osoby WHERE ID = ?", {db::Value(id)}));
    ASSERT_TRUE(DB.TableOsoby->Refresh());
    W().Button2->click();
    EXPECT_EQ(shown, 0);
    EXPECT_TRUE(Listed().empty());
}

TEST_F(FrmNarozkyTest, APersonDeletedInTheMainWindowIsGoneFromTheNextSearch) {
    AddPerson("Stays", Stored(1961, 10, 11));
    const int id = AddPerson("Soon Gone", Stored(1960, 10, 10));
    Search(2024, 10, 10);
    ASSERT_EQ(Listed().size(), 1u);
    // Here the removal goes through the main window's dataset instead of SQL.
    db::Dataset& t = *DB.TableOsoby;
    ASSERT_TRUE(t.locate("ID", db::Value(id)));
    ASSERT_TRUE(t.remove());
    Search(2024, 10, 10);
    EXPECT_TRUE(Listed().empty());
}

TEST_F(FrmNarozkyTest, ASecondSearchWhileOneRunsIsIgnoredAndClosingStopsIt) {
    // This makes 13 persons: 12 fillers on 12 November and one on 11 November. That gives one
    // progress report (13 / 10 = 1) and one listed row.
    for (int i = 0; i < 12; ++i) AddPerson("Filler " + std::to_string(i), Stored(1960, 11, 12));
    AddPerson("Late Listed", Stored(1960, 11, 11));
    int calls = 0;
    TFrmNarozky::ProgressSeam = [&](int) {
        ++calls;
        EXPECT_TRUE(W().Searching());
        // Searching() is true inside the report, and a second Button1Click made there must not
        // start another pass.
        W().Button1Click();  // ignored
    };
    Search(2024, 11, 11);
    const int total = DB.TableOsoby->totalCount();
    EXPECT_EQ(calls, total / 10);
    EXPECT_EQ(Listed().size(), 1u);
    // Closing the window from inside the report stops the search. Searching is then false and no
    // row is listed, although Late Listed matches.
    TFrmNarozky::ProgressSeam = [&](int) { W().close(); };
    Search(2024, 11, 11);
    EXPECT_FALSE(W().Searching());
    EXPECT_TRUE(Listed().empty());
}

TEST_F(FrmNarozkyTest, AFileThatCannotBeReadGivesANoticeAndAnEmptyList) {
    AddPerson("Unreachable", Stored(1960, 12, 12));
    const std::string folder = DataFolder;
    const std::string elsewhere = home->path() + "/elsewhere/";
    std::filesystem::create_directories(elsewhere);
    struct Case {
        const char* what;
        bool damaged;
    };
    // The first case has no personal.dbm in the folder. The second has one filled with 8192 'x'
    // bytes. DataFolder is restored right after each search, so the final search reads the real
    // file again.
    for (const Case& c : {Case{"missing", false}, Case{"damaged", true}}) {
        SCOPED_TRACE(c.what);
        if (c.damaged) std::ofstream(elsewhere + "personal.dbm") << std::string(8192, 'x');
        DataFolder = elsewhere;
        TFrmDotaz::ShownTexts.clear();
        Search(2024, 12, 12);
        DataFolder = folder;
        EXPECT_TRUE(Listed().empty());
        ASSERT_EQ(TFrmDotaz::ShownTexts.size(), 1u);
        // rfind with position 0 checks only that the notice begins with phrase 2300; more text may
        // follow it.
        EXPECT_EQ(TFrmDotaz::ShownTexts[0].rfind(GetPhrase(2300), 0), 0u);
        EXPECT_FALSE(W().Button2->isEnabled());
    }
    Search(2024, 12, 12);
    EXPECT_EQ(Listed().size(), 1u);
}

TEST_F(FrmNarozkyTest, ThePlaceOfTheWindowIsKeptOnAScreen) {
    W().move(40, 30);
    W().close();
    // Closing stores the window's place under NarozkyLeft and NarozkyTop.
    EXPECT_EQ(ReadIntSetting("NarozkyLeft", 0), W().x());
    EXPECT_EQ(ReadIntSetting("NarozkyTop", 0), W().y());
    // These far-off values must not leave the reopened window outside the available area of the
    // primary screen.
    WriteSetting("NarozkyLeft", "-30000");
    WriteSetting("NarozkyTop", "25000");
    OpenBirthdays();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(screen.intersects(W().frameGeometry())) << W().x() << "," << W().y();
    // Shown again: today, an empty list, both buttons off.
    EXPECT_EQ(W().DateEdit1->date(), EncodeDate(2024, 5, 10));
    // A row count of 1 is the header alone, so the grid is empty.
    EXPECT_EQ(W().Grid1->RowCount(), 1);
    EXPECT_FALSE(W().Button2->isEnabled());
    EXPECT_FALSE(W().Button3->isEnabled());
}

}  // namespace
