// LunarEdit: TFrmLunarEdit (object FrmLunarEdit), the editor of the garden
// activities of table "Luna": the description in the current language, the
// phase classes, the Moon's course, the signs and the months in which an
// activity suits, with a literal search over the descriptions.
#pragma once

#include "ui/Window.h"

class DatasetModel;
class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;

class TFrmLunarEdit : public Window<TFrmLunarEdit> {
    Q_OBJECT
public:
    explicit TFrmLunarEdit(QWidget* parent = nullptr);
    ~TFrmLunarEdit() override;

    // --- handlers ---
    void TranslateLunarEditor();
    void FormShow() override;
    void FormClose() override;
    // A change by the user of the description, a box or the course.
    void StartLunarEdit();
    void CheckFazeCheckBoxChange(int index);
    void CheckFazeCheckBoxClick();
    void CheckMesicCheckBoxClick();
    void SignGroupClick(int element);  // Button6, Button9, Button7, Button8: 0 fire .. 3 water
    void SetAllSigns(bool on);         // Button2, Button3
    void SetAllMonths(bool on);        // Button4, Button5
    void ButtNovaClick();
    void ButtUlozClick();
    void ButtZrusClick();
    void ButtSmazClick();
    void SearchEditChangeTracking();
    // True when the key was taken (down arrow).
    bool SearchEditKeyDown(int key);
    void Button1Click();

    // The controls filled from the current row of "Luna" (the user's change handlers do not run).
    void ShowCurrentActivity();

    // --- controls ---
    QLabel* Label1;
    QLineEdit* Edit1;
    QGroupBox* CheckFaze;
    QCheckBox* FazeBoxes[8];
    QGroupBox* RadioStoupa;
    QButtonGroup* RadioStoupaItems;
    QRadioButton* StoupaItems[3];
    QGroupBox* CheckZnameni;
    QCheckBox* ZnameniBoxes[12];
    QLabel* Label2;
    QPushButton *Button6, *Button9, *Button7, *Button8, *Button2, *Button3;
    QGroupBox* CheckMesic;
    QCheckBox* MesicBoxes[12];
    QPushButton *Button4, *Button5;
    QLineEdit* SearchEdit;
    QTableView* Grid1;
    QPushButton *ButtNova, *ButtUloz, *ButtZrus, *ButtSmaz, *Button1;

protected:
    void Translate() override { TranslateLunarEditor(); }
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void BuildControls();
    void ConnectHandlers();
    void BindGrid();
    // Save and cancel while a change is pending; the list, the search, new
    // and delete while none is, so no change is lost by moving to another row.
    void ShowPending(bool pending);
    // Saves the pending change when it passes the checks; with `tell` its
    // fault is shown at its control. True when saved.
    bool SavePending(bool tell);
    void SetBoxes(QCheckBox* const* boxes, int count, const std::vector<int>& ticked);
    DatasetModel* model_ = nullptr;
    int filling_ = 0;  // the program is setting the controls
};

extern TFrmLunarEdit* FrmLunarEdit;

// Opens the activity editor modally.
void ShowLunarEditor();
