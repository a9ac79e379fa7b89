// The tattva window: its controls, layout, captions and openers.
#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

#include "core/Phrases.h"
#include "shell/AppState.h"
#include "shell/FrameTabulkuUlozit.h"
#include "texts/Tattva.h"
#include "ui/Controls.h"
#include "ui/FitScrollArea.h"
#include "ui/Handler.h"
#include "ui/Phrases.h"
#include "ui/grid/StringGrid.h"

TFrmTattvy* FrmTattvy = nullptr;

namespace {

constexpr int kColumnWidth = 55;
// The zodiac signs of the cycle heads: Aries .. Pisces.
constexpr char16_t kFirstSign = 0x2648;

}  // namespace

TFrmTattvy::TFrmTattvy(QWidget* parent) : Window(parent, "FrmTattvy", FrmTattvy) {
    setModal(true);
    BuildControls();
    ConnectHandlers();
}

void TFrmTattvy::BuildControls() {
    FrameTabUloz1 = new TFrameTabUloz(this);
    FrameTabUloz1->setObjectName(QStringLiteral("FrameTabUloz1"));

    Grid1 = new ui::StringGrid(this);
    Grid1->setObjectName(QStringLiteral("Grid1"));
    Grid1->SetColCount(1 + tattvas::kCycles);
    Grid1->SetRowCount(1 + tattvas::kTattvas);
    Grid1->SetDefaultColumnWidth(kColumnWidth);
    // The names of the first column may need more than the width.
    Grid1->SetFitColumnsToText(true);
    for (int k = 1; k <= tattvas::kCycles; ++k) Grid1->SetCell(k, 0, QString(QChar(kFirstSign + k - 1)));
    Grid1->SetLayoutCallback([this](int col, int row, ui::CellLayout& l) {
        l.alignment = col == 0 ? (Qt::AlignRight | Qt::AlignVCenter) : Qt::AlignCenter;
        const tattvas::Cell c = tattvas::CellOfPeriod(Day.current);
        if (Day.sunrise && col == c.col && row == c.row) l.background = QColor::fromRgba(0xFF87CEEB);
    });
    // The table keeps its size; on a screen too small for it, it scrolls.
    GridScroll = new FitScrollArea(this);
    GridScroll->setObjectName(QStringLiteral("GridScroll"));
    Grid1View = new ui::StringGridView(this);
    Grid1View->setObjectName(QStringLiteral("Grid1View"));
    // The cycle heads: the zodiac signs in a font that has them. Set before
    // the table gets its grid, so its headers are measured in that font only.
    QFont signs(QStringLiteral("DejaVu Sans"), 18);
    signs.setBold(true);
    Grid1View->horizontalHeader()->setFont(signs);
    Grid1View->verticalHeader()->hide();
    Grid1View->SetGrid(Grid1);
    Grid1View->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid1View->setSelectionMode(QAbstractItemView::NoSelection);
    Grid1View->setFocusPolicy(Qt::NoFocus);
    Grid1View->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Grid1View->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Grid1View->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    Grid1View->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    // The table stands in a holder of no fixed size: a scroll area keeps its
    // scroll bars for contents of a fixed size smaller than its view.
    auto* holder = new QWidget(GridScroll);
    auto* holderLayout = new QHBoxLayout(holder);
    holderLayout->setContentsMargins(0, 0, 0, 0);
    holderLayout->addWidget(Grid1View, 0, Qt::AlignLeft | Qt::AlignTop);
    GridScroll->setWidget(holder);
    holder->setAutoFillBackground(false);

    Label1 = Named<QLabel>(this, "Label1");
    ComboTattva = Named<QComboBox>(this, "ComboTattva");
    RadioSystem = Named<QGroupBox>(this, "RadioSystem");
    RadioSystemItems = new QButtonGroup(RadioSystem);
    auto* radios = new QVBoxLayout(RadioSystem);
    for (int i = 0; i < 2; ++i) {
        RadioItems[i] = new QRadioButton(RadioSystem);
        RadioItems[i]->setObjectName(QStringLiteral("RadioSystemItem%1").arg(i));
        RadioSystemItems->addButton(RadioItems[i], i);
        radios->addWidget(RadioItems[i]);
    }
    Button1 = NamedButton(this, "Button1");

    auto* choice = new QVBoxLayout();
    choice->addWidget(Label1);
    choice->addWidget(ComboTattva);
    choice->addStretch(1);
    auto* bottom = new QHBoxLayout();
    bottom->setSpacing(16);
    bottom->addLayout(choice);
    bottom->addWidget(RadioSystem);
    bottom->addStretch(1);
    bottom->addWidget(Button1, 0, Qt::AlignBottom);

    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(12, 8, 12, 12);
    v->setSpacing(10);
    v->addWidget(FrameTabUloz1);
    v->addWidget(GridScroll);
    v->addLayout(bottom);
    v->addStretch(1);
}

void TFrmTattvy::ConnectHandlers() {
    On(ComboTattva, &QComboBox::currentIndexChanged, &TFrmTattvy::ComboTattvaChange);
    On(RadioSystemItems, &QButtonGroup::idToggled, [this](int, bool checked) {
        if (checked) RadioSystemRadioButtonChange();
    });
    FrameTabUloz1->OnButton3 = [this] { FrameTabUloz1Button3Click(); };
    On(Button1, &QPushButton::clicked, &TFrmTattvy::Button1Click);
}

void TFrmTattvy::TranslateTattvaWindow() {
    setWindowTitle(Q(GetPhrase(401)));
    FrameTabUloz1->Translate();
    Label1->setText(Q(GetPhrase(209) + ":"));
    RadioSystem->setTitle(Q(GetPhrase(210)));
    RadioItems[0]->setText(Q(GetPhrase(211)));
    RadioItems[1]->setText(Q(GetPhrase(212)));
    Button1->setText(Q(GetPhrase(1029)));
    const bool wasReady = Ready;
    Ready = false;
    const int chosen = ComboTattva->currentIndex();
    // As wide as its longest name. Set with the first names rather than when
    // the box is made: setting it builds the box's popup list at once, which
    // an empty box has no use for (an empty box is as wide either way).
    ComboTattva->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    ComboTattva->clear();
    for (int t = 1; t <= tattvas::kTattvas; ++t) ComboTattva->addItem(Q(GetPhrase(827 + t)));
    ComboTattva->setCurrentIndex(chosen < 0 ? 0 : chosen);
    Ready = wasReady;
}

void TFrmTattvy::SizeGrid() {
    // The whole table in view: no scroll bars, so the view takes its full size.
    Grid1View->ApplyColumns();
    Grid1View->resizeRowsToContents();
    const int least = Grid1View->fontMetrics().height() + 10;
    for (int r = 1; r < Grid1->RowCount(); ++r) Grid1View->setRowHeight(r, std::max(Grid1View->rowHeight(r), least));
    int w = 2 * Grid1View->frameWidth();
    for (int c = 0; c < Grid1->ColCount(); ++c) w += Grid1View->columnWidth(c);
    int h = 2 * Grid1View->frameWidth() + Grid1View->horizontalHeader()->sizeHint().height();
    for (int r = 1; r < Grid1->RowCount(); ++r) h += Grid1View->rowHeight(r);
    Grid1View->setFixedSize(w, h);
}

void TFrmTattvy::PlaceWindow() { SizeWindowToContents(this); }

void CreateTattvaWindow(QWidget* parent) {
    if (!FrmTattvy) FrmTattvy = new TFrmTattvy(parent);
}

void OpenTattvaWindow() {
    if (FrmTattvy) FrmTattvy->ShowModal();
}
