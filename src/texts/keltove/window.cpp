// The tree texts' editor: its controls, its show and its buttons.
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>

#include "core/Phrases.h"
#include "shell/Databases.h"
#include "shell/Dotaz.h"
#include "texts/Keltove.h"
#include "texts/keltove/store.h"
#include "ui/Collation.h"
#include "ui/DatasetModel.h"
#include "ui/Phrases.h"
#include "ui/MultiLineEdit.h"
#include "ui/Keyboard.h"

// The tree texts' editor, null until CreateCelticTreeWindows creates it; ShowCelticTreeEditor does
// nothing while it is null.
TFrmKelt* FrmKelt = nullptr;

namespace {

// The width of the tree names' column.
constexpr int kTreeColumnWidth = 120;

}  // namespace

TFrmKelt::TFrmKelt(QWidget* parent) : Window(parent, "FrmKelt", FrmKelt) {
    BuildControls();
    ConnectHandlers();
}

void TFrmKelt::BuildControls() {
    setModal(true);
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    resize(720, 520);
    Grid1 = Named<QTableView>(this, "Grid1");
    // The grid shows a single column of tree names, with no headers and no horizontal scrolling.
    Grid1->horizontalHeader()->hide();
    Grid1->verticalHeader()->hide();
    Grid1->verticalHeader()->setDefaultSectionSize(Grid1->fontMetrics().height() + 8);
    Grid1->horizontalHeader()->setStretchLastSection(true);
    Grid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Grid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid1->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid1->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    Grid1->setItemDelegate(new FocusPassingDelegate(Grid1));
    // The grid is exactly as wide as the column plus both frame edges and a vertical scrollbar:
    // with a 1-pixel frame and a 16-pixel scrollbar that is 120 + 2 + 16 = 138 pixels.
    Grid1->setFixedWidth(kTreeColumnWidth + 2 * Grid1->frameWidth() + Grid1->verticalScrollBar()->sizeHint().width());
    Memo1 = Named<MultiLineEdit>(this, "Memo1");
    Button1 = NamedButton(this, "Button1");
    Button2 = NamedButton(this, "Button2");

    auto* top = new QHBoxLayout();
    top->addWidget(Grid1);
    top->addWidget(Memo1, 1);
    auto* bottom = new QHBoxLayout();
    bottom->addStretch(1);
    bottom->addWidget(Button1);
    bottom->addWidget(Button2);
    auto* v = new QVBoxLayout(this);
    v->addLayout(top, 1);
    v->addLayout(bottom);
}

void TFrmKelt::ConnectHandlers() {
    On(Button1, &QPushButton::clicked, &TFrmKelt::Button1Click);
    On(Button2, &QPushButton::clicked, &TFrmKelt::Button2Click);
    // Every text change of the memo goes to Memo1Change, so typing writes into the current row at
    // once.
    On(Memo1, &QPlainTextEdit::textChanged, &TFrmKelt::Memo1Change);
}

void TFrmKelt::TranslateKelt() {
    setWindowTitle(P(1266));
    Button1->setText(P(299));
    Button2->setText(P(1029));
}

void TFrmKelt::FormShow() {
    db::Dataset* kelt = IfOpen(DB.TableKelt);
    // The columns follow the language: a new model for each show, the old one dropped after.
    DatasetModel* old = Grid1Model;
    Grid1Model = nullptr;
    if (kelt) {
        // Czech collation is applied first, then the rows are sorted by tree name.
        UseCzechOrder(*kelt);
        kelt->setOrder({KeltTreeField});
        Grid1Model = new DatasetModel(*kelt, this);
        // The model does not post on edit, so a pending edit is posted only through SavePending.
        Grid1Model->setPostOnEdit(false);
        if (kelt->hasField(KeltTreeField)) Grid1Model->addColumn(KeltTreeField, {}, true);
        Grid1Model->attachView(Grid1);
        Grid1->setColumnWidth(0, kTreeColumnWidth);
        // Each move to another row refills the memo with that row's text.
        On(Grid1Model, &DatasetModel::currentRowChanged, &TFrmKelt::ShowCurrentText);
        // With no current row the first one is made current, so a tree shows at once.
        if (kelt->currentIndex() < 0) kelt->first();
    } else {
        Grid1->setModel(nullptr);
    }
    // Deleted only after the grid has the new model or none, so the view never points at a freed
    // one.
    delete old;
    // Runs even without the table, which leaves the memo empty and read-only.
    ShowCurrentText();
}

void TFrmKelt::ShowCurrentText() {
    db::Dataset* kelt = IfOpen(DB.TableKelt);
    const bool has = kelt && kelt->currentIndex() >= 0 && kelt->hasField(KeltTextField);
    // Signals are blocked so that filling the memo does not reach Memo1Change and start an edit of
    // the row.
    const QSignalBlocker block(Memo1);
    Memo1->setPlainText(has ? QString::fromStdString(kelt->asText(KeltTextField)) : QString());
    Memo1->setReadOnly(!has);
}

void TFrmKelt::Memo1Change() {
    // The whole memo text replaces the current row's text. Nothing is posted here, and with no
    // current row the call fails and is ignored.
    if (db::Dataset* kelt = IfOpen(DB.TableKelt))
        keltstore::EditCurrentTree(*kelt, KeltTextField, Memo1->toPlainText().toStdString());
}

bool TFrmKelt::SavePending() {
    db::Dataset* kelt = IfOpen(DB.TableKelt);
    std::string error;
    // Returns true when the table is closed, when nothing is pending or when the post succeeds. A
    // refused post shows phrase 1912 with the reason, and the edit is kept.
    if (!kelt || keltstore::PostTreeEdit(*kelt, &error)) return true;
    ShowNotice(GetPhrase(1912) + "\n" + error);
    return false;
}

void TFrmKelt::Button1Click() { SavePending(); }

void TFrmKelt::Button2Click() {
    // The window closes only after a successful save.
    if (SavePending()) close();
}

// A refused post returns false; this is the same check the close button uses.
bool TFrmKelt::MayClose() { return SavePending(); }

void ShowCelticTreeEditor() {
    if (FrmKelt) FrmKelt->ShowModal();
}
