// A program killed while it writes through: a child process runs a loop of
// saves on the main window's persons and events tables (inserts, edits, a
// person deleted with their events) and reports each save once its hook has
// written it; the test kills it at a random moment, many times over, and then
// checks the file with the integrity check and every reported save in it.
// A save the kill cut off between its commit and its report may be in the
// file too: an edit with its later birth day, a deletion with the person gone.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QStringList>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <thread>

#include "core/Konstanty.h"
#include "db/Connection.h"
#include "db/Dataset.h"
#include "db/Integrity.h"
#include "shell/Databases.h"
#include "shell/Tables.h"
#include "shell/support/shell_test_util.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kChildFile = "ORBELUN_WRITER_FILE";
constexpr const char* kChildRound = "ORBELUN_WRITER_ROUND";

// What the child reported: persons with their last reported birth day, the
// persons deleted, and the persons whose deletion began without its end being
// reported (such a person may be in the file or gone with their events).
struct Reported {
    std::map<long long, double> persons;
    std::set<long long> deleted;
    std::set<long long> deleting;
};

void Parse(const std::string& output, Reported& r) {
    std::istringstream in(output);
    std::string line;
    while (std::getline(in, line)) {
        if (in.eof()) break;  // a line the kill cut off has no end
        std::istringstream l(line);
        char op = 0;
        long long id = 0;
        double datum = 0;
        l >> op >> id;
        if (op == 'I' || op == 'E') {
            l >> datum;
            r.persons[id] = datum;
            if (op == 'I') r.deleted.erase(id);  // an ID given again after its person went
        } else if (op == 'R') {
            r.deleting.insert(id);
        } else if (op == 'D') {
            r.persons.erase(id);
            r.deleting.erase(id);
            r.deleted.insert(id);
        }
    }
}

// ---- the child: a loop of saves until it is killed -------------------------------------

bool Post(db::Dataset& t) {
    try {
        return t.post() && !t.UpdatesPending();
    } catch (...) {
        return false;
    }
}

void Report(const char* op, long long id, double datum = 0) {
    std::printf("%s %lld %.6f\n", op, id, datum);
    std::fflush(stdout);
}

int RunChild(const std::string& file, int round) {
    shelltest::InitOnce();
    WriteFailureNotice = [](const std::string& t) { std::fprintf(stderr, "write failed: %s\n", t.c_str()); };
    if (!DB.personal.open(file)) return 2;
    DB.TableOsoby = std::make_unique<db::Dataset>(DB.personal, "Osoby");
    DB.TableEvent = std::make_unique<db::Dataset>(DB.personal, "Event");
    if (!DB.TableOsoby->open() || !DB.TableEvent->open()) return 3;
    InstallTableHooks();
    CurrentChartSlot = kNowSlot;  // no chart shows these persons
    db::Dataset& o = *DB.TableOsoby;
    db::Dataset& e = *DB.TableEvent;
    std::vector<long long> mine;
    for (int i = 0;; ++i) {
        const double datum = round * 10000 + i;
        if (i % 5 == 3 && mine.size() > 2) {
            // An earlier person gets a later birth day.
            const long long id = mine[size_t(i) % mine.size()];
            if (!o.locate("ID", db::Value(id))) return 4;
            o.edit();
            o.setValue("Datum", datum);
            if (Post(o)) Report("E", id, datum);
        } else if (i % 7 == 6 && mine.size() > 3) {
            // A person deleted with their events.
            const long long id = mine.front();
            mine.erase(mine.begin());
            if (!o.locate("ID", db::Value(id))) return 5;
            Report("R", id);  // the deletion begins: it may reach the file before its report
            try {
                if (o.remove() && !o.UpdatesPending()) Report("D", id);
            } catch (...) {
            }
        } else {
            o.insert();
            o.setValue("Jmeno", "R" + std::to_string(round) + "-" + std::to_string(i));
            o.setValue("Datum", datum);
            o.setValue("Misto", 479);
            if (!Post(o)) continue;
            const long long id = o.asInt("ID");
            mine.push_back(id);
            bool events = true;
            for (int k = 0; k < 2; ++k) {
                e.insert();
                e.setValue("Osoba", id);
                e.setValue("Nazev", "E" + std::to_string(k));
                e.setValue("Datum", datum);
                events = Post(e) && events;
            }
            if (events) Report("I", id, datum);
        }
    }
}

TEST(WriteThroughCrash, ChildWriter) {
    const char* file = std::getenv(kChildFile);
    if (!file) GTEST_SKIP() << "runs only as the child of the crash test";
    std::_Exit(RunChild(file, std::atoi(std::getenv(kChildRound))));
}

// ---- the parent ---------------------------------------------------------------------

TEST(WriteThroughCrash, EverySaveReportedAsDoneSurvivesAKillAndTheFileStaysSound) {
    if (std::getenv(kChildFile)) GTEST_SKIP();
    shelltest::TempHome home;
    const std::string file = home.path() + "/personal.dbm";
    fs::copy_file(shelltest::SeedDir() + "/personal.dbm", file);
    Reported reported;
    std::mt19937 random(13);
    std::uniform_int_distribution<int> lines(1, 60);
    std::uniform_int_distribution<int> lateMs(0, 80);
    constexpr int kRounds = 25;
    for (int round = 1; round <= kRounds; ++round) {
        SCOPED_TRACE(round);
        QProcess child;
        QStringList env = QProcess::systemEnvironment();
        env << QString("%1=%2").arg(kChildFile, QString::fromStdString(file))
            << QString("%1=%2").arg(kChildRound).arg(round) << "QT_QPA_PLATFORM=offscreen";
        child.setEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(),
                    {"--gtest_filter=WriteThroughCrash.ChildWriter", "--gtest_brief=1"});
        ASSERT_TRUE(child.waitForStarted(10000));
        // Killed after a random number of reported saves and a random while
        // more, in the middle of the next ones (inside a transaction, between a
        // commit and its report), not only just after a report.
        const int wanted = lines(random);
        QByteArray out;
        while (out.count('\n') < wanted && child.state() == QProcess::Running) {
            child.waitForReadyRead(5000);
            out += child.readAllStandardOutput();
        }
        ASSERT_EQ(child.state(), QProcess::Running) << child.readAllStandardError().toStdString();
        std::this_thread::sleep_for(std::chrono::milliseconds(lateMs(random)));
        child.kill();
        ASSERT_TRUE(child.waitForFinished(10000));
        // Killed, not ended on its own by a failure.
        ASSERT_EQ(child.exitStatus(), QProcess::CrashExit) << child.readAllStandardError().toStdString();
        out += child.readAllStandardOutput();
        Parse(out.toStdString(), reported);
    }
    ASSERT_GT(reported.persons.size(), 20u);
    ASSERT_GT(reported.deleted.size(), 3u);

    EXPECT_EQ(db::IntegrityCheck(file, {"Osoby", "Event"}).status, db::CheckStatus::Ok);
    db::Connection c;
    ASSERT_TRUE(c.open(file, db::OpenMode::ReadOnly));
    for (const auto& [id, datum] : reported.persons) {
        SCOPED_TRACE(id);
        db::QueryResult r = c.query("SELECT Datum FROM Osoby WHERE ID = ?", {db::Value(id)});
        ASSERT_TRUE(r.ok);
        if (r.rows.empty() && reported.deleting.count(id)) {
            // Deleted with the events in one transaction, killed before the report.
            EXPECT_EQ(c.query("SELECT COUNT(*) FROM Event WHERE Osoba = ?", {db::Value(id)}).rows[0][0].toInt(), 0);
            continue;
        }
        ASSERT_EQ(r.rows.size(), 1u);
        // A later save may have been written without being reported before the kill.
        EXPECT_GE(r.rows[0][0].toDouble(), datum);
        EXPECT_EQ(c.query("SELECT COUNT(*) FROM Event WHERE Osoba = ?", {db::Value(id)}).rows[0][0].toInt(), 2);
    }
    for (long long id : reported.deleted) {
        SCOPED_TRACE(id);
        EXPECT_EQ(c.query("SELECT COUNT(*) FROM Osoby WHERE ID = ?", {db::Value(id)}).rows[0][0].toInt(), 0);
        EXPECT_EQ(c.query("SELECT COUNT(*) FROM Event WHERE Osoba = ?", {db::Value(id)}).rows[0][0].toInt(), 0);
    }
    // No event is left of a person who is gone.
    EXPECT_EQ(c.query("SELECT COUNT(*) FROM Event WHERE Osoba NOT IN (SELECT ID FROM Osoby)").rows[0][0].toInt(), 0);
}

}  // namespace
