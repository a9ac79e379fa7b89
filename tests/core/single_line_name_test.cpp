// The stored form of a one-line name: control, separator and direction
// characters become spaces, the ends lose their spaces, the rest stays.
#include <gtest/gtest.h>

#include <string>

#include "core/SingleLineName.h"

namespace {

TEST(SingleLineName, BreakingCharactersBecomeSpacesAndTheEndsAreTrimmed) {
    struct Case {
        std::string typed, stored;
    } cases[] = {
        {"Jan Novák", "Jan Novák"},
        {"  Jan Novák  ", "Jan Novák"},
        {"Jan\r\nNovák", "Jan  Novák"},
        {"Jan\tNovák\n", "Jan Novák"},
        {"\x1b[31mRed", "[31mRed"},
        {std::string("a\0b", 3), "a b"},
        {"a\x7f" "b", "a b"},
        {"a\xc2\x85" "b", "a b"},                 // U+0085 next line
        {"a\xc2\xa0" "b", "a\xc2\xa0" "b"},       // U+00A0 no-break space stays
        {"a\xe2\x80\xa8" "b\xe2\x80\xa9", "a b"}, // U+2028, U+2029
        {"\xe2\x80\xae" "kaP", "kaP"},            // U+202E right-to-left override
        {"a\xe2\x80\xaa" "b\xe2\x81\xa6" "c\xe2\x81\xa9", "a b c"},
        {"a\xe2\x80\xa7" "b", "a\xe2\x80\xa7" "b"},  // U+2027 hyphenation point stays
        {"Šťastná Žofie", "Šťastná Žofie"},
        {"\xff\xfe name", "\xff\xfe name"},       // no UTF-8: kept
        {"\r\n\t ", ""},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(SingleLineName(c.typed), c.stored) << c.typed;
}

}  // namespace
