#include "ui/PopupPanel.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

#include "ui/Handler.h"

namespace {

class PopupKeys : public QObject {
public:
    PopupKeys(QWidget* panel, QAbstractButton* close) : QObject(panel), panel_(panel), close_(close) {}

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (watched != panel_) return false;
        switch (e->type()) {
        case QEvent::Show: {
            // Shown before its opener hands the focus in: the focus is still the opener's.
            QWidget* f = QApplication::focusWidget();
            opener_ = f && !panel_->isAncestorOf(f) ? f : nullptr;
            break;
        }
        case QEvent::Hide: {
            // Sent before the toolkit moves a focus the panel held on to the next control.
            QWidget* f = QApplication::focusWidget();
            if (f && panel_->isAncestorOf(f) && opener_ && opener_->isVisible() && opener_->isEnabled())
                opener_->setFocus(Qt::OtherFocusReason);
            break;
        }
        case QEvent::KeyPress: {
            // Reaches the panel when the control with the focus leaves Escape to it.
            auto* k = static_cast<QKeyEvent*>(e);
            if (k->key() != Qt::Key_Escape || k->modifiers() != Qt::NoModifier || !close_) return false;
            RunHandler([&] { close_->click(); }, panel_);
            return true;
        }
        default:
            break;
        }
        return false;
    }

private:
    QWidget* panel_;
    QPointer<QAbstractButton> close_;
    QPointer<QWidget> opener_;
};

}  // namespace

void ClosesLikeAPopup(QWidget* panel, QAbstractButton* close) { panel->installEventFilter(new PopupKeys(panel, close)); }
