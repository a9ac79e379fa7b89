// The string grid: row 0 as a data row of captions, hidden columns, comments,
// the owner's layout, batched updates, cell marks, and its view.
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QSignalSpy>
#include <QScrollBar>
#include <QTest>

#include <memory>

#include "ui/grid/StringGrid.h"

using ui::StringGrid;

namespace {

// Returns a grid the caller owns. Row 0 holds captions "H0", "H1" and so on, and data rows hold
// "col:row". SetCell takes the column first, unlike the model's index(row, col).
StringGrid* MakeGrid(int cols, int rows) {
    auto* g = new StringGrid;
    g->SetColCount(cols);
    g->SetRowCount(rows);
    for (int c = 0; c < cols; ++c) {
        g->SetCell(c, 0, QStringLiteral("H%1").arg(c));
        for (int r = 1; r < rows; ++r) g->SetCell(c, r, QStringLiteral("%1:%2").arg(c).arg(r));
    }
    return g;
}

// index(0, 1) is row 0, column 1, so it shows the caption "H1". Row 0 is an ordinary data row of
// the model.
TEST(StringGrid, RowZeroIsADataRowAndCellsSurviveResizing) {
    std::unique_ptr<StringGrid> g(MakeGrid(3, 4));
    EXPECT_EQ(g->rowCount(), 4);
    EXPECT_EQ(g->data(g->index(0, 1), Qt::DisplayRole).toString(), "H1");
    // Growing keeps existing cells, and new ones read empty. Shrinking to two columns keeps the
    // remaining columns' cells.
    g->SetRowCount(6);
    g->SetColCount(5);
    EXPECT_EQ(g->Cell(2, 3), "2:3");
    EXPECT_EQ(g->Cell(4, 5), "");
    g->SetColCount(2);
    EXPECT_EQ(g->Cell(1, 3), "1:3");
    EXPECT_EQ(g->Cell(2, 3), "");  // out of range reads empty
    g->SetCell(9, 9, "x");          // and a write there does nothing
    EXPECT_EQ(g->ColCount(), 2);
}

// A width of 0 hides a column without discarding its cells. The comment is served both as a
// tooltip and under kCommentRole, and a cell without one gives an invalid tooltip.
TEST(StringGrid, CommentsWidthsAndLayout) {
    std::unique_ptr<StringGrid> g(MakeGrid(3, 3));
    g->SetDefaultColumnWidth(140);
    g->SetColumnWidth(2, 0);
    EXPECT_EQ(g->ColumnWidth(0), 140);
    EXPECT_TRUE(g->ColumnHidden(2));
    EXPECT_EQ(g->Cell(2, 1), "2:1");  // hidden but kept
    EXPECT_FALSE(g->HasComment(1, 1));
    g->SetComment(1, 1, "2460000.5");
    EXPECT_EQ(g->data(g->index(1, 1), Qt::ToolTipRole).toString(), "2460000.5");
    EXPECT_EQ(g->data(g->index(1, 1), ui::kCommentRole).toString(), "2460000.5");
    EXPECT_FALSE(g->data(g->index(1, 2), Qt::ToolTipRole).isValid());
    EXPECT_EQ(g->CommentColor(), QColor(0x87, 0xCE, 0xEB));
    // The layout callback is asked per cell with the column first and fills in a CellLayout. Its
    // alignment, background and font size come back through the matching model roles.
    g->SetLayoutCallback([](int col, int row, ui::CellLayout& l) {
        l.alignment = row == 0 ? Qt::AlignCenter : Qt::AlignRight | Qt::AlignVCenter;
        if (col == 1) l.background = Qt::yellow;
        if (row == 2) l.fontSize = 24;
    });
    EXPECT_EQ(g->data(g->index(0, 0), Qt::TextAlignmentRole).toInt(), static_cast<int>(Qt::AlignCenter));
    EXPECT_EQ(g->data(g->index(1, 1), Qt::BackgroundRole).value<QColor>(), QColor(Qt::yellow));
    EXPECT_EQ(g->data(g->index(2, 0), Qt::FontRole).value<QFont>().pointSize(), 24);
    // Horizontal header data is taken from row 0, so captions double as column headers.
    EXPECT_EQ(g->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), "H0");
}

// Updates nest by count: the inner EndUpdate emits nothing, the outer one emits one modelReset,
// and no dataChanged is sent for the thousand rows set in between.
TEST(StringGrid, AnUpdateEndsInOneReset) {
    StringGrid g;
    QSignalSpy resets(&g, &QAbstractItemModel::modelReset);
    QSignalSpy changes(&g, &QAbstractItemModel::dataChanged);
    g.BeginUpdate();
    g.BeginUpdate();
    g.SetColCount(4);
    for (int r = 1; r <= 1000; ++r) {
        g.SetRowCount(r + 1);
        g.SetCell(0, r, QString::number(r));
        g.SetComment(0, r, QString::number(r));
    }
    g.SetColumnWidth(3, 0);
    g.EndUpdate();
    EXPECT_EQ(resets.count(), 0);
    g.EndUpdate();
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(g.Cell(0, 1000), "1000");
    // Outside any update, a single cell write sends exactly one dataChanged.
    g.SetCell(1, 1, "x");  // outside an update: a change notice
    EXPECT_EQ(changes.count(), 1);
}

TEST(StringGrid, CellMarks) {
    // Cell marks: <b>…</b> sets bold and <br> or <br/> breaks a line. Tags match in either case,
    // and a bare "<" that starts no tag stays literal text. ParseCellMarks returns one list of
    // runs per line.
    struct Case { QString text, plain; size_t lines; bool bold; } cases[] = {
        {"plain", "plain", 1, false},
        {"<b>Jia</b> wood", "Jia wood", 1, true},
        {"one<br>two<br/>three", "one\ntwo\nthree", 3, false},
        {"<B>a</B><BR>b", "a\nb", 2, true},
        {"a < b", "a < b", 1, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ui::PlainCellText(c.text), c.plain) << c.text.toStdString();
        EXPECT_EQ(ui::ParseCellMarks(c.text).size(), c.lines) << c.text.toStdString();
        EXPECT_EQ(ui::HasBoldMark(c.text), c.bold) << c.text.toStdString();
    }
    // "<b>Jia</b> wood" must split into two runs on one line: a bold one, then " wood" not bold.
    const auto lines = ui::ParseCellMarks("<b>Jia</b> wood");
    ASSERT_EQ(lines[0].size(), 2u);
    EXPECT_TRUE(lines[0][0].bold);
    EXPECT_EQ(lines[0][1].text, " wood");
    EXPECT_FALSE(lines[0][1].bold);
}

TEST(StringGridView, CaptionsAsHeadersHiddenColumnsAndClicks) {
    // A 4 by 50 grid in a 200 by 300 view. Column 3 is hidden by width 0, and a fixed first column
    // gives the view a second, frozen view over column 0.
    std::unique_ptr<StringGrid> g(MakeGrid(4, 50));
    g->SetDefaultColumnWidth(90);
    g->SetColumnWidth(3, 0);
    g->SetFixedFirstColumn(true);
    ui::StringGridView view;
    view.resize(200, 300);
    view.SetGrid(g.get());
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    // The view hides model row 0, because its captions appear as the horizontal header instead.
    EXPECT_TRUE(view.isRowHidden(0));
    EXPECT_TRUE(view.isColumnHidden(3));
    EXPECT_FALSE(view.isColumnHidden(2));
    EXPECT_EQ(view.columnWidth(1), 90);
    EXPECT_EQ(view.model()->headerData(1, Qt::Horizontal).toString(), "H1");
    // The frozen view shows only column 0 and hides the others, column 1 among them.
    ASSERT_NE(view.FrozenView(), nullptr);
    EXPECT_TRUE(view.FrozenView()->isColumnHidden(1));
    EXPECT_FALSE(view.FrozenView()->isColumnHidden(0));

    int col = -1, row = -1;
    // OnCellClick reports the column first, then the model row. Clicking row 2, column 1 must give
    // col 1 and row 2.
    view.OnCellClick = [&](int c, int r) { col = c; row = r; };
    const QRect cell = view.visualRect(g->index(2, 1));
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(col, 1);
    EXPECT_EQ(row, 2);
    // The frozen column answers clicks with the model's row too.
    view.verticalScrollBar()->setValue(view.verticalScrollBar()->maximum());
    QApplication::processEvents();
    const QRect frozenCell = view.FrozenView()->visualRect(g->index(49, 0));
    QTest::mouseClick(view.FrozenView()->viewport(), Qt::LeftButton, {}, frozenCell.center());
    EXPECT_EQ(col, 0);
    EXPECT_EQ(row, 49);
    // A reset of the model keeps the hidden columns hidden.
    g->BeginUpdate();
    g->SetColumnWidth(1, 0);
    g->EndUpdate();
    EXPECT_TRUE(view.isColumnHidden(1));
    EXPECT_TRUE(view.isColumnHidden(3));
}

}  // namespace
