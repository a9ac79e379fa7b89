// How the summary looks: the fonts of the title and headings, the sky-blue
// frame of a heading, and the cells of its tables.
#pragma once

#include "analyses/sumar/rules.h"

class QLabel;

namespace sumar {

constexpr int kTitleFontSize = 18;
constexpr int kHeadingFontSize = 18;
constexpr int kMemoHeight = 110;

void SetFontSize(QLabel* l, int points);
// A block heading: its font size, framed with a sky-blue outline.
void MakeHeading(QLabel* l);
// A cell of column `col` of a table: a caption (the row captions of column 0
// bold, at the left) or a count, centred.
void MakeCell(QLabel* l, const Cell& cell, int col, bool rowCaptions);

}  // namespace sumar
