// The sun window as the program opens it: the main window's menu command on
// the started main window, and pictures of the window for looking at them
// (written only when ORBELUN_SCREENSHOT_DIR names a folder; run under a real
// display of the size to look at, xvfb-run with QT_QPA_PLATFORM=xcb).
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QToolButton>
#include <cstdlib>

#include "analyses/Slunce.h"
#include "analyses/slunce/rules.h"
#include "app/Windows.h"
#include "app/support/program_windows_suite.h"
#include "core/DateCodec.h"
#include "core/Phrases.h"
#include "core/astrocalcul/aspect_kinds.h"
#include "db/Dataset.h"
#include "shell/AppState.h"
#include "shell/Databases.h"
#include "shell/Hlavni.h"
#include "shell/Openers.h"
#include "shell/Slots.h"
#include "ui/DateTimeEdit.h"
#include "ui/Files.h"
#include "ui/Language.h"
#include "ui/grid/StringGrid.h"
#include "wheel/Kresli.h"

namespace {

// Place ID under which the suite stores a station at latitude 80, used for the far-north picture.
constexpr int kPolar = 90001;

class SunWindowCommand : public apptest::ProgramWindowsSuite {
protected:
    static void SetUpTestSuite() {
        // The base suite starts the main window first; the place is then added to personal.dbm
        // with its ID bound to ?1.
        ASSERT_NO_FATAL_FAILURE(ProgramWindowsSuite::SetUpTestSuite());
        ASSERT_TRUE(shelltest::Exec(DataFolder + "personal.dbm",
                                    "INSERT INTO Mista (ID, NazevCZ, NazevSK, NazevEN, Sirka, Delka, Stat) "
                                    "VALUES (?1, 'Polární stanice', 'Polárna stanica', 'Polar station', 80, 15, 233)",
                                    {kPolar}));
        // Born 21 June 2024 at 14:05 at place 479; the ID is kept in person for LoadPerson.
        person = shelltest::AddStoredPerson("Alžběta Nováková", 0, EncodeDate(2024, 6, 21) + EncodeTime(14, 5), 479);
        ASSERT_GT(person, 0);
    }
    // Finds the stored person by ID and shows it in the natal slot; its assertions only return
    // from here, so callers wrap it in ASSERT_NO_FATAL_FAILURE.
    static void LoadPerson() {
        ASSERT_TRUE(DB.TableOsoby->locate("ID", db::Value(person)));
        CurrentChartSlot = kNatalSlot;
        ASSERT_TRUE(ShowPersonInChart());
    }
    static int person;
};
int SunWindowCommand::person = 0;

// The sun window opens modeless over the main window, stays on top and takes its date and place
// from the shown chart; at place 479 on that day the rise cell reads 04:55.
TEST_F(SunWindowCommand, TheMenuShowsTheWindowAfreshFromTheShownChart) {
    form->show();
    ASSERT_NO_FATAL_FAILURE(LoadPerson());
    form->MenuItem15Click();
    ASSERT_NE(FrmSlunce, nullptr);
    EXPECT_EQ(ExistingWindow("FrmSlunce"), FrmSlunce);
    ASSERT_TRUE(FrmSlunce->isVisible());
    EXPECT_EQ(FrmSlunce->parentWidget(), form);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(FrmSlunce->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(FrmSlunce->DateEdit1->date(), EncodeDate(2024, 6, 21));
    EXPECT_EQ(FrmSlunce->TableMista->asInt("ID"), 479);
    EXPECT_EQ(FrmSlunce->GridVychod->Cell(1, slunce::kRise).toStdString(), "04:55");
    // The user moves to another day; the command again starts from the chart once more.
    FrmSlunce->SpeedButton1->click();
    // SpeedButton1 moves the date one day on, to 22 June.
    EXPECT_EQ(FrmSlunce->DateEdit1->date(), EncodeDate(2024, 6, 22));
    // Kept to show that the second command reuses the same window rather than making a new one,
    // and resets its date to the chart's.
    TFrmSlunce* const made = FrmSlunce;
    form->MenuItem15Click();
    EXPECT_EQ(FrmSlunce, made);
    EXPECT_TRUE(FrmSlunce->isVisible());
    EXPECT_EQ(FrmSlunce->DateEdit1->date(), EncodeDate(2024, 6, 21));
    FrmSlunce->close();
    // Closing the window also closes its table of places.
    EXPECT_FALSE(FrmSlunce->TableMista->isOpen());
}

TEST_F(SunWindowCommand, Screenshots) {
    const char* dir = std::getenv("ORBELUN_SCREENSHOT_DIR");
    if (!dir || !*dir) GTEST_SKIP() << "ORBELUN_SCREENSHOT_DIR not set";
    const QString size = ShowOverTheScreen();
    const char* lang[3] = {"cz", "sk", "en"};
    // Names each picture sun-size-language-what.png in the chosen folder.
    auto shot = [&](int l, const QString& what) {
        SaveScreen(QString("%1/sun-%2-%3-%4.png").arg(dir, size, lang[l], what), 250);
    };
    for (int l = 0; l < 3; ++l) {
        ShowInLanguage(l);
        ASSERT_NO_FATAL_FAILURE(LoadPerson());
        form->HidePopupPanels();
        form->MenuItem15Click();
        shot(l, "praha");
        // The saved picture, to look at beside the window.
        const auto choose = ChooseSaveFile;
        const auto open = OpenWithSystem;
        ChooseSaveFile = [&](QWidget*, const QString&, const QString&, const QString&) {
            return QString("%1/sun-%2-%3-praha").arg(dir, size, lang[l]);
        };
        OpenWithSystem = [](const QString&) { return true; };
        FrmSlunce->Button3->click();
        ChooseSaveFile = choose;
        OpenWithSystem = open;
        // The natal place becomes the polar station; the command starts again from the chart, so
        // the same June day is drawn at latitude 80.
        ChartSlots[kNatalSlot].MistoID = kPolar;
        form->MenuItem15Click();
        shot(l, "polar-june");
        FrmSlunce->close();
    }
}

}  // namespace
