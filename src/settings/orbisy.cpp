// The orb window.
#include "settings/Orbisy.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "core/FileFailure.h"
#include "core/Konstanty.h"
#include "core/Phrases.h"
#include "core/Settings.h"
#include "core/WholeNumber.h"
#include "core/astrocalcul/aspect_kinds.h"
#include "core/astrocalcul/aspects.h"
#include "shell/Databases.h"
#include "shell/Dotaz.h"
#include "shell/Openers.h"
#include "ui/Controls.h"
#include "ui/Handler.h"
#include "ui/Phrases.h"
#include "wheel/Kresli.h"
#include "ui/Keyboard.h"

// Made once by CreateOrbWindow and reused by every later OpenOrbWindow.
TFrmOrbisy* FrmOrbisy = nullptr;

namespace {

// Orb classes: the rows and columns of the matrix, numbered 1..18 in OrbTable and 0..17 in the
// grid.
constexpr int kClasses = 18;
constexpr int kMaxOrb = 12;

// Cells are edited as signed whole numbers.
class SignedNumberDelegate : public FocusPassingDelegate {
public:
    using FocusPassingDelegate::FocusPassingDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        // The editor comes from QStyledItemDelegate. A line edit gets an optional minus and at
        // most four digits; ClampedOrb then brings the number into 0..12.
        QWidget* w = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto* edit = qobject_cast<QLineEdit*>(w)) {
            edit->setValidator(new QRegularExpressionValidator(QRegularExpression("-?[0-9]{0,4}"), edit));
            edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        }
        return w;
    }
};

// A whole number between 0 and 12 from an edited text; a text that is no whole
// number (empty, a lone sign) reads as 0.
int ClampedOrb(const QString& text) {
    bool ok = false;
    // For example, "7" gives 7, "15" gives 12 and "-3" gives 0.
    const long long v = text.trimmed().toLongLong(&ok);
    if (!ok) {
        // Longer runs of digits than a long long holds still mean "above 12".
        const QString t = text.trimmed();
        static const QRegularExpression digits("^-?[0-9]+$");
        if (!digits.match(t).hasMatch()) return 0;
        // A long negative run clamps to 0, a long positive one to 12.
        return t.startsWith('-') ? 0 : kMaxOrb;
    }
    return int(std::clamp<long long>(v, 0, kMaxOrb));
}

std::string JoinNames(std::initializer_list<int> codes) {
    std::string out;
    for (int c : codes) {
        // Joined with ", ", which FormShow turns into line breaks for the column headers.
        if (!out.empty()) out += ", ";
        out += GetObjectName(c);
    }
    return out;
}

}  // namespace

std::string OrbClassCaption(int orbClass) {
    // A class that is a body shows its own name. Other classes show a list of objects (class 12
    // lists objects 13, 14, 15 and 16) or a phrase, and any class not listed shows empty text.
    if (ObjectKindOf(orbClass) == ObjectKind::Body) return GetObjectName(orbClass);
    switch (orbClass) {
        case 11: return JoinNames({11, 12});
        case 12: return JoinNames({13, 14, 15, 16});
        case 13: return JoinNames({17, 18});
        case 14: return JoinNames({19, 20});
        case 15: return GetObjectName(21);
        case 16: return GetPhrase(409);
        case 17: return GetPhrase(415);
        case 18: return GetPhrase(416);
        default: return {};
    }
}

TFrmOrbisy::TFrmOrbisy(QWidget* parent) : Window(parent, "FrmOrbisy", FrmOrbisy) {
    setModal(true);

    auto make = [this](QLabel*& l, const char* name) {
        l = new QLabel(this);
        l->setObjectName(name);
    };
    make(Label1, "Label1");
    make(Label2, "Label2");
    make(Label3, "Label3");
    make(Label4, "Label4");
    make(Label5, "Label5");
    make(Label6, "Label6");
    make(Label7, "Label7");
    make(Label8, "Label8");
    Label8->setWordWrap(true);

    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName("ComboBox1");
    ComboBox1->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // Six entries that TranslateOrbForm names. The index is the orb group 0..5 passed to
    // ShowOrbGroup.
    for (int i = 0; i < 6; ++i) ComboBox1->addItem(QString());

    auto bar = [this](QSlider*& s, const char* name) {
        s = new QSlider(Qt::Horizontal, this);
        s->setObjectName(name);
        // Percent from 0 to 100, shown in Label4 and Label6.
        s->setRange(0, 100);
        s->setTickPosition(QSlider::TicksBelow);
        s->setTickInterval(10);
        s->setPageStep(10);
        s->setMinimumWidth(200);
    };
    bar(TrackBar1, "TrackBar1");
    bar(TrackBar2, "TrackBar2");

    SpinBox1 = new QSpinBox(this);
    SpinBox1->setObjectName("SpinBox1");
    SpinBox1->setRange(0, 5);

    GridOrbis = new QTableWidget(kClasses, kClasses, this);
    GridOrbis->setObjectName("GridOrbis");
    GridOrbis->setItemDelegate(new SignedNumberDelegate(GridOrbis));
    GridOrbis->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    GridOrbis->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    GridOrbis->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    GridOrbis->setEditTriggers(QAbstractItemView::AllEditTriggers);
    // Every cell gets an item up front, so item(r, c) is never null in ShowOrbGroup, setCell or
    // FormShow.
    for (int r = 0; r < kClasses; ++r)
        for (int c = 0; c < kClasses; ++c) {
            auto* item = new QTableWidgetItem();
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            GridOrbis->setItem(r, c, item);
        }

    Button1 = new QPushButton(this);
    Button1->setObjectName("Button1");
    Button1->setAutoDefault(false);
    Button3 = new QPushButton(this);
    Button3->setObjectName("Button3");
    Button3->setAutoDefault(false);
    Button2 = new QPushButton(this);
    Button2->setObjectName("Button2");
    Button2->setAutoDefault(false);

    auto* top = new QHBoxLayout();
    top->addWidget(Label1);
    top->addWidget(ComboBox1);
    top->addStretch(1);

    auto* bars = new QGridLayout();
    bars->setHorizontalSpacing(8);
    bars->addWidget(Label3, 0, 0);
    bars->addWidget(TrackBar1, 0, 1);
    bars->addWidget(Label4, 0, 2);
    bars->addWidget(Label5, 1, 0);
    bars->addWidget(TrackBar2, 1, 1);
    bars->addWidget(Label6, 1, 2);
    bars->addWidget(Label7, 2, 0);
    bars->addWidget(SpinBox1, 2, 1, Qt::AlignLeft);
    bars->addWidget(Label8, 3, 0, 1, 3);
    bars->setColumnStretch(3, 1);

    auto* buttons = new QHBoxLayout();
    buttons->addStretch(1);
    buttons->addWidget(Button1);
    buttons->addWidget(Button3);
    buttons->addWidget(Button2);

    auto* v = new QVBoxLayout(this);
    v->addLayout(top);
    v->addWidget(Label2);
    v->addWidget(GridOrbis, 1);
    v->addLayout(bars);
    v->addLayout(buttons);
    SetTabOrder({ComboBox1, GridOrbis, TrackBar1});

    On(ComboBox1, &QComboBox::currentIndexChanged, &TFrmOrbisy::ComboBox1Change);
    On(TrackBar1, &QSlider::valueChanged, &TFrmOrbisy::TrackBar1Change);
    On(TrackBar2, &QSlider::valueChanged, &TFrmOrbisy::TrackBar2Change);
    // itemChanged also fires when code sets a text, which is why ShowOrbGroup and setCell block
    // the grid's signals.
    On(GridOrbis, &QTableWidget::itemChanged, &TFrmOrbisy::cellChanged);
    On(Button1, &QPushButton::clicked, &TFrmOrbisy::Button1Click);
    On(Button2, &QPushButton::clicked, &TFrmOrbisy::Button2Click);
    On(Button3, &QPushButton::clicked, &TFrmOrbisy::Button3Click);
}

void TFrmOrbisy::TranslateOrbForm() {
    setWindowTitle(Q(GetPhrase(1130)));
    Label1->setText(Colon(1365));
    {
        QSignalBlocker block(ComboBox1);
        // Entries 0..4 take the names of AspectList entries 1..5.
        for (int i = 0; i < 5; ++i) ComboBox1->setItemText(i, Q(AspectList[i + 1].Nazev));
        ComboBox1->setItemText(5, Q(GetPhrase(1366)));
    }
    Label2->setText(Colon(1367));
    Label3->setText(Colon(422));
    Label5->setText(Colon(1102));
    Label7->setText(Colon(1368));
    Label8->setText(Q(GetPhrase(1369)));  // a note under the parallels' orb, not a field's label
    Button2->setText(Q(GetPhrase(1029)));
    Button3->setText(Q(GetPhrase(1233)));
    Button1->setText(Q(GetPhrase(299)));
}

void TFrmOrbisy::FormShow() {
    // Both flags start clear on each showing, and FormClose reads them.
    OrbsSaved = false;
    editedSinceSave_ = false;
    {
        // Blocked so that loading the values fires nothing; the two labels are then refreshed by
        // direct calls.
        QSignalBlocker b1(ComboBox1), b2(TrackBar1), b3(TrackBar2), b4(SpinBox1);
        ComboBox1->setCurrentIndex(0);
        // Rounded half to even, with 0 as the fallback, so a stored 62.5 shows as 62.
        TrackBar1->setValue(RoundHalfEvenOr<int>(ReadNumberSetting(keys::orbis_partner), 0));
        TrackBar2->setValue(RoundHalfEvenOr<int>(ReadNumberSetting(keys::orbis_tranzit), 0));
        SpinBox1->setValue(ReadIntSetting(keys::DeklOrbis));
    }
    TrackBar1Change();
    TrackBar2Change();
    QStringList headers, columnHeaders;
    for (int k = 1; k <= kClasses; ++k) {
        headers << Q(OrbClassCaption(k));
        // The joined names stand one below the other above their column.
        columnHeaders << QString(headers.back()).replace(", ", ",\n");
    }
    GridOrbis->setHorizontalHeaderLabels(columnHeaders);
    GridOrbis->setVerticalHeaderLabels(headers);
    ShowOrbGroup(0);
    FitGridToContents();
    // The last diagonal cell (class 18 with itself) is read-only; cellChanged restores its value
    // should it change anyway.
    QTableWidgetItem* stars = GridOrbis->item(kClasses - 1, kClasses - 1);
    stars->setFlags(stars->flags() & ~Qt::ItemIsEditable);
}

// The whole matrix in view when the screen allows it; the rest of the window
// (labels, bars, buttons, the window's frame) keeps its room beside it.
void TFrmOrbisy::FitGridToContents() {
    GridOrbis->resizeColumnsToContents();
    GridOrbis->resizeRowsToContents();
    // Twice the frame width plus two pixels of slack around the headers and cells.
    const int frame = 2 * GridOrbis->frameWidth() + 2;
    int w = GridOrbis->verticalHeader()->sizeHint().width() + GridOrbis->horizontalHeader()->length() + frame;
    int h = GridOrbis->horizontalHeader()->sizeHint().height() + GridOrbis->verticalHeader()->length() + frame;
    if (const QScreen* sc = screen()) {
        // Reset first, so the layout's minimum below measures the grid by its own minimum size
        // hint and not by an earlier fit.
        GridOrbis->setMinimumSize(0, 0);
        const QMargins m = layout()->contentsMargins();
        // The height the rest of the window needs beside the grid.
        const int restH = layout()->minimumSize().height() - GridOrbis->minimumSizeHint().height();
        // Room for a title bar and the frame of the system's windows.
        constexpr int kFrameW = 16, kFrameH = 40;
        // Capped by the screen's free width less margins and frame, but never under 120. For
        // example, 1500 wanted on a 1280 screen with 9-pixel margins gives min(1500, 1280 - 18 -
        // 16) = 1246.
        w = std::max(120, std::min(w, sc->availableGeometry().width() - m.left() - m.right() - kFrameW));
        h = std::max(120, std::min(h, sc->availableGeometry().height() - restH - kFrameH));
    }
    GridOrbis->setMinimumSize(w, h);
    adjustSize();
}

void TFrmOrbisy::ShowOrbGroup(int group) {
    // A group outside 0..5 shows group 0.
    if (group < 0 || group > 5) group = 0;
    QSignalBlocker block(GridOrbis);
    for (int r = 1; r <= kClasses; ++r)
        for (int c = 1; c <= kClasses; ++c)
            GridOrbis->item(r - 1, c - 1)->setText(QString::number(OrbTable[kClasses * group + r][c]));
}

void TFrmOrbisy::ComboBox1Change() { ShowOrbGroup(ComboBox1->currentIndex()); }

void TFrmOrbisy::TrackBar1Change() { Label4->setText("(" + QString::number(TrackBar1->value()) + " %)"); }
void TFrmOrbisy::TrackBar2Change() { Label6->setText("(" + QString::number(TrackBar2->value()) + " %)"); }

// Column first, then row, both counted from 1; signals are blocked so this does not re-enter
// cellChanged.
void TFrmOrbisy::setCell(int c, int r, const QString& text) {
    QSignalBlocker block(GridOrbis);
    GridOrbis->item(r - 1, c - 1)->setText(text);
}

void TFrmOrbisy::GridOrbisCellEditValidateData(int c, int r, QString& text) {
    if (c < 1 || c > kClasses || r < 1 || r > kClasses) return;
    if (c == kClasses && r == kClasses) return;  // fixed star with fixed star is not edited
    // The current group, kept within 0..5 like ShowOrbGroup.
    const int g = std::clamp(ComboBox1->currentIndex(), 0, 5);
    const int v = ClampedOrb(text);
    // The cell's text becomes the clamped number, so "15" is shown as 12.
    text = QString::number(v);
    OrbTable[kClasses * g + r][c] = Byte(v);
    editedSinceSave_ = true;
    // Keeps the matrix symmetric: row 3, column 5 also sets row 5, column 3, in both the grid and
    // OrbTable.
    if (c != r) {
        setCell(r, c, text);
        OrbTable[kClasses * g + c][r] = Byte(v);
    }
}

void TFrmOrbisy::cellChanged(QTableWidgetItem* item) {
    QString text = item->text();
    // Runs on each user edit. The final setCell replaces the text with signals blocked, so this
    // does not run again for the same change.
    const int c = item->column() + 1, r = item->row() + 1;
    if (c == kClasses && r == kClasses) {
        // Class 18 with itself is put back to its stored value instead of being edited.
        const int g = std::clamp(ComboBox1->currentIndex(), 0, 5);
        setCell(c, r, QString::number(OrbTable[kClasses * g + r][c]));
        return;
    }
    GridOrbisCellEditValidateData(c, r, text);
    setCell(c, r, text);
}

bool TFrmOrbisy::WriteOrbRows() {
    db::Dataset* t = IfOpen(DB.TableOrbis);
    // Refused unless the table is open and both of its counts equal kOrbRows.
    if (!t || t->totalCount() != kOrbRows || t->recordCount() != kOrbRows) {
        ShowNotice(GetPhrase(1961));
        return false;
    }
    // Rows by rowid: row n of the table is row n of the orb table.
    std::vector<std::pair<int64_t, int>> order;
    // Pairs of (rowid, position) sorted by rowid, so order[n - 1].second is the position of the
    // row with the n-th smallest rowid.
    for (int i = 0; i < kOrbRows; ++i) order.emplace_back(t->recordAt(i).rowid(), i);
    std::sort(order.begin(), order.end());
    for (int n = 1; n <= kOrbRows; ++n) {
        if (!t->moveTo(order[n - 1].second)) throw std::runtime_error("orb row " + std::to_string(n));
        t->edit();
        // Columns o1..oN take OrbTable[n][1..N].
        for (int j = 1; j <= kOrbColumns; ++j) t->setValue("o" + std::to_string(j), db::Value(int(OrbTable[n][j])));
        if (!t->post()) throw std::runtime_error("orb row " + std::to_string(n) + " not stored");
    }
    // With nothing pending there is nothing to write, and this counts as success.
    if (!t->UpdatesPending()) return true;
    const db::ApplyResult res = t->ApplyUpdates();
    t->CommitUpdates();
    if (res.ok) return true;
    ShowNotice(GetPhrase(1962) + "\n" + DescribeDbFailure(t->connection().path(), res));
    return false;
}

void TFrmOrbisy::RecomputeAspects(bool parallels) {
    // The here-and-now chart and the shown chart are always held; another slot when it has a chart.
    auto held = [](int s) { return s == kNowSlot || s == CurrentChartSlot || ChartSlots[s].ID != kNoRowId; };
    // Aspects within one chart for these slots, and aspects against another chart for the partner
    // and transit slots.
    for (int s : {kNowSlot, kCompositeSlot, kNatalSlot})
        if (held(s)) CalcChartAspects(s);
    for (int s : {kPartnerSlot, kTransitSlot})
        if (held(s)) CalcCrossAspects(s);
    // Parallels are recomputed only when asked, for every held slot.
    if (parallels)
        for (int s = 0; s < kChartSlots; ++s)
            if (held(s)) {
                CalcDeclinationParallels(s);
                CalcLatitudeParallels(s);
            }
    DrawChartWheel();
}

void TFrmOrbisy::Button1Click() {
    // The old declination orb is read before writing, so parallels are recomputed only when it
    // changed.
    const int oldDecl = ReadIntSetting(keys::DeklOrbis);
    const int decl = SpinBox1->value();
    WriteIntSetting(keys::DeklOrbis, decl);
    WriteNumberSetting(keys::orbis_partner, TrackBar1->value());
    WriteNumberSetting(keys::orbis_tranzit, TrackBar2->value());
    RefreshOrbSettings();
    WriteOrbRows();
    // Marks the edited table as kept, so FormClose does not reload it from the file.
    OrbsSaved = true;
    editedSinceSave_ = false;
    RecomputeAspects(decl != oldDecl);
}

// The dialog is closed as rejected; when nothing was saved, FormClose reloads the table.
void TFrmOrbisy::Button2Click() { done(Rejected); }

void TFrmOrbisy::Button3Click() {
    // Reloads the stored orbs, dropping the edits in memory, and shows the current group again.
    LoadOrbTable(&DB.personal);
    editedSinceSave_ = false;
    ShowOrbGroup(ComboBox1->currentIndex());
}

void TFrmOrbisy::FormClose() {
    // Nothing was saved, so the edited table in memory is replaced by the stored one.
    if (!OrbsSaved) {
        LoadOrbTable(&DB.personal);
        editedSinceSave_ = false;
        return;
    }
    // Edits made after a save stay in use, so they go to the file as well.
    if (!editedSinceSave_) return;
    editedSinceSave_ = false;
    WriteOrbRows();
    RecomputeAspects(false);
}

void CreateOrbWindow(QWidget* parent) {
    // Made once; later calls reuse the existing window, which keeps its widgets between showings.
    if (!FrmOrbisy) FrmOrbisy = new TFrmOrbisy(parent);
}

int OpenOrbWindow() {
    CreateOrbWindow(nullptr);
    // The modal result of the window.
    return FrmOrbisy->ShowModal();
}
