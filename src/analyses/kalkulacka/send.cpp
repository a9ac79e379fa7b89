// The calculator's result into the transit or the natal slot.
#include "analyses/kalkulacka/send.h"

#include "analyses/Common.h"
#include "core/DateCodec.h"
#include "core/Konstanty.h"
#include "core/Phrases.h"
#include "shell/Hlavni.h"
#include "shell/Panels.h"
#include "shell/Pipeline.h"
#include "shell/Slots.h"
#include "wheel/Kresli.h"

namespace kalkulacka {

// DayCountOf splits the moment into a whole day count and a time-of-day fraction, which the slot
// keeps in Datum and Cas. ApplyMomentRule runs only after both are set.
void PutLocalMoment(Clovek& c, Moment m) {
    double date = 0, time = 0;
    DayCountOf(m, date, time);
    c.Datum = date;
    c.Cas = time;
    ApplyMomentRule(c);
}

void SendToTransit(Moment m) {
    Clovek& t = ChartSlots[kTransitSlot];
    const Clovek& natal = ChartSlots[kNatalSlot];
    // The place is copied before the moment is put, so the slot's state at that moment is the
    // natal chart's state.
    CopyPlaceFields(natal, t);
    PutLocalMoment(t, m);
    t.NameKind = ChartName::Transit;
    t.Jmeno = OwnChartName(t);  // "Transits: <natal name>"
    // The transit section is selected only when another slot was current; the slot is shown in
    // either case.
    if (CurrentChartSlot != kTransitSlot) {
        CurrentChartSlot = kTransitSlot;
        analyses::SelectSection(kTransitSection);
    }
    ShowCurrentSlot();
}

void SendToNatal(Moment m) {
    Clovek& n = ChartSlots[kNatalSlot];
    // Unlike the transit send, the place comes from the here-and-now slot, not from the natal one.
    CopyPlaceFields(ChartSlots[kNowSlot], n);
    PutLocalMoment(n, m);
    n.NameKind = ChartName::Calculator;
    n.Jmeno = OwnChartName(n);
    n.ID = kMomentId;
    n.Sex = kSexNotGiven;
    n.CasNeznamy = false;
    // The chart is computed before the section is selected and the wheel is drawn, so both see the
    // new natal slot.
    CurrentChartSlot = kNatalSlot;
    ComputeChart(kNatalSlot);
    analyses::SelectSection(kNatalSection);
    SetCheckTadyTed(false);
    DrawChartWheel();
    ShowCurrentSlot();
}

}  // namespace kalkulacka
