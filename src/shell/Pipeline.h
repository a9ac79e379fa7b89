// The chart pipeline: show the current slot, compute it, draw it.
#pragma once

// BuildBodyMasks, CountBodies and LoadSignRulers, which the pipeline's callers run.
#include "core/astrocalcul/chart.h"

// Shows CurrentChartSlot in its panel, then (but for slot 1) computes and draws it.
void ShowCurrentSlot();
// The name and the place that a slot holds now, in its panel, nothing computed
// (a language switch renames them); the composite's panel shows no place.
void ShowSlotNameAndPlace(int slot);
// Computes one slot 0..4 in the fixed order (ComputeChartSlot) and draws the
// wheel. Computing slot 0 while another slot is shown ends the calling handler
// with a silent abort.
void ComputeChart(int slot);
// The main window's object check list from the body slots' names.
void FillObjectCheckList();
// PreferredHouseSystem, PolarHouseSystem and HouseSystemAtLatitude stand in chart.h.
