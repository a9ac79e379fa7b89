// Sidereal shift of longitudes and charts, and the Arabic parts.
#include "core/astrocalcul/sidereal.h"

#include <cmath>

#include "core/DateCodec.h"
#include "core/Settings.h"
#include "core/vypocty/time.h"

namespace {

// A shifted longitude with its new sign.
template <typename T>
void ShiftRecord(T& rec, double shift) {
    // To360 brings the shifted longitude back into range; the sign is then taken from the new
    // longitude.
    rec.delka = To360(rec.delka - shift);
    rec.znameni = SignOf(rec.delka);
}

}  // namespace

double SiderealShift(double jd) {
    int year = ReadIntSetting(keys::JarniBod);
    // A year setting outside 1..9999 falls back to the setting's default.
    if (year < 1 || year > 9999) year = keys::JarniBod.def;
    // 20 March of that year at 0h, proleptic Gregorian.
    const double j0 = static_cast<double>(JulianDayNumber(year, 3, 20)) - 0.5;
    // Precession from that spring moment up to jd, converted from radians to degrees; zero when jd
    // is that moment.
    return (PrecessionSinceJ2000(jd) - PrecessionSinceJ2000(j0)) * kRadToDeg;
}

double TropicalToSidereal(double longitude, double jd) {
    return To360(longitude - SiderealShift(jd));
}

Byte HouseOfLongitude(const Dom cusps[13], double longitude, Byte keep) {
    Byte house = keep;
    for (int k = 1; k <= 12; ++k) {
        const int next = k == 12 ? 1 : k + 1;
        // No break: when arcs overlap, the last matching cusp k wins; the prior house stays when
        // none holds the longitude.
        if (IsAngleBetween(cusps[k].delka, cusps[next].delka, longitude))
            house = static_cast<Byte>(k);
    }
    return house;
}

void ChartToSidereal(int s) {
    if (s < 0 || s >= kChartSlots) return;
    const double shift = SiderealShift(ChartSlots[s].JD);
    Ayanamsa[s] = -shift;
    // Outer charts take their natal houses after the shift, as their cusps do.
    const bool natal = s > kNatalSlot && HousesValid[kNatalSlot];
    const Dom* natalCusps = Houses[kNatalSlot];

    for (int i = 1; i <= kBodySlots; ++i) {
        const int c = BodySlots[i].Cislo;
        const int x = ObjectIndexOf(c);
        if (!IsObjectInSlot(c, s) || x == 0) continue;
        auto shiftOne = [&](auto& p) {
            ShiftRecord(p, shift);
            if (natal) p.DumNat = HouseOfLongitude(natalCusps, p.delka, p.DumNat);
        };
        switch (ObjectKindOf(c)) {
        case ObjectKind::Body:
            shiftOne(Planets[s][x]);
            Planets[s][x].Vladce = RulerOf(Planets[s][x].znameni);
            break;
        case ObjectKind::Point: shiftOne(Points[s][x]); break;
        case ObjectKind::Asteroid: shiftOne(AsteroidPositions[s][x]); break;
        case ObjectKind::Part: shiftOne(ArabicParts[s][x]); break;
        case ObjectKind::Star: shiftOne(StarPositions[s][x]); break;
        default: break;
        }
    }

    if (!HousesValid[s]) return;
    for (int k = 1; k <= 12; ++k) {
        Dom& h = Houses[s][k];
        ShiftRecord(h, shift);
        h.Vladce = RulerOf(h.znameni);
    }
    // A second pass, because a ruler's house needs all twelve cusps of the slot already shifted.
    for (int j = 1; j <= 12; ++j) {
        Dom& h = Houses[s][j];
        if (natal) h.VDome = HouseOfLongitude(natalCusps, h.delka, h.VDome);
        const Byte ruler = h.Vladce;
        // Cusp rulers that are not bodies keep their previous VladceVdome.
        if (ObjectKindOf(ruler) == ObjectKind::Body)
            h.VladceVdome = HouseOfLongitude(Houses[s], Planets[s][ruler].delka, h.VladceVdome);
    }
}

void CalcArabicParts(int s) {
    if (s < 0 || s >= kChartSlots) return;
    const double a = Points[s][13].delka;
    const double d = To360(a + 180.0);
    const double sun = Planets[s][1].delka;

    // Night: the Sun below the horizon, from the Ascendant forward to the Descendant.
    bool night = d > a ? (a <= sun && sun < d) : (sun >= a || sun < d);
    // Setting "DenNoc" equal to "0" forces the day formula.
    if (ReadSettingText(keys::DenNoc) == "0") night = false;

    int i = 0;
    for (int j = 1; j <= 9; ++j)
        for (int k = 1; k <= 9; ++k) {
            if (k == j) continue;
            // i runs 1..72 over ordered pairs (9 × 8): j = 1, k = 2 is part 1, and j = 2, k = 1 is
            // part 9.
            ++i;
            const double lj = Planets[s][j].delka, lk = Planets[s][k].delka;
            ArabicParts[s][i].delka = To360(night ? a + lk - lj : a + lj - lk);
        }
}
