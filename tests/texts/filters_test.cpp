// The choice of interpretation texts: the filter expressions, the order of
// the filters of a chart and the rows they find.
#include <gtest/gtest.h>

#include "core/Konstanty.h"
#include "shell/Databases.h"
#include "texts/support/texts_fixture.h"
#include "texts/texty/filters.h"

namespace {

using textstest::TextsTest;

// Object, pair and natal-house filters allow 0 beside a chosen sign or house, so a general text
// matches a specific position, while the cusp filter pins Znameni1 exactly. The pair form keeps
// the "or 0" alternative even when the chosen value is itself 0, as in (Dum1=0 or Dum1=0). House
// 13 passes into the text unchanged.
TEST(Filters, ExpressionsOfTheFourForms) {
    struct Case {
        InterpretationFilter filter;
        const char* text;
    };
    const Case cases[] = {
        {ObjectFilter(1, 5, 10),
         "Typ=1 and Planeta1=1 and (Znameni1=5 or Znameni1=0) and (Dum1=10 or Dum1=0) and Aspekt=0 and Planeta2=0 and Dum2=0"},
        {ObjectFilter(1, 5, 13),
         "Typ=1 and Planeta1=1 and (Znameni1=5 or Znameni1=0) and (Dum1=13 or Dum1=0) and Aspekt=0 and Planeta2=0 and Dum2=0"},
        {CuspFilter(1, 3), "Typ=1 and Planeta1=31 and Znameni1=3 and Dum1=0 and Aspekt=0 and Znameni2=0 and Dum2=0"},
        {NatalHouseFilter(3, 4, 7),
         "Typ=3 and Planeta1=4 and Znameni1=0 and Dum1=0 and Aspekt=0 and Planeta2=0 and Znameni2=0 and Dum2=7"},
        {PairFilter(2, 1, 3, 0, 4, 2, 7, 0),
         "Typ=2 and Planeta1=1 and (Znameni1=3 or Znameni1=0) and (Dum1=0 or Dum1=0) and Aspekt=4 and Planeta2=2 and "
         "(Znameni2=7 or Znameni2=0) and (Dum2=0 or Dum2=0)"},
    };
    // The comparison is exact, so any change to spacing, parentheses or the order of the
    // conditions breaks these cases.
    for (const Case& c : cases) EXPECT_EQ(c.filter.Text(), c.text);
}

TEST(Filters, CrossAspectsAreReadNatalRowOuterColumnButCuspsTheOtherWay) {
    // Every cell this test does not set must read 0; the expectation on the reversed body pair
    // depends on this reset.
    ResetChartState();
    Aspects[4][3][7].Cislo = 2;   // natal body slot 3, outer body slot 7
    Aspects[4][33][40].Cislo = 4;  // two cusps: outer cusp 3 (row), natal cusp 10 (column)
    Aspects[4][40][33].Cislo = 5;
    // For two bodies the arguments are swapped: CrossAspect(4, 7, 3) reads Aspects[4][3][7], so
    // the reversed call reads the unset cell [7][3] and gets 0. For two cusps, slots 33 and 40,
    // the cell is read in the order given, so [33][40] gives 4 and [40][33] gives 5.
    EXPECT_EQ(CrossAspect(4, 7, 3).Cislo, 2);
    EXPECT_EQ(CrossAspect(4, 3, 7).Cislo, 0);
    EXPECT_EQ(CrossAspect(4, 33, 40).Cislo, 4);
    EXPECT_EQ(CrossAspect(4, 40, 33).Cislo, 5);
}

class FilterOrder : public TextsTest {};

TEST_F(FilterOrder, NatalChartWithoutBirthTimeReachesThePairOfSlots29And30) {
    ResetChartState();
    // Ten planets plus the two asteroid slots made active below; with HousesValid[2] false no cusp
    // filters are produced, and every house in a filter reads 13.
    ChooseBodies(10);
    BodySlots[29] = {129, "a"};
    BodySlots[30] = {130, "b"};
    BodyActive[2][29] = BodyActive[2][30] = true;
    HousesValid[2] = false;
    // Longitude 125 lies in sign 5 (125 / 30 = 4.17, counted from 1); the house 10 given here is
    // replaced by 13 because the chart has no valid houses.
    Place(2, 1, 125, 10);
    Aspects[2][1][2].Cislo = 1;
    Aspects[2][29][30].Cislo = 3;
    std::vector<std::string> got;
    NatalTextFilters(2, [&](const InterpretationFilter& f) { got.push_back(f.Text()); });
    // Ten planets and two asteroids, each followed by its pairs; no cusps.
    ASSERT_EQ(got.size(), 14u);
    // Index trace: 0 is the Sun and 1 its only pair, with the Moon, which was never placed and so
    // has sign 0. Entries 2 to 10 are the other nine planets, 11 is asteroid 129, 12 is its pair
    // with 130, and 13 is 130.
    EXPECT_EQ(got[0], ObjectFilter(1, 5, 13).Text());
    EXPECT_EQ(got[1], PairFilter(1, 1, 5, 13, 1, 2, 0, 13).Text());
    EXPECT_EQ(got[11], ObjectFilter(129, 0, 13).Text());
    EXPECT_EQ(got[12], PairFilter(1, 129, 0, 13, 3, 130, 0, 13).Text());
    EXPECT_EQ(got[13], ObjectFilter(130, 0, 13).Text());
}

TEST_F(FilterOrder, NatalChartWithHousesEndsWithTheCuspsAndPairsBodiesWithCusps) {
    ResetChartState();
    ChooseBodies(2);
    Cusps(2, 15);
    // Longitude 10 gives sign 1 and longitude 200 gives sign 7. The house arguments, 12 and 7,
    // appear unchanged in the filters because this chart has houses.
    Place(2, 1, 10, 12);
    Place(2, 2, 200, 7);
    Aspects[2][1][31].Cislo = 1;  // the Sun on the first cusp
    std::vector<std::string> got;
    NatalTextFilters(2, [&](const InterpretationFilter& f) { got.push_back(f.Text()); });
    // Two bodies, the one Sun-to-cusp pair, then the twelve cusps after all the bodies.
    ASSERT_EQ(got.size(), 2u + 1u + 12u);
    EXPECT_EQ(got[0], ObjectFilter(1, 1, 12).Text());
    // The cusp side of the pair is slot 31 in sign 1 with house 13, because a cusp is given no
    // house.
    EXPECT_EQ(got[1], PairFilter(1, 1, 1, 12, 1, 31, 1, 13).Text());
    EXPECT_EQ(got[2], ObjectFilter(2, 7, 7).Text());
    EXPECT_EQ(got[3], CuspFilter(1, 1).Text());
    EXPECT_EQ(got[14], CuspFilter(12, 12).Text());
}

TEST_F(FilterOrder, PartnerWithoutHousesAgainstNatalWithHouses) {
    ResetChartState();
    ChooseBodies(2);
    // The natal chart has houses starting at 0, while HousesValid[3] = false leaves the partner
    // chart without them.
    Cusps(2, 0);
    HousesValid[3] = false;
    // The fifth argument is the natal house the partner body falls in; it reaches Dum2 of the
    // natal-house filter and the first house of the pair filter stays 0.
    Place(3, 1, 45, 0, 2);
    Place(3, 2, 100, 0, 4);
    Place(2, 1, 50, 2);
    Aspects[3][1][1].Cislo = 1;   // natal Sun, partner Sun
    Aspects[3][40][2].Cislo = 4;  // natal cusp 10, partner Moon
    std::vector<std::string> got;
    PartnerTransitTextFilters(3, [&](const InterpretationFilter& f) { got.push_back(f.Text()); });
    // Each partner body yields its natal-house filter followed by its pairs: partner Sun (sign 2
    // from longitude 45) with the natal Sun (sign 2 from 50, natal house 2), then partner Moon
    // (sign 4 from 100) with natal cusp slot 40 in sign 10.
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(got[0], NatalHouseFilter(2, 1, 2).Text());
    EXPECT_EQ(got[1], PairFilter(2, 1, 2, 0, 1, 1, 2, 2).Text());
    EXPECT_EQ(got[2], NatalHouseFilter(2, 2, 4).Text());
    EXPECT_EQ(got[3], PairFilter(2, 2, 4, 0, 4, 40, 10, 0).Text());
}

TEST_F(FilterOrder, EveryPassingRowIsWrittenInIndexOrder) {
    ASSERT_TRUE(DB.texty.exec("CREATE TABLE T (Typ integer, Planeta1 integer, Znameni1 integer, Dum1 integer, "
                              "Aspekt integer, Planeta2 integer, Znameni2 integer, Dum2 integer, Titul text, Vyklad text)"));
    // Inserted out of order: both conditions, sign only, neither, house only, another sign.
    const char* rows[] = {"(1,1,5,10,0,0,0,0,'both','x')", "(1,1,5,0,0,0,0,0,'sign','x')", "(1,1,0,0,0,0,0,0,'none','x')",
                          "(1,1,0,10,0,0,0,0,'house','x')", "(1,1,6,0,0,0,0,0,'other sign','x')",
                          "(1,1,NULL,NULL,NULL,NULL,NULL,NULL,'nulls','x')"};
    for (const char* r : rows) ASSERT_TRUE(DB.texty.exec(std::string("INSERT INTO T VALUES ") + r));
    // OpenSet makes T the active set, so DB.Astro() below reads this table.
    OpenSet("T");
    std::vector<std::string> titles;
    // The expected order runs by Znameni1 and then Dum1, not by insertion order: (0,0), (0,10),
    // (5,0), (5,10). The sign-6 row fails the sign condition.
    ApplyInterpretationFilter(*DB.Astro(), ObjectFilter(1, 5, 10),
                              [&](const std::string& t, const std::string&) { titles.push_back(t); });
    // A NULL key is no "none": the row passes no filter.
    EXPECT_EQ(titles, (std::vector<std::string>{"none", "house", "sign", "both"}));
    titles.clear();
    // With house 13 the rows keyed to house 10 drop out, leaving only those with house 0.
    ApplyInterpretationFilter(*DB.Astro(), ObjectFilter(1, 5, 13),
                              [&](const std::string& t, const std::string&) { titles.push_back(t); });
    EXPECT_EQ(titles, (std::vector<std::string>{"none", "sign"}));
}

// Every key column alone NULL keeps the row out; a NULL or blob title or text
// is written as empty, a text with a NUL byte without it.
TEST_F(FilterOrder, NullKeysMatchNothingAndOnlyTextIsWritten) {
    ASSERT_TRUE(DB.texty.exec("CREATE TABLE T (Typ integer, Planeta1 integer, Znameni1 integer, Dum1 integer, "
                              "Aspekt integer, Planeta2 integer, Znameni2 integer, Dum2 integer, Titul text, Vyklad text)"));
    // Znameni2 is left out because an object filter sets no condition on it, so a NULL there would
    // not keep the row out.
    const char* keys[] = {"Typ", "Planeta1", "Znameni1", "Dum1", "Aspekt", "Planeta2", "Dum2"};
    for (const char* k : keys) {
        // Each row is inserted with all keys 0 so that it matches, and then exactly one key is set
        // to NULL; its title names that key in case one slips through.
        ASSERT_TRUE(DB.texty.exec("INSERT INTO T VALUES (1,1,0,0,0,0,0,0,'null " + std::string(k) + "','x')"));
        ASSERT_TRUE(DB.texty.exec("UPDATE T SET " + std::string(k) + " = NULL WHERE Titul = 'null " + k + "'"));
    }
    ASSERT_TRUE(DB.texty.exec("INSERT INTO T VALUES (1,1,0,0,0,0,0,0,'blob',X'41424300444546')"));
    ASSERT_TRUE(DB.texty.exec("INSERT INTO T VALUES (1,1,0,0,0,0,0,0,NULL,'no title')"));
    ASSERT_TRUE(DB.texty.exec("INSERT INTO T VALUES (1,1,0,0,0,0,0,0,X'00',CAST(X'4A4B004C' AS TEXT))"));
    OpenSet("T");
    std::vector<std::pair<std::string, std::string>> got;
    // All three writable rows share the same key, so they arrive in insertion order.
    ApplyInterpretationFilter(*DB.Astro(), ObjectFilter(1, 5, 10),
                              [&](const std::string& t, const std::string& v) { got.emplace_back(t, v); });
    const std::vector<std::pair<std::string, std::string>> expected{{"blob", ""}, {"", "no title"}, {"", "JKL"}};
    EXPECT_EQ(got, expected);
}

}  // namespace
