// The secondary directions: the rules of the directed moment, and the window
// on a started main window writing it into the transit slot.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <cmath>

#include "analyses/Common.h"
#include "analyses/Direkce.h"
#include "analyses/direkce/rules.h"
#include "core/DateCodec.h"
#include "core/Konstanty.h"
#include "core/Phrases.h"
#include "shell/Databases.h"
#include "shell/Dotaz.h"
#include "shell/Hlavni.h"
#include "shell/Slots.h"
#include "shell/support/main_window_suite.h"
#include "ui/DateTimeEdit.h"

namespace {

// ---- the rules -------------------------------------------------------------------------

TEST(DirectionRules, AYearOfLifeIsADayAfterBirth) {
    const double j0 = 2446297.8;  // 20 August 1985 07:12 UT
    struct Case {
        double age;
        double jd;
    };
    // Ages in whole years, halves to the even one.
    const Case byAge[] = {{0, j0}, {30, j0 + 30}, {150, j0 + 150}, {2.5, j0 + 2}, {3.5, j0 + 4}};
    for (const Case& c : byAge) EXPECT_DOUBLE_EQ(direkce::DirectedByAge(j0, c.age), c.jd) << c.age;
    // A date one tropical year after the birth's Julian day: one day; before birth: before it.
    EXPECT_NEAR(direkce::DirectedByDate(j0, j0 + 365.24219), j0 + 1, 1e-9);
    EXPECT_NEAR(direkce::DirectedByDate(j0, j0 + 10 * 365.24219), j0 + 10, 1e-9);
    EXPECT_NEAR(direkce::DirectedByDate(j0, j0 - 365.24219 / 2), j0 - 0.5, 1e-9);
    EXPECT_DOUBLE_EQ(direkce::DirectedByDate(j0, j0), j0);
    // Only moments of the program's years are directed.
    EXPECT_TRUE(direkce::WithinYears(j0, 2, 3000));
    EXPECT_FALSE(direkce::WithinYears(0.0, 2, 3000));
    EXPECT_FALSE(direkce::WithinYears(std::nan(""), 2, 3000));
}

// ---- the window ------------------------------------------------------------------------

class DirectionsWindow : public shelltest::MainWindowSuite {
protected:
    static void SetUpTestSuite() {
        ASSERT_NO_FATAL_FAILURE(StartMainWindow({.show = shelltest::MainWindowStart::Show::Active}));
        personId = shelltest::AddStoredPerson("Petr Směrový", 1, EncodeDate(1985, 8, 20) + EncodeTime(9, 12), 479);
        ASSERT_GT(personId, 0);
    }
    static void TearDownTestSuite() {
        StopMainWindow();
        FrmDirekce = nullptr;
    }
    void SetUp() override {
        // A window of its own for each test, as the program makes it at start.
        delete FrmDirekce;
        FrmDirekce = new TFrmDirekce(form);
        ASSERT_TRUE(DB.TableOsoby->locate("ID", db::Value(personId)));
        CurrentChartSlot = kNatalSlot;
        ASSERT_TRUE(ShowPersonInChart());
        // The transit section, as the directions are used there.
        form->Label5Click();
        ASSERT_EQ(CurrentChartSlot, kTransitSlot);
    }
    void TearDown() override {
        if (FrmDirekce && FrmDirekce->isVisible()) FrmDirekce->close();
        delete FrmDirekce;
    }
    static TFrmDirekce& W() { return *FrmDirekce; }
    static void ExpectLocalMomentOfSlot4() {
        const Clovek& c = ChartSlots[kTransitSlot];
        EXPECT_DOUBLE_EQ(c.Zona, analyses::LocalZoneOf(c.stat, c.JD));
        EXPECT_NEAR(c.Datum + c.Cas, c.JD - 2415018.5 + c.Zona / 24, 1e-8);
        EXPECT_EQ(c.Datum, std::floor(c.Datum));
        EXPECT_GE(c.Cas, 0);
        EXPECT_LT(c.Cas, 1);
    }
    static int personId;
};
int DirectionsWindow::personId = 0;

TEST_F(DirectionsWindow, ShowingDirectsTheAgeAtOnceIntoTheTransitSlot) {
    const Clovek transit = ChartSlots[kTransitSlot];
    W().SpinBox1->setValue(0);
    W().show();
    // At the chart's top-left corner, below the tool bar.
    const QPoint chart = form->Panel1->mapTo(form, QPoint(0, 0));
    EXPECT_EQ(W().pos(), QPoint(form->geometry().x() + chart.x(), form->geometry().y() + form->Panel2->height()));
    EXPECT_EQ(W().windowTitle().toStdString(), GetPhrase(1246));
    EXPECT_EQ(W().Label1->text().toStdString(), GetPhrase(1242) + ":");
    // The date edit starts on today (the suite's clock).
    EXPECT_EQ(W().DateEdit1->date(), EncodeDate(2024, 5, 10));
    EXPECT_TRUE(W().DirectionByAge);
    EXPECT_DOUBLE_EQ(ChartSlots[kTransitSlot].JD, ChartSlots[kNatalSlot].JD);
    ExpectLocalMomentOfSlot4();
    // Age 30: thirty days after birth; the rest of slot 4 and the shown slot stay.
    W().SpinBox1->setValue(30);
    EXPECT_DOUBLE_EQ(ChartSlots[kTransitSlot].JD, ChartSlots[kNatalSlot].JD + 30);
    ExpectLocalMomentOfSlot4();
    EXPECT_EQ(ChartSlots[kTransitSlot].Jmeno, transit.Jmeno);
    EXPECT_EQ(ChartSlots[kTransitSlot].MistoID, transit.MistoID);
    EXPECT_EQ(CurrentChartSlot, kTransitSlot);
    EXPECT_EQ(DecodeDate(ChartSlots[kTransitSlot].Datum).month, 9);  // 19 September 1985
}

TEST_F(DirectionsWindow, ADateDirectsByTheAgeAtThatDate) {
    W().show();
    const double j0 = ChartSlots[kNatalSlot].JD;
    // The typed date, read at 00:00 UT.
    QLineEdit* line = W().DateEdit1->findChild<QLineEdit*>();
    W().DateEdit1->setFocus();
    line->selectAll();
    QTest::keyClicks(W().DateEdit1, "20082015");
    EXPECT_FALSE(W().DirectionByAge);
    const double dateJd = JulianDayOfDate(EncodeDate(2015, 8, 20));
    EXPECT_NEAR(ChartSlots[kTransitSlot].JD, j0 + (dateJd - j0) / 365.24219, 1e-9);
    ExpectLocalMomentOfSlot4();
    // A date before birth directs backwards.
    line->selectAll();
    QTest::keyClicks(W().DateEdit1, "20081975");
    EXPECT_LT(ChartSlots[kTransitSlot].JD, j0);
    // The age again.
    W().SpinBox1->setValue(5);
    EXPECT_TRUE(W().DirectionByAge);
    EXPECT_DOUBLE_EQ(ChartSlots[kTransitSlot].JD, j0 + 5);
    // Shown again: the date kept, the age directed.
    W().close();
    W().show();
    EXPECT_EQ(W().DateEdit1->date(), EncodeDate(1975, 8, 20));
    EXPECT_DOUBLE_EQ(ChartSlots[kTransitSlot].JD, j0 + 5);
}

TEST_F(DirectionsWindow, AYearBelowTwoBecomesTheFirstOfJanuaryOfTheYearTwoOnce) {
    W().show();
    const double j0 = ChartSlots[kNatalSlot].JD;
    QSignalSpy changes(W().DateEdit1, &DateTimeEdit::changed);
    W().DateEdit1->setFocus();
    W().DateEdit1->findChild<QLineEdit*>()->selectAll();
    QTest::keyClicks(W().DateEdit1, "15060001");
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(W().DateEdit1->date(), EncodeDate(2, 1, 1));
    EXPECT_NEAR(ChartSlots[kTransitSlot].JD, j0 + (JulianDayOfDate(EncodeDate(2, 1, 1)) - j0) / 365.24219, 1e-9);
    EXPECT_TRUE(TFrmDotaz::ShownTexts.empty());
}

// Under a window manager the title bar holds the whole title beside the
// window's icon and its three buttons, in every language.
TEST_F(DirectionsWindow, TheWindowIsWideEnoughForItsTitle) {
    for (int l = 0; l < 3; ++l) {
        SCOPED_TRACE(l);
        LanguageIndex = static_cast<Byte>(l);
        W().show();
        QApplication::processEvents();
        QFont bold = QApplication::font("QMdiSubWindowTitleBar");
        bold.setBold(true);
        EXPECT_EQ(W().windowTitle().toStdString(), GetPhrase(1246));
        EXPECT_GE(W().width(), QFontMetrics(bold).horizontalAdvance(W().windowTitle()) + 100);
        W().close();
    }
    LanguageIndex = 0;
}

TEST_F(DirectionsWindow, TheNatalAndPartnerSectionsCloseIt) {
    W().show();
    form->Label3Click();
    EXPECT_FALSE(W().isVisible());
    form->Label5Click();
    W().show();
    QTest::keyClick(&W(), Qt::Key_Escape);
    EXPECT_FALSE(W().isVisible());
}

}  // namespace
