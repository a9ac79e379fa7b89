// The interpretation text editor and its set management on a started main
// window in a temporary home: saving with the glows, the key of a saved or
// automatically posted text, the grid, deleting, and creating, renaming and
// deleting sets with their table names checked.
#include <gtest/gtest.h>

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <algorithm>
#include <cstdlib>

#include "core/Konstanty.h"
#include "core/Phrases.h"
#include "core/Settings.h"
#include "db/Connection.h"
#include "shell/Databases.h"
#include "shell/Dotaz.h"
#include "shell/Hlavni.h"
#include "shell/Tables.h"
#include "shell/support/main_window_suite.h"
#include "shell/support/shell_test_util.h"
#include "texts/AstroVyklad.h"
#include "texts/astrovyklad/store.h"
#include "ui/Glow.h"

namespace {

const std::string kInjected = "x\"; DROP TABLE Sady; --";

// One main window and one editor instance are shared by the whole suite. Each test must therefore
// leave the editor closed, the active set back on AstroCZ, and the globals it changed restored,
// which SetUp and TearDown handle.
class FrmAstroVykladTest : public shelltest::MainWindowSuite {
protected:
    static void SetUpTestSuite() {
        ASSERT_NO_FATAL_FAILURE(StartMainWindow());
        // The editor is created once here, and SetUp fails if FrmAstroVyklad was not set.
        CreateInterpretationEditor(form);
    }
    static void TearDownTestSuite() { StopMainWindow(); }
    void SetUp() override {
        ASSERT_NE(FrmAstroVyklad, nullptr);
        w = FrmAstroVyklad;
        // Dialog answers are queued per test; the deletion test shows 7 keeping a text and 6 going
        // ahead. ShownTexts collects the dialog texts that Shown() searches.
        TFrmDotaz::QueuedAnswers.clear();
        TFrmDotaz::ShownTexts.clear();
        SelectInterpretationSet("AstroCZ");
        // BodySlots and SetTableNameSource are copied here because tests replace them (a fixed
        // star in slot 21, a fixed table number), and TearDown puts both back.
        savedSlots.assign(std::begin(BodySlots), std::end(BodySlots));
        savedDraw = SetTableNameSource;
    }
    void TearDown() override {
        // The seams set in tests capture locals by reference, so a seam left in place would call
        // into a finished test's stack frame.
        TFrmSada::ModalSeam = nullptr;
        if (FrmSada && FrmSada->isVisible()) FrmSada->reject();
        // A test may end with the editor open or closed; rejecting only a visible editor keeps the
        // next Open() starting fresh.
        if (w->isVisible()) w->reject();
        std::copy(savedSlots.begin(), savedSlots.end(), std::begin(BodySlots));
        SetTableNameSource = savedDraw;
        // The tables stand on sets the restored file has.
        (void)DB.TableSada->Refresh();
        SelectInterpretationSet("AstroCZ");
    }
    void Open() {
        w->show();
        // Processing events lets the show-time handlers fill the lists and grid before a test
        // asserts on them.
        QApplication::processEvents();
        ASSERT_TRUE(w->isVisible());
    }
    int ObjectItem(int code) const {
        const auto& c = w->ComboObjectCodes;
        const auto it = std::find(c.begin(), c.end(), code);
        // Returns -1 when no combo item carries the code, which the fixed-star test relies on
        // through ASSERT_GT.
        return it == c.end() ? -1 : int(it - c.begin());
    }
    // A new empty set, active before the window opens.
    void UseEmptySet() {
        std::string error;
        // The description is empty. A failure is reported through error, and the returned table
        // name is the one the editor must then be showing.
        const auto table = CreateInterpretationSet(DB.texty, "Zkušební", "", &error);
        ASSERT_TRUE(table) << error;
        // The set table is refreshed first so that selecting the new table can find its row.
        ASSERT_TRUE(DB.TableSada->Refresh());
        SelectInterpretationSet(*table);
        ASSERT_EQ(DB.Astro()->tableName(), *table);
        emptySet = *table;
    }
    // Rows of the active set's table in the file (SQL over a separate connection).
    long long FileCount(const std::string& table, const std::string& where = "1") {
        // The default condition "1" counts every row. Counting through a second connection shows
        // what the file holds, not what the editor's dataset has pending.
        return shelltest::QueryValue(home->File("texty"), "SELECT count(*) FROM \"" + table + "\" WHERE " + where).toInt();
    }
    void AddRow(const std::string& table, const std::string& values) {
        // The table name is quoted because created sets have numeric names. Refreshing the dataset
        // makes the editor see the row before the window opens.
        ASSERT_TRUE(DB.texty.exec("INSERT INTO \"" + table +
                                  "\" (Typ, Planeta1, Znameni1, Dum1, Aspekt, Planeta2, Znameni2, Dum2, Titul, Vyklad) "
                                  "VALUES (" + values + ")"));
        ASSERT_TRUE(DB.Astro()->Refresh());
    }
    // Typed into the text as a user types (keyClicks takes ASCII only).
    static void Type(QPlainTextEdit* m, const QString& text) { m->insertPlainText(text); }
    // Clears the line with a real Backspace key event, so the line edit treats it as a user's
    // edit.
    static void ClearLine(QLineEdit* e) {
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Backspace);
    }
    bool Shown(int phrase) const {
        // The dialog text may carry more than the phrase, so a substring match is enough.
        const std::string p = GetPhrase(phrase);
        for (const std::string& t : TFrmDotaz::ShownTexts)
            if (t.find(p) != std::string::npos) return true;
        return false;
    }
    int ListRowOf(const QString& name) const {
        for (int i = 0; i < w->ListBox1->count(); ++i)
            if (w->ListBox1->item(i)->text() == name) return i;
        // -1 when no list item has that name.
        return -1;
    }

    TFrmAstroVyklad* w = nullptr;
    std::string emptySet;
    std::vector<Objekt> savedSlots;
    std::function<uint32_t()> savedDraw;
};

TEST_F(FrmAstroVykladTest, OpensOnTheActiveSetWithEverythingAtItsFirstItem) {
    Open();
    // Id 0 is the natal kind; RadioItems[2] below switches to the texts with Typ=3.
    EXPECT_EQ(w->RadioTypItems->checkedId(), 0);
    for (QComboBox* c : {w->ComboPlaneta1, w->ComboZnameni1, w->ComboDum1, w->ComboAspekt, w->ComboPlaneta2,
                         w->ComboZnameni2, w->ComboDum2})
        EXPECT_EQ(c->currentIndex(), 0) << c->objectName().toStdString();
    EXPECT_EQ(w->ComboAspekt->count(), 13);
    EXPECT_EQ(w->ComboDum1->itemText(12), "XII");
    EXPECT_EQ(w->ComboObjectCodes.back(), 42);
    // Object code 31 is the first cusp, shown as "I" followed by a phrase.
    EXPECT_EQ(w->ComboPlaneta1->itemText(ObjectItem(31)), QString::fromStdString("I " + GetPhrase(162)));
    EXPECT_EQ(w->ListBox1->currentItem()->text(), "Česky");
    // Natal with nothing chosen lists every natal text.
    EXPECT_EQ(w->Grid1->model()->rowCount(), FileCount("AstroCZ", "Typ=1"));
    // With nothing chosen no combination is complete, so neither New nor Save is offered.
    EXPECT_FALSE(w->ButtNovy->isEnabled());
    EXPECT_FALSE(w->ButtUloz->isEnabled());
    w->RadioItems[2]->setChecked(true);
    EXPECT_EQ(w->LabelObjekt1->text(), QString::fromStdString(GetPhrase(1241) + ":"));
    EXPECT_EQ(w->Grid1->model()->rowCount(), FileCount("AstroCZ", "Typ=3"));
}

TEST_F(FrmAstroVykladTest, SavingChecksTheTextThenTheTitleAndWritesTheWholeKey) {
    ASSERT_NO_FATAL_FAILURE(UseEmptySet());
    Open();
    w->ComboPlaneta1->setCurrentIndex(ObjectItem(1));
    // A body alone does not enable New; choosing a sign in the next step does.
    EXPECT_FALSE(w->ButtNovy->isEnabled());  // the Sun alone
    w->ComboZnameni1->setCurrentIndex(1);
    ASSERT_TRUE(w->ButtNovy->isEnabled());
    w->ButtNovy->click();
    // A new text gets a default title made of the body's combo text and a phrase.
    EXPECT_EQ(w->Edit1->text(), w->ComboPlaneta1->currentText() + " " + QString::fromStdString(GetPhrase(870)));
    EXPECT_TRUE(w->ButtUloz->isEnabled());
    // An empty text glows first, whatever the title.
    ClearLine(w->Edit1);
    w->ButtUloz->click();
    EXPECT_TRUE(GlowIsRed(w->Memo1));
    EXPECT_FALSE(GlowIsOn(w->Edit1));
    EXPECT_EQ(FileCount(emptySet), 0);
    // A text is now present, so the next Save reaches the title check, which the cleared title
    // fails.
    Type(w->Memo1, "Sebevědomé a přímé jednání.");
    w->ButtUloz->click();
    EXPECT_TRUE(GlowIsRed(w->Edit1));
    EXPECT_EQ(FileCount(emptySet), 0);
    QTest::keyClicks(w->Edit1, "Slunce v Beranu");
    w->ButtUloz->click();
    // Every key that was not chosen is written as 0 rather than NULL.
    EXPECT_EQ(FileCount(emptySet, "Typ=1 and Planeta1=1 and Znameni1=1 and Dum1=0 and Aspekt=0 and Planeta2=0 and "
                                  "Znameni2=0 and Dum2=0 and Titul='Slunce v Beranu'"),
              1);
    // Now a text matches: no second one for the same combination.
    EXPECT_FALSE(w->ButtNovy->isEnabled());
    EXPECT_EQ(w->Grid1->model()->rowCount(), 1);
}

TEST_F(FrmAstroVykladTest, AnExistingTextKeepsItsKeyWhenFoundThroughAPartialChoice) {
    ASSERT_NO_FATAL_FAILURE(UseEmptySet());
    // The stored row has Dum1=5, but only the Sun is chosen below, so the combination shown is
    // partial.
    AddRow(emptySet, "1, 1, 1, 5, 0, 0, 0, 0, 'Slunce v Beranu v pátém domě', 'původní'");
    Open();
    w->ComboPlaneta1->setCurrentIndex(ObjectItem(1));
    ASSERT_EQ(w->Grid1->model()->rowCount(), 1);
    EXPECT_EQ(w->Memo1->toPlainText(), "původní");
    w->Memo1->selectAll();
    Type(w->Memo1, "nový výklad");
    w->ButtUloz->click();
    // The save keeps the row's own sign and house instead of writing the partial choice, and no
    // second row is added.
    EXPECT_EQ(FileCount(emptySet, "Planeta1=1 and Znameni1=1 and Dum1=5 and Vyklad='nový výklad'"), 1);
    EXPECT_EQ(FileCount(emptySet), 1);
}

TEST_F(FrmAstroVykladTest, ANewTextPostedOnItsOwnCarriesItsKey) {
    ASSERT_NO_FATAL_FAILURE(UseEmptySet());
    Open();
    struct Way {
        const char* what;
        int code, sign;
        // The action that leaves the unsaved new text; each way uses its own body and sign so the
        // three rows can be told apart.
        std::function<void()> leave;
    };
    const Way ways[] = {
        {"another choice", 1, 1, [this] { w->ComboDum1->setCurrentIndex(3); }},
        {"another set", 2, 2, [this] { w->ListBox1->setCurrentRow(ListRowOf("English")); }},
        {"closing", 5, 3, [this] { w->reject(); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.what);
        // The closing way leaves the editor shut, and the other-set way leaves another set active;
        // the next loop restores both.
        if (!w->isVisible()) Open();
        if (DB.Astro()->tableName() != emptySet) w->ListBox1->setCurrentRow(ListRowOf("Zkušební"));
        ASSERT_EQ(DB.Astro()->tableName(), emptySet);
        w->RadioItems[0]->setChecked(true);
        // The first way leaves house 3 chosen, and resetting it keeps the next new row's Dum1 at
        // 0.
        w->ComboDum1->setCurrentIndex(0);
        w->ComboPlaneta1->setCurrentIndex(ObjectItem(way.code));
        w->ComboZnameni1->setCurrentIndex(way.sign);
        ASSERT_TRUE(w->ButtNovy->isEnabled());
        w->ButtNovy->click();
        Type(w->Memo1, "Text.");
        way.leave();
        EXPECT_EQ(FileCount(emptySet, "Typ=1 and Planeta1=" + std::to_string(way.code) +
                                          " and Znameni1=" + std::to_string(way.sign) +
                                          " and Dum1=0 and Aspekt=0 and Planeta2=0 and Znameni2=0 and Dum2=0"),
                  1);
    }
    // Posting on the way out must write every key, none as NULL.
    EXPECT_EQ(FileCount(emptySet, "Typ is null or Planeta1 is null or Dum2 is null"), 0);
    EXPECT_EQ(FileCount(emptySet), 3);
}

TEST_F(FrmAstroVykladTest, ANewEmptyTextGoesWhenAnotherRowIsChosen) {
    ASSERT_NO_FATAL_FAILURE(UseEmptySet());
    AddRow(emptySet, "2, 1, 0, 0, 0, 0, 0, 2, 'První', 'jedna'");
    AddRow(emptySet, "2, 1, 0, 0, 0, 0, 0, 2, 'Druhý', 'dva'");
    Open();
    // RadioItems[1] is the kind stored as Typ=2.
    w->RadioItems[1]->setChecked(true);
    w->ComboPlaneta1->setCurrentIndex(ObjectItem(1));
    w->ComboDum2->setCurrentIndex(2);
    ASSERT_EQ(w->Grid1->model()->rowCount(), 2);
    // Partner texts may repeat a combination.
    ASSERT_TRUE(w->ButtNovy->isEnabled());
    // A new row is in Insert state until it is posted or dropped.
    w->ButtNovy->click();
    ASSERT_EQ(DB.Astro()->state(), db::DatasetState::Insert);
    // Moving to another row while the new text is still empty drops it rather than posting it, so
    // the file keeps two rows.
    w->Grid1->setCurrentIndex(w->Grid1->model()->index(1, 0));
    EXPECT_EQ(DB.Astro()->state(), db::DatasetState::Browse);
    EXPECT_EQ(FileCount(emptySet), 2);
    EXPECT_EQ(w->Memo1->toPlainText(), "dva");
}

// Clearing the title or the text of a text and then moving on writes nothing:
// a move within the window is refused at the empty control, with the list, the
// choices and the set as they were; closing drops the change.
TEST_F(FrmAstroVykladTest, AnEmptyTitleOrTextIsNeverWrittenOnTheWayOut) {
    ASSERT_NO_FATAL_FAILURE(UseEmptySet());
    AddRow(emptySet, "1, 1, 1, 0, 0, 0, 0, 0, 'Slunce v Beranu', 'první'");
    AddRow(emptySet, "1, 1, 2, 0, 0, 0, 0, 0, 'Slunce v Býku', 'druhý'");
    bool setDialog = false;
    // Records whether the set dialog was opened; with an empty field it must never open.
    TFrmSada::ModalSeam = [&](TFrmSada& d) {
        setDialog = true;
        d.reject();
    };
    struct Way {
        const char* what;
        bool closes;
        std::function<void()> leave;
    };
    const Way ways[] = {
        {"another text", false, [this] { w->Grid1->setCurrentIndex(w->Grid1->model()->index(1, 0)); }},
        {"another choice", false, [this] { w->ComboZnameni1->setCurrentIndex(2); }},
        {"another kind", false, [this] { w->RadioItems[1]->setChecked(true); }},
        {"another set", false, [this] { w->ListBox1->setCurrentRow(ListRowOf("English")); }},
        {"the set dialog", false, [this] { w->Button2->click(); }},
        {"closing", true, [this] { w->reject(); }},
    };
    // Each of the six ways runs twice, once with the title emptied and once with the text.
    for (const bool title : {true, false}) {
        for (const Way& way : ways) {
            SCOPED_TRACE(std::string(way.what) + (title ? ", no title" : ", no text"));
            if (!w->isVisible()) Open();
            // The other-set way is refused, but a failed earlier loop could leave another set
            // active, so it is checked again here.
            if (DB.Astro()->tableName() != emptySet) w->ListBox1->setCurrentRow(ListRowOf("Zkušební"));
            ASSERT_EQ(DB.Astro()->tableName(), emptySet);
            w->RadioItems[0]->setChecked(true);
            w->ComboPlaneta1->setCurrentIndex(ObjectItem(1));
            ASSERT_EQ(w->Grid1->model()->rowCount(), 2);
            w->Grid1->setCurrentIndex(w->Grid1->model()->index(0, 0));
            ASSERT_EQ(w->Edit1->text(), QString::fromUtf8("Slunce v Beranu"));
            QWidget* empty = title ? static_cast<QWidget*>(w->Edit1) : static_cast<QWidget*>(w->Memo1);
            if (title) {
                ClearLine(w->Edit1);
            } else {
                w->Memo1->selectAll();
                QTest::keyClick(w->Memo1, Qt::Key_Backspace);
            }
            // Emptying a field puts the dataset in Edit state, which every way below must either
            // refuse to leave or, when closing, drop.
            ASSERT_EQ(DB.Astro()->state(), db::DatasetState::Edit);
            setDialog = false;
            way.leave();
            EXPECT_EQ(FileCount(emptySet, "Titul='Slunce v Beranu' and Vyklad='první'"), 1);
            // No row in the file may have an empty or blank title or text, whichever way was
            // taken.
            EXPECT_EQ(FileCount(emptySet, "trim(Titul)='' or trim(Vyklad)='' or Titul is null"), 0);
            if (way.closes) {
                EXPECT_EQ(DB.Astro()->state(), db::DatasetState::Browse);
                EXPECT_FALSE(DB.Astro()->UpdatesPending());
                continue;
            }
            EXPECT_TRUE(GlowIsRed(empty));
            EXPECT_EQ(w->focusWidget(), empty);
            EXPECT_FALSE(setDialog);
            EXPECT_EQ(DB.Astro()->state(), db::DatasetState::Edit);
            EXPECT_TRUE(w->ButtUloz->isEnabled());
            EXPECT_EQ(DB.Astro()->tableName(), emptySet);
            EXPECT_EQ(w->ListBox1->currentItem()->text(), QString::fromUtf8("Zkušební"));
            EXPECT_EQ(w->RadioTypItems->checkedId(), 0);
            EXPECT_EQ(w->ComboPlaneta1->currentIndex(), ObjectItem(1));
            // Sign index 0 is still chosen although the other-choice way asked for 2, because the
            // change was refused.
            EXPECT_EQ(w->ComboZnameni1->currentIndex(), 0);
            EXPECT_EQ(w->Grid1->currentIndex().row(), 0);
            EXPECT_EQ(w->Grid1->model()->rowCount(), 2);
            // Cancel gives the text back as the file holds it.
            w->ButtZrus->click();
            // Cancel returns to Browse and restores the stored title.
            EXPECT_EQ(DB.Astro()->state(), db::DatasetState::Browse);
            EXPECT_EQ(w->Edit1->text(), QString::fromUtf8("Slunce v Beranu"));
        }
    }
}

// A click on another row while the edited text lacks its title is refused, and
// the list shows the row whose fields are open: its current row and its
// highlight stay there, and a title typed next goes to that text, by mouse and
// by the arrow keys alike.
TEST_F(FrmAstroVykladTest, ARefusedMoveKeepsTheListOnTheEditedRow) {
    ASSERT_NO_FATAL_FAILURE(UseEmptySet());
    AddRow(emptySet, "1, 1, 1, 0, 0, 0, 0, 0, 'Slunce v Beranu', 'první'");
    AddRow(emptySet, "1, 1, 2, 0, 0, 0, 0, 0, 'Slunce v Býku', 'druhý'");
    AddRow(emptySet, "1, 1, 3, 0, 0, 0, 0, 0, 'Slunce v Blížencích', 'třetí'");
    const std::function<void()> moves[] = {
        [this] {
            // A click in the middle of row 2's first cell, as a user would click it.
            const QRect cell = w->Grid1->visualRect(w->Grid1->model()->index(2, 0));
            QTest::mouseClick(w->Grid1->viewport(), Qt::LeftButton, {}, cell.center());
        },
        [this] {
            // The arrow key would move from row 0 to row 1.
            w->Grid1->setFocus();
            QTest::keyClick(w->Grid1, Qt::Key_Down);
        },
    };
    for (const auto& move : moves) {
        if (!w->isVisible()) Open();
        if (DB.Astro()->tableName() != emptySet) w->ListBox1->setCurrentRow(ListRowOf("Zkušební"));
        w->RadioItems[0]->setChecked(true);
        w->ComboPlaneta1->setCurrentIndex(ObjectItem(1));
        ASSERT_EQ(w->Grid1->model()->rowCount(), 3);
        w->Grid1->setCurrentIndex(w->Grid1->model()->index(0, 0));
        ASSERT_EQ(w->Edit1->text(), QString::fromUtf8("Slunce v Beranu"));
        ClearLine(w->Edit1);
        move();
        QApplication::processEvents();
        // Neither the current row, nor the selection, nor the dataset's row may follow the refused
        // move.
        EXPECT_EQ(w->Grid1->currentIndex().row(), 0);
        const QModelIndexList shown = w->Grid1->selectionModel()->selectedRows();
        ASSERT_EQ(shown.size(), 1);
        EXPECT_EQ(shown.front().row(), 0);
        EXPECT_EQ(DB.Astro()->currentIndex(), 0);
        // The title typed now belongs to the text the list shows.
        w->Edit1->setFocus();
        // The title is retyped and saved; the checks below show it reached row 0 and that the
        // other rows kept their own values.
        QTest::keyClicks(w->Edit1, QString::fromUtf8("Slunce v Beranu II"));
        w->ButtUloz->click();
        EXPECT_EQ(FileCount(emptySet, "Titul='Slunce v Beranu II' and Vyklad='první'"), 1);
        EXPECT_EQ(FileCount(emptySet, "Titul='Slunce v Blížencích' and Vyklad='třetí'"), 1);
        EXPECT_EQ(FileCount(emptySet, "Titul='Slunce v Býku' and Vyklad='druhý'"), 1);
        // Back to the first title for the next way.
        w->Grid1->setCurrentIndex(w->Grid1->model()->index(0, 0));
        // The first title is put back so the next move starts from the same three rows.
        ClearLine(w->Edit1);
        QTest::keyClicks(w->Edit1, QString::fromUtf8("Slunce v Beranu"));
        w->ButtUloz->click();
    }
}

// A text the file refuses (another program holds "texty.dbm") stays as the
// user wrote it, Save and Cancel stay on, and the next Save writes it; Cancel
// gives back what the file holds; a refused deletion is written the same way.
TEST_F(FrmAstroVykladTest, ATextTheFileRefusedStaysAndTheNextSaveWritesIt) {
    ASSERT_NO_FATAL_FAILURE(UseEmptySet());
    AddRow(emptySet, "1, 1, 1, 0, 0, 0, 0, 0, 'Slunce v Beranu', 'původní'");
    // Collects the messages the editor shows for refused writes; told is read after each step to
    // count them.
    shelltest::RefusedWrites refused(DB.texty);
    const std::vector<std::string>& told = refused.told;
    db::Connection other;
    ASSERT_TRUE(other.open(home->File("texty")));
    Open();
    w->ComboPlaneta1->setCurrentIndex(ObjectItem(1));
    ASSERT_EQ(w->Grid1->model()->rowCount(), 1);
    auto replaceText = [this](const QString& text) {
        w->Memo1->selectAll();
        Type(w->Memo1, text);
    };

    // An exclusive transaction on the second connection makes the editor's writes fail until it is
    // rolled back.
    ASSERT_TRUE(other.exec("BEGIN EXCLUSIVE"));
    replaceText(QString::fromUtf8("nový výklad"));
    w->ButtUloz->click();
    ASSERT_EQ(told.size(), 1u);
    // The message phrase holds the file name at %1; the text before it plus "texty.dbm" must start
    // the message, which rfind at position 0 checks.
    const std::string refusedHead = GetPhrase(1530).substr(0, GetPhrase(1530).find("%1"));
    EXPECT_EQ(told[0].rfind(refusedHead + "texty.dbm", 0), 0u) << told[0];
    EXPECT_TRUE(w->ButtUloz->isEnabled());
    EXPECT_TRUE(w->ButtZrus->isEnabled());
    EXPECT_EQ(w->Memo1->toPlainText(), QString::fromUtf8("nový výklad"));
    ASSERT_TRUE(other.exec("ROLLBACK"));
    EXPECT_EQ(FileCount(emptySet, "Vyklad='původní'"), 1);
    // Once the lock is released, the same Save writes the kept text and adds no new message.
    w->ButtUloz->click();
    EXPECT_EQ(FileCount(emptySet, "Vyklad='nový výklad'"), 1);
    EXPECT_EQ(FileCount(emptySet), 1);
    EXPECT_FALSE(w->ButtUloz->isEnabled());
    EXPECT_FALSE(w->ButtZrus->isEnabled());
    EXPECT_FALSE(DB.Astro()->UpdatesPending());
    EXPECT_EQ(told.size(), 1u);

    ASSERT_TRUE(other.exec("BEGIN EXCLUSIVE"));
    replaceText(QString::fromUtf8("třetí"));
    w->ButtUloz->click();
    EXPECT_EQ(told.size(), 2u);
    // Cancel after a refused save restores the last written text, not the refused one.
    w->ButtZrus->click();
    EXPECT_EQ(w->Memo1->toPlainText(), QString::fromUtf8("nový výklad"));
    EXPECT_FALSE(w->ButtUloz->isEnabled());
    EXPECT_FALSE(DB.Astro()->UpdatesPending());

    // Confirming the deletion while the file is locked empties the grid but leaves Save enabled;
    // the row stays in the file until the Save after the rollback.
    TFrmDotaz::QueuedAnswers = {6};
    w->ButtSmaz->click();
    EXPECT_EQ(told.size(), 3u);
    EXPECT_EQ(w->Grid1->model()->rowCount(), 0);
    EXPECT_TRUE(w->ButtUloz->isEnabled());
    ASSERT_TRUE(other.exec("ROLLBACK"));
    EXPECT_EQ(FileCount(emptySet), 1);
    w->ButtUloz->click();
    EXPECT_EQ(FileCount(emptySet), 0);
    EXPECT_FALSE(w->ButtUloz->isEnabled());
    EXPECT_EQ(told.size(), 3u);
}

TEST_F(FrmAstroVykladTest, AFixedStarKeepsItsWholeCode) {
    // A fixed star with code 305 in body slot 21; TearDown restores the slots.
    BodySlots[21] = Objekt{305, "Aldebaran"};
    ASSERT_NO_FATAL_FAILURE(UseEmptySet());
    Open();
    ASSERT_GT(ObjectItem(305), 0);
    w->ComboPlaneta1->setCurrentIndex(ObjectItem(305));
    w->ComboDum1->setCurrentIndex(10);
    w->ButtNovy->click();
    Type(w->Memo1, "Hvězda na vrcholu.");
    w->ButtUloz->click();
    // The stored Planeta1 is the full code 305.
    EXPECT_EQ(FileCount(emptySet, "Planeta1=305 and Dum1=10"), 1);
    EXPECT_EQ(w->Grid1->model()->rowCount(), 1);
}

TEST_F(FrmAstroVykladTest, DeletingAsksAndNoKeepsTheText) {
    Open();
    w->ComboPlaneta1->setCurrentIndex(ObjectItem(1));
    ASSERT_GT(w->Grid1->model()->rowCount(), 0);
    const long long before = FileCount("AstroCZ");
    // Answer 7 declines the deletion, so after the question the file count is unchanged.
    TFrmDotaz::QueuedAnswers = {7};
    w->ButtSmaz->click();
    EXPECT_TRUE(Shown(1239));
    EXPECT_EQ(FileCount("AstroCZ"), before);
    // The current row's title is read before deleting it so the file can be checked for its
    // removal.
    const std::string title = DB.Astro()->asText("Titul");
    TFrmDotaz::QueuedAnswers = {6};
    w->ButtSmaz->click();
    EXPECT_EQ(FileCount("AstroCZ"), before - 1);
    EXPECT_EQ(shelltest::QueryValue(home->File("texty"), "SELECT count(*) FROM AstroCZ WHERE Titul=?1",
                                    {db::Value(title)}).toInt(),
              0);
}

TEST_F(FrmAstroVykladTest, ANewSetIsActiveAndEmpty) {
    Open();
    const long long sets = FileCount("Sady");
    // Closing the dialog makes nothing; an empty name glows.
    TFrmSada::ModalSeam = [](TFrmSada& d) {
        // Button1 with an empty name must glow and keep the dialog open; Button2 then closes it
        // without creating a set.
        EXPECT_EQ(d.Edit1->placeholderText(), QString::fromStdString(GetPhrase(4241)));
        d.Button1->click();
        EXPECT_TRUE(GlowIsRed(d.Edit1));
        EXPECT_TRUE(d.isVisible());
        d.Button2->click();
    };
    w->Button1->click();
    EXPECT_EQ(FileCount("Sady"), sets);
    TFrmSada::ModalSeam = [](TFrmSada& d) {
        // Name and description are filled before Button1 confirms the new set.
        d.Edit1->setText("Moje výklady");
        d.Memo1->setPlainText("Pro kurz astrologie.");
        d.Button1->click();
    };
    w->Button1->click();
    EXPECT_EQ(FileCount("Sady"), sets + 1);
    const std::string tbl = ReadSetting(keys::Sada);
    // A created set's table name consists of digits only, and the new set becomes the saved
    // setting and the active dataset.
    EXPECT_TRUE(std::all_of(tbl.begin(), tbl.end(), [](char c) { return c >= '0' && c <= '9'; })) << tbl;
    EXPECT_EQ(DB.Astro()->tableName(), tbl);
    EXPECT_EQ(w->ListBox1->currentItem()->text(), "Moje výklady");
    EXPECT_EQ(w->Grid1->model()->rowCount(), 0);
    // The new table is empty for the other kinds too.
    w->RadioItems[2]->setChecked(true);
    EXPECT_EQ(w->Grid1->model()->rowCount(), 0);
    EXPECT_EQ(shelltest::QueryValue(home->File("texty"), "SELECT Popis FROM Sady WHERE Tbl=?1", {db::Value(tbl)}).toText(),
              "Pro kurz astrologie.");
}

TEST_F(FrmAstroVykladTest, ACreationThatFailsIsToldAndLeavesNoSet) {
    Open();
    // The trigger makes every insert into Sady fail. The table number is fixed at 777 so the test
    // can check that no table of that name is left behind.
    ASSERT_TRUE(DB.texty.exec("CREATE TRIGGER refuse BEFORE INSERT ON Sady BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    SetTableNameSource = [] { return uint32_t(777); };
    bool stayed = false;
    TFrmSada::ModalSeam = [&](TFrmSada& d) {
        d.Edit1->setText("Nová");
        d.Button1->click();
        // The dialog must stay open after the failure, so the user keeps the typed name.
        stayed = d.isVisible();
    };
    w->Button1->click();
    EXPECT_TRUE(stayed);
    EXPECT_TRUE(Shown(4242));
    EXPECT_FALSE(DB.texty.hasTable("777"));
    // The file keeps its three sets, and the list still shows three.
    EXPECT_EQ(FileCount("Sady"), 3);
    EXPECT_EQ(DB.Astro()->tableName(), "AstroCZ");
    EXPECT_EQ(w->ListBox1->count(), 3);
    // The trigger is dropped at the end because the suite shares the file.
    ASSERT_TRUE(DB.texty.exec("DROP TRIGGER refuse"));
}

TEST_F(FrmAstroVykladTest, RenamingChangesOnlyTheNameAndDescription) {
    Open();
    const long long texts = FileCount("AstroCZ");
    // Button2 opens the dialog on the active set, filled with its current name.
    TFrmSada::ModalSeam = [](TFrmSada& d) {
        EXPECT_EQ(d.Edit1->text(), "Česky");
        d.Edit1->setText("Čeština");
        d.Memo1->setPlainText("Opravené");
        d.Button1->click();
    };
    w->Button2->click();
    EXPECT_EQ(FileCount("Sady", "Tbl='AstroCZ' and Nazev='Čeština' and Popis='Opravené'"), 1);
    // Renaming rewrites only the Sady row; the set's table and the saved setting stay AstroCZ.
    EXPECT_EQ(FileCount("AstroCZ"), texts);
    EXPECT_EQ(w->ListBox1->currentItem()->text(), "Čeština");
    EXPECT_EQ(ReadSetting(keys::Sada), "AstroCZ");
}

TEST_F(FrmAstroVykladTest, PastedSetNamesAndTitlesAreStoredWithoutControlCharacters) {
    Open();
    // A new set and a renamed one: a line break, an escape and a direction override.
    TFrmSada::ModalSeam = [](TFrmSada& d) {
        // The line break becomes a space and the escape character is dropped, as the expected name
        // shows.
        d.Edit1->setText(QString::fromUtf8("Moje\nvýklady\x1b"));
        d.Button1->click();
    };
    w->Button1->click();
    const std::string tbl = ReadSetting(keys::Sada);
    EXPECT_EQ(FileCount("Sady", "Tbl='" + tbl + "' and Nazev='Moje výklady'"), 1);
    EXPECT_EQ(w->ListBox1->currentItem()->text(), "Moje výklady");
    TFrmSada::ModalSeam = [](TFrmSada& d) {
        // A leading direction override and a trailing CR LF are both removed.
        d.Edit1->setText(QString::fromUtf8("\xe2\x80\xae" "Opravené\r\n"));
        d.Button1->click();
    };
    w->Button2->click();
    EXPECT_EQ(FileCount("Sady", "Tbl='" + tbl + "' and Nazev='Opravené'"), 1);
    // Nothing but control characters is no name: the dialog stays with its glow.
    bool stayed = false;
    // A name made only of control characters counts as empty and glows like one, and the stored
    // name stays unchanged.
    TFrmSada::ModalSeam = [&](TFrmSada& d) {
        d.Edit1->setText(QStringLiteral("\r\n\t"));
        d.Button1->click();
        stayed = d.isVisible() && GlowIsRed(d.Edit1);
    };
    w->Button2->click();
    EXPECT_TRUE(stayed);
    EXPECT_EQ(FileCount("Sady", "Tbl='" + tbl + "' and Nazev='Opravené'"), 1);

    // A title pasted into the editor.
    w->ComboPlaneta1->setCurrentIndex(ObjectItem(1));
    // The title is pasted after the text so that only the title's characters are in question.
    w->ComboZnameni1->setCurrentIndex(1);
    ASSERT_TRUE(w->ButtNovy->isEnabled());
    w->ButtNovy->click();
    Type(w->Memo1, "Sebevědomé jednání.");
    w->Edit1->setFocus();
    w->Edit1->selectAll();
    w->Edit1->insert(QString::fromUtf8("Slunce\r\nv Beranu\x7f"));
    w->ButtUloz->click();
    // CR and LF each become a space, which gives the two spaces, and the DEL character is dropped.
    EXPECT_EQ(FileCount(tbl, "Typ=1 and Planeta1=1 and Znameni1=1 and Titul='Slunce  v Beranu'"), 1);
}

TEST_F(FrmAstroVykladTest, TheLastSetIsKept) {
    // Only AstroCZ is left, so deleting it must be refused and its texts kept.
    ASSERT_TRUE(DB.texty.exec("DELETE FROM Sady WHERE Tbl <> 'AstroCZ'"));
    ASSERT_TRUE(DB.TableSada->Refresh());
    Open();
    TFrmDotaz::QueuedAnswers = {6};
    w->Button3->click();
    EXPECT_TRUE(Shown(1236));
    EXPECT_EQ(FileCount("Sady"), 1);
    EXPECT_GT(FileCount("AstroCZ"), 0);
}

TEST_F(FrmAstroVykladTest, DeletingTheActiveSetActivatesTheFirstByName) {
    Open();
    ASSERT_EQ(w->ListBox1->currentItem()->text(), "Česky");
    TFrmDotaz::QueuedAnswers = {6};
    w->Button3->click();
    // After AstroCZ's table is dropped, AstroEN, listed as English, becomes the active set, the
    // saved setting and the open dataset.
    EXPECT_TRUE(Shown(1234));
    EXPECT_EQ(shelltest::QueryValue(home->File("texty"),
                                    "SELECT count(*) FROM sqlite_master WHERE name='AstroCZ'").toInt(),
              0);
    EXPECT_EQ(FileCount("Sady"), 2);
    EXPECT_EQ(ReadSetting(keys::Sada), "AstroEN");
    EXPECT_EQ(DB.Astro()->tableName(), "AstroEN");
    EXPECT_TRUE(DB.Astro()->isOpen());
    EXPECT_EQ(w->ListBox1->count(), 2);
    EXPECT_EQ(w->ListBox1->currentItem()->text(), "English");
    EXPECT_EQ(w->Grid1->model()->rowCount(), FileCount("AstroEN", "Typ=1"));
}

TEST_F(FrmAstroVykladTest, AFailedDeletionLeavesEverythingAsBefore) {
    Open();
    const long long texts = FileCount("AstroCZ");
    const int shown = w->Grid1->model()->rowCount();
    // The trigger makes the deletion of the Sady row fail; the set's table, its texts, the dataset
    // and the setting must all stay as they were.
    ASSERT_TRUE(DB.texty.exec("CREATE TRIGGER keep BEFORE DELETE ON Sady BEGIN SELECT RAISE(ABORT, 'kept'); END"));
    TFrmDotaz::QueuedAnswers = {6};
    w->Button3->click();
    EXPECT_TRUE(Shown(4244));
    EXPECT_EQ(FileCount("AstroCZ"), texts);
    EXPECT_EQ(FileCount("Sady"), 3);
    EXPECT_EQ(DB.Astro()->tableName(), "AstroCZ");
    EXPECT_TRUE(DB.Astro()->isOpen());
    EXPECT_EQ(w->Grid1->model()->rowCount(), shown);
    EXPECT_EQ(ReadSetting(keys::Sada), "AstroCZ");
    // Dropped because the suite shares the file.
    ASSERT_TRUE(DB.texty.exec("DROP TRIGGER keep"));
}

TEST_F(FrmAstroVykladTest, ASetWithAnInjectedTableNameIsRefused) {
    // The table name is bound as a value, so it reaches Sady exactly as written.
    ASSERT_TRUE(DB.texty.exec("INSERT INTO Sady (Nazev, Popis, Tbl) VALUES ('Zlá sada', '', ?1)", {db::Value(kInjected)}));
    ASSERT_TRUE(DB.TableSada->Refresh());
    Open();
    // Chosen in the list: it cannot be read and the active set stays.
    w->ListBox1->setCurrentRow(ListRowOf("Zlá sada"));
    // Choosing the set shows a refusal and puts the list back on the active set.
    EXPECT_TRUE(Shown(4240));
    EXPECT_EQ(DB.Astro()->tableName(), "AstroCZ");
    EXPECT_EQ(ReadSetting(keys::Sada), "AstroCZ");
    EXPECT_EQ(w->ListBox1->currentItem()->text(), "Česky");
    // Deleted: refused before any statement.
    TFrmDotaz::ShownTexts.clear();
    // DeleteInterpretationSet acts on the current row of the set table, so that row is located
    // first.
    ASSERT_TRUE(DB.TableSada->locate("Tbl", db::Value(kInjected)));
    TFrmDotaz::QueuedAnswers = {6};
    w->DeleteInterpretationSet();
    EXPECT_TRUE(Shown(4243));
    // The three sets plus this one stay.
    EXPECT_EQ(FileCount("Sady"), 4);
    EXPECT_GT(FileCount("AstroCZ"), 0);
    EXPECT_TRUE(DB.Astro()->isOpen());
}

// Pictures of the editor (natal texts of the Sun, transit texts of Saturn, a
// new partner text) and of the set dialog in Czech, Slovak and English:
// written only when ORBELUN_SCREENSHOT_DIR names a folder.
TEST_F(FrmAstroVykladTest, Screenshots) {
    const char* dir = std::getenv("ORBELUN_SCREENSHOT_DIR");
    // Without the variable the test is skipped, so a normal run writes no files.
    if (!dir || !*dir) GTEST_SKIP() << "ORBELUN_SCREENSHOT_DIR not set";
    const char* lang[3] = {"cz", "sk", "en"};
    const char* sets[3] = {"AstroCZ", "AstroSK", "AstroEN"};
    auto shot = [&](QWidget* win, int l, const char* what) {
        QApplication::processEvents();
        win->grab().save(QString("%1/FrmAstroVyklad-%2-%3.png").arg(dir, lang[l], what));
    };
    for (int l = 0; l < 3; ++l) {
        // Each pass switches the interface language and the matching set before opening the
        // editor.
        LanguageIndex = Byte(l);
        ApplyLanguage();
        SelectInterpretationSet(sets[l]);
        Open();
        w->ComboPlaneta1->setCurrentIndex(ObjectItem(1));
        w->Grid1->setCurrentIndex(w->Grid1->model()->index(2, 0));
        shot(w, l, "natal");
        w->RadioItems[2]->setChecked(true);
        w->ComboPlaneta1->setCurrentIndex(ObjectItem(7));
        w->ComboAspekt->setCurrentIndex(1);
        w->Grid1->setCurrentIndex(w->Grid1->model()->index(0, 0));
        shot(w, l, "transit");
        w->RadioItems[1]->setChecked(true);
        w->ComboPlaneta1->setCurrentIndex(ObjectItem(4));
        w->ComboZnameni1->setCurrentIndex(7);
        w->ComboAspekt->setCurrentIndex(3);
        w->ComboPlaneta2->setCurrentIndex(ObjectItem(5));
        w->ComboZnameni2->setCurrentIndex(10);
        w->ComboDum2->setCurrentIndex(11);
        w->ButtNovy->click();
        // The new partner text is saved with no text so the picture shows the red glow.
        w->ButtUloz->click();  // the empty text glows
        shot(w, l, "partner-new");
        // The seam replaces the modal run of the dialog, so each picture is taken while it is
        // shown.
        TFrmSada::ModalSeam = [&](TFrmSada& d) { shot(&d, l, "set"); };
        w->Button2->click();
        NewSetMode = true;
        TFrmSada::ModalSeam = [&](TFrmSada& d) {
            d.Button1->click();  // no name: the glow
            shot(&d, l, "newset");
        };
        w->Button1->click();
        // The seam is cleared, the new text is cancelled and the editor is closed so the next
        // language starts fresh.
        TFrmSada::ModalSeam = nullptr;
        w->ButtZrus->click();
        w->reject();
    }
    // The language is set back to index 0 for the tests that follow.
    LanguageIndex = 0;
    ApplyLanguage();
}

}  // namespace
