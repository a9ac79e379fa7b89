// Start-up check and online copy of a database file.
#pragma once

#include <string>
#include <vector>

namespace db {

enum class CheckStatus {
    Ok,             // a sound SQLite file with every required table
    Damaged,        // corrupted, empty, not a database, or a required table missing
    CouldNotCheck,  // busy, locked, no permission, or another reason the check could not run
    Missing,        // no file at that path
};

struct CheckResult {
    CheckStatus status = CheckStatus::CouldNotCheck;
    std::string message;  // what was found, naming the file (and the table or the fault)
};

// Checks a file read-only with SQLite's integrity check and looks for the required
// tables (letter case ignored). Never repairs or changes the file's contents.
CheckResult IntegrityCheck(const std::string& absolutePath, const std::vector<std::string>& requiredTables = {});

struct BackupResult {
    bool ok = false;
    std::string message;  // "" on success, else what failed
};

// Copies database `from` to `to` with SQLite's online backup into a temporary file
// beside `to`, then renames it over `to`: on any failure `to` is left as it was.
// Both paths must be absolute; the folder of `to` must exist.
BackupResult Backup(const std::string& from, const std::string& to);

}  // namespace db
