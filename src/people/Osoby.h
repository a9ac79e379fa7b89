// Osoby: the persons window TFrmOsoby (object FrmOsoby) with its persons,
// events and notes tabs, and the two routines that connect the persons table
// to the chart: a person into a chart slot and the zone of the person or event
// being edited.
#pragma once

// The current row of the persons table into chart slot `slot` (0..5): the
// person, the place (the places table moved to it, its filter off), Zona by
// ZoneOffsetAt, JD, and the house system by the latitude ("PreferDum" below
// 66°, "PreferDumKruh" from 66° north or south). Nothing is computed or drawn.
// False (the slot unchanged) with no person, or with a stored moment or place
// that cannot be computed (a notice says so).
bool LoadPersonToSlot(int slot);
