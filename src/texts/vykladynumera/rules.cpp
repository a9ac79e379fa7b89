/*
 * Pure rules of the numerology editor, with no widgets or writes. ChoiceOfControls turns the
 * controls' item indices into a choice. The handlers pass that choice to the filter, which calls
 * RowMatches for each row, and to NewTextHeading. CheckNumeraText decides whether a pending row
 * may be posted.
 */
#include "texts/vykladynumera/rules.h"

#include <algorithm>
#include <cctype>

#include "core/Phrases.h"

namespace numerology {

namespace {

// True also for an empty string, since all_of over no characters holds, so both "" and " \n" count
// as blank. The unsigned char parameter keeps isspace defined for UTF-8 bytes above 127.
bool Blank(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

}  // namespace

NumeraChoice ChoiceOfControls(int radioItem, int numberItem, int timesItem) {
    NumeraChoice c;
    c.kind = radioItem == 1 ? 2 : 1;
    // An index outside the range is clamped: -1 (no item) gives number 1, and 12 gives 9.
    c.number = std::clamp(numberItem, 0, 8) + 1;
    c.times = std::clamp(timesItem, 0, 9);
    return c;
}

bool RowMatches(const NumeraChoice& c, const db::Record& r) {
    if (r.asInt("Typ") != c.kind || r.asInt("Cislo") != c.number) return false;
    return c.kind != 2 || r.asInt("Krat") == c.times;
}

std::string NewTextHeading(const NumeraChoice& c) {
    if (c.kind == 2) return GetPhrase(434) + " " + std::to_string(c.number) + ": " + std::to_string(c.times) + "x";
    return GetPhrase(166) + " " + std::to_string(c.number);
}

NumeraFault CheckNumeraText(const std::string& heading, const std::string& text) {
    if (Blank(heading)) return NumeraFault::EmptyHeading;
    if (Blank(text)) return NumeraFault::EmptyText;
    return NumeraFault::None;
}

}  // namespace numerology
