// The writes of the lunar activity editor.
#include "texts/lunar/store.h"

namespace {

std::string Field(const char* prefix, int k) { return prefix + std::to_string(k); }

}  // namespace

bool SaveActivity(db::Dataset& luna, const std::string& textField, const ActivityDraft& d) {
    if (!luna.isOpen()) return false;
    if (luna.state() == db::DatasetState::Browse) luna.edit();
    luna.setValue("Tema", db::Value(1));
    luna.setValue(textField, db::Value(d.text));
    luna.setValue("Sestup", db::Value(d.direction));
    for (int k = 1; k <= 8; ++k) luna.setValue(Field("Faze", k), db::Value(bool(d.phases[k])));
    for (int k = 1; k <= 12; ++k) {
        luna.setValue(Field("M", k), db::Value(bool(d.months[k])));
        luna.setValue(Field("Z", k), db::Value(bool(d.signs[k])));
    }
    if (!luna.post()) return false;
    // The after-post hook wrote the change through; what the file refused is still pending.
    return !luna.UpdatesPending();
}

bool DeleteActivity(db::Dataset& luna) {
    if (!luna.isOpen() || luna.isEmpty()) return false;
    const db::Bookmark here = luna.bookmark();
    if (!luna.remove()) return false;
    if (!luna.UpdatesPending()) return true;
    // The file refused it (the user was told): the row comes back.
    luna.CancelUpdates();
    luna.gotoBookmark(here);
    return false;
}

ActivityDraft ActivityOf(const db::Record& row, const std::string& textField) {
    ActivityDraft d;
    d.text = row.asText(textField);
    d.direction = static_cast<int>(row.asInt("Sestup"));
    if (d.direction < 0 || d.direction > 2) d.direction = 0;
    for (int k = 1; k <= 8; ++k) d.phases[k] = row.asBool(Field("Faze", k));
    for (int k = 1; k <= 12; ++k) {
        d.months[k] = row.asBool(Field("M", k));
        d.signs[k] = row.asBool(Field("Z", k));
    }
    return d;
}
