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

// What went wrong, for a message in the user's language (the texts above are English).
enum class Fault {
    None,
    NotFound,       // no such file
    Locked,         // another connection holds a lock
    NoPermission,   // the file or folder may not be read or written
    NoSpace,        // the disk or the quota is full
    NotDatabase,    // empty, or not an SQLite file
    Corrupt,        // the integrity check failed or pages cannot be read
    MissingTable,   // a required table is missing (CheckResult::table names it)
    Other,
};

struct CheckResult {
    CheckStatus status = CheckStatus::CouldNotCheck;
    std::string message;  // what was found, naming the file (and the table or the fault)
    Fault fault = Fault::Other;
    std::string table;    // the missing table, with Fault::MissingTable
};

// A column whose values name further tables the file must have (for example
// the table of every interpretation set listed in "Sady"). Empty values and a
// missing listing table name nothing.
struct NamedTables {
    std::string table;
    std::string column;
};

// Checks a file read-only with SQLite's integrity check and looks for the required
// tables (letter case ignored), also those named by the `namedBy` columns.
// Never repairs or changes the file's contents.
CheckResult IntegrityCheck(const std::string& absolutePath, const std::vector<std::string>& requiredTables = {},
                           const std::vector<NamedTables>& namedBy = {});

struct BackupResult {
    bool ok = false;
    std::string message;  // "" on success, else what failed
    Fault fault = Fault::None;
    std::string file;     // the file the failure concerns (source, target or its temporary copy)
};

// Copies database `from` to `to` with SQLite's online backup into a temporary file
// beside `to`, then renames it over `to`: on any failure `to` is left as it was.
// Both paths must be absolute; the folder of `to` must exist.
BackupResult Backup(const std::string& from, const std::string& to);

}  // namespace db
