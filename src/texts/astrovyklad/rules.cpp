/*
 * Checks and titles the combinations of the interpretation text editor: the object codes of its
 * choice lists, the filter that lists the texts of a combination, whether a new text may be made
 * for it, and its default title. A combination holds a type, two objects with their sign and
 * house, and an aspect, where 0 means not chosen. EditorFilter adds a term only for the nonzero
 * members. IsValidNewText decides from the members and from the count of texts already matching.
 * DefaultInterpretationTitle joins phrase words and cuts them to kTitleLength characters.
 */
#include "texts/astrovyklad/rules.h"

#include "core/Konstanty.h"
#include "core/NumberFormat.h"
#include "core/Phrases.h"
#include "db/Text.h"

namespace {

// The twelve cusps get the codes 31..42 in the choice lists, which lie inside the 30..99 range
// that IsCuspCode accepts.
constexpr int kFirstCuspCode = 31;
// Phrases of the title.
constexpr int kSignTitleBase = 869;  // + sign 1..12: "in Aries"
constexpr int kInHouse = 419;
constexpr int kAnd = 517;
constexpr int kOfNatal = 518;
constexpr int kOfPartner = 519;
constexpr int kTransit = 331;
constexpr int kOfNatalTransit = 420;

// Bodies by code, then the cusps after every body.
int ObjectRank(int code) { return IsCuspCode(code) ? 100000 + code : code; }

bool Both(int a, int b, int low, int high) { return a >= low && a <= high && b >= low && b <= high; }

// The first `limit` characters of a UTF-8 text.
std::string FirstCharacters(const std::string& s, int limit) {
    // Only lead bytes are counted, because continuation bytes (10xxxxxx) are skipped. The cut
    // therefore falls on a character boundary, and the spaces it leaves at the end are trimmed.
    // For example, "abc de" with limit 4 gives "abc".
    int count = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        if ((static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) continue;
        if (count == limit) {
            std::string cut = s.substr(0, i);
            while (!cut.empty() && cut.back() == ' ') cut.pop_back();
            return cut;
        }
        ++count;
    }
    return s;
}

class Words {
public:
    void Add(const std::string& w) {
        // An empty word, such as a phrase or object text that is empty, adds no extra space.
        if (w.empty()) return;
        if (!text_.empty()) text_ += ' ';
        text_ += w;
    }
    void Phrase(int n) { Add(GetPhrase(n)); }
    void Sign(int s) {
        if (s >= 1 && s <= 12) Phrase(kSignTitleBase + s);
    }
    void House(int h) {
        if (h >= 1 && h <= 12) Add(GetPhrase(kInHouse) + " " + RomanNumeral(h));
    }
    // The sign, "and" when both are chosen, the house.
    void SignAndHouse(int s, int h) {
        Sign(s);
        if (s && h) Phrase(kAnd);
        House(h);
    }
    const std::string& text() const { return text_; }

private:
    std::string text_;
};

}  // namespace

bool IsCuspCode(int code) { return code >= 30 && code <= 99; }

std::vector<int> EditorObjectCodes() {
    std::vector<int> codes{0};
    for (int i = 1; i <= kBodySlots; ++i)
        if (BodySlots[i].Cislo != 0) codes.push_back(BodySlots[i].Cislo);
    // The list starts with 0 for no object, then the occupied body slots, then the twelve cusps.
    for (int n = 0; n < 12; ++n) codes.push_back(kFirstCuspCode + n);
    return codes;
}

InterpretationFilter EditorFilter(const EditorCombination& c) {
    InterpretationFilter f;
    // The type is always a term. The other members are added only when chosen, so a partial choice
    // lists every text that agrees with it.
    f.terms.push_back({"Typ", {c.Typ}});
    const std::pair<const char*, int> members[] = {{"Planeta1", c.Planeta1}, {"Znameni1", c.Znameni1},
                                                   {"Dum1", c.Dum1},         {"Aspekt", c.Aspekt},
                                                   {"Planeta2", c.Planeta2}, {"Znameni2", c.Znameni2},
                                                   {"Dum2", c.Dum2}};
    for (const auto& [column, value] : members)
        if (value != 0) f.terms.push_back({column, {value}});
    return f;
}

bool IsValidNewText(const EditorCombination& c, int matching) {
    const int p1 = c.Planeta1, p2 = c.Planeta2;
    // No new text is allowed without a first object. Types 2 and 3 ignore the matching count, so a
    // combination of those types may get a further text.
    if (p1 == 0) return false;
    // A cusp's texts are looked up without a house of the cusp.
    if (IsCuspCode(p1) && c.Dum1) return false;
    if (IsCuspCode(p2) && c.Dum2) return false;
    if (c.Typ != 1) {
        const bool aspectText = c.Aspekt && p2;
        const bool houseText = c.Dum2 && !c.Aspekt && !p2 && !c.Znameni2 && !c.Znameni1 && !c.Dum1;
        return aspectText || houseText;
    }
    // Type 1 allows at most one text per combination.
    if (matching > 0) return false;
    if (!c.Znameni1 && !c.Dum1 && !c.Aspekt) return false;
    // The second object, sign and house belong only to an aspect, and an aspect needs a second
    // object.
    if (!c.Aspekt && (p2 || c.Znameni2 || c.Dum2)) return false;
    if (c.Aspekt && !p2) return false;
    if (p2) {
        // Some pairs are refused: two cusps, two codes of 301 or more, and both objects within
        // 11..12, 13..16 or 19..20.
        if (Both(p1, p2, 30, 99) || (p1 >= 301 && p2 >= 301) || Both(p1, p2, 11, 12) || Both(p1, p2, 13, 16) ||
            Both(p1, p2, 19, 20))
            return false;
        // A pair is allowed only in rank order. For example, 2 with 1 is refused because that pair
        // is made as 1 with 2.
        if (ObjectRank(p1) >= ObjectRank(p2)) return false;
    }
    return true;
}

std::string DefaultInterpretationTitle(const EditorCombination& c, const TitleWords& w) {
    if (c.Planeta1 == 0) return {};
    // The aspect's word enters the title case-folded, and only when an aspect is chosen.
    const std::string aspect = c.Aspekt ? db::FoldCase(w.aspect) : std::string();
    Words t;
    switch (c.Typ) {
    case 2:
    case 3:
        // The transit phrase leads a type 3 title, and the natal transit phrase ends it. A type 2
        // title without a second object ends with the natal phrase.
        if (c.Typ == 3) t.Phrase(kTransit);
        t.Add(w.object1);
        if (c.Typ == 2) t.Phrase(kOfPartner);
        t.SignAndHouse(c.Znameni1, c.Dum1);
        if (!c.Aspekt && c.Znameni2) t.Phrase(kAnd);
        t.Add(aspect);
        if (c.Planeta2) {
            t.Add(w.object2);
            if (c.Typ == 2) t.Phrase(kOfNatal);
        }
        t.SignAndHouse(c.Znameni2, c.Dum2);
        if (c.Typ == 3) t.Phrase(kOfNatalTransit);
        else if (!c.Planeta2) t.Phrase(kOfNatal);
        break;
    default:
        t.Add(w.object1);
        t.SignAndHouse(c.Znameni1, c.Dum1);
        if (c.Aspekt) {
            t.Add(aspect);
            t.Add(w.object2);
            t.SignAndHouse(c.Znameni2, c.Dum2);
        }
        break;
    }
    // The joined words are cut to kTitleLength characters, with no trailing space left at the cut.
    return FirstCharacters(t.text(), kTitleLength);
}
