// Start-up with missing and damaged database files: restore from the backup
// copies, the damaged file kept aside, a file that cannot be checked, a journal
// beside a copy, a folder or a link in place of a file, the colour schemes file.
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

// Each name is run in turn against the same home: a first start leaves both the live file and its
// backup in place, then only the live file is removed, so the backup is the one source the next
// start can restore from, and that start must still come up.
TEST_F(StartupTest, MissingFileIsRestoredAndReportedWithPhrase1206) {
    for (const char* name : {"personal", "program", "lunar", "kelt"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(Start().Created());
        Stop();
        ASSERT_TRUE(fs::remove(home->File(name)));
        ASSERT_TRUE(Start().Created());
        EXPECT_TRUE(IsSound(home->File(name), name));
        // Exactly one message is allowed, so the restore is told once and nothing else is
        // reported.
        ASSERT_EQ(messages.size(), 1u);
        // The phrase, then the file it concerns; nothing stood in its place.
        EXPECT_EQ(messages[0].rfind(SeedPhrase(1206), 0), 0u) << messages[0];
        EXPECT_TRUE(Contains(messages[0], "„" + home->File(name) + "“")) << messages[0];
        // With no file at the place there is nothing to keep aside, so no ".damaged" name may
        // appear in the message.
        EXPECT_FALSE(Contains(messages[0], ".damaged")) << messages[0];
        Stop();
    }
}

TEST_F(StartupTest, DamagedFileIsKeptAsideRestoredAndReported) {
    for (const char* name : {"texty", "personal"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(Start().Created());
        Stop();
        // The backup bytes are taken before the corruption, so the test can later prove that the
        // start left the backup as it was.
        const std::string goodCopy = shelltest::ReadAll(home->Backup(name));
        shelltest::CorruptMiddle(home->File(name));
        // Checked first so that the test cannot pass when CorruptMiddle happens to leave a file
        // that still checks as sound.
        ASSERT_EQ(db::IntegrityCheck(home->File(name), RequiredTables(name)).status, db::CheckStatus::Damaged);
        // Read before the start so that the file kept aside can be compared byte for byte with
        // what was damaged.
        const std::string damaged = shelltest::ReadAll(home->File(name));

        ASSERT_TRUE(Start().Created());
        ASSERT_EQ(messages.size(), 1u);
        // The damaged file is kept in the backup's folder, under the backup's name with ".damaged"
        // added, not beside the live file.
        const std::string aside = home->Backup(name) + ".damaged";
        EXPECT_EQ(messages[0].rfind(SeedPhrase(1206), 0), 0u) << messages[0];
        EXPECT_TRUE(Contains(messages[0], "„" + home->File(name) + "“")) << messages[0];
        // The one message names both places, each in „“ quotes: the restored file and the name the
        // damaged one was kept as.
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

// A file that the start cannot read must make the start fail without moving, copying or restoring
// anything.
TEST_F(StartupTest, FileThatCannotBeCheckedIsLeftUntouched) {
    ASSERT_TRUE(Start().Created());
    Stop();
    const std::string before = shelltest::ReadAll(home->File("lunar"));
    const std::string backupBefore = shelltest::ReadAll(home->Backup("lunar"));
    {
        // A second connection holds the file open across the whole start.
        db::Connection holder;
        ASSERT_TRUE(holder.open(home->File("lunar")));
        // An exclusive transaction with a pending write keeps the file locked, so the start's
        // check cannot read it while the holder is open.
        ASSERT_TRUE(holder.exec("BEGIN EXCLUSIVE")) << holder.errorMessage();
        ASSERT_TRUE(holder.exec("UPDATE Luna SET Tema = Tema"));

        EXPECT_FALSE(Start().Created());
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_NE(messages[0].find("lunar.dbm"), std::string::npos) << messages[0];
        // The message names lunar.dbm but is not the restore phrase alone, so the start did not
        // report a restore.
        EXPECT_NE(messages[0], SeedPhrase(1206));
        // The failed start's form and connections are released before the holder rolls back; the
        // rollback leaves the file's bytes unchanged.
        form.reset();
        DB.CloseAll();
        holder.rollback();
    }
    EXPECT_EQ(shelltest::ReadAll(home->File("lunar")), before);
    EXPECT_EQ(shelltest::ReadAll(home->Backup("lunar")), backupBefore);
    // Nothing was kept aside at either place, because a file that could not be checked was never
    // judged damaged.
    EXPECT_FALSE(fs::exists(home->Backup("lunar") + ".damaged"));
    EXPECT_FALSE(fs::exists(home->File("lunar") + ".damaged"));

    // Once the lock is gone, the same file starts without a message.
    ASSERT_TRUE(Start().Created());
    EXPECT_TRUE(messages.empty());
    Stop();
}

// Two parts per name: with both copies damaged, nothing may change; with only the live file
// damaged, each damaged file gets a name of its own.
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
        // Two failed starts in a row show that a failed start leaves nothing behind that changes
        // the next one.
        for (int start = 0; start < 2; ++start) {
            EXPECT_FALSE(Start().Created());
            ASSERT_EQ(messages.size(), 1u);
            EXPECT_TRUE(Contains(messages[0], home->File(name))) << messages[0];
            form.reset();
            DB.CloseAll();
            EXPECT_EQ(shelltest::ReadAll(home->File(name)), live);
            EXPECT_EQ(shelltest::ReadAll(home->Backup(name)), copy);
            EXPECT_FALSE(fs::exists(aside));
            // No temporary file is left in the data folder after a failed start.
            EXPECT_TRUE(TemporaryFilesIn(home->DataFolder()).empty());
        }
        // Writing the good bytes back makes the backup sound again for the second part.
        std::ofstream(home->Backup(name), std::ios::trunc | std::ios::binary) << goodCopy;

        // Damaged twice: each damaged file keeps a name of its own.
        std::vector<std::string> kept;
        // The first damage is kept as ".damaged"; the second finds that name taken and gets
        // ".damaged-2".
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
        // Each name kept aside still holds the bytes of its own damage.
        EXPECT_EQ(shelltest::ReadAll(aside), kept[0]);
        EXPECT_EQ(shelltest::ReadAll(aside + "-2"), kept[1]);
    }
}

// Each case drops one column that the program reads; the file still opens in SQLite, yet the start
// must treat it as damaged.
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
        // Only the live file loses the column; the backup made by the first start still has it.
        ASSERT_TRUE(Exec(home->File(c.name), std::string("ALTER TABLE ") + c.table + " DROP COLUMN " + c.column));
        ASSERT_TRUE(Start().Created());
        ASSERT_EQ(messages.size(), 1u);
        // Phrase 1206 names the restored file and the name the incomplete one was kept as.
        EXPECT_EQ(messages[0].rfind(SeedPhrase(1206), 0), 0u) << messages[0];
        EXPECT_TRUE(Contains(messages[0], home->File(c.name))) << messages[0];
        EXPECT_TRUE(Contains(messages[0], home->Backup(c.name) + ".damaged")) << messages[0];
        EXPECT_TRUE(HasColumn(home->File(c.name), c.table, c.column));
        // The backup still has the column, so it was not refreshed from the incomplete file before
        // that file was checked.
        EXPECT_TRUE(HasColumn(home->Backup(c.name), c.table, c.column)) << "the copy is not refreshed from it";
        // The file kept aside is the incomplete one, without the column.
        EXPECT_FALSE(HasColumn(home->Backup(c.name) + ".damaged", c.table, c.column));
        Stop();
    }
    EXPECT_NE(SeedPhrase(1206).find("zálohy"), std::string::npos);
}

// A journal left beside the backup must never be rolled into the backup, nor into the file
// restored from it.
TEST_F(StartupTest, AJournalBesideTheBackupIsNeverPlayedIntoIt) {
    ASSERT_TRUE(Start().Created());
    Stop();
    // A journal that an outside tool left beside an older state of the copy.
    const std::string backup = home->Backup("personal");
    const std::string journal = backup + "-journal";
    {
        db::Connection tool;
        ASSERT_TRUE(tool.open(backup));
        // With a cache this small, the update has to spill to the file, so the rollback journal
        // exists on disk while the transaction is open.
        ASSERT_TRUE(tool.exec("PRAGMA cache_size = 2"));
        ASSERT_TRUE(tool.begin());
        ASSERT_TRUE(tool.exec("UPDATE Mista SET NazevEN = NazevEN || ' (old)'"));
        ASSERT_TRUE(fs::exists(journal));
        // The journal is copied while it exists, because the rollback then removes it.
        fs::copy_file(journal, home->path() + "/stale-journal");
        ASSERT_TRUE(tool.rollback());
    }
    ASSERT_TRUE(Exec(home->File("personal"), "INSERT INTO Osoby (Jmeno) VALUES ('Newest Person')"));
    // Deleting rows and running VACUUM rewrite the live file's pages, so the next start refreshes
    // the backup into a state that the older journal does not belong to.
    ASSERT_TRUE(Exec(home->File("personal"), "DELETE FROM Mista WHERE ID % 2 = 0"));
    ASSERT_TRUE(Exec(home->File("personal"), "VACUUM"));
    ASSERT_TRUE(Start().Created());
    Stop();
    // The stale journal is put back beside the backup that has just been refreshed.
    fs::copy_file(home->path() + "/stale-journal", journal);
    const std::string copy = shelltest::ReadAll(backup);

    shelltest::CorruptMiddle(home->File("personal"));
    ASSERT_TRUE(Start().Created());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].rfind(SeedPhrase(1206), 0), 0u) << messages[0];
    // The backup bytes are unchanged and the journal is still there, so restoring read the backup
    // without playing the journal into it.
    EXPECT_EQ(shelltest::ReadAll(backup), copy);
    EXPECT_TRUE(fs::exists(journal));
    EXPECT_TRUE(DB.TableOsoby->locate("Jmeno", db::Value("Newest Person")));
    Stop();
    // No "(old)" names reached the restored file, so the journal's older state was not played
    // there either.
    EXPECT_EQ(QueryValue(home->File("personal"), "SELECT count(*) FROM Mista WHERE NazevEN LIKE '% (old)'").toInt(), 0);
    // The next refresh replaces the copy, and the journal of the old copy goes with it.
    ASSERT_TRUE(Start().Created());
    Stop();
    EXPECT_FALSE(fs::exists(journal));
    EXPECT_TRUE(IsSound(backup, "personal"));
    EXPECT_EQ(QueryValue(backup, "SELECT count(*) FROM Osoby WHERE Jmeno = 'Newest Person'").toInt(), 1);
}

// Each thing that is not a regular file at the database's place is moved aside as it is, and the
// backup is copied into the place.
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
        // symlink_status looks at the place itself, so a link to a regular file would not count;
        // the restored file must be a regular file.
        EXPECT_EQ(fs::symlink_status(file).type(), fs::file_type::regular);
        EXPECT_TRUE(IsSound(file, "lunar"));
        // The aside names go in order: n = 0 gives ".damaged", n = 1 gives ".damaged-2", n = 2
        // gives ".damaged-3".
        const std::string aside = home->Backup("lunar") + ".damaged" + (n ? "-" + std::to_string(n + 1) : "");
        // The link itself is kept aside, dangling or not, not the thing it leads to.
        EXPECT_EQ(fs::symlink_status(aside).type(), c.keptAs) << aside;
        Stop();
        ++n;
    }
    // The folder is moved whole, with the user's file inside it.
    EXPECT_EQ(shelltest::ReadAll(home->Backup("lunar") + ".damaged/inside.txt"), "something of the user's");
}

// The colour schemes file is not restored from a backup; it is made again from the seed's
// color.dbm.
TEST_F(StartupTest, ABadColourSchemesFileIsKeptAsideAndMadeAgainWithTheShippedSchemes) {
    const std::string seedColours = shelltest::SeedDir() + "/color.dbm";
    // The number of schemes shipped in the seed, which the remade file must match.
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
        // The spoil is applied to the file that the previous case left sound.
        c.spoil(file);
        const std::string spoilt = shelltest::ReadAll(file);
        ASSERT_TRUE(Start().Created());
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_TRUE(Contains(messages[0], file)) << messages[0];
        // Spoilt copies take the same ".damaged", ".damaged-2", ".damaged-3" names in the backup
        // folder as database files do.
        const std::string aside = home->DataFolder() + "BackUp/color.dbm.damaged" + (n ? "-" + std::to_string(n + 1) : "");
        EXPECT_EQ(shelltest::ReadAll(aside), spoilt);
        // The remade file passes the check with both the Seznam and Color tables present.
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

}  // namespace
