// The rules of the lunar activity editor: the checks before a save with their
// notices, the phase classes ticked with waxing and waning, the signs of each
// element and the literal search.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "texts/lunar/edit_rules.h"

namespace {

ActivityDraft Draft(const std::string& text, std::vector<int> phases, std::vector<int> months) {
    ActivityDraft d;
    d.text = text;
    for (int p : phases) d.phases[size_t(p)] = true;
    for (int m : months) d.months[size_t(m)] = true;
    return d;
}

TEST(LunarEditRules, AnActivityNeedsATextAPhaseAndAMonthButNoSign) {
    struct Case {
        ActivityDraft draft;
        ActivityFault fault;
        int phrase;
    };
    const Case cases[] = {
        {Draft("Sowing", {1}, {4}), ActivityFault::None, 0},
        {Draft("", {1}, {4}), ActivityFault::NoText, 1324},
        {Draft(" \t\r\n", {1}, {4}), ActivityFault::NoText, 1324},  // blanks are no text
        {Draft("Sowing", {}, {4}), ActivityFault::NoPhase, 1325},
        {Draft("Sowing", {8}, {}), ActivityFault::NoMonth, 1326},
        {Draft("", {}, {}), ActivityFault::NoText, 1324},           // the first that fails
        {Draft("Sowing", {}, {}), ActivityFault::NoPhase, 1325},
        {Draft("Sowing", {8}, {12}), ActivityFault::None, 0},        // the last box of each counts
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.draft.text + " / " + std::to_string(c.phrase));
        EXPECT_EQ(CheckActivity(c.draft), c.fault);
        EXPECT_EQ(ActivityFaultPhrase(c.fault), c.phrase);
    }
    // Index 0 of the arrays is no phase and no month.
    ActivityDraft zero = Draft("Sowing", {}, {});
    zero.phases[0] = zero.months[0] = true;
    EXPECT_EQ(CheckActivity(zero), ActivityFault::NoPhase);
}

TEST(LunarEditRules, WaxingAndWaningBringTheirNeighboursAndTheElementsTheirSigns) {
    const std::vector<std::vector<int>> neighbours = {{}, {}, {}, {2, 4}, {}, {}, {}, {6, 0}};
    for (int box = 0; box < 8; ++box) EXPECT_EQ(NeighbourPhaseBoxes(box), neighbours[size_t(box)]) << box;
    EXPECT_TRUE(NeighbourPhaseBoxes(-1).empty());
    EXPECT_TRUE(NeighbourPhaseBoxes(8).empty());
    EXPECT_EQ(ElementSigns(0), (std::vector<int>{1, 5, 9}));    // fire
    EXPECT_EQ(ElementSigns(1), (std::vector<int>{2, 6, 10}));   // earth
    EXPECT_EQ(ElementSigns(2), (std::vector<int>{3, 7, 11}));   // air
    EXPECT_EQ(ElementSigns(3), (std::vector<int>{4, 8, 12}));   // water
    EXPECT_TRUE(ElementSigns(4).empty());
    EXPECT_TRUE(ElementSigns(-1).empty());
}

TEST(LunarEditRules, TheSearchIsLiteralAndCaseFolded) {
    struct Case {
        const char* description;
        const char* search;
        bool found;
    };
    const Case cases[] = {
        {"Řez květin", "řez", true},   {"Řez květin", "KVĚTIN", true}, {"Řez květin", "", true},
        {"Řez květin", "rez", false},  {"50% off", "%", true},         {"Sowing", "%", false},
        {"Sowing", "_", false},        {"a_b", "_", true},             {"Sowing", "Sowing beans", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ActivityMatches(c.description, c.search), c.found) << c.description << " / " << c.search;
}

}  // namespace
