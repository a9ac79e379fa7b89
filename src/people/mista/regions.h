// The state of a geocoded place in a country that the states table divides
// into several rows: the rule of its country code, chosen from the names of the
// reverse geocoder's administrative areas and the marker's position. Texts are
// compared exactly as the service answers them (letter case and accents count):
// "equals" is the whole text, "contains" any part of it.
#pragma once

#include <set>
#include <string>
#include <utility>
#include <vector>

struct RegionInput {
    std::string code;    // two-letter country code
    std::string State;   // first-level administrative area
    std::string Region;  // second-level administrative area
    std::string City;    // locality
    double latitude = 0, longitude = 0;  // of the marker, north and east positive
};

// The state ID chosen by the rule of the code among `idsWithCode` (the IDs of
// the states rows whose code it is), or -1: no rule for the code, no rule step
// matched, or the ID it names is not among them. A region whose clocks differ
// from the shared row it falls in (Queensland, Arizona, ...) gets its own row
// when the table has it.
int RegionRuleStateId(const RegionInput& in, const std::set<int>& idsWithCode);

// The nineteen codes that have a rule, in the order they are tried.
const std::vector<std::string>& RegionRuleCodes();
// Every (code, ID) that a rule can choose.
std::vector<std::pair<std::string, int>> RegionRuleIds();
