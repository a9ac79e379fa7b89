// Declination and latitude parallels of the planets and asteroids.
#include <cmath>

#include "core/Settings.h"
#include "core/astrocalcul/aspects.h"

namespace {

enum class ParallelKind { Declination, Latitude };

// Declination or latitude (degrees) of a planet or asteroid code in a slot.
bool ObjectValue(int code, int slot, ParallelKind kind, double& out) {
    if (slot < 0 || slot >= kSlots) return false;
    if (code >= 1 && code <= 10) {
        const PL& p = Planets[slot][code];
        out = kind == ParallelKind::Declination ? p.deklinace : p.sirka;
        return true;
    }
    if (code >= 101 && code <= 100 + kAsteroids) {
        const AstPozice& a = AsteroidPositions[slot][code - 100];
        out = kind == ParallelKind::Declination ? a.deklinace : a.sirka;
        return true;
    }
    return false;
}

void CalcParallels(int slot, ParallelKind kind, DeklAspekt (&m)[kBodySlots + 1][kBodySlots + 1],
                   double orb) {
    const int ref = slot < 2 ? slot : 2;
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
            if (slot <= 2 && r == q) continue;  // an object with itself
            const int b = BodySlots[r].Cislo;
            if (!IsPlanetOrAsteroid(b) || !BodyActive[slot][r]) continue;
            double vb;
            if (!ObjectValue(b, slot, kind, vb)) continue;
            const double diff = std::fabs(std::fabs(va) - std::fabs(vb));
            if (!(diff < orb)) continue;
            DeklAspekt& cell = m[q][r];
            cell.Orbis = diff;
            cell.Cislo = ((va >= 0) == (vb >= 0)) ? same : opposite;
            if (slot <= 2) m[r][q] = cell;
        }
    }
}

}  // namespace

void CalcDeclinationParallels(int slot) {
    if (slot < 0 || slot >= kChartSlots) return;
    // Whole degrees; a value that cannot be read counts as the default.
    const double orb = ReadIntSetting("DeklOrbis", 1);
    CalcParallels(slot, ParallelKind::Declination, DeclinationParallels[slot], orb);
}

void CalcLatitudeParallels(int slot) {
    if (slot < 0 || slot >= kChartSlots) return;
    const double orb = ReadNumberSetting("DeklOrbis", 1.0) / 2.0;
    CalcParallels(slot, ParallelKind::Latitude, LatitudeParallels[slot], orb);
}
