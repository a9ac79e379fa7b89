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
#include "ui/DateTimeEdit.h"

namespace {

template <class T>
T* Named(T* w, const char* name) {
    w->setObjectName(name);
    if (QWidget* p = w->parentWidget(); p && p->layout()) p->layout()->addWidget(w);
    return w;
}

QPushButton* Button(QWidget* parent, const char* name) { return Named(new QPushButton(name, parent), name); }

}  // namespace

StandInPersonsWindow::StandInPersonsWindow() {
    setObjectName("FrmOsoby");
    new QVBoxLayout(this);
    TabControl1 = Named(new QTabWidget(this), "TabControl1");
    TabItem1 = Named(new QWidget, "TabItem1");
    TabItem3 = Named(new QWidget, "TabItem3");
    TabItem2 = Named(new QWidget, "TabItem2");
    TabControl1->addTab(TabItem1, "persons");
    TabControl1->addTab(TabItem3, "events");
    TabControl1->addTab(TabItem2, "notes");
    new QVBoxLayout(TabItem1);
    Panel1 = Named(new QWidget(TabItem1), "Panel1");
    BtnOprav = Button(TabItem1, "BtnOprav");
    BtnZrus = Button(TabItem1, "BtnZrus");
    BtnUlozit = Button(TabItem1, "BtnUlozit");
    BtnNova = Button(TabItem1, "BtnNova");
    BtnSmaz = Button(TabItem1, "BtnSmaz");
    EditJmeno = Named(new QLineEdit(TabItem1), "EditJmeno");
    TMSFMXRadioGroup1 = Named(new QGroupBox(TabItem1), "TMSFMXRadioGroup1");
    auto* g = new QVBoxLayout(TMSFMXRadioGroup1);
    for (const char* s : {"female", "male", "not given"}) g->addWidget(new QRadioButton(s, TMSFMXRadioGroup1));
    DateEdit1 = Named(new DateTimeEdit(DateTimeEdit::Mode::Date, TabItem1), "DateEdit1");
    TimeEdit1 = Named(new DateTimeEdit(DateTimeEdit::Mode::Time, TabItem1), "TimeEdit1");
    LabelStat = Named(new QLabel(TabItem1), "LabelStat");
    LabelZona = Named(new QLabel(TabItem1), "LabelZona");
    new QVBoxLayout(TabItem3);
    Panel12 = Named(new QWidget(TabItem3), "Panel12");
    ButtEOpravit = Button(TabItem3, "ButtEOpravit");
    ButtEUlozit = Button(TabItem3, "ButtEUlozit");
    ButtEZrusit = Button(TabItem3, "ButtEZrusit");
    ButtENova = Button(TabItem3, "ButtENova");
    ButtESmaz = Button(TabItem3, "ButtESmaz");
    EditEvent = Named(new QLineEdit(TabItem3), "EditEvent");
    DateEditEvent = Named(new DateTimeEdit(DateTimeEdit::Mode::Date, TabItem3), "DateEditEvent");
    TimeEditEvent = Named(new DateTimeEdit(DateTimeEdit::Mode::Time, TabItem3), "TimeEditEvent");
    LabelEventStat = Named(new QLabel(TabItem3), "LabelEventStat");
    LabelEventZona = Named(new QLabel(TabItem3), "LabelEventZona");
    EditorOpenFlags[2] = true;
}

StandInPersonsWindow::~StandInPersonsWindow() { EditorOpenFlags[2] = false; }

void StandInPersonsWindow::ShowTab(int index) { TabControl1->setCurrentIndex(index); }

StandInPlacesWindow::StandInPlacesWindow() {
    setObjectName("FrmMista");
    new QVBoxLayout(this);
    Panel9 = Named(new QWidget(this), "Panel9");
    EditNazev = Named(new QLineEdit(this), "EditNazev");
    EditSirka = Named(new QLineEdit(this), "EditSirka");
    EditDelka = Named(new QLineEdit(this), "EditDelka");
    Panel5 = Named(new QWidget(this), "Panel5");
    new QVBoxLayout(Panel5);
    Memo1 = Named(new QPlainTextEdit(Panel5), "Memo1");
    ButtOK = Button(Panel5, "ButtOK");
    ButtAno = Button(Panel5, "ButtAno");
    ButtNe = Button(Panel5, "ButtNe");
    Panel5->hide();
    EditorOpenFlags[3] = true;
}

StandInPlacesWindow::~StandInPlacesWindow() { EditorOpenFlags[3] = false; }

void ShowActive(QWidget* w) {
    w->show();
    w->activateWindow();
    QApplication::setActiveWindow(w);
    (void)QTest::qWaitForWindowActive(w, 1000);
}
