// The aspect matrices of a chart slot as texts. No widgets here; a matrix is
// written into a string grid whose row 0 and column 0 name the objects.
#pragma once

#include <string>
#include <vector>

#include "core/Konstanty.h"

namespace ui { class StringGrid; }

namespace aspektynat {

// What the matrix shows (the items of the radio group).
enum class Kind { Longitude = 0, Declination = 1, Latitude = 2 };

// The body slots (1..30) a matrix lists for a chart slot, in body-slot
// order: every active object in longitude, only the active planets and
// asteroids for the parallels.
std::vector<int> ListedBodySlots(int slot, Kind kind);
// True when the slot's cusps take part: houses valid and shown on the wheel.
bool CuspsListed(int slot);
// "<Roman numeral>. house".
std::string HouseLabel(int cusp);

// The text of an aspect cell and its comment; both empty for no aspect.
struct CellText {
    std::string text, comment;
};
CellText LongitudeCell(const Aspekt& a);
// `cross`: the matrix of an outer chart against the natal one.
CellText ParallelCell(const DeklAspekt& a, Kind kind, bool cross);

// Clears the grid and writes the matrix of the kind for the slot: the single
// chart for slots 0 to 2, the natal chart against the slot for 3 and 4.
void FillGrid(ui::StringGrid& g, int slot, Kind kind);

}  // namespace aspektynat
