// Helpers of the shell tests: a temporary home folder, the seed databases,
// direct file access and the reset of the program's global state.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "db/Value.h"

namespace db {
class Connection;
}

namespace shelltest {

// A fresh temporary folder that serves as $HOME while the object lives;
// ORBELUN_SEED_DIR points at the generated seed databases (or a private copy).
class TempHome {
public:
    TempHome();
    ~TempHome();
    TempHome(const TempHome&) = delete;
    TempHome& operator=(const TempHome&) = delete;

    const std::string& path() const { return path_; }
    // The data folder the program builds from $HOME: "<home>/OB4/".
    std::string DataFolder() const { return path_ + "/OB4/"; }
    std::string File(const std::string& name) const { return DataFolder() + name + ".dbm"; }
    std::string Backup(const std::string& name) const { return DataFolder() + "BackUp/" + name + ".dbm"; }
    // Copies the seed folder into the home and points ORBELUN_SEED_DIR at the copy.
    std::string UsePrivateSeeds();

private:
    std::string path_;
    std::string oldHome_;
    bool hadHome_ = false;
};

// Makes the data folder of the home from the seeds and opens the program's
// databases on it, as the start-up does, without a main window; a start-up
// message fails the test. Called under ASSERT_NO_FATAL_FAILURE where the test
// goes on after it.
void OpenSeededDatabases(const TempHome& home);

// The folder of the seed databases generated at build time.
std::string SeedDir();

// Runs statements on a database file through a connection of its own; false with
// the failure added to the test's record.
bool Exec(const std::string& file, const std::string& sql, const std::vector<db::Value>& params = {});
// First column of the first row of a query ("" when there is none, or on failure).
db::Value QueryValue(const std::string& file, const std::string& sql, const std::vector<db::Value>& params = {});

// A person written into the main window's persons table ("Osoby") and to the
// file: name, sex, stored birth moment (day count with the time) and place ID;
// the new row's ID, or 0 with the failure added to the test's record.
int AddStoredPerson(const std::string& name, int sex, double datum, int place);

// A person posted to the main window's persons table, unfiltered first, and left
// for the table to write (through its hooks or at the close); the new row's ID.
int AddPendingPerson(const std::string& name, int sex, double datum, int place);

// Overwrites one page-sized block in the middle of a file with garbage.
void CorruptMiddle(const std::string& file);
// The whole content of a file ("" when it cannot be read).
std::string ReadAll(const std::string& file);

// While it lives, the notices of failed writes are recorded instead of shown,
// and the connection gives up at once on a file that another program holds.
class RefusedWrites {
public:
    explicit RefusedWrites(db::Connection& connection);
    ~RefusedWrites();
    RefusedWrites(const RefusedWrites&) = delete;
    RefusedWrites& operator=(const RefusedWrites&) = delete;

    std::vector<std::string> told;

private:
    db::Connection& connection_;
    std::function<void(const std::string&)> savedNotice_;
};

// InitKonstanty once per test program.
void InitOnce();
// Closes the databases and clears the settings store, the chart state, the zone
// tables and the dialog seams.
void ResetShellState();

}  // namespace shelltest
