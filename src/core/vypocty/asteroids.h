// Asteroids: elements of table "Asteroid" and their unperturbed Kepler orbits.
#pragma once

#include <string>
#include <vector>

#include "core/Konstanty.h"
#include "core/vypocty/sun.h"

namespace db {
class Connection;
}

// One row of table "Asteroid" as read (columns Nazev, JD, Epoch, m, w, n, i, e, Den).
struct AsteroidRow {
    std::string Nazev;
    double JD = 0;      // epoch of the mean anomaly, Julian day
    int Epoch = 0;      // year of the equinox of the elements (2000 for J2000)
    double m = 0, w = 0, n = 0, i = 0, e = 0;  // degrees; e eccentricity
    double Den = 0;     // semi-major axis, AU
};

// Fills AsteroidNames[1..26] and AsteroidElements[1..26] from rows in table
// order (row k is asteroid k, code 100 + k); rows beyond the 26th are ignored.
// Entries without a row, and rows that are not an elliptic orbit (a <= 0,
// e outside [0, 1), a value not finite), stay zero and empty, so they are never
// computable. Returns the number of asteroids loaded.
int LoadAsteroids(const std::vector<AsteroidRow>& rows);

// The same from table "Asteroid" of a connection (rows by ID). A missing
// connection, table or column loads nothing (every entry stays empty); returns
// the number loaded.
int LoadAsteroids(db::Connection* conn);

// True when asteroid n (1..26) holds usable elements.
bool IsAsteroidLoaded(int n);

// Geocentric position of asteroid n (1..26) in a slot (0..6) at a Julian day
// (UT): writes AsteroidPositions[slot][n] (delka, sirka, deklinace in degrees,
// ecliptic and equator of date, the orbit taken from its elements' equinox to
// J2000 and precessed to the date; znameni, Vladce, retr; the distances of the
// last evaluation). No speed.
// Recomputes the Sun in kScratchSlot at every evaluation, then overwrites SunVector.x
// and .y with its own Sun of date. An asteroid that was not loaded, or an
// argument out of range, leaves everything untouched.
void CalcAsteroid(int n, int slot, double jd);
