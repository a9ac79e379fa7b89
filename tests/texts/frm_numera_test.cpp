// The numerology window on the shipped tables: its numbers, cells, weekday
// and planetary hour for the chart shown, the polar day and night, a date it
// cannot read, and the report it opens.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QPushButton>
#include <functional>

#include "core/Konstanty.h"
#include "core/Phrases.h"
#include "texts/FrameNumeraBunka.h"
#include "texts/Numerolog.h"
#include "texts/Texty.h"
#include "shell/AppState.h"
#include "shell/Captions.h"
#include "support/screen_runs.h"
#include "texts/support/screen_fit.h"
#include "ui/FitScrollArea.h"
#include "texts/support/systems_fixture.h"
#include "ui/ElidedLabel.h"
#include "ui/richtext/RichEditor.h"

namespace {

QString P(int n) { return QString::fromStdString(GetPhrase(n)); }

class NumerologyWindow : public textstest::SystemsSuite {
protected:
    void SetUp() override {
        SystemsSuite::SetUp();
        CreateNumerologyWindow(nullptr);
    }
    void TearDown() override {
        TFrmNumera::ModalSeam = nullptr;
        delete FrmNumera;
        delete FrmTextyVykladu;
    }
    // Opens the window through its seam and reads it while it is shown.
    static void Open(const std::function<void(TFrmNumera&)>& look) {
        bool shown = false;
        TFrmNumera::ModalSeam = [&](TFrmNumera& w) {
            shown = true;
            look(w);
        };
        OpenNumerologyWindow();
        TFrmNumera::ModalSeam = nullptr;
        EXPECT_TRUE(shown);
    }
};

TEST_F(NumerologyWindow, ShowsTheNumbersOfTheBirthDateInTheirCells) {
    Open([](TFrmNumera& w) {
        const int expected[18] = {9, 2, 1, 1, 0, 1, 0, 1, 1, 2, 3, 6, 9, 7, 5, 6, 7, 6};
        for (int i = 0; i < 18; ++i) {
            EXPECT_EQ(NumerologyNumbers[i], expected[i]) << i;
            EXPECT_EQ(w.CellOfNumber(i)->LabelPocet->text(), QString::number(expected[i])) << i;
        }
        EXPECT_EQ(w.findChild<TFrameNumera*>("FrameNumera9")->LabelPocet->text(), "2");
        EXPECT_EQ(w.FrameNumeraPsyche->LabelPocet->text(), "6");
        EXPECT_EQ(w.FrameNumera[5]->LabelPocet->font().pointSize(), 26);
        EXPECT_EQ(w.LabelJmeno->text().left(13), "Jana Nováková");
        // 1 March 1985 was a Friday, ruled by Venus.
        EXPECT_EQ(w.FrameNumeraTyden->LabelPocet->text(), "6");
        EXPECT_EQ(w.LabelDenTyden->text(), P(1112));
        EXPECT_EQ(w.LabelVladce->text().toStdString(), GetObjectName(4));
    });
}

// On a small screen (run by NumerologyScreens.OnSmallScreens) the window
// stands inside it in every language and with any name, its buttons in view,
// and every cell and label of the matrix and the side column scrolls into view whole.
TEST_F(NumerologyWindow, FitsASmallScreen) {
    if (!testsupport::InScreenRun()) GTEST_SKIP() << "run by NumerologyScreens.OnSmallScreens";
    for (int l = 0; l < 3; ++l) {
        UseLanguage(l);
        for (const std::string& name : {textstest::SixtyWordName(), textstest::FiveHundredLetterName()}) {
            SCOPED_TRACE(testing::Message() << "language " << l << ", name of " << name.size());
            ChartSlots[kNatalSlot].Jmeno = name;
            Open([&](TFrmNumera& w) {
                textstest::ExpectOnTheScreen(w, {w.LabelJmeno, w.Body, w.Button1, w.Button2});
                textstest::ExpectWhole({w.Button1, w.Button2, w.Label1, w.Label2, w.Label3, w.LabelDenTyden,
                                        w.LabelVladce, w.LabelHodina, w.LabelVladceHodiny});
                EXPECT_TRUE(w.LabelJmeno->isElided());
                std::vector<QWidget*> cells;
                for (int i = 0; i <= 17; ++i) cells.push_back(w.CellOfNumber(i));
                for (QWidget* c : cells) textstest::ExpectScrollsIntoView(*w.Body, {c});
                textstest::ExpectScrollsIntoView(*w.Body, {w.FrameNumeraTyden, w.Label1, w.Label2, w.Label3,
                                                           w.LabelDenTyden, w.LabelVladce, w.LabelHodina,
                                                           w.LabelVladceHodiny});
            });
        }
    }
}

TEST(NumerologyScreens, OnSmallScreens) {
    if (testsupport::InScreenRun()) GTEST_SKIP();
    testsupport::RunOnScreens("NumerologyWindow.FitsASmallScreen", testsupport::kSmallScreens);
}

TEST_F(NumerologyWindow, AnyNameLeavesTheWindowOnTheScreenWithItsCellsApart) {
    QSize usual;
    Open([&](TFrmNumera& w) { usual = w.size(); });
    for (const std::string& name : {textstest::SixtyWordName(), textstest::FiveHundredLetterName(), std::string()}) {
        SCOPED_TRACE(name.size());
        ChartSlots[kNatalSlot].Jmeno = name;
        Open([&](TFrmNumera& w) {
            textstest::ExpectOnTheScreen(w, {w.LabelJmeno, w.FrameNumeraVibrace, w.FrameNumeraTyden, w.LabelDenTyden,
                                             w.LabelVladce, w.LabelVladceHodiny, w.Button1, w.Button2});
            EXPECT_EQ(w.LabelJmeno->text(), QString::fromStdString(ChartCaption()));
            EXPECT_FALSE(w.LabelJmeno->text().startsWith(QStringLiteral(",")));
            EXPECT_EQ(w.LabelJmeno->isElided(), !name.empty());
            EXPECT_EQ(w.LabelJmeno->toolTip(), name.empty() ? QString() : w.LabelJmeno->text());
            // The title one line high; the cells and the labels beside them apart.
            EXPECT_LE(w.LabelJmeno->height(), 2 * w.LabelJmeno->fontMetrics().height());
            std::vector<QWidget*> parts;
            for (int i = 0; i < 18; ++i) parts.push_back(w.CellOfNumber(i));
            parts.push_back(w.FrameNumeraTyden);
            for (QWidget* l : {static_cast<QWidget*>(w.LabelJmeno), static_cast<QWidget*>(w.LabelDenTyden),
                               static_cast<QWidget*>(w.LabelVladce), static_cast<QWidget*>(w.Label1)})
                parts.push_back(l);
            // Compared where they stand in the window (the cells lie in the scroll area's contents).
            auto inWindow = [&w](const QWidget* c) { return QRect(c->mapTo(&w, QPoint(0, 0)), c->size()); };
            for (size_t i = 0; i < parts.size(); ++i)
                for (size_t j = i + 1; j < parts.size(); ++j)
                    EXPECT_FALSE(inWindow(parts[i]).intersects(inWindow(parts[j])))
                        << parts[i]->objectName().toStdString() << " meets " << parts[j]->objectName().toStdString();
        });
    }
    // A short name again: the window is its usual size, not the size a long name gave it.
    ChartSlots[kNatalSlot].Jmeno = "Jana Nováková";
    Open([&](TFrmNumera& w) { EXPECT_EQ(w.size(), usual); });
}

TEST_F(NumerologyWindow, CaptionsCellsAndBevels) {
    Open([](TFrmNumera& w) {
        EXPECT_EQ(w.windowTitle(), P(444));
        EXPECT_EQ(w.FrameNumera[3]->LabelNadpis->text(), P(434) + " 3");
        EXPECT_EQ(w.FrameNumeraDuchovno->LabelNadpis->text(), P(1356).left(4) + ".");
        EXPECT_EQ(w.FrameNumeraPsyche->LabelNadpis->text(), P(1357).left(5) + ".");
        EXPECT_EQ(w.FrameNumeraDospelost->LabelNadpis->text(), P(1361).left(4) + ".");
        EXPECT_EQ(w.FrameNumeraVibrace->LabelNadpis->text(), P(1363).left(4) + ".");
        EXPECT_EQ(w.FrameNumeraTelo->LabelNadpis->text(), P(1358));
        EXPECT_EQ(w.FrameNumeraTyden->LabelNadpis->text(), P(216));
        EXPECT_EQ(w.Label1->text(), P(166) + ":");
        EXPECT_EQ(w.Label3->text(), P(447) + ":");
        EXPECT_EQ(w.Button2->text(), P(326));
        EXPECT_EQ(w.Button1->text(), P(1029));
        for (TFrameNumera* empty : {w.FrameNumeraPrazdny, w.FrameNumeraPrazdny2, w.FrameNumeraPrazdny3})
            EXPECT_FALSE(empty->isVisible());
        for (int k = 1; k <= 9; ++k) EXPECT_TRUE(w.FrameNumera[k]->ShadowEffect1->isEnabled()) << k;
        EXPECT_TRUE(w.FrameNumeraVibrace->ShadowEffect1->isEnabled());
        EXPECT_TRUE(w.FrameNumeraTyden->ShadowEffect1->isEnabled());
        for (int i = 10; i <= 17; ++i) EXPECT_FALSE(w.CellOfNumber(i)->ShadowEffect1->isEnabled()) << i;
        EXPECT_FALSE(w.FrameNumeraPrazdny->ShadowEffect1->isEnabled());
    });
}

TEST_F(NumerologyWindow, ThePlanetaryHourOfTheBirth) {
    // Prague, 1 March 1985: the Sun rises about 06:46 and sets about 17:47;
    // 13:30 lies in the eighth day hour of a Friday, ruled by Venus.
    Open([](TFrmNumera& w) {
        EXPECT_EQ(w.LabelHodina->text(), "8 (" + P(142) + ")");
        EXPECT_EQ(w.LabelVladceHodiny->text().toStdString(), GetPhrase(357) + ": " + GetObjectName(4));
    });
    // 23:00 is the fifth night hour (Friday night: Mars, Sun, Venus, Mercury, Moon).
    Birth(1985, 3, 1, 23, 0);
    Open([](TFrmNumera& w) {
        EXPECT_EQ(w.LabelHodina->text(), "5 (" + P(143) + ")");
        EXPECT_EQ(w.LabelVladceHodiny->text().toStdString(), GetPhrase(357) + ": " + GetObjectName(2));
    });
}

TEST_F(NumerologyWindow, PolarDayAndNight) {
    struct Case {
        int month;
        int phrase;
    };
    for (const Case c : {Case{6, 85}, Case{12, 86}}) {
        Birth(2020, c.month, 21, 12, 0, 78.2, 15.6, 1);  // Longyearbyen
        Open([&](TFrmNumera& w) {
            EXPECT_EQ(w.LabelHodina->text(), P(1364)) << c.month;
            EXPECT_EQ(w.LabelVladceHodiny->text(), "(" + P(c.phrase) + ")") << c.month;
        });
    }
    // The far south alike.
    Birth(2020, 12, 21, 12, 0, -78, 166.7, 13);
    Open([](TFrmNumera& w) { EXPECT_EQ(w.LabelVladceHodiny->text(), "(" + P(85) + ")"); });
}

TEST_F(NumerologyWindow, ADateItCannotReadShowsEmptyCells) {
    ChartSlots[kNatalSlot].Datum = std::nan("");
    Open([](TFrmNumera& w) {
        for (int i = 0; i < 18; ++i) {
            EXPECT_EQ(NumerologyNumbers[i], 0) << i;
            EXPECT_TRUE(w.CellOfNumber(i)->LabelPocet->text().isEmpty()) << i;
        }
        EXPECT_TRUE(w.LabelDenTyden->text().isEmpty());
        EXPECT_TRUE(w.LabelHodina->text().isEmpty());
    });
    ChartSlots[kNatalSlot].Datum = 1e9;
    Open([](TFrmNumera& w) { EXPECT_TRUE(w.FrameNumeraTyden->LabelPocet->text().isEmpty()); });
}

TEST_F(NumerologyWindow, OtherLanguagesAndTheReportOfTheNumbersShown) {
    UseLanguage(2);
    CreateTextWindows(nullptr);
    Open([](TFrmNumera& w) {
        EXPECT_EQ(w.LabelDenTyden->text(), "Friday");
        EXPECT_EQ(w.FrameNumera[1]->LabelNadpis->text(), P(434) + " 1");
        w.Button2->click();
        QApplication::processEvents();
        QApplication::processEvents();
        EXPECT_EQ(ReportMode, kNumerologyReport);
        ASSERT_TRUE(FrmTextyVykladu->isVisible());
        // Over this modal window the report stands modal itself, and only for this showing.
        EXPECT_EQ(FrmTextyVykladu->windowModality(), Qt::ApplicationModal);
        const QString text = FrmTextyVykladu->RTF1->toPlainText();
        EXPECT_TRUE(text.startsWith(P(557))) << text.left(80).toStdString();
        FrmTextyVykladu->close();
        EXPECT_EQ(FrmTextyVykladu->windowModality(), Qt::NonModal);
    });
}

}  // namespace
