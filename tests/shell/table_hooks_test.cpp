// The rules of the main window's tables on a started main window in a
// temporary home: checks and computed columns, the persons and places windows'
// controls (stand-ins with the same object names), the charts that follow a
// changed row, and every change written to its file at once.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QGraphicsDropShadowEffect>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>

#include "core/DateCodec.h"
#include "core/Konstanty.h"
#include "core/NumberFormat.h"
#include "core/Phrases.h"
#include "core/Settings.h"
#include "db/SilentAbort.h"
#include "shell/AppState.h"
#include "shell/Databases.h"
#include "shell/Dotaz.h"
#include "shell/FramePravyVyber.h"
#include "shell/Hlavni.h"
#include "shell/Panels.h"
#include "shell/Slots.h"
#include "shell/Tables.h"
#include "shell/support/main_window_suite.h"
#include "shell/support/shell_test_util.h"
#include "shell/support/stand_ins.h"
#include "ui/DateTimeEdit.h"

using shelltest::QueryValue;

namespace {

// Each test works on the one main window the suite starts, whose tables write every posted change
// to their files. Tests read the files back through connections of their own to see what reached
// the disk. The first test counts on an empty persons table.
class TableHooksTest : public shelltest::MainWindowSuite {
protected:
    static void SetUpTestSuite() {
        // Write-failure notices go into the static failures list instead of a dialog. The lambda
        // captures nothing, so this static set-up can hand it over and it still reaches the list.
        StartMainWindow({.immediateAnimations = false,
                         .writeFailure = [](const std::string& t) { failures.push_back(t); }});
    }
    void SetUp() override {
        // Stops each test if the suite's window did not start. Clearing the failures and dialog
        // texts lets every check see only what this test caused.
        ASSERT_NE(form, nullptr);
        failures.clear();
        TFrmDotaz::ShownTexts.clear();
        TFrmDotaz::QueuedAnswers.clear();
    }

    static std::string Personal() { return home->File("personal"); }
    static db::Value InFile(const std::string& sql, const std::vector<db::Value>& params = {}) {
        // A separate connection shows only what the table has written to the file, not what it
        // holds in memory.
        return QueryValue(Personal(), sql, params);
    }
    // A person row, written through by the table's own rules.
    static int AddPerson(const std::string& name, double stored = EncodeDate(1980, 3, 5) + 0.25, int place = 479) {
        // Defaults are 5 March 1980 at 06:00 (a quarter day) and place 479. The filter is switched
        // off first.
        db::Dataset& t = *DB.TableOsoby;
        if (t.filtered()) t.setFiltered(false);
        t.insert();
        t.setValue("Jmeno", name);
        t.setValue("Sex", 1);
        t.setValue("Datum", stored);
        t.setValue("Misto", place);
        EXPECT_TRUE(t.post());
        // No pending updates right after the post means the rules wrote the row through at once.
        EXPECT_FALSE(t.UpdatesPending());
        return static_cast<int>(t.asInt("ID"));
    }
    static int AddEvent(int person, const std::string& name) {
        db::Dataset& e = *DB.TableEvent;
        // Dated 1 June 2010 at noon (0.5 of a day) in place 479.
        e.insert();
        e.setValue("Osoba", person);
        e.setValue("Nazev", name);
        e.setValue("Datum", EncodeDate(2010, 6, 1) + 0.5);
        e.setValue("Misto", 479);
        EXPECT_TRUE(e.post());
        return static_cast<int>(e.asInt("ID"));
    }
    // Posts the edit buffer: true when stored, false when a rule refused it.
    static bool Post(db::Dataset& t) {
        // Only SilentAbort, which the rules throw to refuse a row, becomes false; any other
        // exception still reaches the test.
        try {
            return t.post();
        } catch (const SilentAbort&) {
            return false;
        }
    }
    static bool Shows(const std::vector<std::string>& texts, int phrase) {
        // Substring match, so a text that wraps the phrase in more words still counts.
        for (const std::string& t : texts)
            if (t.find(GetPhrase(phrase)) != std::string::npos) return true;
        return false;
    }
    static QGraphicsDropShadowEffect* GlowNamed(const QWidget* win, const char* name) {
        return win->findChild<QGraphicsDropShadowEffect*>(name);
    }
    static bool Red(const QWidget* win, const char* name) {
        // The named glow must exist, be enabled and be opaque pure red in QRgb's AARRGGBB order. A
        // glow left enabled by an earlier check would also pass.
        const QGraphicsDropShadowEffect* g = GlowNamed(win, name);
        return g && g->isEnabled() && g->color().rgba() == 0xFFFF0000u;
    }

    static std::vector<std::string> failures;
};
std::vector<std::string> TableHooksTest::failures;

// First in the suite: the seed holds no person yet.
TEST_F(TableHooksTest, TheLastPersonIsNeverDeletedCountingEveryRow) {
    db::Dataset& o = *DB.TableOsoby;
    // The suite's data must hold no person for this count.
    ASSERT_EQ(o.totalCount(), 0);
    const int solo = AddPerson("Solo");
    ASSERT_TRUE(o.locate("ID", db::Value(solo)));
    // Removing the only row is refused with SilentAbort and phrase 1209, and the file keeps the
    // row.
    EXPECT_THROW((void)o.remove(), SilentAbort);
    EXPECT_TRUE(Shows(TFrmDotaz::ShownTexts, 1209));
    EXPECT_EQ(InFile("SELECT COUNT(*) FROM Osoby").toInt(), 1);

    // A filter that shows one of two persons does not make it the last one.
    const int second = AddPerson("Second");
    // With two persons and a filter showing only Solo, recordCount is 1 while the table holds 2.
    // The rule counts every row and lets the removal through.
    o.setFilter([solo](const db::Record& r) { return r.asInt("ID") == solo; });
    o.setFiltered(true);
    ASSERT_EQ(o.recordCount(), 1);
    ASSERT_TRUE(o.remove());
    o.setFiltered(false);
    EXPECT_EQ(InFile("SELECT COUNT(*) FROM Osoby").toInt(), 1);
    EXPECT_EQ(InFile("SELECT ID FROM Osoby").toInt(), second);
}

TEST_F(TableHooksTest, EveryTableIsWrittenToItsFileAtEachPost) {
    struct Case {
        const char* what;
        db::Dataset* table;
        const char* file;
        std::vector<std::pair<const char*, db::Value>> values;
        const char* column;  // read back by rowid through a connection of its own
    };
    const Case cases[] = {
        {"Osoby", DB.TableOsoby.get(), "personal", {{"Jmeno", "Written"}}, "Jmeno"},
        {"Mista", DB.TableMista.get(), "personal", {{"NazevCZ", "Zapsáno"}, {"Sirka", 49.0}, {"Delka", 15.0}}, "NazevCZ"},
        {"Stat", DB.TableStat.get(), "personal", {{"StatCZ", "Zkušebno"}, {"Zona", 1.0}}, "StatCZ"},
        {"LC", DB.LC(), "personal", {{"Stat", 9999}, {"Rok", 2001}, {"Typ", 0}, {"Standard", 1.5}}, "Standard"},
        {"Event", DB.TableEvent.get(), "personal", {{"Osoba", 1}, {"Nazev", "Zapsaná"}}, "Nazev"},
        {"Sets", DB.TableNastav.get(), "personal", {{"Klic", "WrittenKey"}, {"Value", "yes"}}, "Value"},
        {"PoznObjekt", DB.TablePoznObjekt.get(), "personal", {{"ID", 31}, {"Pozice", 1}, {"Text", "007"}}, "Text"},
        {"Luna", DB.TableLuna.get(), "lunar", {{"Tema", 3}, {"TextEN", "Sow beans"}}, "TextEN"},
        {"Kelt", DB.TableKelt.get(), "kelt", {{"ID", 99}, {"StromEN", "Test tree"}}, "StromEN"},
        {"Astro", DB.Astro(), "texty", {{"Typ", 1}, {"Planeta1", 2}, {"Titul", "Moon"}}, "Titul"},
        {"Sady", DB.TableSada.get(), "texty", {{"Nazev", "Test set"}, {"Tbl", "AstroCZ"}}, "Nazev"},
        {"Symbol", DB.TableSymbol.get(), "texty", {{"Typ", 2}, {"Uhel", 7}, {"NoteEN", "Seven"}}, "NoteEN"},
        {"Numera", DB.TableNumera.get(), "texty", {{"Typ", 1}, {"Cislo", 4}, {"Krat", 0}, {"TextEn", "Four"}}, "TextEn"},
    };
    // Each case inserts into one table, posts, and looks for the value in that table's file at
    // once.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(c.table, nullptr);
        db::Dataset& t = *c.table;
        t.insert();
        for (const auto& [f, v] : c.values) t.setValue(f, v);
        ASSERT_TRUE(Post(t));
        EXPECT_FALSE(t.UpdatesPending());
        // Finding the row by rowid works whatever key columns a table has. The name is quoted as
        // the table reports it.
        const std::string sql = std::string("SELECT ") + c.column + " FROM \"" + t.tableName() + "\" WHERE rowid = ?";
        const db::Value stored = QueryValue(home->File(c.file), sql, {db::Value(static_cast<long long>(t.rowid()))});
        db::Value expected;
        // Takes the case's entry for the read-back column; for Sets it is "yes".
        for (const auto& [f, v] : c.values)
            if (std::string(f) == c.column) expected = v;
        // A real is compared as a number and anything else as text, so LC's Standard 1.5 is
        // checked as a double.
        if (expected.type() == db::Value::Type::Real)
            EXPECT_DOUBLE_EQ(stored.toDouble(), expected.toDouble());
        else
            EXPECT_EQ(stored.toText(), expected.toText());
    }
    // No case may have caused a write-failure notice.
    EXPECT_TRUE(failures.empty());
}

TEST_F(TableHooksTest, ANewPlaceTakesItsNameInEveryLanguageAndAnEnglishRenameOnlyItsOwn) {
    StandInPlacesWindow win;
    ShowActive(&win);
    // State 2 is current, and the new place takes it as its Stat, as names() ends in "|2".
    ASSERT_TRUE(DB.TableStat->locate("ID", db::Value(2)));
    db::Dataset& m = *DB.TableMista;
    m.insert();
    m.setValue("Sirka", 49.195);
    m.setValue("Delka", 16.608);
    // The name comes from the window's edit, not the row. The latitude uses a decimal comma and
    // the longitude a point, and both are accepted.
    win.EditNazev->setText("Brno");
    win.EditSirka->setText("49,195");
    win.EditDelka->setText("16.608");
    ASSERT_TRUE(Post(m));
    const int id = static_cast<int>(m.asInt("ID"));
    ASSERT_GT(id, 0);
    auto names = [&] {
        return InFile("SELECT NazevCZ || '|' || NazevSK || '|' || NazevEN || '|' || Stat FROM Mista WHERE ID = ?",
                      {db::Value(id)})
            .toText();
    };
    EXPECT_EQ(names(), "Brno|Brno|Brno|2");

    // Renaming through NazevEN changes only that column; the Czech and Slovak names keep "Brno".
    m.edit();
    m.setValue("NazevEN", "Brno City");
    win.EditNazev->setText("Brno City");
    ASSERT_TRUE(Post(m));
    EXPECT_EQ(names(), "Brno|Brno|Brno City|2");
}

TEST_F(TableHooksTest, ThePlacesWindowRefusesCoordinatesBeyondTheLimits) {
    struct Case {
        const char* latitude;
        const char* longitude;
        int phrase;  // 0: stored
        const char* glow;
    };
    // Exactly ±90 and ±180 pass, so the bounds are inclusive, and an empty or lone "-" entry is
    // stored too. A value just past a bound, letters, two separators or an exponent is refused:
    // phrase 29 for latitude, 31 for longitude.
    const Case cases[] = {
        {"90", "-180", 0, nullptr},          {"-90", "180", 0, nullptr},       {"50,5", "14.25", 0, nullptr},
        {"-", "", 0, nullptr},               {"90.0001", "0", 29, "ShadowSirka"}, {"-90.5", "0", 29, "ShadowSirka"},
        {"0", "-180.0001", 31, "ShadowDelka"}, {"abc", "0", 29, "ShadowSirka"}, {"1,2.3", "0", 29, "ShadowSirka"},
        {"0", "1e3", 31, "ShadowDelka"},
    };
    StandInPlacesWindow win;
    ShowActive(&win);
    db::Dataset& m = *DB.TableMista;
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.latitude) + " / " + c.longitude);
        // A numbered name per case lets the file count find only this case's row.
        const std::string name = "Limit " + std::to_string(++n);
        // The notice panel and its text are reset so each case sees only its own notice.
        win.Panel5->hide();
        win.Memo1->clear();
        m.insert();
        win.EditNazev->setText(QString::fromStdString(name));
        win.EditSirka->setText(c.latitude);
        win.EditDelka->setText(c.longitude);
        const bool stored = Post(m);
        const long long inFile = InFile("SELECT COUNT(*) FROM Mista WHERE NazevCZ = ?", {db::Value(name)}).toInt();
        if (c.phrase == 0) {
            EXPECT_TRUE(stored);
            EXPECT_EQ(inFile, 1);
            continue;
        }
        EXPECT_FALSE(stored);
        EXPECT_EQ(inFile, 0);
        // A refused post leaves the row in insert state.
        EXPECT_EQ(m.state(), db::DatasetState::Insert);  // the row stays in editing
        EXPECT_TRUE(win.Panel5->isVisible());
        EXPECT_TRUE(win.Memo1->toPlainText().contains(QString::fromStdString(GetPhrase(c.phrase))));
        // A plain notice: OK shown, Yes hidden.
        EXPECT_FALSE(win.ButtAno->isVisible());
        EXPECT_TRUE(win.ButtOK->isVisible());
        EXPECT_TRUE(Red(&win, c.glow));
        QWidget* edit = std::string(c.glow) == "ShadowSirka" ? win.EditSirka : win.EditDelka;
        EXPECT_EQ(QApplication::focusWidget(), edit);
        m.cancel();
        // Switched off so the next refused case cannot pass Red on this case's glow.
        GlowNamed(&win, c.glow)->setEnabled(false);
    }
    // An empty name is refused first, with its prompt.
    m.insert();
    // The coordinates still hold the last case's refused longitude, so the name glow and focus
    // show the name is checked first.
    win.EditNazev->clear();
    EXPECT_FALSE(Post(m));
    EXPECT_TRUE(Red(&win, "ShadowNazev"));
    EXPECT_EQ(win.EditNazev->placeholderText().toStdString(), GetPhrase(1208));
    EXPECT_EQ(QApplication::focusWidget(), win.EditNazev);
    m.cancel();
}

TEST_F(TableHooksTest, ChartsShowingAPlaceFollowItsRowButTheComposite) {
    db::Dataset& m = *DB.TableMista;
    // The window starts with here-and-now on, showing the now slot at place 479.
    ASSERT_TRUE(form->CheckTadyTed->isChecked());
    ASSERT_EQ(CurrentChartSlot, kNowSlot);
    ASSERT_EQ(ChartSlots[kNowSlot].MistoID, 479);
    // The composite slot gets the same place and a marker latitude of 11, which it must keep after
    // the edit.
    ChartSlots[kCompositeSlot].MistoID = 479;
    ChartSlots[kCompositeSlot].MistoSirka = 11;
    // A copy, since the now slot is about to change.
    const Clovek before = ChartSlots[kNowSlot];
    const QString coordinates = form->FramePravy1->LabelSouradniceNativita->text();
    ASSERT_TRUE(m.locate("ID", db::Value(479)));
    const double lat = m.asDouble("Sirka");
    const long long state = m.asInt("Stat");
    // Another latitude and a state of another zone (Moscow time, +3).
    m.edit();
    m.setValue("Sirka", 55.0);
    m.setValue("Stat", 1);
    ASSERT_TRUE(Post(m));
    const Clovek& now = ChartSlots[kNowSlot];
    EXPECT_DOUBLE_EQ(now.MistoSirka, 55.0);
    EXPECT_EQ(now.stat, 1);
    EXPECT_DOUBLE_EQ(now.Zona, 3.0);
    // JD moves by the zone change in days; from zone 2 to 3 it falls by 1/24.
    EXPECT_NEAR(now.JD, before.JD - (3.0 - before.Zona) / 24, 1e-9);
    EXPECT_NE(form->FramePravy1->LabelSouradniceNativita->text(), coordinates);
    EXPECT_DOUBLE_EQ(ChartSlots[kCompositeSlot].MistoSirka, 11.0);

    // Putting the place back restores the now slot's latitude and zone, and the composite slot is
    // cleared for later tests.
    m.edit();
    m.setValue("Sirka", lat);
    m.setValue("Stat", state);
    ASSERT_TRUE(Post(m));
    EXPECT_DOUBLE_EQ(ChartSlots[kNowSlot].MistoSirka, lat);
    EXPECT_DOUBLE_EQ(ChartSlots[kNowSlot].Zona, before.Zona);
    ChartSlots[kCompositeSlot] = Clovek{};
}

TEST_F(TableHooksTest, ThePersonsWindowGivesTheComputedColumnsAndFollowsTheEditState) {
    StandInPersonsWindow win;
    ShowActive(&win);
    win.ShowTab(0);
    // The zone the new row stores, read back as 1.0 below.
    EditZone = 1.0;
    // Index 1 is male, stored as Sex 1.
    win.TMSFMXRadioGroup1->findChildren<QRadioButton*>()[1]->setChecked(true);  // male
    win.DateEdit1->setCivilDate(1850, 1, 1);
    win.TimeEdit1->setCivilTime(10, 0);
    // The current place, 479, is the one the new person takes.
    ASSERT_TRUE(DB.TableMista->locate("ID", db::Value(479)));
    db::Dataset& o = *DB.TableOsoby;
    o.insert();
    // Insert state locks the panel, the edit, new and delete buttons and the other two tabs, and
    // lights the save and cancel glows.
    EXPECT_FALSE(win.Panel1->isEnabled());
    for (QPushButton* b : {win.BtnOprav, win.BtnNova, win.BtnSmaz}) EXPECT_FALSE(b->isEnabled());
    EXPECT_FALSE(win.TabControl1->isTabEnabled(1));
    EXPECT_FALSE(win.TabControl1->isTabEnabled(2));
    for (QPushButton* b : {win.BtnZrus, win.BtnUlozit}) EXPECT_TRUE(b->isEnabled());
    EXPECT_TRUE(GlowNamed(&win, "ShadowUloz")->isEnabled());
    EXPECT_TRUE(GlowNamed(&win, "ShadowZrus")->isEnabled());

    // No name: refused at the name edit, still editing, the save button still there.
    EXPECT_FALSE(Post(o));
    EXPECT_EQ(o.state(), db::DatasetState::Insert);
    EXPECT_TRUE(Red(&win, "ShadowJmeno"));
    EXPECT_EQ(win.EditJmeno->placeholderText().toStdString(), GetPhrase(1139));
    EXPECT_EQ(QApplication::focusWidget(), win.EditJmeno);
    EXPECT_TRUE(win.BtnUlozit->isEnabled());

    o.setValue("Jmeno", "Born Before 1900");
    ASSERT_TRUE(Post(o));
    const int id = static_cast<int>(o.asInt("ID"));
    const db::Value datum = InFile("SELECT Datum FROM Osoby WHERE ID = ?", {db::Value(id)});
    // Before 30.12.1899: whole days minus the time.
    EXPECT_NEAR(datum.toDouble(), EncodeDate(1850, 1, 1) - 10.0 / 24, 1e-9);
    // The zone reads back as "1.0" because SQLite writes a stored real as text with a decimal
    // point.
    EXPECT_EQ(InFile("SELECT Sex || '|' || Misto || '|' || Zona FROM Osoby WHERE ID = ?", {db::Value(id)}).toText(),
              "1|479|1.0");
    // After the post the lock is lifted, and save and cancel go dark.
    EXPECT_TRUE(win.Panel1->isEnabled());
    for (QPushButton* b : {win.BtnOprav, win.BtnNova, win.BtnSmaz}) EXPECT_TRUE(b->isEnabled());
    for (QPushButton* b : {win.BtnZrus, win.BtnUlozit}) EXPECT_FALSE(b->isEnabled());
    EXPECT_FALSE(GlowNamed(&win, "ShadowUloz")->isEnabled());

    // A cancelled edit gives the buttons back as well.
    o.edit();
    EXPECT_FALSE(win.BtnOprav->isEnabled());
    o.cancel();
    EXPECT_TRUE(win.BtnOprav->isEnabled());
    EXPECT_FALSE(win.BtnUlozit->isEnabled());
    EXPECT_TRUE(win.TabControl1->isTabEnabled(1));
}

TEST_F(TableHooksTest, APersonWithoutANameIsNeverStored) {
    db::Dataset& o = *DB.TableOsoby;
    const int rows = o.totalCount();
    o.insert();
    EXPECT_FALSE(Post(o));
    // The cancel drops the refused insert, so the count is unchanged.
    o.cancel();
    EXPECT_EQ(o.totalCount(), rows);
}

TEST_F(TableHooksTest, ThePersonsWindowGivesAnEventItsColumnsAndANewId) {
    const int person = AddPerson("Event Owner");
    StandInPersonsWindow win;
    ShowActive(&win);
    win.ShowTab(1);
    db::Dataset& e = *DB.TableEvent;
    e.setFiltered(false);
    // COALESCE gives 0 for an empty table, so the new ID can be checked as one more.
    const long long largest = InFile("SELECT COALESCE(MAX(ID), 0) FROM Event").toInt();
    // The current place and person are what the new event takes: 479 and the owner.
    ASSERT_TRUE(DB.TableMista->locate("ID", db::Value(479)));
    ASSERT_TRUE(DB.TableOsoby->locate("ID", db::Value(person)));
    // What the window's editors hold when the user saves.
    win.DateEditEvent->setCivilDate(1890, 6, 1);
    win.TimeEditEvent->setCivilTime(15, 30);
    // The zone the event stores.
    EditZone = 2.0;
    e.insert();
    // Insert locks the new button and the persons tab and lights the save glow.
    EXPECT_TRUE(GlowNamed(&win, "ShadowEUloz")->isEnabled());
    EXPECT_FALSE(win.ButtENova->isEnabled());
    EXPECT_FALSE(win.TabControl1->isTabEnabled(0));
    EXPECT_TRUE(win.ButtEUlozit->isEnabled());
    // Refused for its empty name, with the event name glow and phrase 72 as placeholder.
    EXPECT_FALSE(Post(e));  // no name
    EXPECT_TRUE(Red(&win, "ShadowEdutEvent"));
    EXPECT_EQ(win.EditEvent->placeholderText().toStdString(), GetPhrase(72));
    e.setValue("Nazev", "Svatba");
    ASSERT_TRUE(Post(e));
    const long long id = e.asInt("ID");
    EXPECT_EQ(id, largest + 1);
    EXPECT_EQ(InFile("SELECT Osoba || '|' || Misto || '|' || Zona FROM Event WHERE ID = ?", {db::Value(id)}).toText(),
              std::to_string(person) + "|479|2.0");
    // The stored moment is the editors' date and time combined by CombineStoredDateTime.
    EXPECT_NEAR(InFile("SELECT Datum FROM Event WHERE ID = ?", {db::Value(id)}).toDouble(),
                CombineStoredDateTime(EncodeDate(1890, 6, 1), EncodeTime(15, 30)), 1e-9);
    EXPECT_TRUE(win.ButtENova->isEnabled());
    EXPECT_FALSE(win.ButtEUlozit->isEnabled());
    EXPECT_TRUE(win.TabControl1->isTabEnabled(0));

    // Moving to an event shows its moment, the time too before 1900, and its zone.
    win.DateEditEvent->setCivilDate(2000, 1, 1);
    win.TimeEditEvent->setCivilTime(0, 0);
    // The editors were just set to other values. Moving away and back with first and locate shows
    // the move refills them from the row.
    e.first();
    ASSERT_TRUE(e.locate("ID", db::Value(id)));
    EXPECT_EQ(win.DateEditEvent->date(), EncodeDate(1890, 6, 1));
    EXPECT_NEAR(win.TimeEditEvent->time(), EncodeTime(15, 30), 1e-9);
    EXPECT_EQ(win.LabelEventZona->text().toStdString(), GetPhrase(1207) + FormatZoneOffset(EditZone));
}

TEST_F(TableHooksTest, MovingThroughThePlacesShowsTheirStateAndZoneInThePersonsWindow) {
    StandInPersonsWindow win;
    win.ShowTab(0);
    win.DateEdit1->setCivilDate(2024, 7, 1);
    win.TimeEdit1->setCivilTime(12, 0);
    db::Dataset& m = *DB.TableMista;
    // first before locate makes reaching 479 a move, which fills the state and zone labels.
    m.setFiltered(false);
    m.first();
    ASSERT_TRUE(m.locate("ID", db::Value(479)));
    // The state table follows the place to state 2, and the label shows that row's name field.
    EXPECT_EQ(DB.TableStat->asInt("ID"), 2);
    EXPECT_EQ(win.LabelStat->text().toStdString(), DB.TableStat->asText(StateNameField));
    EXPECT_DOUBLE_EQ(EditZone, 2.0);  // Praha in July
    EXPECT_EQ(win.LabelZona->text().toStdString(), GetPhrase(1207) + FormatZoneOffset(2.0));
}

TEST_F(TableHooksTest, TheChartOfAPostedPersonFollowsItsRow) {
    // Born 1 January 1970 at noon.
    const int id = AddPerson("Followed", EncodeDate(1970, 1, 1) + 0.5);
    db::Dataset& o = *DB.TableOsoby;
    ASSERT_TRUE(o.locate("ID", db::Value(id)));
    // The natal slot is the one whose chart should follow the row.
    CurrentChartSlot = kNatalSlot;
    ASSERT_TRUE(ShowPersonInChart());
    ASSERT_EQ(ChartSlots[kNatalSlot].ID, id);
    o.edit();
    o.setValue("Datum", EncodeDate(1971, 2, 3) + 0.5);
    ASSERT_TRUE(Post(o));
    // The slot holds the date without the noon fraction, so it equals EncodeDate(1971, 2, 3)
    // exactly.
    EXPECT_EQ(ChartSlots[kNatalSlot].Datum, EncodeDate(1971, 2, 3));

    // Slot 4 holds events: an event whose ID is the person's is left alone.
    const Clovek transit = ChartSlots[kTransitSlot];
    // A matching ID in the events slot must not tie it to the person.
    ChartSlots[kTransitSlot].ID = id;
    CurrentChartSlot = kTransitSlot;
    o.edit();
    o.setValue("Datum", EncodeDate(1972, 2, 3) + 0.5);
    ASSERT_TRUE(Post(o));
    EXPECT_EQ(ChartSlots[kTransitSlot].Datum, transit.Datum);
    // The slot and the current slot are restored for later tests.
    ChartSlots[kTransitSlot] = transit;
    CurrentChartSlot = kNatalSlot;
}

TEST_F(TableHooksTest, TheTemporaryPersonStaysOnceEditedOrGivenAnEvent) {
    db::Dataset& o = *DB.TableOsoby;
    const int edited = AddPerson("Temporary One");
    // Marking the person temporary and then editing it clears the mark.
    TempPersonId = edited;
    ASSERT_TRUE(o.locate("ID", db::Value(edited)));
    o.edit();
    o.setValue("Sex", 0);
    ASSERT_TRUE(Post(o));
    EXPECT_EQ(TempPersonId, 0);

    const int given = AddPerson("Temporary Two");
    TempPersonId = given;
    // Adding an event clears the mark too.
    AddEvent(given, "First day");
    EXPECT_EQ(TempPersonId, 0);
}

TEST_F(TableHooksTest, ADeletedPersonTakesEventsAndNoteFileInOneTransaction) {
    db::Dataset& o = *DB.TableOsoby;
    db::Dataset& e = *DB.TableEvent;
    const int doomed = AddPerson("Doomed");
    const int keeper = AddPerson("Keeper");
    AddEvent(doomed, "Wedding");
    AddEvent(doomed, "Move");
    AddEvent(keeper, "Journey");
    // The note lives in RTF/note<ID>.rtf in the data folder; it is made here so its removal can be
    // checked.
    const std::string note = home->DataFolder() + "RTF/note" + std::to_string(doomed) + ".rtf";
    std::filesystem::create_directories(home->DataFolder() + "RTF");
    std::ofstream(note) << "{\\rtf1 note}";
    // The events list shows another person's events.
    e.setFilter([keeper](const db::Record& r) { return r.asInt("Osoba") == keeper; });
    e.setFiltered(true);
    // Counts from the file, whatever the event filter hides.
    auto eventsOf = [&](int p) { return InFile("SELECT COUNT(*) FROM Event WHERE Osoba = ?", {db::Value(p)}).toInt(); };

    // A file that refuses the write: nothing of it is written, the deletion stays pending.
    DB.personal.close();
    ASSERT_TRUE(DB.personal.open(Personal(), db::OpenMode::ReadOnly));
    ASSERT_TRUE(o.locate("ID", db::Value(doomed)));
    // Succeeds in memory and stays pending: one failure notice, the person and both events still
    // in the file, and the note kept.
    ASSERT_TRUE(o.remove());
    EXPECT_TRUE(o.UpdatesPending());
    ASSERT_EQ(failures.size(), 1u);
    // The notice's head is the phrase up to its %1 placeholder, followed by the file name. rfind
    // at 0 checks the notice starts with both. Without a %1 the whole phrase is the head.
    const std::string refusedHead = GetPhrase(1530).substr(0, GetPhrase(1530).find("%1"));
    EXPECT_EQ(failures[0].rfind(refusedHead + "personal.dbm", 0), 0u) << failures[0];
    EXPECT_EQ(InFile("SELECT COUNT(*) FROM Osoby WHERE ID = ?", {db::Value(doomed)}).toInt(), 1);
    EXPECT_EQ(eventsOf(doomed), 2);
    EXPECT_TRUE(std::filesystem::exists(note));

    // The next write of the table takes the person and the events together.
    DB.personal.close();
    // Now writable, so the next post of any row writes the pending deletion along with it.
    ASSERT_TRUE(DB.personal.open(Personal()));
    ASSERT_TRUE(o.locate("ID", db::Value(keeper)));
    o.edit();
    o.setValue("Sex", 0);
    ASSERT_TRUE(Post(o));
    EXPECT_FALSE(o.UpdatesPending());
    EXPECT_EQ(InFile("SELECT COUNT(*) FROM Osoby WHERE ID = ?", {db::Value(doomed)}).toInt(), 0);
    EXPECT_EQ(eventsOf(doomed), 0);
    EXPECT_EQ(eventsOf(keeper), 1);
    // The note file goes with the person.
    EXPECT_FALSE(std::filesystem::exists(note));
    e.setFiltered(false);
    // With the filter off, the in-memory events hold none of the deleted person's.
    for (int i = 0; i < e.recordCount(); ++i) EXPECT_NE(e.recordAt(i).asInt("Osoba"), doomed);
}

TEST_F(TableHooksTest, AWriteThatFailsIsToldAndTheChangeStaysPending) {
    struct Case {
        const char* what;
        std::function<void()> breakIt, mendIt;
    };
    rlimit saved{};
    // The current file-size limits are saved so the full-disk case can restore them.
    getrlimit(RLIMIT_FSIZE, &saved);
    const Case cases[] = {
        {"read-only file",
         [] {
             DB.personal.close();
             // ASSERT inside these lambdas returns from the lambda only.
             ASSERT_TRUE(DB.personal.open(Personal(), db::OpenMode::ReadOnly));
         },
         [] {
             DB.personal.close();
             ASSERT_TRUE(DB.personal.open(Personal()));
         }},
        {"full disk",
         [&] {
             // With SIGXFSZ ignored, a write past the limit fails with an error instead of ending
             // the test program.
             std::signal(SIGXFSZ, SIG_IGN);
             rlimit small = saved;
             // Only the soft limit is lowered, to 1024 bytes; any write taking a file past 1 KiB
             // fails.
             small.rlim_cur = 1024;
             setrlimit(RLIMIT_FSIZE, &small);
         },
         [&] {
             setrlimit(RLIMIT_FSIZE, &saved);
             std::signal(SIGXFSZ, SIG_DFL);
         }},
    };
    db::Dataset& o = *DB.TableOsoby;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        failures.clear();
        const std::string name = std::string("Pending ") + c.what;
        // Each case breaks writing, posts one named person, and mends at once, before any other
        // write.
        c.breakIt();
        o.insert();
        o.setValue("Jmeno", name);
        const bool posted = Post(o);
        c.mendIt();
        // The row is kept in memory and waits, with one notice and nothing in the file.
        EXPECT_TRUE(posted);  // in memory
        EXPECT_TRUE(o.UpdatesPending());
        EXPECT_EQ(failures.size(), 1u);
        EXPECT_EQ(InFile("SELECT COUNT(*) FROM Osoby WHERE Jmeno = ?", {db::Value(name)}).toInt(), 0);
        // Written with the next post.
        AddPerson(name + " later");
        EXPECT_FALSE(o.UpdatesPending());
        // The later person's write carried the pending row with it.
        EXPECT_EQ(InFile("SELECT COUNT(*) FROM Osoby WHERE Jmeno = ?", {db::Value(name)}).toInt(), 1);
    }
}

TEST_F(TableHooksTest, ASettingsRowOfAnExistingKeyWritesThatKey) {
    // The key is stored as ProbeKey; the row below spells it in lower case.
    WriteSetting("ProbeKey", "1");
    db::Dataset& s = *DB.TableNastav;
    s.insert();
    s.setValue("Klic", "probekey");
    s.setValue("Value", "2");
    ASSERT_TRUE(Post(s));
    // The key matched without regard to case, so the file keeps one ProbeKey row and the store
    // reads the new value.
    EXPECT_EQ(InFile("SELECT COUNT(*) FROM Sets WHERE Klic = 'ProbeKey' COLLATE NOCASE").toInt(), 1);
    EXPECT_EQ(ReadSetting("ProbeKey", ""), "2");
    // An edit of the table reaches the store's reads.
    ASSERT_TRUE(s.locate("Klic", db::Value("ProbeKey"), {true, false}));
    s.edit();
    s.setValue("Value", "3");
    ASSERT_TRUE(Post(s));
    EXPECT_EQ(ReadSetting("ProbeKey", ""), "3");
    // The file holds 3 under the key's original spelling.
    EXPECT_EQ(InFile("SELECT Value FROM Sets WHERE Klic = 'ProbeKey'").toText(), "3");
}

TEST_F(TableHooksTest, TheLunarEditorShowsTheRowItMovesTo) {
    QWidget editor;
    editor.setObjectName("FrmLunarEdit");
    auto* v = new QVBoxLayout(&editor);
    auto group = [&](const char* name, int n, bool radio) {
        auto* g = new QGroupBox(&editor);
        g->setObjectName(name);
        auto* l = new QVBoxLayout(g);
        for (int i = 0; i < n; ++i)
            l->addWidget(radio ? static_cast<QWidget*>(new QRadioButton(g)) : new QCheckBox(g));
        v->addWidget(g);
        return g;
    };
    group("RadioStoupa", 3, true);
    QGroupBox* faze = group("CheckFaze", 8, false);
    group("CheckMesic", 12, false);
    QGroupBox* znameni = group("CheckZnameni", 12, false);
    // Every toggled signal of a check box is counted; 0 at the end shows the boxes were set
    // without one.
    int changes = 0;
    for (QCheckBox* b : editor.findChildren<QCheckBox*>())
        QObject::connect(b, &QCheckBox::toggled, [&] { ++changes; });
    editor.show();
    db::Dataset& l = *DB.TableLuna;
    l.insert();
    // Sestup 2 checks radio index 2, Faze3 the phase box at index 2, and Z12 the sign box at index
    // 11.
    l.setValue("Tema", 5);
    l.setValue("Sestup", 2);
    l.setValue("Faze3", 1);
    l.setValue("Z12", 1);
    ASSERT_TRUE(Post(l));
    const long long rowid = l.rowid();
    // first and then a search by rowid make a move onto the new row, which the editor follows.
    l.first();
    ASSERT_TRUE(l.locateIf([rowid](const db::Record& r) { return r.rowid() == rowid; }));
    EXPECT_TRUE(editor.findChild<QGroupBox*>("RadioStoupa")->findChildren<QRadioButton*>()[2]->isChecked());
    const auto f = faze->findChildren<QCheckBox*>();
    for (int k = 0; k < 8; ++k) EXPECT_EQ(f[k]->isChecked(), k == 2);
    EXPECT_TRUE(znameni->findChildren<QCheckBox*>()[11]->isChecked());
    EXPECT_EQ(changes, 0);  // set by the program, not by the user
}

}  // namespace

namespace {

TEST_F(TableHooksTest, TheTableOfAnotherInterpretationSetIsWrittenThroughToo) {
    // Switching the set changes which table Astro() returns; AstroEN is written to the texty file
    // as well.
    SelectInterpretationSet("AstroEN");
    ASSERT_EQ(DB.Astro()->tableName(), "AstroEN");
    db::Dataset& a = *DB.Astro();
    auto inFile = [&] {
        return QueryValue(home->File("texty"), "SELECT COUNT(*) FROM AstroEN WHERE Titul = 'A written text'").toInt();
    };
    ASSERT_EQ(inFile(), 0);
    a.insert();
    a.setValue("Typ", 2);
    a.setValue("Titul", "A written text");
    ASSERT_TRUE(Post(a));
    EXPECT_FALSE(a.UpdatesPending());
    EXPECT_EQ(inFile(), 1);
    // The default set is selected again for later tests.
    SelectInterpretationSet("AstroCZ");
}

}  // namespace
