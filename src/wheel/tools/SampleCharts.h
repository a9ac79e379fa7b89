// Hand-made chart states for the sample renderings, the benchmark and tests:
// plausible positions written straight into the chart state, no ephemeris.
#pragma once

#include "core/Konstanty.h"

// The thirty chosen objects of the samples: planets, points, five asteroids
// with glyphs, one lettered asteroid, parts 209, 238 and 201, one star.
void FillSampleBodySlots();
// A chart in a slot from a base longitude: every object and cusp gets a
// position, the slot's flags are set active, houses valid and shown.
void FillSampleChart(int slot, double baseLongitude, const char* name);
// The aspect matrix of a single chart or of a bi-wheel (slot 3 or 4 against
// slot 2) from the positions, with the usual orbs, for the kinds 1..maxKind.
void FillSampleAspects(int slot, int maxKind = kAspectKinds);
// Everything for a natal chart in slot 2 and a transit bi-wheel in slot 4,
// with the major aspects, plus the phrases and names the wheel shows.
void FillSampleState();
