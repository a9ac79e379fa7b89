// The sun window: its controls, layout, captions and place on the screen.
#include <QCheckBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "analyses/Slunce.h"
#include "analyses/slunce/picture.h"
#include "core/Phrases.h"
#include "core/store/keys.h"
#include "db/Connection.h"
#include "db/Dataset.h"
#include "ui/Controls.h"
#include "ui/DatasetModel.h"
#include "ui/DateTimeEdit.h"
#include "ui/Handler.h"
#include "ui/Phrases.h"
#include "ui/grid/StringGrid.h"
#include "ui/Keyboard.h"

// The window's single instance pointer; the constructor passes it to the Window base together with
// the object name "FrmSlunce".
TFrmSlunce* FrmSlunce = nullptr;

using namespace slunce;

namespace {

// A button of the day row. Qt::TabFocus lets it be reached by Tab, but a click does not take focus
// from the date or time editor. The 30 by 26 minimum keeps the one-glyph buttons from shrinking
// below a clickable size.
QToolButton* DayButton(QWidget* parent, const char* name, const QString& text) {
    auto* b = Named<QToolButton>(parent, name);
    b->setText(text);
    b->setFocusPolicy(Qt::TabFocus);
    b->setMinimumSize(30, 26);
    return b;
}

// A small grid of texts that the window fills itself.
QTableView* GridView(QWidget* parent, const char* name, ui::StringGrid* grid) {
    // The grid is display only: no headers, no editing, selection, focus or scroll bars. SizeGrids
    // gives the view a fixed size that holds every row and column, so scroll bars are never
    // needed. With word wrap off, a text that is too long stays on one line instead of moving down
    // a row.
    auto* v = Named<QTableView>(parent, name);
    v->setModel(grid);
    v->horizontalHeader()->hide();
    v->verticalHeader()->hide();
    v->setEditTriggers(QAbstractItemView::NoEditTriggers);
    v->setSelectionMode(QAbstractItemView::NoSelection);
    v->setFocusPolicy(Qt::NoFocus);
    v->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    v->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    v->setWordWrap(false);
    return v;
}

}  // namespace

// ---- the picture control ---------------------------------------------------------------

SunPathImage::SunPathImage(QWidget* parent) : QWidget(parent) {
    // Expanding in both directions, so the picture takes the height its panel gets from the
    // vertical layout's stretch.
    setMinimumSize(40, 40);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

// White is painted first so that any area the bitmap does not cover, such as after the widget has
// grown, shows white. The bitmap is drawn at the origin without scaling.
void SunPathImage::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    if (!Bitmap.isNull()) p.drawImage(QPointF(0, 0), Bitmap);
}

// The base handler runs first, then the Resized callback if one is set. ConnectHandlers sets it to
// Image1Resized, run through RunHook.
void SunPathImage::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    if (Resized) Resized();
}

// ---- the window ------------------------------------------------------------------------

TFrmSlunce::TFrmSlunce(QWidget* parent)
    : Window(parent, Qt::Tool | Qt::WindowStaysOnTopHint, "FrmSlunce", FrmSlunce) {
    // The connection must exist before the dataset, because TableMista is built on it by
    // reference.
    FDConnectionPesrsonal = std::make_unique<db::Connection>();
    TableMista = std::make_unique<db::Dataset>(*FDConnectionPesrsonal, "Mista", false);
    BuildControls();
    ConnectHandlers();
    // Until the first show has ended, date and time changes compute nothing;
    // the picture starts white.
    SunWindowShown = false;
    // At construction the widget has not been laid out yet, so this image has its size before
    // layout. It is filled white whatever ClearSunImage returns.
    Image1->Bitmap = ClearSunImage(QSizeF(Image1->size()), Image1->devicePixelRatioF());
    Image1->Bitmap.fill(Qt::white);
    // A starting size only. PlaceWindow replaces it with the stored size, or the minimum size hint
    // if that is larger.
    resize(725, 615);
    // The captions from the start. The tables are measured to them at the
    // show: its translate hook does so in any case, and the window is fitted
    // to them before it stands on the screen.
    CaptionSunForm();
}

TFrmSlunce::~TFrmSlunce() {
    // The model goes before the table it shows.
    delete PlacesModel;
    // Cleared so that nothing later in destruction can reach the deleted model through the
    // pointer.
    PlacesModel = nullptr;
}

// Four panels stacked top to bottom: moment and place, the two grids, the picture, and the button
// row. Only the picture panel has a stretch factor, so it gets all the extra height.
void TFrmSlunce::BuildControls() {
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(8, 8, 8, 8);
    v->setSpacing(6);

    // The moment on the left, the place on the right.
    Panel1 = Named<QWidget>(this, "Panel1");
    auto* top = new QHBoxLayout(Panel1);
    top->setContentsMargins(0, 0, 0, 0);
    top->setSpacing(16);
    auto* moment = new QGridLayout();
    moment->setHorizontalSpacing(6);
    moment->setVerticalSpacing(4);
    Label1 = Named<QLabel>(Panel1, "Label1");
    Label2 = Named<QLabel>(Panel1, "Label2");
    Label3 = Named<QLabel>(Panel1, "Label3");
    DateEdit1 = new DateTimeEdit(DateTimeEdit::Mode::Date, Panel1);
    DateEdit1->setObjectName(QStringLiteral("DateEdit1"));
    // The date editor accepts only years from MinYear to MaxYear.
    DateEdit1->setYearRange(MinYear, MaxYear);
    TimeEdit1 = new DateTimeEdit(DateTimeEdit::Mode::Time, Panel1);
    TimeEdit1->setObjectName(QStringLiteral("TimeEdit1"));
    SpeedButton2 = DayButton(Panel1, "SpeedButton2", QString(QChar(0x25C0)));  // one day earlier
    SpeedButton3 = DayButton(Panel1, "SpeedButton3", QString(QChar(0x25CF)));  // now
    SpeedButton1 = DayButton(Panel1, "SpeedButton1", QString(QChar(0x25B6)));  // one day later
    moment->addWidget(Label1, 0, 0);
    moment->addWidget(Label2, 0, 1);
    moment->addWidget(DateEdit1, 1, 0);
    moment->addWidget(TimeEdit1, 1, 1);
    moment->addWidget(Label3, 1, 2);
    auto* days = new QHBoxLayout();
    days->setSpacing(4);
    days->addWidget(SpeedButton2);
    days->addWidget(SpeedButton3);
    days->addWidget(SpeedButton1);
    days->addStretch(1);
    // The day buttons span all three columns under the editors. The stretch of the empty row 3
    // keeps rows 0 to 2 together at the top.
    moment->addLayout(days, 2, 0, 1, 3);
    moment->setRowStretch(3, 1);
    top->addLayout(moment);

    auto* place = new QGridLayout();
    place->setHorizontalSpacing(8);
    place->setVerticalSpacing(4);
    Label4 = Named<QLabel>(Panel1, "Label4");
    SearchEdit1 = Named<QLineEdit>(Panel1, "SearchEdit1");
    SearchEdit1->setClearButtonEnabled(true);
    Grid1 = OneColumnList(Panel1, "Grid1", 4);
    // Between three and five list rows, each row being the font height plus 4, plus 4 for the
    // frame. For example, with a font height of 16 the list is 64 to 104 pixels high.
    Grid1->setMinimumHeight(3 * (Grid1->fontMetrics().height() + 4) + 4);
    Grid1->setMaximumHeight(5 * (Grid1->fontMetrics().height() + 4) + 4);
    Grid1->horizontalHeader()->setStretchLastSection(true);
    Button1 = NamedButton(Panel1, "Button1");
    // Red, wrapping, and hidden at the start. It spans both columns under the list.
    LabelPlaceFault = Named<QLabel>(Panel1, "LabelPlaceFault");
    LabelPlaceFault->setWordWrap(true);
    LabelPlaceFault->setStyleSheet(QStringLiteral("color: #C00000;"));
    LabelPlaceFault->hide();
    place->addWidget(Label4, 0, 0);
    place->addWidget(SearchEdit1, 1, 0);
    // The list covers rows 2 and 3, so Button1 in row 3, aligned to the bottom, lines up with the
    // list's lower edge.
    place->addWidget(Grid1, 2, 0, 2, 1);
    place->addWidget(Button1, 3, 1, Qt::AlignBottom);
    place->addWidget(LabelPlaceFault, 4, 0, 1, 2);
    place->setColumnStretch(0, 1);
    top->addLayout(place, 1);
    v->addWidget(Panel1);

    // The day's times beside the twilights.
    Panel2 = Named<QWidget>(this, "Panel2");
    auto* mid = new QHBoxLayout(Panel2);
    mid->setContentsMargins(0, 0, 0, 0);
    mid->setSpacing(16);
    // GridVychod holds a caption and a value for each VychodRow. GridSvitani holds a name, a begin
    // time and an end time for each twilight, with row 0 as the column headings. Its row count,
    // kTwilights + 1, matches the 1..3 indexing of SunDayTexts.
    GridVychod = new ui::StringGrid(Panel2);
    GridVychod->setObjectName(QStringLiteral("GridVychod"));
    GridVychod->SetColCount(2);
    GridVychod->SetRowCount(kVychodRows);
    GridSvitani = new ui::StringGrid(Panel2);
    GridSvitani->setObjectName(QStringLiteral("GridSvitani"));
    GridSvitani->SetColCount(3);
    GridSvitani->SetRowCount(kTwilights + 1);
    // Captions right, values centred.
    auto layout = [](int col, int, ui::CellLayout& l) {
        l.alignment = col == 0 ? (Qt::AlignRight | Qt::AlignVCenter) : Qt::AlignCenter;
    };
    GridVychod->SetLayoutCallback(layout);
    // The same alignment as GridVychod, plus a grey background for row 0, which holds the
    // headings.
    GridSvitani->SetLayoutCallback([](int col, int row, ui::CellLayout& l) {
        l.alignment = col == 0 ? (Qt::AlignRight | Qt::AlignVCenter) : Qt::AlignCenter;
        if (row == 0) l.background = QColor(0xEE, 0xEE, 0xEE);
    });
    GridVychodView = GridView(Panel2, "GridVychodView", GridVychod);
    GridSvitaniView = GridView(Panel2, "GridSvitaniView", GridSvitani);
    Label5 = Named<QLabel>(Panel2, "Label5");
    auto* twilight = new QVBoxLayout();
    twilight->setSpacing(4);
    twilight->addWidget(Label5);
    twilight->addWidget(GridSvitaniView);
    twilight->addStretch(1);
    // AlignTop keeps the fixed-size grid at the top when the twilight column is taller. The
    // closing stretch pushes both grids to the left.
    mid->addWidget(GridVychodView, 0, Qt::AlignTop);
    mid->addLayout(twilight);
    mid->addStretch(1);
    v->addWidget(Panel2);

    Panel4 = Named<QWidget>(this, "Panel4");
    auto* pic = new QVBoxLayout(Panel4);
    pic->setContentsMargins(0, 0, 0, 0);
    Image1 = new SunPathImage(Panel4);
    Image1->setObjectName(QStringLiteral("Image1"));
    pic->addWidget(Image1);
    v->addWidget(Panel4, 1);

    Panel3 = Named<QWidget>(this, "Panel3");
    auto* bottom = new QHBoxLayout(Panel3);
    bottom->setContentsMargins(0, 0, 0, 0);
    CheckJPGOpen = Named<QCheckBox>(Panel3, "CheckJPGOpen");
    Button3 = NamedButton(Panel3, "Button3");
    Button2 = NamedButton(Panel3, "Button2");
    // The tab order follows the left-to-right order of the button row.
    SetTabOrder({Button3, CheckJPGOpen, Button2});
    bottom->addWidget(Button3);
    bottom->addWidget(CheckJPGOpen);
    bottom->addStretch(1);
    bottom->addWidget(Button2);
    v->addWidget(Panel3);
}

// Every control signal goes through On. The search edit also gets this window as its event filter,
// so its keys can be handled by SearchEdit1KeyDown.
void TFrmSlunce::ConnectHandlers() {
    On(Button1, &QPushButton::clicked, &TFrmSlunce::Button1Click);
    On(Button2, &QPushButton::clicked, &TFrmSlunce::Button2Click);
    On(Button3, &QPushButton::clicked, &TFrmSlunce::Button3Click);
    On(SpeedButton1, &QToolButton::clicked, &TFrmSlunce::SpeedButton1Click);
    On(SpeedButton2, &QToolButton::clicked, &TFrmSlunce::SpeedButton2Click);
    On(SpeedButton3, &QToolButton::clicked, &TFrmSlunce::SpeedButton3Click);
    On(DateEdit1, &DateTimeEdit::changed, &TFrmSlunce::DateEdit1Change);
    On(TimeEdit1, &DateTimeEdit::changed, &TFrmSlunce::TimeEdit1Change);
    On(SearchEdit1, &QLineEdit::textChanged, &TFrmSlunce::SearchEdit1ChangeTracking);
    SearchEdit1->installEventFilter(this);
    Image1->Resized = [this] { RunHook([this] { Image1Resized(); }); };
}

// Key presses on SearchEdit1 go to SearchEdit1KeyDown first, run through RunHandler. If it reports
// the key as used, the event stops here and the line edit never sees it. All other events go to
// the base filter.
bool TFrmSlunce::eventFilter(QObject* watched, QEvent* event) {
    if (watched == SearchEdit1 && event->type() == QEvent::KeyPress) {
        bool used = false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        RunHandler([&] { used = SearchEdit1KeyDown(key); }, this);
        if (used) return true;
    }
    return FormWidget::eventFilter(watched, event);
}

// Escape is not passed on to the base. Every other key is.
void TFrmSlunce::keyPressEvent(QKeyEvent* e) {
    // Escape is the close button's.
    if (e->key() == Qt::Key_Escape) {
        RunHandler([this] { Button2Click(); }, this);
        return;
    }
    FormWidget::keyPressEvent(e);
}

// Captions come first because SizeGrids measures the column widths from the caption texts now in
// the grids.
void TFrmSlunce::TranslateSunForm() {
    CaptionSunForm();
    SizeGrids();
}

void TFrmSlunce::CaptionSunForm() {
    setWindowTitle(P(833));
    Label1->setText(P(177));
    Label2->setText(P(112));
    Label4->setText(P(154));
    SearchEdit1->setPlaceholderText(P(1155));
    Button2->setText(P(1029));
    // Phrase numbers in VychodRow order: rise, transit, set, transit altitude, day length,
    // altitude now.
    const int rows[kVychodRows] = {113, 1457, 115, 1458, 1459, 1469};
    for (int r = 0; r < kVychodRows; ++r) GridVychod->SetCell(0, r, Colon(rows[r]));
    SpeedButton1->setToolTip(P(1460));
    SpeedButton2->setToolTip(P(1461));
    SpeedButton3->setToolTip(P(1462));
    GridSvitani->SetCell(1, 0, P(1463));
    GridSvitani->SetCell(2, 0, P(1464));
    // The twilight rows take phrases 1465 to 1467. Cell (0,0) of GridSvitani stays empty above the
    // names.
    for (int i = 1; i <= kTwilights; ++i) GridSvitani->SetCell(0, i, Colon(1464 + i));
    Label5->setText(Colon(1468));
    Button1->setText(P(1470));
    Button3->setText(P(1074));
    CheckJPGOpen->setText(P(1133));
    DateEdit1->retranslate();
    TimeEdit1->retranslate();
}

// pad is two average character widths plus 6, and a row is the font height plus 6. The value
// column is also measured against the "does not set" and "does not rise" phrases, the widest angle
// and the widest time. Its width therefore does not change as the values change. Each fixed size
// is the columns plus their pads plus the frame on both sides. For example, captions 100, values
// 60, pad 20 and frameWidth 1 give a width of 100 + 60 + 40 + 2 = 202.
void TFrmSlunce::SizeGrids() {
    // Captions as they are, values as wide as the widest text they can hold.
    const QFontMetrics m(GridVychodView->font());
    const int pad = 2 * m.averageCharWidth() + 6;
    const int rowHeight = m.height() + 6;
    auto widest = [&m](const ui::StringGrid* g, int col, std::initializer_list<QString> more) {
        int w = 0;
        for (int r = 0; r < g->RowCount(); ++r) w = std::max(w, m.horizontalAdvance(g->Cell(col, r)));
        for (const QString& s : more) w = std::max(w, m.horizontalAdvance(s));
        return w;
    };
    const int captions = widest(GridVychod, 0, {});
    const int values = widest(GridVychod, 1, {P(85), P(86), QStringLiteral("-88°88´"), QStringLiteral("88:88")});
    GridVychodView->setColumnWidth(0, captions + pad);
    GridVychodView->setColumnWidth(1, values + pad);
    for (int r = 0; r < kVychodRows; ++r) GridVychodView->setRowHeight(r, rowHeight);
    const int frame = 2 * GridVychodView->frameWidth();
    GridVychodView->setFixedSize(captions + values + 2 * pad + frame, kVychodRows * rowHeight + frame);

    const int names = widest(GridSvitani, 0, {});
    // Both time columns get the same width: the larger of the begin column and the end column,
    // each including its heading in row 0. The begin column is also measured against "88:88".
    int times = std::max(widest(GridSvitani, 1, {QStringLiteral("88:88")}), widest(GridSvitani, 2, {}));
    GridSvitaniView->setColumnWidth(0, names + pad);
    GridSvitaniView->setColumnWidth(1, times + pad);
    GridSvitaniView->setColumnWidth(2, times + pad);
    for (int r = 0; r <= kTwilights; ++r) GridSvitaniView->setRowHeight(r, rowHeight);
    GridSvitaniView->setFixedSize(names + 2 * times + 3 * pad + frame, (kTwilights + 1) * rowHeight + frame);
}

// The size is the stored width and height, but never less than the minimum size hint.
void TFrmSlunce::PlaceWindow() {
    resize(std::max(minimumSizeHint().width(), ReadIntSetting(keys::SlunceWidth)),
           std::max(minimumSizeHint().height(), ReadIntSetting(keys::SlunceHeight)));
    // A stored place is the user's; the first time the window stands in the
    // middle of the screen of the main window.
    if (FindSetting(keys::SlunceLeft.name) && FindSetting(keys::SlunceTop.name)) {
        move(ReadIntSetting(keys::SlunceLeft), ReadIntSetting(keys::SlunceTop));
        return;
    }
    // The screen is the parent's, else the window's own, else the primary screen. With none, the
    // window stays where it is.
    QScreen* s = parentWidget() ? parentWidget()->screen() : screen();
    if (!s) s = QGuiApplication::primaryScreen();
    if (!s) return;
    const QRect area = s->availableGeometry();
    const QSize frame = frameGeometry().size();
    // Centred by the frame geometry, so the title bar counts. For example, an available area of
    // 1920 by 1080 at (0,0) and a frame of 745 by 650 move the window to (587, 215).
    move(area.x() + (area.width() - frame.width()) / 2, area.y() + (area.height() - frame.height()) / 2);
}
