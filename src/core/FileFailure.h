// Why a file could not be read or written, told in the user's language: the
// common causes by name, with the system's own text after them.
#pragma once

#include <string>

namespace db {
class Connection;
class Dataset;
struct ApplyResult;
}  // namespace db

// What is known about one failed file operation.
struct FileFailure {
    std::string path;        // the file concerned, absolute; "" when not known
    int sysError = 0;        // errno of the failed call; 0 when not known
    int sqliteCode = 0;      // extended SQLite result code (db::Connection::errorCode); 0 when none
    std::string systemText;  // the system's or library's own message, shown after the cause
    bool writing = true;     // the operation wrote (or created) the file; false: it only read it
};

enum class FileCause {
    Unknown,        // nothing tells it
    FolderMissing,  // the file's folder does not exist
    FileMissing,    // the file does not exist (a read)
    NoPermission,   // the file or its folder may not be read or written
    ReadOnlyDisk,   // the file system is mounted read-only
    DiskFull,       // no space left on the disk or in the quota
    InUse,          // another connection or program holds a lock on the file
    NotDatabase,    // the file is not an SQLite database
    Damaged,        // the database's content is damaged
};

// The cause: from the SQLite code where it names one, then from errno, then from
// the file system itself (the folder, its permissions, the mount, the free space).
FileCause DiagnoseFileFailure(const FileFailure& failure);

// The cause in the current language as a sentence without its full stop;
// `folder` is named by FolderMissing. Empty for Unknown.
std::string FileCauseText(FileCause cause, const std::string& folder);

// The whole explanation: "Složka „/a/b“ neexistuje (No such file or directory)."
// Without a known cause it is the generic text with the system's text after it.
std::string DescribeFileFailure(const FileFailure& failure);

// The cause alone where it is one of the common ones ("Na disku není místo."),
// else the whole explanation as above: for a notice that has little room.
std::string DescribeFileFailureBriefly(const FileFailure& failure);

// The last failure of a database file, of a table of it, or of a table's
// pending writes (a line for each refused change), explained as above with
// SQLite's own text after it.
std::string DescribeDbFailure(const db::Connection& conn);
std::string DescribeDbFailure(const db::Dataset& table);
std::string DescribeDbFailure(const std::string& path, const db::ApplyResult& result);
// The failure of a table's pending writes briefly, each cause once.
std::string DescribeDbFailureBriefly(const std::string& path, const db::ApplyResult& result);

// The folder of a path ("" for a bare name).
std::string FolderOfPath(const std::string& path);
