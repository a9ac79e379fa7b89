// What the chart pipeline and the slot fillers read and write in the main
// window: the birth-data panel and the person buttons of a slot, the
// here-and-now box, the analysis and event buttons. The controls are filled
// with their signals blocked, so a fill never runs a handler. Without a main
// window the writes are skipped and the reads give the panel's defaults.
#pragma once

#include <functional>
#include <string>

class TFramePravy;
class TFrameUlozOsoby;

// Birth-data panel of a chart slot: FramePravy1 for slots 0..2, FramePravy2 for
// slot 3, FramePravy3 for slot 4; null without a main window.
TFramePravy* PanelOfSlot(int slot);
// Person buttons of a slot: FrameUlozOsoby1 for slots 0..2, FrameUlozOsoby2 for
// slot 3; null for slot 4 or without a main window.
TFrameUlozOsoby* PersonButtonsOfSlot(int slot);

// Index (house system − 1) the house-system selector of a slot's panel shows; 0
// without a window.
int PanelHouseIndex(int slot);
void SetPanelHouseIndex(int slot, int index);
// The show-houses box of a slot's panel; true without a window.
bool PanelShowsHouses(int slot);

// The here-and-now box (CheckTadyTed): checked while slot 0 is the chart shown.
bool CheckTadyTedChecked();
void SetCheckTadyTed(bool checked);
// The natal panel for the here-and-now chart (on) or for a natal person (off):
// the time-not-given box, the sex list, the date and time edits and the five
// person buttons but "save as".
void SetHereAndNowPanel(bool on);
// Controls of the natal panel and its person buttons enabled for a loaded person.
void EnableNatalPersonControls();
// Person buttons of the shown slot's panel for an unsaved chart (only "save as")
// or a saved one (all).
void SetUnsavedChartButtons(bool unsaved);
// Event buttons by the events table and slot 4: without events open, save as
// and delete are off; with events open is on, and save as, delete and detail
// follow whether slot 4 is a saved event.
void UpdateEventButtons();
// The analysis buttons (animation, numerology, Tibet, tattvas, Celts, biorhythms).
void SetAnalysisButtonsEnabled(bool enabled);

// The local clock: day count of the date plus the time of day (tests replace it).
extern std::function<double()> LocalNow;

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
