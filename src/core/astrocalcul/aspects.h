// Aspects, declination and latitude parallels, and the composite chart.
//
// All routines work on the fixed arrays of Konstanty only: no allocation, no
// database query (the period searches call them for every day they step).
#pragma once

#include "core/Konstanty.h"

// Angular distance of two ecliptic longitudes (degrees); 0..180.
double AngularDistance(double a, double b);

// Midpoint of two longitudes (degrees) on the shorter arc; 0 <= result < 360.
double Midpoint(double a, double b);

// The aspect kind 1..20 shown in the slot whose exact angle is nearest to a
// distance (degrees); ties keep the lower kind. 0 when the slot shows none.
int NearestAspect(int slot, double distance);

// True for the planets (1..10) and the asteroid codes (101..199).
bool IsPlanetOrAsteroid(int code);

// Ecliptic longitude (degrees) of an object code in a slot, read from the
// position array of its kind. False when the slot has no such array or the
// code names no object (it then counts as not computable there).
bool ObjectLongitude(int code, int slot, double& longitude);

// Aspects of a single chart (slot 0..2) with itself, natal orbs: fills the
// symmetric matrix Aspects[slot] (body slots 1..30, cusps 31..42).
void CalcChartAspects(int slot);

// Aspects of slot 3, 4 or 5 against the natal chart in slot 2 (partner orbs
// for slot 3, transit orbs otherwise): fills Aspects[slot], rows natal,
// columns the slot's objects; cusp rows/columns when the houses exist.
void CalcCrossAspects(int slot);

// Declination parallels (1) and contraparallels (2) of the planets and
// asteroids of slot 0..4 (against slot 2 for slots above 2), orb "DeklOrbis"
// whole degrees: fills the Cislo/Orbis of DeclinationParallels[slot].
void CalcDeclinationParallels(int slot);

// Latitude parallels (3) and contraparallels (4), orb "DeklOrbis" / 2
// degrees: fills LatitudeParallels[slot] as above.
void CalcLatitudeParallels(int slot);

// Composite chart: slot 1 from the midpoints of slots 2 and 3 (positions,
// cusps when both have houses, signs, rulers, houses, active flags and
// counts). Speeds, retrograde flags and distances of slot 1 are left as they are.
void CalcComposite();
