// The degree symbolism window: what leaving a degree does to its row (a table
// of cases), the writes on a copy of the shipped "Symbol", and the window on
// it through its seam.
#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include "core/NumberFormat.h"
#include "core/Phrases.h"
#include "shell/Databases.h"
#include "shell/Tables.h"
#include "texts/Symbol.h"
#include "texts/support/texts_fixture.h"
#include "texts/symbol/rules.h"
#include "texts/symbol/store.h"

namespace {

using W = DegreeWrite;

TEST(SymbolRules, LeavingADegreeWritesOnlyTextAndKeepsOtherLanguages) {
    struct Case {
        const char* what;
        DegreeTexts row;
        int column;
        std::string typed;
        DegreeWrite expected;
    };
    const DegreeTexts none;
    const DegreeTexts czOnly{true, {"text", "", ""}};
    const DegreeTexts skOnly{true, {"", "slovensky", ""}};
    const DegreeTexts empty{true, {"", "", ""}};
    const DegreeTexts czAndSk{true, {"text", "slovensky", ""}};
    const Case cases[] = {
        {"stepping over a degree without a row", none, 0, "", W::Nothing},
        {"blanks are no text", none, 0, " \n\t", W::Nothing},
        {"typed on a degree without a row", none, 0, "new", W::Insert},
        {"unchanged text", czOnly, 0, "text", W::Nothing},
        {"changed text", czOnly, 0, "other", W::Update},
        {"the last text cleared", czOnly, 0, "", W::Remove},
        {"the last text blanked", czOnly, 0, "  ", W::Remove},
        {"a Czech user steps over a Slovak text", skOnly, 0, "", W::Nothing},
        {"a Czech user clears beside a Slovak text", czAndSk, 0, "", W::Update},
        {"an English text beside a Slovak one", skOnly, 2, "English", W::Update},
        {"an empty row left behind goes", empty, 1, "", W::Remove},
    };
    for (const Case& c : cases) EXPECT_EQ(LeaveDegree(c.row, c.column, c.typed), c.expected) << c.what;
    EXPECT_EQ(NoteColumnIndex("NoteSK"), 1);
    EXPECT_EQ(NoteColumnIndex("NoteEN"), 2);
}

class SymbolStore : public textstest::TextsTest {
protected:
    void SetUp() override {
        TextsTest::SetUp();
        InstallTableHooks();
    }
    // The rows of "Symbol" in the file: "Typ/Uhel/CZ/SK/EN" per row of a degree, of the
    // systems that ship no texts (system 1 ships every degree).
    std::vector<std::string> FileRows(int degree) {
        db::QueryResult r = DB.texty.query("SELECT Typ, Uhel, NoteCZ, NoteSK, NoteEN FROM Symbol WHERE Uhel = ?1 AND Typ > 1 ORDER BY Typ",
                                           {db::Value(int64_t(degree))});
        std::vector<std::string> out;
        for (const db::Row& row : r.rows) {
            std::string s;
            for (const db::Value& v : row) s += (s.empty() ? "" : "/") + (v.isNull() ? std::string("-") : v.toText());
            out.push_back(s);
        }
        return out;
    }
    void WriteRemovals() { (void)WriteChangesThrough(*DB.TableSymbol); }
};

TEST_F(SymbolStore, TextIsStoredRowByRowAndARowGoesOnlyWithItsLastLanguage) {
    db::Dataset& t = *DB.TableSymbol;
    ASSERT_TRUE(LeaveDegreeText(t, 2, 100, 0, ""));
    EXPECT_TRUE(FileRows(100).empty());
    ASSERT_TRUE(LeaveDegreeText(t, 2, 100, 0, "Český text"));
    EXPECT_EQ(FileRows(100), (std::vector<std::string>{"2/100/Český text/-/-"}));
    ASSERT_TRUE(LeaveDegreeText(t, 2, 100, 1, "Slovenský text"));
    ASSERT_TRUE(LeaveDegreeText(t, 3, 100, 2, "Third system"));
    EXPECT_EQ(FileRows(100), (std::vector<std::string>{"2/100/Český text/Slovenský text/-", "3/100/-/-/Third system"}));
    // Clearing the Czech text keeps the row for its Slovak text.
    ASSERT_TRUE(LeaveDegreeText(t, 2, 100, 0, ""));
    WriteRemovals();
    EXPECT_EQ(FileRows(100), (std::vector<std::string>{"2/100//Slovenský text/-", "3/100/-/-/Third system"}));
    // Clearing the last one removes the row; the other system keeps its own.
    ASSERT_TRUE(LeaveDegreeText(t, 2, 100, 1, "\n"));
    WriteRemovals();
    EXPECT_EQ(FileRows(100), (std::vector<std::string>{"3/100/-/-/Third system"}));
    EXPECT_FALSE(ReadDegree(t, 2, 100).stored);
    // A shipped degree keeps its texts when a user steps through it.
    const DegreeTexts shipped = ReadDegree(t, 1, 0);
    ASSERT_TRUE(shipped.stored);
    ASSERT_TRUE(LeaveDegreeText(t, 1, 0, 2, shipped.notes[2]));
    EXPECT_EQ(ReadDegree(t, 1, 0).notes, shipped.notes);
}

class SymbolWindow : public textstest::TextsTest {
protected:
    void SetUp() override {
        TextsTest::SetUp();
        InstallTableHooks();
        CreateSymbolWindow(nullptr);
    }
    void TearDown() override {
        TFrmSymbol::ModalSeam = nullptr;
        delete FrmSymbol;
        TextsTest::TearDown();
    }
    // Opens the window; `user` plays the user while it is shown.
    void Open(const std::function<void(TFrmSymbol&)>& user) {
        TFrmSymbol::ModalSeam = user;
        OpenSymbolWindow();
        TFrmSymbol::ModalSeam = nullptr;
    }
    int Rows() { return DB.TableSymbol->totalCount(); }
};

TEST_F(SymbolWindow, OpensOnDegreeZeroOfSystemOneWithItsCaptions) {
    Open([](TFrmSymbol& w) {
        EXPECT_EQ(w.windowTitle().toStdString(), GetPhrase(558));
        EXPECT_EQ(w.Label2->text().toStdString(), GetPhrase(654) + ":");
        EXPECT_EQ(w.Radio1Item[2]->text().toStdString(), GetPhrase(563));
        EXPECT_EQ(w.SpinBox1->value(), 0);
        EXPECT_TRUE(w.Radio1Item[0]->isChecked());
        EXPECT_EQ(w.Label1->text().toStdString(), FormatSignPosition(0));
        EXPECT_NE(w.Memo1->toPlainText().indexOf(QStringLiteral("Sirka")), -1);
        // The label follows the spin box to the last degree of Pisces.
        w.SpinBox1->setValue(359);
        EXPECT_EQ(w.Label1->text().toStdString(), "29 " + GetPhrase(905) + " 00");
        w.Radio1Item[1]->setChecked(true);
        w.SpinBox1->setValue(17);
    });
    // Opened again: degree 0 of system 1.
    Open([](TFrmSymbol& w) {
        EXPECT_EQ(w.SpinBox1->value(), 0);
        EXPECT_TRUE(w.Radio1Item[0]->isChecked());
    });
}

TEST_F(SymbolWindow, SteppingWritesOnlyTypedTextAndClearingRemovesTheRow) {
    const int shipped = Rows();
    Open([&](TFrmSymbol& w) {
        w.Radio1Item[1]->setChecked(true);
        for (int d = 1; d <= 40; ++d) w.SpinBox1->setValue(d);  // every step over empty degrees
        EXPECT_EQ(Rows(), shipped);
        w.Memo1->setPlainText(QStringLiteral("Stupeň čtyřicet"));
        w.SpinBox1->setValue(41);
        EXPECT_EQ(Rows(), shipped + 1);
        EXPECT_TRUE(w.Memo1->toPlainText().isEmpty());
        w.SpinBox1->setValue(40);
        EXPECT_EQ(w.Memo1->toPlainText(), QStringLiteral("Stupeň čtyřicet"));
        w.Memo1->clear();
        w.Radio1Item[2]->setChecked(true);
        EXPECT_EQ(Rows(), shipped);
        // Typed and closed: the close stores it.
        w.Memo1->setPlainText(QStringLiteral("Třetí soustava"));
        w.Button1->click();
    });
    EXPECT_EQ(ReadDegree(*DB.TableSymbol, 3, 40).notes[0], "Třetí soustava");
    EXPECT_FALSE(ReadDegree(*DB.TableSymbol, 2, 40).stored);
}

TEST_F(SymbolWindow, ARowOfAnotherLanguageSurvivesACzechUserSteppingThroughIt) {
    // Degree 200 ships all three texts: keep only a Slovak one.
    ASSERT_TRUE(LeaveDegreeText(*DB.TableSymbol, 1, 200, 0, ""));
    ASSERT_TRUE(LeaveDegreeText(*DB.TableSymbol, 1, 200, 2, ""));
    ASSERT_TRUE(LeaveDegreeText(*DB.TableSymbol, 1, 200, 1, "Len po slovensky"));
    Open([](TFrmSymbol& w) {
        w.SpinBox1->setValue(200);
        EXPECT_TRUE(w.Memo1->toPlainText().isEmpty());
        w.SpinBox1->setValue(201);
    });
    EXPECT_EQ(ReadDegree(*DB.TableSymbol, 1, 200).notes[1], "Len po slovensky");
    // A Slovak user sees it.
    LanguageIndex = 1;
    ApplyLanguage();
    Open([](TFrmSymbol& w) {
        w.SpinBox1->setValue(200);
        EXPECT_EQ(w.Memo1->toPlainText(), QStringLiteral("Len po slovensky"));
        EXPECT_EQ(w.windowTitle().toStdString(), GetPhrase(558));
    });
}

}  // namespace
