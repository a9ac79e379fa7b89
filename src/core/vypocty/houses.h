// House cusps of the sixteen house systems, the four angles and the vertex.
#pragma once

#include "core/Konstanty.h"

// Latitude (degrees, north or south) from which no quadrant system (1..4) is computed.
constexpr double kQuadrantHouseLatitudeLimit = 66.0;
// Value left in SystemCusps[1][2] when the fixed Placidus poles cannot be formed.
constexpr double kPlacidusPoleMarker = 999.0;

// Computes the Ascendant, Descendant, MC and IC of a slot (Points[slot][13..16].delka)
// and the cusps of the house systems into SystemCusps[system][cusp]: rows 5..16 on
// every call, of rows 1..4 the angles on every call and the other cusps only for
// the chosen quadrant system while |latitude| < 66. Ecliptic longitudes of date in
// degrees, reduced into [0, 360). Longitude in degrees east, latitude in degrees
// north, Julian day UT. Reads the Sun, Moon (Planets[slot][1], [2]) and the north
// node (Points[slot][11]) of the slot. SystemCusps[1][2] is 0 after the call, or 999
// when |tan(latitude) tan(obliquity)| > 1, unless Placidus was computed.
void CalcHouses(int slot, int houseSystem, double longitude, double latitude, double jd);

// Computes the vertex and antivertex of a slot into Points[slot][19] and [20].delka,
// degrees of ecliptic longitude of date in [0, 360). The right ascension of the IC is
// recovered from the slot's MC (Points[slot][15], written by CalcHouses) and the
// obliquity of the Julian day (UT); the vertex lies in the western half of the chart.
void CalcVertex(int slot, double jd, double latitude);
