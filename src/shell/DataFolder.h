// The data-folder half of start-up: the folder, the check, backup and restore of
// the five databases' files, before any of them is connected.
#pragma once

#include <string>

#include "shell/Databases.h"

// The live file of one of the five databases: DataFolder + name + ".dbm".
std::string DatabaseFile(const std::string& name);

// A start-up message in the platform's message box (StartupMessageBox).
void TellStartup(const std::string& text);

// The data folder exists (built from the seeds at the first start), the leftovers of an
// interrupted start are gone, "BackUp" exists where it can be made (else haveBackups is
// false and the user was told), and seed files besides the five databases are in place.
StartupOutcome PrepareDataFolder(bool& firstStart, bool& haveBackups);

// Checks each of the five files in order: a sound one refreshes its backup copy, a missing
// or damaged one is restored from its copy (restored := true). Exit: the user was told why.
StartupOutcome CheckDatabaseFiles(bool firstStart, bool haveBackups, bool& restored);
