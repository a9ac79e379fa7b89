// The lunar month: four passes over the days of the window (phases and signs,
// rising and falling, nodes, apsides), the signs of the days between the
// ingresses, and the minute searches of the turns, nodes and apsides.
#include "texts/lunar/month.h"

#include <algorithm>
#include <cmath>

#include "core/DateCodec.h"
#include "core/Konstanty.h"
#include "core/astrocalcul/chart.h"
#include "core/astrocalcul/searches.h"
#include "core/vypocty/time.h"
#include "shell/Slots.h"
#include "shell/Zone.h"

LunarDay LunarDays[kLunarRecords + 1];
int LunarMargin = 3;

namespace {

constexpr double kMinute = 1.0 / 1440.0;

struct MoonAt {
    double longitude, latitude, distance, elongation;
};

// The Sun and the Moon in slot 6 with aberration; the Moon's values.
MoonAt Moon(double jd) {
    CalcChartBodies(kScratchSlot, jd, 2);
    const PL& m = Planets[kScratchSlot][2];
    return {m.delka, m.sirka, m.Vzdalenost_Geo, m.FazeStupne};
}

bool DistanceGrowing(double t) { return Moon(t + kMinute).distance > Moon(t).distance; }
bool LatitudeGrowing(double t) { return Moon(t + kMinute).latitude > Moon(t).latitude; }
// -1, 0 or 1; a change needs strictly opposite signs.
int LatitudeSign(double t) {
    const double b = Moon(t).latitude;
    return b > 0 ? 1 : b < 0 ? -1 : 0;
}

// The hour and then the minute in which the state first differs from the one
// at x - 1 (a day's noon before x); its local moment, or -1. The minute scan
// runs to the full hour, so a change in the hour's last minute is found.
template <typename State>
double FindChangeMinute(double x, State state, bool opposite) {
    const double start = x - 1.0;
    const auto s0 = state(start);
    auto differs = [&](decltype(s0) s) { return opposite ? s != 0 && s0 != 0 && s != s0 : s != s0; };
    double hour = start + 23.0 / 24.0;
    for (int h = 1; h <= 23; ++h) {
        if (differs(state(start + h / 24.0))) {
            hour = start + (h - 1) / 24.0;
            break;
        }
    }
    for (int m = 0; m <= 60; ++m) {
        const double t = hour + m * kMinute;
        if (differs(state(t))) return LunarLocalTime(t);
    }
    return -1.0;
}

// The day of a local moment as it is written: taken to the second, so a
// moment a hair before midnight belongs to the day its "00:00" names.
CivilDate DayOf(double local) { return DecodeDate(ToTheSecond(local).date); }

int MonthBefore(int m) { return m == 1 ? 12 : m - 1; }
int MonthAfter(int m) { return m == 12 ? 1 : m + 1; }

void SetFlag(int from, int to, int flag, bool on) {
    for (int i = std::max(from, 1); i <= std::min(to, kLunarRecords); ++i) LunarDays[i].PhaseFlags[flag] = on;
}

}  // namespace

double LunarLocalTime(double jd) { return LocalMomentOf(ChartSlots[kNowSlot].stat, jd); }

int LunarMonthLength(int month, int year) {
    static const int kDays[13] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month];
}

double FindApsisMinute(double x) { return FindChangeMinute(x, DistanceGrowing, false); }
double FindLatitudeTurnMinute(double x) { return FindChangeMinute(x, LatitudeGrowing, false); }
double FindNodeCrossingMinute(double x) { return FindChangeMinute(x, LatitudeSign, true); }

void CalcLunarMonth(int M, int Y, int margin) {
    const int P = std::clamp(margin, kLunarMarginMin, kLunarMarginMax);
    LunarMargin = P;
    for (LunarDay& d : LunarDays) d = LunarDay{};
    const int D = LunarMonthLength(M, Y);
    if (D == 0) return;
    const int state = ChartSlots[kNowSlot].stat;

    // Local noon of the 1st; one offset serves the whole window.
    const double J0 = MomentRule(state, EncodeDate(Y, M, 1), 0.5).jd;
    // The record of a local moment of month M; 0 for another month.
    auto inMonth = [&](double local) { return DayOf(local).month == M ? DayOf(local).day + P : 0; };

    // Pass 1: phases and signs. Each day's searches look back to the noon
    // before, so without a margin the pass starts at record 0, the noon of the
    // day before the month: the morning of the 1st is searched too.
    bool firstPhase = true;
    double prevE = 0;
    int sign = 0;
    const int firstDay = P == 0 ? 0 : 1;
    for (int k = firstDay; k <= 2 * P + D + 1; ++k) {
        const double t = J0 - P + k - 1;
        const MoonAt m = Moon(t);
        const double E = m.elongation;
        const int v = SignOf(m.longitude);
        if (k > firstDay) {
            int b = -1;
            for (int angle : {0, 90, 180, 270})
                if (IsAngleBetween(E, prevE, angle)) b = angle;
            if (b >= 0) {
                const double w = FindMoonPhaseTime(t, b);
                if (w != kNotFound) {
                    const double T = LunarLocalTime(w);
                    const CivilDate c = DayOf(T);
                    if (b == 0 || b == 180) {
                        int g = 0;
                        if (c.month == M) g = c.day + P;
                        else if (c.month == MonthBefore(M)) g = c.day + P - LunarMonthLength(c.month, c.year);
                        else if (c.month == MonthAfter(M)) g = c.day + P + D;
                        if (g >= 1 && g <= kLunarRecords) {
                            const bool isNew = b == 0;
                            const int at = isNew ? kNewMoon : kFullMoon;
                            const int before = isNew ? kBeforeNewMoon : kBeforeFullMoon;
                            const int after = isNew ? kAfterNewMoon : kAfterFullMoon;
                            const int grows = isNew ? kWaxing : kWaning, wanes = isNew ? kWaning : kWaxing;
                            LunarDays[g].NewFullTime = T;
                            LunarDays[g].PhaseFlags[at] = true;
                            LunarDays[g].PhaseFlags[kWaxing] = LunarDays[g].PhaseFlags[kWaning] = false;
                            if (g > P) SetFlag(g - P, g - 1, before, true);
                            if (g < P + D) SetFlag(g + 1, g + P, after, true);
                            // Before the first phase of the window the Moon waned towards a new
                            // moon or waxed towards a full one.
                            if (firstPhase) SetFlag(1, g - 1, wanes, true);
                            firstPhase = false;
                            SetFlag(g + 1, kLunarRecords, grows, true);
                            SetFlag(g + 1, kLunarRecords, wanes, false);
                        }
                    } else if (const int r = inMonth(T)) {
                        LunarDays[r].QuarterTime = T;
                    }
                }
            }
        }
        if (k == firstDay) {
            sign = v;
        } else if (v != sign) {
            sign = v;
            // Tropical like the day's sign, whatever the zodiac of the chart.
            const double w = FindTropicalLongitudeTime(2, t, 30.0 * v - 30.0);
            if (w != kNotFound) {
                const double T = LunarLocalTime(w);
                if (const int r = inMonth(T)) {
                    LunarDays[r].IngressTime = T;
                    LunarDays[r].Sign = static_cast<unsigned char>(v);
                }
            }
        }
        prevE = E;
    }

    // Passes 2 and 3: rising and falling, nodes; from the last day of the month
    // before to the day after the month, whose search finds what happens after
    // noon of the last day.
    double prevLatitude = 0;
    for (int k = 1; k <= D + 2; ++k) {
        const double t = J0 - 1 + k - 1;
        const int r = k - 1 + P;
        const MoonAt m = Moon(t);
        LunarDays[r].Rising = Moon(t + kMinute).latitude > m.latitude;
        if (k >= 2 && LunarDays[r].Rising != LunarDays[r - 1].Rising) {
            const double f = FindLatitudeTurnMinute(t);
            if (f != -1.0)
                if (const int rr = inMonth(f)) {
                    LunarDays[rr].TurnTime = f;
                    // The day of the turn counts with the new direction.
                    LunarDays[rr].Rising = !LunarDays[rr - 1].Rising;
                }
        }
        if (k >= 2 && ((m.latitude > 0 && prevLatitude < 0) || (m.latitude < 0 && prevLatitude > 0))) {
            const double a = FindNodeCrossingMinute(t);
            if (a != -1.0)
                if (const int rr = inMonth(a)) LunarDays[rr].NodeTime = a;
        }
        prevLatitude = m.latitude;
    }

    // The signs of the days between the ingresses; a sign never found stays 0.
    for (int d = 1; d <= D; ++d)
        if (LunarDays[P + d].Sign == 0) LunarDays[P + d].Sign = LunarDays[P + d - 1].Sign;
    if (LunarDays[P + 1].Sign == 0 || LunarDays[P + 2].Sign == 0) {
        const int s = LunarDays[P + 2].Sign != 0 ? LunarDays[P + 2].Sign : LunarDays[P + 3].Sign;
        if (s >= 1 && s <= 12) {
            const auto before = static_cast<unsigned char>(s == 1 ? 12 : s - 1);
            LunarDays[P + 1].Sign = before;
            if (LunarDays[P + 2].Sign == 0) LunarDays[P + 2].Sign = before;
        }
    }

    // Pass 4: apogee and perigee, also to the day after the month; like pass 1
    // from the noon before the 1st without a margin.
    bool prevUp = false;
    for (int k = firstDay; k <= D + P + 1; ++k) {
        const double t = J0 - P + k - 1;
        const double R = Moon(t).distance;
        const bool up = Moon(t + kMinute).distance > R;
        if (k > firstDay && up != prevUp) {
            const double g = FindApsisMinute(t);
            if (g != -1.0)
                if (const int r = inMonth(g)) (IsApogeeDistance(R) ? LunarDays[r].Apogee : LunarDays[r].Perigee) = true;
        }
        prevUp = up;
    }

    // A waxing or waning day next to a new or full moon carries only its nearness.
    for (int i = P + 1; i <= P + D; ++i) {
        auto& f = LunarDays[i].PhaseFlags;
        if (f[3] || f[5]) f[4] = false;
        if (f[7] || f[1]) f[8] = false;
    }
}
