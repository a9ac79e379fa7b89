// Zone offset of a state at a local moment: the rule edges on fixture tables,
// and known summer-time dates against the shipped "Stat" and "LC".
#include <gtest/gtest.h>

#include "core/DateCodec.h"
#include "db/Connection.h"
#include "shell/AppState.h"
#include "shell/Zone.h"
#include "shell/support/shell_test_util.h"

namespace {

// Builds a stored moment from a date and a local time; hour and minute default to 0, so At(1970,
// 3, 1) is midnight at the start of 1 March.
double At(int y, int mo, int d, int h = 0, int mi = 0) {
    return CombineStoredDateTime(EncodeDate(y, mo, d), EncodeTime(h, mi));
}

class ZoneTest : public ::testing::Test {
protected:
    // CurrentYear is saved here and restored in TearDown, because the tests set it and the cases
    // show that it decides which yearly rule rows ZoneOffsetAt uses.
    void SetUp() override {
        shelltest::InitOnce();
        savedYear = CurrentYear;
    }
    void TearDown() override {
        CurrentYear = savedYear;
        // Empties the zone tables so the next test sees neither the fixture nor the loaded tables.
        SetZoneTables({});
    }
    int savedYear = 0;
};

// State 1: zone +1 with rule rows; state 2: zone -3.5 without any.
ZoneTables Fixture() {
    ZoneTables t;
    // Each pair gives a state and its standard offset in hours; state 2 gets no rows in rules, so
    // only its -3.5 can apply.
    t.zones = {{1, 1.0}, {2, -3.5}};
    LCRule summer;  // one window, 1 April 02:00 .. 1 October 03:00, +2
    summer.Typ = 1;
    summer.Standard = 5.0;  // never used for a Typ 1 row
    summer.Posun1 = 2.0;
    // Identical rows for four years: the cases expect 1899 to be ignored, 1950 to apply, and 2025
    // but not 2026 to apply while CurrentYear is 2020.
    for (int y : {1899, 1950, 2025, 2026}) {
        summer.Start1 = At(y, 4, 1, 2);
        summer.Stop1 = At(y, 10, 1, 3);
        // Rules are keyed by state and year, so a row only affects moments of its own year.
        t.rules[{1, y}] = summer;
    }
    LCRule own;  // a year with its own standard offset
    own.Typ = 0;
    own.Standard = 0.5;
    // The cases expect this Typ 0 row's Standard of 0.5 to hold all through 1960, with no window.
    t.rules[{1, 1960}] = own;
    LCRule two;  // two overlapping windows
    two.Typ = 2;
    two.Start1 = At(1970, 3, 1);
    two.Stop1 = At(1970, 6, 30);
    two.Posun1 = 2.0;
    two.Start2 = At(1970, 6, 1);
    two.Stop2 = At(1970, 9, 30);
    two.Posun2 = 3.0;
    // The two windows overlap from 1 to 30 June 1970; the cases expect Posun2 (3.0) there, not
    // Posun1.
    t.rules[{1, 1970}] = two;
    return t;
}

TEST_F(ZoneTest, RuleEdgesOnFixtureTables) {
    SetZoneTables(Fixture());
    // With 2020, the last year whose row still applies is 2025 (2020 + 5); 2026 falls back to the
    // zone.
    CurrentYear = 2020;
    struct Case {
        const char* what;
        int state;
        double moment;
        double expected;
    };
    // Both window ends count as inside (exactly 02:00 and 03:00 give 2.0), one minute outside
    // either end gives the zone's 1.0, and an unknown state gives 0.0.
    const Case cases[] = {
        {"1899 keeps the state's zone", 1, At(1899, 7, 1, 12), 1.0},
        {"inside the window", 1, At(1950, 7, 1, 12), 2.0},
        {"exactly at Start1", 1, At(1950, 4, 1, 2), 2.0},
        {"exactly at Stop1", 1, At(1950, 10, 1, 3), 2.0},
        {"a minute before Start1", 1, At(1950, 4, 1, 1, 59), 1.0},
        {"a minute after Stop1", 1, At(1950, 10, 1, 3, 1), 1.0},
        {"Typ 1 window missed: Zona, not Standard", 1, At(1950, 12, 24, 18), 1.0},
        {"Typ 0 year", 1, At(1960, 2, 1), 0.5},
        {"Typ 2 window 1 only", 1, At(1970, 4, 1), 2.0},
        {"Typ 2 overlap takes Posun2", 1, At(1970, 6, 15), 3.0},
        {"Typ 2 window 2 only", 1, At(1970, 8, 1), 3.0},
        {"Typ 2 outside both", 1, At(1970, 11, 1), 1.0},
        {"year without a row", 1, At(1980, 7, 1), 1.0},
        {"CurrentYear + 5 uses its row", 1, At(2025, 7, 1), 2.0},
        {"CurrentYear + 6 does not", 1, At(2026, 7, 1), 1.0},
        {"state without rules", 2, At(1950, 7, 1), -3.5},
        {"unknown state", 99, At(1950, 7, 1), 0.0},
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(ZoneOffsetAt(c.state, c.moment), c.expected) << c.what;
}

TEST_F(ZoneTest, KnownSummerTimesInTheShippedTables) {
    db::Connection personal;
    // Opened read-only, so the test cannot change the shipped seed database.
    ASSERT_TRUE(personal.open(shelltest::SeedDir() + "/personal.dbm", db::OpenMode::ReadOnly));
    ASSERT_TRUE(LoadZoneTables(personal));
    CurrentYear = 2026;
    // The home place's state.
    db::QueryResult home = personal.query("SELECT Stat FROM Mista WHERE ID = 479");
    // Place 479 must exist exactly once; its Stat is the state ID used in place of a fixed number.
    ASSERT_TRUE(home.ok);
    ASSERT_EQ(home.rows.size(), 1u);
    const int praha = static_cast<int>(home.rows[0][0].toInt());
    struct Case {
        const char* what;
        int state;
        double moment;
        double expected;
    };
    // States 167 and 208 are IDs in the shipped tables; Sydney's summer offset falls in January,
    // the southern summer.
    const Case cases[] = {
        {"Praha summer 1990", praha, At(1990, 7, 1, 12), 2.0},
        {"Praha winter 1990", praha, At(1990, 1, 1, 12), 1.0},
        {"Praha 1850", praha, At(1850, 7, 1, 12), 1.0},
        {"New York 4 July 2000", 167, At(2000, 7, 4, 12), -4.0},
        {"New York January 2000", 167, At(2000, 1, 15, 12), -5.0},
        {"Sydney January 2000", 208, At(2000, 1, 15, 12), 11.0},
        {"Sydney July 2000", 208, At(2000, 7, 15, 12), 10.0},
        {"no such state", -1, At(2000, 7, 15, 12), 0.0},
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(ZoneOffsetAt(c.state, c.moment), c.expected) << c.what;
}

// The shipped rules reach 2100, so a program started decades from now still
// finds the summer time of its own window; a year past that window stays on
// the state's standard offset.
TEST_F(ZoneTest, ShippedRulesServeLaterStartYears) {
    db::Connection personal;
    ASSERT_TRUE(personal.open(shelltest::SeedDir() + "/personal.dbm", db::OpenMode::ReadOnly));
    ASSERT_TRUE(LoadZoneTables(personal));
    db::QueryResult home = personal.query("SELECT Stat FROM Mista WHERE ID = 479");
    ASSERT_TRUE(home.ok);
    ASSERT_EQ(home.rows.size(), 1u);
    const int praha = static_cast<int>(home.rows[0][0].toInt());
    struct Case {
        int startYear;
        double moment;
        double expected;
    };
    const Case cases[] = {
        {2027, At(2032, 7, 7, 12), 2.0},
        {2072, At(2077, 7, 7, 12), 2.0},
        {2072, At(2077, 1, 7, 12), 1.0},
        {2095, At(2100, 7, 7, 12), 2.0},
        {2026, At(2077, 7, 7, 12), 1.0},
    };
    for (const Case& c : cases) {
        // The starting year decides how far ahead rules apply: a start in 2072 reaches 2077 (2072
        // + 5), a start in 2026 does not, so July 2077 gives only the standard 1.0.
        CurrentYear = c.startYear;
        EXPECT_DOUBLE_EQ(ZoneOffsetAt(praha, c.moment), c.expected) << "started in " << c.startYear;
    }
    // The last year in LC must be 2100, so the 2095 case, reaching 2100, stays within the shipped
    // rows.
    db::QueryResult last = personal.query("SELECT MAX(Rok) FROM LC");
    ASSERT_TRUE(last.ok);
    EXPECT_EQ(last.rows[0][0].toInt(), 2100);
}

}  // namespace
