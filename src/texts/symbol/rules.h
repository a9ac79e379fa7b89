// Rules of the degree symbolism window, without widgets: what leaving a degree
// does to its row of "Symbol".
#pragma once

#include <array>
#include <string>

// The three language columns of "Symbol", in the order of the languages.
inline constexpr const char* kSymbolNoteColumns[3] = {"NoteCZ", "NoteSK", "NoteEN"};

// The column index (0..2) of a language column name; 0 for a name that is none of them.
int NoteColumnIndex(const std::string& field);

// A text of nothing but blanks and line ends counts as empty.
bool IsBlankText(const std::string& text);

// The stored row of one degree in one system.
struct DegreeTexts {
    bool stored = false;
    std::array<std::string, 3> notes;
};

enum class DegreeWrite {
    Nothing,  // nothing changes
    Insert,   // a new row with the typed text
    Update,   // the typed text into the row's column
    Remove,   // the row goes: no language keeps a text
};

// What leaving a degree with `typed` in language column `column` does to its
// row: a degree without a row gets one only for a text; a row goes only when
// all three of its texts would be empty, so texts of other languages stay.
DegreeWrite LeaveDegree(const DegreeTexts& row, int column, const std::string& typed);
