// The backups at start: a refreshed copy is checked before it replaces the old one,
// the checks run on the main thread when no thread can be started, links at a
// database's place, and folders at both places of one file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <system_error>
#include <thread>

#include <sys/stat.h>

#include "db/Connection.h"
#include "shell/DataFolder.h"
#include "shell/Databases.h"
#include "shell/Hlavni.h"
#include "shell/support/shell_test_util.h"
#include "shell/support/startup_suite.h"

namespace fs = std::filesystem;
using namespace shelltest;

namespace {

class StartupBackupTest : public StartupTest {
protected:
    void TearDown() override {
        BeforeBackupRefresh = nullptr;
        StartWorkerThread = savedThreads_;
        StartupTest::TearDown();
    }
    // The start-up messages that contain a text.
    int Told(const std::string& part) const {
        int n = 0;
        for (const std::string& m : messages) n += Contains(m, part) ? 1 : 0;
        return n;
    }

    std::function<std::future<void>(std::function<void()>)> savedThreads_ = StartWorkerThread;
};

// The file passes its check, then changes before its backup is written: the copy
// fails its own check, the sound backup stays as it was and the user is told; the
// next start restores the file from that backup.
TEST_F(StartupBackupTest, AFileChangedAfterItsCheckNeverReplacesASoundBackup) {
    struct Case {
        const char* what;
        std::function<void(const std::string& file)> change;
    };
    const Case cases[] = {
        {"damaged in the middle", [](const std::string& f) { CorruptMiddle(f); }},
        {"a table it needs dropped", [](const std::string& f) { ASSERT_TRUE(Exec(f, "DROP TABLE Orbis")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(Start().Created());
        Stop();
        // The backup no longer holds the file, so this start writes it again.
        ASSERT_TRUE(Exec(home->File("personal"), "INSERT INTO Osoby (Jmeno) VALUES ('Since the backup')"));
        const std::string soundCopy = ReadAll(home->Backup("personal"));
        int changed = 0;
        BeforeBackupRefresh = [&](const std::string& name) {
            if (name != "personal") return;
            ++changed;
            c.change(home->File("personal"));
        };
        Start();
        BeforeBackupRefresh = nullptr;
        EXPECT_EQ(changed, 1);
        EXPECT_EQ(ReadAll(home->Backup("personal")), soundCopy);
        EXPECT_TRUE(IsSound(home->Backup("personal"), "personal"));
        EXPECT_TRUE(TemporaryFilesIn(home->DataFolder() + "BackUp").empty());
        EXPECT_EQ(Told("„" + home->Backup("personal") + "“ nebyla zapsána: nová kopie neprošla kontrolou"), 1)
            << Joined(messages);
        Stop();

        ASSERT_TRUE(Start().Created());
        ASSERT_FALSE(messages.empty());
        EXPECT_EQ(messages[0].rfind(SeedPhrase(1206), 0), 0u) << Joined(messages);
        EXPECT_TRUE(IsSound(home->File("personal"), "personal"));
        Stop();
        ASSERT_TRUE(fs::remove_all(home->DataFolder()) > 0);
    }
}

// A process that can start no further thread: the checks run on the main thread
// and the start goes on as usual (here: a damaged file is restored and told).
TEST_F(StartupBackupTest, WithoutAThreadTheChecksRunOnTheMainThread) {
    struct Case {
        const char* what;
        int threadsGranted;
    };
    const Case cases[] = {{"no thread at all", 0}, {"threads for the first two files only", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(Start().Created());
        Stop();
        CorruptMiddle(home->File("lunar"));
        int asked = 0;
        StartWorkerThread = [&](std::function<void()> work) {
            if (++asked > c.threadsGranted)
                throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
            return std::async(std::launch::async, std::move(work));
        };
        TForm1* form = nullptr;
        ASSERT_NO_THROW(form = &Start());
        EXPECT_TRUE(form->Created());
        EXPECT_EQ(asked, 5);
        ASSERT_EQ(messages.size(), 1u) << Joined(messages);
        EXPECT_EQ(messages[0].rfind(SeedPhrase(1206), 0), 0u) << messages[0];
        EXPECT_TRUE(Contains(messages[0], home->File("lunar"))) << messages[0];
        EXPECT_TRUE(IsSound(home->File("lunar"), "lunar"));
        Stop();
        // The next start must not reach this case's counter.
        StartWorkerThread = savedThreads_;
    }
}

// A link at a database's place: to a regular file it is used as that file, and the
// backup is refreshed from it; dangling, or to a folder or a device, it is moved
// aside as damage and the backup restored.
TEST_F(StartupBackupTest, ALinkAtADatabasesPlaceIsUsedOnlyWhenItLeadsToARegularFile) {
    ASSERT_TRUE(Start().Created());
    Stop();
    const std::string file = home->File("lunar");
    const std::string elsewhere = home->path() + "/elsewhere/lunar.dbm";
    fs::create_directories(fs::path(elsewhere).parent_path());
    fs::copy_file(file, elsewhere);
    ASSERT_TRUE(Exec(elsewhere, "UPDATE Luna SET Sestup = 1 - Sestup"));
    const int turned = QueryValue(elsewhere, "SELECT sum(Sestup) FROM Luna").toInt();
    ASSERT_NE(turned, QueryValue(file, "SELECT sum(Sestup) FROM Luna").toInt());
    ASSERT_TRUE(fs::remove(file));
    fs::create_symlink(elsewhere, file);

    ASSERT_TRUE(Start().Created());
    EXPECT_TRUE(messages.empty()) << Joined(messages);
    EXPECT_TRUE(fs::is_symlink(file));
    EXPECT_EQ(QueryValue(home->Backup("lunar"), "SELECT sum(Sestup) FROM Luna").toInt(), turned);
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(home->Backup("lunar"))));
    Stop();
    EXPECT_TRUE(IsSound(elsewhere, "lunar"));
    // As for any file, a backup that holds it already is not written again.
    ASSERT_TRUE(Start().Created());
    Stop();
    struct stat before {}, after {};
    ASSERT_EQ(::stat(home->Backup("lunar").c_str(), &before), 0);
    ASSERT_TRUE(Start().Created());
    EXPECT_TRUE(messages.empty()) << Joined(messages);
    Stop();
    ASSERT_EQ(::stat(home->Backup("lunar").c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);

    struct Case {
        const char* what;
        std::function<void(const std::string&)> put;
    };
    const std::string folder = home->path() + "/a-folder";
    fs::create_directories(folder);
    const Case cases[] = {
        {"a link to a folder", [&](const std::string& f) { fs::create_symlink(folder, f); }},
        {"a link to /dev/null", [](const std::string& f) { fs::create_symlink("/dev/null", f); }},
        {"a link that leads nowhere", [](const std::string& f) { fs::create_symlink(f + ".gone", f); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(fs::remove(file));
        c.put(file);
        const std::string target = fs::read_symlink(file).string();
        ASSERT_TRUE(Start().Created());
        ASSERT_EQ(messages.size(), 1u) << Joined(messages);
        EXPECT_EQ(messages[0].rfind(SeedPhrase(1206), 0), 0u) << messages[0];
        EXPECT_TRUE(Contains(messages[0], ".damaged")) << messages[0];
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file)));
        EXPECT_TRUE(IsSound(file, "lunar"));
        // The restored file is the backup, the one refreshed from the linked file.
        EXPECT_EQ(QueryValue(file, "SELECT sum(Sestup) FROM Luna").toInt(), turned);
        Stop();
        bool keptAside = false;
        for (const auto& e : fs::directory_iterator(home->DataFolder() + "BackUp")) {
            std::error_code ec;
            if (fs::is_symlink(e.symlink_status()) && fs::read_symlink(e.path(), ec).string() == target)
                keptAside = Contains(e.path().filename().string(), "lunar.dbm.damaged");
        }
        EXPECT_TRUE(keptAside);
    }
    EXPECT_TRUE(fs::is_directory(folder));
}

// Folders at both places of one file: both are moved aside at the first start, which
// tells it; the backup is written there and then, so the next start is silent.
TEST_F(StartupBackupTest, FoldersAtBothPlacesOfAFileAreClearedAtTheFirstStart) {
    ASSERT_TRUE(Start().Created());
    Stop();
    for (const std::string& place : {home->File("program"), home->Backup("program")}) {
        ASSERT_TRUE(fs::remove(place));
        fs::create_directories(place + "/inside");
        std::ofstream(place + "/inside/mine.txt") << place;
    }
    ASSERT_TRUE(Start().Created());
    EXPECT_EQ(Told(SeedPhrase(1206)), 1) << Joined(messages);
    EXPECT_EQ(Told("„" + home->Backup("program") + "“ nestál soubor databáze"), 1) << Joined(messages);
    for (const std::string& place : {home->File("program"), home->Backup("program")}) {
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(place))) << place;
        EXPECT_TRUE(IsSound(place, "program")) << place;
    }
    Stop();
    int keptFolders = 0;
    for (const auto& e : fs::directory_iterator(home->DataFolder() + "BackUp"))
        if (e.is_directory() && Contains(e.path().filename().string(), "program.dbm.damaged")) {
            const std::string mine = ReadAll(e.path().string() + "/inside/mine.txt");
            EXPECT_TRUE(mine == home->File("program") || mine == home->Backup("program")) << mine;
            ++keptFolders;
        }
    EXPECT_EQ(keptFolders, 2);

    ASSERT_TRUE(Start().Created());
    EXPECT_TRUE(messages.empty()) << Joined(messages);
    Stop();
}

}  // namespace
