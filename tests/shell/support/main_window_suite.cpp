/*
 * Implements the main-window test suite. StartMainWindow replaces the shared state with a new home
 * and the test seams, then creates the form and shows it in the way the caller asked.
 * StopMainWindow undoes this in reverse. Each test's constructor first lets SeededSuite take or
 * restore the data snapshot. It then records the chart state (the first test after a snapshot) or
 * puts that state back (later tests). The remaining helpers drive the shared form for language
 * switches, the here-and-now chart and screenshots.
 */
#include "main_window_suite.h"

#include <QApplication>
#include <QCheckBox>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QTest>

#include "core/Konstanty.h"
#include "core/Phrases.h"
#include "core/astrocalcul/aspect_kinds.h"
#include "shell/AppState.h"
#include "shell/Databases.h"
#include "shell/Dotaz.h"
#include "shell/Hlavni.h"
#include "shell/Panels.h"
#include "shell/Pipeline.h"
#include "shell/Slots.h"
#include "shell/Tables.h"
#include "stand_ins.h"
#include "ui/Animation.h"
#include "ui/Language.h"

namespace shelltest {

TForm1* MainWindowSuite::form = nullptr;

// The chart state beside the data: every user slot, the current slot and section, the temporary
// person and the here-and-now switch.
struct MainWindowSuite::Chart {
    Clovek kept[kUserSlots];
    Byte current = 0;
    Byte section = 1;
    int tempPerson = 0;
    bool hereAndNow = false;
};
MainWindowSuite::Chart* MainWindowSuite::chart_ = nullptr;

// Runs after the SeededSuite constructor, which has already taken or restored the data. A test
// that took a new snapshot, or one with no chart recorded yet, records the chart instead of
// restoring it.
MainWindowSuite::MainWindowSuite() {
    if (!form) return;
    if (tookSnapshot() || !chart_) {
        delete chart_;
        chart_ = new Chart;
        std::copy(std::begin(ChartSlots), std::end(ChartSlots), chart_->kept);
        chart_->current = CurrentChartSlot;
        chart_->section = form->CurrentSection;
        chart_->tempPerson = TempPersonId;
        chart_->hereAndNow = form->CheckTadyTed->isChecked();
        return;
    }
    // The slots and the current slot are put back before the section is selected and the slot is
    // shown, so both of those steps see the recorded chart.
    std::copy(std::begin(chart_->kept), std::end(chart_->kept), ChartSlots);
    CurrentChartSlot = chart_->current;
    TempPersonId = chart_->tempPerson;
    SetCheckTadyTed(chart_->hereAndNow);
    if (form->CurrentSection != chart_->section) form->SelectSection(chart_->section);
    ShowCurrentSlot();
}

void FailOnWriteFailure(const std::string& text) { ADD_FAILURE() << "write failed: " << text; }

// Dropping the snapshot and the recorded chart makes the first test after this start take them
// again from the new home.
void MainWindowSuite::StartMainWindow(const MainWindowStart& how) {
    DropSnapshot();
    delete chart_;
    chart_ = nullptr;
    ResetShellState();
    home = new TempHome();
    StartupMessageBox = [](const std::string& t) { ADD_FAILURE() << "start-up message: " << t; };
    TFrmDotaz::AutoAnswer = true;
    if (how.immediateAnimations) AnimationsImmediate = true;
    // Captures the time by value, so the clock stays at how.now for as long as the lambda is
    // installed.
    LocalNow = [now = how.now] { return now; };
    WriteFailureNotice = how.writeFailure;
    form = new TForm1();
    ASSERT_TRUE(form->Created());
    switch (how.show) {
    case MainWindowStart::Show::Handler:
        form->FormShow();
        break;
    case MainWindowStart::Show::Active:
        form->resize(how.size);
        ShowActive(form);
        break;
    case MainWindowStart::Show::Later:
        break;
    }
}

// The form is deleted before the seams are taken back and before the home is removed, so it never
// outlives its data folder.
void MainWindowSuite::StopMainWindow() {
    DropSnapshot();
    delete chart_;
    chart_ = nullptr;
    delete form;
    form = nullptr;
    WriteFailureNotice = nullptr;
    ResetShellState();
    StartupMessageBox = nullptr;
    AnimationsImmediate = false;
    delete home;
    home = nullptr;
}

}  // namespace shelltest

namespace shelltest {

// The program's texts change first, then Qt's own dialogs, then the body slot names, and last the
// main form reads all of them.
void MainWindowSuite::ShowInLanguage(int language) {
    LanguageIndex = static_cast<Byte>(language);
    ApplyLanguage();
    ApplyToolkitLanguage(language);
    FillBodySlotNames();
    form->TranslateMainForm();
}

void ActiveMainWindowSuite::SetUp() {
    ASSERT_NE(form, nullptr);
    TFrmDotaz::ShownTexts.clear();
    TFrmDotaz::QueuedAnswers.clear();
}

// Every chart slot's ID is set to -1 and the temporary person to 0 before the now slot is made
// current, in the natal section (1).
bool MainWindowSuite::HereAndNowWithoutPerson() {
    for (int s = 0; s < kChartSlots; ++s) ChartSlots[s].ID = -1;
    TempPersonId = 0;
    SetCheckTadyTed(true);
    CurrentChartSlot = kNowSlot;
    form->SelectSection(1);
    return SetSlotToNow(true);
}

QString MainWindowSuite::ShowOverTheScreen() {
    QScreen* screen = QGuiApplication::primaryScreen();
    const QRect area = screen->availableGeometry();
    form->setGeometry(area);
    form->show();
    QApplication::setActiveWindow(form);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(form));
    // Names the screen by its available area and its pixel ratio, for example "1920x1040@1".
    return QString("%1x%2@%3").arg(area.width()).arg(area.height()).arg(screen->devicePixelRatio());
}

void MainWindowSuite::SaveScreen(const QString& path, int waitMs) {
    QTest::qWait(waitMs);
    // Window id 0 grabs the whole screen, not only the main window.
    QGuiApplication::primaryScreen()->grabWindow(0).save(path);
}

}  // namespace shelltest
