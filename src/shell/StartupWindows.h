// The windows the program entry creates after the main window, in their fixed
// order; each lives until the program ends. A window's part of the program
// sets its factory (SetStartupWindowFactory) before CreateStartupWindows runs;
// entries without one are skipped.
#pragma once

#include <functional>
#include <string>
#include <vector>

class QWidget;

struct StartupWindow {
    std::string className;                       // "TFrmNewStat", ...
    std::function<void(QWidget* owner)> create;  // creates the window and sets its global
};

// The 36 windows after TForm1, in creation order.
std::vector<StartupWindow>& StartupWindows();
// Sets the factory of a listed window; false for a class name that is not listed.
bool SetStartupWindowFactory(const std::string& className, std::function<void(QWidget* owner)> create);
// Runs the factories in order, with the main window as owner.
void CreateStartupWindows(QWidget* owner);
