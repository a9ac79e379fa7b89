// The keyboard rules of every window: Tab and Shift+Tab move the focus from
// control to control; a list or a table never takes them to move its current
// row (which would move the record it shows), a cell being edited passes them
// on to the next control, and a multi-line field passes them on too
// (ui/MultiLineEdit.h).
#pragma once

#include <QStyledItemDelegate>
#include <initializer_list>

class QWidget;

// Puts the rules on every list and table of the window as it stands (the
// window skeleton runs it at each show).
void ApplyKeyboardRules(QWidget* window);

// Tab goes through the controls in the order given (each right after the one
// before it), where the order they were made in is not the order they are read in.
void SetTabOrder(std::initializer_list<QWidget*> controls);
// The controls, in the order given, go last in Tab's round through the window
// (a frame made first that stands below the window's own controls).
void MoveToTabEnd(QWidget* window, std::initializer_list<QWidget*> controls);
// The control made later goes where `at` (a group that takes no focus itself)
// stands in Tab's round.
void PlaceInTabOrderAt(QWidget* at, QWidget* w);

// The item delegate of a table whose cells are edited: Tab or Shift+Tab in a
// cell's editor keeps the typed value and moves the focus on from the table,
// not to the next cell.
class FocusPassingDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    bool eventFilter(QObject* editor, QEvent* e) override;
};
