// The state dialog driven by its controls' names on the shipped states table.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "core/Phrases.h"
#include "people/NewStat.h"
#include "people/offsets/boxes.h"
#include "people/support/people_fixture.h"
#include "shell/AppState.h"
#include "shell/Databases.h"
#include "shell/Dotaz.h"
#include "ui/Glow.h"

namespace {

using peopletest::ShippedTables;

// Each test gets a fresh dialog over the shipped states table, with the phrases of language 0
// unless the test switches language itself.
class FrmNewStat : public ShippedTables {
protected:
    void SetUp() override {
        ShippedTables::SetUp();
        UseLanguage(0);
        dialog = std::make_unique<TFrmNewStat>();
    }
    void TearDown() override {
        // The dialog goes first, then the states table is unfiltered, so a filter a test set on
        // the shared table does not reach the next test.
        dialog.reset();
        DB.TableStat->setFiltered(false);
    }
    // Opens the dialog on a new state or on the state of that ID.
    void Open(bool asNew, int stateId = 0) {
        // In a void helper an ASSERT failure returns from the helper only, and the calling test
        // goes on with whatever row was current.
        if (!asNew) ASSERT_TRUE(DB.TableStat->locate("ID", db::Value(stateId)));
        // The mode flag is set before show so it is in place when the dialog appears; for an edit
        // the state is the table's current row, placed by the locate above.
        NewStateMode = asNew;
        dialog->show();
    }
    template <class W>
    W* Child(const char* name) {
        // A missing child is reported as a failed expectation naming the object, and the null
        // pointer still goes back to the caller.
        W* w = dialog->findChild<W*>(name);
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    // Plays the user: name, hours, minutes, EU box, then save.
    void Fill(const QString& name, int hours, int minutes, bool eu) {
        auto* edit = Child<QLineEdit>("LabelEdit1");
        edit->setText(name);
        Child<HoursBox>("SpinBox1")->setValue(hours);
        Child<MinutesBox>("SpinBox2")->setValue(minutes);
        Child<QCheckBox>("CheckBox1")->setChecked(eu);
    }
    void Save() { Child<QPushButton>("Button1")->click(); }
    // Reads the offset from the file, not from the dataset, so it checks what the save actually
    // wrote.
    double Zona(int id) { return FileValue("SELECT Zona FROM Stat WHERE ID = ?", {db::Value(id)}).toDouble(); }
    // After a save the new row is the table's current one, so its ID is read from there.
    int NewId() { return static_cast<int>(DB.TableStat->asInt("ID")); }

    std::unique_ptr<TFrmNewStat> dialog;
};

TEST_F(FrmNewStat, OffsetsStoredAndRefusedAsOneTable) {
    struct Case {
        int hours, minutes;
        bool eu;
        bool saved;
        double zona;
    };
    // Minutes take the sign of the hours: -3 and 30 give -3 - 0.5 = -3.5, and 13 and 15 give
    // 13.25. 14:15 lies above +14:00 and is refused, and so is a quarter hour with the EU box
    // (-1:15 EU), while the same offset without the box stores -1.25.
    const Case cases[] = {
        {-3, 30, false, true, -3.5}, {5, 45, false, true, 5.75},  {0, 30, false, true, 0.5},
        {13, 15, false, true, 13.25}, {14, 0, false, true, 14.0}, {14, 15, false, false, 0},
        {-1, 0, true, true, -1.0},    {-1, 15, true, false, 0},   {-1, 15, false, true, -1.25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hours << ":" << c.minutes << (c.eu ? " EU" : ""));
        // The recorded messages are cleared for each case, so each case sees only its own.
        TFrmDotaz::ShownTexts.clear();
        Open(true);
        Fill("Zkouška", c.hours, c.minutes, c.eu);
        // Counted just before the save, so each case compares with the rows the earlier cases
        // already added.
        const int before = DB.TableStat->totalCount();
        Save();
        if (c.saved) {
            EXPECT_TRUE(TFrmDotaz::ShownTexts.empty());
            EXPECT_FALSE(dialog->isVisible());
            ASSERT_EQ(DB.TableStat->totalCount(), before + 1);
            EXPECT_DOUBLE_EQ(Zona(NewId()), c.zona);
            // The EU box is stored in the Skupina column, 1 when checked and 0 when not.
            EXPECT_EQ(FileValue("SELECT Skupina FROM Stat WHERE ID = ?", {db::Value(NewId())}).toInt(), c.eu ? 1 : 0);
            // A successful save of a new state leaves the mode flag off.
            EXPECT_FALSE(NewStateMode);
        } else {
            // Either refusal shows the one message, keeps the dialog open, writes no row, and
            // leaves the EU box unchecked and marked red, even when it was never checked.
            ASSERT_EQ(TFrmDotaz::ShownTexts.size(), 1u);
            EXPECT_EQ(TFrmDotaz::ShownTexts[0], GetPhrase(1353));
            EXPECT_TRUE(dialog->isVisible());
            EXPECT_EQ(DB.TableStat->totalCount(), before);
            EXPECT_FALSE(Child<QCheckBox>("CheckBox1")->isChecked());
            EXPECT_TRUE(GlowIsRed(Child<QCheckBox>("CheckBox1")));
            // Hidden by hand, since a refused save leaves the dialog shown for the next case.
            dialog->hide();
        }
    }
}

TEST_F(FrmNewStat, ReopenedStateShowsItsHoursAndMinutes) {
    Open(true);
    Fill("Záporný", -3, 30, false);
    Save();
    const int id = NewId();
    // Reopened as an edit, the dialog splits -3.5 back into -3 hours and 30 minutes.
    Open(false, id);
    EXPECT_EQ(Child<HoursBox>("SpinBox1")->value(), -3);
    EXPECT_EQ(Child<MinutesBox>("SpinBox2")->value(), 30);
    EXPECT_EQ(Child<QLineEdit>("LabelEdit1")->text(), "Záporný");
    // Between -1 and 0 the hours show "-0" and an untouched save keeps the sign.
    ASSERT_TRUE(shelltest::Exec(Personal(), "UPDATE Stat SET Zona = -0.5 WHERE ID = ?", {db::Value(id)}));
    DB.TableStat->edit();
    DB.TableStat->setValue("Zona", db::Value(-0.5));
    ASSERT_TRUE(DB.TableStat->post());
    DB.TableStat->CommitUpdates();
    dialog->hide();
    Open(false, id);
    // Checked by text, since -0 and 0 are the same number.
    EXPECT_EQ(Child<HoursBox>("SpinBox1")->text(), "-0");
    EXPECT_EQ(Child<MinutesBox>("SpinBox2")->value(), 30);
    Save();
    EXPECT_DOUBLE_EQ(Zona(id), -0.5);
    Open(false, id);
    // With the sign held by -0, 45 minutes store -0.75 rather than +0.75.
    Child<MinutesBox>("SpinBox2")->setValue(45);
    Save();
    EXPECT_DOUBLE_EQ(Zona(id), -0.75);
}

TEST_F(FrmNewStat, NewNameInEveryLanguageRenameInOneOnly) {
    UseLanguage(2);
    Open(true);
    Fill("Testland", 2, 0, false);
    // Typing tl9x leaves only TL in the code edit.
    QTest::keyClicks(Child<QLineEdit>("EditKod"), "tl9x");
    EXPECT_EQ(Child<QLineEdit>("EditKod")->text(), "TL");
    Save();
    const int id = NewId();
    // A new state gets the typed name in every language column.
    for (const char* col : {"StatCZ", "StatSK", "StatEN"})
        EXPECT_EQ(FileValue(std::string("SELECT ") + col + " FROM Stat WHERE ID = ?", {db::Value(id)}).toText(),
                  "Testland") << col;
    EXPECT_EQ(FileValue("SELECT Kod FROM Stat WHERE ID = ?", {db::Value(id)}).toText(), "TL");
    // Back in language 0 a rename changes only StatCZ; the other name columns and the zone stay as
    // they were.
    UseLanguage(0);
    Open(false, id);
    EXPECT_EQ(Child<QLineEdit>("LabelEdit1")->text(), "Testland");
    Child<QLineEdit>("LabelEdit1")->setText("Zkušebnie");
    Save();
    EXPECT_EQ(FileValue("SELECT StatCZ FROM Stat WHERE ID = ?", {db::Value(id)}).toText(), "Zkušebnie");
    EXPECT_EQ(FileValue("SELECT StatSK FROM Stat WHERE ID = ?", {db::Value(id)}).toText(), "Testland");
    EXPECT_EQ(FileValue("SELECT StatEN FROM Stat WHERE ID = ?", {db::Value(id)}).toText(), "Testland");
    EXPECT_DOUBLE_EQ(Zona(id), 2.0);
}

TEST_F(FrmNewStat, EmptyNameRefusedAtItsControl) {
    Open(true);
    Fill("", 1, 0, false);
    const int before = DB.TableStat->totalCount();
    Save();
    ASSERT_EQ(TFrmDotaz::ShownTexts.size(), 1u);
    EXPECT_EQ(TFrmDotaz::ShownTexts[0], GetPhrase(1352));
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(GlowIsRed(Child<QLineEdit>("LabelEdit1")));
    EXPECT_EQ(DB.TableStat->totalCount(), before);
    // Leaving the name edit takes the red mark away.
    dialog->LabelEdit1Exit();
    EXPECT_FALSE(GlowIsRed(Child<QLineEdit>("LabelEdit1")));
}

TEST_F(FrmNewStat, APastedNameIsStoredWithoutItsControlCharactersAndNothingElseIsNoName) {
    Open(true);
    // The characters before and after the name are dropped, and the line break becomes two spaces.
    Fill(QString::fromUtf8("\xe2\x80\xae" "Nová\r\nzemě\x1b "), 1, 0, false);
    Save();
    const int id = NewId();
    for (const char* col : {"StatCZ", "StatSK", "StatEN"})
        EXPECT_EQ(FileValue(std::string("SELECT ") + col + " FROM Stat WHERE ID = ?", {db::Value(id)}).toText(),
                  "Nová  země") << col;
    Open(true);
    // Control characters alone leave no name, so this save is refused at the name edit.
    Fill(QStringLiteral("\t\n"), 1, 0, false);
    const int before = DB.TableStat->totalCount();
    Save();
    EXPECT_TRUE(GlowIsRed(Child<QLineEdit>("LabelEdit1")));
    EXPECT_EQ(DB.TableStat->totalCount(), before);
}

TEST_F(FrmNewStat, UntouchedShippedStatesSaveUnchanged) {
    // Kiribati (Line Islands) at +14:00 and Czechia.
    for (int id : {264, 2}) {
        SCOPED_TRACE(id);
        // Each value is read from the file before the dialog opens, to be compared after an
        // untouched save.
        const db::Value zona = FileValue("SELECT Zona FROM Stat WHERE ID = ?", {db::Value(id)});
        const db::Value group = FileValue("SELECT Skupina FROM Stat WHERE ID = ?", {db::Value(id)});
        const db::Value code = FileValue("SELECT Kod FROM Stat WHERE ID = ?", {db::Value(id)});
        Open(false, id);
        Save();
        EXPECT_TRUE(TFrmDotaz::ShownTexts.empty());
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(FileValue("SELECT Zona FROM Stat WHERE ID = ?", {db::Value(id)}), zona);
        EXPECT_EQ(FileValue("SELECT Skupina FROM Stat WHERE ID = ?", {db::Value(id)}), group);
        EXPECT_EQ(FileValue("SELECT Kod FROM Stat WHERE ID = ?", {db::Value(id)}), code);
    }
}

TEST_F(FrmNewStat, StoredZoneThatIsNoNumberReadsAsZero) {
    Open(true);
    Fill("Bez zóny", 2, 0, false);
    Save();
    const int id = NewId();
    // A NULL and a text value both stand for a zone that is no number.
    for (const db::Value& bad : {db::Value(), db::Value("abc")}) {
        DB.TableStat->edit();
        DB.TableStat->setValue("Zona", bad);
        // Posted to the dataset without CommitUpdates; the reopened dialog still shows 0:00 for
        // it.
        ASSERT_TRUE(DB.TableStat->post());
        Open(false, id);
        EXPECT_EQ(Child<HoursBox>("SpinBox1")->value(), 0);
        EXPECT_EQ(Child<MinutesBox>("SpinBox2")->value(), 0);
        Save();
        // Saving that display writes 0.0 in place of the bad value.
        EXPECT_DOUBLE_EQ(Zona(id), 0.0);
    }
}

TEST_F(FrmNewStat, EditWithoutAnyStateWritesNothing) {
    // A filter that hides every row leaves the dialog in edit mode with no current state.
    DB.TableStat->setFilter([](const db::Record&) { return false; });
    DB.TableStat->setFiltered(true);
    // Counted in the file, which the dataset's filter does not affect.
    const long long rows = FileValue("SELECT count(*) FROM Stat").toInt();
    NewStateMode = false;
    dialog->show();
    EXPECT_TRUE(Child<QLineEdit>("LabelEdit1")->text().isEmpty());
    Fill("Nic", 1, 0, false);
    Save();
    EXPECT_EQ(FileValue("SELECT count(*) FROM Stat").toInt(), rows);
    EXPECT_FALSE(dialog->isVisible());
}

TEST_F(FrmNewStat, SaveKeepsTheEditedStateUnderTheSearchFilter) {
    // The states window's search filter is on; the dialog edits the state it opened on.
    DB.TableStat->setFilter([](const db::Record& r) { return r.asText("StatCZ").find("Řecko") != std::string::npos; });
    DB.TableStat->setFiltered(true);
    // The filter leaves the row with ID 101 current.
    ASSERT_EQ(DB.TableStat->asInt("ID"), 101);
    NewStateMode = false;
    dialog->show();
    Child<QLineEdit>("LabelEdit1")->setText("Řecko (Hellas)");
    Save();
    EXPECT_EQ(FileValue("SELECT StatCZ FROM Stat WHERE ID = 101").toText(), "Řecko (Hellas)");
    // The save turns the filter off and keeps 101 as the current row.
    EXPECT_FALSE(DB.TableStat->filtered());
    EXPECT_EQ(DB.TableStat->asInt("ID"), 101);
}

}  // namespace
