// The tattva periods of a birth day as pure functions: sixty periods from
// sunrise, the one holding the birth time, their places in the table and the
// names of the first column. No widgets.
#pragma once

#include <array>
#include <string>

namespace tattvas {

constexpr int kPeriods = 60;
constexpr int kTattvas = 5;
constexpr int kCycles = 12;

// The periods of one day. Starts are fractions of a day (local clock time /
// 24) in 0..1, indexed 1..60.
struct TattvaDay {
    bool sunrise = false;  // false: the Sun neither rises nor sets that day
    std::array<double, kPeriods + 1> start{};
    int current = 0;  // 1..60: the period of the birth time
};

// From the day's rise and set (local clock hours; rise -1 or -2 without a
// sunrise) and length (hours): system 0 sixty periods of 24 minutes from
// sunrise, any other system thirty equal parts of the day from sunrise and
// thirty of the night from sunset; every start past midnight brought back into
// the day. `birth` is the birth time as a fraction of the day: its period is
// the last whose arc from its start to the next start holds it, ends included,
// or period 60 (until the next sunrise) when none does.
TattvaDay CalcTattvaPeriods(double rise, double set, double dayLength, int system, double birth);

// The cell of period c (1..60) in the table: column 1..12 (the cycle), row 1..5.
struct Cell {
    int col = 0, row = 0;
};
Cell CellOfPeriod(int c);

// The tattva (1..5) named in row 1..5 of the first column when the first
// tattva at sunrise is `first` (1..5): first, first + 1, ... wrapping after 5.
int TattvaOfRow(int row, int first);

// A start as "hh:nn"; a start of exactly 1 (midnight) is "00:00".
std::string StartText(double start);

}  // namespace tattvas
