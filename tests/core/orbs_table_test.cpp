// Aspect kinds, show flags, the orb table and GetOrb.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "core/Konstanty.h"
#include "core/Settings.h"
#include "core/astrocalcul/aspect_kinds.h"
#include "core/store/settings_backend.h"

namespace {

class Orbs : public ::testing::Test {
protected:
    // Each test starts from reset chart state and settings, an all-zero OrbTable, percentages
    // re-read from the fresh store, and no hook.
    void SetUp() override {
        ResetChartState();
        ResetSettingsStore();
        std::memset(OrbTable, 0, sizeof OrbTable);
        RefreshOrbSettings();
        ShowAspectFlagsHook = nullptr;
    }
    // Clears the global hook, so a lambda capturing one test's locals is not left behind for later
    // code.
    void TearDown() override { ShowAspectFlagsHook = nullptr; }
};

TEST_F(Orbs, AspectKinds) {
    InitAspectList();
    struct Case { int n; int angle; const char* abbr; } cases[] = {
        {1, 0, "K"}, {5, 180, "O"}, {6, 72, "KV"}, {9, 135, "SSQ"}, {12, 160, "4NO"},
        {17, 51, "SE"}, {18, 102, "2SE"}, {19, 154, "3SE"}, {20, 32, "UP"},
    };
    for (const auto& c : cases) {
        // Uhel and Zkratka of chosen entries after InitAspectList, including the edges 1 and 20.
        EXPECT_EQ(AspectList[c.n].Uhel, c.angle) << c.n;
        EXPECT_EQ(AspectList[c.n].Zkratka, c.abbr) << c.n;
    }
}

TEST_F(Orbs, OrbClassesOfTheObjectCodes) {
    // Codes 1..10 are their own class. The points share classes in pairs (11-12, 13-16, 17-18,
    // 19-20) and 21 is class 15. All asteroids are 16, all parts 17 and all stars 18, and codes in
    // the gaps are 0.
    struct Case { int code, cls; } cases[] = {
        {1, 1}, {10, 10}, {11, 11}, {12, 11}, {13, 12}, {16, 12}, {17, 13}, {18, 13},
        {19, 14}, {20, 14}, {21, 15}, {101, 16}, {199, 16}, {201, 17}, {272, 17},
        {301, 18}, {365, 18}, {0, 0}, {22, 0}, {100, 0}, {200, 0}, {300, 0}, {-3, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(OrbClassOf(c.code), c.cls) << c.code;
}

TEST_F(Orbs, RowIsGroupAndFirstClassColumnIsSecondClass) {
    // The cases fit row = 18·(g − 1) + class of a, where g is the aspect for 1..5 and 6 for any
    // higher aspect, and column = class of b. For example, (1, 2, aspect 3) gives 18·2 + 1 = 37,
    // column 2. (301, 13, aspect 1) gives 0 + 18 = 18, column 12.
    struct Case { int a, b, aspect, row, col; } cases[] = {
        {1, 2, 3, 37, 2},      // transit Moon square natal Sun, natal object first
        {1, 2, 6, 91, 2},      // the same pair as a quintile
        {1, 2, 20, 91, 2},     // every minor aspect shares group 5
        {11, 21, 4, 65, 15},   // north node trine a house cusp
        {101, 126, 7, 106, 16},// two asteroids, aspect 7
        {301, 13, 1, 18, 12},  // a star conjunct the Ascendant
        {272, 20, 5, 89, 14},
    };
    for (const auto& c : cases) {
        std::memset(OrbTable, 0, sizeof OrbTable);
        // Only this one cell is nonzero, so a nonzero orb proves GetOrb read it.
        OrbTable[c.row][c.col] = 9;
        EXPECT_EQ(GetOrb(c.a, c.b, c.aspect, 1), 9.0) << c.a << " " << c.b << " " << c.aspect;
        // Not made symmetric: the swapped pair reads another cell.
        if (OrbClassOf(c.a) != OrbClassOf(c.b)) EXPECT_EQ(GetOrb(c.b, c.a, c.aspect, 1), 0.0);
    }
}

TEST_F(Orbs, PartnerAndTransitPercentages) {
    // Kind 1 takes the cell as it is. Kind 3 scales it by the transit percentage and kind 2 by the
    // partner one: 8 · 50% = 4.
    OrbTable[37][2] = 8;
    WriteSetting("orbis_tranzit", "50");
    RefreshOrbSettings();
    EXPECT_DOUBLE_EQ(GetOrb(1, 2, 3, 3), 4.0);  // the worked example
    EXPECT_DOUBLE_EQ(GetOrb(1, 2, 3, 1), 8.0);
    EXPECT_DOUBLE_EQ(GetOrb(1, 2, 3, 2), 4.0);  // partner default 50

    // "75,5" is read like "75.5", giving 8 · 0.755 = 6.04. Unparsable, empty and overflowing text
    // fall back to the default 50, giving 4. "-10" gives no orb, and spaces around " 25 " are
    // ignored, giving 2.
    struct Case { const char* text; double orb; } cases[] = {
        {"0", 0.0}, {"100", 8.0}, {"75.5", 6.04}, {"75,5", 6.04}, {"abc", 4.0}, {"", 4.0},
        {"1e999", 4.0}, {"-10", 0.0}, {" 25 ", 2.0},
    };
    for (const auto& c : cases) {
        WriteSetting("orbis_partner", c.text);
        WriteSetting("orbis_tranzit", c.text);
        RefreshOrbSettings();
        EXPECT_NEAR(GetOrb(1, 2, 3, 2), c.orb, 1e-12) << '"' << c.text << '"';
        EXPECT_NEAR(GetOrb(1, 2, 3, 3), c.orb, 1e-12) << '"' << c.text << '"';
        EXPECT_DOUBLE_EQ(GetOrb(1, 2, 3, 1), 8.0);
    }
}

TEST_F(Orbs, EveryWriteOfAPercentageReachesGetOrbAtOnce) {
    OrbTable[37][2] = 8;
    RefreshOrbSettings();
    ASSERT_DOUBLE_EQ(GetOrb(1, 2, 3, 2), 4.0);
    // Each step is a write alone; nobody refreshes the cache in between.
    struct Step {
        const char* what;
        std::function<void()> write;
        double partner, transit;
    } steps[] = {
        {"partner written", [] { WriteSetting("orbis_partner", "25"); }, 2.0, 4.0},
        {"transit written", [] { WriteSetting("orbis_tranzit", "75"); }, 2.0, 6.0},
        {"key in another case", [] { WriteSetting("ORBIS_PARTNER", "100"); }, 8.0, 6.0},
        {"partner deleted: the default", [] { DeleteSetting("orbis_partner"); }, 4.0, 6.0},
        {"another key leaves both", [] { WriteSetting("orbis_tranzitx", "0"); }, 4.0, 6.0},
        {"the mirror replaced", [] { SetSettingsBackend({}, {{"orbis_tranzit", "0"}}); }, 4.0, 0.0},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.write();
        EXPECT_DOUBLE_EQ(GetOrb(1, 2, 3, 2), s.partner);
        EXPECT_DOUBLE_EQ(GetOrb(1, 2, 3, 3), s.transit);
        EXPECT_DOUBLE_EQ(GetOrb(1, 2, 3, 1), 8.0);
    }
}

TEST_F(Orbs, OutOfRangeArgumentsGiveNoOrb) {
    // With every cell at 12, a zero result can only come from the arguments. Aspects 0 and 21 are
    // outside 1..20, and codes 0 and 50 have orb class 0.
    for (auto& row : OrbTable)
        for (auto& v : row) v = 12;
    EXPECT_EQ(GetOrb(1, 2, 0, 1), 0.0);
    EXPECT_EQ(GetOrb(1, 2, 21, 1), 0.0);
    EXPECT_EQ(GetOrb(0, 2, 1, 1), 0.0);
    EXPECT_EQ(GetOrb(1, 50, 1, 1), 0.0);
    EXPECT_EQ(GetOrb(1, 2, 1, 7), 12.0);  // an unknown chart kind counts as natal
}

std::vector<OrbRow> PatternRows(int count) {
    // Row r and column c (both from 0) hold (r + 1 + c + 1) % 13. After the load, OrbTable[r][c]
    // (both from 1) must equal (r + c) % 13: row 3, column 4 gives 7.
    std::vector<OrbRow> rows(count);
    for (int r = 0; r < count; ++r)
        for (int c = 0; c < kOrbColumns; ++c) rows[r][c] = (r + 1 + c + 1) % 13;
    return rows;
}

TEST_F(Orbs, LoadOrbTableFromRowsInOrder) {
    LoadOrbTable(PatternRows(kOrbRows));
    for (int r = 1; r <= kOrbRows; ++r)
        for (int c = 1; c <= kOrbColumns; ++c) ASSERT_EQ(OrbTable[r][c], (r + c) % 13) << r << " " << c;
}

TEST_F(Orbs, ShortOrEmptyOrbisTable) {
    // Fewer rows: the last row repeats.
    LoadOrbTable(PatternRows(3));
    for (int r = 1; r <= kOrbRows; ++r)
        for (int c = 1; c <= kOrbColumns; ++c)
            ASSERT_EQ(OrbTable[r][c], (std::min(r, 3) + c) % 13) << r << " " << c;
    // No rows: every orb is 0.
    LoadOrbTable(std::vector<OrbRow>{});
    for (int r = 1; r <= kOrbRows; ++r)
        for (int c = 1; c <= kOrbColumns; ++c) ASSERT_EQ(OrbTable[r][c], 0);
    // Values outside a byte are held to it, never wrapped.
    OrbRow odd{};
    odd[0] = -4;
    odd[1] = 300;
    odd[2] = 12;
    // A single row fills every row, row 50 included. -4 becomes 0 and 300 becomes 255.
    LoadOrbTable({odd});
    EXPECT_EQ(OrbTable[50][1], 0);
    EXPECT_EQ(OrbTable[50][2], 255);
    EXPECT_EQ(OrbTable[50][3], 12);
}

TEST_F(Orbs, LoadingTheTableRereadsThePercentages) {
    WriteSetting("orbis_tranzit", "25");
    OrbRow row{};
    row.fill(8);
    // No RefreshOrbSettings is called, so the 25% must be read by the load itself: 8 · 25% = 2.
    LoadOrbTable({row});
    EXPECT_DOUBLE_EQ(GetOrb(5, 6, 2, 3), 2.0);
}

TEST_F(Orbs, AspectShowFlags) {
    // By default aspects 1..5 are shown in every slot and all higher aspects are hidden. The keys
    // are "UkazAspekt<slot>X<aspect>".
    LoadAspectShowFlags();
    for (int s = 0; s < kChartSlots; ++s)
        for (int n = 1; n <= kAspectKinds; ++n) EXPECT_EQ(AspectShown[s][n], n <= 5) << s << " " << n;
    WriteSetting("UkazAspekt2X7", "1");
    WriteSetting("UkazAspekt0X1", "0");
    // Only "1" and "0" change a flag. "True" leaves aspect 3 at its default, which is shown since
    // 3 ≤ 5.
    WriteSetting("UkazAspekt4X3", "True");
    LoadAspectShowFlags();
    EXPECT_TRUE(AspectShown[2][7]);
    EXPECT_FALSE(AspectShown[3][7]);
    EXPECT_FALSE(AspectShown[0][1]);
    EXPECT_TRUE(AspectShown[4][3]);  // not "1" or "0": the default
}

TEST_F(Orbs, ObjectShowFlags) {
    // Objects are shown by default in every slot. The keys are "UkazObjekt<slot>X<n>", and as with
    // aspects only "1" or "0" change a flag.
    LoadObjectShowFlags();
    for (int s = 0; s < kChartSlots; ++s)
        for (int n = 1; n <= kBodySlots; ++n) EXPECT_TRUE(ObjectShown[s][n]);
    WriteSetting("UkazObjekt3X5", "0");
    WriteSetting("UkazObjekt1X30", "x");
    LoadObjectShowFlags();
    EXPECT_FALSE(ObjectShown[3][5]);
    EXPECT_TRUE(ObjectShown[1][30]);  // not "1" or "0": the default, shown
    EXPECT_TRUE(ObjectShown[2][5]);
}

TEST_F(Orbs, ShowAspectFlagsHandsTheShownSlotToTheHook) {
    ShowAspectFlags();  // no hook: nothing happens
    LoadAspectShowFlags();
    AspectShown[3][12] = true;
    CurrentChartSlot = 3;
    std::vector<bool> got;
    // The hook receives the row of AspectShown for CurrentChartSlot, indexed from 1, so entries
    // 1..kAspectKinds are copied.
    ShowAspectFlagsHook = [&](const bool shown[kAspectKinds + 1]) {
        got.assign(shown + 1, shown + kAspectKinds + 1);
    };
    ShowAspectFlags();
    ASSERT_EQ(got.size(), 20u);
    for (int n = 1; n <= kAspectKinds; ++n) EXPECT_EQ(got[n - 1], n <= 5 || n == 12) << n;
    // CurrentChartSlot is global, so it is put back for later tests.
    CurrentChartSlot = 0;
}

TEST_F(Orbs, BodySlotNames) {
    ObjectNames[1] = "Sun";
    ObjectNames[13] = "Asc";
    AsteroidNames[5] = "Astraea";
    PartNames[72] = "Part 72";
    FixedStars[65].Nazev = "Star 65";
    const struct { int code; const char* name; } cases[] = {
        {1, "Sun"}, {13, "Asc"}, {105, "Astraea"}, {272, "Part 72"}, {365, "Star 65"},
        {0, ""}, {21, ""}, {127, ""}, {999, ""},
    };
    int i = 1;
    for (const auto& c : cases) {
        // Slots 1..9 get the codes and a stale name. Each slot's name must be replaced, either
        // with the name from the table of its code's kind or, for the last four codes, with an
        // empty string.
        BodySlots[i].Cislo = c.code;
        BodySlots[i].Nazev = "old";
        ++i;
    }
    FillBodySlotNames();
    i = 1;
    for (const auto& c : cases) EXPECT_EQ(BodySlots[i++].Nazev, c.name) << c.code;
    // BodySlots is global, so every slot is reset for later tests.
    for (auto& b : BodySlots) b = Objekt{};
}

}  // namespace
