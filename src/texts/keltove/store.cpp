#include "texts/keltove/store.h"
#include "core/FileFailure.h"

namespace keltstore {

bool EditCurrentTree(db::Dataset& kelt, const std::string& field, const std::string& text) {
    if (!kelt.isOpen() || kelt.currentIndex() < 0 || !kelt.hasField(field)) return false;
    // An empty table would start an insert: this editor never adds a row.
    if (kelt.state() == db::DatasetState::Browse) kelt.edit();
    if (kelt.state() != db::DatasetState::Edit) return false;
    kelt.setValue(field, db::Value(text));
    return true;
}

bool PostTreeEdit(db::Dataset& kelt, std::string* error) {
    if (!kelt.isOpen() || kelt.state() != db::DatasetState::Edit) return true;
    if (kelt.post()) return true;
    if (error) *error = DescribeDbFailure(kelt);
    return false;
}

}  // namespace keltstore
