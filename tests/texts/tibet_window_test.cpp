// The four pillars window on the seed phrases, shown through its seam.
#include <gtest/gtest.h>

#include <cstdlib>

#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest/QTest>

#include "core/DateCodec.h"
#include "core/Phrases.h"
#include "core/Settings.h"
#include "shell/AppState.h"
#include "shell/Captions.h"
#include "shell/FrameTabulkuUlozit.h"
#include "support/file_seams.h"
#include "texts/TibetHoroskop.h"
#include "support/screen_runs.h"
#include "texts/support/screen_fit.h"
#include "ui/FitScrollArea.h"
#include "texts/support/texts_fixture.h"

namespace {

// Each test gets chart slot 2 as the shown chart, a fresh four pillars window, an empty queue of
// file names and an opener stub that only returns true. fileSeams_ is a member, so it lives
// exactly as long as the fixture object.
class TibetWindow : public textstest::TextsTest {
protected:
    testsupport::KeepFileSeams fileSeams_;
    void SetUp() override {
        TextsTest::SetUp();
        // Person fills the rest of slot 2, and its date, time and zone are then overwritten.
        Person(2, "Eva", true);
        // 1 January 2000, 13:00 in Prague: noon universal time.
        ChartSlots[2].Datum = EncodeDate(2000, 1, 1);
        ChartSlots[2].Cas = EncodeTime(13, 0);
        ChartSlots[2].Zona = 1;
        CurrentChartSlot = 2;
        CreateFourPillarsWindow(nullptr);
        TFrameTabUloz::QueuedFileNames.clear();
        OpenWithSystem = [](const QString&) { return true; };
    }
    void TearDown() override {
        // The seam is cleared before the window is deleted, and FrmTibet is set to null, so the
        // next test starts with no window of this one.
        TFrmTibet::ModalSeam = nullptr;
        delete FrmTibet;
        FrmTibet = nullptr;
        TextsTest::TearDown();
    }
    // Shows the window modally; `play` takes the user's part while it is open.
    void Show(const std::function<void(TFrmTibet&)>& play) {
        // ShowFourPillarsWindow calls the seam while the window is shown, and that is where play
        // runs its clicks and checks.
        TFrmTibet::ModalSeam = [&](TFrmTibet& w) { play(w); };
        ShowFourPillarsWindow();
    }
    // A cell that was never filled gives an empty string instead of dereferencing null.
    static QString Text(QTableWidget* t, int row, int col) {
        const QTableWidgetItem* i = t->item(row, col);
        return i ? i->text() : QString();
    }
    // A cell that was never filled gives an invalid colour, so it cannot match an expected colour.
    static QColor Background(QTableWidget* t, int row, int col) {
        const QTableWidgetItem* i = t->item(row, col);
        return i ? i->background().color() : QColor();
    }
};

// Phrases are turned into QString to compare them with widget texts.
QString P(int n) { return QString::fromStdString(GetPhrase(n)); }

TEST_F(TibetWindow, ShowsThePillarsOfTheUniversalMomentWithSpansAndColours) {
    Show([](TFrmTibet& w) {
        EXPECT_EQ(w.windowTitle(), P(678));
        QTableWidget* a = w.Adv1;
        ASSERT_EQ(a->columnCount(), 8);
        ASSERT_EQ(a->rowCount(), 11);
        // The header row spans two columns per pillar over the eight columns, with phrases 721 to
        // 724 as titles.
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(a->columnSpan(0, 2 * k), 2);
            EXPECT_EQ(Text(a, 0, 2 * k), P(721 + k));
        }
        // Rabbit / earth, Rat / fire, Horse / earth, Horse / earth.
        const int names[8] = {707, 718, 704, 717, 710, 718, 710, 718};
        for (int c = 0; c < 8; ++c) EXPECT_EQ(Text(a, 2, c), P(names[c])) << c;
        // Colours are compared as full ARGB values, so opacity must match too.
        EXPECT_EQ(Background(a, 2, 0), QColor::fromRgba(0xFFBA55D3));
        EXPECT_EQ(Background(a, 2, 2), QColor::fromRgba(0xFF6495ED));
        EXPECT_EQ(a->columnSpan(3, 0), 4);
        EXPECT_EQ(a->columnSpan(3, 4), 4);
        EXPECT_EQ(a->columnSpan(4, 0), 8);
        EXPECT_EQ(a->columnSpan(5, 0), 3);
        EXPECT_EQ(a->columnSpan(5, 3), 5);
        EXPECT_EQ(Text(a, 3, 4), P(728) + ": 6");
        EXPECT_EQ(Text(a, 7, 3), P(704) + " - " + P(710) + ", " + P(704) + " - " + P(710));
        EXPECT_TRUE(a->item(9, 3)->textAlignment() & Qt::AlignTrailing);
        EXPECT_EQ(w.Adv2->rowCount(), 9);
        EXPECT_EQ(w.Adv2->columnCount(), 3);
        EXPECT_EQ(Text(w.Adv2, 0, 0), P(752) + ":");
        EXPECT_EQ(Text(w.Adv2, 3, 2), P(748) + " (9)");
        // Both frames carry the chart's title; only the first shows it.
        const QString caption = QString::fromStdString(ChartCaption());
        EXPECT_EQ(w.FrameTabUloz1->LabelJmeno->text(), caption);
        EXPECT_EQ(w.FrameTabUloz2->LabelJmeno->text(), caption);
        EXPECT_FALSE(w.FrameTabUloz1->Panel1->isHidden());
        EXPECT_TRUE(w.FrameTabUloz2->Panel1->isHidden());
        // The export tables hold the same texts.
        EXPECT_EQ(w.Adv1Cells.Cell(0, 2), P(707));
        EXPECT_EQ(w.Adv1Cells.LayoutOf(1, 3).background, QColor::fromRgba(0xFFBA55D3));
        EXPECT_EQ(w.Adv2Cells.RowCount(), 9);
    });
}

TEST_F(TibetWindow, EveryShowComputesTheShownChartAnew) {
    Show([](TFrmTibet&) {});
    // Only the date changes between the two shows. The Rat pillar values show that the second show
    // read slot 2 again rather than reusing the first result.
    ChartSlots[2].Datum = EncodeDate(1984, 6, 15);  // a Rat year
    Show([](TFrmTibet& w) {
        EXPECT_EQ(w.Result.Pillars[1], 1);
        EXPECT_EQ(w.Result.Pillars[2], 1);
        EXPECT_EQ(Text(w.Adv1, 2, 0), P(704));
    });
    // The language is switched between shows, and the next show must carry its captions in
    // language 2.
    LanguageIndex = 2;
    ApplyLanguage();
    Show([](TFrmTibet& w) {
        EXPECT_EQ(w.windowTitle(), P(678));
        EXPECT_EQ(w.Label2->text(), P(751));
        EXPECT_EQ(w.FrameTabUloz2->Button2->text(), P(1215));
        EXPECT_EQ(w.Button1->text(), P(1029));
    });
}

TEST_F(TibetWindow, TheSwitchesOfBothFramesFollowEachOther) {
    // Both settings start true, so each click is seen to turn a setting off.
    WriteBoolSetting(keys::PDFColor, true);
    WriteBoolSetting(keys::FitToPage, true);
    Show([](TFrmTibet& w) {
        EXPECT_TRUE(w.FrameTabUloz2->CheckBox1->isChecked());
        // A click in one frame writes the setting and also moves the twin box in the other frame.
        // This is checked both ways and for two different boxes.
        w.FrameTabUloz1->CheckBox1->click();
        EXPECT_FALSE(ReadBoolSetting(keys::PDFColor));
        EXPECT_FALSE(w.FrameTabUloz2->CheckBox1->isChecked());
        w.FrameTabUloz2->CheckBox3->click();
        EXPECT_FALSE(ReadBoolSetting(keys::FitToPage));
        EXPECT_FALSE(w.FrameTabUloz1->CheckBox3->isChecked());
        w.FrameTabUloz2->CheckBox1->click();
        EXPECT_TRUE(w.FrameTabUloz1->CheckBox1->isChecked());
        EXPECT_TRUE(ReadBoolSetting(keys::PDFColor));
    });
}

TEST_F(TibetWindow, EachFrameSavesItsOwnTable) {
    Show([](TFrmTibet& w) {
        // The queued names are used in click order. The first frame's Button2 saves pillars, and
        // the second frame's Button2 and Button3 both use stems. The expected extensions show that
        // Button2 writes PDF and Button3 writes XLSX.
        TFrameTabUloz::QueuedFileNames = {"pillars", "stems", "stems"};
        w.FrameTabUloz1->Button2->click();
        w.FrameTabUloz2->Button2->click();
        w.FrameTabUloz2->Button3->click();
    });
    // Each file must exist under Dokument in the data folder with a size above zero.
    const QString folder = QString::fromStdString(DataFolder) + "Dokument/";
    for (const char* name : {"pillars.pdf", "stems.pdf", "stems.xlsx"})
        EXPECT_GT(QFileInfo(folder + name).size(), 0) << name;
}

TEST_F(TibetWindow, AnyNameLeavesTheWindowOnTheScreenAndTheTitleOnOneLine) {
    // The names tried are one of sixty words, one of five hundred letters, and an empty one. The
    // empty name must leave the title neither elided, nor with a tooltip, nor starting with a
    // comma.
    for (const std::string& name : {textstest::SixtyWordName(), textstest::FiveHundredLetterName(), std::string()}) {
        SCOPED_TRACE(name.size());
        ChartSlots[2].Jmeno = name;
        Show([&](TFrmTibet& w) {
            ElidedLabel* title = w.FrameTabUloz1->LabelJmeno;
            textstest::ExpectOnTheScreen(w, {title, w.FrameTabUloz1->Button2, w.FrameTabUloz1->Button3,
                                             w.FrameTabUloz2->Button3, w.Adv1, w.Adv2, w.Button1});
            EXPECT_EQ(title->text(), QString::fromStdString(ChartCaption()));
            EXPECT_FALSE(title->text().startsWith(QStringLiteral(",")));
            EXPECT_EQ(title->isElided(), !name.empty());
            EXPECT_EQ(title->toolTip(), name.empty() ? QString() : title->text());
            // The title may take at most two lines of its own font's height.
            EXPECT_LE(title->height(), 2 * title->fontMetrics().height());
        });
    }
}

// On a small screen (run by TibetScreens.OnSmallScreens) the window stands
// inside it in every language and with any name, the title and the close
// button in view, and both tables scroll into view whole.
TEST_F(TibetWindow, FitsASmallScreen) {
    // Outside a run started by TibetScreens.OnSmallScreens, this test skips itself.
    if (!testsupport::InScreenRun()) GTEST_SKIP() << "run by TibetScreens.OnSmallScreens";
    for (int l = 0; l < 3; ++l) {
        LanguageIndex = static_cast<Byte>(l);
        ApplyLanguage();
        for (const std::string& name : {textstest::SixtyWordName(), textstest::FiveHundredLetterName()}) {
            SCOPED_TRACE(testing::Message() << "language " << l << ", name of " << name.size());
            ChartSlots[2].Jmeno = name;
            Show([](TFrmTibet& w) {
                TFrameTabUloz& top = *w.FrameTabUloz1;
                // Only the top frame's title and buttons must be on screen at once. The rest of
                // the window must scroll into view inside Body.
                textstest::ExpectOnTheScreen(w, {top.LabelJmeno, top.Button2, top.Button3, w.Body, w.Button1});
                textstest::ExpectWhole({top.Button2, top.Button3, w.Button1});
                EXPECT_TRUE(top.LabelJmeno->isElided());
                textstest::ExpectScrollsIntoView(*w.Body, {w.Label1, w.Adv1, w.Label2, w.FrameTabUloz2, w.Adv2});
            });
        }
    }
    // The language is set back to 0, so later tests in the same process start in the first
    // language.
    LanguageIndex = 0;
    ApplyLanguage();
}

TEST(TibetScreens, OnSmallScreens) {
    // Inside a screen run this test skips itself, so the runner does not start itself again.
    if (testsupport::InScreenRun()) GTEST_SKIP();
    testsupport::RunOnScreens("TibetWindow.FitsASmallScreen", testsupport::kSmallScreens);
}

TEST_F(TibetWindow, TheCloseButtonClosesIt) {
    bool open = true;
    Show([&](TFrmTibet& w) {
        w.Button1->click();
        // Visibility is read inside the seam right after the click, while the window is still
        // being shown.
        open = w.isVisible();
    });
    EXPECT_FALSE(open);
}

// Pictures of the window for a look by eye: ORBELUN_SCREENSHOT_DIR names the folder.
TEST_F(TibetWindow, Screenshots) {
    // An unset or empty variable skips the test, so ordinary runs write no pictures.
    const char* dir = std::getenv("ORBELUN_SCREENSHOT_DIR");
    if (!dir || !*dir) GTEST_SKIP() << "ORBELUN_SCREENSHOT_DIR not set";
    const char* lang[3] = {"cz", "sk", "en"};
    for (int l = 0; l < 3; ++l) {
        LanguageIndex = Byte(l);
        ApplyLanguage();
        Show([&](TFrmTibet& w) {
            // Pending events are processed before the grab, so the picture shows the laid-out
            // window.
            for (int i = 0; i < 5; ++i) QApplication::processEvents();
            w.grab().save(QString("%1/FrmTibet-%2.png").arg(dir, lang[l]));
        });
    }
}

}  // namespace
