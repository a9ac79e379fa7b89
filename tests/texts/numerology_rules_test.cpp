// The numerology of a birth date, the planetary hour and the rules of the
// numerology text editor, as pure functions.
#include <gtest/gtest.h>

#include <vector>

#include "core/Konstanty.h"
#include "core/Phrases.h"
#include "texts/vykladynumera/rules.h"
#include "texts/numerolog/rules.h"

namespace {

using namespace numerology;

// Copies the fixed Numbers array into a vector so one EXPECT_EQ compares it all with a literal and
// prints it on failure.
std::vector<int> Of(const Numbers& n) { return std::vector<int>(std::begin(n), std::end(n)); }

// Slot 0 holds the reduced sum; slots 1..9 count each digit of the date and of the intermediate
// sums, here 1:2, 2:1, 3:1, 5:1, 7:1, 8:1 and 9:2 (the 2 and 7 come from 27), and the last eight
// slots hold the line values.
TEST(Numerology, TheNumbersOfTheFirstOfMarch1985) {
    Numbers n;
    NumerologyOfDate(1, 3, 1985, n);
    // 131985 -> 27 -> 9; the 9 counted once more; lines such as 3-6-9 = "3018" -> 3.
    EXPECT_EQ(Of(n), (std::vector<int>{9, 2, 1, 1, 0, 1, 0, 1, 1, 2, 3, 6, 9, 7, 5, 6, 7, 6}));
}

// The counts of 1..9 add up to 4 here: two ones, one two, and the final 4; zeros add nothing to
// the sum or the tally.
TEST(Numerology, ZerosOfTheYearCountNowhereAndEveryNumberReduces) {
    Numbers n;
    NumerologyOfDate(1, 1, 2000, n);
    // "112000": three zeros, none of them counted; 1 + 1 + 2 = 4.
    EXPECT_EQ(n[0], 4);
    EXPECT_EQ(n[1], 2);
    EXPECT_EQ(n[2], 1);
    EXPECT_EQ(n[4], 1);
    int digits = 0;
    for (int k = 1; k <= 9; ++k) digits += n[k];
    EXPECT_EQ(digits, 4);

    // ReduceDigits counts every digit it sums, zeros in slot 0 included, but not a single-digit
    // result it reaches: "11" gives 2 with only the two ones counted.
    struct Case {
        const char* s;
        int result;
        std::vector<int> counted;  // digits 0..9 counted on the way
    };
    for (const Case& c : {Case{"11", 2, {0, 2, 0, 0, 0, 0, 0, 0, 0, 0}},
                          Case{"22", 4, {0, 0, 2, 0, 0, 0, 0, 0, 0, 0}},
                          Case{"000", 0, {3, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
                          Case{"9999", 9, {0, 0, 0, 1, 0, 0, 1, 0, 0, 4}},  // 36 -> 9: 3 and 6 counted
                          Case{"7", 7, {0, 0, 0, 0, 0, 0, 0, 1, 0, 0}}}) {
        // Zeroed so that only what this call records can appear in the comparison.
        Numbers counts{};
        EXPECT_EQ(ReduceDigits(c.s, &counts), c.result) << c.s;
        EXPECT_EQ(std::vector<int>(counts, counts + 10), c.counted) << c.s;
        // A null counts pointer only skips the tally; the result stays the same.
        EXPECT_EQ(ReduceDigits(c.s, nullptr), c.result) << c.s;
    }
    // A line whose counts are all 0 is 0.
    Numbers none{};
    NumerologyOfDate(0, 0, 0, none);
    EXPECT_EQ(none[10], 0);
}

// Weekdays run from 1 for Sunday to 7 for Saturday: 2024-06-02 was a Sunday, and 2000-01-01 and
// 1899-12-30 were Saturdays.
TEST(Numerology, Weekdays) {
    struct Case {
        int y, m, d, weekday;
    };
    for (const Case c : {Case{1985, 3, 1, 6}, Case{2000, 1, 1, 7}, Case{2024, 6, 2, 1}, Case{1899, 12, 30, 7}})
        EXPECT_EQ(WeekdayOf(c.y, c.m, c.d), c.weekday) << c.y << "-" << c.m << "-" << c.d;
}

// Times are decimal hours; sunrise starts day hour 1, sunset itself still belongs to day hour 12,
// and night hour 1 begins only after it.
TEST(Numerology, PlanetaryHours) {
    struct Case {
        const char* what;
        int weekday;
        double rise, set, birth;
        int hour;
        bool night;
        int ruler;
    };
    // One minute in decimal hours, to step just past sunset.
    const double minute = 1.0 / 60;
    for (const Case& c : {
             Case{"Sunday, first day hour", 1, 6, 18, 6.5, 1, false, 1},
             Case{"at sunrise: day hour 1 (Saturday)", 7, 6, 18, 6, 1, false, 7},
             Case{"at sunset: still day hour 12", 1, 6, 18, 18, 12, false, 7},
             Case{"a minute after sunset: night hour 1 (Sunday: Jupiter)", 1, 6, 18, 18 + minute, 1, true, 6},
             Case{"03:00 counts from the evening: e = 27 - set", 1, 5, 19, 3, 10, true, 1},
             Case{"late evening", 4, 4, 20, 23.5, 6, true, 6},
             Case{"midnight of a long day", 6, 3.5, 21.5, 0, 5, true, 2},
         }) {
        // The day length is passed separately as set minus rise.
        const PlanetaryHour h = FindPlanetaryHour(c.weekday, c.rise, c.set, c.set - c.rise, c.birth);
        EXPECT_TRUE(h.found) << c.what;
        EXPECT_EQ(h.hour, c.hour) << c.what;
        EXPECT_EQ(h.night, c.night) << c.what;
        EXPECT_EQ(h.ruler, c.ruler) << c.what;
    }
    // Every weekday and every hour has a ruler of the seven.
    for (int w = 1; w <= 7; ++w)
        for (double t = 0; t < 24; t += 0.25) {
            // A 9.5-hour day sampled every quarter hour over the whole 24 hours, times before
            // sunrise included.
            const PlanetaryHour h = FindPlanetaryHour(w, 7.25, 16.75, 9.5, t);
            EXPECT_TRUE(h.hour >= 1 && h.hour <= 12 && h.ruler >= 1 && h.ruler <= 7) << w << " " << t;
        }
    // The first day hour is the weekday's ruler.
    for (int w = 1; w <= 7; ++w) EXPECT_EQ(FindPlanetaryHour(w, 6, 18, 12, 6.1).ruler, WeekdayRulers[w]) << w;
}

// Negative sunrise and sunset mark the polar cases: -1 with a 24-hour day gives polar 1, -2 with a
// zero-length day gives polar 2, and -3 gives polar 0.
TEST(Numerology, NoPlanetaryHourWithoutSunriseAndSunset) {
    const PlanetaryHour day = FindPlanetaryHour(1, -1, -1, 24, 12);
    EXPECT_FALSE(day.found);
    EXPECT_EQ(day.polar, 1);
    const PlanetaryHour night = FindPlanetaryHour(1, -2, -2, 0, 12);
    EXPECT_FALSE(night.found);
    EXPECT_EQ(night.polar, 2);
    EXPECT_EQ(FindPlanetaryHour(1, -3, -3, 12, 12).polar, 0);
}

// Provides phrases 434 and 166 in three variants and picks index 2, so headings use the third;
// TearDown clears both so later tests start with no phrases and language 0.
class NumeraEditorRules : public ::testing::Test {
protected:
    void SetUp() override {
        SetPhrasesForTest({{434, {"Číslo", "Číslo", "Number"}}, {166, {"Životní číslo", "Životné číslo", "Life number"}}});
        LanguageIndex = 2;
    }
    void TearDown() override {
        SetPhrasesForTest({});
        LanguageIndex = 0;
    }
};

TEST_F(NumeraEditorRules, ChoicesAndHeadings) {
    // Combo index 1 gives kind 2, item 4 gives number 5 and the times value 3 is kept; combo index
    // 0 gives kind 1, with number 4 from item 3.
    const NumeraChoice digit = ChoiceOfControls(1, 4, 3);
    EXPECT_EQ(digit.kind, 2);
    EXPECT_EQ(digit.number, 5);
    EXPECT_EQ(digit.times, 3);
    // Kind 2 headings are phrase 434, the number and the times with "x"; kind 1 headings are
    // phrase 166 and the number.
    EXPECT_EQ(NewTextHeading(digit), "Number 5: 3x");
    const NumeraChoice life = ChoiceOfControls(0, 3, 7);
    EXPECT_EQ(life.kind, 1);
    EXPECT_EQ(life.number, 4);
    EXPECT_EQ(NewTextHeading(life), "Life number 4");
    // Combo items out of range stay within the digits.
    EXPECT_EQ(ChoiceOfControls(1, -1, 12).number, 1);
    // Here the index -1 gives number 1 and a times value of 12 is held at 9.
    EXPECT_EQ(ChoiceOfControls(1, -1, 12).times, 9);
}

TEST_F(NumeraEditorRules, WhatKeepsATextFromBeingSaved) {
    // The heading is checked first, so a blank heading fails even when there is text; whitespace
    // alone counts as empty for both fields.
    EXPECT_EQ(CheckNumeraText("", "text"), NumeraFault::EmptyHeading);
    EXPECT_EQ(CheckNumeraText("  ", ""), NumeraFault::EmptyHeading);
    EXPECT_EQ(CheckNumeraText("Heading", " \n"), NumeraFault::EmptyText);
    EXPECT_EQ(CheckNumeraText("Heading", "A text."), NumeraFault::None);
}

}  // namespace
