// The object choice window.
#include "settings/Vyber.h"

#include <QButtonGroup>
#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QShowEvent>
#include <QStyle>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>
#include <vector>

#include "core/Konstanty.h"
#include "core/Phrases.h"
#include "core/Settings.h"
#include "core/astrocalcul/aspect_kinds.h"
#include "shell/Dotaz.h"
#include "shell/Openers.h"
#include "shell/Pipeline.h"
#include "ui/DeferredIcon.h"
#include "ui/Controls.h"
#include "ui/Handler.h"
#include "ui/Phrases.h"

// The only instance of the window; it stays null until CreateObjectChoiceWindow builds it, and
// every later open reuses the same object.
TFrmVyber* FrmVyber = nullptr;

// Each entry gives the phrase number of its radio caption and the first and last object codes,
// both inclusive, that the kind lists. The index of an entry is also the id of its radio button,
// and kPointsKind must keep pointing at the points entry.
const TFrmVyber::Kind TFrmVyber::Kinds[TFrmVyber::kKinds] = {
    {156, kFirstBody, kLastBody},                       // planets
    {1422, kFirstPoint, kLastPoint},                    // points
    {409, AsteroidCode(1), AsteroidCode(kAsteroids)},   // asteroids
    {415, PartCode(1), PartCode(kParts)},               // Arabic parts
    {416, StarCode(1), StarCode(kStars)},               // fixed stars
};

namespace {

// Codes travel as decimal text, both in the hidden grid column and in ObjectChoiceList, so
// membership tests compare strings: code 15 becomes "15".
QString CodeText(int code) { return QString::number(code); }

constexpr int kPointsKind = 1;
// The Sun to Saturn (codes 1..7) are always chosen.
constexpr int kLastFixedChoice = 7;
// The highest object code a save places into the body slots.
constexpr int kHighestCode = 400;
// Number of rows that FitGridsToNames makes the grids tall enough to show without scrolling.
constexpr int kVisibleRows = 16;

// Builds a read-only table that selects one whole row at a time; column 0 takes all the width for
// the name.
QTableWidget* MakeGrid(QWidget* parent, const char* name) {
    auto* g = Named<QTableWidget>(parent, name);
    g->setColumnCount(2);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->horizontalHeader()->hide();
    g->verticalHeader()->hide();
    g->horizontalHeader()->setStretchLastSection(false);
    g->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    g->setShowGrid(false);
    g->setWordWrap(false);
    // With this off, Tab moves the focus out of the grid instead of stepping between cells.
    g->setTabKeyNavigation(false);
    g->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The scroll bar is always shown, so FitGridsToNames can count its width once into the grid's
    // minimum width.
    g->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Column 1 holds the code: kept, never shown.
    g->setColumnHidden(1, true);
    return g;
}

// Rows are appended in call order, so the grid lists codes in the order FillGrids walks them,
// which is ascending.
void AppendRow(QTableWidget* g, int code) {
    const int row = g->rowCount();
    g->insertRow(row);
    g->setItem(row, 0, new QTableWidgetItem(Q(GetObjectName(code))));
    g->setItem(row, 1, new QTableWidgetItem(CodeText(code)));
}

}  // namespace

// The window is modal, so OpenObjectChoiceWindow's ShowModal returns only after Button1Click or
// Button2Click ends it.
TFrmVyber::TFrmVyber(QWidget* parent) : Window(parent, "FrmVyber", FrmVyber) {
    setModal(true);

    Radio1 = Named<QGroupBox>(this, "Radio1");
    Radio1Items = new QButtonGroup(Radio1);
    auto* radios = new QVBoxLayout(Radio1);
    for (int i = 0; i < kKinds; ++i) {
        Radio1Item[i] = new QRadioButton(Radio1);
        Radio1Item[i]->setObjectName(QString("Radio1Item%1").arg(i));
        // The button id equals the index into Kinds, which is what lets ShownKind and the
        // idToggled handler pass ids straight to FillGrids.
        Radio1Items->addButton(Radio1Item[i], i);
        radios->addWidget(Radio1Item[i]);
    }
    radios->addStretch(1);

    Label1 = Named<QLabel>(this, "Label1");
    Label2 = Named<QLabel>(this, "Label2");
    Label3 = Named<QLabel>(this, "Label3");
    Grid1 = MakeGrid(this, "Grid1");
    Grid2 = MakeGrid(this, "Grid2");

    // Both arrows start disabled and are enabled only once a row with a code is selected in the
    // matching grid.
    auto arrow = [this](QToolButton*& b, const char* name, QStyle::StandardPixmap picture) {
        b = Named<QToolButton>(this, name);
        // The style's arrow, its pictures decoded when it is first drawn.
        b->setIcon(DeferredStandardIcon(this, picture));
        b->setIconSize(QSize(24, 24));
        b->setMinimumSize(40, 40);
        b->setEnabled(false);
    };
    arrow(ButtonTam, "ButtonTam", QStyle::SP_ArrowRight);
    arrow(ButtonZpet, "ButtonZpet", QStyle::SP_ArrowLeft);

    Button1 = NamedButton(this, "Button1");
    Button2 = NamedButton(this, "Button2");

    auto* lists = new QGridLayout();
    lists->setHorizontalSpacing(10);
    lists->addWidget(Label1, 0, 0);
    lists->addWidget(Label2, 0, 2);
    lists->addWidget(Grid1, 1, 0);
    auto* arrows = new QVBoxLayout();
    arrows->addStretch(1);
    arrows->addWidget(ButtonTam);
    arrows->addWidget(ButtonZpet);
    arrows->addStretch(1);
    lists->addLayout(arrows, 1, 1);
    lists->addWidget(Grid2, 1, 2);
    lists->setColumnStretch(0, 1);
    lists->setColumnStretch(2, 1);
    lists->setRowStretch(1, 1);

    auto* top = new QHBoxLayout();
    top->addWidget(Radio1, 0, Qt::AlignTop);
    top->addSpacing(6);
    top->addLayout(lists, 1);

    auto* bottom = new QHBoxLayout();
    bottom->addWidget(Label3);
    bottom->addStretch(1);
    bottom->addWidget(Button1);
    bottom->addWidget(Button2);

    auto* v = new QVBoxLayout(this);
    v->addLayout(top, 1);
    v->addLayout(bottom);

    // Key presses reach the grid widget itself, while mouse double clicks reach its viewport, so
    // both need the filter.
    for (QTableWidget* g : {Grid1, Grid2}) {
        g->installEventFilter(this);
        g->viewport()->installEventFilter(this);
        On(g->selectionModel(), &QItemSelectionModel::selectionChanged, [this, g] { SelectionChanged(g); });
    }
    // idToggled fires for the button being unchecked as well as for the one being checked;
    // reacting only to the checked one refills the grids once per switch.
    On(Radio1Items, &QButtonGroup::idToggled, [this](int id, bool checked) {
        if (checked) Radio1RadioButtonChange(id);
    });
    On(ButtonTam, &QToolButton::clicked, &TFrmVyber::ButtonTamClick);
    On(ButtonZpet, &QToolButton::clicked, &TFrmVyber::ButtonZpetClick);
    On(Button1, &QPushButton::clicked, &TFrmVyber::Button1Click);
    On(Button2, &QPushButton::clicked, &TFrmVyber::Button2Click);
}

bool TFrmVyber::eventFilter(QObject* watched, QEvent* e) {
    // The same key handler serves both grids. Only Delete is swallowed so the grid never handles
    // it; every other key passes on to the grid.
    if (e->type() == QEvent::KeyPress && (watched == Grid1 || watched == Grid2)) {
        bool swallowed = false;
        RunHandler([&] { swallowed = Grid2KeyDown(static_cast<QKeyEvent*>(e)->key()); }, this);
        return swallowed;
    }
    // A double click anywhere in a grid, on a row or below the rows, acts on the
    // row selected; the grid itself does nothing more with it.
    if (e->type() == QEvent::MouseButtonDblClick) {
        if (watched == Grid1->viewport()) {
            RunHandler([&] { Grid1DblClick(); }, this);
            return true;
        }
        if (watched == Grid2->viewport()) {
            RunHandler([&] { Grid2DblClick(); }, this);
            return true;
        }
    }
    return QDialog::eventFilter(watched, e);
}

// FitGridsToNames measures Label1 and Label2, so their translated texts count toward the grid
// width only if this runs before FormShow.
void TFrmVyber::TranslateObjectsForm() {
    setWindowTitle(Q(GetPhrase(1129)));
    Radio1->setTitle(Q(GetPhrase(1421)));
    for (int i = 0; i < kKinds; ++i) Radio1Item[i]->setText(Q(GetPhrase(Kinds[i].phrase)));
    Label1->setText(Colon(1423));
    Label2->setText(Colon(1424));
    Button2->setText(Q(GetPhrase(1029)));
    Button1->setText(Q(GetPhrase(299)));
}

// Rebuilds the working list from the current body slots, skipping empty ones with code 0. It then
// sizes the grids and opens on the planets, with nothing selected.
void TFrmVyber::FormShow() {
    for (QTableWidget* g : {Grid1, Grid2}) {
        g->setColumnWidth(1, 0);
        g->setColumnHidden(1, true);
    }
    // ObjectChoiceList is the set being edited: Grid2 shows its members of the current kind, and
    // Grid1 shows the rest of that kind.
    ObjectChoiceList.clear();
    for (int q = 1; q <= kBodySlots; ++q)
        if (BodySlots[q].Cislo != 0) ObjectChoiceList << CodeText(BodySlots[q].Cislo);
    FitGridsToNames();
    ShowKind(0);
    SelectedOfferCode.clear();
    SelectedChosenCode.clear();
}

// Wide enough for the longest name of any kind, tall enough for a column of names.
void TFrmVyber::FitGridsToNames() {
    const QFontMetrics fm(Grid1->font());
    int widest = fm.horizontalAdvance(Label1->text());
    widest = std::max(widest, fm.horizontalAdvance(Label2->text()));
    for (const Kind& k : Kinds)
        for (int code = k.first; code <= k.last; ++code)
            widest = std::max(widest, fm.horizontalAdvance(Q(GetObjectName(code))));
    // For example, with the widest name at 150 px, a 1 px frame and a 17 px scroll bar, the width
    // is 150 + 2 + 17 + 24 = 193.
    const int w = widest + 2 * Grid1->frameWidth() + Grid1->verticalScrollBar()->sizeHint().width() + 24;
    // With a 16 px font the row height is 22, giving a height of 16 * 22 + 2 * 1 = 354 for a 1 px
    // frame.
    const int rowHeight = fm.height() + 6;
    const int h = kVisibleRows * rowHeight + 2 * Grid1->frameWidth();
    for (QTableWidget* g : {Grid1, Grid2}) {
        g->verticalHeader()->setDefaultSectionSize(rowHeight);
        g->setMinimumSize(w, h);
    }
    adjustSize();
}

// checkedId is -1 while no button is checked, and the clamp then turns it into kind 0.
int TFrmVyber::ShownKind() const { return std::clamp(Radio1Items->checkedId(), 0, kKinds - 1); }

// The selector set by the program, and the grids filled for that kind.
void TFrmVyber::ShowKind(int kind) {
    kind = std::clamp(kind, 0, kKinds - 1);
    {
        // Blocked so that checking the button does not refill the grids through idToggled as well.
        // FillGrids is then called directly, so the grids refill even when this button was already
        // checked and no signal would fire.
        QSignalBlocker block(Radio1Items);
        Radio1Item[kind]->setChecked(true);
    }
    FillGrids(kind);
}

void TFrmVyber::Radio1RadioButtonChange(int index) { FillGrids(index); }

// Splits the kind's code range between the grids by membership in ObjectChoiceList, in ascending
// code order in both grids.
void TFrmVyber::FillGrids(int kind) {
    kind = std::clamp(kind, 0, kKinds - 1);
    {
        // Selection signals are blocked while rows are cleared and rebuilt, so SelectionChanged
        // never reads half-built grids; the stored codes and arrows are reset after the block ends
        // instead.
        QSignalBlocker b1(Grid1->selectionModel()), b2(Grid2->selectionModel());
        for (QTableWidget* g : {Grid1, Grid2}) {
            g->clearSelection();
            g->setRowCount(0);
        }
        for (int code = Kinds[kind].first; code <= Kinds[kind].last; ++code)
            AppendRow(ObjectChoiceList.contains(CodeText(code)) ? Grid2 : Grid1, code);
        for (QTableWidget* g : {Grid1, Grid2}) g->setCurrentItem(nullptr);
    }
    ButtonTam->setEnabled(false);
    ButtonZpet->setEnabled(false);
    // No row is selected in the new lists, so no stored code of another row acts.
    SelectedOfferCode.clear();
    SelectedChosenCode.clear();
    // The count covers the whole chosen list across all kinds, not only the rows shown now.
    Label3->setText(Q(GetPhrase(1430) + ": ") + QString::number(ObjectChoiceList.size()));
}

// Single selection means the first selected row is the only one.
void TFrmVyber::SelectionChanged(QTableWidget* grid) {
    const QModelIndexList rows = grid->selectionModel()->selectedRows();
    if (!rows.isEmpty()) {
        if (grid == Grid1) Grid1SelectCell(rows.first().row());
        else Grid2SelectCell(rows.first().row());
        return;
    }
    // The grid shows no selection any more: neither does the stored code.
    if (grid == Grid1) {
        SelectedOfferCode.clear();
        ButtonTam->setEnabled(false);
    } else {
        SelectedChosenCode.clear();
        ButtonZpet->setEnabled(false);
    }
}

// The code is read from hidden column 1; a row without that item leaves the stored code empty and
// the arrow unchanged.
void TFrmVyber::Grid1SelectCell(int row) {
    const QTableWidgetItem* item = Grid1->item(row, 1);
    SelectedOfferCode = item ? item->text() : QString();
    if (!SelectedOfferCode.isEmpty()) ButtonTam->setEnabled(true);
}

void TFrmVyber::Grid2SelectCell(int row) {
    const QTableWidgetItem* item = Grid2->item(row, 1);
    SelectedChosenCode = item ? item->text() : QString();
    if (!SelectedChosenCode.isEmpty()) ButtonZpet->setEnabled(true);
}

// The limit is checked first, so the notice appears once the list is full even when nothing is
// selected. A code already in the list is ignored. Refilling the same kind moves the row into
// Grid2 and clears both selections.
void TFrmVyber::ButtonTamClick() {
    if (ObjectChoiceList.size() >= kMaxChosen) {
        ShowNotice(GetPhrase(1428));  // at most 30 objects
        return;
    }
    if (SelectedOfferCode.isEmpty() || ObjectChoiceList.contains(SelectedOfferCode)) return;
    ObjectChoiceList << SelectedOfferCode;
    FillGrids(ShownKind());
}

// Acts only when a row's code is stored, so a double click below the rows with nothing selected
// does nothing.
void TFrmVyber::Grid1DblClick() {
    if (!SelectedOfferCode.isEmpty()) ButtonTamClick();
}

void TFrmVyber::ButtonZpetClick() {
    if (SelectedChosenCode.isEmpty()) return;
    // The comparison is numeric: "7" is refused while "8" is removed.
    if (SelectedChosenCode.toInt() <= kLastFixedChoice) {
        ShowNotice(GetPhrase(1429));  // the Sun to Saturn stay
        return;
    }
    ObjectChoiceList.removeAll(SelectedChosenCode);
    FillGrids(ShownKind());
}

void TFrmVyber::Grid2DblClick() {
    if (!SelectedChosenCode.isEmpty()) ButtonZpetClick();
}

// The return value only decides whether the key event is swallowed.
bool TFrmVyber::Grid2KeyDown(int key) { return key == Qt::Key_Delete; }

// Both checks run before anything is written. On failure the window stays open and switches to the
// points list, where the missing object can be added.
void TFrmVyber::Button1Click() {
    auto chosen = [this](int code) { return ObjectChoiceList.contains(CodeText(code)); };
    // The vertex and the antivertex need the MC.
    if ((chosen(19) || chosen(20)) && !chosen(15)) {
        ShowNotice(GetPhrase(1425));
        ShowKind(kPointsKind);
        return;
    }
    // The Arabic parts need the Ascendant.
    bool part = false;
    for (int code = PartCode(1); code <= PartCode(kParts) && !part; ++code) part = chosen(code);
    if (part && !chosen(13)) {
        ShowNotice(GetPhrase(1426));
        ShowKind(kPointsKind);
        return;
    }

    // The objects hidden in each chart slot, by code.
    std::vector<int> hidden[kChartSlots];
    for (int s = 0; s < kChartSlots; ++s)
        for (int q = 1; q <= kBodySlots; ++q)
            if (BodySlots[q].Cislo != 0 && !ObjectShown[s][q]) hidden[s].push_back(BodySlots[q].Cislo);

    // The chosen codes into the body slots in ascending order.
    for (int q = 1; q <= kBodySlots; ++q) BodySlots[q] = Objekt{};
    // n counts the filled slots. Codes above kHighestCode are never placed, and filling stops once
    // every slot is used.
    int n = 0;
    for (int code = 1; code <= kHighestCode && n < kBodySlots; ++code)
        if (chosen(code)) BodySlots[++n].Cislo = code;
    FillBodySlotNames();
    // Every slot is written, so slots emptied by this save are stored as code 0.
    for (int q = 1; q <= kBodySlots; ++q)
        WriteIntSetting(keys::Objekt(q), BodySlots[q].Cislo);

    // Each object keeps its show flag in every chart slot; a new one is shown.
    for (int s = 0; s < kChartSlots; ++s)
        for (int q = 1; q <= n; ++q) {
            const bool wasHidden =
                std::find(hidden[s].begin(), hidden[s].end(), BodySlots[q].Cislo) != hidden[s].end();
            ObjectShown[s][q] = !wasHidden;
            WriteBoolSetting(keys::UkazObjekt(s, q), ObjectShown[s][q]);
        }

    FillObjectCheckList();
    done(Accepted);
}

void TFrmVyber::Button2Click() { done(Rejected); }

// Drops the working state; the next FormShow rebuilds it from the body slots anyway.
void TFrmVyber::FormClose() {
    ObjectChoiceList.clear();
    SelectedOfferCode.clear();
    SelectedChosenCode.clear();
}

// The parent is used only when the window is first created; later calls return at once.
void CreateObjectChoiceWindow(QWidget* parent) {
    if (!FrmVyber) FrmVyber = new TFrmVyber(parent);
}

int OpenObjectChoiceWindow() {
    // Creates the window with no parent if none exists yet, and returns what ShowModal returns.
    CreateObjectChoiceWindow(nullptr);
    return FrmVyber->ShowModal();
}
