// House systems: the angles, the sixteen cusp rows of SystemCusps and the vertex.
#include "core/vypocty/houses.h"

#include <algorithm>
#include <cmath>

#include "core/vypocty/time.h"

namespace {

// Of v and v + 180, the one in the half-turn [start, start + 180), reduced.
double InHalfTurn(double v, double start) {
    if (Reduce360(v - start) >= 180.0) v += 180.0;
    return Reduce360(v);
}

double Clamp1(double x) { return std::clamp(x, -1.0, 1.0); }

// Ecliptic longitude (degrees) cut by the circle of position of a pole, given as tan P,
// at oblique ascension oa (degrees), chosen in the half-turn that starts at `start`.
double CuspByPole(double oa, double tanPole, double start, double cosEps, double sinEps) {
    const double r = oa * kDegToRad;
    const double lam = std::atan2(std::sin(r), std::cos(r) * cosEps - tanPole * sinEps);
    return InHalfTurn(lam * kRadToDeg, start);
}

// The angle in (-90, 90] whose tangent is cos X / -(sin X cos e + tan phi sin e), degrees.
double KochArgument(double xDeg, double tanPhi, double cosEps, double sinEps) {
    const double x = xDeg * kDegToRad;
    const double num = std::cos(x);
    const double den = -(std::sin(x) * cosEps + tanPhi * sinEps);
    if (den == 0.0) return 90.0;
    const double a = std::atan(num / den) * kRadToDeg;
    return a <= -90.0 ? 90.0 : a;
}

// Cusp n = start + 30 (n - ref), n = 1..12.
void EqualRow(int system, double start, int ref) {
    for (int n = 1; n <= 12; ++n) SystemCusps[system][n] = Reduce360(start + 30.0 * (n - ref));
}

// Cusps 11, 12, 2, 3 of a quadrant row and their opposites 5, 6, 8, 9.
void StoreQuadrantRow(int system, double c11, double c12, double c2, double c3) {
    double* row = SystemCusps[system];
    row[11] = Reduce360(c11);
    row[12] = Reduce360(c12);
    row[2] = Reduce360(c2);
    row[3] = Reduce360(c3);
    row[5] = Reduce360(c11 + 180.0);
    row[6] = Reduce360(c12 + 180.0);
    row[8] = Reduce360(c2 + 180.0);
    row[9] = Reduce360(c3 + 180.0);
}

}  // namespace

void CalcHouses(int slot, int houseSystem, double longitude, double latitude, double jd) {
    if (slot < 0 || slot >= kSlots) return;
    SystemCusps[1][2] = 0.0;

    const double eps = MeanObliquity(jd);
    const double cosEps = std::cos(eps), sinEps = std::sin(eps), tanEps = std::tan(eps);
    const double ramc = Reduce360(LocalSiderealTime(jd, longitude));
    const double r = ramc * kDegToRad;
    const double tanPhi = std::tan(latitude * kDegToRad);

    // Angles: the MC in the quadrant of RAMC, the Ascendant in the half-turn after the MC.
    const double mc = Reduce360(std::atan2(std::sin(r), std::cos(r) * cosEps) * kRadToDeg);
    const double ic = Reduce360(mc + 180.0);
    const double ascRaw =
        std::atan2(std::cos(r), -(std::sin(r) * cosEps + tanPhi * sinEps)) * kRadToDeg;
    const double asc = InHalfTurn(ascRaw, mc);
    const double desc = Reduce360(asc + 180.0);

    Points[slot][13].delka = asc;
    Points[slot][14].delka = desc;
    Points[slot][15].delka = mc;
    Points[slot][16].delka = ic;
    for (int k : {1, 2, 3, 4, 7}) {
        SystemCusps[k][10] = mc;
        SystemCusps[k][4] = ic;
    }
    for (int k : {1, 2, 3, 4, 5, 7}) {
        SystemCusps[k][1] = asc;
        SystemCusps[k][7] = desc;
    }
    // Beyond about 66.56 degrees the fixed Placidus poles have no arcsine.
    if (std::fabs(tanPhi * tanEps) > 1.0) SystemCusps[1][2] = kPlacidusPoleMarker;

    // Systems 5 to 16.
    const double sun = Planets[slot][1].delka;
    const double moon = Planets[slot][2].delka;
    const double node = Points[slot][11].delka;
    EqualRow(5, asc, 1);
    EqualRow(6, asc - 15.0, 1);
    {
        // Porphyry: each quadrant split in three equal parts.
        const double a = (mc >= asc) ? asc + 360.0 : asc;
        const double t = (180.0 - (a - mc)) / 3.0;
        const double u = (a - mc) / 3.0;
        const double c4 = mc + 180.0;
        const double c2 = asc + t, c3 = asc + 2.0 * t, c5 = c4 + u, c6 = c4 + 2.0 * u;
        // Angles are set above; cusps 11 and 12 lie across from 5 and 6.
        StoreQuadrantRow(7, c5 + 180.0, c6 + 180.0, c2, c3);
    }
    EqualRow(8, 30.0 * std::trunc(asc / 30.0), 1);
    EqualRow(9, mc, 10);
    EqualRow(10, sun, 1);
    EqualRow(11, 0.0, 1);
    EqualRow(12, asc, 11);
    EqualRow(13, 180.0, 1);
    EqualRow(14, moon, 1);
    EqualRow(15, sun, 4);
    EqualRow(16, node, 1);

    // No quadrant system at or beyond the latitude limit (north or south).
    if (!(std::fabs(latitude) < kQuadrantHouseLatitudeLimit)) return;

    switch (houseSystem) {
        case 1: {
            // Placidus with poles fixed by the solstitial point, no iteration.
            const double d = std::asin(Clamp1(tanPhi * tanEps));
            const double tanP1 = std::sin(d / 3.0) / tanEps;
            const double tanP2 = std::sin(2.0 * d / 3.0) / tanEps;
            StoreQuadrantRow(1, CuspByPole(ramc + 30.0, tanP1, mc, cosEps, sinEps),
                             CuspByPole(ramc + 60.0, tanP2, mc, cosEps, sinEps),
                             CuspByPole(ramc + 120.0, tanP2, asc, cosEps, sinEps),
                             CuspByPole(ramc + 150.0, tanP1, asc, cosEps, sinEps));
            break;
        }
        case 2: {
            // Regiomontanus: equal divisions of the equator.
            const double tanR30 = 0.5 * tanPhi;
            const double tanR60 = std::sin(60.0 * kDegToRad) * tanPhi;
            StoreQuadrantRow(2, CuspByPole(ramc + 30.0, tanR30, mc, cosEps, sinEps),
                             CuspByPole(ramc + 60.0, tanR60, mc, cosEps, sinEps),
                             CuspByPole(ramc + 120.0, tanR60, asc, cosEps, sinEps),
                             CuspByPole(ramc + 150.0, tanR30, asc, cosEps, sinEps));
            break;
        }
        case 3: {
            // Campanus: equal divisions of the prime vertical.
            const double cosPhi = std::cos(latitude * kDegToRad);
            const double x30 = std::atan(std::tan(30.0 * kDegToRad) * cosPhi);
            const double x60 = std::atan(std::tan(60.0 * kDegToRad) * cosPhi);
            const double tanC30 = std::sin(x30) * tanPhi;
            const double tanC60 = std::sin(x60) * tanPhi;
            const double x30d = x30 * kRadToDeg, x60d = x60 * kRadToDeg;
            StoreQuadrantRow(3, CuspByPole(ramc + x30d, tanC30, mc, cosEps, sinEps),
                             CuspByPole(ramc + x60d, tanC60, mc, cosEps, sinEps),
                             CuspByPole(180.0 + ramc - x60d, tanC60, asc, cosEps, sinEps),
                             CuspByPole(180.0 + ramc - x30d, tanC30, asc, cosEps, sinEps));
            break;
        }
        case 4: {
            // Koch: the semi-arc of the MC's degree divided in three.
            const double delta = std::asin(Clamp1(sinEps * std::sin(mc * kDegToRad)));
            const double ad = std::asin(Clamp1(std::tan(delta) * tanPhi)) * kRadToDeg;
            const double oamc = ramc - ad;
            const double q = (90.0 + ad) / 3.0;
            const double x11 = oamc + q - 90.0;
            const double x12 = x11 + q;
            const double x1 = x12 + q;
            const double x2 = x1 + q;
            const double x3 = x2 + q;
            auto arg = [&](double x) { return KochArgument(x, tanPhi, cosEps, sinEps); };
            double c11 = arg(x11);
            if (!IsAngleBetween(mc, asc, c11)) c11 += 180.0;
            double c12 = arg(x12);
            if (!IsAngleBetween(c11, asc, c12)) c12 += 180.0;
            double c2 = arg(x2);
            if (!IsAngleBetween(c12, ic, c2)) c2 += 180.0;
            double c3 = arg(x3);
            if (!IsAngleBetween(c2, ic, c3)) c3 += 180.0;
            double c1 = arg(x1);
            if (!IsAngleBetween(c12, c2, c1)) c1 += 180.0;
            StoreQuadrantRow(4, c11, c12, c2, c3);
            SystemCusps[4][1] = Reduce360(c1);
            SystemCusps[4][7] = Reduce360(c1 + 180.0);
            SystemCusps[4][10] = mc;
            SystemCusps[4][4] = ic;
            break;
        }
        default:
            break;
    }
}

void CalcVertex(int slot, double jd, double latitude) {
    if (slot < 0 || slot >= kSlots) return;
    const double eps = MeanObliquity(jd);
    const double cosEps = std::cos(eps), sinEps = std::sin(eps);

    // Right ascension of the IC: that of the MC (same quadrant) plus a half-turn.
    const double mc = Points[slot][15].delka * kDegToRad;
    const double ramc = std::atan2(std::sin(mc) * cosEps, std::cos(mc)) * kRadToDeg;
    const double f = Reduce360(ramc + 180.0) * kDegToRad;

    // Co-latitude, with the sign of the latitude.
    double c = 90.0 - std::fabs(latitude);
    if (latitude < 0) c = -c;
    const double tanC = std::tan(c * kDegToRad);

    // m: the ecliptic degree on the meridian for F; the vertex follows it within a half-turn.
    const double m = Reduce360(std::atan2(std::sin(f), std::cos(f) * cosEps) * kRadToDeg);
    const double raw =
        std::atan2(std::cos(f), -(std::sin(f) * cosEps + tanC * sinEps)) * kRadToDeg;
    const double vertex = InHalfTurn(raw, m);
    Points[slot][19].delka = vertex;
    Points[slot][20].delka = Reduce360(vertex + 180.0);
}
