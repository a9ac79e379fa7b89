// The about box, the tips and the news window.
#include <gtest/gtest.h>

#include <QFile>
#include <QPushButton>
#include <QTextBlock>
#include <QTextLayout>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QtTest/QTest>
#include <cstdlib>

#include "core/Phrases.h"
#include "shell/AppState.h"
#include "shell/Openers.h"
#include "texts/InfoText.h"
#include "texts/NovinkyOB.h"
#include "texts/support/texts_fixture.h"
#include "ui/map/ServiceUrl.h"
#include "ui/richtext/RichEditor.h"

namespace {

// Each test gets a fresh about/tips window and a fresh news window with no parent. The fixture
// owns both and deletes them in TearDown.
class InfoWindows : public textstest::TextsTest {
protected:
    void SetUp() override {
        TextsTest::SetUp();
        info = new TFrmInfoText(nullptr);
        news = new TFrmNovinky(nullptr);
    }
    void TearDown() override {
        delete info;
        delete news;
        TextsTest::TearDown();
        // Tests change the global language, so it is put back to index 0 after every test. The
        // next test then starts from the same language.
        SetLanguage(0);
    }
    // Both steps are taken in order: store the index in the global LanguageIndex, then
    // ApplyLanguage. Index 0, 1 and 2 give the captions "O programu", "O programe" and "About" in
    // the first test.
    void SetLanguage(int language) {
        LanguageIndex = static_cast<Byte>(language);
        ApplyLanguage();
    }
    // Truncate drops any earlier content, so a shorter file never keeps the tail of a longer one.
    // ASSERT_TRUE inside this void helper returns only from the helper, so the calling test goes
    // on after a failed open.
    void Write(const std::string& name, const QByteArray& content) {
        QFile f(QString::fromStdString(DataFolder + name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(content);
    }
    // Gives the plain text of the document's first block, which is the heading paragraph of the
    // about box.
    static QString FirstLine(richtext::RichEditor* e) { return e->document()->begin().text(); }
    static QString Text(richtext::RichEditor* e) { return e->toPlainText(); }

    TFrmInfoText* info = nullptr;
    TFrmNovinky* news = nullptr;
};

TEST_F(InfoWindows, TheAboutBoxIsWrittenInTheLanguageOfTheMoment) {
    const char* heading[] = {"Orbelun, verze 4.9", "Orbelun, verzia 4.9", "Orbelun, version 4.9"};
    const char* caption[] = {"O programu", "O programe", "About"};
    // InfoTextMode is a global that the window reads when it is shown: 1 gives the about text
    // here, and 2 gives the tips in the tests below.
    InfoTextMode = 1;
    for (int lang = 0; lang < 3; ++lang) {
        SetLanguage(lang);
        // The same window is reused for every language, so each show must replace the text of the
        // previous pass.
        info->ShowAndCloseOnce();
        EXPECT_EQ(FirstLine(info->RTF1), heading[lang]);
        EXPECT_EQ(info->windowTitle(), caption[lang]);
        EXPECT_EQ(info->Button1->text().toStdString(), GetPhrase(1029));
        const QString all = Text(info->RTF1);
        // The language index and the missing credit are streamed into the failure message, so a
        // miss names both.
        for (const char* credit : {"GeoNames", "CC BY 4.0", "SQLite", "Qt 6", "libxlsxwriter", "OpenStreetMap"})
            EXPECT_TRUE(all.contains(credit)) << lang << " " << credit;
    }
    // The build and the User-Agent carry the same version.
    EXPECT_EQ(ProgramVersion(), "4.9");
    EXPECT_EQ(QString::fromUtf8(ServiceUserAgent()), "Orbelun/4.9 (desktop astrology program)");
    // The heading is bold 18 pt and the links are links.
    const QTextFragment first = info->RTF1->document()->begin().begin().fragment();
    // Comparing with >= also accepts weights heavier than Bold.
    EXPECT_TRUE(first.charFormat().fontWeight() >= QFont::Bold);
    EXPECT_DOUBLE_EQ(first.charFormat().fontPointSize(), 18);
    int links = 0;
    // Walks every fragment of every block. Each anchor fragment is counted, and its href must use
    // https.
    for (QTextBlock b = info->RTF1->document()->begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isAnchor()) {
                ++links;
                EXPECT_TRUE(it.fragment().charFormat().anchorHref().startsWith("https://"));
            }
    // At least 8 rather than an exact count, so adding a link does not break the test.
    EXPECT_GE(links, 8);
}

// Shown at its size, the about box never breaks a link over two lines.
TEST_F(InfoWindows, NoLinkOfTheAboutBoxIsBrokenOverTwoLines) {
    InfoTextMode = 1;
    for (int lang = 0; lang < 3; ++lang) {
        SetLanguage(lang);
        info->show();
        // The window must really be exposed, so that each block's layout has been built at the
        // window's width before its lines are read.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(info));
        int links = 0;
        for (QTextBlock b = info->RTF1->document()->begin(); b.isValid(); b = b.next())
            for (auto it = b.begin(); !it.atEnd(); ++it) {
                const QTextFragment f = it.fragment();
                if (!f.charFormat().isAnchor()) continue;
                ++links;
                // QTextLayout works in positions relative to the block. For example, a link at
                // document position 120 with length 10, in a block starting at 100, gives first =
                // 20 and last = 29.
                const int first = f.position() - b.position(), last = first + f.length() - 1;
                // The first and last character of the link must fall on the same laid-out line;
                // otherwise the link wrapped.
                EXPECT_EQ(b.layout()->lineForTextPosition(first).lineNumber(),
                          b.layout()->lineForTextPosition(last).lineNumber())
                    << lang << " " << f.text().toStdString();
            }
        EXPECT_GE(links, 8);
        // Closed before the next language, so the next show lays the text out again.
        info->close();
    }
}

TEST_F(InfoWindows, TipsOfTheLanguageOrNothing) {
    InfoTextMode = 2;
    // With the English tips file gone, English has no file of its own for the check below.
    QFile::remove(QString::fromStdString(DataFolder + "radyEN.rtf"));
    Write("rady.rtf", "{\\rtf1\\ansi Rada jedna\\par}");
    SetLanguage(1);  // Slovak reads the Czech file
    info->ShowAndCloseOnce();
    EXPECT_EQ(info->windowTitle().toStdString(), GetPhrase(1136));
    EXPECT_TRUE(Text(info->RTF1).contains("Rada jedna"));
    SetLanguage(2);  // English without its own file: empty
    info->ShowAndCloseOnce();
    // trimmed() is used because an empty document can still give a bare line break as its plain
    // text.
    EXPECT_TRUE(Text(info->RTF1).trimmed().isEmpty());
}

TEST_F(InfoWindows, TheShippedTipsAreReadable) {
    InfoTextMode = 2;
    for (const char* name : {"rady.rtf", "radyEN.rtf"}) {
        // QFile::copy does not overwrite an existing file, so any old copy is removed first.
        QFile::remove(QString::fromStdString(DataFolder + name));
        ASSERT_TRUE(QFile::copy(QStringLiteral(ORBELUN_SEED_DIR "/") + name, QString::fromStdString(DataFolder + name)));
    }
    // Slovak is skipped: it reads the Czech file, as the previous test shows.
    for (int lang : {0, 2}) {
        SetLanguage(lang);
        info->ShowAndCloseOnce();
        const QString text = Text(info->RTF1);
        EXPECT_TRUE(text.contains(lang == 0 ? "Rychlé rady" : "Quick tips")) << lang;
        EXPECT_TRUE(text.contains("F8")) << lang;
    }
}

TEST_F(InfoWindows, TheNewsKeepItsTextWhenTheFileIsGone) {
    SetLanguage(0);
    Write("ob4newMac.rtf", "{\\rtf1\\ansi Novinka\\par}");
    news->ShowAndCloseOnce();
    EXPECT_EQ(news->windowTitle().toStdString(), GetPhrase(1137));
    EXPECT_TRUE(Text(news->RTF1).contains("Novinka"));
    // With the file gone, a second show must leave the earlier text in RTF1 rather than clear it.
    QFile::remove(QString::fromStdString(DataFolder + "ob4newMac.rtf"));
    news->ShowAndCloseOnce();
    EXPECT_TRUE(Text(news->RTF1).contains("Novinka"));
}

TEST_F(InfoWindows, DamagedNewsFilesShowWhatCanBeRead) {
    SetLanguage(2);
    // 100000 opening braces that are never closed. Reading must still show the text that comes
    // before them.
    const QByteArray deep = "{\\rtf1\\ansi Top " + QByteArray(100000, '{') + "inner";
    struct Case {
        const char* what;
        QByteArray content;
        const char* shown;
    } cases[] = {
        {"truncated", "{\\rtf1\\ansi Half a sen", "Half a sen"},
        {"deeply nested", deep, "Top"},
        {"not RTF", "plain text, no document", "Top"},  // the previous text stays
    };
    for (const Case& c : cases) {
        Write("ob4newMacEN.rtf", c.content);
        news->ShowAndCloseOnce();
        EXPECT_TRUE(Text(news->RTF1).contains(c.shown)) << c.what;
    }
}

}  // namespace

namespace {

// Under a real display (ORBELUN_SCREENSHOT_DIR set): the about box, the tips and
// the news in the three languages.
TEST_F(InfoWindows, Screenshots) {
    const char* dir = std::getenv("ORBELUN_SCREENSHOT_DIR");
    // Runs only when the variable is set and not empty; otherwise the test is reported as skipped.
    if (!dir || !*dir) GTEST_SKIP() << "ORBELUN_SCREENSHOT_DIR not set";
    for (const char* name : {"rady.rtf", "radyEN.rtf"})
        QFile::copy(QStringLiteral(ORBELUN_SEED_DIR "/") + name, QString::fromStdString(DataFolder + name));
    Write("ob4newMac.rtf", "{\\rtf1\\ansi\\fs28 Novinky\\par Nov\\u225?\\'fd program.\\par}");
    Write("ob4newMacEN.rtf", "{\\rtf1\\ansi\\fs28 News\\par A new version.\\par}");
    const char* lang[3] = {"cz", "sk", "en"};
    for (int l = 0; l < 3; ++l) {
        SetLanguage(l);
        for (int mode : {1, 2}) {
            InfoTextMode = static_cast<Byte>(mode);
            info->show();
            // A short wait lets the window paint before it is grabbed.
            QTest::qWait(200);
            // Gives names such as dir/about-cz.png or dir/tips-en.png.
            info->grab().save(QString("%1/%2-%3.png").arg(dir, mode == 1 ? "about" : "tips", lang[l]));
            info->close();
        }
        news->show();
        QTest::qWait(200);
        news->grab().save(QString("%1/news-%2.png").arg(dir, lang[l]));
        news->close();
    }
}

}  // namespace
