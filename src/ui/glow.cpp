// Glows of controls.
#include "ui/Glow.h"

#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QWidget>

// Both colours are opaque. GlowIsRed compares against GlowErrorColor exactly, so any other colour
// counts as not red.
const QColor GlowErrorColor = QColor::fromRgba(0xFFFF0000u);
const QColor GlowNormalColor = QColor::fromRgba(0xFF000000u);

namespace {

// Switches the glow off when its widget loses the focus.
class LeaveWatcher : public QObject {
public:
    using QObject::QObject;
    // Only a red glow is switched off on focus loss. Returning false lets the widget still receive
    // the event.
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() == QEvent::FocusOut)
            if (auto* w = qobject_cast<QWidget*>(watched); w && GlowIsRed(w)) SetGlow(w, false);
        return false;
    }
};

}  // namespace

QGraphicsDropShadowEffect* GlowOf(const QWidget* w) {
    return w ? qobject_cast<QGraphicsDropShadowEffect*>(w->graphicsEffect()) : nullptr;
}

// An existing drop-shadow effect is reused. Otherwise a new one is made with a blur of 14 and a
// zero offset, so it spreads evenly on all sides, and it starts black and off. setGraphicsEffect
// replaces any other effect on w.
QGraphicsDropShadowEffect* AttachGlow(QWidget* w, const QString& objectName) {
    if (!w) return nullptr;
    if (QGraphicsDropShadowEffect* g = GlowOf(w)) return g;
    auto* g = new QGraphicsDropShadowEffect(w);
    if (!objectName.isEmpty()) g->setObjectName(objectName);
    g->setBlurRadius(14);
    g->setOffset(0, 0);
    g->setColor(GlowNormalColor);
    g->setEnabled(false);
    w->setGraphicsEffect(g);
    return g;
}

// Turning the glow on attaches one if needed and makes it red. Turning it off only changes an
// existing glow, back to the normal colour.
void SetGlow(QWidget* w, bool on) {
    QGraphicsDropShadowEffect* g = on ? AttachGlow(w) : GlowOf(w);
    if (!g) return;
    g->setColor(on ? GlowErrorColor : GlowNormalColor);
    g->setEnabled(on);
}

void SetGlowEnabled(QWidget* w, bool on) {
    QGraphicsDropShadowEffect* g = on ? AttachGlow(w) : GlowOf(w);
    if (g) g->setEnabled(on);
}

// Attaches a glow if there is none, but leaves it disabled.
void SetGlowColor(QWidget* w, const QColor& color) {
    if (QGraphicsDropShadowEffect* g = AttachGlow(w)) g->setColor(color);
}

bool GlowIsOn(const QWidget* w) {
    const QGraphicsDropShadowEffect* g = GlowOf(w);
    return g && g->isEnabled();
}

bool GlowIsRed(const QWidget* w) {
    const QGraphicsDropShadowEffect* g = GlowOf(w);
    return g && g->isEnabled() && g->color() == GlowErrorColor;
}

// The named child marks a watcher already installed, so repeated calls add nothing. The watcher is
// w's child and is deleted with it.
void ClearGlowOnLeave(QWidget* w) {
    static const QString kName = QStringLiteral("ClearGlowOnLeave");
    if (!w || w->findChild<QObject*>(kName, Qt::FindDirectChildrenOnly)) return;
    auto* watcher = new LeaveWatcher(w);
    watcher->setObjectName(kName);
    w->installEventFilter(watcher);
}
