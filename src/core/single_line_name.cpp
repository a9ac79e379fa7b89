#include "core/SingleLineName.h"

namespace {

// The length of the character at text[i] that a name never keeps, or 0.
size_t BreakingCharacterAt(std::string_view text, size_t i) {
    const auto byte = [&](size_t k) { return k < text.size() ? static_cast<unsigned char>(text[k]) : 0u; };
    const unsigned c = byte(i);
    if (c < 0x20 || c == 0x7F) return 1;
    // C1 controls: U+0080-U+009F are C2 80 .. C2 9F.
    if (c == 0xC2 && byte(i + 1) >= 0x80 && byte(i + 1) <= 0x9F) return 2;
    if (c == 0xE2 && byte(i + 1) == 0x80 && byte(i + 2) >= 0xA8 && byte(i + 2) <= 0xAE) return 3;  // U+2028-U+202E
    if (c == 0xE2 && byte(i + 1) == 0x81 && byte(i + 2) >= 0xA6 && byte(i + 2) <= 0xA9) return 3;  // U+2066-U+2069
    return 0;
}

}  // namespace

std::string SingleLineName(std::string_view name) {
    std::string out;
    out.reserve(name.size());
    for (size_t i = 0; i < name.size();) {
        if (const size_t n = BreakingCharacterAt(name, i)) {
            out += ' ';
            i += n;
        } else {
            out += name[i++];
        }
    }
    const size_t first = out.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return out.substr(first, out.find_last_not_of(' ') - first + 1);
}
