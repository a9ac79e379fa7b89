// The Celtic tree sign of a calendar date.
#include <cmath>

#include "core/DateCodec.h"
#include "core/astrocalcul/searches.h"

namespace {

// A run of days (month * 100 + day, both ends included) and its sign.
struct TreeRange {
    int from, to;
    int sign;
};

// 29 February is listed with sign 19; in a common year the run simply ends a day earlier.
constexpr TreeRange kTreeRanges[] = {
    {101, 101, 14},   {102, 111, 15},   {112, 124, 16},   {125, 203, 17},
    {204, 208, 7},    {209, 218, 18},   {219, 229, 19},   {301, 310, 20},
    {311, 320, 21},   {321, 321, 1},    {322, 331, 3},    {401, 410, 4},
    {411, 420, 5},    {421, 430, 6},    {501, 514, 7},    {515, 524, 8},
    {525, 603, 9},    {604, 613, 10},   {614, 623, 11},   {624, 624, 12},
    {625, 704, 14},   {705, 714, 15},   {715, 725, 16},   {726, 804, 17},
    {805, 813, 7},    {814, 823, 18},   {824, 902, 19},   {903, 912, 20},
    {913, 922, 21},   {923, 923, 2},    {924, 1003, 3},   {1004, 1013, 4},
    {1014, 1023, 5},  {1024, 1111, 6},  {1112, 1121, 8},  {1122, 1201, 9},
    {1202, 1211, 10}, {1212, 1221, 11}, {1222, 1222, 13}, {1223, 1231, 14},
};

}  // namespace

int CelticTreeSign(int year, int month, int day) {
    if (!IsValidDate(year, month, day)) return 0;
    const int key = month * 100 + day;
    for (const TreeRange& r : kTreeRanges)
        if (key >= r.from && key <= r.to) return r.sign;
    return 0;
}

int CelticTreeSign(double date) {
    // Day counts of the years 1..9999 only; anything else names no date.
    if (!std::isfinite(date) || std::fabs(date) > 3.0e6) return 0;
    const CivilDate d = DecodeDate(date);
    return CelticTreeSign(d.year, d.month, d.day);
}
