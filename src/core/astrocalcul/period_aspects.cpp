// Aspects over a period: the transit objects of each day in slot 5 against the
// natal chart, rows opened and closed as pairs come into and leave orb.
#include "core/astrocalcul/periods.h"

#include <cmath>

#include "core/Settings.h"
#include "core/astrocalcul/aspect_kinds.h"
#include "core/astrocalcul/aspects.h"
#include "core/astrocalcul/chart.h"
#include "core/astrocalcul/sidereal.h"
#include "core/vypocty/asteroids.h"
#include "core/vypocty/moon.h"
#include "core/vypocty/stars.h"
#include "core/vypocty/sun.h"

namespace {

constexpr int kSlot = kSearchSlot;

// What slot 5 computes each day, gathered once from its active objects.
struct ScratchPlan {
    bool moon = false;          // the nodes or the apogee need the Moon
    bool sevenYear = false;
    bool points[kLastPoint + 1] = {};
    int planets[8] = {};        // codes 3..10 to compute
    int planetCount = 0;
    int asteroids[kAsteroids] = {};  // asteroid numbers 1..26
    int asteroidCount = 0;

    ScratchPlan() {
        bool body[kLastBody + 1] = {};
        bool asteroid[kAsteroids + 1] = {};
        for (int i = 1; i <= kBodySlots; ++i) {
            const int code = BodySlots[i].Cislo;
            if (code == 0 || !BodyActive[kSlot][i]) continue;
            switch (ObjectKindOf(code)) {
            case ObjectKind::Body: body[code] = true; break;
            case ObjectKind::Point: points[code] = true; break;
            case ObjectKind::Asteroid:
                if (ObjectIndexOf(code) != 0) asteroid[ObjectIndexOf(code)] = true;
                break;
            default: break;
            }
        }
        moon = points[11] || points[12] || points[17];
        sevenYear = points[18];
        for (int c = 3; c <= kLastBody; ++c)
            if (body[c]) planets[planetCount++] = c;
        for (int n = 1; n <= kAsteroids; ++n)
            if (asteroid[n]) asteroids[asteroidCount++] = n;
    }
};

void ComputeScratchBodies(const ScratchPlan& plan, double jd, bool sidereal) {
    CalcSun(kSlot, jd);
    if (plan.moon) CalcMoon(kSlot, jd);
    for (int i = 0; i < plan.planetCount; ++i) kBodyRoutines[plan.planets[i]](kSlot, jd);
    ApplyAberration(kSlot, 1);
    if (plan.moon) ApplyAberration(kSlot, 2);
    for (int i = 0; i < plan.planetCount; ++i) ApplyAberration(kSlot, plan.planets[i]);
    for (int i = 0; i < plan.asteroidCount; ++i) CalcAsteroid(plan.asteroids[i], kSlot, jd);
    if (plan.sevenYear) CalcSevenYearPoint(kSlot, jd);

    if (sidereal) {
        // One shift for every longitude of the moment.
        const double shift = SiderealShift(jd);
        Planets[kSlot][1].delka = To360(Planets[kSlot][1].delka - shift);
        if (plan.moon) Planets[kSlot][2].delka = To360(Planets[kSlot][2].delka - shift);
        for (int i = 0; i < plan.planetCount; ++i) {
            double& l = Planets[kSlot][plan.planets[i]].delka;
            l = To360(l - shift);
        }
        for (int i = 0; i < plan.asteroidCount; ++i) {
            double& l = AsteroidPositions[kSlot][plan.asteroids[i]].delka;
            l = To360(l - shift);
        }
        for (int k = kFirstPoint; k <= kLastPoint; ++k)
            if (plan.points[k]) Points[kSlot][k].delka = To360(Points[kSlot][k].delka - shift);
    }
}

void ComputeScratch(const ScratchPlan& plan, double jd, bool sidereal) {
    ComputeScratchBodies(plan, jd, sidereal);
    CalcCrossAspects(kSlot);
}

// The body pairs of CalcCrossAspects(5) for a whole search: the natal and the
// transit objects active for it, in body-slot order, with the orb of every
// shown aspect kind looked up once. Each day gives the same kinds that
// CalcCrossAspects would enter for these pairs.
class CrossScan {
public:
    CrossScan() {
        for (int n = 1; n <= kAspectKinds; ++n)
            if (AspectShown[kSlot][n]) {
                kind_[kinds_] = n;
                angle_[kinds_] = AspectList[n].Uhel;
                ++kinds_;
            }
        double lon;
        for (int i = 1; i <= kBodySlots; ++i) {
            const int code = BodySlots[i].Cislo;
            if (code == 0) continue;
            if (BodyActive[kNatalSlot][i] && ObjectLongitude(code, kNatalSlot, lon)) natal_[natalCount_++] = i;
            if (BodyActive[kSlot][i]) transit_[transitCount_++] = i;
        }
        for (int q = 0; q < natalCount_; ++q)
            for (int r = 0; r < transitCount_; ++r) {
                const int a = BodySlots[natal_[q]].Cislo, b = BodySlots[transit_[r]].Cislo;
                skip_[q][r] = ObjectKindOf(a) == ObjectKind::Star && ObjectKindOf(b) == ObjectKind::Star;
                for (int k = 0; k < kinds_; ++k) orb_[q][r][k] = GetOrb(a, b, kind_[k], 3);
            }
    }
    int natalCount() const { return natalCount_; }
    int transitCount() const { return transitCount_; }
    int natalSlot(int q) const { return natal_[q]; }
    int transitSlot(int r) const { return transit_[r]; }

    // The day's aspect kind (0 none) of every pair into kinds[q][r].
    void Scan(Byte kinds[kBodySlots][kBodySlots]) const {
        double natalLon[kBodySlots], transitLon[kBodySlots];
        bool transitOk[kBodySlots];
        for (int q = 0; q < natalCount_; ++q)
            ObjectLongitude(BodySlots[natal_[q]].Cislo, kNatalSlot, natalLon[q]);
        for (int r = 0; r < transitCount_; ++r)
            transitOk[r] = ObjectLongitude(BodySlots[transit_[r]].Cislo, kSlot, transitLon[r]);
        for (int q = 0; q < natalCount_; ++q)
            for (int r = 0; r < transitCount_; ++r) {
                Byte found = 0;
                if (transitOk[r] && !skip_[q][r] && kinds_ > 0) {
                    double d = std::fabs(natalLon[q] - transitLon[r]);
                    if (d > 180.0) d = std::fabs(360.0 - d);  // as AngularDistance
                    // The nearest shown kind; ties keep the lower kind.
                    int best = 0;
                    double dev = 1000.0;
                    for (int k = 0; k < kinds_; ++k) {
                        const double x = std::fabs(angle_[k] - d);
                        if (x < dev) {
                            dev = x;
                            best = k;
                        }
                    }
                    if (dev <= orb_[q][r][best]) found = static_cast<Byte>(kind_[best]);
                }
                kinds[q][r] = found;
            }
    }

private:
    int kinds_ = 0;
    int kind_[kAspectKinds] = {};
    double angle_[kAspectKinds] = {};
    int natalCount_ = 0, transitCount_ = 0;
    int natal_[kBodySlots] = {}, transit_[kBodySlots] = {};
    bool skip_[kBodySlots][kBodySlots] = {};
    double orb_[kBodySlots][kBodySlots][kAspectKinds] = {};
};

}  // namespace

void ComputeScratchChartAt(double jd, bool sidereal) {
    HousesValid[kSlot] = false;
    ComputeScratch(ScratchPlan(), jd, sidereal);
}

void ComputeScratchChartAt(double jd) { ComputeScratchChartAt(jd, ReadBoolSetting(keys::Sider)); }

bool SearchAspectsOverPeriod(double firstStep, int days, std::vector<PeriodAspectRow>& rows,
                             const PeriodProgress& progress) {
    HousesValid[kSlot] = false;
    const ScratchPlan plan;
    const bool sidereal = ReadBoolSetting(keys::Sider);
    const CrossScan scan;
    const int nn = scan.natalCount(), nt = scan.transitCount();
    // Row number + 1 of the open aspect of each natal/transit pair, 0 for none.
    int open[kBodySlots][kBodySlots] = {};
    Byte openKind[kBodySlots][kBodySlots] = {};
    Byte kinds[kBodySlots][kBodySlots];
    // Only longitudes are compared: one evaluation of each body per day.
    const PositionsOnlyScope positionsOnly;

    double t = firstStep;
    for (int l = 1; l <= days; ++l) {
        if (progress.progress) progress.progress(l);
        if (l % 20 == 0 && progress.yield && !progress.yield()) return false;
        t = firstStep + (l - 1);
        ComputeScratchBodies(plan, t, sidereal);
        scan.Scan(kinds);
        // By natal body slot, then transit body slot.
        for (int a = 0; a < nn; ++a) {
            for (int b = 0; b < nt; ++b) {
                const Byte k = kinds[a][b];
                if (k == openKind[a][b]) continue;
                int& q = open[a][b];
                if (q != 0) {
                    // Left orb, or turned into another kind: closed on the day before.
                    rows[q - 1].end = t - 1;
                    q = 0;
                }
                openKind[a][b] = k;
                if (k != 0) {
                    PeriodAspectRow row;
                    row.transitSlot = scan.transitSlot(b);
                    row.aspect = k;
                    row.natalSlot = scan.natalSlot(a);
                    row.begin = l == 1 ? kNotFound : t;
                    rows.push_back(row);
                    q = static_cast<int>(rows.size());
                }
            }
        }
    }
    // Slot 5 is left as computed for the last day, its aspect matrix included.
    if (days > 0) CalcCrossAspects(kSlot);
    return true;
}
