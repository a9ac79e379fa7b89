// The position tables of one chart slot as texts: which rows each table has,
// in which order, and what each cell says. No widgets here; the tables are
// written into string grids whose row 0 holds the captions.
#pragma once

#include <string>

#include "core/Konstanty.h"

namespace ui { class StringGrid; }

namespace polohy {

// The house of an object as the house columns show it: for slots 0 to 2 its
// house in its own chart (`dum`) while the slot's houses are valid, for the
// outer slots 3 and 4 the natal house it stands in (`dumNat`) while the natal
// houses are valid; "?" otherwise.
std::string HouseColumn(int slot, int dum, int dumNat);

// True when the slot has an active asteroid (the first tab then names them).
bool HasActiveAsteroids(int slot);
// True when the slot has an active point, Arabic part or fixed star.
bool HasOtherPoints(int slot);

// The planets and asteroids active in the slot, one row each in body-slot
// order, 11 columns; the positions read by object code.
void FillBodyGrid(ui::StringGrid& g, int slot);
// "Houses: <system>" (for an outer slot "<natal system> - <system of the slot>").
std::string HouseSystemLabel(int slot);
// The twelve cusps of the slot, 4 columns.
void FillHouseGrid(ui::StringGrid& g, int slot);
// The points 11 to 20, then the Arabic parts (only with the Ascendant active),
// then the fixed stars active in the slot, 3 columns; 1 + the rows listed.
void FillPointGrid(ui::StringGrid& g, int slot);

}  // namespace polohy
