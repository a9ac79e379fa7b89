// Asteroids: loading of their elements and the Kepler orbit of each.
#include "core/vypocty/asteroids.h"

#include <cmath>

#include "core/vypocty/planets.h"

using namespace vypocty_detail;

namespace {

bool Finite(double v) { return std::isfinite(v); }

// Elements that describe an elliptic orbit with finite values.
bool UsableRow(const AsteroidRow& r) {
    return Finite(r.JD) && Finite(r.m) && Finite(r.w) && Finite(r.n) && Finite(r.i) &&
           Finite(r.e) && Finite(r.Den) && r.Den > 0 && r.e >= 0 && r.e < 1;
}

// Two-argument arctangent with the platform's rule for x = 0.
double Atan2(double y, double x) {
    if (x == 0) return y > 0 ? kPi / 2 : (y < 0 ? -kPi / 2 : 0.0);
    return std::atan2(y, x);
}

struct AsteroidEvaluation {
    GeocentricResult g;
    double r = 0, delta = 0;
};

// What an evaluation takes from its moment alone: the Sun of date from its
// daily elements (as a vector) and the precession.
struct AsteroidMoment {
    double jd = std::nan("");
    double sunX = 0, sunY = 0, P = 0;
};

AsteroidMoment ComputeMoment(double jd) {
    AsteroidMoment mo;
    mo.jd = jd;
    const double d = jd - 2451543.5;

    // The Sun of date from its daily elements, Kepler's equation iterated.
    const double wS = (282.9404 + 4.70935e-5 * d) * kDegToRad;
    const double eS = 0.016709 - 1.151e-9 * d;
    const double MS = (356.047 + 0.9856002585 * d) * kDegToRad;
    const double ES = SolveKeplerIterated(MS, eS);
    const double xS = std::cos(ES) - eS, yS = std::sqrt(1 - eS * eS) * std::sin(ES);
    const double vS = Atan2(yS, xS);
    const double rS = std::sqrt(xS * xS + yS * yS);
    const double LS = vS + wS;
    mo.sunX = rS * std::cos(LS);
    mo.sunY = rS * std::sin(LS);
    mo.P = PrecessionSinceJ2000(jd);
    return mo;
}

// Every asteroid of a chart asks for the same moments: the last few are kept.
const AsteroidMoment& MomentAt(double jd) {
    static AsteroidMoment moments[4];
    static int next = 0;
    for (const AsteroidMoment& m : moments)
        if (m.jd == jd) return m;
    AsteroidMoment& m = moments[next];
    next = (next + 1) % 4;
    m = ComputeMoment(jd);
    return m;
}

AsteroidEvaluation EvaluateAsteroid(const asteroidy& el, double jd) {
    AsteroidEvaluation out;
    const AsteroidMoment& mo = MomentAt(jd);
    const double P = mo.P;

    // The asteroid's elements. The node is brought from the equinox of the
    // elements' epoch year to J2000 (0.013967 degrees a year); the orbit is then
    // in the J2000 frame and the precession below takes it to the equinox of
    // date, the frame of the Earth and of every other body.
    const double a = static_cast<double>(el.den);
    const double nd = 360.0 / (365.2568984 * std::sqrt(a * a * a));
    const double node = (static_cast<double>(el.n) + (2000 - el.epoch) * 0.013967) * kDegToRad;
    const double incl = static_cast<double>(el.i) * kDegToRad;
    const double argPeri = static_cast<double>(el.w) * kDegToRad;
    const double e = static_cast<double>(el.e);
    const double M = (static_cast<double>(el.m) + (jd - static_cast<double>(el.JD)) * nd) * kDegToRad;

    const double E = SolveKeplerNewton(M, e);
    const double xv = a * (std::cos(E) - e), yv = a * std::sqrt(1 - e * e) * std::sin(E);
    const double v = Atan2(yv, xv);
    const double r = std::sqrt(xv * xv + yv * yv);

    // Heliocentric; the precession goes on the longitude.
    const double vw = v + argPeri;
    double xh = r * (std::cos(node) * std::cos(vw) - std::sin(node) * std::sin(vw) * std::cos(incl));
    double yh = r * (std::sin(node) * std::cos(vw) + std::cos(node) * std::sin(vw) * std::cos(incl));
    double zh = r * std::sin(vw) * std::sin(incl);
    const double lon = Atan2(yh, xh) + P;
    const double lat = Atan2(zh, std::sqrt(xh * xh + yh * yh));
    xh = r * std::cos(lon) * std::cos(lat);
    yh = r * std::sin(lon) * std::cos(lat);
    zh = r * std::sin(lat);

    // The Sun in the scratch slot as every body routine leaves it, then its own Sun of date.
    CalcSun(kScratchSlot, jd);
    SunVector.x = mo.sunX;
    SunVector.y = mo.sunY;

    const double xg = xh + SunVector.x, yg = yh + SunVector.y, zg = zh;
    const double delta = std::sqrt(xg * xg + yg * yg + zg * zg);

    // Equatorial and back to ecliptic longitude and latitude.
    double se, ce;
    SharedSinCos(MeanObliquity(jd), se, ce);
    const EquatorialEcliptic q = RectangularToEcliptic(xg, yg, zg, se, ce);
    out.r = r;
    out.delta = delta;
    out.g.longitude = q.lambda * kRadToDeg;
    out.g.latitude = q.beta * kRadToDeg;
    out.g.declination = q.dec * kRadToDeg;
    return out;
}

}  // namespace

int LoadAsteroids(const std::vector<AsteroidRow>& rows) {
    for (int k = 1; k <= kAsteroids; ++k) {
        AsteroidNames[k].clear();
        AsteroidElements[k] = asteroidy{};
    }
    int loaded = 0;
    const int count = rows.size() < static_cast<size_t>(kAsteroids) ? static_cast<int>(rows.size()) : kAsteroids;
    for (int k = 1; k <= count; ++k) {
        const AsteroidRow& r = rows[k - 1];
        if (!UsableRow(r)) continue;  // stays empty: never computable
        AsteroidNames[k] = r.Nazev;
        asteroidy& el = AsteroidElements[k];
        el.JD = r.JD;
        el.epoch = r.Epoch;
        el.m = r.m;
        el.w = r.w;
        el.n = r.n;
        el.i = r.i;
        el.e = r.e;
        el.den = r.Den;
        ++loaded;
    }
    return loaded;
}

bool IsAsteroidLoaded(int n) {
    if (n < 1 || n > kAsteroids) return false;
    const asteroidy& el = AsteroidElements[n];
    const double a = static_cast<double>(el.den), e = static_cast<double>(el.e);
    return std::isfinite(a) && a > 0 && std::isfinite(e) && e >= 0 && e < 1 &&
           std::isfinite(static_cast<double>(el.JD)) && std::isfinite(static_cast<double>(el.m)) &&
           std::isfinite(static_cast<double>(el.w)) && std::isfinite(static_cast<double>(el.n)) &&
           std::isfinite(static_cast<double>(el.i));
}

void CalcAsteroid(int n, int slot, double jd) {
    if (!IsPositionSlot(slot) || !IsAsteroidLoaded(n)) return;
    const asteroidy el = AsteroidElements[n];
    AstPozice& pos = AsteroidPositions[slot][n];
    AsteroidEvaluation last;
    const FrameResult f = RunEvaluationFrame(jd, [&](double t) {
        last = EvaluateAsteroid(el, t);
        return last.g;
    });
    pos.delka = f.first.longitude;
    pos.deklinace = f.first.declination;
    pos.sirka = f.first.latitude;
    pos.znameni = SignOf(pos.delka);
    pos.Vladce = RulerOf(pos.znameni);
    pos.retr = f.step < 0;
    pos.VzdlanostHelio = last.r;
    pos.VzdalenostGeo = last.delta;
}
