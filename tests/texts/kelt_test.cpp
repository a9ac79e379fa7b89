// The Celtic tree horoscope: its document, the shipped tree texts, the writes
// of the tree texts' editor, and both windows through their seams.
#include <gtest/gtest.h>

#include <cstdlib>

#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTextDocument>

#include <set>

#include "core/AstroCalcul.h"
#include "core/DateCodec.h"
#include "core/Phrases.h"
#include "core/Settings.h"
#include "shell/AppState.h"
#include "shell/Databases.h"
#include "shell/Dotaz.h"
#include "shell/Tables.h"
#include "support/file_seams.h"
#include "texts/KeltMay.h"
#include "texts/Keltove.h"
#include "texts/keltove/store.h"
#include "texts/support/texts_fixture.h"
#include "texts/texty/report.h"
#include "texts/texty/report_writer.h"
#include "ui/DatasetModel.h"
#include "ui/richtext/RichEditor.h"

namespace {

// Short form of GetPhrase, so the phrase numbers stay readable in the checks.
std::string P(int n) { return GetPhrase(n); }

// Each test works on chart slot 2, which is made current. Notices are answered automatically, and
// their texts are later read from TFrmDotaz::ShownTexts.
class Celtic : public textstest::TextsTest {
protected:
    testsupport::KeepFileSeams fileSeams_;
    void SetUp() override {
        TextsTest::SetUp();
        Person(2, "Eva", true);  // born 1 March 1985: the willow, tree 20
        CurrentChartSlot = 2;
        TFrmDotaz::AutoAnswer = true;
        InstallTableHooks();
    }
    void TearDown() override {
        // Both seams capture locals of the test that set them, so they are cleared before the
        // windows go. The global windows are then deleted and nulled, and the next
        // CreateCelticTreeWindows starts fresh.
        TFrmKeltMay::ModalSeam = nullptr;
        TFrmKelt::ModalSeam = nullptr;
        delete FrmKeltMay;
        delete FrmKelt;
        FrmKeltMay = nullptr;
        FrmKelt = nullptr;
        TextsTest::TearDown();
    }
    // The text of a tree in the file itself, read through a connection of its own.
    std::string StoredText(int tree, const char* column) {
        // A separate read-only connection shows what is really in the file, not what the shared
        // dataset holds.
        db::Connection c;
        EXPECT_TRUE(c.open(DB.kelt.path(), db::OpenMode::ReadOnly));
        const db::QueryResult r =
            c.query(std::string("SELECT ") + column + " FROM Kelt WHERE ID = ?", {db::Value(int64_t(tree))});
        // A failed query and a missing row both give an empty string, the same as an empty text.
        return r.ok && !r.rows.empty() ? r.rows[0][0].toText() : std::string();
    }
    std::string TreeName(int tree) {
        // Locating moves the shared dataset's current record, so TreeName and TreeText change
        // which tree is current.
        EXPECT_TRUE(DB.TableKelt->locate("ID", db::Value(int64_t(tree))));
        return DB.TableKelt->asText(KeltTreeField);
    }
    std::string TreeText(int tree) {
        EXPECT_TRUE(DB.TableKelt->locate("ID", db::Value(int64_t(tree))));
        return DB.TableKelt->asText(KeltTextField);
    }
    // Shows the Celtic window modally and lets its queued document be written.
    void ShowCeltic(const std::function<void(TFrmKeltMay&)>& play) {
        CreateCelticTreeWindows(nullptr);
        // The seam captures play by reference. It is only valid while ShowCelticTreeWindow runs,
        // which is why TearDown clears it.
        TFrmKeltMay::ModalSeam = [&](TFrmKeltMay& w) {
            QApplication::processEvents();
            QApplication::processEvents();
            play(w);
        };
        ShowCelticTreeWindow();
    }
    static QString Document(TFrmKeltMay& w) { return w.RTF1->document()->toPlainText(); }
};

TEST_F(Celtic, TheDocumentsRunsAndTexts) {
    RecordingReportWriter w;
    ASSERT_TRUE(WriteCelticTreeDocument(w));
    using K = RecordingReportWriter::Kind;
    // The writer records 11 entries in all. The checks pick the title (0), the name line (3), the
    // birth date (5), the tree heading (8) and its multi-line text (10).
    ASSERT_EQ(w.entries.size(), 11u);
    EXPECT_EQ(w.entries[0].format, RunFormat::Title);  // 24 points, bold
    EXPECT_EQ(w.entries[0].text, P(1124));
    EXPECT_EQ(w.entries[3].format, RunFormat::Line);  // 18 points
    EXPECT_EQ(w.entries[3].text, P(151) + " Eva");
    EXPECT_EQ(w.entries[5].text, P(253) + ": 01.03.1985");
    EXPECT_EQ(w.entries[8].format, RunFormat::Heading);  // 20 points, bold
    EXPECT_EQ(w.entries[8].text, TreeName(20));
    EXPECT_EQ(w.entries[10].kind, K::MultiLine);
    EXPECT_EQ(w.entries[10].text, TreeText(20));
    EXPECT_EQ(w.Transcript(), P(1124) + "\n\n" + P(151) + " Eva\n" + P(253) + ": 01.03.1985\n\n" + TreeName(20) + "\n" +
                                  TreeText(20));
    // The formats are checked through StyleOf as well, so the sizes in the comments above are held
    // by the code.
    const RunFormatStyle title = StyleOf(RunFormat::Title), line = StyleOf(RunFormat::Line),
                         tree = StyleOf(RunFormat::Heading);
    EXPECT_EQ(title.size, 24);
    EXPECT_TRUE(title.bold);
    EXPECT_EQ(line.size, 18);
    EXPECT_FALSE(line.bold);
    EXPECT_EQ(tree.size, 20);
    EXPECT_TRUE(tree.bold);
}

TEST_F(Celtic, TheTreeOfTheBirthDate) {
    struct Case {
        int month, day, tree;
    };
    // The sign boundaries: 21 March starts tree 1 and 23 September tree 2. 1 January and 31
    // December both give tree 14, so that sign wraps over the year's end. Year 2000 is a leap
    // year, so 29 February is a real date.
    const Case cases[] = {{3, 21, 1}, {9, 23, 2}, {6, 24, 12}, {12, 22, 13}, {2, 29, 19}, {1, 1, 14}, {12, 31, 14}};
    for (const Case& c : cases) {
        // This changes the date of slot 2, the chart the document is written for.
        ChartSlots[2].Datum = EncodeDate(2000, c.month, c.day);
        RecordingReportWriter w;
        ASSERT_TRUE(WriteCelticTreeDocument(w)) << c.month << "/" << c.day;
        EXPECT_EQ(w.entries[8].text, TreeName(c.tree)) << c.month << "/" << c.day;
    }
}

TEST_F(Celtic, ATreeWithoutItsRowGivesTheNoticeAndKeepsTheDocument) {
    RecordingReportWriter w;
    // A run written beforehand shows that a failed write leaves earlier content untouched.
    w.Text(RunFormat::Plain, "before");
    ASSERT_TRUE(DB.kelt.exec("DELETE FROM Kelt WHERE ID = 20"));
    // Refresh lets the dataset see the row deleted through the connection.
    DB.TableKelt->Refresh();
    EXPECT_FALSE(WriteCelticTreeDocument(w));
    EXPECT_EQ(TFrmDotaz::ShownTexts, std::vector<std::string>{P(1265)});
    EXPECT_EQ(w.Transcript(), "before");
    // A date that is no date has no tree either.
    TFrmDotaz::ShownTexts.clear();
    ChartSlots[2].Datum = 1e12;
    EXPECT_FALSE(WriteCelticTreeDocument(w));
    EXPECT_EQ(TFrmDotaz::ShownTexts, std::vector<std::string>{P(1265)});
    // 20 is the 21 shipped rows minus the one deleted, so neither failed write added a row.
    EXPECT_EQ(DB.TableKelt->recordCount(), 20);
}

TEST_F(Celtic, ATreeWithoutTextInTheLanguageGivesTheHeadingsAlone) {
    // With English selected and its text NULL, the heading still gives the tree's name. The text
    // entry is an empty string, not a failure.
    ASSERT_TRUE(DB.kelt.exec("UPDATE Kelt SET TextEN = NULL WHERE ID = 20"));
    DB.TableKelt->Refresh();
    LanguageIndex = 2;
    ApplyLanguage();
    RecordingReportWriter w;
    ASSERT_TRUE(WriteCelticTreeDocument(w));
    EXPECT_EQ(w.entries[8].text, "Willow");
    EXPECT_EQ(w.entries[10].text, "");
    EXPECT_EQ(w.entries[0].text, P(1124));
}

// Every day of a leap and of a common year finds exactly one tree, and every
// tree has its name and a text of some length in each language.
TEST_F(Celtic, TheShippedTreesCoverTheYearInThreeLanguages) {
    db::Dataset& k = *DB.TableKelt;
    // 21 rows with 21 distinct IDs running from 1 to 21 means the IDs are exactly 1..21.
    ASSERT_EQ(k.recordCount(), 21);
    std::set<int64_t> ids;
    for (int r = 0; r < k.recordCount(); ++r) {
        const db::Record rec = k.recordAt(r);
        ids.insert(rec.asInt("ID"));
        for (const char* c : {"StromCZ", "StromSK", "StromEN"}) EXPECT_FALSE(rec.asText(c).empty()) << c;
        for (const char* c : {"TextCZ", "TextSK", "TextEN"})
            EXPECT_GT(rec.asText(c).size(), 400u) << rec.asInt("ID") << " " << c;
    }
    EXPECT_EQ(ids.size(), 21u);
    EXPECT_EQ(*ids.begin(), 1);
    EXPECT_EQ(*ids.rbegin(), 21);
    for (int year : {2000, 2001})
        for (double d = EncodeDate(year, 1, 1); d < EncodeDate(year + 1, 1, 1); d += 1) {
            const int tree = CelticTreeSign(d);
            int rows = 0;
            for (int r = 0; r < k.recordCount(); ++r) rows += k.recordAt(r).asInt("ID") == tree;
            EXPECT_EQ(rows, 1) << DecodeDate(d).month << "/" << DecodeDate(d).day;
        }
}

TEST_F(Celtic, TheEditorsWritesReachTheFileAtOnce) {
    db::Dataset& k = *DB.TableKelt;
    ASSERT_TRUE(k.locate("ID", db::Value(int64_t(7))));
    // EditCurrentTree puts the dataset in Edit. PostTreeEdit writes the change and returns to
    // Browse, and the separate connection then confirms the file holds it.
    ASSERT_TRUE(keltstore::EditCurrentTree(k, "TextSK", "Nový text topoľa."));
    EXPECT_EQ(k.state(), db::DatasetState::Edit);
    std::string error;
    ASSERT_TRUE(keltstore::PostTreeEdit(k, &error)) << error;
    EXPECT_EQ(k.state(), db::DatasetState::Browse);
    EXPECT_EQ(StoredText(7, "TextSK"), "Nový text topoľa.");
    // Posting with nothing pending still succeeds.
    EXPECT_TRUE(keltstore::PostTreeEdit(k, &error));  // nothing pending
    EXPECT_EQ(k.recordCount(), 21);
    // Without a current tree nothing is edited and no row is made.
    k.setFilter([](const db::Record&) { return false; });
    k.setFiltered(true);
    EXPECT_FALSE(keltstore::EditCurrentTree(k, "TextSK", "x"));
    EXPECT_EQ(k.state(), db::DatasetState::Browse);
    k.setFiltered(false);
    EXPECT_EQ(k.recordCount(), 21);
}

TEST_F(Celtic, TheWindowShowsTheDocumentAndAnEditShowsAtOnce) {
    bool edited = false;
    // This seam runs when the Celtic window's Button1 opens the editor. After it returns, the
    // document must show the edited text.
    TFrmKelt::ModalSeam = [&](TFrmKelt& e) {
        EXPECT_EQ(e.windowTitle(), QString::fromStdString(P(1266)));
        ASSERT_TRUE(e.Grid1Model);
        EXPECT_EQ(e.Grid1Model->rowCount(), 21);
        EXPECT_GE(e.Grid1->columnWidth(0), 120);
        // The willow, the tree of the chart.
        ASSERT_TRUE(DB.TableKelt->locate("ID", db::Value(int64_t(20))));
        // ShowCurrentText loads the text of the tree just located into Memo1.
        e.ShowCurrentText();
        e.Memo1->setPlainText(QStringLiteral("Vrba ohýbá, ale nezlomí."));
        e.Button2->click();
        // edited is true only if Button2 also closed the editor.
        edited = !e.isVisible();
    };
    ShowCeltic([&](TFrmKeltMay& w) {
        EXPECT_EQ(w.windowTitle(), QString::fromStdString(P(1124)));
        EXPECT_TRUE(Document(w).contains(QString::fromStdString(TreeName(20))));
        EXPECT_TRUE(Document(w).startsWith(QString::fromStdString(P(1124))));
        w.Button1->click();
        // The tree text is the last run of the document, so the rewritten document ends with the
        // new text.
        EXPECT_TRUE(Document(w).endsWith(QStringLiteral("Vrba ohýbá, ale nezlomí.")));
    });
    EXPECT_TRUE(edited);
    // The edit reached the file, the dataset is back in Browse with no row added, and no notice
    // was shown.
    EXPECT_EQ(StoredText(20, "TextCZ"), "Vrba ohýbá, ale nezlomí.");
    EXPECT_EQ(DB.TableKelt->state(), db::DatasetState::Browse);
    EXPECT_EQ(DB.TableKelt->recordCount(), 21);
    EXPECT_TRUE(TFrmDotaz::ShownTexts.empty());
}

TEST_F(Celtic, ClosingTheEditorAnyWaySavesItsChange) {
    CreateCelticTreeWindows(nullptr);
    TFrmKelt::ModalSeam = [&](TFrmKelt& e) {
        ASSERT_TRUE(DB.TableKelt->locate("ID", db::Value(int64_t(3))));
        e.ShowCurrentText();
        e.Memo1->setPlainText(QStringLiteral("Líska."));
        e.reject();  // Escape or the window's close button
    };
    ShowCelticTreeEditor();
    // Even when the editor is rejected, the change must be in the file and the dataset back in
    // Browse.
    EXPECT_EQ(StoredText(3, "TextCZ"), "Líska.");
    EXPECT_EQ(DB.TableKelt->state(), db::DatasetState::Browse);
}

TEST_F(Celtic, AMissingTreeLeavesTheShownDocument) {
    ShowCeltic([&](TFrmKeltMay& w) {
        const QString before = Document(w);
        ASSERT_TRUE(DB.kelt.exec("DELETE FROM Kelt WHERE ID = 20"));
        DB.TableKelt->Refresh();
        // Rewriting after the row is gone fails and leaves the document that was shown before.
        EXPECT_FALSE(w.WriteCelticTreeDocument());
        EXPECT_EQ(Document(w), before);
    });
    // The notice is recorded once, read after the window returns.
    EXPECT_EQ(TFrmDotaz::ShownTexts, std::vector<std::string>{P(1265)});
}

TEST_F(Celtic, SavedNamesTakeTheirExtension) {
    std::vector<QString> opened;
    WriteBoolSetting(keys::RTFOpen, true);
    ShowCeltic([&](TFrmKeltMay& w) {
        const QString folder = QString::fromStdString(DataFolder) + "Dokument/";
        // Answers are taken in order. The first four saves name files, and the empty last answer
        // cancels the fifth save.
        std::vector<QString> answers = {folder + "tree", folder + "tree", folder + "tree", folder + "typed.pdf", ""};
        std::vector<QString> suffixes;
        // The stub records the suffix each button asks for and hands back the next answer.
        ChooseSaveFile = [&](QWidget*, const QString&, const QString&, const QString& suffix) {
            suffixes.push_back(suffix);
            const QString a = answers.front();
            answers.erase(answers.begin());
            return a;
        };
        OpenWithSystem = [&](const QString& p) {
            opened.push_back(p);
            return true;
        };
        w.ButtRTF->click();
        w.ButtTXT->click();
        w.ButtPDF->click();
        // The typed name already ends in .pdf, so the file stays typed.pdf with no suffix added
        // twice.
        w.ButtPDF->click();
        w.CheckBox1->click();  // open after saving: off
        EXPECT_FALSE(ReadBoolSetting(keys::RTFOpen));
        w.ButtRTF->click();  // cancelled
        EXPECT_EQ(suffixes, (std::vector<QString>{"rtf", "txt", "pdf", "pdf", "rtf"}));
        for (const char* name : {"tree.rtf", "tree.txt", "tree.pdf", "typed.pdf"})
            EXPECT_GT(QFileInfo(folder + name).size(), 0) << name;
        QFile txt(folder + "tree.txt");
        ASSERT_TRUE(txt.open(QIODevice::ReadOnly));
        EXPECT_TRUE(QString::fromUtf8(txt.readAll()).contains(QString::fromStdString(TreeName(20))));
    });
    const QString folder = QString::fromStdString(DataFolder) + "Dokument/";
    // RTFOpen was on for the four saves, so each saved file was opened. The cancelled fifth save
    // opened nothing.
    EXPECT_EQ(opened, (std::vector<QString>{folder + "tree.rtf", folder + "tree.txt", folder + "tree.pdf",
                                            folder + "typed.pdf"}));
}

TEST_F(Celtic, AFailedSaveIsReported) {
    ShowCeltic([&](TFrmKeltMay& w) {
        ChooseSaveFile = [](QWidget*, const QString&, const QString&, const QString&) {
            // A folder that does not exist makes the write fail.
            return QStringLiteral("/nonexistent-folder-of-the-test/tree.rtf");
        };
        bool opened = false;
        OpenWithSystem = [&](const QString&) { return opened = true; };
        w.ButtRTF->click();
        EXPECT_FALSE(opened);
    });
    ASSERT_EQ(TFrmDotaz::ShownTexts.size(), 1u);
    // rfind with position 0 matches only at the start, so this checks that the notice begins with
    // the phrase.
    EXPECT_EQ(TFrmDotaz::ShownTexts[0].rfind(P(1912), 0), 0u);
}

// Pictures of both windows for a look by eye: ORBELUN_SCREENSHOT_DIR names the folder.
TEST_F(Celtic, Screenshots) {
    const char* dir = std::getenv("ORBELUN_SCREENSHOT_DIR");
    if (!dir || !*dir) GTEST_SKIP() << "ORBELUN_SCREENSHOT_DIR not set";
    const char* lang[3] = {"cz", "sk", "en"};
    for (int l = 0; l < 3; ++l) {
        LanguageIndex = Byte(l);
        ApplyLanguage();
        // The editor is grabbed inside its seam when Button1 opens it, so each language gives a
        // picture of both windows.
        TFrmKelt::ModalSeam = [&](TFrmKelt& e) {
            // Several rounds of events let the window lay out and paint before the grab.
            for (int i = 0; i < 5; ++i) QApplication::processEvents();
            e.grab().save(QString("%1/FrmKelt-%2.png").arg(dir, lang[l]));
        };
        ShowCeltic([&](TFrmKeltMay& w) {
            for (int i = 0; i < 5; ++i) QApplication::processEvents();
            w.grab().save(QString("%1/FrmKeltMay-%2.png").arg(dir, lang[l]));
            w.Button1->click();
        });
    }
}

}  // namespace
