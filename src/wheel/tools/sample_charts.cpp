// Hand-made chart states for samples, benchmark and tests.
#include "wheel/tools/SampleCharts.h"

#include <cmath>

#include "core/DateCodec.h"
#include "core/Phrases.h"

namespace {

// The object codes of BodySlots 1..30 in slot order; kOffsets and the flags set in FillSampleChart
// follow the same order.
const int kCodes[kBodySlots] = {1,   2,   3,   4,   5,   6,   7,   8,   9,   10,  11,  12,  13,  14,  15,
                                16,  17,  18,  19,  20,  101, 102, 103, 104, 105, 117, 201, 209, 238, 301};

// Offsets from the base longitude, in the order of kCodes; a small stellium
// around the Sun exercises the spreading.
const double kOffsets[kBodySlots] = {0,    137.5, 8.2,  -14.9, 211.3, 96.4,  301.7, 33.8,  248.6, 190.2,
                                     62.1, 242.1, 0,    180,   271.3, 91.3,   155.3, 17.6,  275.4, 95.4,
                                     4.1,  322.8, 118.9, 2.6,  167.4, 70.3,  228.8, 5.9,   341.2, 49.7};

// The angle in degrees of each aspect kind, indexed by kind; index 0 is unused and kind 1 is at 0
// degrees.
const int kAngles[kAspectKinds + 1] = {0,  0,  60, 90,  120, 180, 72, 144, 45, 135, 40,
                                       80, 160, 30, 150, 36,  108, 51, 102, 154, 32};

// The longitude field of an object of kCodes in a slot.
double& LongitudeOf(int code, int slot) {
    const int i = ObjectIndexOf(code);
    switch (ObjectKindOf(code)) {
    case ObjectKind::Body: return Planets[slot][i].delka;
    case ObjectKind::Point: return Points[slot][i].delka;
    case ObjectKind::Asteroid: return AsteroidPositions[slot][i].delka;
    case ObjectKind::Part: return ArabicParts[slot][i].delka;
    default: return StarPositions[slot][i].delka;
    }
}

// The highest kind Find tries; FillSampleAspects sets it before its Find calls.
int g_maxKind = kAspectKinds;

// Folds the distance of two longitudes to at most 180 and keeps the kind nearest to it within its
// orb (6 for kinds 1 to 5, else 1.5); on a tie the lower kind stays, and Cislo 0 means none fits.
// E.g. 10 and 350 give d = 20, which no kind up to 5 reaches; 10 and 72 give d = 62, kind 2 at 2.
Aspekt Find(double a, double b) {
    double d = std::fabs(To360(a) - To360(b));
    if (d > 180) d = 360 - d;
    Aspekt best;
    for (int k = 1; k <= g_maxKind; ++k) {
        const double orb = k <= 5 ? 6 : 1.5;
        const double dev = std::fabs(d - kAngles[k]);
        if (dev <= orb && (best.Cislo == 0 || dev < best.Orbis)) {
            best.Cislo = static_cast<Byte>(k);
            best.Uhel = d;
            best.Orbis = dev;
            best.MaxOrbis = orb;
        }
    }
    return best;
}

}  // namespace

void FillSampleBodySlots() {
    for (int i = 1; i <= kBodySlots; ++i) {
        BodySlots[i].Cislo = kCodes[i - 1];
        BodySlots[i].Nazev = GetObjectName(kCodes[i - 1]);
    }
    AsteroidNames[5] = "Astraea";
    PartNames[1] = "Fortuna";
    FixedStars[1].Nazev = "Algol";
    HouseSystemNames[1] = "Placidus";
}

void FillSampleChart(int slot, double base, const char* name) {
    Clovek& c = ChartSlots[slot];
    c.ID = slot;
    c.Jmeno = name;
    c.Datum = EncodeDate(1978 + slot, 3 + slot, 14 + slot);
    c.Cas = EncodeTime(9 + slot, 35);
    c.Zona = 1;
    c.CasNeznamy = false;
    c.Dum = 1;
    c.MistoNazev = "Praha";
    c.MistoSirka = 50.0833;
    c.MistoDelka = 14.4167;
    for (int i = 1; i <= kBodySlots; ++i) {
        const int code = kCodes[i - 1];
        // Each object is the base plus its offset, passed through To360; bodies 4, 7 and 9 and
        // asteroids 117 and 105 are retrograde.
        const double L = To360(base + kOffsets[i - 1]);
        LongitudeOf(code, slot) = L;
        if (ObjectKindOf(code) == ObjectKind::Body)
            Planets[slot][code].retr = (code == 7 || code == 9 || code == 4);
        else if (ObjectKindOf(code) == ObjectKind::Asteroid)
            AsteroidPositions[slot][ObjectIndexOf(code)].retr = (code == 117 || code == 105);
        ObjectShown[slot][i] = BodyComputable[slot][i] = BodyActive[slot][i] = true;
    }
    // Unequal houses around the Ascendant and MC of the chart.
    const double asc = Points[slot][13].delka, mc = Points[slot][15].delka;
    // The cusps cut each quadrant into thirds: e.g. Asc 84.7 and MC 355.9 give q1 = 88.8 and q2 =
    // 91.2, so house 11 lies at MC + 29.6, house 2 at Asc + 30.4, and houses 4 to 9 lie opposite
    // 10 to 3.
    const double q1 = To360(asc - mc);  // houses 10..12 span MC -> Asc
    const double q2 = 180 - q1;
    for (int k = 0; k < 3; ++k) {
        Houses[slot][10 + k].delka = To360(mc + q1 * k / 3);
        Houses[slot][1 + k].delka = To360(asc + q2 * k / 3);
        Houses[slot][4 + k].delka = To360(mc + 180 + q1 * k / 3);
        Houses[slot][7 + k].delka = To360(asc + 180 + q2 * k / 3);
    }
    HousesValid[slot] = true;
    ShowHouses[slot] = true;
    Ayanamsa[slot] = -24.1;
}

// Empties the slot's whole matrix, then fills rows from the inner chart (the natal slot for a
// bi-wheel) against columns from this slot, with cusps at kCuspBase + 1..12; a single chart skips
// each object against itself and mirrors its cusp cells.
void FillSampleAspects(int slot, int maxKind) {
    g_maxKind = maxKind;
    Aspekt none;
    for (auto& row : Aspects[slot])
        for (auto& cell : row) cell = none;
    const bool bi = slot > kNatalSlot;
    const int inner = bi ? kNatalSlot : slot;
    for (int i = 1; i <= kBodySlots; ++i) {
        const double a = LongitudeOf(kCodes[i - 1], inner);
        for (int j = 1; j <= kBodySlots; ++j) {
            if (!bi && i == j) continue;
            Aspects[slot][i][j] = Find(a, LongitudeOf(kCodes[j - 1], slot));
        }
        for (int k = 1; k <= 12; ++k) {
            Aspects[slot][i][kCuspBase + k] = Find(a, Houses[slot][k].delka);
            if (!bi) Aspects[slot][kCuspBase + k][i] = Aspects[slot][i][kCuspBase + k];
        }
    }
    if (bi) {
        // The cusp rows of a bi-wheel: natal cusps against the outer chart's bodies, then cusp
        // against cusp.
        for (int k = 1; k <= 12; ++k) {
            for (int r = 1; r <= kBodySlots; ++r)
                Aspects[slot][kCuspBase + k][r] = Find(Houses[kNatalSlot][k].delka, LongitudeOf(kCodes[r - 1], slot));
            for (int r = 1; r <= 12; ++r)
                Aspects[slot][kCuspBase + k][kCuspBase + r] = Find(Houses[slot][k].delka, Houses[kNatalSlot][r].delka);
        }
    }
}

void FillSampleState() {
    // The reset comes first so no earlier state is left; LanguageIndex 2 picks the third text of
    // each phrase.
    ResetChartState();
    SetPhrasesForTest({{155, {"Domy", "Domy", "Houses"}},
                       {530, {"Ajanámša", "Ajanámša", "Ayanamsa"}},
                       {533, {"Siderický zvěrokruh", "Siderický zverokruh", "Sidereal zodiac"}},
                       {1187, {"Obrázek je příliš malý", "Obrázok je príliš malý", "The picture is too small"}}});
    LanguageIndex = 2;
    FillSampleBodySlots();
    FillSampleChart(kNatalSlot, 84.7, "Jana Nováková");
    FillSampleChart(kTransitSlot, 213.9, "Transit");
    // The transit chart gets the moment ID after FillSampleChart has set its ID to the slot
    // number.
    ChartSlots[kTransitSlot].ID = kMomentId;
    // Both charts are filled before the aspects, as the transit aspects read the natal positions
    // and cusps; only kinds 1 to 5 are kept.
    FillSampleAspects(kNatalSlot, 5);
    FillSampleAspects(kTransitSlot, 5);
    CurrentChartSlot = kNatalSlot;
}
