// The picture of the day window: its controls and their wiring.
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/Phrases.h"
#include "core/store/keys.h"
#include "texts/Nasa.h"
#include "texts/nasa/viewer.h"
#include "ui/DateTimeEdit.h"
#include "ui/Handler.h"
#include "ui/MultiLineEdit.h"

TFrmNasa* FrmNasa = nullptr;

// BaseURL, with the key, is read from the settings only here, so a changed setting reaches only a
// newly built window.
TFrmNasa::TFrmNasa(QWidget* parent) : Window(parent, Qt::Window, "FrmNasa", FrmNasa) {
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    BaseURL = PictureBaseUrl(QString::fromStdString(ReadSetting(keys::PictureServiceUrl)),
                             QString::fromStdString(ReadSetting(keys::NASAApiKey)));
    // Owned by the window; Get sends every answer and picture request through it.
    net_ = new QNetworkAccessManager(this);
    BuildControls();
    ConnectHandlers();
}

// AbortRequests clears the request pointers before aborting, so the finished handlers find no
// match and return.
TFrmNasa::~TFrmNasa() { AbortRequests(); }

void TFrmNasa::BuildControls() {
    resize(800, 600);
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(6, 6, 6, 6);

    Panel1 = Named<QWidget>(this, "Panel1");
    auto* top = new QHBoxLayout(Panel1);
    top->setContentsMargins(0, 0, 0, 0);
    Label1 = Named<QLabel>(Panel1, "Label1");
    Calendar1 = Named<DateTimeEdit>(Panel1, "Calendar1");
    // Calendar1Change narrows this further, to the first picture day and to today.
    Calendar1->setYearRange(1995, 9999);
    // Wide enough for the longest date text, plus 24 pixels.
    Calendar1->setMinimumWidth(Calendar1->fontMetrics().horizontalAdvance(QStringLiteral("00 Mmm 00000")) + 24);
    Button2 = NamedButton(Panel1, "Button2");
    // Unlike the other buttons, this caption is fixed and Translate never changes it.
    Button2->setText(QStringLiteral("OK"));
    top->addStretch();
    top->addWidget(Label1);
    top->addWidget(Calendar1);
    top->addWidget(Button2);
    top->addStretch();
    lay->addWidget(Panel1);

    Label2 = Named<QLabel>(this, "Label2");
    Label2->setAlignment(Qt::AlignCenter);
    Label2->setWordWrap(true);
    QFont big = Label2->font();
    big.setPointSizeF(big.pointSizeF() * 1.5);
    big.setBold(true);
    Label2->setFont(big);
    lay->addWidget(Label2);

    Splitter1 = Named<QSplitter>(this, "Splitter1");
    Splitter1->setOrientation(Qt::Vertical);
    auto* pictureRow = new QWidget(Splitter1);
    auto* row = new QHBoxLayout(pictureRow);
    row->setContentsMargins(0, 0, 0, 0);
    SpeedPred = Named<QToolButton>(pictureRow, "SpeedPred");
    SpeedPred->setText(QStringLiteral("◀"));
    SpeedDalsi = Named<QToolButton>(pictureRow, "SpeedDalsi");
    SpeedDalsi->setText(QStringLiteral("▶"));
    // Fixed width, but as tall as the picture row.
    for (QToolButton* b : {SpeedPred, SpeedDalsi}) b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    ImageViewer1 = Named<ImageViewer>(pictureRow, "ImageViewer1");
    row->addWidget(SpeedPred);
    row->addWidget(ImageViewer1, 1);
    row->addWidget(SpeedDalsi);
    auto* bottom = new QWidget(Splitter1);
    auto* bl = new QVBoxLayout(bottom);
    bl->setContentsMargins(0, 0, 0, 0);
    Memo1 = Named<MultiLineEdit>(bottom, "Memo1");
    Memo1->setReadOnly(true);
    Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Label3 = Named<QLabel>(bottom, "Label3");
    Label3->setAlignment(Qt::AlignCenter);
    Label3->setWordWrap(true);
    Label3->hide();
    bl->addWidget(Memo1, 1);
    bl->addWidget(Label3);
    Splitter1->addWidget(pictureRow);
    Splitter1->addWidget(bottom);
    // The picture row takes four parts of any extra height and the text one part; PlaceWindow then
    // sets the sizes directly.
    Splitter1->setStretchFactor(0, 4);
    Splitter1->setStretchFactor(1, 1);
    lay->addWidget(Splitter1, 1);

    // Hidden and read-only, this holds the address of the current answer. TakeAnswer sets it and
    // Edit1Change reacts to the change.
    Edit1 = Named<QLineEdit>(this, "Edit1");
    Edit1->setReadOnly(true);
    Edit1->hide();

    auto* bar = new QHBoxLayout;
    Button3 = NamedButton(this, "Button3");
    Button1 = NamedButton(this, "Button1");
    Button4 = NamedButton(this, "Button4");
    Button5 = NamedButton(this, "Button5");
    // Saving and the larger picture wait for an answer; ClearAnswer turns them off again for each
    // new request.
    Button1->setEnabled(false);
    Button4->setEnabled(false);
    bar->addWidget(Button3);
    bar->addStretch();
    bar->addWidget(Button1);
    bar->addWidget(Button4);
    bar->addWidget(Button5);
    lay->addLayout(bar);
}

void TFrmNasa::ConnectHandlers() {
    On(Button2, &QAbstractButton::clicked, &TFrmNasa::Button2Click);
    On(SpeedPred, &QAbstractButton::clicked, &TFrmNasa::ButtPredClick);
    On(SpeedDalsi, &QAbstractButton::clicked, &TFrmNasa::ButtDalsiClick);
    On(Button3, &QAbstractButton::clicked, &TFrmNasa::Button3Click);
    On(Button1, &QAbstractButton::clicked, &TFrmNasa::Button1Click);
    On(Button4, &QAbstractButton::clicked, &TFrmNasa::Button4Click);
    On(Button5, &QAbstractButton::clicked, &TFrmNasa::Button5Click);
    // textChanged fires when TakeAnswer sets a new address. ClearAnswer blocks it while it empties
    // the field.
    On(Edit1, &QLineEdit::textChanged, &TFrmNasa::Edit1Change);
    // Each date change runs Calendar1Change, which clamps the day and sets the arrow buttons.
    On(Calendar1, &DateTimeEdit::changed, &TFrmNasa::Calendar1Change);
}

void TFrmNasa::Translate() {
    auto p = [](int n) { return QString::fromStdString(GetPhrase(n)); };
    setWindowTitle(p(1497));
    Label1->setText(p(1498));
    SpeedDalsi->setToolTip(p(1499));
    SpeedPred->setToolTip(p(1500));
    Button3->setText(p(1502));
    Button1->setText(p(1505));
    Button4->setText(p(1507));
    Button5->setText(p(1029));
    Calendar1->retranslate();
}

// The order matters. The forward arrow starts off, the day is set to today, Calendar1Change then
// clamps it and sets both arrows, and only after that is today's picture requested.
void TFrmNasa::FormShow() {
    SpeedDalsi->setEnabled(false);
    SetCalendarDay(Today());
    Calendar1Change();
    Button2Click();
}

void TFrmNasa::PlaceWindow() {
    // The stored size and place; the skeleton then keeps the window on its screen.
    const int w = std::max(320, ReadIntSetting(keys::NASAWidth));
    const int h = std::max(240, ReadIntSetting(keys::NASAHeight));
    resize(w, h);
    move(ReadIntSetting(keys::NASALeft), ReadIntSetting(keys::NASATop));
    // The picture takes most of the height, the explanation the rest.
    const int free = std::max(200, Splitter1->height());
    // The picture gets three quarters. The rest is taken as free minus that share, so the two
    // sizes always add up: 401 gives 300 and 101.
    Splitter1->setSizes({free * 3 / 4, free - free * 3 / 4});
}

// Pending requests stop before the window's place is stored; y() is stored as the top and x() as
// the left.
void TFrmNasa::FormClose() {
    AbortRequests();
    WriteIntSetting(keys::NASAWidth, width());
    WriteIntSetting(keys::NASAHeight, height());
    WriteIntSetting(keys::NASATop, y());
    WriteIntSetting(keys::NASALeft, x());
}
