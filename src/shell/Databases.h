// The five databases tested at start and the main window's tables over them.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "db/Connection.h"
#include "db/Dataset.h"
#include "db/Integrity.h"

struct Databases {
    db::Connection personal, program, texty, lunar, kelt;

    // In the order in which they are opened.
    std::unique_ptr<db::Dataset> TablePoznObjekt, TableNastav, TableStat, TableMista, TableLC,
        TableOsoby, TableEvent, TableOrbis, TableFraze, TableAsteroid, TableSuma, TableSymbol,
        TableNumera, TableSada, TableAstro, TableLuna, TableKelt;

    // "LC", the rules of every state by year to 2100 and by far the largest table, is
    // read when it is first needed rather than at start (where it is only tried):
    // the table, read now if it was not yet, or null when it cannot be read (the
    // user was told) or the databases are closed. Every user of the rules goes
    // through here; `TableLC` itself stays null until then.
    db::Dataset* LC();
    // The active interpretation set's table (`TableAstro`), read likewise when first
    // needed: a set that could not be opened at start stays an unopened table, as
    // it was told then. Readers of the texts go through here; a check for pending
    // edits may look at `TableAstro` itself, which is null while the set is unread.
    db::Dataset* Astro();
    std::string activeSetToRead;  // the set's table while it is not read yet

    // The 15 tables whose pending changes are written at close, in that order.
    std::vector<db::Dataset*> TablesWrittenAtClose();
    void CloseAll();
};

extern Databases DB;

// The table when it is open, else null (before the start opened it, after the close).
inline db::Dataset* IfOpen(const std::unique_ptr<db::Dataset>& table) {
    return table && table->isOpen() ? table.get() : nullptr;
}

// The five databases tested at start, in the order of every step that walks them.
extern const char* const kStartupDatabases[5];
// Tables a database must have to count as sound.
std::vector<std::string> RequiredTables(const std::string& dbName);
// Columns the required tables must have: those of the copy installed with the program.
std::vector<db::TableColumns> RequiredColumns(const std::string& dbName);
// The start-up check of one file of a database, with all its required tables and
// their columns; an `immutable` file (a backup) is read as it stands.
db::CheckResult CheckDatabase(const std::string& dbName, const std::string& file, bool immutable = false);

// How start-up talks to the user before the main window can: the platform's message box.
extern std::function<void(const std::string& text)> StartupMessageBox;

// Texts of the start-up messages shown before the phrase table is open (1200, 1202, 1203),
// in the start-up language.
std::string BuiltInStartupText(int phrase);

// Language of the start-up and close messages (0 Czech, 1 Slovak, 2 English): the
// setting "jazyk" once the settings are open, before that read from "personal.dbm"
// (or its backup copy) as soon as one can be read, else the system's language.
int StartupLanguage();

// The built-in message texts; %1 and %2 in them take the arguments.
enum class StartupText {
    DamagedNoCopy,           // phrase 1200
    BackupFolder,            // phrase 1202
    MissingNoCopy,           // phrase 1203
    FileConcerned,           // %1 file
    FolderConcerned,         // %1 folder
    Damaged,                 // %1 file, %2 fault
    CreatedFromSeed,         // %1 list of files
    CouldNotCheck,           // %1 file, %2 fault
    BackupRefreshFailed,     // heading of the refresh failures
    BackupRefreshLine,       // %1 backup file, %2 fault
    RestoreFailed,           // %1 backup file, %2 fault
    CannotOpen,              // %1 file
    CannotReadTable,         // %1 table, %2 file
    CannotWriteTable,        // %1 file
    CannotCreateDataFolder,  // %1 folder, %2 fault
    SeedsMissing,            // %1 data folder
    SetUnreadable,           // %1 the set's name
    CloseWriteFailed,        // heading of the failed writes at close
    KeptAside,               // %1 file the damaged one was kept as
    CannotMoveAside,         // %1 file
    DataFolderReadOnly,      // %1 folder
    SetsUnreadable,          // %1 list of the sets' names
    ColoursRemade,           // %1 file, %2 file the damaged one was kept as
    BackupPlaceKeptAside,    // %1 backup file, %2 where what stood in its place was kept
    BackupPlaceFolder,       // a fault clause: a folder at the backup's place that cannot be moved
    BackupPlaceLink,         // a fault clause: a link there
    BackupPlaceSpecial,      // a fault clause: a device or other special file there
    SettingNotWritten,       // %1 the setting's name, %2 the cause (a sentence)
    SettingsNotWritten,      // %1 list of the settings' names, %2 the cause (a sentence)
    BackupCopyFailedCheck,   // a fault clause: %1 what the check of the new copy found
};
std::string StartupMessageText(StartupText which, const std::string& a = {}, const std::string& b = {});
// A fault as a clause in the start-up language (`table` for a missing table,
// `table` and `column` for a missing column).
std::string FaultDescription(db::Fault fault, const std::string& table = {}, const std::string& column = {});

// Folder of the seed databases installed with the program.
std::string SeedFolder();

// First start: builds the data folder from the seed folder in a temporary folder
// beside it and renames it into place when complete, so an interrupted first start
// leaves no half-filled data folder. False with a message (nothing is left behind).
bool CreateDataFolderFromSeeds(const std::string& dataFolder, std::string* error);

// Outcome of the database half of the main window's creation.
enum class StartupOutcome { Ready, Exit };

// Prepares the data folder (`DataFolder`: built from the seeds at the first start,
// leftovers of an interrupted start removed, files missing together with their
// backups created from the seeds), checks, backs up and if need be restores the
// five databases, connects them, opens the tables and picks the interpretation
// set. Exit: the program must end (the user has been told why).
StartupOutcome OpenDatabases(bool& restored);

// Phrase 1206 in the start-up language: a database was restored from its copy; each
// restored file is named, with the name the file in its place was kept as.
void TellRestored();
// The failed writes of the close (CloseDatabases), in one message.
void TellCloseFailures(const std::vector<std::string>& failures);
// True when a write of the last close failed (the program then ends with a non-zero code).
extern bool CloseWriteFailed;

// Restores one database: copies its backup (for "program" first the installed copy)
// into a temporary file, checks the copy, keeps what stands in the live file's place
// aside under a name of its own and renames the copy into place. False (the user was
// told) when no copy is sound or the file cannot be moved aside: nothing is changed.
bool RestoreDatabase(const std::string& name);

// Makes a set the active interpretation set (table "Sady" row by `Tbl`) and
// stores it in "Sada". False when its table cannot be opened or the pending
// texts of the active set cannot be written (the user was told): then the
// active set, "Sada" and the row of "Sady" stay as they were.
bool SelectInterpretationSet(const std::string& tableName);

// Fills SumTexts from table "Suma" in the current language.
void LoadSumTexts();

// Moves the older colour keys to their new names.
void MigrateOldColourKeys();

// The main window's close: the temporary person, the pending changes of 15
// tables, the data update. Returns the messages of writes that failed.
std::vector<std::string> CloseDatabases();
