// The four pillars window: its controls and their wiring.
#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

#include "shell/AppState.h"
#include "shell/FrameTabulkuUlozit.h"
#include "texts/TibetHoroskop.h"
#include "ui/FitScrollArea.h"
#include "ui/Keyboard.h"

// Set once by CreateFourPillarsWindow and null before that; ShowFourPillarsWindow does nothing
// while it is null.
TFrmTibet* FrmTibet = nullptr;

namespace {

// Builds a display-only grid: no editing, selection or focus, no headers, columns sharing the
// width equally and no word wrap.
QTableWidget* MakeTable(QWidget* parent, const char* name) {
    auto* t = Named<QTableWidget>(parent, name);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionMode(QAbstractItemView::NoSelection);
    t->setFocusPolicy(Qt::NoFocus);
    t->horizontalHeader()->hide();
    t->verticalHeader()->hide();
    t->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    t->setWordWrap(false);
    return t;
}

// A pane of the splitter holding its widgets one under the other; the one
// named takes the spare height (none named: the space below them).
QWidget* Pane(QWidget* parent, std::initializer_list<QWidget*> widgets, QWidget* stretch) {
    auto* w = new QWidget(parent);
    auto* v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(4);
    // Only the named widget gets stretch factor 1. With no widget named, the stretch added after
    // them takes the spare height instead.
    for (QWidget* x : widgets) v->addWidget(x, x == stretch ? 1 : 0);
    if (!stretch) v->addStretch(1);
    return w;
}

}  // namespace

TFrmTibet::TFrmTibet(QWidget* parent) : Window(parent, "FrmTibet", FrmTibet) {
    // The controls must exist before ConnectHandlers, which reads the frames, their check boxes
    // and Button1.
    BuildControls();
    ConnectHandlers();
}

void TFrmTibet::BuildControls() {
    setModal(true);
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    resize(900, 640);

    FrameTabUloz1 = new TFrameTabUloz(this);
    FrameTabUloz1->setObjectName(QStringLiteral("FrameTabUloz1"));
    FrameTabUloz2 = new TFrameTabUloz(this);
    FrameTabUloz2->setObjectName(QStringLiteral("FrameTabUloz2"));
    // The second frame hides its Panel1. Each frame is bound to the cell store of one table:
    // Adv1Cells for the first and Adv2Cells for the second.
    FrameTabUloz2->Panel1->hide();
    for (TFrameTabUloz* f : {FrameTabUloz1, FrameTabUloz2}) f->SetDataFolder(DataFolder);
    FrameTabUloz1->Bind(&Adv1Cells);
    FrameTabUloz2->Bind(&Adv2Cells);

    Label1 = BoldLabel(this, "Label1");
    Label2 = BoldLabel(this, "Label2");
    Adv1 = MakeTable(this, "Adv1");
    Adv2 = MakeTable(this, "Adv2");
    // The minimum height keeps some of the stem table visible however the splitter is dragged.
    Adv2->setMinimumHeight(120);

    Splitter1 = Named<QSplitter>(this, "Splitter1");
    Splitter1->setOrientation(Qt::Vertical);
    // Neither pane can be collapsed. Stretch factors 0 and 1 give any extra height to the lower
    // pane with the stem table, while the upper pane keeps its natural height.
    Splitter1->setChildrenCollapsible(false);
    Splitter1->addWidget(Pane(Splitter1, {Label1, Adv1}, nullptr));
    Splitter1->addWidget(Pane(Splitter1, {Label2, FrameTabUloz2, Adv2}, Adv2));
    Splitter1->setStretchFactor(0, 0);
    Splitter1->setStretchFactor(1, 1);

    Button1 = NamedButton(this, "Button1");
    auto* bottom = new QHBoxLayout();
    bottom->addStretch(1);
    bottom->addWidget(Button1);

    // The tables scroll on a screen too small for them; the title and the
    // close button stay in view.
    Body = new FitScrollArea(this);
    Body->setObjectName(QStringLiteral("Body"));
    Body->setWidget(Splitter1);
    // Tab moves from the first frame's Button3 into the scrolling body.
    SetTabOrder({FrameTabUloz1->Button3, Body});
    Splitter1->setAutoFillBackground(false);

    auto* v = new QVBoxLayout(this);
    v->addWidget(FrameTabUloz1);
    v->addWidget(Body, 1);
    v->addLayout(bottom);
}

void TFrmTibet::ConnectHandlers() {
    On(Button1, &QPushButton::clicked, &TFrmTibet::Button1Click);
    for (TFrameTabUloz* f : {FrameTabUloz1, FrameTabUloz2}) {
        // Each frame's three boxes call FrameCheckBoxChange with that frame and a 1-based number
        // 1..3. f and i are captured by value, so each lambda keeps its own pair.
        const QCheckBox* boxes[] = {f->CheckBox1, f->CheckBox2, f->CheckBox3};
        for (int i = 0; i < 3; ++i)
            On(boxes[i], &QCheckBox::clicked, [this, f, i] { FrameCheckBoxChange(f, i + 1); });
    }
    // The first frame reports only Button3; the second reports Button2 and Button3.
    FrameTabUloz1->OnButton3 = [this] { FrameTabUloz1Button3Click(); };
    FrameTabUloz2->OnButton2 = [this] { FrameTabUloz2Button2Click(); };
    FrameTabUloz2->OnButton3 = [this] { FrameTabUloz2Button3Click(); };
}

void CreateFourPillarsWindow(QWidget* parent) {
    // The window is created only once: later calls reuse it and keep the parent from the first
    // call.
    if (!FrmTibet) FrmTibet = new TFrmTibet(parent);
}

void ShowFourPillarsWindow() {
    // Shows the window modally, and only if it has been created.
    if (FrmTibet) FrmTibet->ShowModal();
}
