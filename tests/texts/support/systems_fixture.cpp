/*
 * Sets up the numerology and tattva suites on top of the seeded suite. The suite-wide setup runs
 * once and adds the table hooks, language 0 and the ready flag. Each test then clears the question
 * dialog's queued answers and shown texts, turns automatic answers on, and rebuilds the natal slot
 * through Birth, which also makes that slot the current one.
 */
#include "texts/support/systems_fixture.h"

#include "core/DateCodec.h"
#include "core/Konstanty.h"
#include "core/Phrases.h"
#include "shell/AppState.h"
#include "shell/Databases.h"
#include "shell/Dotaz.h"
#include "shell/Tables.h"
#include "shell/support/shell_test_util.h"
#include "wheel/Kresli.h"

namespace textstest {

void SystemsSuite::SetUpTestSuite() {
    // If the base suite's setup fails, the assertion returns here, so no hooks are installed and
    // the ready flag is not set.
    ASSERT_NO_FATAL_FAILURE(SeededSuite::SetUpTestSuite());
    InstallTableHooks();
    UseLanguage(0);
    AppReady = true;
}

void SystemsSuite::TearDownTestSuite() { SeededSuite::TearDownTestSuite(); }

void SystemsSuite::SetUp() {
    TFrmDotaz::QueuedAnswers.clear();
    TFrmDotaz::ShownTexts.clear();
    TFrmDotaz::AutoAnswer = true;
    UseLanguage(0);
    Birth(1985, 3, 1, 13, 30);
}

void SystemsSuite::UseLanguage(int index) {
    LanguageIndex = static_cast<Byte>(index);
    ApplyLanguage();
}

void SystemsSuite::Birth(int year, int month, int day, int hour, int minute, double latitude, double longitude,
                         double zone) {
    Clovek& c = ChartSlots[kNatalSlot];
    // The slot is reset to a default record first, so no field from a previous test's chart
    // survives.
    c = Clovek{};
    c.ID = -1;
    c.Jmeno = "Jana Nováková";
    c.Datum = EncodeDate(year, month, day);
    c.Cas = EncodeTime(hour, minute);
    c.Zona = zone;
    c.MistoNazev = "Praha";
    c.MistoSirka = latitude;
    c.MistoDelka = longitude;
    // The Julian day comes from the same local date, time and zone just stored, so it stays
    // consistent with them.
    c.JD = JulianDayOfLocal(c.Datum, c.Cas, zone);
    c.Dum = 1;
    CurrentChartSlot = kNatalSlot;
}

db::Value SystemsSuite::TextsValue(const std::string& sql, const std::vector<db::Value>& params) {
    return shelltest::QueryValue(home->File("texty"), sql, params);
}

}  // namespace textstest
