// Phrase lookup, language columns and the angle and zone-offset texts.
#include <gtest/gtest.h>

#include "core/NumberFormat.h"
#include "core/Phrases.h"
#include "core/Settings.h"

namespace {

class PhrasesTest : public ::testing::Test {
protected:
    // Each test starts from an empty settings store, with language 0 (whose lookups return the
    // first column) and sign-style degree text. The whole phrase table is replaced, so every
    // lookup below depends only on these rows.
    void SetUp() override {
        ResetSettingsStore();
        LanguageIndex = 0;
        DegreesDecimal = false;
        std::map<int, std::array<std::string, 3>> p;
        p[833] = {"Slunce", "Slnko", "Sun"};
        p[987] = {"Konjunkce", "Konjunkcia", "Conjunction"};
        p[410] = {"Bod", "Bod", "Part of"};
        p[756] = {"štěstí", "šťastia", "Fortune"};
        // Phrases 894 to 905 hold the twelve sign labels z0 to z11 in the first column.
        // FormatSignPosition prints these, so the expected strings show which sign index was
        // chosen.
        for (int k = 0; k < 12; ++k) p[894 + k] = {"z" + std::to_string(k), "s", "e"};
        SetPhrasesForTest(p);
    }
};

// GetPhrase picks the column from LanguageIndex: 0 gives the first text, 1 the second, and 2 or
// above the third. A number with no row gives an empty string rather than failing.
TEST_F(PhrasesTest, LookupFollowsLanguageAndMissingIsEmpty) {
    EXPECT_EQ(GetPhrase(833), "Slunce");
    LanguageIndex = 1;
    EXPECT_EQ(GetPhrase(833), "Slnko");
    LanguageIndex = 3;  // anything above 2 is English
    EXPECT_EQ(GetPhrase(833), "Sun");
    EXPECT_EQ(GetPhrase(99999), "");
}

// The expected "Part of Fortune" is the English texts of phrases 410 and 756 joined by a space.
// GetObjectName takes code 1 from ObjectNames and code 201 from PartNames[1]. Codes 0 and 400 give
// empty text. Index 7 still selects the English column names.
TEST_F(PhrasesTest, ApplyLanguageSetsColumnsAndNames) {
    InitAspectList();
    LanguageIndex = 2;
    ApplyLanguage();
    EXPECT_EQ(PhraseTextField, "EN");
    EXPECT_EQ(StateNameField, "StatEN");
    EXPECT_EQ(NumeraTextField, "TextEn");  // the one column spelled with a lower-case n
    EXPECT_EQ(ObjectNames[1], "Sun");
    EXPECT_EQ(AspectList[1].Nazev, "Conjunction");
    EXPECT_EQ(PartNames[1], "Part of Fortune");
    EXPECT_EQ(ParallelKinds[2].Zkratka, "DKP");
    EXPECT_EQ(GetObjectName(1), "Sun");
    EXPECT_EQ(GetObjectName(201), "Part of Fortune");
    EXPECT_EQ(GetObjectName(0), "");
    EXPECT_EQ(GetObjectName(400), "");
    LanguageIndex = 7;
    ApplyLanguage();
    EXPECT_EQ(KeltTreeField, "StromEN");
}

TEST_F(PhrasesTest, ApplyLanguageCallsWindowHooksInOrder) {
    std::string calls;
    // The hooks are globals and must be cleared afterwards, so that later ApplyLanguage calls do
    // not write into this test's captured string. EXPECT does not abort, so the reset lines still
    // run when the order check fails.
    ApplyLanguageTableOrderHook = [&] { calls += "order,"; };
    ApplyLanguageMainWindowHook = [&] { calls += "main,"; };
    ApplyLanguageSumTextsHook = [&] { calls += "sums"; };
    ApplyLanguage();
    EXPECT_EQ(calls, "order,main,sums");
    ApplyLanguageTableOrderHook = nullptr;
    ApplyLanguageMainWindowHook = nullptr;
    ApplyLanguageSumTextsHook = nullptr;
}

TEST(FormatDegMin, Cases) {
    // 12.5 is 12° plus 0.5 × 60 = 30´. 359.999 is 359° 59.94´, which rounds up to 360° 00´ and
    // wraps to 0. 59.99999 becomes 60° with no wrap, since only 360 wraps. A half minute goes to
    // the even one: 10.375 is 22.5´ and gives 22, while 10.125 is 7.5´ and gives 8.
    struct { double x; const char* text; } cases[] = {
        {12.5, "12\u00B0 30\u00B4"},     {359.999, "0\u00B0 00\u00B4"},
        {-0.5, "-0\u00B0 30\u00B4"},     {-5.9999, "-6\u00B0 00\u00B4"},
        {59.99999, "60\u00B0 00\u00B4"}, {-0.99999, "-1\u00B0 00\u00B4"},
        {0, "0\u00B0 00\u00B4"},
        // exactly half a minute goes to the even minute
        {10.375, "10\u00B0 22\u00B4"}, {10.125, "10\u00B0 08\u00B4"}};
    for (auto& c : cases) EXPECT_EQ(FormatDegMin(c.x), c.text) << c.x;
}

TEST_F(PhrasesTest, FormatDegreesDecimal) {
    // FormatDegrees follows the DegreesDecimal global: two decimals with the degree sign when it
    // is set, the degree-minute form of FormatDegMin otherwise.
    DegreesDecimal = true;
    EXPECT_EQ(FormatDegrees(12.345), "12.35\u00B0");
    DegreesDecimal = false;
    EXPECT_EQ(FormatDegrees(12.5), "12\u00B0 30\u00B4");
}

TEST_F(PhrasesTest, FormatSignPosition) {
    // 45.5 / 30 falls in sign 1 with 15.5° left, shown as 15 and 30 minutes.
    EXPECT_EQ(FormatSignPosition(45.5), "15 z1 30");
    EXPECT_EQ(FormatSignPosition(29.9999), "0 z1 00");  // rounding carries into Taurus
    EXPECT_EQ(FormatSignPosition(0), "0 z0 00");
    // 359.9999 rounds to 360°, which wraps to 0° of sign 0 instead of showing sign 11.
    EXPECT_EQ(FormatSignPosition(359.9999), "0 z0 00");
    EXPECT_EQ(FormatSignPosition(359.5), "29 z11 30");
}

// FormatEclipticPosition reads the settings store, not DegreesDecimal. The default is sign form,
// EkliptikDelka switches to whole-circle degrees, and StupneDecimal then turns those into
// decimals.
TEST_F(PhrasesTest, FormatEclipticPositionFollowsSettings) {
    EXPECT_EQ(FormatEclipticPosition(45.5), "15 z1 30");
    WriteSetting("EkliptikDelka", "1");
    EXPECT_EQ(FormatEclipticPosition(45.5), "45\u00B0 30\u00B4");
    WriteSetting("StupneDecimal", "1");
    EXPECT_EQ(FormatEclipticPosition(45.5), "45.50\u00B0");
}

TEST(FormatZoneOffset, Cases) {
    // The sign is printed even for a zero offset (+0:00) and for offsets under an hour (-0:15).
    // The fraction becomes minutes, so 5.75 hours gives 45.
    struct { double h; const char* text; } cases[] = {
        {1, "+1:00"}, {5.5, "+5:30"}, {-3.5, "-3:30"}, {-0.5, "-0:30"},
        {5.75, "+5:45"}, {0, "+0:00"}, {-0.25, "-0:15"}, {12.75, "+12:45"}};
    for (auto& c : cases) EXPECT_EQ(FormatZoneOffset(c.h), c.text) << c.h;
}

TEST(RomanNumeral, Range) {
    // Only 1 to 12 produce a numeral; 0 and 13 give empty text.
    EXPECT_EQ(RomanNumeral(1), "I");
    EXPECT_EQ(RomanNumeral(4), "IV");
    EXPECT_EQ(RomanNumeral(9), "IX");
    EXPECT_EQ(RomanNumeral(12), "XII");
    EXPECT_EQ(RomanNumeral(0), "");
    EXPECT_EQ(RomanNumeral(13), "");
}

}  // namespace
