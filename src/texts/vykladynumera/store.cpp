/*
 * Writes of the editor on table Numera, done only through the dataset's states. FilterNumera
 * replaces the row filter and StartNumeraText opens an insert. The two setters write one column
 * into the edit buffer, PostNumera saves it and DeleteNumera removes the current row. The handlers
 * call a setter on each keystroke and PostNumera only on save, so a row stays in insert or edit
 * state between those calls.
 */
#include "texts/vykladynumera/store.h"

#include "core/Phrases.h"
#include "core/SingleLineName.h"
#include "db/SilentAbort.h"

namespace numerology {

namespace {

bool Editing(const db::Dataset& t) { return t.state() != db::DatasetState::Browse; }

// In browse state this first opens an edit of the current row, or returns false and writes nothing
// when there is no row. An insert or edit already open is written into directly.
bool SetColumn(db::Dataset& t, const std::string& field, const std::string& value) {
    if (!Editing(t)) {
        if (t.isEmpty()) return false;
        t.edit();
    }
    t.setValue(field, db::Value(value));
    return true;
}

}  // namespace

void FilterNumera(db::Dataset& numera, const NumeraChoice& c) {
    numera.setFiltered(false);
    numera.setFilter([c](const db::Record& r) { return RowMatches(c, r); });
    numera.setFiltered(true);
}

void UnfilterNumera(db::Dataset& numera) { numera.setFiltered(false); }

void StartNumeraText(db::Dataset& numera, const NumeraChoice& c, const std::string& heading) {
    numera.insert();
    numera.setValue("Typ", db::Value(c.kind));
    numera.setValue("Cislo", db::Value(c.number));
    numera.setValue("Krat", db::Value(c.times));
    numera.setValue(NumeraTitleField, db::Value(heading));
}

bool SetNumeraHeading(db::Dataset& numera, const std::string& heading) {
    return SetColumn(numera, NumeraTitleField, SingleLineName(heading));
}

bool SetNumeraText(db::Dataset& numera, const std::string& text) { return SetColumn(numera, NumeraTextField, text); }

bool PostNumera(db::Dataset& numera) {
    try {
        return numera.post();
    } catch (const SilentAbort&) {
        // The after-post write was refused and reported; the row stays in memory.
        return false;
    }
}

bool DeleteNumera(db::Dataset& numera) {
    if (numera.isEmpty()) return false;
    return numera.remove();
}

}  // namespace numerology
