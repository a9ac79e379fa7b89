// Mercury to Neptune: elements, periodic terms, geocentric conversion, and the
// frame of evaluations one minute apart that gives speed and retrograde flag.
#include "core/vypocty/planets.h"

#include <cmath>

namespace vypocty_detail {
extern const double kMeanElements[6][6][3];
extern const PeriodicTerm kMercuryTerms[], kMarsTerms[], kJupiterTerms[], kSaturnTerms[],
    kUranusTerms[], kNeptuneTerms[];
extern const int kMercuryTermCount, kMarsTermCount, kJupiterTermCount, kSaturnTermCount,
    kUranusTermCount, kNeptuneTermCount;
}  // namespace vypocty_detail

using namespace vypocty_detail;

namespace {

struct PlanetTable {
    int code;
    const double (*mean)[3];
    const PeriodicTerm* terms;
    const int* count;
    double unit;
};

const PlanetTable kPlanets[] = {
    {3, kMeanElements[0], kMercuryTerms, &kMercuryTermCount, 1e-7},
    {5, kMeanElements[1], kMarsTerms, &kMarsTermCount, 1e-7},
    {6, kMeanElements[2], kJupiterTerms, &kJupiterTermCount, 1e-7},
    {7, kMeanElements[3], kSaturnTerms, &kSaturnTermCount, 1e-6},
    {8, kMeanElements[4], kUranusTerms, &kUranusTermCount, 1e-6},
    {9, kMeanElements[5], kNeptuneTerms, &kNeptuneTermCount, 1e-6},
};

GeocentricResult ToGeocentric(int code, int slot, double a, double lambda, double k, double h,
                              double q, double p, double P, double eps, bool withDeclination);

// Sign of the sine of an angle u in [0, 2pi] (the normalised range): the sine
// of a double is positive exactly up to and with the double nearest pi, and
// negative above it; 0 at 0 and for NaN. Spares a sine where only the sign counts.
int SineSign(double u) {
    if (u > 0 && u <= kPi) return 1;
    if (u > kPi && u <= kTwoPi) return -1;
    return 0;
}

// One evaluation of a planet of the table at a Julian day. The declination
// only when asked (the frame keeps that of the first evaluation).
GeocentricResult EvaluatePlanet(const PlanetTable& pt, int slot, double jd, bool withDeclination) {
    const double P = PrecessionSinceJ2000(jd);
    const double T = JulianCenturies(jd);
    // The Sun of this moment leaves SunVector for the conversion.
    CalcSun(kScratchSlot, jd);

    double el[6];
    for (int j = 0; j < 6; ++j) el[j] = pt.mean[j][0] + (pt.mean[j][1] + pt.mean[j][2] * T) * T;
    double lam[8];
    ArgumentLongitudes(T, lam);
    double sums[4] = {0, 0, 0, 0};
    SumPeriodicTerms(pt.terms, *pt.count, lam, T, sums);
    for (int j = 0; j < 4; ++j) el[j] += pt.unit * sums[j];
    if (pt.code == 7) {
        const double A = 2 * lam[4] - 5 * lam[5];
        const double s = std::sin(A), c = std::cos(A);
        el[4] += (182 * s - 97 * c) * 1e-7;
        el[5] += (87 * s + 187 * c) * 1e-7;
    }
    if (pt.code == 9) el[3] = std::fabs(el[3]);

    const double eps = MeanObliquity(jd);
    return ToGeocentric(pt.code, slot, el[0], el[1], el[2], el[3], el[4], el[5], P, eps,
                        withDeclination);
}

void CalcTablePlanet(int index, int slot, double jd) {
    if (!IsPositionSlot(slot)) return;
    const PlanetTable& pt = kPlanets[index];
    bool first = true;
    const FrameResult f = RunEvaluationFrame(jd, [&](double t) {
        const GeocentricResult g = EvaluatePlanet(pt, slot, t, first);
        first = false;
        return g;
    });
    StoreFrame(Planets[slot][pt.code], f, MeanDailyMotion[pt.code], true);
}

// Eccentric anomaly, true anomaly and radius of the one-step Kepler solution
// of the Venus routine; v by the two-argument arctangent.
void OneStepOrbit(double M, double e, double a, double& v, double& r) {
    const double E = M + e * std::sin(M) * (1 + e * std::cos(M));
    const double xv = a * (std::cos(E) - e);
    const double yv = a * std::sqrt(1 - e * e) * std::sin(E);
    v = std::atan2(yv, xv);
    r = std::sqrt(xv * xv + yv * yv);
}

GeocentricResult EvaluateVenus(PL& pl, double jd, bool withDeclination) {
    const double d = jd - 2451543.5;
    // The Sun of date from its daily elements.
    const double wS = (282.9404 + 4.70935e-5 * d) * kDegToRad;
    const double eS = 0.016709 - 1.151e-9 * d;
    const double MS = (356.047 + 0.9856002585 * d) * kDegToRad;
    // Venus.
    const double N = (76.6799 + 2.4658e-5 * d) * kDegToRad;
    const double i = (3.3946 + 2.75e-8 * d) * kDegToRad;
    const double w = (54.891 + 1.38374e-5 * d) * kDegToRad;
    const double a = 0.72333;
    const double e = 0.006773 - 1.302e-9 * d;
    const double M = (48.0052 + 1.6021302244 * d) * kDegToRad;
    pl.delka_uzlu = N;

    double vS, rS, v, r;
    OneStepOrbit(MS, eS, 1.0, vS, rS);
    OneStepOrbit(M, e, a, v, r);
    const double LS = vS + wS;
    SunVector.x = rS * std::cos(LS);
    SunVector.y = rS * std::sin(LS);

    const double vw = v + w;
    double xh = r * (std::cos(N) * std::cos(vw) - std::sin(N) * std::sin(vw) * std::cos(i));
    double yh = r * (std::sin(N) * std::cos(vw) + std::cos(N) * std::sin(vw) * std::cos(i));
    double zh = r * std::sin(vw) * std::sin(i);
    const double lon = NormalizeQuick(std::atan2(yh, xh), 0, kTwoPi, kTwoPi);
    const double lat = std::atan2(zh, std::sqrt(xh * xh + yh * yh));
    pl.delka_helio = lon;
    xh = r * std::cos(lon) * std::cos(lat);
    yh = r * std::sin(lon) * std::cos(lat);
    zh = r * std::sin(lat);

    const double xg = xh + SunVector.x, yg = yh + SunVector.y, zg = zh;
    pl.Vzdalenost_Geo = std::sqrt(xg * xg + yg * yg + zg * zg);
    pl.Vzdalenost_helio = r;

    // Equatorial, then back to the ecliptic of date (no precession: elements of date).
    double se, ce;
    SharedSinCos(MeanObliquity(jd), se, ce);
    const EquatorialEcliptic q = RectangularToEcliptic(xg, yg, zg, se, ce);
    GeocentricResult g;
    g.longitude = NormalizeQuick(q.lambda * kRadToDeg, 0, 360, 360);
    g.latitude = q.beta * kRadToDeg;
    if (withDeclination) g.declination = EclipticDeclination(q.lambda, q.beta, se, ce) * kRadToDeg;
    return g;
}

}  // namespace

namespace vypocty_detail {

void StoreFrame(PL& p, const FrameResult& f, double meanDailyMotion, bool declinationOfMoment) {
    p.delka = f.first.longitude;
    p.sirka = f.first.latitude;
    if (declinationOfMoment) p.deklinace = f.first.declination;
    p.retr = f.step < 0;
    p.rychlost = f.minutes > 0 ? f.step / (f.minutes * meanDailyMotion / 1440.0) : 0.0;
}

double LongitudeFromDirection(double cx, double sy) {
    // The arccosine and arcsine rule; where either cannot be formed or is
    // exactly 0 (a degenerate direction), the two-argument arctangent decides.
    if (cx >= -1 && cx <= 1 && sy >= -1 && sy <= 1) {
        const double c = std::acos(cx), s = std::asin(sy);
        if (c != 0 && s != 0) return s > 0 ? c : kTwoPi - c;
    }
    const double l = std::atan2(sy, cx);
    if (std::isnan(l)) return 0;
    return l < 0 ? l + kTwoPi : l;
}

}  // namespace vypocty_detail

GeocentricResult ElementsToGeocentric(int code, int slot, double a, double lambda, double k,
                                      double h, double q, double p, double P, double eps) {
    return ToGeocentric(code, slot, a, lambda, k, h, q, p, P, eps, true);
}

namespace {

GeocentricResult ToGeocentric(int code, int slot, double a, double lambda, double k, double h,
                              double q, double p, double P, double eps, bool withDeclination) {
    GeocentricResult g;
    if (!IsPositionSlot(slot) || ObjectKindOf(code) != ObjectKind::Body) return g;
    PL& pl = Planets[slot][code];

    const double e = std::sqrt(k * k + h * h);
    pl.excentricita = e;
    // Perihelion by the two-argument arctangent, so it stays right whatever the
    // sign of h (Uranus's h changes sign in a few spans after 2576).
    double peri = (k == 0 && h == 0) ? kPi / 2 : std::atan2(h, k);
    if (peri < 0) peri += kTwoPi;
    pl.delka_perihelia = peri * kRadToDeg;
    const double sq = std::sqrt(q * q + p * p);
    double incl = sq <= 1 ? 2 * std::asin(sq) : kPi;
    incl = NormalizeQuick(incl, 0, kTwoPi, kTwoPi);
    pl.sklon_drahy = incl * kRadToDeg;
    double node = q == 0 ? kPi / 2 : std::atan(p / q);
    node = NormalizeQuick(node, 0, kPi, kPi);
    pl.delka_uzlu = node;

    // Kepler's equation, then the true anomaly and the argument of latitude.
    double E = SolveKeplerFixedPoint(lambda - peri, e);
    E = NormalizeQuick(E, 0, kTwoPi, kTwoPi);
    double v = 2 * std::atan(std::sqrt((1 + e) / (1 - e)) * std::tan(E / 2));
    if (std::isnan(v)) v = kPi / 2;
    const double u = NormalizeQuick(v + peri - node, 0, kTwoPi, kTwoPi);

    // Heliocentric longitude: arctan(cos i tan u) + node, one turn down, then
    // half-turns until it lies in the half of the orbit that u says.
    double l = std::atan(std::cos(incl) * std::tan(u));
    if (std::isnan(l)) l = kPi / 2;
    l = NormalizeQuick(l + node, 0, kTwoPi, kTwoPi) - kTwoPi;
    const double si = std::sin(incl);
    const int su = SineSign(u);
    const bool north = !((si > 0 && su < 0) || (si < 0 && su > 0));
    bool placed = false;
    for (int n = 0; n < 6 && !placed; ++n) {
        l += kPi;
        placed = north ? (node <= l && l <= node + kPi) : (l >= 0 && !(l > node && l < node + kPi));
    }
    if (!placed) l = node + std::atan2(std::cos(incl) * std::sin(u), std::cos(u));
    l = NormalizeQuick(l, 0, kTwoPi, kTwoPi);
    pl.delka_helio = l;

    const double b = incl * std::sin(l - node);
    const double r = a * (1 - e * std::cos(E));
    pl.Vzdalenost_helio = r;

    // Geocentric, ecliptic of J2000.
    const GeocentricDirection d = HeliocentricToGeocentric(r, l, b);
    pl.Vzdalenost_Geo = d.delta;

    // Equinox of date.
    const double lg = d.lambda + P;
    g.longitude = NormalizeQuick(lg * kRadToDeg, 0, 360, 360);
    g.latitude = d.beta * kRadToDeg;
    if (withDeclination) {
        double se, ce;
        SharedSinCos(eps, se, ce);
        g.declination = EclipticDeclination(lg, d.beta, se, ce) * kRadToDeg;
    }
    return g;
}

}  // namespace

void CalcMercury(int slot, double jd) { CalcTablePlanet(0, slot, jd); }
void CalcMars(int slot, double jd) { CalcTablePlanet(1, slot, jd); }
void CalcJupiter(int slot, double jd) { CalcTablePlanet(2, slot, jd); }
void CalcSaturn(int slot, double jd) { CalcTablePlanet(3, slot, jd); }
void CalcUranus(int slot, double jd) { CalcTablePlanet(4, slot, jd); }
void CalcNeptune(int slot, double jd) { CalcTablePlanet(5, slot, jd); }

void CalcVenus(int slot, double jd) {
    if (!IsPositionSlot(slot)) return;
    PL& pl = Planets[slot][4];
    bool first = true;
    const FrameResult f = RunEvaluationFrame(jd, [&](double t) {
        const GeocentricResult g = EvaluateVenus(pl, t, first);
        first = false;
        return g;
    });
    StoreFrame(pl, f, MeanDailyMotion[4], true);
}
