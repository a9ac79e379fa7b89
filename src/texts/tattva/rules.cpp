#include "texts/tattva/rules.h"

#include <cmath>

#include "core/DateCodec.h"
#include "core/vypocty/time.h"

namespace tattvas {

TattvaDay CalcTattvaPeriods(double rise, double set, double dayLength, int system, double birth) {
    TattvaDay d;
    if (!(rise >= 0) || !std::isfinite(set) || !std::isfinite(dayLength)) return d;
    d.sunrise = true;
    if (system == 0) {
        for (int i = 1; i <= kPeriods; ++i) d.start[i] = rise / 24 + (i - 1) / 60.0;
    } else {
        const double dayPart = dayLength / 24 / 30;
        const double nightPart = (1 - dayLength / 24) / 30;
        for (int i = 1; i <= 30; ++i) d.start[i] = rise / 24 + (i - 1) * dayPart;
        for (int i = 31; i <= kPeriods; ++i) d.start[i] = set / 24 + (i - 31) * nightPart;
    }
    // Times after midnight (a start never lies three days on; the bound only guards).
    for (int i = 1; i <= kPeriods; ++i)
        for (int n = 0; d.start[i] > 1 && n < 4; ++n) d.start[i] -= 1;
    const double angle = 360 * (birth - std::floor(birth));
    // A later match wins, so a time at a period's start belongs to that period.
    d.current = kPeriods;
    for (int p = 1; p < kPeriods; ++p)
        if (IsAngleBetween(360 * d.start[p], 360 * d.start[p + 1], angle)) d.current = p;
    return d;
}

Cell CellOfPeriod(int c) {
    if (c < 1 || c > kPeriods) return {};
    return {(c - 1) / kTattvas + 1, (c - 1) % kTattvas + 1};
}

int TattvaOfRow(int row, int first) {
    if (first < 1 || first > kTattvas) first = 1;
    return (first - 1 + row - 1) % kTattvas + 1;
}

std::string StartText(double start) {
    double f = start;
    if (f >= 1) f -= 1;  // a start of exactly midnight
    if (f < 0) f = 0;
    return FormatTimeShort(f);
}

}  // namespace tattvas
