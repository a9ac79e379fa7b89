// The biorhythm window on a started main window: the person of the shown
// chart from today on, the table with its marks, remarks and colours, the
// start date and the number of days, the cycles, the stored place and
// panels, the drag of the picture, a chart without a birth date, unreadable
// settings, the opener command and the JPG.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QScreen>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QSplitter>
#include <QTest>

#include "analyses/Bio.h"
#include "analyses/FrameTabulkuUlozit.h"
#include "analyses/bio/picture.h"
#include "analyses/bio/rules.h"
#include "core/DateCodec.h"
#include "core/Konstanty.h"
#include "core/Phrases.h"
#include "core/Settings.h"
#include "core/store/keys.h"
#include "shell/AppState.h"
#include "shell/Databases.h"
#include "shell/Dotaz.h"
#include "shell/Hlavni.h"
#include "shell/Openers.h"
#include "shell/Slots.h"
#include "shell/support/main_window_suite.h"
#include "ui/DateTimeEdit.h"
#include "ui/FadingNotice.h"
#include "ui/Files.h"
#include "ui/Language.h"
#include "ui/grid/StringGrid.h"

namespace {

// The woman's birth date as a day serial. Her stored birth moment adds 9:12 to it, but the days
// lived are counted from this date alone.
const double kBirth = EncodeDate(1985, 8, 20);
const double kToday = EncodeDate(2024, 5, 10);  // the suite's clock
// This is the second column of the first day row when the start is today; each later row adds one
// to it.
const int kLivedToday = 14143;                   // Python: date(2024, 5, 10) - date(1985, 8, 20)

// One main window serves the whole suite, started shown and active, with two stored persons. Each
// test gets a new biorhythm window with the woman shown in the natal slot. Stored settings written
// by one test stay in place for the next.
class BiorhythmWindow : public shelltest::MainWindowSuite {
protected:
    static void SetUpTestSuite() {
        ASSERT_NO_FATAL_FAILURE(StartMainWindow({.show = shelltest::MainWindowStart::Show::Active}));
        // The second argument is the only one that differs from the man's besides name and birth.
        // The woman's remarks expected here, and "?" for the man, rest on it.
        woman = shelltest::AddStoredPerson("Alžběta Nováková", 0, kBirth + EncodeTime(9, 12), 479);
        man = shelltest::AddStoredPerson("Karel Dvořák", 1, EncodeDate(1990, 2, 14) + EncodeTime(6, 30), 479);
        // Load locates persons by these ids, so a failed store stops the suite here rather than in
        // every test.
        ASSERT_GT(woman, 0);
        ASSERT_GT(man, 0);
    }
    static void TearDownTestSuite() {
        StopMainWindow();
        FrmBio = nullptr;
    }
    void SetUp() override {
        // A new window for each test keeps the start date, the drag state and the ticks of one
        // test away from the next.
        delete FrmBio;
        FrmBio = new TFrmBio(form);
        // Shown messages are collected here. Clearing them lets each test's check for an empty
        // list see only its own messages.
        TFrmDotaz::ShownTexts.clear();
        Load(woman);
    }
    void TearDown() override {
        if (FrmBio && FrmBio->isVisible()) FrmBio->close();
        delete FrmBio;
    }
    // The window reads the shown chart when it is shown. So a test that switches persons closes
    // the window, calls this and then shows the window again.
    static void Load(int person) {
        ASSERT_TRUE(DB.TableOsoby->locate("ID", db::Value(person)));
        CurrentChartSlot = kNatalSlot;
        ASSERT_TRUE(ShowPersonInChart());
    }
    static TFrmBio& W() { return *FrmBio; }
    static ui::StringGrid& Cells() { return W().BioCells; }
    static std::string Cell(int col, int row) { return Cells().Cell(col, row).toStdString(); }
    // Focus and select-all make the typed digits replace the whole date. The keys go through the
    // edit as a user's would, so its own change handling runs. The digits are day, month and year:
    // "01061990" gives 1 June 1990.
    static void TypeDate(const char* digits) {
        W().DateEdit1->setFocus();
        W().DateEdit1->findChild<QLineEdit*>()->selectAll();
        QTest::keyClicks(W().DateEdit1, digits);
    }
    static int woman, man;
};
int BiorhythmWindow::woman = 0;
int BiorhythmWindow::man = 0;

TEST_F(BiorhythmWindow, ShowingListsTheShownPersonFromToday) {
    W().show();
    EXPECT_EQ(W().windowTitle().toStdString(), GetPhrase(1456));
    EXPECT_EQ(W().FrameTabUloz1->LabelJmeno->text(), QStringLiteral("Alžběta Nováková, ") +
                                                         QString::fromStdString(GetPhrase(253)) + ": " +
                                                         ShortDate(kBirth));
    // The start date is the suite's clock date, and thirty days is the default.
    EXPECT_EQ(W().DateEdit1->date(), kToday);
    EXPECT_EQ(W().SpinBox1->value(), 30);
    EXPECT_EQ(W().Bio.daysLived, kLivedToday);
    // The caption row and thirty days.
    ASSERT_EQ(Cells().RowCount(), 31);
    // Columns 2 to 4 are captioned with the first two characters of each cycle's name and a dot.
    EXPECT_EQ(Cell(0, 0), GetPhrase(177));
    EXPECT_EQ(Cell(1, 0), GetPhrase(186));
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(Cells().Cell(1 + i, 0), QString::fromStdString(GetPhrase(1510 + i)).left(2) + ".") << i;
    EXPECT_EQ(Cell(5, 0), GetPhrase(254));
    EXPECT_EQ(Cells().ColumnWidth(0), 80);
    EXPECT_EQ(Cells().ColumnWidth(1), 60);
    // Row c is day c-1 from the start. Column 1 holds the days lived t, columns 2 to 4 hold the
    // mark of cycle i on day t, and column 5 holds the woman's remark, or "?" where WomanRemark
    // gives 0.
    for (int c = 1; c <= 30; ++c) {
        SCOPED_TRACE(c);
        const int t = kLivedToday + c - 1;
        EXPECT_EQ(Cells().Cell(0, c), ShortDate(kToday + c - 1));
        EXPECT_EQ(Cell(1, c), std::to_string(t));
        for (int i = 1; i <= 3; ++i) EXPECT_STREQ(Cell(1 + i, c).c_str(), bio::MarkText(bio::MarkOf(i, t)));
        const int remark = bio::WomanRemark(t);
        EXPECT_EQ(Cell(5, c), remark ? GetPhrase(remark) : "?");
    }
    // The captions of the controls.
    EXPECT_EQ(W().Label1->text().toStdString(), GetPhrase(4420) + ":");
    EXPECT_EQ(W().Label2->text().toStdString(), GetPhrase(4421) + ":");
    EXPECT_EQ(W().CheckCyklus->title().toStdString(), GetPhrase(4422) + ":");
    for (int i = 0; i < 3; ++i) EXPECT_EQ(W().CycleItems[i]->text().toStdString(), GetPhrase(1511 + i));
    EXPECT_EQ(W().ButtJPG->text().toStdString(), GetPhrase(1074));
    EXPECT_EQ(W().ButtPred->text().toStdString(), GetPhrase(599));
    EXPECT_EQ(W().ButtNext->text().toStdString(), GetPhrase(598));
    EXPECT_EQ(W().Button2->text().toStdString(), GetPhrase(1029));
    EXPECT_EQ(W().FrameTabUloz1->Button2->text().toStdString(), GetPhrase(1215));
    // The picture is drawn at the control's size.
    EXPECT_EQ(W().ImgBio->Bitmap.size(), W().ImgBio->size() * W().ImgBio->devicePixelRatioF());
    // The width less 20 is split over 29 gaps for thirty days, so the first and last days lie 10
    // px in from the edges. For example, 600 px wide gives 580 / 29 = 20 px per day.
    EXPECT_DOUBLE_EQ(W().BioPixelsPerDay, (W().ImgBio->width() - 20) / 29.0);
    // The hint stays empty while a picture can be drawn.
    EXPECT_TRUE(W().ImgBio->Hint.isEmpty());
    EXPECT_TRUE(TFrmDotaz::ShownTexts.empty());
}

TEST_F(BiorhythmWindow, TheRemarksAreAWomansAndTheMarksHaveTheirColours) {
    W().show();
    // Day rows 1 and 2 on the birth date: all critical, then all next to it.
    W().DateEdit1->setDate(kBirth);
    W().DateEdit1Change();
    EXPECT_EQ(Cell(1, 1), "0");
    for (int i = 2; i <= 4; ++i) {
        // On day 0 all three cycles are critical, and on day 1 all three are next to critical.
        EXPECT_EQ(Cell(i, 1), "!!!");
        EXPECT_EQ(Cell(i, 2), "!");
    }
    // t = 5, 100 and 226 in one run.
    W().SpinBox1->setValue(100);
    // The start is t = 5 with 100 rows, so row 96 is t = 5 + 95 = 100.
    W().DateEdit1->setDate(kBirth + 5);
    W().DateEdit1Change();
    EXPECT_EQ(Cell(1, 1), "5");
    EXPECT_EQ(Cell(5, 1), "?");
    EXPECT_EQ(Cell(1, 96), "100");
    EXPECT_EQ(Cell(5, 96), GetPhrase(bio::kRemarkBoy));
    // The start is t = 200, so row 27 is t = 200 + 26 = 226.
    W().DateEdit1->setDate(kBirth + 200);
    W().DateEdit1Change();
    EXPECT_EQ(Cell(1, 27), "226");
    EXPECT_EQ(Cell(5, 27), GetPhrase(bio::kRemarkGirl));
    // The cells' looks: the date right, the rest centred, the marks coloured.
    const struct {
        const char* mark;
        QRgb argb;
    } colours[] = {{"+", 0xFF87CEEB}, {"-", 0xFFFFFFE0}, {"!!!", 0xFFFF0000}, {"!", 0xFFFF69B4}};
    int found = 0;
    for (int r = 1; r < Cells().RowCount(); ++r)
        for (int c = 2; c <= 4; ++c)
            for (const auto& k : colours)
                if (Cell(c, r) == k.mark) {
                    EXPECT_EQ(Cells().LayoutOf(c, r).background.rgba(), k.argb) << k.mark;
                    ++found;
                }
    // 100 day rows times 3 cycle columns make 300 cells, so every mark cell holds one of the four
    // coloured marks.
    EXPECT_EQ(found, 300);
    // Dates are right-aligned in day rows, while the caption row is centred.
    EXPECT_EQ(Cells().LayoutOf(0, 3).alignment, Qt::AlignRight | Qt::AlignVCenter);
    EXPECT_EQ(Cells().LayoutOf(0, 0).alignment, Qt::AlignCenter);
    EXPECT_EQ(Cells().LayoutOf(5, 3).alignment, Qt::AlignCenter);
    EXPECT_FALSE(Cells().LayoutOf(5, 3).background.isValid());
    EXPECT_FALSE(Cells().LayoutOf(1, 3).background.isValid());
    EXPECT_FALSE(Cells().LayoutOf(2, 0).background.isValid());
    // A man: "?" in every row.
    W().close();
    Load(man);
    W().show();
    for (int r = 1; r < Cells().RowCount(); ++r) EXPECT_EQ(Cell(5, r), "?") << r;
}

// In the default layout every column of the table is readable, the remarks
// of days below the first screenful too, in every language.
TEST_F(BiorhythmWindow, TheWholeTableIsReadableInEveryLanguage) {
    // The language is restored at the end so that later tests run in the one they started with.
    const Byte kept = LanguageIndex;
    for (int language : {0, 1, 2}) {
        SCOPED_TRACE(language);
        LanguageIndex = static_cast<Byte>(language);
        // The program's phrases and the toolkit's own texts are both switched.
        ApplyLanguage();
        ApplyToolkitLanguage(language);
        W().show();
        // 100 days from the birth date: "?" in the first rows, both remarks later.
        W().SpinBox1->setValue(100);
        W().DateEdit1->setDate(kBirth + 5);
        W().DateEdit1Change();
        QApplication::processEvents();
        ui::StringGridView& view = *W().TabBio;
        // A horizontal scroll range of 0 means no column is cut off to the right.
        EXPECT_EQ(view.horizontalScrollBar()->maximum(), 0);
        const int right = view.columnViewportPosition(5) + view.columnWidth(5);
        EXPECT_LE(right, view.viewport()->width());
        const QFontMetrics fm = view.fontMetrics();
        int remarks = 0;
        for (int r = 1; r < Cells().RowCount(); ++r) {
            const QString remark = Cells().Cell(5, r);
            if (remark == QStringLiteral("?")) continue;
            ++remarks;
            // Each remark needs 6 px beyond the width of its text.
            EXPECT_GE(view.columnWidth(5), fm.horizontalAdvance(remark) + 6) << remark.toStdString();
        }
        // At least one remark must be checked, or the width check above would pass with nothing
        // checked.
        EXPECT_GT(remarks, 0);
        for (int c = 0; c < 5; ++c)
            for (int r = 0; r < Cells().RowCount(); ++r)
                EXPECT_GE(view.columnWidth(c), fm.horizontalAdvance(Cells().Cell(c, r)) + 6) << c << " " << r;
        W().close();
    }
    LanguageIndex = kept;
    ApplyLanguage();
    ApplyToolkitLanguage(kept);
}

TEST_F(BiorhythmWindow, AStartBeforeBirthIsMovedToTheBirthDate) {
    W().show();
    // 1 January 1980 lies before the 1985 birth, so the start is moved to the birth date, the days
    // lived are 0 and the notice says why.
    TypeDate("01011980");
    EXPECT_EQ(W().DateEdit1->date(), kBirth);
    EXPECT_EQ(W().Bio.daysLived, 0);
    EXPECT_EQ(Cell(1, 1), "0");
    EXPECT_EQ(W().NoticeBio->text().toStdString(), GetPhrase(4426));
    // The day back from the birth date stays on it; on, it moves.
    W().ButtPred->click();
    EXPECT_EQ(W().DateEdit1->date(), kBirth);
    W().ButtNext->click();
    EXPECT_EQ(W().DateEdit1->date(), kBirth + 1);
    EXPECT_EQ(Cell(1, 1), "1");
    W().ButtPred->click();
    EXPECT_EQ(W().DateEdit1->date(), kBirth);
    // A typed later date is taken as it is.
    TypeDate("01061990");
    EXPECT_EQ(W().DateEdit1->date(), EncodeDate(1990, 6, 1));
    EXPECT_EQ(W().Bio.daysLived, bio::DaysBetween(kBirth, EncodeDate(1990, 6, 1)));
    EXPECT_TRUE(TFrmDotaz::ShownTexts.empty());
}

TEST_F(BiorhythmWindow, TheNumberOfDaysIsStoredAndKeptWithinTenToAHundred) {
    W().show();
    // 100 days give 100 day rows plus the caption row, and the count is stored at once.
    W().SpinBox1->setValue(100);
    EXPECT_EQ(Cells().RowCount(), 101);
    EXPECT_EQ(ReadSetting(keys::BioPocetDnu.name, ""), "100");
    EXPECT_EQ(Cells().Cell(0, 100), ShortDate(kToday + 99));
    W().SpinBox1->setValue(10);
    EXPECT_EQ(Cells().RowCount(), 11);
    EXPECT_EQ(ReadSetting(keys::BioPocetDnu.name, ""), "10");
    // 5 is below the minimum, so the spin box keeps 10.
    W().SpinBox1->setValue(5);
    EXPECT_EQ(W().SpinBox1->value(), 10);
    // Stored values outside the range or unreadable.
    const struct {
        const char* stored;
        int shown;
    } cases[] = {{"500", 100}, {"3", 10}, {"abc", 30}, {"45,0", 45}, {"", 30}};
    for (const auto& c : cases) {
        W().close();
        WriteSetting(keys::BioPocetDnu.name, c.stored);
        W().show();
        EXPECT_EQ(W().SpinBox1->value(), c.shown) << c.stored;
        EXPECT_EQ(Cells().RowCount(), c.shown + 1) << c.stored;
    }
}

TEST_F(BiorhythmWindow, TheCyclesAreStoredAndDrawn) {
    // The cycle keys count from 1, while CycleItems counts from 0. A stored "0" unticks a cycle.
    WriteSetting(keys::TypCyklu(1).name, "0");
    WriteSetting(keys::TypCyklu(2).name, "yes");  // unreadable: drawn
    W().show();
    EXPECT_FALSE(W().CycleItems[0]->isChecked());
    EXPECT_TRUE(W().CycleItems[1]->isChecked());
    EXPECT_TRUE(W().CycleItems[2]->isChecked());
    // This counts the pixels of exactly one RGB colour, ignoring alpha. The first cycle is drawn
    // red, the second green and the third blue.
    auto count = [](QRgb rgb) {
        const QImage& img = W().ImgBio->Bitmap;
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) n += (img.pixel(x, y) & 0xFFFFFF) == rgb;
        return n;
    };
    EXPECT_EQ(count(0xFF0000), 0);
    EXPECT_GT(count(0x008000), 0);
    W().CycleItems[0]->click();
    // Ticking stores "1", and unticking stores "0".
    EXPECT_EQ(ReadSetting(keys::TypCyklu(1).name, ""), "1");
    EXPECT_GT(count(0xFF0000), 0);
    W().CycleItems[2]->click();
    EXPECT_EQ(ReadSetting(keys::TypCyklu(3).name, ""), "0");
    EXPECT_EQ(count(0x0000FF), 0);
}

TEST_F(BiorhythmWindow, TheWindowKeepsItsSizePlaceAndPanels) {
    // The first time centred over the main window.
    form->setGeometry(20, 20, 760, 540);
    WriteSetting(keys::BioWidth.name, "700");
    WriteSetting(keys::BioHeight.name, "480");
    W().show();
    EXPECT_EQ(W().size(), QSize(700, 480));
    // With no usable stored place, the window is centred over the main window, give or take 4 px.
    EXPECT_LE((W().geometry().center() - form->geometry().center()).manhattanLength(), 4);
    // The stored 300, or the whole table's width where that is more.
    const int table = W().Panel3->minimumWidth();
    // The left panel takes the stored 300, or the table's minimum width where that is wider.
    EXPECT_EQ(W().Panel3->width(), std::max(300, table));
    W().resize(780, 500);
    W().move(10, 40);
    const int wider = table + 10;
    // Setting the left panel 10 px wider than the table lets its stored width be told apart from
    // the minimum.
    W().Splitter2->setSizes({wider, 760 - wider});
    W().close();
    // Closing stores the size, the place and the left panel's width.
    EXPECT_EQ(ReadSetting(keys::BioWidth.name, ""), "780");
    EXPECT_EQ(ReadSetting(keys::BioHeight.name, ""), "500");
    EXPECT_EQ(ReadSetting(keys::BioLeft.name, ""), "10");
    EXPECT_EQ(ReadSetting(keys::BioTop.name, ""), "40");
    EXPECT_EQ(ReadSetting(keys::PanelLeft.name, ""), std::to_string(wider));
    WriteSetting(keys::PanelRight.name, "250");
    W().show();
    EXPECT_EQ(W().pos(), QPoint(10, 40));
    EXPECT_EQ(W().size(), QSize(780, 500));
    EXPECT_EQ(W().Panel3->width(), wider);
    // The stored right-panel value sets the height of Panel5.
    EXPECT_EQ(W().Panel5->height(), 250);
    // Unreadable or impossible values: the defaults (as far as the screen
    // allows), the panels each with their room.
    W().close();
    WriteSetting(keys::BioWidth.name, "wide");
    WriteSetting(keys::BioLeft.name, "left");
    WriteSetting(keys::PanelLeft.name, "-40");
    // The stored width and left are unreadable, one panel size is negative and the other far too
    // large.
    WriteSetting(keys::PanelRight.name, "99999");
    W().show();
    // The default width is 913, limited to the screen's available width less the frame.
    EXPECT_EQ(W().width(), std::min(913, W().screen()->availableGeometry().width() - (W().frameGeometry().width() - W().width())));
    EXPECT_TRUE(W().screen()->availableGeometry().contains(W().frameGeometry()));
    EXPECT_GE(W().Panel3->width(), W().Panel3->minimumWidth());
    EXPECT_GE(W().Panel4->width(), W().Panel4->minimumWidth());
    EXPECT_GE(W().Panel6->height(), W().Panel6->minimumSizeHint().height());
    EXPECT_TRUE(TFrmDotaz::ShownTexts.empty());
}

TEST_F(BiorhythmWindow, DraggingThePictureMovesTheStartByWholeDays) {
    W().show();
    const double dx = W().BioPixelsPerDay;
    // At least 2 px per day keeps the fractional cases apart.
    ASSERT_GE(dx, 2);
    struct Case {
        double by;  // in days
        int moved;
    };
    // The drag in pixels, divided by the pixels per day, is rounded with halves going to the even
    // number: 2.5 gives 2, 3.5 gives 4, -2.5 gives -2 and -0.5 gives 0. A drag to the right moves
    // the start later.
    const Case cases[] = {{2.5, 2}, {3.5, 4}, {0.4, 0}, {-2.5, -2}, {-0.5, 0}};
    for (const Case& c : cases) {
        const double before = W().DateEdit1->date();
        W().ImgBioMouseDown(200);
        EXPECT_EQ(W().ImgBio->cursor().shape(), Qt::ClosedHandCursor);
        W().ImgBioMouseUp(200 + c.by * dx);
        EXPECT_EQ(W().DateEdit1->date(), before + c.moved) << c.by;
        EXPECT_EQ(W().Bio.daysLived, bio::DaysBetween(kBirth, before + c.moved));
        // After a release the start x is -1, the no-drag state, and the cursor is back to an
        // arrow.
        EXPECT_EQ(W().BioDragStartX, -1);
        EXPECT_EQ(W().ImgBio->cursor().shape(), Qt::ArrowCursor);
    }
    // With the mouse: three days to the right.
    const double before = W().DateEdit1->date();
    const int y = W().ImgBio->height() / 2;
    QTest::mousePress(W().ImgBio, Qt::LeftButton, {}, QPoint(100, y));
    // lround(3 * dx) pixels is three days.
    QTest::mouseRelease(W().ImgBio, Qt::LeftButton, {}, QPoint(100 + int(std::lround(3 * dx)), y));
    EXPECT_EQ(W().DateEdit1->date(), before + 3);
    // A release without a press moves nothing.
    W().ImgBioMouseUp(400);
    EXPECT_EQ(W().DateEdit1->date(), before + 3);
    // A picture 20 wide is white and cannot be dragged.
    W().ImgBio->resize(20, W().ImgBio->height());
    EXPECT_EQ(W().ImgBio->width(), 20);
    // (20 - 20) / 29 gives 0 px per day, so the picture is left white, the drag does nothing and
    // the hint says so in the tooltip too.
    EXPECT_EQ(W().BioPixelsPerDay, 0);
    W().ImgBioMouseDown(5);
    W().ImgBioMouseUp(15);
    EXPECT_EQ(W().DateEdit1->date(), before + 3);
    EXPECT_EQ(W().ImgBio->Hint.toStdString(), GetPhrase(4427));
    EXPECT_EQ(W().ImgBio->toolTip(), W().ImgBio->Hint);
}

TEST_F(BiorhythmWindow, TheSelectedRowIsMarkedOnTheAxis) {
    W().show();
    for (QCheckBox* b : W().CycleItems) b->click();  // no curves over the axis
    const QImage& img = W().ImgBio->Bitmap;
    const qreal s = img.devicePixelRatio();
    const double dx = W().BioPixelsPerDay;
    const int y0 = bio::AxisY(W().ImgBio->height());
    // Logical x positions on the axis are scaled by the image's device pixel ratio before a pixel
    // is read.
    auto at = [&](double x) { return img.pixel(int(x * s), int(y0 * s)) & 0xFFFFFF; };
    EXPECT_EQ(at(10 + dx / 2), 0x000000u);
    // The table needs focus, because losing it removes the mark.
    W().TabBio->setFocus();
    // The mark covers the selected row's day on the axis, in light blue over the black axis. Row 1
    // (day 0) is centred at 10 + dx/2, and row 4 (day 3) at 10 + 3.5 * dx.
    W().TabBio->setCurrentIndex(Cells().index(1, 2));
    EXPECT_EQ(at(10 + dx / 2), 0xADD8E6u);
    W().TabBio->setCurrentIndex(Cells().index(4, 2));
    EXPECT_EQ(at(10 + dx / 2), 0x000000u);
    EXPECT_EQ(at(10 + 3.5 * dx), 0xADD8E6u);
    // Leaving the table takes the mark away.
    QFocusEvent out(QEvent::FocusOut);
    QApplication::sendEvent(W().TabBio, &out);
    EXPECT_EQ(at(10 + 3.5 * dx), 0x000000u);
}

TEST_F(BiorhythmWindow, AChartWithoutABirthDateSaysSoAndComputesNothing) {
    // Neither the now slot nor the composite slot holds a birth date.
    for (int slot : {kNowSlot, kCompositeSlot}) {
        SCOPED_TRACE(slot);
        CurrentChartSlot = static_cast<Byte>(slot);
        W().show();
        EXPECT_FALSE(W().HasPerson);
        EXPECT_TRUE(W().FrameTabUloz1->LabelJmeno->text().isEmpty());
        EXPECT_EQ(Cells().RowCount(), 1);
        EXPECT_EQ(W().ImgBio->Hint.toStdString(), GetPhrase(4425));
        for (QWidget* w : {static_cast<QWidget*>(W().ButtJPG), static_cast<QWidget*>(W().ButtPred),
                           static_cast<QWidget*>(W().ButtNext), static_cast<QWidget*>(W().DateEdit1),
                           static_cast<QWidget*>(W().SpinBox1), static_cast<QWidget*>(W().FrameTabUloz1->Button2)})
            EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
        const QImage& img = W().ImgBio->Bitmap;
        // Every seventh pixel in both directions must be white.
        for (int y = 0; y < img.height(); y += 7)
            for (int x = 0; x < img.width(); x += 7) ASSERT_EQ(img.pixel(x, y) & 0xFFFFFF, 0xFFFFFFu);
        W().ImgBioMouseDown(100);
        W().ImgBioMouseUp(300);
        // A drag over the empty picture computes no days.
        EXPECT_EQ(W().Bio.dayCount, 0);
        W().close();
    }
    // The natal chart again: everything back.
    CurrentChartSlot = kNatalSlot;
    W().show();
    EXPECT_TRUE(W().ButtJPG->isEnabled());
    EXPECT_EQ(Cells().RowCount(), 31);
    EXPECT_TRUE(TFrmDotaz::ShownTexts.empty());
}

TEST_F(BiorhythmWindow, ThePictureIsSavedAsJpgOrTheFailureIsSaid) {
    // The dialog and the system's opener played by the test, given back at the end.
    struct Seams {
        decltype(ChooseSaveFile) choose = ChooseSaveFile;
        decltype(OpenWithSystem) open = OpenWithSystem;
        ~Seams() {
            ChooseSaveFile = choose;
            OpenWithSystem = open;
        }
    } keep;
    W().show();
    struct Asked {
        QString folder, filter, suffix;
    } asked;
    QString answer;
    // The fake dialog records what it was asked and returns answer. An empty answer stands for
    // Cancel.
    ChooseSaveFile = [&](QWidget*, const QString& folder, const QString& filter, const QString& suffix) {
        asked = {folder, filter, suffix};
        return answer;
    };
    QStringList opened;
    OpenWithSystem = [&](const QString& path) {
        opened << path;
        return true;
    };
    // The dialog starts in "Dokument" under the data folder, and that folder exists once the
    // dialog has been asked.
    const QString documents = QString::fromStdString(DataFolder) + "Dokument";
    // Cancelled: nothing written, nothing opened.
    answer.clear();
    // ButtJPGClick returns the saved path, or an empty string when nothing was saved.
    EXPECT_TRUE(W().ButtJPGClick().isEmpty());
    EXPECT_EQ(asked.folder, documents);
    EXPECT_TRUE(QFileInfo(documents).isDir());
    EXPECT_EQ(asked.suffix, "jpg");
    EXPECT_TRUE(asked.filter.contains("*.jpg") && asked.filter.contains("*.JPG"));
    EXPECT_TRUE(opened.isEmpty());
    // Saved: a JPG of the picture's pixels, opened while "OpenAfterSave" is on.
    answer = documents + "/bio.jpg";
    W().ButtJPG->click();
    QImage saved(answer);
    ASSERT_FALSE(saved.isNull());
    // The saved file has the size of the picture's bitmap in pixels, not of the control.
    EXPECT_EQ(saved.size(), W().ImgBio->Bitmap.size());
    EXPECT_EQ(opened, QStringList{answer});
    // With opening after saving turned off, the second file is written but not opened.
    WriteBoolSetting(keys::OpenAfterSave, false);
    answer = documents + "/bio2.jpg";
    EXPECT_EQ(W().ButtJPGClick(), answer);
    EXPECT_TRUE(QFileInfo::exists(answer));
    EXPECT_EQ(opened.size(), 1);
    EXPECT_TRUE(TFrmDotaz::ShownTexts.empty());
    // A folder that cannot hold it: the reason said, nothing opened, nothing left behind.
    WriteBoolSetting(keys::OpenAfterSave, true);
    // A plain file with this name keeps a folder of the same name from being made, so the save
    // must fail.
    QFile blocker(documents + "/not-a-folder");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    answer = documents + "/not-a-folder/bio.jpg";
    EXPECT_TRUE(W().ButtJPGClick().isEmpty());
    ASSERT_EQ(TFrmDotaz::ShownTexts.size(), 1u);
    // The message starts with the failure phrase, the path and a line break. The length check
    // after it shows that a reason follows.
    EXPECT_EQ(TFrmDotaz::ShownTexts[0].rfind(GetPhrase(1621) + " " + answer.toStdString() + "\n", 0), 0u);
    EXPECT_GT(TFrmDotaz::ShownTexts[0].size(), GetPhrase(1621).size() + answer.size() + 2);  // with its reason
    EXPECT_EQ(opened.size(), 1);
    // A picture too small to draw is not saved.
    TFrmDotaz::ShownTexts.clear();
    // A picture 20 px wide cannot be drawn, so nothing is saved and the too-small phrase is shown.
    W().ImgBio->resize(20, W().ImgBio->height());
    answer = documents + "/white.jpg";
    EXPECT_TRUE(W().ButtJPGClick().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(answer));
    EXPECT_EQ(TFrmDotaz::ShownTexts, std::vector<std::string>{GetPhrase(4427)});
}

TEST_F(BiorhythmWindow, TheCommandShowsTheWindowAfreshWithTheShownChart) {
    // The command looks the window up under this name, so it must be registered before the command
    // runs.
    RegisterWindow("FrmBio", {.window = [] { return static_cast<QWidget*>(FrmBio); }});
    form->CornerButtonBioClick();
    ASSERT_TRUE(W().isVisible());
    EXPECT_TRUE(W().isWindow());
    EXPECT_TRUE(W().windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(W().Bio.daysLived, kLivedToday);
    // The start is moved away from today so the next command can be seen to start over.
    W().DateEdit1->setDate(kBirth + 3);
    W().DateEdit1Change();
    // Again with another chart shown: the window starts over with it from today.
    Load(man);
    form->CornerButtonBioClick();
    EXPECT_TRUE(W().isVisible());
    EXPECT_EQ(W().DateEdit1->date(), kToday);
    EXPECT_EQ(W().Bio.daysLived, bio::DaysBetween(EncodeDate(1990, 2, 14), kToday));
    EXPECT_TRUE(W().FrameTabUloz1->LabelJmeno->text().startsWith(QStringLiteral("Karel Dvořák, ")));
    // Escape closes it.
    QTest::keyClick(&W(), Qt::Key_Escape);
    EXPECT_FALSE(W().isVisible());
    // Unregistering keeps later tests from reaching the window deleted by TearDown.
    UnregisterWindow("FrmBio");
}

}  // namespace
