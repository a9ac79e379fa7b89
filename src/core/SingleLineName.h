// The form in which a one-line name that a user typed or pasted is stored
// (a person, an event, a place, a state, a text set, a title).
#pragma once

#include <string>
#include <string_view>

// The name (UTF-8) with every control character (U+0000-U+001F, U+007F and
// U+0080-U+009F), the line and paragraph separators U+2028 and U+2029 and the
// direction embeddings, overrides and isolates (U+202A-U+202E, U+2066-U+2069)
// replaced by a space, and without leading or trailing spaces. Bytes that are
// no valid UTF-8 stay as they are.
std::string SingleLineName(std::string_view name);
