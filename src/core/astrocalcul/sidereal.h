// Sidereal zodiac and Arabic parts.
#pragma once

#include "core/Konstanty.h"

// The sidereal shift of a Julian day (UT), degrees: the precession accumulated
// from 20 March 0h of the year in setting "JarniBod" (read on every call; a value
// that is not an integer in 1..9999 gives 221) to the moment. Positive after it.
double SiderealShift(double jd);

// The sidereal longitude of a tropical longitude of date (degrees) at a Julian
// day (UT): longitude minus the shift, brought into [0, 360].
double TropicalToSidereal(double longitude, double jd);

// House (1..12) of a longitude among the cusps cusps[1..12]: the last k whose arc
// from cusp k to cusp k + 1 (cusp 1 after 12; shorter arc, ends included) holds it;
// `keep` when no arc does.
Byte HouseOfLongitude(const Dom cusps[13], double longitude, Byte keep);

// Shifts slot s (0..4) into the sidereal zodiac: the longitude, sign (and for
// planets the ruler) of every object active in the slot and, while HousesValid[s],
// the cusps with their signs, rulers, VladceVdome and (slots 3, 4) VDome. In slots
// 3 and 4, while HousesValid[2], the natal house DumNat of every shifted object is
// taken anew against slot 2's cusps, which are sidereal when the natal chart was
// shifted. Ayanamsa[s] := minus the shift. Dum, latitudes and speeds stay.
void ChartToSidereal(int slot);

// Computes the 72 Arabic parts of slot s (0..4) into ArabicParts[s][1..72].delka:
// Ascendant + planet j - planet k (j, k = Sun..Neptune, j != k), degrees in
// [0, 360]; reversed (k - j) in a night chart when setting "DenNoc" is not "0".
void CalcArabicParts(int slot);
