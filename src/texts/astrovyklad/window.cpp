// The text editor and the set dialog: controls, layout, captions and openers.
#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTableView>
#include <QVBoxLayout>

#include "core/Konstanty.h"
#include "core/NumberFormat.h"
#include "core/Phrases.h"
#include "shell/Databases.h"
#include "texts/AstroVyklad.h"
#include "ui/Controls.h"
#include "ui/DatasetModel.h"
#include "ui/Glow.h"
#include "ui/Handler.h"
#include "ui/Phrases.h"
#include "ui/MultiLineEdit.h"

// Created once by CreateInterpretationEditor and reused on every opening.
TFrmAstroVyklad* FrmAstroVyklad = nullptr;
TFrmSada* FrmSada = nullptr;
bool NewSetMode = false;

namespace {

// Named combo box that shows up to 20 items before scrolling.
QComboBox* Choice(QWidget* parent, const char* name) {
    auto* c = Named<QComboBox>(parent, name);
    c->setMaxVisibleItems(20);
    return c;
}

void Refill(QComboBox* c, const QStringList& items) {
    // Blocks signals so that clear, addItems and setCurrentIndex do not fire currentIndexChanged
    // and so run no change handler.
    QSignalBlocker b(c);
    // As wide as its longest item. Set with the first items rather than when
    // the box is made: setting it builds the box's popup list at once, which
    // an empty box has no use for (an empty box is as wide either way).
    c->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    c->clear();
    c->addItems(items);
    // Index 0 is the "none" item of each list.
    c->setCurrentIndex(0);
}

}  // namespace

// The window stays on top and is modal. The controls are built before the handlers are connected,
// because ConnectHandlers uses the widgets.
TFrmAstroVyklad::TFrmAstroVyklad(QWidget* parent) : Window(parent, "FrmAstroVyklad", FrmAstroVyklad) {
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    setModal(true);
    BuildControls();
    ConnectHandlers();
}

// Detaches and deletes the grid's model before the window goes.
TFrmAstroVyklad::~TFrmAstroVyklad() { ReleaseGrid(); }

void TFrmAstroVyklad::BuildControls() {
    resize(1000, 700);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(10, 10, 10, 10);
    outer->setSpacing(8);

    // The sets and the kind of chart.
    auto* top = new QHBoxLayout();
    top->setSpacing(12);
    auto* sets = new QGridLayout();
    sets->setHorizontalSpacing(8);
    sets->setVerticalSpacing(4);
    Label1 = BoldLabel(this, "Label1");
    ListBox1 = Named<QListWidget>(this, "ListBox1");
    ListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListBox1->setMinimumWidth(220);
    // Tall enough for four text lines plus 12 pixels.
    ListBox1->setFixedHeight(ListBox1->fontMetrics().height() * 4 + 12);
    Button2 = NamedButton(this, "Button2");
    Button1 = NamedButton(this, "Button1");
    Button3 = NamedButton(this, "Button3");
    auto* setButtons = new QVBoxLayout();
    setButtons->setSpacing(4);
    setButtons->addWidget(Button2);
    setButtons->addWidget(Button1);
    setButtons->addWidget(Button3);
    setButtons->addStretch(1);
    // The caption spans both the list column and the button column.
    sets->addWidget(Label1, 0, 0, 1, 2);
    sets->addWidget(ListBox1, 1, 0);
    sets->addLayout(setButtons, 1, 1);
    top->addLayout(sets, 1);

    RadioTyp = Named<QGroupBox>(this, "RadioTyp");
    // Buttons get ids 0, 1 and 2; LabelRowsByKind switches on checkedId.
    RadioTypItems = new QButtonGroup(RadioTyp);
    RadioTypItems->setObjectName("RadioTypItems");
    auto* radios = new QVBoxLayout(RadioTyp);
    for (int i = 0; i < 3; ++i) {
        RadioItems[i] = new QRadioButton(RadioTyp);
        RadioItems[i]->setObjectName(QString("RadioTypItem%1").arg(i));
        RadioTypItems->addButton(RadioItems[i], i);
        radios->addWidget(RadioItems[i]);
    }
    // One radio is checked from the start, so checkedId is 0 rather than -1 before the user
    // chooses.
    RadioItems[0]->setChecked(true);
    top->addWidget(RadioTyp, 0, Qt::AlignTop);
    outer->addLayout(top);

    // The combination: the first object's row, then the second's.
    Label2 = BoldLabel(this, "Label2");
    outer->addWidget(Label2);
    auto* grid = new QGridLayout();
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(3);
    LabelObjekt1 = BoldLabel(this, "LabelObjekt1");
    LabelObjekt2 = BoldLabel(this, "LabelObjekt2");
    Label4 = Named<QLabel>(this, "Label4");
    Label5 = Named<QLabel>(this, "Label5");
    Label6 = Named<QLabel>(this, "Label6");
    Label7 = Named<QLabel>(this, "Label7");
    Label3 = Named<QLabel>(this, "Label3");
    Label8 = Named<QLabel>(this, "Label8");
    Label9 = Named<QLabel>(this, "Label9");
    Label10 = Named<QLabel>(this, "Label10");
    ComboPlaneta1 = Choice(this, "ComboPlaneta1");
    ComboZnameni1 = Choice(this, "ComboZnameni1");
    ComboDum1 = Choice(this, "ComboDum1");
    ComboAspekt = Choice(this, "ComboAspekt");
    ComboPlaneta2 = Choice(this, "ComboPlaneta2");
    ComboZnameni2 = Choice(this, "ComboZnameni2");
    ComboDum2 = Choice(this, "ComboDum2");
    ButtNovy = NamedButton(this, "ButtNovy");
    // Row 0 is the first object's caption, row 1 the column captions, row 2 its choices, row 3 a
    // 6-pixel gap, and rows 4 to 6 the same for the second object. ButtNovy sits in the aspect
    // column of row 6.
    grid->addWidget(LabelObjekt1, 0, 0, 1, 4);
    grid->addWidget(Label4, 1, 0);
    grid->addWidget(Label5, 1, 1);
    grid->addWidget(Label6, 1, 2);
    grid->addWidget(Label7, 1, 3);
    grid->addWidget(ComboPlaneta1, 2, 0);
    grid->addWidget(ComboZnameni1, 2, 1);
    grid->addWidget(ComboDum1, 2, 2);
    grid->addWidget(ComboAspekt, 2, 3);
    grid->setRowMinimumHeight(3, 6);
    grid->addWidget(LabelObjekt2, 4, 0, 1, 4);
    grid->addWidget(Label3, 5, 0);
    grid->addWidget(Label8, 5, 1);
    grid->addWidget(Label9, 5, 2);
    grid->addWidget(Label10, 5, 3);
    grid->addWidget(ComboPlaneta2, 6, 0);
    grid->addWidget(ComboZnameni2, 6, 1);
    grid->addWidget(ComboDum2, 6, 2);
    grid->addWidget(ButtNovy, 6, 3);
    // The empty fifth column takes the spare width, so the choice columns keep their natural
    // widths.
    grid->setColumnStretch(4, 1);
    outer->addLayout(grid);

    // The texts that agree, and the title and text of the chosen one.
    auto* texts = new QHBoxLayout();
    texts->setSpacing(12);
    auto* left = new QVBoxLayout();
    Label11 = BoldLabel(this, "Label11");
    Grid1 = OneColumnList(this, "Grid1", 6);
    Grid1->horizontalHeader()->setStretchLastSection(true);
    Grid1->setMinimumWidth(260);
    left->addWidget(Label11);
    left->addWidget(Grid1, 1);
    texts->addLayout(left, 2);
    auto* right = new QVBoxLayout();
    Label12 = BoldLabel(this, "Label12");
    Edit1 = Named<QLineEdit>(this, "Edit1");
    // Matches the 255-character title column of a set table.
    Edit1->setMaxLength(kTitleLength);
    Memo1 = Named<MultiLineEdit>(this, "Memo1");
    AttachGlow(Edit1, "ShadowEffect1");
    AttachGlow(Memo1, "ShadowMemo");
    right->addWidget(Label12);
    right->addWidget(Edit1);
    right->addWidget(Memo1, 1);
    texts->addLayout(right, 3);
    outer->addLayout(texts, 1);

    auto* buttons = new QHBoxLayout();
    ButtUloz = NamedButton(this, "ButtUloz");
    ButtZrus = NamedButton(this, "ButtZrus");
    ButtSmaz = NamedButton(this, "ButtSmaz");
    Button7 = NamedButton(this, "Button7");
    buttons->addWidget(ButtUloz);
    buttons->addWidget(ButtZrus);
    buttons->addWidget(ButtSmaz);
    buttons->addStretch(1);
    buttons->addWidget(Button7);
    outer->addLayout(buttons);
}

void TFrmAstroVyklad::ConnectHandlers() {
    // idToggled fires for the button turned off and for the one turned on; only the "on" call
    // acts, so one change runs the handler once.
    On(RadioTypItems, &QButtonGroup::idToggled, [this](int, bool on) {
        if (on && !filling_) RadioTypRadioButtonChange();
    });
    // All seven combo boxes lead to ComboPlaneta1Change. filling_ suppresses it while the code
    // itself sets the lists.
    for (QComboBox* c : {ComboPlaneta1, ComboZnameni1, ComboDum1, ComboAspekt, ComboPlaneta2, ComboZnameni2, ComboDum2})
        On(c, &QComboBox::currentIndexChanged, [this] {
            if (!filling_) ComboPlaneta1Change();
        });
    On(ButtNovy, &QPushButton::clicked, &TFrmAstroVyklad::ButtNovyClick);
    On(ButtUloz, &QPushButton::clicked, &TFrmAstroVyklad::ButtUlozClick);
    On(ButtZrus, &QPushButton::clicked, &TFrmAstroVyklad::ButtZrusClick);
    On(ButtSmaz, &QPushButton::clicked, &TFrmAstroVyklad::ButtSmazClick);
    On(Button7, &QPushButton::clicked, &TFrmAstroVyklad::Button7Click);
    // textEdited fires only on user edits. textChanged on Memo1 also fires on programmatic
    // changes, so both rely on the filling_ guard.
    On(Edit1, &QLineEdit::textEdited, [this] {
        if (!filling_) Edit1Change();
    });
    On(Memo1, &QPlainTextEdit::textChanged, [this] {
        if (!filling_) Memo1Change();
    });
    ClearGlowOnLeave(Edit1);
    ClearGlowOnLeave(Memo1);
    On(ListBox1, &QListWidget::currentRowChanged, [this] {
        if (!filling_) ListBox1Change();
    });
    On(Button1, &QPushButton::clicked, &TFrmAstroVyklad::Button1Click);
    On(Button2, &QPushButton::clicked, &TFrmAstroVyklad::Button2Click);
    On(Button3, &QPushButton::clicked, &TFrmAstroVyklad::Button3Click);
}

// Sets every caption from its phrase number; the rows' object captions depend on the chosen kind
// and come from LabelRowsByKind.
void TFrmAstroVyklad::TranslateAstroEditor() {
    setWindowTitle(P(526));
    Label1->setText(Colon(507));
    Button2->setText(P(1229));
    Button1->setText(P(479));
    Button3->setText(P(1230));
    RadioTyp->setTitle(P(1081));
    RadioItems[0]->setText(P(523));
    RadioItems[1]->setText(P(525));
    RadioItems[2]->setText(P(331));
    Label2->setText(Colon(527));
    Label4->setText(Colon(309));
    Label3->setText(Colon(309));
    Label5->setText(Colon(335));
    Label8->setText(Colon(335));
    Label6->setText(Colon(334));
    Label9->setText(Colon(334));
    Label7->setText(Colon(528));
    // The column above ButtNovy has no caption.
    Label10->clear();
    ButtNovy->setText(P(443));
    Label11->setText(Colon(441));
    Label12->setText(Colon(1232));
    ButtUloz->setText(P(299));
    ButtZrus->setText(P(1233));
    ButtSmaz->setText(P(1148));
    Button7->setText(P(1029));
    LabelRowsByKind();
}

void TFrmAstroVyklad::LabelRowsByKind() {
    // Ids 1 and 2 get their own first-row caption; id 0, and -1 when nothing is checked, fall to
    // the default.
    switch (RadioTypItems->checkedId()) {
    case 1:
        LabelObjekt1->setText(Colon(1240));
        LabelObjekt2->setText(Colon(1231));
        break;
    case 2:
        LabelObjekt1->setText(Colon(1241));
        LabelObjekt2->setText(Colon(1231));
        break;
    default:
        LabelObjekt1->setText(Colon(1231));
        LabelObjekt2->setText(Colon(1235));
        break;
    }
}

void TFrmAstroVyklad::FillChoiceLists() {
    // Each list starts with its "none" item, so combo index 0 means code 0 in the key.
    QStringList houses{P(520)}, signs{P(520)}, aspects{P(520)}, objects{P(1143)};
    for (int n = 1; n <= 12; ++n) {
        houses << Q(RomanNumeral(n));
        // Signs, houses and aspects take entries 1 to 12, so combo index n means value n.
        signs << Q(SignNames[n]);
        aspects << Q(AspectList[n].Nazev);
    }
    // Kept so that an object combo index can be turned back into its code. Entry 0 is the "no
    // object" code, already covered by the first item.
    ComboObjectCodes = EditorObjectCodes();
    for (size_t i = 1; i < ComboObjectCodes.size(); ++i) {
        const int code = ComboObjectCodes[i];
        if (IsCuspCode(code)) {
            // Code 31 becomes the Roman numeral of 1 followed by the phrase 162.
            objects << Q(RomanNumeral(code - 30)) + " " + P(162);
            continue;
        }
        // Finds the body slot whose number equals the code and takes its name.
        for (int s = 1; s <= kBodySlots; ++s)
            if (BodySlots[s].Cislo == code) {
                objects << Q(BodySlots[s].Nazev);
                break;
            }
    }
    Refill(ComboPlaneta1, objects);
    Refill(ComboPlaneta2, objects);
    Refill(ComboZnameni1, signs);
    Refill(ComboZnameni2, signs);
    Refill(ComboDum1, houses);
    Refill(ComboDum2, houses);
    Refill(ComboAspekt, aspects);
}

void TFrmAstroVyklad::ResetChoices() {
    for (QComboBox* c : {ComboPlaneta1, ComboZnameni1, ComboDum1, ComboAspekt, ComboPlaneta2, ComboZnameni2, ComboDum2}) {
        // Each box returns to its "none" item with signals blocked, so no change handler runs.
        QSignalBlocker b(c);
        c->setCurrentIndex(0);
    }
}

void TFrmAstroVyklad::BindGrid() {
    // Any earlier model is released first, so a rebind never leaves two models.
    ReleaseGrid();
    db::Dataset* astro = DB.Astro();
    // Without an open dataset that has a "Titul" field, the grid stays without a model.
    if (!astro || !astro->isOpen() || !astro->hasField("Titul")) return;
    model_ = new DatasetModel(*astro, this);
    modelTable_ = astro;
    // One column showing the title.
    model_->setColumns({DatasetColumn{"Titul", {}, false, {}, {}}});
    Grid1->setModel(model_);
    Grid1->horizontalHeader()->setStretchLastSection(true);
    // The dataset's row in the grid; the user's choice goes through Grid1SelectCell.
    connect(model_, &DatasetModel::currentRowChanged, this, [this](int row) {
        // The previous filling_ is saved and restored, because this can fire while the caller is
        // itself filling. The dataset moving must not loop back through Grid1SelectCell.
        const bool was = filling_;
        filling_ = true;
        if (row < 0) Grid1->selectionModel()->clear();
        else Grid1->selectionModel()->setCurrentIndex(model_->index(row, 0),
                                                      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        filling_ = was;
    });
    // The row the dataset stands on now.
    if (astro->currentIndex() >= 0) {
        filling_ = true;
        Grid1->selectionModel()->setCurrentIndex(model_->index(astro->currentIndex(), 0),
                                                  QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        filling_ = false;
    }
    // Only user moves reach Grid1SelectCell; moves made by the code above run while filling_ is
    // set.
    On(Grid1->selectionModel(), &QItemSelectionModel::currentRowChanged, [this](const QModelIndex& current) {
        if (!filling_ && current.isValid()) Grid1SelectCell(current.row());
    });
}

void TFrmAstroVyklad::ReleaseGrid() {
    if (!model_) return;
    // The view is detached before the model is deleted, so it never holds a deleted model.
    Grid1->setModel(nullptr);
    delete model_;
    model_ = nullptr;
    modelTable_ = nullptr;
}

// ---------------------------------------------------------------- the set dialog

TFrmSada::TFrmSada(QWidget* parent) : Window(parent, "FrmSada", FrmSada) {
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    setModal(true);
    resize(460, 320);
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(12, 12, 12, 12);
    Label1 = Named<QLabel>(this, "Label1");
    Edit1 = Named<QLineEdit>(this, "Edit1");
    AttachGlow(Edit1, "ShadowEffect1");
    Label2 = Named<QLabel>(this, "Label2");
    Memo1 = Named<MultiLineEdit>(this, "Memo1");
    lay->addWidget(Label1);
    lay->addWidget(Edit1);
    lay->addSpacing(6);
    lay->addWidget(Label2);
    lay->addWidget(Memo1, 1);
    auto* buttons = new QHBoxLayout();
    Button1 = Named<QPushButton>(this, "Button1");
    // Default button, so Enter in the dialog triggers Button1.
    Button1->setDefault(true);
    Button2 = NamedButton(this, "Button2");
    buttons->addStretch(1);
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    lay->addLayout(buttons);
    ClearGlowOnLeave(Edit1);
    On(Button1, &QPushButton::clicked, &TFrmSada::Button1Click);
    On(Button2, &QPushButton::clicked, &TFrmSada::Button2Click);
}

void CreateInterpretationEditor(QWidget* parent) {
    // Each window is created only once; later calls keep the existing ones.
    if (!FrmAstroVyklad) FrmAstroVyklad = new TFrmAstroVyklad(parent);
    if (!FrmSada) FrmSada = new TFrmSada(parent);
}

void OpenInterpretationEditor() {
    // Does nothing until CreateInterpretationEditor has run.
    if (FrmAstroVyklad) FrmAstroVyklad->ShowModal();
}
