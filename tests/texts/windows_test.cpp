// The report window, the report sections dialog and the set choice, driven directly.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTextBlock>
#include <QTextFragment>
#include <QTextImageFormat>
#include <QtTest/QTest>
#include <filesystem>

#include "core/Phrases.h"
#include "core/Settings.h"
#include "shell/AppState.h"
#include "shell/Databases.h"
#include "shell/Dotaz.h"
#include "support/file_seams.h"
#include "texts/Texty.h"
#include "texts/Vyklady.h"
#include "texts/support/texts_fixture.h"
#include "ui/richtext/Document.h"
#include "ui/richtext/RichEditor.h"

namespace {

class Windows : public textstest::TextsTest {
protected:
    testsupport::KeepFileSeams fileSeams_;
    void SetUp() override {
        TextsTest::SetUp();
        ChooseBodies(3);
        Person(2, "Eva", true);
        Cusps(2, 15);
        Place(2, 1, 340.5, 11);
        CurrentChartSlot = 2;
        ReportMode = kChartReport;
        CreateTextWindows(nullptr);
        // Filled with one plain colour; at the report's picture width of 550 this 800x700 image
        // gets height 481 (550*700/800 = 481.25, rounded down), the value checked after the report
        // is shown.
        wheel = QImage(800, 700, QImage::Format_RGB32);
        wheel.fill(QColor(20, 40, 160));
        // The lambda reads the member each time it runs, so reassigning wheel later changes only
        // the pictures inserted after that point.
        WheelPictureSource = [this] { return WheelPictureShot{wheel, wheel.size()}; };
        opened.clear();
        // Replaced so nothing is launched: each path the window would open is recorded in order,
        // and the call reports success.
        OpenWithSystem = [this](const QString& p) {
            opened.push_back(p);
            return true;
        };
        // Set before any test clicks a button that can raise a query; the tests later read the
        // query texts from TFrmDotaz::ShownTexts.
        TFrmDotaz::AutoAnswer = true;
    }
    void TearDown() override {
        // Deletes the three windows made by CreateTextWindows, then clears the globals so no later
        // code sees a deleted window and the next SetUp starts fresh.
        for (QWidget* w : {static_cast<QWidget*>(FrmTextyVykladu), static_cast<QWidget*>(FrmVyklady),
                           static_cast<QWidget*>(FrmVyberSady)})
            delete w;
        FrmTextyVykladu = nullptr;
        FrmVyklady = nullptr;
        FrmVyberSady = nullptr;
        TextsTest::TearDown();
    }
    // Shows the report window and lets its queued build run.
    void ShowReport() {
        ShowReportWindow();
        // Run twice so that work posted during the first pass also runs before the test reads the
        // document.
        QApplication::processEvents();
        QApplication::processEvents();
    }
    // Walks every block and every fragment of RTF1's document and collects the image formats in
    // document order, so a picture inserted at the caret can appear before an older one.
    std::vector<QTextImageFormat> Pictures() {
        std::vector<QTextImageFormat> out;
        QTextDocument* d = FrmTextyVykladu->RTF1->document();
        for (QTextBlock b = d->begin(); b.isValid(); b = b.next())
            for (auto it = b.begin(); !it.atEnd(); ++it)
                if (it.fragment().charFormat().isImageFormat()) out.push_back(it.fragment().charFormat().toImageFormat());
        return out;
    }
    QImage wheel;
    std::vector<QString> opened;
};

TEST(ReportPicture, HeightForTheWidthOf550) {
    struct Case {
        int w, h, expected;
    };
    // The cases scale the height to a width of 550 and round, and halves go to the even neighbour:
    // 550*500/600 = 458.3 gives 458, 550*1/100 = 5.5 gives 6, 550*3/100 = 16.5 gives 16, and a
    // zero width gives 0 rather than a division fault.
    for (const Case c : {Case{800, 700, 481}, Case{600, 500, 458}, Case{100, 1, 6}, Case{100, 3, 16}, Case{0, 10, 0}})
        EXPECT_EQ(ReportPictureHeight(c.w, c.h), c.expected) << c.w << "x" << c.h;
}

TEST_F(Windows, ShowingBuildsTheReportWithThePictureAndCaptions) {
    WriteBoolSetting("Vyklad8", true);
    ShowReport();
    EXPECT_EQ(FrmTextyVykladu->windowTitle().toStdString(), GetPhrase(326));
    EXPECT_EQ(FrmTextyVykladu->ButtObr->text().toStdString(), GetPhrase(650));
    EXPECT_TRUE(FrmTextyVykladu->CheckBox1->isChecked());
    EXPECT_TRUE(FrmTextyVykladu->ButtObr->isVisibleTo(FrmTextyVykladu));
    EXPECT_EQ(FrmTextyVykladu->RTF1->DefaultFontSize(), 14);
    const QString text = FrmTextyVykladu->RTF1->toPlainText();
    EXPECT_TRUE(text.startsWith(QString::fromStdString(GetPhrase(364))));
    EXPECT_TRUE(text.contains(QStringLiteral("Slunce v Rybách")));
    auto pics = Pictures();
    ASSERT_EQ(pics.size(), 1u);
    EXPECT_EQ(pics[0].width(), 550);
    EXPECT_EQ(pics[0].height(), 481);
    // The picture is also written as sghd.jpg in the data folder while the window is open; the
    // check at the end shows that closing deletes it.
    EXPECT_TRUE(QFile::exists(QString::fromStdString(DataFolder + "sghd.jpg")));
    // A second insert at the caret keeps the first picture as it was.
    QByteArray first;
    richtext::PictureKind kind;
    // The stored bytes of the first picture are kept to prove that the second insert does not
    // rewrite them.
    ASSERT_TRUE(richtext::PictureBytes(FrmTextyVykladu->RTF1->document(), pics[0].name(), &first, &kind));
    EXPECT_EQ(kind, richtext::PictureKind::Jpeg);
    // A 100x3 image becomes 550 wide and 16 high, which sets the second picture apart from the
    // first, 481 high.
    wheel = QImage(100, 3, QImage::Format_RGB32);
    wheel.fill(Qt::yellow);
    FrmTextyVykladu->ButtObr->click();
    pics = Pictures();
    ASSERT_EQ(pics.size(), 2u);
    QByteArray again;
    // Either name is accepted because the caret decides whether the new picture lands before or
    // after the first one.
    ASSERT_TRUE(richtext::PictureBytes(FrmTextyVykladu->RTF1->document(), pics[1].name(), &again, &kind) ||
                richtext::PictureBytes(FrmTextyVykladu->RTF1->document(), pics[0].name(), &again, &kind));
    int heights16 = 0;
    for (const auto& p : pics) heights16 += p.height() == 16;
    EXPECT_EQ(heights16, 1);
    QByteArray stillFirst;
    // The first picture is found by its height, not by its position, so the check holds whichever
    // order the inserts took.
    for (const auto& p : pics)
        if (p.height() == 481) ASSERT_TRUE(richtext::PictureBytes(FrmTextyVykladu->RTF1->document(), p.name(), &stillFirst, &kind));
    EXPECT_EQ(stillFirst, first);
    // Closing removes the temporary picture.
    FrmTextyVykladu->Button1->click();
    EXPECT_FALSE(FrmTextyVykladu->isVisible());
    EXPECT_FALSE(QFile::exists(QString::fromStdString(DataFolder + "sghd.jpg")));
}

TEST_F(Windows, NumerologyReportHidesThePictureButtonAndModeThreeBuildsNothing) {
    ReportMode = kNumerologyReport;
    ShowReport();
    EXPECT_FALSE(FrmTextyVykladu->ButtObr->isVisibleTo(FrmTextyVykladu));
    EXPECT_TRUE(FrmTextyVykladu->RTF1->toPlainText().startsWith(QString::fromStdString(GetPhrase(557))));
    FrmTextyVykladu->close();
    // Filled after closing, so the next show in kCallersDocument mode must leave this text
    // untouched instead of building a report over it.
    FrmTextyVykladu->RTF1->setPlainText(QStringLiteral("filled by the caller"));
    ReportMode = kCallersDocument;
    ShowReport();
    EXPECT_EQ(FrmTextyVykladu->RTF1->toPlainText(), QStringLiteral("filled by the caller"));
    // No picture file is written when the document comes from the caller.
    EXPECT_FALSE(QFile::exists(QString::fromStdString(DataFolder + "sghd.jpg")));
}

TEST_F(Windows, SavingAddsTheExtensionOpensByTheSettingAndReportsFailures) {
    ShowReport();
    std::vector<QString> suffixes;
    QString answer;
    // Records the suffix each button asks for and returns answer, captured by reference, so each
    // assignment before a click sets that click's reply; an empty answer acts as a cancelled
    // dialog.
    ChooseSaveFile = [&](QWidget*, const QString& folder, const QString&, const QString& suffix) {
        suffixes.push_back(suffix);
        EXPECT_TRUE(QDir(folder).exists());
        EXPECT_EQ(folder.toStdString(), DataFolder + "Dokument");
        return answer;
    };
    const QString dir = QString::fromStdString(DataFolder + "Dokument/");
    answer = dir + "report";
    FrmTextyVykladu->ButtRTF->click();
    answer = dir + "plain";
    FrmTextyVykladu->ButtTXT->click();
    // The PDF button keeps a typed ".txt" extension but still writes PDF content, as the "%PDF-"
    // header check below shows.
    answer = dir + "a.txt";
    FrmTextyVykladu->ButtPDF->click();  // a typed extension stays
    EXPECT_EQ(suffixes, (std::vector<QString>{"rtf", "txt", "pdf"}));
    EXPECT_TRUE(QFile::exists(dir + "report.rtf"));
    EXPECT_TRUE(QFile::exists(dir + "plain.txt"));
    QFile pdf(dir + "a.txt");
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.read(5) == "%PDF-");
    // All three files are opened because CheckBox1 starts checked, as the first test shows.
    EXPECT_EQ(opened, (std::vector<QString>{dir + "report.rtf", dir + "plain.txt", dir + "a.txt"}));
    // "RTFOpen" off: nothing is opened; the box stores the setting.
    FrmTextyVykladu->CheckBox1->click();
    EXPECT_FALSE(ReadBoolSetting("RTFOpen", true));
    opened.clear();
    answer = dir + "second";
    FrmTextyVykladu->ButtRTF->click();
    EXPECT_TRUE(opened.empty());
    // A cancelled dialog writes and opens nothing.
    FrmTextyVykladu->CheckBox1->click();
    answer.clear();
    FrmTextyVykladu->ButtTXT->click();
    EXPECT_TRUE(opened.empty());
    // A target that cannot be written is reported with its name; nothing is opened.
    TFrmDotaz::ShownTexts.clear();
    // A folder that does not exist makes the write fail; the single query text must hold both the
    // failure phrase and the path.
    answer = dir + "missing/folder/x.rtf";
    FrmTextyVykladu->ButtRTF->click();
    ASSERT_EQ(TFrmDotaz::ShownTexts.size(), 1u);
    EXPECT_NE(TFrmDotaz::ShownTexts[0].find(GetPhrase(1912)), std::string::npos);
    EXPECT_NE(TFrmDotaz::ShownTexts[0].find("missing/folder/x.rtf"), std::string::npos);
    EXPECT_TRUE(opened.empty());
}

// The TXT file of a report whose set holds a blob text and rows without keys:
// neither the blob's bytes nor the keyless rows reach the file.
TEST_F(Windows, TextFileHoldsNoBytesOfBlobsNorRowsWithoutKeys) {
    ASSERT_TRUE(DB.texty.exec("CREATE TABLE T (Typ integer, Planeta1 integer, Znameni1 integer, Dum1 integer, "
                              "Aspekt integer, Planeta2 integer, Znameni2 integer, Dum2 integer, Titul text, Vyklad text)"));
    // The first row's Vyklad is a blob literal, not text; the export must leave out its bytes
    // while keeping the row's title.
    ASSERT_TRUE(DB.texty.exec("INSERT INTO T VALUES (1,1,12,11,0,0,0,0,'Sun title',X'414243004445460A00')"));
    ASSERT_TRUE(DB.texty.exec("INSERT INTO T VALUES (1,1,12,0,0,0,0,0,'Sun sign','plain words')"));
    // NULL in the key columns makes this row keyless; neither its title nor its text may reach the
    // file.
    ASSERT_TRUE(DB.texty.exec("INSERT INTO T VALUES (1,1,NULL,NULL,NULL,NULL,NULL,NULL,'keyless','keyless text')"));
    // Makes T the active set before the report is built, so the report reads these three rows.
    OpenSet("T");
    ShowReport();
    std::string answer = DataFolder + "Dokument/report.txt";
    ChooseSaveFile = [&](QWidget*, const QString&, const QString&, const QString&) {
        return QString::fromStdString(answer);
    };
    FrmTextyVykladu->ButtTXT->click();
    QFile f(QString::fromStdString(answer));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_FALSE(bytes.contains('\0'));
    EXPECT_FALSE(bytes.contains("ABC"));
    EXPECT_FALSE(bytes.contains("keyless"));
    EXPECT_TRUE(bytes.contains("Sun title"));
    EXPECT_TRUE(bytes.contains("plain words"));
}

// A set whose table is missing or lacks a column of the texts is refused at the
// choice with the editor's notice: "Sada", the active set and the row of "Sady"
// stay as they were, and the choice stays open on the active set.
TEST_F(Windows, TheSetChoiceRefusesASetWhoseTextsCannotBeRead) {
    struct Case {
        const char* what;
        const char* name;
        const char* spoil;
    };
    const Case cases[] = {
        {"its table missing", "English", "DROP TABLE AstroEN"},
        {"its texts missing", "Slovensky", "ALTER TABLE AstroSK DROP COLUMN Vyklad"},
    };
    // The active set before each refusal; each case checks that it is still this one afterwards.
    WriteSetting("Sada", "AstroCZ");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The spoils add up: the second case runs with AstroEN already dropped, so it still holds
        // while another set is broken.
        ASSERT_TRUE(DB.texty.exec(c.spoil));
        TFrmDotaz::ShownTexts.clear();
        FrmVyberSady->show();
        QApplication::processEvents();
        int row = -1;
        for (int r = 0; r < FrmVyberSady->Grid1->rowCount(); ++r)
            if (FrmVyberSady->Grid1->item(r, 0)->text() == QString::fromUtf8(c.name)) row = r;
        ASSERT_GE(row, 0);
        FrmVyberSady->Grid1->setCurrentCell(row, 0);
        FrmVyberSady->Button1->click();
        ASSERT_EQ(TFrmDotaz::ShownTexts.size(), 1u);
        // The notice is phrase 4240, a line break, then the set's name as shown in the grid.
        EXPECT_EQ(TFrmDotaz::ShownTexts[0], GetPhrase(4240) + "\n" + c.name);
        EXPECT_EQ(ReadSetting("Sada", ""), "AstroCZ");
        EXPECT_EQ(DB.Astro()->tableName(), "AstroCZ");
        EXPECT_TRUE(DB.Astro()->isOpen());
        EXPECT_TRUE(FrmVyberSady->isVisible());
        EXPECT_EQ(FrmVyberSady->Grid1->item(FrmVyberSady->Grid1->currentRow(), 0)->text(), QString::fromUtf8("Česky"));
        EXPECT_EQ(DB.TableSada->asText("Tbl"), "AstroCZ");
        // Button2 closes the choice without a change, so the next case opens it afresh.
        FrmVyberSady->Button2->click();
        EXPECT_FALSE(FrmVyberSady->isVisible());
    }
    // The report goes on with the texts of the active set.
    ShowReport();
    EXPECT_TRUE(FrmTextyVykladu->RTF1->toPlainText().contains(QStringLiteral("Slunce v Rybách")));
    FrmTextyVykladu->close();
}

// Control characters of a text reach neither export: each is a space there;
// tabs and line breaks stay.
TEST_F(Windows, ControlCharactersOfATextAreSpacesInTheExports) {
    ASSERT_TRUE(DB.texty.exec("CREATE TABLE T (Typ integer, Planeta1 integer, Znameni1 integer, Dum1 integer, "
                              "Aspekt integer, Planeta2 integer, Znameni2 integer, Dum2 integer, Titul text, Vyklad text)"));
    // The literal is split after each hex escape because "\x1bbel" would read the letters b and e
    // as further hex digits of one escape.
    const std::string text = "esc\x1b" "bel\x07" "bs\x08" "ff\x0c" "vt\x0b" "del\x7f" "x|tab\tend\nnext line";
    // Bound as parameter ?1 so the control bytes enter the row without any SQL quoting.
    ASSERT_TRUE(DB.texty.exec("INSERT INTO T VALUES (1,1,12,0,0,0,0,0,'Sun sign',?1)", {db::Value(text)}));
    OpenSet("T");
    ShowReport();
    const QString dir = QString::fromStdString(DataFolder + "Dokument/");
    QString answer;
    ChooseSaveFile = [&](QWidget*, const QString&, const QString&, const QString&) { return answer; };
    answer = dir + "report.txt";
    FrmTextyVykladu->ButtTXT->click();
    answer = dir + "report.rtf";
    FrmTextyVykladu->ButtRTF->click();
    for (const char* name : {"report.txt", "report.rtf"}) {
        SCOPED_TRACE(name);
        QFile f(dir + name);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        // The zero byte is checked too, although the text holds none, so that neither export adds
        // one.
        for (const char c : {'\x1b', '\x07', '\x08', '\x0c', '\x0b', '\x7f', '\0'})
            EXPECT_FALSE(bytes.contains(c)) << int(c);
        EXPECT_TRUE(bytes.contains("esc bel bs ff vt del x|tab")) << bytes.toStdString();
    }
    QFile txt(dir + "report.txt");
    ASSERT_TRUE(txt.open(QIODevice::ReadOnly));
    EXPECT_TRUE(txt.readAll().contains("x|tab\tend\nnext line"));
    QFile rtf(dir + "report.rtf");
    ASSERT_TRUE(rtf.open(QIODevice::ReadOnly));
    const QByteArray r = rtf.readAll();
    // The RTF export writes the tab as the \tab control word, while the TXT export above keeps the
    // raw tab and line break.
    EXPECT_TRUE(r.contains("x|tab\\tab end")) << r.toStdString();
    EXPECT_TRUE(r.contains("next line"));
}

TEST_F(Windows, SectionsDialogEnablesItemsBySlot) {
    struct Case {
        int slot;
        bool summary, symbols;
    };
    // Summary items 2 and 9 are enabled in slots 0 and 2, symbol items 4 to 7 in slots 0 to 2, and
    // items 0, 1, 3 and 8 in every slot tried.
    for (const Case c : {Case{0, true, true}, Case{1, false, true}, Case{2, true, true}, Case{3, false, false},
                         Case{4, false, false}}) {
        SCOPED_TRACE(c.slot);
        CurrentChartSlot = Byte(c.slot);
        FrmVyklady->FormShow();
        EXPECT_EQ(FrmVyklady->Item(2)->isEnabled(), c.summary);
        EXPECT_EQ(FrmVyklady->Item(9)->isEnabled(), c.summary);
        for (int i = 4; i <= 7; ++i) EXPECT_EQ(FrmVyklady->Item(i)->isEnabled(), c.symbols);
        for (int i : {0, 1, 3, 8}) EXPECT_TRUE(FrmVyklady->Item(i)->isEnabled());
    }
    EXPECT_EQ(FrmVyklady->Item(5)->text().toStdString(), " - " + GetPhrase(561));
    FrmVyklady->show();
    QApplication::processEvents();
    // Items 5 to 7 sit indented at x 25 under item 4, which lies further left.
    for (int i = 5; i <= 7; ++i) EXPECT_EQ(FrmVyklady->Item(i)->geometry().x(), 25);
    EXPECT_LT(FrmVyklady->Item(4)->geometry().x(), 25);
    FrmVyklady->hide();
}

TEST_F(Windows, ItemFourFollowsTheSymbolSystemsAndSingleItemsAreStoredAtOnce) {
    // With 6 and 7 off, item 5 is the only system still on, so clicking it off leaves no system at
    // all.
    WriteBoolSetting("Vyklad6", false);
    WriteBoolSetting("Vyklad7", false);
    FrmVyklady->FormShow();
    EXPECT_TRUE(FrmVyklady->Item(4)->isChecked());
    FrmVyklady->Item(5)->click();  // the last system off
    EXPECT_FALSE(FrmVyklady->Item(4)->isChecked());
    EXPECT_FALSE(ReadBoolSetting("Vyklad5", true));
    // Item 4 follows the systems: with none on it cannot stay ticked, and with one on it cannot be
    // cleared.
    FrmVyklady->Item(4)->click();  // ticking item 4 alone does not stay
    EXPECT_FALSE(FrmVyklady->Item(4)->isChecked());
    FrmVyklady->Item(7)->click();
    EXPECT_TRUE(FrmVyklady->Item(4)->isChecked());
    FrmVyklady->Item(4)->click();  // and cannot be cleared while a system is on
    EXPECT_TRUE(FrmVyklady->Item(4)->isChecked());
    // Each click is stored at once, so Cancel below has nothing to undo.
    FrmVyklady->Item(0)->click();
    EXPECT_FALSE(ReadBoolSetting("Vyklad0", true));
    // Cancel keeps what single changes stored.
    FrmVyklady->Button2->click();
    EXPECT_TRUE(ReadBoolSetting("Vyklad7", false));
    EXPECT_FALSE(ReadBoolSetting("Vyklad0", true));
}

TEST_F(Windows, OkStoresTheItemsAndOpensTheReport) {
    FrmVyklady->FormShow();
    // setChecked changes the box without a click, so the storing checked below is the OK button's
    // work.
    FrmVyklady->Item(1)->setChecked(false);  // a change the OK button stores
    FrmVyklady->Item(8)->setChecked(false);
    ReportMode = kNumerologyReport;
    FrmVyklady->Button1->click();
    // OK switches the mode back to the chart report before opening the window, even when another
    // mode was set.
    EXPECT_EQ(ReportMode, kChartReport);
    EXPECT_FALSE(ReadBoolSetting("Vyklad1", true));
    EXPECT_FALSE(ReadBoolSetting("Vyklad8", true));
    EXPECT_TRUE(FrmTextyVykladu->isVisible());
    QApplication::processEvents();
    EXPECT_TRUE(FrmTextyVykladu->RTF1->toPlainText().contains(QString::fromStdString(GetPhrase(1103))));
    FrmTextyVykladu->close();
}

TEST_F(Windows, SetChoiceOpensOnTheActiveSetAndSwitchesIt) {
    WriteSetting("Sada", "AstroSK");
    FrmVyberSady->FormShow();
    EXPECT_EQ(FrmVyberSady->windowTitle(), QString::fromStdString(GetPhrase(4460)));
    // Three rows; the current row is the one whose table matches the "Sada" setting, here AstroSK.
    EXPECT_EQ(FrmVyberSady->Grid1->rowCount(), 3);
    // Czech collation: "Česky" follows C, before "English" and "Slovensky".
    EXPECT_EQ(FrmVyberSady->Grid1->item(0, 0)->text(), QString::fromUtf8("Česky"));
    EXPECT_EQ(FrmVyberSady->Grid1->item(1, 0)->text(), QStringLiteral("English"));
    EXPECT_EQ(FrmVyberSady->Grid1->item(2, 0)->text(), QStringLiteral("Slovensky"));
    EXPECT_EQ(FrmVyberSady->Grid1->item(FrmVyberSady->Grid1->currentRow(), 0)->text(), QStringLiteral("Slovensky"));
    EXPECT_EQ(FrmVyberSady->Memo1->toPlainText(), QString::fromUtf8("Výklady v slovenčine."));
    // Names in order: English, Česky, Slovensky (by the table's order).
    int english = -1;
    for (int r = 0; r < 3; ++r)
        if (FrmVyberSady->Grid1->item(r, 0)->text() == "English") english = r;
    ASSERT_GE(english, 0);
    FrmVyberSady->Grid1->setCurrentCell(english, 0);
    EXPECT_EQ(FrmVyberSady->Memo1->toPlainText(), QStringLiteral("Interpretations in English."));
    // OK stores the chosen table in "Sada" and reopens the texts on it.
    FrmVyberSady->Button1->click();
    EXPECT_EQ(ReadSetting("Sada", ""), "AstroEN");
    EXPECT_EQ(DB.Astro()->tableName(), "AstroEN");
    // Closing without OK changes nothing.
    FrmVyberSady->FormShow();
    // (english + 1) % 3 picks a row other than English; closing with Button2 must keep AstroEN.
    FrmVyberSady->Grid1->setCurrentCell((english + 1) % 3, 0);
    FrmVyberSady->Button2->click();
    EXPECT_EQ(ReadSetting("Sada", ""), "AstroEN");
}

}  // namespace
