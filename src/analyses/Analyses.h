// Analyses: the period windows and the result window. The program entry
// creates the period windows once; the main window's commands open them.
#pragma once

class QWidget;

// Creates the aspects-over-a-period, constellation and ephemeris windows.
void CreateAnalysisWindows(QWidget* mainWindow);
// Sets their factories in the program's creation list (StartupWindows.h), so
// that CreateStartupWindows makes them in their place of the order.
void RegisterAnalysisWindows();
// Shows each one modally (created first when missing).
void ShowPeriodAspectsWindow();
void ShowConstellationWindow();
void ShowEphemerisWindow();
