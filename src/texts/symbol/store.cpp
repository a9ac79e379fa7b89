/*
 * Connects LeaveDegree to the dataset. ReadDegree finds a row by Typ and Uhel and reads its three
 * note columns. LeaveDegreeText posts any pending edit, reads the row, and then inserts, edits or
 * removes it. Finding the row moves the table's current row, and the edit or removal that follows
 * acts on that row.
 */
#include "texts/symbol/store.h"

#include "texts/texty/filters.h"

namespace {

bool Locate(db::Dataset& t, int system, int degree) {
    // A closed table or one without the key fields reads as having no row, so leaving with a text
    // then asks for an Insert.
    if (!t.isOpen() || !t.hasField("Typ") || !t.hasField("Uhel")) return false;
    return t.locate(std::vector<std::string>{"Typ", "Uhel"}, {db::Value(int64_t(system)), db::Value(int64_t(degree))});
}

}  // namespace

DegreeTexts ReadDegree(db::Dataset& symbol, int system, int degree) {
    DegreeTexts out;
    if (!Locate(symbol, system, degree)) return out;
    out.stored = true;
    const db::Record r = symbol.record();
    for (int i = 0; i < 3; ++i)
        if (symbol.hasField(kSymbolNoteColumns[i])) out.notes[size_t(i)] = TextColumn(r.value(kSymbolNoteColumns[i]));
    return out;
}

bool LeaveDegreeText(db::Dataset& symbol, int system, int degree, int column, const std::string& typed) {
    if (!symbol.isOpen()) return false;
    // A pending insert or edit is posted first, because the locate below moves the current row. A
    // failed post stops here with false.
    if (symbol.state() != db::DatasetState::Browse && !symbol.post()) return false;
    const DegreeTexts row = ReadDegree(symbol, system, degree);
    // A blank typed text is stored as an empty string. LeaveDegree still gets the raw text and
    // judges its blankness itself.
    const std::string text = IsBlankText(typed) ? std::string() : typed;
    const char* field = kSymbolNoteColumns[column];
    switch (LeaveDegree(row, column, typed)) {
    case DegreeWrite::Nothing: return true;
    case DegreeWrite::Insert:
        symbol.insert();
        symbol.setValue("Typ", db::Value(int64_t(system)));
        symbol.setValue("Uhel", db::Value(int64_t(degree)));
        symbol.setValue(field, db::Value(text));
        return symbol.post();
    case DegreeWrite::Update:
        symbol.edit();
        symbol.setValue(field, db::Value(text));
        return symbol.post();
    // Removes the row that ReadDegree located; Remove is chosen only when the row was stored, so
    // that row is current.
    case DegreeWrite::Remove: return symbol.remove();
    }
    return true;
}
