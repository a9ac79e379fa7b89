// FrameOsobyUloz: the person buttons panel TFrameUlozOsoby under a birth-data
// panel: FrameUlozOsoby1 (slots 0..2) and FrameUlozOsoby2 (slot 3).
#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

class TFrameUlozOsoby : public QWidget {
    Q_OBJECT
public:
    // index 1..2: the instance FrameUlozOsoby1 or FrameUlozOsoby2.
    TFrameUlozOsoby(int index, QWidget* parent);
    int Index() const { return index_; }

    QWidget* ButtonRow;            // the six buttons
    QLabel* Label14;               // heading
    QPushButton* CornerButton13;   // save
    QPushButton* CornerButton14;   // save as
    QPushButton* CornerButton15;   // detail
    QPushButton* CornerButton16;   // new person
    QPushButton* CornerButton17;   // note
    QPushButton* CornerButton18;   // delete

    // The operations on the person row of the shown slot (CurrentChartSlot).
    void CornerButton13Click();  // save into the slot's row
    void CornerButton14Click();  // save as a new person
    void CornerButton15Click();  // the persons window on the slot's person
    void CornerButton16Click();  // the persons window for a new person
    void CornerButton17Click();  // the persons window on the person's notes
    void CornerButton18Click();  // delete the slot's person

private:
    void Connect();
    int index_;
};

// The save-as operation of the person buttons for the shown slot: asks before a
// second person of the same name, writes a new "Osoby" row, shows the saved
// notice when SaveNoticeEnabled, takes the new ID into the slot and, for slots 0
// and 1, loads the new person as the natal chart. Returns the new ID, 0 when
// nothing was written.
int SaveShownChartAsNewPerson();
