// The Moon: a truncated lunar series, mean nodes and mean apogee.
#include "core/vypocty/moon.h"

#include <cmath>

#include "core/vypocty/planets.h"
#include "core/vypocty/series.h"

using namespace vypocty_detail;

namespace {

// One row of the lunar series: multiples of l, l', F, D; longitude and
// latitude amplitudes in arcseconds, distance in kilometres.
struct MoonTerm {
    signed char n[4];
    double lon, dist, latPlus, latMinus;
};

// Rows 1..21 also carry the latitude terms sin(argument + F) and sin(argument - F).
const MoonTerm kMoonTerms[] = {
    {{1, 0, 0, 0}, 22640, -20905, 1010, 1000},  // 1 l
    {{1, 0, 0, -2}, -4586, -3699, -167, -199},  // 2 l − 2D
    {{0, 0, 0, 2}, 2370, -2956, 117, 624},  // 3 2D
    {{2, 0, 0, 0}, 769, -570, 62, 32},  // 4 2l
    {{0, 1, 0, 0}, -666, 49, -6, -5},  // 5 l′
    {{0, 0, 2, 0}, -412, -3, -6, 18461},  // 6 2F
    {{2, 0, 0, -2}, -212, 246, -16, 2},  // 7 2l − 2D
    {{1, 1, 0, -2}, -205, -152, -7, -9},  // 8 l + l′ − 2D
    {{1, 0, 0, 2}, 192, -171, 15, 33},  // 9 l + 2D
    {{0, 1, 0, -2}, -165, -205, -30, -8},  // 10 l′ − 2D
    {{1, -1, 0, 0}, 147, -130, 7, 6},  // 11 l − l′
    {{0, 0, 0, 1}, -125, 109, -5, -5},  // 12 D
    {{1, 1, 0, 0}, -109, 105, -5, -5},  // 13 l + l′
    {{0, 0, 2, -2}, -55, 10, -2, 0},  // 14 2F − 2D
    {{1, 0, 2, 0}, -45, 0, -1, 0},  // 15 l + 2F
    {{1, 0, -2, 0}, 40, 80, 0, 3},  // 16 l − 2F
    {{1, 0, 0, -4}, -38, -35, -7, -3},  // 17 l − 4D
    {{3, 0, 0, 0}, 36, -23, 4, 2},  // 18 3l
    {{2, 0, 0, -4}, -31, -22, -1, 2},  // 19 2l − 4D
    {{1, -1, 0, -2}, 28, 24, 0, 1},  // 20 l − l′ − 2D
    {{0, 1, 0, 2}, -24, 31, -1, -12},  // 21 l′ + 2D
    {{1, 0, 0, -1}, 19, -8, 0, 0},  // 22 l − D
    {{0, 1, 0, 1}, 18, -17, 0, 0},  // 23 l′ + D
    {{1, -1, 0, 2}, 15, -13, 0, 0},  // 24 l − l′ + 2D
    {{2, 0, 0, 2}, 14, -10, 0, 0},  // 25 2l + 2D
    {{0, 0, 0, 4}, 14, -12, 0, 0},  // 26 4D
    {{3, 0, 0, -2}, -13, 14, 0, 0},  // 27 3l − 2D
    {{2, -1, 0, 0}, 10, -7, 0, 0},  // 28 2l − l′
    {{1, 0, -2, -2}, 9, 0, 0, 0},  // 29 l − 2F − 2D
    {{2, 1, 0, -2}, -9, 10, 0, 0},  // 30 2l + l′ − 2D
    {{1, 0, 0, 1}, -8, 6, 0, 0},  // 31 l + D
    {{0, 2, 0, -2}, -8, -10, 0, 0},  // 32 2l′ − 2D
    {{2, 1, 0, 0}, -8, 6, 0, 0},  // 33 2l + l′
    {{0, 2, 0, 0}, -7, 1, 0, 0},  // 34 2l′
    {{1, 2, 0, -2}, -7, -5, 0, 0},  // 35 l + 2l′ − 2D
    {{1, 0, -2, 2}, -6, 4, 0, 0},  // 36 l − 2F + 2D
    {{0, 0, 2, 2}, -6, 0, 0, 0},  // 37 2F + 2D
};
constexpr int kMoonTermCount = static_cast<int>(sizeof kMoonTerms / sizeof kMoonTerms[0]);
constexpr int kLatitudeRows = 21;

constexpr double kArcsec = kPi / 648000.0;

struct MoonArguments {
    double Lp, peri, node, l, lp, F, D, lamV, lamE;
};

MoonArguments Arguments(double T) {
    const double T2 = T * T, T3 = T2 * T;
    MoonArguments a;
    a.Lp = DmsToRad(218, 18, 59.956) + DmsToRad(0, 0, 1732564372.833 * T - 4.776 * T2);
    a.peri = DmsToRad(83, 21, 11.675) + DmsToRad(0, 0, 14648449.36 * T - 37.166 * T2);
    a.node = DmsToRad(125, 2, 40.398) + DmsToRad(0, 0, -6962890.266 * T + 7.474 * T2);
    a.l = DmsToRad(0, 0, 485866.773 + 1717915922.633 * T + 31.31 * T2 + 0.064 * T3);
    a.lp = DmsToRad(0, 0, 1287099.804 + 129596581.224 * T - 0.577 * T2 - 0.012 * T3);
    a.F = DmsToRad(0, 0, 335778.677 + 1739527263.137 * T - 13.257 * T2 + 0.011 * T3);
    a.D = DmsToRad(0, 0, 1072261.307 + 1602961601.328 * T - 6.891 * T2 + 0.019 * T3);
    a.lamV = 3.1761 + 1021.3286 * T;
    a.lamE = 1.7535 + 628.3076 * T;
    return a;
}

// cos and sin of every row's argument, the multiples of l, l', F and D by
// rotation instead of a sine and cosine per row.
struct RowAngles {
    double c[kMoonTermCount], s[kMoonTermCount];
    double cF, sF;  // cos and sin of F itself
};

constexpr int kTop = 4;                  // largest multiple in the table
constexpr int kSpan = 2 * kTop + 1;      // multiples -4..4 of one argument

// Each row's factors as indexes into the table of multiples, padded to two or
// four with the multiple 0 (an exact rotation).
struct RowFactors {
    int count[kMoonTermCount];
    int idx[kMoonTermCount][4];
};

RowFactors MakeRowFactors() {
    RowFactors f{};
    for (int r = 0; r < kMoonTermCount; ++r) {
        int n = 0;
        for (int k = 0; k < 4; ++k)
            if (kMoonTerms[r].n[k] != 0) f.idx[r][n++] = k * kSpan + kTop + kMoonTerms[r].n[k];
        const int padded = n <= 2 ? 2 : 4;
        while (n < padded) f.idx[r][n++] = kTop;  // the multiple 0
        f.count[r] = padded;
    }
    return f;
}

void ComputeRowAngles(const MoonArguments& a, RowAngles& out) {
    static const RowFactors kRowFactors = MakeRowFactors();
    double pc[4 * kSpan], ps[4 * kSpan];
    const double x[4] = {a.l, a.lp, a.F, a.D};
    for (int k = 0; k < 4; ++k) {
        double* c = pc + k * kSpan + kTop;
        double* s = ps + k * kSpan + kTop;
        const double c1 = std::cos(x[k]), s1 = std::sin(x[k]);
        if (k == 2) {
            out.cF = c1;
            out.sF = s1;
        }
        c[0] = 1;
        s[0] = 0;
        for (int m = 1; m <= kTop; ++m) {
            c[m] = c[m - 1] * c1 - s[m - 1] * s1;
            s[m] = s[m - 1] * c1 + c[m - 1] * s1;
            c[-m] = c[m];
            s[-m] = -s[m];
        }
    }
    for (int r = 0; r < kMoonTermCount; ++r) {
        const int* idx = kRowFactors.idx[r];
        double c = pc[idx[0]], s = ps[idx[0]];
        Rotate(c, s, pc[idx[1]], ps[idx[1]]);
        if (kRowFactors.count[r] == 4) {
            Rotate(c, s, pc[idx[2]], ps[idx[2]]);
            Rotate(c, s, pc[idx[3]], ps[idx[3]]);
        }
        out.c[r] = c;
        out.s[r] = s;
    }
}

// Longitude of the Moon, radians in [0, 2pi].
double MoonLongitude(const MoonArguments& a, const RowAngles& ra) {
    double s = 0;
    for (int r = 0; r < kMoonTermCount; ++r) s += kMoonTerms[r].lon * ra.s[r];
    s += 14 * std::sin(18 * a.lamV - 16 * a.lamE - a.l + 26.54 * kDegToRad);
    s += 7 * std::sin(a.node);
    return NormalizeQuick(a.Lp + s * kArcsec, 0, kTwoPi, kTwoPi);
}

}  // namespace

Byte MoonPhaseClass(double d) {
    const bool waxing = d < 180;
    const double e = waxing ? d : 360 - d;
    Byte f = waxing ? 1 : 2;
    if (e > 175) f = 3;
    if (e < 5) f = 4;
    if (e > 85 && e < 95) f = waxing ? 5 : 6;
    return f;
}

void CalcMoon(int slot, double jd) {
    if (!IsPositionSlot(slot)) return;
    PL& moon = Planets[slot][2];
    const double T = JulianCenturies(jd);
    const MoonArguments a = Arguments(T);
    const double eps = MeanObliquity(jd);

    RowAngles ra;
    ComputeRowAngles(a, ra);
    const double lambda = MoonLongitude(a, ra);

    // Latitude and distance from the same rows: sin(arg +- F) by one more rotation.
    const double cF = ra.cF, sF = ra.sF;
    double beta = 0, dist = 385000;
    for (int r = 0; r < kMoonTermCount; ++r) {
        const MoonTerm& t = kMoonTerms[r];
        dist += t.dist * ra.c[r];
        if (r < kLatitudeRows) {
            const double sPlus = ra.s[r] * cF + ra.c[r] * sF;
            const double sMinus = ra.s[r] * cF - ra.c[r] * sF;
            beta += t.latPlus * sPlus + t.latMinus * sMinus;
        }
    }
    beta -= 8 * std::sin(lambda);
    beta *= kArcsec;

    moon.delka = lambda * kRadToDeg;
    moon.sirka = beta * kRadToDeg;
    moon.Vzdalenost_Geo = dist;
    double se, ce;
    SharedSinCos(eps, se, ce);
    moon.deklinace = EclipticDeclination(lambda, beta, se, ce) * kRadToDeg;

    // Mean apogee and mean nodes.
    Points[slot][17].delka = NormalizeQuick(a.peri * kRadToDeg + 180, 0, 360, 360);
    const double node = NormalizeQuick(a.node * kRadToDeg, 0, 360, 360);
    Points[slot][11].delka = node;
    Points[slot][12].delka = NormalizeQuick(node + 180, 0, 360, 360);
    NodeDeclination[0][slot] = std::asin(se * std::sin(a.node)) * kRadToDeg;
    NodeDeclination[1][slot] = std::asin(se * std::sin(a.node + kPi)) * kRadToDeg;

    // Phase from the Sun of the last CalcSun call.
    double lon = moon.delka;
    const double sun = SunLongitude;
    if (sun > lon) lon += 360;
    const double d = lon - sun;
    const bool waxing = d < 180;
    const double e = waxing ? d : 360 - d;
    moon.Faze = MoonPhaseClass(d);
    moon.FazeStupne = d;
    const double whole = std::floor(e);
    const double e1 = whole + std::floor((e - whole) * 60) / 60;  // whole arcminutes
    moon.Stari = (waxing ? e1 : 360 - e1) * 29.50305 / 360;

    // Speed over the following minute; the longitude alone is evaluated again.
    const MoonArguments a2 = Arguments(JulianCenturies(jd + 1.0 / 1440));
    RowAngles ra2;
    ComputeRowAngles(a2, ra2);
    const double lambda2 = MoonLongitude(a2, ra2);
    const double step = WrapStep(lambda2 * kRadToDeg - moon.delka);
    moon.rychlost = step / (MeanDailyMotion[2] / 1440);
    moon.retr = false;
}
