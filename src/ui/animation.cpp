// Animations and delayed calls.
#include "ui/Animation.h"

#include <QGraphicsOpacityEffect>
#include <QPauseAnimation>
#include <QPointer>
#include <QPropertyAnimation>
#include <QSequentialAnimationGroup>
#include <QTimer>
#include <QWidget>
#include <algorithm>

// When true, RunLater calls its function at once and FadeWidget sets the end opacity and runs its
// end step synchronously, with no timer or animation started.
bool AnimationsImmediate = false;

namespace {
// Object name that marks the running fade group among the widget's direct children so StopFade can
// find it; it is cleared before deletion so a group waiting for deleteLater is never found again.
const char* const kFadeName = "OrbelunFade";

// Reuses the widget's opacity effect if it has one; otherwise a new effect parented to the widget
// is installed, which takes the place of any other graphics effect set on it.
QGraphicsOpacityEffect* OpacityEffectOf(QWidget* w) {
    auto* e = qobject_cast<QGraphicsOpacityEffect*>(w->graphicsEffect());
    if (!e) {
        e = new QGraphicsOpacityEffect(w);
        w->setGraphicsEffect(e);
    }
    return e;
}
}  // namespace

// A null or empty function does nothing. With a context object the timed call is dropped if that
// object is destroyed first; without one it always fires.
void RunLater(QObject* context, int ms, std::function<void()> fn) {
    if (!fn) return;
    if (AnimationsImmediate) {
        fn();
        return;
    }
    if (context)
        QTimer::singleShot(ms, context, std::move(fn));
    else
        QTimer::singleShot(ms, std::move(fn));
}

void StopFade(QWidget* w) {
    if (!w) return;
    // Stopping a group does not emit finished, so the replaced fade's hide and finished callback
    // never run.
    if (auto* old = w->findChild<QSequentialAnimationGroup*>(kFadeName, Qt::FindDirectChildrenOnly)) {
        old->stop();
        old->setObjectName(QString());
        old->deleteLater();
    }
}

QAbstractAnimation* FadeWidget(QWidget* w, double from, double to, int delayMs, int durationMs, bool hideAtEnd,
                               std::function<void()> finished) {
    if (!w) return nullptr;
    StopFade(w);
    QGraphicsOpacityEffect* effect = OpacityEffectOf(w);
    // The widget is held through QPointer so the end step skips hiding when the widget was deleted
    // before the fade ended; the callback still runs.
    auto end = [w = QPointer<QWidget>(w), hideAtEnd, finished = std::move(finished)] {
        if (w && hideAtEnd) w->hide();
        if (finished) finished();
    };
    if (AnimationsImmediate) {
        effect->setOpacity(to);
        end();
        return nullptr;
    }
    effect->setOpacity(from);
    // The group is a child of the widget, and the finished connection below uses the widget as
    // context, so destroying the widget also drops the group and its end step.
    auto* group = new QSequentialAnimationGroup(w);
    group->setObjectName(kFadeName);
    if (delayMs > 0) group->addPause(delayMs);
    auto* fade = new QPropertyAnimation(effect, "opacity");
    fade->setStartValue(from);
    fade->setEndValue(to);
    fade->setDuration(std::max(0, durationMs));
    group->addAnimation(fade);
    // The marker name is cleared before deleteLater so a fade started from inside the callback
    // does not find and stop this finished group.
    QObject::connect(group, &QAbstractAnimation::finished, w, [group, end] {
        group->setObjectName(QString());
        group->deleteLater();
        end();
    });
    group->start();
    return group;
}

// A widget with no opacity effect, or a null widget, counts as fully opaque (1.0).
double WidgetOpacity(const QWidget* w) {
    auto* e = w ? qobject_cast<QGraphicsOpacityEffect*>(w->graphicsEffect()) : nullptr;
    return e ? e->opacity() : 1.0;
}
