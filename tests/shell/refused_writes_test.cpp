// Writes the file refuses: a setting refused (another program holds the file, the
// file may not be written, the disk is full) is told once, kept and written by a
// later write, and named at the close; the notice of a refused write names the
// file and its cause where the dialog shows them without scrolling.
#include <gtest/gtest.h>

#include <QApplication>
#include <QScrollBar>
#include <QTextEdit>

#include <cstdlib>
#include <functional>
#include <string>

#include "core/FileFailure.h"
#include "core/Phrases.h"
#include "core/Settings.h"
#include "db/Connection.h"
#include "shell/AppState.h"
#include "shell/Databases.h"
#include "shell/Dotaz.h"
#include "shell/Hlavni.h"
#include "shell/Tables.h"
#include "shell/support/shell_test_util.h"
#include "shell/support/startup_suite.h"

using namespace shelltest;

namespace {

// How the file comes to refuse writes, and how it takes them again.
struct Refusal {
    const char* what;
    FileCause cause;
    bool longValues;  // the full disk refuses only a write that needs a new page
    std::function<void(db::Connection& program, db::Connection& other)> refuse;
    std::function<void(db::Connection& program, db::Connection& other)> allow;
};

const Refusal kRefusals[] = {
    {"another program holds the file", FileCause::InUse, false,
     [](db::Connection&, db::Connection& other) { ASSERT_TRUE(other.exec("BEGIN EXCLUSIVE")); },
     [](db::Connection&, db::Connection& other) { ASSERT_TRUE(other.exec("ROLLBACK")); }},
    {"the file may not be written", FileCause::NoPermission, false,
     [](db::Connection& program, db::Connection&) { ASSERT_TRUE(program.exec("PRAGMA query_only = 1")); },
     [](db::Connection& program, db::Connection&) { ASSERT_TRUE(program.exec("PRAGMA query_only = 0")); }},
    {"the disk is full", FileCause::DiskFull, true,
     [](db::Connection& program, db::Connection&) {
         if (program.query("PRAGMA freelist_count").rows.at(0).at(0).toInt() != 0) ASSERT_TRUE(program.exec("VACUUM"));
         const auto pages = program.query("PRAGMA page_count").rows.at(0).at(0).toInt();
         ASSERT_TRUE(program.exec("PRAGMA max_page_count = " + std::to_string(pages)));
     },
     [](db::Connection& program, db::Connection&) { ASSERT_TRUE(program.exec("PRAGMA max_page_count = 1073741823")); }},
};

// The phrase up to its first mark: what every notice of that phrase begins with.
std::string PhraseHead(int id) {
    const std::string text = GetPhrase(id);
    return text.substr(0, text.find("%1"));
}

// The text as the shared dialog shows it: wholly within the memo, no scrolling.
bool ShownWhole(const std::string& text, std::string& why) {
    TFrmDotaz dialog;
    DialogText = text;
    DialogMode = 2;
    dialog.show();
    QApplication::processEvents();
    const QScrollBar* bar = dialog.Memo1->verticalScrollBar();
    const bool whole = dialog.Memo1->toPlainText().toStdString() == text && bar->maximum() == 0;
    why = "scrolls by " + std::to_string(bar->maximum()) + " px: " + text;
    dialog.hide();
    return whole;
}

std::string InFile(const std::string& file, const std::string& key) {
    return QueryValue(file, "SELECT Value FROM Sets WHERE Klic = ?1", {key}).toText();
}

TEST_F(StartupTest, ARefusedSettingIsToldOnceKeptAndWrittenByALaterWrite) {
    int round = 0;
    for (const Refusal& c : kRefusals) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(Start().Created());
        const std::string file = home->File("personal");
        ++round;  // values no earlier round wrote
        auto value = [&](int n) {
            return c.longValues ? std::string(5000, char('a' + n)) : std::to_string(100 * round + n);
        };
        db::Connection other;
        ASSERT_TRUE(other.open(file));
        RefusedWrites refused(DB.personal);
        const std::vector<std::string>& told = refused.told;

        ASSERT_NO_FATAL_FAILURE(c.refuse(DB.personal, other));
        WriteSetting("Objekt5", value(5));
        WriteSetting("Objekt6", value(6));
        ASSERT_EQ(told.size(), 1u);
        std::string why;
        EXPECT_TRUE(ShownWhole(told[0], why)) << why;
        EXPECT_EQ(told[0].rfind(PhraseHead(1538) + "personal.dbm", 0), 0u) << told[0];
        EXPECT_NE(told[0].find(FileCauseText(c.cause, "")), std::string::npos) << told[0];
        EXPECT_EQ(ReadSetting("Objekt5", ""), value(5));  // the program goes on with it
        ASSERT_NO_FATAL_FAILURE(c.allow(DB.personal, other));
        EXPECT_NE(InFile(file, "Objekt5"), value(5));

        // The next write the file takes brings the refused ones with it.
        WriteSetting("Objekt7", value(7));
        for (int n : {5, 6, 7}) EXPECT_EQ(InFile(file, "Objekt" + std::to_string(n)), value(n)) << n;
        EXPECT_EQ(told.size(), 1u);

        // Refused again, and still at the close: told once more, then by name at the close.
        ASSERT_NO_FATAL_FAILURE(c.refuse(DB.personal, other));
        WriteSetting("Objekt8", value(8));
        EXPECT_EQ(told.size(), 2u);
        Stop();
        EXPECT_EQ(told.size(), 2u);
        ASSERT_EQ(messages.size(), 1u) << Joined(messages);
        EXPECT_NE(messages[0].find("„Objekt8“"), std::string::npos) << messages[0];
        EXPECT_NE(messages[0].find(FileCauseText(c.cause, "")), std::string::npos) << messages[0];
        EXPECT_EQ(messages[0].find("Sets"), std::string::npos) << messages[0];
        if (c.cause == FileCause::InUse) ASSERT_NO_FATAL_FAILURE(c.allow(DB.personal, other));
    }
}

// The notice of a refused row and of a refused setting begins with the file's name
// and its cause, and the shared dialog shows it whole, in every language.
TEST_F(StartupTest, AWriteFailureNoticeNamesTheFileAndShowsItsCauseWithoutScrolling) {
    ASSERT_TRUE(Start().Created());
    RefusedWrites refused(DB.personal);
    std::vector<std::string>& told = refused.told;
    db::Connection other;
    ASSERT_TRUE(other.open(home->File("personal")));
    for (const Refusal& c : kRefusals) {
        if (c.longValues) continue;  // a row of "Stat" is changed in place
        for (Byte language : {Byte(0), Byte(1), Byte(2)}) {
            SCOPED_TRACE(std::string(c.what) + ", language " + std::to_string(language));
            LanguageIndex = language;
            told.clear();
            ASSERT_NO_FATAL_FAILURE(c.refuse(DB.personal, other));
            ASSERT_TRUE(DB.TableStat->locate("ID", db::Value(2)));
            DB.TableStat->edit();
            DB.TableStat->setValue("Zona", 5.5 + language);
            ASSERT_TRUE(DB.TableStat->post());
            WriteSetting("Objekt9", std::to_string(language));
            ASSERT_NO_FATAL_FAILURE(c.allow(DB.personal, other));
            ASSERT_EQ(told.size(), 2u) << Joined(told);
            EXPECT_EQ(told[0].rfind(PhraseHead(1530) + "personal.dbm", 0), 0u) << told[0];
            EXPECT_EQ(told[1].rfind(PhraseHead(1538) + "personal.dbm", 0), 0u) << told[1];
            for (const std::string& text : told) {
                EXPECT_NE(text.find(FileCauseText(c.cause, "")), std::string::npos) << text;
                EXPECT_EQ(text.find("Stat:"), std::string::npos) << text;
                std::string why;
                EXPECT_TRUE(ShownWhole(text, why)) << why;
            }
            // Both reach the file with the next write.
            WriteSetting("Objekt9", "done");
            ASSERT_TRUE(DB.TableStat->locate("ID", db::Value(2)));
            DB.TableStat->edit();
            DB.TableStat->setValue("Zona", 1.0);
            ASSERT_TRUE(DB.TableStat->post());
            EXPECT_FALSE(DB.TableStat->UpdatesPending());
        }
    }
    LanguageIndex = 2;
    Stop();
}

// Not a test: the refused-write notices as the dialog shows them, in each language.
TEST_F(StartupTest, Screenshots) {
    const char* dir = std::getenv("ORBELUN_SCREENSHOT_DIR");
    if (!dir || !*dir) GTEST_SKIP() << "ORBELUN_SCREENSHOT_DIR not set";
    ASSERT_TRUE(Start().Created());
    RefusedWrites refused(DB.personal);
    db::Connection other;
    ASSERT_TRUE(other.open(home->File("personal")));
    const char* lang[3] = {"cz", "sk", "en"};
    for (int l = 0; l < 3; ++l) {
        LanguageIndex = Byte(l);
        refused.told.clear();
        ASSERT_TRUE(other.exec("BEGIN EXCLUSIVE"));
        ASSERT_TRUE(DB.TableStat->locate("ID", db::Value(2)));
        DB.TableStat->edit();
        DB.TableStat->setValue("Zona", 5.5 + l);
        ASSERT_TRUE(DB.TableStat->post());
        WriteSetting("Objekt9", std::to_string(l));
        ASSERT_TRUE(other.exec("ROLLBACK"));
        ASSERT_EQ(refused.told.size(), 2u);
        for (size_t k = 0; k < refused.told.size(); ++k) {
            TFrmDotaz dialog;
            DialogText = refused.told[k];
            DialogMode = 2;
            dialog.show();
            QApplication::processEvents();
            dialog.grab().save(QString("%1/refused-%2-%3.png").arg(dir, lang[l], k ? "setting" : "row"));
        }
        WriteSetting("Objekt9", "done");
    }
    LanguageIndex = 2;
    Stop();
}

}  // namespace
