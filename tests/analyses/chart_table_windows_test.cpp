// The positions, aspect grids and summary windows on a started main window,
// each opened modally through its seam on the chart the main window shows.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QFile>
#include <QFont>
#include <QFontMetrics>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTabWidget>

#include <functional>
#include <string>
#include <vector>

#include "analyses/AspektyNat.h"
#include "analyses/FrameTabulkuUlozit.h"
#include "analyses/Groups.h"
#include "analyses/Polohy.h"
#include "analyses/Sumar.h"
#include "analyses/aspektynat/rules.h"
#include "analyses/polohy/layout.h"
#include "analyses/sumar/rules.h"
#include "core/DateCodec.h"
#include "core/NumberFormat.h"
#include "core/Phrases.h"
#include "core/Settings.h"
#include "core/astrocalcul/aspect_kinds.h"
#include "shell/AppState.h"
#include "shell/Captions.h"
#include "shell/Databases.h"
#include "shell/Hlavni.h"
#include "shell/Pipeline.h"
#include "shell/Slots.h"
#include "shell/support/main_window_suite.h"
#include "ui/Files.h"

namespace {

// Converts a Qt string to std::string so window texts can be compared with EXPECT_EQ against the
// std::string phrases, captions and names the tests build.
std::string S(const QString& q) { return q.toStdString(); }

// All tests share one started main window and the three table windows created on it once per
// suite, so globals changed by one test (shown chart, current slot, aspect and house switches)
// carry over to the tests after it.
class ChartTableWindows : public shelltest::MainWindowSuite {
protected:
    static void SetUpTestSuite() {
        // The windows are created on form only after the main window is started, since form is
        // what they are created on.
        ASSERT_NO_FATAL_FAILURE(StartMainWindow());
        CreatePositionsWindow(form);
        CreateAspectGridWindow(form);
        CreateSummaryWindow(form);
        // The real OpenWithSystem is kept in keptOpen and replaced, for the whole suite, by one
        // that opens nothing and reports success; TearDownTestSuite puts the kept one back.
        keptOpen = OpenWithSystem;
        OpenWithSystem = [](const QString&) { return true; };
        // The two persons share the default moment and place and differ only in the Necas flag, so
        // any difference in their windows comes from the missing birth time alone.
        withTime = AddPerson("Eva Časová", false);
        withoutTime = AddPerson("Petr Bezčasý", true);
    }
    static void TearDownTestSuite() {
        StopMainWindow();
        OpenWithSystem = keptOpen;
    }
    // Declared with the type of OpenWithSystem itself, so the kept function and the stub stay
    // assignable to each other; inline, so no definition outside the class is needed.
    static inline decltype(OpenWithSystem) keptOpen;
    void SetUp() override {
        // Each save takes its file name from this queue, so clearing it keeps a name left over
        // from an earlier test out of the next save.
        TFrameTabUloz::QueuedFileNames.clear();
        // Planets, nodes and angles, two asteroids, two parts and two stars.
        Choose({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 101, 102, 201, 202, 301, 302});
    }
    // Clears every seam so a window shown later, by this suite or another, is not driven by a
    // lambda that captured locals of a finished test.
    void TearDown() override {
        TFrmPolohy::ModalSeam = nullptr;
        TFrmAspektyNat::ModalSeam = nullptr;
        TFrmSumar::ModalSeam = nullptr;
    }

    // Inserts a person, posts, applies and commits the change, then returns the ID read from the
    // dataset; EXPECT is used instead of ASSERT so the helper can still return a value. Sex and
    // Misto are fixed; noTime sets Necas to 1, otherwise 0.
    static int AddPerson(const std::string& name, bool noTime,
                         double moment = EncodeDate(1985, 9, 21) + EncodeTime(7, 40)) {
        db::Dataset& osoby = *DB.TableOsoby;
        osoby.insert();
        osoby.setValue("Jmeno", db::Value(name));
        osoby.setValue("Sex", db::Value(1));
        osoby.setValue("Datum", db::Value(moment));
        osoby.setValue("Necas", db::Value(noTime ? 1 : 0));
        osoby.setValue("Misto", db::Value(479));
        EXPECT_TRUE(osoby.post());
        EXPECT_TRUE(osoby.ApplyUpdates().ok);
        osoby.CommitUpdates();
        return static_cast<int>(osoby.asInt("ID"));
    }
    // Slot q takes codes[q - 1] and slots past the list are reset to an empty Objekt; with SetUp's
    // 22 codes, slots 1 to 22 are filled and the rest stay empty. Every slot is marked shown for
    // every user slot before the names and counts are rebuilt from the new selection.
    static void Choose(const std::vector<int>& codes) {
        for (int q = 1; q <= kBodySlots; ++q) {
            BodySlots[q] = Objekt{};
            if (q <= int(codes.size())) BodySlots[q].Cislo = codes[q - 1];
            for (int s = 0; s < kUserSlots; ++s) ObjectShown[s][q] = true;
        }
        FillBodySlotNames();
        CountBodies();
    }
    // The person as the natal chart, shown.
    static void ShowNatal(int id) {
        // An ASSERT inside a helper only leaves the helper, so callers wrap it in
        // ASSERT_NO_FATAL_FAILURE to stop the test as well.
        ASSERT_TRUE(DB.TableOsoby->locate("ID", db::Value(id)));
        CurrentChartSlot = kNatalSlot;
        ASSERT_TRUE(ShowPersonInChart());
    }
    // The transits of this moment around the natal chart, shown.
    static void ShowTransits() {
        // The transits are drawn around the natal chart, so every test calls ShowNatal before
        // this.
        ASSERT_TRUE(SetTransitToNow());
        CurrentChartSlot = kTransitSlot;
        ShowCurrentSlot();
    }
    // Column comes first, then row, matching StringGrid::Cell.
    static std::string Cell(const ui::StringGrid& g, int c, int r) { return S(g.Cell(c, r)); }
    // Counts the body slots the aspect grid lists for a slot: Declination when only planets are
    // wanted, otherwise Longitude; the tests predict grid row and column counts from it.
    static int Listed(int slot, bool planetsOnly) {
        return int(aspektynat::ListedBodySlots(slot, planetsOnly ? aspektynat::Kind::Declination
                                                                 : aspektynat::Kind::Longitude).size());
    }
    // Opens a window modally; `check` plays the user while it is shown.
    template <class W>
    static void Open(void (*show)(), std::function<void(W&)> check) {
        // Stays false unless the seam runs, so a show that never reaches its modal point fails the
        // final check.
        bool seen = false;
        // The seam captures seen and check by reference, so it is valid only while Open runs; it
        // is reset right after show() returns.
        W::ModalSeam = [&](W& w) {
            seen = true;
            EXPECT_TRUE(w.isVisible());
            check(w);
        };
        show();
        W::ModalSeam = nullptr;
        EXPECT_TRUE(seen);
    }

    static int withTime, withoutTime;
};
// Both IDs stay 0 until SetUpTestSuite adds the persons.
int ChartTableWindows::withTime = 0;
int ChartTableWindows::withoutTime = 0;

// The page box of a written PDF: "595 842" upright A4, "842 595" lying.
bool PdfIsPortrait(const QString& path, bool& portrait) {
    // Returns false when the file cannot be read, has no /MediaBox, or the box is not four
    // numbers; portrait is written only when true is returned.
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QByteArray pdf = f.readAll();
    const int at = pdf.indexOf("/MediaBox");
    if (at < 0) return false;
    // Reads the first /MediaBox only: within 60 bytes of it, the text between '[' and ']' is split
    // on single spaces; "/MediaBox [0 0 595 842]" gives four parts, and 842 > 595 makes it
    // portrait.
    const QList<QByteArray> box = pdf.mid(at, 60).split('[').value(1).split(']').value(0).simplified().split(' ');
    if (box.size() != 4) return false;
    // Comparison is strict, so a square page counts as lying.
    portrait = box[3].toDouble() > box[2].toDouble();
    return true;
}

// ---- positions -------------------------------------------------------------------

TEST_F(ChartTableWindows, PositionsOfANatalChartWithHouses) {
    ASSERT_NO_FATAL_FAILURE(ShowNatal(withTime));
    // Saved tables are expected in the Dokument folder under DataFolder.
    const QString docs = QString::fromStdString(DataFolder) + "Dokument/";
    Open<TFrmPolohy>(ShowPositionsWindow, [&](TFrmPolohy& w) {
        EXPECT_EQ(S(w.windowTitle()), GetPhrase(1125));
        EXPECT_EQ(S(w.FrameTabUloz1->LabelJmeno->text()), ChartCaption());
        EXPECT_EQ(w.TabControl1->currentIndex(), 0);
        EXPECT_EQ(S(w.TabControl1->tabText(0)), GetPhrase(1389));
        EXPECT_TRUE(w.TabControl1->isTabEnabled(1));
        EXPECT_TRUE(w.TabControl1->isTabEnabled(2));
        // Fixed in size, and inside its screen.
        EXPECT_EQ(w.minimumSize(), w.maximumSize());
        EXPECT_TRUE(w.screen()->availableGeometry().contains(w.geometry()));
        const ui::StringGrid& b = w.PlanetyCells;
        // A caption row, the ten planets (codes 1 to 10) and the two asteroids (101, 102) chosen
        // in SetUp; the rest of the chosen codes go to the third tab.
        ASSERT_EQ(b.RowCount(), 1 + 10 + 2);
        // Rows 1 to 10 follow ObjectNames index by index; column 1 holds the ecliptic position and
        // column 6 the house number.
        for (int r = 1; r <= 10; ++r) {
            EXPECT_EQ(Cell(b, 0, r), ObjectNames[r]);
            EXPECT_EQ(Cell(b, 1, r), FormatEclipticPosition(Planets[kNatalSlot][r].delka));
            EXPECT_EQ(Cell(b, 6, r), std::to_string(Planets[kNatalSlot][r].Dum));
        }
        // Asteroids follow the planets: row 11 is the first asteroid, row 12 the second.
        EXPECT_EQ(Cell(b, 0, 11), AsteroidNames[1]);
        EXPECT_EQ(Cell(b, 1, 12), FormatEclipticPosition(AsteroidPositions[kNatalSlot][2].delka));
        // The arrows in their own font, the caption row centred.
        const QFont arrow = b.data(b.index(3, 2), Qt::FontRole).value<QFont>();
        EXPECT_EQ(arrow.family(), "DejaVu Sans");
        EXPECT_EQ(arrow.pointSize(), 24);
        EXPECT_EQ(b.LayoutOf(1, 0).alignment, Qt::AlignCenter);
        EXPECT_EQ(b.LayoutOf(6, 3).alignment, Qt::AlignCenter);
        EXPECT_EQ(b.LayoutOf(9, 3).alignment, Qt::AlignRight | Qt::AlignVCenter);
        // The label joins the phrase, ": " and the name of the natal slot's house system.
        EXPECT_EQ(S(w.LabelSystem->text()), GetPhrase(155) + ": " + HouseSystemNames[ChartSlots[kNatalSlot].Dum]);
        // A caption row and the twelve houses.
        EXPECT_EQ(w.DomyCells.RowCount(), 13);
        EXPECT_EQ(Cell(w.DomyCells, 1, 10), FormatEclipticPosition(Houses[kNatalSlot][10].delka));
        // Nodes and angles, then the parts with the Ascendant, then the stars.
        const ui::StringGrid& o = w.BodyCells;
        // A caption row, codes 11 to 16, the two parts and the two fixed stars; row 3 therefore
        // holds code 13, row 7 the first part and row 10 the second star.
        ASSERT_EQ(o.RowCount(), 1 + 6 + 2 + 2);
        EXPECT_EQ(Cell(o, 0, 3), ObjectNames[13]);
        EXPECT_EQ(Cell(o, 0, 7), PartNames[1]);
        EXPECT_EQ(Cell(o, 0, 10), FixedStars[2].Nazev);
        EXPECT_EQ(o.LayoutOf(2, 4).alignment, Qt::AlignCenter);
        EXPECT_EQ(o.LayoutOf(1, 4).alignment, Qt::AlignRight | Qt::AlignVCenter);
        // The shown tab is saved, upright.
        w.TabControl1->setCurrentIndex(1);
        TFrameTabUloz::QueuedFileNames = {"houses"};
        w.FrameTabUloz1->Button2->click();
        EXPECT_EQ(w.FrameTabUloz1->Bound(), &w.DomyCells);
        // Starts false so the check below passes only if the file itself says upright.
        bool portrait = false;
        ASSERT_TRUE(PdfIsPortrait(docs + "houses.pdf", portrait));
        EXPECT_TRUE(portrait);
        w.TabControl1->setCurrentIndex(2);
        TFrameTabUloz::QueuedFileNames = {"points"};
        w.FrameTabUloz1->Button3->click();
        EXPECT_EQ(w.FrameTabUloz1->Bound(), &w.BodyCells);
        EXPECT_TRUE(QFile::exists(docs + "points.xlsx"));
        // Button1 closes the window, which ends the modal show.
        w.Button1->click();
        EXPECT_FALSE(w.isVisible());
    });
}

// Before its first show a window's frame is not known; the size it is fixed at
// still leaves room for the borders and the title bar the window manager adds.
TEST_F(ChartTableWindows, ThePositionsWindowLeavesRoomForItsFrameOnAScreenNarrowerThanIt) {
    // A size 500 pixels wider and higher than the available area must shrink until it plus the
    // least frame fits; a small size of 300 by 200 is kept unchanged.
    QWidget w;
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    polohy::FixSizeOnScreen(&w, area.size() + QSize(500, 500));
    EXPECT_LE(w.width() + polohy::kLeastFrame.width(), area.width());
    EXPECT_LE(w.height() + polohy::kLeastFrame.height(), area.height());
    EXPECT_GE(polohy::kLeastFrame.width(), 2);  // a border on each side
    polohy::FixSizeOnScreen(&w, QSize(300, 200));
    EXPECT_EQ(w.size(), QSize(300, 200));
}

TEST_F(ChartTableWindows, PositionsWithoutBirthTimeHaveNoHouses) {
    // Without a birth time the house tab is disabled, the house grid is empty, and every planet's
    // house column reads "?".
    ASSERT_NO_FATAL_FAILURE(ShowNatal(withoutTime));
    Open<TFrmPolohy>(ShowPositionsWindow, [](TFrmPolohy& w) {
        EXPECT_FALSE(w.TabControl1->isTabEnabled(1));
        EXPECT_EQ(w.DomyCells.RowCount(), 0);
        for (int r = 1; r < w.PlanetyCells.RowCount(); ++r) EXPECT_EQ(Cell(w.PlanetyCells, 6, r), "?");
        // The nodes and the stars stay; no angles and no parts without the time.
        ASSERT_TRUE(w.TabControl1->isTabEnabled(2));
        // A caption row, the two nodes and the two stars: the four angle codes and both parts are
        // dropped.
        ASSERT_EQ(w.BodyCells.RowCount(), 1 + 2 + 2);
        for (int r = 1; r < w.BodyCells.RowCount(); ++r) EXPECT_EQ(Cell(w.BodyCells, 2, r), "?");
    });
    // Transits around it: their own houses, but no natal house for anything.
    ASSERT_NO_FATAL_FAILURE(ShowTransits());
    // The transit moment has a time, so the house tab comes back; the label then names both house
    // systems joined by " - ", the house column gets a different caption, and every natal house
    // still reads "?".
    Open<TFrmPolohy>(ShowPositionsWindow, [](TFrmPolohy& w) {
        EXPECT_TRUE(w.TabControl1->isTabEnabled(1));
        EXPECT_EQ(S(w.LabelSystem->text()), GetPhrase(155) + ": " + HouseSystemNames[ChartSlots[kNatalSlot].Dum] +
                                                " - " + HouseSystemNames[ChartSlots[kTransitSlot].Dum]);
        EXPECT_EQ(Cell(w.PlanetyCells, 6, 0), GetPhrase(313));
        for (int r = 1; r < w.PlanetyCells.RowCount(); ++r) EXPECT_EQ(Cell(w.PlanetyCells, 6, r), "?");
        for (int k = 1; k <= 12; ++k) EXPECT_EQ(Cell(w.DomyCells, 3, k), "?");
        for (int r = 1; r < w.BodyCells.RowCount(); ++r) EXPECT_EQ(Cell(w.BodyCells, 2, r), "?");
    });
}

// Every column reads whole without a sideways scroll, in every language: the
// long strength texts (the Sun of 17 December 2026 in Praha is in mutual
// reception with Jupiter, in its element, in its own decan) wrap in their column.
TEST_F(ChartTableWindows, EveryColumnOfThePositionsReadsWholeInEveryLanguage) {
    // Dated so that its Sun's strength text is long; LanguageIndex is kept and restored after the
    // loop, together with the names that follow it.
    const int id = AddPerson("Dana Dlouhá", false, EncodeDate(2026, 12, 17) + EncodeTime(10, 54));
    const Byte kept = LanguageIndex;
    for (int language : {0, 1, 2}) {
        SCOPED_TRACE(language);
        LanguageIndex = static_cast<Byte>(language);
        // Names of the body slots are filled again after each language change so the grid shows
        // them in that language.
        ApplyLanguage();
        FillBodySlotNames();
        ASSERT_NO_FATAL_FAILURE(ShowNatal(id));
        Open<TFrmPolohy>(ShowPositionsWindow, [&](TFrmPolohy& w) {
            // Lets the layout settle before column widths and the viewport are measured.
            QApplication::processEvents();
            const ui::StringGrid& b = w.PlanetyCells;
            const ui::StringGridView& v = *w.GridPLanety;
            const QString sun = b.Cell(polohy::kStrengthColumn, 1);
            // At least two ", " separators means the Sun's strength lists three traits or more, so
            // wrapping is actually exercised.
            EXPECT_GE(sun.count(QStringLiteral(", ")), 2) << S(sun);
            // No horizontal scroll range, and the last column ends inside the viewport.
            EXPECT_EQ(v.horizontalScrollBar()->maximum(), 0);
            const int last = b.ColCount() - 1;
            EXPECT_LE(v.columnViewportPosition(last) + v.columnWidth(last), v.viewport()->width());
            const QFontMetrics fm = v.fontMetrics();
            const int margins = polohy::StrengthDelegate::Margins(&v);
            for (int r = 1; r < b.RowCount(); ++r) {
                SCOPED_TRACE(r);
                // Each listed column must hold its text on one line: width at least the text's
                // advance plus the delegate margins, with one pixel of slack.
                for (int c : {0, 1, 3, 4, 5, 6, 7, 9})
                    EXPECT_GE(v.columnWidth(c), fm.horizontalAdvance(b.Cell(c, r)) + margins - 1) << c;
                const QString strength = b.Cell(polohy::kStrengthColumn, r);
                const int room = v.columnWidth(polohy::kStrengthColumn) - margins;
                // The wrapped lines joined by single spaces must give back the whole text, each
                // line must fit the room, and the row must be tall enough for all of them; text
                // wider than the room must wrap into two lines or more.
                const QStringList lines = polohy::WrapStrength(strength, fm, room);
                EXPECT_EQ(lines.join(QLatin1Char(' ')), strength);
                for (const QString& line : lines) EXPECT_LE(fm.horizontalAdvance(line), room) << S(line);
                EXPECT_GE(v.rowHeight(r), int(lines.size()) * fm.lineSpacing());
                if (fm.horizontalAdvance(strength) > room) EXPECT_GT(lines.size(), 1);
            }
        });
    }
    LanguageIndex = kept;
    ApplyLanguage();
    FillBodySlotNames();
}

// ---- aspect grids ----------------------------------------------------------------

TEST_F(ChartTableWindows, AspectGridsOfTheShownChart) {
    ASSERT_NO_FATAL_FAILURE(ShowNatal(withTime));
    // Every aspect kind is switched on for both slots and the natal chart computed again, so the
    // grid has aspects to show.
    for (int n = 1; n <= kAspectKinds; ++n) AspectShown[kNatalSlot][n] = AspectShown[kTransitSlot][n] = true;
    ComputeChart(kNatalSlot);
    const QString docs = QString::fromStdString(DataFolder) + "Dokument/";
    Open<TFrmAspektyNat>(ShowAspectGridWindow, [&](TFrmAspektyNat& w) {
        EXPECT_EQ(S(w.windowTitle()), GetPhrase(4200));
        EXPECT_EQ(w.RadioTypAspektu->ItemIndex(), 0);
        EXPECT_EQ(S(w.RadioTypAspektu->Button(1)->text()), GetPhrase(321));
        const int n = Listed(kNatalSlot, false);
        EXPECT_EQ(w.Cells.RowCount(), n + 1);
        // The grid has twelve more columns than rows, plus one caption row and one caption column.
        EXPECT_EQ(w.Cells.ColCount(), n + 13);
        // Every aspect cell has its comment; the diagonal stays empty.
        int aspects = 0;
        for (int r = 1; r < w.Cells.RowCount(); ++r) {
            EXPECT_EQ(Cell(w.Cells, r, r), "");
            for (int c = 1; c < w.Cells.ColCount(); ++c)
                if (!w.Cells.Cell(c, r).isEmpty()) {
                    ++aspects;
                    EXPECT_TRUE(w.Cells.HasComment(c, r));
                }
        }
        EXPECT_GT(aspects, 0);
        EXPECT_EQ(w.Cells.CommentColor(), QColor::fromRgba(0xFF87CEEB));
        EXPECT_EQ(w.Cells.LayoutOf(0, 2).alignment, Qt::AlignRight | Qt::AlignVCenter);
        // The declinations list the planets and asteroids only.
        w.RadioTypAspektu->Button(1)->click();
        EXPECT_EQ(w.Cells.RowCount(), Listed(kNatalSlot, true) + 1);
        EXPECT_EQ(w.Cells.ColCount(), 12 + 1);
        TFrameTabUloz::QueuedFileNames = {"aspects"};
        w.FrameTabUloz1->Button2->click();
        // Starts true so the check below passes only if the file itself says lying.
        bool portrait = true;
        ASSERT_TRUE(PdfIsPortrait(docs + "aspects.pdf", portrait));
        EXPECT_FALSE(portrait);
    });
    // The transits against the natal chart, with the cusps of both.
    ASSERT_NO_FATAL_FAILURE(ShowTransits());
    Open<TFrmAspektyNat>(ShowAspectGridWindow, [](TFrmAspektyNat& w) {
        EXPECT_EQ(w.RadioTypAspektu->ItemIndex(), 0);
        // Rows list the natal bodies, a caption row and the twelve cusps; columns list the transit
        // bodies, a caption column and twelve cusps. The first row after the natal bodies carries
        // the label of house 1.
        EXPECT_EQ(w.Cells.RowCount(), Listed(kNatalSlot, false) + 1 + 12);
        EXPECT_EQ(w.Cells.ColCount(), Listed(kTransitSlot, false) + 1 + 12);
        EXPECT_EQ(Cell(w.Cells, 0, Listed(kNatalSlot, false) + 1), aspektynat::HouseLabel(1));
    });
    // Houses of the natal chart not shown on the wheel: no natal cusp rows.
    ShowHouses[kNatalSlot] = false;
    Open<TFrmAspektyNat>(ShowAspectGridWindow, [](TFrmAspektyNat& w) {
        EXPECT_EQ(w.Cells.RowCount(), Listed(kNatalSlot, false) + 1);
    });
}

// ---- summary ---------------------------------------------------------------------

TEST_F(ChartTableWindows, SummaryOfTheNatalChartAndOfTransits) {
    ASSERT_NO_FATAL_FAILURE(ShowNatal(withTime));
    Open<TFrmSumar>(ShowSummaryWindow, [](TFrmSumar& w) {
        EXPECT_EQ(S(w.windowTitle()), GetPhrase(655));
        // Label 7 holds the first quality count, label 15 the first house mode count, and label 19
        // their sum: counts of 4 and 3 would read "7".
        EXPECT_EQ(S(w.Label(1)->text()), GetPhrase(128) + ":");
        EXPECT_EQ(S(w.Label(3)->text()), GetPhrase(133));
        EXPECT_EQ(S(w.Label(7)->text()), std::to_string(QualityCounts[kNatalSlot][1]));
        EXPECT_EQ(S(w.Label(15)->text()), std::to_string(HouseModeCounts[kNatalSlot][1]));
        EXPECT_EQ(S(w.Label(19)->text()),
                  std::to_string(QualityCounts[kNatalSlot][1] + HouseModeCounts[kNatalSlot][1]));
        EXPECT_EQ(S(w.Label(57)->text()), GetPhrase(165) + ":");
        // For a natal chart the memo shows the slot's summary codes, which must not be empty.
        EXPECT_EQ(S(w.Memo1->toPlainText()), SummaryCodes[kNatalSlot]);
        EXPECT_FALSE(SummaryCodes[kNatalSlot].empty());
        EXPECT_TRUE(w.screen()->availableGeometry().contains(w.geometry()));
    });
    ASSERT_NO_FATAL_FAILURE(ShowTransits());
    Open<TFrmSumar>(ShowSummaryWindow, [](TFrmSumar& w) {
        // With transits each number reads as natal value, " - ", transit value.
        EXPECT_EQ(S(w.Label(7)->text()), std::to_string(QualityCounts[kNatalSlot][1]) + " - " +
                                             std::to_string(QualityCounts[kTransitSlot][1]));
        // Label 57 changes from its natal caption to a similarity percent computed from the counts
        // of both slots, and the memo stays empty.
        const int p = sumar::SimilarityPercent(sumar::CountsOf(kNatalSlot), sumar::CountsOf(kTransitSlot));
        EXPECT_EQ(S(w.Label(57)->text()), GetPhrase(505) + ": " + std::to_string(p) + " %");
        EXPECT_TRUE(w.Memo1->toPlainText().isEmpty());
    });
}

// A name of any length: the title is cut short on one line with the whole
// in its tool tip, and the blocks keep the window's width (a name of letters
// without a space pushed them out of sight to the right).
TEST_F(ChartTableWindows, SummaryWithALongName) {
    ASSERT_NO_FATAL_FAILURE(ShowNatal(withTime));
    std::string words;
    // Sixty words alternating "Marie" and "Nováková", then 500 letters with no space, both as one
    // name.
    for (int i = 0; i < 60; ++i) words += (i ? " " : "") + std::string(i % 2 ? "Nováková" : "Marie");
    for (const std::string& name : {words, std::string(500, 'W')}) {
        SCOPED_TRACE(name.size());
        // The name is written straight into the current chart slot, which the summary window reads
        // when shown.
        ChartSlots[CurrentChartSlot].Jmeno = name;
        Open<TFrmSumar>(ShowSummaryWindow, [](TFrmSumar& w) {
            QApplication::processEvents();
            // The frame geometry, title bar and borders included, must stay inside the screen.
            EXPECT_TRUE(w.screen()->availableGeometry().contains(w.frameGeometry()));
            EXPECT_TRUE(w.LabelJmeno->isElided());
            // The tool tip carries the same text as the label.
            EXPECT_EQ(w.LabelJmeno->toolTip(), w.LabelJmeno->text());
            auto* scroll = w.findChild<QScrollArea*>();
            ASSERT_NE(scroll, nullptr);
            EXPECT_FALSE(scroll->horizontalScrollBar()->isVisible());
            // The name label is at most two lines high.
            EXPECT_LE(w.LabelJmeno->height(), 2 * w.LabelJmeno->fontMetrics().height());
        });
    }
}

TEST_F(ChartTableWindows, SummaryOfTransitsToAChartWithoutBirthTime) {
    // Transits around a chart with no birth time: the natal side of each house mode reads "?".
    ASSERT_NO_FATAL_FAILURE(ShowNatal(withoutTime));
    ASSERT_NO_FATAL_FAILURE(ShowTransits());
    Open<TFrmSumar>(ShowSummaryWindow, [](TFrmSumar& w) {
        for (int n : {15, 16, 17})  // the house modes
            EXPECT_EQ(S(w.Label(n)->text()), "? - " + std::to_string(HouseModeCounts[kTransitSlot][n - 14]));
        // A natal sum is its quality count alone.
        EXPECT_EQ(S(w.Label(19)->text()),
                  std::to_string(QualityCounts[kNatalSlot][1]) + " - " +
                      std::to_string(QualityCounts[kTransitSlot][1] + HouseModeCounts[kTransitSlot][1]));
        // No angles in the natal chart: the halves are unknown there.
        EXPECT_EQ(S(w.Label(51)->text()).substr(0, 4), "? - ");
    });
    // The chart of the moment: its own traits.
    CurrentChartSlot = kNowSlot;
    ShowCurrentSlot();
    Open<TFrmSumar>(ShowSummaryWindow, [](TFrmSumar& w) {
        EXPECT_EQ(S(w.Memo1->toPlainText()), SummaryCodes[kNowSlot]);
        EXPECT_EQ(S(w.Label(7)->text()), std::to_string(QualityCounts[kNowSlot][1]));
    });
}

}  // namespace
