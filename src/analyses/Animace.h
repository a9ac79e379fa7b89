// Animace: the animation window TFrmAnimace (object FrmAnimace), a small tool
// window over the main window whose timer moves the shown chart (the here-and-
// now or the natal chart) through time by minutes, hours or days, forwards or
// backwards, recomputing and redrawing it at each tick, until the user stops
// it, a year limit is reached or, stepping singly, after one step.
#pragma once

#include "ui/Window.h"

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSlider;
class QTimer;

class TFrmAnimace : public Window<TFrmAnimace, FormWidget> {
    Q_OBJECT
public:
    explicit TFrmAnimace(QWidget* parent = nullptr);
    ~TFrmAnimace() override;

    // --- handlers ---
    // Placed at the main window's corner; single-step mode from "Krokovat"; stopped.
    void FormShow() override;
    // Stops the timer.
    void FormClose() override;
    void TranslateAnimationForm();
    void RadioKrokRadioButtonChange(int item);
    void TrackKrokChange();
    void CheckKrokovatChange();
    void Button2Click();  // back
    void Button3Click();  // stop
    void Button4Click();  // forward
    void Button1Click();  // close
    // One step of the shown chart (the timer's tick; tests call it directly).
    void Timer1Timer();

    // --- window state ---
    double AnimationStep = 0;  // days of the last tick, negative backwards
    bool AnimationBackward = false;
    bool Running() const;

    // --- controls ---
    QGroupBox* RadioKrok;
    QButtonGroup* RadioKrokItems;
    QRadioButton* RadioItems[3];
    QSlider* TrackKrok;
    QLabel* LabelKrok;
    QCheckBox* CheckKrokovat;
    QPushButton *Button2, *Button3, *Button4, *Button1;
    QTimer* Timer1;

    // The radio item chosen (0 minutes, 1 hours, 2 days).
    int RadioIndex() const;

protected:
    void Translate() override { TranslateAnimationForm(); }
    void keyPressEvent(QKeyEvent* e) override;

private:
    void BuildControls();
    void ConnectHandlers();
};

extern TFrmAnimace* FrmAnimace;
