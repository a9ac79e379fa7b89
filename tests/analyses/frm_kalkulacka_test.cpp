// The date and time calculator's window on a started main window with both of
// its pages and the two chart buttons (its rules: kalkulacka_rules_test.cpp).
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include "analyses/Common.h"
#include "analyses/Kalkulacka.h"
#include "analyses/kalkulacka/rules.h"
#include "analyses/kalkulacka/send.h"
#include "core/DateCodec.h"
#include "core/Konstanty.h"
#include "core/Phrases.h"
#include "core/Settings.h"
#include "shell/Databases.h"
#include "shell/Dotaz.h"
#include "shell/Hlavni.h"
#include "shell/Panels.h"
#include "shell/Slots.h"
#include "shell/Zone.h"
#include "shell/support/main_window_suite.h"
#include "ui/DateTimeEdit.h"
#include "ui/NumberEdit.h"
#include "ui/grid/StringGrid.h"

namespace {

using namespace kalkulacka;

// A civil moment written as year, month, day, hour, minute and second, so the tests can spell out
// expected moments as brace lists.
struct M {
    int y, mo, d, h, mi, s;
};
// Builds the calculator's Moment from the six fields and passes 0 as the fourth time component, so
// every moment built here falls on a whole second.
Moment Of(const M& m) { return MomentOf({m.y, m.mo, m.d}, {m.h, m.mi, m.s, 0}); }

// ---- the window ------------------------------------------------------------------------

class CalculatorWindow : public shelltest::MainWindowSuite {
protected:
    // Runs once for the suite. It shows the main window as the active window and stores one person
    // born 3 November 1978 at 22:40 at place 479. The returned id must be positive, because each
    // SetUp locates this person by it.
    static void SetUpTestSuite() {
        ASSERT_NO_FATAL_FAILURE(StartMainWindow({.show = shelltest::MainWindowStart::Show::Active}));
        personId = shelltest::AddStoredPerson("Jana Počtářová", 0, EncodeDate(1978, 11, 3) + EncodeTime(22, 40), 479);
        ASSERT_GT(personId, 0);
    }
    // Once every test has run, stops the main window and leaves the global calculator pointer
    // null.
    static void TearDownTestSuite() {
        StopMainWindow();
        FrmKalkulacka = nullptr;
    }
    // Each test gets a new calculator owned by the main form and an empty list of captured dialog
    // texts. The stored person is then shown as the natal chart, because the window reads its
    // second moment and its base from the shown chart.
    void SetUp() override {
        delete FrmKalkulacka;
        FrmKalkulacka = new TFrmKalkulacka(form);
        TFrmDotaz::ShownTexts.clear();
        ASSERT_TRUE(DB.TableOsoby->locate("ID", db::Value(personId)));
        CurrentChartSlot = kNatalSlot;
        ASSERT_TRUE(ShowPersonInChart());
    }
    // Closes the window only when it is visible, so the position-saving close path runs just as it
    // does for a user, then deletes the window.
    void TearDown() override {
        if (FrmKalkulacka && FrmKalkulacka->isVisible()) FrmKalkulacka->close();
        delete FrmKalkulacka;
    }
    static TFrmKalkulacka& W() { return *FrmKalkulacka; }
    // Selects the whole text before typing, so the keys replace the content rather than being
    // appended. A widget that is not itself a QLineEdit must contain one, such as the date and
    // time editors.
    static void TypeOver(QWidget* edit, const QString& keys) {
        edit->setFocus();
        if (auto* line = qobject_cast<QLineEdit*>(edit)) line->selectAll();
        else edit->findChild<QLineEdit*>()->selectAll();
        QTest::keyClicks(edit, keys);
    }
    // Writes the sum page's base moment straight into its date and time edits. It then recomputes
    // the sum explicitly, so Label10 and CalculatorResult match the new base before the next
    // check.
    static void SetBase(const M& m) {
        TFrmKalkulacka::SetMoment(W().DateEdit3, W().TimeEdit3, Of(m));
        W().ComputeDateSum();
    }
    // The expected texts are built with the window's own formatters and locale separators, so no
    // check depends on the machine's decimal or grouping marks.
    static QString ResultOf(const M& m) { return TFrmKalkulacka::ResultText(Of(m)); }
    static QString Figure(long double v) { return Q(FormatFigure(v, TFrmKalkulacka::LocaleSeparators())); }
    static QString Seconds(std::int64_t v) { return Q(FormatSeconds(v, TFrmKalkulacka::LocaleSeparators())); }
    static int personId;
};
// Set by SetUpTestSuite and read by each SetUp to reselect the stored person.
int CalculatorWindow::personId = 0;

TEST_F(CalculatorWindow, ShowingTakesNowAndTheShownChartsMoment) {
    W().show();
    EXPECT_EQ(W().windowTitle().toStdString(), GetPhrase(1471));
    EXPECT_EQ(W().TabControl1->currentWidget(), W().TabItem1);
    EXPECT_TRUE(W().RadioItems[0]->isChecked());
    EXPECT_EQ(W().Grid1->Cell(0, 0).toStdString(), GetPhrase(1475) + ":   ");
    EXPECT_EQ(W().Grid1->Cell(0, 4).toStdString(), GetPhrase(1479) + ":   ");
    EXPECT_EQ(W().SpeedButton1->toolTip().toStdString(), GetPhrase(1462));
    // Moment 1 now (the suite's clock), moment 2 and the base the natal chart's.
    EXPECT_EQ(TFrmKalkulacka::MomentOf(W().DateEdit1, W().TimeEdit1), Of({2024, 5, 10, 12, 0, 0}));
    const Moment natal = Of({1978, 11, 3, 22, 40, 0});
    EXPECT_EQ(TFrmKalkulacka::MomentOf(W().DateEdit2, W().TimeEdit2), natal);
    EXPECT_EQ(TFrmKalkulacka::MomentOf(W().DateEdit3, W().TimeEdit3), natal);
    // The chart shown here has a place, so all three buttons that take its moment are enabled.
    for (QToolButton* b : {W().SpeedButton3, W().SpeedButton4, W().SpeedButton7}) EXPECT_TRUE(b->isEnabled());
    // Both pages are computed: the difference in the grid, the base in the result line.
    EXPECT_EQ(W().Grid1->Cell(1, 4),
              Seconds(DateDifference(natal, Of({2024, 5, 10, 12, 0, 0})).seconds));
    EXPECT_EQ(W().Label10->text(), ResultOf({1978, 11, 3, 22, 40, 0}));
    // A shown chart without a place: now everywhere, its buttons off.
    W().close();
    // A place id of -1 marks the shown chart as having no place.
    ChartSlots[kNatalSlot].MistoID = -1;
    W().show();
    EXPECT_EQ(TFrmKalkulacka::MomentOf(W().DateEdit2, W().TimeEdit2), Of({2024, 5, 10, 12, 0, 0}));
    for (QToolButton* b : {W().SpeedButton3, W().SpeedButton4, W().SpeedButton7}) EXPECT_FALSE(b->isEnabled());
    // Both moments are now the same instant, so each of the five difference rows starts with a
    // zero.
    for (int r = 0; r < 5; ++r) EXPECT_TRUE(W().Grid1->Cell(1, r).startsWith(QLatin1Char('0'))) << r;
}

// Closing stores the left and top position as settings, and the next show reads them back.
TEST_F(CalculatorWindow, TheWindowKeepsItsPlace) {
    W().show();
    W().move(140, 90);
    W().close();
    EXPECT_EQ(ReadSetting("KalkulLeft", ""), "140");
    EXPECT_EQ(ReadSetting("KalkulTop", ""), "90");
    WriteSetting("KalkulLeft", "60");
    WriteSetting("KalkulTop", "70");
    W().show();
    EXPECT_EQ(W().pos(), QPoint(60, 70));
}

TEST_F(CalculatorWindow, EscapeClosesTheWindowFromItsControlsAndKeepsItsPlace) {
    W().show();
    // The number box lives on the second page, so the loop switches to that page before focusing
    // it; the loop shows the window again because the previous pass closed it.
    QWidget* controls[] = {&W(), W().NumberBox[kDays], W().DateEdit1};
    for (QWidget* focus : controls) {
        SCOPED_TRACE(focus->objectName().toStdString());
        if (!W().isVisible()) W().show();
        if (focus == W().NumberBox[kDays]) W().TabControl1->setCurrentWidget(W().TabItem2);
        QApplication::setActiveWindow(&W());
        focus->setFocus();
        W().move(120, 80);
        QTest::keyClick(focus, Qt::Key_Escape);
        EXPECT_FALSE(W().isVisible());
        // Each close moved by Escape still saves the position, here the left coordinate of 120.
        EXPECT_EQ(ReadIntSetting(keys::KalkulLeft), 120);
    }
}

TEST_F(CalculatorWindow, TheDifferencePageFollowsTheUsersEdits) {
    W().show();
    // One calculator year between the moments, typed.
    TypeOver(W().DateEdit1, "01012001");
    TypeOver(W().TimeEdit1, "000000");
    TypeOver(W().DateEdit2, "01012002");
    TypeOver(W().TimeEdit2, "054845");
    // A calculator year is 365.2421875 days. The fraction 0.2421875 × 86400 s gives 20925 s, which
    // is 5:48:45. So 1 Jan 2001 00:00 to 1 Jan 2002 05:48:45 is exactly 1 year, or 31536000 +
    // 20925 = 31556925 seconds.
    EXPECT_EQ(W().Grid1->Cell(1, 0), Figure(1));
    EXPECT_EQ(W().Grid1->Cell(1, 1), Figure(365.2421875L));
    EXPECT_EQ(W().Grid1->Cell(1, 4), Seconds(31556925));
    // Swapped by the buttons: moment 2 to midnight, moment 1 to the shown chart; never negative.
    W().SpeedButton6->click();
    W().SpeedButton3->click();
    // Moment 1 is now the 1978 natal moment and moment 2 is 1 Jan 2002 at midnight; the expected
    // difference runs from the earlier to the later.
    const Difference d = DateDifference(Of({1978, 11, 3, 22, 40, 0}), Of({2002, 1, 1, 0, 0, 0}));
    EXPECT_EQ(W().Grid1->Cell(1, 4), Seconds(d.seconds));
    EXPECT_EQ(W().Grid1->Cell(1, 2), Figure(d.hours));
    // A typed year below 2 is kept at 2 (29 February then the 28th).
    TypeOver(W().DateEdit1, "29020001");
    EXPECT_EQ(W().DateEdit1->civilDate().year, 2);
    EXPECT_EQ(W().DateEdit1->civilDate().day, 28);
}

TEST_F(CalculatorWindow, TheSumPageAddsSubtractsAndRefusesWhatIsNoWholeNumber) {
    W().show();
    W().TabControl1->setCurrentWidget(W().TabItem2);
    SetBase({2001, 1, 1, 0, 0, 0});
    TypeOver(W().NumberBox[kYears], "1");
    // Adding one calculator year to 1 Jan 2001 00:00 gives 365 days and 5:48:45 more, which is 1
    // Jan 2002 05:48:45.
    EXPECT_EQ(W().Label10->text(), ResultOf({2002, 1, 1, 5, 48, 45}));
    EXPECT_TRUE(W().Label10->text().startsWith(Q(GetPhrase(1109))));  // a Tuesday
    EXPECT_TRUE(W().Button2->isEnabled());
    EXPECT_TRUE(W().Button3->isEnabled());
    // Subtracting from 1 March 2001: 29 February 2000 18:11:15.
    SetBase({2001, 3, 1, 0, 0, 0});
    W().RadioItems[1]->click();
    EXPECT_EQ(W().Label10->text(), ResultOf({2000, 2, 29, 18, 11, 15}));
    // Text that is no whole number leaves the last result; an emptied box counts 0 elsewhere.
    const QString before = W().Label10->text();
    // Typing "." turns the box into "1.", which is not a whole number, so the result line must
    // keep its earlier text.
    QTest::keyClicks(W().NumberBox[kYears], ".");
    EXPECT_EQ(W().NumberBox[kYears]->text(), "1.");
    EXPECT_EQ(W().Label10->text(), before);
    W().NumberBox[kYears]->clear();
    EXPECT_EQ(W().Label10->text(), before);
    // Switching back to adding recomputes the sum. The emptied year box then counts as 0, so the
    // result is the base itself.
    W().RadioItems[0]->click();
    EXPECT_EQ(W().Label10->text(), ResultOf({2001, 3, 1, 0, 0, 0}));  // midnight: no time
    EXPECT_FALSE(W().Label10->text().contains(QLatin1Char(':')));
    // Typing past a box's largest amount stops at it.
    SetBase({1001, 3, 1, 0, 0, 0});
    // The year box stops at 8000. That is 8000 × 365.2421875 = 2921937.5 days, so 1 Mar 1001 00:00
    // moves to 26 Feb 9001 12:00, the half day becoming noon.
    TypeOver(W().NumberBox[kYears], "9999");
    EXPECT_EQ(W().NumberBox[kYears]->text(), "8000");
    EXPECT_EQ(W().Label10->text(), ResultOf({9001, 2, 26, 12, 0, 0}));
    // Inside the calendar but outside the program's years: shown and kept, never sent.
    EXPECT_TRUE(W().SpeedButton10->isEnabled());
    EXPECT_FALSE(W().Button2->isEnabled());
    W().SpeedButton10->click();
    EXPECT_EQ(TFrmKalkulacka::MomentOf(W().DateEdit3, W().TimeEdit3), Of({9001, 2, 26, 12, 0, 0}));
    // 31 December 9999 plus one day: no result.
    W().NumberBox[kYears]->clear();
    SetBase({9999, 12, 31, 0, 0, 0});
    TypeOver(W().NumberBox[kDays], "1");
    // With no result, the line shows phrase 1485, CalculatorResult is empty and all three buttons
    // that use a result are disabled.
    EXPECT_EQ(W().Label10->text().toStdString(), GetPhrase(1485));
    EXPECT_FALSE(W().CalculatorResult.has_value());
    for (QWidget* b : {static_cast<QWidget*>(W().SpeedButton10), static_cast<QWidget*>(W().Button2),
                       static_cast<QWidget*>(W().Button3)})
        EXPECT_FALSE(b->isEnabled());
}

TEST_F(CalculatorWindow, WithoutANatalPlaceNothingIsSent) {
    // Both place id 0 and place id -1 count as having no natal place. A result is still computed,
    // but it cannot be sent.
    for (int place : {0, -1}) {
        ChartSlots[kNatalSlot].MistoID = place;
        W().show();
        W().TabControl1->setCurrentWidget(W().TabItem2);
        SetBase({2001, 1, 1, 0, 0, 0});
        TypeOver(W().NumberBox[kDays], "10");
        EXPECT_TRUE(W().CalculatorResult.has_value());
        EXPECT_FALSE(W().Button2->isEnabled()) << place;
        EXPECT_FALSE(W().Button3->isEnabled()) << place;
        W().close();
    }
}

// Button2 fills the transit slot from the result. It copies the natal chart's place fields,
// prefixes the natal name with phrase 534 and keeps the transit slot's own ID. The zone is taken
// for the natal state at the new local moment, and the Julian day comes from that local time and
// zone.
TEST_F(CalculatorWindow, TheResultGoesToTheTransitChartAtTheNatalPlace) {
    const Clovek natal = ChartSlots[kNatalSlot];
    const Clovek transitBefore = ChartSlots[kTransitSlot];
    W().show();
    W().TabControl1->setCurrentWidget(W().TabItem2);
    SetBase({2024, 7, 1, 10, 0, 0});
    // A base of 1 Jul 2024 10:00 plus 5 hours gives 15:00, the time checked below.
    TypeOver(W().NumberBox[kHours], "5");
    ASSERT_TRUE(W().Button2->isEnabled());
    W().Button2->click();
    const Clovek& t = ChartSlots[kTransitSlot];
    EXPECT_EQ(CurrentChartSlot, kTransitSlot);
    EXPECT_EQ(form->CurrentSection, 3);
    EXPECT_EQ(t.MistoID, natal.MistoID);
    EXPECT_EQ(t.MistoNazev, natal.MistoNazev);
    EXPECT_EQ(t.stat, natal.stat);
    EXPECT_EQ(t.Dum, natal.Dum);
    EXPECT_EQ(t.Jmeno, GetPhrase(534) + ": " + natal.Jmeno);
    EXPECT_EQ(t.ID, transitBefore.ID);
    EXPECT_EQ(t.Datum, EncodeDate(2024, 7, 1));
    EXPECT_NEAR(t.Cas, EncodeTime(15, 0), 1e-9);
    EXPECT_DOUBLE_EQ(t.Zona, ZoneOffsetAt(natal.stat, EncodeDate(2024, 7, 1) + EncodeTime(15, 0)));
    EXPECT_EQ(t.Zona, 2);  // summer time in Praha
    EXPECT_NEAR(t.JD, JulianDayOfLocal(EncodeDate(2024, 7, 1), EncodeTime(15, 0), 2), 1e-9);
    // Sent again from the transit section: the calculator's moment stays in slot 4.
    TypeOver(W().NumberBox[kHours], "6");
    W().Button2->click();
    EXPECT_NEAR(ChartSlots[kTransitSlot].Cas, EncodeTime(16, 0), 1e-9);
    EXPECT_EQ(CurrentChartSlot, kTransitSlot);
}

// Button3 makes the result a natal chart at the here-and-now slot's place. It clears the
// here-and-now check and switches to section 1, with ID -3, sex 2, a known time and phrase 1489 as
// the name.
TEST_F(CalculatorWindow, TheResultBecomesANatalChartAtTheHereAndNowPlace) {
    const Clovek now = ChartSlots[kNowSlot];
    W().show();
    W().TabControl1->setCurrentWidget(W().TabItem2);
    SetBase({1990, 1, 15, 8, 0, 0});
    // A base of 15 Jan 1990 08:00 plus 90 minutes gives 09:30; in January the zone is 1.
    TypeOver(W().NumberBox[kMinutes], "90");
    ASSERT_TRUE(W().Button3->isEnabled());
    W().Button3->click();
    const Clovek& n = ChartSlots[kNatalSlot];
    EXPECT_EQ(CurrentChartSlot, kNatalSlot);
    EXPECT_EQ(form->CurrentSection, 1);
    EXPECT_FALSE(CheckTadyTedChecked());
    EXPECT_EQ(n.ID, -3);
    EXPECT_EQ(n.Sex, 2);
    EXPECT_FALSE(n.CasNeznamy);
    EXPECT_EQ(n.Jmeno, GetPhrase(1489));
    EXPECT_EQ(n.MistoID, now.MistoID);
    EXPECT_EQ(n.stat, now.stat);
    EXPECT_EQ(n.Datum, EncodeDate(1990, 1, 15));
    EXPECT_NEAR(n.Cas, EncodeTime(9, 30), 1e-9);
    EXPECT_EQ(n.Zona, 1);
    EXPECT_NEAR(n.JD, JulianDayOfLocal(EncodeDate(1990, 1, 15), EncodeTime(9, 30), 1), 1e-9);
}

}  // namespace
