// The lunar calendar window: its controls, layout, captions and openers.
#include <QHBoxLayout>
#include <QFontMetrics>
#include <QHeaderView>
#include <QScrollBar>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "core/Konstanty.h"
#include "core/Phrases.h"
#include "shell/AppState.h"
#include "shell/FrameTabulkuUlozit.h"
#include "texts/Lunar.h"
#include "texts/LunarEdit.h"
#include "texts/LunarNastav.h"
#include "ui/Controls.h"
#include "ui/Handler.h"
#include "ui/Phrases.h"
#include "ui/Keyboard.h"

// The single picture window; handlers elsewhere reach the window through this pointer.
TFrmLunar* FrmLunar = nullptr;

namespace {

// Widths of the date, Moon and activities columns and the least row height.
constexpr int kColumnWidths[3] = {110, 110, 568};
constexpr int kRowHeight = 100;
// Captions of the three columns.
constexpr int kCaptions[3] = {4280, 4281, 4282};

}  // namespace

// Modal; the controls are built before ConnectHandlers, which uses the buttons and FrameTabUloz1.
TFrmLunar::TFrmLunar(QWidget* parent) : Window(parent, "FrmLunar", FrmLunar) {
    setModal(true);
    BuildControls();
    ConnectHandlers();
}

void TFrmLunar::BuildControls() {
    resize(880, 700);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 6);

    FrameTabUloz1 = new TFrameTabUloz(this);
    FrameTabUloz1->SetDataFolder(DataFolder);
    v->addWidget(FrameTabUloz1);

    auto* bar = new QHBoxLayout();
    bar->setContentsMargins(8, 4, 8, 4);
    Label1 = Named<QLabel>(this, "Label1");
    SpinMesic = Named<QSpinBox>(this, "SpinMesic");
    SpinMesic->setRange(1, 12);
    Label2 = Named<QLabel>(this, "Label2");
    SpinRok = Named<QSpinBox>(this, "SpinRok");
    SpinRok->setRange(MinYear, MaxYear);
    SpinRok->setMinimumWidth(70);
    Button5 = NamedButton(this, "Button5");
    Button4 = NamedButton(this, "Button4");
    Button3 = NamedButton(this, "Button3");
    bar->addWidget(Button5);
    bar->addSpacing(8);
    bar->addWidget(Label1);
    bar->addWidget(SpinMesic);
    bar->addSpacing(8);
    bar->addWidget(Label2);
    bar->addWidget(SpinRok);
    bar->addWidget(Button3);
    bar->addSpacing(8);
    bar->addWidget(Button4);
    bar->addStretch(1);
    v->addLayout(bar);
    // Focus starts on the frame's Button3, then runs through the navigation bar in visual order.
    SetTabOrder({FrameTabUloz1->Button3, Button5, SpinMesic, SpinRok, Button3, Button4});

    // The grid asks for each cell's layout through this callback, and Grid1GetCellLayout answers
    // it.
    Cells.SetLayoutCallback([this](int c, int r, ui::CellLayout& l) { Grid1GetCellLayout(c, r, l); });
    Grid1 = new ui::StringGridView(this);
    Grid1->setObjectName(QStringLiteral("Grid1"));
    Grid1->SetGrid(&Cells);
    // Interactive lets the user drag row heights; FitRowHeights sets them in code.
    Grid1->verticalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    // Stretch 1 gives the grid all spare height; both button rows keep their natural height.
    v->addWidget(Grid1, 1);

    auto* buttons = new QHBoxLayout();
    buttons->setContentsMargins(8, 0, 8, 0);
    Button1 = NamedButton(this, "Button1");
    Button6 = NamedButton(this, "Button6");
    Button2 = NamedButton(this, "Button2");
    buttons->addWidget(Button1);
    buttons->addWidget(Button6);
    buttons->addStretch(1);
    buttons->addWidget(Button2);
    v->addLayout(buttons);
}

void TFrmLunar::ConnectHandlers() {
    On(Button3, &QPushButton::clicked, &TFrmLunar::Button3Click);
    On(Button4, &QPushButton::clicked, &TFrmLunar::Button4Click);
    On(Button5, &QPushButton::clicked, &TFrmLunar::Button5Click);
    On(Button1, &QPushButton::clicked, &TFrmLunar::Button1Click);
    On(Button6, &QPushButton::clicked, &TFrmLunar::Button6Click);
    On(Button2, &QPushButton::clicked, &TFrmLunar::Button2Click);
    // The frame's buttons call back through its OnButton2 and OnButton3 members, not through Qt
    // signals.
    FrameTabUloz1->OnButton2 = [this] { FrameTabUloz1Button2Click(); };
    FrameTabUloz1->OnButton3 = [this] { FrameTabUloz1Button3Click(); };
}

void TFrmLunar::TranslateLunarForm() {
    setWindowTitle(Q(GetPhrase(1299)));
    Label1->setText(Colon(217));
    Label2->setText(Colon(218));
    Button5->setText(QStringLiteral("\u25C0 ") + Q(GetPhrase(1300)));
    Button4->setText(Q(GetPhrase(1301)) + QStringLiteral(" \u25B6"));
    Button3->setText(Q(GetPhrase(490)));
    Button1->setText(Q(GetPhrase(1302)));
    Button6->setText(Q(GetPhrase(674)));
    Button2->setText(Q(GetPhrase(1029)));
    FrameTabUloz1->Translate();
}

// Column 0 is centred horizontally and the other columns are left-aligned. Every cell is centred
// vertically, and the caption row is treated like any other because row is ignored.
void TFrmLunar::Grid1GetCellLayout(int col, int row, ui::CellLayout& l) const {
    l.alignment = (col == 0 ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter;
    (void)row;
}

// Row 0 holds the captions, so a 30-day month gets 31 rows. Column widths are reset to their
// defaults here; FitRowHeights may only widen them.
void TFrmLunar::ShapeGrid(int days) {
    Cells.SetColCount(3);
    Cells.SetRowCount(days + 1);
    for (int c = 0; c < 3; ++c) {
        Cells.SetColumnWidth(c, kColumnWidths[c]);
        Cells.SetCell(c, 0, Q(GetPhrase(kCaptions[c])));
    }
}

void TFrmLunar::FitRowHeights() {
    // The widest line of a column's marked texts, bold runs in bold.
    QFont bold = Grid1->font();
    bold.setBold(true);
    const QFontMetrics regular(Grid1->font()), strong(bold);
    // Each row starts at one line; a cell with more marked lines raises its row's count.
    std::vector<int> lines(static_cast<size_t>(Cells.RowCount()), 1);
    // The column-width changes are batched between BeginUpdate and EndUpdate.
    Cells.BeginUpdate();
    for (int c = 0; c < Cells.ColCount(); ++c) {
        int widest = 0;
        for (int r = 0; r < Cells.RowCount(); ++r) {
            const auto marked = ui::ParseCellMarks(Cells.Cell(c, r));
            lines[size_t(r)] = std::max(lines[size_t(r)], static_cast<int>(marked.size()));
            for (const auto& line : marked) {
                int w = 0;
                for (const auto& run : line) w += (run.bold ? strong : regular).horizontalAdvance(run.text);
                widest = std::max(widest, w);
            }
        }
        // A column never gets narrower than its default, and gets 16 pixels of padding: a widest
        // line of 600 in the activities column gives max(568, 616) = 616.
        Cells.SetColumnWidth(c, std::max(kColumnWidths[c], widest + 16));
    }
    Cells.EndUpdate();
    const int lineHeight = regular.height();
    // Row 0 keeps its height. Other rows get their lines times the font height plus 10, but at
    // least 100: seven lines at 15 pixels give 115.
    for (int r = 1; r < Cells.RowCount(); ++r) Grid1->setRowHeight(r, std::max(kRowHeight, lines[size_t(r)] * lineHeight + 10));
}

// The width needed to show every column without horizontal scrolling: all column widths, room for
// the vertical scroll bar, the frame on both sides and 4 pixels more.
int TFrmLunar::TableWidth() const {
    int w = 0;
    for (int c = 0; c < Cells.ColCount(); ++c) w += Cells.ColumnWidth(c);
    return w + Grid1->verticalScrollBar()->sizeHint().width() + 2 * Grid1->frameWidth() + 4;
}

// Each window is created only while its pointer is null, so repeated calls keep the existing
// windows.
void CreateLunarWindows(QWidget* parent) {
    if (!FrmLunar) FrmLunar = new TFrmLunar(parent);
    if (!FrmLunarEdit) FrmLunarEdit = new TFrmLunarEdit(parent);
    if (!FrmLunarNastav) FrmLunarNastav = new TFrmLunarNastav(parent);
}

void ShowLunarCalendar() {
    // Does nothing until CreateLunarWindows has run.
    if (FrmLunar) FrmLunar->ShowModal();
}
