// Stacking: the order of the program's windows on the screen.
//
// The program's tool windows (biorhythms, calculator, sun, directions, ...)
// stay on top of the others; a modal window or dialog opened while one of them
// is shown must stand above them, or it opens under them and the program looks
// frozen (every other window waits for the modal one). The rule holds for the
// program's own windows and for the toolkit's dialogs (message boxes, the file,
// colour and input dialogs) alike, so it is kept by one watcher over the whole
// application rather than at each opening.
#pragma once

class QWidget;

// True when `window`, a modal window about to be shown, must be given the
// stay-on-top hint to stand above the program's shown stay-on-top windows:
// it is modal, has no such hint of its own, and another shown window has one.
bool ModalMustStayOnTop(const QWidget* window);
// True when `window`, an application-modal window about to be shown while
// another window stays on top, must be freed from the window it was opened
// from until it hides: a window manager keeps a window above its owner only, so
// a click on a tool window would bring the tool window over the modal one. Freed,
// it is owned by the whole program and stays above all of its windows. A window
// opened from a modal one keeps that one, which already stands above the others.
bool ModalMustStandFree(const QWidget* window);
// The stay-on-top hint in effect for the window on the screen (its own, or the
// one given while it is shown above the tool windows).
bool StaysOnTop(const QWidget* window);

// Installs, once per application, the watcher that keeps every modal window
// above the stay-on-top windows while it is shown (the hint given and the owner
// taken away at its show, both given back when it hides) and, at each show, no window narrower than its
// title (WidenToTitle, ui/Window.h). Windows of the skeleton are widened by the
// skeleton itself; the watcher covers the toolkit's dialogs.
void KeepWindowsInOrder();
