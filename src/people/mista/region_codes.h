// The ISO 3166-2 codes of the regions that the region rules name, so that an
// answer which carries region codes is placed by them whatever language its
// names are in. Derived once from Debian's iso-codes ("iso_3166-2.json") by the
// English names; a test checks it against that file.
#pragma once

#include <string>
#include <vector>

struct RegionCodeEntry {
    const char* country;  // two-letter country code
    const char* name;     // a name as a rule writes it
    std::vector<const char*> codes;
};

// Every (country, name) of the rules that stands for ISO 3166-2 regions.
const std::vector<RegionCodeEntry>& RegionCodeTable();
// The codes a rule's name stands for in a country; empty when it names none.
const std::vector<const char*>& RegionCodesOf(const std::string& country, const std::string& name);
// The regions of Russia west of 70 degrees east that keep Moscow time (and those
// whose own rows are taken from the Moscow row).
const std::vector<const char*>& MoscowTimeRegionCodes();
