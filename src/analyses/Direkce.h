// Direkce: the secondary directions window TFrmDirekce (object FrmDirekce), a
// small tool window over the main window: the natal chart directed to an age
// in years or to a date (a day after birth for each year of life) becomes the
// moment of the transit slot, which the chart pipeline then shows.
#pragma once

#include "ui/Window.h"

class QLabel;
class QPushButton;
class QSpacerItem;
class QSpinBox;
class DateTimeEdit;

class TFrmDirekce : public Window<TFrmDirekce, FormWidget> {
    Q_OBJECT
public:
    explicit TFrmDirekce(QWidget* parent = nullptr);
    ~TFrmDirekce() override;

    // --- handlers ---
    // Placed at the chart's top-left corner; directs by the age at once.
    void FormShow() override;
    void TranslateDirectionsForm();
    void SpinBox1Change();
    void DateEdit1Change();
    void Button1Click();
    // The directed moment into the transit slot, then the shown chart again.
    void ComputeDirections();

    // --- window state ---
    bool DirectionByAge = true;

    // --- controls ---
    QLabel* Label1;
    QSpinBox* SpinBox1;
    QLabel* Label2;
    DateTimeEdit* DateEdit1;
    QPushButton* Button1;

protected:
    void Translate() override { TranslateDirectionsForm(); }
    void keyPressEvent(QKeyEvent* e) override;

private:
    void BuildControls();
    void ConnectHandlers();
    bool dateShown_ = false;  // the date edit was set to today at the first show
    QSpacerItem* titleRoom_ = nullptr;  // the width the title bar needs
};

extern TFrmDirekce* FrmDirekce;
