// The five databases tested at start and the main window's tables over them.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "db/Connection.h"
#include "db/Dataset.h"

struct Databases {
    db::Connection personal, program, texty, lunar, kelt;

    // In the order in which they are opened.
    std::unique_ptr<db::Dataset> TablePoznObjekt, TableNastav, TableStat, TableMista, TableLC,
        TableOsoby, TableEvent, TableOrbis, TableFraze, TableAsteroid, TableSuma, TableSymbol,
        TableNumera, TableSada, TableAstro, TableLuna, TableKelt;

    // The 15 tables whose pending changes are written at close, in that order.
    std::vector<db::Dataset*> TablesWrittenAtClose();
    void CloseAll();
};

extern Databases DB;

// The five databases tested at start, in the order of every step that walks them.
extern const char* const kStartupDatabases[5];
// Tables a database must have to count as sound.
std::vector<std::string> RequiredTables(const std::string& dbName);

// How start-up talks to the user before the main window can: the platform's message box.
extern std::function<void(const std::string& text)> StartupMessageBox;

// Texts of the start-up messages shown before the phrase table is open (1200, 1202, 1203).
std::string BuiltInStartupText(int phrase);

// Folder of the seed databases installed with the program.
std::string SeedFolder();

// First start: creates the data folder from the seed databases. False with a message.
bool CreateDataFolderFromSeeds(const std::string& dataFolder, std::string* error);

// Outcome of the database half of the main window's creation.
enum class StartupOutcome { Ready, Exit };

// Checks, backs up and if need be restores the five databases, connects them,
// opens the tables and picks the interpretation set. Exit: the program must end.
StartupOutcome OpenDatabases(bool& restored);

// Copies the backup of one database over the live file; false when there is none or it failed.
bool RestoreDatabase(const std::string& name);

// Makes a set the active interpretation set (table "Sady" row by `Tbl`).
void SelectInterpretationSet(const std::string& tableName);

// Fills SumTexts from table "Suma" in the current language.
void LoadSumTexts();

// Moves the older colour keys to their new names.
void MigrateOldColourKeys();

// The main window's close: the temporary person, the pending changes of 15
// tables, the data update. Returns the messages of writes that failed.
std::vector<std::string> CloseDatabases();
