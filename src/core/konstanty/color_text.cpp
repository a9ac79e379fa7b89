// Colour texts: the named colours and the "#" forms.
#include "core/ColorText.h"

#include <algorithm>
#include <cctype>
#include <iterator>

namespace {

// An entry of the name table. ParseName finds entries by binary search over name, and ColorText
// scans for the first entry with a given value, so a new entry that breaks the sorted order makes
// lookups by name miss.
struct NamedColor {
    const char* name;  // lower case, in alphabetical order
    // Alpha in bits 24..31, then red, green and blue, eight bits each, packed the same way as
    // ParseHex packs them.
    std::uint32_t argb;
};

// The SVG colour names and "transparent".
constexpr NamedColor kNamedColors[] = {
    {"aliceblue", 0xFFF0F8FFu},
    {"antiquewhite", 0xFFFAEBD7u},
    {"aqua", 0xFF00FFFFu},
    {"aquamarine", 0xFF7FFFD4u},
    {"azure", 0xFFF0FFFFu},
    {"beige", 0xFFF5F5DCu},
    {"bisque", 0xFFFFE4C4u},
    {"black", 0xFF000000u},
    {"blanchedalmond", 0xFFFFEBCDu},
    {"blue", 0xFF0000FFu},
    {"blueviolet", 0xFF8A2BE2u},
    {"brown", 0xFFA52A2Au},
    {"burlywood", 0xFFDEB887u},
    {"cadetblue", 0xFF5F9EA0u},
    {"chartreuse", 0xFF7FFF00u},
    {"chocolate", 0xFFD2691Eu},
    {"coral", 0xFFFF7F50u},
    {"cornflowerblue", 0xFF6495EDu},
    {"cornsilk", 0xFFFFF8DCu},
    {"crimson", 0xFFDC143Cu},
    {"cyan", 0xFF00FFFFu},
    {"darkblue", 0xFF00008Bu},
    {"darkcyan", 0xFF008B8Bu},
    {"darkgoldenrod", 0xFFB8860Bu},
    {"darkgray", 0xFFA9A9A9u},
    {"darkgreen", 0xFF006400u},
    {"darkgrey", 0xFFA9A9A9u},
    {"darkkhaki", 0xFFBDB76Bu},
    {"darkmagenta", 0xFF8B008Bu},
    {"darkolivegreen", 0xFF556B2Fu},
    {"darkorange", 0xFFFF8C00u},
    {"darkorchid", 0xFF9932CCu},
    {"darkred", 0xFF8B0000u},
    {"darksalmon", 0xFFE9967Au},
    {"darkseagreen", 0xFF8FBC8Fu},
    {"darkslateblue", 0xFF483D8Bu},
    {"darkslategray", 0xFF2F4F4Fu},
    {"darkslategrey", 0xFF2F4F4Fu},
    {"darkturquoise", 0xFF00CED1u},
    {"darkviolet", 0xFF9400D3u},
    {"deeppink", 0xFFFF1493u},
    {"deepskyblue", 0xFF00BFFFu},
    {"dimgray", 0xFF696969u},
    {"dimgrey", 0xFF696969u},
    {"dodgerblue", 0xFF1E90FFu},
    {"firebrick", 0xFFB22222u},
    {"floralwhite", 0xFFFFFAF0u},
    {"forestgreen", 0xFF228B22u},
    {"fuchsia", 0xFFFF00FFu},
    {"gainsboro", 0xFFDCDCDCu},
    {"ghostwhite", 0xFFF8F8FFu},
    {"gold", 0xFFFFD700u},
    {"goldenrod", 0xFFDAA520u},
    {"gray", 0xFF808080u},
    {"green", 0xFF008000u},
    {"greenyellow", 0xFFADFF2Fu},
    {"grey", 0xFF808080u},
    {"honeydew", 0xFFF0FFF0u},
    {"hotpink", 0xFFFF69B4u},
    {"indianred", 0xFFCD5C5Cu},
    {"indigo", 0xFF4B0082u},
    {"ivory", 0xFFFFFFF0u},
    {"khaki", 0xFFF0E68Cu},
    {"lavender", 0xFFE6E6FAu},
    {"lavenderblush", 0xFFFFF0F5u},
    {"lawngreen", 0xFF7CFC00u},
    {"lemonchiffon", 0xFFFFFACDu},
    {"lightblue", 0xFFADD8E6u},
    {"lightcoral", 0xFFF08080u},
    {"lightcyan", 0xFFE0FFFFu},
    {"lightgoldenrodyellow", 0xFFFAFAD2u},
    {"lightgray", 0xFFD3D3D3u},
    {"lightgreen", 0xFF90EE90u},
    {"lightgrey", 0xFFD3D3D3u},
    {"lightpink", 0xFFFFB6C1u},
    {"lightsalmon", 0xFFFFA07Au},
    {"lightseagreen", 0xFF20B2AAu},
    {"lightskyblue", 0xFF87CEFAu},
    {"lightslategray", 0xFF778899u},
    {"lightslategrey", 0xFF778899u},
    {"lightsteelblue", 0xFFB0C4DEu},
    {"lightyellow", 0xFFFFFFE0u},
    {"lime", 0xFF00FF00u},
    {"limegreen", 0xFF32CD32u},
    {"linen", 0xFFFAF0E6u},
    {"magenta", 0xFFFF00FFu},
    {"maroon", 0xFF800000u},
    {"mediumaquamarine", 0xFF66CDAAu},
    {"mediumblue", 0xFF0000CDu},
    {"mediumorchid", 0xFFBA55D3u},
    {"mediumpurple", 0xFF9370DBu},
    {"mediumseagreen", 0xFF3CB371u},
    {"mediumslateblue", 0xFF7B68EEu},
    {"mediumspringgreen", 0xFF00FA9Au},
    {"mediumturquoise", 0xFF48D1CCu},
    {"mediumvioletred", 0xFFC71585u},
    {"midnightblue", 0xFF191970u},
    {"mintcream", 0xFFF5FFFAu},
    {"mistyrose", 0xFFFFE4E1u},
    {"moccasin", 0xFFFFE4B5u},
    {"navajowhite", 0xFFFFDEADu},
    {"navy", 0xFF000080u},
    {"oldlace", 0xFFFDF5E6u},
    {"olive", 0xFF808000u},
    {"olivedrab", 0xFF6B8E23u},
    {"orange", 0xFFFFA500u},
    {"orangered", 0xFFFF4500u},
    {"orchid", 0xFFDA70D6u},
    {"palegoldenrod", 0xFFEEE8AAu},
    {"palegreen", 0xFF98FB98u},
    {"paleturquoise", 0xFFAFEEEEu},
    {"palevioletred", 0xFFDB7093u},
    {"papayawhip", 0xFFFFEFD5u},
    {"peachpuff", 0xFFFFDAB9u},
    {"peru", 0xFFCD853Fu},
    {"pink", 0xFFFFC0CBu},
    {"plum", 0xFFDDA0DDu},
    {"powderblue", 0xFFB0E0E6u},
    {"purple", 0xFF800080u},
    {"red", 0xFFFF0000u},
    {"rosybrown", 0xFFBC8F8Fu},
    {"royalblue", 0xFF4169E1u},
    {"saddlebrown", 0xFF8B4513u},
    {"salmon", 0xFFFA8072u},
    {"sandybrown", 0xFFF4A460u},
    {"seagreen", 0xFF2E8B57u},
    {"seashell", 0xFFFFF5EEu},
    {"sienna", 0xFFA0522Du},
    {"silver", 0xFFC0C0C0u},
    {"skyblue", 0xFF87CEEBu},
    {"slateblue", 0xFF6A5ACDu},
    {"slategray", 0xFF708090u},
    {"slategrey", 0xFF708090u},
    {"snow", 0xFFFFFAFAu},
    {"springgreen", 0xFF00FF7Fu},
    {"steelblue", 0xFF4682B4u},
    {"tan", 0xFFD2B48Cu},
    {"teal", 0xFF008080u},
    {"thistle", 0xFFD8BFD8u},
    {"tomato", 0xFFFF6347u},
    {"transparent", 0x00000000u},
    {"turquoise", 0xFF40E0D0u},
    {"violet", 0xFFEE82EEu},
    {"wheat", 0xFFF5DEB3u},
    {"white", 0xFFFFFFFFu},
    {"whitesmoke", 0xFFF5F5F5u},
    {"yellow", 0xFFFFFF00u},
    {"yellowgreen", 0xFF9ACD32u},
};

// These are the six white-space characters of the C locale, tested directly so that neither the
// locale nor the signedness of char changes the result.
constexpr bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// Returns a view into the caller's text without copying it, so the result is valid only while that
// text lives; "  #FFF\n" becomes "#FFF".
std::string_view Trimmed(std::string_view t) {
    while (!t.empty() && IsBlank(t.front())) t.remove_prefix(1);
    while (!t.empty() && IsBlank(t.back())) t.remove_suffix(1);
    return t;
}

// Any other character gives -1, which Hex takes as a refusal of the whole text.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The value of n hexadecimal digits; nothing when one is not a digit.
std::optional<std::uint32_t> Hex(std::string_view digits) {
    // More than eight digits wrap modulo 2^32. ParseHex uses the full-length call only as a yes or
    // no, and it reads values from parts of at most four digits.
    std::uint32_t v = 0;
    for (char c : digits) {
        const int d = HexDigit(c);
        if (d < 0) return std::nullopt;
        // For example, "1F" gives 1*16 + 15 = 31.
        v = v * 16 + std::uint32_t(d);
    }
    return v;
}

// Takes the digits after the '#'. Only lengths 3, 6, 8, 9 and 12 give a colour; an empty text
// passes the digit check (value 0) and is then refused by the default case.
std::optional<std::uint32_t> ParseHex(std::string_view d) {
    // Every digit first, so that a stray character anywhere refuses the text.
    if (!Hex(d)) return std::nullopt;
    // The optional is dereferenced unchecked: the check above has already shown every digit valid,
    // so every substring parses.
    auto part = [&](size_t from, size_t len) { return *Hex(d.substr(from, len)); };
    std::uint32_t a = 0xFF, r, g, b;
    switch (d.size()) {
    // Each single digit is doubled by multiplying by 17: "#F80" gives r = 15*17 = 255, g = 8*17 =
    // 136, b = 0, so 0xFFFF8800.
    case 3: r = part(0, 1) * 17, g = part(1, 1) * 17, b = part(2, 1) * 17; break;
    case 6: r = part(0, 2), g = part(2, 2), b = part(4, 2); break;
    // Eight digits are AARRGGBB, alpha first, which is the form ColorText writes.
    case 8: a = part(0, 2), r = part(2, 2), g = part(4, 2), b = part(6, 2); break;
    // Longer components keep their leading eight bits.
    case 9: r = part(0, 3) >> 4, g = part(3, 3) >> 4, b = part(6, 3) >> 4; break;
    // For example, "#FFFF00000000" gives r = 0xFFFF >> 8 = 0xFF.
    case 12: r = part(0, 4) >> 8, g = part(4, 4) >> 8, b = part(8, 4) >> 8; break;
    default: return std::nullopt;
    }
    // a stays 0xFF for every length except eight, so only the eight-digit form can carry alpha.
    return (a << 24) | (r << 16) | (g << 8) | b;
}

// Texts over 255 characters are refused before copying. Spaces and tabs are dropped anywhere, so
// "Light Blue" matches "lightblue". Bytes from 0x80 up refuse the text, and the rest are
// lower-cased.
std::optional<std::uint32_t> ParseName(std::string_view t) {
    if (t.size() > 255) return std::nullopt;
    std::string key;
    key.reserve(t.size());
    for (char c : t) {
        if (c == ' ' || c == '\t') continue;
        if (static_cast<unsigned char>(c) >= 0x80) return std::nullopt;
        key.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
    const auto* end = std::end(kNamedColors);
    // The comparator holds while an entry's name sorts before the key, so the search stops at the
    // first name not below it; "lightblu" lands on "lightblue" and fails the equality test that
    // follows.
    const auto* it = std::lower_bound(std::begin(kNamedColors), end, key,
                                      [](const NamedColor& n, const std::string& k) { return k.compare(n.name) > 0; });
    if (it == end || key != it->name) return std::nullopt;
    return it->argb;
}

}  // namespace

// The text is trimmed first, and a trimmed empty text gives nothing. A leading '#' selects the hex
// forms; "# FFF" is refused because the blank after '#' is not a digit.
std::optional<std::uint32_t> ParseColorText(std::string_view text) {
    const std::string_view t = Trimmed(text);
    if (t.empty()) return std::nullopt;
    if (t.front() == '#') return ParseHex(t.substr(1));
    return ParseName(t);
}

// Falls back to def when text is not a colour, and to opaque black when def is not one either.
std::uint32_t ColorOfText(std::string_view text, std::string_view def) {
    if (auto c = ParseColorText(text)) return *c;
    if (auto c = ParseColorText(def)) return *c;
    return 0xFF000000u;
}

// key.def serves twice: as the default passed to ReadSetting, and as the fallback ColorOfText
// parses when the stored text is not a colour.
std::uint32_t ColorOfSetting(const TextKey& key) { return ColorOfText(ReadSetting(key.name, key.def), key.def); }

// The inverse of ParseColorText. A value in the table gives its name with the first letter
// upper-cased, which ParseName reads back after lower-casing; 0xFF00FFFF gives "Aqua", not "Cyan".
// Any other value gives "#" and eight hex digits.
std::string ColorText(std::uint32_t argb) {
    // The table is in alphabetical order, so the first match is the first name.
    for (const NamedColor& n : kNamedColors)
        if (n.argb == argb) {
            std::string s = n.name;
            s[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(s[0])));
            return s;
        }
    static const char* const digits = "0123456789ABCDEF";
    std::string s = "#";
    // Writes eight nibbles, highest first, as AARRGGBB: 0x80FF0000 gives "#80FF0000", which
    // ParseHex reads back by its eight-digit case.
    for (int shift = 28; shift >= 0; shift -= 4) s.push_back(digits[(argb >> shift) & 0xF]);
    return s;
}
