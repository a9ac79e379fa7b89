// Check and radio groups.
#include "analyses/Groups.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QRadioButton>

#include "ui/Handler.h"
#include "ui/Keyboard.h"

namespace analyses {

// A column count below 1 becomes 1, which keeps the division in AddItem defined. Only radio groups
// get an exclusive button group; check groups leave each box independent.
ItemGroup::ItemGroup(QWidget* parent, const char* name, int columns, bool radio)
    : QGroupBox(parent), columns_(columns < 1 ? 1 : columns), radio_(radio) {
    setObjectName(QString::fromLatin1(name));
    grid_ = new QGridLayout(this);
    grid_->setContentsMargins(6, 4, 6, 4);
    grid_->setVerticalSpacing(2);
    if (radio_) {
        group_ = new QButtonGroup(this);
        group_->setExclusive(true);
    }
}

void ItemGroup::Clear() {
    // Deleting a button also takes it out of the layout and the button group.
    for (Item& it : items_) delete it.button;
    items_.clear();
}

void ItemGroup::AddItem(const QString& text, int value, int bodySlot) {
    QAbstractButton* b = radio_ ? static_cast<QAbstractButton*>(new QRadioButton(text, this))
                                : static_cast<QAbstractButton*>(new QCheckBox(text, this));
    const int i = static_cast<int>(items_.size());
    items_.push_back({b, value, bodySlot});
    if (group_) group_->addButton(b, i);
    // Items fill the grid row by row. With 3 columns, item 4 goes to row 1, column 1.
    grid_->addWidget(b, i / columns_, i % columns_);
    // Made after the window's other controls, read where the group stands.
    if (i == 0)
        PlaceInTabOrderAt(this, b);
    else
        SetTabOrder({items_[static_cast<size_t>(i) - 1].button, b});
    // Each click reports its item's index, and only when a handler is set.
    On(this, b, &QAbstractButton::clicked, [this, i] {
        if (OnItemClick) OnItemClick(i);
    });
}

bool ItemGroup::Checked(int i) const { return i >= 0 && i < Count() && Button(i)->isChecked(); }

void ItemGroup::SetChecked(int i, bool on) {
    if (i < 0 || i >= Count()) return;
    // With the button's signals blocked, a check made in code fires no toggle.
    const QSignalBlocker b(Button(i));
    Button(i)->setChecked(on);
}

// The first checked item, or -1 when the group is empty or nothing is checked.
int ItemGroup::ItemIndex() const {
    for (int i = 0; i < Count(); ++i)
        if (Button(i)->isChecked()) return i;
    return -1;
}

void ItemGroup::SetItemIndex(int i) { SetChecked(i, true); }

}  // namespace analyses
