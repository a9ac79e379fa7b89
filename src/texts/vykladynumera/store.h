// Writes of the numerology text editor on the main window's table "Numera":
// only the two columns of the current language are written; the table's
// after-post handler writes each post to the file at once.
#pragma once

#include <string>

#include "db/Dataset.h"
#include "texts/vykladynumera/rules.h"

namespace numerology {

// Shows only the rows of the choice (the filter switched off, set, switched on).
void FilterNumera(db::Dataset& numera, const NumeraChoice& c);
// The whole table again.
void UnfilterNumera(db::Dataset& numera);

// Starts a new row of the choice in insert state with its heading in the
// current language's heading column; the other columns stay null.
void StartNumeraText(db::Dataset& numera, const NumeraChoice& c, const std::string& heading);
// Puts a heading or a text into the current language's column, starting an
// edit of the current row when the table is browsing; false without a row.
bool SetNumeraHeading(db::Dataset& numera, const std::string& heading);
bool SetNumeraText(db::Dataset& numera, const std::string& text);
// Posts the pending row; false when the post or its write was refused.
bool PostNumera(db::Dataset& numera);
// Deletes the current row; false when there is none.
bool DeleteNumera(db::Dataset& numera);

}  // namespace numerology
