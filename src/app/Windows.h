// Windows: the program's windows in one table (app/windows.cpp): each in its
// place of the creation list (shell/StartupWindows.h) and under its object name
// in the main window's opener table (shell/Openers.h). The shell cannot reach
// the window folders, which build on it; the program entry joins them here.
#pragma once

class QWidget;

// The program's one set-up after the main window: the windows of the creation
// list made in its order, owned by the main window, then every window
// registered with the opener table.
void SetUpProgramWindows(QWidget* mainWindow);
// The parts of it: the factories put into the creation list (nothing made yet),
// and the registrations (a window made when first opened). A window not
// registered keeps its command quiet.
void SetProgramWindowFactories();
void RegisterProgramWindows();
