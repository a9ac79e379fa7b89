// Stored values as a started main window reads them: numbers under a Czech
// locale, and the in-memory indexes kept in step with later writes.
#include <gtest/gtest.h>

#include <clocale>
#include <functional>
#include <memory>
#include <string>

#include "core/AstroCalcul.h"
#include "core/DateCodec.h"
#include "core/Settings.h"
#include "shell/AppState.h"
#include "shell/Databases.h"
#include "shell/Dotaz.h"
#include "shell/Hlavni.h"
#include "shell/Panels.h"
#include "shell/Slots.h"
#include "shell/Zone.h"
#include "shell/support/shell_test_util.h"
#include "wheel/Kresli.h"

using shelltest::Exec;
using shelltest::TempHome;

namespace {

// Fixture giving each test a fresh temporary home and a fixed clock. Tests may start and stop the
// main window several times, and TearDown stops it before the home is dropped.
class ValuesTest : public ::testing::Test {
protected:
    void SetUp() override {
        shelltest::ResetShellState();
        home = std::make_unique<TempHome>();
        // Any message box during start-up fails the test instead of waiting for someone to close
        // it.
        StartupMessageBox = [](const std::string& t) { ADD_FAILURE() << "start-up message: " << t; };
        // Questions from the query dialog get an answer without a user, so no test blocks on
        // input.
        TFrmDotaz::AutoAnswer = true;
        // The clock is pinned to a fixed noon, so results that depend on the date repeat from run
        // to run.
        LocalNow = [] { return EncodeDate(2024, 5, 10) + EncodeTime(12, 0); };
    }
    void TearDown() override {
        // Stop comes first, so the window and the database files close while the temporary home
        // still exists.
        Stop();
        shelltest::ResetShellState();
        StartupMessageBox = nullptr;
        home.reset();
    }

    // Creates and shows the main window the way the program starts.
    TForm1& Start() {
        // Any earlier window is destroyed before the new one is built, so two windows never share
        // the global state at once.
        form.reset();
        AppReady = false;
        form = std::make_unique<TForm1>();
        EXPECT_TRUE(form->Created());
        form->FormShow();
        return *form;
    }
    void Stop() {
        // form is null when Start was never called; otherwise the window's own closing runs before
        // it is destroyed.
        if (form) form->FormClose();
        form.reset();
        // With every database closed and the settings store reset, a test can rewrite the files
        // directly before the next Start.
        DB.CloseAll();
        ResetSettingsStore();
    }

    std::unique_ptr<TempHome> home;
    std::unique_ptr<TForm1> form;
};

// Switches the process to a locale for one scope (Qt does the same at start).
class LocaleScope {
public:
    explicit LocaleScope(const char* name) {
        // A null name only queries the current locale. Its name is saved, with "C" when none comes
        // back, so the destructor can restore it.
        const char* old = std::setlocale(LC_ALL, nullptr);
        saved_ = old ? old : "C";
        // setlocale returns null for a locale this system lacks and leaves the current one
        // unchanged, so ok_ is false in that case.
        ok_ = std::setlocale(LC_ALL, name) != nullptr;
    }
    ~LocaleScope() { std::setlocale(LC_ALL, saved_.c_str()); }
    bool ok() const { return ok_; }

private:
    std::string saved_;
    bool ok_ = false;
};

TEST_F(ValuesTest, StartedUnderACzechLocaleReadsBothDecimalSeparators) {
    LocaleScope czech("cs_CZ.UTF-8");
    ASSERT_TRUE(czech.ok()) << "locale cs_CZ.UTF-8 is missing; scripts/deps.sh generates it";
    // A first start and stop leaves a personal file whose Sets rows are then overwritten directly.
    Start();
    Stop();
    // Under cs_CZ the comma is the locale's own decimal separator and the dot is the C one, so
    // both spellings must read as 75.5.
    for (const char* stored : {"75,5", "75.5"}) {
        SCOPED_TRACE(stored);
        ASSERT_TRUE(Exec(home->File("personal"), "UPDATE Sets SET Value = ?1 WHERE Klic = 'orbis_partner'",
                         {std::string(stored)}));
        ASSERT_TRUE(Exec(home->File("personal"), "UPDATE Sets SET Value = ?1 WHERE Klic = 'PanelLevy'",
                         {std::string(stored) == "75,5" ? "180,0" : "180.0"}));
        Start();
        EXPECT_DOUBLE_EQ(ReadNumberSetting("orbis_partner", 50), 75.5);
        EXPECT_EQ(ReadIntSetting("PanelLevy", 220), 180);
        // The partner orb of Sun and Moon in conjunction is 75.5 % of the table's.
        const double table = GetOrb(1, 2, 1, 1);
        ASSERT_GT(table, 0);
        // The partner orb is the table orb times 75.5 %. For example, a table orb of 10 must give
        // 7.55.
        EXPECT_DOUBLE_EQ(GetOrb(1, 2, 1, 2), table * 0.755);
        Stop();
    }
}

// The rules table is read only when first needed; until then the lookup reads a
// state's rules from the file, and it gives the same offsets before and after.
TEST_F(ValuesTest, TheRulesTableIsReadWhenFirstNeededAndTheLookupStaysTheSame) {
    Start();
    // Right after start the rules table is still unloaded.
    EXPECT_EQ(DB.TableLC, nullptr) << "the start read the rules table";
    struct Case {
        const char* what;
        int state;
        double moment;
        double expected;
    };
    // Builds a stored moment from calendar parts through the same codec the program stores dates
    // with.
    auto at = [](int y, int m, int d, int h, int min = 0) {
        return CombineStoredDateTime(EncodeDate(y, m, d), EncodeTime(h, min));
    };
    const Case cases[] = {
        {"Praha winter 2024", 2, at(2024, 1, 15, 12), 1.0},
        {"Praha summer 2024", 2, at(2024, 7, 15, 12), 2.0},
        {"New York at the start of summer time 2000", 167, 36618.083333333336, -4.0},
        {"New York just before it", 167, 36618.083333333336 - 1.0 / 1440, -5.0},
        {"Sydney in its second window of 2000", 208, at(2000, 12, 31, 23, 59), 11.0},
        {"Sydney between its windows", 208, at(2000, 7, 15, 12), 10.0},
        {"a state without rules", 99999, at(2000, 7, 15, 12), 0.0},
    };
    // First pass: no table is loaded yet, so each offset comes from reading the file.
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(ZoneOffsetAt(c.state, c.moment), c.expected) << c.what << ", file";
    // LC() loads the table on its first call and keeps it in DB.TableLC. A second call must hand
    // back the same object rather than read again.
    db::Dataset* lc = DB.LC();
    ASSERT_NE(lc, nullptr);
    EXPECT_EQ(lc, DB.TableLC.get());
    // More than 20000 rows shows that the whole table was read, not a part of it.
    EXPECT_GT(lc->totalCount(), 20000);
    EXPECT_EQ(DB.LC(), lc) << "read twice";
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(ZoneOffsetAt(c.state, c.moment), c.expected) << c.what << ", table";
    Stop();
    // After Stop, LC() gives null instead of reopening the closed file.
    EXPECT_EQ(DB.LC(), nullptr) << "read after the close";
}

TEST_F(ValuesTest, ZoneLookupFollowsEveryChangeOfTheStateAndRuleTables) {
    Start();
    const double winter = CombineStoredDateTime(EncodeDate(2024, 1, 15), EncodeTime(12, 0));
    const double summer = CombineStoredDateTime(EncodeDate(2024, 7, 15), EncodeTime(12, 0));
    ASSERT_DOUBLE_EQ(ZoneOffsetAt(2, winter), 1.0);
    ASSERT_DOUBLE_EQ(ZoneOffsetAt(2, summer), 2.0);
    db::Dataset& stat = *DB.TableStat;
    db::Dataset& lc = *DB.LC();
    // Changes kept in memory (no write-through hooks), so that they can be undone.
    stat.hooks = {};
    lc.hooks = {};
    // Another window's filters hide the rows being changed; the lookup sees them all.
    auto hideAll = [](db::Dataset& t) {
        // A filter that rejects every row is switched on after each change. This shows the lookup
        // does not go through the dataset's filtered view.
        t.setFilter([](const db::Record&) { return false; });
        t.setFiltered(true);
    };
    auto edit = [](db::Dataset& t, const std::vector<std::string>& keys, const std::vector<db::Value>& at,
                   const char* field, const db::Value& v) {
        // The previous step's filter is lifted first, or locate could not find the row.
        t.setFiltered(false);
        ASSERT_TRUE(t.locate(keys, at));
        t.edit();
        t.setValue(field, v);
        ASSERT_TRUE(t.post());
    };
    struct Step {
        const char* what;
        std::function<void()> change;
        double winter, summer;
    } steps[] = {
        {"standard zone of the state", [&] { edit(stat, {"ID"}, {2}, "Zona", 3.0); }, 3.0, 2.0},
        {"summer offset of the year", [&] { edit(lc, {"Stat", "Rok"}, {2, 2024}, "Posun1", 4.5); }, 3.0, 4.5},
        {"the year's rule deleted",
         [&] {
             lc.setFiltered(false);
             ASSERT_TRUE(lc.locate({"Stat", "Rok"}, {2, 2024}));
             // With the year's rule gone, summer falls back to the standard zone set earlier, so
             // both moments read 3.
             ASSERT_TRUE(lc.remove());
         },
         3.0, 3.0},
        {"a rule of its own for the year",
         [&] {
             lc.setFiltered(false);
             lc.insert();
             lc.setValue("Stat", 2);
             lc.setValue("Rok", 2024);
             // A Typ 0 rule with Standard -7 makes the year read -7 in winter and in summer alike.
             lc.setValue("Typ", 0);
             lc.setValue("Standard", -7.0);
             ASSERT_TRUE(lc.post());
         },
         -7.0, -7.0},
        {"pending changes undone", [&] { stat.CancelUpdates(); lc.CancelUpdates(); }, 1.0, 2.0},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        // Steps build on each other. The last one cancels all four earlier changes at once, giving
        // back 1 and 2.
        s.change();
        hideAll(stat);
        hideAll(lc);
        EXPECT_DOUBLE_EQ(ZoneOffsetAt(2, winter), s.winter);
        EXPECT_DOUBLE_EQ(ZoneOffsetAt(2, summer), s.summer);
    }
    // The filters are switched off again, so the tables are left unfiltered when teardown closes
    // them.
    stat.setFiltered(false);
    lc.setFiltered(false);
}

}  // namespace
