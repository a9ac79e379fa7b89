// The period windows, the result window and the table export frame on a
// started main window in a temporary home.
#include <gtest/gtest.h>

#include <functional>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QLocale>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include "analyses/Analyses.h"
#include "analyses/AspektyZaObdobi.h"
#include "analyses/Common.h"
#include "analyses/Efemerida.h"
#include "shell/FrameTabulkuUlozit.h"
#include "analyses/KonstelaceHledej.h"
#include "analyses/PeriodTables.h"
#include "analyses/Tabulka.h"
#include "core/AstroCalcul.h"
#include "texts/Texty.h"
#include "texts/Vyklady.h"
#include "ui/Files.h"
#include "ui/richtext/RichEditor.h"
#include "core/DateCodec.h"
#include "core/NumberFormat.h"
#include "core/Phrases.h"
#include "core/Settings.h"
#include "shell/AppState.h"
#include "shell/Databases.h"
#include "shell/Dotaz.h"
#include "shell/Hlavni.h"
#include "shell/Panels.h"
#include "shell/Pipeline.h"
#include "shell/Slots.h"
#include "shell/Zone.h"
#include "shell/support/main_window_suite.h"
#include "shell/support/shell_test_util.h"

namespace {

// The main window, the analysis windows and one stored person are set up once for the whole suite,
// so the static members and every global setting a test changes carry into the tests after it
// unless SetUp or the test itself puts them back.
class PeriodWindows : public shelltest::MainWindowSuite {
protected:
    static void SetUpTestSuite() {
        // The main window starts with animations running normally, not finished at once.
        ASSERT_NO_FATAL_FAILURE(StartMainWindow({.immediateAnimations = false}));
        CreateAnalysisWindows(form);
        // The system opener is kept here and restored when the suite ends; the replacement only
        // records each path and reports success, so an export never launches a viewer and tests
        // read the paths from opened.
        keptOpen = OpenWithSystem;
        OpenWithSystem = [](const QString& path) {
            opened.push_back(path);
            return true;
        };
        // A stored person: 17 May 1990 10:30 at the home place.
        personId = shelltest::AddStoredPerson("Jana Testová", 0, EncodeDate(1990, 5, 17) + EncodeTime(10, 30), 479);
        ASSERT_GT(personId, 0);
    }
    static void TearDownTestSuite() {
        // After the main window stops, the global window pointers are cleared so nothing later in
        // the run reaches those windows through them.
        StopMainWindow();
        OpenWithSystem = keptOpen;
        FrmAspektyObdobi = nullptr;
        FrmKonstelace = nullptr;
        FrmEfemeridy = nullptr;
        // The report windows went with the main window, their parent.
        FrmTextyVykladu = nullptr;
        FrmVyklady = nullptr;
        FrmVyberSady = nullptr;
    }
    // Empties the queued dialog answers, the shown dialog texts, the queued file names and the
    // recorded opens, so each test sees only its own, and reloads the person because tests
    // overwrite chart slots.
    void SetUp() override {
        ASSERT_NE(form, nullptr);
        TFrmDotaz::QueuedAnswers.clear();
        TFrmDotaz::ShownTexts.clear();
        TFrameTabUloz::QueuedFileNames.clear();
        opened.clear();
        LoadPerson();
    }
    void TearDown() override {
        // Deletes every result table window and closes any period window still showing, so
        // ResultWindows in the next test finds only windows that test opened.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* t = dynamic_cast<TFrmTabulka*>(w)) delete t;
        for (QDialog* d : {static_cast<QDialog*>(FrmAspektyObdobi), static_cast<QDialog*>(FrmKonstelace),
                           static_cast<QDialog*>(FrmEfemeridy)})
            if (d->isVisible()) d->close();
    }
    // The stored person as the natal chart, shown with the transits of slot 4.
    static void LoadPerson() {
        // Moves the person table to the stored row; with slot 2 current, ShowPersonInChart fills
        // that slot from it, as the check of its ID confirms.
        ASSERT_TRUE(DB.TableOsoby->locate("ID", db::Value(personId)));
        CurrentChartSlot = 2;
        ShowPersonInChart();
        ASSERT_EQ(ChartSlots[2].ID, personId);
    }
    // Sets the period frame's from-month, from-year, to-month and to-year boxes in that order;
    // nothing runs until the frame's button is clicked.
    static void SetPeriod(TPeriodWindow* w, int fm, int fy, int tm, int ty) {
        TFrameObdobi* f = w->FrameObdobi1;
        f->SpinOdMesice->setValue(fm);
        f->SpinOdRoku->setValue(fy);
        f->SpinDoMesice->setValue(tm);
        f->SpinDoRoku->setValue(ty);
    }
    // Collects only visible result table windows; hidden ones are not counted as results.
    static std::vector<TFrmTabulka*> ResultWindows() {
        std::vector<TFrmTabulka*> out;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* t = dynamic_cast<TFrmTabulka*>(w); t && t->isVisible()) out.push_back(t);
        return out;
    }
    // The text of the last dialog shown, or an empty string when none was shown.
    static std::string Notice() { return TFrmDotaz::ShownTexts.empty() ? "" : TFrmDotaz::ShownTexts.back(); }

    static int personId;
    // Every path handed to the system opener since SetUp cleared the list.
    static std::vector<QString> opened;
    static inline decltype(OpenWithSystem) keptOpen;
};
int PeriodWindows::personId = 0;
std::vector<QString> PeriodWindows::opened;

// ---- the period chooser -----------------------------------------------------------------

TEST_F(PeriodWindows, PeriodSettingsOnlyAfterAPass) {
    TFrmEfemeridy* w = FrmEfemeridy;
    w->show();
    // No settings stored: the whole current year.
    EXPECT_EQ(w->FrameObdobi1->SpinOdMesice->value(), 1);
    EXPECT_EQ(w->FrameObdobi1->SpinDoMesice->value(), 12);
    EXPECT_EQ(w->FrameObdobi1->SpinOdRoku->value(), QDate::currentDate().year());
    EXPECT_EQ(w->FrameObdobi1->SpinOdRoku->minimum(), 2);
    EXPECT_EQ(w->FrameObdobi1->SpinDoRoku->maximum(), 3000);
    EXPECT_TRUE(w->FrameObdobi1->Label1->text().endsWith(":"));
    // Two periods each window must refuse: a start month after the end month within one year, and
    // a span from 1900 into 2001. Each must show its own phrase, store no period setting, open no
    // result window and leave the window up.
    struct Case { int fm, fy, tm, ty; std::string notice; } refused[] = {
        {3, 2024, 2, 2024, GetPhrase(39)},
        {1, 1900, 1, 2001, GetPhrase(1226)},
    };
    for (const auto& c : refused) {
        SetPeriod(w, c.fm, c.fy, c.tm, c.ty);
        // Cleared before each click so Notice reads the text of this refusal alone.
        TFrmDotaz::ShownTexts.clear();
        w->FrameObdobi1Button1Click();
        EXPECT_EQ(Notice(), c.notice);
        EXPECT_FALSE(FindSetting("ObdobiRokOd").has_value());
        EXPECT_TRUE(ResultWindows().empty());
        EXPECT_TRUE(w->isVisible());
    }
    // A one-month period is accepted: its bounds become settings and the window hides.
    SetPeriod(w, 3, 2024, 3, 2024);
    w->FrameObdobi1Button1Click();
    EXPECT_EQ(ReadSetting("ObdobiRokOd", ""), "2024");
    EXPECT_EQ(ReadSetting("ObdobiMesicDo", ""), "3");
    EXPECT_FALSE(w->isVisible());
    // The next showing of any period window offers the accepted period.
    FrmKonstelace->show();
    EXPECT_EQ(FrmKonstelace->FrameObdobi1->SpinOdMesice->value(), 3);
    EXPECT_EQ(FrmKonstelace->FrameObdobi1->SpinDoRoku->value(), 2024);
    FrmKonstelace->close();
}

TEST_F(PeriodWindows, AsteroidNoticeSpacing) {
    // The flag only decides whether a space follows the phrase before the year range.
    EXPECT_EQ(PeriodCheckText(PeriodCheck::AsteroidYears, true), GetPhrase(1223) + " 1930 - 2070.");
    EXPECT_EQ(PeriodCheckText(PeriodCheck::AsteroidYears, false), GetPhrase(1223) + "1930 - 2070.");
}

// ---- aspects over a period ------------------------------------------------------------------

TEST_F(PeriodWindows, AspectsOverAPeriodFillARow0CaptionedTable) {
    // Row 4 of AspectShown governs the transit slot; only the first five aspect kinds are switched
    // on here.
    for (int k = 1; k <= kAspectKinds; ++k) AspectShown[4][k] = k <= 5;
    TFrmAspektyObdobi* w = FrmAspektyObdobi;
    w->show();
    ASSERT_GT(w->CheckNat->Count(), 5);
    for (int i = 0; i < w->CheckTranzit->Count(); ++i) EXPECT_NE(w->CheckTranzit->Value(i), 2);
    // Nothing ticked: phrase 1225 and the transit group glows.
    SetPeriod(w, 1, 2024, 3, 2024);
    w->FrameObdobi1Button1Click();
    EXPECT_EQ(Notice(), GetPhrase(1225));
    EXPECT_TRUE(w->ShadowTranzit->isEnabled());
    // Button1 ticks the whole transit group, which also takes the glow off it; the next pass then
    // stops at the empty natal group.
    w->Button1Click();
    EXPECT_FALSE(w->ShadowTranzit->isEnabled());
    w->FrameObdobi1Button1Click();
    EXPECT_TRUE(w->ShadowNat->isEnabled());  // transit ticked, natal not
    // The Sun to the natal Sun only.
    w->Button2Click();
    w->CheckTranzit->SetChecked(0, true);
    w->CheckNat->SetChecked(0, true);
    w->FrameObdobi1Button1Click();
    EXPECT_FALSE(w->isVisible());
    const auto windows = ResultWindows();
    ASSERT_EQ(windows.size(), 1u);
    TFrmTabulka* t = windows[0];
    EXPECT_EQ(t->IDOdkud, ResultSource::AspectsOverPeriod);
    EXPECT_EQ(t->IDOsoby, personId);
    EXPECT_TRUE(t->ButtVyklady->isVisible());
    // Five columns with the caption row 0; column 3 stays hidden because it holds the moment a
    // click on the begin column reads.
    EXPECT_EQ(t->Cells.ColCount(), 5);
    EXPECT_EQ(t->Cells.Cell(0, 0), Q(GetPhrase(310)));
    EXPECT_TRUE(t->Cells.ColumnHidden(3));
    EXPECT_TRUE(t->FrameTabUloz1->LabelJmeno->text().contains("1/2024 - 3/2024"));
    ASSERT_GE(t->Cells.RowCount(), 2);
    // Grid2 row 1 keeps the codes behind the visible row: column 0 the transit object, column 2
    // the natal one, here the Sun against the Sun.
    EXPECT_EQ(t->Grid2.Cell(0, 1), "1");
    EXPECT_EQ(t->Grid2.Cell(2, 1), "1");
    // The natal objects are back once the window has closed.
    int active = 0;
    for (int n = 1; n <= kBodySlots; ++n) active += BodyActive[2][n];
    EXPECT_GT(active, 1);
}

TEST_F(PeriodWindows, NothingFoundClosesTheResultWindow) {
    // Only aspect kind 1 is shown, so the month below can find no aspect of any other kind either.
    for (int k = 1; k <= kAspectKinds; ++k) AspectShown[4][k] = k == 1;
    TFrmAspektyObdobi* w = FrmAspektyObdobi;
    w->show();
    // Pluto and the natal Sun in one month: no conjunction.
    int pluto = -1;
    // The transit list is searched by code, not by position, so a change in its order does not
    // break the test.
    for (int i = 0; i < w->CheckTranzit->Count(); ++i)
        if (w->CheckTranzit->Value(i) == 10) pluto = i;
    ASSERT_GE(pluto, 0);
    w->CheckTranzit->SetChecked(pluto, true);
    w->CheckNat->SetChecked(0, true);
    SetPeriod(w, 1, 2024, 1, 2024);
    w->FrameObdobi1Button1Click();
    EXPECT_EQ(Notice(), GetPhrase(1228));
    EXPECT_TRUE(ResultWindows().empty());
    EXPECT_TRUE(w->isVisible());
    // The search set the natal row to the ticked Sun; the close puts it back.
    int active = 0;
    for (int n = 1; n <= kBodySlots; ++n) active += BodyActive[2][n];
    // During the search the natal row keeps just the ticked Sun active; the sum counts active
    // natal bodies.
    EXPECT_EQ(active, 1);
    w->close();
    active = 0;
    for (int n = 1; n <= kBodySlots; ++n) active += BodyActive[2][n];
    EXPECT_GT(active, 1);
    // Pluto before 1800: refused, the transit group glows.
    w->show();
    w->CheckTranzit->SetChecked(pluto, true);
    w->CheckNat->SetChecked(0, true);
    SetPeriod(w, 1, 1799, 12, 1799);
    w->FrameObdobi1Button1Click();
    EXPECT_EQ(Notice(), GetPhrase(1224));
    EXPECT_TRUE(w->ShadowTranzit->isEnabled());
}

// A refused group glows as one shadow around its box: red outside the box,
// nothing red inside it (not a halo around each check box and label).
TEST_F(PeriodWindows, ARefusedGroupGlowsAroundTheWholeBox) {
    TFrmAspektyObdobi* w = FrmAspektyObdobi;
    w->show();
    w->Button2Click();
    w->Button4Click();
    SetPeriod(w, 1, 2024, 3, 2024);
    w->FrameObdobi1Button1Click();
    ASSERT_TRUE(w->ShadowTranzit->isEnabled());
    const QPixmap shot = w->grab();
    const QImage img = shot.toImage();
    const qreal dpr = shot.devicePixelRatio();
    // A pixel counts as red when its red channel beats both green and blue by more than 40;
    // coordinates are scaled by the device pixel ratio because the grabbed image holds device
    // pixels.
    auto reddish = [&](int x, int y) {
        const QColor c = img.pixelColor(int(x * dpr), int(y * dpr));
        return c.red() - std::max(c.green(), c.blue()) > 40;
    };
    const QRect box(w->CheckTranzit->mapTo(w, QPoint(0, 0)), w->CheckTranzit->size());
    // Points 3 pixels left of the box and 3 pixels below it must be red, while the interior, inset
    // by 2 pixels on each side, must have no red pixel at all.
    EXPECT_TRUE(reddish(box.left() - 3, box.center().y()));
    EXPECT_TRUE(reddish(box.center().x(), box.bottom() + 3));
    int red = 0;
    for (int y = box.top() + 2; y <= box.bottom() - 2; ++y)
        for (int x = box.left() + 2; x <= box.right() - 2; ++x) red += reddish(x, y);
    EXPECT_EQ(red, 0);
}

// ---- constellations ---------------------------------------------------------------------------

TEST_F(PeriodWindows, ConstellationControlsFollowTheNatalChart) {
    TFrmKonstelace* w = FrmKonstelace;
    // Row 2 of AspectShown governs the natal slot; all its aspect kinds are off, so the aspect
    // panel starts disabled.
    for (int k = 1; k <= kAspectKinds; ++k) AspectShown[2][k] = false;
    w->show();
    EXPECT_TRUE(w->RadioRevoluce->isChecked());
    EXPECT_FALSE(w->Panel1->isEnabled());  // no aspect on
    EXPECT_TRUE(w->CheckPlodne->isEnabled());  // a woman
    // Seven return kinds are offered, and the houses are listed as Roman numerals, the twelfth at
    // index 11.
    EXPECT_EQ(w->ComboRevoluce->count(), 7);
    EXPECT_EQ(w->ComboDum->itemText(11), "XII");
    w->RadioTranzitRadioButtonClick();
    EXPECT_TRUE(w->RadioRevoluce->isChecked());  // the aspect panel is off
    w->close();
    for (int k = 1; k <= kAspectKinds; ++k) AspectShown[2][k] = k <= 5;
    w->show();
    EXPECT_TRUE(w->Panel1->isEnabled());
    w->RadioTranzitRadioButtonClick();
    EXPECT_TRUE(w->RadioAspekt->isChecked());
    // Ticking the fertile box moves the return list to its last entry, index 6, and switches back
    // to the return mode.
    w->CheckPlodne->setChecked(true);
    w->CheckPlodneChange();
    EXPECT_EQ(w->ComboRevoluce->currentIndex(), 6);
    EXPECT_TRUE(w->RadioRevoluce->isChecked());
    w->close();
    // Sex 1 disables the fertile box; SetUp reloads the person, so this change does not carry into
    // later tests.
    ChartSlots[2].Sex = 1;
    w->show();
    EXPECT_FALSE(w->CheckPlodne->isEnabled());
    w->close();
}

TEST_F(PeriodWindows, SolarReturnAndItsClick) {
    TFrmKonstelace* w = FrmKonstelace;
    w->show();
    // Index 0 of the return list is the solar return, so a year-long period yields a single row
    // below the caption.
    w->ComboRevoluce->setCurrentIndex(0);
    SetPeriod(w, 1, 2024, 12, 2024);
    w->FrameObdobi1Button1Click();
    auto windows = ResultWindows();
    ASSERT_EQ(windows.size(), 1u);
    TFrmTabulka* t = windows[0];
    ASSERT_EQ(t->Cells.RowCount(), 2);  // one solar return
    EXPECT_EQ(t->IDOdkud, ResultSource::AspectOrReturn);
    double jd = 0;
    // The hidden column 2 holds the found moment as a JD text; the Sun's longitude there must
    // match the natal Sun within 0.01 degrees.
    ASSERT_TRUE(analyses::ParseJd(t->Cells.Cell(2, 1), jd));
    EXPECT_NEAR(GetObjectLongitude(1, jd), Planets[2][1].delka, 0.01);
    // The visible date and time are written in the natal state's local time at that moment.
    const double local = analyses::LocalMomentOf(ChartSlots[2].stat, jd);
    EXPECT_EQ(t->Cells.Cell(0, 1), analyses::ShortDate(local));
    EXPECT_EQ(t->Cells.Cell(1, 1), analyses::TimeHM(local));
    // A click on the time puts the moment into the transit slot at the natal place.
    t->Grid1CellClick(1, 1);
    EXPECT_EQ(CurrentChartSlot, 4);
    EXPECT_DOUBLE_EQ(ChartSlots[4].JD, jd);
    EXPECT_EQ(ChartSlots[4].MistoID, ChartSlots[2].MistoID);
    EXPECT_EQ(ChartSlots[4].Jmeno, GetPhrase(534) + ": " + ChartSlots[2].Jmeno);
    // Another natal chart: the person check asks; "no" leaves every slot.
    ChartSlots[2].ID = -1;
    // Slot 4 is not reloaded by SetUp, so its state is saved here and put back after the refused
    // click; JD 0 makes any load by that click visible.
    const Clovek before = ChartSlots[4];
    ChartSlots[4].JD = 0;
    // The queued 7 is taken as the "no" to the person check.
    TFrmDotaz::QueuedAnswers = {7};
    t->Grid1CellClick(0, 1);
    EXPECT_EQ(TFrmDotaz::ShownTexts.back(), GetPhrase(1398));
    EXPECT_EQ(ChartSlots[4].JD, 0);
    ChartSlots[4] = before;
}

// ---- result window clicks ------------------------------------------------------------------------

TEST_F(PeriodWindows, ClicksOfEachSource) {
    using S = ResultSource;
    // Each case names the result source, the clicked column, the text placed in the cell holding
    // the moment, and whether the click must change slot 4's JD from the marker value 1.
    struct Case {
        S source;
        int col;
        QString hidden;  // what the moment cell holds
        bool applies;
    } cases[] = {
        {S::AspectsOverPeriod, 1, "", false},          // begin already in orb on day 1
        {S::AspectsOverPeriod, 0, "2460350", false},   // the name column never reacts
        {S::AspectsOverPeriod, 2, "2460350", true},
        {S::AspectsOverPeriod, 1, "not a day", false},
        {S::AspectsOverPeriod, 1, "0", false},         // no JD 0
        {S::HouseEntries, 0, "2460350,25", true},      // a comma reads too
        {S::HouseEntries, 1, "", false},               // "still inside": no moment
        {S::AspectOrReturn, 2, "2460350.5", false},    // the hidden column itself
    };
    for (const auto& c : cases) {
        LoadPerson();
        CurrentChartSlot = 4;
        ChartSlots[4].JD = 1;
        TFrmTabulka* t = OpenResultWindow(c.source, nullptr);
        t->Cells.SetColCount(5);
        t->Cells.SetRowCount(2);
        // For the aspect-or-return source the moment always sits in column 2; for the others it
        // sits two columns right of the clicked one, so a click on column 1 reads column 3.
        const int hiddenCol = c.source == S::AspectOrReturn ? 2 : c.col + 2;
        if (c.col + 2 < 5) t->Cells.SetCell(hiddenCol, 1, c.hidden);
        // For the other sources this writes column 2 back onto itself, leaving it as the previous
        // step set it.
        t->Cells.SetCell(2, 1, c.source == S::AspectOrReturn ? c.hidden : t->Cells.Cell(2, 1));
        t->Grid1CellClick(c.col, 1);
        EXPECT_EQ(ChartSlots[4].JD != 1, c.applies) << int(c.source) << " col " << c.col << " " << c.hidden.toStdString();
        // Slot 2 holds the table's person again after LoadPerson, so no click may raise the person
        // check.
        EXPECT_TRUE(TFrmDotaz::ShownTexts.empty());
        t->close();
        // Runs the events the close left pending before the next case opens its window.
        QApplication::processEvents();
    }
    // Source 1 takes the day at noon in the transit slot's zone.
    LoadPerson();
    CurrentChartSlot = 4;
    TFrmTabulka* t = OpenResultWindow(ResultSource::AspectsOverPeriod, nullptr);
    t->Cells.SetColCount(5);
    t->Cells.SetRowCount(2);
    // The JD of local noon on 3 July 2024 at zone +2; the click must turn it back into that date
    // and a time of 0.5, half a day, in slot 4.
    const double step = JulianDayOfLocal(EncodeDate(2024, 7, 3), 0.5, 2.0);
    t->Cells.SetCell(3, 1, analyses::JdText(step));
    t->Grid1CellClick(1, 1);
    EXPECT_DOUBLE_EQ(ChartSlots[4].Datum, EncodeDate(2024, 7, 3));
    EXPECT_DOUBLE_EQ(ChartSlots[4].Cas, 0.5);
    // A click during the search is ignored.
    t->SearchRunning = true;
    ChartSlots[4].JD = 1;
    t->Grid1CellClick(1, 1);
    EXPECT_EQ(ChartSlots[4].JD, 1);
}

TEST_F(PeriodWindows, PersonCheckLoadsOrRefuses) {
    TFrmTabulka* t = OpenResultWindow(ResultSource::AspectOrReturn, nullptr);
    t->Cells.SetColCount(3);
    t->Cells.SetRowCount(2);
    // Column 2 holds the moment this source reads on a click.
    t->Cells.SetCell(2, 1, analyses::JdText(2460400.25));
    // Another chart in slot 2: yes loads the table's person first.
    ChartSlots[2].ID = -1;
    ChartSlots[2].Jmeno = "Jiný";
    // The queued 6 is taken as the "yes" to the person check, so the table's person is loaded into
    // slot 2 before the moment goes into slot 4.
    TFrmDotaz::QueuedAnswers = {6};
    t->Grid1CellClick(0, 1);
    EXPECT_EQ(ChartSlots[2].ID, personId);
    EXPECT_EQ(ChartSlots[4].JD, 2460400.25);
    EXPECT_EQ(CurrentChartSlot, 4);
    // The person gone: notice 1397, nothing changes.
    t->IDOsoby = 999999;
    TFrmDotaz::QueuedAnswers = {6};
    ChartSlots[4].JD = 1;
    t->Grid1CellClick(0, 1);
    EXPECT_EQ(TFrmDotaz::ShownTexts.back(), GetPhrase(1397));
    EXPECT_EQ(ChartSlots[4].JD, 1);
}

TEST_F(PeriodWindows, EphemerisClickTakesTheCellsMoment) {
    TFrmEfemeridy* w = FrmEfemeridy;
    w->show();
    // The first planet option has code 1, the object whose sign entry is looked for below.
    ASSERT_EQ(w->RadioPlaneta->Value(0), 1);
    SetPeriod(w, 3, 2024, 3, 2024);
    w->FrameObdobi1Button1Click();
    auto windows = ResultWindows();
    ASSERT_EQ(windows.size(), 1u);
    TFrmTabulka* t = windows[0];
    EXPECT_FALSE(t->ButtVyklady->isVisible());
    // A caption row and one row for each of the 31 days of March, with the first column frozen
    // beside the scrolled grid.
    ASSERT_EQ(t->Cells.RowCount(), 32);
    EXPECT_TRUE(t->Cells.FixedFirstColumn());
    EXPECT_EQ(t->Grid1->FrozenView() != nullptr, true);
    // The Aries entry with the season name, and its exact moment.
    int row = -1;
    const int entry = t->Cells.ColCount() - 1;
    // Scans every day row and keeps the last one whose entry cell holds text.
    for (int r = 1; r < t->Cells.RowCount(); ++r)
        if (!t->Cells.Cell(entry, r).isEmpty()) row = r;
    ASSERT_GT(row, 0);
    EXPECT_TRUE(t->Cells.Cell(entry, row).startsWith(Q(SignNames[1]) + " "));
    EXPECT_TRUE(t->Cells.Cell(entry, row).endsWith("(" + Q(GetPhrase(82)) + ")"));
    double e = 0, day = 0;
    // The entry cell's comment holds the exact JD of the sign entry; column 0's comment holds the
    // JD of that row's day.
    ASSERT_TRUE(analyses::ParseJd(t->Cells.Comment(entry, row), e));
    ASSERT_TRUE(analyses::ParseJd(t->Cells.Comment(0, row), day));
    t->Grid1CellClick(entry, row);
    // An entry click loads a chart that is no stored person: ID -3, sex 2, named by phrase 204, at
    // the place of slot 0, and with no person check.
    EXPECT_EQ(ChartSlots[2].ID, -3);
    EXPECT_EQ(ChartSlots[2].Sex, 2);
    EXPECT_DOUBLE_EQ(ChartSlots[2].JD, e);
    EXPECT_EQ(ChartSlots[2].Jmeno, GetPhrase(204));
    EXPECT_EQ(ChartSlots[2].MistoID, ChartSlots[0].MistoID);
    EXPECT_TRUE(TFrmDotaz::ShownTexts.empty());  // no person check
    t->Grid1CellClick(1, row);
    EXPECT_DOUBLE_EQ(ChartSlots[2].JD, day);
}

// ---- the export frame -------------------------------------------------------------------------

TEST_F(PeriodWindows, ExportNamesQuestionsAndSettings) {
    TFrmTabulka* a = OpenResultWindow(ResultSource::AspectOrReturn, nullptr);
    TFrmTabulka* b = OpenResultWindow(ResultSource::AspectOrReturn, nullptr);
    a->Cells.SetColCount(2);
    a->Cells.SetRowCount(2);
    a->Cells.SetCell(0, 1, "first window");
    b->Cells.SetColCount(2);
    b->Cells.SetRowCount(2);
    b->Cells.SetCell(0, 1, "second window");
    // Exports go into the Dokument folder under the data folder of the temporary home.
    const QString docs = QString::fromStdString(DataFolder) + "Dokument/";
    TFrameTabUloz::QueuedFileNames = {"abc"};
    // A bare name gets the .pdf extension; the saved file is opened once through the recorded
    // opener.
    EXPECT_EQ(a->FrameTabUloz1->Button2Click(), docs + "abc.pdf");
    EXPECT_TRUE(QFile::exists(docs + "abc.pdf"));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], docs + "abc.pdf");
    TFrameTabUloz::QueuedFileNames = {"abc.txt"};
    // The workbook button keeps a name that already carries an extension.
    EXPECT_EQ(b->FrameTabUloz1->Button3Click(), docs + "abc.txt");
    // Overwriting asks once, about the final name; "no" writes nothing.
    TFrameTabUloz::QueuedFileNames = {"abc"};
    TFrmDotaz::QueuedAnswers = {7};
    // abc.pdf exists from the first export, so the question is asked and the queued 7, "no",
    // leaves the call returning an empty path.
    EXPECT_EQ(b->FrameTabUloz1->Button2Click(), "");
    EXPECT_EQ(TFrmDotaz::ShownTexts.size(), 1u);
    // An empty name counts as cancelled: the call returns an empty path and no file named only by
    // its extension appears.
    TFrameTabUloz::QueuedFileNames = {""};  // cancelled
    EXPECT_EQ(a->FrameTabUloz1->Button3Click(), "");
    EXPECT_FALSE(QFile::exists(docs + ".xlsx"));
    // Each window exports its own grid.
    TFrameTabUloz::QueuedFileNames = {"b"};
    // Goes through the window's own handler for the frame's button, so its content is the one
    // exported.
    b->FrameTabUloz1Button3Click();
    QFile f(docs + "b.xlsx");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_GT(f.size(), 0);
    // The colour box writes its setting at once; open-after-save off opens nothing.
    a->FrameTabUloz1->CheckBox1->setChecked(false);
    a->FrameTabUloz1->CheckBox1Change();
    EXPECT_EQ(ReadSetting("PDFColor", ""), "0");
    a->FrameTabUloz1->CheckBox2->setChecked(false);
    a->FrameTabUloz1->CheckBox2Change();
    opened.clear();
    TFrameTabUloz::QueuedFileNames = {"plain"};
    a->FrameTabUloz1->Button2Click();
    EXPECT_TRUE(opened.empty());
    // Both settings are stored in the suite's shared home, so they are put back for the tests that
    // follow.
    WriteBoolSetting("OpenAfterSave", true);
    WriteBoolSetting("PDFColor", true);
}

TEST_F(PeriodWindows, ListingReadsTheActiveSetWithTheNatalConditions) {
    TFrmTabulka* t = OpenResultWindow(ResultSource::AspectsOverPeriod, nullptr);
    t->Cells.SetColCount(5);
    t->Cells.SetRowCount(2);
    // Grid2 row 1 carries the codes 6, 3 and 1, which the inserted rows below repeat as Planeta1,
    // Aspekt and Planeta2.
    t->Grid2.SetRowCount(2);
    t->Cells.SetCell(1, 1, "1.2.2024");
    t->Cells.SetCell(2, 1, "9.2.2024");
    t->Grid2.SetCell(0, 1, "6");
    t->Grid2.SetCell(1, 1, "3");
    t->Grid2.SetCell(2, 1, "1");
    db::Dataset* astro = DB.Astro();
    ASSERT_NE(astro, nullptr);
    // Sign of the natal Sun; sign % 12 + 1 is the next sign with 12 wrapping to 1, so the "other
    // sign" row never equals it.
    const int sign = Planets[2][1].znameni;
    auto add = [&](const db::Value& z2, const std::string& title, const db::Value& text = db::Value("text")) {
        astro->insert();
        astro->setValue("Typ", db::Value(3));
        astro->setValue("Planeta1", db::Value(6));
        astro->setValue("Aspekt", db::Value(3));
        astro->setValue("Planeta2", db::Value(1));
        astro->setValue("Znameni2", z2);
        astro->setValue("Dum2", db::Value(0));
        astro->setValue("Titul", db::Value(title));
        astro->setValue("Vyklad", text);
        ASSERT_TRUE(astro->post());
    };
    // Of the four sign rows only sign 0 and the natal Sun's own sign may be listed; the blob row,
    // also with sign 0, is listed with an empty text.
    add(0, "any sign");
    add(sign, "own sign");
    add(sign % 12 + 1, "other sign");
    add(db::Value(), "null sign");  // a NULL key matches nothing
    add(0, "bytes", db::Value::Blob(std::string("A\0B", 3)));
    std::string heading, title;
    std::vector<InterpretationEntry> got;
    // The hook captures the heading, the title and the entries instead of showing them; it is put
    // back to ShowInterpretationListing right after the click.
    InterpretationListingHook = [&](const std::string& h, const std::string& ti, const std::vector<InterpretationEntry>& e) {
        heading = h;
        title = ti;
        got = e;
    };
    t->FrameTabUloz1->LabelJmeno->setText("Listing");
    t->ButtVykladyClick();
    InterpretationListingHook = ShowInterpretationListing;
    EXPECT_EQ(heading, GetPhrase(577));
    EXPECT_EQ(title, "Listing");
    std::vector<std::string> titles;
    for (const auto& e : got)
        if (e.title.find("sign") != std::string::npos) titles.push_back(e.title);
    ASSERT_EQ(titles.size(), 2u);
    // Each listed title gets the period from row 1's visible dates appended in parentheses.
    EXPECT_EQ(titles[0], "any sign (1.2.2024 - 9.2.2024)");
    EXPECT_EQ(titles[1], "own sign (1.2.2024 - 9.2.2024)");
    int blobs = 0;
    for (const auto& e : got)
        if (e.title.rfind("bytes", 0) == 0) {
            ++blobs;
            EXPECT_EQ(e.text, "");  // a blob is no text
        }
    EXPECT_EQ(blobs, 1);
    // Into the report window as its whole text, which showing leaves alone.
    CreateTextWindows(form);
    ASSERT_NE(FrmTextyVykladu, nullptr);
    t->ButtVykladyClick();
    EXPECT_TRUE(FrmTextyVykladu->isVisible());
    const QString text = FrmTextyVykladu->RTF1->toPlainText();
    EXPECT_TRUE(text.startsWith(Q(GetPhrase(577)))) << text.toStdString();
    EXPECT_TRUE(text.contains("Listing"));
    EXPECT_TRUE(text.contains("own sign (1.2.2024 - 9.2.2024)"));
    EXPECT_FALSE(text.contains("other sign"));
    FrmTextyVykladu->close();
    astro->CancelUpdates();
}

}  // namespace

namespace {

// The objects the three period windows offer as the moving one.
TEST(PeriodWindowRules, TransitObjectsLeaveOutTheDailyPointsPartsAndStars) {
    struct Case { int code; bool offered; } cases[] = {
        {0, false},  {1, true},   {2, true},    {10, true},   {11, true},   {12, true},
        {13, false}, {16, false}, {17, true},   {18, true},   {19, false},  {20, false},
        {101, true}, {199, true}, {201, false}, {299, false}, {301, false},
    };
    // The codes checked offer the objects 1 to 12, 17, 18, 101 and 199, and refuse 0, 13, 16, 19,
    // 20, 201, 299 and 301.
    for (const auto& c : cases) EXPECT_EQ(analyses::IsTransitObject(c.code), c.offered) << c.code;
}

TEST_F(PeriodWindows, NumberTextsOfTheEphemeris) {
    // Each case gives a value, a count of significant digits, a most decimals and the text
    // expected; 0.999996 rounds up across the decimal point to 1.000.
    struct Case { double v; int digits, decimals; const char* text; } cases[] = {
        {1.01234, 5, 3, "1.012"},   {0.999996, 5, 3, "1.000"},  {-0.1234567, 5, 3, "-0.123"},
        {30.1234567, 5, 3, "30.123"}, {0.98329164, 7, 5, "0.98329"}, {1.0167103, 7, 5, "1.01671"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(analyses::SignificantFixed(c.v, c.digits, c.decimals).toStdString(), c.text) << c.v;
    // The global decimal mark is saved and then restored after the comma checks, because
    // SignificantFixed, JdText and ParseJd all follow it.
    const char saved = DecimalSeparator;
    DecimalSeparator = ',';
    EXPECT_EQ(analyses::SignificantFixed(1.01234, 5, 3), "1,012");
    double jd = 0;
    EXPECT_EQ(analyses::JdText(2460350.25), "2460350,25");
    EXPECT_TRUE(analyses::ParseJd("2460350,25", jd));
    EXPECT_DOUBLE_EQ(jd, 2460350.25);
    DecimalSeparator = saved;
    // A planet's table: direction, distances and the speed.
    ui::StringGrid g;
    // Ephemeris of object 3 from local noon on 1 April 2024 at zone 0, in the state of slot 0; the
    // checks below read rows 1 and 10 of the table.
    ASSERT_TRUE(analyses::EphemerisOfPlanet(g, 3, JulianDayOfLocal(EncodeDate(2024, 4, 1), 0.5, 0), 10, 0,
                                            ChartSlots[0].stat));
    EXPECT_EQ(g.ColCount(), 9);
    // Column 5 is the direction column, headed by phrase 195, with D or R for each day.
    EXPECT_EQ(g.Cell(5, 0), Q(GetPhrase(195)));
    EXPECT_EQ(g.Cell(5, 1), "D");   // 1 April noon, hours before the station
    EXPECT_EQ(g.Cell(5, 10), "R");
    // Column 6 shows a distance below 1 with three decimals.
    EXPECT_TRUE(g.Cell(6, 1).contains(QRegularExpression("^0\\.[0-9]{3}$"))) << g.Cell(6, 1).toStdString();
    EXPECT_TRUE(g.HasComment(0, 1));
    for (int c = 0; c < g.ColCount(); ++c) EXPECT_EQ(g.ColumnWidth(c), 90);
}

TEST_F(PeriodWindows, LocalTimeJustAfterTheSpringChange) {
    // 31 March 2024 01:30 UT is 03:30 summer time in Prague, not 02:30.
    const int state = ChartSlots[0].stat;
    // Zone 0 makes this the JD of 01:30 UT; 1.0/24 below is one hour in days.
    const double t = JulianDayOfLocal(EncodeDate(2024, 3, 31), EncodeTime(1, 30), 0);
    EXPECT_DOUBLE_EQ(analyses::LocalZoneOf(state, t), 2.0);
    EXPECT_EQ(analyses::TimeHM(analyses::LocalMomentOf(state, t)), "03:30");
    EXPECT_DOUBLE_EQ(analyses::LocalZoneOf(state, t - 1.0 / 24), 1.0);  // 00:30 UT, winter time
}

// The result tables write a found moment as every time is written: taken to
// the nearest second, its date and time together (a moment a hair before
// midnight is 00:00 of the next day, a whole minute a hair short is itself).
TEST_F(PeriodWindows, FoundMomentsAreWrittenToTheNearestSecond) {
    // Every case lies on 9 July 2024; 1e-11 of a day is under a microsecond, yet it still decides
    // which side of a minute or of midnight a moment falls on.
    const double day = EncodeDate(2024, 7, 9);
    struct Case {
        double local;
        int date;  // days after 9 July
        const char *hm, *hms;
    };
    const Case cases[] = {
        {day + EncodeTime(8, 43) - 1e-11, 0, "08:43", "08:43:00"},
        {day + EncodeTime(8, 42, 59) + 0.7 / 86400, 0, "08:43", "08:43:00"},
        {day + EncodeTime(8, 42, 59) + 0.3 / 86400, 0, "08:42", "08:42:59"},
        {day + 1 - 1e-10, 1, "00:00", "00:00:00"},
        {day + EncodeTime(23, 59, 59) + 0.4 / 86400, 0, "23:59", "23:59:59"},
    };
    // The long time in a 24-hour form; its digits are compared, whatever its separators.
    const QLocale before;
    // The current default locale is kept in before and restored after the loop.
    QLocale::setDefault(QLocale(QLocale::Czech, QLocale::Czechia));
    // Strips everything but digits and pads to six, so "8:43:00" and "08:43:00" compare equal.
    auto digits = [](QString t) { return t.remove(QRegularExpression(QStringLiteral("[^0-9]"))).rightJustified(6, u'0'); };
    for (const Case& c : cases) {
        EXPECT_EQ(analyses::TimeHM(c.local), QString::fromLatin1(c.hm)) << c.local;
        EXPECT_EQ(digits(analyses::LongTime(c.local)), digits(QString::fromLatin1(c.hms))) << c.local;
        // The date is rounded together with the time, so a moment a hair before midnight is
        // written as the next day.
        EXPECT_EQ(analyses::DateOfMoment(c.local), analyses::ShortDate(day + c.date)) << c.local;
    }
    QLocale::setDefault(before);
}

TEST_F(PeriodWindows, ClosingDuringASearchEndsIt) {
    // Every aspect kind on, both groups ticked and a hundred-year span, so the search is still
    // running when the timer fires.
    for (int k = 1; k <= kAspectKinds; ++k) AspectShown[4][k] = true;
    TFrmAspektyObdobi* w = FrmAspektyObdobi;
    w->show();
    w->Button1Click();
    w->Button3Click();
    SetPeriod(w, 1, 1950, 12, 2049);
    bool stillRunning = false;
    // The zero timer fires from events processed during the search itself, so the close happens
    // while the pass is still inside FrameObdobi1Button1Click.
    QTimer::singleShot(0, [&] {
        stillRunning = w->Running();
        EXPECT_FALSE(w->FrameObdobi1->Button1->isEnabled());
        w->close();
    });
    w->FrameObdobi1Button1Click();
    EXPECT_TRUE(stillRunning);
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(ResultWindows().empty());
    int active = 0;
    // Counts natal bodies whose active flag differs from the copy saved when the search began;
    // after the close there must be none.
    for (int n = 1; n <= kBodySlots; ++n) active += BodyActive[2][n] != w->SavedNatalActive[n];
    EXPECT_EQ(active, 0);
}

TEST_F(PeriodWindows, AFailedWriteIsReportedWithItsCauseInTheLanguage) {
    TFrmTabulka* t = OpenResultWindow(ResultSource::AspectOrReturn, nullptr);
    t->Cells.SetColCount(1);
    t->Cells.SetRowCount(1);
    const Byte language = LanguageIndex;
    // Language 0 is the one whose folder cause the check expects in Czech.
    LanguageIndex = 0;
    // A failing ASSERT inside this lambda ends only the lambda, so the language is still restored
    // below.
    const auto checkFailedSave = [&](const std::function<QString()>& save) {
        TFrmDotaz::ShownTexts.clear();
        TFrameTabUloz::QueuedFileNames = {"/nonexistent-folder/x"};
        EXPECT_EQ(save(), "");
        ASSERT_EQ(TFrmDotaz::ShownTexts.size(), 1u);
        const std::string& text = TFrmDotaz::ShownTexts.back();
        EXPECT_EQ(text.rfind(GetPhrase(1621), 0), 0u);
        // The notice starts with phrase 1621 and gives the missing folder on the next line.
        EXPECT_NE(text.find("\nSložka „/nonexistent-folder“ neexistuje ("), std::string::npos) << text;
    };
    // PDF, then the workbook; each call is written out (a loop over member pointers is miscompiled by
    // g++ 12 under -fsanitize=undefined).
    checkFailedSave([&] { return t->FrameTabUloz1->Button2Click(); });
    checkFailedSave([&] { return t->FrameTabUloz1->Button3Click(); });
    LanguageIndex = language;
    // A failed save opens nothing.
    EXPECT_TRUE(opened.empty());
}

}  // namespace
