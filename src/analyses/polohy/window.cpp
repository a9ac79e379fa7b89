// The positions window: its controls and their connections.
#include "analyses/Polohy.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "analyses/FrameTabulkuUlozit.h"
#include "analyses/polohy/layout.h"
#include "shell/AppState.h"
#include "shell/Hlavni.h"

// The single positions window; CreatePositionsWindow makes it only while this is null.
TFrmPolohy* FrmPolohy = nullptr;

namespace {

// A fixed border: no resizing, the system menu and minimising only; on top.
constexpr Qt::WindowFlags kFlags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                                   Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint;

// Fills a tab page edge to edge with a grid view bound to `cells`. The page owns the view, and the
// view gets all spare height.
ui::StringGridView* GridOn(QWidget* page, const char* name, ui::StringGrid& cells) {
    auto* v = new QVBoxLayout(page);
    v->setContentsMargins(0, 0, 0, 0);
    auto* g = new ui::StringGridView(page);
    g->setObjectName(name);
    g->SetGrid(&cells);
    v->addWidget(g, 1);
    return g;
}

}  // namespace

// The controls must exist before ConnectHandlers, which reaches the grids, the frame and Button1.
TFrmPolohy::TFrmPolohy(QWidget* parent) : Window(parent, kFlags, "FrmPolohy", FrmPolohy) {
    BuildControls();
    ConnectHandlers();
}

TFrmPolohy::~TFrmPolohy() = default;

void TFrmPolohy::BuildControls() {
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    FrameTabUloz1 = new TFrameTabUloz(this);
    FrameTabUloz1->SetDataFolder(DataFolder);
    v->addWidget(FrameTabUloz1);

    // The three pages are added with empty tab texts.
    TabControl1 = Named<QTabWidget>(this, "TabControl1");
    TabItem1 = Named<QWidget>(TabControl1, "TabItem1");
    TabItem2 = Named<QWidget>(TabControl1, "TabItem2");
    TabItem3 = Named<QWidget>(TabControl1, "TabItem3");
    TabControl1->addTab(TabItem1, QString());
    TabControl1->addTab(TabItem2, QString());
    TabControl1->addTab(TabItem3, QString());
    v->addWidget(TabControl1, 1);

    GridPLanety = GridOn(TabItem1, "GridPLanety", PlanetyCells);
    // Each body column takes the width its texts need, at least kBodyColumnWidth, and the view
    // stretches the columns over the rest of the window.
    PlanetyCells.SetDefaultColumnWidth(polohy::kBodyColumnWidth);
    PlanetyCells.SetFitColumnsToText(true);
    GridPLanety->SetStretchColumns(true);
    // The rows are high enough for the direction arrows.
    GridPLanety->verticalHeader()->setDefaultSectionSize(polohy::BodyRowHeight(GridPLanety->font()));
    // The strength column gets its own delegate so that its long lists wrap inside the cell.
    GridPLanety->setItemDelegateForColumn(polohy::kStrengthColumn, new polohy::StrengthDelegate(GridPLanety));
    GridPLanety->installEventFilter(this);

    auto* houses = new QVBoxLayout(TabItem2);
    houses->setContentsMargins(0, 0, 0, 0);
    Panel4 = Named<QWidget>(TabItem2, "Panel4");
    auto* p4 = new QHBoxLayout(Panel4);
    LabelSystem = Named<QLabel>(Panel4, "LabelSystem");
    QFont f = LabelSystem->font();
    f.setPointSize(18);
    LabelSystem->setFont(f);
    p4->addWidget(LabelSystem, 1);
    houses->addWidget(Panel4);
    // Built without GridOn, because this page also holds Panel4 above the grid.
    GridDomy = new ui::StringGridView(TabItem2);
    GridDomy->setObjectName(QStringLiteral("GridDomy"));
    GridDomy->SetGrid(&DomyCells);
    houses->addWidget(GridDomy, 1);
    DomyCells.SetDefaultColumnWidth(polohy::kPointColumnWidth);
    DomyCells.SetFitColumnsToText(true);

    GridBody = GridOn(TabItem3, "GridBody", BodyCells);
    BodyCells.SetDefaultColumnWidth(polohy::kPointColumnWidth);
    BodyCells.SetFitColumnsToText(true);

    Panel2 = Named<QWidget>(this, "Panel2");
    auto* p2 = new QHBoxLayout(Panel2);
    p2->addStretch(1);
    Button1 = NamedButton(Panel2, "Button1");
    p2->addWidget(Button1);
    v->addWidget(Panel2);
}

void TFrmPolohy::ConnectHandlers() {
    PlanetyCells.SetLayoutCallback([this](int c, int r, ui::CellLayout& l) { GridPLanetyGetCellLayout(c, r, l); });
    DomyCells.SetLayoutCallback([this](int c, int r, ui::CellLayout& l) { GridDomyGetCellLayout(c, r, l); });
    // The point table shares the house table's layout callback.
    BodyCells.SetLayoutCallback([this](int c, int r, ui::CellLayout& l) { GridDomyGetCellLayout(c, r, l); });
    FrameTabUloz1->OnButton2 = [this] { FrameTabUloz1Button2Click(); };
    FrameTabUloz1->OnButton3 = [this] { FrameTabUloz1Button3Click(); };
    On(Button1, &QPushButton::clicked, &TFrmPolohy::Button1Click);
    // A wrapped strength text needs more or fewer lines as its column's width changes, so resizing
    // that column refits the body rows.
    connect(GridPLanety->horizontalHeader(), &QHeaderView::sectionResized, this, [this](int column) {
        if (column == polohy::kStrengthColumn) FitBodyRows();
    });
}

void CreatePositionsWindow(QWidget* mainWindow) {
    // Later calls reuse the existing window.
    if (!FrmPolohy) FrmPolohy = new TFrmPolohy(mainWindow);
}

// Makes the window if needed, with Form1 as its parent, and then shows it modally.
void ShowPositionsWindow() {
    CreatePositionsWindow(Form1);
    FrmPolohy->ShowModal();
}
