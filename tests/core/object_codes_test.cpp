// Kinds of the object codes and their indexes in the kind's tables.
#include <gtest/gtest.h>

#include "core/Konstanty.h"

namespace {

// Codes on both edges of each band, and in the gaps between them. Body and Point codes keep the
// code as their index, cusps 31..42 map to 1..12, and asteroids start at 1 from 101. A code inside
// a band but past its table (127..199, 273..299, 366 and up) keeps the kind with index 0.
TEST(ObjectCodes, KindAndIndexAtTheBandEdges) {
    using K = ObjectKind;
    struct Case { int code; K kind; int index; } cases[] = {
        {-5, K::None, 0},      {0, K::None, 0},        {1, K::Body, 1},        {10, K::Body, 10},
        {11, K::Point, 11},    {20, K::Point, 20},     {21, K::CuspClass, 21}, {22, K::None, 0},
        {30, K::None, 0},      {31, K::Cusp, 1},       {42, K::Cusp, 12},      {43, K::None, 0},
        {100, K::None, 0},     {101, K::Asteroid, 1},  {126, K::Asteroid, 26}, {127, K::Asteroid, 0},
        {199, K::Asteroid, 0}, {200, K::None, 0},      {201, K::Part, 1},      {272, K::Part, 72},
        {273, K::Part, 0},     {299, K::Part, 0},      {300, K::None, 0},      {301, K::Star, 1},
        {365, K::Star, 65},    {366, K::Star, 0},      {1000, K::Star, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ObjectKindOf(c.code), c.kind) << c.code;
        EXPECT_EQ(ObjectIndexOf(c.code), c.index) << c.code;
    }
}

TEST(ObjectCodes, CodesOfTheNumberedKindsRoundTrip) {
    // Every index from 1 up to each kind's count must survive the trip to a code and back.
    for (int n = 1; n <= kAsteroids; ++n) EXPECT_EQ(ObjectIndexOf(AsteroidCode(n)), n);
    for (int n = 1; n <= kParts; ++n) EXPECT_EQ(ObjectIndexOf(PartCode(n)), n);
    for (int n = 1; n <= kStars; ++n) EXPECT_EQ(ObjectIndexOf(StarCode(n)), n);
}

}  // namespace
