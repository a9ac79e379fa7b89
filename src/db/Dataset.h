// An in-memory table object over one SQLite table: all rows loaded, one current
// row, an order, a filter predicate, edit hooks and an optional change cache.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "db/Connection.h"
#include "db/SilentAbort.h"
#include "db/Value.h"

namespace db {

class Dataset;

// Thrown for a column name the table does not have, and for an edit outside edit state.
struct DatasetError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

enum class DatasetState { Browse, Edit, Insert };
enum class ChangeKind { Insert, Modify, Delete };

// A read view of one row (the current row, a row by index, or the edit buffer).
// Valid until the dataset changes.
class Record {
public:
    // Rowid of the row; 0 for a new row not yet written to the file.
    int64_t rowid() const { return rowid_; }
    // The value of a column (letter case ignored); DatasetError for an unknown column.
    const Value& value(const std::string& field) const;
    bool isNull(const std::string& field) const { return value(field).isNull(); }
    int64_t asInt(const std::string& field) const { return value(field).toInt(); }
    double asDouble(const std::string& field) const { return value(field).toDouble(); }
    std::string asText(const std::string& field) const { return value(field).toText(); }
    bool asBool(const std::string& field) const { return value(field).toBool(); }
    // The value by column position (0-based, rowid not counted).
    const Value& at(size_t column) const;

private:
    friend class Dataset;
    Record(const Dataset* ds, const Row* values, int64_t rowid) : ds_(ds), values_(values), rowid_(rowid) {}
    const Dataset* ds_;
    const Row* values_;  // null: no row (every value reads as null)
    int64_t rowid_;
};

// Where a row was; survives reordering and filtering (rows are matched by identity, then by rowid).
struct Bookmark {
    uint64_t key = 0;
    int64_t rowid = 0;
    bool valid() const { return key != 0 || rowid != 0; }
};

struct LocateOptions {
    bool caseInsensitive = false;  // compare text after Unicode case folding
    bool partialKey = false;       // a text matches when it begins with the searched text
};

// A change that the file refused; it stays in the log until written, cancelled or cleared.
struct UpdateError {
    ChangeKind kind = ChangeKind::Modify;
    int64_t rowid = 0;  // 0 for a new row
    std::string message;
    int code = 0;       // extended SQLite result code of the refusal (0: not the file's)
};

struct ApplyResult {
    bool ok = true;                  // every pending change is in the file
    int written = 0;                 // changes written by this call
    std::vector<UpdateError> errors; // changes kept pending, with the reason
    std::string message;             // why nothing at all could be written, if so
    int code = 0;                    // its extended SQLite result code
};

// Receives notice of changes, e.g. a Qt table model that forwards them to views.
class DatasetObserver {
public:
    virtual ~DatasetObserver() = default;
    // Rows, order or filter changed as a whole: read everything again.
    virtual void datasetReset(Dataset&) {}
    // The values of the visible row at `index` changed in place.
    virtual void datasetRowChanged(Dataset&, int index) {}
    // The current row moved to the visible row `index` (-1: none).
    virtual void datasetCurrentChanged(Dataset&, int index) {}
    // The dataset is being destroyed: it is not to be touched again.
    virtual void datasetDestroyed(Dataset&) {}
};

// Hooks of the table object. A before-hook refuses by throwing SilentAbort;
// the refused action leaves the dataset exactly as it was and the SilentAbort
// reaches the caller. `filterRecord` hides a row when it returns false (filter on).
struct DatasetHooks {
    std::function<void(Dataset&)> beforeEdit, beforeInsert, beforePost, afterPost, afterCancel, beforeDelete,
        afterDelete, afterScroll;
    std::function<bool(const Record&)> filterRecord;
};

class Dataset {
public:
    using Predicate = std::function<bool(const Record&)>;
    // <0, 0, >0 like strcmp; used for text against text in the order.
    using TextCompare = std::function<int(const std::string&, const std::string&)>;

    // A table object for one table of the connection (which must outlive it); `cachedUpdates` keeps
    // changes until ApplyUpdates, otherwise every post and delete is written at once.
    Dataset(Connection& conn, std::string tableName, bool cachedUpdates = true);
    ~Dataset();
    Dataset(const Dataset&) = delete;
    Dataset& operator=(const Dataset&) = delete;

    // --- opening ---
    // Loads `SELECT rowid, *` of the table after checking its name against the file; false with a message.
    // An order naming a column the table lacks falls back to rowid order (errorMessage says so).
    bool open();
    // Drops the rows, the change log and the edit buffer.
    void close();
    bool isOpen() const { return open_; }
    // Sets the table for the next open (only while closed); the name is checked at open.
    bool setTableName(const std::string& name);
    // The table name as stored in the file (after open) or as given.
    const std::string& tableName() const { return table_; }
    // Reloads all rows from the file, keeping the current row by rowid; refused while changes are pending.
    bool Refresh();
    // Message of the last failure ("" after a success).
    const std::string& errorMessage() const { return error_; }
    // Extended SQLite result code of the last failure (0 after a success or for a failure of its own).
    int errorCode() const { return errorCode_; }

    // --- columns ---
    // Column position by name, letter case ignored; -1 when the table has none.
    int fieldIndex(const std::string& name) const;
    bool hasField(const std::string& name) const { return fieldIndex(name) >= 0; }

    // --- order ---
    // Rows ascend by these columns, ties by rowid; empty: rowid order. Keeps the current row.
    void setOrder(std::vector<std::string> columns);
    const std::vector<std::string>& order() const { return order_; }
    // Comparator for text values in the order (e.g. a collation from the UI layer); empty: byte order.
    void setTextCompare(TextCompare cmp);

    // --- filter (in memory, never SQL) ---
    // Sets the filter predicate; re-filters at once when the filter is on.
    void setFilter(Predicate pred);
    // Switches the filter (and the filterRecord hook) on or off; moves to the first visible row.
    void setFiltered(bool on);
    bool filtered() const { return filtered_; }
    // Evaluates the filter again (after the state a predicate reads has changed).
    void refilter();

    // --- navigation over the visible rows ---
    bool isEmpty() const { return visible_.empty(); }
    // Number of visible rows (under the filter).
    int recordCount() const { return int(visible_.size()); }
    // Number of all rows, filter ignored.
    int totalCount() const { return int(rows_.size()); }
    // Index of the current row among the visible rows; -1 when there is none.
    int currentIndex() const { return current_; }
    bool bof() const { return bof_; }
    bool eof() const { return eof_; }
    void first();
    void last();
    // Moves one row on; at the last row stays there and sets eof.
    void next();
    // Moves one row back; at the first row stays there and sets bof.
    void prior();
    // Moves to the visible row `index`; false when out of range.
    bool moveTo(int index);
    Bookmark bookmark() const;
    // Returns to a bookmarked row; false (cursor unchanged) when it is gone or hidden.
    bool gotoBookmark(const Bookmark& b);
    // Moves to the first visible row (in order) whose columns equal the values; false leaves the cursor.
    bool locate(const std::vector<std::string>& fields, const std::vector<Value>& values, LocateOptions opt = {});
    bool locate(const std::string& field, const Value& value, LocateOptions opt = {});
    // Moves to the first visible row for which the predicate holds; false leaves the cursor.
    bool locateIf(const Predicate& pred);

    // --- the current row (the edit buffer while editing) ---
    Record record() const;
    // A visible row by index (for views); an empty record when out of range.
    Record recordAt(int index) const;
    // Any row by index among all rows, the filter ignored (0 .. totalCount() - 1, in order).
    Record anyRecordAt(int index) const;
    const Value& value(const std::string& field) const { return record().value(field); }
    int64_t asInt(const std::string& field) const { return record().asInt(field); }
    double asDouble(const std::string& field) const { return record().asDouble(field); }
    std::string asText(const std::string& field) const { return record().asText(field); }
    bool asBool(const std::string& field) const { return record().asBool(field); }
    bool isNull(const std::string& field) const { return record().isNull(field); }
    int64_t rowid() const { return record().rowid(); }

    // --- editing ---
    DatasetState state() const { return state_; }
    // Starts editing the current row (beforeEdit may refuse); on an empty dataset it inserts.
    void edit();
    // Starts a new row with every column null (beforeInsert may refuse); afterScroll follows.
    void insert();
    // Sets a column of the edit buffer; DatasetError outside edit or insert state.
    void setValue(const std::string& field, const Value& v);
    // Stores the edit buffer (beforePost may refuse: SilentAbort, nothing changed). Without a cache
    // the row is written to the file at once; false (still editing) when the file refused it.
    [[nodiscard]] bool post();
    // Discards the edit buffer and returns to browse; afterCancel follows.
    void cancel();
    // Deletes the current row (beforeDelete may refuse); without a cache the file is written at once.
    // False when there is no row or the file refused it.
    [[nodiscard]] bool remove();

    // --- cached updates ---
    bool cachedUpdates() const { return cached_; }
    // True while the log holds changes not yet written to the file.
    bool UpdatesPending() const;
    // Writes the pending changes in one transaction. A change the file refuses stays pending with its
    // error while the others are written; new rows get their rowid and database-assigned values back.
    // `alongside`, when given, runs first in the same transaction (false from it writes nothing).
    ApplyResult ApplyUpdates(const std::function<bool(Connection&)>& alongside = {});
    // Drops the written changes from the log; refused ones stay.
    void CommitUpdates();
    // Undoes every pending change in memory and empties the log.
    void CancelUpdates();
    // The changes that the last apply could not write.
    std::vector<UpdateError> updateErrors() const;

    // --- hooks and observers ---
    DatasetHooks hooks;
    void addObserver(DatasetObserver* o);
    void removeObserver(DatasetObserver* o);
    // Holds notifications back while the counter is above zero; the last resume sends one reset.
    void suspendNotifications();
    void resumeNotifications();

    Connection& connection() { return conn_; }
    const Connection& connection() const { return conn_; }

private:
    friend class Record;
    struct RowData {
        uint64_t key = 0;  // identity in memory, also for rows not yet written
        int64_t rowid = 0;
        Row values;
    };
    struct Change {
        ChangeKind kind;
        uint64_t key;
        int64_t rowid;
        Row values;               // new values (insert, modify)
        Row original;             // values before the change (modify, delete)
        std::vector<bool> dirty;  // columns to write
        bool applied = false;
        std::string error;
        int code = 0;
    };

    // Checks that the dataset is open; DatasetError otherwise.
    void requireOpen() const;
    void resolveColumns();
    int compareRows(const RowData& a, const RowData& b) const;
    int compareValues(const Value& a, const Value& b) const;
    bool passesFilter(const RowData& r) const;
    void sortRows();
    // Moves the rows of these keys to their places in the order (the others are in order).
    void placeRows(const std::vector<uint64_t>& keys);
    void rebuildVisible(uint64_t keepKey, int fallbackIndex);
    // Visible rows anew, cursor on the first, observers and afterScroll told.
    void restartAtFirstRow();
    uint64_t currentKey() const;
    int visibleIndexOfKey(uint64_t key) const;
    size_t rowIndexOfKey(uint64_t key) const;
    void setCurrent(int index, bool fireScroll);
    void checkBrowseMode();
    bool writeInsert(const Row& values, const std::vector<bool>& dirty, int64_t& newRowid, Row& stored);
    bool writeUpdate(int64_t rowid, const Row& values, const std::vector<bool>& dirty);
    bool writeDelete(int64_t rowid);
    bool readRow(int64_t rowid, Row& out);
    void logChange(ChangeKind kind, const RowData& before, const RowData& after, const std::vector<bool>& dirty);
    void notifyReset();
    void notifyRowChanged(int index);
    void notifyCurrentChanged();
    void fire(const std::function<void(Dataset&)>& hook);

    Connection& conn_;
    std::string table_;
    std::string quotedTable_;
    std::string rowidName_ = "rowid";
    int rowidAliasColumn_ = -1;  // an INTEGER PRIMARY KEY column, if the table has one
    bool cached_;
    bool open_ = false;
    std::string error_;
    int errorCode_ = 0;

    std::vector<std::string> fields_;
    std::vector<std::string> foldedFields_;
    std::vector<RowData> rows_;      // all rows in order
    std::vector<size_t> visible_;    // indexes into rows_ of the rows under the filter
    std::vector<std::string> order_;
    std::vector<int> orderColumns_;
    TextCompare textCompare_;
    Predicate filter_;
    bool filtered_ = false;

    int current_ = -1;
    bool bof_ = true, eof_ = true;
    DatasetState state_ = DatasetState::Browse;
    RowData buffer_;
    std::vector<bool> dirty_;
    uint64_t nextKey_ = 1;

    std::vector<Change> log_;
    std::vector<DatasetObserver*> observers_;
    int suspend_ = 0;
    bool heldBack_ = false;
};

}  // namespace db
