// The glow of a control: a QGraphicsDropShadowEffect around it, switched off
// by default, black normally and opaque red (ARGB FFFF0000) on an error such
// as a refused post. A widget carries one graphics effect: a glow replaces any
// other effect the widget had.
#pragma once

#include <QColor>
#include <QString>

class QGraphicsDropShadowEffect;
class QWidget;

// Opaque red of the error glow and opaque black of the normal one.
extern const QColor GlowErrorColor;
extern const QColor GlowNormalColor;

// The glow of the widget, made (switched off, normal colour) when it has none;
// `objectName` names a new glow (e.g. "ShadowJmeno", for findChild in tests).
QGraphicsDropShadowEffect* AttachGlow(QWidget* w, const QString& objectName = {});
// The widget's glow, or null when it has none.
QGraphicsDropShadowEffect* GlowOf(const QWidget* w);

// The error glow: on turns the glow red and on; off turns it back to the normal
// colour and off. Works on any widget (the glow is attached when missing).
void SetGlow(QWidget* w, bool on);
// Switches the glow on or off and keeps its colour (a "next step" highlight).
void SetGlowEnabled(QWidget* w, bool on);
// Sets the glow's colour and keeps its switch.
void SetGlowColor(QWidget* w, const QColor& color);
// The glow is on / the glow is on and red.
bool GlowIsOn(const QWidget* w);
bool GlowIsRed(const QWidget* w);

// The error glow goes off when the widget loses the focus.
void ClearGlowOnLeave(QWidget* w);
