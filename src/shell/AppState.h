// Start-up and shutdown state of the program shell.
#pragma once

#include <string>

// Home folder + "/OB4/": every data file of the program lives here.
extern std::string DataFolder;
extern bool StartupDone;        // the main window has finished showing
extern bool DataUpdatePending;  // the data-version check asked for an update
extern bool PersonLoaded;       // a person was loaded by the persons popup
extern int TempPersonId;        // person row saved for an unsaved chart; deleted at close
extern bool SaveNoticeEnabled;  // save-as shows its fading notice
extern bool PlaceSyncEnabled;
extern bool LCFromPerson;     // the states window opens on LCStateId and LCYear
extern int LCStateId;
extern int LCYear;
extern bool NewStateMode;     // the state dialog creates a new state, else edits the current one
extern int LastAppliedLanguage;
extern int CurrentYear;         // year of the local clock at start
extern int SavedNatalId;        // natal person kept while the combined chart is in slot 2
extern int EventsPersonId;      // person whose events the events table shows
