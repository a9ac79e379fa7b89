// The tables the start-up opens and the close writes: pending changes of every
// cached table, the temporary person, the notes table, and the interpretation
// set that is stored, missing or cannot be read.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <filesystem>
#include <fstream>
#include <memory>

#include "core/DateCodec.h"
#include "core/Phrases.h"
#include "core/Settings.h"
#include "db/Connection.h"
#include "db/Integrity.h"
#include "db/Text.h"
#include "shell/AppState.h"
#include "shell/DataFolder.h"
#include "shell/Databases.h"
#include "shell/Dotaz.h"
#include "shell/Hlavni.h"
#include "shell/Panels.h"
#include "shell/Slots.h"
#include "shell/support/shell_test_util.h"
#include "shell/support/startup_suite.h"
#include "wheel/Kresli.h"

namespace fs = std::filesystem;
using namespace shelltest;

namespace {

// One pending change of a cached table and how to find it in the file afterwards.
struct PendingCase {
    // Used only as the trace label.
    const char* table;
    // The key passed to home->File to find the file that must hold the change.
    const char* file;
    // Makes one change on the open dataset, either an insert or an edit, and posts it.
    std::function<void(db::Dataset&)> change;
    // A query that returns a single value showing that the change reached the file.
    const char* checkSql;
    // The expected value as text; for a real value it is parsed into a double before comparing.
    const char* expected;
};

// One change is left pending in each cached table; a single close must write all of them to their
// files.
TEST_F(StartupTest, PendingChangesOfEveryCachedTableReachTheFilesAtClose) {
    ASSERT_TRUE(Start().Created());
    // The values are captured by value, so each returned lambda still has them when the loop runs
    // it later.
    auto insertWith = [](std::vector<std::pair<const char*, db::Value>> values) {
        return [values](db::Dataset& t) {
            t.insert();
            for (const auto& [f, v] : values) t.setValue(f, v);
            ASSERT_TRUE(t.post());
        };
    };
    // LC and Astro are reached through DB's accessors, which open the table when needed; the
    // others are members already open after the start.
    const std::vector<std::pair<db::Dataset*, PendingCase>> cases = {
        {DB.TablePoznObjekt.get(),
         {"PoznObjekt", "personal", insertWith({{"ID", 5}, {"Pozice", 1}, {"Text", "007"}}),
          "SELECT typeof(Text) || ':' || Text FROM PoznObjekt WHERE ID = 5", "text:007"}},
        {DB.TableStat.get(),
         {"Stat", "personal",
          [](db::Dataset& t) {
              ASSERT_TRUE(t.locate("ID", db::Value(2)));
              t.edit();
              t.setValue("Zona", 1.5);
              ASSERT_TRUE(t.post());
          },
          "SELECT Zona FROM Stat WHERE ID = 2", "1.5"}},
        {DB.TableMista.get(),
         {"Mista", "personal", insertWith({{"NazevCZ", "Zkusov"}, {"Stat", 2}, {"Sirka", 49.5}, {"Delka", 15.0}}),
          "SELECT Sirka FROM Mista WHERE NazevCZ = 'Zkusov'", "49.5"}},
        {DB.LC(),
         {"LC", "personal", insertWith({{"Stat", 2}, {"Rok", 1899}, {"Typ", 0}, {"Standard", 3.0}}),
          "SELECT Standard FROM LC WHERE Stat = 2 AND Rok = 1899", "3.0"}},
        {DB.TableOsoby.get(),
         {"Osoby", "personal", insertWith({{"Jmeno", "Pending Person"}, {"Sex", 1}, {"Misto", 479}}),
          "SELECT Sex FROM Osoby WHERE Jmeno = 'Pending Person'", "1"}},
        {DB.TableEvent.get(),
         {"Event", "personal", insertWith({{"ID", 77}, {"Osoba", 1}, {"Nazev", "Pending event"}}),
          "SELECT Nazev FROM Event WHERE ID = 77", "Pending event"}},
        {DB.TableOrbis.get(),
         {"Orbis", "personal",
          [](db::Dataset& t) {
              t.first();
              t.edit();
              t.setValue("o1", 11);
              ASSERT_TRUE(t.post());
          },
          "SELECT o1 FROM Orbis ORDER BY rowid LIMIT 1", "11"}},
        {DB.Astro(),
         {"Astro", "texty", insertWith({{"Typ", 9}, {"Planeta1", 1}, {"Titul", "Pending text"}}),
          "SELECT Titul FROM AstroCZ WHERE Typ = 9 AND Planeta1 = 1", "Pending text"}},
        {DB.TableSada.get(),
         {"Sady", "texty",
          [](db::Dataset& t) {
              ASSERT_TRUE(t.locate("Tbl", db::Value("AstroEN")));
              t.edit();
              t.setValue("Popis", "Changed");
              ASSERT_TRUE(t.post());
          },
          "SELECT Popis FROM Sady WHERE Tbl = 'AstroEN'", "Changed"}},
        {DB.TableSymbol.get(),
         {"Symbol", "texty", insertWith({{"Typ", 2}, {"Uhel", 45}, {"NoteEN", "Pending"}}),
          "SELECT NoteEN FROM Symbol WHERE Typ = 2 AND Uhel = 45", "Pending"}},
        {DB.TableNumera.get(),
         {"Numera", "texty", insertWith({{"Typ", 9}, {"Cislo", 3}, {"Krat", 0}, {"TextEn", "Three"}}),
          "SELECT TextEn FROM Numera WHERE Typ = 9 AND Cislo = 3", "Three"}},
        {DB.TableLuna.get(),
         {"Luna", "lunar", insertWith({{"Tema", 9}, {"TextEN", "Sow"}}), "SELECT TextEN FROM Luna WHERE Tema = 9",
          "Sow"}},
    };
    for (const auto& [table, c] : cases) {
        SCOPED_TRACE(c.table);
        ASSERT_NE(table, nullptr);
        // Only tables with cached updates keep a change pending, so the test holds only for them.
        ASSERT_TRUE(table->cachedUpdates());
        // Without the write-through hooks the change stays pending until the close.
        table->hooks = {};
        c.change(*table);
        EXPECT_TRUE(table->UpdatesPending());
    }
    // The close is expected to return an empty collection.
    EXPECT_TRUE(CloseDatabases().empty());
    form.reset();
    // Connections and the settings store are released so that QueryValue reads the files as the
    // close left them.
    DB.CloseAll();
    ResetSettingsStore();
    for (const auto& [table, c] : cases) {
        SCOPED_TRACE(c.table);
        db::Value v = QueryValue(home->File(c.file), c.checkSql);
        // A real value is compared as a double, so "3.0" matches 3.0 whatever text the query gives
        // for it; the other values compare as text, so "text:007" shows that the note stayed text
        // with its leading zeros.
        if (v.type() == db::Value::Type::Real)
            EXPECT_DOUBLE_EQ(v.toDouble(), std::stod(c.expected));
        else
            EXPECT_EQ(v.toText(), c.expected);
    }
}

TEST_F(StartupTest, TemporaryPersonAtClose) {
    struct Case {
        const char* what;
        // Makes the delete throw SilentAbort, so the temporary person stays.
        bool refuse;      // the before-delete hook refuses
        // When false, TempPersonId is 1000 above the temporary person's ID.
        bool knownId;     // TempPersonId names a stored person
        bool tempKept;    // the temporary person is still in the file afterwards
        bool alone = false;  // the temporary person is the only one
    };
    const Case cases[] = {
        {"deleted", false, true, false},
        {"refused delete", true, true, true},
        {"unknown ID deletes nothing", false, false, true},
        {"the only person is deleted too, without a word", false, true, false, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        ASSERT_TRUE(Start().Created());
        db::Dataset& osoby = *DB.TableOsoby;
        for (const char* name : {"Keep Me", "Temporary"}) {
            // In the alone case only "Temporary" is inserted.
            if (k.alone && std::string(name) == "Keep Me") continue;
            osoby.insert();
            osoby.setValue("Jmeno", name);
            ASSERT_TRUE(osoby.post());
        }
        // Both rows are applied and committed, so they are stored before the close and the
        // temporary person gets its ID.
        ASSERT_TRUE(osoby.ApplyUpdates().ok);
        osoby.CommitUpdates();
        ASSERT_TRUE(osoby.locate("Jmeno", db::Value("Temporary")));
        const int tempId = static_cast<int>(osoby.asInt("ID"));
        ASSERT_GT(tempId, 0);
        if (!k.alone) ASSERT_TRUE(osoby.locate("Jmeno", db::Value("Keep Me")));
        TempPersonId = k.knownId ? tempId : tempId + 1000;
        // Cleared, so the last check proves the close showed no text, even when the delete was
        // refused.
        TFrmDotaz::ShownTexts.clear();
        if (k.refuse) osoby.hooks.beforeDelete = [](db::Dataset&) { throw SilentAbort{}; };
        // A change elsewhere that must reach its file whatever happens to the person.
        ASSERT_TRUE(DB.TableStat->locate("ID", db::Value(167)));
        DB.TableStat->edit();
        // The value carries the case label, so each case writes a value that no earlier case
        // wrote.
        DB.TableStat->setValue("StatEN", std::string("Eastern ") + k.what);
        ASSERT_TRUE(DB.TableStat->post());

        CloseDatabases();
        form.reset();
        DB.CloseAll();
        ResetSettingsStore();
        // Reset, so the next case does not start with this case's ID.
        TempPersonId = 0;
        const std::string personal = home->File("personal");
        EXPECT_EQ(QueryValue(personal, "SELECT StatEN FROM Stat WHERE ID = 167").toText(),
                  std::string("Eastern ") + k.what);
        EXPECT_EQ(QueryValue(personal, "SELECT COUNT(*) FROM Osoby WHERE ID = ?1", {tempId}).toInt(),
                  k.tempKept ? 1 : 0);
        EXPECT_EQ(QueryValue(personal, "SELECT COUNT(*) FROM Osoby WHERE Jmeno = 'Keep Me'").toInt(), k.alone ? 0 : 1);
        EXPECT_TRUE(TFrmDotaz::ShownTexts.empty());
        // Emptying Osoby means each case starts with only the rows it inserts.
        ASSERT_TRUE(Exec(personal, "DELETE FROM Osoby"));
    }
}

// A start that finds no notes table makes it without a message, with the columns ID, Pozice and
// Text.
TEST_F(StartupTest, MissingNotesTableIsCreatedWithATextColumn) {
    ASSERT_TRUE(Start().Created());
    Stop();
    ASSERT_TRUE(Exec(home->File("personal"), "DROP TABLE PoznObjekt"));
    ASSERT_TRUE(Start().Created());
    EXPECT_TRUE(messages.empty());
    ASSERT_NE(DB.TablePoznObjekt, nullptr);
    EXPECT_TRUE(DB.TablePoznObjekt->isEmpty());
    db::QueryResult cols = DB.personal.query("PRAGMA table_info(PoznObjekt)");
    ASSERT_TRUE(cols.ok);
    ASSERT_EQ(cols.rows.size(), 3u);
    const char* names[3] = {"ID", "Pozice", "Text"};
    // Column names are compared case-folded.
    for (size_t i = 0; i < 3; ++i) EXPECT_TRUE(db::EqualsFolded(cols.rows[i][1].toText(), names[i])) << i;
    EXPECT_TRUE(db::EqualsFolded(cols.rows[2][2].toText(), "TEXT"));
    // A note that looks like a number stays text.
    DB.TablePoznObjekt->insert();
    DB.TablePoznObjekt->setValue("ID", 31);
    // "1.50" looks like the number 1.5; the TEXT column keeps it as the text "1.50", as the final
    // query shows.
    DB.TablePoznObjekt->setValue("Text", "1.50");
    ASSERT_TRUE(DB.TablePoznObjekt->post());
    Stop();
    EXPECT_EQ(QueryValue(home->File("personal"), "SELECT typeof(Text) || ':' || Text FROM PoznObjekt").toText(),
              "text:1.50");
}

// The stored "Sada" value chooses the set of texts; an unknown value falls back to the set added
// as AaaSet.
TEST_F(StartupTest, StoredInterpretationSetOpensOrFallsBackToTheFirstByName) {
    ASSERT_TRUE(Start().Created());
    // The texts are read when first needed, not at start.
    EXPECT_EQ(DB.TableAstro, nullptr);
    EXPECT_EQ(DB.Astro()->tableName(), "AstroCZ");  // the default "Sada"
    EXPECT_TRUE(DB.Astro()->isOpen());
    EXPECT_EQ(DB.Astro(), DB.TableAstro.get());
    Stop();
    // Another set chosen before the active one was read is the one read.
    ASSERT_TRUE(Start().Created());
    // Choosing a set before DB.Astro() is first called means that set is the one read.
    ASSERT_TRUE(SelectInterpretationSet("AstroEN"));
    EXPECT_EQ(DB.Astro()->tableName(), "AstroEN");
    EXPECT_TRUE(DB.Astro()->isOpen());
    Stop();
    // A set whose name sorts first, added last.
    ASSERT_TRUE(Exec(home->File("texty"), "CREATE TABLE AaaSet AS SELECT * FROM AstroCZ"));
    ASSERT_TRUE(Exec(home->File("texty"), "INSERT INTO Sady (Nazev, Popis, Tbl) VALUES ('Aaa first', '', 'AaaSet')"));
    const std::pair<const char*, const char*> cases[] = {
        {"AstroSK", "AstroSK"},
        {"NoSuchSet", "AaaSet"},
        {"astroen", "AaaSet"},  // the match is exact
    };
    // Each stored value either names an existing table exactly or falls back to AaaSet; "astroen"
    // differs from "AstroEN" only in case and still falls back.
    for (const auto& [stored, expected] : cases) {
        SCOPED_TRACE(stored);
        // The row is deleted first, so that exactly one "Sada" row is present.
        ASSERT_TRUE(Exec(home->File("personal"), "DELETE FROM Sets WHERE Klic = 'Sada'"));
        ASSERT_TRUE(Exec(home->File("personal"), "INSERT INTO Sets (Klic, Value) VALUES ('Sada', ?1)", {stored}));
        ASSERT_TRUE(Start().Created());
        ASSERT_NE(DB.Astro(), nullptr);
        EXPECT_EQ(DB.Astro()->tableName(), expected);
        EXPECT_TRUE(DB.Astro()->isOpen());
        Stop();
    }
}

// A set whose table cannot be read is reported by its name, the texts file is neither restored nor
// kept aside, and its backup stays as it was.
TEST_F(StartupTest, ASetThatCannotBeReadIsToldOnceAndKeepsTheCopyOfTheTexts) {
    struct Case {
        const char* what;
        const char* table;
        const char* name;
        const char* spoil;
        bool active;
    };
    const Case cases[] = {
        {"another set's table missing", "AstroEN", "English", "DROP TABLE AstroEN", false},
        {"the active set's table missing", "AstroCZ", "Česky", "DROP TABLE AstroCZ", true},
        {"a set's table without its texts", "AstroSK", "Slovensky", "ALTER TABLE AstroSK DROP COLUMN Vyklad", false},
        {"a set of the user's own", "1121940519", "Moje texty", "DROP TABLE \"1121940519\"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh home for each case, so that the spoils of earlier cases do not add up.
        home.reset();
        home = std::make_unique<TempHome>();
        ASSERT_TRUE(Start().Created());
        Stop();
        if (std::string(c.table) == "1121940519") {
            // WHERE 0 copies the columns of AstroCZ without any rows; the start after it puts the
            // user's set into the backup too.
            ASSERT_TRUE(Exec(home->File("texty"), "CREATE TABLE \"1121940519\" AS SELECT * FROM AstroCZ WHERE 0"));
            ASSERT_TRUE(Exec(home->File("texty"), "INSERT INTO Sady (Nazev, Popis, Tbl) VALUES ('Moje texty', '', '1121940519')"));
            ASSERT_TRUE(Start().Created());
            Stop();
        }
        const std::string copy = shelltest::ReadAll(home->Backup("texty"));
        ASSERT_TRUE(Exec(home->File("texty"), c.spoil));
        // A row added after the spoil; finding it after the start shows that the live file was
        // kept, not restored.
        ASSERT_TRUE(Exec(home->File("texty"), "INSERT INTO Symbol (Typ, Uhel, NoteEN) VALUES (2, 7, 'kept')"));
        // Each of the two starts reports it again, with exactly one message.
        for (int start = 0; start < 2; ++start) {
            ASSERT_TRUE(Start().Created());
            ASSERT_EQ(messages.size(), 1u) << Joined(messages);
            // The set by its name, not by its table.
            EXPECT_TRUE(Contains(messages[0], c.name)) << messages[0];
            EXPECT_FALSE(Contains(messages[0], c.table)) << messages[0];
            // The message does not start with phrase 1206, so nothing was restored.
            EXPECT_NE(messages[0].rfind(SeedPhrase(1206), 0), 0u) << "not restored";
            // The user's texts stay; the older copy is not overwritten by the incomplete file.
            EXPECT_EQ(QueryValue(home->File("texty"), "SELECT NoteEN FROM Symbol WHERE Typ = 2 AND Uhel = 7").toText(), "kept");
            EXPECT_EQ(shelltest::ReadAll(home->Backup("texty")), copy);
            EXPECT_FALSE(fs::exists(home->Backup("texty") + ".damaged"));
            ASSERT_NE(DB.Astro(), nullptr);
            EXPECT_EQ(DB.Astro()->tableName(), "AstroCZ");
            // AstroCZ stays the active set's name; it opens only when its own table is the one
            // still present.
            EXPECT_EQ(DB.Astro()->isOpen(), !c.active);
            Stop();
        }
    }
}

}  // namespace
