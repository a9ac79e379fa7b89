/*
 * Case-insensitive comparison of UTF-8 text. FoldCase decodes each code point, lowers it through
 * fixed upper-to-lower rules for the Latin, Greek and Cyrillic blocks, and re-encodes it. The
 * three comparisons fold both sides whole before comparing. Malformed bytes pass through
 * unchanged, so folding never fails.
 */
#include "db/Text.h"

#include <cstdint>

namespace db {

namespace {

// Simple fold of one code point (the lower-case letter of an upper-case one).
char32_t FoldCodePoint(char32_t c) {
    if (c < 0x80) return (c >= 'A' && c <= 'Z') ? c + 32 : c;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
    if (c == 0xB5) return 0x3BC;
    if (c >= 0x100 && c <= 0x17F) {
        if (c == 0x130) return 'i';   // dotted capital I
        if (c == 0x178) return 0xFF;  // Y with diaeresis
        if (c == 0x17F) return 's';   // long s
        // In these two ranges the upper-case letter has the odd code point: 0x139 folds to 0x13A,
        // and 0x13A stays.
        if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E))
            return (c % 2 == 1) ? c + 1 : c;  // odd upper, even lower
        if (c == 0x131 || c == 0x138 || c == 0x149) return c;
        // Elsewhere in the block the upper case is even: 0x100 gives 0x101.
        return (c % 2 == 0) ? c + 1 : c;      // even upper, odd lower
    }
    if (c >= 0x391 && c <= 0x3AB && c != 0x3A2) return c + 32;  // Greek capitals
    if (c == 0x3C2) return 0x3C3;                                // final sigma
    if (c >= 0x410 && c <= 0x42F) return c + 32;                 // Cyrillic capitals
    if (c >= 0x400 && c <= 0x40F) return c + 80;
    if (c >= 0x460 && c <= 0x4BF && !(c >= 0x482 && c <= 0x489))
        return (c % 2 == 0) ? c + 1 : c;
    if (c >= 0x1E00 && c <= 0x1EFF) {
        if (c == 0x1E9E) return 0xDF;  // capital sharp s
        if (c >= 0x1E96 && c <= 0x1E9F) return c;
        return (c % 2 == 0) ? c + 1 : c;
    }
    return c;
}

// Uses one to four bytes, chosen by the code point's magnitude; the lead byte's high bits carry
// the length.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

}  // namespace

std::string FoldCase(std::string_view text) {
    std::string out;
    // Only a hint: folding can change the byte length, e.g. two-byte 0x130 becomes the single byte
    // 'i'.
    out.reserve(text.size());
    size_t i = 0;
    const size_t n = text.size();
    while (i < n) {
        unsigned char b = static_cast<unsigned char>(text[i]);
        // A continuation byte or an unknown lead gives len 0. Example: C3 89 has len 2 and c = 3,
        // then (3 << 6) | 9 = 0xC9, which folds to 0xE9 and is written as C3 A9.
        int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
        bool valid = len > 0 && i + len <= n;
        char32_t c = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
        for (int k = 1; valid && k < len; ++k) {
            unsigned char cb = static_cast<unsigned char>(text[i + k]);
            if ((cb & 0xC0) != 0x80) valid = false;
            c = (c << 6) | (cb & 0x3F);
        }
        // A sequence cut off at the end also lands here; only its first byte is copied, and
        // decoding resumes at the next.
        if (!valid) {  // keep a stray byte as it is
            out += text[i];
            ++i;
            continue;
        }
        AppendUtf8(out, FoldCodePoint(c));
        i += len;
    }
    return out;
}

// Each call folds both strings anew.
bool EqualsFolded(std::string_view a, std::string_view b) { return FoldCase(a) == FoldCase(b); }

bool StartsWithFolded(std::string_view text, std::string_view prefix) {
    return FoldCase(text).starts_with(FoldCase(prefix));
}

bool ContainsFolded(std::string_view haystack, std::string_view needle) {
    return FoldCase(haystack).find(FoldCase(needle)) != std::string::npos;
}

}  // namespace db
