// The object detail window: its controls, their wiring and its opening.
#include "texts/Info.h"

#include <QFont>
#include <QFontMetrics>
#include <QScrollBar>
#include <QStringList>
#include <QStyle>
#include <algorithm>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "shell/Hlavni.h"
#include "ui/MultiLineEdit.h"

// The single detail window; CreateInfoWindow builds it only while this is null.
TFrmInfo* FrmInfo = nullptr;

namespace {

// Builds a read-only grid with no headers, no selection and no focus; row heights follow their
// contents.
QTableWidget* MakeGrid(QWidget* parent, const char* name, int columns) {
    auto* g = Named<QTableWidget>(parent, name);
    g->setColumnCount(columns);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionMode(QAbstractItemView::NoSelection);
    g->setFocusPolicy(Qt::NoFocus);
    g->horizontalHeader()->hide();
    g->verticalHeader()->hide();
    g->setWordWrap(false);
    g->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    g->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    return g;
}

// The layout is installed on the tab itself, so each tab holds exactly one memo, inside 4-pixel
// margins.
QPlainTextEdit* MakeMemo(QWidget* tab, const char* name, bool readOnly) {
    auto* m = Named<MultiLineEdit>(tab, name);
    m->setReadOnly(readOnly);
    auto* lay = new QVBoxLayout(tab);
    lay->setContentsMargins(4, 4, 4, 4);
    lay->addWidget(m);
    return m;
}

}  // namespace

// The controls must exist before ConnectHandlers wires their signals.
TFrmInfo::TFrmInfo(QWidget* parent) : Window(parent, "FrmInfo", FrmInfo) {
    BuildControls();
    ConnectHandlers();
}

void TFrmInfo::BuildControls() {
    setModal(true);
    Label1 = Named<QLabel>(this, "Label1");
    QFont title = Label1->font();
    title.setBold(true);
    title.setPointSizeF(title.pointSizeF() * 1.35);
    Label1->setFont(title);
    Label1->setTextInteractionFlags(Qt::TextSelectableByMouse);
    Label2 = BoldLabel(this, "Label2");
    Label3 = BoldLabel(this, "Label3");
    // The labels keep their whole width; a long value (a strength of several
    // dignities) wraps within the rest, and its row grows to it.
    GridPoloha = MakeGrid(this, "GridPoloha", 2);
    GridPoloha->setWordWrap(true);
    GridPoloha->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    GridPoloha->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    GridPoloha->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    // Whenever a column's width changes, the row heights are measured again, so a wrapped value's
    // row grows or shrinks with it.
    connect(GridPoloha->horizontalHeader(), &QHeaderView::sectionResized, GridPoloha,
            [this] { GridPoloha->resizeRowsToContents(); });
    GridAspekt = MakeGrid(this, "GridAspekt", 3);
    // The three aspect columns share the grid's width evenly.
    GridAspekt->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);

    TabControl1 = Named<QTabWidget>(this, "TabControl1");
    TabItem1 = Named<QWidget>(TabControl1, "TabItem1");
    TabItem2 = Named<QWidget>(TabControl1, "TabItem2");
    TabItem3 = Named<QWidget>(TabControl1, "TabItem3");
    Memo1 = MakeMemo(TabItem1, "Memo1", true);
    Memo2 = MakeMemo(TabItem2, "Memo2", true);
    Memo3 = MakeMemo(TabItem3, "Memo3", false);
    TabControl1->addTab(TabItem1, QString());
    TabControl1->addTab(TabItem2, QString());
    TabControl1->addTab(TabItem3, QString());

    Button1 = NamedButton(this, "Button1");
    Button2 = NamedButton(this, "Button2");

    auto* position = new QVBoxLayout();
    position->addWidget(Label2);
    position->addWidget(GridPoloha, 1);
    auto* aspects = new QVBoxLayout();
    aspects->addWidget(Label3);
    aspects->addWidget(GridAspekt, 1);
    auto* grids = new QHBoxLayout();
    // The position and aspect columns divide the width 5 to 6, with a 10-pixel gap between them.
    grids->addLayout(position, 5);
    grids->addSpacing(10);
    grids->addLayout(aspects, 6);
    auto* bottom = new QHBoxLayout();
    bottom->addWidget(Button1);
    bottom->addStretch(1);
    bottom->addWidget(Button2);
    auto* v = new QVBoxLayout(this);
    v->addWidget(Label1);
    // The grids first: on a small screen the eleven rows of a planet stay whole.
    v->addLayout(grids, 6);
    v->addWidget(TabControl1, 5);
    v->addLayout(bottom);
    // The starting size; the layouts' stretch factors decide how this space is shared.
    resize(820, 680);
}

void TFrmInfo::ConnectHandlers() {
    On(Button1, &QPushButton::clicked, &TFrmInfo::Button1Click);
    On(Button2, &QPushButton::clicked, &TFrmInfo::Button2Click);
    On(TabControl1, &QTabWidget::currentChanged, &TFrmInfo::TabControl1Change);
}

// Sets the grid's minimum width as label column plus widest value plus frame, then refits the
// rows. Position rows must already be written, since the widths are measured from them.
void TFrmInfo::FitPositionColumns() {
    // The value column never gets narrower than its widest value, but a list
    // ("a, b, c": the strength) may wrap at every space, so only its widest
    // word counts: the aspects beside keep their room on a small screen.
    const QFontMetrics fm(GridPoloha->font());
    // Padding of each cell: twice the style's focus frame margin plus one, on top of the text
    // width.
    const int margin = 2 * (GridPoloha->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, GridPoloha) + 1);
    int values = 0;
    for (int r = 0; r < GridPoloha->rowCount(); ++r)
        if (const QTableWidgetItem* v = GridPoloha->item(r, 1)) {
            const QString text = v->text();
            // Example: "a, b, c" contains ", ", so it is split at spaces into "a,", "b," and "c",
            // and only the widest piece counts. "12.345" contains no ", " and is measured whole.
            const bool list = text.contains(QStringLiteral(", "));
            for (const QString& part : list ? text.split(QLatin1Char(' ')) : QStringList{text})
                values = std::max(values, fm.horizontalAdvance(part) + margin + 4);
        }
    GridPoloha->resizeColumnToContents(0);
    // The vertical scroll bar's width is reserved as well, so a scroll bar that appears does not
    // cover the values.
    const int frame = 2 * GridPoloha->frameWidth() + GridPoloha->verticalScrollBar()->sizeHint().width();
    GridPoloha->setMinimumWidth(GridPoloha->columnWidth(0) + values + frame);
    GridPoloha->resizeRowsToContents();
}

void TFrmInfo::PlaceWindow() {
    if (!Form1 || !Form1->isVisible()) return;
    // Centres the window on the main window, but only while that window exists and is visible.
    move(Form1->frameGeometry().center() - QPoint(width() / 2, height() / 2));
}

void CreateInfoWindow(QWidget* parent) {
    if (!FrmInfo) FrmInfo = new TFrmInfo(parent);
}

// Does nothing if CreateInfoWindow has not run yet.
void OpenInfoWindow() {
    if (FrmInfo) FrmInfo->ShowModal();
}
