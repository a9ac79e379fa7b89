// Colour texts of the settings and the colour schemes: a colour name or "#"
// and hexadecimal digits, turned into ARGB values and back. The accepted forms
// are those the wheel's colour reader takes:
//   - a named colour of the SVG list (plus "transparent"), letter case, spaces
//     and tabs ignored ("royalblue", "RoyalBlue", "Royal Blue");
//   - "#" and 3 (RGB), 6 (RRGGBB), 8 (AARRGGBB), 9 (RRRGGGBBB) or 12
//     (RRRRGGGGBBBB) hexadecimal digits, either case.
// Blanks around the text are ignored. Anything else is no colour.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/Settings.h"

// The ARGB value of a colour text; nothing when the text is no colour.
std::optional<std::uint32_t> ParseColorText(std::string_view text);
// The colour of a text, else of the default text, else opaque black.
std::uint32_t ColorOfText(std::string_view text, std::string_view def);
// The colour of a colour setting: its stored text, else (no row, or a text that
// is no colour) the key's own default, as every drawing routine reads it.
std::uint32_t ColorOfSetting(const TextKey& key);

// The text the colour window stores for a colour: the name of a named colour
// with a capital first letter ("Red", "Royalblue"; of two names for one value
// the first in alphabetical order: "Aqua", "Gray"), otherwise "#" and eight
// upper-case hexadecimal digits, alpha first ("#FF123456").
std::string ColorText(std::uint32_t argb);
