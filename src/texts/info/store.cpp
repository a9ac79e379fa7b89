#include "texts/info/store.h"

#include "db/SilentAbort.h"
#include "shell/Tables.h"
#include "texts/texty/filters.h"

namespace {

bool Locate(db::Dataset& notes, int code) {
    if (notes.state() != db::DatasetState::Browse && !notes.post()) notes.cancel();
    if (notes.filtered()) notes.setFiltered(false);
    return notes.locate("ID", db::Value(int64_t(code)));
}

}  // namespace

bool OpenObjectNote(db::Dataset& notes, int code, std::string* text) {
    text->clear();
    if (!notes.isOpen() || !notes.hasField("ID") || !notes.hasField("Text")) return false;
    if (Locate(notes, code)) {
        *text = TextColumn(notes.value("Text"));
        return true;
    }
    notes.insert();
    notes.setValue("ID", db::Value(int64_t(code)));
    if (notes.hasField("Pozice")) notes.setValue("Pozice", db::Value(int64_t(0)));
    try {
        return notes.post();
    } catch (const SilentAbort&) {
        // The file refused the new row (the user was told): it stays pending and takes the note.
        return notes.state() == db::DatasetState::Browse;
    }
}

bool SaveObjectNote(db::Dataset& notes, int code, const std::string& text) {
    if (!notes.isOpen() || !notes.hasField("ID") || !notes.hasField("Text")) return false;
    try {
        if (Locate(notes, code)) {
            const bool same = (TextColumn(notes.value("Text")) == text && !notes.isNull("Text")) ||
                              (text.empty() && notes.isNull("Text"));
            // The text may be the one the file refused before: it is written now.
            if (same) return WriteChangesThrough(notes);
            notes.edit();
        } else {
            notes.insert();
            notes.setValue("ID", db::Value(int64_t(code)));
            if (notes.hasField("Pozice")) notes.setValue("Pozice", db::Value(int64_t(0)));
        }
        notes.setValue("Text", db::Value(text));
        return notes.post() && WriteChangesThrough(notes);
    } catch (const SilentAbort&) {
        // The table's own write was refused and told; the note stays pending.
        return false;
    }
}
