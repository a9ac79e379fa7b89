// An icon of pictures made when it is first drawn or measured. A style's
// standard icons decode every picture file of theirs when they are made (a
// few sizes each), which a window built at start but not yet shown has no
// use for; the deferred icon draws exactly as the made one.
#pragma once

#include <QIcon>
#include <QStyle>
#include <functional>

class QWidget;

// `make` runs once, at the icon's first use; the icon it gives must not be null.
QIcon DeferredIcon(std::function<QIcon()> make);
// The standard icon of the widget's style (the application's, should that style go first).
QIcon DeferredStandardIcon(const QWidget* widget, QStyle::StandardPixmap which);
