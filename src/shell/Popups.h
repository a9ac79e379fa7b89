// Popups: the persons, places and events popups of the main window (a search
// edit, a one-column list over the main window's table, a close button), the
// event buttons of the transit section, and the popups' part of the tables'
// cursor moves: a place and an event load on every move in their list, a
// person only on Enter or a double click.
#pragma once

#include <QObject>
#include <string>

#include "db/Dataset.h"

class DatasetModel;
class QPushButton;
class QWidget;
class TForm1;

class TMainPopups : public QObject {
    Q_OBJECT
public:
    // Binds the three lists to the main window's tables (their names in Czech
    // order) and connects the popups and the event buttons.
    explicit TMainPopups(TForm1* form);
    ~TMainPopups() override;

    // ---- persons popup ------------------------------------------------------------------
    void CornerButton8Click();  // open (also CornerButton9 of the partner section)
    void SearchOsobaChangeTracking(const QString& text);
    void SearchOsobaChange();
    // Key handlers answer whether they used the key.
    bool SearchOsobaKeyDown(int key);
    bool GridOsobyPopupKeyDown(int key);
    void GridOsobyPopupDblClick();
    void ButtonOsobyCloseClick();

    // ---- places popup -------------------------------------------------------------------
    void SearchMistaPopupChangeTracking(const QString& text);
    void SearchMistaPopupChange();
    bool SearchMistaPopupKeyDown(int key);
    bool GridMistaPopupKeyDown(int key);
    void GridMistaPopupDblClick();
    void ButtonMistaCloseClick();

    // ---- events popup and event buttons -------------------------------------------------
    void ButtEventOpenClick();
    void SearchEventChangeTracking(const QString& text);
    bool SearchEventKeyDown(int key);
    bool GridEventKeyDown(int key);
    void GridEventDblClick();
    void Button6Click();  // close
    // Save (ButtEventSave) or save as new (ButtEventSaveAs).
    void ButtEventSaveClick(const QPushButton* sender);
    void ButtEventDeleteClick();
    void ButtEventDetailClick();

    DatasetModel* ModelOsoby = nullptr;
    DatasetModel* ModelMista = nullptr;
    DatasetModel* ModelEvent = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void Connect();
    // Hides one popup; the persons and places lists show every row again.
    void HidePopup(QWidget* panel);
    TForm1* form_;
};

// The popups of the main window, null without one.
TMainPopups* MainPopups();

// The filters of the searches as predicates: the typed text is matched
// literally (no wildcards) inside the name, letter case folded.
db::Dataset::Predicate TableOsobyFilterRecord(const std::string& text);
// Places by the place-name column of the language.
db::Dataset::Predicate TableMistaFilterRecord(const std::string& text);
// Events of one person whose name holds the text.
db::Dataset::Predicate TableEventFilterRecord(const std::string& text, long long personId);

// The popups' part of the after-scroll hooks of the places and events tables.
void PlacesPopupAfterScroll();
void EventsPopupAfterScroll();

// The fading notice PanelUlozeno with a phrase, at the right edge of the wheel
// area and at the height of a control of the right panel (plus dy).
void ShowNoticeBeside(const QWidget* anchor, int phrase, int dy = 0);
