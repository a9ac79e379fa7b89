// Colour texts: what the readers accept, the default a reader falls back to,
// and the text the colour window stores for a picked colour.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "core/ColorText.h"
#include "core/Settings.h"

namespace {

TEST(ColorText, ReadsNamesInAnyCaseAndEveryHashForm) {
    struct Case {
        const char* text;
        std::uint32_t argb;
    } cases[] = {
        {"Red", 0xFFFF0000u},         {"red", 0xFFFF0000u},        {"RED", 0xFFFF0000u},
        {"royalblue", 0xFF4169E1u},   {"RoyalBlue", 0xFF4169E1u},  {"Royalblue", 0xFF4169E1u},
        {"#FF4169E1", 0xFF4169E1u},   {"Royal Blue", 0xFF4169E1u}, {"  Royalblue\t", 0xFF4169E1u},
        {"#FF123456", 0xFF123456u},   {"#ff123456", 0xFF123456u},  {"#80123456", 0x80123456u},
        {"#123456", 0xFF123456u},     {"#F00", 0xFFFF0000u},       {"#123456789", 0xFF124578u},
        {"#123456789ABC", 0xFF12569Au}, {"Grey", 0xFF808080u},     {"gray", 0xFF808080u},
        {"Transparent", 0x00000000u}, {"DarkGreen", 0xFF006400u},  {"Lightyellow", 0xFFFFFFE0u},
    };
    for (const Case& c : cases) {
        const std::optional<std::uint32_t> v = ParseColorText(c.text);
        ASSERT_TRUE(v) << c.text;
        EXPECT_EQ(*v, c.argb) << c.text;
    }
}

TEST(ColorText, GarbageIsNoColourAndTheReaderTakesItsDefault) {
    for (const char* garbage : {"", " ", "#", "#12", "#1234", "#12345", "#1234567", "#FF12345G", "#FF 123456",
                                "none", "royalblue2", "rgb(1,2,3)", "0", "1", "FF0000", "#FF12345678", "Rot",
                                "r\xC3\xA9" "d", "\xC4\x8D" "erven\xC3\xA1"}) {
        EXPECT_FALSE(ParseColorText(garbage)) << garbage;
        EXPECT_EQ(ColorOfText(garbage, "DarkGreen"), 0xFF006400u) << garbage;
    }
    // A default that is no colour either (the conjunction's empty default) gives black.
    EXPECT_EQ(ColorOfText("nonsense", ""), 0xFF000000u);
    EXPECT_EQ(ColorOfText("Navy", "DarkGreen"), 0xFF000080u);
    // Long texts: the name rule stops at 255 characters.
    EXPECT_TRUE(ParseColorText("r" + std::string(250, ' ') + "ed"));
    EXPECT_FALSE(ParseColorText("r" + std::string(260, ' ') + "ed"));
}

TEST(ColorText, StoredTextOfAPickedColour) {
    struct Case {
        std::uint32_t argb;
        const char* text;
    } cases[] = {
        {0xFFFF0000u, "Red"},       {0xFF4169E1u, "Royalblue"}, {0xFFFFFFFFu, "White"},
        {0xFF123456u, "#FF123456"}, {0xFF00FFFFu, "Aqua"},      {0xFF808080u, "Gray"},
        {0xFFFF00FFu, "Fuchsia"},   {0xFF2F4F4Fu, "Darkslategray"}, {0x80FF0000u, "#80FF0000"},
        {0xFF0000FEu, "#FF0000FE"}, {0x00000000u, "Transparent"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ColorText(c.argb), c.text);
        // What is stored reads back as the same colour.
        EXPECT_EQ(ParseColorText(ColorText(c.argb)), c.argb) << c.text;
    }
}

TEST(ColorText, ASettingReadsItsStoredColourElseTheKeyDefault) {
    ResetSettingsStore();
    const TextKey houses = keys::ColorC0(5);  // house lines, "DarkGreen"
    EXPECT_EQ(ColorOfSetting(houses), 0xFF006400u);
    WriteSetting(houses.name, "#FF123456");
    EXPECT_EQ(ColorOfSetting(houses), 0xFF123456u);
    WriteSetting("colorc0_5", "royalblue");  // the key in another case is the same key
    EXPECT_EQ(ColorOfSetting(houses), 0xFF4169E1u);
    WriteSetting(houses.name, "not a colour");
    EXPECT_EQ(ColorOfSetting(houses), 0xFF006400u);
    WriteSetting(houses.name, "");
    EXPECT_EQ(ColorOfSetting(houses), 0xFF006400u);
    ResetSettingsStore();
}

}  // namespace
