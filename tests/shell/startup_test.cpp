// Start-up and close of the main window in a temporary home: the data folder,
// backups, restore of missing and damaged files, a file that cannot be checked,
// the data-version update, and the pending changes written at close.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <sys/stat.h>
#include <filesystem>
#include <fstream>
#include <map>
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
#include "wheel/Kresli.h"

namespace fs = std::filesystem;
using shelltest::Exec;
using shelltest::QueryValue;
using shelltest::TempHome;

namespace {

class StartupTest : public ::testing::Test {
protected:
    void SetUp() override {
        shelltest::ResetShellState();
        home.reset();
        home = std::make_unique<TempHome>();
        StartupMessageBox = [this](const std::string& t) { messages.push_back(t); };
        TFrmDotaz::AutoAnswer = true;
        LocalNow = [] { return EncodeDate(2024, 5, 10) + EncodeTime(12, 0); };
        LanguageIndex = 2;
        TempPersonId = 0;
        DataUpdatePending = false;
    }
    void TearDown() override {
        form.reset();
        shelltest::ResetShellState();
        StartupMessageBox = nullptr;
        home.reset();
    }

    // Creates the main window (its creation half of start-up runs).
    TForm1& Start() {
        form.reset();
        messages.clear();
        LanguageIndex = 2;
        AppReady = false;
        form = std::make_unique<TForm1>();
        return *form;
    }
    // Ends the program the way closing the main window does, and lets go of the files.
    void Stop() {
        if (form) form->FormClose();
        form.reset();
        DB.CloseAll();
        ResetSettingsStore();
    }
    // The text of a phrase as the shipped phrase table holds it, by default in the
    // language of the shipped "jazyk" (Czech).
    std::string SeedPhrase(int id, const std::string& column = "CZ") {
        return QueryValue(shelltest::SeedDir() + "/program.dbm", "SELECT " + column + " FROM Fraze WHERE ID = ?1", {id})
            .toText();
    }

    std::unique_ptr<TempHome> home;
    std::unique_ptr<TForm1> form;
    std::vector<std::string> messages;
};

bool IsSound(const std::string& file, const std::string& name) {
    return CheckDatabase(name, file).status == db::CheckStatus::Ok;
}

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Names in a folder that a temporary copy carries.
std::vector<std::string> TemporaryFilesIn(const std::string& dir) {
    std::vector<std::string> found;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir, ec))
        if (Contains(e.path().filename().string(), ".tmp-")) found.push_back(e.path().string());
    return found;
}

TEST_F(StartupTest, FreshHomeGetsDataFolderDatabasesAndBackups) {
    ASSERT_FALSE(fs::exists(home->DataFolder()));
    ASSERT_TRUE(Start().Created());
    EXPECT_TRUE(messages.empty()) << messages.front();
    EXPECT_EQ(DataFolder, home->DataFolder());
    for (const char* name : kStartupDatabases) {
        EXPECT_TRUE(IsSound(home->File(name), name)) << name;
        EXPECT_TRUE(IsSound(home->Backup(name), name)) << name;
    }
    Stop();

    // The backup copy is refreshed from the live file at every start.
    ASSERT_TRUE(Exec(home->File("personal"), "INSERT INTO Sets (Klic, Value) VALUES ('ProbeKey', 'fresh')"));
    ASSERT_TRUE(Start().Created());
    EXPECT_TRUE(messages.empty());
    Stop();
    EXPECT_EQ(QueryValue(home->Backup("personal"), "SELECT Value FROM Sets WHERE Klic = 'ProbeKey'").toText(),
              "fresh");
}

// One write of a file: a copy takes its place by a rename (a new inode) and a
// write in place changes its modification time.
struct FileStamp {
    ino_t inode = 0;
    int64_t mtimeNs = 0;
    bool operator==(const FileStamp& o) const { return inode == o.inode && mtimeNs == o.mtimeNs; }
};
FileStamp StampOf(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return {};
    return {st.st_ino, int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

TEST_F(StartupTest, ABackupThatHoldsItsFileIsNotWrittenAgain) {
    auto stamps = [&] {
        std::map<std::string, FileStamp> m;
        for (const char* name : kStartupDatabases) m[name] = StampOf(home->Backup(name));
        return m;
    };
    // The first start writes every copy; the close's own writes reach them at the next start.
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(Start().Created());
        Stop();
    }
    std::map<std::string, FileStamp> before = stamps();
    ASSERT_TRUE(Start().Created());
    EXPECT_TRUE(messages.empty());
    for (const char* name : kStartupDatabases) EXPECT_EQ(StampOf(home->Backup(name)), before[name]) << name;
    Stop();

    // A file changed since is copied again; the others stay as they are.
    ASSERT_TRUE(Exec(home->File("personal"), "INSERT INTO Sets (Klic, Value) VALUES ('ProbeKey', 'changed')"));
    before = stamps();
    ASSERT_TRUE(Start().Created());
    for (const char* name : kStartupDatabases)
        EXPECT_EQ(StampOf(home->Backup(name)) == before[name], std::string(name) != "personal") << name;
    EXPECT_EQ(QueryValue(home->Backup("personal"), "SELECT Value FROM Sets WHERE Klic = 'ProbeKey'").toText(),
              "changed");
    Stop();

    // A copy equal to its file until the file was damaged (its size kept) stays as it was.
    ASSERT_TRUE(Start().Created());
    Stop();
    const FileStamp copyStamp = StampOf(home->Backup("texty"));
    const std::string goodCopy = shelltest::ReadAll(home->Backup("texty"));
    shelltest::CorruptMiddle(home->File("texty"));
    ASSERT_EQ(fs::file_size(home->File("texty")), goodCopy.size());
    ASSERT_TRUE(Start().Created());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].rfind(SeedPhrase(1206), 0), 0u) << messages[0];
    EXPECT_TRUE(IsSound(home->File("texty"), "texty"));
    EXPECT_EQ(StampOf(home->Backup("texty")), copyStamp);
    EXPECT_EQ(shelltest::ReadAll(home->Backup("texty")), goodCopy);
    Stop();
}

TEST_F(StartupTest, MissingFileIsRestoredAndReportedWithPhrase1206) {
    for (const char* name : {"personal", "program", "lunar", "kelt"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(Start().Created());
        Stop();
        ASSERT_TRUE(fs::remove(home->File(name)));
        ASSERT_TRUE(Start().Created());
        EXPECT_TRUE(IsSound(home->File(name), name));
        ASSERT_EQ(messages.size(), 1u);
        // The phrase, then the file it concerns; nothing stood in its place.
        EXPECT_EQ(messages[0].rfind(SeedPhrase(1206), 0), 0u) << messages[0];
        EXPECT_TRUE(Contains(messages[0], "„" + home->File(name) + "“")) << messages[0];
        EXPECT_FALSE(Contains(messages[0], ".damaged")) << messages[0];
        Stop();
    }
}

TEST_F(StartupTest, DamagedFileIsKeptAsideRestoredAndReported) {
    for (const char* name : {"texty", "personal"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(Start().Created());
        Stop();
        const std::string goodCopy = shelltest::ReadAll(home->Backup(name));
        shelltest::CorruptMiddle(home->File(name));
        ASSERT_EQ(db::IntegrityCheck(home->File(name), RequiredTables(name)).status, db::CheckStatus::Damaged);
        const std::string damaged = shelltest::ReadAll(home->File(name));

        ASSERT_TRUE(Start().Created());
        ASSERT_EQ(messages.size(), 1u);
        const std::string aside = home->Backup(name) + ".damaged";
        EXPECT_EQ(messages[0].rfind(SeedPhrase(1206), 0), 0u) << messages[0];
        EXPECT_TRUE(Contains(messages[0], "„" + home->File(name) + "“")) << messages[0];
        EXPECT_TRUE(Contains(messages[0], "„" + aside + "“")) << messages[0];
        ASSERT_TRUE(fs::exists(aside));
        EXPECT_EQ(shelltest::ReadAll(aside), damaged);
        EXPECT_TRUE(IsSound(home->File(name), name));
        // The bad file never replaces the good copy.
        EXPECT_EQ(shelltest::ReadAll(home->Backup(name)), goodCopy);
        Stop();

        // The start after it runs normally.
        ASSERT_TRUE(Start().Created());
        EXPECT_TRUE(messages.empty());
        Stop();
    }
}

TEST_F(StartupTest, FileThatCannotBeCheckedIsLeftUntouched) {
    ASSERT_TRUE(Start().Created());
    Stop();
    const std::string before = shelltest::ReadAll(home->File("lunar"));
    const std::string backupBefore = shelltest::ReadAll(home->Backup("lunar"));
    {
        db::Connection holder;
        ASSERT_TRUE(holder.open(home->File("lunar")));
        ASSERT_TRUE(holder.exec("BEGIN EXCLUSIVE")) << holder.errorMessage();
        ASSERT_TRUE(holder.exec("UPDATE Luna SET Tema = Tema"));

        EXPECT_FALSE(Start().Created());
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_NE(messages[0].find("lunar.dbm"), std::string::npos) << messages[0];
        EXPECT_NE(messages[0], SeedPhrase(1206));
        form.reset();
        DB.CloseAll();
        holder.rollback();
    }
    EXPECT_EQ(shelltest::ReadAll(home->File("lunar")), before);
    EXPECT_EQ(shelltest::ReadAll(home->Backup("lunar")), backupBefore);
    EXPECT_FALSE(fs::exists(home->Backup("lunar") + ".damaged"));
    EXPECT_FALSE(fs::exists(home->File("lunar") + ".damaged"));

    ASSERT_TRUE(Start().Created());
    EXPECT_TRUE(messages.empty());
    Stop();
}

TEST_F(StartupTest, MissingPhrase1455EndsWithTheUpdateAndTheNextStartIsNormal) {
    const std::string seeds = home->UsePrivateSeeds();
    ASSERT_TRUE(Start().Created());
    Stop();
    // An older phrase table in the data folder; a manual to be replaced with it.
    ASSERT_TRUE(Exec(home->File("program"), "DELETE FROM Fraze WHERE ID = 1455"));
    { std::ofstream(home->DataFolder() + "ManualOB4.pdf") << "old manual"; }
    // Only the copy installed with the program carries this marker.
    ASSERT_TRUE(Exec(seeds + "/program.dbm", "INSERT INTO Fraze (ID, CZ, SK, EN) VALUES (999999, 'm', 'm', 'm')"));

    ASSERT_TRUE(Start().Created());
    EXPECT_TRUE(messages.empty());
    form->FormShow();
    ASSERT_EQ(TFrmDotaz::ShownTexts.size(), 1u);
    EXPECT_EQ(TFrmDotaz::ShownTexts[0], "Program nyní bude ukončen, aby mohla být dokončena jeho aktualizace.");
    EXPECT_EQ(DialogMode, 2);
    EXPECT_TRUE(DataUpdatePending);
    // The window closes itself from the event loop.
    for (int i = 0; i < 5 && fs::exists(home->File("program")); ++i) QCoreApplication::processEvents();
    EXPECT_FALSE(fs::exists(home->File("program")));
    EXPECT_FALSE(fs::exists(home->Backup("program")));
    EXPECT_FALSE(fs::exists(home->DataFolder() + "ManualOB4.pdf"));
    for (const char* name : {"personal", "texty", "lunar", "kelt"}) EXPECT_TRUE(fs::exists(home->File(name))) << name;
    form.reset();
    DB.CloseAll();

    // The next start takes the installed copy and runs normally.
    TFrmDotaz::ShownTexts.clear();
    DataUpdatePending = false;
    ASSERT_TRUE(Start().Created());
    EXPECT_TRUE(HasPhrase(1455));
    EXPECT_TRUE(HasPhrase(999999));
    form->FormShow();
    EXPECT_TRUE(TFrmDotaz::ShownTexts.empty()) << TFrmDotaz::ShownTexts.front();
    EXPECT_FALSE(DataUpdatePending);
    Stop();
    EXPECT_TRUE(fs::exists(home->File("program")));
}

TEST_F(StartupTest, MissingProgramDatabaseComesFromTheInstalledCopyBeforeTheBackup) {
    home->UsePrivateSeeds();
    ASSERT_TRUE(Start().Created());
    Stop();
    ASSERT_TRUE(Exec(home->Backup("program"), "DELETE FROM Fraze WHERE ID = 1455"));
    ASSERT_TRUE(fs::remove(home->File("program")));
    ASSERT_TRUE(Start().Created());
    EXPECT_TRUE(HasPhrase(1455));
    form->FormShow();
    EXPECT_TRUE(TFrmDotaz::ShownTexts.empty()) << TFrmDotaz::ShownTexts.front();
    EXPECT_FALSE(DataUpdatePending);
    Stop();
}

// One pending change of a cached table and how to find it in the file afterwards.
struct PendingCase {
    const char* table;
    const char* file;
    std::function<void(db::Dataset&)> change;
    const char* checkSql;
    const char* expected;
};

TEST_F(StartupTest, PendingChangesOfEveryCachedTableReachTheFilesAtClose) {
    ASSERT_TRUE(Start().Created());
    auto insertWith = [](std::vector<std::pair<const char*, db::Value>> values) {
        return [values](db::Dataset& t) {
            t.insert();
            for (const auto& [f, v] : values) t.setValue(f, v);
            ASSERT_TRUE(t.post());
        };
    };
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
        {DB.TableLC.get(),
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
        {DB.TableAstro.get(),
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
        ASSERT_TRUE(table->cachedUpdates());
        // Without the write-through hooks the change stays pending until the close.
        table->hooks = {};
        c.change(*table);
        EXPECT_TRUE(table->UpdatesPending());
    }
    EXPECT_TRUE(CloseDatabases().empty());
    form.reset();
    DB.CloseAll();
    ResetSettingsStore();
    for (const auto& [table, c] : cases) {
        SCOPED_TRACE(c.table);
        db::Value v = QueryValue(home->File(c.file), c.checkSql);
        if (v.type() == db::Value::Type::Real)
            EXPECT_DOUBLE_EQ(v.toDouble(), std::stod(c.expected));
        else
            EXPECT_EQ(v.toText(), c.expected);
    }
}

TEST_F(StartupTest, TemporaryPersonAtClose) {
    struct Case {
        const char* what;
        bool refuse;      // the before-delete hook refuses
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
            if (k.alone && std::string(name) == "Keep Me") continue;
            osoby.insert();
            osoby.setValue("Jmeno", name);
            ASSERT_TRUE(osoby.post());
        }
        ASSERT_TRUE(osoby.ApplyUpdates().ok);
        osoby.CommitUpdates();
        ASSERT_TRUE(osoby.locate("Jmeno", db::Value("Temporary")));
        const int tempId = static_cast<int>(osoby.asInt("ID"));
        ASSERT_GT(tempId, 0);
        if (!k.alone) ASSERT_TRUE(osoby.locate("Jmeno", db::Value("Keep Me")));
        TempPersonId = k.knownId ? tempId : tempId + 1000;
        TFrmDotaz::ShownTexts.clear();
        if (k.refuse) osoby.hooks.beforeDelete = [](db::Dataset&) { throw SilentAbort{}; };
        // A change elsewhere that must reach its file whatever happens to the person.
        ASSERT_TRUE(DB.TableStat->locate("ID", db::Value(167)));
        DB.TableStat->edit();
        DB.TableStat->setValue("StatEN", std::string("Eastern ") + k.what);
        ASSERT_TRUE(DB.TableStat->post());

        CloseDatabases();
        form.reset();
        DB.CloseAll();
        ResetSettingsStore();
        TempPersonId = 0;
        const std::string personal = home->File("personal");
        EXPECT_EQ(QueryValue(personal, "SELECT StatEN FROM Stat WHERE ID = 167").toText(),
                  std::string("Eastern ") + k.what);
        EXPECT_EQ(QueryValue(personal, "SELECT COUNT(*) FROM Osoby WHERE ID = ?1", {tempId}).toInt(),
                  k.tempKept ? 1 : 0);
        EXPECT_EQ(QueryValue(personal, "SELECT COUNT(*) FROM Osoby WHERE Jmeno = 'Keep Me'").toInt(), k.alone ? 0 : 1);
        EXPECT_TRUE(TFrmDotaz::ShownTexts.empty());
        ASSERT_TRUE(Exec(personal, "DELETE FROM Osoby"));
    }
}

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
    for (size_t i = 0; i < 3; ++i) EXPECT_TRUE(db::EqualsFolded(cols.rows[i][1].toText(), names[i])) << i;
    EXPECT_TRUE(db::EqualsFolded(cols.rows[2][2].toText(), "TEXT"));
    // A note that looks like a number stays text.
    DB.TablePoznObjekt->insert();
    DB.TablePoznObjekt->setValue("ID", 31);
    DB.TablePoznObjekt->setValue("Text", "1.50");
    ASSERT_TRUE(DB.TablePoznObjekt->post());
    Stop();
    EXPECT_EQ(QueryValue(home->File("personal"), "SELECT typeof(Text) || ':' || Text FROM PoznObjekt").toText(),
              "text:1.50");
}

TEST_F(StartupTest, StoredInterpretationSetOpensOrFallsBackToTheFirstByName) {
    ASSERT_TRUE(Start().Created());
    EXPECT_EQ(DB.TableAstro->tableName(), "AstroCZ");  // the default "Sada"
    Stop();
    // A set whose name sorts first, added last.
    ASSERT_TRUE(Exec(home->File("texty"), "CREATE TABLE AaaSet AS SELECT * FROM AstroCZ"));
    ASSERT_TRUE(Exec(home->File("texty"), "INSERT INTO Sady (Nazev, Popis, Tbl) VALUES ('Aaa first', '', 'AaaSet')"));
    const std::pair<const char*, const char*> cases[] = {
        {"AstroSK", "AstroSK"},
        {"NoSuchSet", "AaaSet"},
        {"astroen", "AaaSet"},  // the match is exact
    };
    for (const auto& [stored, expected] : cases) {
        SCOPED_TRACE(stored);
        ASSERT_TRUE(Exec(home->File("personal"), "DELETE FROM Sets WHERE Klic = 'Sada'"));
        ASSERT_TRUE(Exec(home->File("personal"), "INSERT INTO Sets (Klic, Value) VALUES ('Sada', ?1)", {stored}));
        ASSERT_TRUE(Start().Created());
        ASSERT_NE(DB.TableAstro, nullptr);
        EXPECT_EQ(DB.TableAstro->tableName(), expected);
        EXPECT_TRUE(DB.TableAstro->isOpen());
        Stop();
    }
}

}  // namespace

namespace {

TEST_F(StartupTest, EmptyOrHalfFilledDataFolderStartsNormally) {
    struct Case {
        const char* what;
        std::function<void(TempHome&)> prepare;
        std::vector<std::string> told;  // databases the one notice names; none: no notice
    };
    auto seedInto = [](TempHome& h, const char* name, const std::string& to) {
        fs::copy_file(shelltest::SeedDir() + "/" + name + ".dbm", to);
    };
    const Case cases[] = {
        {"empty data folder", [](TempHome& h) { fs::create_directories(h.DataFolder()); }, {}},
        {"half-filled by an interrupted first start",
         [&](TempHome& h) {
             fs::create_directories(h.DataFolder());
             seedInto(h, "personal", h.File("personal"));
             seedInto(h, "program", h.File("program"));
             // A copy that was being written when the start was killed.
             std::ofstream(h.File("texty") + ".tmp-Ab12Cd") << "half a database";
         },
         {"texty.dbm", "lunar.dbm", "kelt.dbm"}},
        {"a database missing together with its copy",
         [&](TempHome& h) {
             fs::create_directories(h.DataFolder() + "BackUp");
             for (const char* n : {"personal", "program", "texty", "kelt"}) {
                 seedInto(h, n, h.File(n));
                 seedInto(h, n, h.Backup(n));
             }
         },
         {"lunar.dbm"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        home.reset();
        home = std::make_unique<TempHome>();
        c.prepare(*home);
        ASSERT_TRUE(Start().Created()) << (messages.empty() ? "" : messages.front());
        if (c.told.empty()) {
            EXPECT_TRUE(messages.empty()) << messages.front();
        } else {
            ASSERT_EQ(messages.size(), 1u);
            for (const std::string& f : c.told) EXPECT_TRUE(Contains(messages[0], f)) << messages[0];
        }
        for (const char* name : kStartupDatabases) {
            EXPECT_TRUE(IsSound(home->File(name), name)) << name;
            EXPECT_TRUE(IsSound(home->Backup(name), name)) << name;
        }
        EXPECT_TRUE(fs::exists(home->File("color")));
        EXPECT_TRUE(TemporaryFilesIn(home->DataFolder()).empty());
        Stop();
        ASSERT_TRUE(Start().Created());
        EXPECT_TRUE(messages.empty()) << messages.front();
        Stop();
    }
}

TEST_F(StartupTest, FirstStartThatFailsHalfwayLeavesNoDataFolder) {
    const std::string seeds = home->UsePrivateSeeds();
    // One seed that cannot be copied: the copy stops part of the way through.
    fs::resize_file(seeds + "/kelt.dbm", 0);
    EXPECT_FALSE(Start().Created());
    EXPECT_EQ(messages.size(), 1u);
    form.reset();
    DB.CloseAll();
    EXPECT_FALSE(fs::exists(home->DataFolder()));
    EXPECT_TRUE(TemporaryFilesIn(home->path()).empty());

    // Once the installed copy is whole again, the next start is a first start.
    fs::copy_file(shelltest::SeedDir() + "/kelt.dbm", seeds + "/kelt.dbm", fs::copy_options::overwrite_existing);
    ASSERT_TRUE(Start().Created());
    EXPECT_TRUE(messages.empty()) << messages.front();
    for (const char* name : kStartupDatabases) EXPECT_TRUE(IsSound(home->File(name), name)) << name;
    Stop();
}

TEST_F(StartupTest, LeftoversOfAnInterruptedStartAreRemoved) {
    ASSERT_TRUE(Start().Created());
    Stop();
    const std::vector<std::string> leftovers = {
        home->Backup("personal") + ".tmp-Ab12Cd", home->Backup("personal") + ".tmp-Ab12Cd-journal",
        home->File("lunar") + ".tmp-Zz99Yy"};
    for (const auto& f : leftovers) std::ofstream(f) << "partial copy";
    const std::string kept = home->DataFolder() + "BackUp/notes.txt";
    std::ofstream(kept) << "the user's own file";
    const std::string oldFolder = home->path() + "/OB4.tmp-Qq11Ww";
    const std::string newFolder = home->path() + "/OB4.tmp-Rr22Tt";  // another start may be building it now
    for (const auto& d : {oldFolder, newFolder}) {
        fs::create_directories(d);
        std::ofstream(d + "/personal.dbm") << "partial";
    }
    fs::last_write_time(oldFolder, fs::file_time_type::clock::now() - std::chrono::hours(1));

    ASSERT_TRUE(Start().Created());
    EXPECT_TRUE(messages.empty()) << messages.front();
    for (const auto& f : leftovers) EXPECT_FALSE(fs::exists(f)) << f;
    EXPECT_FALSE(fs::exists(oldFolder));
    EXPECT_TRUE(fs::exists(newFolder));
    EXPECT_TRUE(fs::exists(kept));
    Stop();
}

TEST_F(StartupTest, StartupMessagesFollowTheStoredLanguage) {
    const char* const columns[3] = {"CZ", "SK", "EN"};
    // The sentence that carries a path, in each language.
    const char* const fileSentence[3] = {"Jde o soubor „", "Ide o súbor „", "The file is \""};
    const char* const folderSentence[3] = {"Jde o složku „", "Ide o priečinok „", "The folder is \""};
    const char* const checkSentence[3] = {"Soubor „", "Súbor „", "The file \""};
    for (int lang = 0; lang < 3; ++lang) {
        SCOPED_TRACE(columns[lang]);
        home.reset();
        home = std::make_unique<TempHome>();
        const std::string seeds = home->UsePrivateSeeds();
        ASSERT_TRUE(Start().Created());
        Stop();
        ASSERT_TRUE(Exec(home->File("personal"), "UPDATE Sets SET Value = ?1 WHERE Klic = 'jazyk'",
                         {std::to_string(lang)}));
        ASSERT_TRUE(Start().Created());  // the copy takes the language too
        Stop();
        const std::string col = columns[lang];
        const std::string english = "cannot";  // the technical texts say it; no message may

        // 1206: the personal file itself was missing; its copy tells the language.
        ASSERT_TRUE(fs::remove(home->File("personal")));
        ASSERT_TRUE(Start().Created());
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].rfind(SeedPhrase(1206, col), 0), 0u) << messages[0];
        EXPECT_TRUE(Contains(messages[0], fileSentence[lang] + home->File("personal"))) << messages[0];
        Stop();

        // 1202: the backup folder cannot be created (a file has its name).
        fs::rename(home->DataFolder() + "BackUp", home->path() + "/BackUp.saved");
        std::ofstream(home->DataFolder() + "BackUp") << "in the way";
        ASSERT_TRUE(Start().Created());
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].rfind(SeedPhrase(1202, col), 0), 0u) << messages[0];
        EXPECT_TRUE(Contains(messages[0], folderSentence[lang] + home->DataFolder() + "BackUp")) << messages[0];
        Stop();
        fs::remove(home->DataFolder() + "BackUp");
        fs::rename(home->path() + "/BackUp.saved", home->DataFolder() + "BackUp");

        // A file that cannot be checked.
        {
            db::Connection holder;
            ASSERT_TRUE(holder.open(home->File("lunar")));
            ASSERT_TRUE(holder.exec("BEGIN EXCLUSIVE"));
            ASSERT_TRUE(holder.exec("UPDATE Luna SET Tema = Tema"));
            EXPECT_FALSE(Start().Created());
            ASSERT_EQ(messages.size(), 1u);
            EXPECT_EQ(messages[0].rfind(checkSentence[lang] + home->File("lunar"), 0), 0u) << messages[0];
            if (lang < 2) EXPECT_FALSE(Contains(messages[0], english)) << messages[0];
            form.reset();
            DB.CloseAll();
            holder.rollback();
        }

        // 1200: damaged without a copy.
        const std::string keltCopy = shelltest::ReadAll(home->Backup("kelt"));
        const std::string keltFile = shelltest::ReadAll(home->File("kelt"));
        ASSERT_TRUE(fs::remove(home->Backup("kelt")));
        std::ofstream(home->File("kelt"), std::ios::trunc) << "not a database at all";
        EXPECT_FALSE(Start().Created());
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].rfind(SeedPhrase(1200, col), 0), 0u) << messages[0];
        EXPECT_TRUE(Contains(messages[0], home->File("kelt"))) << messages[0];
        if (lang < 2) EXPECT_FALSE(Contains(messages[0], english)) << messages[0];
        form.reset();
        DB.CloseAll();
        std::ofstream(home->File("kelt"), std::ios::trunc | std::ios::binary) << keltFile;
        std::ofstream(home->Backup("kelt"), std::ios::binary) << keltCopy;

        // 1203: missing without a copy, and no installed copy to take its place.
        ASSERT_TRUE(fs::remove(home->File("lunar")));
        ASSERT_TRUE(fs::remove(home->Backup("lunar")));
        ASSERT_TRUE(fs::remove(seeds + "/lunar.dbm"));
        EXPECT_FALSE(Start().Created());
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].rfind(SeedPhrase(1203, col), 0), 0u) << messages[0];
        EXPECT_TRUE(Contains(messages[0], fileSentence[lang] + home->File("lunar"))) << messages[0];
        form.reset();
        DB.CloseAll();
    }
}

std::string Joined(const std::vector<std::string>& texts) {
    std::string all;
    for (const std::string& t : texts) all += t + "\n--\n";
    return all;
}

bool HasColumn(const std::string& file, const std::string& table, const std::string& column) {
    return QueryValue(file, "SELECT count(*) FROM pragma_table_info(?1) WHERE name = ?2", {table, column}).toInt() == 1;
}

TEST_F(StartupTest, AFileKeptAsideIsNeverReplacedAndABadCopyLeavesBothFilesAsTheyWere) {
    ASSERT_TRUE(Start().Created());
    Stop();
    for (const char* name : {"personal", "texty", "lunar", "kelt"}) {
        SCOPED_TRACE(name);
        const std::string aside = home->Backup(name) + ".damaged";
        // The live file and its copy both damaged: nothing is moved, copied or removed.
        const std::string goodCopy = shelltest::ReadAll(home->Backup(name));
        shelltest::CorruptMiddle(home->File(name));
        shelltest::CorruptMiddle(home->Backup(name));
        const std::string live = shelltest::ReadAll(home->File(name));
        const std::string copy = shelltest::ReadAll(home->Backup(name));
        for (int start = 0; start < 2; ++start) {
            EXPECT_FALSE(Start().Created());
            ASSERT_EQ(messages.size(), 1u);
            EXPECT_TRUE(Contains(messages[0], home->File(name))) << messages[0];
            form.reset();
            DB.CloseAll();
            EXPECT_EQ(shelltest::ReadAll(home->File(name)), live);
            EXPECT_EQ(shelltest::ReadAll(home->Backup(name)), copy);
            EXPECT_FALSE(fs::exists(aside));
            EXPECT_TRUE(TemporaryFilesIn(home->DataFolder()).empty());
        }
        std::ofstream(home->Backup(name), std::ios::trunc | std::ios::binary) << goodCopy;

        // Damaged twice: each damaged file keeps a name of its own.
        std::vector<std::string> kept;
        for (const std::string& keptAs : {aside, aside + "-2"}) {
            shelltest::CorruptMiddle(home->File(name));
            kept.push_back(shelltest::ReadAll(home->File(name)));
            ASSERT_TRUE(Start().Created());
            ASSERT_EQ(messages.size(), 1u);
            EXPECT_TRUE(Contains(messages[0], keptAs)) << messages[0];
            EXPECT_TRUE(IsSound(home->File(name), name));
            Stop();
            // A later sound start keeps every damaged file.
            ASSERT_TRUE(Start().Created());
            EXPECT_TRUE(messages.empty());
            Stop();
        }
        EXPECT_EQ(shelltest::ReadAll(aside), kept[0]);
        EXPECT_EQ(shelltest::ReadAll(aside + "-2"), kept[1]);
    }
}

TEST_F(StartupTest, ATableWithoutAColumnThatIsReadIsDamagedAndTheSoundCopyStays) {
    struct Case {
        const char* name;
        const char* table;
        const char* column;
    };
    const Case cases[] = {
        {"personal", "Mista", "Sirka"}, {"texty", "Symbol", "NoteCZ"}, {"lunar", "Luna", "TextCZ"},
        {"kelt", "Kelt", "TextCZ"},     {"program", "Fraze", "CZ"},
    };
    ASSERT_TRUE(Start().Created());
    Stop();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        ASSERT_TRUE(Exec(home->File(c.name), std::string("ALTER TABLE ") + c.table + " DROP COLUMN " + c.column));
        ASSERT_TRUE(Start().Created());
        ASSERT_EQ(messages.size(), 1u);
        // Phrase 1206 names the restored file and the name the incomplete one was kept as.
        EXPECT_EQ(messages[0].rfind(SeedPhrase(1206), 0), 0u) << messages[0];
        EXPECT_TRUE(Contains(messages[0], home->File(c.name))) << messages[0];
        EXPECT_TRUE(Contains(messages[0], home->Backup(c.name) + ".damaged")) << messages[0];
        EXPECT_TRUE(HasColumn(home->File(c.name), c.table, c.column));
        EXPECT_TRUE(HasColumn(home->Backup(c.name), c.table, c.column)) << "the copy is not refreshed from it";
        EXPECT_FALSE(HasColumn(home->Backup(c.name) + ".damaged", c.table, c.column));
        Stop();
    }
    EXPECT_NE(SeedPhrase(1206).find("zálohy"), std::string::npos);
}

TEST_F(StartupTest, AJournalBesideTheBackupIsNeverPlayedIntoIt) {
    ASSERT_TRUE(Start().Created());
    Stop();
    // A journal that an outside tool left beside an older state of the copy.
    const std::string backup = home->Backup("personal");
    const std::string journal = backup + "-journal";
    {
        db::Connection tool;
        ASSERT_TRUE(tool.open(backup));
        ASSERT_TRUE(tool.exec("PRAGMA cache_size = 2"));
        ASSERT_TRUE(tool.begin());
        ASSERT_TRUE(tool.exec("UPDATE Mista SET NazevEN = NazevEN || ' (old)'"));
        ASSERT_TRUE(fs::exists(journal));
        fs::copy_file(journal, home->path() + "/stale-journal");
        ASSERT_TRUE(tool.rollback());
    }
    ASSERT_TRUE(Exec(home->File("personal"), "INSERT INTO Osoby (Jmeno) VALUES ('Newest Person')"));
    ASSERT_TRUE(Exec(home->File("personal"), "DELETE FROM Mista WHERE ID % 2 = 0"));
    ASSERT_TRUE(Exec(home->File("personal"), "VACUUM"));
    ASSERT_TRUE(Start().Created());
    Stop();
    fs::copy_file(home->path() + "/stale-journal", journal);
    const std::string copy = shelltest::ReadAll(backup);

    shelltest::CorruptMiddle(home->File("personal"));
    ASSERT_TRUE(Start().Created());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].rfind(SeedPhrase(1206), 0), 0u) << messages[0];
    EXPECT_EQ(shelltest::ReadAll(backup), copy);
    EXPECT_TRUE(fs::exists(journal));
    EXPECT_TRUE(DB.TableOsoby->locate("Jmeno", db::Value("Newest Person")));
    Stop();
    EXPECT_EQ(QueryValue(home->File("personal"), "SELECT count(*) FROM Mista WHERE NazevEN LIKE '% (old)'").toInt(), 0);
    // The next refresh replaces the copy, and the journal of the old copy goes with it.
    ASSERT_TRUE(Start().Created());
    Stop();
    EXPECT_FALSE(fs::exists(journal));
    EXPECT_TRUE(IsSound(backup, "personal"));
    EXPECT_EQ(QueryValue(backup, "SELECT count(*) FROM Osoby WHERE Jmeno = 'Newest Person'").toInt(), 1);
}

TEST_F(StartupTest, AFolderOrALinkInPlaceOfADatabaseIsMovedAsideAndTheCopyRestored) {
    struct Case {
        const char* what;
        std::function<void(const std::string&)> put;
        fs::file_type keptAs;
    };
    const Case cases[] = {
        {"a folder",
         [](const std::string& f) {
             fs::create_directory(f);
             std::ofstream(f + "/inside.txt") << "something of the user's";
         },
         fs::file_type::directory},
        {"a link to /dev/zero", [](const std::string& f) { fs::create_symlink("/dev/zero", f); }, fs::file_type::symlink},
        {"a link that leads nowhere", [](const std::string& f) { fs::create_symlink(f + ".gone", f); },
         fs::file_type::symlink},
    };
    ASSERT_TRUE(Start().Created());
    Stop();
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string file = home->File("lunar");
        ASSERT_TRUE(fs::remove(file));
        c.put(file);
        ASSERT_TRUE(Start().Created());
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_TRUE(Contains(messages[0], file)) << messages[0];
        EXPECT_EQ(fs::symlink_status(file).type(), fs::file_type::regular);
        EXPECT_TRUE(IsSound(file, "lunar"));
        const std::string aside = home->Backup("lunar") + ".damaged" + (n ? "-" + std::to_string(n + 1) : "");
        EXPECT_EQ(fs::symlink_status(aside).type(), c.keptAs) << aside;
        Stop();
        ++n;
    }
    EXPECT_EQ(shelltest::ReadAll(home->Backup("lunar") + ".damaged/inside.txt"), "something of the user's");
}

TEST_F(StartupTest, ABadColourSchemesFileIsKeptAsideAndMadeAgainWithTheShippedSchemes) {
    const std::string seedColours = shelltest::SeedDir() + "/color.dbm";
    const int shipped = QueryValue(seedColours, "SELECT count(*) FROM Seznam").toInt();
    ASSERT_GT(shipped, 0);
    struct Case {
        const char* what;
        std::function<void(const std::string&)> spoil;
    };
    const Case cases[] = {
        {"empty", [](const std::string& f) { std::ofstream(f, std::ios::trunc); }},
        {"without its table", [](const std::string& f) { ASSERT_TRUE(Exec(f, "DROP TABLE Seznam")); }},
        {"with a bad page", [](const std::string& f) { shelltest::CorruptMiddle(f); }},
    };
    ASSERT_TRUE(Start().Created());
    Stop();
    const std::string file = home->DataFolder() + "color.dbm";
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.spoil(file);
        const std::string spoilt = shelltest::ReadAll(file);
        ASSERT_TRUE(Start().Created());
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_TRUE(Contains(messages[0], file)) << messages[0];
        const std::string aside = home->DataFolder() + "BackUp/color.dbm.damaged" + (n ? "-" + std::to_string(n + 1) : "");
        EXPECT_EQ(shelltest::ReadAll(aside), spoilt);
        EXPECT_EQ(db::IntegrityCheck(file, {"Seznam", "Color"}).status, db::CheckStatus::Ok);
        EXPECT_EQ(QueryValue(file, "SELECT count(*) FROM Seznam").toInt(), shipped);
        Stop();
        // Said once.
        ASSERT_TRUE(Start().Created());
        EXPECT_TRUE(messages.empty());
        Stop();
        ++n;
    }
}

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
        home.reset();
        home = std::make_unique<TempHome>();
        ASSERT_TRUE(Start().Created());
        Stop();
        if (std::string(c.table) == "1121940519") {
            ASSERT_TRUE(Exec(home->File("texty"), "CREATE TABLE \"1121940519\" AS SELECT * FROM AstroCZ WHERE 0"));
            ASSERT_TRUE(Exec(home->File("texty"), "INSERT INTO Sady (Nazev, Popis, Tbl) VALUES ('Moje texty', '', '1121940519')"));
            ASSERT_TRUE(Start().Created());
            Stop();
        }
        const std::string copy = shelltest::ReadAll(home->Backup("texty"));
        ASSERT_TRUE(Exec(home->File("texty"), c.spoil));
        ASSERT_TRUE(Exec(home->File("texty"), "INSERT INTO Symbol (Typ, Uhel, NoteEN) VALUES (2, 7, 'kept')"));
        for (int start = 0; start < 2; ++start) {
            ASSERT_TRUE(Start().Created());
            ASSERT_EQ(messages.size(), 1u) << Joined(messages);
            // The set by its name, not by its table.
            EXPECT_TRUE(Contains(messages[0], c.name)) << messages[0];
            EXPECT_FALSE(Contains(messages[0], c.table)) << messages[0];
            EXPECT_NE(messages[0].rfind(SeedPhrase(1206), 0), 0u) << "not restored";
            // The user's texts stay; the older copy is not overwritten by the incomplete file.
            EXPECT_EQ(QueryValue(home->File("texty"), "SELECT NoteEN FROM Symbol WHERE Typ = 2 AND Uhel = 7").toText(), "kept");
            EXPECT_EQ(shelltest::ReadAll(home->Backup("texty")), copy);
            EXPECT_FALSE(fs::exists(home->Backup("texty") + ".damaged"));
            ASSERT_NE(DB.TableAstro, nullptr);
            EXPECT_EQ(DB.TableAstro->tableName(), "AstroCZ");
            EXPECT_EQ(DB.TableAstro->isOpen(), !c.active);
            Stop();
        }
    }
}

TEST_F(StartupTest, AReadOnlyDataFolderIsToldOnceAtStartAndTheProgramGoesOn) {
    ASSERT_TRUE(Start().Created());
    Stop();
    std::vector<std::string> probed;
    struct Restore {
        std::function<bool(const std::string&)> saved = FolderWritable;
        ~Restore() { FolderWritable = saved; }
    } restore;
    FolderWritable = [&](const std::string& folder) {
        probed.push_back(folder);
        return false;
    };
    ASSERT_TRUE(fs::remove_all(home->DataFolder() + "BackUp"));
    ASSERT_TRUE(Start().Created());
    ASSERT_EQ(messages.size(), 1u) << Joined(messages);
    EXPECT_TRUE(Contains(messages[0], home->path() + "/OB4")) << messages[0];
    EXPECT_EQ(probed, std::vector<std::string>{home->DataFolder()});
    EXPECT_TRUE(DB.TableOsoby->isOpen());
    Stop();
    FolderWritable = restore.saved;
    ASSERT_TRUE(Start().Created());
    EXPECT_TRUE(messages.empty());
    Stop();
}

}  // namespace
