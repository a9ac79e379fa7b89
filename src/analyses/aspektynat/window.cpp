// The aspect grids window: its controls and their connections.
#include "analyses/AspektyNat.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "analyses/FrameTabulkuUlozit.h"
#include "analyses/Groups.h"
#include "shell/AppState.h"
#include "shell/Hlavni.h"

// Builds the aspect grid window: the save frame on top, a grid view over Cells, and a bottom panel
// with the three-item kind group and a close button. The window is created once under the main
// window and shown modally. The grid's layout callback, the frame's second button and the radio
// group all call the handlers.
TFrmAspektyNat* FrmAspektyNat = nullptr;

TFrmAspektyNat::TFrmAspektyNat(QWidget* parent) : Window(parent, "FrmAspektyNat", FrmAspektyNat) {
    BuildControls();
    ConnectHandlers();
}

TFrmAspektyNat::~TFrmAspektyNat() = default;

void TFrmAspektyNat::BuildControls() {
    // Room for a chart with houses; a smaller screen gets less.
    resize(1180, 720);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    FrameTabUloz1 = new TFrameTabUloz(this);
    FrameTabUloz1->SetDataFolder(DataFolder);
    v->addWidget(FrameTabUloz1);
    Cells.SetFitColumnsToText(true);
    Cells.SetCommentColor(QColor::fromRgba(0xFF87CEEB));
    GridAspekty = new ui::StringGridView(this);
    GridAspekty->setObjectName(QStringLiteral("GridAspekty"));
    GridAspekty->SetGrid(&Cells);
    GridAspekty->SetStretchColumns(true);
    v->addWidget(GridAspekty, 1);
    Panel1 = Named<QWidget>(this, "Panel1");
    Panel1->setMinimumHeight(49);
    auto* h = new QHBoxLayout(Panel1);
    RadioTypAspektu = new analyses::ItemGroup(Panel1, "RadioTypAspektu", 3, true);
    // Items start with empty captions and values 0 to 2; TranslateAspectGridForm writes their
    // texts.
    for (int i = 0; i < 3; ++i) RadioTypAspektu->AddItem(QString(), i);
    h->addWidget(RadioTypAspektu);
    h->addStretch(1);
    Button1 = NamedButton(Panel1, "Button1");
    h->addWidget(Button1, 0, Qt::AlignBottom);
    v->addWidget(Panel1);
}

void TFrmAspektyNat::ConnectHandlers() {
    Cells.SetLayoutCallback([this](int c, int r, ui::CellLayout& l) { GridAspektyGetCellLayout(c, r, l); });
    FrameTabUloz1->OnButton2 = [this] { FrameTabUloz1Button2Click(); };
    RadioTypAspektu->OnItemClick = [this](int i) { RadioTypAspektuRadioButtonChange(i); };
    On(Button1, &QPushButton::clicked, &TFrmAspektyNat::Button1Click);
}

void CreateAspectGridWindow(QWidget* mainWindow) {
    // Only the first call creates the window; later calls reuse it.
    if (!FrmAspektyNat) FrmAspektyNat = new TFrmAspektyNat(mainWindow);
}

void ShowAspectGridWindow() {
    // The window is created under Form1 if it does not exist yet, then shown modally.
    CreateAspectGridWindow(Form1);
    FrmAspektyNat->ShowModal();
}
