/*
 * Wraps one SQLite handle and reports every failure through error_ and errorCode_ rather than by
 * throwing. open and openInMemory always close any earlier handle first, so a failed open leaves
 * the connection closed. run is the shared core behind exec and query. It prepares exactly one
 * statement, checks the parameter count, binds the values, steps through the rows and finalises
 * the statement on every path. The transaction helpers read SQLite's autocommit flag instead of
 * keeping their own state, so they stay correct after SQLite rolls back by itself.
 */
#include "db/Connection.h"

#include <sqlite3.h>

#include "db/Integrity.h"
#include "db/Text.h"

namespace db {

namespace {

// Statements wait this long for another connection's lock before failing.
constexpr int kDefaultBusyMs = 2000;

// True when the text left after the first statement holds only whitespace and semicolons; a null
// pointer counts as blank. For example, ";  \n" is blank, but "; SELECT 1" is not.
bool IsBlank(const char* s) {
    for (; s && *s; ++s)
        if (*s != ' ' && *s != '\t' && *s != '\n' && *s != '\r' && *s != ';') return false;
    return true;
}

// Binds one value at a 1-based index, choosing the bind call by the value's type. For text and
// blobs the bytes are bound with their length, so embedded NUL bytes are kept.
bool Bind(sqlite3_stmt* st, int index, const Value& v) {
    switch (v.type()) {
    case Value::Type::Null: return sqlite3_bind_null(st, index) == SQLITE_OK;
    case Value::Type::Int: return sqlite3_bind_int64(st, index, v.toInt()) == SQLITE_OK;
    case Value::Type::Real: return sqlite3_bind_double(st, index, v.toDouble()) == SQLITE_OK;
    case Value::Type::Text: {
        // t dies at the end of this case; SQLITE_TRANSIENT makes SQLite take its own copy before
        // that happens.
        std::string t = v.toText();
        if (v.isBlob()) return sqlite3_bind_blob(st, index, t.data(), int(t.size()), SQLITE_TRANSIENT) == SQLITE_OK;
        return sqlite3_bind_text(st, index, t.data(), int(t.size()), SQLITE_TRANSIENT) == SQLITE_OK;
    }
    }
    return false;
}

// Converts column i of the current row. Blob and text bytes are both read with their length, so
// embedded NULs survive, and a null pointer (a zero-length value) becomes "".
Value ColumnValue(sqlite3_stmt* st, int i) {
    switch (sqlite3_column_type(st, i)) {
    case SQLITE_INTEGER: return Value(static_cast<long long>(sqlite3_column_int64(st, i)));
    case SQLITE_FLOAT: return Value(sqlite3_column_double(st, i));
    case SQLITE_NULL: return Value();
    case SQLITE_BLOB: {  // its bytes, marked as a blob
        const char* p = static_cast<const char*>(sqlite3_column_blob(st, i));
        int n = sqlite3_column_bytes(st, i);
        return Value::Blob(std::string(p ? p : "", p ? size_t(n) : 0));
    }
    // SQLITE_TEXT ends up here.
    default: {
        const char* p = static_cast<const char*>(sqlite3_column_blob(st, i));
        int n = sqlite3_column_bytes(st, i);
        return Value(std::string(p ? p : "", p ? size_t(n) : 0));
    }
    }
}

}  // namespace

// Case-folded lookup that returns the first matching index, or -1. For example, columns {"Id",
// "name"} and "NAME" give 1.
int QueryResult::column(const std::string& name) const {
    for (size_t i = 0; i < columns.size(); ++i)
        if (EqualsFolded(columns[i], name)) return int(i);
    return -1;
}

Connection::~Connection() { close(); }

// Takes SQLite's extended code and message while the handle still describes the failure. It always
// returns false, so callers can write `return fail(...)`. With no handle the code is SQLITE_ERROR.
bool Connection::fail(const std::string& what) {
    errorCode_ = db_ ? sqlite3_extended_errcode(db_) : SQLITE_ERROR;
    error_ = what;
    if (db_) {
        const char* m = sqlite3_errmsg(db_);
        if (m && *m) error_ += std::string(": ") + m;
    }
    return false;
}

// The path must be absolute and free of NUL bytes. Otherwise the open fails with SQLITE_CANTOPEN
// before SQLite is called. Immutable mode goes through a URI built by ImmutableUri, so
// SQLITE_OPEN_URI is needed for SQLite to read it as one.
bool Connection::open(const std::string& absolutePath, OpenMode mode, bool create) {
    close();
    error_.clear();
    errorCode_ = 0;
    if (absolutePath.empty() || absolutePath.front() != '/') {
        error_ = "not an absolute path: \"" + absolutePath + "\"";
        errorCode_ = SQLITE_CANTOPEN;
        return false;
    }
    // A NUL byte would cut the C string that is handed to SQLite, so a different file would be
    // opened.
    if (absolutePath.find('\0') != std::string::npos) {
        error_ = "invalid path";
        errorCode_ = SQLITE_CANTOPEN;
        return false;
    }
    int flags = mode == OpenMode::ReadWrite ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY;
    if (create && mode == OpenMode::ReadWrite) flags |= SQLITE_OPEN_CREATE;
    if (mode == OpenMode::Immutable) flags |= SQLITE_OPEN_URI;
    // NOMUTEX drops SQLite's per-connection locking, so one Connection must not be used from two
    // threads at once.
    flags |= SQLITE_OPEN_NOMUTEX;
    sqlite3* h = nullptr;
    const std::string name = mode == OpenMode::Immutable ? ImmutableUri(absolutePath) : absolutePath;
    int rc = sqlite3_open_v2(name.c_str(), &h, flags, nullptr);
    if (rc != SQLITE_OK) {
        error_ = "cannot open \"" + absolutePath + "\"";
        // sqlite3_open_v2 can hand back a handle even when it fails. That handle holds the message
        // and must still be closed.
        errorCode_ = h ? sqlite3_extended_errcode(h) : rc;
        if (h) error_ += std::string(": ") + sqlite3_errmsg(h);
        sqlite3_close(h);
        return false;
    }
    db_ = h;
    // Extended codes let errorCode_ tell apart, for example, a busy lock from an I/O error.
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kDefaultBusyMs);
    // Reflects what SQLite granted. A read-write request can still end up read-only, for example
    // on a file the process cannot write.
    readOnly_ = sqlite3_db_readonly(db_, "main") == 1;
    path_ = absolutePath;
    // SQLite reads the file lazily: touch the schema now so that a file that
    // is no database fails here and not at the first table.
    if (!exec("SELECT count(*) FROM sqlite_master")) {
        // The code and message are taken before close() frees the handle. The message is rebuilt
        // without the "statement failed" prefix that exec added.
        int code = errorCode_;
        std::string msg = "cannot read \"" + absolutePath + "\": " + sqlite3_errmsg(db_);
        close();
        error_ = msg;
        errorCode_ = code;
        return false;
    }
    return true;
}

// No busy timeout is set here, and an empty path_ marks the in-memory database.
bool Connection::openInMemory() {
    close();
    error_.clear();
    errorCode_ = 0;
    sqlite3* h = nullptr;
    if (sqlite3_open_v2(":memory:", &h, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_MEMORY, nullptr) !=
        SQLITE_OK) {
        sqlite3_close(h);
        error_ = "cannot open an in-memory database";
        errorCode_ = SQLITE_CANTOPEN;
        return false;
    }
    db_ = h;
    sqlite3_extended_result_codes(db_, 1);
    readOnly_ = false;
    path_.clear();
    return true;
}

void Connection::close() {
    if (!db_) return;
    // An open transaction is rolled back so that its changes are not left half done.
    if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    // Statements are finalised by their owners; close_v2 defers the close if one were left.
    sqlite3_close_v2(db_);
    db_ = nullptr;
    path_.clear();
    readOnly_ = false;
}

// Each call clears the previous error first. With out null, rows are stepped through and then
// dropped, so exec still runs every step of the statement. Rows are appended to out->rows, which
// query starts empty.
bool Connection::run(const std::string& sql, const std::vector<Value>& params, QueryResult* out) {
    error_.clear();
    errorCode_ = 0;
    if (!db_) {
        error_ = "no open database";
        errorCode_ = SQLITE_MISUSE;
        return false;
    }
    sqlite3_stmt* st = nullptr;
    const char* tail = nullptr;
    if (sqlite3_prepare_v2(db_, sql.c_str(), int(sql.size()), &st, &tail) != SQLITE_OK) return fail("statement failed");
    // st stays null when the SQL holds only whitespace or comments.
    if (!st) {
        error_ = "empty statement";
        errorCode_ = SQLITE_MISUSE;
        return false;
    }
    // One statement per call: trailing text never runs.
    if (!IsBlank(tail)) {
        sqlite3_finalize(st);
        error_ = "more than one statement";
        errorCode_ = SQLITE_MISUSE;
        return false;
    }
    // For example, "a = ? AND b = ?" with one value fails with "statement expects 2 parameters,
    // got 1" and SQLITE_RANGE.
    if (int(params.size()) != sqlite3_bind_parameter_count(st)) {
        sqlite3_finalize(st);
        error_ = "statement expects " + std::to_string(sqlite3_bind_parameter_count(st)) + " parameters, got " +
                 std::to_string(params.size());
        errorCode_ = SQLITE_RANGE;
        return false;
    }
    for (size_t i = 0; i < params.size(); ++i) {
        if (!Bind(st, int(i) + 1, params[i])) {
            // fail runs before finalize, so the message still describes the bind.
            fail("cannot bind parameter " + std::to_string(i + 1));
            sqlite3_finalize(st);
            return false;
        }
    }
    // Column names are read before stepping, so a result with no rows still lists its columns.
    if (out) {
        int n = sqlite3_column_count(st);
        out->columns.clear();
        for (int i = 0; i < n; ++i) {
            const char* name = sqlite3_column_name(st, i);
            out->columns.push_back(name ? name : "");
        }
    }
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        if (!out) continue;
        Row row;
        int n = sqlite3_column_count(st);
        row.reserve(n);
        for (int i = 0; i < n; ++i) row.push_back(ColumnValue(st, i));
        out->rows.push_back(std::move(row));
    }
    // Anything other than SQLITE_DONE (busy, constraint, I/O) is a failure; fail runs before
    // finalize to keep the step's message.
    if (rc != SQLITE_DONE) {
        fail("statement failed");
        sqlite3_finalize(st);
        return false;
    }
    sqlite3_finalize(st);
    return true;
}

bool Connection::exec(const std::string& sql, const std::vector<Value>& params) { return run(sql, params, nullptr); }

// On failure any rows already collected are dropped, so callers never see a partial result next to
// ok == false.
QueryResult Connection::query(const std::string& sql, const std::vector<Value>& params) {
    QueryResult r;
    r.ok = run(sql, params, &r);
    if (!r.ok) r.rows.clear();
    return r;
}

// Both return 0 when no database is open.
int64_t Connection::lastInsertRowid() const { return db_ ? sqlite3_last_insert_rowid(db_) : 0; }

int Connection::changes() const { return db_ ? sqlite3_changes(db_) : 0; }

// A failed query yields an empty list. SQLite's own tables such as sqlite_sequence are listed too.
std::vector<std::string> Connection::tableNames() {
    std::vector<std::string> names;
    QueryResult r = query("SELECT name FROM sqlite_master WHERE type = 'table'");
    for (const Row& row : r.rows) names.push_back(row[0].toText());
    return names;
}

// Returns the name as the file spells it. For example, "CUSTOMERS" finds "Customers". An empty
// name finds nothing.
std::optional<std::string> Connection::storedTableName(const std::string& name) {
    if (name.empty()) return std::nullopt;
    for (const std::string& t : tableNames())
        if (EqualsFolded(t, name)) return t;
    return std::nullopt;
}

bool Connection::hasTable(const std::string& name) { return storedTableName(name).has_value(); }

// Doubles every embedded quote, so a"b becomes "a""b" and the name can never close the identifier
// early.
std::string Connection::quoteIdentifier(const std::string& name) {
    std::string q = "\"";
    for (char c : name) {
        if (c == '"') q += '"';
        q += c;
    }
    q += '"';
    return q;
}

// Nested transactions are refused. IMMEDIATE takes the write lock at the start, so later writes
// inside the transaction do not meet a busy lock halfway.
bool Connection::begin() {
    if (inTransaction()) {
        error_ = "a transaction is already open";
        errorCode_ = SQLITE_MISUSE;
        return false;
    }
    return exec("BEGIN IMMEDIATE");
}

bool Connection::commit() { return exec("COMMIT"); }

// Returns true when no transaction is open. Success is judged by the autocommit state afterwards,
// not by exec's result.
bool Connection::rollback() {
    if (!inTransaction()) return true;
    exec("ROLLBACK");
    return !inTransaction();
}

bool Connection::inTransaction() const { return db_ && !sqlite3_get_autocommit(db_); }

void Connection::setBusyTimeout(int ms) {
    // A negative value becomes 0, which turns SQLite's busy waiting off.
    if (db_) sqlite3_busy_timeout(db_, ms < 0 ? 0 : ms);
}

}  // namespace db
