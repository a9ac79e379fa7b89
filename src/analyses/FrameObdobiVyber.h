// FrameObdobiVyber: TFrameObdobi, the period chooser at the bottom of the three
// period windows, and TPeriodWindow, what those windows do alike around it:
// placement, the period settings and checks, progress and event yields, the
// guard of a running search and the hand-over to a result window.
#pragma once

#include <vector>

#include "core/astrocalcul/periods.h"
#include "ui/Window.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QSpinBox;
class TFrmTabulka;
enum class ResultSource : Byte;

class TFrameObdobi : public QWidget {
    Q_OBJECT
public:
    explicit TFrameObdobi(QWidget* parent = nullptr);

    // Captions; `colons` appends ":" to the five labels (the ephemeris window).
    void Translate(bool colons);
    // Year ranges MinYear..MaxYear, then the four boxes from their settings.
    void LoadPeriod();
    // The period as the boxes give it.
    PeriodChoice Choice() const;
    // Writes the four settings from the boxes.
    void StorePeriod() const;

    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label5;
    QLabel* Label6;
    QSpinBox* SpinOdMesice;
    QSpinBox* SpinOdRoku;
    QSpinBox* SpinDoMesice;
    QSpinBox* SpinDoRoku;
    QPushButton* Button1;  // OK
    QPushButton* Button2;  // close
    QProgressBar* ProgressBar1;
};

// A period window: modal, on top, with FrameObdobi1 at its bottom. Each of the
// three is a Window<TFrmX, TPeriodWindow>.
class TPeriodWindow : public FormDialog {
    Q_OBJECT
public:
    explicit TPeriodWindow(QWidget* parent);

    TFrameObdobi* FrameObdobi1;
    // The period frame, which stands below the window's own controls, last in Tab's round.
    void FrameLastInTabOrder();
    // True while a search runs (its OK and object controls are disabled).
    bool Running() const { return running_; }

protected:
    // Checks the period for the codes (the window's own check between the year
    // checks and the order); shows the first failing notice and returns it.
    // `spacedAsteroidNotice`: a space between phrase 1223 and the years.
    PeriodCheck CheckPeriodAndNotify(const std::vector<int>& codes, bool spacedAsteroidNotice,
                                     const std::function<bool()>& windowCheck = {});
    // Starts a run: controls off, a new result window of the source filled
    // under one update. FinishRun ends it: the update closed, the result
    // window kept (and this window closed) when something was found, else
    // the result window closed and, when `nothingPhrase` is set, its notice.
    TFrmTabulka* StartRun(ResultSource source);
    void FinishRun(TFrmTabulka* w, bool found, bool stopped, int nothingPhrase);
    // Progress of the daily loop: the bar's value on the yield days, and the
    // yield, which lets events through and stops a cancelled run.
    PeriodProgress Progress(int yieldMaximum);
    // The common part of each window's show.
    void ShowPeriodWindow();
    // Controls of the window that a run disables.
    virtual std::vector<QWidget*> RunControls() { return {}; }
    // A close while a search runs ends the search at its next yield; the
    // window closes after it.
    bool MayClose() override;

private:
    bool running_ = false;
    bool cancelled_ = false;
};

// Text of a failed period check as the windows show it.
std::string PeriodCheckText(PeriodCheck c, bool spacedAsteroidNotice);
