// Chart captions and the status-bar texts of the hovered object.
#pragma once

#include <string>

// One-line title of the shown chart.
std::string ChartCaption();
// Status-bar texts of the hovered body (HoverObject 1..30 inner, 101..130 outer).
void ShowBodyStatus();
// Status-bar texts of the hovered cusp (31..42 inner, 131..142 outer).
void ShowCuspStatus();
// Chart slot of a hovered item.
int HoverSlot(int hover);
