// The positions window's handlers.
#include "analyses/Polohy.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>

#include <algorithm>

#include "analyses/Common.h"
#include "analyses/FrameTabulkuUlozit.h"
#include "analyses/polohy/layout.h"
#include "analyses/polohy/rules.h"
#include "core/Phrases.h"
#include "shell/Captions.h"


void TFrmPolohy::TranslatePositionsForm() {
    setWindowTitle(Q(GetPhrase(1125)));
    // Tab 0's caption is not set here but in FormShow, where it depends on the chart shown.
    TabControl1->setTabText(1, Q(GetPhrase(161)));
    TabControl1->setTabText(2, Q(GetPhrase(157)));
    Button1->setText(Q(GetPhrase(1029)));
    FrameTabUloz1->Translate();
}

void TFrmPolohy::FormShow() {
    const int s = CurrentChartSlot;
    FrameTabUloz1->LabelJmeno->setText(Q(ChartCaption()));
    TabControl1->setCurrentIndex(0);
    FrameTabUloz1->LoadChecks();
    // Tab 0's caption depends on whether the chart has active asteroids.
    TabControl1->setTabText(0, Q(GetPhrase(polohy::HasActiveAsteroids(s) ? 1389 : 156)));

    // The slot bound is checked first, so HousesValid is only read for an index below kChartSlots.
    const bool houses = s < kChartSlots && HousesValid[s];
    TabControl1->setTabEnabled(1, houses);
    polohy::FillBodyGrid(PlanetyCells, s);
    // Nothing of an earlier chart stays in a table this chart does not fill.
    if (houses) {
        LabelSystem->setText(Q(polohy::HouseSystemLabel(s)));
        polohy::FillHouseGrid(DomyCells, s);
    } else {
        LabelSystem->clear();
        DomyCells.Clear();
    }
    const bool others = polohy::HasOtherPoints(s);
    TabControl1->setTabEnabled(2, others);
    if (others) polohy::FillPointGrid(BodyCells, s);
    else BodyCells.Clear();
    // Widths are set after the fill, so they apply to the column count the new chart gave each
    // grid.
    for (int c = 0; c < DomyCells.ColCount(); ++c) DomyCells.SetColumnWidth(c, polohy::kPointColumnWidth);
    for (int c = 0; c < BodyCells.ColCount(); ++c) BodyCells.SetColumnWidth(c, polohy::kPointColumnWidth);
    // Pushes the new column widths out to all three views.
    for (ui::StringGridView* g : {GridPLanety, GridDomy, GridBody}) g->ApplyColumns();
}

void TFrmPolohy::PlaceWindow() {
    polohy::FixSizeOnScreen(this, polohy::kWindowSize);
    // Activating the layout first gives the planets grid its final width before the strength
    // column is measured against it.
    if (layout()) layout()->activate();
    FitStrengthColumn();
}

bool TFrmPolohy::eventFilter(QObject* watched, QEvent* e) {
    // Each resize of the planets grid refits the strength column; every event still goes on to the
    // base filter.
    if (watched == GridPLanety && e->type() == QEvent::Resize) FitStrengthColumn();
    return Window::eventFilter(watched, e);
}

void TFrmPolohy::FitStrengthColumn() {
    const int strength = polohy::kStrengthColumn;
    // A grid with too few columns has no strength column to fit.
    if (PlanetyCells.ColCount() <= strength) return;
    // The others as the grid fits them: their least width, their texts, their caption.
    const QAbstractItemView* view = GridPLanety;
    int others = 0;
    for (int c = 0; c < PlanetyCells.ColCount(); ++c) {
        if (c == strength || PlanetyCells.ColumnHidden(c)) continue;
        // Each other visible column counts at the widest of its set width, its contents' hint and
        // its header's hint.
        others += std::max({PlanetyCells.ColumnWidth(c), view->sizeHintForColumn(c),
                            GridPLanety->horizontalHeader()->sectionSizeHint(c)});
    }
    // The room inside the frame, a vertical scroll bar's worth kept free.
    const int bar = GridPLanety->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, GridPLanety);
    // The room can come out small or negative; StrengthColumnWidth then falls back to the widest
    // single word.
    const int room = GridPLanety->width() - 2 * GridPLanety->frameWidth() - bar - others;
    QStringList texts;
    // Row 0 is the caption row, so only data texts are measured.
    for (int r = 1; r < PlanetyCells.RowCount(); ++r) texts << PlanetyCells.Cell(strength, r);
    const int width = polohy::StrengthColumnWidth(texts, GridPLanety->fontMetrics(), room,
                                                  polohy::StrengthDelegate::Margins(GridPLanety));
    // A new width resets the grid, and its views apply the widths again.
    if (width != PlanetyCells.ColumnWidth(strength)) PlanetyCells.SetColumnWidth(strength, width);
    // Row heights are refit even when the width is unchanged, since the texts may have changed.
    FitBodyRows();
}

void TFrmPolohy::FitBodyRows() {
    const QFontMetrics fm = GridPLanety->fontMetrics();
    const int least = polohy::BodyRowHeight(GridPLanety->font());
    const int width = GridPLanety->columnWidth(polohy::kStrengthColumn);
    const int margins = polohy::StrengthDelegate::Margins(GridPLanety);
    // Each data row gets the height its wrapped strength text needs at the column's current width,
    // but never less than the arrow row height.
    for (int r = 1; r < PlanetyCells.RowCount(); ++r)
        GridPLanety->setRowHeight(
            r, polohy::StrengthRowHeight(PlanetyCells.Cell(polohy::kStrengthColumn, r), fm, width, margins, least));
}

void TFrmPolohy::GridPLanetyGetCellLayout(int col, int row, ui::CellLayout& l) const {
    polohy::BodyCellLayout(col, row, l);
}

void TFrmPolohy::GridDomyGetCellLayout(int col, int row, ui::CellLayout& l) const {
    polohy::PointCellLayout(col, row, l);
}

const ui::StringGrid* TFrmPolohy::ShownGrid() const {
    // Any tab index other than 1 or 2 falls back to the planets table.
    switch (TabControl1->currentIndex()) {
    case 1: return &DomyCells;
    case 2: return &BodyCells;
    default: return &PlanetyCells;
    }
}

void TFrmPolohy::FrameTabUloz1Button2Click() {
    // Binding the grid of the current tab first makes the frame's action use the table being
    // viewed; this action also forces portrait pages.
    FrameTabUloz1->Bind(ShownGrid());
    FrameTabUloz1->SetOrientation(QPageLayout::Portrait);
    FrameTabUloz1->Button2Click();
}

void TFrmPolohy::FrameTabUloz1Button3Click() {
    FrameTabUloz1->Bind(ShownGrid());
    FrameTabUloz1->Button3Click();
}

void TFrmPolohy::Button1Click() { close(); }
