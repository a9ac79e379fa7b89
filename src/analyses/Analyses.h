// Analyses: the period windows and the result window. The program entry
// creates the period windows once (app/windows.cpp); the main window's
// commands open them.
#pragma once

class QWidget;

// Creates the aspects-over-a-period, constellation and ephemeris windows.
void CreateAnalysisWindows(QWidget* mainWindow);
// Shows each one modally (created first when missing).
void ShowPeriodAspectsWindow();
void ShowConstellationWindow();
void ShowEphemerisWindow();
