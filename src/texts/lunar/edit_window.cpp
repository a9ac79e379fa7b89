// The lunar activity editor: its controls, layout, captions and the binding of
// its list to table "Luna".
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

#include "core/Konstanty.h"
#include "core/Phrases.h"
#include "shell/Databases.h"
#include "texts/LunarEdit.h"
#include "ui/Controls.h"
#include "ui/DatasetModel.h"
#include "ui/Glow.h"
#include "ui/Handler.h"
#include "ui/Phrases.h"

// Handed to the Window base by the constructor below.
TFrmLunarEdit* FrmLunarEdit = nullptr;

namespace {

// The phase boxes in the order of Faze1..Faze8.
constexpr int kPhaseCaptions[8] = {1118, 1306, 1115, 1307, 1116, 1308, 1117, 1309};

// `count` boxes in `columns` columns inside a group, in order.
void LayBoxes(QGroupBox* group, QCheckBox** boxes, int count, int columns, const char* name) {
    // Rows are count / columns rounded up: 12 boxes in 4 columns give 3 rows, so box i sits at row
    // i % 3 and column i / 3, and the fifth box (i = 4) lands at row 1, column 1.
    auto* g = new QGridLayout(group);
    const int rows = (count + columns - 1) / columns;
    for (int i = 0; i < count; ++i) {
        // The caller's array must hold at least count pointers.
        boxes[i] = new QCheckBox(group);
        // Names are the prefix plus a 1-based number, "Faze1" to "Faze8" for the phases.
        boxes[i]->setObjectName(QStringLiteral("%1%2").arg(QLatin1String(name)).arg(i + 1));
        // Down the columns: the first column holds the first rows.
        g->addWidget(boxes[i], i % rows, i / rows);
    }
}

}  // namespace

// BuildControls must run before ConnectHandlers, which uses the widget pointers it fills.
TFrmLunarEdit::TFrmLunarEdit(QWidget* parent) : Window(parent, "FrmLunarEdit", FrmLunarEdit) {
    setModal(true);
    BuildControls();
    ConnectHandlers();
}

TFrmLunarEdit::~TFrmLunarEdit() = default;

void TFrmLunarEdit::BuildControls() {
    resize(1000, 640);
    auto* outer = new QHBoxLayout(this);

    // The list and its search on the left.
    auto* left = new QVBoxLayout();
    SearchEdit = Named<QLineEdit>(this, "SearchEdit");
    SearchEdit->setClearButtonEnabled(true);
    Grid1 = OneColumnList(this, "Grid1", 6);
    Grid1->setMinimumWidth(300);
    left->addWidget(SearchEdit);
    left->addWidget(Grid1, 1);
    outer->addLayout(left, 2);

    // The activity on the right.
    auto* right = new QVBoxLayout();
    Label1 = Named<QLabel>(this, "Label1");
    Edit1 = Named<QLineEdit>(this, "Edit1");
    right->addWidget(Label1);
    right->addWidget(Edit1);

    auto* row = new QHBoxLayout();
    CheckFaze = Named<QGroupBox>(this, "CheckFaze");
    // Eight boxes in two columns give four rows, so Faze1 to Faze4 fill the first column.
    LayBoxes(CheckFaze, FazeBoxes, 8, 2, "Faze");
    AttachGlow(CheckFaze, QStringLiteral("ShadowFaze"));
    row->addWidget(CheckFaze, 2);
    RadioStoupa = Named<QGroupBox>(this, "RadioStoupa");
    // Each radio's id in the group is its index in StoupaItems (0 to 2), which is the id idToggled
    // reports.
    RadioStoupaItems = new QButtonGroup(RadioStoupa);
    auto* radios = new QVBoxLayout(RadioStoupa);
    for (int i = 0; i < 3; ++i) {
        StoupaItems[i] = new QRadioButton(RadioStoupa);
        StoupaItems[i]->setObjectName(QStringLiteral("RadioStoupa%1").arg(i));
        RadioStoupaItems->addButton(StoupaItems[i], i);
        radios->addWidget(StoupaItems[i]);
    }
    radios->addStretch(1);
    row->addWidget(RadioStoupa, 1);
    right->addLayout(row);

    CheckZnameni = Named<QGroupBox>(this, "CheckZnameni");
    // Twelve boxes in four columns give three rows, so Znameni1 to Znameni3 fill the first column.
    LayBoxes(CheckZnameni, ZnameniBoxes, 12, 4, "Znameni");
    right->addWidget(CheckZnameni);
    auto* signs = new QHBoxLayout();
    Label2 = Named<QLabel>(this, "Label2");
    Button6 = NamedButton(this, "Button6");
    Button9 = NamedButton(this, "Button9");
    Button7 = NamedButton(this, "Button7");
    Button8 = NamedButton(this, "Button8");
    Button2 = NamedButton(this, "Button2");
    Button3 = NamedButton(this, "Button3");
    signs->addWidget(Label2);
    // This left-to-right order, Button6, Button9, Button7, Button8, matches the indexes 0 to 3
    // they pass to SignGroupClick.
    for (QPushButton* b : {Button6, Button9, Button7, Button8}) signs->addWidget(b);
    signs->addStretch(1);
    signs->addWidget(Button2);
    signs->addWidget(Button3);
    right->addLayout(signs);

    CheckMesic = Named<QGroupBox>(this, "CheckMesic");
    LayBoxes(CheckMesic, MesicBoxes, 12, 4, "Mesic");
    AttachGlow(CheckMesic, QStringLiteral("ShadowMesic"));
    right->addWidget(CheckMesic);
    auto* months = new QHBoxLayout();
    Button4 = NamedButton(this, "Button4");
    Button5 = NamedButton(this, "Button5");
    months->addStretch(1);
    months->addWidget(Button4);
    months->addWidget(Button5);
    right->addLayout(months);
    right->addStretch(1);

    auto* actions = new QHBoxLayout();
    ButtNova = NamedButton(this, "ButtNova");
    ButtUloz = NamedButton(this, "ButtUloz");
    ButtZrus = NamedButton(this, "ButtZrus");
    ButtSmaz = NamedButton(this, "ButtSmaz");
    Button1 = NamedButton(this, "Button1");
    for (QPushButton* b : {ButtNova, ButtUloz, ButtZrus, ButtSmaz}) actions->addWidget(b);
    actions->addStretch(1);
    actions->addWidget(Button1);
    right->addLayout(actions);
    outer->addLayout(right, 3);
}

void TFrmLunarEdit::ConnectHandlers() {
    On(Edit1, &QLineEdit::textEdited, &TFrmLunarEdit::StartLunarEdit);
    for (int i = 0; i < 8; ++i) {
        // toggled also fires when the code sets a box, clicked only when the user clicks it; the
        // lambda passes the box's 0-based index.
        On(FazeBoxes[i], &QCheckBox::toggled, [this, i] { CheckFazeCheckBoxChange(i); });
        On(FazeBoxes[i], &QCheckBox::clicked, &TFrmLunarEdit::CheckFazeCheckBoxClick);
    }
    for (int i = 0; i < 12; ++i) {
        // Sign boxes only mark the activity as edited; unlike month boxes they have no click
        // handler.
        On(ZnameniBoxes[i], &QCheckBox::toggled, &TFrmLunarEdit::StartLunarEdit);
        On(MesicBoxes[i], &QCheckBox::toggled, &TFrmLunarEdit::StartLunarEdit);
        On(MesicBoxes[i], &QCheckBox::clicked, &TFrmLunarEdit::CheckMesicCheckBoxClick);
    }
    // Switching radios emits idToggled twice, once off for the old button and once on for the new
    // one; acting only on the "on" call starts the edit once.
    On(RadioStoupaItems, &QButtonGroup::idToggled, [this](int, bool on) {
        if (on) StartLunarEdit();
    });
    On(Button6, &QPushButton::clicked, [this] { SignGroupClick(0); });
    On(Button9, &QPushButton::clicked, [this] { SignGroupClick(1); });
    On(Button7, &QPushButton::clicked, [this] { SignGroupClick(2); });
    On(Button8, &QPushButton::clicked, [this] { SignGroupClick(3); });
    On(Button2, &QPushButton::clicked, [this] { SetAllSigns(true); });
    On(Button3, &QPushButton::clicked, [this] { SetAllSigns(false); });
    On(Button4, &QPushButton::clicked, [this] { SetAllMonths(true); });
    On(Button5, &QPushButton::clicked, [this] { SetAllMonths(false); });
    On(ButtNova, &QPushButton::clicked, [this] { ButtNovaClick(); });
    On(ButtUloz, &QPushButton::clicked, [this] { ButtUlozClick(); });
    On(ButtZrus, &QPushButton::clicked, [this] { ButtZrusClick(); });
    On(ButtSmaz, &QPushButton::clicked, [this] { ButtSmazClick(); });
    On(Button1, &QPushButton::clicked, [this] { Button1Click(); });
    // textChanged fires for changes made by code as well, unlike textEdited on Edit1.
    On(SearchEdit, &QLineEdit::textChanged, &TFrmLunarEdit::SearchEditChangeTracking);
    // Without the filter, key presses on the search box would never reach eventFilter.
    SearchEdit->installEventFilter(this);
}

bool TFrmLunarEdit::eventFilter(QObject* watched, QEvent* e) {
    // Only key presses on the search box are handled here; a true result from SearchEditKeyDown
    // stops the key from reaching the line edit.
    if (watched == SearchEdit && e->type() == QEvent::KeyPress) {
        bool taken = false;
        RunHandler([&] { taken = SearchEditKeyDown(static_cast<QKeyEvent*>(e)->key()); }, this);
        return taken;
    }
    // Every other event goes to the dialog's default handling.
    return QDialog::eventFilter(watched, e);
}

void TFrmLunarEdit::TranslateLunarEditor() {
    setWindowTitle(Q(GetPhrase(1303)));
    Label1->setText(Colon(1304));
    CheckFaze->setTitle(Colon(1305));
    // Phase captions are not consecutive phrase numbers, so kPhaseCaptions maps each box index to
    // its phrase.
    for (int i = 0; i < 8; ++i) FazeBoxes[i]->setText(Q(GetPhrase(kPhaseCaptions[i])));
    RadioStoupa->setTitle(Q(GetPhrase(1310)));
    // Radio i gets phrase 1311 + i, so the three radios get 1311, 1312 and 1313.
    for (int i = 0; i < 3; ++i) StoupaItems[i]->setText(Q(GetPhrase(1311 + i)));
    CheckZnameni->setTitle(Q(GetPhrase(1314)));
    // SignNames is read from index 1, so box i shows sign i + 1.
    for (int i = 0; i < 12; ++i) ZnameniBoxes[i]->setText(Q(SignNames[i + 1]));
    Label2->setText(Colon(132));
    Button6->setText(Q(GetPhrase(1315)));
    Button9->setText(Q(GetPhrase(1316)));
    Button7->setText(Q(GetPhrase(1317)));
    Button8->setText(Q(GetPhrase(1318)));
    // The sign and month "all" buttons share phrase 306, and the "none" buttons share 1320.
    Button2->setText(Q(GetPhrase(306)));
    Button3->setText(Q(GetPhrase(1320)));
    CheckMesic->setTitle(Colon(1321));
    // Month boxes show the plain numbers 1 to 12 and need no phrase.
    for (int i = 0; i < 12; ++i) MesicBoxes[i]->setText(QString::number(i + 1));
    Button4->setText(Q(GetPhrase(306)));
    Button5->setText(Q(GetPhrase(1320)));
    SearchEdit->setPlaceholderText(Q(GetPhrase(1322)));
    ButtNova->setText(Q(GetPhrase(1323)));
    ButtUloz->setText(Q(GetPhrase(299)));
    ButtZrus->setText(Q(GetPhrase(1233)));
    ButtSmaz->setText(Q(GetPhrase(1148)));
    Button1->setText(Q(GetPhrase(1029)));
}

void TFrmLunarEdit::BindGrid() {
    db::Dataset* luna = IfOpen(DB.TableLuna);
    // When the table is not open, the list keeps whatever model it had.
    if (!luna) return;
    // A new model is made only when there is none or the table's dataset object has changed, so
    // the row-change connection is made once per model; deleting the old model also drops its
    // connection.
    if (!model_ || &model_->dataset() != luna) {
        delete model_;
        model_ = new DatasetModel(*luna, this);
        model_->attachView(Grid1);
        On(model_, &DatasetModel::currentRowChanged, [this] {
            // filling_ keeps the form's own filling of the list from reloading the shown activity.
            if (!filling_) ShowCurrentActivity();
        });
    }
    DatasetColumn text;
    text.field = LunaTextField;
    // The columns are set again on every call: a single column showing LunaTextField.
    model_->setColumns({text});
    // The column takes the list's width less the scroll bar.
    Grid1->horizontalHeader()->setStretchLastSection(true);
}

void ShowLunarEditor() {
    // Does nothing when the editor form has not been created.
    if (FrmLunarEdit) FrmLunarEdit->ShowModal();
}
