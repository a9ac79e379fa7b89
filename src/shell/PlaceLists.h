// The place lists of other windows that follow the main window's places table
// (the main window's places popup grid, the persons window's two place grids).
// Each registers a switch; the places window switches them all off while it
// moves the table, at its showing and again at its closing, and each owner
// switches its own list on again when it shows it.
#pragma once

#include <functional>

using PlaceListSwitch = std::function<void(bool active)>;

// Registers a list's switch; the number removes it again.
int AddPlaceList(PlaceListSwitch sw);
void RemovePlaceList(int id);
// Switches every registered list.
void SetPlaceListsActive(bool active);
