// The Moon, the mean lunar nodes and the mean lunar apogee.
#pragma once

#include "core/Konstanty.h"
#include "core/vypocty/sun.h"

// Geocentric Moon for a slot (0..6) at a Julian day (UT). Writes Planets[slot][2]
// (delka, sirka, declination in degrees of date, distance in KILOMETRES, speed,
// phase class Faze, elongation FazeStupne, age Stari), the mean nodes
// Points[slot][11] and [12], their declinations NodeDeclination[0|1][slot], and
// the mean apogee Points[slot][17]. Reads SunLongitude: call CalcSun for the
// same moment first. A slot out of range does nothing.
void CalcMoon(int slot, double jd);

// Phase class 1..6 (waxing, waning, full, new, first and last quarter) of an
// elongation d = Moon - Sun in degrees, [0, 360).
Byte MoonPhaseClass(double elongation);
