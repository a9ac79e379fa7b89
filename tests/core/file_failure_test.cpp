// The cause of a failed file operation, diagnosed and told in three languages.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/FileFailure.h"
#include "core/Phrases.h"
#include "db/Connection.h"
#include "db/Dataset.h"

namespace {

namespace fs = std::filesystem;

// Each test loads the phrases from the read-only seed program database, because
// DescribeFileFailure builds its sentences from them. Each test also gets a fresh folder under
// /tmp.
class FileFailureTest : public ::testing::Test {
protected:
    void SetUp() override {
        db::Connection program;
        ASSERT_TRUE(program.open(std::string(ORBELUN_SEED_DIR) + "/program.dbm", db::OpenMode::ReadOnly));
        ASSERT_TRUE(LoadPhrases(&program));
        // mkdtemp replaces the XXXXXX in place, so the array must be writable and dir_ is read
        // from it afterwards.
        char pattern[] = "/tmp/orbelun-file-failure-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        // The error_code overloads keep the cleanup from throwing. LanguageIndex is global, so it
        // goes back to 0 for the next test.
        fs::permissions(dir_, fs::perms::owner_all, ec);
        fs::remove_all(dir_, ec);
        LanguageIndex = 0;
    }
    std::string dir_;
};

// The expected sentence of a cause in Czech, Slovak and English (%1: the folder).
struct Told {
    FileCause cause;
    // Indexed as LanguageIndex: 0 Czech, 1 Slovak, 2 English.
    const char* text[3];
};

const Told kTold[] = {
    {FileCause::FolderMissing,
     {"Složka „%1“ neexistuje", "Priečinok „%1“ neexistuje", "The folder \"%1\" does not exist"}},
    {FileCause::FileMissing, {"Soubor nebyl nalezen", "Súbor sa nenašiel", "The file was not found"}},
    {FileCause::NoPermission,
     {"K souboru nebo složce chybí oprávnění", "K súboru alebo priečinku chýba oprávnenie",
      "There is no permission for the file or its folder"}},
    {FileCause::ReadOnlyDisk, {"Disk je jen pro čtení", "Disk je len na čítanie", "The disk is read-only"}},
    {FileCause::DiskFull, {"Na disku není místo", "Na disku nie je miesto", "The disk is full"}},
    {FileCause::InUse,
     {"Soubor právě používá jiný program", "Súbor práve používa iný program", "Another program is using the file"}},
    {FileCause::NotDatabase, {"Soubor není databáze", "Súbor nie je databáza", "The file is not a database"}},
    {FileCause::Damaged, {"Obsah souboru je poškozen", "Obsah súboru je poškodený", "The content of the file is damaged"}},
    {FileCause::Unknown,
     {"Soubor nelze přečíst nebo zapsat", "Súbor nie je možné prečítať alebo zapísať",
      "The file cannot be read or written"}},
};

// Builds the sentence DescribeFileFailure must give: the cause's text with its first %1 replaced
// by the folder, then the system's text in parentheses and a full stop. FolderMissing in English
// for folder /tmp/a and text x gives: The folder "/tmp/a" does not exist (x). A cause not in kTold
// gives an empty string.
std::string Expected(FileCause cause, int language, const std::string& folder, const std::string& system) {
    for (const Told& t : kTold) {
        if (t.cause != cause) continue;
        std::string s = t.text[language];
        const size_t at = s.find("%1");
        if (at != std::string::npos) s.replace(at, 2, folder);
        return s + " (" + system + ").";
    }
    return {};
}

// Each case in the three languages: the cause, then the whole sentence with the system's text.
void ExpectTold(const FileFailure& f, FileCause cause) {
    // LanguageIndex is left at 2 after the loop, so a later check of a single sentence sets it
    // again first.
    EXPECT_EQ(DiagnoseFileFailure(f), cause) << f.path << " errno " << f.sysError << " sqlite " << f.sqliteCode;
    for (int language = 0; language < 3; ++language) {
        LanguageIndex = Byte(language);
        // The folder put into the sentence is FolderOfPath of the failed path.
        EXPECT_EQ(DescribeFileFailure(f), Expected(cause, language, FolderOfPath(f.path), f.systemText))
            << "language " << language;
    }
}

TEST_F(FileFailureTest, CodesAndErrnoNameTheCause) {
    // The file exists in an existing folder, so nothing on the disk outweighs the codes, and the
    // cause rests on sysError or sqliteCode alone.
    const std::string file = dir_ + "/a.dbm";
    std::ofstream(file) << "x";
    struct Case {
        int sysError;
        int sqliteCode;
        FileCause cause;
    };
    // A zero sysError leaves only the SQLite code to judge, and a zero SQLite code leaves only
    // errno. The extended code SQLITE_LOCKED_SHAREDCACHE counts as InUse, and a quota error
    // (EDQUOT) counts as a full disk.
    const Case cases[] = {
        {0, SQLITE_BUSY, FileCause::InUse},
        {0, SQLITE_LOCKED_SHAREDCACHE, FileCause::InUse},
        {0, SQLITE_FULL, FileCause::DiskFull},
        {0, SQLITE_PERM, FileCause::NoPermission},
        {0, SQLITE_READONLY, FileCause::NoPermission},  // a writable disk: the permissions made it so
        {0, SQLITE_NOTADB, FileCause::NotDatabase},
        {0, SQLITE_CORRUPT, FileCause::Damaged},
        {0, SQLITE_CONSTRAINT_UNIQUE, FileCause::Unknown},  // the statement's fault, not the file's
        {0, SQLITE_IOERR_WRITE, FileCause::Unknown},        // nothing on the disk tells more
        {EROFS, 0, FileCause::ReadOnlyDisk},
        {ENOSPC, 0, FileCause::DiskFull},
        {EDQUOT, 0, FileCause::DiskFull},
        {EACCES, 0, FileCause::NoPermission},
        {EBUSY, 0, FileCause::InUse},
        {EIO, 0, FileCause::Unknown},
    };
    // The initializer fills path, sysError, sqliteCode and systemText in that order.
    for (const Case& c : cases) ExpectTold({file, c.sysError, c.sqliteCode, "system text"}, c.cause);
}

TEST_F(FileFailureTest, TheFileSystemTellsAMissingFolderOrFile) {
    // Two levels of folders are missing. Whatever the codes say, even no code at all or
    // SQLITE_CANTOPEN, the missing folder decides the cause.
    const std::string inMissing = dir_ + "/gone/deeper/table.pdf";
    ExpectTold({inMissing, 0, 0, "Device not writable"}, FileCause::FolderMissing);
    ExpectTold({inMissing, ENOENT, 0, "No such file or directory"}, FileCause::FolderMissing);
    ExpectTold({inMissing, 0, SQLITE_CANTOPEN, "unable to open database file"}, FileCause::FolderMissing);
    // A read of a file that is not there, in a folder that is.
    ExpectTold({dir_ + "/none.rtf", ENOENT, 0, "No such file or directory", false}, FileCause::FileMissing);
    // The folder named is the file's own.
    LanguageIndex = 0;
    // The folder named is the file's direct parent, gone/deeper, not gone, which is the first
    // missing one. The Czech text puts it between „ and “.
    EXPECT_EQ(DescribeFileFailure({inMissing, 0, 0, "x"}), "Složka „" + dir_ + "/gone/deeper“ neexistuje (x).");
}

TEST_F(FileFailureTest, AReadOnlyFolderIsNoPermission) {
    // The superuser is not held by permission bits, so the refusals below would not happen.
    if (geteuid() == 0) GTEST_SKIP() << "the superuser is never refused by permissions";
    const std::string folder = dir_ + "/locked";
    fs::create_directory(folder);
    std::ofstream(folder + "/old.pdf") << "x";
    // With read and execute but no write, the folder can be listed and entered but nothing can be
    // made in it. So both a new file with no codes and an existing one with SQLITE_CANTOPEN
    // diagnose as NoPermission.
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    ExpectTold({folder + "/new.pdf", 0, 0, "Permission denied"}, FileCause::NoPermission);
    ExpectTold({folder + "/old.pdf", 0, SQLITE_CANTOPEN, "unable to open database file"}, FileCause::NoPermission);
    // A real SQLite file there: its journal cannot be made, so the write is refused.
    fs::permissions(folder, fs::perms::owner_all);
    const std::string dbFile = folder + "/data.dbm";
    {
        // The scope closes this connection before the folder loses its write permission again.
        db::Connection make;
        ASSERT_TRUE(make.open(dbFile, db::OpenMode::ReadWrite, true));
        ASSERT_TRUE(make.exec("CREATE TABLE T (A)"));
    }
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    db::Connection c;
    // The file itself is writable and only its folder is locked. Whatever code and message SQLite
    // reports for the refused INSERT must diagnose as NoPermission.
    ASSERT_TRUE(c.open(dbFile));
    ASSERT_FALSE(c.exec("INSERT INTO T VALUES (1)"));
    ExpectTold({dbFile, 0, c.errorCode(), c.errorMessage()}, FileCause::NoPermission);
}

TEST_F(FileFailureTest, AFileHeldByAnotherConnectionIsInUse) {
    const std::string dbFile = dir_ + "/held.dbm";
    db::Connection writer, holder;
    ASSERT_TRUE(writer.open(dbFile, db::OpenMode::ReadWrite, true));
    ASSERT_TRUE(writer.exec("CREATE TABLE T (A)"));
    ASSERT_TRUE(holder.open(dbFile));
    // The holder's exclusive transaction locks the file. With a busy timeout of 0 the writer fails
    // at once with SQLITE_BUSY instead of waiting.
    ASSERT_TRUE(holder.exec("BEGIN EXCLUSIVE"));
    writer.setBusyTimeout(0);
    ASSERT_FALSE(writer.exec("INSERT INTO T VALUES (1)"));
    ExpectTold({dbFile, 0, writer.errorCode(), writer.errorMessage()}, FileCause::InUse);
    // Ends the transaction so the lock is released before the connections close.
    holder.rollback();
}

TEST_F(FileFailureTest, ATablesRefusedWritesCarryTheirCause) {
    const std::string dbFile = dir_ + "/table.dbm";
    db::Connection writer, holder;
    ASSERT_TRUE(writer.open(dbFile, db::OpenMode::ReadWrite, true));
    ASSERT_TRUE(writer.exec("CREATE TABLE T (A)"));
    writer.setBusyTimeout(0);
    // The comments below take the third argument as the choice between keeping posted changes
    // until ApplyUpdates and writing each post at once.
    db::Dataset cached(writer, "T", true), direct(writer, "T", false);
    ASSERT_TRUE(cached.open());
    ASSERT_TRUE(direct.open());
    ASSERT_TRUE(holder.open(dbFile));
    ASSERT_TRUE(holder.exec("BEGIN EXCLUSIVE"));
    LanguageIndex = 0;
    // LanguageIndex 0 makes the Czech sentence of InUse the expected start of both descriptions.
    const std::string inUse = "Soubor právě používá jiný program (";
    // Written at once: the post is refused.
    direct.insert();
    direct.setValue("A", db::Value(1));
    EXPECT_FALSE(direct.post());
    // errorCode may carry an extended code; its low byte is the primary SQLite code.
    EXPECT_EQ(direct.errorCode() & 0xff, SQLITE_BUSY);
    // rfind from position 0 returns 0 only when the description starts with inUse.
    EXPECT_EQ(DescribeDbFailure(direct).rfind(inUse, 0), 0u) << DescribeDbFailure(direct);
    direct.cancel();
    // Kept for later: the apply is refused and every change keeps the code.
    cached.insert();
    cached.setValue("A", db::Value(2));
    // The post succeeds because nothing reaches the file before ApplyUpdates.
    ASSERT_TRUE(cached.post());
    const db::ApplyResult r = cached.ApplyUpdates();
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.code & 0xff, SQLITE_BUSY);
    ASSERT_FALSE(cached.updateErrors().empty());
    EXPECT_EQ(cached.updateErrors().front().code & 0xff, SQLITE_BUSY);
    EXPECT_EQ(DescribeDbFailure(dbFile, r).rfind(inUse, 0), 0u) << DescribeDbFailure(dbFile, r);
    holder.rollback();
    // Once the lock is gone the same pending change is applied, which shows that the refused apply
    // kept it.
    EXPECT_TRUE(cached.ApplyUpdates().ok);
}

TEST_F(FileFailureTest, WithoutAnySystemTextOnlyTheCauseStands) {
    LanguageIndex = 2;
    // With empty system text no parentheses are added, and the full stop ends the cause itself.
    EXPECT_EQ(DescribeFileFailure({dir_ + "/a", ENOSPC, 0, ""}), "The disk is full.");
    // The system's own full stop is not doubled.
    EXPECT_EQ(DescribeFileFailure({dir_ + "/a", ENOSPC, 0, "No space left on device."}),
              "The disk is full (No space left on device).");
}

}  // namespace
