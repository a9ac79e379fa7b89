// One started main window per test suite, in a temporary home of its own: a
// start-up message fails the test, the question dialog answers itself and the
// local clock stands still. Every test starts from the data the first test of
// the suite found (see SeededSuite).
#pragma once

#include <gtest/gtest.h>

#include <QSize>
#include <QString>
#include <functional>
#include <string>

#include "core/DateCodec.h"
#include "shell/support/seeded_suite.h"
#include "shell/support/shell_test_util.h"

class TForm1;

namespace shelltest {

// How a suite starts its main window.
struct MainWindowStart {
    enum class Show {
        Handler,  // the window's show handler alone, the window not shown
        Active,   // resized to `size`, shown and made the active window
        Later,    // left to the suite
    };
    Show show = Show::Handler;
    QSize size{1600, 1000};
    // Animations end at once.
    bool immediateAnimations = true;
    // The local clock: 10 May 2024 12:00.
    double now = EncodeDate(2024, 5, 10) + EncodeTime(12, 0);
    // Hears a failed write through; none when empty.
    std::function<void(const std::string&)> writeFailure;
};

// A failed write through fails the test.
void FailOnWriteFailure(const std::string& text);

class MainWindowSuite : public SeededSuite {
protected:
    // Beside the data, the chart slots, the current slot and section, the
    // temporary person and the here-and-now switch are put back as the suite's
    // first test found them, and the current slot is shown again.
    MainWindowSuite();

    // Starts the program in a new home; a suite that goes on after it calls it
    // under ASSERT_NO_FATAL_FAILURE.
    static void StartMainWindow(const MainWindowStart& how = {});
    // Deletes the window and the home, and takes the seams back.
    static void StopMainWindow();

    static void SetUpTestSuite() { StartMainWindow(); }
    static void TearDownTestSuite() { StopMainWindow(); }

    // For the screenshot tools: shows the main window over the whole available
    // area of the screen, active and painted; "WxH@ratio" names that screen.
    static QString ShowOverTheScreen();
    // Saves the whole screen to `path` once what was just shown has been painted.
    static void SaveScreen(const QString& path, int waitMs = 200);
    // Puts the program, Qt's own dialogs and the main window into a language
    // (0 Czech, 1 Slovak, 2 English), as choosing it in the settings does.
    static void ShowInLanguage(int language);
    // Back to the here-and-now chart with no natal person, in the natal section;
    // false when the chart of the moment could not be computed.
    static bool HereAndNowWithoutPerson();

    static TForm1* form;

private:
    struct Chart;
    static Chart* chart_;
};

// A suite whose main window is shown and active, and where a failed write
// through fails the test; each test starts with no question text shown and no
// answer queued.
class ActiveMainWindowSuite : public MainWindowSuite {
protected:
    static MainWindowStart ActiveStart() {
        return {.show = MainWindowStart::Show::Active, .writeFailure = FailOnWriteFailure};
    }
    static void SetUpTestSuite() { StartMainWindow(ActiveStart()); }
    void SetUp() override;
};

}  // namespace shelltest
