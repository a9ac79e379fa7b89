// The states window driven by its controls' names on the shipped tables, the
// question and notice dialog answering through its seam.
#include <gtest/gtest.h>

#include <algorithm>

#include <QCheckBox>
#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>
#include <QTest>

#include "core/DateCodec.h"
#include "core/Konstanty.h"
#include "core/Phrases.h"
#include "db/Connection.h"
#include "db/Text.h"
#include "people/LC.h"
#include "people/NewStat.h"
#include "people/lc/rules.h"
#include "people/lc/store.h"
#include "people/offsets/boxes.h"
#include "people/support/people_fixture.h"
#include "shell/AppState.h"
#include "shell/Databases.h"
#include "shell/Dotaz.h"
#include "shell/Zone.h"
#include "ui/DateTimeEdit.h"
#include "ui/Glow.h"

namespace {

using peopletest::ShippedTables;

// A stored moment built from a date and a time, the same form FileRow returns, so expectations can
// compare it with stored columns within 1e-9.
double At(int y, int mo, int d, int h = 0, int mi = 0) {
    return CombineStoredDateTime(EncodeDate(y, mo, d), EncodeTime(h, mi));
}

// The user sets a date-time edit.
void UserSets(DateTimeEdit* e, double moment) {
    // The value is set and then changed is emitted, the signal the window reacts to, standing in
    // for an edit by hand.
    e->setDateTime(moment);
    emit e->changed();
}

class FrmLCTest : public ShippedTables {
protected:
    // Each test starts in language 0, not opened from a person, with a fresh window already shown.
    void SetUp() override {
        ShippedTables::SetUp();
        UseLanguage(0);
        LCFromPerson = false;
        lc = std::make_unique<TFrmLC>();
        lc->show();
    }
    // The TableStat filter and both modal seams are process-wide. They are reset here because a
    // seam left set would answer the next test's dialogs.
    void TearDown() override {
        if (lc) lc->close();
        lc.reset();
        DB.TableStat->setFiltered(false);
        TFrmLC::ModalSeam = nullptr;
        TFrmNewStat::ModalSeam = nullptr;
    }
    // Shows the rule of a state and a year.
    void Select(int stateId, int year) {
        ASSERT_TRUE(DB.TableStat->locate("ID", db::Value(stateId))) << stateId;
        {
            // The blocker stops the year change from running the spin box's own handler, so
            // ShowYearRules shows the rule exactly once, for the located state.
            const QSignalBlocker block(lc->SpinBox1);
            lc->SpinBox1->setValue(year);
        }
        lc->ShowYearRules();
    }
    // A state of our own without any rule row.
    int NewState(const std::string& name, double zona, int group = 0, bool locked = false) {
        db::Dataset& s = *DB.TableStat;
        s.insert();
        for (const char* c : {"StatCZ", "StatSK", "StatEN"}) s.setValue(c, db::Value(name));
        s.setValue("Zona", db::Value(zona));
        s.setValue("Skupina", db::Value(group));
        s.setValue("Lock", db::Value(locked ? 1 : 0));
        EXPECT_TRUE(s.post());
        std::string err;
        EXPECT_TRUE(WriteTableThrough(s, &err)) << err;
        return static_cast<int>(s.asInt("ID"));
    }
    // The file's row of a state and year (empty when there is none).
    db::Row FileRow(int state, int year) {
        db::Connection c;
        EXPECT_TRUE(c.open(Personal(), db::OpenMode::ReadOnly));
        db::QueryResult r = c.query(
            "SELECT Stat, Rok, Typ, Standard, Start1, Stop1, Posun1, Start2, Stop2, Posun2 FROM LC "
            "WHERE Stat = ? AND Rok = ?",
            {db::Value(state), db::Value(year)});
        EXPECT_TRUE(r.ok);
        return r.rows.empty() ? db::Row{} : r.rows[0];
    }
    std::vector<std::string> Shown() { return TFrmDotaz::ShownTexts; }
    // Exactly one dialog text must have been shown, equal to the phrase; the list is then cleared
    // so the next expectation starts empty.
    void ExpectOneText(int phrase) {
        ASSERT_EQ(TFrmDotaz::ShownTexts.size(), 1u);
        EXPECT_EQ(TFrmDotaz::ShownTexts[0], GetPhrase(phrase));
        TFrmDotaz::ShownTexts.clear();
    }
    // Kind item i is saved as Typ i − 1: item 1 gives Typ 0, item 2 gives Typ 1 and item 3 gives
    // Typ 2.
    void Kind(int item) { lc->RadioItems[item]->click(); }
    void Save() { lc->Button7->click(); }

    std::unique_ptr<TFrmLC> lc;
};

// ---- the EU rule ---------------------------------------------------------------------------

class FrmLCEuRule : public FrmLCTest {};

TEST_F(FrmLCEuRule, ButtonFillsTheLastSundaysAndToggles) {
    struct Case {
        int year;
        const char *start, *stop;
    };
    for (const Case& c : {Case{2024, "31.03.2024 02:00", "27.10.2024 03:00"},
                          Case{2025, "30.03.2025 02:00", "26.10.2025 03:00"}}) {
        Select(2, c.year);
        ASSERT_TRUE(lc->Button5->isEnabled());
        lc->Button5->click();
        EXPECT_TRUE(lc->EuMode);
        EXPECT_EQ(lc->DateTimeEdit1->displayText(), c.start);
        EXPECT_EQ(lc->DateTimeEdit2->displayText(), c.stop);
        // For state 2 the bounds are 02:00 and 03:00 with an offset of 2 h, one hour above its
        // zone of 1. That zone shows as its 2.0 July offset in the group-save test.
        EXPECT_EQ(lc->SpinBox4->value(), 2);
        EXPECT_EQ(lc->SpinBox5->value(), 0);
        EXPECT_TRUE(lc->RadioItems[2]->isChecked());
        EXPECT_FALSE(lc->Panel9->isHidden());
        EXPECT_TRUE(lc->Panel10->isHidden());
        EXPECT_TRUE(lc->CheckBox1->isChecked());
        EXPECT_TRUE(lc->CheckBox1->isEnabled());
        EXPECT_FALSE(lc->DateTimeEdit1->isEnabled());
        EXPECT_FALSE(lc->SpinBox5->isEnabled());
        EXPECT_EQ(lc->Button5->text().toStdString(), GetPhrase(1294));
        // EU days are packed as March day × 100 + October day. In 2024 the last Sundays are 31
        // March and 27 October, giving 3127; in 2025 they are the 30th and 26th, giving 3026.
        EXPECT_EQ(lc->EuMarchDay * 100 + lc->EuOctoberDay, c.year == 2024 ? 3127 : 3026);
        // A second press leaves EU mode and keeps the dates.
        lc->Button5->click();
        EXPECT_FALSE(lc->EuMode);
        EXPECT_EQ(lc->Button5->text().toStdString(), GetPhrase(1282));
        EXPECT_FALSE(lc->CheckBox1->isChecked());
        EXPECT_FALSE(lc->CheckBox1->isEnabled());
        EXPECT_TRUE(lc->DateTimeEdit1->isEnabled());
        EXPECT_EQ(lc->DateTimeEdit1->displayText(), c.start);
    }
    // Zona 5.5.
    const int id = NewState("Pětapůl", 5.5, 1);
    // The bounds follow the zone: start at zone + 1 h, stop at zone + 2 h, offset zone + 1 h. For
    // 5.5 that gives 06:30, 07:30 and 6 h 30 min.
    Select(id, 2024);
    lc->Button5->click();
    EXPECT_EQ(lc->DateTimeEdit1->displayText(), "31.03.2024 06:30");
    EXPECT_EQ(lc->DateTimeEdit2->displayText(), "27.10.2024 07:30");
    EXPECT_EQ(lc->SpinBox4->value(), 6);
    EXPECT_EQ(lc->SpinBox5->value(), 30);
    // Any kind change or a new year leaves EU mode.
    Kind(3);
    EXPECT_FALSE(lc->EuMode);
    EXPECT_FALSE(lc->CheckBox1->isChecked());
    lc->Button5->click();
    // Setting the year unblocked runs the year change, and that also leaves EU mode.
    lc->SpinBox1->setValue(2023);
    EXPECT_FALSE(lc->EuMode);
    // A state outside the group has no EU button.
    Select(1, 2024);
    EXPECT_FALSE(lc->Button5->isEnabled());
}

TEST_F(FrmLCEuRule, ButtonGivesTheShippedRowOfEveryGroupState) {
    // The window offers the years up to five after the present one.
    const int last = std::min(static_cast<int>(FileValue("SELECT max(Rok) FROM LC").toInt()), CurrentYear + 5);
    std::vector<int> group;
    for (int i = 0; i < DB.TableStat->totalCount(); ++i) {
        const db::Record r = DB.TableStat->anyRecordAt(i);
        // The group is the locked states with Skupina 1; at least 41 are required for the
        // comparison to mean anything.
        if (r.asInt("Skupina") == 1 && r.asBool("Lock")) group.push_back(static_cast<int>(r.asInt("ID")));
    }
    ASSERT_GT(group.size(), 40u);
    for (int year = 2024; year <= last; ++year) {
        for (int id : group) {
            SCOPED_TRACE(testing::Message() << id << " " << year);
            const db::Row shipped = FileRow(id, year);
            ASSERT_EQ(shipped.size(), 10u);
            Select(id, year);
            lc->Button5->click();
            // The bounds and offset the button produces must equal the shipped Start1, Stop1 and
            // Posun1 as stored values.
            EXPECT_EQ(db::Value(lc->PeriodBound(1)), shipped[4]);
            EXPECT_EQ(db::Value(lc->PeriodBound(2)), shipped[5]);
            EXPECT_EQ(db::Value(lc->PeriodOffset(1)), shipped[6]);
        }
    }
    // Saving one state alone over its removed row writes the shipped row again.
    const db::Row shipped = FileRow(2, 2027);
    std::string err;
    // Removing state 2's 2027 row and unchecking CheckBox1 limits the save to state 2; the row
    // written must match the removed one column for column.
    ASSERT_TRUE(DeleteRule(*DB.LC(), 2, 2027, &err)) << err;
    Select(2, 2027);
    lc->Button5->click();
    lc->CheckBox1->click();
    ASSERT_FALSE(lc->CheckBox1->isChecked());
    Save();
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(FileRow(2, 2027), shipped);
}

TEST_F(FrmLCEuRule, GroupSaveWritesEveryStateAtItsOwnTimes) {
    // Saving with CheckBox1 checked writes the 1950 rule for every group state at once.
    const int year = 1950;
    Select(2, year);
    lc->Button5->click();
    ASSERT_TRUE(lc->CheckBox1->isChecked());
    Save();
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(DB.TableStat->asInt("ID"), 2);  // the current state stays
    const int march = EuMarchSunday(year), october = EuOctoberSunday(year);
    // Greece (Zona 2), read back through a connection of its own.
    const db::Row greece = FileRow(101, year);
    ASSERT_EQ(greece.size(), 10u);
    EXPECT_EQ(greece[2].toInt(), 1);
    EXPECT_DOUBLE_EQ(greece[3].toDouble(), 2);
    // Greece has zone 2, so its period runs from 03:00 on the last March Sunday to 04:00 on the
    // last October Sunday, with offset 3. The July lookup then gives 3.0 for Greece and 2.0 for
    // state 2.
    EXPECT_NEAR(greece[4].toDouble(), At(year, 3, march, 3), 1e-9);
    EXPECT_NEAR(greece[5].toDouble(), At(year, 10, october, 4), 1e-9);
    EXPECT_DOUBLE_EQ(greece[6].toDouble(), 3);
    // There must be one Typ 1 row per group state that year, so the two counts must agree.
    EXPECT_EQ(FileValue("SELECT count(*) FROM LC WHERE Rok = ? AND Typ = 1 AND Stat IN "
                        "(SELECT ID FROM Stat WHERE Skupina = 1)",
                        {db::Value(year)})
                  .toInt(),
              FileValue("SELECT count(*) FROM Stat WHERE Skupina = 1").toInt());
    EXPECT_DOUBLE_EQ(ZoneOffsetAt(101, At(year, 7, 1, 12)), 3.0);
    EXPECT_DOUBLE_EQ(ZoneOffsetAt(2, At(year, 7, 1, 12)), 2.0);
}

// ---- saving ----------------------------------------------------------------------------------

class FrmLCSave : public FrmLCTest {};

TEST_F(FrmLCSave, OnePeriodChecks) {
    const int id = NewState("Jednička", 1.0);
    Select(id, 1999);
    Kind(2);
    UserSets(lc->DateTimeEdit1, At(1999, 3, 28, 2));
    UserSets(lc->DateTimeEdit2, At(1999, 10, 31, 3));
    lc->SpinBox4->setValue(1);
    // Offset 1 equals the state's zone of 1.0, so the save is refused with both offset spin boxes
    // marked; leaving SpinBox4 clears its mark.
    Save();
    ExpectOneText(1297);
    EXPECT_TRUE(GlowIsRed(lc->SpinBox4));
    EXPECT_TRUE(GlowIsRed(lc->SpinBox5));
    EXPECT_TRUE(FileRow(id, 1999).empty());
    lc->SpinBox4Exit();
    EXPECT_FALSE(GlowIsRed(lc->SpinBox4));

    UserSets(lc->DateTimeEdit1, At(1999, 10, 31, 3));
    UserSets(lc->DateTimeEdit2, At(1999, 3, 28, 2));
    // A start after the stop is refused with both date edits marked and no row written.
    Save();
    ExpectOneText(39);
    EXPECT_TRUE(GlowIsRed(lc->DateTimeEdit1));
    EXPECT_TRUE(GlowIsRed(lc->DateTimeEdit2));
    EXPECT_TRUE(FileRow(id, 1999).empty());
    // A change of a period's date clears its highlight.
    UserSets(lc->DateTimeEdit1, At(1999, 3, 28, 2));
    EXPECT_FALSE(GlowIsRed(lc->DateTimeEdit1));
    EXPECT_FALSE(GlowIsRed(lc->DateTimeEdit2));
    UserSets(lc->DateTimeEdit2, At(1999, 10, 31, 3));
    lc->SpinBox4->setValue(2);
    Save();
    EXPECT_TRUE(Shown().empty());
    const db::Row row = FileRow(id, 1999);
    ASSERT_EQ(row.size(), 10u);
    // The saved row holds Typ 1, Standard 1.0 and offset 2.0. The zone offset is 2.0 inside the
    // period and 1.0 after it.
    EXPECT_EQ(row[2].toInt(), 1);
    EXPECT_DOUBLE_EQ(row[3].toDouble(), 1.0);
    EXPECT_NEAR(row[4].toDouble(), At(1999, 3, 28, 2), 1e-9);
    EXPECT_NEAR(row[5].toDouble(), At(1999, 10, 31, 3), 1e-9);
    EXPECT_DOUBLE_EQ(row[6].toDouble(), 2.0);
    EXPECT_DOUBLE_EQ(ZoneOffsetAt(id, At(1999, 7, 1)), 2.0);
    EXPECT_DOUBLE_EQ(ZoneOffsetAt(id, At(1999, 11, 1)), 1.0);
}

TEST_F(FrmLCSave, TwoPeriodChecks) {
    const int id = NewState("Dvojka", 1.0);
    Select(id, 2001);
    Kind(3);
    UserSets(lc->DateTimeEdit1, At(2001, 4, 1));
    UserSets(lc->DateTimeEdit2, At(2001, 10, 31));
    lc->SpinBox4->setValue(2);
    UserSets(lc->DateTimeEdit3, At(2001, 6, 1));
    UserSets(lc->DateTimeEdit4, At(2001, 9, 30));
    lc->SpinBox6->setValue(3);
    // The second period, June to September, lies inside the first, April to October, so the save
    // is refused with the second period's edits marked.
    Save();
    ExpectOneText(1298);
    EXPECT_TRUE(GlowIsRed(lc->DateTimeEdit3));
    EXPECT_TRUE(GlowIsRed(lc->DateTimeEdit4));
    EXPECT_TRUE(FileRow(id, 2001).empty());
    lc->SpinBox6->setValue(1);
    UserSets(lc->DateTimeEdit3, At(2001, 11, 1));
    UserSets(lc->DateTimeEdit4, At(2001, 12, 31));
    // Moved to November–December, the periods no longer overlap, but offset 1 equal to the zone is
    // refused next. With 3 the row is saved as Typ 2.
    Save();
    ExpectOneText(1297);
    EXPECT_TRUE(GlowIsRed(lc->SpinBox6));
    lc->SpinBox6->setValue(3);
    Save();
    EXPECT_TRUE(Shown().empty());
    const db::Row row = FileRow(id, 2001);
    ASSERT_EQ(row.size(), 10u);
    EXPECT_EQ(row[2].toInt(), 2);
    EXPECT_NEAR(row[7].toDouble(), At(2001, 11, 1), 1e-9);
    EXPECT_NEAR(row[8].toDouble(), At(2001, 12, 31), 1e-9);
    EXPECT_DOUBLE_EQ(row[9].toDouble(), 3.0);
    EXPECT_DOUBLE_EQ(ZoneOffsetAt(id, At(2001, 11, 15)), 3.0);
    // The controls keep what was saved.
    EXPECT_EQ(lc->SpinBox6->value(), 3);
    EXPECT_TRUE(lc->RadioItems[3]->isChecked());
}

TEST_F(FrmLCSave, WholeYearAndNoChange) {
    const int id = NewState("Celoroční", 1.0);
    Select(id, 1980);
    // No change in a year without a row.
    Save();
    ExpectOneText(1296);
    Kind(1);
    lc->SpinBox2->setValue(1);
    Save();
    ExpectOneText(1297);
    EXPECT_TRUE(GlowIsRed(lc->SpinBox2));
    EXPECT_TRUE(GlowIsRed(lc->SpinBox3));
    // Hours −3 with minutes 30 are stored as −3.5, so the sign of the hours applies to the minutes
    // too.
    lc->SpinBox2->setValue(-3);
    lc->SpinBox3->setValue(30);
    Save();
    EXPECT_TRUE(Shown().empty());
    EXPECT_DOUBLE_EQ(FileRow(id, 1980)[3].toDouble(), -3.5);
    EXPECT_EQ(FileRow(id, 1980)[2].toInt(), 0);
    EXPECT_DOUBLE_EQ(ZoneOffsetAt(id, At(1980, 5, 1)), -3.5);
    // No change with a row: "no" shows the rule again, "yes" deletes the row.
    Kind(0);
    // Answer 7 keeps the row and puts the shown kind back on item 1. Answer 6 deletes it, after
    // which the offset falls back to the zone of 1.0.
    TFrmDotaz::QueuedAnswers = {7};
    Save();
    ExpectOneText(1295);
    EXPECT_TRUE(lc->RadioItems[1]->isChecked());
    EXPECT_FALSE(FileRow(id, 1980).empty());
    Kind(0);
    TFrmDotaz::QueuedAnswers = {6};
    Save();
    ExpectOneText(1295);
    EXPECT_TRUE(FileRow(id, 1980).empty());
    EXPECT_DOUBLE_EQ(ZoneOffsetAt(id, At(1980, 5, 1)), 1.0);
}

TEST_F(FrmLCSave, DatesTypedInAnotherYearMoveIntoTheShownYear) {
    const int id = NewState("Roky", 1.0);
    Select(id, 2023);
    Kind(2);
    // 28 March 2019, 02:30:17 is moved into 2023 and cut to the minute: 28.03.2023 02:30.
    UserSets(lc->DateTimeEdit1, At(2019, 3, 28, 2, 30) + EncodeTime(0, 0, 17));
    EXPECT_EQ(lc->DateTimeEdit1->displayText(), "28.03.2023 02:30");
    EXPECT_DOUBLE_EQ(lc->PeriodBound(1), At(2023, 3, 28, 2, 30));
    // 29 February 2024 has no day in 2023, and the edit shows 28 February.
    UserSets(lc->DateTimeEdit2, At(2024, 2, 29, 12));
    EXPECT_EQ(lc->DateTimeEdit2->displayText(), "28.02.2023 12:00");
    // The default bounds cover the whole year.
    Select(id, 2024);
    Kind(2);
    EXPECT_DOUBLE_EQ(lc->PeriodBound(1), At(2024, 1, 1));
    EXPECT_DOUBLE_EQ(lc->PeriodBound(2), EncodeDate(2024, 12, 31) + EncodeTime(23, 59, 59, 999));
}

TEST_F(FrmLCSave, UntouchedShippedRowsStayAsStored) {
    // Moscow 1900 (local mean time, Typ 0), a southern year with two periods
    // ending on 31 December, a year of the Line Islands.
    const int southern = static_cast<int>(
        FileValue("SELECT Rok FROM LC WHERE Stat = 208 AND Typ = 2 AND Stop2 > julianday(Rok || '-12-31') - "
                  "julianday('1899-12-30') ORDER BY Rok DESC LIMIT 1")
            .toInt());
    ASSERT_GT(southern, 1900);
    const int line = static_cast<int>(FileValue("SELECT min(Rok) FROM LC WHERE Stat = 264").toInt());
    ASSERT_GT(line, 0);
    for (auto [state, year] : {std::pair{1, 1900}, std::pair{208, southern}, std::pair{264, line}}) {
        SCOPED_TRACE(testing::Message() << state << " " << year);
        const db::Row before = FileRow(state, year);
        ASSERT_EQ(before.size(), 10u);
        Select(state, year);
        // Saving a shipped row without touching it must show no dialog and leave the file row
        // identical.
        Save();
        EXPECT_TRUE(Shown().empty());
        EXPECT_EQ(FileRow(state, year), before);
    }
    // A year whose second period lies inside the first is shown as stored and refused.
    db::Connection c;
    ASSERT_TRUE(c.open(Personal(), db::OpenMode::ReadOnly));
    db::QueryResult nested = c.query(
        "SELECT Stat, Rok FROM LC WHERE Typ = 2 AND Start2 > Start1 AND Start2 < Stop1 LIMIT 1");
    ASSERT_TRUE(nested.ok && !nested.rows.empty());
    const int ns = int(nested.rows[0][0].toInt()), ny = int(nested.rows[0][1].toInt());
    const db::Row before = FileRow(ns, ny);
    Select(ns, ny);
    // The nested second period is shown as stored, but the save is refused and the row stays as it
    // was.
    EXPECT_EQ(db::Value(lc->PeriodBound(3)), before[7]);
    Save();
    ExpectOneText(1298);
    EXPECT_EQ(FileRow(ns, ny), before);
}

TEST_F(FrmLCSave, StoredValuesThatAreNoNumbersReadAsZero) {
    const int id = NewState("Poškozený", 1.0);
    std::string err;
    // Null and 'abc' read as 0: Typ 1 shows item 2, the offset reads 0 and both bounds read 0.0.
    // Equal bounds then fail the same check as reversed dates.
    ASSERT_TRUE(WriteRule(*DB.LC(), id, 1970,
                          {{"Typ", db::Value(1)}, {"Start1", db::Value()}, {"Stop1", db::Value("abc")},
                           {"Posun1", db::Value()}},
                          &err));
    Select(id, 1970);
    EXPECT_TRUE(lc->RadioItems[2]->isChecked());
    EXPECT_EQ(lc->SpinBox4->value(), 0);
    EXPECT_DOUBLE_EQ(lc->PeriodBound(1), 0.0);
    EXPECT_DOUBLE_EQ(lc->PeriodBound(2), 0.0);
    Save();
    ExpectOneText(39);
}

// ---- states ----------------------------------------------------------------------------------

class FrmLCStates : public FrmLCTest {};

TEST_F(FrmLCStates, DeleteRefusedWhenLockedOrUsedThenConfirmed) {
    // State 2 is locked, so its deletion is refused; a place in TableMista that points at the new
    // state refuses deletion for that state too.
    Select(2, 2024);
    lc->Button3->click();
    ExpectOneText(1291);
    const int used = NewState("Použitý", 1.0);
    db::Dataset& m = *DB.TableMista;
    m.insert();
    m.setValue("NazevCZ", db::Value("Někde"));
    m.setValue("Stat", db::Value(used));
    ASSERT_TRUE(m.post());
    std::string err;
    ASSERT_TRUE(WriteTableThrough(m, &err));
    Select(used, 2024);
    lc->Button3->click();
    ExpectOneText(1292);

    const int id = NewState("Smazaný", 4.0);
    ASSERT_TRUE(WriteRule(*DB.LC(), id, 1990, {{"Typ", db::Value(0)}, {"Standard", db::Value(5.0)}}, &err));
    Select(id, 1990);
    // Answer 7 to the question naming the state keeps it. Answer 6 removes the state and its LC
    // rows and moves the current record to another state, which Label3 then shows.
    TFrmDotaz::QueuedAnswers = {7};
    lc->Button3->click();
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_EQ(Shown()[0], GetPhrase(1293) + " Smazaný?");
    TFrmDotaz::ShownTexts.clear();
    EXPECT_EQ(FileValue("SELECT count(*) FROM Stat WHERE ID = ?", {db::Value(id)}).toInt(), 1);
    TFrmDotaz::QueuedAnswers = {6};
    lc->Button3->click();
    EXPECT_EQ(FileValue("SELECT count(*) FROM Stat WHERE ID = ?", {db::Value(id)}).toInt(), 0);
    EXPECT_EQ(FileValue("SELECT count(*) FROM LC WHERE Stat = ?", {db::Value(id)}).toInt(), 0);
    EXPECT_DOUBLE_EQ(ZoneOffsetAt(id, At(1990, 6, 1)), 0.0);
    EXPECT_NE(DB.TableStat->asInt("ID"), id);
    EXPECT_FALSE(lc->Label3->text().isEmpty());
}

TEST_F(FrmLCStates, NewAndEditedStateThroughTheDialog) {
    // The seam replaces the modal dialog: it fills in the name and hours and presses OK, so
    // Button2 creates a state at +3:00. The second seam finds the name loaded and sets the minutes
    // to 45.
    TFrmNewStat::ModalSeam = [](TFrmNewStat& d) {
        d.LabelEdit1->setText("Nový kraj");
        d.SpinBox1->setValue(3);
        d.Button1Click();
    };
    lc->Button2->click();
    EXPECT_EQ(DB.TableStat->asText("StatCZ"), "Nový kraj");
    EXPECT_EQ(lc->Label3->text().toStdString(), "Nový kraj, " + GetPhrase(1290) + "+3:00");
    EXPECT_FALSE(NewStateMode);
    TFrmNewStat::ModalSeam = [](TFrmNewStat& d) {
        EXPECT_EQ(d.LabelEdit1->text(), "Nový kraj");
        d.SpinBox2->setValue(45);
        d.Button1Click();
    };
    lc->Button1->click();
    EXPECT_EQ(lc->Label3->text().toStdString(), "Nový kraj, " + GetPhrase(1290) + "+3:45");
}

TEST_F(FrmLCStates, EmptyStatesListShowsNothingAndDoesNothing) {
    // A state with a rule is shown first.
    ASSERT_GE(lc->RadioIndex(), 0);
    ASSERT_NE(lc->RadioGroup1Items->checkedButton(), nullptr);
    // The filter text '%' leaves TableStat empty in this test.
    lc->Edit1->setText("%");
    lc->Edit1Change();
    EXPECT_TRUE(DB.TableStat->isEmpty());
    EXPECT_TRUE(lc->Label3->text().isEmpty());
    // Nothing of the previous state's rule stays on screen, and nothing can be saved.
    EXPECT_EQ(lc->RadioGroup1Items->checkedButton(), nullptr);
    EXPECT_FALSE(lc->RadioGroup1->isEnabled());
    for (QWidget* p : {lc->Panel8, lc->Panel9, lc->Panel10}) EXPECT_TRUE(p->isHidden());
    for (QWidget* b : {static_cast<QWidget*>(lc->Button7), static_cast<QWidget*>(lc->Button5),
                       static_cast<QWidget*>(lc->CheckBox1)})
        EXPECT_FALSE(b->isEnabled());
    const long long rules = FileValue("SELECT count(*) FROM LC").toInt();
    // Clicking the disabled buttons, and calling Button7Click directly, must show nothing and
    // write no rule.
    for (QPushButton* b : {lc->Button7, lc->Button3, lc->Button1, lc->Button5}) b->click();
    lc->Button7Click();
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(FileValue("SELECT count(*) FROM LC").toInt(), rules);
    // A match brings its state's rule back, ready to be edited.
    lc->Edit1->setText("");
    lc->Edit1Change();
    ASSERT_FALSE(DB.TableStat->isEmpty());
    EXPECT_NE(lc->RadioGroup1Items->checkedButton(), nullptr);
    EXPECT_TRUE(lc->RadioGroup1->isEnabled());
    EXPECT_TRUE(lc->Button7->isEnabled());
}

// ---- search and opening --------------------------------------------------------------------

class FrmLCSearch : public FrmLCTest {};

TEST_F(FrmLCSearch, PrefixWhileTypingContainsOnCommit) {
    // While typing, the search moves to the first name that begins with the text, matched without
    // case or diacritics, so 'ital' finds Itálie. On commit, Edit1Change instead filters to names
    // that contain the text.
    QTest::keyClicks(lc->Edit1, "ital");
    EXPECT_EQ(DB.TableStat->asText("StatCZ"), "Itálie");
    EXPECT_TRUE(lc->Edit1->hasFocus() || !lc->isActiveWindow());
    lc->Edit1->setText("ŘEC");
    lc->Edit1ChangeTracking();
    EXPECT_EQ(DB.TableStat->asInt("ID"), 101);
    EXPECT_TRUE(lc->Label3->text().startsWith("Řecko"));
    lc->Edit1->setText("REPUBLIKA");
    lc->Edit1Change();
    ASSERT_TRUE(DB.TableStat->filtered());
    ASSERT_GE(DB.TableStat->recordCount(), 2);
    for (int i = 0; i < DB.TableStat->recordCount(); ++i)
        EXPECT_NE(db::FoldCase(DB.TableStat->recordAt(i).asText("StatCZ")).find("republika"), std::string::npos);
    // After filtering, the first match is the current record.
    EXPECT_EQ(DB.TableStat->currentIndex(), 0);
    // Escape clears the search and the filter.
    QTest::keyClick(lc->Edit1, Qt::Key_Escape);
    EXPECT_TRUE(lc->Edit1->text().isEmpty());
    EXPECT_FALSE(DB.TableStat->filtered());
    EXPECT_TRUE(lc->isVisible());
}

// The row of a name in the grid (-1 when it is not listed).
int GridRow(QTableView* grid, const QString& name) {
    QAbstractItemModel* m = grid->model();
    for (int r = 0; r < m->rowCount(); ++r)
        if (m->index(r, 0).data().toString() == name) return r;
    return -1;
}

TEST_F(FrmLCSearch, GridListsTheNamesInTheLanguagesOrder) {
    struct Case {
        int language;
        std::vector<QString> ascending;
    };
    // Czech and Slovak sort Ch after H, so Honduras comes before Chorvatsko or Chorvátsko, and Č
    // and Š follow C and S; the English list sorts letter by letter.
    const Case cases[] = {
        {0, {"Čad", "Česko", "Honduras", "Chorvatsko", "Indie", "Švédsko", "Turecko"}},
        {1, {"Honduras", "Chorvátsko", "Šalamúnove ostrovy", "Švédsko", "Taliansko"}},
        {2, {"Chad", "Czechia", "Honduras", "Sweden", "Turkey"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        // Reopening after the language change rebuilds the grid, whose row count must equal
        // TableStat's.
        lc->close();
        UseLanguage(c.language);
        lc->show();
        ASSERT_EQ(lc->StringGrid1->model()->rowCount(), DB.TableStat->recordCount());
        int last = -1;
        for (const QString& name : c.ascending) {
            const int row = GridRow(lc->StringGrid1, name);
            EXPECT_GT(row, last) << name.toStdString();
            last = row;
        }
        // The first state is selected and shown.
        EXPECT_EQ(lc->StringGrid1->currentIndex().row(), 0);
        EXPECT_EQ(DB.TableStat->currentIndex(), 0);
    }
    UseLanguage(0);
}

TEST_F(FrmLCSearch, ClickInTheGridShowsThatState) {
    const int row = GridRow(lc->StringGrid1, "Řecko");
    ASSERT_GE(row, 0);
    lc->StringGrid1->scrollTo(lc->StringGrid1->model()->index(row, 0));
    // A real mouse click on the cell's centre must make that row's state current.
    QTest::mouseClick(lc->StringGrid1->viewport(), Qt::LeftButton, {},
                      lc->StringGrid1->visualRect(lc->StringGrid1->model()->index(row, 0)).center());
    EXPECT_EQ(DB.TableStat->asInt("ID"), 101);
    EXPECT_TRUE(lc->Label3->text().startsWith("Řecko, "));
    // Typing in the search moves the grid's selection with it.
    lc->Edit1->setFocus();
    QTest::keyClicks(lc->Edit1, "ital");
    EXPECT_EQ(lc->StringGrid1->currentIndex().data().toString(), "Itálie");
    // Down in the search field passes focus to the grid; the focus checks also pass when the
    // window is not active.
    QTest::keyClick(lc->Edit1, Qt::Key_Down);
    EXPECT_TRUE(lc->StringGrid1->hasFocus() || !lc->isActiveWindow());
}

TEST_F(FrmLCSearch, OpenedFromAPersonOnItsStateAndYear) {
    lc->close();
    lc.reset();
    // CreateStatesWindows makes the global FrmLC, and the seam records what the modal window shows
    // instead of running it.
    CreateStatesWindows(nullptr);
    FrmLC->SpinBox1->setValue(2001);
    int shownYear = 0, shownState = 0;
    bool open = false;
    TFrmLC::ModalSeam = [&](TFrmLC& w) {
        shownYear = w.SpinBox1->value();
        shownState = static_cast<int>(DB.TableStat->asInt("ID"));
        open = EditorOpenFlags[0];
    };
    // With 1850 the spin box keeps its 2001, while 1990 is taken as given. EditorOpenFlags[0] is
    // set only while the window is up, and LCFromPerson is cleared afterwards.
    OpenStatesWindowAt(101, 1850);
    EXPECT_EQ(shownYear, 2001);
    EXPECT_EQ(shownState, 101);
    EXPECT_TRUE(open);
    EXPECT_FALSE(EditorOpenFlags[0]);
    EXPECT_FALSE(LCFromPerson);
    OpenStatesWindowAt(2, 1990);
    EXPECT_EQ(shownYear, 1990);
    EXPECT_EQ(shownState, 2);
    // Without a state or a year, the window opens on the current year, and the spin box stops at
    // five years ahead.
    OpenStatesWindow();
    EXPECT_EQ(shownYear, CurrentYear);
    EXPECT_EQ(FrmLC->SpinBox1->maximum(), CurrentYear + 5);
    // The globals are freed here because TearDown handles only the fixture's own window.
    delete FrmLC;
    delete FrmNewStat;
    FrmNewStat = nullptr;
}

}  // namespace
