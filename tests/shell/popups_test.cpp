// The persons, places and events popups and the event buttons, driven by keys
// and clicks on a shown main window in a temporary home.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <cstdlib>
#include <QCheckBox>
#include <QComboBox>
#include <QSignalBlocker>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "core/DateCodec.h"
#include "core/Konstanty.h"
#include "core/Phrases.h"
#include "db/SilentAbort.h"
#include "shell/AppState.h"
#include "shell/Databases.h"
#include "shell/Dotaz.h"
#include "shell/FrameOsobyUloz.h"
#include "shell/FramePravyVyber.h"
#include "shell/Hlavni.h"
#include "shell/hlavni/widgets.h"
#include "shell/Panels.h"
#include "shell/Popups.h"
#include "shell/Slots.h"
#include "shell/Tables.h"
#include "shell/support/main_window_suite.h"
#include "shell/support/shell_test_util.h"
#include "shell/support/stand_ins.h"
#include "ui/Animation.h"
#include "ui/FadingNotice.h"

using shelltest::QueryValue;

namespace {

// The name field of a birth-data panel is being edited, with the focus.
bool Editing(const TFramePravy* p) {
    // True only when the name label is editing and its editor holds the focus. The save tests use
    // it to confirm that a refused name sent the user back to the name field.
    return p->LabelJmenoNativita->isEditing() && QApplication::focusWidget() == p->LabelJmenoNativita->Editor();
}

// The window starts once per suite and the fixture persons and events are added once. Their IDs
// are kept in statics, so every test, and the derived suites, work on the same rows.
class PopupsTest : public shelltest::ActiveMainWindowSuite {
protected:
    static void SetUpTestSuite() { Start(true); }
    // withFixture is false only for PopupsEmptyTest, whose popups must face the seed's empty
    // tables.
    static void Start(bool withFixture) {
        ASSERT_NO_FATAL_FAILURE(StartMainWindow(ActiveStart()));
        if (withFixture) AddFixture();
    }
    // Persons, and events of two persons; a person without a stored date.
    static void AddFixture() {
        // The names cover a Czech letter first (Č), a long vowel, an apostrophe and a percent
        // sign. The search and sort cases below exercise each of them.
        novak = AddPerson("Novák");
        ivanov = AddPerson("Ivanov");
        obrien = AddPerson("O'Brien");
        vlcek = AddPerson("Vlček");
        capek = AddPerson("Čapek");
        procento = AddPerson("Sto % jistota");
        AddEvent(novak, "SVATBA", 3);
        AddEvent(novak, "Stěhování", 4);
        AddEvent(ivanov, "Promoce", 5);
        // Inserted straight into the dataset with only a name and a place, so its date stays null.
        // The ID is read once post has succeeded.
        db::Dataset& t = *DB.TableOsoby;
        t.insert();
        t.setValue("Jmeno", "Undated");
        t.setValue("Misto", 479);
        EXPECT_TRUE(t.post());
        undated = static_cast<int>(t.asInt("ID"));
    }
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(ActiveMainWindowSuite::SetUp());
        // Each test starts with every popup closed, whatever the test before it left open.
        form->HidePopupPanels();
    }

    static int AddPerson(const std::string& name) { return shelltest::AddPendingPerson(name, 0, EncodeDate(1980, 3, 5) + 0.5, 479); }
    static int AddEvent(int person, const std::string& name, int day) {
        db::Dataset& e = *DB.TableEvent;
        // The filter is switched off first, so the insert goes into the whole events table,
        // whichever person the chart currently shows.
        e.setFiltered(false);
        e.insert();
        e.setValue("Osoba", person);
        e.setValue("Nazev", name);
        // Events fall on 1 January 2015 plus the given day, plus 0.5; the returned ID is read
        // after the post.
        e.setValue("Datum", EncodeDate(2015, 1, day) + 0.5);
        e.setValue("Misto", 479);
        EXPECT_TRUE(e.post());
        return static_cast<int>(e.asInt("ID"));
    }
    // The names a list shows, top to bottom.
    static std::vector<std::string> Shown(const QListView* v) {
        std::vector<std::string> out;
        // Reads column 0 of each model row, so the result is the list exactly as the view's model
        // presents it.
        for (int r = 0; r < v->model()->rowCount(); ++r)
            out.push_back(v->model()->index(r, 0).data().toString().toStdString());
        return out;
    }
    static void Type(QLineEdit* e, const QString& text) {
        // Selecting all and pressing Backspace empties the field through the keyboard, so a search
        // that reacts to each edit also sees the clearing.
        e->setFocus();
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Backspace);
        // One key press per character, as typed (QTest knows only ASCII keys).
        for (const QChar ch : text) {
            // Key_unknown carrying the character as text lets letters such as č reach the field,
            // which QTest's key codes cannot express.
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(e, &press);
        }
    }
    static void NatalPerson(int id) {
        ASSERT_TRUE(DB.TableOsoby->locate("ID", db::Value(id)));
        // The natal slot is made current before the load, because ShowPersonInChart fills the
        // current slot from the table's current row.
        CurrentChartSlot = kNatalSlot;
        ASSERT_TRUE(ShowPersonInChart());
    }
    static long long EventsInFile(const std::string& where = "1") {
        // Counts rows in the personal file on disk with the condition pasted after WHERE; "1"
        // counts all.
        return QueryValue(home->File("personal"), "SELECT COUNT(*) FROM Event WHERE " + where).toInt();
    }

    // IDs filled by AddFixture; they stay 0 in PopupsEmptyTest, which adds no rows.
    static int novak, ivanov, obrien, vlcek, capek, procento, undated;
};
int PopupsTest::novak = 0, PopupsTest::ivanov = 0, PopupsTest::obrien = 0, PopupsTest::vlcek = 0,
    PopupsTest::capek = 0, PopupsTest::procento = 0, PopupsTest::undated = 0;

// The same window over the seed's empty persons and events tables.

TEST_F(PopupsTest, TheEventButtonsStandInLineWithTheTransitPanelsButtons) {
    TForm1& f = *form;
    // Section 3 shows the transit panel. Positions are taken in PanelPravyTran coordinates, so
    // buttons with different parents can be compared.
    f.SelectSection(3);
    QApplication::processEvents();
    auto left = [&](const QWidget* w) { return w->mapTo(f.PanelPravyTran, QPoint(0, 0)).x(); };
    auto right = [&](const QWidget* w) { return left(w) + w->width(); };
    const QWidget* objects = f.FramePravy3->CornerButton11;  // across the frame's width
    for (const QWidget* b : {f.ButtEventOpen, f.ButtEventSave, f.ButtEventSaveAs, f.ButtEventDelete, f.ButtEventDetail}) {
        // Each event button must start and end where CornerButton11 does, that is, span the same
        // width.
        EXPECT_EQ(left(b), left(objects));
        EXPECT_EQ(right(b), right(objects));
    }
    EXPECT_EQ(left(f.Label10), left(f.FramePravy3->Label11));
    // Back to section 1, so later tests start in the usual section.
    f.SelectSection(1);
}

// The program panel, open while the language changes, takes its new captions' width.
TEST_F(PopupsTest, TheProgramPanelFitsItsCaptionsAfterEveryLanguageSwitch) {
    TForm1& f = *form;
    // Opens the program panel, which stays open through all three language switches.
    f.CornerButton1Click();
    for (int language : {1, 2, 0}) {
        SCOPED_TRACE(language);
        {
            // The blocker stops currentIndexChanged, so the language changes only through the
            // activated signal emitted by hand below, once per loop.
            QSignalBlocker block(f.ComboStat);
            f.ComboStat->setCurrentIndex(language);
        }
        emit f.ComboStat->activated(language);
        QApplication::processEvents();
        ASSERT_EQ(LanguageIndex, language);
        const QRect inside = f.PanelProgram->contentsRect();
        // Every label, button and combo in the panel must be at least as wide as its size hint and
        // lie inside the panel's contents rectangle. The loop ends on language 0.
        for (QWidget* w : f.PanelProgram->findChildren<QWidget*>()) {
            if (!qobject_cast<QLabel*>(w) && !qobject_cast<QAbstractButton*>(w) && !qobject_cast<QComboBox*>(w))
                continue;
            const std::string name = w->objectName().toStdString();
            EXPECT_GE(w->width(), w->sizeHint().width()) << name;
            EXPECT_TRUE(inside.contains(w->geometry())) << name;
        }
    }
    f.HidePopupPanels();
}

// Same window and helpers, started without AddFixture.
class PopupsEmptyTest : public PopupsTest {
protected:
    static void SetUpTestSuite() { Start(false); }
};

TEST_F(PopupsTest, AStoredDateThatIsNullReadsAsZero) {
    NatalPerson(undated);
    // A null stored date and time both read as 0.0, not as a missing value.
    EXPECT_EQ(ChartSlots[kNatalSlot].Datum, 0.0);  // 30 December 1899
    EXPECT_EQ(ChartSlots[kNatalSlot].Cas, 0.0);
}

TEST_F(PopupsTest, SearchingThePersons) {
    // The expected full list is in Czech order, with Čapek before Ivanov.
    const std::vector<std::string> all = {"Čapek", "Ivanov", "Novák", "O'Brien", "Sto % jistota", "Undated", "Vlček"};
    struct Case {
        const char* text;
        std::vector<std::string> shown;
    } cases[] = {
        {"nov", {"Ivanov", "Novák"}},
        {"NOV", {"Ivanov", "Novák"}},
        {"č", {"Čapek", "Vlček"}},
        {"Č", {"Čapek", "Vlček"}},
        {"O'Brien", {"O'Brien"}},
        {"'", {"O'Brien"}},
        {"%", {"Sto % jistota"}},  // literally, never as a pattern
        {"_", all},                // no match: the whole list
        {"zzz", all},
        {"", all},
    };
    form->CornerButton[8]->click();
    ASSERT_TRUE(form->PanelOsoby->isVisible());
    // Opening the popup puts the focus in its search field.
    EXPECT_EQ(QApplication::focusWidget(), form->SearchOsoba);
    EXPECT_EQ(Shown(form->GridOsobyPopup), all);  // Czech order: Č after C
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Type(form->SearchOsoba, QString::fromUtf8(c.text));
        QTest::keyClick(form->SearchOsoba, Qt::Key_Return);  // the text committed
        EXPECT_EQ(Shown(form->GridOsobyPopup), c.shown);
    }
    // The search lives only while the popup is open.
    Type(form->SearchOsoba, "nov");
    QTest::keyClick(form->SearchOsoba, Qt::Key_Return);
    form->ButtonOsobyClose->click();
    EXPECT_FALSE(form->PanelOsoby->isVisible());
    EXPECT_TRUE(form->SearchOsoba->text().isEmpty());
    EXPECT_FALSE(DB.TableOsoby->filtered());
}

TEST_F(PopupsTest, APersonLoadsOnlyOnEnterOrADoubleClick) {
    NatalPerson(obrien);
    form->CornerButton[8]->click();
    // The table cursor sits on O'Brien when the list opens. The next Down moves it to "Sto %
    // jistota" while the chart still shows O'Brien, until Return loads the person and closes the
    // popup.
    EXPECT_EQ(DB.TableOsoby->asInt("ID"), obrien);  // the list opens on the shown person
    QTest::keyClick(form->SearchOsoba, Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), form->GridOsobyPopup);
    QTest::keyClick(form->GridOsobyPopup, Qt::Key_Down);
    EXPECT_EQ(DB.TableOsoby->asInt("ID"), procento);  // the next in Czech order
    EXPECT_EQ(ChartSlots[kNatalSlot].ID, obrien);
    EXPECT_EQ(form->FramePravy1->LabelJmenoNativita->text(), "O'Brien");
    QTest::keyClick(form->GridOsobyPopup, Qt::Key_Return);
    EXPECT_EQ(ChartSlots[kNatalSlot].ID, procento);
    EXPECT_EQ(form->FramePravy1->LabelJmenoNativita->text(), "Sto % jistota");
    EXPECT_FALSE(form->PanelOsoby->isVisible());

    // A double click loads and leaves the popup open; Escape closes it.
    form->CornerButton[8]->click();
    ASSERT_TRUE(DB.TableOsoby->locate("ID", db::Value(vlcek)));
    // The view's row is the table's current index after locate, so the emitted double click
    // targets Vlček.
    const QModelIndex row = form->GridOsobyPopup->model()->index(DB.TableOsoby->currentIndex(), 0);
    emit form->GridOsobyPopup->doubleClicked(row);
    EXPECT_EQ(ChartSlots[kNatalSlot].ID, vlcek);
    EXPECT_TRUE(form->PanelOsoby->isVisible());
    QTest::keyClick(form->SearchOsoba, Qt::Key_Escape);
    EXPECT_FALSE(form->PanelOsoby->isVisible());
}

TEST_F(PopupsTest, EveryMoveInThePlacesListMovesTheChart) {
    form->CornerButton[6]->click();  // here and now
    ASSERT_EQ(CurrentChartSlot, kNowSlot);
    form->FramePravy1->CornerButton9->click();
    ASSERT_TRUE(form->PanelMista->isVisible());
    Type(form->SearchMistaPopup, "Pra");
    // Down commits the search and focuses the list, which loads its first place.
    QTest::keyClick(form->SearchMistaPopup, Qt::Key_Down);
    ASSERT_EQ(QApplication::focusWidget(), form->GridMistaPopup);
    // At least three places must match "Pra" for the three moves below to land on different rows.
    ASSERT_GE(DB.TableMista->recordCount(), 3);
    std::vector<int> seen;
    for (int k = 0; k < 3; ++k) {
        // After each move the now slot holds the table's current place: its ID, its name on the
        // label, and a name containing "pra".
        const int id = ChartSlots[kNowSlot].MistoID;
        EXPECT_EQ(id, DB.TableMista->asInt("ID"));
        EXPECT_EQ(form->FramePravy1->LabelMistoNativita->text().toStdString(), DB.TableMista->asText(PlaceNameField));
        EXPECT_TRUE(QString::fromStdString(ChartSlots[kNowSlot].MistoNazev).contains("pra", Qt::CaseInsensitive));
        seen.push_back(id);
        QTest::keyClick(form->GridMistaPopup, Qt::Key_Down);
    }
    EXPECT_NE(seen[0], seen[1]);
    EXPECT_NE(seen[1], seen[2]);
    QTest::keyClick(form->GridMistaPopup, Qt::Key_Escape);
    EXPECT_FALSE(form->PanelMista->isVisible());
    // Escape closes the popup and drops the search filter on the places table.
    EXPECT_FALSE(DB.TableMista->filtered());
    // The home place goes back to Praha.
    ASSERT_TRUE(DB.TableMista->locate("ID", db::Value(479)));
    ASSERT_TRUE(SetPlaceOfShownSlot());
}

TEST_F(PopupsTest, TheEventsPopupShowsTheNatalPersonsEventsAndLoadsOnEveryMove) {
    NatalPerson(novak);
    form->Label5Click();  // the transit section
    ASSERT_EQ(CurrentChartSlot, kTransitSlot);
    form->ButtEventOpen->click();
    ASSERT_TRUE(form->PanelEvent->isVisible());
    // Only Novák's two events are listed; Ivanov's Promoce is not.
    EXPECT_EQ(Shown(form->GridEvent), (std::vector<std::string>{"SVATBA", "Stěhování"}));
    // Every keystroke filters and loads the first event that passes.
    Type(form->SearchEvent, QString::fromUtf8("stě"));
    EXPECT_EQ(Shown(form->GridEvent), (std::vector<std::string>{"Stěhování"}));
    EXPECT_EQ(ChartSlots[kTransitSlot].Jmeno, "Stěhování");
    Type(form->SearchEvent, "promoce");  // another person's event: the natal person's all again
    EXPECT_EQ(Shown(form->GridEvent), (std::vector<std::string>{"SVATBA", "Stěhování"}));
    QTest::keyClick(form->SearchEvent, Qt::Key_Down);
    ASSERT_EQ(QApplication::focusWidget(), form->GridEvent);
    QTest::keyClick(form->GridEvent, Qt::Key_Down);
    // Down from the list's first row loads Stěhování; Up then loads SVATBA and takes its Sex value
    // into the slot.
    EXPECT_EQ(ChartSlots[kTransitSlot].Jmeno, "Stěhování");
    QTest::keyClick(form->GridEvent, Qt::Key_Up);
    EXPECT_EQ(ChartSlots[kTransitSlot].Jmeno, "SVATBA");
    EXPECT_EQ(ChartSlots[kTransitSlot].Sex, 2);
    QTest::keyClick(form->GridEvent, Qt::Key_Return);
    EXPECT_FALSE(form->PanelEvent->isVisible());
    // After Return loads an event, the delete button is enabled.
    EXPECT_TRUE(form->ButtEventDelete->isEnabled());
    form->ButtEventOpen->click();
    // Button6 closes the popup and also empties the search field.
    form->Button6->click();
    EXPECT_FALSE(form->PanelEvent->isVisible());
    EXPECT_TRUE(form->SearchEvent->text().isEmpty());
}

TEST_F(PopupsTest, SavingEvents) {
    FadingNotice* notice = form->PanelUlozeno;
    QSignalSpy told(notice, &FadingNotice::noticeShown);
    db::Dataset& e = *DB.TableEvent;
    NatalPerson(novak);
    form->Label5Click();
    // Setting the transit to now gives the slot ID 0, which Save treats as a new event.
    ASSERT_TRUE(SetTransitToNow());
    ASSERT_EQ(ChartSlots[kTransitSlot].ID, 0);
    // "Save event" with the present moment (ID 0) adds one.
    const long long before = EventsInFile();
    form->ButtEventSave->click();
    EXPECT_EQ(EventsInFile(), before + 1);
    const int added = ChartSlots[kTransitSlot].ID;
    EXPECT_GT(added, 0);
    EXPECT_EQ(EventsInFile("ID = " + std::to_string(added) + " AND Osoba = " + std::to_string(novak)), 1);
    ASSERT_FALSE(told.isEmpty());
    EXPECT_EQ(told.takeLast().at(0).toString().toStdString(), GetPhrase(1192));
    // The table counts the natal person's events again.
    EXPECT_TRUE(e.filtered());
    // Novák had two events before this save, so the table filtered to him now counts 3. Its cursor
    // rests on the added row.
    EXPECT_EQ(e.recordCount(), 3);
    EXPECT_EQ(e.asInt("ID"), added);

    // A name the natal person has already, in any case: asked first.
    ChartSlots[kTransitSlot].Jmeno = "Svatba";
    TFrmDotaz::QueuedAnswers = {7};
    form->ButtEventSaveAs->click();
    // "Svatba" differs from the stored "SVATBA" only in case and still counts as the same name.
    // The queued refusal leaves the count unchanged and opens the transit name field.
    EXPECT_EQ(TFrmDotaz::ShownTexts, std::vector<std::string>{GetPhrase(1191)});
    EXPECT_EQ(EventsInFile(), before + 1);
    EXPECT_TRUE(Editing(form->FramePravy3));
    TFrmDotaz::ShownTexts.clear();
    // This answer accepts the duplicate; one question is shown and a second event is written, for
    // before + 2.
    TFrmDotaz::QueuedAnswers = {6};
    form->ButtEventSaveAs->click();
    EXPECT_EQ(TFrmDotaz::ShownTexts.size(), 1u);
    EXPECT_EQ(EventsInFile(), before + 2);

    // The same name for another person asks nothing.
    NatalPerson(ivanov);
    form->Label5Click();
    ASSERT_TRUE(SetTransitToNow());
    ChartSlots[kTransitSlot].Jmeno = "Svatba";
    TFrmDotaz::ShownTexts.clear();
    // The same name for Ivanov is saved as new without any question, since only the natal person's
    // own events count as duplicates.
    form->ButtEventSave->click();  // the present moment: saved as new
    EXPECT_TRUE(TFrmDotaz::ShownTexts.empty());
    EXPECT_EQ(EventsInFile("Osoba = " + std::to_string(ivanov) + " AND Nazev = 'Svatba'"), 1);

    // Saving over an event that is gone writes nothing and says so.
    ChartSlots[kTransitSlot].ID = 999999;
    const long long now = EventsInFile();
    form->ButtEventSave->click();
    EXPECT_EQ(EventsInFile(), now);
    ASSERT_FALSE(told.isEmpty());
    // Saving over a missing event writes nothing and shows its own notice. The table is left
    // filtered to the natal person again.
    EXPECT_EQ(told.takeLast().at(0).toString().toStdString(), GetPhrase(1193));
    EXPECT_TRUE(e.filtered());

    // No name: the name field of the transit panel edits, nothing is saved.
    ChartSlots[kTransitSlot].Jmeno.clear();
    // With no name, Save as opens the transit name field and saves nothing.
    form->ButtEventSaveAs->click();
    EXPECT_EQ(EventsInFile(), now);
    EXPECT_TRUE(Editing(form->FramePravy3));
}

TEST_F(PopupsTest, DeletingEvents) {
    QSignalSpy told(form->PanelUlozeno, &FadingNotice::noticeShown);
    NatalPerson(ivanov);
    form->Label5Click();
    db::Dataset& e = *DB.TableEvent;
    // Unfiltered, so Promoce can be found by name whichever person the filter last held.
    e.setFiltered(false);
    ASSERT_TRUE(e.locate("Nazev", db::Value("Promoce")));
    ASSERT_TRUE(LoadEventIntoSlot4());
    const int promoce = ChartSlots[kTransitSlot].ID;
    // Answered no: nothing goes.
    const long long before = EventsInFile();
    TFrmDotaz::QueuedAnswers = {7};
    form->ButtEventDelete->click();
    // The refusal shows the question once and keeps the event.
    EXPECT_EQ(TFrmDotaz::ShownTexts, std::vector<std::string>{GetPhrase(12)});
    EXPECT_EQ(EventsInFile(), before);
    // Answered yes: the event goes and slot 4 holds the present moment at the natal place.
    TFrmDotaz::QueuedAnswers = {6};
    form->ButtEventDelete->click();
    EXPECT_EQ(EventsInFile(), before - 1);
    EXPECT_EQ(EventsInFile("ID = " + std::to_string(promoce)), 0);
    const Clovek& t = ChartSlots[kTransitSlot];
    // After deletion the slot holds the present moment with ID 0, dated 2024-05-10, at the natal
    // slot's place. It takes the phrase, a colon and the natal person's name as its name.
    EXPECT_EQ(t.ID, 0);
    EXPECT_EQ(t.Datum, EncodeDate(2024, 5, 10));
    EXPECT_EQ(t.MistoID, ChartSlots[kNatalSlot].MistoID);
    EXPECT_EQ(t.Jmeno, GetPhrase(534) + ": Ivanov");
    ASSERT_FALSE(told.isEmpty());
    EXPECT_EQ(told.takeLast().at(0).toString().toStdString(), GetPhrase(1189));
    EXPECT_TRUE(e.filtered());

    // The last event in the file is never deleted.
    e.setFiltered(false);
    // Removes rows from the front of the unfiltered table until one remains in the file.
    while (e.totalCount() > 1) {
        e.first();
        ASSERT_TRUE(e.remove());
    }
    ASSERT_EQ(EventsInFile(), 1);
    // Points the slot at the last remaining event and refreshes the buttons before trying to
    // delete it.
    ChartSlots[kTransitSlot].ID = static_cast<int>(e.asInt("ID"));
    UpdateEventButtons();
    TFrmDotaz::ShownTexts.clear();
    TFrmDotaz::QueuedAnswers = {6};
    form->ButtEventDelete->click();
    // Even after a yes, a different message is shown and the single row stays.
    EXPECT_EQ(TFrmDotaz::ShownTexts, std::vector<std::string>{GetPhrase(659)});
    EXPECT_EQ(EventsInFile(), 1);
}

TEST_F(PopupsEmptyTest, PopupsOverEmptyTablesLoadNothing) {
    // The empty suite starts with no persons at all.
    ASSERT_TRUE(DB.TableOsoby->isEmpty());
    const Clovek natal = ChartSlots[kNatalSlot];
    form->CornerButton[8]->click();
    ASSERT_TRUE(form->PanelOsoby->isVisible());
    QTest::keyClick(form->SearchOsoba, Qt::Key_Down);
    // Down and Return over an empty list load nobody: the natal slot keeps its ID and the popup
    // still closes.
    QTest::keyClick(form->GridOsobyPopup, Qt::Key_Return);
    EXPECT_EQ(ChartSlots[kNatalSlot].ID, natal.ID);
    EXPECT_FALSE(form->PanelOsoby->isVisible());
    EXPECT_FALSE(LoadEventIntoSlot4());
    UpdateEventButtons();
    // With no events, loading into slot 4 fails and the open button is disabled.
    EXPECT_FALSE(form->ButtEventOpen->isEnabled());
}

}  // namespace

namespace {

// Pictures of the popups for a look by eye: ORBELUN_SCREENSHOT_DIR names the folder.
class PopupsLook : public PopupsTest {};

TEST_F(PopupsLook, Screenshots) {
    const char* dir = std::getenv("ORBELUN_SCREENSHOT_DIR");
    // The test skips unless the variable names a non-empty folder.
    if (!dir || !*dir) GTEST_SKIP() << "ORBELUN_SCREENSHOT_DIR not set";
    TForm1& f = *form;
    const char* lang[3] = {"cz", "sk", "en"};
    // A fixed window size, so pictures in each language are comparable.
    f.setGeometry(QRect(0, 0, 1600, 1000));
    f.PanelUlozeno->setTiming(60000, 1000);  // the notice stays for the picture
    // The notices fade (slowly); the sections open at once.
    auto notice = [&](const QWidget* anchor, int phrase, int dy) {
        AnimationsImmediate = false;
        ShowNoticeBeside(anchor, phrase, dy);
        AnimationsImmediate = true;
    };
    for (int l = 0; l < 3; ++l) {
        // Each pass switches the language, retranslates the window, and saves pictures named
        // Popups-<language>-<what>.png.
        LanguageIndex = static_cast<Byte>(l);
        ApplyLanguage();
        f.TranslateMainForm();
        auto save = [&](const char* what) {
            QApplication::processEvents();
            f.grab().save(QString("%1/Popups-%2-%3.png").arg(dir, lang[l], what));
        };
        NatalPerson(novak);
        f.Label3Click();
        f.CornerButton[8]->click();
        Type(f.SearchOsoba, "nov");
        QTest::keyClick(f.SearchOsoba, Qt::Key_Return);
        save("persons");
        f.HidePopupPanels();
        f.FramePravy1->CornerButton9->click();
        Type(f.SearchMistaPopup, "Pra");
        QTest::keyClick(f.SearchMistaPopup, Qt::Key_Return);
        save("places");
        f.HidePopupPanels();
        notice(f.FrameUlozOsoby1, 1192, f.FrameUlozOsoby1->Label14->height());
        save("saved-natal");
        f.Label4Click();
        notice(f.FrameUlozOsoby2, 1252, f.FrameUlozOsoby2->Label14->height());
        save("saved-partner");
        f.Label5Click();
        f.ButtEventOpen->click();
        Type(f.SearchEvent, "s");
        save("events");
        f.HidePopupPanels();
        notice(f.ButtEventSave, 1193, 0);
        save("event-buttons");
        // The notice is hidden by hand, since its long timing would otherwise carry it into the
        // next language's pictures.
        f.PanelUlozeno->hide();
        f.Label3Click();
    }
    // Restores the timing the other tests in the suite expect.
    f.PanelUlozeno->setTiming(1000, 1000);
}

}  // namespace
