// The date and time calculator's rules: its arithmetic against Python's
// datetime (fixtures/calculator_cases.py) and the texts of its boxes and grid.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "analyses/kalkulacka/rules.h"
#include "core/DateCodec.h"

namespace {

using namespace kalkulacka;

// A moment written out as year, month, day, hour, minute and second, so each table row below can
// list its moments as plain number groups.
struct M {
    int y, mo, d, h, mi, s;
};
// Builds the calculator's moment from the six fields; the fourth time field passed to MomentOf is
// always 0 here, so every moment in these tables falls on a whole second.
Moment Of(const M& m) { return MomentOf({m.y, m.mo, m.d}, {m.h, m.mi, m.s, 0}); }

// Rows from fixtures/calculator_cases.py (Python's datetime).
TEST(CalculatorRules, DifferencesAndWeekdaysAsPythonGivesThem) {
    // Each row holds two moments, the seconds between them and the weekday of each; the weekdays
    // count Sunday as 1 through Saturday as 7, so 20 July 1969, a Sunday, is 1 and 30 December
    // 1899, a Saturday, is 7.
    struct Row {
        M a, b;
        long long seconds;
        int weekdayA, weekdayB;
    };
    // The 1582 row spans 4 to 15 October with no calendar gap: 11 days of 86,400 seconds give
    // 950,400, so the calendar runs straight on across that October. The fourth and sixth rows put
    // the later moment first.
    const Row rows[] = {
        {{1, 1, 1, 0, 0, 0}, {9999, 12, 31, 23, 59, 59}, 315537897599LL, 2, 6},
        {{1899, 12, 29, 18, 0, 0}, {1899, 12, 30, 6, 0, 0}, 43200LL, 6, 7},
        {{1582, 10, 4, 12, 0, 0}, {1582, 10, 15, 12, 0, 0}, 950400LL, 2, 6},
        {{2024, 3, 31, 1, 59, 59}, {1969, 7, 20, 20, 17, 40}, 1726033339LL, 1, 1},
        {{2000, 2, 29, 0, 0, 0}, {2100, 2, 28, 0, 0, 0}, 3155673600LL, 3, 1},
        {{3000, 12, 31, 23, 59, 59}, {2, 1, 1, 0, 0, 0}, 94639276799LL, 4, 3},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.seconds);
        const Difference d = DateDifference(Of(r.a), Of(r.b));
        EXPECT_EQ(d.seconds, r.seconds);
        // The result is a distance, so swapping the moments must give the same positive count.
        EXPECT_EQ(DateDifference(Of(r.b), Of(r.a)).seconds, r.seconds);  // either order
        // Days and minutes are fractions of the same span: 43,200 seconds give 0.5 days and 720
        // minutes.
        EXPECT_DOUBLE_EQ(static_cast<double>(d.days), r.seconds / 86400.0);
        EXPECT_DOUBLE_EQ(static_cast<double>(d.minutes), r.seconds / 60.0);
        EXPECT_EQ(Weekday(Of(r.a)), r.weekdayA);
        EXPECT_EQ(Weekday(Of(r.b)), r.weekdayB);
        // Back and forth between moments and dates.
        CivilDate date;
        CivilTime time;
        CivilOf(Of(r.a), date, time);
        // Packing year, month and day as yyyymmdd lets one comparison check all three fields after
        // the round trip through CivilOf; the next line does the same with seconds of the day.
        EXPECT_EQ(date.year * 10000 + date.month * 100 + date.day, r.a.y * 10000 + r.a.mo * 100 + r.a.d);
        EXPECT_EQ(time.hour * 3600 + time.minute * 60 + time.second, r.a.h * 3600 + r.a.mi * 60 + r.a.s);
    }
    // A calculator year: exactly one year and 31,556,925 seconds; equal moments: nothing.
    const Moment start = Of({2001, 1, 1, 0, 0, 0});
    // 365 days plus 5:48:45 is 31,556,925 seconds, or 365.2421875 days, and the years field
    // reports exactly 1 for it, not a count of calendar years.
    const Difference year = DateDifference(start, Of({2002, 1, 1, 5, 48, 45}));
    EXPECT_EQ(year.years, 1.0L);
    EXPECT_EQ(year.seconds, 31556925);
    const Difference none = DateDifference(start, start);
    EXPECT_EQ(none.years + none.days + none.hours + none.minutes, 0.0L);
    EXPECT_EQ(none.seconds, 0);
}

TEST(CalculatorRules, SumsAsPythonGivesThemAndNoneOutsideTheYearsOneToNineThousand) {
    // Each row gives a base moment, five amounts indexed by unit (years, days, hours, minutes,
    // seconds, as the constants used below show), whether they are subtracted, the moment expected
    // and its weekday.
    struct Row {
        M base;
        long long amounts[kAmountUnits];
        bool subtract;
        M result;
        int weekday;
    };
    // Subtracting a year from 1 March 2001 first goes back 365 days to 1 March 2000, then 5:48:45
    // more, landing on 29 February 2000 at 18:11:15. The row from 2 January of year 2 reaches 1
    // January of year 1 at midnight, the earliest moment the sums allow.
    const Row rows[] = {
        {{2001, 1, 1, 0, 0, 0}, {1, 0, 0, 0, 0}, false, {2002, 1, 1, 5, 48, 45}, 3},
        {{2001, 3, 1, 0, 0, 0}, {1, 0, 0, 0, 0}, true, {2000, 2, 29, 18, 11, 15}, 3},
        {{2024, 5, 10, 12, 0, 0}, {0, 0, 0, 0, 0}, true, {2024, 5, 10, 12, 0, 0}, 6},
        {{1000, 6, 15, 8, 30, 0}, {8000, 0, 0, 0, 0}, false, {9000, 6, 12, 20, 30, 0}, 5},
        {{9999, 12, 31, 0, 0, 0}, {0, 2920000, 0, 0, 0}, true, {2005, 4, 23, 0, 0, 0}, 7},
        {{9000, 1, 1, 0, 0, 0}, {0, 0, 70000000, 0, 0}, true, {1014, 6, 10, 8, 0, 0}, 6},
        {{9999, 12, 31, 23, 59, 59}, {0, 0, 0, 4200000000, 0}, true, {2014, 6, 9, 7, 59, 59}, 2},
        {{2000, 1, 1, 0, 0, 0}, {3000, 0, 0, 0, 0}, false, {4999, 12, 30, 13, 30, 0}, 2},
        {{1, 1, 1, 0, 0, 0}, {0, 0, 0, 0, 252200000000}, false, {7992, 11, 25, 11, 33, 20}, 4},
        {{2, 1, 1, 0, 0, 1}, {0, 365, 0, 0, 1}, true, {1, 1, 1, 0, 0, 0}, 2},
        {{1970, 1, 1, 0, 0, 0}, {30, 100, 23, 59, 59}, false, {2000, 4, 11, 6, 22, 29}, 3},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.result.y << "-" << r.result.mo << "-" << r.result.d);
        Amounts a;
        // Copies the row's amounts into the unit-indexed array DateSum expects.
        for (int u = 0; u < kAmountUnits; ++u) a.value[u] = r.amounts[u];
        const std::optional<Moment> m = DateSum(Of(r.base), a, r.subtract);
        ASSERT_TRUE(m.has_value());
        EXPECT_EQ(*m, Of(r.result));
        EXPECT_EQ(Weekday(*m), r.weekday);
    }
    Amounts day;
    day.value[kDays] = 1;
    // One day beyond 31 December 9999, or one day before 1 January of year 1, gives no moment
    // instead of a wrapped or clamped one.
    EXPECT_FALSE(DateSum(Of({9999, 12, 31, 0, 0, 0}), day, false).has_value());
    EXPECT_FALSE(DateSum(Of({1, 1, 1, 0, 0, 0}), day, true).has_value());
    // Every box at its largest amount leaves the years of the calendar.
    Amounts all;
    // kAmountMax holds the largest amount each unit's box accepts.
    for (int u = 0; u < kAmountUnits; ++u) all.value[u] = kAmountMax[u];
    EXPECT_FALSE(DateSum(Of({1, 1, 1, 0, 0, 0}), all, false).has_value());
}

TEST(CalculatorRules, AmountsAndFiguresAsTheBoxesAndTheGridShowThem) {
    struct Amount {
        const char* text;
        int unit;
        std::optional<long long> value;
        long long forSum;  // with 7 as the last whole number
    };
    // AmountOf gives no value for empty, fractional or negative text, while AmountForSum reads
    // empty text as 0 and other unreadable text as its third argument; spaces around a number are
    // ignored, and 99999 years is held at 8000.
    const Amount amounts[] = {
        {"12", kYears, 12, 12},    {"", kDays, std::nullopt, 0},      {"3.5", kHours, std::nullopt, 7},
        {"-1", kMinutes, std::nullopt, 7}, {"99999", kYears, 8000, 8000}, {"0", kSeconds, 0, 0},
        {"252200000000", kSeconds, 252200000000LL, 252200000000LL}, {" 5 ", kDays, 5, 5},
    };
    for (const Amount& a : amounts) {
        SCOPED_TRACE(a.text);
        EXPECT_EQ(AmountOf(a.text, a.unit), a.value);
        EXPECT_EQ(AmountForSum(a.text, a.unit, 7), a.forSum);
    }
    struct Figure {
        long double value;
        const char* english;
        const char* czech;
    };
    // FormatFigure always writes seven decimals and groups only the whole part; 0.5/3 rounds up at
    // the seventh place to 0.1666667, 8765.8125 is the hours of one calculator year, and a
    // ten-digit whole part is expected with its fraction rounded at the fourth place and padded
    // with zeros.
    const Figure figures[] = {
        {0, "0.0000000", "0,0000000"},
        {1, "1.0000000", "1,0000000"},
        {365.2421875L, "365.2421875", "365,2421875"},
        {8765.8125L, "8,765.8125000", "8\u00a0765,8125000"},
        {1234567890.123456789L, "1,234,567,890.1235000", "1\u00a0234\u00a0567\u00a0890,1235000"},
        {0.5L / 3, "0.1666667", "0,1666667"},
        {5259487500.0L, "5,259,487,500.0000000", "5\u00a0259\u00a0487\u00a0500,0000000"},
    };
    // Each separator pair is given as the group separator first, then the decimal mark; the Czech
    // group mark is a no-break space.
    const NumberSeparators english{",", "."}, czech{"\u00a0", ","};
    for (const Figure& f : figures) {
        EXPECT_EQ(FormatFigure(f.value, english), f.english);
        EXPECT_EQ(FormatFigure(f.value, czech), f.czech);
    }
    // Whole seconds are grouped the same way but carry no decimals; three digits or fewer, and
    // zero, get no separator.
    EXPECT_EQ(FormatSeconds(31556925, english), "31,556,925");
    EXPECT_EQ(FormatSeconds(31556925, czech), "31\u00a0556\u00a0925");
    EXPECT_EQ(FormatSeconds(999, english), "999");
    EXPECT_EQ(FormatSeconds(0, english), "0");
}

}  // namespace
