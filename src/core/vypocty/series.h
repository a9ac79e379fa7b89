// The periodic-series engine of the body routines: tables of periodic terms in
// the eight planetary mean longitudes and their evaluation, the multiples of
// those longitudes that every series of a moment shares, the Kepler solvers,
// and the small numeric helpers that the Sun, Moon, planet, Pluto and asteroid
// routines have in common.
//
// Thread-safety: nothing here or in the body routines is synchronised. The
// compact term tables, the remembered multiples, the remembered obliquity
// sines, the Sun's and the asteroids' remembered moments, the scratch slot
// (kScratchSlot) that every planet evaluation recomputes the Sun in, and
// SunLongitude and SunVector are shared state of the core: use them from the
// main thread only. A worker thread that needs positions needs its own copy of
// this state.
#pragma once

#include <cmath>

#include "core/Konstanty.h"
#include "core/vypocty/time.h"

namespace vypocty_detail {

// ---- periodic terms --------------------------------------------------------

// One row of a table of periodic terms of the elements a, lambda, k, h: the
// argument is sum n[j] * lambda_(j+1) of the eight planetary mean longitudes;
// c holds the coefficients of sin and cos for a, lambda, k, h in that order,
// each c + t * T (T in Julian centuries).
struct PeriodicTerm {
    signed char n[8];
    double c[8];
    double t[8];
};

// The eight argument longitudes lambda1..lambda8 (radians) at time T.
void ArgumentLongitudes(double T, double lam[8]);

// Adds the terms of a table, at the eight argument longitudes lam (radians)
// and time T, into sums[0..3] (a, lambda, k, h; in the table's unit).
//
// A table of at most 64 terms is turned once into a compact form (its
// multiples as indexes, its coefficients paired by element) and summed from
// the multiples of the moment, which the last few moments keep; a larger table,
// or one beyond the eight that are kept, is summed term by term with a sine
// each. Both give the same sums.
void SumPeriodicTerms(const PeriodicTerm* terms, int count, const double lam[8], double T,
                      double sums[4]);

// The product of two rotations (c, s) and (cm, sm), kept in this order of
// operations: the step of every chain of multiples.
inline void Rotate(double& c, double& s, double cm, double sm) {
    const double nc = c * cm - s * sm;
    s = s * cm + c * sm;
    c = nc;
}

// ---- Kepler's equation -----------------------------------------------------

// E = M + e sin E by fixed-point iteration from E = M, until two successive
// values are equal (or repeat in a two-cycle), at most 1000 values; radians.
// (A few Newton steps start it closer; the value it ends on is the same.)
double SolveKeplerFixedPoint(double M, double e);

// E = M + e sin E by fixed-point iteration from E = M until a step is below
// 1e-7, at most 1000 steps; the value after that step. Radians.
inline double SolveKeplerIterated(double M, double e) {
    double E = M;
    for (int j = 1; j < 1001; ++j) {
        const double next = M + e * std::sin(E);
        const bool done = std::fabs(E - next) < 1e-7;
        E = next;
        if (done) break;
    }
    return E;
}

// E - e sin E = M by Newton's method from E = M until a step is below 1e-7, at
// most 1000 steps; the value after that step. Radians.
inline double SolveKeplerNewton(double M, double e) {
    double E = M;
    for (int j = 1; j < 1001; ++j) {
        const double next = E - (E - e * std::sin(E) - M) / (1 - e * std::cos(E));
        const bool done = std::fabs(E - next) < 1e-7;
        E = next;
        if (done) break;
    }
    return E;
}

// ---- shared helpers --------------------------------------------------------

// sin and cos of an angle in radians that many evaluations share (the
// obliquity of a moment): the last few values are remembered. Same values as
// std::sin and std::cos.
struct SharedSinCosEntry {
    double x, s, c;
};
constexpr int kSharedSinCosEntries = 4;
extern SharedSinCosEntry gSharedSinCos[kSharedSinCosEntries];
extern int gSharedSinCosNext;  // the entry the next new value replaces
inline void SharedSinCos(double x, double& s, double& c) {
    for (const SharedSinCosEntry& e : gSharedSinCos)
        if (e.x == x) {
            s = e.s;
            c = e.c;
            return;
        }
    s = std::sin(x);
    c = std::cos(x);
    gSharedSinCos[gSharedSinCosNext] = {x, s, c};
    gSharedSinCosNext = (gSharedSinCosNext + 1) % kSharedSinCosEntries;
}

// NormalizeAngle with its common case inline: a value already in [lo, hi] is
// returned at once; anything else goes through NormalizeAngle.
inline double NormalizeQuick(double x, double lo, double hi, double period) {
    if (x >= lo && x <= hi && period > 0 && period < 1e300 && hi - lo < 1e300) return x;
    return NormalizeAngle(x, lo, hi, period);
}

// Arcsine that gives the fallback outside [-1, 1].
inline double SafeAsin(double x, double fallback = kPi / 2) {
    return (x >= -1 && x <= 1) ? std::asin(x) : fallback;
}

// True when the slot indexes the position tables (0..6).
inline bool IsPositionSlot(int slot) { return slot >= 0 && slot < kSlots; }

// Speed difference d (degrees) brought across 0 degrees: above 300 less 360,
// below -300 plus 360.
inline double WrapStep(double d) {
    if (d > 300) return d - 360;
    if (d < -300) return d + 360;
    return d;
}

}  // namespace vypocty_detail
