// The rules of the interpretation text editor without widgets: the filter of a
// combination, whether a new text may be made for it, and the title proposed
// for a new text.
#pragma once

#include <string>
#include <vector>

#include "texts/texty/filters.h"

// The key of a text as the editor's choices give it; 0 is "not chosen".
struct EditorCombination {
    int Typ = 1;  // 1 natal, 2 partner, 3 transit
    int Planeta1 = 0, Znameni1 = 0, Dum1 = 0, Aspekt = 0;
    int Planeta2 = 0, Znameni2 = 0, Dum2 = 0;
};

// The codes of the object lists: 0 for "no object", then the object of each
// filled body slot in slot order, then the cusps I to XII as 31 to 42.
std::vector<int> EditorObjectCodes();

// True for a house cusp's code (30 to 99).
bool IsCuspCode(int code);

// "Typ=<t>" and then a term for every chosen member, in the order of the key:
// every text that agrees with what is chosen.
InterpretationFilter EditorFilter(const EditorCombination& c);

// Whether a new text may be made for the combination while `matching` texts
// agree with it. A natal text needs the first object, a sign, house or aspect,
// no second object without an aspect and one with it, no pair of two cusps,
// two fixed stars, the two nodes, two angles or the vertex and antivertex, and
// the first object before the second (bodies by code, then the cusps), and
// nothing matching yet. A partner or transit text needs the first object and
// either an aspect to a natal object or only a natal house. A cusp never has a
// house condition of its own (its texts are looked up without one).
bool IsValidNewText(const EditorCombination& c, int matching);

// The words of the chosen items the title is built from.
struct TitleWords {
    std::string object1, object2;  // texts of the chosen object items
    std::string aspect;            // name of the chosen aspect kind
};

// The title proposed for a new text: the chosen items as words joined by
// single spaces (signs in their title form, houses as "in house" and the
// Roman numeral, "and" between a sign and a house of one object); empty
// without a first object. At most 255 characters.
std::string DefaultInterpretationTitle(const EditorCombination& c, const TitleWords& w);

// Titles hold at most this many characters.
constexpr int kTitleLength = 255;
