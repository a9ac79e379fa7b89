// The program's animations and delayed calls, with one switch that makes them
// immediate (tests): fades end at once and delayed calls run at once.
#pragma once

#include <functional>

class QAbstractAnimation;
class QObject;
class QWidget;

// When true, every animation and delayed call of the program ends at once.
extern bool AnimationsImmediate;

// Runs `fn` once after `ms` milliseconds on the event loop, unless `context` is
// gone by then; with AnimationsImmediate it runs at once, before returning.
void RunLater(QObject* context, int ms, std::function<void()> fn);

// Animates the opacity of the widget (through a QGraphicsOpacityEffect, attached
// when the widget has none) from `from` to `to` in `durationMs`, after a pause of
// `delayMs`; with `hideAtEnd` the widget is hidden when it gets there, and
// `finished` runs last. A fade already running on the widget is stopped first.
// Returns the running animation (owned by the widget), or null when
// AnimationsImmediate made it end at once.
QAbstractAnimation* FadeWidget(QWidget* w, double from, double to, int delayMs, int durationMs,
                               bool hideAtEnd, std::function<void()> finished = {});
// Stops a fade of the widget, leaving its opacity where it is.
void StopFade(QWidget* w);
// The opacity of the widget's opacity effect; 1 when it has none.
double WidgetOpacity(const QWidget* w);
