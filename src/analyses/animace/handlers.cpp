// The animation window's handlers and its tick.
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTimer>

#include "analyses/Animace.h"
#include "analyses/Common.h"
#include "analyses/animace/rules.h"
#include "core/DateCodec.h"
#include "core/Konstanty.h"
#include "core/store/keys.h"
#include "shell/Dotaz.h"
#include "shell/Hlavni.h"
#include "shell/Pipeline.h"

void TFrmAnimace::FormShow() {
    if (Form1) move(Form1->frameGeometry().topLeft() + QPoint(2, 2));
    {
        const QSignalBlocker block(CheckKrokovat);
        CheckKrokovat->setChecked(ReadBoolSetting(keys::Krokovat));
    }
    Button3->setEnabled(!CheckKrokovat->isChecked());
    Timer1->stop();
}

void TFrmAnimace::FormClose() { Timer1->stop(); }

void TFrmAnimace::RadioKrokRadioButtonChange(int item) { TrackKrok->setMaximum(animace::TrackMaximum(item)); }

void TFrmAnimace::TrackKrokChange() { LabelKrok->setText(QString::number(TrackKrok->value())); }

void TFrmAnimace::CheckKrokovatChange() {
    WriteBoolSetting(keys::Krokovat, CheckKrokovat->isChecked());
    Button3->setEnabled(!CheckKrokovat->isChecked());
}

void TFrmAnimace::Button4Click() {
    AnimationBackward = false;
    Timer1->start();
}

void TFrmAnimace::Button2Click() {
    AnimationBackward = true;
    Timer1->start();
}

void TFrmAnimace::Button3Click() { Timer1->stop(); }

void TFrmAnimace::Button1Click() { close(); }

void TFrmAnimace::Timer1Timer() {
    // Only the here-and-now and the natal chart move: an outer chart is drawn
    // around the natal one, and the composite has no moment of its own.
    const int s = CurrentChartSlot;
    if (s != kNowSlot && s != kNatalSlot) return;
    Clovek& c = ChartSlots[s];
    AnimationStep = animace::StepDays(RadioIndex(), TrackKrok->value(), AnimationBackward);
    const animace::Step step = animace::StepMoment(c.JD, AnimationStep, animace::LimitsAt(c.stat, MinYear, MaxYear));
    if (step.limit != animace::Limit::None) Timer1->stop();
    c.JD = step.jd;
    // The local clock of the moment, summer time included.
    analyses::LocalDateAndTimeToTheSecond(c.stat, c.JD, c.Zona, c.Datum, c.Cas);
    ShowCurrentSlot();
    if (step.limit != animace::Limit::None) {
        ShowNotice(animace::LimitNotice(step.limit, MinYear, MaxYear));
        return;
    }
    if (ReadBoolSetting(keys::Krokovat)) Timer1->stop();
}
