// The person buttons panels under the birth-data panels: save, save as,
// delete and the saved notice, on a shown main window in a temporary home.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "core/DateCodec.h"
#include "core/Konstanty.h"
#include "core/Phrases.h"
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
#include "shell/Openers.h"
#include "shell/support/main_window_suite.h"
#include "shell/support/shell_test_util.h"
#include "shell/support/stand_ins.h"
#include "ui/Animation.h"
#include "ui/FadingNotice.h"

using shelltest::QueryValue;

namespace {

// The name field of a birth-data panel is being edited, with the focus.
bool Editing(const TFramePravy* p) {
    // True only when the name label is in edit mode and its editor widget holds the application
    // focus. The save tests use it to confirm that a refused save handed the user to the name
    // field rather than merely flagging it.
    return p->LabelJmenoNativita->isEditing() && QApplication::focusWidget() == p->LabelJmenoNativita->Editor();
}

// Every test adds its own persons to the shared active main window. It then checks two things:
// what reached the persons file on disk, through SQL, and which notice the saved panel showed,
// through a signal spy.
class FrameUlozOsobyTest : public shelltest::ActiveMainWindowSuite {
protected:
    void SetUp() override {
        // ASSERT_NO_FATAL_FAILURE stops SetUp here if the base suite could not ready the window,
        // so nothing below touches a form that is not ready.
        ASSERT_NO_FATAL_FAILURE(ActiveMainWindowSuite::SetUp());
        // Closes any popup panel an earlier test left open, so each test starts from the same
        // visible state.
        form->HidePopupPanels();
        // A fresh spy per test means LastNotice sees only the notices shown during this test. The
        // first argument of each noticeShown emission is read as the notice text.
        told = std::make_unique<QSignalSpy>(form->PanelUlozeno, &FadingNotice::noticeShown);
    }

    // Adds a pending person with fixed birth data: the encoded date plus 0.25, and place 479. It
    // returns the new row's ID, which tests later use in SQL conditions.
    static int AddPerson(const std::string& name) { return shelltest::AddPendingPerson(name, 1, EncodeDate(1975, 8, 9) + 0.25, 479); }
    // Loads the person with this ID into the natal slot and switches to the natal section. The
    // here-and-now box may leave another slot current, so the slot is forced to natal first. The
    // assert below then proves that ShowPersonInChart stayed on it.
    static void Natal(int id) {
        if (form->CheckTadyTed->isChecked()) CurrentChartSlot = kNatalSlot;
        // ShowPersonInChart takes no ID, so the row it loads is the one this locate made current.
        ASSERT_TRUE(DB.TableOsoby->locate("ID", db::Value(id)));
        ASSERT_TRUE(ShowPersonInChart());
        ASSERT_EQ(CurrentChartSlot, kNatalSlot);
        form->Label3Click();
    }
    // Counts rows in the personal file itself, not the dataset, so only what was actually written
    // counts. The condition is pasted after WHERE; the default "1" counts every row.
    static long long Persons(const std::string& where = "1") {
        return QueryValue(home->File("personal"), "SELECT COUNT(*) FROM Osoby WHERE " + where).toInt();
    }
    // takeLast removes the newest notice from the spy, so a second call returns the one before it.
    // When nothing was shown, the result is "(none)".
    std::string LastNotice() {
        if (told->isEmpty()) return "(none)";
        return told->takeLast().at(0).toString().toStdString();
    }

    // Held by pointer because it can only be built in SetUp, once the shared form exists.
    std::unique_ptr<QSignalSpy> told;
};

TEST_F(FrameUlozOsobyTest, SavingWithoutANameEditsTheName) {
    const int id = AddPerson("Nameless Soon");
    Natal(id);
    // Clearing only the slot's name leaves the stored row untouched. The row still carries
    // "Nameless Soon", which the count by name below proves.
    ChartSlots[kNatalSlot].Jmeno.clear();
    const long long before = Persons();
    // Save (CornerButton13) with an empty name must not write; it must open the name for editing
    // instead.
    form->FrameUlozOsoby1->CornerButton13->click();
    EXPECT_TRUE(Editing(form->FramePravy1));
    // Save as (CornerButton14) behaves the same way. The row count stays unchanged and no notice
    // appears.
    form->FrameUlozOsoby1->CornerButton14->click();
    EXPECT_TRUE(Editing(form->FramePravy1));
    EXPECT_EQ(Persons(), before);
    EXPECT_EQ(Persons("Jmeno = 'Nameless Soon'"), 1);
    EXPECT_EQ(LastNotice(), "(none)");
}

TEST_F(FrameUlozOsobyTest, ASaveTheTableRefusesLeavesNoPendingRow) {
    // The partner slot without a name reaches the persons table, which refuses it.
    const int id = AddPerson("Partner Source");
    // Natal first, then the partner section. The partner slot must end up current before its name
    // is cleared.
    Natal(id);
    form->Label4Click();
    ASSERT_EQ(CurrentChartSlot, kPartnerSlot);
    ChartSlots[kPartnerSlot].Jmeno.clear();
    const long long before = Persons();
    // The save-as button of the partner section's frame (FrameUlozOsoby2), not the natal one.
    form->FrameUlozOsoby2->CornerButton14->click();
    EXPECT_EQ(Persons(), before);
    // After the refusal the dataset must be back in browse with nothing pending. A failed post
    // must not leave an insert open for a later save to carry along.
    EXPECT_EQ(DB.TableOsoby->state(), db::DatasetState::Browse);
    EXPECT_FALSE(DB.TableOsoby->UpdatesPending());
    // The slot gets no ID from a row that never stuck.
    EXPECT_EQ(ChartSlots[kPartnerSlot].ID, -1);
    EXPECT_EQ(LastNotice(), "(none)");
    // Returns to the natal section, so the next test on the shared window does not start in the
    // partner section.
    form->Label3Click();
}

TEST_F(FrameUlozOsobyTest, SaveWritesTheChartIntoItsRowOrSaysTheRowIsGone) {
    const int id = AddPerson("Saved Again");
    Natal(id);
    // The slot's name changes while its ID still points at the row added above. Save must update
    // that row, which the count by ID and new name shows.
    ChartSlots[kNatalSlot].Jmeno = "Saved Twice";
    form->FrameUlozOsoby1->CornerButton13->click();
    EXPECT_EQ(Persons("ID = " + std::to_string(id) + " AND Jmeno = 'Saved Twice'"), 1);
    EXPECT_EQ(LastNotice(), GetPhrase(1192));
    // A row deleted meanwhile is not written again.
    ChartSlots[kNatalSlot].ID = 999999;
    const long long before = Persons();
    form->FrameUlozOsoby1->CornerButton13->click();
    EXPECT_EQ(Persons(), before);
    EXPECT_EQ(LastNotice(), GetPhrase(1253));
    // Restores the real ID, so the slot matches its row again.
    ChartSlots[kNatalSlot].ID = id;
}

TEST_F(FrameUlozOsobyTest, SaveAsWithANameThatExistsAsksFirst) {
    const int id = AddPerson("Dvojník");
    Natal(id);
    // The name differs from the stored "Dvojník" only in case, including the non-ASCII letter, and
    // still counts as a name that exists.
    ChartSlots[kNatalSlot].Jmeno = "DVOJNÍK";
    const long long before = Persons();
    // The answer queued for the confirmation dialog here is declined. Nothing is written, the name
    // field opens for editing, and the slot keeps its old ID.
    TFrmDotaz::QueuedAnswers = {7};
    form->FrameUlozOsoby1->CornerButton14->click();
    EXPECT_EQ(TFrmDotaz::ShownTexts, std::vector<std::string>{GetPhrase(1250)});
    EXPECT_EQ(Persons(), before);
    EXPECT_TRUE(Editing(form->FramePravy1));
    EXPECT_EQ(ChartSlots[kNatalSlot].ID, id);

    // This answer accepts the duplicate. A new row is added, the slot switches to its ID, and the
    // name is stored as typed, in upper case.
    TFrmDotaz::QueuedAnswers = {6};
    form->FrameUlozOsoby1->CornerButton14->click();
    EXPECT_EQ(Persons(), before + 1);
    const int second = ChartSlots[kNatalSlot].ID;
    EXPECT_NE(second, id);
    EXPECT_EQ(Persons("ID = " + std::to_string(second) + " AND Jmeno = 'DVOJNÍK'"), 1);
    EXPECT_EQ(LastNotice(), GetPhrase(1192));
}

TEST_F(FrameUlozOsobyTest, SaveAsOfTheHereAndNowChartLoadsTheNewPersonAsNatal) {
    // Button 6 is clicked only when the box is unchecked; the assert then requires the
    // here-and-now slot to be current.
    if (!form->CheckTadyTed->isChecked()) form->CornerButton[6]->click();
    ASSERT_EQ(CurrentChartSlot, kNowSlot);
    const std::string name = ChartSlots[kNowSlot].Jmeno;
    const long long before = Persons();
    // Save as from the here-and-now chart adds a person and moves the chart to the natal slot. The
    // box is unchecked, and the now slot and the natal slot share the new ID.
    form->FrameUlozOsoby1->CornerButton14->click();
    EXPECT_EQ(Persons(), before + 1);
    EXPECT_EQ(CurrentChartSlot, kNatalSlot);
    EXPECT_FALSE(form->CheckTadyTed->isChecked());
    const Clovek& natal = ChartSlots[kNatalSlot];
    EXPECT_EQ(Persons("ID = " + std::to_string(natal.ID)), 1);
    EXPECT_EQ(natal.Jmeno, name);
    EXPECT_EQ(ChartSlots[kNowSlot].ID, natal.ID);
    EXPECT_EQ(form->FramePravy1->LabelJmenoNativita->text().toStdString(), name);
    // The section commands' silent save shows no notice.
    told->clear();
    // Back to here and now for the silent save. SaveNoticeEnabled is a global, so it is set back
    // to true right after the click, before any assertion can end the test.
    form->CornerButton[6]->click();
    SaveNoticeEnabled = false;
    form->FrameUlozOsoby1->CornerButton14->click();
    SaveNoticeEnabled = true;
    EXPECT_EQ(LastNotice(), "(none)");
}

TEST_F(FrameUlozOsobyTest, DeleteTakesTheConfirmedPersonWhateverThePopupShows) {
    const int confirmed = AddPerson("Confirmed");
    const int other = AddPerson("Other One");
    Natal(confirmed);
    // Opens the persons popup. Then the table cursor moves to the other person, so the popup's
    // selection and the natal person differ.
    form->CornerButton[8]->click();
    ASSERT_TRUE(form->PanelOsoby->isVisible());
    ASSERT_TRUE(DB.TableOsoby->locate("ID", db::Value(other)));
    TFrmDotaz::QueuedAnswers = {6};
    // Delete (CornerButton18) asks once. After a yes it removes the natal slot's person, not the
    // row under the table cursor.
    form->FrameUlozOsoby1->CornerButton18->click();
    EXPECT_EQ(TFrmDotaz::ShownTexts, std::vector<std::string>{GetPhrase(1251)});
    EXPECT_EQ(Persons("ID = " + std::to_string(confirmed)), 0);
    EXPECT_EQ(Persons("ID = " + std::to_string(other)), 1);
    // The natal person gone: here and now, and the persons popup to choose another.
    EXPECT_EQ(ChartSlots[kNatalSlot].ID, -1);
    EXPECT_EQ(CurrentChartSlot, kNowSlot);
    EXPECT_TRUE(form->CheckTadyTed->isChecked());
    EXPECT_TRUE(form->PanelOsoby->isVisible());
    EXPECT_EQ(LastNotice(), GetPhrase(1252));
    // Answered no: nothing goes.
    form->HidePopupPanels();
    Natal(other);
    TFrmDotaz::QueuedAnswers = {7};
    form->FrameUlozOsoby1->CornerButton18->click();
    EXPECT_EQ(Persons("ID = " + std::to_string(other)), 1);
}

TEST_F(FrameUlozOsobyTest, DeletingInThePartnerSection) {
    AddPerson("Bystander");
    const int natal = AddPerson("Natal Of Partner Test");
    const int partner = AddPerson("The Partner");
    Natal(natal);
    form->Label4Click();  // the partner section, slot 3 a copy of the natal chart
    ASSERT_EQ(CurrentChartSlot, kPartnerSlot);
    // Loads the partner into the current partner slot through the same locate-then-show path as
    // the natal slot.
    ASSERT_TRUE(DB.TableOsoby->locate("ID", db::Value(partner)));
    ASSERT_TRUE(ShowPersonInChart());
    ASSERT_EQ(ChartSlots[kPartnerSlot].ID, partner);
    // The partner who is not the natal person: back to the natal section only.
    TFrmDotaz::QueuedAnswers = {6};
    // Deleting a partner who is not the natal person only returns to the natal section. The natal
    // slot keeps its ID and the persons popup stays closed.
    form->FrameUlozOsoby2->CornerButton18->click();
    EXPECT_EQ(Persons("ID = " + std::to_string(partner)), 0);
    EXPECT_EQ(CurrentChartSlot, kNatalSlot);
    EXPECT_EQ(ChartSlots[kNatalSlot].ID, natal);
    EXPECT_FALSE(form->PanelOsoby->isVisible());

    // The natal person shown as the partner: gone from both, here and now, the popup.
    form->Label4Click();
    ASSERT_EQ(CurrentChartSlot, kPartnerSlot);
    ASSERT_TRUE(DB.TableOsoby->locate("ID", db::Value(natal)));
    ASSERT_TRUE(ShowPersonInChart());
    TFrmDotaz::QueuedAnswers = {6};
    form->FrameUlozOsoby2->CornerButton18->click();
    EXPECT_EQ(Persons("ID = " + std::to_string(natal)), 0);
    EXPECT_EQ(ChartSlots[kNatalSlot].ID, -1);
    EXPECT_EQ(CurrentChartSlot, kNowSlot);
    EXPECT_TRUE(form->PanelOsoby->isVisible());
}

TEST_F(FrameUlozOsobyTest, DeleteWithoutAPersonRowSaysSo) {
    // The natal person's row went meanwhile (another window deleted it).
    AddPerson("Stays");
    const int gone = AddPerson("Gone Meanwhile");
    Natal(gone);
    ASSERT_TRUE(DB.TableOsoby->locate("ID", db::Value(gone)));
    // Removing the row through the dataset leaves the natal slot holding an ID with no row behind
    // it.
    ASSERT_TRUE(DB.TableOsoby->remove());
    const long long before = Persons();
    TFrmDotaz::QueuedAnswers = {6};
    // Even after a yes, delete finds no row. It removes nothing and shows the same notice as a
    // save over a missing row.
    form->FrameUlozOsoby1->CornerButton18->click();
    EXPECT_EQ(Persons(), before);
    EXPECT_EQ(LastNotice(), GetPhrase(1253));
}

TEST_F(FrameUlozOsobyTest, TheNoticeStandsBesideTheButtonsAndFades) {
    const int id = AddPerson("Noticed");
    Natal(id);
    // Real animation with short timings, so that the fade finishes well within the 2000 ms wait
    // below.
    AnimationsImmediate = false;
    form->PanelUlozeno->setTiming(50, 50);
    form->FrameUlozOsoby1->CornerButton13->click();
    FadingNotice* n = form->PanelUlozeno;
    EXPECT_TRUE(n->isVisible());
    EXPECT_TRUE(n->isFading());
    EXPECT_EQ(n->text().toStdString(), GetPhrase(1192));
    // QRect::right() is x + width - 1, so adding 1 compares the notice's outer edge with Panel1's
    // width. Its right edge must sit flush against the panel's right edge.
    EXPECT_EQ(n->geometry().right() + 1, form->Panel1->width());
    const QWidget* frame = form->FrameUlozOsoby1;
    // The button frame's top, taken through global coordinates into Panel1's coordinates. The
    // notice's y must fall within the frame's vertical span.
    const int top = form->Panel1->mapFromGlobal(frame->mapToGlobal(QPoint(0, 0))).y();
    EXPECT_GE(n->y(), top);
    EXPECT_LE(n->y(), top + frame->height());
    QSignalSpy faded(n, &FadingNotice::faded);
    EXPECT_TRUE(faded.wait(2000));
    EXPECT_FALSE(n->isVisible());
    // Both globals go back to the values the other tests expect.
    AnimationsImmediate = true;
    form->PanelUlozeno->setTiming(1000, 1000);
}

TEST_F(FrameUlozOsobyTest, TheDetailAndNewPersonButtonsOpenThePersonsWindow) {
    const int id = AddPerson("Detailed");
    Natal(id);
    std::vector<PersonWindowStateT> opened;
    WindowRegistration persons;
    // Stands in for the modal persons window. It records the state it was opened with and checks
    // the dataset mode at that moment: insert for a new person, browse otherwise.
    persons.showModal = [&] {
        opened.push_back(PersonWindowState);
        EXPECT_EQ(DB.TableOsoby->state(), PersonWindowState.NewPerson ? db::DatasetState::Insert : db::DatasetState::Browse);
        return 0;
    };
    RegisterWindow("FrmOsoby", persons);
    form->FrameUlozOsoby1->CornerButton15->click();
    form->FrameUlozOsoby1->CornerButton16->click();
    form->FrameUlozOsoby1->CornerButton17->click();
    UnregisterWindow("FrmOsoby");
    // Expected openings, in order: detail on the shown person (closes after save), new person (ID
    // -1), and the notes view of the shown person.
    ASSERT_EQ(opened.size(), 3u);
    EXPECT_EQ(opened[0].PersonId, id);
    EXPECT_TRUE(opened[0].CloseAfterSave);
    EXPECT_FALSE(opened[0].NewPerson);
    EXPECT_EQ(opened[1].PersonId, -1);
    EXPECT_TRUE(opened[1].NewPerson);
    EXPECT_FALSE(opened[1].CloseAfterSave);
    EXPECT_TRUE(opened[2].OpenOnNotes);
    EXPECT_EQ(opened[2].PersonId, id);
    // The new row the window left unsaved is not kept.
    EXPECT_EQ(DB.TableOsoby->state(), db::DatasetState::Browse);
    // PersonWindowState is global; it is reset so the last opening does not leak into the check
    // below or into other tests.
    PersonWindowState = PersonWindowStateT{};
    // Without a persons window the new-person button starts no row.
    form->FrameUlozOsoby1->CornerButton16->click();
    EXPECT_EQ(DB.TableOsoby->state(), db::DatasetState::Browse);
}

}  // namespace
