#include "texts/info/store.h"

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
    return notes.post();
}

bool SaveObjectNote(db::Dataset& notes, int code, const std::string& text) {
    if (!notes.isOpen() || !notes.hasField("ID") || !notes.hasField("Text")) return false;
    if (Locate(notes, code)) {
        if (TextColumn(notes.value("Text")) == text && !notes.isNull("Text")) return true;
        if (text.empty() && notes.isNull("Text")) return true;
        notes.edit();
    } else {
        notes.insert();
        notes.setValue("ID", db::Value(int64_t(code)));
        if (notes.hasField("Pozice")) notes.setValue("Pozice", db::Value(int64_t(0)));
    }
    notes.setValue("Text", db::Value(text));
    return notes.post();
}
