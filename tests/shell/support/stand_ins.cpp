/*
 * Builds plain Qt widgets with the object names the main window's table rules look up, so the
 * rules find their controls without the real editor windows. Named gives a control its name and,
 * when the parent already has a layout, adds the control to it, so each constructor makes a
 * parent's layout before that parent's controls. Tab pages are made without a parent and owned by
 * the tab widget once added. Each window raises its editor-open flag in its constructor and lowers
 * it in its destructor.
 */
#include "stand_ins.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>

#include "core/Konstanty.h"
#include "shell/EditorControls.h"
#include "ui/DateTimeEdit.h"

namespace {

namespace osoby = editor::osoby;
namespace mista = editor::mista;

// Returns the pointer with its own static type, so a member can take the control directly. A
// widget with no parent, or whose parent has no layout yet, is only named.
template <class T>
T* Named(T* w, const char* name) {
    w->setObjectName(name);
    if (QWidget* p = w->parentWidget(); p && p->layout()) p->layout()->addWidget(w);
    return w;
}

// The button's caption is its object name.
QPushButton* Button(QWidget* parent, const char* name) { return Named(new QPushButton(name, parent), name); }

}  // namespace

StandInPersonsWindow::StandInPersonsWindow() {
    setObjectName(osoby::Window);
    // This layout must exist before TabControl1 is named, or the tab control would not be added to
    // it.
    new QVBoxLayout(this);
    TabControl1 = Named(new QTabWidget(this), osoby::TabControl1);
    TabItem1 = Named(new QWidget, osoby::TabItem1);
    TabItem3 = Named(new QWidget, osoby::TabItem3);
    TabItem2 = Named(new QWidget, osoby::TabItem2);
    // Pages are added as persons, events, notes, so tab indices 0, 1 and 2 are TabItem1, TabItem3
    // and TabItem2; ShowTab and isTabEnabled go by these indices.
    TabControl1->addTab(TabItem1, "persons");
    TabControl1->addTab(TabItem3, "events");
    TabControl1->addTab(TabItem2, "notes");
    new QVBoxLayout(TabItem1);
    Panel1 = Named(new QWidget(TabItem1), osoby::Panel1);
    BtnOprav = Button(TabItem1, osoby::BtnOprav);
    BtnZrus = Button(TabItem1, osoby::BtnZrus);
    BtnUlozit = Button(TabItem1, osoby::BtnUlozit);
    BtnNova = Button(TabItem1, osoby::BtnNova);
    BtnSmaz = Button(TabItem1, osoby::BtnSmaz);
    EditJmeno = Named(new QLineEdit(TabItem1), osoby::EditJmeno);
    TMSFMXRadioGroup1 = Named(new QGroupBox(TabItem1), osoby::TMSFMXRadioGroup1);
    auto* g = new QVBoxLayout(TMSFMXRadioGroup1);
    // The buttons go into the group's own layout in this order, so index 1 is male.
    for (const char* s : {"female", "male", "not given"}) g->addWidget(new QRadioButton(s, TMSFMXRadioGroup1));
    DateEdit1 = Named(new DateTimeEdit(DateTimeEdit::Mode::Date, TabItem1), osoby::DateEdit1);
    TimeEdit1 = Named(new DateTimeEdit(DateTimeEdit::Mode::Time, TabItem1), osoby::TimeEdit1);
    LabelStat = Named(new QLabel(TabItem1), osoby::LabelStat);
    LabelZona = Named(new QLabel(TabItem1), osoby::LabelZona);
    new QVBoxLayout(TabItem3);
    Panel12 = Named(new QWidget(TabItem3), osoby::Panel12);
    ButtEOpravit = Button(TabItem3, osoby::ButtEOpravit);
    ButtEUlozit = Button(TabItem3, osoby::ButtEUlozit);
    ButtEZrusit = Button(TabItem3, osoby::ButtEZrusit);
    ButtENova = Button(TabItem3, osoby::ButtENova);
    ButtESmaz = Button(TabItem3, osoby::ButtESmaz);
    EditEvent = Named(new QLineEdit(TabItem3), osoby::EditEvent);
    DateEditEvent = Named(new DateTimeEdit(DateTimeEdit::Mode::Date, TabItem3), osoby::DateEditEvent);
    TimeEditEvent = Named(new DateTimeEdit(DateTimeEdit::Mode::Time, TabItem3), osoby::TimeEditEvent);
    LabelEventStat = Named(new QLabel(TabItem3), osoby::LabelEventStat);
    LabelEventZona = Named(new QLabel(TabItem3), osoby::LabelEventZona);
    EditorOpenFlags[2] = true;
}

StandInPersonsWindow::~StandInPersonsWindow() { EditorOpenFlags[2] = false; }

void StandInPersonsWindow::ShowTab(int index) { TabControl1->setCurrentIndex(index); }

StandInPlacesWindow::StandInPlacesWindow() {
    setObjectName(mista::Window);
    new QVBoxLayout(this);
    Panel9 = Named(new QWidget(this), mista::Panel9);
    EditNazev = Named(new QLineEdit(this), mista::EditNazev);
    EditSirka = Named(new QLineEdit(this), mista::EditSirka);
    EditDelka = Named(new QLineEdit(this), mista::EditDelka);
    Panel5 = Named(new QWidget(this), mista::Panel5);
    new QVBoxLayout(Panel5);
    Memo1 = Named(new QPlainTextEdit(Panel5), mista::Memo1);
    ButtOK = Button(Panel5, mista::ButtOK);
    ButtAno = Button(Panel5, mista::ButtAno);
    ButtNe = Button(Panel5, mista::ButtNe);
    // Starts hidden, so a test can see a rule show it.
    Panel5->hide();
    EditorOpenFlags[3] = true;
}

StandInPlacesWindow::~StandInPlacesWindow() { EditorOpenFlags[3] = false; }

// The application's active window is set as well as the widget's own request. The wait of at most
// a second lets the activation arrive, and its result is not checked.
void ShowActive(QWidget* w) {
    w->show();
    w->activateWindow();
    QApplication::setActiveWindow(w);
    (void)QTest::qWaitForWindowActive(w, 1000);
}
