// The chart of one slot: its bodies, houses and every figure in the fixed
// order, which objects it can compute, and the sign rulers it places them by.
//
// Everything here runs on the main thread and works on the shared chart state
// of Konstanty; nothing is drawn and no window is touched.
#pragma once

#include "core/Konstanty.h"

// A body routine of Vypocty: computes one body for a slot (0..6) at a Julian
// day (UT) into Planets[slot][code], before aberration.
using BodyRoutine = void (*)(int slot, double jd);
// The body routines by code: 1 CalcSun, 2 CalcMoon, 3 CalcMercury .. 10 CalcPluto;
// index 0 is empty.
extern const BodyRoutine kBodyRoutines[11];

// The bodies 1..last (Sun to Pluto by default) of a slot (0..6) at a Julian day
// (UT): each body routine in code order, with speed and retrograde flag, then
// annual aberration on each. Longitudes in degrees of the mean equinox of date.
// Besides Planets[slot][1..last], the Moon's nodes and apogee (last >= 2),
// SunLongitude, SunVector and slot 6's Sun change as the body routines say.
void CalcChartBodies(int slot, double jd, int last = 10);

// ChosenObjectCounts: the non-empty body slots counted by object kind.
void CountBodies();

// BodyComputable, BodyActive and ActiveBodyCounts of the slots 0..4 from the
// chosen objects and each slot's date and birth time: Pluto only for local years
// 1800..2060; no angles, vertex, antivertex or parts without a birth time; an
// asteroid only within AsteroidMinYear..AsteroidMaxYear and when its row is loaded.
void BuildBodyMasks();

// SignRulers[1..12] from the settings "Vladce1".."Vladce12" (the classic ruler
// of the sign where missing or not a body code 1..10).
void LoadSignRulers();

// House system the selector shows below latitude 66: "PreferDum", 1 when it is not 1..16.
int PreferredHouseSystem();
// House system at latitude 66 and above, north or south: "PreferDumKruh" when it
// is a whole number from 5 to 16, else 5.
int PolarHouseSystem();
// The system a slot at this latitude (degrees, north or south) is computed in:
// `wanted` (1 when not 1..16), but PolarHouseSystem for a quadrant system (1..4)
// at 66 degrees or beyond, where those cannot be computed.
int HouseSystemAtLatitude(int wanted, double latitude);

// Computes a chart slot from its ChartSlots record. Slot 1 is the composite
// of slots 2 and 3 with its aspects, parallels, summary and strength. Slots
// 0, 2, 3, 4 in this order: the ten bodies with aberration; the houses of the
// slot's system (1 when out of range); while HousesValid, the cusps with signs,
// rulers, the ruler's house and, for slots 3 and 4, the natal house of each
// cusp; sign, ruler, house and natal house of the ten bodies; the seven-year
// point and the vertex when shown; houses of the points; the Arabic parts
// (with the Ascendant shown); the asteroids and the fixed stars shown; the
// sidereal shift when setting "Sider" is on; aspects (within the chart for
// slots 0 and 2, against the natal chart otherwise), both parallels, then the
// summary and the strength of the finished slot. BuildBodyMasks must have run.
// A quadrant system asked for at a polar latitude is replaced by
// HouseSystemAtLatitude, and the slot's Dum names the system computed.
// Returns false, computing nothing, for a slot outside 0..4.
bool ComputeChartSlot(int slot);
