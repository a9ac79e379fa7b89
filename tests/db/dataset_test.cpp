// The in-memory table object: order, navigation, locate, filters, hooks,
// cached updates with their failures, write-through and observers.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include "db/Dataset.h"
#include "db/Text.h"
#include "db/support/db_test_util.h"

using db::Dataset;
using db::DatasetState;
using db::Value;

namespace {

// Osoby mixes case and accents (Adam and adam), has NULLs in Datum, Necas and Pozn, and stores ID
// 4's Necas as the text '1'. Pozn is UNIQUE, and Stat defaults to 7. Orbis has no key column, and
// Fraze's ID is not a primary key.
const char* kSchema =
    "CREATE TABLE Osoby (ID INTEGER PRIMARY KEY, Jmeno TEXT NOT NULL, Datum REAL, Necas INTEGER,"
    "                    Pozn TEXT UNIQUE, Stat INTEGER DEFAULT 7);"
    "INSERT INTO Osoby VALUES (1, 'Čapek', 100.5, 1, NULL, 1);"
    "INSERT INTO Osoby VALUES (2, 'Adam', NULL, 0, 'a', 1);"
    "INSERT INTO Osoby VALUES (3, 'Bára', 200, NULL, 'b', 2);"
    "INSERT INTO Osoby VALUES (4, 'adam', 300, '1', 'c', 2);"
    "CREATE TABLE Orbis (o1 INTEGER, o2 INTEGER);"
    "INSERT INTO Orbis VALUES (8, 1); INSERT INTO Orbis VALUES (6, 2); INSERT INTO Orbis VALUES (9, 3);"
    "CREATE TABLE Fraze (ID INTEGER, CZ TEXT NOT NULL);"
    "INSERT INTO Fraze VALUES (1, 'jedna');";

// Collects the rowids of the visible rows in their current order; tests compare these lists to
// check sorting, filtering and where inserts land.
std::vector<int64_t> Rowids(const Dataset& ds) {
    std::vector<int64_t> ids;
    for (int i = 0; i < ds.recordCount(); ++i) ids.push_back(ds.recordAt(i).rowid());
    return ids;
}

// Counts each kind of observer call, so a test can check how many notifications a change sent.
struct Recorder : db::DatasetObserver {
    int resets = 0, rowChanges = 0, currentChanges = 0;
    void datasetReset(Dataset&) override { ++resets; }
    void datasetRowChanged(Dataset&, int) override { ++rowChanges; }
    void datasetCurrentChanged(Dataset&, int) override { ++currentChanges; }
};

}  // namespace

class DatasetTest : public ::testing::Test {
protected:
    void SetUp() override {
        path = dir.file("personal.dbm");
        dbtest::MakeDatabase(path, kSchema);
        ASSERT_TRUE(conn.open(path));
    }
    // What the file holds, read through a second connection.
    int64_t fileCount(const std::string& where = "1") {
        db::Connection c;
        EXPECT_TRUE(c.open(path, db::OpenMode::ReadOnly));
        return c.query("SELECT count(*) FROM Osoby WHERE " + where).rows.at(0).at(0).toInt();
    }
    dbtest::TempDir dir;
    std::string path;
    db::Connection conn;
};

// The table name resolves to its stored spelling and field names match ignoring case. Rows load in
// rowid order, and the cursor starts on the first row with bof set.
TEST_F(DatasetTest, LoadsRowsInRowidOrderWithFieldsByNameIgnoringCase) {
    Dataset ds(conn, "osoby");
    ASSERT_TRUE(ds.open()) << ds.errorMessage();
    EXPECT_EQ(ds.tableName(), "Osoby");
    EXPECT_EQ(Rowids(ds), (std::vector<int64_t>{1, 2, 3, 4}));
    EXPECT_EQ(ds.currentIndex(), 0);
    EXPECT_TRUE(ds.bof());
    EXPECT_FALSE(ds.eof());
    EXPECT_EQ(ds.asText("JMENO"), "Čapek");
    EXPECT_DOUBLE_EQ(ds.asDouble("datum"), 100.5);
    EXPECT_EQ(ds.asInt("id"), 1);
    ds.next();
    // NULL reads as 0, empty or false through the typed getters, as with Value.
    EXPECT_TRUE(ds.isNull("Datum"));
    EXPECT_EQ(ds.asDouble("Datum"), 0.0);
    EXPECT_FALSE(ds.asBool("Necas"));
    ds.next();
    EXPECT_EQ(ds.asInt("Necas"), 0);  // NULL
    EXPECT_EQ(ds.asText("Necas"), "");
    ds.next();
    EXPECT_TRUE(ds.asBool("Necas"));  // stored as the text '1'
    // An unknown field throws DatasetError rather than reading as null.
    EXPECT_THROW(ds.value("Nope"), db::DatasetError);
    EXPECT_THROW(ds.setValue("Jmeno", Value("x")), db::DatasetError);  // not editing
}

TEST_F(DatasetTest, OrdersByColumnsWithTiesByRowidAndKeepsCurrentRow) {
    Dataset ds(conn, "Osoby");
    ASSERT_TRUE(ds.open());
    ASSERT_TRUE(ds.locate("Jmeno", Value("Bára")));
    // setOrder re-sorts and keeps the cursor on the same row. Text compares by bytes by default,
    // so "Adam", "Bára", "adam", "Čapek" give rowids 2, 3, 4, 1.
    ds.setOrder({"Jmeno"});
    EXPECT_EQ(Rowids(ds), (std::vector<int64_t>{2, 3, 4, 1}));  // byte order
    EXPECT_EQ(ds.asText("Jmeno"), "Bára");
    // A collation from above: here case folding, so the two Adams tie and go by rowid.
    ds.setTextCompare([](const std::string& a, const std::string& b) { return db::FoldCase(a).compare(db::FoldCase(b)); });
    EXPECT_EQ(Rowids(ds), (std::vector<int64_t>{2, 4, 3, 1}));
    EXPECT_EQ(ds.asText("Jmeno"), "Bára");
    // Stat 1 holds rows 1 and 2, and row 2's NULL Datum sorts before 100.5. Stat 2 then gives 200
    // (row 3) before 300 (row 4).
    ds.setOrder({"Stat", "Datum"});  // NULL sorts first
    EXPECT_EQ(Rowids(ds), (std::vector<int64_t>{2, 1, 3, 4}));
    // A missing column throws and keeps the earlier order.
    EXPECT_THROW(ds.setOrder({"Missing"}), db::DatasetError);
    EXPECT_EQ(ds.order(), (std::vector<std::string>{"Stat", "Datum"}));
    ds.setOrder({});
    EXPECT_EQ(Rowids(ds), (std::vector<int64_t>{1, 2, 3, 4}));
}

TEST_F(DatasetTest, NavigationStaysAtTheEndsAndReportsScrolls) {
    Dataset ds(conn, "Orbis");
    int scrolls = 0;
    ds.hooks.afterScroll = [&](Dataset&) { ++scrolls; };
    ASSERT_TRUE(ds.open());
    EXPECT_EQ(scrolls, 1);
    // last() sets eof while the cursor stays on the last row.
    ds.last();
    EXPECT_TRUE(ds.eof());
    EXPECT_EQ(ds.asInt("o2"), 3);
    scrolls = 0;
    // eof is set by last() and by a next() that cannot move, not by stepping onto the last row.
    // The loop below therefore reads row 3 before stopping.
    ds.next();  // at the last row: stays, eof, no scroll
    EXPECT_TRUE(ds.eof());
    EXPECT_EQ(ds.asInt("o2"), 3);
    EXPECT_EQ(scrolls, 0);
    ds.first();
    EXPECT_TRUE(ds.bof());
    ds.prior();
    EXPECT_TRUE(ds.bof());
    EXPECT_EQ(ds.asInt("o2"), 1);
    // The usual walk visits every row once and ends.
    std::vector<int64_t> seen;
    for (ds.first(); !ds.eof(); ds.next()) seen.push_back(ds.asInt("o1"));
    EXPECT_EQ(seen, (std::vector<int64_t>{8, 6, 9}));
    // moveTo takes an index among the visible rows and refuses any index outside 0..recordCount-1.
    EXPECT_TRUE(ds.moveTo(1));
    EXPECT_EQ(ds.asInt("o1"), 6);
    EXPECT_FALSE(ds.moveTo(3));
    EXPECT_FALSE(ds.moveTo(-1));

    // A filter that hides every row leaves an empty view: bof and eof are both true and the index
    // is -1. Moves do nothing, reads give nulls, and totalCount still counts all 3 loaded rows.
    ds.setFilter([](const db::Record&) { return false; });
    ds.setFiltered(true);
    EXPECT_TRUE(ds.isEmpty());
    EXPECT_TRUE(ds.bof() && ds.eof());
    EXPECT_EQ(ds.currentIndex(), -1);
    ds.next();
    ds.prior();
    ds.last();
    EXPECT_EQ(ds.asInt("o1"), 0);  // no row: nulls
    EXPECT_EQ(ds.totalCount(), 3);
}

TEST_F(DatasetTest, BookmarksSurviveOrderAndFilter) {
    Dataset ds(conn, "Osoby");
    ASSERT_TRUE(ds.open());
    ASSERT_TRUE(ds.locate("ID", Value(3)));
    // A bookmark names a row, not a position, so it finds ID 3 again after the re-sort.
    db::Bookmark b = ds.bookmark();
    ds.setOrder({"Jmeno"});
    ds.first();
    ASSERT_TRUE(ds.gotoBookmark(b));
    EXPECT_EQ(ds.asInt("ID"), 3);
    ds.setFilter([](const db::Record& r) { return r.asInt("Stat") == 1; });
    ds.setFiltered(true);
    int before = ds.currentIndex();
    // A row hidden by the filter cannot be reached; the call fails and the cursor stays put.
    EXPECT_FALSE(ds.gotoBookmark(b));  // hidden
    EXPECT_EQ(ds.currentIndex(), before);
    ds.setFiltered(false);
    EXPECT_TRUE(ds.gotoBookmark(b));
    // A default Bookmark matches no row.
    EXPECT_FALSE(ds.gotoBookmark(db::Bookmark{}));
}

TEST_F(DatasetTest, LocatesByColumnsWithOptionsAmongVisibleRows) {
    Dataset ds(conn, "Osoby");
    ASSERT_TRUE(ds.open());
    ds.setOrder({"Jmeno"});
    struct Case {
        std::vector<std::string> fields;
        std::vector<Value> values;
        db::LocateOptions opt;
        int64_t expectedId;  // 0: not found
    };
    // In opt, the first flag ignores case and the second allows a partial match, as "ADAM" and
    // "Bá" show. Search runs in the current Jmeno order, so a case-blind "ADAM" finds 2 before 4.
    // Text "100,5" is read as the number 100.5. Necas 1 finds ID 4's text '1', which precedes ID 1
    // in byte order.
    const Case cases[] = {
        {{"Jmeno"}, {Value("adam")}, {}, 4},
        {{"Jmeno"}, {Value("ADAM")}, {}, 0},
        {{"Jmeno"}, {Value("ADAM")}, {true, false}, 2},  // first in order
        {{"Jmeno"}, {Value("bá")}, {true, true}, 3},
        {{"Jmeno"}, {Value("Bá")}, {false, true}, 3},
        {{"Jmeno"}, {Value("bá")}, {false, true}, 0},
        {{"jmeno"}, {Value("čAPEK")}, {true, false}, 1},
        {{"Stat", "Datum"}, {Value(2), Value(300)}, {}, 4},
        {{"Datum"}, {Value(100.5)}, {}, 1},
        {{"Datum"}, {Value("100,5")}, {}, 1},  // numbers compare as numbers
        {{"Necas"}, {Value(1)}, {}, 4},  // the text '1' of ID 4 comes first in order
        {{"Datum"}, {Value()}, {}, 2},  // null finds null
        {{"Pozn"}, {Value("%")}, {true, true}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.values[0].toText());
        // Every case starts from ID 3, so a failed locate can be seen to leave the cursor there.
        ASSERT_TRUE(ds.locate("ID", Value(3)));
        bool found = ds.locate(c.fields, c.values, c.opt);
        EXPECT_EQ(found, c.expectedId != 0);
        EXPECT_EQ(ds.asInt("ID"), c.expectedId ? c.expectedId : 3) << "a failed locate leaves the cursor";
    }
    EXPECT_TRUE(ds.locateIf([](const db::Record& r) { return r.asDouble("Datum") > 250; }));
    EXPECT_EQ(ds.asInt("ID"), 4);
    ds.setFilter([](const db::Record& r) { return r.asInt("Stat") == 1; });
    ds.setFiltered(true);
    // ID 4 has Stat 2 and is hidden, so locate cannot find it.
    EXPECT_FALSE(ds.locate("ID", Value(4)));
    EXPECT_THROW(ds.locate("Nope", Value(1)), db::DatasetError);
}

// The filter runs as a predicate in memory. The trace records every statement with its bound
// values expanded, to show the typed text never appears in SQL and no LIKE is used.
TEST_F(DatasetTest, FiltersArePredicatesAndUserTextNeverReachesSql) {
    ASSERT_TRUE(conn.exec("INSERT INTO Osoby (Jmeno, Pozn) VALUES (?, ?)", {Value("O'Brien 100%"), Value("d")}));
    ASSERT_TRUE(conn.exec("INSERT INTO Osoby (Jmeno, Pozn) VALUES (?, ?)", {Value("O'Brien 1000"), Value("e")}));
    std::vector<std::string> statements;
    sqlite3_trace_v2(
        conn.handle(), SQLITE_TRACE_STMT,
        [](unsigned, void* ctx, void* p, void*) {
            // sqlite3_expanded_sql returns a string SQLite allocates, freed with sqlite3_free. It
            // may return null, hence the fallback to an empty string.
            char* sql = sqlite3_expanded_sql(static_cast<sqlite3_stmt*>(p));
            static_cast<std::vector<std::string>*>(ctx)->push_back(sql ? sql : "");
            sqlite3_free(sql);
            return 0;
        },
        &statements);

    Dataset ds(conn, "Osoby");
    ASSERT_TRUE(ds.open());
    int scrolls = 0;
    ds.hooks.afterScroll = [&](Dataset&) { ++scrolls; };
    const std::string typed = "o'brien 100%";
    ds.setFilter([&](const db::Record& r) { return db::ContainsFolded(r.asText("Jmeno"), typed); });
    ds.last();
    // The cursor sits on the last row before the filter is switched on. Switching moves it to the
    // first visible row, so afterScroll fires at least twice.
    ds.setFiltered(true);
    EXPECT_EQ(ds.recordCount(), 1);
    EXPECT_EQ(ds.currentIndex(), 0) << "switching the filter goes to the first visible row";
    EXPECT_EQ(ds.asText("Jmeno"), "O'Brien 100%");
    EXPECT_EQ(ds.totalCount(), 6);
    EXPECT_GE(scrolls, 2);
    // Every row stays reachable past the filter, in order, and nothing beyond.
    std::vector<std::string> all;
    // anyRecordAt indexes all loaded rows in order, ignoring the filter. Indices outside
    // 0..totalCount-1 give a record of nulls.
    for (int i = 0; i < ds.totalCount(); ++i) all.push_back(ds.anyRecordAt(i).asText("Jmeno"));
    EXPECT_EQ(all, (std::vector<std::string>{"Čapek", "Adam", "Bára", "adam", "O'Brien 100%", "O'Brien 1000"}));
    EXPECT_TRUE(ds.anyRecordAt(6).isNull("Jmeno"));
    EXPECT_TRUE(ds.anyRecordAt(-1).isNull("Jmeno"));

    // The filter-record hook narrows the view further.
    ds.hooks.filterRecord = [](const db::Record& r) { return r.asText("Pozn") != "d"; };
    ds.refilter();
    EXPECT_TRUE(ds.isEmpty());
    ds.hooks.filterRecord = nullptr;
    ds.setFiltered(false);
    EXPECT_EQ(ds.recordCount(), 6);

    for (const std::string& s : statements) {
        EXPECT_EQ(s.find("Brien"), std::string::npos) << s;
        EXPECT_EQ(s.find("LIKE"), std::string::npos) << s;
    }
    // Tracing stops before the statements vector goes out of scope, since the callback holds its
    // address.
    sqlite3_trace_v2(conn.handle(), 0, nullptr, nullptr);
}

TEST_F(DatasetTest, RefusingHooksLeaveTheDatasetAsItWas) {
    Dataset ds(conn, "Osoby");
    ASSERT_TRUE(ds.open());
    ds.setOrder({"Jmeno"});
    ASSERT_TRUE(ds.locate("ID", Value(3)));
    const int index = ds.currentIndex();
    bool refuse = true;
    // A hook refuses by throwing SilentAbort. The dataset then returns to where it stood before
    // the call: the hook's own write to Stat is undone, the edited Jmeno stays in the buffer, the
    // cursor index is unchanged and nothing is logged.
    ds.hooks.beforePost = [&](Dataset& d) {
        d.setValue("Stat", Value(99));  // a hook that writes before it refuses
        if (refuse) throw SilentAbort{};
    };
    ds.edit();
    ds.setValue("Jmeno", Value("Aaron"));
    EXPECT_THROW((void)ds.post(), SilentAbort);
    EXPECT_EQ(ds.state(), DatasetState::Edit);
    EXPECT_EQ(ds.asText("Jmeno"), "Aaron");
    EXPECT_EQ(ds.asInt("Stat"), 2);
    EXPECT_EQ(ds.currentIndex(), index);
    EXPECT_FALSE(ds.UpdatesPending());
    ds.cancel();
    // cancel restores Bára, and the Jmeno order is as before.
    EXPECT_EQ(ds.asText("Jmeno"), "Bára");
    EXPECT_EQ(Rowids(ds), (std::vector<int64_t>{2, 3, 4, 1}));

    // A refused insert stays an insert, and no row appears.
    ds.insert();
    ds.setValue("Jmeno", Value("Zoe"));
    EXPECT_THROW((void)ds.post(), SilentAbort);
    EXPECT_EQ(ds.state(), DatasetState::Insert);
    ds.cancel();
    EXPECT_EQ(ds.recordCount(), 4);
    EXPECT_EQ(ds.asInt("ID"), 3);

    ds.hooks.beforeDelete = [](Dataset&) { throw SilentAbort{}; };
    EXPECT_THROW((void)ds.remove(), SilentAbort);
    EXPECT_EQ(ds.recordCount(), 4);
    EXPECT_EQ(ds.asInt("ID"), 3);
    EXPECT_FALSE(ds.UpdatesPending());

    ds.hooks.beforeEdit = [](Dataset&) { throw SilentAbort{}; };
    ds.hooks.beforeInsert = ds.hooks.beforeEdit;
    EXPECT_THROW(ds.edit(), SilentAbort);
    EXPECT_THROW(ds.insert(), SilentAbort);
    EXPECT_EQ(ds.state(), DatasetState::Browse);
    EXPECT_EQ(ds.asInt("ID"), 3);

    // With the hooks cleared, the post succeeds. Aaron sorts first under the Jmeno order, the
    // cursor follows the row to index 0, and the change is logged as pending.
    ds.hooks = {};
    int posts = 0;
    ds.hooks.afterPost = [&](Dataset&) { ++posts; };
    ds.edit();
    ds.setValue("Jmeno", Value("Aaron"));
    ASSERT_TRUE(ds.post());
    EXPECT_EQ(posts, 1);
    EXPECT_EQ(ds.asInt("ID"), 3) << "the cursor stays on the posted row";
    EXPECT_EQ(ds.currentIndex(), 0);
    EXPECT_TRUE(ds.UpdatesPending());
}

TEST_F(DatasetTest, AppliedInsertsGetTheirRowidsAndAssignedValuesBack) {
    Dataset ds(conn, "Osoby");
    ASSERT_TRUE(ds.open());
    ds.insert();
    ds.setValue("Jmeno", Value("Eva"));
    ASSERT_TRUE(ds.post());
    // Until applied, an inserted row has rowid 0 and a NULL ID.
    EXPECT_EQ(ds.rowid(), 0);
    EXPECT_TRUE(ds.isNull("ID"));
    ds.insert();
    ds.setValue("Jmeno", Value("Ota"));
    ds.setValue("Datum", Value(-1.25));
    ASSERT_TRUE(ds.post());
    EXPECT_EQ(fileCount(), 4) << "nothing written before the apply";

    // ApplyUpdates writes the logged entries and reads the stored rows back. Eva and Ota get IDs 5
    // and 6, and Ota gets the column default Stat 7. written counts the entries written.
    db::ApplyResult r = ds.ApplyUpdates();
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_EQ(r.written, 2);
    EXPECT_EQ(ds.asText("Jmeno"), "Ota");
    EXPECT_EQ(ds.rowid(), 6);
    EXPECT_EQ(ds.asInt("ID"), 6);
    EXPECT_EQ(ds.asInt("Stat"), 7) << "the column default comes back from the file";
    ASSERT_TRUE(ds.locate("Jmeno", Value("Eva")));
    EXPECT_EQ(ds.asInt("ID"), 5);
    EXPECT_FALSE(ds.UpdatesPending());
    // The apply already wrote to the file; CommitUpdates clears the in-memory log.
    ds.CommitUpdates();
    EXPECT_EQ(fileCount("ID = 6 AND Datum = -1.25"), 1);

    // A table without a key column gets the rowid only.
    Dataset orbis(conn, "Orbis");
    ASSERT_TRUE(orbis.open());
    orbis.insert();
    orbis.setValue("o1", Value(5));
    ASSERT_TRUE(orbis.post());
    ASSERT_TRUE(orbis.ApplyUpdates().ok);
    EXPECT_EQ(orbis.rowid(), 4);
    EXPECT_EQ(Rowids(orbis), (std::vector<int64_t>{1, 2, 3, 4}));
}

// Policy: a failed entry does not stop the others; the good ones are committed
// together, the failed ones stay pending with their error until fixed or cancelled.
TEST_F(DatasetTest, FailedEntriesStayPendingAndAreReportedWhileGoodOnesAreWritten) {
    // Five entries: a good insert, an insert missing Jmeno, an edit giving ID 3 ID 2's Pozn, a
    // good edit and a good delete. The three good ones are written. Errors come back in log order
    // with their kind, rowid and message.
    Dataset ds(conn, "Osoby");
    ASSERT_TRUE(ds.open());
    ds.insert();  // good
    ds.setValue("Jmeno", Value("Eva"));
    ASSERT_TRUE(ds.post());
    ds.insert();  // NOT NULL violation
    ds.setValue("Datum", Value(5.0));
    ASSERT_TRUE(ds.post());
    ASSERT_TRUE(ds.locate("ID", Value(3)));  // UNIQUE violation: Pozn 'a' belongs to ID 2
    ds.edit();
    ds.setValue("Pozn", Value("a"));
    ASSERT_TRUE(ds.post());
    ASSERT_TRUE(ds.locate("ID", Value(4)));  // good modify
    ds.edit();
    ds.setValue("Jmeno", Value("Adéla"));
    ASSERT_TRUE(ds.post());
    ASSERT_TRUE(ds.locate("ID", Value(1)));  // good delete
    ASSERT_TRUE(ds.remove());

    db::ApplyResult r = ds.ApplyUpdates();
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.written, 3);
    ASSERT_EQ(r.errors.size(), 2u);
    EXPECT_EQ(r.errors[0].kind, db::ChangeKind::Insert);
    EXPECT_NE(r.errors[0].message.find("NOT NULL"), std::string::npos) << r.errors[0].message;
    EXPECT_EQ(r.errors[1].kind, db::ChangeKind::Modify);
    EXPECT_EQ(r.errors[1].rowid, 3);
    EXPECT_NE(r.errors[1].message.find("UNIQUE"), std::string::npos) << r.errors[1].message;
    EXPECT_TRUE(ds.UpdatesPending());
    EXPECT_EQ(ds.updateErrors().size(), 2u);

    // The file holds exactly the good changes.
    EXPECT_EQ(fileCount("Jmeno = 'Eva'"), 1);
    EXPECT_EQ(fileCount("ID = 4 AND Jmeno = 'Adéla'"), 1);
    EXPECT_EQ(fileCount("ID = 1"), 0);
    EXPECT_EQ(fileCount("ID = 3 AND Pozn = 'b'"), 1);
    EXPECT_EQ(fileCount("Datum = 5.0"), 0);
    ASSERT_TRUE(ds.locate("Jmeno", Value("Eva")));
    EXPECT_EQ(ds.asInt("ID"), 5);
    ASSERT_TRUE(ds.locate("Datum", Value(5.0)));
    // The refused insert keeps rowid 0.
    EXPECT_EQ(ds.rowid(), 0) << "a row the file refused is not reported as written";

    // Clearing the log keeps what was refused; a fix is merged into the same entry.
    ds.CommitUpdates();
    EXPECT_TRUE(ds.UpdatesPending());
    ds.edit();
    ds.setValue("Jmeno", Value("Petr"));
    ASSERT_TRUE(ds.post());
    ASSERT_TRUE(ds.locate("ID", Value(3)));
    ds.edit();
    ds.setValue("Pozn", Value("z"));
    ASSERT_TRUE(ds.post());
    r = ds.ApplyUpdates();
    EXPECT_TRUE(r.ok) << (r.errors.empty() ? r.message : r.errors[0].message);
    EXPECT_EQ(r.written, 2);
    ds.CommitUpdates();
    EXPECT_FALSE(ds.UpdatesPending());
    EXPECT_EQ(fileCount(), 5);
    EXPECT_EQ(fileCount("Jmeno = 'Petr' AND Datum = 5.0 AND ID = 6"), 1);
}

TEST_F(DatasetTest, NothingIsWrittenOrReportedWhenTheTransactionCannotRun) {
    Dataset ds(conn, "Osoby");
    ASSERT_TRUE(ds.open());
    ds.insert();
    ds.setValue("Jmeno", Value("Eva"));
    ASSERT_TRUE(ds.post());
    ASSERT_TRUE(ds.locate("ID", Value(2)));
    ASSERT_TRUE(ds.remove());

    // Another connection holds the write lock, and the 20 ms busy timeout runs out, so the apply
    // cannot begin. Nothing is written, both entries are reported, and the log and rowid 0 are
    // kept.
    db::Connection other;
    ASSERT_TRUE(other.open(path));
    ASSERT_TRUE(other.exec("BEGIN IMMEDIATE"));
    conn.setBusyTimeout(20);
    db::ApplyResult r = ds.ApplyUpdates();
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.written, 0);
    EXPECT_EQ(r.errors.size(), 2u);
    EXPECT_FALSE(r.message.empty());
    EXPECT_TRUE(ds.UpdatesPending());
    ASSERT_TRUE(ds.locate("Jmeno", Value("Eva")));
    EXPECT_EQ(ds.rowid(), 0);
    ASSERT_TRUE(other.exec("ROLLBACK"));
    EXPECT_EQ(fileCount(), 4);

    // An extra statement in the same transaction that fails also writes nothing.
    r = ds.ApplyUpdates([](db::Connection& c) { return c.exec("DELETE FROM NoSuchTable"); });
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(fileCount(), 4);
    // ...and one that succeeds is committed with the log.
    r = ds.ApplyUpdates([](db::Connection& c) { return c.exec("UPDATE Osoby SET Stat = 9 WHERE ID = ?", {Value(3)}); });
    EXPECT_TRUE(r.ok) << r.message;
    EXPECT_EQ(r.written, 2);
    // Inserting Eva and deleting ID 2 leave the count at 4.
    EXPECT_EQ(fileCount(), 4);  // one in, one out
    EXPECT_EQ(fileCount("ID = 3 AND Stat = 9"), 1);
    EXPECT_EQ(fileCount("ID = 2"), 0);
}

// CancelUpdates undoes every logged change in memory: the inserted row goes, both edits of ID 2
// revert, and the deleted row returns to its rowid place. The file is never touched.
TEST_F(DatasetTest, CancelUpdatesRestoresRowsInMemory) {
    Dataset ds(conn, "Osoby");
    ASSERT_TRUE(ds.open());
    ds.insert();
    ds.setValue("Jmeno", Value("Eva"));
    ASSERT_TRUE(ds.post());
    ASSERT_TRUE(ds.locate("ID", Value(2)));
    ds.edit();
    ds.setValue("Jmeno", Value("Adolf"));
    ASSERT_TRUE(ds.post());
    ds.edit();
    ds.setValue("Datum", Value(1.0));
    ASSERT_TRUE(ds.post());
    ASSERT_TRUE(ds.locate("ID", Value(3)));
    ASSERT_TRUE(ds.remove());
    ds.CancelUpdates();
    EXPECT_FALSE(ds.UpdatesPending());
    EXPECT_EQ(Rowids(ds), (std::vector<int64_t>{1, 2, 3, 4}));
    ASSERT_TRUE(ds.locate("ID", Value(2)));
    EXPECT_EQ(ds.asText("Jmeno"), "Adam");
    EXPECT_TRUE(ds.isNull("Datum"));
    EXPECT_EQ(fileCount(), 4);
}

TEST_F(DatasetTest, TablesWithoutCacheWriteEachPostAtOnce) {
    // Without the cache, each post and remove writes at once. Fraze has no integer primary key, so
    // the new row's rowid is 2 only because it is the second row.
    Dataset ds(conn, "Fraze", /*cachedUpdates=*/false);
    ASSERT_TRUE(ds.open());
    auto count = [&](const std::string& where) {
        db::Connection c;
        EXPECT_TRUE(c.open(path, db::OpenMode::ReadOnly));
        return c.query("SELECT count(*) FROM Fraze WHERE " + where).rows.at(0).at(0).toInt();
    };
    ds.insert();
    ds.setValue("ID", Value(2));
    ds.setValue("CZ", Value("dva"));
    ASSERT_TRUE(ds.post());
    EXPECT_EQ(count("ID = 2 AND CZ = 'dva'"), 1);
    EXPECT_EQ(ds.rowid(), 2);
    EXPECT_FALSE(ds.UpdatesPending());

    ds.edit();
    ds.setValue("CZ", Value("dvě"));
    ASSERT_TRUE(ds.post());
    EXPECT_EQ(count("CZ = 'dvě'"), 1);

    // A write the file refuses: the post fails, the row stays in editing, nothing stored.
    ds.insert();
    ds.setValue("ID", Value(3));
    // A post the file refuses returns false, keeps the Insert state and carries SQLite's message.
    // Moving away throws; once the value is fixed, the same post succeeds.
    EXPECT_FALSE(ds.post());
    EXPECT_NE(ds.errorMessage().find("NOT NULL"), std::string::npos) << ds.errorMessage();
    EXPECT_EQ(ds.state(), DatasetState::Insert);
    EXPECT_EQ(ds.recordCount(), 2);
    EXPECT_THROW(ds.next(), db::DatasetError) << "moving away cannot drop the edit silently";
    ds.setValue("CZ", Value("tři"));
    ASSERT_TRUE(ds.post());
    EXPECT_EQ(count("1"), 3);

    ASSERT_TRUE(ds.locate("ID", Value(1)));
    ASSERT_TRUE(ds.remove());
    EXPECT_EQ(count("ID = 1"), 0);
    EXPECT_EQ(ds.recordCount(), 2);
}

TEST_F(DatasetTest, NavigationPostsAPendingEdit) {
    Dataset ds(conn, "Osoby");
    ASSERT_TRUE(ds.open());
    ds.edit();
    ds.setValue("Jmeno", Value("Karel"));
    // next posts the pending edit before moving, so the change is logged and the state returns to
    // Browse.
    ds.next();
    EXPECT_EQ(ds.state(), DatasetState::Browse);
    ds.first();
    EXPECT_EQ(ds.asText("Jmeno"), "Karel");
    EXPECT_TRUE(ds.UpdatesPending());
    // Editing an empty table inserts.
    Dataset empty(conn, "Orbis");
    ASSERT_TRUE(empty.open());
    empty.setFilter([](const db::Record&) { return false; });
    empty.setFiltered(true);
    // edit on an empty view starts an insert instead.
    empty.edit();
    EXPECT_EQ(empty.state(), DatasetState::Insert);
    empty.cancel();
}

TEST_F(DatasetTest, TableNamesFromDataAreCheckedAgainstTheFile) {
    const std::string names[] = {"AstroCZ", "Osoby\"; DROP TABLE Osoby; --", "", "sqlite_master x"};
    // Each name must match a table in the file; otherwise open fails with "no table", and the text
    // inside a name drops nothing.
    for (const std::string& n : names) {
        SCOPED_TRACE(n);
        Dataset ds(conn, n);
        EXPECT_FALSE(ds.open());
        EXPECT_FALSE(ds.isOpen());
        EXPECT_NE(ds.errorMessage().find("no table"), std::string::npos) << ds.errorMessage();
    }
    EXPECT_TRUE(conn.hasTable("Osoby"));
    EXPECT_EQ(fileCount(), 4);

    ASSERT_TRUE(conn.exec("CREATE TABLE \"Astro\"\"CZ\" (Typ INTEGER, Vyklad TEXT)"));
    // The name with a doubled quote in the file is found ignoring case and used quoted.
    Dataset set(conn, "astro\"cz");
    ASSERT_TRUE(set.open()) << set.errorMessage();
    EXPECT_EQ(set.tableName(), "Astro\"CZ");
    set.insert();
    set.setValue("Typ", Value(1));
    set.setValue("Vyklad", Value("007"));
    ASSERT_TRUE(set.post());
    ASSERT_TRUE(set.ApplyUpdates().ok);
    // The table name can change only while the dataset is closed.
    EXPECT_FALSE(set.setTableName("Osoby")) << "only while closed";
    set.close();
    EXPECT_TRUE(set.setTableName("Osoby"));
    ASSERT_TRUE(set.open());
    EXPECT_EQ(set.recordCount(), 4);
}

TEST_F(DatasetTest, RefreshReloadsAfterDirectStatements) {
    Dataset ds(conn, "Osoby");
    ASSERT_TRUE(ds.open());
    ASSERT_TRUE(ds.locate("ID", Value(3)));
    db::Bookmark b = ds.bookmark();
    ASSERT_TRUE(conn.exec("DELETE FROM Osoby WHERE ID = ?", {Value(2)}));
    // Refresh reloads from the file and returns to the current row by its rowid.
    ASSERT_TRUE(ds.Refresh());
    EXPECT_EQ(Rowids(ds), (std::vector<int64_t>{1, 3, 4}));
    EXPECT_EQ(ds.asInt("ID"), 3);
    ds.first();
    EXPECT_TRUE(ds.gotoBookmark(b));
    ds.edit();
    ds.setValue("Jmeno", Value("Xena"));
    ASSERT_TRUE(ds.post());
    // Refresh refuses while changes are pending and keeps them in memory.
    EXPECT_FALSE(ds.Refresh()) << "pending changes are never thrown away";
    EXPECT_EQ(ds.asText("Jmeno"), "Xena");
}

TEST_F(DatasetTest, ObserversHearChangesUnlessSuspended) {
    Dataset ds(conn, "Osoby");
    Recorder rec;
    ds.addObserver(&rec);
    ASSERT_TRUE(ds.open());
    EXPECT_EQ(rec.resets, 1);
    ds.next();
    // Both open and next moved the cursor, giving 2 changes.
    EXPECT_EQ(rec.currentChanges, 2);
    ds.edit();
    ds.setValue("Datum", Value(1.0));
    ASSERT_TRUE(ds.post());
    EXPECT_EQ(rec.rowChanges, 1);

    rec = Recorder{};
    // Suspends nest, so nothing is heard until the second resume. Then the held changes arrive as
    // one reset and one current change.
    ds.suspendNotifications();
    ds.suspendNotifications();
    ds.setOrder({"Jmeno"});
    ds.last();
    ds.resumeNotifications();
    EXPECT_EQ(rec.resets + rec.currentChanges + rec.rowChanges, 0);
    ds.resumeNotifications();
    EXPECT_EQ(rec.resets, 1);
    EXPECT_EQ(rec.currentChanges, 1);
    ds.removeObserver(&rec);
    ds.first();
    EXPECT_EQ(rec.currentChanges, 1);
}

TEST_F(DatasetTest, WriteThroughFromTheAfterPostHook) {
    Dataset ds(conn, "Osoby");
    db::ApplyResult last;
    // Applying and clearing the log in afterPost and afterDelete writes each change at once, so
    // the new ID 5 is readable when post returns.
    auto writeThrough = [&](Dataset& d) {
        if (!d.UpdatesPending()) return;
        last = d.ApplyUpdates();
        d.CommitUpdates();
    };
    ds.hooks.afterPost = writeThrough;
    ds.hooks.afterDelete = writeThrough;
    ASSERT_TRUE(ds.open());
    ds.setOrder({"Jmeno"});
    ds.insert();
    ds.setValue("Jmeno", Value("Eva"));
    ASSERT_TRUE(ds.post());
    EXPECT_TRUE(last.ok);
    EXPECT_EQ(ds.asInt("ID"), 5) << "the new ID is readable as soon as post returns";
    EXPECT_EQ(fileCount("ID = 5 AND Jmeno = 'Eva'"), 1);
    ASSERT_TRUE(ds.remove());
    EXPECT_EQ(fileCount("ID = 5"), 0);
    EXPECT_FALSE(ds.UpdatesPending());

    // A refused write reaches the caller and stays pending, never silently dropped.
    ds.insert();
    ds.setValue("Jmeno", Value("Dup"));
    ds.setValue("Pozn", Value("a"));
    // The post itself succeeds. The refused write shows in last, and the entry stays pending.
    ASSERT_TRUE(ds.post());
    EXPECT_FALSE(last.ok);
    ASSERT_EQ(last.errors.size(), 1u);
    EXPECT_TRUE(ds.UpdatesPending());
}

TEST_F(DatasetTest, PostsAndAppliedInsertsKeepTheOrderOfAFullSort) {
    Dataset ds(conn, "Osoby");
    ASSERT_TRUE(ds.open());
    ds.setOrder({"Datum"});
    // Many rows on few values, so that ties by rowid and new rows matter.
    unsigned seed = 7;
    // A fixed seed makes the sequence repeat on every run; the shift drops the low 16 bits.
    auto next = [&] { return (seed = seed * 1103515245u + 12345u) >> 16; };
    for (int i = 0; i < 120; ++i) {
        if (i % 3 == 2 && ds.recordCount() > 0) {
            ASSERT_TRUE(ds.moveTo(int(next() % unsigned(ds.recordCount()))));
            ds.edit();
        } else {
            ds.insert();
            ds.setValue("Jmeno", "P" + std::to_string(i));
        }
        ds.setValue("Datum", double(next() % 9));
        ASSERT_TRUE(ds.post());
        if (i % 10 == 9) ASSERT_TRUE(ds.ApplyUpdates().ok);
    }
    std::vector<std::pair<double, int64_t>> shown, sorted;
    for (int i = 0; i < ds.recordCount(); ++i) {
        const db::Record r = ds.recordAt(i);
        // NULL maps to -1 and rowid 0 to INT64_MAX, so a plain sort of the pairs expects NULL
        // first and unwritten rows after written ones on the same Datum.
        shown.push_back({r.isNull("Datum") ? -1 : r.asDouble("Datum"), r.rowid() == 0 ? INT64_MAX : r.rowid()});
    }
    sorted = shown;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(shown, sorted);
}
