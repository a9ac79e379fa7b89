// Tattva: the tattva window TFrmTattvy (object FrmTattvy). Divides the birth
// day of the chart shown into sixty tattva periods from sunrise, shows their
// starts as twelve cycles of five tattvas and marks the period of the birth.
#pragma once

#include "ui/Window.h"
#include "texts/tattva/rules.h"

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class TFrameTabUloz;
class FitScrollArea;
namespace ui {
class StringGrid;
class StringGridView;
}  // namespace ui

// ShowModal (from the skeleton) opens it modally. Without a sunrise that day
// it shows the notice once it stands on the screen and closes.
class TFrmTattvy : public Window<TFrmTattvy> {
    Q_OBJECT
public:
    explicit TFrmTattvy(QWidget* parent = nullptr);

    // --- handlers ---
    void FormShow() override;
    void TranslateTattvaWindow();
    void ComboTattvaChange();
    void RadioSystemRadioButtonChange();
    void FrameTabUloz1Button3Click();
    void Button1Click();
    // Computes the periods of the chart shown; false (after the notice) without a sunrise.
    bool CalcTattvaPeriods();
    void FillTattvaGrid();

    // --- controls ---
    TFrameTabUloz* FrameTabUloz1;
    ui::StringGrid* Grid1;
    // The table, in a scroll area for a screen too small for it.
    FitScrollArea* GridScroll;
    ui::StringGridView* Grid1View;
    QLabel* Label1;
    QComboBox* ComboTattva;
    QGroupBox* RadioSystem;
    QButtonGroup* RadioSystemItems;
    QRadioButton* RadioItems[2];
    QPushButton* Button1;

    // --- window state ---
    // False while the window is being shown: the controls set from the settings
    // neither write them back nor recompute.
    bool Ready = false;
    tattvas::TattvaDay Day;

protected:
    void Translate() override { TranslateTattvaWindow(); }
    // As large as the whole table asks, within the screen.
    void PlaceWindow() override;

private:
    void BuildControls();
    void ConnectHandlers();
    void SizeGrid();
};

extern TFrmTattvy* FrmTattvy;

// Creates the tattva window (once, at start).
void CreateTattvaWindow(QWidget* parent);
// The main window's tattva command: the window, modally.
void OpenTattvaWindow();
