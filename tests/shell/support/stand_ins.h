// Small stand-ins of the persons and places windows for the tests of the
// main window's table rules: top-level widgets with the object names and
// controls that the rules reach by name.
#pragma once

#include <QWidget>

class QGroupBox;
class QLineEdit;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class DateTimeEdit;

// "FrmOsoby": the tab control TabControl1 with the persons (TabItem1), events
// (TabItem3) and notes (TabItem2) tabs; EditorOpenFlags[2] is set while it lives.
class StandInPersonsWindow : public QWidget {
public:
    StandInPersonsWindow();
    ~StandInPersonsWindow() override;
    void ShowTab(int index);

    QTabWidget* TabControl1;
    QWidget *TabItem1, *TabItem2, *TabItem3;
    QWidget* Panel1;
    QPushButton *BtnOprav, *BtnZrus, *BtnUlozit, *BtnNova, *BtnSmaz;
    QLineEdit* EditJmeno;
    QGroupBox* TMSFMXRadioGroup1;  // female, male, not given
    DateTimeEdit *DateEdit1, *TimeEdit1;
    QLabel *LabelStat, *LabelZona;
    QWidget* Panel12;
    QPushButton *ButtEOpravit, *ButtEUlozit, *ButtEZrusit, *ButtENova, *ButtESmaz;
    QLineEdit* EditEvent;
    DateTimeEdit *DateEditEvent, *TimeEditEvent;
    QLabel *LabelEventStat, *LabelEventZona;
};

// "FrmMista": name, latitude and longitude edits and the notice panel Panel5
// (Memo1, ButtOK, ButtAno, ButtNe) over Panel9; EditorOpenFlags[3] is set while it lives.
class StandInPlacesWindow : public QWidget {
public:
    StandInPlacesWindow();
    ~StandInPlacesWindow() override;

    QWidget* Panel9;
    QLineEdit *EditNazev, *EditSirka, *EditDelka;
    QWidget* Panel5;
    QPlainTextEdit* Memo1;
    QPushButton *ButtOK, *ButtAno, *ButtNe;
};

// Shows a window and makes it the active one, so that focus can be checked.
void ShowActive(QWidget* w);
