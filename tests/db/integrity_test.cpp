// The start-up check (ok / damaged / could not check / missing) and the backup copy.
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "db/Connection.h"
#include "db/Integrity.h"
#include "db/support/db_test_util.h"

using db::CheckStatus;

namespace {

// With 4096-byte pages, 3000 rows of about 45 bytes plus their index span dozens of pages, which
// the damage cases below rely on: pages 4 to 8 for the scribble, and a cut at 10 pages. The single
// Sets row is the one the lock test counts.
const char* kSchema =
    "PRAGMA page_size = 4096;"
    "CREATE TABLE Sets (Klic TEXT, Value TEXT);"
    "CREATE TABLE Osoby (ID INTEGER PRIMARY KEY, Jmeno TEXT);"
    "CREATE INDEX OsobyJmeno ON Osoby (Jmeno);"
    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000)"
    "  INSERT INTO Osoby (Jmeno) SELECT 'person number ' || i || ' with a longish name' FROM n;"
    "INSERT INTO Sets VALUES ('jazyk', '0');";

// Sorted names let a test compare a whole folder listing against an exact vector, which catches
// any leftover temporary file.
std::vector<std::string> FilesIn(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Turning a status into text makes EXPECT_STREQ print a readable name on a mismatch; "?" comes
// back only for a value outside the four enumerators.
const char* Name(CheckStatus s) {
    switch (s) {
    case CheckStatus::Ok: return "Ok";
    case CheckStatus::Damaged: return "Damaged";
    case CheckStatus::CouldNotCheck: return "CouldNotCheck";
    case CheckStatus::Missing: return "Missing";
    }
    return "?";
}

}  // namespace

// Each test gets its own TempDir, removed when the fixture ends; sound() builds a full kSchema
// database inside it and returns the absolute path.
class IntegrityTest : public ::testing::Test {
protected:
    std::string sound(const std::string& name) {
        std::string p = dir.file(name);
        dbtest::MakeDatabase(p, kSchema);
        return p;
    }
    dbtest::TempDir dir;
};

// Each case builds its file only when make runs, so no case sees another's file. Each case then
// checks the status, a text in the message and that the message contains the path.
TEST_F(IntegrityTest, TellsSoundFilesFromDamagedOnes) {
    struct Case {
        const char* what;
        std::function<std::string()> make;
        std::vector<std::string> required;
        CheckStatus expected;
        const char* inMessage;
    };
    const Case cases[] = {
        {"sound file", [&] { return sound("ok.dbm"); }, {"Sets", "osoby"}, CheckStatus::Ok, "ok"},
        {"missing file", [&] { return dir.file("none.dbm"); }, {}, CheckStatus::Missing, "not found"},
        {"empty file",
         [&] {
             dbtest::WriteFile(dir.file("empty.dbm"), "");
             return dir.file("empty.dbm");
         },
         {},
         CheckStatus::Damaged,
         "empty"},
        {"not a database",
         [&] {
             dbtest::WriteFile(dir.file("text.dbm"), std::string(5000, 'x'));
             return dir.file("text.dbm");
         },
         {},
         CheckStatus::Damaged,
         "not an SQLite"},
        {"required table missing", [&] { return sound("notable.dbm"); }, {"Sets", "PoznObjekt"}, CheckStatus::Damaged,
         "PoznObjekt"},
        {"garbage over table pages",
         [&] {
             std::string p = sound("pages.dbm");
             // Bytes 12288 through 32767 are overwritten, which is pages 4 to 8. The header and
             // the schema page are left as they were.
             dbtest::Scribble(p, 4096 * 3, 4096 * 5);
             return p;
         },
         {},
         CheckStatus::Damaged,
         ""},
        {"garbage over the schema page",
         [&] {
             std::string p = sound("schema.dbm");
             // The overwrite starts just past SQLite's 100-byte file header, so the header still
             // reads as a database while the schema table on page 1 becomes garbage.
             dbtest::Scribble(p, 100, 3000);
             return p;
         },
         {},
         CheckStatus::Damaged,
         ""},
        {"truncated file",
         [&] {
             std::string p = sound("short.dbm");
             // The file is cut to 10 pages, far fewer than the rows need, so pages the b-trees
             // point to lie past the end of the file.
             std::filesystem::resize_file(p, 4096 * 10);
             return p;
         },
         {},
         CheckStatus::Damaged,
         ""},
        {"a folder, not a file",
         [&] {
             std::filesystem::create_directory(dir.file("folder.dbm"));
             return dir.file("folder.dbm");
         },
         {},
         CheckStatus::Damaged,
         "not a regular file"},
        {"a link to a device",
         [&] {
             // The path resolves to a device, and the expected message shows that the check judges
             // what the link reaches.
             std::filesystem::create_symlink("/dev/zero", dir.file("zero.dbm"));
             return dir.file("zero.dbm");
         },
         {},
         CheckStatus::Damaged,
         "not a regular file"},
        {"relative path", [&] { return std::string("ok.dbm"); }, {}, CheckStatus::CouldNotCheck, "absolute"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string p = c.make();
        // A snapshot is taken only for regular files. Missing, folder and device paths read as
        // empty, and an empty snapshot skips the unchanged-file check.
        std::string before = std::filesystem::is_regular_file(p) ? dbtest::ReadFile(p) : "";
        db::CheckResult r = db::IntegrityCheck(p, c.required);
        EXPECT_STREQ(Name(r.status), Name(c.expected)) << r.message;
        // An empty inMessage is found at position 0, so the garbage cases check only the status
        // and the path.
        EXPECT_NE(r.message.find(c.inMessage), std::string::npos) << r.message;
        EXPECT_NE(r.message.find(p), std::string::npos) << "the message names the file";
        if (!before.empty()) EXPECT_EQ(dbtest::ReadFile(p), before) << "the check never changes the file";
    }
}

// An exclusive transaction holding an uncommitted insert must make the check report the file as
// locked. The later commit yields two Sets rows, kSchema's one plus this one, which shows the
// check neither broke the lock holder nor undid its work.
TEST_F(IntegrityTest, LockedFileCouldNotBeCheckedAndIsLeftAlone) {
    std::string p = sound("locked.dbm");
    db::Connection other;
    ASSERT_TRUE(other.open(p));
    ASSERT_TRUE(other.exec("BEGIN EXCLUSIVE"));
    ASSERT_TRUE(other.exec("INSERT INTO Sets VALUES ('x', 'y')"));
    db::CheckResult r = db::IntegrityCheck(p, {"Sets"});
    EXPECT_EQ(r.status, CheckStatus::CouldNotCheck) << r.message;
    EXPECT_NE(r.message.find("locked"), std::string::npos) << r.message;
    ASSERT_TRUE(other.exec("COMMIT"));
    EXPECT_EQ(other.query("SELECT count(*) FROM Sets").rows[0][0].toInt(), 2);
    other.close();
    // Once the other connection closes, the same file checks Ok, so the earlier status came from
    // the lock alone.
    EXPECT_EQ(db::IntegrityCheck(p, {"Sets"}).status, CheckStatus::Ok);
}

TEST_F(IntegrityTest, UnreadableFileCouldNotBeChecked) {
    std::string p = sound("private.dbm");
    // OpenFileForCheck is a replaceable function pointer; the real one is kept so it can be put
    // back after each case.
    auto* const real = db::OpenFileForCheck;
    struct Case {
        int error;
        db::Fault fault;
    };
    for (const Case& c : {Case{EACCES, db::Fault::NoPermission}, Case{EIO, db::Fault::Other}}) {
        SCOPED_TRACE(c.error);
        // Only a captureless lambda converts to the function pointer, so the errno to fake travels
        // through a static instead of a capture.
        static int refusal;
        refusal = c.error;
        // The fake fails every open with the chosen errno. EACCES must map to Fault::NoPermission
        // and EIO to Fault::Other, and the message must carry strerror's text for that errno.
        db::OpenFileForCheck = [](const char*, int) {
            errno = refusal;
            return -1;
        };
        db::CheckResult r = db::IntegrityCheck(p);
        // The real function is restored before the expectations, so later calls never run against
        // the fake.
        db::OpenFileForCheck = real;
        EXPECT_EQ(r.status, CheckStatus::CouldNotCheck) << r.message;
        EXPECT_EQ(r.fault, c.fault);
        EXPECT_NE(r.message.find(std::strerror(c.error)), std::string::npos) << r.message;
    }
    // The file itself was sound all along.
    EXPECT_EQ(db::IntegrityCheck(p).status, CheckStatus::Ok);
}

TEST_F(IntegrityTest, BackupReplacesTargetThroughRename) {
    std::string src = sound("personal.dbm");
    std::filesystem::create_directory(dir.file("BackUp"));
    std::string dst = dir.file("BackUp/personal.dbm");
    dbtest::MakeDatabase(dst, "CREATE TABLE Old (x);");
    // A second name for the old target: an in-place rewrite would change it too.
    std::string oldLink = dir.file("old-link.dbm");
    std::filesystem::create_hard_link(dst, oldLink);
    std::string oldBytes = dbtest::ReadFile(dst);

    db::BackupResult r = db::Backup(src, dst);
    ASSERT_TRUE(r.ok) << r.message;
    // Unchanged bytes under the second name show the old file's contents were never touched; the
    // target name now points at a new file.
    EXPECT_EQ(dbtest::ReadFile(oldLink), oldBytes);
    EXPECT_EQ(FilesIn(dir.file("BackUp")), std::vector<std::string>{"personal.dbm"}) << "no temporary file left";
    db::Connection c;
    ASSERT_TRUE(c.open(dst, db::OpenMode::ReadOnly));
    // Old existed only in the replaced file. Its absence, together with kSchema's 3000 rows, shows
    // the target now holds the source.
    EXPECT_FALSE(c.hasTable("Old"));
    EXPECT_EQ(c.query("SELECT count(*) FROM Osoby").rows[0][0].toInt(), 3000);
    EXPECT_EQ(db::IntegrityCheck(dst, {"Sets", "Osoby"}).status, CheckStatus::Ok);
}

// Every case must fail with a message, while the existing backup keeps its exact bytes and no
// temporary file is left beside it.
TEST_F(IntegrityTest, FailedBackupLeavesTargetIntact) {
    std::filesystem::create_directory(dir.file("BackUp"));
    std::string dst = dir.file("BackUp/texty.dbm");
    dbtest::MakeDatabase(dst, "CREATE TABLE Sady (Nazev, Popis, Tbl);");
    const std::string good = dbtest::ReadFile(dst);

    // The 8192 bytes of 'g' are two pages of data that is not a database; the empty file and the
    // missing path cover the other refusals of a source.
    dbtest::WriteFile(dir.file("garbage.dbm"), std::string(8192, 'g'));
    dbtest::WriteFile(dir.file("empty.dbm"), "");
    struct Case {
        const char* what;
        std::string from, to;
    };
    // In 'target folder missing' dst serves only as the source, so its bytes must still be
    // unchanged afterwards.
    const Case cases[] = {
        {"source not a database", dir.file("garbage.dbm"), dst},
        {"source empty", dir.file("empty.dbm"), dst},
        {"source missing", dir.file("missing.dbm"), dst},
        {"relative source", "garbage.dbm", dst},
        {"same file", dst, dst},
        {"target folder missing", dst, dir.file("nowhere/texty.dbm")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        db::BackupResult r = db::Backup(c.from, c.to);
        EXPECT_FALSE(r.ok);
        EXPECT_FALSE(r.message.empty());
        EXPECT_EQ(dbtest::ReadFile(dst), good);
        EXPECT_EQ(FilesIn(dir.file("BackUp")), std::vector<std::string>{"texty.dbm"});
    }
}

// The source stays open on another connection during the copy, and the target does not exist
// beforehand; the result must still check Ok.
TEST_F(IntegrityTest, BackupCreatesMissingTargetAndCopiesOpenSource) {
    std::string src = sound("lunar.dbm");
    db::Connection live;
    ASSERT_TRUE(live.open(src));  // the program's own connection may be open
    std::string dst = dir.file("copy.dbm");
    db::BackupResult r = db::Backup(src, dst);
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_EQ(db::IntegrityCheck(dst, {"Sets"}).status, CheckStatus::Ok);
}

// The third argument names a listing table and column, here Sady.Tbl, whose values name further
// tables the check requires.
TEST_F(IntegrityTest, TablesNamedByAListingColumnAreRequired) {
    struct Case {
        const char* what;
        const char* sql;  // run on a sound file with a listing table "Sady"
        CheckStatus expected;
        const char* missing;  // the table the result names
    };
    const Case cases[] = {
        {"every listed table there", "", CheckStatus::Ok, ""},
        {"a listed table dropped", "DROP TABLE SetB;", CheckStatus::Damaged, "SetB"},
        {"names matched without letter case", "UPDATE Sady SET Tbl = 'seta' WHERE Tbl = 'SetA';", CheckStatus::Ok, ""},
        {"empty and null names name nothing", "INSERT INTO Sady VALUES ('e', ''), ('n', NULL);", CheckStatus::Ok, ""},
        {"a name that is no table", "INSERT INTO Sady VALUES ('x', 'Nowhere\"; DROP TABLE Sets; --');",
         CheckStatus::Damaged, "Nowhere\"; DROP TABLE Sets; --"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // &c - cases is the case index, 0 to 4, which gives each case its own file.
        std::string p = dir.file(std::string("sets-") + std::to_string(&c - cases) + ".dbm");
        // The case's SQL runs after the base script, so each case starts from a Sady that lists
        // SetA and SetB, both present.
        dbtest::MakeDatabase(p, std::string(kSchema) +
                                    "CREATE TABLE Sady (Nazev TEXT, Tbl TEXT);"
                                    "INSERT INTO Sady VALUES ('A', 'SetA'), ('B', 'SetB');"
                                    "CREATE TABLE SetA (x); CREATE TABLE SetB (x);" + c.sql);
        db::CheckResult r = db::IntegrityCheck(p, {"Sets", "Sady"}, {{"Sady", "Tbl"}});
        EXPECT_STREQ(Name(r.status), Name(c.expected)) << r.message;
        EXPECT_EQ(r.table, c.missing);
        // An expected missing name must also come with Fault::MissingTable; cases expecting no
        // name skip this check.
        if (*c.missing) EXPECT_EQ(r.fault, db::Fault::MissingTable);
        db::Connection check;
        ASSERT_TRUE(check.open(p, db::OpenMode::ReadOnly));
        // The listed name that holds quotes and SQL text must be reported as a missing table and
        // must not run as a statement: Sets still exists afterwards.
        EXPECT_TRUE(check.hasTable("Sets"));
    }
    // Without the listing table only the fixed list counts.
    std::string p = dir.file("nolist.dbm");
    dbtest::MakeDatabase(p, kSchema);
    EXPECT_EQ(db::IntegrityCheck(p, {"Sets"}, {{"Sady", "Tbl"}}).status, CheckStatus::Ok);
}

TEST_F(IntegrityTest, RequiredColumnsAndAnImmutableReadOfACopyWithAJournalBesideIt) {
    const std::string p = sound("columns.dbm");
    db::CheckRequest request;
    request.columns = {{"Osoby", {"ID", "jmeno"}}};
    // Column names match without letter case, so 'jmeno' finds Jmeno.
    EXPECT_EQ(db::IntegrityCheck(p, request).status, CheckStatus::Ok);
    request.columns = {{"Osoby", {"ID", "Jmeno", "Sex"}}};
    // A missing column gives Damaged with Fault::MissingColumn and the column's name. A table in
    // the columns map that does not exist gives MissingTable instead.
    db::CheckResult r = db::IntegrityCheck(p, request);
    EXPECT_EQ(r.status, CheckStatus::Damaged) << r.message;
    EXPECT_EQ(r.fault, db::Fault::MissingColumn);
    EXPECT_EQ(r.column, "Sex");
    request.columns = {{"Event", {"ID"}}};
    EXPECT_EQ(db::IntegrityCheck(p, request).fault, db::Fault::MissingTable);

    // A journal of an older state of the file, as an outside tool killed in a
    // transaction leaves it, beside a file that has changed since.
    const std::string journal = p + "-journal";
    {
        db::Connection tool;
        ASSERT_TRUE(tool.open(p));
        // With a two-page cache, updating all 3000 rows spills to disk while the transaction is
        // still open, so a journal holding the pre-update pages exists to be copied.
        ASSERT_TRUE(tool.exec("PRAGMA cache_size = 2"));
        ASSERT_TRUE(tool.begin());
        ASSERT_TRUE(tool.exec("UPDATE Osoby SET Jmeno = 'overwritten'"));
        ASSERT_TRUE(std::filesystem::exists(journal));
        std::filesystem::copy_file(journal, dir.file("stale"));
        ASSERT_TRUE(tool.rollback());
        // Deleting all but 10 rows and vacuuming changes the file's layout, so the saved journal
        // no longer matches it.
        ASSERT_TRUE(tool.exec("DELETE FROM Osoby WHERE ID > 10"));
        ASSERT_TRUE(tool.exec("VACUUM"));
    }
    // The stale journal goes back beside the changed file. From here the immutable check, the
    // immutable backup (third argument true) and an Immutable reader must each see the 10-row file
    // and leave both the file's bytes and the journal in place.
    std::filesystem::copy_file(dir.file("stale"), journal);
    const std::string before = dbtest::ReadFile(p);
    db::CheckRequest immutable;
    immutable.tables = {"Osoby"};
    immutable.immutable = true;
    EXPECT_EQ(db::IntegrityCheck(p, immutable).status, CheckStatus::Ok);
    const std::string copy = dir.file("copy.dbm");
    db::BackupResult b = db::Backup(p, copy, true);
    ASSERT_TRUE(b.ok) << b.message;
    EXPECT_EQ(dbtest::ReadFile(p), before);
    EXPECT_TRUE(std::filesystem::exists(journal));
    db::Connection c;
    ASSERT_TRUE(c.open(copy, db::OpenMode::ReadOnly));
    EXPECT_EQ(c.query("SELECT count(*) FROM Osoby").rows[0][0].toInt(), 10);
    db::Connection reader;
    ASSERT_TRUE(reader.open(p, db::OpenMode::Immutable)) << reader.errorMessage();
    EXPECT_EQ(reader.query("SELECT count(*) FROM Osoby").rows[0][0].toInt(), 10);
    EXPECT_TRUE(reader.isReadOnly());
    reader.close();
    EXPECT_EQ(dbtest::ReadFile(p), before);
    EXPECT_TRUE(std::filesystem::exists(journal));

    // A copy that replaces a file takes no journal of the old one.
    std::filesystem::copy_file(dir.file("stale"), copy + "-journal");
    // Replacing an existing copy must remove the journal left beside it, so the stale journal is
    // never paired with the new file.
    ASSERT_TRUE(db::Backup(p, copy, true).ok);
    EXPECT_FALSE(std::filesystem::exists(copy + "-journal"));
}

// A copy written by Backup holds its file until the file changes; anything the
// comparison cannot be sure of counts as a copy to write again.
TEST_F(IntegrityTest, ACopyIsCurrentOnlyWhileItHoldsTheFileItself) {
    namespace fs = std::filesystem;
    struct Case {
        const char* what;
        std::function<void(const std::string& file, const std::string& copy)> change;
        bool current;
    };
    // The true cases show what the comparison tolerates: a second backup, and a write that alters
    // only the header's change counter. Every false case changes the bytes, the size, the files
    // beside either one, the journal mode, or what the copy path reaches.
    const Case cases[] = {
        {"a fresh copy", [](const std::string&, const std::string&) {}, true},
        {"a copy of the copy's copy (written twice)",
         [](const std::string& file, const std::string& copy) { ASSERT_TRUE(db::Backup(file, copy).ok); }, true},
        {"a write that changes nothing but the change counter",
         [](const std::string& file, const std::string&) {
             db::Connection c;
             ASSERT_TRUE(c.open(file, db::OpenMode::ReadWrite));
             // Setting each Value to itself alters no row, yet the write bumps the header's change
             // counter, and a difference limited to that counter must not count.
             ASSERT_TRUE(c.exec("UPDATE Sets SET Value = Value"));
         }, true},
        {"a row changed in the file",
         [](const std::string& file, const std::string&) {
             db::Connection c;
             ASSERT_TRUE(c.open(file, db::OpenMode::ReadWrite));
             ASSERT_TRUE(c.exec("UPDATE Sets SET Value = '1' WHERE Klic = 'jazyk'"));
         }, false},
        {"a row added (the file grows)",
         [](const std::string& file, const std::string&) {
             db::Connection c;
             ASSERT_TRUE(c.open(file, db::OpenMode::ReadWrite));
             ASSERT_TRUE(c.exec("INSERT INTO Osoby (Jmeno) SELECT Jmeno || ' again' FROM Osoby"));
         }, false},
        {"bytes of a page of the copy changed", [](const std::string&, const std::string& copy) {
             // Eight bytes are changed 100 bytes into page 6 of the copy.
             dbtest::Scribble(copy, 5 * 4096 + 100, 8);
         }, false},
        {"the copy cut short", [](const std::string&, const std::string& copy) {
             fs::resize_file(copy, fs::file_size(copy) - 4096);
         }, false},
        {"a journal beside the file", [](const std::string& file, const std::string&) {
             // Even an empty journal or log file beside either file counts against the copy.
             dbtest::WriteFile(file + "-journal", "");
         }, false},
        {"a write-ahead log beside the file", [](const std::string& file, const std::string&) {
             dbtest::WriteFile(file + "-wal", "");
         }, false},
        {"a journal beside the copy", [](const std::string&, const std::string& copy) {
             dbtest::WriteFile(copy + "-journal", "");
         }, false},
        {"the file in write-ahead-log mode",
         [](const std::string& file, const std::string& copy) {
             {
                 db::Connection c;
                 ASSERT_TRUE(c.open(file, db::OpenMode::ReadWrite));
                 // The WAL setting persists in the file header. With the log and shared-memory
                 // files removed and the file copied over, the copy matches byte for byte, yet it
                 // must still not count as current.
                 ASSERT_TRUE(c.query("PRAGMA journal_mode = WAL").ok);
             }
             fs::remove(file + "-wal");
             fs::remove(file + "-shm");
             // The copy has the same bytes, header included.
             fs::copy_file(file, copy, fs::copy_options::overwrite_existing);
         }, false},
        {"a link to the file in the copy's place",
         [](const std::string& file, const std::string& copy) {
             fs::remove(copy);
             fs::create_symlink(file, copy);
         }, false},
        {"no copy", [](const std::string&, const std::string& copy) { fs::remove(copy); }, false},
        {"the file itself in the copy's place (a hard link)",
         [](const std::string& file, const std::string& copy) {
             // A hard link is the file itself, not a copy, and must not be taken for one.
             fs::remove(copy);
             fs::create_hard_link(file, copy);
         }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a folder of its own, so one case's journals, links or edits cannot reach
        // the next.
        dbtest::TempDir own;
        const std::string file = own.file("personal.dbm");
        const std::string copy = own.file("copy.dbm");
        dbtest::MakeDatabase(file, kSchema);
        ASSERT_TRUE(db::Backup(file, copy).ok);
        c.change(file, copy);
        EXPECT_EQ(db::CopyIsCurrent(file, copy), c.current);
    }
}

// The bytes of the file are compared under a read lock: while another connection
// is writing (it holds the lock that keeps readers out), the copy is not taken as current.
TEST_F(IntegrityTest, ACopyIsNotTakenAsCurrentWhileTheFileIsBeingWritten) {
    const std::string file = sound("personal.dbm");
    const std::string copy = dir.file("copy.dbm");
    ASSERT_TRUE(db::Backup(file, copy).ok);
    db::Connection writer;
    ASSERT_TRUE(writer.open(file, db::OpenMode::ReadWrite));
    // In rollback-journal mode an exclusive transaction keeps readers out, so the comparison
    // cannot take its read lock and answers false. After the rollback and close, the unchanged
    // file compares as current again.
    ASSERT_TRUE(writer.exec("BEGIN EXCLUSIVE"));
    EXPECT_FALSE(db::CopyIsCurrent(file, copy));
    ASSERT_TRUE(writer.exec("ROLLBACK"));
    writer.close();
    EXPECT_TRUE(db::CopyIsCurrent(file, copy));
}
