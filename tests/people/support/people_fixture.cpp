/*
 * Builds a suite on the seeded databases with the current year, the first language and the zone
 * lookup following the main window's tables. Before each test it demands the three tables open and
 * resets the question dialog's recorded texts, queued answers and automatic answer.
 */
#include "people/support/people_fixture.h"

#include "core/Phrases.h"
#include "shell/AppState.h"
#include "shell/Databases.h"
#include "shell/Dotaz.h"
#include "shell/Zone.h"
#include "wheel/Kresli.h"

namespace peopletest {

void ShippedTables::SetUpTestSuite() {
    ASSERT_NO_FATAL_FAILURE(SeededSuite::SetUpTestSuite());
    CurrentYear = 2026;
    UseLanguage(0);
    FollowMainWindowZoneTables();
    AppReady = true;
}

void ShippedTables::TearDownTestSuite() { SeededSuite::TearDownTestSuite(); }

void ShippedTables::SetUp() {
    ASSERT_TRUE(DB.TableStat && DB.LC() && DB.TableMista);
    TFrmDotaz::QueuedAnswers.clear();
    TFrmDotaz::ShownTexts.clear();
    TFrmDotaz::AutoAnswer = true;
}

std::string ShippedTables::Personal() { return home->File("personal"); }

db::Value ShippedTables::FileValue(const std::string& sql, const std::vector<db::Value>& params) {
    return shelltest::QueryValue(Personal(), sql, params);
}

void ShippedTables::UseLanguage(int index) {
    LanguageIndex = static_cast<Byte>(index);
    ApplyLanguage();
    // The states table is sorted by the language's name field only when it has that field.
    if (DB.TableStat && DB.TableStat->hasField(StateNameField)) DB.TableStat->setOrder({StateNameField});
}

}  // namespace peopletest
