// Folded column texts for the searches by the start of a name.
#include "people/osoby/prefix_index.h"

#include "db/Text.h"

FoldedPrefixIndex::FoldedPrefixIndex(db::Dataset& ds, std::string field) : ds_(&ds), field_(std::move(field)) {
    // Registering lets row changes and resets mark the cache dirty, and a destroyed dataset clears
    // ds_.
    ds.addObserver(this);
}

FoldedPrefixIndex::~FoldedPrefixIndex() {
    if (ds_) ds_->removeObserver(this);
}

int FoldedPrefixIndex::find(const std::string& text) {
    if (!ds_ || !ds_->isOpen()) return -1;
    const int col = ds_->fieldIndex(field_);
    if (col < 0) return -1;
    // The cache is also rebuilt when the visible row count changes, for example after a filter, so
    // that folded_[i] matches recordAt(i).
    if (dirty_ || static_cast<int>(folded_.size()) != ds_->recordCount()) {
        folded_.clear();
        folded_.reserve(static_cast<size_t>(ds_->recordCount()));
        for (int i = 0; i < ds_->recordCount(); ++i) folded_.push_back(db::FoldCase(ds_->recordAt(i).at(size_t(col)).toText()));
        dirty_ = false;
    }
    const std::string prefix = db::FoldCase(text);
    for (size_t i = 0; i < folded_.size(); ++i)
        if (folded_[i].starts_with(prefix)) return static_cast<int>(i);
    return -1;
}
