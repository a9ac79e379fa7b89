#include "ui/FitScrollArea.h"

#include <QEvent>
#include <QLayout>
#include <QScrollBar>

FitScrollArea::FitScrollArea(QWidget* parent) : QScrollArea(parent) {
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    // The window's own background shows through.
    viewport()->setAutoFillBackground(false);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

QSize FitScrollArea::sizeHint() const {
    const int f = 2 * frameWidth();
    QWidget* w = widget();
    if (!w) return QScrollArea::sizeHint();
    // A control of fixed size (a table sized to its cells) asks for that size.
    QSize s = w->sizeHint().isValid() ? w->sizeHint() : w->size();
    s = s.expandedTo(w->minimumSizeHint()).expandedTo(w->minimumSize()).boundedTo(w->maximumSize());
    return s + QSize(f, f);
}

QSize FitScrollArea::minimumSizeHint() const {
    const int h = fontMetrics().height();
    const int bars = verticalScrollBar()->sizeHint().width();
    return QSize(12 * h + bars, 5 * h + bars).boundedTo(sizeHint());
}

bool FitScrollArea::viewportEvent(QEvent* e) {
    // The contents asked for another size: so does the area.
    if (e->type() == QEvent::LayoutRequest) updateGeometry();
    return QScrollArea::viewportEvent(e);
}

void SizeWindowToContents(QWidget* window) {
    if (!window) return;
    for (FitScrollArea* area : window->findChildren<FitScrollArea*>()) {
        if (QWidget* w = area->widget(); w && w->layout()) w->layout()->activate();
        area->updateGeometry();
    }
    QLayout* layout = window->layout();
    if (!layout) return;
    layout->activate();
    window->resize(layout->totalSizeHint().expandedTo(window->minimumSize()));
}
