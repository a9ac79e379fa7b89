/*
 * Checks whether a file holds a usable SQLite database, and makes a replacement copy of one.
 * IntegrityCheck runs cheap filesystem tests first (absolute path, stat, a non-empty regular file,
 * the 16-byte header), then opens the file with SQLite and runs integrity_check. It then confirms
 * that the required tables exist, along with any tables named in listing columns, and the required
 * columns. Every outcome is a CheckResult carrying a status, a message that starts with the quoted
 * path, and a Fault. Backup copies the source with SQLite's backup API into a temporary file
 * beside the target, flushes it and lets an optional callback vet it, then renames it over the
 * target. Helpers in the anonymous namespace turn SQLite result codes and errno values into
 * statuses and Faults.
 */
#include "db/Integrity.h"

#include <sqlite3.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "db/Text.h"

namespace db {

namespace {

// How long the check waits for another connection's lock before it gives up.
constexpr int kCheckBusyMs = 500;
// Upper bound of backup steps that meet a busy source (each waits 10 ms).
constexpr int kBackupBusyRetries = 300;

// The message is the quoted path, a colon and the text, with table and column left empty; for
// example, path /a/b.db and "file not found" give "\"/a/b.db\": file not found".
CheckResult Result(CheckStatus s, const std::string& path, const std::string& what, Fault fault) {
    return CheckResult{s, "\"" + path + "\": " + what, fault, {}, {}};
}

// Sorts an SQLite failure into "the file is bad" and "the check could not run".
CheckStatus Classify(int extendedCode) {
    // Masking with 0xFF reduces an extended code to its primary code, so SQLITE_IOERR_SHORT_READ
    // reaches the SQLITE_IOERR case, where the full code is compared again.
    switch (extendedCode & 0xFF) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_FORMAT:
        return CheckStatus::Damaged;
    case SQLITE_IOERR:
        // A file shorter than its header says, or unreadable pages, is damaged;
        // lock, memory and shared-memory errors are not the file's fault.
        if (extendedCode == SQLITE_IOERR_SHORT_READ || extendedCode == SQLITE_IOERR_READ)
            return CheckStatus::Damaged;
        return CheckStatus::CouldNotCheck;
    default:
        return CheckStatus::CouldNotCheck;
    }
}

// Sorts codes the same way as Classify: every code Classify calls Damaged maps to Corrupt or
// NotDatabase here, and short or failed reads count as Corrupt.
Fault FaultOfSqlite(int extendedCode) {
    switch (extendedCode & 0xFF) {
    case SQLITE_CORRUPT: return Fault::Corrupt;
    case SQLITE_NOTADB:
    case SQLITE_FORMAT: return Fault::NotDatabase;
    case SQLITE_IOERR:
        return extendedCode == SQLITE_IOERR_SHORT_READ || extendedCode == SQLITE_IOERR_READ ? Fault::Corrupt
                                                                                           : Fault::Other;
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return Fault::Locked;
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_AUTH:
    case SQLITE_READONLY: return Fault::NoPermission;
    case SQLITE_FULL: return Fault::NoSpace;
    default: return Fault::Other;
    }
}

// ENOTDIR counts as not found because a path component that is not a folder means the file cannot
// be there.
Fault FaultOfErrno(int e) {
    switch (e) {
    case ENOENT:
    case ENOTDIR: return Fault::NotFound;
    case EACCES:
    case EPERM:
    case EROFS: return Fault::NoPermission;
    case ENOSPC:
    case EDQUOT: return Fault::NoSpace;
    default: return Fault::Other;
    }
}

// With a handle, the connection's last message is used; without one, SQLite's generic text for the
// code. Lock and open failures get a plain lead with that message in parentheses.
std::string Describe(sqlite3* h, int code) {
    std::string m = h ? sqlite3_errmsg(h) : sqlite3_errstr(code);
    switch (code & 0xFF) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return "the file is locked by another program (" + m + ")";
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_AUTH:
    case SQLITE_READONLY: return "the file cannot be opened (" + m + ")";
    default: return m;
    }
}

// Reads errno when it is called, so any call made in between must be undone by restoring errno
// first, as the header read does.
std::string Errno(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

// Doubles every embedded quote, so a"b becomes "a""b" and a name taken from the file cannot end
// the identifier early in built SQL.
std::string QuoteIdentifier(const std::string& name) {
    std::string q = "\"";
    for (char c : name) q += c == '"' ? std::string("\"\"") : std::string(1, c);
    return q + "\"";
}

// Only a leading slash counts, and an empty path is relative.
bool IsAbsolute(const std::string& p) { return !p.empty() && p.front() == '/'; }

}  // namespace

// Builds a file: URI with immutable=1, so SQLite reads the file with no locks and no journal.
// Percent, query and fragment marks and control bytes are percent-encoded so they are not taken as
// URI syntax; for example, /d/a%b.db becomes file:/d/a%25b.db?immutable=1.
std::string ImmutableUri(const std::string& path) {
    static const char* const hex = "0123456789ABCDEF";
    std::string uri = "file:";
    for (unsigned char c : path) {
        if (c == '%' || c == '?' || c == '#' || c < 0x20 || c == 0x7F) {
            uri += '%';
            uri += hex[c >> 4];
            uri += hex[c & 0xF];
        } else {
            uri += static_cast<char>(c);
        }
    }
    return uri + "?immutable=1";
}

// Wraps the two lists in a CheckRequest and leaves its other fields at their defaults.
CheckResult IntegrityCheck(const std::string& path, const std::vector<std::string>& requiredTables,
                           const std::vector<NamedTables>& namedBy) {
    CheckRequest request;
    request.tables = requiredTables;
    request.namedBy = namedBy;
    return IntegrityCheck(path, request);
}

namespace {
int OpenFile(const char* path, int flags) { return ::open(path, flags); }
}  // namespace

// Replaceable hook through which the header read opens the file; it starts as a plain ::open.
int (*OpenFileForCheck)(const char* path, int flags) = OpenFile;

CheckResult IntegrityCheck(const std::string& path, const CheckRequest& request) {
    const std::vector<std::string>& requiredTables = request.tables;
    const std::vector<NamedTables>& namedBy = request.namedBy;
    // A relative path is rejected before any filesystem call is made.
    if (!IsAbsolute(path)) return Result(CheckStatus::CouldNotCheck, path, "not an absolute path", Fault::Other);
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        const int e = errno;
        // Only ENOENT and ENOTDIR give Missing; any other stat error, such as EACCES, means the
        // check could not run.
        if (e == ENOENT || e == ENOTDIR) return Result(CheckStatus::Missing, path, "file not found", Fault::NotFound);
        return Result(CheckStatus::CouldNotCheck, path, Errno("cannot reach the file"), FaultOfErrno(e));
    }
    // A folder, a device or a pipe in the file's place holds no database.
    if (!S_ISREG(st.st_mode)) return Result(CheckStatus::Damaged, path, "not a regular file", Fault::NotDatabase);
    // SQLite would open a zero-byte file as a new empty database, so an empty file is rejected
    // here first.
    if (st.st_size == 0) return Result(CheckStatus::Damaged, path, "the file is empty", Fault::NotDatabase);

    // The header tells a database from any other file before SQLite is asked.
    int fd = OpenFileForCheck(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        const int e = errno;
        return Result(CheckStatus::CouldNotCheck, path, Errno("cannot read the file"), FaultOfErrno(e));
    }
    char header[16] = {};
    // One read is enough: fewer than 16 bytes fails the header test below. errno is saved before
    // close so that close cannot overwrite it.
    ssize_t got = ::read(fd, header, sizeof header);
    int readErr = errno;
    ::close(fd);
    if (got < 0) {
        errno = readErr;
        return Result(CheckStatus::CouldNotCheck, path, Errno("cannot read the file"), FaultOfErrno(readErr));
    }
    // The 15-character literal plus its terminating NUL makes exactly the 16 header bytes
    // compared.
    if (got < 16 || std::memcmp(header, "SQLite format 3", 16) != 0)
        return Result(CheckStatus::Damaged, path, "not an SQLite database", Fault::NotDatabase);

    // Read-write without create, so that SQLite may roll back a transaction an
    // earlier crash left behind (a write-protected file opens read-only); an
    // immutable file is read as it stands.
    sqlite3* h = nullptr;
    int rc = request.immutable
                 ? sqlite3_open_v2(ImmutableUri(path).c_str(), &h,
                                   SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr)
                 : sqlite3_open_v2(path.c_str(), &h, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        // A failed open can still leave a handle, and then its extended code is more precise than
        // rc; sqlite3_close on a null handle does nothing.
        int code = h ? sqlite3_extended_errcode(h) : rc;
        CheckResult r = Result(Classify(code), path, Describe(h, code), FaultOfSqlite(code));
        sqlite3_close(h);
        return r;
    }
    // Extended codes let Classify and FaultOfSqlite tell short reads apart from other I/O errors.
    sqlite3_extended_result_codes(h, 1);
    sqlite3_busy_timeout(h, kCheckBusyMs);

    // Builds the result before closing the handle, because Describe reads the connection's
    // message. Every later exit either goes through here or closes the handle itself.
    auto failWith = [&](int code) {
        CheckResult r = Result(Classify(code), path, Describe(h, code), FaultOfSqlite(code));
        sqlite3_close_v2(h);
        return r;
    };

    sqlite3_stmt* s = nullptr;
    // Reports at most 20 problems; a sound database yields the single row "ok".
    if (sqlite3_prepare_v2(h, "PRAGMA integrity_check(20)", -1, &s, nullptr) != SQLITE_OK)
        return failWith(sqlite3_extended_errcode(h));
    std::vector<std::string> lines;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        const unsigned char* t = sqlite3_column_text(s, 0);
        lines.emplace_back(t ? reinterpret_cast<const char*>(t) : "");
    }
    sqlite3_finalize(s);
    if (rc != SQLITE_DONE) return failWith(sqlite3_extended_errcode(h));
    // At most the first three rows are quoted; rows x, y, z and w give "the integrity check
    // failed: x; y; z".
    if (lines.size() != 1 || lines[0] != "ok") {
        std::string what = "the integrity check failed";
        for (size_t i = 0; i < lines.size() && i < 3; ++i) what += (i ? "; " : ": ") + lines[i];
        sqlite3_close_v2(h);
        return Result(CheckStatus::Damaged, path, what, Fault::Corrupt);
    }

    // A sound file still counts as damaged when a table the program needs is missing.
    std::vector<std::string> tables;
    if (sqlite3_prepare_v2(h, "SELECT name FROM sqlite_master WHERE type = 'table'", -1, &s, nullptr) != SQLITE_OK)
        return failWith(sqlite3_extended_errcode(h));
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        const unsigned char* t = sqlite3_column_text(s, 0);
        tables.emplace_back(t ? reinterpret_cast<const char*>(t) : "");
    }
    sqlite3_finalize(s);
    if (rc != SQLITE_DONE) return failWith(sqlite3_extended_errcode(h));
    // Matches names with EqualsFolded and returns the file's own spelling, which the later SQL and
    // messages then use. The pointer stays valid because tables is not changed after this point.
    auto stored = [&](const std::string& name) -> const std::string* {
        for (const std::string& t : tables)
            if (EqualsFolded(t, name)) return &t;
        return nullptr;
    };
    // Starts from the required tables, then adds every non-empty name found in each listing
    // column.
    std::vector<std::string> needed = requiredTables;
    for (const NamedTables& list : namedBy) {
        const std::string* listing = stored(list.table);
        if (!listing) continue;  // a listing table the file must have is among the required ones
        // Both identifiers are quoted, since the column comes from the caller and the table name
        // from the file.
        const std::string sql = "SELECT " + QuoteIdentifier(list.column) + " FROM " + QuoteIdentifier(*listing);
        if (sqlite3_prepare_v2(h, sql.c_str(), -1, &s, nullptr) != SQLITE_OK) {
            const int code = sqlite3_extended_errcode(h);
            // A plain SQLITE_ERROR from prepare is taken to mean an unknown column; any other code
            // goes through failWith.
            if ((code & 0xFF) == SQLITE_ERROR) {  // the listing table lacks the column
                sqlite3_close_v2(h);
                return Result(CheckStatus::Damaged, path,
                              "table \"" + *listing + "\" has no column \"" + list.column + "\"", Fault::MissingTable);
            }
            return failWith(code);
        }
        while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
            // NULL and empty values name no table and are skipped.
            if (sqlite3_column_type(s, 0) == SQLITE_NULL) continue;
            const unsigned char* t = sqlite3_column_text(s, 0);
            std::string name = t ? reinterpret_cast<const char*>(t) : "";
            if (!name.empty()) needed.push_back(std::move(name));
        }
        sqlite3_finalize(s);
        if (rc != SQLITE_DONE) return failWith(sqlite3_extended_errcode(h));
    }
    // Reports only the first missing name: required tables first, then listed names in namedBy
    // order. r.table holds the name as it was asked for.
    for (const std::string& need : needed) {
        if (stored(need)) continue;
        sqlite3_close_v2(h);
        CheckResult r = Result(CheckStatus::Damaged, path, "table \"" + need + "\" is missing", Fault::MissingTable);
        r.table = need;
        return r;
    }
    // A table that lacks a column the program reads is as bad as a missing one.
    for (const TableColumns& tc : request.columns) {
        // Tables named here need not be in the required list, so a missing one is reported here
        // too.
        const std::string* table = stored(tc.table);
        if (!table) {
            sqlite3_close_v2(h);
            CheckResult r = Result(CheckStatus::Damaged, path, "table \"" + tc.table + "\" is missing", Fault::MissingTable);
            r.table = tc.table;
            return r;
        }
        // The table name is bound as a parameter, so it needs no quoting. SQLITE_TRANSIENT makes
        // SQLite keep its own copy.
        const std::string sql = "SELECT name FROM pragma_table_info(?1)";
        if (sqlite3_prepare_v2(h, sql.c_str(), -1, &s, nullptr) != SQLITE_OK) return failWith(sqlite3_extended_errcode(h));
        sqlite3_bind_text(s, 1, table->c_str(), -1, SQLITE_TRANSIENT);
        std::vector<std::string> have;
        while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
            const unsigned char* t = sqlite3_column_text(s, 0);
            have.emplace_back(t ? reinterpret_cast<const char*>(t) : "");
        }
        sqlite3_finalize(s);
        if (rc != SQLITE_DONE) return failWith(sqlite3_extended_errcode(h));
        for (const std::string& column : tc.columns) {
            bool found = false;
            // Columns are compared with EqualsFolded. The first missing one is reported with the
            // table's stored spelling and the column as it was asked for.
            for (const std::string& c : have) found = found || EqualsFolded(c, column);
            if (found) continue;
            sqlite3_close_v2(h);
            CheckResult r = Result(CheckStatus::Damaged, path,
                                   "table \"" + *table + "\" has no column \"" + column + "\"", Fault::MissingColumn);
            r.table = *table;
            r.column = column;
            return r;
        }
    }
    // Ok is returned only after the integrity, table and column stages have all passed.
    sqlite3_close_v2(h);
    return Result(CheckStatus::Ok, path, "ok", Fault::None);
}

// A failure names the file at fault in both the message and the result's file field.
BackupResult Backup(const std::string& from, const std::string& to, bool sourceImmutable, const AcceptCopy& accept) {
    auto failed = [](const std::string& file, const std::string& m, Fault f) {
        return BackupResult{false, "\"" + file + "\": " + m, f, file};
    };
    // Even when only the source is relative, the target path is the one reported.
    if (!IsAbsolute(from) || !IsAbsolute(to)) return failed(to, "backup paths must be absolute", Fault::Other);
    // Compares the path strings only.
    if (from == to) return failed(to, "source and target are the same file", Fault::Other);
    struct stat st {};
    if (::stat(from.c_str(), &st) != 0) {
        const int e = errno;
        return failed(from, Errno("cannot read the source"), FaultOfErrno(e));
    }
    if (!S_ISREG(st.st_mode)) return failed(from, "not a regular file", Fault::Other);
    if (st.st_size == 0) return failed(from, "the source is empty", Fault::NotDatabase);

    // The copy is written beside the target and renamed over it at the end.
    std::string tmp = to + ".tmp-XXXXXX";
    // mkstemp fills in the XXXXXX in place and creates a new file, so the suffix gives a name that
    // no other file already has.
    int fd = ::mkstemp(tmp.data());
    if (fd < 0) {
        const int e = errno;
        return failed(to, Errno("cannot create a temporary file"), FaultOfErrno(e));
    }
    // The copy takes the existing target's permission bits, or 0644 when there is no target yet.
    struct stat old {};
    ::fchmod(fd, ::stat(to.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644);
    ::close(fd);
    // Removes the temporary file and any rollback journal SQLite left beside it.
    auto cleanup = [&] {
        ::unlink(tmp.c_str());
        ::unlink((tmp + "-journal").c_str());
    };

    sqlite3* src = nullptr;
    sqlite3* dst = nullptr;
    // Starts as success. The close check below records a failure only while none has been
    // recorded, so the first failure is the one kept.
    BackupResult error{true, "", Fault::None, ""};
    auto fail = [&](const std::string& file, const std::string& m, Fault f) { error = failed(file, m, f); };
    // The source is opened read-only; immutable sources are opened through the URI form.
    const int srcRc = sourceImmutable ? sqlite3_open_v2(ImmutableUri(from).c_str(), &src,
                                                        SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr)
                                      : sqlite3_open_v2(from.c_str(), &src, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    if (srcRc != SQLITE_OK) {
        fail(from, src ? sqlite3_errmsg(src) : "cannot open", src ? FaultOfSqlite(sqlite3_extended_errcode(src)) : Fault::Other);
    } else if (sqlite3_open_v2(tmp.c_str(), &dst, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
        fail(to, dst ? sqlite3_errmsg(dst) : "cannot open", dst ? FaultOfSqlite(sqlite3_extended_errcode(dst)) : Fault::Other);
    } else {
        sqlite3_extended_result_codes(src, 1);
        sqlite3_extended_result_codes(dst, 1);
        // Copies the main database of the source into the empty temporary file; when init fails,
        // the error is read from dst.
        sqlite3_backup* b = sqlite3_backup_init(dst, "main", src, "main");
        if (!b) {
            fail(from, sqlite3_errmsg(dst), FaultOfSqlite(sqlite3_extended_errcode(dst)));
        } else {
            int rc = SQLITE_OK;
            // A step count of -1 copies every page in one call. A busy or locked source is retried
            // for up to 301 steps with a 10 ms sleep after each, about three seconds in all.
            for (int attempt = 0; attempt <= kBackupBusyRetries; ++attempt) {
                rc = sqlite3_backup_step(b, -1);
                if (rc != SQLITE_BUSY && rc != SQLITE_LOCKED) break;
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            sqlite3_backup_finish(b);
            // A nonzero extended code on the source blames the source; otherwise the target and
            // the step's code are blamed. An empty message falls back to the generic text for rc.
            if (rc != SQLITE_DONE) {
                const int srcCode = sqlite3_extended_errcode(src);
                const bool sourceFault = srcCode != SQLITE_OK;
                const char* m = sourceFault ? sqlite3_errmsg(src) : sqlite3_errmsg(dst);
                fail(sourceFault ? from : to, std::string("the copy failed (") + (m && *m ? m : sqlite3_errstr(rc)) + ")",
                     FaultOfSqlite(sourceFault ? srcCode : rc));
            }
        }
    }
    // sqlite3_close on a null source does nothing. A failed close of the copy turns an earlier
    // success into a failure.
    sqlite3_close(src);
    if (dst && sqlite3_close(dst) != SQLITE_OK && error.ok) fail(to, "cannot close the copy", Fault::Other);
    if (!error.ok) {
        cleanup();
        return error;
    }

    // The copy reaches the disk before it takes the target's name.
    fd = ::open(tmp.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0 || ::fsync(fd) != 0) {
        const int e = errno;
        std::string m = Errno("cannot flush the copy");
        if (fd >= 0) ::close(fd);
        cleanup();
        return failed(to, m, FaultOfErrno(e));
    }
    ::close(fd);
    // The copy is what it will be: it takes the target's place only once accepted.
    if (accept) {
        std::string why;
        if (!accept(tmp, why)) {
            cleanup();
            return failed(to, "the copy was refused: " + why, Fault::Corrupt);
        }
    }
    // The temporary file sits in the target's folder, so rename replaces the target in one step.
    if (::rename(tmp.c_str(), to.c_str()) != 0) {
        const int e = errno;
        std::string m = Errno("cannot rename the copy");
        cleanup();
        return failed(to, m, FaultOfErrno(e));
    }
    // A journal left beside the old file belongs to it, never to the copy that replaced it.
    ::unlink((to + "-journal").c_str());
    // Keeps the folder part with its trailing slash; /a/b.db gives /a/ and /x.db gives /. Both
    // paths are absolute, so a slash is always found.
    std::string dir = to.substr(0, to.find_last_of('/') + 1);
    int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);  // best effort: the rename itself has already happened
        ::close(dfd);
    }
    // Success carries no message, no fault and no file name.
    return BackupResult{true, "", Fault::None, ""};
}

}  // namespace db
