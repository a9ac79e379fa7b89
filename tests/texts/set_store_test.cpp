// The writes of the text set management on a private copy of "texty.dbm":
// a new set's table and row in one transaction, the drawn name and its
// collisions, renaming, and deleting with a checked, quoted table name; and
// the writes of the texts of a set, also when the file refuses a row.
#include <gtest/gtest.h>

#include <deque>
#include <regex>

#include "db/Connection.h"
#include "db/Dataset.h"
#include "shell/Databases.h"
#include "shell/Tables.h"
#include "texts/astrovyklad/rules.h"
#include "texts/astrovyklad/store.h"
#include "texts/support/texts_fixture.h"

namespace {

// Fixture for the set writes: SetUp saves the global SetTableNameSource and TearDown puts it back,
// so a test that scripts the drawn names leaves the program's own source to the tests after it.
class SetStore : public textstest::TextsTest {
protected:
    void SetUp() override {
        TextsTest::SetUp();
        saved = SetTableNameSource;
    }
    void TearDown() override {
        // Restored before the base TearDown, so the base teardown already runs with the program's
        // own name source.
        SetTableNameSource = saved;
        TextsTest::TearDown();
    }
    // The drawn names come from this queue.
    void Draws(std::deque<uint32_t> values) {
        // The lambda captures this and reads draws, so it may only be called while the fixture
        // lives; TearDown replaces it before that ends.
        draws = std::move(values);
        SetTableNameSource = [this] {
            // Once the queue is drained every further draw returns 0; e.g. Draws({123, 456, 789})
            // yields 123, 456, 789, then 0 for each later draw.
            if (draws.empty()) return uint32_t(0);
            const uint32_t v = draws.front();
            draws.pop_front();
            return v;
        };
    }
    // Returns the first column of the first row, or -1 when the query fails or returns no row, so
    // a failed query never equals a real count.
    int Count(const std::string& sql, const std::vector<db::Value>& params = {}) {
        const db::QueryResult r = DB.texty.query(sql, params);
        return r.ok && !r.rows.empty() ? int(r.rows[0][0].toInt()) : -1;
    }
    int SadyRows() { return Count("SELECT count(*) FROM Sady"); }
    // The current row of "Sady" set to the row of a table name.
    void ChooseSet(const std::string& tbl) {
        // Refreshed first so that rows inserted by raw SQL earlier in the test are seen before the
        // row is looked up.
        ASSERT_TRUE(DB.TableSada->Refresh());
        ASSERT_TRUE(DB.TableSada->locate("Tbl", db::Value(tbl)));
    }
    std::function<uint32_t()> saved;
    std::deque<uint32_t> draws;
};

TEST_F(SetStore, ANewSetHasTheTenColumnsAndADrawnName) {
    const int before = SadyRows();
    std::string error;
    // Returns the new table's name, or nothing with a message in error.
    const auto table = CreateInterpretationSet(DB.texty, "Moje texty", "Pro kurz", &error);
    ASSERT_TRUE(table) << error;
    // One to ten decimal digits with no leading zero; ten digits reach 9999999999, so the next
    // line bounds the value to a signed 32-bit int.
    EXPECT_TRUE(std::regex_match(*table, std::regex("[1-9][0-9]{0,9}")));
    EXPECT_LE(std::stoll(*table), 2147483647LL);
    EXPECT_EQ(SadyRows(), before + 1);
    EXPECT_EQ(Count("SELECT count(*) FROM Sady WHERE Tbl = ?1 AND Nazev = 'Moje texty' AND Popis = 'Pro kurz'",
                    {db::Value(*table)}),
              1);
    const db::QueryResult cols = DB.texty.query("PRAGMA table_info(" + db::Connection::quoteIdentifier(*table) + ")");
    ASSERT_TRUE(cols.ok);
    std::vector<std::string> names, types;
    for (const db::Row& r : cols.rows) {
        names.push_back(r[size_t(cols.column("name"))].toText());
        types.push_back(r[size_t(cols.column("type"))].toText());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Typ", "Planeta1", "Znameni1", "Dum1", "Aspekt", "Planeta2", "Znameni2",
                                               "Dum2", "Titul", "Vyklad"}));
    // Positions 8 and 9 are Titul and Vyklad in the order checked above.
    EXPECT_EQ(types[8], "char(255)");
    EXPECT_EQ(types[9], "TEXT");
    EXPECT_EQ(Count("SELECT count(*) FROM " + db::Connection::quoteIdentifier(*table)), 0);
    // A text that looks like a number stays a text.
    ASSERT_TRUE(DB.texty.exec("INSERT INTO " + db::Connection::quoteIdentifier(*table) + " (Titul, Vyklad) VALUES ('007', '007')"));
    EXPECT_EQ(DB.texty.query("SELECT typeof(Vyklad) FROM " + db::Connection::quoteIdentifier(*table)).rows[0][0].toText(),
              "text");
    // The new table passes the same check that deletion uses; a null fault pointer is accepted.
    EXPECT_TRUE(CheckedSetTable(DB.texty, *table, nullptr));
}

// The first draw, 123, collides with an existing table; the second, 456, with a Sady row whose
// table does not exist; the third, 789, is free.
TEST_F(SetStore, ACollidingNameIsDrawnAgain) {
    ASSERT_TRUE(DB.texty.exec("CREATE TABLE \"123\" (a)"));
    // A name that a row of "Sady" holds without a table is taken too.
    ASSERT_TRUE(DB.texty.exec("INSERT INTO Sady (Nazev, Popis, Tbl) VALUES ('Ztracená', '', '456')"));
    Draws({123, 456, 789});
    std::string error;
    const auto table = CreateInterpretationSet(DB.texty, "Nová", "", &error);
    ASSERT_TRUE(table) << error;
    EXPECT_EQ(*table, "789");
    // The queue is empty, so exactly three draws were used and none after the free one.
    EXPECT_TRUE(draws.empty());
}

TEST_F(SetStore, NoFreeNameCreatesNothing) {
    ASSERT_TRUE(DB.texty.exec("CREATE TABLE \"123\" (a)"));
    // Every draw collides, so creation has to fail with a message and leave Sady as it was.
    SetTableNameSource = [] { return uint32_t(123); };
    const int before = SadyRows();
    std::string error;
    EXPECT_FALSE(CreateInterpretationSet(DB.texty, "Nová", "", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(SadyRows(), before);
}

TEST_F(SetStore, AFailedRowTakesTheNewTableBackWithIt) {
    // The trigger aborts each insert into Sady, so the new table is created but the row that names
    // it is refused.
    ASSERT_TRUE(DB.texty.exec("CREATE TRIGGER refuse BEFORE INSERT ON Sady BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    Draws({4242});
    const int before = SadyRows();
    std::string error;
    EXPECT_FALSE(CreateInterpretationSet(DB.texty, "Nová", "", &error));
    EXPECT_NE(error.find("refused"), std::string::npos);
    // The table 4242 is gone as well: it and the row stand or fall together, and no transaction is
    // left open afterwards.
    EXPECT_FALSE(DB.texty.hasTable("4242"));
    EXPECT_EQ(SadyRows(), before);
    EXPECT_FALSE(DB.texty.inTransaction());
}

TEST_F(SetStore, RenamingTouchesOnlyNameAndDescription) {
    ChooseSet("AstroSK");
    const int texts = Count("SELECT count(*) FROM AstroSK");
    std::string error;
    // The rename changes the current row of the dataset only; the file sees it after ApplyUpdates
    // and then CommitUpdates.
    ASSERT_TRUE(RenameInterpretationSet(*DB.TableSada, "Slovenské výklady", "Opravené", &error)) << error;
    ASSERT_TRUE(DB.TableSada->ApplyUpdates().ok);
    DB.TableSada->CommitUpdates();
    EXPECT_EQ(Count("SELECT count(*) FROM Sady WHERE Tbl = 'AstroSK' AND Nazev = 'Slovenské výklady' AND Popis = 'Opravené'"), 1);
    EXPECT_EQ(Count("SELECT count(*) FROM AstroSK"), texts);
    // The copy holds three sets, so no row was added or removed.
    EXPECT_EQ(SadyRows(), 3);
}

TEST_F(SetStore, TableNamesAreCheckedBeforeAnyStatement) {
    struct Case {
        const char* tbl;
        bool plain;
        SetTableFault fault;
    };
    // Quotes, semicolons, spaces, the empty name and non-ASCII letters are all NotPlain; Chybi_1
    // is plain but has no table (Missing); Symbol, Sady and Numera exist but are not sets
    // (NotASet).
    const Case cases[] = {
        {"AstroCZ", true, SetTableFault::None},
        {"astrocz", true, SetTableFault::None},
        {"x\"; DROP TABLE Sady; --", false, SetTableFault::NotPlain},
        {"Astro CZ", false, SetTableFault::NotPlain},
        {"", false, SetTableFault::NotPlain},
        {"Žluté", false, SetTableFault::NotPlain},
        {"Chybí_1", false, SetTableFault::NotPlain},
        {"Chybi_1", true, SetTableFault::Missing},
        {"Symbol", true, SetTableFault::NotASet},
        {"Sady", true, SetTableFault::NotASet},
        {"Numera", true, SetTableFault::NotASet},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tbl);
        EXPECT_EQ(IsPlainTableName(c.tbl), c.plain);
        // Reset for each case so that a call which leaves f alone compares as None.
        SetTableFault f = SetTableFault::None;
        const auto stored = CheckedSetTable(DB.texty, c.tbl, &f);
        EXPECT_EQ(f, c.fault);
        // A name comes back exactly when there is no fault.
        EXPECT_EQ(stored.has_value(), c.fault == SetTableFault::None);
    }
    // The lookup ignores letter case and returns the spelling stored in the file.
    EXPECT_EQ(*CheckedSetTable(DB.texty, "astrocz", nullptr), "AstroCZ");
}

TEST_F(SetStore, DeletingASetDropsItsTableAndRow) {
    ChooseSet("AstroSK");
    SetTableFault f;
    // The plan is made from the current row of Sady; plan->table is the table that deletion will
    // drop.
    const auto plan = PlanSetDeletion(DB.texty, *DB.TableSada, &f);
    ASSERT_TRUE(plan);
    EXPECT_EQ(plan->table, "AstroSK");
    std::string error;
    ASSERT_TRUE(DeleteInterpretationSetRows(DB.texty, *plan, &error)) << error;
    EXPECT_FALSE(DB.texty.hasTable("AstroSK"));
    EXPECT_EQ(Count("SELECT count(*) FROM Sady WHERE Tbl = 'AstroSK'"), 0);
    // Only the AstroSK row is gone, and the other set's table is untouched.
    EXPECT_EQ(SadyRows(), 2);
    EXPECT_TRUE(DB.texty.hasTable("AstroCZ"));
}

TEST_F(SetStore, AnInjectedTableNameIsRefusedAndNothingRuns) {
    // Bound as a parameter, so the hostile text reaches Sady unchanged.
    ASSERT_TRUE(DB.texty.exec("INSERT INTO Sady (Nazev, Popis, Tbl) VALUES ('Zlá', '', ?1)",
                              {db::Value(std::string("x\"; DROP TABLE Sady; --"))}));
    ChooseSet("x\"; DROP TABLE Sady; --");
    SetTableFault f = SetTableFault::None;
    EXPECT_FALSE(PlanSetDeletion(DB.texty, *DB.TableSada, &f));
    // Refused before any statement is built from the name: Sady still exists and holds its three
    // rows plus the inserted one.
    EXPECT_EQ(f, SetTableFault::NotPlain);
    EXPECT_TRUE(DB.texty.hasTable("Sady"));
    EXPECT_EQ(SadyRows(), 4);
}

TEST_F(SetStore, OnlyASetTableOfItsOwnIsDropped) {
    // A set naming the file's own table, one naming no table, one sharing a table.
    ASSERT_TRUE(DB.texty.exec("INSERT INTO Sady (Nazev, Popis, Tbl) VALUES ('Symboly', '', 'Symbol'), "
                              "('Prázdná', '', 'Nikde'), ('Druhá česká', '', 'AstroCZ')"));
    for (const char* tbl : {"Symbol", "Nikde"}) {
        SCOPED_TRACE(tbl);
        ChooseSet(tbl);
        const auto plan = PlanSetDeletion(DB.texty, *DB.TableSada, nullptr);
        ASSERT_TRUE(plan);
        EXPECT_EQ(plan->table, "");
        ASSERT_TRUE(DeleteInterpretationSetRows(DB.texty, *plan, nullptr));
    }
    // Symbol is a table of the file, not of a set, so it survives the deletion of the row that
    // named it.
    EXPECT_TRUE(DB.texty.hasTable("Symbol"));
    ASSERT_TRUE(DB.TableSada->Refresh());
    // Located by name, because the Tbl value AstroCZ now matches two rows.
    ASSERT_TRUE(DB.TableSada->locate("Nazev", db::Value(std::string("Druhá česká"))));
    const auto plan = PlanSetDeletion(DB.texty, *DB.TableSada, nullptr);
    ASSERT_TRUE(plan);
    EXPECT_EQ(plan->table, "");
    // 3 + 3 inserted − 2 deleted; the plan for the shared set was only made, not carried out.
    EXPECT_EQ(SadyRows(), 4);
}

TEST_F(SetStore, AFailureMidwayLeavesEverythingAsBefore) {
    ChooseSet("AstroSK");
    const int texts = Count("SELECT count(*) FROM AstroSK");
    // At least one text, so the equal count below shows that the rows are still there, not merely
    // an empty table.
    ASSERT_GT(texts, 0);
    // Every delete from Sady aborts, so the row deletion fails after the plan is made.
    ASSERT_TRUE(DB.texty.exec("CREATE TRIGGER keep BEFORE DELETE ON Sady BEGIN SELECT RAISE(ABORT, 'kept'); END"));
    const auto plan = PlanSetDeletion(DB.texty, *DB.TableSada, nullptr);
    ASSERT_TRUE(plan);
    std::string error;
    EXPECT_FALSE(DeleteInterpretationSetRows(DB.texty, *plan, &error));
    EXPECT_NE(error.find("kept"), std::string::npos);
    EXPECT_TRUE(DB.texty.hasTable("AstroSK"));
    EXPECT_EQ(Count("SELECT count(*) FROM AstroSK"), texts);
    EXPECT_EQ(SadyRows(), 3);
    EXPECT_FALSE(DB.texty.inTransaction());
}

// The texts of the active set ("AstroCZ") written through the program's hooks
// while the file refuses one kind of row change by a trigger: the change stays
// pending, said once, and the next write takes it when the file accepts it.
class TextStore : public textstest::TextsTest {
protected:
    void SetUp() override {
        TextsTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(OpenNotes());  // the hooks write every post at once
        // Failure messages are collected into told instead of being shown; TearDown clears the
        // hook.
        WriteFailureNotice = [this](const std::string& t) { told.push_back(t); };
    }
    void TearDown() override {
        WriteFailureNotice = nullptr;
        TextsTest::TearDown();
    }
    int FileRows(const std::string& where) {
        // where is raw SQL; "1" counts every row.
        const db::QueryResult r = DB.texty.query("SELECT count(*) FROM AstroCZ WHERE " + where);
        return r.ok && !r.rows.empty() ? int(r.rows[0][0].toInt()) : -1;
    }
    std::vector<std::string> told;
};

TEST_F(TextStore, ATextRowTheFileRefusesStaysPendingUntilItIsWritten) {
    db::Dataset& astro = *DB.Astro();
    ASSERT_TRUE(astro.locate("Titul", db::Value(std::string("Slunce v Rybách"))));
    // The rowid finds the same row again after its fields have changed.
    const int64_t sun = astro.rowid();
    const int all = FileRows("1");
    struct Case {
        const char* what;
        const char* event;
        std::function<bool(std::string*)> change;
        const char* written;  // rows that show the change in the file
        int rows;             // rows of the file once it is written
    };
    // The cases run in order on one dataset, so the delete case expects all rows: the insert case
    // added one.
    const Case cases[] = {
        {"a new text", "INSERT",
         [&](std::string* e) {
             EditorCombination key;
             // The written row must carry these values with Typ 1 and the other keys 0, as the
             // condition below states.
             key.Planeta1 = 1, key.Znameni1 = 5, key.Dum1 = 7;
             StartNewText(astro, key, "Nový titul");
             astro.setValue("Vyklad", db::Value(std::string("nový text")));
             return WriteTexts(astro, e);
         },
         "Typ=1 and Planeta1=1 and Znameni1=5 and Dum1=7 and Aspekt=0 and Planeta2=0 and Znameni2=0 and Dum2=0 "
         "and Titul='Nový titul' and Vyklad='nový text'",
         all + 1},
        {"a changed text", "UPDATE",
         [&](std::string* e) {
             EXPECT_TRUE(astro.locateIf([&](const db::Record& r) { return r.rowid() == sun; }));
             astro.edit();
             astro.setValue("Vyklad", db::Value(std::string("jiný text")));
             return WriteTexts(astro, e);
         },
         "Titul='Slunce v Rybách' and Vyklad='jiný text'", all + 1},
        {"a deleted text", "DELETE",
         [&](std::string* e) {
             EXPECT_TRUE(astro.locateIf([&](const db::Record& r) { return r.rowid() == sun; }));
             return RemoveText(astro, e);
         },
         "Titul='Slunce v Rybách'", all},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        told.clear();
        // A TEMP trigger is not stored in the file; each case drops it again before the next one
        // creates it.
        ASSERT_TRUE(DB.texty.exec(std::string("CREATE TEMP TRIGGER refuse BEFORE ") + c.event +
                                  " ON AstroCZ BEGIN SELECT RAISE(ABORT, 'refused'); END"));
        const int before = FileRows(c.written);
        // Preset to "x" to show that the write clears error and reports the failure through the
        // notice instead.
        std::string error = "x";
        EXPECT_FALSE(c.change(&error));
        EXPECT_EQ(error, "");  // told by the write itself
        ASSERT_EQ(told.size(), 1u);
        EXPECT_NE(told[0].find("refused"), std::string::npos) << told[0];
        EXPECT_TRUE(TextsPending(astro));
        EXPECT_EQ(astro.state(), db::DatasetState::Browse);
        // The change stays pending with the dataset back in Browse, and the file does not show it.
        EXPECT_EQ(FileRows(c.written), before);
        // Still refused: still pending, told again.
        EXPECT_FALSE(WriteTexts(astro, &error));
        EXPECT_EQ(told.size(), 2u);
        ASSERT_TRUE(DB.texty.exec("DROP TRIGGER refuse"));
        // With the trigger gone the same pending change is written and nothing is left pending.
        EXPECT_TRUE(WriteTexts(astro, &error));
        EXPECT_FALSE(TextsPending(astro));
        EXPECT_EQ(FileRows("1"), c.rows);
        EXPECT_EQ(FileRows(c.written), std::string(c.event) == "DELETE" ? 0 : 1);
        // A successful write adds no notice.
        EXPECT_EQ(told.size(), 2u);
    }
}

TEST_F(TextStore, CancellingDropsWhatTheFileRefusedAndShowsTheFile) {
    db::Dataset& astro = *DB.Astro();
    ASSERT_TRUE(astro.locate("Titul", db::Value(std::string("Slunce v Rybách"))));
    const std::string text = astro.asText("Vyklad");
    ASSERT_TRUE(DB.texty.exec("CREATE TEMP TRIGGER refuse BEFORE UPDATE ON AstroCZ BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    astro.edit();
    astro.setValue("Vyklad", db::Value(std::string("jiný text")));
    EXPECT_FALSE(WriteTexts(astro, nullptr));
    // After the refused write the dataset still shows the edited value.
    EXPECT_EQ(astro.asText("Vyklad"), "jiný text");
    CancelTexts(astro);
    EXPECT_FALSE(TextsPending(astro));
    // Located again, because cancelling shows the file's rows and their original text.
    ASSERT_TRUE(astro.locate("Titul", db::Value(std::string("Slunce v Rybách"))));
    EXPECT_EQ(astro.asText("Vyklad"), text);
    ASSERT_TRUE(DB.texty.exec("DROP TRIGGER refuse"));
    // Nothing is left to write.
    EXPECT_TRUE(WriteTexts(astro, nullptr));
    EXPECT_EQ(FileRows("Vyklad='jiný text'"), 0);
}

}  // namespace
