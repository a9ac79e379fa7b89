// The birthdays list.
#include "people/Narozky.h"
#include "core/FileFailure.h"

#include <QApplication>
#include <QCollator>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <vector>

#include "core/DateCodec.h"
#include "core/Konstanty.h"
#include "core/Phrases.h"
#include "core/Settings.h"
#include "db/Connection.h"
#include "people/Osoby.h"
#include "people/links/links.h"
#include "people/osoby/shown.h"
#include "shell/AppState.h"
#include "shell/Databases.h"
#include "shell/Dotaz.h"
#include "shell/Hlavni.h"
#include "shell/Panels.h"
#include "ui/DateTimeEdit.h"
#include "ui/Handler.h"
#include "ui/Phrases.h"
#include "ui/grid/StringGrid.h"

// The single birthdays window; CreateBirthdaysWindow builds one only while this is null, and the
// constructor hands it to Window.
TFrmNarozky* FrmNarozky = nullptr;
// When set, it gets the count of rows read so far after every tenth row of a search.
std::function<void(int)> TFrmNarozky::ProgressSeam;

namespace {

// Grid columns; row 0 holds the headers, so data rows start at 1, and the mail and ID columns are
// kept at width 0.
constexpr int kName = 0, kAge = 1, kMail = 2, kId = 3;
// "The persons file cannot be read: ..."
constexpr int kFileUnreadable = 2300;

// A person whose birthday falls on the chosen day.
struct Found {
    QString name;
    // Chosen year minus birth year, so it is the age reached on the chosen day, and it is negative
    // when the chosen year lies before the birth year.
    int age;
    QString mail;
    // The person's ID, read back from the hidden column by Button2Click to find the person again.
    long long id;
};

// The top-left corner at which the window's frame lies on a screen: the
// stored one, or on the nearest screen when no screen shows the window.
QPoint OnAScreen(const QPoint& stored, const QSize& size) {
    const QRect wanted(stored, size);
    QScreen* nearest = QGuiApplication::primaryScreen();
    long long best = -1;
    for (QScreen* s : QGuiApplication::screens()) {
        const QRect a = s->availableGeometry();
        // Any overlap, even a partial one, keeps the stored corner unchanged.
        if (a.intersects(wanted)) return stored;
        // Squared distance between centres, in 64 bits so large coordinates cannot overflow; only
        // comparisons need it, so no root is taken.
        const QPoint d = a.center() - wanted.center();
        const long long dist = 1LL * d.x() * d.x() + 1LL * d.y() * d.y();
        // A negative best means no screen has been measured yet.
        if (best < 0 || dist < best) {
            best = dist;
            nearest = s;
        }
    }
    // The nearest screen is null only when there are no screens and no primary screen.
    if (!nearest) return stored;
    const QRect a = nearest->availableGeometry();
    // The upper bound is the last corner that keeps the frame inside; std::max keeps it at or
    // above the lower bound, as clamp requires, so a frame wider than the screen goes to its left
    // edge. Example: left 0, right 1919, width 520, stored x 2500 gives 1399.
    return {std::clamp(stored.x(), a.left(), std::max(a.left(), a.right() - size.width())),
            std::clamp(stored.y(), a.top(), std::max(a.top(), a.bottom() - size.height()))};
}

}  // namespace

TFrmNarozky::TFrmNarozky(QWidget* parent) : Window(parent, "FrmNarozky", FrmNarozky) {
    // Non-modal, so the other windows stay usable while the list is open.
    setModal(false);
    // Above the other windows, a fixed border with only the close button.
    setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(12, 12, 12, 12);
    v->setSpacing(8);
    auto* top = new QHBoxLayout();
    Label1 = new QLabel(this);
    Label1->setObjectName("Label1");
    DateEdit1 = new DateTimeEdit(DateTimeEdit::Mode::Date, this);
    DateEdit1->setObjectName("DateEdit1");
    DateEdit1->setYearRange(MinYear, MaxYear);
    Button1 = new QPushButton(this);
    Button1->setObjectName("Button1");
    // The default button, so Enter in the date box starts a search.
    Button1->setDefault(true);
    top->addWidget(Label1);
    top->addWidget(DateEdit1);
    top->addWidget(Button1);
    top->addStretch(1);
    v->addLayout(top);

    Grid1 = new ui::StringGrid(this);
    Grid1->setObjectName("Grid1");
    Grid1->SetColCount(4);
    // Only the header row until a search fills the list.
    Grid1->SetRowCount(1);
    Grid1->SetLayoutCallback([](int, int, ui::CellLayout& l) { l.alignment = Qt::AlignCenter; });
    Grid1View = new ui::StringGridView(this);
    Grid1View->setObjectName("Grid1View");
    Grid1View->SetGrid(Grid1);
    // One whole row at a time and no editing, so the current index always names one person's row.
    Grid1View->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid1View->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid1View->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid1View->verticalHeader()->hide();
    v->addWidget(Grid1View, 1);

    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName("ProgressBar1");
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setMaximumHeight(10);
    v->addWidget(ProgressBar1);

    auto* buttons = new QHBoxLayout();
    Button2 = new QPushButton(this);
    Button2->setObjectName("Button2");
    Button3 = new QPushButton(this);
    Button3->setObjectName("Button3");
    Button4 = new QPushButton(this);
    Button4->setObjectName("Button4");
    // Without auto-default the other buttons would take Enter when they have focus, instead of the
    // search.
    for (QPushButton* b : {Button2, Button3, Button4}) b->setAutoDefault(false);
    buttons->addWidget(Button2);
    buttons->addWidget(Button3);
    buttons->addStretch(1);
    buttons->addWidget(Button4);
    v->addLayout(buttons);
    setFixedSize(520, 460);

    On(Button1, &QPushButton::clicked, &TFrmNarozky::Button1Click);
    On(Button2, &QPushButton::clicked, &TFrmNarozky::Button2Click);
    On(Button3, &QPushButton::clicked, &TFrmNarozky::Button3Click);
    On(Button4, &QPushButton::clicked, &TFrmNarozky::Button4Click);
    // Each change of the current cell updates the mail button.
    On(Grid1View->selectionModel(), &QItemSelectionModel::currentChanged, &TFrmNarozky::Grid1SelectCell);
    TranslateBirthdaysForm();
}

TFrmNarozky::~TFrmNarozky() {
    stop_ = true;
}

void TFrmNarozky::TranslateBirthdaysForm() {
    setWindowTitle(P(1490));
    Label1->setText(P(1494));
    Button1->setText(P(1493));
    Button2->setText(P(1495));
    Button3->setText(P(634));
    Button4->setText(P(1029));
    // Only the name and age columns get headers; the hidden columns need none.
    Grid1->SetCell(kName, 0, P(151) + ":");
    Grid1->SetCell(kAge, 0, P(1491) + ":");
    DateEdit1->retranslate();
}

// The name takes three fifths of the viewport, at least 120 px. Example: a 496 px viewport gives
// 297 for the name and 199 for the age.
void TFrmNarozky::SizeColumns() {
    const int width = Grid1View->viewport()->width();
    const int name = std::max(120, width * 3 / 5);
    Grid1->SetColumnWidth(kName, name);
    // The age takes the rest; the mail and the ID are kept but not shown.
    Grid1->SetColumnWidth(kAge, std::max(40, width - name));
    Grid1->SetColumnWidth(kMail, 0);
    Grid1->SetColumnWidth(kId, 0);
    Grid1View->ApplyColumns();
}

void TFrmNarozky::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    // Column widths follow the viewport, so they are sized again after every resize.
    SizeColumns();
}

void TFrmNarozky::FormShow() {
    // The stored place, moved onto a screen; centred the first time.
    if (FindSetting(keys::NarozkyTop.name) || FindSetting(keys::NarozkyLeft.name)) {
        const QPoint stored(ReadIntSetting(keys::NarozkyLeft), ReadIntSetting(keys::NarozkyTop));
        move(OnAScreen(stored, frameGeometry().size()));
    } else if (QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen()) {
        const QRect a = s->availableGeometry();
        move(a.center() - QPoint(frameGeometry().width() / 2, frameGeometry().height() / 2));
    }
    // The previous results and progress are dropped on each showing.
    Grid1->SetRowCount(1);
    SizeColumns();
    ProgressBar1->setValue(0);
    TranslateBirthdaysForm();
    double date = 0, time = 0;
    // The date part of the current local moment becomes the chosen day.
    SplitStoredDateTime(LocalNow(), date, time);
    DateEdit1->setDate(date);
    // The mail and person buttons stay disabled until a search finds someone.
    Button3->setEnabled(false);
    Button2->setEnabled(false);
}

void TFrmNarozky::FormClose() {
    // A search that is running stops at its next check of stop_, which happens inside its
    // processEvents blocks.
    stop_ = true;
    WriteIntSetting(keys::NarozkyTop, y());
    WriteIntSetting(keys::NarozkyLeft, x());
}

// Row 0 is the header, so 0 stands for no selected person; an invalid index or one outside the
// rows also gives 0.
int TFrmNarozky::SelectedRow() const {
    const QModelIndex i = Grid1View->selectionModel()->currentIndex();
    return i.isValid() && i.row() >= 1 && i.row() < Grid1->RowCount() ? i.row() : 0;
}

void TFrmNarozky::Button1Click() {
    // The search loop calls processEvents, so a second click could otherwise start a nested
    // search.
    if (searching_) return;
    searching_ = true;
    // Clears a stop left by an earlier close, which would otherwise end this search at once.
    stop_ = false;
    // Resets searching_ on every way out of the method, the early returns included.
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{searching_};
    Button2->setEnabled(false);
    Button3->setEnabled(false);
    Grid1->SetRowCount(1);
    ProgressBar1->setValue(0);

    // A connection of the window's own, read only, for this search alone: it
    // sees every row the main window has written.
    const std::string file = DataFolder + "personal.dbm";
    db::QueryResult rows;
    {
        // The connection lives only in this block; the rows are read before it closes.
        db::Connection c;
        bool ok = c.open(file, db::OpenMode::ReadOnly);
        if (ok) {
            // Waits up to 1000 ms for a lock held by another writer before the query fails.
            c.setBusyTimeout(1000);
            rows = c.query("SELECT ID, Jmeno, Datum, Mail FROM Osoby");
            // A failed query is reported like a failed open.
            ok = rows.ok;
        }
        if (!ok) {
            const std::string why = DescribeFileFailure({file, 0, c.errorCode(), c.errorMessage(), false});
            c.close();
            // A full bar marks the search as ended even though it failed.
            ProgressBar1->setValue(ProgressBar1->maximum());
            ShowNotice(GetPhrase(kFileUnreadable) + "\n" + file + (why.empty() ? "" : "\n" + why));
            DateEdit1->setFocus();
            return;
        }
    }

    const CivilDate chosen = DecodeDate(DateEdit1->date());
    const int total = static_cast<int>(rows.rows.size());
    // At least 1, because a QProgressBar whose minimum and maximum are both 0 shows a busy
    // indicator instead.
    ProgressBar1->setMaximum(std::max(1, total));
    std::vector<Found> found;
    int counter = 0;
    for (const db::Row& r : rows.rows) {
        ++counter;
        const db::Value& born = r[2];
        // Rows whose birth date is not a number are skipped.
        if (born.isNumber()) {
            double d = 0, t = 0;
            ShownMoment(born.toDouble(), d, t);
            const CivilDate c = DecodeDate(d);
            // Only month and day are compared. Example: chosen 2024-03-15 and born 1990-03-15
            // gives age 34; someone born on 29 February matches only when the chosen day is 29
            // February.
            if (c.month == chosen.month && c.day == chosen.day)
                found.push_back({QString::fromStdString(r[1].toText()), chosen.year - c.year,
                                 QString::fromStdString(r[3].toText()), r[0].toInt()});
        }
        // Every tenth row the UI is repainted and can take input, which is how a close sets stop_
        // during the loop.
        if (counter % 10 == 0) {
            QCoreApplication::processEvents();
            ProgressBar1->setValue(counter);
            if (ProgressSeam) ProgressSeam(counter);
            // A stopped search leaves the grid with only its header row and the bar partly filled.
            if (stop_) return;  // the window was closed
        }
    }
    // Catches a close that arrived after the last block of ten.
    QCoreApplication::processEvents();
    if (stop_) return;
    ProgressBar1->setValue(ProgressBar1->maximum());

    // The persons in name order.
    QCollator collator(QLocale(QStringLiteral("cs_CZ")));
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(found.begin(), found.end(),
                     [&](const Found& a, const Found& b) { return collator.compare(a.name, b.name) < 0; });
    Grid1->BeginUpdate();
    // One header row plus one row per person found.
    Grid1->SetRowCount(1 + static_cast<int>(found.size()));
    for (size_t i = 0; i < found.size(); ++i) {
        const int row = static_cast<int>(i) + 1;
        Grid1->SetCell(kName, row, found[i].name);
        Grid1->SetCell(kAge, row, QString::number(found[i].age));
        Grid1->SetCell(kMail, row, found[i].mail);
        Grid1->SetCell(kId, row, QString::number(found[i].id));
    }
    Grid1->EndUpdate();
    SizeColumns();

    if (!found.empty()) {
        Grid1View->setFocus();
        // The first person becomes current so the buttons have a row to act on.
        Grid1View->selectionModel()->setCurrentIndex(Grid1->index(1, kName),
                                                     QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        Button2->setEnabled(true);
        // Called directly so the mail button matches the first row right away.
        Grid1SelectCell();
    } else {
        ShowNotice(GetPhrase(1492));  // "Nobody has a birthday on that day."
        Button3->setEnabled(false);
        Button2->setEnabled(false);
        DateEdit1->setFocus();
    }
}

void TFrmNarozky::Grid1SelectCell() {
    const int row = SelectedRow();
    // Mail is offered only for a person row with a non-empty address.
    Button3->setEnabled(row > 0 && !Grid1->Cell(kMail, row).isEmpty());
}

void TFrmNarozky::Button2Click() {
    const int row = SelectedRow();
    // Ignored while a search is running, because its rows are about to be replaced.
    if (row <= 0 || searching_) return;
    const long long id = Grid1->Cell(kId, row).toLongLong();
    // A person deleted since the search is not shown: the list is made anew.
    bool exists = false;
    // Scans every record of the open persons table; if the table is not open, the person counts as
    // missing.
    if (db::Dataset* t = IfOpen(DB.TableOsoby))
        for (int i = 0; i < t->totalCount() && !exists; ++i) exists = t->anyRecordAt(i).asInt("ID") == id;
    if (exists) {
        PersonWindowState.PersonId = static_cast<int>(id);
        PersonWindowState.NewPerson = false;
        // The persons window opens on this person for editing and closes after saving.
        PersonWindowState.CloseAfterSave = true;
        if (!FrmOsoby) CreatePersonsWindow(Form1);
        // The persons window stays in front of this window while it is open.
        QWindow* own = windowHandle();
        // Creates the native window, so windowHandle below is not null.
        FrmOsoby->winId();
        QWindow* persons = FrmOsoby->windowHandle();
        QWindow* former = persons ? persons->transientParent() : nullptr;
        // The persons window is made transient for this stay-on-top window so it is not hidden
        // behind it; its former parent is restored afterwards.
        if (persons && own) persons->setTransientParent(own);
        FrmOsoby->ShowModal();
        if (persons) persons->setTransientParent(former);
    }
    // The search runs again in every case, so edits and deletions show in the list.
    Button1Click();
}

void TFrmNarozky::Button3Click() {
    const int row = SelectedRow();
    // Only a person row is mailed; the header row gives 0 and does nothing.
    if (row > 0) OpenExternalUrl(MailUrl(Grid1->Cell(kMail, row)));
}

void TFrmNarozky::Button4Click() { close(); }

void CreateBirthdaysWindow(QWidget* parent) {
    // At most one window: a second call keeps the existing one.
    if (!FrmNarozky) FrmNarozky = new TFrmNarozky(parent);
}

