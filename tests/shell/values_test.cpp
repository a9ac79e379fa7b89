// Stored values as a started main window reads them: numbers under a Czech
// locale, and the in-memory indexes kept in step with later writes.
#include <gtest/gtest.h>

#include <clocale>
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
#include "shell/support/shell_test_util.h"
#include "wheel/Kresli.h"

using shelltest::Exec;
using shelltest::TempHome;

namespace {

class ValuesTest : public ::testing::Test {
protected:
    void SetUp() override {
        shelltest::ResetShellState();
        home = std::make_unique<TempHome>();
        StartupMessageBox = [](const std::string& t) { ADD_FAILURE() << "start-up message: " << t; };
        TFrmDotaz::AutoAnswer = true;
        LocalNow = [] { return EncodeDate(2024, 5, 10) + EncodeTime(12, 0); };
    }
    void TearDown() override {
        Stop();
        shelltest::ResetShellState();
        StartupMessageBox = nullptr;
        home.reset();
    }

    // Creates and shows the main window the way the program starts.
    TForm1& Start() {
        form.reset();
        AppReady = false;
        form = std::make_unique<TForm1>();
        EXPECT_TRUE(form->Created());
        form->FormShow();
        return *form;
    }
    void Stop() {
        if (form) form->FormClose();
        form.reset();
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
        const char* old = std::setlocale(LC_ALL, nullptr);
        saved_ = old ? old : "C";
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
    Start();
    Stop();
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
        EXPECT_DOUBLE_EQ(GetOrb(1, 2, 1, 2), table * 0.755);
        Stop();
    }
}

}  // namespace
