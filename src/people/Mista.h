// Mista: the places window TFrmMista (object FrmMista). A searchable list of
// the places of the main window's table "Mista" beside an editor of the
// selected place (name, latitude, longitude, state) and a tile map with one
// marker; an address search, and the marker saved as a corrected or a new
// place named after its locality, with the state of its country and region.
// Made anew for each opening, shown modally and deleted after it has closed.
#pragma once

#include "ui/Window.h"
#include <functional>
#include <string>
#include <vector>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QTextEdit;
class DatasetModel;
class MapView;
class NumberEdit;

// The state chosen for a geocoded place (-1: not determined) and whether the
// marker saving inserts a new place (else it corrects the current one).
extern int GeoStateId;
extern bool GeoSaveAsNew;

// ShowModal (from the skeleton) opens it modally.
class TFrmMista : public Window<TFrmMista> {
    Q_OBJECT
public:
    explicit TFrmMista(QWidget* parent = nullptr);
    ~TFrmMista() override;

    // --- handlers of the window, the list and the editor ---
    // Sets its captions itself (after the lists are bound).
    void FormShow() override;
    void FormClose() override;
    void TranslatePlacesForm();
    void SearchEdit1ChangeTracking();
    bool SearchEdit1KeyDown(int key);
    void StringGrid1SelChanged();
    void SearchEdit2ChangeTracking();
    bool SearchEdit2KeyDown(int key);
    // The user picked the state of the grid's row (click, keys or the state search).
    void ChooseState();
    void GridStatClick();
    void GridStatExit();
    void EditNazevChangeTracking();
    void EditNazevExit();
    void EditSirkaChangeTracking();
    void EditDelkaChangeTracking();
    void EditSirkaExit();
    void EditDelkaExit();
    void Button2Click();  // save
    void Button3Click();  // new place
    void Button1Click();  // cancel the changes
    void Button4Click();  // delete the place
    void ButtAnoClick();
    void ButtOKClick();   // also for ButtNe
    void Button5Click();  // close the window
    void Panel5Resize();

    // --- handlers of the map and the address search ---
    void UkazMisto(double latitude, double longitude);
    void GMapMarkerDragEnd(double latitude, double longitude);
    void GMapMapDblClick(double latitude, double longitude);
    void GMapMapClick(double latitude, double longitude);
    void Button7Click();
    bool Edit1KeyDown(int key);
    void Edit1Exit();
    void Button8Click();  // correct the place at the marker
    void Button9Click();  // save the marker as a new place
    void UlozMisto();

    // The message panel: disables Panel9 and shows Panel5 at the top left with
    // the lines (a single line is preceded by an empty one); a question shows
    // "Ano" and "Ne", a notice "OK". `focusAfter` gets the focus when a notice is closed.
    void ShowMessagePanel(const std::vector<std::string>& lines, bool question, QWidget* focusAfter = nullptr);
    bool MessagePanelShown() const;

    // The checks of a place posted while the window is open (name, latitude,
    // longitude) and the columns the post takes from the window (coordinates,
    // state, the empty names); a refusal throws SilentAbort.
    void CheckPlacePost();

    // --- controls ---
    QWidget* Panel9;
    QLineEdit* SearchEdit1;
    QTableView* StringGrid1;
    QWidget* Panel1;
    QLabel *Label9, *Label12, *Label2, *Label3, *Label4;
    QLineEdit* EditNazev;
    NumberEdit* EditSirka;
    NumberEdit* EditDelka;
    QTableView* GridStat;
    QLineEdit* SearchEdit2;
    QPushButton *Button3, *Button2, *Button1, *Button4;
    QLabel *Label1, *Label10, *Label11;
    QLineEdit *Edit1, *Edit2, *Edit3;
    QPushButton* Button7;
    MapView* GMap;
    QPushButton *Button8, *Button9, *Button5;
    QFrame* Panel5;
    QTextEdit* Memo1;
    QPushButton *ButtOK, *ButtAno, *ButtNe;

protected:
    // A close during a geocoding call waits for its end.
    bool MayClose() override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void BuildControls();
    void BindGrids();
    void Handle(const std::function<void()>& body);
    void InstallTableHooks();
    void RemoveTableHooks();
    // Shows the current row (or the edit buffer) in the editor, without signals.
    void ShowPlaceFields();
    void CoordinateTyping(NumberEdit* edit, double limit);
    void CoordinateExit(NumberEdit* edit);
    void EnsureEditing();
    void LocatePlaceState();
    void PlaceGeometry();
    // Writes the places table's pending changes; the window's panel says when the file refused them.
    bool WritePlaces();
    void PlaceMessagePanel();
    struct AfterCall;

    DatasetModel* places_ = nullptr;
    DatasetModel* states_ = nullptr;
    struct SavedHooks;
    SavedHooks* saved_ = nullptr;
    QWidget* focusAfterNotice_ = nullptr;
    bool sirkaTouched_ = false, delkaTouched_ = false;
    // False for a new place, and after no state was found for the marker, until
    // the user picks a state in the grid: its save is refused until then.
    bool stateChosen_ = true;
    bool filling_ = false;
    bool closed_ = false, closePending_ = false;
};

// The places window of an opening, while it is open.
extern TFrmMista* FrmMista;

// A new places window, shown modally, deleted after it has closed. The request
// (PersonWindowState.PlaceId, 0 for none) is set by the openers.
void ShowPlacesWindow();
// The main window's places button (TForm1.CornerButton3Click): the popups
// hidden, no place requested, the persons window's show and close handling
// run once when neither window was shown yet, then the places window.
void OpenPlacesWindow();
