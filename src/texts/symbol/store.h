// Writes of the degree symbolism window on the main window's table "Symbol".
// A post reaches the file at once through the table's hooks; a removal with
// the table's next write (at the latest when the program closes).
#pragma once

#include "db/Dataset.h"
#include "texts/symbol/rules.h"

// The row of a system and degree (the table moved onto it), or none.
DegreeTexts ReadDegree(db::Dataset& symbol, int system, int degree);

// Leaves a degree with the text typed into language column `column`: inserts,
// updates or removes its row as LeaveDegree says. A pending edit of the table
// is posted first. False when the table refused the change.
bool LeaveDegreeText(db::Dataset& symbol, int system, int degree, int column, const std::string& typed);
