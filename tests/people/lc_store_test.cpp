// Writes of rule and state rows on the shipped tables: every write in the file
// at once, the zone lookup following it.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "core/DateCodec.h"
#include "db/Connection.h"
#include "people/lc/rules.h"
#include "people/lc/store.h"
#include "people/support/people_fixture.h"
#include "shell/AppState.h"
#include "shell/Databases.h"
#include "shell/Zone.h"

namespace {

using peopletest::ShippedTables;

// Same helper as in the rules tests: a stored moment to the minute.
double At(int y, int mo, int d, int h = 0, int mi = 0) { return CombineStoredDateTime(EncodeDate(y, mo, d), EncodeTime(h, mi)); }

// The file's rule rows of a year of the EU group, by state, read through a connection of its own.
std::map<long long, db::Row> GroupRowsInFile(const std::string& file, int year) {
    // A separate read-only connection sees only what reached the file, not rows held unwritten in
    // the datasets.
    db::Connection c;
    EXPECT_TRUE(c.open(file, db::OpenMode::ReadOnly));
    db::QueryResult r = c.query(
        "SELECT Stat, Rok, Typ, Standard, Start1, Stop1, Posun1, Start2, Stop2, Posun2 FROM LC "
        "WHERE Rok = ? AND Stat IN (SELECT ID FROM Stat WHERE Skupina = 1)",
        {db::Value(year)});
    EXPECT_TRUE(r.ok) << c.errorMessage();
    std::map<long long, db::Row> rows;
    // Keys the rows by state ID (column 0), so two reads compare equal only with the same states
    // and values.
    for (auto& row : r.rows) rows[row[0].toInt()] = row;
    return rows;
}

class RulesStore : public ShippedTables {};

TEST_F(RulesStore, EuGroupSaveWritesExactlyTheShippedRows) {
    const int last = static_cast<int>(FileValue("SELECT max(Rok) FROM LC").toInt());
    // The shipped file must end at 2100; that year tests the last Sunday rules in a century year
    // without a leap day.
    ASSERT_EQ(last, 2100);
    // The years the window offers now, and the last shipped one (2100 is no leap year).
    std::vector<int> years;
    for (int year = 2024; year <= CurrentYear + 5; ++year) years.push_back(year);
    years.push_back(last);
    for (int year : years) {
        SCOPED_TRACE(year);
        const auto shipped = GroupRowsInFile(Personal(), year);
        ASSERT_EQ(shipped.size(), static_cast<size_t>(FileValue("SELECT count(*) FROM Stat WHERE Skupina = 1").toInt()));
        // Over the shipped rows: nothing changes.
        std::string err;
        // Saving over the shipped rows must leave the file byte-for-byte the same in these
        // columns.
        ASSERT_TRUE(SaveEuGroupYear(*DB.TableStat, *DB.LC(), year, &err)) << err;
        EXPECT_EQ(GroupRowsInFile(Personal(), year), shipped);
        // Into a year without rows: the same rows again.
        for (const auto& [state, row] : shipped) {
            ASSERT_TRUE(LocateRule(*DB.LC(), int(state), year));
            ASSERT_TRUE(DB.LC()->remove());
        }
        ASSERT_TRUE(WriteTableThrough(*DB.LC(), &err)) << err;
        ASSERT_TRUE(GroupRowsInFile(Personal(), year).empty());
        ASSERT_TRUE(SaveEuGroupYear(*DB.TableStat, *DB.LC(), year, &err)) << err;
        EXPECT_EQ(GroupRowsInFile(Personal(), year), shipped);
    }
}

// In 1901 the whole group is written fresh, so every row's times come from its own state's zone
// and not from one shared zone.
TEST_F(RulesStore, EuGroupSaveUsesEachStatesOwnZone) {
    // A year before any shipped rule of Greece (Zona 2) and Czechia (Zona 1): a
    // year of the group is written whole, each row at its own times.
    const int year = 1901;
    std::string err;
    ASSERT_TRUE(SaveEuGroupYear(*DB.TableStat, *DB.LC(), year, &err)) << err;
    db::Connection c;
    ASSERT_TRUE(c.open(Personal(), db::OpenMode::ReadOnly));
    db::QueryResult r = c.query(
        "SELECT s.ID, s.Zona, l.Typ, l.Standard, l.Start1, l.Stop1, l.Posun1 FROM Stat s JOIN LC l ON l.Stat = s.ID "
        "WHERE s.Skupina = 1 AND l.Rok = ?",
        {db::Value(year)});
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(static_cast<long long>(r.rows.size()), FileValue("SELECT count(*) FROM Stat WHERE Skupina = 1").toInt());
    const int march = EuMarchSunday(year), october = EuOctoberSunday(year);
    bool sawZone2 = false;
    for (const auto& row : r.rows) {
        const double zona = row[1].toDouble();
        EXPECT_EQ(row[2].toInt(), 1);
        EXPECT_DOUBLE_EQ(row[3].toDouble(), zona);
        // Start is the March Sunday plus (1 + zona)/24 of a day, which is 01:00 UT in standard
        // time. Stop adds (2 + zona)/24, the same instant in summer time. For zona 2 these are
        // 03:00 and 04:00.
        EXPECT_NEAR(row[4].toDouble(), At(year, 3, march) + (1 + zona) / 24, 1e-9);
        EXPECT_NEAR(row[5].toDouble(), At(year, 10, october) + (2 + zona) / 24, 1e-9);
        EXPECT_DOUBLE_EQ(row[6].toDouble(), zona + 1);
        if (zona == 2) {
            sawZone2 = true;
            EXPECT_NEAR(row[4].toDouble(), At(year, 3, march, 3), 1e-9);
            EXPECT_NEAR(row[5].toDouble(), At(year, 10, october, 4), 1e-9);
            // The lookup must already use the row just written: midsummer noon in a zone-2 state
            // gives 3.
            EXPECT_DOUBLE_EQ(ZoneOffsetAt(int(row[0].toInt()), At(year, 7, 1, 12)), 3.0);
        }
    }
    EXPECT_TRUE(sawZone2);
    EXPECT_DOUBLE_EQ(ZoneOffsetAt(2, At(year, 7, 1, 12)), 2.0);
    // At 01:59 on the March Sunday, a minute before the 02:00 change, state 2 is still at standard
    // time 1.
    EXPECT_DOUBLE_EQ(ZoneOffsetAt(2, At(year, 3, march, 1, 59)), 1.0);
}

TEST_F(RulesStore, RuleWriteAndDeleteReachFileAndLookup) {
    std::string err;
    ASSERT_TRUE(WriteRule(*DB.LC(), 2, 1950, {{"Typ", db::Value(0)}, {"Standard", db::Value(3.5)}}, &err)) << err;
    EXPECT_DOUBLE_EQ(FileValue("SELECT Standard FROM LC WHERE Stat = 2 AND Rok = 1950").toDouble(), 3.5);
    EXPECT_DOUBLE_EQ(ZoneOffsetAt(2, At(1950, 5, 5, 5)), 3.5);
    // A second write for the same state and year updates the one row in place. Fields not given,
    // such as Typ, are left alone.
    ASSERT_TRUE(WriteRule(*DB.LC(), 2, 1950, {{"Standard", db::Value(4.0)}}, &err)) << err;
    EXPECT_EQ(FileValue("SELECT count(*) FROM LC WHERE Stat = 2 AND Rok = 1950").toInt(), 1);
    EXPECT_DOUBLE_EQ(ZoneOffsetAt(2, At(1950, 5, 5, 5)), 4.0);
    ASSERT_TRUE(DeleteRule(*DB.LC(), 2, 1950, &err)) << err;
    EXPECT_EQ(FileValue("SELECT count(*) FROM LC WHERE Stat = 2 AND Rok = 1950").toInt(), 0);
    // With the rule deleted, the lookup for 1950 falls back to 1.0.
    EXPECT_DOUBLE_EQ(ZoneOffsetAt(2, At(1950, 5, 5, 5)), 1.0);
    // Each write or delete is applied to the file at once, leaving nothing pending in the dataset.
    EXPECT_FALSE(DB.LC()->UpdatesPending());
}

TEST_F(RulesStore, StateDeletedWithItsRulesInOneWrite) {
    db::Dataset& stat = *DB.TableStat;
    // A new state at Zona 4 is written first so it gets an ID that its rules can point at.
    stat.insert();
    stat.setValue("StatCZ", db::Value("Zkušební"));
    stat.setValue("Zona", db::Value(4.0));
    ASSERT_TRUE(stat.post());
    std::string err;
    ASSERT_TRUE(WriteTableThrough(stat, &err)) << err;
    const int id = static_cast<int>(stat.asInt("ID"));
    ASSERT_GT(id, 0);
    for (int y : {1990, 1991, 1992})
        ASSERT_TRUE(WriteRule(*DB.LC(), id, y, {{"Typ", db::Value(0)}, {"Standard", db::Value(5.0)}}, &err));
    // The rules' 5.0 wins over the state's own Zona of 4.
    EXPECT_DOUBLE_EQ(ZoneOffsetAt(id, At(1991, 1, 1, 12)), 5.0);
    EXPECT_FALSE(StateUsedByPlace(*DB.TableMista, id));
    EXPECT_TRUE(StateUsedByPlace(*DB.TableMista, 2));

    // DeleteStateAndRules acts on the current state row, so the state must be located first.
    ASSERT_TRUE(stat.locate("ID", db::Value(id)));
    const int rulesBefore = DB.LC()->totalCount();
    ASSERT_TRUE(DeleteStateAndRules(stat, *DB.LC(), &err)) << err;
    EXPECT_EQ(FileValue("SELECT count(*) FROM Stat WHERE ID = ?", {db::Value(id)}).toInt(), 0);
    EXPECT_EQ(FileValue("SELECT count(*) FROM LC WHERE Stat = ?", {db::Value(id)}).toInt(), 0);
    EXPECT_EQ(DB.LC()->totalCount(), rulesBefore - 3);
    EXPECT_FALSE(stat.UpdatesPending());
    EXPECT_FALSE(DB.LC()->UpdatesPending());
    // Once a state and its rules are gone, the lookup gives 0.0 for its ID.
    EXPECT_DOUBLE_EQ(ZoneOffsetAt(id, At(1991, 1, 1, 12)), 0.0);
}

}  // namespace
