// Konstanty: the whole chart state of the program, its record types and constants.
//
// Every array is statically allocated and indexed exactly as the domain is
// numbered: arrays are declared one element larger so that 1-based indexes
// (signs, houses, aspects, body slots, object codes) are used as they stand;
// index 0 of such an array is unused. Slots are 0-based.
//
// Position arrays are indexed by OBJECT CODE; the aspect and parallel matrices
// and the per-slot object flags by BODY SLOT (position in BodySlots).
#pragma once

#include <cmath>
#include <cstdint>
#include <string>

using Byte = std::uint8_t;

// ---- record types --------------------------------------------------------

// Where a slot's name comes from. A person's or an event's name, or one the
// user typed, is kept as it is; the program's own names of the charts it makes
// itself are made again from the language and the slot (RenameChart).
enum class ChartName : Byte {
    Given,       // a person's, an event's or the user's own
    HereAndNow,  // "Horoskop: " and the slot's moment
    Transit,     // "Tranzity: " and the natal name
    Combined,    // "Kombinovaný horoskop: " and the two names it was made of
    Composite,   // "Kompozit: " and the two names it was made of
    Calculator,  // a moment from the calculator
    Ephemeris,   // a moment from the ephemeris
};

// The person, event or moment of one chart slot.
struct Clovek {
    int ID = 0;             // >= 0 row ID in "Osoby"/"Event", else kNoRowId, kCombinedChartId, kMomentId
    std::string Jmeno;      // name
    Byte Sex = 0;           // kFemale, kMale, kSexNotGiven
    double Datum = 0;       // local date (days since 1899-12-30)
    double Cas = 0;         // local time of day (fraction of a day)
    double Zona = 0;        // hours east of universal time
    bool CasNeznamy = false;// no time of birth given
    double JD = 0;          // Julian day, universal time
    Byte Dum = 0;           // house system 1..16
    int MistoID = 0;        // place row ID
    std::string MistoNazev; // place name
    double MistoSirka = 0;  // latitude, + north
    double MistoDelka = 0;  // longitude, + east
    int stat = 0;           // state row ID
    ChartName NameKind = ChartName::Given;
    std::string NameParts;  // combined and composite: "natal - partner" as they were made
};

// The name of the program's own of a chart of that kind, in the language of the
// moment; a given name as it stands.
std::string OwnChartName(const Clovek& c);
// Slot `slot`'s name made again when it is one of the program's own and the
// slot holds no person or event row: from the language of the moment and the
// slot's moment (a transit from the natal chart's present name).
void RenameChart(int slot);
// The same for every slot, the natal chart before the charts named after it.
void RenameCharts();
// Clovek::ID of a slot without a row of its own: none, the combined chart, a moment.
constexpr int kNoRowId = -1, kCombinedChartId = -2, kMomentId = -3;
// Clovek::Sex.
constexpr Byte kFemale = 0, kMale = 1, kSexNotGiven = 2;

// The place of one slot record into another: house system, place row, name,
// coordinates and state (the time zone is left to the caller).
void CopyPlaceFields(const Clovek& from, Clovek& to);

// A planet in a slot. delka_helio, sirka_helio and delka_uzlu are radians.
struct PL {
    double delka = 0;           // geocentric longitude, degrees
    double delka_helio = 0;     // heliocentric longitude, radians
    double Vzdalenost_Geo = 0;  // distance from the Earth: AU (Moon: km)
    double sirka = 0;           // geocentric latitude, degrees
    double sirka_helio = 0;     // heliocentric latitude, radians
    double deklinace = 0;       // declination, degrees
    double rychlost = 0;        // daily motion / MeanDailyMotion[code]
    bool retr = false;          // retrograde
    Byte Dum = 0;               // house in this slot
    Byte DumNat = 0;            // house among the natal houses of slot 2
    Byte znameni = 0;           // sign 1..12
    double excentricita = 0, delka_perihelia = 0, sklon_drahy = 0, delka_uzlu = 0,
           Vzdalenost_helio = 0;
    Byte Faze = 0;              // Moon: 1 waxing, 2 waning, 3 full, 4 new, 5/6 quarters
    double FazeStupne = 0;      // Moon: elongation from the Sun, degrees
    double Stari = 0;           // Moon: age in days
    Byte Vladce = 0;            // code of the ruler of its sign
    std::string Sila;           // dignity text
    int Body = 0;               // strength score
};

// A computed point (nodes, angles, apogee, seven-year point, vertex).
struct Nehm {
    double delka = 0;
    Byte Dum = 0, DumNat = 0, znameni = 0;
};

// An Arabic part in a slot.
struct Body_cit {
    double delka = 0;
    Byte Dum = 0, DumNat = 0, znameni = 0;
};

// A fixed star in a slot.
struct Hvezda {
    double delka = 0;
    Byte Dum = 0, DumNat = 0, znameni = 0;
};

// A fixed star's definition.
struct Hvezdy {
    std::string Nazev;      // name in the current language
    double StartPoloha = 0; // longitude at 1 January 1980
};

// An asteroid in a slot.
struct AstPozice {
    double SirkaHelio = 0, VzdlanostHelio = 0, VzdalenostGeo = 0, delka = 0, sirka = 0,
           deklinace = 0;
    bool retr = false;
    Byte znameni = 0, Vladce = 0, Dum = 0, DumNat = 0;
};

// An asteroid's orbital elements (table "Asteroid").
struct asteroidy {
    long double JD = 0;
    int epoch = 0;
    long double m = 0, w = 0, n = 0, i = 0, e = 0, den = 0;
};

// A house cusp.
struct Dom {
    double delka = 0;
    Byte znameni = 0;      // sign
    Byte Vladce = 0;       // code of the sign's ruler
    Byte VladceVdome = 0;  // house of this slot in which that ruler stands
    Byte VDome = 0;        // slots above 2: the natal house in which this cusp lies
};

// A chosen chart object.
struct Objekt {
    int Cislo = 0;         // object code, 0 = empty
    std::string Nazev;     // display name
};
// The Moon's object code (1 the Sun, 3 Mercury .. 10 Pluto).
constexpr int kMoonCode = 2;

// Object counts by kind.
struct PocetO {
    Byte celkem = 0, Planety = 0, Planetky = 0, Nehmotne = 0, Body = 0, Stalice = 0;
};

// One cell of an aspect matrix.
struct Aspekt {
    Byte Cislo = 0;        // aspect kind 1..20, 0 none
    double Uhel = 0;       // actual angular distance 0..180
    double Orbis = 0;      // deviation from the exact angle
    double MaxOrbis = 0;   // orb allowed for this pair
};

// One cell of a parallel matrix.
struct DeklAspekt {
    Byte Cislo = 0;        // 1 decl. parallel, 2 decl. contraparallel, 3 lat. parallel, 4 lat. contraparallel
    double Orbis = 0;
};

// An aspect kind.
struct AspektySeznam {
    std::string Nazev;
    Byte Uhel = 0;         // exact angle, whole degrees
    std::string Zkratka;   // abbreviation
};

// A parallel kind.
struct Sirkove {
    std::string Nazev;
    std::string Zkratka;
};

// A sunrise result, hours.
struct SlVychod {
    double Vychod = 0, Zapad = 0, DelkaDne = 0, Kulminace = 0;
};

// Dignity flags of one planet (unit AstroCalcul).
struct sila_planet {
    bool domicil = false, povyseni = false, exil = false, pad = false, recepce = false;
    Byte recepce_pl = 0;
    bool recepce_po = false;
    Byte recepce_po_pl = 0;
    bool zivel = false, dekan = false, tvar = false, hranice = false, peri = false;
};

// The values handed to the persons and places windows before they open.
struct PersonWindowStateT {
    int PlaceId = 0;
    int PersonId = -1;
    bool NewPerson = false;
    bool OpenOnNotes = false;
    bool OpenOnEvent = false;
    bool CloseAfterSave = false;
};

// ---- sizes ---------------------------------------------------------------

constexpr int kSlots = 7;          // position tables: slots 0..6
constexpr int kUserSlots = 6;      // ChartSlots, aspect matrices, flags: slots 0..5
constexpr int kChartSlots = 5;     // cusps, parts, stars, parallels, counts: slots 0..4
constexpr int kBodySlots = 30;     // body slots 1..30
constexpr int kMatrix = 42;        // 1..30 body slots, 31..42 house cusps
constexpr int kAsteroids = 26;
constexpr int kParts = 72;
constexpr int kStars = 65;
constexpr int kAspectKinds = 20;
constexpr int kOrbRows = 108;
constexpr int kOrbColumns = 18;

// ---- chart slots ---------------------------------------------------------

constexpr int kNowSlot = 0;        // here and now: the current moment at the home place
constexpr int kCompositeSlot = 1;  // composite of the natal and the partner chart
constexpr int kNatalSlot = 2;      // natal (or combined) chart; the inner wheel of slots above it
constexpr int kPartnerSlot = 3;    // partner chart
constexpr int kTransitSlot = 4;    // transit, event, direction or calculator moment
constexpr int kSearchSlot = 5;     // scratch slot of the time and period searches
constexpr int kScratchSlot = 6;    // scratch slot of one-off computations (the planets' own Sun,
                                   // sunrise, ephemerides); main thread only

// ---- object codes --------------------------------------------------------
//
// One integer scheme names every chart object. Each kind owns a band of codes;
// in the asteroid, part and star bands only the first kAsteroids, kParts and
// kStars codes have a table entry.

enum class ObjectKind : Byte {
    None,       // 0, negatives and the codes between the bands (22..30, 43..100, 200, 300)
    Body,       // 1..10 Sun..Pluto: Planets[slot][code]
    Point,      // 11..20 nodes, angles, apogee, seven-year point, vertices: Points[slot][code]
    CuspClass,  // 21 a house cusp as an orb class and a name; no position
    Cusp,       // 31..42 house cusps 1..12 in the aspect matrices: Houses[slot][code - 30]
    Asteroid,   // 101..199: AsteroidPositions[slot][code - 100]
    Part,       // 201..299: ArabicParts[slot][code - 200]
    Star,       // 301 and above: StarPositions[slot][code - 300]
};

constexpr int kFirstBody = 1, kLastBody = 10;
constexpr int kFirstPoint = 11, kLastPoint = 20;
constexpr int kCuspClass = 21;
constexpr int kCuspBase = 30;      // cusp k is code kCuspBase + k
constexpr int kAsteroidBase = 100; // asteroid n is code kAsteroidBase + n
constexpr int kPartBase = 200;     // Arabic part n is code kPartBase + n
constexpr int kStarBase = 300;     // fixed star n is code kStarBase + n

constexpr int AsteroidCode(int n) { return kAsteroidBase + n; }
constexpr int PartCode(int n) { return kPartBase + n; }
constexpr int StarCode(int n) { return kStarBase + n; }

// The kind whose band holds the code.
constexpr ObjectKind ObjectKindOf(int code) {
    if (code >= kFirstBody && code <= kLastBody) return ObjectKind::Body;
    if (code >= kFirstPoint && code <= kLastPoint) return ObjectKind::Point;
    if (code == kCuspClass) return ObjectKind::CuspClass;
    if (code > kCuspBase && code <= kCuspBase + 12) return ObjectKind::Cusp;
    if (code > kAsteroidBase && code < kPartBase) return ObjectKind::Asteroid;
    if (code > kPartBase && code < kStarBase) return ObjectKind::Part;
    if (code > kStarBase) return ObjectKind::Star;
    return ObjectKind::None;
}

// The index of the code in the tables of its kind, 0 when it has no entry there:
// bodies, points and code 21 index Planets, Points and ObjectNames by the code
// itself; cusps give 1..12, asteroids 1..kAsteroids, parts 1..kParts, stars 1..kStars.
constexpr int ObjectIndexOf(int code) {
    auto within = [](int n, int size) { return n <= size ? n : 0; };
    switch (ObjectKindOf(code)) {
    case ObjectKind::Body:
    case ObjectKind::Point:
    case ObjectKind::CuspClass: return code;
    case ObjectKind::Cusp: return code - kCuspBase;
    case ObjectKind::Asteroid: return within(code - kAsteroidBase, kAsteroids);
    case ObjectKind::Part: return within(code - kPartBase, kParts);
    case ObjectKind::Star: return within(code - kStarBase, kStars);
    case ObjectKind::None: break;
    }
    return 0;
}

// ---- global chart state --------------------------------------------------

extern Clovek ChartSlots[kUserSlots];
extern PL Planets[kSlots][11];
extern Nehm Points[kSlots][21];                 // codes 11..20
extern double NodeDeclination[2][kSlots];       // [0] north node, [1] south node
extern asteroidy AsteroidElements[kAsteroids + 1];
extern AstPozice AsteroidPositions[kSlots][kAsteroids + 1];
extern Hvezdy FixedStars[kStars + 1];
extern Hvezda StarPositions[kChartSlots][kStars + 1];
extern Body_cit ArabicParts[kChartSlots][kParts + 1];
extern double SystemCusps[17][13];              // system 1..16, cusp 1..12
extern Dom Houses[kChartSlots][13];
extern bool HousesValid[kUserSlots];
extern bool ShowHouses[kSlots];
extern Objekt BodySlots[kBodySlots + 1];
extern bool ObjectShown[kUserSlots][kBodySlots + 1];
extern bool BodyComputable[kUserSlots][kBodySlots + 1];
extern bool BodyActive[kUserSlots][kBodySlots + 1];
extern PocetO ChosenObjectCounts;
extern PocetO ActiveBodyCounts[kChartSlots];
extern bool AspectShown[kUserSlots][kAspectKinds + 1];
extern AspektySeznam AspectList[kAspectKinds + 1];
extern Sirkove ParallelKinds[5];
extern Byte OrbTable[kOrbRows + 1][kOrbColumns + 1];
extern Aspekt Aspects[kUserSlots][kMatrix + 1][kMatrix + 1];
extern DeklAspekt DeclinationParallels[kChartSlots][kBodySlots + 1][kBodySlots + 1];
extern DeklAspekt LatitudeParallels[kChartSlots][kBodySlots + 1][kBodySlots + 1];
extern double Ayanamsa[kSlots];
extern sila_planet DignityFlags[kChartSlots][11];
extern Byte QualityCounts[kChartSlots][4], HouseModeCounts[kChartSlots][4];
extern Byte ElementCounts[kChartSlots][5], HouseElementCounts[kChartSlots][5];
extern Byte PolarityCounts[kChartSlots][3], HorizonCounts[kChartSlots][3],
    MeridianCounts[kChartSlots][3];
extern std::string SummaryCodes[kChartSlots];
extern std::string SumTexts[27];
extern Byte SignRulers[13];
extern std::string ObjectNames[22];
extern std::string AsteroidNames[kAsteroids + 1];
extern std::string PartNames[kParts + 1];
extern std::string HouseSystemNames[17];
extern std::string SignNames[13];
extern SlVychod SunRiseSet;
extern Byte CurrentChartSlot;

// Shared with the persons, places and time-zone windows.
extern bool EditorOpenFlags[4];
extern PersonWindowStateT PersonWindowState;

// Year limits of every date the user can enter or reach.
extern std::uint16_t MinYear, MaxYear, AsteroidMinYear, AsteroidMaxYear;

// ---- constants -----------------------------------------------------------

// Degrees per day: the unit of PL::rychlost.
extern const double MeanDailyMotion[11];
extern const Byte ClassicRulers[13];
extern const Byte ModernRulers[13];
extern const Byte DecanRulers[37];
extern const Byte ChaldeanOrder[8];
extern const Byte WeekdayRulers[8];

// ---- helpers -------------------------------------------------------------

// True when the object code takes part in the slot (chosen and active there).
bool IsObjectInSlot(int code, int slot);

// Rounds halves to even, as every Round of the program does.
double RoundHalfEven(double x);
int RoundHalfEvenInt(double x);

// Integer division rounding towards minus infinity, and its remainder, which has
// the sign of b (0 .. b - 1 for a positive b).
template <class I>
constexpr I FloorDiv(I a, I b) {
    I q = a / b;
    if (a % b != 0 && (a < 0) != (b < 0)) --q;
    return q;
}
template <class I>
constexpr I FloorMod(I a, I b) {
    return a - FloorDiv(a, b) * b;
}

// An angle in degrees by whole turns into [0, 360]: a hair below 0 gives 360.
// Anything not finite gives 0.
inline double To360(double x) {
    if (!std::isfinite(x)) return 0.0;
    const double r = std::fmod(x, 360.0);
    return r < 0 ? r + 360.0 : r;
}
// The same into [0, 360): where To360 gives 360, this gives 0.
inline double Reduce360(double x) {
    if (!std::isfinite(x)) return 0.0;
    double r = std::fmod(x, 360.0);
    if (r < 0) r += 360.0;
    return r >= 360.0 ? 0.0 : r;
}

// Sign 1..12 of a longitude; 360 (and anything not finite) counts as Aries.
Byte SignOf(double longitude);
// Decan 1..36 of a longitude from 0 Aries in 10-degree steps; 360 counts as decan 1.
int DecanOf(double longitude);
// Code of the ruler of a sign 1..12 as the settings set it (SignRulers); 0 for
// any other sign.
inline Byte RulerOf(Byte sign) { return (sign >= 1 && sign <= 12) ? SignRulers[sign] : 0; }

// Start values of the unit: year limits, then InitAspectList (aspect kinds' angles).
void InitKonstanty();
// Angles and abbreviations of AspectList[1..20].
void InitAspectList();

// Clears the whole chart state back to its load-time zeros (tests use it).
void ResetChartState();
