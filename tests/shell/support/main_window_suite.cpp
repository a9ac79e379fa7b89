#include "main_window_suite.h"

#include "shell/Databases.h"
#include "shell/Dotaz.h"
#include "shell/Hlavni.h"
#include "shell/Panels.h"
#include "shell/Tables.h"
#include "stand_ins.h"
#include "ui/Animation.h"

namespace shelltest {

TempHome* MainWindowSuite::home = nullptr;
TForm1* MainWindowSuite::form = nullptr;

void FailOnWriteFailure(const std::string& text) { ADD_FAILURE() << "write failed: " << text; }

void MainWindowSuite::StartMainWindow(const MainWindowStart& how) {
    ResetShellState();
    home = new TempHome();
    StartupMessageBox = [](const std::string& t) { ADD_FAILURE() << "start-up message: " << t; };
    TFrmDotaz::AutoAnswer = true;
    if (how.immediateAnimations) AnimationsImmediate = true;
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

void MainWindowSuite::StopMainWindow() {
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
