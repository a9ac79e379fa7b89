// Stored numbers far out of range (1e20, -1e19, NaN, infinity) reach the texts and
// the date codec as whole numbers without undefined behaviour: each gives the
// fallback the routine names.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "core/DateCodec.h"
#include "core/Konstanty.h"
#include "core/NumberFormat.h"
#include "core/WholeNumber.h"

namespace {

constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
const double kBad[] = {1e20, -1e19, kNan, kInf, -kInf, 9.3e18, -9.3e18, 3e9, -3e9};

TEST(WholeNumber, ValuesBeyondTheTypeGiveTheFallback) {
    for (double x : kBad) {
        SCOPED_TRACE(x);
        EXPECT_EQ(TruncOr<int>(x, -7), -7);
        EXPECT_EQ(FloorOr<int>(x, -7), -7);
        EXPECT_EQ(RoundHalfEvenOr<int>(x, -7), -7);
        EXPECT_EQ(RoundHalfEvenInt(x), 0);
    }
    for (double x : {1e20, -1e19, kNan, kInf}) EXPECT_EQ(TruncOr<std::int64_t>(x, 5), 5);
    // The edges of the type itself are whole numbers of it.
    EXPECT_EQ(TruncOr<int>(2147483647.9, 0), 2147483647);
    EXPECT_EQ(TruncOr<int>(-2147483648.0, 0), -2147483647 - 1);
    EXPECT_EQ(TruncOr<int>(2147483648.0, 0), 0);
    EXPECT_EQ(FloorOr<std::int64_t>(-9223372036854775808.0, 0), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(FloorOr<std::int64_t>(9223372036854775808.0, 0), 0);
    EXPECT_EQ(RoundHalfEvenOr<int>(2.5, 0), 2);
    EXPECT_EQ(FloorOr<long>(-0.5, 9), -1);
}

TEST(WholeNumber, TextsAndDatesOfValuesOutOfRange) {
    for (double x : {1e20, -1e19, kNan, kInf, -kInf}) {
        SCOPED_TRACE(x);
        EXPECT_EQ(FormatZoneOffset(x), "+0:00");
        EXPECT_EQ(FormatDegMin(x), "0\u00B0 00\u00B4");
        const CivilDate d = DecodeDate(x);
        EXPECT_EQ(d.year, 1899);
        EXPECT_EQ(d.month, 12);
        EXPECT_EQ(d.day, 30);
        EXPECT_EQ(FormatTimeShort(x), "00:00");
    }
    // Values in range keep their texts.
    EXPECT_EQ(FormatZoneOffset(-999), "-999:00");
    EXPECT_EQ(FormatZoneOffset(5.75), "+5:45");
    EXPECT_EQ(FormatDegMin(-12.5), "-12\u00B0 30\u00B4");
    EXPECT_EQ(DecodeDate(EncodeDate(2024, 7, 10)).day, 10);
}

}  // namespace
