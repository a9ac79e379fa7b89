// The date and time calculator: its controls, layout and captions.
#include <QButtonGroup>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "analyses/Common.h"
#include "analyses/Kalkulacka.h"
#include "core/Phrases.h"
#include "ui/Controls.h"
#include "ui/DateTimeEdit.h"
#include "ui/Handler.h"
#include "ui/NumberEdit.h"
#include "ui/grid/StringGrid.h"

// The calculator window itself, or null while none exists; the Window base is handed this pointer.
TFrmKalkulacka* FrmKalkulacka = nullptr;

using namespace kalkulacka;

namespace {

// Point size of every grid cell; SizeGrid measures at this same size, so the two must stay equal.
constexpr int kGridFontSize = 16;
constexpr int kResultFontSize = 22;

// The kinds of the small buttons beside the moments.
enum class Speed { Now, Chart, Midnight, TakeResult };

// A small clock face: the button that sets the present moment. Drawn once
// for each ink; the window's three such buttons share it.
QIcon ClockIcon(const QColor& ink) {
    // The key holds the ink's RGBA as eight hex digits, so each distinct button-text colour gets
    // its own cached pixmap.
    const QString key = QStringLiteral("orbelun-calculator-clock-%1").arg(ink.rgba(), 8, 16, QLatin1Char('0'));
    QPixmap p;
    if (QPixmapCache::find(key, &p)) return QIcon(p);
    const int s = 64;
    p = QPixmap(s, s);
    p.fill(Qt::transparent);
    {
        QPainter g(&p);
        g.setRenderHint(QPainter::Antialiasing);
        QPen pen(ink, 5);
        pen.setCapStyle(Qt::RoundCap);
        g.setPen(pen);
        g.drawEllipse(QRectF(6, 6, s - 12, s - 12));
        // One hand points straight up and the other points right from the centre, like a clock at
        // three.
        g.drawLine(QPointF(s / 2.0, s / 2.0), QPointF(s / 2.0, 16));
        g.drawLine(QPointF(s / 2.0, s / 2.0), QPointF(s - 20, s / 2.0));
    }
    QPixmapCache::insert(key, p);
    return QIcon(p);
}

// Builds one of the small buttons by its kind: a clock icon, a glyph, or the text 00:00. Every
// kind gets the same minimum size.
QToolButton* SpeedButton(QWidget* parent, const char* name, Speed kind) {
    auto* b = Named<QToolButton>(parent, name);
    b->setAutoRaise(false);
    // Tab focus only, so clicking a button leaves keyboard focus in the edit the user was typing
    // in.
    b->setFocusPolicy(Qt::TabFocus);
    switch (kind) {
    case Speed::Now:
        b->setIcon(ClockIcon(parent->palette().color(QPalette::ButtonText)));
        b->setIconSize(QSize(18, 18));
        break;
    case Speed::Chart: {
        // The Sun's glyph: the moment of the chart on the wheel.
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setPointSize(13);
        b->setFont(f);
        b->setText(QString(QChar(0x2609)));
        break;
    }
    case Speed::Midnight: b->setText(QStringLiteral("00:00")); break;
    case Speed::TakeResult: {
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setPointSize(13);
        b->setFont(f);
        // An upward arrow: the result button hands the sum's result back up to the page's moment.
        b->setText(QString(QChar(0x2191)));
        break;
    }
    }
    b->setMinimumSize(30, 28);
    return b;
}

// Only years from MinYear to MaxYear can be entered in a date box.
DateTimeEdit* DateBox(QWidget* parent, const char* name) {
    auto* e = new DateTimeEdit(DateTimeEdit::Mode::Date, parent);
    e->setObjectName(name);
    e->setYearRange(MinYear, MaxYear);
    return e;
}

DateTimeEdit* TimeBox(QWidget* parent, const char* name) {
    auto* e = new DateTimeEdit(DateTimeEdit::Mode::Time, parent);
    e->setObjectName(name);
    // Times are entered to the second, as the difference and sum work in whole seconds.
    e->setShowSeconds(true);
    return e;
}

// A moment's date and time edits over its three buttons.
QWidget* MomentBlock(QWidget* parent, DateTimeEdit* date, DateTimeEdit* time, QToolButton* now, QToolButton* chart,
                     QToolButton* midnight) {
    auto* w = new QWidget(parent);
    auto* g = new QGridLayout(w);
    g->setContentsMargins(0, 0, 0, 0);
    g->setHorizontalSpacing(6);
    g->setVerticalSpacing(6);
    g->addWidget(date, 0, 0);
    g->addWidget(time, 0, 1);
    auto* buttons = new QHBoxLayout();
    buttons->setSpacing(4);
    buttons->addWidget(now);
    buttons->addWidget(chart);
    buttons->addWidget(midnight);
    buttons->addStretch(1);
    // The button row sits under both edits, spanning the date and time columns.
    g->addLayout(buttons, 1, 0, 1, 2);
    return w;
}

// A large bold centred sign (-, =) at 1.6 times the label's own font size.
QLabel* Sign(QWidget* parent, const char* name, const QString& text) {
    auto* l = Named<QLabel>(parent, name);
    QFont f = l->font();
    f.setPointSizeF(f.pointSizeF() * 1.6);
    f.setBold(true);
    l->setFont(f);
    l->setText(text);
    l->setAlignment(Qt::AlignCenter);
    return l;
}

}  // namespace

// A tool window that stays on top of the main window and, on Windows, cannot be resized.
TFrmKalkulacka::TFrmKalkulacka(QWidget* parent)
    : Window(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint, "FrmKalkulacka",
             FrmKalkulacka) {
    // The controls must exist before ConnectHandlers wires them and before the captions are set.
    BuildControls();
    ConnectHandlers();
    // The first page shows first; the amounts are added.
    TabControl1->setCurrentWidget(TabItem1);
    // Item 0 is the adding choice; only a checked item triggers Radio1RadioButtonChange.
    RadioItems[0]->setChecked(true);
    // The captions from the start. Their measures wait for the show: its
    // translate hook takes them in any case, and the window is fitted to them
    // before it stands on the screen.
    CaptionCalculatorForm();
}

TFrmKalkulacka::~TFrmKalkulacka() = default;

void TFrmKalkulacka::BuildControls() {
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(10, 10, 10, 10);
    v->setSpacing(8);
    // A fixed size that its texts fit in each language.
    v->setSizeConstraint(QLayout::SetFixedSize);
    // The two pages are the difference page (TabItem1) and the sum page (TabItem2), built by their
    // own methods.
    TabControl1 = Named<QTabWidget>(this, "TabControl1");
    // The pages go into their tabs while still empty: the first tab shows its
    // page at once, and laying out a filled page there is work the window's
    // show does again anyway.
    TabItem1 = Named<QWidget>(this, "TabItem1");
    TabItem2 = Named<QWidget>(this, "TabItem2");
    TabControl1->addTab(TabItem1, QString());
    TabControl1->addTab(TabItem2, QString());
    BuildDifferencePage(TabItem1);
    BuildSumPage(TabItem2);
    v->addWidget(TabControl1);
    Panel1 = Named<QWidget>(this, "Panel1");
    auto* bottom = new QHBoxLayout(Panel1);
    bottom->setContentsMargins(0, 0, 0, 0);
    bottom->addStretch(1);
    // Button1 is the button that Escape also triggers through keyPressEvent.
    Button1 = NamedButton(Panel1, "Button1");
    bottom->addWidget(Button1);
    v->addWidget(Panel1);
}

void TFrmKalkulacka::BuildDifferencePage(QWidget* page) {
    auto* v = new QVBoxLayout(page);
    v->setContentsMargins(12, 12, 12, 12);
    v->setSpacing(10);
    DateEdit1 = DateBox(page, "DateEdit1");
    TimeEdit1 = TimeBox(page, "TimeEdit1");
    DateEdit2 = DateBox(page, "DateEdit2");
    TimeEdit2 = TimeBox(page, "TimeEdit2");
    SpeedButton1 = SpeedButton(page, "SpeedButton1", Speed::Now);
    SpeedButton3 = SpeedButton(page, "SpeedButton3", Speed::Chart);
    SpeedButton5 = SpeedButton(page, "SpeedButton5", Speed::Midnight);
    SpeedButton2 = SpeedButton(page, "SpeedButton2", Speed::Now);
    SpeedButton4 = SpeedButton(page, "SpeedButton4", Speed::Chart);
    SpeedButton6 = SpeedButton(page, "SpeedButton6", Speed::Midnight);
    // The minus sign stands between the two moments, and the equals sign stands below them, above
    // the result grid.
    Label1 = Sign(page, "Label1", QStringLiteral("-"));
    Label2 = Sign(page, "Label2", QStringLiteral("="));
    auto* moments = new QHBoxLayout();
    moments->setSpacing(12);
    moments->addWidget(MomentBlock(page, DateEdit1, TimeEdit1, SpeedButton1, SpeedButton3, SpeedButton5));
    // Top alignment keeps the minus level with the edit row rather than centred on edits plus
    // buttons.
    moments->addWidget(Label1, 0, Qt::AlignTop);
    moments->addWidget(MomentBlock(page, DateEdit2, TimeEdit2, SpeedButton2, SpeedButton4, SpeedButton6));
    v->addLayout(moments);
    v->addWidget(Label2);

    // Column 0 holds the unit captions and column 1 the figures, one row per unit from years to
    // seconds.
    Grid1 = new ui::StringGrid(page);
    Grid1->setObjectName(QStringLiteral("Grid1"));
    Grid1->SetColCount(2);
    Grid1->SetRowCount(5);
    // Every cell, caption or value, is centred at the grid font size.
    Grid1->SetLayoutCallback([](int, int, ui::CellLayout& l) {
        l.alignment = Qt::AlignCenter;
        l.fontSize = kGridFontSize;
    });
    // The view only displays: no editing, selection, focus or scroll bars. SizeGrid gives it a
    // fixed size that fits all cells.
    Grid1View = Named<QTableView>(page, "Grid1View");
    Grid1View->setModel(Grid1);
    Grid1View->horizontalHeader()->hide();
    Grid1View->verticalHeader()->hide();
    Grid1View->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid1View->setSelectionMode(QAbstractItemView::NoSelection);
    Grid1View->setFocusPolicy(Qt::NoFocus);
    Grid1View->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Grid1View->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    v->addWidget(Grid1View, 0, Qt::AlignHCenter);

    Label3 = Named<QLabel>(page, "Label3");
    Label3->setAlignment(Qt::AlignCenter);
    Label3->setWordWrap(true);
    v->addWidget(Label3);
}

void TFrmKalkulacka::BuildSumPage(QWidget* page) {
    auto* v = new QVBoxLayout(page);
    v->setContentsMargins(12, 12, 12, 12);
    v->setSpacing(10);
    DateEdit3 = DateBox(page, "DateEdit3");
    TimeEdit3 = TimeBox(page, "TimeEdit3");
    SpeedButton8 = SpeedButton(page, "SpeedButton8", Speed::Now);
    SpeedButton7 = SpeedButton(page, "SpeedButton7", Speed::Chart);
    SpeedButton9 = SpeedButton(page, "SpeedButton9", Speed::Midnight);
    auto* top = new QHBoxLayout();
    top->setSpacing(16);
    top->addWidget(MomentBlock(page, DateEdit3, TimeEdit3, SpeedButton8, SpeedButton7, SpeedButton9), 0, Qt::AlignTop);
    // Two exclusive radio buttons with ids 0 and 1 choose between adding and subtracting the
    // amounts.
    Radio1 = Named<QGroupBox>(page, "Radio1");
    Radio1Items = new QButtonGroup(Radio1);
    auto* items = new QHBoxLayout(Radio1);
    items->setContentsMargins(10, 4, 10, 4);
    for (int i = 0; i < 2; ++i) {
        RadioItems[i] = new QRadioButton(Radio1);
        RadioItems[i]->setObjectName(QStringLiteral("Radio1Item%1").arg(i));
        Radio1Items->addButton(RadioItems[i], i);
        items->addWidget(RadioItems[i]);
    }
    top->addWidget(Radio1, 0, Qt::AlignTop);
    top->addStretch(1);
    v->addLayout(top);

    auto* amounts = new QGridLayout();
    amounts->setHorizontalSpacing(10);
    amounts->setVerticalSpacing(4);
    static const char* const kBoxes[kAmountUnits] = {"NumberBox1", "NumberBox2", "NumberBox3", "NumberBox4",
                                                     "NumberBox5"};
    static const char* const kLabels[kAmountUnits] = {"Label4", "Label5", "Label6", "Label7", "Label8"};
    // Box u and label u follow the AmountUnit order, so kAmountMax[u] and the caption P(1475 + u)
    // match the box.
    for (int u = 0; u < kAmountUnits; ++u) {
        AmountLabel[u] = Named<QLabel>(page, kLabels[u]);
        AmountLabel[u]->setAlignment(Qt::AlignCenter);
        NumberBox[u] = new NumberEdit(page);
        NumberBox[u]->setObjectName(kBoxes[u]);
        // Only digits can be typed, at most as many as the box's maximum has. For example,
        // 252'200'000'000 has 12 digits, so the seconds box takes 12.
        NumberBox[u]->setAllowNegative(false);
        NumberBox[u]->setMaxDecimals(0);
        NumberBox[u]->setMaxLength(static_cast<int>(QString::number(kAmountMax[u]).size()));
        NumberBox[u]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        NumberBox[u]->setText(QStringLiteral("0"));
        // Room for the largest amount of the box.
        const int digits = static_cast<int>(QString::number(kAmountMax[u]).size());
        // Two extra zeros' width beyond the maximum's digits leaves room for the frame and
        // margins.
        NumberBox[u]->setMinimumWidth(NumberBox[u]->fontMetrics().horizontalAdvance(QString(digits + 2, QLatin1Char('0'))));
        amounts->addWidget(AmountLabel[u], 0, u);
        amounts->addWidget(NumberBox[u], 1, u);
    }
    v->addLayout(amounts);

    Label9 = Sign(page, "Label9", QStringLiteral("="));
    v->addWidget(Label9);
    Panel2 = Named<QFrame>(page, "Panel2");
    Panel2->setFrameShape(QFrame::StyledPanel);
    Panel2->setFrameShadow(QFrame::Sunken);
    auto* result = new QHBoxLayout(Panel2);
    result->setContentsMargins(10, 8, 10, 8);
    // The page's "=" stands above the panel; the panel's own one stays hidden
    // so the result line does not repeat it.
    Label11 = Named<QLabel>(Panel2, "Label11");
    Label11->setText(QStringLiteral("="));
    Label11->hide();
    Label10 = Named<QLabel>(Panel2, "Label10");
    QFont big = Label10->font();
    big.setPointSize(kResultFontSize);
    Label10->setFont(big);
    Label10->setAlignment(Qt::AlignCenter);
    result->addWidget(Label11);
    result->addWidget(Label10, 1);
    // The result button sits at the right of the result line.
    SpeedButton10 = SpeedButton(Panel2, "SpeedButton10", Speed::TakeResult);
    result->addWidget(SpeedButton10);
    v->addWidget(Panel2);

    auto* send = new QHBoxLayout();
    send->addStretch(1);
    Button2 = NamedButton(page, "Button2");
    Button3 = NamedButton(page, "Button3");
    send->addWidget(Button2);
    send->addWidget(Button3);
    v->addLayout(send);
}

void TFrmKalkulacka::ConnectHandlers() {
    // The three date edits share DateEdit1Change, which is told which edit changed. The time edits
    // of the difference page share TimeEdit1Change.
    for (DateTimeEdit* e : {DateEdit1, DateEdit2, DateEdit3})
        On(e, &DateTimeEdit::changed, [this, e] { DateEdit1Change(e); });
    On(TimeEdit1, &DateTimeEdit::changed, &TFrmKalkulacka::TimeEdit1Change);
    On(TimeEdit2, &DateTimeEdit::changed, &TFrmKalkulacka::TimeEdit1Change);
    On(TimeEdit3, &DateTimeEdit::changed, &TFrmKalkulacka::TimeEdit3Change);
    // idToggled fires for the button being unchecked and for the one being checked; acting only on
    // checked runs the handler once per switch.
    On(Radio1Items, &QButtonGroup::idToggled, [this](int, bool checked) {
        if (checked) Radio1RadioButtonChange();
    });
    // textEdited fires on typing only, not on setText, so the initial 0 written at build time
    // triggers no handler.
    for (int u = 0; u < kAmountUnits; ++u) On(NumberBox[u], &QLineEdit::textEdited, [this, u] { NumberBox1Change(u); });
    On(SpeedButton1, &QToolButton::clicked, &TFrmKalkulacka::SpeedButton1Click);
    On(SpeedButton2, &QToolButton::clicked, &TFrmKalkulacka::SpeedButton2Click);
    On(SpeedButton3, &QToolButton::clicked, &TFrmKalkulacka::SpeedButton3Click);
    On(SpeedButton4, &QToolButton::clicked, &TFrmKalkulacka::SpeedButton4Click);
    On(SpeedButton5, &QToolButton::clicked, &TFrmKalkulacka::SpeedButton5Click);
    On(SpeedButton6, &QToolButton::clicked, &TFrmKalkulacka::SpeedButton6Click);
    On(SpeedButton7, &QToolButton::clicked, &TFrmKalkulacka::SpeedButton7Click);
    On(SpeedButton8, &QToolButton::clicked, &TFrmKalkulacka::SpeedButton8Click);
    On(SpeedButton9, &QToolButton::clicked, &TFrmKalkulacka::SpeedButton9Click);
    On(SpeedButton10, &QToolButton::clicked, &TFrmKalkulacka::SpeedButton10Click);
    On(Button1, &QPushButton::clicked, &TFrmKalkulacka::Button1Click);
    On(Button2, &QPushButton::clicked, &TFrmKalkulacka::Button2Click);
    On(Button3, &QPushButton::clicked, &TFrmKalkulacka::Button3Click);
}

// Captions first, then measures, since SizeToCaptions measures the texts just set.
void TFrmKalkulacka::TranslateCalculatorForm() {
    CaptionCalculatorForm();
    SizeToCaptions();
}

void TFrmKalkulacka::CaptionCalculatorForm() {
    setWindowTitle(P(1471));
    Button1->setText(P(1029));
    TabControl1->setTabText(0, P(1473));
    TabControl1->setTabText(1, P(1474));
    // The grid's row captions and the amount labels use the same phrases 1475 to 1479, in unit
    // order. The spaces keep a gap before the value column.
    for (int r = 0; r < 5; ++r) Grid1->SetCell(0, r, P(1475 + r) + QStringLiteral(":   "));
    Label3->setText(P(1480));
    NumberBox[kYears]->setToolTip(P(1480));
    for (QToolButton* b : {SpeedButton1, SpeedButton2, SpeedButton8}) b->setToolTip(P(1462));
    for (QToolButton* b : {SpeedButton3, SpeedButton4, SpeedButton7}) b->setToolTip(P(1481));
    for (QToolButton* b : {SpeedButton5, SpeedButton6, SpeedButton9}) b->setToolTip(P(1482));
    SpeedButton10->setToolTip(P(1486));
    Radio1->setTitle(QStringLiteral("+ / -"));
    RadioItems[0]->setText(P(1483));
    RadioItems[1]->setText(P(1484));
    for (int u = 0; u < kAmountUnits; ++u) AmountLabel[u]->setText(P(1475 + u));
    Button2->setText(P(1487));
    Button3->setText(P(1488));
    // The date and time edits are told to retranslate their own texts.
    for (DateTimeEdit* e : {DateEdit1, DateEdit2, DateEdit3, TimeEdit1, TimeEdit2, TimeEdit3}) e->retranslate();
}

void TFrmKalkulacka::SizeToCaptions() {
    SizeGrid();
    // Room for the longest result line of the language: its longest weekday,
    // a date and a time, or the notice of a result outside the calendar.
    const QFontMetrics m(Label10->font());
    // The width starts at the out-of-calendar notice, so the label fits that notice even if it
    // beats every date line.
    int widest = m.horizontalAdvance(P(1485));
    // A sample moment whose date and time have two-digit fields throughout. Only the weekday part
    // varies in width between result lines.
    const QString line = ResultText(kalkulacka::MomentOf({2024, 12, 31}, {23, 59, 59, 0}));
    const QString afterWeekday = line.mid(line.indexOf(QLatin1Char(',')));  // ", 31.12.2024 23:59:59"
    // Each of the seven weekday phrases is paired with the sample's tail, and the widest pair
    // wins.
    for (int w = 1; w <= 7; ++w) widest = std::max(widest, m.horizontalAdvance(P(1106 + w) + afterWeekday));
    Label10->setMinimumWidth(widest + 12);
}

void TFrmKalkulacka::SizeGrid() {
    // The captions as they are, the values as wide as the longest a difference
    // of years 1 to 9999 can give, all at the grid's font size.
    QFont f = Grid1View->font();
    f.setPointSize(kGridFontSize);
    const QFontMetrics m(f);
    int captions = 0;
    for (int r = 0; r < 5; ++r) captions = std::max(captions, m.horizontalAdvance(Grid1->Cell(0, r)));
    // The widest figure is the minutes of the full range: 10,000 years × 525,948.75 minutes per
    // year = 5,259,487,500, formatted with the current separators and decimals.
    const int values = m.horizontalAdvance(Q(FormatFigure(5'259'487'500.0L, LocaleSeparators())));
    // The same padding goes on each column, on top of its widest text.
    const int pad = 2 * m.averageCharWidth() + 8;
    Grid1View->setColumnWidth(0, captions + pad);
    Grid1View->setColumnWidth(1, values + pad);
    const int rowHeight = m.height() + 10;
    for (int r = 0; r < 5; ++r) Grid1View->setRowHeight(r, rowHeight);
    // The frame is counted on both sides, so the fixed size holds every column and row without
    // scroll bars.
    const int frame = 2 * Grid1View->frameWidth();
    Grid1View->setFixedSize(captions + values + 2 * pad + frame, 5 * rowHeight + frame);
}

// Escape acts like clicking Button1, through the same RunHandler path; every other key goes to the
// base class.
void TFrmKalkulacka::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        RunHandler([this] { Button1Click(); }, this);
        return;
    }
    FormWidget::keyPressEvent(e);
}
