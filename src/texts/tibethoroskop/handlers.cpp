// The four pillars window: its show and its buttons.
#include <algorithm>
#include <vector>

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include "core/Konstanty.h"
#include "core/Phrases.h"
#include "shell/Captions.h"
#include "shell/FrameTabulkuUlozit.h"
#include "texts/TibetHoroskop.h"
#include "ui/Phrases.h"

namespace {

// Centre, and any value not listed, gives full centring. Leading and Trailing align by writing
// direction and keep vertical centring.
Qt::Alignment AlignmentOf(pillars::Align a) {
    switch (a) {
    case pillars::Align::Leading: return Qt::AlignLeading | Qt::AlignVCenter;
    case pillars::Align::Trailing: return Qt::AlignTrailing | Qt::AlignVCenter;
    case pillars::Align::Centre: break;
    }
    return Qt::AlignCenter;
}

// The table into the grid on the screen: texts, spans, colours, headings.
void ShowTable(const pillars::Table& t, QTableWidget* grid) {
    // Updates stay off while the grid is refilled. Old spans and contents are cleared before
    // resizing, so nothing from the last table remains.
    grid->setUpdatesEnabled(false);
    grid->clearSpans();
    grid->clearContents();
    grid->setColumnCount(t.cols);
    grid->setRowCount(t.rows);
    const QBrush fixed = grid->palette().brush(QPalette::Button);
    for (int r = 0; r < t.rows; ++r)
        for (int c = 0; c < t.cols; ++c) {
            // At takes the column first, then the row.
            const pillars::Cell& cell = t.At(c, r);
            auto* item = new QTableWidgetItem(QString::fromStdString(cell.text));
            item->setTextAlignment(AlignmentOf(cell.align));
            // Only ItemIsEnabled is set, so cells can be neither selected nor edited.
            item->setFlags(Qt::ItemIsEnabled);
            // A list longer than its cell can still be read whole.
            if (cell.span > 1) item->setToolTip(item->text());
            // A cell with its own colour gets black text on that colour. An uncoloured fixed cell
            // takes the palette's button brush and bold text, and any other cell keeps the grid's
            // defaults.
            if (cell.argb) {
                item->setBackground(QColor::fromRgba(cell.argb));
                item->setForeground(Qt::black);
            } else if (cell.fixed) {
                item->setBackground(fixed);
                QFont f = item->font();
                f.setBold(true);
                item->setFont(f);
            }
            grid->setItem(r, c, item);
            if (cell.span > 1) grid->setSpan(r, c, 1, cell.span);
        }
    grid->resizeRowsToContents();
    grid->setUpdatesEnabled(true);
}

// The same table for the export frame: texts and colours (a span's text stands in its first column).
void CopyTable(const pillars::Table& t, ui::StringGrid& g) {
    // Every cell's text is copied. Each cell's colour and alignment are then worked out into a
    // flat row-major vector that the layout callback reads.
    g.BeginUpdate();
    g.Clear();
    g.SetColCount(t.cols);
    g.SetRowCount(t.rows);
    for (int r = 0; r < t.rows; ++r)
        for (int c = 0; c < t.cols; ++c) g.SetCell(c, r, QString::fromStdString(t.At(c, r).text));
    // A covered cell looks like the cell whose span covers it.
    struct Look {
        std::uint32_t argb;
        Qt::Alignment align;
    };
    std::vector<Look> looks(t.cells.size(), Look{0, Qt::AlignCenter});
    for (int r = 0; r < t.rows; ++r)
        for (int c = 0; c < t.cols;) {
            const pillars::Cell& cell = t.At(c, r);
            // A cell spanning 3 at column 1 writes its look into columns 1, 2 and 3 of its row,
            // stopping at the last column. The column then jumps by the span, or by 1 when the
            // span is 0, so the loop always advances.
            for (int k = 0; k < cell.span && c + k < t.cols; ++k)
                looks[size_t(r) * t.cols + c + k] = Look{cell.argb, AlignmentOf(cell.align)};
            c += std::max(1, cell.span);
        }
    const int cols = t.cols;
    // The looks and column count are captured by value, so the callback stays valid after this
    // function returns and the table is replaced. Positions outside the grid leave the layout
    // unchanged, and colour 0 keeps its own background.
    g.SetLayoutCallback([looks, cols](int col, int row, ui::CellLayout& l) {
        const size_t i = size_t(row) * cols + col;
        if (col < 0 || row < 0 || col >= cols || i >= looks.size()) return;
        if (looks[i].argb) l.background = QColor::fromRgba(looks[i].argb);
        l.alignment = looks[i].align;
    });
    g.EndUpdate();
}

}  // namespace

void TFrmTibet::TranslateTibet() {
    setWindowTitle(P(678));
    for (TFrameTabUloz* f : {FrameTabUloz1, FrameTabUloz2}) f->Translate();
    Label1->setText(P(132));
    Label2->setText(P(751));
    Button1->setText(P(1029));
}

// Both export frames show the chart caption and reload their check states. The pillars of the
// current chart slot are then made into two tables with names from the phrases, shown on screen
// and copied into the grids the frames export.
void TFrmTibet::FormShow() {
    const QString caption = QString::fromStdString(ChartCaption());
    for (TFrameTabUloz* f : {FrameTabUloz1, FrameTabUloz2}) {
        f->LabelJmeno->setText(caption);
        f->LoadChecks();
    }
    const pillars::Names names = pillars::NamesFromPhrases();
    Result = pillars::ComputePillars(ChartSlots[CurrentChartSlot]);
    Table1 = pillars::PillarTable(Result, names);
    Table2 = pillars::StemTable(Result, names);
    ShowTable(Table1, Adv1);
    ShowTable(Table2, Adv2);
    CopyTable(Table1, Adv1Cells);
    CopyTable(Table2, Adv2Cells);
    // The pillars grid shows every row without scrolling and no more; the
    // stems' grid takes the rest of the height.
    int h = 2 * Adv1->frameWidth();
    // This reads the row heights that ShowTable just set with resizeRowsToContents, so it must run
    // after ShowTable.
    for (int r = 0; r < Adv1->rowCount(); ++r) h += Adv1->rowHeight(r);
    Adv1->setFixedHeight(h);
}

void TFrmTibet::Button1Click() { close(); }

// Keeps boxes of the same number in the two frames in step. The other frame's box copies this one
// with its signals blocked, so the copy does not call back here. A number other than 1 or 2 means
// the third box.
void TFrmTibet::FrameCheckBoxChange(TFrameTabUloz* from, int box) {
    TFrameTabUloz* other = from == FrameTabUloz1 ? FrameTabUloz2 : FrameTabUloz1;
    auto boxOf = [box](TFrameTabUloz* f) { return box == 1 ? f->CheckBox1 : box == 2 ? f->CheckBox2 : f->CheckBox3; };
    const QSignalBlocker block(boxOf(other));
    boxOf(other)->setChecked(boxOf(from)->isChecked());
}

// The frame is bound to its own table's grid just before the click, so the export works on that
// grid.
void TFrmTibet::FrameTabUloz1Button3Click() {
    FrameTabUloz1->Bind(&Adv1Cells);
    FrameTabUloz1->Button3Click();
}

void TFrmTibet::FrameTabUloz2Button3Click() {
    FrameTabUloz2->Bind(&Adv2Cells);
    FrameTabUloz2->Button3Click();
}

// Binds frame 2 to the stems' grid first, as the Button3 handler does.
void TFrmTibet::FrameTabUloz2Button2Click() {
    FrameTabUloz2->Bind(&Adv2Cells);
    FrameTabUloz2->Button2Click();
}
