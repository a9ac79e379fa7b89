// The writes of the lunar activity editor on the shipped table "Luna" as the
// main window opens it: a save and a delete reach the file at once, and one
// the file refuses is kept, so nothing typed is lost.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "db/Dataset.h"
#include "shell/Databases.h"
#include "shell/Tables.h"
#include "shell/support/seeded_suite.h"
#include "texts/lunar/edit_rules.h"
#include "texts/lunar/store.h"

namespace {

// Suite-level setup routes every write-failure notice into the static vector notices, so a test
// can count the notices a refused write produced; the per-test SetUp empties it first.
class LunarStore : public shelltest::SeededSuite {
protected:
    static void SetUpTestSuite() {
        SeededSuite::SetUpTestSuite();
        InstallTableHooks();
        WriteFailureNotice = [](const std::string& text) { notices.push_back(text); };
    }
    static void TearDownTestSuite() {
        // The notice hook is cleared before the base teardown, so later writes no longer append to
        // this suite's static vector.
        WriteFailureNotice = nullptr;
        SeededSuite::TearDownTestSuite();
    }
    void SetUp() override { notices.clear(); }

    static db::Dataset& Luna() { return *DB.TableLuna; }
    // A column of a row as the file holds it, read afresh.
    static db::Value InFile(const std::string& column, int64_t rowid) {
        // Reads straight from the file through DB.lunar, not from the dataset's buffered record.
        // It gives a null Value when the row is gone or the query fails, which is what the delete
        // test checks afterwards.
        const db::QueryResult r = DB.lunar.query("SELECT " + column + " FROM Luna WHERE rowid = ?", {db::Value(rowid)});
        return r.ok && !r.rows.empty() ? r.rows[0][0] : db::Value();
    }
    static int RowsInFile() {
        const db::QueryResult r = DB.lunar.query("SELECT count(*) FROM Luna");
        // Returns -1 on a failed query, so a failure cannot pass for an empty table.
        return r.ok && !r.rows.empty() ? static_cast<int>(r.rows[0][0].toInt()) : -1;
    }
    static void Refuse(const char* what) {
        // Both calls use the trigger name refuse, so each Refuse needs its Allow before the next
        // one. RAISE(ABORT) puts the word refused into the error, and the save test looks for that
        // word in the notice.
        ASSERT_TRUE(DB.lunar.exec(std::string("CREATE TRIGGER refuse BEFORE ") + what +
                                  " ON Luna BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    }
    static void Allow() { ASSERT_TRUE(DB.lunar.exec("DROP TRIGGER refuse")); }
    // Ticks the first and last phase boxes (1 and 8), April and May, and sign 12. With a nonempty
    // text, this draft passes CheckActivity.
    static ActivityDraft Draft(const std::string& text) {
        ActivityDraft d;
        d.text = text;
        d.direction = 2;
        d.phases[1] = d.phases[8] = true;
        d.months[4] = d.months[5] = true;
        d.signs[12] = true;
        return d;
    }

    static std::vector<std::string> notices;
};
std::vector<std::string> LunarStore::notices;

TEST_F(LunarStore, ASavedActivityIsInTheFileAndReadsBackAsItWasDrafted) {
    ASSERT_GT(Luna().recordCount(), 0);
    const int rows = RowsInFile();
    // A new row is appended to the dataset first; SaveActivity then writes the draft into it. The
    // file count is checked to grow by exactly one.
    Luna().insert();
    ASSERT_TRUE(SaveActivity(Luna(), "TextCZ", Draft("Chřest")));
    EXPECT_EQ(RowsInFile(), rows + 1);
    // The rowid is read after the save, once the file has assigned it.
    const int64_t row = Luna().rowid();
    EXPECT_EQ(InFile("TextCZ", row).toText(), "Chřest");
    EXPECT_EQ(InFile("Tema", row).toInt(), 1);
    const ActivityDraft back = ActivityOf(Luna().record(), "TextCZ");
    const ActivityDraft want = Draft("Chřest");
    EXPECT_EQ(back.text, want.text);
    EXPECT_EQ(back.direction, want.direction);
    EXPECT_EQ(back.phases, want.phases);
    EXPECT_EQ(back.months, want.months);
    EXPECT_EQ(back.signs, want.signs);
    // An edit of the row in another language's column leaves the Czech text.
    ASSERT_TRUE(SaveActivity(Luna(), "TextEN", Draft("Asparagus")));
    EXPECT_EQ(InFile("TextCZ", row).toText(), "Chřest");
    EXPECT_EQ(InFile("TextEN", row).toText(), "Asparagus");
    EXPECT_TRUE(notices.empty());
}

TEST_F(LunarStore, ARowOfNullsAndAnUnknownDirectionReadAsNothingTicked) {
    // The row bypasses the editor: Sestup 7 lies outside 0..2, and the listed flag columns are
    // NULL.
    ASSERT_TRUE(DB.lunar.exec("INSERT INTO Luna (Tema, TextCZ, Sestup, Faze1, Faze8, M1, M12, Z1, Z12) "
                              "VALUES (1, 'Prázdná', 7, NULL, NULL, NULL, NULL, NULL, NULL)"));
    // A row written straight to the file only shows up in the dataset after Refresh.
    ASSERT_TRUE(Luna().Refresh());
    ASSERT_TRUE(Luna().locate("TextCZ", db::Value("Prázdná")));
    const ActivityDraft d = ActivityOf(Luna().record(), "TextCZ");
    EXPECT_EQ(d.text, "Prázdná");
    EXPECT_EQ(d.direction, 0);
    for (size_t k = 0; k < d.phases.size(); ++k) EXPECT_FALSE(d.phases[k]) << k;
    for (size_t k = 0; k < d.months.size(); ++k) EXPECT_FALSE(d.months[k] || d.signs[k]) << k;
}

TEST_F(LunarStore, ASaveTheFileRefusesStaysPendingUntilTheNextSaveWritesIt) {
    Luna().first();
    const int64_t row = Luna().rowid();
    const std::string before = InFile("TextCZ", row).toText();
    Refuse("UPDATE");
    EXPECT_FALSE(SaveActivity(Luna(), "TextCZ", Draft("Odmítnuto")));
    ASSERT_EQ(notices.size(), 1u);  // the user is told why
    EXPECT_NE(notices[0].find("refused"), std::string::npos) << notices[0];
    EXPECT_EQ(InFile("TextCZ", row).toText(), before);
    EXPECT_TRUE(Luna().UpdatesPending());
    EXPECT_EQ(Luna().asText("TextCZ"), "Odmítnuto");  // kept in the table
    Allow();
    // The same dataset record, still pending, is written once the trigger is gone.
    EXPECT_TRUE(SaveActivity(Luna(), "TextCZ", Draft("Odmítnuto")));
    EXPECT_FALSE(Luna().UpdatesPending());
    EXPECT_EQ(InFile("TextCZ", row).toText(), "Odmítnuto");
}

TEST_F(LunarStore, ADeleteTheFileRefusesBringsTheRowBack) {
    Luna().last();
    const int64_t row = Luna().rowid();
    const int rows = RowsInFile(), shown = Luna().recordCount();
    Refuse("DELETE");
    EXPECT_FALSE(DeleteActivity(Luna()));
    EXPECT_EQ(notices.size(), 1u);
    EXPECT_EQ(RowsInFile(), rows);
    EXPECT_EQ(Luna().recordCount(), shown);
    EXPECT_EQ(Luna().rowid(), row);  // back where it was
    EXPECT_FALSE(Luna().UpdatesPending());
    Allow();
    EXPECT_TRUE(DeleteActivity(Luna()));
    EXPECT_EQ(RowsInFile(), rows - 1);
    EXPECT_TRUE(InFile("TextCZ", row).isNull());
}

TEST_F(LunarStore, NothingToDeleteAndNoTableGiveFalse) {
    // This dataset is constructed but never opened, so it has no current row to save or delete.
    db::Dataset closed(DB.lunar, "Luna");
    EXPECT_FALSE(DeleteActivity(closed));
    EXPECT_FALSE(SaveActivity(closed, "TextCZ", Draft("x")));
}

}  // namespace
