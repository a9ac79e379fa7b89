// The writes of the tree texts' editor: the current row of "Kelt" edited and
// posted (the table writes each post to the file at once). No row is added or deleted.
#pragma once

#include <string>

#include "db/Dataset.h"

namespace keltstore {

// Sets a column of the current tree, starting its edit; false when there is no current tree.
bool EditCurrentTree(db::Dataset& kelt, const std::string& field, const std::string& text);
// Writes a pending edit of the current tree (true when nothing is pending);
// false with the file's reason when it was refused: the edit is kept.
bool PostTreeEdit(db::Dataset& kelt, std::string* error);

}  // namespace keltstore
