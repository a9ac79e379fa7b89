// Angular distance, midpoints and the choice of the nearest shown aspect.
#include <gtest/gtest.h>

#include <cmath>

#include "core/AstroCalcul.h"

namespace {

constexpr double kEps = 1e-9;

// Each expected value is the shorter arc, so 350 and 20 give 30 rather than 330, and 0 and 360
// coincide at 0.
TEST(AngularDistance, ShorterArcInZeroTo180) {
    struct Case { double a, b, d; } cases[] = {
        {10, 50, 40}, {50, 10, 40}, {350, 20, 30}, {20, 350, 30}, {0, 180, 180},
        {0, 360, 0},  {359.5, 0.5, 1}, {100, 100, 0}, {90, 271, 179},
    };
    for (const auto& c : cases) EXPECT_NEAR(AngularDistance(c.a, c.b), c.d, kEps) << c.a << " " << c.b;
}

// The midpoint lies on the shorter arc and is reduced into [0, 360): 359 and 3 give 1, and 360
// with itself gives 0.
TEST(Midpoint, ShorterArcAndAcrossZero) {
    struct Case { double a, b, m; } cases[] = {
        {10, 50, 30}, {50, 10, 30}, {350, 20, 5}, {20, 350, 5}, {350, 10, 0}, {10, 350, 0},
        {0, 180, 90},  // exactly half a turn apart: the arc through 90
        {340, 350, 345}, {360, 360, 0}, {359, 3, 1},
    };
    for (const auto& c : cases) {
        const double m = Midpoint(c.a, c.b);
        EXPECT_NEAR(m, c.m, kEps) << c.a << " " << c.b;
        EXPECT_GE(m, 0.0);
        EXPECT_LT(m, 360.0);
    }
}

class NearestAspectTest : public ::testing::Test {
protected:
    // Every shown flag is cleared, so each test turns on only the kinds it means to try.
    void SetUp() override {
        ResetChartState();
        InitKonstanty();
        for (auto& row : AspectShown)
            for (auto& f : row) f = false;
    }
};

TEST_F(NearestAspectTest, NoneShownGivesZero) {
    EXPECT_EQ(NearestAspect(2, 0.0), 0);
    EXPECT_EQ(NearestAspect(2, 90.0), 0);
}

// 52.5 is 7.5 from both 60 and 45, so the tie goes to kind 2; a tenth either way decides by
// distance alone.
TEST_F(NearestAspectTest, HalfwayTieKeepsLowerKind) {
    AspectShown[2][2] = true;  // sextile 60
    AspectShown[2][8] = true;  // semi-square 45
    EXPECT_EQ(NearestAspect(2, 52.5), 2);
    EXPECT_EQ(NearestAspect(2, 52.4), 8);
    EXPECT_EQ(NearestAspect(2, 52.6), 2);
}

// 50 is 1 from 51 and 10 from 60, so the septile wins.
TEST_F(NearestAspectTest, OnlyTheNearestShownKindIsTried) {
    AspectShown[2][2] = true;   // sextile 60
    AspectShown[2][17] = true;  // septile 51
    EXPECT_EQ(NearestAspect(2, 50.0), 17);
    // Shown flags are per slot.
    EXPECT_EQ(NearestAspect(3, 50.0), 0);
}

// Even with every kind shown, a slot outside 0..kUserSlots-1 or a NaN angle yields 0.
TEST_F(NearestAspectTest, SlotOutOfRangeGivesZero) {
    for (auto& row : AspectShown)
        for (auto& f : row) f = true;
    EXPECT_EQ(NearestAspect(-1, 0.0), 0);
    EXPECT_EQ(NearestAspect(kUserSlots, 0.0), 0);
    EXPECT_EQ(NearestAspect(0, std::nan("")), 0);
}

// The cases bound the accepted codes at 1..10 and 101..199.
TEST(IsPlanetOrAsteroid, Ranges) {
    for (int c : {1, 5, 10, 101, 126, 199}) EXPECT_TRUE(IsPlanetOrAsteroid(c)) << c;
    for (int c : {0, 11, 13, 21, 100, 200, 201, 301}) EXPECT_FALSE(IsPlanetOrAsteroid(c)) << c;
}

}  // namespace
