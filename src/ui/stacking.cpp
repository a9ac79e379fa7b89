#include "ui/Stacking.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include "ui/Window.h"

namespace {

// Set on a window while it holds the stay-on-top hint given for its show.
constexpr const char* kGivenOnTop = "orbelunGivenOnTop";

bool IsToolTipOrPopup(const QWidget* w) {
    const Qt::WindowType type = w->windowType();
    return type == Qt::Popup || type == Qt::ToolTip || type == Qt::SplashScreen;
}

// The window system's flags, where the hint is given (the widget's own flags
// are left alone: changing them would take the window down and build it again).
void SetOnTop(QWidget* w, bool on) {
    QWindow* handle = w->windowHandle();
    if (!handle) return;
    handle->setFlag(Qt::WindowStaysOnTopHint, on);
}

// The active modal window that blocks `w` (any window but the modal one and
// the windows it opened), or null.
QWidget* BlockingModal(const QWidget* w) {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible()) return nullptr;
    for (const QWidget* p = w; p; p = p->parentWidget())
        if (p == modal) return nullptr;
    return modal;
}

class WindowOrderWatch : public QObject {
public:
    static constexpr const char* kName = "windowOrderWatch";
    explicit WindowOrderWatch(QObject* parent) : QObject(parent) { setObjectName(kName); }

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        const QEvent::Type type = e->type();
        if (type != QEvent::Show && type != QEvent::Hide && type != QEvent::WindowActivate) return false;
        if (!o->isWidgetType()) return false;
        auto* w = static_cast<QWidget*>(o);
        if (!w->isWindow() || IsToolTipOrPopup(w)) return false;
        switch (type) {
            case QEvent::Show:
                // Before the window is mapped: the window manager takes it with its width and layer.
                if (!w->property(windowskeleton::kSkeletonWindow).toBool()) WidenToTitle(w);
                if (ModalMustStayOnTop(w)) {
                    SetOnTop(w, true);
                    w->setProperty(kGivenOnTop, true);
                    RaiseLater(w);
                }
                break;
            case QEvent::Hide:
                if (w->property(kGivenOnTop).toBool()) {
                    w->setProperty(kGivenOnTop, QVariant());
                    if (!(w->windowFlags() & Qt::WindowStaysOnTopHint)) SetOnTop(w, false);
                }
                break;
            default:
                // A window the modal one blocks, brought forward by a click of the
                // window manager's: the modal window goes in front of it again.
                if (QWidget* modal = BlockingModal(w)) RaiseLater(modal);
                break;
        }
        return false;
    }

private:
    static void RaiseLater(QWidget* w) {
        QTimer::singleShot(0, w, [w] {
            if (!w->isVisible()) return;
            w->raise();
            w->activateWindow();
        });
    }
};

}  // namespace

bool StaysOnTop(const QWidget* w) {
    if (!w) return false;
    if (w->windowFlags() & Qt::WindowStaysOnTopHint) return true;
    const QWindow* handle = w->windowHandle();
    return handle && (handle->flags() & Qt::WindowStaysOnTopHint);
}

bool ModalMustStayOnTop(const QWidget* w) {
    if (!w || !w->isWindow() || !w->isModal() || IsToolTipOrPopup(w) || StaysOnTop(w)) return false;
    for (const QWidget* top : QApplication::topLevelWidgets())
        if (top != w && top->isVisible() && !IsToolTipOrPopup(top) && StaysOnTop(top)) return true;
    return false;
}

void KeepWindowsInOrder() {
    // Found by its name: it has no type information of its own.
    if (!qApp || qApp->findChild<QObject*>(WindowOrderWatch::kName, Qt::FindDirectChildrenOnly)) return;
    qApp->installEventFilter(new WindowOrderWatch(qApp));
}
