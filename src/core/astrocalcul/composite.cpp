// The composite chart: slot 1 from the midpoints of the natal and partner charts.
#include <cmath>

#include "core/astrocalcul/aspects.h"
#include "core/astrocalcul/sidereal.h"
#include "core/vypocty/time.h"

namespace {

constexpr int kComposite = 1;

// House 1..12 of slot 1 in which a longitude lies; the highest house wins on
// a cusp; 0 when no house holds it.
Byte CompositeHouse(double longitude) { return HouseOfLongitude(Houses[kComposite], longitude, 0); }

double Mean(double a, double b) { return (a + b) / 2.0; }

// A planet or an asteroid of slot 1 from the same body in slots 2 and 3.
template <class Body>
void MidpointBody(Body& p, const Body& a, const Body& b, bool houses) {
    p.delka = Midpoint(a.delka, b.delka);
    p.sirka = Mean(a.sirka, b.sirka);
    p.deklinace = Mean(a.deklinace, b.deklinace);
    p.znameni = SignOf(p.delka);
    p.Vladce = RulerOf(p.znameni);
    if (houses) p.Dum = CompositeHouse(p.delka);
}

}  // namespace

void CalcComposite() {
    for (int i = 1; i <= kBodySlots; ++i) BodyActive[kComposite][i] = false;
    HousesValid[kComposite] = false;

    // Cusps: the midpoints of the first six, the opposite six across from them.
    if (HousesValid[2] && HousesValid[3]) {
        HousesValid[kComposite] = true;
        ChartSlots[kComposite].CasNeznamy = false;
        for (int k = 1; k <= 6; ++k) {
            const double mid = Midpoint(Houses[2][k].delka, Houses[3][k].delka);
            Houses[kComposite][k].delka = mid;
            double opposite = mid + 180.0;
            if (std::isfinite(opposite) && opposite >= 360.0) opposite = std::fmod(opposite, 360.0);
            Houses[kComposite][k + 6].delka = opposite;
        }
        for (int k = 1; k <= 12; ++k) {
            Dom& h = Houses[kComposite][k];
            h.znameni = SignOf(h.delka);
            h.Vladce = RulerOf(h.znameni);
        }
    }
    const bool houses = HousesValid[kComposite];

    for (int i = 1; i <= kBodySlots; ++i) {
        const int c = BodySlots[i].Cislo;
        if (c == 0 || !BodyActive[2][i] || !BodyActive[3][i]) continue;
        if (c >= 1 && c <= 10) {
            MidpointBody(Planets[kComposite][c], Planets[2][c], Planets[3][c], houses);
        } else if (c >= 11 && c <= 20) {
            Nehm& p = Points[kComposite][c];
            p.delka = Midpoint(Points[2][c].delka, Points[3][c].delka);
            if (houses) p.Dum = CompositeHouse(p.delka);
        } else if (c >= 101 && c <= 100 + kAsteroids) {
            MidpointBody(AsteroidPositions[kComposite][c - 100], AsteroidPositions[2][c - 100],
                         AsteroidPositions[3][c - 100], houses);
        } else if (c >= 201 && c <= 200 + kParts) {
            Body_cit& p = ArabicParts[kComposite][c - 200];
            p.delka = Midpoint(ArabicParts[2][c - 200].delka, ArabicParts[3][c - 200].delka);
            if (houses) p.Dum = CompositeHouse(p.delka);
        } else if (c >= 301 && c <= 300 + kStars) {
            Hvezda& p = StarPositions[kComposite][c - 300];
            p.delka = Midpoint(StarPositions[2][c - 300].delka, StarPositions[3][c - 300].delka);
            if (houses) p.Dum = CompositeHouse(p.delka);
        } else {
            continue;  // a code with no position array is not computable
        }
        BodyActive[kComposite][i] = true;
    }

    // The house in which each cusp's ruler stands.
    if (houses) {
        for (int k = 1; k <= 12; ++k) {
            const Byte ruler = Houses[kComposite][k].Vladce;
            Houses[kComposite][k].VladceVdome =
                (ruler >= 1 && ruler <= 10) ? CompositeHouse(Planets[kComposite][ruler].delka) : 0;
        }
    }

    // Counts of the composite's active objects by kind.
    PocetO& n = ActiveBodyCounts[kComposite];
    n = PocetO{};
    const int chosen = ChosenObjectCounts.celkem < kBodySlots ? ChosenObjectCounts.celkem : kBodySlots;
    for (int i = 1; i <= chosen; ++i) {
        const int c = BodySlots[i].Cislo;
        if (c == 0 || !BodyActive[kComposite][i]) continue;
        ++n.celkem;
        if (c <= 10) ++n.Planety;
        else if (c >= 11 && c <= 20) ++n.Nehmotne;
        else if (c >= 100 && c <= 199) ++n.Planetky;
        else if (c >= 200 && c <= 299) ++n.Body;
        else if (c >= 300 && c <= 399) ++n.Stalice;
    }
}
