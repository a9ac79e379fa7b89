// How many of the report's text look-ups find a text in a set, over random
// charts computed with the shipped objects and aspects.
#pragma once

#include <map>
#include <random>
#include <string>
#include <vector>

namespace textcoverage {

struct Share {
    long lookups = 0;
    long found = 0;
    double percent() const { return lookups ? 100.0 * double(found) / double(lookups) : 0.0; }
};

// Figures of one set. `all` counts every look-up of the report; `listed` only
// those of the combinations the shipped sets are written for (Sun to Pluto, the
// north node and Lilith, the Ascendant and MC as aspect partners, every cusp).
struct Figures {
    std::map<std::string, Share> all, listed;  // by kind: natal-sign, natal-aspect, ...
    std::map<std::pair<std::string, int>, Share> listedByFirst;  // `listed` by kind and Planeta1
    Share natal, partner, transit;             // every look-up of that report
};

// Chart slot `slot` := a random moment of 1900..2049 (zone +1) at a random place
// between 55° south and 55° north, with the birth time known, Placidus and ID 1.
void RandomMoment(std::mt19937& rng, int slot);

// Computes `charts` random natal, partner and transit charts (seeded by `seed`)
// with the settings of <seedDir>/personal.dbm and looks their texts up in each
// set of <seedDir>/texty.dbm. Empty with a message in `error` when the seed
// databases cannot be read.
std::map<std::string, Figures> Measure(const std::string& seedDir, const std::vector<std::string>& sets,
                                       int charts, unsigned seed, std::string* error);

}  // namespace textcoverage
