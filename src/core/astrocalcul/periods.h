// Period searches: a period of whole months stepped day by day at local noon,
// the transit aspects over it, the exact moments of aspects, returns, house
// and sign entries and lunar-phase returns, and the daily ephemeris of one
// object.
//
// Everything runs on the main thread on the shared chart state: the searches
// compute in the scratch slots 5 and 6 only and read the natal chart of slot 2
// as the main window computed it. Moments are Julian days in universal time;
// kNotFound (-1) means no moment. None of them formats a text: the windows turn
// the rows into cells.
#pragma once

#include <functional>
#include <vector>

#include "core/Konstanty.h"
#include "core/astrocalcul/searches.h"

// ---- the period -------------------------------------------------------------

// The four boxes of the period chooser, each a whole number.
struct PeriodChoice {
    int fromMonth = 1, fromYear = 2000, toMonth = 12, toYear = 2000;
};

// The first day F (day count, day 1 of the from month) and the last day L (day
// count, last day of the to month; Gregorian leap years).
double PeriodFirstDay(const PeriodChoice& p);
double PeriodLastDay(const PeriodChoice& p);
// N = L - F + 1: the days of the period, both ends included (0 when L < F).
int PeriodDayCount(const PeriodChoice& p);
// T0: the Julian day (UT) of 12:00 local time on F for a zone offset in hours east.
double PeriodFirstStep(const PeriodChoice& p, double zoneHours);

// The first failing check of a period, in the order they are made.
enum class PeriodCheck : Byte {
    Passed,
    AsteroidYears,  // an object above 100 and a year outside AsteroidMinYear..AsteroidMaxYear
    PlutoYears,     // Pluto (10) and a year outside 1800..2100
    WindowCheck,    // the window's own check refused
    Order,          // F after L
    Span,           // to year - from year above 100
};
// Checks a period for the object codes a search will compute; `windowCheck`,
// when given, runs after the year checks and refuses by returning false.
PeriodCheck CheckPeriod(const PeriodChoice& p, const std::vector<int>& codes,
                        const std::function<bool()>& windowCheck = {});

// ---- progress ---------------------------------------------------------------

// What a daily loop reports. `progress` gets the loop's own count every day
// (the aspects-over-a-period day 1..N, the other searches a percentage 0..100);
// `yield` is called on the days the search hands control to the event loop and
// stops the search by returning false. Either may be empty.
struct PeriodProgress {
    std::function<void(int value)> progress;
    std::function<bool()> yield;
};

// ---- aspects over a period ----------------------------------------------------

// The transit objects of slot 5 at a Julian day (UT) and their aspects to the
// natal chart of slot 2 (CalcCrossAspects with slot 5's aspect kinds and the
// transit orbs): the Sun; the Moon only for the nodes and the apogee; each
// planet 3..10, asteroid and the seven-year point active in slot 5; aberration
// on the bodies computed; with `sidereal` every computed longitude shifted.
// Slot 5 has no houses, so no cusp aspects. Reads BodyActive[5], BodySlots.
void ComputeScratchChartAt(double jd, bool sidereal);
// The same, reading setting "Sider".
void ComputeScratchChartAt(double jd);

// One aspect of a transit object to a natal object over a stretch of days.
struct PeriodAspectRow {
    int transitSlot = 0;  // body slot 1..30 of the transit object
    int aspect = 0;       // aspect kind 1..20
    int natalSlot = 0;    // body slot 1..30 of the natal object
    double begin = kNotFound;  // step (JD) of the first day in orb; kNotFound: in orb on day 1
    double end = kNotFound;    // step (JD) of the last day in orb; kNotFound: in orb on day N
};

// Steps days 1..N from T0 at one-day steps, computes slot 5 each day and opens
// a row when a natal/transit pair comes into orb (by natal body slot, then
// transit body slot) and closes it on the previous day's step when the pair
// leaves orb; a change of aspect kind without a free day closes the row and
// opens one of the new kind. Rows come in the order they open. `progress`
// gets the day 1..N every day; `yield` runs on every 20th day. Returns false
// when the yield stopped it (the rows found so far stay).
bool SearchAspectsOverPeriod(double firstStep, int days, std::vector<PeriodAspectRow>& rows,
                             const PeriodProgress& progress = {});

// ---- constellations and returns -------------------------------------------------

// Longitude of an object code at a Julian day as the searches compare it:
// GetObjectLongitude, shifted when `sidereal`.
double SearchLongitude(int code, double jd, bool sidereal);

// The natal longitude of an object of slot 2 by its code (its delka); 0 for a
// code without a position there.
double NatalLongitude(int code);

// The exact moments (JD, UT, to the minute) at which the object passes target
// a1 or a2 (either may be -1: no target) between the noon steps T0 .. T0 + N,
// in time order. A crossing whose exact search fails adds nothing. `progress`
// gets the percentage; `yield` runs when the day index is a multiple of 10.
bool SearchLongitudeCrossings(int code, double a1, double a2, double firstStep, int days,
                              std::vector<double>& moments, const PeriodProgress& progress = {});

// One moment of a house or sign stay.
struct SpanMoment {
    enum Kind : Byte {
        Exact,      // jd holds the moment
        AtStart,    // already inside on the first step (entry only)
        StillOpen,  // still inside on the last step (exit only)
        Unknown,    // a change neither bound gave an exact time for
    };
    Kind kind = StillOpen;
    double jd = kNotFound;
};
// A stay of the object within an arc: its entry and its exit.
struct ArcStay {
    SpanMoment entry, exit;
};
// The stays of the object within the arc from `lower` forward to `upper`
// (degrees; ends included) over the noon steps T0 .. T0 + N. The exact
// time of a change is searched against `lower`, then against `upper`.
bool SearchArcStays(int code, double lower, double upper, double firstStep, int days,
                    std::vector<ArcStay>& stays, const PeriodProgress& progress = {});
// The arc of natal house 1..12 (cusp b to cusp b + 1, cusp 1 after 12) and of
// sign 1..12 (30 (s - 1) to 30 s).
void NatalHouseArc(int house, double& lower, double& upper);
void SignArc(int sign, double& lower, double& upper);

// A return of the Moon's elongation from the Sun to a value.
struct PhaseReturn {
    double jd = kNotFound;  // the minute (UT)
    Byte moonSign = 0;      // the Moon's sign (geometric, slot 6) at that minute
};
// The moments at which the Moon's elongation (slot 6, geometric) passes
// `elongation` between the noon steps T0 .. T0 + N.
bool SearchPhaseReturns(double elongation, double firstStep, int days,
                        std::vector<PhaseReturn>& found, const PeriodProgress& progress = {});

// ---- ephemerides ------------------------------------------------------------------

// Which table an object code gets.
enum class EphemerisKind : Byte { None, Sun, Moon, Planet, ExtraBody, Point };
EphemerisKind EphemerisKindOf(int code);

// Slot 6 := the Sun at jd with aberration, then for codes 3..10 that planet
// with aberration.
void ComputeBodyAt(int code, double jd);

// An event of a row: a sign entry or a main lunar phase, with its exact moment.
struct EphemerisEvent {
    int value = -1;            // the sign entered 1..12, or the phase angle 0/90/180/270
    double jd = kNotFound;     // exact moment (UT)
    double local = 0;          // its local moment (day count with time of day)
    bool present() const { return value >= 0; }
};

// One day of an ephemeris, the object's values at the row's noon step (slot 6,
// longitudes converted when sidereal).
struct EphemerisRow {
    double step = 0;            // JD of the step
    double date = 0;            // its local date (day count) at the period's zone
    double longitude = 0, declination = 0, latitude = 0, speed = 0;
    bool retrograde = false;
    double distanceHelio = 0, distanceGeo = 0;
    double elongation = 0;      // the Moon: elongation from the Sun
    EphemerisEvent entry;       // a sign entry written into this row
    EphemerisEvent phase;       // a main lunar phase written into this row
};

// The daily ephemeris of an object over the noon steps T0 .. T0 + N - 1.
// `periodZone` gives the rows' local dates; `zoneAt`(jd) the offset (hours)
// that shows an exact moment in local time. An event goes into the row of its
// local date (this row or the previous one); row 1 gets none. One more step,
// at T0 + N, finds the events of the last day's afternoon; it adds no row and
// an event after the last local date is left out. `progress` gets
// the percentage; `yield` runs when the day is a multiple of 10.
bool BuildEphemeris(int code, double firstStep, int days, double periodZone,
                    const std::function<double(double jd)>& zoneAt, std::vector<EphemerisRow>& rows,
                    const PeriodProgress& progress = {});
