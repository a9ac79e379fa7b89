// The persons window: its controls, layout, captions and openers.
#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include "core/Konstanty.h"
#include "core/Phrases.h"
#include "people/Narozky.h"
#include "people/Osoby.h"
#include "people/osoby/prefix_index.h"
#include "shell/Hlavni.h"
#include "shell/Openers.h"
#include "shell/PlaceLists.h"
#include "shell/StartupWindows.h"
#include "ui/Controls.h"
#include "ui/DatasetModel.h"
#include "ui/DateTimeEdit.h"
#include "ui/Glow.h"
#include "ui/Handler.h"
#include "shell/EditorControls.h"
#include "ui/Phrases.h"
#include "ui/MultiLineEdit.h"

namespace ctl = editor::osoby;

// The one persons window that the openers below share; CreatePersonsWindow makes a new window only
// while this is null, and the constructor passes it to the Window base.
TFrmOsoby* FrmOsoby = nullptr;

namespace {

// Every date and time edit of the window comes from here, so all four accept only years
// MinYear..MaxYear, the same bounds ShownMoment uses for stored values. The object name lets the
// edit be found by its ctl name.
DateTimeEdit* DateEditNamed(QWidget* parent, const char* name, DateTimeEdit::Mode mode) {
    auto* e = new DateTimeEdit(mode, parent);
    e->setObjectName(name);
    e->setYearRange(MinYear, MaxYear);
    return e;
}

// A one-column list of a table: no headers, whole rows, no editing.
QTableView* ListView(QWidget* parent, const char* name) {
    // Stretching the last section makes the single column fill the view's width. Fixed row heights
    // stop the user from dragging rows taller. Panel1Resize also sets the persons list's column
    // width directly.
    QTableView* v = OneColumnList(parent, name, 6);
    v->horizontalHeader()->setStretchLastSection(true);
    v->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    return v;
}

// Label defaults to QLabel; the events and notes tabs pass ElidedLabel for their headings. The
// font is bold and 1.15 times the label's own size, so a 10 pt label heading becomes 11.5 pt.
template <class Label = QLabel>
Label* Heading(QWidget* parent, const char* name) {
    auto* l = Named<Label>(parent, name);
    QFont f = l->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.15);
    l->setFont(f);
    return l;
}

// A glow that shows the next step (save, cancel, new event): on or off, never red.
void NextStepGlow(QWidget* w, const char* name) {
    AttachGlow(w, name);
    SetGlowColor(w, QColor::fromRgba(0xFF1E90FFu));
}

}  // namespace

// The order matters: BuildControls creates every widget that ConnectHandlers wires and that
// TranslatePersonForm gives text, so neither can run first.
TFrmOsoby::TFrmOsoby(QWidget* parent) : Window(parent, ctl::Window, FrmOsoby) {
    setModal(true);
    BuildControls();
    ConnectHandlers();
    TranslatePersonForm();
    // The places window lets go of the place lists while it moves the places table.
    placeListId_ = AddPlaceList([this](bool on) { PlaceListsFollow(on); });
}

// Unregisters the place-list callback added in the constructor, so the places window can no longer
// call PlaceListsFollow on a destroyed window.
TFrmOsoby::~TFrmOsoby() {
    RemovePlaceList(placeListId_);
    ReleaseTables();
}

// The tabs are added as TabItem1, TabItem3, TabItem2, so indices 0, 1 and 2 are the persons,
// events and notes tabs. TranslatePersonForm sets the tab texts by these indices, and
// TabControl1Change receives them.
void TFrmOsoby::BuildControls() {
    resize(1060, 700);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(8, 8, 8, 8);
    TabControl1 = Named<QTabWidget>(this, ctl::TabControl1);
    TabItem1 = Named<QWidget>(TabControl1, ctl::TabItem1);
    TabItem3 = Named<QWidget>(TabControl1, ctl::TabItem3);
    TabItem2 = Named<QWidget>(TabControl1, ctl::TabItem2);
    TabControl1->addTab(TabItem1, QString());
    TabControl1->addTab(TabItem3, QString());
    TabControl1->addTab(TabItem2, QString());
    outer->addWidget(TabControl1);
    BuildPersonsTab();
    BuildEventsTab();
    BuildNotesTab();
}

// Three columns share one row. The left panel stays between 220 and 300 pixels wide with stretch
// 0. The astrological column and the contact column both have stretch 3, so they split the
// remaining width equally. The buttons sit below the row.
void TFrmOsoby::BuildPersonsTab() {
    auto* tab = new QVBoxLayout(TabItem1);
    tab->setContentsMargins(8, 8, 8, 8);
    auto* row = new QHBoxLayout();
    row->setSpacing(16);
    tab->addLayout(row, 1);

    // Left: the search and the persons.
    Panel1 = Named<QWidget>(TabItem1, ctl::Panel1);
    Panel1->setMinimumWidth(220);
    Panel1->setMaximumWidth(300);
    auto* left = new QVBoxLayout(Panel1);
    left->setContentsMargins(0, 0, 0, 0);
    SearchOsoba = Named<QLineEdit>(Panel1, "SearchOsoba");
    SearchOsoba->setClearButtonEnabled(true);
    GridOsoby = ListView(Panel1, "GridOsoby");
    left->addWidget(SearchOsoba, 0, Qt::AlignLeft);
    left->addWidget(GridOsoby, 1);
    // Panel1 resizes are caught in eventFilter, which calls Panel1Resize to fit the search field
    // and the list to the new width.
    Panel1->installEventFilter(this);
    row->addWidget(Panel1, 0);

    // Middle: the astrological data.
    auto* astro = new QVBoxLayout();
    astro->setSpacing(6);
    Label8 = Heading(TabItem1, "Label8");
    astro->addWidget(Label8);
    EditJmeno = Named<QLineEdit>(TabItem1, ctl::EditJmeno);
    AttachGlow(EditJmeno, ctl::ShadowJmeno);
    astro->addWidget(EditJmeno);
    TMSFMXRadioGroup1 = Named<QGroupBox>(TabItem1, ctl::TMSFMXRadioGroup1);
    // Button ids 0..2 equal the SexItem indices, and idClicked hands that id to
    // TMSFMXRadioGroup1RadioButtonChange.
    SexItems = new QButtonGroup(TMSFMXRadioGroup1);
    SexItems->setObjectName("TMSFMXRadioGroup1Items");
    {
        auto* g = new QHBoxLayout(TMSFMXRadioGroup1);
        for (int i = 0; i < 3; ++i) {
            SexItem[i] = new QRadioButton(TMSFMXRadioGroup1);
            SexItem[i]->setObjectName(QString("TMSFMXRadioGroup1Item%1").arg(i));
            SexItems->addButton(SexItem[i], i);
            g->addWidget(SexItem[i], 1);
        }
    }
    astro->addWidget(TMSFMXRadioGroup1);
    CheckBox1 = Named<QCheckBox>(TabItem1, "CheckBox1");
    astro->addWidget(CheckBox1);
    Label1 = Named<QLabel>(TabItem1, "Label1");
    astro->addWidget(Label1);
    {
        auto* dates = new QHBoxLayout();
        DateEdit1 = DateEditNamed(TabItem1, ctl::DateEdit1, DateTimeEdit::Mode::Date);
        TimeEdit1 = DateEditNamed(TabItem1, ctl::TimeEdit1, DateTimeEdit::Mode::Time);
        AttachGlow(DateEdit1, "ShadowDatum");
        AttachGlow(TimeEdit1, "ShadowCas");
        TMSFMXButton1 = NamedButton(TabItem1, "TMSFMXButton1");
        dates->addWidget(DateEdit1);
        dates->addWidget(TimeEdit1);
        dates->addWidget(TMSFMXButton1);
        dates->addStretch(1);
        astro->addLayout(dates);
    }
    Label2 = Named<QLabel>(TabItem1, "Label2");
    astro->addWidget(Label2);
    SearchMisto = Named<QLineEdit>(TabItem1, "SearchMisto");
    SearchMisto->setClearButtonEnabled(true);
    astro->addWidget(SearchMisto);
    GridMista = ListView(TabItem1, "GridMista");
    GridMista->setMinimumHeight(150);
    // Key releases on this list reach eventFilter, where arrow and paging keys choose a place just
    // as a click does.
    GridMista->installEventFilter(this);
    astro->addWidget(GridMista, 1);
    LabelStat = Named<QLabel>(TabItem1, ctl::LabelStat);
    LabelStat->setWordWrap(true);
    astro->addWidget(LabelStat);
    {
        auto* zone = new QHBoxLayout();
        LabelZona = Named<QLabel>(TabItem1, ctl::LabelZona);
        TMSFMXButton2 = NamedButton(TabItem1, "TMSFMXButton2");
        zone->addWidget(LabelZona, 1);
        zone->addWidget(TMSFMXButton2);
        astro->addLayout(zone);
    }
    row->addLayout(astro, 3);

    // Right: the contact data.
    auto* contact = new QVBoxLayout();
    contact->setSpacing(6);
    Label6 = Heading(TabItem1, "Label6");
    contact->addWidget(Label6);
    auto* form = new QGridLayout();
    form->setHorizontalSpacing(8);
    form->setVerticalSpacing(6);
    // Label i goes in row i, column 0, and its edit TMSFMXEdit[i + 1] goes in column 1. Slot 0 of
    // TMSFMXEdit stays null, so edit indices 1..8 match the "TMSFMXEdit%1" object names and the
    // contactFields entries bound below.
    QLabel** labels[8] = {&Label9, &Label10, &Label11, &Label12, &Label13, &Label14, &Label15, &Label16};
    const char* labelNames[8] = {"Label9", "Label10", "Label11", "Label12", "Label13", "Label14", "Label15", "Label16"};
    TMSFMXEdit[0] = nullptr;
    for (int i = 0; i < 8; ++i) {
        *labels[i] = Named<QLabel>(TabItem1, labelNames[i]);
        TMSFMXEdit[i + 1] = Named<QLineEdit>(TabItem1, QString("TMSFMXEdit%1").arg(i + 1).toLatin1().constData());
        TMSFMXEdit[i + 1]->setMinimumWidth(200);
        form->addWidget(*labels[i], i, 0);
        form->addWidget(TMSFMXEdit[i + 1], i, 1);
    }
    form->setColumnStretch(1, 1);
    contact->addLayout(form);
    {
        auto* links = new QHBoxLayout();
        ButtMail = NamedButton(TabItem1, "ButtMail");
        ButtWeb = NamedButton(TabItem1, "ButtWeb");
        links->addStretch(1);
        links->addWidget(ButtMail);
        links->addWidget(ButtWeb);
        contact->addLayout(links);
    }
    Label7 = Named<QLabel>(TabItem1, "Label7");
    contact->addWidget(Label7);
    Memo1 = Named<MultiLineEdit>(TabItem1, "Memo1");
    contact->addWidget(Memo1, 1);
    row->addLayout(contact, 3);

    // The buttons.
    auto* buttons = new QHBoxLayout();
    BtnOprav = NamedButton(TabItem1, ctl::BtnOprav);
    BtnZrus = NamedButton(TabItem1, ctl::BtnZrus);
    BtnUlozit = NamedButton(TabItem1, ctl::BtnUlozit);
    BtnNova = NamedButton(TabItem1, ctl::BtnNova);
    BtnSmaz = NamedButton(TabItem1, ctl::BtnSmaz);
    Button4 = NamedButton(TabItem1, "Button4");
    // Only cancel and save get a glow on this tab. The events tab also gives its new-event button
    // one.
    NextStepGlow(BtnZrus, ctl::ShadowZrus);
    NextStepGlow(BtnUlozit, ctl::ShadowUloz);
    for (QPushButton* b : {BtnOprav, BtnZrus, BtnUlozit, BtnNova, BtnSmaz}) buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(Button4);
    tab->addLayout(buttons);

    // The second argument is false for every field of the persons and notes tabs and true for the
    // two event fields. "Pozn" is bound twice, once with each value: MemoPozn with false and Memo2
    // with true.
    Bind(EditJmeno, false, "Jmeno");
    // Entry 0 is null so that contactFields[i] belongs to TMSFMXEdit[i]. The order Ulice..Tel
    // follows the rows labelled Label9..Label16.
    static const char* contactFields[9] = {nullptr, "Ulice", "Mesto", "PSC", "Kraj", "Stat", "Mail", "Web", "Tel"};
    for (int i = 1; i <= 8; ++i) Bind(TMSFMXEdit[i], false, contactFields[i]);
    Bind(Memo1, false, "Adresa");
}

// A heading sits above a row that splits 2:3 between the events grid and Panel12, the editor of
// one event. The buttons are below.
void TFrmOsoby::BuildEventsTab() {
    auto* tab = new QVBoxLayout(TabItem3);
    tab->setContentsMargins(8, 8, 8, 8);
    Label3 = Heading<ElidedLabel>(TabItem3, "Label3");
    tab->addWidget(Label3);
    auto* row = new QHBoxLayout();
    row->setSpacing(16);
    tab->addLayout(row, 1);
    GridEvent = Named<QTableView>(TabItem3, "GridEvent");
    GridEvent->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridEvent->setSelectionMode(QAbstractItemView::SingleSelection);
    GridEvent->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridEvent->verticalHeader()->hide();
    GridEvent->setWordWrap(false);
    // Each row is one line of text plus 6 pixels, so with word wrap off each event takes exactly
    // one line.
    GridEvent->verticalHeader()->setDefaultSectionSize(GridEvent->fontMetrics().height() + 6);
    GridEvent->setMinimumWidth(120 + 285 + 24);
    row->addWidget(GridEvent, 2);

    Panel12 = Named<QWidget>(TabItem3, ctl::Panel12);
    auto* ed = new QVBoxLayout(Panel12);
    ed->setContentsMargins(0, 0, 0, 0);
    ed->setSpacing(6);
    Label19 = Named<QLabel>(Panel12, "Label19");
    EditEvent = Named<QLineEdit>(Panel12, ctl::EditEvent);
    AttachGlow(EditEvent, ctl::ShadowEdutEvent);
    ed->addWidget(Label19);
    ed->addWidget(EditEvent);
    Label4 = Named<QLabel>(Panel12, "Label4");
    ed->addWidget(Label4);
    {
        auto* dates = new QHBoxLayout();
        DateEditEvent = DateEditNamed(Panel12, ctl::DateEditEvent, DateTimeEdit::Mode::Date);
        TimeEditEvent = DateEditNamed(Panel12, ctl::TimeEditEvent, DateTimeEdit::Mode::Time);
        TMSFMXButton4 = NamedButton(Panel12, "TMSFMXButton4");
        dates->addWidget(DateEditEvent);
        dates->addWidget(TimeEditEvent);
        dates->addWidget(TMSFMXButton4);
        dates->addStretch(1);
        ed->addLayout(dates);
    }
    Label5 = Named<QLabel>(Panel12, "Label5");
    ed->addWidget(Label5);
    SearchMistaEvent = Named<QLineEdit>(Panel12, "SearchMistaEvent");
    SearchMistaEvent->setClearButtonEnabled(true);
    ed->addWidget(SearchMistaEvent);
    MistaEvent = ListView(Panel12, "MistaEvent");
    MistaEvent->setMinimumHeight(130);
    MistaEvent->installEventFilter(this);
    ed->addWidget(MistaEvent, 1);
    LabelEventStat = Named<QLabel>(Panel12, ctl::LabelEventStat);
    LabelEventStat->setWordWrap(true);
    ed->addWidget(LabelEventStat);
    {
        auto* zone = new QHBoxLayout();
        LabelEventZona = Named<QLabel>(Panel12, ctl::LabelEventZona);
        TMSFMXButton5 = NamedButton(Panel12, "TMSFMXButton5");
        zone->addWidget(LabelEventZona, 1);
        zone->addWidget(TMSFMXButton5);
        ed->addLayout(zone);
    }
    Label17 = Named<QLabel>(Panel12, "Label17");
    Memo2 = Named<MultiLineEdit>(Panel12, "Memo2");
    Memo2->setMaximumHeight(110);
    ed->addWidget(Label17);
    ed->addWidget(Memo2);
    row->addWidget(Panel12, 3);

    auto* buttons = new QHBoxLayout();
    ButtEOpravit = NamedButton(TabItem3, ctl::ButtEOpravit);
    ButtEUlozit = NamedButton(TabItem3, ctl::ButtEUlozit);
    ButtEZrusit = NamedButton(TabItem3, ctl::ButtEZrusit);
    ButtENova = NamedButton(TabItem3, ctl::ButtENova);
    ButtESmaz = NamedButton(TabItem3, ctl::ButtESmaz);
    ButtEZavrit = NamedButton(TabItem3, "ButtEZavrit");
    NextStepGlow(ButtEUlozit, ctl::ShadowEUloz);
    NextStepGlow(ButtEZrusit, ctl::ShadowEZrusit);
    NextStepGlow(ButtENova, ctl::ShadowENova);
    for (QPushButton* b : {ButtEOpravit, ButtEUlozit, ButtEZrusit, ButtENova, ButtESmaz}) buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(ButtEZavrit);
    tab->addLayout(buttons);

    // Both event fields are bound with true, unlike every persons-tab field.
    Bind(EditEvent, true, "Nazev");
    Bind(Memo2, true, "Pozn");
}

// A heading, the MemoPozn notes bound to the persons "Pozn" field, a save button and a close
// button.
void TFrmOsoby::BuildNotesTab() {
    auto* tab = new QVBoxLayout(TabItem2);
    tab->setContentsMargins(8, 8, 8, 8);
    Label18 = Heading<ElidedLabel>(TabItem2, "Label18");
    tab->addWidget(Label18);
    MemoPozn = Named<MultiLineEdit>(TabItem2, "MemoPozn");
    tab->addWidget(MemoPozn, 1);
    auto* buttons = new QHBoxLayout();
    Button2 = NamedButton(TabItem2, "Button2");
    Button5 = NamedButton(TabItem2, "Button5");
    buttons->addWidget(Button2);
    buttons->addStretch(1);
    buttons->addWidget(Button5);
    tab->addLayout(buttons);
    Bind(MemoPozn, false, "Pozn");
}

// Button4, ButtEZavrit and Button5 are the close buttons of the three tabs, and all of them go to
// Button4Click. Handlers for widgets that need focus-out or key events are added through
// eventFilter instead.
void TFrmOsoby::ConnectHandlers() {
    On(Button4, &QPushButton::clicked, &TFrmOsoby::Button4Click);
    On(ButtEZavrit, &QPushButton::clicked, &TFrmOsoby::Button4Click);
    On(Button5, &QPushButton::clicked, &TFrmOsoby::Button4Click);
    // textEdited fires only for user edits, not for setText, so filling the field from code starts
    // no tracking. editingFinished fires on Return or on focus loss.
    On(SearchOsoba, &QLineEdit::textEdited, &TFrmOsoby::SearchOsobaChangeTracking);
    On(SearchOsoba, &QLineEdit::editingFinished, &TFrmOsoby::SearchOsobaChange);
    On(BtnOprav, &QPushButton::clicked, &TFrmOsoby::BtnOpravClick);
    On(BtnZrus, &QPushButton::clicked, &TFrmOsoby::BtnZrusClick);
    On(BtnNova, &QPushButton::clicked, &TFrmOsoby::BtnNovaClick);
    On(BtnUlozit, &QPushButton::clicked, &TFrmOsoby::BtnUlozitClick);
    On(BtnSmaz, &QPushButton::clicked, &TFrmOsoby::BtnSmazClick);
    On(SexItems, &QButtonGroup::idClicked, &TFrmOsoby::TMSFMXRadioGroup1RadioButtonChange);
    // clicked fires only for user clicks, not for setChecked, so loading a record into the box
    // does not call CheckBox1Edited.
    On(CheckBox1, &QCheckBox::clicked, &TFrmOsoby::CheckBox1Edited);
    On(DateEdit1, &DateTimeEdit::changed, &TFrmOsoby::DateEdit1Change);
    On(TimeEdit1, &DateTimeEdit::changed, &TFrmOsoby::TimeEdit1Change);
    On(TMSFMXButton1, &QPushButton::clicked, &TFrmOsoby::TMSFMXButton1Click);
    On(GridMista, &QTableView::clicked, &TFrmOsoby::GridMistaClick);
    On(SearchMisto, &QLineEdit::textEdited, &TFrmOsoby::SearchMistoChangeTracking);
    On(TMSFMXButton2, &QPushButton::clicked, &TFrmOsoby::TMSFMXButton2Click);
    On(ButtMail, &QPushButton::clicked, &TFrmOsoby::ButtMailClick);
    On(ButtWeb, &QPushButton::clicked, &TFrmOsoby::ButtWebClick);
    On(Button2, &QPushButton::clicked, &TFrmOsoby::Button2Click);
    On(TabControl1, &QTabWidget::currentChanged, &TFrmOsoby::TabControl1Change);
    On(ButtENova, &QPushButton::clicked, &TFrmOsoby::ButtENovaClick);
    On(ButtEOpravit, &QPushButton::clicked, &TFrmOsoby::ButtEOpravitClick);
    On(ButtEUlozit, &QPushButton::clicked, &TFrmOsoby::ButtEUlozitClick);
    On(ButtEZrusit, &QPushButton::clicked, &TFrmOsoby::ButtEZrusitClick);
    On(ButtESmaz, &QPushButton::clicked, &TFrmOsoby::ButtESmazClick);
    On(DateEditEvent, &DateTimeEdit::changed, &TFrmOsoby::DateEditEventChange);
    On(TimeEditEvent, &DateTimeEdit::changed, &TFrmOsoby::TimeEditEventChange);
    On(TMSFMXButton4, &QPushButton::clicked, &TFrmOsoby::TMSFMXButton4Click);
    On(MistaEvent, &QTableView::clicked, &TFrmOsoby::MistaEventClick);
    On(SearchMistaEvent, &QLineEdit::textEdited, &TFrmOsoby::SearchMistaEventChangeTracking);
    On(TMSFMXButton5, &QPushButton::clicked, &TFrmOsoby::TMSFMXButton5Click);
    // The first four widgets are watched for FocusOut, which runs their Exit handlers. SearchOsoba
    // is watched for KeyPress so that SearchOsobaKeyDown can swallow keys.
    for (QWidget* w : {static_cast<QWidget*>(EditJmeno), static_cast<QWidget*>(DateEdit1),
                       static_cast<QWidget*>(TimeEdit1), static_cast<QWidget*>(EditEvent),
                       static_cast<QWidget*>(SearchOsoba)})
        w->installEventFilter(this);
}

// Sets every caption and can be called again. Tab texts go by the indices fixed in BuildControls,
// so a change to the tab order must also change the indices here.
void TFrmOsoby::TranslatePersonForm() {
    setWindowTitle(P(149));
    TabControl1->setTabText(0, P(630));
    TabControl1->setTabText(1, P(661));
    TabControl1->setTabText(2, P(632));
    SearchOsoba->setPlaceholderText(P(1154));
    Label8->setText(P(1370));
    EditJmeno->setPlaceholderText(P(1371));
    TMSFMXRadioGroup1->setTitle(P(455));
    SexItem[0]->setText(P(457));
    SexItem[1]->setText(P(456));
    SexItem[2]->setText(P(1143));  // the main window's word for the same value
    CheckBox1->setText(P(1140));
    Label1->setText(Colon(460));
    TMSFMXButton1->setText(P(464));
    TMSFMXButton4->setText(P(464));
    Label2->setText(Colon(458));
    SearchMisto->setPlaceholderText(P(1155));
    SearchMistaEvent->setPlaceholderText(P(1155));
    TMSFMXButton2->setText(P(1373));
    TMSFMXButton5->setText(P(1373));
    LabelZona->setText(Colon(287));
    LabelEventZona->setText(Colon(287));
    Label6->setText(P(1374));
    Label9->setText(Colon(1338));
    Label10->setText(Colon(1375));
    Label11->setText(Colon(1376));
    Label12->setText(Colon(1377));
    Label13->setText(Colon(111));
    Label14->setText(Colon(633));
    Label15->setText(Colon(635));
    Label16->setText(Colon(637));
    Label7->setText(P(629) + " ...");
    ButtMail->setText(P(634));
    ButtWeb->setText(P(1378));
    BtnOprav->setText(P(1379));
    ButtEOpravit->setText(P(1379));
    BtnUlozit->setText(P(299));
    ButtEUlozit->setText(P(299));
    Button2->setText(P(299));
    BtnZrus->setText(P(1233));
    ButtEZrusit->setText(P(1233));
    BtnNova->setText(P(1066));
    BtnSmaz->setText(P(658));
    Button4->setText(P(1029));
    ButtEZavrit->setText(P(1029));
    Button5->setText(P(1029));
    // While eventsModel_ is still null, the grid captions are skipped; a later call of this method
    // sets them.
    if (eventsModel_) {
        eventsModel_->setCaption(0, P(152));
        eventsModel_->setCaption(1, P(662));
    }
    Label19->setText(Colon(662));
    EditEvent->setPlaceholderText(P(662));
    Label4->setText(Colon(1380));
    Label5->setText(Colon(1381));
    Label17->setText(Colon(284));
    ButtENova->setText(P(1382));
    ButtESmaz->setText(P(1152));
    for (DateTimeEdit* e : {DateEdit1, TimeEdit1, DateEditEvent, TimeEditEvent}) e->retranslate();
}

// The search field is the panel's width less 20 pixels, with a floor of 60. The list column is the
// width less 25, with a floor of 40. At 220 pixels that gives 200 and 195. At 70 pixels it gives
// 60 (the floor instead of 50) and 45.
void TFrmOsoby::Panel1Resize() {
    const int w = Panel1->width();
    SearchOsoba->setFixedWidth(std::max(60, w - 20));
    GridOsoby->setColumnWidth(0, std::max(40, w - 25));
}

// ---- showing and closing -----------------------------------------------------------

void TFrmOsoby::Button4Click() { close(); }

// Every handler started from eventFilter runs its body through RunHandler with this window, never
// directly.
void TFrmOsoby::Handle(const std::function<void()>& body) { RunHandler(body, this); }

// The filter returns true only when SearchOsobaKeyDown takes a key, and that swallows the key
// before the search field sees it. Every other event goes on to QDialog::eventFilter, which lets
// it through, so the watched widgets still handle focus changes, resizes and keys themselves.
bool TFrmOsoby::eventFilter(QObject* watched, QEvent* e) {
    if (watched == Panel1 && e->type() == QEvent::Resize) {
        Handle([&] { Panel1Resize(); });
    } else if (e->type() == QEvent::FocusOut) {
        if (watched == EditJmeno) Handle([&] { EditJmenoExit(); });
        else if (watched == DateEdit1) Handle([&] { DateEdit1Exit(); });
        else if (watched == TimeEdit1) Handle([&] { TimeEdit1Exit(); });
        else if (watched == EditEvent) Handle([&] { EditEventExit(); });
    } else if (e->type() == QEvent::KeyPress && watched == SearchOsoba) {
        bool taken = false;
        // taken starts false, so the key reaches the search field unless SearchOsobaKeyDown
        // returned true.
        Handle([&] { taken = SearchOsobaKeyDown(static_cast<QKeyEvent*>(e)->key()); });
        if (taken) return true;
    } else if (e->type() == QEvent::KeyRelease && (watched == GridMista || watched == MistaEvent)) {
        // Moving through a place list with the keys chooses the place like a click.
        switch (static_cast<QKeyEvent*>(e)->key()) {
        // The view acts on the key press, so by the time the key is released the newly chosen row
        // is already current when the click handler runs.
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Home:
        case Qt::Key_End:
            // A disabled place list does not choose a place from the keyboard.
            if (static_cast<QWidget*>(watched)->isEnabled())
                Handle([&] { watched == GridMista ? GridMistaClick() : MistaEventClick(); });
            break;
        default: break;
        }
    }
    return QDialog::eventFilter(watched, e);
}

// ---- openers -------------------------------------------------------------------------

void CreatePersonsWindow(QWidget* parent) {
    // Called again, this keeps the existing window and ignores the new parent.
    if (!FrmOsoby) FrmOsoby = new TFrmOsoby(parent);
}

// Creates the window if needed with Form1 as parent, then shows it through ShowModal.
void ShowPersonsWindow() {
    CreatePersonsWindow(Form1);
    FrmOsoby->ShowModal();
}

// Same creation path as ShowPersonsWindow, but shows the window through ShowAndCloseOnce.
void RunPersonsWindowOnce() {
    CreatePersonsWindow(Form1);
    FrmOsoby->ShowAndCloseOnce();
}
