/*
 * Decides what leaving a degree does to its row of "Symbol" without touching the table.
 * LeaveDegree uses IsBlankText both on the typed text and on the other two language texts of the
 * row.
 */
#include "texts/symbol/rules.h"

int NoteColumnIndex(const std::string& field) {
    for (int i = 0; i < 3; ++i)
        if (field == kSymbolNoteColumns[i]) return i;
    // A name that matches none of the three columns falls back to column 0, the first language.
    return 0;
}

bool IsBlankText(const std::string& text) { return text.find_first_not_of(" \t\r\n") == std::string::npos; }

DegreeWrite LeaveDegree(const DegreeTexts& row, int column, const std::string& typed) {
    const bool blank = IsBlankText(typed);
    if (!row.stored) return blank ? DegreeWrite::Nothing : DegreeWrite::Insert;
    bool othersBlank = true;
    for (int i = 0; i < 3; ++i)
        if (i != column && !IsBlankText(row.notes[size_t(i)])) othersBlank = false;
    if (blank && othersBlank) return DegreeWrite::Remove;
    const std::string stored = row.notes[size_t(column)];
    // A blank typed text counts as unchanged only when the stored text is empty. A stored text of
    // blanks alone still gets Update, which writes an empty text.
    if (blank ? stored.empty() : stored == typed) return DegreeWrite::Nothing;
    return DegreeWrite::Update;
}
