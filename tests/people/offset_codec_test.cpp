// The one offset codec of the states window and the state dialog.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "people/offsets/codec.h"

namespace {

// Each row is checked four ways: the boxes give the offset, the offset decodes back to the same
// boxes and sign, the decoded parts encode to the same offset, and the offset gives the zone text.
// The sign rides on the hours, so hours -3 with minutes 30 give -3.5 and not -2.5, while minutes
// with hours 0 count east.
TEST(OffsetCodec, BoxesDecodeAndTextAsOneTable) {
    struct Case {
        const char* what;
        int hours, minutes;      // as the boxes hold them
        double offset;           // what they give
        bool negative;           // sign kept by the decoded parts
        const char* text;        // zone text
    };
    const Case cases[] = {
        {"-3:30", -3, 30, -3.5, true, "-3:30"},
        {"5:45", 5, 45, 5.75, false, "+5:45"},
        {"0:30 is east", 0, 30, 0.5, false, "+0:30"},
        {"-1:15", -1, 15, -1.25, true, "-1:15"},
        {"+14:00", 14, 0, 14.0, false, "+14:00"},
        {"0:00", 0, 0, 0.0, false, "+0:00"},
        {"-12:00", -12, 0, -12.0, true, "-12:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // EXPECT_DOUBLE_EQ allows a few ulps, so offsets such as 5.75 that are exact in binary
        // must come back exactly.
        EXPECT_DOUBLE_EQ(OffsetFromBoxes(c.hours, c.minutes), c.offset);
        const OffsetParts p = DecodeOffset(c.offset);
        EXPECT_EQ(p.hours, c.hours);
        EXPECT_EQ(p.minutes, c.minutes);
        EXPECT_EQ(p.negative, c.negative);
        // The round trip goes through the parts and not the boxes, so the negative flag is what
        // restores the sign.
        EXPECT_DOUBLE_EQ(EncodeOffset(p), c.offset);
        EXPECT_EQ(ZoneText(c.offset), c.text);
    }
}

// Decoding -0.5 leaves hours at 0, so only the negative flag carries the sign: EncodeOffset reads
// it to give -0.5 again, and ZoneText prints "-0:30". The boxes have no such flag, so hours 0 with
// minutes 30 give +0.5.
TEST(OffsetCodec, SignKeptBetweenMinusOneAndZero) {
    const OffsetParts p = DecodeOffset(-0.5);
    EXPECT_EQ(p.hours, 0);
    EXPECT_EQ(p.minutes, 30);
    EXPECT_TRUE(p.negative);
    EXPECT_DOUBLE_EQ(EncodeOffset(p), -0.5);
    EXPECT_EQ(ZoneText(-0.5), "-0:30");
    // Hours 0 typed into the boxes are east of UT.
    EXPECT_DOUBLE_EQ(OffsetFromBoxes(0, 30), 0.5);
}

// Minutes are not rounded to the nearest: 0.3255555556 h is 19.53 min and reads 19. A value a hair
// under a quarter still reads as the quarter: 5.75 - 1e-12 is 44.99999999994 min and gives 45, and
// -9.5 + 1e-12 gives 30.
TEST(OffsetCodec, RealMinutesOfHistoricOffsets) {
    // Local mean time of Moscow, 2:30:17, and of Amsterdam, 0:19:32.
    EXPECT_EQ(DecodeOffset(2.5047222222).minutes, 30);
    EXPECT_EQ(ZoneText(2.5047222222), "+2:30");
    EXPECT_EQ(ZoneText(0.3255555556), "+0:19");
    EXPECT_EQ(ZoneText(-0.3255555556), "-0:19");
    // Quarters stored with rounding still read as quarters.
    EXPECT_EQ(DecodeOffset(5.75 - 1e-12).minutes, 45);
    EXPECT_EQ(DecodeOffset(-9.5 + 1e-12).minutes, 30);
}

// NaN and both infinities decode to 0:00 with the sign cleared, and their text is "+0:00".
TEST(OffsetCodec, ValuesThatAreNoNumberReadAsZero) {
    for (double bad : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                       -std::numeric_limits<double>::infinity()}) {
        const OffsetParts p = DecodeOffset(bad);
        EXPECT_EQ(p.hours, 0);
        EXPECT_EQ(p.minutes, 0);
        EXPECT_FALSE(p.negative);
        EXPECT_EQ(ZoneText(bad), "+0:00");
    }
}

// Per these rows, +14:00 is allowed and 14:15 is not. With eu set, -1:00 and 0:30 pass, but -1:15
// and -2:00 fail; without it, -1:15 and -12:00 pass.
TEST(OffsetCodec, StateOffsetLimits) {
    struct Case {
        int hours, minutes;
        bool eu, allowed;
    };
    const Case cases[] = {
        {14, 0, false, true},  {14, 15, false, false}, {13, 15, false, true}, {13, 45, true, true},
        {-1, 0, true, true},   {-1, 15, true, false},  {-1, 15, false, true}, {-12, 0, false, true},
        {0, 30, true, true},   {-2, 0, true, false},
    };
    // The offset goes through OffsetFromBoxes, so -1 with 15 is -1.25 and not -0.75.
    for (const Case& c : cases)
        EXPECT_EQ(StateOffsetAllowed(OffsetFromBoxes(c.hours, c.minutes), c.eu), c.allowed)
            << c.hours << ":" << c.minutes << (c.eu ? " EU" : "");
    // NaN is refused here, with eu false.
    EXPECT_FALSE(StateOffsetAllowed(std::numeric_limits<double>::quiet_NaN(), false));
}

}  // namespace
