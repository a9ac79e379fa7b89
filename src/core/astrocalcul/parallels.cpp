// Declination and latitude parallels of the planets and asteroids.
#include <cmath>

#include "core/Settings.h"
#include "core/astrocalcul/aspects.h"

namespace {

enum class ParallelKind { Declination, Latitude };

// Declination or latitude (degrees) of a planet or asteroid code in a slot.
bool ObjectValue(int code, int slot, ParallelKind kind, double& out) {
    const int x = ObjectIndexOf(code);
    if (slot < 0 || slot >= kSlots || x == 0) return false;
    switch (ObjectKindOf(code)) {
    case ObjectKind::Body: {
        const PL& p = Planets[slot][x];
        out = kind == ParallelKind::Declination ? p.deklinace : p.sirka;
        return true;
    }
    case ObjectKind::Asteroid: {
        const AstPozice& a = AsteroidPositions[slot][x];
        out = kind == ParallelKind::Declination ? a.deklinace : a.sirka;
        return true;
    }
    default: return false;
    }
}

void CalcParallels(int slot, ParallelKind kind, DeklAspekt (&m)[kBodySlots + 1][kBodySlots + 1],
                   double orb) {
    // A single chart against itself; an outer chart against the natal one.
    const bool single = slot <= kNatalSlot;
    const int ref = single ? slot : kNatalSlot;
    const Byte same = kind == ParallelKind::Declination ? 1 : 3;
    const Byte opposite = kind == ParallelKind::Declination ? 2 : 4;

    for (auto& row : m)
        for (auto& cell : row) cell.Cislo = 0;

    for (int q = 1; q <= kBodySlots; ++q) {
        const int a = BodySlots[q].Cislo;
        if (!IsPlanetOrAsteroid(a) || !BodyActive[ref][q]) continue;
        double va;
        if (!ObjectValue(a, ref, kind, va)) continue;
        for (int r = 1; r <= kBodySlots; ++r) {
            if (single && r == q) continue;  // an object with itself
            const int b = BodySlots[r].Cislo;
            if (!IsPlanetOrAsteroid(b) || !BodyActive[slot][r]) continue;
            double vb;
            if (!ObjectValue(b, slot, kind, vb)) continue;
            const double diff = std::fabs(std::fabs(va) - std::fabs(vb));
            if (!(diff < orb)) continue;
            DeklAspekt& cell = m[q][r];
            cell.Orbis = diff;
            cell.Cislo = ((va >= 0) == (vb >= 0)) ? same : opposite;
            if (single) m[r][q] = cell;
        }
    }
}

}  // namespace

void CalcDeclinationParallels(int slot) {
    if (slot < 0 || slot >= kChartSlots) return;
    // Whole degrees; a value that cannot be read counts as the default.
    const double orb = ReadIntSetting(keys::DeklOrbis);
    CalcParallels(slot, ParallelKind::Declination, DeclinationParallels[slot], orb);
}

void CalcLatitudeParallels(int slot) {
    if (slot < 0 || slot >= kChartSlots) return;
    const double orb = ReadNumberSetting(keys::DeklOrbis) / 2.0;
    CalcParallels(slot, ParallelKind::Latitude, LatitudeParallels[slot], orb);
}
