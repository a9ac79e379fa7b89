// Loading the orb table from table "Orbis" of a database.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/Konstanty.h"
#include "core/Settings.h"
#include "core/astrocalcul/aspect_kinds.h"
#include "db/Connection.h"

namespace {

// Table Orbis with eighteen integer columns, o1..o18.
constexpr const char* kCreate =
    "CREATE TABLE Orbis (o1 INTEGER, o2 INTEGER, o3 INTEGER, o4 INTEGER, o5 INTEGER, o6 INTEGER,"
    " o7 INTEGER, o8 INTEGER, o9 INTEGER, o10 INTEGER, o11 INTEGER, o12 INTEGER, o13 INTEGER,"
    " o14 INTEGER, o15 INTEGER, o16 INTEGER, o17 INTEGER, o18 INTEGER)";

// The rowid is bound to ?1, and every column reuses ?2, so all eighteen cells of the row hold
// `value`. For example: "INSERT INTO Orbis (rowid, o1, …, o18) VALUES (?1, ?2, …, ?2)".
void InsertRow(db::Connection& conn, int64_t rowid, int value) {
    std::string sql = "INSERT INTO Orbis (rowid";
    for (int c = 1; c <= 18; ++c) sql += ", o" + std::to_string(c);
    sql += ") VALUES (?1";
    for (int c = 1; c <= 18; ++c) sql += ", ?2";
    sql += ")";
    ASSERT_TRUE(conn.exec(sql, {db::Value(static_cast<long long>(rowid)), db::Value(value)}))
        << conn.errorMessage();
}

class OrbsDb : public ::testing::Test {
protected:
    void SetUp() override {
        ResetSettingsStore();
        // memset fills every byte with 7, so each cell reads 7. Tests where the load fails check
        // that this marker survives.
        std::memset(OrbTable, 7, sizeof OrbTable);
        ASSERT_TRUE(conn.openInMemory());
    }
    db::Connection conn;
};

TEST_F(OrbsDb, RowsInRowidOrder) {
    ASSERT_TRUE(conn.exec(kCreate));
    // Inserted out of order: row r (rowid r) holds r % 13.
    for (int r = kOrbRows; r >= 1; --r) InsertRow(conn, r, r % 13);
    ASSERT_TRUE(LoadOrbTable(&conn));
    for (int r = 1; r <= kOrbRows; ++r)
        for (int c = 1; c <= kOrbColumns; ++c) ASSERT_EQ(OrbTable[r][c], r % 13) << r << " " << c;
}

TEST_F(OrbsDb, ShortTableRepeatsItsLastRowAndNullIsZero) {
    ASSERT_TRUE(conn.exec(kCreate));
    InsertRow(conn, 1, 4);
    InsertRow(conn, 2, 9);
    // One NULL, one negative and one text cell, all in row 2. After the load each reads 0, in row
    // 2 and in every row copied from it.
    ASSERT_TRUE(conn.exec("UPDATE Orbis SET o5 = NULL, o6 = -3, o7 = 'x' WHERE rowid = 2"));
    ASSERT_TRUE(LoadOrbTable(&conn));
    EXPECT_EQ(OrbTable[1][1], 4);
    for (int r = 2; r <= kOrbRows; ++r) {
        ASSERT_EQ(OrbTable[r][1], 9) << r;
        ASSERT_EQ(OrbTable[r][5], 0) << r;
        ASSERT_EQ(OrbTable[r][6], 0) << r;
        ASSERT_EQ(OrbTable[r][7], 0) << r;
    }
}

TEST_F(OrbsDb, EmptyTableGivesZeroOrbs) {
    ASSERT_TRUE(conn.exec(kCreate));
    // An empty table still loads successfully, and every orb is then 0.
    ASSERT_TRUE(LoadOrbTable(&conn));
    for (int r = 1; r <= kOrbRows; ++r)
        for (int c = 1; c <= kOrbColumns; ++c) ASSERT_EQ(OrbTable[r][c], 0);
}

TEST_F(OrbsDb, MissingTableOrColumnLeavesTheTable) {
    EXPECT_FALSE(LoadOrbTable(nullptr));
    EXPECT_FALSE(LoadOrbTable(&conn));  // no table
    // The lower-case name still finds a table, since SQLite table names ignore case. It has only
    // two columns, so the load must fail.
    ASSERT_TRUE(conn.exec("CREATE TABLE orbis (o1 INTEGER, o2 INTEGER)"));
    ASSERT_TRUE(conn.exec("INSERT INTO orbis VALUES (1, 2)"));
    EXPECT_FALSE(LoadOrbTable(&conn));  // too few columns
    // Cells at the first and last corner keep the 7 marker, so a failed load wrote nothing.
    EXPECT_EQ(OrbTable[1][1], 7);
    EXPECT_EQ(OrbTable[108][18], 7);
}

TEST_F(OrbsDb, ShippedOrbisHasFullRowsOfSmallOrbs) {
    db::Connection seed;
    ASSERT_TRUE(seed.open(std::string(ORBELUN_SEED_DIR) + "/personal.dbm", db::OpenMode::ReadOnly))
        << seed.errorMessage();
    const db::QueryResult count = seed.query("SELECT count(*) FROM Orbis");
    ASSERT_TRUE(count.ok);
    // The shipped personal.dbm has exactly kOrbRows rows, and each of them loads with every orb at
    // most 12.
    EXPECT_EQ(count.rows.at(0).at(0).toInt(), kOrbRows);
    ASSERT_TRUE(LoadOrbTable(&seed));
    for (int r = 1; r <= kOrbRows; ++r)
        for (int c = 1; c <= kOrbColumns; ++c) ASSERT_LE(OrbTable[r][c], 12) << r << " " << c;
}

}  // namespace
