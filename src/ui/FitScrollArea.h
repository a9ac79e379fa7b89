// FitScrollArea: the body of a window that can be larger than a small screen.
// It asks for the whole size of its contents, so the window shows all of them
// where the screen has room, and can shrink to a few lines of them where it
// has not, the rest scrolled into view. It draws no frame and no background.
#pragma once

#include <QScrollArea>

class FitScrollArea : public QScrollArea {
public:
    explicit FitScrollArea(QWidget* parent = nullptr);

    // The contents whole (no scroll bar needed).
    QSize sizeHint() const override;
    // A few lines of the contents and the scroll bars.
    QSize minimumSizeHint() const override;

protected:
    bool viewportEvent(QEvent* e) override;
};

// Sizes a window to the whole of its contents, those of its FitScrollAreas
// too, as a window Qt sizes itself would be but for Qt's cap of two thirds of
// the screen; FitWindowToScreen then keeps it inside the available area.
// For a window's PlaceWindow.
void SizeWindowToContents(QWidget* window);
