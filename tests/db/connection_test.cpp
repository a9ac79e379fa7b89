// Values, text folding and the connection: bound parameters, checked names, transactions.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>

#include "db/Connection.h"
#include "db/Text.h"
#include "db/Value.h"
#include "db/support/db_test_util.h"

using db::Connection;
using db::Value;

// A default Value is null, and each typed getter gives its empty reading for it: 0, 0.0, an empty
// string and false. Callers can read a NULL column without checking first.
TEST(Value, TypedGettersReadNullAsZeroEmptyFalse) {
    Value n;
    EXPECT_TRUE(n.isNull());
    EXPECT_EQ(n.toInt(), 0);
    EXPECT_EQ(n.toDouble(), 0.0);
    EXPECT_EQ(n.toText(), "");
    EXPECT_FALSE(n.toBool());
}

TEST(Value, ConversionsBetweenTypes) {
    struct Case {
        Value v;
        int64_t i;
        double d;
        std::string t;
        bool b;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Each row lists what the four getters return for one value. Doubles round half to even for
    // toInt, so 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2. Text is parsed with either decimal
    // separator and with surrounding spaces, while toText returns it untouched. The text "true" is
    // true for toBool even though its number is 0. NaN and 1e300 both give 0 from toInt.
    const Case cases[] = {
        {Value(42), 42, 42.0, "42", true},
        {Value(0), 0, 0.0, "0", false},
        {Value(2.5), 2, 2.5, "2.5", true},     // halves to even
        {Value(3.5), 4, 3.5, "3.5", true},
        {Value(-2.5), -2, -2.5, "-2.5", true},
        {Value(1.0), 1, 1.0, "1", true},
        {Value("17"), 17, 17.0, "17", true},
        {Value(" 12,5 "), 12, 12.5, " 12,5 ", true},  // either decimal separator
        {Value("007"), 7, 7.0, "007", true},
        {Value("abc"), 0, 0.0, "abc", false},
        {Value("true"), 0, 0.0, "true", true},
        {Value("-1"), -1, -1.0, "-1", true},
        {Value("0"), 0, 0.0, "0", false},
        {Value(""), 0, 0.0, "", false},
        {Value(nan), 0, nan, "nan", false},  // never an index
        {Value(1e300), 0, 1e300, "1e+300", true},
        {Value(true), 1, 1.0, "1", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        EXPECT_EQ(c.v.toInt(), c.i);
        // NaN never equals itself, so its double is checked on its own after the loop.
        if (!std::isnan(c.d)) EXPECT_DOUBLE_EQ(c.v.toDouble(), c.d);
        EXPECT_EQ(c.v.toText(), c.t);
        EXPECT_EQ(c.v.toBool(), c.b);
    }
    EXPECT_TRUE(std::isnan(Value(nan).toDouble()));
}

// FoldCase lowers upper-case letters beyond ASCII and keeps their accents. The folded searches
// fold both sides before comparing.
TEST(Text, FoldsCzechSlovakAndOtherLetters) {
    EXPECT_EQ(db::FoldCase("ŽLUŤOUČKÝ KŮŇ ĎÁBEL ĹŔÔÄ"), "žluťoučký kůň ďábel ĺŕôä");
    EXPECT_EQ(db::FoldCase("ŘÍJEN Ě Ň Š"), "říjen ě ň š");
    EXPECT_EQ(db::FoldCase("ΑΒΓ ДЖЯ Ё"), "αβγ джя ё");
    EXPECT_TRUE(db::ContainsFolded("Jan NOVÁK", "nová"));
    EXPECT_TRUE(db::StartsWithFolded("Čapek", "ČA"));
    EXPECT_FALSE(db::StartsWithFolded("Čapek", "Ca"));  // no accent stripping
    // Pattern characters are plain characters.
    EXPECT_TRUE(db::ContainsFolded("100% O'Brien", "0% o'b"));
    // '%' and '_' are plain characters here, so neither works as a wildcard.
    EXPECT_FALSE(db::ContainsFolded("O'Brien", "O%"));
    EXPECT_FALSE(db::ContainsFolded("abc", "_"));
    // Stray bytes survive unchanged.
    EXPECT_EQ(db::FoldCase(std::string("A\xC3", 2)), std::string("a\xC3", 2));
}

// Each test gets a fresh file in a temporary directory, holding Osoby with one row, Jan, at rowid
// 1.
class ConnectionTest : public ::testing::Test {
protected:
    void SetUp() override {
        path = dir.file("a.dbm");
        dbtest::MakeDatabase(path, "CREATE TABLE Osoby (ID INTEGER PRIMARY KEY, Jmeno TEXT NOT NULL);"
                                   "INSERT INTO Osoby (Jmeno) VALUES ('Jan');");
    }
    dbtest::TempDir dir;
    std::string path;
};

// Only an absolute path to an existing file that reads as a database opens. A relative, empty,
// missing or text-file path fails and leaves the connection closed.
TEST_F(ConnectionTest, OpensOnlyAbsolutePathsOfExistingDatabases) {
    Connection c;
    EXPECT_FALSE(c.open("a.dbm"));
    EXPECT_NE(c.errorMessage().find("absolute"), std::string::npos);
    EXPECT_FALSE(c.open("./a.dbm"));
    EXPECT_FALSE(c.open(""));
    EXPECT_FALSE(c.open(dir.file("missing.dbm")));  // never created by accident
    EXPECT_FALSE(std::filesystem::exists(dir.file("missing.dbm")));
    dbtest::WriteFile(dir.file("text.dbm"), "just some text that is long enough to be read as a header, surely");
    EXPECT_FALSE(c.open(dir.file("text.dbm")));
    EXPECT_FALSE(c.isOpen());
    ASSERT_TRUE(c.open(path));
    EXPECT_TRUE(c.isOpen());
    EXPECT_EQ(c.path(), path);
}

TEST_F(ConnectionTest, ReadOnlyConnectionRefusesWrites) {
    Connection c;
    ASSERT_TRUE(c.open(path, db::OpenMode::ReadOnly));
    EXPECT_TRUE(c.isReadOnly());
    EXPECT_FALSE(c.exec("INSERT INTO Osoby (Jmeno) VALUES (?)", {Value("X")}));
    EXPECT_FALSE(c.errorMessage().empty());
}

// Values travel as bound parameters, so quotes and SQL inside them are stored as plain text. The
// table survives, and the row reads back unchanged.
TEST_F(ConnectionTest, ParametersAreBoundNeverPasted) {
    Connection c;
    ASSERT_TRUE(c.open(path));
    const std::string evil = "x'); DROP TABLE Osoby; --";
    ASSERT_TRUE(c.exec("INSERT INTO Osoby (Jmeno) VALUES (?)", {Value(evil)}));
    // The fixture row holds rowid 1, so this insert gets 2.
    EXPECT_EQ(c.lastInsertRowid(), 2);
    db::QueryResult r = c.query("SELECT Jmeno FROM Osoby WHERE ID = ?", {Value(2)});
    ASSERT_TRUE(r.ok);
    ASSERT_EQ(r.rows.size(), 1u);
    EXPECT_EQ(r.rows[0][0].toText(), evil);
    EXPECT_TRUE(c.hasTable("Osoby"));
    EXPECT_EQ(r.column("JMENO"), 0);
}

// A blob reads as its bytes, marked as a blob, and is written back as a blob.
TEST_F(ConnectionTest, BlobsStayBlobs) {
    Connection c;
    ASSERT_TRUE(c.open(path));
    // The bound blob has a zero byte in its middle, and typeof(?) shows it arrived as a blob
    // rather than text.
    db::QueryResult r = c.query("SELECT X'41004200', 'AB', typeof(?)", {Value::Blob(std::string("x\0y", 3))});
    ASSERT_TRUE(r.ok);
    ASSERT_EQ(r.rows.size(), 1u);
    EXPECT_TRUE(r.rows[0][0].isBlob());
    // toText keeps all 4 bytes of the blob literal, its zero bytes included.
    EXPECT_EQ(r.rows[0][0].toText(), std::string("A\0B\0", 4));
    EXPECT_FALSE(r.rows[0][1].isBlob());
    EXPECT_EQ(r.rows[0][2].toText(), "blob");
}

TEST_F(ConnectionTest, RefusesSecondStatementAndWrongParameterCount) {
    Connection c;
    ASSERT_TRUE(c.open(path));
    // A second statement after the semicolon is refused before anything runs, which the surviving
    // table shows.
    EXPECT_FALSE(c.exec("SELECT 1; DROP TABLE Osoby"));
    EXPECT_NE(c.errorMessage().find("more than one"), std::string::npos);
    EXPECT_TRUE(c.hasTable("Osoby"));
    EXPECT_TRUE(c.exec("SELECT 1;"));  // a trailing semicolon is fine
    // The number of values must equal the number of placeholders; one missing or one extra both
    // fail.
    EXPECT_FALSE(c.exec("SELECT ?", {}));
    EXPECT_FALSE(c.exec("SELECT 1", {Value(1)}));
    EXPECT_FALSE(c.exec("SELEKT 1"));
    EXPECT_FALSE(c.errorMessage().empty());
}

// Names are matched against the file ignoring case, and storedTableName returns the spelling the
// file holds. A name with SQL after it is simply a name that does not exist.
TEST_F(ConnectionTest, TableNamesAreCheckedIgnoringCaseAndQuoted) {
    Connection c;
    ASSERT_TRUE(c.open(path));
    EXPECT_TRUE(c.hasTable("osoby"));
    EXPECT_EQ(c.storedTableName("OSOBY").value_or(""), "Osoby");
    EXPECT_FALSE(c.hasTable("Osoby; DROP TABLE Osoby"));
    EXPECT_FALSE(c.hasTable(""));
    // The name is wrapped in double quotes, and each inner quote is doubled.
    EXPECT_EQ(Connection::quoteIdentifier("Astro\"CZ"), "\"Astro\"\"CZ\"");
    EXPECT_EQ(c.tableNames(), std::vector<std::string>{"Osoby"});
}

// Transaction begins in its constructor and rolls back when it leaves scope uncommitted. The first
// block's DELETE is undone; the second block's INSERT is kept, so the count goes from 1 to 2.
TEST_F(ConnectionTest, TransactionGuardRollsBackUnlessCommitted) {
    Connection c;
    ASSERT_TRUE(c.open(path));
    {
        db::Transaction t(c);
        ASSERT_TRUE(t.ok());
        EXPECT_TRUE(c.inTransaction());
        EXPECT_FALSE(c.begin());  // no nesting
        ASSERT_TRUE(c.exec("DELETE FROM Osoby"));
    }
    EXPECT_FALSE(c.inTransaction());
    EXPECT_EQ(c.query("SELECT count(*) FROM Osoby").rows[0][0].toInt(), 1);
    {
        db::Transaction t(c);
        ASSERT_TRUE(c.exec("INSERT INTO Osoby (Jmeno) VALUES ('Eva')"));
        EXPECT_TRUE(t.commit());
    }
    EXPECT_EQ(c.query("SELECT count(*) FROM Osoby").rows[0][0].toInt(), 2);
}
