// The periodic-series engine: argument longitudes, compact term tables, the
// shared multiples of a moment, the sums, the Kepler solvers and the shared
// obliquity sines.
#include "core/vypocty/series.h"

#include <cmath>
#include <limits>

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

constexpr double kNoValue = std::numeric_limits<double>::quiet_NaN();
SharedSinCosEntry gSharedSinCos[kSharedSinCosEntries] = {
    {kNoValue, 0, 0}, {kNoValue, 0, 0}, {kNoValue, 0, 0}, {kNoValue, 0, 0}};

int gSharedSinCosNext = 0;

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
