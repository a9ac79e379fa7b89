/*
 * Holds a whole SQLite table in memory and edits it through a Connection. rows_ keeps every row
 * with a stable key and its rowid, sorted by the order columns and then by rowid. visible_ indexes
 * the rows that pass the filter, and current_ is a position in visible_. An edit or insert works
 * on a copy in buffer_ with per-column dirty_ flags. post either writes at once or, in cached
 * mode, records the change in log_ for ApplyUpdates or CancelUpdates. Every method that moves or
 * edits calls requireOpen first and posts a pending edit before it moves; observers and hooks hear
 * about each change.
 */
#include "db/Dataset.h"

#include <algorithm>
#include <unordered_map>

#include "db/Text.h"

namespace db {

namespace {

// One shared null, returned by reference wherever a column or row is missing.
const Value& NullValue() {
    static const Value null;
    return null;
}

// Sort classes: null before number before text. Blobs rank as text because their type is Text.
int Rank(const Value& v) {
    if (v.isNull()) return 0;
    if (v.isNumber()) return 1;
    return 2;
}

// Equality of a stored value with a searched one, numbers compared as numbers.
bool Matches(const Value& stored, const Value& wanted, const LocateOptions& opt) {
    // A null matches only a null. When one side is a number and the other is text, the text is
    // parsed as a number. For example, stored 3 and wanted "3,0" match. Text that is not a number
    // falls through to text comparison, so stored 12 and wanted "1" with partialKey match because
    // "12" starts with "1".
    if (wanted.isNull() || stored.isNull()) return wanted.isNull() && stored.isNull();
    double a = 0, b = 0;
    bool an = stored.isNumber(), bn = wanted.isNumber();
    if (an && bn) {
        if (stored.type() == Value::Type::Int && wanted.type() == Value::Type::Int)
            return stored.toInt() == wanted.toInt();
        return stored.toDouble() == wanted.toDouble();
    }
    if (an != bn) {
        const Value& text = an ? wanted : stored;
        if (ParseNumber(text.toText(), b)) {
            a = (an ? stored : wanted).toDouble();
            return a == b;
        }
    }
    std::string s = stored.toText(), w = wanted.toText();
    if (opt.caseInsensitive) {
        s = FoldCase(s);
        w = FoldCase(w);
    }
    return opt.partialKey ? s.starts_with(w) : s == w;
}

}  // namespace

// ---------------------------------------------------------------- Record

const Value& Record::value(const std::string& field) const {
    // An unknown column throws. A known column on a record without values gives null.
    int i = ds_->fieldIndex(field);
    if (i < 0) throw DatasetError("table \"" + ds_->tableName() + "\" has no column \"" + field + "\"");
    if (!values_ || size_t(i) >= values_->size()) return NullValue();
    return (*values_)[size_t(i)];
}

const Value& Record::at(size_t column) const {
    // Out of range gives null rather than throwing.
    if (!values_ || column >= values_->size()) return NullValue();
    return (*values_)[column];
}

// ---------------------------------------------------------------- opening

Dataset::Dataset(Connection& conn, std::string tableName, bool cachedUpdates)
    : conn_(conn), table_(std::move(tableName)), cached_(cachedUpdates) {}

Dataset::~Dataset() {
    // The list is moved out first, so an observer that calls removeObserver from datasetDestroyed
    // does not disturb the loop. It also means close() below notifies no one.
    const std::vector<DatasetObserver*> observers = std::move(observers_);
    observers_.clear();
    for (DatasetObserver* o : observers) o->datasetDestroyed(*this);
    close();
}

void Dataset::requireOpen() const {
    if (!open_) throw DatasetError("table \"" + table_ + "\" is not open");
}

// Refused while open, because the loaded rows and quoted name belong to the old table.
bool Dataset::setTableName(const std::string& name) {
    if (open_) {
        error_ = "the table name can only change while the table is closed";
        errorCode_ = 0;
        return false;
    }
    table_ = name;
    return true;
}

bool Dataset::open() {
    error_.clear();
    errorCode_ = 0;
    // An open dataset is not reloaded. Refresh does that.
    if (open_) return true;
    if (!conn_.isOpen()) {
        error_ = "no open database for table \"" + table_ + "\"";
        errorCode_ = 0;
        return false;
    }
    // The name may come from data: it is used only as the file spells it, quoted.
    std::optional<std::string> stored = conn_.storedTableName(table_);
    if (!stored) {
        error_ = "the database has no table \"" + table_ + "\"";
        errorCode_ = 0;
        return false;
    }
    // From here on, table_ carries the file's spelling and quotedTable_ is the only form used in
    // SQL.
    table_ = *stored;
    quotedTable_ = Connection::quoteIdentifier(table_);

    // In table_info rows, column 1 is the name, 2 the declared type and 5 the position in the
    // primary key. No rows means no columns could be read.
    QueryResult info = conn_.query("PRAGMA table_info(" + quotedTable_ + ")");
    if (!info.ok || info.rows.empty()) {
        error_ = "cannot read the columns of \"" + table_ + "\": " + conn_.errorMessage();
        errorCode_ = conn_.errorCode();
        return false;
    }
    fields_.clear();
    foldedFields_.clear();
    rowidAliasColumn_ = -1;
    int pkCount = 0, pkColumn = -1;
    // Only a single primary-key column declared INTEGER aliases the rowid. For example, "id
    // INTEGER PRIMARY KEY" does, "id INT PRIMARY KEY" gives -2, and a two-column key leaves
    // pkCount at 2.
    for (size_t i = 0; i < info.rows.size(); ++i) {
        const Row& r = info.rows[i];
        fields_.push_back(r[1].toText());
        foldedFields_.push_back(FoldCase(r[1].toText()));
        if (r[5].toInt() > 0) {
            ++pkCount;
            pkColumn = int(i);
            if (!EqualsFolded(r[2].toText(), "INTEGER")) pkColumn = -2;
        }
    }
    if (pkCount == 1 && pkColumn >= 0) rowidAliasColumn_ = pkColumn;
    rowidName_.clear();
    // Picks the first rowid name that no real column hides, or that only the alias column holds
    // (it carries the same value). A table with its own non-alias column "rowid" therefore uses
    // "_rowid_".
    for (const char* candidate : {"rowid", "_rowid_", "oid"})
        if (fieldIndex(candidate) < 0 || fieldIndex(candidate) == rowidAliasColumn_) {
            rowidName_ = candidate;
            break;
        }
    if (rowidName_.empty()) {
        error_ = "table \"" + table_ + "\" hides its rowid behind columns of the same names";
        errorCode_ = 0;
        return false;
    }

    // The rowid comes first, so each row's own values start at index 1.
    QueryResult all = conn_.query("SELECT " + rowidName_ + ", * FROM " + quotedTable_);
    if (!all.ok) {
        error_ = "cannot read table \"" + table_ + "\": " + conn_.errorMessage();
        errorCode_ = conn_.errorCode();
        return false;
    }
    rows_.clear();
    rows_.reserve(all.rows.size());
    for (Row& r : all.rows) {
        RowData d;
        // Keys come from a counter that is never reset, not even by close, so a key names one row
        // for the dataset's lifetime while its rowid may change.
        d.key = nextKey_++;
        d.rowid = r[0].toInt();
        // The row's own storage is kept: the rowid leaves it, the values stay.
        r.erase(r.begin());
        d.values = std::move(r);
        rows_.push_back(std::move(d));
    }
    open_ = true;
    state_ = DatasetState::Browse;
    log_.clear();
    // open still succeeds here and returns true, with error_ describing the dropped order.
    try {
        resolveColumns();
    } catch (const DatasetError& e) {
        // An order naming a column the table lacks falls back to rowid order.
        error_ = e.what();
        errorCode_ = 0;
        order_.clear();
        orderColumns_.clear();
    }
    sortRows();
    restartAtFirstRow();
    return true;
}

// Key 0 keeps no row, so the cursor lands on the first visible row. Observers get a reset, then
// the new current row, then afterScroll.
void Dataset::restartAtFirstRow() {
    rebuildVisible(0, 0);
    bof_ = true;
    eof_ = visible_.empty();
    notifyReset();
    notifyCurrentChanged();
    fire(hooks.afterScroll);
}

// Keeps the order, filter, table name and key counter, so a later open reads the same table the
// same way.
void Dataset::close() {
    if (!open_) return;
    open_ = false;
    rows_.clear();
    visible_.clear();
    log_.clear();
    buffer_ = RowData{};
    dirty_.clear();
    state_ = DatasetState::Browse;
    current_ = -1;
    bof_ = eof_ = true;
    notifyReset();
}

// A pending edit is posted first, and that may throw. Unapplied cached changes block the reload,
// because the fresh rows would drop them.
bool Dataset::Refresh() {
    requireOpen();
    checkBrowseMode();
    if (UpdatesPending()) {
        error_ = "table \"" + table_ + "\" has changes that are not written yet";
        errorCode_ = 0;
        return false;
    }
    QueryResult all = conn_.query("SELECT " + rowidName_ + ", * FROM " + quotedTable_);
    // The rowid column adds one, so a table that gained or lost columns since open fails here and
    // the old rows stay.
    if (!all.ok || (!all.columns.empty() && all.columns.size() != fields_.size() + 1)) {
        error_ = "cannot read table \"" + table_ + "\": " +
                 (all.ok ? std::string("its columns changed") : conn_.errorMessage());
        errorCode_ = conn_.errorCode();
        return false;
    }
    // Rows keep their identity across the reload, so bookmarks stay valid.
    std::unordered_map<int64_t, uint64_t> keys;
    // Rows whose rowid is still present keep their old key. New rowids get fresh keys.
    for (const RowData& r : rows_) keys[r.rowid] = r.key;
    uint64_t keep = currentKey();
    int pos = current_;
    rows_.clear();
    for (Row& r : all.rows) {
        RowData d;
        d.rowid = r[0].toInt();
        auto k = keys.find(d.rowid);
        d.key = k != keys.end() ? k->second : nextKey_++;
        // The row's own storage is kept: the rowid leaves it, the values stay.
        r.erase(r.begin());
        d.values = std::move(r);
        rows_.push_back(std::move(d));
    }
    log_.clear();
    sortRows();
    // The cursor stays on the same row if it is still visible, otherwise at the same position,
    // clamped.
    rebuildVisible(keep, pos < 0 ? 0 : pos);
    bof_ = eof_ = visible_.empty();
    error_.clear();
    errorCode_ = 0;
    notifyReset();
    notifyCurrentChanged();
    fire(hooks.afterScroll);
    return true;
}

// ---------------------------------------------------------------- columns and order

int Dataset::fieldIndex(const std::string& name) const {
    // Compares folded names, so "NAME" finds "Name". The first match wins, and -1 means none.
    std::string f = FoldCase(name);
    for (size_t i = 0; i < foldedFields_.size(); ++i)
        if (foldedFields_[i] == f) return int(i);
    return -1;
}

// Throws at the first name the table lacks.
void Dataset::resolveColumns() {
    orderColumns_.clear();
    for (const std::string& c : order_) {
        int i = fieldIndex(c);
        if (i < 0) throw DatasetError("table \"" + table_ + "\" has no column \"" + c + "\" to order by");
        orderColumns_.push_back(i);
    }
}

// While closed the names are only stored and are checked at open. When a name is unknown, the
// previous order is restored before rethrowing, so rows stay sorted the old way.
void Dataset::setOrder(std::vector<std::string> columns) {
    std::vector<std::string> old = order_;
    order_ = std::move(columns);
    if (!open_) return;
    try {
        resolveColumns();
    } catch (...) {
        order_ = old;
        resolveColumns();
        throw;
    }
    // The cursor follows its row by key through the re-sort.
    uint64_t keep = currentKey();
    sortRows();
    rebuildVisible(keep, current_);
    notifyReset();
    notifyCurrentChanged();
}

// An empty comparator falls back to byte order. Only the sign of its result is used.
void Dataset::setTextCompare(TextCompare cmp) {
    textCompare_ = std::move(cmp);
    if (!open_) return;
    uint64_t keep = currentKey();
    sortRows();
    rebuildVisible(keep, current_);
    notifyReset();
    notifyCurrentChanged();
}

// Two integers compare exactly as int64, since going through double would merge values above 2^53.
// A mixed pair compares as doubles, so Int 1 is less than Real 1.5. A NaN compares equal to every
// number.
int Dataset::compareValues(const Value& a, const Value& b) const {
    int ra = Rank(a), rb = Rank(b);
    if (ra != rb) return ra < rb ? -1 : 1;
    if (ra == 0) return 0;
    if (ra == 1) {
        if (a.type() == Value::Type::Int && b.type() == Value::Type::Int) {
            int64_t x = a.toInt(), y = b.toInt();
            return x < y ? -1 : x > y ? 1 : 0;
        }
        double x = a.toDouble(), y = b.toDouble();
        return x < y ? -1 : x > y ? 1 : 0;
    }
    // Both are texts here (rank 2): compared where they are stored.
    const std::string& x = a.storedText();
    const std::string& y = b.storedText();
    if (textCompare_) return textCompare_(x, y);
    const int c = x.compare(y);
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}

// The rowid tiebreak makes the order total, so two distinct rows never compare equal.
int Dataset::compareRows(const RowData& a, const RowData& b) const {
    for (int c : orderColumns_) {
        int r = compareValues(a.values[size_t(c)], b.values[size_t(c)]);
        if (r != 0) return r;
    }
    // Ties by rowid; rows not yet in the file come last, in the order they were made.
    bool an = a.rowid == 0, bn = b.rowid == 0;
    if (an != bn) return an ? 1 : -1;
    if (a.rowid != b.rowid) return a.rowid < b.rowid ? -1 : 1;
    return a.key < b.key ? -1 : a.key > b.key ? 1 : 0;
}

void Dataset::sortRows() {
    const auto less = [this](const RowData& a, const RowData& b) { return compareRows(a, b) < 0; };
    // Rows read in the order asked for (rowid order, as a table is read) need no sort.
    if (std::is_sorted(rows_.begin(), rows_.end(), less)) return;
    std::stable_sort(rows_.begin(), rows_.end(), less);
}

void Dataset::placeRows(const std::vector<uint64_t>& keys) {
    // The rows left out are in order: each taken row goes back to its place by a binary search.
    std::vector<RowData> taken;
    // Walks backwards, so erasing does not shift the indexes that are still to be checked.
    for (size_t i = rows_.size(); i-- > 0;)
        if (std::find(keys.begin(), keys.end(), rows_[i].key) != keys.end()) {
            taken.push_back(std::move(rows_[i]));
            rows_.erase(rows_.begin() + std::ptrdiff_t(i));
        }
    for (RowData& r : taken) {
        // upper_bound needs the remaining rows in order, which holds because only taken rows were
        // out of place.
        auto at = std::upper_bound(rows_.begin(), rows_.end(), r,
                                   [this](const RowData& a, const RowData& b) { return compareRows(a, b) < 0; });
        rows_.insert(at, std::move(r));
    }
}

// ---------------------------------------------------------------- filter

bool Dataset::passesFilter(const RowData& r) const {
    // Both the filter_ predicate and hooks.filterRecord must accept the row. With filtered_ off,
    // every row passes.
    if (!filtered_) return true;
    Record rec(this, &r.values, r.rowid);
    if (filter_ && !filter_(rec)) return false;
    if (hooks.filterRecord && !hooks.filterRecord(rec)) return false;
    return true;
}

// visible_ holds indexes into rows_, so it must be rebuilt after anything reorders, adds or
// removes rows. For example, with keepKey 0, fallbackIndex 7 and 3 visible rows, the cursor goes
// to 2. bof_ and eof_ are set only for an empty view; callers set them otherwise.
void Dataset::rebuildVisible(uint64_t keepKey, int fallbackIndex) {
    visible_.clear();
    for (size_t i = 0; i < rows_.size(); ++i)
        if (passesFilter(rows_[i])) visible_.push_back(i);
    int found = keepKey ? visibleIndexOfKey(keepKey) : -1;
    if (found >= 0) {
        current_ = found;
    } else if (visible_.empty()) {
        current_ = -1;
    } else {
        current_ = std::clamp(fallbackIndex, 0, int(visible_.size()) - 1);
    }
    if (visible_.empty()) bof_ = eof_ = true;
}

void Dataset::setFilter(Predicate pred) {
    filter_ = std::move(pred);
    // A new predicate changes nothing visible while filtering is off.
    if (open_ && filtered_) refilter();
}

void Dataset::setFiltered(bool on) {
    filtered_ = on;
    if (open_) refilter();
}

// Posts any edit, then puts the cursor back on the first row.
void Dataset::refilter() {
    requireOpen();
    checkBrowseMode();
    restartAtFirstRow();
}

// ---------------------------------------------------------------- navigation

uint64_t Dataset::currentKey() const {
    // 0 stands for "no current row", as rebuildVisible reads it.
    if (current_ < 0 || size_t(current_) >= visible_.size()) return 0;
    return rows_[visible_[size_t(current_)]].key;
}

int Dataset::visibleIndexOfKey(uint64_t key) const {
    for (size_t i = 0; i < visible_.size(); ++i)
        if (rows_[visible_[i]].key == key) return int(i);
    return -1;
}

size_t Dataset::rowIndexOfKey(uint64_t key) const {
    for (size_t i = 0; i < rows_.size(); ++i)
        if (rows_[i].key == key) return i;
    return rows_.size();
}

// No bounds check: callers pass a visible index or -1.
void Dataset::setCurrent(int index, bool fireScroll) {
    current_ = index;
    notifyCurrentChanged();
    if (fireScroll) fire(hooks.afterScroll);
}

// A beforePost hook that refuses rethrows its own exception, for example SilentAbort, instead of
// this DatasetError.
void Dataset::checkBrowseMode() {
    if (state_ == DatasetState::Browse) return;
    // Moving away from a row being edited stores it first.
    if (!post()) throw DatasetError("the edited row of \"" + table_ + "\" could not be written: " + error_);
}

// On an empty view the cursor becomes -1 with both bof_ and eof_ set.
void Dataset::first() {
    requireOpen();
    checkBrowseMode();
    bof_ = true;
    eof_ = visible_.empty();
    setCurrent(visible_.empty() ? -1 : 0, true);
}

void Dataset::last() {
    requireOpen();
    checkBrowseMode();
    eof_ = true;
    bof_ = visible_.empty();
    setCurrent(int(visible_.size()) - 1, true);
}

void Dataset::next() {
    requireOpen();
    checkBrowseMode();
    // At the last row only eof_ is set; the cursor stays and nothing is notified.
    if (visible_.empty() || current_ >= int(visible_.size()) - 1) {
        eof_ = true;
        return;
    }
    bof_ = eof_ = false;
    setCurrent(current_ + 1, true);
}

void Dataset::prior() {
    requireOpen();
    checkBrowseMode();
    if (visible_.empty() || current_ <= 0) {
        bof_ = true;
        return;
    }
    bof_ = eof_ = false;
    setCurrent(current_ - 1, true);
}

// Checked before posting, so a bad index never forces a post, and again after, because the post
// can re-filter.
bool Dataset::moveTo(int index) {
    requireOpen();
    if (index < 0 || index >= int(visible_.size())) return false;
    checkBrowseMode();
    if (index >= int(visible_.size())) return false;  // the post may have hidden a row
    bof_ = eof_ = false;
    if (index != current_) setCurrent(index, true);
    return true;
}

Bookmark Dataset::bookmark() const {
    // During an edit or insert this is the buffered row; an insert's rowid is still 0.
    if (state_ != DatasetState::Browse) return Bookmark{buffer_.key, buffer_.rowid};
    if (current_ < 0) return Bookmark{};
    const RowData& r = rows_[visible_[size_t(current_)]];
    return Bookmark{r.key, r.rowid};
}

// The key is tried first, then the rowid, so a bookmark taken before a close and reopen (when keys
// change) still finds its row.
bool Dataset::gotoBookmark(const Bookmark& b) {
    requireOpen();
    if (!b.valid()) return false;
    checkBrowseMode();
    int found = b.key ? visibleIndexOfKey(b.key) : -1;
    if (found < 0 && b.rowid != 0)
        for (size_t i = 0; i < visible_.size() && found < 0; ++i)
            if (rows_[visible_[i]].rowid == b.rowid) found = int(i);
    if (found < 0) return false;
    bof_ = eof_ = false;
    setCurrent(found, true);
    return true;
}

// Arguments and columns are checked before posting, so a bad call throws without touching a
// pending edit. The first visible row that matches every column wins. With no match the cursor
// stays and false is returned.
bool Dataset::locate(const std::vector<std::string>& fields, const std::vector<Value>& values, LocateOptions opt) {
    requireOpen();
    if (fields.size() != values.size() || fields.empty())
        throw DatasetError("locate needs one value per column");
    std::vector<int> cols;
    for (const std::string& f : fields) {
        int i = fieldIndex(f);
        if (i < 0) throw DatasetError("table \"" + table_ + "\" has no column \"" + f + "\"");
        cols.push_back(i);
    }
    checkBrowseMode();
    for (size_t v = 0; v < visible_.size(); ++v) {
        const RowData& r = rows_[visible_[v]];
        bool all = true;
        for (size_t k = 0; k < cols.size() && all; ++k) all = Matches(r.values[size_t(cols[k])], values[k], opt);
        if (all) {
            bof_ = eof_ = false;
            setCurrent(int(v), true);
            return true;
        }
    }
    return false;
}

bool Dataset::locate(const std::string& field, const Value& value, LocateOptions opt) {
    return locate(std::vector<std::string>{field}, std::vector<Value>{value}, opt);
}

// Same scan and cursor rules as locate, with the test left to the predicate.
bool Dataset::locateIf(const Predicate& pred) {
    requireOpen();
    checkBrowseMode();
    for (size_t v = 0; v < visible_.size(); ++v) {
        const RowData& r = rows_[visible_[v]];
        if (pred(Record(this, &r.values, r.rowid))) {
            bof_ = eof_ = false;
            setCurrent(int(v), true);
            return true;
        }
    }
    return false;
}

// A Record points into rows_ or buffer_, so any call that changes rows or ends the edit leaves it
// pointing at stale data.
Record Dataset::record() const {
    if (state_ != DatasetState::Browse) return Record(this, &buffer_.values, buffer_.rowid);
    if (current_ < 0 || size_t(current_) >= visible_.size()) return Record(this, nullptr, 0);
    const RowData& r = rows_[visible_[size_t(current_)]];
    return Record(this, &r.values, r.rowid);
}

Record Dataset::recordAt(int index) const {
    if (index < 0 || index >= int(visible_.size())) return Record(this, nullptr, 0);
    const RowData& r = rows_[visible_[size_t(index)]];
    return Record(this, &r.values, r.rowid);
}

// Indexes rows_ directly, filter ignored, in sort order.
Record Dataset::anyRecordAt(int index) const {
    if (index < 0 || index >= int(rows_.size())) return Record(this, nullptr, 0);
    const RowData& r = rows_[size_t(index)];
    return Record(this, &r.values, r.rowid);
}

// ---------------------------------------------------------------- editing

void Dataset::edit() {
    // An empty view turns the edit into an insert. beforeEdit may throw to refuse, before the
    // buffer is touched.
    requireOpen();
    if (state_ != DatasetState::Browse) return;
    if (visible_.empty()) {
        insert();
        return;
    }
    fire(hooks.beforeEdit);
    if (current_ < 0) return;  // a hook emptied the view
    buffer_ = rows_[visible_[size_t(current_)]];
    dirty_.assign(fields_.size(), false);
    state_ = DatasetState::Edit;
}

void Dataset::insert() {
    requireOpen();
    checkBrowseMode();
    fire(hooks.beforeInsert);
    // The new row has a fresh key, rowid 0 and all-null values, and current_ does not move.
    buffer_ = RowData{nextKey_++, 0, Row(fields_.size())};
    dirty_.assign(fields_.size(), false);
    state_ = DatasetState::Insert;
    fire(hooks.afterScroll);
}

// Marks the column dirty even when the value is unchanged; post drops unchanged columns of an
// edit.
void Dataset::setValue(const std::string& field, const Value& v) {
    requireOpen();
    if (state_ == DatasetState::Browse)
        throw DatasetError("table \"" + table_ + "\" is not being edited (column \"" + field + "\")");
    int i = fieldIndex(field);
    if (i < 0) throw DatasetError("table \"" + table_ + "\" has no column \"" + field + "\"");
    buffer_.values[size_t(i)] = v;
    dirty_[size_t(i)] = true;
}

// Steps: the beforePost hook runs, only changed columns are kept, then the row is written or
// logged, re-placed in order, and observers and hooks are told. Any failure returns false with the
// edit still open.
bool Dataset::post() {
    requireOpen();
    if (state_ == DatasetState::Browse) return true;
    error_.clear();
    errorCode_ = 0;
    // A refusing hook must leave the buffer as it found it.
    RowData saved = buffer_;
    std::vector<bool> savedDirty = dirty_;
    DatasetState savedState = state_;
    try {
        fire(hooks.beforePost);
    } catch (...) {
        buffer_ = std::move(saved);
        dirty_ = std::move(savedDirty);
        state_ = savedState;
        throw;
    }
    if (state_ == DatasetState::Browse) return true;  // the hook finished the edit itself

    const bool inserting = state_ == DatasetState::Insert;
    size_t idx = inserting ? rows_.size() : rowIndexOfKey(buffer_.key);
    if (!inserting && idx == rows_.size()) {
        error_ = "the edited row of \"" + table_ + "\" is gone";
        errorCode_ = 0;
        return false;
    }
    // An insert compares against an all-null row but counts every dirty column, so mask equals
    // dirty_.
    RowData before = inserting ? RowData{buffer_.key, 0, Row(fields_.size())} : rows_[idx];
    std::vector<bool> mask(fields_.size(), false);
    bool any = false;
    for (size_t i = 0; i < mask.size(); ++i) {
        // For example, setting name "A" to "A" on an edit marks it dirty but not masked, so
        // nothing is written or logged and the edit still ends.
        mask[i] = dirty_[i] && (inserting || buffer_.values[i] != before.values[i]);
        any = any || mask[i];
    }
    RowData after = buffer_;
    if (!cached_) {
        if (inserting) {
            int64_t newRowid = 0;
            Row stored;
            if (!writeInsert(after.values, mask, newRowid, stored)) return false;
            after.rowid = newRowid;
            // The row takes what the file holds, including defaults and the assigned key.
            after.values = std::move(stored);
        } else if (any) {
            if (!writeUpdate(before.rowid, after.values, mask)) return false;
            // Writing the alias column moves the row. For example, id 5 set to 9 makes its rowid
            // 9.
            if (rowidAliasColumn_ >= 0 && mask[size_t(rowidAliasColumn_)])
                after.rowid = after.values[size_t(rowidAliasColumn_)].toInt();
        }
    } else if (inserting) {
        logChange(ChangeKind::Insert, before, after, mask);
    } else if (any) {
        logChange(ChangeKind::Modify, before, after, mask);
    }

    int oldIndex = current_;
    if (inserting) {
        rows_.push_back(after);
        idx = rows_.size() - 1;
    } else {
        rows_[idx] = after;
    }
    state_ = DatasetState::Browse;
    buffer_ = RowData{};
    dirty_.clear();
    // Only the stored row may be out of place, so it alone is re-placed.
    placeRows({rows_[idx].key});
    rebuildVisible(after.key, oldIndex < 0 ? 0 : oldIndex);
    // onRow is false when the filter hides the stored row.
    bool onRow = currentKey() == after.key;
    // A single-row notice is enough only when the same row keeps its index; anything else redraws
    // all.
    if (!inserting && onRow && current_ == oldIndex)
        notifyRowChanged(current_);
    else
        notifyReset();
    notifyCurrentChanged();
    if (!onRow) fire(hooks.afterScroll);  // the filter hides the stored row
    fire(hooks.afterPost);
    return true;
}

// Nothing is written. afterScroll fires after an insert because the cursor is back on the row it
// was on.
void Dataset::cancel() {
    requireOpen();
    if (state_ == DatasetState::Browse) return;
    bool wasInsert = state_ == DatasetState::Insert;
    state_ = DatasetState::Browse;
    buffer_ = RowData{};
    dirty_.clear();
    fire(hooks.afterCancel);
    if (wasInsert) fire(hooks.afterScroll);
}

// An unposted insert is simply cancelled. beforeDelete may throw to refuse.
bool Dataset::remove() {
    requireOpen();
    error_.clear();
    errorCode_ = 0;
    if (state_ == DatasetState::Insert) {
        cancel();
        return true;
    }
    checkBrowseMode();
    if (current_ < 0) {
        error_ = "table \"" + table_ + "\" has no row to delete";
        errorCode_ = 0;
        return false;
    }
    fire(hooks.beforeDelete);
    if (current_ < 0) return false;  // a hook emptied the view
    size_t idx = visible_[size_t(current_)];
    RowData before = rows_[idx];
    if (!cached_) {
        if (!writeDelete(before.rowid)) return false;
    } else {
        logChange(ChangeKind::Delete, before, RowData{}, {});
    }
    int pos = current_;
    rows_.erase(rows_.begin() + std::ptrdiff_t(idx));
    // Key 0 keeps the position, so the cursor lands on the next row, or on the new last row when
    // the last was deleted.
    rebuildVisible(0, pos);
    if (!visible_.empty()) bof_ = eof_ = false;
    notifyReset();
    notifyCurrentChanged();
    fire(hooks.afterDelete);
    fire(hooks.afterScroll);
    return true;
}

// ---------------------------------------------------------------- writing

bool Dataset::readRow(int64_t rowid, Row& out) {
    // Re-reads one row by rowid. It fails unless exactly one row comes back with the table's
    // column count.
    QueryResult r = conn_.query("SELECT " + rowidName_ + ", * FROM " + quotedTable_ + " WHERE " + rowidName_ + " = ?",
                                {Value(static_cast<long long>(rowid))});
    if (!r.ok || r.rows.size() != 1) return false;
    out.assign(r.rows[0].begin() + 1, r.rows[0].end());
    return out.size() == fields_.size();
}

// Only dirty columns are named, so the rest take the table's defaults. With none dirty, DEFAULT
// VALUES is used.
bool Dataset::writeInsert(const Row& values, const std::vector<bool>& dirty, int64_t& newRowid, Row& stored) {
    std::string cols, marks;
    std::vector<Value> params;
    for (size_t i = 0; i < fields_.size(); ++i) {
        if (!dirty[i]) continue;
        if (!params.empty()) {
            cols += ", ";
            marks += ", ";
        }
        cols += Connection::quoteIdentifier(fields_[i]);
        marks += "?";
        params.push_back(values[i]);
    }
    std::string sql = params.empty() ? "INSERT INTO " + quotedTable_ + " DEFAULT VALUES"
                                     : "INSERT INTO " + quotedTable_ + " (" + cols + ") VALUES (" + marks + ")";
    if (!conn_.exec(sql, params)) {
        error_ = "cannot insert into \"" + table_ + "\": " + conn_.errorMessage();
        errorCode_ = conn_.errorCode();
        return false;
    }
    newRowid = conn_.lastInsertRowid();
    // Read back what the file holds: defaults and the key the database assigned.
    if (!readRow(newRowid, stored)) {
        // When the re-read fails, the values as posted stand in, with the alias column set to the
        // new rowid.
        stored = values;
        if (rowidAliasColumn_ >= 0) stored[size_t(rowidAliasColumn_)] = Value(static_cast<long long>(newRowid));
    }
    return true;
}

bool Dataset::writeUpdate(int64_t rowid, const Row& values, const std::vector<bool>& dirty) {
    std::string sets;
    std::vector<Value> params;
    for (size_t i = 0; i < fields_.size(); ++i) {
        if (!dirty[i]) continue;
        if (!params.empty()) sets += ", ";
        sets += Connection::quoteIdentifier(fields_[i]) + " = ?";
        params.push_back(values[i]);
    }
    // Nothing to set counts as success without touching the file.
    if (params.empty()) return true;
    params.push_back(Value(static_cast<long long>(rowid)));
    if (!conn_.exec("UPDATE " + quotedTable_ + " SET " + sets + " WHERE " + rowidName_ + " = ?", params)) {
        error_ = "cannot update \"" + table_ + "\": " + conn_.errorMessage();
        errorCode_ = conn_.errorCode();
        return false;
    }
    // Zero changes means no row has that rowid any longer.
    if (conn_.changes() == 0) {
        error_ = "cannot update \"" + table_ + "\": the row is no longer in the file";
        errorCode_ = 0;
        return false;
    }
    return true;
}

bool Dataset::writeDelete(int64_t rowid) {
    // A row that is already gone from the file counts as deleted.
    if (!conn_.exec("DELETE FROM " + quotedTable_ + " WHERE " + rowidName_ + " = ?",
                    {Value(static_cast<long long>(rowid))})) {
        error_ = "cannot delete from \"" + table_ + "\": " + conn_.errorMessage();
        errorCode_ = conn_.errorCode();
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- cached updates

void Dataset::logChange(ChangeKind kind, const RowData& before, const RowData& after,
                        const std::vector<bool>& dirty) {
    // There is at most one pending entry per key. An insert always starts a new one, because its
    // key was just made.
    uint64_t key = kind == ChangeKind::Insert ? after.key : before.key;
    auto it = std::find_if(log_.begin(), log_.end(), [&](const Change& c) { return !c.applied && c.key == key; });
    if (kind == ChangeKind::Insert) {
        log_.push_back(Change{ChangeKind::Insert, key, 0, after.values, {}, dirty, false, {}});
        return;
    }
    if (kind == ChangeKind::Modify) {
        if (it != log_.end()) {  // one entry per row: merge into the pending insert or modify
            it->values = after.values;
            for (size_t i = 0; i < dirty.size(); ++i)
                if (dirty[i]) it->dirty[i] = true;
            it->error.clear();
            return;
        }
        log_.push_back(Change{ChangeKind::Modify, key, before.rowid, after.values, before.values, dirty, false, {}});
        return;
    }
    // Delete
    if (it != log_.end() && it->kind == ChangeKind::Insert) {
        log_.erase(it);  // the row never reached the file
        return;
    }
    if (it != log_.end()) {
        it->kind = ChangeKind::Delete;
        it->values.clear();
        it->dirty.clear();
        it->error.clear();
        return;  // `original` still holds the values from before the first change
    }
    log_.push_back(Change{ChangeKind::Delete, key, before.rowid, {}, before.values, {}, false, {}});
}

bool Dataset::UpdatesPending() const {
    return std::any_of(log_.begin(), log_.end(), [](const Change& c) { return !c.applied; });
}

// Writes every pending change inside one transaction, after the alongside callback. A single
// failing change (for example a constraint) is recorded and the others are still committed. The
// whole batch is abandoned only if the start, the callback, a SQLite-wide rollback or the commit
// fails. Applied entries stay in log_ until CommitUpdates.
ApplyResult Dataset::ApplyUpdates(const std::function<bool(Connection&)>& alongside) {
    ApplyResult res;
    requireOpen();
    std::vector<size_t> pending;
    for (size_t i = 0; i < log_.size(); ++i)
        if (!log_[i].applied) pending.push_back(i);
    // Nothing pending and nothing alongside returns the result untouched.
    if (pending.empty() && !alongside) return res;

    // Nothing written: every pending change keeps its place, with the reason.
    auto abandon = [&](const std::string& why, int code) {
        res.ok = false;
        res.written = 0;
        res.message = why;
        res.code = code;
        res.errors.clear();
        for (size_t i : pending) {
            log_[i].error = why;
            log_[i].code = code;
            res.errors.push_back(UpdateError{log_[i].kind, log_[i].rowid, why, code});
        }
        return res;
    };
    // Refuses to run inside a caller's transaction, since its commit or rollback would end that
    // transaction too.
    if (conn_.inTransaction()) return abandon("table \"" + table_ + "\": a transaction is already open", 0);
    if (!conn_.begin())
        return abandon("table \"" + table_ + "\": cannot start writing: " + conn_.errorMessage(), conn_.errorCode());
    if (alongside && !alongside(conn_)) {
        std::string why = "table \"" + table_ + "\": " + conn_.errorMessage();
        const int code = conn_.errorCode();
        conn_.rollback();
        return abandon(why, code);
    }

    struct Outcome {
        bool ok = false;
        int64_t rowid = 0;
        Row stored;
        std::string error;
        int code = 0;
    };
    std::vector<Outcome> out(pending.size());
    std::string aborted;
    int abortedCode = 0;
    for (size_t k = 0; k < pending.size(); ++k) {
        const Change& c = log_[pending[k]];
        Outcome& o = out[k];
        switch (c.kind) {
        case ChangeKind::Insert: o.ok = writeInsert(c.values, c.dirty, o.rowid, o.stored); break;
        case ChangeKind::Modify: o.ok = writeUpdate(c.rowid, c.values, c.dirty); break;
        case ChangeKind::Delete: o.ok = writeDelete(c.rowid); break;
        }
        if (!o.ok) {
            o.error = error_;
            o.code = errorCode_;
        }
        // Some failures (disk full, I/O) make SQLite roll back the whole transaction.
        if (!conn_.inTransaction()) {
            aborted = "table \"" + table_ + "\": the write was rolled back: " + (o.ok ? conn_.errorMessage() : o.error);
            abortedCode = o.ok ? conn_.errorCode() : o.code;
            break;
        }
    }
    if (aborted.empty() && !conn_.commit()) {
        aborted = "table \"" + table_ + "\": cannot commit: " + conn_.errorMessage();
        abortedCode = conn_.errorCode();
        conn_.rollback();
    }
    // A second rollback is harmless: rollback returns true when no transaction is open.
    if (!aborted.empty()) {
        conn_.rollback();
        return abandon(aborted, abortedCode);
    }

    // Rowid is the sort tiebreak, so rows whose rowid changed, including inserts leaving rowid 0,
    // must be re-placed.
    std::vector<uint64_t> moved;  // rows whose rowid changed
    for (size_t k = 0; k < pending.size(); ++k) {
        Change& c = log_[pending[k]];
        Outcome& o = out[k];
        if (!o.ok) {
            c.error = o.error;
            c.code = o.code;
            res.errors.push_back(UpdateError{c.kind, c.rowid, o.error, o.code});
            continue;
        }
        c.applied = true;
        c.error.clear();
        c.code = 0;
        ++res.written;
        size_t idx = rowIndexOfKey(c.key);
        if (c.kind == ChangeKind::Insert) {
            c.rowid = o.rowid;
            if (idx < rows_.size()) {
                rows_[idx].rowid = o.rowid;
                rows_[idx].values = o.stored;
                moved.push_back(c.key);
            }
            if (state_ != DatasetState::Browse && buffer_.key == c.key) {
                buffer_.rowid = o.rowid;
                if (rowidAliasColumn_ >= 0)
                    buffer_.values[size_t(rowidAliasColumn_)] = o.stored[size_t(rowidAliasColumn_)];
            }
        } else if (c.kind == ChangeKind::Modify && rowidAliasColumn_ >= 0 && c.dirty[size_t(rowidAliasColumn_)]) {
            c.rowid = c.values[size_t(rowidAliasColumn_)].toInt();
            if (idx < rows_.size()) {
                rows_[idx].rowid = c.rowid;
                moved.push_back(c.key);
            }
            if (state_ != DatasetState::Browse && buffer_.key == c.key) buffer_.rowid = c.rowid;
        }
    }
    res.ok = res.errors.empty();
    if (!moved.empty()) {
        uint64_t keep = currentKey();
        // Past 16 rows a full sort replaces repeated placeRows, which searches the key list for
        // every row.
        if (moved.size() > 16)
            sortRows();
        else
            placeRows(moved);
        rebuildVisible(keep, current_);
        notifyReset();
        notifyCurrentChanged();
    }
    return res;
}

// Drops only applied entries. Failed ones stay with their errors, so ApplyUpdates can retry them.
void Dataset::CommitUpdates() {
    log_.erase(std::remove_if(log_.begin(), log_.end(), [](const Change& c) { return c.applied; }), log_.end());
}

// Walks newest to oldest, restoring each row's original values and rowid. A deleted row returns
// with its old key, so bookmarks still find it. Applied entries are already in the file and are
// only discarded.
void Dataset::CancelUpdates() {
    requireOpen();
    if (state_ != DatasetState::Browse) cancel();
    uint64_t keep = currentKey();
    for (auto it = log_.rbegin(); it != log_.rend(); ++it) {
        if (it->applied) continue;
        size_t idx = rowIndexOfKey(it->key);
        switch (it->kind) {
        case ChangeKind::Insert:
            if (idx < rows_.size()) rows_.erase(rows_.begin() + std::ptrdiff_t(idx));
            break;
        case ChangeKind::Modify:
            if (idx < rows_.size()) {
                rows_[idx].values = it->original;
                rows_[idx].rowid = it->rowid;
            }
            break;
        case ChangeKind::Delete:
            if (idx == rows_.size()) rows_.push_back(RowData{it->key, it->rowid, it->original});
            break;
        }
    }
    log_.clear();
    int pos = current_;
    sortRows();
    rebuildVisible(keep, pos < 0 ? 0 : pos);
    notifyReset();
    notifyCurrentChanged();
    // afterScroll fires only when the cursor ended on a different row.
    if (currentKey() != keep) fire(hooks.afterScroll);
}

// Lists only unapplied entries that carry an error from an earlier ApplyUpdates.
std::vector<UpdateError> Dataset::updateErrors() const {
    std::vector<UpdateError> e;
    for (const Change& c : log_)
        if (!c.applied && !c.error.empty()) e.push_back(UpdateError{c.kind, c.rowid, c.error, c.code});
    return e;
}

// ---------------------------------------------------------------- observers

void Dataset::fire(const std::function<void(Dataset&)>& hook) {
    if (hook) hook(*this);
}

void Dataset::addObserver(DatasetObserver* o) {
    // Null and duplicate observers are ignored. The dataset does not own them.
    if (o && std::find(observers_.begin(), observers_.end(), o) == observers_.end()) observers_.push_back(o);
}

void Dataset::removeObserver(DatasetObserver* o) {
    observers_.erase(std::remove(observers_.begin(), observers_.end(), o), observers_.end());
}

void Dataset::suspendNotifications() { ++suspend_; }

// Suspensions nest. For example, after two suspends one resume still holds notices back. The last
// resume sends a single reset and current-row notice if anything was held back.
void Dataset::resumeNotifications() {
    if (suspend_ == 0) return;
    if (--suspend_ == 0 && heldBack_) {
        heldBack_ = false;
        notifyReset();
        notifyCurrentChanged();
    }
}

void Dataset::notifyReset() {
    if (suspend_ > 0) {
        heldBack_ = true;
        return;
    }
    // Iterates a copy, so an observer may add or remove observers from inside its callback.
    for (DatasetObserver* o : std::vector<DatasetObserver*>(observers_)) o->datasetReset(*this);
}

void Dataset::notifyRowChanged(int index) {
    if (suspend_ > 0) {
        heldBack_ = true;
        return;
    }
    for (DatasetObserver* o : std::vector<DatasetObserver*>(observers_)) o->datasetRowChanged(*this, index);
}

void Dataset::notifyCurrentChanged() {
    if (suspend_ > 0) {
        heldBack_ = true;
        return;
    }
    for (DatasetObserver* o : std::vector<DatasetObserver*>(observers_)) o->datasetCurrentChanged(*this, current_);
}

}  // namespace db
