// Aspect kinds, orb table and show flags.
#pragma once

#include <array>
#include <functional>
#include <vector>

#include "core/Konstanty.h"

namespace db { class Connection; }

// AspectList[1..20].Uhel and Zkratka (InitAspectList is declared in Konstanty.h).

// Aspect group of the orb table: 0..4 for aspects 1..5, 5 for aspects 6..20.
int AspectOrbGroup(int aspect);
// Orb class 1..18 of an object code (column of the orb table); 0 for a code
// that has none.
int OrbClassOf(int code);

// AspectShown[0..4][1..20] from the settings "UkazAspekt<slot>X<n>" (value "1"
// shown; default shown only for aspects 1..5).
void LoadAspectShowFlags();
// ObjectShown[0..4][1..30] from the settings "UkazObjekt<slot>X<n>" ("1" or "0";
// anything else, and no row, shown).
void LoadObjectShowFlags();
// BodySlots[1..30].Cislo from the settings "Objekt1".."Objekt30": a code of no
// chart object, or one listed in an earlier slot, leaves its slot empty (0),
// and the Sun to Saturn (1..7) are always listed once each, a missing one in
// its own slot when that is empty, else in the first empty slot.
void LoadBodySlotCodes();

// Set by the main window: ticks item n - 1 of its aspect check list exactly when
// shown[n] is true, n = 1..20. Unset, ShowAspectFlags does nothing.
extern std::function<void(const bool shown[kAspectKinds + 1])> ShowAspectFlagsHook;
// Hands AspectShown[CurrentChartSlot] to ShowAspectFlagsHook.
void ShowAspectFlags();

// One row of table "Orbis": columns "o1".."o18".
using OrbRow = std::array<int, kOrbColumns>;
// Fills OrbTable[1..108][1..18] from the rows of "Orbis" in rowid order. Missing
// rows repeat the last row given; no rows at all give orbs of 0. Values are held
// to the Byte range. Then refreshes the cached orb percentages.
void LoadOrbTable(const std::vector<OrbRow>& rows);
// Reads every row of table "Orbis" of the connection (personal.dbm) in rowid order
// and loads them as above (NULL reads as 0). False, with OrbTable and the
// percentages left as they were, when the table or a column "o1".."o18" cannot be read.
bool LoadOrbTable(db::Connection* conn);
// Reads the settings "orbis_partner" and "orbis_tranzit" (percent, default 50;
// "." or "," as decimal separator; an unreadable or infinite value gives the
// default, a negative one 0) into the numbers GetOrb uses. Called by LoadOrbTable; the
// orb window calls it after writing either setting.
void RefreshOrbSettings();

// Allowed orb in degrees of objects a and b (codes; a is the row, b the column)
// in aspect n (1..20) for a chart kind (1 natal, 2 partner, 3 transit): the table
// orb, scaled by the partner or transit percentage. 0 for an aspect out of range
// or a code without an orb class. No query, no allocation.
double GetOrb(int a, int b, int aspect, int chartKind);

// BodySlots[1..30].Nazev from the codes and the name tables (empty for code 0 or
// a code outside the tables).
void FillBodySlotNames();
