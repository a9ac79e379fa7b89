// Definitions of the chart state and the constants of unit Konstanty.
#include "core/Konstanty.h"

#include <cmath>

#include "core/WholeNumber.h"

// The chart slots of people. ResetChartState empties these along with the computed tables below.
// It leaves alone BodySlots, the shown flags, ShowHouses, AspectList, the name tables and the
// quality, element, polarity, horizon and meridian counts.
Clovek ChartSlots[kUserSlots];
PL Planets[kSlots][11];
Nehm Points[kSlots][21];
double NodeDeclination[2][kSlots];
asteroidy AsteroidElements[kAsteroids + 1];
AstPozice AsteroidPositions[kSlots][kAsteroids + 1];
Hvezdy FixedStars[kStars + 1];
Hvezda StarPositions[kChartSlots][kStars + 1];
Body_cit ArabicParts[kChartSlots][kParts + 1];
// Rows 1..16 line up with HouseSystemNames, which ApplyLanguage fills for n = 1..16; row 0 is not
// named.
double SystemCusps[17][13];
Dom Houses[kChartSlots][13];
bool HousesValid[kUserSlots];
bool ShowHouses[kSlots];
// Body slots are searched from 1 to kBodySlots, so entry 0 of this table and of the kBodySlots + 1
// tables beside it is never read by IsObjectInSlot.
Objekt BodySlots[kBodySlots + 1];
bool ObjectShown[kUserSlots][kBodySlots + 1];
bool BodyComputable[kUserSlots][kBodySlots + 1];
bool BodyActive[kUserSlots][kBodySlots + 1];
PocetO ChosenObjectCounts;
PocetO ActiveBodyCounts[kChartSlots];
bool AspectShown[kUserSlots][kAspectKinds + 1];
AspektySeznam AspectList[kAspectKinds + 1];
Sirkove ParallelKinds[5];
Byte OrbTable[kOrbRows + 1][kOrbColumns + 1];
Aspekt Aspects[kUserSlots][kMatrix + 1][kMatrix + 1];
DeklAspekt DeclinationParallels[kChartSlots][kBodySlots + 1][kBodySlots + 1];
DeklAspekt LatitudeParallels[kChartSlots][kBodySlots + 1][kBodySlots + 1];
double Ayanamsa[kSlots];
sila_planet DignityFlags[kChartSlots][11];
Byte QualityCounts[kChartSlots][4], HouseModeCounts[kChartSlots][4];
Byte ElementCounts[kChartSlots][5], HouseElementCounts[kChartSlots][5];
Byte PolarityCounts[kChartSlots][3], HorizonCounts[kChartSlots][3], MeridianCounts[kChartSlots][3];
std::string SummaryCodes[kChartSlots];
std::string SumTexts[27];
Byte SignRulers[13];
std::string ObjectNames[22];
std::string AsteroidNames[kAsteroids + 1];
std::string PartNames[kParts + 1];
std::string HouseSystemNames[17];
std::string SignNames[13];
SlVychod SunRiseSet;
Byte CurrentChartSlot = kNowSlot;

bool EditorOpenFlags[4];
PersonWindowStateT PersonWindowState;

// All four are 0 until InitKonstanty sets 2..3000 and, for asteroids, 1930..2070.
std::uint16_t MinYear = 0, MaxYear = 0, AsteroidMinYear = 0, AsteroidMaxYear = 0;

const double MeanDailyMotion[11] = {0,
    59.0 / 60.0, 13.0 + 11.0 / 60.0, 59.0 / 60.0, 59.0 / 60.0, 31.0 / 60.0,
    12.0 / 60.0, 5.0 / 60.0, 2.0 / 60.0, 1.0 / 60.0, 0.5 / 60.0};
// These tables begin with a 0, so index 1 is their first real entry. ClassicRulers also gives the
// Vladce keys their defaults for signs 1..12.
const Byte ClassicRulers[13] = {0, 5, 4, 3, 2, 1, 3, 4, 5, 6, 7, 7, 6};
const Byte ModernRulers[13] = {0, 0, 0, 0, 0, 0, 0, 0, 10, 0, 0, 8, 9};
// After the leading 0 there are 36 entries, one for each decan number DecanOf returns.
const Byte DecanRulers[37] = {0,
    5, 1, 6, 4, 3, 7, 3, 4, 7, 2, 5, 6, 1, 6, 5, 3, 7, 4,
    4, 7, 3, 5, 6, 2, 6, 5, 1, 7, 4, 3, 7, 3, 4, 6, 2, 5};
const Byte ChaldeanOrder[8] = {0, 7, 6, 5, 1, 4, 3, 2};
const Byte WeekdayRulers[8] = {0, 1, 2, 5, 3, 6, 4, 7};

// Copies only the place fields and Dum; every other field of the target keeps its value.
void CopyPlaceFields(const Clovek& from, Clovek& to) {
    to.Dum = from.Dum;
    to.MistoID = from.MistoID;
    to.MistoNazev = from.MistoNazev;
    to.MistoSirka = from.MistoSirka;
    to.MistoDelka = from.MistoDelka;
    to.stat = from.stat;
}

bool IsObjectInSlot(int code, int slot) {
    // Code 0 is refused first, because body slots without an object can hold 0 and would otherwise
    // match. A slot outside 0..kUserSlots-1 is refused before it could index BodyActive.
    if (code == 0 || slot < 0 || slot >= kUserSlots) return false;
    // Only the first body slot holding the code counts. A code held by no slot falls through to
    // false.
    for (int i = 1; i <= kBodySlots; ++i)
        if (BodySlots[i].Cislo == code) return BodyActive[slot][i];
    return false;
}

double RoundHalfEven(double x) { return std::nearbyint(x); }

int RoundHalfEvenInt(double x) { return RoundHalfEvenOr<int>(x, 0); }

Byte SignOf(double longitude) {
    // NaN and infinities go to sign 1 before To360 sees them.
    if (!std::isfinite(longitude)) return 1;
    const double l = To360(longitude);
    // 45 degrees gives floor(1.5) + 1 = 2, and 359.9 gives 12.
    int s = static_cast<int>(std::floor(l / 30.0)) + 1;
    // Any result outside 1..12 falls back to 1. For example, an l of exactly 360 would give 13,
    // which becomes 1, the same sign as 0 degrees.
    return static_cast<Byte>(s < 1 ? 1 : (s > 12 ? 1 : s));
}

int DecanOf(double longitude) {
    if (!std::isfinite(longitude)) return 1;
    const double l = To360(longitude);
    // 125 degrees gives floor(12.5) + 1 = 13. A result outside 1..36 becomes decan 1.
    int d = static_cast<int>(std::floor(l / 10.0)) + 1;
    return (d < 1 || d > 36) ? 1 : d;
}

// Sets the year limits that stay 0 until this runs, then builds the aspect list.
void InitKonstanty() {
    MinYear = 2;
    MaxYear = 3000;
    AsteroidMinYear = 1930;
    AsteroidMaxYear = 2070;
    InitAspectList();
}

void ResetChartState() {
    // Each element is assigned a value-initialized object of its type, so plain numbers become 0,
    // flags false and strings empty.
    for (auto& c : ChartSlots) c = Clovek{};
    for (auto& s : Planets) for (auto& p : s) p = PL{};
    for (auto& s : Points) for (auto& p : s) p = Nehm{};
    for (auto& s : NodeDeclination) for (auto& d : s) d = 0;
    for (auto& s : AsteroidPositions) for (auto& p : s) p = AstPozice{};
    for (auto& s : StarPositions) for (auto& p : s) p = Hvezda{};
    for (auto& s : ArabicParts) for (auto& p : s) p = Body_cit{};
    for (auto& s : SystemCusps) for (auto& p : s) p = 0;
    for (auto& s : Houses) for (auto& p : s) p = Dom{};
    for (auto& h : HousesValid) h = false;
    for (auto& s : Aspects) for (auto& r : s) for (auto& c : r) c = Aspekt{};
    for (auto& s : DeclinationParallels) for (auto& r : s) for (auto& c : r) c = DeklAspekt{};
    for (auto& s : LatitudeParallels) for (auto& r : s) for (auto& c : r) c = DeklAspekt{};
    for (auto& a : Ayanamsa) a = 0;
    for (auto& s : DignityFlags) for (auto& p : s) p = sila_planet{};
    // With every flag false, IsObjectInSlot answers false for every object until these are set
    // again.
    for (auto& s : BodyComputable) for (auto& b : s) b = false;
    for (auto& s : BodyActive) for (auto& b : s) b = false;
    for (auto& s : ActiveBodyCounts) s = PocetO{};
    for (auto& s : SummaryCodes) s.clear();
}
