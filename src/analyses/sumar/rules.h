// The distribution summary of a chart as texts: the counters of a slot, the
// tables they are shown in, the text of each count cell (alone or as the pair
// natal - outer) and the similarity of two charts. No widgets here.
#pragma once

#include <string>
#include <vector>

namespace sumar {

// The summary counters of one slot and which of them mean something there.
struct Counts {
    int quality[4] = {};       // 1 cardinal, 2 fixed, 3 mutable signs
    int houseMode[4] = {};     // 1 angular, 2 succedent, 3 cadent houses
    int element[5] = {};       // 1 fire, 2 earth, 3 air, 4 water signs
    int houseElement[5] = {};  // houses 1-5-9, 2-6-10, 3-7-11, 4-8-12
    int polarity[3] = {};      // 1 odd, 2 even signs
    int horizon[3] = {};       // 1 outside, 2 inside the arc from the Ascendant to the Descendant
    int meridian[3] = {};      // 1 from the MC to the IC, 2 from the IC to the MC
    bool houses = false;       // the houses of the slot are valid
    bool horizonKnown = false; // Ascendant and Descendant active
    bool meridianKnown = false;// MC and IC active
};
// The counters of a chart slot 0..4 (nothing known for another slot).
Counts CountsOf(int slot);

// What a count cell shows.
enum class Group { Quality, HouseMode, QualitySum, Element, HouseElement, ElementSum, Polarity, Horizon, Meridian };

// A cell of a summary table: a caption (phrase), a count, or nothing.
struct Cell {
    int phrase = 0;
    bool count = false;
    Group group = Group::Quality;
    int index = 0;
};
struct Table {
    int columns = 0, rows = 0;
    std::vector<Cell> cells;  // row by row
    bool rowCaptions = false;  // column 0 names the rows
    const Cell& At(int col, int row) const { return cells[static_cast<size_t>(row * columns + col)]; }
};
// The four tables top to bottom: qualities with house modes (4 x 5), elements
// with house elements (5 x 4), the signs by polarity (2 x 2), the houses by
// horizon and meridian (2 x 4).
const std::vector<Table>& SummaryTables();

// A count as written: the number, or "?" when its condition does not hold; a
// sum is always the sum of its two counters (a counter without houses is 0).
std::string CountText(const Counts& c, Group g, int index);
// The text of a count cell: the count of the chart, and for an outer chart
// " - " and the outer count after it ("3 - 5", "? - 2").
std::string CellText(const Counts& chart, const Counts* outer, Group g, int index);

// How alike two charts are, in percent: each compared pair of counters adds 1
// when equal, else min/max; pairs of houses, horizon and meridian only where
// both charts have them. The mean over the pairs, rounded half to even.
int SimilarityPercent(const Counts& natal, const Counts& outer);

}  // namespace sumar
