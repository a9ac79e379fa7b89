// The animation window: the step rules, and the window on a started main
// window moving the shown chart tick by tick.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <cmath>

#include "analyses/Animace.h"
#include "analyses/animace/rules.h"
#include "analyses/bio/rules.h"
#include "core/DateCodec.h"
#include "core/Konstanty.h"
#include "core/Phrases.h"
#include "core/Settings.h"
#include "shell/Captions.h"
#include "shell/Databases.h"
#include "shell/Dotaz.h"
#include "shell/FramePravyVyber.h"
#include "shell/Hlavni.h"
#include "shell/Panels.h"
#include "shell/Pipeline.h"
#include "shell/Slots.h"
#include "shell/support/main_window_suite.h"
#include "ui/DateTimeEdit.h"

namespace {

using animace::Limit;

// Tests the animation's step rules and its window on a started main window. StepDays turns a unit
// and a track value into signed days, and StepMoment clamps a moved Julian day to the lower and
// upper limits and reports which one it hit. The fixture starts the main window once, stores two
// people, and builds a fresh animation window for each test with the first person in the natal
// slot. The tests call Timer1Timer directly for deterministic ticks, then read the natal slot's
// Julian day and local date and time, the panel, the caption and the notices collected in
// TFrmDotaz::ShownTexts.
double Jd(int y, int mo, int d, int h = 0, int mi = 0) {
    // JulianDayNumber counts days from noon, so subtracting 0.5 gives midnight UT. Minutes are
    // then added as a fraction of 1440, so 06:00 adds 0.25.
    return static_cast<double>(JulianDayNumber(y, mo, d)) - 0.5 + (h * 60 + mi) / 1440.0;
}

// ---- the rules -------------------------------------------------------------------------

TEST(AnimationRules, EachUnitHasItsStepAndTrackRange) {
    struct Case {
        int unit, value;
        bool backward;
        double days;
    };
    // Days are used as they are, hours are divided by 24, and minutes by 1440. Backward negates
    // the result, so 5 hours back gives -5 / 24.
    const Case cases[] = {
        {animace::kDays, 365, false, 365.0}, {animace::kDays, 1, true, -1.0},
        {animace::kHours, 24, false, 1.0},   {animace::kHours, 5, true, -5.0 / 24},
        {animace::kMinutes, 1, false, 1.0 / 1440}, {animace::kMinutes, 60, true, -60.0 / 1440},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unit * 1000 + c.value);
        EXPECT_DOUBLE_EQ(animace::StepDays(c.unit, c.value, c.backward), c.days);
    }
    // The slider maxima are 60 minutes, 24 hours and 365 days.
    EXPECT_EQ(animace::TrackMaximum(animace::kMinutes), 60);
    EXPECT_EQ(animace::TrackMaximum(animace::kHours), 24);
    EXPECT_EQ(animace::TrackMaximum(animace::kDays), 365);
}

TEST(AnimationRules, AStepPastALimitStopsAtTheLimit) {
    // The lower limit is 05:00 UT on 1 January of year 2, and the upper limit is 22:59 UT on 31
    // December 3000.
    const animace::Limits limits{Jd(2, 1, 1, 5, 0), Jd(3000, 12, 31, 22, 59)};
    const double first = limits.lower, last = limits.upper;
    struct Case {
        double jd, step;
        double expected;
        Limit limit;
    };
    // A step that lands exactly on a limit reports None. A step from the limit, or from a moment
    // already beyond it, is clamped to that limit and reports it, even when the step points back
    // inside. A zero step at the lower limit reports None.
    const Case cases[] = {
        {Jd(2024, 5, 10), 365, Jd(2024, 5, 10) + 365, Limit::None},
        {last - 1.0 / 1440, 1.0 / 1440, last, Limit::None},
        {last, 1.0 / 1440, last, Limit::Above},
        {Jd(3000, 12, 31, 23, 30), 1.0 / 1440, last, Limit::Above},  // still year 3000 in UT
        {Jd(3000, 6, 1), 365, last, Limit::Above},
        {first, -1.0 / 1440, first, Limit::Below},
        {Jd(2, 1, 1, 3, 0), 1.0 / 1440, first, Limit::Below},  // already past it
        {Jd(2, 3, 1), -365, first, Limit::Below},
        {first, 0, first, Limit::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.jd);
        const animace::Step s = animace::StepMoment(c.jd, c.step, limits);
        EXPECT_NEAR(s.jd, c.expected, 1e-9);
        EXPECT_EQ(s.limit, c.limit);
    }
}

// ---- the window ------------------------------------------------------------------------

class AnimationWindow : public shelltest::MainWindowSuite {
protected:
    // Runs once per suite: the main window is started and shown, and both people are stored, with
    // their ids kept in the statics.
    static void SetUpTestSuite() {
        ASSERT_NO_FATAL_FAILURE(StartMainWindow({.show = shelltest::MainWindowStart::Show::Active}));
        // A stored person born in Praha.
        personId = shelltest::AddStoredPerson("Eva Zkušební", 0, EncodeDate(1985, 8, 20) + EncodeTime(7, 15), 479);
        ASSERT_GT(personId, 0);
        // And one born in Quito (UT-5).
        quitoId = shelltest::AddStoredPerson("Lucía Andrade", 0, EncodeDate(1990, 3, 4) + EncodeTime(16, 30), 781);
        ASSERT_GT(quitoId, 0);
    }
    // The global pointer is cleared after the main window stops, so no later code reaches the old
    // window.
    static void TearDownTestSuite() {
        StopMainWindow();
        FrmAnimace = nullptr;
    }
    // Each test starts with a new window parented on the main form, an empty notice log and the
    // first person shown in the natal slot.
    void SetUp() override {
        delete FrmAnimace;
        FrmAnimace = new TFrmAnimace(form);
        TFrmDotaz::ShownTexts.clear();
        ASSERT_TRUE(DB.TableOsoby->locate("ID", db::Value(personId)));
        CurrentChartSlot = kNatalSlot;
        ASSERT_TRUE(ShowPersonInChart());
        W().show();
    }
    void TearDown() override {
        if (FrmAnimace && FrmAnimace->isVisible()) FrmAnimace->close();
        delete FrmAnimace;
    }
    static TFrmAnimace& W() { return *FrmAnimace; }
    // The radio is clicked first because the unit sets the slider's maximum, and QSlider clamps
    // setValue to its range. For example, 365 set while the minute unit is selected would stay at
    // 60.
    static void Choose(int unit, int value) {
        W().RadioItems[unit]->click();
        W().TrackKrok->setValue(value);
    }
    static int personId, quitoId;
};
int AnimationWindow::personId = 0;
int AnimationWindow::quitoId = 0;

TEST_F(AnimationWindow, ShowsAtTheMainWindowsCornerStoppedWithItsCaptions) {
    // The window sits 2 pixels right of and below the main window's top-left frame corner.
    EXPECT_EQ(W().frameGeometry().topLeft(), form->frameGeometry().topLeft() + QPoint(2, 2));
    EXPECT_EQ(W().windowTitle().toStdString(), GetPhrase(219));
    EXPECT_EQ(W().Button4->text().toStdString(), GetPhrase(1211));
    EXPECT_FALSE(W().Running());
    EXPECT_FALSE(W().CheckKrokovat->isChecked());
    EXPECT_TRUE(W().Button3->isEnabled());
    // The minute unit's range, its value shown below the track.
    EXPECT_EQ(W().TrackKrok->minimum(), 1);
    EXPECT_EQ(W().TrackKrok->maximum(), 60);
    for (int unit : {animace::kDays, animace::kHours, animace::kMinutes}) {
        W().RadioItems[unit]->click();
        EXPECT_EQ(W().TrackKrok->maximum(), animace::TrackMaximum(unit));
    }
    W().TrackKrok->setValue(17);
    EXPECT_EQ(W().LabelKrok->text(), "17");
    // Single-step mode is stored at once and read at the next show.
    W().CheckKrokovat->click();
    // The single-step setting is written as soon as the box is clicked, and in that mode Button3
    // is disabled.
    EXPECT_EQ(ReadSetting("Krokovat", ""), "1");
    EXPECT_FALSE(W().Button3->isEnabled());
    W().close();
    WriteSetting("Krokovat", "0");
    // Showing the window reads the setting again, so the "0" written while it was hidden unchecks
    // the box and enables Button3 again.
    W().show();
    EXPECT_FALSE(W().CheckKrokovat->isChecked());
    EXPECT_TRUE(W().Button3->isEnabled());
}

TEST_F(AnimationWindow, EachTickMovesTheShownChartByItsStep) {
    const double jd = ChartSlots[kNatalSlot].JD;
    Choose(animace::kDays, 365);
    // Button4 starts the animation and Button3 stops it. Timer1Timer still makes one step while it
    // is stopped.
    W().Button4Click();
    EXPECT_TRUE(W().Running());
    W().Button3Click();
    EXPECT_FALSE(W().Running());
    W().Timer1Timer();
    EXPECT_DOUBLE_EQ(ChartSlots[kNatalSlot].JD, jd + 365);
    EXPECT_DOUBLE_EQ(W().AnimationStep, 365);
    // The panel and the chart follow: the local moment of the new Julian day.
    const Clovek& c = ChartSlots[kNatalSlot];
    EXPECT_EQ(c.Zona, 2);  // August: summer time in Praha
    EXPECT_NEAR(c.Datum + c.Cas, c.JD - 2415018.5 + c.Zona / 24, 1e-8);
    EXPECT_GE(c.Cas, 0);
    EXPECT_LT(c.Cas, 1);
    // 20 August 1985 plus 365 days falls in 1986.
    EXPECT_EQ(DecodeDate(ChartSlots[kNatalSlot].Datum).year, 1986);
    // Backwards by hours, the step re-read at each tick.
    W().Button2Click();
    Choose(animace::kHours, 6);
    W().Timer1Timer();
    W().Button3Click();
    EXPECT_NEAR(ChartSlots[kNatalSlot].JD, jd + 365 - 0.25, 1e-9);
    // No notice appears during these moves.
    EXPECT_TRUE(TFrmDotaz::ShownTexts.empty());
}

TEST_F(AnimationWindow, OuterAndCompositeChartsStayWhereTheyAre) {
    Choose(animace::kDays, 10);
    // With a composite, partner or transit slot current, a tick leaves the Julian day of every
    // user slot as it was.
    for (int slot : {kCompositeSlot, kPartnerSlot, kTransitSlot}) {
        SCOPED_TRACE(slot);
        CurrentChartSlot = static_cast<Byte>(slot);
        double before[kUserSlots];
        for (int s = 0; s < kUserSlots; ++s) before[s] = ChartSlots[s].JD;
        W().Timer1Timer();
        for (int s = 0; s < kUserSlots; ++s) EXPECT_EQ(ChartSlots[s].JD, before[s]) << s;
    }
}

// The limits are local moments: the last minute of 3000 and the first of the
// year 2 on the clock of the chart's place, never a date of the year 3001 or 1.
TEST_F(AnimationWindow, AYearLimitStopsWithItsNoticeAtTheLocalLimit) {
    struct Case {
        int* person;
        double start;  // UT
        int unit, value;
        bool backward;
        double limit;                         // UT
        int year, month, day, hour, minute;   // local
        std::string notice;
    };
    // Each notice is a phrase, the year and phrase 1213. The upper limit uses phrase 1212 and the
    // lower limit phrase 1214.
    const std::string above = GetPhrase(1212) + " 3000. " + GetPhrase(1213);
    const std::string below = GetPhrase(1214) + " 2. " + GetPhrase(1213);
    const int days = animace::kDays, minutes = animace::kMinutes;
    // In Praha, 23:59 local time on 31 December 3000 is 22:59 UT in winter, and 00:00 on 1 January
    // of year 2 is 23:00 UT on the day before. In Quito, the same local moments fall at 04:59 and
    // 05:00 UT a day later and on that same day.
    const Case cases[] = {
        // Praha, UT+1 in winter.
        {&personId, Jd(3000, 6, 1), days, 365, false, Jd(3000, 12, 31, 22, 59), 3000, 12, 31, 23, 59, above},
        {&personId, Jd(3000, 12, 31, 22, 58), minutes, 1, false, Jd(3000, 12, 31, 22, 59), 3000, 12, 31, 23, 59, ""},
        {&personId, Jd(3000, 12, 31, 22, 59), minutes, 1, false, Jd(3000, 12, 31, 22, 59), 3000, 12, 31, 23, 59, above},
        {&personId, Jd(2, 1, 20), days, 100, true, Jd(1, 12, 31, 23, 0), 2, 1, 1, 0, 0, below},
        // Quito, UT-5: the limits lie five hours later in UT.
        {&quitoId, Jd(2, 1, 20), days, 365, true, Jd(2, 1, 1, 5, 0), 2, 1, 1, 0, 0, below},
        {&quitoId, Jd(2, 1, 1, 5, 1), minutes, 1, true, Jd(2, 1, 1, 5, 0), 2, 1, 1, 0, 0, ""},
        {&quitoId, Jd(3000, 12, 31, 12), days, 1, false, Jd(3001, 1, 1, 4, 59), 3000, 12, 31, 23, 59, above},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << *c.person << " " << c.start << " " << c.notice);
        ASSERT_TRUE(DB.TableOsoby->locate("ID", db::Value(*c.person)));
        ASSERT_TRUE(ShowPersonInChart());
        TFrmDotaz::ShownTexts.clear();
        Choose(c.unit, c.value);
        ChartSlots[kNatalSlot].JD = c.start;
        c.backward ? W().Button2Click() : W().Button4Click();
        W().Timer1Timer();
        const Clovek& ch = ChartSlots[kNatalSlot];
        EXPECT_NEAR(ch.JD, c.limit, 1e-9);
        const CivilDate d = DecodeDate(ch.Datum);
        const CivilTime t = DecodeTime(ch.Cas);
        EXPECT_EQ(d.year, c.year);
        EXPECT_EQ(d.month, c.month);
        EXPECT_EQ(d.day, c.day);
        EXPECT_EQ(t.hour, c.hour);
        EXPECT_EQ(t.minute, c.minute);
        // A step that lands exactly on the limit gives no notice and keeps running, so the window
        // is stopped before the next case.
        if (c.notice.empty()) {
            EXPECT_TRUE(TFrmDotaz::ShownTexts.empty());
            W().Button3Click();
            continue;
        }
        EXPECT_FALSE(W().Running());
        ASSERT_EQ(TFrmDotaz::ShownTexts.size(), 1u);
        EXPECT_EQ(TFrmDotaz::ShownTexts[0], c.notice);
        // Another press stays at the limit.
        W().Timer1Timer();
        EXPECT_NEAR(ChartSlots[kNatalSlot].JD, c.limit, 1e-9);
        // The chart keeps a date within the program's years: the biorhythm
        // window still counts from it.
        EXPECT_TRUE(bio::HasBirthDate(kNatalSlot, ChartSlots[kNatalSlot]));
    }
}

// Hundreds of added hours leave the moment some milliseconds off the hour:
// the clock still shows the whole hour.
TEST_F(AnimationWindow, ManyHourlyTicksStillShowTheWholeHour) {
    Choose(animace::kHours, 1);
    W().AnimationBackward = false;
    ChartSlots[kNatalSlot].JD = Jd(2026, 12, 17, 11, 0);  // 12:00 in Praha
    // 925 hours are 38 days and 13 hours, so 11:00 UT on 17 December leads to 00:00 UT on 25
    // January, which is 01:00 in Praha in winter.
    for (int i = 0; i < 925; ++i) W().Timer1Timer();
    const Clovek& c = ChartSlots[kNatalSlot];
    EXPECT_NEAR(c.JD, Jd(2027, 1, 25, 0, 0), 1e-6);
    EXPECT_EQ(c.Datum, EncodeDate(2027, 1, 25));
    const CivilTime t = DecodeTime(c.Cas);
    EXPECT_EQ(t.hour, 1);
    EXPECT_EQ(t.minute, 0);
    EXPECT_EQ(t.second, 0);
    // The panel and the caption show 01:00 too.
    const CivilTime shown = PanelOfSlot(kNatalSlot)->TimeNativita->civilTime();
    EXPECT_EQ(shown.hour, 1);
    EXPECT_EQ(shown.minute, 0);
    // The caption shows the same whole hour as the slot and the panel.
    EXPECT_NE(ChartCaption().find("25.01.2027 01:00"), std::string::npos) << ChartCaption();
    EXPECT_TRUE(TFrmDotaz::ShownTexts.empty());
}

TEST_F(AnimationWindow, SingleStepModeMakesOneStepPerPress) {
    W().CheckKrokovat->click();
    ASSERT_TRUE(W().CheckKrokovat->isChecked());
    EXPECT_FALSE(W().Button3->isEnabled());
    Choose(animace::kMinutes, 30);
    const double jd = ChartSlots[kNatalSlot].JD;
    // In single-step mode a press makes one 30-minute step and then stops on its own. QTRY_VERIFY
    // keeps the event loop running until that happens.
    W().Button4->click();
    EXPECT_TRUE(W().Running());
    QTRY_VERIFY(!W().Running());
    EXPECT_NEAR(ChartSlots[kNatalSlot].JD, jd + 30.0 / 1440, 1e-9);
    // One backward press undoes the step and brings the Julian day back to where it started.
    W().Button2->click();
    QTRY_VERIFY(!W().Running());
    EXPECT_NEAR(ChartSlots[kNatalSlot].JD, jd, 1e-9);
}

TEST_F(AnimationWindow, ClosingTheWindowStopsIt) {
    Choose(animace::kMinutes, 1);
    W().Button4->click();
    ASSERT_TRUE(W().Running());
    // Escape hides the window and stops the animation.
    QTest::keyClick(&W(), Qt::Key_Escape);
    EXPECT_FALSE(W().isVisible());
    EXPECT_FALSE(W().Running());
    W().show();
    W().Button4->click();
    // Label5Click on the main form also closes a running window.
    form->Label5Click();  // the transit section closes it
    EXPECT_FALSE(W().isVisible());
    EXPECT_FALSE(W().Running());
}

// The universal moments of Python's zoneinfo table (fixtures/prague_hours.py)
// and the local day and hour Europe/Prague has at each.
TEST_F(AnimationWindow, HourlyTicksAcrossTheClockChangesShowPraguesLocalHours) {
    struct Row {
        int y, mo, d, h;
        int localDay, localHour;
    };
    // Each spring row moves one hour of UT. The local hour goes from 1 to 3 at 01:00 UT on 31
    // March.
    const Row spring[] = {
        {2024, 3, 30, 22, 30, 23}, {2024, 3, 30, 23, 31, 0}, {2024, 3, 31, 0, 31, 1}, {2024, 3, 31, 1, 31, 3},
        {2024, 3, 31, 2, 31, 4},   {2024, 3, 31, 3, 31, 5},  {2024, 3, 31, 4, 31, 6},
    };
    // In autumn the local hour 2 appears twice, at 00:00 and 01:00 UT on 27 October.
    const Row autumn[] = {
        {2024, 10, 26, 22, 27, 0}, {2024, 10, 26, 23, 27, 1}, {2024, 10, 27, 0, 27, 2}, {2024, 10, 27, 1, 27, 2},
        {2024, 10, 27, 2, 27, 3},  {2024, 10, 27, 3, 27, 4},  {2024, 10, 27, 4, 27, 5},
    };
    Choose(animace::kHours, 1);
    W().AnimationBackward = false;
    for (const auto* rows : {spring, autumn}) {
        const Row& r0 = rows[0];
        // The start lies one hour before the first row, so the first tick lands on it.
        ChartSlots[kNatalSlot].JD = Jd(r0.y, r0.mo, r0.d, r0.h) - 1.0 / 24;
        for (int i = 0; i < 7; ++i) {
            const Row& r = rows[i];
            SCOPED_TRACE(testing::Message() << r.y << "-" << r.mo << "-" << r.d << " " << r.h << " UT");
            W().Timer1Timer();
            const Clovek& c = ChartSlots[kNatalSlot];
            EXPECT_NEAR(c.JD, Jd(r.y, r.mo, r.d, r.h), 1e-7);
            const CivilDate day = DecodeDate(c.Datum);
            // Adding 1e-9 day lifts a moment that is a hair short of the hour, so it decodes to
            // that hour rather than to the last second of the previous one.
            const CivilTime t = DecodeTime(c.Cas + 1e-9);
            EXPECT_EQ(day.day, r.localDay);
            EXPECT_EQ(t.hour, r.localHour);
            EXPECT_EQ(t.minute, 0);
        }
    }
}

}  // namespace
