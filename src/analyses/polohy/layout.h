// How the position tables look: the alignment of their cells, the direction
// arrows, the widths and the window's fixed size on its screen.
#pragma once

#include <QFont>
#include <QSize>
#include <QStringList>
#include <QStyledItemDelegate>

#include "ui/grid/StringGrid.h"

class QFontMetrics;
class QWidget;

namespace polohy {

// The least width of a column of the house and point tables.
constexpr int kPointColumnWidth = 100;
// The least width of a column of the body table: each takes what its texts
// need, and the table shares out what the window has beyond.
constexpr int kBodyColumnWidth = 24;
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

// The body table's strength column. Its texts are lists joined by ", "
// ("Own house, In its element, Own decan"), often wider than the room the
// other columns leave: they wrap within the column.
constexpr int kStrengthColumn = 8;
// The lines of a strength text in `width` pixels: as many parts a line as
// fit, after a comma; a part wider than the width breaks at its spaces.
QStringList WrapStrength(const QString& text, const QFontMetrics& fm, int width);
// The least width of a strength text's lines: its widest word.
int LeastStrengthWidth(const QString& text, const QFontMetrics& fm);
// The strength column's width for its texts: the longest whole where `room`
// allows, else the room, never below the widest word; `margins` is the
// cell's room around its text.
int StrengthColumnWidth(const QStringList& texts, const QFontMetrics& fm, int room, int margins);
// The height of a body row whose strength text wraps in a column `columnWidth`
// wide: its lines with a little room, at least `least`.
int StrengthRowHeight(const QString& text, const QFontMetrics& fm, int columnWidth, int margins, int least);
// Draws a strength cell with its text wrapped to the cell's width; its size
// hint is that of the widest word.
class StrengthDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // The room a cell leaves on both sides of its text together.
    static int Margins(const QWidget* view);
};

// Gives the window `wanted` as its fixed size, or as much of it as the
// available area of its screen (its parent's, when shown) leaves.
// The least the window manager is assumed to add around a window not yet shown.
inline constexpr QSize kLeastFrame{8, 32};
void FixSizeOnScreen(QWidget* window, QSize wanted);

}  // namespace polohy
