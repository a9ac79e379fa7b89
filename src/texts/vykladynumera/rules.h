// The rules of the numerology text editor as pure functions: which row of
// table "Numera" a choice shows, the heading of a new text, and what keeps a
// text from being saved. No widgets.
#pragma once

#include <string>

#include "db/Dataset.h"

namespace numerology {

// The editor's choice: kind 1 the text of a life number, 2 the text of a
// digit occurring `times` times (0..9); number 1..9.
struct NumeraChoice {
    int kind = 1;
    int number = 1;
    int times = 0;
};
// The choice of the controls: the radio item (0 life number, 1 digit
// occurrences), the number combo's item (0..8), the times combo's item (0..9).
NumeraChoice ChoiceOfControls(int radioItem, int numberItem, int timesItem);

// True for the rows of the choice: same Typ and Cislo, and for kind 2 the
// same Krat (a life number's Krat is not read).
bool RowMatches(const NumeraChoice& c, const db::Record& r);

// The heading a new text starts with: phrase 434 + " 5: 3x" for a digit,
// phrase 166 + " 4" for a life number.
std::string NewTextHeading(const NumeraChoice& c);

// What keeps a text from being saved: nothing, an empty heading (checked
// first) or an empty text; only blanks count as empty.
enum class NumeraFault { None, EmptyHeading, EmptyText };
NumeraFault CheckNumeraText(const std::string& heading, const std::string& text);

}  // namespace numerology
