// The chart of one slot in the fixed order, the body masks and counts, the sign rulers.
#include "core/astrocalcul/chart.h"

#include <cmath>
#include <optional>
#include <string>

#include "core/DateCodec.h"
#include "core/Settings.h"
#include "core/Vypocty.h"
#include "core/astrocalcul/aspects.h"
#include "core/astrocalcul/sidereal.h"
#include "core/astrocalcul/summary.h"
#include "core/store/keys.h"
#include "core/vypocty/houses.h"

const BodyRoutine kBodyRoutines[11] = {nullptr,    CalcSun,     CalcMoon,   CalcMercury,
                                       CalcVenus,  CalcMars,    CalcJupiter, CalcSaturn,
                                       CalcUranus, CalcNeptune, CalcPluto};

namespace {

void CountInto(PocetO& p, int code) {
    p.celkem++;
    switch (ObjectKindOf(code)) {
    case ObjectKind::Body: p.Planety++; break;
    case ObjectKind::Point: p.Nehmotne++; break;
    case ObjectKind::Asteroid: p.Planetky++; break;
    case ObjectKind::Part: p.Body++; break;
    case ObjectKind::Star: p.Stalice++; break;
    default: break;
    }
}

// House of a longitude among the slot's own cusps; `keep` without houses.
Byte OwnHouse(int slot, double lon, Byte keep) {
    return HousesValid[slot] ? HouseOfLongitude(Houses[slot], lon, keep) : keep;
}

// True for the partner and transit slots while the natal chart has houses.
bool HasNatalHouses(int slot) {
    return (slot == kPartnerSlot || slot == kTransitSlot) && HousesValid[kNatalSlot];
}

// House of a longitude among the natal cusps, for the partner and transit slots.
Byte NatalHouse(int slot, double lon, Byte keep) {
    return HasNatalHouses(slot) ? HouseOfLongitude(Houses[kNatalSlot], lon, keep) : keep;
}

// House and natal house of an object of the slot.
template <class Object>
void PlaceInHouses(Object& p, int slot) {
    p.Dum = OwnHouse(slot, p.delka, p.Dum);
    p.DumNat = NatalHouse(slot, p.delka, p.DumNat);
}

// Cusps of the slot's system with their signs and rulers, the natal house of
// each cusp in the outer slots, and the house of each cusp's ruler.
void PlaceCusps(int slot, int system) {
    for (int u = 1; u <= 12; ++u) {
        Dom& h = Houses[slot][u];
        h.delka = SystemCusps[system][u];
        h.znameni = SignOf(h.delka);
        h.Vladce = SignRulers[h.znameni];
    }
    if (HasNatalHouses(slot))
        for (int u = 1; u <= 12; ++u) {
            Dom& h = Houses[slot][u];
            h.VDome = HouseOfLongitude(Houses[kNatalSlot], h.delka, h.VDome);
        }
    for (int u = 1; u <= 12; ++u) {
        Dom& h = Houses[slot][u];
        if (ObjectKindOf(h.Vladce) == ObjectKind::Body)
            h.VladceVdome = HouseOfLongitude(Houses[slot], Planets[slot][h.Vladce].delka, h.VladceVdome);
    }
}

// Sign, ruler, house and natal house of the ten bodies.
void PlaceBodies(int slot) {
    for (int b = kFirstBody; b <= kLastBody; ++b) {
        PL& p = Planets[slot][b];
        p.znameni = SignOf(p.delka);
        p.Vladce = SignRulers[p.znameni];
        PlaceInHouses(p, slot);
    }
}

// Houses and signs of the points 11..20 shown in the slot.
void PlacePoints(int slot) {
    for (int k = kFirstPoint; k <= kLastPoint; ++k) Points[slot][k].Dum = 0;
    for (int k = kFirstPoint; k <= kLastPoint; ++k) {
        if (!IsObjectInSlot(k, slot)) continue;
        Nehm& p = Points[slot][k];
        PlaceInHouses(p, slot);
        p.znameni = SignOf(p.delka);
    }
    // The angles stand in the house their own cusp opens.
    if (slot <= kNatalSlot && HousesValid[slot]) {
        const Dom* h = Houses[slot];
        if (Points[slot][13].delka == h[1].delka) Points[slot][13].Dum = 1;
        if (Points[slot][14].delka == h[7].delka) Points[slot][14].Dum = 7;
        if (Points[slot][15].delka == h[10].delka) Points[slot][15].Dum = 10;
        if (Points[slot][16].delka == h[4].delka) Points[slot][16].Dum = 4;
    }
}

void ComputeComposite() {
    CalcComposite();
    CalcChartAspects(kCompositeSlot);
    CalcDeclinationParallels(kCompositeSlot);
    CalcLatitudeParallels(kCompositeSlot);
    CalcChartSummary(kCompositeSlot);
    CalcPlanetStrength(kCompositeSlot);
}

}  // namespace

void CalcChartBodies(int slot, double jd, int last) {
    if (last > kLastBody) last = kLastBody;
    for (int b = kFirstBody; b <= last; ++b) kBodyRoutines[b](slot, jd);
    for (int b = kFirstBody; b <= last; ++b) ApplyAberration(slot, b);
}

void CountBodies() {
    ChosenObjectCounts = PocetO{};
    for (int i = 1; i <= kBodySlots; ++i)
        if (BodySlots[i].Cislo != 0) CountInto(ChosenObjectCounts, BodySlots[i].Cislo);
}

void BuildBodyMasks() {
    const int n = ChosenObjectCounts.celkem;
    for (int s = 0; s < kChartSlots; ++s) {
        const Clovek& c = ChartSlots[s];
        const int year = DecodeDate(c.Datum).year;
        for (int i = 1; i <= kBodySlots; ++i) BodyComputable[s][i] = true;
        for (int i = 1; i <= n && i <= kBodySlots; ++i) {
            const int code = BodySlots[i].Cislo;
            const ObjectKind kind = ObjectKindOf(code);
            bool ok = true;
            if (code == 10 && (year < 1800 || year > 2060)) ok = false;
            if (c.CasNeznamy && ((code >= 13 && code <= 16) || code == 19 || code == 20 ||
                                 kind == ObjectKind::Part))
                ok = false;
            if (kind == ObjectKind::Asteroid &&
                (year < AsteroidMinYear || year > AsteroidMaxYear || !IsAsteroidLoaded(ObjectIndexOf(code))))
                ok = false;
            BodyComputable[s][i] = ok;
        }
        ActiveBodyCounts[s] = PocetO{};
        for (int i = 1; i <= kBodySlots; ++i) {
            BodyActive[s][i] = ObjectShown[s][i] && BodyComputable[s][i];
            if (BodySlots[i].Cislo != 0 && BodyActive[s][i]) CountInto(ActiveBodyCounts[s], BodySlots[i].Cislo);
        }
    }
}

void LoadSignRulers() {
    for (int i = 1; i <= 12; ++i) {
        const int r = ReadIntSetting(keys::Vladce(i));
        SignRulers[i] = static_cast<Byte>(ObjectKindOf(r) == ObjectKind::Body ? r : ClassicRulers[i]);
    }
}

int PreferredHouseSystem() { return ReadIntSetting(keys::PreferDum); }

int PolarHouseSystem() { return ReadIntSetting(keys::PreferDumKruh); }

int HouseSystemAtLatitude(int wanted, double latitude) {
    const int system = wanted >= 1 && wanted <= 16 ? wanted : 1;
    // The polar rule holds north and south alike.
    if (system <= 4 && !(std::fabs(latitude) < kQuadrantHouseLatitudeLimit)) return PolarHouseSystem();
    return system;
}

bool ComputeChartSlot(int slot) {
    // A name of the program's own follows the moment computed (and the language).
    RenameChart(slot);
    if (slot == kCompositeSlot) {
        ComputeComposite();
        return true;
    }
    if (slot < 0 || slot >= kChartSlots) return false;
    Clovek& c = ChartSlots[slot];
    const double jd = c.JD;

    CalcChartBodies(slot, jd);

    // The rows 1..4 hold no cusps beyond the polar circles: never place or draw them.
    const int system = HouseSystemAtLatitude(c.Dum, c.MistoSirka);
    c.Dum = static_cast<Byte>(system);
    CalcHouses(slot, system, c.MistoDelka, c.MistoSirka, jd);
    if (HousesValid[slot]) PlaceCusps(slot, system);
    PlaceBodies(slot);

    if (IsObjectInSlot(18, slot)) CalcSevenYearPoint(slot, jd);
    if (IsObjectInSlot(19, slot) || IsObjectInSlot(20, slot)) CalcVertex(slot, jd, c.MistoSirka);

    const PocetO& counts = ActiveBodyCounts[slot];
    if (counts.Nehmotne != 0) PlacePoints(slot);
    if (counts.Body != 0 && IsObjectInSlot(13, slot)) {
        CalcArabicParts(slot);
        for (int j = 1; j <= kParts; ++j) {
            if (!IsObjectInSlot(PartCode(j), slot)) continue;
            Body_cit& p = ArabicParts[slot][j];
            PlaceInHouses(p, slot);
            p.znameni = SignOf(p.delka);
        }
    }
    if (counts.Planetky != 0) {
        for (int j = 1; j <= kAsteroids; ++j) {
            if (!IsObjectInSlot(AsteroidCode(j), slot)) continue;
            CalcAsteroid(j, slot, jd);
            AstPozice& p = AsteroidPositions[slot][j];
            PlaceInHouses(p, slot);
        }
    }
    if (counts.Stalice != 0) {
        for (int j = 1; j <= kStars; ++j) {
            if (!IsObjectInSlot(StarCode(j), slot)) continue;
            CalcFixedStar(j, slot, jd);
            Hvezda& p = StarPositions[slot][j];
            PlaceInHouses(p, slot);
            p.znameni = SignOf(p.delka);
        }
    }
    if (ReadBoolSetting(keys::Sider)) ChartToSidereal(slot);

    if (slot == kNowSlot || slot == kNatalSlot)
        CalcChartAspects(slot);
    else
        CalcCrossAspects(slot);
    CalcDeclinationParallels(slot);
    CalcLatitudeParallels(slot);
    CalcChartSummary(slot);
    CalcPlanetStrength(slot);
    return true;
}
