// One main window per test suite with the program's own windows registered, as
// the program starts: the main window is left unshown, for the suite to show it
// (the look tests show it over the whole screen).
#pragma once

#include <gtest/gtest.h>

#include "app/Windows.h"
#include "shell/support/main_window_suite.h"

namespace apptest {

class ProgramWindowsSuite : public shelltest::MainWindowSuite {
protected:
    static void SetUpTestSuite() {
        ASSERT_NO_FATAL_FAILURE(StartMainWindow({.show = shelltest::MainWindowStart::Show::Later}));
        RegisterProgramWindows();
    }
};

}  // namespace apptest
