#include "texts/numerolog/rules.h"

#include <algorithm>
#include <cmath>

#include "core/DateCodec.h"

namespace numerology {

namespace {

// A sum of digits never has more rounds than this (a sum of one round has at
// most four digits); the bound only guards against what cannot happen.
constexpr int kMaxRounds = 16;

// The place of each weekday's ruler in the Chaldean order, Sunday .. Saturday.
constexpr int kDayStart[8] = {0, 4, 7, 3, 6, 2, 5, 1};

std::string Times(int k, const Numbers& n) { return std::to_string(k * n[k]); }

}  // namespace

int ReduceDigits(std::string s, Numbers* counts) {
    for (int round = 0; round < kMaxRounds; ++round) {
        Byte sum = 0;  // eight bits, as the sum has always been kept
        for (char c : s) {
            if (c < '0' || c > '9') continue;
            const int d = c - '0';
            if (counts) ++(*counts)[d];
            sum = Byte(sum + d);
        }
        s = std::to_string(sum);
        if (s.size() == 1) break;
    }
    return s.empty() ? 0 : s[0] - '0';
}

void NumerologyOfDate(int day, int month, int year, Numbers& out) {
    std::fill(std::begin(out), std::end(out), Byte(0));
    const std::string s = std::to_string(day) + std::to_string(month) + std::to_string(year);
    const int life = ReduceDigits(s, &out);
    out[kLifeNumber] = Byte(life);
    // The life number counts once more (0 only for a date without digits).
    if (life > 0) ++out[life];
    struct Line {
        int index, a, b, c;
    };
    static constexpr Line kLines[] = {{10, 3, 6, 9}, {11, 2, 5, 8}, {12, 1, 4, 7}, {13, 1, 2, 3},
                                      {14, 4, 5, 6}, {15, 7, 8, 9}, {16, 1, 5, 9}, {17, 3, 5, 7}};
    Numbers counted;
    std::copy(std::begin(out), std::end(out), std::begin(counted));
    for (const Line& l : kLines)
        out[l.index] = Byte(ReduceDigits(Times(l.a, counted) + Times(l.b, counted) + Times(l.c, counted), nullptr));
}

int WeekdayOf(int year, int month, int day) {
    // Julian day number 0 fell on a Monday.
    return static_cast<int>((JulianDayNumber(year, month, day) + 1) % 7) + 1;
}

PlanetaryHour FindPlanetaryHour(int weekday, double rise, double set, double dayLength, double t) {
    PlanetaryHour h;
    if (!(rise >= 0) || !std::isfinite(set) || !std::isfinite(t) || weekday < 1 || weekday > 7) {
        h.polar = dayLength == 24 ? 1 : dayLength == 0 ? 2 : 0;
        return h;
    }
    const double dayHour = (set - rise) / 12;
    const double nightHour = 2 - dayHour;
    double e = 0, length = 0;
    if (rise <= t && t <= set) {
        e = t - rise;
        length = dayHour;
    } else {
        h.night = true;
        // Before sunrise: the night that began at this date's sunset.
        if (t < set) t += 24;
        e = t - set;
        length = nightHour;
    }
    // A hair of rounding never moves a birth at an hour's end into the next hour.
    const int n = length > 0 ? static_cast<int>(std::ceil(e / length - 1e-9)) : 1;
    h.hour = std::clamp(n, 1, 12);
    int index = h.hour + kDayStart[weekday] + (h.night ? 11 : -1);
    while (index > 7) index -= 7;
    h.ruler = ChaldeanOrder[index];
    h.found = true;
    return h;
}

}  // namespace numerology
