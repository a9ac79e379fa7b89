// The Sun: Earth-Moon barycentre orbit, aberration, sunrise and altitude.
#include "core/vypocty/sun.h"

#include <cmath>

#include "core/DateCodec.h"

double SunLongitude = 0;
bool PositionsOnly = false;
EclipticVector SunVector;

namespace vypocty_detail {

void ArgumentLongitudes(double T, double lam[8]) {
    lam[0] = 4.4026 + 2608.7903 * T;  // Mercury
    lam[1] = 3.1761 + 1021.3286 * T;  // Venus
    lam[2] = 1.7535 + 628.3076 * T;   // Earth-Moon barycentre
    lam[3] = 6.2035 + 334.0612 * T;   // Mars
    lam[4] = 0.5995 + 52.9691 * T;    // Jupiter
    lam[5] = 0.874 + 21.3299 * T;     // Saturn
    lam[6] = 5.4813 + 7.4782 * T;     // Uranus
    lam[7] = 5.3119 + 3.8133 * T;     // Neptune
}

namespace {

// A table in compact form: for each term its multiples as indexes into a
// table of multiples (padded to two or four factors with the multiple 0, whose
// rotation is exact), and its coefficients split by element in pairs, so the
// sum needs no sine per term and adds two elements per instruction. Built once
// per table.
constexpr int kMaxMultiple = 20;
constexpr int kSpan = 2 * kMaxMultiple + 1;  // multiples -20..20 of one argument
constexpr int kMaxTables = 8;
constexpr int kMaxTermsPerTable = 64;

// Two doubles handled together; plain IEEE arithmetic on each lane, so the
// sums are the same as element by element.
typedef double Pair __attribute__((vector_size(16)));

struct TermCoefficients {
    Pair sinC[2], cosC[2];  // {a, lambda}, {k, h}: constant parts
};

struct CompactTable {
    const PeriodicTerm* source = nullptr;
    int count = 0;
    bool usable = false;
    bool anyDirect = false;  // some term must be summed directly (a multiple
                             // beyond kMaxMultiple or more than four arguments)
    int top[8] = {0, 0, 0, 0, 0, 0, 0, 0};
    // Per term: (kMaxMultiple + n) * 8 + j for each factor n * lambda_j.
    short idx[4][kMaxTermsPerTable];
    signed char factors[kMaxTermsPerTable];  // 2 or 4; -1: summed directly
    TermCoefficients coef[kMaxTermsPerTable];
    // The terms with four factors, and those whose coefficients have a T part
    // (in table order, with those parts).
    int longCount = 0, timedCount = 0;
    short longTerms[kMaxTermsPerTable];
    short timedTerms[kMaxTermsPerTable];
    TermCoefficients timedT[kMaxTermsPerTable];
};

CompactTable gTables[kMaxTables];
const CompactTable* gLastTable = nullptr;
// The largest multiple of each argument over all tables built so far.
int gUnionTop[8] = {0, 0, 0, 0, 0, 0, 0, 0};

void BuildCompact(CompactTable& t, const PeriodicTerm* terms, int count) {
    for (int r = 0; r < count; ++r) {
        const PeriodicTerm& p = terms[r];
        TermCoefficients& c = t.coef[r];
        bool timed = false;
        for (int h = 0; h < 2; ++h) {
            c.sinC[h] = Pair{p.c[4 * h], p.c[4 * h + 2]};
            c.cosC[h] = Pair{p.c[4 * h + 1], p.c[4 * h + 3]};
        }
        for (int e = 0; e < 8; ++e)
            if (p.t[e] != 0) timed = true;
        if (timed) {
            TermCoefficients& tc = t.timedT[t.timedCount];
            for (int h = 0; h < 2; ++h) {
                tc.sinC[h] = Pair{p.t[4 * h], p.t[4 * h + 2]};
                tc.cosC[h] = Pair{p.t[4 * h + 1], p.t[4 * h + 3]};
            }
            t.timedTerms[t.timedCount++] = static_cast<short>(r);
        }
        bool direct = false;
        int factors = 0;
        for (int j = 0; j < 8; ++j) {
            const int n = p.n[j];
            if (n == 0) continue;
            const int m = n < 0 ? -n : n;
            if (m > kMaxMultiple || factors == 4) {
                direct = true;
                continue;
            }
            t.idx[factors++][r] = static_cast<short>((kMaxMultiple + n) * 8 + j);
            if (m > t.top[j]) t.top[j] = m;
            if (m > gUnionTop[j]) gUnionTop[j] = m;
        }
        const int padded = factors <= 2 ? 2 : 4;
        while (factors < 4) t.idx[factors++][r] = kMaxMultiple * 8;  // the multiple 0
        if (padded == 4 && !direct) t.longTerms[t.longCount++] = static_cast<short>(r);
        t.factors[r] = direct ? -1 : static_cast<signed char>(padded);
        if (direct) t.anyDirect = true;
    }
}

const CompactTable* Compact(const PeriodicTerm* terms, int count) {
    if (gLastTable && gLastTable->source == terms && gLastTable->count == count) return gLastTable;
    for (const CompactTable& t : gTables)
        if (t.source == terms && t.count == count) {
            if (!t.usable) return nullptr;
            gLastTable = &t;
            return &t;
        }
    for (CompactTable& t : gTables) {
        if (t.source) continue;
        t.source = terms;
        t.count = count;
        t.usable = count >= 0 && count <= kMaxTermsPerTable;
        if (!t.usable) return nullptr;
        BuildCompact(t, terms, count);
        gLastTable = &t;
        return &t;
    }
    return nullptr;
}

// cos and sin of the multiples -20..20 of the eight argument longitudes at one
// moment, by repeated rotation. Every series of a moment (the Sun's and each
// planet's) shares them, so the last few moments are kept. Stored multiple by
// multiple with the eight arguments side by side: the eight rotation chains
// are independent and advance two at a time.
struct MultipleSet {
    double T = std::nan("");
    double lam[8] = {0, 0, 0, 0, 0, 0, 0, 0};
    int top[8] = {0, 0, 0, 0, 0, 0, 0, 0};
    alignas(16) double c[kSpan * 8];
    alignas(16) double s[kSpan * 8];
};

constexpr int kMultipleSets = 4;
MultipleSet gMultiples[kMultipleSets];
int gMultiplesNext = 0;

inline Pair LoadPair(const double* p) {
    Pair v;
    __builtin_memcpy(&v, p, sizeof v);
    return v;
}

inline void StorePair(double* p, Pair v) { __builtin_memcpy(p, &v, sizeof v); }

// Fills a set for the multiples in gUnionTop (which covers top). An argument
// that no table uses gets no sine; its column stays unused.
void FillMultiples(MultipleSet& m) {
    double c1[8], s1[8];
    int highest = 0;
    for (int j = 0; j < 8; ++j) {
        m.top[j] = gUnionTop[j];
        if (m.top[j] > highest) highest = m.top[j];
        if (m.top[j] > 0) {
            c1[j] = std::cos(m.lam[j]);
            s1[j] = std::sin(m.lam[j]);
        } else {
            c1[j] = 1;
            s1[j] = 0;
        }
    }
    double* c0 = m.c + kMaxMultiple * 8;
    double* s0 = m.s + kMaxMultiple * 8;
    for (int j = 0; j < 8; ++j) {
        c0[j] = 1;  // the multiple 0
        s0[j] = 0;
    }
    // Each pair of arguments only as far as the larger of its two tops.
    int pairTop[4];
    for (int q = 0; q < 4; ++q)
        pairTop[q] = m.top[2 * q] > m.top[2 * q + 1] ? m.top[2 * q] : m.top[2 * q + 1];
    for (int k = 1; k <= highest; ++k) {
        const double* pc = c0 + (k - 1) * 8;
        const double* ps = s0 + (k - 1) * 8;
        double* nc = c0 + k * 8;
        double* ns = s0 + k * 8;
        double* mc = c0 - k * 8;
        double* msn = s0 - k * 8;
        for (int q = 0; q < 4; ++q) {
            if (k > pairTop[q]) continue;
            const int j = 2 * q;
            const Pair cj = LoadPair(pc + j), sj = LoadPair(ps + j);
            const Pair c1j = LoadPair(c1 + j), s1j = LoadPair(s1 + j);
            const Pair ck = cj * c1j - sj * s1j;
            const Pair sk = sj * c1j + cj * s1j;
            StorePair(nc + j, ck);
            StorePair(ns + j, sk);
            StorePair(mc + j, ck);
            StorePair(msn + j, -sk);
        }
    }
}

const MultipleSet& MultiplesAt(const double lam[8], double T, const int top[8]) {
    for (MultipleSet& m : gMultiples) {
        if (m.T != T) continue;
        bool same = true;
        for (int j = 0; j < 8; ++j) same = same && m.lam[j] == lam[j];
        if (!same) continue;
        bool enough = true;
        for (int j = 0; j < 8; ++j) enough = enough && top[j] <= m.top[j];
        if (!enough) FillMultiples(m);  // a table built since
        return m;
    }
    MultipleSet& m = gMultiples[gMultiplesNext];
    gMultiplesNext = (gMultiplesNext + 1) % kMultipleSets;
    m.T = T;
    for (int j = 0; j < 8; ++j) m.lam[j] = lam[j];
    FillMultiples(m);
    return m;
}

// The product of two rotations (c, s) and (cm, sm), kept in this order of
// operations.
inline void Rotate(double& c, double& s, double cm, double sm) {
    const double nc = c * cm - s * sm;
    s = s * cm + c * sm;
    c = nc;
}

}  // namespace

namespace {

// acc0 and acc1 gain one term: {a, lambda} and {k, h}, sine and cosine parts.
inline void AddTerm(Pair& acc0, Pair& acc1, const TermCoefficients& k, double c, double s) {
    const Pair vs = {s, s}, vc = {c, c};
    acc0 += k.sinC[0] * vs + k.cosC[0] * vc;
    acc1 += k.sinC[1] * vs + k.cosC[1] * vc;
}

// A term whose coefficients are c + t T, formed as (c + t T) before the product.
inline void AddTimedTerm(Pair& acc0, Pair& acc1, const TermCoefficients& k,
                         const TermCoefficients& kt, double T, double c, double s) {
    const Pair vs = {s, s}, vc = {c, c}, vT = {T, T};
    acc0 += (k.sinC[0] + kt.sinC[0] * vT) * vs + (k.cosC[0] + kt.cosC[0] * vT) * vc;
    acc1 += (k.sinC[1] + kt.sinC[1] * vT) * vs + (k.cosC[1] + kt.cosC[1] * vT) * vc;
}

// The term's argument summed and its sine taken, as for a term beyond the tables.
inline void DirectAngle(const PeriodicTerm& p, const double lam[8], double& c, double& s) {
    double a = 0;
    for (int j = 0; j < 8; ++j) a += p.n[j] * lam[j];
    s = std::sin(a);
    c = std::cos(a);
}

}  // namespace

void SumPeriodicTerms(const PeriodicTerm* terms, int count, const double lam[8], double T,
                      double sums[4]) {
    Pair acc0 = {0, 0}, acc1 = {0, 0};  // {a, lambda}, {k, h}
    const CompactTable* ct = Compact(terms, count);
    if (!ct) {
        for (int r = 0; r < count; ++r) {
            const PeriodicTerm& p = terms[r];
            double c, s;
            DirectAngle(p, lam, c, s);
            acc0[0] += (p.c[0] + p.t[0] * T) * s + (p.c[1] + p.t[1] * T) * c;
            acc0[1] += (p.c[2] + p.t[2] * T) * s + (p.c[3] + p.t[3] * T) * c;
            acc1[0] += (p.c[4] + p.t[4] * T) * s + (p.c[5] + p.t[5] * T) * c;
            acc1[1] += (p.c[6] + p.t[6] * T) * s + (p.c[7] + p.t[7] * T) * c;
        }
    } else {
        const MultipleSet& ms = MultiplesAt(lam, T, ct->top);
        const double* mc = ms.c;
        const double* mz = ms.s;
        // Every term's rotation first (the terms are independent of one
        // another), then the sums in table order.
        double cc[kMaxTermsPerTable], ss[kMaxTermsPerTable];
        const short* i0 = ct->idx[0];
        const short* i1 = ct->idx[1];
        for (int r = 0; r < count; ++r) {
            double c = mc[i0[r]], s = mz[i0[r]];
            Rotate(c, s, mc[i1[r]], mz[i1[r]]);
            cc[r] = c;
            ss[r] = s;
        }
        for (int k = 0; k < ct->longCount; ++k) {
            const int r = ct->longTerms[k];
            Rotate(cc[r], ss[r], mc[ct->idx[2][r]], mz[ct->idx[2][r]]);
            Rotate(cc[r], ss[r], mc[ct->idx[3][r]], mz[ct->idx[3][r]]);
        }
        if (ct->anyDirect)
            for (int r = 0; r < count; ++r)
                if (ct->factors[r] < 0) DirectAngle(terms[r], lam, cc[r], ss[r]);
        int r = 0;
        for (int k = 0; k <= ct->timedCount; ++k) {
            const int end = k < ct->timedCount ? ct->timedTerms[k] : count;
            for (; r < end; ++r) AddTerm(acc0, acc1, ct->coef[r], cc[r], ss[r]);
            if (k < ct->timedCount) {
                AddTimedTerm(acc0, acc1, ct->coef[r], ct->timedT[k], T, cc[r], ss[r]);
                ++r;
            }
        }
    }
    sums[0] += acc0[0];
    sums[1] += acc0[1];
    sums[2] += acc1[0];
    sums[3] += acc1[1];
}

void SharedSinCos(double x, double& s, double& c) {
    struct Entry {
        double x = std::nan(""), s = 0, c = 0;
    };
    static Entry entries[4];
    static int next = 0;
    for (const Entry& e : entries)
        if (e.x == x) {
            s = e.s;
            c = e.c;
            return;
        }
    s = std::sin(x);
    c = std::cos(x);
    Entry& e = entries[next];
    next = (next + 1) % 4;
    e.x = x;
    e.s = s;
    e.c = c;
}

double SolveKeplerFixedPoint(double M, double e) {
    // A few Newton steps bring E to the root; the fixed-point steps then end
    // on the same value the plain iteration from E = M reaches.
    double start = M;
    if (std::isfinite(M) && e >= 0 && e < 0.9) {
        for (int n = 0; n < 6; ++n) {
            const double step = (start - e * std::sin(start) - M) / (1 - e * std::cos(start));
            start -= step;
            if (std::fabs(step) < 1e-12) break;
        }
    }
    double prev2 = std::nan(""), prev = start;
    for (int n = 1; n < 1000; ++n) {
        const double next = M + e * std::sin(prev);
        if (next == prev || next == prev2) return next;
        prev2 = prev;
        prev = next;
    }
    return prev;
}

}  // namespace vypocty_detail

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

void CalcSunRiseSet(double date, double longitude, double latitude, double zone, double h0) {
    // Universal time of the local midnight that begins the date.
    const double jd = JulianDayOfDate(date) - zone / 24.0;
    CalcSun(6, jd);
    ApplyAberration(6, 1);
    const double eps = MeanObliquity(jd);
    const double lambda = Planets[6][1].delka * kDegToRad;
    const double decl = std::asin(std::sin(eps) * std::sin(lambda));

    // Equation of time, seconds of time turned into an angle.
    const double T = JulianCenturies(jd);
    const double L0 = NormalizeQuick((280.5 + 36000.8 * T) * kDegToRad, 0, kTwoPi, kTwoPi);
    const double eqSeconds = (592 - T) * std::sin(2 * L0) - (103 + 13 * T) * std::sin(L0) -
                             (448 - 4 * T) * std::cos(L0);
    const double eqAngle = eqSeconds * kPi / 43200.0;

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

double SunAltitudeRefraction(double h) {
    if (h > -0.8333333333333334) h += (1 - h / 90) * 34.0 / 60.0;
    return h;
}

double SunAltitudeAtJulianDay(double jd, double latitude, double longitude) {
    CalcSun(6, jd);
    const double eps = MeanObliquity(jd);
    ApplyAberration(6, 1);
    const PL& sun = Planets[6][1];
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

double CalcSunAltitude(double localDateTime, double latitude, double longitude, double zone) {
    double date = 0, time = 0;
    SplitStoredDateTime(localDateTime, date, time);
    return SunAltitudeAtJulianDay(JulianDayOfLocal(date, time, zone), latitude, longitude);
}
