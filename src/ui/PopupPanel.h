// A panel that floats over its window (a child, not a window of its own) and
// is closed by its close button: the keyboard closes it as it closes a popup.
#pragma once

class QAbstractButton;
class QWidget;

// Escape anywhere in the panel presses its close button; and whenever the panel
// goes away holding the focus, the focus goes back to the control that had it
// when the panel came (the button that opened it), not on to the next control.
void ClosesLikeAPopup(QWidget* panel, QAbstractButton* close);
