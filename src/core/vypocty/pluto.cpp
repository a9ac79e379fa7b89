// Pluto: Fourier series in multiples of its orbital frequency.
#include "core/vypocty/pluto.h"

#include <cmath>

#include "core/vypocty/planets.h"

using namespace vypocty_detail;

namespace {

// Amplitude and phase of the j-th harmonic (j = row + 1) of the longitude and
// latitude (arcseconds) and of the radius (AU); phases in radians. A zero
// amplitude is no term.
struct PlutoTerm {
    double lonAmp, lonPhase, latAmp, latPhase, radAmp, radPhase;
};

const PlutoTerm kPlutoTerms[] = {
    {100356.4, 0.2437848, 57494.7, 2.2502561, 9.5617, 4.969369},  // 1
    {18307.8, 0.6671514, 13980.4, 2.4986289, 1.1609, 5.24815},  // 2
    {4809.1, 1.053564, 3955.7, 2.789709, 0.2269, 5.53912},  // 3
    {1409.1, 1.431099, 1209.1, 3.100095, 0.0573, 5.64936},  // 4
    {448, 1.87761, 389.9, 3.4088, 0.0126, 5.2475},  // 5
    {179.3, 2.30195, 127, 3.68492, 0.0045, 3.2686},  // 6
    {79.7, 2.4031, 38.2, 3.9293, 0.0051, 2.247},  // 7
    {14.6, 2.5975, 10.3, 4.6163, 0.0053, 0.7},  // 8
    {3.9, 5.296, 6.4, 5.03, 0.0033, 6.121},  // 9
    {9.3, 4.64, 3.9, 4.859, 0.0029, 5.065},  // 10
    {7.8, 3.806, 1.9, 4.03, 0.0024, 4.024},  // 11
    {5.6, 2.701, 1.4, 2.726, 0.002, 2.974},  // 12
    {4.6, 1.502, 1.2, 1.599, 0.0016, 1.922},  // 13
    {4, 0.377, 1.1, 0.548, 0.0013, 0.876},  // 14
    {3, 5.559, 1.1, 5.891, 0.0011, 6.097},  // 15
    {2.2, 4.028, 1, 5.251, 0.001, 4.948},  // 16
    {3.2, 2.575, 0.7, 5.58, 0.0009, 3.907},  // 17
    {6, 2.001, 1.5, 0.481, 0.001, 3.174},  // 18
    {8.7, 2.221, 3.4, 0.757, 0.001, 3.392},  // 19
    {23.7, 2.887, 0.8, 4.518, 0.0043, 4.52},  // 20
    {3.5, 0.396, 3, 1.96, 0.0011, 1.721},  // 21
    {0.7, 0.05, 0.4, 1.96, 0.0001, 2.14},  // 22
    {0.2, 5.38, 0.1, 1.66, 0, 0},  // 23
    {0.1, 4.25, 0, 0, 0, 0},  // 24
};
constexpr int kPlutoTermCount = static_cast<int>(sizeof kPlutoTerms / sizeof kPlutoTerms[0]);

// Base frequency, radians per Julian year.
constexpr double kNu = 0.0253333;
constexpr double kArcsec = kPi / 648000.0;

// cos and sin of the three phases of every row.
struct PhaseTable {
    double v[kPlutoTermCount][6];
};

PhaseTable MakePhaseTable() {
    PhaseTable t;
    for (int r = 0; r < kPlutoTermCount; ++r) {
        const PlutoTerm& p = kPlutoTerms[r];
        const double ph[3] = {p.lonPhase, p.latPhase, p.radPhase};
        for (int k = 0; k < 3; ++k) {
            t.v[r][2 * k] = std::cos(ph[k]);
            t.v[r][2 * k + 1] = std::sin(ph[k]);
        }
    }
    return t;
}

GeocentricResult EvaluatePluto(PL& pl, double jd) {
    CalcSun(kScratchSlot, jd);
    const double t = (jd - kJ2000) / 365.25;
    double L = 860205.103 + 5275.67422 * t;
    double B = -14129.118 - 1.23903 * t;
    double R = 40.668607 - 0.000431433 * t;
    // sin(j w + phase) = sin(j w) cos(phase) + cos(j w) sin(phase), the
    // multiples of w by rotation and the phases' sines and cosines once.
    static const PhaseTable phases = MakePhaseTable();
    const double w = kNu * t;
    const double c1 = std::cos(w), s1 = std::sin(w);
    double cj = 1, sj = 0;
    for (int j = 1; j <= kPlutoTermCount; ++j) {
        Rotate(cj, sj, c1, s1);
        const PlutoTerm& p = kPlutoTerms[j - 1];
        const double* ph = phases.v[j - 1];
        L += p.lonAmp * (sj * ph[0] + cj * ph[1]);
        if (p.latAmp != 0) B += p.latAmp * (sj * ph[2] + cj * ph[3]);
        if (p.radAmp != 0) R += p.radAmp * (sj * ph[4] + cj * ph[5]);
    }
    L *= kArcsec;
    B *= kArcsec;
    pl.delka_helio = L;
    pl.sirka_helio = B;
    pl.Vzdalenost_helio = R;

    // Geocentric with the Sun's vector (the series is of date already).
    const GeocentricDirection d = HeliocentricToGeocentric(R, L, B);
    pl.Vzdalenost_Geo = d.delta;

    double se, ce;
    SharedSinCos(MeanObliquity(jd), se, ce);
    pl.deklinace = EclipticDeclination(d.lambda, d.beta, se, ce) * kRadToDeg;
    GeocentricResult g;
    g.longitude = d.lambda * kRadToDeg;
    g.latitude = d.beta * kRadToDeg;
    g.declination = pl.deklinace;
    return g;
}

}  // namespace

void CalcPluto(int slot, double jd) {
    if (!IsPositionSlot(slot)) return;
    PL& pl = Planets[slot][10];
    const FrameResult f = RunEvaluationFrame(jd, [&](double t) { return EvaluatePluto(pl, t); });
    // The declination stays from the last evaluation.
    StoreFrame(pl, f, MeanDailyMotion[10], false);
}
