// The placement of windows on their screen.
#include "ui/Window.h"

#include <QApplication>
#include <QLayout>
#include <QScreen>
#include <QTimer>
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
    const bool sizedByProgram = w->testAttribute(Qt::WA_Resized);
    // A window that Qt sizes to its contents takes the size of the contents
    // just shown (Qt sized it before the show filled them in: to the last
    // chart's long name, say).
    if (QLayout* layout = w->layout()) layout->activate();
    if (!sizedByProgram) {
        w->adjustSize();
        w->setAttribute(Qt::WA_Resized, false);
    }
    WidenToTitle(w);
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

QRect FrameInsideArea(QPoint frameAt, QSize inner, QMargins m, QRect area, QSize minimum) {
    const int extraW = m.left() + m.right(), extraH = m.top() + m.bottom();
    const QSize size = inner.boundedTo(QSize(area.width() - extraW, area.height() - extraH)).expandedTo(minimum);
    QPoint frame = frameAt;
    frame.setX(std::max(area.left(), std::min(frame.x(), area.left() + area.width() - size.width() - extraW)));
    frame.setY(std::max(area.top(), std::min(frame.y(), area.top() + area.height() - size.height() - extraH)));
    return QRect(frame + QPoint(m.left(), m.top()), size);
}

namespace {

// The title bar's icon, its minimise, maximise and close buttons and its
// margins take about this many lines of the title's font.
constexpr int kTitleBarButtonLines = 6;

bool HasTitleBar(const QWidget* w) {
    const Qt::WindowType type = w->windowType();
    if (type == Qt::Popup || type == Qt::ToolTip || type == Qt::SplashScreen || type == Qt::Desktop ||
        type == Qt::SubWindow)
        return false;
    const Qt::WindowFlags f = w->windowFlags();
    return !(f & (Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint));
}

}  // namespace

int TitleWidth(const QWidget* w) {
    if (!w) return 0;
    QString title = w->windowTitle();
    title.remove(QStringLiteral("[*]"));
    if (title.isEmpty()) return 0;
    QFont font = QApplication::font();
    font.setBold(true);
    const QFontMetrics fm(font);
    return fm.horizontalAdvance(title) + kTitleBarButtonLines * fm.height();
}

void WidenToTitle(QWidget* w) {
    if (!w || !w->isWindow() || !HasTitleBar(w)) return;
    if (w->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized)) return;
    int needed = TitleWidth(w);
    // Never wider than the screen: the frame's borders stay on it too.
    if (const QScreen* screen = w->screen()) {
        const int borders = w->frameGeometry().width() - w->width();
        needed = std::min(needed, screen->availableGeometry().width() - std::max(0, borders));
    }
    const int extra = needed - w->width();
    if (extra <= 0) return;
    // A window of fixed width keeps its fixed width, the wider one.
    const bool fixed = w->minimumWidth() == w->maximumWidth();
    if (w->maximumWidth() < needed) w->setMaximumWidth(needed);
    if (fixed) w->setMinimumWidth(needed);
    const bool placed = w->testAttribute(Qt::WA_Moved), sized = w->testAttribute(Qt::WA_Resized);
    w->resize(needed, w->height());
    w->setAttribute(Qt::WA_Resized, sized);
    // A window the system centred stays centred.
    if (!placed) {
        w->move(w->pos() - QPoint(extra / 2, 0));
        w->setAttribute(Qt::WA_Moved, false);
    }
}

FramedPlace PlaceFramedWindow(QWidget* w, QPoint wanted) {
    if (!w || !w->isWindow() || !w->windowHandle()) return FramedPlace::Framed;
    if (w->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized))
        return FramedPlace::Framed;
    // The window system's own word: the widget's frame is brought up to date
    // only by the next move or resize the window manager reports.
    const QMargins m = w->windowHandle()->frameMargins();
    if (m.isNull()) return FramedPlace::NoFrame;
    QScreen* screen = w->screen();
    if (!screen) return FramedPlace::Framed;
    const QRect area = screen->availableGeometry(), inner = w->geometry();
    // Given before the frame was known, the place counted for the inner area,
    // and the title bar stands above it.
    const bool placed = w->testAttribute(Qt::WA_Moved), sized = w->testAttribute(Qt::WA_Resized);
    const bool misplaced = placed && inner.topLeft() == wanted;
    const QPoint frame = misplaced ? wanted : inner.topLeft() - QPoint(m.left(), m.top());
    const QRect target = FrameInsideArea(frame, inner.size(), m, area, w->minimumSize());
    if (target != inner) {
        w->setGeometry(target);
        // Who placed and sized the window stays as it was.
        w->setAttribute(Qt::WA_Moved, placed);
        w->setAttribute(Qt::WA_Resized, sized);
    }
    return misplaced ? FramedPlace::Replaced : FramedPlace::Framed;
}

namespace {

// Looks for the frame of one showing of its window (the window's child).
class FrameWatch : public QTimer {
public:
    static constexpr const char* kName = "frameWatch";
    explicit FrameWatch(QWidget* w) : QTimer(w), window_(w) {
        setObjectName(kName);
        setInterval(kCheckMs);
        // Watched until the frame has stood where it belongs for a few checks:
        // a window manager still mapping the window may put it back once.
        connect(this, &QTimer::timeout, this, [this] {
            if (--checks_ <= 0) return stop();
            if (!window_->isVisible()) return;
            switch (PlaceFramedWindow(window_, wanted_)) {
                case FramedPlace::NoFrame: break;
                case FramedPlace::Replaced: settled_ = 0; break;
                case FramedPlace::Framed:
                    if (++settled_ >= kSettledChecks) stop();
                    break;
            }
        });
    }
    void Watch() {
        wanted_ = window_->pos();
        checks_ = kWaitMs / kCheckMs;
        settled_ = 0;
        start();
    }

private:
    // A busy machine may keep a window manager from framing a window for seconds.
    static constexpr int kWaitMs = 15000, kCheckMs = 40, kSettledChecks = 5;
    QWidget* window_;
    QPoint wanted_;
    int checks_ = 0, settled_ = 0;
};

}  // namespace

void PlaceFrameOnceKnown(QWidget* w) {
    if (!w || !w->isWindow()) return;
    // Found by its name: it has no type information of its own.
    auto* watch = static_cast<FrameWatch*>(w->findChild<QTimer*>(FrameWatch::kName, Qt::FindDirectChildrenOnly));
    if (!watch) watch = new FrameWatch(w);
    watch->Watch();
}
