// Pieces the windows build their controls from: a control with its object
// name, a bold label, a push button that Enter never presses, a list of one
// column, and the modal opening of a dialog that a test seam can play instead
// of the user.
#pragma once

#include <QDialog>
#include <QWidget>
#include <functional>

class QLabel;
class QPushButton;
class QTableView;

// A new control of type W in the parent, with its object name.
template <class W>
W* Named(QWidget* parent, const char* name) {
    auto* w = new W(parent);
    w->setObjectName(name);
    return w;
}

// A label with its object name in the bold variant of its font.
QLabel* BoldLabel(QWidget* parent, const char* name);

// A push button with its object name that is never the dialog's default button.
QPushButton* NamedButton(QWidget* parent, const char* name);

// A read-only list of one column: whole rows, one at a time, no headers, no
// horizontal scroll bar, no grid lines, no word wrap; each row `rowPadding`
// pixels higher than the font.
QTableView* OneColumnList(QWidget* parent, const char* name, int rowPadding);

// The modal opening of a dialog: exec() without a seam; with one, the dialog
// is shown modally without waiting and handed to the seam, which plays the user, and
// is rejected if the seam left it open. Returns the dialog's result, which
// starts as Rejected, as exec() starts it.
template <class D>
int ShowModalThroughSeam(D& dialog, const std::function<void(D&)>& seam) {
    QDialog& d = dialog;
    if (!seam) return d.exec();
    d.setResult(QDialog::Rejected);
    // Modal while it is shown, as exec() makes it.
    const bool wasModal = d.testAttribute(Qt::WA_ShowModal);
    d.setAttribute(Qt::WA_ShowModal, true);
    d.show();
    seam(dialog);
    if (d.isVisible()) d.done(QDialog::Rejected);
    d.setAttribute(Qt::WA_ShowModal, wasModal);
    return d.result();
}
