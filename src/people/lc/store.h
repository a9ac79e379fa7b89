// Writes of the states window and the state dialog on the main window's tables
// "Stat" and "LC": every change reaches the file at once (one transaction per
// action) and the zone lookup follows it.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "db/Dataset.h"

using ColumnValues = std::vector<std::pair<std::string, db::Value>>;

// Writes the pending changes of a table to its file; false with the reason.
// A change the file refused stays pending.
bool WriteTableThrough(db::Dataset& table, std::string* error);

// Moves the rules table to the row of a state and year (filter switched off); false when it has none.
bool LocateRule(db::Dataset& lc, int state, int year);

// Edits the row of a state and year, or inserts it, with the given columns (the
// others keep what they hold) and writes it; false with the reason.
bool WriteRule(db::Dataset& lc, int state, int year, const ColumnValues& values, std::string* error);

// Deletes the row of a state and year and writes the deletion; false with the reason.
bool DeleteRule(db::Dataset& lc, int state, int year, std::string* error);

// For every state whose Skupina is 1, the EU summer time of the year with that
// state's own zone, as one Typ 1 row per state, all in one transaction.
bool SaveEuGroupYear(const db::Dataset& stat, db::Dataset& lc, int year, std::string* error);

// True when some place row (filter ignored) has the state.
bool StateUsedByPlace(const db::Dataset& mista, int stateId);

// Deletes the current state and every rule row of it in one transaction.
bool DeleteStateAndRules(db::Dataset& stat, db::Dataset& lc, std::string* error);

// Sets a rule row's stored value from a table row; NULL, text and any value
// that is not a finite number read as 0.
double StoredNumber(const db::Record& r, const std::string& field);
