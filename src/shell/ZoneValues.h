// The stored zone offsets and rule rows that the zone lookup (Zone.h) uses, and
// those it leaves out: an offset that is no finite number within 16 hours of
// universal time, a rule row of another `Typ` than 0, 1 or 2 or whose window
// bounds are no dates. In an LCRule a stored value that is no number is NaN and
// an unknown `Typ` is -1.
#pragma once

#include <string>
#include <vector>

#include "shell/Zone.h"

// The widest zone offset the lookup uses, in hours either side of universal time.
inline constexpr double kZoneOffsetLimit = 16;
// A stored offset the lookup uses: a finite number within the limit.
bool UsableZoneOffset(double hours);
// A rule row the lookup uses: `Typ` 0, 1 or 2, the offsets of its kind usable and
// its window bounds dates. Any other row counts as no row for its year.
bool UsableRule(const LCRule& rule);

// A state whose stored values the lookup leaves out: its own "Zona" (the state
// then gives 0, as an unknown state does) and the years of its unusable rule rows.
struct LeftOutZone {
    int state = 0;
    std::string name;
    bool ownZone = false;
    std::vector<int> years;  // ascending
};
// Every such state of the file, by ID, named in the language (0 Czech, 1 Slovak, 2 English).
std::vector<LeftOutZone> LeftOutZoneValues(db::Connection& personal, int language);
