// The string grid of the program's tables: a table of texts whose row 0 is a
// data row holding the captions, with per-cell comments, columns of width 0
// that are hidden but kept, the owner's per-cell layout, an optional frozen
// first column, and updates batched into one reset. Views and exporters both
// read the model; nothing of the data lives in a view.
#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QString>
#include <QTableView>

#include <functional>
#include <vector>

class QStyledItemDelegate;

namespace ui {

// The look of one cell, as the owner's layout callback sets it.
struct CellLayout {
    QColor background;                        // invalid: the view's own
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    int fontSize = 0;                          // points; 0: the view's own
    QString fontFamily;                        // empty: the view's own
};

// Extra data role: the cell's comment (also shown as the tool tip).
constexpr int kCommentRole = Qt::UserRole + 1;

class StringGrid : public QAbstractTableModel {
public:
    explicit StringGrid(QObject* parent = nullptr);

    // Sizes; row 0 counts as a row. Cells keep their texts where they stay.
    int RowCount() const { return rows_; }
    int ColCount() const { return cols_; }
    void SetRowCount(int rows);
    void SetColCount(int cols);

    // Texts and comments by (column, row), as the tables name their cells.
    // Out of range: empty text, and a write does nothing.
    QString Cell(int col, int row) const;
    void SetCell(int col, int row, const QString& text);
    QString Comment(int col, int row) const;
    void SetComment(int col, int row, const QString& text);
    bool HasComment(int col, int row) const;
    // False while no cell has ever had a comment since the last Clear.
    bool MayHaveComments() const { return !comments_.empty(); }

    // Column widths in pixels; 0 hides the column (its cells stay and are exported).
    int ColumnWidth(int col) const;
    void SetColumnWidth(int col, int width);
    bool ColumnHidden(int col) const { return ColumnWidth(col) == 0; }
    void SetDefaultColumnWidth(int width);

    // Colour of the corner mark of a commented cell (sky blue unless set).
    QColor CommentColor() const { return commentColor_; }
    void SetCommentColor(const QColor& c) { commentColor_ = c; }

    // Views widen a column whose texts (or caption) need more than its width;
    // the width stays the least a column is given.
    bool FitColumnsToText() const { return fitToText_; }
    void SetFitColumnsToText(bool on) { fitToText_ = on; }

    // The first column stays in view when the table scrolls sideways.
    bool FixedFirstColumn() const { return fixedFirst_; }
    void SetFixedFirstColumn(bool on);

    // The owner's layout of a cell: (column, row, layout to fill).
    using LayoutCallback = std::function<void(int col, int row, CellLayout& layout)>;
    void SetLayoutCallback(LayoutCallback cb);
    CellLayout LayoutOf(int col, int row) const;

    // Batched updates: while any update is open no view is told anything; the
    // last EndUpdate resets every view once.
    void BeginUpdate();
    void EndUpdate();

    // Empties the grid (no rows, no columns, widths to the default).
    void Clear();

    // QAbstractTableModel
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    bool Inside(int col, int row) const { return col >= 0 && row >= 0 && col < cols_ && row < rows_; }
    size_t At(int col, int row) const { return static_cast<size_t>(row) * cols_ + col; }
    void Resize(int rows, int cols);
    void Changed(int col, int row);
    void Reset();

    int rows_ = 0, cols_ = 0;
    std::vector<QString> cells_;
    std::vector<QString> comments_;  // empty until the first comment
    std::vector<int> widths_;        // -1: the default width
    int defaultWidth_ = 64;
    QColor commentColor_{0x87, 0xCE, 0xEB};
    bool fixedFirst_ = false;
    bool fitToText_ = false;
    LayoutCallback layout_;
    int updating_ = 0;
    bool dirty_ = false;
};

// Text of a cell with the marks "<b>".."</b>" (bold) and "<br>" (line break):
// its lines, each a run of pieces with their weight.
struct MarkedRun {
    QString text;
    bool bold = false;
};
using MarkedLine = std::vector<MarkedRun>;
std::vector<MarkedLine> ParseCellMarks(const QString& text);
// The text without its marks, "<br>" as a line break.
QString PlainCellText(const QString& text);
// True when the text holds a bold mark.
bool HasBoldMark(const QString& text);

// A view of a string grid: the caption row 0 as the column headers (resizable
// with the mouse), hidden zero-width columns, comments as tool tips with a
// corner mark, the marks of the cells drawn, an overlay for a frozen first
// column, and a click handler by (column, row) of the model.
class StringGridView : public QTableView {
public:
    explicit StringGridView(QWidget* parent = nullptr);
    ~StringGridView() override;

    void SetGrid(StringGrid* grid);
    // Called with the model's (column, row) of a clicked cell.
    std::function<void(int col, int row)> OnCellClick;
    // The overlay view of the frozen first column (null while not frozen).
    QTableView* FrozenView() const { return frozen_; }
    // Widths and hidden columns from the model (after a reset of it).
    void ApplyColumns();
    // The shown columns share the room the view has beyond their widths, so
    // the table fills the view's width; a table wider than the view scrolls.
    void SetStretchColumns(bool on);

protected:
    void resizeEvent(QResizeEvent* e) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

private:
    void UpdateFrozen();
    void PlaceFrozen();
    void Stretch();

    StringGrid* grid_ = nullptr;
    QTableView* frozen_ = nullptr;
    QStyledItemDelegate* delegate_ = nullptr;
    bool applying_ = false;
    bool stretch_ = false;
    std::vector<int> natural_;  // the widths ApplyColumns gave, before stretching
};

}  // namespace ui
