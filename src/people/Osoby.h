// Osoby: the persons window TFrmOsoby (object FrmOsoby) with its persons,
// events and notes tabs, and a person of the persons table into a chart slot.
//
// The window binds its controls to the main window's tables "Osoby", "Event"
// and "Mista". The main window's rules on those tables carry part of its
// behaviour: they find its controls by object name (the panels, tabs, buttons
// and glows that follow the edit state; the checks and the computed columns of
// a save; the state and zone of the chosen place).
#pragma once

#include "ui/ElidedLabel.h"
#include "ui/Window.h"
#include <functional>
#include <memory>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableView;
class DateTimeEdit;
class DatasetModel;
class FoldedPrefixIndex;

// The current row of the persons table into chart slot `slot` (0..5): the
// person, the place (the places table moved to it, its filter off), Zona by
// ZoneOffsetAt, JD, and the house system by the latitude ("PreferDum" below
// 66°, "PreferDumKruh" from 66° north or south). Nothing is computed or drawn.
// False (the slot unchanged) with no person, or with a stored moment or place
// that cannot be computed (a notice says so).
bool LoadPersonToSlot(int slot);

// ShowModal (from the skeleton) opens it modally; PersonWindowState says how
// it opens. ShowAndCloseOnce runs its opening and closing without showing it.
class TFrmOsoby : public Window<TFrmOsoby> {
    Q_OBJECT
public:
    explicit TFrmOsoby(QWidget* parent = nullptr);
    ~TFrmOsoby() override;

    // ---- opening and closing --------------------------------------------------
    // Sets its captions itself (after the tables are opened for editing).
    void FormShow() override;
    void FormClose() override;
    void TranslatePersonForm();
    void Button4Click();
    void Panel1Resize();

    // ---- persons tab ----------------------------------------------------------
    void SearchOsobaChangeTracking();
    void SearchOsobaChange();
    // True when the key was taken (arrow down).
    bool SearchOsobaKeyDown(int key);
    void GridOsobySelectCell();
    void BtnOpravClick();
    void BtnZrusClick();
    void BtnNovaClick();
    void BtnUlozitClick();
    void BtnSmazClick();
    void TMSFMXRadioGroup1RadioButtonChange();
    void CheckBox1Change();
    void DateEdit1Change();
    void TimeEdit1Change();
    void TMSFMXButton1Click();
    void GridMistaClick();
    void SearchMistoChangeTracking();
    void TMSFMXButton2Click();
    void ButtMailClick();
    void ButtWebClick();
    void EditJmenoExit();
    void DateEdit1Exit();
    void TimeEdit1Exit();
    // The editors show the current person (date, time, sex, place, the bound fields).
    void ShowPerson();

    // ---- notes tab ------------------------------------------------------------
    void Button2Click();

    // ---- events tab -----------------------------------------------------------
    void TabControl1Change();
    void ButtENovaClick();
    void ButtEOpravitClick();
    void ButtEUlozitClick();
    void ButtEZrusitClick();
    void ButtESmazClick();
    void DateEditEventChange();
    void TimeEditEventChange();
    void TMSFMXButton4Click();
    void MistaEventClick();
    void SearchMistaEventChangeTracking();
    void TMSFMXButton5Click();
    void EditEventExit();

    // The place lists follow the places table (on) or let go of it (off).
    void PlaceListsFollow(bool on);

    // ---- controls -------------------------------------------------------------
    QTabWidget* TabControl1;
    QWidget *TabItem1, *TabItem3, *TabItem2;

    // Persons tab.
    QWidget* Panel1;
    QLineEdit* SearchOsoba;
    QTableView* GridOsoby;
    QLabel* Label8;
    QLineEdit* EditJmeno;
    QGroupBox* TMSFMXRadioGroup1;
    QButtonGroup* SexItems;
    QRadioButton* SexItem[3];
    QCheckBox* CheckBox1;
    QLabel* Label1;
    DateTimeEdit* DateEdit1;
    DateTimeEdit* TimeEdit1;
    QPushButton* TMSFMXButton1;
    QLabel* Label2;
    QLineEdit* SearchMisto;
    QTableView* GridMista;
    QLabel *LabelStat, *LabelZona;
    QPushButton* TMSFMXButton2;
    QLabel* Label6;
    QLabel *Label9, *Label10, *Label11, *Label12, *Label13, *Label14, *Label15, *Label16, *Label7;
    QLineEdit* TMSFMXEdit[9];  // 1..8
    QPlainTextEdit* Memo1;
    QPushButton *ButtMail, *ButtWeb;
    QPushButton *BtnOprav, *BtnZrus, *BtnUlozit, *BtnNova, *BtnSmaz, *Button4;

    // Events tab. The person's name heads the tab and the notes tab on one
    // line (a long one cut short, whole in its tool tip).
    ElidedLabel* Label3;
    QTableView* GridEvent;
    QWidget* Panel12;
    QLabel* Label19;
    QLineEdit* EditEvent;
    QLabel* Label4;
    DateTimeEdit* DateEditEvent;
    DateTimeEdit* TimeEditEvent;
    QPushButton* TMSFMXButton4;
    QLabel* Label5;
    QLineEdit* SearchMistaEvent;
    QTableView* MistaEvent;
    QLabel *LabelEventStat, *LabelEventZona;
    QPushButton* TMSFMXButton5;
    QLabel* Label17;
    QPlainTextEdit* Memo2;
    QPushButton *ButtEOpravit, *ButtEUlozit, *ButtEZrusit, *ButtENova, *ButtESmaz, *ButtEZavrit;

    // Notes tab.
    ElidedLabel* Label18;
    QPlainTextEdit* MemoPozn;
    QPushButton *Button2, *Button5;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    // A control bound to a column: the user's change puts the row into edit
    // state and writes the column; the program fills it from the row.
    struct Binding {
        QWidget* control;
        bool events;  // of the events table, else of the persons table
        const char* field;
    };
    void BuildControls();
    void BuildPersonsTab();
    void BuildEventsTab();
    void BuildNotesTab();
    void ConnectHandlers();
    void Bind(QLineEdit* e, bool events, const char* field);
    void Bind(QPlainTextEdit* e, bool events, const char* field);
    void BoundControlEdited(const Binding& b);
    // The user ticked the birth-time box (bound to Necas).
    void CheckBox1Edited();
    // Fills the bound controls of one table from its current row (or edit buffer).
    void FillBound(bool events);
    void BindTables();
    void ReleaseTables();
    // Puts the persons (events) row into edit state unless it is being edited.
    void EditPerson();
    void EditEventRow();
    // The events of the current person, the first selected, the tab's controls set.
    void ShowEventsTab();
    void ShowEventEditors();
    // The events table filtered to the current person.
    void FilterEvents();
    // Selects the first place whose name in the language begins with the text.
    bool SelectPlaceByPrefix(const QString& text);
    // The stored place of the person (events: of the event) selected again.
    void SelectStoredPlace(bool events);
    // The zone check of either tab: the states window on the place's state and the stored year.
    void ZoneCheck(bool events);
    void Handle(const std::function<void()>& body);

    std::vector<Binding> bindings_;
    DatasetModel* personsModel_ = nullptr;
    DatasetModel* eventsModel_ = nullptr;
    DatasetModel* placesModel_ = nullptr;
    std::unique_ptr<FoldedPrefixIndex> personNames_, placeNames_;
    int placeListId_ = 0;
    bool open_ = false;
    bool filling_ = false;      // the program fills controls: no handler stores anything
    bool eventsFiltered_ = false;
};

extern TFrmOsoby* FrmOsoby;

// Creates the persons window (once, at start).
void CreatePersonsWindow(QWidget* parent);

// The persons window, modally, with the request of PersonWindowState as it stands.
void ShowPersonsWindow();
// The places button's first use: the persons window's opening and closing only.
void RunPersonsWindowOnce();
