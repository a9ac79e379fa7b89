// The program's run: real message boxes (accepted by a timer and counted) at start
// and at close, the exit code of a close whose write failed, and the termination
// signals that close the started program the normal way.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QProcess>
#include <QTimer>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <thread>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/DateCodec.h"
#include "core/Settings.h"
#include "shell/AppState.h"
#include "shell/Databases.h"
#include "shell/Dotaz.h"
#include "shell/Hlavni.h"
#include "shell/Program.h"
#include "shell/Slots.h"
#include "shell/support/shell_test_util.h"

namespace fs = std::filesystem;
using shelltest::Exec;
using shelltest::QueryValue;
using shelltest::TempHome;

namespace {

// Accepts every message box that comes up, as a user would, and keeps its text.
class BoxAcceptor {
public:
    BoxAcceptor() {
        timer_.setInterval(20);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                texts.push_back(box->text().toStdString());
                box->accept();
            }
        });
        timer_.start();
    }
    std::vector<std::string> texts;

private:
    QTimer timer_;
};

class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        shelltest::ResetShellState();
        home = std::make_unique<TempHome>();
        StartupMessageBox = ShowPlatformMessage;
        TFrmDotaz::AutoAnswer = true;
    }
    void TearDown() override {
        EndProgramWithMainWindow(false);
        form.reset();
        shelltest::ResetShellState();
        StartupMessageBox = nullptr;
        home.reset();
    }
    void FirstStart() {
        form = std::make_unique<TForm1>();
        ASSERT_TRUE(form->Created());
        form->FormClose();
        form.reset();
        DB.CloseAll();
        ResetSettingsStore();
    }
    std::unique_ptr<TempHome> home;
    std::unique_ptr<TForm1> form;
};

int CountContaining(const std::vector<std::string>& texts, const std::string& part) {
    int n = 0;
    for (const auto& t : texts) n += t.find(part) != std::string::npos ? 1 : 0;
    return n;
}

// Sets or clears the immutable flag of a folder (as root nothing else stops a rename);
// false where the file system does not have it.
bool SetImmutable(const std::string& path, bool on) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return false;
    int flags = 0;
    bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (ok) {
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        ok = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return ok;
}

TEST_F(ProgramTest, EveryFailedBackupRefreshIsReportedAndNamesWhatStandsThere) {
    FirstStart();
    // Three backups that cannot be replaced: a folder stands where each copy goes, and
    // the backup folder lets nothing be renamed in it.
    const std::vector<std::string> names = {"personal", "texty", "lunar"};
    for (const auto& n : names) {
        fs::remove(home->Backup(n));
        fs::create_directories(home->Backup(n) + "/in-the-way");
    }
    const std::string backups = fs::path(home->Backup("personal")).parent_path().string();
    if (!SetImmutable(backups, true)) GTEST_SKIP() << "no immutable flag on this file system";
    struct Unflag {
        std::string path;
        ~Unflag() { SetImmutable(path, false); }
    } unflag{backups};
    BoxAcceptor boxes;
    form = std::make_unique<TForm1>();
    ASSERT_TRUE(form->Created());
    for (const auto& n : names) {
        EXPECT_EQ(CountContaining(boxes.texts, home->Backup(n)), 1) << n;
        EXPECT_EQ(CountContaining(boxes.texts, home->Backup(n) + "“ nebyla zapsána: na jejím místě stojí složka"), 1)
            << n;
    }
    for (const auto& t : boxes.texts) EXPECT_FALSE(t.empty());
    for (const auto& n : names) EXPECT_TRUE(fs::is_directory(home->Backup(n) + "/in-the-way")) << n;
}

// A folder, a link and a pipe at the backups' places are moved aside, whole, and the
// refresh writes the copies; the next start has nothing more to say about them.
TEST_F(ProgramTest, WhatStandsAtABackupsPlaceIsMovedAsideAndTheCopyIsWritten) {
    FirstStart();
    fs::remove(home->Backup("personal"));
    fs::create_directories(home->Backup("personal") + "/kept");
    std::ofstream(home->Backup("personal") + "/kept/note.txt") << "mine";
    fs::remove(home->Backup("texty"));
    fs::create_symlink("/nonexistent/texty.dbm", home->Backup("texty"));
    fs::remove(home->Backup("lunar"));
    ASSERT_EQ(::mkfifo(home->Backup("lunar").c_str(), 0644), 0);
    {
        BoxAcceptor boxes;
        form = std::make_unique<TForm1>();
        ASSERT_TRUE(form->Created());
        for (const std::string n : {"personal", "texty", "lunar"}) {
            EXPECT_EQ(CountContaining(boxes.texts, "„" + home->Backup(n) + "“ nestál soubor databáze"), 1) << n;
            EXPECT_EQ(CountContaining(boxes.texts, "„" + home->Backup(n) + ".damaged“"), 1) << n;
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(home->Backup(n)))) << n;
            EXPECT_EQ(QueryValue(home->Backup(n), "SELECT COUNT(*) > 0 FROM sqlite_master").toInt(), 1) << n;
        }
        std::ifstream note(home->Backup("personal") + ".damaged/kept/note.txt");
        std::string text;
        note >> text;
        EXPECT_EQ(text, "mine");
        EXPECT_TRUE(fs::is_symlink(home->Backup("texty") + ".damaged"));
        EXPECT_EQ(fs::status(home->Backup("lunar") + ".damaged").type(), fs::file_type::fifo);
        EndProgramWithMainWindow(false);
        form->FormClose();
        form.reset();
        DB.CloseAll();
        ResetSettingsStore();
    }
    BoxAcceptor again;
    form = std::make_unique<TForm1>();
    ASSERT_TRUE(form->Created());
    EXPECT_TRUE(again.texts.empty()) << again.texts.front();
}

TEST_F(ProgramTest, RestoreNoticeAndAFailedWriteAtCloseAreBothReportedAndTheExitCodeSaysSo) {
    FirstStart();
    ASSERT_TRUE(fs::remove(home->File("lunar")));
    ASSERT_TRUE(Exec(home->File("personal"),
                     "CREATE TRIGGER refuse BEFORE UPDATE ON Stat BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    BoxAcceptor boxes;
    EndProgramWithMainWindow(true);
    form = std::make_unique<TForm1>();
    ASSERT_TRUE(form->Created());
    ASSERT_EQ(boxes.texts.size(), 1u);
    EXPECT_EQ(boxes.texts[0].rfind(
                  QueryValue(shelltest::SeedDir() + "/program.dbm", "SELECT CZ FROM Fraze WHERE ID = 1206").toText(), 0),
              0u)
        << boxes.texts[0];
    // A change that only the close writes, and the file refuses it.
    ASSERT_TRUE(DB.TableStat->locate("ID", db::Value(2)));
    DB.TableStat->edit();
    DB.TableStat->setValue("Zona", 3.5);
    ASSERT_TRUE(DB.TableStat->post());

    form->show();
    TForm1* f = form.get();
    QTimer::singleShot(300, f, [f] { f->close(); });
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    watchdog.start(30000);
    const int rc = qApp->exec();
    EXPECT_NE(rc, 99) << "the program did not end with its main window";
    EXPECT_NE(rc, 0);
    ASSERT_EQ(boxes.texts.size(), 2u);
    EXPECT_NE(boxes.texts[1].find("Stat"), std::string::npos) << boxes.texts[1];
    EXPECT_NE(boxes.texts[1].find("refused"), std::string::npos) << boxes.texts[1];
}

// The program itself, started with a home of its own and closed by a signal.
TEST(ProgramSignals, TerminationSignalsCloseTheProgramAndItsChangesAreWritten) {
    const std::string binary = ORBELUN_BINARY;
    ASSERT_TRUE(fs::exists(binary)) << binary;
    for (int sig : {SIGTERM, SIGHUP, SIGINT}) {
        SCOPED_TRACE(sig);
        std::string tmpl = (fs::temp_directory_path() / "orbelun-signal-XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        const std::string homeDir = tmpl;
        struct RemoveAtEnd {
            std::string dir;
            ~RemoveAtEnd() {
                std::error_code ec;
                fs::remove_all(dir, ec);
            }
        } removeAtEnd{homeDir};
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", QString::fromStdString(homeDir));
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("ORBELUN_SEED_DIR", QString::fromStdString(shelltest::SeedDir()));

        // A data folder whose personal file lacks the panel width that only the close stores.
        fs::create_directories(homeDir + "/OB4");
        for (const char* n : {"personal", "program", "texty", "lunar", "kelt", "color"})
            fs::copy_file(shelltest::SeedDir() + "/" + n + ".dbm", homeDir + "/OB4/" + n + ".dbm");
        const std::string personal = homeDir + "/OB4/personal.dbm";
        ASSERT_TRUE(Exec(personal, "DELETE FROM Sets WHERE Klic IN ('PanelLevy', 'PanelPravy')"));

        QProcess child;
        child.setProcessEnvironment(env);
        child.setProgram(QString::fromStdString(binary));
        child.start();
        ASSERT_TRUE(child.waitForStarted(10000));
        // Ready when the program has taken over the signal (its handler is set).
        const std::string status = "/proc/" + std::to_string(child.processId()) + "/status";
        bool caught = false;
        for (int i = 0; i < 1500 && !caught && child.state() == QProcess::Running; ++i) {
            std::ifstream f(status);
            std::string line;
            while (std::getline(f, line)) {
                if (line.rfind("SigCgt:", 0) != 0) continue;
                const unsigned long long mask = std::stoull(line.substr(7), nullptr, 16);
                caught = (mask >> (sig - 1)) & 1ULL;
            }
            if (!caught) std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        ASSERT_TRUE(caught) << "the program never set its signal handler";
        ::kill(static_cast<pid_t>(child.processId()), sig);
        ASSERT_TRUE(child.waitForFinished(30000));
        EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << "ended by the signal itself";
        EXPECT_EQ(child.exitCode(), 0) << child.readAllStandardError().toStdString();
        const db::Value width = QueryValue(personal, "SELECT Value FROM Sets WHERE Klic = 'PanelLevy'");
        EXPECT_FALSE(width.toText().empty()) << "the close handling did not run";
    }
}

// The switch of the start-up benchmark: the program ends by itself once its main
// window is on the screen, after saying so, and its close handling runs as usual.
TEST(ProgramSignals, WithTheExitSwitchTheProgramEndsOnceItsWindowIsShown) {
    const std::string binary = ORBELUN_BINARY;
    ASSERT_TRUE(fs::exists(binary)) << binary;
    std::string tmpl = (fs::temp_directory_path() / "orbelun-shown-XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    struct RemoveAtEnd {
        std::string dir;
        ~RemoveAtEnd() {
            std::error_code ec;
            fs::remove_all(dir, ec);
        }
    } removeAtEnd{tmpl};
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", QString::fromStdString(tmpl));
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("ORBELUN_SEED_DIR", QString::fromStdString(shelltest::SeedDir()));
    env.insert("ORBELUN_EXIT_WHEN_SHOWN", "1");
    // A personal file without the panel width that only the close stores.
    fs::create_directories(tmpl + "/OB4");
    for (const char* n : {"personal", "program", "texty", "lunar", "kelt", "color"})
        fs::copy_file(shelltest::SeedDir() + "/" + n + ".dbm", tmpl + "/OB4/" + n + ".dbm");
    ASSERT_TRUE(Exec(tmpl + "/OB4/personal.dbm", "DELETE FROM Sets WHERE Klic IN ('PanelLevy', 'PanelPravy')"));
    QProcess child;
    child.setProcessEnvironment(env);
    child.setProgram(QString::fromStdString(binary));
    child.start();
    ASSERT_TRUE(child.waitForStarted(10000));
    ASSERT_TRUE(child.waitForFinished(60000));
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(child.exitCode(), 0) << child.readAllStandardError().toStdString();
    EXPECT_EQ(child.readAllStandardOutput().toStdString(), "shown\n");
    const db::Value width = QueryValue(tmpl + "/OB4/personal.dbm", "SELECT Value FROM Sets WHERE Klic = 'PanelLevy'");
    EXPECT_FALSE(width.toText().empty()) << "the close handling did not run";
}

}  // namespace
