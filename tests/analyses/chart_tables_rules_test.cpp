// The texts of the chart tables from a chart state the tests set by hand:
// the position tables, the aspect matrices and the distribution summary.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analyses/aspektynat/rules.h"
#include "analyses/polohy/rules.h"
#include "analyses/sumar/rules.h"
#include "core/Konstanty.h"
#include "core/NumberFormat.h"
#include "core/Phrases.h"
#include "shell/Databases.h"
#include "shell/support/seeded_suite.h"
#include "ui/grid/StringGrid.h"

namespace {

// Tests that fill string grids from a chart state set by hand and compare every cell with the
// formatting helpers the tables use: the body, house and other-point grids of one slot, the aspect
// and parallel matrices of one chart or of a natal chart crossed with an outer one, and the
// summary counts and similarity. The fixture loads the phrases once per suite and resets the chart
// state before each test. Choose fills the body slots and marks them active, and Place writes
// distinct values into one slot, so a wrong row or column shows up as a wrong text. Cell and
// Comment read the grid by column first, then row.
std::string Cell(const ui::StringGrid& g, int col, int row) { return g.Cell(col, row).toStdString(); }
// Reads the hint text of a cell by column, then row, as Cell does for the text; the aspect tests
// use it to check which matrix entry fed a cell.
std::string Comment(const ui::StringGrid& g, int col, int row) { return g.Comment(col, row).toStdString(); }

// Every phrase and object name the expectations build depends on the load in SetUpTestSuite, and
// every test starts from the clean state that SetUp restores.
class ChartTables : public shelltest::SeededSuite {
protected:
    static void SetUpTestSuite() {
        // The base suite's setup runs before the phrases are read into DB.program.
        SeededSuite::SetUpTestSuite();
        ASSERT_TRUE(LoadPhrases(&DB.program));
    }
    // Resets the chart state, the constants and the language before each test, and selects the
    // non-decimal degree format, so no test sees values left by another.
    void SetUp() override {
        ResetChartState();
        InitKonstanty();
        LanguageIndex = 2;
        ApplyLanguage();
        DegreesDecimal = false;
    }
    // The chosen objects in body slots 1.., active in every slot.
    static void Choose(const std::vector<int>& codes) {
        // Clears slots 0 to kBodySlots inclusive, so codes from an earlier call never linger past
        // the new list.
        for (int q = 0; q <= kBodySlots; ++q) BodySlots[q] = Objekt{};
        // Code i goes into body slot i + 1, so Choose({1, 2, 3}) fills slots 1 to 3 and marks them
        // active in every user slot.
        for (size_t i = 0; i < codes.size(); ++i) {
            BodySlots[i + 1].Cislo = codes[i];
            BodySlots[i + 1].Nazev = GetObjectName(codes[i]);
            for (int s = 0; s < kUserSlots; ++s) BodyActive[s][i + 1] = true;
        }
    }
    // Clears the active flag in one chart slot for each body slot that holds the code. A code that
    // was never chosen changes nothing.
    static void Deactivate(int slot, int code) {
        for (int q = 1; q <= kBodySlots; ++q)
            if (BodySlots[q].Cislo == code) BodyActive[slot][q] = false;
    }
    // Distinct positions of each kind in a slot, made from the code.
    static void Place(int s) {
        // Planets 1 to 10 take values derived from their code. For example c = 10 gives longitude
        // 315, speed 1.25, house 10, ruler code 1 and points 20. Only codes 3, 6 and 9 are
        // retrograde.
        for (int c = 1; c <= 10; ++c) {
            PL& p = Planets[s][c];
            p.delka = c * 31.5;
            p.sirka = c * 0.25;
            p.deklinace = -c * 1.5;
            p.rychlost = c * 0.125;
            p.retr = c % 3 == 0;
            p.Dum = Byte(c);
            p.DumNat = Byte(12 - c);
            p.Vladce = Byte(11 - c);
            p.Sila = "s" + std::to_string(c);
            p.Body = c * 2;
        }
        // Points 11 to 20 get longitude c * 7.25 and house c - 10, so point 13 lies at 94.25 in
        // house 3.
        for (int c = 11; c <= 20; ++c) {
            Points[s][c].delka = c * 7.25;
            Points[s][c].Dum = Byte(c - 10);
            Points[s][c].DumNat = Byte(c - 8);
        }
        // Asteroid n lies at 100 + n in house n % 12 + 1 with ruler code 4, and only asteroid 3 is
        // retrograde. The asteroid rows of the body grid rely on these values.
        for (int n = 1; n <= kAsteroids; ++n) {
            AstPozice& a = AsteroidPositions[s][n];
            a.delka = 100 + n;
            a.sirka = n * 0.5;
            a.deklinace = n;
            a.retr = n == 3;
            a.Dum = Byte(n % 12 + 1);
            a.DumNat = Byte((n + 5) % 12 + 1);
            a.Vladce = 4;
        }
        // Slots at or above kChartSlots get no parts, stars or cusps from this helper.
        if (s < kChartSlots) {
            // Part n lies at 200 + n in house n % 12 + 1. Star n lies at 300 + n / 4, so star 1 is
            // at 300.25. Cusp k lies at k * 30 - 15 with ruler code k % 10 + 1, the ruler's house
            // 13 - k, and k % 12 + 1 in the last field.
            for (int n = 1; n <= kParts; ++n) ArabicParts[s][n] = {200.0 + n, Byte(n % 12 + 1), 1, 1};
            for (int n = 1; n <= kStars; ++n) StarPositions[s][n] = {300.0 + n / 4.0, Byte(n % 12 + 1), 2, 1};
            for (int k = 1; k <= 12; ++k)
                Houses[s][k] = {k * 30.0 - 15, Byte(k), Byte(k % 10 + 1), Byte(13 - k), Byte(k % 12 + 1)};
        }
    }
};

// ---- positions --------------------------------------------------------------------

TEST_F(ChartTables, EachBodyRowShowsTheObjectItNames) {
    // Only some planets, two asteroids, a point, a part and a star; the counters
    // stay 0: the rows are the objects listed.
    Choose({1, 2, 3, 4, 5, 6, 7, 10, 13, 103, 105, 201, 305});
    // Only the natal slot gets positions, so every expected cell comes from Planets[kNatalSlot]
    // and the asteroid values.
    Place(kNatalSlot);
    HousesValid[kNatalSlot] = true;
    ui::StringGrid g;
    polohy::FillBodyGrid(g, kNatalSlot);
    // Eleven columns: the name column, nine data columns and a last column whose header stays
    // empty.
    ASSERT_EQ(g.ColCount(), 11);
    // The header, eight planets and asteroids 103 and 105. Point 13, part 201 and star 305 are
    // chosen but give no rows in this grid.
    ASSERT_EQ(g.RowCount(), 1 + 8 + 2);
    const int planets[] = {1, 2, 3, 4, 5, 6, 7, 10};
    for (int r = 1; r <= 8; ++r) {
        const int c = planets[r - 1];
        const PL& p = Planets[kNatalSlot][c];
        SCOPED_TRACE(c);
        EXPECT_EQ(Cell(g, 0, r), ObjectNames[c]);
        EXPECT_EQ(Cell(g, 1, r), FormatEclipticPosition(p.delka));
        // Codes 3 and 6 are retrograde under Place's c % 3 rule, so their rows show the left
        // arrow.
        EXPECT_EQ(Cell(g, 2, r), p.retr ? "←" : "→");
        EXPECT_EQ(Cell(g, 3, r), FormatDegrees(p.sirka));
        EXPECT_EQ(Cell(g, 4, r), FormatDegrees(p.deklinace));
        // HousesValid is set for the natal slot, so the house column shows Place's Dum, which
        // equals the code.
        EXPECT_EQ(Cell(g, 6, r), std::to_string(c));
        // Place sets the ruler to 11 - c, so code 10 shows the name of object 1.
        EXPECT_EQ(Cell(g, 7, r), ObjectNames[11 - c]);
        EXPECT_EQ(Cell(g, 8, r), p.Sila);
        EXPECT_EQ(Cell(g, 9, r), std::to_string(2 * c));
    }
    EXPECT_EQ(Cell(g, 5, 8), WithDecimalSeparator("1.250"));  // Pluto: 10 x 0.125
    // Row 9 holds code 103, which is asteroid 3, and row 10 holds code 105, which is asteroid 5.
    // Their houses are 4 and 6, and their ruler is always object 4.
    for (int r : {9, 10}) {
        const int n = r == 9 ? 3 : 5;
        EXPECT_EQ(Cell(g, 0, r), AsteroidNames[n]);
        EXPECT_EQ(Cell(g, 1, r), FormatEclipticPosition(100 + n));
        EXPECT_EQ(Cell(g, 2, r), n == 3 ? "←" : "→");
        EXPECT_EQ(Cell(g, 6, r), std::to_string(n % 12 + 1));
        EXPECT_EQ(Cell(g, 7, r), ObjectNames[4]);
        // Asteroids have no speed, strength or points, so columns 5, 8 and 9 show "---".
        for (int c : {5, 8, 9}) EXPECT_EQ(Cell(g, c, r), "---");
    }
    // The phrase numbers for header columns 1 to 9. The natal header of column 6 is 357, which the
    // outer-chart check below contrasts with.
    const int header[] = {194, 195, 196, 197, 198, 199, 357, 1262, 4260};
    EXPECT_EQ(Cell(g, 0, 0), "");
    for (int c = 1; c <= 9; ++c) EXPECT_EQ(Cell(g, c, 0), GetPhrase(header[c - 1]));
    EXPECT_EQ(Cell(g, 10, 0), "");
    // True while either asteroid is active in the slot, and false once both are deactivated.
    EXPECT_TRUE(polohy::HasActiveAsteroids(kNatalSlot));
    Deactivate(kNatalSlot, 103);
    Deactivate(kNatalSlot, 105);
    EXPECT_FALSE(polohy::HasActiveAsteroids(kNatalSlot));
}

TEST_F(ChartTables, TheCompositeHasNoDirectionOrSpeed) {
    // Seven planets and asteroid 101 give eight rows under the header.
    Choose({1, 2, 3, 4, 5, 6, 7, 101});
    Place(kCompositeSlot);
    ui::StringGrid g;
    polohy::FillBodyGrid(g, kCompositeSlot);
    ASSERT_EQ(g.RowCount(), 9);
    for (int r = 1; r < g.RowCount(); ++r) {
        // In the composite slot every row shows "---" for direction and speed, whatever Place
        // wrote.
        EXPECT_EQ(Cell(g, 2, r), "---");
        EXPECT_EQ(Cell(g, 5, r), "---");
        // HousesValid is never set in this test, so the house column falls back to "?".
        EXPECT_EQ(Cell(g, 6, r), "?");  // no houses
    }
}

// The table shows that slots 0 to 2 show their own house (4) and need their own houses, and slots
// 3 and 4 show the natal house (9) and need only the natal houses.
TEST_F(ChartTables, HouseColumnRule) {
    struct Case {
        int slot;
        bool own, natal;
        std::string house;
    } cases[] = {
        {0, true, false, "4"}, {0, false, true, "?"}, {1, true, false, "4"}, {2, true, true, "4"},
        {2, false, true, "?"}, {3, true, true, "9"},  {3, true, false, "?"}, {4, false, true, "9"},
        {4, true, false, "?"},
    };
    for (const Case& c : cases) {
        HousesValid[c.slot] = c.own;
        // When the slot under test is the natal slot, its own flag is also the natal flag, so the
        // case's natal field is ignored.
        HousesValid[kNatalSlot] = c.slot == kNatalSlot ? c.own : c.natal;
        EXPECT_EQ(polohy::HouseColumn(c.slot, 4, 9), c.house) << c.slot << c.own << c.natal;
        // Both flags go back to false so that the next case starts clean.
        HousesValid[c.slot] = HousesValid[kNatalSlot] = false;
    }
    // An outer chart names the natal house in its header.
    Choose({1, 2, 3, 4, 5, 6, 7});
    ui::StringGrid g;
    polohy::FillBodyGrid(g, kTransitSlot);
    // An outer chart's house header is phrase 313 instead of the natal 357.
    EXPECT_EQ(Cell(g, 6, 0), GetPhrase(313));
}

TEST_F(ChartTables, HouseTableAndItsSystems) {
    Choose({1, 2, 3, 4, 5, 6, 7});
    ChartSlots[kNatalSlot].Dum = 1;
    ChartSlots[kTransitSlot].Dum = 6;
    for (int s : {kNatalSlot, kTransitSlot}) Place(s);
    HousesValid[kNatalSlot] = HousesValid[kTransitSlot] = true;
    // The natal label names only its own system, Dum 1.
    EXPECT_EQ(polohy::HouseSystemLabel(kNatalSlot), GetPhrase(155) + ": " + HouseSystemNames[1]);
    // The transit label names the natal system first and then its own system, Dum 6.
    EXPECT_EQ(polohy::HouseSystemLabel(kTransitSlot),
              GetPhrase(155) + ": " + HouseSystemNames[1] + " - " + HouseSystemNames[6]);
    ui::StringGrid g;
    polohy::FillHouseGrid(g, kNatalSlot);
    // A header row and twelve cusp rows, with four columns.
    ASSERT_EQ(g.RowCount(), 13);
    ASSERT_EQ(g.ColCount(), 4);
    EXPECT_EQ(Cell(g, 3, 0), GetPhrase(1263));
    for (int k = 1; k <= 12; ++k) {
        EXPECT_EQ(Cell(g, 0, k), RomanNumeral(k));
        EXPECT_EQ(Cell(g, 1, k), FormatEclipticPosition(k * 30.0 - 15));
        EXPECT_EQ(Cell(g, 2, k), ObjectNames[k % 10 + 1]);
        // Place stores 13 - k as the ruler's house, so cusp 1 shows 12.
        EXPECT_EQ(Cell(g, 3, k), std::to_string(13 - k));  // the ruler's house
    }
    polohy::FillHouseGrid(g, kTransitSlot);
    EXPECT_EQ(Cell(g, 3, 0), GetPhrase(313));
    // The transit's column 3 reads the last cusp field, k % 12 + 1, which is 6 for cusp 5.
    EXPECT_EQ(Cell(g, 3, 5), "6");  // the natal house of cusp 5
    HousesValid[kNatalSlot] = false;
    // Without natal houses every natal-house cell of the outer table becomes "?".
    polohy::FillHouseGrid(g, kTransitSlot);
    for (int k = 1; k <= 12; ++k) EXPECT_EQ(Cell(g, 3, k), "?");
}

TEST_F(ChartTables, OtherPointsListPartsOnlyWithTheAscendant) {
    Choose({1, 2, 3, 4, 5, 6, 7, 11, 13, 15, 202, 210, 301, 330});
    Place(kNatalSlot);
    HousesValid[kNatalSlot] = true;
    // The counters are set by hand: 3 points, 2 parts and 2 stars. With code 13 active, the grid
    // lists 3 + 2 + 2 rows.
    ActiveBodyCounts[kNatalSlot].Nehmotne = 3;
    ActiveBodyCounts[kNatalSlot].Body = 2;
    ActiveBodyCounts[kNatalSlot].Stalice = 2;
    ui::StringGrid g;
    polohy::FillPointGrid(g, kNatalSlot);
    const std::vector<std::string> names = {ObjectNames[11], ObjectNames[13], ObjectNames[15], PartNames[2],
                                            PartNames[10],   FixedStars[1].Nazev, FixedStars[30].Nazev};
    ASSERT_EQ(g.RowCount(), 1 + 7);
    for (size_t r = 0; r < names.size(); ++r) EXPECT_EQ(Cell(g, 0, int(r + 1)), names[r]) << r;
    // Row 4 is part 2, at 200 + 2 = 202 in house 2 % 12 + 1 = 3.
    EXPECT_EQ(Cell(g, 1, 4), FormatEclipticPosition(202));
    EXPECT_EQ(Cell(g, 2, 4), "3");
    // Row 6 is star 1, at 300 + 1 / 4.
    EXPECT_EQ(Cell(g, 1, 6), FormatEclipticPosition(300.25));
    EXPECT_EQ(Cell(g, 2, 0), GetPhrase(334));
    // Without the Ascendant the parts are left out.
    Deactivate(kNatalSlot, 13);
    polohy::FillPointGrid(g, kNatalSlot);
    ASSERT_EQ(g.RowCount(), 1 + 4);
    EXPECT_EQ(Cell(g, 0, 2), ObjectNames[15]);
    EXPECT_EQ(Cell(g, 0, 3), FixedStars[1].Nazev);
    EXPECT_TRUE(polohy::HasOtherPoints(kNatalSlot));
    // With every counter at zero HasOtherPoints is false, even though the objects are still chosen
    // and active.
    ActiveBodyCounts[kNatalSlot] = PocetO{};
    EXPECT_FALSE(polohy::HasOtherPoints(kNatalSlot));
}

// ---- aspect grids -----------------------------------------------------------------

TEST_F(ChartTables, AspectCellTextsAndComments) {
    DegreesDecimal = false;
    // The expectations read the first field as the AspectList index, the third as the value shown
    // in brackets and paired with phrase 311, and the second as the value paired with phrase 312.
    const Aspekt trine{5, 118.75, 1.25, 6};
    // The first field indexes ParallelKinds and the second is the value shown in brackets.
    const DeklAspekt par{1, 0.5}, contra{4, 0.75};
    using aspektynat::Kind;
    // The flag of ParallelCell changes only the latitude comment, from ", " to ": " after phrase
    // 311. Declination comments keep ", " either way. A zero aspect or parallel and aspect index
    // 21 all give an empty text and an empty comment.
    struct Case {
        aspektynat::CellText got;
        std::string text, comment;
    } cases[] = {
        {aspektynat::LongitudeCell(trine), AspectList[5].Zkratka + " (" + FormatDegrees(1.25) + ")",
         AspectList[5].Nazev + ", " + GetPhrase(311) + ": " + FormatDegrees(1.25) + ", " + GetPhrase(312) + ": " +
             FormatDegrees(118.75)},
        {aspektynat::ParallelCell(par, Kind::Declination, false), ParallelKinds[1].Zkratka + " (" + FormatDegrees(0.5) + ")",
         ParallelKinds[1].Nazev + ", " + GetPhrase(311) + ", " + FormatDegrees(0.5)},
        {aspektynat::ParallelCell(par, Kind::Declination, true), ParallelKinds[1].Zkratka + " (" + FormatDegrees(0.5) + ")",
         ParallelKinds[1].Nazev + ", " + GetPhrase(311) + ", " + FormatDegrees(0.5)},
        {aspektynat::ParallelCell(contra, Kind::Latitude, false),
         ParallelKinds[4].Zkratka + " (" + FormatDegrees(0.75) + ")",
         ParallelKinds[4].Nazev + ", " + GetPhrase(311) + ", " + FormatDegrees(0.75)},
        {aspektynat::ParallelCell(contra, Kind::Latitude, true),
         ParallelKinds[4].Zkratka + " (" + FormatDegrees(0.75) + ")",
         ParallelKinds[4].Nazev + ", " + GetPhrase(311) + ": " + FormatDegrees(0.75)},
        {aspektynat::LongitudeCell(Aspekt{}), "", ""},
        {aspektynat::LongitudeCell(Aspekt{21, 1, 1, 1}), "", ""},
        {aspektynat::ParallelCell(DeklAspekt{}, Kind::Declination, false), "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.got.text, c.text);
        EXPECT_EQ(c.got.comment, c.comment);
    }
    EXPECT_FALSE(AspectList[5].Zkratka.empty());
    // A house label is the Roman numeral, a dot and phrase 162.
    EXPECT_EQ(aspektynat::HouseLabel(9), "IX. " + GetPhrase(162));
}

TEST_F(ChartTables, SingleChartGridWithAndWithoutHouses) {
    Choose({1, 2, 3, 4, 5, 6, 7, 13, 301});
    // Nine chosen bodies, with houses both computed and shown.
    const int s = kNatalSlot, n = 9;
    HousesValid[s] = ShowHouses[s] = true;
    Aspects[s][1][2] = Aspects[s][2][1] = {1, 2.5, 2.5, 10};
    Aspects[s][3][3] = {1, 0, 0, 10};  // never shown: an object with itself
    Aspects[s][9][kCuspBase + 4] = {7, 135.5, 0.5, 2};
    ui::StringGrid g;
    aspektynat::FillGrid(g, s, aspektynat::Kind::Longitude);
    ASSERT_EQ(g.RowCount(), n + 1);
    // The name column, nine body columns and twelve house columns.
    ASSERT_EQ(g.ColCount(), n + 13);
    for (int k = 1; k <= n; ++k) {
        EXPECT_EQ(Cell(g, k, 0), BodySlots[k].Nazev);
        EXPECT_EQ(Cell(g, 0, k), BodySlots[k].Nazev);
        // The diagonal stays blank without a comment, even though Aspects[s][3][3] holds data.
        EXPECT_EQ(Cell(g, k, k), "");
        EXPECT_FALSE(g.HasComment(k, k));
    }
    for (int k = 1; k <= 12; ++k) EXPECT_EQ(Cell(g, n + k, 0), aspektynat::HouseLabel(k));
    EXPECT_EQ(Cell(g, 2, 1), aspektynat::LongitudeCell(Aspects[s][1][2]).text);
    // Cell (1, 2) is row 2, column 1, so its comment comes from Aspects[s][2][1], the lower half
    // of the pair.
    EXPECT_EQ(Comment(g, 1, 2), aspektynat::LongitudeCell(Aspects[s][2][1]).comment);
    // Body 9 against cusp 4 is read from index kCuspBase + 4 and shown in house column n + 4.
    EXPECT_EQ(Cell(g, n + 4, 9), aspektynat::LongitudeCell(Aspects[s][9][kCuspBase + 4]).text);
    // No aspect is stored for the pair 1, 4, so its cell has neither text nor comment.
    EXPECT_EQ(Cell(g, 4, 1), "");
    EXPECT_FALSE(g.HasComment(4, 1));
    // Houses computed but not shown on the wheel: no house columns.
    ShowHouses[s] = false;
    aspektynat::FillGrid(g, s, aspektynat::Kind::Longitude);
    EXPECT_EQ(g.ColCount(), n + 1);
    // The house columns are gone, so the cell that held the body 9 by cusp 4 text reads empty.
    EXPECT_EQ(Cell(g, n + 4, 9), "");
    // The parallels list only the planets and asteroids.
    DeclinationParallels[s][2][5] = {2, 0.4};
    aspektynat::FillGrid(g, s, aspektynat::Kind::Declination);
    // A header and the seven planets. Point 13 and star 301 are left out of the parallel grids.
    EXPECT_EQ(g.RowCount(), 8);
    EXPECT_EQ(g.ColCount(), 8);
    // Row 2, column 5 shows DeclinationParallels[s][2][5], formatted with the single-chart flag
    // false.
    EXPECT_EQ(Cell(g, 5, 2), aspektynat::ParallelCell({2, 0.4}, aspektynat::Kind::Declination, false).text);
}

TEST_F(ChartTables, ParallelGridsOfAChartOfPointsHoldOnlyTheCorner) {
    // Only points, a part and a star are chosen, so neither parallel grid has any row or column
    // beyond the corner.
    Choose({11, 13, 15, 205, 310});
    for (auto kind : {aspektynat::Kind::Declination, aspektynat::Kind::Latitude}) {
        ui::StringGrid g;
        aspektynat::FillGrid(g, kNowSlot, kind);
        EXPECT_EQ(g.RowCount(), 1);
        EXPECT_EQ(g.ColCount(), 1);
    }
}

TEST_F(ChartTables, CrossGridMapsCuspsAndOuterColumns) {
    // Three natal bodies, seven outer ones: the outer slot has more columns.
    Choose({1, 2, 3, 4, 5, 6, 7});
    // In the natal slot only bodies 1 to 3 stay active, while the transit slot keeps all seven.
    for (int q = 4; q <= 7; ++q) BodyActive[kNatalSlot][q] = false;
    const int s = kTransitSlot, nN = 3, nS = 7;
    for (int q = 1; q <= 7; ++q) BodyActive[s][q] = true;
    for (int t : {kNatalSlot, s}) HousesValid[t] = ShowHouses[t] = true;
    // An orb for each place of the matrix: row index + column index / 100.
    DegreesDecimal = true;
    // The third field encodes the matrix place, so mark(2, 6) shows 2.06. DegreesDecimal is set to
    // true so that the hundredths are visible.
    auto mark = [](int row, int col) { return Aspekt{1, 1, row + col / 100.0, 50}; };
    for (int i = 1; i <= kMatrix; ++i)
        for (int j = 1; j <= kMatrix; ++j) Aspects[s][i][j] = mark(i, j);
    ui::StringGrid g;
    aspektynat::FillGrid(g, s, aspektynat::Kind::Longitude);
    // Three natal body rows, the header and twelve natal cusp rows.
    ASSERT_EQ(g.RowCount(), nN + 1 + 12);
    // Seven outer body columns, the name column and twelve outer cusp columns.
    ASSERT_EQ(g.ColCount(), nS + 1 + 12);
    auto text = [&](int row, int col) { return aspektynat::LongitudeCell(mark(row, col)).text; };
    EXPECT_EQ(Cell(g, 0, 3), BodySlots[3].Nazev);
    EXPECT_EQ(Cell(g, 0, nN + 2), aspektynat::HouseLabel(2));
    EXPECT_EQ(Cell(g, 7, 0), BodySlots[7].Nazev);
    EXPECT_EQ(Cell(g, nS + 12, 0), aspektynat::HouseLabel(12));
    // Grid row r up to nN reads matrix row r, and grid row nN + k reads kCuspBase + k. Columns
    // follow the same rule with nS.
    EXPECT_EQ(Cell(g, 6, 2), text(2, 6));                          // natal body x outer body
    EXPECT_EQ(Cell(g, nS + 5, 1), text(1, kCuspBase + 5));         // natal body x outer cusp
    EXPECT_EQ(Cell(g, 4, nN + 9), text(kCuspBase + 9, 4));         // natal cusp x outer body
    EXPECT_EQ(Cell(g, nS + 2, nN + 11), text(kCuspBase + 2, kCuspBase + 11));  // outer cusp 2 in the row
    // In cusp-by-cusp cells the matrix's first index is the outer cusp of the column. Here column
    // nS + 11 and row nN + 2 read mark(kCuspBase + 11, kCuspBase + 2).
    EXPECT_EQ(Comment(g, nS + 11, nN + 2), aspektynat::LongitudeCell(mark(kCuspBase + 11, kCuspBase + 2)).comment);
    // Without natal houses the cusp rows go, the outer cusp columns stay.
    HousesValid[kNatalSlot] = false;
    aspektynat::FillGrid(g, s, aspektynat::Kind::Longitude);
    // Without natal houses the natal cusp rows are dropped, while the outer slot's twelve cusp
    // columns remain.
    EXPECT_EQ(g.RowCount(), nN + 1);
    EXPECT_EQ(g.ColCount(), nS + 13);
    // The parallels: natal rows, outer columns.
    LatitudeParallels[s][2][6] = {3, 0.2};
    aspektynat::FillGrid(g, s, aspektynat::Kind::Latitude);
    EXPECT_EQ(g.RowCount(), nN + 1);
    EXPECT_EQ(g.ColCount(), nS + 1);
    // Cross grids format parallels with the flag true, so the latitude comment uses ": ".
    EXPECT_EQ(Comment(g, 6, 2), aspektynat::ParallelCell({3, 0.2}, aspektynat::Kind::Latitude, true).comment);
}

// ---- summary ----------------------------------------------------------------------

sumar::Counts Flat(bool houses, bool halves) {
    // Each group holds 12 in all: 3 × 4 for quality and house mode, 4 × 3 for element and house
    // element, and 2 × 6 for polarity, horizon and meridian.
    sumar::Counts c;
    for (int k = 1; k <= 3; ++k) c.quality[k] = c.houseMode[k] = 4;
    for (int k = 1; k <= 4; ++k) c.element[k] = c.houseElement[k] = 3;
    for (int k = 1; k <= 2; ++k) c.polarity[k] = c.horizon[k] = c.meridian[k] = 6;
    c.houses = houses;
    c.horizonKnown = c.meridianKnown = halves;
    return c;
}

TEST_F(ChartTables, Similarity) {
    struct Case {
        const char* what;
        sumar::Counts a, b;
        int percent;
    };
    // The cases give the pair scores: equal counts and 0 against 0 score 1, 0 against 3 scores 0,
    // and 2 against 4 scores a half. Without houses and halves 9 pairs count, and with both 20
    // pairs count.
    std::vector<Case> cases;
    cases.push_back({"identical", Flat(true, true), Flat(true, true), 100});
    {  // 9 pairs without houses and halves; 0 against 3 adds nothing: 8 / 9
        sumar::Counts a = Flat(false, false), b = a;
        a.quality[1] = 0;
        b.quality[1] = 3;
        // 8 / 9 is 88.9 %, which shows as 89.
        cases.push_back({"(0, 3)", a, b, 89});
    }
    {  // 0 against 0 adds 1
        sumar::Counts a = Flat(false, false), b = a;
        a.quality[2] = b.quality[2] = 0;
        cases.push_back({"(0, 0)", a, b, 100});
    }
    {  // 2 against 4 adds a half: 8.5 / 9
        sumar::Counts a = Flat(false, false), b = a;
        a.element[3] = 2;
        b.element[3] = 4;
        cases.push_back({"(2, 4)", a, b, 94});
    }
    {  // 20 pairs, 19.5 / 20 = 97.5 % rounds to the even 98
        sumar::Counts a = Flat(true, true), b = a;
        a.meridian[2] = 2;
        b.meridian[2] = 4;
        cases.push_back({"97.5", a, b, 98});
        // and 18.5 / 20 = 92.5 % to the even 92
        a.horizon[1] = 0;
        cases.push_back({"92.5", a, b, 92});
    }
    {  // The houses of one chart only: its house pairs are left out (9 pairs).
        sumar::Counts a = Flat(false, false), b = Flat(true, false);
        b.houseMode[1] = 0;
        // Since only b has houses, b's changed house mode count is ignored and the remaining 9
        // pairs are equal.
        cases.push_back({"one chart without houses", a, b, 100});
    }
    for (const Case& c : cases) EXPECT_EQ(sumar::SimilarityPercent(c.a, c.b), c.percent) << c.what;
}

TEST_F(ChartTables, CountCellsAloneAndAsPairs) {
    using G = sumar::Group;
    // The natal counts have no houses or halves, so their house groups, horizon and meridian show
    // "?". The outer counts know all of them.
    sumar::Counts natal = Flat(false, false), outer = Flat(true, true);
    natal.quality[2] = 3;
    outer.quality[2] = 5;
    outer.houseMode[2] = 2;
    struct Case {
        G group;
        int index;
        std::string alone, pair;
    } cases[] = {
        {G::Quality, 2, "3", "3 - 5"},      {G::HouseMode, 2, "?", "? - 2"},  {G::QualitySum, 2, "3", "3 - 7"},
        {G::HouseElement, 1, "?", "? - 3"}, {G::ElementSum, 1, "3", "3 - 6"}, {G::Polarity, 1, "6", "6 - 6"},
        {G::Horizon, 2, "?", "? - 6"},      {G::Meridian, 1, "?", "? - 6"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sumar::CellText(natal, nullptr, c.group, c.index), c.alone);
        EXPECT_EQ(sumar::CellText(natal, &outer, c.group, c.index), c.pair);
    }
    // Every count cell of the tables names a counter of its group.
    int counts = 0;
    for (const sumar::Table& t : sumar::SummaryTables()) {
        // Each table holds exactly columns × rows cells.
        ASSERT_EQ(t.cells.size(), size_t(t.columns * t.rows));
        for (const sumar::Cell& c : t.cells) counts += c.count;
    }
    // The count values over all summary tables add up to 27.
    EXPECT_EQ(counts, 9 + 12 + 2 + 4);
}

TEST_F(ChartTables, CountsOfASlotFollowItsHousesAndAngles) {
    Choose({1, 2, 3, 4, 5, 6, 7, 13, 14});
    QualityCounts[kNatalSlot][1] = 5;
    HouseModeCounts[kNatalSlot][1] = 4;
    HorizonCounts[kNatalSlot][2] = 7;
    MeridianCounts[kNatalSlot][1] = 3;
    // HousesValid is still false, so CountsOf zeroes the house mode even though HouseModeCounts
    // holds 4.
    sumar::Counts c = sumar::CountsOf(kNatalSlot);
    EXPECT_FALSE(c.houses);
    EXPECT_EQ(c.houseMode[1], 0);
    // With codes 13 and 14 chosen, the horizon counts are known and the meridian counts are not,
    // so meridian cells read "?".
    EXPECT_TRUE(c.horizonKnown);
    EXPECT_FALSE(c.meridianKnown);
    EXPECT_EQ(sumar::CountText(c, sumar::Group::Horizon, 2), "7");
    EXPECT_EQ(sumar::CountText(c, sumar::Group::Meridian, 1), "?");
    HousesValid[kNatalSlot] = true;
    c = sumar::CountsOf(kNatalSlot);
    // With houses valid, the quality sum adds the quality 5 and the house mode 4.
    EXPECT_EQ(sumar::CountText(c, sumar::Group::QualitySum, 1), "9");
}

}  // namespace
