// The data-folder half of start-up: the folder, the check, backup and restore of
// the five databases' files, before any of them is connected.
#pragma once

#include <functional>
#include <future>
#include <string>
#include <vector>

#include "shell/Databases.h"

// The live file of one of the five databases: DataFolder + name + ".dbm".
std::string DatabaseFile(const std::string& name);

// A start-up message in the platform's message box (StartupMessageBox).
void TellStartup(const std::string& text);

// The data folder exists (built from the seeds at the first start), the leftovers of an
// interrupted start are gone, "BackUp" exists where it can be made (else haveBackups is
// false and the user was told), and seed files besides the five databases are in place.
StartupOutcome PrepareDataFolder(bool& firstStart, bool& haveBackups);

// The data folder of the user: the home folder + "/OB4/".
std::string UserDataFolder();

// Starts the checks of the five files of `folder` (and the comparison of each sound
// one with its backup) in threads of their own, so that they run while the main
// window is being built; CheckDatabaseFiles takes their results, or runs them itself
// when none were started for its folder; a check whose thread could not be started
// runs on the main thread then. A check changes no data, but it may roll back a
// transaction that a crash left in a journal beside the file.
void StartLookingAtDatabaseFiles(const std::string& folder);
// Starts work in a thread of its own; throws (std::system_error) when no thread can
// be started. Tests replace it.
extern std::function<std::future<void>(std::function<void()> work)> StartWorkerThread;
// Test seam: called just before the backup of a database is written from its file.
extern std::function<void(const std::string& name)> BeforeBackupRefresh;

// Checks each of the five files in order: a sound one refreshes its backup copy, a missing
// or damaged one is restored from its copy (restored := true). Exit: the user was told why.
StartupOutcome CheckDatabaseFiles(bool firstStart, bool haveBackups, bool& restored);

// A database restored at this start: its file, and where the file that stood in its
// place was kept ("" when it was missing).
struct RestoredDatabase {
    std::string file;
    std::string keptAside;
};

// A set of "Sady" whose table cannot be read: its table and the set's name
// ("Nazev"; the table when the row has no name).
struct UnreadableSet {
    std::string table;
    std::string name;
};

// The sets listed in "Sady" of a "texty.dbm" file whose table is missing or lacks
// one of the ten columns of a set, in name order of the sets (a table once).
std::vector<UnreadableSet> UnreadableSets(const std::string& textyFile);
// Those found at this start (the backup of "texty.dbm" was then left as it was).
const std::vector<UnreadableSet>& UnreadableSetsAtStart();
// True when a "personal.dbm" file holds stored zone offsets or rule rows that the
// zone lookup leaves out (or could not be read to tell). Looked at with the file's
// check, in its thread, so that a sound file costs the start nothing more.
bool ZoneValuesLeftOut(const std::string& personalFile);
// What the check of this start found.
bool ZoneValuesLeftOutAtStart();
// The start notice about one such set, %1 its quoted name, in the start-up language.
std::string OneSetUnreadableText(const std::string& name);

// True when the data folder could not be written at this start (the user was told).
bool DataFolderReadOnly();
// Whether a folder can be written: a probe file is made and removed (tests replace it).
extern std::function<bool(const std::string& folder)> FolderWritable;
