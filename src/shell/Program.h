// Program: the run of the program around its main window: the platform's message
// box, the end of the event loop when the main window has closed (with the exit
// code of its close), and the termination signals turned into a normal close.
#pragma once

#include <string>

class QWidget;

// The platform's message box with the text, owned by no window (a closing or
// half-built main window never takes a message down with it). Returns when the
// user has closed it. The program's StartupMessageBox.
void ShowPlatformMessage(const std::string& text);

// On: closing the main window, not the last window closed, ends the event loop,
// and only after its close handling (and every message of it) has finished,
// with ProgramExitCode(). Off (the default, and in tests): nothing ends.
void EndProgramWithMainWindow(bool on);
// Called by the main window when its close handling has finished.
void MainWindowClosed();
// 0, or 1 when a write of the close failed.
int ProgramExitCode();

// SIGTERM, SIGHUP and SIGINT close the main window the normal way (its close
// handling writes every pending change). The signal handler only writes to a
// pipe; the event loop reads it. False when the pipe cannot be made.
bool CloseOnTerminationSignals(QWidget* mainWindow);

// Only while the environment variable ORBELUN_EXIT_WHEN_SHOWN is set (to anything
// but empty or "0"): once the main window is first on the screen and painted, the
// program writes the line "shown" to its standard output and closes the main window
// the normal way. The start-up benchmark times starts so; nothing else sets it.
// True when the switch is on (the watch is then installed).
bool ExitWhenShown(QWidget* mainWindow);
