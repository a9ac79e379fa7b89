/*
 * Two modal dialogs of the report. TFrmVyklady offers ten section check boxes, each saved to
 * setting Vyklad(i) as soon as it is toggled; OK saves items 1 to 9 again, sets the report mode
 * and opens the report, and Button3 opens the set choice. TFrmVyberSady lists the interpretation
 * sets of DB.TableSada, keeps that dataset's current record on the selected grid row and shows its
 * description. On OK it activates the chosen set only if its texts can be read. CreateTextWindows
 * builds each dialog once, and OpenReportSections and OpenSetChoice show them.
 */
#include "texts/Vyklady.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QSpacerItem>
#include <algorithm>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/Konstanty.h"
#include "core/Phrases.h"
#include "core/Settings.h"
#include "shell/Databases.h"
#include "shell/Dotaz.h"
#include "shell/Hlavni.h"
#include "texts/Texty.h"
#include "texts/astrovyklad/store.h"
#include "ui/Collation.h"
#include "ui/Handler.h"
#include "ui/Phrases.h"
#include "ui/MultiLineEdit.h"

TFrmVyklady* FrmVyklady = nullptr;
TFrmVyberSady* FrmVyberSady = nullptr;

namespace {

// Centres the window only while the main window is visible; otherwise its position is left as it
// is.
void CentreOnMainWindow(QWidget* w) {
    if (!Form1 || !Form1->isVisible()) return;
    w->move(Form1->frameGeometry().center() - QPoint(w->width() / 2, w->height() / 2));
}

constexpr int kSetUnreadable = 4240;

// Captions of the check items by index.
const int kItemPhrases[10] = {1432, 318, 165, 326, 558, 561, 562, 563, 1433, 1124};

}  // namespace

TFrmVyklady::TFrmVyklady(QWidget* parent) : Window(parent, "FrmVyklady", FrmVyklady) {
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    setModal(true);
    auto* lay = new QVBoxLayout(this);
    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto* p1 = new QVBoxLayout(Panel1);
    p1->setContentsMargins(0, 0, 0, 0);
    CheckVyber = new QGroupBox(Panel1);
    CheckVyber->setObjectName(QStringLiteral("CheckVyber"));
    auto* g = new QVBoxLayout(CheckVyber);
    g->setContentsMargins(9, 9, 9, 9);
    // Items 5 to 7 sit in rows behind a fixed spacer. Its first width, 25 minus the group's left
    // margin of 9, is 16, and PlaceIndents later corrects it to the measured position.
    for (int i = 0; i < 10; ++i) {
        items_[i] = new QCheckBox(CheckVyber);
        items_[i]->setObjectName(QStringLiteral("CheckVyberItem%1").arg(i));
        if (i >= 5 && i <= 7) {
            // The three symbol systems stand indented at x = 25.
            auto* row = new QHBoxLayout;
            row->setContentsMargins(0, 0, 0, 0);
            row->setSpacing(0);
            indents_[i - 5] = new QSpacerItem(25 - g->contentsMargins().left(), 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
            row->addSpacerItem(indents_[i - 5]);
            row->addWidget(items_[i]);
            row->addStretch(1);
            g->addLayout(row);
        } else {
            g->addWidget(items_[i]);
        }
        // The index is copied so each lambda keeps the index of its own box.
        const int a = i;
        On(items_[i], &QCheckBox::toggled, [this, a] { CheckVyberCheckBoxChange(a); });
    }
    Button3 = new QPushButton(Panel1);
    Button3->setObjectName(QStringLiteral("Button3"));
    // autoDefault is off, so Enter goes to the default button Button1.
    Button3->setAutoDefault(false);
    p1->addWidget(CheckVyber);
    p1->addWidget(Button3);
    Panel2 = new QWidget(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    auto* p2 = new QHBoxLayout(Panel2);
    p2->setContentsMargins(0, 6, 0, 0);
    Button2 = new QPushButton(Panel2);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setAutoDefault(false);
    Button1 = new QPushButton(QStringLiteral("OK"), Panel2);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setDefault(true);
    p2->addStretch(1);
    p2->addWidget(Button2);
    p2->addWidget(Button1);
    lay->addWidget(Panel1, 1);
    lay->addWidget(Panel2);
    On(Button1, &QPushButton::clicked, &TFrmVyklady::Button1Click);
    On(Button2, &QPushButton::clicked, &TFrmVyklady::Button2Click);
    On(Button3, &QPushButton::clicked, &TFrmVyklady::Button3Click);
}

void TFrmVyklady::PlaceWindow() {
    // The size must be final before PlaceIndents measures and before the window is centred by that
    // size.
    adjustSize();
    PlaceIndents();
    CentreOnMainWindow(this);
}

void TFrmVyklady::PlaceIndents() {
    // The style's frame of the group decides where its content begins: the indent is measured.
    layout()->activate();
    for (int k = 0; k < 3; ++k) {
        const int x = items_[5 + k]->geometry().x();
        // Example: a spacer of 16 with the box at x = 31 becomes 16 + 25 - 31 = 10, moving the box
        // to 25. If the frame already puts the box past 25, the width stops at 0.
        const int width = indents_[k]->sizeHint().width() + 25 - x;
        indents_[k]->changeSize(std::max(0, width), 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
    }
    // The group's layout is invalidated and the window's layout activated so the changed spacer
    // takes effect at once.
    CheckVyber->layout()->invalidate();
    layout()->activate();
}

void TFrmVyklady::FormShow() {
    setWindowTitle(P(326));
    CheckVyber->setTitle(P(508));
    Button3->setText(P(1395));
    Button2->setText(P(1029));
    const int s = CurrentChartSlot;
    for (int i = 0; i < 10; ++i) {
        // Blocks signals so loading the saved state does not call CheckVyberCheckBoxChange and
        // write that state back.
        QSignalBlocker b(items_[i]);
        items_[i]->setText((i >= 5 && i <= 7 ? QStringLiteral(" - ") : QString()) + P(kItemPhrases[i]));
        items_[i]->setChecked(ReadBoolSetting(keys::Vyklad(i)));
        bool enabled = true;
        // Items 2 and 9 are enabled only for chart slots 0 and 2; items 4 to 7 only for slots 0 to
        // 2.
        if (i == 2 || i == 9) enabled = s == 0 || s == 2;
        if (i >= 4 && i <= 7) enabled = s <= 2;
        items_[i]->setEnabled(enabled);
    }
}

void TFrmVyklady::CheckVyberCheckBoxChange(int a) {
    // Saves the toggled box. Item 4 then follows items 5 to 7, checked if any of them is. It is
    // blocked, so its own handler does not run and its setting is written only when OK is pressed.
    WriteBoolSetting(keys::Vyklad(a), items_[a]->isChecked());
    QSignalBlocker b(items_[4]);
    items_[4]->setChecked(items_[5]->isChecked() || items_[6]->isChecked() || items_[7]->isChecked());
}

void TFrmVyklady::Button1Click() {
    // Item 0 is not written here; its setting was already stored when it was toggled.
    for (int i = 1; i <= 9; ++i) WriteBoolSetting(keys::Vyklad(i), items_[i]->isChecked());
    ReportMode = kChartReport;
    ShowReportWindow();
    accept();
}

void TFrmVyklady::Button2Click() { reject(); }

void TFrmVyklady::Button3Click() { OpenSetChoice(); }

TFrmVyberSady::TFrmVyberSady(QWidget* parent) : Window(parent, "FrmVyberSady", FrmVyberSady) {
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    setModal(true);
    resize(420, 420);
    auto* lay = new QVBoxLayout(this);
    Grid1 = new QTableWidget(this);
    Grid1->setObjectName(QStringLiteral("Grid1"));
    Grid1->setColumnCount(1);
    Grid1->horizontalHeader()->setVisible(false);
    Grid1->horizontalHeader()->setStretchLastSection(true);
    Grid1->verticalHeader()->setVisible(false);
    Grid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid1->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Memo1 = new MultiLineEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setMaximumHeight(110);
    auto* buttons = new QHBoxLayout;
    Button2 = new QPushButton(this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setAutoDefault(false);
    Button1 = new QPushButton(QStringLiteral("OK"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setDefault(true);
    buttons->addStretch(1);
    buttons->addWidget(Button2);
    buttons->addWidget(Button1);
    lay->addWidget(Grid1, 1);
    lay->addWidget(Memo1);
    lay->addLayout(buttons);
    // The first argument is the new current row. Moving the dataset there lets ShowCurrentSet and
    // Button1Click read the selected set.
    On(Grid1, &QTableWidget::currentCellChanged, [this](int row) {
        if (DB.TableSada && row >= 0) DB.TableSada->moveTo(row);
        ShowCurrentSet();
    });
    On(Button1, &QPushButton::clicked, &TFrmVyberSady::Button1Click);
    On(Button2, &QPushButton::clicked, &TFrmVyberSady::Button2Click);
}

void TFrmVyberSady::PlaceWindow() { CentreOnMainWindow(this); }

void TFrmVyberSady::FormShow() {
    // The title in the user's language too.
    setWindowTitle(P(4460));
    Button2->setText(P(1029));
    // The blocker holds for the whole rebuild, so clearing and refilling the grid does not move
    // the dataset; the selection is then taken from the dataset.
    QSignalBlocker b(Grid1);
    Grid1->setRowCount(0);
    db::Dataset* sady = IfOpen(DB.TableSada);
    if (!sady) return;
    // Names in the order a Czech reader expects ("Česky" before "Slovensky"), not byte order.
    UseCzechOrder(*sady);
    // The active set by the setting "Sada"; a name that no row has leaves the table where it was.
    sady->locate("Tbl", db::Value(ReadSetting(keys::Sada)));
    // Rows are filled in dataset order after UseCzechOrder, so grid row r is record r, which the
    // currentCellChanged handler relies on.
    Grid1->setRowCount(sady->recordCount());
    for (int r = 0; r < sady->recordCount(); ++r)
        Grid1->setItem(r, 0, new QTableWidgetItem(QString::fromStdString(sady->recordAt(r).asText("Nazev"))));
    // With no current record, no row is selected.
    if (sady->currentIndex() >= 0) Grid1->setCurrentCell(sady->currentIndex(), 0);
    ShowCurrentSet();
}

void TFrmVyberSady::ShowCurrentSet() {
    db::Dataset* sady = DB.TableSada.get();
    // The description is empty when the set table is missing or has no current record.
    Memo1->setPlainText(sady && sady->currentIndex() >= 0 ? QString::fromStdString(sady->asText("Popis")) : QString());
}

void TFrmVyberSady::Button1Click() {
    db::Dataset* sady = DB.TableSada.get();
    if (sady && sady->currentIndex() >= 0) {
        // A set whose texts cannot be read never becomes the active one: the
        // choice stays open on the active set.
        const std::string tbl = sady->asText("Tbl");
        // Either an unreadable set or a failed selection rebuilds the list from the setting
        // "Sada", which puts the grid back on the active set and keeps the dialog open.
        const bool readable = CheckedSetTable(DB.texty, tbl, nullptr).has_value();
        if (!readable) ShowNotice(GetPhrase(kSetUnreadable) + "\n" + sady->asText("Nazev"));
        if (!readable || !SelectInterpretationSet(tbl)) {
            FormShow();
            return;
        }
    }
    accept();
}

void TFrmVyberSady::Button2Click() { reject(); }

// Each window is created only once; repeated calls keep the existing windows.
void CreateTextWindows(QWidget* parent) {
    if (!FrmTextyVykladu) FrmTextyVykladu = new TFrmTextyVykladu(parent);
    if (!FrmVyklady) FrmVyklady = new TFrmVyklady(parent);
    if (!FrmVyberSady) FrmVyberSady = new TFrmVyberSady(parent);
}

void OpenReportSections() {
    if (FrmVyklady) FrmVyklady->ShowModal();
}

// True only when the dialog exists and was closed with OK; false when it was never created.
bool OpenSetChoice() { return FrmVyberSady && FrmVyberSady->ShowModal() == QDialog::Accepted; }
