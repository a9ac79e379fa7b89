// Strength score of the ten planets of a chart slot.
#include <cmath>

#include "core/astrocalcul/summary.h"

namespace {

// Body slot of an object code, 0 when it is not chosen.
int BodySlotOf(int code) {
    for (int i = 1; i <= kBodySlots; ++i)
        if (BodySlots[i].Cislo == code) return i;
    return 0;
}

int DignityScore(const sila_planet& f) {
    int score = 0;
    if (f.domicil) score += 5;
    if (f.povyseni) score += 4;
    if (f.exil) score -= 5;
    if (f.pad) score -= 4;
    if (f.recepce) score += 5;
    if (f.zivel) score += 3;
    if (f.dekan) score += 3;
    if (f.tvar) score += 1;
    if (f.hranice) score += 2;
    if (f.peri) score -= 5;
    return score;
}

int HouseScore(int house) {
    switch (house) {
        case 4: case 7: case 11: return 4;
        case 2: case 5: return 3;
        case 9: return 2;
        case 3: return 1;
        case 12: return -5;
        case 6: case 8: return -4;
        default: return 0;
    }
}

// Score by the distance from the Sun (degrees, 0..180).
int SunDistanceScore(double planet, double sun) {
    double d = std::fabs(planet - sun);
    for (int guard = 0; d > 180.0 && guard < 8; ++guard) d = std::fabs(d - 360.0);
    if (!(d <= 180.0)) return 0;  // not a finite angle
    if (d <= 16.0 / 60.0) return 5;
    if (d < 7.0) return -5;
    if (d < 12.0) return -4;
    return 5;
}

}  // namespace

void CalcPlanetStrength(int slot) {
    if (slot < 0 || slot >= kChartSlots) return;
    for (int p = kFirstBody; p <= kLastBody; ++p) Planets[slot][p].Body = 0;

    // Dignities, motion and house of the active planets.
    for (int p = kFirstBody; p <= kLastBody; ++p) {
        if (!IsObjectInSlot(p, slot)) continue;
        const PL& pl = Planets[slot][p];
        int score = DignityScore(DignityFlags[slot][p]);
        score += pl.rychlost > 1.0 ? 2 : -2;
        score += pl.retr ? -5 : 4;
        // A house placement means something only while the slot has houses.
        if (HousesValid[slot]) score += HouseScore(pl.Dum);
        Planets[slot][p].Body += score;
    }

    // The Moon's phase: waxing helps.
    Planets[slot][2].Body += Planets[slot][2].Faze == 1 ? 2 : -2;

    // Distance from the Sun, planets 2..10.
    for (int p = 2; p <= kLastBody; ++p)
        Planets[slot][p].Body += SunDistanceScore(Planets[slot][p].delka, Planets[slot][1].delka);

    // Aspects to the node and to the benefics and malefics (body slots 4..7
    // always hold Venus, Mars, Jupiter and Saturn).
    const auto& m = Aspects[slot];
    const int node = BodySlotOf(11);
    for (int p = kFirstBody; p <= kLastBody; ++p) {
        if (!IsObjectInSlot(p, slot)) continue;
        const int row = BodySlotOf(p);
        if (row == 0) continue;
        int score = 0;
        if (node != 0) {
            const int a = m[row][node].Cislo;
            if (a == 1) score += 3;
            if (a == 5) score -= 3;
        }
        for (int other : {4, 6}) {  // Venus, Jupiter
            if (p == other) continue;
            const int a = m[row][other].Cislo;
            if (a == 1) score += 5;
            if (a == 2) score += 3;
            if (a == 4) score += 4;
        }
        for (int other : {5, 7}) {  // Mars, Saturn
            if (p == other) continue;
            const int a = m[row][other].Cislo;
            if (a == 1) score -= 5;
            if (a == 3) score -= 3;
            if (a == 5) score -= 4;
        }
        Planets[slot][p].Body += score;
    }
}
