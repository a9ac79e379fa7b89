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

// Set on a modal window while it stands free of the window it was opened from:
// that window (a QPointer<QWindow>), its transient parent again once it hides.
constexpr const char* kFormerParent = "orbelunFormerTransientParent";

bool OtherStayOnTopShown(const QWidget* w) {
    for (const QWidget* top : QApplication::topLevelWidgets())
        if (top != w && top->isVisible() && !IsToolTipOrPopup(top) && StaysOnTop(top)) return true;
    return false;
}

// Whether `w` is opened from a modal window, which already stands above the others.
bool OpenedFromModal(const QWidget* w) {
    for (const QWidget* p = w->parentWidget(); p; p = p->window()->parentWidget())
        if (p->window()->isModal()) return true;
    return false;
}

// Frees the modal window from its transient parent until it hides. Taken for
// the group's transient (the toolkit names the whole program as its owner), it
// stays above every window of the program, the tool windows included.
void StandFree(QWidget* w) {
    QWindow* handle = w->windowHandle();
    if (!handle) return;
    w->setProperty(kFormerParent, QVariant::fromValue(QPointer<QWindow>(handle->transientParent())));
    handle->setTransientParent(nullptr);
}

void TakeBackFormerParent(QWidget* w) {
    const QVariant former = w->property(kFormerParent);
    if (!former.isValid()) return;
    w->setProperty(kFormerParent, QVariant());
    if (QWindow* handle = w->windowHandle()) handle->setTransientParent(former.value<QPointer<QWindow>>());
}

class WindowOrderWatch : public QObject {
public:
    static constexpr const char* kName = "windowOrderWatch";
    explicit WindowOrderWatch(QObject* parent) : QObject(parent) { setObjectName(kName); }

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        const QEvent::Type type = e->type();
        if (type != QEvent::Show && type != QEvent::Hide) return false;
        if (!o->isWidgetType()) return false;
        auto* w = static_cast<QWidget*>(o);
        if (!w->isWindow() || IsToolTipOrPopup(w)) return false;
        if (type == QEvent::Show) {
            // Before the window is mapped: the window manager takes it with its
            // width, layer and owner.
            if (!w->property(windowskeleton::kSkeletonWindow).toBool()) WidenToTitle(w);
            if (ModalMustStandFree(w)) StandFree(w);
            if (ModalMustStayOnTop(w)) {
                SetOnTop(w, true);
                w->setProperty(kGivenOnTop, true);
                RaiseLater(w);
            }
        } else {
            TakeBackFormerParent(w);
            if (w->property(kGivenOnTop).toBool()) {
                w->setProperty(kGivenOnTop, QVariant());
                if (!(w->windowFlags() & Qt::WindowStaysOnTopHint)) SetOnTop(w, false);
            }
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
    return OtherStayOnTopShown(w);
}

bool ModalMustStandFree(const QWidget* w) {
    // A window-modal one keeps its owner: the toolkit blocks the windows it was opened from by it.
    if (!w || !w->isWindow() || w->windowModality() != Qt::ApplicationModal || IsToolTipOrPopup(w)) return false;
    const QWindow* handle = w->windowHandle();
    if (!handle || !handle->transientParent() || OpenedFromModal(w)) return false;
    return OtherStayOnTopShown(w);
}

void KeepWindowsInOrder() {
    // Found by its name: it has no type information of its own.
    if (!qApp || qApp->findChild<QObject*>(WindowOrderWatch::kName, Qt::FindDirectChildrenOnly)) return;
    qApp->installEventFilter(new WindowOrderWatch(qApp));
}
