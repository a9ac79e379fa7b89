// The chart pipeline: show the current slot, decide what is computable, compute, draw.
#pragma once

// Shows CurrentChartSlot in its panel, then (but for slot 1) computes and draws it.
void ShowCurrentSlot();
// BodyComputable, BodyActive and ActiveBodyCounts for slots 0..4.
void BuildBodyMasks();
// Computes one slot 0..4 in the fixed order and draws the wheel. Computing slot 0
// while another slot is shown ends the calling handler with a silent abort.
void ComputeChart(int slot);
// SignRulers from the settings "Vladce1".."Vladce12".
void LoadSignRulers();
// ChosenObjectCounts over the non-empty body slots.
void CountBodies();
// The main window's object check list from the body slots' names.
void FillObjectCheckList();
