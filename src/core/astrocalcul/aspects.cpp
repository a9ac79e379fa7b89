// Aspect matrices of a single chart and of a chart against the natal chart.
#include "core/astrocalcul/aspects.h"

#include <cmath>
#include <cstring>
#include <type_traits>

#include "core/astrocalcul/aspect_kinds.h"

namespace {

bool IsAngleCode(int code) { return code >= 13 && code <= 16; }

bool ValidSlot(int slot) { return slot >= 0 && slot < kUserSlots; }

// Cusps exist only for the user's chart slots 0..4.
bool HasCusps(int slot) {
    return slot >= 0 && slot < kChartSlots && HousesValid[slot] && ShowHouses[slot];
}

// The aspect kinds shown in a slot, in ascending order, gathered once per
// matrix so that each pair only walks the shown kinds.
struct ShownKinds {
    int count = 0;
    int kind[kAspectKinds];
    double angle[kAspectKinds];

    explicit ShownKinds(int slot) {
        for (int n = 1; n <= kAspectKinds; ++n) {
            if (!AspectShown[slot][n]) continue;
            kind[count] = n;
            angle[count] = AspectList[n].Uhel;
            ++count;
        }
    }
    // Same rule as NearestAspect: strictly nearer wins, ties keep the lower kind.
    int Nearest(double d, double& dev) const {
        int best = 0;
        double bestDev = 1000.0;
        for (int i = 0; i < count; ++i) {
            const double x = std::fabs(angle[i] - d);
            if (x < bestDev) {
                bestDev = x;
                best = kind[i];
            }
        }
        dev = bestDev;
        return best;
    }
};

// The aspect test of one pair: the nearest shown aspect, within its orb.
inline void TestPair(Aspekt& cell, const ShownKinds& shown, int a, int b, double d, int kind) {
    double dev;
    const int n = shown.Nearest(d, dev);
    if (n == 0) return;
    const double orb = GetOrb(a, b, n, kind);
    if (dev <= orb) {
        cell.Cislo = static_cast<Byte>(n);
        cell.Orbis = dev;
        cell.MaxOrbis = orb;
    }
}

void ClearMatrix(int slot) {
    static_assert(std::is_trivially_copyable_v<Aspekt>);
    std::memset(static_cast<void*>(&Aspects[slot]), 0, sizeof(Aspects[slot]));
}

// Codes, activity and longitudes of the body slots of one slot, gathered once.
struct BodyView {
    int code[kBodySlots + 1];
    bool active[kBodySlots + 1];
    double lon[kBodySlots + 1];
};

void FillView(BodyView& v, int slot) {
    for (int i = 1; i <= kBodySlots; ++i) {
        v.code[i] = BodySlots[i].Cislo;
        v.active[i] = v.code[i] != 0 && BodyActive[slot][i] &&
                      ObjectLongitude(v.code[i], slot, v.lon[i]);
        if (!v.active[i]) v.lon[i] = 0;
    }
}

}  // namespace

double AngularDistance(double a, double b) {
    const double d = std::fabs(a - b);
    return d > 180.0 ? std::fabs(360.0 - d) : d;
}

double Midpoint(double a, double b) {
    const double diff = std::fabs(a - b);
    double m;
    if (diff <= 180.0) {
        m = std::fmin(a, b) + diff / 2.0;
    } else {
        // The shorter arc runs through 0 Aries.
        const double hi = std::fmax(a, b), lo = std::fmin(a, b);
        m = hi + (360.0 - hi + lo) / 2.0;
    }
    if (std::isfinite(m) && m >= 360.0) m = std::fmod(m, 360.0);
    return m;
}

int NearestAspect(int slot, double distance) {
    if (!ValidSlot(slot)) return 0;
    int best = 0;
    double bestDev = 1000.0;
    for (int n = 1; n <= kAspectKinds; ++n) {
        if (!AspectShown[slot][n]) continue;
        const double dev = std::fabs(AspectList[n].Uhel - distance);
        if (dev < bestDev) {
            bestDev = dev;
            best = n;
        }
    }
    return best;
}

bool IsPlanetOrAsteroid(int code) {
    const ObjectKind k = ObjectKindOf(code);
    return k == ObjectKind::Body || k == ObjectKind::Asteroid;
}

bool ObjectLongitude(int code, int slot, double& longitude) {
    const int x = ObjectIndexOf(code);
    if (slot < 0 || slot >= kSlots || x == 0) return false;
    switch (ObjectKindOf(code)) {
    case ObjectKind::Body: longitude = Planets[slot][x].delka; break;
    case ObjectKind::Point: longitude = Points[slot][x].delka; break;
    case ObjectKind::Asteroid: longitude = AsteroidPositions[slot][x].delka; break;
    case ObjectKind::Part:
        if (slot >= kChartSlots) return false;
        longitude = ArabicParts[slot][x].delka;
        break;
    case ObjectKind::Star:
        if (slot >= kChartSlots) return false;
        longitude = StarPositions[slot][x].delka;
        break;
    default: return false;
    }
    return std::isfinite(longitude);
}

void CalcChartAspects(int slot) {
    if (!ValidSlot(slot)) return;
    ClearMatrix(slot);
    const ShownKinds shown(slot);
    if (shown.count == 0) return;

    BodyView v;
    FillView(v, slot);
    auto& m = Aspects[slot];

    // Body pairs, an object with itself included; the matrix is symmetric.
    for (int q = 1; q <= kBodySlots; ++q) {
        if (!v.active[q]) continue;
        const int a = v.code[q];
        for (int r = q; r <= kBodySlots; ++r) {
            if (!v.active[r]) continue;
            const int b = v.code[r];
            if ((a == 11 && b == 12) || (a == 12 && b == 11)) continue;  // the two nodes
            if ((a == 19 && b == 20) || (a == 20 && b == 19)) continue;  // vertex, antivertex
            if (IsAngleCode(a) && IsAngleCode(b)) continue;              // two angles
            const double d = AngularDistance(v.lon[q], v.lon[r]);
            Aspekt& cell = m[q][r];
            cell.Uhel = d;
            TestPair(cell, shown, a, b, d, 1);
            m[r][q] = cell;
        }
    }

    // Bodies against the cusps; the angles are cusps themselves.
    if (HasCusps(slot)) {
        for (int q = 1; q <= kBodySlots; ++q) {
            if (!v.active[q] || IsAngleCode(v.code[q])) continue;
            for (int k = 1; k <= 12; ++k) {
                const double d = AngularDistance(v.lon[q], Houses[slot][k].delka);
                Aspekt& cell = m[q][kCuspBase + k];
                cell.Uhel = d;
                TestPair(cell, shown, v.code[q], kCuspClass, d, 1);
                m[kCuspBase + k][q] = cell;
            }
        }
    }
}

void CalcCrossAspects(int slot) {
    if (slot <= kNatalSlot || slot >= kUserSlots) return;
    ClearMatrix(slot);
    const ShownKinds shown(slot);
    if (shown.count == 0) return;
    const int kind = slot == kPartnerSlot ? 2 : 3;  // orb kind: partner, else transit

    BodyView natal, outer;
    FillView(natal, kNatalSlot);
    FillView(outer, slot);
    auto& m = Aspects[slot];

    for (int q = 1; q <= kBodySlots; ++q) {
        if (!natal.active[q]) continue;
        const int a = natal.code[q];
        for (int r = 1; r <= kBodySlots; ++r) {
            if (!outer.active[r]) continue;
            const int b = outer.code[r];
            if (ObjectKindOf(a) == ObjectKind::Star && ObjectKindOf(b) == ObjectKind::Star)
                continue;  // two fixed stars
            const double d = AngularDistance(natal.lon[q], outer.lon[r]);
            Aspekt& cell = m[q][r];
            cell.Uhel = d;
            TestPair(cell, shown, a, b, d, kind);
        }
    }

    const bool outerCusps = HasCusps(slot);
    const bool natalCusps = HasCusps(kNatalSlot);

    // Natal bodies (the angles included) against the slot's cusps.
    if (outerCusps) {
        for (int q = 1; q <= kBodySlots; ++q) {
            if (!natal.active[q]) continue;
            for (int k = 1; k <= 12; ++k) {
                const double d = AngularDistance(natal.lon[q], Houses[slot][k].delka);
                Aspekt& cell = m[q][kCuspBase + k];
                cell.Uhel = d;
                TestPair(cell, shown, natal.code[q], kCuspClass, d, kind);
            }
        }
    }

    // The natal cusps against the slot's bodies.
    if (natalCusps) {
        for (int k = 1; k <= 12; ++k) {
            for (int r = 1; r <= kBodySlots; ++r) {
                if (!outer.active[r]) continue;
                const double d = AngularDistance(outer.lon[r], Houses[kNatalSlot][k].delka);
                Aspekt& cell = m[kCuspBase + k][r];
                cell.Uhel = d;
                TestPair(cell, shown, outer.code[r], kCuspClass, d, kind);
            }
        }
    }

    // Cusp against cusp: the slot's cusp in the row, the natal cusp in the column.
    if (outerCusps && natalCusps) {
        for (int r = 1; r <= 12; ++r) {
            for (int k = 1; k <= 12; ++k) {
                const double d = AngularDistance(Houses[slot][r].delka, Houses[kNatalSlot][k].delka);
                Aspekt& cell = m[kCuspBase + r][kCuspBase + k];
                cell.Uhel = d;
                TestPair(cell, shown, kCuspClass, kCuspClass, d, kind);
            }
        }
    }
}
