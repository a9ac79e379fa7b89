// The biorhythm window: its controls, their connections and its captions.
#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QVBoxLayout>

#include "analyses/Bio.h"
#include "analyses/Common.h"
#include "analyses/FrameTabulkuUlozit.h"
#include "core/Konstanty.h"
#include "shell/AppState.h"
#include "ui/DateTimeEdit.h"
#include "ui/FadingNotice.h"
#include "ui/Handler.h"
#include "ui/Phrases.h"

// The global handle of the window; the constructor hands it to Window together with the name
// "FrmBio".
TFrmBio* FrmBio = nullptr;

namespace {

// The first two characters of a cycle's name and a full stop: a column caption.
QString CycleAbbreviation(int phrase) { return P(phrase).left(2) + QLatin1Char('.'); }

}  // namespace

// ---- the picture control ----------------------------------------------------------------

TBioImage::TBioImage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ImgBio"));
    // paintEvent fills the whole rectangle itself, so Qt need not erase the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// Paints white first, then the bitmap. The bitmap's device pixel ratio makes it cover the widget
// in layout units. Any non-empty Hint is then written centred and wrapped over it.
void TBioImage::paintEvent(QPaintEvent*) {
    QPainter g(this);
    g.fillRect(rect(), Qt::white);
    if (!Bitmap.isNull()) g.drawImage(QPointF(0, 0), Bitmap);
    if (Hint.isEmpty()) return;
    g.setPen(QColor(0x60, 0x60, 0x60));
    g.drawText(rect().adjusted(12, 12, -12, -12), Qt::AlignCenter | Qt::TextWordWrap, Hint);
}

// The base class handles the resize first; then OnResize, if set, runs through RunHandler.
void TBioImage::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    if (OnResize) RunHandler(OnResize, this);
}

// Only the left button is passed on. The x position is taken before the lambda runs, and the event
// still reaches QWidget afterwards.
void TBioImage::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton && OnMouseDown) {
        const double x = e->position().x();
        RunHandler([&] { OnMouseDown(x); }, this);
    }
    QWidget::mousePressEvent(e);
}

// The release handler mirrors the press handler: left button only, with x in widget coordinates.
void TBioImage::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton && OnMouseUp) {
        const double x = e->position().x();
        RunHandler([&] { OnMouseUp(x); }, this);
    }
    QWidget::mouseReleaseEvent(e);
}

// ---- the window ---------------------------------------------------------------------------

TFrmBio::TFrmBio(QWidget* parent) : Window(parent, Qt::Tool | Qt::WindowStaysOnTopHint, "FrmBio", FrmBio) {
    // The table's layout hook and captions come in one reset of its view, not one each.
    BioCells.BeginUpdate();
    // The controls must exist before ConnectHandlers wires them and before TranslateBioForm sets
    // their texts.
    BuildControls();
    ConnectHandlers();
    TranslateBioForm();
    BioCells.EndUpdate();
}

TFrmBio::~TFrmBio() = default;

// Layout: the export frame on top, then a horizontal splitter. The day table is on its left; on
// its right, a vertical splitter holds the picture above the control panel.
void TFrmBio::BuildControls() {
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(4, 4, 4, 4);
    v->setSpacing(4);

    // Top: the export frame of the table. The picture's own save button
    // stands under the picture, so the window stays narrow enough for a
    // small screen.
    Panel1 = Named<QWidget>(this, "Panel1");
    auto* top = new QHBoxLayout(Panel1);
    top->setContentsMargins(0, 0, 0, 0);
    FrameTabUloz1 = new TFrameTabUloz(Panel1);
    FrameTabUloz1->SetDataFolder(DataFolder);
    // Binding the frame to BioCells lets it export the very cells the table shows.
    FrameTabUloz1->Bind(&BioCells);
    top->addWidget(FrameTabUloz1, 1);
    v->addWidget(Panel1);

    Splitter2 = Named<QSplitter>(this, "Splitter2");
    Splitter2->setOrientation(Qt::Horizontal);
    // Non-collapsible splitters keep both the table and the picture from being dragged down to
    // nothing.
    Splitter2->setChildrenCollapsible(false);
    v->addWidget(Splitter2, 1);

    // Left: the day table.
    Panel3 = Named<QWidget>(Splitter2, "Panel3");
    Panel3->setMinimumWidth(kLeastTableWidth);
    auto* left = new QVBoxLayout(Panel3);
    left->setContentsMargins(0, 0, 0, 0);
    TabBio = new ui::StringGridView(Panel3);
    TabBio->setObjectName(QStringLiteral("TabBio"));
    // Six columns: 0 and 1, the three cycles in 2 to 4, and 5; their captions fill row 0 in
    // TranslateBioForm.
    BioCells.SetColCount(6);
    BioCells.SetRowCount(1);
    BioCells.SetDefaultColumnWidth(40);
    BioCells.SetFitColumnsToText(true);
    // Stretched before it has its grid: its columns are laid out once, by SetGrid.
    TabBio->SetStretchColumns(true);
    TabBio->SetGrid(&BioCells);
    // One whole row is selected at a time; its changes reach TabBioSelectCell through
    // currentChanged.
    TabBio->setSelectionBehavior(QAbstractItemView::SelectRows);
    TabBio->setSelectionMode(QAbstractItemView::SingleSelection);
    TabBio->setEditTriggers(QAbstractItemView::NoEditTriggers);
    left->addWidget(TabBio);
    Splitter2->addWidget(Panel3);

    // Right: the picture over the controls.
    Panel4 = Named<QWidget>(Splitter2, "Panel4");
    Panel4->setMinimumWidth(240);
    auto* right = new QVBoxLayout(Panel4);
    right->setContentsMargins(0, 0, 0, 0);
    Splitter1 = Named<QSplitter>(Panel4, "Splitter1");
    Splitter1->setOrientation(Qt::Vertical);
    Splitter1->setChildrenCollapsible(false);
    right->addWidget(Splitter1);
    Panel5 = Named<QWidget>(Splitter1, "Panel5");
    Panel5->setMinimumHeight(80);
    auto* picture = new QVBoxLayout(Panel5);
    picture->setContentsMargins(0, 0, 0, 0);
    ImgBio = new TBioImage(Panel5);
    picture->addWidget(ImgBio);
    Splitter1->addWidget(Panel5);
    Panel6 = BuildControlPanel();
    Splitter1->addWidget(Panel6);
    // The picture takes any extra height, the right side any extra width; the table keeps its
    // width.
    Splitter1->setStretchFactor(0, 1);
    Splitter1->setStretchFactor(1, 0);
    Splitter2->addWidget(Panel4);
    Splitter2->setStretchFactor(0, 0);
    Splitter2->setStretchFactor(1, 1);

    // Tells why the start date was moved, over the date edit.
    NoticeBio = new FadingNotice(this);
    NoticeBio->setObjectName(QStringLiteral("NoticeBio"));
    NoticeBio->setTiming(2500, 1000);
    NoticeBio->hide();
}

// The panel is parented to Splitter1, so this must run after BuildControls has created Splitter1.
QWidget* TFrmBio::BuildControlPanel() {
    auto* panel = Named<QWidget>(Splitter1, "Panel6");
    auto* v = new QVBoxLayout(panel);
    v->setContentsMargins(4, 4, 4, 4);
    v->setSpacing(6);

    // The cycles over the day buttons around the start date.
    Panel7 = Named<QWidget>(panel, "Panel7");
    auto* days = new QVBoxLayout(Panel7);
    days->setContentsMargins(0, 0, 0, 0);
    days->setSpacing(6);
    CheckCyklus = Named<QGroupBox>(Panel7, "CheckCyklus");
    auto* items = new QGridLayout(CheckCyklus);
    items->setContentsMargins(6, 4, 6, 4);
    // The check boxes are indexed 0 to 2, while the cycles are 1 to 3: box i stands for cycle i +
    // 1.
    for (int i = 0; i < bio::kCycles; ++i) {
        CycleItems[i] = new QCheckBox(CheckCyklus);
        CycleItems[i]->setObjectName(QStringLiteral("CheckCyklus%1").arg(i));
        items->addWidget(CycleItems[i], 0, i);
    }
    days->addWidget(CheckCyklus);
    auto* start = new QHBoxLayout();
    start->setSpacing(6);
    ButtPred = NamedButton(Panel7, "ButtPred");
    Label1 = Named<QLabel>(Panel7, "Label1");
    DateEdit1 = new DateTimeEdit(DateTimeEdit::Mode::Date, Panel7);
    DateEdit1->setObjectName(QStringLiteral("DateEdit1"));
    // The same year range as HasBirthDate accepts.
    DateEdit1->setYearRange(MinYear, MaxYear);
    ButtNext = NamedButton(Panel7, "ButtNext");
    start->addWidget(ButtPred);
    start->addStretch(1);
    start->addWidget(Label1);
    start->addWidget(DateEdit1);
    start->addStretch(1);
    start->addWidget(ButtNext);
    days->addLayout(start);
    v->addWidget(Panel7);

    auto* row = new QHBoxLayout();
    row->setSpacing(6);
    Label2 = Named<QLabel>(panel, "Label2");
    SpinBox1 = Named<QSpinBox>(panel, "SpinBox1");
    // The same 10 to 100 range that ComputeBiorhythms clamps to.
    SpinBox1->setRange(bio::kMinDays, bio::kMaxDays);
    // Without keyboard tracking, valueChanged fires only once typing is finished. Typing 50
    // therefore does not first act on 5.
    SpinBox1->setKeyboardTracking(false);
    ButtJPG = NamedButton(panel, "ButtJPG");
    Button2 = NamedButton(panel, "Button2");
    row->addWidget(Label2);
    row->addWidget(SpinBox1);
    row->addStretch(1);
    row->addWidget(ButtJPG);
    row->addWidget(Button2);
    v->addLayout(row);
    return panel;
}

void TFrmBio::ConnectHandlers() {
    On(Button2, &QPushButton::clicked, &TFrmBio::Button2Click);
    On(ButtJPG, &QPushButton::clicked, &TFrmBio::ButtJPGClick);
    On(ButtPred, &QPushButton::clicked, &TFrmBio::ButtPredClick);
    On(ButtNext, &QPushButton::clicked, &TFrmBio::ButtNextClick);
    On(DateEdit1, &DateTimeEdit::changed, &TFrmBio::DateEdit1Change);
    On(SpinBox1, qOverload<int>(&QSpinBox::valueChanged), &TFrmBio::SpinBox1Change);
    for (int i = 0; i < bio::kCycles; ++i)
        On(CycleItems[i], &QCheckBox::clicked, [this, i] { CheckCyklusCheckBoxChange(i); });
    // The grid asks TabBioGetCellLayout for the layout of each cell.
    BioCells.SetLayoutCallback([this](int c, int r, ui::CellLayout& l) { TabBioGetCellLayout(c, r, l); });
    On(TabBio->selectionModel(), &QItemSelectionModel::currentChanged, [this](const QModelIndex& current) {
        // An invalid index, as when the current cell is cleared, is ignored.
        if (current.isValid()) TabBioSelectCell(current.column(), current.row());
    });
    // The filter is needed to notice when the table loses focus.
    TabBio->installEventFilter(this);
    ImgBio->OnResize = [this] { ImgBioResize(); };
    ImgBio->OnMouseDown = [this](double x) { ImgBioMouseDown(x); };
    ImgBio->OnMouseUp = [this](double x) { ImgBioMouseUp(x); };
}

// A focus loss runs TabBioExit, and the event still goes on to Window; it is never consumed here.
bool TFrmBio::eventFilter(QObject* watched, QEvent* e) {
    if (watched == TabBio && e->type() == QEvent::FocusOut) RunHandler([this] { TabBioExit(); }, this);
    return Window::eventFilter(watched, e);
}

// Sets every visible text from the phrases. The captions are written inside their own
// BeginUpdate/EndUpdate, which nests inside the constructor's.
void TFrmBio::TranslateBioForm() {
    setWindowTitle(P(1456));
    FrameTabUloz1->Translate();
    BioCells.BeginUpdate();
    BioCells.SetCell(0, 0, P(177));
    BioCells.SetCell(1, 0, P(186));
    // Columns 2 to 4 get the first two characters of phrases 1511 to 1513 plus a full stop.
    for (int i = 1; i <= bio::kCycles; ++i) BioCells.SetCell(1 + i, 0, CycleAbbreviation(1510 + i));
    BioCells.SetCell(5, 0, P(254));
    BioCells.EndUpdate();
    ButtJPG->setText(P(1074));
    Label1->setText(Colon(4420));
    Label2->setText(Colon(4421));
    ButtPred->setText(P(599));
    ButtNext->setText(P(598));
    Button2->setText(P(1029));
    // Box i gets phrase 1511 + i, the same phrase that column 2 + i abbreviates.
    for (int i = 0; i < bio::kCycles; ++i) CycleItems[i]->setText(P(1511 + i));
    CheckCyklus->setTitle(Colon(4422));
    DateEdit1->retranslate();
}
