// The states window: its controls, layout, captions and openers.
#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>
#include <QVBoxLayout>

#include "core/Phrases.h"
#include "people/LC.h"
#include "people/NewStat.h"
#include "people/offsets/boxes.h"
#include "shell/AppState.h"
#include "db/Dataset.h"
#include "shell/Databases.h"
#include "ui/Collation.h"
#include "ui/Controls.h"
#include "ui/DatasetModel.h"
#include "ui/DateTimeEdit.h"
#include "ui/Handler.h"
#include "ui/Phrases.h"

// Stays null until CreateStatesWindows makes the window, which is then kept and reused.
TFrmLC* FrmLC = nullptr;

namespace {

// Each period edit shows date and time, limited to the years 1800 to 3000.
DateTimeEdit* PeriodEdit(QWidget* parent, const char* name) {
    auto* e = new DateTimeEdit(DateTimeEdit::Mode::DateTime, parent);
    e->setObjectName(name);
    e->setYearRange(1800, 3000);
    return e;
}

// One period panel: title, start and end, offset hours and minutes.
void LayPeriod(QWidget* panel, QLabel* title, QLabel* start, DateTimeEdit* from, QLabel* end, DateTimeEdit* to,
               QLabel* offset, HoursBox* h, QLabel* hl, MinutesBox* m, QLabel* ml) {
    // The title spans the row. Column 5 takes all the extra width, so the controls stay at the
    // left.
    auto* g = new QGridLayout(panel);
    g->setContentsMargins(10, 8, 10, 8);
    g->setHorizontalSpacing(8);
    QFont f = title->font();
    f.setBold(true);
    title->setFont(f);
    g->addWidget(title, 0, 0, 1, 6);
    g->addWidget(start, 1, 0);
    g->addWidget(from, 1, 1, 1, 4);
    g->addWidget(end, 2, 0);
    g->addWidget(to, 2, 1, 1, 4);
    g->addWidget(offset, 3, 0);
    g->addWidget(h, 3, 1);
    g->addWidget(hl, 3, 2);
    g->addWidget(m, 3, 3);
    g->addWidget(ml, 3, 4);
    g->setColumnStretch(5, 1);
}

}  // namespace

TFrmLC::TFrmLC(QWidget* parent) : Window(parent, "FrmLC", FrmLC) {
    setModal(true);
    BuildControls();
    TranslateRulesForm();
}

// The model is released before the widgets go, so the list never holds a deleted model.
TFrmLC::~TFrmLC() { ReleaseGrid(); }

void TFrmLC::BuildControls() {
    resize(980, 640);
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(10, 10, 10, 10);
    outer->setSpacing(12);

    // Left: the search and the states.
    Panel1 = Named<QWidget>(this, "Panel1");
    Panel1->setMinimumWidth(240);
    auto* left = new QVBoxLayout(Panel1);
    left->setContentsMargins(0, 0, 0, 0);
    Edit1 = Named<QLineEdit>(Panel1, "Edit1");
    Edit1->setClearButtonEnabled(true);
    StringGrid1 = OneColumnList(Panel1, "StringGrid1", 8);
    left->addWidget(Edit1, 0, Qt::AlignLeft);
    left->addWidget(StringGrid1, 1);
    outer->addWidget(Panel1, 0);

    // Right: the state, the year, the kind and its panels, the buttons.
    auto* right = new QVBoxLayout();
    right->setSpacing(10);
    Label3 = Named<QLabel>(this, "Label3");
    QFont big = Label3->font();
    big.setPointSizeF(big.pointSizeF() * 1.5);
    big.setBold(true);
    Label3->setFont(big);
    Label3->setWordWrap(true);
    right->addWidget(Label3);

    auto* yearRow = new QHBoxLayout();
    Label4 = Named<QLabel>(this, "Label4");
    SpinBox1 = Named<QSpinBox>(this, "SpinBox1");
    // The year box allows 1900 up to five years past the current one. FormShow raises the top
    // again on every opening.
    SpinBox1->setRange(1900, CurrentYear + 5);
    SpinBox1->setValue(CurrentYear);
    SpinBox1->setMinimumWidth(90);
    yearRow->addWidget(Label4);
    yearRow->addWidget(SpinBox1);
    yearRow->addStretch(1);
    right->addLayout(yearRow);

    RadioGroup1 = Named<QGroupBox>(this, "RadioGroup1");
    RadioGroup1Items = new QButtonGroup(RadioGroup1);
    RadioGroup1Items->setObjectName("RadioGroup1Items");
    auto* radios = new QGridLayout(RadioGroup1);
    radios->setHorizontalSpacing(24);
    // Each button's id equals its index, and RadioIndex reads the id as the kind: 0 none, 1 whole
    // year, 2 one period, 3 two periods. Items 0 and 1 fill the first column, and 2 and 3 the
    // second.
    for (int i = 0; i < 4; ++i) {
        RadioItems[i] = new QRadioButton(RadioGroup1);
        RadioItems[i]->setObjectName(QString("RadioGroup1Item%1").arg(i));
        RadioGroup1Items->addButton(RadioItems[i], i);
        radios->addWidget(RadioItems[i], i % 2, i / 2);
    }
    right->addWidget(RadioGroup1);

    auto* euRow = new QHBoxLayout();
    Button5 = NamedButton(this, "Button5");
    CheckBox1 = Named<QCheckBox>(this, "CheckBox1");
    euRow->addWidget(Button5);
    euRow->addSpacing(12);
    euRow->addWidget(CheckBox1);
    euRow->addStretch(1);
    right->addLayout(euRow);

    // The whole-year offset.
    Panel8 = Named<QGroupBox>(this, "Panel8");
    Label6 = Named<QLabel>(Panel8, "Label6");
    Label7 = Named<QLabel>(Panel8, "Label7");
    SpinBox2 = Named<HoursBox>(Panel8, "SpinBox2");
    Label8 = Named<QLabel>(Panel8, "Label8");
    SpinBox3 = Named<MinutesBox>(Panel8, "SpinBox3");
    Label9 = Named<QLabel>(Panel8, "Label9");
    {
        auto* g = new QGridLayout(Panel8);
        g->setContentsMargins(10, 8, 10, 8);
        g->setHorizontalSpacing(8);
        QFont f = Label6->font();
        f.setBold(true);
        Label6->setFont(f);
        g->addWidget(Label6, 0, 0, 1, 6);
        g->addWidget(Label7, 1, 0);
        g->addWidget(SpinBox2, 1, 1);
        g->addWidget(Label8, 1, 2);
        g->addWidget(SpinBox3, 1, 3);
        g->addWidget(Label9, 1, 4);
        g->setColumnStretch(5, 1);
    }
    right->addWidget(Panel8);

    // The first and the second period.
    Panel9 = Named<QGroupBox>(this, "Panel9");
    Label10 = Named<QLabel>(Panel9, "Label10");
    Label14 = Named<QLabel>(Panel9, "Label14");
    DateTimeEdit1 = PeriodEdit(Panel9, "DateTimeEdit1");
    Label15 = Named<QLabel>(Panel9, "Label15");
    DateTimeEdit2 = PeriodEdit(Panel9, "DateTimeEdit2");
    Label11 = Named<QLabel>(Panel9, "Label11");
    SpinBox4 = Named<HoursBox>(Panel9, "SpinBox4");
    Label12 = Named<QLabel>(Panel9, "Label12");
    SpinBox5 = Named<MinutesBox>(Panel9, "SpinBox5");
    Label13 = Named<QLabel>(Panel9, "Label13");
    LayPeriod(Panel9, Label10, Label14, DateTimeEdit1, Label15, DateTimeEdit2, Label11, SpinBox4, Label12, SpinBox5,
              Label13);
    right->addWidget(Panel9);

    Panel10 = Named<QGroupBox>(this, "Panel10");
    Label16 = Named<QLabel>(Panel10, "Label16");
    Label20 = Named<QLabel>(Panel10, "Label20");
    DateTimeEdit3 = PeriodEdit(Panel10, "DateTimeEdit3");
    Label21 = Named<QLabel>(Panel10, "Label21");
    DateTimeEdit4 = PeriodEdit(Panel10, "DateTimeEdit4");
    Label17 = Named<QLabel>(Panel10, "Label17");
    SpinBox6 = Named<HoursBox>(Panel10, "SpinBox6");
    Label18 = Named<QLabel>(Panel10, "Label18");
    SpinBox7 = Named<MinutesBox>(Panel10, "SpinBox7");
    Label19 = Named<QLabel>(Panel10, "Label19");
    LayPeriod(Panel10, Label16, Label20, DateTimeEdit3, Label21, DateTimeEdit4, Label17, SpinBox6, Label18, SpinBox7,
              Label19);
    right->addWidget(Panel10);
    right->addStretch(1);

    auto* buttons = new QHBoxLayout();
    Button7 = NamedButton(this, "Button7");
    Button3 = NamedButton(this, "Button3");
    Button2 = NamedButton(this, "Button2");
    Button1 = NamedButton(this, "Button1");
    Button6 = NamedButton(this, "Button6");
    buttons->addWidget(Button7);
    buttons->addWidget(Button3);
    buttons->addWidget(Button2);
    buttons->addWidget(Button1);
    buttons->addStretch(1);
    buttons->addWidget(Button6);
    right->addLayout(buttons);
    outer->addLayout(right, 1);

    // Each pair joins an hours box and a minutes box into one offset: whole_ for the whole year,
    // first_ and second_ for the periods.
    whole_ = new OffsetPair(SpinBox2, SpinBox3, this);
    first_ = new OffsetPair(SpinBox4, SpinBox5, this);
    second_ = new OffsetPair(SpinBox6, SpinBox7, this);
    // Bounds are indexed 1 to 4, matching the edit numbers. Index 0 is not used here.
    bounds_[1].edit = DateTimeEdit1;
    bounds_[2].edit = DateTimeEdit2;
    bounds_[3].edit = DateTimeEdit3;
    bounds_[4].edit = DateTimeEdit4;

    // The handlers, each through the guard.
    On(Edit1, &QLineEdit::textEdited, &TFrmLC::Edit1ChangeTracking);
    On(Edit1, &QLineEdit::editingFinished, &TFrmLC::Edit1Change);
    On(SpinBox1, &QSpinBox::valueChanged, &TFrmLC::SpinBox1ChangeTracking);
    On(RadioGroup1Items, &QButtonGroup::idClicked, &TFrmLC::RadioGroup1RadioButtonChange);
    On(DateTimeEdit1, &DateTimeEdit::changed, &TFrmLC::DateTimeEdit1Change);
    On(DateTimeEdit2, &DateTimeEdit::changed, &TFrmLC::DateTimeEdit2Change);
    On(DateTimeEdit3, &DateTimeEdit::changed, &TFrmLC::DateTimeEdit3Change);
    On(DateTimeEdit4, &DateTimeEdit::changed, &TFrmLC::DateTimeEdit4Change);
    On(Button5, &QPushButton::clicked, &TFrmLC::Button5Click);
    // Only a user change of the first period's offset is watched. It unchecks the group box.
    On(first_, &OffsetPair::userChanged, &TFrmLC::SpinBox4ChangeTracking);
    On(Button7, &QPushButton::clicked, &TFrmLC::Button7Click);
    On(Button1, &QPushButton::clicked, &TFrmLC::Button1Click);
    On(Button2, &QPushButton::clicked, &TFrmLC::Button2Click);
    On(Button3, &QPushButton::clicked, &TFrmLC::Button3Click);
    // Button6 closes the window through Button4Click.
    On(Button6, &QPushButton::clicked, &TFrmLC::Button4Click);
    // The filter watches key presses in the search, resizes of the left panel, and focus leaving
    // the offset boxes or the save button.
    for (QWidget* w : std::initializer_list<QWidget*>{Edit1, SpinBox2, SpinBox3, SpinBox4, SpinBox5, SpinBox6,
                                                      SpinBox7, Button7, Panel1})
        w->installEventFilter(this);
    // A spin box's text field receives the focus events.
    for (QSpinBox* s : std::initializer_list<QSpinBox*>{SpinBox2, SpinBox3, SpinBox4, SpinBox5, SpinBox6, SpinBox7})
        s->findChild<QLineEdit*>()->installEventFilter(this);
}

// The grid shows the states table's name column of the language, in the
// language's own name order; a click in it selects the state and shows its rule.
void TFrmLC::BindGrid() {
    db::Dataset* stat = IfOpen(DB.TableStat);
    if (!stat || !stat->hasField(StateNameField)) return;
    // LanguageIndex 0 and 1 pick their own collation. Any other value uses en_GB.
    static const char* const locales[3] = {"cs_CZ", "sk_SK", "en_GB"};
    stat->setTextCompare(CollatorTextCompare(QLocale(QString::fromLatin1(locales[LanguageIndex < 2 ? LanguageIndex : 2]))));
    stat->setOrder({StateNameField});
    // A new model is made only when there is none or the states table object has changed.
    // Otherwise the existing one is reused.
    if (!model_ || modelTable_ != stat) {
        ReleaseGrid();
        model_ = new DatasetModel(*stat, this);
        modelTable_ = stat;
        On(model_, &DatasetModel::currentRowChanged, [this] {
            // Moves made by the window's own handlers show the rule themselves
            // (the one handler running is this one).
            if (handling_ == 1) SpinBox1ChangeTracking();
        });
    }
    // The list shows the name column only.
    model_->setColumns({DatasetColumn{StateNameField, {}, false, {}, {}}});
    model_->attachView(StringGrid1);
    // Column widths are set to fit the panel's current width.
    Panel1Resize();
}

void TFrmLC::ReleaseGrid() {
    if (!model_) return;
    // The view is detached before the model is deleted, so it never points at a freed model.
    StringGrid1->setModel(nullptr);
    delete model_;
    model_ = nullptr;
    modelTable_ = nullptr;
}

// handling_ counts how deeply handlers are nested. The grid's row-change handler reads it to tell
// a user's move from one made by another handler.
void TFrmLC::Handle(const std::function<void()>& body) {
    ++handling_;
    RunHandler(body, this);
    --handling_;
}

bool TFrmLC::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::KeyPress && watched == Edit1) {
        bool taken = false;
        Handle([&] { taken = Edit1KeyDown(static_cast<QKeyEvent*>(e)->key()); });
        // An unused key continues to the base filter and the edit.
        if (taken) return true;
    }
    if (e->type() == QEvent::Resize && watched == Panel1) Handle([&] { Panel1Resize(); });
    if (e->type() == QEvent::FocusOut) {
        QObject* w = watched;
        // A spin box's inner text field is mapped to its spin box. The search edit is left as it
        // is.
        if (auto* le = qobject_cast<QLineEdit*>(w); le && le != Edit1) w = le->parent();
        if (w == SpinBox2 || w == SpinBox3) Handle([&] { SpinBox2Exit(); });
        if (w == SpinBox4 || w == SpinBox5) Handle([&] { SpinBox4Exit(); });
        if (w == SpinBox6 || w == SpinBox7) Handle([&] { SpinBox6Exit(); });
        if (w == Button7) Handle([&] { Button7Exit(); });
    }
    return QDialog::eventFilter(watched, e);
}

void TFrmLC::TranslateRulesForm() {
    setWindowTitle(Q(GetPhrase(375)));
    Edit1->setPlaceholderText(Q(GetPhrase(1271)));
    Button1->setText(Q(GetPhrase(1273)));
    Button2->setText(Q(GetPhrase(1274)));
    Button3->setText(Q(GetPhrase(1275)));
    Label4->setText(Colon(1276));
    RadioGroup1->setTitle(Q(GetPhrase(1277)));
    RadioItems[0]->setText(Q(GetPhrase(1278)));
    RadioItems[1]->setText(Q(GetPhrase(1279)));
    RadioItems[2]->setText(Q(GetPhrase(1280)));
    RadioItems[3]->setText(Q(GetPhrase(1281)));
    // The caption follows EuMode, so translating again while in EU mode keeps the leave caption.
    Button5->setText(Q(GetPhrase(EuMode ? 1294 : 1282)));
    CheckBox1->setText(Q(GetPhrase(1283)));
    Label6->setText(Q(GetPhrase(1284)));
    for (QLabel* l : {Label7, Label11, Label17}) l->setText(Colon(1285));
    for (QLabel* l : {Label8, Label12, Label18}) l->setText(Q(GetPhrase(84)));
    for (QLabel* l : {Label9, Label13, Label19}) l->setText(Q(GetPhrase(103)));
    Label10->setText(Q(GetPhrase(1286)));
    for (QLabel* l : {Label14, Label20}) l->setText(Colon(1287));
    for (QLabel* l : {Label15, Label21}) l->setText(Colon(1288));
    Label16->setText(Q(GetPhrase(1289)));
    Button7->setText(Q(GetPhrase(299)));
    Button6->setText(Q(GetPhrase(1029)));
}

void CreateStatesWindows(QWidget* parent) {
    // Both windows are made once. Later calls reuse them and ignore the parent.
    if (!FrmNewStat) FrmNewStat = new TFrmNewStat(parent);
    if (!FrmLC) FrmLC = new TFrmLC(parent);
}

void OpenStatesWindow() {
    CreateStatesWindows(nullptr);
    // Plain opening: FormShow starts at the first state and the current year.
    LCFromPerson = false;
    FrmLC->ShowModal();
}

void OpenStatesWindowAt(int stateId, int year) {
    CreateStatesWindows(nullptr);
    // FormShow goes to this state and uses the year only when it is within the year box's range.
    LCFromPerson = true;
    LCStateId = stateId;
    LCYear = year;
    FrmLC->ShowModal();
}
