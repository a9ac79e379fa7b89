// Check and radio groups of the analysis windows: items in columns inside a
// titled box, each item keeping the values the window gives it.
#pragma once

#include <QGroupBox>

#include <functional>
#include <vector>

class QAbstractButton;
class QButtonGroup;
class QGridLayout;

namespace analyses {

class ItemGroup : public QGroupBox {
public:
    // Check boxes, or radio buttons of which one is chosen.
    ItemGroup(QWidget* parent, const char* name, int columns, bool radio);

    void Clear();
    // Adds an item with its text and values (an object code and a body slot).
    void AddItem(const QString& text, int value, int bodySlot = 0);
    int Count() const { return static_cast<int>(items_.size()); }
    int Value(int i) const { return items_[static_cast<size_t>(i)].value; }
    int BodySlot(int i) const { return items_[static_cast<size_t>(i)].slot; }
    QAbstractButton* Button(int i) const { return items_[static_cast<size_t>(i)].button; }
    bool Checked(int i) const;
    void SetChecked(int i, bool on);
    // The chosen radio item, -1 for none.
    int ItemIndex() const;
    void SetItemIndex(int i);
    // Called after the user ticks or chooses an item (its index).
    std::function<void(int)> OnItemClick;

private:
    struct Item {
        QAbstractButton* button;
        int value, slot;
    };
    std::vector<Item> items_;
    QGridLayout* grid_;
    QButtonGroup* group_ = nullptr;
    int columns_;
    bool radio_;
};

}  // namespace analyses
