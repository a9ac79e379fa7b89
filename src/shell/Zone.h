// Zone offset of a state at a local moment, by table "Stat" and the yearly rules of "LC".
#pragma once

#include <map>
#include <utility>

namespace db { class Connection; }

struct LCRule {
    int Typ = 0;
    double Standard = 0;
    double Start1 = 0, Stop1 = 0, Posun1 = 0;
    double Start2 = 0, Stop2 = 0, Posun2 = 0;
};

// The whole of "Stat" and "LC" in memory, whatever filters the windows set.
struct ZoneTables {
    std::map<int, double> zones;                   // state ID -> standard offset
    std::map<std::pair<int, int>, LCRule> rules;   // (state ID, year) -> first rule row
    bool loaded = false;
};

// Loads the tables from personal.dbm; false when they cannot be read.
bool LoadZoneTables(db::Connection& personal);
// From now on the lookup follows the main window's tables "Stat" and "LC":
// built from all their rows (their filters ignored, posted changes included)
// and built again after every change of either table. Until "LC" is read
// (Databases::LC), a state's rules come from the file when it is first asked for.
void FollowMainWindowZoneTables();
// Replaces the tables (tests) and marks them loaded.
void SetZoneTables(ZoneTables tables);
// Drops the tables so that the next lookup reads them again (after an edit of "Stat" or "LC").
void InvalidateZoneTables();

// Offset in hours east of UT of the state at the local moment (day count + time fraction).
// A state that "Stat" does not have gives 0.
double ZoneOffsetAt(int stateId, double localMoment);

// The zone offset (hours) that shows a universal moment (Julian day) in local
// time at a state: z := ZoneOffsetAt(state, t + z0/24) with z0 :=
// ZoneOffsetAt(state, t), both moments read as local, so that the hour after a
// change of summer time is shown right.
double LocalZoneOf(int state, double jd);
// That local moment as a day count with the time of day.
double LocalMomentOf(int state, double jd);
