// The placement of windows on their screen.
#include "ui/Window.h"

#include <QApplication>
#include <QScreen>
#include <QWindow>

#include <algorithm>

namespace {

// The window a dialog stands over: the one it is transient for (the shared
// question dialog is made so for the window that asks), else its parent's.
QWidget* OwnerWindow(QWidget* w) {
    if (const QWindow* handle = w->windowHandle(); handle && handle->transientParent()) {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top != w && top->windowHandle() == handle->transientParent()) return top;
    }
    return w->parentWidget() ? w->parentWidget()->window() : nullptr;
}

}  // namespace

void FitWindowToScreen(QWidget* w) {
    if (!w || !w->isWindow()) return;
    const bool placedByProgram = w->testAttribute(Qt::WA_Moved);
    // A dialog the program has not placed stands over the middle of its
    // owner window, at the size it has now (it may have grown since Qt put it there).
    QWidget* parent = OwnerWindow(w);
    QScreen* screen = nullptr;
    if (!placedByProgram && parent && parent->isVisible()) screen = parent->screen();
    if (!screen) screen = QApplication::screenAt(w->frameGeometry().center());
    if (!screen) screen = w->screen();
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    const QRect frame = w->frameGeometry(), inner = w->geometry();
    const int extraW = frame.width() - inner.width(), extraH = frame.height() - inner.height();
    // As large as the area allows, never below the window's minimum.
    const QSize fitted = inner.size().boundedTo(QSize(area.width() - extraW, area.height() - extraH))
                             .expandedTo(w->minimumSize());
    if (fitted != inner.size()) w->resize(fitted);
    const int fw = fitted.width() + extraW, fh = fitted.height() + extraH;
    QPoint at = frame.topLeft();
    if (!placedByProgram && parent && parent->isVisible()) {
        const QPoint centre = parent->frameGeometry().center();
        at = QPoint(centre.x() - fw / 2, centre.y() - fh / 2);
    }
    at.setX(std::max(area.left(), std::min(at.x(), area.left() + area.width() - fw)));
    at.setY(std::max(area.top(), std::min(at.y(), area.top() + area.height() - fh)));
    if (at != frame.topLeft()) {
        w->move(at);
        // Still the system's (or Qt's) to place on the next show.
        if (!placedByProgram) w->setAttribute(Qt::WA_Moved, false);
    }
}

FramedPlace PlaceFramedWindow(QWidget* w, QPoint wanted) {
    if (!w || !w->isWindow()) return FramedPlace::Framed;
    if (w->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized))
        return FramedPlace::Framed;
    const QRect frame = w->frameGeometry(), inner = w->geometry();
    if (frame == inner) return FramedPlace::NoFrame;
    // Given before the frame was known, the place counted for the inner area,
    // and the frame (the title bar) stands above and left of it.
    if (!w->testAttribute(Qt::WA_Moved) || inner.topLeft() != wanted || frame.topLeft() == wanted)
        return FramedPlace::Framed;
    w->move(wanted);
    FitWindowToScreen(w);
    return FramedPlace::Replaced;
}
