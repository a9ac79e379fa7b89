// The places window: its controls, layout, captions, showing and closing, the
// message panel and the openers.
#include <QApplication>
#include <QFrame>
#include <QGraphicsDropShadowEffect>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QStyle>
#include <QSignalBlocker>
#include <QTableView>
#include <QTextDocument>
#include <QTextEdit>
#include <cmath>
#include <QVBoxLayout>

#include "core/Konstanty.h"
#include "core/Phrases.h"
#include "core/Settings.h"
#include "db/Dataset.h"
#include "people/Mista.h"
#include "people/Osoby.h"
#include "shell/AppState.h"
#include "shell/Databases.h"
#include "shell/Hlavni.h"
#include "shell/Openers.h"
#include "shell/PlaceLists.h"
#include "ui/Collation.h"
#include "ui/Controls.h"
#include "ui/DatasetModel.h"
#include "ui/Glow.h"
#include "ui/Handler.h"
#include "ui/NumberEdit.h"
#include "ui/Phrases.h"
#include "ui/map/Geocoder.h"
#include "ui/map/MapView.h"
#include "shell/EditorControls.h"
#include "ui/MultiLineEdit.h"

namespace ctl = editor::mista;

int GeoStateId = -1;
bool GeoSaveAsNew = false;
// The open places window. FormShow sets it, and FormClose clears it only while it still points to
// that window.
TFrmMista* FrmMista = nullptr;

namespace {

QTableView* OneColumnGrid(QWidget* parent, const char* name) {
    QTableView* g = OneColumnList(parent, name, 6);
    // Stretching the last section makes the single column fill the view's width.
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

}  // namespace

// The window is modal. Its texts are set here and again each time FormShow runs.
TFrmMista::TFrmMista(QWidget* parent) : Window(parent, ctl::Window, FrmMista) {
    setModal(true);
    BuildControls();
    TranslatePlacesForm();
}

TFrmMista::~TFrmMista() {
    // FormClose removes the table hooks and sets closed_. The destructor removes them itself only
    // while closed_ is false, that is, when FormClose has not run since the hooks were installed.
    if (!closed_) RemoveTableHooks();
}

void TFrmMista::BuildControls() {
    resize(900, 600);
    auto* outer = new QVBoxLayout(this);
    // With zero margins Panel9 fills the window. The message panel Panel5 belongs to no layout and
    // is placed by hand over it.
    outer->setContentsMargins(0, 0, 0, 0);
    Panel9 = Named<QWidget>(this, ctl::Panel9);
    outer->addWidget(Panel9);
    auto* row = new QHBoxLayout(Panel9);
    row->setContentsMargins(10, 10, 10, 10);
    row->setSpacing(12);

    // Left: the search and the places.
    auto* left = new QVBoxLayout();
    left->setSpacing(6);
    SearchEdit1 = Named<QLineEdit>(Panel9, "SearchEdit1");
    SearchEdit1->setClearButtonEnabled(true);
    StringGrid1 = OneColumnGrid(Panel9, "StringGrid1");
    left->addWidget(SearchEdit1);
    left->addWidget(StringGrid1, 1);
    auto* leftBox = new QWidget(Panel9);
    leftBox->setLayout(left);
    left->setContentsMargins(0, 0, 0, 0);
    leftBox->setFixedWidth(210);
    row->addWidget(leftBox);

    // Middle: the editor.
    Panel1 = Named<QWidget>(Panel9, "Panel1");
    // 215 is also the width at which Panel5Resize stops widening the state column.
    Panel1->setMinimumWidth(215);
    auto* ed = new QVBoxLayout(Panel1);
    ed->setContentsMargins(0, 0, 0, 0);
    ed->setSpacing(4);
    Label9 = Named<QLabel>(Panel1, "Label9");
    QFont title = Label9->font();
    title.setBold(true);
    title.setPointSizeF(title.pointSizeF() * 1.25);
    Label9->setFont(title);
    Label9->setWordWrap(true);
    Label12 = Named<QLabel>(Panel1, "Label12");
    EditNazev = Named<QLineEdit>(Panel1, ctl::EditNazev);
    QFont big = EditNazev->font();
    big.setPointSize(18);
    EditNazev->setFont(big);
    AttachGlow(EditNazev, ctl::ShadowNazev);
    Label2 = Named<QLabel>(Panel1, "Label2");
    EditSirka = Named<NumberEdit>(Panel1, ctl::EditSirka);
    Label3 = Named<QLabel>(Panel1, "Label3");
    EditDelka = Named<NumberEdit>(Panel1, ctl::EditDelka);
    GlowOf(EditSirka)->setObjectName(ctl::ShadowSirka);
    GlowOf(EditDelka)->setObjectName(ctl::ShadowDelka);
    Label4 = Named<QLabel>(Panel1, "Label4");
    GridStat = OneColumnGrid(Panel1, "GridStat");
    AttachGlow(GridStat, "ShadowStat");
    SearchEdit2 = Named<QLineEdit>(Panel1, "SearchEdit2");
    SearchEdit2->setClearButtonEnabled(true);
    ed->addWidget(Label9);
    ed->addSpacing(6);
    ed->addWidget(Label12);
    ed->addWidget(EditNazev);
    ed->addSpacing(4);
    ed->addWidget(Label2);
    ed->addWidget(EditSirka);
    ed->addWidget(Label3);
    ed->addWidget(EditDelka);
    ed->addSpacing(4);
    ed->addWidget(Label4);
    ed->addWidget(GridStat, 1);
    ed->addWidget(SearchEdit2);
    ed->addSpacing(6);
    auto* buttons = new QGridLayout();
    buttons->setSpacing(6);
    Button3 = NamedButton(Panel1, "Button3");
    Button2 = NamedButton(Panel1, "Button2");
    Button1 = NamedButton(Panel1, "Button1");
    Button4 = NamedButton(Panel1, "Button4");
    buttons->addWidget(Button3, 0, 0);
    buttons->addWidget(Button2, 0, 1);
    buttons->addWidget(Button1, 1, 0);
    buttons->addWidget(Button4, 1, 1);
    ed->addLayout(buttons);
    row->addWidget(Panel1);

    // Right: the address search, the map and its buttons.
    auto* right = new QVBoxLayout();
    right->setSpacing(6);
    auto* address = new QGridLayout();
    address->setHorizontalSpacing(8);
    address->setVerticalSpacing(4);
    Label1 = Named<QLabel>(Panel9, "Label1");
    Edit1 = Named<QLineEdit>(Panel9, "Edit1");
    AttachGlow(Edit1, "ShadowEffect1");
    Label10 = Named<QLabel>(Panel9, "Label10");
    Edit2 = Named<QLineEdit>(Panel9, "Edit2");
    Label11 = Named<QLabel>(Panel9, "Label11");
    Edit3 = Named<QLineEdit>(Panel9, "Edit3");
    Button7 = NamedButton(Panel9, "Button7");
    address->addWidget(Label1, 0, 0);
    address->addWidget(Edit1, 0, 1);
    address->addWidget(Label10, 1, 0);
    address->addWidget(Edit2, 1, 1);
    address->addWidget(Label11, 2, 0);
    address->addWidget(Edit3, 2, 1);
    address->addWidget(Button7, 2, 2);
    address->setColumnStretch(1, 1);
    right->addLayout(address);
    GMap = Named<MapView>(Panel9, "GMap");
    // The map's tile source and attribution come from the settings.
    GMap->setTileUrlTemplate(Q(ReadSetting(keys::MapTileUrl)));
    GMap->setAttribution(Q(ReadSetting(keys::MapTileAttribution)));
    GMap->setMinimumSize(300, 240);
    right->addWidget(GMap, 1);
    auto* mapButtons = new QHBoxLayout();
    Button8 = NamedButton(Panel9, "Button8");
    Button9 = NamedButton(Panel9, "Button9");
    Button5 = NamedButton(Panel9, "Button5");
    mapButtons->addWidget(Button8);
    mapButtons->addWidget(Button9);
    mapButtons->addStretch(1);
    mapButtons->addWidget(Button5);
    right->addLayout(mapButtons);
    row->addLayout(right, 1);

    // The message panel, over everything else.
    Panel5 = Named<QFrame>(this, ctl::Panel5);
    Panel5->setFrameShape(QFrame::StyledPanel);
    Panel5->setAutoFillBackground(true);
    Panel5->setStyleSheet(QStringLiteral("#Panel5 { background-color: palette(window); border: 1px solid #9a9a9a; }"));
    auto* msg = new QVBoxLayout(Panel5);
    msg->setContentsMargins(16, 12, 16, 12);
    Memo1 = Named<MultiLineRichEdit>(Panel5, ctl::Memo1);
    Memo1->setReadOnly(true);
    Memo1->setFrameShape(QFrame::NoFrame);
    Memo1->setLineWrapMode(QTextEdit::WidgetWidth);
    QFont mf = Memo1->font();
    mf.setPointSize(16);
    Memo1->setFont(mf);
    QPalette mp = Memo1->palette();
    // Red text on the window's own background colour, so the memo blends into the panel.
    mp.setColor(QPalette::Text, Qt::red);
    mp.setColor(QPalette::Base, Panel5->palette().color(QPalette::Window));
    Memo1->setPalette(mp);
    msg->addWidget(Memo1, 1);
    auto* msgButtons = new QHBoxLayout();
    ButtOK = NamedButton(Panel5, ctl::ButtOK);
    ButtAno = NamedButton(Panel5, ctl::ButtAno);
    ButtNe = NamedButton(Panel5, ctl::ButtNe);
    // These three button texts are fixed and not taken from the phrases.
    ButtOK->setText("OK");
    ButtAno->setText("Ano");
    ButtNe->setText("Ne");
    msgButtons->addStretch(1);
    for (QPushButton* b : {ButtOK, ButtAno, ButtNe}) {
        b->setMinimumWidth(90);
        msgButtons->addWidget(b);
    }
    msgButtons->addStretch(1);
    msg->addLayout(msgButtons);
    // Stays hidden until ShowMessagePanel.
    Panel5->hide();

    // The handlers, each through the guard. Only the user's own changes count.
    On(SearchEdit1, &QLineEdit::textEdited, &TFrmMista::SearchEdit1ChangeTracking);
    On(SearchEdit2, &QLineEdit::textEdited, &TFrmMista::SearchEdit2ChangeTracking);
    On(EditNazev, &QLineEdit::textEdited, &TFrmMista::EditNazevChangeTracking);
    On(EditSirka, &QLineEdit::textEdited, &TFrmMista::EditSirkaChangeTracking);
    On(EditDelka, &QLineEdit::textEdited, &TFrmMista::EditDelkaChangeTracking);
    On(GridStat, &QTableView::clicked, &TFrmMista::GridStatClick);
    On(Button2, &QPushButton::clicked, &TFrmMista::Button2Click);
    On(Button3, &QPushButton::clicked, &TFrmMista::Button3Click);
    On(Button1, &QPushButton::clicked, &TFrmMista::Button1Click);
    On(Button4, &QPushButton::clicked, &TFrmMista::Button4Click);
    On(ButtAno, &QPushButton::clicked, &TFrmMista::ButtAnoClick);
    On(ButtOK, &QPushButton::clicked, &TFrmMista::ButtOKClick);
    // Ne closes the panel the same way as OK.
    On(ButtNe, &QPushButton::clicked, &TFrmMista::ButtOKClick);
    On(Button5, &QPushButton::clicked, &TFrmMista::Button5Click);
    On(Button7, &QPushButton::clicked, &TFrmMista::Button7Click);
    On(Button8, &QPushButton::clicked, &TFrmMista::Button8Click);
    On(Button9, &QPushButton::clicked, &TFrmMista::Button9Click);
    On(GMap, &MapView::markerDragEnd, &TFrmMista::GMapMarkerDragEnd);
    On(GMap, &MapView::mapDblClick, &TFrmMista::GMapMapDblClick);
    On(GMap, &MapView::mapClick, &TFrmMista::GMapMapClick);
    // Lets eventFilter route key presses, focus loss and Panel1's resizes to the handlers.
    for (QWidget* w : std::initializer_list<QWidget*>{SearchEdit1, SearchEdit2, GridStat, EditNazev, EditSirka,
                                                      EditDelka, Edit1, Edit2, Edit3, Panel1})
        w->installEventFilter(this);
}

// Every handler started from eventFilter runs through RunHandler, together with this window.
void TFrmMista::Handle(const std::function<void()>& body) { RunHandler(body, this); }

bool TFrmMista::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        bool taken = false;
        // Only these key handlers can consume a key. When one returns true the event is swallowed;
        // otherwise it goes on to the widget.
        if (watched == SearchEdit1) Handle([&] { taken = SearchEdit1KeyDown(key); });
        if (watched == SearchEdit2) Handle([&] { taken = SearchEdit2KeyDown(key); });
        // Keys in all three address edits go to the same handler.
        if (watched == Edit1 || watched == Edit2 || watched == Edit3) Handle([&] { taken = Edit1KeyDown(key); });
        if (watched == GridStat)
            switch (key) {
            // An event filter sees the key before the view moves its current row, so ChooseState
            // runs with the row as it was. taken stays false, so the view still moves afterwards.
            case Qt::Key_Up: case Qt::Key_Down: case Qt::Key_PageUp: case Qt::Key_PageDown:
            case Qt::Key_Home: case Qt::Key_End:
                Handle([&] { ChooseState(); });
                break;
            default: break;
            }
        if (taken) return true;
    }
    // Leaving one of these controls runs its exit handler. Losing focus from SearchEdit1,
    // SearchEdit2, Edit2 or Edit3 runs nothing.
    if (e->type() == QEvent::FocusOut) {
        if (watched == GridStat) Handle([&] { GridStatExit(); });
        if (watched == EditNazev) Handle([&] { EditNazevExit(); });
        if (watched == EditSirka) Handle([&] { EditSirkaExit(); });
        if (watched == EditDelka) Handle([&] { EditDelkaExit(); });
        if (watched == Edit1) Handle([&] { Edit1Exit(); });
    }
    // Panel1 resizes with the window, and its width drives the state column's width in
    // Panel5Resize.
    if (e->type() == QEvent::Resize && watched == Panel1) Handle([&] { Panel5Resize(); });
    // Every event, apart from a key taken above, goes on to the dialog's default handling.
    return QDialog::eventFilter(watched, e);
}

void TFrmMista::TranslatePlacesForm() {
    setWindowTitle(Q(GetPhrase(349)));
    SearchEdit1->setPlaceholderText(Q(GetPhrase(1155)));
    Label9->setText(Q(GetPhrase(1334)));
    Label12->setText(Colon(2341));
    EditNazev->setPlaceholderText(Q(GetPhrase(2341)));
    Label2->setText(Colon(351));
    Label3->setText(Colon(350));
    Label4->setText(Colon(111));
    SearchEdit2->setPlaceholderText(Q(GetPhrase(1271)));
    Button3->setText(Q(GetPhrase(465)));
    Button2->setText(Q(GetPhrase(299)));
    Button1->setText(Q(GetPhrase(1233)));
    Button4->setText(Q(GetPhrase(1335)));
    Label1->setText(Q(GetPhrase(1337)));
    Label10->setText(Colon(1338));
    Label11->setText(Colon(111));
    Edit1->setPlaceholderText(Q(GetPhrase(2342)));
    Edit2->setPlaceholderText(Q(GetPhrase(2343)));
    Edit3->setPlaceholderText(Q(GetPhrase(2344)));
    Button7->setText(Q(GetPhrase(1155)));
    Button8->setText(Q(GetPhrase(466)));
    Button9->setText(Q(GetPhrase(1339)));
    Button5->setText(Q(GetPhrase(1029)));
}

// ---- grids ------------------------------------------------------------------------------

void TFrmMista::BindGrids() {
    db::Dataset* m = IfOpen(DB.TableMista);
    db::Dataset* s = IfOpen(DB.TableStat);
    // Each grid is bound only when IfOpen gives its table and the table has the name field;
    // otherwise the grid is left as it was.
    if (m && m->hasField(PlaceNameField)) {
        // The model and its row-change connection are made only once, so repeated calls from
        // FormShow do not connect StringGrid1SelChanged twice.
        if (!places_) {
            places_ = new DatasetModel(*m, this);
            On(places_, &DatasetModel::currentRowChanged, &TFrmMista::StringGrid1SelChanged);
        }
        // Clearing the columns first keeps repeated binding to the single name column.
        places_->setColumns({});
        places_->addColumn(PlaceNameField);
        places_->attachView(StringGrid1);
    }
    if (s && s->hasField(StateNameField)) {
        if (!states_) states_ = new DatasetModel(*s, this);
        states_->setColumns({});
        states_->addColumn(StateNameField);
        states_->attachView(GridStat);
    }
}

void TFrmMista::Panel5Resize() {
    // The state column follows a wider editor.
    const int w = Panel1->width();
    // With Panel1 at 300 wide the column becomes 255. At 215 or narrower it stays at 175, the
    // width FormShow sets.
    GridStat->setColumnWidth(0, w > 215 ? w - 45 : 175);
}

// ---- showing and closing ----------------------------------------------------------------

void TFrmMista::FormShow() {
    // Cleared so that FormClose runs again and the destructor knows the hooks are installed.
    closed_ = false;
    FrmMista = this;
    SetPlaceListsActive(false);
    EditorOpenFlags[1] = true;
    EditorOpenFlags[3] = true;
    PlaceSyncEnabled = true;
    // Installed on every showing and removed by FormClose, or by the destructor when FormClose did
    // not run.
    InstallTableHooks();
    db::Dataset* m = IfOpen(DB.TableMista);
    db::Dataset* s = IfOpen(DB.TableStat);
    if (m && m->hasField(PlaceNameField)) {
        UseCzechOrder(*m);
        m->setOrder({PlaceNameField});
    }
    BindGrids();
    TranslatePlacesForm();
    GMap->show();
    // Map painting is paused from here until the end of FormShow, so the marker, zoom and pan
    // below appear together.
    GMap->setUpdatesEnabled(false);
    if (m) {
        // Filters are dropped so that locate and first see every row.
        if (m->filtered()) m->setFiltered(false);
        // A place ID of 0 means none was requested; then the first place in name order becomes
        // current.
        if (PersonWindowState.PlaceId != 0)
            m->locate("ID", db::Value(PersonWindowState.PlaceId));
        else
            m->first();
        // The marker is set only when the table has a row; an empty table leaves the map as it
        // was.
        if (!m->isEmpty()) GMap->setMarker0(m->asDouble("Sirka"), m->asDouble("Delka"));
    }
    if (s) {
        if (s->filtered()) s->setFiltered(false);
        if (s->hasField(StateNameField)) {
            UseCzechOrder(*s);
            s->setOrder({StateNameField});
        }
    }
    // Restores the size and position that FormClose saved.
    PlaceGeometry();
    GMap->setZoom(ReadIntSetting(keys::GmapZooom));
    if (m && !m->isEmpty()) {
        GMap->panTo(m->asDouble("Sirka"), m->asDouble("Delka"));
        UkazMisto(m->asDouble("Sirka"), m->asDouble("Delka"));
    }
    GridStat->setColumnWidth(0, 175);
    {
        // The blocker keeps the clearing from emitting the edit's signals.
        const QSignalBlocker b(SearchEdit1);
        SearchEdit1->clear();
    }
    LocatePlaceState();
    ShowPlaceFields();
    SearchEdit1->setFocus();
    GMap->setUpdatesEnabled(true);
}

void TFrmMista::PlaceGeometry() {
    QRect r(ReadIntSetting(keys::MistaX), ReadIntSetting(keys::MistaY), ReadIntSetting(keys::MistaWidth),
            ReadIntSetting(keys::MistaHeight));
    // The saved size is never allowed below the window's minimum size hint.
    r.setWidth(std::max(r.width(), minimumSizeHint().width()));
    r.setHeight(std::max(r.height(), minimumSizeHint().height()));
    // A place off every screen is moved onto the nearest one.
    const QList<QScreen*> screens = QGuiApplication::screens();
    // seen turns true when any part of the rectangle lies in any screen's available area, and then
    // the rectangle is left where it was saved.
    bool seen = false;
    for (QScreen* sc : screens)
        if (sc->availableGeometry().intersects(r)) seen = true;
    if (!seen && !screens.isEmpty()) {
        // Picks the screen whose available-area centre is nearest by squared distance, shrinks the
        // rectangle to that area and clamps it inside. A 900x600 window saved at x 5000, on an
        // area 1920 wide starting at 0, gets left = 1919 - 900 + 1 = 1020.
        QScreen* best = screens.first();
        qint64 bestD = -1;
        for (QScreen* sc : screens) {
            const QPoint d = sc->availableGeometry().center() - r.center();
            // qint64 keeps the squared offsets from overflowing int.
            const qint64 dist = qint64(d.x()) * d.x() + qint64(d.y()) * d.y();
            if (bestD < 0 || dist < bestD) bestD = dist, best = sc;
        }
        const QRect a = best->availableGeometry();
        r.setSize(r.size().boundedTo(a.size()));
        r.moveLeft(std::clamp(r.left(), a.left(), a.right() - r.width() + 1));
        r.moveTop(std::clamp(r.top(), a.top(), a.bottom() - r.height() + 1));
    }
    resize(r.size());
    move(r.topLeft());
}

bool TFrmMista::MayClose() {
    // While the geocoder is busy the window refuses to close, and closePending_ records that a
    // close was asked for.
    if (!Geocoder::Busy()) return true;
    closePending_ = true;
    return false;
}

void TFrmMista::FormClose() {
    // Runs at most once per showing; FormShow clears closed_ again.
    if (closed_) return;
    // Clears the requested place, so the next FormShow starts at the first place unless one is set
    // again.
    PersonWindowState.PlaceId = 0;
    db::Dataset* m = IfOpen(DB.TableMista);
    // An unsaved edit in the places table is discarded.
    if (m && m->state() != db::DatasetState::Browse) m->cancel();
    // The zoom and geometry saved here are read back by FormShow and PlaceGeometry.
    WriteIntSetting(keys::GmapZooom, GMap->zoom());
    WriteIntSetting(keys::MistaX, pos().x());
    WriteIntSetting(keys::MistaY, pos().y());
    WriteIntSetting(keys::MistaHeight, height());
    WriteIntSetting(keys::MistaWidth, width());
    GMap->hide();
    EditorOpenFlags[3] = false;
    SetPlaceListsActive(false);
    RemoveTableHooks();
    closed_ = true;
    if (FrmMista == this) FrmMista = nullptr;
}

void TFrmMista::Button5Click() {
    db::Dataset* m = IfOpen(DB.TableMista);
    // Discards an unsaved edit the same way as FormClose, before close() begins.
    if (m && m->state() != db::DatasetState::Browse) m->cancel();
    close();
}

// ---- the message panel ------------------------------------------------------------------

void TFrmMista::ShowMessagePanel(const std::vector<std::string>& lines, bool question, QWidget* focusAfter) {
    // Only Panel9 is disabled; Panel5 lies outside it and stays usable.
    Panel9->setEnabled(false);
    Memo1->clear();
    QString text;
    // A single line gets a blank line before it, which moves it lower in the panel. With more
    // lines, they follow one another directly.
    if (lines.size() == 1) text = "\n";
    for (size_t i = 0; i < lines.size(); ++i) text += (i ? "\n" : "") + Q(lines[i]);
    Memo1->setPlainText(text);
    QTextCursor c(Memo1->document());
    // Selects the whole text so that every paragraph is centred.
    c.select(QTextCursor::Document);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    c.mergeBlockFormat(centred);
    ButtOK->setVisible(!question);
    ButtAno->setVisible(question);
    ButtNe->setVisible(question);
    // A question keeps no focus target. A notice remembers the widget that gets focus back when OK
    // closes it.
    focusAfterNotice_ = question ? nullptr : focusAfter;
    PlaceMessagePanel();
    Panel5->show();
    Panel5->raise();
    (question ? ButtNe : ButtOK)->setFocus();
}

bool TFrmMista::MessagePanelShown() const { return Panel5->isVisible(); }

void TFrmMista::PlaceMessagePanel() {
    // At most 560 wide, and narrower when the window is.
    const int w = std::min(width(), 560);
    // The text's height at the memo's width (the panel's margins, the memo's
    // frame and document margins off), then the buttons' row below it.
    const int margin = int(std::ceil(Memo1->document()->documentMargin()));
    // 32 is the message layout's left and right margins of 16 each. The scroll bar's width and 4
    // more pixels are also kept free, so the measured wrapping is no wider than the memo's.
    const int textW = w - 32 - 2 * Memo1->frameWidth() - 2 * margin -
                      Memo1->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, Memo1) - 4;
    const QFontMetrics fm(Memo1->font());
    // The very tall rectangle leaves the height unlimited, so the text wraps only by width.
    const QRect text = fm.boundingRect(QRect(0, 0, std::max(40, textW), 100000), Qt::TextWordWrap | Qt::AlignHCenter,
                                       Memo1->toPlainText());
    // One extra line height is added to the measured text.
    const int textH = text.height() + 2 * Memo1->frameWidth() + 2 * margin + fm.height();
    const int buttonsH = std::max(ButtOK->sizeHint().height(), ButtAno->sizeHint().height());
    // Adds the layout's 12 top and 12 bottom margins and 8 between text and buttons. The result is
    // at least 150 and at most the window's height: text 80 and buttons 30 give 142, which is
    // raised to 150.
    const int h = std::min(height(), std::max(150, 12 + textH + 8 + buttonsH + 12));
    Panel5->setGeometry(0, 0, w, h);
}

void TFrmMista::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    // Keeps a visible message panel fitted to the window's new size.
    if (Panel5->isVisible()) PlaceMessagePanel();
}

void TFrmMista::ButtOKClick() {
    // Ends a notice or a question alike: the controls are enabled again, and focus returns where
    // ShowMessagePanel was told.
    Panel9->setEnabled(true);
    Panel5->hide();
    if (focusAfterNotice_) focusAfterNotice_->setFocus();
    focusAfterNotice_ = nullptr;
}

// ---- the openers --------------------------------------------------------------------------

void ShowPlacesWindow() {
    // The parent is whichever window is active. ShowModal returns when the window closes, and the
    // window is deleted then.
    auto* w = new TFrmMista(QApplication::activeWindow());
    w->ShowModal();
    delete w;
}

void OpenPlacesWindow() {
    if (Form1) Form1->HidePopupPanels();
    // A zero place ID makes FormShow open at the first place.
    PersonWindowState.PlaceId = 0;
    if (!EditorOpenFlags[1]) RunPersonsWindowOnce();
    PlaceSyncEnabled = false;
    ShowPlacesWindow();
}

