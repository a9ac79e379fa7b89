// The degree symbolism window: its controls, its handlers and its opening.
#include "texts/Symbol.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include "core/NumberFormat.h"
#include "core/Phrases.h"
#include "shell/Databases.h"
#include "shell/Hlavni.h"
#include "texts/symbol/store.h"
#include "ui/Phrases.h"
#include "ui/MultiLineEdit.h"

// The single degree symbolism window, created by CreateSymbolWindow.
TFrmSymbol* FrmSymbol = nullptr;

TFrmSymbol::TFrmSymbol(QWidget* parent) : Window(parent, "FrmSymbol", FrmSymbol) {
    BuildControls();
    ConnectHandlers();
}

void TFrmSymbol::BuildControls() {
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    setModal(true);
    Label2 = Named<QLabel>(this, "Label2");
    SpinBox1 = Named<QSpinBox>(this, "SpinBox1");
    // Degrees 0..359 with no wrapping, so stepping past 359 stays at 359 instead of going to 0.
    SpinBox1->setRange(0, 359);
    SpinBox1->setSingleStep(1);
    SpinBox1->setWrapping(false);
    // With keyboard tracking, every typed digit changes the value, so typing "12" shows degree 1
    // and then degree 12. The memo text is left into the degree shown before each change.
    SpinBox1->setKeyboardTracking(true);
    SpinBox1->setMinimumWidth(90);
    Label1 = Named<QLabel>(this, "Label1");
    Radio1 = Named<QGroupBox>(this, "Radio1");
    Radio1Items = new QButtonGroup(Radio1);
    auto* radios = new QHBoxLayout(Radio1);
    for (int i = 0; i < 3; ++i) {
        Radio1Item[i] = new QRadioButton(Radio1);
        Radio1Item[i]->setObjectName(QString("Radio1Item%1").arg(i));
        // The button ids 0..2 become systems 1..3 in ShowDegreeSymbol.
        Radio1Items->addButton(Radio1Item[i], i);
        radios->addWidget(Radio1Item[i], 1);
    }
    Radio1Item[0]->setChecked(true);
    Memo1 = Named<MultiLineEdit>(this, "Memo1");
    Button1 = NamedButton(this, "Button1");

    auto* degree = new QVBoxLayout();
    degree->addWidget(Label2);
    degree->addWidget(SpinBox1);
    degree->addWidget(Label1);
    degree->addStretch(1);
    auto* top = new QHBoxLayout();
    top->addLayout(degree);
    top->addSpacing(12);
    top->addWidget(Radio1, 1);
    auto* bottom = new QHBoxLayout();
    bottom->addStretch(1);
    bottom->addWidget(Button1);
    auto* v = new QVBoxLayout(this);
    v->addLayout(top);
    v->addWidget(Memo1, 1);
    v->addLayout(bottom);
    resize(560, 420);
}

void TFrmSymbol::ConnectHandlers() {
    On(SpinBox1, &QSpinBox::valueChanged, &TFrmSymbol::SpinBox1ChangeTracking);
    // idToggled fires for the button turned off as well as for the one turned on. Acting only on
    // the one turned on leaves the old degree and shows the new one once per switch.
    On(Radio1Items, &QButtonGroup::idToggled, [this](int, bool on) {
        if (on) Radio1RadioButtonChange();
    });
    On(Button1, &QPushButton::clicked, &TFrmSymbol::Button1Click);
}

void TFrmSymbol::PlaceWindow() {
    // Centres on the main window only while it is shown.
    if (!Form1 || !Form1->isVisible()) return;
    move(Form1->frameGeometry().center() - QPoint(width() / 2, height() / 2));
}

// ---- handlers ----------------------------------------------------------------------

void TFrmSymbol::TranslateSymbolWindow() {
    setWindowTitle(P(558));
    Label2->setText(P(654) + ":");
    Radio1->setTitle(P(560));
    // The three system names are phrases 561..563.
    for (int i = 0; i < 3; ++i) Radio1Item[i]->setText(P(561 + i));
    Button1->setText(P(1029));
}

void TFrmSymbol::FormShow() {
    // The language column is fixed from SymbolTextField for the whole showing.
    column_ = NoteColumnIndex(SymbolTextField);
    // With no degree shown, the first leave in ShowDegreeSymbol writes nothing.
    shownDegree_ = -1;
    {
        // The blockers keep the reset from firing handlers, so the degree is shown just once,
        // below.
        const QSignalBlocker a(SpinBox1), b(Radio1Items);
        SpinBox1->setValue(0);
        Radio1Item[0]->setChecked(true);
    }
    ShowDegreeSymbol();
    Memo1->setFocus();
}

void TFrmSymbol::FormClose() {
    // The text of the degree on screen is written before the window closes. Resetting to -1 then
    // keeps any later leave from writing it again.
    LeaveShownDegree();
    shownDegree_ = -1;
}

void TFrmSymbol::SpinBox1ChangeTracking() { ShowDegreeSymbol(); }

void TFrmSymbol::Radio1RadioButtonChange() { ShowDegreeSymbol(); }

void TFrmSymbol::Button1Click() { reject(); }

void TFrmSymbol::LeaveShownDegree() {
    db::Dataset* symbol = IfOpen(DB.TableSymbol);
    if (shownDegree_ < 0 || !symbol) return;
    const int degree = shownDegree_;
    shownDegree_ = -1;  // a refused write does not store the text into another degree
    // The result of the write is not checked.
    LeaveDegreeText(*symbol, shownSystem_, degree, column_, Memo1->toPlainText().toStdString());
}

void TFrmSymbol::ShowDegreeSymbol() {
    LeaveShownDegree();
    // The checked id 0..2 gives system 1..3.
    const int system = Radio1Items->checkedId() + 1, degree = SpinBox1->value();
    std::string text;
    if (db::Dataset* symbol = IfOpen(DB.TableSymbol))
        text = ReadDegree(*symbol, system, degree).notes[size_t(column_)];
    {
        // The blocker keeps loading the stored text from emitting the memo's change signals.
        const QSignalBlocker b(Memo1);
        Memo1->setPlainText(QString::fromStdString(text));
    }
    // Set only after the text is loaded, so the next leave writes the memo into this system and
    // degree.
    shownSystem_ = system;
    shownDegree_ = degree;
    Label1->setText(QString::fromStdString(FormatSignPosition(degree)));
}

// ---- opening -----------------------------------------------------------------------

void CreateSymbolWindow(QWidget* parent) {
    if (!FrmSymbol) FrmSymbol = new TFrmSymbol(parent);
}

void OpenSymbolWindow() {
    if (FrmSymbol) FrmSymbol->ShowModal();
}
