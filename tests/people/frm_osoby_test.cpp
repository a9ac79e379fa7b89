// The persons window and its events tab driven by their controls' names on a
// started main window: opening, searching, the dates and their years, the
// Julian button, saving with the charts that show the person, deleting, the
// edit state, the mail and web buttons, and the events of a person.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <string>
#include <vector>

#include "core/DateCodec.h"
#include "core/Konstanty.h"
#include "core/NumberFormat.h"
#include "core/Phrases.h"
#include "db/Dataset.h"
#include "people/LC.h"
#include "people/Osoby.h"
#include "people/links/links.h"
#include "people/support/persons_fixture.h"
#include "shell/AppState.h"
#include "shell/Databases.h"
#include "shell/Dotaz.h"
#include "shell/FramePravyVyber.h"
#include "shell/Hlavni.h"
#include "shell/Panels.h"
#include "shell/Pipeline.h"
#include "shell/Popups.h"
#include "shell/Slots.h"
#include "shell/Tables.h"
#include "ui/DateTimeEdit.h"
#include "ui/Glow.h"

namespace {

using peopletest::MainWindowTables;
using peopletest::Stored;

// Each test runs on a started main window whose tables the fixture prepares; the persons window is
// the global FrmOsoby.
class FrmOsobyTest : public MainWindowTables {
protected:
    TFrmOsoby& W() { return *FrmOsoby; }
    // Opens the window as the information button does, active so that focus can be checked.
    void Open(int personId = -1) {
        // -1 asks for the first person, and any other value is the ID to show.
        PersonWindowState.PersonId = personId;
        Show();
    }
    void Show() {
        W().show();
        W().activateWindow();
        // Activation is awaited for up to a second and its result ignored, so the later focus
        // checks report a window that never became active.
        QApplication::setActiveWindow(&W());
        (void)QTest::qWaitForWindowActive(&W(), 1000);
    }
    // Returns the text of a label or line edit found by object name, and an empty string for any
    // other child or none.
    QString Text(const char* name) {
        QObject* o = W().findChild<QObject*>(name);
        if (auto* l = qobject_cast<QLabel*>(o)) return l->text();
        if (auto* e = qobject_cast<QLineEdit*>(o)) return e->text();
        return {};
    }
    static void TypeOver(DateTimeEdit* e, const QString& keys) {
        e->setFocus();
        // The inner line edit's whole text is selected first, so the typed digits replace the date
        // or time instead of being inserted into it.
        e->findChild<QLineEdit*>()->selectAll();
        QTest::keyClicks(e, keys);
    }
    // Types the text over the edit's own, letter by letter (letters beyond ASCII too).
    static void TypeInto(QLineEdit* e, const QString& text) {
        e->setFocus();
        e->selectAll();
        // Each character is sent as a key event carrying its text and no key code, so letters
        // outside ASCII arrive as typed text.
        for (const QChar ch : text) QTest::sendKeyEvent(QTest::Click, e, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }
    static bool GlowOn(const QWidget* win, const char* name) {
        const auto* g = win->findChild<QGraphicsDropShadowEffect*>(name);
        return g && g->isEnabled();
    }
    static bool GlowRed(const QWidget* win, const char* name) {
        const auto* g = win->findChild<QGraphicsDropShadowEffect*>(name);
        // Compares the whole ARGB value, so only opaque pure red counts.
        return g && g->isEnabled() && g->color().rgba() == 0xFFFF0000u;
    }
    static long long Count(const std::string& sql, const std::vector<db::Value>& p = {}) {
        return InFile(sql, p).toInt();
    }
    // The zone label reads phrase 1207 followed by the formatted offset, so expected texts are
    // built the same way.
    static std::string Zone(double h) { return GetPhrase(1207) + FormatZoneOffset(h); }
};

// First in the suite: the seed holds no person.
TEST_F(FrmOsobyTest, AnEmptyPersonsTableOpensAndTakesANewPerson) {
    // The seed file holds no person, so this test must run before any test that adds one.
    ASSERT_EQ(DB.TableOsoby->totalCount(), 0);
    Open();
    // The window opens as after "New person": what the user types goes into a new
    // row, Save is ready, and the state of the place is shown.
    EXPECT_TRUE(W().EditJmeno->text().isEmpty());
    // The dataset is already inserting before anything is typed.
    EXPECT_EQ(DB.TableOsoby->state(), db::DatasetState::Insert);
    EXPECT_TRUE(W().BtnUlozit->isEnabled());
    EXPECT_FALSE(W().LabelStat->text().isEmpty());
    // Cancelled, it stays ready for a new person.
    W().BtnZrus->click();
    EXPECT_EQ(DB.TableOsoby->state(), db::DatasetState::Insert);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Osoby"), 0);
    // Typed into the insert that the cancel left ready.
    TypeInto(W().EditJmeno, "Anna First");
    W().BtnUlozit->click();
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Osoby WHERE Jmeno = 'Anna First'"), 1);
    // The only person is never deleted.
    TFrmDotaz::QueuedAnswers = {6};
    // An answer is queued so a confirmation would not wait; the refusal message shows instead and
    // the single row stays.
    W().BtnSmaz->click();
    EXPECT_EQ(TFrmDotaz::ShownTexts.back(), GetPhrase(1209));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Osoby"), 1);
}

TEST_F(FrmOsobyTest, StoredMomentsShowAndSaveBothWays) {
    struct Case {
        double stored;
        CivilDate date;
        int hour, minute;
    };
    // Stored values are day counts with the fraction as the time of day: 0.25 of 24 hours is 06:00
    // and 0.75 is 18:00, also for the negative count of 1800.
    for (const Case& c : {Case{-36522.25, {1800, 1, 1}, 6, 0}, Case{45000.75, {2023, 3, 15}, 18, 0}}) {
        SCOPED_TRACE(c.stored);
        const int id = AddPerson("Moment " + std::to_string(c.stored), 0);
        Open(id);
        ASSERT_EQ(DB.TableOsoby->asInt("ID"), id);
        // Typed by the user, saved, stored.
        TypeOver(W().DateEdit1, QString::asprintf("%02d%02d%04d", c.date.day, c.date.month, c.date.year));
        TypeOver(W().TimeEdit1, QString::asprintf("%02d%02d", c.hour, c.minute));
        // Typing alone puts the person into editing.
        EXPECT_EQ(DB.TableOsoby->state(), db::DatasetState::Edit);
        W().BtnUlozit->click();
        EXPECT_DOUBLE_EQ(InFile("SELECT Datum FROM Osoby WHERE ID = ?", {db::Value(id)}).toDouble(), c.stored);
        // Closed and reopened so the values are read back from the stored row.
        W().close();
        // Shown again as it was typed.
        Open(id);
        const CivilDate d = W().DateEdit1->civilDate();
        // Dates are compared as one yyyymmdd number so a failure prints the whole date.
        EXPECT_EQ(d.year * 10000 + d.month * 100 + d.day, c.date.year * 10000 + c.date.month * 100 + c.date.day);
        EXPECT_EQ(W().TimeEdit1->civilTime().hour, c.hour);
        EXPECT_EQ(W().TimeEdit1->civilTime().minute, c.minute);
        W().close();
    }
}

TEST_F(FrmOsobyTest, BadStoredDatesAreShownWithinTheYearsAndNothingBreaks) {
    const int id = AddPerson("Bad date", 0);
    struct Case {
        const char* sql;
        int year;
    };
    // NULL and a text fall back to 1899, a value past the range shows 3000, and one far below it
    // shows year 2.
    for (const Case& c : {Case{"UPDATE Osoby SET Datum = NULL WHERE ID = ?", 1899},
                          Case{"UPDATE Osoby SET Datum = 'yesterday' WHERE ID = ?", 1899},
                          Case{"UPDATE Osoby SET Datum = 5000000 WHERE ID = ?", 3000},
                          Case{"UPDATE Osoby SET Datum = -1e300 WHERE ID = ?", 2}}) {
        SCOPED_TRACE(c.sql);
        // The file is changed behind the dataset, so the dataset is refreshed before the window
        // reads it.
        ASSERT_TRUE(shelltest::Exec(Personal(), c.sql, {db::Value(id)}));
        ASSERT_TRUE(DB.TableOsoby->Refresh());
        Open(id);
        EXPECT_EQ(W().DateEdit1->civilDate().year, c.year);
        W().close();
    }
}

// A name of any length heads the events and notes tabs on one line, cut
// short with the whole name in the tool tip: the window keeps its width
// (a long name made it wider than any screen).
TEST_F(FrmOsobyTest, ALongNameLeavesTheWindowItsWidth) {
    Open(AddPerson("Jana Nováková", Stored(1980, 1, 1)));
    QApplication::processEvents();
    // The width with a short name is the one that every long name must keep.
    const int usual = W().frameGeometry().width();
    W().close();
    std::string words;
    // Sixty alternating words make one line with spaces; the 500 W's below give one word with
    // nowhere to wrap.
    for (int i = 0; i < 60; ++i) words += (i ? " " : "") + std::string(i % 2 ? "Nováková" : "Marie");
    for (const std::string& name : {words, std::string(500, 'W')}) {
        SCOPED_TRACE(name.size());
        Open(AddPerson(name, Stored(1980, 1, 1)));
        QApplication::processEvents();
        EXPECT_EQ(W().frameGeometry().width(), usual);
        for (ElidedLabel* heading : {W().Label3, W().Label18}) {
            EXPECT_EQ(heading->text().toStdString(), name);
            EXPECT_TRUE(heading->isElided()) << heading->objectName().toStdString();
            // The tool tip carries the full name.
            EXPECT_EQ(heading->toolTip(), heading->text());
        }
        W().close();
    }
}

TEST_F(FrmOsobyTest, OpeningSelectsTheFirstPersonOrTheOneAskedFor) {
    AddPerson("zuzana", Stored(1980, 1, 1));
    const int aaron = AddPerson("Aaron", Stored(1980, 1, 1));
    Open(-1);
    // -1 opens on the first row of the dataset in its own order.
    EXPECT_EQ(DB.TableOsoby->asInt("ID"), DB.TableOsoby->recordAt(0).asInt("ID"));
    EXPECT_EQ(W().EditJmeno->text().toStdString(), DB.TableOsoby->recordAt(0).asText("Jmeno"));
    // The events heading shows the same name as the edit.
    EXPECT_EQ(W().Label3->text(), W().EditJmeno->text());
    W().close();
    Open(aaron);
    EXPECT_EQ(W().EditJmeno->text(), "Aaron");
    // The state of the person's place is shown at once, though the places table stood on it already.
    const std::string state =
        InFile("SELECT " + StateNameField + " FROM Stat WHERE ID = (SELECT Stat FROM Mista WHERE ID = 479)").toText();
    // Guards against comparing two empty texts.
    ASSERT_FALSE(state.empty());
    EXPECT_EQ(W().LabelStat->text().toStdString(), state);
    // And for a new person, the state of the place the list stands on.
    W().LabelStat->clear();
    W().BtnNova->click();
    EXPECT_EQ(W().LabelStat->text().toStdString(), state);
    W().BtnZrus->click();
    W().close();
    // An ID that no row has keeps the current row.
    Open(999999);
    EXPECT_EQ(W().EditJmeno->text(), "Aaron");
}

TEST_F(FrmOsobyTest, PersonSearchIsLiteralCaseFoldedByTheStartInCzechOrder) {
    for (const char* n : {"Chalupa Karel", "Cyril Novák", "Čech Jan", "Hora Petr", "a_b%c Test", "Ábel"})
        AddPerson(n, Stored(1970, 1, 1));
    Open();
    struct Case {
        const char* typed;
        const char* found;
    };
    // c matches both Cyril and Chalupa and takes Cyril, first in Czech order where Ch follows H; č
    // is a letter of its own; CH finds Chalupa in any case; the underscore and percent of a_B%
    // match only themselves; áb finds Ábel with case folded.
    for (const Case& c : {Case{"c", "Cyril Novák"}, Case{"č", "Čech Jan"}, Case{"CH", "Chalupa Karel"},
                          Case{"a_B%", "a_b%c Test"}, Case{"áb", "Ábel"}}) {
        SCOPED_TRACE(c.typed);
        TypeInto(W().SearchOsoba, QString::fromUtf8(c.typed));
        QTest::keyClick(W().SearchOsoba, Qt::Key_Return);
        EXPECT_EQ(W().EditJmeno->text(), QString::fromUtf8(c.found));
    }
    // "Ch" comes after "H" in Czech: the grid lists Hora before Chalupa.
    const db::Dataset& t = *DB.TableOsoby;
    int hora = -1, chalupa = -1;
    for (int i = 0; i < t.recordCount(); ++i) {
        if (t.recordAt(i).asText("Jmeno") == "Hora Petr") hora = i;
        if (t.recordAt(i).asText("Jmeno") == "Chalupa Karel") chalupa = i;
    }
    EXPECT_LT(hora, chalupa);
    // A wildcard finds nothing and leaves the person shown.
    TypeInto(W().SearchOsoba, "%");
    QTest::keyClick(W().SearchOsoba, Qt::Key_Return);
    // Ábel, the last match, stays shown.
    EXPECT_EQ(W().EditJmeno->text(), "Ábel");
    // Emptying the box goes to the first person; arrow down moves into the list.
    TypeInto(W().SearchOsoba, "x");
    QTest::keyClick(W().SearchOsoba, Qt::Key_Backspace);
    EXPECT_EQ(DB.TableOsoby->currentIndex(), 0);
    QTest::keyClick(W().SearchOsoba, Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), W().GridOsoby);
}

// A person's sex is one value with one word: the persons window names each
// choice as the main window's birth-data panel does, in every language.
TEST_F(FrmOsobyTest, TheSexChoicesReadAsTheMainPanelsInEveryLanguage) {
    Open();
    // The language is global state shared with later tests, so it is restored at the end.
    const Byte saved = LanguageIndex;
    for (Byte lang : {Byte(0), Byte(1), Byte(2)}) {
        SCOPED_TRACE(int(lang));
        LanguageIndex = lang;
        // The language is applied and both windows are translated before their texts are compared.
        ApplyLanguage();
        Form1->TranslateMainForm();
        W().TranslatePersonForm();
        // The three choices are compared item by item with the main panel's sex combo.
        for (int i = 0; i < 3; ++i) EXPECT_EQ(W().SexItem[i]->text(), Form1->FramePravy1->ComboSex->itemText(i)) << i;
    }
    LanguageIndex = saved;
    ApplyLanguage();
    Form1->TranslateMainForm();
    W().TranslatePersonForm();
}

TEST_F(FrmOsobyTest, AnEmptyNameIsRefusedAtTheNameAndTheWindowStaysOpen) {
    AddPerson("Somebody", Stored(1990, 1, 1));
    // With closing after save on, a refused save must still leave the window open.
    PersonWindowState.CloseAfterSave = true;
    Open();
    W().BtnNova->click();
    // A new person with no name is saved.
    W().BtnUlozit->click();
    EXPECT_TRUE(W().isVisible());
    EXPECT_EQ(DB.TableOsoby->state(), db::DatasetState::Insert);
    EXPECT_TRUE(GlowRed(&W(), "ShadowJmeno"));
    // The name edit's placeholder shows phrase 1139 as the reason.
    EXPECT_EQ(W().EditJmeno->placeholderText().toStdString(), GetPhrase(1139));
    EXPECT_EQ(QApplication::focusWidget(), W().EditJmeno);
    // Leaving the name takes the red away; a name saves and closes the window.
    W().SearchMisto->setFocus();
    EXPECT_FALSE(GlowRed(&W(), "ShadowJmeno"));
    TypeInto(W().EditJmeno, "Named Later");
    W().BtnUlozit->click();
    EXPECT_FALSE(W().isVisible());
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Osoby WHERE Jmeno = 'Named Later'"), 1);
}

TEST_F(FrmOsobyTest, PastedControlCharactersOfNamesAreStoredAsSpaces) {
    const int id = AddPerson("Pasted", Stored(1990, 1, 1));
    Open(id);
    // Pasted over the name: an escape, a line break and a direction override.
    auto paste = [](QLineEdit* e, const QString& text) {
        e->setFocus();
        e->selectAll();
        e->insert(text);
    };
    paste(W().EditJmeno, QString::fromUtf8("\x1b" "Jan\r\nNovák\xe2\x80\xae "));
    W().BtnUlozit->click();
    // The escape and the trailing override with its space are gone, and the line break becomes two
    // spaces.
    EXPECT_EQ(InFile("SELECT Jmeno FROM Osoby WHERE ID = ?", {db::Value(id)}).toText(), "Jan  Novák");
    // A name of nothing else is no name.
    W().BtnOprav->click();
    paste(W().EditJmeno, QStringLiteral("\t\r\n"));
    W().BtnUlozit->click();
    EXPECT_TRUE(GlowRed(&W(), "ShadowJmeno"));
    // The refused save leaves the stored name as it was.
    EXPECT_EQ(InFile("SELECT Jmeno FROM Osoby WHERE ID = ?", {db::Value(id)}).toText(), "Jan  Novák");
    // Cancelled so that the events tab is unlocked.
    W().BtnZrus->click();
    // The event's name the same.
    W().TabControl1->setCurrentIndex(1);
    W().ButtENova->click();
    // The line break becomes one space and the trailing delete character goes, giving First job.
    paste(W().EditEvent, QStringLiteral("First\njob\x7f"));
    W().ButtEUlozit->click();
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Event WHERE Osoba = ? AND Nazev = 'First job'", {db::Value(id)}), 1);
}

TEST_F(FrmOsobyTest, TypedYearsStayWithinTwoAndThreeThousand) {
    const int id = AddPerson("Years", Stored(1990, 5, 5));
    Open(id);
    struct Case {
        const char* typed;
        int y, m, d;
    };
    // A year past 3000 becomes 3000 and year 1 becomes 2; 29 February falls to the 28th in both,
    // since neither 3000 (a century not divisible by 400) nor 2 is a leap year.
    for (const Case& c : {Case{"01013050", 3000, 1, 1}, Case{"01010001", 2, 1, 1}, Case{"29023004", 3000, 2, 28},
                          Case{"29020001", 2, 2, 28}}) {
        SCOPED_TRACE(c.typed);
        TypeOver(W().DateEdit1, c.typed);
        const CivilDate got = W().DateEdit1->civilDate();
        EXPECT_EQ(got.year * 10000 + got.month * 100 + got.day, c.y * 10000 + c.m * 100 + c.d);
    }
    // Typing into the date alone starts editing.
    EXPECT_EQ(DB.TableOsoby->state(), db::DatasetState::Edit);
    W().BtnZrus->click();
    // Cancelling restores the stored year.
    EXPECT_EQ(W().DateEdit1->civilDate().year, 1990);
}

TEST_F(FrmOsobyTest, JulianButtonConvertsTheDateAndTheZoneFollows) {
    const int id = AddPerson("Julian", Stored(1950, 1, 1, 12, 0));
    Open(id);
    // The Julian button reads the date as Julian and shows its Gregorian day: 1 January 1950
    // becomes 14 January, thirteen days on.
    W().TMSFMXButton1->click();
    const CivilDate d = W().DateEdit1->civilDate();
    EXPECT_EQ(d.year * 10000 + d.month * 100 + d.day, 19500114);
    EXPECT_EQ(DB.TableOsoby->state(), db::DatasetState::Edit);
    // 20 March 1990 of the Julian calendar is 2 April: summer time in Praha.
    W().DateEdit1->setCivilDate(1990, 3, 20);
    EXPECT_EQ(W().LabelZona->text().toStdString(), Zone(1));  // set by the program: still the zone before
    // The Julian click recomputes the zone for the converted date.
    W().TMSFMXButton1->click();
    // The zone being edited is kept in the global EditZone.
    EXPECT_DOUBLE_EQ(EditZone, 2.0);
    EXPECT_EQ(W().LabelZona->text().toStdString(), Zone(2));
    W().BtnZrus->click();
}

TEST_F(FrmOsobyTest, WhileAPersonIsEditedTheListAndTheOtherTabsAreLocked) {
    const int id = AddPerson("Locked", Stored(1990, 1, 1));
    Open(id);
    // Outside editing both other tabs are usable and Save is off.
    EXPECT_TRUE(W().TabControl1->isTabEnabled(1));
    EXPECT_TRUE(W().TabControl1->isTabEnabled(2));
    EXPECT_FALSE(W().BtnUlozit->isEnabled());
    // Editing locks the list panel, the other tabs and New, turns Save on with its glow, and puts
    // the focus on the name.
    W().BtnOprav->click();
    EXPECT_FALSE(W().Panel1->isEnabled());
    EXPECT_FALSE(W().TabControl1->isTabEnabled(1));
    EXPECT_FALSE(W().TabControl1->isTabEnabled(2));
    EXPECT_FALSE(W().BtnNova->isEnabled());
    EXPECT_TRUE(W().BtnUlozit->isEnabled());
    EXPECT_TRUE(GlowOn(&W(), "ShadowUloz"));
    EXPECT_EQ(QApplication::focusWidget(), W().EditJmeno);
    // Cancel undoes the locks and the glow.
    W().BtnZrus->click();
    EXPECT_TRUE(W().Panel1->isEnabled());
    EXPECT_TRUE(W().TabControl1->isTabEnabled(1));
    EXPECT_FALSE(GlowOn(&W(), "ShadowUloz"));
    // A change of the sex, of the birth-time box or of a contact edit starts editing too.
    W().SexItem[0]->click();
    EXPECT_EQ(DB.TableOsoby->state(), db::DatasetState::Edit);
    W().BtnZrus->click();
    // The unknown-time box disables the time edit and sets it to 12 o'clock; the save stores Necas
    // = 1.
    W().CheckBox1->click();
    EXPECT_FALSE(W().TimeEdit1->isEnabled());
    EXPECT_EQ(W().TimeEdit1->civilTime().hour, 12);
    W().BtnUlozit->click();
    EXPECT_EQ(InFile("SELECT Necas FROM Osoby WHERE ID = ?", {db::Value(id)}).toInt(), 1);
    // Typing into a contact edit locks the events tab like any other change.
    TypeInto(W().TMSFMXEdit[2], "Brno");
    EXPECT_FALSE(W().TabControl1->isTabEnabled(1));
    W().BtnUlozit->click();
    EXPECT_EQ(InFile("SELECT Mesto FROM Osoby WHERE ID = ?", {db::Value(id)}).toText(), "Brno");
    // The notes tab saves only a changed note.
    W().TabControl1->setCurrentIndex(2);
    EXPECT_EQ(W().Label18->text(), "Locked");
    // Save on the notes tab with no change leaves the dataset browsing.
    W().Button2->click();
    EXPECT_EQ(DB.TableOsoby->state(), db::DatasetState::Browse);
    W().MemoPozn->setFocus();
    // Typing into the note starts editing, and the next save stores it.
    QTest::keyClicks(W().MemoPozn, "remember");
    EXPECT_EQ(DB.TableOsoby->state(), db::DatasetState::Edit);
    W().Button2->click();
    EXPECT_EQ(InFile("SELECT Pozn FROM Osoby WHERE ID = ?", {db::Value(id)}).toText(), "remember");
}

TEST_F(FrmOsobyTest, ThePlaceSearchChoosesAsYouTypeAndMarksThePersonChanged) {
    const int id = AddPerson("Traveller", Stored(1990, 7, 1, 12, 0));
    Open(id);
    // The person opens with place 479 current and its zone of +2 for July 1990.
    EXPECT_EQ(DB.TableMista->asInt("ID"), 479);
    EXPECT_EQ(W().LabelZona->text().toStdString(), Zone(2));
    // Each letter moves the place list to the first match and marks the person as edited, and the
    // zone follows the new place.
    TypeInto(W().SearchMisto, "new y");
    EXPECT_EQ(DB.TableMista->asText("NazevCZ"), "New York");
    EXPECT_EQ(DB.TableOsoby->state(), db::DatasetState::Edit);
    EXPECT_EQ(W().LabelZona->text().toStdString(), Zone(-4));
    // A search with no match leaves the place list where it was.
    TypeInto(W().SearchMisto, "@@");  // no place of that name
    EXPECT_EQ(DB.TableMista->asText("NazevCZ"), "New York");
    W().SearchMisto->clear();
    // clear() does not emit textEdited, so the signal is sent by hand to act as the user's
    // emptying of the box.
    emit W().SearchMisto->textEdited({});
    EXPECT_EQ(DB.TableMista->asInt("ID"), 479);  // the stored place again
    TypeInto(W().SearchMisto, "New York");
    // The place chosen by the search is stored together with its zone.
    W().BtnUlozit->click();
    EXPECT_EQ(InFile("SELECT Misto FROM Osoby WHERE ID = ?", {db::Value(id)}).toInt(), 2370);
    EXPECT_DOUBLE_EQ(InFile("SELECT Zona FROM Osoby WHERE ID = ?", {db::Value(id)}).toDouble(), -4.0);
}

TEST_F(FrmOsobyTest, TheZoneCheckOpensTheStatesWindowOnThePlacesStateAndTheStoredYear) {
    const int id = AddPerson("Zone check", Stored(1975, 7, 1, 12, 0), 2370);
    int state = 0, year = 0;
    // The seam runs in place of the modal states window and records the state and year it was
    // given.
    TFrmLC::ModalSeam = [&](TFrmLC&) {
        state = LCStateId;
        year = LCYear;
    };
    Open(id);
    W().DateEdit1->setCivilDate(2001, 1, 1);  // not stored: the stored year counts
    W().TMSFMXButton2->click();
    // The seam captured this test's locals by reference, so it is replaced before they go out of
    // scope.
    TFrmLC::ModalSeam = [](TFrmLC&) {};
    // The state of place 2370 and the year of the stored date, not the 2001 on screen.
    EXPECT_EQ(state, 167);
    EXPECT_EQ(year, 1975);
}

TEST_F(FrmOsobyTest, SavingReloadsTheChartsThatShowThePerson) {
    const int natal = AddPerson("Natal One", Stored(1980, 3, 5, 6, 0));
    const int partner = AddPerson("Partner One", Stored(1982, 4, 6, 7, 0));
    // The natal person in slot 2, the partner in slot 3, the here-and-now chart shown.
    CurrentChartSlot = kNatalSlot;
    ASSERT_TRUE(DB.TableOsoby->locate("ID", db::Value(natal)));
    ASSERT_TRUE(ShowPersonInChart());
    CurrentChartSlot = kPartnerSlot;
    ASSERT_TRUE(DB.TableOsoby->locate("ID", db::Value(partner)));
    ASSERT_TRUE(ShowPersonInChart());
    CurrentChartSlot = kNowSlot;
    // Draws are counted from here so only those caused by the saves are seen.
    draws = 0;

    // Slot 3 while slot 0 is shown: reloaded, not drawn.
    Open(partner);
    TypeInto(W().EditJmeno, "Partner Two");
    W().BtnUlozit->click();
    // The partner slot takes the new name while the shown slot and the draw count stay.
    EXPECT_EQ(ChartSlots[kPartnerSlot].Jmeno, "Partner Two");
    EXPECT_EQ(CurrentChartSlot, kNowSlot);
    EXPECT_EQ(draws, 0);
    W().close();

    // The natal person under the transit bi-wheel: slot 2 reloaded, the bi-wheel drawn, slot 4 shown.
    ASSERT_TRUE(SetTransitToNow());
    CurrentChartSlot = kTransitSlot;
    // A copy of the transit slot, to check that the save leaves it alone.
    const Clovek transit = ChartSlots[kTransitSlot];
    draws = 0;
    Open(natal);
    TypeOver(W().TimeEdit1, "0930");
    W().BtnUlozit->click();
    EXPECT_EQ(CurrentChartSlot, kTransitSlot);
    // The natal slot is reloaded with the new birth time, compared within 1e-9.
    EXPECT_NEAR(ChartSlots[kNatalSlot].Cas, EncodeTime(9, 30), 1e-9);
    EXPECT_EQ(ChartSlots[kTransitSlot].Jmeno, transit.Jmeno);
    EXPECT_DOUBLE_EQ(ChartSlots[kTransitSlot].JD, transit.JD);
    // The bi-wheel that includes the natal chart is drawn.
    EXPECT_GT(draws, 0);
    W().close();
    // The shown slot is put back for later tests.
    CurrentChartSlot = kNowSlot;
}

TEST_F(FrmOsobyTest, ANewPersonIsInsertedOnceAndBecomesTheChartShown) {
    const long long before = Count("SELECT COUNT(*) FROM Osoby");
    // The new-person button starts the insert, then opens the window.
    DB.TableOsoby->insert();
    // The flags are set as the new-person button sets them before the window shows.
    PersonWindowState.NewPerson = true;
    PersonWindowState.PersonId = -1;
    Show();
    EXPECT_EQ(DB.TableOsoby->state(), db::DatasetState::Insert);
    EXPECT_EQ(QApplication::focusWidget(), W().EditJmeno);
    // A new person starts on a preset date with the time at 12 o'clock and the list locked.
    EXPECT_EQ(W().DateEdit1->date(), EncodeDate(2024, 5, 10));
    EXPECT_EQ(W().TimeEdit1->civilTime().hour, 12);
    EXPECT_FALSE(W().Panel1->isEnabled());
    TypeInto(W().EditJmeno, "Brand New");
    // The second sex choice is stored as Sex = 1.
    W().SexItem[1]->click();
    W().BtnUlozit->click();
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Osoby"), before + 1);
    // Count reads the single ID value the query returns.
    const int id = static_cast<int>(Count("SELECT ID FROM Osoby WHERE Jmeno = 'Brand New'"));
    EXPECT_EQ(Count("SELECT Sex FROM Osoby WHERE ID = ?", {db::Value(id)}), 1);
    // The saved person becomes the chart in the current slot.
    EXPECT_EQ(ChartSlots[CurrentChartSlot].ID, id);
    EXPECT_EQ(ChartSlots[CurrentChartSlot].Jmeno, "Brand New");
    W().close();
    // Closing the window clears the new-person flag.
    EXPECT_FALSE(PersonWindowState.NewPerson);
    CurrentChartSlot = kNowSlot;
}

TEST_F(FrmOsobyTest, DeletingRefusesThePersonsOfTheNatalAndPartnerCharts) {
    const int shown = AddPerson("Shown Natal", Stored(1980, 1, 1));
    const int other = AddPerson("Deletable", Stored(1980, 1, 1));
    AddEvent(other, "Wedding", Stored(2005, 6, 1, 12, 0));
    // The natal slot is copied, pointed at the shown person for the refusal, and restored
    // afterwards.
    const Clovek keep = ChartSlots[kNatalSlot];
    ChartSlots[kNatalSlot].ID = shown;
    Open(shown);
    W().BtnSmaz->click();
    // The refusal message is two phrases joined by a space, and the row stays.
    EXPECT_EQ(TFrmDotaz::ShownTexts.back(), GetPhrase(1384) + " " + GetPhrase(1385));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Osoby WHERE ID = ?", {db::Value(shown)}), 1);
    W().close();
    ChartSlots[kNatalSlot] = keep;
    // Declined, then confirmed: the person and the events leave the file.
    Open(other);
    // With the queued answer 7 the person stays in the file; with 6 it is deleted together with
    // its events.
    TFrmDotaz::QueuedAnswers = {7};
    W().BtnSmaz->click();
    EXPECT_EQ(TFrmDotaz::ShownTexts.back(), GetPhrase(1251));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Osoby WHERE ID = ?", {db::Value(other)}), 1);
    TFrmDotaz::QueuedAnswers = {6};
    W().BtnSmaz->click();
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Osoby WHERE ID = ?", {db::Value(other)}), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Event WHERE Osoba = ?", {db::Value(other)}), 0);
    // After the delete another person is shown.
    EXPECT_NE(W().EditJmeno->text(), "Deletable");
}

TEST(LinkCheck, OnlyCheckedMailAndWebAddressesAreHandedOn) {
    struct Case {
        const char* text;
        const char* mail;  // "" refused
        const char* web;
    };
    const Case cases[] = {
        {"a@b", "", "http://a@b"},
        {"@b.cz", "", "http://@b.cz"},
        {"jan@x.cz", "mailto:jan@x.cz", "http://jan@x.cz"},
        {"x@y.cz?attach=/etc/passwd", "mailto:x@y.cz%3Fattach%3D%2Fetc%2Fpasswd", "http://x@y.cz?attach=/etc/passwd"},
        {"file:///etc/passwd", "", ""},
        {"javascript:alert(1)", "", ""},
        {"www.example.cz", "", "http://www.example.cz"},
        {"https://example.cz/a b", "", ""},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const QUrl mail = MailUrl(QString::fromUtf8(c.text));
        EXPECT_EQ(mail.toString(QUrl::FullyEncoded).toStdString(), c.mail);
        // For an accepted mail address the whole typed text is the path and no query is left.
        if (!mail.isEmpty()) {
            EXPECT_FALSE(mail.hasQuery());
            EXPECT_EQ(mail.path().toStdString(), std::string(c.text));
        }
        EXPECT_EQ(WebUrl(QString::fromUtf8(c.text)).toString(QUrl::FullyEncoded).toStdString(), c.web);
    }
}

TEST_F(FrmOsobyTest, MailAndWebButtonsGoThroughTheCheck) {
    // The fourth argument is the person's mail address, which the mail button hands on.
    const int id = AddPerson("Contact", Stored(1980, 1, 1), 479, "jan@x.cz");
    Open(id);
    W().ButtMail->click();
    // Exactly one URL is handed on for the stored address.
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].toString().toStdString(), "mailto:jan@x.cz");
    // Edit 6 holds the mail address and edit 7 the web address; the refused mail and script texts
    // hand nothing on.
    TypeInto(W().TMSFMXEdit[6], "@b.cz");
    W().ButtMail->click();
    TypeInto(W().TMSFMXEdit[7], "javascript:alert(1)");
    W().ButtWeb->click();
    EXPECT_EQ(opened.size(), 1u);
    TypeInto(W().TMSFMXEdit[7], "www.example.cz");
    W().ButtWeb->click();
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[1].toString().toStdString(), "http://www.example.cz");
    // Cancel drops the edit that the typing started.
    W().BtnZrus->click();
}

// ---- events -------------------------------------------------------------------------

TEST_F(FrmOsobyTest, APersonWithoutEventsOpensTheTabWithTheEditorsLocked) {
    const int id = AddPerson("No Events", Stored(1980, 1, 1));
    Open(id);
    // Switching to the events tab loads this person's events, none here.
    W().TabControl1->setCurrentIndex(1);
    EXPECT_EQ(W().Label3->text(), "No Events");
    EXPECT_EQ(DB.TableEvent->recordCount(), 0);
    // With no event the editor panel, Edit and Delete are locked, and New glows and has the focus.
    EXPECT_FALSE(W().Panel12->isEnabled());
    EXPECT_FALSE(W().ButtEOpravit->isEnabled());
    EXPECT_FALSE(W().ButtESmaz->isEnabled());
    EXPECT_TRUE(GlowOn(&W(), "ShadowENova"));
    EXPECT_EQ(QApplication::focusWidget(), W().ButtENova);
    // The empty editors show a preset date with the time at 14:30.
    EXPECT_EQ(W().DateEditEvent->date(), EncodeDate(2024, 5, 10));
    EXPECT_EQ(W().TimeEditEvent->civilTime().hour * 60 + W().TimeEditEvent->civilTime().minute, 14 * 60 + 30);
}

TEST_F(FrmOsobyTest, EventsAreSavedWithTheirZoneAndIdsThatNeverCollide) {
    const int id = AddPerson("Event Keeper", Stored(1980, 1, 1));
    Open(id);
    W().TabControl1->setCurrentIndex(1);
    std::vector<long long> ids;
    for (const char* name : {"First job", "Second job"}) {
        // New unlocks the editor and locks the other two tabs.
        W().ButtENova->click();
        EXPECT_TRUE(W().Panel12->isEnabled());
        EXPECT_FALSE(W().TabControl1->isTabEnabled(0));
        EXPECT_FALSE(W().TabControl1->isTabEnabled(2));
        W().ButtEUlozit->click();  // no name yet
        EXPECT_TRUE(GlowRed(&W(), "ShadowEdutEvent"));
        // The event name's placeholder shows phrase 72 as the reason.
        EXPECT_EQ(W().EditEvent->placeholderText().toStdString(), GetPhrase(72));
        TypeInto(W().EditEvent, name);
        // A date before 1900, whose time must still show when read back.
        W().DateEditEvent->setCivilDate(1890, 6, 1);
        TypeOver(W().TimeEditEvent, "1530");
        W().ButtEUlozit->click();
        // The saved event is current, so its ID is read from the dataset.
        ids.push_back(DB.TableEvent->asInt("ID"));
        EXPECT_TRUE(W().TabControl1->isTabEnabled(0));
    }
    // Saved within the same second, each its own ID.
    EXPECT_NE(ids[0], ids[1]);
    EXPECT_EQ(Count("SELECT COUNT(DISTINCT ID) FROM Event WHERE Osoba = ?", {db::Value(id)}), 2);
    // The date is stored with the typed 15:30, and the zone is stored as 1.0.
    EXPECT_DOUBLE_EQ(InFile("SELECT Datum FROM Event WHERE ID = ?", {db::Value(ids[0])}).toDouble(),
                     Stored(1890, 6, 1, 15, 30));
    EXPECT_DOUBLE_EQ(InFile("SELECT Zona FROM Event WHERE ID = ?", {db::Value(ids[0])}).toDouble(), 1.0);
    // The list holds only this person's events, in date order; the time before 1900 is shown.
    EXPECT_EQ(DB.TableEvent->recordCount(), 2);
    // The first row in date order is First job, with its 15:30 shown.
    DB.TableEvent->first();
    EXPECT_EQ(W().TimeEditEvent->civilTime().hour, 15);
    EXPECT_EQ(W().EditEvent->text(), "First job");
}

TEST_F(FrmOsobyTest, CancellingAnEventEditShowsItsStoredValuesAgain) {
    const int id = AddPerson("Cancel Event", Stored(1980, 1, 1));
    // The event is stored with place 2370, which the place list moves to when the tab opens.
    AddEvent(id, "Only event", Stored(2001, 9, 11, 8, 46), 2370);
    Open(id);
    W().TabControl1->setCurrentIndex(1);
    EXPECT_TRUE(W().Panel12->isEnabled());
    EXPECT_EQ(W().EditEvent->text(), "Only event");
    EXPECT_EQ(DB.TableMista->asInt("ID"), 2370);
    // A typed date and a place search both edit the event and lock the persons tab.
    TypeOver(W().DateEditEvent, "01012010");
    TypeInto(W().SearchMistaEvent, "Praha");
    EXPECT_EQ(DB.TableEvent->state(), db::DatasetState::Edit);
    EXPECT_FALSE(W().TabControl1->isTabEnabled(0));
    // Cancel shows the stored date, time, place and zone again and unlocks the tab.
    W().ButtEZrusit->click();
    const CivilDate d = W().DateEditEvent->civilDate();
    EXPECT_EQ(d.year * 10000 + d.month * 100 + d.day, 20010911);
    EXPECT_EQ(W().TimeEditEvent->civilTime().hour, 8);
    EXPECT_EQ(DB.TableMista->asInt("ID"), 2370);
    EXPECT_EQ(W().LabelEventZona->text().toStdString(), Zone(-4));
    EXPECT_TRUE(W().TabControl1->isTabEnabled(0));
}

TEST_F(FrmOsobyTest, TheEventsJulianButtonMovesTheZoneLikeATypedDate) {
    const int id = AddPerson("Julian Event", Stored(1980, 1, 1));
    AddEvent(id, "Spring", Stored(1990, 3, 20, 12, 0));
    Open(id);
    W().TabControl1->setCurrentIndex(1);
    EXPECT_EQ(W().LabelEventZona->text().toStdString(), Zone(1));
    // 20 March 1990 read as Julian is 2 April, and the zone label moves from +1 to +2 as it would
    // for a typed date.
    W().TMSFMXButton4->click();
    const CivilDate d = W().DateEditEvent->civilDate();
    EXPECT_EQ(d.year * 10000 + d.month * 100 + d.day, 19900402);
    EXPECT_EQ(W().LabelEventZona->text().toStdString(), Zone(2));
    EXPECT_EQ(DB.TableEvent->state(), db::DatasetState::Edit);
    W().ButtEZrusit->click();
}

TEST_F(FrmOsobyTest, DeletingEventsKeepsTheListToThePersonAndTheOnlyEventOfTheTable) {
    const int a = AddPerson("Events A", Stored(1980, 1, 1));
    const int b = AddPerson("Events B", Stored(1980, 1, 1));
    AddEvent(a, "A one", Stored(2000, 1, 1));
    const int a2 = AddEvent(a, "A two", Stored(2001, 1, 1));
    AddEvent(b, "B one", Stored(2002, 1, 1));
    Open(a);
    W().TabControl1->setCurrentIndex(1);
    // The later event of person A is made current for deletion.
    ASSERT_TRUE(DB.TableEvent->locate("ID", db::Value(a2)));
    // Answer 7 keeps the event, and the list still holds only A's two events.
    TFrmDotaz::QueuedAnswers = {7};
    W().ButtESmaz->click();
    EXPECT_EQ(TFrmDotaz::ShownTexts.back(), GetPhrase(1387));
    EXPECT_EQ(DB.TableEvent->recordCount(), 2);
    for (int i = 0; i < DB.TableEvent->recordCount(); ++i) EXPECT_EQ(DB.TableEvent->recordAt(i).asInt("Osoba"), a);
    // Answer 6 deletes it, and A's remaining event is shown.
    TFrmDotaz::QueuedAnswers = {6};
    W().ButtESmaz->click();
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Event WHERE ID = ?", {db::Value(a2)}), 0);
    EXPECT_EQ(DB.TableEvent->recordCount(), 1);
    EXPECT_EQ(W().EditEvent->text(), "A one");
    W().close();
    // With one event left in the whole table it stays.
    ASSERT_TRUE(shelltest::Exec(Personal(), "DELETE FROM Event WHERE Nazev <> 'B one'"));
    DB.TableEvent->setFiltered(false);
    ASSERT_TRUE(DB.TableEvent->Refresh());
    Open(b);
    W().TabControl1->setCurrentIndex(1);
    // Deleting the last event of the whole table is refused with phrase 1386, and no row goes.
    W().ButtESmaz->click();
    EXPECT_EQ(TFrmDotaz::ShownTexts.back(), GetPhrase(1386));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Event"), 1);
}

TEST_F(FrmOsobyTest, OpeningOnTheEventOfTheTransitSlot) {
    const int id = AddPerson("Event Detail", Stored(1980, 1, 1));
    AddEvent(id, "Early", Stored(2000, 1, 1));
    const int late = AddEvent(id, "Late", Stored(2010, 1, 1));
    const Clovek keep = ChartSlots[kTransitSlot];
    // The transit slot's ID is set to the event's ID, which the popup looks up as an event.
    ChartSlots[kTransitSlot].ID = late;
    PersonWindowState.PersonId = id;
    long long shownEvent = 0;
    int tab = -1;
    // The seam runs in place of the modal window and records the current event and tab.
    TFrmOsoby::ModalSeam = [&](TFrmOsoby& w) {
        shownEvent = DB.TableEvent->asInt("ID");
        tab = w.TabControl1->currentIndex();
    };
    // The transit section's event detail, as the main window's popups connect it.
    TMainPopups* popups = Form1->findChild<TMainPopups*>();
    ASSERT_NE(popups, nullptr);
    // Opened as the main window's popups open it for the transit section's event detail.
    popups->ButtEventDetailClick();
    // Cleared right away, since it captured this test's locals by reference.
    TFrmOsoby::ModalSeam = nullptr;
    ChartSlots[kTransitSlot] = keep;
    EXPECT_EQ(tab, 1);
    EXPECT_EQ(shownEvent, late);
    // After the modal run the open-on-event flag is cleared and the window is hidden.
    EXPECT_FALSE(PersonWindowState.OpenOnEvent);
    EXPECT_FALSE(W().isVisible());
}

// Tab from the place search on: the focus leaves the place list, no row of it
// is chosen and the record stays unchanged, so a save keeps the birth place;
// the note passes Tab on instead of typing it.
TEST_F(FrmOsobyTest, TabLeavesThePlaceListAndTheNoteAndTheBirthPlaceStays) {
    // The first place of the list becomes the person's birth place.
    DB.TableMista->first();
    const long long place = DB.TableMista->asInt("ID");
    const int id = AddPerson("Tab Walker", Stored(1990, 3, 21, 8, 30), static_cast<int>(place));
    Open(id);
    ASSERT_EQ(DB.TableMista->asInt("ID"), place);
    W().SearchMisto->setFocus(Qt::TabFocusReason);
    // Four Tab presses walk on from the place search without choosing a row.
    for (int i = 0; i < 4; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), static_cast<QWidget*>(W().GridMista));
    EXPECT_EQ(DB.TableMista->asInt("ID"), place);
    EXPECT_EQ(DB.TableOsoby->state(), db::DatasetState::Browse);
    // The note takes Tab as a move to the next control, not as a typed character.
    for (QPlainTextEdit* note : {W().Memo1}) {
        note->setFocus(Qt::TabFocusReason);
        QTest::keyClick(note, Qt::Key_Tab);
        EXPECT_NE(QApplication::focusWidget(), static_cast<QWidget*>(note));
        EXPECT_TRUE(note->toPlainText().isEmpty());
        EXPECT_EQ(DB.TableOsoby->state(), db::DatasetState::Browse);
    }
    // Editing and saving with no change stores the birth place unchanged.
    W().BtnOprav->click();
    W().BtnUlozit->click();
    EXPECT_EQ(Count("SELECT Misto FROM Osoby WHERE ID = ?", {db::Value(int64_t(id))}), place);
}

}  // namespace
