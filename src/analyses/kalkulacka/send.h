// The calculator's result into a chart slot: the transit chart at the natal
// place, or a natal chart of its own at the here-and-now place; then the
// main window shows it.
#pragma once

#include "analyses/kalkulacka/rules.h"

struct Clovek;

namespace kalkulacka {

// A local moment into a slot: Datum, Cas, Zona (ZoneOffsetAt of the slot's
// state at that moment) and JD.
void PutLocalMoment(Clovek& c, Moment m);
// Slot 4 := the moment at the natal chart's place and house system, named
// after the natal chart; the transit section opens and the chart is shown.
void SendToTransit(Moment m);
// Slot 2 := the moment at the here-and-now chart's place and house system, a
// moment without a person; the natal section opens and the chart is shown.
void SendToNatal(Moment m);

}  // namespace kalkulacka
