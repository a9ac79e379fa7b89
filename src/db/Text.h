// Literal text matching with simple Unicode case folding (Latin, Greek,
// Cyrillic), used by locate and by the filter predicates of the windows.
#pragma once

#include <string>
#include <string_view>

namespace db {

// The text with every letter replaced by its simple case fold (UTF-8 in and out;
// invalid bytes are kept as they are).
std::string FoldCase(std::string_view text);
// Equal after case folding.
bool EqualsFolded(std::string_view a, std::string_view b);
// True when `text` begins with `prefix`, literally, after case folding.
bool StartsWithFolded(std::string_view text, std::string_view prefix);
// True when `needle` occurs in `haystack`, literally (no wildcards), after case folding.
bool ContainsFolded(std::string_view haystack, std::string_view needle);

}  // namespace db
