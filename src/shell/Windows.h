// The windows of other parts of the program as the main window reaches them:
// found by object name while they exist, and opened through the opener that
// each window registers under its object name when it is built.
#pragma once

#include <functional>
#include <QObject>
#include <string>

class QWidget;

// The window (a top-level widget) of that object name, or null.
QWidget* FindWindow(const char* objectName);
// A control of a window by object name (searched below the window), or null.
QObject* WindowControl(const QWidget* window, const char* objectName);
template <class T>
T* WindowControlAs(const QWidget* window, const char* objectName) {
    return qobject_cast<T*>(WindowControl(window, objectName));
}

// Registers how a window is shown (modally) by the main window's commands;
// an empty function removes it.
void RegisterWindowOpener(const std::string& objectName, std::function<void()> show);
bool HasWindowOpener(const std::string& objectName);
// Shows the registered window; false (nothing shown) when none is registered.
bool OpenRegisteredWindow(const std::string& objectName);
