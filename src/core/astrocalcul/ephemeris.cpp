// The daily ephemeris of one object: its noon values in slot 6, the exact
// sign entries and the Moon's main phases, each in the row of its local date.
#include "core/astrocalcul/periods.h"

#include <cmath>

#include "core/Settings.h"
#include "core/astrocalcul/chart.h"
#include "core/astrocalcul/sidereal.h"
#include "core/vypocty/asteroids.h"
#include "core/vypocty/moon.h"
#include "core/vypocty/sun.h"
#include "core/vypocty/time.h"

namespace {

constexpr int kSlot = kScratchSlot;

// Local day count (with the time of day) of a Julian day at a zone offset.
double LocalDayCount(double jd, double zoneHours) {
    return jd + zoneHours / 24.0 - kDayCountZeroJD;
}

// The object's values at one step into a row; longitudes shifted when sidereal.
void ComputeRow(EphemerisKind kind, int code, double t, bool sidereal, EphemerisRow& r) {
    switch (kind) {
    case EphemerisKind::Sun: {
        CalcSun(kSlot, t);
        ApplyAberration(kSlot, 1);
        const PL& p = Planets[kSlot][1];
        r.longitude = p.delka;
        r.declination = p.deklinace;
        r.speed = p.rychlost;
        r.distanceGeo = p.Vzdalenost_Geo;
        break;
    }
    case EphemerisKind::Moon: {
        CalcSun(kSlot, t);
        CalcMoon(kSlot, t);
        ApplyAberration(kSlot, 1);
        ApplyAberration(kSlot, 2);
        const PL& p = Planets[kSlot][2];
        r.longitude = p.delka;
        r.declination = p.deklinace;
        r.latitude = p.sirka;
        r.speed = p.rychlost;
        r.distanceGeo = p.Vzdalenost_Geo;
        r.elongation = p.FazeStupne;
        break;
    }
    case EphemerisKind::Planet: {
        ComputeBodyAt(code, t);
        const PL& p = Planets[kSlot][code];
        r.longitude = p.delka;
        r.declination = p.deklinace;
        r.latitude = p.sirka;
        r.speed = p.rychlost;
        r.retrograde = p.retr;
        r.distanceHelio = p.Vzdalenost_helio;
        r.distanceGeo = p.Vzdalenost_Geo;
        break;
    }
    case EphemerisKind::ExtraBody: {
        const int n = ObjectIndexOf(code);
        CalcSun(kSlot, t);
        ApplyAberration(kSlot, 1);
        CalcAsteroid(n, kSlot, t);
        const AstPozice& p = AsteroidPositions[kSlot][n];
        r.longitude = p.delka;
        r.declination = p.deklinace;
        r.latitude = p.sirka;
        r.retrograde = p.retr;
        r.distanceHelio = p.VzdlanostHelio;
        r.distanceGeo = p.VzdalenostGeo;
        break;
    }
    case EphemerisKind::Point:
        Points[kSlot][code].delka = GetObjectLongitude(code, t);
        r.longitude = Points[kSlot][code].delka;
        break;
    case EphemerisKind::None: break;
    }
    if (sidereal) r.longitude = TropicalToSidereal(r.longitude, t);
}

}  // namespace

EphemerisKind EphemerisKindOf(int code) {
    switch (ObjectKindOf(code)) {
    case ObjectKind::Body:
        return code == 1 ? EphemerisKind::Sun : code == 2 ? EphemerisKind::Moon : EphemerisKind::Planet;
    case ObjectKind::Point: return EphemerisKind::Point;
    case ObjectKind::Asteroid: return ObjectIndexOf(code) != 0 ? EphemerisKind::ExtraBody : EphemerisKind::None;
    default: return EphemerisKind::None;
    }
}

void ComputeBodyAt(int code, double jd) {
    CalcSun(kSlot, jd);
    ApplyAberration(kSlot, 1);
    if (code >= 3 && code <= kLastBody) {
        kBodyRoutines[code](kSlot, jd);
        ApplyAberration(kSlot, code);
    }
}

bool BuildEphemeris(int code, double firstStep, int days, double periodZone,
                    const std::function<double(double jd)>& zoneAt, std::vector<EphemerisRow>& rows,
                    const PeriodProgress& progress) {
    const EphemerisKind kind = EphemerisKindOf(code);
    if (kind == EphemerisKind::None) return true;
    const bool sidereal = ReadBoolSetting(keys::Sider);
    const bool node = code == 11 || code == 12;
    const size_t first = rows.size();
    rows.reserve(first + static_cast<size_t>(days > 0 ? days + 1 : 0));
    Byte lastSign = 0;
    double prevElongation = 0;

    // The row (this one or the one before) whose local date an exact moment has.
    auto place = [&](double e, EphemerisEvent EphemerisRow::*slot, int value) {
        const double z = zoneAt ? zoneAt(e) : periodZone;
        EphemerisEvent ev;
        ev.value = value;
        ev.jd = e;
        ev.local = LocalDayCount(e, z);
        EphemerisRow& here = rows.back();
        EphemerisRow& target = std::floor(ev.local) == here.date ? here : rows[rows.size() - 2];
        target.*slot = ev;
    };

    // Step N + 1 (the noon after the last day) only looks for the events of the
    // last afternoon; its row is taken away again, and with it an event that
    // falls on the day after the period.
    const int steps = days > 0 ? days + 1 : 0;
    for (int d = 1; d <= steps; ++d) {
        if (d <= days) {
            if (progress.progress) progress.progress(static_cast<int>(100.0 * d / days));
            if (d % 10 == 0 && progress.yield && !progress.yield()) return false;
        }
        const double t = firstStep + (d - 1);
        EphemerisRow r;
        r.step = t;
        r.date = std::floor(LocalDayCount(t, periodZone));
        ComputeRow(kind, code, t, sidereal, r);
        rows.push_back(r);
        const bool later = rows.size() - first >= 2;

        // Sign entries, searched from the previous step.
        const Byte sign = SignOf(r.longitude);
        if (!later) {
            lastSign = sign;
        } else if (sign != lastSign) {
            lastSign = sign;
            const double lower = 30.0 * (sign - 1), upper = 30.0 * sign;
            const bool fromAbove = node || r.retrograde;
            double e = FindLongitudeTime(code, t, fromAbove ? upper : lower);
            // A body that turned between the two steps crossed the other bound.
            if (e == kNotFound) e = FindLongitudeTime(code, t, fromAbove ? lower : upper);
            if (e != kNotFound) place(e, &EphemerisRow::entry, sign);
        }

        // The Moon's main phases.
        if (kind == EphemerisKind::Moon) {
            if (later) {
                int v = -1;
                for (int j = 0; j <= 3; ++j)
                    if (IsAngleBetween(r.elongation, prevElongation, j * 90.0)) v = j * 90;
                if (v >= 0) {
                    const double e = FindMoonPhaseTime(t, v);
                    if (e != kNotFound) place(e, &EphemerisRow::phase, v);
                }
            }
            prevElongation = rows.back().elongation;
        }
    }
    if (steps > 0) rows.pop_back();
    return true;
}
