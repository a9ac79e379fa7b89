// The two tables of the four pillars window as texts, colours, spans and
// alignments (steps 8 and 9): the window and the export both lay them out from
// here. No Qt here.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "texts/tibethoroskop/pillars.h"

namespace pillars {

// Cell colours: odd values (yang) cornflower blue, even values (yin) medium orchid.
constexpr std::uint32_t kYangColour = 0xFF6495ED;
constexpr std::uint32_t kYinColour = 0xFFBA55D3;
constexpr std::uint32_t ParityColour(int value) { return value % 2 ? kYangColour : kYinColour; }

enum class Align { Leading, Centre, Trailing };

struct Cell {
    std::string text;
    std::uint32_t argb = 0;  // 0: the grid's own background
    int span = 1;            // columns this cell covers (the covered ones stay empty)
    Align align = Align::Centre;
    bool fixed = false;      // drawn like a heading
};

struct Table {
    int cols = 0, rows = 0;
    std::vector<Cell> cells;  // row by row
    Cell& At(int col, int row) { return cells[size_t(row) * cols + col]; }
    const Cell& At(int col, int row) const { return cells[size_t(row) * cols + col]; }
    void Resize(int c, int r) {
        cols = c;
        rows = r;
        cells.assign(size_t(c) * r, Cell{});
    }
};

// The names of the current language: branches 1..12, stems 1..10 (by their
// element), relations 1..10.
struct Names {
    BranchNames branches;
    std::array<std::string, 11> stems;
    std::array<std::string, 11> relations;
};
Names NamesFromPhrases();

// The pillars with their balance and the branch relations: 8 columns, 11 rows,
// rows 0 and 1 fixed.
Table PillarTable(const Chart& c, const Names& names);
// The stems of the four groups, their relation to the day stem and its score.
Table StemTable(const Chart& c, const Names& names);

}  // namespace pillars
