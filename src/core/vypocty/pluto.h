// Pluto from Fourier series of its heliocentric longitude, latitude and radius.
#pragma once

#include "core/Konstanty.h"
#include "core/vypocty/sun.h"

// Geocentric Pluto for a slot (0..6) at a Julian day (UT): writes
// Planets[slot][10]: delka and sirka (degrees, equinox of date) of the moment,
// deklinace, delka_helio and sirka_helio (radians; delka_helio not reduced),
// the distances of the last evaluation, rychlost and retr. Recomputes the Sun
// in kScratchSlot at every evaluation. Any date is computed; the pipeline shows Pluto
// only for 1800..2060. A slot out of range does nothing.
void CalcPluto(int slot, double jd);
