// How the position tables look: the alignment of their cells, the direction
// arrows, the widths and the window's fixed size on its screen.
#pragma once

#include <QFont>
#include <QSize>

#include "ui/grid/StringGrid.h"

class QWidget;

namespace polohy {

// The least width of a column of the house and point tables.
constexpr int kPointColumnWidth = 100;
// The size the window asks for; a smaller screen gets less.
constexpr QSize kWindowSize{1040, 640};
// The arrows of the direction column: their own font and size.
constexpr int kArrowFontSize = 24;
QFont ArrowFont();

// The body table: the caption row centred; below it columns 0, 1, 3, 4, 5 and 9
// right-aligned, 2, 6 and 7 centred, the arrows of column 2 in their font.
void BodyCellLayout(int col, int row, ui::CellLayout& layout);
// The house and point tables: below the caption row columns 0 and 1
// right-aligned, every other cell centred.
void PointCellLayout(int col, int row, ui::CellLayout& layout);
// A row of the body table high enough for an arrow and for the text font.
int BodyRowHeight(const QFont& textFont);

// Gives the window `wanted` as its fixed size, or as much of it as the
// available area of its screen (its parent's, when shown) leaves.
void FixSizeOnScreen(QWidget* window, QSize wanted);

}  // namespace polohy
