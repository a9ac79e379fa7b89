// The state of a geocoded place in a country that the states table divides
// into several rows: the rule of its country code, chosen from the names of the
// reverse geocoder's administrative areas, their ISO 3166-2 codes and the
// marker's position. Names are compared without regard to letter case and
// accents: "equals" is the whole text, "contains" a part of it from the start of
// a word. A state name also matches by the region codes it stands for, so an
// answer in any language is placed by its codes.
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
    std::vector<std::string> codes;      // ISO 3166-2 codes of the answer's regions ("RU-SAM")
};

// The state ID chosen by the rule of the code among `idsWithCode` (the IDs of
// the states rows whose code it is), or -1: no rule for the code, no rule step
// matched, or the ID it names is not among them. A Russian region west of
// 70° E goes to Moscow time only when the answer has no region code or its
// code is one of the Moscow-time regions; any other code is left undetermined.
// A region whose clocks differ from the shared row it falls in (Queensland,
// Arizona, ...) gets its own row when the table has it.
int RegionRuleStateId(const RegionInput& in, const std::set<int>& idsWithCode);

// The nineteen codes that have a rule, in the order they are tried.
const std::vector<std::string>& RegionRuleCodes();
// Every (code, ID) that a rule can choose.
std::vector<std::pair<std::string, int>> RegionRuleIds();
