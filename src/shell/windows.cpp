// Windows by object name and their registered openers.
#include "shell/Windows.h"

#include <QApplication>
#include <QWidget>
#include <map>

namespace {

// Created on first call and shared by every function below, holding one opener per object name.
std::map<std::string, std::function<void()>>& Openers() {
    static std::map<std::string, std::function<void()>> openers;
    return openers;
}

}  // namespace

// Checks only top-level widgets and returns the first whose name matches; gives nullptr when no
// QApplication exists or when nothing matches.
QWidget* FindWindow(const char* objectName) {
    if (!qApp) return nullptr;
    const QString name = QString::fromLatin1(objectName);
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == name) return w;
    return nullptr;
}

QObject* WindowControl(const QWidget* window, const char* objectName) {
    if (!window) return nullptr;
    // findChild searches all descendants recursively, so a control nested inside other widgets is
    // still found.
    return window->findChild<QObject*>(QString::fromLatin1(objectName));
}

void RegisterWindowOpener(const std::string& objectName, std::function<void()> show) {
    // An empty function erases the name's opener; otherwise any earlier opener for that name is
    // replaced.
    if (show)
        Openers()[objectName] = std::move(show);
    else
        Openers().erase(objectName);
}

bool HasWindowOpener(const std::string& objectName) { return Openers().count(objectName) > 0; }

bool OpenRegisteredWindow(const std::string& objectName) {
    auto it = Openers().find(objectName);
    // False means no opener was called.
    if (it == Openers().end()) return false;
    const std::function<void()> show = it->second;  // the window may register again while shown
    show();
    return true;
}
