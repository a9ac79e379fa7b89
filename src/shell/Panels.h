// What the chart pipeline and the slot fillers show in the main window's
// birth-data panels, person-button panels and buttons. The windows draw these
// values and feed the user's changes back; the pipeline never needs a widget.
#pragma once

#include <functional>
#include <string>

// One birth-data panel: FramePravy1 (slots 0..2), FramePravy2 (slot 3), FramePravy3 (slot 4).
struct ChartPanel {
    std::string LabelJmenoNativita, LabelJDNativita, LabelZonaNativita, LabelMistoNativita,
        LabelSouradniceNativita;
    double DateNativita = 0, TimeNativita = 0;
    bool DateTimeEmpty = false;          // date and time edits in their empty state
    bool GridPanelLayout1 = true;        // date-and-time row enabled
    bool GridPanelLayout2 = true;        // sex row enabled
    bool GridPanelLayout3 = true;        // place row enabled
    bool GridPanelLayout4 = true;        // house-system row enabled
    bool DateEnabled = true, TimeEnabled = true;
    bool CheckCasNeznamyNativita = false, CasNeznamyEnabled = true;
    int ComboSex = 2;
    bool ComboSexEnabled = true;
    int ComboDomyNativita = 0;           // house system index (system - 1)
    bool ComboDomyEnabled = true;
    bool CheckDomyNativita = true;       // houses shown
    bool CheckDomyEnabled = true;
    bool CheckKresliAspekty = true;      // aspects drawn
    bool CheckBox1 = true;               // aspects with the house cusps
    bool CornerButton11 = true;          // "objects" button enabled
};

// One person-button panel: FrameUlozOsoby1 (slots 0..2), FrameUlozOsoby2 (slot 3).
struct PersonButtons {
    bool RowEnabled = true;
    bool Ulozit = true, UlozitJako = true, Detail = true, NovaOsoba = true, Poznamka = true,
         Smazat = true;
};

struct MainControlsState {
    bool AnalysisButtons = true;  // animation, numerology, Tibet, tattvas, Celts, biorhythms
    bool CheckTadyTed = true;     // the here-and-now chart is shown
    bool ButtEventOpen = false, ButtEventSave = false, ButtEventSaveAs = false,
         ButtEventDelete = false, ButtEventDetail = false;
};

extern ChartPanel FramePravy[4];        // 1..3
extern PersonButtons FrameUlozOsoby[3]; // 1..2
extern MainControlsState MainControls;

// Birth-data panel of a chart slot: 1 for slots 0..2, 2 for slot 3, 3 for slot 4.
int PanelOfSlot(int slot);
// Person buttons of the shown slot's panel for an unsaved chart (only "save as")
// or a saved one (all).
void SetUnsavedChartButtons(bool unsaved);
// Event buttons by the events table and slot 4: without events open, save as
// and delete are off; with events open is on, and save as, delete and detail
// follow whether slot 4 is a saved event.
void UpdateEventButtons();

// The local clock: day count of the date plus the time of day (tests replace it).
extern std::function<double()> LocalNow;

// Called when the pipeline has changed the panels, so the window can show them.
extern std::function<void()> PanelsChangedHook;
// Called by FillObjectCheckList with the names of the chosen objects in body-slot order.
extern std::function<void()> ObjectCheckListHook;

// Status-bar texts of the hovered object.
struct StatusTexts {
    std::string StatusObjekt1, StatusDelka, StatusDeklinace, StatusSirka, StatusSmer,
        StatusRychlost, StatusSila;
};
extern StatusTexts StatusBar;
// A lasting message of the status bar (empty: none), shown while no object is hovered.
extern std::string StatusNotice;
// Called when StatusNotice has changed, so the window can show it.
extern std::function<void()> StatusChangedHook;
