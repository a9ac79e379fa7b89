// Seven-year point and fixed stars.
#include <gtest/gtest.h>

#include <cmath>

#include "core/Konstanty.h"
#include "core/vypocty/stars.h"

namespace {

class Stars : public ::testing::Test {
protected:
    void SetUp() override {
        ResetChartState();
        InitFixedStarPositions();
    }
};

TEST_F(Stars, SevenYearPoint) {
    // The point stands at 138.75 at JD 2415020.5 and moves 0.1408225 degrees a day: 36524 days
    // later gives 138.75 + 5143.401 = 5282.151, less 14 turns of 360, which is 242.151; 1000 days
    // earlier gives -2.0725, wrapped to 357.9275.
    struct Case { double jd, lambda, tol; } cases[] = {
        {2415020.5, 138.75, 1e-9},                      // 1900-01-01 0h
        {2451544.5, 242.1510, 1e-4},                    // 2000-01-01 0h
        {2415020.5 - 100.0, 138.75 - 14.08225, 1e-6},   // before 1900: behind 138.75
        {2415020.5 - 1000.0, 138.75 - 140.8225 + 360.0, 1e-6},
    };
    for (const auto& c : cases) {
        CalcSevenYearPoint(6, c.jd);
        EXPECT_NEAR(Points[6][18].delka, c.lambda, c.tol) << c.jd;
    }
    // One turn in 2556.41 days.
    CalcSevenYearPoint(0, 2451544.5);
    const double start = Points[0][18].delka;
    // 2556.41 days at 0.1408225 degrees a day is 359.9999 degrees, so the point comes back within
    // the 1e-4 tolerance.
    CalcSevenYearPoint(0, 2451544.5 + 2556.41);
    EXPECT_NEAR(Points[0][18].delka, start, 1e-4);
    // Far dates stay in range and never hang.
    for (double jd : {0.0, -1e9, 1e12}) {
        CalcSevenYearPoint(1, jd);
        EXPECT_GE(Points[1][18].delka, 0.0);
        EXPECT_LE(Points[1][18].delka, 360.0);
    }
}

TEST_F(Stars, TableAtTheEquinoxOf1980) {
    EXPECT_DOUBLE_EQ(FixedStars[1].StartPoloha, 2.0 + 18.0 / 60.0);
    EXPECT_DOUBLE_EQ(FixedStars[32].StartPoloha, 147.0);
    EXPECT_DOUBLE_EQ(FixedStars[41].StartPoloha, 222.0);
    EXPECT_DOUBLE_EQ(FixedStars[53].StartPoloha, 285.0 + 2.0 / 60.0);
    EXPECT_DOUBLE_EQ(FixedStars[65].StartPoloha, 359.0 + 5.0 / 60.0);
    // The table rises strictly with its index, from star 1 at 2 degrees 18 minutes to star 65 at
    // 359 degrees 5 minutes.
    for (int n = 2; n <= kStars; ++n) EXPECT_LT(FixedStars[n - 1].StartPoloha, FixedStars[n].StartPoloha) << n;
}

TEST_F(Stars, PrecessedFromThe1980Equinox) {
    struct Case { double jd, offset, tol; } cases[] = {
        {2444239.5, 0.0, 1e-12},      // 1980-01-01 0h
        {2451544.5, 0.279561, 1e-6},  // 2000-01-01 0h
        {2488069.5, 1.678107, 1e-6},  // 2100-01-01 0h
    };
    for (const auto& c : cases)
        for (int n : {1, 20, 40, 64}) {
            CalcFixedStar(n, 4, c.jd);
            // Each star tested here gets the same offset for a given date, so the offset depends
            // on the date alone.
            EXPECT_NEAR(StarPositions[4][n].delka, FixedStars[n].StartPoloha + c.offset, c.tol) << n;
        }
    // Past 360 the longitude wraps.
    CalcFixedStar(65, 0, 2488069.5);
    // Star 65 sits at 359.0833; adding 1.678107 gives 360.7614, so 0.7614 is expected.
    EXPECT_NEAR(StarPositions[0][65].delka, FixedStars[65].StartPoloha + 1.678107 - 360.0, 1e-6);
    // Long before 1980 it moves back.
    CalcFixedStar(1, 0, 2415020.5);
    EXPECT_LT(StarPositions[0][1].delka, FixedStars[1].StartPoloha);
}

TEST_F(Stars, OutOfRangeStarOrSlotIsIgnored) {
    CalcFixedStar(0, 0, 2451544.5);
    CalcFixedStar(66, 0, 2451544.5);
    CalcFixedStar(1, 5, 2451544.5);
    CalcFixedStar(1, -1, 2451544.5);
    CalcSevenYearPoint(7, 2451544.5);
    // The reset in SetUp leaves every star position at 0, so a stray write from any of the calls
    // above would show here.
    for (int s = 0; s < kChartSlots; ++s)
        for (int n = 0; n <= kStars; ++n) EXPECT_EQ(StarPositions[s][n].delka, 0.0);
}

}  // namespace
