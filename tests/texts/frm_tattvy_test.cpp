// The tattva window on the shipped settings: the table of the birth day, the
// current period, the remembered first tattva and system, a day without
// sunrise.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QHeaderView>
#include <QLabel>
#include <QRadioButton>
#include <QScrollBar>
#include <QThread>
#include <functional>

#include "core/Phrases.h"
#include "core/Settings.h"
#include "shell/Dotaz.h"
#include "shell/FrameTabulkuUlozit.h"
#include "shell/Openers.h"
#include "texts/Tattva.h"
#include "shell/AppState.h"
#include "shell/Captions.h"
#include "support/screen_runs.h"
#include "texts/support/screen_fit.h"
#include "ui/FitScrollArea.h"
#include "texts/support/systems_fixture.h"
#include "ui/grid/StringGrid.h"

namespace {

QString P(int n) { return QString::fromStdString(GetPhrase(n)); }

class TattvaWindow : public textstest::SystemsSuite {
protected:
    void SetUp() override {
        SystemsSuite::SetUp();
        CreateTattvaWindow(nullptr);
    }
    void TearDown() override {
        TFrmTattvy::ModalSeam = nullptr;
        delete FrmTattvy;
    }
    static void Open(const std::function<void(TFrmTattvy&)>& play) {
        TFrmTattvy::ModalSeam = play;
        OpenTattvaWindow();
        TFrmTattvy::ModalSeam = nullptr;
    }
};

TEST_F(TattvaWindow, TheTableOfTheBirthDay) {
    Open([](TFrmTattvy& w) {
        EXPECT_EQ(w.windowTitle(), P(401));
        ASSERT_EQ(w.Grid1->ColCount(), 13);
        ASSERT_EQ(w.Grid1->RowCount(), 6);
        // The cycle heads are the twelve signs, drawn in a font that has them.
        EXPECT_EQ(w.Grid1->Cell(1, 0), QString(QChar(0x2648)));
        EXPECT_EQ(w.Grid1->Cell(12, 0), QString(QChar(0x2653)));
        const QFont f = w.Grid1View->horizontalHeader()->font();
        EXPECT_EQ(f.family(), "DejaVu Sans");
        EXPECT_TRUE(f.bold());
        EXPECT_EQ(f.pointSize(), 18);
        EXPECT_EQ(w.Grid1->Cell(0, 1), P(828));
        EXPECT_EQ(w.Grid1->Cell(0, 5), P(832));
        // Period 1 starts at sunrise, each 24 minutes after the one before.
        const QString first = w.Grid1->Cell(1, 1), second = w.Grid1->Cell(1, 2);
        const int m1 = first.left(2).toInt() * 60 + first.mid(3).toInt();
        const int m2 = second.left(2).toInt() * 60 + second.mid(3).toInt();
        EXPECT_EQ(m2 - m1, 24);
        EXPECT_TRUE(first.startsWith("06:")) << first.toStdString();
        // 13:30: (13:30 - sunrise) / 24 minutes into the day; the current cell sky blue.
        const tattvas::Cell c = tattvas::CellOfPeriod(w.Day.current);
        EXPECT_EQ(w.Grid1->LayoutOf(c.col, c.row).background, QColor::fromRgba(0xFF87CEEB));
        EXPECT_FALSE(w.Grid1->LayoutOf(1, 1).background.isValid());
        EXPECT_EQ(w.Grid1->LayoutOf(0, 2).alignment, Qt::AlignRight | Qt::AlignVCenter);
        EXPECT_EQ(w.Grid1->LayoutOf(3, 2).alignment, Qt::AlignCenter);
        EXPECT_EQ(w.Grid1View->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        EXPECT_EQ(w.FrameTabUloz1->LabelJmeno->text().left(13), "Jana Nováková");
        EXPECT_EQ(w.FrameTabUloz1->Bound(), w.Grid1);
    });
}

TEST_F(TattvaWindow, AnyNameLeavesTheWindowOnTheScreenAndTheTitleOnOneLine) {
    for (const std::string& name : {textstest::SixtyWordName(), textstest::FiveHundredLetterName(), std::string()}) {
        SCOPED_TRACE(name.size());
        ChartSlots[kNatalSlot].Jmeno = name;
        Open([&](TFrmTattvy& w) {
            ElidedLabel* title = w.FrameTabUloz1->LabelJmeno;
            textstest::ExpectOnTheScreen(w, {title, w.FrameTabUloz1->Button2, w.FrameTabUloz1->Button3, w.Grid1View,
                                             w.Label1, w.ComboTattva, w.RadioSystem, w.Button1});
            EXPECT_EQ(title->text(), QString::fromStdString(ChartCaption()));
            EXPECT_EQ(title->isElided(), !name.empty());
            EXPECT_EQ(title->toolTip(), name.empty() ? QString() : title->text());
            // Cut in the middle: the date and the place at its end stay in view.
            EXPECT_TRUE(title->shownText().endsWith(QStringLiteral(", Praha"))) << title->shownText().toStdString();
            EXPECT_LE(title->height(), 2 * title->fontMetrics().height());
            // On a screen with room for it the table stands whole, without scroll bars.
            EXPECT_FALSE(w.GridScroll->horizontalScrollBar()->isVisible());
            EXPECT_FALSE(w.GridScroll->verticalScrollBar()->isVisible());
            // The table keeps its place: nothing below it is pushed onto it.
            const int gridBottom = w.Grid1View->mapTo(&w, QPoint(0, w.Grid1View->height())).y();
            EXPECT_GE(w.Label1->mapTo(&w, QPoint(0, 0)).y() - gridBottom, 8);
            EXPECT_GE(w.RadioSystem->mapTo(&w, QPoint(0, 0)).y() - gridBottom, 8);
        });
    }
}

// On a small screen (run by TattvaScreens.OnSmallScreens) the window stands
// inside it in every language and with any name, its controls whole and in
// view, and the table, too large for it, scrolls into view to its far corner.
TEST_F(TattvaWindow, FitsASmallScreen) {
    if (!testsupport::InScreenRun()) GTEST_SKIP() << "run by TattvaScreens.OnSmallScreens";
    for (int l = 0; l < 3; ++l) {
        UseLanguage(l);
        for (const std::string& name : {textstest::SixtyWordName(), textstest::FiveHundredLetterName()}) {
            SCOPED_TRACE(testing::Message() << "language " << l << ", name of " << name.size());
            ChartSlots[kNatalSlot].Jmeno = name;
            Open([&](TFrmTattvy& w) {
                // As on a busy machine: what the show left for later is due at
                // the first look (the tattva box resizes itself to its names
                // a moment after they change).
                QThread::msleep(50);
                TFrameTabUloz& top = *w.FrameTabUloz1;
                textstest::ExpectOnTheScreen(w, {top.LabelJmeno, top.Button2, top.Button3, w.GridScroll, w.Label1,
                                                 w.ComboTattva, w.RadioSystem, w.Button1});
                textstest::ExpectWhole({top.Button2, top.Button3, w.Label1, w.ComboTattva, w.RadioItems[0],
                                        w.RadioItems[1], w.Button1});
                EXPECT_TRUE(top.LabelJmeno->isElided());
                textstest::ExpectScrollsIntoView(*w.GridScroll, {w.Grid1View});
            });
        }
    }
}

TEST(TattvaScreens, OnSmallScreens) {
    if (testsupport::InScreenRun()) GTEST_SKIP();
    testsupport::RunOnScreens("TattvaWindow.FitsASmallScreen", testsupport::kSmallScreens);
}

TEST_F(TattvaWindow, TheLabelsBelowTheTableKeepClearOfItsBorder) {
    Open([](TFrmTattvy& w) {
        QApplication::processEvents();
        const int gridBottom = w.Grid1View->mapTo(&w, QPoint(0, w.Grid1View->height())).y();
        for (QWidget* below : {static_cast<QWidget*>(w.Label1), static_cast<QWidget*>(w.RadioSystem)}) {
            const int top = below->mapTo(&w, QPoint(0, 0)).y();
            EXPECT_GE(top - gridBottom, 8) << below->objectName().toStdString();
        }
        const QRect box(w.RadioSystem->mapTo(&w, QPoint(0, 0)), w.RadioSystem->size());
        EXPECT_TRUE(w.rect().contains(box));
    });
}

TEST_F(TattvaWindow, TheFirstTattvaAndTheSystemAreRemembered) {
    Open([](TFrmTattvy& w) {
        const QString times = w.Grid1->Cell(4, 3);
        w.ComboTattva->setCurrentIndex(3);
        EXPECT_EQ(ReadSetting("PrvniTattva", ""), "4");
        // Only the names rotate.
        EXPECT_EQ(w.Grid1->Cell(0, 1), P(831));
        EXPECT_EQ(w.Grid1->Cell(0, 3), P(828));
        EXPECT_EQ(w.Grid1->Cell(4, 3), times);
        w.RadioItems[1]->click();
        EXPECT_EQ(ReadSetting("SystemTattev", ""), "1");
    });
    Open([](TFrmTattvy& w) {
        EXPECT_EQ(w.ComboTattva->currentIndex(), 3);
        EXPECT_TRUE(w.RadioItems[1]->isChecked());
    });
    // Values no control offers read as the defaults, and showing writes nothing back.
    WriteSetting("PrvniTattva", "9");
    WriteSetting("SystemTattev", "x");
    Open([](TFrmTattvy& w) {
        EXPECT_EQ(w.ComboTattva->currentIndex(), 0);
        EXPECT_TRUE(w.RadioItems[0]->isChecked());
        EXPECT_EQ(w.Grid1->Cell(0, 1), P(828));
    });
    EXPECT_EQ(ReadSetting("PrvniTattva", ""), "9");
}

TEST_F(TattvaWindow, ADayWithoutSunriseGivesTheNoticeAndNoTable) {
    Birth(2020, 12, 21, 12, 0, -78, 166.7, 13);  // the far south: the Sun never sets
    bool closed = false;
    Open([&](TFrmTattvy& w) {
        EXPECT_TRUE(w.Grid1->Cell(1, 1).isEmpty());
        EXPECT_TRUE(TFrmDotaz::ShownTexts.empty()) << "never inside the show";
        QApplication::processEvents();
        closed = !w.isVisible();
    });
    EXPECT_TRUE(closed);
    ASSERT_EQ(TFrmDotaz::ShownTexts.size(), 1u);
    EXPECT_EQ(TFrmDotaz::ShownTexts[0], GetPhrase(208));
}

}  // namespace
