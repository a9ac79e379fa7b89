// Zone offsets and rule rows as the data files hold them, through the real start:
// values that are no usable offset or date are left out of the lookup and told
// once, the file stays as it is; rules that cannot be read when first asked for
// are told once and give the state's own offset.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <cmath>
#include <filesystem>
#include <limits>

#include "core/DateCodec.h"
#include "core/NumberFormat.h"
#include "core/Phrases.h"
#include "db/Connection.h"
#include "shell/AppState.h"
#include "shell/Databases.h"
#include "shell/Dotaz.h"
#include "shell/Hlavni.h"
#include "shell/Zone.h"
#include "shell/support/shell_test_util.h"
#include "shell/support/startup_suite.h"

namespace fs = std::filesystem;
using namespace shelltest;

namespace {

constexpr int kCzechia = 2, kSlovakia = 3;

double At(int y, int mo, int d, int h = 12) { return CombineStoredDateTime(EncodeDate(y, mo, d), EncodeTime(h, 0)); }

// Runs one statement with one bound value, so that NaN and infinity reach the file
// as a program would write them.
bool ExecWith(const std::string& file, const std::string& sql, const db::Value& v) { return Exec(file, sql, {v}); }

void Flush() {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

TEST_F(StartupTest, StoredZoneValuesThatAreNoOffsetOrDateAreLeftOutAndToldOnce) {
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* what;
        const char* sql;  // ?1 the value
        db::Value value;
        double winter, summer;  // Czechia's offset on 10 January and 10 July 2024
        const char* told;       // what the notice names beside the state ("" for its own zone)
    };
    const char* const zona = "UPDATE Stat SET Zona = ?1 WHERE ID = 2";
    const char* const posun = "UPDATE LC SET Posun1 = ?1 WHERE Stat = 2 AND Rok = 2024";
    const Case cases[] = {
        {"Zona 1e20", zona, db::Value(1e20), 0, 2, ""},
        {"Zona -1e19", zona, db::Value(-1e19), 0, 2, ""},
        {"Zona NaN", zona, db::Value(nan), 0, 2, ""},
        {"Zona infinity", zona, db::Value(inf), 0, 2, ""},
        {"Zona text", zona, db::Value("jedna"), 0, 2, ""},
        {"Zona -999", zona, db::Value(-999.0), 0, 2, ""},
        {"Posun1 -999", posun, db::Value(-999.0), 1, 1, "2024"},
        {"Posun1 1e20", posun, db::Value(1e20), 1, 1, "2024"},
        {"Posun1 NaN", posun, db::Value(nan), 1, 1, "2024"},
        {"Posun1 -infinity", posun, db::Value(-inf), 1, 1, "2024"},
        {"Posun1 text", posun, db::Value("dvě"), 1, 1, "2024"},
        {"Typ 7", "UPDATE LC SET Typ = ?1 WHERE Stat = 2 AND Rok = 2024", db::Value(7), 1, 1, "2024"},
        {"Typ 0 with a text Standard", "UPDATE LC SET Typ = 0, Standard = ?1 WHERE Stat = 2 AND Rok = 2024",
         db::Value("x"), 1, 1, "2024"},
        {"Start1 no date", "UPDATE LC SET Start1 = ?1 WHERE Stat = 2 AND Rok = 2024", db::Value("jaro"), 1, 1, "2024"},
        {"Stop1 far beyond any date", "UPDATE LC SET Stop1 = ?1 WHERE Stat = 2 AND Rok = 2024", db::Value(1e20), 1, 1,
         "2024"},
        {"a run of years", "UPDATE LC SET Posun1 = ?1 WHERE Stat = 2 AND Rok IN (2021, 2022, 2023, 2024, 2030)",
         db::Value(99.0), 1, 1, "2021\u20132024, 2030"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        home.reset();
        home = std::make_unique<TempHome>();
        ASSERT_TRUE(Start().Created());
        Stop();
        ASSERT_TRUE(ExecWith(home->File("personal"), c.sql, c.value));
        for (int start = 0; start < 2; ++start) {
            // The start goes on: the file is sound and is neither restored nor kept aside.
            ASSERT_TRUE(Start().Created());
            ASSERT_EQ(messages.size(), 1u) << Joined(messages);
            const std::string& told = messages[0];
            EXPECT_NE(told.rfind(SeedPhrase(1206), 0), 0u) << told;
            EXPECT_TRUE(Contains(told, SeedPhrase(4731))) << told;
            EXPECT_TRUE(Contains(told, "Česko: ")) << told;
            EXPECT_FALSE(Contains(told, "Slovensko")) << told;
            if (*c.told)
                EXPECT_TRUE(Contains(told, SeedPhrase(4734) + " (" + c.told + ")")) << told;
            else
                EXPECT_TRUE(Contains(told, SeedPhrase(4732))) << told;
            EXPECT_FALSE(fs::exists(home->DataFolder() + "BackUp/personal.dbm.damaged"));
            form->FormShow();
            EXPECT_EQ(ZoneOffsetAt(kCzechia, At(2024, 1, 10)), c.winter);
            EXPECT_EQ(ZoneOffsetAt(kCzechia, At(2024, 7, 10)), c.summer);
            // Other years and states keep their rules.
            EXPECT_EQ(ZoneOffsetAt(kCzechia, At(2025, 7, 10)), 2.0);
            EXPECT_EQ(ZoneOffsetAt(kSlovakia, At(2024, 7, 10)), 2.0);
            // What the main window shows of the zone stays an offset of a clock.
            EXPECT_LE(std::fabs(ChartSlots[CurrentChartSlot].Zona), 16.0);
            Stop();
        }
    }
}

TEST_F(StartupTest, SoundStoredZonesStartWithoutANotice) {
    ASSERT_TRUE(Start().Created());
    Stop();
    ASSERT_TRUE(Start().Created());
    EXPECT_TRUE(messages.empty()) << Joined(messages);
    Stop();
}

TEST_F(StartupTest, RulesThatCannotBeReadWhenFirstAskedForAreToldOnceAndGiveTheStatesZone) {
    ASSERT_TRUE(Start().Created());
    Stop();
    ASSERT_TRUE(Start().Created());
    form->FormShow();
    Flush();
    TFrmDotaz::ShownTexts.clear();
    // Another program takes the rules away while the program runs.
    ASSERT_TRUE(Exec(home->File("personal"), "ALTER TABLE LC RENAME TO LC_aside"));
    EXPECT_EQ(ZoneOffsetAt(kSlovakia, At(2024, 7, 10)), 1.0);  // Slovakia's own zone, not 0
    EXPECT_EQ(ZoneOffsetAt(kSlovakia, At(2024, 8, 10)), 1.0);
    EXPECT_EQ(ZoneOffsetAt(5, At(2024, 7, 10)), 4.0);  // another state, told no more
    Flush();
    ASSERT_EQ(TFrmDotaz::ShownTexts.size(), 1u);
    EXPECT_TRUE(Contains(TFrmDotaz::ShownTexts[0], GetPhrase(4733))) << TFrmDotaz::ShownTexts[0];
    EXPECT_TRUE(Contains(TFrmDotaz::ShownTexts[0], "Slovensko")) << TFrmDotaz::ShownTexts[0];
    // Once they are back, the next lookup reads them.
    ASSERT_TRUE(Exec(home->File("personal"), "ALTER TABLE LC_aside RENAME TO LC"));
    EXPECT_EQ(ZoneOffsetAt(kSlovakia, At(2024, 7, 10)), 2.0);
    Flush();
    EXPECT_EQ(TFrmDotaz::ShownTexts.size(), 1u);
    Stop();
}

TEST_F(StartupTest, ASetThatCannotBeOpenedAtItsFirstUseIsToldOnceAndTriedAgain) {
    ASSERT_TRUE(Start().Created());
    Stop();
    ASSERT_TRUE(Start().Created());
    ASSERT_TRUE(messages.empty()) << Joined(messages);
    TFrmDotaz::ShownTexts.clear();
    // The active set's table goes away between the start and its first use.
    ASSERT_TRUE(Exec(home->File("texty"), "ALTER TABLE AstroCZ RENAME TO AstroCZ_aside"));
    db::Dataset* first = DB.Astro();
    EXPECT_TRUE(first == nullptr || !first->isOpen());
    db::Dataset* second = DB.Astro();
    EXPECT_TRUE(second == nullptr || !second->isOpen());
    Flush();
    ASSERT_EQ(TFrmDotaz::ShownTexts.size(), 1u);
    EXPECT_EQ(TFrmDotaz::ShownTexts[0], GetPhrase(4240) + "\n" + "Česky");
    // Back in its place: the next use opens it, and so does choosing it again.
    ASSERT_TRUE(Exec(home->File("texty"), "ALTER TABLE AstroCZ_aside RENAME TO AstroCZ"));
    ASSERT_NE(DB.Astro(), nullptr);
    EXPECT_TRUE(DB.Astro()->isOpen());
    EXPECT_GT(DB.Astro()->recordCount(), 0);
    EXPECT_TRUE(SelectInterpretationSet("AstroCZ"));
    EXPECT_TRUE(DB.Astro()->isOpen());
    Flush();
    EXPECT_EQ(TFrmDotaz::ShownTexts.size(), 1u);
    Stop();
}

TEST_F(StartupTest, ASetChosenAgainAfterItsFirstUseFailedIsOpened) {
    ASSERT_TRUE(Start().Created());
    Stop();
    ASSERT_TRUE(Start().Created());
    ASSERT_TRUE(Exec(home->File("texty"), "ALTER TABLE AstroCZ RENAME TO AstroCZ_aside"));
    db::Dataset* failed = DB.Astro();
    EXPECT_TRUE(failed == nullptr || !failed->isOpen());
    Flush();
    ASSERT_TRUE(Exec(home->File("texty"), "ALTER TABLE AstroCZ_aside RENAME TO AstroCZ"));
    EXPECT_TRUE(SelectInterpretationSet("AstroCZ"));
    ASSERT_NE(DB.Astro(), nullptr);
    EXPECT_TRUE(DB.Astro()->isOpen());
    EXPECT_GT(DB.Astro()->recordCount(), 0);
    Stop();
}

TEST_F(StartupTest, TheNoticeOfUnreadableSetsReadsRightForOneAndForSeveral) {
    struct Case {
        const char* what;
        int language;
        const char* spoil;
        const char* opening;  // the notice begins so
        const char* notIn;
    };
    const Case cases[] = {
        {"Czech, one", 0, "DROP TABLE AstroEN", "Sadu výkladů „English“ nelze přečíst: její tabulka", "Sady"},
        {"Czech, two", 0, "DROP TABLE AstroEN; DROP TABLE AstroSK", "Sady výkladů „English“, „Slovensky“ nelze přečíst: jejich",
         "Sadu"},
        {"Slovak, one", 1, "DROP TABLE AstroEN", "Sadu výkladov „English“ nie je možné prečítať: jej tabuľka", "Sady"},
        {"Slovak, two", 1, "DROP TABLE AstroEN; DROP TABLE AstroSK",
         "Sady výkladov „English“, „Slovensky“ nie je možné prečítať: ich", "Sadu"},
        {"English, one", 2, "DROP TABLE AstroEN", "The interpretation set \"English\" cannot be read: its table",
         "sets"},
        {"English, two", 2, "DROP TABLE AstroEN; DROP TABLE AstroSK",
         "The interpretation sets \"English\", \"Slovensky\" cannot be read: their", "its"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        home.reset();
        home = std::make_unique<TempHome>();
        ASSERT_TRUE(Start().Created());
        Stop();
        ASSERT_TRUE(Exec(home->File("personal"), "UPDATE Sets SET Value = ?1 WHERE Klic = 'jazyk'",
                         {db::Value(std::to_string(c.language))}));
        db::Connection texty;
        ASSERT_TRUE(texty.open(home->File("texty")));
        for (const char* sql : {"DROP TABLE AstroEN", "DROP TABLE AstroSK"})
            if (Contains(c.spoil, sql)) ASSERT_TRUE(texty.exec(sql));
        texty.close();
        ASSERT_TRUE(Start().Created());
        ASSERT_EQ(messages.size(), 1u) << Joined(messages);
        EXPECT_EQ(messages[0].rfind(c.opening, 0), 0u) << messages[0];
        EXPECT_FALSE(Contains(messages[0], c.notIn)) << messages[0];
        Stop();
    }
}

}  // namespace
