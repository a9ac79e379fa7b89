// The rules of the interpretation text editor: when a new text may be made,
// the filter of a combination and the title proposed for a new text.
#include <gtest/gtest.h>

#include "core/Phrases.h"
#include "texts/astrovyklad/rules.h"

namespace {

// Fields in order: type, object 1, sign 1, house 1, aspect, object 2, sign 2, house 2; Natal fixes
// the type at 1.
EditorCombination Natal(int p1, int z1, int d1, int a = 0, int p2 = 0, int z2 = 0, int d2 = 0) {
    return {1, p1, z1, d1, a, p2, z2, d2};
}
// Takes the type as its first argument; the cases use 2 for a partner and 3 for a transit.
EditorCombination Outer(int typ, int p1, int z1, int d1, int a, int p2, int z2, int d2) {
    return {typ, p1, z1, d1, a, p2, z2, d2};
}

TEST(EditorValidity, TableOfCombinations) {
    struct Case {
        const char* what;
        EditorCombination c;
        int matching;
        bool valid;
    };
    // matching is the count of existing texts with the same filter: a natal combination with one
    // becomes invalid, while the partner case with 3 stays valid.
    const Case cases[] = {
        {"Sun in Aries", Natal(1, 1, 0), 0, true},
        {"Sun in Aries with a text already", Natal(1, 1, 0), 1, false},
        {"Sun alone", Natal(1, 0, 0), 0, false},
        {"no first object", Natal(0, 1, 5), 0, false},
        {"Sun in house 5", Natal(1, 0, 5), 0, true},
        {"cusp I in Leo", Natal(31, 5, 0), 0, true},
        {"cusp I in house 2", Natal(31, 0, 2), 0, false},
        {"second object without an aspect", Natal(1, 1, 0, 0, 2), 0, false},
        {"second sign without an aspect", Natal(1, 1, 0, 0, 0, 3), 0, false},
        {"aspect without a second object", Natal(1, 0, 0, 1), 0, false},
        {"Sun conjunct Moon", Natal(1, 0, 0, 1, 2), 0, true},
        {"Moon conjunct Sun", Natal(2, 0, 0, 1, 1), 0, false},
        {"Sun conjunct Sun", Natal(1, 0, 0, 1, 1), 0, false},
        {"Ascendant square MC", Natal(13, 0, 0, 4, 15), 0, false},
        {"two fixed stars", Natal(305, 0, 0, 1, 310), 0, false},
        {"the two nodes", Natal(11, 0, 0, 5, 12), 0, false},
        {"vertex and antivertex", Natal(19, 0, 0, 5, 20), 0, false},
        {"two cusps", Natal(31, 0, 0, 1, 34), 0, false},
        {"asteroid 101 conjunct cusp I", Natal(101, 0, 0, 1, 31), 0, true},
        {"cusp I conjunct asteroid 101", Natal(31, 0, 0, 1, 101), 0, false},
        {"star 305 trine cusp X", Natal(305, 0, 0, 4, 40), 0, true},
        {"Sun conjunct cusp I in house 3", Natal(1, 0, 0, 1, 31, 0, 3), 0, false},
        {"Sun conjunct star 305, signs and houses", Natal(1, 1, 2, 1, 305, 3, 4), 0, true},
        {"partner Sun in natal house 2", Outer(2, 1, 0, 0, 0, 0, 0, 2), 0, true},
        {"partner Sun in natal house 2, a text exists", Outer(2, 1, 0, 0, 0, 0, 0, 2), 3, true},
        {"partner Sun in Aries, natal house 2", Outer(2, 1, 1, 0, 0, 0, 0, 2), 0, false},
        {"partner house 2 without object 1", Outer(2, 0, 0, 0, 0, 0, 0, 2), 0, false},
        {"partner Sun, natal house and sign 2", Outer(2, 1, 0, 0, 0, 0, 3, 2), 0, false},
        {"partner Moon square natal Sun", Outer(2, 2, 0, 0, 4, 1, 0, 0), 0, true},
        {"partner aspect without natal object", Outer(2, 2, 0, 0, 4, 0, 0, 0), 0, false},
        {"transit Saturn conjunct natal Sun, signs", Outer(3, 7, 10, 0, 1, 1, 5, 0), 0, true},
        {"transit with nothing chosen", Outer(3, 0, 0, 0, 0, 0, 0, 0), 0, false},
        {"transit cusp I in house 4", Outer(3, 31, 0, 4, 1, 1, 0, 0), 0, false},
        {"transit Mars square natal cusp X, house 3", Outer(3, 5, 0, 0, 4, 40, 0, 3), 0, false},
    };
    // The message names the failing case.
    for (const Case& c : cases) EXPECT_EQ(IsValidNewText(c.c, c.matching), c.valid) << c.what;
}

// Only members that are not zero appear after Typ, always in the order Planeta1, Znameni1, Dum1,
// Aspekt, Planeta2, Znameni2, Dum2, so Natal(1, 1, 0) leaves out Dum1.
TEST(EditorFilterText, OnlyTheChosenMembersInKeyOrder) {
    EXPECT_EQ(EditorFilter(Natal(1, 1, 0)).Text(), "Typ=1 and Planeta1=1 and Znameni1=1");
    EXPECT_EQ(EditorFilter(Outer(3, 0, 0, 0, 0, 0, 0, 0)).Text(), "Typ=3");
    EXPECT_EQ(EditorFilter(Outer(2, 305, 4, 7, 3, 31, 2, 9)).Text(),
              "Typ=2 and Planeta1=305 and Znameni1=4 and Dum1=7 and Aspekt=3 and Planeta2=31 and Znameni2=2 and Dum2=9");
}

class EditorTitle : public ::testing::Test {
protected:
    void SetUp() override {
        // Each phrase ID maps to three texts; the cases get the first column with LanguageIndex 0
        // and the third with 2.
        std::map<int, std::array<std::string, 3>> p = {
            {419, {"v domě", "v dome", "in house"}}, {517, {"a", "a", "and"}},
            {518, {"radixu", "radixu", "of the natal chart"}}, {519, {"protějšku", "proťajška", "of the partner"}},
            {331, {"Tranzit", "Tranzit", "Transit"}}, {420, {"radixu", "radixu", "of the natal chart"}},
            {870, {"v Beranu", "v Baranovi", "in Aries"}}, {874, {"ve Lvu", "vo Levovi", "in Leo"}},
            {879, {"v Kozorohu", "v Kozorožcovi", "in Capricorn"}}};
        // Phrases 870, 874 and 879 cover signs 1, 5 and 10, the only signs the title cases use.
        SetPhrasesForTest(p);
    }
    // Resets the language because the title cases change it.
    void TearDown() override { LanguageIndex = 0; }
};

TEST_F(EditorTitle, ThreeKindsWithTheirJoins) {
    struct Case {
        int language;
        EditorCombination c;
        TitleWords w;
        const char* title;
    };
    // Houses appear as Roman numerals and the aspect name in lower case ("Konjunkce" becomes
    // "konjunkce"); a missing first object gives an empty title.
    const Case cases[] = {
        {0, Natal(1, 1, 5), {"Slunce", "", ""}, "Slunce v Beranu a v domě V"},
        {0, Natal(1, 1, 0), {"Slunce", "", ""}, "Slunce v Beranu"},
        {0, Natal(1, 0, 12), {"Slunce", "", ""}, "Slunce v domě XII"},
        {0, Natal(0, 1, 5), {"neuvedeno", "", ""}, ""},
        {0, Natal(1, 0, 0, 1, 2, 5, 0), {"Slunce", "Měsíc", "Konjunkce"}, "Slunce konjunkce Měsíc ve Lvu"},
        {2, Natal(1, 1, 2, 4, 2, 10, 3), {"Sun", "Moon", "Square"},
         "Sun in Aries and in house II square Moon in Capricorn and in house III"},
        {0, Outer(2, 1, 0, 0, 0, 0, 0, 2), {"Slunce", "neuvedeno", "libovolné"}, "Slunce protějšku v domě II radixu"},
        {2, Outer(2, 2, 1, 0, 4, 1, 0, 7), {"Moon", "Sun", "Square"},
         "Moon of the partner in Aries square Sun of the natal chart in house VII"},
        {2, Outer(2, 2, 0, 0, 0, 0, 5, 0), {"Moon", "", ""}, "Moon of the partner and in Leo of the natal chart"},
        {0, Outer(3, 7, 0, 0, 1, 1, 0, 0), {"Saturn", "Slunce", "Konjunkce"}, "Tranzit Saturn konjunkce Slunce radixu"},
        {2, Outer(3, 7, 10, 4, 0, 0, 0, 9), {"Saturn", "", ""},
         "Transit Saturn in Capricorn and in house IV in house IX of the natal chart"},
        {2, Outer(3, 0, 0, 0, 0, 0, 0, 9), {"not given", "", ""}, ""},
    };
    for (const Case& c : cases) {
        // The case's language is applied before each title is built.
        LanguageIndex = Byte(c.language);
        EXPECT_EQ(DefaultInterpretationTitle(c.c, c.w), c.title) << c.title;
    }
}

TEST_F(EditorTitle, KeptWithinTheTitleLength) {
    const std::string longName(300, 'x');
    // 300 letters are more than the title may hold, so the result is exactly kTitleLength of them.
    const std::string t = DefaultInterpretationTitle(Natal(1, 1, 0), {longName, "", ""});
    EXPECT_EQ(t, std::string(kTitleLength, 'x'));
    // Cut by characters, not bytes: no half of a Czech letter, no space left at the end.
    const std::string czech = DefaultInterpretationTitle(Natal(1, 0, 0, 1, 2), {std::string(252, 'x'), "Š", "Ř"});
    EXPECT_EQ(czech, std::string(252, 'x') + " ř");
}

}  // namespace
