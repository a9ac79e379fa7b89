// The composite chart: slot 1 from the midpoints of the natal and partner charts.
#include <cmath>

#include "core/astrocalcul/aspects.h"
#include "core/astrocalcul/sidereal.h"
#include "core/vypocty/time.h"

namespace {

// House 1..12 of slot 1 in which a longitude lies; the highest house wins on
// a cusp; 0 when no house holds it.
Byte CompositeHouse(double longitude) { return HouseOfLongitude(Houses[kCompositeSlot], longitude, 0); }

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
    for (int i = 1; i <= kBodySlots; ++i) BodyActive[kCompositeSlot][i] = false;
    HousesValid[kCompositeSlot] = false;

    // Cusps: the midpoints of the first six, the opposite six across from them.
    if (HousesValid[kNatalSlot] && HousesValid[kPartnerSlot]) {
        HousesValid[kCompositeSlot] = true;
        ChartSlots[kCompositeSlot].CasNeznamy = false;
        for (int k = 1; k <= 6; ++k) {
            const double mid = Midpoint(Houses[kNatalSlot][k].delka, Houses[kPartnerSlot][k].delka);
            Houses[kCompositeSlot][k].delka = mid;
            double opposite = mid + 180.0;
            if (std::isfinite(opposite) && opposite >= 360.0) opposite = std::fmod(opposite, 360.0);
            Houses[kCompositeSlot][k + 6].delka = opposite;
        }
        for (int k = 1; k <= 12; ++k) {
            Dom& h = Houses[kCompositeSlot][k];
            h.znameni = SignOf(h.delka);
            h.Vladce = RulerOf(h.znameni);
        }
    }
    const bool houses = HousesValid[kCompositeSlot];

    for (int i = 1; i <= kBodySlots; ++i) {
        const int c = BodySlots[i].Cislo;
        if (c == 0 || !BodyActive[kNatalSlot][i] || !BodyActive[kPartnerSlot][i]) continue;
        const int x = ObjectIndexOf(c);
        if (x == 0) continue;  // a code with no position array is not computable
        constexpr int N = kNatalSlot, P = kPartnerSlot;
        switch (ObjectKindOf(c)) {
        case ObjectKind::Body:
            MidpointBody(Planets[kCompositeSlot][x], Planets[N][x], Planets[P][x], houses);
            break;
        case ObjectKind::Point: {
            Nehm& p = Points[kCompositeSlot][x];
            p.delka = Midpoint(Points[N][x].delka, Points[P][x].delka);
            if (houses) p.Dum = CompositeHouse(p.delka);
            break;
        }
        case ObjectKind::Asteroid:
            MidpointBody(AsteroidPositions[kCompositeSlot][x], AsteroidPositions[N][x],
                         AsteroidPositions[P][x], houses);
            break;
        case ObjectKind::Part: {
            Body_cit& p = ArabicParts[kCompositeSlot][x];
            p.delka = Midpoint(ArabicParts[N][x].delka, ArabicParts[P][x].delka);
            if (houses) p.Dum = CompositeHouse(p.delka);
            break;
        }
        case ObjectKind::Star: {
            Hvezda& p = StarPositions[kCompositeSlot][x];
            p.delka = Midpoint(StarPositions[N][x].delka, StarPositions[P][x].delka);
            if (houses) p.Dum = CompositeHouse(p.delka);
            break;
        }
        default:
            continue;
        }
        BodyActive[kCompositeSlot][i] = true;
    }

    // The house in which each cusp's ruler stands.
    if (houses) {
        for (int k = 1; k <= 12; ++k) {
            const Byte ruler = Houses[kCompositeSlot][k].Vladce;
            Houses[kCompositeSlot][k].VladceVdome =
                ObjectKindOf(ruler) == ObjectKind::Body ? CompositeHouse(Planets[kCompositeSlot][ruler].delka) : 0;
        }
    }

    // Counts of the composite's active objects by kind.
    PocetO& n = ActiveBodyCounts[kCompositeSlot];
    n = PocetO{};
    const int chosen = ChosenObjectCounts.celkem < kBodySlots ? ChosenObjectCounts.celkem : kBodySlots;
    for (int i = 1; i <= chosen; ++i) {
        const int c = BodySlots[i].Cislo;
        if (c == 0 || !BodyActive[kCompositeSlot][i]) continue;
        ++n.celkem;
        switch (ObjectKindOf(c)) {
        case ObjectKind::Body: ++n.Planety; break;
        case ObjectKind::Point: ++n.Nehmotne; break;
        case ObjectKind::Asteroid: ++n.Planetky; break;
        case ObjectKind::Part: ++n.Body; break;
        case ObjectKind::Star: ++n.Stalice; break;
        default: break;
        }
    }
}
