// Tells when a window is first on the screen: a filter on the application that
// waits for the first exposure of the window's native window; the paint that the
// exposure runs has happened when the posted call comes. Header-only, so that the
// start-up benchmark's minimal window uses it without the program's libraries.
#pragma once

#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cstdio>

// Writes "shown" on standard output once `window` is first exposed and painted,
// then closes it. Install it on the application (`qApp->installEventFilter`).
class FirstExposureWatch : public QObject {
public:
    explicit FirstExposureWatch(QWidget* window, QObject* parent = nullptr) : QObject(parent), window_(window) {}

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (!done_ && e->type() == QEvent::Expose && window_->windowHandle() == watched &&
            window_->windowHandle()->isExposed()) {
            done_ = true;
            QTimer::singleShot(0, window_, [w = window_] {
                std::fputs("shown\n", stdout);
                std::fflush(stdout);
                w->close();
            });
        }
        return false;
    }

private:
    QWidget* window_;
    bool done_ = false;
};
