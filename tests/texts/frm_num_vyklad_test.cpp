// The numerology text editor on the shipped table "Numera": the rows of a
// choice, new, save, cancel and delete, the glows of an incomplete text, the
// columns of the other languages, and the table as closing leaves it. The
// writes are checked in the file.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest/QTest>
#include <functional>

#include "core/Phrases.h"
#include "shell/Databases.h"
#include "shell/Dotaz.h"
#include "texts/VykladyNumera.h"
#include "texts/vykladynumera/store.h"
#include "texts/support/systems_fixture.h"
#include "ui/Glow.h"

namespace {

QString P(int n) { return QString::fromStdString(GetPhrase(n)); }

class NumerologyEditor : public textstest::SystemsSuite {
protected:
    void SetUp() override {
        SystemsSuite::SetUp();
        CreateNumerologyEditor(nullptr);
    }
    void TearDown() override {
        TFrmNumVyklad::ModalSeam = nullptr;
        delete FrmNumVyklad;
    }
    static void Open(const std::function<void(TFrmNumVyklad&)>& play) {
        TFrmNumVyklad::ModalSeam = play;
        OpenNumerologyEditor();
        TFrmNumVyklad::ModalSeam = nullptr;
    }
    // Chooses digit occurrences: digit (1..9) and times (0..9).
    static void Digit(TFrmNumVyklad& w, int digit, int times) {
        w.RadioItems[1]->click();
        w.ComboCislo->setCurrentIndex(digit - 1);
        w.ComboKrat->setCurrentIndex(times);
    }
    static int Rows(const std::string& where) {
        return static_cast<int>(TextsValue("select count(*) from Numera where " + where).toInt());
    }
};

TEST_F(NumerologyEditor, OpensOnLifeNumberOneAndFiltersEachChoice) {
    Open([](TFrmNumVyklad& w) {
        EXPECT_EQ(w.windowTitle(), P(436));
        EXPECT_TRUE(w.RadioItems[0]->isChecked());
        EXPECT_EQ(w.ComboCislo->count(), 9);
        EXPECT_EQ(w.ComboKrat->count(), 10);
        EXPECT_EQ(w.ComboKrat->itemText(3), "3x");
        EXPECT_FALSE(w.ComboKrat->isEnabled());
        EXPECT_EQ(w.Edit1->text(), "Životní číslo 1");
        EXPECT_FALSE(w.Button2->isEnabled());
        EXPECT_TRUE(w.Button5->isEnabled());
        EXPECT_FALSE(GlowIsOn(w.Edit1));
        EXPECT_EQ(w.ShadowEdit, GlowOf(w.Edit1));

        Digit(w, 5, 3);
        EXPECT_TRUE(w.ComboKrat->isEnabled());
        EXPECT_EQ(DB.TableNumera->recordCount(), 1);
        EXPECT_EQ(w.Edit1->text(), "Číslo 5 – třikrát");
        w.RadioItems[0]->click();
        w.ComboCislo->setCurrentIndex(3);
        EXPECT_EQ(w.Edit1->text(), "Životní číslo 4");
        EXPECT_FALSE(w.ComboKrat->isEnabled());
    });
    // Closed: the whole table again for the report.
    EXPECT_FALSE(DB.TableNumera->filtered());
    EXPECT_EQ(DB.TableNumera->recordCount(), 99);
}

TEST_F(NumerologyEditor, DeleteThenANewTextWithItsHeadingInOneLanguageOnly) {
    Open([](TFrmNumVyklad& w) {
        Digit(w, 5, 3);
        TFrmDotaz::QueuedAnswers = {6};
        w.Button5->click();
        ASSERT_EQ(TFrmDotaz::ShownTexts.size(), 1u);
        EXPECT_EQ(TFrmDotaz::ShownTexts[0], GetPhrase(1239));
        EXPECT_TRUE(DB.TableNumera->isEmpty());
        EXPECT_TRUE(w.Button2->isEnabled());
        EXPECT_FALSE(w.Button5->isEnabled());
        EXPECT_TRUE(w.Edit1->isReadOnly());

        w.Button2->click();
        EXPECT_EQ(w.Edit1->text(), P(434) + " 5: 3x");
        EXPECT_FALSE(w.Button2->isEnabled());
        EXPECT_TRUE(w.Memo1->hasFocus() || !QApplication::focusWidget());
        w.Memo1->insertPlainText(QStringLiteral("Tři pětky vidí daleko."));
        w.Button1->click();
        EXPECT_EQ(DB.TableNumera->state(), db::DatasetState::Browse);
        EXPECT_FALSE(w.Button2->isEnabled());
        EXPECT_TRUE(w.Button5->isEnabled());
    });
    // The deletion and the new row are in the file; the other languages' columns are null.
    EXPECT_EQ(Rows("Typ=2 and Cislo=5 and Krat=3"), 1);
    EXPECT_EQ(TextsValue("select TextCZ from Numera where Typ=2 and Cislo=5 and Krat=3").toText(),
              "Tři pětky vidí daleko.");
    EXPECT_EQ(Rows("Typ=2 and Cislo=5 and Krat=3 and TitulSK is null and TextEn is null and TitulEN is null"), 1);
}

TEST_F(NumerologyEditor, APastedHeadingIsStoredWithoutItsControlCharacters) {
    Open([](TFrmNumVyklad& w) {
        w.ComboCislo->setCurrentIndex(3);
        w.Edit1->setFocus();
        w.Edit1->selectAll();
        w.Edit1->insert(QString::fromUtf8("\xe2\x80\xae" "Životní\r\nčíslo 4\x1b"));
        w.Button1->click();
        EXPECT_EQ(DB.TableNumera->state(), db::DatasetState::Browse);
    });
    EXPECT_EQ(TextsValue("select TitulCZ from Numera where Typ=1 and Cislo=4").toText(), "Životní  číslo 4");
}

TEST_F(NumerologyEditor, EditingInEnglishLeavesTheOtherLanguagesUntouched) {
    UseLanguage(2);
    const std::string czech = TextsValue("select TextCZ from Numera where Typ=1 and Cislo=4").toText();
    Open([](TFrmNumVyklad& w) {
        w.ComboCislo->setCurrentIndex(3);
        EXPECT_EQ(w.Edit1->text(), "Life number 4");
        EXPECT_EQ(w.Label3->text(), P(1232) + ":");
        w.Memo1->setPlainText(QStringLiteral("Four builds."));
        // Switching the choice saves the complete text first.
        w.ComboCislo->setCurrentIndex(0);
        EXPECT_EQ(DB.TableNumera->state(), db::DatasetState::Browse);
    });
    EXPECT_EQ(TextsValue("select TextEn from Numera where Typ=1 and Cislo=4").toText(), "Four builds.");
    EXPECT_EQ(TextsValue("select TextCZ from Numera where Typ=1 and Cislo=4").toText(), czech);
}

TEST_F(NumerologyEditor, AnIncompleteTextGlowsStaysAndIsDroppedAtTheClose) {
    const int before = Rows("1=1");
    Open([&](TFrmNumVyklad& w) {
        Digit(w, 7, 9);
        TFrmDotaz::QueuedAnswers = {6};
        w.Button5->click();
        ASSERT_TRUE(DB.TableNumera->isEmpty());
        w.Button2->click();
        // No text: the memo glows red and nothing is saved.
        w.Button1->click();
        EXPECT_TRUE(GlowIsRed(w.Memo1));
        EXPECT_EQ(DB.TableNumera->state(), db::DatasetState::Insert);
        // An empty heading is named first.
        w.Memo1->insertPlainText(QStringLiteral("Sedm sedmiček."));
        w.Edit1->selectAll();
        QTest::keyClick(w.Edit1, Qt::Key_Delete);
        w.Button1->click();
        EXPECT_TRUE(GlowIsRed(w.Edit1));
        EXPECT_EQ(DB.TableNumera->state(), db::DatasetState::Insert);
        // Switching the choice keeps the unfinished text and its choice on the screen.
        w.ComboCislo->setCurrentIndex(0);
        EXPECT_EQ(w.ComboCislo->currentIndex(), 6);
        EXPECT_EQ(DB.TableNumera->state(), db::DatasetState::Insert);
        // Cancel drops it; New again, and the close drops the incomplete row.
        w.Button4->click();
        EXPECT_EQ(DB.TableNumera->state(), db::DatasetState::Browse);
        EXPECT_FALSE(GlowIsOn(w.Edit1));
        EXPECT_TRUE(w.Button2->isEnabled());
        w.Button2->click();
        w.close();
    });
    EXPECT_EQ(DB.TableNumera->state(), db::DatasetState::Browse);
    EXPECT_FALSE(DB.TableNumera->filtered());
    // The deletion is pending in memory and no half row was added.
    EXPECT_EQ(DB.TableNumera->recordCount(), before - 1);
    EXPECT_EQ(Rows("Typ=2 and Cislo=7 and Krat=9 and TextCZ is null"), 0);
}

}  // namespace
