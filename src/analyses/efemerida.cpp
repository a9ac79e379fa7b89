// Ephemerides.
#include "analyses/Efemerida.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "analyses/Common.h"
#include "shell/FrameTabulkuUlozit.h"
#include "analyses/PeriodTables.h"
#include "analyses/Tabulka.h"
#include "core/Phrases.h"
#include "core/Settings.h"
#include "shell/Zone.h"
#include "ui/Handler.h"


TFrmEfemeridy* FrmEfemeridy = nullptr;

// The radio group is laid out in three columns, with the shared period frame below it. Its items
// are only added later, in FormShow. FrameLastInTabOrder moves the frame's spins and buttons after
// the window's own controls.
TFrmEfemeridy::TFrmEfemeridy(QWidget* parent) : Window(parent, "FrmEfemeridy", FrmEfemeridy) {
    auto* v = new QVBoxLayout(this);
    RadioPlaneta = new analyses::ItemGroup(this, "RadioPlaneta", 3, true);
    v->addWidget(RadioPlaneta, 1);
    v->addWidget(FrameObdobi1);
    FrameLastInTabOrder();
    On(FrameObdobi1->Button1, &QPushButton::clicked, &TFrmEfemeridy::FrameObdobi1Button1Click);
}

void TFrmEfemeridy::TranslateEphemerisForm() {
    setWindowTitle(Q(GetPhrase(281)));
    RadioPlaneta->setTitle(Q(GetPhrase(1247)) + QStringLiteral(":"));
    FrameObdobi1->Translate(true);
}

void TFrmEfemeridy::FormShow() {
    ShowPeriodWindow();
    // Slots from kUserSlots on take the body selection of slot 0.
    const int shown = CurrentChartSlot < kUserSlots ? CurrentChartSlot : 0;
    RadioPlaneta->Clear();
    // Body slots are numbered from 1 up to and including kBodySlots. Only bodies active in the
    // shown chart and accepted by IsTransitObject are listed. Each item carries its object code as
    // the value and its slot number.
    for (int n = 1; n <= kBodySlots; ++n) {
        const int code = BodySlots[n].Cislo;
        if (!BodyActive[shown][n] || !analyses::IsTransitObject(code)) continue;
        RadioPlaneta->AddItem(Q(BodySlots[n].Nazev), code, n);
    }
    // With an empty list this checks nothing, since SetChecked ignores an index past the count,
    // and the OK handler then returns at i < 0.
    RadioPlaneta->SetItemIndex(0);
}

void TFrmEfemeridy::FrameObdobi1Button1Click() {
    // While a run pumps events through Progress, a second click on OK must not start another run.
    if (Running()) return;
    const int i = RadioPlaneta->ItemIndex();
    if (i < 0) return;
    const int code = RadioPlaneta->Value(i);
    // The period is checked only for the chosen object. Any notice is shown by
    // CheckPeriodAndNotify.
    if (CheckPeriodAndNotify({code}, false) != PeriodCheck::Passed) return;
    FrameObdobi1->StorePeriod();
    const PeriodChoice p = FrameObdobi1->Choice();
    const int days = PeriodDayCount(p);
    const int state = ChartSlots[kNowSlot].stat;
    // The zone offset is read half a day after the period's first day and then used for the whole
    // table.
    const double zone = ZoneOffsetAt(state, PeriodFirstDay(p) + 0.5);
    const double t0 = PeriodFirstStep(p, zone);
    TFrmTabulka* w = StartRun(ResultSource::Ephemeris);
    // The title lambda captures the code and the sidereal setting as they are when the run starts,
    // so every later call of it keeps them.
    w->SetTitle([code, sidereal = ReadBoolSetting(keys::Sider)] {
        return Q(GetPhrase(281)) + QStringLiteral(": ") + Q(GetObjectName(code)) + analyses::SiderealNote(sidereal);
    });
    bool stopped = false;
    analyses::EphemerisOfObject(w->Cells, code, t0, days, zone, state, Progress(100), &stopped, &w->WriteRowsAgain);
    // With found set to true, FinishRun closes this window and keeps the result table, unless the
    // run was stopped.
    FinishRun(w, true, stopped, 0);
}
