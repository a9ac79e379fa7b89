// The Sun: the orbit of the Earth-Moon barycentre from its periodic terms, the
// remembered evaluations, aberration, sunrise and altitude.
#include "core/vypocty/sun.h"

#include <cmath>

#include "core/DateCodec.h"
#include "core/vypocty/series.h"

double SunLongitude = 0;
bool PositionsOnly = false;
EclipticVector SunVector;

using namespace vypocty_detail;

namespace {

// Periodic terms of the Earth-Moon barycentre (unit 1e-7). The further cosine
// term of 17 that the series carries on lambda5 is added to its row.
const PeriodicTerm kEarthTerms[] = {
    {{0, 0, 4, -8, 3, 0, 0, 0}, {0, 0, -97, 322, 0, 0, 0, 0}},  // 4λ3 − 8λ4 + 3λ5
    {{0, 2, -3, 0, 0, 0, 0, 0}, {15, 0, -2, 109, 0, -199, 199, 0}},  // 2λ2 − 3λ3
    {{0, 0, 1, 0, -2, 0, 0, 0}, {6, 3, -13, 0, 0, 186, -186, 0}},  // λ3 − 2λ5
    {{0, 0, 0, 0, 1, 0, 0, 0}, {0, 0, -125, 37, -3, -150, -151, 1}},  // λ5 (cos 20 + 17)
    {{0, 0, 2, 0, -2, 0, 0, 0}, {0, 112, -206, 0, 0, 0, 0, 0}},  // 2λ3 − 2λ5
    {{0, 1, -1, 0, 0, 0, 0, 0}, {0, 76, 166, 0, -2, 0, 0, 0}},  // λ2 − λ3
    {{0, 1, -2, 0, 0, 0, 0, 0}, {-3, 1, 3, -1, 0, 82, -82, 0}},  // λ2 − 2λ3
    {{0, 2, -2, 0, 0, 0, 0, 0}, {0, -41, 127, 0, 0, 0, 0, 0}},  // 2λ2 − 2λ3
    {{0, 1, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 48, 48, 0}},  // λ2
    {{0, 3, -4, 0, 0, 0, 0, 0}, {5, 0, 0, 14, 0, -48, 48, 0}},  // 3λ2 − 4λ3
    {{0, 0, 1, -2, 0, 0, 0, 0}, {-3, -3, -65, 59, 1, -44, 45, 0}},  // λ3 − 2λ4
    {{0, 8, -13, 0, 0, 0, 0, 0}, {0, 0, 49, 76, -1, -2, 2, -1}},  // 8λ2 − 13λ3
    {{0, 0, 1, 0, -3, 0, 0, 0}, {0, 0, -3, 4, -6, 35, -35, -6}},  // λ3 − 3λ5
    {{0, 3, -3, 0, 0, 0, 0, 0}, {0, -25, 60, 0, 0, 0, 0, 0}},  // 3λ2 − 3λ3
    {{0, 0, 1, 0, -1, 0, 0, 0}, {0, 11, -51, -1, -1, -7, 1, -2}},  // λ3 − λ5
    {{0, 3, -5, 0, 0, 0, 0, 0}, {-1, -4, -46, 12, -29, -1, 1, -29}},  // 3λ2 − 5λ3
    {{0, 0, 0, 0, 2, 0, 0, 0}, {0, 0, -4, 1, 22, -16, -17, -22}},  // 2λ5
};

struct SunEvaluation {
    double lon = 0;        // longitude of date, radians in [0, 2pi]
    double r = 0;          // distance, AU
    double decl = 0;       // declination, radians (once hasDecl)
    double e = 0, peri = 0, incl = 0;
    EclipticVector vec;    // J2000 geocentric vector
    double L = 0, eps = 0; // longitude of date (not normalised) and obliquity
    bool hasDecl = false;  // the declination is formed only for a first evaluation
};

SunEvaluation EvaluateSun(double jd) {
    SunEvaluation ev;
    const double T = JulianCenturies(jd);
    double lam[8];
    ArgumentLongitudes(T, lam);
    double sums[4] = {0, 0, 0, 0};
    SumPeriodicTerms(kEarthTerms, static_cast<int>(sizeof kEarthTerms / sizeof kEarthTerms[0]),
                     lam, T, sums);
    const double a = 1.000001 + 1e-7 * sums[0];
    const double lm = 1.7534703 + 628.3075849 * T - 1e-7 * T * T + 1e-7 * sums[1];
    const double k = -0.0037408 - 0.0000823 * T + 3e-7 * T * T + 1e-7 * sums[2];
    const double h = 0.0162845 - 0.0000620 * T - 3e-7 * T * T + 1e-7 * sums[3];
    const double q = -0.0001135 * T + 1e-7 * T * T;
    const double p = 0.0000102 * T + 5e-7 * T * T;

    // Orbit: the perihelion in [0, pi), the node only where q > 0.
    const double e = std::sqrt(h * h + k * k);
    double peri = k == 0 ? kPi / 2 : std::atan(h / k);
    if (peri < 0) peri += kPi;
    double incl = 2 * std::asin(std::sqrt(p * p + q * q));
    incl = NormalizeQuick(incl, 0, kPi, kPi);
    const double node = q > 0 ? std::atan(p / q) : 0.0;

    const double E = SolveKeplerFixedPoint(lm - peri, e);
    const double nu = 2 * std::atan(std::sqrt((1 + e) / (1 - e)) * std::tan(E / 2));
    const double u = nu + peri - node;
    const double r = a * (1 - e * std::cos(E));

    // Heliocentric longitude in the ecliptic of 2000, then the Sun of date.
    const double l = node + std::atan2(std::cos(incl) * std::sin(u), std::cos(u));
    const double l2000 = l + kPi;
    const double L = l2000 + PrecessionSinceJ2000(jd);
    const double eps = MeanObliquity(jd);

    ev.lon = NormalizeQuick(L, 0, kTwoPi, kTwoPi);
    ev.r = r;
    ev.L = L;
    ev.eps = eps;
    ev.e = e;
    ev.peri = peri;
    ev.incl = incl;
    ev.vec = {r * std::cos(l2000), r * std::sin(l2000), 0.0};
    return ev;
}

// The last few evaluations: every planet evaluation asks for the Sun at the
// moments the pipeline has just computed, so most calls are repeats.
struct SunCacheEntry {
    double jd = std::nan("");
    SunEvaluation ev;
};
SunCacheEntry gSunCache[4];
int gSunCacheNext = 0;

SunEvaluation& CachedSun(double jd) {
    for (SunCacheEntry& c : gSunCache)
        if (c.jd == jd) return c.ev;
    SunCacheEntry& slot = gSunCache[gSunCacheNext];
    gSunCacheNext = (gSunCacheNext + 1) % 4;
    slot.ev = EvaluateSun(jd);
    slot.jd = jd;
    return slot.ev;
}

}  // namespace

void CalcSun(int slot, double jd) {
    if (!IsPositionSlot(slot)) return;
    PL& sun = Planets[slot][1];
    SunEvaluation& cached = CachedSun(jd);
    if (!cached.hasDecl) {
        double se, ce;
        SharedSinCos(cached.eps, se, ce);
        cached.decl = std::asin(se * std::sin(cached.L));
        cached.hasDecl = true;
    }
    const SunEvaluation first = cached;
    sun.delka = first.lon * kRadToDeg;
    SunLongitude = sun.delka;
    sun.delka_helio = first.lon + kPi;
    sun.deklinace = first.decl * kRadToDeg;
    sun.excentricita = first.e;
    sun.delka_perihelia = first.peri * kRadToDeg;
    sun.sklon_drahy = first.incl * kRadToDeg;
    sun.sirka = 0;
    sun.sirka_helio = 0;
    sun.Vzdalenost_helio = 0;
    sun.retr = false;

    // Distance and vector stay from the evaluation one minute later.
    const SunEvaluation second = PositionsOnly ? first : CachedSun(jd + 1.0 / 1440.0);
    sun.Vzdalenost_Geo = second.r;
    SunVector = second.vec;
    const double d = WrapStep(second.lon * kRadToDeg - sun.delka);
    sun.rychlost = d / (MeanDailyMotion[1] / 1440.0);
}

void ApplyAberration(int slot, int body) {
    if (!IsPositionSlot(slot) || ObjectKindOf(body) != ObjectKind::Body) return;
    PL& p = Planets[slot][body];
    if (p.Vzdalenost_Geo != 0) {
        p.delka -= 0.005691666666666667 / p.Vzdalenost_Geo;
        if (body == 1) p.delka -= 0.0044444444444444444;
    }
    p.delka = NormalizeQuick(p.delka, 0, 360, 360);
}

namespace {

// Equation of time at a Julian day from the mean longitude, as an angle (radians).
double EquationOfTimeAngle(double jd) {
    const double T = JulianCenturies(jd);
    const double L0 = NormalizeQuick((280.5 + 36000.8 * T) * kDegToRad, 0, kTwoPi, kTwoPi);
    const double eqSeconds = (592 - T) * std::sin(2 * L0) - (103 + 13 * T) * std::sin(L0) -
                             (448 - 4 * T) * std::cos(L0);
    return eqSeconds * kPi / 43200.0;
}

}  // namespace

void CalcSunRiseSet(double date, double longitude, double latitude, double zone, double h0) {
    // Universal time of the local midnight that begins the date.
    const double jd = JulianDayOfDate(date) - zone / 24.0;
    CalcSun(kScratchSlot, jd);
    ApplyAberration(kScratchSlot, 1);
    const double eps = MeanObliquity(jd);
    const double lambda = Planets[kScratchSlot][1].delka * kDegToRad;
    const double decl = std::asin(std::sin(eps) * std::sin(lambda));
    const double eqAngle = EquationOfTimeAngle(jd);

    const double phi = latitude * kDegToRad;
    const double x = (std::sin(h0 * kDegToRad) - std::sin(decl) * std::sin(phi)) /
                     (std::cos(decl) * std::cos(phi));
    if (x < -1) {
        SunRiseSet.Vychod = -1;
        SunRiseSet.Zapad = -1;
        SunRiseSet.DelkaDne = 24;
        return;
    }
    if (x > 1) {
        SunRiseSet.Vychod = -2;
        SunRiseSet.Zapad = -2;
        SunRiseSet.DelkaDne = 0;
        return;
    }
    const double H = std::acos(x);
    SunRiseSet.DelkaDne = H * 24 / kPi;
    double R = zone * kPi / 12 + kPi - H - longitude * kDegToRad - eqAngle;
    R = NormalizeQuick(R, 0, kTwoPi, kTwoPi) * 12 / kPi;
    SunRiseSet.Kulminace = R + SunRiseSet.DelkaDne / 2;
    SunRiseSet.Vychod = SunRiseSet.Kulminace - SunRiseSet.DelkaDne / 2;
    SunRiseSet.Zapad = SunRiseSet.Kulminace + SunRiseSet.DelkaDne / 2;
}

double CalcSunTransit(double date, double longitude, double zone) {
    // The rise formula at an hour angle of zero, so it needs no Sun of its own.
    const double jd = JulianDayOfDate(date) - zone / 24.0;
    const double R = zone * kPi / 12 + kPi - longitude * kDegToRad - EquationOfTimeAngle(jd);
    return NormalizeQuick(R, 0, kTwoPi, kTwoPi) * 12 / kPi;
}

double SunAltitudeRefraction(double h) {
    if (h > -0.8333333333333334) h += (1 - h / 90) * 34.0 / 60.0;
    return h;
}

double SunAltitudeAtJulianDay(double jd, double latitude, double longitude) {
    CalcSun(kScratchSlot, jd);
    const double eps = MeanObliquity(jd);
    ApplyAberration(kScratchSlot, 1);
    const PL& sun = Planets[kScratchSlot][1];
    const double lambda = sun.delka * kDegToRad;
    const double beta = sun.sirka * kDegToRad;
    const double decl = sun.deklinace * kDegToRad;

    // Right ascension. The longitude is aberrated and the declination is not,
    // so c can pass 1 near the March equinox: clamp it rather than jump to pi.
    double c = std::cos(beta) * std::cos(lambda) / std::cos(decl);
    if (c > 1) c = 1;
    if (c < -1) c = -1;
    const double a1 = std::acos(c);
    const double s = (std::cos(beta) * std::sin(lambda) * std::cos(eps) -
                      std::sin(beta) * std::sin(eps)) / std::cos(decl);
    const double alpha = s >= 0 ? a1 : kTwoPi - a1;

    const double H = LocalSiderealTime(jd, longitude) * kDegToRad - alpha;
    const double phi = latitude * kDegToRad;
    const double sinh = std::sin(phi) * std::sin(decl) + std::cos(phi) * std::cos(decl) * std::cos(H);
    double h;
    if (sinh > 1)
        h = 90;
    else if (sinh < -1)
        h = -90;
    else
        h = std::asin(sinh) * kRadToDeg;
    return SunAltitudeRefraction(h);
}

