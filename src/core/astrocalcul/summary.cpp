// Distribution counts of the planets and the summary text of a chart.
#include "core/astrocalcul/summary.h"

#include <cmath>
#include <cstdlib>

namespace {

bool ValidSlot(int slot) { return slot >= 0 && slot < kChartSlots; }

bool ValidSign(int s) { return s >= 1 && s <= 12; }

// Adds one count per active planet by a class function of its sign or house,
// then the Sun and the Moon once more (active or not).
template <typename Field, typename ClassOf>
void CountPlanets(int slot, Byte* counts, int classes, Field field, ClassOf classOf) {
    for (int i = 1; i <= classes; ++i) counts[i] = 0;
    auto add = [&](int p) {
        const int c = classOf(field(Planets[slot][p]));
        if (c >= 1 && c <= classes) ++counts[c];
    };
    for (int p = kFirstBody; p <= kLastBody; ++p)
        if (IsObjectInSlot(p, slot)) add(p);
    add(1);
    add(2);
}

int ByThree(int v) { return ValidSign(v) ? (v - 1) % 3 + 1 : 0; }
int ByFour(int v) { return ValidSign(v) ? (v - 1) % 4 + 1 : 0; }
int SignOfPlanet(const PL& p) { return p.znameni; }
int HouseOfPlanet(const PL& p) { return p.Dum; }

// True when L lies on the arc from `from` forward to `to` (from included).
bool OnForwardArc(double from, double to, double l) {
    return to > from ? (l >= from && l < to) : (l >= from || l < to);
}

// Weighted hemisphere counts: counts[2] when on the arc from..to, else counts[1].
void CountHalves(int slot, Byte* counts, double from, double to) {
    for (int p = kFirstBody; p <= kLastBody; ++p) {
        if (!IsObjectInSlot(p, slot)) continue;
        const int w = p <= 2 ? 2 : 1;
        counts[OnForwardArc(from, to, Planets[slot][p].delka) ? 2 : 1] += w;
    }
}

// The first index of the largest (or smallest) of v[1..n].
int FirstExtreme(const int* v, int n, bool largest) {
    int best = 1;
    for (int i = 2; i <= n; ++i)
        if (largest ? v[i] > v[best] : v[i] < v[best]) best = i;
    return best;
}

// True when every other value differs from v[at] by at least gap in the
// given direction (below the maximum, above the minimum).
bool StandsOut(const int* v, int n, int at, int gap, bool largest) {
    for (int i = 1; i <= n; ++i) {
        if (i == at) continue;
        if (largest ? v[at] - v[i] < gap : v[i] - v[at] < gap) return false;
    }
    return true;
}

}  // namespace

void CountQualities(int slot) {
    if (!ValidSlot(slot)) return;
    CountPlanets(slot, QualityCounts[slot], 3, SignOfPlanet, ByThree);
}

void CountElements(int slot) {
    if (!ValidSlot(slot)) return;
    CountPlanets(slot, ElementCounts[slot], 4, SignOfPlanet, ByFour);
}

void CountPolarity(int slot) {
    if (!ValidSlot(slot)) return;
    // A sign outside 1..12 counts as even.
    CountPlanets(slot, PolarityCounts[slot], 2, SignOfPlanet,
                 [](int s) { return (ValidSign(s) && s % 2 == 1) ? 1 : 2; });
}

void CountHouseModes(int slot) {
    if (!ValidSlot(slot)) return;
    for (auto& c : HouseModeCounts[slot]) c = 0;
    if (!HousesValid[slot]) return;
    CountPlanets(slot, HouseModeCounts[slot], 3, HouseOfPlanet, ByThree);
}

void CountHouseElements(int slot) {
    if (!ValidSlot(slot)) return;
    for (auto& c : HouseElementCounts[slot]) c = 0;
    if (!HousesValid[slot]) return;
    CountPlanets(slot, HouseElementCounts[slot], 4, HouseOfPlanet, ByFour);
}

void CountHemispheresAsc(int slot) {
    if (!ValidSlot(slot)) return;
    for (auto& c : HorizonCounts[slot]) c = 0;
    if (!IsObjectInSlot(13, slot) || !IsObjectInSlot(14, slot)) return;
    // From the Ascendant forward to the Descendant lies the half below the horizon.
    CountHalves(slot, HorizonCounts[slot], Points[slot][13].delka, Points[slot][14].delka);
}

void CountHemispheresMC(int slot) {
    if (!ValidSlot(slot)) return;
    for (auto& c : MeridianCounts[slot]) c = 0;
    if (!IsObjectInSlot(15, slot) || !IsObjectInSlot(16, slot)) return;
    // From the IC forward to the MC lies the western half.
    CountHalves(slot, MeridianCounts[slot], Points[slot][16].delka, Points[slot][15].delka);
}

void BuildSummaryCodes(int slot) {
    if (!ValidSlot(slot)) return;
    std::string& out = SummaryCodes[slot];
    out.clear();
    auto append = [&](int n) {
        out += SumTexts[n];
        out += ' ';
    };

    // Polarity and horizon together: odd/above against even/below.
    const int a = PolarityCounts[slot][1] + HorizonCounts[slot][1];
    const int b = PolarityCounts[slot][2] + HorizonCounts[slot][2];
    const int ab = a - b;
    if (ab >= 3 && ab <= 5) append(1);
    else if (ab >= 6 && ab <= 9) append(2);
    else if (ab >= 10) append(3);
    if (-ab >= 3 && -ab <= 5) append(4);
    else if (-ab >= 6 && -ab <= 9) append(5);
    else if (-ab >= 10) append(6);
    if (std::abs(ab) <= 2) append(7);

    const int east = MeridianCounts[slot][1], west = MeridianCounts[slot][2];
    const int above = HorizonCounts[slot][1], below = HorizonCounts[slot][2];
    if (east - west >= 4) append(8);
    if (west - east >= 4) append(9);
    if (below - above >= 4 && east - west >= 4) append(10);
    if (below - above >= 4 && west - east >= 4) append(11);
    if (above - below >= 4 && west - east >= 4) append(12);
    if (above - below >= 4 && east - west >= 4) append(13);

    // Qualities of signs and houses together.
    int t[4];
    for (int q = 1; q <= 3; ++q) t[q] = QualityCounts[slot][q] + HouseModeCounts[slot][q];
    const int tMax = FirstExtreme(t, 3, true);
    if (StandsOut(t, 3, tMax, 4, true)) append(13 + tMax);
    const int tMin = FirstExtreme(t, 3, false);
    if (StandsOut(t, 3, tMin, 4, false)) {
        if (tMin == 1) append(17);
        else if (tMin == 2) append(18);
    }

    // Elements of signs and houses together.
    int e[5];
    for (int k = 1; k <= 4; ++k) e[k] = ElementCounts[slot][k] + HouseElementCounts[slot][k];
    const int eMax = FirstExtreme(e, 4, true);
    if (StandsOut(e, 4, eMax, 2, true)) append(18 + eMax);
    const int eMin = FirstExtreme(e, 4, false);
    if (StandsOut(e, 4, eMin, 2, false)) append(22 + eMin);
}

void CalcChartSummary(int slot) {
    if (!ValidSlot(slot)) return;
    CountQualities(slot);
    CountHouseModes(slot);
    CountElements(slot);
    CountHouseElements(slot);
    CountPolarity(slot);
    CountHemispheresAsc(slot);
    CountHemispheresMC(slot);
    BuildSummaryCodes(slot);
    CalcDignities(slot);
}
