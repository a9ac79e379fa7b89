// The numerology text editor: its controls, layout, captions and openers.
#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/Phrases.h"
#include "texts/VykladyNumera.h"
#include "ui/Controls.h"
#include "ui/Glow.h"
#include "ui/Handler.h"
#include "ui/Phrases.h"
#include "ui/MultiLineEdit.h"

// Created once by CreateNumerologyEditor and shown by OpenNumerologyEditor.
TFrmNumVyklad* FrmNumVyklad = nullptr;

namespace {

// Calls a window's handler when a control loses the focus.
class ExitWatcher : public QObject {
public:
    // Parented to the control, so the watcher is destroyed with it.
    ExitWatcher(QWidget* control, QWidget* window, std::function<void()> handler)
        : QObject(control), window_(window), handler_(std::move(handler)) {
        control->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        // Returning false lets the focus-out event still reach the control.
        if (e->type() == QEvent::FocusOut) RunHandler(handler_, window_);
        return false;
    }

private:
    QWidget* window_;
    std::function<void()> handler_;
};

}  // namespace

TFrmNumVyklad::TFrmNumVyklad(QWidget* parent) : Window(parent, "FrmNumVyklad", FrmNumVyklad) {
    setModal(true);
    BuildControls();
    ConnectHandlers();
}

void TFrmNumVyklad::BuildControls() {
    resize(760, 560);
    // The group's button ids 0 and 1 are the radio items that RadioIndex and ChoiceOfControls use.
    RadioTyp1 = Named<QGroupBox>(this, "RadioTyp1");
    RadioTyp1Items = new QButtonGroup(RadioTyp1);
    auto* radios = new QVBoxLayout(RadioTyp1);
    for (int i = 0; i < 2; ++i) {
        RadioItems[i] = new QRadioButton(RadioTyp1);
        RadioItems[i]->setObjectName(QStringLiteral("RadioTyp1Item%1").arg(i));
        RadioTyp1Items->addButton(RadioItems[i], i);
        radios->addWidget(RadioItems[i]);
    }
    Label1 = Named<QLabel>(this, "Label1");
    ComboCislo = Named<QComboBox>(this, "ComboCislo");
    LabelKrat = Named<QLabel>(this, "LabelKrat");
    ComboKrat = Named<QComboBox>(this, "ComboKrat");
    for (QComboBox* c : {ComboCislo, ComboKrat}) c->setMinimumContentsLength(4);
    Button2 = NamedButton(this, "Button2");
    Label3 = Named<QLabel>(this, "Label3");
    Edit1 = Named<QLineEdit>(this, "Edit1");
    // A heading of the report, not a paragraph.
    Edit1->setMaxLength(255);
    Label2 = Named<QLabel>(this, "Label2");
    Memo1 = Named<MultiLineEdit>(this, "Memo1");
    // These are the glows SetGlow turns on for a blank heading or text.
    ShadowEdit = AttachGlow(Edit1, QStringLiteral("ShadowEdit"));
    ShadowMemo = AttachGlow(Memo1, QStringLiteral("ShadowMemo"));
    Button1 = NamedButton(this, "Button1");
    Button4 = NamedButton(this, "Button4");
    Button5 = NamedButton(this, "Button5");
    Button3 = NamedButton(this, "Button3");

    auto* choice = new QGridLayout();
    choice->setHorizontalSpacing(12);
    // Each label just above its box, level with the bottom of the radio group.
    choice->setRowStretch(0, 1);
    choice->addWidget(Label1, 1, 0);
    choice->addWidget(ComboCislo, 2, 0);
    choice->addWidget(LabelKrat, 1, 1);
    choice->addWidget(ComboKrat, 2, 1);
    choice->addWidget(Button2, 2, 2);
    // Column 3 takes the spare width, so the combos and New stay at the left.
    choice->setColumnStretch(3, 1);
    auto* top = new QHBoxLayout();
    top->setSpacing(16);
    top->addWidget(RadioTyp1);
    top->addLayout(choice, 1);

    auto* buttons = new QHBoxLayout();
    buttons->addWidget(Button1);
    buttons->addWidget(Button4);
    buttons->addWidget(Button5);
    // The stretch keeps Close at the right edge, apart from Save, Cancel and Delete.
    buttons->addStretch(1);
    buttons->addWidget(Button3);

    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(14, 12, 14, 12);
    v->setSpacing(6);
    v->addLayout(top);
    v->addSpacing(8);
    v->addWidget(Label3);
    v->addWidget(Edit1);
    v->addSpacing(4);
    v->addWidget(Label2);
    // The text field takes all the spare height.
    v->addWidget(Memo1, 1);
    v->addSpacing(6);
    v->addLayout(buttons);
}

void TFrmNumVyklad::ConnectHandlers() {
    // idToggled fires both for the radio turned off and for the one turned on. Only the checked
    // one runs the handler, so one click filters once.
    On(RadioTyp1Items, &QButtonGroup::idToggled, [this](int, bool checked) {
        if (checked && !filling_) RadioTyp1RadioButtonChange();
    });
    // Both combos run the same handler because any change of the choice filters again.
    for (QComboBox* c : {ComboCislo, ComboKrat})
        On(c, &QComboBox::currentIndexChanged, [this] {
            if (!filling_) ComboCisloChange();
        });
    // textEdited and not textChanged, so the program's own setText in ShowRow writes nothing.
    On(Edit1, &QLineEdit::textEdited, [this] {
        if (!filling_) Edit1Change();
    });
    On(Memo1, &QPlainTextEdit::textChanged, [this] {
        if (!filling_) Memo1Change();
    });
    On(Button2, &QPushButton::clicked, &TFrmNumVyklad::Button2Click);
    On(Button1, &QPushButton::clicked, &TFrmNumVyklad::Button1Click);
    On(Button4, &QPushButton::clicked, &TFrmNumVyklad::Button4Click);
    On(Button5, &QPushButton::clicked, &TFrmNumVyklad::Button5Click);
    On(Button3, &QPushButton::clicked, &TFrmNumVyklad::Button3Click);
    // Each watcher belongs to its control, so nothing deletes it here.
    new ExitWatcher(Edit1, this, [this] { Edit1Exit(); });
    new ExitWatcher(Memo1, this, [this] { Memo1Exit(); });
}

// Phrase 434 both captions the number combo and starts the heading of a new digit text.
void TFrmNumVyklad::TranslateNumerologyEditor() {
    setWindowTitle(Q(GetPhrase(436)));
    RadioTyp1->setTitle(Q(GetPhrase(437)));
    RadioItems[0]->setText(Q(GetPhrase(438)));
    RadioItems[1]->setText(Q(GetPhrase(439)));
    Label1->setText(Colon(434));
    LabelKrat->setText(Q(GetPhrase(440)));
    Button2->setText(Q(GetPhrase(443)));
    Label3->setText(Colon(1232));
    Label2->setText(Colon(1431));
    Button1->setText(Q(GetPhrase(299)));
    Button4->setText(Q(GetPhrase(1233)));
    Button5->setText(Q(GetPhrase(442)));
    Button3->setText(Q(GetPhrase(1029)));
}

// Item 1 only when the second radio is checked, otherwise 0, even when neither is checked.
int TFrmNumVyklad::RadioIndex() const { return RadioItems[1]->isChecked() ? 1 : 0; }

// Later calls keep the existing window and its parent.
void CreateNumerologyEditor(QWidget* parent) {
    if (!FrmNumVyklad) FrmNumVyklad = new TFrmNumVyklad(parent);
}

// Does nothing until CreateNumerologyEditor has run.
void OpenNumerologyEditor() {
    if (FrmNumVyklad) FrmNumVyklad->ShowModal();
}
