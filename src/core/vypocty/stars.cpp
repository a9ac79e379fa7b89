// The seven-year point and the fixed stars precessed from the 1980 star table.
#include "core/vypocty/stars.h"

#include <cmath>

#include "core/vypocty/time.h"

namespace {

// Degrees and minutes of the star longitudes at 1980-01-01, stars 1..65.
constexpr struct { int deg, min; } kStarTable[kStars + 1] = {
    {0, 0},
    {2, 18},   {8, 53},   {14, 11},  {21, 37},  {30, 7},
    {33, 41},  {37, 22},  {43, 41},  {44, 2},   {55, 53},
    {59, 42},  {65, 40},  {69, 30},  {76, 33},  {80, 40},
    {81, 34},  {82, 5},   {82, 17},  {83, 12},  {88, 17},
    {88, 28},  {98, 49},  {103, 59}, {104, 41}, {108, 41},
    {109, 58}, {112, 57}, {115, 31}, {127, 4},  {127, 16},
    {128, 26}, {147, 0},  {149, 33}, {161, 2},  {171, 20},
    {189, 40}, {193, 10}, {203, 33}, {203, 55}, {221, 36},
    {222, 0},  {224, 48}, {229, 5},  {231, 46}, {233, 33},
    {239, 18}, {242, 54}, {249, 29}, {251, 40}, {262, 10},
    {263, 45}, {269, 28}, {285, 2},  {289, 31}, {300, 58},
    {301, 29}, {303, 32}, {303, 46}, {323, 16}, {333, 4},
    {333, 34}, {335, 4},  {345, 0},  {353, 12}, {359, 5},
};

}  // namespace

// Moves uniformly from 138.75 degrees at kSevenYearEpochJD, so 1000 days later the longitude is
// 138.75 + 140.8225 = 279.5725 degrees.
void CalcSevenYearPoint(int slot, double jd) {
    if (slot < 0 || slot >= kSlots) return;
    const double lambda = 138.75 + 0.14082250009082366702 * (jd - kSevenYearEpochJD);
    // To360 brings any number of whole turns back into one circle, for dates before the epoch too.
    Points[slot][18].delka = To360(lambda);
}

void CalcFixedStar(int star, int slot, double jd) {
    if (star < 1 || star > kStars || slot < 0 || slot >= kChartSlots) return;
    // Precession from the 1980 equinox to that of date, degrees.
    const double p1980 = PrecessionSinceJ2000(kStarTableEpochJD) * kRadToDeg;
    // Both precessions are taken from J2000, so their difference (p - p1980) is the precession
    // from the table's 1980 equinox to the equinox of date.
    const double p = PrecessionSinceJ2000(jd) * kRadToDeg;
    // Reads StartPoloha, so InitFixedStarPositions must have run first.
    StarPositions[slot][star].delka = To360(FixedStars[star].StartPoloha - p1980 + p);
}

void InitFixedStarPositions() {
    // Index 0 of kStarTable is padding; stars are numbered from 1.
    for (int n = 1; n <= kStars; ++n)
        FixedStars[n].StartPoloha = kStarTable[n].deg + kStarTable[n].min / 60.0;
}
