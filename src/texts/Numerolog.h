// Numerolog: the numerology window TFrmNumera (object FrmNumera) of the chart
// shown: the psychomatrix of the birth date with its lines, the life number,
// the weekday of birth with its ruler and the planetary hour of the birth with
// its ruler. Its numbers (NumerologyNumbers, Texty.h) feed the numerology report.
#pragma once

#include <QString>

#include "ui/ElidedLabel.h"
#include "ui/Window.h"

class QLabel;
class QPushButton;
class TFrameNumera;
class FitScrollArea;

// ShowModal (from the skeleton) opens it modally; every show computes the
// numbers of the chart shown afresh.
class TFrmNumera : public Window<TFrmNumera> {
    Q_OBJECT
public:
    explicit TFrmNumera(QWidget* parent = nullptr);

    // --- handlers ---
    void FormShow() override;
    void TranslateNumerologyWindow();
    void Button2Click();
    void Button1Click();

    // --- controls ---
    // The chart's title, one line (a long one cut short, whole in its tool tip).
    ElidedLabel* LabelJmeno;
    // The psychomatrix: digit k in FrameNumera[k]; the lines and the empty cells.
    TFrameNumera* FrameNumera[10];
    TFrameNumera *FrameNumeraNebe, *FrameNumeraDuchovno, *FrameNumeraPsyche, *FrameNumeraTelo;
    TFrameNumera *FrameNumeraDite, *FrameNumeraDospelost, *FrameNumeraStari, *FrameNumeraPeklo;
    TFrameNumera *FrameNumeraPrazdny, *FrameNumeraPrazdny2, *FrameNumeraPrazdny3;
    TFrameNumera *FrameNumeraVibrace, *FrameNumeraTyden;
    QLabel *Label1, *Label2, *Label3;
    QLabel *LabelDenTyden, *LabelVladce, *LabelHodina, *LabelVladceHodiny;
    QPushButton *Button2, *Button1;
    // The matrix and the side column, in a scroll area for a small screen.
    FitScrollArea* Body;

    // The cell that shows number i (0..17) of NumerologyNumbers.
    TFrameNumera* CellOfNumber(int i) const;

protected:
    void Translate() override { TranslateNumerologyWindow(); }
    // As large as the whole matrix asks, within the screen.
    void PlaceWindow() override;

private:
    void BuildControls();
    void ConnectHandlers();
    void ShowNumbers(bool valid);
    void ShowWeekdayAndHour(bool valid, int year, int month, int day);
};

extern TFrmNumera* FrmNumera;

// Creates the numerology window (once, at start).
void CreateNumerologyWindow(QWidget* parent);
// The main window's numerology command: the window, modally.
void OpenNumerologyWindow();
