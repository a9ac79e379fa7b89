// The shipped states by country code, read once from the seed's "personal.dbm".
#pragma once

#include <map>
#include <set>
#include <string>

namespace peopletest {

// Code -> the IDs of the shipped "Stat" rows with that code; a failure to open the
// seed is a test failure and gives an empty map.
const std::map<std::string, std::set<int>>& ShippedStateCodes();

}  // namespace peopletest
