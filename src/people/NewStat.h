// NewStat: the state dialog TFrmNewStat (object FrmNewStat). Creates a new row
// of "Stat" or edits the current one of the main window's states table: name,
// standard zone, EU summer-time group and country code. Opened by the states
// window, which sets NewStateMode first.
#pragma once

#include "ui/Window.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class HoursBox;
class MinutesBox;
class OffsetPair;

class TFrmNewStat : public Window<TFrmNewStat> {
    Q_OBJECT
public:
    explicit TFrmNewStat(QWidget* parent = nullptr);

    // Shows the dialog modally through the skeleton; Accepted when a row was saved.
    // NewStateMode is false afterwards.
    int ShowModal();

    void FormShow() override;
    void TranslateStateForm();
    void Button1Click();
    void Button2Click();
    void LabelEdit1Exit();
    void CheckBox1Exit();

    QLabel *Label1, *Label2, *Label3, *Label4, *Label5;
    QLineEdit* LabelEdit1;
    HoursBox* SpinBox1;
    MinutesBox* SpinBox2;
    QCheckBox* CheckBox1;
    QLineEdit* EditKod;
    QPushButton* Button1;
    QPushButton* Button2;

protected:
    void Translate() override { TranslateStateForm(); }
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    OffsetPair* zone_;
    bool saved_ = false;
};

extern TFrmNewStat* FrmNewStat;
