// Start-up check and online copy of a database file.
#pragma once

#include <functional>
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
    MissingColumn,  // a required table lacks a column (CheckResult::table and ::column name it)
};

struct CheckResult {
    CheckStatus status = CheckStatus::CouldNotCheck;
    std::string message;  // what was found, naming the file (and the table or the fault)
    Fault fault = Fault::Other;
    std::string table;    // the missing table, with Fault::MissingTable or Fault::MissingColumn
    std::string column;   // the missing column, with Fault::MissingColumn
};

// A column whose values name further tables the file must have (for example
// the table of every interpretation set listed in "Sady"). Empty values and a
// missing listing table name nothing.
struct NamedTables {
    std::string table;
    std::string column;
};

// The columns a table must have (letter case ignored).
struct TableColumns {
    std::string table;
    std::vector<std::string> columns;
};

struct CheckRequest {
    std::vector<std::string> tables;    // required tables
    std::vector<TableColumns> columns;  // columns of required tables (a missing table is told as such)
    std::vector<NamedTables> namedBy;   // listings of further required tables
    // Opened read-only as immutable: a journal beside the file is never played into it
    // (for copies that nothing else may change, such as a backup).
    bool immutable = false;
};

// Checks a file with SQLite's integrity check and looks for the required tables and
// columns (letter case ignored), also the tables named by the `namedBy` columns.
// Never repairs the file's contents; only a transaction that an earlier crash left in
// a journal beside a file that is not `immutable` is rolled back. A directory, a device
// or anything else that is not a regular file where the file should be is damaged.
CheckResult IntegrityCheck(const std::string& absolutePath, const CheckRequest& request);
// How IntegrityCheck opens the file to read its header: open(2) with these
// flags, -1 with errno set on failure. Tests replace it to play a file that
// cannot be read, which permissions can not make for the superuser.
extern int (*OpenFileForCheck)(const char* path, int flags);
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
// Both paths must be absolute; the folder of `to` must exist. A `sourceImmutable` source
// is opened read-only as immutable, so a journal beside it is never played into it.
// With `accept`, the finished temporary copy is handed to it before the rename: a
// copy it refuses (false, its reason in `why`) is removed and `to` stays as it was.
using AcceptCopy = std::function<bool(const std::string& copy, std::string& why)>;
BackupResult Backup(const std::string& from, const std::string& to, bool sourceImmutable = false,
                    const AcceptCopy& accept = {});

// True when `copy` already holds the database of `file` as Backup(file, copy) would
// write it, so that the copy need not be written again: both are regular files of the
// same size in rollback-journal mode whose bytes agree, apart from the four header
// fields that every copy writes anew (change counter, schema cookie, version-valid-for
// and the SQLite version). The bytes of `file` are read under a shared lock, so no
// writer commits meanwhile. Whenever that cannot be told for sure (a journal or a
// write-ahead log beside either, a lock not granted, a read that fails) the answer is
// false. It says nothing of soundness: only a copy of a checked file is compared.
bool CopyIsCurrent(const std::string& file, const std::string& copy);

// The URI that opens a file read-only as immutable (for SQLITE_OPEN_URI).
std::string ImmutableUri(const std::string& absolutePath);

}  // namespace db
