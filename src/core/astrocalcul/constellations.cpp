// Constellation and return searches: daily noon steps that watch for a
// longitude or an elongation to be passed, refined to the minute.
#include "core/astrocalcul/periods.h"

#include "core/Settings.h"
#include "core/astrocalcul/aspects.h"
#include "core/astrocalcul/sidereal.h"
#include "core/vypocty/moon.h"
#include "core/vypocty/sun.h"
#include "core/vypocty/time.h"

namespace {

// Percentage of the day index and the yield on every tenth day; false to stop.
bool Step(const PeriodProgress& p, int index, int days) {
    // With zero or negative days the percentage stays 0 instead of dividing by zero; index 5 of 20
    // days reports 25.
    if (p.progress) p.progress(days > 0 ? static_cast<int>(100.0 * index / days) : 0);
    // The yield callback runs only on indexes divisible by ten, including index 0, so
    // SearchArcStays, which starts at step 0, yields before its first step.
    if (index % 10 == 0 && p.yield && !p.yield()) return false;
    return true;
}

// True when x lies on the arc from lower forward to upper, ends included.
bool OnForwardArc(double lower, double upper, double x) {
    // Width and offset are both measured forward from lower, so the arc may run through 0 Aries.
    const double width = Reduce360(upper - lower);
    const double off = Reduce360(x - lower);
    // The last test also admits x lying exactly on upper.
    return off <= width || Reduce360(x - upper) == 0;
}

// Exact time of a change of arc: against the lower bound, then the upper one.
SpanMoment ExactChange(int code, double t, double lower, double upper) {
    // An entry or exit can happen across either bound, for example when the body turns back, so
    // both bounds are tried in turn.
    double e = FindLongitudeTime(code, t, lower);
    if (e == kNotFound) e = FindLongitudeTime(code, t, upper);
    SpanMoment m;
    // If neither bound gives a time, the moment is marked Unknown and its jd keeps the kNotFound
    // value.
    m.kind = e == kNotFound ? SpanMoment::Unknown : SpanMoment::Exact;
    m.jd = e;
    return m;
}

}  // namespace

double SearchLongitude(int code, double jd, bool sidereal) {
    const double l = GetObjectLongitude(code, jd);
    return sidereal ? TropicalToSidereal(l, jd) : l;
}

double NatalLongitude(int code) {
    double l = 0;
    // A longitude that cannot be read comes back as 0.0, which callers cannot tell apart from 0
    // Aries.
    return ObjectLongitude(code, kNatalSlot, l) ? l : 0.0;
}

bool SearchLongitudeCrossings(int code, double a1, double a2, double firstStep, int days,
                              std::vector<double>& moments, const PeriodProgress& progress) {
    // The sidereal setting is read once, so every step of one search uses the same zodiac.
    const bool sidereal = ReadBoolSetting(keys::Sider);
    // cur carries the previous step's longitude, so step f compares noon firstStep+f-1 with noon
    // firstStep+f.
    double cur = SearchLongitude(code, firstStep, sidereal);
    for (int f = 1; f <= days; ++f) {
        // Stopping returns false, and moments found so far stay in the vector.
        if (!Step(progress, f, days)) return false;
        const double prev = cur;
        const double t = firstStep + f;
        cur = SearchLongitude(code, t, sidereal);
        double e;
        // a1 is tested first: a step that passes both targets records only a1.
        if (IsAngleBetween(cur, prev, a1))
            e = FindLongitudeTime(code, t, a1);
        else if (IsAngleBetween(cur, prev, a2))
            e = FindLongitudeTime(code, t, a2);
        else
            continue;
        // Crossings whose exact time cannot be found are dropped.
        if (e != kNotFound) moments.push_back(e);
    }
    return true;
}

void NatalHouseArc(int house, double& lower, double& upper) {
    // An out-of-range house number falls back to house 1.
    if (house < 1 || house > 12) house = 1;
    lower = Houses[kNatalSlot][house].delka;
    // House 12's arc ends at the cusp of house 1, closing the circle.
    upper = Houses[kNatalSlot][house == 12 ? 1 : house + 1].delka;
}

void SignArc(int sign, double& lower, double& upper) {
    if (sign < 1 || sign > 12) sign = 1;
    // Sign 3 gives the arc 60 to 90.
    lower = 30.0 * (sign - 1);
    upper = 30.0 * sign;
}

bool SearchArcStays(int code, double lower, double upper, double firstStep, int days,
                    std::vector<ArcStay>& stays, const PeriodProgress& progress) {
    const bool sidereal = ReadBoolSetting(keys::Sider);
    // inside says whether the previous step lay on the arc.
    bool inside = false;
    // The steps run to the noon after the last day, so the last afternoon counts.
    for (int c = 0; c <= days; ++c) {
        if (!Step(progress, c, days)) return false;
        const double t = firstStep + c;
        const double x = SearchLongitude(code, t, sidereal);
        const bool in = OnForwardArc(lower, upper, x);
        if (in && !inside) {
            ArcStay s;
            // A body already on the arc at the first step gets AtStart and no exact search.
            if (c == 0)
                s.entry.kind = SpanMoment::AtStart;
            else
                s.entry = ExactChange(code, t, lower, upper);
            stays.push_back(s);
            inside = true;
        } else if (inside && !in) {
            inside = false;
            // A stay still open after the last step keeps the exit it was built with.
            stays.back().exit = ExactChange(code, t, lower, upper);
        }
    }
    return true;
}

bool SearchPhaseReturns(double elongation, double firstStep, int days,
                        std::vector<PhaseReturn>& found, const PeriodProgress& progress) {
    // Each step overwrites the scratch slot.
    constexpr int s = kScratchSlot;
    CalcSun(s, firstStep);
    CalcMoon(s, firstStep);
    double cur = Planets[s][2].FazeStupne;
    for (int l = 1; l <= days; ++l) {
        if (!Step(progress, l, days)) return false;
        const double t = firstStep + l;
        CalcSun(s, t);
        CalcMoon(s, t);
        const double prev = cur;
        cur = Planets[s][2].FazeStupne;
        if (!IsAngleBetween(cur, prev, elongation)) continue;
        // A passage whose exact time cannot be found is skipped.
        const double e = FindMoonPhaseTimeGeometric(t, elongation);
        if (e == kNotFound) continue;
        PhaseReturn r;
        r.jd = e;
        // The Moon's sign is taken at the noon step t, not at the exact moment e.
        r.moonSign = SignOf(Planets[s][2].delka);
        found.push_back(r);
    }
    return true;
}
