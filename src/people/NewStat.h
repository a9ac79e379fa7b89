// NewStat: the state dialog TFrmNewStat (object FrmNewStat). Creates a new row
// of "Stat" or edits the current one of the main window's states table: name,
// standard zone, EU summer-time group and country code. Opened by the states
// window, which sets NewStateMode first.
#pragma once

#include <QDialog>
#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class HoursBox;
class MinutesBox;
class OffsetPair;

class TFrmNewStat : public QDialog {
    Q_OBJECT
public:
    explicit TFrmNewStat(QWidget* parent = nullptr);

    // Shows the dialog modally (FormShow runs as it appears); Accepted when a row was saved.
    // NewStateMode is false afterwards.
    int ShowModal();
    // Test seam: when set, ShowModal shows the dialog without waiting and hands it
    // to the seam, which plays the user; the dialog is hidden afterwards.
    static std::function<void(TFrmNewStat&)> ModalSeam;

    void FormShow();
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
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    OffsetPair* zone_;
    bool saved_ = false;
};

extern TFrmNewStat* FrmNewStat;
