// One SQLite connection to one database file, with bound parameters only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "db/Value.h"

struct sqlite3;

namespace db {

// Immutable: read-only, and the file is read as it stands; a journal beside it is never
// played into it (for copies such as backups that nothing else may change).
enum class OpenMode { ReadOnly, ReadWrite, Immutable };

// Rows of a query; `ok` is false when the statement failed (see Connection::errorMessage).
struct QueryResult {
    bool ok = false;
    std::vector<std::string> columns;
    std::vector<Row> rows;
    // Index of a column by name, letter case ignored; -1 when there is none.
    int column(const std::string& name) const;
};

class Connection {
public:
    Connection() = default;
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Opens an existing database file by absolute path (never creates it unless `create`); false with a message otherwise.
    bool open(const std::string& absolutePath, OpenMode mode = OpenMode::ReadWrite, bool create = false);
    // Opens a private in-memory database (tests and scratch work).
    bool openInMemory();
    // Closes the file; a transaction still open is rolled back.
    void close();
    bool isOpen() const { return db_ != nullptr; }
    bool isReadOnly() const { return readOnly_; }
    // The absolute path given to open ("" for memory or when closed).
    const std::string& path() const { return path_; }

    // Runs one statement with bound parameters (?1.. in order); false with a message on failure.
    bool exec(const std::string& sql, const std::vector<Value>& params = {});
    // Runs one statement and returns its rows.
    QueryResult query(const std::string& sql, const std::vector<Value>& params = {});
    // Rowid of the last successful insert on this connection.
    int64_t lastInsertRowid() const;
    // Rows changed by the last insert, update or delete.
    int changes() const;

    // True when the file has a table of that name (letter case ignored), checked against sqlite_master.
    bool hasTable(const std::string& name);
    // The table's name as stored in the file, when it has one of that name (letter case ignored).
    std::optional<std::string> storedTableName(const std::string& name);
    // Names of all tables of the file (sqlite_master, type 'table').
    std::vector<std::string> tableNames();
    // The name as an SQL identifier in double quotes (inner quotes doubled); use only on checked names.
    static std::string quoteIdentifier(const std::string& name);

    // Starts a write transaction (BEGIN IMMEDIATE); false when one is open already or the file is busy.
    bool begin();
    bool commit();
    // Rolls back the open transaction; true when none is open afterwards.
    bool rollback();
    // True while a transaction is open (explicit, or one that SQLite has not yet ended).
    bool inTransaction() const;

    // Message of the last failure ("" after a success).
    const std::string& errorMessage() const { return error_; }
    // Extended SQLite result code of the last failure (0 after a success).
    int errorCode() const { return errorCode_; }
    // Milliseconds a statement waits for a lock held by another connection.
    void setBusyTimeout(int ms);
    // The raw handle, for the few SQLite calls this class does not wrap (backup, tracing in tests).
    sqlite3* handle() const { return db_; }

private:
    bool fail(const std::string& what);
    bool run(const std::string& sql, const std::vector<Value>& params, QueryResult* out);

    sqlite3* db_ = nullptr;
    bool readOnly_ = false;
    std::string path_;
    std::string error_;
    int errorCode_ = 0;
};

// Rolls back on scope exit unless commit() succeeded.
class Transaction {
public:
    explicit Transaction(Connection& conn) : conn_(conn), active_(conn.begin()) {}
    ~Transaction() { if (active_) conn_.rollback(); }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    // True when the transaction began.
    bool ok() const { return active_; }
    // Commits; false (and rolled back at scope exit) when the commit failed.
    bool commit() { if (active_ && conn_.commit()) { active_ = false; return true; } return false; }

private:
    Connection& conn_;
    bool active_;
};

}  // namespace db
