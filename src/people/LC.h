// LC: the states window TFrmLC (object FrmLC). Lists the states of the main
// window's table "Stat", finds them, and edits each state's rule of each year
// in table "LC" (one offset for the year, one or two periods of another
// offset, the EU summer time for one state or the whole EU group); creates,
// edits and deletes states through the state dialog.
#pragma once

#include <functional>

#include "ui/Window.h"

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTableView;
class QWidget;
class DateTimeEdit;
class HoursBox;
class MinutesBox;
class OffsetPair;
class DatasetModel;

// ShowModal (from the skeleton) opens it modally; LCFromPerson, LCStateId and
// LCYear say where it opens.
class TFrmLC : public Window<TFrmLC> {
    Q_OBJECT
public:
    explicit TFrmLC(QWidget* parent = nullptr);
    ~TFrmLC() override;

    // --- handlers ---
    void FormShow() override;
    void FormClose() override;
    void TranslateRulesForm();
    void ShowYearRules();
    void Edit1ChangeTracking();
    void Edit1Change();
    // True when the key was taken (arrow down, escape).
    bool Edit1KeyDown(int key);
    void SpinBox1ChangeTracking();
    void RadioGroup1RadioButtonChange();
    void DateTimeEdit1Change();
    void DateTimeEdit2Change();
    void DateTimeEdit3Change();
    void DateTimeEdit4Change();
    void Button5Click();
    void SpinBox4ChangeTracking();
    void Button7Click();
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void SpinBox2Exit();
    void SpinBox4Exit();
    void SpinBox6Exit();
    void Button7Exit();
    void Panel1Resize();

    // --- window state ---
    bool EuMode = false;
    int EuMarchDay = 0, EuOctoberDay = 0;  // of the year the EU button was last pressed for

    // --- controls ---
    QWidget* Panel1;
    QLineEdit* Edit1;
    QTableView* StringGrid1;
    QLabel* Label3;
    QLabel* Label4;
    QSpinBox* SpinBox1;
    QGroupBox* RadioGroup1;
    QButtonGroup* RadioGroup1Items;
    QRadioButton* RadioItems[4];
    QPushButton* Button5;
    QCheckBox* CheckBox1;
    QWidget *Panel8, *Panel9, *Panel10;
    QLabel *Label6, *Label7, *Label8, *Label9;
    QLabel *Label10, *Label11, *Label12, *Label13, *Label14, *Label15;
    QLabel *Label16, *Label17, *Label18, *Label19, *Label20, *Label21;
    HoursBox *SpinBox2, *SpinBox4, *SpinBox6;
    MinutesBox *SpinBox3, *SpinBox5, *SpinBox7;
    DateTimeEdit *DateTimeEdit1, *DateTimeEdit2, *DateTimeEdit3, *DateTimeEdit4;
    QPushButton *Button7, *Button3, *Button2, *Button1, *Button6;

    // The radio item chosen (0..3).
    int RadioIndex() const;
    // The offsets and period bounds the save writes: what was shown, exactly,
    // unless the user changed the control.
    double WholeYearOffset() const;
    double PeriodOffset(int period) const;
    double PeriodBound(int edit) const;  // edit 1..4

protected:
    void Translate() override { TranslateRulesForm(); }
    void RunHook(const std::function<void()>& body) override { Handle(body); }
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    struct Bound {
        DateTimeEdit* edit = nullptr;
        double value = 0;      // what the program showed
        bool touched = false;  // the user changed it since
    };
    void BuildControls();
    void BindGrid();
    void ReleaseGrid();
    void SetBound(int edit, double value);
    void DateChange(int edit);
    void KindChange(int item, bool keepEu);
    void ClearPeriodGlow(int period);
    void Highlight(QWidget* a, QWidget* b, QWidget* focus);
    void SelectRadio(int item);
    void Handle(const std::function<void()>& body);

    OffsetPair *whole_, *first_, *second_;
    Bound bounds_[5];
    int handling_ = 0;  // depth of the window's own handlers
    DatasetModel* model_ = nullptr;
    const void* modelTable_ = nullptr;
};

extern TFrmLC* FrmLC;

// Creates the states window and the state dialog (once, at start).
void CreateStatesWindows(QWidget* parent);
// The main window's time-zone command: the states window, modally, opened on
// the first state and the current year.
void OpenStatesWindow();
// The zone check of a person or an event: the states window, modally, on that
// state and (when within 1900 .. CurrentYear + 5) that year.
void OpenStatesWindowAt(int stateId, int year);
