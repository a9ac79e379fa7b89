#include "ui/Keyboard.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

void ApplyKeyboardRules(QWidget* window) {
    if (!window) return;
    for (QAbstractItemView* v : window->findChildren<QAbstractItemView*>()) v->setTabKeyNavigation(false);
}

void SetTabOrder(std::initializer_list<QWidget*> controls) {
    QWidget* before = nullptr;
    for (QWidget* w : controls) {
        if (before && w) QWidget::setTabOrder(before, w);
        before = w;
    }
}

namespace {

// The control that Tab reaches just before `w` (the toolkit orders only
// controls that take the focus), or null when none comes before it in the window.
QWidget* FocusableBefore(QWidget* w) {
    QWidget* window = w->window();
    for (QWidget* p = w->previousInFocusChain(); p && p != w; p = p->previousInFocusChain()) {
        if (p == window) return nullptr;
        if (p->focusPolicy() != Qt::NoFocus && !w->isAncestorOf(p)) return p;
    }
    return nullptr;
}

}  // namespace

void MoveToTabEnd(QWidget* window, std::initializer_list<QWidget*> controls) {
    for (QWidget* w : controls) {
        // The round is closed by the window itself: what comes before it is the last.
        QWidget* last = window ? FocusableBefore(window) : nullptr;
        if (w && last && last != w) QWidget::setTabOrder(last, w);
    }
}

void PlaceInTabOrderAt(QWidget* at, QWidget* w) {
    if (!at || !w) return;
    // With nothing before `at`, the end of the round, where a new control already stands, leads to it.
    if (QWidget* before = FocusableBefore(at); before && before != w) QWidget::setTabOrder(before, w);
}

bool FocusPassingDelegate::eventFilter(QObject* editor, QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        const bool tab = k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab;
        auto* w = qobject_cast<QWidget*>(editor);
        if (tab && w && !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            QAbstractItemView* view = nullptr;
            for (QWidget* p = w->parentWidget(); p && !view; p = p->parentWidget())
                view = qobject_cast<QAbstractItemView*>(p);
            emit commitData(w);
            emit closeEditor(w, QAbstractItemDelegate::NoHint);
            // The table, which has the focus back, moves it on as Tab does there.
            if (view) {
                view->setTabKeyNavigation(false);
                QKeyEvent again(QEvent::KeyPress, k->key(), k->modifiers(), k->text());
                QCoreApplication::sendEvent(view, &again);
            }
            return true;
        }
    }
    return QStyledItemDelegate::eventFilter(editor, e);
}
