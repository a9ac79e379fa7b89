// Start-up of the main window in a temporary home: the first start and the
// data folder it makes, an empty or half-made folder, leftovers of an interrupted
// start, the data-version update, a read-only folder, and the start-up messages
// in the stored language.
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
#include "shell/support/startup_suite.h"
#include "wheel/Kresli.h"

namespace fs = std::filesystem;
using namespace shelltest;

namespace {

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
