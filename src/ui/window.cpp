// The placement of windows on their screen.
#include "ui/Window.h"

#include <QGuiApplication>
#include <QLayout>
#include <QScreen>

#include <algorithm>

void FitWindowToScreen(QWidget* w) {
    if (!w || !w->isWindow()) return;
    const bool placedByProgram = w->testAttribute(Qt::WA_Moved);
    const bool sizedByProgram = w->testAttribute(Qt::WA_Resized);
    // A window that Qt sizes to its contents takes the size of the contents
    // just shown (Qt sized it before the show filled them in: to the last
    // chart's long name, say).
    if (QLayout* layout = w->layout()) layout->activate();
    if (!sizedByProgram) {
        w->adjustSize();
        w->setAttribute(Qt::WA_Resized, false);
    }
    // A dialog the program has not placed stands over the middle of its
    // parent window, at the size it has now (it may have grown since Qt put it there).
    QWidget* parent = w->parentWidget() ? w->parentWidget()->window() : nullptr;
    QScreen* screen = nullptr;
    if (!placedByProgram && parent && parent->isVisible()) screen = parent->screen();
    if (!screen) screen = QGuiApplication::screenAt(w->frameGeometry().center());
    if (!screen) screen = w->screen();
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    const QRect frame = w->frameGeometry(), inner = w->geometry();
    const int extraW = frame.width() - inner.width(), extraH = frame.height() - inner.height();
    // As large as the area allows, never below the window's minimum.
    const QSize fitted = inner.size().boundedTo(QSize(area.width() - extraW, area.height() - extraH))
                             .expandedTo(w->minimumSize());
    if (fitted != inner.size()) {
        w->resize(fitted);
        // A window Qt sizes to its contents goes on doing so at its next show:
        // a shrink made here must not keep it at this size for ever.
        if (!sizedByProgram) w->setAttribute(Qt::WA_Resized, false);
    }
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
